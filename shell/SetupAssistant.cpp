// Rules of the set-up assistant (frmWizard) apart from its window: the steps' order and texts, the
// definitions file with its backup, the deletions of documents the user agreed to (queued until
// "Actuali&zar"), the branch and book grid rules and the summary text.

#include "shell/SetupAssistant.h"

#include "books/sales/LibroVentas.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksUpgrade.h"
#include "books/store/DefinitionsDb.h"
#include "books/store/MesesLibros.h"
#include "common/Conversions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "shell/BookMonths.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

using vt::db::Database;
using vt::db::Recordset;
using vt::msg::Answer;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::shell::setup {

namespace {

// The texts of one assistant step. The array below is indexed by step number, so the order of its
// entries is the numbering that pasoSiguiente and pasoAnterior use: entry 11 is the branch list
// and entry 18 the summary. Inserting or moving an entry shifts the texts of all the steps after
// it unless both switches and kCaracterizacion change as well.
struct TextoDePaso {
    const char* encabezado;
    const char* instruccion;
};
// clang-format off
const TextoDePaso kTextos[kPasos] = {
    {"INTRODUCCION", "Este Asistente lo guiará paso a paso para que la configuración de la empresa sea una sencilla y fácil operación"},
    {"CONFIGURACION DE LA EMPRESA", "Para configurar los aspectos generales de la empresa y la Casa Matriz seleccione 'Caracterización de la Empresa'\nSi desea configurar o crear Sucursales seleccione 'Sucursales de la Empresa'"},
    {"CARACTERIZACION DE LA EMPRESA", "Seleccione el aspecto de la Empresa que desee configurar. Al terminar la configuración, el Asistente volverá a esta misma ventana para que pueda configurar un nuevo aspecto\nSi desea volver a la ventana de Configuración de la Empresa haga Click en el botón 'Anterior'"},
    {"ACTIVIDADES PARA VENTAS", "Si desea asigne un nombre distinto a las Actividades para Ventas en 'Mostrar Como'. Si desea cambiar el estado de disponibilidad de alguna de las Actividades para la Empresa a partir de este Mes, utilice la casilla 'Disponible'"},
    {"DESCUENTOS PARA REMUNERACIONES", "Ingrese o modifique los Descuentos para Remuneraciones de la Empresa. Si desea cambiar el estado de disponibilidad de alguno de los Descuentos de la Empresa a partir de este Mes, utilice la casilla 'Disponible'"},
    {"CUENTAS DE CARGO", "Ingrese o modifique las Cuentas de Cargo de la Empresa a utilizar en el registro Libro Compras. Si desea cambiar el estado de disponibilidad de alguna de las Cuentas de Cargo de la Empresa a partir de este Mes, utilice la casilla 'Disponible'"},
    {"CUENTAS DE ABONO", "Ingrese o modifique las Cuentas de Abono de la Empresa a utilizar en el registro Libro Ventas. Si desea cambiar el estado de disponibilidad de alguna de las Cuentas de Abono de la Empresa a partir de este Mes, utilice la casilla 'Disponible'"},
    {"TIPO DE COMPRAS", "Si desea, asigne un nombre distinto al Tipo de Compras en 'Mostrar Como'. Para cambiar el estado de disponibilidad de alguno de los Tipos de Compras a partir de este Mes, utilice la casilla 'Disponible'"},
    {"CREDITOS ESPECIALES, IMPUESTOS Y/O RECARGOS EN LAS COMPRAS", "Seleccione los tipos de impuestos y recargos adicionales al Iva que soporta en las compras y que pueda utilizar como crédito, así como también los tipos de retención de Iva que está obligado a efectuar. En 'Mostrar Como', usted puede identificar los distintos impuestos en la forma como Usted lo desee. Utilice la casilla 'Disponible' para establecer o modificar la disponibilidad de los distintos tipos de impuestos."},
    {"TIPO DE VENTAS", "Si desea, asigne un nombre distinto al Tipo de Ventas en 'Mostrar Como'. Para cambiar el estado de disponibilidad de alguno de los Tipos de Ventas a partir de este Mes, utilice la casilla 'Disponible'"},
    {"DEBITOS ESPECIALES O ADICIONALES, RETENCIONES Y/O REBAJAS EN LAS VENTAS", "Si desea, asigne un nombre distinto a los Impuestos especiales o adicionales que se recargan en las facturas de Ventas y que constituyen un débito fiscal, como así también respecto de otros tributos que se recargan o se rebajan, en 'Mostrar Como'. Para cambiar el estado de disponibilidad de alguno de los Impuestos aquí detallados, a partir de este Mes, utilice la casilla 'Disponible'"},
    {"SUCURSALES DE LA EMPRESA", "Agregue o modifique las Sucursales de la Empresa. Para cambiar el estado de disponibilidad de alguna Sucursal a partir de este Mes, utilice la casilla 'Disponible'. Para asignar a una Sucursal las Actividades, los Tipos de Compras y de Ventas, los Impuestos especiales, recargos u otros, como así también, modificar otras propiedades, selecciónela y haga Click en el botón 'Siguiente'"},
    {"SUCURSAL %1: ASIGNACION DE ACTIVIDADES", "Seleccione cuales de todas las Actividades para Ventas definidas para la Empresa estarán disponibles para esta Sucursal"},
    {"SUCURSAL %1: ASIGNACION DE TIPOS DE COMPRAS", "Seleccione cuales de todos los Tipos de Compras estarán disponibles para esta Sucursal"},
    {"SUCURSAL %1: ASIGNACION DE IMPUESTOS ADICIONALES POR COMPRAS", "Seleccione los Impuestos adicionales o especiales que constituyen crédito fiscal u otros recargos definidos para las Compras y que estarán disponibles para esta Sucursal"},
    {"SUCURSAL %1: ASIGNACION DE TIPO DE VENTAS", "Seleccione los Tipos de Ventas que estarán disponibles para esta Sucursal"},
    {"SUCURSAL %1: ASIGNACION DE IMPUESTOS ADICIONALES POR VENTAS", "Seleccione los Impuestos adicionales o especiales que constituyen crédito fiscal u otros recargos definidos para las Ventas y que estarán disponibles para esta Sucursal"},
    {"SUCURSAL %1: TIPO DE INGRESO", "Selecciones por cada Libro o Documento de Venta el Producto que Origina los datos, el Tipo de Ingreso"},
    {"RESUMEN DE CONFIGURACION", "Exámine la configuración actual de la Empresa. Si desea continuar configurándola haga Clcik en el botón 'Anterior'. Para utilizar esta configuración haga Click en el botón 'Actualizar'. Para cancelar todos los cambios hechos en esta sección de trabajo y restaurar la configuración anterior haga Click en el botón 'Cancelar'"},
    {"LIBROS Y DOCUMENTOS", "Seleccione para cada Libro o Documento de Venta, el Producto que Originará los datos, el Tipo de Ingreso y la posibilidad de asignar dichos libros o documentos a las Sucursales. Para hacer dicha selección haga clic en el campo correspondiente, esto desplegará las distintas opciones, permitiendo seleccionar la deseada."},
};
// clang-format on

// Where "&Siguiente >" goes from step 2, by the chosen aspect.
constexpr std::array<int, 7> kCaracterizacion = {3, 4, 5, 6, 7, 9, 19};

} // namespace

// Gives the step that follows, from the step number and the choices in nav alone; it changes no
// state. The company part fans out from step 2 and comes back to it, while the branch part is a
// loop that starts and ends at 11. The two negative outcomes differ: kSinOpcion when the step
// needs a choice that nav does not hold, kSinDestino when the step has no successor here, as with
// 18.
int pasoSiguiente(int paso, const Navegacion& nav)
{
    switch (paso) {
    case 0: return 1;
    // Option 0 opens the company aspects and option 1 the branches; any other value counts as
    // nothing chosen.
    case 1: return nav.opcionConfiguracion == 0 ? 2 : nav.opcionConfiguracion == 1 ? 11 : kSinOpcion;
    case 2:
        // The bounds are tested before the cast to size_t, since a negative choice would turn into
        // a huge index. Choice 4 leads to step 7 and choice 6 to step 19.
        return nav.caracterizacion >= 0 && nav.caracterizacion < static_cast<int>(kCaracterizacion.size())
                   ? kCaracterizacion[static_cast<size_t>(nav.caracterizacion)]
                   : kSinOpcion;
    // These steps close an aspect and return to the aspect list. Steps 7 and 9 are not among them
    // because each has a tax step behind it: choice 4 runs 7, 8 and back to 2, and choice 5 runs
    // 9, 10 and back to 2.
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
    case 10:
    case 19: return 2;
    case 7: return 8;
    case 9: return 10;
    case 11: return 12;
    case 12: return 13;
    // The tax step of purchases is left out when there are no purchase taxes to assign, so 13 goes
    // straight to 15. The same holds for sales at step 15. pasoAnterior tests the same flags, and
    // the two must agree or going back would land on a step that was skipped on the way forward.
    case 13: return nav.hayImptosCompra ? 14 : 15;
    case 14: return 15;
    case 15: return nav.hayImptosVenta ? 16 : 17;
    case 16: return nav.hayLibrosAsignados ? 17 : 11;
    case 17: return 11;
    default: return kSinDestino;
    }
}

// The way back, which is not a plain mirror of pasoSiguiente: the steps that close an aspect go on
// to 2, yet 8 goes back to 7 and 10 to 9. The summary, step 18, goes back to 1. The first step has
// nothing before it and gives kSinDestino.
int pasoAnterior(int paso, const Navegacion& nav)
{
    switch (paso) {
    case 1: return 0;
    case 2:
    case 18: return 1;
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 19: return 2;
    case 8: return 7;
    case 10: return 9;
    case 11: return 1;
    case 12: return 11;
    case 13: return 12;
    case 14: return 13;
    // Skips the purchase tax step when it was skipped going forward: without purchase taxes 15
    // goes back to 13, with them to 14. Case 17 does the same with the sales taxes.
    case 15: return nav.hayImptosCompra ? 14 : 13;
    case 16: return 15;
    case 17: return nav.hayImptosVenta ? 16 : 15;
    default: return kSinDestino;
    }
}

// Joins the heading and the instruction of a step into one text. codSucursal matters for the
// headings that hold a %1, those of steps 12 to 17, and is ignored for the others. A step outside
// the table gives an empty text.
QString TextoPaso(int paso, const QString& codSucursal)
{
    if (paso < 0 || paso >= kPasos)
        return {};
    QString encabezado = QString::fromUtf8(kTextos[paso].encabezado);
    // The placeholder is looked for first because QString::arg on a text without one prints a
    // warning and inserts nothing.
    if (encabezado.contains(QLatin1String("%1")))
        encabezado = encabezado.arg(codSucursal.toUpper());
    // Steps 8, 10 and 11 get a single line break between heading and instruction; the others get a
    // blank line in between.
    const bool unSalto = paso == 8 || paso == 10 || paso == 11;
    return encabezado + (unSalto ? QStringLiteral("\n") : QStringLiteral("\n\n"))
           + QString::fromUtf8(kTextos[paso].instruccion);
}

// Month and year as shown to the user: 3 and 2021 give "Marzo de 2021". A month outside 1 to 12
// gives an empty text, which also keeps the array index in range.
QString TextoPeriodo(int mes, int anio)
{
    static const char* const meses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                        "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes < 1 || mes > 12)
        return {};
    return QString::fromLatin1(meses[mes - 1]) + QStringLiteral(" de ") + QString::number(anio);
}

// --- files ---------------------------------------------------------------------------------------

ArchivosDefinicion archivosDefinicion(const DatosAsistente& datos)
{
    // Derives all the paths from the program folder, the taxpayer's folder and the year, so the
    // functions below agree on where the files are as long as they are given the same struct.
    // Nothing is created or opened here.
    const QString programa = vt::folders::programFolder();
    ArchivosDefinicion a;
    QString carpeta = vt::fs::findFile(programa + QStringLiteral("/../Ruts/") + datos.sCarpetaRut);
    // When the search finds nothing, the plain path is used instead. The fields thus always hold a
    // path that can be tried, and a later failure can name it. The template further down is
    // treated the same way.
    if (carpeta.isEmpty())
        carpeta = vt::fs::nativePath(programa + QStringLiteral("/../Ruts/") + datos.sCarpetaRut);
    a.carpeta = carpeta;
    a.base = carpeta + QStringLiteral("/DefL") + QString::number(datos.nAnoAsistente) + QStringLiteral(".mdb");
    // Cuts the four characters of ".mdb" and puts ".wiz" in their place: DefL2021.mdb gets its
    // backup in DefL2021.wiz, in the same folder. Sharing the folder is what lets
    // restaurarRespaldo put the backup back with a rename.
    a.respaldo = a.base.left(a.base.size() - 4) + QStringLiteral(".wiz");
    a.plantilla = vt::fs::findFile(programa + QStringLiteral("/../New/DefL.mdb"));
    if (a.plantilla.isEmpty())
        a.plantilla = vt::fs::nativePath(programa + QStringLiteral("/../New/DefL.mdb"));
    return a;
}

// File name of the summary, with the last two digits of the version padded to two places: year
// 2021 and version 7 give D2021_07.txt, version 112 gives D2021_12.txt.
QString nombreResumen(int anio, int version)
{
    return QStringLiteral("D") + QString::number(anio) + QLatin1Char('_')
           + QStringLiteral("%1").arg(version % 100, 2, 10, QLatin1Char('0')) + QStringLiteral(".txt");
}

// The number arrives as a double and is printed in fixed notation without decimals. The default
// format of QString::number keeps six significant digits, so a long number such as -2147467259
// would come out with an exponent.
QString textoError(double numero, const QString& descripcion)
{
    return QStringLiteral("Error ") + QString::number(numero, 'f', 0) + QStringLiteral(": ") + descripcion;
}

namespace {

// The note that vouches for a backup lies beside it: DefL2021.wiz has DefL2021.wiz.id. It holds
// the generation of the definitions file at the time of the copy.
QString rutaNotaRespaldo(const ArchivosDefinicion& a) { return a.respaldo + QStringLiteral(".id"); }

// The definition version held in a file, or nothing when the file cannot be opened or its version
// cannot be read. Callers must treat "nothing" apart from a version number, as respaldoVigente
// does. The database is closed again on return, so the file can be copied or renamed afterwards.
std::optional<int16_t> versionDe(const QString& ruta)
{
    Database db;
    vt::db::Error err;
    int16_t version = 0;
    if (!db.open(ruta, err) || !VersionDefinicion(db, version))
        return std::nullopt;
    return version;
}

// The generation mark of a definitions file. An empty result stands both for a file that does not
// open and for one without a mark, so it must not be taken as a match for another empty one;
// respaldoVigente checks for that.
QString generacionDe(const QString& ruta)
{
    Database db;
    vt::db::Error err;
    return db.open(ruta, err) ? vt::books::definitionsGeneration(db) : QString();
}

} // namespace

// Takes the backup in three steps whose order matters: give the database a new generation, copy
// the file, write the note. Since the mark is renewed before the copy, database and backup carry
// the same one, and the note repeats it. A false result leaves the reason in err.
bool tomarRespaldo(const ArchivosDefinicion& a, vt::db::Error& err)
{
    err.clear();
    // The generation names the file the backup is taken from: a file put in its place later gets
    // another, whatever inode number it is given.
    QString generacion;
    {
        // The inner block ends the life of this connection before the file is copied, so the copy
        // is not made from a database this function still holds open.
        Database db;
        if (!db.open(a.base, err) || !vt::books::renewDefinitionsGeneration(db, err))
            return false;
        generacion = vt::books::definitionsGeneration(db);
    }
    // Each file appears whole under its name, the note last: a backup found without one was cut
    // short here and is never trusted.
    if (const auto copia = vt::fs::copyFile(a.base, a.respaldo, true); !copia) {
        err.set(copia.errorNumber(), copia.message);
        return false;
    }
    // If the note cannot be written, the backup just made does not count. A note left from an
    // earlier backup does not help it either, because it names the previous generation and the
    // database already carries the new one, so the comparison in respaldoVigente fails.
    QSaveFile nota(rutaNotaRespaldo(a));
    // Write permission is asked first, and the conditions stop at the first failure, so with
    // writing refused the note is not even opened.
    if (!vt::fs::writeAllowed() || !nota.open(QIODevice::WriteOnly) || !vt::fs::saveWhole(nota, generacion.toUtf8())) {
        err.set(75, nota.errorString());
        return false;
    }
    return true;
}

// Backup first, note second. A stop between the two leaves a note alone, and respaldoVigente asks
// for a readable version in the backup before it looks at the note.
void quitarRespaldo(const ArchivosDefinicion& a)
{
    vt::fs::removeFile(a.respaldo);
    vt::fs::removeFile(rutaNotaRespaldo(a));
}

// Tells whether the backup belongs to the database now in place. Both files must have the same
// version, and the generation in the note must equal the one in the database. Equal versions alone
// would not do: another file put in the database's place can have the same version and still be a
// different file.
bool respaldoVigente(const ArchivosDefinicion& a)
{
    const std::optional<int16_t> enUso = versionDe(a.base), respaldada = versionDe(a.respaldo);
    // An unreadable backup never counts. An unreadable database does not decide here: with a note
    // the generation test below then fails, while a backup with neither note nor generation is
    // still accepted, so a broken database can be replaced from it.
    if (!respaldada || (enUso && *enUso != *respaldada))
        return false;
    QFile nota(rutaNotaRespaldo(a));
    if (!nota.open(QIODevice::ReadOnly)) {
        // A backup of an earlier program has neither note nor generation: its version is all there
        // is to go by. One of ours without its note was cut short before the note was written.
        return generacionDe(a.respaldo).isEmpty();
    }
    const QString anotada = QString::fromUtf8(nota.readAll()).trimmed();
    // The test for an empty note is needed because generacionDe also gives an empty text for a
    // file it cannot open, and two empty texts would compare as equal.
    return !anotada.isEmpty() && anotada == generacionDe(a.base);
}

// Puts the backup in the place of the database, which uses the backup up: afterwards there is no
// .wiz file, and a new one needs tomarRespaldo. The checks for a missing backup and for refused
// writes come before the rename, so in those cases both files are untouched.
bool restaurarRespaldo(const ArchivosDefinicion& a, vt::db::Error& err)
{
    err.clear();
    if (!QFile::exists(a.respaldo)) {
        err.set(53, QStringLiteral("No se encontró el respaldo ") + a.respaldo);
        return false;
    }
    // One rename: the database is either the old file or the backup, never missing.
    if (!vt::fs::writeAllowed()) {
        err.set(70, vt::fs::writesRefused());
        return false;
    }
    if (std::rename(QFile::encodeName(a.respaldo).constData(), QFile::encodeName(a.base).constData()) != 0) {
        // errno is saved at once because the calls that build the message may overwrite it.
        // Refused access is reported as 70 and other failures as 75, with the system's own text.
        const int e = errno;
        err.set(e == EACCES || e == EPERM ? 70 : 75, QString::fromLocal8Bit(std::strerror(e)));
        return false;
    }
    // The note goes after the rename has succeeded; after a failed rename the backup is still
    // there and needs its note to count.
    vt::fs::removeFile(rutaNotaRespaldo(a));
    return true;
}

// Starts the year's definitions from the template and then takes a backup of the result, so that
// the backup matches the new database and not the one it replaced. When the copy succeeds and the
// backup fails the result is false, with the template already in place.
bool cargarPlantilla(const ArchivosDefinicion& a, vt::db::Error& err)
{
    err.clear();
    if (const auto copia = vt::fs::copyFile(a.plantilla, a.base, true); !copia) {
        err.set(copia.errorNumber(), copia.message);
        return false;
    }
    return tomarRespaldo(a, err);
}

// Writes the summary as UTF-8 with a closing line break. QSaveFile writes to a temporary file
// first, so an earlier summary of the same name stays whole if the writing fails.
bool escribirResumen(const QString& ruta, const QString& texto, vt::db::Error& err)
{
    err.clear();
    QSaveFile archivo(ruta);
    if (!vt::fs::writeAllowed() || !archivo.open(QIODevice::WriteOnly)
        || !vt::fs::saveWhole(archivo, (texto + QStringLiteral("\r\n")).toUtf8())) {
        err.set(75, archivo.errorString());
        return false;
    }
    return true;
}

// --- deletions -----------------------------------------------------------------------------------

bool ColaBorrados::cubre(const BorradoMes& b) const
{
    // An agreed deletion covers another one just when branch and month are equal; then the book
    // decides.
    for (const BorradoMes& p : pendientes_) {
        if (p.sucursal != b.sucursal || p.mes != b.mes)
            continue;
        // An entry for all books covers each book except 7, the dispatch guides, because
        // libroMeses turns "all books" into a deletion that does not go through
        // EliminarMesGuiaDesp. With all books queued for branch 3 in May, purchases (2) are
        // covered, yet book 7 needs an entry of its own.
        if (p.libro == b.libro || (p.libro == kTodosLosLibros && b.libro != 7))
            return true;
    }
    return false;
}

void ColaBorrados::agregar(const BorradoMes& b)
{
    // Keeps the queue free of repeats and of entries that a wider one already includes. A single
    // book queued before the entry for all books stays in the list, so a month may be deleted once
    // by book and once as a whole.
    if (!cubre(b))
        pendientes_.push_back(b);
}

// Takes out entries equal to b and nothing wider. If all books of a month are queued, withdrawing
// purchases alone changes nothing and cubre still answers true for them.
void ColaBorrados::quitar(const BorradoMes& b) { std::erase(pendientes_, b); }

namespace {

// The book number of shell/BookMonths.h for an assistant book: 0 all books, -1 none.
int16_t libroMeses(int libro)
{
    // Translates between two numberings that look alike but differ: purchases are 2 in the
    // assistant and 3 in the months module, national sales are 4 and 40. Passing an assistant
    // number straight on would hit another book. Book 7 falls to -1, so callers must deal with it
    // before they come here.
    switch (libro) {
    case kTodosLosLibros: return 0;
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 4: return 40;
    case 5: return 41;
    case 6: return 43;
    default: return -1;
    }
}

bool contarGuias(int32_t sucursal, int16_t mes, double& total)
{
    // Zeroed first, so a failed count leaves 0 and not the caller's old figure. The return value,
    // not the total, tells a failure from a month without guides.
    total = 0;
    bool existe = true;
    // The check runs before the count, and CreaGuiaDespacho is called when it answers no, so that
    // the query on VENTASGUIADESPACHO does not fail in books that have not used guides yet.
    Existen_GuiaDespacho(existe);
    if (!existe)
        CreaGuiaDespacho();
    vt::db::Error err;
    const QVariant n = vt::books::booksDatabase().scalar(
        QStringLiteral("SELECT Count(*) FROM VENTASGUIADESPACHO WHERE nMesWrk = ? AND nlNumItemSuc = ?"),
        {mes, sucursal}, err);
    if (vt::books::dbCallFailed(err)) {
        vt::books::showDbError(err.number, err.text);
        return false;
    }
    total = n.toDouble();
    return true;
}

} // namespace

// Carries out one agreed deletion at once; putting it off until the user confirms is the queue's
// job. The guides have their own routine. A book without a counterpart in the months module has
// nothing to delete and counts as done, so it does not stop the rest of the list.
bool ejecutarBorrado(const BorradoMes& b)
{
    if (b.libro == 7)
        return EliminarMesGuiaDesp(b.mes, b.sucursal);
    const int16_t libro = libroMeses(b.libro);
    return libro < 0 || BorraMesLibros(b.sucursal, b.mes, libro);
}

// The written finish lies beside the database: DefL2021.mdb has DefL2021.mdb.fin. Its mere
// existence tells recuperarFinalizacion that a finish was begun and not completed.
QString rutaFinalizacion(const ArchivosDefinicion& a) { return a.base + QStringLiteral(".fin"); }

// Records on disk what is left to do after the definitions are saved: deletions, summary name and
// text, and the version they belong to. It has to be written before the work of
// completarFinalizacion starts, or an interruption would leave no trace to continue from.
bool escribirFinalizacion(const ArchivosDefinicion& a, const Finalizacion& f, vt::db::Error& err)
{
    err.clear();
    QJsonArray borrados;
    // Each deletion is stored by position as branch, month, book: branch 3, May, purchases become
    // [3, 5, 2]. leerFinalizacion reads the same positions, so the order must change in both
    // places or in neither.
    for (const BorradoMes& b : f.borrados)
        borrados.append(QJsonArray{b.sucursal, b.mes, b.libro});
    const QJsonObject o{{QStringLiteral("version"), f.version},
                        {QStringLiteral("resumen"), f.resumen},
                        {QStringLiteral("texto"), f.texto},
                        {QStringLiteral("borrados"), borrados}};
    QSaveFile archivo(rutaFinalizacion(a));
    if (!vt::fs::writeAllowed() || !archivo.open(QIODevice::WriteOnly)
        || !vt::fs::saveWhole(archivo, QJsonDocument(o).toJson())) {
        err.set(75, archivo.errorString());
        return false;
    }
    return true;
}

// Reads the written finish back. It reports no error: when the file does not open the result is an
// untouched Finalizacion, and text that is not valid JSON gives an empty object and so version 0.
// recuperarFinalizacion acts on versions above 0, so a damaged file does not set off deletions.
Finalizacion leerFinalizacion(const ArchivosDefinicion& a)
{
    Finalizacion f;
    QFile archivo(rutaFinalizacion(a));
    if (!archivo.open(QIODevice::ReadOnly))
        return f;
    const QJsonObject o = QJsonDocument::fromJson(archivo.readAll()).object();
    f.resumen = o.value(QStringLiteral("resumen")).toString();
    f.texto = o.value(QStringLiteral("texto")).toString();
    for (const QJsonValue& v : o.value(QStringLiteral("borrados")).toArray()) {
        const QJsonArray b = v.toArray();
        // A missing or non-numeric element reads as 0, since toInt falls back to 0.
        f.borrados.push_back({b.at(0).toInt(), static_cast<int16_t>(b.at(1).toInt()), b.at(2).toInt()});
    }
    f.version = o.value(QStringLiteral("version")).toInt();
    return f;
}

// Builds the summary path from the company folder as it is now and the last part of the recorded
// name alone, so a name recorded with folders still ends up directly in a.carpeta:
// "x/y/D2021_07.txt" becomes carpeta/D2021_07.txt. A name with nothing usable in its last part
// gives an empty path, which completarFinalizacion reports as a summary not written.
QString rutaResumen(const ArchivosDefinicion& a, const Finalizacion& f)
{
    const QString nombre = vt::fs::nativePath(f.resumen).section(QLatin1Char('/'), -1);
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String(".."))
        return {};
    return a.carpeta + QLatin1Char('/') + nombre;
}

