// The routines the administration data imports share: the rows they add (users, their links, legal
// representatives and theirs), the catalogue look-ups (commune, activity, taxpayer type), the clean-up of
// the texts the sources bring, the taxpayer file's line check and product numbers, and the RUT check of the
// text imports.

#include "admin_import/ImportRoutines.h"

#include "admin/PasswordHash.h"
#include "common/Rut.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"

#include <QDate>
#include <QDateTime>

namespace {

// Runs an insert; the imports go on whatever it answers.
void inserta(vt::db::Database& conexion, const QString& sql, const QVariantList& valores)
{
    vt::db::Error ignorado;
    conexion.execute(sql, valores, ignorado);
}

// The id of the first row found, as text; "0" for none or a failure.
QString idComoTexto(const QVariant& id, const vt::db::Error& err)
{
    // The failure is tested before the value, so an id is used only when its query succeeded.
    return !err.ok() || id.isNull() ? QStringLiteral("0") : QString::number(id.toLongLong());
}

bool esNumero(const QString& campo) { return vt::locale::parseNumber(campo).has_value(); }

} // namespace

QString NormalizaTexto(const QString& texto)
{
    // What code page 850 shows for the Windows letters comes first beside the letter itself.
    static const std::pair<QString, QString> kCambios[] = {
        {QStringLiteral("á"), QStringLiteral("a")}, {QStringLiteral("ß"), QStringLiteral("a")},
        {QStringLiteral("Á"), QStringLiteral("A")}, {QStringLiteral("é"), QStringLiteral("e")},
        {QStringLiteral("Ú"), QStringLiteral("e")}, {QStringLiteral("+"), QStringLiteral("E")},
        {QStringLiteral("É"), QStringLiteral("E")}, {QStringLiteral("í"), QStringLiteral("i")},
        {QStringLiteral("Ý"), QStringLiteral("i")}, {QStringLiteral("Í"), QStringLiteral("I")},
        {QStringLiteral("ó"), QStringLiteral("o")}, {QStringLiteral("¾"), QStringLiteral("o")},
        {QStringLiteral("Ó"), QStringLiteral("O")}, {QStringLiteral("Ë"), QStringLiteral("O")},
        {QStringLiteral("ú"), QStringLiteral("u")}, {QStringLiteral("·"), QStringLiteral("u")},
        {QStringLiteral("±"), QStringLiteral("ñ")}, {QStringLiteral("Ð"), QStringLiteral("Ñ")},
        {QStringLiteral(","), QStringLiteral(".")}};
    QString t = texto;
    // Each pair runs over the result of the one before. No replacement is itself searched for by
    // another pair, so the order of the table has no effect; a new pair whose result is another
    // pair's search text would end that.
    for (const auto& [de, a] : kCambios)
        t.replace(de, a);
    return t;
}

void InsertaUsuarioContrib(vt::db::Database& conexion, int16_t idUsuario, int16_t idContrib)
{
    inserta(
        conexion,
        QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES (?, ?, 0)"),
        {idUsuario, idContrib});
}

void InsertaUsuario(vt::db::Database& conexion, const QString& login, const QString& clave)
{
    // An empty hash means no usable password form, and the user is then not added at all instead
    // of being stored with an empty password.
    const QString hash = vt::admin::hashPassword(clave);
    if (hash.isEmpty())
        return;
    // The login fills both USR_NOMBRE and USR_LOGIN. The older master's import finds its users
    // again by USR_NOMBRE, so that column has to keep receiving the same text.
    inserta(
        conexion,
        QStringLiteral("INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, USR_PATERNO, "
                       "USR_MATERNO, USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION, USR_ESTADO, "
                       "USR_PREGUNTA, USR_RESPUESTA, USR_FECHA_ULT_MODIF) VALUES (1, 0, '', ?, '', '', ?, ?, '', ?, "
                       "1, '', '', ?)"),
        {login, login, hash, QDate::currentDate(), QDateTime::currentDateTime()});
}

void InsertaRepLegal(vt::db::Database& conexion, const QString& rut, const QString& nombre, const QString& paterno)
{
    inserta(conexion,
            QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, REP_MATERNO, REP_ESTADO) "
                           "VALUES (?, ?, ?, '', 1)"),
            {rut, nombre, paterno});
}

