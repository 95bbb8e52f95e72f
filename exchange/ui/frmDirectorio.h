#pragma once
// The received data file window: the user picks a received package in a folder and loads it for the open
// taxpayer (a data package when cNombreProducto is "IVA", else a definition package). The folder last used
// is kept in Config.ini ("WBSDirectory", "Directory"). Its rules are in
// exchange/loading/ReceivedPackages.h.

#include <QDialog>
#include <QString>
#include <cstdint>

class BtnTR;
class QGroupBox;
class QLabel;
class QTimer;

class frmDirectorio : public QDialog {
    Q_OBJECT
public:
    explicit frmDirectorio(QWidget* parent = nullptr);

    // Set by the caller before the window is shown.
    QString cFilter;
    QString cDialogTitle;
    int16_t nWidthFileName = 0;
    QString cNombreProducto;

    QGroupBox* Frame1;
    QLabel* lblFilePathName;
    QLabel* lblFileTitle;
    BtnTR* bt_Directory;
    BtnTR* cmdCargarDatos;
    BtnTR* Aceptar;
    QLabel* picCarpeta;
    QLabel* gifCarpeta;

    // The file name the open dialog holds (empty until one is chosen).
    QString fileName() const { return fileName_; }
    // The folder the open dialog starts in.
    QString startFolder() const;

    void bt_Directory_Click();
    void cmdCargarDatos_Click();
    void Aceptar_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void muestraAnimacion(bool activa);
    QString fileName_;
    QTimer* animacion_;
    int cuadro_ = 0;
};

namespace vt::exchange {
// The texts the window shows when nothing is chosen.
inline constexpr const char* kNingunArchivo = "< Ningún Archivo Seleccionado >";
} // namespace vt::exchange