QString textoAvisoResumen(const vt::db::Error& aviso) { return textoError(aviso.number, aviso.text); }

// Does the work of a finish in order: deletions, summary, removal of backup and written finish.
// err goes with a false result and means the finish is still pending, its file left in place to be
// tried again. aviso can be filled while the result is true, and then concerns the summary alone,
// so callers must look at both.
bool completarFinalizacion(const ArchivosDefinicion& a, const Finalizacion& f, vt::db::Error& err, vt::db::Error& aviso)
{
    err.clear();
    aviso.clear();
    // Without deletions the books database is not touched, so a finish that changed definitions
    // alone does not depend on it.
    if (!f.borrados.empty()) {
        vt::db::Transaction libros(vt::books::booksDatabase(), err);
        if (!err.ok())
            return false;
        // All deletions share one transaction. The first that fails ends the function before the
        // commit, and before backup and written finish are removed.
        for (const BorradoMes& b : f.borrados)
            if (!ejecutarBorrado(b)) {
                err.set(kBorradoRechazado, QStringLiteral("No se pudieron eliminar los documentos acordados."));
                return false;
            }
        if (!libros.commit(err))
            return false;
    }
    // The deletions and the version are the finish; a summary that cannot be written is said once
    // and not tried again at every opening.
    const QString resumen = rutaResumen(a, f);
    // Two cases meet here. With no usable path nothing was tried, so escritura is still clean and
    // the notice gets 75 and the recorded name; when the writing failed, the notice carries that
    // error's number and text.
    if (vt::db::Error escritura; resumen.isEmpty() || !escribirResumen(resumen, f.texto, escritura))
        aviso.set(escritura.ok() ? 75 : escritura.number,
                  QStringLiteral("No se pudo escribir el resumen ")
                      + (resumen.isEmpty() ? f.resumen : QDir::cleanPath(resumen))
                      + (escritura.ok() ? QString() : QStringLiteral(": ") + escritura.text));
    // The backup goes before the written finish: a kill between them finds the finish again
    // and only removes what is left.
    quitarRespaldo(a);
    vt::fs::removeFile(rutaFinalizacion(a));
    return true;
}

