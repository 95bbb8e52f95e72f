#pragma once
// The splash window: product and version, closed by its timer, which first stores the built-in
// monthly economic values.

#include <QDialog>

class QTimer;

class frmPresenta : public QDialog {
    Q_OBJECT
public:
    explicit frmPresenta(int segundos, QWidget* parent = nullptr);

    // The timer's work: seeds the parameters and closes the window.
    void tmrPresenta_Timer();

private:
    QTimer* tmrPresenta_ = nullptr;
};
