// The layouts of the books, definitions and books parameter databases as data, so that the templates and
// the test fixtures of older layouts are built from one description.

#include "books/store/BooksLayout.h"

namespace vt::books::layout {

namespace {

// Columns written as "name TYPE" entries separated by commas; a leading '+' marks a column that
// an upgrade step adds, a leading '-' one that an upgrade step drops.
std::vector<Column> cols(const QString& entries)
{
    std::vector<Column> out;
    // Splitting at each comma means that a type may not contain one: a form such as DECIMAL(10,2)
    // would be cut into two entries.
    const QStringList items = entries.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString item : items) {
        // The split leaves the blank that followed the comma. It must go before the mark is
        // tested, or " +bDocE BIT" would not be seen to start with '+'.
        item = item.trimmed();
        Since since = Since::Base;
        // The mark is cut off once it is read, so it does not reach the column name in the SQL.
        if (item.startsWith(QLatin1Char('+'))) {
            since = Since::Upgrade;
            item.remove(0, 1);
        } else if (item.startsWith(QLatin1Char('-'))) {
            since = Since::Legacy;
            item.remove(0, 1);
        }
        // The first blank parts name from type, so an entry needs one. "+bDocE BIT" has become
        // "bDocE BIT" here: the blank is at 5, the name is "bDocE", the type "BIT" and the column
        // is Upgrade.
        const qsizetype blank = item.indexOf(QLatin1Char(' '));
        out.push_back({item.left(blank), item.mid(blank + 1).trimmed(), since});
    }
    return out;
}

// Several groups of columns of the same type: "a, b, c" with one type word.
QString same(const QString& names, const QString& type, const QString& mark = QString())
{
    // The mark is repeated before each name because cols reads it entry by entry. For
    // "ndIvaRealizable, ndIvaActFijo" with DOUBLE and '+' the result is "+ndIvaRealizable DOUBLE,
    // +ndIvaActFijo DOUBLE, ".
    QStringList out;
    for (const QString& n : names.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << mark + n.trimmed() + QLatin1Char(' ') + type;
    // The closing separator lets the caller append the next group or entry directly.
    return out.join(QStringLiteral(", ")) + QStringLiteral(", ");
}

// Name lists without type or mark, since the sales tables share the names but not the marks: same
// adds both where a list is used. They are set up with the program's statics, so the first call of
// booksTables must come after that.
const QString kImptoVentas = QStringLiteral("ndImpto_c113, ndImpto_c577, ndImpto_c32, ndImpto_c150, ndImpto_c146");
// These names carry no mark in VentasFacturaNac and '+' in the receipts and returns. Adding a name
// here therefore puts it into the older layout of the first table but not of the other two.
const QString kLineasVentas =
    QStringLiteral("ndL13C113, ndL14C148, ndL15C45, ndL16C32, ndL17C150, ndL18C146, ndL19C31");

} // namespace

// The index on document type and number text. SQLite uses an index on an expression only for a
// query that writes the same expression, so the look-up and this text must change together. The
// table name is compared exactly, and any name other than "FacturaCompras" gets the sales form.
Index numeroDocumento(const QString& tabla)
{
    // The purchases' look-up trims with the one-argument Trim, the sales' with trim(x, ' ') and
    // their letter-case rule: each index is the expression its look-up compares.
    const QString numero = tabla == QLatin1String("FacturaCompras")
                               ? QStringLiteral("Trim(nlNumDoctxt)")
                               : QStringLiteral("trim(nlNumDoctxt, ' ') COLLATE NOCASE");
    // Upgrade, like the nlNumDocTxt column it reads: on a layout without that column the index
    // could not be created. For VentasFacturaNac the name becomes VentasFacturaNac_TipoNumero. It
    // is not unique, so the database accepts two documents with the same type and number.
    return {tabla + QStringLiteral("_TipoNumero"), {QStringLiteral("nbTipoDoc"), numero}, false, Since::Upgrade};
}

// The companion index on the numeric nlNumDoc, using plain columns and so needing no matching
// expression. Its columns belong to both layouts, yet it is marked Upgrade, so a database built in
// the older layout comes without it.
Index numeroDocumentoNumerico(const QString& tabla)
{
    return {tabla + QStringLiteral("_TipoNumDoc"),
            {QStringLiteral("nbTipoDoc"), QStringLiteral("nlNumDoc")},
            false,
            Since::Upgrade};
}

// The number indexes of a table as one list: the text index alone for the purchases, the text and
// the numeric one for any other name. buildBooks names the same indexes one by one in its tables,
// so a change to this choice has to be made there too.
std::vector<Index> indicesNumeroDocumento(const QString& tabla)
{
    if (tabla == QLatin1String("FacturaCompras"))
        return {numeroDocumento(tabla)};
    return {numeroDocumento(tabla), numeroDocumentoNumerico(tabla)};
}

namespace {

// Describes the books database table by table. The order of the entries is the order of the
// columns in CREATE TABLE, so an entry put in the middle shifts the position of those after it.
// The '+' and '-' marks let one list describe both the current layout and the older one.
std::vector<Table> buildBooks()
{
    std::vector<Table> t;

    // The two layouts differ most here. The older one has the ndCantidad columns, marked '-', and
    // lacks the split VAT columns such as ndIvaRealizable, marked '+'; the current one is the
    // reverse. Totals such as ndIVA carry no mark and stand in both. The month index starts with
    // nMesWrk, so it serves a search by month alone as well as by month and establishment.
    t.push_back(
        {QStringLiteral("FacturaCompras"),
         cols(QStringLiteral("nlNumItem COUNTER, nlNumItemSuc LONG, nMesWrk SHORT, nbTipoCompra BYTE, "
                             "nbTipoDoc BYTE, nlNumDoc LONG, sRut TEXT(9), nlNumItemRefExp LONG, "
                             "nlNumDocRef LONG, dtFechaDoc DATETIME, bNula YESNO, sCodDatoUsuario TEXT(6), ")
              + same(QStringLiteral("ndNetoRealizable, ndNetoActFijo, ndNetoGastos, ndNetoOtros, ndTotNeto, "
                                    "ndExenRealizable, ndExenActFijo, ndExenGastos, ndExenOtros, ndTotExento"),
                     QStringLiteral("DOUBLE"))
              + same(QStringLiteral("ndIvaRealizable, ndIvaActFijo, ndIvaGastos, ndIvaOtros"), QStringLiteral("DOUBLE"),
                     QStringLiteral("+"))
              + QStringLiteral("ndIVA DOUBLE, ")
              + same(QStringLiteral("ndIvaIrreRealizable, ndIvaIrreActFijo, ndIvaIrreGastos, ndIvaIrreOtros"),
                     QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + QStringLiteral("ndIVAIrrecuperable DOUBLE, ")
              + same(QStringLiteral("ndIvairreTipoRealizable, ndIvairreTipoActFijo, ndIvairreTipoGastos, "
                                    "ndIvairreTipoOtros, ndImpto_c28, ndImpto_c575, ndImpto_c576, "
                                    "ndImpto_c574, ndImpto_c33, ndImpto_c580, ndImpto_c149, ndImpto_c582, "
                                    "ndImpto_c85, ndImpto_c127, ndImpto_c544"),
                     QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + QStringLiteral("ndTotOtrosImpto DOUBLE, ")
              + same(QStringLiteral("ndBase742, ndvariable743, ndBase744, ndvariable745, ndvariable753, "
                                    "ndvariable754"),
                     QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + QStringLiteral("nd12Harina DOUBLE, nd4Carne DOUBLE, ndTotAnticipos DOUBLE, "
                               "+ndIvaRetTot DOUBLE, +ndIvaRetPar DOUBLE, ndTotIvaRetenido DOUBLE, "
                               "ndTotDocumen DOUBLE, +bDocE BIT, +bDocSuper BIT, +bINMUEBLE BIT, "
                               "+bBienRaiz BIT, +ARECIBO INT, ")
              + same(QStringLiteral("ndL13C28, ndL14C147, ndL15C27, ndL16C33, ndL17C149, ndL18C85, "
                                    "ndL19C87, ndL20C127, ndL24C39, ndL25C42"),
                     QStringLiteral("DOUBLE"))
              + same(QStringLiteral("ndCantidadRealizable, ndCantidadActFijo, ndCantidadGastos, "
                                    "ndCantidadOtros, ndCantidadRealizableExen, ndCantidadActFijoExen, "
                                    "ndCantidadGastosExen, ndCantidadOtrosExen, ndCantidadRealizableIrre, "
                                    "ndCantidadActFijoIrre, ndCantidadGastosIrre, ndCantidadOtrosIrre, "
                                    "ndCantIvaRetTot, ndCantIVARetPar"),
                     QStringLiteral("DOUBLE"), QStringLiteral("-"))
              // The document number text stays the last column (the conversion tests it).
              + QStringLiteral("+nlNumDocTxt CHAR(20)")),
         {{QStringLiteral("FacturaCompras_Mes"), {QStringLiteral("nMesWrk"), QStringLiteral("nlNumItemSuc")}, false},
          numeroDocumento(QStringLiteral("FacturaCompras"))}});

    // The detail rows have no COUNTER of their own and are reached through nlNumItemFacCom, the
    // leading column of the index. The index is not unique, so the database does not refuse a
    // second row with the same four values.
    t.push_back({QStringLiteral("FacCompraDetalle"),
                 cols(QStringLiteral("nlNumItemFacCom LONG, nlNumItemCta LONG, nbTipoMonto BYTE, nbTipoCta BYTE, "
                                     "ndMonto DOUBLE, ndNeto DOUBLE, ndExento DOUBLE, nbTipoCompra BYTE")),
                 {{QStringLiteral("FacCompraDetalle_Doc"),
                   {QStringLiteral("nlNumItemFacCom"), QStringLiteral("nlNumItemCta"), QStringLiteral("nbTipoMonto"),
                    QStringLiteral("nbTipoCta")},
                   false}}});

    // The tax columns of kImptoVentas are upgrade columns here, while those of kLineasVentas
    // belong to the older layout as well. The ndCantidad group goes the other way and is found in
    // the older layout alone. Both number indexes accompany the month index.
    t.push_back(
        {QStringLiteral("VentasFacturaNac"),
         cols(QStringLiteral("nlNumItem COUNTER, nlNumItemSuc LONG, nMesWrk SHORT, nbTipoDoc BYTE, "
                             "nlNumDoc LONG, nbActiv BYTE, sRut TEXT(9), dtFechaDoc DATETIME, bNula YESNO, "
                             "+bDocE BIT, sCodDatoUsuario TEXT(6), ndTotNeto DOUBLE, ndTotExento DOUBLE, "
                             "ndIVA DOUBLE, ndIVAIrrecuperable DOUBLE, ")
              + same(kImptoVentas
                         + QStringLiteral(", ndBase_c522, ndImpto_c522, ndBase_c526, "
                                          "ndImpto_c526, ndvariable752"),
                     QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + same(QStringLiteral("ndTotOtrosImpto, ndBaseHarina, nd12Harina, ndBaseCarne, nd5Carne, "
                                    "ndTotRecargo, ndRebaja65"),
                     QStringLiteral("DOUBLE"))
              + QStringLiteral("+ndIVARetenido DOUBLE, +ndIVARetPar DOUBLE, +ndIVARetTotal DOUBLE, "
                               "ndTotDocumen DOUBLE, nEstadoFact SHORT, +DELGIRO BYTE, +bINMUEBLE BIT, ")
              + same(kLineasVentas, QStringLiteral("DOUBLE"))
              + same(QStringLiteral("ndCantidad, ndCantidadExe, ndCantIvaRetPar, ndCantIVARetTotal"),
                     QStringLiteral("DOUBLE"), QStringLiteral("-"))
              + QStringLiteral("+nlNumDocTxt CHAR(20)")),
         {{QStringLiteral("VentasFacturaNac_Mes"), {QStringLiteral("nMesWrk"), QStringLiteral("nlNumItemSuc")}, false},
          numeroDocumento(QStringLiteral("VentasFacturaNac")),
          numeroDocumentoNumerico(QStringLiteral("VentasFacturaNac"))}});

    // Its nlNumItemDoc has an index by itself, so the rows of one document are found without
    // reading the whole table.
    t.push_back({QStringLiteral("DetFisNac"),
                 cols(QStringLiteral("nlNumItemDoc LONG, nlNumItemCta LONG, nbTipoMonto BYTE, ndTotalMonto DOUBLE, "
                                     "ndCantidad DOUBLE, sDescripcion TEXT(255), ndPrecioUnitario DOUBLE, "
                                     "sCodigo TEXT(50)")),
                 {{QStringLiteral("DetFisNac_Doc"), {QStringLiteral("nlNumItemDoc")}, false}}});

    // Unlike in the purchases, nlNumDocTxt stands in the middle of the list and not at its end.
    // The table has the two number indexes but none on month and establishment, so a search by
    // these two reads the table through.
    t.push_back({QStringLiteral("VentasFacturaExp"),
                 cols(QStringLiteral("nlNumItem COUNTER, nlNumItemSuc LONG, nMesWrk SHORT, nlNumItemRefExp LONG, "
                                     "nbActiv BYTE, nbTipoDoc BYTE, nlNumDoc LONG, +nlNumDocTxt CHAR(20), "
                                     "nlNumDocRef LONG, dtFechaDoc DATETIME, bNula YESNO, sCodDatoUsuario TEXT(6), "
                                     "sNumConocExp TEXT(50), dtConocExp DATETIME, dtCumplido DATETIME, "
                                     "sNumDeclaExp TEXT(50), dtDeclaExp DATETIME, sNombreMoneda TEXT(50), "
                                     "ndTipoCambio DOUBLE, ndMontoMonExt DOUBLE, ndMontoPesos DOUBLE, +bDocE BIT")),
                 {numeroDocumento(QStringLiteral("VentasFacturaExp")),
                  numeroDocumentoNumerico(QStringLiteral("VentasFacturaExp"))}});

    // Amounts are kept twice for each row, in ndMontoMonExt and ndMontoPesos, the same pair of
    // names that VentasFacturaExp carries for the document.
    t.push_back({QStringLiteral("VentasFacExpDetalle"),
                 cols(QStringLiteral("nlNumItemFacExp LONG, nlNumItemCta LONG, ndMontoMonExt DOUBLE, "
                                     "ndMontoPesos DOUBLE")),
                 {{QStringLiteral("VentasFacExpDetalle_Doc"), {QStringLiteral("nlNumItemFacExp")}, false}}});

    // No index is described for this table. The line and tax columns are all marked '+', so the
    // older layout keeps just the net, exempt and VAT amounts of a receipt row.
    t.push_back(
        {QStringLiteral("VentasBoletas"),
         cols(QStringLiteral("nlNumItem COUNTER, nlNumItemSuc LONG, nMesWrk SHORT, dtFechaDoc DATETIME, "
                             "nbActiv BYTE, nbTipoVta BYTE, bNula YESNO, +bDocE BIT, nbRangoFecha BYTE, "
                             "sCaja TEXT(20), sDescBolIni TEXT(50), sDescBolFin TEXT(50), nlBoletaIni LONG, "
                             "nlBoletaFin LONG, niCantidad SHORT, ndTotNeto DOUBLE, ndTotExento DOUBLE, "
                             "ndIVA DOUBLE, bDetallado YESNO, +ndTotOtrosImpto DOUBLE, ")
              + same(kLineasVentas, QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + same(kImptoVentas + QStringLiteral(", ndvariable752"), QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + QStringLiteral("+sMaqVCPME STRING(30), +ndCantVCPME DOUBLE")),
         {}});

    // One column list serves the details of both receipts and returns, so a column added here
    // reaches VtaBolDetalle and VtaDevDetalle together.
    const auto detalle = cols(QStringLiteral("nlNumItemVtaBol LONG, nlNumItemCta LONG, nbTipoMonto BYTE, "
                                             "ndTotalMonto DOUBLE"));
    t.push_back({QStringLiteral("VtaBolDetalle"),
                 detalle,
                 {{QStringLiteral("VtaBolDetalle_Doc"), {QStringLiteral("nlNumItemVtaBol")}, false}}});

    t.push_back(
        {QStringLiteral("VentasDevolucion"),
         cols(QStringLiteral("nlNumItem COUNTER, nlNumItemSuc LONG, nMesWrk SHORT, dtFechaDoc DATETIME, "
                             "nbActiv BYTE, nbTipoVta BYTE, niMesDev SHORT, bNula YESNO, sDescBol TEXT(50), "
                             "nlNumBoleta LONG, ndTotNeto DOUBLE, ndTotExento DOUBLE, ndIVA DOUBLE, "
                             "ndIvaIrrecuperable DOUBLE, bDetallado YESNO, sCodDatoUsuario TEXT(6), "
                             "+bDocE BIT, +ndTotOtrosImpto DOUBLE, ")
              + same(kLineasVentas, QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + same(kImptoVentas + QStringLiteral(", ndvariable752"), QStringLiteral("DOUBLE"), QStringLiteral("+"))),
         {}});

    // The link column keeps the name nlNumItemVtaBol from the shared list, although these rows
    // belong to returns. A query on this table must use that name.
    t.push_back({QStringLiteral("VtaDevDetalle"),
                 detalle,
                 {{QStringLiteral("VtaDevDetalle_Doc"), {QStringLiteral("nlNumItemVtaBol")}, false}}});

    // The mark is on the table and not on its columns. For the older layout createStatements stops
    // at the table's mark and gives no statement at all; for the current one all the columns,
    // being unmarked, are written.
    Table guias{QStringLiteral("VENTASGUIADESPACHO"),
                cols(QStringLiteral("nlNumItem COUNTER, nMesWrk INTEGER, sRUT STRING(9), nlNumItemSuc INTEGER, "
                                    "nbTipoDoc BYTE, nlNumDoc LONG, dtFechaDoc DATE, bNula BIT, ndTotNeto DOUBLE, "
                                    "ndIVA DOUBLE, bDocE BIT, nlNumDocTxt STRING(20), sCodDatoUsuario STRING(6)")),
                {},
                Since::Upgrade};
    t.push_back(guias);

    // nlNumItemRefExp is a DOUBLE here but a LONG in the purchases and the export sales, which
    // matters to code that compares or copies it between them. There is a month index but none on
    // the document number, even though nlNumDocTxt is among the columns.
    t.push_back(
        {QStringLiteral("Retenciones"),
         cols(QStringLiteral("nlNumItem COUNTER, sRut TEXT(9), nMesWrk SHORT, nlNumItemSuc LONG, "
                             "dtFechaDoc DATETIME, nlNumDoc LONG, nbTipo BYTE, ndBruto DOUBLE, "
                             "ndIncremento DOUBLE, ndImpto DOUBLE, ndCredito DOUBLE, ndNeto DOUBLE, "
                             "sCodDatoUsuario TEXT(6), +nlNumItemRefExp DOUBLE, +ndTasa DOUBLE, "
                             "+ndPrestamo DOUBLE, +ndChkPrestamo DOUBLE, +OECD DOUBLE, +TaxID STRING, "
                             "+CODPAIS STRING(2), +TipoRel DOUBLE, +PAISCONV DOUBLE, +FECCERT DATE, "
                             "+MONTODON DOUBLE, +CRED1 DOUBLE, +CRED2 DOUBLE, +CRED3 DOUBLE, +FUT DOUBLE, "
                             "+OBRA DOUBLE, +nlNumDocTxt CHAR(20)")),
         {{QStringLiteral("Retenciones_Mes"), {QStringLiteral("nMesWrk"), QStringLiteral("nlNumItemSuc")}, false}}});

    // The amounts without a mark are in both layouts; bAcogido, the voluntary savings and loan
    // group and the last three columns come with the upgrade. A reader of an older file cannot
    // select them before that step has run.
    t.push_back(
        {QStringLiteral("Remuneraciones"),
         cols(QStringLiteral("nlNumItem COUNTER, sRut TEXT(9), nMesWrk SHORT, nlNumItemSuc LONG, "
                             "sCodDatoUsuario TEXT(6), ")
              + same(QStringLiteral("ndSueldoBase, ndHorasExtras, ndGratificacion, ndGratificacionZF, ndBonos, "
                                    "ndRegalias, ndOtrasRemTrib, ndColacion, ndMovilizacion, ndAsignacFam, "
                                    "ndOtrosIngNoRenta, ndProTrabCesan, ndTotalHaber, ndTotalHaberTrib, "
                                    "ndTotalHaberNoTrib, ndImponiblePrev, ndCotizPension, ndCotizSalud, "
                                    "ndCotizacAdicio, ndCotizacMutual, ndBaseImponible, ndImptoUnico, "
                                    "ndMayRetSolicitada, ndOtrosDescuentos, ndLiquido"),
                     QStringLiteral("DOUBLE"))
              + QStringLiteral("+bAcogido BIT, ")
              + same(QStringLiteral("ndDepositoAPV, ndCotizacVol, ndSeguroDesPer, ndSeguroDesEmp, "
                                    "ndvariable751, ndChkPrestamo, ndPrestamo"),
                     QStringLiteral("DOUBLE"), QStringLiteral("+"))
              + QStringLiteral("+TipoServ CHAR(1), +IMPUNI_CRED DOUBLE, +IMPUNI_BASE DOUBLE")),
         {{QStringLiteral("Remuneraciones_Mes"), {QStringLiteral("nMesWrk"), QStringLiteral("nlNumItemSuc")}, false}}});

    // nlNumItem is a LONG here and not a COUNTER as in the main tables. The index is on
    // nlNumItemRemun, the column that ties the rows to their remuneration.
    t.push_back({QStringLiteral("Rem_Desc"),
                 cols(QStringLiteral("nlNumItem LONG, nlNumItemRemun LONG, nlNumItemCodigo LONG, ndMonto DOUBLE")),
                 {{QStringLiteral("Rem_Desc_Remun"), {QStringLiteral("nlNumItemRemun")}, false}}});

    // The unique index allows one row for a sRut, so a person who is both supplier and customer is
    // one row with both flags set, and a second insert of that sRut is refused.
    t.push_back({QStringLiteral("mPersonas"),
                 cols(QStringLiteral("sRut TEXT(9), sNombre TEXT(100), sDireccion TEXT(100), sComuna TEXT(50), "
                                     "sRegion TEXT(50), sCiudad TEXT(50), sGiro TEXT(100), sFono TEXT(30), "
                                     "bProveedor YESNO, bCliente YESNO, bRemunerac YESNO, bRetenciones YESNO, "
                                     "+bAcogido BIT")),
                 {{QStringLiteral("mPersonas_sRut"), {QStringLiteral("sRut")}, true}}});

    // In SQLite index names are shared by the whole database, which is why the others begin with
    // their table's name. This one takes the bare name sNumRef, so no other index may use it. The
    // older layout lacks it and accepts repeated references.
    t.push_back({QStringLiteral("ReferenciaExp"),
                 cols(QStringLiteral("nlNumItem COUNTER, sNumRef TEXT(16), sNombre TEXT(60), "
                                     "+sDireccion STRING(255), bLibroCompra YESNO, bLibroVenta YESNO, "
                                     "+bLibroReten BIT")),
                 // The upgrade creates this index under this very name; the template has it already.
                 {{QStringLiteral("sNumRef"), {QStringLiteral("sNumRef")}, true, Since::Upgrade}}});

    // Holds one named value to a row, so a new figure needs a new sCampo and not a new column. The
    // index is not unique and leaves nTipoDoc out: rows that differ only in that column share the
    // same four index values.
    t.push_back({QStringLiteral("tbValoresMensuales"),
                 cols(QStringLiteral("nbLibro SHORT, nMesWrk SHORT, nlNumItemSuc LONG, sCampo TEXT(50), "
                                     "ndValor DOUBLE, +nTipoDoc DOUBLE")),
                 {{QStringLiteral("tbValoresMensuales_Clave"),
                   {QStringLiteral("nbLibro"), QStringLiteral("nMesWrk"), QStringLiteral("nlNumItemSuc"),
                    QStringLiteral("sCampo")},
                   false}}});

    // The definitions database has a Parametros too, with other columns: the key is sNombre here
    // and sCampo there. A statement written for one does not run on the other.
    t.push_back({QStringLiteral("Parametros"),
                 cols(QStringLiteral("sNombre TEXT(50), sValor TEXT(255), sDescripcion TEXT(255)")),
                 {{QStringLiteral("Parametros_sNombre"), {QStringLiteral("sNombre")}, true}}});

    t.push_back({QStringLiteral("CuentasAbono"),
                 cols(QStringLiteral("nlNumItem COUNTER, sNumero TEXT(20), sNombre TEXT(100), bBoletasDev YESNO")),
                 {}});
    return t;
}

// Describes the definitions database: establishments, accounts, codes and the entry settings of
// each book. Nearly all of it is common to both layouts; the upgrade adds three columns to
// SucDetalles.
std::vector<Table> buildDefinitions()
{
    std::vector<Table> t;
    const QString books = QStringLiteral("Rem, Ret, Com, VenNac, VenExp, VenBol");
    QString settings;
    // Three prefixes times six books give 18 columns, grouped by prefix: nOriRem, nOriRet and so
    // on to nOriVenBol, then the nIng and the nSuc ones. A new name in books would add three
    // columns to both layouts, without a '+'.
    for (const char* kind : {"nOri", "nIng", "nSuc"})
        for (const QString& b : books.split(QStringLiteral(", ")))
            settings += QLatin1String(kind) + b + QStringLiteral(" SHORT, ");

    t.push_back({QStringLiteral("Sucursales"),
                 cols(QStringLiteral("nlNumItem COUNTER, sCodSuc TEXT(20), sNomSuc TEXT(100), sDireccion TEXT(100)")),
                 {{QStringLiteral("Sucursales_sCodSuc"), {QStringLiteral("sCodSuc")}, true}}});
    // The unique key allows one row of settings for an establishment and month. The three GuiaDesp
    // columns are written apart from the loop because they differ from its columns in type, BYTE
    // against SHORT, and in mark.
    t.push_back(
        {QStringLiteral("SucDetalles"),
         cols(QStringLiteral("nlNumItemSuc LONG, nMesWrk SHORT, nEstado SHORT, ") + settings
              + QStringLiteral("+nOriGuiaDesp BYTE, +nIngGuiaDesp BYTE, +nSucGuiaDesp BYTE")),
         {{QStringLiteral("SucDetalles_Clave"), {QStringLiteral("nlNumItemSuc"), QStringLiteral("nMesWrk")}, true}}});
    t.push_back({QStringLiteral("DescActividad"),
                 cols(QStringLiteral("nCodActividad SHORT, cDescTributaria TEXT(100), cDescDespliegue TEXT(100)")),
                 {{QStringLiteral("DescActividad_Clave"), {QStringLiteral("nCodActividad")}, true}}});
    // DescActividad has one row for a code, while this table has one for a code and establishment.
    // The key therefore needs both columns, or a second establishment could not store its own
    // nHabilitado.
    t.push_back({QStringLiteral("ParamActividad"),
                 cols(QStringLiteral("nCodActividad SHORT, nlNumItemSuc LONG, nHabilitado SHORT")),
                 {{QStringLiteral("ParamActividad_Clave"),
                   {QStringLiteral("nCodActividad"), QStringLiteral("nlNumItemSuc")},
                   true}}});
    // The same pair of tables for purchases and sales: DescCompra, ParamCompra, DescVenta and
    // ParamVenta, in that order. The index names are built from kind as well, since equal names
    // would collide within the database.
    for (const QString& kind : {QStringLiteral("Compra"), QStringLiteral("Venta")}) {
        t.push_back(
            {QStringLiteral("Desc") + kind,
             cols(QStringLiteral("nCodMonto SHORT, cDescTributaria TEXT(100), cDescDespliegue TEXT(100)")),
             {{QStringLiteral("Desc") + kind + QStringLiteral("_Clave"), {QStringLiteral("nCodMonto")}, true}}});
        t.push_back({QStringLiteral("Param") + kind,
                     cols(QStringLiteral("nCodMonto SHORT, nlNumItemSuc LONG, nHabilitado SHORT")),
                     {{QStringLiteral("Param") + kind + QStringLiteral("_Clave"),
                       {QStringLiteral("nCodMonto"), QStringLiteral("nlNumItemSuc")},
                       true}}});
    }
    t.push_back({QStringLiteral("Cuentas"),
                 cols(QStringLiteral("nlNumItem COUNTER, sNumero TEXT(20), sNombre TEXT(100), nTipoCuenta SHORT, "
                                     "nTipoCargo SHORT, bNacional SHORT, bImportado SHORT, bBoletasDev SHORT, "
                                     "nEstado SHORT")),
                 {{QStringLiteral("Cuentas_sNumero"), {QStringLiteral("sNumero")}, true}}});
    // The unique index is on nlCodigo, not on nlNumItem: two discounts cannot share a code,
    // whatever their item numbers.
    t.push_back({QStringLiteral("Descuentos"),
                 cols(QStringLiteral("nlNumItem COUNTER, nlCodigo LONG, sDescripcion TEXT(100), nEstado SHORT")),
                 {{QStringLiteral("Descuentos_nlCodigo"), {QStringLiteral("nlCodigo")}, true}}});
    t.push_back({QStringLiteral("Parametros"),
                 cols(QStringLiteral("sCampo TEXT(50), sValor TEXT(255)")),
                 {{QStringLiteral("Parametros_sCampo"), {QStringLiteral("sCampo")}, true}}});
    // Neither this table nor TiposIngreso has an index, so the database itself does not stop a
    // repeated row in them.
    t.push_back({QStringLiteral("OrdenImpresion"),
                 cols(QStringLiteral("nbLibro BYTE, nbTipoDoc BYTE, nbOrdenImp BYTE, nbTipoOrigen BYTE, "
                                     "sDescripImpre TEXT(50)")),
                 {}});
    t.push_back({QStringLiteral("TiposIngreso"),
                 cols(QStringLiteral("nLibro SHORT, nIngreso SHORT, nOrigen SHORT, nSucursal SHORT")),
                 {}});
    return t;
}

// Describes the books parameter database. No column, table or index here is given a '+', '-' or
// Upgrade mark.
std::vector<Table> buildBooksParam()
{
    std::vector<Table> t;
    // Both bounds are included, so six tables of equal shape result, ParRetenciones_v31 to
    // ParRetenciones_v36. Form50 follows with the single version v31, outside the loop.
    for (int v = 31; v <= 36; ++v) {
        const QString name = QStringLiteral("ParRetenciones_v%1").arg(v);
        t.push_back({name,
                     cols(QStringLiteral("lId LONG, nbGrpRetenc SHORT, lLineaF50 LONG, cDescripcion TEXT(255), "
                                         "fTasa DOUBLE, cGlosa TEXT(255), cGlosaImpre TEXT(255)")),
                     {{name + QStringLiteral("_lId"), {QStringLiteral("lId")}, true}}});
    }
    t.push_back({QStringLiteral("Form50_v31"),
                 cols(QStringLiteral("nLinea LONG, nSeccion SHORT, nTipo SHORT, cDescripc TEXT(255), cCod1 TEXT(10), "
                                     "Cod2 TEXT(10), Cod3 TEXT(10), Cod4 TEXT(10), cTasa TEXT(20)")),
                 {{QStringLiteral("Form50_v31_nLinea"), {QStringLiteral("nLinea")}, true}}});
    return t;
}

} // namespace

const std::vector<Table>& booksTables()
{
    // Built on the first call and kept to the end of the program, so the reference and the tables
    // in it stay valid for callers. The language guarantees that the building runs once even if
    // threads call together.
    static const std::vector<Table> tables = buildBooks();
    return tables;
}

const std::vector<Table>& definitionsTables()
{
    static const std::vector<Table> tables = buildDefinitions();
    return tables;
}

const std::vector<Table>& booksParamTables()
{
    static const std::vector<Table> tables = buildBooksParam();
    return tables;
}

// Turns one description into SQL for the chosen generation: the table first, then its indexes,
// which need it to exist. ReferenciaExp in the current layout gives two statements, a table of 7
// columns and its unique index; in the older one it gives a single statement with 5 columns, as
// two columns and the index are Upgrade.
QStringList createStatements(const Table& table, Generation generation)
{
    // Base passes in both generations. Current adds Upgrade and drops Legacy; any other generation
    // adds Legacy and drops Upgrade.
    auto wanted = [generation](Since since) {
        if (generation == Generation::Current)
            return since != Since::Legacy;
        return since != Since::Upgrade;
    };
    QStringList out;
    // An empty list means that the table does not exist in this generation, which is no error, so
    // callers must accept having nothing to run.
    if (!wanted(table.since))
        return out;
    QStringList columns;
    for (const Column& c : table.columns)
        if (wanted(c.since))
            columns << c.name + QLatin1Char(' ') + c.type;
    out << QStringLiteral("CREATE TABLE ") + table.name + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
               + QLatin1Char(')');
    // An index is chosen by its own mark and not by those of its columns. One that uses a '+'
    // column must be marked Upgrade itself, or the older layout would ask for an index on a column
    // that its table lacks.
    for (const Index& i : table.indexes)
        if (wanted(i.since))
            out << QStringLiteral("CREATE ") + (i.unique ? QStringLiteral("UNIQUE ") : QString())
                       + QStringLiteral("INDEX ") + i.name + QStringLiteral(" ON ") + table.name + QStringLiteral(" (")
                       + i.columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    return out;
}

} // namespace vt::books::layout
