// The rules and stores behind the purchase and credit detail dialogs: the documents with right to credit in
// their three editions (Dbx47_2 from 2016, Dbx47_1 for the second half of 2015, Dbx47 before), the
// withholding-agent purchases (Dbx48), the electronic documents (Dbx42) and the documents without right to
// credit (Dbx43).

#include "form29/recalc/CreditDetails.h"

#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/SalesDetails.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/F29State.h"
#include "session/FeedState.h"

#include <utility>

namespace vt::f29 {

namespace {

// Reads a numeric cell leniently: a column the recordset lacks and a Null both read as 0, so one
// loader can ask for columns that not every table has. A caller therefore cannot tell a missing
// column from a stored 0.
double zn(const vt::db::Recordset& rs, const char* columna)
{
    const QString c = QLatin1String(columna);
    if (!rs.hasField(c))
        return 0;
    const QVariant v = rs.value(c);
    return v.isNull() ? 0 : v.toDouble();
}

// The month's purchase summary row, open for editing on its first row.
vt::db::Recordset openComdata(vt::db::Error& err)
{
    // The table name carries the working month, so the same query serves every month. An opened
    // table without rows is turned into an error here, because callers look only at err before
    // they read or edit the first row; no row is created.
    auto rs = openF29(QStringLiteral("SELECT * FROM ") + monthTable(QStringLiteral("COMDATA")), err);
    if (err.ok() && rs.isOpen() && rs.eof()) {
        err.text = QStringLiteral("No existe el resumen de compras del mes (") + monthTable(QStringLiteral("COMDATA"))
                   + QStringLiteral(").");
        err.number = -1;
    }
    return rs;
}

// Stores the given columns in the first row of the month's summary, leaving its other columns
// alone. It opens no transaction of its own; the store routines wrap it in writeInTransaction
// together with their month-record writes.
bool writeComdata(const std::vector<std::pair<QString, double>>& columnas, vt::db::Error& err)
{
    auto rs = openComdata(err);
    if (!err.ok())
        return false;
    bool ok = rs.edit();
    // After the first refused column the short-circuit skips the remaining ones, and update is not
    // reached, so a partly filled row is never sent.
    for (const auto& [c, v] : columnas)
        ok = ok && rs.setValue(c, v);
    if (ok && rs.update())
        return true;
    // The recordset may refuse without leaving an error behind; the general text then gives the
    // window something to show.
    err = rs.lastError();
    if (err.ok())
        err.text = QStringLiteral("No se pudo grabar el resumen de compras del mes.");
    return false;
}

// The seven kinds of cells 0-20 (count = kind, base = 7 + kind, VAT = 14 + kind) and their columns.
constexpr std::array<const char*, 7> kKinds{"ndFac", "ndFco", "ndFaa", "ndNCr", "ndNDe", "ndFig", "ndFia"};

// The VAT cells with a base and the text of their warning.
struct VatRow {
    int cell;
    const char* text;
};
// Cell 15, the tax of the purchase invoices, has no entry, so creditVatWarning stays silent for
// it. Each text stops just before the rate, which is appended when the warning is built.
constexpr VatRow kVatRows[] = {
    {14, "ADVERTENCIA : Para Facturas recibidas del giro, el monto del IVA es distinto al "},
    {16, "ADVERTENCIA : Para Facturas de activo fijo, el monto del IVA es distinto al "},
    {17, "ADVERTENCIA : Para las Notas de Crédito recibidas, el monto del IVA es distinto al "},
    {18, "ADVERTENCIA : Para las Notas de Débito recibidas, el monto del IVA es distinto al "},
    {19, "ADVERTENCIA : Para el Formulario de pago de importaciones del giro, el monto del IVA es distinto al "},
    {20, "ADVERTENCIA : Para el Formulario de pago de importaciones de Activo Fijo, el monto del IVA es distinto al "},
};

// The checked rows: count cell, VAT cell and the name in the message.
struct CheckedRow {
    int count, vat;
    const char* name;
};
// Count k is paired with tax cell 14 + k. Kind 1, the purchase invoices, is left out, so its count
// and tax may disagree without a refusal.
constexpr CheckedRow kCheckedRows[] = {{0, 14, "Para las Facturas recibidas del giro"},
                                       {2, 16, "Para las Facturas activo fijo"},
                                       {3, 17, "Para las Notas de Crédito recibidas"},
                                       {4, 18, "Para las Notas de Débito recibidas"},
                                       {5, 19, "Para el Formulario de Pago de Importaciones del Giro"},
                                       {6, 20, "Para el Formulario de Pago de Importaciones de Activo Fijo"}};

// Starts with a space because it is appended directly after the full stop of a refusal.
constexpr const char* kBookPath =
    " Para agregar la cantidad de documentos ingresar por Libro de compras/Resumen F29(Anverso)";

} // namespace

// --- Dbx47_2, Dbx47_1, Dbx47 --------------------------------------------------------------------

QString creditDialog(CreditEdition e)
{
    switch (e) {
    case CreditEdition::E2016: return QStringLiteral("Dbx47_2");
    case CreditEdition::E2015: return QStringLiteral("Dbx47_1");
    case CreditEdition::Early: break;
    }
    return QStringLiteral("Dbx47");
}

// The 21 common cells are seven kinds times count, base and tax. The 2015 edition adds three
// supermarket cells (21-23) and the 2016 edition three more for real estate (24-26).
int creditCells(CreditEdition e) { return e == CreditEdition::E2016 ? 27 : e == CreditEdition::E2015 ? 24 : 21; }

QString creditTotalCaption(CreditEdition e)
{
    return e == CreditEdition::E2016 ? QStringLiteral(" Total línea 27") : QStringLiteral(" Total línea 25");
}

// Fills the cells from the summary row. Everything is zeroed first, so a failed open leaves no old
// figures and the cells an edition does not use stay 0.
bool CargaDocumentos(CreditEdition e, CreditCells& c, vt::db::Error& err)
{
    c.fill(0);
    auto rs = openComdata(err);
    if (!err.ok())
        return false;
    for (size_t k = 0; k < kKinds.size(); ++k) {
        const QString raiz = QLatin1String(kKinds[k]);
        // The Latin-1 temporary lives until the full expression ends, so its pointer stays valid
        // during the zn call; keeping that pointer in a variable first would leave it dangling.
        auto col = [&](const char* sufijo) { return zn(rs, (raiz + QLatin1String(sufijo)).toLatin1().constData()); };
        c[k] = col("_Cant");
        c[7 + k] = col("_Base");
        c[14 + k] = col("_Impto");
    }
    // The purchase invoices count their debit and credit notes; the credit notes subtract.
    c[1] = zn(rs, "ndFco_Cant") + zn(rs, "ndNDFC_CANT") + zn(rs, "ndNCFC_CANT");
    // Only base and tax subtract the credit notes; the count adds them, since they are documents
    // too. With invoices of 1000, debit notes of 200 and credit notes of 300 the base is 900. This
    // replaces what the loop put in cells 1, 8 and 15.
    c[8] = zn(rs, "ndFco_Base") + zn(rs, "ndNDFC_BASE") - zn(rs, "ndNCFC_BASE");
    c[15] = zn(rs, "ndFco_Impto") + zn(rs, "ndNDFC_IMPTO") - zn(rs, "ndNCFC_IMPTO");
    if (e != CreditEdition::Early) {
        // These extra groups are ordered base, tax, count, unlike the common cells, where the
        // count comes first. The checks and the save rely on 22 being the tax and 23 the count.
        c[21] = zn(rs, "C_BASE_SUPER");
        c[22] = zn(rs, "C_IMP_SUPER");
        c[23] = zn(rs, "C_CANT_SUPER");
    }
    if (e == CreditEdition::E2016) {
        c[24] = zn(rs, "C_BASE_INMUEBLE");
        c[25] = zn(rs, "C_IMP_INMUEBLE");
        c[26] = zn(rs, "C_CANT_INMUEBLE");
    }
    return true;
}

// Adds the first two kinds, invoices received and purchase invoices, into the line total. Credit
// notes can make the second kind negative: bases of 100 and -300 give -200, so both count and base
// show 0. The tax is limited separately, by its own sum.
CreditLineTotal CalculaTotalLinea(const CreditCells& c)
{
    CreditLineTotal t;
    const double base = c[7] + c[8], imp = c[14] + c[15];
    t.cant = base < 0 ? 0 : c[0] + c[1];
    t.base = base < 0 ? 0 : base;
    t.imp = imp < 0 ? 0 : imp;
    return t;
}

// Returns the warning for the tax cell just edited, or an empty text when it agrees or is not in
// the table. The base sits seven cells before the tax, so cell 17 is compared with the VAT of cell
// 10.
QString creditVatWarning(const CreditCells& c, int celda, double tasa)
{
    for (const VatRow& r : kVatRows)
        if (r.cell == celda) {
            if (vatOf(c[size_t(celda - 7)], tasa) == c[size_t(celda)])
                return {};
            return QString::fromUtf8(r.text) + RealATexto(tasa) + QStringLiteral("% aplicado sobre la Base Imponible.");
        }
    return {};
}

// Returns the first inconsistency found, or an empty text. A count above 0 needs a tax other than
// 0, and a tax above 0 a count other than 0; both at 0 pass, and so do negative amounts facing a
// 0.
QString creditCheck(CreditEdition e, const CreditCells& c)
{
    for (const CheckedRow& r : kCheckedRows) {
        const QString nombre = QString::fromUtf8(r.name);
        if (c[size_t(r.count)] > 0 && c[size_t(r.vat)] == 0)
            return nombre
                   + QStringLiteral(
                       ", si el número de documentos es mayor que cero, entonces el IVA C.F. DEBE ser MAYOR "
                       "QUE CERO.")
                   + QLatin1String(kBookPath);
        if (c[size_t(r.vat)] > 0 && c[size_t(r.count)] == 0)
            return nombre
                   + QStringLiteral(
                       ", si el IVA C.F. es mayor que cero, entonces el número de documentos DEBE ser MAYOR "
                       "QUE CERO.")
                   + QLatin1String(kBookPath);
    }
    // The early edition has no supermarket cells, so its check ends with the common rows.
    if (e == CreditEdition::Early)
        return {};
    const QString super = QStringLiteral("Para las Facturas de compra de supermercados y comercios similares, ");
    if (c[22] > 0 && c[23] == 0)
        return super
               + QStringLiteral("si el IVA C.F. es mayor que cero, entonces el número de documentos DEBE ser "
                                "MAYOR QUE CERO.");
    if (c[23] > 0 && c[22] == 0)
        return super
               + QStringLiteral("si el número de documentos es mayor que cero, entonces el IVA C.F. DEBE ser "
                                "MAYOR QUE CERO.");
    return {};
}

// Saves the dialog in three places within one transaction: the purchase summary, the month record
// and, for the later editions, the separate codes. Each step returns false on failure so that the
// later ones are not attempted.
bool GrabaDocumentos(CreditEdition e, const CreditCells& c, const QString& periodo, vt::db::Error& err)
{
    // Only the 2016 edition has the period rule.
    const bool desde2019 = e == CreditEdition::E2016 && periodo >= QLatin1String("201901");
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas;
        for (size_t k = 0; k < kKinds.size(); ++k) {
            // Cell 1 is a sum over invoices and both kinds of notes, so it must not go back into
            // the ndFco columns. With 10 invoices, 2 debit notes and 1 credit note it shows 13;
            // stored as ndFco_Cant, it would load as 16 next time.
            if (k == 1)
                continue;
            const QString raiz = QLatin1String(kKinds[k]);
            columnas.emplace_back(raiz + QStringLiteral("_Cant"), c[k]);
            columnas.emplace_back(raiz + QStringLiteral("_Base"), c[7 + k]);
            columnas.emplace_back(raiz + QStringLiteral("_Impto"), c[14 + k]);
        }
        // What is typed in the purchase-invoice row goes to the withholding summary.
        columnas.emplace_back(QStringLiteral("DOCRET_B"), c[1]);
        columnas.emplace_back(QStringLiteral("MONRET_B"), c[8]);
        columnas.emplace_back(QStringLiteral("IVARET_B"), c[15]);
        if (e != CreditEdition::Early) {
            columnas.emplace_back(QStringLiteral("C_CANT_SUPER"), c[23]);
            columnas.emplace_back(QStringLiteral("C_BASE_SUPER"), c[21]);
            columnas.emplace_back(QStringLiteral("C_IMP_SUPER"), c[22]);
        }
        if (!writeComdata(columnas, err))
            return false;
        MonthRecordEdit r(err);
        const double c1 = c[0], c2 = c[1], t1 = c[14], t2 = c[15];
        // Three cases set ndc519 and ndc520. With purchase-invoice tax above 0, ndc520 is left
        // untouched and ndc519 is written only before the 2019 rule. Otherwise a positive sum
        // writes both: taxes 1000 and -400 put 600 in ndc520. A sum of 0 or less clears both,
        // whatever the counts are.
        if (t2 > 0) {
            if (!desde2019)
                r.set(QStringLiteral("ndc519"), c1 + c2);
        } else if (t1 + t2 > 0) {
            r.set(QStringLiteral("ndc519"), c1 + c2);
            r.set(QStringLiteral("ndc520"), t1 + t2);
        } else {
            r.set(QStringLiteral("ndc519"), 0.0);
            r.set(QStringLiteral("ndc520"), 0.0);
        }
        r.set(QStringLiteral("ndc524"), c[2]);
        r.set(QStringLiteral("ndc525"), c[16]);
        // From 201901 the 2016 edition leaves the two credit-note codes as the month record holds
        // them; their summary columns are still written above. The period compares as text because
        // year and month have fixed width: "201812" sorts before "201901".
        if (!desde2019) {
            r.set(QStringLiteral("ndc527"), c[3]);
            r.set(QStringLiteral("ndc528"), c[17]);
        }
        r.set(QStringLiteral("ndc531"), c[4]);
        r.set(QStringLiteral("ndc532"), c[18]);
        r.set(QStringLiteral("ndc534"), c[5]);
        r.set(QStringLiteral("ndc535"), c[19]);
        r.set(QStringLiteral("ndc536"), c[6]);
        r.set(QStringLiteral("ndc553"), c[20]);
        if (!r.save())
            return false;
        // Codes 761 and 762 take the supermarket count and tax, which the early edition lacks.
        // Codes 765 and 766 do the same for real estate and exist only in the 2016 edition.
        if (e == CreditEdition::Early)
            return true;
        if (!writeCode("761", c[23], err) || !writeCode("762", c[22], err))
            return false;
        return e != CreditEdition::E2016 || (writeCode("765", c[26], err) && writeCode("766", c[25], err));
    });
}

