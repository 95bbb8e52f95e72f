// The rules and stores behind the Form 29 code detail dialogs: the detail lists of single codes (DETAn_MM
// rows, their totals and checks, the amount and entry-mode flag they leave in the month record), the
// remainders carried through UTM and IPC values, the capped and composed amounts, and the silent run of a
// dialog's load and save that the sales reload asks for.

#include "form29/recalc/CodeDetails.h"

#include "admin/TaxValues.h"
#include "admin/ValorPeriodo.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "form29/Checks.h"
#include "form29/CodeStore.h"
#include "form29/DbfRegistry.h"
#include "form29/F29Base.h"
#include "form29/LineCode.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/Recalculation.h"
#include "form29/recalc/SalesDetails.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/dbf/Dbf.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Shell.h"
#include "session/UserSession.h"

#include <QStringList>
#include <algorithm>
#include <array>

namespace vt::f29 {

namespace {

using C = DetailCheck;

// Left open on purpose: checkDetailCell adds the typed text and the closing quote.
constexpr const char* kInvalidChar = "Caracter Inválido en el número '";
constexpr const char* kDeleteSpaced = "¿ Está seguro que desea eliminar el registro seleccionado ?";

// The order of the columns is part of the data: readDetailRows fills a row's values in this order,
// and the totals arrays name columns by their position. A column inserted in the middle shifts
// both.
constexpr DetailColumn kDbx01[] = {
    {"Nombre", "NOMBRE", 40, false, C::Required, "El Nombre no puede ser nulo.", nullptr},
    {"R.U.T", "RUT", 12, false, C::Rut, nullptr, nullptr},
    {"Base", "BASE", 12, true, C::Amount, nullptr, nullptr},
    {"Impuesto", "IMPTO", 12, true, C::CappedTax, nullptr, nullptr},
};
// Positions counted from 0: BASE is 2 and IMPTO is 3. Dbx02 and Dbx49 use this same array, so
// their columns to be summed must also stay in places 2 and 3.
constexpr int kDbx01Totals[] = {2, 3};

constexpr DetailColumn kDbx06[] = {
    {"Patente", "PATENTE", 40, false, C::Required, "La patente no puede ser nulo.", nullptr},
    {"Descripción", "DESCRIP", 50, false, C::None, nullptr, nullptr},
    {"Tipo", "TIPO", 35, false, C::None, nullptr, "Taxi|Transp. de Carga|Transp. de Pasajeros"},
    {"Pago", "PAGO", 35, false, C::None, nullptr, "Mensual|Cuatrimestral"},
    {"Tasación", "TASACION", 12, true, C::Amount, nullptr, nullptr},
    {"PPM", "PPM", 12, true, C::Amount, nullptr, nullptr},
};
constexpr int kDbx06Totals[] = {4, 5};

constexpr DetailColumn kDbx08[] = {
    {"Rol", "ROL", 15, false, C::Required, "El Rol no puede ser nulo.", nullptr},
    {"Nombre", "NOMBRE", 40, false, C::Required, "El Nombre no puede ser nulo.", nullptr},
    {"Fecha", "FECHA", 10, false, C::Date, nullptr, nullptr},
    {"Monto", "MONTO", 12, true, C::Amount, nullptr, nullptr},
};
constexpr int kDbx08Totals[] = {3};

constexpr DetailColumn kDbx11[] = {
    {"Detalle", "DETALLE", 50, false, C::Required, "El Detalle no puede ser nulo.", nullptr},
    {"Monto Crédito", "CREDITO", 12, true, C::Amount, nullptr, nullptr},
};
constexpr int kDbx11Totals[] = {1};

constexpr DetailColumn kDbx09[] = {
    {"Nro. Boleta", "NRO", 15, false, C::Required, "El Nro de Boleta no puede ser nulo.", nullptr},
    {"Fecha", "FECHA", 10, false, C::Date, nullptr, nullptr},
    {"Monto", "MONTO", 12, true, C::Amount, nullptr, nullptr},
};
constexpr int kDbx09Totals[] = {2};

constexpr DetailColumn kDbx02[] = {
    {"Nombre", "EMPLEADO", 40, false, C::Required, "El Nombre del Empleador debe ser ingresado.", nullptr},
    {"R.U.T.", "RUT", 12, false, C::Rut, nullptr, nullptr},
    {"Sueldo Tributable", "SUELDO", 12, true, C::Amount, nullptr, nullptr},
    {"Impuesto Unico", "IMPTO", 12, true, C::SalaryTax, nullptr, nullptr},
};
constexpr DetailColumn kDbx49[] = {
    {"Nombre", "NOMBRE", 40, false, C::Required, "El Nombre no puede ser nulo.", nullptr},
    {"R.U.T", "RUT", 12, false, C::Rut, nullptr, nullptr},
    {"Base", "BASE", 12, true, C::Amount, nullptr, nullptr},
    {"Impuesto", "IMPTO", 12, true, C::CappedTaxOfLine, nullptr, nullptr},
};
constexpr DetailColumn kDbx12[] = {
    {"Detalle", "DETALLE", 60, false, C::Required, "El Detalle no puede ser nulo.", nullptr},
    {"Base", "BASE", 20, true, C::Amount, nullptr, nullptr},
    {"Impuesto", "IMPTO", 20, true, C::BaseTax, nullptr, nullptr},
};
constexpr int kDbx12Totals[] = {1, 2};
// Given in the order of kDbx12Totals, the base first and then the tax.
constexpr const char* kDbx12Fields[] = {"gCampoBaseDeta1F29", "gCampoImptoDeta1F29"};
constexpr DetailColumn kDbx05[] = {
    {"Nombre", "NOMBRE", 40, false, C::Required, "El Nombre no puede ser nulo.", nullptr},
    {"Monto", "MONTO", 20, true, C::Amount, nullptr, nullptr},
};
constexpr int kDbx05Totals[] = {1};
constexpr const char* kDbx05Fields[] = {"gCampoMontoDeta3F29"};
constexpr const char* kNameFirst = "Debe ingresar el Nombre antes de continuar con el resto de los datos.";
constexpr const char* kDeleteQuestion = "¿Está seguro que desea eliminar el registro seleccionado?";

// Dbx01, Dbx49 and Dbx12 all keep their rows in DETA1, and only the TIPO key tells them apart, so
// a list sharing a table must be keyed. The array has static storage, so the pointers detailList
// returns stay valid.
const DetailList kLists[] = {
    {"Dbx01", "DETA1", true, kDbx01, kDbx01Totals, nullptr, nullptr,
     "Totales :", "Debe ingresar el Nombre antes de continuar con el resto de los datos.",
     "¿Está seguro que desea eliminar el registro seleccionado?", false, DetailDerived::TaxOfBase, "cImpto"},
    {"Dbx06", "DETA4", false, kDbx06, kDbx06Totals, "Detalle Tasaciones de Vehículos de Transporte y sus PPM",
     "Ingreso Totalizado Transportitas acogidos a Rta. Presenta :", "Total :",
     "Debe ingresar la Patente antes de continuar con el resto de los datos.", kDeleteSpaced, true,
     DetailDerived::VehiclePpm, "cPPM"},
    {"Dbx08", "DETA6", false, kDbx08, kDbx08Totals,
     "Detalle Patentes Mineras pagadas y Créd. contra PPM actividad Minera",
     "Ingreso Totalizado Crédito contra PPM Actividad Minera :", "Total :",
     "Debe ingresar el ROL antes de continuar con el resto de los datos.", kDeleteSpaced, true, DetailDerived::None,
     "cField"},
    {"Dbx11", "DETA8", false, kDbx11, kDbx11Totals, "Detalle de Créditos contra PPM",
     " Ingreso Totalizado Crédito contra PPM :", "Total :",
     "Debe ingresar Detalle antes de continuar con el resto de los datos.", kDeleteSpaced, true, DetailDerived::None,
     "cField"},
    {"Dbx09", "DETA7", false, kDbx09, kDbx09Totals, "Detalle Rentas 2a. Cat., Art 84, letra b)",
     "Ingreso Totalizado Rentas 2a. Cat., Art. 84, letra b) :", "Total :",
     "Debe ingresar el Número de la Boleta antes de continuar con el resto de los datos.", kDeleteSpaced, true,
     DetailDerived::None, "cField"},
    {"Dbx02", "DETA2", true, kDbx02, kDbx01Totals, nullptr, "Ingreso Totalizado Impuesto Retenido :", "Totales :",
     kNameFirst, kDeleteQuestion, true, DetailDerived::SingleTaxOfSalary, "cMonto", 1, -1, true, true},
    {"Dbx49", "DETA1", true, kDbx49, kDbx01Totals, nullptr,
     "Ingreso Totalizado Retención Impuesto 1ª. Categoría por rentas de Capitales Mobiliarios :", "Totales :",
     kNameFirst, kDeleteQuestion, false, DetailDerived::TaxOfBase, "cImpto", 1, 2, true, true},
    {"Dbx12",
     "DETA1",
     true,
     kDbx12,
     kDbx12Totals,
     nullptr,
     nullptr,
     "Totales :",
     "Debe ingresar Detalle antes de continuar con el resto de los datos.",
     kDeleteSpaced,
     true,
     DetailDerived::TaxOfBase,
     "",
     1,
     -1,
     false,
     true,
     "gTipoDeta1F29",
     "gTituloDeta1F29",
     "gTasaDeta1F29",
     kDbx12Fields},
    {"Dbx05", "DETA3",   true,        kDbx05,        kDbx05Totals, "PPM por Ases. Téc. Ley 18.768, Art. 13",
     nullptr, "Total :", kNameFirst,  kDeleteSpaced, true,         DetailDerived::None,
     "",      1,         -1,          false,         true,         "gTipoDeta3F29",
     "",      "",        kDbx05Fields},
};

QString fieldList(const DetailList& list)
{
    QStringList campos;
    for (const DetailColumn& c : list.columns)
        campos << QLatin1String(c.field);
    return campos.join(QStringLiteral(", "));
}

// This filter and keyParams both follow list.keyed, and must go on doing so: the filter holds one
// placeholder exactly when keyParams gives one value.
QString keyFilter(const DetailList& list) { return list.keyed ? QStringLiteral(" WHERE TIPO = ?") : QString(); }
QVariantList keyParams(const DetailList& list, const QString& tipo)
{
    return list.keyed ? QVariantList{tipo} : QVariantList{};
}

// What a cell stores: trimmed text, or the number; an empty cell is Null.
QVariant storedValue(const DetailColumn& column, const QVariant& v)
{
    if (v.isNull())
        return {};
    // An amount that cannot be read as a number is stored as 0, while a Null cell has already left
    // as Null above.
    if (column.amount)
        return vt::locale::CDbl(v).value_or(0);
    return v.toString().trimmed();
}

double numberOr0(const QVariant& v)
{
    // SUM over no rows gives Null, which counts as 0 here, so an empty list has a total of 0.
    if (v.isNull())
        return 0;
    return vt::locale::CDbl(v).value_or(0);
}

struct CloseColumn {
    const char* tr;
    const char* column;
};
// A remainder field missing from this table has no column in the month's close record, and
// saveRemainder then writes the month record alone.
constexpr CloseColumn kCloseColumns[] = {
    {"NDC504TR", "Valor1"},  {"NDC161TR", "Valor2"},  {"NDC128TR", "Valor3"},
    {"NDC540TR", "Valor7"},  {"NDC508TR", "Valor8"},  {"NDC557TR", "Valor9"},
    {"NDC568TR", "Valor10"}, {"NDC705TR", "Valor12"}, {"NDC737TR", "Valor13"},
};

} // namespace

// --- detail lists ------------------------------------------------------------------------------

const DetailList* detailList(const QString& dialog)
{
    for (const DetailList& l : kLists)
        if (dialog == QLatin1String(l.dialog))
            return &l;
    return nullptr;
}

QString detailTable(const DetailList& list) { return monthTable(QString::fromLatin1(list.stem)); }

bool readDetailRows(const DetailList& list, const QString& tipo, std::vector<DetailRow>& rows, vt::db::Error& err)
{
    rows.clear();
    // COR comes first in the query, so column c of the list is field c + 1 of the result. It is
    // kept with the row because updates and deletions find the row by it.
    vt::db::Recordset rs = f29Database().openRecordset(QStringLiteral("SELECT COR, %1 FROM %2%3 ORDER BY COR")
                                                           .arg(fieldList(list), detailTable(list), keyFilter(list)),
                                                       keyParams(list, tipo), err);
    if (!err.ok())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        DetailRow r{rs.value(0), {}};
        for (int c = 0; c < static_cast<int>(list.columns.size()); ++c)
            r.values.push_back(rs.value(c + 1));
        rows.push_back(std::move(r));
    }
    return true;
}

