// The work tables and stored queries the purchases and sales book report templates read: the Form 29
// summaries of both books, the purchases by account, the receipts summary, the print queries and the
// document-number column of the national sales; and the state of the report being prepared.

#include "printing/reports/ReportWorkTables.h"

#include "books/store/BooksSession.h"
#include "books/store/BooksUpgrade.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/SalesSummaryRows.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Transaction.h"
#include "platform/msg/Messages.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/SalesState.h"

#include <cmath>
#include <utility>

namespace vt::printing {
// Defined once at namespace scope, so code that prepares a report and code that later prints it
// see the same state.
ReportRunState reportRun;
}

namespace {

using Columnas = std::vector<std::pair<QString, QVariant>>;

// Looks the alias up on each call instead of keeping a reference. The work tables and stored
// queries below all live in this database, so a transaction opened on it covers the statements a
// function then runs through the same reference.
vt::db::Database& nol() { return vt::books::aliasDatabase(QStringLiteral("Nol")); }

// Rounds to whole units. Totals below are summed from the unrounded amounts and rounded once, so a
// printed total can differ from the sum of its printed parts: three amounts of 0.4 each store 0,
// their total 1.2 stores 1.
double r0(double v) { return Redondear(v, 0); }

// Drops the table (its name compared letter for letter, as the report run always spells it) and
// creates it again; a failure of either step undoes both.
bool recreaTabla(const QString& tabla, const QString& crear, vt::db::Error& err)
{
    auto& db = nol();
    // Opened before the table list is read, so the look-up, the drop and the creation belong to
    // one unit. Each early return below leaves it uncommitted, and the old table with its rows
    // then stays.
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    const QStringList tablas = db.tables(err);
    if (!err.ok())
        return false;
    // The drop is skipped when the table is absent, as on a first run, where DROP TABLE would fail
    // and stop the creation.
    if (tablas.contains(tabla) && !db.execute(QStringLiteral("DROP TABLE ") + tabla, err))
        return false;
    if (!db.execute(crear, err))
        return false;
    // The commit's own result is the answer: a refused commit counts as a failure, with its reason
    // in err.
    return tx.commit(err);
}

// Builds a parameterised INSERT and appends the values to valores in the order of their marks, so
// valores must arrive empty. Columns A = 1 and B = 2 for table T give "INSERT INTO T (A, B) VALUES
// (?, ?)" and the values 1, 2. Table and column names go into the text unbound, so they must come
// from the program and not from entered data.
QString insercion(const QString& tabla, const Columnas& c, QVariantList& valores)
{
    QStringList nombres, marcas;
    for (const auto& [nombre, valor] : c) {
        nombres << nombre;
        marcas << QStringLiteral("?");
        valores << valor;
    }
    return QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + nombres.join(QStringLiteral(", "))
           + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// gMensaje in an information box, as the book modules report a failed fill.
void avisaFalla(const vt::db::Error& err)
{
    // Overwrites the shared message text, which keeps this failure after the box is closed.
    gMensaje = QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text;
    vt::msg::MsgBox(gMensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information, vt::msg::programTitle());
}

} // namespace

// --- stored queries

namespace {

// Replaces the stored query by dropping and creating it, so a changed column list takes effect on
// the next call. A failure is recorded and shown here; callers get no result back.
void creaVista(const QString& nombre, QString sql)
{
    auto& db = nol();
    vt::db::Error err;
    db.dropQuery(nombre, err); // absent on the first run
    // Trimmed first because the test for the semicolon looks at the very last character. The sales
    // query ends in one and the purchases query in a blank; both must reach createQuery as a bare
    // SELECT.
    sql = sql.trimmed();
    if (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    db.createQuery(nombre, sql, err);
    // Called on success too, so the recorder receives the outcome of each creation, and before the
    // message box holds up the run.
    vt::books::recordBooksError(err);
    if (!err.ok())
        vt::msg::MsgBox(QStringLiteral("Error Creación Vistas Impresión ") + QString::number(err.number)
                            + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
}

} // namespace

// Names its columns one by one, so a column that a reader of QFacCompras needs must be added here
// as well as to the table. There is no condition: rows of all months and establishments come
// through, void ones included with their bNula flag, and the reader has to filter them.
void CreaVistaFacCompras()
{
    creaVista(QStringLiteral("QFacCompras"),
              QStringLiteral("SELECT FacturaCompras.nlNumItem, FacturaCompras.nMesWrk, FacturaCompras.sRUT, "
                             "FacturaCompras.nlNumItemRefExp, ")
                  + QStringLiteral("FacturaCompras.nlNumItemSuc, FacturaCompras.nbTipoDoc, "
                                   "FacturaCompras.nbTipoCompra, FacturaCompras.dtFechaDoc, ")
                  + QStringLiteral("FacturaCompras.ndTotNeto, FacturaCompras.ndIVA, FacturaCompras.ndTotOtrosImpto, "
                                   "FacturaCompras.ndTotIvaRetenido, FacturaCompras.ndTotAnticipos, "
                                   "FacturaCompras.ndIVAIrrecuperable, ")
                  + QStringLiteral("FacturaCompras.ndTotDocumen, FacturaCompras.bNula, FacturaCompras.bDocE, "
                                   "FacturaCompras.ARECIBO, FacturaCompras.nlNumDocTxt, ")
                  + QStringLiteral("FacturaCompras.bINMUEBLE, FacturaCompras.bDocSuper, FacturaCompras.ndTotExento ")
                  + QStringLiteral(" FROM FacturaCompras "));
}

// The sales counterpart of QFacCompras, likewise without a condition. ndTotOtrosImpto stands
// without its table's name, which works while the FROM names a single table; a join with another
// table holding that column would make it ambiguous.
void CreaVistaFacVentasNac()
{
    creaVista(QStringLiteral("QFacVentasNac"),
              QStringLiteral("SELECT VentasFacturaNac.nlNumItem, VentasFacturaNac.nMesWrk, VentasFacturaNac.sRUT, "
                             "VentasFacturaNac.nlNumItemSuc,VentasFacturaNac.bNula, ")
                  + QStringLiteral("VentasFacturaNac.nbTipoDoc , VentasFacturaNac.nlNumDoc, "
                                   "VentasFacturaNac.dtFechaDoc, VentasFacturaNac.ndTotNeto, ndTotOtrosImpto, ")
                  + QStringLiteral("VentasFacturaNac.ndTotExento, VentasFacturaNac.ndIVA, VentasFacturaNac.ndL13C113, "
                                   "VentasFacturaNac.ndRebaja65, ")
                  + QStringLiteral("VentasFacturaNac.ndTotRecargo, VentasFacturaNac.ndIvaIrrecuperable, "
                                   "VentasFacturaNac.ndTotDocumen, VentasFacturaNac.ndIVARetenido, ")
                  + QStringLiteral("VentasFacturaNac.DELGIRO, VentasFacturaNac.bInmueble, "
                                   "VentasFacturaNac.ndIVARetPar, VentasFacturaNac.ndIVARetTotal, ")
                  + QStringLiteral("VentasFacturaNac.nlNumDocTxt, VentasFacturaNac.bDocE FROM VentasFacturaNac;"));
}

// The test that makes NormalizaNumDocTxtVentas do nothing: true means the column already stands
// where the rebuild would put it.
bool NumDocTxtAlFinal() { return txtNumDoc_Ultimo_VENTAS(); }

// Moves nlNumDocTxt to the end of the sales table by dropping and adding it again. Gives 0 when
// there was nothing to do (numErr is then left as it was), 3 when rebuilt and committed, 2 when a
// step or the commit failed and the change was undone, and -1 when the transaction could not start
// or the rollback failed.
int16_t NormalizaNumDocTxtVentas(double& numErr)
{
    if (NumDocTxtAlFinal())
        return 0;
    auto& db = nol();
    vt::db::Error err;
    // Started before the index is removed, so that an undone rebuild brings back the index
    // together with the column and its contents.
    vt::db::Transaction tx(db, err);
    numErr = err.number;
    if (!err.ok())
        return -1;
    const QString t = QStringLiteral("VentasFacturaNac");
    // The number's index would refuse the column's drop: it goes and comes back with the rebuild.
    QuitaIndiceNumeroDocumento(db, t);
    // The number is copied as the text it is: leading zeros and letters survive.
    const QString pasos[] = {
        QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD COLUMN NumDoc_AUX CHAR (20) "),
        QStringLiteral("Update ") + t + QStringLiteral(" set NumDoc_AUX = rtrim(ltrim(nlNumDocTxt))"),
        QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP COLUMN nlNumDocTxt "),
        QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD COLUMN nlNumDocTxt CHAR (20) "),
        QStringLiteral("Update ") + t + QStringLiteral(" set nlNumDocTxt = ltrim(rtrim(NumDoc_AUX))"),
        QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" DROP COLUMN NumDoc_AUX ")};
    bool hecho = true;
    // The order matters: the numbers must be in NumDoc_AUX before nlNumDocTxt is dropped, and back
    // in the new column before NumDoc_AUX goes. ADD COLUMN appends, which is what puts the column
    // last. The loop stops at the first failure, because going on after a failed copy would drop
    // the only column holding the numbers. A number stored as " 00123 " comes back as "00123".
    for (const QString& sql : pasos) {
        db.execute(sql, err);
        // Set after every step, so it holds 0 while the steps succeed and the failing step's
        // number once one does not.
        numErr = err.number;
        if (!err.ok()) {
            gDesErrBD = err.text;
            hecho = false;
            break;
        }
    }
    // The index is rebuilt inside the transaction, and only after all six steps, since it needs
    // the new nlNumDocTxt.
    if (hecho)
        CrearIndicesNumeroDocumento(db);
    // A commit refused (a lock, say) is no success: the rebuild is undone like a failed step.
    if (hecho && tx.commit(err))
        return 3;
    // Still true at this point means that the steps worked and the commit did not; a failed step
    // has already stored its number and text above.
    if (hecho) {
        numErr = err.number;
        gDesErrBD = err.text;
    }
    // A separate error object, so that a successful rollback leaves numErr with the cause of the
    // failure. Only a failed rollback replaces it. A transaction that is no longer active has
    // nothing to roll back and also ends in 2.
    vt::db::Error errRb;
    if (tx.active() && !tx.rollback(errRb)) {
        numErr = errRb.number;
        return -1;
    }
    return 2;
}

// --- purchases Form 29 summary

bool CreaTablaResumenF29Compras(vt::db::Error& err)
{
    // The column names are a contract with LlenaResumenF29Compras, which forms "COD" plus the code
    // at run time. A code that starts to be supplied for the work table needs its column here, or
    // the whole INSERT fails. Columns the fill does not name stay null.
    return recreaTabla(
        QStringLiteral("IMP_COMPRAS_RESUMEN_F29"),
        QStringLiteral("CREATE TABLE IMP_COMPRAS_RESUMEN_F29 ") + QStringLiteral(" (nlNumItemSuc Integer, Suc integer,")
            + QStringLiteral(" COD511 Double, COD514 Double,") + QStringLiteral(" COD564 Double, COD521 Double,")
            + QStringLiteral(" COD566 Double, COD560 Double,") + QStringLiteral(" COD584 Double, COD562 Double,")
            + QStringLiteral(" COD519 Double, COD520 Double,") + QStringLiteral(" COD524 Double, COD525 Double,")
            + QStringLiteral(" COD527 Double, COD528 Double,") + QStringLiteral(" COD531 Double, COD532 Double,")
            + QStringLiteral(" COD534 Double, COD535 Double,") + QStringLiteral(" COD536 Double, COD553 Double,")
            + QStringLiteral(" COD127 Double, COD544 Double,") + QStringLiteral(" COD28 Double,")
            + QStringLiteral(" COD575 Double, COD576 Double,") + QStringLiteral(" COD574 Double, COD33 Double,")
            + QStringLiteral(" COD580 Double, COD149 Double,") + QStringLiteral(" COD582 Double, COD85 Double,")
            + QStringLiteral(" COD551 Double, COD559 Double,") + QStringLiteral(" COD556 Double, COD39 Double,")
            + QStringLiteral(" COD554 Double,") + QStringLiteral(" COD736 Double,")
            + QStringLiteral(" COD753 Double, COD754 Double, ") + QStringLiteral(" COD761 Double, COD762 Double, ")
            + QStringLiteral("COD765 Double, COD766 Double, ")
            + QStringLiteral(" CNVN_AR Double, CIVN_AR Double, CNVN_AF Double, CIVN_AF Double, CNVN_G Double, "
                             "CIVN_G Double,CNVN_O Double, CIVN_O Double,")
            + QStringLiteral(" TOT_COMPRAS Double,")
            + QStringLiteral(" DNVN_AR Double, DIVN_AR Double, DNVN_AF Double, DIVN_AF Double, DNVN_G Double, "
                             "DIVN_G Double,DNVN_O Double, DIVN_O Double,")
            + QStringLiteral(" TOT_DDO Double,") + QStringLiteral(" ICF_MONTO Double, ICF_TOTAL Double,")
            + QStringLiteral(" DEBE1 Double, HABER1 Double, DEBE2 Double, HABER2 Double,DEBE3 Double, HABER3 "
                             "Double,DEBE4 Double, HABER4 Double,DEBE5 Double, HABER5 Double,")
            + QStringLiteral(" DEBE6 Double, HABER6 Double, DEBE7 Double, HABER7 Double,DEBE8 Double, HABER8 "
                             "Double,DEBE9 Double, HABER9 Double,DEBE10 Double, HABER10 Double,")
            + QStringLiteral(" TOTDEBE Double, TOTHABER Double,")
            + QStringLiteral(" IRT Double, IRP Double, IRNC Double, ITOTAL Double,")
            + QStringLiteral(" IE Double, IET Double,AS1 Double, LPW Double, VCO Double, CERVEZAS Double, BA Double, "
                             "TOT_OI Double,")
            + QStringLiteral(" HARINA Double, CARNE Double, TOT_A Double, IVA_IRRE Double )"),
        err);
}

// Gathers the whole row in memory first and then replaces the table's row with it. The codes come
// from gF29Compras; with centralizacion the totals come from gTotalesComprasImpresion and
// gTotalesCompras, so these globals must be filled for the same month and establishment before the
// call, and the table must exist. On false the user has already been shown the error.
bool LlenaResumenF29Compras(int16_t sucursal, int16_t mes, bool centralizacion)
{
    const F29Compras& f = gF29Compras;
    // 99 stands for all establishments: nlNumItemSuc keeps it while Suc gets 1, so 99 is stored as
    // (99, 1) and establishment 3 as (3, 3).
    Columnas c{{QStringLiteral("nlNumItemSuc"), sucursal}, {QStringLiteral("Suc"), sucursal == 99 ? 1 : sucursal}};
    {
        // Kept apart from the error of the write below, because this read is from the Form 29
        // database and its message names that file.
        vt::db::Error lectura;
        // The member pointer selects the rule each summary row has for the work table, so which
        // codes are stored is decided by those rows, the period and the month, not here.
        const std::vector<vt::f29::CodedFigure> figuras = vt::f29::purchaseCodeFigures(
            &vt::f29::PurchaseSummaryRow::enTablaTrabajo, f, PeriodoActual(), mes, lectura);
        if (!lectura.ok()) {
            vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), lectura), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Information, vt::msg::programTitle());
            // Leaves before the work table is touched, so the row of the previous call is still in
            // it.
            return false;
        }
        // Code 511 goes to column COD511. The value is stored as supplied, without the rounding
        // that the totals below receive.
        for (const vt::f29::CodedFigure& k : figuras)
            c.emplace_back(QStringLiteral("COD") + k.codigo, k.valor);
    }
    // Without this part its columns are left out of the INSERT and read as null, not as 0.
    if (centralizacion) {
        const ResumenCompras& t = gTotalesComprasImpresion;
        // The posting lines come from a different global than the totals above. Entries 0 to 8 are
        // read, so it must hold at least nine.
        const auto& p = gTotalesCompras.lineas;
        const double compras[] = {t.ndRealNac, t.ndRealImp, t.ndActFNac, t.ndActFImp,
                                  t.ndGtosNac, t.ndGtosImp, t.ndOtroNac, t.ndOtroImp};
        // Paired by position with the amounts above: entry i names the column of amount i. A
        // change of order in one list must be made in the other.
        static const char* const kCompras[] = {"CNVN_AR", "CIVN_AR", "CNVN_AF", "CIVN_AF",
                                               "CNVN_G",  "CIVN_G",  "CNVN_O",  "CIVN_O"};
        double total = 0;
        for (int i = 0; i < 8; ++i) {
            c.emplace_back(QString::fromLatin1(kCompras[i]), r0(compras[i]));
            total += compras[i];
        }
        // Rounded after summing: eight amounts of 0.4 fill their columns with 0 but give 3.2,
        // stored as 3.
        c.emplace_back(QStringLiteral("TOT_COMPRAS"), r0(total));
        // ICF_MONTO and ICF_TOTAL take the same figure. ITOTAL is the withheld VAT less the part
        // in ndTotRetNC: 100 withheld with 20 there stores 80, while IRNC shows the 20 by itself.
        const std::pair<const char*, double> resto[] = {{"DNVN_AR", t.ndRealNCNac},
                                                        {"DIVN_AR", t.ndRealNCImp},
                                                        {"DNVN_AF", t.ndActFNCNac},
                                                        {"DIVN_AF", t.ndActFNCImp},
                                                        {"DNVN_G", t.ndGtosNCNac},
                                                        {"DIVN_G", t.ndGtosNCImp},
                                                        {"DNVN_O", t.ndOtroNCNac},
                                                        {"DIVN_O", t.ndOtroNCImp},
                                                        {"TOT_DDO", t.ndTotNC},
                                                        {"ICF_MONTO", t.ndTotIva},
                                                        {"ICF_TOTAL", t.ndTotIva},
                                                        {"IRT", t.ndTotRetTot},
                                                        {"IRP", t.ndTotRetPar},
                                                        {"IRNC", t.ndTotRetNC},
                                                        {"ITOTAL", t.ndTotIvaRetenido - t.ndTotRetNC},
                                                        {"IE", t.ndTotImptoC127},
                                                        {"IET", t.ndc544A},
                                                        {"AS1", t.ndTotImptoC28},
                                                        {"LPW", t.ndTotImptoC576},
                                                        {"VCO", t.ndTotImptoC33},
                                                        {"CERVEZAS", t.ndTotImptoC149},
                                                        {"BA", t.ndTotImptoC85},
                                                        {"TOT_OI", t.ndTotOtrosImpto},
                                                        {"HARINA", t.ndL46Harina},
                                                        {"CARNE", t.ndL46Carne},
                                                        {"TOT_A", t.ndTotAnticipos},
                                                        {"IVA_IRRE", t.ndTotIvaIrrec}};
        for (const auto& [nombre, valor] : resto)
            c.emplace_back(QString::fromLatin1(nombre), r0(valor));
        // Lines 1 to 8 of the posting, the withheld VAT (a credit only) as line 9, the suppliers as 10.
        double debe = 0, haber = 0;
        for (int k = 1; k <= 10; ++k) {
            double d = 0, h = 0;
            if (k <= 8) {
                d = p[k - 1].ndDebe;
                h = p[k - 1].ndHaber;
            } else if (k == 9) {
                h = gTotalesCompras.ndIvaRetenido;
            } else {
                d = p[8].ndDebe;
                h = p[8].ndHaber;
            }
            c.emplace_back(QStringLiteral("DEBE") + QString::number(k), r0(d));
            c.emplace_back(QStringLiteral("HABER") + QString::number(k), r0(h));
            // The sums take in all ten lines, the withheld VAT included, and use the unrounded
            // amounts.
            debe += d;
            haber += h;
        }
        c.emplace_back(QStringLiteral("TOTDEBE"), r0(debe));
        c.emplace_back(QStringLiteral("TOTHABER"), r0(haber));
    }
    auto& db = nol();
    vt::db::Error err;
    {
        // The table keeps one row: each call replaces the previous one's.
        vt::db::Transaction tx(db, err);
        QVariantList valores;
        const QString sql = insercion(QStringLiteral("IMP_COMPRAS_RESUMEN_F29"), c, valores);
        // The old row's deletion and the new row's insertion share the transaction, so a failed
        // insertion leaves the old row in place. The chain stops at the first failure and err
        // keeps its reason; the opening err.ok() covers a transaction that could not start.
        if (err.ok() && db.execute(QStringLiteral("DELETE FROM IMP_COMPRAS_RESUMEN_F29"), err)
            && db.execute(sql, valores, err) && tx.commit(err))
            return true;
    }
    // Reached once the transaction's scope has closed, so it does not stay open while the box
    // waits for the user.
    avisaFalla(err);
    return false;
}

