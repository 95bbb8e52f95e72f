// LibComDetAnticipos: the flour and meat VAT advances of a purchase document, exchanged through gDocCompra.
// Its rules are in books/purchases/ComprasStore.h and ComprasColumnas.h.

#include "books/purchases/ui/LibComDetAnticipos.h"

#include "books/purchases/ComprasColumnas.h"
#include "books/purchases/ComprasStore.h"
#include "books/store/BooksSession.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Edits two advance amounts of the purchase document held in gDocCompra and shows their sum in a
// third field. Cargar must run after construction and before the dialog is shown, because it sets
// the upper limits and captions and copies the document's amounts in. Leaving a field refreshes
// the sum through SumarAnticipos. Accepting writes both amounts and the sum back to gDocCompra,
// while cancelling leaves the document as it was.
LibComDetAnticipos::LibComDetAnticipos(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibComDetAnticipos"));
    setWindowTitle(QStringLiteral("Anticipos : Carne/Harina"));
    auto* root = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fraAnticipos"));
    auto* g = new QGridLayout(fra);
    for (int i = 0; i < 3; ++i) {
        auto* f = new TextNumero(this);
        f->setObjectName(QStringLiteral("TnoMonAnt(%1)").arg(i));
        f->setDecimales(0);
        f->setMinimo(0);
        f->setMinimumWidth(160);
        TnoMonAnt[static_cast<size_t>(i)] = f;
        LblDescripc[static_cast<size_t>(i)] =
            new QLabel(i == 2 ? QStringLiteral("Total de Anticipos : ") : QStringLiteral("Montos"), this);
        g->addWidget(LblDescripc[static_cast<size_t>(i)], i, 0);
        g->addWidget(f, i, 1);
        connect(f, &TextNumero::editingFinished, this, &LibComDetAnticipos::SumarAnticipos);
        // The limits are read from the field when the error arrives, so the maximums that Cargar
        // sets later are the ones reported. A rejected entry goes back to 0; for the total, which
        // the user doesn't type, this happens without a message.
        connect(f, &TextNumero::Error, this, [f, i](int32_t codigo) {
            QString mensaje;
            if (!MsgErrorTextNumero(codigo, f->minimo(), f->maximo(), 0, mensaje)) {
                if (i != 2) {
                    vt::msg::beep();
                    vt::msg::MsgBox(mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
                }
                f->setText(QStringLiteral("0"));
            }
        });
    }
    TnoMonAnt[2]->setEnabled(false);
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
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        gDocCompra.nd12Harina = TnoMonAnt[0]->value();
        gDocCompra.nd4Carne = TnoMonAnt[1]->value();
        // Summed again before the total is read, so the stored total matches the two amounts just
        // written even if no field has lost the focus since the last change.
        SumarAnticipos();
        gDocCompra.ndTotAnticipos = TnoMonAnt[2]->value();
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void LibComDetAnticipos::Cargar()
{
    // Each amount takes up to twelve digits. Their largest sum, 1999999999998, has thirteen and so
    // fits the fifteen allowed in the total.
    TnoMonAnt[0]->setMaximo(999999999999.0);
    TnoMonAnt[1]->setMaximo(999999999999.0);
    TnoMonAnt[2]->setMaximo(999999999999999.0);
    LblDescripc[0]->setText(QLatin1Char(' ') + gColumnasCompra[18].cDescDespliegue);
    LblDescripc[1]->setText(QLatin1Char(' ') + gColumnasCompra[19].cDescDespliegue);
    // With this origin the amounts can be seen but not typed; accepting still writes the loaded
    // values back together with their sum.
    if (gSesionLibros.nLibroOtroOrigen == 1) {
        TnoMonAnt[0]->setEnabled(false);
        TnoMonAnt[1]->setEnabled(false);
    }
    TnoMonAnt[0]->setValue(gDocCompra.nd12Harina);
    TnoMonAnt[1]->setValue(gDocCompra.nd4Carne);
    SumarAnticipos();
}

void LibComDetAnticipos::SumarAnticipos() { TnoMonAnt[2]->setValue(TnoMonAnt[0]->value() + TnoMonAnt[1]->value()); }
