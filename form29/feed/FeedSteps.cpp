// The feed of the book totals (gValoresIni) into the open Form 29 month: the sales step (rows of
// VTADATA_mm, sales and debit codes), the purchase step (the COMDATA_mm row, purchase and credit codes),
// the withholdings and remunerations step, their driver, and the update from the books that the book
// windows and the main window's commands run.

#include "form29/feed/FeedSteps.h"

#include "admin/TaxpayerRules.h"
#include "admin/ValorPeriodo.h"
#include "books/sales/WithheldSales.h"
#include "books/store/BooksSession.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/PurchaseSummaryRows.h"
#include "form29/SalesSummaryRows.h"
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/BookTotalsReader.h"
#include "form29/feed/StoredFigures.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/Shell.h"

#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

// A failure inside a step; caught at the step's edge and reported there.
struct StepFailure {
    // The database's error number, or the numErr of a code-store update cut to an integer.
    // report() uses it both for the text and to recognise a file held by another program.
    int number;
    QString text;
};

// Turns a database error into an exception, so the steps can set dozens of columns without testing
// each result. An error that carries no number travels as jet::Reserved.
[[noreturn]] void fail(const vt::db::Error& err)
{
    throw StepFailure{err.number ? err.number : vt::db::jet::Reserved, err.text};
}

// Wraps a bare number in an Error, because the code store hands back just a number while
// heldByAnotherProgram judges an Error. Serves both report() and grabaCodigo().
bool heldNumber(int numero)
{
    vt::db::Error err;
    err.number = numero;
    return vt::db::heldByAnotherProgram(err);
}

void report(const StepFailure& f)
{
    const QString texto = QStringLiteral("Error: ") + QString::number(f.number) + QLatin1Char(' ') + f.text;
    // A file another program holds: the work tells it, once, and stores nothing.
    if (vt::feed::storingFigures() && heldNumber(f.number))
        return vt::feed::workFailed(texto);
    // Reached for any other failure, and for a held file when no figures are being stored. The
    // message box does not stop the feed: the caller goes on with its next step.
    vt::msg::MsgBox(texto);
}

// Runs a step body; a failure is reported and the step ends.
template <typename Body>
void runStep(Body body)
{
    // Only StepFailure is caught here; any other exception passes through to the caller.
    try {
        body();
    } catch (const StepFailure& f) {
        report(f);
    }
}

// A refused value ends the step through StepFailure, so a later update in the same body is not
// reached with a column missing.
void setField(vt::db::Recordset& rs, const QString& column, double value)
{
    if (!rs.setValue(column, value))
        fail(rs.lastError());
}

void setF29(const char* column, double value) { setField(gRsF29, QString::fromLatin1(column), value); }

void updateRecord(vt::db::Recordset& rs)
{
    if (!rs.update())
        fail(rs.lastError());
}

// Puts the month record on its row in edit mode (a new row when it has none).
void editMonthRecord()
{
    bool ok = true;
    // Both ends at once means the recordset is empty, so the month has no row yet.
    if (gRsF29.eof() && gRsF29.bof())
        ok = gRsF29.addNew();
    else {
        // An edit already under way is kept as it is, with the columns set so far. This makes the
        // call harmless when repeated between steps.
        if (!gRsF29.editPending())
            ok = gRsF29.moveFirst() && gRsF29.edit();
    }
    if (!ok)
        fail(gRsF29.lastError());
}

// Compares periods as text, which works because "YYYYMM" sorts in date order: "201812" comes
// before "201901". A constant in another format would break the comparison.
bool fromPeriod(const char* periodo) { return PeriodoActual() >= QLatin1String(periodo); }

double ventas(const QString& key) { return vt::feed::bookTotal("Ventas", key.toLatin1().constData()); }
double compras(const char* key) { return vt::feed::bookTotal("Compras", key); }

// A summary line's figures into the month record by the feed's rule, from the book totals; none for
// the lines the feed writes elsewhere.
std::optional<vt::f29::SummaryFigures> summaryLineFigures(const vt::f29::PurchaseSummaryRow& r)
{
    // A summary line may lack a count or an amount field; its null name counts as 0 instead of
    // being looked up.
    auto campo = [](const vt::f29::PurchaseField& c) { return c.name ? compras(c.name) : 0.0; };
    switch (r.enAlimentacion.rule) {
    case vt::f29::SummaryRule::Fields: return vt::f29::SummaryFigures{campo(r.cuenta), campo(r.monto)};
    // The count takes in DocTotAfe only when ndFco_Impto is above zero, while the amount adds
    // ImptoTotAfe regardless. With ndFac_Cant 10 and DocTotAfe 3, the count is 13 if ndFco_Impto
    // is 500 and 10 if it is 0.
    case vt::f29::SummaryRule::InvoicesFeed:
        return vt::f29::SummaryFigures{compras("ndFac_Cant")
                                           + (compras("ndFco_Impto") > 0 ? compras("DocTotAfe") : 0.0),
                                       compras("ndFac_Impto") + compras("ImptoTotAfe")};
    // From January 2019 the ndNDFC notes join both the count and the amount. For "201812" the line
    // keeps its own two fields alone.
    case vt::f29::SummaryRule::WithInvoiceNotesFrom2019: {
        const bool notas = fromPeriod("201901");
        return vt::f29::SummaryFigures{campo(r.cuenta) + (notas ? compras("ndNDFC_Cant") : 0.0),
                                       campo(r.monto) + (notas ? compras("ndNDFC_Impto") : 0.0)};
    }
    case vt::f29::SummaryRule::AdvanceVat:
        return vt::f29::SummaryFigures{0, compras("ndImpCarne") + compras("ndImpHarina")};
    // Lines with another rule give no figures, and comprasBody skips them in its first pass. Those
    // with the CodeUpdate rule are picked up by its second pass.
    default: return std::nullopt;
    }
}