// --- purchases by account

bool CreaTablaCuentasCompras(vt::db::Error& err)
{
    // There is no key, and the fill only adds rows, so several calls can collect their accounts in
    // one table. Creating the table again is what empties it for a new report.
    return recreaTabla(QStringLiteral("IMP_CUENTAS_COMPRAS"),
                       QStringLiteral("CREATE TABLE IMP_CUENTAS_COMPRAS")
                           + QStringLiteral(" (nlNumItemSuc Integer, Suc integer,")
                           + QStringLiteral(" TIPO STRING(20), Numero Double,") + QStringLiteral(" NOMBRE STRING(100),")
                           + QStringLiteral(" NETO Double, EXENTO Double )"),
                       err);
}

// Writes entries 1 to cuentas + 2 of filas; entry 0 is not used. The count is raised in the
// caller's variable: 3 accounts become 5, entries 1 to 5 are written, and filas must hold at least
// 6. The raised count stays even if the writing fails, and a repeated call with the same variable
// raises it again.
void LlenaCuentasCompras(const QString& tipo, int32_t sucursal, int32_t& cuentas,
                         const QVector<FilaCuentaCompras>& filas)
{
    // With no accounts nothing is written, not even the two rows after them, and the count stays
    // as it was.
    if (cuentas <= 0)
        return;
    cuentas += 2;
    auto& db = nol();
    vt::db::Error err;
    {
        vt::db::Transaction tx(db, err);
        // Checked before the first insertion, since the loop reads filas[cuentas] as its last
        // entry. With a count of 5, a list of 5 is refused and one of 6 accepted.
        if (err.ok() && filas.size() <= cuentas)
            err.set(9, QStringLiteral("Subscript out of range"));
        // The first failed insertion ends the loop, and without a commit the rows already added by
        // this call go too: the table gets all of them or none.
        for (int32_t i = 1; err.ok() && i <= cuentas; ++i) {
            const FilaCuentaCompras& f = filas[i];
            bool numero = false;
            // The column is numeric, so an account text that is blank or not a plain number is
            // stored as 0: " 1101 " gives 1101, "1-1" gives 0. The row is still written with its
            // name and amounts.
            const double cuenta = f.cNumCta.trimmed().toDouble(&numero);
            db.execute(QStringLiteral("INSERT INTO IMP_CUENTAS_COMPRAS (nlNumItemSuc, Suc, TIPO, Numero, NOMBRE, "
                                      "NETO, EXENTO) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {sucursal, sucursal == 99 ? 1 : sucursal, tipo, numero ? cuenta : 0.0, f.cDescripcion, f.ndNeto,
                        f.ndExento},
                       err);
        }
        if (err.ok() && tx.commit(err))
            return;
    }
    avisaFalla(err);
}

