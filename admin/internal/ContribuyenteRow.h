#pragma once
// Reading a taxpayer row (ADM_NCONTRIB) into a Contribuyente: shared by the entity's loads and
// by the taxpayer list's fills.

#include "platform/db/DbError.h"

class Contribuyente;

namespace vt::db {
class Recordset;
}

namespace vt::admin {

// The 23 text columns, NC_RUT to NC_DIR_POSTAL, through the null-to-default rule.
void readTaxpayerTexts(const db::Recordset& rs, Contribuyente& c);
// The postal region and commune, which may be Null (read as 0).
bool readTaxpayerPostalIds(const db::Recordset& rs, Contribuyente& c, db::Error& err);

} // namespace vt::admin
