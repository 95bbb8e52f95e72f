// LibVtaDetRetencion ("Retenciones"): the flour (code 51) and meat (code 52) withholdings of a national
// sales document with their bases. Its rules are in books/sales/DetalleImpuestosVtaNac.h.

#include "books/sales/ui/LibVtaDetRetencion.h"

#include "books/sales/ColumnasVenta.h"
#include "books/sales/DetalleImpuestosVtaNac.h"
#include "books/sales/VentasNac.h"
#include "books/sales/ui/internal/SalesEntryFields.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vt::books::sales;
using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace {
// Upper limit given to the base and withholding fields, the totals included. It has 15 digits and
// stays below 2^53, so a double still holds whole amounts of that size exactly.
constexpr double kMaximo = 999999999999999.0;
// Positions in gColumnasVenta, indexed by row: row 0 (flour) takes its caption and enabled state
// from slot 11, row 1 (meat) from slot 12.
constexpr int16_t kSlotLinea[2] = {11, 12}; // amount codes 51 and 52
} // namespace

// Only builds the controls and their connections. The captions of the two rows and the amounts
// stay unset until Cargar() runs, so it must be called before the dialog is shown.
LibVtaDetRetencion::LibVtaDetRetencion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaDetRetencion"));
    setWindowTitle(QStringLiteral("Retenciones"));
    auto* raiz = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fraAnticipos"));
    auto* g = new QGridLayout(fra);
    g->setColumnStretch(0, 1);
    // Labels 0 to 2 caption the three grid rows and 3 and 4 head the two columns. The texts of 0
    // and 1 come later, from PrepararLineasRet.
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
        LblDescripc[static_cast<size_t>(i)] = l;
    }
    LblDescripc[2]->setText(QStringLiteral("Totales : "));
    LblDescripc[3]->setText(QStringLiteral("Base Imponible"));
    LblDescripc[4]->setText(QStringLiteral("Retención"));
    g->addWidget(LblDescripc[3], 0, 1, Qt::AlignCenter);
    g->addWidget(LblDescripc[4], 0, 2, Qt::AlignCenter);
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<size_t>(i);
        tnoBase[k] = campoMonto(this, QStringLiteral("tnoBase(%1)").arg(i), kMaximo);
        TnoMonRet[k] = campoMonto(this, QStringLiteral("TnoMonRet(%1)").arg(i), kMaximo);
        for (TextNumero* f : {tnoBase[k], TnoMonRet[k]})
            atenderErrorNumero(f, i < 2);
        // Each field's own leave: checked by the field first, and never heard when it is left for the window's
        // cancel, for a button its refused text holds, for a box or with the window going away.
        if (i < 2)
            connect(tnoBase[k], &TextNumero::LostFocus, this, [this, i] { salirBase(i); });
        // Connected for the total as well, so salirRetencion can receive index 2, while salirBase
        // only ever receives 0 or 1.
        connect(TnoMonRet[k], &TextNumero::LostFocus, this, [this, i] { salirRetencion(i); });
        g->addWidget(LblDescripc[k], i + 1, 0);
        g->addWidget(tnoBase[k], i + 1, 1);
        g->addWidget(TnoMonRet[k], i + 1, 2);
    }
    tnoBase[2]->setEnabled(false);
    raiz->addWidget(fra);

    botonesCierre(this, raiz, cmdAceptar, QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), cmdCancelar,
                  QStringLiteral("cmdCancelar"));
    // The record is written before accept(), so whoever ran the dialog finds gDocVtaNac complete
    // when it returns. Cancelling goes straight to reject() and skips that write.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        GuardarRetencion();
        accept();
    });
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(tnoBase[0], TnoMonRet[0]);
    setTabOrder(TnoMonRet[0], tnoBase[1]);
    setTabOrder(tnoBase[1], TnoMonRet[1]);
    setTabOrder(TnoMonRet[1], TnoMonRet[2]);
    setTabOrder(TnoMonRet[2], cmdAceptar);
    setTabOrder(cmdAceptar, cmdCancelar);
}

