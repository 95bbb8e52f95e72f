// The question about one item of a batch that may also be answered for all the items left: the caller sets
// Msg, shows the window modally and reads Resp.

#include "admin_import/ui/MsgYestoall.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace {

// 15 twips make one pixel at 96 dots per inch.
int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

} // namespace

MsgYestoall::MsgYestoall(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MsgYestoall"));
    setWindowTitle(QString());
    setModal(true);
    // The question never makes the window grow: a long one is cut at the label's edge.
    setFixedSize(px(5715), px(1155));
    mensaje_ = new QLabel(this);
    mensaje_->setObjectName(QStringLiteral("Mensaje"));
    mensaje_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    mensaje_->setWordWrap(true);
    mensaje_->setGeometry(px(360), px(120), px(5025), px(375));
    struct Boton {
        const char* nombre;
        const char* texto;
        int izquierda;
        int16_t respuesta;
    };
    static constexpr Boton kBotones[] = {{"BtnSi", "Si", 360, Si},
                                         {"BtnSiTodos", "Si a Todo", 1690, SiATodo},
                                         {"BtnNo", "No", 3020, No},
                                         {"BtnNoTodos", "No a Todo", 4350, NoATodo}};
    for (const Boton& b : kBotones) {
        auto* boton = new QPushButton(QString::fromLatin1(b.texto), this);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setAutoDefault(false);
        boton->setGeometry(px(b.izquierda), px(630), px(1000), px(370));
        const int16_t respuesta = b.respuesta;
        connect(boton, &QPushButton::clicked, this, [this, respuesta] { responde(respuesta); });
    }
}

void MsgYestoall::showEvent(QShowEvent* event)
{
    Resp = SinRespuesta;
    mensaje_->setText(Msg);
    // Centred across the screen and a little below its middle.
    if (const QScreen* pantalla = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect r = pantalla->availableGeometry();
        move(r.left() + r.width() / 2 - width() / 2,
             r.top() + static_cast<int>(std::lround(r.height() * 1.05)) / 2 - frameGeometry().height() / 2);
    }
    QDialog::showEvent(event);
}

void MsgYestoall::closeEvent(QCloseEvent* event)
{
    if (Resp == SinRespuesta)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void MsgYestoall::reject()
{
    if (Resp != SinRespuesta)
        QDialog::reject();
}

void MsgYestoall::responde(int16_t respuesta)
{
    Resp = respuesta;
    accept();
}
