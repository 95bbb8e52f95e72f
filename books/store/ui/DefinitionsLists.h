#pragma once
// The check-box lists of an establishment's activities and amount and tax codes (item data is the code) in
// the definitions windows. Its rules are in books/store/DefinitionsDb.h.

#include <QString>

class QListWidget;
namespace vt::db {
class Database;
}

void wdbCargarActividadesSucursal(vt::db::Database& db, const QString& codSucursal, QListWidget* lista);
void wdbCargarMontosCompraSucursal(vt::db::Database& db, const QString& codSucursal, QListWidget* lista);
void wdbCargarImptosCompraSucursal(vt::db::Database& db, const QString& codSucursal, QListWidget* lista);
void wdbCargarMontosVentaSucursal(vt::db::Database& db, const QString& codSucursal, QListWidget* lista);
void wdbCargarImptosVentaSucursal(vt::db::Database& db, const QString& codSucursal, QListWidget* lista);
void GrabarActividadesSucursal(vt::db::Database& db, long sucursal, QListWidget* lista);
void GrabarMontosCompraSucursal(vt::db::Database& db, long sucursal, QListWidget* lista, bool& imptosApagados);
void GrabarImptosCompraSucursal(vt::db::Database& db, long sucursal, QListWidget* lista);
void GrabarMontosVentaSucursal(vt::db::Database& db, long sucursal, QListWidget* lista, bool& imptosApagados);
void GrabarImptosVentaSucursal(vt::db::Database& db, long sucursal, QListWidget* lista);
