// The Form 29 report templates, drawn by code and put in the template table: the official front (values
// only, for the pre-printed sheet), the drafts (title, period, RUT, and per parameter its caption, box and
// rule) and the pre-printed pages of the layout editor.

#include "form29/output/F29Templates.h"

#include "form29/CodeStore.h"
#include "form29/output/PreprintedForm.h"
#include "form29/output/ReportPrinters.h"
#include "printing/form29/ItemLists.h"
#include "printing/page/PrtWin.h"
#include "printing/reports/ReportControl.h"
#include "printing/reports/ReportTemplates.h"

#include <algorithm>
#include <array>

namespace {

// Grid of the code boxes: three columns of 55 rows below the head block, in twips.
constexpr int kColumnas = 3, kFilas = 55, kAnchoColumna = 3900, kAlto = 300, kIzquierda = 300, kArriba = 2300;
// Below the last line of the 2006 sheet (30.05 cm): five columns of boxes, in cm, so that the codes
// of the latest forms still end above the bottom of the legal sheet.
constexpr int kColumnasSinCasilla = 5;
constexpr float kAnchoSinCasilla = 3.9f, kYSinCasilla = 30.6f;

// The sheets and drafts are laid on legal-size paper.
constexpr int16_t kOficio = 5;
const QString kTipoEmp = QStringLiteral("TipoEmp");

QStringList nombres(const QStringList& entradas)
{
    QStringList n;
    // An entry is "name;value;true": the name is what stands before the first ";".
    for (const QString& e : entradas)
        n << e.section(QLatin1Char(';'), 0, 0);
    return n;
}

QString rotulo(const QString& parametro)
{
    if (parametro.startsWith(QLatin1String("Cod_")))
        return QStringLiteral("[") + parametro.mid(4) + QStringLiteral("]");
    return parametro;
}

bool soloConValor(const QString& p)
{
    return std::any_of(vt::f29::kCodigosRenta2021.begin(), vt::f29::kCodigosRenta2021.end(),
                       [&](int16_t c) { return p == vt::printing::itemParameter(c); });
}

// Boxes [01], [02] and [05]: the company name or surname, the second surname, the given names.
bool esNombreDelContribuyente(const QString& p)
{
    return p == QLatin1String("Cod_01") || p == QLatin1String("Cod_02") || p == QLatin1String("Cod_05");
}
// Where a name starts, past its caption "[01]".
constexpr int kDesdeNombre = 500;
// The lines a name may take in its box of two rows: three share its height from seven points down,
// which holds a name of a hundred capitals whole.
constexpr int kLineasNombre = 3;

bool esCabecera(const QString& p)
{
    return p.startsWith(QLatin1String("Cod_15_")) || p.startsWith(QLatin1String("Cod_03_"));
}

// A draft on plain paper: title, the period and RUT where the page passes them (the front), then
// per parameter its caption, rule and value.
vt::report::ReportTemplate dibujaBorrador(const QString& archivo, const QString& titulo, const QStringList& parametros)
{
    vt::report::ReportTemplate t;
    t.file = archivo;
    t.paperSize = kOficio;
    t.texts << vt::report::TemplateText{kIzquierda, 300, titulo};
    if (std::any_of(parametros.begin(), parametros.end(), esCabecera))
        t.texts << vt::report::TemplateText{kIzquierda, 800, QStringLiteral("PERIODO")}
                << vt::report::TemplateText{kIzquierda + 4000, 800, QStringLiteral("RUT")};
    t.lines << vt::report::TemplateLine{kIzquierda, 2100, 12000, 2100};
    int cabeceraX = kIzquierda + 1300, rutX = kIzquierda + 4800, fila = 0;
    for (const QString& p : parametros) {
        if (p == kTipoEmp)
            continue; // read by the sheet, not a code of the form
        if (esCabecera(p)) {
            // Period and RUT characters side by side, as the sheet's boxes.
            const bool esRut = p.startsWith(QLatin1String("Cod_03_"));
            int& x = esRut ? rutX : cabeceraX;
            t.fields << vt::report::TemplateField{p, x,  800, p == QLatin1String("Cod_15_anio") ? 700 : 250,
                                                  3, {}, {},  true};
            x += p == QLatin1String("Cod_15_anio") ? 800 : (esRut && p == QLatin1String("Cod_03_n8") ? 550 : 300);
            continue;
        }
        // A name is printed whole, as the official sheet and the upload file carry it: from just
        // after its caption, left-aligned, in a smaller font or on two or three lines where one does
        // not hold it; its box is two rows high, so that the lines stand above its rule.
        const bool esNombre = esNombreDelContribuyente(p);
        const int filas = esNombre ? 2 : 1;
        if (filas > 1 && fila % kFilas + filas > kFilas)
            fila += kFilas - fila % kFilas; // never split over a column's foot
        const int col = fila / kFilas, renglon = fila % kFilas;
        fila += filas;
        const int x = kIzquierda + std::min(col, kColumnas - 1) * kAnchoColumna, y = kArriba + renglon * kAlto;
        const int regla = y + filas * kAlto - 40;
        // The Renta codes of the 2021 form show their box only where they have a value.
        const QString conValor = soloConValor(p) ? p : QString();
        t.texts << vt::report::TemplateText{x, y, rotulo(p), {}, 9, conValor};
        const int desde = esNombre ? kDesdeNombre : 1200;
        t.lines << vt::report::TemplateLine{x + desde, regla, x + kAnchoColumna - 200, regla, conValor};
        // A value wider than its rule, right-aligned, would start over its code's caption: it fits
        // its box as on the official sheets.
        t.fields << vt::report::TemplateField{
            p,  x + desde, y,    kAnchoColumna - 200 - desde,           int16_t(esNombre ? 1 : 2),
            {}, {},        true, int16_t(esNombre ? kLineasNombre : 1), int16_t(regla - y - 20)};
    }
    return t;
}

// A pre-printed sheet: values only, each parameter in the box the 2006 sheet has for it; the
// parameters that sheet lacks (codes of later forms) in rows below its last line.
vt::report::ReportTemplate dibujaPreimpreso(const QString& archivo, const QStringList& parametros)
{
    vt::report::ReportTemplate t;
    t.file = archivo;
    t.paperSize = kOficio;
    int fila = 0;
    for (const QString& p : parametros) {
        if (const auto caja = vt::f29out::sheetField2006(p)) {
            t.fields << vt::report::TemplateField{
                p, CmATwips(caja->x), CmATwips(caja->y), CmATwips(caja->ancho), caja->alineacion, {}, {}, true};
            continue;
        }
        if (p == kTipoEmp) {
            // The company mark is an item of the layout but has no box on the sheet: declared, never printed.
            t.texts << vt::report::TemplateText{0, 0, QString(), kTipoEmp};
            continue;
        }
        const int col = fila % kColumnasSinCasilla, renglon = fila / kColumnasSinCasilla;
        ++fila;
        t.fields << vt::report::TemplateField{p,
                                              CmATwips(0.9f + float(col) * kAnchoSinCasilla),
                                              CmATwips(kYSinCasilla + float(renglon) * 0.4f),
                                              CmATwips(kAnchoSinCasilla - 0.2f),
                                              2,
                                              {},
                                              {},
                                              true};
    }
    return t;
}

void registra(const QString& archivo, const QString& titulo, const QStringList& parametros, bool borrador)
{
    vt::report::registerTemplate(borrador ? dibujaBorrador(archivo, titulo, parametros)
                                          : dibujaPreimpreso(archivo, parametros));
}

QStringList parametrosItems(const std::vector<int16_t>& codigos, bool frente)
{
    QStringList p;
    if (frente)
        p << QStringLiteral("Cod_15_Mes1") << QStringLiteral("Cod_15_mes2") << QStringLiteral("Cod_15_anio")
          << QStringLiteral("Cod_03_n1") << QStringLiteral("Cod_03_n2") << QStringLiteral("Cod_03_n3")
          << QStringLiteral("Cod_03_n4") << QStringLiteral("Cod_03_n5") << QStringLiteral("Cod_03_n6")
          << QStringLiteral("Cod_03_n7") << QStringLiteral("Cod_03_n8") << QStringLiteral("Cod_03_dv");
    for (const int16_t c : codigos)
        p << vt::printing::itemParameter(c);
    if (frente)
        p << kTipoEmp;
    return p;
}

} // namespace

