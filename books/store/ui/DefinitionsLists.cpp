// The check-box lists of an establishment's activities and amount and tax codes (item data is the code) in
// the definitions windows. Its rules are in books/store/DefinitionsDb.h.

#include "books/store/ui/DefinitionsLists.h"

#include "books/store/DefinitionsDb.h"

#include <QListWidget>

using vt::books::CodeChoice;
using vt::books::EstablishmentCodeList;
using vt::db::Database;

namespace {

// Moves an establishment's codes between the database and a check-box list. One loader and one
// saver do the work for five kinds of code, and the public functions only choose the kind. Text,
// code and check state travel in the list items themselves, so a list must be loaded before it is
// saved. Loading finds the establishment by its code text, saving by its number.
void carga(Database& db, EstablishmentCodeList cual, const QString& cod, QListWidget* lista)
{
    std::vector<CodeChoice> codigos;
    vt::books::loadEstablishmentCodes(db, cual, cod, codigos);
    lista->clear();
    for (const CodeChoice& c : codigos) {
        // Building the item with the list as parent appends it and gives the list ownership.
        auto* item = new QListWidgetItem(c.text, lista);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(c.checked ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, c.code);
    }
}

// Rebuilds the choices from the whole list, unchecked items too, so that the save receives what
// was turned off as well as what is on.
void graba(Database& db, EstablishmentCodeList cual, long sucursal, QListWidget* lista, bool& imptosApagados)
{
    std::vector<CodeChoice> codigos;
    for (int i = 0; i < lista->count(); ++i) {
        const QListWidgetItem* item = lista->item(i);
        codigos.push_back({item->text(), item->data(Qt::UserRole).toLongLong(), item->checkState() == Qt::Checked});
    }
    vt::books::saveEstablishmentCodes(db, cual, sucursal, codigos, imptosApagados);
}

} // namespace

void wdbCargarActividadesSucursal(Database& db, const QString& cod, QListWidget* lista)
{
    carga(db, EstablishmentCodeList::Activities, cod, lista);
}

void wdbCargarMontosCompraSucursal(Database& db, const QString& cod, QListWidget* lista)
{
    carga(db, EstablishmentCodeList::PurchaseAmounts, cod, lista);
}

void wdbCargarImptosCompraSucursal(Database& db, const QString& cod, QListWidget* lista)
{
    carga(db, EstablishmentCodeList::PurchaseTaxes, cod, lista);
}

void wdbCargarMontosVentaSucursal(Database& db, const QString& cod, QListWidget* lista)
{
    carga(db, EstablishmentCodeList::SalesAmounts, cod, lista);
}

void wdbCargarImptosVentaSucursal(Database& db, const QString& cod, QListWidget* lista)
{
    carga(db, EstablishmentCodeList::SalesTaxes, cod, lista);
}

void GrabarActividadesSucursal(Database& db, long sucursal, QListWidget* lista)
{
    // The shared saver needs a variable for its flag; for this kind the result is dropped. Only
    // the two amount savers hand it to the caller.
    bool sinUso = false;
    graba(db, EstablishmentCodeList::Activities, sucursal, lista, sinUso);
}

void GrabarMontosCompraSucursal(Database& db, long sucursal, QListWidget* lista, bool& imptosApagados)
{
    graba(db, EstablishmentCodeList::PurchaseAmounts, sucursal, lista, imptosApagados);
}

void GrabarImptosCompraSucursal(Database& db, long sucursal, QListWidget* lista)
{
    bool sinUso = false;
    graba(db, EstablishmentCodeList::PurchaseTaxes, sucursal, lista, sinUso);
}

void GrabarMontosVentaSucursal(Database& db, long sucursal, QListWidget* lista, bool& imptosApagados)
{
    graba(db, EstablishmentCodeList::SalesAmounts, sucursal, lista, imptosApagados);
}

void GrabarImptosVentaSucursal(Database& db, long sucursal, QListWidget* lista)
{
    bool sinUso = false;
    graba(db, EstablishmentCodeList::SalesTaxes, sucursal, lista, sinUso);
}
