#pragma once
// The small windows of the main window: the regional notation (CFGREG), the host of the parameter control
// (frmParamNew), the about box, the fixed notices and the error and warning windows. Its rules are in
// shell/Notices.h and ProcessedDeclarations.h.

#include <QDialog>

class QRadioButton;
class ParamControl2018;

class CFGREG : public QDialog {
    Q_OBJECT
public:
    explicit CFGREG(QWidget* parent = nullptr);
    void Command1_Click();
    void Command2_Click();

private:
    QRadioButton* opciones_[2] = {};
};

class frmParamNew : public QDialog {
    Q_OBJECT
public:
    explicit frmParamNew(QWidget* parent = nullptr);
    // Closes and reloads the period's tax values, so that edited parameters take effect.
    void cmdCerrar_Click();

private:
    ParamControl2018* control_ = nullptr;
};

// The about box.
class frmAcerca : public QDialog {
    Q_OBJECT
public:
    explicit frmAcerca(QWidget* parent = nullptr);

protected:
    // The mail and web labels act on a click.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A fixed notice window: its text, an optional "do not show again" tick and one button.
class NoticeWindow : public QDialog {
    Q_OBJECT
public:
    explicit NoticeWindow(const QString& name, QWidget* parent = nullptr);
    ~NoticeWindow() override;
    // The button: stores the tick when it is ticked, then closes.
    void YES_Click();

private:
    QString name_;
    class QCheckBox* tick_ = nullptr;
};

// The error window: the description, an expandable detail and the severity's icon.
class frmMsg32 : public QDialog {
    Q_OBJECT
public:
    explicit frmMsg32(QWidget* parent = nullptr);
    ~frmMsg32() override;
    // Fills the window for an error report: severity 16 (error), 48 (warning) or 64 (information).
    void muestra(const QString& descripcion, const QString& detalle, int severidad);
    // Opens the detail part when it is closed, closes it when it is open.
    void cmdAdv_Click();
    bool detalleAbierto() const;

private:
    class QLabel* txtDescrip_ = nullptr;
    class QPlainTextEdit* txtAdv_ = nullptr;
    class QPushButton* cmdAdv_ = nullptr;
    QLabel* imgIcon_[3] = {};
};

// The warning window on the withholding advance, with a print button.
class frmMsgRet : public QDialog {
    Q_OBJECT
public:
    explicit frmMsgRet(const QString& cMsgRet, QWidget* parent = nullptr);
    // Print kind 3 (withholding message) and the print dialog, when it is installed.
    void cmdImprimir_Click();
};

namespace vt::shell {
// Installs in the session's window table the windows of this folder that lower code or data open by
// name: the notices, the consolidation, the set-up assistant for the period opening.
void registerShellWindows();
} // namespace vt::shell
