// The rules and stores behind the sales concept detail dialogs: exports (Dbx44), marketing margin (Dbx38),
// credit notes outside the line of business (Dbx39), internal exempt sales (Dbx45), the sales concepts of
// the debit page (Dbx40) and the sales with withheld VAT (Dbx46).

#include "form29/recalc/SalesDetails.h"

#include "books/sales/WithheldSales.h"
#include "common/Conversions.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/recalc/MonthQueries.h"
#include "form29/recalc/RecalcRecord.h"
#include "form29/recalc/SalesData.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/UserSession.h"

namespace vt::f29 {

namespace {

// The position in this array is the first index of ConceptRow::v. A class suffix completes the
// column name: "DOCTOT" with "AFE" gives DOCTOTAFE.
constexpr std::array<const char*, 8> kGroups{"DOCTOT", "DOCPAR", "MONTOT", "MONPAR",
                                             "IRETOT", "IREPAR", "INRTOT", "INRPAR"};

// Compares by text, not by pointer. An unknown group gives -1, which ConceptRow::get turns into an
// amount of 0.
int groupIndex(const char* group)
{
    for (size_t g = 0; g < kGroups.size(); ++g)
        if (qstrcmp(kGroups[g], group) == 0)
            return int(g);
    return -1;
}

// clase indexes kActivityClasses directly, so it must be 0 to 3.
QString column(const char* group, int clase)
{
    return QLatin1String(group) + QLatin1String(kActivityClasses[size_t(clase)]);
}

double sum4(const std::array<double, 4>& a) { return a[0] + a[1] + a[2] + a[3]; }

// A month-record write of the detail stores: skipped when the opener named no field.
void setField(MonthRecordEdit& e, const QString& campo, double valor)
{
    if (!campo.isEmpty())
        e.set(campo, valor);
}

// The name is decoded as UTF-8 because one of the keys, "cDescripción", carries an accent. A key
// the map lacks gives an empty string.
QString str(const QVariantMap& m, const char* nombre) { return m.value(QString::fromUtf8(nombre)).toString(); }

} // namespace

// GrabarCodigoF29 answers through a double. A nonzero value becomes err's number, so a store
// lambda can return this false like that of any other write; on success err is left as it was.
bool writeCode(const char* codigo, double valor, vt::db::Error& err)
{
    double numErr = 0;
    GrabarCodigoF29(QString::fromLatin1(codigo), valor, numErr, 0, false);
    if (numErr == 0)
        return true;
    err.number = static_cast<int>(numErr);
    err.text = QStringLiteral("No se pudo grabar el codigo ") + QLatin1String(codigo);
    return false;
}

QString activityCaption(int clase)
{
    static const char* const kCaptions[4] = {
        " Afecta a PPM (Art 84 letra a, LIR)", " No Afecta a PPM (Art 84 letra a, LIR)",
        " Taller Artesanal (Art 84 letra c, LIR)", " Minera (Art 84 letra d, LIR)"};
    return QString::fromLatin1(kCaptions[size_t(clase)]);
}

// A one-time handover: the opener's properties are copied and then cleared in the session itself,
// since guardados is a reference. A second call for the same dialog finds an empty map until an
// opener fills it again.
QVariantMap takeMembers(const QString& dialog)
{
    QVariantMap& guardados = vt::session::dialogProperties(dialog);
    QVariantMap m = guardados;
    guardados.clear();
    return m;
}

// Missing properties have a meaning here. An empty field name makes setField skip that column, an
// nLinea of 0 matches neither line that xGrDbx46 stores, and bValida counts as true.
ConceptMembers conceptMembers(const QVariantMap& p)
{
    ConceptMembers m;
    m.cConcepto = str(p, "cConcepto");
    m.cDescripcion = str(p, "cDescripción");
    m.cNombreTotal = str(p, "cNombreTotal");
    m.cNombreTotal2 = str(p, "cNombreTotal2");
    m.cCampoCantidadDoc = str(p, "cCampoCantidadDoc");
    m.cCampoMontoNeto = str(p, "cCampoMontoNeto");
    m.cCampoImpuesto = str(p, "cCampoImpuesto");
    m.cCampoMontoNetoPARCIAL = str(p, "cCampoMontoNetoPARCIAL");
    m.cCampoCantidadDoc_NG = str(p, "cCampoCantidadDoc_NG");
    m.cCampoMontoNeto_NG = str(p, "cCampoMontoNeto_NG");
    m.cCampoImpuesto_NG = str(p, "cCampoImpuesto_NG");
    m.nLinea = p.value(QStringLiteral("nLinea"), 0).toInt();
    m.bValida = p.value(QStringLiteral("bValida"), true).toBool();
    return m;
}

// A group outside kGroups reads as 0; clase is not checked and must be 0 to 3.
double ConceptRow::get(const char* group, int clase) const
{
    const int g = groupIndex(group);
    return g < 0 ? 0 : v[size_t(g)][size_t(clase)];
}

// Reports no failure: the table is read as Absent, so a missing row and a table that cannot be
// opened both return the row as constructed. Callers that must tell a stored row from none look at
// exists.
ConceptRow readConceptRow(const QString& concepto)
{
    ConceptRow r;
    vt::db::Error err;
    auto rs = readConcept(concepto, MissingTable::Absent, err);
    if (!rs)
        return r;
    r.exists = true;
    for (size_t g = 0; g < kGroups.size(); ++g)
        for (int k = 0; k < 4; ++k) {
            const QString c = column(kGroups[g], k);
            // The field is looked up first, so a column the recordset lacks reads as 0.
            r.v[g][size_t(k)] = rs->hasField(c) ? rs->value(c).toDouble() : 0;
        }
    return r;
}

// The second term is needed for the first months of later years: March 2008 is false and April
// 2008 true, but January 2009 fails the month test and is true only through anio > 2008.
bool fromApril2008(int anio, int mes) { return (anio > 2007 && mes > 3) || anio > 2008; }

// tasa is a percentage and the result has no decimals: 1005 at 19 is 190.95, giving 191.
double vatOf(double monto, double tasa) { return Redondear(monto * (tasa / 100), 0); }

// detalle follows the closing quote directly, so a caller passes it with its own leading space, as
// dbx46Warning does. que is the subject of the sentence, the figure that differs from the rate.
QString classVatWarning(int clase, double tasa, const QString& detalle, const QString& que)
{
    static const char* const kNombres[4] = {"Afecta a PPM (Art 84 letra a, LIR)",
                                            "No Afecta a PPM (Art 84 letra a, LIR)",
                                            "Taller Artesanal (Art 84 letra c, LIR)", "Minera (Art 84 letra d, LIR)"};
    return QStringLiteral("ADVERTENCIA : Para el Tipo de Actividad '") + QLatin1String(kNombres[size_t(clase)])
           + QLatin1Char('\'') + detalle + QStringLiteral(", ") + que + QStringLiteral(" es distinto al ")
           + RealATexto(tasa) + QStringLiteral("% aplicado sobre el monto neto.");
}

// --- Dbx44, Dbx38 -------------------------------------------------------------------------------

double ClassAmounts::totalDocs() const { return sum4(docs); }
double ClassAmounts::totalAmount() const { return sum4(amounts); }

ClassAmounts loadClassAmounts(const QString& concepto)
{
    ClassAmounts g;
    const ConceptRow r = readConceptRow(concepto);
    for (int k = 0; k < 4; ++k) {
        g.docs[size_t(k)] = r.get("DOCTOT", k);
        g.amounts[size_t(k)] = r.get("MONTOT", k);
    }
    return g;
}

// Judges only the two totals: 3 documents with amount 0 gives the first message, 0 documents with
// 500 the second, and 0 with 0 passes. A negative amount meets neither condition.
QString exportsCheck(double docs, double amount)
{
    if (docs > 0 && amount == 0)
        return QStringLiteral("Si el número de documentos es mayor que cero, entonces el monto total DEBE ser MAYOR "
                              "QUE CERO.");
    if (docs == 0 && amount > 0)
        return QStringLiteral("Si el monto total es mayor que cero, entonces el número de documentos DEBE ser MAYOR "
                              "QUE CERO.");
    return {};
}

// Gives the first class where only one of count and amount is positive, or -1 when they agree in
// all four. It is stricter than a check of totals: counts 2,0,0,0 with amounts 0,500,0,0 add up to
// 2 and 500, yet class 0 is returned.
int marginRowCheck(const ClassAmounts& g)
{
    for (int k = 0; k < 4; ++k) {
        const double d = g.docs[size_t(k)], m = g.amounts[size_t(k)];
        if ((m > 0 && d <= 0) || (d > 0 && m <= 0))
            return k;
    }
    return -1;
}

bool GrabaVentasExportacion(const QString& concepto, const ClassAmounts& g, const QString& campoCantidad,
                            const QString& campoMonto, vt::db::Error& err)
{
    // The concept row goes first, and its failure returns before the month record is opened for
    // editing. The lambda's false is how either failed write reaches writeInTransaction.
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas;
        for (int k = 0; k < 4; ++k) {
            columnas.emplace_back(column("DOCTOT", k), g.docs[size_t(k)]);
            columnas.emplace_back(column("MONTOT", k), g.amounts[size_t(k)]);
        }
        if (!writeConceptRow(concepto, columnas, err))
            return false;
        // Without a positive total amount the month record gets 0 in both fields, even if
        // documents were counted; the concept row keeps the figures as given. Two documents with
        // amount 0 leave 2 in the row and 0 in the month record.
        const bool positivo = g.totalAmount() > 0;
        MonthRecordEdit e(err);
        setField(e, campoCantidad, positivo ? g.totalDocs() : 0);
        setField(e, campoMonto, positivo ? g.totalAmount() : 0);
        return e.save();
    });
}

