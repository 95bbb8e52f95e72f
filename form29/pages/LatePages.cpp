// The Form 29 page windows from the withholdings and PPM page on: the withholdings page in its four
// layouts, the Article 37 page, the Article 42 page (2008, 2014) and the advances and remainders page
// (older, 2008, 2014).

#include "form29/pages/LatePages.h"

#include "admin/SessionStart.h"
#include "admin/TaxValues.h"
#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "form29/LatePageRules.h"
#include "form29/LineCode.h"
#include "form29/MonthRecord.h"
#include "form29/PpmTables.h"
#include "form29/feed/FeedSteps.h"
#include "form29/pages/PageWindows.h"
#include "form29/recalc/PpmDetails.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::pages {

namespace {

// Gives the shared open flag of a notice. Only 2, 5, 7 and 8 have one; other numbers give null, so
// a caller must test the pointer or pass one of these four.
bool* noticeFlag(int numero)
{
    switch (numero) {
    case 2: return &gMsg2Abierto;
    case 5: return &gMsg5Abierto;
    case 7: return &gMsg7Abierto;
    case 8: return &gMsg8Abierto;
    default: return nullptr;
    }
}

void plainBox(const QString& texto) { vt::msg::MsgBox(texto, Buttons::Ok, Icon::None, vt::msg::programTitle()); }

} // namespace

// --- shared -------------------------------------------------------------------------------------

LatePage::LatePage(vt::f29::LatePageLayout layout, QWidget* parent)
    : PageWindow(layout.frame, parent), late_(std::move(layout))
{}

// An index for which tnoMonto has no cell reads as 0, so the rules can ask for a cell that a
// layout lacks.
double LatePage::amount(int index) const
{
    const TextNumero* c = tnoMonto(index);
    return c ? c->value() : 0;
}

// The flag stays up while the notice is on screen, so a commit or click that happens meanwhile
// does not stack a second copy. A number without a flag shows nothing. When the Msg window cannot
// be opened, the same notice appears as a message box with the text from noticeText.
void LatePage::showNotice(int numero)
{
    bool* abierto = noticeFlag(numero);
    if (!abierto || *abierto)
        return;
    vt::msg::beep();
    *abierto = true;
    if (!openWindow(QStringLiteral("Msg") + QString::number(numero)))
        vt::msg::MsgBox(vt::f29::noticeText(numero), Buttons::Ok, Icon::Information, vt::msg::programTitle());
    *abierto = false;
}

// The line and code globals are set even when the entry names no dialog. Otherwise the dialog's
// property map is filled first and the dialog opened after, so that it finds its values there.
void LatePage::openDialog(const vt::f29::DetailEntry& d, int code)
{
    gLineaF29 = static_cast<int16_t>(d.line);
    gCodigoF29 = static_cast<int16_t>(code);
    if (d.dialog.isEmpty())
        return;
    QVariantMap& props = vt::session::dialogProperties(d.dialog);
    // A negative fromCell means the fixed value of the entry. Otherwise the property takes the
    // cell's amount when number is set, or its text; a missing cell gives 0 or an empty string.
    for (const vt::f29::DetailProperty& p : d.properties)
        props[p.name] = p.fromCell < 0 ? p.value
                        : p.number     ? QVariant(amount(p.fromCell))
                                       : QVariant(tnoMonto(p.fromCell) ? tnoMonto(p.fromCell)->text() : QString());
    openWindow(d.dialog);
}

// Opens what stands behind a cell. A book goes before a dialog: once late_ has a book for the
// index, the layout's detail entry is not looked at. stopped_ carries the outcome to afterDetail.
void LatePage::openDetail(int index)
{
    stopped_ = false;
    const vt::f29::PageCell* c = layout().cell(index);
    // Comes before any window opens, and only for cells with a row in the code store.
    // Article42Page turns it off through takesStoreAmount_.
    if (c && c->storeRow && takesStoreAmount_)
        TomaMontoActualCodigo(QString::number(c->code));
    if (const vt::f29::BookNavigation* b = late_.book(index)) {
        // A negative line or code means that the book sets none, and the global keeps its value.
        if (b->line >= 0)
            gLineaF29 = static_cast<int16_t>(b->line);
        if (b->code >= 0)
            gCodigoF29 = static_cast<int16_t>(b->code);
        // The book stays closed only when it has guards and all their slots hold NONE. With two
        // guards, one NONE and one other value, ninguno ends false and the book opens; without
        // guards it starts false and the book opens as well. Leaving here keeps stopped_ false, so
        // afterDetail still does its normal work.
        bool ninguno = !b->guards.empty();
        for (int slot : b->guards)
            ninguno = ninguno && gValoresIni[slot] == QLatin1String("NONE");
        if (ninguno)
            return;
        // A book not shown ends the navigation.
        if (!AbreVentanaLibro(static_cast<int16_t>(b->book)))
            stopped_ = true;
        return;
    }
    if (const vt::f29::DetailEntry* d = layout().detail(index); d && c)
        openDialog(*d, c->code);
}

