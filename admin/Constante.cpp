// The global constants (ADM_CONSTANTE) and their list, keyed by name.

#include "admin/Constante.h"
#include "admin/Constante_CP.h"

#include "admin/AdminDb.h"
#include "admin/AdminOperation.h"

#include "platform/locale/Locale.h"

#include <cmath>

using vt::admin::AdminOperation;

namespace {

// The value read by its type; integerAsShort chooses the settings' 16-bit reading of "INTEGER".
QVariant valueByType(const QString& valor, const QString& tipo, bool integerAsShort)
{
    // The type names are compared exactly, so "integer" in lower case falls through to the last
    // return. In each converting branch a text that does not convert gives an invalid QVariant.
    if (tipo == QLatin1String("INTEGER")) {
        if (integerAsShort) {
            const auto v = vt::locale::CInt(valor);
            return v ? QVariant::fromValue<int16_t>(*v) : QVariant();
        }
        const auto d = vt::locale::CDbl(valor);
        // floor rounds towards minus infinity: 2.7 gives 2 and -2.5 gives -3. The result stays a
        // double, so it is not held to the 16-bit range of the branch above.
        return d ? QVariant(std::floor(*d)) : QVariant();
    }
    if (tipo == QLatin1String("STRING"))
        return valor;
    if (tipo == QLatin1String("DOUBLE")) {
        const auto d = vt::locale::CDbl(valor);
        return d ? QVariant(*d) : QVariant();
    }
    if (tipo == QLatin1String("DATE")) {
        const auto d = vt::locale::CDate(valor);
        return d ? QVariant(*d) : QVariant();
    }
    // An unknown type gives an empty text, not an invalid value, which keeps it apart from a
    // failed conversion.
    return QString();
}

} // namespace

// ---- Constante ----------------------------------------------------------------------------

bool Constante::Traer()
{
    // Ids start at 1 here; anything lower returns false without opening the database.
    if (ID_CONST < 1)
        return false;
    AdminOperation op;
    vt::db::Recordset rs;
    if (!op.openFirstRow(QStringLiteral("SELECT ID_CONST, CONST_NOMBRE, CONST_VALOR, CONST_TIPO "
                                        "FROM ADM_CONSTANTE WHERE ID_CONST = ?"),
                         {ID_CONST}, rs))
        return false;
    if (!op.read(rs, "ID_CONST", ID_CONST))
        return false;
    CONST_NOMBRE = vt::admin::textOf(rs, "CONST_NOMBRE");
    Const_Valor = vt::admin::textOf(rs, "CONST_VALOR");
    Const_Tipo = vt::admin::textOf(rs, "CONST_TIPO");
    return true;
}

// The false picks the wide reading: an "INTEGER" constant comes back as a rounded-down double,
// where Constante_CP::ComoTipo gives a 16-bit integer.
QVariant Constante::ComoTipo() const { return valueByType(Const_Valor, Const_Tipo, false); }

// Inserts the constant when the name is new, otherwise changes its value only. tipo is used just
// for the insert; an existing row keeps the type it has.
bool Constante::Actualizar(const QString& nombre, const QString& valor, const QString& tipo)
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // If a name is stored more than once, the order makes the row with the lowest id the one that
    // is updated each time.
    const QVariant id = op.db().scalar(QStringLiteral("SELECT ID_CONST FROM ADM_CONSTANTE WHERE CONST_NOMBRE = ? "
                                                      "ORDER BY ID_CONST LIMIT 1"),
                                       {nombre}, op.err);
    // Must come before the null test: a failed lookup taken for a missing name would insert a
    // second row.
    if (!op.err.ok())
        return op.fail();
    if (id.isNull()) {
        if (!op.db().execute(QStringLiteral("INSERT INTO ADM_CONSTANTE (CONST_NOMBRE, CONST_VALOR, CONST_TIPO) "
                                            "VALUES (?, ?, ?)"),
                             {nombre, valor, tipo}, op.err))
            return op.fail();
        return true;
    }
    // A value already in place is not written again: each start stores the same constants.
    if (!op.db().execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = ? "
                                        "AND CONST_VALOR IS NOT ? COLLATE BINARY"),
                         {valor, id, valor}, op.err))
        return op.fail();
    // Also reached when the update touched no row because the value was already there. IS NOT
    // treats a stored NULL as different from a text, which <> would not, and the binary collation
    // makes a change of letter case count as a change.
    return true;
}

