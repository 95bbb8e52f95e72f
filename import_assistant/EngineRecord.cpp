// The engine's check of imported values, shared by the import and the record editor: the error codes with
// their texts (the same rows fill tblError), the codes each coded field accepts (the legends of the
// field-help window), and a record of the book's first record type whose fields take a raw text, convert it
// by the field's kind and say whether and why it was refused.

#include "import_assistant/EngineRecord.h"

#include "import_assistant/Engine.h"
#include "import_assistant/SourceText.h"

#include "common/Rut.h"
#include "platform/locale/Locale.h"
#include "platform/text/Cp1252.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vt::ia {

namespace {

// clang-format off
const std::vector<TextoError> kTextos{
    {kErrObligatorio, "Campo obligatorio sin valor."},
    {kErrNumero, "El valor no es un número."},
    {kErrEntero, "El valor no es un número entero."},
    {kErrFecha, "El valor no es una fecha válida."},
    {kErrCodigo, "Código no reconocido para el campo."},
    {kErrRut, "RUT con dígito verificador incorrecto."},
    {kErrSinRegistros, "El archivo importado no contiene registros."},
    {kErrIncompleto, "Registro incompleto: el archivo termina antes del fin del registro."},
    {kErrIvaSinNeto, "IVA sin Monto Neto: el tipo de documento no admite IVA sin su Monto Neto."},
    {kErrMontoNegativo, "Monto negativo: el campo no admite montos negativos; las notas de crédito se registran con su tipo de documento y montos positivos."},
    {kErrCaracter, "Carácter no válido: el texto tiene un carácter que la página de códigos Windows-1252 no contiene."},
    // The run's own checks, worded as the record editor shows them.
    {18169, "Incorrecto del proceso a realizar"},
    {18230, "Fecha Documento excede periodo a importar"},
    {18149, "Docs. aceptados en importaciones, deben ser de Tipo FA u OT"},
    // The marks the main program's injection writes on a record its loader refused (code + 700).
    {709, "No se pudo registrar la persona del registro (proveedor, cliente o retenido): no existe y no trae nombre, o falló la base de datos."},
    {711, "No se pudo marcar la persona o la referencia del registro para este libro, o el día, mes y año del documento no forman una fecha válida."},
    {713, "El documento ya existe en el libro del año (mismo tipo y número de documento), o no se pudo grabar."},
    {714, "No se encontró la referencia de exportación o importación del documento, y sin su nombre no se pudo crear."},
    {715, "No se pudo grabar el documento de venta o la guía de despacho en el libro."},
    {716, "No se pudo grabar el documento de exportación en el libro."},
    {719, "No se pudo grabar la referencia de exportación o importación."},
    {723, "El registro ya existe en el libro del mes y sucursal (mismo RUT; en retenciones, también mismo tipo y número de documento)."},
};
// clang-format on

struct Codigos {
    int libro;
    const char* columna;
    const char* codigos; // blank-separated
};

constexpr const char* kSiNo = "s n";
constexpr const char* kActividades = "cp sp ta am";

// The legends of the field-help window, by book and column.
constexpr std::array kCodigos{
    Codigos{11, "nbTipo", "34 36 10 39"},
    Codigos{12, "nTipoDoc", "fa nd nc ot fc ex ncfc ndfc ti"},
    Codigos{12, "bOrigenNacional", kSiNo},
    Codigos{12, "bDocE", kSiNo},
    Codigos{12, "b60000UTM", kSiNo},
    Codigos{9, "nTipoDoc", "fa nd nc ot fc ex"},
    Codigos{9, "nActiv", kActividades},
    Codigos{9, "bNula", kSiNo},
    Codigos{9, "bDocE", kSiNo},
    Codigos{16, "nTipoDoc", "fa nd nc"},
    Codigos{16, "nActiv", kActividades},
    Codigos{16, "bNula", kSiNo},
    Codigos{13, "nTipoVta", "d r ex pe"},
    Codigos{13, "nActiv", kActividades},
    Codigos{13, "bNula", kSiNo},
    Codigos{13, "bDocE", kSiNo},
    Codigos{15, "nActiv", kActividades},
    Codigos{15, "nMesDev", "0 1 2"},
    Codigos{15, "bDocE", kSiNo},
};

// The books whose VAT needs a net, and the types whose VAT may come alone: purchases' debit and
// credit notes and the stamp-tax credit (entered as one amount in the VAT field), sales' notes.
struct ReglaIva {
    int libro;
    const char* netos;
    const char* ivas;
    const char* tiposLibres;
};
constexpr std::array kReglasIva{
    ReglaIva{12, "dNetoOtros dNetoActFijo dNetoRealizable dNetoGastos",
             "dcfotros dcfactfijo dcfrealizable dcfgastos divairreotros divairreactfijo divairrerea divairregastos",
             "nd nc ti"},
    ReglaIva{9, "dTotNeto", "dIva dIVAIrrecuperable", "nd nc"},
};

// The amounts the entry windows let go below 0, by book.
struct MontosConSigno {
    int libro;
    const char* columnas;
};
constexpr std::array kMontosConSigno{
    MontosConSigno{12, "dVariable1 dVariable2"},
    MontosConSigno{9, "dIVAIrrecuperable dRebaja65"},
    MontosConSigno{14, "dTotNeto"},
};

const ReglaIva* reglaIva(int libro)
{
    for (const ReglaIva& r : kReglasIva)
        if (r.libro == libro)
            return &r;
    return nullptr;
}

std::vector<QString> palabras(const char* texto)
{
    std::vector<QString> r;
    for (const QString& s : QString::fromLatin1(texto).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        r.push_back(s);
    return r;
}

// A number of a source text under the template's decimal separator; the other sign groups
// thousands and is dropped, but only where it groups the whole part by threes, as typed entry takes
// it: "80000.00" under "," groups nothing and is no number, never 8.000.000.
bool leeNumero(QStringView texto, const QString& sepDecimal, double& valor)
{
    // Whole amounts, the usual case, read by hand: the general parser is slow over a file.
    if (!texto.isEmpty() && texto.size() <= 15) {
        qint64 n = 0;
        int i = texto.at(0) == QLatin1Char('-') ? 1 : 0;
        bool digitos = i < texto.size();
        for (int k = i; k < texto.size() && digitos; ++k) {
            const char16_t c = texto.at(k).unicode();
            if (c >= u'0' && c <= u'9')
                n = n * 10 + (c - u'0');
            else
                digitos = false;
        }
        if (digitos) {
            valor = static_cast<double>(i ? -n : n);
            return true;
        }
    }
    QString t = texto.toString();
    t.remove(QLatin1Char(' '));
    const bool punto = sepDecimal == QLatin1String(".");
    const QChar grupo(punto ? u',' : u'.');
    if (t.contains(grupo)
        && vt::locale::typedGrouping(t, QStringView(&grupo, 1), punto ? u"." : u",")
               != vt::locale::TypedGrouping::Sound)
        return false;
    t.remove(grupo);
    if (!punto)
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    valor = t.toDouble(&ok);
    return ok && std::isfinite(valor);
}

// A code of the field's list, letter case ignored: the codes and nearly every text compared are
// ASCII, compared in place (this runs for every coded field of a file).
bool mismoCodigo(QStringView codigo, QStringView t)
{
    if (codigo.size() != t.size())
        return false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const char16_t a = codigo[i].unicode(), b = t[i].unicode();
        if (a == b)
            continue;
        const char16_t la = a | 0x20;
        if (a >= 0x80 || b >= 0x80)
            return codigo.compare(t, Qt::CaseInsensitive) == 0;
        if (la != (b | 0x20) || la < u'a' || la > u'z')
            return false;
    }
    return true;
}

// An integer column keeps 64 bits; past them the conversion from double is undefined, and past 2^53
// the double no longer holds the digits read, so such a value is refused rather than stored wrong.
bool cabeEnEntero(double v) { return std::fabs(v) <= 9007199254740992.0; }

} // namespace

