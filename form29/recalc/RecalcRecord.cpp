// What every recalculation step shares: numbers that may be empty (Null) with the arithmetic and
// three-valued comparisons of a Variant, the reading of a record's row by column name, the one way a step
// writes the month record (first row, edit, set, save; the edit dropped on any early exit), the month work
// tables, and the check-style messages.

#include "form29/recalc/RecalcRecord.h"

#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/LineCode.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"

namespace vt::f29 {

void failInvalidNull(vt::db::Error& err)
{
    if (err.ok())
        err.set(kInvalidUseOfNull, QStringLiteral("Uso no válido de Null"));
}

Tri operator&&(Tri a, Tri b)
{
    if (a == Tri::False || b == Tri::False)
        return Tri::False;
    if (a == Tri::Null || b == Tri::Null)
        return Tri::Null;
    return Tri::True;
}

Tri operator||(Tri a, Tri b)
{
    if (a == Tri::True || b == Tri::True)
        return Tri::True;
    if (a == Tri::Null || b == Tri::Null)
        return Tri::Null;
    return Tri::False;
}

Var Var::from(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return {};
    // Numbers kept as text in a record still add as numbers, as the Variant would.
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? Var(d) : Var(0);
}

double Var::number(vt::db::Error& err) const
{
    if (!v_) {
        failInvalidNull(err);
        return 0;
    }
    return *v_;
}

QVariant RowReader::raw(const QString& column)
{
    if (!err_.ok())
        return {};
    if (!rs_.isOpen() || rs_.eof()) {
        err_.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
        return {};
    }
    if (!rs_.hasField(column)) {
        err_.set(vt::db::jet::ItemNotFound, QStringLiteral("Elemento no encontrado en esta colección: ") + column);
        return {};
    }
    return rs_.value(column);
}

bool RowReader::ok() const { return err_.ok(); }

MonthRecordEdit::MonthRecordEdit(vt::db::Error& err, vt::db::Recordset& rs) : rs_(rs), err_(err)
{
    if (!err_.ok())
        return;
    if (!rs_.moveFirst() || !rs_.edit())
        err_ = rs_.lastError();
    if (err_.ok() && !rs_.editPending())
        err_.set(vt::db::jet::UpdateWithoutEdit, QStringLiteral("El registro del mes no está abierto."));
}

MonthRecordEdit::~MonthRecordEdit()
{
    if (!saved_ && rs_.editPending())
        rs_.cancelUpdate();
}

bool MonthRecordEdit::ok() const { return err_.ok(); }

void MonthRecordEdit::set(const QString& column, const QVariant& value)
{
    if (err_.ok() && !rs_.setValue(column, value))
        err_ = rs_.lastError();
}

bool MonthRecordEdit::save()
{
    if (!err_.ok())
        return false;
    if (!rs_.update()) {
        err_ = rs_.lastError();
        return false;
    }
    saved_ = true;
    return true;
}

bool writeMonthRecord(const std::vector<std::pair<QString, QVariant>>& values, vt::db::Error& err)
{
    MonthRecordEdit e(err);
    for (const auto& [columna, valor] : values)
        e.set(columna, valor);
    return e.save();
}

QString monthTable(const QString& stem) { return stem + QLatin1Char('_') + workingMonthTwoDigits(); }

vt::db::Recordset openF29(const QString& sql, vt::db::Error& err)
{
    // The database layer clears the error it is given; an earlier failure must survive.
    if (!err.ok())
        return {};
    return f29Database().openEditable(sql, err);
}

QString lineText(const QString& codigo) { return QString::number(TraerLineaCodigoF29(codigo)); }

void checkWarning(const QString& texto)
{
    vt::msg::beep();
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
}

void storeNotice(const QString& texto) { vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::None); }

double storeCode(const QString& codigo, const QString& aviso, vt::db::Error& err)
{
    double numErr = 0;
    auto rs = TraerCodigosF29(QLatin1Char('\'') + codigo + QLatin1Char('\''), numErr);
    if (numErr != 0) {
        // A month whose store table was never made has no code yet: told, and 0. Any other failure
        // stops the step, a 0 for a code that could not be read being no figure to store; a hold is
        // told by the work that met it.
        vt::db::Error fallo;
        fallo.set(static_cast<int>(numErr), aviso);
        if (!vt::db::heldByAnotherProgram(fallo))
            storeNotice(aviso);
        if (fallo.number != vt::db::jet::TableNotFound && err.ok())
            err = fallo;
        return 0;
    }
    if (rs.eof())
        return 0;
    // An empty value is a code worth 0.
    RowReader r(rs, err);
    return r.zn(QStringLiteral("f29Valor"));
}

} // namespace vt::f29
