// One data file of a client package: the layout of each kind's fixed-width lines, the table of the kinds (one
// row each: its lines, its book and the book's name, how the log names a document, the document's check, the
// document and detail writers, the person or reference step, the month delete), a line read into the book's
// document and detail records, and the file loaded into the books through the book stores, refused records and
// failures going to the package's load log.

#include "exchange/loading/internal/ClientFiles.h"

#include "books/purchases/LibroCompras.h"
#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemStore.h"
#include "books/sales/LibroVentas.h"
#include "books/sales/NumeracionVtaNac.h"
#include "books/store/BooksSession.h"
#include "books/store/Establecimientos.h"
#include "books/store/Personas.h"
#include "books/store/Referencias.h"
#include "books/withholdings/Retenciones.h"
#include "common/Rut.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"
#include "platform/text/Cp1252.h"

#include <QFile>
#include <QTextStream>
#include <optional>
#include <vector>

namespace {

// How the characters of a field become a value. Texto is trimmed text and Texto6 the same at
// exactly six characters; Monto is any number, Entero and Largo must pass CInt and CLng, Byte must
// lie in 0 to 255. Marca reduces a number to 0 or 1, Fecha reads day, month and year, and Item is
// a Largo whose 0 becomes -1. Blank is accepted by the two text forms only.
enum class Forma { Texto, Texto6, Entero, Largo, Byte, Monto, Marca, Fecha, Item };

// A converted value: the number, the text or the date the form gives.
struct Valor {
    // Only the member that suits the form is filled; the others keep their defaults. A double
    // holds every 32-bit whole number exactly, so the setters can cast n back to their integer
    // types without loss.
    double n = 0;
    QString t;
    QDate d;
};

using Pone = void (*)(RegistrosCarga&, const Valor&);

// One field of a line: the columns it occupies, how they are converted, and the setter that puts
// the result into the records. The setter is a plain function pointer, so it cannot capture
// anything and gets the records as an argument.
struct Campo {
    int desde, hasta; // 1-based, inclusive
    Forma forma;
    Pone pone;
};

} // namespace

struct LineaCliente {
    // The first character of the line, which selects this layout.
    QChar tipo;
    // What the reader knows after this line. 2 means the document is complete and can be checked
    // and written, 3 that a detail is complete, 1 that the heading line with the name was read, 0
    // that more lines have to follow. The load acts on 2 and 3 alone, so exactly the last line of
    // a document or detail must carry them.
    int16_t estado;
    // Runs before any field of the line is stored, so that a field may still overwrite what it
    // sets. Null when the line needs no preparation.
    void (*alEntrar)(RegistrosCarga&); // the "1" line's new document, a detail's link
    std::vector<Campo> campos;
};

