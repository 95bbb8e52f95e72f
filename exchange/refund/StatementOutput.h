#pragma once
// The sworn statement's outputs: the legal representatives kept in the register, the report's
// work table of the month's shipments, the value set gathered into the print store, the report
// parameters, the spreadsheet and the printed page.

#include "platform/db/DbError.h"
#include "platform/xlsx/Xlsx.h"
#include "session/PrintState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace vt::exchange {

struct FilaRepresentante {
    QString rut, nombre;
    bool cuenta() const { return !rut.trimmed().isEmpty() || !nombre.trimmed().isEmpty(); }
};
int countedRepresentatives(const std::array<FilaRepresentante, 3>& filas);

// A RUT as the register keeps and compares it: digits and check digit, no dots, hyphen or blanks.
QString plainRut(const QString& rut);

// Registers the row's representative for the open taxpayer, or recognises the one registered
// under the same RUT and completes the row from the register.
void GrabaRepLegal(const QString& rut, const QString& nombre, FilaRepresentante& fila);

// Rebuilds IMP_IVA_EXPORTADORES from the month's shipments in one transaction.
bool CreaTablaIMP_EXPORT(int mes, vt::db::Error& err);

// The dialog's texts and values the statement takes.
struct TextosDeclaracion {
    QString zona, folio1, libro, folio2, fob, total, por, pesos, utm;
    std::array<QString, 4> decl; // as shown
    double credito = 0, ing = 0; // decl 0 and tnoIng as numbers
    std::array<FilaRepresentante, 3> representantes;
};

// Gathers the value set into the store (with the shipment lists when `exporta`, else the work
// table rebuilt). False with nothing written when the set does not fit the store (the store's
// message shown once) or a read fails (err).
bool CargaValoresDeclaracion(TablaImpresion& store, const TextosDeclaracion& t, bool exporta, vt::db::Error& err);

// The declaration text of the statement for a taxpayer name.
QString declarationText(const QString& nombre);
// The 38 report parameters by index, "name;value;true".
QStringList Parametros(TablaImpresion& store);

// A cell of the statement's sheet (0-based), a text or a number, with the form's look (an empty
// text with a style: a framed or aligned cell without a value).
struct CeldaHoja {
    int fila = 0, columna = 0;
    QString texto;
    std::optional<double> numero;
    vt::xlsx::CellStyle estilo;
};
std::vector<CeldaHoja> statementCells(TablaImpresion& store);
// Writes the sheet as a workbook in the temporary folder and opens it; false with a message shown
// when it cannot be written or opened.
bool ExportaDeclaracionJurada(TablaImpresion& store);
// The statement's page through the print layer, on the open print job.
void ImprimeDeclaracionJurada(TablaImpresion& store);

} // namespace vt::exchange