// Run on opening a year's definitions to pick up a finish that was cut short. True also covers the
// cases with nothing to do, so false means that a finish was found and could not be completed.
bool recuperarFinalizacion(const ArchivosDefinicion& a, vt::db::Error& err, vt::db::Error& aviso)
{
    err.clear();
    aviso.clear();
    if (!QFile::exists(rutaFinalizacion(a)))
        return true;
    const Finalizacion f = leerFinalizacion(a);
    int16_t version = -1;
    {
        Database db;
        vt::db::Error abrir;
        if (db.open(a.base, abrir))
            VersionDefinicion(db, version);
    }
    // The version tells whether the definitions were saved before the interruption. With 8 in the
    // written finish and 8 in the database, the changes are in and the agreed deletions follow.
    // With 7 in the database they did not get in, so the finish is dropped and the documents stay.
    if (f.version > 0 && version == f.version)
        return completarFinalizacion(a, f, err, aviso);
    vt::fs::removeFile(rutaFinalizacion(a));
    return true;
}

// Counts the documents of one book in a branch and month. False means the count failed; a book
// with nothing to count gives true and a total of 0. Guides are counted for branch 1 alone, so for
// other branches they never lead to a question about deleting.
bool contarDocumentos(int libro, int32_t sucursal, int16_t mes, double& total)
{
    total = 0;
    if (libro == 7)
        return sucursal == 1 ? contarGuias(sucursal, mes, total) : true;
    const int16_t l = libroMeses(libro);
    return l < 0 || ContarMesLibros(sucursal, mes, l, total);
}

