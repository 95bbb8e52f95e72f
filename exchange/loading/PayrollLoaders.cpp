// The remunerations and withholdings loaders of the injection: one month of employees or of withholding
// documents prepared by the import assistant enters its book through the book's entity.

#include "exchange/loading/internal/PayrollLoaders.h"

#include "admin/TaxValues.h"
#include "books/remunerations/ClsRemuneracion.h"
#include "books/withholdings/ClsRetencion.h"
#include "common/Rut.h"
#include "exchange/loading/internal/ImportFrame.h"
#include "exchange/loading/internal/ImportServices.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Period.h"

namespace {

using vt::exchange::ContextoCarga;
using vt::exchange::RegistroCanonico;

// Switch columns store true as -1, not 1.
constexpr int16_t kVerdadero = -1;

// The person of the record and its book switch: 9 when it was not written, 11 when the switch
// was not set; both run for every record.
int16_t registraPersona(vt::db::Database& libros, const QString& rut, const QString& nombre, const QString& direccion,
                        const char* campo)
{
    // The second test overwrites the first: when both calls fail the answer is 11, and 9 is seen
    // only when the switch was set but the person was not written.
    int16_t codigo = 0;
    if (!GrabaPersonaImportada(libros, rut, nombre, direccion))
        codigo = 9;
    if (!ActualizaCampoPersona(libros, rut, QString::fromLatin1(campo), kVerdadero))
        codigo = 11;
    return codigo;
}

// Pairs a column of the prepared record with the entity member that receives it, so one loop can
// fill them.
struct MontoRemuneracion {
    const char* columna;
    double clsRemuneracion::*propiedad;
};

// Amounts read in every period. Those that depend on the period are read one by one in
// llenaRemuneracion, and an entry here would ask for the column in older files too.
constexpr MontoRemuneracion kMontosRemuneracion[] = {
    {"ndSueldoBase", &clsRemuneracion::ndSueldoBase},
    {"ndHorasExtras", &clsRemuneracion::ndHorasExtras},
    {"ndGratificacion", &clsRemuneracion::ndGratificacion},
    {"ndBonos", &clsRemuneracion::ndBonos},
    {"ndRegalias", &clsRemuneracion::ndRegalias},
    {"ndOtrasRemTrib", &clsRemuneracion::ndOtrasRemTrib},
    {"ndColacion", &clsRemuneracion::ndColacion},
    {"ndMovilizacion", &clsRemuneracion::ndMovilizacion},
    {"ndAsignacFam", &clsRemuneracion::ndAsignacFam},
    {"ndOtrosIngNoRenta", &clsRemuneracion::ndOtrosIngNoRenta},
    {"ndImponiblePrev", &clsRemuneracion::ndImponiblePrev},
    {"ndCotizSalud", &clsRemuneracion::ndCotizSalud},
    {"ndCotizPension", &clsRemuneracion::ndCotizPension},
    {"ndGratificacionZF", &clsRemuneracion::ndGratificacionZF},
    {"ndImptoUnico", &clsRemuneracion::ndImptoUnico},
    {"ndMayRetSolicitada", &clsRemuneracion::ndMayRetSolicitada},
    {"ndOtrosDescuentos", &clsRemuneracion::ndOtrosDescuentos},
    {"ndCotizacAdicio", &clsRemuneracion::ndCotizacAdicio},
    {"ndCotizacMutual", &clsRemuneracion::ndCotizacMutual},
    {"ndDepositoAPV", &clsRemuneracion::ndDepositoAPV},
    {"ndCotizaVol", &clsRemuneracion::ndCotizacVol}, // the file spells it without the "c"
    {"ndSeguroDesPer", &clsRemuneracion::ndSeguroDesPer},
    {"ndSeguroDesEmp", &clsRemuneracion::ndSeguroDesEmp},
};

// The donation credit of the single tax is read from May 2010 on.
bool leeCreditoDonaciones()
{
    // May 2010 passes, April 2010 does not, and from 2011 on the month no longer matters.
    return (gSesionLibros.nAno == 2010 && gSesionLibros.nMes >= 5) || gSesionLibros.nAno > 2010;
}

// Copies the record into the entity, except the rut and name, which the previo step has already
// set. Read failures collect in r, and the caller tests r.fallo() once at the end.
void llenaRemuneracion(clsRemuneracion& rem, RegistroCanonico& r, const ContextoCarga& ctx)
{
    // Periods are six-character texts, year then month, so comparing them as text follows the
    // calendar: "201409" < "201410" < "202109".
    const QString periodo = PeriodoActual();
    rem.nMeswrk = ctx.mes;
    rem.nlNumItemSuc = ctx.sucursal;
    rem.cCodDatoUsuario = r.texto("sDatoUsuario").trimmed();
    for (const MontoRemuneracion& m : kMontosRemuneracion)
        rem.*m.propiedad = r.monto(m.columna);
    // Upper-cased but not trimmed: "SI " is no.
    const QString acogido = r.texto("bAcogido").toUpper();
    rem.bAcogidoASeg = acogido == QLatin1String("S") || acogido == QLatin1String("SI");
    // A Null service type becomes "0", and any other value is upper-cased.
    const QVariant servicio = r.valor("ndTipoServ");
    rem.ndTipoServ = servicio.isNull() ? QStringLiteral("0") : r.texto("ndTipoServ").toUpper();
    if (leeCreditoDonaciones())
        rem.ndImpCRED = r.monto("ndImpCRED");
    if (periodo >= QLatin1String("201410"))
        rem.ndImpCRED751 = r.monto("ndImpCRED751");
    if (periodo >= QLatin1String("202109"))
        rem.ndPrestamo = r.monto("ndPrestamo");
}

// Pads to two digits for the date message: 5 gives "05" and 12 stays "12".
QString dosDigitos(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Describes the book in a LibroImportado and leaves the walk over the records to cargaConEntidad.
// One entity serves the whole load, and both lambdas hold references to it and to libros, so the
// description must not outlive this call.
int16_t CargaRemuneracionesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                                      vt::db::Error& err)
{
    clsRemuneracion rem;
    vt::exchange::LibroImportado libro;
    libro.libro = 1;
    libro.columnaMes = "nbMes";
    libro.previo = [&](RegistroCanonico& r, vt::db::Error&) -> int16_t {
        rem.cRut = vt::rutKey(r.texto("sRut"));
        rem.cNombre = r.texto("sNombre").trimmed();
        // Tested before registering, so a record whose rut or name could not be read never reaches
        // the persons table. The 0 does not mean success here: the failure stays in r.
        if (r.fallo())
            return 0;
        return registraPersona(libros, rem.cRut, rem.cNombre, QString(), "bRemunerac");
    };
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        // A person registration that failed ends the record before it is counted or its amounts
        // are read.
        if (ctx.codigoPrevio != 0)
            return ctx.codigoPrevio;
        ctx.contado = true;
        llenaRemuneracion(rem, r, ctx);
        // Amounts that could not be read must not reach the book, so this test comes before
        // validaYAgrega.
        if (r.fallo())
            return 0;
        return vt::exchange::validaYAgrega(rem, 23, e);
    };
    return vt::exchange::cargaConEntidad(rem, libros, rs, anio, libro, err);
}

