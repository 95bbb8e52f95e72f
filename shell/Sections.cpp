// The Form 29 sections of a period: their names in the main window's section list and the size the main
// window keeps in that period.

#include "shell/Sections.h"

#include "common/Conversions.h"

namespace vt::shell {

namespace {

// Answers what changes with the period of a Form 29: the section names, the main window's size,
// and the wording and need of the withdrawals notice. Each function turns month and year into a
// "YYYYMM" text and compares it with threshold texts; with a fixed width and the year first, text
// order is date order. The functions share no changing state and can be called in any order.
struct SectionRow {
    const char* desde; // period text "YYYYMM" from which the row holds
    const char* nombres[7];
};

// Newest first; the rows below 201410 are chosen by year and month (see sectionNames).
constexpr SectionRow kSecciones[] = {
    {"202001",
     {" Impto. al Valor Agregado / L1-L22", " Impto. al Valor Agregado / L23-L48", "Postergacion IVA / L49",
      " Impuesto a la Renta / L50-L67", " Simplificada e Imp. Adic. / L68-L78", " Impuesto Adicional / L79-L99",
      " Cambio Sujeto y Especial / L100-L122"}},
    {"201601",
     {" Impto. al Valor Agregado / L1-L22", " Impto. al Valor Agregado / L23-L48", " Impuesto a la Renta / L49-L65",
      " Simplificada e Imp. Adic. / L66-L76", " Impuesto Adicional / L77-L97", " Cambio Sujeto y Especial / L98-L118",
      nullptr}},
    {"201507",
     {" Impto. al Valor Agregado / L1-L21", " Impto. al Valor Agregado / L22-L46", " Impuesto a la Renta / L47-L63",
      " Simplificada e Imp. Adic. / L64-L74", " Impuesto Adicional / L75-L95", " Cambio Sujeto y Especial / L96-L116",
      nullptr}},
    {"201503",
     {" Impto. al Valor Agregado / L1-L21", " Impto. al Valor Agregado / L22-L45", " Impuesto a la Renta / L46-L62",
      " Simplificada e Imp. Adic. / L63-L73", " Impuesto Adicional / L74-L94", " Cambio Sujeto y Especial / L95-L115",
      nullptr}},
    {"201410",
     {" Impto. al Valor Agregado / L1-L20", " Impto. al Valor Agregado / L21-L43", " Impuesto a la Renta / L44-L59",
      " Simplificada e Imp. Adic. / L60-L70", " Impuesto Adicional / L71-L91", " Cambio Sujeto y Especial / L92-L112",
      nullptr}},
    {"200804",
     {" Impto. al Valor Agregado / L1-L20", " Impto. al Valor Agregado / L21-L43", " Impuesto a la Renta / L44-L59",
      " Simplificada e Imp. Adic. / L60-L70", " Impuesto Adicional / L71-L89", " Cambio Sujeto y Especial / L90-L110",
      nullptr}},
    {"200601",
     {" Impto. al Valor Agregado / L1-L13", " Impto. al Valor Agregado / L14-L34", " Impuesto a la Renta / L35-L49",
      " Simplificada e Imp. Adic. / L50-L60", " Impuesto Adicional / L61-L79", " Cambio Sujeto y Especial / L80-L97",
      nullptr}},
    {"000000",
     {" Impto. al Valor Agregado / L1-L12", " Impto. al Valor Agregado / L13-L33", " Impuesto a la Renta / L34-L47",
      " Simplificada e Imp. Adic. / L48-L58", " Impuesto Adicional / L59-L76", " Cambio Sujeto y Especial / L77-L92",
      nullptr}},
};

} // namespace

// Takes the first row whose start is not later than the period, which is why the table must stay
// newest first. For 201912 the row "202001" is passed over and "201601" matches, giving six names;
// 202001 itself matches the first row and gives seven.
QStringList sectionNames(int mes, int anio)
{
    const QString periodo = vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio));
    for (const SectionRow& fila : kSecciones) {
        if (periodo < QLatin1String(fila.desde))
            continue;
        QStringList nombres;
        // A nullptr marks the unused seventh place and is left out, so the list's length is the
        // real number of sections.
        for (const char* n : fila.nombres)
            if (n)
                nombres << QString::fromLatin1(n);
        return nombres;
    }
    // The "000000" row catches every normal period; only a text sorting before it, such as an
    // empty one, gets this far.
    return {};
}

// The tests run from the newest threshold down, so each return covers the periods up to the next
// threshold. Through twipsToPixels, 12150 by 11500 becomes 810 by 766 pixels, the division
// dropping the remainder.
QSize mainWindowTwips(int mes, int anio)
{
    const QString periodo = vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio));
    if (periodo >= QLatin1String("202001"))
        return {12150, 11500};
    if (periodo >= QLatin1String("201503"))
        return {12150, 10200};
    return {12100, 9900};
}

} // namespace vt::shell

namespace vt::shell {

// From 201503 the number given by the caller is used; before that lineOfCode62 is ignored and the
// year alone decides. So 200512 gives 42, 200712 gives 43 and 201502 gives 52.
QString withdrawalsLine(int mes, int anio, int lineOfCode62)
{
    const QString periodo = vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio));
    QString linea;
    if (periodo >= QLatin1String("201503"))
        linea = QString::number(lineOfCode62);
    else if (anio < 2006)
        linea = QStringLiteral("42");
    else if (anio < 2008)
        linea = QStringLiteral("43");
    else
        linea = QStringLiteral("52");
    return QStringLiteral("Por favor ingrese el Total de Retiros asociado al cálculo de la Línea ") + linea
           + QStringLiteral(" Código 62.");
}

// Here -1 has two meanings: in regimen14Bis it is the flag for yes, in totRetiros it means no
// total entered yet. A total of 0 is therefore an answer and does not ask again. For 201703 with
// both at -1 the result is true; for 201704 it is false whatever the other values.
bool withdrawalsPending(int mes, int anio, int16_t regimen14Bis, double totRetiros)
{
    return vt::periodText(static_cast<int16_t>(mes), static_cast<int16_t>(anio)) < QLatin1String("201704")
           && regimen14Bis == -1 && totRetiros == -1;
}

} // namespace vt::shell
