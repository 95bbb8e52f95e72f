// The amount rules and entry checks of the two withholding entry dialogs, as plain functions of the typed
// values: the Form 29 part (suggested tax, cap at the gross, net, the 3 % loan of 2020) and the Form 50
// part (first-category increment and credit, caps by rate, donation credits), and the Form 50 check with
// its payee identification rules.

#include "books/withholdings/ReglasRet.h"

#include "common/Conversions.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace {

// Caps and net amounts are all brought to whole units here, so the comparisons below work on
// figures without decimals.
double whole(double v) { return Redondear(v, 0); }

QString amountText(double v) { return vt::locale::formatAmount(v); }

bool noRut(const QString& rut)
{
    const QString r = rut.trimmed();
    return r.isEmpty() || r == QStringLiteral("000000000");
}

// ValidaTAXID compares exact text, so each of the two numbers is listed in three spellings:
// dotted, with the hyphen only, and plain digits.
constexpr std::array<const char*, 6> kReservados{"55.555.555-5", "55555555-5", "555555555",
                                                 "66.666.666-6", "66666666-6", "666666666"};
// The refusal text in taxidRefusal spells out these same prefixes by hand; a change here must be
// repeated there.
constexpr std::array<int, 7> kPrefijosCuit{20, 27, 23, 24, 30, 33, 34};
// Entries must be lower case, since ValidaH338 lowers the code before comparing it.
constexpr std::array<const char*, 23> kPaisesConvenio{"ar", "br", "ca", "kr", "hr", "dk", "ec", "es",
                                                      "eo", "fr", "gc", "ig", "io", "mx", "no", "nz",
                                                      "pe", "pl", "se", "co", "my", "py", "pt"};
// Used by ValidaH868 for every type. The list after it serves type 85 alone and adds 273, so
// treaty code 273 asks for a RUT through these lists only when the type is 85.
constexpr std::array<int, 5> kConvenioConRut{12, 62, 65, 87, 300};
constexpr std::array<int, 6> kConvenioConRutTipo85{12, 62, 65, 87, 273, 300};

template <class A, class T>
bool contains(const A& a, const T& v)
{
    for (const auto& x : a)
        if (x == v)
            return true;
    return false;
}

} // namespace

