#pragma once
// The 14 bis notice: the action stops until the taxpayer's regime is indicated.

#include <QDialog>

class QLabel;

namespace vt::dialogs {

class Dbx29 : public QDialog {
    Q_OBJECT
public:
    explicit Dbx29(QWidget* parent = nullptr);
    // lbl14Bis(0) by the notice kind of this moment (gTipoAviso14Bis).
    void load();

private:
    QLabel* lbl14Bis[3] = {};
};

} // namespace vt::dialogs
