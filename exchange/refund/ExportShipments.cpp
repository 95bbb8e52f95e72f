// The month's export shipments of the exporters' VAT refund sworn statement (DETA9_<mm> of the Form 29
// database): read, written row by row as the grid accepts them, summed, and replaced as a whole from the
// month's export invoices of the sales book.

#include "exchange/refund/ExportShipments.h"

#include "books/sales/ListadosVentas.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "session/F29State.h"

#include <QDate>

namespace vt::exchange {

namespace {

// loadShipments reads these columns by position, 0 for COR to 7 for FECHA2, so a change of order
// here must be made there too.
const QString kColumnas = QStringLiteral("COR, EMBEXTRA, FECHA1, TIPO, USFOB, FOB, DECL, FECHA2");

double numero(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isNull() || !ok ? 0 : d;
}

// A stored date of the books as "dd/mm/yyyy"; a blank when there is none.
QString fechaLibro(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral(" ");
    // The first ten characters drop a time part: "2011-03-05 00:00:00" is read as "2011-03-05" and
    // gives "05/03/2011".
    const QDate d = QDate::fromString(v.toString().left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral(" ");
}

// A Null is stored as one blank, not as an empty text; loadShipments trims it to empty when the
// row is read back.
QString textoLibro(const QVariant& v) { return v.isNull() ? QStringLiteral(" ") : v.toString(); }

// The order must match the column lists of both the INSERT and the UPDATE. COR is left out because
// the INSERT does not set it and the UPDATE needs it last.
QVariantList valores(const Embarque& f) { return {f.embExtra, f.fecha1, f.tipo, f.usFob, f.fob, f.decl, f.fecha2}; }

// COR is not among the columns, so the database assigns it; saveShipment then fetches it with
// lastInsertId.
bool inserta(vt::db::Database& db, const QString& tabla, const Embarque& f, vt::db::Error& err)
{
    return db.execute(QStringLiteral("INSERT INTO ") + tabla
                          + QStringLiteral(" (EMBEXTRA, FECHA1, TIPO, USFOB, FOB, DECL, FECHA2) VALUES (?, ?, ?, ?, ?, "
                                           "?, ?)"),
                      valores(f), err);
}

} // namespace

// The month is part of the table's name, for instance DETA9_03 for March, which is why the
// statements on it have no month condition.
QString shipmentTable(int mes) { return QStringLiteral("DETA9_") + vt::f29::twoDigitMonth(mes); }

bool loadShipments(int mes, std::vector<Embarque>& filas, vt::db::Error& err)
{
    filas.clear();
    vt::db::Recordset rs =
        vt::f29::f29Database().openRecordset(QStringLiteral("SELECT ") + kColumnas + QStringLiteral(" FROM ")
                                                 + shipmentTable(mes) + QStringLiteral(" ORDER BY COR"),
                                             err);
    if (!err.ok())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        // COR is kept as the raw value: not being Null, it makes a later saveShipment update this
        // row instead of adding another.
        filas.push_back({rs.value(0), rs.value(1).toString().trimmed(), rs.value(2).toString().trimmed(),
                         numero(rs.value(3)), numero(rs.value(4)), numero(rs.value(5)),
                         rs.value(6).toString().trimmed(), rs.value(7).toString().trimmed()});
    }
    return true;
}

bool saveShipment(int mes, Embarque& fila, vt::db::Error& err)
{
    auto& db = vt::f29::f29Database();
    const QString tabla = shipmentTable(mes);
    // A Null COR marks a row not stored yet. Once inserted it receives its key, so the next save
    // of the same object updates; after a failed insert it stays Null and can be tried again.
    if (fila.cor.isNull()) {
        if (!inserta(db, tabla, fila, err))
            return false;
        fila.cor = db.lastInsertId();
        return true;
    }
    QVariantList p = valores(fila);
    // Appended after the seven values because the WHERE holds the last placeholder.
    p << fila.cor;
    return db.execute(QStringLiteral("UPDATE ") + tabla
                          + QStringLiteral(" SET EMBEXTRA = ?, FECHA1 = ?, TIPO = ?, USFOB = ?, FOB = ?, DECL = ?, "
                                           "FECHA2 = ? WHERE COR = ?"),
                      p, err);
}

bool deleteShipment(int mes, const QVariant& cor, vt::db::Error& err)
{
    return vt::f29::f29Database().execute(
        QStringLiteral("DELETE FROM ") + shipmentTable(mes) + QStringLiteral(" WHERE COR = ?"), {cor}, err);
}

bool shipmentSum(int mes, const QString& columna, double& total, vt::db::Error& err)
{
    total = 0;
    // The name goes into the SQL text, so it is picked from two fixed literals: USFOB in any
    // letter case, and FOB for whatever else is passed.
    const QString campo = columna.compare(QLatin1String("USFOB"), Qt::CaseInsensitive) == 0 ? QStringLiteral("USFOB")
                                                                                            : QStringLiteral("FOB");
    vt::db::Recordset rs = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT SUM(") + campo + QStringLiteral(") AS Total FROM ") + shipmentTable(mes), err);
    if (!err.ok())
        return false;
    // SUM over an empty table still yields one row, holding Null, which numero turns into 0.
    if (!rs.eof())
        total = numero(rs.value(0));
    return true;
}

bool extractShipments(int mes, vt::db::Error& err)
{
    // The source first: a failed read changes nothing.
    vt::db::Recordset fuente;
    double numErr = 0;
    QString desErr;
    // This call answers true on failure, the reverse of the functions here, and gives its error as
    // a number and a text that are moved into err.
    if (ExportacionesMesDeclaracion(fuente, static_cast<int16_t>(mes), numErr, desErr)) {
        err.number = static_cast<long>(numErr);
        err.text = desErr;
        return false;
    }
    // The invoices are copied into memory first, so the transaction below covers only the
    // replacement of the rows.
    std::vector<Embarque> filas;
    for (; !fuente.eof(); fuente.moveNext()) {
        // The key is left Null, as these are new rows; inserta ignores it.
        filas.push_back({QVariant(), textoLibro(fuente.value(QStringLiteral("emb"))),
                         fechaLibro(fuente.value(QStringLiteral("Fecha1"))),
                         numero(fuente.value(QStringLiteral("Tipo"))), numero(fuente.value(QStringLiteral("usFob"))),
                         numero(fuente.value(QStringLiteral("Fob"))), textoLibro(fuente.value(QStringLiteral("decL"))),
                         fechaLibro(fuente.value(QStringLiteral("Fecha2")))});
    }
    auto& db = vt::f29::f29Database();
    const QString tabla = shipmentTable(mes);
    // The delete and the inserts are committed together at the end; each early return below leaves
    // before the commit, so a half-filled month is not committed.
    vt::db::Transaction tx(db, err);
    if (!err.ok())
        return false;
    // The whole table is emptied, rows typed by hand included, since it holds this one month.
    if (!db.execute(QStringLiteral("DELETE FROM ") + tabla, err))
        return false;
    for (const Embarque& f : filas) {
        if (!inserta(db, tabla, f, err))
            return false;
    }
    return tx.commit(err);
}

// The dollar amount times tipo, with no decimals: 1000.5 by 500.25 is 500500.125 and gives 500500.
double pesoFob(double usFob, double tipo) { return Redondear(usFob * tipo, 0); }

// Columns count from EMBEXTRA as 0 to FECHA2 as 6, in the order of valores and without COR. An
// empty answer accepts the cell, "-" refuses a date without a message text, and other answers are
// the message. texto is also changed: it comes back trimmed.
QString checkShipmentCell(int columna, QString& texto)
{
    texto = texto.trimmed();
    switch (columna) {
    case 0: return texto.isEmpty() ? QStringLiteral("El No. Conocimiento de Embarques no puede ser nulo.") : QString();
    case 1:
    case 6: return ValidaFecha(texto) == QLatin1String("-1") ? QStringLiteral("-") : QString();
    case 2:
    case 3:
    case 4: {
        // As the amount fields read it: a point that groups nothing ("1.5") is no number.
        const auto v = vt::locale::parseTypedNumber(texto);
        if (!v)
            return QStringLiteral("Caracter Inválido en el número '") + texto + QLatin1Char('\'');
        // A negative amount is not refused but replaced: "-5" is accepted as "0".
        if (*v < 0)
            texto = QStringLiteral("0");
        return {};
    }
    // Column 5, DECL, takes free text, even empty.
    default: return {};
    }
}

bool GrabarTotalesFOB(double pesos, double dolares, vt::db::Error& err)
{
    // The chain stops at the first step that fails, so update runs only once both totals are set
    // on the first record of gRsF29, and its result is what the transaction gets.
    return vt::f29::writeInTransaction(err, [&] {
        return gRsF29.moveFirst() && gRsF29.edit() && gRsF29.setValue(QStringLiteral("TOTFOB"), pesos)
               && gRsF29.setValue(QStringLiteral("UTOTFOB"), dolares) && gRsF29.update();
    });
}

} // namespace vt::exchange