// ---- sales

constexpr std::array<const char*, 4> kClassKeys{"CP", "SP", "TA", "AM"};
// Runs parallel to kClassKeys: the same index reads the book total and names the column. The total
// "ndDocExpCP" therefore lands in DOCTOTAFE, and reordering one array alone would send figures to
// the wrong class.
constexpr std::array<const char*, 4> kClassColumns{"AFE", "NOA", "TAR", "MIN"};
constexpr std::array<const char*, 8> kGroups{"DOCTOT", "MONTOT", "IRETOT", "INRTOT",
                                             "DOCPAR", "MONPAR", "IREPAR", "INRPAR"};
// The values index both ConceptoVentas::valores and kGroups, so the enum and the name array must
// keep the same order.
enum Group { DOCTOT, MONTOT, IRETOT, INRTOT, DOCPAR, MONPAR, IREPAR, INRPAR };

// One concept row: its values by group and class.
struct ConceptoVentas {
    QString concepto;
    // Starts at zero, and GrabaConceptoVTADATA writes the whole grid. A group that a concept does
    // not fill is therefore stored as 0 and replaces whatever the row held before.
    std::array<std::array<double, 4>, 8> valores{};
    double sum(Group g) const { return valores[g][0] + valores[g][1] + valores[g][2] + valores[g][3]; }
};

// One group of a concept and the key stem that fills it across the four classes. With ng set, the
// suffix goes after the class key, as in "ndDocFacCP_NG".
struct StemFill {
    Group group;
    const char* stem;
    bool ng;
};

enum class When { Always, FromApril2008, From201503 };

struct ConceptRow {
    const char* concepto;
    When when;
    std::array<StemFill, 7> fills;
    // How many entries of fills are in use. The remaining ones have a null stem, so a count above
    // the entries written would make ventasBody build a key from a null pointer.
    int count;
};

// The concepts in the order ventasBody stores them. A concept that needs only stems is added as a
// row here; one that also drives month columns or codes needs a branch in ventasBody as well,
// matched by its name.
constexpr ConceptRow kConcepts[] = {
    {"VTAEXP", When::Always, {{{DOCTOT, "ndDocExp", false}, {MONTOT, "ndMonExp", false}}}, 2},
    {"VTAINT",
     When::Always,
     {{{DOCTOT, "ndDocFEx", false},
       {MONTOT, "ndMonFEx", false},
       {DOCPAR, "ndDocBEx", false},
       {MONPAR, "ndMonBEx", false}}},
     4},
    {"VTAINT_NG", When::FromApril2008, {{{DOCTOT, "ndDocFEx", true}, {MONTOT, "ndMonFEx", true}}}, 2},
    {"VTARET",
     When::Always,
     {{{DOCTOT, "ndDocFCT", false},
       {MONTOT, "ndMonFCT", false},
       {IRETOT, "ndRetFCT", false},
       {DOCPAR, "ndDocFCP", false},
       {MONPAR, "ndMonFCP", false},
       {IREPAR, "ndRetFCP", false},
       {INRPAR, "ndImpFCP", false}}},
     7},
    {"VTAFAC",
     When::Always,
     {{{DOCTOT, "ndDocFac", false}, {MONTOT, "ndMonFac", false}, {IRETOT, "ndImpFac", false}}},
     3},
    {"IVAINMB", When::Always, {}, 0},
    {"VTAFAC_NG",
     When::Always,
     {{{DOCTOT, "ndDocFac", true}, {MONTOT, "ndMonFac", true}, {IRETOT, "ndImpFac", true}}},
     3},
    {"VTABOL",
     When::Always,
     {{{DOCTOT, "ndDocBol", false}, {MONTOT, "ndMonBol", false}, {IRETOT, "ndImpBol", false}}},
     3},
    {"VCPME",
     When::From201503,
     {{{DOCTOT, "ndDocVcpme", false}, {MONTOT, "ndMonVcpme", false}, {IRETOT, "ndImpVcpme", false}}},
     3},
    {"VTADEB",
     When::Always,
     {{{DOCTOT, "ndDocNDe", false}, {MONTOT, "ndMonNDe", false}, {IRETOT, "ndImpNDe", false}}},
     3},
    {"VTACRE",
     When::Always,
     {{{DOCTOT, "ndDocNCr", false}, {MONTOT, "ndMonNCr", false}, {IRETOT, "ndImpNCr", false}}},
     3},
    {"VTACRE_NG",
     When::Always,
     {{{DOCTOT, "ndDocNCr", true}, {MONTOT, "ndMonNCr", true}, {IRETOT, "ndImpNCr", true}}},
     3},
    {"LIQFAC",
     When::Always,
     {{{DOCTOT, "ndDocOtr", false}, {MONTOT, "ndMonOtr", false}, {IRETOT, "ndImpOtr", false}}},
     3},
    {"VTARMC", When::Always, {{{DOCTOT, "ndDocRMC", false}, {MONTOT, "ndMonRMC", false}}}, 2},
};