// --- Dbx39 --------------------------------------------------------------------------------------

NonBusinessNotes loadNonBusinessNotes(const QString& concepto, bool& exists)
{
    NonBusinessNotes n;
    const ConceptRow r = readConceptRow(concepto);
    exists = r.exists;
    for (int k = 0; k < 4; ++k) {
        n.amounts[size_t(k)] = r.get("MONTOT", k);
        // A stored count is dropped when its class has no positive amount: 4 documents with amount
        // 0 load as 0. The tax is loaded as stored.
        n.docs[size_t(k)] = n.amounts[size_t(k)] > 0 ? r.get("DOCTOT", k) : 0;
        n.taxes[size_t(k)] = r.get("IRETOT", k);
    }
    return n;
}

// Classes 2 and 3 are checked one by one, tax before amount; classes 0 and 1 are judged only
// through the totals. One document in class 0 with a tax of 190 in class 1 therefore passes, while
// a tax of 190 in class 2 without documents there is refused.
QString nonBusinessNotesCheck(const NonBusinessNotes& n)
{
    auto debe = [](const char* que, const char* actividad) {
        return QStringLiteral("Si ") + QString::fromUtf8(que) + QStringLiteral(" es mayor que cero para actividades ")
               + QString::fromUtf8(actividad) + QStringLiteral(", debe especificar el número de documentos emitidos.");
    };
    if (n.taxes[2] > 0 && n.docs[2] == 0)
        return debe("el impuesto", "de talleres artesanales");
    if (n.amounts[2] > 0 && n.docs[2] == 0)
        return debe("el monto", "de talleres artesanales");
    if (n.taxes[3] > 0 && n.docs[3] == 0)
        return debe("el impuesto", "mineras");
    if (n.amounts[3] > 0 && n.docs[3] == 0)
        return debe("el monto", "mineras");
    const double d = sum4(n.docs), t = sum4(n.taxes);
    if (d > 0 && t == 0)
        return QStringLiteral("Si el número de documentos es mayor que cero, entonces el impuesto total DEBE ser "
                              "MAYOR QUE CERO.");
    if (d == 0 && t > 0)
        return QStringLiteral("Si el impuesto total es mayor que cero, entonces el número de documentos DEBE ser "
                              "MAYOR QUE CERO.");
    return {};
}