// A cell that leads to a book answers with an empty name, even if the layout also has a detail
// entry for it. This has to keep the same precedence as openDetail.
QString LatePage::detailDialog(int index) const
{
    return late_.book(index) ? QString() : PageWindow::detailDialog(index);
}

// A book that was not shown skips the frame's follow-up once. The flag is cleared here so that the
// next detail is not skipped too.
void LatePage::afterDetail(int index)
{
    if (stopped_) {
        stopped_ = false;
        return;
    }
    PageWindow::afterDetail(index);
}

// last is inclusive and label k shows base + k: base 60 with last 10 numbers the labels 60 to 70.
// A label the page lacks is skipped without shifting the others.
void LatePage::numberLines(int base, int last)
{
    for (int k = 0; k <= last; ++k)
        if (QLabel* l = label(vt::f29::arrayName("lbllinea", k)))
            l->setText(QString::number(base + k));
}

// lista holds the quoted codes for the query, and cells maps the same codes to their cell indexes;
// the two must agree. A failed read leaves the old amounts on screen and marks the cells as
// unread, which makes writeStoreCell hold them back. After a good read all of them count as read,
// and a code without a row leaves its cell as it was.
void LatePage::readStoreCells(const QString& lista, const std::map<QString, int>& cells, const QString& failure)
{
    double numErr = 0;
    auto rs = TraerCodigosF29(lista, numErr);
    if (numErr != 0) {
        vt::db::Error err;
        err.number = static_cast<int>(numErr);
        noteReadFailure(failure, err);
        for (const auto& [codigo, index] : cells)
            storeRead_[index] = false;
        return;
    }
    for (const auto& [codigo, index] : cells)
        storeRead_[index] = true;
    for (bool ok = rs.isOpen() && rs.moveFirst(); ok && !rs.eof(); ok = rs.moveNext()) {
        // The stored code is trimmed because padding would miss the map's key. A code that was not
        // asked for is ignored.
        const auto it = cells.find(rs.value(QStringLiteral("f29Codigo")).toString().trimmed());
        if (it != cells.end())
            setCellValue(tnoMonto(it->second), rs.value(QStringLiteral("f29Valor")).toDouble());
    }
}

void LatePage::writeStoreCell(int index, const QString& codigo, const QString& failure)
{
    // A cell whose last read failed shows an old amount: writing it would overwrite the row.
    const auto it = storeRead_.find(index);
    // A cell that never went through readStoreCells has no entry and is not held back by it, but
    // pageRead() must still be true.
    if ((it != storeRead_.end() && !it->second) || !pageRead())
        return;
    // A hold the store named is told once: the code's own line would be a second box for it.
    if (!writeCode(codigo, amount(index)) && !vt::db::holdMetInThisWork())
        plainBox(failure);
}

// --- withholdings and PPM ----------------------------------------------------------------------

WithholdingsPage::WithholdingsPage(vt::f29::WithholdingsVersion version, QWidget* parent)
    : LatePage(vt::f29::withholdingsLayout(version), parent), version_(version)
{
    setObjectName(vt::f29::withholdingsWindow(version));
    if (QCheckBox* b = box(QStringLiteral("Chec750")))
        b->setText(QStringLiteral("Acog. a susp.PPM (Art 1°bis  Ley 19.420 y  1° bis  Ley 19.606)"));
    // The combo is not part of the page layout, so it is created here and placed at the start of
    // the row that holds cell 24, provided that row has a horizontal layout.
    Porc = new QComboBox(this);
    Porc->setObjectName(QStringLiteral("Porc"));
    if (TextNumero* c70 = tnoMonto(24)) {
        if (auto* fila = qobject_cast<QHBoxLayout*>(c70->parentWidget()->layout()))
            fila->insertWidget(0, Porc);
    }
    // activated fires only when the user picks an item. The setCurrentIndex calls in afterLoad and
    // displayExtras therefore do not write the choice back to the record.
    connect(Porc, qOverload<int>(&QComboBox::activated), this, [this] { porcClicked(); });
}

