#pragma once
// The engine's check of imported values, shared by the import and the record editor: the error
// codes with their texts (the same rows fill tblError), the codes each coded field accepts (the
// legends of the field-help window), and a record of the book's first record type whose fields
// take a raw text, convert it by the field's kind and say whether and why it was refused.

#include <QDate>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Documento;

namespace vt::ia {

// Error codes of the engine and of the run's own checks.
inline constexpr int kErrObligatorio = 18001;
inline constexpr int kErrNumero = 18002;
inline constexpr int kErrEntero = 18003;
inline constexpr int kErrFecha = 18004;
inline constexpr int kErrCodigo = 18005;
// A RUT whose check digit fails the modulus-11 rule.
inline constexpr int kErrRut = 18006;
inline constexpr int kErrSinRegistros = 18010;
// A continuous stream that ends before the record's last field.
inline constexpr int kErrIncompleto = 18011;
// A document whose VAT comes without its net, of a type whose VAT the net limits.
inline constexpr int kErrIvaSinNeto = 18012;
// A negative amount in a field that typed entry keeps at 0 or more: documents that lower a total
// (credit notes) have types of their own, with positive amounts.
inline constexpr int kErrMontoNegativo = 18013;
// A text with a character the stored data's code page (Windows-1252) has not: a byte that code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), or a character of a UTF-8 file it lacks.
inline constexpr int kErrCaracter = 18014;

struct TextoError {
    int codigo;
    const char* texto; // UTF-8
};
// Every code with its text, in the order tblError is filled.
const std::vector<TextoError>& textosError();

// The codes a coded field of a book accepts (compared without letter case); empty when the field
// takes any value of its kind.
std::vector<QString> codigosDeCampo(int libro, const QString& columna);

// Whether a column holds a RUT with its check digit (the persons of the books).
bool esColumnaRut(const QString& columna);

// The amounts of a book whose VAT needs a net: the net columns and the VAT columns (the VAT credit
// and the non-recoverable VAT), both empty for a book without the rule.
struct ColumnasIva {
    std::vector<QString> netos;
    std::vector<QString> ivas;
};
ColumnasIva columnasIva(int libro);
// The check of a document of the book, of the type code given (as imported, letter case and blanks
// ignored), whose net columns add up to neto and whose VAT columns hold the amounts ivas. A VAT
// without its net, where the type limits the VAT by the net (as manual entry does: all but the
// debit and credit notes and, in purchases, the stamp-tax credit), refuses the first VAT that
// carries an amount: its place in ivas is answered; -1 when the document passes. A VAT that is not
// the rate of the net is not refused.
int ivaSinNeto(int libro, QStringView tipo, double neto, const std::vector<double>& ivas);

// Whether an amount column of a book is one that typed entry keeps at 0 or more (all but the few
// its entry windows let go below 0: the purchases' variable-rate amounts, the sales' irrecoverable
// VAT and 65 % rebate, the dispatch guides' net).
bool montoNoNegativo(int libro, const QString& columna);
// The place (0-based) of a text's first character that Windows-1252 cannot store; none when all fit.
std::optional<qsizetype> caracterNoGuardable(QStringView texto);
// What the record editor adds to a refusal of a field holding dato: for kErrCaracter, which
// character and where (" (carácter U+0081 en la posición 8)"); empty otherwise.
QString detalleRechazo(int codigo, QStringView dato);

// The engine's data-type code of a field kind ("T", "E", "N", "D", "L"); 8 is an amount.
int tipoDato(const QString& cTipo);

// The value of one field as the engine converts it: Null for an empty text; a refusal code
// (0 when accepted). sepDecimal is the template's decimal separator ("," or ".").
struct ValorCampo {
    QVariant valor;
    int codigo = 0;
};
// texto comes trimmed; codigos: those the field accepts (codigosDeCampo), empty for any value; rut:
// the text must be a RUT whose check digit is right.
ValorCampo convierteCampo(const QString& cTipo, bool obligatorio, const QString& texto, const QString& sepDecimal,
                          const std::vector<QString>& codigos, bool rut = false, bool positivo = false);

// The same conversion with the value as a statement binds it, made of no QVariant: an import converts
// every field of a file. A text value is the view given, which must outlive it.
struct ValorTipado {
    enum class Tipo { Nulo, Entero, Numero, Fecha, Texto } tipo = Tipo::Nulo;
    qlonglong entero = 0;
    double numero = 0;
    QDate fecha;
    QStringView texto;
    int codigo = 0; // 0 when accepted
};
// positivo: an amount that typed entry keeps at 0 or more (montoNoNegativo).
ValorTipado convierteTipado(const QString& cTipo, bool obligatorio, QStringView texto, const QString& sepDecimal,
                            const std::vector<QString>& codigos, bool rut = false, bool positivo = false);

// The check of a record's document date, its day (nDia) of its month and year: 0 for a date the
// calendar has, kErrFecha for day 32, 31 April, 29 February of a common year, month 13...
int codigoFechaRegistro(qlonglong dia, qlonglong mes, qlonglong ano);
// Whether the databases keep the year (100 to 9999).
bool anoGuardable(qlonglong ano);

// A date of a source text: dd/mm/yyyy, dd-mm-yyyy, ddmmyyyy, yyyy-mm-dd (day and month may have
// one digit where separated); an invalid date otherwise.
QDate leeFechaFuente(QStringView texto);

} // namespace vt::ia

