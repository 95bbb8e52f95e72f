// Laying out an installation on first use: the folders beside the program folder, the locator INI, the
// administration database with one user and one sample taxpayer, and every template and shared table the
// program copies or opens.

#include "shell/Installation.h"

#include "admin/SiembraParametros.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"
#include "admin/AdminSchema.h"
#include "admin/Catalogues.h"
#include "admin/Contribuyente.h"
#include "admin/MonthRegistry.h"
#include "admin/PasswordHash.h"
#include "admin/Producto.h"
#include "admin/Usuario.h"
#include "books/store/BooksTemplates.h"
#include "common/Rut.h"
#include "exchange/loading/DefinitionPackage.h"
#include "exchange/transfers/CertificatesDb.h"
#include "exchange/transfers/GrenloTransfer.h"
#include "form29/F29Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Recovery.h"
#include "platform/db/Transaction.h"
#include "platform/dbf/Dbf.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "printing/form29/FormLayouts.h"
#include "printing/form29/HtmlTemplates.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "shell/SampleTaxpayer.h"
#include "shell/WebPages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vt::shell {

namespace {

class Layout {
public:
    Layout(const QString& root, InstallReport& report) : root_(root), report_(report) {}

    QString path(const QString& relative) const { return root_ + QLatin1Char('/') + relative; }
    bool exists(const QString& relative) const { return !vt::fs::findFile(path(relative)).isEmpty(); }

    // Builds relative with make unless it exists, under a temporary name renamed into place only
    // when complete: a run killed halfway leaves no file that looks finished, and the next run
    // builds it again.
    template <typename Make>
    void file(const QString& relative, Make make)
    {
        if (!report_.ok)
            return;
        if (exists(relative)) {
            // A database that is not one (an empty file put there by hand, a damaged one) is set
            // aside, never deleted, and laid anew.
            const QString hallado = vt::fs::findFile(path(relative));
            if (isSoundStore(hallado))
                return;
            const QString aparte = vt::db::damagedName(hallado);
            if (!vt::fs::renameFile(hallado, aparte)) {
                report_.ok = false;
                report_.error = QStringLiteral("No se pudo apartar ") + hallado;
                return;
            }
            report_.setAside << relative;
        }
        const QString destino = vt::fs::resolveForWrite(path(relative));
        if (destino.isEmpty() || !vt::fs::buildWhole(destino, make)) {
            report_.ok = false;
            report_.error = QStringLiteral("No se pudo crear ") + path(relative);
            return;
        }
        report_.created << relative;
    }
    void folder(const QString& relative)
    {
        if (!report_.ok || vt::fs::isFolder(path(relative)))
            return;
        if (!vt::fs::ensureFolder(path(relative))) {
            report_.ok = false;
            report_.error = QStringLiteral("No se pudo crear la carpeta ") + path(relative);
            return;
        }
        report_.created << relative + QLatin1Char('/');
    }

private:
    QString root_;
    InstallReport& report_;

    // An Access-named file must be a database with tables, a DBF a table; other files are taken
    // as they are. A file that is only locked or unreadable now is not judged.
    static bool isSoundStore(const QString& file)
    {
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == QLatin1String("mdb")) {
            vt::db::Database db;
            vt::db::Error err;
            vt::db::OpenOptions lectura;
            lectura.readOnly = true;
            if (!db.open(file, err, lectura))
                return err.number != vt::db::jet::Unformatted && err.number != vt::db::jet::Corrupt;
            const QStringList tablas = db.tables(err);
            return !err.ok() || !tablas.isEmpty();
        }
        if (suffix == QLatin1String("dbf")) {
            vt::dbf::Engine e;
            return e.use(file, QStringLiteral("PRUEBA"), vt::dbf::kModeShared) >= 1
                   || e.lastStatus() != vt::dbf::Status::BadFormat;
        }
        return true;
    }
};

bool dbfTable(const QString& path, const QList<vt::dbf::FieldDef>& fields)
{
    return vt::dbf::Engine::createTable(path, fields) == vt::dbf::Status::Ok;
}

// The only user logs in without it; the installer tells it once, for when a second user is added.
QString randomPassword()
{
    static const char alfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    QString clave;
    auto* azar = QRandomGenerator::system();
    for (int i = 0; i < 24; ++i)
        clave += QLatin1Char(alfabeto[azar->bounded(int(sizeof(alfabeto) - 1))]);
    return clave;
}