void WithholdingsPage::afterLoad()
{
    const bool ppm = vt::f29::ppmCellsEnabled(PeriodoActual(), gRegimen14Bis);
    // Cell 8 is enabled and disabled together with 9 and 10, but only those two are marked
    // navegar.
    for (int i : {8, 9, 10})
        if (TextNumero* c = tnoMonto(i))
            c->setEnabled(ppm);
    for (int i : {9, 10})
        if (TextNumero* c = tnoMonto(i))
            c->setNavegar(ppm);
    // The code-767 row is on the form from 2020: an earlier period of this layout keeps its stored
    // value without showing it.
    if (version_ == vt::f29::WithholdingsVersion::v2020)
        showRow(QStringLiteral("lblfrm(1)"), PeriodoActual() >= QLatin1String("202001"));
    // Clearing first keeps the list at two items if this runs again. The item positions, 0 for 1.5
    // % and 1 for 3 %, are what the Porcentaje column stores, so their order must not change. Qt
    // selects the first item added to an empty combo, hence the reset to -1.
    Porc->clear();
    Porc->addItems({QStringLiteral("1.5 %"), QStringLiteral("3 %")});
    Porc->setCurrentIndex(-1);
    // The list was empty when the display ran: show the stored choice now.
    displayExtras();
}

// Runs with the display and once more from afterLoad. Without a current record only the state of
// the 750 box is set, and the rate, the choice in Porc and the cells at the end stay as they are.
void WithholdingsPage::displayExtras()
{
    const bool older =
        version_ == vt::f29::WithholdingsVersion::v2014 || version_ == vt::f29::WithholdingsVersion::v2008;
    QCheckBox* b750 = box(QStringLiteral("Chec750"));
    if (b750)
        b750->setEnabled(version_ == vt::f29::WithholdingsVersion::v2015
                         || vt::f29::box750Enabled(gAnoTrabajo, gMesTrabajo));
    if (!gRsF29.isOpen() || !gRsF29.moveFirst())
        return;
    // A null or negative rate leaves cell 10 alone. The decimals are set before the value, so the
    // cell already has them when the rate arrives.
    const QVariant tasa = gRsF29.value(QStringLiteral("ndc115"));
    if (TextNumero* c10 = tnoMonto(10); c10 && !tasa.isNull() && tasa.toDouble() >= 0) {
        c10->setDecimales(older ? vt::f29::rateDecimalsOld(tasa.toDouble()) : vt::f29::rateDecimals(tasa.toDouble()));
        setCellValue(c10, tasa.toDouble());
    }
    if (b750)
        setBoxValue(b750, gRsF29.value(QStringLiteral("b750")).toInt() == 1);
    // The column is text: 0 and 1 are positions in the list, 2 clears the choice, and other
    // content leaves it unchanged. While the list is still empty, position 0 fails the test 0 < 0
    // and -1 is set; the call from afterLoad then selects the item.
    const QString porcentaje = gRsF29.value(QStringLiteral("Porcentaje")).toString().trimmed();
    if (porcentaje == QLatin1String("0") || porcentaje == QLatin1String("1"))
        Porc->setCurrentIndex(porcentaje.toInt() < Porc->count() ? porcentaje.toInt() : -1);
    else if (porcentaje == QLatin1String("2"))
        Porc->setCurrentIndex(-1);
    // Sence cells by year and month.
    const vt::f29::SenceStates s = vt::f29::senceStates(gAnoTrabajo, gMesTrabajo);
    // cell31 has three states: negative leaves the cell as it is, 1 enables it and 0 disables it.
    // Cell 32 is set on each run.
    if (s.cell31 >= 0)
        tnoMonto(31)->setEnabled(s.cell31 == 1);
    tnoMonto(32)->setEnabled(s.cell32 == 1);
    if (version_ == vt::f29::WithholdingsVersion::v2008)
        tnoMonto(35)->setEnabled(gSesionLibros.nTipoIngreso != 0);
}

