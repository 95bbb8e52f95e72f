#pragma once
// The splash window: product and version, closed by its timer, which first stores the built-in
// monthly economic values; the same look, with a line of what it waits for, while the start checks
// the installation.

#include <QDialog>

class QTimer;

class frmPresenta : public QDialog {
    Q_OBJECT
public:
    explicit frmPresenta(int segundos, QWidget* parent = nullptr);
    // The same look with a line saying what the start waits for: no timer, nothing seeded; shown
    // while the start's own checks run, before the splash proper.
    frmPresenta(const QString& aviso, QWidget* parent);

    // The timer's work: seeds the parameters and closes the window.
    void tmrPresenta_Timer();

private:
    void build(const QString& aviso);
    QTimer* tmrPresenta_ = nullptr;
};