bool GrabaNotasCreditoNoGiro(const ConceptMembers& m, const NonBusinessNotes& n, vt::db::Error& err)
{
    // Up to July 2010 nothing is written and the answer is still true, so true does not prove that
    // a row was stored. August 2010 passes by the first term, January 2011 by the second.
    if (!((gAnoTrabajo >= 2010 && gMesTrabajo >= 8) || gAnoTrabajo >= 2011))
        return true;
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas;
        for (int k = 0; k < 4; ++k) {
            columnas.emplace_back(column("DOCTOT", k), n.docs[size_t(k)]);
            columnas.emplace_back(column("MONTOT", k), n.amounts[size_t(k)]);
            columnas.emplace_back(column("IRETOT", k), n.taxes[size_t(k)]);
        }
        // The row is named by the concept the dialog works on, whatever key the opener used.
        if (!writeConceptRow(QStringLiteral("VTACRE_NG"), columnas, err))
            return false;
        // Only the count and the tax reach the month record; the net amounts stay in the concept
        // row. The sums go in as they are, without the positive-total condition of
        // GrabaVentasExportacion.
        MonthRecordEdit e(err);
        setField(e, m.cCampoCantidadDoc_NG, sum4(n.docs));
        setField(e, m.cCampoImpuesto_NG, sum4(n.taxes));
        return e.save();
    });
}

// --- Dbx45 --------------------------------------------------------------------------------------