// Loads the amounts kept by code in the store, as far as the layout and the period have them; the
// 2008 layout has none. Periods are yyyymm text, so comparing them as strings gives the order in
// time.
void WithholdingsPage::showStoreRows()
{
    const QString periodo = PeriodoActual();
    const bool v2020 = version_ == vt::f29::WithholdingsVersion::v2020;
    if (version_ == vt::f29::WithholdingsVersion::v2008)
        return;
    if (v2020) {
        if (periodo >= QLatin1String("202001"))
            if (TextNumero* c767 = cell(QStringLiteral("tnoLin51_c767")))
                setCellValue(c767, readCode(QStringLiteral("767")));
        TextNumero* c776 = tnoMonto(36);
        if (vt::f29::code776Enabled(periodo, gMesTrabajo, TipoRegimenContrib())) {
            c776->setEnabled(true);
            readStoreCells(QStringLiteral("'776'"), {{QStringLiteral("776"), 36}},
                           QStringLiteral("No se puede recuperar el codigo 776"));
        } else {
            // A closed 776 is shown as 0 without being read. If no read of it failed before, the
            // next commitStored writes that 0 to the store.
            c776->setEnabled(false);
            setCellValue(c776, 0);
        }
    }
    // Code 751 is in cell 36 on the 2014 layout and in cell 37 on the other two. commitStored uses
    // the same numbers, so both must change together.
    const int c751 = version_ == vt::f29::WithholdingsVersion::v2014 ? 36 : 37;
    if (periodo >= QLatin1String("201410")) {
        readStoreCells(QStringLiteral("'751'"), {{QStringLiteral("751"), c751}},
                       QStringLiteral("No se puede recuperar el codigo 751"));
        // The two adjustment texts are not shown on the page: netPpmDialog uses them to choose the
        // dialog behind cell 12. A null column counts as "0", and after a failure or without a row
        // they keep their earlier content.
        double numErr = 0;
        auto rs = TraerAjustePPM(numErr);
        if (numErr != 0) {
            plainBox(QStringLiteral("No se puede recuperar las variables de ajuste y descuento ppm"));
        } else if (rs.isOpen() && rs.moveFirst() && !rs.eof()) {
            auto texto = [&rs](const char* col) {
                const QVariant v = rs.value(QString::fromLatin1(col));
                return v.isNull() ? QStringLiteral("0") : vt::locale::CStr(v);
            };
            ppmIngreA_ = texto("ppmIngreA");
            ppmAjuste_ = texto("ppmAjuste");
        }
    }
    if (version_ != vt::f29::WithholdingsVersion::v2014 && periodo >= QLatin1String("201503"))
        readStoreCells(QStringLiteral("'760'"), {{QStringLiteral("760"), 38}},
                       QStringLiteral("No se puede recuperar el codigo 760"));
    if (!v2020)
        return;
    // Loan repayment rows.
    if (periodo >= QLatin1String("202109"))
        CargaFichaContribuyente();
    // The period and TipoContrib decide which of the codes 49, 155, 156 and 157 are open and which
    // are reset. From September 2021 the taxpayer's record has to be loaded first, as just done,
    // because TipoContrib is read from it.
    const vt::f29::LoanCells l = vt::f29::loanCells(periodo, gFichaContribuyente.TipoContrib);
    auto zero = [this](const char* codigo) { writeCode(QString::fromLatin1(codigo), 0); };
    tnoMonto(39)->setEnabled(l.cells39and40);
    tnoMonto(40)->setEnabled(l.cells39and40);
    tnoMonto(41)->setEnabled(l.cells41and42);
    tnoMonto(42)->setEnabled(l.cells41and42);
    if (l.cells39and40) {
        setCellValue(tnoMonto(39), readCode(QStringLiteral("49")));
        setCellValue(tnoMonto(40), readCode(QStringLiteral("155")));
    }
    if (l.cells41and42) {
        setCellValue(tnoMonto(41), readCode(QStringLiteral("156")));
        setCellValue(tnoMonto(42), readCode(QStringLiteral("157")));
    }
    // These resets go straight to the code store; they do not change what cells 39 to 42 show.
    if (l.zero49and155) {
        zero("49");
        zero("155");
    }
    if (l.zero156)
        zero("156");
    if (l.zero157)
        zero("157");
}

