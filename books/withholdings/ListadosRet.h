#pragma once
// The withholdings book's listings of a month and establishment: the Form 29 part, the Form 50
// part and the whole book, in detailed or totalized entry. Each is a statement with its bound
// values, so that a grid loads it as it stands and a print or export walks it as a recordset.

#include <QString>
#include <QVariantList>
#include <cstdint>

namespace vt::db {
class Recordset;
}

namespace vt::books {

struct ListingQuery {
    QString sql;
    QVariantList params;
    bool valid = false; // false for a form the listing does not know
};

// Forms: 1 the Form 29 part (in the session's order), 2 the Form 50 part, 3 and 4 the whole book
// (4 with the payee's name in cRutRef). Rows whose payee is missing from the registers are listed
// all the same, with an empty name.
ListingQuery detailedListing(int16_t mes, int32_t sucursal, int32_t forma);
// Parts: 1 the Form 29 part, 2 the Form 50 part, any other the whole book; the establishment's name
// and address stand in the name and address columns.
ListingQuery totalizedListing(int16_t mes, int32_t sucursal, int32_t parte);
// Attaches the parameter database the listings join; false after the error message.
bool prepareListing();

} // namespace vt::books

bool AbrirRetencionesMes(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int32_t forma);
bool AbrirRetencionesMesTotalizado(vt::db::Recordset& rs, int16_t mes, int32_t sucursal, int32_t parte);