// --- Dbx48 --------------------------------------------------------------------------------------

QString bookTotalsValue(const char* clave)
{
    // The slots of section "Compras" that these dialogs read.
    static const std::pair<const char*, int> kSlots[] = {
        {"ndc564", 142},        {"ndc521", 143},        {"ndc566", 144},       {"ndc560", 145},
        {"ndc584", 146},        {"ndc562", 147},        {"ndFco_Cant", 151},   {"ndFco_Base", 152},
        {"ndFco_Impto", 153},   {"ImptoRetTot", 154},   {"ImptoRetPar", 155},  {"ImptoNoRet", 156},
        {"ndNCFC_RetTot", 202}, {"ndNCFC_RetPar", 203}, {"ndNCFC_NoRet", 204}, {"ndNDFC_RetTot", 214},
        {"ndNDFC_RetPar", 215}, {"ndNDFC_NoRet", 216}};
    // Looks the key up by exact, case-sensitive name. An empty slot and an unknown key both answer
    // "0", so callers can convert the text to a number without a check of their own.
    for (const auto& [nombre, slot] : kSlots)
        if (qstrcmp(nombre, clave) == 0)
            return gValoresIni[slot].isEmpty() ? QStringLiteral("0") : gValoresIni[slot];
    return QStringLiteral("0");
}

