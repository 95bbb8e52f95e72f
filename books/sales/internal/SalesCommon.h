#pragma once
// Small shared pieces of the sales store and sums: the period gates, the way a sum's Null
// reads, and the two message forms of the sums and counts.

#include <QString>
#include <QVariant>

namespace vt::db {
struct Error;
}

namespace vt::books::sales {

// From April 2008, tested on the working year and month as numbers.
bool fromApril2008();
// The working period is `periodo` ("YYYYMM") or later.
bool fromPeriod(const char* periodo);

// A sum column: 0 when Null or not numeric.
double amountOf(const QVariant& v);

// Copies the call's outcome into gNumErrBD / gDesErrBD; true when it failed.
bool failed(const vt::db::Error& err);
// "Error : <n> <text>" with the information icon (the sums).
void showSumError(const vt::db::Error& err);
// "Error <n>: <text>" with the error icon (counts and lists).
void showListError(const vt::db::Error& err);
// "Error <n>:<text>" into gMensaje (presence tests).
void noteError(const vt::db::Error& err);

// " AND nlNumItemSuc = <n>" when the scope asks for it, else empty.
QString establishmentClause(bool filtra, int sucursal);

} // namespace vt::books::sales