// Only updates: with an id of 0 nothing is written and the result is still true. New constants are
// added through Actualizar.
bool Constante::Guardar()
{
    if (ID_CONST != 0) {
        QString number = Const_Valor;
        // Turns a number typed with points for thousands and a comma for decimals into the stored
        // form: "1.234,5" becomes "1234,5" and then "1234.5". The points must go first; in the
        // other order the new decimal point would be removed too, leaving "12345".
        number.remove(QLatin1Char('.'));
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        AdminOperation op;
        if (!op.open())
            return op.fail();
        if (!op.db().execute(QStringLiteral("UPDATE ADM_CONSTANTE SET CONST_VALOR = ? WHERE ID_CONST = ?"),
                             {number, ID_CONST}, op.err))
            return op.fail();
    }
    // Reads the row back so that Const_Valor holds the stored form, "1234.5" in the example, and
    // not the text as typed.
    if (ID_CONST > 0)
        Traer();
    return true;
}

// Builds the entry from values already read and hands it to keep under sKey. Constantes takes an
// empty result to mean that the key is already in the list.
std::shared_ptr<Constante> ListConstante::Add(int32_t ID_CONST, const QString& CONST_NOMBRE, const QString& Const_Valor,
                                              const QString& Const_Tipo, const QString& sKey)
{
    auto constant = std::make_shared<Constante>();
    constant->ID_CONST = ID_CONST;
    constant->CONST_NOMBRE = CONST_NOMBRE;
    constant->Const_Valor = Const_Valor;
    constant->Const_Tipo = Const_Tipo;
    return keep(constant, sKey);
}

// Fills the list from the whole table in order of id, using the name as key. An id that does not
// convert or a repeated name is reported through op.fail.
void ListConstante::Constantes()
{
    AdminOperation op;
    op.eachRow(
        QStringLiteral("SELECT ID_CONST, CONST_NOMBRE, CONST_VALOR, CONST_TIPO "
                       "FROM ADM_CONSTANTE ORDER BY ID_CONST"),
        {}, [&](const vt::db::Recordset& rs) {
            const QVariant id = rs.value(QStringLiteral("ID_CONST"));
            const auto vId = vt::admin::toInt32(id);
            if (!vId)
                return op.fail(vt::admin::conversionErrorText(id));
            // Read once and used twice, as the entry's name and as its key, so the two cannot
            // differ.
            const QString name = vt::admin::textOf(rs, "CONST_NOMBRE");
            if (!Add(*vId, name, vt::admin::textOf(rs, "CONST_VALOR"), vt::admin::textOf(rs, "CONST_TIPO"), name))
                return op.fail(vt::admin::duplicateKeyText());
            return true;
        });
}

// ---- Constante_CP -------------------------------------------------------------------------

namespace {

// Loads the current row into the setting; false with the conversion's text.
bool loadSetting(const vt::db::Recordset& rs, Constante_CP& setting, QString& error)
{
    const QVariant id = rs.value(QStringLiteral("ID_CONST_CP"));
    const QVariant contrib = rs.value(QStringLiteral("ID_CONTRIB"));
    const QVariant prod = rs.value(QStringLiteral("ID_PROD"));
    // All three numbers are converted before any field is assigned, so a row that fails leaves the
    // setting as it was.
    const auto vId = vt::admin::toDouble(id);
    const auto vContrib = vt::admin::toInt32(contrib);
    const auto vProd = vt::admin::toInt32(prod);
    if (!vId || !vContrib || !vProd) {
        // Picks the first value that failed, in the order id, taxpayer, product, so the message
        // shows the one that caused it.
        error = vt::admin::conversionErrorText(!vId ? id : !vContrib ? contrib : prod);
        return false;
    }
    setting.ID_CONST_CP = *vId;
    setting.ID_CONTRIB = *vContrib;
    setting.ID_PROD = *vProd;
    setting.CONST_CP_NOMBRE = vt::admin::textOf(rs, "CONST_CP_NOMBRE");
    setting.Const_CP_Valor = vt::admin::textOf(rs, "CONST_CP_VALOR");
    setting.Const_CP_Tipo = vt::admin::textOf(rs, "CONST_CP_TIPO");
    return true;
}

// Shared by readSetting and Constantes_Contrib_Prod. loadSetting reads the columns by name, so one
// added there must be added here as well.
const QString kSettingColumns =
    QStringLiteral("ID_CONST_CP, ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO");

// Loads the first setting the condition finds; false when there is none or on a failure (shown).
bool readSetting(Constante_CP& setting, const QString& where, const QVariantList& params)
{
    // The condition is joined into the SQL text as it stands, so it must be fixed text from the
    // code; values that vary go through params, one for each question mark.
    AdminOperation op;
    vt::db::Recordset rs;
    if (!op.openFirstRow(QStringLiteral("SELECT ") + kSettingColumns
                             + QStringLiteral(" FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ") + where,
                         params, rs))
        return false;
    QString error;
    if (!loadSetting(rs, setting, error))
        return op.fail(error);
    return true;
}

} // namespace

