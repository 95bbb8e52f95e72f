// The purchases loader of the injection: one month of purchase documents prepared by the import assistant
// enters the purchases book through the purchase document entity.

#include "exchange/loading/internal/PurchasesLoader.h"

#include "admin/TaxValues.h"
#include "books/purchases/clsCompra.h"
#include "common/Rut.h"
#include "exchange/loading/internal/ImportFrame.h"
#include "exchange/loading/internal/ImportServices.h"
#include "platform/db/Database.h"
#include "session/Period.h"

namespace {

using vt::exchange::ContextoCarga;
using vt::exchange::RegistroCanonico;

// True as the switch columns and b60000UTM hold it.
constexpr int16_t kVerdadero = -1;

// "n" (any case) is the only no; Null is no as well.
bool siSalvoN(const QVariant& v) { return !v.isNull() && v.toString().toLower() != QLatin1String("n"); }

// Links a column of the record to the clsCompra amount it fills. The column names differ from the
// members, so the pairing in the table is the one place that ties them.
struct MontoColumna {
    const char* columna;
    double clsCompra::*propiedad;
};

// Amounts by purchase kind and the specific taxes that every period carries.
constexpr MontoColumna kMontos[] = {
    {"dNetoOtros", &clsCompra::ndNetoOtros},
    {"dNetoActFijo", &clsCompra::ndNetoActFijo},
    {"dNetoRealizable", &clsCompra::ndNetoRealizable},
    {"dNetoGastos", &clsCompra::ndNetoGastos},
    {"dExenOtros", &clsCompra::ndExenOtros},
    {"dExenActFijo", &clsCompra::ndExenActFijo},
    {"dExenActRealizable", &clsCompra::ndExenRealizable},
    {"dExenGastos", &clsCompra::ndExenGastos},
    {"dcfotros", &clsCompra::ndIvaOtros},
    {"dcfactfijo", &clsCompra::ndIvaActFijo},
    {"dcfrealizable", &clsCompra::ndIvaRealizable},
    {"dcfgastos", &clsCompra::ndIvaGastos},
    {"divairreotros", &clsCompra::ndIvaIrreOtros},
    {"divairreactfijo", &clsCompra::ndIvaIrreActFijo},
    {"divairrerea", &clsCompra::ndIvaIrreRealizable},
    {"divairregastos", &clsCompra::ndIvaIrreGastos},
    {"dartsuntuarios", &clsCompra::ndImpto_c28},
    {"dilapagpislicwhi", &clsCompra::ndImpto_c575},
    {"dilaimppislicwhi", &clsCompra::ndImpto_c576},
    {"dilapagvinchachi", &clsCompra::ndImpto_c574},
    {"dilaimpvinchachi", &clsCompra::ndImpto_c33},
    {"dilapagcervezas", &clsCompra::ndImpto_c580},
    {"dilaimpcervezas", &clsCompra::ndImpto_c149},
    {"dilapagbeba", &clsCompra::ndImpto_c582},
    {"dilaimpbeba", &clsCompra::ndImpto_c85},
    {"ivatotret", &clsCompra::ndIvaRetTot},
    {"ivaparret", &clsCompra::ndIvaRetPar},
    {"d12Harina", &clsCompra::nd12Harina},
    {"nd4Carne", &clsCompra::nd4Carne},
};

// Same idea for the whole-number kinds of unrecoverable tax, which need another member type and
// are read just for files from 201708 on.
struct TipoIrrecuperable {
    const char* columna;
    int16_t clsCompra::*propiedad;
};
constexpr TipoIrrecuperable kTiposIrrecuperable[] = {
    {"dTIVAIrreOtros", &clsCompra::ndIvairreTipoOtros},
    {"dTIVAIrreActFijo", &clsCompra::ndIvairreTipoActFijo},
    {"dTIVAIrreRea", &clsCompra::ndIvairreTipoRealizable},
    {"dTIVAIrreGastos", &clsCompra::ndIvairreTipoGastos},
};

// Supplier or reference of the record; answers the registration's error (0 when none).
int16_t registraContraparte(vt::db::Database& libros, clsCompra& c, RegistroCanonico& r, bool nacional)
{
    // As with persons, a later failure replaces an earlier code, so 11 wins over 9 for a supplier
    // and over 14 for a reference.
    int16_t codigo = 0;
    c.cRazonSoc = r.texto("cNombre").trimmed();
    if (nacional) {
        // 30 marks a national purchase and 31, below, a foreign one. The national branch
        // identifies the document by rut and the other by reference.
        c.nbTipoCompra = 30;
        c.cRut = vt::rutKey(r.textoRequerido("cRut"));
        if (r.fallo())
            return 0;
        // A stamp-tax credit names no supplier; the text is compared as stored.
        if (r.textoRequerido("nTipoDoc") != QLatin1String("TI")) {
            // Both calls run even when the first fails, because the person may already exist and
            // still need its switch.
            if (!GrabaPersonaImportada(libros, c.cRut, c.cRazonSoc, QString()))
                codigo = 9;
            if (!ActualizaCampoPersona(libros, c.cRut, QStringLiteral("bProveedor"), kVerdadero))
                codigo = 11;
        }
        // Zero means no reference. A national purchase must not carry one.
        c.nlNumItemRefExp = 0;
        return codigo;
    }
    c.nbTipoCompra = 31;
    c.cRefExp = r.texto("cNumRef").trimmed();
    // May add the reference or generate a number for it, so it has to run before the switch is set
    // on that row.
    c.nlNumItemRefExp = ObtieneReferenciaImportada(libros, c.cRefExp, c.cRazonSoc);
    if (c.nlNumItemRefExp == -1)
        codigo = 14;
    // When the record brings no number, the reference has just received a generated one. The
    // number to update is therefore asked for with the item obtained above.
    const QString numero = vt::exchange::numeroDeReferencia(libros, c.cRefExp, c.nlNumItemRefExp);
    if (!ActualizaCampoReferencia(libros, numero, QStringLiteral("bLibroCompra"), kVerdadero))
        codigo = 11;
    // Before 201708 a foreign document takes a fixed filler of nine characters. From then on the
    // record's rut is used, and a blank one becomes nine spaces.
    if (PeriodoActual() < QLatin1String("201708"))
        c.cRut = QStringLiteral("XXXXXXXXX");
    else {
        const QString rut = r.texto("cRut");
        c.cRut = rut.trimmed().isEmpty() ? QString(9, QLatin1Char(' ')) : vt::rutKey(rut);
    }
    return codigo;
}

// Fills the document after registraContraparte has set the counterpart. Columns that arrived with
// a later period are read behind a period test, and members skipped by one keep the value
// compra.reset() gave them.
void llenaDocumento(clsCompra& c, RegistroCanonico& r, const ContextoCarga& ctx)
{
    const QString periodo = PeriodoActual();
    const int periodoNumero = periodo.toInt();
    c.nMeswrk = ctx.mes;
    c.nlNumItemSuc = ctx.sucursal;
    c.dtFechaDoc = r.fecha("dFechaDoc");
    // The type text is translated for book 3, and one that has no translation is stored as 0.
    c.nbTipoDoc = TipoDocumentoImportado(r.textoRequerido("nTipoDoc"), 3).value_or(0);
    c.nlNumDoc = r.textoRequerido("lNumDoc");
    const QString ref = r.texto("lNumDocRef");
    // A blank reference is 0 and not an error. Otherwise at most the first eight characters are
    // read as a number: "1234567" gives 1234567, and text that is not a number goes through
    // r.monto so that the record is marked as failed.
    if (ref.trimmed().isEmpty())
        c.nlNumDocRef = 0;
    else {
        bool ok = false;
        const QString cifra = ref.size() > 8 ? ref.left(8) : ref;
        c.nlNumDocRef = static_cast<int32_t>(cifra.trimmed().toDouble(&ok));
        if (!ok)
            r.monto("lNumDocRef"); // reports the wrong kind
    }
    const QVariant dato = r.valor("cDatoUsuario");
    c.cCodDatoUsuario = dato.isNull() ? QStringLiteral("0") : r.texto("cDatoUsuario");
    for (const MontoColumna& m : kMontos)
        c.*m.propiedad = r.monto(m.columna);
    if (periodo >= QLatin1String("201410")) {
        c.ndImpto_c753 = r.monto("ILAPagBebAAzu");
        c.ndImpto_c754 = r.monto("ILAImpBebAAzu");
    }
    if (periodoNumero >= 201102) {
        c.ndBase742 = r.monto("dBase1");
        c.ndVariable743 = r.monto("dVariable1");
        c.ndBase744 = r.monto("dBase2");
        c.ndVariable745 = r.monto("dVariable2");
        // Base plus variable: with dBase1 = 1000 and dVariable1 = 200 the tax is 1200.
        c.ndImpto_c127 = c.ndVariable743 + c.ndBase742;
        const QVariant marca = r.valor("b60000UTM");
        // A missing answer counts as "SI". With dBase2 = 500 and dVariable2 = 80, "S", "SI" or
        // Null give 580, and other answers give 500 because the variable part is left out.
        const QString texto = marca.isNull() ? QStringLiteral("SI") : marca.toString().toUpper();
        const bool mayor = texto == QLatin1String("S") || texto == QLatin1String("SI");
        c.ndImpto_c544 = mayor ? c.ndVariable745 + c.ndBase744 : c.ndBase744;
        c.b60000UTM = mayor ? kVerdadero : 0;
        // Keeps a defaulted "SI" distinguishable from one the file really gave, since both leave
        // b60000UTM at -1.
        c.sinRespuestaImpEsp = marca.isNull();
    }
    // The first letter decides, so "S", "si" and "Sí" are all yes.
    c.bDocE = r.textoRequerido("bDocE").left(1).toLower() == QLatin1String("s");
    if (periodoNumero >= 201407) {
        // A file without the answer leaves it unacknowledged, as the entry window does.
        const QVariant acuse = r.valor("Arecibo");
        // Null or "n" in either case gives 0, and any other value gives 1.
        c.ndAcuseRecibo = acuse.isNull() || acuse.toString().toLower() == QLatin1String("n") ? 0 : 1;
    }
    if (periodo >= QLatin1String("201507"))
        c.bDocSuper = siSalvoN(r.valor("bDocSuper"));
    if (periodo >= QLatin1String("201601"))
        c.bINMUEBLE = siSalvoN(r.valor("bINMUEBLE"));
    // This test looks at the period of the file held in the context, while the tests above look at
    // the period in force.
    if (ctx.periodoArchivo >= QLatin1String("201708")) {
        c.bBienRaiz = siSalvoN(r.valor("cOtrosBR"));
        for (const TipoIrrecuperable& t : kTiposIrrecuperable)
            c.*t.propiedad = static_cast<int16_t>(r.entero(t.columna));
    }
}

} // namespace

