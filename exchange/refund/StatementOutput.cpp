// The sworn statement's outputs: the legal representatives kept in the register, the report's work table of
// the month's shipments, the value set gathered into the print store, the report parameters, the
// spreadsheet and the printed page.

#include "exchange/refund/StatementOutput.h"
#include "platform/fs/Files.h"

#include "admin/Actividad.h"
#include "admin/Comuna.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/ListRep_Legal.h"
#include "common/Conversions.h"
#include "exchange/refund/ExportShipments.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/xlsx/Xlsx.h"
#include "printing/form29/PrintStore.h"
#include "printing/page/PrintTable.h"
#include "printing/page/PrtWin.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <cmath>

namespace vt::exchange {

namespace {

// Negative amounts come out in parentheses instead of with a minus sign.
QString monto(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")); }
QString dosDecimales(double v) { return vt::locale::Format(v, QStringLiteral("#,##0.00")); }

// Null, which SUM answers for a table without rows, and values that do not convert both count as
// 0.
double numero(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0 : d;
}

// Other code addresses these pieces by position: declarationText joins all nine, and
// statementCells picks them one by one for its four lines. Inserting or removing a piece means
// changing both.
const char* const kDeclaracion[] = {
    "Para los efectos de lo dispuesto en el Art. 8º del Decreto Reglamentario  Nº 348 DEL 28-05-75,",
    " el suscrito, en su calidad de Representante(s) Legal(es) de la firma    ",
    nullptr, // the taxpayer name
    "    se hace(n) responsable(s) de la veracidad de los ",
    "antecedentes señalados en la presente Declaración Jurada, dejando constancia que no ha ",
    "rebajado ni rebajará en caso alguno el Crédito (y/o Remanente  del Crédito) Fiscal cuya ",
    "recuperación solicita,  de cualquier Débito Fiscal mensual pasado,  presente o futuro, ",
    "como asimismo, que no ha obtenido su reembolso en la forma indicada en el Art. 6º del ",
    "mismo Decreto Supremo Reglamentario."};

// The null entry marks where the taxpayer's name goes, so the name is used for that index alone.
QString pieza(int i, const QString& nombre) { return kDeclaracion[i] ? QString::fromUtf8(kDeclaracion[i]) : nombre; }

// The value set in its order; the caller stores it.
using Valores = std::vector<std::pair<QString, QString>>;

int entero(const QString& texto) { return int(std::lround(TextoAReal(texto))); }

} // namespace

// Must apply the same test as the numbering in CargaValoresDeclaracion, because cant_rep tells the
// readers how many nombre and CI entries to look up.
int countedRepresentatives(const std::array<FilaRepresentante, 3>& filas)
{
    int r = 0;
    for (const auto& f : filas)
        r += f.cuenta() ? 1 : 0;
    return r;
}

// Gives one form for comparing and storing: "12.345.678-k" becomes "12345678K".
QString plainRut(const QString& rut)
{
    QString r;
    for (const QChar c : rut)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && !c.isSpace())
            r += c.toUpper();
    return r;
}

// Looks the RUT up among all the representatives of the register. A match is written into fila,
// remembered for the taxpayer and saved under the taxpayer; without a match a new representative
// is created from the text given.
void GrabaRepLegal(const QString& rut, const QString& nombre, FilaRepresentante& fila)
{
    const QString buscado = plainRut(rut);
    ListRep_Legal lista;
    lista.Rep_Legales();
    for (const auto& r : lista) {
        // Both sides are reduced to the plain form, so dots, dashes, blanks or a lower-case k do
        // not hide a match.
        if (plainRut(r->REP_RUT) != buscado)
            continue;
        fila.rut = QString(r->REP_RUT).remove(QLatin1Char('-'));
        fila.nombre = r->REP_Nombre + QLatin1Char(' ') + r->REP_Paterno + QLatin1Char(' ') + r->REP_Materno;
        // Remembers the chosen representative's ID as the constant REPRESENTANTE of this taxpayer
        // and product.
        Constante_CP c;
        c.Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("REPRESENTANTE"), QString::number(r->ID_REP),
                     QStringLiteral("INTEGER"));
        // Works on a copy, so the entry in the list keeps its own ID_CONTRIB.
        Rep_Legal guardado = *r;
        guardado.ID_CONTRIB = gIdContribuyente;
        guardado.Guardar();
        // Ends at the first match; further rows with the same RUT are not touched, and no new
        // representative is added.
        return;
    }
    // Nobody in the register has this RUT. The name arrives as one text and goes whole into
    // REP_Nombre, and fila keeps what the caller put there.
    Rep_Legal nuevo;
    nuevo.ID_CONTRIB = gIdContribuyente;
    nuevo.REP_RUT = buscado;
    nuevo.REP_Nombre = nombre;
    nuevo.REP_ESTADO = 0;
    nuevo.Guardar();
}

