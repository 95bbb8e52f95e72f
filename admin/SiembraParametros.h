#pragma once
// The values this release carries built in, stored at each start: the monthly indicators of
// October 2007 to December 2020, a few global constants and the six parameter types, then the
// database fix-ups guarded by section "PARACT" of Config.ini.

#include <QString>

#include <cstdint>
#include <vector>

namespace vt::admin {

// One entry of the seed table: the stored value is entero + FraccionDecimal(decimales).
struct SeedEntry {
    int16_t month;
    int16_t year;
    int32_t integerPart;
    const char* decimals;
    int16_t type;
    // Not an official figure (an IPC point chained from the official ones by the published monthly
    // variations): it fills a slot that holds no value or 0, and never replaces one.
    bool derived = false;
};

// The seed table in its order (ascending period; within a period types 1, 3, 2, 4, 6): every
// slot whose public figure is known (admin/data/monthly-indicators-2007-2020.csv); the slots
// left out stay missing until the parameter service or the user gives them.
const std::vector<SeedEntry>& seedTable();

// The values of 2021 and 2022 a new installation's parameter table holds, as the parameter service
// answers them (UF, UTM, IPC and its monthly variation; admin/data/monthly-indicators-2021-2022.csv).
const std::vector<SeedEntry>& installationTable();

// Every (month, year, type) slot the full table covers, in table order (455 slots).
struct SeedSlot {
    int16_t month;
    int16_t year;
    int16_t type;
};
std::vector<SeedSlot> seedTableSlots();

} // namespace vt::admin

// Runs the seeding: an official entry is written again whenever its slot holds another value, a
// derived one only where its slot holds no value or 0. False when the indicators could not be
// written; the database's error text has then been shown (critical icon) and the start-up goes on.
bool SiembraParametrosAdmin();
// Stores the installation's values of 2021 and 2022 (installationTable) in one transaction; false
// (the error shown) when the database refused them.
bool SiembraParametrosInstalacion();

// Deletes duplicated parameter rows (several rows of one type, year and month). A month whose
// official figure the seed table restores loses every copy; any other month, a derived one
// included, keeps its copy with the lowest key.
void EliminaParametrosDuplicados();
// Stores one seed value: updates PAR_VALOR of the row of that type, year and month, or inserts
// it with PAR_REAL 1. False when the database failed.
bool SiembraParametro(int16_t mes, int16_t anio, int32_t entero, const QString& decimales, int16_t tipo);
// "96" gives 0.96, "08" 0.08, " 5 " 0.5, "" 0.
double FraccionDecimal(const QString& digitos);
void SiembraConstantesAdmin();
void GuardaConstante(const QString& nombre, int32_t entero, const QString& decimales, const QString& tipo);
void GuardaTipoParametro(const QString& descripcion, int16_t id);
void CorrigeBaseAdmin();
QString LeeMarcaPARACT();
void EscribeMarcaPARACT();
