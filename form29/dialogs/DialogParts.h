#pragma once
// Pieces every code detail dialog shares: the line heading (Picture1(0), Linea, Picture1(1),
// TotLin), the picture buttons, the amount fields that answer their own refusals, and the guide
// and help buttons ("L", "?") with F1.

#include "platform/db/HeldFile.h"

#include <QString>
#include <vector>

class BtnTR;
class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QLabel;
class QWidget;
class TextNumero;
namespace vt::db {
struct Error;
}

namespace vt::dialogs {

// The reads of a dialog's load, watched for another program's holds: the first that fails or meets
// one is told once, in one box naming the file. A dialog whose load was not all read is not shown:
// a field showing 0 or empty for a figure it could not read would be stored by its Ok. A failure
// the load told itself (showStoreFailure) fails it too, without a second box.
class LoadWatch {
public:
    LoadWatch();
    // True when the read succeeded (leido), no statement since the watch began met a hold and no
    // failure was told; otherwise the box (only the first time, and not for a failure told) and
    // false. archivo is the database read, named for a failure that is not a hold.
    bool reads(bool leido, const QString& archivo, const vt::db::Error& err);
    // The same for the whole load so far: false (told) when any of it failed.
    bool loaded();
    bool failed() const { return fallida_; }

private:
    vt::db::HeldFileWatch retenidos_;
    quint64 dichas_;
    bool fallida_ = false;
};

// Shows a dialog built and loaded while `carga` watched, unless its load failed (told).
template <class Dialog, class Run>
void runLoaded(LoadWatch& carga, Dialog& dialogo, Run run)
{
    if (carga.loaded())
        run(dialogo);
}

struct CodeHeading {
    QLabel* Linea = nullptr;
    TextNumero* TotLin = nullptr;
};
// The heading row, filled for gCodigoF29 and gMontoLineaF29 (MuestraLineaCodigo).
CodeHeading addCodeHeading(QDialog* dialog, QBoxLayout* layout);
// Shows the line and amount of the current cell in the heading again.
void showCodeHeading(const CodeHeading& heading);

// A label with its given name.
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& text);
// A store or read that failed: its text with OK and the exclamation icon, the program's title.
void showStoreFailure(const vt::db::Error& err);
// A read of the figures a dialog shows that failed: told, and a dialog already shown closes without
// storing, since its fields no longer hold the month's figures (during the load, its watch fails).
void figuresNotRead(QDialog* dialog, const vt::db::Error& err);

// What a detail dialog's fields showed when it last loaded. A detail loaded empty (every field 0)
// and closed as it loaded stores nothing: its Cerrar would write 0 over the figures typed on the
// page, whose detail was never given. Nor does one whose fields, as loaded, do not make the figure
// typed on the page over the detail stored earlier.
class LoadedFields {
public:
    void take(const QDialog* dialog);
    // Every field as it loaded.
    bool untouched(const QDialog* dialog) const;
    bool untouchedEmpty(const QDialog* dialog) const;

private:
    std::vector<double> valores_;
};

BtnTR* pictureButton(QWidget* parent, const QString& name, const QString& caption);
// Before a road out of `window` that does not move the focus stores its fields (Escape, the close
// box): the field being typed gets the check of leaving it, so a refused entry is answered and
// never stored. A click of a button takes the focus, and that runs the check already.
void checkFieldBeingLeft(QWidget* window);
// A whole-number amount field from minimo to maximo (decimals as given) that answers a refused
// entry with its message and puts "0" back.
TextNumero* amountField(QWidget* parent, const QString& name, double minimo, double maximo, int decimales = 0);
// "L" (the auxiliary-books guide) and "?" (the help, also F1), appended to a row.
void addHelpButtons(QDialog* dialog, QHBoxLayout* row);
// The help key: F1's help, or the Form 29 help index page of the program folder.
enum class HelpKey { Key, Page };
// The guide button: "choosing" opens the help index page while gBloqueoDetalleF29 is -1, the guide
// otherwise; "book only" does nothing while it is -1.
enum class BookGuide { Choosing, BookOnly };
void addHelpButtons(QDialog* dialog, QHBoxLayout* row, HelpKey key, BookGuide book, int bookContext = 112);
// The older detail dialogs' pair: "?" and F1 at `helpContext`; "L" opens the guide at
// `bookContext`, or the Form 29 help index page while gBloqueoDetalleF29 is -1.
void addOlderHelpButtons(QDialog* dialog, QHBoxLayout* row, int helpContext, int bookContext);
// The Form 29 help index page (AyudaF29/index.htm of the program folder).
void showHelpIndexPage();
// A row holding `button` centred, with the help buttons at its right; Escape presses the button.
QHBoxLayout* closingRow(QDialog* dialog, BtnTR* button, bool helpButtons = true);
// The same row, Escape left to the dialog (one whose own close is its closing step).
QHBoxLayout* buttonRow(QDialog* dialog, BtnTR* button, bool helpButtons = true);
// The same with the help buttons of a variant.
QHBoxLayout* closingRow(QDialog* dialog, BtnTR* button, HelpKey key, BookGuide book);
// The working period's amount text of a number: "#,##0;(#,##0)".
QString totalText(double value);

} // namespace vt::dialogs