void WithholdingsPage::displayLast()
{
    const QString periodo = PeriodoActual();
    const bool v2020 = version_ == vt::f29::WithholdingsVersion::v2020;
    if (v2020 || version_ == vt::f29::WithholdingsVersion::v2015) {
        // Entry i is the code whose form line is written beside label i, so the order must follow
        // the labels. The loop bound below is this table's length, 21; the 2020 layout reads 22
        // codes from its own table.
        static const char* const k2015[21] = {"760", "50", "48",  "151", "153", "54",  "56", "588", "589", "62", "123",
                                              "703", "66", "723", "152", "70",  "595", "91", "92",  "93",  "94"};
        const int n = v2020 ? 22 : 21;
        for (int i = 0; i < n; ++i) {
            QLabel* l = label(vt::f29::arrayName("lbllinea", i));
            if (!l)
                continue;
            // From July 2015 the line number is looked up by code. Before that, labels 0 to 16
            // simply count from 46 to 62, and the labels after them keep their text.
            if (periodo >= QLatin1String("201507")) {
                const char* codigo = v2020 ? vt::f29::kWithholdingsLabelCodes[i] : k2015[i];
                l->setText(QString::number(TraerLineaCodigoF29(QString::fromLatin1(codigo))).trimmed());
            } else if (i <= 16) {
                l->setText(QString::number(46 + i));
            }
        }
    }
    if (v2020 && gAnoTrabajo >= 2020) {
        if (QLabel* l = label(QStringLiteral("lblfrm(4)")))
            l->setText(
                QStringLiteral("Retención de Impuesto con tasa de 11.5% sobre las rentas del Art.42 N°2, Art. 74 "
                               "N°2 LIR"));
        if (QLabel* l = label(QStringLiteral("lblfrm(15)")))
            l->setText(QStringLiteral(" 2da. Categoría Art.84 b) (tasa 11.5%)"));
    }
}

// Brings the rate typed in cell 10 to its final form and saves it as the month's rate. The
// decimals follow the adjusted rate, not the typed one, and the cell is rewritten only when the
// adjustment changed it.
void WithholdingsPage::keepTypedRate()
{
    TextNumero* c10 = tnoMonto(10);
    if (!c10)
        return;
    const bool older =
        version_ == vt::f29::WithholdingsVersion::v2014 || version_ == vt::f29::WithholdingsVersion::v2008;
    // The rate dialog's own rules for its typed rate: those of the layouts up to 2008 leave it as typed.
    double tasa = amount(10);
    if (version_ != vt::f29::WithholdingsVersion::v2008)
        tasa = vt::f29::AjustaTasaPPM(tasa, PeriodoActual().toInt());
    c10->setDecimales(older ? vt::f29::rateDecimalsOld(tasa) : vt::f29::rateDecimals(tasa));
    if (tasa != amount(10))
        setCellValue(c10, tasa);
    // Three outcomes are told apart: a failed save that is no hold shows err.text in a plain box;
    // a hold goes to showF29Failure; and so does a save that succeeded but left an error in err.
    vt::db::Error err;
    // Another program's hold names the file, as every refusal by a hold does.
    if (!vt::f29::saveTypedPpmRate(tasa, err) && !vt::db::heldByAnotherProgram(err))
        plainBox(QStringLiteral("No se pudo grabar la tasa de PPM del mes: ") + err.text);
    else if (!err.ok())
        vt::f29::showF29Failure(QString(), err);
}

// The order matters: a typed rate is adjusted first, so the exclusion rule and the copy to the
// month's close both see the adjusted rate.
void WithholdingsPage::commitStart(int index)
{
    // A rate typed here is the month's rate, as if typed in the rate dialog.
    if (index == 10 && mCambio)
        keepTypedRate();
    // For a cell with an exclusion, lossRefused weighs its amount against the rate and credit
    // cells paired with it. An entry with notice 0 carries its own text; the others point to a
    // numbered notice.
    const vt::f29::LossExclusion* e = vt::f29::lossExclusionFor(index);
    if (e && vt::f29::lossRefused(amount(index), amount(e->rateCell), amount(e->creditCell))) {
        if (e->notice == 0) {
            vt::msg::beep();
            vt::msg::MsgBox(QString::fromUtf8(e->text), Buttons::Ok, Icon::Information, vt::msg::programTitle());
            tnoMonto(index)->setText(QStringLiteral("0"));
        } else if (!*noticeFlag(e->notice)) {
            // Reached only while that notice is closed. The cell is zeroed before the notice
            // opens, so the refused amount is already gone while the user reads it.
            tnoMonto(index)->setText(QStringLiteral("0"));
            showNotice(e->notice);
        }
    }
    // Done at each commit, whichever cell was left, and after a refused amount has been reset.
    vt::f29::copyRatesToMonthClose(amount(10), amount(15), amount(20));
}