// Builds one row per document kind: count, base and tax from the summary row, the three
// withholding amounts from the book totals in gValoresIni. If the summary cannot be opened, the
// error stays here and the caller receives the structure without loaded figures.
AgentPurchases loadAgentPurchases()
{
    AgentPurchases a;
    vt::db::Error err;
    auto rs = openComdata(err);
    if (!err.ok())
        return a;
    auto fila = [&](const char* raiz, const char* tot, const char* par, const char* no) {
        AgentRow r{};
        const QString p = QLatin1String(raiz);
        r[0] = zn(rs, (p + QStringLiteral("_Cant")).toLatin1().constData());
        r[1] = zn(rs, (p + QStringLiteral("_Base")).toLatin1().constData());
        r[2] = zn(rs, (p + QStringLiteral("_Impto")).toLatin1().constData());
        r[3] = TextoAReal(bookTotalsValue(tot));
        r[4] = TextoAReal(bookTotalsValue(par));
        r[5] = TextoAReal(bookTotalsValue(no));
        return r;
    };
    a.facturas = fila("ndFco", "ImptoRetTot", "ImptoRetPar", "ImptoNoRet");
    a.notasCredito = fila("ndNCFC", "ndNCFC_RetTot", "ndNCFC_RetPar", "ndNCFC_NoRet");
    a.notasDebito = fila("ndNDFC", "ndNDFC_RetTot", "ndNDFC_RetPar", "ndNDFC_NoRet");
    // The totals of the withholdings come from the summary row, not from the book totals.
    const char* sufijos[6] = {"_Cant", "_Base", "_Impto", "_RETTOT", "_RETPAR", "_NORET"};
    for (size_t i = 1; i < 6; ++i) {
        auto v = [&](const char* raiz) {
            return zn(rs, (QLatin1String(raiz) + QLatin1String(sufijos[i])).toLatin1().constData());
        };
        // Debit notes add and credit notes subtract: withholdings of 500, 100 and 50 total 550.
        // The count, at index 0, is set apart below because all three kinds add to it.
        a.totales[i] = v("ndFco") + v("ndNDFC") - v("ndNCFC");
    }
    a.totales[0] = a.facturas[0] + a.notasCredito[0] + a.notasDebito[0];
    return a;
}