// A field of the engine's record: oCampo.cValor takes the raw text; after the three processing
// steps the typed value, the refusal flag and code are current.
struct CampoMotor {
    struct {
        QString cValor;
    } oCampo;
    QString cNombre;
    QString cTipo;
    bool bObliga = false;
    int nTipoDato = 0;
    bool bConversion = false;
    QString cConversion;
    bool bErrCampoSC = false;
    int nCodErrCampoSC = 0;
    QVariant vValor; // Null when empty

    void Limpia();
    void Convierte();
    void Valida();

    std::vector<QString> codigos; // accepted codes; empty: any
    bool rut = false;             // a RUT with its check digit
    bool positivo = false;        // an amount kept at 0 or more
    QString sepDecimal = QStringLiteral(",");
    int indice = -1; // in the book's first record type
};

// The first record type of a book as the engine checks it.
class RegistroMotor {
public:
    RegistroMotor() = default;
    RegistroMotor(const Documento& documento, const QString& sepDecimal);

    int libro = 0;                   // the book's kind code
    std::vector<CampoMotor> oCampos; // in the order of the book's fields
    // The field of a column name (letter case ignored); null when none.
    CampoMotor* campo(const QString& nombre);

    // Runs the three steps of every field, then the checks of the record's date and VAT.
    void ValidaCampos();
    // The record's date of its day, month and year fields (each given when accepted): a date no
    // calendar has refuses the day (the year when the databases cannot keep it, the month when it
    // is no month) with kErrFecha.
    void ValidaFecha(std::optional<qlonglong> dia, std::optional<qlonglong> mes, std::optional<qlonglong> ano);
    // Indices in oCampos of nDia, the month and nAno; -1 each when the book has no day field.
    int iDia = -1, iMes = -1, iAno = -1;
    // The VAT rule of the record: monto gives a field's amount by its index in oCampos (0 when empty
    // or refused), tipo the document type as imported. A VAT without its net marks the first VAT
    // field that carries an amount with kErrIvaSinNeto.
    void ValidaIva(QStringView tipo, const std::function<double(int indice)>& monto);
    // Indices in oCampos of the document type and of the net and VAT amounts; iTipo is -1 when the
    // book has no VAT rule.
    int iTipo = -1;
    std::vector<int> iNetos, iIvas;
    bool bCamposOk() const;
    // The record rules: in error when a field is; the code is the first refused field's.
    void ValidaReglas();
    bool bError = false;
    int nCodError = 0;
};