void vt::f29out::registerForm29Templates()
{
    TablaImpresion vacia;
    QVector<QString> valores(1001);
    const QStringList frente = nombres(frontParameters(vacia, valores, {}));
    const QString tituloBorrador = QStringLiteral("FORMULARIO 29 ANVERSO BORRADOR");
    registra(QStringLiteral("Form29.rpt"), QStringLiteral("FORMULARIO 29"), frente, false);
    registra(QStringLiteral("Form29Borr.rpt"), tituloBorrador, frente, true);
    // Each period draft with the entries of the last period it serves.
    static constexpr std::array<std::pair<int16_t, int16_t>, 9> kUltimos = {
        {{2010, 7}, {2011, 1}, {2013, 3}, {2014, 9}, {2014, 10}, {2015, 2}, {2015, 6}, {2015, 12}, {2100, 12}}};
    for (const auto& [ano, mes] : kUltimos) {
        QVector<QString> copia = valores;
        const QString archivo = periodDraftTemplate(ano, mes).mid(1);
        registra(archivo, tituloBorrador, nombres(periodDraftParameters(vacia, copia, {}, ano, mes)), true);
    }
    // The back drafts, each with the entries of the last period it serves.
    static constexpr std::array<std::pair<int16_t, int16_t>, 4> kUltimosReverso = {
        {{2008, 3}, {2010, 7}, {2014, 9}, {2100, 12}}};
    QString aviso;
    for (const auto& [ano, mes] : kUltimosReverso) {
        registra(backTemplate(ano, mes, false).mid(1), QStringLiteral("FORMULARIO 29 REVERSO BORRADOR"),
                 nombres(backParameters(vacia, valores, true, false, ano, mes, aviso)), true);
    }
    const QStringList reversoOficial = nombres(backParameters(vacia, valores, true, true, 2014, 10, aviso));
    // The layout editor's pre-printed pages.
    static constexpr std::array<std::pair<const char*, int>, 12> kEditor = {{{"Form2909.rpt", 201007},
                                                                             {"Form292010.rpt", 201101},
                                                                             {"Form292011.rpt", 201304},
                                                                             {"Form292013.rpt", 201409},
                                                                             {"Form292014.rpt", 201410},
                                                                             {"Form29201501.rpt", 201502},
                                                                             {"Form29201502.rpt", 201506},
                                                                             {"Form29201503.rpt", 201512},
                                                                             {"Form292016.rpt", 210012},
                                                                             {"Form29Rev.rpt", -201007},
                                                                             {"Form29Rev2010.rpt", -201409},
                                                                             {"Form29Rev2014.rpt", -210012}}};
    for (const auto& [archivo, periodo] : kEditor) {
        const bool esFrente = periodo > 0;
        const auto codigos = esFrente ? vt::printing::frontItemCodes(periodo) : vt::printing::backItemCodes(-periodo);
        QStringList parametros = parametrosItems(codigos, esFrente);
        // The official back prints through the same page: every entry it passes has its field.
        for (const QString& p : esFrente ? QStringList() : reversoOficial) {
            if (!parametros.contains(p))
                parametros << p;
        }
        registra(QString::fromLatin1(archivo), QStringLiteral("FORMULARIO 29"), parametros, false);
    }
}
