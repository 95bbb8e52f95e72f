// SQL of the set-up assistant over the taxpayer's definitions database (establishments, activities, amount
// and tax codes, accounts, discounts, book settings per establishment and month) and the one-off updates of
// that database.

#include "books/store/DefinitionsDb.h"

#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QDate>
#include <QStringList>
#include <QUuid>

#include <array>

// Alias manager of the assistant's own, created at the first call of AsignarDefinicionBasica and
// kept afterwards.
std::unique_ptr<vt::db::AliasManager> gGestorBDAsistente;
// Path of the definitions file that AsignarDefinicionBasica opened last, copied from the books
// session.
QString gRutaDefinicionAsistente;

using vt::books::recordBooksError;
using vt::books::recordDefinitionsError;

namespace {

using vt::db::Database;
using vt::db::Recordset;

// Runs one statement and records its outcome in the pair gNumErrDef / gDesErrDef. The next
// statement records over it, so a caller interested in the error must look at the pair at once.
bool ejecutaDef(Database& db, const QString& sql, const QVariantList& params = {})
{
    vt::db::Error err;
    db.execute(sql, params, err);
    recordDefinitionsError(err);
    return err.ok();
}

// The recordset is returned even after a failure: callers test gNumErrDef before touching it.
Recordset leeDef(Database& db, const QString& sql, const QVariantList& params = {})
{
    vt::db::Error err;
    auto rs = db.openRecordset(sql, params, err);
    recordDefinitionsError(err);
    return rs;
}

// Same contract as leeDef, with an editable recordset for callers that keep or change the rows.
Recordset editableDef(Database& db, const QString& sql, const QVariantList& params = {})
{
    vt::db::Error err;
    auto rs = db.openEditable(sql, params, err);
    recordDefinitionsError(err);
    return rs;
}

// True when the statement returns a row; false also when it cannot be read (the pair says why).
bool hayFila(Database& db, const QString& sql, const QVariantList& params = {})
{
    // A caller that must tell "no row" from "not readable" tests gNumErrDef after a false answer,
    // as AgregarOrdenImpCompras does.
    auto rs = leeDef(db, sql, params);
    if (gNumErrDef != 0)
        return false;
    const bool hay = !rs.eof();
    rs.close();
    return hay;
}

QString n(long v) { return QString::number(v); }

// The number arrives as a double and is printed without decimals.
void cajaError(double numero, const QString& texto, const QString& modulo)
{
    vt::msg::MsgBox(QStringLiteral("Error: ") + QString::number(numero, 'f', 0) + QLatin1Char('\n')
                        + QStringLiteral("Descripción: ") + texto + QLatin1Char('\n') + QStringLiteral("Módulo: ")
                        + modulo,
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

// Judges the last recorded statement, so it has to be called directly after the ejecutaDef it asks
// about.
bool duplicado() { return gNumErrDef == vt::db::jet::DuplicateKey; }

} // namespace

// === one-off updates =========================================================================

bool ExisteParametroDef(const QString& marca, Database& db)
{
    // A failed read is shown and answered false, the same as an absent mark. The caller then goes
    // on to run the update, so each update has to cope with work that is already done.
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM Parametros WHERE sCampo = ?"), {marca}, err);
    recordBooksError(err);
    if (!err.ok()) {
        vt::msg::MsgBox(QStringLiteral("Error: ") + QString::number(err.number) + QStringLiteral(", ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        return false;
    }
    const bool existe = !rs.eof();
    rs.close();
    return existe;
}

// Writes the mark that ExisteParametroDef looks for, with today's date as its value. A failure is
// shown but not returned; without the mark the update runs again at the next load.
void AgregarParametroFecha(const QString& marca, Database& db)
{
    vt::db::Error err;
    db.execute(QStringLiteral("INSERT INTO Parametros (sCampo, sValor) VALUES (?, ?)"),
               {marca, vt::locale::Format(QDate::currentDate(), QStringLiteral("dd/mm/yyyy"))}, err);
    recordBooksError(err);
    if (!err.ok())
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

bool AgregarCodigo80Ventas(Database& db)
{
    // Records and shows the error, and returns false so that a failing step can end with a single
    // return.
    auto fallo = [](const vt::db::Error& err) {
        recordBooksError(err);
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return false;
    };
    vt::db::Error err;
    auto rs = db.openRecordset(QStringLiteral("SELECT * FROM DescVenta WHERE nCodMonto = 80"), err);
    recordBooksError(err);
    if (!err.ok())
        return fallo(err);
    // The row of code 80 in DescVenta stands for the whole update: its three inserts share one
    // transaction, so they are there together or not at all.
    const bool existe = !rs.eof();
    rs.close();
    if (existe)
        return true;
    // The transaction has its own error, so that a rollback does not overwrite the statement's
    // error still to be shown.
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    // The order matters. The third insert pairs each establishment with the DescVenta row of code
    // 80, which the first one creates; with 4 rows in Sucursales it adds 4 rows. The second covers
    // establishment 0, the template. All start disabled.
    for (const QString& sql :
         {QStringLiteral(
              "INSERT INTO DescVenta (nCodMonto, cDescTributaria, cDescDespliegue) VALUES (80, 'Iva Retenido', "
              "'Iva Retenido')"),
          QStringLiteral("INSERT INTO ParamVenta (nCodMonto, nlNumItemSuc, nHabilitado) VALUES (80, 0, 0)"),
          QStringLiteral("INSERT INTO ParamVenta ( nCodMonto, nlNumItemSuc, nHabilitado ) SELECT DescVenta.nCodMonto, "
                         "Sucursales.nlNumItem, 0 FROM Sucursales, DescVenta WHERE DescVenta.nCodMonto=80")}) {
        db.execute(sql, err);
        recordBooksError(err);
        if (!err.ok()) {
            // Undone before the message box opens, so the transaction does not stay open while the
            // user reads it.
            t.rollback(errT);
            return fallo(err);
        }
    }
    return t.commit(errT);
}

// Copies the display text over the tax text for codes 41 and up in both books. Sales are tried
// only if purchases went well, and both are committed together.
bool CopiarDescTributaria(Database& db)
{
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    const bool compras =
        ejecutaDef(db, QStringLiteral("UPDATE DescCompra SET cDescTributaria = cDescDespliegue WHERE nCodMonto >=41"));
    const bool ventas =
        compras
        && ejecutaDef(db,
                      QStringLiteral("UPDATE DescVenta SET cDescTributaria = cDescDespliegue WHERE nCodMonto >=41"));
    // Leaving without a commit undoes the purchases part as well.
    if (!ventas)
        return false;
    return t.commit(errT);
}

// Adds code 63 with one disabled row each for establishments 0 and 1. It has no look-up
// beforehand: it relies on the keys refusing a repeat, so a half-done earlier state is completed.
bool AgregarCodigo63Compras(Database& db)
{
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    // A row refused as a repeat is already there: that part of the work is done.
    bool bien =
        ejecutaDef(db, QStringLiteral("Insert into DescCompra (nCodMonto, cDescTributaria, cDescDespliegue) values "
                                      "(63, 'Créd. Impto de Timbre', 'Créd. Impto de Timbre')"))
        || duplicado();
    for (long suc : {0L, 1L}) {
        if (!bien)
            break;
        // The refusal must be tested in this same expression, before the next statement records
        // its own outcome.
        bien = ejecutaDef(db, QStringLiteral("Insert into ParamCompra (ncodmonto, nlNumItemSuc, Nhabilitado)")
                                  + QStringLiteral(" values (63,") + n(suc) + QStringLiteral(",0)"))
               || duplicado();
    }
    if (!bien)
        return false;
    return t.commit(errT);
}

// Adds the three dispatch-guide columns that are absent. Statements that name these columns, such
// as the basic definition, need them to exist.
bool AgregarColGuiaDespSucDetalles(Database& db)
{
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    QStringList agregadas;
    for (const QString& campo :
         {QStringLiteral("nOriGuiaDesp"), QStringLiteral("nIngGuiaDesp"), QStringLiteral("nSucGuiaDesp")}) {
        // A column already there is left out of the list as well, so its values are not reset
        // below.
        if (db.columnExists(QStringLiteral("SucDetalles"), campo))
            continue;
        if (!ejecutaDef(db, QStringLiteral("Alter table SucDetalles ADD Column ") + campo + QStringLiteral(" byte")))
            return false;
        agregadas << campo;
    }
    if (!agregadas.isEmpty()) {
        // A new column is null in the existing rows, so the ones just added are set to 0 in one
        // statement. If only nSucGuiaDesp was absent, the text is "Update SucDetalles set
        // nSucGuiaDesp =0".
        QStringList sets;
        for (const QString& c : agregadas)
            sets << c + QStringLiteral(" =0");
        if (!ejecutaDef(db, QStringLiteral("Update SucDetalles set ") + sets.join(QStringLiteral(", "))))
            return false;
    }
    return t.commit(errT);
}

// Adds to the print order of book 2 the rows of origin 30 for document types 8, 6 and 7. Each row
// is handled alone, without a transaction, so a later run fills in what is absent.
void AgregarOrdenImpCompras()
{
    Database& db = vt::books::aliasDatabase(QStringLiteral("DefL"));
    struct Fila {
        int tipo;
        const char* valores;
    };
    // The type is given twice, for the look-up and inside the values, and both must agree. The
    // values follow the column list of the insert: book, type, print order, origin, text.
    static const Fila filas[] = {{8, "values (2, 8 , 8 , 30 ,'Créd. Impto. Timbre') "},
                                 {6, "values (2, 6 , 8 , 30 ,'Nota Créd. F Comp') "},
                                 {7, "values (2, 7 , 9 , 30 ,'Nota Déb. F Comp') "}};
    for (const Fila& f : filas) {
        // The purchases print reads book 2 by type and origin: look for exactly that row.
        if (hayFila(db, QStringLiteral("select * from OrdenImpresion where nbTipoDoc = ") + QString::number(f.tipo)
                            + QStringLiteral(" AND nbLibro = 2 AND nbTipoOrigen = 30")))
            continue;
        // hayFila is also false when the read failed; going on would insert a row that may already
        // exist.
        if (gNumErrDef != 0)
            return;
        ejecutaDef(
            db, QStringLiteral("insert into OrdenImpresion (nbLibro,nbTipoDoc,nbOrdenImp,nbTipoOrigen,sDescripImpre)")
                    + QString::fromUtf8(f.valores));
    }
}

namespace vt::books {

// Runs in list order each update whose mark is absent from Parametros. A failed update does not
// stop the following ones, so no step may count on an earlier one having succeeded.
void runOneOffDefinitionUpdates(Database& db)
{
    struct Paso {
        const char* marca;
        bool (*actualiza)(Database&);
    };
    static const Paso pasos[] = {{"ACT_v200318", AgregarCodigo80Ventas},
                                 {"ACT_v200530", CopiarDescTributaria},
                                 {"ACT_v200819", AgregarCodigo63Compras},
                                 {"ACT_v200911", AgregarColGuiaDespSucDetalles}};
    for (const Paso& p : pasos) {
        const QString marca = QString::fromLatin1(p.marca);
        if (ExisteParametroDef(marca, db))
            continue;
        // The mark is written only once the update is in: a failed one is tried at the next load.
        if (p.actualiza(db))
            AgregarParametroFecha(marca, db);
    }
}

} // namespace vt::books

// === establishments, accounts, discounts =====================================================

void CrearSucursalDef(Database& db, long sucursal, int estado)
{
    // Creates the rows of a new establishment: twelve months in SucDetalles, plus a copy of the
    // activities and codes of establishment 0 with their enabled state. The transaction covers all
    // of it.
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    // A month whose row exists already is refused alone; the rest goes on.
    for (int mes = 1; mes <= 12; ++mes)
        ejecutaDef(db, QStringLiteral("INSERT INTO SucDetalles (nlNumItemSuc, nMesWrk, nEstado) VALUES (") + n(sucursal)
                           + QStringLiteral(", ") + n(mes) + QStringLiteral(" , ") + n(estado) + QStringLiteral(")"));

    // One table to copy: the read of the template rows, the start of the insert up to its open
    // parenthesis, and the name of the code column. The loop below completes the insert with code,
    // establishment and enabled flag, in that order.
    struct Copia {
        const char* lectura;
        const char* insercion;
        const char* codigo;
    };
    static const Copia copias[] = {
        {"SELECT nCodActividad, nHabilitado FROM ParamActividad WHERE nlNumItemSuc = 0",
         "INSERT INTO ParamActividad (nCodActividad, nlNumItemSuc, nHabilitado) VALUES (", "nCodActividad"},
        {"SELECT nCodMonto, nHabilitado FROM ParamCompra WHERE nlNumItemSuc = 0",
         "INSERT INTO ParamCompra (nCodMonto, nlNumItemSuc, nHabilitado) VALUES (", "nCodMonto"},
        {"SELECT nCodMonto, nHabilitado FROM ParamVenta WHERE nlNumItemSuc = 0",
         "INSERT INTO ParamVenta (nCodMonto, nlNumItemSuc, nHabilitado) VALUES (", "nCodMonto"},
    };
    for (const Copia& c : copias) {
        // gNumErrDef is tested before the loop because the inserts inside it record their own
        // outcome over it.
        auto rs = editableDef(db, QString::fromLatin1(c.lectura));
        if (gNumErrDef != 0)
            return; // rolled back: the establishment gets all its rows or none
        for (; !rs.eof(); rs.moveNext())
            ejecutaDef(db, QString::fromLatin1(c.insercion) + rs.value(QString::fromLatin1(c.codigo)).toString()
                               + QStringLiteral(", ") + n(sucursal) + QStringLiteral(", ")
                               + rs.value(QStringLiteral("nHabilitado")).toString() + QStringLiteral(")"));
    }
    // Every month starts with origin 9 in these six books, the value ExisteOrigenLibroSucursales
    // does not count as a chosen origin.
    ejecutaDef(db, QStringLiteral("UPDATE SucDetalles SET nOriRem = 9, nOriRet = 9, nOriCom = 9, nOriVenNac = 9, "
                                  "nOriVenExp = 9, nOriVenBol = 9 WHERE nlNumItemSuc = ")
                       + n(sucursal));
    t.commit(errT);
}

// The given month itself is not changed: month 3 updates 4 to 12, and month 12 updates nothing.
void GrabarEstadoSucursalDesdeMes(Database& db, long sucursal, int mes, int estado)
{
    ejecutaDef(db, QStringLiteral("UPDATE SucDetalles SET nEstado = ") + n(estado) + QStringLiteral(" WHERE nMesWrk > ")
                       + n(mes) + QStringLiteral(" AND nlNumItemSuc = ") + n(sucursal));
}

// Establishments of a month joined with their settings. Items 0 (the template) and 1 are left out.
Recordset TraerSucursalesMes(Database& db, int mes)
{
    return editableDef(db, QStringLiteral("SELECT * FROM Sucursales AS S INNER JOIN SucDetalles AS D ON S.nlNumItem = "
                                          "D.nlNumItemSuc WHERE S.nlNumItem > 1 AND nMesWrk = ")
                               + n(mes));
}

// Empty for an unknown establishment and for a failed read alike; gNumErrDef tells them apart.
QString TraerCodSucursal(Database& db, long sucursal)
{
    auto rs = leeDef(db, QStringLiteral("SELECT sCodSuc FROM Sucursales WHERE nlNumItem = ") + n(sucursal));
    if (gNumErrDef != 0 || rs.eof())
        return QString();
    const QString codigo = rs.value(QStringLiteral("sCodSuc")).toString();
    rs.close();
    return codigo;
}

// The code is text, so it is bound as a parameter and quotes in it cannot break the statement. A
// failed read answers false.
bool ExisteCodSucursal(Database& db, const QString& codigo)
{
    return hayFila(db, QStringLiteral("SELECT sCodSuc FROM Sucursales WHERE sCodSuc = ?"), {codigo});
}

Recordset TraerDescuentos(Database& db) { return editableDef(db, QStringLiteral("SELECT * FROM Descuentos")); }

// Charge accounts of any state: nEstado is not filtered here, unlike the account look-ups used by
// the books.
Recordset TraerCuentasCargo(Database& db)
{
    return editableDef(db, QStringLiteral("SELECT * FROM Cuentas WHERE nTipoCuenta = 1"));
}

Recordset TraerCuentasAbono(Database& db)
{
    return editableDef(db, QStringLiteral("SELECT * FROM Cuentas WHERE nTipoCuenta = 2"));
}

// Searches charge and credit accounts together, so one number is reported as existing whichever
// type holds it.
bool ExisteCuenta(Database& db, const QString& numero)
{
    return hayFila(db, QStringLiteral("SELECT sNumero FROM Cuentas WHERE sNumero = ?"), {numero});
}

bool ExisteDescuento(Database& db, long codigo)
{
    return hayFila(db, QStringLiteral("SELECT nlCodigo FROM Descuentos WHERE nlCodigo = ") + n(codigo));
}

// === template activities and codes ===========================================================

namespace {

// Compared as text, which orders periods correctly while they are written as year and two-digit
// month: "201409" is before "201410".
bool desde201410() { return PeriodoActual() >= QStringLiteral("201410"); }

// True when the column named Total is above 0. SUM over no rows gives null, which counts as
// nothing enabled, as does a failed read.
bool sumaPositiva(Database& db, const QString& sql)
{
    auto rs = leeDef(db, sql);
    if (gNumErrDef != 0 || rs.eof())
        return false;
    const QVariant total = rs.value(QStringLiteral("Total"));
    rs.close();
    return !total.isNull() && total.toDouble() > 0;
}

} // namespace

// Establishment 0 holds the template that CrearSucursalDef copies. The rows come with the enabled
// flag and the descriptions together.
Recordset TraerActividadesPlantilla(Database& db)
{
    return editableDef(db, QStringLiteral("SELECT * FROM ParamActividad AS PA INNER JOIN DescActividad AS DA ON "
                                          "PA.nCodActividad = DA.nCodActividad WHERE PA.nlNumItemSuc = 0"));
}

// Codes below 30 are the amounts and codes above 30 the taxes of a book; the two lists are read
// separately throughout.
Recordset TraerMontosCompraPlantilla(Database& db)
{
    return editableDef(db,
                       QStringLiteral("SELECT * FROM ParamCompra AS PC INNER JOIN DescCompra AS DC ON PC.nCodMonto = "
                                      "DC.nCodMonto WHERE PC.nlNumItemSuc = 0 AND DC.nCodMonto < 30"));
}

// Purchase taxes of the template. Code 64 depends on the working period: from October 2014 it is
// made sure to exist, before that it is hidden.
Recordset TraerImptosCompraPlantilla(Database& db)
{
    QString sql = QStringLiteral("SELECT * FROM ParamCompra AS PC INNER JOIN DescCompra AS DC ON PC.nCodMonto = "
                                 "DC.nCodMonto WHERE PC.nlNumItemSuc = 0 AND DC.nCodMonto > 30");
    // Must come before the read, so that a code added at this moment is already in the list
    // returned.
    if (desde201410())
        AgregarCodigoAltaAzucar(QStringLiteral("C"), db);
    else
        sql += QStringLiteral(" and DC.nCodMonto <> 64");
    return editableDef(db, sql);
}

Recordset TraerMontosVentaPlantilla(Database& db)
{
    return editableDef(db, QStringLiteral("SELECT * FROM ParamVenta AS PV INNER JOIN DescVenta AS DV ON PV.nCodMonto = "
                                          "DV.nCodMonto WHERE PV.nlNumItemSuc = 0 AND DV.nCodMonto < 30"));
}

// Same treatment as the purchase taxes, but the code tied to the period is 49 in sales.
Recordset TraerImptosVentaPlantilla(Database& db)
{
    QString sql = QStringLiteral("SELECT * FROM ParamVenta AS PV INNER JOIN DescVenta AS DV ON PV.nCodMonto = "
                                 "DV.nCodMonto WHERE PV.nlNumItemSuc = 0 AND DV.nCodMonto > 30");
    if (desde201410())
        AgregarCodigoAltaAzucar(QStringLiteral("V"), db);
    else
        sql += QStringLiteral(" and DV.nCodMonto <> 49");
    return editableDef(db, sql);
}

// Adds the code to the description table and, disabled, to establishments 0 and 1. "C" uses code
// 64 and "V" code 49; any other book does nothing. Establishments above 1 get no row here;
// grabaLista inserts theirs when a choice is saved.
void AgregarCodigoAltaAzucar(const QString& libro, Database& db)
{
    QString desc;
    QString param;
    QString codigo;
    if (libro == QStringLiteral("C")) {
        desc = QStringLiteral("DescCompra");
        param = QStringLiteral("ParamCompra");
        codigo = QStringLiteral("64");
    } else if (libro == QStringLiteral("V")) {
        desc = QStringLiteral("DescVenta");
        param = QStringLiteral("ParamVenta");
        codigo = QStringLiteral("49");
    } else {
        return;
    }
    // Run on every call: the keys refuse the repeats. Only the text of the outcome is kept.
    for (const QString& sql :
         {QStringLiteral("INSERT INTO ") + desc
              + QStringLiteral(" (nCodMonto, cDescTributaria, cDescDespliegue) values (") + codigo
              + QStringLiteral(",'Beb. Analcohól. Alta Azúcar','Beb. Analcohól. Alta Azúcr')"),
          QStringLiteral("INSERT INTO ") + param + QStringLiteral(" (nCodMonto, nlNumItemSuc, nHabilitado) values (")
              + codigo + QStringLiteral(",0,0)"),
          QStringLiteral("INSERT INTO ") + param + QStringLiteral(" (nCodMonto, nlNumItemSuc, nHabilitado) values (")
              + codigo + QStringLiteral(",1,0)")}) {
        // gNumErrDef is left alone on purpose of the flow: a refused repeat is the usual outcome
        // and must not look like a failure to the code that follows.
        vt::db::Error err;
        db.execute(sql, err);
        gDesErrDef = err.text;
    }
}

// nHabilitado holds 0 or 1, so a positive sum means at least one activity of the template is on.
bool HayActividadesPlantilla(Database& db)
{
    return sumaPositiva(db,
                        QStringLiteral("SELECT SUM(nHabilitado) AS Total FROM ParamActividad WHERE nlNumItemSuc = 0"));
}

// Looks at the amounts alone; an enabled tax code does not make this true.
bool HayMontosCompraPlantilla(Database& db)
{
    return sumaPositiva(
        db,
        QStringLiteral("SELECT SUM(nHabilitado) AS Total FROM ParamCompra WHERE nlNumItemSuc = 0 AND nCodMonto < 30"));
}

bool HayImptosCompraPlantilla(Database& db)
{
    return sumaPositiva(
        db,
        QStringLiteral("SELECT SUM(nHabilitado) AS Total FROM ParamCompra WHERE nlNumItemSuc = 0 AND nCodMonto > 30"));
}

bool HayMontosVentaPlantilla(Database& db)
{
    return sumaPositiva(
        db,
        QStringLiteral("SELECT SUM(nHabilitado) AS Total FROM ParamVenta WHERE nlNumItemSuc = 0 AND nCodMonto < 30"));
}

bool HayImptosVentaPlantilla(Database& db)
{
    return sumaPositiva(
        db,
        QStringLiteral("SELECT SUM(nHabilitado) AS Total FROM ParamVenta WHERE nlNumItemSuc = 0 AND nCodMonto > 30"));
}

// No condition on the establishment: the activity is switched in the template and in every
// establishment at once.
void HabilitarActividad(Database& db, int codigo, int habilitado)
{
    ejecutaDef(db, QStringLiteral("UPDATE ParamActividad SET nHabilitado = ") + n(habilitado)
                       + QStringLiteral(" WHERE nCodActividad = ") + n(codigo));
}

// Applies to the code in every establishment, the template included. Choices for a single one are
// written by saveEstablishmentCodes.
void HabilitarCodigoCompra(Database& db, int codigo, int habilitado)
{
    ejecutaDef(db, QStringLiteral("UPDATE ParamCompra SET nHabilitado = ") + n(habilitado)
                       + QStringLiteral(" WHERE nCodMonto = ") + n(codigo));
}

// Sales counterpart, with the same reach over every establishment.
void HabilitarCodigoVenta(Database& db, int codigo, int habilitado)
{
    ejecutaDef(db, QStringLiteral("UPDATE ParamVenta SET nHabilitado = ") + n(habilitado)
                       + QStringLiteral(" WHERE nCodMonto = ") + n(codigo));
}

namespace {

// With no taxable amount of the template left on, a book's taxes (30 and over) are turned off.
void configuraMontos(Database& db, const QString& tabla, bool (*hayMontosAfectos)(Database&, long),
                     const QString& rutina, bool& imptosApagados)
{
    // Establishment 0 is the template. While it keeps a taxable amount enabled, the taxes stay as
    // they are and the caller is told so.
    if (hayMontosAfectos(db, 0)) {
        imptosApagados = false;
        return;
    }
    // The update has no establishment condition, so the taxes go off everywhere and not just in
    // the template.
    if (!ejecutaDef(db,
                    QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET nHabilitado = 0 WHERE nCodMonto >= 30"))) {
        cajaError(gNumErrDef, gDesErrDef, rutina);
        // `imptosApagados` is not written on this path: the caller keeps the value it passed in.
        return;
    }
    imptosApagados = true;
}

} // namespace

// Taxable here means what HayMontosAfectosCompra tests: an enabled purchase code of 14 or less.
void wdbConfigurarMontosCompra(Database& db, bool& imptosApagados)
{
    configuraMontos(db, QStringLiteral("ParamCompra"), HayMontosAfectosCompra,
                    QStringLiteral("wdbConfigurarMontosCompra"), imptosApagados);
}

// In sales the test is HayMontosAfectosVenta, an enabled code of 10 or less.
void wdbConfigurarMontosVenta(Database& db, bool& imptosApagados)
{
    configuraMontos(db, QStringLiteral("ParamVenta"), HayMontosAfectosVenta, QStringLiteral("wdbConfigurarMontosVenta"),
                    imptosApagados);
}

// === activities and codes of one establishment ===============================================

namespace {

// Describes one list for cargaLista: the name shown in error boxes, its two statements, and
// whether an empty template deserves a message. The template statement must return description and
// code in that order, as the columns are read by position.
struct ListaCodigos {
    const char* modulo;
    const char* plantilla; // template statement, codes enabled in establishment 0
    const char* sucursal;  // the same codes enabled in the establishment of the given code
    bool avisaVacia;
};

// The only list that warns when the template has nothing enabled.
const ListaCodigos kActividades = {
    "wdbCargarActividadesSucursal",
    "SELECT cDescDespliegue, PA.nCodActividad FROM ParamActividad AS PA INNER JOIN DescActividad AS DA ON "
    "PA.nCodActividad = DA.nCodActividad WHERE PA.nlNumItemSuc = 0 AND PA.nHabilitado = 1",
    "SELECT P.nCodActividad FROM ParamActividad AS P INNER JOIN Sucursales AS S ON P.nlNumItemSuc = S.nlNumItem "
    "WHERE S.sCodSuc = ? AND P.nHabilitado = 1",
    true};
// The code range appears in both statements and must stay the same in both, or enabled codes of
// the establishment would find no item to mark.
const ListaCodigos kMontosCompra = {
    "wdbCargarMontosCompraSucursal",
    "SELECT cDescDespliegue, PC.nCodMonto FROM ParamCompra AS PC INNER JOIN DescCompra AS DC ON PC.nCodMonto = "
    "DC.nCodMonto WHERE PC.nlNumItemSuc = 0 AND PC.nHabilitado = 1 AND PC.nCodMonto < 30",
    "SELECT P.nCodMonto FROM ParamCompra AS P INNER JOIN Sucursales AS S ON P.nlNumItemSuc = S.nlNumItem WHERE "
    "S.sCodSuc = ? AND P.nHabilitado = 1 AND P.nCodMonto < 30",
    false};
const ListaCodigos kImptosCompra = {
    "wdbCargarImptosCompraSucursal",
    "SELECT cDescDespliegue, PV.nCodMonto FROM ParamCompra AS PV INNER JOIN DescCompra AS DC ON PV.nCodMonto = "
    "DC.nCodMonto WHERE PV.nlNumItemSuc = 0 AND PV.nHabilitado = 1 AND PV.nCodMonto > 30",
    "SELECT P.nCodMonto FROM ParamCompra AS P INNER JOIN Sucursales AS S ON P.nlNumItemSuc = S.nlNumItem WHERE "
    "S.sCodSuc = ? AND P.nHabilitado = 1 AND P.nCodMonto > 30",
    false};
const ListaCodigos kMontosVenta = {
    "wdbCargarMontosVentaSucursal",
    "SELECT cDescDespliegue, PV.nCodMonto FROM ParamVenta AS PV INNER JOIN DescVenta AS DV ON PV.nCodMonto = "
    "DV.nCodMonto WHERE PV.nlNumItemSuc = 0 AND PV.nHabilitado = 1 AND PV.nCodMonto < 30",
    "SELECT P.nCodMonto FROM ParamVenta AS P INNER JOIN Sucursales AS S ON P.nlNumItemSuc = S.nlNumItem WHERE "
    "S.sCodSuc = ? AND P.nHabilitado = 1 AND P.nCodMonto < 30",
    false};
const ListaCodigos kImptosVenta = {
    "wdbCargarImptosVentaSucursal",
    "SELECT cDescDespliegue, PV.nCodMonto FROM ParamVenta AS PV INNER JOIN DescVenta AS DV ON PV.nCodMonto = "
    "DV.nCodMonto WHERE PV.nlNumItemSuc = 0 AND PV.nHabilitado = 1 AND PV.nCodMonto > 30",
    "SELECT P.nCodMonto FROM ParamVenta AS P INNER JOIN Sucursales AS S ON P.nlNumItemSuc = S.nlNumItem WHERE "
    "S.sCodSuc = ? AND P.nHabilitado = 1 AND P.nCodMonto > 30",
    false};

// Fills the list with the codes enabled in the template, unchecked, and then checks those also
// enabled in the establishment. With 11, 12 and 21 in the template and 12 in the establishment,
// three items result and just 12 is checked.
void cargaLista(Database& db, const QString& codSucursal, std::vector<vt::books::CodeChoice>& lista,
                const ListaCodigos& def)
{
    const QString modulo = QString::fromLatin1(def.modulo);
    // Cleared before the read, so a failure leaves an empty list and not the one of another
    // establishment.
    lista.clear();
    auto rs = leeDef(db, QString::fromLatin1(def.plantilla));
    if (gNumErrDef != 0) {
        cajaError(gNumErrDef, gDesErrDef, modulo);
        return;
    }
    for (; !rs.eof(); rs.moveNext())
        lista.push_back({rs.value(0).toString(), rs.value(1).toLongLong(), false});
    // With no items there is nothing to check, so the establishment is not read.
    if (lista.empty()) {
        if (def.avisaVacia)
            vt::msg::MsgBox(QStringLiteral("Esto no debería ocurrir"), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Information);
        return;
    }
    auto suc = leeDef(db, QString::fromLatin1(def.sucursal), {codSucursal});
    // The items already loaded stay in the list, unchecked, after the error box.
    if (gNumErrDef != 0) {
        cajaError(gNumErrDef, gDesErrDef, modulo);
        return;
    }
    for (; !suc.eof(); suc.moveNext()) {
        const qlonglong codigo = suc.value(0).toLongLong();
        // A code enabled in the establishment but not in the template matches no item and is
        // passed over.
        for (auto& item : lista)
            if (item.code == codigo)
                item.checked = true;
    }
    suc.close();
}

// Writes the selection of a list: reset of the range, then one statement per item.
void grabaLista(Database& db, const std::vector<vt::books::CodeChoice>& lista, const QString& reset,
                const QString& tabla, const QString& alias, const QString& campoCodigo, long sucursal)
{
    // Done first so that codes absent from the list, for instance those disabled in the template,
    // end up disabled in the establishment too.
    ejecutaDef(db, reset);
    for (const auto& item : lista) {
        const int flag = item.checked ? 1 : 0;
        const int codigo = static_cast<quint8>(item.code);
        const bool ok = ejecutaDef(db, QStringLiteral("UPDATE ") + tabla + QStringLiteral(" AS ") + alias
                                           + QStringLiteral(" SET nHabilitado = ") + n(flag) + QStringLiteral(" WHERE ")
                                           + alias + QStringLiteral(".nlNumItemSuc = ") + n(sucursal)
                                           + QStringLiteral(" AND ") + campoCodigo + QStringLiteral(" = ") + n(codigo));
        // A code added to the template after the establishment was made (64, 49) has no row of its
        // own yet: the choice would be lost without one.
        if (ok && db.rowsAffected() == 0)
            ejecutaDef(db,
                       QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + campoCodigo
                           + QStringLiteral(", nlNumItemSuc, nHabilitado) VALUES (?, ?, ?)"),
                       {codigo, static_cast<qlonglong>(sucursal), flag});
    }
}

// The amounts (codes below 30) of one book of an establishment, in one transaction; with no
// taxable amount left on, the book's taxes (30 and over) are turned off too.
void grabaMontosSucursal(Database& db, long sucursal, const std::vector<vt::books::CodeChoice>& lista,
                         const QString& tabla, const QString& alias, bool (*hayMontosAfectos)(Database&, long),
                         bool& imptosApagados)
{
    // Covers the reset, the choices and the taxes that follow from them, so that other readers do
    // not see the codes half switched.
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    // Common start of both switch-offs, limited to this establishment; each use adds its own code
    // range.
    const QString apaga =
        QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET nHabilitado = 0 WHERE nlNumItemSuc = ") + n(sucursal);
    grabaLista(db, lista, apaga + QStringLiteral(" AND nCodMonto < 30"), tabla, alias, QStringLiteral("nCodMonto"),
               sucursal);
    // Asked after the choices are written and on the same database, so that it sees the new
    // selection and not the former one.
    if (hayMontosAfectos(db, sucursal)) {
        imptosApagados = false;
    } else {
        // With purchase codes 21 and 22 chosen but none up to 14, this turns off the taxes of the
        // establishment, and the flag lets the caller refresh its tax list.
        ejecutaDef(db, apaga + QStringLiteral(" AND nCodMonto >= 30"));
        imptosApagados = true;
    }
    t.commit(errT);
}

// The taxes (codes over 30) of one book of an establishment, in one transaction.
void grabaImptosSucursal(Database& db, long sucursal, const std::vector<vt::books::CodeChoice>& lista,
                         const QString& tabla, const QString& alias)
{
    // Amounts are not touched, and no check is made here of whether a taxable amount is enabled.
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    grabaLista(db, lista,
               QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET nHabilitado = 0 WHERE nlNumItemSuc = ")
                   + n(sucursal) + QStringLiteral(" AND nCodMonto > 30"),
               tabla, alias, QStringLiteral("nCodMonto"), sucursal);
    t.commit(errT);
}

} // namespace

namespace vt::books {

void loadEstablishmentCodes(Database& db, EstablishmentCodeList cual, const QString& codSucursal,
                            std::vector<CodeChoice>& lista)
{
    // Indexed by the numeric value of EstablishmentCodeList, so the order here must follow that
    // enumeration; a new list needs its entry in the same position.
    static const ListaCodigos* const kListas[] = {&kActividades, &kMontosCompra, &kImptosCompra, &kMontosVenta,
                                                  &kImptosVenta};
    cargaLista(db, codSucursal, lista, *kListas[static_cast<int>(cual)]);
}

void saveEstablishmentCodes(Database& db, EstablishmentCodeList cual, long sucursal,
                            const std::vector<CodeChoice>& lista, bool& imptosApagados)
{
    // `imptosApagados` is written by the two amount cases alone; for activities and taxes it keeps
    // the caller's value.
    switch (cual) {
    case EstablishmentCodeList::Activities: {
        // A transaction around the reset and the choices: without it a stop in between would leave
        // the establishment with its activities disabled.
        vt::db::Error errT;
        vt::db::Transaction t(db, errT);
        grabaLista(db, lista,
                   QStringLiteral("UPDATE ParamActividad SET nHabilitado = 0 WHERE nlNumItemSuc = ") + n(sucursal),
                   QStringLiteral("ParamActividad"), QStringLiteral("PA"), QStringLiteral("nCodActividad"), sucursal);
        t.commit(errT);
        break;
    }
    case EstablishmentCodeList::PurchaseAmounts:
        grabaMontosSucursal(db, sucursal, lista, QStringLiteral("ParamCompra"), QStringLiteral("PC"),
                            HayMontosAfectosCompra, imptosApagados);
        break;
    case EstablishmentCodeList::PurchaseTaxes:
        grabaImptosSucursal(db, sucursal, lista, QStringLiteral("ParamCompra"), QStringLiteral("PC"));
        break;
    case EstablishmentCodeList::SalesAmounts:
        grabaMontosSucursal(db, sucursal, lista, QStringLiteral("ParamVenta"), QStringLiteral("PV"),
                            HayMontosAfectosVenta, imptosApagados);
        break;
    case EstablishmentCodeList::SalesTaxes:
        grabaImptosSucursal(db, sucursal, lista, QStringLiteral("ParamVenta"), QStringLiteral("PV"));
        break;
    }
}

} // namespace vt::books

// === book settings per establishment and month ===============================================

namespace {

// A book of the settings: its number in the work table TiposIngreso and the suffix of its columns
// in SucDetalles, so that "nIng", "nOri" and "nSuc" plus the suffix name its three settings.
struct Libro {
    int numero;
    const char* sufijo;
};
// Position and number differ from the fourth entry on: position 3 is book 4, VenNac, and there is
// no book 3. These numbers are also not those of establishmentBookColumn, where Rem is 1 and Com
// is 3.
const std::array<Libro, 7> kLibros = {
    {{0, "Rem"}, {1, "Ret"}, {2, "Com"}, {4, "VenNac"}, {5, "VenExp"}, {6, "VenBol"}, {7, "GuiaDesp"}}};

// The settings of the seven books of an establishment and month, in book order; empty values
// (the dispatch-guide columns of older rows) read as 0.
struct Ajustes {
    // The three arrays are indexed by position in kLibros, not by book number.
    std::array<int, 7> ing{};
    std::array<int, 7> ori{};
    std::array<int, 7> suc{};
};

// Reads one month of one establishment. False means either no row or a failed read; callers that
// care look at gNumErrDef, which is 0 in the first case.
bool leeAjustes(Database& db, long sucursal, int mes, Ajustes& a)
{
    auto rs = leeDef(db, QStringLiteral("SELECT * FROM SucDetalles WHERE nlNumItemSuc = ") + n(sucursal)
                             + QStringLiteral(" AND nMesWrk = ") + n(mes));
    if (gNumErrDef != 0 || rs.eof())
        return false;
    for (std::size_t i = 0; i < kLibros.size(); ++i) {
        const QString s = QString::fromLatin1(kLibros[i].sufijo);
        // toInt turns a null or non-numeric value into 0.
        a.ing[i] = rs.value(QStringLiteral("nIng") + s).toInt();
        a.ori[i] = rs.value(QStringLiteral("nOri") + s).toInt();
        a.suc[i] = rs.value(QStringLiteral("nSuc") + s).toInt();
    }
    rs.close();
    return true;
}

// `hay` separates a book absent from the work table from one whose settings are all 0.
struct FilaTipos {
    int ingreso = 0;
    int origen = 0;
    int sucursal = 0;
    bool hay = false;
};

// The work table's rows by book number.
std::array<FilaTipos, 8> leeTiposIngreso(Database& db)
{
    // Eight places because the index is the book number, 0 to 7. Place 3 belongs to no book of
    // kLibros and is not read by the loops over them.
    std::array<FilaTipos, 8> filas{};
    auto rs = leeDef(db, QStringLiteral("SELECT * FROM TiposIngreso"));
    // The error is tested before the recordset is touched. After a failed read the result is all
    // empty, so callers must test gNumErrDef themselves.
    for (; gNumErrDef == 0 && !rs.eof(); rs.moveNext()) {
        const int libro = rs.value(QStringLiteral("nLibro")).toInt();
        // Guards the array index against a number outside 0 to 7; such a row is skipped.
        if (libro < 0 || libro > 7)
            continue;
        // Should a book have several rows, the last one read wins.
        filas[libro] = {rs.value(QStringLiteral("nIngreso")).toInt(), rs.value(QStringLiteral("nOrigen")).toInt(),
                        rs.value(QStringLiteral("nSucursal")).toInt(), true};
    }
    return filas;
}

// Writes every listed book's entry mode and origin (and its assignment when `conSucursal`) from
// the work table: the month and, with `diciembre`, every later month take the step's settings
// as shown, an unchanged book included.
void grabaTiposIngreso(Database& db, long sucursal, int mes, bool diciembre, bool conSucursal,
                       const std::array<bool, 7>& listados, const std::vector<vt::books::MesLibro>& conservados)
{
    // The work table is read before anything is written; if it cannot be read, the settings stay
    // untouched.
    const auto filas = leeTiposIngreso(db);
    if (gNumErrDef != 0)
        return;
    // The books of later months kept as they are: their settings read before the months are
    // written, put back after, all in one transaction.
    std::vector<std::pair<vt::books::MesLibro, Ajustes>> previos;
    for (const vt::books::MesLibro& c : conservados) {
        Ajustes a;
        // Only months that the update below reaches need restoring: without `diciembre`, or for a
        // month not after the given one, the entry is dropped.
        if (!diciembre || c.mes <= mes)
            continue;
        if (!leeAjustes(db, sucursal, c.mes, a)) {
            // No error but no row: 3021 is set by hand, so that the caller finds a failure in
            // gNumErrDef instead of taking the unsaved settings as saved.
            if (gNumErrDef == 0)
                gNumErrDef = 3021;
            return;
        }
        previos.emplace_back(c, a);
    }
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    if (!errT.ok()) {
        recordDefinitionsError(errT);
        return;
    }
    QStringList sets;
    for (std::size_t i = 0; i < kLibros.size(); ++i) {
        // Two indexes meet here: the work table goes by book number, `listados` by position in
        // kLibros.
        const FilaTipos& f = filas[kLibros[i].numero];
        // A book that is not listed, or has no row in the work table, is left out of the update
        // and keeps its settings.
        if (!listados[i] || !f.hay)
            continue;
        const QString s = QString::fromLatin1(kLibros[i].sufijo);
        sets << QStringLiteral("nIng") + s + QStringLiteral(" = ") + n(f.ingreso);
        sets << QStringLiteral("nOri") + s + QStringLiteral(" = ") + n(f.origen);
        if (conSucursal)
            sets << QStringLiteral("nSuc") + s + QStringLiteral(" = ") + n(f.sucursal);
    }
    // No book to write: an UPDATE with an empty SET would be refused.
    if (sets.isEmpty())
        return;
    // With `diciembre`, month 5 writes months 5 to 12 in one statement; without it, month 5 alone.
    // A failure returns without a commit, so nothing stays.
    if (!ejecutaDef(db, QStringLiteral("UPDATE SucDetalles SET ") + sets.join(QStringLiteral(", "))
                            + (diciembre ? QStringLiteral(" WHERE nMesWrk >= ") : QStringLiteral(" WHERE nMesWrk = "))
                            + n(mes) + QStringLiteral(" AND nlNumItemSuc = ") + n(sucursal)))
        return;
    // Puts back the kept books after the general update, which has just written over them. Entry
    // mode and origin are restored; the assignment in nSuc is not part of this.
    for (const auto& [c, a] : previos) {
        for (std::size_t i = 0; i < kLibros.size(); ++i) {
            // `c.libro` is a book number, so its position is looked up to find the suffix and the
            // saved values.
            if (kLibros[i].numero != c.libro)
                continue;
            const QString s = QString::fromLatin1(kLibros[i].sufijo);
            if (!ejecutaDef(db,
                            QStringLiteral("UPDATE SucDetalles SET nIng") + s + QStringLiteral(" = ?, nOri") + s
                                + QStringLiteral(" = ? WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
                            {a.ing[i], a.ori[i], c.mes, qlonglong(sucursal)}))
                return;
        }
    }
    // The failure of the commit is recorded too, as gNumErrDef is the way the caller learns of it.
    if (!t.commit(errT))
        recordDefinitionsError(errT);
}

// The later months whose listed books the work table would change (entry mode or origin).
bool cambiosPosteriores(Database& db, long sucursal, int mes, const std::array<bool, 7>& listados,
                        std::vector<vt::books::MesLibro>& cambios)
{
    // Emptied first, so that a failed read does not leave the changes of an earlier call.
    cambios.clear();
    const auto filas = leeTiposIngreso(db);
    if (gNumErrDef != 0)
        return false;
    // Starts after the given month: month 10 checks 11 and 12, and month 12 checks none and gives
    // an empty list.
    for (int m = mes + 1; m <= 12; ++m) {
        Ajustes a;
        if (!leeAjustes(db, sucursal, m, a)) {
            if (gNumErrDef != 0)
                return false;
            continue; // no row of that month: nothing written there
        }
        for (std::size_t i = 0; i < kLibros.size(); ++i) {
            const FilaTipos& f = filas[kLibros[i].numero];
            // A difference in the assignment alone is not reported. The pairs added have the form
            // that GrabarTiposIngreso takes back as the books to keep.
            if (listados[i] && f.hay && (f.ingreso != a.ing[i] || f.origen != a.ori[i]))
                cambios.push_back({m, kLibros[i].numero});
        }
    }
    return true;
}

// Books whose nSuc is not 0 in the row of establishment 1 for that month. `ok` is false when the
// row is absent or unreadable, and then no book is listed.
std::array<bool, 7> librosDeCasaMatriz(Database& db, int mes, bool& ok)
{
    std::array<bool, 7> listados{};
    Ajustes casa;
    ok = leeAjustes(db, 1, mes, casa);
    for (std::size_t i = 0; i < kLibros.size(); ++i)
        listados[i] = ok && casa.suc[i] != 0;
    return listados;
}

} // namespace

bool LeerTiposIngresoSucursal(Database& db, long sucursal, int mes, int& rem, int& ret, int& com, int& venNac,
                              int& venExp, int& venBol, int& guiaDesp)
{
    Ajustes a;
    // On failure none of the output arguments is written.
    if (!leeAjustes(db, sucursal, mes, a))
        return false;
    // The positions follow kLibros: a change in its order has to be repeated here.
    rem = a.ing[0];
    ret = a.ing[1];
    com = a.ing[2];
    venNac = a.ing[3];
    venExp = a.ing[4];
    venBol = a.ing[5];
    guiaDesp = a.ing[6];
    return true;
}

Recordset CargarTiposIngreso(Database& db, long sucursal, int mes, bool casaMatriz)
{
    // Starts with the seven books listed; the selection by establishment 1 replaces it when it
    // applies.
    std::array<bool, 7> listados;
    listados.fill(true);
    if (casaMatriz) {
        bool ok = false;
        listados = librosDeCasaMatriz(db, mes, ok);
        if (!ok)
            return Recordset();
    }
    Ajustes propios;
    // Read before the work table is written: without settings of its own for the month, no row is
    // added and the result is a recordset that was never opened.
    if (!leeAjustes(db, sucursal, mes, propios))
        return Recordset();
    // Only the work table is written: the settings of the month stay as they are until saved.
    vt::db::Error errT;
    vt::db::Transaction t(db, errT);
    // Rows are added to whatever the work table holds. EliminarTiposIngreso has to empty it
    // beforehand, or the rows of an earlier load would be returned as well.
    for (std::size_t i = 0; i < kLibros.size(); ++i)
        if (listados[i])
            ejecutaDef(
                db,
                QStringLiteral("INSERT INTO TiposIngreso (nLibro, nIngreso, nOrigen, nSucursal) VALUES (?, ?, ?, ?)"),
                {kLibros[i].numero, propios.ing[i], propios.ori[i], propios.suc[i]});
    t.commit(errT);
    // Opened after the commit, on the whole work table. The caller edits these rows and the Grabar
    // functions later read them back.
    return editableDef(db, QStringLiteral("SELECT * FROM TiposIngreso"));
}

void GrabarTiposIngreso(Database& db, long sucursal, int mes, bool diciembre,
                        const std::vector<vt::books::MesLibro>& conservados)
{
    bool ok = false;
    // The books are limited to those assigned in establishment 1 for the month; if that row cannot
    // be read nothing is saved. The assignment columns are not written on this path.
    const auto listados = librosDeCasaMatriz(db, mes, ok);
    if (!ok)
        return;
    grabaTiposIngreso(db, sucursal, mes, diciembre, false, listados, conservados);
}

void GrabarTiposIngresoSucursal(Database& db, long sucursal, int mes, bool diciembre,
                                const std::vector<vt::books::MesLibro>& conservados)
{
    // Here the seven books count as listed, and their nSuc assignment is saved along with entry
    // mode and origin.
    std::array<bool, 7> todos;
    todos.fill(true);
    grabaTiposIngreso(db, sucursal, mes, diciembre, true, todos, conservados);
}

namespace vt::books {

bool tiposIngresoMesesSiguientes(Database& db, long sucursal, int mes, bool casaMatriz, std::vector<MesLibro>& cambios)
{
    // Reset because the answer below depends on it: an error left by an earlier operation would
    // pass for a failure of this one.
    gNumErrDef = 0;
    std::array<bool, 7> listados;
    listados.fill(true);
    if (!casaMatriz) {
        bool ok = false;
        listados = librosDeCasaMatriz(db, mes, ok);
        if (!ok) {
            cambios.clear();
            // Establishment 1 having no row for the month is not a failure: there are no listed
            // books, so no changes, and the answer is true.
            return gNumErrDef == 0;
        }
    }
    return cambiosPosteriores(db, sucursal, mes, listados, cambios);
}

} // namespace vt::books

// Empties the work table, so that the next CargarTiposIngreso starts from nothing.
void EliminarTiposIngreso(Database& db) { ejecutaDef(db, QStringLiteral("DELETE FROM TiposIngreso")); }

bool ExisteOrigenLibroSucursales(Database& db, int libro, int mes)
{
    QString columna;
    for (const Libro& l : kLibros)
        if (l.numero == libro)
            columna = QStringLiteral("nOri") + QString::fromLatin1(l.sufijo);
    // A number that is not in kLibros, such as 3, has no column and is answered false without a
    // query.
    if (columna.isEmpty())
        return false;
    // Establishments 0 and 1 are excluded; one establishment with an origin other than 9 is
    // enough. The column name comes from the fixed table, so it can go into the text.
    return hayFila(db, QStringLiteral("SELECT ") + columna
                           + QStringLiteral(" FROM SucDetalles WHERE nlNumItemSuc > 1 AND nMesWrk = ") + n(mes)
                           + QStringLiteral(" AND ") + columna + QStringLiteral(" <> 9"));
}

bool HayLibrosAsignadosMes(Database& db, int mes)
{
    // Adds up the assignments of establishment 1 for the month. Nz is needed for the guide column:
    // if it were null in the row, its sum and with it the whole addition would be null.
    auto rs =
        leeDef(db, QStringLiteral("SELECT (SUM(nSucRem) + SUM(nSucRet) + SUM(nSucCom) + SUM(nSucVenNac) + "
                                  "SUM(nSucVenExp) + SUM(nSucVenBol) + Sum(Nz(nSucGuiaDesp, 0))) AS nAsignado FROM "
                                  "SucDetalles WHERE nlNumItemSuc = 1 AND nMesWrk = ")
                       + n(mes));
    if (gNumErrDef != 0 || rs.eof())
        return false;
    // Null when the month has no row, since SUM has nothing to add; that counts as nothing
    // assigned.
    const QVariant v = rs.value(QStringLiteral("nAsignado"));
    rs.close();
    return !v.isNull() && v.toDouble() != 0;
}

bool AsignarDefinicionBasicaEn(Database& db, long sucursal, int mes, bool diciembre, vt::db::Error& err)
{
    QStringList sets;
    // Every book gets entry mode 1 and origin 0. The GuiaDesp columns are among them and must
    // exist, or the whole update fails.
    for (const Libro& l : kLibros) {
        const QString s = QString::fromLatin1(l.sufijo);
        sets << QStringLiteral("nIng") + s + QStringLiteral(" = 1, nOri") + s + QStringLiteral(" = 0");
    }
    vt::db::Transaction t(db, err);
    // The chain stops at the first failure and leaves its error in `err`. The last two statements
    // have no condition: they enable every code of both books in every establishment, not just in
    // the one given.
    const bool ok =
        err.ok()
        && db.execute(QStringLiteral("UPDATE SucDetalles SET ") + sets.join(QStringLiteral(" , "))
                          + (diciembre ? QStringLiteral(" WHERE nMesWrk >= ?") : QStringLiteral(" WHERE nMesWrk = ?"))
                          + QStringLiteral(" AND nlNumItemSuc = ?"),
                      {mes, static_cast<qlonglong>(sucursal)}, err)
        && db.execute(QStringLiteral("UPDATE ParamVenta SET nHabilitado = 1"), err)
        && db.execute(QStringLiteral("UPDATE ParamCompra SET nHabilitado = 1"), err);
    // Without the commit the transaction is undone on return, so the basic definition is written
    // whole or not at all.
    return ok && t.commit(err);
}

void AsignarDefinicionBasica(Database*& db, long sucursal, int mes, bool diciembre)
{
    // Created at first use; later calls work with the same manager.
    if (!gGestorBDAsistente)
        gGestorBDAsistente = std::make_unique<vt::db::AliasManager>();
    const QString alias = QStringLiteral("DefNol");
    vt::db::Error err;
    // Frees the alias in case it is still open, since it is about to be opened again on a path
    // that may have changed. The outcome is recorded but does not stop the routine.
    gGestorBDAsistente->closeAlias(alias, err);
    recordDefinitionsError(err);

    gRutaDefinicionAsistente = gSesionLibros.sRutaDefinicion;
    gGestorBDAsistente->openAlias(gRutaDefinicionAsistente, alias, err, false);
    recordDefinitionsError(err);
    // Taken before `err` is tested; the pointer is used only inside the branch where the opening
    // went well.
    db = gGestorBDAsistente->database(alias);

    if (err.ok()) {
        // Has to run before the assignment, whose update names the dispatch-guide columns that
        // older files may not have.
        AgregarColGuiaDespSucDetalles(*db);
        // A separate error, so that the outcome of the assignment is recorded by itself and not
        // mixed with that of the alias.
        vt::db::Error errT;
        AsignarDefinicionBasicaEn(*db, sucursal, mes, diciembre, errT);
        recordDefinitionsError(errT);
    }
    gGestorBDAsistente->closeAlias(alias, err);
    // The database object belonged to the alias just closed.
    db = nullptr;
}

// === code checks, tax-code switching, version ================================================

namespace {

// Stores the totals per establishment as the query Tmp1 and lists the names of the establishments
// whose total is 0. `totales` must return the columns nHabilitadoTotal and nlNumItem, which the
// second statement uses.
bool sucursalesSin(Database& db, Recordset& rs, const QString& totales)
{
    vt::db::Error err;
    // Removes a Tmp1 that an earlier run may have left, as the creation below needs the name free.
    // An error from this drop does not decide the result.
    db.dropQuery(QStringLiteral("Tmp1"), err);
    recordDefinitionsError(err);
    db.createQuery(QStringLiteral("Tmp1"), totales, err);
    recordDefinitionsError(err);
    // Read whole when it opens, so the scratch query can be dropped while the caller keeps it.
    rs = editableDef(db, QStringLiteral("SELECT sNomSuc FROM Sucursales AS SC INNER JOIN Tmp1 AS T1 ON SC.nlNumItem = "
                                        "T1.nlNumItem WHERE nHabilitadoTotal = 0"));
    // Worked out before the query is dropped, because the drop records its own outcome in
    // gNumErrDef.
    const bool hay = gNumErrDef == 0 && !rs.eof();
    db.dropQuery(QStringLiteral("Tmp1"), err);
    recordDefinitionsError(err);
    return hay;
}

} // namespace

bool SucursalesSinActividad(Database& db, Recordset& rs)
{
    // Each group holds one establishment, so MIN(nlNumItemSuc) is simply its item, renamed for the
    // join. The template, item 0, is left out.
    return sucursalesSin(db, rs,
                         QStringLiteral("SELECT SUM(nHabilitado) AS nHabilitadoTotal, MIN(nlNumItemSuc) AS nlNumItem "
                                        "FROM ParamActividad WHERE nlNumItemSuc > 0 GROUP BY nlNumItemSuc"));
}

bool SucursalesSinMontosCompra(Database& db, Recordset& rs)
{
    // Amounts alone are added up: an establishment with taxes enabled but no purchase amount is
    // listed.
    return sucursalesSin(db, rs,
                         QStringLiteral("SELECT SUM(nHabilitado) AS nHabilitadoTotal, MIN(nlNumItemSuc) AS nlNumItem "
                                        "FROM ParamCompra WHERE nlNumItemSuc > 0 AND nCodMonto < 30 GROUP BY "
                                        "nlNumItemSuc"));
}

bool SucursalesSinMontosVenta(Database& db, Recordset& rs)
{
    // Sales counterpart, also limited to codes below 30.
    return sucursalesSin(db, rs,
                         QStringLiteral("SELECT SUM(nHabilitado) AS nHabilitadoTotal, MIN(nlNumItemSuc) AS nlNumItem "
                                        "FROM ParamVenta WHERE nlNumItemSuc > 0 AND nCodMonto < 30 GROUP BY "
                                        "nlNumItemSuc"));
}

// In purchases the taxable amounts are the enabled codes up to 14, the range 11 to 14 of group 10.
// Establishment 0 asks about the template. A failed read answers false, the same as none enabled.
bool HayMontosAfectosCompra(Database& db, long sucursal)
{
    return hayFila(db, QStringLiteral("SELECT * FROM ParamCompra AS PC WHERE PC.nHabilitado = 1 AND PC.nlNumItemSuc = ")
                           + n(sucursal) + QStringLiteral(" AND nCodMonto <= 14"));
}

// In sales the limit is 10, as group 10 is a single code there.
bool HayMontosAfectosVenta(Database& db, long sucursal)
{
    return hayFila(db, QStringLiteral("SELECT * FROM ParamVenta AS PV WHERE PV.nHabilitado = 1 AND PV.nlNumItemSuc = ")
                           + n(sucursal) + QStringLiteral(" AND nCodMonto <= 10"));
}

namespace {

void habilitaBloque(Database& db, const QString& tabla, int alta, long sucursal, int habilitado)
{
    // Codes 42 to 47 plus one that differs by book: 64 for purchases, 49 for sales. Code 41 and
    // code 48 are not part of the block.
    const QString bloque = QStringLiteral("(nCodMonto >= 42 AND nCodMonto <= 47) or nCodMonto = ") + n(alta);
    QString sql = QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET nHabilitado = ") + n(habilitado);
    // Establishment 1 has no establishment condition: its switch reaches every row of the block,
    // the template included. Any other number changes its own rows alone.
    if (sucursal == 1)
        sql += QStringLiteral(" WHERE ") + bloque;
    else
        sql += QStringLiteral(" WHERE (nlNumItemSuc = ") + n(sucursal) + QStringLiteral(") AND (") + bloque
               + QStringLiteral(")");
    ejecutaDef(db, sql);
}

} // namespace

// Switches the purchase block, whose extra code is 64, the one AgregarCodigoAltaAzucar adds for
// book "C".
void HabilitarImptosCompraSucursal(Database& db, long sucursal, int habilitado)
{
    habilitaBloque(db, QStringLiteral("ParamCompra"), 64, sucursal, habilitado);
}

// Switches the sales block, with code 49 as the extra one.
void HabilitarImptosVentaSucursal(Database& db, long sucursal, int habilitado)
{
    habilitaBloque(db, QStringLiteral("ParamVenta"), 49, sucursal, habilitado);
}

// The value is stored as text. It is an update only: if Parametros has no 'Version' row, nothing
// is written and no error arises.
void GrabarVersionDefinicion(Database& db, int version)
{
    ejecutaDef(db, QStringLiteral("UPDATE Parametros SET sValor = '") + n(version)
                       + QStringLiteral("' WHERE sCampo = 'Version' "));
}

namespace vt::books {

QString definitionsGeneration(Database& db)
{
    vt::db::Error err;
    const QVariant v = db.scalar(QStringLiteral("SELECT sValor FROM Parametros WHERE sCampo = 'Generacion'"), {}, err);
    // A failed read gives an empty text, so a caller comparing two values should not take empty as
    // a known generation.
    return err.ok() ? v.toString().trimmed() : QString();
}

// Replaces the value by a new UUID, so it differs from the earlier ones and a reader that kept the
// old value can notice the change.
bool renewDefinitionsGeneration(Database& db, vt::db::Error& err)
{
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    // Delete and insert instead of an update, so it works whether or not the row exists and leaves
    // a single one. If either fails, the return without a commit keeps the former value.
    if (!db.execute(QStringLiteral("DELETE FROM Parametros WHERE sCampo = 'Generacion'"), err)
        || !db.execute(QStringLiteral("INSERT INTO Parametros (sCampo, sValor) VALUES ('Generacion', ?)"),
                       {QUuid::createUuid().toString(QUuid::WithoutBraces)}, err))
        return false;
    return tx.commit(err);
}

} // namespace vt::books
