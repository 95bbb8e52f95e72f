// The registry of the taxpayer's legacy DBF tables: six table slots and eleven index slots, opened on first
// use and selected afterwards, and the opener of parameter-folder tables with its retries.

#include "form29/DbfRegistry.h"

#include "admin/DbfHelpers.h"
#include "common/Conversions.h"
#include "common/MonthArray.h"
#include "common/SystemFiles.h"
#include "form29/F29Base.h"
#include "platform/dbf/Dbf.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// Keeps the work-area handles, index orders and names of a fixed set of DBF slots, and opens,
// selects and closes them through the one shared engine. Table n owns index slots 2n+101 and
// 2n+102, so index 103 goes with table 1, and closing a table also forgets its indices.
// IniciaRegistroDbf must give the slots their names before anything is opened, and a table has to
// be selected before its index. The month-close functions build on this, while the opener with
// retries works outside the registry.
struct Registro {
    vt::IndexedArray<int16_t, 0, 5> tablas;
    vt::IndexedArray<QString, 0, 5> nombresTablas;
    vt::IndexedArray<int16_t, 101, 111> indices;
    vt::IndexedArray<QString, 101, 111> nombresIndices;
    Registro()
    {
        tablas.fill(-1);
        indices.fill(-1);
    }
};

Registro& registro()
{
    static Registro r;
    return r;
}

// Attempts made by the latest AbrirDbfReintentos call; it keeps its value until the next one.
int intentos = 0;

bool tablaValida(int16_t n) { return n >= 0 && n <= 5; }
bool indiceValido(int16_t i) { return i >= 101 && i <= 111; }

void error(const QString& texto, Icon icono = Icon::Critical)
{
    vt::msg::beep();
    vt::msg::MsgBox(texto, Buttons::Ok, icono);
}

} // namespace

namespace vt::f29 {

QString dbfTableName(int16_t n) { return tablaValida(n) ? registro().nombresTablas[n] : QString(); }
QString dbfIndexName(int16_t i) { return indiceValido(i) ? registro().nombresIndices[i] : QString(); }
// Returns -1 both for a slot out of range and for one that is not open.
int16_t dbfTableHandle(int16_t n) { return tablaValida(n) ? registro().tablas[n] : -1; }
int16_t dbfIndexHandle(int16_t i) { return indiceValido(i) ? registro().indices[i] : -1; }
// Only the name changes: a table already open in the slot stays open under its handle. A number
// out of range is ignored.
void registerDbfTable(int16_t n, const QString& nombre)
{
    if (tablaValida(n))
        registro().nombresTablas[n] = nombre;
}
void registerDbfIndex(int16_t i, const QString& nombre)
{
    if (indiceValido(i))
        registro().nombresIndices[i] = nombre;
}

// True means table 1 and its index are open, even when the month has no row; encontrado tells that
// apart. After true the caller must close table 1, after false it is closed already.
bool openPeriodClose(bool& encontrado)
{
    encontrado = false;
    if (!AbrirBaseDbf(1))
        return false;
    if (!AbrirIndiceDbf(103)) {
        CerrarBaseDbf(1);
        return false;
    }
    auto& e = vt::dbf::engine();
    e.goTop();
    // The key is the year followed by the month in two digits, so May ends in 05.
    encontrado = e.seek(EnteroATexto(gAnoTrabajo) + workingMonthTwoDigits());
    return true;
}

namespace {

vt::dbf::Engine::FieldValues camposDe(const std::vector<std::pair<QString, double>>& valores)
{
    vt::dbf::Engine::FieldValues campos;
    for (const auto& [campo, valor] : valores)
        campos.emplace_back(campo, valor);
    return campos;
}

} // namespace

// A month without a row also returns true, with nothing written.
bool writePeriodClose(const std::vector<std::pair<QString, double>>& valores)
{
    bool encontrado = false;
    if (!openPeriodClose(encontrado))
        return false;
    if (encontrado)
        vt::dbf::engine().putFields(camposDe(valores));
    CerrarBaseDbf(1);
    return true;
}

// Unlike the overload above, a table that cannot be opened counts as nothing to do and returns
// true. False means that the write or the commit failed, and then err is set.
bool writePeriodClose(const std::vector<std::pair<QString, double>>& valores, vt::db::Error& err,
                      std::vector<std::pair<QString, double>>& anteriores)
{
    anteriores.clear();
    bool encontrado = false;
    if (!openPeriodClose(encontrado))
        return true;
    auto& e = vt::dbf::engine();
    bool ok = true;
    if (encontrado) {
        // The old values must be read before putFields replaces them.
        for (const auto& [campo, valor] : valores)
            anteriores.emplace_back(campo, e.getDouble(campo));
        ok = e.putFields(camposDe(valores)) == vt::dbf::Status::Ok && e.commit() == vt::dbf::Status::Ok;
        // The engine's error text is taken before the table is closed.
        if (!ok)
            err.set(-1, QStringLiteral("No se pudo grabar en la tabla de cierre de mes: ") + e.lastError());
    }
    CerrarBaseDbf(1);
    if (!ok)
        anteriores.clear();
    return ok;
}

int lastOpenAttempts() { return intentos; }

} // namespace vt::f29

