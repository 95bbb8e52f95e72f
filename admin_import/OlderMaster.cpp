// The rules of the older generation's taxpayer master as the import reads it: its RUT form, the phone
// split, the regime flags of INT2 and the product flags of CAMPO5.

#include "admin_import/OlderMaster.h"
#include "admin/AdminDb.h"
#include "admin/PasswordHash.h"
#include "admin_import/ImportLog.h"
#include "admin_import/ImportRoutines.h"
#include "admin_import/Surrow.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dbf/Dbf.h"
#include "platform/fs/Files.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <algorithm>

namespace vt::adminimport {

QString rutMaestro(const QVariant& valor)
{
    // Marks are stripped before the hyphen is put back, so "12.345.678-5", "12345678-5" and
    // "123456785" all give "12345678-5". Passing a result in again returns it unchanged, and an
    // empty text stays empty instead of becoming a lone hyphen.
    const QString bare = RutSinSimbolos(valor);
    return bare.isEmpty() ? QString() : bare.left(bare.size() - 1) + QLatin1Char('-') + bare.right(1);
}

Telefono divideTelefono(QString texto)
{
    // The leading "56" is removed only from texts of ten characters or more, so a shorter number
    // that happens to begin with 56 keeps its digits. "56221234567" becomes "221234567" and is
    // split into area "22" and number "1234567".
    if (texto.size() >= 10 && texto.startsWith(QLatin1String("56")))
        texto.remove(0, 2);
    if (texto.size() >= 8)
        return {texto.left(2), texto.mid(2)};
    // Seven characters or fewer hold no area: "5612345" comes back whole as the number, with the
    // area empty.
    return {QString(), texto};
}

QStringList regimenes(const QString& int2)
{
    static constexpr std::pair<int, const char*> kRegimenes[] = {
        {1, "14BIS"}, {2, "LEY"}, {4, "DL600"}, {8, "DL701"}, {16, "DS341"}};
    QStringList nombres;
    const std::optional<double> v = vt::locale::parseNumber(int2);
    if (!v)
        return nombres;
    // The field holds 200 plus the sum of the flags. 205 leaves 5, which is 1 + 4, and gives
    // "14BIS" and "DL600".
    const long long bits = std::llround(*v) - 200;
    // 31 is the sum of the five flags, so 200 (none set) and 232 (past the last combination) both
    // give an empty list.
    if (bits < 1 || bits > 31)
        return nombres;
    for (const auto& [bit, nombre] : kRegimenes)
        if (bits & bit)
            nombres << QString::fromLatin1(nombre);
    return nombres;
}

std::vector<int16_t> productosMarcados(const QString& campo5)
{
    std::vector<int16_t> productos;
    // The length is tested before at() is used below; a shorter text marks no product at all, even
    // if it contains a "1".
    if (campo5.size() < 32)
        return productos;
    for (const ProductoMaestro& p : kProductosMaestro)
        if (campo5.at(p.posicion - 1) == QLatin1Char('1'))
            productos.push_back(p.producto);
    return productos;
}

} // namespace vt::adminimport

