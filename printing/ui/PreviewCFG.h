#pragma once
// The layout preview: one page of a form through its report template, drawn scaled, where the user moves
// the ticked codes or the whole sheet in steps, changes font and size, and returns to the configuration as
// loaded. The host fills ReportPath, SectionIndex and Formu, calls carga, and before saving calls
// ActualizaCodigos; the control saves nothing itself. Its rules are in printing/reports/LayoutPreview.h.

#include "printing/reports/LayoutPreview.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSlider;

class PreviewCFG : public QWidget {
    Q_OBJECT
public:
    explicit PreviewCFG(QWidget* parent = nullptr);

    QString& ReportPath;
    Formulario& Formu;
    int16_t& SectionIndex;

    // False with number 1 and "Error al cargar reporte: ..." when the template cannot be shown.
    bool carga(vt::report::ReportError& error);
    void ActualizaCodigos() { core_.ActualizaCodigos(); }
    vt::printing::LayoutPreview& core() { return core_; }

    QWidget* cr1;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6;
    QPushButton* cmdImprimir; // prints the page as shown: the host does it (printRequested)
    QGroupBox *frmCFG, *FrmAjuste;
    QComboBox *CmbFte, *CmbFontsize;
    QSlider* ClMov;
    QRadioButton *optHoja, *optCodigos; // Option1(0), Option1(1)
    QCheckBox* Check1;
    QListWidget *LstCod, *LstField;

    // The step of a move in twips: 50 times the scale.
    int paso() const;
    void mueve(vt::printing::Direccion direccion);

signals:
    // Formu was changed from the control: its settings after a sheet move or a font change, its
    // settings and codes (a new list) after a return to the initial configuration. A host that
    // keeps its own copy of the layout follows it here.
    void formuChanged();
    // "Imprimir" was pressed: the host prints the page shown (core().imprime) and records it.
    void printRequested();

private:
    void LlenaListaCodigos();
    void marca(int fila);
    void cambiaFuente();
    void Command6_Click();
    void eligeImpresora();
    QString fuenteElegida() const;
    QString tamanoElegido() const;

    vt::printing::LayoutPreview core_;
    bool ocupado_ = false; // "Todos" ticks every entry: no refresh per entry
};
