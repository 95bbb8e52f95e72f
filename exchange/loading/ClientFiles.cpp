// One data file of a client package: its fixed-width lines read into the book's document and detail records
// (one layout table per kind), and the file loaded into the books through the book stores, refused records
// and failures going to the package's load log.

#include "exchange/loading/internal/ClientFiles.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemStore.h"
#include "books/sales/NumeracionVtaNac.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/Personas.h"
#include "books/store/Referencias.h"
#include "common/Rut.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <functional>
#include <vector>

namespace {

enum class Forma { Texto, Texto6, Entero, Largo, Byte, Monto, Marca, Fecha, Item };

// A converted value: the number, the text or the date the form gives.
struct Valor {
    double n = 0;
    QString t;
    QDate d;
};

using Pone = void (*)(RegistrosCarga&, const Valor&);

struct Campo {
    int desde, hasta; // 1-based, inclusive
    Forma forma;
    Pone pone;
};

struct Linea {
    QChar tipo;
    int16_t estado;
    void (*alEntrar)(RegistrosCarga&); // the "1" line's new document, a detail's link
    std::vector<Campo> campos;
};

#define PON(expr) [](RegistrosCarga& r, const Valor& v) { expr; }

bool convierte(const QString& crudo, Forma forma, Valor& v)
{
    const QString s = crudo.trimmed();
    switch (forma) {
    case Forma::Texto: v.t = s; return true;
    case Forma::Texto6: v.t = s.leftJustified(6, QLatin1Char(' '), true); return true;
    case Forma::Monto: {
        const auto d = vt::locale::CDbl(s);
        if (!d || s.isEmpty())
            return false;
        v.n = *d;
        return true;
    }
    case Forma::Entero:
    case Forma::Marca: {
        const auto i = vt::locale::CInt(s);
        if (!i || s.isEmpty())
            return false;
        v.n = forma == Forma::Marca ? (*i != 0 ? 1 : 0) : *i;
        return true;
    }
    case Forma::Byte: {
        const auto i = vt::locale::CInt(s);
        if (!i || s.isEmpty() || *i < 0 || *i > 255)
            return false;
        v.n = *i;
        return true;
    }
    case Forma::Largo:
    case Forma::Item: {
        const auto l = vt::locale::CLng(s);
        if (!l || s.isEmpty())
            return false;
        v.n = forma == Forma::Item && *l == 0 ? -1 : *l;
        return true;
    }
    case Forma::Fecha: {
        const auto l = vt::locale::CLng(s);
        if (!l || s.isEmpty())
            return false;
        if (*l == 0) {
            v.d = QDate();
            return true;
        }
        const QString f = s.right(8).rightJustified(8, QLatin1Char('0'));
        v.d = QDate(f.mid(4, 4).toInt(), f.mid(2, 2).toInt(), f.left(2).toInt());
        return v.d.isValid();
    }
    }
    return false;
}

// Most fields are 15 wide, one after the other from position 17.
constexpr int p(int n) { return 17 + 15 * n; }
Campo c15(int n, Forma f, Pone pone) { return {p(n), p(n) + 14, f, pone}; }

const std::vector<Linea>& layout(const QString& tipo)
{
    static const std::vector<Linea> rem = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.rem.sNombre = v.t)}, {62, 71, Forma::Texto, PON(r.rem.sRut = v.t)}}},
        {u'1',
         0,
         [](RegistrosCarga& r) { r.rem.nlNumItem = 0; },
         {c15(0, Forma::Largo, PON(r.sucLeida = r.rem.nlNumItemSuc = int32_t(v.n))),
          c15(1, Forma::Entero, PON(r.mesLeido = r.rem.nMesWrk = int16_t(v.n))),
          c15(2, Forma::Monto, PON(r.rem.ndTotalHaber = v.n)),
          c15(3, Forma::Monto, PON(r.rem.ndSueldoBase = v.n)),
          c15(4, Forma::Monto, PON(r.rem.ndHorasExtras = v.n)),
          c15(5, Forma::Monto, PON(r.rem.ndGratificacion = v.n)),
          c15(6, Forma::Monto, PON(r.rem.ndBonos = v.n)),
          c15(7, Forma::Monto, PON(r.rem.ndRegalias = v.n)),
          c15(8, Forma::Monto, PON(r.rem.ndOtrasRemTrib = v.n)),
          c15(9, Forma::Monto, PON(r.rem.ndColacion = v.n)),
          c15(10, Forma::Monto, PON(r.rem.ndMovilizacion = v.n)),
          c15(11, Forma::Monto, PON(r.rem.ndAsignacFam = v.n)),
          c15(12, Forma::Monto, PON(r.rem.ndOtrosIngNoRenta = v.n)),
          c15(13, Forma::Monto, PON(r.rem.ndTotalHaberTrib = v.n)),
          c15(14, Forma::Monto, PON(r.rem.ndTotalHaberNoTrib = v.n)),
          c15(15, Forma::Monto, PON(r.rem.ndImponiblePrev = v.n)),
          c15(16, Forma::Monto, PON(r.rem.ndCotizSalud = v.n)),
          c15(17, Forma::Monto, PON(r.rem.ndCotizPension = v.n)),
          c15(18, Forma::Monto, PON(r.rem.ndGratificacionZF = v.n)),
          c15(19, Forma::Monto, PON(r.rem.ndBaseImponible = v.n)),
          c15(20, Forma::Monto, PON(r.rem.ndImptoUnico = v.n)),
          c15(21, Forma::Monto, PON(r.rem.ndMayRetSolicitada = v.n)),
          c15(22, Forma::Monto, PON(r.rem.ndOtrosDescuentos = v.n)),
          c15(23, Forma::Monto, PON(r.rem.ndLiquido = v.n)),
          c15(24, Forma::Monto, PON(r.rem.ndCotizacAdicio = v.n)),
          c15(25, Forma::Monto, PON(r.rem.ndCotizacMutual = v.n)),
          c15(26, Forma::Monto, PON(r.rem.ndProTrabCesan = v.n)),
          c15(27, Forma::Marca, PON(r.rem.bAcogido = v.n != 0)),
          c15(28, Forma::Monto, PON(r.rem.ndDepositoAPV = v.n)),
          c15(29, Forma::Monto, PON(r.rem.ndCotizacVol = v.n)),
          c15(30, Forma::Monto, PON(r.rem.ndSeguroDesPer = v.n)),
          c15(31, Forma::Monto, PON(r.rem.ndSeguroDesEmp = v.n))}},
        {u'2', 2, nullptr, {{2, 16, Forma::Texto, PON(r.rem.sCodDatoUsuario = v.t)}}},
        {u'5',
         3,
         [](RegistrosCarga& r) { r.remDet.nlNumItemRemun = r.rem.nlNumItem; },
         {c15(0, Forma::Item, PON(r.remDet.nlNumItemCodigo = int32_t(v.n))),
          c15(1, Forma::Largo, PON(r.remDet.nlNumItem = int32_t(v.n))),
          c15(2, Forma::Monto, PON(r.remDet.ndMonto = v.n))}},
    };
    static const std::vector<Linea> ret = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.nombre = v.t)},
          {62, 71, Forma::Texto, PON(r.ret.sRut = v.t)},
          {72, 87, Forma::Texto, PON(r.clave = v.t)},
          {88, 147, Forma::Texto, PON(r.direccion = v.t)}}},
        {u'1',
         0,
         [](RegistrosCarga& r) { r.ret.nlNumItem = 0; },
         {c15(0, Forma::Largo, PON(r.sucLeida = r.ret.nlNumItemSuc = int32_t(v.n))),
          c15(1, Forma::Entero, PON(r.mesLeido = r.ret.nMesWrk = int16_t(v.n))),
          c15(2, Forma::Byte, PON(r.ret.nbTipo = uint8_t(v.n))), c15(3, Forma::Texto, PON(r.ret.nlNumDoctxt = v.t)),
          c15(4, Forma::Fecha, PON(r.ret.dtFechaDoc = v.d)), c15(5, Forma::Monto, PON(r.ret.ndBruto = v.n)),
          c15(6, Forma::Monto, PON(r.ret.ndImpto = v.n)), c15(7, Forma::Monto, PON(r.ret.ndCredito = v.n)),
          c15(8, Forma::Monto, PON(r.ret.ndNeto = v.n)), c15(9, Forma::Monto, PON(r.ret.ndIncremento = v.n)),
          c15(10, Forma::Largo, PON(r.ret.nlNumItemRefExp = int32_t(v.n))),
          c15(11, Forma::Monto, PON(r.ret.ndTasa = v.n))}},
        {u'2', 2, nullptr, {{2, 16, Forma::Texto, PON(r.ret.sCodDatoUsuario = v.t)}}},
    };
    // The purchases files: ours to lay out, in the same manner as the others.
    static const std::vector<Linea> com = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.com.sRazonSocial = v.t)},
          {62, 71, Forma::Texto, PON(r.com.sRut = v.t)},
          {72, 87, Forma::Texto, PON(r.clave = v.t)}}},
        {u'1',
         0,
         [](RegistrosCarga& r) { r.com.nlNumItem = 0; },
         {c15(0, Forma::Largo, PON(r.sucLeida = r.com.nlNumItemSuc = int32_t(v.n))),
          c15(1, Forma::Entero, PON(r.mesLeido = r.com.nMesWrk = int16_t(v.n))),
          c15(2, Forma::Entero, PON(r.com.nbTipoCompra = int16_t(v.n))),
          c15(3, Forma::Entero, PON(r.com.nbTipoDoc = int16_t(v.n))),
          c15(4, Forma::Texto, PON(r.com.nlNumDocTXT = v.t)),
          c15(5, Forma::Fecha, PON(r.com.dtFechaDoc = v.d)),
          c15(6, Forma::Marca, PON(r.com.bNula = v.n != 0)),
          c15(7, Forma::Marca, PON(r.com.bDocE = v.n != 0)),
          c15(8, Forma::Monto, PON(r.com.ndNetoRealizable = v.n)),
          c15(9, Forma::Monto, PON(r.com.ndNetoActFijo = v.n)),
          c15(10, Forma::Monto, PON(r.com.ndNetoGastos = v.n)),
          c15(11, Forma::Monto, PON(r.com.ndNetoOtros = v.n)),
          c15(12, Forma::Monto, PON(r.com.ndExenRealizable = v.n)),
          c15(13, Forma::Monto, PON(r.com.ndExenActFijo = v.n)),
          c15(14, Forma::Monto, PON(r.com.ndExenGastos = v.n)),
          c15(15, Forma::Monto, PON(r.com.ndExenOtros = v.n)),
          c15(16, Forma::Monto, PON(r.com.ndIvaRealizable = v.n)),
          c15(17, Forma::Monto, PON(r.com.ndIvaActFijo = v.n)),
          c15(18, Forma::Monto, PON(r.com.ndIvaGastos = v.n)),
          c15(19, Forma::Monto, PON(r.com.ndIvaOtros = v.n)),
          c15(20, Forma::Monto, PON(r.com.ndIvaIrreRealizable = v.n)),
          c15(21, Forma::Monto, PON(r.com.ndIvaIrreActFijo = v.n)),
          c15(22, Forma::Monto, PON(r.com.ndIvaIrreGastos = v.n)),
          c15(23, Forma::Monto, PON(r.com.ndIvaIrreOtros = v.n)),
          c15(24, Forma::Monto, PON(r.com.ndIvaRetPar = v.n)),
          c15(25, Forma::Monto, PON(r.com.ndIvaRetTot = v.n)),
          c15(26, Forma::Marca, PON(r.com.bDocSuper = v.n != 0)),
          c15(27, Forma::Marca, PON(r.com.bINMUEBLE = v.n != 0))}},
        {u'2', 2, nullptr, {{2, 16, Forma::Texto6, PON(r.com.sCodDatoUsuario = v.t)}}},
        {u'5',
         3,
         [](RegistrosCarga& r) { r.comDet.nlNumItemFacCom = r.com.nlNumItem; },
         {c15(0, Forma::Item, PON(r.comDet.nlNumItemCta = int32_t(v.n))),
          c15(1, Forma::Byte, PON(r.comDet.nbTipoMonto = uint8_t(v.n))),
          c15(2, Forma::Byte, PON(r.comDet.nbTipoCta = uint8_t(v.n))),
          c15(3, Forma::Monto, PON(r.comDet.ndMonto = v.n))}},
    };
    static const std::vector<Linea> vna = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.vna.sNombre = v.t)}, {62, 71, Forma::Texto, PON(r.vna.sRut = v.t)}}},
        {u'1',
         0,
         [](RegistrosCarga& r) { r.vna.nlNumItem = 0; },
         {c15(0, Forma::Entero, PON(r.mesLeido = r.vna.nMesWrk = int16_t(v.n))),
          c15(1, Forma::Largo, PON(r.sucLeida = r.vna.nlNumItemSuc = int32_t(v.n))),
          c15(2, Forma::Entero, PON(r.vna.nbActiv = int16_t(v.n))),
          c15(3, Forma::Entero, PON(r.vna.nbTipoDoc = int16_t(v.n))),
          c15(4, Forma::Texto, PON(r.vna.nlNumDoctxt = v.t)),
          c15(5, Forma::Fecha, PON(r.vna.dtFechaDoc = v.d)),
          c15(6, Forma::Largo, PON(r.vna.nlNumDoc = int32_t(v.n))),
          c15(7, Forma::Marca, PON(r.vna.bNula = v.n != 0)),
          c15(8, Forma::Monto, PON(r.vna.ndTotNeto = v.n)),
          c15(9, Forma::Monto, PON(r.vna.ndTotExento = v.n)),
          c15(10, Forma::Monto, PON(r.vna.ndIVA = v.n)),
          c15(11, Forma::Monto, PON(r.vna.ndTotOtrosImpto = v.n)),
          c15(16, Forma::Monto, PON(r.vna.ndImpto_c150 = v.n)),
          c15(17, Forma::Monto, PON(r.vna.ndImpto_c146 = v.n)),
          c15(19, Forma::Monto, PON(r.vna.ndBase_c526 = v.n)),
          c15(20, Forma::Monto, PON(r.vna.ndImpto_c526 = v.n)),
          c15(21, Forma::Monto, PON(r.vna.ndTotRecargo = v.n)),
          c15(22, Forma::Monto, PON(r.vna.ndBaseHarina = v.n)),
          c15(23, Forma::Monto, PON(r.vna.ndBaseCarne = v.n)),
          c15(24, Forma::Monto, PON(r.vna.nd12Harina = v.n)),
          c15(25, Forma::Monto, PON(r.vna.nd5Carne = v.n)),
          c15(26, Forma::Monto, PON(r.vna.ndRebaja65 = v.n)),
          c15(27, Forma::Monto, PON(r.vna.ndIVAIrrecuperable = v.n)),
          c15(28, Forma::Monto, PON(r.vna.ndTotDocumen = v.n)),
          c15(29, Forma::Entero, PON((void)r; (void)v)),
          c15(30, Forma::Entero, PON(r.vna.ndIVARetenido = v.n)),
          c15(31, Forma::Marca, PON(r.vna.bDocE = v.n != 0))}},
        {u'2', 2, nullptr, {{2, 16, Forma::Texto6, PON(r.vna.sCodDatoUsuario = v.t)}}},
        {u'5',
         0,
         [](RegistrosCarga& r) { r.vnaDet.nlNumItemDoc = r.vna.nlNumItem; },
         {c15(1, Forma::Item, PON(r.vnaDet.nlNumItemCta = int32_t(v.n))),
          c15(2, Forma::Entero, PON(r.vnaDet.nbTipoMonto = v.n)), c15(3, Forma::Monto, PON(r.vnaDet.ndCantidad = v.n)),
          c15(4, Forma::Monto, PON(r.vnaDet.ndPrecioUnitario = v.n)),
          c15(5, Forma::Monto, PON(r.vnaDet.ndTotalMonto = v.n))}},
        {u'6', 0, nullptr, {{2, 16, Forma::Texto, PON(r.vnaDet.sCodigo = v.t)}}},
        {u'7', 3, nullptr, {{2, 256, Forma::Texto, PON(r.vnaDet.sDescripcion = v.t)}}},
    };
    static const std::vector<Linea> vex = {
        {u'0', 1, nullptr, {{2, 61, Forma::Texto, PON(r.nombre = v.t)}, {62, 77, Forma::Texto, PON(r.clave = v.t)}}},
        {u'1',
         0,
         [](RegistrosCarga& r) { r.vex.nlNumItem = 0; },
         {c15(0, Forma::Entero, PON(r.mesLeido = r.vex.nMesWrk = int16_t(v.n))),
          c15(1, Forma::Largo, PON(r.vex.nlNumItemRefExp = int32_t(v.n))),
          c15(2, Forma::Largo, PON(r.sucLeida = r.vex.nlNumItemSuc = int32_t(v.n))),
          c15(3, Forma::Entero, PON(r.vex.nbActiv = int16_t(v.n))),
          c15(4, Forma::Entero, PON(r.vex.nbTipoDoc = int16_t(v.n))),
          c15(5, Forma::Texto, PON(r.vex.nlNumDoctxt = v.t)),
          c15(6, Forma::Largo, PON(r.vex.nlNumDocRef = int32_t(v.n))),
          c15(7, Forma::Fecha, PON(r.vex.dtFechaDoc = v.d)), c15(8, Forma::Entero, PON(r.vex.bNula = v.n != 0)),
          c15(9, Forma::Fecha, PON(r.vex.dtConocExp = v.d)), c15(10, Forma::Fecha, PON(r.vex.dtCumplido = v.d)),
          c15(11, Forma::Fecha, PON(r.vex.dtDeclaExp = v.d)), c15(12, Forma::Monto, PON(r.vex.ndTipoCambio = v.n)),
          c15(13, Forma::Monto, PON(r.vex.ndMontoMonExt = v.n)), c15(14, Forma::Monto, PON(r.vex.ndMontoPesos = v.n))}},
        {u'2',
         2,
         nullptr,
         {{2, 16, Forma::Texto6, PON(r.vex.sCodDatoUsuario = v.t)},
          c15(0, Forma::Texto, PON(r.vex.sNombreMoneda = v.t)),
          c15(1, Forma::Texto, PON(r.vex.sNumConocExp = v.t)),
          c15(2, Forma::Texto, PON(r.vex.sNumDeclaExp = v.t))}},
        {u'5',
         3,
         [](RegistrosCarga& r) { r.vexDet.nlNumItemFacExp = r.vex.nlNumItem; },
         {c15(0, Forma::Item, PON(r.vexDet.nlNumItemCta = int32_t(v.n))),
          c15(1, Forma::Monto, PON(r.vexDet.ndMontoMonExt = v.n)),
          c15(2, Forma::Monto, PON(r.vexDet.ndMontoPesos = v.n))}},
    };
    static const std::vector<Linea> vbo = {
        {u'1',
         0,
         [](RegistrosCarga& r) { r.vbo.nlNumItem = 0; },
         {c15(0, Forma::Entero, PON(r.mesLeido = r.vbo.nMesWrk = int16_t(v.n))),
          c15(1, Forma::Largo, PON(r.sucLeida = r.vbo.nlNumItemSuc = int32_t(v.n))),
          c15(2, Forma::Fecha, PON(r.vbo.dtFechaDoc = v.d)), c15(3, Forma::Byte, PON(r.vbo.nbActiv = uint8_t(v.n))),
          c15(4, Forma::Byte, PON(r.vbo.nbTipoVta = uint8_t(v.n))), c15(5, Forma::Marca, PON(r.vbo.bNula = v.n != 0)),
          c15(6, Forma::Byte, PON(r.vbo.nbrangoFecha = uint8_t(v.n))),
          c15(7, Forma::Largo, PON(r.vbo.nlBoletaIni = int32_t(v.n))),
          c15(8, Forma::Largo, PON(r.vbo.nlBoletaFin = int32_t(v.n))),
          c15(9, Forma::Entero, PON(r.vbo.niCantidad = int32_t(v.n))),
          c15(10, Forma::Monto, PON(r.vbo.ndTotNeto = v.n)), c15(11, Forma::Monto, PON(r.vbo.ndTotExento = v.n)),
          c15(12, Forma::Monto, PON(r.vbo.ndIVA = v.n)), c15(13, Forma::Marca, PON(r.vbo.bDetallado = v.n != 0)),
          c15(14, Forma::Monto, PON(r.vbo.ndTotOtrosImpto = v.n)), c15(15, Forma::Marca, PON(r.vbo.bDocE = v.n != 0))}},
        {u'2',
         0,
         nullptr,
         {{2, 16, Forma::Texto, PON(r.vbo.sCodDatoUsuario = v.t)},
          c15(0, Forma::Texto, PON(r.vbo.sDescBolIni = v.t)),
          c15(1, Forma::Texto, PON(r.vbo.sDescBolFin = v.t))}},
        {u'3', 2, nullptr, {{2, 31, Forma::Texto, PON(r.vbo.sCaja = v.t)}}},
        {u'5',
         3,
         [](RegistrosCarga& r) { r.bolDet.nlNumItemVtaBol = r.vbo.nlNumItem; },
         {c15(0, Forma::Item, PON(r.bolDet.nlNumItemCta = int32_t(v.n))),
          c15(1, Forma::Byte, PON(r.bolDet.nbTipoMonto = uint8_t(v.n))),
          c15(2, Forma::Monto, PON(r.bolDet.ndTotalMonto = v.n))}},
    };
    static const std::vector<Linea> vde = {
        {u'1',
         0,
         [](RegistrosCarga& r) { r.vde.nlNumItem = 0; },
         {c15(0, Forma::Entero, PON(r.mesLeido = r.vde.nMesWrk = int16_t(v.n))),
          c15(1, Forma::Largo, PON(r.sucLeida = r.vde.nlNumItemSuc = int32_t(v.n))),
          c15(2, Forma::Fecha, PON(r.vde.dtFechaDoc = v.d)), c15(3, Forma::Byte, PON(r.vde.nbActiv = uint8_t(v.n))),
          c15(4, Forma::Byte, PON(r.vde.nbTipoVta = uint8_t(v.n))), c15(5, Forma::Marca, PON(r.vde.bNula = v.n != 0)),
          c15(6, Forma::Largo, PON(r.vde.nlNumBoleta = int32_t(v.n))), c15(7, Forma::Monto, PON(r.vde.ndTotNeto = v.n)),
          c15(8, Forma::Monto, PON(r.vde.ndTotExento = v.n)), c15(9, Forma::Monto, PON(r.vde.ndIVA = v.n)),
          c15(10, Forma::Marca, PON(r.vde.bDetallado = v.n != 0)),
          c15(11, Forma::Entero, PON(r.vde.niMesDev = int16_t(v.n))),
          c15(12, Forma::Monto, PON(r.vde.ndIvaIrrecuperable = v.n))}},
        {u'2',
         2,
         nullptr,
         {{2, 16, Forma::Texto, PON(r.vde.sCodDatoUsuario = v.t)}, c15(0, Forma::Texto, PON(r.vde.sDescBol = v.t))}},
        {u'5',
         3,
         [](RegistrosCarga& r) { r.bolDet.nlNumItemVtaBol = r.vde.nlNumItem; },
         {c15(0, Forma::Item, PON(r.bolDet.nlNumItemCta = int32_t(v.n))),
          c15(1, Forma::Byte, PON(r.bolDet.nbTipoMonto = uint8_t(v.n))),
          c15(2, Forma::Monto, PON(r.bolDet.ndTotalMonto = v.n))}},
    };
    static const std::vector<Linea> ninguno;
    const QString k = tipo.toUpper();
    if (k == QLatin1String("REM"))
        return rem;
    if (k == QLatin1String("RET"))
        return ret;
    if (k == QLatin1String("CNA") || k == QLatin1String("CIM"))
        return com;
    if (k == QLatin1String("VNA"))
        return vna;
    if (k == QLatin1String("VEX"))
        return vex;
    if (k == QLatin1String("VBO"))
        return vbo;
    if (k == QLatin1String("VDE"))
        return vde;
    return ninguno;
}