void InsertaRepContrib(vt::db::Database& conexion, int16_t idRep, int16_t idContrib)
{
    inserta(conexion, QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
            {idRep, idContrib});
}

QString TextoCampo(const QVariant& valor) { return valor.isNull() ? QString() : valor.toString().trimmed(); }

QString RutSinSimbolos(const QVariant& valor)
{
    QString t = valor.toString().trimmed();
    if (t.isEmpty())
        return t;
    // " 12.345.678-5 " becomes "123456785". The second trim is needed because removing a mark at
    // either end can leave a blank exposed there.
    t.remove(QLatin1Char('.')).remove(QLatin1Char(',')).remove(QLatin1Char('-'));
    return t.trimmed();
}

QString NormalizaComuna(const QVariant& nombre)
{
    if (nombre.isNull() || nombre.toString().isEmpty())
        return QString();
    QString n = nombre.toString();
    // Both forms of the letter are folded to "N" first, so a source that wrote "ÑUÑOA" and one
    // that wrote "NUNOA" reach the same table entry and both give "ÑUÑOA".
    n.replace(QStringLiteral("Ñ"), QStringLiteral("N")).replace(QStringLiteral("Ð"), QStringLiteral("N"));
    static const std::pair<const char*, QString> kCatalogo[] = {{"CAMINA", QStringLiteral("CAMIÑA")},
                                                                {"CHANARAL", QStringLiteral("CHAÑARAL")},
                                                                {"VICUNA", QStringLiteral("VICUÑA")},
                                                                {"VINA DEL MAR", QStringLiteral("VIÑA DEL MAR")},
                                                                {"DONIHUE", QStringLiteral("DOÑIHUE")},
                                                                {"HUALANE", QStringLiteral("HUALAÑE")},
                                                                {"NIQUEN", QStringLiteral("ÑIQUEN")},
                                                                {"CANETE", QStringLiteral("CAÑETE")},
                                                                {"RIO IBANEZ", QStringLiteral("RIO IBAÑEZ")},
                                                                {"PENAFLOR", QStringLiteral("PEÑAFLOR")},
                                                                {"NUNOA", QStringLiteral("ÑUÑOA")},
                                                                {"PENALOLEN", QStringLiteral("PEÑALOLEN")},
                                                                {"SANTIAGO", QStringLiteral("SANTIAGO CENTRO")},
                                                                {"CON-CON", QStringLiteral("CON - CON")},
                                                                {"CONCON", QStringLiteral("CON - CON")}};
    // The comparison is exact and the entries are upper case, so the caller passes the name
    // trimmed and in upper case. A name without an entry is returned in its folded form, so a
    // catalogue name with "Ñ" needs its own pair in the table.
    for (const auto& [sin, con] : kCatalogo)
        if (n == QLatin1String(sin))
            return con;
    return n;
}

QString BuscaComuna(vt::db::Database& conexion, const QString& nombre, int16_t& idRegion)
{
    // Cleared before the first return, so the caller gets region 0 together with the "0" commune
    // instead of a value left from an earlier call.
    idRegion = 0;
    if (nombre.trimmed().isEmpty())
        return QStringLiteral("0");
    // Upper case and trimming come before NormalizaComuna because its table matches whole
    // upper-case names. " Concon " is thus searched as "CON - CON".
    const QString buscado = NormalizaComuna(nombre.toUpper().trimmed());
    vt::db::Error err;
    auto rs = conexion.openRecordset(
        QStringLiteral("SELECT ID_COMUNA, ID_REGION FROM ADM_COMUNA WHERE UCase(COM_NOMBRE) = ?"), {buscado}, err);
    if (!err.ok() || rs.eof())
        return QStringLiteral("0");
    idRegion = static_cast<int16_t>(rs.value(1).toInt());
    return idComoTexto(rs.value(0), err);
}

