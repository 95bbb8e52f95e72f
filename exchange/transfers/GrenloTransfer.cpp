// The transfer of a month from the accounting product: its staging database in the taxpayer's ImpConta
// folder is read book by book and type by type, every document summed into the totals slots
// (exchange/transfers/internal/GrenloSlots.h), and the slots written into the four books as month-total
// rows, after which the Form 29 follows.

#include "exchange/transfers/GrenloTransfer.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemListas.h"
#include "books/sales/LibroVentas.h"
#include "books/store/BooksSession.h"
#include "books/store/DefinitionsDb.h"
#include "books/withholdings/Retenciones.h"
#include "exchange/transfers/internal/GrenloSave.h"
#include "exchange/transfers/internal/GrenloSlots.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/F29Services.h"
#include "form29/recalc/CodeDetails.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QDir>
#include <memory>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

const QString kAlias = QStringLiteral("Grenlo");

// The one staging manager of the module, kept in a function-local static and handed out by
// reference so callers can assign or reset it. A null pointer means that no staging database is
// open; ExistenDocumentosPeriodo, LimpiaTablasTraspaso and cierraGrenlo test for that before they
// go on.
std::unique_ptr<vt::db::AliasManager>& gGestorBDGrenlo()
{
    static std::unique_ptr<vt::db::AliasManager> gestor;
    return gestor;
}

// Dereferences the manager without a test, so it may be called only between the opening in
// TraspasaDesdeContabilidad and cierraGrenlo.
vt::db::Database& grenlo() { return *gGestorBDGrenlo()->database(kAlias); }

void cierraGrenlo()
{
    // May be called twice in a row: once the manager has been reset, a further call returns here.
    // TraspasaDesdeContabilidad relies on that, because LimpiaTablasTraspaso has usually closed
    // the database already.
    if (!gGestorBDGrenlo())
        return;
    // A failure to close is dropped, and the manager is destroyed either way.
    vt::db::Error err;
    gGestorBDGrenlo()->closeAlias(kAlias, err);
    gGestorBDGrenlo().reset();
}

// Zero-padded to two places, March giving "03" and November "11". InicializaTablaMes appends it to
// a table prefix and InicializaCodigosF29Mes compares it with f29Mes, so both depend on this exact
// form.
QString mesDosDigitos() { return QStringLiteral("%1").arg(gMesTrabajo, 2, 10, QLatin1Char('0')); }

QDate primerDia() { return QDate(gAnoTrabajo, gMesTrabajo, 1); }

// The period's limits as bound values: the whole of the last day counts.
QVariantList limitesPeriodo()
{
    // For February 2024 the pair is 2024-02-01 00:00:00 and 2024-02-29 23:59:59. The order
    // matters, since both queries bind it straight to BETWEEN ? AND ?.
    const QDate desde = primerDia();
    return {QDateTime(desde, QTime(0, 0)), QDateTime(UltimoDiaMes(desde), QTime(23, 59, 59))};
}

void avisa(const QString& texto) { vt::msg::MsgBox(texto, Buttons::Ok, Icon::None); }

// --- mapping tables ---------------------------------------------------------------------------

struct TablaMapa {
    const char* nombre;
    const char* crear;
    // Shown when the old table can't be dropped; sinCrear is its counterpart for the creation.
    const char* sinBorrar;
    const char* sinCrear;
    // When true, the database's own error text is added after the message, which is why those
    // messages end in a colon and a space.
    bool conTextoError;
    QStringList columnas;
    // Each name here must also stand in columnas: ReconstruyeTablasGrenlo looks up its position
    // there to pick the key value out of the row.
    QStringList claves;
    // Each row needs a value for every entry of columnas, in the same order, because the rows are
    // read by position.
    std::vector<QStringList> filas; // values by row
};

QStringList fila(std::initializer_list<const char*> valores)
{
    // The literals hold accented letters, so they are decoded as UTF-8 and not as Latin-1.
    QStringList l;
    for (const char* v : valores)
        l << QString::fromUtf8(v);
    return l;
}

