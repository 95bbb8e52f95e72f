#pragma once
// The month's export shipments of the exporters' VAT refund sworn statement (DETA9_<mm> of the
// Form 29 database): read, written row by row as the grid accepts them, summed, and replaced
// as a whole from the month's export invoices of the sales book.

#include "platform/db/DbError.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace vt::exchange {

struct Embarque {
    QVariant cor; // Null for a row not yet written
    QString embExtra, fecha1;
    double tipo = 0, usFob = 0, fob = 0;
    QString decl, fecha2;
};

// "DETA9_" + the two-digit month.
QString shipmentTable(int mes);
bool loadShipments(int mes, std::vector<Embarque>& filas, vt::db::Error& err);
// Inserts a row without `cor` (and sets it) or updates the row of `cor`.
bool saveShipment(int mes, Embarque& fila, vt::db::Error& err);
bool deleteShipment(int mes, const QVariant& cor, vt::db::Error& err);
// SUM of a column ("USFOB" or "FOB"); 0 for a month without rows.
bool shipmentSum(int mes, const QString& columna, double& total, vt::db::Error& err);
// Replaces the month's rows by its export invoices (not void, document type 0) in one
// transaction: a failure leaves the rows as they were. Null amounts are 0, Null texts a blank.
bool extractShipments(int mes, vt::db::Error& err);

// The peso FOB of a US dollar FOB at an exchange rate: whole pesos, half away from zero.
double pesoFob(double usFob, double tipo);

// The check of a grid cell (columns 0 shipment number, 1 and 6 dates, 2 to 4 numbers), run on
// the typed text before it is stored: an empty answer accepts it, after `texto` may have been
// rewritten (trimmed, a negative number to "0"). A date check shows its own message and answers
// the text "-" to refuse without a further message.
QString checkShipmentCell(int columna, QString& texto);

// Writes the displayed totals into the month record (TOTFOB pesos, UTOTFOB dollars).
bool GrabarTotalesFOB(double pesos, double dolares, vt::db::Error& err);

} // namespace vt::exchange