QString agentCheck(const AgentPurchases& a)
{
    const AgentRow& t = a.totales;
    // Refuses only when all three conditions hold: no documents, a withheld or non-withheld amount
    // above 0, and a total tax above 0.
    if (t[0] == 0 && t[3] + t[4] + t[5] > 0 && t[2] > 0)
        return QStringLiteral("Si la suma total del Impuesto Retenido y NO Retenido es mayor que cero, entonces el "
                              "número de documentos DEBE ser MAYOR QUE CERO.")
               + QLatin1String(kBookPath);
    return {};
}

// Stores the invoice row in the columns the opener named and the totals row in the withholding
// summary, then the month record, all in one transaction.
bool storeAgentPurchases(const AgentTargets& t, const AgentPurchases& a, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas{
            {t.cantidad, a.facturas[0]}, {t.monto, a.facturas[1]}, {t.impuesto, a.facturas[2]}};
        const char* resumen[6] = {"DOCRET_B", "MONRET_B", "IVARET_B", "IMPTOTRET_B", "IMPPARRET_B", "IMPNORET_B"};
        for (size_t i = 0; i < 6; ++i)
            columnas.emplace_back(QLatin1String(resumen[i]), a.totales[i]);
        // A target the opener did not name is not written.
        std::erase_if(columnas, [](const auto& c) { return c.first.isEmpty(); });
        if (!writeComdata(columnas, err))
            return false;
        // The month record keeps credit notes apart instead of netting them. With total
        // withholdings of 500 on invoices, 100 on debit notes and 50 on credit notes, ndc39 takes
        // 600 and the 50 goes to ndc736, joined there by the partial withholding of the credit
        // notes.
        return writeMonthRecord({{QStringLiteral("ndc39"), a.facturas[3] + a.notasDebito[3]},
                                 {QStringLiteral("ndc554"), a.facturas[4] + a.notasDebito[4]},
                                 {QStringLiteral("ndc736"), a.notasCredito[3] + a.notasCredito[4]}},
                                err);
    });
}

