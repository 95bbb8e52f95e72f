#pragma once
// The persons register: the list (frmPersonas) in a chosen order, and the entry window of one person
// (frmPersona), both writing the books database of the year at once. Its rules are in
// shell/PersonsRegister.h.

#include "shell/PersonsRegister.h"

#include <QDialog>
#include <array>

class BtnTR;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class TextRut;

namespace vt::ui {
class QueryGridModel;
}

class frmPersona : public QDialog {
    Q_OBJECT
public:
    // rutEnEdicion: the key of the person to edit; empty to add one.
    explicit frmPersona(const QString& rutEnEdicion, QWidget* parent = nullptr);
    QString RutEnEdicion;
    void cmdAceptar_Click();

private:
    TextRut* trtRutPer = nullptr;
    QLineEdit* txtNombre = nullptr;
    std::array<QCheckBox*, 4> ChkTipo{};
    std::array<bool, 4> cargados_{};
    QString errorCarga_; // the standard error text of a load that failed; empty when it read

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class frmPersonas : public QDialog {
    Q_OBJECT
public:
    explicit frmPersonas(QWidget* parent = nullptr);
    void LlenarCmbOrden();
    void cmbOrden_Click();
    void CmdAgregar_Click();
    void CmdEliminar_Click();
    // Opens the entry window of the current row.
    void editarActual();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString claveActual() const;
    void abrirPersona(const QString& clave);

    QComboBox* cmbOrden = nullptr;
    QTableView* grdProCli = nullptr;
    vt::ui::QueryGridModel* datProCli = nullptr;
    BtnTR* CmdAgregar = nullptr;
};
