// Small routines of the taxpayer window and the Form 29 windows that act on widgets. Its rules are in
// form29/Checks.h.

#include "form29/ui/WindowHelpers.h"

#include "form29/Checks.h"

#include <QListWidget>
#include <QWidget>

void FiltraListaContribuyentes(int16_t area, int16_t orden, QListWidget* origen, QListWidget* destino, int16_t posicion)
{
    QStringList ruts;
    for (int i = 0; i < origen->count(); ++i)
        ruts << origen->item(i)->text();
    destino->insertItems(0, vt::f29::filterTaxpayers(area, orden, ruts, posicion));
}

void AsignarContextoAyuda(QWidget* ventana)
{
    if (ventana)
        ventana->setProperty("HelpContextID", 1);
}