bool sumDetailColumn(const DetailList& list, const QString& tipo, int column, double& total, vt::db::Error& err)
{
    total = 0;
    // The column is a position in list.columns, not a position in the list's totals array.
    const QVariant v = f29Database().scalar(
        QStringLiteral("SELECT SUM(%1) AS Total FROM %2%3")
            .arg(QLatin1String(list.columns[static_cast<size_t>(column)].field), detailTable(list), keyFilter(list)),
        keyParams(list, tipo), err);
    if (!err.ok())
        return false;
    total = numberOr0(v);
    return true;
}

bool rutInList(const DetailList& list, const QString& tipo, const QString& rut, bool& found, vt::db::Error& err,
               const QVariant& except)
{
    // The values are appended in the order the filter names them: TIPO when keyed, then RUT, then
    // COR. Any new condition has to keep the two in step.
    QVariantList params = keyParams(list, tipo);
    params << rut;
    QString filtro = list.keyed ? QStringLiteral(" WHERE TIPO = ? AND RUT = ?") : QStringLiteral(" WHERE RUT = ?");
    // Leaves out the row being edited, which would otherwise be found as a duplicate of itself
    // when its RUT is kept.
    if (!except.isNull()) {
        filtro += QStringLiteral(" AND COR <> ?");
        params << except;
    }
    const QVariant v =
        f29Database().scalar(QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(detailTable(list), filtro), params, err);
    found = err.ok() && v.toInt() > 0;
    return err.ok();
}

