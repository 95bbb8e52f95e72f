#include "admin/TaxpayerTake.h"

#include "admin/Contribuyente.h"
#include "admin/Usuario.h"
#include "platform/msg/Messages.h"

namespace vt::admin {

QString takenByOtherText(const QString& holderName)
{
    return QStringLiteral("El usuario ") + holderName
           + QStringLiteral(" ya se encuentra trabajando con el contribuyente seleccionado. Recuerde que el acceso a "
                            "los contribuyentes es permitido de a un usuario a la vez.");
}

ChoiceResult takeChosenTaxpayer(int32_t idProducto, int32_t idUsuario, int32_t chosen, TaxpayerHold& hold)
{
    Contribuyente contribuyente;
    if (chosen == hold.idContribuyente && hold.idSesionUCP > 0)
        return ChoiceResult::SameTaxpayer;
    if (hold.idSesionUCP > 0)
        contribuyente.CerrarTomaXUsrProd(hold.idSesionUCP);
    hold.idSesionUCP = 0;
    hold.idContribuyente = chosen;

    int32_t holder = 0;
    double mark = 0;
    switch (contribuyente.takeIfFree(idProducto, idUsuario, chosen, holder, mark)) {
    case TakeResult::Taken:
        hold.idSesionUCP = mark;
        return ChoiceResult::Opened;
    case TakeResult::HeldByOther: {
        Usuario usuario;
        usuario.Id_Usuario = holder;
        usuario.Traer();
        msg::beep();
        msg::MsgBox(takenByOtherText(usuario.USR_NOMBRE + QLatin1Char(' ') + usuario.USR_PATERNO + QLatin1Char(' ')
                                     + usuario.USR_MATERNO),
                    msg::Buttons::Ok, msg::Icon::Critical);
        return ChoiceResult::Refused;
    }
    case TakeResult::Failed:
        break;
    }
    return ChoiceResult::Failed;
}

} // namespace vt::admin