// Book names as worded in the questions to the user, by assistant number. The summary uses the
// different wording of lineaLibro. Numbers outside the list, 3 among them, give an empty name.
QString nombreLibroMensaje(int libro)
{
    switch (libro) {
    case 0: return QStringLiteral("Remuneraciones");
    case 1: return QStringLiteral("Retenciones");
    case 2: return QStringLiteral("Compras");
    case 4: return QStringLiteral("Ventas Nacionales");
    case 5: return QStringLiteral("Ventas de Exportación");
    case 6: return QStringLiteral("Ventas con Boletas");
    case 7: return QStringLiteral("Guías de Despachos");
    default: return {};
    }
}

// --- branches ------------------------------------------------------------------------------------

QString revisarCodigoSucursal(Database& db, const QString& codigo, int32_t sucursal, bool& silencio)
{
    // The result is the reason to refuse the code, and an empty text means it can be used.
    // silencio is reset first so that the caller does not see the value of an earlier call.
    silencio = false;
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("Ingrese el Código de la Sucursal");
    // gNumErrDef is a global that the definitions functions set on failure. It is cleared before
    // the call and read before the answer is used, because a plain false could mean either "not
    // found" or "could not look".
    gNumErrDef = 0;
    const bool existe = ExisteCodSucursal(db, codigo);
    if (gNumErrDef != 0)
        return textoError(gNumErrDef, gDesErrDef);
    if (!existe)
        return {};
    const QString guardado = sucursal > 0 ? TraerCodSucursal(db, sucursal) : QString();
    // The code found is the branch's own, perhaps in other letter case: a row saved as "S01" and
    // typed as "s01" is no duplicate. The result is a single blank, so it is not empty and does
    // not read as a new free code, and silencio marks that there is nothing to tell the user. A
    // new branch has no saved code and cannot match.
    if (codigo.toUpper() == guardado.toUpper()) {
        silencio = true;
        return QStringLiteral(" ");
    }
    return QStringLiteral("El Código de la Sucursal ingresado ya existe");
}

// Finds out whether a branch's availability may change in a month that already has documents.
// False means the count failed. A "No" from the user is a true result with totalMes above 0 and
// eliminar false, so the caller must check both fields. The queue is consulted but not added to;
// queuing the agreed deletion is left to the caller.
bool preguntarDocumentosSucursal(int32_t sucursal, int16_t mes, ColaBorrados& cola, PreguntaDisponibilidad& p)
{
    p = {};
    // Branch 1 and rows not yet saved, whose number is 0 or less, are not asked about.
    if (sucursal <= 1)
        return true;
    const BorradoMes borrado{sucursal, mes, kTodosLosLibros};
    if (cola.cubre(borrado)) {
        // Agreed already: the documents are going, whatever the count says now.
        p.eliminar = true;
        return true;
    }
    if (!ContarMesLibros(sucursal, mes, 0, p.totalMes))
        return false;
    if (p.totalMes > 0) {
        p.eliminar = vt::msg::MsgBox(QStringLiteral("Se ha detectado que para este Mes ya se ha ingresado información "
                                                    "en IVA en algun Libro, por lo tanto no es posible cambiar la "
                                                    "disponibilidad de la Sucursal.\n¿Desea eliminar dicha información "
                                                    "de IVA para poder realizar este cambio?"),
                                     Buttons::YesNo, Icon::Question)
                     == Answer::Yes;
    }
    return true;
}