#undef PON

QString rutLog(const QString& rut) { return FormatoRut(rut, 0).trimmed(); }

QString descripcion(const QString& k, const RegistrosCarga& r, int32_t sucursal)
{
    const QString suc = QString::number(sucursal);
    auto rutMes = [&](const QString& rut, int mes) {
        return QStringLiteral("RUT:") + rutLog(rut) + QStringLiteral(",Mes:") + QString::number(mes)
               + QStringLiteral(",Sucursal:") + suc;
    };
    auto refMes = [&](const QString& clave, int mes) {
        return QStringLiteral("Ref.Exp.:") + clave + QStringLiteral(",Mes:") + QString::number(mes)
               + QStringLiteral(",Sucursal:") + suc;
    };
    if (k == QLatin1String("REM"))
        return rutMes(r.rem.sRut, r.rem.nMesWrk);
    if (k == QLatin1String("RET"))
        return rutMes(r.ret.sRut, r.ret.nMesWrk);
    if (k == QLatin1String("CNA"))
        return rutMes(r.com.sRut, r.com.nMesWrk);
    if (k == QLatin1String("VNA"))
        return rutMes(r.vna.sRut, r.vna.nMesWrk);
    if (k == QLatin1String("CIM"))
        return refMes(r.clave, r.com.nMesWrk);
    if (k == QLatin1String("VEX"))
        return refMes(r.clave, r.vex.nMesWrk);
    if (k == QLatin1String("VBO"))
        return QStringLiteral("Boletas desde ") + QString::number(r.vbo.nlBoletaIni) + QStringLiteral(" hasta ")
               + QString::number(r.vbo.nlBoletaFin) + QLatin1Char(',') + QString::number(r.vbo.nMesWrk)
               + QLatin1Char(',') + suc;
    return QStringLiteral("Devolución Boleta ") + QString::number(r.vde.nlNumBoleta) + QLatin1Char(',')
           + QString::number(r.vde.nMesWrk) + QLatin1Char(',') + suc;
}

