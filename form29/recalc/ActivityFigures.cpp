// The stored figures of the older layout's activity-class dialogs (Dbx20 to Dbx24): where each figure of a
// class or of the lower block is kept, how they are read back into the fields and written in one
// transaction, and the checks and VAT rules the dialogs apply.

#include "form29/recalc/ActivityFigures.h"

#include "form29/F29Base.h"
#include "form29/recalc/OlderLayout.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "session/UserSession.h"

namespace vt::f29 {

namespace {

// The first row of a month work table, editable; false with err set when it has none.
bool firstRow(const char* stem, vt::db::Recordset& rs, vt::db::Error& err)
{
    const QString tabla = monthTable(QString::fromLatin1(stem));
    rs = openF29(QStringLiteral("SELECT * FROM ") + tabla, err);
    if (!err.ok())
        return false;
    // A table without rows opens without error, so the missing row is turned into one here;
    // callers can then use the first row without testing again.
    if (rs.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("La tabla %1 no tiene registros.").arg(tabla));
        return false;
    }
    return true;
}

// Whether a place lives in SINPPM (the class not affected) or in TOLMAR.
bool needs(const std::vector<FigurePlace>& places, bool sinPpm)
{
    // The flag picks the question: with true, a class figure of class 1; with false, a TOLMAR
    // figure. Callers open only the tables their places use, so an absent table does not stop a
    // dialog that has no figure in it.
    for (const FigurePlace& p : places)
        if (sinPpm ? p.store == FigureStore::Class && p.clase == 1 : p.store == FigureStore::Tolmar)
            return true;
    return false;
}

// A row's column; false with err set when the row has no such column.
bool column(const vt::db::Recordset& rs, const QString& name, double& total, vt::db::Error& err)
{
    if (rs.fieldIndex(name) < 0) {
        err.set(vt::db::jet::ItemNotFound, QStringLiteral("Elemento no encontrado en esta colección: ") + name);
        return false;
    }
    // Adds to the total instead of replacing it, so that two columns can be read into one figure.
    // The caller must start the total at 0.
    total += rs.value(name).toDouble();
    return true;
}

bool set(vt::db::Recordset& rs, const QString& name, double value, vt::db::Error& err)
{
    if (rs.setValue(name, value))
        return true;
    err = rs.lastError();
    return false;
}

bool update(vt::db::Recordset& rs, vt::db::Error& err)
{
    if (rs.update())
        return true;
    err = rs.lastError();
    return false;
}

} // namespace

ClassColumns classColumns(const QString& prefix, int clase, int regimen)
{
    auto slot = [&prefix](int digito) { return prefix + QLatin1Char('_') + QString::number(digito); };
    switch (clase) {
    // With prefix "P", regime -1 writes P_4 and clears P_0, while any other regime writes P_0 and
    // clears P_4.
    case 0: return regimen == -1 ? ClassColumns{false, slot(4), slot(0)} : ClassColumns{false, slot(0), slot(4)};
    case 1: return {true, slot(7), {}};
    default: return {false, slot(clase), {}};
    }
}

bool readActivityFigures(const std::vector<FigurePlace>& places, std::vector<double>& values, vt::db::Error& err)
{
    err.clear();
    // The zeros are needed because column() adds to what each value holds.
    values.assign(places.size(), 0);
    vt::db::Recordset sinPpm, tolmar;
    if (needs(places, true) && !firstRow("SINPPM", sinPpm, err))
        return false;
    if (needs(places, false) && !firstRow("TOLMAR", tolmar, err))
        return false;
    if (!gRsF29.isOpen() || !gRsF29.moveFirst() || gRsF29.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
        return false;
    }
    for (size_t i = 0; i < places.size(); ++i) {
        const FigurePlace& p = places[i];
        double& v = values[i];
        if (p.store != FigureStore::Class) {
            if (!column(p.store == FigureStore::Tolmar ? tolmar : gRsF29, p.name, v, err))
                return false;
            continue;
        }
        // The regime passed does not matter when reading: it only swaps which slot is named first,
        // and both are added. With 300 in slot 0 and 0 in slot 4 the figure is 300 under either
        // regime.
        const ClassColumns c = classColumns(p.name, p.clase, 0);
        if (!column(c.sinPpm ? sinPpm : gRsF29, c.column, v, err))
            return false;
        if (!c.cleared.isEmpty() && !column(gRsF29, c.cleared, v, err))
            return false;
    }
    return true;
}

