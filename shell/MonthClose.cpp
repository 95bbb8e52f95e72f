// The month close: carries the open taxpayer's working month into the next period (the month-close record,
// code 772 and the carried code 724, the next year's definitions database when December closes, the shared
// taxpayer annex), and the pure rules it applies.

#include "shell/MonthClose.h"

#include "admin/DbfHelpers.h"
#include "admin/TaxpayerRules.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "common/SystemFiles.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/FuelTax.h"
#include "form29/GeneratedFigures.h"
#include "form29/Iepd.h"
#include "form29/MonthExtras.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dbf/Dbf.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Shell.h"
#include "session/UserSession.h"
#include "shell/TaxpayerChoice.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QVariant>

#include <map>

#include <algorithm>
#include <vector>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

const QString kTitulo = QStringLiteral("Vantorel");

// The settings of an establishment's month that December's spread to the next year.
const char* const kAjustesMes[] = {"nEstado",    "nOriRem",    "nIngRem",    "nSucRem",    "nOriRet",
                                   "nIngRet",    "nSucRet",    "nOriCom",    "nIngCom",    "nSucCom",
                                   "nOriVenNac", "nIngVenNac", "nSucVenNac", "nOriVenExp", "nIngVenExp",
                                   "nSucVenExp", "nOriVenBol", "nIngVenBol", "nSucVenBol"};

// A setting as December spreads it: an entry mode an earlier release left empty goes over as the
// detailed book it is read as. tabla qualifies the column ("d.").
QString ajusteComoPasa(const char* columna, const QString& tabla = {})
{
    return (qstrncmp(columna, "nIng", 4) == 0 ? QStringLiteral("IFNULL(%1, 0)") : QStringLiteral("%1"))
        .arg(tabla + QString::fromLatin1(columna));
}

// Each establishment's settings in the definitions file at path, by establishment and month; empty
// when it cannot be read.
std::map<std::pair<qlonglong, qlonglong>, QStringList> ajustesDe(const QString& path, const QString& donde)
{
    std::map<std::pair<qlonglong, qlonglong>, QStringList> ajustes;
    QStringList columnas;
    for (const char* c : kAjustesMes)
        columnas << ajusteComoPasa(c);
    vt::db::Database db;
    vt::db::Error err;
    vt::db::OpenOptions soloLectura;
    soloLectura.readOnly = true;
    if (!db.open(path, err, soloLectura))
        return {};
    const bool leidos = db.forEachRow(
        QStringLiteral("SELECT nlNumItemSuc, nMesWrk, ") + columnas.join(QStringLiteral(", "))
            + QStringLiteral(" FROM SucDetalles ") + donde,
        {},
        [&](const vt::db::Database::RowView& v) {
            QStringList fila;
            for (int i = 2; i < v.columns(); ++i)
                fila << (v.isNull(i) ? QStringLiteral("-") : QString::number(v.value(i).toDouble()));
            ajustes[{v.integer(0), v.integer(1)}] = fila;
        },
        err);
    return leidos ? ajustes : decltype(ajustes){};
}

// Whether the next year's definitions at destino lack a setting of December's at origen: a month of
// an establishment with a December row holds another. A file that cannot be read tells nothing.
bool faltanAjustesDiciembre(const QString& origen, const QString& destino)
{
    const auto diciembre = ajustesDe(origen, QStringLiteral("WHERE nMesWrk = 12"));
    const auto siguiente = ajustesDe(destino, QString());
    for (const auto& [clave, fila] : siguiente)
        if (const auto d = diciembre.find({clave.first, 12}); d != diciembre.end() && d->second != fila)
            return true;
    return false;
}

enum class When : uint8_t { Always, NotApril, September, Year2011, Never };

// What feeds a carried field: a month-record column, or one of the worked-out figures.
enum class Source : uint8_t { Column, PpmRate, MinimumRate, Position544 };

struct CarriedField {
    int valor;
    Source source;
    const char* columna;
    When eneroNoviembre;
    When diciembre;
};

