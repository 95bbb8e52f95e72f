// The taxpayers the logged user may open (the taxpayer window's lists are filled by
// ui/TaxpayerListWidgets.h), the load of the chosen taxpayer into the session, and the administration
// console started and awaited.

#include "admin/TaxpayerLists.h"

#include "admin/DbfHelpers.h"
#include "session/FeedState.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/Contribuyente.h"
#include "admin/SessionStart.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "session/UserSession.h"

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::admin {

QString rutForLists(const QVariant& storedRut)
{
    QString rut = storedRut.isNull() ? QString() : storedRut.toString();
    rut.remove(QLatin1Char('-'));
    rut = (QStringLiteral("000000000") + rut.trimmed()).right(9);
    return FormatoRut(rut, 0);
}

QString detailEntry(const QString& nomCorto, const QString& rutFormateado, const QString& estado)
{
    return nomCorto.leftJustified(30, QLatin1Char(' '), true) + rutFormateado + QString(7, QLatin1Char(' ')) + estado;
}

} // namespace vt::admin

namespace {

constexpr int16_t kReleaseYear = 2021;
constexpr int kReservedTaxpayer = 2589;

// The selection of the lists: with a login name, the taxpayers of the user in this product (or
// the next id); without one, every taxpayer of this product. search adds the prefix condition.
QString selectionSql(bool withLogin, bool search)
{
    if (withLogin || search) {
        QString sql = QStringLiteral(
            "SELECT DISTINCT C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO "
            "FROM (ADM_NCONTRIB AS C INNER JOIN ADM_PROD_POR_NCONTRIB AS P ON C.ID_CONTRIB = P.ID_CONTRIB) "
            "INNER JOIN ADM_USUARIO_NCONTRIB AS U ON C.ID_CONTRIB = U.ID_CONTRIB "
            "WHERE (P.ID_PROD = :prod OR P.ID_PROD = :prod + 1) AND U.ID_USUARIO = :usr "
            "AND C.ID_CONTRIB <> :reserved AND C.NC_ESTADO = 1 AND P.PPNC_ANIO = :anio");
        if (!withLogin) // no user to restrict by: the taxpayers of the product alone
            sql = QStringLiteral(
                "SELECT DISTINCT C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO "
                "FROM ADM_NCONTRIB AS C INNER JOIN ADM_PROD_POR_NCONTRIB AS P ON C.ID_CONTRIB = P.ID_CONTRIB "
                "WHERE P.ID_PROD = :prod AND C.ID_CONTRIB <> :reserved AND C.NC_ESTADO = 1 AND P.PPNC_ANIO = :anio");
        if (search)
            // A plain prefix comparison: no character of the text acts as a wildcard.
            sql += QStringLiteral(" AND (Left(C.NC_RUT, Len(:pattern)) = :pattern COLLATE NOCASE"
                                  " OR Left(C.NC_NOMCORTO, Len(:pattern)) = :pattern COLLATE NOCASE)");
        sql += QStringLiteral(" ORDER BY C.NC_RUT, C.NC_NOMCORTO");
        return sql;
    }
    return QStringLiteral(
        "SELECT C.NC_RUT, C.ID_CONTRIB, C.NC_NOMCORTO "
        "FROM ADM_NCONTRIB AS C INNER JOIN ADM_PROD_POR_NCONTRIB AS P ON C.ID_CONTRIB = P.ID_CONTRIB "
        "WHERE P.ID_PROD = :prod AND C.ID_CONTRIB <> :reserved AND P.PPNC_ANIO = :anio AND C.NC_ESTADO = 1 "
        "ORDER BY C.NC_RUT, Cat(C.NC_NOMBRE, C.NC_PATERNO, C.NC_MATERNO, C.NC_NOMFANTA)");
}

} // namespace

namespace vt::admin {

std::vector<TaxpayerListRow> taxpayerSelection(bool search, const QString& text)
{
    std::vector<TaxpayerListRow> rows;
    AdminOperation op;
    op.quiet();
    if (!op.open())
        return rows;
    vt::db::Error& err = op.err;
    vt::db::Database* db = &op.db();
    const bool withLogin = !gLoginUsuario.trimmed().isEmpty();
    QVariantMap params{{QStringLiteral("prod"), static_cast<int>(gIdProducto)},
                       {QStringLiteral("reserved"), kReservedTaxpayer},
                       {QStringLiteral("anio"), static_cast<int>(kReleaseYear)}};
    if (withLogin)
        params.insert(QStringLiteral("usr"), static_cast<int>(gIdUsuario));
    if (search)
        params.insert(QStringLiteral("pattern"), text);
    auto rs = db->openRecordset(selectionSql(withLogin, search), params, err);
    while (err.ok() && rs.isOpen() && !rs.eof()) {
        const QVariant nom = rs.value(QStringLiteral("NC_NOMCORTO"));
        rows.push_back({rs.value(QStringLiteral("NC_RUT")), rs.value(QStringLiteral("ID_CONTRIB")).toInt(),
                        nom.isNull() ? QString() : nom.toString()});
        if (!rs.moveNext())
            break;
    }
    return rows;
}

} // namespace vt::admin

void CargaContribuyente()
{
    Contribuyente taxpayer;
    taxpayer.ID_CONTRIB = gIdContribuyente;
    if (gIdContribuyente >= 1 && taxpayer.Traer()) {
        gRutContribuyenteFmt = vt::admin::rutForLists(taxpayer.NC_RUT);
        // The printed Form 29 leaves a company's second surname and given names out.
        gTipoRutContribuyente = TipoRut(gRutContribuyenteFmt);
        gNomCortoContribuyente = taxpayer.NC_NOMCORTO.trimmed();
        gNombreContribuyente = taxpayer.NC_NOMBRE.trimmed();
        gPaternoContribuyente = taxpayer.NC_PATERNO.trimmed();
        gMaternoContribuyente = taxpayer.NC_MATERNO.trimmed();
        gIdTipoRegimen = static_cast<int16_t>(taxpayer.ID_TIPOREGIM);
        return;
    }
    gRutContribuyenteFmt.clear();
    gNomCortoContribuyente.clear();
    gNombreContribuyente.clear();
    gPaternoContribuyente.clear();
    gMaternoContribuyente.clear();
    gIdTipoRegimen = 0;
}

void AbrirAdministrador()
{
    const QString console = vt::folders::programFolder() + QStringLiteral("/../bin/BVAdmCtr21EXT")
                            + QLatin1String(vt::proc::kProgramSuffix);
    if (vt::fs::findFile(console).isEmpty()) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No se encontró el archivo BVAdmCtr21EXT.EXE"), Buttons::Ok, Icon::Exclamation);
        return;
    }
    const QString argument = QString::number(gIdUsuario) + QLatin1Char('|') + QString::number(gIdContribuyente)
                             + QLatin1Char('|') + QString::number(gCodigoProducto);
    EjecutaYEspera(console, argument);
}

void EjecutaYEspera(const QString& programa, const QString& argumento)
{
    vt::proc::StartRequest request;
    request.program = programa;
    request.arguments = QStringList{argumento};
    request.show = vt::proc::ShowStyle::MinimizedNoFocus;
    // The service runs the event loop while it waits: windows repaint, nothing spins.
    vt::proc::service().startAndWait(request);
}