// Rebuilds the report's work table from the month's shipments. Drop, create and fill share one
// transaction, which is committed once all three have succeeded.
bool CreaTablaIMP_EXPORT(int mes, vt::db::Error& err)
{
    auto& db = vt::f29::f29Database();
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    // The conditions run from left to right and stop at the first failure, so err keeps its cause.
    // The drop is skipped when the table does not exist yet. The INSERT names no target columns,
    // so the SELECT has to keep the names and order of the CREATE above it; COR travels as indice.
    if ((db.tableExists(QStringLiteral("IMP_IVA_EXPORTADORES"))
         && !db.execute(QStringLiteral("DROP TABLE IMP_IVA_EXPORTADORES"), err))
        || !db.execute(
            QStringLiteral("CREATE TABLE IMP_IVA_EXPORTADORES (EMBEXTRA TEXT(20), FECHA1 TEXT(10), TIPO "
                           "DOUBLE, USFOB DOUBLE, FOB DOUBLE, DECL TEXT(40), FECHA2 TEXT(10), indice DOUBLE)"),
            err)
        || !db.execute(QStringLiteral("INSERT INTO IMP_IVA_EXPORTADORES SELECT EMBEXTRA, FECHA1, TIPO, USFOB, FOB, "
                                      "DECL, FECHA2, COR AS indice FROM ")
                           + shipmentTable(mes),
                       err))
        return false;
    return tx.commit(err);
}

