// LibVtaDetIvaRet: how much of a national sales document's VAT (with its irrecoverable VAT and other taxes)
// third parties withhold, in full or in part. Its rules are in books/sales/DetalleImpuestosVtaNac.h.

#include "books/sales/ui/LibVtaDetIvaRet.h"

#include "books/sales/DetalleImpuestosVtaNac.h"
#include "books/sales/VentasNac.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "books/store/BooksSession.h"
#include "books/store/IvaRetenido.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace vt::books::sales;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {
// True when the entry type is not zero. The dialog then hides the two options, skips the check on
// leaving a field and passes the mode on to validarIvaRetenido.
bool totalizado() { return gSesionLibros.nTipoIngreso != 0; }
} // namespace

LibVtaDetIvaRet::LibVtaDetIvaRet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetIvaRet"));
    setWindowTitle(QStringLiteral("IVA Retenido"));
    auto* raiz = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fraIVA"));
    auto* g = new QGridLayout(fra);
    g->setColumnStretch(1, 1);
    // Both arrays run parallel to TnoIvaRet: 0 is the full amount, 1 the partial one and 2 their
    // sum.
    const char* nombres[] = {"lblIVATotal", "lblIVAParcial", "Label1"};
    const char* textos[] = {"IVA Total Retenido por Terceros", "IVA Parcial Retenido por Terceros",
                            "Total IVA Retenido : "};
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        auto* f = campoMonto(this, QStringLiteral("TnoIvaRet(%1)").arg(i), i == 2 ? 999999999999999.0 : 999999999999.0);
        f->installEventFilter(this);
        atenderErrorNumero(f, i < 2);
        TnoIvaRet[k] = f;
        if (i < 2) {
            auto* opt = new QRadioButton(this);
            opt->setObjectName(QStringLiteral("OptIva(%1)").arg(i));
            OptIva[k] = opt;
            g->addWidget(opt, i, 0);
            // Uses clicked because setChecked() from code does not emit it. OptIva_Click can
            // therefore check its own button without calling itself again, and code that selects
            // an option must call it explicitly.
            connect(opt, &QRadioButton::clicked, this, [this, i] { OptIva_Click(i); });
        }
        auto* l = new QLabel(QString::fromUtf8(textos[i]), this);
        l->setObjectName(QString::fromLatin1(nombres[i]));
        l->setBuddy(f);
        g->addWidget(l, i, 1);
        g->addWidget(f, i, 2);
    }
    // Matches option 0, checked below: partial amount closed, full amount open. The sum is never
    // typed.
    TnoIvaRet[1]->setEnabled(false);
    TnoIvaRet[2]->setEnabled(false);
    OptIva[0]->setChecked(true);
    raiz->addWidget(fra);

    botonesCierre(this, raiz, cmdAceptar, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), cmdCancelar,
                  QStringLiteral("cmdCancelar"));
    connect(cmdAceptar, &QPushButton::clicked, this, &LibVtaDetIvaRet::cmdAceptar_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void LibVtaDetIvaRet::Cargar()
{
    // The most that full withholding can take from this document, and the amount option 0 fills
    // in. With VAT 19000, irrecoverable VAT 0 and other taxes 5000 it is 24000.
    ndBaseIvaRet = gDocVtaNac.ndIVAIrrecuperable + gDocVtaNac.ndIVA + gDocVtaNac.ndTotOtrosImpto;
    TnoIvaRet[0]->setValue(gDocVtaNac.ndIVARetTotal);
    TnoIvaRet[1]->setValue(gDocVtaNac.ndIVARetPar);
    if (totalizado()) {
        OptIva[0]->hide();
        OptIva[1]->hide();
    } else {
        OptIva[0]->show();
        OptIva[1]->show();
        // With nothing stored yet, full withholding is proposed: a base of 24000 opens with 24000
        // in the first field and 0 in the second.
        if (gDocVtaNac.ndIVARetTotal == 0 && gDocVtaNac.ndIVARetPar == 0) {
            OptIva[0]->setChecked(true);
            TnoIvaRet[0]->setValue(ndBaseIvaRet);
            TnoIvaRet[1]->setValue(0);
            TnoIvaRet[1]->setEnabled(false);
        } else if (gDocVtaNac.ndIVARetTotal != 0) {
            OptIva[0]->setChecked(true);
            TnoIvaRet[1]->setEnabled(false);
        } else {
            OptIva[1]->setChecked(true);
            // Needed for its effect on the fields: it opens the partial amount and clears and
            // closes the full one.
            OptIva_Click(1);
            TnoIvaRet[1]->setValue(gDocVtaNac.ndIVARetPar);
        }
    }
    // Summed last because OptIva_Click(1) leaves the sum at 0 even when a partial amount is
    // stored.
    TnoIvaRet[2]->setValue(TnoIvaRet[0]->value() + TnoIvaRet[1]->value());
}

// Switches between the two ways of withholding, leaving just one field open. Full withholding
// fills in the whole base; partial clears the full amount and waits for the user to type, so its
// sum starts at 0 and is updated when the field is left.
void LibVtaDetIvaRet::OptIva_Click(int index)
{
    OptIva[static_cast<size_t>(index)]->setChecked(true);
    if (index == 1) {
        TnoIvaRet[1]->setEnabled(true);
        TnoIvaRet[0]->setValue(0);
        TnoIvaRet[0]->setEnabled(false);
        TnoIvaRet[2]->setValue(0);
    } else {
        TnoIvaRet[0]->setEnabled(true);
        TnoIvaRet[0]->setValue(ndBaseIvaRet);
        TnoIvaRet[1]->setValue(0);
        TnoIvaRet[1]->setEnabled(false);
        TnoIvaRet[2]->setValue(ndBaseIvaRet);
    }
}

bool LibVtaDetIvaRet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < 2; ++i)
            if (watched == TnoIvaRet[static_cast<size_t>(i)]) {
                TnoIvaRet[static_cast<size_t>(i)]->Validate();
                salir(i);
            }
    return QDialog::eventFilter(watched, event);
}

