// The process registry (tblArch of "IPLD") and the hand-over table (DESCFILE of the taxpayer's
// IMPNOL21.MDB, alias "IMPORT") through which the main program injects imported books, with the name checks
// and texts the wizard uses around them.

#include "import_assistant/Registry.h"

#include "import_assistant/Aplicacion.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"

#include <QFile>
#include <QFileInfo>

#include <array>

namespace {

// Keeps two tables in step: tblArch, with a row for each process identity, and DESCFILE, with a
// row for each canonical name. RegistraProceso replaces both rows, and EliminaProcesoPendiente
// takes both out together with the canonical file. ProcesoPendiente lists what is unfinished, and
// canonicaOcupada tells whether another live process holds a canonical name. Conditions on the
// full identity share one text and one value list, whose orders must agree. The "IMPORT" alias is
// reopened on the given file for each hand-over and closed afterwards.
const QString kTitulo = QStringLiteral("Asistente de Importación.");

// The position is the nEstado stored in tblArch, so entries cannot be reordered or removed without
// changing what existing rows mean. ProcesoPendiente leaves out 0 and 6, the two ends of the list.
constexpr std::array kEstados{"No Procesado",          "Importación en Proceso",        "Importado c/Problemas",
                              "Importado s/Problemas", "Listo para inyección de datos", "Inyección c/Problemas",
                              "Inyección s/Problemas"};

struct Libro {
    int codigo;
    const char* nombre;
};
// Searched by code and not indexed, since the codes have gaps: 1 to 7 and 14 are absent.
constexpr std::array kLibrosPendientes{
    Libro{0, "No conocido"},
    Libro{8, "PRUEBA"},
    Libro{9, "Libro de Ventas Factura Venta Nacional"},
    Libro{10, "Libro de Remuneraciones"},
    Libro{11, "Libro de Retenciones"},
    Libro{12, "Libro de Compras"},
    Libro{13, "Libro de Ventas con Boletas"},
    Libro{15, "Libro de Ventas Devolución de Ventas con Boletas"},
    Libro{16, "Libro de Ventas Exportación"},
};

// The identity condition with its values, in the order of the bound parameters.
const QString kIdentidad = QStringLiteral("cRut = ? AND cConvenio = ? AND lIdPlt = ? AND IdProceso = ? AND cNombre = ? "
                                          "AND cPath = ? AND nMesProceso = ? AND nAnoProceso = ?");
// The order must match the placeholders of kIdentidad. RegistraProceso also counts on the
// positions, because it inserts its own values between cPath and nMesProceso.
QVariantList valoresIdentidad(const IdentidadProceso& id)
{
    return {id.cRut, id.cConvenio, id.lIdPlt, id.IdProceso, id.cNombre, id.cPath, id.nMesProceso, id.nAnoProceso};
}

// Null and empty text both become a Null variant, so a date not yet set stays distinguishable.
// Otherwise the first ten characters are read as yyyy-MM-dd and any time is dropped.
QVariant fecha(const vt::db::Recordset& rs, const char* campo)
{
    const QVariant v = rs.value(QLatin1String(campo));
    if (v.isNull() || v.toString().isEmpty())
        return QVariant();
    return QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

} // namespace

// A state outside 0 to 6 gives an empty text instead of reading past the table; 3 gives "Importado
// s/Problemas".
QString textoEstado(int estado)
{
    if (estado < 0 || estado >= static_cast<int>(kEstados.size()))
        return QString();
    return QString::fromUtf8(kEstados[static_cast<size_t>(estado)]);
}

// Answers an empty string for a code not in the table, such as 14.
QString nombreLibroPendiente(int codigo)
{
    for (const Libro& l : kLibrosPendientes)
        if (l.codigo == codigo)
            return QString::fromUtf8(l.nombre);
    return QString();
}

// Twelve characters are the full dotted form: "12.345.678-5" becomes "123456785". The shorter
// "1.234.567-8" becomes "12345678" and is padded to "012345678". Empty input gives nine zeros.
QString RutContrDeEntrada(const QString& entrada)
{
    QString plano = entrada.left(12);
    plano.remove(QLatin1Char('.'));
    plano.remove(QLatin1Char('-'));
    // A seven-digit number would keep the blank of its dotted form; the folder and the main
    // program's comparison want the digits, zero-padded.
    return plano.trimmed().rightJustified(9, QLatin1Char('0'));
}

// Fills in the two file fields and leaves the rest of base as given. Both belong to the identity,
// so the same file name in another folder is a different process.
IdentidadProceso identidadDeArchivo(IdentidadProceso base, const QString& sourcePath)
{
    const QFileInfo info(vt::fs::nativePath(sourcePath));
    base.cNombre = info.fileName();
    base.cPath = info.path();
    return base;
}

// The extension stays as part of the name: "Ventas 2024.txt" gives "Ventas_2024_txt". With no dots
// left, the ".mdb" added later is the only suffix to strip when table names are derived.
QString baseCanonica(const QString& sourcePath)
{
    QString nombre = QFileInfo(vt::fs::nativePath(sourcePath)).fileName();
    nombre.replace(QLatin1Char('.'), QLatin1Char('_'));
    nombre.replace(QLatin1Char(' '), QLatin1Char('_'));
    return nombre;
}

// The source folder is not part of the result, so equal file names from different folders lead to
// the same canonical path. canonicaOcupada is the query for that case.
QString rutaCanonica(const QString& cPathWork, const QString& sourcePath)
{
    return vt::fs::nativePath(cPathWork) + QLatin1Char('/') + baseCanonica(sourcePath) + QStringLiteral(".mdb");
}

// Takes a bare name or a full path: "Ventas_2024_txt.mdb" gives "Ventas_2024_txt_R1".
QString tablaRegistros(const QString& canonica)
{
    return QFileInfo(canonica).completeBaseName() + QStringLiteral("_R1");
}
QString tablaErrores(const QString& canonica)
{
    return QFileInfo(canonica).completeBaseName() + QStringLiteral("_ERR");
}

// RegistraProceso stores this result in nOrigen and the next one in nDest. Codes outside the
// special cases take the default: 18 gives 5, 12 gives 4.
int origenDeLibro(int codigo) { return codigo >= 17 && codigo <= 19 ? 5 : 4; }
int destinoDeLibro(int codigo) { return codigo == 25 ? 5 : 3; }

// Parts are joined without padding, so the length varies and the text cannot be split back into a
// date: 5 March 2024 at 09:07:02 gives "202435972".
QString GeneraMarcaTiempo(const QDateTime& m)
{
    const QDate d = m.date();
    const QTime t = m.time();
    QString s;
    for (int part : {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()})
        s += QString::number(part);
    return s;
}

// Month comes first and nothing is padded: 5 March 2024 at 09:07:02 gives "3-5-2024 9:7:2".
QString FormateaFechaHora(const QDate& fecha, const QTime& hora, bool conHora)
{
    QString s = QStringLiteral("%1-%2-%3").arg(fecha.month()).arg(fecha.day()).arg(fecha.year());
    if (conHora)
        s += QStringLiteral(" %1:%2:%3").arg(hora.hour()).arg(hora.minute()).arg(hora.second());
    return s;
}

// Judges the file name alone, whatever the folder contains. Fifty characters still pass. A hyphen
// or an accented vowel is refused, so "ventas-marzo.txt" fails; an empty name passes.
bool ValidaNombreArchivo(const QString& path)
{
    static const QString permitidos =
        QStringLiteral("abcdefghijklmnñopqrstuvwxyzABCDEFGHIJKLMNÑOPQRSTUVWXYZ0123456789. _");
    const QString nombre = QFileInfo(vt::fs::nativePath(path)).fileName();
    if (nombre.size() > 50)
        return false;
    for (const QChar c : nombre)
        if (!permitidos.contains(c))
            return false;
    return true;
}

// A blank name counts as existing and needs no query. A database failure answers false with err
// filled, so false means the name is free only when err is clean.
bool ExistePlantilla(Aplicacion& app, const QString& nombre, vt::db::Error& err)
{
    const QString n = nombre.trimmed();
    if (n.isEmpty())
        return true;
    const QVariant hay = app.db(QStringLiteral("IPLD"))
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM tblPlts WHERE cNombre = ?"), {n}, err);
    return err.ok() && hay.toLongLong() > 0;
}

// Keeps one row per template, taxpayer and agreement: the first use inserts it, later uses refresh
// only the folder and the date.
bool RegistraHistorico(Aplicacion& app, int32_t lIdPlt, const QString& rutSinDigito, const QString& convenio,
                       const QString& carpeta, const QDateTime& momento, vt::db::Error& err)
{
    vt::db::Database& db = app.db(QStringLiteral("IPLD"));
    const QVariant hay = db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblPltRel WHERE lId = ? AND cRut = ? AND "
                                                  "cConvenio = ?"),
                                   {lIdPlt, rutSinDigito, convenio}, err);
    if (!err.ok())
        return false;
    if (hay.toLongLong() == 0)
        return db.execute(
            QStringLiteral("INSERT INTO tblPltRel (lId, cRut, cConvenio, cPath, dFecha) VALUES (?, ?, ?, ?, ?)"),
            {lIdPlt, rutSinDigito, convenio, carpeta, momento}, err);
    // The new values are bound before the key here, the reverse of the INSERT above.
    return db.execute(QStringLiteral("UPDATE tblPltRel SET cPath = ?, dFecha = ? WHERE lId = ? AND cRut = ? AND "
                                     "cConvenio = ?"),
                      {carpeta, momento, lIdPlt, rutSinDigito, convenio}, err);
}