namespace Importar {

namespace {

using Fila = std::map<QString, QString>;

// Every row of a dBASE table of PAR, columns by their upper-case names, values trimmed. nullopt
// when the table cannot be opened: its phase then adds nothing.
std::optional<std::vector<Fila>> leeTabla(const QString& raiz, const char* nombre)
{
    auto& e = vt::dbf::engine();
    const QString ruta = vt::fs::findFile(vt::fs::nativePath(raiz + QStringLiteral("PAR/")) + QLatin1Char('/')
                                          + QString::fromLatin1(nombre) + QStringLiteral(".dbf"));
    // A missing table and one that cannot be opened answer alike, so the caller has one case to
    // handle: it skips that phase.
    if (ruta.isEmpty())
        return std::nullopt;
    const int16_t area = e.use(ruta, QString::fromLatin1(nombre), vt::dbf::kModeExclusive);
    if (area < 1)
        return std::nullopt;
    std::vector<Fila> filas;
    const QList<vt::dbf::FieldDef> campos = e.fields();
    // In dBASE terms this is SET DELETED ON, which hides the rows marked as deleted. It comes
    // before goTop so that the first row is chosen under it too.
    e.setDeleted(true);
    for (e.goTop(); !e.eof(); e.skip()) {
        Fila f;
        // The names are stored in upper case because campo looks them up by upper-case literals.
        // The table is read whole into memory, so it can be closed before any row is processed.
        for (const vt::dbf::FieldDef& c : campos)
            f[c.name.toUpper()] = TextoCampo(e.getString(c.name));
        filas.push_back(std::move(f));
    }
    e.close();
    return filas;
}

QString campo(const Fila& f, const char* nombre)
{
    const auto it = f.find(QString::fromLatin1(nombre));
    // A column the table lacks reads as empty text, and the caller cannot tell it from a blank
    // one.
    return it == f.end() ? QString() : it->second;
}

// The RUT with its number zero-padded to eight digits, as the text imports store it.
QString rutConCeros(const QString& rut)
{
    const qsizetype guion = rut.lastIndexOf(QLatin1Char('-'));
    // "1234567-4" becomes "01234567-4". A number that already has eight digits or more is
    // unchanged, and so is a text without a hyphen.
    return guion < 0 ? rut : rut.left(guion).rightJustified(8, QLatin1Char('0')) + rut.mid(guion);
}

} // namespace

// Carries one run of the import: it writes through the connection and log of the Surrow_DATOS it
// refers to, and keeps the totals and the last overwrite answer between rows. The phases build on
// each other: usuarios links users to taxpayers that contribuyentes stored, and derechos gives
// rights to users that usuarios added. As a nested class it may use the private members of
// Surrow_DATOS.
class Surrow_DATOS::OlderMaster {
public:
    OlderMaster(Surrow_DATOS& d) : d_(d) {}

    void contribuyentes(const std::vector<Fila>& filas)
    {
        for (const Fila& f : filas)
            contribuyente(f);
    }

    // RUTCONTR has two meanings here. A value beginning with "O" makes the row a user, with that
    // whole value as the password; any other value is the RUT of a taxpayer to be linked to the
    // user named in the row.
    void usuarios(const std::vector<Fila>& filas)
    {
        QString anterior;
        qlonglong id = 0;
        for (const Fila& f : filas) {
            const QString nombre = campo(f, "USUARIO").toUpper();
            const QString clave = campo(f, "RUTCONTR").toUpper();
            if (nombre == QLatin1String("INICIAL"))
                continue;
            if (clave.startsWith(QLatin1Char('O'))) {
                // Name and password are checked together, so a repeated run does not add the user
                // again, while the same name with another password is added as a further user.
                if (!existeUsuario(nombre, clave))
                    InsertaUsuario(db(), nombre, clave);
                continue;
            }
            // The id is looked up once for a run of rows with the same name. A user's own row
            // therefore has to come before the link rows: an id that was not found stays 0 until
            // the name changes.
            if (nombre != anterior) {
                anterior = nombre;
                id = idUsuario(nombre);
            }
            if (id < 1)
                continue;
            const QString rut = vt::adminimport::rutMaestro(clave);
            vt::db::Error err;
            // The taxpayer may be stored with or without leading zeros, so both forms are
            // searched; if several rows match, the lowest id is taken.
            const QVariant contrib = db().scalar(
                QStringLiteral(
                    "SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE NC_RUT = ? OR NC_RUT = ? ORDER BY ID_CONTRIB"),
                {rut, rutConCeros(rut)}, err);
            if (err.ok() && !contrib.isNull() && !existe(QStringLiteral("ADM_USUARIO_NCONTRIB"), id, contrib))
                InsertaUsuarioContrib(db(), static_cast<int16_t>(id), static_cast<int16_t>(contrib.toInt()));
        }
    }

