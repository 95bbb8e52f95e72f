// Opening a taxpayer's period, the part that needs no window: the caption texts, the books session and its
// databases, the driver that brings the Form 29 and books databases up to date and opens the month record,
// the reading of an opening error, the repair of the Form 29 database and the release of everything a
// period holds.

#include "shell/PeriodOpen.h"

#include "admin/AdminOperation.h"
#include "admin/Contribuyente.h"
#include "admin/DbfHelpers.h"
#include "admin/EconomicParameters.h"
#include "admin/SessionStart.h"
#include "admin/TaxValues.h"
#include "admin/Usuario.h"
#include "books/store/ApiNOL.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/BooksUpgrade.h"
#include "books/withholdings/Retenciones.h"
#include "common/Conversions.h"
#include "form29/Checks.h"
#include "form29/CierreMes.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/F29Schema.h"
#include "form29/F29Services.h"
#include "form29/Form29Steps.h"
#include "form29/GeneratedFigures.h"
#include "form29/LineCode.h"
#include "form29/MonthExtras.h"
#include "form29/MonthRecord.h"
#include "form29/PageVersions.h"
#include "form29/PpmTables.h"
#include "form29/YearFiles.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/BookTotalsReader.h"
#include "form29/feed/FeedSteps.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/Recalculation.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recovery.h"
#include "platform/db/Transaction.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/msg/QuestionCount.h"
#include "session/BooksState.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/SetupState.h"
#include "session/Shell.h"
#include "session/UserSession.h"
#include "shell/OpeningFigures.h"
#include "shell/SetupAssistant.h"
#include "shell/ShellState.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <optional>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

const QString kTitulo = QStringLiteral("Vantorel");

QString rootFolder() { return vt::folders::programFolder() + QStringLiteral("/.."); }

QString fourDigitYear(int anio) { return QString::number(anio); }

} // namespace