constexpr CarriedField kCarried[] = {
    {1, Source::Column, "ndc77", When::Always, When::Always},
    {2, Source::Column, "ndc73", When::Always, When::Never},
    {3, Source::Column, "ndc130", When::Always, When::Never},
    {4, Source::PpmRate, "", When::NotApril, When::Always},
    {5, Source::PpmRate, "", When::September, When::Year2011},
    {6, Source::MinimumRate, "", When::NotApril, When::Always},
    {7, Source::Column, "ndc549", When::Always, When::Always},
    {8, Source::Column, "ndc507", When::Always, When::Always},
    {9, Source::Column, "ndc573", When::Always, When::Always},
    {10, Source::Column, "ndc591", When::Always, When::Never},
    {12, Source::Column, "ndc707", When::Always, When::Never},
    {13, Source::Column, "ndc728", When::Always, When::Never},
    {14, Source::Position544, "", When::Always, When::Always},
    {15, Source::PpmRate, "", When::September, When::Never},
};

bool applies(When w, const vt::shell::NextPeriod& s)
{
    switch (w) {
    case When::Always: return true;
    case When::NotApril: return s.mes != 4;
    case When::September: return s.mes == 9;
    case When::Year2011: return s.anio == 2011;
    case When::Never: break;
    }
    return false;
}

double nullAsZero(const QVariant& v) { return v.isNull() ? 0 : v.toDouble(); }

// Noted before a close writes the next period's mark and removed when the close has ended: a
// rerun of a close a crash left unfinished finds the mark its own, not the user's work.
QString closeUnderWay(const vt::shell::NextPeriod& s)
{
    return vt::session::taxpayerFolder() + QStringLiteral("CierreMes") + s.clave + QStringLiteral(".pen");
}

void warn(const QString& texto)
{
    vt::msg::beep();
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Exclamation, kTitulo);
}

// What a close that stopped or failed after its first write adds to its message: the next period
// holds part of what the close carries, and only a close run to its end makes it whole.
QString runAgainText(const vt::shell::NextPeriod& s)
{
    return QStringLiteral("El proceso de Cierre de Mes no ha terminado: ejecútelo nuevamente antes de trabajar en la "
                          "declaración [")
           + vt::f29::twoDigitMonth(s.mes) + QLatin1Char('/') + s.anioTexto + QStringLiteral("].");
}

using vt::db::heldByAnotherProgram;

QString fileName(const QString& ruta) { return QFileInfo(ruta).fileName(); }

// One run of the close: the steps go on past a failure, as a rerun does, and the close reports
// once, at its end, what it could not read or write and that it did not finish; the success
// message is withheld.
class MonthClose {
public:
    vt::shell::CloseOutcome run();

private:
    enum class Access : uint8_t { Read, Write };
    struct Failure {
        QString archivo;
        Access acceso;
        bool enUso; // another program holds it
    };

    vt::shell::NextPeriod siguiente_;
    vt::shell::CloseFigures figuras_;
    // Every read behind figuras_ answered: a figure whose read failed is not carried.
    bool figurasLeidas_ = false;
    bool tablaUsable_ = true;
    bool definicionesConservadas_ = false; // the next year's definitions, kept, lack a December setting
    std::vector<Failure> fallos_;

    void fail(const QString& archivo, Access acceso, bool enUso = false);
    void failF29(Access acceso, const vt::db::Error& err) { fail(f29File(), acceso, heldByAnotherProgram(err)); }
    // The month-close table's failure: its index when that is what could not be opened, held by
    // another program when the engine says so.
    void failCloseTable(bool indice = false);
    void failBooks(const vt::db::Error& err) { fail(booksFile(), Access::Read, heldByAnotherProgram(err)); }
    QString f29File() const { return fileName(vt::f29::f29Database().path()); }
    QString booksFile() const { return fileName(vt::books::booksDatabase().path()); }
    QString closeTableFile() const { return vt::f29::dbfTableName(1) + QStringLiteral(".dbf"); }
    // The message of a close that stopped or failed once it had begun to write.
    void warnUnfinished(const QString& texto) { warn(texto + QStringLiteral("\n\n") + runAgainText(siguiente_)); }
    void reportFailures();
    bool openCloseTable();
    void ensureNextRecord();
    bool readFigures();
    void carryCode772();
    void carryCode724();
    void writeCarried(int mesCerrado);
    void tidyCloseTable();
    // The next year's definitions database, laid when that year has none; false when the close
    // must stop (the year's own could not be copied).
    bool layNextYearDefinitions();
    // December's settings of each establishment over every month of it, in the database at copia.
    static bool spreadDecemberSettings(const QString& copia, vt::db::Error& err);
    bool recordAnnex();
};

