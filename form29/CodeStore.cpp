// The code-value store of the Form 29 database (F29_child_1): one row per month and code for the Form 29
// codes that have no column in the month record, and the table-exists test of the Form 29 database.

#include "form29/CodeStore.h"

#include "form29/F29Base.h"
#include "form29/Form29Steps.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "session/Period.h"

#include <QRegularExpression>

namespace {

const QString kTabla = QStringLiteral("F29_child_1");
const QString kCreaTabla =
    QStringLiteral("Create Table F29_child_1 (f29Mes CHAR(6), f29Codigo TEXT,  f29Valor DOUBLE)");

// The month text of the working month, or of the next one ("01" after December).
QString mesDestino(bool mesSiguiente)
{
    int mes = gMesTrabajo;
    if (mesSiguiente)
        mes = gMesTrabajo == 12 ? 1 : gMesTrabajo + 1;
    return vt::f29::twoDigitMonth(mes);
}

vt::db::Recordset buscaCodigo(const QString& mes, const QString& codigo, vt::db::Error& err)
{
    return vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT * FROM F29_child_1 WHERE f29Mes = ? AND f29Codigo = ?"), {mes, codigo}, err);
}

vt::db::Recordset buscaCodigo(const QString& mes, const QString& codigo, double& numErr)
{
    vt::db::Error err;
    auto rs = buscaCodigo(mes, codigo, err);
    numErr = err.number;
    return rs;
}

vt::db::Recordset abreLista(const QString& lista, double& numErr)
{
    QStringList codigos;
    if (!vt::f29::splitCodeList(lista, codigos)) {
        numErr = 3075;
        return {};
    }
    QString marcas;
    QVariantList params{vt::f29::workingMonthTwoDigits()};
    for (const QString& c : codigos) {
        marcas += marcas.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        params << c;
    }
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openEditable(
        QStringLiteral("SELECT * FROM f29_child_1 WHERE f29Mes=? AND f29Codigo IN (") + marcas + QStringLiteral(")"),
        params, err);
    numErr = err.number;
    return rs;
}

// Another program's hold names the file, once; any other failure names the code.
void avisoNoGraba(const QString& codigo, double numErr)
{
    vt::db::Error err;
    err.number = static_cast<int>(numErr);
    vt::f29::showF29Failure(QStringLiteral("No se puede grabar el codigo : ") + codigo, err);
}

} // namespace

namespace vt::f29 {

bool splitCodeList(const QString& lista, QStringList& codigos)
{
    codigos.clear();
    static const QRegularExpression item(QStringLiteral("^\\s*'([^']*)'\\s*$"));
    for (const QString& parte : lista.split(QLatin1Char(','))) {
        const auto m = item.match(parte);
        if (!m.hasMatch())
            return false;
        codigos << m.captured(1);
    }
    return !codigos.isEmpty();
}

int16_t createTableInTransaction(const QString& sqlCreate, double& numErr)
{
    // A table already there is refused as its creation would be, without the statement: under
    // another program's write lock that statement would fail whether or not the table is missing.
    if (f29Database().tableExists(createdTableName(sqlCreate))) {
        numErr = 0;
        return 0;
    }
    vt::db::Error err;
    vt::db::Transaction tx(f29AliasManager(), err);
    if (!err.ok()) {
        numErr = err.number;
        noteLayoutFailure(err);
        return -1;
    }
    if (!f29Database().execute(sqlCreate, err)) {
        // The table missing and not made (another program's hold, a full disk): the caller and the
        // opening are told; the table there after all is no failure.
        noteLayoutFailure(err);
        vt::db::Error rb;
        tx.rollback(rb);
        numErr = err.number == vt::db::jet::TableExists ? rb.number : err.number;
        return rb.number != 0 ? -1 : 0;
    }
    if (!tx.commit(err)) {
        numErr = err.number;
        noteLayoutFailure(err);
        return -1;
    }
    numErr = 0;
    return 3;
}

} // namespace vt::f29

namespace vt::f29 {

bool writeCodeIn(vt::db::Database& db, const QString& mes, const QString& codigo, double valor, vt::db::Error& err)
{
    if (!db.tables(err).contains(kTabla) && !db.execute(kCreaTabla, err))
        return false;
    if (!err.ok())
        return false;
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    if (!db.execute(QStringLiteral("UPDATE F29_child_1 SET f29Valor = ? WHERE f29Mes = ? AND f29Codigo = ?"),
                    {valor, mes, codigo}, err))
        return false;
    if (db.rowsAffected() == 0
        && !db.execute(QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?,?,?)"),
                       {mes, codigo, valor}, err))
        return false;
    return tx.commit(err);
}

} // namespace vt::f29

bool ExisteTablaF29(const QString& tabla)
{
    vt::db::Error err;
    const QStringList tablas = vt::f29::f29Database().tables(err);
    for (const QString& t : tablas)
        if (t == tabla)
            return true;
    return false;
}

