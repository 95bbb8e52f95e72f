// The sales loaders of the injection: national invoices and notes, dispatch guides, export documents,
// receipts and receipt returns prepared by the import assistant enter the sales book through its document
// entities.

#include "exchange/loading/internal/SalesLoaders.h"

#include "admin/TaxValues.h"
#include "books/sales/CargaVentas.h"
#include "common/Rut.h"
#include "exchange/loading/internal/ImportFrame.h"
#include "exchange/loading/internal/ImportServices.h"
#include "session/Period.h"

namespace {

using vt::exchange::ContextoCarga;
using vt::exchange::LibroImportado;
using vt::exchange::RegistroCanonico;

// True as it is written into the flag columns: -1, with all bits set, rather than 1.
constexpr int16_t kVerdadero = -1;

// The customer of a national document or guide: 9 not written, 11 switch not set.
template <class Entidad>
int16_t registraCliente(vt::db::Database& libros, Entidad& e, RegistroCanonico& r)
{
    // The customer's key and name are left in the entity itself, because the fill that follows
    // sets neither; the document is later added with what is stored here.
    e.cRut = vt::rutKey(r.textoRequerido("cRut"));
    e.cRazonSoc = r.textoRequerido("cNombre");
    // A required column that could not be read stops here with 0, before anything is written to
    // the persons; the failure stays in the record, not in the code.
    if (r.fallo())
        return 0;
    int16_t codigo = 0;
    if (!GrabaPersonaImportada(libros, e.cRut, e.cRazonSoc, QString()))
        codigo = 9;
    // The switch is tried even when the person was not written, and its code replaces the earlier
    // one: if both steps fail, the result is 11 and not 9.
    if (!ActualizaCampoPersona(libros, e.cRut, QStringLiteral("bCliente"), kVerdadero))
        codigo = 11;
    return codigo;
}

// Pads with zeros on the left: 5 in width 2 gives "05". A longer number is not cut, so 123 in
// width 2 stays "123" and then does not fit the date pattern.
QString relleno(int n, int ancho) { return QStringLiteral("%1").arg(n, ancho, 10, QLatin1Char('0')); }

// The document date of the record's day in the file's month and year. A day the month does not
// have is a run error.
QDate fechaDocumento(RegistroCanonico& r, const ContextoCarga& ctx, vt::db::Error& err)
{
    const int32_t dia = r.enteroRequerido("nDia");
    // The invalid date returned here comes without a run error, so callers must test the record's
    // failure as well as err.
    if (r.fallo())
        return QDate();
    // Day 5 in month 2 of 2015 gives "05/02/2015". Day 30 in that month gives "30/02/2015", which
    // Qt turns into an invalid date instead of moving it into March.
    const QDate d = QDate::fromString(relleno(dia, 2) + QLatin1Char('/') + relleno(ctx.mes, 2) + QLatin1Char('/')
                                          + relleno(ctx.anio, 4),
                                      QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid()) {
        err.number = 13;
        err.text = QStringLiteral("No coinciden los tipos: nDia");
    }
    return d;
}

// The referred document's number: 0 when Null or empty, else a whole number.
int32_t numeroReferido(RegistroCanonico& r)
{
    // Blankness is tested on the text first, so a column holding only spaces gives 0 without being
    // read as a whole number.
    return r.texto("lNumDocRef").trimmed().isEmpty() ? 0 : r.entero("lNumDocRef");
}

// True unless Null, "n" or "no" (the empty text is yes).
bool salvoNoONulo(RegistroCanonico& r, const char* columna)
{
    const QVariant v = r.valor(columna);
    if (v.isNull())
        return false;
    // Lower case makes "N" and "NO" count as no. Any other text is yes, even "0" or "false"; only
    // the two words and Null give false.
    const QString t = r.texto(columna).toLower();
    return t != QLatin1String("n") && t != QLatin1String("no");
}

// Receipts and returns: electronic only for "s" ("si" is not).
bool electronicoBoleta(RegistroCanonico& r)
{
    const QVariant v = r.valor("bDocE");
    QString t = v.isNull() ? QString() : r.texto("bDocE");
    // Null and blank text both become "n", so a receipt without the mark is not electronic. "S"
    // gives true through the lower case below, while "si" gives false.
    if (t.trimmed().isEmpty())
        t = QStringLiteral("n");
    return t.toLower() == QLatin1String("s");
}

// Ties an import column to the entity field that takes its amount, through a pointer to member, so
// one loop can fill them.
struct MontoNacional {
    const char* columna;
    double clsVtaNac::*propiedad;
};
// Amounts read whatever the period. A further one of this kind needs only a row here; dBebAAzu
// stays out because it is read only from 201410 on.
constexpr MontoNacional kMontosNacionales[] = {
    {"dTotNeto", &clsVtaNac::ndTotNeto},
    {"dIva", &clsVtaNac::ndIVA},
    {"dTotExento", &clsVtaNac::ndTotExento},
    {"ndIvaRetenido", &clsVtaNac::ndIVARetenido},
    {"dArtSun", &clsVtaNac::ndImpto_c113},
    {"dLicPisVin", &clsVtaNac::ndImpto_c577},
    {"dVinChaChi", &clsVtaNac::ndImpto_c32},
    {"dBaseImpArtSun50", &clsVtaNac::ndBase_c526},
    {"dImpArtSun50", &clsVtaNac::ndImpto_c526},
    {"dBaseImpArtSun15", &clsVtaNac::ndBase_c522},
    {"dImpArtSun15", &clsVtaNac::ndImpto_c522},
    {"ndBaseHarina", &clsVtaNac::ndBaseHarina},
    {"ndBaseCarne", &clsVtaNac::ndBaseCarne},
    {"dcerveza", &clsVtaNac::ndImpto_c150},
    {"dbeba", &clsVtaNac::ndImpto_c146},
    {"d12Harina", &clsVtaNac::nd12Harina},
    {"d5Carne", &clsVtaNac::nd5Carne},
    {"dRebaja65", &clsVtaNac::ndRebaja65},
    {"dIVAIrrecuperable", &clsVtaNac::ndIvaIrrecuperable},
};

// Fills what the customer step did not. It does not stop at a bad column or day: the failure
// gathers in the record or in err, and the caller must test both before adding the document.
void llenaNacional(clsVtaNac& v, RegistroCanonico& r, const ContextoCarga& ctx, vt::db::Error& err)
{
    // Year and month as six digits, so comparing the texts gives date order: "201409" is below
    // "201410". It is the current period that decides, not the month of the record.
    const QString periodo = PeriodoActual();
    v.nMeswrk = ctx.mes;
    v.nlNumItemSuc = ctx.sucursal;
    v.cCodDatoUsuario = r.texto("cDatoUsuario").trimmed();
    v.nbActiv = TipoActividadImportada(r.textoRequerido("nActiv"));
    // A document type that is not recognised gives 0 here instead of stopping the fill.
    v.nbTipoDoc = TipoDocumentoImportado(r.textoRequerido("nTipoDoc"), 4).value_or(0);
    v.nlNumDoc = r.textoRequerido("lNumDoc");
    v.nlNumDocRef = numeroReferido(r);
    v.bNula = r.siNo("bNula", "n");
    for (const MontoNacional& m : kMontosNacionales)
        v.*m.propiedad = r.monto(m.columna);
    v.dtFechaDoc = fechaDocumento(r, ctx, err);
    v.nEstadoFact = 2;
    v.bDocE = r.siNo("bDocE", "n", true);
    v.NOGiro = r.siNo("delGiro", "s", true);
    if (periodo >= QLatin1String("201410"))
        v.ndvariable752 = r.monto("dBebAAzu");
    if (periodo >= QLatin1String("201601"))
        v.bINMUEBLE = salvoNoONulo(r, "bINMUEBLE");
}

// Canonical dates of the export document: Null or no date gives the zero date.
QDate fechaOCero(RegistroCanonico& r, const char* columna)
{
    // Day zero of Automation dates, 30 December 1899, stands for "no date" in the export document.
    static const QDate kCero(1899, 12, 30);
    const QVariant v = r.valor(columna);
    if (v.isNull())
        return kCero;
    const QDate d = vt::exchange::fechaDeTexto(r.texto(columna));
    return d.isValid() ? d : kCero;
}

void llenaExportacion(clsVtaExp& v, RegistroCanonico& r, const ContextoCarga& ctx)
{
    v.nMeswrk = ctx.mes;
    v.nlNumItemSuc = ctx.sucursal;
    v.cCodDatoUsuario = r.texto("cDatoUsuario").trimmed();
    v.nbActiv = TipoActividadImportada(r.textoRequerido("nActiv"));
    v.nbTipoDoc = TipoDocumentoImportado(r.textoRequerido("nTipoDoc"), 4).value_or(0);
    v.nlNumDoc = r.textoRequerido("lNumDoc");
    v.nlNumDocRef = numeroReferido(r);
    v.bNula = r.siNo("bNula", "n");
    const int32_t dia = r.enteroRequerido("nDia");
    // No padding here, so the pattern is "d/M/yyyy": day 5 of month 2 gives "5/2/2015".
    const QDate fecha = QDate::fromString(QString::number(dia) + QLatin1Char('/') + QString::number(ctx.mes)
                                              + QLatin1Char('/') + QString::number(ctx.anio),
                                          QStringLiteral("d/M/yyyy"));
    // Unlike the national documents, a day the month does not have is no run error: day 31 of
    // month 4 is stored as the zero date and the load goes on.
    v.dtFechaDoc = fecha.isValid() ? fecha : QDate(1899, 12, 30);
    v.cNumConocExp = r.texto("cNumConocExp");
    v.dtConocExp = fechaOCero(r, "dConocExp");
    v.dtCumplido = fechaOCero(r, "dCumplido");
    v.cNumDeclaExp = r.texto("cNumDeclaExp");
    v.dtDeclaExp = fechaOCero(r, "dDeclaExp");
    v.cNombreMoneda = r.texto("cNombreMoneda");
    v.ndTipoCambio = r.monto("dTipoCambio");
    v.ndMontoMonExt = r.monto("dMontoMonExt");
    v.ndMontoPesos = r.monto("dMontoMonNac");
    // The comparison is strict, so the first period that reads the mark is 201707; before that
    // this fill leaves bDocE untouched.
    if (PeriodoActual() > QLatin1String("201706"))
        v.bDocE = r.siNo("bDocE", "n", true);
}

// The five specific taxes that receipts and returns carry.
template <class Entidad>
void llenaImpuestosBoleta(Entidad& e, RegistroCanonico& r)
{
    // Works for receipts and returns alike because both entities name these fields the same; a
    // rename in one of them breaks the build of its loader.
    e.ndImpto_c113 = r.monto("dArtSun");
    e.ndImpto_c32 = r.monto("dVinChaChi");
    e.ndImpto_c150 = r.monto("dcerveza");
    e.ndImpto_c146 = r.monto("dbeba");
    e.ndImpto_c577 = r.monto("dLicPisVin");
    if (PeriodoActual() >= QLatin1String("201410"))
        e.ndvariable752 = r.monto("dBebAAzu");
}

// A receipt's sale type; an unknown text keeps the previous record's.
void tipoVenta(clsVtaBol& b, RegistroCanonico& r)
{
    // The position in this list is the stored code: "d" 0, "r" 1, "ex" 2, "pe" 3. Reordering it
    // changes the meaning of what is saved. Null counts as "d", and "EX" matches through the lower
    // case.
    static constexpr const char* kTipos[] = {"d", "r", "ex", "pe"};
    const QVariant v = r.valor("nTipoVta");
    const QString t = v.isNull() ? QStringLiteral("d") : r.texto("nTipoVta").toLower();
    for (uint8_t i = 0; i < 4; ++i)
        if (t == QLatin1String(kTipos[i]))
            b.nbTipoVta = i;
}

} // namespace