bool conceptApplies(When when)
{
    switch (when) {
    case When::Always: return true;
    // Compares year and month as numbers: March 2008 is out, April 2008 and January 2009 are in.
    case When::FromApril2008: return gAnoTrabajo > 2008 || (gAnoTrabajo == 2008 && gMesTrabajo >= 4);
    case When::From201503: return fromPeriod("201503");
    }
    // Reached only by a value outside the enum, since each case above returns.
    return false;
}

// Stores one concept in the working month's table: the row with that CONCEPTO is edited if found
// and added otherwise, so feeding the month again replaces figures instead of adding rows.
void GrabaConceptoVTADATA(const ConceptoVentas& c)
{
    vt::db::Error err;
    auto rs =
        vt::f29::f29Database().openEditable(QStringLiteral("SELECT * FROM VTADATA_") + vt::f29::workingMonthTwoDigits()
                                                + QStringLiteral(" WHERE CONCEPTO = ?"),
                                            {c.concepto.trimmed()}, err);
    if (!err.ok() || !rs.isOpen())
        fail(err);
    const bool ok = rs.eof() ? rs.addNew() : rs.edit();
    if (!ok || !rs.setValue(QStringLiteral("CONCEPTO"), c.concepto))
        fail(rs.lastError());
    // Writes 32 columns, group name followed by class name: g = 1 and k = 2 give MONTOTTAR.
    for (int g = 0; g < 8; ++g)
        for (int k = 0; k < 4; ++k)
            setField(rs, QLatin1String(kGroups[g]) + QLatin1String(kClassColumns[k]), c.valores[g][k]);
    updateRecord(rs);
}

// Code-value store writes whose failure is reported and passed over.
void grabaCodigo(const char* codigo, double valor)
{
    double numErr = 0;
    GrabarCodigoF29(QString::fromLatin1(codigo), valor, numErr, 0, false);
    if (numErr == 0)
        return;
    const QString texto = QStringLiteral("No se pudo grabar el codigo ") + QLatin1String(codigo);
    // A held file marks the whole work as failed, in the same way as report(). Nothing is thrown
    // in either case, so the sales step carries on with its remaining lines.
    if (vt::feed::storingFigures() && heldNumber(static_cast<int>(numErr)))
        return vt::feed::workFailed(texto);
    vt::msg::MsgBox(texto);
}

