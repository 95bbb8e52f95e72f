#pragma once
// The results page's data: the records of the process's record table read through the canonical
// database's own alias "ICN" (no second connection), the statements of its filter and sort, its
// deletions and column totals, and the file check that decides the registry state.

#include "platform/db/DbError.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

class Aplicacion;
class Documento;

namespace vt::db {
class Database;
}

namespace vt::ia {

// "SELECT * FROM t", " WHERE cRegstate = ' ' " (filter 1) or " WHERE cRegstate = 'x' " (any
// other but 0), " ORDER BY " + column + " ASC;" or " DESC;".
QString consultaResultados(const QString& tabla, int filtro, const QString& columnaOrden, bool descendente);

// The sort list: "No. Registro" (position 0), "Error" (position 2), then each field of the book
// definition, in its order, that is a column of the table, by its display name.
struct EntradaOrden {
    QString texto;
    int posicion = 0;
};
std::vector<EntradaOrden> CargaComboOrden(const QStringList& columnas, const Documento& documento);
// Grid captions: "No.Registro", "Estado", "Error", then each column's display name (the column
// name itself where the definition has none).
QStringList CargaTitulosGrilla(const QStringList& columnas, const Documento& documento);

// The column total of "Totalizaciones": nothing when the database refuses or the sum is Null.
std::optional<double> totalColumna(vt::db::Database& icn, const QString& tabla, const QString& columna);

// The file check of the results page: records with an error code give "Registros con Errores de
// Validación."; the engine's own check of the file joins it with the parsing engine.
bool ValidaArchivoImportado(vt::db::Database& icn, const QString& tabla, QString& mensaje);

// The records of a table, read again on refresh(); one connection: the alias's.
class ModeloResultados : public QAbstractTableModel {
public:
    explicit ModeloResultados(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Reads the rows of sql; false (err filled) when the database refuses it.
    bool carga(vt::db::Database& db, const QString& sql, vt::db::Error& err);
    void limpia();
    void setTitulos(const QStringList& titulos);

    const QStringList& columnas() const { return columnas_; }
    QVariant valor(int fila, int columna) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QStringList columnas_;
    QStringList titulos_;
    std::vector<QVariantList> filas_;
};

} // namespace vt::ia