namespace vt::shell {

QString declaredMonthText(int mes, int anio)
{
    if (mes == 12)
        return QStringLiteral("01/") + QString::number(anio + 1);
    return (QStringLiteral("00") + QString::number(mes + 1)).right(2) + QLatin1Char('/') + QString::number(anio);
}

QString mainTitle(const QString& nomCorto, const QString& rut, int mes, int anio)
{
    return QStringLiteral("Vantorel / ") + nomCorto + QStringLiteral(" / RUT: ") + rut + QStringLiteral(" / ")
           + NombreMesCompleto(static_cast<int16_t>(mes)) + QStringLiteral(", ") + QString::number(anio)
           + QStringLiteral(" / v.") + programVersion();
}

QString mainCaption(const QString& titulo, int mes, int anio, double utmSiguiente)
{
    // The title from the taxpayer window already ends with the version: it is shown once.
    const QString version = QStringLiteral(" / v.") + programVersion();
    const QString base = titulo.endsWith(version) ? titulo.chopped(version.size()) : titulo;
    return base + QStringLiteral(" / [UTM ") + QLatin1Char(' ') + declaredMonthText(mes, anio) + QStringLiteral(" : ")
           + vt::locale::formatAmount(utmSiguiente) + QStringLiteral("]") + version;
}

QString periodF29Path() { return vt::f29::f29DatabasePath(gAnoTrabajo); }

QString pasoPath(const QString& rutaF29)
{
    const QString carpeta = rutaF29.left(rutaF29.lastIndexOf(QLatin1Char('/')) + 1);
    return carpeta + QStringLiteral("PASO") + vt::f29::twoDigitYear(gAnoTrabajo) + QStringLiteral(".MDB");
}

bool repairF29File(const QString& rutaF29, vt::db::Error& err, QString* informe)
{
    err.clear();
    const QString base = vt::fs::nativePath(rutaF29);
    const QString paso = vt::fs::nativePath(pasoPath(rutaF29));
    const QString existente = vt::fs::findFile(base);
    const QString pasoExistente = vt::fs::findFile(paso);
    if (!pasoExistente.isEmpty()) {
        // A copy left beside a missing database is the only copy of the data: put it back.
        if (existente.isEmpty()) {
            if (!vt::fs::renameFile(pasoExistente, base)) {
                err.set(75, QStringLiteral("No se pudo renombrar ") + pasoExistente);
                return false;
            }
        } else if (!vt::fs::deleteFile(pasoExistente)) {
            err.set(70, QStringLiteral("No se pudo eliminar ") + pasoExistente);
            return false;
        }
    }
    const QString ruta = vt::fs::findFile(base);
    if (ruta.isEmpty()) {
        err.set(3024, QStringLiteral("No se encontró el archivo ") + base);
        return false;
    }
    if (!vt::db::isSound(ruta, err)) {
        if (!err.ok())
            return false;
        vt::db::Recovery r;
        if (!vt::db::recoverFile(ruta, r, err))
            return false;
        if (informe)
            *informe =
                QStringLiteral("La base de datos del Formulario 29 estaba dañada. Se recuperaron %1 registros de "
                               "%2 tablas; el archivo dañado quedó como %3.")
                    .arg(r.rows)
                    .arg(r.tables)
                    .arg(QFileInfo(r.damagedCopy).fileName());
    }
    return vt::db::Database::compactFile(ruta, err);
}

bool checkUtmChange()
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst() || gRsF29.eof())
        return false;
    const double anterior = gRsF29.value(QStringLiteral("UtmAnt_gmesdeclara")).toDouble();
    const double actual = gRsF29.value(QStringLiteral("UtmAct_gmesdeclaraMASuno")).toDouble();
    if (anterior == gUtmMes[gMesTrabajo] && actual == gUtmMesSiguiente)
        return false;
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("Se ha efectuado un cambio de parámetros que afecta esta declaración. Revise las "
                                   "declaraciones de todos los contribuyentes afectados por este cambio.")
                        + QStringLiteral("\n\n")
                        + QStringLiteral("Recuerde que existen Remanentes que se traspasan de declaraciones anteriores "
                                         "al efectuar el Proceso de Cierre de Mes y que dependen de los parámetros del "
                                         "sistema."),
                    Buttons::Ok, Icon::Exclamation, kTitulo);
    RecalculaF29(0, -1, -1);
    gRsF29.moveFirst();
    if (gRsF29.edit()) {
        gRsF29.setValue(QStringLiteral("UtmAnt_gmesdeclara"), gUtmMes[gMesTrabajo]);
        gRsF29.setValue(QStringLiteral("UtmAct_gmesdeclaraMASuno"), gUtmMesSiguiente);
        gRsF29.update();
    }
    return true;
}

void closeSession()
{
    vt::db::Error ignorado;
    if (!gRutContribuyenteFmt.isEmpty()) {
        gRsF29.close();
        if (gGestorBDF29) {
            gGestorBDF29->closeAlias(gAliasF29, ignorado);
            gGestorBDF29.reset();
        }
        if (gGestorBDPPM)
            gGestorBDPPM->closeAll();
        if (gGestorBD) {
            gGestorBD->closeAlias(QStringLiteral("Nol"), ignorado);
            gGestorBD->closeAlias(QStringLiteral("DefL"), ignorado);
            gGestorBD->closeAll();
            gNumErrBD = ignorado.number;
            gDesErrBD = ignorado.text;
            gGestorBD.reset();
        }
        CerrarDbfMaestroContrib(gCarpetaRut, 0);
    }
    // A taxpayer refused at the opening may still carry this user's mark: free every one. The
    // login opened the user's sessions whether or not a period followed: end them.
    const bool libera = gIdUsuario > 0 && gIdProducto > 0;
    const bool termina = gIdSesion > 0;
    // Both in one commit, so a crash leaves both or neither. A commit refused by another
    // workstation's lock undoes both, and each is written on its own as it would be alone.
    bool juntos = !libera && !termina;
    if (!juntos) {
        vt::admin::AdminOperation op;
        if (op.open()) {
            vt::db::Error err;
            vt::db::Transaction tx(op.db(), err);
            if (err.ok()) {
                if (libera)
                    Contribuyente().Cerrar2TomaXUsrProd(gIdProducto, gIdUsuario, &op.db());
                if (termina)
                    Usuario().Logout(gIdSesion, gIdProducto, &op.db());
                juntos = tx.commit(err);
            }
        }
    }
    if (!juntos && libera)
        Contribuyente().Cerrar2TomaXUsrProd(gIdProducto, gIdUsuario);
    state().hold = {};
    if (!juntos && termina)
        Usuario().Logout(gIdSesion, gIdProducto);
    if (termina)
        gIdSesion = 0;
}

} // namespace vt::shell