// True asks for the new state from this month to December, false for this month alone. It is the
// choice that grabarSucursal takes as hastaDiciembre.
bool preguntarDisponibilidadMeses()
{
    return vt::msg::MsgBox(QStringLiteral("¿Desea utilizar este nuevo estado de Disponibilidad de la Sucursal para el "
                                          "resto de los meses\n\nHaga Click en el botón 'Si' si desea utilizar este "
                                          "nuevo estado de Disponibilidad desde este Mes hasta Diciembre\n\nHaga "
                                          "Click en el botón 'No' si desea utilizar este nuevo estado de "
                                          "Disponibilidad sólo para este Mes"),
                           Buttons::YesNo, Icon::Question)
           == Answer::Yes;
}

// Saves a branch row in one transaction, as a new branch when fila.sucursal is 0 or less and as an
// update otherwise. For a new branch mes and hastaDiciembre play no part, since CrearSucursalDef
// receives the state for the whole year.
bool grabarSucursal(Database& db, FilaSucursal& fila, int16_t mes, bool hastaDiciembre, vt::db::Error& err)
{
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    if (fila.sucursal <= 0) {
        if (!db.execute(QStringLiteral("INSERT INTO Sucursales (sCodSuc, sNomSuc, sDireccion) VALUES (?, ?, ?)"),
                        {fila.codigo, fila.nombre, fila.direccion}, err))
            return false;
        // Read right after the INSERT, because CrearSucursalDef adds rows of its own and the last
        // id would then be another one.
        const auto nueva = static_cast<int32_t>(db.lastInsertId());
        gNumErrDef = 0;
        CrearSucursalDef(db, nueva, fila.estado);
        // Each month and copy is its own statement there: the branch must hold its twelve months.
        const QVariant meses =
            db.scalar(QStringLiteral("SELECT Count(*) FROM SucDetalles WHERE nlNumItemSuc = ?"), {nueva}, err);
        if (!err.ok())
            return false;
        // CrearSucursalDef is called for its effect and reports through gNumErrDef. Its error wins
        // when there is one; a count other than 12 without an error is turned into 3022 with a
        // text of its own. Either way the function leaves before the commit.
        if (gNumErrDef != 0 || meses.toInt() != 12) {
            err.set(gNumErrDef != 0 ? static_cast<int>(gNumErrDef) : 3022,
                    gNumErrDef != 0 ? gDesErrDef : QStringLiteral("No se crearon los meses de la Sucursal"));
            return false;
        }
        if (!tx.commit(err))
            return false;
        // The number goes into the row after the commit, so that a failed save leaves the row
        // marked as new and the next try inserts again instead of updating a branch that does not
        // exist.
        fila.sucursal = nueva;
        return true;
    }
    if (!db.execute(
            QStringLiteral("UPDATE Sucursales SET sCodSuc = ?, sNomSuc = ?, sDireccion = ? WHERE nlNumItem = ?"),
            {fila.codigo, fila.nombre, fila.direccion, fila.sucursal}, err)
        || !db.execute(QStringLiteral("UPDATE SucDetalles SET nEstado = ? WHERE nlNumItemSuc = ? AND nMesWrk = ?"),
                       {fila.estado, fila.sucursal, mes}, err))
        return false;
    // The UPDATE above has set the month itself, so this one takes the later ones: from May it
    // changes months 6 to 12.
    if (hastaDiciembre
        && !db.execute(QStringLiteral("UPDATE SucDetalles SET nEstado = ? WHERE nlNumItemSuc = ? AND nMesWrk > ?"),
                       {fila.estado, fila.sucursal, mes}, err))
        return false;
    return tx.commit(err);
}

// --- books ---------------------------------------------------------------------------------------

namespace {

// Asks whether the documents of a book in a month may go so that its origin or entry mode can
// change; true for Yes. `mes` 0 is the month at hand ("este Mes"); a later month is named.
bool eliminarParaCambiar(bool empresa, int libro, int16_t mes)
{
    const QString cuando = mes == 0 ? QStringLiteral("este Mes") : QStringLiteral("el Mes de ") + NombreMes(mes);
    const QString primera = empresa ? QStringLiteral("Se ha detectado que para ") + cuando
                                          + QStringLiteral(" ya se ha ingresado información en IVA en el Libro de ")
                                    : QStringLiteral("Se ha detectado que para esta Sucursal y en ") + cuando
                                          + QStringLiteral(" ya se ha ingresado información en IVA en el Libro de ");
    return vt::msg::MsgBox(primera + nombreLibroMensaje(libro)
                               + QStringLiteral(" , por lo tanto no es posible cambiar el Origen ni el Tipo de "
                                                "Ingreso\n¿Desea eliminar dicha información de IVA para poder "
                                                "realizar este cambio?"),
                           Buttons::YesNo, Icon::Question)
           == Answer::Yes;
}

} // namespace

// Decides whether a change in the books grid may stand. fila already holds the values as they
// would be after the change. The fixed rules come first and the question about documents last, so
// the user is not asked to give up documents for a change that would be refused anyway.
// RestauraAsignacion differs from Rechaza in that it is the assignment to branches that must be
// put back.
ResultadoLibro revisarCambioLibro(Database& db, bool empresa, int32_t sucursal, int16_t mes, int columna,
                                  const FilaLibro& fila, ColaBorrados& cola)
{
    // Column 1 is the origin. Origin 2, Facturación, is open to book 4 alone, the national sales.
    if (columna == 1 && fila.libro != 4 && fila.origen == 2) {
        vt::msg::MsgBox(
            QStringLiteral("El Documento de Ventas Nacionales es el único que puede ser ingresado desde Facturación"),
            Buttons::Ok, Icon::Critical);
        return ResultadoLibro::Rechaza;
    }
    // Column 2 is the entry mode, where 0 is detailed. Book 4 coming from Facturación has to stay
    // detailed, so another mode is refused while the origin is 2.
    if (columna == 2 && fila.libro == 4 && fila.ingreso != 0 && fila.origen == 2) {
        vt::msg::MsgBox(QStringLiteral("El Documento de Ventas Nacionales va ha ser ingresado desde Facturación por lo "
                                       "tanto el Tipo de Ingreso tiene que ser Detallado"),
                        Buttons::Ok, Icon::Critical);
        return ResultadoLibro::Rechaza;
    }
    // fila.sucursal is the flag that lets branches use the book, not a branch number; the branch
    // is the parameter sucursal. Turning it off is refused while a branch still has the book
    // assigned in this month, since that branch would be left with a book the company no longer
    // offers. A failed lookup is treated as refused too.
    if (empresa && fila.sucursal == 0) {
        gNumErrDef = 0;
        const bool asignado = ExisteOrigenLibroSucursales(db, fila.libro, mes);
        if (gNumErrDef != 0) {
            vt::msg::MsgBox(textoError(gNumErrDef, gDesErrDef), Buttons::Ok, Icon::Critical);
            return ResultadoLibro::RestauraAsignacion;
        }
        if (asignado) {
            vt::msg::MsgBox(QStringLiteral("Este Libro ya ha sido asignado en al menos una Sucursal para este Mes, por "
                                           "lo tanto no es posible cambiar este estado. Si desea hacerlo debe ir "
                                           "primero a las Sucursales donde se encuentra asignado y cambiar el estado "
                                           "a No Asignado"),
                            Buttons::Ok, Icon::Critical);
            return ResultadoLibro::RestauraAsignacion;
        }
    }
    // Choosing again what the cell shows changes nothing the documents were entered under.
    if ((columna == 1 || columna == 2) && !fila.sinCambio) {
        const BorradoMes borrado{sucursal, mes, fila.libro};
        // A deletion agreed earlier in the session is still queued, so the documents are still
        // counted in the database. Without this test the user would be asked again at each further
        // change.
        if (cola.cubre(borrado))
            return ResultadoLibro::Acepta;
        double total = 0;
        if (!contarDocumentos(fila.libro, sucursal, mes, total))
            return ResultadoLibro::Rechaza;
        if (total > 0) {
            if (!eliminarParaCambiar(empresa, fila.libro, 0))
                return ResultadoLibro::Rechaza;
            // A Yes deletes nothing yet; it queues the deletion, which covers this book, branch
            // and month.
            cola.agregar(borrado);
        }
    }
    return ResultadoLibro::Acepta;
}