InternalSales xTVDbx45(const QString& concepto)
{
    InternalSales s;
    const ConceptRow r = readConceptRow(concepto);
    // The F figures use the TOT columns of the dialog's own concept and the B figures its PAR
    // columns. The NG figures come from a separate row, VTAINT_NG, where only the TOT columns are
    // read.
    const ConceptRow ng = readConceptRow(QStringLiteral("VTAINT_NG"));
    for (size_t k = 0; k < 4; ++k) {
        const int c = int(k);
        s.monF[k] = r.get("MONTOT", c);
        s.monB[k] = r.get("MONPAR", c);
        // As in the other loads, a count is kept only beside a positive amount; the same holds for
        // docB and docNG.
        s.docF[k] = s.monF[k] > 0 ? r.get("DOCTOT", c) : 0;
        s.docB[k] = s.monB[k] > 0 ? r.get("DOCPAR", c) : 0;
        s.monNG[k] = ng.get("MONTOT", c);
        s.docNG[k] = s.monNG[k] > 0 ? ng.get("DOCTOT", c) : 0;
    }
    return s;
}

QString internalSalesCheck(const InternalSales& s)
{
    // Shared by both blocks, which therefore show the same wording: the message does not tell
    // which of them failed.
    auto bloque = [](double docs, double montos) -> QString {
        if (docs > 0 && montos == 0)
            return QStringLiteral(
                "Si la suma del número de documentos por concepto de ventas con facturas y boletas es mayor que cero, "
                "entonces la suma de los montos totales por concepto de ventas con facturas y boletas DEBE ser MAYOR "
                "QUE CERO.");
        if (docs == 0 && montos > 0)
            return QStringLiteral(
                "Si la suma de los montos totales por concepto de ventas con facturas y boletas es mayor que cero, "
                "entonces la suma del número de documentos por concepto de ventas con facturas y boletas DEBE ser "
                "MAYOR QUE CERO.");
        return {};
    };
    // The NG block is judged first, and the F and B block only if that one passes. F and B are
    // added before judging, so documents in docF with an amount only in monB are accepted.
    const QString segundo = bloque(sum4(s.docNG), sum4(s.monNG));
    return segundo.isEmpty() ? bloque(sum4(s.docF) + sum4(s.docB), sum4(s.monF) + sum4(s.monB)) : segundo;
}

bool xGrDbx45(const ConceptMembers& m, const InternalSales& s, vt::db::Error& err)
{
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas;
        for (int k = 0; k < 4; ++k) {
            columnas.emplace_back(column("DOCTOT", k), s.docF[size_t(k)]);
            columnas.emplace_back(column("DOCPAR", k), s.docB[size_t(k)]);
            columnas.emplace_back(column("MONTOT", k), s.monF[size_t(k)]);
            columnas.emplace_back(column("MONPAR", k), s.monB[size_t(k)]);
        }
        if (!writeConceptRow(m.cConcepto, columnas, err))
            return false;
        const double monto = sum4(s.monF) + sum4(s.monB);
        // The edit is open while the VTAINT_NG row is still to be written. If that write fails,
        // the lambda returns before save() and the destructor drops the fields already set.
        MonthRecordEdit e(err);
        setField(e, m.cCampoCantidadDoc, monto > 0 ? sum4(s.docF) + sum4(s.docB) : 0);
        setField(e, m.cCampoMontoNeto, monto > 0 ? monto : 0);
        // For months before April 2008 the VTAINT_NG row and its two month fields are left
        // untouched.
        if (fromApril2008(gAnoTrabajo, gMesTrabajo)) {
            std::vector<std::pair<QString, double>> ng;
            for (int k = 0; k < 4; ++k) {
                ng.emplace_back(column("DOCTOT", k), s.docNG[size_t(k)]);
                ng.emplace_back(column("MONTOT", k), s.monNG[size_t(k)]);
            }
            if (!writeConceptRow(QStringLiteral("VTAINT_NG"), ng, err))
                return false;
            // An empty count field skips the amount field as well, which setField alone would not
            // do, since it looks at each name separately.
            if (!m.cCampoCantidadDoc_NG.isEmpty()) {
                const bool positivo = sum4(s.monNG) > 0;
                setField(e, m.cCampoCantidadDoc_NG, positivo ? sum4(s.docNG) : 0);
                setField(e, m.cCampoMontoNeto_NG, positivo ? sum4(s.monNG) : 0);
            }
        }
        return e.save();
    });
}

// --- Dbx40 --------------------------------------------------------------------------------------

