// Session start, the working folders and the accessors of the open taxpayer's settings.

#include "admin/SessionStart.h"

#include "admin/Actividad.h"
#include "admin/AdminOperation.h"
#include "admin/Comuna.h"
#include "admin/Constante.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/ListRep_Legal.h"
#include "admin/Producto.h"
#include "admin/Rep_Legal.h"
#include "admin/Usuario.h"
#include "common/MonthArray.h"
#include "common/Rut.h"
#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "session/Shell.h"
#include "session/UserSession.h"

#include <QDate>

#include <algorithm>
#include <optional>

using vt::msg::Buttons;
using vt::msg::Icon;

namespace {

// A setting's value as a 16-bit integer; 0 when it does not convert.
int16_t asInt16(const QVariant& value) { return vt::locale::CInt(value).value_or(0); }

// The open taxpayer's settings for this product and for all products.
ListConstante_CP settingsOf(int32_t idContrib, int32_t idProd)
{
    // Each call fills a new list and keeps nothing, so code that needs several settings takes one
    // list and walks it once, as CargaFichaContribuyente does.
    ListConstante_CP list;
    list.Constantes_Contrib_Prod(idContrib, idProd);
    return list;
}

} // namespace

namespace vt::admin {

QString declarationStateCaption(int estado)
{
    switch (estado) {
    case 0: return QStringLiteral("En Proceso");
    case 1: return QStringLiteral("Terminado");
    // Whatever is neither 0 nor 1 gets this caption, so 2 and 7 give the same text.
    default: return QStringLiteral("Impreso y/o Generado Upload");
    }
}

} // namespace vt::admin

void FijaCarpetas()
{
    // The folders are siblings of the program's own, reached through "..", and each path ends in a
    // slash so that a file name can be appended directly. With the program in C:/App/EXE,
    // gCarpetaBin is "C:/App/EXE/../BIN/".
    const QString p = vt::folders::programFolder();
    gCarpetaBin = p + QStringLiteral("/../BIN/");
    gCarpetaPar = p + QStringLiteral("/../PAR/");
    gCarpetaNew = p + QStringLiteral("/../NEW/");
    gCarpetaConfig = p + QStringLiteral("/../CONFIG/");
    gCarpetaRuts = p + QStringLiteral("/../RUTS/");
}

// The product is found before the user because the single-user login takes its id. Each failed
// check returns right after its message, so no later step runs with a product id of 0 or without
// users.
void IniciaSesion()
{
    // The steps up to the login window on one connection.
    std::optional<vt::admin::AdminRun> run(std::in_place);
    // 1. The in-use marks move to their history once a month.
    {
        ListConstante constants;
        constants.Constantes();
        const auto third = constants.Item(3);
        // A missing or unreadable constant gives 0, which equals no month, so the marks are moved
        // in that case too.
        const int16_t lastMonth = third ? asInt16(third->ComoTipo()) : 0;
        const int16_t month = static_cast<int16_t>(QDate::currentDate().month());
        // The test is for a different month, not a later one, so the turn from 12 to 1 also
        // counts.
        if (lastMonth != month)
            Contribuyente().PasarHistSesContr(month);
    }

    // 2. This program's product of the release year.
    gCodigoProducto = ListProducto::ProgramCode;
    gIdProducto = ListProducto().ProductoPorCodigo(gCodigoProducto, 2021);
    // A file another program holds is told by the start once; no datum was read to judge by.
    if (vt::admin::administrationHeld())
        return;
    if (gIdProducto == 0) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No está habilitado para usar este Producto."), Buttons::Ok, Icon::Exclamation);
        vt::msg::endProgram();
        return;
    }

    // 3. The user.
    Usuario usuario;
    // As with the product, the held file is ruled out before the count is judged: a 0 that comes
    // from an unread table must not be told as having no users.
    const int32_t users = usuario.TotalUsr();
    if (vt::admin::administrationHeld())
        return;
    if (users == 0) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("No existen usuarios. Verifique en la Consola de Administración."), Buttons::Ok,
                        Icon::Exclamation);
        vt::msg::endProgram();
        return;
    }
    if (users == 1) {
        // An id that is already set is kept; only 0 is looked up.
        if (gIdUsuario == 0)
            gIdUsuario = usuario.IdUnicoUsuario();
        usuario.Id_Usuario = gIdUsuario;
        // Traer finds the user by the id set just above, so that assignment has to come first, and
        // the login name can be copied only afterwards.
        usuario.Traer();
        gLoginUsuario = usuario.USR_LOGIN;
        // The stored password is a hash, not something to type: the only user logs in by id.
        usuario.LoginUsuarioUnico(gIdProducto);
        gIdSesion = usuario.Id_Sesion_Asignado;
        return;
    }
    gLoginUsuario.clear();
    // Lets go of the shared run before the login window opens, so it is not held for as long as
    // the person takes to answer. The early returns above end it by leaving the function.
    run.reset();
    vt::session::shell().showLogin();
    // The window's outcome is read from gIdUsuario: below 1 means that nobody logged in. A held
    // file is left out here as in the checks above.
    if (gIdUsuario < 1 && !vt::admin::administrationHeld()) {
        vt::session::shell().unloadMainWindow();
        vt::msg::endProgram();
    }
}