// Whichever cell was left, all the store cells of the layout are written. The indexes must match
// those in showStoreRows. Code 767 is missing here because namedCellLeft stores it.
void WithholdingsPage::commitStored(int index)
{
    (void)index;
    switch (version_) {
    case vt::f29::WithholdingsVersion::v2020:
        writeStoreCell(36, QStringLiteral("776"), QStringLiteral("No se pudo grabar el codigo 776"));
        writeStoreCell(37, QStringLiteral("751"), QStringLiteral("No se pudo grabar el codigo 751"));
        // The same period limit as the read in showStoreRows: before March 2015 cell 38 is neither
        // read nor written.
        if (PeriodoActual() >= QLatin1String("201503"))
            writeStoreCell(38, QStringLiteral("760"), QStringLiteral("No se pudo grabar el codigo 760"));
        break;
    case vt::f29::WithholdingsVersion::v2015:
        writeStoreCell(37, QStringLiteral("751"), QStringLiteral("No se pudo grabar el codigo 751"));
        writeStoreCell(38, QStringLiteral("760"), QStringLiteral("No se pudo grabar el codigo 760"));
        break;
    case vt::f29::WithholdingsVersion::v2014:
        writeStoreCell(36, QStringLiteral("751"), QStringLiteral("no se puede grabar el codigo 751"));
        break;
    case vt::f29::WithholdingsVersion::v2008: break;
    }
}

// Decides the cells whose dialog depends on other amounts or on the period, and leaves the rest to
// LatePage. The cases handled here look for no book and do not call TomaMontoActualCodigo.
// detailDialog repeats these conditions, so a change here has to be made there too.
void WithholdingsPage::openDetail(int index)
{
    const QString periodo = PeriodoActual();
    const vt::f29::PageCell* c = layout().cell(index);
    const vt::f29::DetailEntry* d = layout().detail(index);
    if (!c || !d) {
        LatePage::openDetail(index);
        return;
    }
    switch (index) {
    case 9:
    case 10:
    case 11:
        // Set even when only a notice appears or nothing opens. If a dialog does open, openDialog
        // replaces the line with the entry's own.
        gLineaF29 = 52;
        gCodigoF29 = static_cast<int16_t>(c->code);
        if (amount(8) != 0)
            showNotice(5);
        else if (index == 11 || vt::f29::ppmCellsEnabled(periodo, gRegimen14Bis))
            openDialog(*d, c->code);
        return;
    case 12: {
        // The dialog's name depends on the data of the moment, so it goes into a copy; the
        // layout's entry stays unchanged and its properties are passed on as they are.
        vt::f29::DetailEntry neto = *d;
        neto.dialog = netPpmDialog();
        openDialog(neto, 62);
        return;
    }
    case 15:
    case 16:
        gLineaF29 = 53;
        gCodigoF29 = static_cast<int16_t>(c->code);
        if (amount(13) != 0) {
            // Of the two cells only 15 is zeroed, not on the 2020 layout, and not while notice 8
            // is already open.
            if (index == 15 && version_ != vt::f29::WithholdingsVersion::v2020 && !gMsg8Abierto)
                tnoMonto(15)->setText(QStringLiteral("0"));
            showNotice(8);
        } else {
            openDialog(*d, c->code);
        }
        return;
    case 31:
        if (vt::f29::code721DialogOpens(gAnoTrabajo, gMesTrabajo))
            openDialog(*d, 721);
        return;
    default: LatePage::openDetail(index);
    }
}

// Used by openDetail and detailDialog, so both name the same dialog. On the 2008 layout
// gRegimen14Bis alone decides: -1 gives Dbx25 and other values Dbx26. The other layouts also weigh
// the period and the two texts read by showStoreRows.
QString WithholdingsPage::netPpmDialog() const
{
    if (version_ == vt::f29::WithholdingsVersion::v2008)
        return gRegimen14Bis == -1 ? QStringLiteral("Dbx25") : QStringLiteral("Dbx26");
    return vt::f29::netPpmDialog(PeriodoActual(), gRegimen14Bis, ppmAjuste_, ppmIngreA_);
}