bool Constante_CP::Traer()
{
    // The id is a double. Written this way the test also turns away a NaN, which "<= 0" would let
    // through.
    if (!(ID_CONST_CP > 0))
        return false;
    return readSetting(*this, QStringLiteral("ID_CONST_CP = ?"), {ID_CONST_CP});
}

bool Constante_CP::TraerESTADO(int32_t idContrib, int32_t idProd)
{
    // The name is fixed in the condition and the caller gives the other two parts. On success the
    // object takes over that row's id, so a later Guardar updates the same row.
    return readSetting(*this, QStringLiteral("ID_CONTRIB = ? AND ID_PROD = ? AND CONST_CP_NOMBRE = 'ESTADO'"),
                       {idContrib, idProd});
}

// The true picks the 16-bit reading of "INTEGER"; the other types are read as for Constante.
QVariant Constante_CP::ComoTipo() const { return valueByType(Const_CP_Valor, Const_CP_Tipo, true); }

bool Constante_CP::Actualizar(int32_t idContrib, int32_t idProd, const QString& nombre, const QString& valor,
                              const QString& tipo)
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    // Both stay null when no row is found, and a null id is what later decides between insert and
    // update.
    QVariant id, guardado;
    op.db().forEachRow(
        QStringLiteral("SELECT ID_CONST_CP, CONST_CP_VALOR FROM ADM_CONSTANTE_CONTRIB_PROD "
                       "WHERE ID_CONTRIB = ? AND ID_PROD = ? AND CONST_CP_NOMBRE = ? "
                       "ORDER BY ID_CONST_CP LIMIT 1"),
        {idContrib, idProd, nombre},
        [&](const vt::db::Database::RowView& fila) {
            id = fila.value(0);
            guardado = fila.value(1);
        },
        op.err);
    // Tested before id is looked at, since a failed read also leaves it null and would otherwise
    // lead to an insert.
    if (!op.err.ok())
        return op.fail();
    // Each opening sets the declaration's state: the same text, letter for letter, is not written
    // again (a write of the file for nothing).
    if (!id.isNull() && guardado.typeId() == QMetaType::QString && guardado.toString() == valor)
        return true;
    // Only the insert writes tipo. A row reaches the update when its stored value is another text
    // or is not text at all: a stored number 5 is replaced by the text "5", which the type test
    // above makes sure of.
    if (id.isNull()) {
        if (!op.db().execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                            "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, ?, ?, ?)"),
                             {idContrib, idProd, nombre, valor, tipo}, op.err))
            return op.fail();
    } else if (!op.db().execute(QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET CONST_CP_VALOR = ? "
                                               "WHERE ID_CONST_CP = ?"),
                                {valor, id}, op.err)) {
        return op.fail();
    }
    return true;
}

// Inserts when ID_CONST_CP is 0 and otherwise rewrites the whole row, then reads it back into the
// object.
bool Constante_CP::Guardar()
{
    AdminOperation op;
    if (!op.open())
        return op.fail();
    if (ID_CONST_CP != 0) {
        // Name and type are upper-cased on their way to the database, not in the object; the
        // reload at the end brings the stored form into the fields. valueByType needs the type in
        // upper case.
        if (!op.db().execute(
                QStringLiteral("UPDATE ADM_CONSTANTE_CONTRIB_PROD SET ID_CONTRIB = ?, ID_PROD = ?, "
                               "CONST_CP_NOMBRE = ?, CONST_CP_VALOR = ?, CONST_CP_TIPO = ? "
                               "WHERE ID_CONST_CP = ?"),
                {ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE.toUpper(), Const_CP_Valor, Const_CP_Tipo.toUpper(), ID_CONST_CP},
                op.err))
            return op.fail();
    } else {
        if (!op.db().execute(QStringLiteral("INSERT INTO ADM_CONSTANTE_CONTRIB_PROD (ID_CONTRIB, ID_PROD, "
                                            "CONST_CP_NOMBRE, CONST_CP_VALOR, CONST_CP_TIPO) VALUES (?, ?, ?, ?, ?)"),
                             {ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, Const_CP_Valor, Const_CP_Tipo}, op.err))
            return op.fail();
        // Without the new id the reload below would be skipped and a second Guardar would insert
        // the setting again.
        ID_CONST_CP = static_cast<double>(op.db().lastInsertId());
    }
    // Closed before the reload because Traer works through an AdminOperation of its own.
    op.close();
    if (ID_CONST_CP > 0)
        Traer();
    return true;
}