bool storeDetailRow(const DetailList& list, const QString& tipo, DetailRow& row, vt::db::Error& err)
{
    vt::db::Database& db = f29Database();
    QVariantList params;
    QStringList campos, marcas;
    for (size_t c = 0; c < list.columns.size(); ++c) {
        campos << QLatin1String(list.columns[c].field);
        marcas << QStringLiteral("?");
        // A row with fewer values than the list has columns stores Null in the remaining ones, so
        // a partly filled row can be stored without reading past its end.
        params << storedValue(list.columns[c], c < row.values.size() ? row.values[c] : QVariant());
    }
    // A Null COR marks a row not stored yet. TIPO is written only on this path; an update leaves
    // the row under the kind it was inserted with.
    if (row.cor.isNull()) {
        if (list.keyed) {
            campos << QStringLiteral("TIPO");
            marcas << QStringLiteral("?");
            params << tipo;
        }
        if (!db.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(detailTable(list), campos.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                        params, err))
            return false;
        // The new number goes back into the caller's row, so storing the same row again updates it
        // instead of inserting a second one.
        row.cor = db.lastInsertId();
        return true;
    }
    // Each name becomes an assignment in the same order as its value, and COR is appended last
    // because its placeholder stands in the WHERE at the end.
    for (QString& c : campos)
        c += QStringLiteral(" = ?");
    params << row.cor;
    return db.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE COR = ?").arg(detailTable(list), campos.join(QLatin1Char(','))), params,
        err);
}

