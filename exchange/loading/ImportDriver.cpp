// The main program's side of the hand-over with the import assistant: the check for files left ready for
// injection in the taxpayer's IMPNOL21.MDB, and the run that loads each of them into its book and records
// the outcome there and in the assistant's process registry.

#include "exchange/loading/ImportDriver.h"

#include "books/store/BooksSession.h"
#include "exchange/loading/internal/ImportFrame.h"
#include "exchange/loading/internal/ImportHooks.h"
#include "exchange/loading/internal/ImportServices.h"
#include "exchange/loading/internal/PayrollLoaders.h"
#include "exchange/loading/internal/PurchasesLoader.h"
#include "exchange/loading/internal/SalesLoaders.h"
#include "form29/feed/FeedSteps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/InjectionState.h"
#include "session/UserSession.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Cargador = int16_t (*)(vt::db::Database&, vt::db::Recordset&, int16_t&, int16_t, vt::db::Error&);

// Pairs a file kind, the nCertType of DESCFILE, with the function that loads it. cargadorDe finds
// a row by its kind, so the order of the table has no effect; the order in which files are loaded
// comes from the query in sqlProcesosListos.
struct TipoArchivo {
    int16_t tipo;
    Cargador cargador; // null: a kind whose loader is still to come
};

constexpr TipoArchivo kTipos[] = {
    {20, &CargaReferenciasImportadas},     {17, &CargaPersonasImportadas},      {16, &CargaVentasExportacionImportadas},
    {15, &CargaDevolucionesImportadas},    {14, &CargaGuiasDespachoImportadas}, {13, &CargaBoletasImportadas},
    {12, &CargaComprasImportadas},         {11, &CargaRetencionesImportadas},   {10, &CargaRemuneracionesImportadas},
    {9, &CargaVentasNacionalesImportadas},
};

// Kinds that carry nothing for the books: marked done with nothing loaded.
bool sinCarga(int16_t tipo)
{
    // Every kind of kTipos is repeated here, and the two lists work together. A kind listed here
    // but without a loader in kTipos is left in state 4 by tieneCargador. A kind in neither list,
    // such as 18, counts as having nothing to load: it is let through, finds no loader, keeps
    // result 0 and ends in state 6.
    static constexpr int16_t kConCarga[] = {9, 10, 11, 12, 13, 14, 15, 16, 17, 20};
    for (int16_t t : kConCarga)
        if (t == tipo)
            return false;
    return true;
}

// Null stands both for a kind with nothing to load and for one whose loader is pending; sinCarga
// tells the two apart.
Cargador cargadorDe(int16_t tipo)
{
    for (const TipoArchivo& t : kTipos)
        if (t.tipo == tipo)
            return t.cargador;
    return nullptr;
}

QString rutaIntercambio(const QString& carpetaRut)
{
    // Callers take an empty result as "no exchange database" and leave without a message.
    return vt::fs::findFile(CarpetaContribuyente(carpetaRut) + QLatin1Char('/')
                            + QString::fromLatin1(vt::exchange::kArchivoIntercambio));
}

QString rutaRegistro()
{
    // right(2) turns "2021" into "21", so the name looked for is TolmarVIRUD21.mdb in the PAR
    // folder beside the program folder.
    return vt::fs::findFile(vt::folders::programFolder() + QStringLiteral("/../PAR/TolmarVIRUD")
                            + QStringLiteral("2021").right(2) + QStringLiteral(".mdb"));
}

QString sqlProcesosListos(int16_t anio)
{
    // The descending order matters: the masters, references (20) and persons (17), go in before
    // the books, kinds 16 down to 9. rowid comes along as fila because the run later writes the
    // new state to exactly that row. A year of 0 drops the year condition, so files of every year
    // are returned.
    return QStringLiteral("SELECT rowid AS fila, cPltName, cFileName, nCertType, nOrigen, nDelType FROM DESCFILE "
                          "WHERE nState = 4 AND nDest = ?")
           + (anio != 0 ? QStringLiteral(" AND nAno = ?") : QString()) + QStringLiteral(" ORDER BY nCertType DESC");
}

vt::db::Recordset AbreProcesosListos(vt::db::Database& db, int16_t destino, int16_t anio, vt::db::Error& err)
{
    QVariantList params{destino};
    // The second value is bound under the same condition that adds the second placeholder to the
    // statement; the two tests must change together.
    if (anio != 0)
        params << anio;
    return db.openRecordset(sqlProcesosListos(anio), params, err);
}

void dejaPasarMensajes() { QCoreApplication::processEvents(); }