std::array<double, 6> dbx40Totals(const Dbx40Cells& c)
{
    // The 24 cells are six blocks of four classes: amounts, counts and taxes of the dialog's
    // concept in t[0] to t[2], and the same for the non-business sales in t[3] to t[5]. Cell 21 is
    // block 5, class 1, so it adds to t[5].
    std::array<double, 6> t{};
    for (int b = 0; b < 6; ++b)
        for (int k = 0; k < 4; ++k)
            t[size_t(b)] += c[size_t(b * 4 + k)];
    return t;
}

bool dbx40ShowsNonBusiness(const QString& cDescripcion)
{
    // The exact description text is what switches the second half of the cells on. With a
    // different wording xTVDbx40 leaves cells 12 to 23 at 0.
    return cDescripcion == QLatin1String("Detalle de Ventas con Facturas");
}

namespace {

// base is 0 for the dialog's concept and 12 for the non-business row. Amounts start at base,
// counts at base + 4 and taxes at base + 8, the layout that dbx40Totals, dbx40Check and
// dbx40Columns also rely on.
void fillDbx40Block(Dbx40Cells& c, int base, const ConceptRow& r)
{
    for (int k = 0; k < 4; ++k) {
        const double monto = r.get("MONTOT", k);
        c[size_t(base + k)] = monto;
        c[size_t(base + 4 + k)] = monto > 0 ? r.get("DOCTOT", k) : 0;
        c[size_t(base + 8 + k)] = r.get("IRETOT", k);
    }
}

// The inverse of fillDbx40Block; the offsets of the two must change together, or a load followed
// by a store would swap columns.
std::vector<std::pair<QString, double>> dbx40Columns(const Dbx40Cells& c, int base)
{
    std::vector<std::pair<QString, double>> columnas;
    for (int k = 0; k < 4; ++k) {
        columnas.emplace_back(column("DOCTOT", k), c[size_t(base + 4 + k)]);
        columnas.emplace_back(column("MONTOT", k), c[size_t(base + k)]);
        columnas.emplace_back(column("IRETOT", k), c[size_t(base + 8 + k)]);
    }
    return columnas;
}

} // namespace

Dbx40Cells xTVDbx40(const ConceptMembers& m, bool* filaConcepto)
{
    // Zeroed at the start, because the second half is filled only for the dialog that shows it,
    // while totals and checks read all 24 cells.
    Dbx40Cells c{};
    const ConceptRow propia = readConceptRow(m.cConcepto);
    // The pointer is optional; when given, it tells whether the concept had a stored row, which
    // cells of 0 cannot show.
    if (filaConcepto)
        *filaConcepto = propia.exists;
    fillDbx40Block(c, 0, propia);
    if (dbx40ShowsNonBusiness(m.cDescripcion))
        fillDbx40Block(c, 12, readConceptRow(QStringLiteral("VTAFAC_NG")));
    return c;
}

QString dbx40Check(const Dbx40Cells& c)
{
    static const char* const kActividades[4] = {"afectas a PPM", "no afectas a PPM", "de talleres artesanales",
                                                "mineras"};
    // Class by class, a tax or an amount needs its documents. The opposite case, documents without
    // tax, is judged below on the totals only, so one class may have documents and no tax if
    // another class has some.
    for (int base : {0, 12})
        for (int k = 0; k < 4; ++k) {
            const double docs = c[size_t(base + 4 + k)];
            const QString fin = QStringLiteral(" es mayor que cero para actividades ")
                                + QString::fromLatin1(kActividades[k])
                                + QStringLiteral(", debe especificar el número de documentos emitidos.");
            if (c[size_t(base + 8 + k)] > 0 && docs == 0)
                return QStringLiteral("Si el impuesto") + fin;
            if (c[size_t(base + k)] > 0 && docs == 0)
                return QStringLiteral("Si el monto") + fin;
        }
    const auto t = dbx40Totals(c);
    for (int b : {0, 3}) {
        const double docs = t[size_t(b + 1)], imp = t[size_t(b + 2)];
        if (docs > 0 && imp == 0)
            return QStringLiteral("Si el número de documentos es mayor que cero, entonces el impuesto total DEBE ser "
                                  "MAYOR QUE CERO.");
        if (docs == 0 && imp > 0)
            return QStringLiteral("Si el impuesto total es mayor que cero, entonces el número de documentos DEBE ser "
                                  "MAYOR QUE CERO.");
    }
    return {};
}

