/*
 * Compile-time strings for five administration tables: their names, the statement that creates
 * each, and one that adds a column to the mail table. Nothing runs here; a caller executes the
 * text. Each CREATE spells its table name out again instead of using the constant, so a rename has
 * to be made in both.
 */
#pragma once
// Names and creation statements of the tables that later releases add to the administration
// database at start; the new-installation layout uses the same statements.

namespace vt::admin {

inline constexpr const char* TaxpayerCommuneTable = "ADM_COMUNA_CONTRIB";
inline constexpr const char* TaxpayerPostalCommuneTable = "ADM_COMUNAP_CONTRIB";
inline constexpr const char* TaxpayerActivityTable = "ADM_ACTIVIDAD_CONTRIB";
inline constexpr const char* MailConfigTable = "CONFIG_CORREO";
inline constexpr const char* YearCloseControlTable = "ADM_CTRL_CIERRE_AÑO";

inline constexpr const char* CreateTaxpayerCommuneTableSql =
    "CREATE TABLE ADM_COMUNA_CONTRIB (ID_ADMCC COUNTER, ID_CONTRIB LONG, ID_COMUNA LONG, ANIO INT)";
inline constexpr const char* CreateTaxpayerPostalCommuneTableSql =
    "CREATE TABLE ADM_COMUNAP_CONTRIB (ID_ADMCC COUNTER, ID_CONTRIB LONG, ID_COMUNA LONG, ANIO INT)";
inline constexpr const char* CreateTaxpayerActivityTableSql =
    "CREATE TABLE ADM_ACTIVIDAD_CONTRIB (ID_ADMAC COUNTER, ID_CONTRIB LONG, ID_ACTIV LONG, ANIO INT)";
inline constexpr const char* CreateMailConfigTableSql =
    "CREATE TABLE CONFIG_CORREO (ID LONG, RUT TEXT(12), CORREO_SALIDA TEXT, SERVIDOR TEXT, PUERTO TEXT, "
    "SSL INT, USUARIO TEXT, CLAVE TEXT, DESTINATARIOS TEXT)";
// CreateMailConfigTableSql makes no RUT_EMP column, so a fresh table has it only once this has run
// too; repeating it on a table that has the column fails.
inline constexpr const char* AddRutEmpToMailConfigSql = "ALTER TABLE CONFIG_CORREO ADD COLUMN RUT_EMP TEXT(14)";
inline constexpr const char* CreateYearCloseControlTableSql =
    "CREATE TABLE ADM_CTRL_CIERRE_AÑO (ID_CONTRIB LONG, ID_PROD LONG, CONST_CP_NOMBRE TEXT, CONST_CP_VALOR TEXT, "
    "ANIO INT)";

} // namespace vt::admin