// False means either that there are no rows or that the read failed, for instance because the
// table does not exist yet; a failure is recorded and not shown.
bool HayCuentasCompras()
{
    bool hay = false;
    vt::db::Error err;
    // The callback runs only when a row comes back, so one row is enough for the answer and the
    // table need not be counted.
    nol().forEachRow(
        QStringLiteral("SELECT 1 FROM IMP_CUENTAS_COMPRAS LIMIT 1"), {}, [&](const auto&) { hay = true; }, err);
    vt::books::recordBooksError(err);
    return err.ok() && hay;
}

// --- receipts summary

bool CreaTablaResumenBoletas(vt::db::Error& err)
{
    // The key on nlNumItemSuc allows one row per establishment, so the table has to be created
    // again before the same establishment is filled a second time. The fill writes the column
    // names in another letter case, which SQL does not distinguish.
    return recreaTabla(
        QStringLiteral("IMP_RESUMENBOLETAS"),
        QStringLiteral("CREATE TABLE IMP_RESUMENBOLETAS ") + QStringLiteral(" (nlNumItemSuc Integer,")
            + QStringLiteral(" NdBolMonExe Double, NdBolMonAFE Double, NdBolMonIVA Double, NdBolMonIla Double,")
            + QStringLiteral(" NdDevInfExe Double, NdDevInfAFE Double, NdDevInfIVA Double,  NdDevInfIla Double,")
            + QStringLiteral(" NdDevSupExe Double, NdDevSupAFE Double, NdDevSupIVA Double, NdDevSupIla Double,  "
                             "NdDevMonExe Double,")
            + QStringLiteral(" TotalExento Double, TotalAfecto Double, TotalIVA Double, TotalILA Double,")
            + QStringLiteral(" constraint nombre_clave_primaria primary key(nlNumItemSuc) ") + QStringLiteral(")"),
        err);
}

