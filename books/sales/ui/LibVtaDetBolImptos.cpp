// LibVtaDetBolImptos: the other taxes (codes 41 to 47) of a receipt or receipt-return entry, their total
// capped by the entry's taxed amount. Its rules are in books/sales/ColumnasVenta.h.

#include "books/sales/ui/LibVtaDetBolImptos.h"

#include "books/sales/ColumnasVenta.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// The exchange variable of each line (codes 41 to 47); lines 1 and 2 have none.
constexpr const char* kVariables[7] = {"gImptoBoleta1", nullptr,         nullptr,        "gImptoBoleta3",
                                       "gImptoBoleta4", "gImptoBoleta5", "gImptoBoleta2"};

BtnTR* boton(QWidget* padre, const char* nombre, const char* texto)
{
    auto* b = new BtnTR(padre);
    b->setObjectName(QLatin1String(nombre));
    b->loadStoredProperties(QString::fromLatin1(texto), true, 1);
    b->setFixedSize(94, 36);
    return b;
}

} // namespace

// The map is held by reference, so it must outlive the dialog. Loading only reads it; the accept
// button writes the amounts back and the cancel button leaves it as it was.
LibVtaDetBolImptos::LibVtaDetBolImptos(QVariantMap& exchange, QWidget* parent) : QDialog(parent), exchange_(exchange)
{
    setObjectName(QStringLiteral("LibVtaDetBolImptos"));
    setWindowTitle(QStringLiteral("Detalle Otros Impuestos de Boletas/Devoluciones "));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(marco);
    // Rows 0 to 6 are the tax lines and row 7 is their total. The total's label goes into slot 9
    // of LblDescripc, so slots 7 and 8 stay null and must not be used.
    for (int i = 0; i < 8; ++i) {
        const bool totalFila = i == 7;
        const int rotulo = totalFila ? 9 : i;
        auto* l = new QLabel(totalFila ? QStringLiteral("Total Otros Impuestos : ") : QStringLiteral("Montos"), marco);
        l->setObjectName(QStringLiteral("LblDescripc(%1)").arg(rotulo));
        LblDescripc[size_t(rotulo)] = l;
        auto* t = new TextNumero(marco);
        t->setObjectName(QStringLiteral("TnoMonImpto(%1)").arg(i));
        t->setDecimales(0);
        t->setMinimo(0);
        // The total has a wider range than a line because it must hold the sum of seven: 7 x
        // 999999999999 = 6999999999993, which is past the limit of one line.
        t->setMaximo(totalFila ? 999999999999999.0 : 999999999999.0);
        t->setMinimumWidth(150);
        t->setEnabled(!totalFila);
        TnoMonImpto[size_t(i)] = t;
        g->addWidget(l, i, 0);
        g->addWidget(t, i, 1);
        connect(t, &TextNumero::Error, this, [t, totalFila](int32_t codigo) {
            QString mensaje;
            // When the helper returns true the field keeps its content. Otherwise it goes back to
            // 0, with a beep and a message for a tax line but silently for the total, which the
            // user can't type into.
            if (MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), 0, mensaje))
                return;
            if (!totalFila) {
                vt::msg::beep();
                vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information);
            }
            t->setText(QStringLiteral("0"));
        });
        if (!totalFila)
            connect(t, &TextNumero::LostFocus, this, [this, i] { sale(i); });
    }
    g->setColumnStretch(0, 1);
    raiz->addWidget(marco);
    cmdAceptar = boton(this, "cmdAceptar", "&Aceptar");
    cmdCancelar = boton(this, "cmdCancelar", "&Cancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    raiz->addLayout(botones);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    // The amounts go into the map before the dialog closes, so the opener finds them there as soon
    // as the modal call returns.
    connect(cmdAceptar, &BtnTR::Click, this, [this] {
        DevolverImptos();
        accept();
    });
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);
    // Comes last because it fills the labels and fields created above.
    CargarImptos();
}

void LibVtaDetBolImptos::CargarImptos()
{
    for (int i = 0; i < 7; ++i) {
        const auto& columna = gColumnasVenta[i + 3];
        LblDescripc[size_t(i)]->setText(QLatin1Char(' ') + columna.descripcion);
        TextNumero* t = TnoMonImpto[size_t(i)];
        if (kVariables[i])
            t->setValue(exchange_.value(QLatin1String(kVariables[i])).toDouble());
        // Codes 42 and 43 have no place in the exchange: what they held would be lost on accept.
        const bool devuelta = kVariables[i] != nullptr;
        t->setEnabled(devuelta && (t->value() > 0 || columna.habilitado == 1));
        // Placed after the rule above so that it overrides it: with another source book set, every
        // line is read-only.
        if (gSesionLibros.nLibroOtroOrigen != 0)
            t->setEnabled(false);
    }
    CalcularTotalImptos();
}

// The total field is changed only through here, so call this after each change to a line and
// before reading field 7.
void LibVtaDetBolImptos::CalcularTotalImptos()
{
    double total = 0;
    for (int i = 0; i < 7; ++i)
        total += TnoMonImpto[size_t(i)]->value();
    TnoMonImpto[7]->setValue(total);
}

// Runs when line i loses the focus and lowers that line alone, never the others, if the total
// passes the taxed amount.
void LibVtaDetBolImptos::sale(int i)
{
    TextNumero* linea = TnoMonImpto[size_t(i)];
    const double v = linea->value();
    CalcularTotalImptos();
    const double t = TnoMonImpto[7]->value();
    const double tope = exchange_.value(QStringLiteral("gMontoAfectoBoleta")).toDouble();
    // A missing taxed amount reads as 0, so then a total above 0 is over the limit.
    if (t > 0 && t > tope) {
        vt::msg::MsgBox(QStringLiteral("El Total de Otros Imptos. no puede superar el monto afecto ingresado. Se "
                                       "ajustará valor."),
                        Buttons::Ok, Icon::Information);
        // t - v is what the other lines add up to, so the rest is what this line may still take.
        // With a limit of 1000, other lines of 700 and 500 typed here, t is 1200 and the line
        // becomes 1000 - (1200 - 500) = 300. A negative rest gives 0, the field's minimum.
        const double resto = tope - (t - v);
        if (resto >= 0)
            linea->setValue(resto);
        else
            linea->setText(QStringLiteral("0"));
        CalcularTotalImptos();
    }
}

void LibVtaDetBolImptos::DevolverImptos()
{
    // Lines without an exchange variable are skipped, so no entry is created for them.
    for (int i = 0; i < 7; ++i)
        if (kVariables[i])
            exchange_[QLatin1String(kVariables[i])] = TnoMonImpto[size_t(i)]->value();
    // Summed again from the fields as they stand, so the total returned does not depend on which
    // line last lost the focus.
    CalcularTotalImptos();
    exchange_[QStringLiteral("gTotalImptosBoleta")] = TnoMonImpto[7]->value();
}
