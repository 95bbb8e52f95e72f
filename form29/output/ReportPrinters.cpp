// The Form 29 front through the report templates: the official front and the draft of 2006 to March 2008
// (Form29.rpt, Form29Borr.rpt), and the draft fronts by period from April 2008.

#include "form29/output/ReportPrinters.h"

#include "form29/CodeStore.h"
#include "form29/feed/ActivitySales.h"
#include "form29/output/PreprintedForm.h"
#include "form29/recalc/Recalculation.h"
#include "platform/folders/Folders.h"
#include "platform/msg/Messages.h"
#include "printing/form29/PrintStore.h"
#include "printing/reports/ReportControl.h"
#include "session/FeedState.h"
#include "session/Period.h"

#include "common/Conversions.h"
#include "platform/locale/Locale.h"

#include <algorithm>
#include <array>

namespace {

// The codes of entries 12 to 93, shared by every front.
constexpr std::array<int16_t, 82> kCodigosFrente = {
    585, 20,  586, 142, 515, 587, 503, 502, 110, 111, 512, 513, 509, 510, 708, 709, 516, 517, 500, 501, 154,
    518, 538, 511, 514, 564, 521, 566, 560, 584, 562, 519, 520, 524, 525, 527, 528, 531, 532, 534, 535, 536,
    553, 504, 593, 594, 592, 539, 164, 127, 544, 523, 537, 77,  89,  50,  48,  151, 153, 54,  56,  588, 589,
    30,  563, 115, 68,  62,  565, 120, 542, 122, 123, 700, 701, 702, 711, 703, 152, 70,  66,  595};
// Entries 99 to 109, the end of a front that has 110 entries in all.
constexpr std::array<int16_t, 11> kCodigosFinFrente = {91, 92, 93, 94, 714, 715, 720, 716, 717, 718, 712};
// The same end for the period drafts, with 713 added between 717 and 718, so it fills entries 99
// to 110.
constexpr std::array<int16_t, 12> kCodigosFinPeriodo = {91, 92, 93, 94, 714, 715, 720, 716, 717, 713, 718, 712};
// Entries 111 to 116 of every period draft; a negative amount among them prints blank.
constexpr std::array<int16_t, 6> kSinNegativos = {721, 722, 724, 723, 730, 729};

// Groups of the period draft by their first period; `sinNegativo` empties a negative amount.
struct Grupo {
    int desde; // YYYYMM
    // Unused places are filled with 0, so only the first `cantidad` may be read; going further
    // would add entries named "Cod_0".
    std::array<int16_t, 5> codigos;
    int cantidad;
    bool sinNegativo;
};
// The groups add up: a period takes each one that has started, in this order. November 2014 takes
// those up to 201411, 17 codes in entries 117 to 133. The codes of 201102 are split over several
// rows because 743 and 745 keep their negatives while 744 and 738 to 742 don't.
constexpr std::array<Grupo, 10> kGrupos = {{{201008, {731, 732, 733, 734, 735}, 5, true},
                                            {201102, {738, 739, 740, 741, 742}, 5, true},
                                            {201102, {743}, 1, false},
                                            {201102, {744}, 1, true},
                                            {201102, {745}, 1, false},
                                            {201305, {750}, 1, false},
                                            {201410, {751}, 1, false},
                                            {201411, {755, 756}, 2, false},
                                            {201503, {757, 758, 759, 760}, 4, false},
                                            {201507, {761, 762}, 2, false}}};
// Follows the groups from January 2016, in entries 140 to 143, with negatives kept.
constexpr std::array<int16_t, 4> kGrupo2016 = {763, 764, 765, 766};

struct PlantillaPeriodo {
    int desde;
    const char* archivo;
};
// Here only the first row that fits is used, so the latest period must stay first and the 0 row
// last, where it catches the rest. The digits in a file name aren't its first period: 201505 fits
// the 201503 row and takes Form29Borr201502.rpt.
constexpr std::array<PlantillaPeriodo, 9> kPlantillas = {{{201601, "\\Form29Borr2016.rpt"},
                                                          {201507, "\\Form29Borr201503.rpt"},
                                                          {201503, "\\Form29Borr201502.rpt"},
                                                          {201411, "\\Form29Borr201501.rpt"},
                                                          {201410, "\\Form29Borr2014.rpt"},
                                                          {201304, "\\Form29Borr2013.rpt"},
                                                          {201102, "\\Form29Borr2011.rpt"},
                                                          {201008, "\\Form29Borr2010.rpt"},
                                                          {0, "\\Form29Borr09.rpt"}}};

// `nombre` must bring its own closing semicolon, as codigo() gives it: "Cod_20;" with "500" makes
// "Cod_20;500;true".
QString entrada(const QString& nombre, const QString& valor) { return nombre + valor + QStringLiteral(";true"); }
QString codigo(int16_t c) { return QStringLiteral("Cod_%1;").arg(c); }
// A code outside the vector reads as blank, so a short vector gives empty boxes and no bad access.
QString valorDe(const QVector<QString>& valores, int c)
{
    return c >= 0 && c < valores.size() ? valores[c] : QString();
}
// Relies on the printed form of the amounts, where a negative opens with a parenthesis: "(500)"
// becomes empty and "500" stays.
QString sinNegativo(const QString& texto) { return texto.startsWith(QLatin1Char('(')) ? QString() : texto; }

// Entries 0 to 11: the period and the RUT's digits (characters 1, 2, 4-6, 8-10 and 12).
void cabecera(QStringList& e, TablaImpresion& impresion)
{
    const QString mes = LeeVar(impresion, QStringLiteral("Mes"));
    const QString rut = LeeVar(impresion, QStringLiteral("Rut"));
    e << entrada(QStringLiteral("Cod_15_Mes1;"), mes.mid(0, 1))
      << entrada(QStringLiteral("Cod_15_mes2;"), mes.mid(1, 1))
      << entrada(QStringLiteral("Cod_15_anio;"), LeeVar(impresion, QStringLiteral("Agno")));
    // Positions count from 1, hence the -1 below, and they skip the separators of a
    // twelve-character RUT. "12.345.678-9" gives 1 to 8 in Cod_03_n1 to Cod_03_n8 and 9 in
    // Cod_03_dv; a shorter text would put digits in the wrong boxes.
    static constexpr std::array<int, 8> kDigitos = {1, 2, 4, 5, 6, 8, 9, 10};
    for (size_t i = 0; i < kDigitos.size(); ++i)
        e << entrada(QStringLiteral("Cod_03_n%1;").arg(i + 1), rut.mid(kDigitos[i] - 1, 1));
    e << entrada(QStringLiteral("Cod_03_dv;"), rut.mid(11, 1));
}

// Entries 94 to 98.
void identificacion(QStringList& e, TablaImpresion& impresion, const vt::f29out::Identificacion& id)
{
    // With type 0 the name goes whole from Paterno into Cod_01, and the boxes for Materno and
    // Nombres are sent blank.
    const bool empresa = id.tipoRut == 0;
    e << entrada(QStringLiteral("TipoEmp;"), empresa ? QStringLiteral("1") : QStringLiteral("0"))
      << entrada(QStringLiteral("Cod_01;"), LeeVar(impresion, QStringLiteral("Paterno")))
      << entrada(QStringLiteral("Cod_02;"), empresa ? QString() : LeeVar(impresion, QStringLiteral("Materno")))
      << entrada(QStringLiteral("Cod_05;"), empresa ? QString() : LeeVar(impresion, QStringLiteral("Nombres")))
      << entrada(QStringLiteral("Cod_583;"), id.modificaAntecedentes ? QStringLiteral("X") : QString());
}

// One number that sorts by date, to compare with the YYYYMM limits of the tables: 2014 and 3 give
// 201403.
int periodo(int16_t ano, int16_t mes) { return ano * 100 + mes; }

vt::f29out::Identificacion identificacionSesion() { return {gTipoRutContribuyente, gModificaAntecedentes}; }

void errorReporte(const vt::report::ReportControl& cry)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(cry.LastErrorNumber) + QStringLiteral(": ")
                        + cry.LastErrorString,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
}