// The user and the sample taxpayer, linked to this program's product; only into a new database.
// clave receives the user's password.
bool seedAdministration(const QString& rutNumero, QString& clave)
{
    gAnoPrograma = 2021;
    const int32_t producto = ListProducto().ProductoPorCodigo(ListProducto::ProgramCode, 2021);
    if (producto == 0)
        return false;
    Usuario usuario;
    usuario.ID_TIPOUSR = Usuario::AdministratorType;
    usuario.USR_RUT = FormatoRut(QString::fromLatin1("11111111"), 1).trimmed();
    usuario.USR_NOMBRE = QStringLiteral("Contador");
    usuario.USR_PATERNO = QStringLiteral("Oficina");
    usuario.USR_MATERNO = QString();
    usuario.USR_LOGIN = QString::fromLatin1(kFirstLogin);
    clave = randomPassword();
    usuario.USR_CLAVE = clave;
    usuario.USR_ESTADO = 1;
    usuario.USR_FECHA_CREACION = QDateTime::currentDateTime();
    if (!usuario.Guardar())
        return false;
    usuario.USR_CLAVE.clear();
    const int32_t idUsuario = usuario.Id_Usuario;
    if (idUsuario < 1 || !usuario.ADDProd(idUsuario, producto))
        return false;

    const int32_t contribuyente = createSampleTaxpayer(rutNumero, producto);
    if (contribuyente < 1)
        return false;
    // Saving the taxpayer already links it to the office's administrator, who is this user.
    usuario.ADDContrib(idUsuario, contribuyente, idUsuario);
    return true;
}

// The user a stopped run made gets a new password in place of the one nobody was told; clave
// receives it, or stays empty when no such user is there. False when it could not be stored.
bool newFirstPassword(QString& clave)
{
    clave.clear();
    vt::admin::AdminOperation op;
    op.quiet();
    const QString nueva = randomPassword();
    const QString hash = vt::admin::hashPassword(nueva);
    if (hash.isEmpty() || !op.open()
        || !op.db().execute(QStringLiteral("UPDATE ADM_USUARIO SET USR_CLAVE = ? WHERE USR_LOGIN = ?"),
                            {hash, QString::fromLatin1(kFirstLogin)}, op.err))
        return false;
    if (op.db().rowsAffected() > 0)
        clave = nueva;
    return true;
}

bool emptyFile(const QString& path)
{
    QFile marca(path);
    return marca.open(QIODevice::WriteOnly) && marca.flush();
}

} // namespace

QString defaultInstallationRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vantorel");
}

