// The client/accountant definition package: the open taxpayer's definitions database of the working year
// packed alone into "<accountant>.<company>.<year>.<version>.ZBV" in the staging folder CU<yyyy><mm>,
// mailed to the taxpayer, and each attempt logged in the month's sending log CO<mm><yyyy>.MDB (table
// ENVIOS, made from NEW/ENVCO2CL.MDB).

#include "exchange/loading/DefinitionPackage.h"

#include "admin/Contribuyente.h"
#include "books/store/BooksSession.h"
#include "exchange/internet/MailSending.h"
#include "exchange/loading/ReceivedPackages.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "form29/feed/FeedSteps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QDir>
#include <QFile>

namespace {

// Pads to two digits with a zero: 3 gives 03, 12 stays 12.
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Cleaning drops a trailing slash, so callers add their own separator before the name.
QString carpetaContribuyente() { return QDir::cleanPath(vt::session::taxpayerFolder()); }

} // namespace

// The files go first because rmdir removes only an empty folder; if anything else is in it, the
// folder stays.
void EliminaArchivosEmpaque(const QString& sCarpeta, const QString& sBaseDatos, const QString& sPaquete)
{
    vt::fs::removeFile(sCarpeta + QLatin1Char('/') + sBaseDatos);
    vt::fs::removeFile(sCarpeta + QLatin1Char('/') + sPaquete);
    QDir().rmdir(sCarpeta);
}