    void derechos(const std::vector<Fila>& filas)
    {
        for (const Fila& f : filas) {
            const QString nombre = campo(f, "USUARIO").toUpper();
            if (nombre == QLatin1String("INICIAL"))
                continue;
            const qlonglong id = idUsuario(nombre);
            if (id < 1)
                continue;
            for (const char* columna : {"F29", "P01", "CER", "F22", "FUT"}) {
                // An empty column grants the product and any text in it withholds it.
                if (!campo(f, columna).isEmpty())
                    continue;
                const int16_t producto = vt::adminimport::productoDeColumna(columna);
                // A failed count also converts to 0, so the insert needs err.ok() as well. That
                // test stands after the count because && evaluates from left to right and err is
                // filled by the query.
                vt::db::Error err;
                // A second run adds no second right.
                if (db().scalar(QStringLiteral("SELECT Count(*) FROM ADM_PROD_POR_USUARIO WHERE ID_USUARIO = ? AND "
                                               "ID_PROD = ?"),
                                {id, producto}, err)
                            .toLongLong()
                        == 0
                    && err.ok())
                    db().execute(QStringLiteral("INSERT INTO ADM_PROD_POR_USUARIO (ID_USUARIO, ID_PROD) VALUES (?, ?)"),
                                 {id, producto}, err);
            }
        }
    }

    // A row raises one of the two totals, except a row without a RUT, which is passed over and
    // counted in neither.
    int importados = 0, noImportados = 0;

private:
    // Dereferences the connection, so the phases may run only once Conexion is set;
    // Importar_BV2008 tests this before it calls them.
    vt::db::Database& db() { return *d_.Conexion; }
    void anota(const QString& rut, const QString& texto)
    {
        d_.log_.linea(QStringLiteral("Contribuyente RUT:") + rut + texto);
    }

    bool existe(const QString& tabla, const QVariant& usuario, const QVariant& contrib)
    {
        vt::db::Error err;
        const qlonglong n = db().scalar(QStringLiteral("SELECT Count(*) FROM ") + tabla
                                            + QStringLiteral(" WHERE ID_USUARIO = ? AND "
                                                             "ID_CONTRIB = ?"),
                                        {usuario, contrib}, err)
                                .toLongLong();
        // A failed check answers as if the link existed, so the callers add nothing when they
        // cannot be sure. The table name is joined into the statement because a placeholder cannot
        // stand for one; the callers pass fixed names.
        return !err.ok() || n > 0;
    }

    // Answers 0 for no user as well as for a failure, and the callers skip ids below 1. The name
    // is compared as InsertaUsuario stored it in USR_NOMBRE; among several users the lowest id
    // wins.
    qlonglong idUsuario(const QString& nombre)
    {
        vt::db::Error err;
        const QVariant id =
            db().scalar(QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE USR_NOMBRE = ? ORDER BY ID_USUARIO"),
                        {nombre}, err);
        return err.ok() ? id.toLongLong() : 0;
    }

    // A user of that name (any case) whose stored password accepts the one given.
    bool existeUsuario(const QString& nombre, const QString& clave)
    {
        vt::db::Error err;
        auto rs = db().openRecordset(QStringLiteral("SELECT USR_CLAVE FROM ADM_USUARIO WHERE UCase(USR_NOMBRE) = ?"),
                                     {nombre}, err);
        // The password can be checked only against each stored form in turn, not in the WHERE
        // clause, and several users may share the name, so the search goes on until one accepts
        // it.
        for (; err.ok() && !rs.eof(); rs.moveNext())
            if (vt::admin::passwordMatches(clave, rs.value(0).toString()))
                return true;
        return false;
    }