const std::vector<TextoError>& textosError() { return kTextos; }

std::vector<QString> codigosDeCampo(int libro, const QString& columna)
{
    for (const Codigos& c : kCodigos)
        if (c.libro == libro && columna.compare(QLatin1String(c.columna), Qt::CaseInsensitive) == 0) {
            std::vector<QString> r;
            for (const QString& s : QString::fromLatin1(c.codigos).split(QLatin1Char(' ')))
                r.push_back(s);
            return r;
        }
    return {};
}

ColumnasIva columnasIva(int libro)
{
    const ReglaIva* r = reglaIva(libro);
    return r ? ColumnasIva{palabras(r->netos), palabras(r->ivas)} : ColumnasIva{};
}

int ivaSinNeto(int libro, QStringView tipo, double neto, const std::vector<double>& ivas)
{
    const ReglaIva* r = reglaIva(libro);
    double iva = 0;
    for (double v : ivas)
        iva += v;
    // A type missing is the record's fault already.
    if (!r || neto != 0 || iva == 0 || tipo.trimmed().isEmpty())
        return -1;
    for (const QString& libre : palabras(r->tiposLibres))
        if (libre.compare(tipo.trimmed(), Qt::CaseInsensitive) == 0)
            return -1;
    const auto primero = std::find_if(ivas.begin(), ivas.end(), [](double v) { return v != 0; });
    return static_cast<int>(primero - ivas.begin());
}