void MonthClose::fail(const QString& archivo, Access acceso, bool enUso)
{
    for (Failure& f : fallos_)
        if (f.archivo == archivo) {
            f.acceso = std::max(f.acceso, acceso);
            f.enUso = f.enUso || enUso;
            return;
        }
    fallos_.push_back({archivo, acceso, enUso});
}

void MonthClose::failCloseTable(bool indice)
{
    const QString archivo = indice ? vt::f29::dbfIndexName(103) + QStringLiteral(".idx") : closeTableFile();
    // A missing file is no hold, whatever the engine last said.
    const bool enUso = vt::dbf::engine().lastStatus() == vt::dbf::Status::Locked
                       && vt::fs::isFile(vt::session::taxpayerFolder() + archivo);
    fail(archivo, Access::Write, enUso);
}

void MonthClose::reportFailures()
{
    QString texto = QStringLiteral("Error detectado durante el proceso de cierre de mes.");
    for (const Failure& f : fallos_) {
        texto +=
            QLatin1Char('\n')
            + (f.acceso == Access::Read ? QStringLiteral("No se pudo leer ") : QStringLiteral("No se pudo grabar "))
            + f.archivo;
        texto += f.enUso ? QStringLiteral(": otro programa lo tiene en uso.") : QStringLiteral(".");
    }
    warnUnfinished(texto);
}

bool MonthClose::openCloseTable()
{
    if (!AbrirBaseDbf(1)) {
        failCloseTable();
        return false;
    }
    if (!AbrirIndiceDbf(103)) {
        failCloseTable(true);
        CerrarBaseDbf(1);
        return false;
    }
    vt::dbf::engine().goTop();
    return true;
}

void MonthClose::ensureNextRecord()
{
    // AbrirBaseDbf and AbrirIndiceDbf report a missing table or index themselves.
    if (!openCloseTable()) {
        tablaUsable_ = false;
        return;
    }
    auto& e = vt::dbf::engine();
    bool ok = true;
    // Appended with its key: a killed close leaves the record found by the rerun, or none.
    if (!e.seek(siguiente_.clave))
        ok = e.appendRecord({{QStringLiteral("ANIO"), siguiente_.anioTexto},
                             {QStringLiteral("MES"), vt::f29::twoDigitMonth(siguiente_.mes)}})
             == vt::dbf::Status::Ok;
    ok = e.commit() == vt::dbf::Status::Ok && ok;
    ok = e.reindex() == vt::dbf::Status::Ok && ok;
    CerrarBaseDbf(1);
    if (!ok) {
        tablaUsable_ = false;
        fail(closeTableFile(), Access::Write);
    }
}

bool MonthClose::readFigures()
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst()) {
        fail(f29File(), Access::Read);
        return false;
    }
    for (const QString& c : vt::shell::carriedColumns())
        figuras_.columnas[c] = nullAsZero(gRsF29.value(c));
    vt::db::Error err;
    auto ppm = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT INGUSR, TasaPPM, CalcTasaPPM FROM PPM_") + vt::f29::workingMonthTwoDigits(), err);
    if (!err.ok()) {
        failF29(Access::Read, err);
        return false;
    }
    const bool fila = !ppm.eof();
    figuras_.tasaPPM = vt::shell::carriedPpmRate(nullAsZero(gRsF29.value(QStringLiteral("ndc115"))), fila,
                                                 fila ? ppm.value(QStringLiteral("INGUSR")) : QVariant(),
                                                 fila ? ppm.value(QStringLiteral("TasaPPM")) : QVariant(),
                                                 fila ? ppm.value(QStringLiteral("CalcTasaPPM")) : QVariant());
    figuras_.tasaMinima =
        vt::shell::carriedMinimumRate(gRsF29.value(QStringLiteral("IngUsrMin")), gRsF29.value(QStringLiteral("TM_ING")),
                                      gRsF29.value(QStringLiteral("TM_SUG")), gRsF29.value(QStringLiteral("TASAMIN")));
    // The position the fuel tax dialog's list takes when it loads: a month opened again has its
    // own choice even though the dialog was not opened since.
    double tramo = 0;
    if (!PorcentajeTramo544(tramo, err)) {
        failF29(Access::Read, err);
        return false;
    }
    bool otroMes = false;
    if (!ExistenComprasC544OtroMes(gMesTrabajo, otroMes, err)) {
        failBooks(err);
        return false;
    }
    const int posicion =
        vt::f29::porcentaje544DelMes(tramo, PeriodoActual().toInt(), otroMes, vt::session::f29.posicionCmbPor544)
            .posicion;
    figuras_.posicion544 = static_cast<int16_t>(posicion < 0 ? 99 : posicion);
    return true;
}