bool vtlInitVarNOL()
{
    const QString carpeta = vt::session::taxpayerFolder();
    const QString anio = fourDigitYear(gAnoTrabajo);
    gSesionLibros.nLibroActual = 0;
    gSesionLibros.sRutaParam = vt::fs::nativePath(rootFolder() + QStringLiteral("/PAR/BVParamNOL_2012.mdb"));
    gSesionLibros.nModoLibros = 0;
    gSesionLibros.nModoIngreso = 0;
    gSesionLibros.nModoCuentas = 0;
    gSesionLibros.nOrdenExp = 0;
    gSesionLibros.nlNumItemSuc = 1;
    gSesionLibros.bRegistraEmpleados = -1;
    gSesionLibros.bRegistraRetenidos = -1;
    gSesionLibros.bRegistraProveedores = -1;
    gSesionLibros.nAno = gAnoTrabajo;
    gSesionLibros.nMes = gMesTrabajo;
    gSesionLibros.sRut = gRutContribuyenteFmt;
    gSesionLibros.sRutaLibros = carpeta + QStringLiteral("Nol") + anio + QStringLiteral(".mdb");
    gSesionLibros.sRutaDefinicion = carpeta + QStringLiteral("DefL") + anio + QStringLiteral(".mdb");
    gSesionLibros.bDefinicionAbierta = 0;
    if (gAnoTrabajo < 1900 || gMesTrabajo < 1 || gMesTrabajo > 12) {
        vt::msg::MsgBox(
            QStringLiteral("No fue posible crear una nueva Base de Datos para el contribuyente seleccionado."),
            Buttons::Ok, Icon::Critical, kTitulo);
        return true;
    }
    gTasaIva = TasaIVAPeriodo(gAnoTrabajo, gMesTrabajo);
    CargaFactoresCorreccion(gSesionLibros.nAno);
    FijaTasaIVA(gSesionLibros.nMes, gSesionLibros.nAno);
    return false;
}

namespace {

// A finish of the set-up assistant killed past its new version is completed (or dropped) before
// the period's figures are computed, as the assistant's own opening does: otherwise the period works
// with the new definitions while the documents the user agreed to delete are still in the books.
// Only once the Form 29 database and its month record are open: the deletions write their codes
// there.
void recuperaFinalizacionAsistente()
{
    DatosAsistente datos;
    datos.sCarpetaRut = gCarpetaRut;
    datos.nAnoAsistente = static_cast<int16_t>(gAnoTrabajo);
    vt::db::Error err, aviso;
    if (!vt::shell::setup::recuperarFinalizacion(vt::shell::setup::archivosDefinicion(datos), err, aviso)) {
        if (err.number != vt::shell::setup::kBorradoRechazado)
            vt::msg::MsgBox(vt::shell::setup::textoError(err.number, err.text), Buttons::Ok, Icon::Critical, kTitulo);
    } else if (!aviso.ok()) {
        vt::msg::MsgBox(vt::shell::setup::textoAvisoResumen(aviso), Buttons::Ok, Icon::Exclamation, kTitulo);
    }
}

} // namespace