// For errors that end the whole run; an error confined to one file goes to muestraArchivoApartado
// instead.
void muestraErrorCorrida(const vt::db::Error& err)
{
    vt::msg::MsgBox(
        QStringLiteral("Se produjo un Problema Codigo BD-") + QString::number(err.number)
            + QStringLiteral(".\nCierre BV-Libros Auxiliares, vuelva al BV-Importador para verificar que el "
                             "archivo posee el mismo estado y vuelva a cargarlo en BV-Libros Auxiliares, "
                             "por favor.")
            // What failed, and in which record and field, for the check in the assistant.
            + (err.text.isEmpty() ? QString() : QLatin1Char('\n') + err.text),
        vt::msg::Buttons::Ok);
}

// A file that stopped the run: its rows went back and it is set aside, so that no later opening
// stops at it again; the assistant lists it for the user to correct and send again, or drop.
void muestraArchivoApartado(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Se produjo un Problema Codigo BD-") + QString::number(err.number)
                        + QStringLiteral(".\n") + (err.text.isEmpty() ? QString() : err.text + QLatin1Char('\n'))
                        + QStringLiteral("El archivo no se cargó y quedó como \"Inyección c/Problemas\". En el "
                                         "BV-Importador, en los Procesos Pendientes de su mes, corríjalo y márquelo "
                                         "otra vez \"Listo para  Inyectar datos\", o elimínelo."),
                    vt::msg::Buttons::Ok);
}

struct ArchivoIncompleto {
    QString archivo;
    ResultadoInyeccion salida;
};

// Files loaded but for records their loader refused: told once, after the run, so that the book
// is not taken for complete.
void muestraRegistrosNoCargados(const std::vector<ArchivoIncompleto>& archivos)
{
    QString texto = QStringLiteral("Hay registros que no se cargaron:\n");
    // One line per file, for example "ventas.txt: 3 de 120 registros.". The singular follows the
    // number of records in the file, not the number refused.
    for (const ArchivoIncompleto& a : archivos)
        texto += QStringLiteral("\n") + a.archivo + QStringLiteral(": ") + QString::number(a.salida.noCargados)
                 + QStringLiteral(" de ") + QString::number(a.salida.registros)
                 + (a.salida.registros == 1 ? QStringLiteral(" registro.") : QStringLiteral(" registros."));
    texto += QStringLiteral("\n\nEl archivo quedó como \"Inyección c/Problemas\". En el BV-Importador, en los "
                            "Procesos Pendientes de su mes, revise los registros rechazados, corríjalos y vuelva a "
                            "inyectarlos.");
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
}

// The canonical table's name as the database stores it, quoted; empty (err filled) when the
// database holds no such table, so a name from DESCFILE never shapes the statement.
QString tablaCanonica(vt::db::Database& db, const QString& tabla, vt::db::Error& err)
{
    const QStringList tablas = db.tables(err);
    if (!err.ok())
        return QString();
    // The comparison ignores case but the stored spelling is what gets quoted, with inner quotes
    // doubled: a table a"b comes back as "a""b".
    for (const QString& t : tablas)
        if (t.compare(tabla, Qt::CaseInsensitive) == 0)
            return QLatin1Char('"') + QString(t).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    err.number = 3078;
    err.text = QStringLiteral("No se encuentra la tabla '") + tabla + QStringLiteral("'.");
    return QString();
}

} // namespace

namespace vt::exchange {

int32_t pasoAvance(int32_t registros)
{
    // Gives about a hundred progress steps for a large file: 1000 records make 10.99, so a step of
    // 11. Halves go to the even number: 51 records give 1.5 and a step of 2, 151 give 2.5 and also
    // a step of 2. The loaders add the step to their next threshold, so a step of 0 would leave
    // that threshold standing still.
    const auto paso = static_cast<int32_t>(std::nearbyint((registros + 99) / 100.0));
    return paso < 1 ? 1 : paso;
}

bool tieneCargador(int16_t tipo) { return sinCarga(tipo) || cargadorDe(tipo) != nullptr; }

} // namespace vt::exchange

bool RevisaArchivosImportador(const QString& carpetaRut, int16_t destino, int16_t anio)
{
    IniciaMarcasEstado();
    const QString ruta = rutaIntercambio(carpetaRut);
    if (ruta.isEmpty())
        return false;
    vt::db::AliasManager& gestor = vt::books::booksAliasManager();
    vt::db::Error err;
    // A failure to open is answered like an absence; the check gives only yes or no and err is
    // dropped.
    if (!gestor.openAlias(ruta, QStringLiteral("import"), err))
        return false;
    vt::db::Recordset listos = AbreProcesosListos(*gestor.database(QStringLiteral("import")), destino, anio, err);
    bool hay = false;
    // Only kinds that this program can take are offered.
    for (; err.ok() && !listos.eof(); listos.moveNext())
        if (vt::exchange::tieneCargador(static_cast<int16_t>(listos.value(QStringLiteral("nCertType")).toInt()))) {
            // One acceptable file is enough for the answer, so the rest are not read.
            hay = true;
            break;
        }
    // The recordset is still in scope here, so it is closed by hand before the alias it reads
    // from.
    listos.close();
    vt::db::Error cierre;
    gestor.closeAlias(QStringLiteral("import"), cierre);
    return hay;
}

