// The upkeep of the administration database at each start, before anyone logs in: clean-up of the
// "REPRESENTANTE" settings, the tables of later releases, and the release notice (or, in an edition of
// another year, the yearly rollover).

#include "admin/ActualizaBase.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/TraspasoAnio.h"
#include "admin/internal/AdminTables.h"

#include "platform/db/Transaction.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <optional>
#include <vector>

using vt::admin::AdminOperation;

namespace {

bool setError(QString* errorText, const vt::db::Error& err)
{
    if (errorText)
        *errorText = err.text;
    return false;
}

} // namespace

bool EliminaRepresentantesSinProducto(QString* errorText)
{
    AdminOperation op;
    if (!op.open()
        || !op.db().execute(QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_PROD = 0 "
                                           "AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                            op.err))
        return setError(errorText, op.err);
    return true;
}

bool DepuraRepresentantesRepetidos(QString* errorText)
{
    AdminOperation op;
    if (!op.open())
        return setError(errorText, op.err);
    vt::db::Transaction tx(op.db(), op.err);
    if (!op.err.ok())
        return setError(errorText, op.err);
    std::vector<qlonglong> products;
    {
        auto rs = op.db().openRecordset(QStringLiteral("SELECT ID_PROD, PROD_CODIGO, PROD_ANIO FROM ADM_PRODUCTO "
                                                       "WHERE PROD_ANIO = ?"),
                                        {gAnoPrograma}, op.err);
        while (op.err.ok() && !rs.eof()) {
            products.push_back(rs.value(0).toLongLong());
            rs.moveNext();
            op.err = rs.lastError();
        }
    }
    for (qlonglong product : products) {
        if (!op.err.ok())
            break;
        std::vector<qlonglong> taxpayers;
        auto rs =
            op.db().openRecordset(QStringLiteral("SELECT ID_CONTRIB FROM ADM_CONSTANTE_CONTRIB_PROD "
                                                 "WHERE ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE' "
                                                 "GROUP BY ID_PROD, CONST_CP_NOMBRE, ID_CONTRIB HAVING COUNT(*) > 1"),
                                  {product}, op.err);
        while (op.err.ok() && !rs.eof()) {
            taxpayers.push_back(rs.value(0).toLongLong());
            rs.moveNext();
            op.err = rs.lastError();
        }
        rs.close();
        for (qlonglong taxpayer : taxpayers) {
            if (!op.err.ok())
                break;
            // The row with the lowest key survives, whatever the values.
            op.db().execute(
                QStringLiteral("DELETE FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND ID_PROD = ? "
                               "AND CONST_CP_NOMBRE = 'REPRESENTANTE' AND ID_CONST_CP > "
                               "(SELECT MIN(ID_CONST_CP) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                               "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE')"),
                {taxpayer, product, taxpayer, product}, op.err);
        }
    }
    if (!op.err.ok() || !tx.commit(op.err))
        return setError(errorText, op.err);
    return true;
}

void CreaTablaConfigCorreo()
{
    AdminOperation op;
    if (op.open())
        op.db().execute(QString::fromUtf8(vt::admin::CreateMailConfigTableSql), op.err);
}

int32_t EscribeMarcaBVACT(const QString& clave, const QString& valor)
{
    return vt::ini::writeString(vt::admin::configIniPath(), QStringLiteral("BVACT"), clave, valor);
}

namespace {

int32_t countRepresentatives(const QString& sql, const QVariantList& params)
{
    AdminOperation op;
    if (!op.open())
        return 0;
    const QVariant v = op.db().scalar(sql, params, op.err);
    return op.err.ok() ? vt::admin::toInt32(v).value_or(0) : 0;
}

} // namespace

int32_t CuentaRepresentanteContribProd(double idContrib, int32_t idProd)
{
    return countRepresentatives(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                               "AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                                {idContrib, idProd});
}

int32_t CuentaRepresentanteContrib(double idContrib)
{
    return countRepresentatives(QStringLiteral("SELECT COUNT(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                               "AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                                {idContrib});
}

namespace vt::admin {

bool upgradeAdminDatabase(int majorVersion)
{
    // The daily steps on one connection; the message and the yearly rollover after them go as
    // before.
    std::optional<AdminRun> run(std::in_place);
    QString error;
    if (!EliminaRepresentantesSinProducto(&error) || !DepuraRepresentantesRepetidos(&error)) {
        // The database cannot be opened or read: the start-up stops after this message (or after
        // its own, naming the file another program holds).
        if (!administrationHeld())
            failAdminOperation(error);
        return false;
    }
    CreaTablaComunaContrib();
    CreaTablaComunaPostalContrib();
    CreaTablaActividadContrib();

    // From here on the first error ends the upkeep quietly.
    QString why;
    bool mailColumnThere = false;
    if (ExisteTablaAdmin(QString::fromUtf8(MailConfigTable), &why)) {
        AdminOperation op;
        if (!op.open())
            return true;
        mailColumnThere = op.db().columnExists(QString::fromUtf8(MailConfigTable), QStringLiteral("RUT_EMP"));
        if (!mailColumnThere && !op.db().execute(QString::fromUtf8(AddRutEmpToMailConfigSql), op.err))
            return true;
    } else {
        if (!why.isEmpty())
            return true;
        CreaTablaConfigCorreo();
    }
    // The column there already is the usual end. An edition of another year goes on while its
    // rollover mark is not set: a start killed after the column was added has not rolled over.
    if (mailColumnThere
        && (majorVersion == ProgramMajorVersion || LeeMarcaBVACT(QStringLiteral("BV20R001")) == QLatin1String("SI")))
        return true;

    {
        AdminOperation op;
        if (!op.open())
            return true;
        const QStringList tables = op.db().tables(op.err);
        if (!op.err.ok())
            return true;
        op.close();
        if (!tables.contains(QString::fromUtf8(YearCloseControlTable), Qt::CaseSensitive))
            CreaTablaCtrlCierreAnio();
    }

    run.reset();
    if (majorVersion == ProgramMajorVersion) {
        if (LeeMarcaBVACT(QStringLiteral("BV21R001")) != QLatin1String("SI"))
            msg::MsgBox(QStringLiteral("Antes de ingresar por primera vez al ") + msg::programTitle() + QLatin1Char(' ')
                            + QString::number(majorVersion)
                            + QStringLiteral(", debe ingresar a BV-Administrador y verificar asignación Tipo Regimen "
                                             "y Actividades."),
                        msg::Buttons::Ok, msg::Icon::Information, msg::programTitle());
        return true;
    }

    // An edition of another year: the yearly rollover.
    if (LeeMarcaBVACT(QStringLiteral("BV20R001")) == QLatin1String("SI"))
        return true;
    int greatest = 0;
    {
        AdminOperation op;
        if (!op.open())
            return true;
        const QVariant v = op.db().scalar(QStringLiteral("SELECT MAX(PROD_ANIO) FROM ADM_PRODUCTO"), {}, op.err);
        if (!op.err.ok() || v.isNull())
            return true;
        greatest = v.toInt();
    }
    if (greatest < 2008 || greatest > gAnoPrograma)
        return true;
    // The mark says "done" only once every year and its follow-up steps have committed; a start
    // that fails or is killed before leaves it unset or "NO", and the next start walks the years
    // again (each step adds nothing the second time).
    bool allDone = true;
    for (int year = greatest; year <= gAnoPrograma; ++year) {
        if (!TraspasaAnioAdministracion(year)) {
            allDone = false;
            continue;
        }
        const bool relations = TraspasaRelacionesContribAnio(year);
        const bool representatives = TraspasaRepresentantesAnio(year);
        allDone = allDone && relations && representatives;
    }
    EscribeMarcaBVACT(QStringLiteral("BV20R001"), allDone ? QStringLiteral("SI") : QStringLiteral("NO"));
    return true;
}

} // namespace vt::admin

bool ActualizaBaseAdministracion() { return vt::admin::upgradeAdminDatabase(vt::admin::ProgramMajorVersion); }
