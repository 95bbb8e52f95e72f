// The parsing engine: reads a source file as its template describes it (code page, leading lines or
// characters, character filter, fixed fields or delimited columns, decimal separator) into the canonical
// database open under "ICN": the record table <base>_R1 with every field of the book's first record type,
// and <base>_ERR with one row per refused field.

#include "import_assistant/TemplateImport.h"

#include "import_assistant/Aplicacion.h"
#include "import_assistant/SourceText.h"
#include "import_assistant/Stores.h"
#include "platform/db/Database.h"
#include "platform/db/Prepared.h"
#include "platform/db/Transaction.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <optional>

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
    QString texto = vt::ia::textoFuente(bytes, plantilla_.cCodigoChar == QLatin1String("DOS"));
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
    // Both inserts kept prepared over the whole file, when first needed, their values bound by type.
    vt::db::Prepared insertaLote, insertaRegistro;
    const auto preparada = [&](vt::db::Prepared& st, const QString& sql) {
        if (!st.isValid())
            st = db.prepareStatement(sql, err);
        return st.isValid();
    };
    const QString textoError =
        QStringLiteral("INSERT INTO [%1] (lRegID, lRegNum, cNomCampo, cData, nErrType) VALUES (?, ?, ?, ?, ?)")
            .arg(errores);
    vt::db::Prepared insertaError;

    callBack_->Inicio();
    callBack_->dByteTotal = static_cast<double>(bytes.size());
    const qsizetype paso = std::max<qsizetype>(1, texto.size() / 10);
    qsizetype siguienteAviso = paso;
    int32_t numero = 0;
    int32_t buenos = 0;
    int32_t malos = 0;
    bool detenido = false;

    using Tipo = vt::ia::ValorTipado::Tipo;
    const qsizetype ancho = static_cast<qsizetype>(activos.size()) + 3;
    // Where the day, month and year of the record's date come among the converted values (-1 when
    // the template leaves one out: no date to check).
    const auto posicion = [&](int indice) -> qsizetype {
        const auto it = std::find(activos.begin(), activos.end(), indice);
        return indice < 0 || it == activos.end() ? -1 : (it - activos.begin()) + 3;
    };
    const qsizetype posDia = posicion(registro_.iDia), posMes = posicion(registro_.iMes),
                    posAno = posicion(registro_.iAno), posTipo = posicion(registro_.iTipo);
    std::vector<qsizetype> posiciones(registro_.oCampos.size(), -1);
    for (int i : registro_.iNetos)
        posiciones[static_cast<size_t>(i)] = posicion(i);
    for (int i : registro_.iIvas)
        posiciones[static_cast<size_t>(i)] = posicion(i);
    // The group's values as converted: their texts are views of the source text, which outlives them.
    std::vector<vt::ia::ValorTipado> valores(static_cast<size_t>(ancho * kLote));
    int enLote = 0;
    const auto liga = [](vt::db::Prepared& st, int i, const vt::ia::ValorTipado& v) {
        switch (v.tipo) {
        case Tipo::Nulo: st.bindNull(i); break;
        case Tipo::Entero: st.bindInteger(i, v.entero); break;
        case Tipo::Numero: st.bindNumber(i, v.numero); break;
        case Tipo::Fecha: st.bindDate(i, v.fecha); break;
        case Tipo::Texto: st.bindText(i, v.texto); break;
        }
    };
    // Writes the records waiting in the group, one by one when fewer than a whole group.
    const auto vacia = [&]() {
        if (enLote == kLote) {
            enLote = 0;
            if (!preparada(insertaLote, cabeza + filasLote.join(QStringLiteral(", "))))
                return false;
            for (qsizetype k = 0; k < ancho * kLote; ++k)
                liga(insertaLote, static_cast<int>(k) + 1, valores[static_cast<size_t>(k)]);
            return insertaLote.run(err);
        }
        if (enLote > 0 && !preparada(insertaRegistro, cabeza + fila))
            return false;
        for (int r = 0; r < enLote; ++r) {
            for (qsizetype k = 0; k < ancho; ++k)
                liga(insertaRegistro, static_cast<int>(k) + 1, valores[static_cast<size_t>(r * ancho + k)]);
            if (!insertaRegistro.run(err))
                return false;
        }
        enLote = 0;
        return true;
    };
    const QString marcaMala = QStringLiteral("x");
    const QString marcaBuena = QStringLiteral(" ");
    // Each field's text in the record, cut and trimmed as a view of the source text.
    std::vector<QStringView> vistas(registro_.oCampos.size());
    // A record as a view of the text: its fields are converted from views of it, nothing copied.
    // A delimited record's pieces, kept while its group waits: its values are views of them.
    std::vector<QStringList> piezasLote(fijo ? 0 : kLote);
    const QStringList ningunaPieza;
    // A continuous stream that ends inside a record leaves it short: refused, naming the first
    // field it does not hold whole.
    const auto procesa = [&](QStringView registro, bool incompleto = false) {
        if (!fijo)
            piezasLote[static_cast<size_t>(enLote)] =
                vt::ia::cortaDelimitado(registro.toString(), plantilla_.cSepCampo, plantilla_.cDelimTexto);
        const QStringList& piezas = fijo ? ningunaPieza : piezasLote[static_cast<size_t>(enLote)];
        for (const Ubicacion& u : ubicaciones) {
            QStringView valor;
            if (fijo) {
                if (u.campo.lCmpPos > 0 && u.campo.lCmpLen > 0)
                    valor = registro.mid(u.campo.lCmpPos - 1, u.campo.lCmpLen);
            } else if (u.campo.lCmpOrd >= 1 && u.campo.lCmpOrd <= piezas.size()) {
                valor = piezas.at(u.campo.lCmpOrd - 1);
            }
            vistas[static_cast<size_t>(u.indice)] = valor.trimmed();
        }
        const qsizetype base = enLote * ancho;
        for (size_t k = 0; k < activos.size(); ++k) {
            CampoMotor& c = registro_.oCampos[static_cast<size_t>(activos[k])];
            valores[static_cast<size_t>(base + static_cast<qsizetype>(k) + 3)] =
                vt::ia::convierteTipado(c.cTipo, c.bObliga, vistas[static_cast<size_t>(activos[k])], c.sepDecimal,
                                        c.codigos, c.rut, c.positivo);
            c.nCodErrCampoSC = valores[static_cast<size_t>(base + static_cast<qsizetype>(k) + 3)].codigo;
            c.Valida();
        }
        const auto entero = [&](qsizetype pos) -> std::optional<qlonglong> {
            if (pos < 0)
                return std::nullopt;
            const vt::ia::ValorTipado& v = valores[static_cast<size_t>(base + pos)];
            return v.codigo == 0 && v.tipo == Tipo::Entero ? std::optional<qlonglong>(v.entero) : std::nullopt;
        };
        registro_.ValidaFecha(entero(posDia), entero(posMes), entero(posAno));
        if (posTipo >= 0) {
            const vt::ia::ValorTipado& tipo = valores[static_cast<size_t>(base + posTipo)];
            registro_.ValidaIva(tipo.codigo == 0 && tipo.tipo == Tipo::Texto ? tipo.texto : QStringView(),
                                [&](int indice) {
                                    const qsizetype pos = posiciones[static_cast<size_t>(indice)];
                                    if (pos < 0)
                                        return 0.0;
                                    const vt::ia::ValorTipado& v = valores[static_cast<size_t>(base + pos)];
                                    return v.codigo != 0            ? 0.0
                                           : v.tipo == Tipo::Numero ? v.numero
                                           : v.tipo == Tipo::Entero ? static_cast<double>(v.entero)
                                                                    : 0.0;
                                });
        }
        registro_.ValidaReglas();
        const Ubicacion* cortado = nullptr;
        if (incompleto) {
            for (const Ubicacion& u : ubicaciones)
                if (u.campo.lCmpPos + u.campo.lCmpLen - 1 > registro.size()
                    && (!cortado || u.campo.lCmpPos < cortado->campo.lCmpPos))
                    cortado = &u;
            registro_.bError = true;
            registro_.nCodError = vt::ia::kErrIncompleto;
        }
        ++numero;
        valores[static_cast<size_t>(base)] = {Tipo::Entero, numero};
        valores[static_cast<size_t>(base + 1)] = {Tipo::Texto, 0, 0, {}, registro_.bError ? marcaMala : marcaBuena};
        valores[static_cast<size_t>(base + 2)] = {Tipo::Entero, registro_.nCodError};
        if (++enLote == kLote && !vacia())
            return false;
        // A row per refused field: a file whose template leaves a mandatory field out has one a record.
        for (int i : activos) {
            const CampoMotor& c = registro_.oCampos[static_cast<size_t>(i)];
            if (!c.bErrCampoSC)
                continue;
            if (!preparada(insertaError, textoError))
                return false;
            insertaError.bindInteger(1, lIdReg);
            insertaError.bindInteger(2, numero);
            insertaError.bindText(3, c.cNombre);
            insertaError.bindText(4, vistas[static_cast<size_t>(i)]);
            insertaError.bindInteger(5, c.nCodErrCampoSC);
            if (!insertaError.run(err))
                return false;
        }
        if (incompleto) {
            if (!preparada(insertaError, textoError))
                return false;
            insertaError.bindInteger(1, lIdReg);
            insertaError.bindInteger(2, numero);
            insertaError.bindText(3, cortado ? registro_.oCampos[static_cast<size_t>(cortado->indice)].cNombre
                                             : QString());
            insertaError.bindText(
                4, cortado ? registro.mid(std::min<qsizetype>(cortado->campo.lCmpPos - 1, registro.size())) : registro);
            insertaError.bindInteger(5, vt::ia::kErrIncompleto);
            if (!insertaError.run(err))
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
        // The header is a line of its own: joined into the records it would shift every one of
        // them, so it goes before the lines are joined and the count is of characters only.
        QString flujo = texto;
        if (plantilla_.bHeader) {
            const qsizetype fin = flujo.indexOf(QLatin1Char('\n'));
            flujo.remove(0, fin < 0 ? flujo.size() : fin + 1);
        }
        flujo.remove(QLatin1Char('\r'));
        flujo.remove(QLatin1Char('\n'));
        for (qsizetype pos = std::max(0, plantilla_.nSaltar); pos < flujo.size() && !detenido; pos += largoRegistro) {
            const QStringView registro = QStringView(flujo).mid(pos, largoRegistro);
            if ((!registro.trimmed().isEmpty() && !procesa(registro, registro.size() < largoRegistro))
                || !avisa(pos + largoRegistro))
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