namespace vt::books {

// Example: gross 100000, tax 11500, credit 0 and loan 3000 give 85500. A negative loan is ignored
// instead of raising the net.
double netoF29(const MontosRet& m) { return whole(m.bruto - m.impto + m.credito - (m.prestamo > 0 ? m.prestamo : 0)); }

// The increment is cleared before the tax is worked out, so the base is the gross alone. In 2021 a
// group 1 gross of 100000 gives a tax of 11500 whatever `tasaTipo` holds. The loan already in `m`
// is kept and lowers the net.
MontosRet sugiereMontosF29(MontosRet m, double tasaTipo, int16_t grupo, int anioTrabajo)
{
    m.incremento = 0;
    m.credito = 0;
    const double tasa = anioTrabajo == 2021 && grupo == 1 ? 11.5 : tasaTipo;
    m.impto = whole((m.bruto + m.incremento) * tasa / 100);
    m.neto = netoF29(m);
    return m;
}

// Rounding comes before the zero test, so a gross that rounds to 0 is refused like a typed 0. That
// refusal carries no message: the caller learns of it from `aceptado` alone.
ChequeoMontos validaMontosF29(MontosRet m)
{
    ChequeoMontos c;
    m.bruto = whole(m.bruto);
    m.impto = whole(m.impto);
    m.credito = whole(m.credito);
    if (m.bruto == 0) {
        m.incremento = m.impto = m.credito = m.neto = 0;
        c.montos = m;
        return c;
    }
    m.incremento = 0;
    m.credito = 0;
    // An excess tax is corrected, not refused. A tax of 120 on a gross of 100 becomes 100, the
    // message is queued and the result is still accepted. The net must be computed after this cut.
    if (m.impto > m.bruto) {
        c.mensajes.push_back(QStringLiteral("El Impuesto No debe superar el Monto Bruto."));
        m.impto = m.bruto;
    }
    m.neto = netoF29(m);
    c.montos = m;
    c.aceptado = true;
    return c;
}

double prestamo2020(double bruto)
{
    if (bruto <= 0)
        return 0;
    return std::nearbyint(bruto * 3.0 / 100.0);
}

// The loan is held against the rounded figure, not the exact 3 %: for a gross of 150 the limit is
// 4, so a loan of 5 is refused. With a gross of 0 the limit is 0 and any positive loan fails.
bool prestamoDentroDelLimite(double prestamo, double bruto)
{
    return !(prestamo > 0 && prestamo > prestamo2020(bruto));
}

// The tests run in a fixed order and the first refusal is returned, so the order decides which
// message and field the user sees. The tests on RUT, name, document number and loan apply only to
// detailed entry.
Rechazo validaEntradaF29(const EntradaF29& e)
{
    auto rechazo = [](const char* texto, CampoRet campo, bool vacia = false) {
        return Rechazo{false, QString::fromUtf8(texto), campo, vacia};
    };
    if (e.detallado && e.rut.trimmed().isEmpty())
        return rechazo("Debe ingresar un Rut Valido", CampoRet::Rut);
    if (e.detallado && e.nombre.trimmed().isEmpty())
        return rechazo("Debe ingresar el Nombre", CampoRet::Nombre);
    if (e.dia.trimmed().isEmpty())
        return rechazo("Debe ingresar el día de pago de la Retención", CampoRet::Dia);
    // Text that is not a whole number becomes 0 in toInt and goes to EsDiaValido as day 0. The
    // last argument sets `vaciaDia`, which the missing-day refusal above leaves false.
    if (!EsDiaValido(static_cast<int16_t>(e.dia.trimmed().toInt()), e.mes, e.anio))
        return rechazo("El día ingresado no es válido.", CampoRet::Dia, true);
    if (e.detallado && (e.grupo == 1 || e.grupo == 2) && e.numDoc == 0)
        return rechazo("El número de documento no puede ser 0 (Cero)", CampoRet::NumDoc);
    // This stands before the zero-gross test, so a positive loan on a gross of 0 is reported as a
    // loan refusal.
    if (e.detallado && !prestamoDentroDelLimite(e.montos.prestamo, e.montos.bruto))
        return rechazo("El Valor de la Retencion Adicional 3% Préstamo 2020, supera el 3%", CampoRet::Prestamo);
    if (e.montos.bruto == 0)
        return rechazo("El monto bruto no puede ser 0 (Cero)", CampoRet::Bruto);
    return {};
}

// The factor is rate / (100 - rate), the increment that makes the gross a base before
// first-category tax. For 17 it is 17 / 83 = 0.204819, so a gross of 1000000 takes an increment of
// 204819.
FactoresF50 factoresPrimeraCategoria(int anioTrabajo)
{
    if (anioTrabajo <= 2001)
        return {15, Redondear(15.0 / 85.0, 6)};
    if (anioTrabajo == 2002)
        return {16, Redondear(16.0 / 84.0, 6)};
    // This year's factor is a fixed figure. The formula of the other years would give 0.197605, so
    // replacing the literal would shift the increments and caps of 2003.
    if (anioTrabajo == 2003)
        return {16.5, 0.197604};
    return {17, Redondear(17.0 / 83.0, 6)};
}

// `mdTasa` is both read and written: without FUT, any type but 85 overwrites it with the table
// rate before the donation credit is taken. With FUT it is left alone and the rate is 23 % for
// OBRA or 35 % otherwise, so 100000 of donation amount and entitled credit together give 23000 or
// 35000.
MontosRet calculaNetoF50(MontosRet m, bool fut, bool obra, int16_t tipo, double tasaTipo, double& mdTasa)
{
    m.credLIR = std::fabs(m.credDer);
    if (fut) {
        m.credPD = whole((m.credDer + m.monto) * (obra ? 0.23 : 0.35));
    } else {
        if (tipo != 85)
            mdTasa = tasaTipo;
        m.credPD = whole((m.credDer + m.monto) * mdTasa / 100);
    }
    m.neto = whole(m.bruto - m.impto + m.credito);
    return m;
}

// Example for group 37 with factor 0.204819, first-category rate 17 and `mdTasa` 35: a gross of
// 1000000 takes an increment of 204819, a credit of 204819 and a tax of 421687, the last two on a
// base of 1204819. The function leaves `neto` as it came; calculaNetoF50 writes it.
MontosRet sugiereMontosF50(MontosRet m, int16_t grupo, int16_t tipo, double mdTasa, const FactoresF50& f)
{
    // Type 53 gets no increment but keeps a credit, which then runs on the gross alone.
    if (grupo == 37) {
        m.incremento = tipo == 53 ? 0 : whole(m.bruto * f.factor);
        m.credito = whole((m.bruto + m.incremento) * f.tasaPrimera / 100);
    } else {
        m.incremento = 0;
        m.credito = 0;
    }
    m.impto = whole((m.bruto + m.incremento) * mdTasa / 100);
    return m;
}

// Excess amounts are lowered to their caps and reported, and only a gross of 0 is refused. The
// caps run in the order increment, tax, credit, because each one is worked out from the amounts
// already corrected.
ChequeoMontos validaMontosF50(MontosRet m, int16_t grupo, int16_t tipo, double mdTasa, double tasaTipo, bool fut,
                              bool obra, const FactoresF50& f)
{
    ChequeoMontos c;
    m.bruto = whole(m.bruto);
    m.incremento = whole(m.incremento);
    m.impto = whole(m.impto);
    m.credito = whole(m.credito);
    if (m.bruto == 0) {
        m.incremento = m.impto = m.credito = m.neto = 0;
        c.montos = m;
        return c;
    }
    // Once the increment has been cut, the later cuts of the same pass are made without a message,
    // as they may simply follow from the first. Cuts of tax or credit do not clear the flag, so
    // several of their messages can be queued together.
    bool mensajes = true;
    if (grupo == 37) {
        const double topeIncremento = whole(m.bruto * f.factor);
        if (m.incremento > topeIncremento) {
            c.mensajes.push_back(QStringLiteral("El Incremento de Primera Categoría NO debe superar el ")
                                 + vt::locale::Format(f.factor * 100, QStringLiteral("#,##0.0000;(#,##0.0000)"))
                                 + QStringLiteral("% del Monto Bruto. Se ajustará su valor al Tope máximo "
                                                  "permitido."));
            m.incremento = topeIncremento;
            mensajes = false;
        }
        // The base includes the increment, so this cap must be computed after the increment has
        // been cut.
        const double topeImpto = whole((m.bruto + m.incremento) * mdTasa / 100);
        if (m.impto > topeImpto) {
            if (mensajes)
                c.mensajes.push_back(QStringLiteral("El Impuesto No debe superar el Monto ") + amountText(topeImpto)
                                     + QStringLiteral(", correspondiente a (Monto Bruto+Monto Incremento)* mdTasa."));
            m.impto = topeImpto;
            // Cutting the tax also drops the typed credit to 0; it is not worked out again.
            m.credito = 0;
        }
        const double topeCredito = whole((m.bruto + m.incremento) * f.tasaPrimera / 100);
        // The credit ends no higher than the tax, the first-category share and what the gross
        // leaves after tax. With gross 1000, no increment, tax 350 and rate 17, a typed credit of
        // 400 is cut to 350 and then to 170, each cut with its message.
        if (m.credito > m.impto) {
            if (mensajes)
                c.mensajes.push_back(QStringLiteral("El Crédito No debe superar el monto del Impuesto Retenido."));
            m.credito = m.impto;
        }
        if (m.credito > topeCredito) {
            if (mensajes)
                c.mensajes.push_back(QStringLiteral("El Crédito No debe superar el ") + vt::locale::CStr(f.tasaPrimera)
                                     + QStringLiteral("% del monto bruto más el incremento, correspondiente a ")
                                     + amountText(topeCredito) + QStringLiteral("."));
            m.credito = topeCredito;
        }
        if (m.credito > m.bruto - m.impto) {
            if (mensajes)
                c.mensajes.push_back(QStringLiteral("El monto de Impuesto Retenido más el monto del crédito, No debe "
                                                    "superar el monto Bruto. Se ajustará valor."));
            m.credito = m.bruto - m.impto;
        }
    } else {
        m.incremento = 0;
        m.credito = 0;
        if (m.bruto < m.impto) {
            c.mensajes.push_back(QStringLiteral("El Impuesto No debe superar el Monto Bruto."));
            m.impto = m.bruto;
        }
    }
    // Runs last because it needs the final amounts and may overwrite `mdTasa`, which the tax cap
    // above still had to read as passed in. The parameter is a copy, so the caller does not see
    // the new rate.
    m = calculaNetoF50(m, fut, obra, tipo, tasaTipo, mdTasa);
    c.montos = m;
    c.aceptado = true;
    return c;
}

// Takes the last two characters and keeps their case; an entry shorter than two comes back whole.
QString codigoPaisEntrada(const QString& entrada) { return entrada.trimmed().right(2); }

// A code other than "AR" or "ar" passes unchecked. For those two the text must be 13 characters
// with hyphens after the second and eleventh: "20-12345678-3" passes, while "21-12345678-3" has
// the right shape but gets the longer message about the prefix. The last digit is only tested for
// being a number.
QString taxidRefusal(const QString& texto, const QString& codigoPais)
{
    if (codigoPais != QStringLiteral("AR") && codigoPais != QStringLiteral("ar"))
        return {};
    const QString corto = QStringLiteral("Tax-ID debe tener formato de CUIT (Tax-ID argentino) : ZZ-XXXXXXXX-X");
    if (texto.size() != 13 || texto.at(2) != QLatin1Char('-') || texto.at(11) != QLatin1Char('-'))
        return corto;
    bool ok1 = false, ok2 = false, ok3 = false;
    const int prefijo = texto.left(2).toInt(&ok1);
    texto.mid(3, 8).toLongLong(&ok2);
    texto.mid(12, 1).toInt(&ok3);
    if (!ok1 || !ok2 || !ok3)
        return corto;
    if (!contains(kPrefijosCuit, prefijo))
        return corto + QStringLiteral("\n, donde ZZ debe ser : 20, 27, 23, 24, 30, 33 o 34.");
    return {};
}

// Returns at the first refusal. The order runs from the payee's identification through name and
// day to the rules of the type, then the mandatory lists, and last the gross.
RechazoF50 validaEntradaF50(const EntradaF50& e)
{
    auto rechazo = [](const QString& texto, CampoRet campo = CampoRet::Ninguno) {
        RechazoF50 r;
        r.aceptado = false;
        r.mensaje = texto;
        r.campo = campo;
        return r;
    };
    const QString pais = e.pais ? codigoPaisEntrada(*e.pais) : QString();
    // Refused through `advertencia`, so that the caller can show it as a warning. An empty Tax Id
    // skips this step, because a RUT alone is enough.
    if (e.pais && pais == QStringLiteral("ar") && !e.taxId.isEmpty()) {
        const QString t = taxidRefusal(e.taxId, pais);
        if (!t.isEmpty()) {
            RechazoF50 r = rechazo(t);
            r.advertencia = true;
            return r;
        }
    }
    const bool sinRut = noRut(e.rut);
    if (sinRut && e.taxId.isEmpty())
        return rechazo(QStringLiteral("El registro debe tener a lo menos un RUT o un TAX-ID"));
    if (!e.taxId.isEmpty() && !ValidaTAXID(e.taxId))
        return rechazo(QStringLiteral("El TAX-ID no puede cosiderar este valor"));
    if (e.detallado && e.nombre.trimmed().isEmpty())
        return rechazo(QStringLiteral("Debe ingresar el Nombre"), CampoRet::Nombre);
    if (e.dia.trimmed().isEmpty())
        return rechazo(QStringLiteral("Debe ingresar el día de pago de la Retención"), CampoRet::Dia);
    // The day is read as a decimal and rounded, so "5.0" counts as day 5 here, whereas
    // validaEntradaF29 reads whole numbers only.
    if (!EsDiaValido(static_cast<int16_t>(std::lround(e.dia.trimmed().toDouble())), e.mes, e.anio)) {
        RechazoF50 r = rechazo(QStringLiteral("El día ingresado no es válido."), CampoRet::Dia);
        r.vaciaDia = true;
        return r;
    }
    const QString rutObligatorio = QStringLiteral("El rut es Obligatorio");
    const QString certificado = QStringLiteral("Debe ingresar N° de Certificado");
    if (e.tipo) {
        const int t = *e.tipo;
        if (t == 51 || t == 54 || t == 55 || t == 79 || t == 84) {
            if (sinRut)
                return rechazo(rutObligatorio);
            if (e.detallado && e.numCertificado == 0)
                return rechazo(certificado);
            // The treaty is mandatory for every type further down; testing it here gives type 84
            // its own message first.
            if (t == 84) {
                if (!e.certDia || !e.certMes || !e.certAno)
                    return rechazo(QStringLiteral("Ingrese Fecha de Certificado residencia"));
                if (!e.convenio)
                    return rechazo(QStringLiteral("El pais Convenio es obligatorio para este Código F50"));
            }
        } else if (t == 85) {
            // The treaty may still be unset at this point, so it is tested before being read. Its
            // absence is refused further down.
            if (e.convenio && contains(kConvenioConRutTipo85, *e.convenio) && sinRut)
                return rechazo(rutObligatorio);
        } else if (t == 93) {
            if (sinRut)
                return rechazo(rutObligatorio);
        }
    }
    if (!e.pais)
        return rechazo(QStringLiteral("Debe Selecionar un País"));
    if (!e.relacion)
        return rechazo(QStringLiteral("Debe Selecionar un Tipo de Relación"));
    if (!e.convenio)
        return rechazo(QStringLiteral("Debe Selecionar un Pais de Convenio"));
    // Reading `*e.convenio` is valid here and in the next test only because the missing treaty was
    // refused just above.
    if (!ValidaH868(*e.convenio, e.rut))
        return rechazo(QStringLiteral("Para este tipo de Convenio el Rut debe ser Obligatorio"));
    if (*e.convenio == 96 && !ValidaH338(pais))
        return rechazo(QStringLiteral("El pais de convenio no corresponde validadcion H338"));
    if (!e.tipoRenta)
        return rechazo(QStringLiteral("Debe Selecionar tipo Renta OECD"));
    RechazoF50 r;
    // An incomplete certificate date does not refuse the entry. An accepted result can carry this
    // flag too, so the caller has to look at it in both cases.
    r.limpiaCertificado = !e.certDia || !e.certMes || !e.certAno;
    if (e.bruto == 0) {
        // rechazo builds a fresh result, so the flag is saved and put back; without that a gross
        // of 0 would lose it.
        const bool limpia = r.limpiaCertificado;
        r = rechazo(QStringLiteral("El monto bruto no puede ser 0 (Cero)"), CampoRet::Bruto);
        r.limpiaCertificado = limpia;
    }
    return r;
}

} // namespace vt::books

bool taxid(const QString& texto, const QString& codigoPais)
{
    const QString rechazo = vt::books::taxidRefusal(texto, codigoPais);
    if (rechazo.isEmpty())
        return true;
    vt::msg::MsgBox(rechazo, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
    return false;
}

// Only the listed numbers are refused; the shape of the text is not examined, so true does not
// mean a well-formed Tax Id.
bool ValidaTAXID(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* r : kReservados)
        if (t == QLatin1String(r))
            return false;
    return true;
}

bool ValidaH338(const QString& codigoPais)
{
    const QString c = codigoPais.toLower();
    for (const char* p : kPaisesConvenio)
        if (c == QLatin1String(p))
            return true;
    return false;
}

// A code outside the list passes with or without a RUT.
bool ValidaH868(int codigo, const QString& rut)
{
    if (contains(kConvenioConRut, codigo))
        return !rut.trimmed().isEmpty();
    return true;
}