// Takes the sums of SumaBoletasDevol and then replaces one of them, ndDevSupIva, with the
// irrecoverable VAT from a second query.
SumasBoletasDevol vt::printing::receiptSums(int16_t filtro, int16_t mes, int32_t sucursal)
{
    SumasBoletasDevol s;
    SumaBoletasDevol(filtro, mes, sucursal, s);
    SumasBoletas sup;
    // This query takes just 1 or 0, so every filter other than 1 counts as 0. If it gives false,
    // the value from the first query stays.
    if (SumaDevolucionesTipo(filtro == 1 ? 1 : 0, mes, sucursal, 1, sup))
        s.ndDevSupIva = sup.ndSumIvaIrrec;
    return s;
}

// Adds the establishment's row to a table that must already exist. A failure goes back in err for
// the caller to report; no box is shown here.
bool LlenaResumenBoletas(int16_t filtro, int16_t mes, int32_t sucursal, vt::db::Error& err)
{
    const SumasBoletasDevol s = vt::printing::receiptSums(filtro, mes, sucursal);
    // The returns are held as positive sums and stored negated, while the totals subtract the
    // original sums. Exempt receipts of 1000 with returns of 100, 50 and 30 store -100, -50 and
    // -30 and a TotalExento of 820.
    const Columnas c{{QStringLiteral("nlNumItemSuc"), sucursal},
                     {QStringLiteral("ndBolMonExe"), r0(s.ndBolMonExe)},
                     {QStringLiteral("ndBolMonAfe"), r0(s.ndBolMonAfe)},
                     {QStringLiteral("ndBolMonIva"), r0(s.ndBolMonIva)},
                     {QStringLiteral("ndBolMonIla"), r0(s.ndBolMonIla)},
                     {QStringLiteral("ndDevInfExe"), r0(-s.ndDevInfExe)},
                     {QStringLiteral("ndDevInfAfe"), r0(-s.ndDevInfAfe)},
                     {QStringLiteral("ndDevInfIva"), r0(-s.ndDevInfIva)},
                     {QStringLiteral("ndDevInfIla"), r0(-s.ndDevInfIla)},
                     {QStringLiteral("ndDevSupExe"), r0(-s.ndDevSupExe)},
                     {QStringLiteral("ndDevSupAfe"), r0(-s.ndDevSupAfe)},
                     {QStringLiteral("ndDevSupIva"), r0(-s.ndDevSupIva)},
                     {QStringLiteral("ndDevSupIla"), r0(-s.ndDevSupIla)},
                     {QStringLiteral("ndDevMonExe"), r0(-s.ndDevMonExe)},
                     {QStringLiteral("TotalExento"), r0(s.ndBolMonExe - s.ndDevInfExe - s.ndDevSupExe - s.ndDevMonExe)},
                     {QStringLiteral("TotalAfecto"), r0(s.ndBolMonAfe - s.ndDevInfAfe - s.ndDevSupAfe)},
                     // The VAT of returns over three months is not recoverable and does not lower the total.
                     {QStringLiteral("TotalIVA"), r0(s.ndBolMonIva - s.ndDevInfIva)},
                     {QStringLiteral("TotalILA"), r0(s.ndBolMonIla - (s.ndDevSupIla + s.ndDevInfIla))}};
    QVariantList valores;
    const QString sql = insercion(QStringLiteral("IMP_RESUMENBOLETAS"), c, valores);
    return nol().execute(sql, valores, err);
}