// The document's check: true when it may be written; code 0 or the refusal's.
bool valida(const QString& k, RegistrosCarga& r, int32_t& codigo)
{
    codigo = 0;
    if (k == QLatin1String("REM"))
        return ValidaRemunImportada(r.rem, codigo);
    if (k == QLatin1String("RET"))
        return ValidaRetencionImportada(r.ret, codigo);
    if (k == QLatin1String("CIM")) {
        // An import is told apart by its supplier's reference, which the file names only by key:
        // without it every document of the file would pass as new.
        r.com.nlNumItemRefExp = NumItemReferenciaExp(r.clave);
        return ValidarDocCompraCarga(r.com, codigo);
    }
    if (k == QLatin1String("CNA"))
        return ValidarDocCompraCarga(r.com, codigo);
    if (k == QLatin1String("VNA"))
        return ValidarDocVtaNacCarga(r.vna, codigo);
    if (k == QLatin1String("VEX"))
        return ValidarDocVtaExpCarga(r.vex, codigo);
    return true;
}

// Writes the document; true when it was stored.
bool escribeDocumento(const QString& k, RegistrosCarga& r)
{
    gMensaje.clear();
    if (k == QLatin1String("REM"))
        return !gBARegRem_Update(r.rem);
    if (k == QLatin1String("RET"))
        return !gBARegRet_Update(r.ret);
    if (k == QLatin1String("CNA") || k == QLatin1String("CIM"))
        return gBARegCom_Update(r.com);
    if (k == QLatin1String("VNA"))
        return gBARegVtaNac_Update(r.vna);
    if (k == QLatin1String("VEX"))
        return gBARegVtaExp_Update(r.vex);
    if (k == QLatin1String("VBO"))
        return gBARegVtaBol_Update(r.vbo);
    return gBARegVtaDev_Update(r.vde);
}