void LibVtaDetRetencion::Cargar()
{
    PrepararLineasRet();
    frmDisplay();
}

void LibVtaDetRetencion::PrepararLineasRet()
{
    // A row whose column has habilitado other than 1 is only closed to typing. Its stored amounts
    // are still shown, still count in the totals and are still written back by GuardarRetencion.
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        const ColumnaVenta& c = gColumnasVenta[kSlotLinea[i]];
        LblDescripc[k]->setText(c.descripcion + QLatin1Char(' '));
        tnoBase[k]->setEnabled(c.habilitado == 1);
        TnoMonRet[k]->setEnabled(c.habilitado == 1);
    }
}

void LibVtaDetRetencion::frmDisplay()
{
    // The stored bases are kept as the previous values that salirBase hands to the rule when a
    // base field is left.
    ndBaseAntHarina = gDocVtaNac.ndBaseHarina;
    ndBaseAntCarne = gDocVtaNac.ndBaseCarne;
    tnoBase[0]->setValue(gDocVtaNac.ndBaseHarina);
    TnoMonRet[0]->setValue(gDocVtaNac.nd12Harina);
    tnoBase[1]->setValue(gDocVtaNac.ndBaseCarne);
    TnoMonRet[1]->setValue(gDocVtaNac.nd5Carne);
    SumarTotalesRet();
}

void LibVtaDetRetencion::SumarTotalesRet()
{
    // Row 2 is derived from rows 0 and 1. With withholdings of 1200 and 500 the total shows 1700,
    // replacing whatever the total field held.
    TnoMonRet[2]->setValue(TnoMonRet[0]->value() + TnoMonRet[1]->value());
    tnoBase[2]->setValue(tnoBase[0]->value() + tnoBase[1]->value());
}

void LibVtaDetRetencion::GuardarRetencion()
{
    gDocVtaNac.ndBaseHarina = tnoBase[0]->value();
    gDocVtaNac.ndBaseCarne = tnoBase[1]->value();
    gDocVtaNac.nd12Harina = TnoMonRet[0]->value();
    gDocVtaNac.nd5Carne = TnoMonRet[1]->value();
    // The totals are summed again before TnoMonRet[2] is read, so ndTotRecargo matches the two
    // withholdings stored just above.
    SumarTotalesRet();
    gDocVtaNac.ndTotRecargo = TnoMonRet[2]->value();
}

void LibVtaDetRetencion::salirBase(int linea)
{
    const auto k = static_cast<size_t>(linea);
    SumarTotalesRet();
    // A reference, not a copy: a change the rule makes to the previous base stays in the dialog's
    // member for the next time this field is left.
    double& anterior = linea == 0 ? ndBaseAntHarina : ndBaseAntCarne;
    double retencion = TnoMonRet[k]->value();
    const QString aviso = salirBaseRetencion(linea, tnoBase[k]->value(), anterior, retencion, gDocVtaNac.nbTipoDoc);
    // The withholding is rewritten whenever the rule changed it, with or without a message, and
    // before the message opens, so the user reads it with the new amount on view.
    if (retencion != TnoMonRet[k]->value())
        TnoMonRet[k]->setValue(retencion);
    if (!aviso.isEmpty())
        MsgBox(aviso, Buttons::Ok, Icon::Information);
    SumarTotalesRet();
}

// Unlike salirBase, the field is rewritten only when the rule returns a message. For index 2 the
// closing sum has the last word, so the total remains the sum of its two rows.
void LibVtaDetRetencion::salirRetencion(int index)
{
    const auto k = static_cast<size_t>(index);
    SumarTotalesRet();
    double retencion = TnoMonRet[k]->value();
    const QString aviso = salirMontoRetencion(retencion, tnoBase[k]->value(), gDocVtaNac.nbTipoDoc);
    if (!aviso.isEmpty()) {
        MsgBox(aviso, Buttons::Ok, Icon::Information);
        TnoMonRet[k]->setValue(retencion);
    }
    SumarTotalesRet();
}