std::shared_ptr<Constante_CP> ListConstante_CP::Add(double ID_CONST_CP, int32_t ID_CONTRIB, int32_t ID_PROD,
                                                    const QString& CONST_CP_NOMBRE, const QString& Const_CP_Valor,
                                                    const QString& Const_CP_Tipo, const QString& sKey)
{
    // Works as ListConstante::Add does; the loaders below end with false when the result is empty.
    auto setting = std::make_shared<Constante_CP>();
    setting->ID_CONST_CP = ID_CONST_CP;
    setting->ID_CONTRIB = ID_CONTRIB;
    setting->ID_PROD = ID_PROD;
    setting->CONST_CP_NOMBRE = CONST_CP_NOMBRE;
    setting->Const_CP_Valor = Const_CP_Valor;
    setting->Const_CP_Tipo = Const_CP_Tipo;
    return keep(setting, sKey);
}

bool ListConstante_CP::Constantes_Contrib_Prod(int32_t idContrib, int32_t idProd)
{
    // Product 0 is accepted, unlike taxpayer 0: the query below reads the rows of product 0 along
    // with those of the product asked for.
    if (idContrib < 1 || idProd < 0)
        return false;
    AdminOperation op;
    if (!op.open())
        return false;
    // For product 5 this takes the rows of product 5 and those of product 0 into one list, sorted
    // and keyed by name.
    auto rs = op.db().openRecordset(QStringLiteral("SELECT ") + kSettingColumns
                                        + QStringLiteral(" FROM ADM_CONSTANTE_CONTRIB_PROD WHERE ID_CONTRIB = ? "
                                                         "AND (ID_PROD = ? OR ID_PROD = 0) ORDER BY CONST_CP_NOMBRE"),
                                    {idContrib, idProd}, op.err);
    while (op.err.ok() && !rs.eof()) {
        Constante_CP row;
        QString error;
        // Failures in this loop return false without going through op.fail, and the rows added
        // before them stay in the list.
        if (!loadSetting(rs, row, error))
            return false;
        if (!Add(row.ID_CONST_CP, row.ID_CONTRIB, row.ID_PROD, row.CONST_CP_NOMBRE, row.Const_CP_Valor,
                 row.Const_CP_Tipo, row.CONST_CP_NOMBRE))
            return false;
        rs.moveNext();
        // The error is fetched after each step so that the loop condition sees a failed move; the
        // last return can then tell the end of the rows from a broken read.
        op.err = rs.lastError();
    }
    return op.err.ok();
}

// Only asks whether the taxpayer has a setting of that name, for whatever product; the list is not
// filled. False can also mean that the query failed.
bool ListConstante_CP::Constantes_Contri_Tipo(int32_t idContrib, const QString& nombre)
{
    AdminOperation op;
    if (!op.open())
        return false;
    auto rs = op.db().openRecordset(QStringLiteral("SELECT CONST_CP_NOMBRE, ID_CONTRIB FROM ADM_CONSTANTE_CONTRIB_PROD "
                                                   "WHERE CONST_CP_NOMBRE = ? AND ID_CONTRIB = ? LIMIT 1"),
                                    {nombre, idContrib}, op.err);
    return op.err.ok() && !rs.eof();
}

// Fills the list from the table kept per year instead of the current settings. Only the exact
// product is matched here, without the rows of product 0.
bool ListConstante_CP::Constantes_Contrib_Prod2(int32_t idContrib, int32_t idProd, int16_t anio)
{
    if (idContrib < 1 || idProd < 0)
        return false;
    AdminOperation op;
    if (!op.open())
        return false;
    auto rs = op.db().openRecordset(QStringLiteral("SELECT ID_CONTRIB, ID_PROD, CONST_CP_NOMBRE, CONST_CP_VALOR "
                                                   "FROM ADM_CTRL_CIERRE_AÑO WHERE ID_CONTRIB = ? AND ID_PROD = ? "
                                                   "AND ANIO = ? ORDER BY CONST_CP_NOMBRE"),
                                    {idContrib, idProd, anio}, op.err);
    while (op.err.ok() && !rs.eof()) {
        // Read by position, so the first two columns of the SELECT must stay the taxpayer and the
        // product.
        const auto contrib = vt::admin::toInt32(rs.value(0));
        const auto prod = vt::admin::toInt32(rs.value(1));
        if (!contrib || !prod)
            return false;
        const QString name = vt::admin::textOf(rs, "CONST_CP_NOMBRE");
        // The query brings no id or type, so the entries get id 0 and type "0". For such an entry
        // Traer returns false without a query and ComoTipo gives an empty text; the value has to
        // be read from Const_CP_Valor.
        if (!Add(0, *contrib, *prod, name, vt::admin::textOf(rs, "CONST_CP_VALOR"), QStringLiteral("0"), name))
            return false;
        rs.moveNext();
        op.err = rs.lastError();
    }
    return op.err.ok();
}