bool deleteDetailRow(const DetailList& list, const QVariant& cor, vt::db::Error& err)
{
    // COR alone picks the row, in keyed tables too, so no kind is needed here.
    return f29Database().execute(QStringLiteral("DELETE FROM %1 WHERE COR = ?").arg(detailTable(list)), {cor}, err);
}

// Used for the lists marked fourCharKey: "AB" becomes "AB" followed by two spaces and "ABCDE"
// becomes "ABCD". Reading and storing must both use the key made here, or rows written under one
// form are not found under the other.
QString detailKey(const DetailList& list, const QString& cTipo)
{
    // TIPO is a four-character column: a longer kind would never find its own rows again.
    return list.fourCharKey ? cTipo.left(4).leftJustified(4, QLatin1Char(' ')) : cTipo;
}

// The highest tax a base allows, in whole pesos: 123456 at a rate of 0.1 is 12345.6, so the cap is
// 12346.
double taxCap(double base, double fPorc) { return Redondear(base * fPorc, 0); }

double salarySingleTax(double sueldo) { return Redondear(ImptoUnicoTramos(sueldo, gUtmMes[gMesTrabajo]), 0); }

QString taxCapMessageOfLine(double fPorc, int linea)
{
    const QString p =
        linea == 34 ? QStringLiteral("0.5") : EnteroATexto(static_cast<int16_t>(Redondear(fPorc * 100, 0)));
    return QStringLiteral("El Impuesto no puede ser superior al ") + p + QStringLiteral("% de la Base.")
           + QLatin1Char('\n') + QStringLiteral("Se ajustará su valor.");
}

QString taxCapMessage(double fPorc)
{
    // Same text as taxCapMessageOfLine, but here the rate itself, not the line, selects the half
    // percentage.
    const QString p =
        fPorc == 0.005 ? QStringLiteral("0.5") : EnteroATexto(static_cast<int16_t>(Redondear(fPorc * 100, 0)));
    return QStringLiteral("El Impuesto no puede ser superior al ") + p + QStringLiteral("% de la Base.")
           + QLatin1Char('\n') + QStringLiteral("Se ajustará su valor.");
}

CellCheck checkDetailCell(const DetailColumn& column, const QString& text, const QVariant& previous, double fPorc,
                          double rowBase)
{
    // There are two kinds of outcome: a refused cell has refused set, a message and no value,
    // while a capped amount has a message together with the adjusted value and is accepted. A
    // caller must therefore look at refused, not at whether there is a message.
    CellCheck r;
    const QString t = text.trimmed();
    switch (column.check) {
    // Free text is returned as typed, with its outer spaces; the other checks work on the trimmed
    // text.
    case DetailCheck::None: r.value = text; return r;
    case DetailCheck::Date: r.value = t; return r;
    case DetailCheck::Required:
        if (t.isEmpty()) {
            r.refused = true;
            r.message = QString::fromUtf8(column.refusal);
        } else
            r.value = t;
        return r;
    case DetailCheck::Rut: {
        // An empty RUT is accepted. Any other must pass ValidaRut, and the form that function
        // writes back replaces the typed one.
        if (t.isEmpty()) {
            r.value = t;
            return r;
        }
        QString punteado;
        if (!ValidaRut(t, punteado)) {
            r.refused = true;
            r.message = QStringLiteral("El RUT ingresado es inválido.");
        } else
            r.value = punteado;
        return r;
    }
    case DetailCheck::Amount:
    case DetailCheck::CappedTax:
    case DetailCheck::CappedTaxOfLine:
    case DetailCheck::SalaryTax:
    case DetailCheck::BaseTax: break;
    }
    // As the amount fields read it: a point that groups nothing ("1.5") is no number.
    const std::optional<double> n = vt::locale::parseTypedNumber(t);
    if (!n) {
        r.refused = true;
        r.message = QString::fromUtf8(kInvalidChar) + t + QLatin1Char('\'');
        return r;
    }
    // A negative amount becomes 0 without a message, before any cap is compared.
    double v = *n < 0 ? 0 : *n;
    if (column.check == DetailCheck::CappedTax) {
        // With a row base of 100000 and a rate of 0.1 the cap is 10000: a typed 12000 is replaced
        // by 10000 with the message, and a typed 9000 stands as it is.
        const double tope = taxCap(rowBase, fPorc);
        if (v > tope) {
            r.message = taxCapMessage(fPorc);
            v = tope;
        }
    } else if (column.check == DetailCheck::CappedTaxOfLine) {
        const double tope = taxCap(rowBase, fPorc);
        if (v > tope) {
            r.message = taxCapMessageOfLine(fPorc, gLineaF29);
            v = tope;
        }
    } else if (column.check == DetailCheck::BaseTax && v > rowBase) {
        r.message = QStringLiteral("El Impuesto no puede ser superior la Base.") + QLatin1Char('\n')
                    + QStringLiteral("Se ajustará su valor.");
        // This check has no rate: the limit is the base itself, and a tax equal to the base
        // passes.
        v = rowBase;
    } else if (column.check == DetailCheck::SalaryTax && v > rowBase) {
        r.message = QStringLiteral("El Impuesto no puede ser superior al Sueldo Imponible.") + QLatin1Char('\n')
                    + QStringLiteral("Se ajustará su valor.");
        // A tax above the salary is replaced by the tax computed from the salary, not by the
        // salary. A typed tax that does not exceed the salary is kept even when it differs from
        // the computed one.
        v = salarySingleTax(rowBase);
    }
    r.value = v;
    // Measured from the value after any adjustment, not from what was typed: with 4000 before and
    // a typed 12000 capped to 10000, the difference is 6000. A previous value that is not a number
    // counts as 0.
    r.difference = v - vt::locale::CDbl(previous).value_or(0);
    return r;
}

