// Rules of the open taxpayer and the working period: the income threshold in UTM, the stored answer to the
// specific-tax question, the 14 bis notice and the version of an activity code.

#include "admin/TaxpayerRules.h"

#include "admin/Constante_CP.h"
#include "admin/DbfHelpers.h"
#include "common/Conversions.h"
#include "platform/dbf/Dbf.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/Shell.h"
#include "session/UserSession.h"

using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::admin {

// Any kind other than 1 or 2 gets the text about the Libros Auxiliares module, so the function
// never returns an empty notice.
QString aviso14BisText(int tipo)
{
    switch (tipo) {
    case 1:
        return QStringLiteral("Antes de realizar cualquier operación dentro de esta declaración, DEBE indicar si el "
                              "Contribuyente se encuentra o no acogido al Artículo 14 Bis.");
    case 2:
        return QStringLiteral("Antes de ingresar el detalle de esta información, DEBE indicar si el Contribuyente se "
                              "encuentra o no acogido al Artículo 14 Bis.");
    default:
        return QStringLiteral("Antes de ingresar al módulo de Libros Auxiliares, DEBE indicar si el Contribuyente se "
                              "encuentra o no acogido al Artículo 14 Bis.");
    }
}

} // namespace vt::admin

double TopeUtmPeriodo(const QString& periodo)
{
    // The text comparison orders periods by date because both bounds and the period have exactly
    // six characters, year before month.
    if (periodo.size() == 6 && periodo >= QLatin1String("201106") && periodo <= QLatin1String("201306")) {
        bool okYear = false, okMonth = false;
        const int year = periodo.left(4).toInt(&okYear);
        const int month = periodo.mid(4, 2).toInt(&okMonth);
        // The threshold falls by 1800 for each month after June 2011: "201106" gives 58200,
        // "201201" is seven months on and gives 45600, and "201306" is 24 months on and gives
        // 15000.
        if (okYear && okMonth && month >= 1 && month <= 12)
            return 58200.0 - 1800.0 * ((year - 2011) * 12 + (month - 6));
    }
    return vt::locale::Val(periodo) >= 201406 ? 15000.0 : 60000.0;
}

int16_t LeeImpEsp()
{
    // 99 stands for "no answer stored", which keeps it apart from a stored 0 (no). PreguntaImpEsp
    // asks its question on seeing it.
    int16_t result = 99;
    ListConstante_CP list;
    list.Constantes_Contrib_Prod(gIdContribuyente, gIdProducto);
    // A stored setting that can't be read as an integer counts as 0, not as 99, so it doesn't
    // bring the question back.
    for (const auto& entry : list)
        if (entry->CONST_CP_NOMBRE == QLatin1String("IMPESP2021"))
            result = vt::locale::CInt(entry->ComoTipo()).value_or(0);
    return result;
}

int16_t PreguntaImpEsp(int16_t forzar)
{
    int16_t answer = LeeImpEsp();
    const double threshold = TopeUtmPeriodo(PeriodoActual());
    // Only forzar equal to 1 forces the question; with other values a stored answer is returned
    // without asking.
    if (forzar == 1 || answer == 99) {
        const auto reply =
            vt::msg::MsgBox(QStringLiteral("¿Los ingresos anuales del año anterior del giro son Superior a ")
                                + vt::locale::CStr(threshold) + QStringLiteral(" UTM ?"),
                            Buttons::YesNo, Icon::Information, vt::msg::programTitle());
        // Any reply but Yes becomes 0. The answer is stored as "1" or "0" under the name LeeImpEsp
        // looks for, so later calls find it.
        answer = reply == vt::msg::Answer::Yes ? 1 : 0;
        Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("IMPESP2021"),
                                  answer == 1 ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("INTEGER"));
    }
    return answer;
}

bool AvisoRegimen14Bis(int16_t tipoAviso)
{
    // The notice concerns only a loaded taxpayer whose regime value is 1; in other cases the
    // caller may go on and nothing is shown.
    if (gRegimen14Bis != 1 || gContribCargado == 0)
        return true;
    vt::msg::beep();
    // The kind is set before the window is tried, since the message box used when the shell shows
    // no window takes its text from this global.
    gTipoAviso14Bis = tipoAviso;
    if (!vt::session::shell().showAviso14Bis())
        vt::msg::MsgBox(vt::admin::aviso14BisText(gTipoAviso14Bis), Buttons::Ok, Icon::None,
                        QStringLiteral("Vantorel"));
    return false;
}

int16_t VersionActividad(const QString& codigo)
{
    // A table that can't be opened gives 0, the same result as a code that isn't in it.
    if (AbrirDbfPar(QStringLiteral("CoActiv"), vt::dbf::kModeShared) < 1)
        return 0;
    auto& engine = vt::dbf::engine();
    // Both sides are trimmed, because character fields in a DBF are padded with blanks to their
    // full width.
    const QString wanted = codigo.trimmed();
    int16_t version = 0;
    while (!engine.eof()) {
        if (engine.getString(QStringLiteral("Codigo")).trimmed() == wanted) {
            version = static_cast<int16_t>(engine.getInteger(QStringLiteral("Version")));
            break;
        }
        engine.skip(1);
    }
    // Reached both after a match and at the end of the table; the loop leaves with break rather
    // than return so that the table gets closed.
    engine.close();
    return version;
}
