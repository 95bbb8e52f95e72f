#pragma once
// The main window: start-up, the opening and closing of a taxpayer's period, the Form 29 section panel, the
// menus and the toolbar. It is the shell of lower code (session/Shell.h) while it lives. Its rules are in
// shell/PeriodOpen.h, MonthClose.h and Sections.h.

#include "session/Shell.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <map>

class QAction;
class QComboBox;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class MdiMain : public QMainWindow, public vt::session::Shell {
    Q_OBJECT
public:
    explicit MdiMain(QWidget* parent = nullptr);
    ~MdiMain() override;

    // Seconds the splash stays (3; 0 closes it at once).
    int splashSeconds = 3;

    // The start-up, before the window is shown; false when the program ended.
    bool start();
    // The open command (menAbrir).
    void menAbrir_Click();
    // The closing of the program; runs once.
    void Unload();
    // Shows section n (1 based) of the section list.
    void cmbForm29_Click();
    void LlenaSeccionesF29();
    // The database repair command (menIndexar).
    void menIndexar_Click();
    void menestado_Click(int16_t index);
    // The four book commands (menCom, menVta, menRem, menRet). True when the book was shown and the
    // form recalculated after it with its warnings.
    bool bookCommand(const QString& id);
    // After the injection of the period opening: the book of the last kind injected, then the form
    // recalculated, each of its warnings shown once.
    void openInjectedBook();
    // Sending the definition package (menConfig) and loading data packages (menRecep).
    void exchangeCommand(const QString& id);
    // The set-up assistant with the definitions database closed meanwhile, then the totals and a
    // full recalculation (menAsistente adds the section refresh).
    void menAsistente1();
    // The upload-file command (Generar): the dialog IntVav, then the file filed for submission.
    void Generar_Click();
    // The parameters command (memParam): the parameter window, then the UTM comparison.
    void memParam_Click();
    void HabilitaMenus(bool enabled);
    // A menu item or a toolbar button by its key ("tlbMenuIva:ReCalc").
    QAction* command(const QString& control, const QString& key = QString()) const;
    // The taxpayer window's result of the last opening.
    int16_t lastSelection() const { return lastSelection_; }
    QWidget* CurFrm() const { return curFrm_; }
    // The menus' and the toolbar's rows with their handlers (MdiMain.cpp).
    struct Commands;

    // --- Shell
    void setAmountToPay(const QString& text) override;
    void showFiguresBehind() override;
    void setPageWindowEnabled(const QString& window, bool enabled) override;
    void unloadPageWindow(const QString& window) override;
    void setF29CommandsEnabled(bool enabled) override;
    void setCommandEnabled(const QString& control, const QString& key, bool enabled) override;
    void markEntryMode(int16_t mode) override;
    void showTaxpayerData() override;
    void showLogin() override;
    void unloadMainWindow() override;
    QString checkDeclarationState(int index) override;
    void showChosenSection() override;
    void showFirstPage() override;
    void refreshSection() override;
    bool showAviso14Bis() override;
    void setFieldDetailed(const QString& window, int16_t field, bool detailed) override;
    void setRateDecimals(const QString& window, int decimals) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildPanel();
    // Enabled = the design state, the command's window or routine installed, and the rules.
    void applyAvailability(const QString& id);
    // A command from a menu or the toolbar, run by its row's handler: the typed amount stored
    // first, the focus given back to the page afterwards.
    void commandTriggered(const QString& id, void (*run)(MdiMain&, const QString&));
    // Commits the remembered amount cell of the shown page of `seccion`, as leaving it would; false
    // when the page refused the leave, its month still behind its books (told).
    bool ConfirmaCampoF29(int16_t seccion);
    // Puts the focus back on the remembered cell of `seccion`; after the parameters window page 7
    // goes to its first cell.
    void DevuelveFocoF29(int16_t seccion, bool trasParametros = false);
    bool openWindow(const QString& name);
    // The full recalculation of the form; true when it found the month consistent.
    bool recalculate(bool mensajes);
    // The injection dialog, which the progress displays of the injection write into.
    vt::session::ImportProgress* importProgress() override;
    void toggleNotice(const QString& id, const QString& setting);
    void endWithFailedRepair(int numero, const QString& texto);
    // A taxpayer refused at its opening, after the taxpayer window took it: its mark is given
    // back, the caption names no taxpayer and the taxpayer window's "Cerrar" goes back to the one
    // open before the choice (carpetaAbierta; empty: none).
    void giveUpRefusedOpening(const QString& carpetaAbierta);
    void fitToPeriod();
    void resizeOnScreen(int ancho, int alto);
    void fitToPage();
    void measureFrame();
    // The window manager's frame was measured once the window was mapped.
    bool marcoMedido_ = false;
    // The page window of a name while it is loaded.
    QWidget* loadedPage(const QString& name) const;

    QMdiArea* mdi_ = nullptr;
    QComboBox* cmbForm29_ = nullptr;
    QLabel* lblPagoImp_ = nullptr;
    QLabel* lblAtrasado_ = nullptr;
    QToolBar* tlbMenuIva_ = nullptr;
    QPointer<QWidget> curFrm_;
    std::map<QString, QAction*> actions_;
    std::map<QString, bool> ruleEnabled_;
    int16_t lastSelection_ = 0;
    // Rate decimals asked for a page window that was not loaded: applied when it loads.
    std::map<QString, int> pendingRateDecimals_;
    bool unloaded_ = false;
};

namespace vt::shell {
// The ids of the commands in menu order ("menAbrir", "tlbMenuIva:ReCalc"...).
QStringList commandIds();
} // namespace vt::shell