// Applies the outcome of salirIvaRetenido, which matters only when it brings a message. An option
// of 0 or more switches to that option; a negative one keeps the current option and replaces the
// full amount.
void LibVtaDetIvaRet::salir(int index)
{
    if (!totalizado()) {
        const vt::books::SalidaIvaRetenido s = vt::books::salirIvaRetenido(
            ndBaseIvaRet, static_cast<int16_t>(index), TnoIvaRet[0]->value(), TnoIvaRet[1]->value());
        if (!s.mensaje.isEmpty()) {
            MsgBox(s.mensaje, Buttons::Ok, Icon::Information);
            if (s.opcion >= 0) {
                OptIva_Click(s.opcion);
                // Must follow OptIva_Click, which enables this field: a disabled widget cannot
                // take the focus.
                TnoIvaRet[static_cast<size_t>(s.opcion)]->setFocus();
            } else {
                TnoIvaRet[0]->setValue(s.total);
            }
        }
    }
    // Done in both modes, and after any correction above, so the sum reflects the final amounts.
    TnoIvaRet[2]->setValue(TnoIvaRet[0]->value() + TnoIvaRet[1]->value());
}

// Refuses two positive amounts in either mode: 10000 in full with 5000 in part is rejected, while
// 10000 with 0 passes.
bool LibVtaDetIvaRet::ValidarDatos()
{
    if (TnoIvaRet[0]->value() > 0 && TnoIvaRet[1]->value() > 0) {
        MsgBox(QStringLiteral("Solo debe haber un valor "), Buttons::Ok, Icon::Exclamation);
        return false;
    }
    return true;
}

// Checks the amounts against the base and, only if they pass, stores them in gDocVtaNac. A refusal
// shows its message and leaves the document as it was.
bool LibVtaDetIvaRet::ValidarTopesIvaRet()
{
    const double total = TnoIvaRet[0]->value();
    const double parcial = TnoIvaRet[1]->value();
    if (totalizado())
        TnoIvaRet[2]->setValue(total + parcial);
    const RechazoIvaRetenido r = validarIvaRetenido(ndBaseIvaRet, total, parcial, totalizado());
    if (!r.mensaje.isEmpty()) {
        MsgBox(r.mensaje, Buttons::Ok, r.exclamacion ? Icon::Exclamation : Icon::Information);
        return false;
    }
    // The three fields are written together so that ndIVARetenido stays equal to full plus
    // partial.
    gDocVtaNac.ndIVARetPar = parcial;
    gDocVtaNac.ndIVARetTotal = total;
    gDocVtaNac.ndIVARetenido = total + parcial;
    return true;
}

// The order matters: ValidarTopesIvaRet writes to the document, so it runs only once ValidarDatos
// has passed. If either fails the dialog stays open for correction.
void LibVtaDetIvaRet::cmdAceptar_Click()
{
    if (ValidarDatos() && ValidarTopesIvaRet())
        accept();
}
