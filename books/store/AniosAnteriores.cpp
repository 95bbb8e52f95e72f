// Earlier years' books databases of the open taxpayer, reached under "NolAntes" on gGestorBDAnterior: the
// duplicate look-ups of the entry dialogs and the transfer of the previous year's persons.

#include "books/store/AniosAnteriores.h"

#include "admin/TaxValues.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/Definiciones.h"
#include "books/store/RutKeys.h"
#include "common/SystemFiles.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QRegularExpression>

using vt::books::dbCallFailed;

namespace {

const QString kAntes = QStringLiteral("NolAntes");

vt::db::AliasManager& gestorAnterior()
{
    if (!gGestorBDAnterior)
        gGestorBDAnterior = std::make_unique<vt::db::AliasManager>();
    return *gGestorBDAnterior;
}

} // namespace

namespace vt::books {

QString yearBooksPath(int anio)
{
    QString ruta = taxpayerFolderPath() + QStringLiteral("\\") + QStringLiteral("Nol") + QString::number(anio)
                   + QStringLiteral(".mdb");
    ruta = vt::fs::nativePath(ruta);
    return ruta.replace(QStringLiteral("//"), QStringLiteral("/"));
}

} // namespace vt::books

bool AbrirBaseAnio(int16_t anio, vt::db::AliasManager& gestor)
{
    const QString ruta = vt::books::yearBooksPath(anio);
    const QString real = vt::fs::findFile(ruta);
    if (real.isEmpty() || !ExisteArchivo(real, 0))
        return false;
    vt::db::Error err;
    gestor.closeAlias(kAntes, err);
    gestor.openAlias(real, kAntes, err, true);
    vt::books::recordBooksError(err);
    if (!err.ok())
        return false;
    // Its look-ups and duplicate checks compare keys with this year's.
    vt::books::normalizeRutKeysOnce(*gestor.database(kAntes));
    return true;
}

bool AbrirBaseAnioAnterior() { return AbrirBaseAnio(static_cast<int16_t>(gAnoTrabajo - 1), gestorAnterior()); }

double CuentaVentasNacAnterior(int32_t sucursal, int16_t tipoDoc, bool electronico, vt::db::AliasManager& gestor)
{
    vt::db::Error err;
    const QVariant n = gestor.database(kAntes)->scalar(
        QStringLiteral("SELECT Count(*) FROM VentasFacturaNac WHERE nlNumItemSuc = ? AND bDocE = ? AND nbTipoDoc = ?"),
        {sucursal, electronico, tipoDoc}, err);
    if (dbCallFailed(err))
        return 0;
    return n.toDouble();
}

bool ExisteCampoAnterior(const QString& tabla, const QString& campo, vt::db::AliasManager& gestor)
{
    vt::db::Database* db = gestor.database(kAntes);
    if (!db->isOpen()) {
        gNumErrBD = vt::db::jet::NotOpen;
        gDesErrBD = QStringLiteral("La base no está abierta");
        return false;
    }
    return db->columnExists(tabla, campo);
}

bool ExisteVentaNacAnterior(int16_t tipoDoc, const QString& numero, bool electronico, const QString& /*sinUso*/,
                            uint8_t delGiro)
{
    bool existe = false;
    auto& gestor = gestorAnterior();
    const bool desdeAbril2008 = gAnoTrabajo > 2008 || (gAnoTrabajo == 2008 && gMesTrabajo >= 4);
    // A failing year ends the search; a match found in an earlier year still stands.
    auto falla = [](double numero, const QString& texto) {
        gMensaje =
            QStringLiteral("Error ") + QString::number(static_cast<qlonglong>(numero)) + QStringLiteral(":") + texto;
    };
    for (int anio = 2008; anio <= gAnoTrabajo - 1; ++anio) {
        if (!AbrirBaseAnio(static_cast<int16_t>(anio), gestor))
            continue;
        gNumErrBD = 0;
        const double propias = CuentaVentasNacAnterior(gSesionLibros.nlNumItemSuc, tipoDoc, electronico, gestor);
        if (gNumErrBD != 0) {
            falla(gNumErrBD, gDesErrBD);
            break;
        }
        if (propias < 1)
            continue;
        const bool conTexto =
            ExisteCampoAnterior(QStringLiteral("VentasFacturaNac"), QStringLiteral("nlNumDoctxt"), gestor);
        const bool conGiro = ExisteCampoAnterior(QStringLiteral("VentasFacturaNac"), QStringLiteral("DelGiro"), gestor);
        const QString columna = conTexto ? QStringLiteral("nlNumDoctxt") : QStringLiteral("nlNumDoc");
        QString sql = QStringLiteral("SELECT Count(*) FROM VentasFacturaNac WHERE nbTipoDoc = ? AND Trim(") + columna
                      + QStringLiteral(") = ? COLLATE NOCASE AND bDocE = ?");
        QVariantList params{tipoDoc, numero.trimmed(), electronico};
        if (delGiro != 3 && ((conTexto && desdeAbril2008) || (!conTexto && conGiro))) {
            sql += QStringLiteral(" AND DelGiro = ?");
            params << delGiro;
        }
        vt::db::Error err;
        const QVariant n = gestor.database(kAntes)->scalar(sql, params, err);
        if (dbCallFailed(err)) {
            falla(err.number, err.text);
            break;
        }
        if (n.toLongLong() > 0)
            existe = true;
    }
    return existe;
}