bool AbreBasesPeriodo()
{
    auto& estado = vt::shell::state();
    estado.booksHeld = false;
    bool libros = true;
    bool definiciones = true;
    if (!vt::fs::isFile(gSesionLibros.sRutaLibros)) {
        vt::fs::copyFile(rootFolder() + QStringLiteral("/NEW/Nol.Mdb"), gSesionLibros.sRutaLibros, false);
        libros = false;
    }
    if (!vt::fs::isFile(gSesionLibros.sRutaDefinicion)) {
        libros = false;
        definiciones = false;
    }
    CierraBasesNol();
    auto& gestor = vt::books::booksAliasManager();
    // The database that could not be opened, for its box; empty while none failed.
    QString noAbierta;
    const auto abre = [&](const QString& ruta, const QString& alias, const QString& nombre) {
        vt::db::Error err;
        const QString existente = vt::fs::findFile(ruta);
        gestor.openAlias(existente.isEmpty() ? vt::fs::nativePath(ruta) : existente, alias, err,
                         alias != "BVParamNOL_2012");
        gNumErrBD = err.number;
        gDesErrBD = err.text;
        if (!err.ok())
            noAbierta = nombre;
        return err.ok();
    };
    // Another program holding a file of the books: its steps wait for it once, under the busy cursor, and
    // stop there; one box names the file, and the opening is refused with every step either done whole
    // or left for the next opening, which does them before the month is shown.
    const vt::db::HeldFileWatch retenidos;
    {
        const vt::msg::BusyCursor reloj;
        const vt::books::HeldFilesToldByCaller dichoAlFinal;
        if (abre(gSesionLibros.sRutaParam, QStringLiteral("BVParamNOL_2012"), QStringLiteral("BVParamNOL_2012.mdb"))
            && abre(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), gSesionLibros.sRutaLibros)
            && (!definiciones
                || abre(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), gSesionLibros.sRutaDefinicion))
            && !retenidos.met()) {
            EliminaRetencionesL37L38();
            if (!retenidos.met())
                ActualizarEstructuraLibros();
        }
    }
    if (retenidos.met()) {
        CierraBasesNol();
        estado.booksHeld = true;
        vt::msg::beep();
        vt::msg::MsgBox(retenidos.text(), Buttons::Ok, Icon::Exclamation, kTitulo);
        return true;
    }
    if (!noAbierta.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("No fue posible abrir la BdD.") + QStringLiteral(" (") + noAbierta
                            + QStringLiteral(")"),
                        Buttons::Ok, Icon::Critical, kTitulo);
        return true;
    }
    // Writing the totals stores Form 29 codes, and the taxpayer window has closed the Form 29
    // database of the period that was open: they wait until this period's database is open.
    estado.bookTotalsDue = libros;
    if (libros)
        gSesionLibros.bDefinicionAbierta = -1;
    return false;
}

namespace {

// The month totals of the four books into the book-totals file, the code store and the month
// record of the period just opened.
void writeDueBookTotals()
{
    auto& estado = vt::shell::state();
    if (!estado.bookTotalsDue)
        return;
    estado.bookTotalsDue = false;
    GrabaIniLibros(gSesionLibros.nMes, gSesionLibros.nAno);
    LeeIniTotalesLibros();
    if (gRsF29.isOpen())
        TraspasaTotalesLibrosF29();
}

// The book figures held in memory (purchases, sales and the book totals read by the pages and the
// code dialogs) start empty at every opening: only this period's books fill them, so a month whose
// books are not totalled (a new books file) holds none of the month or taxpayer worked last.
void forgetBookFigures()
{
    gF29Compras = F29Compras{};
    gF29Ventas = F29Ventas{};
    vt::feed::forgetBookTotals();
}

} // namespace