void pasaParametros(vt::report::ReportControl& cry, const QStringList& entradas)
{
    // An entry's place in the list becomes its parameter index. That is why the builders send a
    // blank entry for an empty box: leaving one out would shift all those after it.
    for (int i = 0; i < entradas.size(); ++i)
        cry.setParameterFields(i, entradas[i]);
}

// Runs the draft to the preview (steps 5 and 6 of a draft).
void ejecutaBorrador(vt::report::ReportControl& cry)
{
    cry.setWindowState(2);
    if (cry.setAction(1) != 0)
        errorReporte(cry);
}

// The official page: margins and the Form 29 font of the "HEADER" section.
void preparaOficial(vt::report::ReportControl& cry, const QString& plantilla)
{
    // Shared by the official front and back. It runs after Reset and before the parameters are
    // passed; the drafts set only the file name and keep the control's own margins and font.
    cry.setReportFileName(vt::f29out::reportPath(plantilla));
    cry.setMarginLeft(550);
    cry.setMarginTop(550);
    cry.setSectionFont(1, QStringLiteral("HEADER;") + gFuenteImpresionF29 + QLatin1Char(';')
                              + QString::number(gTamanoFuenteF29) + QStringLiteral(" ;X;X;X;X"));
}

// Sends the official page to the printer; nothing is retried.
void imprimeOficial(vt::report::ReportControl& cry)
{
    cry.setWindowState(2);
    cry.setWindowShowPrintSetupBtn(false);
    cry.setDestination(1);
    // Zero means the print was accepted. Any other result ends in one message, and the user has to
    // start the print again.
    if (cry.PrintReport() == 0)
        return;
    // This error gets a text of its own that tells the user which paper to choose; the others show
    // the report control's text.
    if (cry.LastErrorNumber == 20500) {
        vt::msg::MsgBox(
            QStringLiteral("Error al Imprimir, Intente nuevamente y seleccione Oficio como fuente de papel."),
            vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
    } else {
        vt::msg::MsgBox(cry.LastErrorString, vt::msg::Buttons::Ok, vt::msg::Icon::None, vt::msg::programTitle());
    }
}

// Back codes of entries 0 to 63 (547 at 59).
constexpr std::array<int16_t, 64> kCodigosReverso = {
    529, 530, 409, 522, 526, 113, 28,  548, 540, 541, 549, 550, 577, 32,  150, 146, 545, 546, 710, 602, 575, 576,
    574, 33,  580, 149, 582, 85,  551, 559, 508, 533, 552, 603, 507, 506, 556, 557, 558, 543, 573, 598, 39,  554,
    597, 555, 596, 704, 705, 706, 160, 161, 570, 126, 128, 571, 572, 568, 590, 547, 707, 73,  130, 591};
// A code emptied when another code's amount is negative.
constexpr std::array<std::pair<int16_t, int16_t>, 5> kVaciaSiNegativo = {
    {{549, 550}, {575, 576}, {574, 33}, {580, 149}, {582, 85}}};

// `parametro` is the report's parameter with its closing semicolon, and `nombre` the key under
// which the item was saved in the print store.
struct DatoIdentificacion {
    const char* parametro;
    const char* nombre;
};
// Entries 64 to 78 of the back. Cod_55 has to stay ahead of Cod_44, because the notice for the
// second builds on whether the first was left out.
constexpr std::array<DatoIdentificacion, 15> kIdentificacionReverso = {{{"Cod_06;", "Calle"},
                                                                        {"Cod_610;", "No"},
                                                                        {"Cod_611;", "Depto"},
                                                                        {"Cod_612;", "villa"},
                                                                        {"Cod_08;", "Comuna"},
                                                                        {"Cod_53;", "Region"},
                                                                        {"Cod_613;", "Codigo"},
                                                                        {"Cod_09;", "fono"},
                                                                        {"Cod_601;", "fax"},
                                                                        {"Cod_604;", "movil"},
                                                                        {"Cod_55;", "Correo"},
                                                                        {"Cod_44;", "DomicilioPostal"},
                                                                        {"Cod_726;", "ComunaPostal"},
                                                                        {"Cod_313;", "RutContador"},
                                                                        {"Cod_314;", "RutRepresentante"}}};
// Counted in characters and applied only to Cod_55 and Cod_44; a text of exactly 15 still prints.
constexpr int kLargoImprimible = 15;

// A printed amount read back: "(1,000)" is -1000, empty 0.
double montoImpreso(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        return -TextoAReal(t.mid(1, t.size() - 2));
    return TextoAReal(t);
}

} // namespace

