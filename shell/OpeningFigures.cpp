// The figures a period's opening computes (the book totals file, the book totals, the fuel tax, the last
// month's close and the recalculation in the month record, and what they leave in memory for later
// recalculations), kept beside what they were computed from: an opening whose sources are exactly those of
// the last one finds its figures stored and only puts back what they left in memory.

#include "shell/OpeningFigures.h"

#include "admin/AdminDb.h"
#include "admin/Catalogues.h"
#include "form29/DbfRegistry.h"
#include "platform/db/Database.h"
#include "platform/db/TablesDigest.h"
#include "platform/fs/ContentsMarker.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/QuestionCount.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "shell/ShellState.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <cstring>
#include <type_traits>

namespace {

// The figure records are kept as their bytes: nothing but numbers in them.
static_assert(std::is_trivially_copyable_v<F29Compras> && sizeof(F29Compras) % sizeof(double) == 0);
static_assert(std::is_trivially_copyable_v<F29Ventas> && sizeof(F29Ventas) % sizeof(double) == 0);

const QLatin1String kPrefix(".opening-");

// The administration database's data: every row of every table but those of the sessions, which
// each start writes and no figure reads, and the catalogues, which no figure reads either and which
// are most of the file's rows. Empty when it cannot be read. Kept for the process while
// the file is unchanged (every commit moves its change counter): reading every row costs an
// opening a seventh of its time.
QByteArray keptMarker, keptDigest;

QByteArray adminData()
{
    const QString source = vt::admin::dataSourceOf(CadenaConexionAdmin());
    QString path = vt::fs::findFile(source);
    if (path.isEmpty())
        path = vt::fs::nativePath(source);
    const QByteArray marker = vt::fs::contentsMarker(path);
    if (!keptDigest.isEmpty() && marker == keptMarker)
        return keptDigest;
    vt::db::Error err;
    const auto db = vt::admin::openAdminConnection(err);
    if (!db)
        return {};
    static const QRegularExpression sesion(QStringLiteral("_SESION(_|$)"), QRegularExpression::CaseInsensitiveOption);
    const QByteArray digest = vt::db::tablesDigest(
        *db, [](const QString& t) { return !sesion.match(t).hasMatch() && !vt::admin::isCatalogueTable(t); }, err);
    keptMarker = marker;
    keptDigest = digest;
    return digest;
}

QByteArray hexOf(const void* data, size_t size)
{
    return QByteArray(static_cast<const char*>(data), qsizetype(size)).toHex();
}

template <class T>
bool fromHex(const QByteArray& hex, T& into)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    if (bytes.size() != qsizetype(sizeof(T)))
        return false;
    std::memcpy(&into, bytes.constData(), sizeof(T));
    return true;
}

} // namespace

namespace vt::shell {

QString openingFiguresFile()
{
    return vt::session::taxpayerFolder() + kPrefix
           + QStringLiteral("%1%2").arg(gMesTrabajo, 2, 10, QLatin1Char('0')).arg(gAnoTrabajo);
}

QByteArray openingSources()
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto line = [&hash](const QByteArray& key, const QByteArray& value) {
        hash.addData(key);
        hash.addData(QByteArrayView(" ", 1));
        hash.addData(value);
        hash.addData(QByteArrayView("\n", 1));
    };
    // Another build of the program may compute otherwise, or lay its figures out otherwise.
    line("program", programVersion().toUtf8() + ' ' + vt::fs::contentsMarker(QCoreApplication::applicationFilePath())
                        + ' ' + QByteArray::number(sizeof(F29Compras)) + ' ' + QByteArray::number(sizeof(F29Ventas)));
    line("period", gRutContribuyenteFmt.toUtf8() + ' ' + QByteArray::number(gMesTrabajo) + ' '
                       + QByteArray::number(gAnoTrabajo) + ' ' + QByteArray::number(gSesionLibros.nlNumItemSuc) + ' '
                       + gSesionLibros.sRutaLibros.toUtf8() + ' ' + gSesionLibros.sRutaDefinicion.toUtf8());
    const QDir carpeta(vt::session::taxpayerFolder());
    if (!carpeta.exists())
        return {};
    const QStringList archivos =
        carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& a : archivos)
        if (!a.startsWith(kPrefix))
            line("file " + a.toUtf8(), vt::fs::contentsMarker(carpeta.filePath(a)));
    line("parameters", vt::fs::contentsMarker(vt::fs::findFile(gSesionLibros.sRutaParam)));
    line("config", vt::fs::contentsMarker(vt::admin::configIniPath()));
    const QByteArray admin = adminData();
    if (admin.isEmpty())
        return {};
    line("admin", admin);
    return hash.result().toHex();
}