// Builds the definitions anew on each call. The first two tables also steer the load:
// sumaDocumentos walks GrenloLibro and then GrenloTipoDocto, so a book or document type without a
// row here is never read from the staging database.
std::vector<TablaMapa> tablasMapa()
{
    std::vector<TablaMapa> t;
    t.push_back({"GrenloLibro",
                 "Create Table GrenloLibro (idLibro INTEGER, nombreLibro VARCHAR(250))",
                 "No se puede eliminar GrenloLibro",
                 "No se puede crear GrenloLibro",
                 false,
                 {QStringLiteral("idLibro"), QStringLiteral("nombreLibro")},
                 {QStringLiteral("idLibro")},
                 {fila({"1", "Compras"}), fila({"2", "Ventas"}), fila({"3", "Retenciones"})}});
    TablaMapa docto{"GrenloTipoDocto",
                    "Create Table GrenloTipoDocto (IdTipoLibro INTEGER, idTipoDoc INTEGER, NombreDocto VARCHAR(250), "
                    "DebeHaber VARCHAR(50))",
                    "No se puede eliminar tabla tipo documento Grenlo",
                    "No se puede crear tabla tipo documento Grenlo",
                    false,
                    {QStringLiteral("IdTipoLibro"), QStringLiteral("idTipoDoc"), QStringLiteral("NombreDocto"),
                     QStringLiteral("DebeHaber")},
                    {QStringLiteral("IdTipoLibro"), QStringLiteral("idTipoDoc")},
                    {}};
    // Each row is book, type, name and side, in the order of docto.columnas. Credit notes stand on
    // the side opposite to the invoices of their book: Haber in purchases, Debe in sales.
    static constexpr const char* kDoctos[][4] = {
        {"1", "1", "Factura", "Debe"},
        {"1", "2", "Factura Exenta", "Debe"},
        {"1", "3", "Nota de Crédito", "Haber"},
        {"1", "4", "Nota de Débito", "Debe"},
        {"1", "5", "Factura de Compra", "Debe"},
        {"1", "6", "Formulario Importaciones", "Debe"},
        {"1", "7", "Form. Importaciones Exento", "Debe"},
        {"1", "8", "Otros", "Debe"},
        {"1", "9", "Liquidación Factura", "Debe"},
        {"1", "10", "Nota de Crédito Fac. Compra", "Haber"},
        {"1", "11", "Nota de Débito Fac. Compra", "Debe"},
        {"1", "12", "Crédito Impto. Timbre y Estamp", "Debe"},
        {"1", "13", "Factura de Inicio", "Debe"},
        {"2", "1", "Factura de Venta", "Haber"},
        {"2", "2", "Factura Exenta", "Haber"},
        {"2", "3", "Nota de Crédito", "Debe"},
        {"2", "4", "Nota de Débito", "Haber"},
        {"2", "5", "Factura de Compra", "Haber"},
        {"2", "6", "Liquidación Factura", "Haber"},
        {"2", "7", "Boleta de Venta", "Haber"},
        {"2", "8", "Devolución Venta con Boleta", "Haber"},
        {"2", "9", "Factura Exportación", "Haber"},
        {"2", "10", "Nota Crédito Exportación", "Debe"},
        {"2", "11", "Nota Débito Exportación", "Haber"},
        {"2", "12", "Boleta Exenta", "Haber"},
        {"2", "13", "Venta Menor", "Haber"},
        {"2", "14", "Otros", "Haber"},
        {"2", "15", "Venta sin Documento", "Haber"},
        {"2", "16", "Boleta de Venta con Exento", "Haber"},
        {"2", "17", "Factura de Inicio", "Haber"},
        {"2", "18", "Máquina Registradora", "Haber"},
        {"2", "19", "Vale Pago Electrónico", "Haber"},
        {"3", "1", "Boleta de Honorarios", "Haber"},
        {"3", "2", "Boleta de Ret. a Terceros ", "Haber"},
    };
    for (const auto& d : kDoctos)
        docto.filas.push_back(fila({d[0], d[1], d[2], d[3]}));
    t.push_back(std::move(docto));

    // Movement types are numbered per book as well, hence the two-column key. Code columns without
    // a value are stored as empty text, not as null.
    TablaMapa mov{"GrenloTipoMov",
                  "Create Table GrenloTipoMov (idTipoLibro INTEGER, codigoMov INTEGER, descMov VARCHAR(100), codF29 "
                  "VARCHAR(10), codF29_Adic VARCHAR(10),  codImpSII  VARCHAR(10), debeHaber VARCHAR(15))",
                  "No se puede eliminar tabla tipo documento Grenlo: ",
                  "No se puede crear tabla tipo documento Grenlo: ",
                  true,
                  {QStringLiteral("idTipoLibro"), QStringLiteral("codigoMov"), QStringLiteral("descMov"),
                   QStringLiteral("codF29"), QStringLiteral("codF29_Adic"), QStringLiteral("codImpSII")},
                  {QStringLiteral("idTipoLibro"), QStringLiteral("codigoMov")},
                  {}};
    // The six values follow mov.columnas. A new column has to be added to the CREATE statement, to
    // columnas, to the array's width and to the copying loop below, or positions and names drift
    // apart.
    static constexpr const char* kMovs[][6] = {
        {"1", "1", "Afecto", "", "", ""},
        {"1", "2", "Exento", "", "", ""},
        {"1", "3", "Total Documento", "", "", ""},
        {"1", "4", "IVA Crédito Fiscal", "", "", ""},
        {"1", "5", "Otros Impuestos", "", "", "28"},
        {"1", "8", "Otros Impuestos", "", "", "14"},
        {"1", "9", "IVA Activo Fijo", "", "", "180"},
        {"1", "11", "IVA Retenido Parcial", "554", "", "42"},
        {"1", "12", "IVA Retenido Total", "587", "", "39"},
        {"1", "14", "Impto. Pisco, Licores, Whisky, Aguard.", "575", "576", "147"},
        {"1", "15", "Impto. Vinos, Champaña, Chichas", "574", "33", "33"},
        {"1", "16", "Impto. Cervezas", "580", "149", "149"},
        {"1", "17", "Impto. Bebidas Analcohólicas", "582", "85", "85"},
        {"1", "18", "ILA por Notas de Débito recibidas", "551", "", "28"},
        {"1", "19", "ILA por Notas de Crédito recibidas", "559", "", "28"},
        {"1", "20", "IVA anticipado del periodo Harina", "556", "", "160"},
        {"1", "21", "IVA anticipado del periodo Carne", "556", "", "160"},
        {"1", "22", "Imp. Esp. al Petróleo Diesel", "", "", "127"},
        {"1", "23", "Imp. Esp. al Petr. Diesel General", "127", "", "127"},
        {"1", "24", "Imp. Esp. al Petr. Transp. Carga", "544", "", "127"},
        {"1", "25", "Imp. Esp. Petr. Diesel Vav. CF", "742", "", "25"},
        {"1", "26", "Imp. Esp. Petr. Diesel Transp. CF", "743", "", "29"},
        {"1", "27", "Imp. Esp. Petr. Diesel Vav. s/CF", "", "", ""},
        {"1", "28", "Imp. Esp. Petr. Diesel Transp. s/CF", "", "", ""},
        {"1", "29", "ILA Beb. Analc. c/elevado cont. Azúcar", "753", "754", ""},
        {"1", "30", "IVA por Adq. o Const. Inmuebles", "765", "766", ""},
        {"2", "1", "Afecto", "", "", ""},
        {"2", "2", "Exento", "", "", ""},
        {"2", "3", "Total Documento", "", "", ""},
        {"2", "4", "IVA Débito Fiscal", "", "", ""},
        {"2", "5", "Otros Impuestos", "", "", "127"},
        {"2", "8", "Rebaja 65%", "126", "", "126"},
        {"2", "10", "IVA Retenido Parcial", "517", "", "42"},
        {"2", "11", "IVA Retenido Total", "587", "", "39"},
        {"2", "12", "Retención márgen de comercialización", "597", "", ""},
        {"2", "14", "Impto. Pisco, Licores, Wisky, Aguard.", "577", "", "148"},
        {"2", "15", "Impto. Vinos, Champaña, Chichas", "32", "", "32"},
        {"2", "16", "Impto. Cervezas", "150", "", "150"},
        {"2", "17", "Impto. Bebidas Analcohólicas", "146", "", "146"},
        {"2", "18", "ILA por Notas de Débito emitidas", "545", "", "127"},
        {"2", "19", "ILA por Notas de Crédito emitidas", "546", "", "127"},
        {"2", "20", "Impto. Adicional Art.37  e) h) i) l)", "522", "", "113"},
        {"2", "21", "Impto. Adicional Art.37  j)", "526", "", "113"},
        {"2", "22", "Ret. anticipo cambio sujeto Harina", "555", "", "113"},
        {"2", "23", "Ret. anticipo cambio sujeto Carne", "555", "", "113"},
        {"2", "24", "ILA Beb. Analc. c/elevado cont. Azúcar", "752", "", ""},
        {"2", "25", "IVA por venta de bienes Inmuebles", "763", "764", ""},
        {"3", "1", "Honorarios sin Retención", "", "", ""},
        {"3", "2", "Bruto", "", "", ""},
        {"3", "3", "Impuesto", "", "", ""},
        {"3", "4", "Neto", "", "", ""},
    };
    for (const auto& m : kMovs)
        mov.filas.push_back(fila({m[0], m[1], m[2], m[3], m[4], m[5]}));
    t.push_back(std::move(mov));
    t.push_back({"parOtroAtributo",
                 "Create Table parOtroAtributo  (idAtributo VARCHAR(15), excluye CHAR(1))",
                 "No se puede eliminar tabla otros atributos: ",
                 "No se puede crear tabla otros atributos: ",
                 true,
                 {QStringLiteral("idAtributo"), QStringLiteral("excluye")},
                 {QStringLiteral("idAtributo")},
                 {fila({"DTE", "N"}), fila({"SUPER", "S"}), fila({"GIRO", "N"})}});
    return t;
}