// Carries the question about documents over to the later months that a change would reach. Months
// where the user says No are returned in conservados, and the caller must leave their settings as
// they are. False means that something could not be read, and then conservados is not a complete
// answer.
bool revisarMesesSiguientes(Database& db, bool empresa, int32_t sucursal, int16_t mes, ColaBorrados& cola,
                            std::vector<vt::books::MesLibro>& conservados)
{
    conservados.clear();
    std::vector<vt::books::MesLibro> cambios;
    if (!vt::books::tiposIngresoMesesSiguientes(db, sucursal, mes, empresa, cambios)) {
        vt::msg::MsgBox(textoError(gNumErrDef, gDesErrDef), Buttons::Ok, Icon::Critical);
        return false;
    }
    for (const vt::books::MesLibro& c : cambios) {
        // The entry uses the month of the change, not the month the user is working in. Months
        // without documents, or with a deletion already agreed, pass without a question.
        const BorradoMes borrado{sucursal, static_cast<int16_t>(c.mes), c.libro};
        if (cola.cubre(borrado))
            continue;
        double total = 0;
        if (!contarDocumentos(c.libro, sucursal, borrado.mes, total))
            return false;
        if (total <= 0)
            continue;
        // Naming the month makes the question say "el Mes de" with its name instead of "este Mes",
        // so the user can tell a series of such questions apart.
        if (eliminarParaCambiar(empresa, c.libro, borrado.mes))
            cola.agregar(borrado);
        else
            conservados.push_back(c);
    }
    return true;
}

// --- company code grids -------------------------------------------------------------------------

namespace {

// Where a code grid keeps its data: param holds the enabled flag, desc the display text, campo the
// code column in both tables. Amounts and taxes of the same side share their tables and differ in
// the codes and in alta.
struct TablasGrilla {
    const char* param;
    const char* desc;
    const char* campo;
    int alta; // the high-sugar drinks code of the group, 0 without group
};
TablasGrilla tablas(GrillaCodigos g)
{
    switch (g) {
    case GrillaCodigos::Actividades: return {"ParamActividad", "DescActividad", "nCodActividad", 0};
    case GrillaCodigos::MontosCompra: return {"ParamCompra", "DescCompra", "nCodMonto", 0};
    case GrillaCodigos::ImptosCompra: return {"ParamCompra", "DescCompra", "nCodMonto", 64};
    case GrillaCodigos::MontosVenta: return {"ParamVenta", "DescVenta", "nCodMonto", 0};
    case GrillaCodigos::ImptosVenta: return {"ParamVenta", "DescVenta", "nCodMonto", 49};
    }
    return {};
}

} // namespace

// Gives the message for a blank display name and an empty text when the name will do. A name of
// blanks alone counts as blank.
QString revisarMostrarComo(GrillaCodigos grilla, const QString& texto)
{
    if (!texto.trimmed().isEmpty())
        return {};
    switch (grilla) {
    case GrillaCodigos::Actividades: return QStringLiteral("Ingrese Mostrar Como para esta Actividad");
    case GrillaCodigos::MontosCompra:
    case GrillaCodigos::MontosVenta: return QStringLiteral("Ingrese Mostrar Como para este Monto");
    default: return QStringLiteral("Ingrese Mostrar Como para este Impuesto");
    }
}

// Tells whether a code belongs to the taxes that are enabled and disabled together: 42 to 47 plus
// the grid's own extra code. In the sales taxes 49 belongs and 48 does not; in the purchase taxes
// the extra one is 64. Grids with alta 0 have no group, so 42 in an amounts grid is an ordinary
// code.
bool esGrupoImptos(GrillaCodigos grilla, int codigo)
{
    const int alta = tablas(grilla).alta;
    return alta != 0 && ((codigo >= 42 && codigo <= 47) || codigo == alta);
}

// Saves a row's display name and enabled flag together or not at all. The name is stored for the
// one code, while with grupo the flag goes to the whole group. Table and column names come from
// the fixed list in tablas, and what the user typed is bound as a parameter.
bool grabarCodigoPlantilla(Database& db, GrillaCodigos grilla, int codigo, const QString& mostrarComo, int habilitado,
                           bool grupo, vt::db::Error& err)
{
    const TablasGrilla t = tablas(grilla);
    const QString param = QString::fromLatin1(t.param);
    const QString campo = QString::fromLatin1(t.campo);
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    if (!db.execute(QStringLiteral("UPDATE ") + QString::fromLatin1(t.desc)
                        + QStringLiteral(" SET cDescDespliegue = ? WHERE ") + campo + QStringLiteral(" = ?"),
                    {mostrarComo, codigo}, err))
        return false;
    // The group form names nCodMonto directly and relies on t.alta, so grupo should be true just
    // for codes that esGrupoImptos accepts. Disabling sales tax 44 this way also disables 42 to 47
    // and 49.
    const bool ok =
        grupo ? db.execute(QStringLiteral("UPDATE ") + param
                               + QStringLiteral(" SET nHabilitado = ? WHERE (nCodMonto >= 42 AND nCodMonto <= 47) OR "
                                                "nCodMonto = ?"),
                           {habilitado, t.alta}, err)
              : db.execute(QStringLiteral("UPDATE ") + param + QStringLiteral(" SET nHabilitado = ? WHERE ") + campo
                               + QStringLiteral(" = ?"),
                           {habilitado, codigo}, err);
    return ok && tx.commit(err);
}

// --- discounts and accounts ---------------------------------------------------------------------

QString revisarClaveCuenta(Database& db, GrillaCuentas grilla, const QString& clave)
{
    // Gives the reason to refuse a key, or an empty text when it is free. Discounts have a number
    // for a key and are looked up among discounts; charge and credit accounts share one lookup, so
    // a number used by one kind is taken for the other as well, as the messages say.
    const bool descuento = grilla == GrillaCuentas::Descuentos;
    if (clave.trimmed().isEmpty())
        return descuento                        ? QStringLiteral("Ingrese el Código del Descuento")
               : grilla == GrillaCuentas::Cargo ? QStringLiteral("Ingrese el Número de la Cuenta de Cargo")
                                                : QStringLiteral("Ingrese el Número de la Cuenta de Abono");
    gNumErrDef = 0;
    bool existe = false;
    if (descuento) {
        bool numerico = false;
        const qlonglong codigo = clave.trimmed().toLongLong(&numerico);
        // The conversion must succeed before the lookup: toLongLong gives 0 for "12a", and the
        // search would then be for code 0.
        if (!numerico)
            return QStringLiteral("El Código del Descuento debe ser numérico");
        existe = ExisteDescuento(db, static_cast<long>(codigo));
    } else {
        existe = ExisteCuenta(db, clave);
    }
    // Read before existe, because a lookup that failed has no answer to give. The variable was
    // cleared above so that an old error is not blamed on this key.
    if (gNumErrDef != 0)
        return textoError(gNumErrDef, gDesErrDef);
    if (!existe)
        return {};
    switch (grilla) {
    case GrillaCuentas::Descuentos: return QStringLiteral("El Código del Descuento ingresado ya existe");
    case GrillaCuentas::Cargo:
        return QStringLiteral("El Número de la Cuenta de Cargo ingresado ya existe en otra Cuenta de Cargo o Abono");
    case GrillaCuentas::Abono:
        return QStringLiteral("El Número de la Cuenta de Abono ingresado ya existe en otra Cuenta de Abono o Cargo");
    }
    return {};
}

QString revisarNombreCuenta(GrillaCuentas grilla, const QString& nombre)
{
    if (!nombre.trimmed().isEmpty())
        return {};
    switch (grilla) {
    case GrillaCuentas::Descuentos: return QStringLiteral("Ingrese la Descripción del Descuento");
    case GrillaCuentas::Cargo: return QStringLiteral("Ingrese el Nombre de la Cuenta de Cargo");
    case GrillaCuentas::Abono: return QStringLiteral("Ingrese el Nombre de la Cuenta de Abono");
    }
    return {};
}

// Checks that an account has at least one use marked. The receipts mark is enough for a credit
// account but not for a charge account: with boletas alone, Abono passes and Cargo is refused.
// Discounts have no uses and always pass.
QString revisarUsoCuenta(GrillaCuentas grilla, bool nacional, bool importado, bool boletas)
{
    if (grilla == GrillaCuentas::Cargo && !nacional && !importado)
        return QStringLiteral("La Cuenta de Cargo tiene que tener al menos seleccionado si es Nacional o Importado");
    if (grilla == GrillaCuentas::Abono && !nacional && !importado && !boletas)
        return QStringLiteral(
            "La Cuenta de Abono tiene que tener al menos seleccionado si es Nacional, Importado o Boleta");
    return {};
}