// Gathers the whole set in a local list, checks that it fits and stores it at the end, so a
// failure on the way leaves the store unchanged. With exporta the shipments become numbered
// entries for the spreadsheet; without it they go to the work table the report reads.
bool CargaValoresDeclaracion(TablaImpresion& store, const TextosDeclaracion& t, bool exporta, vt::db::Error& err)
{
    const QDate hoy = QDate::currentDate();
    const QString sep = vt::locale::regional().dateSeparator();
    // The order day, month, year is fixed; the separator follows the regional settings.
    const QString fecha = hoy.toString(QStringLiteral("dd")) + sep + hoy.toString(QStringLiteral("MM")) + sep
                          + hoy.toString(QStringLiteral("yyyy"));
    auto& db = vt::f29::f29Database();
    const QString tabla = shipmentTable(gMesTrabajo);

    int n = 0;
    double sumUs = 0, sumFob = 0;
    {
        vt::db::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(COR) AS CONTADOR, SUM(USFOB) AS SUMUSFOB, "
                                                               "SUM(FOB) AS SUMFOB FROM ")
                                                    + tabla,
                                                err);
        if (!err.ok())
            return false;
        if (!rs.eof()) {
            n = rs.value(0).toInt();
            // In a month without shipments the sums are Null, and numero turns them into 0 so the
            // totals still print.
            sumUs = numero(rs.value(1));
            sumFob = numero(rs.value(2));
        }
    }

    Contribuyente c;
    c.ID_CONTRIB = gIdContribuyente;
    c.Traer();
    Comuna comuna;
    comuna.ID_COMUNA = c.ID_COMUNA;
    comuna.Traer();
    Actividad actividad;
    actividad.ID_ACTIV = c.ID_ACTIV;
    actividad.Traer();

    // Surnames come first. With both surnames empty, the outer trim removes the blanks that would
    // precede the name.
    const QString nombre =
        (c.NC_PATERNO.trimmed() + QLatin1Char(' ') + c.NC_MATERNO.trimmed() + QLatin1Char(' ') + c.NC_NOMBRE.trimmed())
            .trimmed();
    QString domicilio =
        c.NC_CALLE.trimmed() + QLatin1Char(' ') + c.NC_NRO.trimmed() + QLatin1Char(' ') + c.NC_DEPTO.trimmed();
    const QString nomComuna = comuna.COM_NOMBRE.trimmed();
    // The register's entry for no commune must not be printed as part of the address.
    if (!nomComuna.isEmpty() && nomComuna != QLatin1String("< Ninguna >"))
        domicilio += QStringLiteral(", ") + nomComuna;

    Valores v;
    v.emplace_back(QStringLiteral("nombre"), nombre);
    v.emplace_back(QStringLiteral("domicilio"), domicilio);
    v.emplace_back(QStringLiteral("rut"), gRutContribuyenteFmt.trimmed());
    // Pads to six digits: "1234" becomes "0000001234", whose last six characters are "001234".
    v.emplace_back(QStringLiteral("codigoact"), (QStringLiteral("000000") + actividad.ACT_CODIGO.trimmed()).right(6));
    v.emplace_back(QStringLiteral("actividad"), c.NC_GIRO.trimmed().left(70));
    v.emplace_back(QStringLiteral("MesAnio"),
                   vt::f29::twoDigitMonth(gMesTrabajo) + QLatin1Char('/') + QString::number(gAnoTrabajo));
    v.emplace_back(QStringLiteral("zona"), t.zona.trimmed());
    v.emplace_back(QStringLiteral("iterador_decIVA"), QString::number(n));

    // The count is stored in both modes, the rows just for the spreadsheet. Their number decides
    // how much of the store is needed, which is why the room is checked later on.
    if (exporta && n > 0) {
        std::vector<Embarque> filas;
        if (!loadShipments(gMesTrabajo, filas, err))
            return false;
        // These names with a number from 1 are the keys statementCells looks up, so both places
        // must agree. The numbered "fecha1", "fecha2" and so on are shipment dates; plain "fecha"
        // is the date of the statement.
        static const char* const kListas[] = {"embarque", "fechaemb", "tipocambio", "USFOB", "FOB", "DeclExp", "fecha"};
        for (const char* lista : kListas) {
            for (size_t i = 0; i < filas.size(); ++i) {
                const Embarque& e = filas[i];
                const QString l = QLatin1String(lista);
                // Shipment and declaration numbers are cut to 18 and 16 characters. The last
                // branch serves "fecha", so a list added to kListas needs a branch of its own or
                // it would repeat fecha2.
                const QString valor = l == QLatin1String("embarque")     ? e.embExtra.left(18)
                                      : l == QLatin1String("fechaemb")   ? e.fecha1
                                      : l == QLatin1String("tipocambio") ? dosDecimales(e.tipo)
                                      : l == QLatin1String("USFOB")      ? dosDecimales(e.usFob)
                                      : l == QLatin1String("FOB")        ? monto(e.fob)
                                      : l == QLatin1String("DeclExp")    ? e.decl.left(16)
                                                                         : e.fecha2;
                v.emplace_back(l + QString::number(i + 1), valor);
            }
        }
    }
    v.emplace_back(QStringLiteral("TOTUS"), dosDecimales(sumUs));
    v.emplace_back(QStringLiteral("TOTPESOS"), monto(sumFob));
    v.emplace_back(QStringLiteral("TASA"), RealATexto(gTasaIvaF29) + QLatin1Char('%'));
    v.emplace_back(QStringLiteral("NumFolio1"), t.folio1.trimmed());
    v.emplace_back(QStringLiteral("VentasNetas"), t.libro.trimmed());
    v.emplace_back(QStringLiteral("NumFolio2"), t.folio2.trimmed());
    v.emplace_back(QStringLiteral("VentasExternas"), t.fob.trimmed());
    // Added and formatted here from two numbers; the neighbouring figures are taken as the text
    // the dialog shows.
    v.emplace_back(QStringLiteral("MontoCred"), monto(t.credito + t.ing));
    v.emplace_back(QStringLiteral("RemanCred"), t.decl[1].trimmed());
    v.emplace_back(QStringLiteral("MontoDev"), t.decl[2].trimmed());
    v.emplace_back(QStringLiteral("RemanAcum"), t.decl[3].trimmed());
    v.emplace_back(QStringLiteral("TotalVentas"), t.total.trimmed());
    v.emplace_back(QStringLiteral("PorcentVentas"), t.por.trimmed());
    v.emplace_back(QStringLiteral("MontoTotal$"), t.pesos.trimmed());
    v.emplace_back(QStringLiteral("MontoTotalUTM"), t.utm.trimmed());
    v.emplace_back(QStringLiteral("fecha"), fecha);
    const int r = countedRepresentatives(t.representantes);
    v.emplace_back(QStringLiteral("cant_rep"), QString::number(r));
    // Numbers the counted rows without gaps: if the first and third rows count, they are stored as
    // nombre1 and nombre2.
    int posicion = 0;
    for (const auto& f : t.representantes) {
        if (!f.cuenta())
            continue;
        ++posicion;
        v.emplace_back(QStringLiteral("nombre") + QString::number(posicion), f.nombre.trimmed());
    }
    // Starts again and skips the same rows, so CI2 belongs to the person of nombre2.
    posicion = 0;
    for (const auto& f : t.representantes) {
        if (!f.cuenta())
            continue;
        ++posicion;
        v.emplace_back(QStringLiteral("CI") + QString::number(posicion), f.rut.trimmed());
    }

    // The whole set or nothing: a statement without some of its entries would print blanks.
    int nuevas = 0;
    for (auto& [nombreVar, valor] : v) {
        QString nv = nombreVar;
        // An index of 0 means the store does not know the name yet. Names already stored are
        // overwritten and need no further room. The lookup gets a copy, so the names in v stay as
        // built.
        nuevas += BuscaIndiceVar(store, nv) == 0 ? 1 : 0;
    }
    // Refuses before anything is written. The user has been told by the message and err holds no
    // failure, so a caller that finds false with an empty err need not report it again.
    if (store.Cantidad + nuevas >= TablaImpresion::kPosiciones) {
        vt::msg::MsgBox(QStringLiteral("E_VAL_FULL"), vt::msg::Buttons::Ok, vt::msg::Icon::None,
                        vt::msg::programTitle());
        return false;
    }
    // Comes after the room check and before the store is filled: a refused set leaves the work
    // table as it was, and a work table that fails leaves the store as it was.
    if (!exporta && !CreaTablaIMP_EXPORT(gMesTrabajo, err))
        return false;
    for (const auto& [nombreVar, valor] : v)
        GuardaVar(store, nombreVar, valor);
    return true;
}

