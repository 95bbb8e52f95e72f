#pragma once
// The small windows of the main window's option menu: the regional notation (CFGREG) and the
// host of the parameter control (frmParamNew).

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

namespace vt::shell {
// Installs the windows this folder provides in the session's window table.
void registerShellWindows();
} // namespace vt::shell