void MonthClose::carryCode772()
{
    double c772 = 0, c775 = 0;
    vt::db::Error err;
    if (!LeeCodigoChild(QStringLiteral("772"), c772, err) || !LeeCodigoChild(QStringLiteral("775"), c775, err)) {
        // Nothing is carried on a figure that could not be read; the rerun carries it.
        failF29(Access::Read, err);
        return;
    }
    const double valor = c772 - c775;
    if (gMesTrabajo != 12) {
        double numErr = 0;
        GrabarCodigoF29(QStringLiteral("772"), valor, numErr, 0, true);
        // The store has shown its own message, but for a hold: the close's box names the file.
        if (numErr != 0) {
            err.number = static_cast<int>(numErr);
            failF29(Access::Write, err);
        }
        return;
    }
    // The store's next-month write would land on January of this year: December's figure goes to
    // January of the next year's Form 29 data instead.
    vt::db::Database siguiente;
    if (!vt::f29::ensureF29DatabaseFile(siguiente_.anio)
        || !siguiente.open(vt::fs::findFile(vt::f29::f29DatabasePath(siguiente_.anio)), err)
        || !vt::f29::writeCodeIn(siguiente, vt::f29::twoDigitMonth(1), QStringLiteral("772"), valor, err))
        fail(fileName(vt::f29::f29DatabasePath(siguiente_.anio)), Access::Write, heldByAnotherProgram(err));
}

void MonthClose::carryCode724()
{
    const auto columna = figuras_.columnas.find(QStringLiteral("ndc724"));
    // The month record could not be read (reported): nothing is carried on it.
    if (columna == figuras_.columnas.end())
        return;
    const double actual = columna->second;
    double llevado = 0;
    vt::db::Error err;
    // What the next month carries decides in 2021, and for a 724 of 0 in every year.
    if ((gAnoTrabajo == 2021 || actual == 0) && !vt::f29::readCarried724(gMesTrabajo, llevado, err)) {
        failF29(Access::Read, err);
        return;
    }
    if (vt::shell::writesCarried724(gAnoTrabajo, actual, llevado)
        && !vt::f29::writeCarried724(actual, gMesTrabajo, err))
        failF29(Access::Write, err);
}

void MonthClose::writeCarried(int mesCerrado)
{
    // Figures whose read failed are not written, nor the mark without them: the rerun writes both.
    if (!figurasLeidas_ || !tablaUsable_ || !openCloseTable())
        return;
    auto& e = vt::dbf::engine();
    bool ok = true;
    if (e.seek(siguiente_.clave)) {
        // Every carried figure and the mark in one write of the record.
        vt::dbf::Engine::FieldValues campos;
        for (const auto& [campo, valor] : vt::shell::carriedFigures(mesCerrado, siguiente_, figuras_))
            campos.emplace_back(QStringLiteral("Valor%1").arg(campo), valor);
        const QString marca = e.getString(QStringLiteral("CheckTot")).trimmed();
        const bool primera = marca.isEmpty();
        const bool propia = marca == QLatin1String("X") && QFileInfo::exists(closeUnderWay(siguiente_));
        if (primera) {
            // The mark goes only with the note on disk: without it the rerun would take the mark
            // for the user's work and warn.
            QSaveFile nota(closeUnderWay(siguiente_));
            if (vt::fs::writeAllowed() && nota.open(QIODevice::WriteOnly)
                && vt::fs::saveWhole(nota, siguiente_.clave.toUtf8()))
                campos.emplace_back(QStringLiteral("CheckTot"), QStringLiteral("X"));
            else
                fail(fileName(closeUnderWay(siguiente_)), Access::Write);
        }
        ok = e.putFields(campos) == vt::dbf::Status::Ok;
        if (!primera && !propia) {
            warn(QStringLiteral("ADVERTENCIA : Usted ya ha trabajado en la declaración [")
                 + vt::f29::twoDigitMonth(siguiente_.mes) + QLatin1Char('/') + siguiente_.anioTexto
                 + QStringLiteral("] ó ya efectuó el proceso de Cierre de Mes correspondiente."));
        }
        ok = e.commit() == vt::dbf::Status::Ok && ok;
        ok = e.reindex() == vt::dbf::Status::Ok && ok;
    } else {
        ok = false; // step 7 made it: a missing record means the table changed behind the close
    }
    CerrarBaseDbf(1);
    if (!ok)
        fail(closeTableFile(), Access::Write);
}

