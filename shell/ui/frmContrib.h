#pragma once
// The taxpayer, year and month choice window. The caller sets bSeleccion to 1, runs it modally and reads
// bSeleccion and nReturn when it closes. Its rules are in shell/TaxpayerChoice.h.

#include <QDialog>
#include <QString>
#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class BtnTR;

class frmContrib : public QDialog {
    Q_OBJECT
public:
    explicit frmContrib(QWidget* parent = nullptr);

    int16_t bSeleccion = 1; // 1 a choice was made (or none yet), 2 closed without one
    int16_t nReturn = 0;    // 0 accepted, -1 the annex table could not be opened
    // The period open before a choice that was refused (0 when none): the way out opens it again,
    // not the refused choice the row now stores.
    int16_t mesAbierto = 0;
    int16_t anioAbierto = 0;
    // The choice accepted is the way out's: the period that was open, opened again.
    bool regreso = false;
    // What the taxpayer list could not be read for (another program holding the administration
    // database); empty when it was read. The window is then not to be shown.
    QString listaRetenida;

    void TVContrib();
    void Ok_Click();
    void cancel_click();
    void List1_Click();
    void Command1_Click();
    void txtRut_Change();

    // Escape and the window's close box close it as "Cerrar" does.
    void reject() override;

protected:
    // Centres the window on the screen once its size is known.
    void showEvent(QShowEvent* event) override;

private:
    void fail();
    bool centrada_ = false;
    void selectYear(const QString& anio);

    QListWidget* List1_ = nullptr;
    QListWidget* List2_ = nullptr;
    QLineEdit* txtRut_ = nullptr;
    QComboBox* Anio_ = nullptr;
    QComboBox* Meses_ = nullptr;
    int16_t filaRecordada_ = -1;
    QString periodoFueraDeLista_; // the selected row's stored period ("Enero 2022") when the years lack it
    bool cerrando_ = false;
};