// Inserts or updates one discount or account, depending on whether f.item is above 0. The input is
// expected to have passed the checks above: a discount code that is not a number would be stored
// here as 0. Each path is a single statement.
bool grabarCuenta(Database& db, GrillaCuentas grilla, FilaCuenta& f, vt::db::Error& err)
{
    err.clear();
    const int estado = f.disponible ? 1 : 0;
    bool ok = false;
    if (grilla == GrillaCuentas::Descuentos) {
        const qlonglong codigo = f.clave.trimmed().toLongLong();
        ok = f.item > 0 ? db.execute(QStringLiteral("UPDATE Descuentos SET nlCodigo = ?, sDescripcion = ?, nEstado = ? "
                                                    "WHERE nlNumItem = ?"),
                                     {codigo, f.nombre, estado, f.item}, err)
                        : db.execute(QStringLiteral("INSERT INTO Descuentos (nlCodigo, sDescripcion, nEstado) VALUES "
                                                    "(?, ?, ?)"),
                                     {codigo, f.nombre, estado}, err);
    } else {
        // Both kinds of account live in the same table, told apart by nTipoCuenta: 1 for charge, 2
        // for credit. A credit account stores 0 as its charge type, whatever f.tipoCargo holds.
        const int tipoCuenta = grilla == GrillaCuentas::Cargo ? 1 : 2;
        const QVariant tipoCargo = grilla == GrillaCuentas::Cargo ? QVariant(f.tipoCargo) : QVariant(0);
        // The values are bound by position, so their order must be that of the columns in both
        // statements below. The UPDATE adds the row number at the end, for its WHERE.
        const QVariantList valores{
            f.clave,           f.nombre, tipoCuenta, tipoCargo, f.nacional ? 1 : 0, f.importado ? 1 : 0,
            f.boletas ? 1 : 0, estado};
        if (f.item > 0) {
            QVariantList conClave = valores;
            conClave << f.item;
            ok = db.execute(
                QStringLiteral("UPDATE Cuentas SET sNumero = ?, sNombre = ?, nTipoCuenta = ?, nTipoCargo = ?, "
                               "bNacional = ?, bImportado = ?, bBoletasDev = ?, nEstado = ? WHERE "
                               "nlNumItem = ?"),
                conClave, err);
        } else {
            ok = db.execute(QStringLiteral("INSERT INTO Cuentas (sNumero, sNombre, nTipoCuenta, nTipoCargo, bNacional, "
                                           "bImportado, bBoletasDev, nEstado) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            valores, err);
        }
    }
    // A new row receives its number, so that saving it again updates it and does not insert a
    // second one.
    if (ok && f.item <= 0)
        f.item = static_cast<int32_t>(db.lastInsertId());
    return ok;
}

// --- summary -------------------------------------------------------------------------------------

namespace {

// The pieces of layout shared by the summary functions. Lines end in CR and LF whatever the
// platform, as the summary is a text file.
const QString kSangria = QStringLiteral("    ");
const QString kFin = QStringLiteral("\r\n");

QString guiones(int n) { return QString(n, QLatin1Char('-')); }
// Makes a text exactly n characters wide by padding first and cutting afterwards: with 25, a text
// of 10 gets 15 blanks and one of 30 loses its last 5. The column after it thus starts at the same
// place in each row.
QString rellena(const QString& s, int n) { return (s + QString(n, QLatin1Char(' '))).left(n); }

void titulo(QString& t, const QString& texto)
{
    // Both rules are as long as the title, so a new title needs no adjustment.
    t += kSangria + guiones(static_cast<int>(texto.size())) + kFin + kSangria + texto + kFin + kSangria
         + guiones(static_cast<int>(texto.size())) + kFin;
}

// The enabled rows of a template query, "description<pad> \tcomo display"; false when none.
bool filasPlantilla(QString& t, Recordset rs, int ancho)
{
    // The result lets the caller print a line such as "no other tax" when nothing is enabled. A
    // recordset that is not open gives no rows and the same false.
    bool hay = false;
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        if (rs.value(QStringLiteral("nHabilitado")).toInt() != 1)
            continue;
        hay = true;
        t += kSangria + rellena(rs.value(QStringLiteral("cDescTributaria")).toString(), ancho) + QLatin1Char('\t')
             + QStringLiteral("como ") + rs.value(QStringLiteral("cDescDespliegue")).toString() + kFin;
    }
    return hay;
}

// An unknown type gives an empty name, and the summary line then ends after "Tipo de Cuenta: ".
QString nombreTipoCargo(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Realizable");
    case 2: return QStringLiteral("Activo Fijo");
    case 3: return QStringLiteral("Gastos");
    case 4: return QStringLiteral("Otros");
    default: return {};
    }
}

QString lineaLibro(int libro)
{
    switch (libro) {
    case 0: return QStringLiteral("Libro de Remuneraciones");
    case 1: return QStringLiteral("Libro de Retenciones");
    case 2: return QStringLiteral("Libro de Compras");
    case 4: return QStringLiteral("Dcto. de Ventas Nacionales");
    case 5: return QStringLiteral("Dcto. de Ventas de Exportación");
    case 6: return QStringLiteral("Dcto. de Ventas con Boletas");
    case 7: return QStringLiteral("Guías de Despachos");
    default: return {};
    }
}

// Text of an origin, empty for values without one. Origin 9 is such a value, and librosDe leaves
// its line out instead of printing a blank one.
QString lineaOrigen(int origen)
{
    switch (origen) {
    case 0: return QStringLiteral("Ingreso desde: IVA");
    case 1: return QStringLiteral("Ingreso desde: Libros Auxiliares");
    case 2: return QStringLiteral("Ingreso desde: Facturación");
    default: return {};
    }
}

// Adds the books of a branch in a month. With empresa the list is the company's own and tells
// whether branches may use each book; without it, books with origin 9 are passed over, so a branch
// shows those it works with.
void librosDe(QString& t, Database& db, long sucursal, int mes, bool empresa)
{
    auto rs = CargarTiposIngreso(db, sucursal, mes, false);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        const int origen = rs.value(QStringLiteral("nOrigen")).toInt();
        if (!empresa && origen == 9)
            continue;
        t += kSangria + lineaLibro(rs.value(QStringLiteral("nLibro")).toInt()) + kFin;
        if (!lineaOrigen(origen).isEmpty())
            t += kSangria + lineaOrigen(origen) + kFin;
        t += kSangria
             + (rs.value(QStringLiteral("nIngreso")).toInt() == 0 ? QStringLiteral("Tipo de Ingreso: Detallado")
                                                                  : QStringLiteral("Tipo de Ingreso: Totalizado"))
             + kFin;
        if (empresa)
            t += kSangria
                 + (rs.value(QStringLiteral("nSucursal")).toInt() == 1
                        ? QStringLiteral("Puede ser asignado en Sucursales")
                        : QStringLiteral("NO puede asignarse en Sucursales"))
                 + kFin;
        t += kFin;
    }
    // The recordset is closed before EliminarTiposIngreso runs, which follows each
    // CargarTiposIngreso; the two belong together, so a return added in between would have to call
    // it too.
    rs.close();
    EliminarTiposIngreso(db);
}

// Adds one block of a branch's summary: heading, the checked codes, a blank line. Unchecked codes
// are left out. sinNada is the line for a list with nothing checked, and passing it empty leaves
// the block with its heading alone. The branch is identified by its code here, not by its number
// as in librosDe.
void listaSucursal(QString& t, Database& db, vt::books::EstablishmentCodeList cual, const QString& codigo,
                   const QString& encabezado, const QString& sinNada)
{
    std::vector<vt::books::CodeChoice> lista;
    vt::books::loadEstablishmentCodes(db, cual, codigo, lista);
    t += kSangria + encabezado + kFin;
    bool hay = false;
    for (const auto& c : lista)
        if (c.checked) {
            hay = true;
            t += kSangria + QStringLiteral("- ") + c.text + kFin;
        }
    if (!hay && !sinNada.isEmpty())
        t += kSangria + sinNada + kFin;
    t += kFin;
}

} // namespace