QString declarationText(const QString& nombre)
{
    QString t;
    for (int i = 0; i < 9; ++i)
        t += pieza(i, nombre);
    return t;
}

// Builds the report's parameters from the store alone, so CargaValoresDeclaracion must have filled
// it first.
QStringList Parametros(TablaImpresion& store)
{
    const auto lee = [&](const char* n) { return LeeVar(store, QString::fromLatin1(n)); };
    // Each entry has the form name;value;true, for example "Zona;Norte;true".
    const auto entrada = [](const QString& nombre, const QString& valor) {
        return nombre + QLatin1Char(';') + valor + QStringLiteral(";true");
    };
    // The position in this list is the position in p: 21 pairs fill slots 0 to 20. One more pair
    // would run into the slots of PIE, which start at 21.
    static const std::pair<const char*, const char*> kDirectos[] = {
        {"Razon", "nombre"},     {"Domicilio", "domicilio"}, {"RUT", "rut"},           {"Act", "actividad"},
        {"CodAct", "codigoact"}, {"Zona", "zona"},           {"MES", "MesAnio"},       {"TOT1", "TOTUS"},
        {"TOT2", "TOTPESOS"},    {"NFOLIO", "NumFolio1"},    {"VNI", "VentasNetas"},   {"VES", "VentasExternas"},
        {"TVM", "TotalVentas"},  {"MCF", "MontoCred"},       {"PVE", "PorcentVentas"}, {"RCFA", "RemanCred"},
        {"RCFM", "MontoDev"},    {"TASA", "TASA"},           {"RAM", "RemanAcum"},     {"UTM", "MontoTotalUTM"},
        {"MTD", "MontoTotal$"}};
    // Slots 21 to 27 take the declaration text, 28 the date, 29 the count, 30 to 35 the
    // representatives, 36 the RUT and 37 the second folio.
    QStringList p(38);
    int i = 0;
    for (const auto& [parametro, variable] : kDirectos)
        p[i++] = entrada(QString::fromLatin1(parametro), lee(variable));
    p[37] = entrada(QStringLiteral("NFolio2"), lee("NumFolio2"));
    const QString texto = declarationText(lee("nombre"));
    // Passes the text in pieces of 100 characters, PIE1 from 0 to 99, PIE2 from 100 to 199. Seven
    // pieces carry 700 characters; a piece beyond the end of a shorter text is empty.
    for (int k = 0; k < 7; ++k)
        p[21 + k] = entrada(QStringLiteral("PIE") + QString::number(k + 1), texto.mid(k * 100, 100));
    p[28] = entrada(QStringLiteral("FECHA"), lee("fecha"));
    const int r = entero(lee("cant_rep"));
    p[29] = entrada(QStringLiteral("CtaRep"), QString::number(r));
    const auto rep = [&](int j, bool hay, const char* nombre, const char* rut) {
        const QString k = QString::number(j);
        // Two slots for each representative: number 1 takes 30 and 31, number 2 takes 32 and 33,
        // number 3 takes 34 and 35.
        p[30 + 2 * (j - 1)] =
            entrada(QString::fromLatin1(nombre), hay ? LeeVar(store, QStringLiteral("nombre") + k) : QString());
        p[31 + 2 * (j - 1)] =
            entrada(QString::fromLatin1(rut),
                    hay ? QStringLiteral("C.I.: ") + LeeVar(store, QStringLiteral("CI") + k) : QString());
    };
    // The first pair is looked up whatever the count. The other two are sent with empty values
    // when there is no such representative, so their slots are still filled.
    rep(1, true, "CONTADOR", "RUT_CONTADOR");
    rep(2, r >= 2, "CONT2", "RCONT2");
    rep(3, r >= 3, "CONT3", "RCONT3");
    p[36] = entrada(QStringLiteral("RUTFHOJA"), QStringLiteral("RUT N° ") + lee("rut"));
    return p;
}