int16_t InyectaArchivoImportado(const QString& canonica, const QString& tabla, int16_t tipo, int16_t origen,
                                int16_t modo, int16_t destino, int16_t anio, vt::db::Error& err,
                                const std::function<bool(const ResultadoInyeccion&, vt::db::Error&)>& confirma)
{
    // A 0 returned here or after a failed transaction start is not a success: callers must look at
    // err before they trust the result.
    vt::db::AliasManager& gestor = vt::books::booksAliasManager();
    if (!gestor.openAlias(canonica, QStringLiteral("impcano"), err))
        return 0;
    ResultadoInyeccion salida;
    int16_t& resultado = salida.resultado;
    {
        // The transaction is opened on the manager after "impcano" was added to it, so that book
        // rows and record marks stand or fall together. The enclosing block ends it before the
        // alias is closed; leaving the block without a commit rolls the file back.
        vt::db::Transaction tx(gestor, err);
        if (!err.ok())
            return 0;
        vt::db::Database& cano = *gestor.database(QStringLiteral("impcano"));
        // Only origin 4 is loaded. With another origin the result and both counts stay 0, and
        // confirma and the commit still follow.
        if (origen == 4) {
            dejaPasarMensajes();
            int16_t detener = 0;
            MuestraArchivoImportacion(origen, tipo, tabla, detener);
            const QString nombre = tablaCanonica(cano, tabla, err);
            const int32_t registros =
                err.ok() ? cano.scalar(QStringLiteral("SELECT COUNT(*) AS NUMREG FROM ") + nombre, err).toInt() : 0;
            salida.registros = registros;
            // Must be set before the loader runs: the loading loops take their first progress
            // threshold from it.
            gPasoAvanceImportacion = vt::exchange::pasoAvance(registros);
            IniciaAvanceImportacion(registros, 0);
            const Cargador cargador = cargadorDe(tipo);
            // A destination other than 3, or a kind without a loader, leaves the result at 0,
            // which the caller takes as done.
            if (err.ok() && destino == 3 && cargador) {
                // Opened editable because each record is marked in place while it is read. The
                // order keeps the records of one establishment code together.
                vt::db::Recordset rs = cano.openEditable(
                    QStringLiteral("SELECT * FROM ") + nombre + QStringLiteral(" ORDER BY cSucursal"), err);
                // The counter is shared by the whole session and raised by MarcaRegistroCanonico,
                // so it starts again for each file; otherwise the records of the previous file
                // would hide refusals in this one.
                vt::session::injection.registrosCargados = 0;
                if (err.ok())
                    resultado = cargador(vt::books::aliasDatabase(QStringLiteral("Nol")), rs, modo, anio, err);
                // What was not marked as loaded counts as refused, including records the loader
                // did not reach. With 120 records and 117 marked the count is 3; a file refused
                // for its year marks none, so all 120 count.
                if (resultado != 0)
                    salida.noCargados = std::max(0, registros - vt::session::injection.registrosCargados);
            }
            dejaPasarMensajes();
            FinArchivoImportacion(origen, tipo, tabla, detener);
        }
        // The order of the tests matters: confirma is called only for a load without error or
        // cancel, and its false keeps the commit from happening. A failed commit fills err, so the
        // caller sees it as a failed load.
        if (err.ok() && !vt::session::injection.bCancel && (!confirma || confirma(salida, err)))
            tx.commit(err);
    }
    // A separate error, so that trouble in closing does not replace the one the load left in err.
    vt::db::Error cierre;
    gestor.closeAlias(QStringLiteral("impcano"), cierre);
    return resultado;
}