// --- reading the documents --------------------------------------------------------------------

class DocumentoEnConsulta : public vt::exchange::DocumentoGrenlo {
public:
    // Keeps a reference, not a copy: the recordset must outlive this object, and the values are
    // those of whichever row the recordset stands on at the time of the call.
    explicit DocumentoEnConsulta(const vt::db::Recordset& rs) : rs_(rs) {}
    // Lets the accumulating code ask before it reads, since the books select different columns;
    // NumDocHasta, for one, is there for sales alone.
    bool tiene(const QString& columna) const override { return rs_.hasField(columna); }
    QVariant valor(const QString& columna) const override { return rs_.value(columna); }

private:
    const vt::db::Recordset& rs_;
};

// Pairs a value type of the detail lines with the column name under which its sum appears in the
// document query. One entry becomes one extra column.
struct ColumnaValor {
    int tipo; // value type of the detail lines; 0: none feeds the column
    const char* alias;
};

// The lists are static, so the returned reference stays valid. Value types are numbered per book:
// type 8 feeds CIvaIrrecup in purchases and CRebaja65 in sales, so an entry can't be moved from
// one list to another by its number.
const std::vector<ColumnaValor>& columnasLibro(int libro)
{
    static const std::vector<ColumnaValor> compras = {
        {2, "CExento"},
        {8, "CIvaIrrecup"},
        {9, "CActivoFijo"},
        {11, "CRetParcial"},
        {12, "CRetTotal"},
        {14, "CImptoPisLic"},
        {15, "CImptoVinCham"},
        {16, "CImptoCerveza"},
        {17, "CImptoBebAnalc"},
        {20, "CImptoHarina"},
        {21, "CImptoCarne"},
        {22, "CImptoDiesel"},
        {24, "CImptoDieTransp"},
        {31, "CImptoIvarrecOex"},
        {32, "CImptoIvarrecPfP"},
        {33, "CImptoIvarrecGR"},
        {34, "CImptoIvarrecEG"},
        {35, "CImptoIvarrecOtr"},
        {36, "CImptoIvaParTrigo"},
        {37, "CImptoIvaParMadera"},
        {38, "CImptoIvaParGanado"},
        {39, "CImptoIvaParLegumbres"},
        {40, "CImptoIvaParArroz"},
        {41, "CImptoIvaSilvestre"},
        {42, "CImptoIvaParHidrobiol"},
        {43, "CImptoIvaParFramb"},
        {58, "CImptoIvaParSupl"},
        {44, "CImptoIvaTotChatarra"},
        {45, "CImptoIvaTotPPA"},
        {46, "CImptoIvaTotConstr"},
        {47, "CImptoIvaTotCartones"},
        {51, "CImptoIvaTotOro"},
        {48, "CImptoFaenamiento"},
        {49, "CImptoJoyas"},
        {50, "CImptoAlfombras"},
        {52, "CImptoPirotecnia"},
        {53, "CImptoMargen"},
        {54, "CImptoGasolina"},
        {55, "CImptoPrepago"},
        {56, "CImptoGasComp"},
        {57, "CImptoGasLic"},
        {59, "CImptoBebAnalcAltoAzucar"},
        {4, "CImptoIvarrecTotal"},
    };
    static const std::vector<ColumnaValor> ventas = {
        {2, "CExento"},
        {4, "CIvaDebFiscal"},
        {8, "CRebaja65"},
        {10, "CRetParcial"},
        {11, "CRetTotal"},
        {12, "CRetMargCom"},
        {14, "CImptoPisLic"},
        {15, "CImptoVinCham"},
        {16, "CImptoCerveza"},
        {17, "CImptoBebAnalc"},
        {18, "CILANotaDeb"},
        {19, "CILANotaCred"},
        {20, "CImptoAdicAlfom"},
        {21, "CImptoAdicPirot"},
        {22, "CIvaAntCarne"},
        {23, "CRetAntSujCar"},
        {24, "CILABebAnalc"},
        {25, "CIvaRetConstruc"},
        {26, "CImpJoyas"},
        {27, "CIvaAnticipHarina"},
        {28, "CIvaAnticipFaenaCarne"},
        {29, "CIvaRetParLegumbres"},
        {30, "CIvaRetTotLegumbres"},
        {31, "CIvaRetTotSilvestres"},
        {32, "CIvaRetParGanado"},
        {33, "CIvaRetTotGanado"},
        {34, "CIvaRetParMadera"},
        {35, "CIvaRetTotMadera"},
        {36, "CIvaRetParTrigo"},
        {37, "CIvaRetTotTrigo"},
        {38, "CIvaRetParArroz"},
        {39, "CIvaRetTotArroz"},
        {40, "CImptoIvaParHidrobiol"},
        {41, "CImptoIvaTotHidrobiol"},
        {42, "CImptoIvaTotChatarra"},
        {43, "CIvaRetTotPPa"},
        {44, "CIVARetTotCartones"},
        {45, "CIVARetParBerries"},
        {46, "CIVARetTotBerries"},
        {47, "CFactcomprasinRet"},
        // No value type of the accounting product carries it yet: counting type 43 again here
        // would add the same withholding twice.
        {0, "CIVARetFacturaInicio"},
    };
    static const std::vector<ColumnaValor> retenciones = {{2, "CBruto"}, {3, "CImpuesto"}};
    // Any book other than 1 or 2 gets the withholdings list.
    return libro == 1 ? compras : libro == 2 ? ventas : retenciones;
}

