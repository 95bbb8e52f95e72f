// The parsing engine: reads a source file as its template describes it (code page, leading lines or
// characters, character filter, fixed fields or delimited columns, decimal separator) into the canonical
// database open under "ICN": the record table <base>_R1 with every field of the book's first record type,
// and <base>_ERR with one row per refused field.

#include "import_assistant/TemplateImport.h"

#include "import_assistant/Aplicacion.h"
#include "import_assistant/Stores.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Cp850.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace vt::ia {

QStringList cortaDelimitado(const QString& linea, const QString& separador, const QString& calificador)
{
    QStringList piezas = linea.split(separador, Qt::KeepEmptyParts);
    if (!calificador.isEmpty())
        for (QString& p : piezas)
            if (p.size() > 2 && p.at(0) == calificador.at(0))
                p = p.mid(1, p.size() - 2);
    return piezas;
}

} // namespace vt::ia

namespace {

QString tipoColumna(const QString& cTipo)
{
    if (cTipo == QLatin1String("N"))
        return QStringLiteral("DOUBLE");
    if (cTipo == QLatin1String("E"))
        return QStringLiteral("LONG");
    if (cTipo == QLatin1String("D"))
        return QStringLiteral("DATETIME");
    return QStringLiteral("TEXT(255)");
}

// A template field placed on the record's field of the same identifier.
struct Ubicacion {
    int indice = 0;
    CampoPlantilla campo;
};

} // namespace

bool ImpArchivoPlantilla::Prepara(vt::db::Error& err)
{
    if (!app_) {
        err.set(91, QStringLiteral("El importador no tiene base de datos."));
        return false;
    }
    documento_ = Documento{};
    documento_.lId = plantilla_.lIdDoc;
    if (!documento_.Load(*app_, err))
        return false;
    registro_ = RegistroMotor(documento_, plantilla_.cSepDec);
    return true;
}

void ImpArchivoPlantilla::NombraDestino(const QString& base)
{
    nombre_ = base;
    tablas_.clear();
    const int n = std::max<int>(1, static_cast<int>(plantilla_.registros.size()));
    for (int i = 1; i <= n; ++i)
        tablas_ << base + QStringLiteral("_R") + QString::number(i);
}

bool ImpArchivoPlantilla::Importar()
{
    error_.clear();
    vt::db::Error err;
    if (!callBack_ || !Prepara(err)) {
        error_ = err.ok() ? QStringLiteral("El importador no tiene aviso de avance.") : err.text;
        return false;
    }
    vt::db::Database& db = app_->db(QStringLiteral("ICN"));
    nombre_ = QFileInfo(db.path()).completeBaseName();
    tablas_ = QStringList{nombre_ + QStringLiteral("_R1")};
    if (!importa(db, err)) {
        error_ = err.text;
        return false;
    }
    return true;
}