QString BuscaActividad(vt::db::Database& conexion, const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("0");
    vt::db::Error err;
    const QVariant id = conexion.scalar(
        QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE UCase(ACT_CODIGO) = ?"), {codigo.toUpper()}, err);
    return idComoTexto(id, err);
}

// The RUT's number decides first between person and company, then a code is translated.
// 76.123.456-K with tipoEmpresa "2" gives "8", while 12.345.678-5 with the same code gives "7".
// segundoTipo counts only when tipoEmpresa is blank, and there its code decides whatever the
// number is.
QString BuscaTipoContrib(const QString& rut, const QString& tipoEmpresa, const QString& segundoTipo)
{
    QString limpio = rut;
    limpio.remove(QLatin1Char('.')).remove(QLatin1Char('-'));
    bool ok = false;
    // The last character is the check digit and is left out, since it may be a "K". A text with no
    // number before it answers "0".
    const qlonglong numero = limpio.left(limpio.size() - 1).trimmed().toLongLong(&ok);
    if (!ok)
        return QStringLiteral("0");
    // Numbers from 50,000,000 up are treated as companies, those below as persons.
    const bool persona = numero < 50000000;
    // Codes are compared exactly, case included, and one that is not in the table gives "0", which
    // the callers read as not found.
    const auto mapa = [](const QString& codigo, std::initializer_list<std::pair<const char*, const char*>> tabla) {
        for (const auto& [de, a] : tabla)
            if (codigo == QLatin1String(de))
                return QString::fromLatin1(a);
        return QStringLiteral("0");
    };
    if (!tipoEmpresa.trimmed().isEmpty())
        return persona ? QStringLiteral("7")
                       : mapa(tipoEmpresa, {{"1", "1"}, {"2", "8"}, {"A", "2"}, {"C", "4"}, {"E", "5"}});
    // With both codes missing, a person can still be typed from the number alone, but a company
    // cannot.
    if (segundoTipo.isEmpty())
        return persona ? QStringLiteral("7") : QStringLiteral("0");
    return mapa(segundoTipo, {{"O", "1"}, {"A", "2"}, {"C", "4"}, {"I", "7"}});
}

int16_t IdProducto(const QString& numero)
{
    // As a whole number, halves to even; 6 to 10 are the file's 1 to 5.
    const std::optional<double> n = vt::locale::parseNumber(numero);
    if (!n)
        return 0;
    // "2.5" rounds to 2 and gives id 7; "5.5" rounds to 6, which is out of range, and gives 0. The
    // range is tested after rounding and before the cast, so the cast sees no value outside 1 to
    // 5.
    const double entero = vt::locale::roundHalfEven(*n);
    return entero >= 1 && entero <= 5 ? static_cast<int16_t>(entero + 5) : 0;
}

QString AjustaTexto(const QString& texto, int maximo)
{
    QString t = texto.trimmed();
    // The cut follows the trim, so leading blanks do not use up the length. " Los Aromos" with
    // maximo 3 gives "Los". A maximo of 0 or less leaves the length alone.
    if (maximo > 0 && maximo < t.size())
        t = t.left(maximo);
    return t.replace(QLatin1Char(','), QLatin1Char('.'));
}

bool ValidaLinea(const QStringList& campos)
{
    // front() needs at least one element, so the empty list is turned away first.
    if (campos.isEmpty())
        return false;
    const QString& tipo = campos.front();
    // The size is tested before the fields are indexed; && stops there for a short line, and
    // campos[1] to campos[4] are then known to exist. Longer lines pass.
    if (tipo == QLatin1String("C"))
        return campos.size() >= 22 && esNumero(campos[1]) && esNumero(campos[2]) && esNumero(campos[3])
               && esNumero(campos[4]);
    if (tipo == QLatin1String("R"))
        return campos.size() >= 5;
    if (tipo == QLatin1String("P")) {
        // A product record needs at least one number after its letter. The fields P, 1, 3 pass and
        // the fields P, 1, x fail, because one bad number refuses the whole line.
        if (campos.size() < 2)
            return false;
        for (int i = 1; i < campos.size(); ++i)
            if (!esNumero(campos[i]))
                return false;
        return true;
    }
    // The record letter is matched in upper case, so "c" is refused like an unknown letter.
    return false;
}

bool ValidaRutImportado(const QString& rut, QString& formateado) { return vt::validaRutOchoDigitos(rut, formateado); }