// Builds the query for one book with four parameters, bound in this order: book, document type,
// first moment and last moment of the period. Each value type becomes a subselect on QryDetalle,
// so that query has to exist in the staging database before this one is opened.
QString consultaDocumentos(int libro)
{
    QString sql = QStringLiteral("SELECT IdDoc, TipoLib, TipoDoc, NumDoc, ");
    // The number range and the count of receipts are asked for in the sales book only.
    if (libro == 2)
        sql += QStringLiteral("NumDocHasta, CantBoletas, ");
    sql += QStringLiteral("DTE, Giro, EsDeSuper, FEmision, Descrip, Exento, Afecto, IVA, OtroImp, Total, "
                          "PorcentRetencion, TipoRetencion, IVAInmueble");
    for (const ColumnaValor& c : columnasLibro(libro)) {
        const QString alias = QString::fromLatin1(c.alias);
        // An entry without a value type still yields its column, as a constant 0, so code that
        // reads the alias finds it in every row.
        if (c.tipo == 0)
            sql += QStringLiteral(", 0 AS ") + alias;
        else
            sql += QStringLiteral(", IFNULL((SELECT Q.DDebe + Q.DHaber FROM QryDetalle Q WHERE Q.IdDoc = "
                                  "Documento.IdDoc AND Q.IdTipoValLib = %1), 0) AS ")
                       .arg(c.tipo)
                   + alias;
    }
    sql += QStringLiteral(" FROM Documento WHERE Documento.TipoLib = ? AND Documento.TipoDoc = ?");
    // Withholding documents are narrowed further, to those with PorcentRetencion equal to 1; the
    // others are not summed.
    if (libro == 3)
        sql += QStringLiteral(" AND Documento.PorcentRetencion = 1");
    // The date limits come last, which is why sumaDocumentos appends them after book and type.
    sql += QStringLiteral(" AND FEmision BETWEEN ? AND ? ORDER BY Documento.TipoLib, Documento.TipoDoc, IdDoc");
    return sql;
}

// Stores in the staging database the grouped query that adds up Debe and Haber per document and
// value type. Grouping leaves at most one row per pair, which the subselects of consultaDocumentos
// need in order to return a single value.
void CreaConsultaDetalle()
{
    vt::db::Database& db = grenlo();
    vt::db::Error err;
    // The query is saved under a fixed name, so one left by an earlier load is dropped before it
    // is created again. The result of the drop isn't examined; the creation below decides.
    db.dropQuery(QStringLiteral("QryDetalle"), err);
    if (!db.createQuery(QStringLiteral("QryDetalle"),
                        QStringLiteral("SELECT IdDoc, Sum(Debe) AS DDebe, Sum(Haber) AS DHaber, IdTipoValLib FROM "
                                       "Detalle GROUP BY IdDoc, IdTipoValLib"),
                        err)) {
        // The error is recorded and shown, but no result goes back to the caller. Stopping is left
        // to the document queries, which read QryDetalle and have their own error check.
        vt::books::recordBooksError(err);
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        Buttons::Ok, Icon::Critical);
    }
}

void muestraFalloConsulta(const char* contexto, const vt::db::Error& err)
{
    avisa(QString::fromUtf8(contexto) + QStringLiteral("Nro Error: ") + QString::number(err.number)
          + QStringLiteral(" Descripcion Error: ") + err.text);
}

// What the read loop found: the month's single tax (none when Otros gave no usable value).
struct Lectura {
    // Stays false until the whole read has finished, so every early return in sumaDocumentos
    // reports a failed load.
    bool ok = false;
    // Empty is not the same as zero: with no value grabaMes writes no remuneration row, while a
    // value of 0 is written.
    std::optional<double> impuestoUnico;
};

// Sums every document of the month into the slots; nothing is written anywhere.
Lectura sumaDocumentos()
{
    Lectura lectura;
    // The slots and counters outlive a call, so they are emptied first. Without this, a second
    // load in the same session would add its documents to the sums of the one before, or to those
    // of a load that stopped halfway.
    VaciaSlotsTotales();
    ReiniciaContadores();
    vt::db::Error err;
    // Books and types come from the mapping tables in the Form 29 database, the documents from the
    // staging database. ReconstruyeTablasGrenlo must therefore have run before.
    vt::db::Recordset libros =
        vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM grenloLibro ORDER BY idLibro"), err);
    if (!err.ok()) {
        muestraFalloConsulta("No se puede recuperar datos de tipo de libro", err);
        return lectura;
    }
    // Done once, ahead of the loops, because each document query below refers to QryDetalle.
    CreaConsultaDetalle();
    const QDate fecha = primerDia();
    const QVariantList limites = limitesPeriodo();
    for (; !libros.eof(); libros.moveNext()) {
        const int libro = libros.value(QStringLiteral("idLibro")).toInt();
        vt::db::Recordset tipos = vt::f29::f29Database().openRecordset(
            QStringLiteral("SELECT * FROM grenloTipoDocto WHERE idTipoLibro = ? ORDER BY idTipoDoc"), {libro}, err);
        if (!err.ok()) {
            muestraFalloConsulta("No se puede recuperar datos de tipo de documento", err);
            return lectura;
        }
        // The text depends on the book alone and the type is a bound value, so one string serves
        // all types of the book.
        const QString sql = consultaDocumentos(libro);
        for (; !tipos.eof(); tipos.moveNext()) {
            const int tipo = tipos.value(QStringLiteral("idTipoDoc")).toInt();
            // The order of this list is the order of the question marks: book, type, start, end.
            vt::db::Recordset docs = grenlo().openRecordset(sql, QVariantList{libro, tipo} + limites, err);
            if (!err.ok()) {
                muestraFalloConsulta("No se puede recuperar datos del encabezado documentos", err);
                return lectura;
            }
            for (; !docs.eof(); docs.moveNext()) {
                // A light view on the current row, made for each document; nothing is copied out
                // of the recordset.
                const DocumentoEnConsulta doc(docs);
                const int tipoLib = docs.value(QStringLiteral("TipoLib")).toInt();
                int16_t clase = 0;
                if (tipoLib == 1) {
                    // Purchases of type 8, "Otros" in the mapping table, take no part in the
                    // totals. They are skipped before they reach a slot, so muestraOmitidos
                    // doesn't list them either.
                    if (docs.value(QStringLiteral("TipoDoc")).toInt() == 8)
                        continue;
                    clase = ClaseDocumento(doc);
                } else if (tipoLib == 2)
                    clase = ClaseDocumento(doc);
                else if (tipoLib == 3)
                    clase =
                        static_cast<int16_t>(std::nearbyint(docs.value(QStringLiteral("TipoRetencion")).toDouble()));
                else
                    continue;
                // Declared inside the loop, so each document starts with a clean failure state.
                vt::exchange::FalloDocumento fallo;
                AcumulaDocumentoGrenlo(static_cast<int16_t>(tipoLib), clase, doc, fecha, fallo);
                if (!fallo.ok()) {
                    // The text is kept in gMensaje as well as shown. One document that fails ends
                    // the whole load: the slots then hold a partial sum, but since lectura.ok is
                    // still false LeeDocumentosContabilidad never writes them.
                    gMensaje = QStringLiteral("Error Proceso llenado documentos Grenlo") + QString::number(fallo.numero)
                               + QStringLiteral(": ") + fallo.descripcion;
                    avisa(gMensaje + QLatin1Char('\n') + QStringLiteral("Posiblemente haya un dato corrupto"));
                    return lectura;
                }
            }
        }
    }
    // A problem with this table is reported but doesn't stop the load: the documents are already
    // summed, so the month goes on without a single tax.
    vt::db::Recordset otros = grenlo().openRecordset(QStringLiteral("SELECT * FROM Otros"), err);
    if (!err.ok() || !otros.isOpen()) {
        if (!err.ok())
            avisa(QStringLiteral("No se puede recuperar datos de impuesto único en la importación"));
        avisa(QStringLiteral("No se puede recuperar datos de impuesto único en la importación, el comando no "
                             "obtiene datos"));
    } else if (!otros.eof()) {
        bool ok = false;
        const QVariant valor = otros.value(QStringLiteral("Valor"));
        // A null takes the -1 branch and leaves ok false, so it is ignored just like text that
        // isn't a number. Negative values are refused by the test below, while 0 is accepted as a
        // real amount.
        const double v = valor.isNull() ? -1 : valor.toDouble(&ok);
        if (ok && v >= 0)
            lectura.impuestoUnico = v;
    }
    lectura.ok = true;
    return lectura;
}