bool montoNoNegativo(int libro, const QString& columna)
{
    for (const MontosConSigno& m : kMontosConSigno)
        if (m.libro == libro)
            for (const QString& c : palabras(m.columnas))
                if (c.compare(columna, Qt::CaseInsensitive) == 0)
                    return false;
    return true;
}

std::optional<qsizetype> caracterNoGuardable(QStringView texto)
{
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t u = texto[i].unicode();
        // Latin-1 but the C1 controls is the code page itself; beyond, its table decides.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            continue;
        if (u <= 0x9F || vt::text::toCp1252(texto[i]) == '?')
            return i;
    }
    return std::nullopt;
}

QString detalleRechazo(int codigo, QStringView dato)
{
    if (codigo != kErrCaracter)
        return QString();
    const std::optional<qsizetype> i = caracterNoGuardable(dato);
    if (!i)
        return QString();
    const char16_t u = dato[*i].unicode();
    if (u >= kByteNoUtf8 + 0x80 && u <= kByteNoUtf8 + 0xFF)
        return QStringLiteral(" (byte 0x%1, que no es UTF-8, en la posición %2)")
            .arg(QString::number(u - kByteNoUtf8, 16).toUpper())
            .arg(*i + 1);
    const char32_t c = QStringView(dato).mid(*i).toUcs4().value(0);
    return QStringLiteral(" (carácter U+%1 en la posición %2)")
        .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')))
        .arg(*i + 1);
}

bool esColumnaRut(const QString& columna)
{
    return columna.compare(QLatin1String("cRut"), Qt::CaseInsensitive) == 0
           || columna.compare(QLatin1String("sRut"), Qt::CaseInsensitive) == 0;
}

int tipoDato(const QString& cTipo)
{
    if (cTipo == QLatin1String("N"))
        return 8;
    if (cTipo == QLatin1String("E"))
        return 3;
    if (cTipo == QLatin1String("D"))
        return 7;
    return 10;
}

QDate leeFechaFuente(QStringView texto)
{
    const QStringView t = texto.trimmed();
    // The common forms read by hand: the format parser is slow over a whole file.
    const auto dig = [&](int i) { return t.at(i).isDigit() ? t.at(i).digitValue() : -100; };
    if (t.size() == 10 && (t.at(2) == QLatin1Char('/') || t.at(2) == QLatin1Char('-')) && t.at(5) == t.at(2)) {
        const int d = dig(0) * 10 + dig(1), m = dig(3) * 10 + dig(4);
        const int a = dig(6) * 1000 + dig(7) * 100 + dig(8) * 10 + dig(9);
        const QDate f(a, m, d);
        return d > 0 && m > 0 && a >= 100 && f.isValid() ? f : QDate();
    }
    const QString texto10 = t.toString();
    for (const char* f : {"dd/MM/yyyy", "dd-MM-yyyy", "d/M/yyyy", "d-M-yyyy", "yyyy-MM-dd", "ddMMyyyy"}) {
        const QDate d = QDate::fromString(texto10, QLatin1String(f));
        // The databases keep years 100 to 9999.
        if (d.isValid() && d.year() >= 100)
            return d;
    }
    return QDate();
}