double vehiclePpm(double tasacion, const QString& pago, bool pagoChanged)
{
    const QString p = pago.trimmed();
    double tasa = 0;
    // The rates are percentages, hence the division by 100 below: a valuation of 1000000 gives
    // 3000 when monthly and 12000 when four-monthly. With pagoChanged set, any text other than
    // "Mensual" takes 1.2; without it, an unknown or empty text gives 0.
    if (p == QLatin1String("Mensual"))
        tasa = 0.3;
    else if (pagoChanged || p == QLatin1String("Cuatrimestral"))
        tasa = 1.2;
    return Redondear(tasacion * tasa / 100, 0);
}

bool writeDetailTotal(const QString& amountField, const QString& flagField, double amount, bool detailed,
                      vt::db::Error& err)
{
    // The amount and the flag go in one write so that they agree. The 1 or 0 stored here is what
    // entryModeOf reads back as detailed or totalized.
    return writeMonthRecord({{amountField, amount}, {flagField, detailed ? 1 : 0}}, err);
}

EntryModeAtLoad entryModeOf(const QVariant& flag, bool hasRecord)
{
    // A month without a record starts as totalized, whereas a record whose flag is Null, or
    // neither 0 nor 1, gives None: no mode has been chosen yet.
    if (!hasRecord)
        return EntryModeAtLoad::Totalized;
    if (flag.isNull())
        return EntryModeAtLoad::None;
    const double f = numberOr0(flag);
    return f == 1 ? EntryModeAtLoad::Detailed : f == 0 ? EntryModeAtLoad::Totalized : EntryModeAtLoad::None;
}

// --- fee receipts ------------------------------------------------------------------------------

double feePpmRate(int anio) { return anio <= 2019 ? 0.1 : anio == 2020 ? 0.1075 : 0.115; }
// For 2020 a base of 200000 gives 200000 * 0.1075 = 21500.
double feePpm(double base, int anio) { return Redondear(base * feePpmRate(anio), 0); }
// Not rounded, unlike feePpm: a base of 1050 gives 31.5.
double loanWithholding(double base) { return base * 3 / 100; }

bool writeFeeTotals(const QString& cField, const QString& cField2, const QString& cDetTot, double ppm, double total,
                    bool detailed, double prestamo, vt::db::Error& err)
{
    // The month record goes first, so when it fails code 157 is left untouched.
    if (!writeMonthRecord({{cField, ppm}, {cField2, total}, {cDetTot, detailed ? 1 : 0}}, err))
        return false;
    // The store reports its own failure; the month record stands.
    double numErr = 0;
    GrabarCodigoF29(QStringLiteral("157"), prestamo, numErr);
    return true;
}

// --- remainder from the previous month ---------------------------------------------------------

RemanenteActualizado CalculaRemanenteActualizado(double a, double va, double vb)
{
    RemanenteActualizado r;
    // The pesos are turned into UTM at the first month's value and back into pesos at the
    // second's. Rounding the UTM to two decimals in between changes the result: 100000 at 30000 is
    // 3.33, which at 30300 makes 100899, where the unrounded figure would make 101000. A UTM value
    // of 0 skips its step, so nothing is divided by 0.
    if (va != 0) {
        r.utmA = Redondear(a / va, 2);
        r.utmB = r.utmA;
    }
    r.pesosB = vb != 0 ? Redondear(r.utmB * vb, 0) : 0;
    return r;
}

QString monthCloseColumn(const QString& cFieldTr)
{
    // The table holds its names in capitals, so the field name is raised first and "ndc504tr"
    // matches too. An empty result means that the field has no close column.
    const QString clave = cFieldTr.toUpper();
    for (const CloseColumn& c : kCloseColumns)
        if (clave == QLatin1String(c.tr))
            return QString::fromLatin1(c.column);
    return {};
}

