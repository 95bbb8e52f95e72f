// The administration data import: taxpayers, representatives, users and their products carried into the
// administration database from the older generation's tables or from text files, each run with a log of
// every line in the installation's LOGs folder.

#include "admin_import/Surrow.h"

#include "admin/AdminDb.h"
#include "admin/PasswordHash.h"
#include "admin_import/ImportLog.h"
#include "admin_import/ImportRoutines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"

namespace Importar {

namespace {

// Both queries in enlazaAdministrador bind this id, so this user is neither counted nor picked as
// the one administrator.
constexpr int32_t kUsuarioReservado = 90;

// The RUT of a text import as stored: eight digits, a dash and the check digit. Empty when the
// field is refused.
QString rutImportado(const QString& campo)
{
    QString limpio = campo;
    // Separators go before validation, so "12.345.678-5", "12345678-5" and "123456785" all reach
    // ValidaRutImportado as "123456785".
    limpio.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char(','));
    QString formateado;
    if (!ValidaRutImportado(limpio, formateado))
        return QString();
    // Callers test only for an empty result, so a refused RUT must never come back as partial
    // text.
    return formateado.remove(QLatin1Char('.'));
}

// The same RUT without the leading zeros of its number, as the older master stores it.
QString sinCerosIzquierda(QString rut)
{
    // Stops at the first character that is not a zero and always leaves one character:
    // "01234567-4" becomes "1234567-4", and a lone "0" stays.
    while (rut.size() > 1 && rut.startsWith(QLatin1Char('0')))
        rut.remove(0, 1);
    return rut;
}

QString citado(const QString& campo) { return QLatin1Char('"') + campo + QLatin1Char('"'); }

bool esNumero(const QString& campo) { return vt::locale::parseNumber(campo).has_value(); }

// The user file's layout: "U" with at least nine fields and a numeric type, or "P" with numbers.
bool ValidaLineaUsuario(const QStringList& campos)
{
    // The later tests call front(), which needs at least one field.
    if (campos.isEmpty())
        return false;
    // usuario() reads fields 1 to 8 without checking the size, so nine fields is the minimum that
    // keeps its indexing in range. The size test comes first because campos[1] may not exist.
    if (campos.front() == QLatin1String("U"))
        return campos.size() >= 9 && esNumero(campos[1]);
    // A "P" line needs at least one product, and a single field that does not parse as a number
    // refuses the whole line, not just that product.
    if (campos.front() == QLatin1String("P")) {
        if (campos.size() < 2)
            return false;
        for (int i = 1; i < campos.size(); ++i)
            if (!esNumero(campos[i]))
                return false;
        return true;
    }
    return false;
}

} // namespace

// One taxpayer-file run: its connection, log and the taxpayer the "R" and "P" lines attach to.
class Surrow_DATOS::Run {
public:
    // The run is built before importaTexto opens the connection and creates the log. It therefore
    // keeps references only, and reads the connection through d_ each time it is used.
    explicit Run(Surrow_DATOS& d) : d_(d), log_(d.log_) {}

    // Expects a line that has passed valida(): front() needs a field, and whatever is neither "C"
    // nor "R" is handled as a product line.
    void linea(int numero, const QStringList& campos)
    {
        numero_ = numero;
        const QString& tipo = campos.front();
        if (tipo == QLatin1String("C"))
            contribuyente(campos);
        else if (tipo == QLatin1String("R"))
            representante(campos);
        else
            productos(campos);
    }
    // A refused taxpayer line: what follows attaches to nobody.
    void olvidaContribuyente() { actual_ = 0; }

private:
    // Valid only while lines are being processed: importaTexto hands out lines only when Conexion
    // is set, and resets it at the end.
    vt::db::Database& db() { return *d_.Conexion; }
    void anota(const QString& texto) { log_.linea(QStringLiteral("LINEA ") + QString::number(numero_) + texto); }
    // Runs a counting query; -1 means the query failed. Callers insert only on an exact 0, or
    // carry on only on an exact 1, so a failed count never leads to a new row.
    qlonglong cuenta(const QString& sql, const QVariantList& valores)
    {
        vt::db::Error err;
        const QVariant n = db().scalar(sql, valores, err);
        return err.ok() ? n.toLongLong() : -1;
    }

