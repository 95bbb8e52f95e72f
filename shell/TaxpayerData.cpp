// The taxpayer data window's rules: the texts it shows from the administration database and the Art.

#include "shell/TaxpayerData.h"

#include "admin/Constante_CP.h"
#include "common/Rut.h"
#include "session/UserSession.h"

namespace vt::shell::empresa {

// The text must come without dots: only dashes and outer blanks are removed before FormatoRut gets
// its nine characters.
QString rutMostrado(const QString& rut)
{
    if (rut.trimmed().isEmpty())
        return {};
    QString plano = rut;
    plano.remove(QLatin1Char('-'));
    plano = plano.trimmed();
    // Nine zeros go in front and the last nine characters stay: "1234567-4" becomes "12345674",
    // then "012345674".
    plano = (QString(9, QLatin1Char('0')) + plano).right(9);
    return FormatoRut(plano, 0);
}

QString textoActividad(const QString& codigo, const QString& descripcion)
{
    // Eight blanks fill even an empty code, so the description starts at the ninth character; a
    // longer code is cut to eight.
    return (codigo.trimmed() + QString(8, QLatin1Char(' '))).left(8) + descripcion;
}

bool lee14Bis(int32_t idContrib, int& valor)
{
    // Cleared first, so a caller that ignores a false result reads 0.
    valor = 0;
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(idContrib, 0);
    for (int i = 1; i <= lista.Count(); ++i) {
        const auto c = lista.Item(i);
        if (c && c->CONST_CP_NOMBRE.compare(QLatin1String("14BIS"), Qt::CaseInsensitive) == 0) {
            valor = c->ComoTipo().toInt();
            return true;
        }
    }
    return false;
}

bool guarda14Bis(int32_t idContrib, bool acogido)
{
    Constante_CP c;
    if (!c.Actualizar(idContrib, 0, QStringLiteral("14BIS"), acogido ? QStringLiteral("1") : QStringLiteral("0"),
                      QStringLiteral("INTEGER")))
        return false;
    // The session flag holds -1 for yes, while the stored setting holds "1".
    gRegimen14Bis = acogido ? -1 : 0;
    return true;
}

int32_t idRepresentante(int32_t idContrib, int32_t idProducto)
{
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(idContrib, idProducto);
    int32_t id = 0;
    for (int i = 1; i <= lista.Count(); ++i) {
        const auto c = lista.Item(i);
        // No early exit here, unlike lee14Bis: a later match overwrites an earlier one.
        if (c && c->CONST_CP_NOMBRE.compare(QLatin1String("REPRESENTANTE"), Qt::CaseInsensitive) == 0)
            id = c->ComoTipo().toInt();
    }
    return id;
}

} // namespace vt::shell::empresa