InstallReport layOutInstallation(const QString& rootIn, const QByteArray& globalCompIni)
{
    InstallReport report;
    const QString root = QDir::cleanPath(rootIn);
    Layout l(root, report);
    for (const char* f : {"IVA", "BIN", "PAR", "NEW", "CONFIG", "RUTS", "HELP", "ENVIOSII"})
        l.folder(QString::fromLatin1(f));
    if (!report.ok)
        return report;

    // The locator: the programs find the installation through it.
    const QString locator = vt::folders::systemFolder() + QStringLiteral("/Tolvane.ini");
    if (vt::ini::readString(locator, QStringLiteral("Key"), QStringLiteral("Key1")).isEmpty()) {
        vt::fs::ensureFolder(vt::folders::systemFolder());
        if (!vt::ini::writeString(locator, QStringLiteral("Key"), QStringLiteral("Key1"), root)) {
            report.ok = false;
            report.error = QStringLiteral("No se pudo escribir ") + locator;
            return report;
        }
        report.created << locator;
    }
    vt::folders::setProgramFolder(root + QStringLiteral("/IVA"));

    // Present from the making of a new administration database until its first user, sample
    // taxpayer and parameters are in: found at the start, that database is half-made, and goes.
    const QString siembra = l.path(QString::fromLatin1(kSeedingMark));
    if (QFile::exists(siembra)) {
        const QString admin = vt::fs::findFile(l.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb")));
        // Its journal goes with it: left, it would be played back into the next database made there.
        for (const char* extra : {"-journal", "-wal", "-shm"})
            if (!admin.isEmpty())
                vt::fs::removeFile(admin + QLatin1String(extra));
        if ((!admin.isEmpty() && !vt::fs::removeFile(admin)) || !vt::fs::removeFile(siembra)) {
            report.ok = false;
            report.error = QStringLiteral("No se pudo rehacer ") + l.path(QStringLiteral("PAR/BD_BV_ADMIN.mdb"));
            return report;
        }
    }

    l.file(QStringLiteral("CONFIG/Config.ini"), [](const QString& p) {
        return vt::ini::writeString(p, QString::fromLatin1(vt::admin::PasswordSection),
                                    QString::fromLatin1(vt::admin::PasswordKey), QString());
    });
    // The start refuses a file without the four exchange version addresses: a file of an earlier
    // version, without their section at all, gets them (one that has the section is left as it is).
    if (report.ok) {
        const QString config = vt::fs::findFile(l.path(QStringLiteral("CONFIG/Config.ini")));
        bool tiene = false;
        for (const QString& seccion : vt::ini::sectionNames(config))
            tiene = tiene || seccion.compare(QLatin1String("INTERNET_VERSION"), Qt::CaseInsensitive) == 0;
        const QString sitio = makerDetails().web + QLatin1Char('/');
        const QString pagina = QStringLiteral("PortalKV/Nw_Updates/ActualizacionPtoFecha.asp");
        if (!tiene
            && !vt::ini::writeKeys(config, QStringLiteral("INTERNET_VERSION"),
                                   {{QStringLiteral("URL"), sitio},
                                    {QStringLiteral("ASP"), pagina},
                                    {QStringLiteral("URLSP"), sitio},
                                    {QStringLiteral("ASPSPack"), pagina}})) {
            report.ok = false;
            report.error = QStringLiteral("No se pudo escribir ") + config;
            return report;
        }
    }
    // A new database's user has a new password: a mark that an earlier one's was told goes first.
    const QString dicha = l.path(QString::fromLatin1(kPasswordToldMark));
    l.file(QStringLiteral("PAR/BD_BV_ADMIN.mdb"), [&](const QString& p) {
        return vt::fs::deleteFile(dicha) && vt::admin::createAdminDatabase(p) && emptyFile(siembra);
    });
    l.file(QStringLiteral("PAR/BVParamNOL_2012.mdb"),
           [](const QString& p) { return vt::books::createBooksParamDatabase(p); });
    l.file(QStringLiteral("PAR/AnxNCon.dbf"), [](const QString& p) {
        if (!dbfTable(p, {{QStringLiteral("RutContr"), 'C', 8, 0},
                          {QStringLiteral("INT1"), 'N', 4, 0},
                          {QStringLiteral("INT2"), 'N', 4, 0},
                          {QStringLiteral("INT7"), 'N', 4, 0},
                          {QStringLiteral("INT8"), 'N', 4, 0}}))
            return false;
        // The sample taxpayer's last chosen period is September of the release year, whose books
        // are laid out below, so a newcomer who accepts the taxpayer window's choice lands there.
        auto& e = vt::dbf::engine();
        if (e.use(p, QStringLiteral("AnxNCon"), vt::dbf::kModeExclusive) < 1)
            return false;
        e.appendBlank();
        e.put(QStringLiteral("RutContr"), QString::fromLatin1(kSampleRutNumber));
        e.put(QStringLiteral("INT1"), 8);
        e.put(QStringLiteral("INT7"), 2021);
        e.put(QStringLiteral("INT8"), 1);
        e.commit();
        e.close();
        return true;
    });
    l.file(QStringLiteral("PAR/AnxNC_01.idx"), [&](const QString& p) {
        return vt::dbf::Engine::createIndex(l.path(QStringLiteral("PAR/AnxNCon.dbf")), p, QStringLiteral("RutContr"))
               == vt::dbf::Status::Ok;
    });
    l.file(QStringLiteral("PAR/IvaArg.dbf"), [](const QString& p) {
        return dbfTable(p, {{QStringLiteral("gOMesDec"), 'N', 2, 0}, {QStringLiteral("gOAnoTribu"), 'N', 4, 0}});
    });
    l.file(QStringLiteral("BIN/GlobalComp.ini"), [&](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write(globalCompIni) == globalCompIni.size();
    });
    l.file(QStringLiteral("NEW/Nol.Mdb"), [](const QString& p) { return vt::books::createBooksDatabase(p); });
    l.file(QStringLiteral("NEW/ENVCO2CL.MDB"),
           [](const QString& p) { return vt::exchange::createSendingLogTemplate(p); });
    l.file(QStringLiteral("NEW/DefL.mdb"), [](const QString& p) { return vt::books::createDefinitionsDatabase(p); });
    l.file(QStringLiteral("NEW/TOLF29.MDB"), [](const QString& p) {
        vt::db::Error err;
        return vt::f29::createF29Template(p, err);
    });
    l.file(QStringLiteral("NEW/GrenloRF29.mdb"),
           [](const QString& p) { return vt::exchange::createGrenloTemplate(p); });
    l.file(QStringLiteral("NEW/PPM_MIN.MDB"), [](const QString& p) {
        vt::db::Error err;
        return vt::f29::createPpmMinTemplate(p, err);
    });
    l.file(QStringLiteral("NEW/") + QString::fromLatin1(vt::exchange::kBaseCertificados), [](const QString& p) {
        vt::db::Error err;
        return vt::exchange::creaBaseCertificados(p, QStringLiteral("3"), err);
    });
    l.file(QStringLiteral("NEW/Form_Imp.mdb"), [](const QString& p) {
        vt::db::Error err;
        return vt::printing::createFormImpTemplate(p, err);
    });
    // The HTML pages of the Form 29 copy, one per layout.
    for (const QString& plantilla : vt::printing::htmlTemplateNames())
        l.file(QStringLiteral("PAR/") + plantilla,
               [&](const QString& p) { return vt::printing::writeHtmlTemplate(plantilla, p); });
    // The folder an earlier layout made the month-close pair in, left when it was killed there.
    if (report.ok && vt::fs::isFolder(l.path(QStringLiteral("NEW/.part.TolCier"))))
        vt::fs::removeFolder(l.path(QStringLiteral("NEW/.part.TolCier")));
    // The month-close table and its index stand or fall together: a NEW holding one without the
    // other gets both again.
    if (report.ok && !vt::f29::monthCloseTemplateWhole(l.path(QStringLiteral("NEW")))) {
        if (vt::f29::makeMonthCloseTemplate(l.path(QStringLiteral("NEW")))) {
            report.created << QStringLiteral("NEW/TolCier.dbf") << QStringLiteral("NEW/TolCi_01.idx");
        } else {
            report.ok = false;
            report.error = QStringLiteral("No se pudo crear ") + l.path(QStringLiteral("NEW/TolCier.dbf"));
        }
    }
    if (!report.ok)
        return report;

    // The Form 50 lines and the withholding types with their rates, also into a parameter
    // database laid out while its line table was empty or its rates 0.
    {
        vt::db::Database par;
        vt::db::Error err;
        bool hecho = par.open(vt::fs::findFile(l.path(QStringLiteral("PAR/BVParamNOL_2012.mdb"))), err);
        if (hecho) {
            vt::db::Transaction tx(par, err);
            hecho = err.ok() && vt::books::layOutForm50Lines(par, err) && vt::books::layOutWithholdingTypes(par, err)
                    && tx.commit(err);
        }
        if (!hecho) {
            report.ok = false;
            report.error = QStringLiteral("No se pudieron registrar las líneas del Formulario 50 y las tasas de "
                                          "retención: ")
                           + err.text;
            return report;
        }
    }

    // The country's catalogues, whole in a new database; one laid out before gets what it lacks.
    {
        vt::admin::AdminOperation op;
        op.quiet();
        if (!op.open()
            || (!vt::admin::cataloguesComplete(op.db(), vt::session::kReleaseYear, op.err)
                && !vt::admin::layOutCatalogues(op.db(), vt::session::kReleaseYear, op.err))) {
            report.ok = false;
            report.error =
                QStringLiteral("No se pudieron registrar las regiones, comunas y actividades: ") + op.err.text;
            return report;
        }
    }
    const QString rut = QString::fromLatin1(kSampleRutNumber);
    QString clave;
    if (Usuario().TotalUsr() == 0) {
        if (!seedAdministration(rut, clave)) {
            report.ok = false;
            report.error = QStringLiteral("No se pudo registrar el usuario y el contribuyente de ejemplo.");
            return report;
        }
        // A new parameter table starts with what the parameter service answers for 2021 and 2022.
        if (!SiembraParametrosInstalacion()) {
            report.ok = false;
            report.error = QStringLiteral("No se pudieron registrar los valores mensuales de 2021 y 2022.");
            return report;
        }
    } else if (!QFile::exists(dicha) && !l.exists(QString::fromLatin1(kCompleteMark))) {
        // Made by a run stopped before it marked the password told, and so before it printed it: the
        // password is kept nowhere but as its hash, and nobody saw it.
        if (!newFirstPassword(clave)) {
            report.ok = false;
            report.error = QStringLiteral("No se pudo dar una clave nueva al usuario ") + QLatin1String(kFirstLogin);
            return report;
        }
    }
    // Every datum the first declaration reads, also for a sample laid out by an earlier release.
    QString incompleto;
    if (!completeSampleTaxpayer(rut, incompleto)) {
        report.ok = false;
        report.error = QStringLiteral("No se pudo completar el contribuyente de ejemplo: ") + incompleto;
        return report;
    }
    if (QFile::exists(siembra) && !vt::fs::removeFile(siembra)) {
        report.ok = false;
        report.error = QStringLiteral("No se pudo escribir ") + siembra;
        return report;
    }
    // The database is kept from here on, whatever fails later: its user's password is told even
    // then, as no later run makes that user again (one stopped before marking it told gives a new one).
    report.firstPassword = clave;
    l.folder(QStringLiteral("RUTS/") + rut);
    l.file(QStringLiteral("RUTS/") + rut + QStringLiteral("/MSATB03.DBF"),
           [](const QString& p) { return vt::admin::layOutMonthRegistry(p, {2021}); });
    // The sample taxpayer's definitions of the release year, so that its books open at once.
    l.file(QStringLiteral("RUTS/") + rut + QStringLiteral("/DefL2021.mdb"),
           [](const QString& p) { return vt::books::createDefinitionsDatabase(p); });
    return report;
}

bool writeMark(const QString& root, const char* relative, InstallReport& report)
{
    if (!layOutFile(root, QString::fromLatin1(relative), emptyFile, report))
        return false;
    // The rename that put the mark in place reaches the disk with its folder only: what is told
    // once it is there (the password) must not outlive it.
    const QString carpeta = QFileInfo(QDir::cleanPath(root) + QLatin1Char('/') + QLatin1String(relative)).path();
    const int fd = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool enDisco = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!enDisco) {
        report.ok = false;
        report.error =
            QStringLiteral("No se pudo crear ") + QDir::cleanPath(root) + QLatin1Char('/') + QLatin1String(relative);
    }
    return enDisco;
}