// --- Dbx42 --------------------------------------------------------------------------------------

namespace {
// The order fixes the meaning of ElectronicDocs::v: count, base, tax, non-recoverable tax. Load,
// warning and store all index by it.
constexpr std::array<const char*, 4> kElectronic{"ndc511_Cant", "ndc511_Base", "ndc511_Impto", "ndc514_INORec"};
}

bool loadElectronicDocs(ElectronicDocs& d, vt::db::Error& err)
{
    d = {};
    auto rs = openComdata(err);
    if (!err.ok())
        return false;
    for (size_t i = 0; i < 4; ++i)
        d.v[i] = zn(rs, kElectronic[i]);
    return true;
}

// The non-recoverable part is what remains of the full tax after the recoverable one. A base of
// 100000 at 19 % gives 19000; with 15000 recoverable, 4000 is left. A recoverable tax above the
// full one gives 0, never a negative amount.
double derivedNonRecoverable(double base, double iva, double tasa)
{
    const double r = Redondear(base * tasa / 100, 0);
    return r - iva < 0 ? 0 : r - iva;
}

// Compares the two tax parts together with the tax of the base, so how they are split does not
// matter. An empty text means they agree.
QString electronicDocsWarning(const ElectronicDocs& d, double tasa)
{
    if (vatOf(d.v[1], tasa) == d.v[3] + d.v[2])
        return {};
    return QStringLiteral("ADVERTENCIA : El monto del IVA e IVA Irrecuperable es distinto al ") + RealATexto(tasa)
           + QStringLiteral("% aplicado sobre la Base Imponible.");
}

