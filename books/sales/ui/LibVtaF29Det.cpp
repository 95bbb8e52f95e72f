// LibVtaF29Det: the invoice counts of Form 29 line 7, code 131, by activity kind for the month and
// establishment in work, stored as monthly values of the sales book (ConteosL7.h). Its rules are in
// books/sales/ConteosL7.h.

#include "books/sales/ui/LibVtaF29Det.h"

#include "books/sales/ConteosL7.h"
#include "books/store/BasesLibros.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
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

constexpr double kMaximo = 999999999999999.0;
// Object names in the order of campos: exempt counts at 0 to 3, affected ones at 4 to 7.
// LeeConteosL7 and GrabaConteosL7 exchange their values in this same order, so reordering one side
// alone would store counts under the wrong kind.
constexpr const char* kCampos[8] = {"tnoMonECP", "tnoMonESP", "tnoMonETA", "tnoMonEAM",
                                    "tnoMonCP",  "tnoMonSP",  "tnoMonTA",  "tnoMonAM"};
// Captions shared by both frames: caption k belongs to campos[k] in the exempt frame and to
// campos[4 + k] in the affected one.
constexpr const char* kFilas[4] = {" Afecta a Iva Con PPM ", " Afecta a Iva Sin PPM ", " Talleres Artesanales  ",
                                   " Actividades Mineras "};

// The trailing space keeps the right-aligned figure off the label's sunken border; total() starts
// with "0 " for the same look.
QString totalTexto(double v) { return vt::locale::Format(v, QStringLiteral("#,##0;(#,##0)")) + QLatin1Char(' '); }

QLabel* total(QWidget* padre, const char* nombre)
{
    auto* l = new QLabel(QStringLiteral("0 "), padre);
    l->setObjectName(QLatin1String(nombre));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(150);
    return l;
}

BtnTR* boton(QWidget* padre, const char* nombre, const char* texto)
{
    auto* b = new BtnTR(padre);
    b->setObjectName(QLatin1String(nombre));
    b->loadStoredProperties(QString::fromLatin1(texto), true, 1);
    b->setFixedSize(94, 36);
    return b;
}

} // namespace

