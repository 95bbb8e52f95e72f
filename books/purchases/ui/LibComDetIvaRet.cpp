// LibComDetIvaRet: the VAT a purchase document withholds, in total or in part, held against the document's
// VAT, irrecoverable VAT and other taxes; exchanged through gDocCompra. Its rules are in
// books/purchases/ComprasChecks.h and books/store/IvaRetenido.h.

#include "books/purchases/ui/LibComDetIvaRet.h"

#include "books/purchases/ComprasChecks.h"
#include "books/purchases/ComprasStore.h"
#include "books/store/BooksSession.h"
#include "books/store/IvaRetenido.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

// Splits the VAT withheld on a purchase document into a total and a partial amount, and shows
// their sum in a third field the user can't edit. Cargar has to run before the dialog is used,
// since it takes the ceiling base_ and the current amounts from gDocCompra. Leaving one of the two
// amounts reaches salir through eventFilter, and choosing an option reaches elegir; both refresh
// the sum. Accepting writes the amounts back to gDocCompra, while cancelling writes nothing. With
// nTipoIngreso 0 the two amounts exclude each other; otherwise both can be filled, up to base_
// together.
LibComDetIvaRet::LibComDetIvaRet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibComDetIvaRet"));
    setWindowTitle(QStringLiteral("IVA Retenido"));
    auto* root = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fraIVA"));
    auto* g = new QGridLayout(fra);
    const char* textos[] = {"IVA Total Retenido a Terceros", "IVA Parcial Retenido a Terceros"};
    for (int i = 0; i < 3; ++i) {
        auto* f = new TextNumero(this);
        f->setObjectName(QStringLiteral("TnoIvaRet(%1)").arg(i));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMinimumWidth(160);
        f->installEventFilter(this);
        TnoIvaRet[static_cast<size_t>(i)] = f;
        // When MsgErrorTextNumero answers false the refused text becomes 0, so later sums read a
        // number. The calculated field 2 is reset without a box, as the user doesn't type in it.
        connect(f, &TextNumero::Error, this, [f, i](int32_t codigo) {
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, f->minimo(), f->maximo(), 0, mensaje)) {
                if (i != 2) {
                    vt::msg::beep();
                    MsgBox(mensaje, Buttons::Ok, Icon::Information);
                }
                f->setText(QStringLiteral("0"));
            }
        });
        if (i < 2) {
            auto* opt = new QRadioButton(QString::fromUtf8(textos[i]), this);
            opt->setObjectName(QStringLiteral("OptIva(%1)").arg(i));
            OptIva[static_cast<size_t>(i)] = opt;
            g->addWidget(opt, i, 0);
            // Qt emits clicked for the user's action and not for setChecked, so Cargar and elegir
            // can set the option without running elegir again.
            connect(opt, &QRadioButton::clicked, this, [this, i] { elegir(i); });
        } else {
            g->addWidget(new QLabel(QStringLiteral("Total IVA Retenido : "), this), i, 0);
        }
        g->addWidget(f, i, 1);
    }
    TnoIvaRet[2]->setEnabled(false);
    OptIva[0]->setChecked(true);
    root->addWidget(fra);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cmdAceptar);
    b->addWidget(cmdCancelar);
    root->addLayout(b);
    connect(cmdAceptar, &QPushButton::clicked, this, &LibComDetIvaRet::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void LibComDetIvaRet::Cargar()
{
    TnoIvaRet[0]->setMaximo(999999999999.0);
    TnoIvaRet[1]->setMaximo(999999999999.0);
    TnoIvaRet[2]->setMaximo(999999999999999.0);
    // Ceiling of the withholding: with VAT 1900, irrecoverable VAT 0 and other taxes 100, base_ is
    // 2000.
    base_ = gDocCompra.ndIVA + gDocCompra.ndIVAIrrecuperable + gDocCompra.ndTotOtrosImpto;
    TnoIvaRet[0]->setValue(gDocCompra.ndIvaRetTot);
    TnoIvaRet[1]->setValue(gDocCompra.ndIvaRetPar);
    const bool soloVer = gSesionLibros.nLibroOtroOrigen == 1;
    if (soloVer) {
        for (QWidget* w : {static_cast<QWidget*>(OptIva[0]), static_cast<QWidget*>(OptIva[1]),
                           static_cast<QWidget*>(TnoIvaRet[0]), static_cast<QWidget*>(TnoIvaRet[1])})
            w->setEnabled(false);
        // The button keeps its handler under the new text, so closing still goes through
        // cmdAceptar_Click.
        cmdAceptar->setText(QStringLiteral("&Cerrar"));
        cmdCancelar->hide();
    }
    if (gSesionLibros.nTipoIngreso != 0) {
        OptIva[0]->hide();
        OptIva[1]->hide();
    } else if (gDocCompra.ndIvaRetTot == 0 && gDocCompra.ndIvaRetPar == 0 && !soloVer) {
        // Nothing is withheld yet, so the whole base_ is proposed as the total. A view-only
        // document doesn't come here and shows its zeros as they are.
        OptIva[0]->setChecked(true);
        TnoIvaRet[0]->setValue(base_);
        TnoIvaRet[1]->setValue(0);
        TnoIvaRet[1]->setEnabled(false);
    } else if (gDocCompra.ndIvaRetTot != 0) {
        OptIva[0]->setChecked(true);
        TnoIvaRet[1]->setEnabled(false);
    } else if (gDocCompra.ndIvaRetPar != 0) {
        OptIva[1]->setChecked(true);
        TnoIvaRet[0]->setValue(0);
        TnoIvaRet[0]->setEnabled(false);
    }
    TnoIvaRet[2]->setValue(TnoIvaRet[0]->value() + TnoIvaRet[1]->value());
}

void LibComDetIvaRet::elegir(int opcion)
{
    if (gSesionLibros.nLibroOtroOrigen == 1)
        return;
    OptIva[static_cast<size_t>(opcion)]->setChecked(true);
    if (opcion == 0) {
        TnoIvaRet[0]->setEnabled(true);
        TnoIvaRet[0]->setValue(base_);
        // The excluded amount is set to 0 as well as disabled, because salir and cmdAceptar_Click
        // read both fields whether enabled or not.
        TnoIvaRet[1]->setValue(0);
        TnoIvaRet[1]->setEnabled(false);
        TnoIvaRet[2]->setValue(base_);
    } else {
        TnoIvaRet[1]->setEnabled(true);
        TnoIvaRet[0]->setValue(0);
        TnoIvaRet[0]->setEnabled(false);
        TnoIvaRet[2]->setValue(0);
    }
}

bool LibComDetIvaRet::eventFilter(QObject* watched, QEvent* event)
{
    // The rule runs before the field handles the event, which is then passed on so that the field
    // still does its own focus work.
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 2; ++i)
            if (watched == TnoIvaRet[static_cast<size_t>(i)])
                salir(i);
    return QDialog::eventFilter(watched, event);
}