int16_t CargaVentasNacionalesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                                        vt::db::Error& err)
{
    // One entity serves the whole load. Both callbacks hold it by reference, so what the customer
    // step leaves in it is still there when the document is filled.
    clsVtaNac venta;
    LibroImportado libro;
    libro.libro = 40;
    libro.previo = [&](RegistroCanonico& r, vt::db::Error&) { return registraCliente(libros, venta, r); };
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        int16_t codigo = ctx.codigoPrevio;
        const QString dia = r.textoRequerido("nDia");
        const QString mes = r.textoRequerido("nMesWrk");
        const QString anioRegistro = r.textoRequerido("nAno");
        if (r.fallo())
            return 0;
        // Checks the record's own day, month and year, while the stored date is built from the
        // file's month and year. A bad date replaces the customer's code: 9 followed by day 31 of
        // month 4 ends as 11.
        if (!EsFechaValida(dia, mes, anioRegistro))
            codigo = 11;
        if (codigo != 0)
            return codigo;
        // Marked only past the code checks, so a record turned away by its customer or its date is
        // not marked as counted.
        ctx.contado = true;
        llenaNacional(venta, r, ctx, e);
        // Two separate failures: a column that could not be read, or a day that gave no date.
        // Either one leaves before the document is validated and added.
        if (r.fallo() || !e.ok())
            return 0;
        return vt::exchange::validaYAgrega(venta, 13, e);
    };
    return vt::exchange::cargaConEntidad(venta, libros, rs, anio, libro, err);
}

