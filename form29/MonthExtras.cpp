// The purchase summary row of the month (COMDATA_mm) and the month-close carry of code 724.

#include "form29/MonthExtras.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/MonthRecord.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/NullAsZero.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "session/Period.h"

#include <QStringList>
#include <algorithm>

namespace {

// Keeps a row of zeros in the working month's COMDATA_mm table, fills its withholding totals, and
// reads or writes the code 724 amount that a month passes on. Column names come from the table
// itself, so the zero row and the select that reads Null as 0 fit whichever columns it has.
// CreaFilaComdataMes has to come before ResumenRetencionComdata, which leaves an empty table as it
// is. Up to November, the carry of month mes lives in ndc724_ANT of the record of mes + 1; reading
// and writing both use notLaidOut to tell a record not laid out yet from one that cannot be read.
QString tablaComdata() { return QStringLiteral("SELECT * FROM COMDATA_") + vt::f29::workingMonthTwoDigits(); }

double cero(const vt::db::Recordset& rs, const char* columna)
{
    const QVariant v = rs.value(QString::fromLatin1(columna));
    return v.isNull() ? 0.0 : v.toDouble();
}

// Sum of two columns, an empty one read as 0.
double suma(const vt::db::Recordset& rs, const char* a, const char* b) { return cero(rs, a) + cero(rs, b); }

// The columns of the purchase summary table; empty with err when they cannot be read.
QStringList columnasComdata(vt::db::Database& db, const QString& tabla, vt::db::Error& err)
{
    QStringList columnas;
    for (const vt::db::ColumnInfo& c : db.columns(tabla, err))
        columnas << c.name;
    // A table that reports neither columns nor an error still has to fail here, or the callers
    // would build a statement with an empty column list.
    if (err.ok() && columnas.isEmpty())
        err.set(3078, QStringLiteral("No se pudo leer la tabla ") + tabla);
    return columnas;
}

// Adds the table's row with every column 0.
bool agregaFilaEnCero(vt::db::Database& db, const QString& tabla, vt::db::Error& err)
{
    const QStringList columnas = columnasComdata(db, tabla, err);
    if (!err.ok())
        return false;
    QStringList marcas;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        marcas << QStringLiteral("0");
    // The separator closes one bracket and opens the next: columns A and B give INSERT INTO [t]
    // ([A], [B]) VALUES (0, 0).
    return db.execute(QStringLiteral("INSERT INTO [%1] ([%2]) VALUES (%3)")
                          .arg(tabla, columnas.join(QStringLiteral("], [")), marcas.join(QStringLiteral(", "))),
                      err);
}

// A failure always carries a number: the period opening treats it by that number.
bool fallo(vt::db::Error& err)
{
    // A recordset can come back closed with no error set, so a number is added here. The 14
    // characters skipped are "SELECT * FROM ", which leaves COMDATA_mm for the message.
    if (err.ok())
        err.set(3078, QStringLiteral("No se pudo leer la tabla ") + tablaComdata().mid(14));
    return false;
}

} // namespace

bool CreaFilaComdataMes(vt::db::Error& err)
{
    err.clear();
    auto rs = vt::f29::f29Database().openEditable(tablaComdata(), err);
    if (!err.ok() || !rs.isOpen())
        return fallo(err);
    // Only an empty table gets the zero row, so a repeated call neither adds a second row nor
    // touches figures already there.
    const bool vacia = rs.eof();
    rs.close();
    if (!vacia)
        return true;
    return agregaFilaEnCero(vt::f29::f29Database(), QStringLiteral("COMDATA_") + vt::f29::workingMonthTwoDigits(), err)
           || fallo(err);
}

bool ResumenRetencionComdata(vt::db::Error& err)
{
    err.clear();
    auto rs = vt::f29::f29Database().openEditable(tablaComdata(), err);
    if (!err.ok() || !rs.isOpen())
        return fallo(err);
    if (rs.eof())
        return true;
    rs.moveFirst();
    rs.edit();
    rs.setValue(QStringLiteral("DOCRET_B"), suma(rs, "DOCTOTAFE", "DOCPARAFE"));
    rs.setValue(QStringLiteral("MONRET_B"), suma(rs, "MONTOTAFE", "MONPARAFE"));
    // IVARET_B is the sum of two figures also stored apart below: with IREPARAFE 30 and INRPARAFE
    // 70, IVARET_B gets 100, IMPPARRET_B 30 and IMPNORET_B 70.
    rs.setValue(QStringLiteral("IVARET_B"), suma(rs, "IREPARAFE", "INRPARAFE"));
    rs.setValue(QStringLiteral("IMPTOTRET_B"), cero(rs, "IRETOTAFE"));
    rs.setValue(QStringLiteral("IMPPARRET_B"), cero(rs, "IREPARAFE"));
    rs.setValue(QStringLiteral("IMPNORET_B"), cero(rs, "INRPARAFE"));
    if (rs.update())
        return true;
    err = rs.lastError();
    return fallo(err);
}

namespace vt::f29 {

bool layBlankPurchaseSummary(vt::db::Database& db, const QString& tabla, vt::db::Error& err)
{
    return db.execute(QStringLiteral("DELETE FROM [%1]").arg(tabla), err) && agregaFilaEnCero(db, tabla, err);
}

QString purchaseSummarySelect(vt::db::Database& db, const QString& tabla, vt::db::Error& err)
{
    const QStringList columnas = columnasComdata(db, tabla, err);
    if (!err.ok())
        return {};
    return QStringLiteral("SELECT ") + vt::db::selectReadingNullAsZero(columnas, [](const QString&) { return true; })
           + QStringLiteral(" FROM [") + tabla + QLatin1Char(']');
}

} // namespace vt::f29

