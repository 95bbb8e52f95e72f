#pragma once
// The Form 29 page windows from the withholdings and PPM page on: the withholdings page in its
// four layouts, the Article 37 page, the Article 42 page (2008, 2014) and the advances and
// remainders page (older, 2008, 2014). Each is the shared page frame with its own rules.

#include "form29/LatePageLayouts.h"
#include "form29/pages/PageWindow.h"

#include <QString>
#include <map>

class QComboBox;

namespace vt::pages {

// What the later pages add to the frame: book windows guarded by the book totals, dialogs that
// take a cell's amount as a number, the notice windows, and store cells written back only after
// a display has read them.
class LatePage : public PageWindow {
    Q_OBJECT
public:
    explicit LatePage(vt::f29::LatePageLayout layout, QWidget* parent = nullptr);

protected:
    void openDetail(int index) override;
    QString detailDialog(int index) const override;
    void afterDetail(int index) override;

    // The amount a cell holds (its text read as a regional number).
    double amount(int index) const;
    // Shows a notice window (Msg2, Msg5, Msg7, Msg8) unless it is open; a box while the main
    // window has not installed it.
    void showNotice(int numero);
    // Opens a dialog of the table with its properties (a property from a cell as a number).
    void openDialog(const vt::f29::DetailEntry& d, int code);
    // Line labels lbllinea(0..last) numbered from base.
    void numberLines(int base, int last);
    // Ends the navigation without recalculation or redisplay.
    void stopNavigation() { stopped_ = true; }

    // Store rows of cells shown by TraerCodigosF29: a failed read keeps the cells and blocks
    // their write-back until a later display reads them.
    void readStoreCells(const QString& lista, const std::map<QString, int>& cells, const QString& failure);
    // Writes a store cell back (update or insert); false with its message on failure.
    void writeStoreCell(int index, const QString& codigo, const QString& failure);

    vt::f29::LatePageLayout late_;
    // A store cell's navigation hands its store amount to the dialog (not on the Article 42 page).
    bool takesStoreAmount_ = true;

private:
    bool stopped_ = false;
    std::map<int, bool> storeRead_;
};

// --- withholdings and PPM ----------------------------------------------------------------------

class WithholdingsPage : public LatePage {
    Q_OBJECT
public:
    WithholdingsPage(vt::f29::WithholdingsVersion version, QWidget* parent = nullptr);

    // The code-750 box: warns when code 30 holds an amount, stores the box either way.
    Q_INVOKABLE void validacodigo750();

protected:
    void afterLoad() override;
    void displayExtras() override;
    void showStoreRows() override;
    void displayLast() override;
    void commitStart(int index) override;
    void commitStored(int index) override;
    void openDetail(int index) override;
    QString detailDialog(int index) const override;
    void namedCellLeft(const QString& name) override;
    void boxClicked(const QString& name) override;

private:
    void porcClicked();
    // The code-115 cell left with a new rate: the rate dialog's rules, the cell's decimals to match,
    // and the rate kept as the month's typed rate.
    void keepTypedRate();
    // The net PPM dialog of cell 12 by layout, period, regime and the month's PPM row; empty: none.
    QString netPpmDialog() const;

    vt::f29::WithholdingsVersion version_;
    QComboBox* Porc = nullptr;
    QString ppmAjuste_ = QStringLiteral("0");
    QString ppmIngreA_ = QStringLiteral("0");
};

class frmF29_3_2020 : public WithholdingsPage {
    Q_OBJECT
public:
    explicit frmF29_3_2020(QWidget* parent = nullptr) : WithholdingsPage(vt::f29::WithholdingsVersion::v2020, parent) {}
};
class frmF29_3_2015 : public WithholdingsPage {
    Q_OBJECT
public:
    explicit frmF29_3_2015(QWidget* parent = nullptr) : WithholdingsPage(vt::f29::WithholdingsVersion::v2015, parent) {}
};
class frmF29_3_2014 : public WithholdingsPage {
    Q_OBJECT
public:
    explicit frmF29_3_2014(QWidget* parent = nullptr) : WithholdingsPage(vt::f29::WithholdingsVersion::v2014, parent) {}
};
class frmF29_3_2008 : public WithholdingsPage {
    Q_OBJECT
public:
    explicit frmF29_3_2008(QWidget* parent = nullptr) : WithholdingsPage(vt::f29::WithholdingsVersion::v2008, parent) {}
};

// --- Article 37 --------------------------------------------------------------------------------

class frmF29_4_2008 : public LatePage {
    Q_OBJECT
public:
    explicit frmF29_4_2008(QWidget* parent = nullptr);

protected:
    void afterLoad() override;
    void displayLast() override;
};

// --- Article 42 --------------------------------------------------------------------------------

class Article42Page : public LatePage {
    Q_OBJECT
public:
    Article42Page(bool with2014, QWidget* parent = nullptr);

protected:
    void showStoreRows() override;
    void displayLast() override;
    void commitStored(int index) override;

private:
    bool with2014_;
};

class frmF29_5_2014 : public Article42Page {
    Q_OBJECT
public:
    explicit frmF29_5_2014(QWidget* parent = nullptr) : Article42Page(true, parent) {}
};
class frmF29_5_2008 : public Article42Page {
    Q_OBJECT
public:
    explicit frmF29_5_2008(QWidget* parent = nullptr) : Article42Page(false, parent) {}
};

// --- advances and remainders -------------------------------------------------------------------

class AdvancesPage : public LatePage {
    Q_OBJECT
public:
    AdvancesPage(vt::f29::AdvancesVersion version, QWidget* parent = nullptr);

protected:
    void afterLoad() override;
    void displayLast() override;
    void commitStart(int index) override;

private:
    vt::f29::AdvancesVersion version_;
};

class frmF29_6_2014 : public AdvancesPage {
    Q_OBJECT
public:
    explicit frmF29_6_2014(QWidget* parent = nullptr) : AdvancesPage(vt::f29::AdvancesVersion::v2014, parent) {}
};
class frmF29_6_2008 : public AdvancesPage {
    Q_OBJECT
public:
    explicit frmF29_6_2008(QWidget* parent = nullptr) : AdvancesPage(vt::f29::AdvancesVersion::v2008, parent) {}
};
class frmF29_6Old : public AdvancesPage {
    Q_OBJECT
public:
    explicit frmF29_6Old(QWidget* parent = nullptr) : AdvancesPage(vt::f29::AdvancesVersion::old, parent) {}
};

// Installs these windows in the session's page-window table.
void registerLatePages();

} // namespace vt::pages
