#pragma once
// The Form 29 page windows of the layouts before April 2008: pages 1 to 5 in the layout before
// 2006 (frmF29_1Old ... frmF29_5Old) and of January 2006 to March 2008 (frmF29_1 ... frmF29_5),
// and page 6 of the latter (frmF29_6).

#include "form29/pages/PageWindow.h"

class QComboBox;

namespace vt::pages {

// What the older pages share beyond the frame: detail rows that open a book window or hand a
// cell's amount to a dialog, a detail that can stop before the recalculation, and the cells of
// codes 77 and 89 shown as stored.
class OldPageWindow : public PageWindow {
    Q_OBJECT
public:
    // `detailLine` is the gLineaF29 the load sets (gCodigoF29 -1 with it); 0 leaves both alone.
    OldPageWindow(const vt::f29::PageLayout& layout, int detailLine, QWidget* parent = nullptr);

protected:
    void initialGlobals() override;
    void openDetail(int index) override;
    QString detailDialog(int index) const override;
    void afterDetail(int index) override;
    void displayLast() override;

    // The table's detail of a cell; false when it stopped (a book window not shown).
    bool openTableDetail(int index);
    // Sets a dialog's properties (a cell's amount where the row names a cell) and shows it.
    void showDialog(const QString& dialog, const std::vector<vt::f29::DetailProperty>& properties);
    double amount(int index) const;

    // Set by a detail that ends without recalculation or redisplay.
    bool detailStopped = false;

private:
    int detailLine_;
};

// Page 2: the debit-notes count shown as 0 without an amount (from 2006), and the detail of code
// 77, which only shows the remainder as typed.
class Page2Window : public OldPageWindow {
    Q_OBJECT
public:
    explicit Page2Window(bool old, QWidget* parent = nullptr);

protected:
    void displayExtras() override;
    void namedCellNavegar(const QString& name) override;

private:
    bool old_;
};

// Page 3: withholdings and PPM. A loss and a rate or credit exclude each other on a PPM line; the
// rates go into the period's month-close record whenever a cell is left; the workshop rate lives
// in Porcentaje.
class Page3Window : public OldPageWindow {
    Q_OBJECT
public:
    explicit Page3Window(bool old, QWidget* parent = nullptr);

    QComboBox* Porc = nullptr;

protected:
    void afterLoad() override;
    void displayExtras() override;
    void commitStart(int index) override;
    void openDetail(int index) override;
    QString detailDialog(int index) const override;

private:
    void Porc_Click();
    // Beeps and shows the message window, or its text in a box while the window is not installed.
    void notice(const char* window, bool& abierto, const QString& texto);
    // The loss of line 43 (or the mining loss) is not zero: the line's notice, unless it is open.
    void noticeMsg5();
    void noticeMsg8();

    bool old_;
};

// Page 6 of 2006 to March 2008: the previous month's return may not exceed its remainder.
class frmF29_6 : public OldPageWindow {
    Q_OBJECT
public:
    explicit frmF29_6(QWidget* parent = nullptr);

protected:
    void commitStart(int index) override;
};

// The windows by their names.
class frmF29_1 : public OldPageWindow {
public:
    frmF29_1();
};
class frmF29_1Old : public OldPageWindow {
public:
    frmF29_1Old();
};
class frmF29_2 : public Page2Window {
public:
    frmF29_2() : Page2Window(false) {}
};
class frmF29_2Old : public Page2Window {
public:
    frmF29_2Old() : Page2Window(true) {}
};
class frmF29_3 : public Page3Window {
public:
    frmF29_3() : Page3Window(false) {}
};
class frmF29_3Old : public Page3Window {
public:
    frmF29_3Old() : Page3Window(true) {}
};
class frmF29_4 : public OldPageWindow {
public:
    frmF29_4();
};
class frmF29_4Old : public OldPageWindow {
public:
    frmF29_4Old();
};
class frmF29_5 : public OldPageWindow {
public:
    frmF29_5();
};
class frmF29_5Old : public OldPageWindow {
public:
    frmF29_5Old();
};

// Puts the older pages in the session's table of page windows.
void registerOldPages();

} // namespace vt::pages
