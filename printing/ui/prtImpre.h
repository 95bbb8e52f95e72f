#pragma once
// The print dialog every direct print passes through: the printer and its orientation, the calibration and
// fonts of the forms, the print/HTML choice where the caller allows it; it prepares the printer for the job
// and hands it to the dispatcher. It reads the print-job globals the caller set (gTipoImpresion,
// gSeccionImpresora, gHabilitaHTML). Its rules are in printing/page/PrintPreparation.h.

#include "platform/print/Printers.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QGroupBox;

class prtImpre : public QDialog {
    Q_OBJECT
public:
    explicit prtImpre(QWidget* parent = nullptr);
    ~prtImpre() override;

    QComboBox* CmbImpresora;
    QComboBox* cmbOrientaPapel;
    QLabel* LblNomDriver;
    QLabel* LblNomPuerto;
    QPushButton* CmdConfig;
    QPushButton* CmdFont;
    QCheckBox* chkImprimir;
    QCheckBox* chkGeneraHTML;
    QPushButton* cmdVer;
    QPushButton* cmdImprimir;
    QPushButton* cmdCancelar;

    void cmdImprimir_Click();
    void cmdCancelar_Click();
    // The calibration button's caption; a caption of two lines makes the button taller and moves
    // the fonts button down. The load puts the print section's; a caller may put its own.
    void setCalibrationCaption(const QString& caption);

private:
    void CmbImpresora_Click();
    void cmbOrientaPapel_Click();
    void CmdConfig_Click();
    void CmdFont_Click();
    void cmdVer_Click();
    bool boxesShown() const;

    vt::print::PrinterInfo guardada_; // the printer made current again on closing
};

namespace vt::printing {
// The caption of the calibration button for a print section.
QString calibrationCaption(const QString& seccion);
// The information text of "&Destino..." for the print kind.
QString htmlDestinationText(int16_t tipo);
} // namespace vt::printing
