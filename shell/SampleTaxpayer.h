#pragma once
// The installation's sample taxpayer, "COMERCIAL LOS AROMOS": a company with every datum the
// office's first declaration reads, so that a period opens, its books and pages work and the
// Form 29 upload file is written without the office completing anything first. Its catalogue
// rows (region, commune, economic activity, taxpayer type), its identification, its accountant,
// its legal representative and its 14 bis answer ("not under the regime") are laid out in the
// administration database of the installation in use.

#include <QString>

#include <cstdint>

namespace vt::shell {

// Registers the sample taxpayer's row with the RUT number (eight digits, no check digit),
// enabled for the product of the release year. Returns its ID_CONTRIB, 0 when it could not be
// stored. Its data are then laid out by completeSampleTaxpayer.
int32_t createSampleTaxpayer(const QString& rutNumero, int32_t idProducto);

// Fills what the sample taxpayer of that RUT number lacks: the name, address, commune, region,
// activity, type, accountant, legal representative and 14 bis answer. Only missing data are
// written, so an installation laid out by an earlier release is completed and a later run
// changes nothing; a taxpayer that is not there or not active is left alone (true). False with
// error set when a write failed.
bool completeSampleTaxpayer(const QString& rutNumero, QString& error);

} // namespace vt::shell