    void contribuyente(const Fila& f)
    {
        const QString bare = RutSinSimbolos(campo(f, "RUTCONTR"));
        if (bare.isEmpty())
            return;
        const QString rut = vt::adminimport::rutMaestro(bare);
        // A number of eight zeros marks the demonstration taxpayer: "00000000-0" is logged and
        // counted as not imported before the database is asked anything.
        if (bare.left(bare.size() - 1) == QLatin1String("00000000")) {
            anota(rut, QStringLiteral(" no pudo ser importado porque es un Contribuyente DEMO."));
            ++noImportados;
            return;
        }
        // The text imports keep the number with leading zeros: both forms are one taxpayer.
        const QVariantList formas{rut, rutConCeros(rut)};
        vt::db::Error err;
        // Only rows with NC_ESTADO 1 count as existing. A taxpayer stored solely in another state
        // is imported as new, without a question, and the older row stays.
        const qlonglong activos =
            db().scalar(
                    QStringLiteral("SELECT Count(*) FROM ADM_NCONTRIB WHERE NC_ESTADO = 1 AND (NC_RUT = ? OR NC_RUT "
                                   "= ?)"),
                    formas, err)
                .toLongLong();
        // Answers 1 and 3 hold for the rest of the run and stop further questions: 1 keeps every
        // existing taxpayer, 3 overwrites every one. Answer 2 overwrites this taxpayer and the
        // next one found is asked about again. With nobody to ask the answer is 0, which keeps the
        // stored taxpayer.
        if (activos > 0 && respuesta_ != 1 && respuesta_ != 3)
            respuesta_ =
                d_.pregunta_
                    ? d_.pregunta_->pregunta(QStringLiteral("El contribuyente ") + NormalizaTexto(campo(f, "NOMCORTO"))
                                             + QStringLiteral("  RUT: ") + rut
                                             + QStringLiteral("  ya existe.\r\n ¿Desea sobreescribir la "
                                                              "información?"))
                    : int16_t(0);
        // Only 2 and 3 let an existing taxpayer be overwritten; a new one passes here whatever was
        // answered before.
        if (activos > 0 && respuesta_ != 2 && respuesta_ != 3) {
            anota(rut, QStringLiteral(" no pudo ser importado porque ya existe."));
            ++noImportados;
            return;
        }
        QString notas;
        // notas comes back with the data that could not be matched. It does not stop the import,
        // it just changes the log line below from plain success to success with a list.
        const int32_t nuevo = escribe(f, rut, formas, activos > 0, notas, err);
        if (nuevo < 1) {
            anota(rut, QStringLiteral(" no pudo ser importado. Error(") + err.text + QLatin1Char(')'));
            ++noImportados;
            return;
        }
        anota(rut, notas.isEmpty() ? QStringLiteral(" fue importado exitosamente.")
                                   : QStringLiteral(" fue importado, pero los siguientes datos no son validos o no "
                                                    "fueron encontrados: ")
                                         + notas + QLatin1Char('.'));
        ++importados;
    }