    // Checks the line, looks for the RUT, inserts the taxpayer and links the administrator.
    // actual_ ends above 0 only when the "R" and "P" lines that follow have a taxpayer to attach
    // to.
    void contribuyente(const QStringList& c)
    {
        // Cleared before any check, so each early return below leaves the following lines without
        // a taxpayer instead of attaching them to the previous one.
        actual_ = 0;
        if (c[5].trimmed().isEmpty() || c[6].trimmed().isEmpty() || c[8].trimmed().isEmpty()) {
            anota(QStringLiteral(": En esta línea debe ir al menos el RUT, Nombre Corto y Apellido Paterno (si es "
                                 "Persona Natural) o Razón Social (si es Persona Jurídica) del Contribuyente."));
            return;
        }
        const QString rut = rutImportado(c[5]);
        if (rut.isEmpty()) {
            anota(QStringLiteral(": El RUT del Contribuyente (") + citado(c[5]) + QStringLiteral(") no es válido."));
            return;
        }
        // The older master stores the number without leading zeros: both forms are one taxpayer.
        const QVariantList formas{rut, sinCerosIzquierda(rut)};
        // A match with NC_ESTADO = 1 refuses the line and leaves actual_ at 0, so the "R" and "P"
        // lines after it are refused too. A failed count gives -1 and also stops here.
        if (cuenta(
                QStringLiteral("SELECT Count(*) FROM ADM_NCONTRIB WHERE NC_ESTADO = 1 AND (NC_RUT = ? OR NC_RUT = ?)"),
                formas)
            != 0) {
            anota(QStringLiteral(": El RUT del Contribuyente Ya Existe (") + citado(c[5]) + QStringLiteral(")."));
            return;
        }
        // The accountant's RUT is optional and stays empty when field 18 is blank, but one that is
        // present and not valid refuses the whole taxpayer.
        QString rutContador;
        if (!c[18].trimmed().isEmpty()) {
            rutContador = rutImportado(c[18]);
            if (rutContador.isEmpty()) {
                anota(QStringLiteral(": El RUT del Contador (") + citado(c[18]) + QStringLiteral(") no es válido."));
                return;
            }
        }
        // A row found here has an NC_ESTADO other than 1, since the count above has turned the
        // others away. It is not rewritten, but it becomes the current taxpayer, so the "R" and
        // "P" lines that follow attach to it. With several matches the lowest ID_CONTRIB wins.
        vt::db::Error err;
        const QVariant existente = db().scalar(
            QStringLiteral("SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = ? OR NC_RUT = ? ORDER BY ID_CONTRIB"),
            formas, err);
        if (err.ok() && !existente.isNull()) {
            actual_ = existente.toInt();
            anota(QStringLiteral(": Ya existe un Contribuyente con este RUT (") + citado(c[5]) + QStringLiteral(")."));
            return;
        }
        // One text column of the insert: its name, the index of its field in the line and the
        // width handed to AjustaTexto.
        struct Texto {
            const char* columna;
            int campo, ancho;
        };
        // Field 18 is missing from the table because the accountant's RUT is validated apart and
        // bound as NC_RUTCONT. Column names enter the SQL text from this constant table only; what
        // the file supplies is always bound.
        static constexpr Texto kTextos[] = {{"NC_NOMCORTO", 6, 25}, {"NC_NOMBRE", 7, 80},   {"NC_PATERNO", 8, 150},
                                            {"NC_MATERNO", 9, 80},  {"NC_CALLE", 10, 150},  {"NC_NRO", 11, 25},
                                            {"NC_DEPTO", 12, 80},   {"NC_FONO", 13, 50},    {"NC_FAX", 14, 25},
                                            {"NC_GIRO", 15, 250},   {"NC_CIUDAD", 16, 50},  {"NC_NOMFANTA", 17, 150},
                                            {"NC_NOMCONT", 19, 80}, {"NC_PATCONT", 20, 50}, {"NC_MATCONT", 21, 50}};
        // Column names, marks and values are three parallel lists that must grow in step.
        // NC_ESTADO is the literal 1 among the marks, so the seven fixed columns take six values;
        // with the fifteen texts that makes 22 columns and 21 bound values.
        QString columnas =
            QStringLiteral("ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, NC_RUT, NC_RUTCONT");
        QString marcas = QStringLiteral("?, ?, ?, ?, 1, ?, ?");
        QVariantList valores;
        // Fields 1 to 4 fill ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA and ID_REGION in that order; one
        // that is not a number is stored as 0.
        for (int i = 1; i <= 4; ++i)
            valores << vt::locale::parseNumber(c[i]).value_or(0);
        valores << rut << rutContador;
        for (const Texto& t : kTextos) {
            columnas += QStringLiteral(", ") + QString::fromLatin1(t.columna);
            marcas += QStringLiteral(", ?");
            valores << AjustaTexto(c[t.campo], t.ancho);
        }
        if (!db().execute(QStringLiteral("INSERT INTO ADM_NCONTRIB (") + columnas + QStringLiteral(") VALUES (")
                              + marcas + QLatin1Char(')'),
                          valores, err)) {
            anota(QStringLiteral(": No es posible ingresar este Contribuyente (RUT=") + citado(c[5])
                  + QStringLiteral("). Revise el Formato del Archivo."));
            return;
        }
        anota(QStringLiteral(": OK !!. Contribuyente Ingresado Correctamente."));
        // This connection's own insert, not the highest id another workstation may have added.
        actual_ = static_cast<int32_t>(db().lastInsertId());
        // Without a usable id there is no taxpayer to link, and actual_ below 1 makes the
        // following lines refuse themselves.
        if (actual_ > 0)
            enlazaAdministrador();
    }

