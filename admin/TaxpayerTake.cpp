// The taking of a taxpayer when the user confirms it in the taxpayer window: the release of the mark the
// run held, and the test-and-take of the chosen taxpayer for the user in this program.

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
    if (chosen == hold.taxpayerId && hold.heldMarkId > 0)
        return ChoiceResult::SameTaxpayer;
    // Without this program's product (not registered for the year) or a user no mark can be
    // tested or kept: the taxpayer opens holding nothing, rather than being refused unsaid.
    if (idProducto <= 0 || idUsuario <= 0 || chosen <= 0) {
        giveBackTaxpayer(hold);
        hold.taxpayerId = chosen;
        return ChoiceResult::Opened;
    }

    int32_t holder = 0;
    double mark = 0;
    switch (contribuyente.takeIfFree(idProducto, idUsuario, chosen, holder, mark)) {
    case TakeResult::Taken:
        // The taxpayer held until now is let go only once the chosen one is taken: two workstations
        // choosing each other's taxpayer at once are then both refused, each keeping its own,
        // instead of one giving its own away and being locked out of it.
        giveBackTaxpayer(hold);
        hold = {chosen, mark};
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
    case TakeResult::Failed: break;
    }
    return ChoiceResult::Failed;
}

void giveBackTaxpayer(TaxpayerHold& hold)
{
    if (hold.heldMarkId > 0)
        Contribuyente().CerrarTomaXUsrProd(hold.heldMarkId);
    hold = {};
}

} // namespace vt::admin