void IniciaRegistroDbf()
{
    // Closing comes first, since the reset below discards the handles.
    CerrarTodasDbf();
    registro() = Registro{};
    vt::f29::registerDbfTable(0, QStringLiteral("MSATB03"));
    // The names depend on the taxpayer's folder, so this has to run again when the taxpayer
    // changes. Table 1 and index 103 are chosen together and must stay a pair.
    const bool estandar =
        !gCarpetaRut.isEmpty() && vt::fs::isFile(vt::session::taxpayerFolder() + QStringLiteral("StdCier.dbf"));
    vt::f29::registerDbfTable(1, estandar ? QStringLiteral("StdCier") : QStringLiteral("TolCier"));
    vt::f29::registerDbfIndex(103, estandar ? QStringLiteral("StdCi_01") : QStringLiteral("Tolci_01"));
}

bool AbrirBaseDbf(int16_t n)
{
    auto& e = vt::dbf::engine();
    if (!tablaValida(n)) {
        error(QStringLiteral("Base %1 sin nombre.").arg(n));
        return false;
    }
    auto& handle = registro().tablas[n];
    const QString alias = QStringLiteral("ALIAS%1").arg(n);
    if (handle != -1) {
        // A work area closed behind the registry's back (a close-all elsewhere) may since hold
        // another table under the same handle: only the area of this slot's alias is selected.
        if (e.select(handle) == vt::dbf::Status::Ok && e.alias().compare(alias, Qt::CaseInsensitive) == 0)
            return true;
        // The slot's index orders belonged to the lost work area, so they are dropped too before
        // the table is reopened. For table 5 the second number is 112, which the range check
        // skips.
        handle = -1;
        for (int16_t i : {static_cast<int16_t>(2 * n + 101), static_cast<int16_t>(2 * n + 102)})
            if (indiceValido(i))
                registro().indices[i] = -1;
    }
    if (gCarpetaRut.isEmpty()) {
        error(QStringLiteral("Elija al contribuyente antes de seguir."));
        return false;
    }
    const QString nombre = registro().nombresTablas[n];
    if (nombre.isEmpty()) {
        error(QStringLiteral("Base %1 sin nombre.").arg(n));
        return false;
    }
    const QString ruta = vt::session::taxpayerFolder() + nombre + QStringLiteral(".dbf");
    if (!vt::fs::isFile(ruta)) {
        error(QStringLiteral("Error: Archivo '") + ruta + QStringLiteral("' no encontrado."));
        return false;
    }
    e.setErrorHook(true);
    // Exclusive mode is needed for the pack below.
    const int16_t h = e.use(ruta, alias, vt::dbf::kModeExclusive, vt::dbf::kDriverIdx);
    e.setErrorHook(false);
    if (h < 1) {
        handle = -1;
        return false;
    }
    handle = h;
    e.setDeleted(true);
    e.setOrder(0);
    // With deleted rows hidden, goTop reaches the end at once when no visible row is left, and
    // then the pack is skipped.
    e.goTop();
    if (!e.eof())
        e.pack();
    return true;
}

