#pragma once
// The withholdings book's store (table Retenciones of the books database, alias "Nol"): the row
// record RegRet, its read and write, the duplicate checks, the clean-up of an imported row and the
// deletions; and the withholding types, groups and rates of the books parameter database.

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

// One withholding row between a dialog or a loader and the table.
struct RegRet {
    int32_t nlNumItem = 0; // 0 (or a number no row has) adds a row
    int16_t nMesWrk = 0;
    QString sRut;
    int32_t nlNumItemSuc = 0;
    uint8_t nbTipo = 0;
    QString nlNumDoctxt;
    QDate dtFechaDoc;
    double ndBruto = 0, ndIncremento = 0, ndImpto = 0, ndCredito = 0, ndNeto = 0;
    QString sCodDatoUsuario;
    QString sNombre;    // not a column: the callers write it to the persons or references register
    QString sDireccion; // likewise
    int32_t nlNumItemRefExp = 0;
    double ndTasa = 0;
    QString sNumRef; // not a column
    QString TaxID;
    bool FUT = false, OBRA = false;
    QString CODPAIS;
    double TipoRel = 0, PAISCONV = 0, OECD = 0;
    double MONTODON = 0;
    QDate FECCERT;
    double CRED1 = 0, CRED2 = 0, CRED3 = 0;
    double ndChkPrestamo = 0;
    double ndPrestamo = 0;
};

// True on failure, with "Error <n>:<text>" in gMensaje; a missing row gives the defaults and False.
bool gBARegRet_Read(RegRet& reg);
// True on failure (gMensaje set, the table as it was); on success reg.nlNumItem holds the row's key.
bool gBARegRet_Update(RegRet& reg);

// Another row of the year with the payee, type, establishment in work and trimmed number; a
// number "0" never is. A failed check shows its error and answers False; `fallo`, when given,
// tells the caller so that it can refuse the save.
bool ExisteDocumentoRetencion(int32_t nlNumItem, const QString& rut, int16_t tipo, const QString& numero,
                              bool* fallo = nullptr);
// Another row of the month and establishment in work with that type.
bool ExisteTipoRetencionMes(int32_t nlNumItem, int16_t tipo, bool* fallo = nullptr);
// Duplicate check of a row that arrives from outside (status 0 ok, 1 failure, 2 duplicate), and
// the clean-up of its credit and net.
bool ValidaRetencionImportada(RegRet& reg, int32_t& estado);
// Part 1 the Form 29 types (1, 2, 30, 35), 2 every other type, any other value the whole month.
bool EliminaMesRetenciones(int16_t mes, int32_t sucursal, int32_t parte);
bool EliminaRetencion(int32_t nlNumItem);

// The group of a type (0 without a row or on failure) and its rate for the working period.
int16_t GrupoRetencionTipo(int32_t tipo);
double TasaRetencionTipo(int32_t tipo);
// Removes the rows of the retired types 37 and 3, telling the user once when there were any.
void EliminaRetencionesL37L38();

namespace vt::books {

// An entry of a group or type list: its text and its item data.
struct ComboEntry {
    QString texto;
    int32_t dato = 0;
};

// The parameter table that holds the rates of a period text ("ParRetenciones_v36"...).
QString withholdingRateTable(const QString& periodo);
// The group list of a part (1 the Form 29 part, any other the Form 50 part) for a period text;
// `linea` gives the Form 29 line of a code.
std::vector<ComboEntry> withholdingGroupEntries(int32_t parte, const QString& periodo,
                                                int16_t (*linea)(const QString& codigo));
// The same for the working period, lines from the Form 29 line table.
std::vector<ComboEntry> withholdingGroups(int32_t parte);
// The types of a group (lLineaF50 other than 0) by Form 50 line; empty after a shown failure.
std::vector<ComboEntry> withholdingTypes(int16_t grupo);
// Form 29 types are their own groups.
bool isForm29Type(int32_t tipo);
// The group a stored type opens with in the dialogs.
int16_t groupOfStoredType(int32_t tipo);

// Shows "Error <n>: <text>" with the error icon, as the book's data module reports.
void showWithholdingsError(int number, const QString& text);

} // namespace vt::books

namespace vt::books {

// What a dialog's save writes besides the row.
struct WithholdingSave {
    bool persona = false; // the payee into the persons register (role 2)
    QString rut, nombre, direccion;
    bool referencia = false; // the payee abroad as an export reference (its key returns in the row)
    QString clave;           // the reference's key (the Tax Id)
    bool codigo155 = false;  // the taxpayer's month loan as Form 29 code 155
};
// Writes the payee, the row and code 155 as one: on failure nothing stays written and gMensaje
// says why. The row's key returns in reg.nlNumItem.
bool saveWithholding(RegRet& reg, const WithholdingSave& extras);

} // namespace vt::books