// False means either a failed query, already shown to the user, or no pending process. In both
// cases salida keeps its previous content.
bool ProcesoPendiente(Aplicacion& app, const QString& rut, const QString& convenio, int mes, int ano,
                      std::vector<ProcesoRegistrado>& salida)
{
    vt::db::Error err;
    vt::db::Recordset rs =
        app.db(QStringLiteral("IPLD"))
            .openRecordset(QStringLiteral("SELECT * FROM tblArch WHERE nEstado <> 0 AND nEstado <> 6 "
                                          "AND cRut = ? AND cConvenio = ? AND nMesProceso = ? AND "
                                          "nAnoProceso = ?"),
                           {rut, convenio, mes, ano}, err);
    if (!err.ok()) {
        vt::msg::MsgBox(err.text, vt::msg::Buttons::Ok, vt::msg::Icon::Critical, QStringLiteral("IPLD"));
        return false;
    }
    std::vector<ProcesoRegistrado> filas;
    for (; !rs.eof(); rs.moveNext()) {
        ProcesoRegistrado p;
        // Positional initialisation: the order must follow the members of IdentidadProceso.
        // Swapping two neighbours of the same type, such as cNombre and cPath, would still
        // compile.
        p.id = IdentidadProceso{rs.value(QStringLiteral("cRut")).toString(),
                                rs.value(QStringLiteral("cConvenio")).toString(),
                                static_cast<int32_t>(rs.value(QStringLiteral("lIdPlt")).toLongLong()),
                                static_cast<int>(rs.value(QStringLiteral("IdProceso")).toLongLong()),
                                rs.value(QStringLiteral("cNombre")).toString(),
                                rs.value(QStringLiteral("cPath")).toString(),
                                static_cast<int>(rs.value(QStringLiteral("nMesProceso")).toLongLong()),
                                static_cast<int>(rs.value(QStringLiteral("nAnoProceso")).toLongLong())};
        p.cCanonica = rs.value(QStringLiteral("cCanonica")).toString();
        p.nEstado = static_cast<int>(rs.value(QStringLiteral("nEstado")).toLongLong());
        p.dFechaProceso = fecha(rs, "dFechaProceso");
        p.dFechaInyec = fecha(rs, "dFechaInyec");
        filas.push_back(std::move(p));
    }
    if (filas.empty())
        return false;
    salida = std::move(filas);
    return true;
}