void CerrarBaseDbf(int16_t n)
{
    if (!tablaValida(n) || registro().tablas[n] == -1)
        return;
    auto& e = vt::dbf::engine();
    // close acts on the selected area, so the alias is checked first; otherwise another table that
    // now holds this handle would be closed. The slot is reset either way.
    if (e.select(registro().tablas[n]) == vt::dbf::Status::Ok
        && e.alias().compare(QStringLiteral("ALIAS%1").arg(n), Qt::CaseInsensitive) == 0)
        e.close();
    registro().tablas[n] = -1;
    for (int16_t i : {static_cast<int16_t>(2 * n + 101), static_cast<int16_t>(2 * n + 102)})
        if (indiceValido(i))
            registro().indices[i] = -1;
}

bool AbrirIndiceDbf(int16_t i)
{
    auto& e = vt::dbf::engine();
    if (!indiceValido(i)) {
        error(QStringLiteral("Indice sin nombre %1").arg(i));
        return false;
    }
    // An index that is already open is only made the active order. The work area of its table must
    // be the selected one, which this method does not check.
    auto& orden = registro().indices[i];
    if (orden != -1)
        return e.setOrder(orden) == vt::dbf::Status::Ok;
    const QString nombre = registro().nombresIndices[i];
    if (nombre.isEmpty())
        error(QStringLiteral("Indice sin nombre %1").arg(i));
    const QString ruta = vt::session::taxpayerFolder() + nombre + QStringLiteral(".idx");
    if (nombre.isEmpty() || !vt::fs::isFile(ruta)) {
        error(QStringLiteral("Error: Archivo '") + ruta + QStringLiteral("' no encontrado"));
        return false;
    }
    const int16_t o = e.indexOpen(ruta);
    if (o < 1) {
        error(QStringLiteral("Error abriendo '") + ruta + QStringLiteral("'"));
        return false;
    }
    orden = o;
    return true;
}

int16_t AbrirDbfReintentos(const QString& nombre, int16_t modo)
{
    vt::msg::BusyCursor reloj;
    int16_t r = -1;
    intentos = 0;
    // Up to 50 attempts follow each other without a pause. Three failures and then a success leave
    // the count at 4; a missing file leaves it at 1 and the caller gets -1, not -2.
    for (int k = 0; k < 50; ++k) {
        ++intentos;
        r = IntentaAbrirDbf(nombre, modo);
        // A missing file is not retried: it was reported already.
        if (r >= 1 || r == -2)
            break;
    }
    return r < 1 ? -1 : r;
}

// Returns a handle from 1 up, -1 when the open fails and -2 when the file is missing. The handle
// is not put in the registry, so CerrarBaseDbf cannot close it.
int16_t IntentaAbrirDbf(const QString& nombre, int16_t modo)
{
    const QString programa = vt::folders::programFolder().trimmed();
    const QString ayuda = RutaAyuda().trimmed();
    QString carpeta = programa + QStringLiteral("/../PAR");
    // The help folder wins only if it is set, differs from the program folder and holds the table;
    // otherwise PAR beside the program folder is used.
    if (!ayuda.isEmpty() && ayuda != programa
        && vt::fs::isFile(ayuda + QStringLiteral("/") + nombre + QStringLiteral(".DBF")))
        carpeta = ayuda;
    const QString ruta = vt::fs::nativePath(carpeta + QStringLiteral("/") + nombre + QStringLiteral(".dbf"));
    if (!vt::fs::isFile(ruta)) {
        error(QStringLiteral("Error: Archivo '") + ruta + QStringLiteral("' no encontrado."), Icon::Exclamation);
        return -2;
    }
    auto& e = vt::dbf::engine();
    e.setErrorHook(true);
    const int16_t h = e.use(ruta, QStringLiteral("A") + nombre, modo, vt::dbf::kDriverIdx);
    e.setErrorHook(false);
    if (h < 1)
        return -1;
    e.setDeleted(true);
    e.goTop();
    return h;
}