// Expects the month record to be in edit mode already and ends by saving it. Concept rows go to
// VTADATA one at a time, while the month's columns gather in the pending edit until the last line.
void ventasBody()
{
    // Net totals (d) and partly withheld amounts (r) of the sales with withholding. Type 1 is
    // paired with the debit notes and type 2 with the credit notes further down; without such
    // sales all four stay 0 and change nothing.
    double d1 = 0, d2 = 0, r1 = 0, r2 = 0;
    if (ExistenVentasConRetencion()) {
        for (int16_t tipo : {int16_t(1), int16_t(2)}) {
            double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
            int32_t cantPar = 0, cantTot = 0;
            SumaVtaNacRetencion(gSesionLibros.nMes, tipo, netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin,
                                ivaSin, cantPar, cantTot);
            (tipo == 1 ? d1 : d2) = netoTot;
            (tipo == 1 ? r1 : r2) = retPar;
        }
    }
    // The counts are corrected by documents with withholding only when nTipoIngreso is 0;
    // otherwise the book totals are taken as they are.
    const bool detallado = gSesionLibros.nTipoIngreso == 0;
    const bool desde201901 = fromPeriod("201901");
    auto cuentaDoc = [](int16_t tipo) { return CuentaDocRetTotal(tipo); };

    for (const ConceptRow& fila : kConcepts) {
        if (!conceptApplies(fila.when))
            continue;
        ConceptoVentas c;
        c.concepto = QLatin1String(fila.concepto);
        // This concept has no classes and no stems in kConcepts. Its three totals go into the
        // first class, the AFE columns.
        if (c.concepto == QLatin1String("IVAINMB")) {
            c.valores[DOCTOT][0] = ventas(QStringLiteral("ndcCanINMUEBLE"));
            c.valores[MONTOT][0] = ventas(QStringLiteral("ndcMonINMUEBLE"));
            c.valores[IRETOT][0] = ventas(QStringLiteral("ndcImpINMUEBLE"));
        }
        for (int i = 0; i < fila.count; ++i) {
            const StemFill& f = fila.fills[i];
            for (int k = 0; k < 4; ++k)
                c.valores[f.group][k] = ventas(QLatin1String(f.stem) + QLatin1String(kClassKeys[k])
                                               + (f.ng ? QStringLiteral("_NG") : QString()));
        }
        // Stored before the corrections below, so VTADATA keeps the book totals while the month
        // record gets the adjusted figures. A concept without sales is stored too, as zeros.
        GrabaConceptoVTADATA(c);

        // The lines worked here; the others go from the summary table below.
        const QString& n = c.concepto;
        if (n == QLatin1String("VTARET")) {
            const double k = detallado ? CuentaNotasRetTotal() : 0.0;
            setF29("ndc515", c.sum(DOCTOT) + (detallado ? k : 0.0));
            // Type 1 notes add and type 2 notes subtract, with a floor of zero: 1000 + 200 - 300
            // gives 900, and 1000 + 0 - 1200 gives 0. At zero the count in 515 is cleared as well,
            // so no count stands beside an empty amount.
            const double monto = std::max(0.0, c.sum(MONTOT) + d1 - d2);
            setF29("ndc587", monto);
            if (monto == 0)
                setF29("ndc515", 0);
        } else if (n == QLatin1String("IVAINMB")) {
            // A failure on these codes is reported and the step continues, unlike the CodeUpdate
            // lines below, which end it.
            grabaCodigo("763", c.valores[DOCTOT][0]);
            grabaCodigo("764", c.valores[IRETOT][0]);
        } else if (n == QLatin1String("VCPME")) {
            grabaCodigo("758", c.sum(DOCTOT));
            grabaCodigo("759", c.sum(IRETOT));
        } else if (n == QLatin1String("VTADEB") || n == QLatin1String("VTACRE")) {
            const bool deb = n == QLatin1String("VTADEB");
            const char* cant = deb ? "ndc512" : "ndc509";
            const char* imp = deb ? "ndc513" : "ndc510";
            // Takes out the documents counted by CuentaDocRetTotal. With 5 notes, 2 of them
            // counted there, the column gets 3.
            const double cuenta = c.sum(DOCTOT) - (detallado ? cuentaDoc(deb ? 1 : 2) : 0.0);
            setF29(cant, cuenta);
            double t = c.sum(IRETOT);
            // From 2019 the partly withheld amount leaves the tax, and no remaining documents
            // means no tax. With 3 documents left, 950 less 190 gives 760; a month before 2019
            // keeps 950.
            if (desde201901)
                t = cuenta == 0 ? 0.0 : t - (deb ? r1 : r2);
            // A result of zero or less clears the amount and also the count set a few lines above,
            // so the pair is either both filled or both zero.
            if (t > 0)
                setF29(imp, t);
            else {
                setF29(cant, 0);
                setF29(imp, 0);
            }
        }
    }

    // The summary lines the feed writes by the table's rule, on the book totals as they stand.
    F29Ventas libros;
    // Gathers the totals of each summary line into one F29Ventas first, through member pointers
    // paired with key names by position. The second loop can then work out a line from several
    // fields, whichever line brought them in.
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows())
        for (const vt::f29::SalesField* campo : {&r.cuenta, &r.monto})
            for (size_t k = 0; k < campo->partes.size(); ++k)
                if (campo->partes[k])
                    libros.*(campo->partes[k]) = ventas(QLatin1String(campo->nombres[k]));
    for (const vt::f29::SalesSummaryRow& r : vt::f29::salesSummaryRows()) {
        // Lines that do not apply to the working period are skipped, so their columns keep what
        // the month record holds.
        if (!vt::f29::shownIn(r, r.enAlimentacion, PeriodoActual()))
            continue;
        // These amounts go through the code store, not through an ndc column. A failure here ends
        // the step, and TraspasaVentasLibrosF29 then drops the month columns still pending.
        if (r.enAlimentacion.rule == vt::f29::SummaryRule::CodeUpdate) {
            double numErr = 0;
            ActualizarCodigoF29(QLatin1String(r.codigoMonto), vt::f29::salesField(libros, r.monto), numErr);
            if (numErr != 0)
                throw StepFailure{static_cast<int>(numErr),
                                  QStringLiteral("No se puede actualizar el codigo ") + QLatin1String(r.codigoMonto)};
            continue;
        }
        const auto x = vt::f29::salesSummaryFigures(r, r.enAlimentacion.rule, libros, PeriodoActual());
        if (!x)
            continue;
        // A line may have an amount without a count; the null code marks it.
        if (r.codigoCuenta)
            setF29(("ndc" + QByteArray(r.codigoCuenta)).constData(), x->cuenta);
        setF29(("ndc" + QByteArray(r.codigoMonto)).constData(), x->monto);
    }
    const double carne = ventas(QStringLiteral("ndImpCarne"));
    const double harina = ventas(QStringLiteral("ndImpHarina"));
    setF29("VtaCar", carne);
    setF29("VtaHar", harina);
    setF29("ndc555", carne + harina);
    // Closes the edit opened by the driver. The purchase step therefore has to open its own.
    updateRecord(gRsF29);
}