bool openingFiguresKept() { return QFile::exists(openingFiguresFile()); }

bool restoreOpeningFigures(const QByteArray& sources)
{
    QFile f(openingFiguresFile());
    if (sources.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lineas = f.readAll().split('\n');
    if (lineas.size() < 6 || lineas[0] != "sources " + sources)
        return false;
    F29Compras compras;
    F29Ventas ventas;
    const QList<QByteArray> valores = lineas[3].split(' ');
    if (!lineas[1].startsWith("compras ") || !fromHex(lineas[1].mid(8), compras) || !lineas[2].startsWith("ventas ")
        || !fromHex(lineas[2].mid(7), ventas) || valores.size() != 7 || valores[0] != "values"
        || !lineas[4].startsWith("cierre ") || !lineas[5].startsWith("indice "))
        return false;
    gF29Compras = compras;
    gF29Ventas = ventas;
    gTipoIngresoVtaNac = static_cast<int16_t>(valores[1].toInt());
    gSesionLibros.nTipoIngreso = static_cast<int16_t>(valores[2].toInt());
    gRegimen14Bis = static_cast<int16_t>(valores[3].toInt());
    gCodigoF29 = static_cast<int16_t>(valores[4].toInt());
    vt::session::f29.posicionCmbPor544 = static_cast<int16_t>(valores[5].toInt());
    gPorcentajeCod544 = valores[6].toDouble();
    vt::f29::registerDbfTable(1, QString::fromUtf8(lineas[4].mid(7)));
    vt::f29::registerDbfIndex(103, QString::fromUtf8(lineas[5].mid(7)));
    return true;
}

void keepOpeningFigures(const QByteArray& sources)
{
    if (sources.isEmpty())
        return forgetOpeningFigures();
    QByteArray texto = "sources " + sources + '\n';
    texto += "compras " + hexOf(&gF29Compras, sizeof(F29Compras)) + '\n';
    texto += "ventas " + hexOf(&gF29Ventas, sizeof(F29Ventas)) + '\n';
    texto += "values " + QByteArray::number(gTipoIngresoVtaNac) + ' ' + QByteArray::number(gSesionLibros.nTipoIngreso)
             + ' ' + QByteArray::number(gRegimen14Bis) + ' ' + QByteArray::number(gCodigoF29) + ' '
             + QByteArray::number(vt::session::f29.posicionCmbPor544) + ' '
             + QByteArray::number(gPorcentajeCod544, 'g', 17) + '\n';
    texto += "cierre " + vt::f29::dbfTableName(1).toUtf8() + '\n';
    texto += "indice " + vt::f29::dbfIndexName(103).toUtf8() + '\n';
    QSaveFile f(openingFiguresFile());
    if (!vt::fs::writeAllowed() || !f.open(QIODevice::WriteOnly) || !vt::fs::saveWhole(f, texto))
        forgetOpeningFigures();
}

void forgetOpeningFigures() { vt::fs::removeFile(openingFiguresFile()); }

void forgetKeptSources()
{
    keptMarker.clear();
    keptDigest.clear();
}

} // namespace vt::shell