namespace vt::exchange {

// Stops at the first failing step and returns false. The column widths fit exactly what
// addSendingLogRow writes: <No Enviado> has 12 characters, dd/MM/yyyy has 10 and HH:mm:ss has 8.
bool createSendingLogTemplate(const QString& path)
{
    vt::db::Error err;
    if (!vt::db::Database::createFile(path, err))
        return false;
    vt::db::Database db;
    return db.open(path, err)
           && db.execute(
               QStringLiteral("CREATE TABLE ENVIOS (Estado TEXT(12), FechaEnvio TEXT(10), HoraEnvio TEXT(8))"), err);
}

// Month comes before year here, the reverse of the staging folder, and both are the working
// period's rather than the books session's. March 2024 gives CO032024.MDB.
QString sendingLogPath()
{
    return carpetaContribuyente() + QStringLiteral("/CO") + dosDigitos(gMesTrabajo) + QString::number(gAnoTrabajo)
           + QStringLiteral(".MDB");
}

// The values are bound by position, so their order must follow the column list. Date and time are
// stored as text taken from the same moment.
bool addSendingLogRow(vt::db::Database& log, bool enviado, const QDateTime& cuando, vt::db::Error& err)
{
    return log.execute(QStringLiteral("INSERT INTO ENVIOS (Estado, FechaEnvio, HoraEnvio) VALUES (?, ?, ?)"),
                       {enviado ? QStringLiteral("<Enviado>") : QStringLiteral("<No Enviado>"),
                        cuando.toString(QStringLiteral("dd/MM/yyyy")), cuando.toString(QStringLiteral("HH:mm:ss"))},
                       err);
}

QString definitionPackageName()
{
    return gRutContador + QLatin1Char('.') + gRutEmpresaWeb + QLatin1Char('.') + QString::number(gSesionLibros.nAno)
           + QLatin1Char('.') + gVersionDefinicion + QStringLiteral(".ZBV");
}

// Year comes first, then the two-digit month: March 2024 gives CU202403 under the taxpayer's
// folder.
QString definitionStagingFolder()
{
    return carpetaContribuyente() + QStringLiteral("/CU") + QString::number(gSesionLibros.nAno)
           + dosDigitos(gSesionLibros.nMes);
}

QString definitionMailBody(const QString& paquete)
{
    // The folder named in the mail is a sibling of the program folder: for C:/App/Prog the text
    // shows C:\App\Recepcion.
    const QString recepcion =
        QDir::toNativeSeparators(QDir::cleanPath(vt::folders::programFolder() + QStringLiteral("/../Recepcion")));
    // Each entry becomes one line of the mail, and the empty strings give the blank lines between
    // paragraphs.
    return QStringList{
        QStringLiteral("Estimado Cliente : "),
        QString(),
        QStringLiteral("Este email contiene el archivo de caracterización de la empresa, definida por su Contador, el "
                       "cual es necesario para el registro de información en Libros Auxiliares :"),
        QString(),
        QStringLiteral("- ") + paquete,
        QString(),
        QStringLiteral("Recuerde que, antes de realizar el proceso de CARGA de estos datos, debe almacenar el archivo "
                       "dentro de su disco duro, en una carpeta fácil de recordar, ya que durante el proceso de carga, "
                       "deberá adjuntar dicho archivo. Para facilitar esta funcionalidad, se ha creado una carpeta "
                       "dedicada a mantener esta clase de archivos (.ZBV). La carpeta se encuentra ubicada en la "
                       "siguiente dirección : ")
            + recepcion,
    }
        .join(QLatin1Char('\n'));
}

// Returns true on failure and false on success. Copying, packing and mailing run in that order,
// each only if the one before it worked, and either outcome adds a row to the log the caller
// passes in.
bool sendDefinitionPackage(const QString& usuario, const QString& clave, QWidget* ventana, vt::db::Database& log)
{
    // The identifier must be set before Traer, and the mail address is read only after it.
    Contribuyente c;
    c.ID_CONTRIB = gIdContribuyente;
    c.Traer();
    const QString destinatario = c.NC_CORREO.trimmed();
    const QString anio = QString::number(gSesionLibros.nAno);
    const QString base = QStringLiteral("DEFL") + anio + QStringLiteral(".mdb");
    const QString paquete = definitionPackageName();
    const QString staging = definitionStagingFolder();
    // The folder has to start empty because the packing below takes everything that matches *.*; a
    // leftover file would travel with the database.
    PreparaCarpetaVacia(staging);

    bool fallo = false;
    // The definitions database is closed before its file is copied. The flag is cleared along with
    // the alias so the session does not take it for open.
    if (gSesionLibros.bDefinicionAbierta) {
        vt::db::Error err;
        vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), err);
        gSesionLibros.bDefinicionAbierta = 0;
    }
    // The year's database in the taxpayer's folder is preferred; the session's own path serves
    // only when that one is not found. The copy takes the DEFL<year>.mdb name in both cases.
    QString origen = vt::fs::findFile(carpetaContribuyente() + QLatin1Char('/') + base);
    if (origen.isEmpty())
        origen = gSesionLibros.sRutaDefinicion;
    if (!vt::fs::copyFile(origen, staging + QLatin1Char('/') + base, true))
        fallo = true;
    // Called whether or not the copy worked, so a failed send does not skip the reopening of the
    // definitions closed above.
    AbreDefinicionAnio(false);

    const int16_t sinClave = 0;
    const int16_t opcion = 0;
    // Only -1 counts as a packing failure.
    if (!fallo
        && ComprimeZip(staging + QStringLiteral("/*.*"), staging + QLatin1Char('/') + paquete, sinClave, QString(),
                       opcion)
               == -1)
        fallo = true;
    if (!fallo) {
        int32_t resultado = 0;
        {
            // The inner block ends the busy cursor as soon as the mail call returns, before any
            // message box is shown.
            const vt::msg::BusyCursor reloj;
            resultado = EnviaCorreoMapi(destinatario, QStringLiteral("Customización de la Empresa"),
                                        definitionMailBody(paquete), staging + QLatin1Char('/') + paquete, usuario,
                                        clave, ventana);
        }
        fallo = resultado != 0;
    }
    vt::db::Error err;
    // A failed attempt removes the copy, the package and the folder, while a successful one leaves
    // them in place. The staged names must be the same ones used above for the cleanup to find
    // them.
    if (fallo) {
        EliminaArchivosEmpaque(staging, base, paquete);
        addSendingLogRow(log, false, QDateTime::currentDateTime(), err);
        return true;
    }
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("El archivo de caracterización de la empresa [Customización], fue dejada "
                                   "exitosamente en su bandeja de salida."),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Information, vt::msg::programTitle());
    addSendingLogRow(log, true, QDateTime::currentDateTime(), err);
    return false;
}

} // namespace vt::exchange
