#pragma once
// The upload dialog IntVav ("Generación de Archivos"): checks the declaration, writes the upload file and
// the HTML copy of the working month, explains both, and answers the main window through gEstadoGeneraF29
// (2: copy nothing for submission). Its rules are in form29/output/UploadFile.h.

#include <QDialog>

class BtnTR;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

class IntVav : public QDialog {
    Q_OBJECT
public:
    explicit IntVav(QWidget* parent = nullptr);

    // True when the declaration may be generated; otherwise its messages are shown.
    bool ValidaGeneracionArchivoF29();
    void cmdInitProcess_Click();
    void cmdCerrar_Click();
    void cmdCancelar_Click();
    void cmdAyuda_Click();

private:
    void cmdCambiaDatos_Click();
    void cmdVer_Click();
    void setStateControlsEnabled(bool enabled);

    QGroupBox* fraEstado = nullptr;
    QLabel* lblIndicarEstado = nullptr;
    QRadioButton* optSi = nullptr;
    QRadioButton* optNo = nullptr;
    QCheckBox* chkModRev = nullptr;
    BtnTR* cmdCancelar = nullptr;
    BtnTR* cmdInitProcess = nullptr;
    BtnTR* cmdCerrar = nullptr;
};

namespace vt::output {
// The names the dialog shows.
QString uploadCopyName();
QString htmlFileName();
QString htmlFolderText();
// Fills the dialog's entry in the routine table.
void registerUploadWindows();
} // namespace vt::output