ValorTipado convierteTipado(const QString& cTipo, bool obligatorio, QStringView texto, const QString& sepDecimal,
                            const std::vector<QString>& codigos, bool rut, bool positivo)
{
    using Tipo = ValorTipado::Tipo;
    ValorTipado r;
    const QStringView t = texto;
    if (t.isEmpty()) {
        if (obligatorio)
            r.codigo = kErrObligatorio;
        return r;
    }
    // The kind is one letter: compared once, not once a test (this runs for every field of a file).
    const char16_t tipo = cTipo.size() == 1 ? cTipo.front().unicode() : u'\0';
    if (tipo == u'N' || tipo == u'E') {
        double v = 0;
        if (!leeNumero(t, sepDecimal, v)) {
            r.codigo = kErrNumero;
        } else if (tipo == u'E' && (v != std::floor(v) || !cabeEnEntero(v))) {
            r.codigo = kErrEntero;
        } else if (tipo == u'E') {
            r.tipo = Tipo::Entero;
            r.entero = static_cast<qlonglong>(v);
        } else {
            r.tipo = Tipo::Numero;
            r.numero = v;
            // Kept, for the record editor to show and correct.
            if (positivo && v < 0)
                r.codigo = kErrMontoNegativo;
        }
    } else if (tipo == u'D') {
        r.fecha = leeFechaFuente(t);
        if (r.fecha.isValid())
            r.tipo = Tipo::Fecha;
        else
            r.codigo = kErrFecha;
    } else {
        r.tipo = Tipo::Texto;
        r.texto = t;
        if (caracterNoGuardable(t))
            r.codigo = kErrCaracter;
    }
    if (r.codigo == 0) {
        bool hallado = codigos.empty();
        for (const QString& c : codigos)
            hallado = hallado || mismoCodigo(c, t);
        if (!hallado) {
            r.codigo = kErrCodigo;
            // A refused code keeps its text in a text column; a number column takes nothing.
            if (tipo != u'T' && tipo != u'L')
                r.tipo = Tipo::Nulo;
        }
    }
    // Kept as typed, for the record editor to show and correct. A number of more than eight digits
    // fits no RUT box of the program: refused as a wrong RUT too.
    if (r.codigo == 0 && rut && !vt::isValidEightDigitRut(t))
        r.codigo = kErrRut;
    return r;
}

// The years a source's date field takes too (leeFechaFuente).
bool anoGuardable(qlonglong ano) { return ano >= 100 && ano <= 9999; }

int codigoFechaRegistro(qlonglong dia, qlonglong mes, qlonglong ano)
{
    if (!anoGuardable(ano) || mes < 1 || mes > 12 || dia < 1 || dia > 31)
        return kErrFecha;
    return QDate(int(ano), int(mes), int(dia)).isValid() ? 0 : kErrFecha;
}

ValorCampo convierteCampo(const QString& cTipo, bool obligatorio, const QString& texto, const QString& sepDecimal,
                          const std::vector<QString>& codigos, bool rut, bool positivo)
{
    using Tipo = ValorTipado::Tipo;
    const ValorTipado v = convierteTipado(cTipo, obligatorio, texto, sepDecimal, codigos, rut, positivo);
    ValorCampo r;
    r.codigo = v.codigo;
    switch (v.tipo) {
    case Tipo::Nulo: break;
    case Tipo::Entero: r.valor = v.entero; break;
    case Tipo::Numero: r.valor = v.numero; break;
    case Tipo::Fecha: r.valor = v.fecha; break;
    case Tipo::Texto: r.valor = texto; break; // the whole text, shared
    }
    return r;
}

} // namespace vt::ia

void CampoMotor::Limpia()
{
    bErrCampoSC = false;
    nCodErrCampoSC = 0;
    vValor = QVariant();
}

void CampoMotor::Convierte()
{
    // A text that comes trimmed (an import's) is taken as it is, not copied.
    const QString& texto = oCampo.cValor;
    const bool recortado = texto.isEmpty() || (!texto.front().isSpace() && !texto.back().isSpace());
    vt::ia::ValorCampo v =
        vt::ia::convierteCampo(cTipo, bObliga, recortado ? texto : texto.trimmed(), sepDecimal, codigos, rut, positivo);
    vValor = std::move(v.valor);
    nCodErrCampoSC = v.codigo;
}

void CampoMotor::Valida() { bErrCampoSC = nCodErrCampoSC != 0; }