void InyectaArchivosImportador(const QString& rut, int16_t destino, int16_t anio)
{
    const QString ruta = rutaIntercambio(rut);
    if (ruta.isEmpty())
        return;
    vt::db::Error err;
    // The registry gets a manager of its own, apart from the books' manager whose transactions
    // cover each load.
    vt::db::AliasManager registro;
    const QString rutaVirud = rutaRegistro();
    vt::db::AliasManager& gestor = vt::books::booksAliasManager();
    if (rutaVirud.isEmpty()) {
        err.number = 3024;
        err.text = QStringLiteral("No se encuentra el registro de procesos.");
    } else if (registro.openAlias(rutaVirud, QStringLiteral("VIRUD"), err))
        gestor.openAlias(ruta, QStringLiteral("import"), err);
    // Covers all three failures above: registry not found, registry not opened, exchange database
    // not opened.
    if (!err.ok()) {
        muestraErrorCorrida(err);
        return;
    }
    vt::db::Database& virud = *registro.database(QStringLiteral("VIRUD"));
    vt::db::Database& intercambio = *gestor.database(QStringLiteral("import"));
    // The registry is searched by the number without dots, dash or outer blanks: "1.234.567-8"
    // becomes "12345678". It comes from the session's formatted number, while the rut parameter
    // only locates the folder.
    const QString rutPlano = QString(gRutContribuyenteFmt).remove(QLatin1Char('.')).remove(QLatin1Char('-')).trimmed();

    struct Listo {
        qlonglong fila;
        QString canonica, archivo;
        int16_t tipo, origen, modo;
    };
    // The ready files are copied to memory and the recordset is closed before the first load,
    // because the run changes nState, the very column the query selects on.
    std::vector<Listo> listos;
    {
        vt::db::Recordset rs = AbreProcesosListos(intercambio, destino, anio, err);
        for (; err.ok() && !rs.eof(); rs.moveNext())
            listos.push_back({rs.value(QStringLiteral("fila")).toLongLong(),
                              rs.value(QStringLiteral("cPltName")).toString().trimmed(),
                              rs.value(QStringLiteral("cFileName")).toString().trimmed(),
                              static_cast<int16_t>(rs.value(QStringLiteral("nCertType")).toInt()),
                              static_cast<int16_t>(rs.value(QStringLiteral("nOrigen")).toInt()),
                              static_cast<int16_t>(rs.value(QStringLiteral("nDelType")).toInt())});
    }
    std::vector<ArchivoIncompleto> incompletos;
    for (const Listo& l : listos) {
        // Stops the run when the states of the previous file could not be written; the message
        // comes after the loop.
        if (!err.ok())
            break;
        if (!vt::exchange::tieneCargador(l.tipo))
            continue;
        gTipoUltimoArchivoInyectado = l.tipo;
        int16_t modo = l.modo;
        // The registry first, the file's own state last: a run stopped between them leaves the file
        // ready, and the next run writes both again.
        const auto marca = [&](int16_t estado, vt::db::Error& e) {
            return virud.execute(QStringLiteral("UPDATE tblArch SET nEstado = ? WHERE cCanonica = ? AND cRut = ?"),
                                 {estado, l.canonica, rutPlano}, e)
                   && intercambio.execute(QStringLiteral("UPDATE DESCFILE SET nState = ? WHERE rowid = ?"),
                                          {estado, l.fila}, e);
        };
        ResultadoInyeccion salida;
        // Takes the counts out of the load, whose return value carries only the result code. It
        // does not veto the commit, and after an error or a cancel it is not called, so salida
        // keeps its zeros.
        auto confirma = [&](const ResultadoInyeccion& r, vt::db::Error&) {
            salida = r;
            return true;
        };
        InyectaArchivoImportado(l.canonica, ReemplazaPuntoExtension(l.archivo), l.tipo, l.origen, modo, destino, anio,
                                err, confirma);
        // Tested before any state is written, so the cancelled file remains in state 4. Files
        // finished earlier keep their states, and their refused records are still reported below.
        if (vt::session::injection.bCancel)
            break;
        if (!err.ok()) {
            // Marking uses its own error so that err still holds the load's failure for the
            // message. If the marking fails too, err stays set, the run ends and the general
            // message is shown.
            vt::db::Error apartado;
            if (marca(5, apartado)) {
                muestraArchivoApartado(err);
                // Without this the test at the top of the loop would end the run at the next file.
                err.clear();
                continue;
            }
            break;
        }
        // The books hold the file now; its state is written after them, never before: a run that
        // stops here leaves it ready, and the next one takes it again and replaces each of its
        // establishment's months, so nothing is doubled.
        if (marca(salida.resultado == 0 ? 6 : 5, err) && salida.noCargados > 0)
            incompletos.push_back({l.archivo, salida});
    }
    // Told even when the run was cut short, since these files are already committed.
    if (!incompletos.empty())
        muestraRegistrosNoCargados(incompletos);
    if (!err.ok())
        muestraErrorCorrida(err);
    vt::db::Error cierre;
    gestor.closeAlias(QStringLiteral("import"), cierre);
}
