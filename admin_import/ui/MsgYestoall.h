#pragma once
// The question about one item of a batch that may also be answered for all the items left: the
// caller sets Msg, shows the window modally and reads Resp.

#include <QDialog>
#include <cstdint>

class QLabel;
class QPushButton;

class MsgYestoall : public QDialog {
    Q_OBJECT
public:
    enum Respuesta : int16_t { SinRespuesta = -1, No = 0, NoATodo = 1, Si = 2, SiATodo = 3 };

    explicit MsgYestoall(QWidget* parent = nullptr);

    QString Msg;
    int16_t Resp = SinRespuesta;

    // Escape answers nothing: only a button closes the window.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void responde(int16_t respuesta);
    QLabel* mensaje_;
};