QString TextoEstadoDeclaracion(int32_t idContribuyente)
{
    // The default stands unless an entry replaces it, and an id of 0 or less skips the read
    // altogether.
    QString result = QStringLiteral("En Proceso");
    if (idContribuyente > 0) {
        const ListConstante_CP list = settingsOf(idContribuyente, gIdProducto);
        for (const auto& entry : list)
            if (entry->CONST_CP_NOMBRE == QLatin1String("ESTADO"))
                result = entry->ComoTipo().toString();
    }
    return result + QLatin1Char('\t');
}

void FijaEstadoDeclaracion(int16_t estado)
{
    // Folds any state into the three menu items: 0 and 1 stay as they are, and 5 or -1 become 2.
    const int index = estado == 0 ? 0 : (estado == 1 ? 1 : 2);
    QString caption = vt::session::shell().checkDeclarationState(index);
    // The shell may give no caption; the built-in one then keeps the setting from being stored
    // blank.
    if (caption.isEmpty())
        caption = vt::admin::declarationStateCaption(index);
    // "En Proceso" is stored as "EN PROCESO", while TextoEstadoDeclaracion's default keeps its
    // mixed case, so comparisons of the state text have to ignore case.
    caption = caption.toUpper();
    Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("ESTADO"), caption,
                              QStringLiteral("STRING"));
}

uint8_t LeeRegimen14Bis()
{
    // Product 0 is passed here, where the other accessors pass gIdProducto. The first "14BIS"
    // entry decides.
    const ListConstante_CP list = settingsOf(gIdContribuyente, 0);
    for (const auto& entry : list) {
        if (entry->CONST_CP_NOMBRE != QLatin1String("14BIS"))
            continue;
        // The global takes -1 for yes and 0 for no, while the result is 1 or 2, so the two are not
        // interchangeable. A value that does not convert reads as 0 and so answers 2, not 3.
        if (asInt16(entry->ComoTipo()) == 1) {
            gRegimen14Bis = -1;
            return 1;
        }
        gRegimen14Bis = 0;
        return 2;
    }
    return 3;
}

double ValorRepresentante()
{
    // Stays 0 when there is no such setting, which the callers of these settings treat as no
    // representative.
    int16_t result = 0;
    const ListConstante_CP list = settingsOf(gIdContribuyente, gIdProducto);
    for (const auto& entry : list)
        if (entry->CONST_CP_NOMBRE == QLatin1String("REPRESENTANTE"))
            result = asInt16(entry->ComoTipo());
    return result;
}

// The first "REPRESENTANTE" entry decides, and it counts only when above 0: a stored "0" answers
// false just as a missing setting does.
bool TieneRepresentante()
{
    const ListConstante_CP list = settingsOf(gIdContribuyente, gIdProducto);
    if (list.Count() == 0)
        return false;
    for (const auto& entry : list) {
        if (entry->CONST_CP_NOMBRE != QLatin1String("REPRESENTANTE"))
            continue;
        entry->Traer();
        return asInt16(entry->ComoTipo()) > 0;
    }
    return false;
}

bool AsignaRepresentante()
{
    ListRep_Legal list;
    list.Rep_LegalesContrib(gIdContribuyente);
    // With nobody linked, the stored setting is left as it was.
    if (list.Count() < 1)
        return false;
    // Items are counted from 1, so the count check above is what makes this one exist.
    const auto first = list.Item(1);
    Constante_CP().Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("REPRESENTANTE"),
                              QString::number(first->ID_REP), QStringLiteral("INTEGER"));
    return true;
}

int16_t LeeConstanteContribProd(const QString& nombre)
{
    // 99 marks a name not found. The first call for an absent name returns 99 and stores "0", and
    // the next call returns 0, so only the first answer tells that it was missing.
    int16_t result = 99;
    const ListConstante_CP list = settingsOf(gIdContribuyente, gIdProducto);
    for (const auto& entry : list)
        if (entry->CONST_CP_NOMBRE == nombre)
            result = asInt16(entry->ComoTipo());
    if (result == 99)
        Constante_CP().Actualizar(gIdContribuyente, gIdProducto, nombre, QStringLiteral("0"),
                                  QStringLiteral("INTEGER"));
    return result;
}

namespace {

// Trimmed, left-justified and cut or filled with blanks to width.
QString fixedWidth(const QString& text, int width)
{
    // The last argument cuts text that is too long; without it a name of 35 characters would stay
    // 35 long in a field of 30. With width 5, "abc" gets two blanks.
    return text.trimmed().leftJustified(width, QLatin1Char(' '), true);
}

QString orDefault(const QString& text, const char* fallback)
{
    const QString t = text.trimmed();
    // Text made only of blanks counts as empty and takes the fallback.
    return t.isEmpty() ? QString::fromLatin1(fallback) : t;
}

} // namespace

