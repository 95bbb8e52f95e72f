#include "shell/ProcessedDeclarations.h"

#include "admin/ListContribuyente.h"
#include "admin/Producto.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "session/F29State.h"
#include "session/UserSession.h"

namespace vt::shell {

QString taxpayerF29Path(const QString& carpeta, int anio)
{
    return vt::folders::programFolder().trimmed() + QStringLiteral("/../RUTS/") + carpeta + QLatin1Char('/')
           + gPrefijoBDF29 + vt::f29::twoDigitYear(anio) + QStringLiteral(".MDB");
}

int16_t EstadoMesF29(vt::db::Database& db, int mes)
{
    vt::db::Error err;
    const QVariant v =
        db.scalar(QStringLiteral("SELECT ESTADO FROM F29_") + vt::f29::twoDigitMonth(mes), QVariantList{}, err);
    if (!err.ok())
        return -1;
    bool ok = false;
    const int e = v.toInt(&ok);
    return static_cast<int16_t>(v.isNull() || !ok ? 0 : e);
}

QStringList processedMonths(const QString& ruta)
{
    QStringList marcas;
    for (int m = 0; m < 12; ++m)
        marcas << QStringLiteral(" ");
    const QString archivo = vt::fs::findFile(ruta);
    vt::db::Database db;
    vt::db::Error err;
    if (archivo.isEmpty() || !db.open(archivo, err))
        return marcas;
    for (int m = 1; m <= 12; ++m)
        if (EstadoMesF29(db, m) == 2)
            marcas[m - 1] = QStringLiteral("X");
    return marcas;
}

bool CREA_Declaraciones(vt::db::Database& db, vt::db::Error& err)
{
    const QStringList tablas = db.tables(err);
    if (!err.ok())
        return false;
    if (tablas.contains(QStringLiteral("IMP_DECLARACIONES"), Qt::CaseInsensitive)
        && !db.execute(QStringLiteral("DROP TABLE IMP_DECLARACIONES"), err))
        return false;
    return db.execute(QStringLiteral("CREATE TABLE IMP_DECLARACIONES (AGNO INTEGER, RUT TEXT(12), NOMBRE TEXT(20), "
                                     "ENE TEXT(1), FEB TEXT(1), MAR TEXT(1), ABR TEXT(1), MAY TEXT(1), JUN TEXT(1), "
                                     "JUL TEXT(1), AGO TEXT(1), SEP TEXT(1), OCT TEXT(1), NOV TEXT(1), DIC TEXT(1))"),
                      err);
}

DeclarationsOutcome fillProcessedDeclarations(int anio, QString& error)
{
    const auto a = static_cast<int16_t>(anio);
    ListContribuyente lista;
    lista.ContribuyenteProd(ListProducto().ProductoPorCodigo(gCodigoProducto, a), a, 1);
    const QString propia = vt::fs::findFile(taxpayerF29Path(gCarpetaRut, anio));
    if (lista.Count() == 0 || propia.isEmpty())
        return DeclarationsOutcome::NoData;
    vt::db::Database db;
    vt::db::Error err;
    auto falla = [&] {
        error = QStringLiteral("Error %1: %2").arg(err.number).arg(err.text);
        return DeclarationsOutcome::Failed;
    };
    if (!db.open(propia, err))
        return falla();
    // The report must not read a table left half filled: it is made and filled as one.
    vt::db::Transaction tx(db, err);
    if (!err.ok() || !CREA_Declaraciones(db, err))
        return falla();
    for (const auto& c : lista) {
        const QString rut = c->NC_RUT.trimmed().remove(QLatin1Char('-')).trimmed();
        QVariantList fila{anio, rut, c->NC_NOMCORTO};
        for (const QString& marca : processedMonths(taxpayerF29Path(rut.left(8), anio)))
            fila << marca;
        if (!db.execute(QStringLiteral("INSERT INTO IMP_DECLARACIONES VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), fila,
                        err))
            return falla();
    }
    if (!tx.commit(err))
        return falla();
    return DeclarationsOutcome::Done;
}

} // namespace vt::shell