// Fills in the tax after an amount cell changes, and returns true only when it wrote one. anterior
// holds the amounts last used: slots 0 to 3 for cells 0 to 3 and slots 4 to 7 for cells 12 to 15.
// With cell 13 at 10000 and a rate of 19, slot 5 is compared and cell 21 becomes 1900.
bool dbx40AutoTax(int codigo, int celda, Dbx40Cells& c, std::array<double, 8>& anterior, double tasa)
{
    if (codigo != 110 && codigo != 111 && codigo != 708 && codigo != 709)
        return false;
    int recordado = -1;
    if (celda >= 0 && celda <= 3)
        recordado = celda;
    else if (celda >= 12 && celda <= 15)
        recordado = 4 + celda - 12;
    // An unchanged amount leaves the tax alone; otherwise passing through the cell again would
    // overwrite a tax typed by hand.
    if (recordado < 0 || c[size_t(celda)] == anterior[size_t(recordado)])
        return false;
    c[size_t(celda + 8)] = Redondear(tasa * c[size_t(celda)] / 100, 0);
    anterior[size_t(recordado)] = c[size_t(celda)];
    return true;
}

QString dbx40VatWarning(const Dbx40Cells& c, int celda, double tasa)
{
    // Only tax cells are judged; the amount of each lies 8 cells before it.
    if (!((celda >= 8 && celda <= 11) || (celda >= 20 && celda <= 23)))
        return {};
    if (vatOf(c[size_t(celda - 8)], tasa) == c[size_t(celda)])
        return {};
    // Both tax blocks start at a multiple of four, so the remainder is the class: cell 21 gives 1.
    return classVatWarning(celda % 4, tasa);
}

bool xGrDbx40(const ConceptMembers& m, const Dbx40Cells& c, vt::db::Error& err)
{
    // The VAT partly withheld on the month's debit and credit notes, taken before the store.
    double parcialDeb = 0, parcialCre = 0;
    if (ExistenVentasConRetencion()) {
        // SumaVtaNacRetencion fills a whole set of sums, of which only the partly withheld VAT is
        // used here; the other variables exist to receive the rest.
        auto suma = [](int16_t tipo) {
            double netoPar = 0, ivaPar = 0, retPar = 0, netoTot = 0, ivaTot = 0, retTot = 0, netoSin = 0, ivaSin = 0;
            int32_t cantPar = 0, cantTot = 0;
            SumaVtaNacRetencion(gSesionLibros.nMes, tipo, netoPar, ivaPar, retPar, netoTot, ivaTot, retTot, netoSin,
                                ivaSin, cantPar, cantTot);
            return retPar;
        };
        parcialDeb = suma(1);
        parcialCre = suma(2);
    }
    const auto t = dbx40Totals(c);
    return writeInTransaction(err, [&] {
        if (!writeConceptRow(m.cConcepto, dbx40Columns(c, 0), err))
            return false;
        // These two concepts keep their count and tax in the code store and return here, so the
        // month record is not touched. The && leaves the second code unwritten when the first
        // fails.
        if (m.cConcepto == QLatin1String("VCPME"))
            return writeCode("758", t[1], err) && writeCode("759", t[2], err);
        if (m.cConcepto == QLatin1String("IVAINMB"))
            return writeCode("763", t[1], err) && writeCode("764", t[2], err);
        auto cuentaRetTotal = [](int16_t tipo) { return CuentaDocRetTotal(tipo); };
        double docs = t[1];
        // With nTipoIngreso 0 the notes counted by CuentaDocRetTotal are taken off the count: 5
        // documents with 2 such notes store 3. The concept row written above keeps the full 5.
        if (gSesionLibros.nTipoIngreso == 0) {
            if (m.cCampoCantidadDoc == QLatin1String("ndc509"))
                docs -= cuentaRetTotal(2);
            else if (m.cCampoCantidadDoc == QLatin1String("ndc512"))
                docs -= cuentaRetTotal(1);
        }
        // The partly withheld VAT is taken off whatever nTipoIngreso says: a tax of 1900 with 600
        // withheld stores 1300. Only the month record gets the reduced figure.
        double impuesto = t[2];
        if (m.cCampoImpuesto == QLatin1String("ndc510"))
            impuesto -= parcialCre;
        else if (m.cCampoImpuesto == QLatin1String("ndc513"))
            impuesto -= parcialDeb;
        MonthRecordEdit e(err);
        setField(e, m.cCampoCantidadDoc, docs);
        setField(e, m.cCampoImpuesto, impuesto);
        // Must follow the setField calls, since ndc509 may be the count field just set. With no
        // tax left in ndc510, the count beside it goes to 0 too.
        if (m.cCampoImpuesto == QLatin1String("ndc510") && impuesto == 0)
            e.set(QStringLiteral("ndc509"), 0.0);
        // Storing the non-business block depends on the code in gCodigoF29, whereas loading it
        // depends on the dialog's description.
        const bool lineasFacturas = gCodigoF29 == 502 || gCodigoF29 == 503 || gCodigoF29 == 716 || gCodigoF29 == 717;
        if (fromApril2008(gAnoTrabajo, gMesTrabajo) && lineasFacturas) {
            if (!writeConceptRow(QStringLiteral("VTAFAC_NG"), dbx40Columns(c, 12), err))
                return false;
            // Here the tax total decides, not the amount: without a positive t[5] the count is
            // stored as 0 as well.
            const bool positivo = t[5] > 0;
            setField(e, m.cCampoCantidadDoc_NG, positivo ? t[4] : 0);
            setField(e, m.cCampoImpuesto_NG, positivo ? t[5] : 0);
        }
        return e.save();
    });
}