bool storeElectronicDocs(const ElectronicDocs& d, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas;
        for (size_t i = 0; i < 4; ++i)
            columnas.emplace_back(QLatin1String(kElectronic[i]), d.v[i]);
        // The summary keeps all four values; the month record takes only the two tax parts, and
        // only after the summary was written.
        return writeComdata(columnas, err)
               && writeMonthRecord({{QStringLiteral("ndc511"), d.v[2]}, {QStringLiteral("ndc514"), d.v[3]}}, err);
    });
}

// --- Dbx43 --------------------------------------------------------------------------------------

namespace {
// The first three fields are document counts and the next three their bases, so entry i pairs with
// i + 3: ndc564 with ndc521. noCreditCheck depends on this order.
constexpr std::array<const char*, 6> kNoCredit{"ndc564", "ndc566", "ndc584", "ndc521", "ndc560", "ndc562"};
}

// A cell outside 0 to 5 gets an empty key rather than null, so the result can be passed to
// bookTotalsValue, which answers "0" for it.
const char* noCreditKey(int celda) { return celda >= 0 && celda < 6 ? kNoCredit[size_t(celda)] : ""; }

// Reads the shared month record already open in gRsF29 and runs no query. When it is closed or has
// no current row, all six cells are 0.
NoCreditDocs loadNoCreditDocs()
{
    NoCreditDocs d{};
    if (!gRsF29.isOpen() || gRsF29.eof())
        return d;
    for (size_t i = 0; i < 6; ++i)
        d[i] = zn(gRsF29, kNoCredit[i]);
    return d;
}

// Requires each count and its base to be both present or both absent, and returns the first pair
// that breaks this.
QString noCreditCheck(const NoCreditDocs& d)
{
    static const char* const kNombres[3] = {"Para las Compras Internas Afectas", "Para Importaciones",
                                            "Para Compras Internas o no Gravadas"};
    for (size_t i = 0; i < 3; ++i) {
        const QString n = QString::fromUtf8(kNombres[i]);
        if (d[i] > 0 && d[i + 3] == 0)
            return n
                   + QStringLiteral(", si el número de documentos es mayor que cero, entonces la Base Imponible DEBE "
                                    "ser MAYOR QUE CERO.");
        if (d[i + 3] > 0 && d[i] == 0)
            return n
                   + QStringLiteral(", si la Base Imponible es mayor que cero, entonces el número de documentos DEBE "
                                    "ser MAYOR QUE CERO.");
    }
    return {};
}

// Writes the six cells to the month record only, under the same names they are loaded from; the
// purchase summary is not touched.
bool storeNoCreditDocs(const NoCreditDocs& d, vt::db::Error& err)
{
    std::vector<std::pair<QString, QVariant>> campos;
    for (size_t i = 0; i < 6; ++i)
        campos.emplace_back(QLatin1String(kNoCredit[i]), d[i]);
    return writeInTransaction(err, [&] { return writeMonthRecord(campos, err); });
}

} // namespace vt::f29