void MonthClose::tidyCloseTable()
{
    if (!tablaUsable_ || !openCloseTable())
        return;
    auto& e = vt::dbf::engine();
    bool ok = true;
    if (!e.eof()) {
        ok = e.reindex() == vt::dbf::Status::Ok;
        ok = e.commit() == vt::dbf::Status::Ok && ok;
    }
    CerrarBaseDbf(1);
    if (!ok)
        fail(closeTableFile(), Access::Write);
}

bool MonthClose::layNextYearDefinitions()
{
    if (gSesionLibros.bDefinicionAbierta != 0) {
        vt::db::Error ignorado;
        vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), ignorado);
        gSesionLibros.bDefinicionAbierta = 0;
    }
    const QString carpeta = vt::session::taxpayerFolder();
    const QString origen = carpeta + QStringLiteral("DefL") + EnteroATexto(gAnoTrabajo) + QStringLiteral(".mdb");
    const QString destino = carpeta + QStringLiteral("DefL") + siguiente_.anioTexto + QStringLiteral(".mdb");
    const auto sinCopia = [&] {
        warnUnfinished(
            QStringLiteral("Se produjo un error, durante el proceso de cierre de mes (Definición Cliente-Contador)."));
        return false;
    };
    if (!vt::fs::isFile(origen))
        return sinCopia();
    // Once the next year has definitions, they are that year's: set up there since, or laid by an
    // earlier close whole. A close run again after going back must not take them away.
    if (vt::fs::isFile(destino)) {
        definicionesConservadas_ = faltanAjustesDiciembre(vt::fs::findFile(origen), vt::fs::findFile(destino));
        return true;
    }
    // The copy takes its name only with December's settings in it, so a killed or failed close
    // never leaves a half-made year that the rerun would keep as the year's own.
    bool copiada = false;
    vt::db::Error err;
    const bool puesta = vt::fs::buildWhole(vt::fs::resolveForWrite(destino), [&](const QString& aparte) {
        copiada = bool(vt::fs::copyFile(vt::fs::findFile(origen), aparte));
        return copiada && spreadDecemberSettings(aparte, err);
    });
    if (!copiada)
        return sinCopia();
    if (!puesta)
        fail(fileName(destino), Access::Write, heldByAnotherProgram(err));
    return true;
}

bool MonthClose::spreadDecemberSettings(const QString& copia, vt::db::Error& err)
{
    QStringList asignaciones;
    for (const char* c : kAjustesMes)
        asignaciones << QString::fromLatin1(c) + QStringLiteral(" = ") + ajusteComoPasa(c, QStringLiteral("d."));
    const QString alias = QStringLiteral("KAKA");
    auto& gestor = vt::books::booksAliasManager();
    if (!gestor.openAlias(copia, alias, err))
        return false;
    vt::db::Database& db = *gestor.database(alias);
    // Every month of an establishment takes its December row; an establishment without one keeps
    // its rows. One statement, so the settings change all together or not at all.
    const bool ok = db.execute(QStringLiteral("UPDATE SucDetalles SET ") + asignaciones.join(QStringLiteral(", "))
                                   + QStringLiteral(" FROM (SELECT * FROM SucDetalles WHERE nMesWrk = 12) AS d "
                                                    "WHERE SucDetalles.nlNumItemSuc = d.nlNumItemSuc"),
                               err);
    vt::db::Error ignorado;
    gestor.closeAlias(alias, ignorado);
    return ok;
}

