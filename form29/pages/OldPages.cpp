// The Form 29 page windows of the layouts before April 2008: pages 1 to 5 in the layout before 2006
// (frmF29_1Old ... frmF29_5Old) and of January 2006 to March 2008 (frmF29_1 ... frmF29_5), and page 6 of
// the latter (frmF29_6).

#include "form29/pages/OldPages.h"

#include "form29/feed/FeedSteps.h"
#include "form29/pages/L4L6L7_NG.h"
#include "form29/pages/PageWindows.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "form29/LineCode.h"
#include "form29/OldPageLayouts.h"
#include "form29/OldPageRules.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMetaObject>

#include <algorithm>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::pages {

namespace {

// Looks the name up in the session's window table. A name that is absent, or present with an empty
// function, does nothing, so callers may ask for a window that was never installed.
void showWindow(const QString& name)
{
    const auto& ventanas = vt::session::routines().windows;
    const auto it = ventanas.find(name);
    if (it != ventanas.end() && it->second)
        it->second();
}

void warn(const QString& texto)
{
    vt::msg::beep();
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

} // namespace

// --- shared -------------------------------------------------------------------------------------

OldPageWindow::OldPageWindow(const vt::f29::PageLayout& layout, int detailLine, QWidget* parent)
    : PageWindow(layout, parent), detailLine_(detailLine)
{}

void OldPageWindow::initialGlobals()
{
    if (detailLine_ != 0) {
        gCodigoF29 = -1;
        gLineaF29 = static_cast<int16_t>(detailLine_);
    }
    gMontoLineaF29.clear();
}

// The cell's text is converted at each call, so a rule sees what is on screen now, not what was
// last stored. A cell the layout lacks counts as 0, so tests against zero treat it as empty.
double OldPageWindow::amount(int index) const
{
    const TextNumero* c = tnoMonto(index);
    return c ? TextoAReal(c->text()) : 0;
}

// Properties go into the session's map before the window opens, since the dialog takes its input
// from there. A property with fromCell of 0 or more carries that cell's current amount as a
// number; a negative fromCell means the fixed value of the table is used.
void OldPageWindow::showDialog(const QString& dialog, const std::vector<vt::f29::DetailProperty>& properties)
{
    QVariantMap& props = vt::session::dialogProperties(dialog);
    for (const vt::f29::DetailProperty& p : properties)
        props[p.name] = p.fromCell >= 0 ? QVariant(amount(p.fromCell)) : p.value;
    showWindow(dialog);
}

// Returns false only when AbreVentanaLibro does; a cell with no detail entry, an ordinary dialog
// and a skipped book all return true. openDetail turns this result into detailStopped.
bool OldPageWindow::openTableDetail(int index)
{
    const vt::f29::DetailEntry* d = layout().detail(index);
    const vt::f29::PageCell* c = layout().cell(index);
    if (!d || !c)
        return true;
    if (d->line != 0) {
        gLineaF29 = static_cast<int16_t>(d->line);
        gCodigoF29 = static_cast<int16_t>(d->code != 0 ? d->code : c->code);
    }
    // kBookWindowDetail is a marker and not a window name: any other name is opened as a dialog,
    // while the marker goes on to the book window below.
    if (d->dialog != QLatin1String(vt::f29::kBookWindowDetail)) {
        showDialog(d->dialog, d->properties);
        return true;
    }
    // For a book entry the properties are parameters of this method and never reach a dialog:
    // libro is the book number, ninguno the list of positions in gValoresIni to test. The
    // empty-list test below is needed because all_of is true for an empty list, which would keep
    // an entry without ninguno from ever opening its book.
    int libro = 0;
    QVariantList ninguno;
    for (const vt::f29::DetailProperty& p : d->properties) {
        if (p.name == QLatin1String("libro"))
            libro = p.value.toInt();
        else if (p.name == QLatin1String("ninguno"))
            ninguno = p.value.toList();
    }
    // The books feed "NONE" for figures the period's books do not carry: there is no book to
    // open, only the form to recalculate.
    if (!ninguno.isEmpty() && std::all_of(ninguno.begin(), ninguno.end(), [](const QVariant& n) {
            return gValoresIni[n.toInt()] == QLatin1String("NONE");
        }))
        return true;
    return AbreVentanaLibro(static_cast<int16_t>(libro));
}

void OldPageWindow::openDetail(int index) { detailStopped = !openTableDetail(index); }

// The book marker becomes an empty name, so the caller is never given the marker as if it were a
// dialog.
QString OldPageWindow::detailDialog(int index) const
{
    const QString dialogo = PageWindow::detailDialog(index);
    return dialogo == QLatin1String(vt::f29::kBookWindowDetail) ? QString() : dialogo;
}

// detailStopped works once: it suppresses the frame's follow-up for the opening that was stopped
// and is reset here, so that the next cell's detail is followed up normally.
void OldPageWindow::afterDetail(int index)
{
    if (detailStopped) {
        detailStopped = false;
        return;
    }
    PageWindow::afterDetail(index);
}

// Fills the two named cells from the first row of the form's recordset. A page without one of them
// skips it, so all the pages can share this method; with no open recordset or no row, the cells
// keep their content.
void OldPageWindow::displayLast()
{
    if (!gRsF29.isOpen() || !gRsF29.moveFirst())
        return;
    for (const char* n : {"tnoLin33_c77", "tnoLin33_c89"})
        if (TextNumero* c = cell(QLatin1String(n)))
            showValue(c, gRsF29.value(QLatin1String(n) == QLatin1String("tnoLin33_c77") ? "ndc77" : "ndc89"), true);
}

// --- page 2 -------------------------------------------------------------------------------------

Page2Window::Page2Window(bool old, QWidget* parent) : OldPageWindow(vt::f29::layoutF29_2(old), 13, parent), old_(old) {}

// Runs only in the later layout: a zero in cell 17 forces cell 7 to zero on display, whatever
// amount was loaded there.
void Page2Window::displayExtras()
{
    // No debit notes received: their count is not shown either.
    if (!old_ && amount(17) == 0)
        setCellValue(tnoMonto(7), 0);
}

// Only this cell is handled, and only when Dbx55 is installed. The remainder is read from the
// cell's text at the moment of opening, so the dialog gets the amount on screen.
void Page2Window::namedCellNavegar(const QString& name)
{
    if (name != QLatin1String("tnoLin33_c77") || !windowInstalled(QStringLiteral("Dbx55")))
        return;
    QVariantMap& props = vt::session::dialogProperties(QStringLiteral("Dbx55"));
    props[QStringLiteral("cCaption")] = QStringLiteral("Remanente de crédito fiscal período siguiente");
    props[QStringLiteral("fRemMesSig")] = TextoAReal(cell(name)->text());
    showWindow(QStringLiteral("Dbx55"));
}

// --- page 3 -------------------------------------------------------------------------------------

Page3Window::Page3Window(bool old, QWidget* parent) : OldPageWindow(vt::f29::layoutF29_3(old), 0, parent), old_(old)
{
    // The rate box stands on the workshop line, after its text.
    Porc = new QComboBox(this);
    Porc->setObjectName(QStringLiteral("Porc"));
    if (QLabel* texto = label(QStringLiteral("lblfrm(11)"))) {
        auto* grilla = qobject_cast<QGridLayout*>(texto->parentWidget()->layout());
        const int i = grilla ? grilla->indexOf(texto) : -1;
        if (i >= 0) {
            // The position and spans must be read before the label leaves the grid, because index
            // i refers to the item being removed. The new box then takes the same position and
            // spans, holding the label and the combo side by side.
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            grilla->getItemPosition(i, &fila, &columna, &filas, &columnas);
            grilla->removeWidget(texto);
            auto* caja = new QWidget(texto->parentWidget());
            auto* linea = new QHBoxLayout(caja);
            linea->setContentsMargins(0, 0, 0, 0);
            texto->setParent(caja);
            texto->setWordWrap(false);
            Porc->setParent(caja);
            linea->addWidget(texto);
            linea->addWidget(Porc);
            // The stretch takes the spare width, which keeps the combo next to its text.
            linea->addStretch(1);
            grilla->addWidget(caja, fila, columna, filas, columnas);
        }
    }
    // The activated signal comes from the user's choice only, not from setCurrentIndex, so showing
    // the stored rate does not write it back.
    connect(Porc, &QComboBox::activated, this, [this] { Porc_Click(); });
}

// The regime global holds -1 for inside Art. 14 bis, 0 for outside and 1 for not yet stated. With
// 1 the cells stay enabled, and openDetail asks for the regime when the detail is opened.
void Page3Window::afterLoad()
{
    // Line 43 is the taxpayer's own only outside the Art. 14 bis regime.
    const bool propio = gRegimen14Bis != -1;
    for (int i : {8, 9, 10})
        if (TextNumero* c = tnoMonto(i))
            c->setEnabled(propio);
    for (int i : {9, 10})
        if (TextNumero* c = tnoMonto(i))
            c->setNavegar(propio);
    // The count test keeps the rates from being added twice if the page loads again. Adding items
    // to an empty combo selects the first one, so the selection is cleared to avoid showing 1.5 %
    // when nothing is stored.
    if (Porc->count() == 0) {
        Porc->addItems({QStringLiteral("1.5 %"), QStringLiteral("3 %")});
        Porc->setCurrentIndex(-1);
    }
    displayExtras();
}

// With no items yet, no row, or a stored value that matches no list entry, the selection stays as
// it is.
void Page3Window::displayExtras()
{
    if (Porc->count() == 0 || !gRsF29.isOpen() || !gRsF29.moveFirst())
        return;
    if (const auto i = vt::f29::porcentajeListIndex(gRsF29.value(QStringLiteral("Porcentaje"))))
        Porc->setCurrentIndex(*i);
}

// Stores the position in the list, not the rate: choosing 3 % writes "1". If the update fails, the
// edit is cancelled before the message and the stored choice is shown again, so the box does not
// display a rate that was not saved.
void Page3Window::Porc_Click()
{
    if (Porc->currentIndex() < 0 || !readBeforeInteraction())
        return;
    if (!gRsF29.isOpen() || !gRsF29.moveFirst() || !gRsF29.edit())
        return;
    gRsF29.setValue(QStringLiteral("Porcentaje"), QString::number(Porc->currentIndex()));
    if (!gRsF29.update()) {
        gRsF29.cancelUpdate();
        vt::msg::MsgBox(QStringLiteral("No se pudo grabar la tasa del taller artesanal en el Formulario 29."),
                        Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
        displayExtras();
    }
}

// An installed notice window is opened and this method leaves the flag alone. Only the substitute
// message box sets the flag, and holds it for as long as the box is up, so a cell event arriving
// meanwhile does not raise the same notice again.
void Page3Window::notice(const char* window, bool& abierto, const QString& texto)
{
    vt::msg::beep();
    const QString nombre = QLatin1String(window);
    const auto& ventanas = vt::session::routines().windows;
    const auto it = ventanas.find(nombre);
    if (it != ventanas.end() && it->second) {
        it->second();
        return;
    }
    abierto = true;
    vt::msg::MsgBox(texto, Buttons::Ok, Icon::Information, vt::msg::programTitle());
    abierto = false;
}

// The line number in the text is looked up from code 563 instead of being fixed, so it follows the
// form's line table.
void Page3Window::noticeMsg5()
{
    if (gMsg5Abierto)
        return;
    notice("Msg5", gMsg5Abierto,
           QStringLiteral("Para poder ingresar datos en los Códigos 563 ó 115 ó 68 de la línea ")
               + QString::number(TraerLineaCodigoF29(QStringLiteral("563")))
               + QStringLiteral(", debe dejar el valor del Monto Pérdida Art. 90 (Código 30) en CERO."));
}

void Page3Window::noticeMsg8()
{
    if (gMsg8Abierto)
        return;
    notice("Msg8", gMsg8Abierto,
           QStringLiteral("Para poder ingresar datos en los Códigos 542 ó 122 de la línea ")
               + QString::number(TraerLineaCodigoF29(QStringLiteral("542")))
               + QStringLiteral(", debe dejar el valor del Monto Pérdida Art. 90 (Código 565) en CERO."));
}

// A loss and the PPM rate or credit of the same line exclude each other, and here the loss just
// entered gives way. For example, 50000 in cell 8 with 1.5 in cell 10 puts cell 8 back to 0 and
// shows Msg2. Cell 13 is checked against 15 and 16, and cell 18 against 20 and 21.
void Page3Window::commitStart(int index)
{
    const double monto = amount(index);
    if (index == 8 && monto != 0 && (amount(10) != 0 || amount(11) != 0) && !gMsg2Abierto) {
        setCellValue(tnoMonto(8), 0);
        notice("Msg2", gMsg2Abierto,
               QStringLiteral("Para ingresar datos en el Código 30 Monto Pérdida Art. 90 y suspender el pago de PPM, "
                              "debe dejar en CERO la tasa de los PPM que se ingresó en el Código 115 y/o el crédito "
                              "ingresado en el código 68."));
    } else if (index == 13 && monto != 0 && (amount(15) != 0 || amount(16) != 0) && !gMsg7Abierto) {
        setCellValue(tnoMonto(13), 0);
        notice("Msg7", gMsg7Abierto,
               QStringLiteral("Para ingresar datos en el Código 565 Monto Pérdida Art. 90 y suspender el pago de PPM, "
                              "debe dejar en CERO la tasa de los PPM que se ingresó en el Código 542 y/o el crédito "
                              "ingresado en el código 122."));
    } else if (!old_ && index == 18 && monto != 0 && (amount(20) != 0 || amount(21) != 0)) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Para ingresar datos en el Código 700 Monto Pérdida Art. 90 y suspender el pago "
                                       "de PPM, debe dejar en CERO la tasa de los PPM que se ingresó en el Código 702 "
                                       "y/o el crédito ingresado en el código 711."),
                        Buttons::Ok, Icon::Information, vt::msg::programTitle());
        setCellValue(tnoMonto(18), 0);
    }
    // Runs for every cell committed, not just the loss cells, so the month close receives the
    // current rates. The older layout passes no third rate, which is different from passing a rate
    // of 0.
    vt::f29::carryPpmRatesToMonthClose(amount(10), amount(15), old_ ? std::nullopt : std::optional<double>(amount(20)));
}

