#pragma once
// The frame every Form 29 page window shares: built from its layout table, bound cell by cell to
// the open month record gRsF29 and the code-value store, redisplayed through its hidden label
// ReCa. A page class adds its period rules, follow-ups and special cells through the hooks.

#include "form29/PageLayout.h"
#include "platform/db/HeldFile.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QGridLayout;
class TextNumero;

// The value (1 ticked, 0 clear) of the VAT-postponement box 756 last clicked on a page-2 window
// or the second credits page; kept for the run.
extern int16_t gMarcaCodigo756;

namespace vt::pages {

class PageLabel;

// The message for an amount cell's error number (empty for an unlisted one).
QString errorText(int32_t numero);

// The hidden label ReCa: writing its "text" property (what the main window toggles) raises Change.
class RedisplayLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setCaption NOTIFY Change)
public:
    explicit RedisplayLabel(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
signals:
    void Change();
};

class PageWindow : public QWidget {
    Q_OBJECT
public:
    explicit PageWindow(vt::f29::PageLayout layout, QWidget* parent = nullptr);
    ~PageWindow() override;

    // The load steps, then the page measured (its captions' widths, the width that shows every
    // cell); the window's builder runs it once, after construction.
    void load();

    // The display procedure: every cell, line number and code row again from the record and store.
    Q_INVOKABLE void frmDisplay();
    // Commit of a cell of the array (the main window calls it for the focused cell).
    Q_INVOKABLE void tnoMonto_LostFocus(int index);
    // The detail of a cell (its Navegar).
    void tnoMonto_Navegar(int index);
    // Focus on a cell of the array; false when it cannot take it.
    Q_INVOKABLE bool focusCell(int index);

    const vt::f29::PageLayout& layout() const { return layout_; }
    TextNumero* tnoMonto(int index) const;
    TextNumero* cell(const QString& name) const;
    QCheckBox* box(const QString& name) const;
    QLabel* label(const QString& name) const;
    // Shows or hides every widget of the row whose caption label is named so: a row of the layout
    // that the working period does not have.
    void showRow(const QString& captionLabel, bool shown);
    const std::vector<QString>& mCampos() const { return mCampos_; }
    // The width that shows every cell without scrolling sideways; the height of the frame's own.
    QSize sizeHint() const override;
    // The height that shows every line at this width (the page scrolls when given less).
    int heightForWidth(int width) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The load steps of the frame; a page that keeps none of them replaces it.
    virtual void Form_Load();
    // The redisplay request through ReCa (default: the display procedure).
    virtual void ReCa_Change();
    // The enabling and read-only state of the table's cells for the working period.
    void applyEnabling();
    // Commit steps around the column write: before it, and right after it (before recalculating).
    virtual void commitStart(int index) { (void)index; }
    virtual void commitStored(int index) { (void)index; }
    // Load step 7: the detail globals after load (gCodigoF29 -1, gLineaF29 1, no amount).
    virtual void initialGlobals();
    // Load step 10: the page's own enabling and captions by period.
    virtual void afterLoad() {}
    // Display step 5: captions by period and cells filled from other sources.
    virtual void displayExtras() {}
    // Display step 6: the codes stored as rows (default: the table's store cells in order).
    virtual void showStoreRows();
    // Display step 7: line numbers from the line-and-code table.
    virtual void displayLast() {}
    // Commit step 7: follow-ups for particular cells.
    virtual void commitFollowUps(int index, bool changed) { (void)index, (void)changed; }
    // Opens the detail of a cell; the default opens the table's dialog by name with its properties.
    virtual void openDetail(int index);
    // The dialog window that the detail of a cell opens as the page stands now; empty when it opens
    // a book window, a notice or nothing. Kept in step with openDetail.
    virtual QString detailDialog(int index) const;
    // The detail globals and the dialog's properties of a cell's row; null when it has none.
    const vt::f29::DetailEntry* prepareDetail(int index);
    // A window of the session's table by name, modal; false when it is not installed.
    static bool openWindow(const QString& name);
    static bool windowInstalled(const QString& name);
    // After the detail closed: by default recalculation (not forced) and display.
    virtual void afterDetail(int index);
    // The display test of a record-bound cell.
    virtual bool passesDisplayTest(double value) const;
    // A cell of its own name left or navigated (code 77 detail, 790...).
    virtual void namedCellLeft(const QString& name) { (void)name; }
    virtual void namedCellNavegar(const QString& name) { (void)name; }
    virtual void boxClicked(const QString& name) { (void)name; }