void vt::shell::openingFigures()
{
    // The figures an earlier opening computed from the very same files are those this one would
    // compute: they are stored, and only what they left in memory comes back.
    const bool conFuentes = vt::shell::state().bookTotalsDue;
    const QByteArray fuentes =
        conFuentes && vt::shell::openingFiguresKept() ? vt::shell::openingSources() : QByteArray();
    // Figures kept from an opening that had the rows 751-754 are not this month's while they are missing.
    if (!vt::shell::state().codes751Due && vt::shell::restoreOpeningFigures(fuentes)) {
        vt::shell::state().bookTotalsDue = false;
        LeeIniTotalesLibros();
        vt::f29::keepDeclarationFigures();
    } else {
        vt::shell::forgetOpeningFigures();
        vt::f29::DeclarationFigures antes;
        // The month's figures are one work (StoredFigures.h): one commit for all of them, and none
        // of them stored, nor kept for the next opening, when a read behind them failed or another
        // program held a file; that is told once, naming the file.
        const quint64 preguntas = vt::msg::questionsAsked();
        bool escrito = false;
        {
            vt::feed::StoredFigures trabajo;
            vt::feed::feedsOpenMonth(vt::shell::state().bookTotalsDue);
            // What a printed or generated declaration held before the opening: unread, the opening
            // could change its figures without a word, and stores nothing.
            vt::db::Error errAntes;
            if (trabajo.ready())
                antes = vt::f29::readDeclarationFigures(errAntes);
            if (!errAntes.ok())
                vt::feed::workFailed(vt::f29::f29Database().path(), errAntes);
            else if (trabajo.ready()) {
                // The feed only updates the rows of 752-754: without them the month's VAT counts them
                // as 0. A look-up refused at the table steps is made again here, under the work's lock.
                if (vt::shell::state().codes751Due) {
                    vt::db::Error err;
                    if (AseguraCodigos751a754(err))
                        vt::shell::state().codes751Due = false;
                    else
                        vt::feed::workFailed(vt::f29::f29Database().path(), err);
                }
                const bool conLibros = vt::shell::state().bookTotalsDue;
                writeDueBookTotals();
                TraspasaIEPDF29();
                const double porcentajeAlimentado = gPorcentajeCod544;
                QString fallo;
                // Without a text the month-close table could not be opened, and its own box said so:
                // the month is not stored without the figures it carries.
                if (!TraspasaCierreMesAnterior(fallo)) {
                    if (fallo.isEmpty())
                        vt::feed::workRefused();
                    else
                        vt::feed::workFailed(fallo);
                }
                // The books were fed on the code 544 percentage held from the month worked before
                // (none after a start); the carry-in has set this month's: its credit goes in at it.
                if (conLibros && gPorcentajeCod544 != porcentajeAlimentado) {
                    TraspasaIEPDF29();
                    LeeIniTotalesLibros();
                    TraspasaTotalesLibrosF29();
                }
                RecalculaF29(0, -1, 0);
            }
            escrito = trabajo.finish();
        }
        // An opening that told the user something (a failure, a notice) tells it again next time.
        if (escrito && conFuentes && vt::msg::questionsAsked() == preguntas)
            vt::shell::keepOpeningFigures(vt::shell::openingSources());
        // A printed or generated declaration whose figures the opening changed (a month before it
        // closed again): what was printed or filed no longer agrees with the month, and its state
        // does not say so.
        // A refused opening stored nothing: what the month holds is what was printed or filed, to
        // compare with once the month is fed (read now when the refusal left it unread).
        if (!escrito) {
            if (antes.leida)
                vt::f29::keepDeclarationFigures(antes);
            else
                vt::f29::keepDeclarationFigures();
        } else if (!antes.generada) {
            vt::f29::keepDeclarationFigures(vt::f29::DeclarationFigures{});
        } else {
            vt::f29::keepDeclarationFigures(antes);
            vt::f29::tellChangedDeclarationFigures(QStringLiteral(" al abrir el período"));
        }
    }
}

namespace {

// The failure the last preparation of the month ended on, for the box of the opening.
vt::db::Error& falloPreparacion()
{
    static vt::db::Error e;
    return e;
}

bool fallaPreparacion(const vt::db::Error& err, double& numErr)
{
    falloPreparacion() = err;
    numErr = err.number;
    return true;
}

} // namespace

bool vt::shell::layoutRefused()
{
    const vt::db::Error falla = vt::f29::layoutFailure();
    return !falla.ok() && falla.number != vt::db::jet::Corrupt && falla.number != vt::db::jet::Unformatted;
}

