#pragma once
// The injection dialog of the import assistant's processes: it asks to confirm, runs the injection and
// shows the file in progress, its progress bar and percentage. The main window hands it to the injection's
// progress displays (session/ImportProgress.h). Its rules are in exchange/loading/ImportDriver.h.

#include "session/ImportProgress.h"

#include <QDialog>

class BtnTR;
class QLabel;
class QProgressBar;

class frmImportacion : public QDialog, public vt::session::ImportProgress {
    Q_OBJECT
public:
    explicit frmImportacion(QWidget* parent = nullptr);

    // The one dialog of the program, created hidden on first use (a progress display may reach it
    // before it is shown, or after it closed).
    static frmImportacion& instancia();

    QLabel* lblMensaje;
    QLabel* lblArchivo;
    QProgressBar* prgAvance;
    QLabel* lblPorciento;
    QLabel* lblTiempo;
    BtnTR* cmdAceptar;
    BtnTR* cmdCancelar;

    // Loading for the main window's opening: empty labels and the cancel switch off. A display
    // that reaches the dialog during a run does not load it again, so a cancel holds for the run.
    void Form_Load();
    void cmdAceptar_Click();
    void cmdCancelar_Click();

    void setFileCaption(const QString& caption) override;
    int value() const override;
    int maximum() const override;
    void setValue(int value) override;
    QString percentCaption() const override;
    void setPercentCaption(const QString& caption) override;

protected:
    void reject() override;
};