bool ExisteRetencionAnterior(int32_t numItem, const QString& rut, int16_t tipo, const QString& numero)
{
    if (!AbrirBaseAnioAnterior())
        return false;
    vt::db::Error err;
    // A short key the rewrite could not reach in that file is the same counterpart.
    QVariantList params = vt::books::rutFormsValues(rut);
    params << numero.trimmed() << gSesionLibros.nlNumItemSuc << tipo << numItem;
    const QVariant n = gGestorBDAnterior->database(kAntes)->scalar(
        QStringLiteral("SELECT Count(*) FROM Retenciones WHERE ") + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
            + QStringLiteral(" AND Trim(nlNumDoctxt) = ? COLLATE NOCASE AND nlNumDoctxt <> Str(0) AND nlNumItemSuc "
                             "= ? AND nbTipo = ? AND nlNumItem <> ?"),
        params, err);
    if (dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    return n.toLongLong() > 0;
}

bool ExisteCompraAnterior(int16_t tipoCompra, int16_t tipoDoc, const QString& numero, const QString& rut,
                          bool electronico)
{
    if (!AbrirBaseAnioAnterior())
        return false;
    vt::db::Error err;
    QVariantList params{tipoCompra, tipoDoc, numero.trimmed()};
    params << vt::books::rutFormsValues(rut) << electronico;
    const QVariant n = gGestorBDAnterior->database(kAntes)->scalar(
        QStringLiteral("SELECT Count(*) FROM FacturaCompras WHERE nbTipoCompra = ? AND nbTipoDoc = ? "
                       "AND Trim(nlNumDoctxt) = ? COLLATE NOCASE AND ")
            + vt::books::rutFormsIn(QStringLiteral("sRut"), rut) + QStringLiteral(" AND bDocE = ?"),
        params, err);
    if (dbCallFailed(err))
        return false;
    return n.toLongLong() > 0;
}

void TraspasaPersonasAnioAnterior(int16_t anio)
{
    const QString titulo = QStringLiteral("Proceso de Traspaso Rut's Año anterior");
    const QString ruta =
        vt::fs::nativePath(vt::folders::programFolder() + QStringLiteral("\\..") + QStringLiteral("\\Ruts")
                           + QStringLiteral("\\") + LimpiaRut(gSesionLibros.sRut.left(10)) + QStringLiteral("\\Nol")
                           + QString::number(anio - 1) + QStringLiteral(".mdb"));
    // The folder is spelt "Ruts" here and "RUTS" on disk: find the file as Windows would.
    const QString real = vt::fs::findFile(ruta);
    if (real.isEmpty() || !ExisteArchivo(real, 0)) {
        vt::msg::MsgBox(QStringLiteral("No se encontraron datos a traspasar del Año Anterior."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Information, titulo);
        return;
    }
    {
        // Its keys are compared with this year's: both in the one key form.
        vt::db::Database anterior;
        vt::db::Error abre;
        if (anterior.open(real, abre))
            vt::books::normalizeRutKeysOnce(anterior);
    }
    vt::db::Database& db = vt::books::booksDatabase();
    vt::db::Error err;
    // The earlier file joins this connection for one statement; its path goes in as a parameter.
    if (!db.execute(QStringLiteral("ATTACH DATABASE ? AS anterior"), {real}, err)) {
        dbCallFailed(err);
        vt::msg::MsgBox(QStringLiteral("No se pudo realizar traspaso de datos del Año Anterior. Error: ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, titulo);
        return;
    }
    const QString columnas = QStringLiteral("sRut, sNombre, sDireccion, sComuna, sRegion, sCiudad, sGiro, sFono, "
                                            "bProveedor, bCliente, bRemunerac, bRetenciones, bAcogido");
    // A file of an older layout has no bAcogido yet: its persons come over with the flag off.
    const bool conAcogido = db.scalar(QStringLiteral("SELECT Count(*) FROM pragma_table_info('mPersonas', 'anterior') "
                                                     "WHERE name = 'bAcogido' COLLATE NOCASE"),
                                      err)
                                .toLongLong()
                            > 0;
    QString origen = columnas;
    if (!conAcogido)
        origen.replace(QStringLiteral("bAcogido"), QStringLiteral("0"));
    // A short key the earlier file kept (its rewrite refused) is compared, and comes over, in its key form:
    // a person this year has under either form, or that file has in its key form too, is not a second one.
    const QString clave = vt::books::rutKeySql(QStringLiteral("p.sRut"));
    origen.replace(QRegularExpression(QStringLiteral("^sRut,")), clave + QLatin1Char(','));
    // This year's key forms, materialised once for the statement and indexed by SQLite for the look-up:
    // each earlier person is one search, not a comparison with every person of the year.
    db.execute(QStringLiteral("INSERT INTO main.mPersonas (") + columnas
                   + QStringLiteral(") WITH claves (clave) AS MATERIALIZED (SELECT ")
                   + vt::books::rutKeySql(QStringLiteral("sRut")) + QStringLiteral(" FROM main.mPersonas) SELECT ")
                   + origen
                   + QStringLiteral(" FROM anterior.mPersonas AS p WHERE Left(p.sRut, 1) <> 'R' COLLATE NOCASE "
                                    "AND NOT EXISTS (SELECT 1 FROM main.mPersonas AS m WHERE m.sRut = p.sRut) "
                                    "AND NOT EXISTS (SELECT 1 FROM claves AS c WHERE c.clave = ")
                   + clave
                   + QStringLiteral(") AND NOT EXISTS (SELECT 1 FROM anterior.mPersonas AS q WHERE length(q.sRut) > "
                                    "length(p.sRut) AND q.sRut = ")
                   + clave + QLatin1Char(')'),
               err);
    dbCallFailed(err);
    const vt::db::Error resultado = err;
    vt::db::Error detach;
    db.execute(QStringLiteral("DETACH DATABASE anterior"), detach);
    if (!resultado.ok())
        vt::msg::MsgBox(QStringLiteral("No se pudo realizar traspaso de datos del Año Anterior. Error: ")
                            + resultado.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, titulo);
}
