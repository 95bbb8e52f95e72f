// A taxpayer's yearly database among case twins.

#include "form29/YearFiles.h"

#include "platform/db/Database.h"
#include "platform/fs/CaseTwins.h"
#include "platform/fs/Files.h"

#include <QFileInfo>

namespace vt::f29 {

bool holdsTables(const QString& file)
{
    // SQLite takes a zero-byte file as a valid database without tables, so it is answered without
    // opening it. A missing file also has size 0 and gives false.
    if (QFileInfo(file).size() == 0)
        return false;
    vt::db::Database db;
    vt::db::Error err;
    vt::db::OpenOptions lectura;
    // Read-only, so that merely asking about a file cannot create or alter it.
    lectura.readOnly = true;
    if (!db.open(file, err, lectura))
        return false;
    const QStringList tablas = db.tables(err);
    return err.ok() && !tablas.isEmpty();
}

QString existingYearFile(const QString& nombre, QString* notice)
{
    if (notice)
        notice->clear();
    const QStringList gemelos = vt::fs::caseTwins(nombre);
    // With a single file there is nothing to choose, so it is returned without looking inside,
    // even when it is empty.
    if (gemelos.size() < 2)
        return vt::fs::findFile(nombre);
    QStringList vacios;
    QString elegido;
    for (const QString& g : gemelos) {
        if (!holdsTables(g))
            vacios << g;
        else if (elegido.isEmpty())
            elegido = g;
    }
    // When every twin is without tables the first one stands, so the caller still gets an existing
    // file.
    if (elegido.isEmpty())
        elegido = gemelos.front();
    if (notice) {
        QString lista;
        for (const QString& g : gemelos)
            lista += QStringLiteral("\n    ") + QFileInfo(g).fileName()
                     + (vacios.contains(g) ? QStringLiteral(" (vacío)") : QString());
        *notice = QStringLiteral("La carpeta ") + QFileInfo(elegido).absolutePath()
                  + QStringLiteral(" tiene archivos del mismo nombre que difieren solo en mayúsculas y minúsculas:")
                  + lista + QStringLiteral("\n\nSe usa ") + QFileInfo(elegido).fileName()
                  + QStringLiteral(". Retire o cambie de nombre el otro, para que ningún programa lo tome por él.");
    }
    return elegido;
}

} // namespace vt::f29