// A detail write of every kind is looked at: a lost line would leave the document's total
// without its breakdown.
bool escribeDetalle(const QString& k, RegistrosCarga& r)
{
    gMensaje.clear();
    if (k == QLatin1String("REM"))
        return !gBARegRem_UpdateDetalle(r.remDet);
    if (k == QLatin1String("CNA") || k == QLatin1String("CIM")) {
        gBARegCom_UpdateDetalle(r.comDet);
        return gMensaje.isEmpty();
    }
    if (k == QLatin1String("VNA"))
        return gBARegVtaNac_UpdateDetalle(r.vnaDet);
    if (k == QLatin1String("VEX"))
        return gBARegVtaExp_UpdateDetalle(r.vexDet);
    if (k == QLatin1String("VBO"))
        return gBARegVtaBolDev_UpdateDetalle(42, r.bolDet);
    if (k == QLatin1String("VDE"))
        return gBARegVtaBolDev_UpdateDetalle(43, r.bolDet);
    return true;
}

// The person or reference step: nEstadoRegistro 10 or 11; true when it ran well (or the kind has
// none).
bool personaOReferencia(const QString& k, RegistrosCarga& r, int16_t& estado)
{
    auto referencia = [&](const QString& libro, int32_t documento) {
        estado = 11;
        int32_t item = 0;
        gNumErrBD = 0;
        GrabaReferenciaExp(r.clave, r.nombre, item);
        return gNumErrBD == 0 && AsignaReferenciaExp(libro, documento, item);
    };
    auto persona = [&](const QString& rut, const QString& nombre, const QString& direccion, int16_t rol) {
        estado = 10;
        return !GrabaPersona(rut, nombre, direccion, rol);
    };
    if (k == QLatin1String("REM"))
        return persona(r.rem.sRut, r.rem.sNombre, QString(), 1);
    if (k == QLatin1String("RET"))
        return r.ret.nlNumItemRefExp != 0 ? referencia(QStringLiteral("RET"), r.ret.nlNumItem)
                                          : persona(r.ret.sRut, r.nombre, r.direccion, 2);
    if (k == QLatin1String("CNA"))
        return persona(r.com.sRut, r.com.sRazonSocial, QString(), 3);
    if (k == QLatin1String("CIM")) {
        r.nombre = r.com.sRazonSocial;
        return referencia(QStringLiteral("CIM"), r.com.nlNumItem);
    }
    if (k == QLatin1String("VNA"))
        return persona(r.vna.sRut, r.vna.sNombre, QString(), 4);
    if (k == QLatin1String("VEX"))
        return referencia(QStringLiteral("VEX"), r.vex.nlNumItem);
    return true;
}