// Deletes the working month of the head office in every book; false after the book's own
// message.
bool eliminaMesLibros(int16_t mes)
{
    // Establishment 1 alone is cleared, the same one grabaMes switches to totalized entry. Rows of
    // other establishments are not addressed here.
    constexpr int32_t kCasaMatriz = 1;
    // The conditions are evaluated from left to right and stop at the first failure, so some books
    // may be cleared and others not. That is tolerable only because grabaMes runs this inside its
    // transaction.
    if (!EliminaMesRemuneraciones(mes, kCasaMatriz) || !EliminaMesRetenciones(mes, kCasaMatriz, 3)
        || !EliminarMesCompras(mes, kCasaMatriz, 30) || !EliminarMesCompras(mes, kCasaMatriz, 31))
        return false;
    // Called for its effect; no result is tested, unlike the deletions around it.
    EliminaResumenF29Com(mes, kCasaMatriz, false);
    return EliminarMesVtaNac(mes, kCasaMatriz) && EliminarMesVtaExp(mes, kCasaMatriz)
           && EliminarMesVtaBoletas(mes, kCasaMatriz) && EliminarMesVtaDevolucion(mes, kCasaMatriz);
}

void releeRegistroMes()
{
    // A record with an edit pending is left alone, because a requery would drop the unsaved
    // changes. After the requery the position is set again with moveFirst.
    if (gRsF29.isOpen() && !gRsF29.editPending()) {
        gRsF29.requery();
        gRsF29.moveFirst();
    }
}

// Zeroing, deletions, entry-type switch, rows and counts in one transaction over the books and
// definitions (books manager) and the Form 29 database, committed as one over their files; false
// after the failing step's message: nothing then changed, unless the commit's message says in
// which files the month was stored and in which not.
bool grabaMes(const Lectura& lectura, std::vector<vt::exchange::SlotOmitido>& omitidos)
{
    vt::db::Error err;
    // Both managers have to join before the first write. A step that wrote through a manager
    // outside this transaction would not be undone with the rest.
    vt::db::Transaction tx({&vt::books::booksAliasManager(), &vt::f29::f29AliasManager()}, err);
    if (!err.ok()) {
        vt::msg::MsgBox(err.text, Buttons::Ok, Icon::Critical);
        return false;
    }
    // The steps sit in a lambda so that any of them can leave with false and still reach the
    // single test below, which alone decides whether the commit is made.
    const bool ok = [&] {
        if (!InicializaTablaMes(QStringLiteral("F29_")) || !InicializaTablaMes(QStringLiteral("COMDATA_"))
            || !InicializaTablaMes(QStringLiteral("VTADATA_")))
            return false;
        if (!InicializaCodigosF29Mes()) {
            avisa(QStringLiteral("No se puede inicializar los códigos del mes: ") + gDesErrBD);
            return false;
        }
        // The old documents must go before the totals are written; otherwise the month would hold
        // both the single entries and the rows that sum them up.
        if (!eliminaMesLibros(gMesTrabajo))
            return false;
        // The month-total rows go to the head office, so its books switch to totalized entry.
        vt::db::Database& def = vt::books::aliasDatabase(QStringLiteral("DefL"));
        vt::db::Error e;
        if (!AsignarDefinicionBasicaEn(def, 1, gSesionLibros.nMes, true, e)) {
            vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(e.number) + QStringLiteral(": ") + e.text,
                            Buttons::Ok, Icon::Critical);
            return false;
        }
        if (!vt::exchange::ReiniciaCantidades())
            return false;
        // Tests whether a value is present, not whether it is other than zero: a tax of 0 still
        // writes its row, and only an unusable or absent one skips the step.
        if (lectura.impuestoUnico && !vt::exchange::GrabaRemuneracionTotal(*lectura.impuestoUnico))
            return false;
        // Comes last, when the books are empty and switched to totalized entry. It also fills
        // omitidos, which the caller shows once the month is stored.
        return vt::exchange::GrabaSlotsTotales(omitidos);
    }();
    // Leaves without a commit, which discards what the steps have written so far.
    if (!ok)
        return false;
    if (!tx.commit(err)) {
        vt::msg::MsgBox(err.text, Buttons::Ok, Icon::Critical);
        return false;
    }
    return true;
}

