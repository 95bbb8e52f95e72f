#pragma once
// The consolidation of establishments: the month's figures of the four books over every establishment, tab
// by tab, reloaded each time a tab is shown. Its rules are in shell/Consolidation.h.

#include "shell/Consolidation.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QWidget;

class frmConsolidacion : public QDialog {
    Q_OBJECT
public:
    explicit frmConsolidacion(QWidget* parent = nullptr);

    // Loads the current tab; true when it failed, with gMensaje "Error <n>: <text>".
    bool CargarTabConsolidacion();
    void tabConsolid_Click();
    void cmdCerrar_Click();
    void cmbSeccionesF50_Click();
    // The national sales entry mode found at the load (0 detailed, 1 totalized).
    int16_t tipoIngresoVentas() const { return tipoIngreso_; }

private:
    void Form_Load();
    QWidget* buildF29Tab(vt::shell::ConsolidationTab tab);
    QWidget* buildSummaryTab(vt::shell::ConsolidationTab tab);
    QWidget* buildForm50Tab();
    void place(const vt::shell::TabFigures& figuras);
    void navegar(int campo);
    void showAllEstablishments(const QString& ventana);

    QTabWidget* tabConsolid_ = nullptr;
    QComboBox* cmbSeccionesF50_ = nullptr;
    QGroupBox* fraTipo1_ = nullptr;
    QGroupBox* fraTipo2_ = nullptr;
    // The widgets of each row, by the row's key (a right field's line label or a summary label).
    std::map<QString, std::vector<QWidget*>> filas_;
    int16_t tipoIngreso_ = 0;
};

namespace vt::shell {
// Registers frmConsolidacion in the window table (one modal instance per opening).
void registerConsolidationWindows();
} // namespace vt::shell