int16_t CargaGuiasDespachoImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                                     vt::db::Error& err)
{
    clsGuiaDesp guia;
    LibroImportado libro;
    libro.libro = 44;
    libro.previo = [&](RegistroCanonico& r, vt::db::Error&) { return registraCliente(libros, guia, r); };
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        // There is no separate date check for guides: an impossible day surfaces later, as the run
        // error of fechaDocumento.
        if (ctx.codigoPrevio != 0)
            return ctx.codigoPrevio;
        ctx.contado = true;
        guia.nMeswrk = ctx.mes;
        guia.nlNumItemSuc = ctx.sucursal;
        guia.cCodDatoUsuario = r.texto("cDatoUsuario").trimmed();
        guia.nbTipoDoc = TipoDocumentoImportado(r.textoRequerido("nTipoDoc"), 4).value_or(0);
        guia.nlNumDoc = r.textoRequerido("lNumDoc");
        guia.bNula = r.siNo("bNula", "n");
        guia.ndTotNeto = r.monto("dTotNeto");
        guia.dtFechaDoc = fechaDocumento(r, ctx, e);
        guia.bDocE = r.siNo("bDocE", "n", true);
        if (r.fallo() || !e.ok())
            return 0;
        return vt::exchange::validaYAgrega(guia, 13, e);
    };
    return vt::exchange::cargaConEntidad(guia, libros, rs, anio, libro, err);
}

