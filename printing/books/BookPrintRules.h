#pragma once
// The rules of the book print dialog (FrmImpresion) kept apart from the window: which parts a
// choice offers, the order lists, whether a book has rows or is totalized, and the print
// confirmation setting kept in step between BVPRTIMP.ini and the taxpayer's monthly value.

#include <QString>
#include <QVector>
#include <cstdint>
#include <utility>

namespace vt::db {
class Recordset;
}

// Every establishment of the definitions database ("DefL"); false after the error message.
bool AbreTodasSucursales(vt::db::Recordset& rs);
// Whether the book (1 remunerations ... 4 sales) has rows in the month: over the establishments
// active in the month when `todas`, else for `sucursal`. False after any failure, silently.
bool LibroTieneDatos(int16_t libro, int16_t mes, bool todas, int32_t sucursal);
// Sense 1: the taxpayer's "MsgCnfImp" into BVPRTIMP.ini [ConfigMsgImpre32]; sense 2 back.
void CopiaConfirmacionImpresion(int16_t sentido);

namespace vt::printing {

// Ticked and enabled state of the three part boxes ("Libro", "Resumen F.29", "Centralización").
struct BookParts {
    bool libro = false, resumen = false, centraliza = false;
    bool libroOn = false, resumenOn = false, centralizaOn = false;
    bool operator==(const BookParts&) const = default;
};
// The parts a book option (0 remunerations ... 3 sales) offers: an official print the book and,
// for purchases and sales, the summary; a draft all three.
BookParts partsFor(bool oficial, int16_t libro);

// The order list of a book option: caption and item data; empty when the book has none.
QVector<std::pair<QString, int16_t>> orderEntries(int16_t libro);

// Whether the book option (0 remunerations ... 3 sales) is entered totalized in the month and
// establishment in work; the sales book when its national sales, exports and receipts all are.
bool bookTotalized(int16_t libro);

// The window's book option of a book in work (2 withholdings, 3 purchases, 4 sales, else
// remunerations).
int16_t bookOptionOf(int16_t libroEnTrabajo);

// The path of BVPRTIMP.ini in the Windows folder.
QString printSettingsFile();

} // namespace vt::printing