bool PreparaMesTrabajo(const QString& rutaF29, double& numErr)
{
    forgetBookFigures();
    // What an earlier opening left is not this one's.
    vt::f29::clearLayoutFailure();
    falloPreparacion().clear();
    auto& gestor = vt::f29::f29AliasManager();
    vt::db::Error err;
    gRsF29.close();
    gestor.closeAlias(gAliasF29, err);
    numErr = err.number;
    err.clear();
    // A twin of the file in other letter case is told, and never opened over the one with the data.
    QString gemelos;
    const QString ruta = vt::f29::existingYearFile(rutaF29, &gemelos);
    if (!gemelos.isEmpty())
        vt::msg::MsgBox(gemelos, Buttons::Ok, Icon::Exclamation, kTitulo);
    gestor.openAlias(ruta.isEmpty() ? vt::fs::nativePath(rutaF29) : ruta, gAliasF29, err, false);
    numErr = err.number;
    if (numErr != 0)
        return fallaPreparacion(err, numErr);

    // The steps of the layout find out for themselves whether their work is done. The month is shown
    // with every step of its layout done or not at all: a step with work to do that failed, by
    // another program's hold or otherwise (its own box left to the opening's one), fails the opening,
    // and the next one completes the layout before it shows the month.
    std::optional<vt::books::HeldFilesToldByCaller> dichoAlAbrir(std::in_place);
    std::optional<vt::f29::LayoutFailuresToldByCaller> disenoAlAbrir(std::in_place);
    int estado = 0;
    dbcAgregaCamposTasaMin();
    dbcAgregaCamposCod127();
    dbcAgregaCamposCod127_LT();
    dbcNulosACeroCamposF29();
    dbcAgregaCodigos700a711();
    dbcAgregaCodigos712a720();
    dbcUpdateTblComData_CITEAux(numErr, estado);
    dbcAgregaCodigos721a724();
    dbcAgregaCamposA20326();
    dbcAgregaCodigos729y730();
    dbcAgregaCodigos725a737();
    dbcAgregaCodigos738a745();
    dbcAgregaCampoB750();
    CreaTablaIEPD(numErr, estado);
    dbcAgregaCamposIEPD();
    const QString periodo = PeriodoActual();
    vt::shell::state().codes751Due = false;
    if (periodo >= QLatin1String("201410")) {
        CreaTablaF29Child(numErr);
        // A look-up refused here is made again under the opening figures' lock.
        vt::db::Error codigos;
        vt::shell::state().codes751Due = !AseguraCodigos751a754(codigos);
        fncModTablaPPM();
    }
    CreaTablaF29PPM0(numErr);
    if ((gAnoTrabajo == 2009 && gMesTrabajo >= 7) || gAnoTrabajo >= 2010)
        AseguraTablaL36COD544();
    if (gAnoTrabajo >= 2021)
        AseguraTablaCOD156();
    CargaLineasCodigosF29(numErr);
    if (periodo >= QLatin1String("201701"))
        CreaTablaIVAExport(numErr, estado);

    err.clear();
    gRsF29 = vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT * FROM F29_") + vt::f29::workingMonthTwoDigits(), err);
    numErr = err.number;
    if (numErr != 0)
        return fallaPreparacion(err, numErr);

    int estadoRetencion = 0;
    AgregaCamposRetencionComdata(numErr, estadoRetencion);
    dbcUpdateNUMDOCTXT_FC(numErr, estado);
    dbcUpdateNUMDOCTXT_RETENCION(numErr, estado);
    dbcUpdateNUMDOCTXT_VentasNac(numErr, estado);
    dbcUpdateNUMDOCTXT_VentasExp(numErr, estado);
    dbcUpdateTblComData_txtNumDocAux(numErr, estado);
    dbcUpdateTblComData_NCFC(numErr, estado);
    dbcUpdateTblComData_NDFC(numErr, estado);
    AgregaCamposFcoComdata(numErr, estado);
    dbcAgregaComprasSuper(numErr);
    dbcAgregaComprasInmueble(numErr);
    CreaTablaDETc511Mes(numErr, estado);
    double numErrTipoServ = 0;
    int estadoTipoServ = 0;
    AgregaCampoTipoServ(numErrTipoServ, estadoTipoServ);

    if (gRsF29.eof()) {
        AgregaRegistroF29Mes();
        gRsF29.moveFirst();
    }
    {
        auto& ppm = vt::f29::ppmAliasManager();
        vt::db::Error e;
        ppm.closeAlias(QString::fromLatin1(vt::f29::kPpmAlias), e);
        e.clear();
        const QString ppmRuta = vt::session::taxpayerFolder() + QStringLiteral("PPM_MIN.MDB");
        const QString ppmExistente = vt::fs::findFile(ppmRuta);
        ppm.openAlias(ppmExistente.isEmpty() ? vt::fs::nativePath(ppmRuta) : ppmExistente,
                      QString::fromLatin1(vt::f29::kPpmAlias), e, false);
    }
    dbcAgregaCamposPPM();
    // The purchase summary row is read by the month's figures: without it the opening fails, by
    // the error's number, as any other step outside the skipped ones.
    {
        vt::db::Error comdata;
        // The withholding summary belongs to the run that added the withholding columns of the
        // purchase summary.
        if (!CreaFilaComdataMes(comdata) || (estadoRetencion == 3 && !ResumenRetencionComdata(comdata)))
            return fallaPreparacion(comdata, numErr);
    }
    disenoAlAbrir.reset();
    dichoAlAbrir.reset();
    if (!vt::f29::layoutFailure().ok())
        return fallaPreparacion(vt::f29::layoutFailure(), numErr);
    recuperaFinalizacionAsistente();
    // A fuel tax save a crash stopped between its commit and the book totals file: the file is made
    // to agree with the records before any figure is read from it.
    CompletaIniComprasIEPD(CarpetaTotalesLibros(), gAnoTrabajo);
    const auto& r = vt::session::routines();
    vt::shell::openingFigures();

    if (!gRutContribuyenteFmt.isEmpty()) {
        gRsF29.moveFirst();
        const QVariant v = gRsF29.eof() ? QVariant() : gRsF29.value(QStringLiteral("ESTADO"));
        const double valor = v.isNull() ? 0 : TextoAReal(v.toString());
        FijaEstadoDeclaracion(static_cast<int16_t>(valor));
        // The header shows this month's amount as stored, whether or not the opening recalculated.
        if (!gRsF29.eof()) {
            const QVariant pagar = gRsF29.value(QStringLiteral("ndc91"));
            MuestraMontoAPagar(pagar.isNull() ? 0 : pagar.toDouble());
        }
        vt::session::shell().showChosenSection();
        GrabaPeriodoIvaArg();
        AbreDefinicionAnio(true);
    }

    bool existe = true;
    Existen_GuiaDespacho(existe);
    if (!existe) {
        CreaGuiaDespacho();
        if (gSesionLibros.nMes < 1 || gSesionLibros.nAno < 2011) {
            vt::msg::MsgBox(
                QStringLiteral(
                    "Debe Ingresar al Asistente Contador para la actualización de Documento de Guias de Despachos"),
                Buttons::Ok, Icon::Information);
            vt::db::Error e;
            vt::books::booksAliasManager().closeAlias(QStringLiteral("DefL"), e);
            gNumErrBD = e.number;
            gDesErrBD = e.text;
            gSesionLibros.bDefinicionAbierta = 0;
            vt::session::fillSetupContext();
            const auto& ventanas = r.windows;
            if (auto it = ventanas.find(QStringLiteral("frmWizard")); it != ventanas.end() && it->second)
                it->second();
            // As after menAsistente1: the opening has already warned of missing definitions.
            AbreDefinicionAnio(false);
            ActualizaF29DesdeLibros(true);
        }
    }
    return false;
}

