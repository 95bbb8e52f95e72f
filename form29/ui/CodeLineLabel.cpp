#include "form29/ui/CodeLineLabel.h"

#include "common/Conversions.h"
#include "form29/F29Base.h"
#include "form29/F29Services.h"
#include "form29/LineCode.h"

#include <QLabel>
#include <QWidget>

void MuestraLineaCodigo(QLabel* etiqueta)
{
    gCajaNumeroActiva = nullptr;
    if (!etiqueta)
        return;
    etiqueta->setText(vt::f29::codeLineCaption(TraerLineaCodigoF29(QString::number(gCodigoF29)), gCodigoF29));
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
    if (total)
        total->setProperty("numero", TextoAReal(gMontoLineaF29));
}
