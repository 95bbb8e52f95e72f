// The results page's data: the records of the process's record table read through the canonical database's
// own alias "ICN" (no second connection), the statements of its filter and sort, its deletions and column
// totals, and the file check that decides the registry state.

#include "import_assistant/Results.h"

#include "import_assistant/Engine.h"
#include "import_assistant/SourceText.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vt::ia {

// Builds the grid's query, loads its answer into a table model, and answers questions about the
// record table with SQL of its own. The query text goes to carga, which copies every row into
// memory; from then on the model's readers use only the column names, captions and rows it holds.
// Sort entries and captions share one assumption: the table's first three columns are record
// number, state and error, and the book's fields follow. Totals and the file check query the table
// directly, so they do not depend on the filter the grid shows.
QString consultaResultados(const QString& tabla, int filtro, const QString& columnaOrden, bool descendente)
{
    QString sql = QStringLiteral("SELECT * FROM ") + tabla;
    if (filtro == 1)
        sql += QStringLiteral(" WHERE cRegstate = ' ' ");
    else if (filtro != 0)
        sql += QStringLiteral(" WHERE cRegstate = 'x' ");
    // With table a_R1, filter 1, column nDia and descending order the text ends "WHERE cRegstate =
    // ' '  ORDER BY nDia DESC;".
    sql += QStringLiteral(" ORDER BY ") + columnaOrden
           + (descendente ? QStringLiteral(" DESC;") : QStringLiteral(" ASC;"));
    return sql;
}

// posicion is an index into columnas, not into the list itself: with nDia as the fifth column its
// entry carries 4, wherever it stands in the list.
std::vector<EntradaOrden> CargaComboOrden(const QStringList& columnas, const Documento& documento)
{
    std::vector<EntradaOrden> r{{QStringLiteral("No. Registro"), 0}, {QStringLiteral("Error"), 2}};
    if (documento.registros.empty())
        return r;
    // Only the first record type supplies fields; a definition without record types leaves the two
    // fixed entries.
    for (const CampoDocumento& c : documento.registros.front().oCampos) {
        for (int i = 0; i < columnas.size(); ++i)
            if (columnas.at(i).compare(c.cNombre, Qt::CaseInsensitive) == 0) {
                r.push_back(EntradaOrden{c.cNomDisplay, i});
                // The first matching column wins, so a field gives at most one entry.
                break;
            }
    }
    return r;
}

QStringList CargaTitulosGrilla(const QStringList& columnas, const Documento& documento)
{
    QStringList t{QStringLiteral("No.Registro"), QStringLiteral("Estado"), QStringLiteral("Error")};
    // Starts at 3 because the fixed captions already stand for columns 0 to 2; caption i must stay
    // above column i.
    for (int i = 3; i < columnas.size(); ++i) {
        const CampoDocumento* c = documento.campo(columnas.at(i));
        t << (c ? c->cNomDisplay : columnas.at(i));
    }
    return t;
}

std::optional<double> totalColumna(vt::db::Database& icn, const QString& tabla, const QString& columna)
{
    vt::db::Error err;
    // Jet refuses to sum a text or date column; SQLite would answer 0.
    for (const vt::db::ColumnInfo& c : icn.columns(tabla, err))
        if (c.name.compare(columna, Qt::CaseInsensitive) == 0
            && (c.type == vt::db::JetType::Text || c.type == vt::db::JetType::Memo
                || c.type == vt::db::JetType::DateTime))
            return std::nullopt;
    // A failed column listing is noticed here, after the loop, and ends the total before the sum
    // is tried.
    if (!err.ok())
        return std::nullopt;
    // The two-argument arg() fills both places in one pass, so a "%2" inside a column name would
    // not be replaced in turn.
    const QVariant total = icn.scalar(QStringLiteral("SELECT SUM ([%1]) AS Total FROM [%2];").arg(columna, tabla), err);
    if (!err.ok() || total.isNull())
        return std::nullopt;
    bool numero = false;
    const double v = total.toDouble(&numero);
    if (!numero)
        return std::nullopt;
    return v;
}

// False means either bad records or a failed query; mensaje tells which, and it is left untouched
// on true. Rows with a Null nErrType are not counted, since Null <> 0 is not true in SQL.
bool ValidaArchivoImportado(vt::db::Database& icn, const QString& tabla, QString& mensaje)
{
    vt::db::Error err;
    const QVariant n = icn.scalar(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE nErrType <> 0").arg(tabla), err);
    if (!err.ok()) {
        mensaje = err.text;
        return false;
    }
    if (n.toLongLong() != 0) {
        mensaje = QStringLiteral("Registros con Errores de Validación.");
        return false;
    }
    return true;
}

bool ModeloResultados::carga(vt::db::Database& db, const QString& sql, vt::db::Error& err)
{
    // The query is opened before the reset begins, so a refused one leaves the rows already shown
    // in place.
    vt::db::Recordset rs = db.openRecordset(sql, err);
    if (!err.ok())
        return false;
    beginResetModel();
    columnas_.clear();
    for (int i = 0; i < rs.fieldCount(); ++i)
        columnas_ << rs.fieldName(i);
    filas_.clear();
    for (; !rs.eof(); rs.moveNext()) {
        QVariantList fila;
        for (int i = 0; i < rs.fieldCount(); ++i)
            fila << rs.value(i);
        filas_.push_back(std::move(fila));
    }
    endResetModel();
    return true;
}

// Unlike carga, this drops the captions too, so setTitulos is needed again after the next load.
void ModeloResultados::limpia()
{
    beginResetModel();
    columnas_.clear();
    titulos_.clear();
    filas_.clear();
    endResetModel();
}

void ModeloResultados::setTitulos(const QStringList& titulos)
{
    titulos_ = titulos;
    // With no columns the last section would be -1, an invalid range for the signal.
    if (!columnas_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(columnas_.size()) - 1);
}

QVariant ModeloResultados::valor(int fila, int columna) const
{
    if (fila < 0 || fila >= static_cast<int>(filas_.size()) || columna < 0 || columna >= columnas_.size())
        return QVariant();
    // Safe to index by column because carga stores one value per column in every row.
    return filas_[static_cast<size_t>(fila)].at(columna);
}

int ModeloResultados::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloResultados::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columnas_.size());
}

QVariant ModeloResultados::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Strings pass through textoVisible for display only; valor gives callers the stored value.
    const QVariant v = valor(index.row(), index.column());
    return v.typeId() == QMetaType::QString ? QVariant(textoVisible(v.toString())) : v;
}

QVariant ModeloResultados::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < titulos_.size())
        return titulos_.at(section);
    return section < columnas_.size() ? QVariant(columnas_.at(section)) : QVariant();
}

} // namespace vt::ia