namespace {

// A table or column the opening has not laid out yet reads as no carry; anything else (a lock, a
// damaged file) leaves the carry unknown.
bool notLaidOut(const vt::db::Error& err)
{
    // Jet takes an unknown column name in a SELECT for a parameter without a value, so a table
    // that lacks ndc724_ANT reports TooFewParameters.
    return err.number == vt::db::jet::TableNotFound || err.number == vt::db::jet::TooFewParameters
           || err.number == vt::db::jet::ItemNotFound;
}

} // namespace

bool vt::f29::readCarried724(int16_t mes, double& valor, vt::db::Error& err)
{
    valor = 0;
    err.clear();
    if (mes < 1 || mes > 11)
        return true;
    auto rs = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT ndc724_ANT FROM F29_") + vt::f29::twoDigitMonth(mes + 1), err);
    if (!err.ok()) {
        if (!notLaidOut(err))
            return false;
        err.clear();
        return true;
    }
    if (!rs.eof()) {
        const QVariant x = rs.value(QStringLiteral("ndc724_ANT"));
        valor = x.isNull() ? 0 : Redondear(x.toDouble(), 0);
    }
    rs.close();
    return true;
}

double LeeCod724Anterior(int16_t mes)
{
    double v = 0;
    vt::db::Error err;
    vt::f29::readCarried724(mes, v, err);
    return v;
}

// Returns true as soon as one column cannot be added, as when it is there already, and the rest
// are then not tried; false means that the five went in. ndc724_ANT gets no zero in the existing
// row, and readCarried724 reads that Null as 0.
bool AgregaColumnas724(int16_t mes)
{
    const QString t = QStringLiteral("F29_") + vt::f29::twoDigitMonth(mes);
    vt::db::Error err;
    for (const char* c : {"ndc724_ANT", "ndc721", "ndc722", "ndc724", "ndc723"})
        if (!vt::f29::f29Database().execute(QStringLiteral("ALTER TABLE ") + t + QStringLiteral(" ADD COLUMN ")
                                                + QLatin1String(c) + QStringLiteral(" DOUBLE"),
                                            err))
            return true;
    auto rs = vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM ") + t, err);
    if (err.ok() && !rs.eof()) {
        rs.moveFirst();
        rs.edit();
        for (const char* c : {"ndc721", "ndc722", "ndc724", "ndc723"})
            rs.setValue(QString::fromLatin1(c), 0.0);
        rs.update();
    }
    rs.close();
    return false;
}

bool vt::f29::writeCarried724(double valor, int16_t mes, vt::db::Error& err)
{
    err.clear();
    // A month stored with a remainder below 0 carries none.
    valor = std::max(valor, 0.0);
    if (mes == 12 && gAnoTrabajo >= 2021)
        return true;
    // Declared before rs and so destroyed after it: the recordset of a December close does not
    // outlive the connection it was opened on.
    vt::db::Database siguiente; // the next year's database of a December close, on its own
    vt::db::Database* db = &vt::f29::f29Database();
    vt::db::Recordset rs;
    if (mes == 12) {
        const QString ruta = vt::f29::f29DatabasePath(gAnoTrabajo + 1);
        // No database for the next year, or one that does not open, leaves nowhere to carry to;
        // that counts as success, hence the cleared err.
        if (!vt::fs::isFile(ruta) || !siguiente.open(vt::fs::findFile(ruta), err)) {
            err.clear();
            return true;
        }
        db = &siguiente;
        rs = db->openEditable(QStringLiteral("SELECT * FROM F29_12"), err);
    } else {
        rs = db->openEditable(QStringLiteral("SELECT ndc724_ANT,ndc722 FROM F29_") + vt::f29::twoDigitMonth(mes + 1),
                              err);
    }
    // A record that could not be read may well be there: adding another would leave two.
    if (!err.ok() && !notLaidOut(err))
        return false;
    if (!err.ok() || rs.eof()) {
        err.clear();
        rs.close();
        // A missing record already reads as no carry, so a 0 does not create one. A December close
        // adds no record either.
        if (valor <= 0 || mes >= 12)
            return true;
        const int16_t siguienteMes = static_cast<int16_t>(mes + 1);
        // The columns must be there before SELECT * opens the recordset that will write them. The
        // result is ignored, because a failed ALTER is normal when the month already has them.
        AgregaColumnas724(siguienteMes);
        auto nuevo = vt::f29::f29Database().openEditable(
            QStringLiteral("SELECT * FROM F29_") + vt::f29::twoDigitMonth(siguienteMes), err);
        if (!err.ok())
            return false;
        // The next month's whole blank record, with the carry in it: its opening finds a row and
        // lays no other.
        bool escrito = nuevo.addNew();
        if (escrito) {
            vt::f29::layBlankMonthRecord(nuevo, siguienteMes);
            // ndc724_ANT is not in the list that layBlankMonthRecord fills, so it is set here,
            // before the single update that saves the whole row.
            escrito = nuevo.setValue(QStringLiteral("ndc724_ANT"), valor)
                      && nuevo.setValue(QStringLiteral("ndc722"), 0.0) && nuevo.update();
        }
        if (!escrito)
            err = nuevo.lastError();
        return escrito;
    }
    const bool escrito = rs.moveFirst() && rs.edit() && rs.setValue(QStringLiteral("ndc724_ANT"), valor)
                         && rs.setValue(QStringLiteral("ndc722"), 0.0) && rs.update();
    if (!escrito)
        err = rs.lastError();
    rs.close();
    return escrito;
}

bool GrabaCod724Anterior(double valor, int16_t mes)
{
    vt::db::Error err;
    return vt::f29::writeCarried724(valor, mes, err);
}