namespace {

using Estilo = vt::xlsx::CellStyle;
using Alinea = vt::xlsx::CellStyle::Align;

const QString kDosDecimales = QStringLiteral("#,###,##0.00");

// The number format of a column of the sheet (A "#0", C to E two decimals, the rest general).
QString formatoColumna(int columna)
{
    if (columna == 0)
        return QStringLiteral("#0");
    // Columns count from 0 here, so 2 to 4 are C to E; an empty format means general.
    return columna >= 2 && columna <= 4 ? kDosDecimales : QString();
}

// The number format always follows the column, so a caller chooses just frame, alignment and
// weight.
Estilo estilo(int columna, bool borde = false, Alinea alineacion = Alinea::General, bool negrita = false)
{
    Estilo e;
    e.border = borde;
    e.align = alineacion;
    e.bold = negrita;
    e.numberFormat = formatoColumna(columna);
    return e;
}

} // namespace

// Lays out the sheet as a list of cells without touching a file; ExportaDeclaracionJurada writes
// them. The store must have been filled with exporta true, or the shipment rows counted by
// iterador_decIVA have no entries behind them.
std::vector<CeldaHoja> statementCells(TablaImpresion& store)
{
    const auto lee = [&](const QString& n) { return LeeVar(store, n); };
    std::vector<CeldaHoja> c;
    const auto texto = [&](int fila, int col, const QString& t, const Estilo& e) {
        // Rows are given as the sheet shows them, from 1, and stored from 0; columns are from 0
        // already.
        c.push_back({fila - 1, col, t, std::nullopt, e});
    };
    // A number read by the regional symbols; a cell that does not read as one stays empty (its
    // frame is kept).
    const auto cifra = [&](int fila, int col, const QString& t, const Estilo& e) {
        // The amounts were formatted as text for the store, so they are read back to give the
        // sheet real numbers that can be summed.
        if (const auto v = vt::locale::parseNumber(t.trimmed()))
            c.push_back({fila - 1, col, QString(), *v, e});
        else if (e.border)
            c.push_back({fila - 1, col, QString(), std::nullopt, e});
    };
    {
        // Centred across A to G; black, 14 points, bold (A to C bold).
        Estilo titulo = estilo(0, false, Alinea::CenterAcross, true);
        titulo.fontSize = 14;
        titulo.colour = 0x000000;
        texto(1, 0, QStringLiteral("DECLARACION JURADA (Devolución IVA Exportadores)"), titulo);
        // Centring across a selection spreads over neighbouring cells that are empty and carry the
        // same alignment, so B to G must be written although they have no text.
        for (int col = 1; col < 7; ++col)
            texto(1, col, QString(), estilo(col, false, Alinea::CenterAcross, col <= 2));
    }
    const std::pair<const char*, const char*> kContribuyente[] = {{"Nombre o Razón Social", "nombre"},
                                                                  {"Domicilio", "domicilio"},
                                                                  {"R.U.T.", "rut"},
                                                                  {"Actividad Económica", "actividad"},
                                                                  {"Código Actividad", "codigoact"},
                                                                  {"Zona Tributación del S.I.I.", "zona"},
                                                                  {"Mes y año de los embarques", "MesAnio"}};
    // The seven lines take rows 4 to 10, which leaves row 11 blank above the table heading in row
    // 12.
    int fila = 4;
    for (const auto& [rotulo, var] : kContribuyente) {
        texto(fila, 0, QString::fromUtf8(rotulo), estilo(0));
        texto(fila, 1, lee(QString::fromLatin1(var)), estilo(1));
        ++fila;
    }
    const char* const kEncabezados[] = {
        "Nº Conocimiento de Embarques", "Fecha", "Tipo Cambio", "US$ F.O.B.", "$ F.O.B", "Decl.  Exp.", "Fecha"};
    for (int col = 0; col < 7; ++col)
        texto(12, col, QString::fromUtf8(kEncabezados[col]), estilo(col, true));
    const int n = int(std::lround(TextoAReal(lee(QStringLiteral("iterador_decIVA")))));
    // Shipment i stands in row 12 + i. With three shipments they fill rows 13 to 15, and the
    // totals follow in row 16.
    for (int i = 1; i <= n; ++i) {
        const QString k = QString::number(i);
        texto(12 + i, 0, lee(QStringLiteral("embarque") + k), estilo(0, true));
        texto(12 + i, 1, lee(QStringLiteral("fechaemb") + k), estilo(1, true)); // kept as the text given
        cifra(12 + i, 2, lee(QStringLiteral("tipocambio") + k), estilo(2, true));
        cifra(12 + i, 3, lee(QStringLiteral("USFOB") + k), estilo(3, true));
        cifra(12 + i, 4, lee(QStringLiteral("FOB") + k), estilo(4, true));
        texto(12 + i, 5, lee(QStringLiteral("DeclExp") + k), estilo(5, true));
        texto(12 + i, 6, lee(QStringLiteral("fecha") + k), estilo(6, true));
    }
    texto(13 + n, 0, QString(), estilo(0, false, Alinea::Right));
    texto(13 + n, 1, QString(), estilo(1, false, Alinea::Right));
    texto(13 + n, 2, QStringLiteral("TOTALES : "), estilo(2, true, Alinea::Right));
    cifra(13 + n, 3, lee(QStringLiteral("TOTUS")), estilo(3, true));
    cifra(13 + n, 4, lee(QStringLiteral("TOTPESOS")), estilo(4, true));
    struct Linea {
        const char* rotulo;
        const char* agregado; // appended to the label after a blank
        const char* cifra;    // amount in column E
    };
    const Linea kCifras[] = {
        {"Ventas Netas Internas según Folio Nº", "NumFolio1", nullptr},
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
    // The twelve lines run from row 15 + n to 26 + n, and the requested total lands in 27 + n. The
    // declaration starts at the fixed row 29 + n, so adding more than one line here means moving
    // the rows below.
    fila = 15 + n;
    for (const Linea& l : kCifras) {
        QString t = QString::fromUtf8(l.rotulo);
        if (l.agregado)
            t += QLatin1Char(' ') + lee(QString::fromLatin1(l.agregado));
        texto(fila, 0, t, estilo(0));
        if (l.cifra)
            cifra(fila, 4, lee(QString::fromLatin1(l.cifra)), estilo(4));
        ++fila;
    }
    texto(fila, 0,
          QStringLiteral("Monto Total devolución Solicitada :  ") + lee(QStringLiteral("MontoTotalUTM"))
              + QStringLiteral(" UTM"),
          estilo(0));
    cifra(fila, 4, lee(QStringLiteral("MontoTotal$")), estilo(4));
    const QString nombre = lee(QStringLiteral("nombre"));
    // The declaration is spread over four rows, with the name opening the second in place of piece
    // 2. The breaks differ from those of the PIE parameters, which cut by length.
    texto(29 + n, 0, pieza(0, nombre) + pieza(1, nombre), estilo(0));
    texto(30 + n, 0, nombre + pieza(3, nombre) + pieza(4, nombre), estilo(0));
    texto(31 + n, 0, pieza(5, nombre) + pieza(6, nombre), estilo(0));
    texto(32 + n, 0, pieza(7, nombre) + pieza(8, nombre), estilo(0));
    texto(34 + n, 0, QStringLiteral("FECHA: ") + lee(QStringLiteral("fecha")), estilo(0));
    const int k = int(std::lround(TextoAReal(lee(QStringLiteral("cant_rep")))));
    // Each representative takes four rows. With n = 3 and two representatives they fill rows 40 to
    // 47, and the closing line comes in row 48; without any it stands in row 37 + n.
    fila = 37 + n;
    for (int j = 1; j <= k; ++j) {
        const QString s = QString::number(j);
        const Estilo centrado = estilo(2, false, Alinea::Center);
        texto(fila++, 2, lee(QStringLiteral("nombre") + s), centrado);
        texto(fila++, 2, QStringLiteral("C.I.: Nº"), centrado);
        texto(fila++, 2, QStringLiteral("C.I.: Nº ") + lee(QStringLiteral("CI") + s), centrado);
        texto(fila++, 2, QStringLiteral("Representante Legal"), centrado);
    }
    texto(fila, 0, QStringLiteral("En Triplicado Ante Notario"), estilo(0));
    texto(fila, 2, lee(QStringLiteral("rut")), estilo(2, false, Alinea::Center));
    return c;
}

// Writes the stored statement to a workbook in the temporary folder and opens it. A false answer
// has already been explained to the user by a message.
bool ExportaDeclaracionJurada(TablaImpresion& store)
{
    const QString carpeta = QDir::tempPath() + QStringLiteral("/vantorel");
    vt::fs::ensureFolder(carpeta);
    // The time down to the millisecond keeps a new export from writing over an earlier one that
    // may still be open.
    const QString ruta = carpeta + QStringLiteral("/Declaracion Jurada ")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"))
                         + QStringLiteral(".xlsx");
    vt::xlsx::Workbook libro(ruta);
    libro.addSheet(QStringLiteral("Devolución IVA Exportadores"));
    // The widths go by column range: A, B, C to E, and F to G. The ranges with amounts also get
    // their number format here, for cells that statementCells does not write.
    libro.setColumnWidth(0, 0, 28, formatoColumna(0));
    libro.setColumnWidth(1, 1, 25);
    libro.setColumnWidth(2, 4, 20, formatoColumna(2));
    libro.setColumnWidth(5, 6, 20);
    for (const CeldaHoja& c : statementCells(store)) {
        // A cell with a number is written as one; the others, dates included, go as text and keep
        // the form they were given.
        if (c.numero)
            libro.writeNumber(c.fila, c.columna, *c.numero, c.estilo);
        else
            libro.writeText(c.fila, c.columna, c.texto, c.estilo);
    }
    QString error;
    // Errors in writing the file are collected here, so the workbook must close successfully
    // before it is opened.
    if (!libro.close(error)) {
        vt::msg::MsgBox(QStringLiteral("No se pudo escribir la planilla ") + ruta + QStringLiteral(": ") + error,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
        return false;
    }
    // If no program opens the file, the answer is false although the workbook is complete; the
    // message gives its path so the user can find it.
    if (!vt::proc::openDocument(ruta)) {
        vt::msg::MsgBox(QStringLiteral("No se pudo abrir la planilla ") + ruta, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation, vt::msg::programTitle());
        return false;
    }
    return true;
}

} // namespace vt::exchange
