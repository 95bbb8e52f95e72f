// The office's register as the administration console keeps it: who may work in the console, a taxpayer
// with its address, activity, legal representative and the products and years it works, and a user with its
// products and taxpayers.

#include "admin_console/ConsoleRegister.h"

#include "admin/AdminOperation.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/DbfHelpers.h"
#include "admin/ListContribuyente.h"
#include "admin/ListUsuario.h"
#include "admin/MonthRegistry.h"
#include "admin/Producto.h"
#include "admin/Rep_Legal.h"
#include "admin/TaxpayerLists.h"
#include "admin/Usuario.h"
#include "common/InputHelpers.h"
#include "common/Rut.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "platform/text/Cp1252.h"
#include "session/Period.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace vt::console {

namespace {

// The catalogues and the taxpayer's relations are kept for the release year.
constexpr int16_t kAnio = 2021;

// "12.345.678-5" typed gives "123456785", the form the register keeps a taxpayer's RUT in.
QString storedRut(const QString& typed)
{
    QString plain = FiltraCaracteres(typed);
    // Leading zeros go, so "012345678-5" and "12345678-5" give one key for the duplicate check.
    // The size test keeps the last character: a text of zeros ends as "0", and an empty one stays
    // empty.
    while (plain.size() > 1 && plain.startsWith(QLatin1Char('0')))
        plain.remove(0, 1);
    return plain;
}
// "12345678-5": the form of a person's RUT (representative, user).
QString dashedRut(const QString& typed)
{
    const QString plain = storedRut(typed);
    // The last character is the check digit: "123456785" splits into "12345678" and "5". An empty
    // RUT stays empty and does not become a lone dash.
    return plain.isEmpty() ? QString() : plain.left(plain.size() - 1) + QLatin1Char('-') + plain.right(1);
}

// Returns the message to show, empty when the RUT is accepted. what completes the sentence: "del
// contador" gives "Ingrese el RUT del contador."
QString rutProblem(const QString& rut, const QString& what)
{
    QString formateado;
    if (rut.trimmed().isEmpty())
        return QStringLiteral("Ingrese el RUT ") + what + QLatin1Char('.');
    // formateado is there because ValidaRut asks for it; the verdict is all that is used here.
    if (!ValidaRut(rut.trimmed(), formateado))
        return QStringLiteral("El RUT ") + what + QStringLiteral(" no es válido: revise el dígito verificador.");
    return QString();
}

// The telephones and fax as the Form 29 prints them.
QString phoneProblem(const TaxpayerForm& f)
{
    const std::pair<const QString*, const char*> telefonos[] = {{&f.codArea, "El código de área"},
                                                                {&f.fono, "El teléfono"},
                                                                {&f.celular, "El celular"},
                                                                {&f.codAreaFax, "El código de área del fax"},
                                                                {&f.fax, "El fax"}};
    // The star lets an empty text match, so a telephone left blank passes. A dash, a plus sign or
    // an inner space does not.
    static const QRegularExpression digitos(QStringLiteral("^[0-9]*$"));
    // The order of the table decides which number is reported when several are wrong.
    for (const auto& [valor, nombre] : telefonos)
        if (!digitos.match(valor->trimmed()).hasMatch())
            return QString::fromUtf8(nombre) + QStringLiteral(" debe tener sólo dígitos.");
    return QString();
}

bool validMail(const QString& correo)
{
    static const QRegularExpression forma(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    return forma.match(correo.trimmed()).hasMatch();
}

// The text columns the dialog keeps as typed (trimmed), names and addresses in upper case.
struct PlainColumn {
    // A pair of member pointers ties a form field to its taxpayer column. loadTaxpayer,
    // saveTaxpayer and upperCasedProblem all walk this table, so a column added here is read,
    // stored and checked without touching them.
    QString TaxpayerForm::*forma;
    QString Contribuyente::*columna;
    bool mayusculas;
};
// Rows marked false are stored with the case typed. Fields that need more than trimming and upper
// case, such as the RUTs and the catalogue keys, are handled one by one in loadTaxpayer and
// saveTaxpayer.
const PlainColumn kPlainColumns[] = {
    {&TaxpayerForm::villa, &Contribuyente::NC_VILLA, true},
    {&TaxpayerForm::nomFantasia, &Contribuyente::NC_NOMFANTA, true},
    {&TaxpayerForm::codArea, &Contribuyente::NC_CODAREA, false},
    {&TaxpayerForm::fono, &Contribuyente::NC_FONO, false},
    {&TaxpayerForm::celular, &Contribuyente::NC_CELULAR, false},
    {&TaxpayerForm::codAreaFax, &Contribuyente::NC_CODAREAFAX, false},
    {&TaxpayerForm::fax, &Contribuyente::NC_FAX, false},
    {&TaxpayerForm::correo, &Contribuyente::NC_CORREO, false},
    {&TaxpayerForm::dirPostal, &Contribuyente::NC_DIR_POSTAL, true},
    {&TaxpayerForm::nomCont, &Contribuyente::NC_NOMCONT, true},
    {&TaxpayerForm::patCont, &Contribuyente::NC_PATCONT, true},
    {&TaxpayerForm::matCont, &Contribuyente::NC_MATCONT, true},
};

// Names and addresses are stored in upper case.
QString storedUpper(const QString& typed) { return typed.trimmed().toUpper(); }

// The texts stored upper-cased. A character of the code page may upper-case to one it lacks ("µ" to
// the Greek "Μ", "ƒ" to "Ƒ"), which no field refused as it was typed.
constexpr QString TaxpayerForm::*kUpperCased[] = {
    &TaxpayerForm::nomCorto,     &TaxpayerForm::nombre,
    &TaxpayerForm::paterno,      &TaxpayerForm::materno,
    &TaxpayerForm::calle,        &TaxpayerForm::ciudad,
    &TaxpayerForm::giro,         &TaxpayerForm::comuna,
    &TaxpayerForm::comunaPostal, &TaxpayerForm::actividadDescripcion,
    &TaxpayerForm::repNombre,    &TaxpayerForm::repPaterno,
    &TaxpayerForm::repMaterno,
};

// The text field's message for the first character the code page lacks that upper-casing brings into a
// stored text; empty when none. One the text already held was stored before and is kept, as the
// fields keep it.
QString upperCasedProblem(const TaxpayerForm& f)
{
    auto problem = [](const QString& typed) {
        const QString c = vt::text::newCharacterOutsideCp1252(storedUpper(typed), typed);
        return c.isEmpty() ? QString() : vt::characterNotStoredMessage(c);
    };
    for (const auto campo : kUpperCased)
        if (QString p = problem(f.*campo); !p.isEmpty())
            return p;
    // Rows that keep their case are passed over: without upper-casing, the stored text cannot gain
    // a character the typed one lacked.
    for (const auto& [forma, columna, mayusculas] : kPlainColumns)
        if (QString p = mayusculas ? problem(f.*forma) : QString(); !p.isEmpty())
            return p;
    return QString();
}

// The product key of this program in the release year, under which loadTaxpayer looks up the
// taxpayer's settings.
int32_t programProduct() { return ListProducto().ProductoPorCodigo(ListProducto::ProgramCode, kAnio); }

// A failed query gives a null QVariant, which toInt() turns into 0 and toString() into an empty
// text. Callers therefore read failure as "nothing found", and accessOf reads it as a refusal.
QVariant firstValue(const QString& sql, const QVariantList& params)
{
    vt::admin::AdminOperation op;
    QVariant v;
    return op.scalar(sql, params, v) ? v : QVariant();
}

// The catalogue row of the release year, added when missing; 0 when it could not be stored.
int32_t communeId(const QString& nombre, int32_t idRegion, int32_t& regionOut)
{
    // Set before the first return, so that the caller gets region 0 on the paths that find or
    // store no commune.
    regionOut = 0;
    // A blank name adds no row and shows no error. The postal commune is optional, so saveTaxpayer
    // tells this 0 from a failure by looking at the text itself.
    if (nombre.trimmed().isEmpty())
        return 0;
    vt::admin::AdminOperation op;
    if (!op.open()) {
        op.fail();
        return 0;
    }
    // When the year holds the name more than once, the lowest ID_COMUNA is taken. regionOfCommune
    // orders the same way, so both settle on the same row.
    auto rs = op.db().openRecordset(QStringLiteral("SELECT ID_COMUNA, ID_REGION FROM ADM_COMUNA WHERE COM_NOMBRE = ? "
                                                   "AND COM_ANIO = ? ORDER BY ID_COMUNA"),
                                    {nombre.trimmed(), kAnio}, op.err);
    if (!op.err.ok()) {
        op.fail();
        return 0;
    }
    if (!rs.eof()) {
        // A commune already in the catalogue keeps its own region: with 5 chosen on the form and
        // 13 in the row, 13 is what goes back and is stored with the taxpayer. idRegion counts for
        // a new commune alone.
        regionOut = rs.value(1).toInt();
        return rs.value(0).toInt();
    }
    if (!op.db().execute(QStringLiteral("INSERT INTO ADM_COMUNA (ID_REGION, COM_CODIGO, COM_NOMBRE, COM_ANIO, "
                                        "COM_ESTADO) VALUES (?, NULL, ?, ?, 1)"),
                         {idRegion, storedUpper(nombre), kAnio}, op.err)) {
        op.fail();
        return 0;
    }
    regionOut = idRegion;
    // This is the key of the insert just made on the same connection, so no other insert may come
    // between the two.
    return static_cast<int32_t>(op.db().lastInsertId());
}

// Works as communeId does, but searches by code. The description is written when the code is new;
// for a code the year already has, the typed description changes nothing. Returns 0 when the row
// could not be read or stored, and does not test for a blank code, which checkTaxpayer refuses
// beforehand.
double activityId(const QString& codigo, const QString& descripcion)
{
    vt::admin::AdminOperation op;
    if (!op.open()) {
        op.fail();
        return 0;
    }
    const QVariant id = op.db().scalar(QStringLiteral("SELECT ID_ACTIV FROM ADM_ACTIVIDAD WHERE ACT_CODIGO = ? AND "
                                                      "ACT_ANIO = ? ORDER BY ID_ACTIV"),
                                       {codigo.trimmed(), kAnio}, op.err);
    if (!op.err.ok()) {
        op.fail();
        return 0;
    }
    if (!id.isNull())
        return id.toDouble();
    if (!op.db().execute(QStringLiteral("INSERT INTO ADM_ACTIVIDAD (ACT_CODIGO, ACT_ANIO, ACT_DESCRIPCION, "
                                        "ACT_ESTADO) VALUES (?, ?, ?, 1)"),
                         {codigo.trimmed(), kAnio, storedUpper(descripcion)}, op.err)) {
        op.fail();
        return 0;
    }
    return static_cast<double>(op.db().lastInsertId());
}

// The product links stored for a taxpayer. Description and code stay empty, which does not disturb
// comparisons, since ProductYear's equality looks at product and year alone.
QList<ProductYear> linksOf(int32_t idContrib)
{
    QList<ProductYear> out;
    vt::admin::AdminOperation op;
    op.eachRow(QStringLiteral("SELECT ID_PROD, PPNC_ANIO FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? "
                              "ORDER BY ID_PROD, PPNC_ANIO"),
               {idContrib}, [&](const vt::db::Recordset& rs) {
                   out.append({rs.value(0).toInt(), static_cast<int16_t>(rs.value(1).toInt()), QString(), 0});
                   return true;
               });
    return out;
}

// Runs a query whose single parameter is key and collects its first column as ids.
QList<int32_t> idsOf(const QString& sql, int32_t key)
{
    QList<int32_t> out;
    vt::admin::AdminOperation op;
    op.eachRow(sql, {key}, [&](const vt::db::Recordset& rs) {
        out.append(rs.value(0).toInt());
        return true;
    });
    return out;
}

// The taxpayer's folder as the taxpayer window names it: the eight digits of its dotted RUT.
QString folderName(const QString& stored)
{
    // "12.345.678-5" becomes "123456785" without its marks, and the first eight characters,
    // "12345678", leave the check digit out.
    QString rut = vt::admin::rutForLists(stored);
    rut.remove(QLatin1Char('.'));
    rut.remove(QLatin1Char('-'));
    return rut.trimmed().left(8);
}

// Lays out the taxpayer's folder with the month registry of the years it works in this program.
// The edit is stored by then, so a registry that cannot take the years is reported on its own.
void layOutFolder(const QString& storedRut, const QList<ProductYear>& productos)
{
    // Gathers the years of this program's product, one entry per year. It goes by codigo, which
    // productYears fills and linksOf leaves at 0, so the list passed in has to carry the codes.
    QList<int16_t> anios;
    for (const ProductYear& p : productos)
        if (p.codigo == ListProducto::ProgramCode && !anios.contains(p.anio))
            anios << p.anio;
    // A taxpayer that works no year in this program needs no folder from here.
    if (anios.isEmpty())
        return;
    const QString carpeta = vt::folders::taxpayerFolder(folderName(storedRut));
    const QString tabla = carpeta + QStringLiteral("/MSATB03.DBF");
    // The folder comes first because the registry file lies inside it. When it cannot be made the
    // registry is not attempted, and the result is reported like a failed write.
    const auto hecho = vt::fs::ensureFolder(carpeta)
                           ? vt::admin::monthRegistryLayout(vt::fs::resolveForWrite(tabla), anios)
                           : vt::admin::RegistryLayout::Failed;
    if (hecho == vt::admin::RegistryLayout::Done)
        return;
    QStringList nombres;
    for (const int16_t anio : anios)
        nombres << QString::number(anio);
    // The text opens by saying that the data are stored, because saveTaxpayer calls this as its
    // last step and returns true whatever happens here.
    const QString grabado = QStringLiteral("Los datos del contribuyente quedaron grabados, pero su registro de meses ")
                            + QDir::cleanPath(tabla) + QStringLiteral(" no quedó con los años ")
                            + nombres.join(QStringLiteral(", ")) + QStringLiteral(": ");
    // Held can be cured by saving again once the taxpayer is closed, hence the milder icon and the
    // instruction. The other outcome means the folder could not be written.
    if (hecho == vt::admin::RegistryLayout::Held)
        vt::msg::MsgBox(grabado
                            + QStringLiteral("el contribuyente está abierto en el programa, en este u otro equipo. "
                                             "Cuando nadie lo tenga abierto, grábelo de nuevo aquí."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    else
        vt::msg::MsgBox(grabado + QStringLiteral("no se pudo escribir en la carpeta del contribuyente."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

} // namespace

// rutForLists is given the stored form elsewhere, so the typed text goes through storedRut before
// it. A type of 0 is what counts as a company here.
bool isCompanyRut(const QString& rut) { return TipoRut(vt::admin::rutForLists(storedRut(rut))) == 0; }

// REG_ORDEN sets the order in which the regions are offered, and ID_REGION settles ties.
QList<RegionEntry> regionEntries()
{
    QList<RegionEntry> out;
    vt::admin::AdminOperation op;
    // The release year's regions are those of the list from 2019.
    op.eachRow(QStringLiteral("SELECT ID_REGION, REG_NOMBRE FROM ADM_REGION2019 ORDER BY REG_ORDEN, ID_REGION"), {},
               [&](const vt::db::Recordset& rs) {
                   out.append({rs.value(0).toInt(), rs.value(1).toString().trimmed()});
                   return true;
               });
    return out;
}

// idRegion is bound twice: the first test switches the filter off for values below 1, the second
// applies it. DISTINCT merges a name found in several rows into one entry, since the dialog works
// with names and not keys.
QStringList communeNames(int32_t idRegion)
{
    QStringList out;
    vt::admin::AdminOperation op;
    op.eachRow(
        QStringLiteral("SELECT DISTINCT COM_NOMBRE FROM ADM_COMUNA WHERE COM_ANIO = ? AND (? < 1 OR ID_REGION = ?) "
                       "ORDER BY COM_NOMBRE"),
        {kAnio, idRegion, idRegion}, [&](const vt::db::Recordset& rs) {
            out << rs.value(0).toString();
            return true;
        });
    return out;
}

// checkTaxpayer uses this to learn whether a region must be chosen: a result below 1 means that
// the commune would have to be added. A null result turns into 0.
int32_t regionOfCommune(const QString& nombre)
{
    return firstValue(QStringLiteral("SELECT ID_REGION FROM ADM_COMUNA WHERE COM_NOMBRE = ? AND COM_ANIO = ? "
                                     "ORDER BY ID_COMUNA"),
                      {nombre.trimmed(), kAnio})
        .toInt();
}

// Within a repeated code the lowest ID_ACTIV comes first, the row activityId would pick for that
// code.
QList<ActivityEntry> activityEntries()
{
    QList<ActivityEntry> out;
    vt::admin::AdminOperation op;
    op.eachRow(QStringLiteral("SELECT ACT_CODIGO, ACT_DESCRIPCION FROM ADM_ACTIVIDAD WHERE ACT_ANIO = ? "
                              "ORDER BY ACT_CODIGO, ID_ACTIV"),
               {kAnio}, [&](const vt::db::Recordset& rs) {
                   out.append({rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()});
                   return true;
               });
    return out;
}

// "7|12|3" gives user 7, taxpayer 12 and product 3. All three parts must be numbers, so a missing
// taxpayer is written as 0 and not left blank, while the user must be above 0. Fields may be
// partly filled when ok is false, so ok has to be tested first.
ConsoleArgument parseArgument(const QString& argument)
{
    ConsoleArgument a;
    const QStringList parts = argument.trimmed().split(QLatin1Char('|'));
    if (parts.size() != 3)
        return a;
    bool u = false, c = false, p = false;
    a.idUsuario = parts[0].toInt(&u);
    a.idContribuyente = parts[1].toInt(&c);
    // toShort fails for a product code beyond 32767, which leaves ok false instead of wrapping the
    // number round.
    a.codigoProducto = static_cast<int16_t>(parts[2].toShort(&p));
    a.ok = u && c && p && a.idUsuario > 0;
    return a;
}

// Decides the rights from the database and not from the argument. The reserved user, an unknown
// product, an inactive user and a missing session all end in Refused.
Access accessOf(int32_t idUsuario, int16_t codigoProducto)
{
    if (idUsuario < 1 || idUsuario == Usuario::ReservedId)
        return Access::Refused;
    const int32_t producto = ListProducto().ProductoPorCodigo(codigoProducto, kAnio);
    if (producto < 1)
        return Access::Refused;
    // One query asks for both conditions: an active user, and a session of this product with no
    // end time. A session of another product, or one already closed, gives no row.
    const QVariant tipo = firstValue(
        QStringLiteral("SELECT U.ID_TIPOUSR FROM ADM_USUARIO U WHERE U.ID_USUARIO = ? AND U.USR_ESTADO = 1 AND EXISTS "
                       "(SELECT 1 FROM ADM_USUARIO_PROD_SESION S WHERE S.ID_USUARIO = U.ID_USUARIO AND S.ID_PROD = ? "
                       "AND S.SEP_FECHA_HORA_TER IS NULL)"),
        {idUsuario, producto});
    if (tipo.isNull())
        return Access::Refused;
    // Any type other than the administrator's gets the narrower access.
    return tipo.toInt() == Usuario::AdministratorType ? Access::Everything : Access::Taxpayers;
}

// The list to choose links from, and the source that fills codigo, on which layOutFolder relies to
// find this program's years.
QList<ProductYear> productYears()
{
    QList<ProductYear> out;
    ListProducto lista;
    lista.Productos();
    for (const auto& p : lista)
        out.append({static_cast<int32_t>(p->ID_PROD), p->PROD_ANIO, p->PROD_DESCRIPCION, p->PROD_CODIGO});
    return out;
}

// Stops at the first problem, so the order of the tests is the order in which the user is asked to
// correct them. saveTaxpayer does not repeat them and expects a form that has passed.
QString checkTaxpayer(const TaxpayerForm& f)
{
    if (QString problema = rutProblem(f.rut, QStringLiteral("del contribuyente")); !problema.isEmpty())
        return problema;
    if (QString problema = upperCasedProblem(f); !problema.isEmpty())
        return problema;
    // The comparison uses the stored form, so the same RUT typed with or without dots meets the
    // same key. f.id goes along so that an edited taxpayer is not taken for its own duplicate.
    if (Contribuyente().Existe(storedRut(f.rut), f.id))
        return QStringLiteral("Ya existe un contribuyente con el RUT ") + f.rut.trimmed() + QLatin1Char('.');
    if (f.nomCorto.trimmed().isEmpty())
        return QStringLiteral("Ingrese el nombre corto del contribuyente.");
    if (Contribuyente().ExisteNomCorto(f.nomCorto, f.id))
        return QStringLiteral("Ya existe un contribuyente con el nombre corto ") + f.nomCorto.trimmed().toUpper()
               + QLatin1Char('.');
    if (f.paterno.trimmed().isEmpty())
        return QStringLiteral("Ingrese la razón social o el apellido paterno.");
    if (f.calle.trimmed().isEmpty() || f.comuna.trimmed().isEmpty())
        return QStringLiteral("Ingrese la dirección y la comuna.");
    // A commune the catalogue lacks is added in the region chosen for it.
    if (f.idRegion < 1 && regionOfCommune(f.comuna) < 1)
        return QStringLiteral("Elija la región de la comuna ") + f.comuna.trimmed().toUpper() + QLatin1Char('.');
    // The postal commune is optional. Once named, it needs a chosen region unless the catalogue
    // already has the commune and with it the region.
    if (!f.comunaPostal.trimmed().isEmpty() && f.idRegionPostal < 1 && regionOfCommune(f.comunaPostal) < 1)
        return QStringLiteral("Elija la región de la comuna postal ") + f.comunaPostal.trimmed().toUpper()
               + QLatin1Char('.');
    if (f.actividadCodigo.trimmed().isEmpty())
        return QStringLiteral("Ingrese el código de actividad económica.");
    if (f.idTipo < 1)
        return QStringLiteral("Elija el tipo de contribuyente.");
    // A company's Form 29 names its representative and its accountant: both are asked for here,
    // not found missing at print.
    const bool empresa = isCompanyRut(f.rut);
    // For a person the representative is optional, but typing a RUT or a first surname makes both
    // compulsory. For a company they are asked for even when all is blank.
    if (empresa || !f.repRut.trimmed().isEmpty() || !f.repPaterno.trimmed().isEmpty()) {
        if (QString problema = rutProblem(f.repRut, QStringLiteral("del representante legal")); !problema.isEmpty())
            return problema;
        if (f.repPaterno.trimmed().isEmpty())
            return QStringLiteral("Ingrese el apellido paterno del representante legal.");
    }
    // The same scheme for the accountant: a RUT, a name or a surname typed on its own makes all
    // three compulsory.
    if (empresa || !f.rutCont.trimmed().isEmpty() || !f.nomCont.trimmed().isEmpty() || !f.patCont.trimmed().isEmpty()) {
        if (QString problema = rutProblem(f.rutCont, QStringLiteral("del contador")); !problema.isEmpty())
            return problema;
        if (f.nomCont.trimmed().isEmpty() || f.patCont.trimmed().isEmpty())
            return QStringLiteral("Ingrese el nombre y el apellido paterno del contador.");
    }
    if (QString problema = phoneProblem(f); !problema.isEmpty())
        return problema;
    if (!f.correo.trimmed().isEmpty() && !validMail(f.correo))
        return QStringLiteral("El correo electrónico no es válido.");
    // A postal address without a postal commune is accepted; a commune without an address is not.
    if (!f.comunaPostal.trimmed().isEmpty() && f.dirPostal.trimmed().isEmpty())
        return QStringLiteral("Ingrese el domicilio postal de la comuna postal.");
    if (f.productos.isEmpty())
        return QStringLiteral("Marque al menos un producto y año en que trabaja el contribuyente.");
    return QString();
}

bool loadTaxpayer(TaxpayerForm& f)
{
    Contribuyente c;
    c.ID_CONTRIB = f.id;
    // The global year is set before the taxpayer is read, as saveTaxpayer and taxpayerRows also
    // do. It stays at the release year afterwards.
    gAnoPrograma = kAnio;
    if (f.id < 1 || !c.Traer())
        return false;
    f.rut = vt::admin::rutForLists(c.NC_RUT).trimmed();
    f.nomCorto = c.NC_NOMCORTO;
    f.nombre = c.NC_NOMBRE;
    f.paterno = c.NC_PATERNO;
    f.materno = c.NC_MATERNO;
    f.calle = c.NC_CALLE;
    f.numero = c.NC_NRO;
    f.depto = c.NC_DEPTO;
    f.ciudad = c.NC_CIUDAD;
    f.giro = c.NC_GIRO;
    f.idTipo = c.ID_TIPOCONTRIB;
    f.idRegion = c.ID_REGION;
    // The form works with names and codes where the row holds keys, so the keys are turned into
    // texts here. saveTaxpayer looks the texts up again among the release year's rows.
    f.comuna =
        firstValue(QStringLiteral("SELECT COM_NOMBRE FROM ADM_COMUNA WHERE ID_COMUNA = ?"), {c.ID_COMUNA}).toString();
    f.actividadCodigo =
        firstValue(QStringLiteral("SELECT ACT_CODIGO FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"), {c.ID_ACTIV}).toString();
    f.actividadDescripcion =
        firstValue(QStringLiteral("SELECT ACT_DESCRIPCION FROM ADM_ACTIVIDAD WHERE ID_ACTIV = ?"), {c.ID_ACTIV})
            .toString();
    // The case flag matters when storing; here it is unpacked with the rest and cast to void to
    // avoid an unused-variable warning.
    for (const auto& [forma, columna, mayusculas] : kPlainColumns) {
        (void)mayusculas;
        f.*forma = (c.*columna).trimmed();
    }
    f.idRegionPostal = c.ID_REGION_POSTAL;
    // Without a postal commune the text is empty, which checkTaxpayer and saveTaxpayer both take
    // as "none".
    f.comunaPostal = c.ID_COMUNA_POSTAL > 0 ? firstValue(QStringLiteral("SELECT COM_NOMBRE FROM ADM_COMUNA WHERE "
                                                                        "ID_COMUNA = ?"),
                                                         {c.ID_COMUNA_POSTAL})
                                                  .toString()
                                            : QString();
    f.rutCont = vt::rutShown(c.NC_RUTCONT);
    f.productos = linksOf(f.id);
    ListConstante_CP ajustes;
    ajustes.Constantes_Contrib_Prod(f.id, programProduct());
    // The representative is reached through a setting whose value is its key: REPRESENTANTE with
    // "15" loads the representative with ID_REP 15. A value that is no number turns into 0 and is
    // skipped. With no setting or no such row, the form's representative fields are left as they
    // came.
    for (const auto& s : ajustes)
        if (s->CONST_CP_NOMBRE.compare(QLatin1String("REPRESENTANTE"), Qt::CaseInsensitive) == 0) {
            Rep_Legal r;
            r.ID_REP = s->Const_CP_Valor.toInt();
            if (r.ID_REP > 0 && r.Traer()) {
                f.repRut = vt::rutShown(r.REP_RUT);
                f.repNombre = r.REP_Nombre;
                f.repPaterno = r.REP_Paterno;
                f.repMaterno = r.REP_Materno;
            }
        }
    return true;
}

// The steps are stored one after another. A false return leaves those before the failed one in
// place, and a new save compares its links with what the database then holds.
bool saveTaxpayer(TaxpayerForm& f, int32_t idUsuario)
{
    gAnoPrograma = kAnio;
    Contribuyente c;
    c.ID_CONTRIB = f.id;
    // An edited taxpayer is read first, so that columns the form does not show keep their values
    // when the row is written.
    if (f.id > 0 && !c.Traer())
        return false;
    int32_t region = 0;
    // The catalogue rows come before the taxpayer because its row refers to their keys. region
    // comes back from the commune's row and may differ from the one on the form.
    const int32_t comuna = communeId(f.comuna, f.idRegion, region);
    int32_t regionPostal = 0;
    const int32_t comunaPostal = communeId(f.comunaPostal, f.idRegionPostal, regionPostal);
    const double actividad = activityId(f.actividadCodigo, f.actividadDescripcion);
    // A postal key of 0 is a failure only when a postal commune was typed.
    if (comuna < 1 || actividad < 1 || (comunaPostal < 1 && !f.comunaPostal.trimmed().isEmpty()))
        return false;
    c.NC_ESTADO = 1;
    c.NC_RUT = storedRut(f.rut);
    c.NC_NOMCORTO = storedUpper(f.nomCorto);
    c.NC_NOMBRE = storedUpper(f.nombre);
    c.NC_PATERNO = storedUpper(f.paterno);
    c.NC_MATERNO = storedUpper(f.materno);
    c.NC_CALLE = storedUpper(f.calle);
    c.NC_NRO = f.numero.trimmed();
    c.NC_DEPTO = f.depto.trimmed();
    c.NC_CIUDAD = storedUpper(f.ciudad);
    c.NC_GIRO = storedUpper(f.giro);
    c.ID_COMUNA = comuna;
    c.ID_REGION = region;
    c.ID_ACTIV = actividad;
    c.ID_TIPOCONTRIB = f.idTipo;
    for (const auto& [forma, columna, mayusculas] : kPlainColumns)
        c.*columna = mayusculas ? storedUpper(f.*forma) : (f.*forma).trimmed();
    c.ID_COMUNA_POSTAL = comunaPostal;
    c.ID_REGION_POSTAL = regionPostal;
    c.NC_RUTCONT = dashedRut(f.rutCont);
    if (!c.Guardar() || c.ID_CONTRIB < 1)
        return false;
    // The links, settings and folder below need this key. Handing it to the form at once also
    // means that saving again after a later failure edits this taxpayer instead of adding another.
    f.id = c.ID_CONTRIB;
    // Guardar reloads the row with the yearly relations it does not write: the year's type,
    // commune and activity are the form's.
    c.ID_TIPOCONTRIB = f.idTipo;
    c.ID_COMUNA = comuna;
    c.ID_REGION = region;
    c.ID_ACTIV = actividad;
    c.ID_COMUNA_POSTAL = comunaPostal;
    c.ID_REGION_POSTAL = regionPostal;
    c.GuardarRelacionesAnio(kAnio);

    // The stored links are brought to the form's by their differences. With 2020 and 2021 stored
    // and 2021 and 2022 on the form, for one product key, 2020 is removed, 2022 added and 2021
    // left untouched.
    const QList<ProductYear> antes = linksOf(f.id);
    for (const ProductYear& p : antes)
        if (!f.productos.contains(ProductYear{p.idProd, p.anio, QString(), 0}) && !c.DELProd(f.id, p.idProd, p.anio))
            return false;
    for (const ProductYear& p : f.productos) {
        // The key is built without description or code, which the equality ignores.
        const ProductYear clave{p.idProd, p.anio, QString(), 0};
        if (!antes.contains(clave) && !c.ADDProd(f.id, p.idProd, p.anio))
            return false;
    }

    if (!f.repRut.trimmed().isEmpty()) {
        Rep_Legal r;
        r.REP_RUT = dashedRut(f.repRut);
        // Looks for a representative already stored under this RUT, so that its row is updated and
        // its key reused.
        r.TraerXRUT();
        // Set again after the lookup, so that the row is stored with the dashed RUT whatever the
        // lookup left in the field.
        r.REP_RUT = dashedRut(f.repRut);
        r.ID_CONTRIB = f.id;
        r.REP_Nombre = storedUpper(f.repNombre);
        r.REP_Paterno = storedUpper(f.repPaterno);
        r.REP_Materno = storedUpper(f.repMaterno);
        r.REP_ESTADO = 1;
        if (!r.Guardar() || r.ID_REP < 1)
            return false;
        // A set, because the setting is kept per product and not per year: a product key linked
        // for several years is written once.
        QSet<int32_t> productos;
        for (const ProductYear& p : f.productos)
            productos.insert(p.idProd);
        for (const int32_t prod : productos)
            if (!Constante_CP().Actualizar(f.id, prod, QStringLiteral("REPRESENTANTE"), QString::number(r.ID_REP),
                                           QStringLiteral("INTEGER")))
                return false;
    }
    // The user who adds it works on it; Guardar already assigned the office's one administrator.
    Usuario u;
    u.ADDContrib(idUsuario, f.id, idUsuario);
    layOutFolder(c.NC_RUT, f.productos);
    return true;
}

bool removeTaxpayer(int32_t idContrib) { return Contribuyente().Eliminar(idContrib); }

// Everything lists the whole register by RUT; other access values list the taxpayers of idUsuario.
QList<TaxpayerRow> taxpayerRows(int32_t idUsuario, Access access)
{
    QList<TaxpayerRow> out;
    gAnoPrograma = kAnio;
    ListContribuyente lista;
    if (access == Access::Everything)
        lista.Contribuyentes(QString(), QString(), QString(), QStringLiteral("NC_RUT"));
    else
        lista.ContribuyenteUsr(idUsuario, 1);
    // Taxpayers in state 2 are left out. simplified() trims and joins the blanks left by empty
    // parts, so a company without given names shows its name with no leading space.
    for (const auto& c : lista)
        if (c->NC_ESTADO != 2)
            out.append(
                {c->ID_CONTRIB, vt::rutShown(c->NC_RUT), c->NC_NOMCORTO,
                 (c->NC_NOMBRE + QLatin1Char(' ') + c->NC_PATERNO + QLatin1Char(' ') + c->NC_MATERNO).simplified()});
    return out;
}

// Returns the first problem as the message to show, empty when the user can be stored. saveUser
// expects a form that has passed.
QString checkUser(const UserForm& f)
{
    if (QString problema = rutProblem(f.rut, QStringLiteral("del usuario")); !problema.isEmpty())
        return problema;
    if (f.nombre.trimmed().isEmpty() || f.paterno.trimmed().isEmpty())
        return QStringLiteral("Ingrese el nombre y el apellido paterno del usuario.");
    if (f.login.trimmed().isEmpty())
        return QStringLiteral("Ingrese el nombre de usuario.");
    // The login is compared trimmed, as saveUser stores it, and f.id goes along so that an edited
    // user does not clash with himself.
    if (Usuario().ExisteLogin(f.login.trimmed(), f.id))
        return QStringLiteral("Ya existe un usuario ") + f.login.trimmed() + QLatin1Char('.');
    // A new user must have a password. On an edit an empty one is accepted and means "unchanged",
    // so the length is tested there when something was typed. The password is not trimmed, so
    // blanks count towards the six.
    if (f.id < 1 && f.clave.size() < 6)
        return QStringLiteral("La clave debe tener al menos 6 caracteres.");
    if (f.id > 0 && !f.clave.isEmpty() && f.clave.size() < 6)
        return QStringLiteral("La clave debe tener al menos 6 caracteres.");
    return QString();
}

bool loadUser(UserForm& f)
{
    Usuario u;
    u.Id_Usuario = f.id;
    if (f.id < 1 || !u.Traer())
        return false;
    f.rut = u.USR_RUT;
    f.nombre = u.USR_NOMBRE;
    f.paterno = u.USR_PATERNO;
    f.materno = u.USR_MATERNO;
    f.login = u.USR_LOGIN;
    // The stored password is not handed to the form. Left empty, it comes back to saveUser as
    // "keep the present one".
    f.clave.clear();
    f.administrador = u.ID_TIPOUSR == Usuario::AdministratorType;
    f.activo = u.USR_ESTADO == 1;
    f.productos = idsOf(QStringLiteral("SELECT ID_PROD FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"), f.id);
    f.contribuyentes = idsOf(QStringLiteral("SELECT ID_CONTRIB FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ?"), f.id);
    return true;
}

bool saveUser(UserForm& f, int32_t admIdUsuario)
{
    Usuario u;
    u.Id_Usuario = f.id;
    // Reading the stored user first is what preserves the password and the creation date on an
    // edit, since both are assigned below under a condition.
    if (f.id > 0 && !u.Traer())
        return false;
    u.USR_RUT = dashedRut(f.rut);
    u.USR_NOMBRE = f.nombre.trimmed();
    u.USR_PATERNO = f.paterno.trimmed();
    u.USR_MATERNO = f.materno.trimmed();
    u.USR_LOGIN = f.login.trimmed();
    if (!f.clave.isEmpty())
        u.USR_CLAVE = f.clave;
    // A user who is not an administrator is stored as type 1.
    u.ID_TIPOUSR = f.administrador ? Usuario::AdministratorType : 1;
    u.USR_ESTADO = f.activo ? 1 : 0;
    u.ADM_ID_USUARIO = admIdUsuario;
    if (f.id < 1)
        u.USR_FECHA_CREACION = QDateTime::currentDateTime();
    u.USR_FECHA_ULT_MODIF = QDateTime::currentDateTime();
    if (!u.Guardar() || u.Id_Usuario < 1)
        return false;
    f.id = u.Id_Usuario;
    // Cleared once stored, so that saving the same form again does not count as a change of
    // password.
    f.clave.clear();

    // Both stored lists are read before anything changes, to work out the differences. With
    // products 1 and 2 stored and 2 and 3 on the form, 1 is withdrawn, 3 granted and 2 left alone.
    // Taxpayers follow the same scheme, and admIdUsuario is recorded with each new assignment.
    const QList<int32_t> productos =
        idsOf(QStringLiteral("SELECT ID_PROD FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ?"), f.id);
    const QList<int32_t> contribuyentes =
        idsOf(QStringLiteral("SELECT ID_CONTRIB FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ?"), f.id);
    for (const int32_t p : productos)
        if (!f.productos.contains(p) && !u.DELProd(f.id, p))
            return false;
    for (const int32_t p : f.productos)
        if (!productos.contains(p) && !u.ADDProd(f.id, p))
            return false;
    for (const int32_t c : contribuyentes)
        if (!f.contribuyentes.contains(c) && !u.DELContrib(f.id, c))
            return false;
    for (const int32_t c : f.contribuyentes)
        if (!contribuyentes.contains(c) && !u.ADDContrib(f.id, c, admIdUsuario))
            return false;
    return true;
}

// An empty text means that the user may be removed. removeUser does not repeat these tests, so
// this is to be asked first.
QString removeUserRefusal(int32_t idUsuario, int32_t consoleUser)
{
    if (idUsuario == consoleUser)
        return QStringLiteral("No puede eliminar el usuario con que trabaja.");
    // Covers a call with no user chosen as well as the reserved one, and gives both the same
    // message.
    if (idUsuario < 1 || idUsuario == Usuario::ReservedId)
        return QStringLiteral("Elija un usuario.");
    return QString();
}

bool removeUser(int32_t idUsuario) { return Usuario().Eliminar(idUsuario); }

// The full name is joined from its three parts, and simplified() removes the blanks an empty
// second surname would leave.
QList<UserRow> userRows()
{
    QList<UserRow> out;
    ListUsuario lista;
    lista.Usuarios();
    for (const auto& u : lista)
        out.append(
            {u->Id_Usuario, u->USR_LOGIN,
             (u->USR_NOMBRE + QLatin1Char(' ') + u->USR_PATERNO + QLatin1Char(' ') + u->USR_MATERNO).simplified()});
    return out;
}

} // namespace vt::console