// --- sales Form 29 summary

bool CreaTablaResumenF29Ventas(vt::db::Error& err)
{
    // Codes go to "COD" columns and values read directly from the month record to "ndvariable"
    // columns, of which 752 is the one present. A further code under that rule needs its own
    // column, or LlenaResumenF29Ventas fails on the INSERT.
    return recreaTabla(
        QStringLiteral("IMP_VENTA_RESUMEN_F29"),
        QStringLiteral("CREATE TABLE IMP_VENTA_RESUMEN_F29 ") + QStringLiteral(" (nlNumItemSuc Integer, ")
            + QStringLiteral(" COD585 Double, COD20 Double,") + QStringLiteral(" COD586 Double, COD142 Double,")
            + QStringLiteral(" COD714 Double, COD715 Double,") + QStringLiteral(" COD731 Double, COD732 Double,")
            + QStringLiteral(" COD515 Double, COD587 Double,") + QStringLiteral(" COD720 Double,")
            + QStringLiteral(" COD503 Double, COD502 Double,") + QStringLiteral(" COD716 Double, COD717 Double,")
            + QStringLiteral(" COD110 Double, COD111 Double,") + QStringLiteral(" COD512 Double, COD513 Double,")
            + QStringLiteral(" COD509 Double, COD510 Double,") + QStringLiteral(" COD708 Double, COD709 Double,")
            + QStringLiteral(" COD733 Double, COD734 Double,") + QStringLiteral(" COD516 Double, COD517 Double,")
            + QStringLiteral(" COD500 Double, COD501 Double,")
            + QStringLiteral(" COD154 Double, COD518 Double, COD713 Double,")
            + QStringLiteral(" COD522 Double, COD526 Double, COD113 Double, COD577 Double, COD32 Double, COD150 "
                             "Double, COD146 Double, COD545 Double, COD546 Double,")
            + QStringLiteral(" COD710 Double, COD555 Double, COD126 Double,")
            + QStringLiteral(" C1 Double, C2 Double, C3 Double, C4 Double, C5 Double, C6 Double, C7 Double, C8 Double,")
            + QStringLiteral(
                " C9 Double, C10 Double, C11 Double, C12 Double, C13 Double, C14 Double, C15 Double, C16 Double,")
            + QStringLiteral(" L53 Double, L54 Double, L55 Double,") + QStringLiteral(" C65 Double, ")
            + QStringLiteral(" PISCO Double, VINOS Double, CERVEZAS Double, BEBIDAS Double, TOTALART Double,")
            + QStringLiteral(" HARINAS Double, CARNES Double, TOTHC Double,")
            + QStringLiteral(" DEBE1 Double, HABER1 Double, DEBE2 Double, HABER2 Double,DEBE3 Double, HABER3 "
                             "Double,DEBE4 Double, HABER4 Double,")
            + QStringLiteral(" DEBE5 Double, HABER5 Double, DEBE6 Double, HABER6 Double,DEBE7 Double, HABER7 "
                             "Double,TOTDEBE Double, TOTHABER Double, ")
            + QStringLiteral(" ndvariable752 Double, COD763 DOUBLE, COD764 DOUBLE, COD758 DOUBLE, COD759 DOUBLE) "),
        err);
}

