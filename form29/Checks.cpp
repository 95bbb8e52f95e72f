// Checks of the taxpayer data before the Form 29 is printed or uploaded, and small routines of the taxpayer
// window and the period opening.

#include "form29/Checks.h"

#include "admin/Comuna.h"
#include "admin/Contribuyente.h"
#include "admin/DbfHelpers.h"
#include "admin/Rep_Legal.h"
#include "admin/SessionStart.h"
#include "common/Rut.h"
#include "form29/DbfRegistry.h"
#include "platform/dbf/Dbf.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

namespace vt::f29 {

// The last argument of leftJustified cuts a longer name to 29 characters, so the RUT starts at the
// 31st character in every line and the columns stay aligned.
QString taxpayerListLine(const QString& nomCorto, const QString& rut)
{
    return nomCorto.leftJustified(29, QLatin1Char(' '), true) + QStringLiteral(" ") + rut + QStringLiteral("  ");
}

} // namespace vt::f29

// Loads the current taxpayer, the legal representative and the comuna, then reports the first
// missing item in one message and returns false. With nothing missing it returns true without a
// message. Only the first gap is named, so a record with several needs several passes.
bool ValidaDatosContribuyente()
{
    Contribuyente c;
    c.ID_CONTRIB = gIdContribuyente;
    c.Traer();
    QString repRut;
    QString repPaterno;
    const double idRep = ValorRepresentante();
    // Without a representative both texts stay empty. That stops a company in the checks below but
    // not a natural person, for whom they are not looked at.
    if (idRep > 0) {
        Rep_Legal r;
        r.ID_REP = static_cast<int32_t>(idRep);
        r.Traer();
        repRut = r.REP_RUT.trimmed();
        repPaterno = r.REP_Paterno.trimmed();
    }
    Comuna comuna;
    comuna.ID_COMUNA = c.ID_COMUNA;
    QString nombreComuna;
    // With no comuna assigned, or one that cannot be fetched, the name stays empty and the last
    // check of the chain reports it.
    if (c.ID_COMUNA > 0 && comuna.Traer())
        nombreComuna = comuna.COM_NOMBRE;
    // A type of 0 is treated as a company. It decides which fields are required and also how
    // NC_PATERNO is read: as the company's registered name, or as a person's first surname.
    const bool empresa = TipoRut(gRutContribuyenteFmt) == 0;
    const QString n1 = c.NC_PATERNO.trimmed();
    const QString n2 = c.NC_MATERNO.trimmed();
    const QString n3 = c.NC_NOMBRE.trimmed();
    const QString rutCont = c.NC_RUTCONT.trimmed();
    QString error;
    // The order sets which gap is told first. A person needs both surnames and the given names; a
    // company needs its name, the representative's RUT and surname, and the accountant's RUT and
    // name. Street and comuna are required of both. A RUT of "0" counts as missing, as does the
    // comuna entry that stands for none.
    if (empresa && n1.isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar Razón Social del Contribuyente (Código 01).");
    else if (!empresa && n1.isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar Apellido Paterno del Contribuyente (Código 01).");
    else if (!empresa && n2.isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar Apellido Materno del Contribuyente (Código 02).");
    else if (!empresa && n3.isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar los Nombres del contribuyente (Código 05).");
    else if (c.NC_CALLE.trimmed().isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar la Dirección del contribuyente (Código 06).");
    else if (empresa && (repRut.isEmpty() || repRut == QLatin1String("0")))
        error = QStringLiteral("ERROR : Falta ingresar el R.U.T. del Representante Legal (Código 314).");
    else if (empresa && repPaterno.isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar el Apellido Paterno del Representante Legal.");
    else if (empresa && (rutCont.isEmpty() || rutCont == QLatin1String("0")))
        error = QStringLiteral("ERROR : Falta ingresar el R.U.T. del Contador (Código 313).");
    else if (empresa && c.NC_NOMCONT.trimmed().isEmpty())
        error = QStringLiteral("ERROR : Falta ingresar el Apellido Paterno del Contador.");
    else if (nombreComuna.isEmpty() || nombreComuna == QLatin1String("< Ninguna >"))
        error = QStringLiteral("ERROR : Falta ingresar la Comuna del contribuyente (Código 08).");
    if (error.isEmpty())
        return true;
    vt::msg::beep();
    vt::msg::MsgBox(error + QStringLiteral("\nCorrija antes de imprimir o generar archivo de upload."),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return false;
}

bool GrabaPeriodoIvaArg()
{
    // The table is opened for exclusive use, so this fails while another program has it open; a
    // handle below 1 means the retries did not succeed.
    const int16_t h = AbrirDbfReintentos(QStringLiteral("IvaArg"), vt::dbf::kModeExclusive);
    if (h < 1) {
        // Another workstation holding the table is told as such, naming it.
        const bool enUso = vt::dbf::engine().lastStatus() == vt::dbf::Status::Locked;
        vt::msg::beep();
        vt::msg::MsgBox(enUso ? QStringLiteral("No se pudo grabar IvaArg.dbf: otro programa lo tiene en uso.")
                              : QStringLiteral("No se pudo abrir la base de datos de Manejo de Versiones."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return false;
    }
    auto& e = vt::dbf::engine();
    // An empty table first gets a blank record, as the values below need one to go into. Otherwise
    // the record current after opening is overwritten, so repeated calls do not add records.
    if (e.eof())
        e.appendBlank();
    e.put(QStringLiteral("gOMesDec"), int(gMesTrabajo));
    e.put(QStringLiteral("gOAnoTribu"), int(gAnoTrabajo));
    e.close();
    return true;
}

// A month outside 1 to 12 gives an empty string instead of reading beyond the table: 1 gives
// "Enero", 13 gives nothing.
QString NombreMesCompleto(int16_t mes)
{
    static const char* const nombres[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                          "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    return mes >= 1 && mes <= 12 ? QString::fromLatin1(nombres[mes - 1]) : QString();
}

namespace vt::f29 {

// Works on the shared engine: when it returns, `area` is still selected, with `orden` active and
// the record pointer moved. A caller that relies on another area or position has to restore it.
QStringList filterTaxpayers(int16_t area, int16_t orden, const QStringList& ruts, int16_t posicion)
{
    auto& e = vt::dbf::engine();
    e.select(area);
    e.setOrder(orden);
    QStringList lineas;
    for (const QString& texto : ruts) {
        // The search key is the RUT as FormatoRut writes it with format 0, so the index `orden`
        // must hold RUTs in that form. A RUT that is not found is skipped without notice, and one
        // given twice is listed twice.
        if (!e.seek(FormatoRut(texto, 0)))
            continue;
        // Reads the record the seek has just found, so the test has to come after it.
        if (!MarcaEnPosicion(e.getString(QStringLiteral("Campo5")).trimmed(), posicion))
            continue;
        // The line carries the RUT as the caller wrote it, not the form used for the search.
        lineas << taxpayerListLine(e.getString(QStringLiteral("NomCorto")), texto);
    }
    return lineas;
}

} // namespace vt::f29