void PreparaBasesPeriodo(const QString& rutaF29, double& numErr, int16_t& resultado)
{
    numErr = 0;
    resultado = PreparaMesTrabajo(rutaF29, numErr) ? -1 : 0;
}

int16_t EvaluaErrorApertura(const QString& rutaF29, bool enUso, int16_t& numErr)
{
    // `archivo`: the line naming the Form 29 file the opening was refused, empty for none.
    const auto enUsoMensaje = [](const QString& archivo) {
        // Refused for the administration database another program holds: its opening names it.
        if (vt::admin::administrationHeld()) {
            gRutContribuyenteFmt.clear();
            return;
        }
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Algún usuario ya se encuentra trabajando con el contribuyente seleccionado. "
                                       "Recuerde que el acceso a los contribuyentes es permitido de a un usuario a la "
                                       "vez.")
                            + (archivo.isEmpty() ? QString() : QLatin1Char('\n') + archivo),
                        Buttons::Ok, Icon::Critical, kTitulo);
        gRutContribuyenteFmt.clear();
    };
    // Nothing of the month is shown, and a file that is not damaged is not repaired.
    const auto rehusada = [&](const QString& texto) {
        gRsF29.close();
        vt::db::Error ignorado;
        vt::f29::f29AliasManager().closeAlias(gAliasF29, ignorado);
        vt::msg::beep();
        vt::msg::MsgBox(texto, Buttons::Ok, Icon::Exclamation, kTitulo);
        gRutContribuyenteFmt.clear();
        numErr = 0;
        return vt::shell::kBackToWindow;
    };
    if (enUso) {
        enUsoMensaje(QString());
        return vt::shell::kBackToWindow;
    }
    // A step of the month's layout that failed: another program's hold, or a file that took no write.
    if (vt::shell::layoutRefused()) {
        const vt::db::Error falla = vt::f29::layoutFailure();
        const QString archivo = vt::f29::layoutFailureFile().isEmpty() ? rutaF29 : vt::f29::layoutFailureFile();
        return rehusada(vt::db::heldByAnotherProgram(falla) ? vt::db::readFailureText(archivo, falla)
                                                            : vt::db::writeFailureText(archivo, falla));
    }
    if (numErr == 3051 || numErr == 3000) {
        vt::db::Error err = falloPreparacion();
        if (err.number != numErr)
            err.set(numErr, QString());
        enUsoMensaje(vt::db::readFailureText(rutaF29, err));
        numErr = 0;
        return vt::shell::kBackToWindow;
    }
    // Another program holds the file: it is not damaged, and nothing of the month is shown.
    if (vt::shell::openingHeld(numErr)) {
        vt::db::Error err;
        err.number = numErr;
        return rehusada(vt::db::readFailureText(rutaF29, err));
    }
    if (numErr == 3078)
        return vt::shell::kStop;
    if (!ReparaBaseF29(rutaF29))
        return vt::shell::kStop;
    return vt::shell::kPrepareAgain;
}

bool ReparaBaseF29(const QString& rutaF29)
{
    // The engine needs the file to itself.
    gRsF29.close();
    vt::db::Error err;
    vt::f29::f29AliasManager().closeAlias(gAliasF29, err);
    err.clear();
    QString informe;
    if (vt::shell::repairF29File(rutaF29, err, &informe)) {
        if (!informe.isEmpty())
            vt::msg::MsgBox(informe, Buttons::Ok, Icon::Information, kTitulo);
        return true;
    }
    vt::msg::beep();
    vt::msg::MsgBox(QStringLiteral("Se ha detectado el Error ") + QString::number(err.number) + QStringLiteral(" : '")
                        + err.text + QStringLiteral("'") + QLatin1Char('\n')
                        + QStringLiteral("Reporte este problema directamente en el Departamento de Soporte.")
                        + QLatin1Char('\n') + QStringLiteral("Se cerrará la aplicación."),
                    Buttons::Ok, Icon::Critical, kTitulo);
    vt::session::shell().unloadMainWindow();
    CerrarTodasDbf();
    vt::msg::endProgram();
    return false;
}