bool layOutFile(const QString& root, const QString& relative, bool (*make)(const QString& path), InstallReport& report)
{
    Layout(QDir::cleanPath(root), report).file(relative, make);
    return report.ok;
}

bool installProgram(const QString& root, const QString& built, const QString& name, InstallReport& report)
{
    const QString relative = QStringLiteral("BIN/") + name;
    const QString destino = vt::fs::resolveForWrite(QDir::cleanPath(root) + QLatin1Char('/') + relative);
    QFile origen(built);
    if (!origen.open(QIODevice::ReadOnly)) {
        report.ok = false;
        report.error = QStringLiteral("No se encontró el programa ") + built;
        return false;
    }
    const QByteArray contenido = origen.readAll();
    origen.close();
    constexpr auto kEjecutable = QFileDevice::ExeOwner | QFileDevice::ReadOwner;
    QFile actual(destino);
    if (actual.open(QIODevice::ReadOnly) && actual.readAll() == contenido
        && (actual.permissions() & kEjecutable) == kEjecutable)
        return true;
    actual.close();
    // A program put back with the permissions of the one it replaces may not run: a copy that
    // stops before they are set is copied again by the next run.
    if (!vt::fs::copyFile(built, destino, true) || !actual.setPermissions(actual.permissions() | kEjecutable)) {
        report.ok = false;
        report.error = QStringLiteral("No se pudo crear ") + destino;
        return false;
    }
    report.created << relative;
    return true;
}

} // namespace vt::shell
