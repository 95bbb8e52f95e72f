// The printed page of the exporters' VAT refund sworn statement, drawn from the statement's outputs
// (StatementOutput.h).

#include "exchange/refund/StatementOutput.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrintTable.h"
#include "printing/page/PrtWin.h"

#include <cmath>

using vt::printing::FontRecord;
using vt::printing::TableLayout;
using vt::printing::TableRow;

namespace {

const QString kArial = QStringLiteral("Arial");

// Yes/no options reach the print layer as -1 and 0. The bold flag here follows that convention, as
// do the frame flag in tabla and Entera in fila.
FontRecord fuente(int16_t tamano, bool negrita = false)
{
    FontRecord f;
    DefineFuente(f, kArial, tamano, negrita ? -1 : 0);
    return f;
}

// A new page when less than `alto` cm is left, the pen then at (2, 2).
void reserva(float alto)
{
    // H less the pen's position is the room left on the page. With H at 27 and the pen at 24.5, a
    // request for 4 finds 2.5 and starts a new page, while a request for 2 stays on this one.
    if (gPaginaImpresion.H - PosicionYRelativa() < alto) {
        NuevaPagina();
        PosicionaXY(2, 2);
    }
}

// ImprimeTexto is handed a variable of its own, so callers can pass literals and const texts and
// keep theirs unchanged whatever the call does to it. The pen stays on the same line: a line ends
// where the caller asks for NuevaLinea or SaltaLineas.
void texto(const QString& t, float ancho, int16_t alineacion)
{
    QString resto = t;
    ImprimeTexto(resto, ancho, alineacion);
}

// One column of a printed table. tabla uses both fields, while fila takes just the alignment from
// it, the widths being already fixed in the layout; pass both the same array so that headings and
// rows agree.
struct Columna {
    float ancho;
    int16_t alineacion;
};

// Builds a table whose column count N comes from the array, so widths, alignments and headings
// cannot differ in number. Without its heading printed the layout still has its columns defined,
// and the caller goes straight on to its rows.
template <size_t N>
TableLayout tabla(int16_t filasEncabezado, const Columna (&columnas)[N], bool enmarcada,
                  const std::array<QString, N>& encabezado, bool imprimeEncabezado)
{
    TableLayout t;
    IniciaTabla(t, filasEncabezado, int16_t(N), 1, enmarcada ? -1 : 0, fuente(10), fuente(10));
    for (size_t i = 0; i < N; ++i)
        DefineColumnaTabla(t, 1, int16_t(i + 1), encabezado[i], columnas[i].ancho, columnas[i].alineacion, 0);
    if (imprimeEncabezado)
        ImprimeEncabezadoTabla(t);
    return t;
}

// `enteras`: the cells are identifiers and figures, each printed whole in its column (smaller when
// it must), never cut nor run into its neighbour. Framed tables draw every cell's right rule.
template <size_t N>
void fila(TableLayout& t, const Columna (&columnas)[N], const std::array<QString, N>& textos, bool enteras = false)
{
    // Cells are numbered from 1 in the print layer, hence the i + 1 both in AsignaCelda and in the
    // direct access to Entera.
    TableRow f{};
    for (size_t i = 0; i < N; ++i) {
        QString x = textos[i];
        AsignaCelda(f, int16_t(i + 1), x, columnas[i].alineacion, 0);
        f[i + 1].Entera = enteras ? -1 : 0;
    }
    ImprimeFilaTabla(t, f);
}

// The shipments' rows as the statement prints them, from the work table the print rebuilt from the
// month's shipments, in their entry order.
bool filasEmbarques(std::vector<std::array<QString, 7>>& filas, vt::db::Error& err)
{
    // A null amount prints as a zero in the column's format, so the cell is not left blank.
    const auto cifra = [](const QVariant& v, const char* formato) {
        return vt::locale::Format(v.isNull() ? 0.0 : v.toDouble(), QString::fromLatin1(formato));
    };
    // Within this function the name hides the drawing helper texto; here it turns a field into
    // trimmed text.
    const auto texto = [](const QVariant& v) { return v.toString().trimmed(); };
    // The order of the selected fields is the order of the printed columns: value(0) to value(6)
    // below fill the seven cells of kEmbarques, so a change in one needs the same change in the
    // other.
    auto rs = vt::f29::f29Database().openRecordset(
        QStringLiteral(
            "SELECT EMBEXTRA, FECHA1, TIPO, USFOB, FOB, DECL, FECHA2 FROM IMP_IVA_EXPORTADORES ORDER BY indice"),
        err);
    // The two document numbers are cut to 18 and 16 characters before printing. Peso amounts carry
    // a second format section, which puts negatives in parentheses.
    for (; err.ok() && !rs.eof(); rs.moveNext())
        filas.push_back({texto(rs.value(0)).left(18), texto(rs.value(1)), cifra(rs.value(2), "#,##0.00"),
                         cifra(rs.value(3), "#,##0.00"), cifra(rs.value(4), "#,##0;(#,##0)"),
                         texto(rs.value(5)).left(16), texto(rs.value(6))});
    return err.ok();
}

} // namespace