namespace vt::f29out {

// The official back changes only in October 2014, while the draft also changes in April 2008 and
// August 2010. March 2012 thus gives Form29Rev.rpt for the official sheet and
// Form29RevBorr2010.rpt for the draft.
QString backTemplate(int16_t ano, int16_t mes, bool oficial)
{
    const int p = periodo(ano, mes);
    if (oficial)
        return p >= 201410 ? QStringLiteral("\\Form29Rev2014.rpt") : QStringLiteral("\\Form29Rev.rpt");
    if (p >= 201410)
        return QStringLiteral("\\Form29RevBorr2014.rpt");
    if (p >= 201008)
        return QStringLiteral("\\Form29RevBorr2010.rpt");
    if (p >= 200804)
        return QStringLiteral("\\Form29RevBorr08.rpt");
    return QStringLiteral("\\Form29RevBorr.rpt");
}

// Builds the back's entries in order: 64 codes, 15 identification items and, for a draft, the
// codes its period adds. `valores` isn't changed; a text left out for its length is reported
// through `aviso`, which the caller shows.
QStringList backParameters(TablaImpresion& impresion, const QVector<QString>& valores, bool modificaAntecedentes,
                           bool oficial, int16_t ano, int16_t mes, QString& aviso)
{
    const auto negativo = [&](int c) { return valorDe(valores, c).startsWith(QLatin1Char('(')); };
    QStringList e;
    for (const int16_t c : kCodigosReverso) {
        QString v = valorDe(valores, c);
        // The official sheet prints 547 less 713 and 718 plus 712, and only when the result is
        // above zero. With 10,000, 2,000, 1,000 and 500 it prints 7,500. The draft prints 547 as
        // stored.
        if (c == 547 && oficial) {
            const double resto = montoImpreso(v) - montoImpreso(valorDe(valores, 713))
                                 - montoImpreso(valorDe(valores, 718)) + montoImpreso(valorDe(valores, 712));
            v = resto > 0 ? vt::locale::formatAmount(resto) : QString();
        } else if (c != 547 && c != 596) {
            // A code listed in kVaciaSiNegativo looks at its partner's sign instead of its own.
            // With 550 at "(500)", 549 is emptied by the pair and 550 by its own sign. 596, and
            // 547 on a draft, skip the rule and keep their parentheses.
            auto regla = std::find_if(kVaciaSiNegativo.begin(), kVaciaSiNegativo.end(),
                                      [c](const auto& r) { return r.first == c; });
            if (regla != kVaciaSiNegativo.end() ? negativo(regla->second) : negativo(c))
                v.clear();
        }
        e << entrada(codigo(c), v);
    }
    // Cleared first, so that a notice from an earlier call can't be shown again.
    aviso.clear();
    for (const DatoIdentificacion& d : kIdentificacionReverso) {
        // Without a change of particulars the boxes go blank, but their entries are still sent so
        // the positions hold.
        QString v = modificaAntecedentes ? LeeVar(impresion, QString::fromLatin1(d.nombre)) : QString();
        const QString parametro = QString::fromLatin1(d.parametro);
        // Only the official sheet cuts the region to its number, "16" for "16 Ñuble"; the draft
        // gets the whole name.
        if (oficial && parametro == QLatin1String("Cod_53;"))
            v = regionBoxText(v);
        // A text that is too long is left out whole, not cut, since part of a mail address would
        // be of no use.
        if (v.size() > kLargoImprimible && parametro == QLatin1String("Cod_55;")) {
            v.clear();
            aviso = QStringLiteral("AVISO: El correo electronico exede el largo permitido para ser impreso, por lo "
                                   "tanto será omitido");
        } else if (v.size() > kLargoImprimible && parametro == QLatin1String("Cod_44;")) {
            v.clear();
            // A notice already present can only come from Cod_55 in this same loop, so the text
            // that names both replaces it.
            aviso = aviso.isEmpty() ? QStringLiteral("AVISO: La Direccion Postal exede el largo permitido para ser "
                                                     "impreso, por lo tanto será omitido")
                                    : QStringLiteral("El correo electronico y la Direccion Postal exede el largo "
                                                     "permitido para ser impreso, por lo tanto será omitido");
        }
        e << entrada(parametro, v);
    }
    // The official back ends here with 79 entries in every period.
    if (oficial)
        return e;
    const int p = periodo(ano, mes);
    const auto agrega = [&](std::initializer_list<int16_t> codigos) {
        for (const int16_t c : codigos)
            e << entrada(codigo(c), negativo(c) ? QString() : valorDe(valores, c));
    };
    // Entries 79 to 83, followed from October 2014 by 84 to 86. The two tests stand apart because
    // the later periods need both groups.
    if (p >= 201008)
        agrega({736, 725, 737, 727, 728});
    if (p >= 201410)
        agrega({752, 753, 754});
    return e;
}

QString reportPath(const QString& plantilla)
{
    // The names in the tables start with a backslash, which turns into the slash after the folder:
    // "\\Form29.rpt" ends up as "/../PAR/Form29.rpt" behind the program folder.
    QString nombre = plantilla;
    nombre.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return vt::folders::programFolder().trimmed() + QStringLiteral("/../PAR") + nombre;
}

// Amounts go out as they were printed into the store, negatives with their parentheses; only the
// period drafts blank some of them.
QStringList frontParameters(TablaImpresion& impresion, const QVector<QString>& valores, const Identificacion& id)
{
    QStringList e;
    cabecera(e, impresion);
    for (const int16_t c : kCodigosFrente)
        e << entrada(codigo(c), valorDe(valores, c));
    identificacion(e, impresion, id);
    for (const int16_t c : kCodigosFinFrente)
        e << entrada(codigo(c), valorDe(valores, c));
    return e;
}

QString periodDraftTemplate(int16_t ano, int16_t mes)
{
    const int p = periodo(ano, mes);
    for (const PlantillaPeriodo& t : kPlantillas) {
        if (p >= t.desde)
            return QString::fromLatin1(t.archivo);
    }
    return {};
}

QStringList periodDraftParameters(TablaImpresion& impresion, QVector<QString>& valores, const Identificacion& id,
                                  int16_t ano, int16_t mes)
{
    // Without an amount in 715, blank or "0", 714 isn't printed either. This writes into the
    // caller's vector, so it must run before 714 is added below, and a caller that needs the
    // original has to pass a copy.
    if (valores.size() > 715 && (valores[715].trimmed() == QLatin1String("0") || valores[715].trimmed().isEmpty()))
        valores[714].clear();
    QStringList e;
    cabecera(e, impresion);
    // A negative 111 blanks both 110 and 111; a negative 110 alone changes nothing.
    const bool negativo111 = valorDe(valores, 111).startsWith(QLatin1Char('('));
    for (const int16_t c : kCodigosFrente) {
        const bool vacio = negativo111 && (c == 110 || c == 111);
        e << entrada(codigo(c), vacio ? QString() : valorDe(valores, c));
    }
    identificacion(e, impresion, id);
    for (const int16_t c : kCodigosFinPeriodo)
        e << entrada(codigo(c), valorDe(valores, c));
    for (const int16_t c : kSinNegativos)
        e << entrada(codigo(c), sinNegativo(valorDe(valores, c)));
    const int p = periodo(ano, mes);
    // Codes beyond the 117 entries common to every period draft. A group that hasn't started is
    // skipped without leaving a gap, so the positions stay in step with the template of that
    // period.
    for (const Grupo& g : kGrupos) {
        if (p < g.desde)
            continue;
        for (int i = 0; i < g.cantidad; ++i) {
            const QString v = valorDe(valores, g.codigos[size_t(i)]);
            e << entrada(codigo(g.codigos[size_t(i)]), g.sinNegativo ? sinNegativo(v) : v);
        }
    }
    if (p >= 201601) {
        for (const int16_t c : kGrupo2016)
            e << entrada(codigo(c), valorDe(valores, c));
    }
    // Last in the list, from entry 144 on, so that the earlier positions don't move.
    if (p >= vt::f29::kDesdeCodigosRenta2021) {
        for (const int16_t c : vt::f29::kCodigosRenta2021)
            e << entrada(codigo(c), valorDe(valores, c));
    }
    return e;
}

} // namespace vt::f29out

