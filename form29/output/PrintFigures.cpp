// The figures every Form 29 output starts from: the taxpayer's identification items and the month's code
// texts, formatted as printed, into gImpresionF29, gValoresImpresionF29 and gNombresImpresionF29.

#include "form29/output/PrintFigures.h"

#include "form29/output/PrintPreparationF29.h"
#include "form29/recalc/Recalculation.h"

#include "admin/AdminOperation.h"
#include "admin/Comuna.h"
#include "admin/Constante_CP.h"
#include "admin/Contribuyente.h"
#include "admin/Region.h"
#include "admin/Rep_Legal.h"
#include "common/Conversions.h"
#include "common/Rut.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "printing/form29/PrintStore.h"
#include "session/F29State.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <array>

namespace {

// The load loop runs up to and including this index, so it visits 183 places of gCamposF29. It has
// to stay below 190, the size CargaDatosImpresion gives gNombresImpresionF29, which is written at
// the same index.
constexpr int kUltimoCampo = 182;

// The store codes by the period that opens each range (compared as text), latest first.
struct RangoCodigos {
    // Six digits, year then month, so comparing as text gives the same order as comparing by date.
    const char* desde;
    // How many codes to take from the front of kCodigosStore; it can't exceed that array's 19.
    int cantidad;
};
// The first row not later than the period wins, so the order matters. "201505" passes over the
// first three rows, stops at "201503" and takes 10 codes, 751 to 760.
constexpr std::array<RangoCodigos, 6> kRangos = {
    {{"202001", 19}, {"201601", 16}, {"201507", 12}, {"201503", 10}, {"201411", 6}, {"201410", 4}}};
// Each range takes a prefix of this list, so a code's place decides the period it starts in. The
// first 16 end at 766; 772, 775 and 767 come in only with the 19 of "202001". Sorting or inserting
// in the middle would move codes to other periods.
constexpr std::array<int, 19> kCodigosStore = {751, 752, 753, 754, 755, 756, 757, 758, 759, 760,
                                               761, 762, 763, 764, 765, 766, 772, 775, 767};

bool conDecimales(const QString& campo)
{
    static const QStringList k = {QStringLiteral("ndc115"), QStringLiteral("TASAMIN"), QStringLiteral("ndc702"),
                                  QStringLiteral("ndc729"), QStringLiteral("ndc730")};
    return k.contains(campo);
}

// Finds the representative's id among the constants of the taxpayer and product, then loads the
// representative for the RUT. With no id, no record or no RUT the result is empty.
QString rutRepresentante()
{
    ListConstante_CP lista;
    lista.Constantes_Contrib_Prod(gIdContribuyente, gIdProducto);
    int16_t id = 0;
    for (const auto& c : lista) {
        // The loop does not stop at a match, so with several REPRESENTANTE constants the last one
        // counts.
        if (c->CONST_CP_NOMBRE == QLatin1String("REPRESENTANTE"))
            id = int16_t(c->ComoTipo().toInt());
    }
    if (id <= 0)
        return {};
    Rep_Legal rep;
    rep.ID_REP = id;
    // A representative that cannot be loaded, or has no RUT, prints no RUT rather than zeros.
    if (!rep.Traer())
        return {};
    QString rut = rep.REP_RUT;
    // The hyphen goes before the padding, so that the nine characters are all RUT: "1234567-8"
    // becomes "12345678" and then "012345678".
    rut.remove(QLatin1Char('-'));
    rut = rut.trimmed();
    if (rut.isEmpty())
        return {};
    rut = (QStringLiteral("000000000") + rut).right(9);
    return FormatoRut(rut, 0);
}

QString nombreComuna(int32_t id)
{
    Comuna c;
    c.ID_COMUNA = id;
    return c.Traer() ? c.COM_NOMBRE.trimmed() : QString();
}

// False when a datum could not be read (told by its read): a sheet with it blank would go out.
bool cabecera()
{
    // Set up before the first read, so that the question at the end covers the taxpayer, the
    // representative, the comunas and the region together.
    const vt::admin::AdminFailureWatch vigilancia;
    Contribuyente t;
    t.ID_CONTRIB = gIdContribuyente;
    // A taxpayer that isn't loaded leaves blank items, not half-filled ones. That alone is no
    // failure; the watch decides the result.
    if (!t.Traer())
        t = Contribuyente{};
    QString comuna = nombreComuna(t.ID_COMUNA);
    if (comuna == QLatin1String("< Ninguna >"))
        comuna.clear();
    // The names are the keys under which the report printers read the items back with LeeVar, so a
    // name changed here has to change there too. The month gets two digits by padding and cutting:
    // 3 gives "003" and then "03", 12 gives "0012" and then "12".
    const std::array<std::pair<const char*, QString>, 21> items = {{
        {"Mes", QStringLiteral("00%1").arg(gMesTrabajo).right(2)},
        {"Agno", EnteroATexto(gAnoTrabajo)},
        {"Rut", gRutContribuyenteFmt},
        {"Paterno", t.NC_PATERNO},
        {"Materno", t.NC_MATERNO},
        {"Nombres", t.NC_NOMBRE},
        {"Calle", t.NC_CALLE},
        {"No", t.NC_NRO},
        {"Depto", t.NC_DEPTO},
        {"fono", t.NC_FONO},
        {"Comuna", comuna},
        {"RutContador", t.NC_RUTCONT},
        {"RutRepresentante", rutRepresentante()},
        {"DomicilioPostal", t.NC_DIR_POSTAL},
        {"Correo", t.NC_CORREO},
        {"fax", t.NC_FAX},
        {"Region", vt::f29out::regionName(t.ID_REGION, gAnoTrabajo)},
        {"movil", t.NC_CELULAR},
        {"Codigo", t.NC_CODAREA},
        {"ComunaPostal", nombreComuna(t.ID_COMUNA_POSTAL)},
        {"villa", t.NC_VILLA},
    }};
    for (const auto& [nombre, valor] : items)
        GuardaVar(gImpresionF29, QString::fromLatin1(nombre), valor);
    return !vigilancia.failed();
}

// Gives the code a month-record field prints under, or -1 when no digit follows its third
// character.
int codigoDeCampo(const QString& campo)
{
    if (campo == QLatin1String("TASAMIN"))
        return 542;
    // "ndc127A" reads as 127: the leading digits from the fourth character on.
    QString digitos;
    for (const QChar c : campo.mid(3)) {
        if (!c.isDigit())
            break;
        digitos += c;
    }
    return digitos.isEmpty() ? -1 : digitos.toInt();
}

// The code-value store's codes of the period; false when one could not be read. Another program's
// hold stops the reading at once with one box naming the file: the codes after it would meet it too.
bool codigosDelStore()
{
    bool completo = true;
    for (const int codigo : vt::f29out::storeCodesForPeriod(PeriodoActual())) {
        const QString texto = QString::number(codigo);
        double numErr = 0;
        auto rs = TraerCodigosF29(QLatin1Char('\'') + texto + QLatin1Char('\''), numErr);
        if (numErr != 0) {
            vt::db::Error err;
            err.number = static_cast<int>(numErr);
            // Other errors fall through: the message names the code, the result turns false, and
            // the remaining codes are still read.
            if (vt::db::heldByAnotherProgram(err)) {
                vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), err), vt::msg::Buttons::Ok,
                                vt::msg::Icon::Exclamation, vt::msg::programTitle());
                return false;
            }
            completo = false;
            vt::msg::MsgBox(QStringLiteral("No se puede recuperar el codigo") + texto
                                + QStringLiteral(", para generar archivos de envío"),
                            vt::msg::Buttons::Ok, vt::msg::Icon::None, vt::msg::programTitle());
        }
        if (!rs.isOpen())
            continue;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString cod = rs.value(QStringLiteral("f29Codigo")).toString().trimmed();
            const double valor = rs.value(QStringLiteral("f29Valor")).toDouble();
            // Text that isn't a number converts to 0 and is dropped here, as is a code past the
            // end of the vector.
            const int indice = cod.toInt();
            if (indice <= 0 || indice >= gValoresImpresionF29.size())
                continue;
            // This code prints as a mark, not an amount: "X" for exactly 1, and any other value
            // leaves its place as it was.
            if (cod == QLatin1String("756")) {
                if (valor == 1)
                    gValoresImpresionF29[indice] = QStringLiteral("X");
                continue;
            }
            // A zero empties the place, even if the month record had filled it. Negatives go in
            // parentheses, which is how the report printers recognise them.
            gValoresImpresionF29[indice] =
                valor == 0 ? QString() : vt::locale::Format(valor, QStringLiteral("#,###;(#,###)"));
        }
    }
    return completo;
}

} // namespace