bool MonthClose::recordAnnex()
{
    // AbrirDbfPar ends the program on a missing file; a close only reports it.
    const QString ruta = vt::folders::programFolder().trimmed() + QStringLiteral("/../PAR/AnxNCon.dbf");
    auto& e = vt::dbf::engine();
    if (!ExisteArchivo(ruta, 0) || AbrirDbfPar(QStringLiteral("AnxNCon"), vt::dbf::kModeExclusive) < 1) {
        warnUnfinished(vt::shell::annexInUseText());
        return false;
    }
    if (AbrirIndicePar(QStringLiteral("AnxNC_01")) < 1) {
        e.close();
        fail(QStringLiteral("AnxNC_01.idx"), Access::Read);
        return true;
    }
    bool ok = true;
    if (e.seek(gCarpetaRut) && vt::shell::annexTakesPeriod(siguiente_)) {
        const auto a = vt::shell::annexPeriod(siguiente_);
        ok = e.putFields({{QStringLiteral("INT1"), a.int1}, {QStringLiteral("INT7"), a.int7}}) == vt::dbf::Status::Ok;
        ok = e.commit() == vt::dbf::Status::Ok && ok;
    }
    // The close writes out what the table still holds: a failure there is a failed write too.
    ok = e.close() == vt::dbf::Status::Ok && ok;
    if (!ok)
        fail(QStringLiteral("AnxNCon.dbf"), Access::Write);
    return true;
}

vt::shell::CloseOutcome MonthClose::run()
{
    using vt::shell::CloseOutcome;
    if (gRegimen14Bis == 1) {
        AvisoRegimen14Bis(1);
        return CloseOutcome::Regime14BisPending;
    }
    const vt::msg::BusyCursor reloj;
    // A hold is told once, in the close's own box, which says the close is to be run again: a code row
    // it refused, or the page in view read again under it, adds no box of its own.
    const vt::books::HeldFilesToldByCaller dichoAlFinal;
    siguiente_ = vt::shell::nextPeriod(gMesTrabajo, gAnoTrabajo);
    vt::db::Error err;
    // The recalculation also reads the books. A failure of theirs that stops it comes as the books
    // layer noted it, and names the books database; one they answered as an empty month lets it
    // end, on figures that are not to be carried.
    vt::books::recordBooksError({});
    const vt::db::HeldFileWatch retenidos;
    bool consistente = false;
    {
        // A month its books could not be fed into is not closed: the feed's one box says why, and
        // that the close is to be run again.
        const vt::feed::RefusalTail cola(QStringLiteral("\n\n") + runAgainText(siguiente_));
        consistente = vt::f29::recalculateForm(-1, -1, err);
    }
    if (vt::feed::openMonthBehindBooks())
        return CloseOutcome::FileInUse;
    const bool librosEnUso = retenidos.metOn(vt::books::booksDatabase().path());
    const bool f29EnUso = retenidos.metOn(vt::f29::f29Database().path());
    if (heldByAnotherProgram(err) || librosEnUso || f29EnUso) {
        // Nothing else was written: the form has nothing to correct, the close is only to be run
        // again once the file is free.
        if (librosEnUso)
            fail(booksFile(), Access::Read, true);
        if (heldByAnotherProgram(err) && !(err.number == gNumErrBD && err.text == gDesErrBD))
            failF29(Access::Write, err);
        else if (f29EnUso && !heldByAnotherProgram(err))
            fail(f29File(), Access::Write, true);
        // A run that ended has rewritten the month record: the page shows what it now holds.
        if (err.ok())
            vt::session::shell().refreshSection();
        reportFailures();
        return CloseOutcome::FileInUse;
    }
    if (!err.ok())
        vt::msg::MsgBox(QStringLiteral("Error %1: %2").arg(err.number).arg(err.text), Buttons::Ok, Icon::Critical);
    // A refused close has still rewritten the month record: the page shows what it now holds.
    vt::session::shell().refreshSection();
    vt::f29::tellChangedDeclarationFigures();
    if (!consistente) {
        warn(QStringLiteral("Corrija antes de realizar el proceso de Cierre de Mes."));
        return CloseOutcome::Inconsistent;
    }
    ensureNextRecord();
    figurasLeidas_ = readFigures();
    carryCode772();
    if (gMesTrabajo != 12) {
        carryCode724();
    } else {
        if (!layNextYearDefinitions())
            return CloseOutcome::DefinitionsNotCopied;
    }
    writeCarried(gMesTrabajo);
    tidyCloseTable();
    if (!recordAnnex())
        return CloseOutcome::AnnexUnavailable;
    // A note left behind would take the next period's mark for this close's own at a later close.
    if (fallos_.empty() && !vt::fs::deleteFile(closeUnderWay(siguiente_)))
        fail(fileName(closeUnderWay(siguiente_)), Access::Write);
    if (!fallos_.empty()) {
        reportFailures();
        return CloseOutcome::Failed;
    }
    // Kept whole, the next year's set-up did not take December's settings: the office must know
    // where to make a change of December's that the new year is to have.
    if (definicionesConservadas_)
        vt::msg::MsgBox(QStringLiteral("La Definición Cliente-Contador del año ") + siguiente_.anioTexto
                            + QStringLiteral(" ya existía y se mantuvo como estaba: no recibió la configuración de "
                                             "Diciembre ")
                            + EnteroATexto(gAnoTrabajo) + QStringLiteral(". Para llevar a ") + siguiente_.anioTexto
                            + QStringLiteral(" una configuración de Diciembre, abra un mes de ") + siguiente_.anioTexto
                            + QStringLiteral(" y regístrela en el Asistente de Definición Cliente/Contador."),
                        Buttons::Ok, Icon::Information, kTitulo);
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("El proceso de Cierre de Mes ha terminado exitosamente."), Buttons::Ok,
                    Icon::Information, kTitulo);
    vt::session::shell().refreshSection();
    return CloseOutcome::Done;
}

} // namespace