// Prints the front from the texts in gValoresImpresionF29 and the items in `impresion`, which must
// be loaded beforehand. Variant 0 goes to the printer on the official sheet; any other value opens
// the draft in the preview.
void ImprimeF29Reporte(TablaImpresion& impresion, int16_t variante)
{
    auto& cry = Cry();
    // Each of the three print routines starts with this, so settings of the report before, such as
    // the official margins and font, don't carry over.
    cry.Reset();
    const bool oficial = variante == 0;
    if (oficial) {
        // Only the official front asks for this; a draft leaves the activity sales as they are.
        if (TipoIngresoLibroSesion(40) == 0)
            vt::feed::refreshActivitySales();
        preparaOficial(cry, QStringLiteral("\\Form29.rpt"));
    } else {
        cry.setReportFileName(vt::f29out::reportPath(QStringLiteral("\\Form29Borr.rpt")));
    }
    pasaParametros(cry, vt::f29out::frontParameters(impresion, gValoresImpresionF29, identificacionSesion()));
    if (oficial)
        imprimeOficial(cry);
    else
        ejecutaBorrador(cry);
}

// The back follows the same steps as the front, but takes its template from the working period as
// well as the variant.
void ImprimeF29Reverso(TablaImpresion& impresion, int16_t variante)
{
    auto& cry = Cry();
    cry.Reset();
    const bool oficial = variante == 0;
    const QString plantilla = vt::f29out::backTemplate(gAnoTrabajo, gMesTrabajo, oficial);
    if (oficial)
        preparaOficial(cry, plantilla);
    else
        cry.setReportFileName(vt::f29out::reportPath(plantilla));
    QString aviso;
    pasaParametros(cry, vt::f29out::backParameters(impresion, gValoresImpresionF29, gModificaAntecedentes, oficial,
                                                   gAnoTrabajo, gMesTrabajo, aviso));
    // Shown before the report runs, so the user knows of the missing text before the sheet comes
    // out.
    if (!aviso.isEmpty())
        vt::msg::MsgBox(aviso, vt::msg::Buttons::Ok, vt::msg::Icon::None, vt::msg::programTitle());
    if (oficial)
        imprimeOficial(cry);
    else
        ejecutaBorrador(cry);
}

// There is no official sheet on this path: the variant is ignored and the result goes to the
// preview.
void ImprimeF29ReportePeriodo(TablaImpresion& impresion, int16_t)
{
    auto& cry = Cry();
    cry.Reset();
    cry.setReportFileName(vt::f29out::reportPath(vt::f29out::periodDraftTemplate(gAnoTrabajo, gMesTrabajo)));
    // A copy: emptying 714 for this draft must not reach the HTML copy or a later print.
    QVector<QString> valores = gValoresImpresionF29;
    // Template and parameters use the same working year and month. They have to agree, since the
    // number of entries depends on the period just as the template does.
    pasaParametros(
        cry, vt::f29out::periodDraftParameters(impresion, valores, identificacionSesion(), gAnoTrabajo, gMesTrabajo));
    ejecutaBorrador(cry);
}