namespace {

using Linea = LineaCliente;

// Turns an assignment into the setter of a Campo; inside it r is the set of records and v the
// converted value. A comma outside parentheses would split the macro's argument.
#define PON(expr) [](RegistrosCarga& r, const Valor& v) { expr; }

// CDbl of a field. Most fields are a plain whole number: read here without the regional parse, which
// gives the same value for them.
std::optional<double> numero(QStringView s)
{
    // A leading minus is stepped over and applied at the end: "-120" has desde 1 and three digits,
    // builds 1, 12, 120 and returns -120.
    const qsizetype desde = !s.isEmpty() && s.front() == u'-' ? 1 : 0;
    const qsizetype cifras = s.size() - desde;
    // Fifteen digits is the longest run that a double is sure to hold exactly, so the sum below
    // never rounds. An empty text, a lone "-" and longer numbers go to the regional parse.
    if (cifras < 1 || cifras > 15)
        return vt::locale::CDbl(s.toString());
    double n = 0;
    for (qsizetype i = desde; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        // The first character that is not a digit, such as a decimal or thousands separator, hands
        // the whole text over to CDbl; the partial sum is dropped.
        if (c < u'0' || c > u'9')
            return vt::locale::CDbl(s.toString());
        n = n * 10 + (c - u'0');
    }
    return desde ? -n : n;
}

// QStringView::trimmed in place: a load trims every field of every line, and the library's call was
// a twentieth of it.
QStringView recortado(QStringView s)
{
    // The result is a view into the same characters, valid only as long as the text of the file.
    // In a blank field desde runs up to hasta, the second loop has nothing to do, and an empty
    // view comes back.
    qsizetype desde = 0, hasta = s.size();
    while (desde < hasta && s[desde].isSpace())
        ++desde;
    while (hasta > desde && s[hasta - 1].isSpace())
        --hasta;
    return s.sliced(desde, hasta - desde);
}

// False means that the field cannot be read, which makes leeLinea report the whole line as
// unreadable. The setter is called only after true, so a refused value never reaches the records.
bool convierte(QStringView crudo, Forma forma, Valor& v)
{
    const QStringView s = recortado(crudo);
    switch (forma) {
    case Forma::Texto: v.t = s.toString(); return true;
    // Pads and also cuts: "AB" becomes "AB" and four blanks, "ABCDEFGH" becomes "ABCDEF". The
    // final true is what allows the cut.
    case Forma::Texto6: v.t = s.toString().leftJustified(6, QLatin1Char(' '), true); return true;
    case Forma::Monto: {
        const auto d = numero(s);
        // A blank amount is a reading failure and not a zero, whatever the number parse makes of
        // an empty text. The other numeric forms hold to the same rule.
        if (!d || s.isEmpty())
            return false;
        v.n = *d;
        return true;
    }
    case Forma::Entero:
    case Forma::Marca: {
        const auto d = numero(s);
        const auto i = d ? vt::locale::CInt(*d) : std::nullopt;
        if (!i || s.isEmpty())
            return false;
        // Any number other than zero sets a mark, so 1 and -1 both give 1.
        v.n = forma == Forma::Marca ? (*i != 0 ? 1 : 0) : *i;
        return true;
    }
    case Forma::Byte: {
        const auto d = numero(s);
        const auto i = d ? vt::locale::CInt(*d) : std::nullopt;
        // The range is tested before the setters cast to uint8_t, where 256 would otherwise turn
        // into 0.
        if (!i || s.isEmpty() || *i < 0 || *i > 255)
            return false;
        v.n = *i;
        return true;
    }
    case Forma::Largo:
    case Forma::Item: {
        const auto d = numero(s);
        const auto l = d ? vt::locale::CLng(*d) : std::nullopt;
        if (!l || s.isEmpty())
            return false;
        // An item number of 0 is stored as -1; other values pass unchanged.
        v.n = forma == Forma::Item && *l == 0 ? -1 : *l;
        return true;
    }
    case Forma::Fecha: {
        const auto d = numero(s);
        const auto l = d ? vt::locale::CLng(*d) : std::nullopt;
        if (!l || s.isEmpty())
            return false;
        // Zero stands for a date that was not given and is stored as a null QDate, which is not a
        // reading failure.
        if (*l == 0) {
            v.d = QDate();
            return true;
        }
        // The digits are day, month, year. A day below ten may have lost its zero, so "1022004" is
        // filled up to "01022004" and gives day 01, month 02, year 2004.
        const QString f = s.right(8).toString().rightJustified(8, QLatin1Char('0'));
        v.d = QDate(f.mid(4, 4).toInt(), f.mid(2, 2).toInt(), f.left(2).toInt());
        // Digits that form no calendar date, such as 31022004, make the line unreadable.
        return v.d.isValid();
    }
    }
    return false;
}

// Most fields are 15 wide, one after the other from position 17.
constexpr int p(int n) { return 17 + 15 * n; }
// Field n in the regular grid: c15(0) covers columns 17 to 31, c15(1) 32 to 46, c15(2) 47 to 61.
// Inserting or removing a field therefore shifts the numbers of those after it.
Campo c15(int n, Forma f, Pone pone) { return {p(n), p(n) + 14, f, pone}; }

// Payroll: "0" names the person, "1" starts the record and brings the month, establishment and
// amounts in columns 17 to 496, "2" adds the user code and completes it, "5" is a detail. The "1"
// line sets the item number to 0 for a new record, and each "5" line copies the number the record
// has by then, so the document must be written before its details are read.
const std::vector<Linea>& lineasRem()
{
    static const std::vector<Linea> l = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.rem.sNombre = v.t)}, {62, 71, Forma::Texto, PON(r.rem.sRut = vt::rutKey(v.t))}}},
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
    return l;
}

// Withholdings have no "5" line, and their row in kKinds accordingly has no detail writer. The "0"
// line also carries a reference key in columns 72 to 87 and an address in 88 to 147; which of them
// is used depends on whether the "1" line brings a foreign reference item other than 0.
const std::vector<Linea>& lineasRet()
{
    static const std::vector<Linea> l = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.nombre = v.t)},
          {62, 71, Forma::Texto, PON(r.ret.sRut = vt::rutKey(v.t))},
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
    return l;
}