bool writeActivityFigures(const std::vector<std::pair<FigurePlace, double>>& figures, vt::db::Error& err, bool refill)
{
    const bool escrito = writeInTransaction(err, [&] {
        std::vector<FigurePlace> lugares;
        for (const auto& f : figures)
            lugares.push_back(f.first);
        const bool conSinPpm = needs(lugares, true), conTolmar = needs(lugares, false);
        vt::db::Recordset sinPpm, tolmar;
        if ((conSinPpm && !firstRow("SINPPM", sinPpm, err)) || (conTolmar && !firstRow("TOLMAR", tolmar, err)))
            return false;
        // Both rows are put in edit mode before the first value is set, and the error reported is
        // SINPPM's unless that one is ok, in which case it is TOLMAR's.
        if ((conSinPpm && !sinPpm.edit()) || (conTolmar && !tolmar.edit())) {
            err = sinPpm.lastError().ok() ? tolmar.lastError() : sinPpm.lastError();
            return false;
        }
        MonthRecordEdit registro(err);
        if (!registro.ok())
            return false;
        for (const auto& [p, valor] : figures) {
            if (p.store == FigureStore::Record) {
                registro.set(p.name, valor);
                if (!registro.ok())
                    return false;
                continue;
            }
            if (p.store == FigureStore::Tolmar) {
                if (!set(tolmar, p.name, valor, err))
                    return false;
                continue;
            }
            // Here the real regime counts, unlike in reading, since it decides which slot receives
            // the figure.
            const ClassColumns c = classColumns(p.name, p.clase, gRegimen14Bis);
            if (c.sinPpm) {
                if (!set(sinPpm, c.column, valor, err))
                    return false;
                continue;
            }
            // The value and the zero of the other slot go into the same record edit. Reading adds
            // the two slots, so a leftover there would be counted twice: 500 written over an old
            // 500 in the other slot would read back as 1000.
            registro.set(c.column, valor);
            if (!c.cleared.isEmpty())
                registro.set(c.cleared, 0.0);
            if (!registro.ok())
                return false;
        }
        // The month record is saved first, then SINPPM, then TOLMAR; the first failure skips the
        // rest and makes the whole block return false.
        return registro.save() && (!conSinPpm || update(sinPpm, err)) && (!conTolmar || update(tolmar, err));
    });
    // The refill runs only once the transaction has succeeded, so a false returned after this
    // point tells of the refill and not of the figures.
    if (!escrito || !refill)
        return escrito;
    int16_t aviso = -1;
    TraspasaTablasActividadF29(aviso, err);
    return err.ok();
}

QString activityDocumentsCheck(const std::array<double, 4>& amounts, const std::array<double, 4>& docs,
                               const std::array<double, 4>& vat)
{
    static const char* const kActividades[4] = {"actividades afectas a PPM", "actividades no afectas a PPM",
                                                "actividades de talleres artesanales", "actividades mineras"};
    for (size_t k = 0; k < 4; ++k) {
        if (docs[k] != 0)
            continue;
        const QString cola = QStringLiteral(" mayor que cero para ") + QLatin1String(kActividades[k])
                             + QStringLiteral(", debe especificar el número de documentos emitidos.");
        // VAT is tested before the amount, so a class with both above 0 and no documents gets the
        // VAT message. The first class that fails ends the check.
        if (vat[k] > 0)
            return QStringLiteral("Si el impuesto es") + cola;
        if (amounts[k] > 0)
            return QStringLiteral("Si el monto es") + cola;
    }
    return {};
}

} // namespace vt::f29