QString WithholdingsPage::detailDialog(int index) const
{
    // The same choices as openDetail: a notice, or a dialog closed for the period, opens none.
    const vt::f29::DetailEntry* d = layout().detail(index);
    if (!layout().cell(index) || !d)
        return LatePage::detailDialog(index);
    switch (index) {
    case 9:
    case 10:
    case 11:
        // With cell 8 at 0, cell 11 names its dialog in any period, while 9 and 10 do so only when
        // the PPM cells are enabled. With 500 in cell 8 none of the three does.
        return amount(8) == 0 && (index == 11 || vt::f29::ppmCellsEnabled(PeriodoActual(), gRegimen14Bis)) ? d->dialog
                                                                                                           : QString();
    case 12: return netPpmDialog();
    case 15:
    case 16: return amount(13) == 0 ? d->dialog : QString();
    case 31: return vt::f29::code721DialogOpens(gAnoTrabajo, gMesTrabajo) ? d->dialog : QString();
    default: return LatePage::detailDialog(index);
    }
}

// Code 767 belongs to a cell known by name, so it is stored when that cell is left and not in
// commitStored.
void WithholdingsPage::namedCellLeft(const QString& name)
{
    if (name != QLatin1String("tnoLin51_c767"))
        return;
    if (TextNumero* c = cell(name))
        writeCode(QStringLiteral("767"), c->value());
}

void WithholdingsPage::boxClicked(const QString& name)
{
    if (name == QLatin1String("Chec750"))
        validacodigo750();
}

void WithholdingsPage::validacodigo750()
{
    QCheckBox* b = box(QStringLiteral("Chec750"));
    if (!b)
        return;
    // The message does not stop the change: b750 is stored as the box stands, 1 or 0.
    if (b->isChecked() && amount(8) > 0)
        vt::msg::MsgBox(QStringLiteral("Para marcar codigo 750 el codigo 30 no debe tener valor"), Buttons::Ok,
                        Icon::Exclamation, vt::msg::programTitle());
    writeColumn(QStringLiteral("b750"), b->isChecked() ? 1 : 0);
}

void WithholdingsPage::porcClicked()
{
    // The conditions run in this order and the first that fails ends the method with nothing
    // written: the page must have been read, the record must be there, and it must accept the
    // edit.
    if (!readBeforeInteraction() || !gRsF29.isOpen() || !gRsF29.moveFirst() || !gRsF29.edit())
        return;
    // The position is stored as text, "1" for 3 %, the form displayExtras reads back. With no item
    // chosen the column keeps its value, and update still ends the edit.
    if (Porc->currentIndex() >= 0)
        gRsF29.setValue(QStringLiteral("Porcentaje"), QString::number(Porc->currentIndex()));
    gRsF29.update();
}

// --- Article 37 --------------------------------------------------------------------------------

frmF29_4_2008::frmF29_4_2008(QWidget* parent) : LatePage(vt::f29::article37Layout(), parent)
{
    setObjectName(QStringLiteral("frmF29_4_2008"));
}