RegistroMotor::RegistroMotor(const Documento& documento, const QString& sepDecimal)
{
    libro = documento.lId;
    if (documento.registros.empty())
        return;
    int i = 0;
    for (const CampoDocumento& c : documento.registros.front().oCampos) {
        CampoMotor f;
        f.cNombre = c.cNombre;
        f.cTipo = c.cTipo;
        f.bObliga = c.cObliga == QLatin1String("O");
        f.nTipoDato = vt::ia::tipoDato(c.cTipo);
        f.codigos = vt::ia::codigosDeCampo(documento.lId, c.cNombre);
        f.rut = vt::ia::esColumnaRut(c.cNombre);
        f.positivo = f.nTipoDato == 8 && vt::ia::montoNoNegativo(documento.lId, c.cNombre);
        f.sepDecimal = sepDecimal.isEmpty() ? QStringLiteral(",") : sepDecimal;
        f.indice = i++;
        oCampos.push_back(f);
    }
    for (const CampoMotor& c : oCampos) {
        if (c.cNombre.compare(QLatin1String("nDia"), Qt::CaseInsensitive) == 0)
            iDia = c.indice;
        else if (c.cNombre.compare(QLatin1String("nMesWrk"), Qt::CaseInsensitive) == 0)
            iMes = c.indice;
        else if (c.cNombre.compare(QLatin1String("nAno"), Qt::CaseInsensitive) == 0)
            iAno = c.indice;
    }
    if (iDia < 0 || iMes < 0 || iAno < 0)
        iDia = iMes = iAno = -1;
    const vt::ia::ColumnasIva iva = vt::ia::columnasIva(documento.lId);
    const auto indice = [this](const QString& nombre) {
        const CampoMotor* c = campo(nombre);
        return c ? c->indice : -1;
    };
    iTipo = iva.ivas.empty() ? -1 : indice(QStringLiteral("nTipoDoc"));
    for (const QString& n : iva.netos)
        if (const int i = indice(n); i >= 0)
            iNetos.push_back(i);
    for (const QString& n : iva.ivas)
        if (const int i = indice(n); i >= 0)
            iIvas.push_back(i);
}

CampoMotor* RegistroMotor::campo(const QString& nombre)
{
    for (CampoMotor& c : oCampos)
        if (c.cNombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void RegistroMotor::ValidaCampos()
{
    for (CampoMotor& c : oCampos) {
        c.Limpia();
        c.Convierte();
        c.Valida();
    }
    const auto entero = [this](int i) -> std::optional<qlonglong> {
        if (i < 0)
            return std::nullopt;
        const CampoMotor& c = oCampos[static_cast<size_t>(i)];
        if (c.bErrCampoSC || c.vValor.isNull())
            return std::nullopt;
        return c.vValor.toLongLong();
    };
    ValidaFecha(entero(iDia), entero(iMes), entero(iAno));
    if (iTipo < 0)
        return;
    const CampoMotor& tipo = oCampos[static_cast<size_t>(iTipo)];
    ValidaIva(tipo.bErrCampoSC ? QString() : tipo.vValor.toString(), [this](int i) {
        const CampoMotor& c = oCampos[static_cast<size_t>(i)];
        return c.bErrCampoSC ? 0.0 : c.vValor.toDouble();
    });
}

void RegistroMotor::ValidaIva(QStringView tipo, const std::function<double(int indice)>& monto)
{
    if (iTipo < 0)
        return;
    double neto = 0;
    for (int i : iNetos)
        neto += monto(i);
    // A net lets any VAT come: the usual record needs no more.
    if (neto != 0)
        return;
    std::vector<double> ivas;
    for (int i : iIvas)
        ivas.push_back(monto(i));
    const int refusado = vt::ia::ivaSinNeto(libro, tipo, neto, ivas);
    if (refusado < 0)
        return;
    CampoMotor& c = oCampos[static_cast<size_t>(iIvas[static_cast<size_t>(refusado)])];
    c.nCodErrCampoSC = vt::ia::kErrIvaSinNeto;
    c.Valida();
}

void RegistroMotor::ValidaFecha(std::optional<qlonglong> dia, std::optional<qlonglong> mes,
                                std::optional<qlonglong> ano)
{
    if (!dia || !mes || !ano)
        return;
    const int codigo = vt::ia::codigoFechaRegistro(*dia, *mes, *ano);
    if (codigo == 0)
        return;
    // A year the databases cannot keep is the year's fault, a month outside the calendar the month's,
    // any other impossible date the day's.
    const int campo = !vt::ia::anoGuardable(*ano) ? iAno : *mes < 1 || *mes > 12 ? iMes : iDia;
    CampoMotor& c = oCampos[static_cast<size_t>(campo)];
    c.nCodErrCampoSC = codigo;
    c.Valida();
}

bool RegistroMotor::bCamposOk() const
{
    for (const CampoMotor& c : oCampos)
        if (c.bErrCampoSC)
            return false;
    return true;
}

void RegistroMotor::ValidaReglas()
{
    bError = false;
    nCodError = 0;
    for (const CampoMotor& c : oCampos)
        if (c.bErrCampoSC) {
            bError = true;
            nCodError = c.nCodErrCampoSC;
            return;
        }
}