void muestraOmitidos(const std::vector<vt::exchange::SlotOmitido>& omitidos)
{
    if (omitidos.empty())
        return;
    QString texto = QStringLiteral("Los siguientes documentos de Grenlo no se traspasan a los libros:");
    // Book 2 is named Ventas and any other number Retenciones. Counts and totals are printed
    // without decimals, so 1234.6 appears as 1235.
    for (const auto& o : omitidos)
        texto += QLatin1Char('\n') + (o.libro == 2 ? QStringLiteral("Ventas") : QStringLiteral("Retenciones"))
                 + QStringLiteral(" tipo ") + QString::number(o.tipo) + QStringLiteral(": ")
                 + QString::number(o.documentos, 'f', 0) + QStringLiteral(" documentos, total ")
                 + QString::number(o.total, 'f', 0);
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information);
}

} // namespace

namespace vt::exchange {

// Builds the path of the staging file from month and year. For March 2024 and the folder
// "C:/datos" it gives "C:/datos/ImpConta/F29_0324.MDB"; nothing is checked on disk.
QString archivoTraspaso(const QString& carpetaContribuyente, int mes, int anio)
{
    QString carpeta = carpetaContribuyente;
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    // The year is padded to four digits and its last two are kept: 2024 gives "24", 2005 gives
    // "05".
    return carpeta + QStringLiteral("ImpConta/F29_") + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'))
           + QStringLiteral("%1").arg(anio, 4, 10, QLatin1Char('0')).mid(2, 2) + QStringLiteral(".MDB");
}

// The pointer is lent, not handed over: it is null while no staging database is open, and
// cierraGrenlo invalidates it.
vt::db::AliasManager* gestorGrenlo() { return gGestorBDGrenlo().get(); }

// Splits the columns of a month table into groups, each set by one UPDATE in InicializaTablaMes.
// The order is kept and no empty group is returned; an empty column list gives no groups at all.
std::vector<QStringList> lotesInicializacion(const QString& prefijo, const QStringList& columnas)
{
    std::vector<QStringList> lotes;
    QStringList actual;
    int cuenta = 0;
    // For VTADATA_ tables the first column is left out, so the zeroing never touches it. The other
    // prefixes start at the first column.
    for (qsizetype i = prefijo == QLatin1String("VTADATA_") ? 1 : 0; i < columnas.size(); ++i) {
        ++cuenta;
        // The column that closes a group opens the next one without being counted, so the first
        // group holds 50 columns and later ones up to 51. With 120 columns the groups have 50, 51
        // and 19.
        if (cuenta > 50) {
            lotes.push_back(actual);
            actual.clear();
            cuenta = 0;
        }
        actual << columnas[i];
    }
    if (!actual.isEmpty())
        lotes.push_back(actual);
    return lotes;
}

// Creates a file with an empty TipoMovAF29 table, whose columns are those that CopiaTipoMovAF29
// reads. The steps are chained with &&, so the first failure ends them; the caller learns that it
// failed, but not the error itself.
bool createGrenloTemplate(const QString& path)
{
    vt::db::Error err;
    vt::db::Database db;
    return vt::db::Database::createFile(path, err) && db.open(path, err)
           && db.execute(QStringLiteral("Create Table TipoMovAF29 (idTipoLibro INTEGER, idTipoDoc INTEGER, idTipoMov "
                                        "INTEGER, otroAtributo VARCHAR(15), nombreTabla VARCHAR(64), campo "
                                        "VARCHAR(60), campoCantidad VARCHAR(60), fieldKey VARCHAR(65), valueKey "
                                        "VARCHAR(50), debeHaber VARCHAR(50), formula VARCHAR(50))"),
                         err);
}

// Creates an empty staging file with the tables the load reads. The columns of Documento must
// match the names consultaDocumentos selects, and Otros needs Valor. The first failing step ends
// the chain and leaves its error in err.
bool createStagingDatabase(const QString& path, vt::db::Error& err)
{
    vt::db::Database db;
    return vt::db::Database::createFile(path, err) && db.open(path, err)
           && db.execute(QStringLiteral("CREATE TABLE Documento (IdDoc LONG, TipoLib LONG, TipoDoc LONG, NumDoc "
                                        "TEXT(20), NumDocHasta TEXT(20), CantBoletas DOUBLE, DTE TEXT(1), Giro "
                                        "TEXT(1), EsDeSuper TEXT(1), FEmision DATETIME, Descrip TEXT(100), Exento "
                                        "DOUBLE, Afecto DOUBLE, IVA DOUBLE, OtroImp DOUBLE, Total DOUBLE, "
                                        "PorcentRetencion DOUBLE, TipoRetencion LONG, IVAInmueble TEXT(1))"),
                         err)
           && db.execute(QStringLiteral("CREATE TABLE Detalle (IdDoc LONG, Debe DOUBLE, Haber DOUBLE, IdTipoValLib "
                                        "LONG)"),
                         err)
           && db.execute(QStringLiteral("CREATE INDEX IdDocTipo ON Detalle (IdDoc, IdTipoValLib)"), err)
           && db.execute(QStringLiteral("CREATE TABLE Otros (Valor DOUBLE)"), err);
}

} // namespace vt::exchange

// Expects the first day of a month: 2024-02-01 goes to 2024-03-01 and back to 2024-02-29, leap
// years included. Any other day gives a wrong limit, as 2024-02-15 ends at 2024-03-14.
QDate UltimoDiaMes(const QDate& fecha) { return fecha.addMonths(1).addDays(-1); }

// False covers three cases: no staging database open, a failed count (after its message) and a
// month without documents. The callers treat them alike and make no transfer.
bool ExistenDocumentosPeriodo()
{
    if (!gGestorBDGrenlo())
        return false;
    vt::db::Error err;
    // Counts the documents of all books and types in the period, including those that
    // sumaDocumentos later skips.
    const QVariant n =
        grenlo().scalar(QStringLiteral("SELECT COUNT(*) AS cCantidad FROM Documento WHERE FEmision BETWEEN ? AND ?"),
                        limitesPeriodo(), err);
    if (!err.ok()) {
        avisa(QString::number(err.number) + QLatin1Char('\n') + err.text);
        return false;
    }
    return n.toLongLong() > 0;
}