// ---- purchases

// Whole units with a half going to the even neighbour.
double roundHalfEven(double v) { return std::nearbyint(v); }

// Writes the COMDATA row first, in a block of its own so that its recordset is gone before the
// month record is edited. The month's columns follow, and last the codes kept in the code store.
void comprasBody()
{
    {
        vt::db::Error err;
        auto rs = vt::f29::f29Database().openEditable(
            QStringLiteral("SELECT * FROM COMDATA_") + vt::f29::workingMonthTwoDigits(), err);
        if (!err.ok() || !rs.isOpen())
            fail(err);
        // The table is read without a condition because it holds the month in a single row, added
        // the first time and edited from then on.
        if (!(rs.eof() ? rs.addNew() : rs.edit()))
            fail(rs.lastError());
        auto set = [&rs](const char* col, double v) { setField(rs, QString::fromLatin1(col), v); };
        // For the columns that bear the same name as their book-total key.
        auto same = [&](std::initializer_list<const char*> keys) {
            for (const char* k : keys)
                set(k, compras(k));
        };
        set("ndc511_Cant", compras("ndDocElec"));
        set("ndc511_Base", compras("ndMonElec"));
        set("ndc511_Impto", compras("ndc511"));
        set("ndc514_INORec", compras("ndc514"));
        same({"ndFac_Cant", "ndFac_Base", "ndFac_Impto"});
        // Invoices plus debit notes less credit notes. With 1000 + 200 - 1500 the base is -300, so
        // both DOCRET_B and MONRET_B become 0. With a positive base the count adds the three kinds
        // of document, credit notes included: 4 + 1 + 2 gives 7. The amounts after it are floored
        // at zero one by one.
        const double base = compras("ndFco_Base") + compras("ndNDFC_Base") - compras("ndNCFC_Base");
        set("DOCRET_B", base > 0 ? compras("ndFco_Cant") + compras("ndNDFC_Cant") + compras("ndNCFC_Cant") : 0.0);
        set("MONRET_B", std::max(0.0, base));
        set("IVARET_B", std::max(0.0, compras("ndFco_Impto") + compras("ndNDFC_Impto") - compras("ndNCFC_Impto")));
        set("IMPTOTRET_B", std::max(0.0, compras("ImptoRetTot") + compras("ndNDFC_RetTot") - compras("ndNCFC_RetTot")));
        set("IMPPARRET_B", std::max(0.0, compras("ImptoRetPar") + compras("ndNDFC_RetPar") - compras("ndNCFC_RetPar")));
        set("IMPNORET_B", std::max(0.0, compras("ImptoNoRet") + compras("ndNDFC_NoRet") - compras("ndNCFC_NoRet")));
        // The same documents again, now separately and without netting, beside the combined _B
        // columns above.
        same({"ndFco_Cant", "ndFco_Base", "ndFco_Impto"});
        set("ndFco_rettot", compras("ImptoRetTot"));
        set("ndFco_retpar", compras("ImptoRetPar"));
        set("ndFco_noret", compras("ImptoNoRet"));
        same({"ndNCFC_Cant", "ndNCFC_Base", "ndNCFC_Impto", "ndNCFC_RetTot", "ndNCFC_RetPar", "ndNCFC_NoRet"});
        same({"ndNDFC_Cant", "ndNDFC_Base", "ndNDFC_Impto", "ndNDFC_RetTot", "ndNDFC_RetPar", "ndNDFC_NoRet"});
        same({"ndFaa_Cant", "ndFaa_Base", "ndFaa_Impto", "ndNCr_Cant", "ndNCr_Base", "ndNCr_Impto", "ndNDe_Cant",
              "ndNDe_Base", "ndNDe_Impto", "ndFig_Cant", "ndFig_Base", "ndFig_Impto", "ndFia_Cant", "ndFia_Base",
              "ndFia_Impto"});
        // The totals file gives a count and an amount but no base, so the base is worked back from
        // the amount: 1900 / 0.19 gives 10000, and 1000 / 0.19 gives 5263 after rounding. Before
        // this period the columns are left untouched.
        if (fromPeriod("201507")) {
            set("C_CANT_SUPER", compras("ndc761"));
            set("C_BASE_SUPER", roundHalfEven(compras("ndc762") / 0.19));
            set("C_IMP_SUPER", compras("ndc762"));
        }
        if (fromPeriod("201601")) {
            set("C_CANT_INMUEBLE", compras("ndc765"));
            set("C_BASE_INMUEBLE", roundHalfEven(compras("ndc766") / 0.19));
            set("C_IMP_INMUEBLE", compras("ndc766"));
        }
        updateRecord(rs);
    }

    // Needed because the sales step saved or cancelled its edit; setting a column without one
    // would fail.
    editMonthRecord();
    auto same = [](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            setF29(k, compras(k));
    };
    // First pass over the summary table: lines whose rule gives figures go straight into the
    // month's columns. Count codes may be null, amount codes may not.
    for (const vt::f29::PurchaseSummaryRow& r : vt::f29::purchaseSummaryRows())
        if (const auto figuras = summaryLineFigures(r)) {
            if (r.codigoCuenta)
                setF29(("ndc" + QByteArray(r.codigoCuenta)).constData(), figuras->cuenta);
            setF29(("ndc" + QByteArray(r.codigoMonto)).constData(), figuras->monto);
        }
    same({"ndc742", "ndc743"});
    double c544 = compras("ndc544POR");
    const double c744 = compras("ndc744POR");
    const double c745 = compras("ndc745POR");
    setF29("ndc544", c544);
    setF29("ndc744", c744);
    // The setting decides whether 745 takes part. Without it, 745 is stored as 0 and 544 starts
    // from 744 alone.
    const bool conVariable = LeeImpEsp() != 0;
    if (!conVariable) {
        setF29("ndc745", 0);
        c544 = c744;
    } else
        setF29("ndc745", c745);
    // The credit is what 744 and 745 declare: a variable component the setting leaves out is no part of it.
    const double s = c744 + (conVariable ? c745 : 0);
    // With 544POR 500, 744POR 300 and 745POR 100, 544 becomes 400 when the variable component
    // counts and 300 when it does not. If the component counts but 744 and 745 are both zero, the
    // sum is 0 and 544 keeps its own 500.
    if (compras("ndc544POR") != s && s > 0)
        c544 = s;
    setF29("ndc544", c544);
    same({"ndc712"});
    setF29("ComCar", compras("ndImpCarne"));
    setF29("ComHar", compras("ndImpHarina"));
    // The month record is saved before the code updates below, so the cancelUpdate that follows a
    // failure there no longer reaches these columns.
    updateRecord(gRsF29);

    // Second pass, for the lines kept in the code store. A line with this rule must have both
    // codes and both field names, as count and amount are used here without the null tests of the
    // first pass.
    for (const vt::f29::PurchaseSummaryRow& r : vt::f29::purchaseSummaryRows()) {
        if (r.enAlimentacion.rule != vt::f29::SummaryRule::CodeUpdate
            || !vt::f29::shownIn(r, r.enAlimentacion, PeriodoActual()))
            continue;
        for (const auto& [codigo, campo] : {std::pair{r.codigoCuenta, r.cuenta}, std::pair{r.codigoMonto, r.monto}}) {
            double numErr = 0;
            ActualizarCodigoF29(QString::fromLatin1(codigo), compras(campo.name), numErr);
            if (numErr != 0)
                throw StepFailure{static_cast<int>(numErr),
                                  QStringLiteral("No se puede actualizar el codigo ") + QLatin1String(codigo)};
        }
    }
}

