#pragma once
// The foreign references register: the list (frmRefExp) in creation order and the entry window of one
// reference (frmDetRefExp, the key in gIdRegistro), both writing the books database at once. Its rules are
// in shell/ReferencesRegister.h.

#include "shell/ReferencesRegister.h"

#include <QDialog>
#include <array>

class BtnTR;
class QCheckBox;
class QLineEdit;
class QTableView;

namespace vt::ui {
class QueryGridModel;
}

class frmDetRefExp : public QDialog {
    Q_OBJECT
public:
    explicit frmDetRefExp(QWidget* parent = nullptr);
    void cmdAceptar_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* TxtNumRef = nullptr;
    QLineEdit* txtNombre = nullptr;
    std::array<QCheckBox*, 3> ChkTipo{};
    std::array<bool, 3> cargados_{};
    QString errorCarga_;    // the standard error text of a load that failed; empty when it read
    QString numeroCargado_; // the number the reference had when it was opened
    int32_t clave_ = 0;
};

class frmRefExp : public QDialog {
    Q_OBJECT
public:
    explicit frmRefExp(QWidget* parent = nullptr);
    void CmdAgregar_Click();
    void CmdEliminar_Click();
    void editarActual();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargar();
    int32_t claveActual() const;
    void abrirDetalle();

    QTableView* grdRefExp = nullptr;
    vt::ui::QueryGridModel* datRefExp = nullptr;
    BtnTR* CmdAgregar = nullptr;
};