namespace vt::f29out {

QString printedFieldText(const QString& campo, const QVariant& valor)
{
    // Null and 0 take the same path. An amount of -500 comes out as "(500)", and the report
    // builders look for that opening parenthesis.
    const double v = valor.isNull() ? 0 : valor.toDouble();
    if (v == 0)
        return campo == QLatin1String("ndc91") ? QStringLiteral("0") : QString();
    return vt::locale::Format(v, conDecimales(campo) ? QStringLiteral("0.00") : QStringLiteral("#,##0;(#,##0)"));
}

std::vector<int> storeCodesForPeriod(const QString& periodo)
{
    std::vector<int> codigos;
    for (const RangoCodigos& r : kRangos) {
        if (periodo >= QLatin1String(r.desde)) {
            codigos.assign(kCodigosStore.begin(), kCodigosStore.begin() + r.cantidad);
            break;
        }
    }
    // These are added to the range's codes, not put in their place. A period before "201410"
    // matches no range and adds nothing above.
    if (periodo.toInt() >= vt::f29::kDesdeCodigosRenta2021)
        codigos.insert(codigos.end(), vt::f29::kCodigosRenta2021.begin(), vt::f29::kCodigosRenta2021.end());
    return codigos;
}

QString regionName(int32_t idRegion, int16_t ano)
{
    Region r;
    r.ID_REGION = idRegion;
    // The taxpayer register keeps the region of the list in force for its year.
    const bool leida = ano >= 2019 ? r.Traer2019() : r.Traer();
    return leida ? r.REG_NOMBRE.trimmed() : QString();
}

} // namespace vt::f29out