// Same scheme as the remunerations, with two additions: the address is registered with the person,
// and the date of each record is checked before anything else in registro.
int16_t CargaRetencionesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                                   vt::db::Error& err)
{
    ClsRetencion ret;
    vt::exchange::LibroImportado libro;
    libro.libro = 2;
    libro.columnaMes = "nMesWrk";
    libro.previo = [&](RegistroCanonico& r, vt::db::Error&) -> int16_t {
        ret.cRut = vt::rutKey(r.texto("sRut"));
        ret.cNombre = r.texto("sNombre").trimmed();
        ret.cDireccion = r.texto("sDireccion").trimmed();
        if (r.fallo())
            return 0;
        return registraPersona(libros, ret.cRut, ret.cNombre, ret.cDireccion, "bRetenciones");
    };
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        // The three parts must be read correctly before they are judged as a date. A reading
        // failure is left in r and does not set ctx.detener.
        const int32_t dia = r.enteroRequerido("nDia");
        const int32_t mesRegistro = r.enteroRequerido("nMesWrk");
        const int32_t anioRegistro = r.enteroRequerido("nAno");
        if (r.fallo())
            return 0;
        // This runs before the ctx.codigoPrevio test, so a wrong date ends the file even when the
        // person's registration had failed too.
        if (!EsFechaValida(QString::number(dia), QString::number(mesRegistro), QString::number(anioRegistro))) {
            vt::msg::MsgBox(QStringLiteral("La importación contiene una fecha erronea ") + dosDigitos(dia)
                                + QLatin1Char('/') + dosDigitos(mesRegistro) + QLatin1Char('/')
                                + QStringLiteral("%1").arg(anioRegistro, 4, 10, QLatin1Char('0')),
                            vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
            // The file ends here; the record is marked so the file is not taken as injected.
            ctx.detener = true;
            return 24;
        }
        if (ctx.codigoPrevio != 0)
            return ctx.codigoPrevio;
        ctx.contado = true;
        ret.nMeswrk = ctx.mes;
        ret.nlNumItemSuc = ctx.sucursal;
        // The date is built from the load's year and month, and just the day comes from the
        // record. A record dated 29/02/2020 passes the check above, but in a load for February
        // 2021 it gives an invalid date and error 13.
        ret.dtFechaDoc = QDate(anio, ctx.mes, dia);
        if (!ret.dtFechaDoc.isValid()) {
            // The record's own month made a date, the file's does not.
            e.number = 13;
            e.text = QStringLiteral("No coinciden los tipos: nDia");
            return 0;
        }
        // A Null document number becomes "0"; otherwise the text is kept as it comes.
        const QVariant numero = r.valor("nlNumDoc");
        ret.nlNumDoc = numero.isNull() ? QStringLiteral("0") : r.texto("nlNumDoc");
        ret.cCodDatoUsuario = r.texto("sDatoUsuario").trimmed();
        ret.ndBruto = r.monto("ndBruto");
        ret.ndIncremento = r.monto("ndIncremento");
        ret.ndImpto = r.monto("ndImpto");
        ret.ndCredito = r.monto("ndCredito");
        // The net is not taken from the record; it starts at 0 for each document, so the previous
        // one's value does not carry over in the shared entity.
        ret.ndNeto = 0;
        // The record's code is translated to the book's own type before it is stored.
        ret.nbTipo = TipoRetencionImportada(static_cast<int16_t>(r.entero("nbTipo")));
        if (PeriodoActual() >= QLatin1String("202109"))
            ret.ndPrestamo = r.monto("ndPrestamo");
        // One test covers the amounts and the type read above, since r keeps a failure until it is
        // asked.
        if (r.fallo())
            return 0;
        return vt::exchange::validaYAgrega(ret, 23, e);
    };
    return vt::exchange::cargaConEntidad(ret, libros, rs, anio, libro, err);
}
