// Opening the legacy DBF tables with the program's paths, aliases and failure policy, the taxpayer lock
// (the registry table MSATB03.DBF held exclusively while the taxpayer is open), user rights per product and
// two small helpers.

#include "admin/DbfHelpers.h"

#include "common/Rut.h"
#include "common/SystemFiles.h"
#include "platform/dbf/Dbf.h"
#include "platform/folders/Folders.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/UserSession.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <thread>

using vt::msg::Buttons;
using vt::msg::Icon;

// Tables are opened through useTable on one shared engine, and calls such as goTop, seek and close
// act on its current work area, so the order of open, index, seek and close matters. The registry
// table's area is remembered here between calls, and code that closes all tables while it is open
// has to set it back to -1. Most failures show a message and end the program, but a registry or
// taxpayer table that cannot be opened is only reported to the caller by its return value.
int16_t gAreaRegistroContrib = -1;

namespace {

// Between two tries of a held table: short, so that a hold of a few milliseconds costs as much.
constexpr std::chrono::milliseconds kParPause{25};

std::chrono::milliseconds parWait = vt::admin::kParTableWait;

QString programFolder() { return vt::folders::programFolder().trimmed(); }

// PAR lies beside the program folder, and the extension is passed with its dot: a folder C:/X/BIN
// and PROPUSUA give C:/X/BIN/../PAR/PROPUSUA.dbf.
QString parPath(const QString& nombre, const char* extension)
{
    return programFolder() + QStringLiteral("/../PAR/") + nombre + QLatin1String(extension);
}

// Opens a table with the engine's error hook on for the time of the open.
int16_t useTable(const QString& path, const QString& alias, int16_t mode)
{
    auto& engine = vt::dbf::engine();
    engine.setErrorHook(true);
    const int16_t handle = engine.use(path, alias, mode, vt::dbf::kDriverIdx);
    engine.setErrorHook(false);
    return handle;
}

void showMissingFile(const QString& path)
{
    vt::msg::MsgBox(QStringLiteral("Error: Archivo '") + path + QStringLiteral("' no encontrado"), Buttons::Ok,
                    Icon::None);
}

// One try of AbrirDbfPar; ended is set when the program was ended.
int16_t openParOnce(const QString& nombre, int16_t modo, bool& ended)
{
    const QString path = parPath(nombre, ".dbf");
    if (!ExisteArchivo(path, 0)) {
        showMissingFile(path);
        // endProgram can come back, so ended tells the loop in AbrirDbfPar to stop; the -1 alone
        // would look like a failed open that may be tried again.
        vt::msg::endProgram();
        ended = true;
        return -1;
    }
    const int16_t handle = useTable(path, nombre + QLatin1Char('A'), modo);
    if (handle >= 1) {
        // goTop comes after setDeleted, so that the first record is looked for with that setting
        // already on.
        vt::dbf::engine().setDeleted(true);
        vt::dbf::engine().goTop();
    }
    return handle;
}

} // namespace

namespace vt::admin {

std::chrono::milliseconds parTableWait() { return parWait; }

// Scopes may nest, since each restores the value it found. A wait of zero makes AbrirDbfPar give
// up after its first failed try.
ScopedParTableWait::ScopedParTableWait(std::chrono::milliseconds wait) : before_(parWait) { parWait = wait; }

ScopedParTableWait::~ScopedParTableWait() { parWait = before_; }

} // namespace vt::admin

int16_t AbrirDbfPar(const QString& nombre, int16_t modo)
{
    const vt::msg::BusyCursor busy;
    QElapsedTimer reloj;
    reloj.start();
    bool ended = false;
    for (;;) {
        const int16_t result = openParOnce(nombre, modo, ended);
        if (result >= 1 || ended)
            return result;
        // Tries one right after the other miss a hold of a few milliseconds by another workstation;
        // a hold is waited out for a while. A damaged or unreadable table is not tried again.
        const std::chrono::milliseconds left = parWait - std::chrono::milliseconds(reloj.elapsed());
        // The time is checked after a try, so at least one is made. With a wait of 5000 ms and
        // 4990 gone, 10 are left: the pause is cut from 25 to 10 and one last try follows.
        if (vt::dbf::engine().lastStatus() != vt::dbf::Status::Locked || left <= std::chrono::milliseconds::zero())
            return result;
        std::this_thread::sleep_for(std::min(kParPause, left));
    }
}

// The index attaches to the current table, so the table has to be opened just before. A missing
// file only returns -1, while one that is there but cannot be opened ends the program.
int16_t AbrirIndicePar(const QString& nombre)
{
    const QString path = parPath(nombre, ".idx");
    if (!ExisteArchivo(path, 0)) {
        showMissingFile(path);
        return -1;
    }
    const int16_t handle = vt::dbf::engine().indexOpen(path);
    if (handle < 1) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Error abriendo '") + path + QStringLiteral("'"), Buttons::Ok, Icon::None);
        vt::msg::endProgram();
    }
    return handle;
}

// Depends on gCarpetaRut being set for the open taxpayer. It neither retries nor shows a message;
// the caller handles a handle below 1.
int16_t AbrirDbfContrib(const QString& nombre)
{
    const QString path = vt::folders::taxpayerFolder(gCarpetaRut) + QLatin1Char('/') + nombre + QStringLiteral(".dbf");
    const int16_t handle = useTable(path, nombre + QLatin1Char('A'), vt::dbf::kModeExclusive);
    if (handle >= 1) {
        vt::dbf::engine().setDeleted(true);
        vt::dbf::engine().goTop();
    }
    return handle;
}