// --- Dbx46 --------------------------------------------------------------------------------------

namespace {
// The position is the column index of Dbx46Cells, used for both loading and storing. The order
// must match Dbx46Column, because fillWithheldRow0 and the checks address the same cells by
// enumerator.
constexpr std::array<const char*, kDbx46Columns> kDbx46Groups{"DOCTOT", "MONTOT", "IRETOT", "DOCPAR",
                                                              "MONPAR", "IREPAR", "INRPAR"};
}

WithheldBookFigures withheldBookFigures(const QString& cCampoCantidadDoc)
{
    WithheldBookFigures f;
    // For ndc516 the debit and credit note figures keep their initial values; the sums taken after
    // this block are read in either case.
    if (cCampoCantidadDoc != QLatin1String("ndc516") && ExistenVentasConRetencion()) {
        double netoSin = 0, ivaSin = 0, retTot = 0;
        int32_t cantPar = 0, cantTot = 0;
        SumaVtaNacRetencion(gSesionLibros.nMes, 1, f.Dpn, f.Dpv, f.Dpr, f.Dn, f.Dv, retTot, netoSin, ivaSin, cantPar,
                            cantTot);
        // Saved before the next call, which reuses cantPar for the credit notes.
        f.Dpk = cantPar;
        SumaVtaNacRetencion(gSesionLibros.nMes, 2, f.Cpn, f.Cpv, f.Cpr, f.Cn, f.Cv, retTot, netoSin, ivaSin, cantPar,
                            cantTot);
        f.Cpk = cantPar;
    }
    SumaVtaNacRetParcial(gSesionLibros.nMes, 5, f.Pn, f.Pv, f.Pr, f.Pk, 0);
    f.Fn = gF29Ventas.ndMonFCTCP;
    f.Fr = gF29Ventas.ndRetFCTCP;
    f.Fk = gF29Ventas.ndDocFCTCP;
    return f;
}

void fillWithheldRow0(Dbx46Cells& c, const WithheldBookFigures& f, bool partialOpening)
{
    // Debit notes add and credit notes subtract: Dn 1000, Cn 200 and Fn 500 give T = 1300. K adds
    // both counts, since a credit note is still a document. T is stored even when negative, while
    // the other amounts of the row stop at 0.
    const double T = f.Dn - f.Cn + f.Fn, P = f.Dpn - f.Cpn + f.Pn, K = f.Dpk + f.Cpk;
    c[VtaMonT][0] = T;
    c[DocT][0] = T > 0 ? f.Fk : 0;
    const double retT = f.Dv - f.Cv + f.Fr;
    c[ImpRetT][0] = retT >= 0 ? retT : 0;
    c[VtaMonP][0] = P >= 0 ? P : 0;
    // The partial opening takes the count Pk directly. Otherwise the count is K, with Pk standing
    // in when there is an amount but no notes: P = 800, K = 0 and Pk = 3 give 3. A negative P
    // gives 0.
    if (partialOpening)
        c[DocP][0] = f.Pn >= 0 ? f.Pk : 0;
    else
        c[DocP][0] = P < 0 ? 0 : (P > 0 && K == 0 ? f.Pk : K);
    const double retP = f.Dpr - f.Cpr + f.Pr;
    c[ImpRetP][0] = retP >= 0 ? retP : 0;
    // VAT less its withheld part, for each source: 190 - 100 from Pv and Pr, plus 38 - 20 from
    // debit notes, less 19 - 10 from credit notes, gives 99.
    const double N = (f.Pv - f.Pr) + (f.Dpv - f.Dpr) - (f.Cpv - f.Cpr);
    c[ImpNReP][0] = N >= 0 ? N : 0;
}

