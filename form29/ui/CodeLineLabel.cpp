// The line label of a Form 29 code dialog, in its three forms: the shared one, and the PPM dialogs' own
// copies that show a rate or an amount of their choosing beside it. Its rules are in form29/LineCode.h.

#include "form29/ui/CodeLineLabel.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "form29/F29Base.h"
#include "form29/F29Services.h"
#include "form29/LineCode.h"

#include <QLabel>
#include <QWidget>

namespace {

// The caption with a line number, the picture and the total lined up after it; the total of the
// label's window, or null.
QWidget* placeCaption(QLabel* etiqueta, int linea)
{
    gCajaNumeroActiva = nullptr;
    etiqueta->setText(vt::f29::codeLineCaption(linea, gCodigoF29));
    etiqueta->adjustSize();
    QWidget* dialogo = etiqueta->window();
    QWidget* imagen = dialogo->findChild<QWidget*>(QStringLiteral("Picture1(1)"));
    QWidget* total = dialogo->findChild<QWidget*>(QStringLiteral("TotLin"));
    const int separacion = 4; // 60 twips
    if (imagen) {
        imagen->move(etiqueta->x() + etiqueta->width() + separacion, imagen->y());
        if (total)
            total->move(imagen->x() + imagen->width() + separacion, total->y());
    }
    return total;
}

void showTotal(QWidget* total, const QString& texto)
{
    if (auto* numero = qobject_cast<TextNumero*>(total))
        numero->setValue(TextoAReal(texto));
    else if (total)
        total->setProperty("numero", TextoAReal(texto));
}

int tableLine() { return TraerLineaCodigoF29(QString::number(gCodigoF29)); }

} // namespace

void MuestraLineaCodigo(QLabel* etiqueta)
{
    if (!etiqueta) {
        gCajaNumeroActiva = nullptr;
        return;
    }
    showTotal(placeCaption(etiqueta, tableLine()), gMontoLineaF29);
}

void MuestraLineaCodigoTasa(QLabel* etiqueta, const QString& tasa, int codigoTasa, bool lineaPropia)
{
    if (!etiqueta)
        return;
    QWidget* total = placeCaption(etiqueta, lineaPropia ? gLineaF29 : tableLine());
    showTotal(total, gCodigoF29 == codigoTasa ? tasa : gMontoLineaF29);
}

void MuestraLineaCodigoMonto(QLabel* etiqueta, const QString& monto)
{
    if (etiqueta)
        showTotal(placeCaption(etiqueta, gLineaF29), monto);
}