QString monthYearText(int mes, int anio)
{
    return NombreMesCompleto(static_cast<int16_t>(mes)) + QLatin1Char(' ') + EnteroATexto(static_cast<int16_t>(anio));
}

QString nextMonthYearText(int mes, int anio)
{
    // December passes to January of the following year: month 12 of 2023 gives "Enero 2024".
    return mes == 12 ? QStringLiteral("Enero ") + EnteroATexto(static_cast<int16_t>(anio + 1))
                     : monthYearText(mes + 1, anio);
}

RemainderValues remainderFrom(const QVariantMap& properties)
{
    // A property that is not in the map comes out as an empty text. An empty cFieldTr makes the
    // remainder load as 0 and saveRemainder store nothing.
    RemainderValues v;
    v.cCaption = properties.value(QStringLiteral("cCaption")).toString();
    v.cFieldTr = properties.value(QStringLiteral("cFieldTr")).toString();
    v.cFieldF29 = properties.value(QStringLiteral("cFieldF29")).toString();
    return v;
}

void loadRemainder(RemainderValues& v)
{
    v.lblA = monthYearText(gMesTrabajo, gAnoTrabajo);
    v.lblB = nextMonthYearText(gMesTrabajo, gAnoTrabajo);
    v.pesosA = v.cFieldTr.isEmpty() ? 0 : numberOr0(gRsF29.value(v.cFieldTr));
    // A month without a UTM value gives 0, which CalculaRemanenteActualizado takes as a sign not
    // to divide.
    v.valorUtmA = gUtmMes.contains(gMesTrabajo) ? gUtmMes[gMesTrabajo] : 0;
    v.valorUtmB = gUtmMesSiguiente;
    // The periods are texts of year and month with a fixed width, so comparing them as text orders
    // them by date. The field name must match in lower case.
    v.pesosALocked = v.cFieldF29 == QLatin1String("ndc737") && PeriodoActual() <= QLatin1String("201008");
    // Has to come last, as it works from the pesos and the two UTM values set above.
    recomputeRemainder(v);
}

void recomputeRemainder(RemainderValues& v)
{
    v.result = CalculaRemanenteActualizado(v.pesosA, v.valorUtmA, v.valorUtmB);
}

bool saveRemainder(const RemainderValues& v, vt::db::Error& err)
{
    bool encontrado = false;
    if (!openPeriodClose(encontrado)) {
        err.set(-1, QStringLiteral("No se pudo abrir la tabla de cierre del mes."));
        return false;
    }
    CerrarBaseDbf(1);
    // The close record first: when it cannot be written the month record is left as it was; when
    // the month record then fails the close record is put back.
    const QString columna = monthCloseColumn(v.cFieldTr);
    // writePeriodClose leaves here the values it replaced, which are written back below if the
    // month record fails. It stays empty when the field has no close column, and then there is
    // nothing to restore.
    std::vector<std::pair<QString, double>> anteriores;
    if (!columna.isEmpty() && !writePeriodClose({{columna, v.pesosA}}, err, anteriores))
        return false;
    if (!v.cFieldTr.isEmpty() && !writeMonthRecord({{v.cFieldF29, v.result.pesosB}, {v.cFieldTr, v.pesosA}}, err)) {
        std::vector<std::pair<QString, double>> nada;
        // The restoring write reports into an error of its own, so err still holds the reason the
        // month record could not be written.
        vt::db::Error ignorado;
        if (!anteriores.empty())
            writePeriodClose(anteriores, ignorado, nada);
        return false;
    }
    return true;
}