bool ImpArchivoPlantilla::importa(vt::db::Database& db, vt::db::Error& err)
{
    QFile f(archivo_);
    if (!f.open(QIODevice::ReadOnly)) {
        err.set(53, QStringLiteral("No se pudo abrir el archivo ") + archivo_);
        return false;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    QString texto =
        plantilla_.cCodigoChar == QLatin1String("DOS") ? vt::text::fromCp850(bytes) : vt::text::fromCp1252(bytes);
    if (plantilla_.bFiltro) {
        // The filter is kept by character code of the ANSI page, as its grid shows them.
        QHash<char16_t, QString> reemplazos;
        for (int code = 0; code < vt::ia::kFilterCodes; ++code)
            if (!plantilla_.filtro[static_cast<size_t>(code)].isEmpty())
                reemplazos.insert(vt::text::fromCp1252(static_cast<char>(code)).unicode(),
                                  plantilla_.filtro[static_cast<size_t>(code)]);
        if (!reemplazos.isEmpty()) {
            QString filtrado;
            filtrado.reserve(texto.size());
            for (QChar c : std::as_const(texto)) {
                const auto it = reemplazos.constFind(c.unicode());
                if (it == reemplazos.constEnd())
                    filtrado += c;
                else
                    filtrado += *it;
            }
            texto = filtrado;
        }
    }

    const bool fijo = plantilla_.cTipoArch != QLatin1String("CSV");
    std::vector<Ubicacion> ubicaciones;
    int32_t lIdReg = 0;
    int largoRegistro = 0;
    if (!plantilla_.registros.empty()) {
        lIdReg = plantilla_.registros.front().lIdReg;
        for (const CampoPlantilla& c : plantilla_.registros.front().oCampos) {
            const auto& campos = documento_.registros.front().oCampos;
            for (size_t i = 0; i < campos.size(); ++i)
                if (campos[i].lId == c.lIdCampo) {
                    ubicaciones.push_back(Ubicacion{static_cast<int>(i), c});
                    break;
                }
            if (c.lCmpLen > 0 && c.lCmpPos > 0)
                largoRegistro = std::max(largoRegistro, c.lCmpPos + c.lCmpLen - 1);
        }
    }
    if (plantilla_.bContinuos && largoRegistro <= 0) {
        err.set(5, QStringLiteral("La plantilla no define el largo de sus registros."));
        return false;
    }

    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    const QString tabla = tablas_.first();
    const QString errores = nombre_ + QStringLiteral("_ERR");
    QStringList columnas{QStringLiteral("lRegNum LONG"), QStringLiteral("cRegState TEXT(1)"),
                         QStringLiteral("nErrType LONG")};
    for (const CampoMotor& c : registro_.oCampos)
        columnas << QLatin1Char('[') + c.cNombre + QStringLiteral("] ") + tipoColumna(c.cTipo);
    if (!db.execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(tabla, columnas.join(QStringLiteral(", "))), err)
        || !db.execute(QStringLiteral("CREATE TABLE [%1] (lRegID LONG, lRegNum LONG, cNomCampo TEXT(64), "
                                      "cData TEXT(255), nErrType LONG)")
                           .arg(errores),
                       err))
        return false;
    // Only the fields the file brings, and the mandatory ones (refused when missing), are
    // converted and written: the others stay Null.
    std::vector<int> activos;
    for (size_t i = 0; i < registro_.oCampos.size(); ++i) {
        bool asociado = registro_.oCampos[i].bObliga;
        for (const Ubicacion& u : ubicaciones)
            asociado = asociado || u.indice == static_cast<int>(i);
        if (asociado)
            activos.push_back(static_cast<int>(i));
    }
    QStringList nombres{QStringLiteral("lRegNum"), QStringLiteral("cRegState"), QStringLiteral("nErrType")};
    QStringList marcas{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?")};
    for (int i : activos) {
        nombres << QLatin1Char('[') + registro_.oCampos[static_cast<size_t>(i)].cNombre + QLatin1Char(']');
        marcas << QStringLiteral("?");
    }
    const QString fila = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    // Records go in groups of kLote rows per statement: far fewer statement runs on big files.
    constexpr int kLote = 16;
    QStringList filasLote;
    for (int i = 0; i < kLote; ++i)
        filasLote << fila;
    const QString cabeza =
        QStringLiteral("INSERT INTO [%1] (%2) VALUES ").arg(tabla, nombres.join(QStringLiteral(", ")));
    const QString insertaLote = cabeza + filasLote.join(QStringLiteral(", "));
    const QString insertaRegistro = cabeza + fila;
    const QString insertaError =
        QStringLiteral("INSERT INTO [%1] (lRegID, lRegNum, cNomCampo, cData, nErrType) VALUES (?, ?, ?, ?, ?)")
            .arg(errores);

    callBack_->Inicio();
    callBack_->dByteTotal = static_cast<double>(bytes.size());
    const qsizetype paso = std::max<qsizetype>(1, texto.size() / 10);
    qsizetype siguienteAviso = paso;
    int32_t numero = 0;
    int32_t buenos = 0;
    int32_t malos = 0;
    bool detenido = false;

    const qsizetype ancho = static_cast<qsizetype>(activos.size()) + 3;
    QVariantList valores;
    valores.resize(ancho * kLote);
    int enLote = 0;
    // Writes the records waiting in the group, one by one when fewer than a whole group.
    const auto vacia = [&]() {
        if (enLote == kLote) {
            enLote = 0;
            return db.execute(insertaLote, valores, err);
        }
        for (int r = 0; r < enLote; ++r)
            if (!db.execute(insertaRegistro, valores.mid(r * ancho, ancho), err))
                return false;
        enLote = 0;
        return true;
    };
    const QString marcaMala = QStringLiteral("x");
    const QString marcaBuena = QStringLiteral(" ");
    // A record as a view of the text: its fields are what is copied out of it.
    const auto procesa = [&](QStringView registro) {
        QStringList piezas;
        if (!fijo)
            piezas = vt::ia::cortaDelimitado(registro.toString(), plantilla_.cSepCampo, plantilla_.cDelimTexto);
        for (const Ubicacion& u : ubicaciones) {
            // Cut and trimmed as a view: one text made a field, not two.
            QStringView valor;
            if (fijo) {
                if (u.campo.lCmpPos > 0 && u.campo.lCmpLen > 0)
                    valor = registro.mid(u.campo.lCmpPos - 1, u.campo.lCmpLen);
            } else if (u.campo.lCmpOrd >= 1 && u.campo.lCmpOrd <= piezas.size()) {
                valor = piezas.at(u.campo.lCmpOrd - 1);
            }
            registro_.oCampos[static_cast<size_t>(u.indice)].oCampo.cValor = valor.trimmed().toString();
        }
        // Convierte sets all that Limpia clears, so a record's fields skip the clearing.
        for (int i : activos) {
            CampoMotor& c = registro_.oCampos[static_cast<size_t>(i)];
            c.Convierte();
            c.Valida();
        }
        registro_.ValidaReglas();
        ++numero;
        // One list reused group after group: execute keeps no copy of it.
        const qsizetype base = enLote * ancho;
        valores[base] = numero;
        valores[base + 1] = registro_.bError ? marcaMala : marcaBuena;
        valores[base + 2] = registro_.nCodError;
        for (size_t k = 0; k < activos.size(); ++k)
            valores[base + static_cast<qsizetype>(k) + 3] = registro_.oCampos[static_cast<size_t>(activos[k])].vValor;
        if (++enLote == kLote && !vacia())
            return false;
        for (int i : activos) {
            const CampoMotor& c = registro_.oCampos[static_cast<size_t>(i)];
            if (c.bErrCampoSC
                && !db.execute(insertaError, {lIdReg, numero, c.cNombre, c.oCampo.cValor, c.nCodErrCampoSC}, err))
                return false;
        }
        registro_.bError ? ++malos : ++buenos;
        return true;
    };
    // The notice each tenth of the text: counts, and the stop the user may have asked for.
    const auto avisa = [&](qsizetype posicion) {
        if (posicion < siguienteAviso)
            return true;
        // What the notice counts is written: a stop keeps it.
        if (!vacia())
            return false;
        while (siguienteAviso <= posicion)
            siguienteAviso += paso;
        callBack_->dByteAvance = static_cast<double>(std::min<qsizetype>(posicion, bytes.size()));
        callBack_->lRegBuenos = buenos;
        callBack_->lRegMalos = malos;
        callBack_->Avance();
        detenido = callBack_->bCancelar;
        return true;
    };

    if (plantilla_.bContinuos) {
        QString flujo = texto;
        flujo.remove(QLatin1Char('\r'));
        flujo.remove(QLatin1Char('\n'));
        for (qsizetype pos = std::max(0, plantilla_.nSaltar); pos < flujo.size() && !detenido; pos += largoRegistro) {
            const QStringView registro = QStringView(flujo).mid(pos, largoRegistro);
            if ((!registro.trimmed().isEmpty() && !procesa(registro)) || !avisa(pos + largoRegistro))
                return false;
        }
    } else {
        qsizetype pos = 0;
        int linea = 0;
        while (pos < texto.size() && !detenido) {
            qsizetype fin = texto.indexOf(QLatin1Char('\n'), pos);
            if (fin < 0)
                fin = texto.size();
            QStringView registro = QStringView(texto).mid(pos, fin - pos);
            if (registro.endsWith(QLatin1Char('\r')))
                registro.chop(1);
            pos = fin + 1;
            ++linea;
            if ((linea > plantilla_.nSaltar && !registro.trimmed().isEmpty() && !procesa(registro)) || !avisa(pos))
                return false;
        }
    }
    if (!vacia())
        return false;
    callBack_->lRegBuenos = buenos;
    callBack_->lRegMalos = malos;
    if (!tx.commit(err))
        return false;
    callBack_->dByteAvance = detenido ? callBack_->dByteAvance : callBack_->dByteTotal;
    callBack_->Termino();
    return true;
}

ImpArchivo::ErrorRevision ImpArchivoPlantilla::RevisaImportado()
{
    ErrorRevision r;
    if (!app_ || tablas_.isEmpty()) {
        r.bError = true;
        r.lError = vt::ia::kErrSinRegistros;
        return r;
    }
    vt::db::Error err;
    const QVariant n =
        app_->db(QStringLiteral("ICN")).scalar(QStringLiteral("SELECT COUNT(*) FROM [%1]").arg(tablas_.first()), err);
    if (!err.ok() || n.toLongLong() == 0) {
        r.bError = true;
        r.lError = vt::ia::kErrSinRegistros;
    }
    return r;
}