    // The taxpayer's row and what hangs on it, in one transaction: an overwrite that cannot
    // write the new row keeps the old one. The new id, or 0 with err filled.
    int32_t escribe(const Fila& f, const QString& rut, const QVariantList& formas, bool reemplaza, QString& notas,
                    vt::db::Error& err)
    {
        // The early returns below leave tx without a commit, which is what keeps the deletions of
        // an overwrite from lasting when a later step fails.
        vt::db::Transaction tx(db(), err);
        if (!err.ok())
            return 0;
        if (reemplaza) {
            // ADM_NCONTRIB must stay last. Each statement finds its ids through a subquery on that
            // table, so once its rows were gone the other tables would match nothing and keep
            // their rows.
            for (const char* t : {"ADM_CONSTANTE_CONTRIB_PROD", "ADM_PROD_POR_NCONTRIB", "ADM_REP_CONTRIB",
                                  "ADM_USUARIO_NCONTRIB", "ADM_NCONTRIB"})
                if (!db().execute(
                        QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)
                            + QStringLiteral(" WHERE ID_CONTRIB IN (SELECT ID_CONTRIB FROM ADM_NCONTRIB WHERE "
                                             "NC_ESTADO = 1 AND (NC_RUT = ? OR NC_RUT = ?))"),
                        formas, err))
                    return 0;
        }
        // A look-up that answers "0" is noted in faltan, and the taxpayer is stored all the same
        // with 0 in that column.
        const QString tipo = BuscaTipoContrib(rut, campo(f, "TIPOEMP"), campo(f, "CAMPO7"));
        QStringList faltan;
        if (tipo == QLatin1String("0"))
            faltan << QStringLiteral("Tipo de Empresa");
        const QString codigo = campo(f, "CAMPO20");
        const QString actividad = BuscaActividad(db(), codigo);
        if (actividad == QLatin1String("0"))
            faltan << (codigo.isEmpty() ? QStringLiteral("Codigo Actividad (Sin código de Actividad)")
                                        : QStringLiteral("Codigo Actividad (") + codigo + QLatin1Char(')'));
        int16_t region = 0;
        const QString nombreComuna = campo(f, "COMUNA");
        const QString comuna = BuscaComuna(db(), nombreComuna, region);
        // An empty commune is stored as 0 without a note, whereas an empty activity code above is
        // reported.
        if (comuna == QLatin1String("0") && !nombreComuna.isEmpty())
            faltan << QStringLiteral("Comuna (") + nombreComuna + QLatin1Char(')');
        notas = faltan.join(QStringLiteral(", "));
        const auto fono = vt::adminimport::divideTelefono(campo(f, "FONO"));
        const auto fax = vt::adminimport::divideTelefono(campo(f, "FAX"));
        // Used for names, street and similar texts. The postal address and the mail address are
        // taken with campo instead, because NormalizaTexto would turn a "+" into "E" and a ","
        // into ".".
        const auto limpio = [&f](const char* c) { return NormalizaTexto(campo(f, c)); };
        // The values follow the order of the columns, but NC_ESTADO and NC_MATCONT are written in
        // the statement itself, as 1 and an empty text, and have no entry in the list. A new
        // column has to be added at the same place in both.
        if (!db().execute(
                QStringLiteral("INSERT INTO ADM_NCONTRIB (ID_TIPOCONTRIB, ID_ACTIV, ID_COMUNA, ID_REGION, NC_ESTADO, "
                               "NC_RUT, NC_DIR_POSTAL, NC_CORREO, NC_NOMCORTO, NC_NOMBRE, NC_PATERNO, NC_MATERNO, "
                               "NC_CALLE, NC_NRO, NC_DEPTO, NC_CODAREA, NC_FONO, NC_CODAREAFAX, NC_FAX, NC_GIRO, "
                               "NC_CIUDAD, NC_NOMFANTA, NC_RUTCONT, NC_NOMCONT, NC_PATCONT, NC_MATCONT) VALUES (?, ?, "
                               "?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                {tipo.toInt(),
                 actividad.toInt(),
                 comuna.toInt(),
                 region,
                 rut,
                 campo(f, "CAMPO1") + campo(f, "CAMPO2"),
                 campo(f, "CAMPO3") + campo(f, "CAMPO4"),
                 limpio("NOMCORTO").left(25),
                 limpio("NOMBRES"),
                 limpio("PATERNO"),
                 limpio("MATERNO"),
                 limpio("CALLE"),
                 limpio("NRO"),
                 limpio("DEPTO"),
                 fono.area,
                 fono.numero,
                 fax.area,
                 fax.numero,
                 limpio("GIRO"),
                 limpio("CIUDAD"),
                 limpio("NOMFANTA"),
                 vt::adminimport::rutMaestro(campo(f, "RUTCONT")),
                 limpio("NOMCONT"),
                 limpio("PATCONT")},
                err))
            return 0;
        // This connection's own insert.
        const int32_t nuevo = static_cast<int32_t>(db().lastInsertId());
        // The inserts from here on come after lastInsertId was read, since another insert could
        // change what it answers. Their failures do not make escribe return 0.
        enlazaAdministrador(nuevo);
        ajustes(f, nuevo);
        const std::vector<int16_t> productos = vt::adminimport::productosMarcados(campo(f, "CAMPO5"));
        // A CAMPO5 shorter than 32 characters brings neither products nor representatives; the
        // taxpayer and its settings are still stored.
        if (campo(f, "CAMPO5").size() >= 32) {
            for (int16_t p : productos) {
                // A separate error object, so a product that cannot be added neither stops the
                // loop nor leaves its error in err.
                vt::db::Error ignorado;
                db().execute(QStringLiteral("INSERT INTO ADM_PROD_POR_NCONTRIB (ID_CONTRIB, ID_PROD, PPNC_ANIO) VALUES "
                                            "(?, ?, 2009)"),
                             {nuevo, p}, ignorado);
            }
            representantes(f, nuevo);
        }
        // A failed commit returns 0 with err filled, and contribuyente then logs the taxpayer as
        // not imported.
        if (!tx.commit(err))
            return 0;
        return nuevo;
    }

