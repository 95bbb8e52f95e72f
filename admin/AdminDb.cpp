// Access to the shared administration database (PAR/BD_BV_ADMIN.mdb under the installation root): where the
// installation lies, the connection text every caller opens it with, the null-to-default rule for column
// values, and the pieces of the entity-operation pattern.

#include "admin/AdminDb.h"

#include "admin/AdminOperation.h"
#include "platform/db/Database.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"

namespace {

// Finds the administration database in steps: the locator INI gives the root, the root gives
// Config.ini and the password, and both go into a connection text. Opening works back from that
// text: dataSourceOf takes the path out again and fileOfSource turns it into a file on disk. The
// quoting done by connectionValue and the parsing in dataSourceOf must therefore stay in step.
// Table lookups go through AdminOperation instead of opening a connection directly.
QString withoutNul(QString text)
{
    text.remove(QChar(u'\0'));
    return text;
}

// Passed to the reads of the root value and of the regional setting; the password read does not
// pass it.
constexpr int ProfileBuffer = 100;

} // namespace

namespace vt::admin {

QString applyBackslashRule(const QString& text)
{
    // The replacement does not look again at its own output, so three backslashes in a row give
    // two, and four also give two.
    QString result = text;
    result.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
    return result;
}

void useInstallationProgramFolder()
{
    // Without this check an empty root would make "/IVA" the program folder.
    const QString raiz = installationRootValue();
    if (!raiz.isEmpty())
        folders::setProgramFolder(raiz + QStringLiteral("/IVA"));
}

QString installationRootValue()
{
    const QString system = withoutNul(folders::systemFolder()).trimmed();
    const QString locator = system + QStringLiteral("/Tolvane.ini");
    return withoutNul(
        ini::readString(locator, QStringLiteral("Key"), QStringLiteral("Key1"), QString(), ProfileBuffer));
}

namespace {

// A value holding ";" or a quote, or with blanks at its ends, is enclosed in double quotes with
// its own double quotes doubled, as the connection text format allows; others stay as they are.
QString connectionValue(const QString& value)
{
    // Comparing with the trimmed text detects blanks at either end, which would be lost without
    // quotes.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"'))
                       && !value.contains(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    // The inner quotes are doubled before the outer pair is added, otherwise the enclosing quotes
    // would be doubled too. A value a"b becomes "a""b", which dataSourceOf reads back as a"b.
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString buildAdminConnectionText(const QString& rootValue, const QString& password)
{
    const QString source = applyBackslashRule(rootValue + QStringLiteral("\\PAR\\BD_BV_ADMIN.mdb"));
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + connectionValue(source)
           + QStringLiteral(";Jet OLEDB:Database Password=") + connectionValue(applyBackslashRule(password))
           + QStringLiteral(";");
}

QString dataSourceOf(const QString& connectionText)
{
    static const QString marker = QStringLiteral("Data Source=");
    const int at = connectionText.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const int start = at + marker.size();
    // When the text ends right after the marker there is no character to read; the null QChar
    // matches neither quote and the plain branch returns an empty text.
    const QChar quote = start < connectionText.size() ? connectionText.at(start) : QChar();
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
        // A quoted value runs to the lone closing quote; a doubled quote is one quote.
        QString value;
        // Without a closing quote the value runs to the end of the text.
        for (int i = start + 1; i < connectionText.size(); ++i) {
            if (connectionText.at(i) != quote) {
                value += connectionText.at(i);
                continue;
            }
            if (i + 1 < connectionText.size() && connectionText.at(i + 1) == quote) {
                value += quote;
                // Steps over the second quote of the pair, which would otherwise be taken as the
                // closing one.
                ++i;
                continue;
            }
            break;
        }
        return value;
    }
    // With no further semicolon, the length -1 makes mid take everything up to the end.
    const int end = connectionText.indexOf(QLatin1Char(';'), start);
    return connectionText.mid(start, end < 0 ? -1 : end - start);
}

namespace {

QString configIniPathOf(const QString& rootValue)
{
    return fs::nativePath(applyBackslashRule(rootValue + QStringLiteral("\\CONFIG\\Config.ini")));
}

QString adminDatabasePasswordOf(const QString& rootValue)
{
    return ini::readString(configIniPathOf(rootValue), QLatin1String(PasswordSection), QLatin1String(PasswordKey));
}

} // namespace

QString configIniPath() { return configIniPathOf(installationRootValue()); }

QString adminDatabasePassword() { return adminDatabasePasswordOf(installationRootValue()); }

QString adminConnectionText()
{
    // The locator read once: every operation on the administration database asks for this text.
    const QString root = installationRootValue();
    return buildAdminConnectionText(root, adminDatabasePasswordOf(root));
}

namespace {

QString fileOfSource(const QString& source)
{
    // A file that is not found still gets a path, so the caller has a name to open or to show.
    const QString path = fs::findFile(source);
    return path.isEmpty() ? fs::nativePath(source) : path;
}

} // namespace

QString adminDatabaseFile()
{
    const QString source = dataSourceOf(CadenaConexionAdmin());
    return source.isEmpty() ? QString() : fileOfSource(source);
}

std::unique_ptr<db::Database> openAdminConnection(const QString& connectionText, db::Error& err)
{
    // Removes an earlier error, so that err describes this attempt alone.
    err.clear();
    const QString source = dataSourceOf(connectionText);
    // An empty root does not lead here, since the built text still names \PAR\BD_BV_ADMIN.mdb. The
    // branch serves a text passed in with no Data Source or with an empty one.
    if (source.isEmpty()) {
        err.set(db::jet::FileNotFound, QStringLiteral("No se encuentra la base de datos de administración."));
        return nullptr;
    }
    const QString path = fileOfSource(source);
    auto database = std::make_unique<db::Database>();
    if (!database->open(path, err))
        return nullptr;
    return database;
}

std::unique_ptr<db::Database> openAdminConnection(db::Error& err)
{
    return openAdminConnection(CadenaConexionAdmin(), err);
}

// The constant false lets a caller report the error and leave in one return statement.
bool failAdminOperation(const QString& errorText)
{
    msg::MsgBox(errorText, msg::Buttons::Ok, msg::Icon::Critical, msg::programTitle());
    return false;
}

bool failAdminOperation(const db::Error& err) { return failAdminOperation(err.text); }

void showPlainError(const QString& errorText)
{
    msg::MsgBox(errorText, msg::Buttons::Ok, msg::Icon::None, msg::programTitle());
}

} // namespace vt::admin

QString RaizInstalacion()
{
    return vt::admin::applyBackslashRule(vt::admin::installationRootValue() + QStringLiteral("\\"));
}

QString CadenaConexionAdmin() { return vt::admin::adminConnectionText(); }

bool ExisteTablaAdmin(const QString& tabla, QString* errorText)
{
    // Through an operation, so that a run's connection serves it.
    vt::admin::AdminOperation op;
    QStringList names;
    if (op.open())
        names = op.db().tables(op.err);
    // Catches a failed open and a failed table listing alike, as both leave their error in op.err.
    if (!op.err.ok()) {
        if (errorText)
            *errorText = op.err.text;
        return false;
    }
    // A false result with an empty text means the table is absent, and one with a text means the
    // database failed. upgradeAdminDatabase depends on this difference, so the text must not keep
    // an old value.
    if (errorText)
        errorText->clear();
    // Exact comparison, letter case included.
    return names.contains(tabla, Qt::CaseSensitive);
}

QVariant NuloAValor(const QVariant& valor, int16_t tipo)
{
    // The typed zero lets nullableInt32 convert a Null like any number, while textOf passes tipo 1
    // to get the empty text.
    if (valor.isNull() || !valor.isValid())
        return tipo == 2 ? QVariant::fromValue<int16_t>(0) : QVariant(QString());
    return valor;
}

QString LeeConfigRegional()
{
    return withoutNul(vt::ini::readString(vt::admin::configIniPath(), QStringLiteral("CFGREG"), QStringLiteral("CFG"),
                                          QString(), ProfileBuffer));
}

int32_t GrabaConfigRegional(const QString& valor)
{
    return vt::ini::writeString(vt::admin::configIniPath(), QStringLiteral("CFGREG"), QStringLiteral("CFG"), valor);
}