Dbx46Cells xTVDbx46(const ConceptMembers& m)
{
    Dbx46Cells c{};
    fillWithheldRow0(c, withheldBookFigures(m.cCampoCantidadDoc), m.cCampoCantidadDoc == QLatin1String("ndc516"));
    const ConceptRow r = readConceptRow(m.cConcepto);
    // Starts at class 1: class 0 has just been computed from the books, and its stored values are
    // not read back.
    for (int col = 0; col < kDbx46Columns; ++col)
        for (int k = 1; k < 4; ++k)
            c[size_t(col)][size_t(k)] = r.get(kDbx46Groups[size_t(col)], k);
    return c;
}

double dbx46Total(const Dbx46Cells& c, Dbx46Column col) { return sum4(c[col]); }

QString dbx46Check(const Dbx46Cells& c)
{
    // The total block compares documents with the net amount, the partial block compares them with
    // the tax not withheld. The partial net amount takes no part in the check.
    const double dT = dbx46Total(c, DocT), mT = dbx46Total(c, VtaMonT);
    const double dP = dbx46Total(c, DocP), nP = dbx46Total(c, ImpNReP);
    if (dT > 0 && mT == 0)
        return QStringLiteral("En detalle Retención Total, si el número de documentos es mayor que cero, entonces el "
                              "monto DEBE ser MAYOR QUE CERO.");
    if (dT == 0 && mT > 0)
        return QStringLiteral("En detalle Retención Total, si el monto es mayor que cero, entonces el número de "
                              "documentos DEBE ser MAYOR QUE CERO.");
    if (dP > 0 && nP == 0)
        return QStringLiteral("En detalle Retención Parcial, si el número de documentos es mayor que cero, entonces el "
                              "impuesto no retenido DEBE ser MAYOR QUE CERO.");
    if (dP == 0 && nP > 0)
        return QStringLiteral("En detalle Retención Parcial, si el monto impuesto no retenido es mayor que cero, "
                              "entonces el número de documentos DEBE ser MAYOR QUE CERO.");
    return {};
}

// Answers only for two columns; any other gives no warning. Under total withholding the whole VAT
// must be in ImpRetT, while under partial withholding the two parts must add up to it: 10000 at 19
// accepts 700 withheld and 1200 not withheld.
QString dbx46Warning(const Dbx46Cells& c, Dbx46Column col, int fila, double tasa)
{
    const auto k = size_t(fila);
    if (col == ImpRetT && vatOf(c[VtaMonT][k], tasa) != c[ImpRetT][k])
        return classVatWarning(fila, tasa, QStringLiteral(" Retención Total"));
    if (col == ImpNReP && vatOf(c[VtaMonP][k], tasa) != c[ImpNReP][k] + c[ImpRetP][k])
        return classVatWarning(fila, tasa, QStringLiteral(" Retención Parcial"),
                               QStringLiteral("el monto del IVA Retenido y No Retenido"));
    return {};
}

bool xGrDbx46(const ConceptMembers& m, const Dbx46Cells& c, vt::db::Error& err)
{
    const double notas = m.nLinea == 3 && gSesionLibros.nTipoIngreso == 0 ? CuentaNotasRetTotal() : 0;
    return writeInTransaction(err, [&] {
        std::vector<std::pair<QString, double>> columnas;
        // All four classes are stored, including class 0, although the next load computes that one
        // again.
        for (int col = 0; col < kDbx46Columns; ++col)
            for (int k = 0; k < 4; ++k)
                columnas.emplace_back(column(kDbx46Groups[size_t(col)], k), c[size_t(col)][size_t(k)]);
        if (!writeConceptRow(m.cConcepto, columnas, err))
            return false;
        MonthRecordEdit e(err);
        if (m.nLinea == 3) {
            setField(e, m.cCampoCantidadDoc, dbx46Total(c, DocT) + notas);
            setField(e, m.cCampoMontoNeto, dbx46Total(c, VtaMonT));
            // The partial net amount has its own field, written from April 2008 on.
            if (fromApril2008(gAnoTrabajo, gMesTrabajo))
                setField(e, m.cCampoMontoNetoPARCIAL, dbx46Total(c, VtaMonP));
        } else if (m.nLinea == 8) {
            setField(e, m.cCampoCantidadDoc, dbx46Total(c, DocP));
            setField(e, m.cCampoMontoNeto, dbx46Total(c, ImpNReP));
        }
        return e.save();
    });
}

} // namespace vt::f29