int16_t CargaVentasExportacionImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                                         vt::db::Error& err)
{
    clsVtaExp venta;
    LibroImportado libro;
    libro.libro = 41;
    libro.previo = [&](RegistroCanonico& r, vt::db::Error&) -> int16_t {
        // Export documents register no customer; the name and the reference text lead to a stored
        // reference, whose number the document carries.
        venta.cRazonSoc = r.texto("cNombre").trimmed();
        venta.cRefExp = r.texto("cNumRef").trimmed();
        if (r.fallo())
            return 0;
        int16_t codigo = 0;
        venta.nlNumItemRefExp = ObtieneReferenciaImportada(libros, venta.cRefExp, venta.cRazonSoc);
        // A reference that cannot be obtained gives -1 and code 14, yet the sales-book switch
        // below is still tried; if that fails too, 11 replaces 14.
        if (venta.nlNumItemRefExp == -1)
            codigo = 14;
        const QString numero = vt::exchange::numeroDeReferencia(libros, venta.cRefExp, venta.nlNumItemRefExp);
        if (!ActualizaCampoReferencia(libros, numero, QStringLiteral("bLibroVenta"), kVerdadero))
            codigo = 11;
        return codigo;
    };
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        if (ctx.codigoPrevio != 0)
            return ctx.codigoPrevio;
        ctx.contado = true;
        llenaExportacion(venta, r, ctx);
        // Only the record is tested, because llenaExportacion takes no error object and turns bad
        // dates into the zero date.
        if (r.fallo())
            return 0;
        return vt::exchange::validaYAgrega(venta, 13, e);
    };
    return vt::exchange::cargaConEntidad(venta, libros, rs, anio, libro, err);
}