// Neither opens nor saves the month record: the driver does both around it. Each entry of kCols
// gives the column, the section of the totals file and the key.
void retencionesBody()
{
    static constexpr std::array<std::tuple<const char*, const char*, const char*>, 7> kCols{{
        {"ndc50", "Retenciones", "ndImpc50"},
        {"ndc151", "Retenciones", "ndImpc151"},
        {"ndc153", "Retenciones", "ndImpc153"},
        {"ndc56", "Retenciones", "ndImpc56"},
        {"ndc48", "Remuneraciones", "ndMonc48"},
        {"ndc160", "Remuneraciones", "ndMonc160"},
        {"ndc735", "Remuneraciones", "ndMonc735"},
    }};
    for (const auto& [columna, seccion, clave] : kCols)
        setF29(columna, vt::feed::bookTotal(seccion, clave));
    // Code 155 is kept in the code store and not in a month column, hence the separate update and
    // its own error number.
    if (fromPeriod("202109")) {
        double numErr = 0;
        ActualizarCodigoF29(QStringLiteral("155"), vt::feed::bookTotal("Retenciones", "nd155"), numErr);
        if (numErr != 0)
            throw StepFailure{static_cast<int>(numErr), QStringLiteral("No se puede actualizar el codigo 155")};
    }
}

} // namespace

// Must be called with the month record in edit mode. It handles its own StepFailure, so the driver
// goes on to the purchases even when the sales could not be fed.
void TraspasaVentasLibrosF29()
{
    try {
        ventasBody();
    } catch (const StepFailure& f) {
        // What the step set on the month record so far must not ride on the next step's update.
        gRsF29.cancelUpdate();
        report(f);
    }
}

void TraspasaComprasLibrosF29()
{
    try {
        comprasBody();
    } catch (const StepFailure& f) {
        gRsF29.cancelUpdate();
        report(f);
    }
}

void TraspasaRetencionesLibrosF29() { runStep(retencionesBody); }

