// The older fuel specific tax detail (Dbx62): codes 127 and 544 with their adjustments and litres, all kept
// in the month record.

#include "form29/recalc/OlderFuelTax.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/recalc/RecalcRecord.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"

namespace vt::f29 {

namespace {

// Ties a month-record column to an element of FuelFigures; the index has to follow the same
// element numbering that the computing and checking functions use.
struct StoredColumn {
    const char* name;
    int field;
};
// The columns written on accept, in their order.
constexpr StoredColumn kWritten[] = {
    {"ndc127A", 4},    {"AJNEGndc127", 3},    {"AJPOSndc127", 2},    {"ndc127", 0},     {"ndc544", 1},
    {"ndc544A", 5},    {"AJNEGndc127_LT", 9}, {"AJPOSndc127_LT", 8}, {"ndc127A_LT", 6}, {"ndc544A_LT", 7},
    {"ndc544_LT", 11}, {"ndc730", 10},        {"ndc729", 11},
};
// The columns read into the fields.
constexpr StoredColumn kRead[] = {
    {"ndc127", 0},     {"AJNEGndc127", 3},    {"AJPOSndc127", 2},    {"ndc544", 1},
    {"ndc127A_LT", 6}, {"AJNEGndc127_LT", 9}, {"AJPOSndc127_LT", 8}, {"ndc544A_LT", 7},
};

struct CreditSuffix {
    int desde;
    const char* suffix;
};
// Newest first, because the first entry whose start is not above the period wins: 200806 skips
// 200907 and 200807 and stops at 200607, the 25% suffix.
constexpr CreditSuffix kSuffixes[] = {
    {200907, ""}, {200807, " (80% de [A])"}, {200607, " (25% de [A])"}, {0, " (20% de [A])"}};

} // namespace

QString fuelCreditSuffix(int periodo)
{
    for (const CreditSuffix& s : kSuffixes)
        if (periodo >= s.desde)
            return QLatin1String(s.suffix);
    return {};
}

void recomputeFuelFigures(FuelFigures& t, int modo, double ndc544, double ndc544A)
{
    // 1000 + 200 - 1500 gives -300, kept as 0 in element 4; checkFuelFigures therefore repeats the
    // raw sum to notice the negative.
    const double general = t[0] + t[2] - t[3];
    t[4] = general >= 0 ? general : 0;
    if (modo != 0) {
        if (ndc544 == 0)
            t[5] = 0;
    } else {
        t[5] = ndc544A;
    }
    // 12,345 litres less an adjustment of 345 become 12.00 thousand; 4 litres round to 0.00, which
    // checkFuelFigures takes as no litres from 200909.
    const double litros = t[6] + t[8] - t[9];
    t[10] = litros >= 0 ? Redondear(litros / 1000, 2) : 0;
    t[11] = t[7] > 0 ? Redondear(t[7] / 1000, 2) : 0;
}

FuelRefusal checkFuelFigures(const FuelFigures& t, int modo, int periodo)
{
    if (t[0] + t[2] - t[3] < 0)
        return {QStringLiteral("El Impuesto específico general (Línea 29 Código 127), no puede ser MENOR que CERO."),
                true};
    if (modo == 1 && periodo >= 200807 && periodo <= 200906) {
        auto info = [](const char* m) { return FuelRefusal{QString::fromUtf8(m), false, true, true}; };
        if (t[1] > 0 && t[5] == 0)
            return info("Si usted tiene derecho al crédito por IEPD, deberá ingresar directamente el monto");
        // Also catches a credit typed with no transport tax, which the first test lets through.
        if (t[5] > 0 && t[5] >= t[1])
            return info("El valor del crédito no puede ser mayor o igual que el Impuesto específico por transportista");
        // With a tax of 1000 the limit is 800: 800 passes, 801 is refused here, and 1000 was
        // already refused by the test before.
        if (t[5] > Redondear(t[1] * 0.8, 0))
            return info("El valor del crédito no puede ser mayor al 80%");
    }
    if (periodo >= 200909) {
        const QString litros = QStringLiteral("Si existen valores de impuestos implica que registre los litros");
        struct Pair {
            int con, sin;
            bool viceversa;
        };
        // Amounts are tested against their litres first, then the reverse; the first mismatch
        // decides the message.
        for (const Pair& p : {Pair{4, 10, false}, Pair{5, 11, false}, Pair{10, 4, true}, Pair{11, 5, true}})
            if (t[size_t(p.con)] > 0 && t[size_t(p.sin)] == 0)
                return {p.viceversa ? litros + QStringLiteral(" y viceversa") : litros, true, true};
    }
    return {};
}

bool readFuelFigures(StoredFuel& stored, vt::db::Error& err)
{
    err.clear();
    stored = {};
    if (!gRsF29.isOpen() || !gRsF29.moveFirst() || gRsF29.eof()) {
        err.set(vt::db::jet::NoCurrentRecord, QStringLiteral("No hay ningún registro activo."));
        return false;
    }
    RowReader r(gRsF29, err);
    // Elements 4, 5, 10 and 11 are not read and stay 0; recomputeFuelFigures derives 4, 10 and 11,
    // and in detailed entry sets 5 from the ndc544A read below.
    for (const StoredColumn& c : kRead)
        stored.t[size_t(c.field)] = r.zn(QLatin1String(c.name));
    stored.ndc544 = r.zn(QStringLiteral("ndc544"));
    stored.ndc544A = r.zn(QStringLiteral("ndc544A"));
    return err.ok();
}

bool writeFuelFigures(const FuelFigures& t, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        MonthRecordEdit e(err);
        // Nothing is recalculated here, so recomputeFuelFigures has to run on these figures first;
        // element 11 goes to both ndc544_LT and ndc729.
        for (const StoredColumn& c : kWritten)
            e.set(QLatin1String(c.name), t[size_t(c.field)]);
        return e.save();
    });
}

} // namespace vt::f29