    // The office's one administrator sees every taxpayer imported; with none or several, nobody.
    void enlazaAdministrador()
    {
        // The same exclusion is bound to the count and to the select, so the select can rely on
        // there being exactly one candidate. A count of 0, 2 or -1 ends the method without a link.
        const QVariantList reservado{kUsuarioReservado};
        if (cuenta(
                QStringLiteral("SELECT COUNT(*) AS NUMUSR FROM ADM_USUARIO WHERE ID_USUARIO <> ? AND ID_TIPOUSR = 2"),
                reservado)
            != 1)
            return;
        vt::db::Error err;
        const QVariant usuario =
            db().scalar(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> ? AND ID_TIPOUSR = 2"),
                        reservado, err);
        if (!err.ok() || usuario.isNull())
            return;
        // Inserts the link only when the pair is not there yet. The outcome is not logged, and the
        // taxpayer stays imported whatever happens here.
        if (cuenta(QStringLiteral("SELECT Count(*) FROM ADM_USUARIO_NCONTRIB WHERE ID_USUARIO = ? AND ID_CONTRIB = ?"),
                   {usuario, actual_})
            == 0)
            db().execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) "
                                        "VALUES (?, ?, ?)"),
                         {usuario, actual_, usuario}, err);
    }

    // Works in two stages: find or create the representative by RUT, then link it to the current
    // taxpayer. One representative can thus serve several taxpayers, with a single ADM_REP_LEGAL
    // row reused for each.
    void representante(const QStringList& c)
    {
        if (actual_ < 1) {
            anota(QStringLiteral(": El Representante no puede ser ingresado si no lo antecede en las líneas anteriores "
                                 "un contribuyente válido."));
            return;
        }
        if (c[1].trimmed().isEmpty() || c[2].trimmed().isEmpty()) {
            anota(QStringLiteral(": En esta línea debe ir al menos el RUT y el Nombre del Representante."));
            return;
        }
        const QString rut = rutImportado(c[1]);
        if (rut.isEmpty()) {
            anota(QStringLiteral(": El RUT del Contribuyente (") + citado(c[1]) + QStringLiteral(") no es válido."));
            return;
        }
        // Built once because two different failures below, no usable id and no link, report the
        // same text.
        const QString noAsociado =
            QStringLiteral(": No se pudo asociar este Representante (RUT=") + citado(c[1]) + QStringLiteral(").");
        vt::db::Error err;
        // A representative already stored is used as it is; the names on this line do not update
        // it.
        QVariant id = db().scalar(QStringLiteral("SELECT ID_REP FROM ADM_REP_LEGAL WHERE REP_RUT = ? ORDER BY ID_REP"),
                                  {rut}, err);
        // Only a lookup that succeeded and found nothing leads to an insert. A failed lookup skips
        // this block and is caught by the err test below it.
        if (err.ok() && id.isNull()) {
            if (!db().execute(QStringLiteral("INSERT INTO ADM_REP_LEGAL (REP_RUT, REP_NOMBRE, REP_PATERNO, "
                                             "REP_MATERNO, REP_ESTADO) VALUES (?, ?, ?, ?, 1)"),
                              {rut, AjustaTexto(c[2], 80), AjustaTexto(c[3], 50), AjustaTexto(c[4], 50)}, err)) {
                anota(QStringLiteral(": No es posible ingresar este Representante (RUT=") + citado(c[1])
                      + QStringLiteral(")."));
                return;
            }
            id = db().lastInsertId();
        }
        // Covers both ways of arriving here: a lookup that failed, and an insert that gave back no
        // positive id.
        if (!err.ok() || id.isNull() || id.toLongLong() < 1) {
            anota(noAsociado);
            return;
        }
        // Three outcomes: above 0 the link exists and counts as success, below 0 the query failed,
        // and exactly 0 leads to the insert.
        const qlonglong enlaces = cuenta(
            QStringLiteral("SELECT Count(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"), {id, actual_});
        if (enlaces > 0) {
            anota(QStringLiteral(": OK !!. Este Representante ya se encontraba asociado."));
            return;
        }
        // The order matters: a negative count short-circuits, so no link is inserted when it is
        // unknown whether one exists.
        if (enlaces < 0
            || !db().execute(QStringLiteral("INSERT INTO ADM_REP_CONTRIB (ID_REP, ID_CONTRIB) VALUES (?, ?)"),
                             {id, actual_}, err)) {
            anota(noAsociado);
            return;
        }
        anota(QStringLiteral(": OK !!. Representante Ingresado y Asociado Correctamente."));
    }

    // Links each product of the line to the current taxpayer for the working year. Products are
    // handled one by one, so one that fails does not stop the rest, and the whole line gives a
    // single log entry.
    void productos(const QStringList& c)
    {
        if (actual_ < 1) {
            anota(QStringLiteral(": Los Productos no pueden ser ingresados si no los antecede en las líneas anteriores "
                                 "algún contribuyente válido."));
            return;
        }
        // importaTexto sets the year before the first line is read, so all links of a run carry
        // the same one.
        const int16_t anio = d_.AnioTrabajo;
        QString lista;
        for (int i = 1; i < c.size(); ++i) {
            const int16_t producto = IdProducto(c[i]);
            QString estado;
            // IdProducto gives 0 for a text it does not know; no row is written and the field is
            // only marked in the log.
            if (producto == 0)
                estado = QStringLiteral("(No Existe.) ");
            else {
                // Taxpayer, product and year together identify a link, so the same product may be
                // linked again for another year. The one list feeds both the count and the insert,
                // whose marks follow the same order.
                const QVariantList clave{actual_, producto, anio};
                vt::db::Error err;
                if (cuenta(
                        QStringLiteral("SELECT Count(*) FROM ADM_PROD_POR_NCONTRIB WHERE ID_CONTRIB = ? AND ID_PROD = "
                                       "? AND PPNC_ANIO = ?"),
                        clave)
                    != 0)
                    estado = QStringLiteral("(Ya Existe Asociación.) ");
                else if (db().execute(
                             QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) "
                                            "VALUES (?, ?, ?)"),
                             clave, err))
                    estado = QStringLiteral("(OK.!! Asociado.) ");
                else
                    estado = QStringLiteral("(Sin Asociar.) ");
            }
            // Each field is followed by its own result: an unknown "ABC" adds "ABC(No Existe.) ".
            lista += c[i] + estado;
        }
        anota(QStringLiteral(": Productos: ") + lista);
    }

    Surrow_DATOS& d_;
    vt::adminimport::ImportLog& log_;
    int numero_ = 0;
    // ID_CONTRIB of the current taxpayer, 0 when there is none. "C" lines set it and "R" and "P"
    // lines only read it, which is why the order of lines in the file matters.
    int32_t actual_ = 0;
};