namespace vt::exchange {

// Draws the statement from top to bottom: title, taxpayer data, shipments with totals, sales and
// credit figures, declaration text and signatures. The figures and names come from the store,
// which CargaValoresDeclaracion must have filled beforehand, and the shipment rows from the work
// table. The drawing calls share one pen, so moving a block moves what follows it.
void ImprimeDeclaracionJurada(TablaImpresion& store)
{
    const auto lee = [&](const QString& n) { return LeeVar(store, n); };
    // Read before anything is drawn: a statement whose shipments cannot be read is not printed.
    std::vector<std::array<QString, 7>> embarques;
    vt::db::Error err;
    if (!filasEmbarques(embarques, err)) {
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
        return;
    }
    FijaReservaInferior(0);

    FontRecord titulo = fuente(16, true);
    AplicaFuente(titulo);
    PosicionaXY(2, 2);
    const QString t1 = QStringLiteral("DECLARACION JURADA");
    // The width is measured in the font in force, so the title font has to be applied first. The
    // extra centimetre leaves a gap before the subtitle, which continues on the same line.
    texto(t1, TwipsACm(AnchoTextoImpresora(t1)) + 1, 1);
    FontRecord subtitulo = fuente(12, true);
    AplicaFuente(subtitulo);
    texto(QStringLiteral("(Devolución IVA Exportadores)"), 10, 1);
    SaltaLineas(2);

    // A document for the notary names the taxpayer whole: a datum wider than its column goes on in the
    // same column of the lines under it.
    static const Columna kContribuyente[] = {{5.0f, 1}, {0.5f, 3}, {10.0f, 1}};
    // LineasTexto receives no font, so the size the table prints in is applied before any datum is
    // split into lines.
    AplicaFuente(fuente(10));
    const auto lineas = [&](const char* var) {
        // Lines are split for 0.2 cm less than the column, 9.8 of its 10 cm, to leave them a
        // margin inside the cell.
        return LineasTexto(lee(QString::fromLatin1(var)), kContribuyente[2].ancho - 0.2f);
    };
    const QStringList nombre = lineas("nombre");
    // The first line of the name is printed as the table's heading row and the rest as ordinary
    // rows with blank caption and colon. value(0) gives an empty text if there are no lines, so an
    // empty name still prints its caption.
    TableLayout c = tabla<3>(1, kContribuyente, false,
                             {QStringLiteral("Nombre o Razón Social"), QStringLiteral(":"), nombre.value(0)}, true);
    for (qsizetype i = 1; i < nombre.size(); ++i)
        fila<3>(c, kContribuyente, {QString(), QString(), nombre[i]});
    // Printed caption and store variable, in the order of the page. The captions hold accented
    // letters and are therefore read as UTF-8.
    const std::pair<const char*, const char*> kFilas[] = {{"Domicilio", "domicilio"},
                                                          {"R.U.T.", "rut"},
                                                          {"Actividad Económica", "actividad"},
                                                          {"Código Actividad", "codigoact"},
                                                          {"Zona Tributación del S.I.I.", "zona"},
                                                          {"Mes y año de los embarques", "MesAnio"}};
    for (const auto& [rotulo, var] : kFilas) {
        const QStringList dato = lineas(var);
        fila<3>(c, kContribuyente, {QString::fromUtf8(rotulo), QStringLiteral(":"), dato.value(0)});
        for (qsizetype i = 1; i < dato.size(); ++i)
            fila<3>(c, kContribuyente, {QString(), QString(), dato[i]});
    }
    SaltaLineas(2);

    // The widths add up to 19.1 cm. The totals table repeats some of them, so the two have to be
    // changed together.
    static const Columna kEmbarques[] = {{3.8f, 2}, {2.1f, 3}, {1.8f, 2}, {3.0f, 2}, {3.4f, 2}, {2.9f, 2}, {2.1f, 3}};
    TableLayout e;
    // Set up by hand because tabla defines a single heading row and this heading has two, the
    // captions being split between kFila1 and kFila2.
    IniciaTabla(e, 2, 7, 1, -1, fuente(10), fuente(10));
    const char* const kFila1[] = {"Nº Conocimiento", "Fecha", "Tipo", "US$ F.O.B.", "$ F.O.B", "Decl.  Exp.", "Fecha"};
    const char* const kFila2[] = {"de Embarques", "", "Cambio", "", "", "", ""};
    for (int16_t i = 0; i < 7; ++i) {
        DefineColumnaTabla(e, 1, int16_t(i + 1), QString::fromUtf8(kFila1[i]), kEmbarques[i].ancho, 3, -1);
        DefineColumnaTabla(e, 2, int16_t(i + 1), QString::fromUtf8(kFila2[i]), kEmbarques[i].ancho, 3, 0);
    }
    ImprimeEncabezadoTabla(e);
    for (const auto& embarque : embarques)
        fila<7>(e, kEmbarques, embarque, true);
    CierraTabla(e);
    // The first width is the sum of the document, date and exchange rate columns (3.8 + 2.1 + 1.8
    // = 7.7); the other two equal the US$ and peso columns. The totals therefore stand right under
    // the amounts they add.
    static const Columna kTotales[] = {{7.7f, 2}, {3.0f, 2}, {3.4f, 2}};
    TableLayout tt = tabla<3>(1, kTotales, true, {QString(), QString(), QString()}, false);
    // Its heading is not printed, so the row takes the shipments table's place to stand under it.
    tt.X = e.X;
    fila<3>(tt, kTotales, {QStringLiteral("TOTALES : "), lee(QStringLiteral("TOTUS")), lee(QStringLiteral("TOTPESOS"))},
            true);
    CierraTabla(tt);

    SaltaLineas(2);
    reserva(4);
    // The longest caption ("…por Porcentaje de ventas externas") needs more than 10,7 cm; the amounts,
    // of up to 14 characters, fit in 4 cm, so the block keeps its right edge.
    static const Columna kCifras[] = {{12.2f, 1}, {0.5f, 3}, {4.0f, 2}};
    TableLayout f =
        tabla<3>(1, kCifras, false,
                 {QStringLiteral("Ventas Netas Internas según Folio Nº ") + lee(QStringLiteral("NumFolio1")), QString(),
                  QString()},
                 true);
    // A line of the figures block. agregado names a variable printed after the caption and monto
    // the one printed in the amount column; null means the line has none.
    struct Linea {
        const char* rotulo;
        const char* agregado;
        const char* monto;
    };
    // The order matters: a caption too long for one line takes two entries, and the amount goes
    // with the second. "Monto Crédito Fiscal…" has none, and MontoCred is printed beside "que no
    // ha efectuado…".
    const Linea kLineas[] = {
        {"Libro Ventas", nullptr, "VentasNetas"},
        {"Ventas Externas según Folio Nº", "NumFolio2", nullptr},
        {"Valor FOB.", nullptr, "VentasExternas"},
        {"Total de Ventas en el mes", nullptr, "TotalVentas"},
        {"Monto Crédito Fiscal del Mes y acumulado meses", nullptr, nullptr},
        {"que no ha efectuado ventas internas o exportación", nullptr, "MontoCred"},
        {"Porcentaje Ventas Externas", nullptr, "PorcentVentas"},
        {"Remanente Crédito Fiscal acumulado por ventas internas", nullptr, "RemanCred"},
        {"Proporción Crédito Fiscal del mes por Porcentaje de ventas externas", nullptr, "MontoDev"},
        {"Remanente acumulado hasta un monto de", "TASA", nullptr},
        {"(Valor FOB Ventas Externas)", nullptr, "RemanAcum"}};
    for (const Linea& l : kLineas) {
        QString rotulo = QString::fromUtf8(l.rotulo);
        if (l.agregado)
            rotulo += QLatin1Char(' ') + lee(QString::fromLatin1(l.agregado));
        const bool conMonto = l.monto != nullptr;
        fila<3>(f, kCifras,
                {rotulo, conMonto ? QStringLiteral(":") : QString(),
                 conMonto ? lee(QString::fromLatin1(l.monto)) : QString()});
        // The blank line and the page check come only after an amount, so this check does not
        // separate the halves of a two-line caption.
        if (conMonto) {
            NuevaLinea();
            reserva(2);
        }
    }
    // The first three columns repeat kCifras, which keeps this total aligned with the amounts
    // above it.
    static const Columna kDevolucion[] = {{12.2f, 1}, {0.5f, 3}, {4.0f, 2}, {2.0f, 1}};
    TableLayout d = tabla<4>(1, kDevolucion, false, {QString(), QString(), QString(), QString()}, false);
    fila<4>(d, kDevolucion,
            {QStringLiteral("Monto Total devolución Solicitada :  ") + lee(QStringLiteral("MontoTotalUTM"))
                 + QStringLiteral(" UTM"),
             QStringLiteral(":"), lee(QStringLiteral("MontoTotal$")), QString()});
    SaltaLineas(2);

    reserva(3);
    ImprimeParrafo(declarationText(lee(QStringLiteral("nombre"))), 0, gPaginaImpresion.W - 0.5f, 1, 0);
    NuevaLinea();
    reserva(5);
    texto(QStringLiteral("FECHA: ") + lee(QStringLiteral("fecha")), 10, 1);
    // The signature blocks stand 7 cm further right. The shift stays in force until the opposite
    // call after the loop, so an exit added in between would have to undo it.
    DesplazaMargenIzquierdo(7);
    NuevaLinea();
    // The count is stored as text. Rounding it avoids losing a unit to truncation, and a zero
    // prints no signature block.
    const int k = int(std::lround(TextoAReal(lee(QStringLiteral("cant_rep")))));
    for (int j = 1; j <= k; ++j) {
        const QString s = QString::number(j);
        // Room is checked before the blank space for the signature, so that the rule, name,
        // identity number and caption stay together with it.
        reserva(5);
        SaltaLineas(5);
        DibujaLinea(7, 2);
        NuevaLinea();
        // The number is part of the variable's name: nombre1 and CI1 belong to the first
        // representative, while plain nombre is the taxpayer.
        texto(lee(QStringLiteral("nombre") + s), 7, 3);
        NuevaLinea();
        texto(QStringLiteral("C.I.: Nº ") + lee(QStringLiteral("CI") + s), 7, 3);
        NuevaLinea();
        texto(QStringLiteral("Representante Legal"), 7, 3);
    }
    DesplazaMargenIzquierdo(-7);
    NuevaLinea();
    texto(QStringLiteral("En Triplicado"), 7, 1);
    texto(QStringLiteral("RUT Nº ") + lee(QStringLiteral("rut")), 7, 3);
    NuevaLinea();
    texto(QStringLiteral("Ante Notario"), 7, 1);
}

} // namespace vt::exchange