int16_t CargaBoletasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                               vt::db::Error& err)
{
    clsVtaBol boleta;
    LibroImportado libro;
    libro.libro = 42;
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        // Receipts have no previous step and so no code to look at; the record is marked as
        // counted before its columns are read, even if one of them then fails.
        ctx.contado = true;
        boleta.nMeswrk = ctx.mes;
        boleta.nlNumItemSuc = ctx.sucursal;
        boleta.bNula = r.siNo("bNula", "n");
        boleta.nbActiv = static_cast<uint8_t>(TipoActividadImportada(r.textoRequerido("nActiv")));
        boleta.cCodDatoUsuario = r.texto("cDatoUsuario").trimmed();
        // Relies on the entity shared by the records: a new entity for each one would lose the
        // type that an unknown text is meant to keep.
        tipoVenta(boleta, r);
        boleta.cCaja = r.texto("cCaja");
        boleta.nlBoletaIni = r.enteroRequerido("lBoletaIni");
        boleta.nlBoletaFin = r.enteroRequerido("lBoletaFin");
        boleta.ndTotNeto = r.monto("dTotNeto");
        boleta.ndTotExento = r.monto("dTotExento");
        boleta.dtFechaDoc = fechaDocumento(r, ctx, e);
        llenaImpuestosBoleta(boleta, r);
        if (PeriodoActual() >= QLatin1String("201502")) {
            boleta.sMaqVCPME = r.texto("sMaqVCPME");
            boleta.ndCantVCPME = r.monto("ndCantVCPME");
        }
        boleta.bDocE = electronicoBoleta(r);
        if (r.fallo() || !e.ok())
            return 0;
        // Added directly by the entity, without the validaYAgrega step that invoices, guides and
        // export documents go through.
        return boleta.dbcAgregar();
    };
    return vt::exchange::cargaConEntidad(boleta, libros, rs, anio, libro, err);
}

int16_t CargaDevolucionesImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                                    vt::db::Error& err)
{
    clsVtaDev devolucion;
    LibroImportado libro;
    libro.libro = 43;
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        ctx.contado = true;
        devolucion.nMeswrk = ctx.mes;
        devolucion.nlNumItemSuc = ctx.sucursal;
        devolucion.nbActiv = static_cast<uint8_t>(TipoActividadImportada(r.textoRequerido("nActiv")));
        devolucion.cCodDatoUsuario = r.texto("cDatoUsuario").trimmed();
        devolucion.nlNumBoleta = r.enteroRequerido("lNumBoleta");
        devolucion.ndTotNeto = r.monto("dTotNeto");
        devolucion.ndTotExento = r.monto("dTotExento");
        // The month of the return comes from its own required column, apart from the file's month
        // placed in nMeswrk above.
        devolucion.niMesDev = static_cast<int16_t>(r.enteroRequerido("nMesDev"));
        devolucion.dtFechaDoc = fechaDocumento(r, ctx, e);
        llenaImpuestosBoleta(devolucion, r);
        devolucion.bDocE = electronicoBoleta(r);
        // Tested after the last column is read, so a failure in any of them, taxes and electronic
        // mark included, keeps the return from being added.
        if (r.fallo() || !e.ok())
            return 0;
        return devolucion.dbcAgregar();
    };
    return vt::exchange::cargaConEntidad(devolucion, libros, rs, anio, libro, err);
}
