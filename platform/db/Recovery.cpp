// Recovery through the sqlite3 shell: the library on this system has no recovery interface of its
// own. The shell's ".recover" reads what it can of every page; where it fails, its ".dump" reads
// each table around its damaged pages.

#include "platform/db/Recovery.h"

#include "platform/fs/SharedFolder.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vt::db {

namespace {

constexpr int kShellTimeoutMs = 10 * 60 * 1000;

// Runs the sqlite3 shell on `database` with `input` on its standard input; its output in `output`.
bool runShell(const QStringList& arguments, const QByteArray& input, QByteArray& output, QString& failure)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        failure = QStringLiteral("no se encontró el programa sqlite3");
        return false;
    }
    QProcess p;
    // No start-up file of the user's: it could change what the shell does.
    p.start(shell,
            QStringList{QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null")} + arguments);
    if (!p.waitForStarted()) {
        failure = p.errorString();
        return false;
    }
    p.write(input);
    p.closeWriteChannel();
    output.clear();
    while (!p.waitForFinished(200)) {
        output += p.readAllStandardOutput();
        if (p.state() == QProcess::NotRunning)
            break;
    }
    output += p.readAllStandardOutput();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        failure = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (failure.isEmpty())
            failure = QStringLiteral("sqlite3 terminó con el código %1").arg(p.exitCode());
        return false;
    }
    return true;
}

} // namespace

QString damagedName(const QString& path)
{
    const QFileInfo fi(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
    return fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".DANADA-") + stamp + suffix;
}

bool isSound(const QString& path, Error& err)
{
    err.clear();
    if (!QFileInfo::exists(path)) {
        err.set(jet::FileNotFound, QStringLiteral("No se encontró el archivo ") + path);
        return false;
    }
    Database db;
    Error probe;
    if (!db.open(path, probe))
        return false;
    const QVariant estado = db.scalar(QStringLiteral("PRAGMA integrity_check"), probe);
    return probe.ok() && estado.toString() == QLatin1String("ok");
}

bool recoverFile(const QString& path, Recovery& out, Error& err)
{
    err.clear();
    out = Recovery{};
    if (!fs::writeAllowed()) {
        err.set(jet::ReadOnly, fs::writesRefused());
        return false;
    }
    const QFileInfo fi(path);
    const QString target = fi.absoluteFilePath() + QStringLiteral(".recover-tmp");
    QFile::remove(target);
    auto fail = [&](const QString& why) {
        QFile::remove(target);
        err.set(jet::Corrupt, QStringLiteral("No se pudo recuperar la base de datos ") + path + QStringLiteral(" (")
                                  + why + QLatin1Char(')'));
        return false;
    };

    QByteArray sql, ignored;
    QString failure;
    // The path is an absolute one, so the shell never takes it for an option.
    if (!runShell({fi.absoluteFilePath(), QStringLiteral(".recover")}, {}, sql, failure)) {
        // Some versions of the shell give up their recovery at the first damaged page. Its dump
        // reads around such a page, and then ends with a ROLLBACK that would throw away every row
        // it did read.
        if (!runShell({fi.absoluteFilePath(), QStringLiteral(".dump")}, {}, sql, failure))
            return fail(failure);
        const QByteArray rollback = "ROLLBACK; -- due to errors";
        const qsizetype at = sql.lastIndexOf(rollback);
        if (at >= 0 && sql.mid(at + rollback.size()).trimmed().isEmpty())
            sql = sql.left(at) + "COMMIT;\n";
    }
    if (!runShell({target}, sql, ignored, failure))
        return fail(failure);

    Error check;
    if (!isSound(target, check))
        return fail(QStringLiteral("la copia recuperada no está sana"));
    {
        Database db;
        if (!db.open(target, check))
            return fail(check.text);
        QStringList tablas;
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_'"),
            check);
        for (; check.ok() && !rs.eof(); rs.moveNext())
            tablas << rs.value(0).toString();
        for (const QString& t : tablas) {
            QString quoted = t;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            const qint64 n =
                db.scalar(QStringLiteral("SELECT Count(*) FROM \"") + quoted + QLatin1Char('"'), check).toLongLong();
            if (!check.ok())
                return fail(check.text);
            ++out.tables;
            out.rows += n;
        }
    }
    // A file that held no readable table is no database of ours: leave it for support to look at.
    if (out.tables == 0)
        return fail(QStringLiteral("no se pudo leer ninguna tabla"));

    out.damagedCopy = damagedName(fi.absoluteFilePath());
    if (!QFile::rename(fi.absoluteFilePath(), out.damagedCopy))
        return fail(QStringLiteral("no se pudo apartar el archivo dañado"));
    if (!QFile::rename(target, fi.absoluteFilePath())) {
        QFile::rename(out.damagedCopy, fi.absoluteFilePath());
        return fail(QStringLiteral("no se pudo poner la copia recuperada en su lugar"));
    }
    return true;
}

} // namespace vt::db