// Loads in a fixed order: identification items, month record, code-value store, then the TIDU list
// built from both. True means the figures are complete; it doesn't tell whether a print followed.
bool CargaDatosImpresion(int16_t opcion, int16_t soloCarga)
{
    // A read another program's hold refused, even one answered as empty, leaves the sheet unprinted.
    const vt::db::HeldFileWatch retenidos;
    // New vectors drop the texts of an earlier load. The second has 1001 places so that code 1000
    // is still a valid index.
    gNombresImpresionF29 = QVector<QString>(190);
    gValoresImpresionF29 = QVector<QString>(1001);
    if (!cabecera())
        return false;
    if (gCamposF29[0].isEmpty())
        CargaListaCamposF29();
    // Without an open month record its codes stay blank, but the store's codes are still read
    // below.
    if (gRsF29.isOpen() && !gRsF29.eof()) {
        gRsF29.moveFirst();
        for (int i = 0; i <= kUltimoCampo; ++i) {
            const QString campo = gCamposF29[i];
            if (campo.isEmpty())
                continue;
            const QVariant valor = gRsF29.value(campo);
            gNombresImpresionF29[i] = vt::f29out::printedFieldText(campo, valor);
            // Handled apart because codigoDeCampo would skip three characters of "b750" and file
            // it under code 0.
            if (campo == QLatin1String("b750")) {
                gValoresImpresionF29[750] = !valor.isNull() && valor.toDouble() == 1 ? QStringLiteral("X") : QString();
                continue;
            }
            const int codigo = codigoDeCampo(campo);
            if (codigo >= 0 && codigo <= 1000)
                gValoresImpresionF29[codigo] = gNombresImpresionF29[i];
        }
    }
    // Read after the month record, so where both hold a code the store's value stands.
    const bool completo = codigosDelStore();
    GuardaVarLista(gImpresionF29, QStringLiteral("TIDU"), gValoresImpresionF29.constData(), 1000);
    if (!completo)
        return false;
    // Asked only after all the reads, since a refused one may have looked like an empty answer and
    // raised no error above.
    if (retenidos.met()) {
        vt::msg::MsgBox(retenidos.text(), vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
        return false;
    }
    if (soloCarga == 0) {
        PreparaImpresionF29(opcion);
    }
    return true;
}