// One user-file run: the user the "P" lines attach to.
class Surrow_DATOS::UserRun {
public:
    // Date and time are taken once, so every user created in the run carries the same creation
    // date and modification time, however long the file takes.
    explicit UserRun(Surrow_DATOS& d) : d_(d), hoy_(QDate::currentDate()), ahora_(QDateTime::currentDateTime()) {}

    // ValidaLineaUsuario lets only "U" and "P" lines through, so the else branch means "P".
    void linea(int numero, const QStringList& campos)
    {
        numero_ = numero;
        if (campos.front() == QLatin1String("U"))
            usuario(campos);
        else
            productos(campos);
    }
    // Called for a "U" line refused by its layout; without it the "P" lines after it would add
    // their products to the previous user.
    void olvidaUsuario() { actual_ = 0; }

private:
    vt::db::Database& db() { return *d_.Conexion; }
    void anota(const QString& texto) { d_.log_.linea(QStringLiteral("LINEA ") + QString::number(numero_) + texto); }

    // Checks the line, looks for the login and inserts the user if it is new. As with taxpayers,
    // actual_ decides whether the "P" lines that follow are accepted.
    void usuario(const QStringList& c)
    {
        // Whatever refuses the line, what follows attaches to nobody.
        actual_ = 0;
        if (c[1].trimmed().isEmpty() || c[3].trimmed().isEmpty() || c[6].trimmed().isEmpty()
            || c[7].trimmed().isEmpty()) {
            anota(QStringLiteral(": Una línea de usuario debe tener por lo menos el Tipo, Nombre, Login y Clave."));
            return;
        }
        // The user's RUT is optional. Separators are stripped before the empty test, so a field
        // holding just "-" counts as no RUT and does not refuse the line.
        QString rut = c[2];
        rut.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char(','));
        rut = rut.trimmed();
        if (!rut.isEmpty()) {
            rut = rutImportado(rut);
            if (rut.isEmpty()) {
                anota(QStringLiteral(": Rut (") + citado(c[2]) + QStringLiteral(") del Usuario no es Válido."));
                return;
            }
        }
        vt::db::Error err;
        // Both sides are upper-cased, so "ana" finds a stored "ANA". The existing user keeps its
        // data and password, yet becomes the current one, so the "P" lines that follow can still
        // add products to it.
        const QVariant existente = db().scalar(
            QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE UCase(USR_LOGIN) = ? ORDER BY ID_USUARIO"),
            {c[6].trimmed().toUpper()}, err);
        if (err.ok() && !existente.isNull()) {
            actual_ = existente.toInt();
            anota(QStringLiteral(": Ya existe un Usuario con este LOGIN (") + citado(c[6]) + QStringLiteral(")."));
            return;
        }
        const std::optional<double> tipo = vt::locale::parseNumber(c[1]);
        // The password as written: a comma in it stays a comma.
        const QString hash = vt::admin::hashPassword(c[7].trimmed());
        // An empty hash refuses the user before the insert is tried. Type 2 is kept and any other
        // number is stored as 1: "3" gives 1. The hash is bound whole, without AjustaTexto,
        // because a shortened hash could no longer match its password.
        if (hash.isEmpty()
            || !db().execute(
                QStringLiteral("INSERT INTO ADM_USUARIO (ID_TIPOUSR, ADM_ID_USUARIO, USR_RUT, USR_NOMBRE, "
                               "USR_PATERNO, USR_MATERNO, USR_LOGIN, USR_CLAVE, USR_CORREO, USR_FECHA_CREACION, "
                               "USR_ESTADO, USR_PREGUNTA, USR_RESPUESTA, USR_FECHA_ULT_MODIF) VALUES (?, 0, ?, ?, ?, "
                               "?, ?, ?, ?, ?, 1, '', '', ?)"),
                {tipo && *tipo == 2 ? 2 : 1, rut, AjustaTexto(c[3], 80), AjustaTexto(c[4], 50), AjustaTexto(c[5], 50),
                 AjustaTexto(c[6], 25), hash, AjustaTexto(c[8], 100), hoy_, ahora_},
                err)) {
            anota(QStringLiteral(": No es posible ingresar este Usuario (RUT=") + citado(c[2])
                  + QStringLiteral(" y Nombre=") + citado(c[3]) + QStringLiteral(")."));
            return;
        }
        anota(QStringLiteral(": OK !!. Usuario Ingresado Correctamente."));
        actual_ = static_cast<int32_t>(db().lastInsertId());
    }

    // Here the fields are numeric product codes, not the texts IdProducto reads for taxpayers.
    void productos(const QStringList& c)
    {
        if (actual_ < 1) {
            anota(QStringLiteral(": Los Productos no pueden ser ingresados si no los antecede en las líneas anteriores "
                                 "algún usuario válido."));
            return;
        }
        QString lista;
        for (int i = 1; i < c.size(); ++i) {
            vt::db::Error err;
            // Turns the code into the ID_PROD of the working year, since PROD_CODIGO is matched
            // together with PROD_ANIO. The link stores only that ID_PROD and so needs no year of
            // its own.
            const QVariant producto = db().scalar(
                QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO = ? AND PROD_ANIO = ? ORDER BY "
                               "ID_PROD"),
                {vt::locale::parseNumber(c[i]).value_or(0), d_.AnioTrabajo}, err);
            // Evaluated left to right: the insert runs only after a successful lookup with a
            // positive id. An unknown code, a failed lookup and a failed insert all end as "(Sin
            // Asociar.)".
            const bool asociado =
                err.ok() && producto.toLongLong() > 0
                && db().execute(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                                {actual_, producto}, err);
            lista += c[i] + (asociado ? QStringLiteral("(OK.!! Asociado.) ") : QStringLiteral("(Sin Asociar.) "));
        }
        anota(QStringLiteral(": Productos: ") + lista);
    }

    Surrow_DATOS& d_;
    const QDate hoy_;
    const QDateTime ahora_;
    int numero_ = 0;
    // ID_USUARIO of the current user, 0 when there is none; set by "U" lines and required by "P"
    // lines.
    int32_t actual_ = 0;
};