// The process's own row is excluded through its identity, so importing the same file again is not
// blocked by itself. State 6 releases the name. On a database error the answer is false and err
// tells why.
bool canonicaOcupada(Aplicacion& app, const QString& canonica, const IdentidadProceso& id, vt::db::Error& err)
{
    // The canonical name goes in front because its placeholder precedes those of the identity.
    QVariantList valores{canonica};
    valores << valoresIdentidad(id);
    const QVariant n = app.db(QStringLiteral("IPLD"))
                           .scalar(QStringLiteral("SELECT COUNT(*) FROM tblArch WHERE cCanonica = ? AND nEstado <> 6 "
                                                  "AND NOT (")
                                       + kIdentidad + QLatin1Char(')'),
                                   valores, err);
    return err.ok() && n.toLongLong() > 0;
}

// The registry's transaction stays open around the hand-over. DESCFILE is written and committed
// first and tblArch last, so a refused hand-over leaves the registry as it was.
bool RegistraProceso(Aplicacion& app, const IdentidadProceso& id, int nEstado, const QString& canonica,
                     const QString& importDb, const QDateTime& momento, int nDelType)
{
    vt::db::Error err;
    // Captures err by reference and shows whatever it holds at the call, so each failing step has
    // to fill it first.
    const auto falla = [&]() {
        vt::msg::MsgBox(err.text + QLatin1Char('\n') + QStringLiteral("RegistraProceso") + QLatin1Char('\n') + id.cPath
                            + QLatin1Char('/') + id.cNombre,
                        vt::msg::Buttons::Ok, vt::msg::Icon::None, kTitulo);
        app.TermBDDinamica(QStringLiteral("IMPORT"));
        return false;
    };
    vt::db::Database& ipld = app.db(QStringLiteral("IPLD"));
    vt::db::Transaction registro(ipld, err);
    if (!err.ok())
        return falla();
    // Deleting first makes a repeated registration replace the row, which is also how a process
    // moves to a new state.
    if (!ipld.execute(QStringLiteral("DELETE FROM tblArch WHERE ") + kIdentidad, valoresIdentidad(id), err))
        return falla();
    QVariantList fila = valoresIdentidad(id);
    // The three insertions depend on running in this order. After them positions 0 to 5 are cRut
    // to cPath, 6 to 8 the canonical name, state and date, and 9 and 10 the month and year,
    // matching the eleven columns below.
    fila.insert(6, canonica);
    fila.insert(7, nEstado);
    fila.insert(8, momento.date());
    if (!ipld.execute(QStringLiteral("INSERT INTO tblArch (cRut, cConvenio, lIdPlt, IdProceso, cNombre, cPath, "
                                     "cCanonica, nEstado, dFechaProceso, nMesProceso, nAnoProceso) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      fila, err))
        return falla();

    // Closes an alias left open on another database, so that the statements below reach importDb.
    app.TermBDDinamica(QStringLiteral("IMPORT"));
    vt::db::Error abrir;
    if (!app.oCon().openAlias(importDb, QStringLiteral("IMPORT"), abrir)) {
        // falla reads err, not abrir, so the reason must be copied over before the call.
        err = abrir;
        return falla();
    }
    vt::db::Database& imp = app.db(QStringLiteral("IMPORT"));
    {
        // The inner scope ends this transaction before the alias is closed at the end of the
        // method.
        vt::db::Transaction entrega(imp, err);
        // The chain stops at the first failure, so the commit is reached only after both
        // statements succeed. Deleting by canonical name first keeps a single hand-over row for
        // it.
        if (!err.ok() || !imp.execute(QStringLiteral("DELETE FROM DESCFILE WHERE cPltName = ?"), {canonica}, err)
            || !imp.execute(QStringLiteral("INSERT INTO DESCFILE (cPltName, cFileName, nState, nVisited, nCertType, "
                                           "nOrigen, nDest, cTimeStamp, nDelType, nAno) "
                                           "VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                            {canonica, tablaRegistros(canonica), nEstado, id.IdProceso, origenDeLibro(id.IdProceso),
                             destinoDeLibro(id.IdProceso), GeneraMarcaTiempo(momento), nDelType, id.nAnoProceso},
                            err)
            || !entrega.commit(err))
            return falla(); // the registry's transaction goes back with it
    }
    if (!registro.commit(err))
        return falla();
    app.TermBDDinamica(QStringLiteral("IMPORT"));
    return true;
}

// The outcome depends on the registry row: the hand-over row and the canonical file are touched
// only after it has been deleted.
Eliminacion EliminaProcesoPendiente(Aplicacion& app, const ProcesoRegistrado& p, const QString& importDb)
{
    vt::db::Error err;
    vt::db::Database& ipld = app.db(QStringLiteral("IPLD"));
    QVariantList valores = valoresIdentidad(p.id);
    // The state the user saw becomes part of the condition. If a process listed with state 4 has
    // since moved to 5, no row matches and the answer is EstadoCambiado, with nothing removed.
    valores << p.nEstado;
    if (!ipld.execute(QStringLiteral("DELETE FROM tblArch WHERE ") + kIdentidad + QStringLiteral(" AND nEstado = ?"),
                      valores, err))
        return Eliminacion::Fallida;
    if (ipld.rowsAffected() == 0)
        return Eliminacion::EstadoCambiado;
    app.TermBDDinamica(QStringLiteral("IMPORT"));
    app.InitBDDinamica(importDb, QStringLiteral("IMPORT"));
    app.db(QStringLiteral("IMPORT"))
        .execute(QStringLiteral("DELETE FROM DESCFILE WHERE cPltName = ?"), {p.cCanonica.trimmed()}, err);
    app.TermBDDinamica(QStringLiteral("IMPORT"));
    const QString archivo = vt::fs::findFile(p.cCanonica);
    // An empty path means there is no file to remove, and the elimination still counts as done.
    if (!archivo.isEmpty()) {
        // "ICN" may have this very file open, and Windows refuses to delete a database file in
        // use.
        app.TermBDDinamica(QStringLiteral("ICN"));
        QFile f(archivo);
        // Adds the owner's write permission first, since a read-only file cannot be deleted on
        // Windows.
        if (vt::fs::writeAllowed())
            f.setPermissions(f.permissions() | QFileDevice::WriteOwner);
        vt::fs::removeFile(archivo);
    }
    return Eliminacion::Hecha;
}

// Five deletions in one transaction: a failure returns before the commit, so the template is never
// left half removed.
bool EliminaPlantilla(Aplicacion& app, int32_t lIdPlt, vt::db::Error& err)
{
    vt::db::Database& db = app.db(QStringLiteral("IPLD"));
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    // The order matters for tblPltCamps: its rows are found through tblPltRegS, so deleting the
    // record types first would leave their fields behind. Each statement takes the same single
    // parameter. The last one drops the template's processes from the registry in whatever state
    // they are.
    for (const char* sql : {"DELETE FROM tblPlts WHERE lId = ?", "DELETE FROM tblPltRel WHERE lId = ?",
                            "DELETE FROM tblPltCamps WHERE lIdPltReg IN (SELECT lId FROM tblPltRegS WHERE lIdPlt = ?)",
                            "DELETE FROM tblPltRegS WHERE lIdPlt = ?", "DELETE FROM tblArch WHERE lIdPlt = ?"})
        if (!db.execute(QLatin1String(sql), {lIdPlt}, err))
            return false;
    return tx.commit(err);
}