int16_t CreaTablaF29Child(double& numErr) { return vt::f29::createTableInTransaction(kCreaTabla, numErr); }

vt::db::Recordset TraerCodigosF29(const QString& listaCodigos, double& numErr)
{
    return abreLista(listaCodigos, numErr);
}

double TraerValorCodigoF29(const QString& codigo) { return vt::f29::codeValueOfMonth(codigo, gMesTrabajo); }

bool TraerValorCodigoF29(const QString& codigo, double& valor, vt::db::Error& err)
{
    return vt::f29::readCodeOfMonth(codigo, gMesTrabajo, valor, err);
}

bool vt::f29::readCodeOfMonth(const QString& codigo, int mes, double& valor, vt::db::Error& err)
{
    valor = 0;
    auto rs = buscaCodigo(twoDigitMonth(mes), codigo, err);
    // The table is made by the first write of a code: without it no code has a value yet.
    if (err.number == vt::db::jet::TableNotFound) {
        err.clear();
        return true;
    }
    if (!err.ok())
        return false;
    if (!rs.eof())
        valor = rs.value(QStringLiteral("f29Valor")).toDouble();
    return true;
}

std::optional<double> vt::f29::codeRowOfMonth(const QString& codigo, int mes, double& numErr)
{
    auto rs = buscaCodigo(twoDigitMonth(mes), codigo, numErr);
    if (numErr != 0 || rs.eof())
        return std::nullopt;
    return rs.value(QStringLiteral("f29Valor")).toDouble();
}

double vt::f29::codeValueOfMonth(const QString& codigo, int mes)
{
    double numErr = 0;
    const auto valor = codeRowOfMonth(codigo, mes, numErr);
    if (numErr != 0)
        showF29Notice(QStringLiteral("No se puede recuperar el codigo ") + codigo);
    return valor.value_or(0);
}

void GrabarCodigoF29(const QString& codigo, double valor, double& numErr, uint8_t soloInsertar, bool mesSiguiente)
{
    if (!ExisteTablaF29(kTabla)) {
        if (CreaTablaF29Child(numErr) == -1) {
            avisoNoGraba(codigo, numErr);
            return;
        }
    }
    const QString mes = mesDestino(mesSiguiente);
    auto rs = buscaCodigo(mes, codigo, numErr);
    if (numErr != 0) {
        // The look-up failed: nothing can be written, and the caller must know.
        avisoNoGraba(codigo, numErr);
        return;
    }
    if (rs.eof() || soloInsertar != 0) {
        vt::db::Error err;
        vt::f29::f29Database().execute(
            QStringLiteral("INSERT INTO F29_child_1 (f29Mes, f29Codigo, f29Valor) VALUES (?,?,?)"),
            {mes, codigo, valor}, err);
        numErr = err.number;
        if (numErr != 0)
            avisoNoGraba(codigo, numErr);
        return;
    }
    if (!rs.edit() || !rs.setValue(QStringLiteral("f29Valor"), valor) || !rs.update()) {
        numErr = rs.lastError().number;
        avisoNoGraba(codigo, numErr);
    }
    rs.close();
}

void ActualizarCodigoF29(const QString& codigo, double valor, double& numErr)
{
    auto rs = buscaCodigo(vt::f29::workingMonthTwoDigits(), codigo, numErr);
    if (numErr != 0 || rs.eof())
        return;
    if (!rs.edit() || !rs.setValue(QStringLiteral("f29Valor"), valor) || !rs.update())
        numErr = rs.lastError().number;
    rs.close();
}

void ActualizarCodigoListaF29(const QString& listaCodigos, double valor, double& numErr)
{
    auto rs = abreLista(listaCodigos, numErr);
    if (numErr != 0 || rs.eof())
        return;
    if (!rs.edit() || !rs.setValue(QStringLiteral("f29Valor"), valor) || !rs.update())
        numErr = rs.lastError().number;
    rs.close();
}

int16_t AseguraCodigos751a754()
{
    vt::db::Error err;
    return AseguraCodigos751a754(err) ? 0 : -1;
}

bool AseguraCodigos751a754(vt::db::Error& err)
{
    const QString codigos = QStringLiteral("751752753754");
    const QString mes = vt::f29::workingMonthTwoDigits();
    for (int i = 0; i < codigos.size(); i += 3) {
        const QString codigo = codigos.mid(i, 3);
        auto rs = vt::f29::f29Database().openEditable(
            QStringLiteral("SELECT * FROM f29_Child_1 WHERE f29Mes=? and f29Codigo=?"), {mes, codigo}, err);
        // A look-up that failed found nothing: an insert then could double a row that is there.
        if (!err.ok())
            return false;
        if (rs.eof()
            && !vt::f29::f29Database().execute(
                QStringLiteral("INSERT INTO f29_Child_1 (f29Mes, f29Codigo, f29Valor) values (?, ?, 0)"), {mes, codigo},
                err))
            return false;
    }
    return true;
}