void LibComDetIvaRet::salir(int index)
{
    if (gSesionLibros.nTipoIngreso == 0) {
        const vt::books::SalidaIvaRetenido s = vt::books::salirIvaRetenido(
            base_, static_cast<int16_t>(index), TnoIvaRet[0]->value(), TnoIvaRet[1]->value());
        if (!s.mensaje.isEmpty()) {
            MsgBox(s.mensaje, Buttons::Ok, Icon::Information);
            // With a message, an option of 0 or 1 switches to that option and returns the focus to
            // its amount; a negative one keeps the option and replaces the total amount with
            // s.total.
            if (s.opcion >= 0) {
                elegir(s.opcion);
                TnoIvaRet[static_cast<size_t>(s.opcion)]->setFocus();
            } else {
                TnoIvaRet[0]->setValue(s.total);
            }
        }
    }
    // Needed after elegir too: choosing the partial option sets the sum to 0 while field 1 keeps
    // its amount.
    TnoIvaRet[2]->setValue(TnoIvaRet[0]->value() + TnoIvaRet[1]->value());
}

void LibComDetIvaRet::cmdAceptar_Click()
{
    if (gSesionLibros.nTipoIngreso != 0) {
        TnoIvaRet[2]->setValue(TnoIvaRet[0]->value() + TnoIvaRet[1]->value());
        // Reaching the ceiling is allowed: with base_ 2000, 1500 plus 500 passes, while 1500 plus
        // 501 keeps the dialog open and gDocCompra unchanged.
        if (TnoIvaRet[2]->value() > base_) {
            const QString n = vt::locale::formatAmount(base_);
            MsgBox(
                QStringLiteral("El total a ingresar por IVA Retenido no debe ser superior al monto de IVA ingresado.")
                    + n,
                Buttons::Ok, Icon::Information);
            return;
        }
    }
    gDocCompra.ndIvaRetTot = TnoIvaRet[0]->value();
    gDocCompra.ndIvaRetPar = TnoIvaRet[1]->value();
    gDocCompra.ndTotIvaRetenido = gDocCompra.ndIvaRetPar + gDocCompra.ndIvaRetTot;
    accept();
}
