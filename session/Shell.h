#pragma once
// What lower code asks of the main window. The main window implements Shell and installs itself;
// until then, and in tests that install nothing, the defaults below apply (nothing is shown).
// Tests install a recording one (tests/support/RecordingShell.h).

#include <QString>
#include <QVariant>
#include <cstdint>
#include <utility>
#include <vector>

namespace vt::session {

class ImportProgress;

class Shell {
public:
    virtual ~Shell() = default;

    // --- Form 29 pages and commands
    // The label lblPagoImp.
    virtual void setAmountToPay(const QString& text) { (void)text; }
    // The caption lblAtrasado, shown while the open month's figures are behind its books or its last
    // recalculation stored nothing: asked again whenever either mark changes.
    virtual void showFiguresBehind() {}
    // A page window by its name: enabled or disabled, or unloaded.
    virtual void setPageWindowEnabled(const QString& window, bool enabled) { (void)window, (void)enabled; }
    virtual void unloadPageWindow(const QString& window) { (void)window; }
    // The eight Form 29 menus and the five toolbar buttons, all at once.
    virtual void setF29CommandsEnabled(bool enabled) { (void)enabled; }
    // One command: a menu by its name (key empty), or a button of the toolbar `control` by its key.
    virtual void setCommandEnabled(const QString& control, const QString& key, bool enabled)
    {
        (void)control, (void)key, (void)enabled;
    }
    // The menu check marks and toolbar pictures of the Form 29 entry mode (0 direct, 1 detailed).
    virtual void markEntryMode(int16_t mode) { (void)mode; }
    // The detailed-entry property of amount field `field` of a page window.
    virtual void setFieldDetailed(const QString& window, int16_t field, bool detailed)
    {
        (void)window, (void)field, (void)detailed;
    }
    // The number of decimals the PPM rate field of a page-3 window takes.
    virtual void setRateDecimals(const QString& window, int decimals) { (void)window, (void)decimals; }
    // After the sales reload: the page list back to page 1 and the page shown again.
    virtual void showFirstPage() {}
    // The open section window redisplays its figures (its recalculation mark turns over).
    virtual void refreshSection() {}

    // --- period opening
    // The taxpayer data window (frmEmpresas), modal.
    virtual void showTaxpayerData() {}
    // Shows the section chosen in the main window's section list (after the month record opened).
    virtual void showChosenSection() {}

    // --- session
    // The login window, modal; it sets the logged user when one logs in.
    virtual void showLogin() {}
    // The main window unloads itself (the login closed without a user).
    virtual void unloadMainWindow() {}
    // Checks item `index` (0 to 2) of the declaration-state menu, unchecking the others; returns
    // the item's caption, empty without a menu.
    virtual QString checkDeclarationState(int index)
    {
        (void)index;
        return {};
    }
    // The 14 bis notice window, modal; false when there is none to show (the caller then shows
    // the notice's text in a message box).
    virtual bool showAviso14Bis() { return false; }
    // The set-up assistant run from its command (modal); it opens the year's definitions and
    // feeds the Form 29 afterwards itself.
    virtual void menAsistente1() {}
    // The declaration-state command: item 2 marks the month "Impreso y/o Generado Upload".
    virtual void menestado_Click(int16_t index) { (void)index; }

    // --- data loading
    // The injection window's progress display (created on first use); nullptr without one.
    virtual ImportProgress* importProgress() { return nullptr; }
};

// The shell in force: the main window's once installed, otherwise one with the defaults above.
Shell& shell();
// Installs a shell (not owned); nullptr restores the default one.
void setShell(Shell* replacement);

} // namespace vt::session
