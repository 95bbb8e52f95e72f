// The withheld-VAT adjustment that the purchases and the sales entry dialogs apply when the user leaves the
// total or the partial withheld amount: both are held against the document's VAT, irrecoverable VAT and
// other taxes.

#include "books/store/IvaRetenido.h"

void AjustarIvaRetenido(double ndBase, int16_t nModo, double& ndIvaRetTotal, double& ndIvaRetParcial, QString& sMensaje)
{
    sMensaje.clear();
    double& t = ndIvaRetTotal;
    double& p = ndIvaRetParcial;
    if (ndBase == 0) {
        const QString s1 = QStringLiteral("El Total del IVA Retenido, no puede ser superior a la suma entre : \r\n "
                                          "'IVA', 'IVA Irrecuperable' y 'Otros Impuestos'. ");
        if (t > 0 && p > 0)
            sMensaje = s1 + QStringLiteral("Se ajustara valor ingresado en IVA Retenido Total e IVA Retenido Parcial.");
        else if (t > 0)
            sMensaje = s1 + QStringLiteral("Se ajustara valor ingresado en IVA Retenido Total.");
        else if (p > 0)
            sMensaje = s1 + QStringLiteral("Se ajustara valor ingresado en IVA Retenido Parcial.");
        else
            return;
        t = 0;
        p = 0;
        return;
    }
    if (nModo == 0) {
        if (t > ndBase)
            sMensaje = QStringLiteral("El monto del IVA Total Retenido a terceros no puede ser superior a la suma de "
                                      "'IVA', 'IVA Irrecuperable' y 'Otros Impuestos'. Se ajustará valor ingresado.");
        else if (t < ndBase)
            sMensaje = QStringLiteral("Si modifica el monto del IVA Total Retenido por un monto menor, debe "
                                      "ingresarlo a través del 'IVA Parcial Retenido a Terceros'.");
        t = ndBase;
        p = 0;
    } else if (nModo == 1) {
        if (p >= ndBase) {
            sMensaje = QStringLiteral("Si modifica el monto del IVA Parcial Retenido por un monto mayor, debe "
                                      "ingresarlo a través del 'IVA Total Retenido a Terceros'.");
            p = 0;
        }
        t = 0;
    }
}

namespace vt::books {

SalidaIvaRetenido salirIvaRetenido(double base, int16_t campo, double total, double parcial)
{
    SalidaIvaRetenido salida;
    const double tecleado = total;
    AjustarIvaRetenido(base, campo, total, parcial, salida.mensaje);
    if (salida.mensaje.isEmpty())
        return salida;
    if (campo == 1)
        salida.opcion = 0; // the partial amount reached the base: it is a total withholding
    else if (tecleado <= total)
        salida.opcion = 1; // a total below the base is a partial withholding
    else
        salida.total = total;
    return salida;
}

} // namespace vt::books