// Drops, creates and refills the mapping tables in the Form 29 database from the lists in
// tablasMapa, so changes made to them by hand don't survive. It runs outside the transaction of
// grabaMes and before the user is asked, so the tables are rebuilt even if the load is then
// refused.
void ReconstruyeTablasGrenlo()
{
    vt::db::Database& db = vt::f29::f29Database();
    for (const TablaMapa& t : tablasMapa()) {
        const QString nombre = QString::fromLatin1(t.nombre);
        vt::db::Error err;
        // Reads err by reference, so it has to be called right after the statement that failed.
        auto mensaje = [&](const char* texto) {
            avisa(QString::fromUtf8(texto) + (t.conTextoError ? err.text : QString()));
        };
        if (ExisteTablaF29(nombre) && !db.execute(QStringLiteral("DROP Table ") + nombre, err))
            mensaje(t.sinBorrar);
        // Cleared so that the creation message can't carry the text of a failed drop.
        err = {};
        if (!db.execute(QString::fromLatin1(t.crear), err))
            mensaje(t.sinCrear);
        // The definitions hold values by row, while GrabarCombinacion is given them by column, so
        // they are turned round here. For GrenloLibro, datos[0] becomes 1, 2, 3 and datos[1]
        // becomes Compras, Ventas, Retenciones.
        std::vector<QStringList> datos(static_cast<size_t>(t.columnas.size()));
        std::vector<QStringList> claves(static_cast<size_t>(t.claves.size()));
        for (const QStringList& f : t.filas) {
            for (qsizetype c = 0; c < t.columnas.size(); ++c)
                datos[static_cast<size_t>(c)] << f[c];
            // The key values are picked from the same row, so entry n of each key list belongs to
            // entry n of the data lists.
            for (qsizetype k = 0; k < t.claves.size(); ++k)
                claves[static_cast<size_t>(k)] << f[t.columnas.indexOf(t.claves[k])];
        }
        int16_t filas = static_cast<int16_t>(t.filas.size());
        GrabarCombinacion(nombre, t.columnas, datos, t.claves, claves, filas);
    }
}

// Replaces the TipoMovAF29 table of the Form 29 database with the rows of the template file. False
// means that the template could not be opened or read; a row that fails to insert is reported and
// the copy goes on, still ending in true.
bool CopiaTipoMovAF29()
{
    static std::unique_ptr<vt::db::AliasManager> plantilla;
    // A new manager on every call, so a template opened by the call before is released and the
    // file is read afresh.
    plantilla = std::make_unique<vt::db::AliasManager>();
    vt::db::Error err;
    const QString ruta = vt::fs::findFile(vt::folders::programFolder() + QStringLiteral("/../NEW/GrenloRF29.mdb"));
    // The outcome in err is examined only after the table has been rebuilt; the statements in
    // between use their own error variable so as not to overwrite it.
    plantilla->openAlias(ruta, QStringLiteral("GrenloRF29"), err);
    vt::db::Database& f29 = vt::f29::f29Database();
    if (ExisteTablaF29(QStringLiteral("TipoMovAF29"))) {
        vt::db::Error e;
        if (!f29.execute(QStringLiteral("DROP Table TipoMovAF29"), e))
            avisa(QStringLiteral("No se puede eliminar tabla tipo documento Grenlo: ") + e.text);
    }
    // Looked up again instead of assumed, because the drop above may have failed and the table may
    // still be there.
    if (!ExisteTablaF29(QStringLiteral("TipoMovAF29"))) {
        vt::db::Error e;
        if (!f29.execute(QStringLiteral("Create Table TipoMovAF29   (idTipoLibro INTEGER, idTipoDoc INTEGER, "
                                        "idTipoMov INTEGER, otroAtributo VARCHAR(15),nombreTabla VARCHAR(64), campo "
                                        "VARCHAR(60),  campoCantidad  VARCHAR(60), fieldKey VARCHAR(65), valueKey "
                                        "VARCHAR(50), debeHaber VARCHAR(50), formula VARCHAR(50))"),
                         e))
            avisa(QStringLiteral("No se puede crear tabla tipo movimiento a F29: ") + e.text);
    }
    // If the opening failed, an empty recordset stands in and err keeps its failure, so the one
    // test below covers both opening and reading.
    vt::db::Recordset rs = err.ok() ? plantilla->database(QStringLiteral("GrenloRF29"))
                                          ->openRecordset(QStringLiteral("SELECT * FROM TipoMovAF29"), err)
                                    : vt::db::Recordset();
    if (!err.ok()) {
        avisa(QStringLiteral("No se puede abrir la base de datos con parametros de transferencia desde Grenlo a IVA"));
        return false;
    }
    // This list supplies both the column names of the INSERT and the order in which the values are
    // read. Its length must equal the number of question marks in the statement.
    static constexpr const char* kColumnas[] = {"idTipoLibro", "idTipoDoc", "idTipoMov",     "otroAtributo",
                                                "nombreTabla", "campo",     "campoCantidad", "fieldKey",
                                                "valueKey",    "debeHaber", "formula"};
    QStringList cols;
    for (const char* c : kColumnas)
        cols << QString::fromLatin1(c);
    const QString sql = QStringLiteral("INSERT INTO TipoMovAF29 (") + cols.join(QStringLiteral(", "))
                        + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList valores;
        for (const QString& c : cols)
            valores << rs.value(c);
        vt::db::Error e;
        if (!f29.execute(sql, valores, e))
            avisa(QStringLiteral("No se puede insertar valores en tabla de parametros de traspaso Grenlo a IVA"));
    }
    return true;
}