// Builds the form and also loads it, so there is no separate load step: the month and
// establishment in work must be set before the dialog is constructed.
LibVtaF29Det::LibVtaF29Det(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaF29Det"));
    setWindowTitle(QStringLiteral("Composición de L7, Cód.131"));
    auto* raiz = new QVBoxLayout(this);
    // Numbers the description labels in creation order through the lambda below. Each frame uses
    // ten (a caption and a plus sign for four rows, then two on the total row), so the affected
    // frame gets 0 to 9, the exempt one 10 to 19 and the final total 20. Adding a label in between
    // shifts the later names.
    int etiquetas = 0;
    auto etiqueta = [&](const QString& t, QWidget* padre) {
        auto* l = new QLabel(t, padre);
        l->setObjectName(QStringLiteral("LblDescripcion(%1)").arg(etiquetas++));
        return l;
    };
    lblTotalAfe = total(this, "lblTotalAfe");
    lblTotalExe = total(this, "lblTotalExe");
    // The affected frame first, as the form shows it; the fields are kept exempt first.
    for (int marco = 0; marco < 2; ++marco) {
        const bool afectas = marco == 0;
        auto* caja = new QGroupBox(
            afectas ? QStringLiteral("Detalle Facturas Afectas") : QStringLiteral("Detalle Facturas Exentas"), this);
        auto* g = new QGridLayout(caja);
        for (int k = 0; k < 4; ++k) {
            // For k = 2 this gives campos[6] (tnoMonTA) in the affected frame and campos[2]
            // (tnoMonETA) in the exempt one.
            const size_t i = size_t(afectas ? 4 + k : k);
            auto* t = new TextNumero(caja);
            t->setObjectName(QLatin1String(kCampos[i]));
            // These are document counts, so decimals and negative values are ruled out.
            t->setDecimales(0);
            t->setMinimo(0);
            t->setMaximo(kMaximo);
            t->setMinimumWidth(150);
            campos[i] = t;
            g->addWidget(etiqueta(QString::fromLatin1(kFilas[k]), caja), k, 0);
            g->addWidget(t, k, 1);
            g->addWidget(etiqueta(QStringLiteral("+"), caja), k, 2);
            connect(t, &TextNumero::LostFocus, this, &LibVtaF29Det::CalcularTotales);
            connect(t, &TextNumero::Error, this, [t](int32_t codigo) {
                QString mensaje;
                // A true result ends the handling here, with no message and the field's text
                // untouched.
                if (MsgErrorTextNumero(codigo, t->minimo(), t->maximo(), 0, mensaje))
                    return;
                // The general text is replaced by one naming the limit. Format 'f' with no
                // decimals writes all fifteen digits; the default format would show 1e+15.
                if (codigo == vt::kTextNumeroAboveMaximum)
                    mensaje = QStringLiteral("La Cantidad no puede superar : ") + QString::number(t->maximo(), 'f', 0);
                vt::msg::beep();
                vt::msg::MsgBox(mensaje, Buttons::Ok, Icon::Information, vt::msg::programTitle());
                // The refused entry is replaced by zero only after the message is closed, so the
                // user can still see it while reading.
                t->setText(QStringLiteral("0"));
            });
        }
        g->addWidget(etiqueta(QStringLiteral("Total: "), caja), 4, 0, Qt::AlignRight);
        g->addWidget(afectas ? lblTotalAfe : lblTotalExe, 4, 1);
        g->addWidget(etiqueta(afectas ? QStringLiteral("[B]") : QStringLiteral("[A]"), caja), 4, 2);
        raiz->addWidget(caja);
    }
    auto* marcoTotal = new QGroupBox(QStringLiteral("Total Línea 7, Cód.131"), this);
    auto* fila = new QHBoxLayout(marcoTotal);
    fila->addStretch();
    fila->addWidget(etiqueta(QStringLiteral("[A]+[B] : "), marcoTotal));
    lblTotalL7 = total(marcoTotal, "lblTotalL7");
    fila->addWidget(lblTotalL7);
    raiz->addWidget(marcoTotal);

    cmdAceptar = boton(this, "cmdAceptar", "&Aceptar");
    cmdCancelar = boton(this, "cmdCancelar", "&Cancelar");
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    raiz->addLayout(botones);
    // Ties the window to its layout's size hint, so the user cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    connect(cmdAceptar, &BtnTR::Click, this, &LibVtaF29Det::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &QDialog::reject);
    // Tab runs through the affected counts, then the exempt ones, as the frames stand.
    QWidget* anterior = nullptr;
    for (size_t i : {4u, 5u, 6u, 7u, 0u, 1u, 2u, 3u}) {
        if (anterior)
            setTabOrder(anterior, campos[i]);
        anterior = campos[i];
    }

    const std::array<double, 8> valores = LeeConteosL7();
    for (size_t i = 0; i < campos.size(); ++i) {
        campos[i]->setValue(valores[i]);
        // With nLibroOtroOrigen other than 0 the counts can be seen but not typed over; values and
        // totals are shown either way.
        campos[i]->setEnabled(gSesionLibros.nLibroOtroOrigen == 0);
    }
    // The totals otherwise follow only a field losing focus, so the loaded values need this first
    // sum.
    CalcularTotales();
}

void LibVtaF29Det::CalcularTotales()
{
    double exentas = 0, afectas = 0;
    for (size_t i = 0; i < 4; ++i) {
        exentas += campos[i]->value();
        afectas += campos[4 + i]->value();
    }
    lblTotalAfe->setText(totalTexto(afectas));
    lblTotalExe->setText(totalTexto(exentas));
    lblTotalL7->setText(totalTexto(afectas + exentas));
    ndTotal = afectas + exentas;
}

void LibVtaF29Det::cmdAceptar_Click()
{
    // Brings ndTotal in line with the values about to be stored, even if no field has lost focus
    // since the last change. ndTotal also moves while editing and survives a cancel, so the
    // dialog's result, not ndTotal, tells whether the counts were stored.
    CalcularTotales();
    std::array<double, 8> valores{};
    for (size_t i = 0; i < campos.size(); ++i)
        valores[i] = campos[i]->value();
    // The eight counts stand or fall together; a failure keeps the dialog open.
    vt::db::Error err;
    // On failure the error is shown and the typed counts stay in their fields, so the user can try
    // again or cancel.
    if (!GrabaConteosL7(valores, err)) {
        vt::msg::MsgBox(vt::books::dbErrorText(err.number, err.text), Buttons::Ok, Icon::Critical,
                        vt::msg::programTitle());
        return;
    }
    accept();
}