void frmF29_4_2008::afterLoad()
{
    if (QLabel* l = label(QStringLiteral("lblfrm(13)")))
        l->setText(vt::f29::article37Line3Caption(PeriodoActual()));
    for (int i : {3, 4, 5, 6})
        tnoMonto(i)->setNavegar(true);
    // The flag is added to the current state, so other window state flags are kept.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmF29_4_2008::displayLast() { numberLines(vt::f29::article37LineBase(PeriodoActual()), 10); }

// --- Article 42 --------------------------------------------------------------------------------

Article42Page::Article42Page(bool with2014, QWidget* parent)
    : LatePage(vt::f29::article42Layout(with2014), parent), with2014_(with2014)
{
    setObjectName(layout().window);
    // Makes openDetail skip TomaMontoActualCodigo on this page, also for cells with a store row.
    takesStoreAmount_ = false;
}

void Article42Page::showStoreRows()
{
    if (!with2014_)
        return;
    // One query reads the three codes, so they fail together: after a failure commitStored writes
    // none of them.
    readStoreCells(QStringLiteral("'752', '753', '754'"),
                   {{QStringLiteral("752"), 24}, {QStringLiteral("753"), 25}, {QStringLiteral("754"), 26}},
                   QStringLiteral("No se puede recuperar los codigos 752, 753, 754"));
}

void Article42Page::displayLast()
{
    if (!with2014_)
        return;
    numberLines(vt::f29::article42LineBase(PeriodoActual()), 20);
}

void Article42Page::commitStored(int index)
{
    (void)index;
    if (!with2014_)
        return;
    for (int i = 24; i <= 26; ++i) {
        // Cells 24 to 26 stand for codes 752 to 754 in order: cell 25 gives 752 + 25 - 24 = 753.
        // The map in showStoreRows has the same pairs.
        const QString codigo = QString::number(752 + i - 24);
        writeStoreCell(i, codigo, QStringLiteral("no se puede grabar el codigo ") + codigo);
    }
}

// --- advances and remainders -------------------------------------------------------------------

AdvancesPage::AdvancesPage(vt::f29::AdvancesVersion version, QWidget* parent)
    : LatePage(vt::f29::advancesLayout(version), parent), version_(version)
{
    setObjectName(layout().window);
}

// The cell numbers differ by layout: the navegar cells are 11 and 14 on the old one, and 14 and 17
// on the others. The old layout needs nothing more; the other two then enable cells by their own
// rules for the period.
void AdvancesPage::afterLoad()
{
    const QString periodo = PeriodoActual();
    if (version_ == vt::f29::AdvancesVersion::old) {
        for (int i : {11, 14})
            tnoMonto(i)->setNavegar(true);
        return;
    }
    for (int i : {14, 17})
        tnoMonto(i)->setNavegar(true);
    if (version_ == vt::f29::AdvancesVersion::v2014) {
        // Cells 28, 29 and 32 are open in any period of this layout, while 30, 18 and 21 depend on
        // the working year and month.
        const vt::f29::AdvancesJanuary j = vt::f29::advancesJanuaryStates(gAnoTrabajo, gMesTrabajo);
        for (int i : {28, 29, 32})
            tnoMonto(i)->setEnabled(true);
        tnoMonto(30)->setEnabled(j.cell30);
        tnoMonto(18)->setEnabled(j.cells18and21);
        tnoMonto(21)->setEnabled(j.cells18and21);
        return;
    }
    const vt::f29::Advances2008States s = vt::f29::advances2008States(periodo, gMesTrabajo);
    tnoMonto(28)->setEnabled(s.cells28and29);
    tnoMonto(29)->setEnabled(s.cells28and29);
    tnoMonto(30)->setEnabled(s.cell30);
    // This state can only switch cell 31 off. When it is false, the cell keeps the state it
    // already had.
    if (s.cell31Off)
        tnoMonto(31)->setEnabled(false);
    tnoMonto(32)->setEnabled(s.cell32);
}

void AdvancesPage::displayLast()
{
    if (version_ == vt::f29::AdvancesVersion::old)
        return;
    for (int i : {14, 15, 16, 25})
        tnoMonto(i)->setEnabled(false);
    if (version_ != vt::f29::AdvancesVersion::v2014)
        return;
    numberLines(vt::f29::advancesLineBase(PeriodoActual()), 20);
}

// refundCap compares the cell with the amounts in cells 1 and 2. If it asks for an adjustment, the
// message appears while the typed amount is still shown; then the value it gives replaces that
// amount and the focus returns to the cell.
void AdvancesPage::commitStart(int index)
{
    const vt::f29::RefundCap r = vt::f29::refundCap(index, amount(1), amount(2));
    if (!r.adjust)
        return;
    vt::msg::beep();
    vt::msg::MsgBox(r.message, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
    setCellValue(tnoMonto(index), r.value);
    tnoMonto(index)->setFocus();
}

// --- registration ------------------------------------------------------------------------------

void registerLatePages()
{
    // Each page is installed under a name equal to its class name, the name it is opened by. A new
    // layout class needs its own line here.
    installPage<frmF29_3_2020>(QStringLiteral("frmF29_3_2020"));
    installPage<frmF29_3_2015>(QStringLiteral("frmF29_3_2015"));
    installPage<frmF29_3_2014>(QStringLiteral("frmF29_3_2014"));
    installPage<frmF29_3_2008>(QStringLiteral("frmF29_3_2008"));
    installPage<frmF29_4_2008>(QStringLiteral("frmF29_4_2008"));
    installPage<frmF29_5_2014>(QStringLiteral("frmF29_5_2014"));
    installPage<frmF29_5_2008>(QStringLiteral("frmF29_5_2008"));
    installPage<frmF29_6_2014>(QStringLiteral("frmF29_6_2014"));
    installPage<frmF29_6_2008>(QStringLiteral("frmF29_6_2008"));
    installPage<frmF29_6Old>(QStringLiteral("frmF29_6Old"));
}

} // namespace vt::pages