    void enlazaAdministrador(int32_t contrib)
    {
        vt::db::Error err;
        auto rs = db().openRecordset(
            QStringLiteral("SELECT ID_USUARIO FROM ADM_USUARIO WHERE ID_USUARIO <> 90 AND ID_TIPOUSR = 2"), err);
        std::vector<qlonglong> admins;
        for (; err.ok() && !rs.eof(); rs.moveNext())
            admins.push_back(rs.value(0).toLongLong());
        // The link is made only when exactly one administrator remains after leaving out user 90.
        // With none or with several there is no single one to choose, and the taxpayer gets no
        // link here.
        if (admins.size() != 1 || existe(QStringLiteral("ADM_USUARIO_NCONTRIB"), admins.front(), contrib))
            return;
        db().execute(QStringLiteral("INSERT INTO ADM_USUARIO_NCONTRIB (ID_USUARIO, ID_CONTRIB, ADM_ID_USUARIO) VALUES "
                                    "(?, ?, ?)"),
                     {admins.front(), contrib, admins.front()}, err);
    }

    // Adds without looking for an existing setting of that name. The taxpayer's own settings use
    // product 0; representanteDeProductos passes a real product id and checks beforehand.
    void ajuste(int32_t contrib, int32_t producto, const QString& nombre, const QString& valor)
    {
        vt::db::Error ignorado;
        db().execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, "
                                    "CONST_CP_TIPO, CONST_CP_VALOR) VALUES (?, ?, ?, 'INTEGER', ?)"),
                     {contrib, producto, nombre, valor}, ignorado);
    }

    void ajustes(const Fila& f, int32_t contrib)
    {
        const QString renta = campo(f, "INT3");
        // A numeric INT3 is stored as it was written, and a text that is no number becomes "2".
        ajuste(contrib, 0, QStringLiteral("FORMA_RENTA"), vt::locale::parseNumber(renta) ? renta : QStringLiteral("2"));
        const std::optional<double> bolsa = vt::locale::parseNumber(campo(f, "INT4"));
        // Stored as "1" only when INT4 rounds to 1; other numbers and texts that are no number
        // give "0", so the setting is always attempted.
        ajuste(contrib, 0, QStringLiteral("TRANSA_BOLSA"),
               bolsa && std::llround(*bolsa) == 1 ? QStringLiteral("1") : QStringLiteral("0"));
        // Only the regimes that are set get a row. INT2 205 adds "14BIS" and "DL600" with value
        // "1", and the other three stay without one.
        for (const QString& r : vt::adminimport::regimenes(campo(f, "INT2")))
            ajuste(contrib, 0, r, QStringLiteral("1"));
    }

    // The representative's id: found by RUT, or added; linked to the taxpayer when not yet.
    qlonglong representante(const QString& rut, const QString& nombre, const QString& paterno, int32_t contrib)
    {
        vt::db::Error err;
        // Compared in upper case so that a check digit stored as "k" and one read as "K" are the
        // same representative.
        QVariant id =
            db().scalar(QStringLiteral("SELECT ID_REP FROM ADM_REP_LEGAL WHERE UCase(REP_RUT) = ? ORDER BY ID_REP"),
                        {rut.toUpper()}, err);
        // err.ok() separates "not found" from a failed query; without it a failure would add a
        // representative who may already be stored.
        if (err.ok() && id.isNull()) {
            InsertaRepLegal(db(), rut, nombre, paterno);
            // The insert reports nothing, so the id is read back by RUT. If the row was not added,
            // Max gives null and the function answers 0 below.
            id = db().scalar(QStringLiteral("SELECT Max(ID_REP) FROM ADM_REP_LEGAL WHERE REP_RUT = ?"), {rut}, err);
        }
        if (!err.ok() || id.isNull())
            return 0;
        const qlonglong enlaces =
            db().scalar(QStringLiteral("SELECT Count(*) FROM ADM_REP_CONTRIB WHERE ID_REP = ? AND ID_CONTRIB = ?"),
                        {id, contrib}, err)
                .toLongLong();
        // The link is counted first, so a RUT named both as main and as additional representative
        // of the taxpayer is linked once.
        if (err.ok() && enlaces == 0)
            InsertaRepContrib(db(), static_cast<int16_t>(id.toInt()), static_cast<int16_t>(contrib));
        return id.toLongLong();
    }

    void representantes(const Fila& f, int32_t contrib)
    {
        const QString rut = vt::adminimport::rutMaestro(campo(f, "RUTREP"));
        // The main representative goes before the additional ones. The test below expects exactly
        // one link, and links made earlier for the others would raise the count and leave the
        // products without their representative.
        if (!rut.isEmpty()) {
            const qlonglong id =
                representante(rut, NormalizaTexto(campo(f, "NOMREPRE")), NormalizaTexto(campo(f, "PATREPRE")), contrib);
            vt::db::Error err;
            if (id > 0
                && db().scalar(QStringLiteral("SELECT Count(*) FROM ADM_REP_CONTRIB WHERE ID_CONTRIB = ?"), {contrib},
                               err)
                           .toLongLong()
                       == 1)
                representanteDeProductos(contrib, id);
        }
        // These columns bring the name in a single field, so the paternal name is left empty. They
        // are linked to the taxpayer but do not change the "REPRESENTANTE" setting.
        for (const auto& [c, n] : {std::pair{"RUTREP1", "NOMREP1"}, {"RUTREP2", "NOMREP2"}, {"RUTREP3", "NOMREP3"}}) {
            const QString otro = vt::adminimport::rutMaestro(campo(f, c));
            if (!otro.isEmpty())
                representante(otro, NormalizaTexto(campo(f, n)), QString(), contrib);
        }
    }

    // The "REPRESENTANTE" setting of every product of the working year.
    void representanteDeProductos(int32_t contrib, qlonglong representante)
    {
        vt::db::Error err;
        // The working year is the value stored under ID_CONST 1, read in the same query, and
        // products with a PROD_CODIGO below 1 are left out.
        auto rs = db().openRecordset(
            QStringLiteral("SELECT ID_PROD FROM ADM_PRODUCTO WHERE PROD_CODIGO >= 1 AND PROD_ANIO = (SELECT "
                           "CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 1)"),
            err);
        std::vector<qlonglong> productos;
        for (; err.ok() && !rs.eof(); rs.moveNext())
            productos.push_back(rs.value(0).toLongLong());
        for (qlonglong p : productos) {
            const QVariantList clave{contrib, p};
            const qlonglong hay =
                db().scalar(QStringLiteral("SELECT Count(*) FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? AND "
                                           "ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                            clave, err)
                    .toLongLong();
            // Inserting or updating according to the count keeps one "REPRESENTANTE" row for each
            // taxpayer and product.
            if (hay == 0)
                ajuste(contrib, static_cast<int32_t>(p), QStringLiteral("REPRESENTANTE"),
                       QString::number(representante));
            else
                db().execute(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? WHERE ID_CONTRIB "
                                            "= ? AND ID_PROD = ? AND CONST_CP_NOMBRE = 'REPRESENTANTE'"),
                             {QString::number(representante), contrib, p}, err);
        }
    }

    // A reference, so the object must not outlive the Surrow_DATOS it was made for;
    // Importar_BV2008 keeps it as a local.
    Surrow_DATOS& d_;
    // Starts at -1, a value that neither stops the question nor allows an overwrite. It is kept
    // from row to row so that answers 1 and 3 last for the whole run.
    int16_t respuesta_ = -1;
};

