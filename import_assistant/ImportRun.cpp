// The import run of page 10: a fresh canonical database for the process, the engine's import with progress
// and stop, the registry states 1 then 2 or 3, and the assistant's own checks of the records against the
// process period (and, for purchases, the document dates and origins) with the marking of the records that
// fail.

#include "import_assistant/ImportRun.h"

#include "import_assistant/Aplicacion.h"
#include "import_assistant/Stores.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

int mesesHastaProceso(const QDate& documento, int mesProceso, int anoProceso)
{
    return (anoProceso * 12 + mesProceso) - (documento.year() * 12 + documento.month());
}

namespace {

const QString kTitulo = QStringLiteral("Asistente de Importación.");

// A date as the records hold it: ISO text, or the day-first forms of the source files.
QDate leeFecha(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy", "d-M-yyyy"}) {
        const QDate d =
            QDate::fromString(QLatin1String(f) == QLatin1String("yyyy-MM-dd") ? t.left(10) : t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

bool esTipoNacional(const QString& tipo)
{
    const QString t = tipo.toUpper();
    return t == QLatin1String("FA") || t == QLatin1String("OT");
}

std::optional<qlonglong> entero(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return static_cast<qlonglong>(v.toDouble());
    return n;
}

} // namespace

void ValidaMesAno(int Ventana, const QString& Dato, int mesano, bool& malo, const QString& Fechas,
                  const QString& Origen, int mesProceso, int anoProceso)
{
    if (Ventana != 1)
        return;
    if (Dato == QLatin1String("Mes") && mesano != mesProceso)
        malo = true;
    else if (Dato == QString::fromUtf8("Año") && mesano != anoProceso)
        malo = true;
    else if (Dato == QLatin1String("Fecha Documento")) {
        const QDate d = leeFecha(Fechas);
        if (d.isValid() && mesesHastaProceso(d, mesProceso, anoProceso) < 0)
            malo = true;
    } else if (Dato == QLatin1String("Tipo Documento") && Origen.toUpper() == QLatin1String("N")
               && !esTipoNacional(Fechas))
        malo = true;
}

namespace vt::ia {

RevisionRegistros RevisaYMarca(vt::db::Database& icn, const QString& tabla, int libro, int mes, int ano)
{
    RevisionRegistros r;
    const QString errores = QString(tabla).replace(QStringLiteral("_R1"), QStringLiteral("_ERR"));
    const auto falla = [&](const vt::db::Error& err) { r.fallas << err.text; };
    vt::db::Error err;
    vt::db::Recordset rs = icn.openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(tabla), err);
    if (!err.ok()) {
        falla(err);
        return r;
    }
    const QString columnaMes = libro == 10 ? QStringLiteral("nbMes") : QStringLiteral("nmeswrk");
    std::vector<qlonglong> periodo, fechas, tipos;
    const auto idError = [&]() {
        vt::db::Error e;
        const QVariant v = icn.scalar(QStringLiteral("SELECT lRegID FROM [%1] ORDER BY lRegID DESC").arg(errores), e);
        if (!e.ok())
            falla(e);
        return v.isNull() ? QVariant(1) : v;
    };
    const auto filaError = [&](qlonglong num, const QString& campo, const QVariant& dato, int codigo) {
        vt::db::Error e;
        if (!icn.execute(QStringLiteral("INSERT INTO [%1] (lRegID, lRegNum, cNomCampo, cData, nErrType) "
                                        "VALUES (?, ?, ?, ?, ?)")
                             .arg(errores),
                         {idError(), num, campo, dato.toString(), codigo}, e))
            falla(e);
    };
    for (; !rs.eof(); rs.moveNext()) {
        QCoreApplication::processEvents();
        const qlonglong num = rs.value(QStringLiteral("lRegNum")).toLongLong();
        const QVariant estado = rs.value(QStringLiteral("cRegState"));
        // A Null state takes part in no test, so it neither passes nor fails "not X".
        const bool noX = !estado.isNull() && estado.toString().trimmed().toUpper() != QLatin1String("X");
        bool malo = false;
        const QVariant vMes = rs.value(columnaMes);
        if (const auto m = entero(vMes); m && *m != mes && noX) {
            filaError(num, columnaMes == QLatin1String("nbMes") ? QStringLiteral("nbMes") : QStringLiteral("nmeswrk"),
                      vMes, kErrorPeriodo);
            malo = true;
        }
        const QVariant vAno = rs.value(QStringLiteral("nAno"));
        if (const auto a = entero(vAno); a && *a != ano && noX) {
            filaError(num, QStringLiteral("nano"), vAno, kErrorPeriodo);
            malo = true;
        }
        if (malo && noX)
            periodo.push_back(num);
        if (libro != 12)
            continue;
        // As in the original arithmetic, one Null amount makes the sum Null: not above 0.
        double credito = 0;
        bool creditoNulo = false;
        for (const char* c : {"dCFRealizable", "dCFActFijo", "dCFGastos", "dCFOtros"}) {
            const QVariant v = rs.value(QLatin1String(c));
            creditoNulo = creditoNulo || v.isNull();
            credito += v.toDouble();
        }
        const QVariant vFecha = rs.value(QStringLiteral("dFechaDoc"));
        if (!vFecha.isNull() && !vFecha.toString().trimmed().isEmpty()) {
            const QDate d = leeFecha(vFecha.toString());
            if (d.isValid()) {
                const int meses = mesesHastaProceso(d, mes, ano);
                if (!creditoNulo && credito > 0 && meses >= 3)
                    ++r.contDfl;
                if (meses < 0) {
                    filaError(num, QStringLiteral("dFechaDoc"), vFecha, kErrorFecha);
                    if (noX)
                        fechas.push_back(num);
                }
            }
        }
        const QVariant origen = rs.value(QStringLiteral("bOrigenNacional"));
        const QVariant tipo = rs.value(QStringLiteral("nTipoDoc"));
        if (!origen.isNull() && !tipo.isNull() && origen.toString().toUpper() == QLatin1String("N")
            && !esTipoNacional(tipo.toString())) {
            filaError(num, QStringLiteral("nTipoDoc"), tipo, kErrorTipoExtranjero);
            if (noX)
                tipos.push_back(num);
        }
    }

    const auto marca = [&](qlonglong num, int codigo) {
        vt::db::Error e;
        if (!icn.execute(QStringLiteral("UPDATE [%1] SET cRegState = 'x', nErrType = ? WHERE lRegNum = ?").arg(tabla),
                         {codigo, num}, e)) {
            falla(e);
            return false;
        }
        return true;
    };
    for (qlonglong num : periodo)
        if (marca(num, kErrorPeriodo))
            ++r.periodo;
    // A record marked by an earlier check keeps its first code and is counted once.
    const auto marcaSinX = [&](const std::vector<qlonglong>& lista, int codigo, int& cuenta) {
        for (qlonglong num : lista) {
            vt::db::Error e;
            const QVariant estado =
                icn.scalar(QStringLiteral("SELECT cRegState FROM [%1] WHERE lRegNum = ?").arg(tabla), {num}, e);
            if (!e.ok()) {
                falla(e);
                continue;
            }
            if (estado.toString().trimmed().toUpper() != QLatin1String("X") && marca(num, codigo))
                ++cuenta;
        }
    };
    marcaSinX(fechas, kErrorFecha, r.fecha);
    marcaSinX(tipos, kErrorTipoExtranjero, r.tipo);
    return r;
}

bool LogCorrida::inicia(const QDate& hoy)
{
    QFile f(path_);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&f);
    out << hoy.toString(QStringLiteral("dd-MM-yyyy")) << "\nINIT sesion\n";
    ultimo_ = QStringLiteral("INIT sesion");
    return true;
}

void LogCorrida::paso(const QString& tag)
{
    QFile f(path_);
    if (f.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&f) << tag << '\n';
    ultimo_ = tag;
}

ResultadoCorrida CorreImportacion(Aplicacion& app, ImpArchivo& imp, WzCallBack& callBack, const DatosCorrida& datos,
                                  VistaCorrida* vista)
{
    ResultadoCorrida r;
    LogCorrida log(datos.logPath);
    const auto fallaPaso = [&](const QString& detalle) {
        vt::msg::MsgBox(QStringLiteral("No se pudo completar el paso ") + log.ultimo()
                            + QStringLiteral(" de la importación.") + QLatin1Char('\n') + detalle,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, kTitulo);
        return r;
    };
    if (!log.inicia(QDate::currentDate())) {
        vt::msg::MsgBox(QStringLiteral("No se pudo crear el registro de la importación ") + datos.logPath,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, kTitulo);
        return r;
    }
    const IdentidadProceso id = identidadDeArchivo(datos.id, datos.archivo);
    log.paso(QStringLiteral("Vav.NomBDCano"));
    log.paso(QStringLiteral("Set.NomBDCano"));
    r.canonica = rutaCanonica(datos.plantilla.cPathWork, datos.archivo);
    r.tabla = tablaRegistros(r.canonica);

    // Two source files of one name in different folders share the canonical path: the second
    // must not overwrite the first one's database while that process is still pending.
    vt::db::Error err;
    if (canonicaOcupada(app, r.canonica, id, err)) {
        vt::msg::MsgBox(
            QStringLiteral("Otro proceso pendiente, de un archivo del mismo nombre, ya usa la base de datos ")
                + r.canonica + QLatin1Char('.') + QLatin1Char('\n')
                + QStringLiteral("Cambie el nombre del archivo origen, o elimine o termine ese proceso."),
            vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, kTitulo);
        return r;
    }
    if (!err.ok())
        return fallaPaso(err.text);

    log.paso(QStringLiteral("Chk.PathWork"));
    const QString trabajo = QFileInfo(r.canonica).path();
    if (!vt::fs::isFolder(trabajo)) {
        log.paso(QStringLiteral("Chk.PathImport"));
        const QString importar = app.taxpayerFolder(id.cRut) + QStringLiteral("/IMPORT");
        if (!vt::fs::isFolder(importar)) {
            log.paso(QStringLiteral("Mak.PathImport"));
            if (!QDir().mkpath(importar))
                return fallaPaso(importar);
        }
        log.paso(QStringLiteral("Mak.PathPLT"));
        if (!QDir().mkdir(trabajo) && !vt::fs::isFolder(trabajo))
            return fallaPaso(trabajo);
    }
    log.paso(QStringLiteral("Chk.BDCanoNew"));
    const QString entrega = app.taxpayerFolder(id.cRut) + QLatin1Char('/') + QLatin1String(kHandOverFile);
    if (vt::fs::findFile(entrega).isEmpty()) {
        log.paso(QStringLiteral("Copy.BDCanoNew"));
        if (!vt::fs::copyFile(app.rootFolder() + QStringLiteral("/NEW/") + QLatin1String(kHandOverFile), entrega, true))
            return fallaPaso(entrega);
    }
    log.paso(QStringLiteral("Ter.ICNAlias"));
    app.TermBDDinamica(QStringLiteral("ICN"));
    log.paso(QStringLiteral("Set.CopyCanoNew"));
    if (!vt::fs::copyFile(app.parFolder() + QLatin1Char('/') + QLatin1String(kCleanCanonicalFile), r.canonica, true))
        return fallaPaso(r.canonica);
    log.paso(QStringLiteral("Set.ICNAlias"));
    app.InitBDDinamica(r.canonica, QStringLiteral("ICN"));
    log.paso(QStringLiteral("Ter.PARAMAlias"));
    app.TermBDDinamica(QStringLiteral("PARAM"));
    log.paso(QStringLiteral("Set.PARAMAlias"));
    app.InitBDDinamica(datos.rutaParam, QStringLiteral("PARAM"));
    r.bdDinamicaAbierta = true;

    log.paso(QStringLiteral("Set.ImpArch"));
    log.paso(QStringLiteral("Set.ImpArch.Plt"));
    imp.setPlantilla(datos.plantilla);
    log.paso(QStringLiteral("Set.ImpArch.App"));
    imp.setAplicacion(app);
    callBack.nPasoAviso = 1;
    log.paso(QStringLiteral("Set.ImpArch.CallBack"));
    imp.setCallBack(callBack);
    log.paso(QStringLiteral("Get.FileNameArch"));
    imp.setArchivo(datos.archivo);

    const auto registra = [&](int estado) {
        log.paso(QStringLiteral("Reg.LevelImp(%1)").arg(estado));
        if (RegistraProceso(app, id, estado, r.canonica, entrega, QDateTime::currentDateTime()))
            r.estado = estado;
    };
    registra(estado::EnProceso);
    if (vista)
        vista->detenerHabilitado(true);
    r.preparada = true;
    log.paso(QStringLiteral("Do.Imp.Importar"));
    const bool importo = imp.Importar();
    log.paso(QStringLiteral("Set.ICNAlias_2"));
    app.TermBDDinamica(QStringLiteral("ICN"));
    app.InitBDDinamica(r.canonica, QStringLiteral("ICN"));
    log.paso(QStringLiteral("Qry.CallBack"));
    r.detenida = callBack.bCancelar;
    registra(callBack.lRegMalos > 0 || r.detenida || !importo ? estado::ConProblemas : estado::SinProblemas);
    log.paso(QStringLiteral("Qry.CallBack"));
    if (vista)
        vista->detenerHabilitado(false);
    if (r.detenida)
        return r;
    if (!imp.tablas().isEmpty())
        r.tabla = imp.tablas().first();
    log.paso(QStringLiteral("Set.ADODC.CxStr"));
    log.paso(QStringLiteral("Set.ADODC.RsSource"));
    log.paso(QStringLiteral("Do.ADODC.Refresh"));
    log.paso(QStringLiteral("Do.Imp.Active"));
    if (vista)
        vista->procesando(true);
    r.revision = RevisaYMarca(app.db(QStringLiteral("ICN")), r.tabla, id.IdProceso, id.nMesProceso, id.nAnoProceso);
    app.TermBDDinamica(QStringLiteral("ICN"));
    app.InitBDDinamica(r.canonica, QStringLiteral("ICN"));
    if (vista)
        vista->procesando(false);
    if (!r.revision.fallas.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("No se pudieron revisar o marcar todos los registros importados:")
                            + QLatin1Char('\n') + r.revision.fallas.join(QLatin1Char('\n')),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, kTitulo);
        registra(estado::ConProblemas);
    }
    return r;
}

} // namespace vt::ia