Surrow_DATOS::Surrow_DATOS(vt::adminimport::Pregunta* pregunta) : pregunta_(pregunta) {}
Surrow_DATOS::~Surrow_DATOS() = default;

// What a text import does with its lines.
struct Surrow_DATOS::Lector {
    virtual ~Lector() = default;
    // Decides by layout alone whether a line may be processed; linea() relies on it when it
    // indexes the fields.
    virtual bool valida(const QStringList& campos) = 0;
    virtual void linea(int numero, const QStringList& campos) = 0;
    // Called instead of linea() for a refused line, so the reader can drop its current owner. The
    // list has at least one field, since blank lines never get this far.
    virtual void rechazada(const QStringList& campos) = 0;
};

// The frame shared by both text imports: open the connection, create the log, read the file, pass
// each line to the reader, close and build the final message. The reader decides what a line
// means; numbering, blank lines and refused layouts are settled here.
void Surrow_DATOS::importaTexto(const QString& prefijoLog, const QVariant& RutaYArch, QVariant& msgFinal,
                                QVariant& NomArchResult, Lector& lector)
{
    vt::db::Error err;
    // A failed connection does not end the run at once: the log is created first, so that the
    // failure can be written to it.
    Conexion = vt::admin::openAdminConnection(err);
    // The leading :: is required, because inside the class the plain name means the member being
    // assigned.
    RaizInstalacion = ::RaizInstalacion();
    vt::adminimport::ImportLog& log = log_;
    // Without a log nothing is imported, and msgFinal and NomArchResult keep what the caller
    // passed in.
    if (!log.crea(RaizInstalacion, prefijoLog, NomArchLog))
        return;
    NomArchResult = NomArchLog;
    // anioTrabajo() uses the connection, so without one the fallback year is set directly.
    AnioTrabajo = Conexion ? anioTrabajo() : int16_t(2009);
    const std::optional<QStringList> lineas = vt::adminimport::leeLineas(RutaYArch.toString());
    // Three cases are told apart: no connection or unreadable file, a file without lines, and
    // lines to process. If both connection and file fail, the message names the administration
    // database.
    if (!Conexion || !lineas)
        log.linea(QStringLiteral("¡¡¡ No fue posible abrir ")
                  + (!Conexion ? QStringLiteral("la base de administración") : RutaYArch.toString())
                  + QStringLiteral(" !!!"));
    else if (lineas->isEmpty())
        log.linea(QStringLiteral("¡¡¡ EL FORMATO DEL ARCHIVO NO ES VALIDO. (SIN DATOS) !!!"));
    else {
        // Every line is read: an empty one in the middle does not end the file.
        int numero = 0;
        for (const QString& texto : *lineas) {
            LineaActual = texto.trimmed();
            // Counted before any test, so blank and refused lines keep their number and the log
            // matches the file. With three lines and the second one blank, the log shows "LINEA 2:
            // Sin Información." and a total of 3.
            ++numero;
            const QString prefijo = QStringLiteral("LINEA ") + QString::number(numero);
            if (LineaActual.isEmpty()) {
                log.linea(prefijo + QStringLiteral(": Sin Información."));
                continue;
            }
            // Empty fields are kept, so positions stay fixed: "C;1;;5" gives four fields with "5"
            // at index 3.
            const QStringList campos = LineaActual.split(QLatin1Char(';'));
            if (!lector.valida(campos)) {
                lector.rechazada(campos);
                log.linea(prefijo + QStringLiteral(": El formato de la línea no es válido."));
                continue;
            }
            lector.linea(numero, campos);
        }
        log.linea(QStringLiteral("Número total de registros procesados: ") + QString::number(numero)
                  + QLatin1Char('.'));
    }
    // Reached with or without imported lines, so once the log exists it is closed, the connection
    // is released and the caller gets a final message.
    log.cierra();
    Conexion.reset();
    msgFinal = vt::adminimport::mensajeFinal(RaizInstalacion, NomArchLog);
}

