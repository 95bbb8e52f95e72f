#pragma once
// The record editor: one imported record of the process, field by field, with its error marks and status
// line; values are typed in a box laid over the value cell and checked as it loses the focus; "&Aceptar"
// checks the record and saves it after a confirmation, "&Cancelar" asks before losing changes. No close
// box: it ends through its two buttons. Its rules are in import_assistant/RecordEditor.h.

#include "import_assistant/RecordEditor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vt::db {
class Database;
}

class frmEditReg : public QDialog {
public:
    // edicion comes loaded (cargaEdicion); icn holds the opener's transaction.
    frmEditReg(vt::ia::Edicion edicion, RegistroMotor& registro, vt::db::Database& icn, vt::db::Database& iplp,
               const QString& tabla, const QString& canonico, const QString& libro, QWidget* parent = nullptr);

    const vt::ia::Edicion& edicion() const { return e_; }
    // True when the record was written.
    bool grabado() const { return grabado_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void muestra();
    void muestraFila(int fila);
    void ponEditor();
    // Each row as tall as its cells' text needs, never lower than the grid's own rows, and the
    // value box laid over the current value cell again.
    void fitRows();
    void revisa();
    void aceptar();
    void cancelar();

    vt::ia::Edicion e_;
    RegistroMotor& registro_;
    vt::db::Database& icn_;
    vt::db::Database& iplp_;
    QString tabla_;
    QString canonico_;
    bool bGrillaActiva_ = false;
    bool grabado_ = false;
    QTableWidget* FGEdit_ = nullptr;
    QLineEdit* txtEdit_ = nullptr;
    QLabel* lblErrReg_ = nullptr;
    QLabel* imgError_ = nullptr;
    QLineEdit* Text1_ = nullptr;
};