// Why a file cannot replace its month, read ahead of any write: its documents name another month
// or establishment, or none is there. Empty when it may.
QString rechazoDeArchivo(const QString& k, const QStringList& lineas, int16_t nMes, int32_t nSucursal)
{
    RegistrosCarga r;
    int16_t estado = 0;
    int documentos = 0;
    for (const QString& linea : lineas) {
        estado = -1;
        if (LeeLineaCliente(k, estado, r, linea))
            return {}; // the load reports the line it cannot read
        if (estado != 2)
            continue;
        ++documentos;
        if (r.mesLeido != nMes || r.sucLeida != nSucursal)
            return QStringLiteral("El archivo contiene documentos del mes %1 de la sucursal %2, que no corresponden al "
                                  "mes %3 de la sucursal %4 de su nombre; no se ha cargado.")
                .arg(r.mesLeido)
                .arg(r.sucLeida)
                .arg(nMes)
                .arg(nSucursal);
    }
    if (documentos == 0)
        return QStringLiteral("El archivo no contiene registros que se puedan leer; no se ha cargado.");
    return {};
}

bool tienePasoPersona(const QString& k) { return k != QLatin1String("VBO") && k != QLatin1String("VDE"); }

} // namespace

void LogCarga::Agregar(const QString& rut, const QString& libro, const QString& archivo, int32_t codigo,
                       const QString& mensaje)
{
    QFile f(NomArchivo);
    // Each load starts its log anew.
    if (!f.open(abierto_ ? QIODevice::Append | QIODevice::Text
                         : QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    abierto_ = true;
    QTextStream s(&f);
    s << rut << " | " << libro << " | " << archivo << " | " << codigo << " | " << mensaje << '\n';
    ++lineas_;
}

void LogCarga::CierraArchivo() {}

void LogCarga::Display() const { vt::proc::openDocument(NomArchivo); }

int16_t LibroCarga(const QString& tipo)
{
    struct Libro {
        const char* tipo;
        int16_t codigo;
    };
    static constexpr Libro kLibros[] = {{"REM", 1},  {"RET", 2},  {"CNA", 3},  {"CIM", 3},
                                        {"VNA", 40}, {"VEX", 41}, {"VBO", 42}, {"VDE", 43}};
    for (const Libro& l : kLibros)
        if (tipo.toUpper() == QLatin1String(l.tipo))
            return l.codigo;
    return 0;
}

void NombreLibroCarga(QString& nombre, const QString& tipo)
{
    switch (LibroCarga(tipo)) {
    case 1: nombre = QStringLiteral("Remuneraciones"); break;
    case 2: nombre = QStringLiteral("Retenciones"); break;
    case 3: nombre = QStringLiteral("Compras"); break;
    case 40:
    case 41:
    case 42:
    case 43: nombre = QStringLiteral("Ventas"); break;
    default: break;
    }
}

void TextoErrorCarga(QString& texto, int32_t codigo)
{
    switch (codigo) {
    case 1: texto = QStringLiteral("Error de Validación."); break;
    case 2: texto = QStringLiteral("Registro ya ingresado."); break;
    case 3: texto = QStringLiteral("Los Montos no pueden ser negativo."); break;
    default: break;
    }
}

bool LeeLineaCliente(const QString& tipo, int16_t& nEstadoRegistro, RegistrosCarga& r, const QString& linea)
{
    if (linea.isEmpty())
        return false;
    for (const Linea& l : layout(tipo)) {
        if (l.tipo != linea.at(0))
            continue;
        nEstadoRegistro = l.estado;
        if (l.alEntrar)
            l.alEntrar(r);
        for (const Campo& c : l.campos) {
            Valor v;
            if (!convierte(linea.mid(c.desde - 1, c.hasta - c.desde + 1), c.forma, v))
                return true;
            c.pone(r, v);
        }
        return false;
    }
    return false;
}

int16_t CargaArchivoCliente(const QString& sRuta, int16_t, int16_t nMes, int32_t nSucursal, const QString& sTipo,
                            const QString&, const QString& sArchivo, LogCarga& log)
{
    const QString k = sTipo.toUpper();
    const int16_t nLibro = LibroCarga(k);
    if (nLibro == 0)
        return -1;
    QString libro;
    NombreLibroCarga(libro, k);
    const QString rut = gSesionLibros.sRut;
    auto anota = [&](int32_t codigo, const QString& mensaje) { log.Agregar(rut, libro, sArchivo, codigo, mensaje); };
    if (OrigenLibroSucursal(nSucursal, nMes, nLibro) == 0) {
        anota(301, QStringLiteral("El Libro no está habilitado para cargar datos."));
        return 0;
    }
    const auto aviso = [&](const QString& inicio, const QString& fin) {
        vt::msg::MsgBox(inicio + QStringLiteral(" '") + sArchivo + fin + QLatin1Char('\n')
                            + QStringLiteral("Se cancelará el proceso de Carga de Datos."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    };
    QFile f(sRuta);
    if (!f.open(QIODevice::ReadOnly)) {
        aviso(QStringLiteral("Error al abrir el archivo "), QStringLiteral("'."));
        anota(100, QStringLiteral("Error al abrir el archivo ") + QStringLiteral(" [Error:53, ") + f.errorString()
                       + QLatin1Char(']'));
        return -1;
    }
    QStringList lineas = vt::text::fromCp1252(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // The line break that ends the last line opens no line of its own.
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    // The file replaces the month and establishment of its name: a file whose documents name
    // another, or that holds none, would empty one month and fill another.
    if (const QString rechazo = rechazoDeArchivo(k, lineas, nMes, nSucursal); !rechazo.isEmpty()) {
        anota(kRechazoArchivo, rechazo);
        return kArchivoRechazado;
    }
    RegistrosCarga r;
    int16_t estado = 0;
    bool bOk = true, bErrLectura = false, bErrGrabar = false, bErrPersona = false;
    QString sDesc;
    for (const QString& linea : lineas) {
        if (bErrLectura || bErrGrabar || bErrPersona)
            break;
        bErrLectura = LeeLineaCliente(k, estado, r, linea);
        if (bErrLectura)
            break;
        sDesc = descripcion(k, r, nSucursal);
        if (estado == 2) {
            int32_t codigo = 0;
            bOk = valida(k, r, codigo);
            if (!bOk) {
                QString razon;
                TextoErrorCarga(razon, codigo);
                anota(codigo, razon + QLatin1Char(' ') + sDesc + QStringLiteral(" ; ")
                                  + QStringLiteral("El Registro NO ha sido cargado."));
                continue;
            }
            bErrGrabar = !escribeDocumento(k, r);
            if (bErrGrabar)
                break;
            if (tienePasoPersona(k))
                bErrPersona = !personaOReferencia(k, r, estado);
        } else if (estado == 3 && bOk) {
            bErrGrabar = !escribeDetalle(k, r);
        }
    }
    const QString sErr = gMensaje.isEmpty() ? QString() : QStringLiteral(" [Error:") + gMensaje + QLatin1Char(']');
    if (bErrLectura) {
        aviso(QStringLiteral("Error al leer datos desde el archivo "), QStringLiteral("'. "));
        anota(201, QStringLiteral("Error al leer datos desde el archivo ") + sErr);
        return -1;
    }
    if (bErrGrabar || bErrPersona) {
        aviso(QStringLiteral("Error al traspasar los datos leidos desde el archivo "), QStringLiteral("'."));
        anota(202, QStringLiteral("Error al traspasar los datos leidos desde el archivo ") + sErr);
        if (bErrGrabar && estado == 2)
            anota(101, QStringLiteral("Error al cargar el registro ") + sDesc + sErr);
        else if (bErrGrabar)
            anota(104, QStringLiteral("Error al cargar el registro de detalle ") + sDesc + sErr);
        else if (estado == 10)
            anota(102, QStringLiteral("Error al cargar en 'mPersonas' el registro ") + sDesc + sErr);
        else
            anota(103, QStringLiteral("Error al cargar en 'ReferenciaExp' el registro ") + sDesc + sErr);
        return -1;
    }
    return 0;
}