void CargaFichaContribuyente()
{
    Contribuyente taxpayer;
    taxpayer.ID_CONTRIB = gIdContribuyente;
    // Leaves before the shared record is touched, so after a failed read it still holds what an
    // earlier call put there, Cargada included.
    if (!taxpayer.Traer())
        return;

    FichaContribuyente& f = gFichaContribuyente;
    f.Cargada = -1;
    f.Rut = fixedWidth(RutConSinPuntos(QString(taxpayer.NC_RUT).remove(QLatin1Char('-'))), 12);
    f.NomCorto = fixedWidth(taxpayer.NC_NOMCORTO, 30);
    f.Paterno = taxpayer.NC_PATERNO.trimmed();
    f.Materno = taxpayer.NC_MATERNO.trimmed();
    f.Nombres = taxpayer.NC_NOMBRE.trimmed();
    f.Calle = taxpayer.NC_CALLE.trimmed();
    f.NumeroCalle = taxpayer.NC_NRO.trimmed();
    f.Depto = taxpayer.NC_DEPTO.trimmed();

    Comuna commune;
    commune.ID_COMUNA = taxpayer.ID_COMUNA;
    // Emptied when the commune is not found, so that the previous taxpayer's name does not remain
    // in the shared record.
    f.NombreComuna = commune.Traer() ? commune.COM_NOMBRE.trimmed() : QString();
    f.Ciudad = taxpayer.NC_CIUDAD.trimmed();

    Actividad activity;
    activity.ID_ACTIV = taxpayer.ID_ACTIV;
    if (activity.Traer()) {
        f.ActividadCodigo = activity.ACT_CODIGO.trimmed();
        f.ActividadDescripcion = activity.ACT_DESCRIPCION.trimmed();
    } else {
        f.ActividadCodigo.clear();
        f.ActividadDescripcion.clear();
    }
    f.TipoContrib = static_cast<int16_t>(taxpayer.ID_TIPOCONTRIB);

    // These values are set before the loop because an absent setting assigns nothing, and the
    // record may still carry another taxpayer's.
    f.FormaRenta = 1;
    f.TransaBolsa = 0;
    int16_t representative = 0;
    const ListConstante_CP list = settingsOf(gIdContribuyente, gIdProducto);
    for (const auto& entry : list) {
        const QString& name = entry->CONST_CP_NOMBRE;
        if (name == QLatin1String("REPRESENTANTE"))
            representative = asInt16(entry->ComoTipo());
        else if (name == QLatin1String("TRANSA_BOLSA"))
            f.TransaBolsa = asInt16(entry->ComoTipo()) == 1 ? -1 : 0;
        else if (name == QLatin1String("FORMA_RENTA"))
            f.FormaRenta = asInt16(entry->ComoTipo());
    }

    // Covers a missing setting, a stored 0 and a value that does not convert.
    if (representative < 1) {
        f.RutRepresentante.clear();
        f.NombreRepresentante.clear();
    } else {
        Rep_Legal rep;
        rep.ID_REP = representative;
        rep.Traer();
        // Nine zeros go in front and the last nine characters are kept, which pads a short RUT:
        // "1234567-4" loses its dash, giving "12345674", and ends as "012345674".
        const QString plain =
            (QStringLiteral("000000000") + QString(rep.REP_RUT).remove(QLatin1Char('-')).trimmed()).right(9);
        f.RutRepresentante = FormatoRut(plain, 0);
        f.NombreRepresentante =
            rep.REP_Nombre + QLatin1Char(' ') + rep.REP_Paterno + QLatin1Char(' ') + rep.REP_Materno;
    }

    f.CodArea = orDefault(taxpayer.NC_CODAREA, "56");
    f.Fono = orDefault(taxpayer.NC_FONO, "0");
    f.CodAreaFax = orDefault(taxpayer.NC_CODAREAFAX, "56");
    f.Fax = orDefault(taxpayer.NC_FAX, "0");
    f.Correo = taxpayer.NC_CORREO.trimmed();
    f.DireccionPostal = taxpayer.NC_DIR_POSTAL.trimmed();
    f.IdRegimen = static_cast<int16_t>(taxpayer.ID_TIPOREGIM);
}

QString ClaseTipoContribuyente(int16_t idTipo)
{
    switch (idTipo) {
    case 1:
    case 6:
    case 7: return QStringLiteral("1");
    case 2: return QStringLiteral("A");
    case 4:
    case 5: return QStringLiteral("C");
    case 8: return QStringLiteral("2");
    case 9: return QStringLiteral("E");
    // Type 3 and any unlisted number give an empty class, so callers must accept one.
    default: return QString();
    }
}

QVariant LeeIni(const QString& archivo, const QString& seccion, const QString& clave)
{
    QString value = vt::ini::readString(archivo, seccion, clave, QString(), 100);
    // Null characters are taken out so that none stays inside the returned text.
    value.remove(QChar(0));
    return value;
}

void EnterComoTab(int16_t keyCode)
{
    if (keyCode == 13 || keyCode == 8)
        vt::proc::sendKeys(QStringLiteral("{Tab}"));
}