// Cells 9 to 12, 15, 16 and 20 have rules that come before the detail table; a case that breaks
// out of the switch, and any other cell, goes on to the table. The stop flag is cleared first
// because several branches return without setting it.
void Page3Window::openDetail(int index)
{
    detailStopped = false;
    // Takes the code of the cell itself, unlike openTableDetail, which prefers the code of the
    // detail entry. The branches that return early call it because they never reach
    // openTableDetail.
    const auto lineaYCodigo = [&] {
        if (const vt::f29::DetailEntry* d = layout().detail(index)) {
            gLineaF29 = static_cast<int16_t>(d->line);
            gCodigoF29 = static_cast<int16_t>(layout().cell(index)->code);
        }
    };
    // Besides warning, this stops the detail, so afterDetail skips the frame's follow-up until the
    // regime has been stated.
    const auto sinRegimen = [&](const char* texto) {
        warn(QString::fromUtf8(texto));
        detailStopped = true;
    };
    switch (index) {
    // The loss in cell 8 is tested before the regime: with a loss the notice appears whatever the
    // regime is. Inside Art. 14 bis (-1) nothing opens, in line with these cells being disabled in
    // afterLoad.
    case 9:
    case 10:
        lineaYCodigo();
        if (amount(8) != 0)
            noticeMsg5();
        else if (gRegimen14Bis == 0)
            showWindow(QStringLiteral("Dbx19"));
        else if (gRegimen14Bis == 1)
            sinRegimen("Antes de ingresar la Tasa, debe indicar si el contribuyente está o no acogido al Artículo 14 "
                       "Bis (Sección Datos del Contribuyente).");
        return;
    case 11:
        if (amount(8) != 0) {
            lineaYCodigo();
            noticeMsg5();
            return;
        }
        break;
    // Unlike the rate cells, this one has a dialog for each regime: Dbx25 inside Art. 14 bis and
    // Dbx26 outside it.
    case 12:
        lineaYCodigo();
        if (gRegimen14Bis == -1)
            showWindow(QStringLiteral("Dbx25"));
        else if (gRegimen14Bis == 0)
            showWindow(QStringLiteral("Dbx26"));
        else if (gRegimen14Bis == 1)
            sinRegimen("Antes de ingresar PPM Neto Determinado, debe indicar si el contribuyente está o no acogido al "
                       "Artículo 14 Bis (Sección Datos del Contribuyente).");
        return;
    case 15:
    case 16:
    case 20:
        if (index == 20 && old_)
            break;
        // The Art. 84 h) rate is tested against the mining loss, not against its own line's loss.
        if (amount(13) != 0) {
            lineaYCodigo();
            // Cells 15 and 20 are cleared, while cell 16 keeps its amount. The clearing has to
            // come before noticeMsg8, and is skipped when that notice is already open.
            if (index != 16 && !gMsg8Abierto)
                setCellValue(tnoMonto(index), 0);
            noticeMsg8();
            return;
        }
        break;
    default: break;
    }
    OldPageWindow::openDetail(index);
}