int16_t AbrirDbfMaestroContrib(const QString& carpetaRut, int16_t producto)
{
    Q_UNUSED(producto);
    auto& engine = vt::dbf::engine();
    // An open registry table is selected again without comparing carpetaRut, so it must be closed
    // before another taxpayer's is opened.
    if (gAreaRegistroContrib != -1) {
        engine.select(gAreaRegistroContrib);
        return gAreaRegistroContrib;
    }
    if (carpetaRut.isEmpty()) {
        vt::msg::beep(vt::msg::Beep::Exclamation);
        vt::msg::MsgBox(QStringLiteral("Elija al contribuyente antes de seguir."), Buttons::Ok, Icon::Exclamation);
        engine.closeAll();
        vt::msg::endProgram();
        return -1;
    }
    const QString path = vt::folders::taxpayerFolder(carpetaRut) + QStringLiteral("/MSATB03.DBF");
    if (!ExisteArchivo(path, 0)) {
        vt::msg::beep(vt::msg::Beep::Exclamation);
        vt::msg::MsgBox(QStringLiteral("Error: Archivo '") + path + QStringLiteral("' no encontrado."), Buttons::Ok,
                        Icon::Exclamation);
        engine.closeAll();
        vt::msg::endProgram();
        return -1;
    }
    gAreaRegistroContrib = useTable(path, QStringLiteral("Protxx"), vt::dbf::kModeExclusive);
    // Every failure value becomes -1, the one value that means closed; a 0 left here would pass
    // for an open area on the next call.
    if (gAreaRegistroContrib < 1) {
        gAreaRegistroContrib = -1;
        return -1;
    }
    engine.goTop();
    return gAreaRegistroContrib;
}

void CerrarDbfMaestroContrib(const QString& carpetaRut, int16_t producto)
{
    if (gAreaRegistroContrib == -1)
        return;
    // The area is not -1 here, so this call only selects it; without it close() would hit
    // whichever table is current.
    AbrirDbfMaestroContrib(carpetaRut, producto);
    vt::dbf::engine().close();
    gAreaRegistroContrib = -1;
}

void CerrarTodasDbf()
{
    vt::dbf::engine().closeAll();
    // Without this, the next AbrirDbfMaestroContrib would select an area that is already closed
    // and report it as open.
    gAreaRegistroContrib = -1;
}

namespace {

// The PROPUSUA column of a product index; empty when the product has none.
QString rightsColumn(int16_t producto)
{
    // Some products share a column: 0 and 10 use F29, 2 and 4 use F22. Indexes such as 5 or 7 have
    // none.
    switch (producto) {
    case 0:
    case 10: return QStringLiteral("F29");
    case 1: return QStringLiteral("CER");
    case 2:
    case 4: return QStringLiteral("F22");
    case 3: return QStringLiteral("Fut");
    case 6: return QStringLiteral("P01");
    case 8: return QStringLiteral("P02");
    default: return QString();
    }
}

} // namespace

bool UsuarioHabilitado(const QString& login, int16_t producto)
{
    auto& engine = vt::dbf::engine();
    if (AbrirDbfPar(QStringLiteral("PROPUSUA"), vt::dbf::kModeShared) < 1) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No se pudo abrir la base de datos de Propiedades de Usuarios, probablemente "
                                       "está en uso por otro usuario. Consulte con su Administrador de Red antes de "
                                       "continuar."),
                        Buttons::Ok, Icon::Exclamation);
        engine.closeAll();
        gAreaRegistroContrib = -1;
        vt::msg::endProgram();
        return false;
    }
    AbrirIndicePar(QStringLiteral("PROPU_01"));
    // The key is exactly 8 characters: "ana" gets five blanks, and a longer login is cut.
    const QString key = (login.trimmed() + QString(10, QLatin1Char(' '))).left(8);
    bool allowed = true;
    if (engine.seek(key)) {
        const QString column = rightsColumn(producto);
        // In a login's record a single blank in the product's column grants the right, and other
        // content denies it. A product without a column is denied too.
        allowed = !column.isEmpty() && engine.getString(column) == QLatin1String(" ");
    }
    // Closed before the message box, so that the table is not kept open while the user reads it.
    engine.close();
    if (!allowed) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El usuario '") + login.trimmed()
                            + QStringLiteral("', no está habilitado para ejecutar esta aplicación."),
                        Buttons::Ok, Icon::Exclamation);
    }
    return allowed;
}

bool MarcaEnPosicion(const QString& marcas, int16_t posicion)
{
    // The range is tested first because at() needs a valid index; a position outside the text
    // counts as unmarked.
    return posicion >= 0 && posicion < marcas.size() && marcas.at(posicion) == QLatin1Char('1');
}

int16_t TipoRut(QString rut)
{
    // The two generic numbers are compared before the limit below, since both lie above 50000000
    // and would otherwise come out as 0.
    if (rut == QLatin1String("55.555.555-5"))
        return 2;
    if (rut == QLatin1String("66.666.666-6"))
        return 1;
    // The first 10 characters leave out the check digit: "76.123.456-7" is cut to "76.123.456".
    const double number = std::nearbyint(vt::locale::Val(RutConSinPuntos(rut.left(10))));
    return number < 50000000 ? 1 : 0;
}