bool Surrow_DATOS::Importar_BV2008(QVariant& Mesg_Final, QVariant& NomArchResult)
{
    vt::msg::BusyCursor espera;
    RaizInstalacion = ::RaizInstalacion();
    // The three tables are read before the connection is opened. One that cannot be read skips its
    // own phase, and the others still run.
    const auto contribuyentes = leeTabla(RaizInstalacion, "NCONTRIB");
    const auto usuarios = leeTabla(RaizInstalacion, "USUARIOS");
    const auto derechos = leeTabla(RaizInstalacion, "PROPUSUA");
    vt::db::Error err;
    Conexion = vt::admin::openAdminConnection(err);
    // Without a log the import still runs; the name is handed back all the same.
    log_.crea(RaizInstalacion, QStringLiteral("Import_BV2008_"), NomArchLog);
    NomArchResult = NomArchLog;
    // Declared outside the test of the connection because its totals are written afterwards in any
    // case; without a connection both are 0.
    OlderMaster run(*this);
    if (Conexion) {
        if (contribuyentes) {
            std::vector<Fila> ordenadas = *contribuyentes;
            // Sorted as text, on a copy because the rows read are const. The stable sort keeps
            // rows of equal RUTCONTR in file order, so when a taxpayer appears twice the later row
            // meets the earlier one as already existing and falls under the overwrite answer.
            std::stable_sort(ordenadas.begin(), ordenadas.end(),
                             [](const Fila& a, const Fila& b) { return campo(a, "RUTCONTR") < campo(b, "RUTCONTR"); });
            run.contribuyentes(ordenadas);
        }
        if (usuarios)
            run.usuarios(*usuarios);
        if (derechos)
            run.derechos(*derechos);
    }
    Conexion.reset();
    log_.linea(QStringLiteral("Total de Contribuyentes Importados: ") + QString::number(run.importados));
    log_.linea(QStringLiteral("Total de Contribuyentes NO Importados: ") + QString::number(run.noImportados));
    log_.cierra();
    const QChar cr(13);
    QString mensaje;
    // The pointer to the log is put before the totals only when some taxpayer was left out.
    if (run.noImportados > 0)
        mensaje = QStringLiteral("Para revisar aquellos Contribuyentes que no fueron importados ") + cr
                  + QStringLiteral("debe revisar el archivo \"") + NomArchLog + QStringLiteral("\" de la Carpeta \"")
                  + vt::fs::nativePath(RaizInstalacion + QStringLiteral("LOGs")) + QStringLiteral("\".") + cr + cr;
    Mesg_Final = mensaje + QStringLiteral("Total de Contribuyentes Importados:") + QString::number(run.importados) + cr
                 + QStringLiteral("Total de Contribuyentes NO Importados:") + QString::number(run.noImportados) + cr;
    // The answer is true even when the connection failed, so the caller learns the outcome from
    // the totals in Mesg_Final and from the log.
    return true;
}

} // namespace Importar