// The working year of the product links: CONST_VALOR of constant 1, 2009 without it.
int16_t Surrow_DATOS::anioTrabajo()
{
    vt::db::Error err;
    // Needs an open connection. A failed query, a null value or a text that is not a number all
    // lead to 2009.
    const QVariant v =
        Conexion->scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 1"), err);
    const std::optional<double> anio =
        err.ok() && !v.isNull() ? vt::locale::parseNumber(v.toString().trimmed()) : std::nullopt;
    return anio ? static_cast<int16_t>(*anio) : int16_t(2009);
}

// The returned QVariant is always empty; the caller gets its results through msgFinal and
// NomArchResult.
QVariant Surrow_DATOS::Importar_Contrib(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult)
{
    // Joins the shared reading loop to a Run that lives for this call only, so no taxpayer carries
    // over from one import to the next.
    struct LectorContribuyentes : Lector {
        Run run;
        explicit LectorContribuyentes(Surrow_DATOS& d) : run(d) {}
        bool valida(const QStringList& campos) override { return ValidaLinea(campos); }
        void linea(int numero, const QStringList& campos) override { run.linea(numero, campos); }
        // A taxpayer line that cannot be read attaches what follows to nobody.
        void rechazada(const QStringList& campos) override
        {
            // Only a refused "C" line clears the taxpayer. After a refused "R" or "P" line the
            // current one stays, and later lines still attach to it.
            if (campos.front() == QLatin1String("C"))
                run.olvidaContribuyente();
        }
    } lector(*this);
    importaTexto(QStringLiteral("Import_Contr_"), RutaYArch, msgFinal, NomArchResult, lector);
    return {};
}

QVariant Surrow_DATOS::Importar_Usuarios(const QVariant& RutaYArch, QVariant& msgFinal, QVariant& NomArchResult)
{
    // The counterpart for user files: the same loop and log, with ValidaLineaUsuario as the layout
    // test and a UserRun that starts without a user.
    struct LectorUsuarios : Lector {
        UserRun run;
        explicit LectorUsuarios(Surrow_DATOS& d) : run(d) {}
        bool valida(const QStringList& campos) override { return ValidaLineaUsuario(campos); }
        void linea(int numero, const QStringList& campos) override { run.linea(numero, campos); }
        // A user line that cannot be read attaches what follows to nobody.
        void rechazada(const QStringList& campos) override
        {
            // A refused "P" line keeps the current user, so the next "P" line can still add
            // products.
            if (campos.front() == QLatin1String("U"))
                run.olvidaUsuario();
        }
    } lector(*this);
    importaTexto(QStringLiteral("Import_Usuarios_"), RutaYArch, msgFinal, NomArchResult, lector);
    return {};
}

} // namespace Importar