// Must change together with openDetail, or the name given here will differ from the window that
// opens. With 100 in cell 13, for example, cell 15 gives an empty name here and the Msg8 notice
// there. This method only reads: it sets no globals and clears no cells.
QString Page3Window::detailDialog(int index) const
{
    // The same choices as openDetail: notices and the regime warning open no dialog.
    switch (index) {
    case 9:
    case 10: return amount(8) == 0 && gRegimen14Bis == 0 ? QStringLiteral("Dbx19") : QString();
    case 11:
        if (amount(8) != 0)
            return {};
        break;
    case 12:
        return gRegimen14Bis == -1 ? QStringLiteral("Dbx25") : gRegimen14Bis == 0 ? QStringLiteral("Dbx26") : QString();
    case 15:
    case 16:
    case 20:
        if (!(index == 20 && old_) && amount(13) != 0)
            return {};
        break;
    default: break;
    }
    return OldPageWindow::detailDialog(index);
}

// --- page 6 -------------------------------------------------------------------------------------

frmF29_6::frmF29_6(QWidget* parent) : OldPageWindow(vt::f29::layoutF29_6(), 0, parent) {}

// The rule gets the index of the cell left together with cells 1 and 2, and decides both whether
// to adjust and the amount to put back. Without an adjustment the cell keeps what was typed.
void frmF29_6::commitStart(int index)
{
    const auto r = vt::f29::adjustAdvanceReturn(index, amount(1), amount(2));
    if (!r.ajusta)
        return;
    warn(r.mensaje);
    TextNumero* campo = tnoMonto(index);
    setCellValue(campo, r.monto);
    // The focus goes back once the leave that brought us here is over.
    QMetaObject::invokeMethod(
        this, [campo] { campo->setFocus(); }, Qt::QueuedConnection);
}