namespace vt::shell {

NextPeriod nextPeriod(int mes, int anio)
{
    NextPeriod s;
    s.mes = mes == 12 ? 1 : mes + 1;
    s.anio = mes == 12 ? anio + 1 : anio;
    s.anioTexto = EnteroATexto(s.anio);
    s.clave = s.anioTexto + vt::f29::twoDigitMonth(s.mes);
    return s;
}

double carriedPpmRate(double ndc115, bool hayFila, const QVariant& ingusr, const QVariant& tasaPPM,
                      const QVariant& calcTasaPPM)
{
    if (ndc115 != 0)
        return ndc115;
    if (!hayFila)
        return 0;
    const double modo = nullAsZero(ingusr);
    if (modo == 0)
        return nullAsZero(tasaPPM);
    if (modo == 1)
        return nullAsZero(calcTasaPPM);
    return 0;
}

double carriedMinimumRate(const QVariant& ingUsrMin, const QVariant& tmIng, const QVariant& tmSug,
                          const QVariant& tasaMin)
{
    const double modo = nullAsZero(ingUsrMin);
    if (modo == 0)
        return nullAsZero(tmIng);
    if (modo == 1)
        return nullAsZero(tmSug);
    return nullAsZero(tasaMin);
}

QStringList carriedColumns()
{
    QStringList c;
    for (const CarriedField& f : kCarried)
        if (f.source == Source::Column)
            c << QString::fromLatin1(f.columna);
    c << QStringLiteral("ndc724");
    return c;
}

std::map<int, double> carriedFigures(int mesCerrado, const NextPeriod& siguiente, const CloseFigures& figuras)
{
    std::map<int, double> out;
    for (const CarriedField& f : kCarried) {
        if (!applies(mesCerrado == 12 ? f.diciembre : f.eneroNoviembre, siguiente))
            continue;
        double v = 0;
        switch (f.source) {
        case Source::Column: {
            const auto it = figuras.columnas.find(QString::fromLatin1(f.columna));
            v = it == figuras.columnas.end() ? 0 : it->second;
            break;
        }
        case Source::PpmRate: v = figuras.tasaPPM; break;
        case Source::MinimumRate: v = figuras.tasaMinima; break;
        case Source::Position544: v = figuras.posicion544; break;
        }
        out[f.valor] = v;
    }
    return out;
}

bool writesCarried724(int anio, double actual, double llevado)
{
    if (anio == 2021)
        return actual != llevado;
    return actual != 0 || llevado != 0;
}

bool annexTakesPeriod(const NextPeriod& siguiente)
{
    const int limite = vt::session::kReleaseYear + 1;
    return siguiente.anio < limite || (siguiente.anio == limite && siguiente.mes == 1);
}

AnnexPeriod annexPeriod(const NextPeriod& siguiente) { return {siguiente.mes - 1, siguiente.anio}; }

CloseOutcome runMonthClose()
{
    MonthClose close;
    return close.run();
}

} // namespace vt::shell

void EjecutaCierreMes() { vt::shell::runMonthClose(); }
