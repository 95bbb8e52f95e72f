// The import run of page 10: a fresh canonical database for the process, the engine's import with progress
// and stop, the registry states 1 then 2 or 3, and the assistant's own checks of the records against the
// process period (and, for purchases, the document dates and origins) with the marking of the records that
// fail.

#include "import_assistant/ImportRun.h"

#include "import_assistant/Aplicacion.h"
#include "import_assistant/Stores.h"
#include "platform/db/Database.h"
#include "platform/db/Prepared.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

int mesesHastaProceso(const QDate& documento, int mesProceso, int anoProceso)
{
    return (anoProceso * 12 + mesProceso) - (documento.year() * 12 + documento.month());
}

namespace {

const QString kTitulo = QStringLiteral("Asistente de Importación.");

// A date as the records hold it: ISO text, or the day-first forms of the source files.
QDate leeFecha(const QString& texto);

// The same from a record's bytes: the stored ISO form read in place, the other forms as text.
QDate leeFecha(QByteArrayView t)
{
    t = t.trimmed();
    const auto digito = [&](qsizetype i) { return t[i] >= '0' && t[i] <= '9'; };
    if (t.size() >= 10 && t[4] == '-' && t[7] == '-' && digito(0) && digito(1) && digito(2) && digito(3) && digito(5)
        && digito(6) && digito(8) && digito(9)) {
        const auto numero = [&](qsizetype desde, qsizetype largo) {
            int n = 0;
            for (qsizetype i = desde; i < desde + largo; ++i)
                n = n * 10 + (t[i] - '0');
            return n;
        };
        if (const QDate d(numero(0, 4), numero(5, 2), numero(8, 2)); d.isValid())
            return d;
    }
    return leeFecha(QString::fromUtf8(t));
}

QDate leeFecha(const QString& texto)
{
    const QString t = texto.trimmed();
    // The stored form, read digit by digit: a check reads one a record, and the format parser was
    // most of the checks' time.
    const auto digito = [&](int i) { return t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; };
    if (t.size() >= 10 && t.at(4) == u'-' && t.at(7) == u'-' && digito(0) && digito(1) && digito(2) && digito(3)
        && digito(5) && digito(6) && digito(8) && digito(9)) {
        const auto numero = [&](int desde, int largo) {
            int n = 0;
            for (int i = desde; i < desde + largo; ++i)
                n = n * 10 + (t.at(i).unicode() - '0');
            return n;
        };
        if (const QDate d(numero(0, 4), numero(5, 2), numero(8, 2)); d.isValid())
            return d;
    }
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
    return tipo.compare(QLatin1String("FA"), Qt::CaseInsensitive) == 0
           || tipo.compare(QLatin1String("OT"), Qt::CaseInsensitive) == 0;
}

// The checks read a record's texts as SQLite keeps them: only a text outside ASCII, which none of
// the codes compared is, becomes a QString to be compared as one.
bool ascii(QByteArrayView t)
{
    return std::all_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a text is `codigo` (ASCII, upper case), letter case and the blanks around it ignored.
bool esCodigo(QByteArrayView t, QLatin1String codigo)
{
    if (!ascii(t))
        return QString::fromUtf8(t).trimmed().compare(codigo, Qt::CaseInsensitive) == 0;
    t = t.trimmed();
    return t.size() == codigo.size() && qstrnicmp(t.data(), codigo.data(), size_t(t.size())) == 0;
}

bool esTipoNacional(QByteArrayView tipo)
{
    if (!ascii(tipo))
        return esTipoNacional(QString::fromUtf8(tipo));
    return tipo.compare(QByteArrayView("FA"), Qt::CaseInsensitive) == 0
           || tipo.compare(QByteArrayView("OT"), Qt::CaseInsensitive) == 0;
}

std::optional<qlonglong> entero(const QVariant& v)
{
    // A number read as a number: its text form would read back as the same whole part.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong: return v.toLongLong();
    case QMetaType::Double: return static_cast<qlonglong>(v.toDouble());
    default: break;
    }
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

namespace {

// The columns the checks read, in the order of their reading statement; a column the record table
// lacks reads as Null, as a missing field of a recordset does.
enum Columna { cRowid, cNum, cEstado, cMes, cAno, cRealizable, cActFijo, cGastos, cOtros, cFecha, cOrigen, cTipo };

QString lecturaRegistros(vt::db::Database& icn, const QString& tabla, const QString& columnaMes, int libro,
                         vt::db::Error& err)
{
    QStringList nombres{QStringLiteral("lRegNum"), QStringLiteral("cRegState"), columnaMes, QStringLiteral("nAno")};
    if (libro == 12)
        nombres << QStringLiteral("dCFRealizable") << QStringLiteral("dCFActFijo") << QStringLiteral("dCFGastos")
                << QStringLiteral("dCFOtros") << QStringLiteral("dFechaDoc") << QStringLiteral("bOrigenNacional")
                << QStringLiteral("nTipoDoc");
    QSet<QString> existentes;
    for (const vt::db::ColumnInfo& c : icn.columns(tabla, err))
        existentes.insert(c.name.toLower());
    if (!err.ok())
        return {};
    QStringList lista{QStringLiteral("rowid")};
    for (const QString& n : nombres)
        lista << (existentes.contains(n.toLower()) ? QLatin1Char('[') + n + QLatin1Char(']') : QStringLiteral("NULL"));
    return QStringLiteral("SELECT %1 FROM [%2]").arg(lista.join(QStringLiteral(", ")), tabla);
}

bool ejecuta(vt::db::Prepared& st, const QVariantList& valores, vt::db::Error& err)
{
    for (int i = 0; i < valores.size(); ++i)
        st.bind(i + 1, valores.at(i));
    return st.run(err);
}

// A record as the marks need it: its row, its number and whether its state reads "X".
struct Fila {
    qlonglong num;
    qint64 rowid;
    bool x;
};

} // namespace

RevisionRegistros RevisaYMarca(vt::db::Database& icn, const QString& tabla, int libro, int mes, int ano)
{
    RevisionRegistros r;
    const QString errores = QString(tabla).replace(QStringLiteral("_R1"), QStringLiteral("_ERR"));
    const auto falla = [&](const vt::db::Error& err) { r.fallas << err.text; };
    const QString columnaMes = libro == 10 ? QStringLiteral("nbMes") : QStringLiteral("nmeswrk");
    vt::db::Error err;
    const QString lectura = lecturaRegistros(icn, tabla, columnaMes, libro, err);
    if (!err.ok()) {
        falla(err);
        return r;
    }
    // Every error row and mark stands or falls together: a check that fails leaves the table as it was.
    vt::db::Transaction tx(icn, err);
    if (!err.ok()) {
        falla(err);
        return r;
    }
    // Each error row takes the highest id the error table holds (1 when it holds none); the rows the
    // checks add hold that same id, so it is read once.
    QVariant idError = icn.scalar(QStringLiteral("SELECT Max(lRegID) FROM [%1]").arg(errores), err);
    if (!err.ok())
        falla(err);
    if (idError.isNull())
        idError = 1;
    vt::db::Prepared insertaError;
    const auto filaError = [&](qlonglong num, const QString& campo, const QVariant& dato, int codigo) {
        vt::db::Error e;
        if (!insertaError.isValid())
            insertaError = icn.prepareStatement(QStringLiteral("INSERT INTO [%1] (lRegID, lRegNum, cNomCampo, cData, "
                                                               "nErrType) VALUES (?, ?, ?, ?, ?)")
                                                    .arg(errores),
                                                e);
        if (!insertaError.isValid() || !ejecuta(insertaError, {idError, num, campo, dato.toString(), codigo}, e))
            falla(e);
    };
    std::vector<Fila> filas;
    std::vector<qlonglong> periodo, fechas, tipos;
    qint64 leidas = 0;
    const bool leyo = icn.forEachRow(
        lectura, {},
        [&](const vt::db::Database::RowView& fila) {
            if (++leidas % 256 == 0)
                QCoreApplication::processEvents();
            const qlonglong num = fila.value(cNum).toLongLong();
            const bool esX = esCodigo(fila.text(cEstado), QLatin1String("X"));
            filas.push_back({num, fila.integer(cRowid), esX});
            // A Null state takes part in no test, so it neither passes nor fails "not X".
            const bool noX = !fila.isNull(cEstado) && !esX;
            bool malo = false;
            const QVariant vMes = fila.value(cMes);
            if (const auto m = entero(vMes); m && *m != mes && noX) {
                filaError(num,
                          columnaMes == QLatin1String("nbMes") ? QStringLiteral("nbMes") : QStringLiteral("nmeswrk"),
                          vMes, kErrorPeriodo);
                malo = true;
            }
            const QVariant vAno = fila.value(cAno);
            if (const auto a = entero(vAno); a && *a != ano && noX) {
                filaError(num, QStringLiteral("nano"), vAno, kErrorPeriodo);
                malo = true;
            }
            if (malo && noX)
                periodo.push_back(num);
            if (libro != 12)
                return;
            // One Null amount makes the sum Null, and a Null sum is not above 0.
            double credito = 0;
            bool creditoNulo = false;
            for (const int c : {cRealizable, cActFijo, cGastos, cOtros}) {
                const QVariant v = fila.value(c);
                creditoNulo = creditoNulo || v.isNull();
                credito += v.toDouble();
            }
            const QByteArrayView fecha = fila.text(cFecha);
            if (!fila.isNull(cFecha)
                && !(ascii(fecha) ? fecha.trimmed().isEmpty() : QString::fromUtf8(fecha).trimmed().isEmpty())) {
                const QDate d = leeFecha(fecha);
                if (d.isValid()) {
                    const int meses = mesesHastaProceso(d, mes, ano);
                    if (!creditoNulo && credito > 0 && meses >= 3)
                        ++r.contDfl;
                    if (meses < 0) {
                        filaError(num, QStringLiteral("dFechaDoc"), fila.value(cFecha), kErrorFecha);
                        if (noX)
                            fechas.push_back(num);
                    }
                }
            }
            const QByteArrayView origen = fila.text(cOrigen);
            if (!fila.isNull(cOrigen) && !fila.isNull(cTipo)
                && (origen.size() == 1
                        ? (origen[0] == 'N' || origen[0] == 'n')
                        : !ascii(origen)
                              && QString::fromUtf8(origen).compare(QLatin1String("N"), Qt::CaseInsensitive) == 0)
                && !esTipoNacional(fila.text(cTipo))) {
                filaError(num, QStringLiteral("nTipoDoc"), fila.value(cTipo), kErrorTipoExtranjero);
                if (noX)
                    tipos.push_back(num);
            }
        },
        err);
    if (!leyo)
        falla(err);

    // The records of a number, first row first: a mark reaches every row of its number, and the
    // state a later check reads is that of the first.
    std::sort(filas.begin(), filas.end(),
              [](const Fila& a, const Fila& b) { return a.num != b.num ? a.num < b.num : a.rowid < b.rowid; });
    const auto delNumero = [&](qlonglong num) {
        return std::equal_range(filas.begin(), filas.end(), Fila{num, 0, false},
                                [](const Fila& a, const Fila& b) { return a.num < b.num; });
    };
    vt::db::Prepared marcaFila;
    const auto marca = [&](qlonglong num, int codigo) {
        vt::db::Error e;
        if (!marcaFila.isValid())
            marcaFila = icn.prepareStatement(
                QStringLiteral("UPDATE [%1] SET cRegState = 'x', nErrType = ? WHERE rowid = ?").arg(tabla), e);
        const auto [desde, hasta] = delNumero(num);
        for (auto f = desde; marcaFila.isValid() && f != hasta; ++f) {
            if (!ejecuta(marcaFila, {codigo, f->rowid}, e))
                break;
            f->x = true;
        }
        if (!marcaFila.isValid() || !e.ok()) {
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
            const auto [desde, hasta] = delNumero(num);
            if ((desde == hasta || !desde->x) && marca(num, codigo))
                ++cuenta;
        }
    };
    marcaSinX(fechas, kErrorFecha, r.fecha);
    marcaSinX(tipos, kErrorTipoExtranjero, r.tipo);
    if (!r.fallas.isEmpty() || !tx.commit(err)) {
        if (!err.ok())
            falla(err);
        // Undone: nothing was marked.
        r.periodo = r.fecha = r.tipo = 0;
    }
    return r;
}

bool LogCorrida::inicia(const QDate& hoy)
{
    QFile f(path_);
    if (!vt::fs::writeAllowed() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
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
            if (!vt::fs::ensureFolder(importar))
                return fallaPaso(importar);
        }
        log.paso(QStringLiteral("Mak.PathPLT"));
        if (!vt::fs::ensureFolder(trabajo))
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