namespace {

// Declared ahead because runRemainderStep calls it before its definition.
void showStoreFailure(const vt::db::Error& err);

void runRemainderStep(const QVariantMap& variables)
{
    // The load reads the stored pesos and works out the new amount, and the save then stores it.
    // With no window between them nobody changes the figures, so the result depends on the month
    // record and the UTM values alone.
    RemainderValues v = remainderFrom(variables);
    loadRemainder(v);
    vt::db::Error err;
    if (!saveRemainder(v, err))
        showStoreFailure(err);
}

struct ReloadDialog {
    const char* dialog;
    void (*run)(const QVariantMap& variables);
};
// The sales concept dialogs loaded and stored as their windows would, without one.
void showStoreFailure(const vt::db::Error& err)
{
    // A file another program holds is told by the reload's work, once, naming it.
    if (vt::db::heldByAnotherProgram(err) && vt::feed::storingFigures())
        vt::feed::workFailed(vt::f29::f29Database().path(), err);
    else if (!err.text.isEmpty())
        vt::msg::MsgBox(err.text, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
}

// The members built from the step's variables serve twice: xTVDbx40 loads from them, and its
// result is passed with them to xGrDbx40 to be stored.
void runConceptStep(const QVariantMap& variables)
{
    const ConceptMembers m = conceptMembers(variables);
    vt::db::Error err;
    if (!xGrDbx40(m, xTVDbx40(m), err))
        showStoreFailure(err);
}

void runInternalSalesStep(const QVariantMap& variables)
{
    const ConceptMembers m = conceptMembers(variables);
    vt::db::Error err;
    if (!xGrDbx45(m, xTVDbx45(m.cConcepto), err))
        showStoreFailure(err);
}

void runWithheldStep(const QVariantMap& variables)
{
    const ConceptMembers m = conceptMembers(variables);
    vt::db::Error err;
    if (!xGrDbx46(m, xTVDbx46(m), err))
        showStoreFailure(err);
}

// Dialogs are matched by these names. A step for a dialog missing here does nothing, and
// runSalesReloadStep answers false.
constexpr ReloadDialog kReloadDialogs[] = {{"Dbx54", runRemainderStep},
                                           {"Dbx40", runConceptStep},
                                           {"Dbx45", runInternalSalesStep},
                                           {"Dbx46", runWithheldStep}};

} // namespace

bool runSalesReloadStep(const SalesReloadStep& step)
{
    for (const ReloadDialog& d : kReloadDialogs) {
        if (step.dialog != QLatin1String(d.dialog))
            continue;
        QVariantMap variables;
        // The step's pairs are gathered into a map, so when a name is repeated its last value
        // counts.
        for (const auto& [nombre, valor] : step.variables)
            variables[nombre] = valor;
        d.run(variables);
        // True means that the dialog was found and run, not that it stored its figures; a failed
        // store is told by showStoreFailure inside the run.
        return true;
    }
    return false;
}

// --- next period, code 722, code 721 -----------------------------------------------------------

double nextPeriodUtm(const QString& periodo, double utmMesSiguiente)
{
    // For December 2012 the fixed value is returned, whatever next-month UTM the caller passes.
    return periodo == QLatin1String("201212") ? 40005 : utmMesSiguiente;
}

double remainderInUtm(double pesos, double utm) { return utm != 0 ? Redondear(pesos / utm, 2) : 0; }

double updateFactor(double ipcPrevious, double ipcBefore)
{
    // The factor keeps three decimals and never drops below 1, so a fall in the index does not
    // reduce a remainder: 102.5 over 102 gives 1.005, while 99 over 100 gives 0.99 and so 1. An
    // ipcBefore of 0 also ends as 1.
    const double f = ipcBefore != 0 ? Redondear(ipcPrevious / ipcBefore, 3) : 0;
    return f >= 1 ? f : 1;
}

double workingUpdateFactor(int anio, int mes)
{
    // The index places the working month in the parameter table, and the factor divides the IPC of
    // the month before it by that of two months before: index 10 uses entries 9 and 8.
    int16_t s = 0;
    if (!IndicePeriodo(static_cast<int16_t>(anio), static_cast<int16_t>(mes), s))
        return 1;
    // Before the table's first months there is nothing to divide: the remainder stays as it is.
    if (!gTablaParametros.contains(s - 1) || !gTablaParametros.contains(s - 2))
        return 1;
    return updateFactor(gTablaParametros[s - 1].IPCMes, gTablaParametros[s - 2].IPCMes);
}

Code722Result code722(const Code722Input& in, std::optional<double> previous)
{
    Code722Result r;
    r.factor = in.factor;
    // Before 2009, and in any January, nothing is carried over: only the factor is filled in and
    // no write is asked for.
    if (in.anio < 2009 || in.mes == 1)
        return r;
    // A 722 typed on the page, its previous remainder never given or not the one that makes it:
    // shown as it stands, and not computed again from the stored remainder (which would store
    // another 722 over it) until the user types one.
    if (in.ndc722 != 0 && !in.typed
        && (in.ndc724Ant.isNull() || Redondear(numberOr0(in.ndc724Ant) * in.factor, 0) != in.ndc722)) {
        // With a stored remainder of 1000 and a factor of 1.005, a 722 of 1005 is the computed one
        // and goes on below; a 722 of 1200 was typed and is returned here, with no write asked.
        r.remanente = numberOr0(in.ndc724Ant);
        r.codigo722 = in.ndc722;
        return r;
    }
    double rem = 0;
    // With nothing stored, shown or typed, the month's own stored remainder is preferred to the
    // previous month's. When neither is at hand, readPrevious asks the caller to fetch it and call
    // again with previous filled in, which then takes the last branch and does not ask twice.
    if (in.ndc722 == 0 && in.shown == 0 && !in.typed) {
        if (!in.ndc724Ant.isNull())
            rem = numberOr0(in.ndc724Ant);
        else if (!previous) {
            r.readPrevious = true;
            return r;
        } else
            rem = *previous;
    } else if (in.typed)
        rem = in.shown;
    else
        rem = numberOr0(in.ndc724Ant);
    // A remainder on the page other than 0 wins over the stored one even when it was not typed in
    // this session. A typed 0 needs the branch above, since here it looks the same as nothing
    // shown.
    if (in.shown != 0)
        rem = in.shown;
    r.remanente = rem;
    // A remainder of 2000 with a factor of 1.012 gives a 722 of 2024.
    r.codigo722 = rem != 0 ? Redondear(rem * in.factor, 0) : 0;
    // Untouched, what the month holds already is not written again: no remainder found for a month
    // that stores none would become a stored 0, the remainder a 722 typed later is computed from.
    r.write = in.typed || r.codigo722 != in.ndc722 || rem != numberOr0(in.ndc724Ant);
    return r;
}

bool previousMonth724(double& valor, vt::db::Error& err)
{
    valor = 0;
    // Reads the table of the month before the working one, so it is meant for February onwards.
    // code722 returns for January before it asks for a previous remainder.
    const QVariant v = f29Database().scalar(QStringLiteral("SELECT ndc724 FROM F29_") + twoDigitMonth(gMesTrabajo - 1),
                                            QVariantList{}, err);
    if (!err.ok())
        return false;
    // A month stored with a remainder below 0 leaves none to the next.
    valor = std::max(numberOr0(v), 0.0);
    return true;
}

Code721Parts code721Parts(double a20326, double a20351, double ndc721)
{
    // Splits a stored 721 into its two credits, with the second one kept as it is. Given 100 and
    // 50, a 721 of 150 changes nothing and one of 200 raises the first credit to 150. One of 30 is
    // less than the second credit alone, so both stay and makeCode turns false.
    Code721Parts p{a20326, a20351, true};
    if (a20326 + a20351 == ndc721)
        return p;
    if (ndc721 >= a20351)
        p.a6 = ndc721 - a20351;
    else
        p.makeCode = false;
    return p;
}

// The limit itself is allowed: with 1000 in the first credit the second may reach 2500.
bool art11WithinCap(double a6, double a11) { return a11 <= 2.5 * a6; }

QString art11CapMessage()
{
    return QStringLiteral("Crédito articulo 11 ley 20.351 debe ser ") + QLatin1Char('\r')
           + QStringLiteral(" menor o igual a 2.5 veces a lo registrado en el crédito artículo 6 ley 20.326 ");
}

// Year and month are joined into one number, so 2010 and 7 make 201007 and the lock holds from
// July 2010 on.
bool art11Locked(int anio, int mes) { return anio * 100 + mes >= 201007; }

// --- advance VAT adjustment, stamp-tax credit --------------------------------------------------

QString adjustmentTotalCaption(const QString& periodo, const QString& callerCaption, int codigo)
{
    // Before July 2015 the caller's own caption is kept; from then on it is built from the code
    // and the line that TraerLineaCodigoF29 gives for it.
    if (periodo < QLatin1String("201507"))
        return callerCaption;
    const QString c = QString::number(codigo);
    return QStringLiteral("Total Línea ") + QString::number(TraerLineaCodigoF29(c)) + QStringLiteral(", Código ") + c;
}

int16_t adjustmentBook(int linea) { return linea == 77 || linea == 80 || linea == 89 ? 3 : 4; }

double adjustmentTotal(double carne, double harina)
{
    // A negative sum counts as 0: 300 of harina with -500 of carne gives 0, not -200.
    const double t = harina + carne;
    return t > 0 ? t : 0;
}

bool GrabaAjustes(const QString& cFieldHar, const QString& cFieldCar, const QString& cFieldF29, double harina,
                  double carne, double total, vt::db::Error& err)
{
    // The total is stored as passed and is not added up again here, so the caller must bring it in
    // line with the two parts first. The three go in a single write.
    return writeMonthRecord({{cFieldHar, harina}, {cFieldCar, carne}, {cFieldF29, total}}, err);
}

bool GrabaCodigo712(double cantidad, double monto, int16_t tipoIngreso, F29Compras& compras, vt::db::Error& err)
{
    // The amount is stored before the purchases data is touched, so a failed write leaves compras
    // unchanged. The quantity is only set in compras, when it is above 0 and the entry type is 1;
    // otherwise the value already there stays.
    if (!writeMonthRecord({{QStringLiteral("ndc712"), monto}}, err))
        return false;
    if (cantidad > 0 && tipoIngreso == 1)
        compras.ndCITE_Cant = cantidad;
    return true;
}

} // namespace vt::f29

void RecargaVentasF29()
{
    {
        // Its steps store all or nothing: a file another program holds stops it at the step that met
        // it, told once, naming the file, and the month stays behind its books until fed again.
        vt::feed::StoredFigures trabajo;
        vt::feed::feedsOpenMonth(false);
        for (const auto& paso : vt::f29::salesReloadSteps()) {
            // Tested before each step, so after a failure the remaining steps are not run, and
            // finish() below still closes the work.
            if (!trabajo.sound())
                break;
            // The code is a shared global, so it has to be set before the step runs. A step
            // without a code above 0 leaves the value that was there, which may be that of the
            // step before.
            if (paso.code > 0)
                gCodigoF29 = paso.code;
            vt::f29::runSalesReloadStep(paso);
        }
        // When the work could not be finished, the function ends without checking quantities,
        // recalculating or changing the page.
        if (!trabajo.finish())
            return;
    }
    // The recalculation comes after the inner block has closed, so the stored-figures work is over
    // and its object destroyed before the totals are worked out from what the steps left.
    ValidaCantidadesF29();
    RecalculaF29(0, -1, -1);
    vt::session::shell().showFirstPage();
}