    // Shows a stored value by the display rule of the cell.
    void showValue(TextNumero* campo, const QVariant& valor, bool conSigno);
    // Shows the store row of a code in a cell or box; false when the read failed (reported).
    bool showStoreCode(const QString& cellName);
    // Sets a cell's text without counting as typing.
    void setCellValue(TextNumero* campo, double valor);
    void setBoxValue(QCheckBox* casilla, bool marcada);
    // Writes one column of the month record; false (reported, nothing written) on failure.
    bool writeColumn(const QString& column, double valor);
    // Whether the month's record holds valor in column already.
    static bool storedAs(const QString& column, double valor);
    // RecalculaF29 with the switches (0, forzar, mensajes).
    bool recalculate(bool forzar);
    bool displaying() const { return displaying_; }

    // What the page shows may be stored: false while its load, display or the cell's follow-ups under
    // way met a read that failed, a write that failed or another program's hold, and after a load or
    // display that did (until a load reads it all). Every write of a page asks it first: a figure
    // shown for one that could not be read would overwrite the stored one.
    bool pageRead() const;
    // The working month's value of a code of the store; a failed read gives 0 and leaves the page
    // unread ("No se puede recuperar el codigo ...", or the held file named once).
    double readCode(const QString& codigo);
    // Writes a code of the store from the page: nothing while the page is unread; false when it was
    // not written (a failure told by the store, and the page's further writes stopped).
    bool writeCode(const QString& codigo, double valor);
    // A read of the page's own that failed with err; texto tells a failure that is not another
    // program's hold (the hold is told once, naming the file).
    void noteReadFailure(const QString& texto, const vt::db::Error& err);
    // An interaction with an unread page reads it again instead: false when it is to go no further. A
    // detail (`detalle`) asked of a month behind its books goes on once the month is fed and read.
    bool readBeforeInteraction(bool detalle = false);
    // The open month is behind its books, or its last recalculation stored nothing.
    static bool monthBehind();

    bool mCambio = false;
    // The last writeColumn was refused by another program's hold.
    bool writeHeld_ = false;

private:
    enum class Watched { Reading, Interaction };
    // Runs a load, a display or a cell's interaction under the page's watch of its reads, writes and
    // the holds met (one watch for what runs inside it).
    template <class Step>
    void watched(Watched kind, Step step);
    void runLoad();
    void commitCell(int index);
    void navigateCell(int index);

    void build();
    // Captions wide enough for two lines, and the size that shows every cell from them.
    void fitSize();
    void wireCell(TextNumero* campo, const vt::f29::PageCell& c);
    void onError(TextNumero* campo, int32_t numero);
    void onGotFocus(TextNumero* campo, int index);
    QWidget* makeItem(const vt::f29::RowItem& item, QWidget* parent);

    vt::f29::PageLayout layout_;
    std::vector<QString> mCampos_;
    std::map<int, TextNumero*> array_;
    std::map<QString, QWidget*> named_;
    std::vector<PageLabel*> captions_;
    std::map<QString, std::vector<QWidget*>> rowWidgets_; // by caption label
    RedisplayLabel* ReCa = nullptr;
    bool displaying_ = false;
    QSize fullSize_;
    // The watch while a load, display or interaction runs.
    std::optional<vt::db::HeldFileWatch> holds_;
    bool readFailed_ = false;
    bool heldRead_ = false;
    bool writeFailed_ = false;
    bool unread_ = false;
    // A load of a month still behind its books, whose feed told why: it writes nothing.
    bool stale_ = false;
    // The page's cell that last took the focus, and what it showed then: shown again when what was
    // typed over it is not stored.
    QPointer<TextNumero> enFoco_;
    QString textoMostrado_;
    // What each cell showed as it was entered or the page last showed the month: shown again after a
    // refused text.
    std::map<TextNumero*, QString> mostradoAlEntrar_;
    // A cell's focus given back with its window is being delivered.
    bool focoDevuelto_ = false;
};

} // namespace vt::pages