// Builds the whole summary as text from what db holds at the moment of the call, so it must run
// after the changes to be described have been made there. It writes no file; escribirResumen does
// that. The company comes first and then each branch of the month.
QString GenerarResumen(Database& db, const DatosAsistente& datos, const QString& fecha)
{
    using vt::books::EstablishmentCodeList;
    const QString espacios(29, QLatin1Char(' '));
    QString t;
    t += espacios + guiones(27) + kFin + espacios + QStringLiteral("CONFIGURACION DE LA EMPRESA") + kFin + espacios
         + guiones(27) + kFin + kFin + kFin;
    titulo(t, QStringLiteral("Datos Generales"));
    t += kSangria + QStringLiteral("RUT: ") + datos.sCarpetaRut + QLatin1Char('-') + datos.sDigitoVerificador + kFin;
    t += kSangria + QStringLiteral("PERIODO: ") + TextoPeriodo(datos.nMesAsistente, datos.nAnoAsistente) + kFin;
    t += kSangria + QStringLiteral("FECHA: ") + fecha + kFin;
    // Shows one more than the version in datos: with 7 there, the summary reads VERSION: 8.
    t += kSangria + QStringLiteral("VERSION: ") + QString::number(datos.nVersionDefinicion + 1) + kFin + kFin;

    titulo(t, QStringLiteral("Actividades Definidas para Ventas"));
    filasPlantilla(t, TraerActividadesPlantilla(db), 25);
    t += kFin;

    titulo(t, QStringLiteral("Descuentos por Planilla"));
    bool hay = false;
    // Accounts and discounts are listed when nEstado is 1. The flag hay is shared by the three
    // sections and has to be reset before each, or an empty section would lose its "no hay" line.
    for (auto rs = TraerDescuentos(db); rs.isOpen() && !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("nEstado")).toInt() == 1) {
            hay = true;
            t += kSangria + rs.value(QStringLiteral("nlCodigo")).toString() + QLatin1Char('\t')
                 + rs.value(QStringLiteral("sDescripcion")).toString() + kFin;
        }
    if (!hay)
        t += kSangria + QStringLiteral("<No hay ningún Descuento por Plantilla Habilitado>") + kFin;
    t += kFin;

    titulo(t, QStringLiteral("Cuentas de Cargo"));
    hay = false;
    for (auto rs = TraerCuentasCargo(db); rs.isOpen() && !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("nEstado")).toInt() == 1) {
            hay = true;
            t += kSangria + rs.value(QStringLiteral("sNumero")).toString() + kFin;
            t += rs.value(QStringLiteral("sNombre")).toString() + kFin;
            t += QStringLiteral("Tipo de Cuenta: ") + nombreTipoCargo(rs.value(QStringLiteral("nTipoCargo")).toInt())
                 + kFin;
            if (rs.value(QStringLiteral("bNacional")).toInt() == 1)
                t += QStringLiteral("Nacional") + kFin;
            if (rs.value(QStringLiteral("bImportado")).toInt() == 1)
                t += QStringLiteral("Importación") + kFin;
            t += kFin;
        }
    if (!hay)
        t += kSangria + QStringLiteral("<No hay ninguna Cuenta de Cargo Habilitada>") + kFin;
    t += kFin;

    titulo(t, QStringLiteral("Cuentas de Abono"));
    hay = false;
    for (auto rs = TraerCuentasAbono(db); rs.isOpen() && !rs.eof(); rs.moveNext())
        if (rs.value(QStringLiteral("nEstado")).toInt() == 1) {
            hay = true;
            t += kSangria + rs.value(QStringLiteral("sNumero")).toString() + kFin;
            t += rs.value(QStringLiteral("sNombre")).toString() + kFin;
            if (rs.value(QStringLiteral("bNacional")).toInt() == 1)
                t += QStringLiteral("Nacional") + kFin;
            if (rs.value(QStringLiteral("bImportado")).toInt() == 1)
                t += QStringLiteral("Importación") + kFin;
            if (rs.value(QStringLiteral("bBoletasDev")).toInt() == 1)
                t += QStringLiteral("Boletas") + kFin;
            t += kFin;
        }
    if (!hay)
        t += kSangria + QStringLiteral("<No hay ninguna Cuenta de Abono Habilitada>") + kFin;
    t += kFin;

    titulo(t, QStringLiteral("Montos para Compras"));
    filasPlantilla(t, TraerMontosCompraPlantilla(db), 50);
    t += kFin;
    titulo(t, QStringLiteral("Impuestos para Compras"));
    // The result is used for taxes and not for amounts: a company may well have no tax besides
    // IVA, and the summary says so.
    if (!filasPlantilla(t, TraerImptosCompraPlantilla(db), 50))
        t += kSangria + QStringLiteral("<Excepto el IVA no hay ningún otro Impuesto utilizado en Compras>") + kFin;
    t += kFin;
    titulo(t, QStringLiteral("Montos para Ventas"));
    filasPlantilla(t, TraerMontosVentaPlantilla(db), 50);
    t += kFin;
    titulo(t, QStringLiteral("Impuestos para Ventas"));
    if (!filasPlantilla(t, TraerImptosVentaPlantilla(db), 50))
        t += kSangria + QStringLiteral("<Excepto el IVA no hay ningún otro Impuesto utilizado en Ventas>") + kFin;
    t += kFin;

    titulo(t, QStringLiteral("Libros y Documentos de Ventas"));
    // Branch 1 stands for the company itself here, hence empresa is true.
    librosDe(t, db, 1, datos.nMesAsistente, true);

    struct Sucursal {
        long numero;
        int estado;
        QString codigo, nombre, direccion;
    };
    // The branches are copied out first, so that their recordset is finished before the queries
    // for each branch run on the same database.
    std::vector<Sucursal> sucursales;
    for (auto rs = TraerSucursalesMes(db, datos.nMesAsistente); rs.isOpen() && !rs.eof(); rs.moveNext())
        sucursales.push_back(
            {rs.value(QStringLiteral("nlNumItem")).toInt(), rs.value(QStringLiteral("nEstado")).toInt(),
             rs.value(QStringLiteral("sCodSuc")).toString(), rs.value(QStringLiteral("sNomSuc")).toString(),
             rs.value(QStringLiteral("sDireccion")).toString()});
    for (const Sucursal& s : sucursales) {
        // A branch that is not available in the month adds no details, just the blank line after
        // the block.
        if (s.estado == 1) {
            const QString raya = guiones(static_cast<int>(s.nombre.size()));
            t += kFin + raya + kFin + s.nombre + kFin + raya + kFin;
            t += QStringLiteral("Código: ") + s.codigo + kFin + QStringLiteral("Dirección: ") + s.direccion + kFin
                 + kFin;
            listaSucursal(t, db, EstablishmentCodeList::Activities, s.codigo,
                          QStringLiteral("Actividades para Ventas: "), {});
            listaSucursal(t, db, EstablishmentCodeList::PurchaseAmounts, s.codigo,
                          QStringLiteral("Montos utilizados en Compras: "), {});
            listaSucursal(t, db, EstablishmentCodeList::PurchaseTaxes, s.codigo,
                          QStringLiteral("Impuestos utilizados en Compras: "),
                          QStringLiteral("<Excepto el IVA no hay ningún otro Impuesto utilizado en Compras>"));
            listaSucursal(t, db, EstablishmentCodeList::SalesAmounts, s.codigo,
                          QStringLiteral("Montos utilizados en Ventas: "), {});
            listaSucursal(t, db, EstablishmentCodeList::SalesTaxes, s.codigo,
                          QStringLiteral("Impuestos utilizados en Ventas: "),
                          QStringLiteral("<Excepto el IVA no hay ningún otro Impuesto utilizado en Ventas>"));
            librosDe(t, db, s.numero, datos.nMesAsistente, false);
        }
        t += kFin;
    }
    return t;
}

// Checks that each branch has at least one activity, one purchase amount and one sales amount. It
// stops at the first check that finds branches and lists them in one message, so a second kind of
// gap shows up on the next call. Taxes are not checked, as a branch may have none besides IVA.
bool ValidarSucursalesCompletas(Database& db)
{
    struct Revision {
        // True from the query means that it found branches lacking something, and rs then holds
        // them; it is not a sign of success.
        bool (*consulta)(Database&, Recordset&);
        const char* encabezado;
    };
    static const Revision revisiones[] = {
        {SucursalesSinActividad, "Las siguientes Sucursales no tiene ninguna Actividad para Ventas asignada:"},
        {SucursalesSinMontosCompra, "Las siguientes Sucursales no tiene ningún Monto usado en Compras asignado:"},
        {SucursalesSinMontosVenta, "Las siguientes Sucursales no tiene ningún Monto usado en Ventas asignado:"},
    };
    for (const Revision& r : revisiones) {
        Recordset rs;
        if (!r.consulta(db, rs))
            continue;
        QString texto = QString::fromUtf8(r.encabezado) + QStringLiteral("\n\n");
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            texto += QStringLiteral("- ") + rs.value(QStringLiteral("sNomSuc")).toString() + QLatin1Char('\n');
        vt::msg::MsgBox(texto, Buttons::Ok, Icon::Critical);
        return false;
    }
    return true;
}

} // namespace vt::shell::setup