namespace vt::printing {

// Gives debit and credit of the seven sales posting lines, copied from gTotalesVentas at the time
// of the call, so TotalesVentasReporte must have rebuilt that global first. The order is fixed:
// position 0 becomes DEBE1 and HABER1, and LlenaResumenF29Ventas reads positions 5 and 6 by index
// for TOTALART and TOTHC.
std::array<std::pair<double, double>, 7> salesPostingLines()
{
    const CentralizacionVentas& v = gTotalesVentas;
    return {{{v.ndClientesDebe, v.ndClientesHaber},
             {v.ndCredEspDebe, v.ndCredEspHaber},
             {v.ndIvaIrrecDebe, v.ndIvaIrrecHaber},
             {v.ndIngresosDebe, v.ndIngresosHaber},
             {v.ndIvaDebFiscalDebe, v.ndIvaDebFiscalHaber},
             {v.ndOtrosImptosDebe, v.ndOtrosImptosHaber},
             {v.ndRetRecargoDebe, v.ndRetRecargoHaber}}};
}

} // namespace vt::printing

// Adds a row without deleting earlier ones, unlike the purchases fill, and hands errors back in
// err instead of showing them. Both reads of the Form 29 data come before the INSERT, so a failed
// read leaves the table as it was. gF29Ventas must be filled first, and with centralizacion
// gResumenVentasReporte and gTotalesVentas too.
bool LlenaResumenF29Ventas(int16_t sucursal, int16_t mes, bool centralizacion, vt::db::Error& err)
{
    const F29Ventas& v = gF29Ventas;
    Columnas c{{QStringLiteral("nlNumItemSuc"), sucursal}};
    auto pon = [&c](const char* nombre, double valor) { c.emplace_back(QString::fromLatin1(nombre), r0(valor)); };
    // This pass handles just the rows whose work-table value is read directly from the month
    // record and that apply to the current period; the remaining codes come from salesCodeFigures
    // below.
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows()) {
        if (r.enTablaTrabajo.rule != vt::f29::SummaryRule::MonthRecordVariable
            || !vt::f29::shownIn(r, r.enTablaTrabajo, PeriodoActual()))
            continue;
        double numErr = 0;
        const auto valor = vt::f29::codeRowOfMonth(QLatin1String(r.codigoMonto), mes, numErr);
        // An error and an absent value are told apart: an error stops the fill, while a code
        // without a value in that month passes and its column stays null.
        if (numErr != 0) {
            // The summary would print it as 0.
            err.set(static_cast<int>(numErr), QStringLiteral("No se puede recuperar el codigo ")
                                                  + QLatin1String(r.codigoMonto)
                                                  + QStringLiteral(" en la impresion del resumen F29"));
            return false;
        }
        if (valor)
            c.emplace_back(QStringLiteral("ndvariable") + QLatin1String(r.codigoMonto), r0(*valor));
    }
    // The codes of later forms go as the month record holds them, the others in units.
    const std::vector<vt::f29::CodedFigure> figuras =
        vt::f29::salesCodeFigures(&vt::f29::SalesSummaryRow::enTablaTrabajo, v, PeriodoActual(), mes, err);
    if (!err.ok()) {
        // Replaces the text alone and keeps the number, so the caller's message names the Form 29
        // file instead of the books database.
        err.text = vt::db::readFailureText(vt::f29::f29Database().path(), err);
        return false;
    }
    // Figures marked deRegistro are stored unrounded, the others rounded to whole units.
    for (const vt::f29::CodedFigure& k : figuras)
        c.emplace_back(QStringLiteral("COD") + k.codigo, k.deRegistro ? k.valor : r0(k.valor));
    if (centralizacion) {
        const ResumenVentasMes& r = gResumenVentasReporte;
        pon("C1", r.ndNetoFacturas);
        pon("C2", r.ndNetoBoletas);
        pon("C3", r.ndExento);
        pon("C4", r.ndExportaciones);
        // Total of C1 to C4 from the unrounded amounts; C10 does the same for C6 to C9.
        pon("C5", r.ndNetoFacturas + r.ndNetoBoletas + r.ndExento + r.ndExportaciones);
        pon("C6", r.ndNetoNotasCredito);
        pon("C7", r.ndNetoDevoluciones);
        pon("C8", r.ndExentoDevoluciones);
        pon("C9", r.ndExportNotasCredito);
        pon("C10", r.ndNetoNotasCredito + r.ndNetoDevoluciones + r.ndExentoDevoluciones + r.ndExportNotasCredito);
        pon("C11", r.ndIvaFacturas);
        pon("C12", r.ndIvaIrrecFacturas);
        pon("C13", r.ndIvaBoletas);
        // Written as a fixed 0, like C16, so that the column holds a figure and not null.
        pon("C14", 0);
        // Adds C11 and C13 only; the irrecoverable VAT in C12 is shown but not counted.
        pon("C15", r.ndIvaFacturas + r.ndIvaBoletas);
        pon("C16", 0);
        pon("L53", r.ndImpto522);
        pon("L54", r.ndImpto526);
        pon("L55", r.ndImpto113);
        pon("PISCO", r.ndImpto577);
        pon("VINOS", r.ndImpto32);
        pon("CERVEZAS", r.ndImpto150);
        pon("BEBIDAS", r.ndImpto146);
        const auto lineas = vt::printing::salesPostingLines();
        // Takes the debit when it is above zero and otherwise the credit, so the amount prints
        // whichever side it was posted on: (300, 0) gives 300, (0, 500) gives 500 and (0, 0) gives
        // 0. TOTHC follows the same rule.
        pon("TOTALART", lineas[5].first > 0 ? lineas[5].first : lineas[5].second);
        pon("HARINAS", r.ndHarina12);
        pon("CARNES", r.ndCarne5);
        pon("TOTHC", lineas[6].first > 0 ? lineas[6].first : lineas[6].second);
        // Stored without its sign: -650 and 650 both print as 650.
        pon("C65", std::abs(r.ndCredito65));
        double debe = 0, haber = 0;
        // Positions count from 0 and columns from 1, so position 6 fills DEBE7 and HABER7, the
        // last pair the table has.
        for (int k = 0; k < 7; ++k) {
            c.emplace_back(QStringLiteral("DEBE") + QString::number(k + 1), r0(lineas[size_t(k)].first));
            c.emplace_back(QStringLiteral("HABER") + QString::number(k + 1), r0(lineas[size_t(k)].second));
            debe += lineas[size_t(k)].first;
            haber += lineas[size_t(k)].second;
        }
        pon("TOTDEBE", debe);
        pon("TOTHABER", haber);
    }
    QVariantList valores;
    const QString sql = insercion(QStringLiteral("IMP_VENTA_RESUMEN_F29"), c, valores);
    // A single statement, so it needs no transaction of its own: the row is added whole or not at
    // all.
    return nol().execute(sql, valores, err);
}