// Loads purchases through the same cargaConEntidad scheme, but without a previo step: the
// counterpart is registered inside registro, because what to register depends on the origen of
// each record.
int16_t CargaComprasImportadas(vt::db::Database& libros, vt::db::Recordset& rs, int16_t&, int16_t anio,
                               vt::db::Error& err)
{
    clsCompra compra;
    vt::exchange::LibroImportado libro;
    libro.libro = 3;
    libro.columnaMes = "nMesWrk";
    libro.registro = [&](RegistroCanonico& r, ContextoCarga& ctx, vt::db::Error& e) -> int16_t {
        // The entity is shared by the records and several members are filled only in some cases.
        // Without the reset, a value of the previous document would enter the next one.
        compra.reset();
        const QString origen = r.textoRequerido("bOrigenNacional");
        if (r.fallo())
            return 0;
        // "SI", "s" or a blank origin is national, and anything else, such as "no", is foreign.
        const QString origenMin = origen.toLower();
        const bool nacional =
            origenMin == QLatin1String("si") || origenMin == QLatin1String("s") || origen.trimmed().isEmpty();
        const int16_t codigo = registraContraparte(libros, compra, r, nacional);
        // Both tests are needed, as registraContraparte answers 0 when the rut could not be read.
        // A record that ends here is not counted.
        if (r.fallo() || codigo != 0)
            return codigo;
        ctx.contado = true;
        llenaDocumento(compra, r, ctx);
        // Covers every read in llenaDocumento, so a document with one bad column is not added in
        // part.
        if (r.fallo())
            return 0;
        return vt::exchange::validaYAgrega(compra, 13, e);
    };
    return vt::exchange::cargaConEntidad(compra, libros, rs, anio, libro, err);
}