void TraspasaTotalesLibrosF29()
{
    // Without a totals file that was read, the slots are all "0" and feeding them would overwrite
    // the month with zeros.
    if (!gValoresIniCargados || !gRsF29.isOpen())
        return;
    vt::feed::StoredFigures trabajo;
    if (!trabajo.ready())
        return;
    // Covers what the three steps do not report themselves: failures in opening the month record
    // and in the last save.
    runStep([] {
        editMonthRecord();
        TraspasaVentasLibrosF29();
        TraspasaComprasLibrosF29();
        // The purchase step has left the record out of edit mode, whether it saved or cancelled.
        editMonthRecord();
        TraspasaRetencionesLibrosF29();
        // Saves the withholding columns, which retencionesBody only sets.
        updateRecord(gRsF29);
    });
}

// Opens the year's definition database under the alias DefL unless it is open already. With avisar
// False a missing file passes silently and callers look at bDefinicionAbierta; a file that fails
// to open is reported in both cases.
void AbreDefinicionAnio(bool avisar)
{
    const QString ruta = gSesionLibros.sRutaDefinicion;
    // Checked before the open flag, so a definition that has disappeared since it was opened is
    // marked closed again.
    if (ruta.isEmpty() || !QFileInfo(vt::fs::findFile(ruta)).isFile()) {
        gSesionLibros.bDefinicionAbierta = 0;
        if (avisar) {
            vt::msg::beep();
            vt::msg::MsgBox(
                QStringLiteral("No se ha encontrado la Definición Cliente/Contador del año ")
                    + QString::number(gAnoTrabajo)
                    + QStringLiteral(
                        " necesaria para poder ingresar al módulo solicitado. Recuerde que este proceso puede "
                        "ser realizado seleccionando la opción 'Asistente de Definición Cliente/Contador...' "
                        "A continuación configure'."),
                vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
            vt::session::shell().menAsistente1();
        }
        return;
    }
    if (gSesionLibros.bDefinicionAbierta)
        return;
    auto& gestor = vt::books::booksAliasManager();
    vt::db::Error err;
    // Frees the alias from an earlier definition. Its outcome is discarded by the clear below, so
    // that only the opening decides whether err is ok.
    gestor.closeAlias(QStringLiteral("DefL"), err);
    err.clear();
    gestor.openAlias(vt::fs::findFile(ruta), QStringLiteral("DefL"), err, true);
    gNumErrBD = err.number;
    gDesErrBD = err.text;
    if (!err.ok()) {
        vt::msg::MsgBox(QStringLiteral("No fue posible abrir la BdD.") + QStringLiteral(" (") + ruta
                            + QStringLiteral(")"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        return;
    }
    gSesionLibros.bDefinicionAbierta = -1;
}

namespace {

// The book AbreVentanaLibro shows (0 none), and whether leaving it has fed the month already.
int16_t libroMostrado = 0;
// Set by feedLeftBook while the window is still running and read by AbreVentanaLibro afterwards,
// so that one departure does not feed the month twice.
bool libroAlimentado = false;

// Kept inside a function so that it exists from the first call, whatever the order in which static
// objects of the program are set up.
std::function<void()>& alimentacionLibro()
{
    static std::function<void()> a;
    return a;
}

// The month fed from the book left, recalculated in the same work where the recalculation says how.
void feedLeftMonth()
{
    if (alimentacionLibro())
        alimentacionLibro()();
    else
        ActualizaF29DesdeLibros(false);
}

} // namespace

void vt::feed::setLeftBookFeed(std::function<void()> feed) { alimentacionLibro() = std::move(feed); }

// Meant to be called while AbreVentanaLibro is showing that same book. With any other number, or
// when no book is shown, it does nothing.
void vt::feed::feedLeftBook(int16_t libro)
{
    if (libro == 0 || libro != libroMostrado)
        return;
    // Marked before feeding: even a feed that stores nothing counts as done, and AbreVentanaLibro
    // does not try again.
    libroAlimentado = true;
    feedLeftMonth();
}

// Feeds the month from the totals file, after writing that file anew from the books when
// reescribir is True. The order matters: write, read into gValoresIni, then transfer; reading
// first would feed the previous totals.
void ActualizaF29DesdeLibros(bool reescribir)
{
    if (!gSesionLibros.bDefinicionAbierta)
        return;
    vt::feed::StoredFigures trabajo;
    vt::feed::feedsOpenMonth(reescribir);
    if (!trabajo.ready())
        return;
    if (reescribir)
        GrabaIniLibros(gSesionLibros.nMes, gSesionLibros.nAno);
    // The rewriting may have spoilt the work. Stopping here keeps totals that were not written
    // properly from being read and fed.
    if (!trabajo.sound())
        return;
    LeeIniTotalesLibros();
    TraspasaTotalesLibrosF29();
}

namespace {

const QString kMesAtrasado = QStringLiteral("Los totales de los libros no se pudieron traspasar al Formulario 29 del "
                                            "mes: no se grabó nada.");

} // namespace

bool vt::feed::catchUpWithBooks(const std::function<bool()>& then)
{
    // Nothing to do when the month is up to date, or when a work is already storing figures, which
    // would otherwise be started again from within itself.
    if (storingFigures() || !openMonthBehindBooks())
        return true;
    // Remembered so that, at the end, a refusal already told to the user can be distinguished from
    // a feed that did not run.
    const quint64 rechazadas = refusedWorks();
    AbreDefinicionAnio(false);
    if (gSesionLibros.bDefinicionAbierta) {
        // The figures fed and what follows them (their recalculation) are stored together or not at
        // all: fed figures beside the totals of before would be shown, printed and sent as the month's.
        StoredFigures trabajo;
        ActualizaF29DesdeLibros(true);
        // The follow-up runs only on a sound feed. When it returns False the work is marked
        // refused, which takes the fed figures down with it.
        if (then && trabajo.sound() && !then())
            workRefused();
        // Closed explicitly, so that the question below about the month being behind is asked
        // after the work has been settled.
        trabajo.finish();
    }
    // The state of the month decides the result, not what the calls above returned.
    if (!openMonthBehindBooks())
        return true;
    // A feed that stored nothing has said why; one that could not run says it here.
    if (refusedWorks() == rechazadas) {
        vt::msg::beep();
        vt::msg::MsgBox(kMesAtrasado + refusalTail(), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    }
    return false;
}

// Leaves the tab and the activity in the property map of LibVta, both together, so the window does
// not find one new value beside one from an earlier opening.
void vt::feed::setSalesBookStart(const SalesBookStart& start)
{
    QVariantMap& p = vt::session::dialogProperties(QStringLiteral("LibVta"));
    p[QStringLiteral("nIdTabIni")] = start.tab;
    p[QStringLiteral("nTipoActividad")] = start.activity;
}

// Shows one book and, once it is left, makes sure the month has been fed from it. False means that
// a condition for opening was not met; True does not say that the feed stored anything.
bool AbreVentanaLibro(int16_t libro, const vt::feed::SalesBookStart& ventas)
{
    if (!AvisoRegimen14Bis(2))
        return false;
    gSesionLibros.nLibroActual = libro;
    AbreDefinicionAnio(true);
    if (!gSesionLibros.bDefinicionAbierta)
        return false;
    // Indexed by libro - 1: 1 is LibRem and 4 is LibVta.
    static const char* const kVentanas[] = {"LibRem", "LibRet", "LibCom", "LibVta"};
    const quint64 rechazadas = vt::feed::refusedWorks();
    // A number outside 1 to 4 shows no window but still goes on to the feed at the end.
    if (libro >= 1 && libro <= 4) {
        if (libro == 1) {
            double uf = 0;
            // A month outside the economic-value table has no UF either.
            if (!UFPeriodo(gAnoTrabajo, gMesTrabajo, uf))
                uf = 0;
            // A period not found and a stored value of zero end alike: the message is shown and
            // the book is not opened.
            if (uf == 0) {
                vt::msg::beep();
                vt::msg::MsgBox(
                    QStringLiteral("El valor de la 'U.F. último día' para el mes al cual está ingresando NO "
                                   "puede ser igual a CERO. Seleccione 'Parámetros' desde el menú "
                                   "'Opciones' e ingrese el valor de la U.F."),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
                return false;
            }
        }
        // Every road into the sales book gives both start values: what a dialog left for an opening
        // of its own must not reach this one.
        if (libro == 4)
            vt::feed::setSalesBookStart(ventas);
        const auto& ventanas = vt::session::routines().windows;
        const auto it = ventanas.find(QLatin1String(kVentanas[libro - 1]));
        // Set just before the window runs and cleared right after, which is the span in which
        // feedLeftBook accepts this book. The window routine therefore has to return only once the
        // book has been left.
        libroMostrado = libro;
        libroAlimentado = false;
        if (it != ventanas.end() && it->second)
            it->second();
        libroMostrado = 0;
    }
    // Leaving the book has fed the month with its totals, or could store nothing (told as it
    // closed): the month then stays as it was until the book is left again.
    if (!libroAlimentado && vt::feed::refusedWorks() == rechazadas)
        feedLeftMonth();
    libroAlimentado = false;
    return true;
}

void IniciaMarcasEstado()
{
    gMarcaRegInyectado = QStringLiteral(" ");
    gMarcaRegRechazado = QStringLiteral("X");
}

// Changes the last dot of the file name to an underscore: "libro.v1.dbf" becomes "libro.v1_dbf".
// Text without such a dot comes back unchanged.
QString ReemplazaPuntoExtension(const QString& ruta)
{
    QString texto = ruta;
    for (qsizetype i = texto.size() - 1; i >= 0; --i) {
        // Stops at the folder separator, so a dot in a folder name is left alone: "datos.v1/libro"
        // stays as it is.
        if (texto[i] == QLatin1Char('\\') || texto[i] == QLatin1Char('/'))
            break;
        if (texto[i] == QLatin1Char('.')) {
            texto[i] = QLatin1Char('_');
            break;
        }
    }
    return texto;
}
