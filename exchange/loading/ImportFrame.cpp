// What every loader of an injected book shares: reading the canonical records, marking each one injected or
// rejected, the translation of the canonical codes, and the frame that walks a file (year check, one month
// replaced per establishment, progress, cancel) around the per-book step.

#include "exchange/loading/internal/ImportFrame.h"

#include "admin/TaxValues.h"
#include "books/store/BooksSession.h"
#include "books/store/RutKeys.h"
#include "common/Rut.h"
#include "exchange/loading/internal/ImportHooks.h"
#include "exchange/loading/internal/ImportServices.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/FeedState.h"
#include "session/InjectionState.h"

#include <QDateTime>
#include <cmath>
#include <set>

namespace vt::exchange {

// The first failure sticks: once err is set, every later read gives a null value without touching
// the recordset. A loader can therefore read several columns in a row and ask fallo() once. A
// column absent from the table is error 3265, which is different from a column that is present and
// Null.
QVariant RegistroCanonico::valor(const char* columna)
{
    if (!err_.ok())
        return QVariant();
    const QString nombre = QString::fromLatin1(columna);
    if (!rs_.hasField(nombre)) {
        err_.number = 3265;
        err_.text = QStringLiteral("Elemento no encontrado en esta colección: ") + nombre;
        return QVariant();
    }
    return rs_.value(nombre);
}

void RegistroCanonico::tipoIncorrecto(const char* columna)
{
    if (!err_.ok())
        return;
    err_.number = 13;
    err_.text = QStringLiteral("No coinciden los tipos: ") + QString::fromLatin1(columna);
}

// Null counts as 0, but text that is not a number is error 13, and so is blank text. Text is read
// with a decimal point whatever the system's locale: "12.5" is accepted, "12,5" is not.
double RegistroCanonico::monto(const char* columna)
{
    const QVariant v = valor(columna);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    if (!ok)
        tipoIncorrecto(columna);
    return ok ? d : 0;
}

// Halves go to the even number, so 2.5 gives 2 and 3.5 gives 4. Null gives 0, as does a failed
// read, which only err tells apart.
int32_t RegistroCanonico::entero(const char* columna) { return static_cast<int32_t>(std::nearbyint(monto(columna))); }

QString RegistroCanonico::texto(const char* columna)
{
    const QVariant v = valor(columna);
    if (v.isNull())
        return QString();
    // Codes and numbers may be held as doubles; fifteen significant digits write 12345678.0 as
    // "12345678" and drop binary noise, so 0.1 + 0.2 reads "0.3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QString RegistroCanonico::textoRequerido(const char* columna)
{
    const QVariant v = valor(columna);
    if (v.isNull()) {
        // valor also gives null after a failure, so error 94 is set only when no earlier error
        // exists; otherwise it would hide the real cause. Only Null is refused here: blank text
        // passes.
        if (err_.ok()) {
            err_.number = 94;
            err_.text = QStringLiteral("Uso no válido de Null: ") + QString::fromLatin1(columna);
        }
        return QString();
    }
    return texto(columna);
}

int32_t RegistroCanonico::enteroRequerido(const char* columna)
{
    // Called only for its Null check, since entero alone would turn a Null into 0.
    textoRequerido(columna);
    return fallo() ? 0 : entero(columna);
}

// Null takes the default in every case; blank text takes it only with blancoEsDefecto. With the
// default "si", a blank is true with the flag and false without it. Case is ignored, and whatever
// is not "si" or "s" counts as no.
bool RegistroCanonico::siNo(const char* columna, const char* defecto, bool blancoEsDefecto)
{
    const QVariant v = valor(columna);
    QString t = v.isNull() ? QString::fromLatin1(defecto) : texto(columna);
    if (blancoEsDefecto && t.trimmed().isEmpty())
        t = QString::fromLatin1(defecto);
    t = t.toLower();
    return t == QLatin1String("si") || t == QLatin1String("s");
}

QDate fechaDeTexto(const QString& texto)
{
    const QString t = texto.trimmed();
    // Day first, so "5/3/2021" is 5 March. The two forms with the year first are tried next. When
    // none fits, the date returned is invalid and no error is set, so the caller has to test it.
    QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    if (!d.isValid())
        d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    if (!d.isValid())
        d = QDate::fromString(t, Qt::ISODate);
    return d;
}

vt::db::AliasManager& gestorLibros() { return vt::books::booksAliasManager(); }

QString numeroDeReferencia(vt::db::Database& libros, const QString& numero, int32_t item)
{
    // The text number wins when there is one. Otherwise a positive item is looked up in
    // ReferenciaExp; an unknown item or a failed query both give an empty text, because the error
    // stays local.
    if (!numero.isEmpty() || item <= 0)
        return numero;
    vt::db::Error err;
    return libros.scalar(QStringLiteral("SELECT sNumRef FROM ReferenciaExp WHERE nlNumItem = ?"), {item}, err)
        .toString();
}

QDate RegistroCanonico::fecha(const char* columna)
{
    const QString t = textoRequerido(columna).trimmed();
    if (!err_.ok())
        return QDate();
    QDate d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    // Keeps the first ten characters, so "2021-03-05T10:30:00" still yields its date. Unlike
    // fechaDeTexto, the day-first form is not accepted here and ends in error 13.
    if (!d.isValid())
        d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        tipoIncorrecto(columna);
    return d;
}

namespace {

// The head office has two spellings in the files: a blank code and "CASMAT".
QString codigoSucursal(RegistroCanonico& r)
{
    const QString c = r.texto("cSucursal").trimmed();
    return c.isEmpty() ? QStringLiteral("CASMAT") : c;
}

// A record's failure names the record: its number in the file, or its place in the load.
void nombraRegistro(const vt::db::Recordset& rs, int32_t posicion, vt::db::Error& err)
{
    if (err.ok())
        return;
    // The position is the fallback when lRegNum is absent or Null; the message then ends in, for
    // example, " (registro 17)".
    const QVariant numero = rs.hasField(QStringLiteral("lRegNum")) ? rs.value(QStringLiteral("lRegNum")) : QVariant();
    err.text += QStringLiteral(" (registro ") + (numero.isNull() ? QString::number(posicion) : numero.toString())
                + QLatin1Char(')');
}

} // namespace

// Returns 0 when every record went in, 1614 for a file of another year, 22 for an establishment
// that is not found, and otherwise the mark of the last refused record. These results leave err
// clean, so the driver commits them and sets state 5; a run error is told through err alone and
// rolls the file back.
int16_t CargaLibroImportado(vt::db::Database& libros, vt::db::Recordset& rs, int16_t anio, const LibroImportado& libro,
                            vt::db::Error& err)
{
    if (rs.eof())
        return 0;
    // The first record speaks for the whole file: its year and month are used for all the records.
    rs.moveFirst();
    RegistroCanonico r(rs, err);
    const int32_t anioArchivo = r.entero("nAno");
    const int16_t mes = static_cast<int16_t>(r.entero(libro.columnaMes));
    if (r.fallo())
        return 0;
    // Tested before anything is deleted, so a file of another year leaves the books as they were.
    if (anioArchivo != anio)
        return 1614;
    ContextoCarga ctx;
    ctx.mes = mes;
    ctx.anio = static_cast<int16_t>(anioArchivo);
    // Year and two-digit month, for example "202103" for March 2021.
    ctx.periodoArchivo = QString::number(anioArchivo) + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
    vt::db::Database& definiciones = vt::books::aliasDatabase(QStringLiteral("DefL"));

    // An establishment's month is replaced once per load, whichever spelling or order brings it.
    std::set<int32_t> limpias;
    int16_t resultado = 0;
    int32_t contados = 0;
    int32_t umbral = gPasoAvanceImportacion;
    int32_t posicion = 0;
    while (!rs.eof()) {
        ++posicion;
        // Runs before the establishment's month is emptied and before the record is loaded;
        // without the hook the code is 0 for each record.
        ctx.codigoPrevio = libro.previo ? libro.previo(r, err) : 0;
        if (!err.ok()) {
            nombraRegistro(rs, posicion, err);
            return resultado;
        }
        const int32_t sucursal = BuscaSucursalImportacion(definiciones, libro.libro, mes, codigoSucursal(r));
        if (r.fallo()) {
            nombraRegistro(rs, posicion, err);
            return resultado;
        }
        // Ends the walk at this record. What was loaded before it stays, and the driver counts the
        // rest as not loaded.
        if (sucursal == -1)
            return 22;
        // insert tells whether the establishment is new to this load, and only then is its month
        // deleted. A second deletion would erase rows loaded moments before: a blank code and
        // "CASMAT" sort apart but lead to the same establishment.
        if (limpias.insert(sucursal).second && !EliminaMesLibro(libros, libro.libro, mes, sucursal, err))
            return resultado;
        ctx.sucursal = sucursal;
        // Both flags belong to a single record; the book's step raises them, so they are lowered
        // before each call.
        ctx.contado = false;
        ctx.detener = false;
        const int16_t codigo = libro.registro(r, ctx, err);
        if (!err.ok()) {
            nombraRegistro(rs, posicion, err);
            return resultado;
        }
        const int16_t marca = MarcaRegistroCanonico(rs, codigo, err);
        if (!err.ok())
            return resultado;
        // A later good record does not bring the result back to 0: one refusal is enough for the
        // file to end in state 5.
        if (marca != 0)
            resultado = marca;
        rs.moveNext();
        // Only records that the step flags as counted move the progress. With a step of 11 it
        // advances at 11, 22, 33 and so on.
        if (ctx.contado && ++contados == umbral) {
            AvanzaImportacion(0);
            umbral += gPasoAvanceImportacion;
        }
        // Left only after the record in hand is marked. After a cancel the driver does not commit,
        // so these marks go back with the book rows.
        if (ctx.detener || vt::session::injection.bCancel)
            break;
    }
    return resultado;
}

} // namespace vt::exchange

int16_t MarcaRegistroCanonico(vt::db::Recordset& rs, int16_t codigo, vt::db::Error& err)
{
    // Refusal codes are stored shifted by 700, so code 22 becomes 722, while 0 stays 0 for a
    // loaded record.
    const int16_t marca = codigo == 0 ? 0 : static_cast<int16_t>(codigo + 700);
    if (!rs.edit() || !rs.setValue(QStringLiteral("nErrType"), marca)
        || !rs.setValue(QStringLiteral("cRegState"), codigo == 0 ? gMarcaRegInyectado : gMarcaRegRechazado)
        || !rs.update()) {
        err = rs.lastError();
        // A step may fail without leaving an error of its own; one is supplied so that the
        // callers, which test only err, do not take the record for marked.
        if (err.ok()) {
            err.number = 3265;
            err.text = QStringLiteral("No se pudo marcar el registro.");
        }
        rs.cancelUpdate();
    } else if (marca == 0) {
        // Counted only once the mark is stored; the driver subtracts this counter from the file's
        // records to find how many were refused.
        ++vt::session::injection.registrosCargados;
    }
    return marca;
}

std::optional<int16_t> TipoDocumentoImportado(const QString& texto, int16_t tipoLibro)
{
    struct Tipo {
        const char* texto;
        int16_t compras, ventas;
    };
    // The two books number some documents differently: "fc" is 3 in purchases and 5 in sales, and
    // "ex" is the reverse. Book type 3 takes the first number, any other the second. An unknown
    // text gives no value rather than 0, because 0 is the number of "fa".
    static constexpr Tipo kTipos[] = {{"fa", 0, 0}, {"nd", 1, 1},   {"nc", 2, 2},   {"fc", 3, 5}, {"ot", 4, 4},
                                      {"ex", 5, 3}, {"ncfc", 6, 6}, {"ndfc", 7, 7}, {"ti", 8, 8}};
    const QString t = texto.trimmed().toLower();
    for (const Tipo& k : kTipos)
        if (t == QLatin1String(k.texto))
            return tipoLibro == 3 ? k.compras : k.ventas;
    return std::nullopt;
}

int16_t TipoActividadImportada(const QString& texto)
{
    static constexpr const char* kActividades[] = {"cp", "sp", "ta", "am"};
    const QString t = texto.trimmed().toLower();
    // The position in the list is the code, so the order must not change: "ta" gives 2. An unknown
    // or blank text gives 0, the same as "cp".
    for (int16_t i = 0; i < 4; ++i)
        if (t == QLatin1String(kActividades[i]))
            return i;
    return 0;
}

uint8_t TipoRetencionImportada(int16_t codigo)
{
    struct Tipo {
        int16_t codigo;
        uint8_t tipo;
    };
    static constexpr Tipo kTipos[] = {{10, 2}, {20, 4}, {34, 30}, {36, 1}, {39, 35}};
    for (const Tipo& t : kTipos)
        if (t.codigo == codigo)
            return t.tipo;
    // No row of the table gives 0, so 0 tells the caller that the code is not listed.
    return 0;
}

namespace {

// Role columns a master record may switch on; anything else never reaches the SQL.
bool esCampoMaestro(const QString& campo)
{
    static constexpr const char* kCampos[] = {"bRemunerac", "bRetenciones", "bProveedor",
                                              "bCliente",   "bLibroCompra", "bLibroVenta"};
    for (const char* c : kCampos)
        if (campo == QLatin1String(c))
            return true;
    return false;
}

// Turns a database failure into a refusal of one record: the details go to the shared error fields
// and the code is returned, while the run's err stays clean and the load goes on. Code 3, for
// example, marks the record 703.
int16_t falloMaestro(const vt::db::Error& err, int16_t codigo)
{
    gNumErrBD = err.number;
    gDesErrBD = err.text;
    return codigo;
}

// The masters' loop: every record written, marked and counted for progress.
int16_t cargaMaestro(vt::db::Recordset& rs, vt::db::Error& err,
                     const std::function<int16_t(vt::exchange::RegistroCanonico&)>& graba)
{
    // Unlike the books' frame, there is no year check and no month to replace, and each record
    // counts for progress. The loop does not look at the cancel flag; the driver does so before
    // its commit.
    vt::exchange::RegistroCanonico r(rs, err);
    int16_t resultado = 0;
    int32_t contados = 0;
    int32_t umbral = gPasoAvanceImportacion;
    for (rs.moveFirst(); !rs.eof();) {
        const int16_t codigo = graba(r);
        if (!err.ok())
            return resultado;
        const int16_t marca = MarcaRegistroCanonico(rs, codigo, err);
        if (!err.ok())
            return resultado;
        if (marca != 0)
            resultado = marca;
        rs.moveNext();
        if (++contados == umbral) {
            AvanzaImportacion(0);
            umbral += gPasoAvanceImportacion;
        }
    }
    return resultado;
}

} // namespace

int16_t GrabaMaestroPersona(vt::db::Database& libros, const QString& rut, const QString& nombre,
                            const QString& direccion, const QString& campo)
{
    vt::db::Error err;
    if (!campo.isEmpty() && !esCampoMaestro(campo))
        return falloMaestro({3265, QStringLiteral("Columna desconocida: ") + campo}, 3);
    // A short key of before (its file not rewritten) is the person of the key form: no second one.
    vt::db::Recordset rs = libros.openEditable(QStringLiteral("SELECT * FROM mPersonas WHERE ")
                                                   + vt::books::rutFormsIn(QStringLiteral("sRut"), rut)
                                                   + vt::books::rutFormsKeyFirst(QStringLiteral("sRut"), rut),
                                               vt::books::rutFormsValues(rut), err);
    if (!err.ok())
        return falloMaestro(err, 3);
    // Only a new person receives the key; a row that was found keeps the form of sRut it was
    // stored with.
    if (rs.eof()) {
        rs.addNew();
        rs.setValue(QStringLiteral("sRut"), rut);
    } else
        rs.edit();
    // Name and address are replaced on each load, even by empty texts.
    rs.setValue(QStringLiteral("sNombre"), nombre);
    rs.setValue(QStringLiteral("sDireccion"), direccion);
    // -1 is the true value of an Access yes/no column. Roles are only switched on here; the others
    // the person already has are left alone.
    if (!campo.isEmpty())
        rs.setValue(campo, -1);
    if (!rs.update())
        return falloMaestro(rs.lastError(), 3);
    return 0;
}

int16_t CargaPersonasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t, vt::db::Error& err)
{
    return cargaMaestro(rs, err, [&](vt::exchange::RegistroCanonico& r) -> int16_t {
        const QString rut = vt::rutKey(r.textoRequerido("sRut"));
        const QString nombre = r.texto("sNombre");
        const QString direccion = r.texto("sDireccion").trimmed();
        // The 0 is not taken as a success: cargaMaestro looks at err first and stops there, so a
        // Null sRut rolls back the whole file.
        if (r.fallo())
            return 0;
        return GrabaMaestroPersona(libros, rut, nombre, direccion, QString());
    });
}

int16_t CargaReferenciasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t,
                                   vt::db::Error& err)
{
    return cargaMaestro(rs, err, [&](vt::exchange::RegistroCanonico& r) -> int16_t {
        const QString numero = r.texto("cNumRef").trimmed();
        const QString nombre = r.texto("cNombre").trimmed();
        if (r.fallo())
            return 0;
        // A separate error, so that a failed statement refuses this record with code 19, marked
        // 719, instead of stopping the file.
        vt::db::Error e;
        const QVariant item =
            libros.scalar(QStringLiteral("SELECT nlNumItem FROM ReferenciaExp WHERE sNumRef = ?"), {numero}, e);
        // Null means that the number is not there yet. A known number only has its name changed
        // and keeps its nlNumItem, which numeroDeReferencia uses to find it.
        if (e.ok() && item.isNull())
            libros.execute(QStringLiteral("INSERT INTO ReferenciaExp (sNumRef, sNombre) VALUES (?, ?)"),
                           {numero, nombre}, e);
        else if (e.ok())
            libros.execute(QStringLiteral("UPDATE ReferenciaExp SET sNombre = ? WHERE nlNumItem = ?"), {nombre, item},
                           e);
        return e.ok() ? 0 : falloMaestro(e, 19);
    });
}