// The purchases files: ours to lay out, in the same manner as the others.
const std::vector<Linea>& lineasCompras()
{
    // Both the CNA and the CIM files are read with these lines. The key in columns 72 to 87
    // matters for CIM, where it names the supplier's reference; the item number behind it is not
    // in the file and is looked up when the document is checked.
    static const std::vector<Linea> l = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.com.sRazonSocial = v.t)},
          {62, 71, Forma::Texto, PON(r.com.sRut = vt::rutKey(v.t))},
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
    return l;
}

// National sales put the month first and the establishment second, the other way round from
// payroll, withholdings and purchases. Positions 12 to 15 and 18 are not read at all, while
// position 29 is read and thrown away, so it must still hold a whole number or the line fails. A
// detail takes three lines: "5" and "6" leave the state at 0, and only the "7" with the
// description completes it.
const std::vector<Linea>& lineasVtaNac()
{
    static const std::vector<Linea> l = {
        {u'0',
         1,
         nullptr,
         {{2, 61, Forma::Texto, PON(r.vna.sNombre = v.t)}, {62, 71, Forma::Texto, PON(r.vna.sRut = vt::rutKey(v.t))}}},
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
    return l;
}

// Export sales name the customer by a reference key in columns 62 to 77 instead of a RUT. The "2"
// line goes beyond the user code: the name of the currency and two document numbers follow in the
// regular grid before the document counts as complete.
const std::vector<Linea>& lineasVtaExp()
{
    static const std::vector<Linea> l = {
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
    return l;
}

// Receipts belong to no person, so there is no "0" line. The "2" line leaves the state at 0,
// because the "3" line with sCaja still has to come; the document is written at that one.
const std::vector<Linea>& lineasBoletas()
{
    static const std::vector<Linea> l = {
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
    return l;
}

// Returns share the detail record bolDet with the receipts; the two are told apart only when
// written, by the 43 or 42 given to gBARegVtaBolDev_UpdateDetalle. Unlike a receipt, a return is
// complete at its "2" line.
const std::vector<Linea>& lineasDevoluciones()
{
    static const std::vector<Linea> l = {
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
    return l;
}

#undef PON

// Gives the RUT in its formatted form, for the log only; the records keep the key that vt::rutKey
// made when the line was read.
QString rutLog(const QString& rut) { return FormatoRut(rut, 0).trimmed(); }

// The log's naming of a document: by its RUT, or by its foreign reference's key.
QString rutMes(const QString& rut, int mes, const QString& sucursal)
{
    return QStringLiteral("RUT:") + rutLog(rut) + QStringLiteral(",Mes:") + QString::number(mes)
           + QStringLiteral(",Sucursal:") + sucursal;
}

QString refMes(const QString& clave, int mes, const QString& sucursal)
{
    return QStringLiteral("Ref.Exp.:") + clave + QStringLiteral(",Mes:") + QString::number(mes)
           + QStringLiteral(",Sucursal:") + sucursal;
}

// The person step (nEstadoRegistro 10) and the foreign reference step (11); true when it ran well.
bool persona(int16_t& estado, const QString& rut, const QString& nombre, const QString& direccion, int16_t rol)
{
    // Set before the write, so that after a failure the load can tell from the state which step it
    // was. GrabaPersona answers true on failure, hence the negation.
    estado = 10;
    return !GrabaPersona(rut, nombre, direccion, rol);
}

bool referencia(int16_t& estado, const RegistrosCarga& r, const QString& libro, int32_t documento)
{
    estado = 11;
    int32_t item = 0;
    // GrabaReferenciaExp is judged by this global, so a number left over from an earlier operation
    // has to be wiped first. The link to the document is made only when the reference itself was
    // stored, and it needs the item number the document has after its own write.
    gNumErrBD = 0;
    GrabaReferenciaExp(r.clave, r.nombre, item);
    return gNumErrBD == 0 && AsignaReferenciaExp(libro, documento, item);
}

bool detalleCompra(RegistrosCarga& r)
{
    // This writer tells a failure only through the message.
    gBARegCom_UpdateDetalle(r.comDet);
    // Holds only if gMensaje was empty before the call; CargaArchivoCliente clears it ahead of
    // every detail.
    return gMensaje.isEmpty();
}

// Every kind of file, one row each. A detail write of every kind is looked at: a lost line would
// leave the document's total without its breakdown.
constexpr ClientFileKind kKinds[] = {
    {"REM", 1, "Remuneraciones", "REM", lineasRem,
     [](const RegistrosCarga& r, const QString& s) { return rutMes(r.rem.sRut, r.rem.nMesWrk, s); },
     [](RegistrosCarga& r, int32_t& codigo) { return ValidaRemunImportada(r.rem, codigo); },
     [](RegistrosCarga& r) { return !gBARegRem_Update(r.rem); },
     [](RegistrosCarga& r) { return !gBARegRem_UpdateDetalle(r.remDet); },
     [](RegistrosCarga& r, int16_t& e) { return persona(e, r.rem.sRut, r.rem.sNombre, QString(), 1); },
     EliminaMesRemuneraciones},
    {"RET", 2, "Retenciones", "RET", lineasRet,
     [](const RegistrosCarga& r, const QString& s) { return rutMes(r.ret.sRut, r.ret.nMesWrk, s); },
     [](RegistrosCarga& r, int32_t& codigo) { return ValidaRetencionImportada(r.ret, codigo); },
     [](RegistrosCarga& r) { return !gBARegRet_Update(r.ret); }, nullptr,
     [](RegistrosCarga& r, int16_t& e) {
         // The item read from the "1" line decides: any value other than 0 ties the withholding to
         // a foreign reference, 0 stores a person with name and address.
         return r.ret.nlNumItemRefExp != 0 ? referencia(e, r, QStringLiteral("RET"), r.ret.nlNumItem)
                                           : persona(e, r.ret.sRut, r.nombre, r.direccion, 2);
     },
     [](int16_t mes, int32_t suc) { return EliminaMesRetenciones(mes, suc, 3); }},
    {"CNA", 3, "Compras", "COM", lineasCompras,
     [](const RegistrosCarga& r, const QString& s) { return rutMes(r.com.sRut, r.com.nMesWrk, s); },
     [](RegistrosCarga& r, int32_t& codigo) { return ValidarDocCompraCarga(r.com, codigo); },
     [](RegistrosCarga& r) { return gBARegCom_Update(r.com); }, detalleCompra,
     [](RegistrosCarga& r, int16_t& e) { return persona(e, r.com.sRut, r.com.sRazonSocial, QString(), 3); },
     [](int16_t mes, int32_t suc) { return EliminarMesCompras(mes, suc, 30); }},
    {"CIM", 3, "Compras", "COM", lineasCompras,
     [](const RegistrosCarga& r, const QString& s) { return refMes(r.clave, r.com.nMesWrk, s); },
     [](RegistrosCarga& r, int32_t& codigo) {
         // An import is told apart by its supplier's reference, which the file names only by key:
         // without it every document of the file would pass as new.
         r.com.nlNumItemRefExp = NumItemReferenciaExp(r.clave);
         return ValidarDocCompraCarga(r.com, codigo);
     },
     [](RegistrosCarga& r) { return gBARegCom_Update(r.com); }, detalleCompra,
     [](RegistrosCarga& r, int16_t& e) {
         // The reference step takes the name from r.nombre, but the purchases layout puts it into
         // sRazonSocial, so it is carried over here. Without this the reference would be stored
         // under an empty name.
         r.nombre = r.com.sRazonSocial;
         return referencia(e, r, QStringLiteral("CIM"), r.com.nlNumItem);
     },
     [](int16_t mes, int32_t suc) { return EliminarMesCompras(mes, suc, 31); }},
    {"VNA", 40, "Ventas", "VTA", lineasVtaNac,
     [](const RegistrosCarga& r, const QString& s) { return rutMes(r.vna.sRut, r.vna.nMesWrk, s); },
     [](RegistrosCarga& r, int32_t& codigo) { return ValidarDocVtaNacCarga(r.vna, codigo); },
     [](RegistrosCarga& r) { return gBARegVtaNac_Update(r.vna); },
     [](RegistrosCarga& r) { return gBARegVtaNac_UpdateDetalle(r.vnaDet); },
     [](RegistrosCarga& r, int16_t& e) { return persona(e, r.vna.sRut, r.vna.sNombre, QString(), 4); },
     EliminarMesVtaNac},
    {"VEX", 41, "Ventas", "VTA", lineasVtaExp,
     [](const RegistrosCarga& r, const QString& s) { return refMes(r.clave, r.vex.nMesWrk, s); },
     [](RegistrosCarga& r, int32_t& codigo) { return ValidarDocVtaExpCarga(r.vex, codigo); },
     [](RegistrosCarga& r) { return gBARegVtaExp_Update(r.vex); },
     [](RegistrosCarga& r) { return gBARegVtaExp_UpdateDetalle(r.vexDet); },
     [](RegistrosCarga& r, int16_t& e) { return referencia(e, r, QStringLiteral("VEX"), r.vex.nlNumItem); },
     EliminarMesVtaExp},
    {"VBO", 42, "Ventas", "VTA", lineasBoletas,
     [](const RegistrosCarga& r, const QString& s) {
         // A receipt record covers a range of numbers and has no RUT, so the range names it:
         // receipts 1 to 50 of month 3 in establishment 2 read "Boletas desde 1 hasta 50,3,2".
         return QStringLiteral("Boletas desde ") + QString::number(r.vbo.nlBoletaIni) + QStringLiteral(" hasta ")
                + QString::number(r.vbo.nlBoletaFin) + QLatin1Char(',') + QString::number(r.vbo.nMesWrk)
                + QLatin1Char(',') + s;
     },
     nullptr, [](RegistrosCarga& r) { return gBARegVtaBol_Update(r.vbo); },
     [](RegistrosCarga& r) { return gBARegVtaBolDev_UpdateDetalle(42, r.bolDet); }, nullptr, EliminarMesVtaBoletas},
    {"VDE", 43, "Ventas", "VTA", lineasDevoluciones,
     [](const RegistrosCarga& r, const QString& s) {
         return QStringLiteral("Devolución Boleta ") + QString::number(r.vde.nlNumBoleta) + QLatin1Char(',')
                + QString::number(r.vde.nMesWrk) + QLatin1Char(',') + s;
     },
     nullptr, [](RegistrosCarga& r) { return gBARegVtaDev_Update(r.vde); },
     [](RegistrosCarga& r) { return gBARegVtaBolDev_UpdateDetalle(43, r.bolDet); }, nullptr, EliminarMesVtaDevolucion},
};

// The lines of a file's text (views into it, which must outlive them), split at LF or CR LF; the line
// break that ends the last line opens no line of its own.
std::vector<QStringView> lineasDe(const QString& texto)
{
    // For "a\r\nb\n" this gives "a" and "b". An empty line in the middle is kept as an empty view,
    // which leeLinea passes over.
    std::vector<QStringView> lineas;
    qsizetype desde = 0;
    for (qsizetype fin = texto.indexOf(u'\n'); fin >= 0; fin = texto.indexOf(u'\n', desde)) {
        // The test fin > desde comes first, so that a break at the very start of the text does not
        // look at position -1.
        const qsizetype largo = fin > desde && texto.at(fin - 1) == u'\r' ? fin - 1 - desde : fin - desde;
        lineas.push_back(QStringView(texto).mid(desde, largo));
        desde = fin + 1;
    }
    // Takes in a last line that has no break after it.
    if (desde < texto.size())
        lineas.push_back(QStringView(texto).mid(desde));
    return lineas;
}

// LeeLineaCliente on a kind's lines. sinTextos: the text fields are passed over (they always read), for
// a pass that looks only at whether each line reads and at the numbers of the document lines.
bool leeLinea(const std::vector<Linea>& lineas, int16_t& nEstadoRegistro, RegistrosCarga& r, QStringView linea,
              bool sinTextos = false)
{
    // The answer is inverted: true says that the line could not be read. Empty lines and lines of
    // a type the layout does not know give false, since they are passed over and not refused.
    if (linea.isEmpty())
        return false;
    for (const Linea& l : lineas) {
        if (l.tipo != linea.at(0))
            continue;
        // The state and the preparation come before the fields, so a line that fails halfway has
        // already changed both, and the fields ahead of the bad one are stored.
        nEstadoRegistro = l.estado;
        if (l.alEntrar)
            l.alEntrar(r);
        for (const Campo& c : l.campos) {
            if (sinTextos && (c.forma == Forma::Texto || c.forma == Forma::Texto6))
                continue;
            Valor v;
            // The columns of the table count from 1, those of the view from 0. A line that ends
            // early gives an empty piece here: a text field then reads as empty, while a number or
            // date makes the line unreadable.
            if (!convierte(linea.mid(c.desde - 1, c.hasta - c.desde + 1), c.forma, v))
                return true;
            c.pone(r, v);
        }
        return false;
    }
    return false;
}

// Why a file cannot replace its month, read ahead of any write: its documents name another month
// or establishment, or none is there. Empty when it may.
QString rechazoDeArchivo(const ClientFileKind& k, const std::vector<QStringView>& lineas, int16_t nMes,
                         int32_t nSucursal)
{
    // Records of its own, so that this first pass leaves nothing behind in those used for the
    // load.
    RegistrosCarga r;
    int16_t estado = 0;
    int documentos = 0;
    for (const QStringView linea : lineas) {
        // Reset for each line, because leeLinea leaves the state alone on a line it passes over; a
        // blank line after a document would otherwise count as another one.
        estado = -1;
        if (leeLinea(k.lines(), estado, r, linea, true))
            return {}; // the load reports the line it cannot read
        if (estado != 2)
            continue;
        ++documentos;
        // Looks at the month and establishment as the "1" line gave them, at the moment the
        // document is complete. A single document that differs refuses the whole file.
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

} // namespace

void LogCarga::Agregar(const QString& rut, const QString& libro, const QString& archivo, int32_t codigo,
                       const QString& mensaje)
{
    // The file is opened for each entry and closed when f goes out of scope, after the stream
    // declared later has been flushed. The log can thus be read between entries.
    QFile f(NomArchivo);
    // Each load starts its log anew.
    if (!f.open(abierto_ ? QIODevice::Append | QIODevice::Text
                         : QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    // Set only after a successful opening, so if the first attempt fails the next one still
    // truncates the old log. An entry that could not be written is not counted in lineas_.
    abierto_ = true;
    QTextStream s(&f);
    s << rut << " | " << libro << " | " << archivo << " | " << codigo << " | " << mensaje << '\n';
    ++lineas_;
}

// Has nothing to do, as no file stays open between two entries.
void LogCarga::CierraArchivo() {}

void LogCarga::Display() const { vt::proc::openDocument(NomArchivo); }

const ClientFileKind* clientFileKind(const QString& tipo)
{
    // The code is compared in capitals, so "rem" finds the REM row. The pointer leads into the
    // constant table: it stays valid and must not be deleted; null means an unknown type.
    const QString k = tipo.toUpper();
    for (const ClientFileKind& c : kKinds)
        if (k == QLatin1String(c.code))
            return &c;
    return nullptr;
}

int16_t LibroCarga(const QString& tipo)
{
    // Several types can share a book: CNA and CIM both give 3, whereas each sales type has its own
    // number from 40 to 43. An unknown type gives 0.
    const ClientFileKind* k = clientFileKind(tipo);
    return k ? k->book : 0;
}

void NombreLibroCarga(QString& nombre, const QString& tipo)
{
    // For an unknown type nombre keeps what the caller had in it.
    if (const ClientFileKind* k = clientFileKind(tipo))
        nombre = QString::fromUtf8(k->bookName);
}

void TextoErrorCarga(QString& texto, int32_t codigo)
{
    // Covers the codes 1 to 3 that have a text; for any other code texto is left as the caller
    // passed it.
    switch (codigo) {
    case 1: texto = QStringLiteral("Error de Validación."); break;
    case 2: texto = QStringLiteral("Registro ya ingresado."); break;
    case 3: texto = QStringLiteral("Los Montos no pueden ser negativo."); break;
    default: break;
    }
}

bool LeeLineaCliente(const QString& tipo, int16_t& nEstadoRegistro, RegistrosCarga& r, const QString& linea)
{
    // Stands in for the layout of an unknown type: no line matches, so nothing is read and the
    // answer is false. Being a static object it can be passed by reference, without copying the
    // vector.
    static const std::vector<Linea> ninguna;
    const ClientFileKind* k = clientFileKind(tipo);
    return leeLinea(k ? k->lines() : ninguna, nEstadoRegistro, r, linea);
}

// Loads one file in two passes: the first looks through all its lines for a reason to refuse it,
// the second reads, checks and writes them in order. Returns 0 when the end was reached, even if
// single documents were refused, -1 after a failure, and kArchivoRechazado for a file that does
// not fit its name. The month delete of the row is not called here.
int16_t CargaArchivoCliente(const QString& sRuta, int16_t, int16_t nMes, int32_t nSucursal, const QString& sTipo,
                            const QString&, const QString& sArchivo, LogCarga& log)
{
    const ClientFileKind* kind = clientFileKind(sTipo);
    if (!kind)
        return -1;
    const ClientFileKind& k = *kind;
    const int16_t nLibro = k.book;
    const QString libro = QString::fromUtf8(k.bookName);
    const QString rut = gSesionLibros.sRut;
    auto anota = [&](int32_t codigo, const QString& mensaje) { log.Agregar(rut, libro, sArchivo, codigo, mensaje); };
    // A book that is not open to loading is noted in the log and answered with 0, so the caller
    // does not see it as a failure.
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
    // Each byte of code page 1252 becomes one character, which keeps the columns of the layouts
    // right for accented names too. The lines are views into texto, so it has to live until the
    // end of the function.
    const QString texto = vt::text::fromCp1252(f.readAll());
    const std::vector<QStringView> lineas = lineasDe(texto);
    // The file replaces the month and establishment of its name: a file whose documents name
    // another, or that holds none, would empty one month and fill another.
    if (const QString rechazo = rechazoDeArchivo(k, lineas, nMes, nSucursal); !rechazo.isEmpty()) {
        anota(kRechazoArchivo, rechazo);
        return kArchivoRechazado;
    }
    const QString sucursal = QString::number(nSucursal);
    // One set of records serves the whole file, because a document is built up over several lines
    // and its details need the item number it was given.
    RegistrosCarga r;
    int16_t estado = 0;
    // bOk carries the verdict on the latest document over to the lines after it; the three error
    // flags each end the loop.
    bool bOk = true, bErrLectura = false, bErrGrabar = false, bErrPersona = false;
    for (const QStringView linea : lineas) {
        if (bErrLectura || bErrGrabar || bErrPersona)
            break;
        bErrLectura = leeLinea(k.lines(), estado, r, linea);
        if (bErrLectura)
            break;
        if (estado == 2) {
            int32_t codigo = 0;
            // A kind without a check, the receipts and returns, accepts every document that could
            // be read.
            bOk = !k.check || k.check(r, codigo);
            if (!bOk) {
                QString razon;
                TextoErrorCarga(razon, codigo);
                anota(codigo, razon + QLatin1Char(' ') + k.describe(r, sucursal) + QStringLiteral(" ; ")
                                  + QStringLiteral("El Registro NO ha sido cargado."));
                // bOk stays false, so the details that follow are read but not written until
                // another document passes. A refusal is no failure: the loop goes on.
                continue;
            }
            // The text is quoted in the log after a failure, so a message left by an earlier
            // operation must not remain in it.
            gMensaje.clear();
            // The document goes first, because the reference step and the detail lines use the
            // item number it has after this write.
            bErrGrabar = !k.writeDocument(r);
            if (bErrGrabar)
                break;
            // Changes estado to 10 or 11, which the error codes below depend on. Receipts and
            // returns have no such step and keep 2.
            if (k.personOrReference)
                bErrPersona = !k.personOrReference(r, estado);
        } else if (estado == 3 && bOk) {
            gMensaje.clear();
            // A kind without a detail writer counts as no error, so the null test has to come
            // first.
            bErrGrabar = k.writeDetail && !k.writeDetail(r);
        }
    }
    // Taken right after the loop, before the message boxes are shown, so that it holds the message
    // of the step that failed.
    const QString sErr = gMensaje.isEmpty() ? QString() : QStringLiteral(" [Error:") + gMensaje + QLatin1Char(']');
    if (bErrLectura) {
        aviso(QStringLiteral("Error al leer datos desde el archivo "), QStringLiteral("'. "));
        anota(201, QStringLiteral("Error al leer datos desde el archivo ") + sErr);
        return -1;
    }
    if (bErrGrabar || bErrPersona) {
        // Named by the records as the last line read left them: no step after the read changes what names them.
        const QString sDesc = k.describe(r, sucursal);
        aviso(QStringLiteral("Error al traspasar los datos leidos desde el archivo "), QStringLiteral("'."));
        anota(202, QStringLiteral("Error al traspasar los datos leidos desde el archivo ") + sErr);
        // The state tells which step failed: 2 is the document (101), 3 a detail (104), 10 the
        // person (102) and 11 the foreign reference (103). A failed document still has 2, since
        // the person or reference step has not run by then.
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
