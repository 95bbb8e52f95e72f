#include "books/store/BasesLibros.h"

#include "books/store/BooksSession.h"
#include "platform/db/AliasManager.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"


bool AbrirBasesLibros()
{
    vt::books::gestorBD();
    // The window's manager stays alive with its aliases while the dialog runs on its own.
    gGestorBDGuardado = std::move(gGestorBD);
    gGestorBD = std::make_unique<vt::db::AliasManager>();

    vt::db::Error err;
    gGestorBD->openAlias(gSesionLibros.sRutaLibros, QStringLiteral("Nol"), err, false);
    vt::books::anotaErrorBD(err);
    if (gNumErrBD != 0) {
        gMensaje = vt::books::textoNoAbreBase(gSesionLibros.sRutaLibros);
        return false;
    }
    gGestorBD->openAlias(gSesionLibros.sRutaDefinicion, QStringLiteral("DefL"), err, false);
    vt::books::anotaErrorBD(err);
    if (gNumErrBD == 0)
        return true;
    gMensaje = vt::books::textoNoAbreBase(gSesionLibros.sRutaDefinicion);
    return false;
}

bool RecuperaGestorAlias()
{
    gGestorBD.reset();
    if (!gGestorBDGuardado)
        gGestorBDGuardado = std::make_unique<vt::db::AliasManager>();
    gGestorBD = std::move(gGestorBDGuardado);
    return true;
}

namespace vt::books {

QString textoErrorBD(double numero, const QString& texto)
{
    return QStringLiteral("Error ") + QString::number(static_cast<qlonglong>(numero)) + QStringLiteral(": ") + texto;
}

void muestraErrorBD(double numero, const QString& texto)
{
    vt::msg::MsgBox(textoErrorBD(numero, texto), vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

void anotaMensajeBD(double numero, const QString& texto)
{
    gMensaje = textoErrorBD(numero, texto);
}

QString textoNoAbreBase(const QString& ruta)
{
    return QStringLiteral("No fue posible abrir la BdD.") + QStringLiteral(" (") + ruta + QStringLiteral(")");
}

vt::db::Database& baseLibros()
{
    return baseAlias(QStringLiteral("Nol"));
}

vt::db::Database& baseDefinicion()
{
    return baseAlias(QStringLiteral("DefL"));
}

bool falloBD(const vt::db::Error& err)
{
    anotaErrorBD(err);
    return !err.ok();
}

bool abreDefinicionEditable(vt::db::Recordset& rs, const QString& sql, const QVariantList& params)
{
    vt::db::Error err;
    rs = baseDefinicion().openEditable(sql, params, err);
    if (falloBD(err)) {
        rs.close();
        muestraErrorBD(err.number, err.text);
        return false;
    }
    return true;
}

} // namespace vt::books