// --- registration -------------------------------------------------------------------------------

frmF29_1::frmF29_1() : OldPageWindow(vt::f29::layoutF29_1(false), 1) {}
frmF29_1Old::frmF29_1Old() : OldPageWindow(vt::f29::layoutF29_1(true), 1) {}
frmF29_4::frmF29_4() : OldPageWindow(vt::f29::layoutF29_4(false), 0) {}
frmF29_4Old::frmF29_4Old() : OldPageWindow(vt::f29::layoutF29_4(true), 0) {}
frmF29_5::frmF29_5() : OldPageWindow(vt::f29::layoutF29_5(false), 0) {}
frmF29_5Old::frmF29_5Old() : OldPageWindow(vt::f29::layoutF29_5(true), 0) {}

// Has to run before any of these pages is opened by name.
void registerOldPages()
{
    installPage<frmF29_1>(QStringLiteral("frmF29_1"));
    installPage<frmF29_1Old>(QStringLiteral("frmF29_1Old"));
    installPage<frmF29_2>(QStringLiteral("frmF29_2"));
    installPage<frmF29_2Old>(QStringLiteral("frmF29_2Old"));
    installPage<frmF29_3>(QStringLiteral("frmF29_3"));
    installPage<frmF29_3Old>(QStringLiteral("frmF29_3Old"));
    installPage<frmF29_4>(QStringLiteral("frmF29_4"));
    installPage<frmF29_4Old>(QStringLiteral("frmF29_4Old"));
    installPage<frmF29_5>(QStringLiteral("frmF29_5"));
    installPage<frmF29_5Old>(QStringLiteral("frmF29_5Old"));
    installPage<frmF29_6>(QStringLiteral("frmF29_6"));
    // The dialog is built anew at each opening and destroyed when runModal returns, so it keeps no
    // state of its own between openings.
    vt::session::routines().windows[QStringLiteral("L4L6L7_NG")] = [] {
        L4L6L7_NG dialogo;
        vt::msg::runModal(dialogo);
    };
}

} // namespace vt::pages