// Resets every row of the month table named by prefix and month, such as "F29_03". The column
// names come from the database itself, so a column added to the table is reset without a change
// here.
bool InicializaTablaMes(const QString& prefijo)
{
    const QString tabla = prefijo + mesDosDigitos();
    vt::db::Database& db = vt::f29::f29Database();
    vt::db::Error err;
    const std::vector<vt::db::ColumnInfo> info = db.columns(tabla, err);
    if (!err.ok() || info.empty())
        return false;
    QStringList nombres;
    for (const auto& c : info)
        nombres << c.name;
    // The month record goes back to a blank record's values, not to zeros in its texts and marks.
    const bool registroMes = prefijo == QLatin1String("F29_");
    auto valorBlanco = [&](const vt::db::ColumnInfo& c) -> QVariant {
        if (!registroMes)
            return 0;
        // The named columns are tested before the type, so ESTADO gets "0" and not the single
        // blank given to other text columns. Names are compared without regard to case.
        if (c.name.compare(QLatin1String("ESTADO"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("0");
        if (c.name.compare(QLatin1String("TotRetiros"), Qt::CaseInsensitive) == 0)
            return -1.0;
        // The index is held within 0 to 13; a month outside that range takes entry 0 instead of
        // reading past the array.
        if (c.name.compare(QLatin1String("UtmAnt_gmesdeclara"), Qt::CaseInsensitive) == 0)
            return gUtmMes[gMesTrabajo >= 0 && gMesTrabajo <= 13 ? gMesTrabajo : 0];
        if (c.name.compare(QLatin1String("UtmAct_gmesdeclaraMASuno"), Qt::CaseInsensitive) == 0)
            return gUtmMesSiguiente;
        if (c.type == vt::db::JetType::Text || c.type == vt::db::JetType::Memo)
            return QStringLiteral(" ");
        return 0;
    };
    for (const QStringList& lote : vt::exchange::lotesInicializacion(prefijo, nombres)) {
        QStringList sets;
        QVariantList valores;
        for (const QString& col : lote) {
            sets << QLatin1Char('[') + col + QStringLiteral("] = ?");
            // Finds the description of the column to choose its blank value. The values are added
            // in the order of the placeholders, one for each column of the group.
            for (const auto& c : info)
                if (c.name == col)
                    valores << valorBlanco(c);
        }
        // There is no WHERE clause, so all rows are updated. A failure in a later group leaves the
        // earlier ones reset; the transaction of grabaMes is what takes them back.
        if (!db.execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")),
                        valores, err)) {
            avisa(QStringLiteral("No se puede inicializar la tabla: ") + tabla + QStringLiteral(", Error Nro ")
                  + QString::number(err.number) + QStringLiteral(", Desc. Error: ") + err.text);
            return false;
        }
    }
    return true;
}

bool InicializaCodigosF29Mes()
{
    vt::db::Error err;
    const bool ok = vt::f29::f29Database().execute(
        QStringLiteral("UPDATE F29_child_1 SET f29Valor = 0 WHERE f29Mes = ?"), {mesDosDigitos()}, err);
    // Recorded on success as well as on failure. The message in grabaMes takes its text from
    // gDesErrBD, not from this local error.
    vt::books::recordBooksError(err);
    return ok;
}

// Empties the staging database and closes it, so the same documents aren't offered again. The
// deletion has no date filter: documents dated outside the working month go too.
void LimpiaTablasTraspaso()
{
    if (!gGestorBDGrenlo())
        return;
    vt::db::Error err;
    // Detail lines go before their documents. If the first deletion fails, the documents remain
    // and the next transfer still finds them.
    for (const char* tabla : {"Detalle", "Documento"})
        if (!grenlo().execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabla), err)) {
            avisa(QString::number(err.number) + QLatin1Char('\n') + err.text);
            // Returns with the database still open; both calls in TraspasaDesdeContabilidad are
            // followed by cierraGrenlo.
            return;
        }
    cierraGrenlo();
}

// Works in two phases: the month is first summed in memory without touching the books, then
// written in a single transaction. Unreadable staging data is thus found before any existing row
// is deleted.
bool LeeDocumentosContabilidad()
{
    const Lectura lectura = sumaDocumentos();
    if (!lectura.ok)
        return false;
    std::vector<vt::exchange::SlotOmitido> omitidos;
    const bool ok = grabaMes(lectura, omitidos);
    // Runs after success and failure alike, and after the transaction object is gone, so the open
    // record shows what the database really holds, even when the commit reached only some of the
    // files.
    releeRegistroMes();
    if (!ok)
        return false;
    // Reached only with the month stored. The list of documents left out comes afterwards, as
    // information that no longer affects the result.
    vt::exchange::PasosFinales();
    muestraOmitidos(omitidos);
    return true;
}

// Entry point of the transfer: finds the month's file, asks the user, loads and then empties it.
// Without a file or without documents in the period it ends without asking. Every way out after
// the opening closes the staging database.
void TraspasaDesdeContabilidad()
{
    const QString carpeta = vt::session::taxpayerFolder();
    const QString archivo = vt::exchange::archivoTraspaso(carpeta, gMesTrabajo, gAnoTrabajo);
    // The ImpConta folder is created even when there is no file to read yet.
    vt::fs::ensureFolder(QFileInfo(archivo).absolutePath());
    const QString ruta = vt::fs::findFile(archivo);
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile())
        return;
    gGestorBDGrenlo() = std::make_unique<vt::db::AliasManager>();
    vt::db::Error err;
    gGestorBDGrenlo()->closeAlias(kAlias, err);
    gGestorBDGrenlo()->openAlias(ruta, kAlias, err, false);
    // Tested before anything is rebuilt, so a file without documents for the month leaves the
    // mapping tables as they were.
    if (!ExistenDocumentosPeriodo()) {
        cierraGrenlo();
        return;
    }
    ReconstruyeTablasGrenlo();
    // Compares text, which gives the right order because year and month have a fixed width:
    // "201612" is below "201701" and "201701" itself is included.
    if (PeriodoActual() >= QLatin1String("201701"))
        GrabaConst14Bis(2);
    if (ExistenDocumentosPeriodo()) {
        if (vt::msg::MsgBox(QStringLiteral("Se han encontrado datos que provienen de Grenlo, desea ejecutar la carga. "
                                           "Importante se eliminaran los datos del mes en curso"),
                            Buttons::YesNo, Icon::None, QStringLiteral("Vantorel"))
            == vt::msg::Answer::No) {
            // Refusing also empties the staging tables, so the user is not asked again about the
            // same documents at the next transfer.
            LimpiaTablasTraspaso();
            cierraGrenlo();
            return;
        }
        CopiaTipoMovAF29();
        // A load that stopped changed nothing: there is nothing for the form to take again.
        if (!LeeDocumentosContabilidad()) {
            // The staging documents are kept here, unlike after a refusal, so the same load can be
            // tried again once its cause is removed.
            cierraGrenlo();
            return;
        }
        // Only now, with the totals stored in the books, may the source documents be deleted;
        // doing it sooner would lose them if the load failed.
        LimpiaTablasTraspaso();
    }
    cierraGrenlo();
    // Comes after the closing, since it concerns the form and no longer needs the staging data.
    RecargaVentasF29();
}
