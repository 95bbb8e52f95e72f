// The amount rules and entry checks of the withholding dialogs, and the Form 50 pick lists.
#include "books/withholdings/ListasF50.h"
#include "books/withholdings/ReglasRet.h"

#include <gtest/gtest.h>

#include <functional>

namespace vt::test {
namespace {

using books::MontosRet;

// These calls take plain values and return new ones, so no database or fixture is needed. The same
// group 1 at table rate 13 gives 11.5 percent in 2021 and 13 percent in 2022, so the year matters
// as well as the group.
TEST(Form29Amounts, SuggestionCapAndLoan)
{
    struct Case {
        const char* name;
        double bruto, tasaTipo;
        int grupo, anio;
        double impto, neto;
    } cases[] = {
        {"2021 fees at 11.5 whatever the table", 1000000, 13, 1, 2021, 115000, 885000},
        {"2021 directors keep their table rate", 1000000, 10, 2, 2021, 100000, 900000},
        {"2022 fees at the table rate", 1000000, 13, 1, 2022, 130000, 870000},
        {"halves away from zero", 5, 10, 2, 2019, 1, 4},
    };
    // The increment 7 and credit 9 are planted so that the zero expected below proves the
    // suggestion clears them. The last case pins rounding: 10 percent of 5 is 0.5, which becomes a
    // tax of 1 and leaves a net of 4.
    for (const Case& c : cases) {
        MontosRet m;
        m.bruto = c.bruto;
        m.incremento = 7;
        m.credito = 9;
        const MontosRet s = books::sugiereMontosF29(m, c.tasaTipo, static_cast<int16_t>(c.grupo), c.anio);
        EXPECT_EQ(s.impto, c.impto) << c.name;
        EXPECT_EQ(s.neto, c.neto) << c.name;
        EXPECT_EQ(s.incremento + s.credito, 0) << c.name;
    }

    // Gross 150 with the loan: tax 17 (11.5 %), loan 4 (3 %, halves to even), net 129.
    MontosRet m;
    m.bruto = 150;
    // The suggestion replaces the whole record, so the loan has to be set after it and netoF29
    // called last. The table rate 13 is passed on purpose: 150 at 11.5 percent is 17.25, hence 17.
    m = books::sugiereMontosF29(m, 13, 1, 2021);
    m.prestamo = books::prestamo2020(m.bruto);
    EXPECT_EQ(m.impto, 17);
    EXPECT_EQ(m.prestamo, 4);
    EXPECT_EQ(books::netoF29(m), 129);
    // Three percent of 50 is 1.5 and goes up to 2, while the 4.5 above went down to 4. The two
    // together tell half-to-even rounding from both truncation and rounding halves up.
    EXPECT_EQ(books::prestamo2020(50), 2);
    EXPECT_EQ(books::prestamo2020(0), 0);
    // The limit is inclusive and uses the rounded loan: on a gross of 150 the highest accepted
    // value is 4. A loan of 0 on a gross of 0 passes, which lets an empty amount reach the gross
    // check instead of failing here.
    EXPECT_TRUE(books::prestamoDentroDelLimite(4, 150));
    EXPECT_FALSE(books::prestamoDentroDelLimite(5, 150));
    EXPECT_TRUE(books::prestamoDentroDelLimite(0, 0));

    // A tax above the gross is capped with its message; gross 0 refuses and zeroes all.
    MontosRet alto;
    alto.bruto = 1000;
    // The fraction shows that the tax becomes the gross itself, 1000, and not merely a rounded
    // 1200. The credit of 5 must not show up in the Form 29 net, which is 1000 - 1000 = 0.
    alto.impto = 1200.4;
    alto.credito = 5;
    auto c = books::validaMontosF29(alto);
    EXPECT_TRUE(c.aceptado);
    EXPECT_EQ(c.montos.impto, 1000);
    EXPECT_EQ(c.montos.neto, 0);
    // A fatal assertion, because the next line indexes the first message and would read out of
    // bounds on an empty list.
    ASSERT_EQ(c.mensajes.size(), 1u);
    EXPECT_EQ(c.mensajes[0], QStringLiteral("El Impuesto No debe superar el Monto Bruto."));
    MontosRet cero;
    cero.impto = 50;
    c = books::validaMontosF29(cero);
    EXPECT_FALSE(c.aceptado);
    EXPECT_EQ(c.montos.impto, 0);
}

// Starts from one valid entry and spoils a copy of it per case, so that each refusal can be traced
// to a single field and its CampoRet value, the field the rejection names.
TEST(Form29Amounts, EntryCheckOrder)
{
    books::EntradaF29 ok;
    ok.rut = QStringLiteral("011111111");
    ok.nombre = QStringLiteral("Ana");
    ok.dia = QStringLiteral("5");
    // February 2021 has 28 days, which is what makes day 29 in the table below invalid. Changing
    // this month or year would turn that case into an accepted entry.
    ok.mes = 2;
    ok.anio = 2021;
    ok.grupo = 1;
    ok.numDoc = 10;
    // With this gross the loan limit is 4, so the loan of 5 used below is the smallest whole
    // amount refused.
    ok.montos.bruto = 150;
    struct Case {
        const char* mensaje;
        books::CampoRet campo;
        // The change is stored as a function so that the table can hold edits to fields of
        // different types. A totalized entry (detallado false) skips the RUT and loan checks, as
        // the last case shows by breaking both at once.
        std::function<void(books::EntradaF29&)> cambio;
    } cases[] = {
        {"Debe ingresar un Rut Valido", books::CampoRet::Rut, [](auto& e) { e.rut = QStringLiteral(" "); }},
        {"Debe ingresar el Nombre", books::CampoRet::Nombre, [](auto& e) { e.nombre.clear(); }},
        {"Debe ingresar el día de pago de la Retención", books::CampoRet::Dia, [](auto& e) { e.dia.clear(); }},
        {"El día ingresado no es válido.", books::CampoRet::Dia, [](auto& e) { e.dia = QStringLiteral("29"); }},
        {"El número de documento no puede ser 0 (Cero)", books::CampoRet::NumDoc, [](auto& e) { e.numDoc = 0; }},
        {"El Valor de la Retencion Adicional 3% Préstamo 2020, supera el 3%", books::CampoRet::Prestamo,
         [](auto& e) { e.montos.prestamo = 5; }},
        {"El monto bruto no puede ser 0 (Cero)", books::CampoRet::Bruto, [](auto& e) { e.montos.bruto = 0; }},
        {"", books::CampoRet::Ninguno, [](auto& e) { e.grupo = 30, e.numDoc = 0; }}, // code 50: number 0 is fine
        {"", books::CampoRet::Ninguno, [](auto& e) { e.detallado = false, e.rut.clear(), e.montos.prestamo = 5; }},
    };
    for (const Case& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next.
        books::EntradaF29 e = ok;
        c.cambio(e);
        const books::Rechazo r = books::validaEntradaF29(e);
        EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
        // An empty expected message stands for acceptance, so the first character being the
        // terminator decides the expected flag.
        EXPECT_EQ(r.aceptado, *c.mensaje == 0) << c.mensaje;
        EXPECT_EQ(r.campo, c.campo) << c.mensaje;
    }
    // The control: were the unchanged entry refused, the cases above could fail for a reason other
    // than the one they name.
    EXPECT_TRUE(books::validaEntradaF29(ok).aceptado);
}

// Follows a Form 50 amount through suggestion, net and validation. The cap figures further down
// are the suggested ones, so a change to the factor or to rounding moves both halves of this test.
TEST(Form50Amounts, SuggestionCapsAndDonations)
{
    const books::FactoresF50 f = books::factoresPrimeraCategoria(2021);
    // The factors match rate / (100 - rate) to six decimals: 17/83 is 0.204819, 16/84 is 0.190476
    // and 15/85 is 0.176471. The years 2001 to 2003 pin three successive first-category rates.
    EXPECT_DOUBLE_EQ(f.factor, 0.204819);
    EXPECT_DOUBLE_EQ(books::factoresPrimeraCategoria(2002).factor, 0.190476);
    EXPECT_DOUBLE_EQ(books::factoresPrimeraCategoria(2003).tasaPrimera, 16.5);
    EXPECT_DOUBLE_EQ(books::factoresPrimeraCategoria(2001).factor, 0.176471);

    MontosRet m;
    m.bruto = 1000000;
    MontosRet s = books::sugiereMontosF50(m, 37, 51, 35, f);
    // The rate is a variable because calculaNetoF50 can write it back through the argument, as the
    // end of this test shows.
    double mdTasa = 35;
    s = books::calculaNetoF50(s, false, false, 51, 35, mdTasa);
    // The increment is 1000000 * 0.204819. Tax and credit are taken on the grossed-up 1204819: 35
    // percent gives 421686.65, so 421687, and 17 percent gives 204819. The net adds the credit
    // back: 1000000 - 421687 + 204819 = 783132.
    EXPECT_EQ(s.incremento, 204819);
    EXPECT_EQ(s.credito, 204819);
    EXPECT_EQ(s.impto, 421687);
    EXPECT_EQ(s.neto, 783132);
    const MontosRet t53 = books::sugiereMontosF50(m, 37, 53, 35, f);
    // Type 53 is in the same group 37 but gets no increment, so its credit is 17 percent of the
    // bare gross. Type 60 in group 3 gets neither, just the tax at its table rate.
    EXPECT_EQ(t53.incremento, 0);
    EXPECT_EQ(t53.credito, 170000);
    const MontosRet otro = books::sugiereMontosF50(m, 3, 60, 20, f);
    EXPECT_EQ(otro.incremento + otro.credito, 0);
    EXPECT_EQ(otro.impto, 200000);

    struct Check {
        const char* name;
        double incremento, impto, credito;
        // Expected amounts after capping. In the third case the increment drops from 300000 to
        // 204819 before the tax cap is worked out: 35 percent of 1204819 gives 421687, where the
        // uncapped increment would have allowed 455000.
        double eImpto, eCredito;
        QStringList mensajes;
    } checks[] = {
        {"tax above its cap names the cap",
         204819,
         500000,
         0,
         421687,
         0,
         {QStringLiteral("El Impuesto No debe superar el Monto 421.687, correspondiente a (Monto Bruto+Monto "
                         "Incremento)* mdTasa.")}},
        {"credit above the first-category cap shows the capped credit",
         204819,
         421687,
         250000,
         421687,
         204819,
         {QString::fromUtf8("El Crédito No debe superar el 17% del monto bruto más el incremento, correspondiente a "
                            "204.819.")}},
        {"an increment above its cap silences the later messages",
         300000,
         500000,
         0,
         421687,
         0,
         {QString::fromUtf8("El Incremento de Primera Categoría NO debe superar el 20,4819% del Monto Bruto. Se "
                            "ajustará su valor al Tope máximo permitido.")}},
    };
    for (const Check& c : checks) {
        MontosRet in;
        in.bruto = 1000000;
        in.incremento = c.incremento;
        in.impto = c.impto;
        in.credito = c.credito;
        double tasa = 35;
        const auto r = books::validaMontosF50(in, 37, 51, tasa, 35, false, false, f);
        // Exceeding a cap corrects the amount and warns, but the entry is still accepted; only the
        // zero gross below is refused.
        EXPECT_TRUE(r.aceptado) << c.name;
        EXPECT_EQ(r.montos.impto, c.eImpto) << c.name;
        EXPECT_EQ(r.montos.credito, c.eCredito) << c.name;
        // Comparing the whole list also catches a message too many, which matters for the case
        // where the tax is capped without a message of its own.
        EXPECT_EQ(QStringList(r.mensajes.begin(), r.mensajes.end()), c.mensajes) << c.name;
    }
    double tasa = 35;
    EXPECT_FALSE(books::validaMontosF50(MontosRet{}, 37, 51, tasa, 35, false, false, f).aceptado);

    // Donation credits: FUT with and without specific work; the entitled credit's absolute value.
    MontosRet d;
    d.credDer = 100000;
    d.monto = 50000;
    double rate = 15;
    // Over credDer plus monto, 150000, the two expected credits are 23 percent with specific work
    // and 35 percent without it.
    EXPECT_EQ(books::calculaNetoF50(d, true, true, 51, 35, rate).credPD, 34500);
    EXPECT_EQ(books::calculaNetoF50(d, true, false, 51, 35, rate).credPD, 52500);
    d.credDer = -100000;
    EXPECT_EQ(books::calculaNetoF50(d, true, false, 51, 35, rate).credLIR, 100000);
    // Without FUT type 85 keeps the rate chosen in its list; other types take the table rate.
    double chosen = 16.5;
    // The result is ignored because the point is what happens to the argument: type 85 must leave
    // it at 16.5 although a table rate of 0 is passed, and type 51 must overwrite it with 35.
    books::calculaNetoF50(d, false, false, 85, 0, chosen);
    EXPECT_EQ(chosen, 16.5);
    books::calculaNetoF50(d, false, false, 51, 35, chosen);
    EXPECT_EQ(chosen, 35);
}

// The base entry satisfies all the checks with a RUT and no Tax Id. Cases about the Tax Id or a
// missing RUT therefore set or clear those fields themselves.
TEST(Form50Check, IdentificationAndTreatyRules)
{
    books::EntradaF50 ok;
    ok.rut = QStringLiteral("011111111");
    ok.nombre = QStringLiteral("Payee");
    ok.dia = QStringLiteral("3");
    ok.mes = 10;
    ok.anio = 2021;
    // Countries are held as the list entry, name and code together, and the code at the end is
    // what the rules work on. The field can also be unset, which one of the cases does with
    // reset().
    ok.pais = QStringLiteral("Perú - pe");
    ok.relacion = true;
    // Treaty 96 ties the entry to a set of countries: Perú passes, and changing only the country
    // to Alemania is refused.
    ok.convenio = 96;
    ok.tipoRenta = true;
    ok.tipo = 51;
    ok.numCertificado = 7;
    ok.bruto = 100;
    // A wrong shape gives this text alone. A right shape with a prefix not in the list gives it
    // with the list of prefixes appended, so 21-12345678-9 and 20-123456789 get different
    // messages.
    const QString cuit = QStringLiteral("Tax-ID debe tener formato de CUIT (Tax-ID argentino) : ZZ-XXXXXXXX-X");
    struct Case {
        const char* name;
        // The order of checks shows in the cases without RUT: type 85 with treaty 87 gets the
        // type's message, not the treaty's, whereas type 60 with treaty 87 gets the treaty's. Type
        // 85 with treaty 96 may go without a RUT if it has a Tax Id.
        std::function<void(books::EntradaF50&)> cambio;
        QString mensaje;
    } cases[] = {
        {"Argentine Tax Id in form",
         [](auto& e) { e.pais = QStringLiteral("Argentina - ar"), e.taxId = QStringLiteral("20-12345678-9"); },
         {}},
        {"Argentine prefix 21",
         [](auto& e) { e.pais = QStringLiteral("Argentina - ar"), e.taxId = QStringLiteral("21-12345678-9"); },
         cuit + QStringLiteral("\n, donde ZZ debe ser : 20, 27, 23, 24, 30, 33 o 34.")},
        {"Argentine without second dash",
         [](auto& e) { e.pais = QStringLiteral("Argentina - ar"), e.taxId = QStringLiteral("20-123456789"); }, cuit},
        {"Argentine eleven digits",
         [](auto& e) { e.pais = QStringLiteral("Argentina - ar"), e.taxId = QStringLiteral("20123456789"); }, cuit},
        {"same Tax Id, other country", [](auto& e) { e.taxId = QStringLiteral("20123456789"); }, {}},
        {"no RUT nor Tax Id", [](auto& e) { e.rut = QStringLiteral("000000000"); },
         QStringLiteral("El registro debe tener a lo menos un RUT o un TAX-ID")},
        {"reserved Tax Id", [](auto& e) { e.taxId = QStringLiteral("66.666.666-6"); },
         QStringLiteral("El TAX-ID no puede cosiderar este valor")},
        {"reserved Tax Id with blanks", [](auto& e) { e.taxId = QStringLiteral(" 555555555"); },
         QStringLiteral("El TAX-ID no puede cosiderar este valor")},
        {"type 51 without certificate", [](auto& e) { e.numCertificado = 0; },
         QString::fromUtf8("Debe ingresar N° de Certificado")},
        {"type 84 without certificate year", [](auto& e) { e.tipo = 84, e.certDia = e.certMes = true; },
         QStringLiteral("Ingrese Fecha de Certificado residencia")},
        {"type 85, treaty 96, Tax Id, no RUT",
         [](auto& e) { e.tipo = 85, e.rut.clear(), e.taxId = QStringLiteral("X1"); },
         {}},
        {"type 85, treaty 12, no RUT",
         [](auto& e) { e.tipo = 85, e.convenio = 12, e.rut.clear(), e.taxId = QStringLiteral("X1"); },
         QStringLiteral("El rut es Obligatorio")},
        {"treaty 87 without RUT",
         [](auto& e) { e.tipo = 60, e.convenio = 87, e.rut.clear(), e.taxId = QStringLiteral("X1"); },
         QStringLiteral("Para este tipo de Convenio el Rut debe ser Obligatorio")},
        {"type 85, treaty 87, no RUT",
         [](auto& e) { e.tipo = 85, e.convenio = 87, e.rut.clear(), e.taxId = QStringLiteral("X1"); },
         QStringLiteral("El rut es Obligatorio")},
        {"treaty 96 with a country out of treaty", [](auto& e) { e.pais = QStringLiteral("Alemania - de"); },
         QStringLiteral("El pais de convenio no corresponde validadcion H338")},
        {"no country nor relationship", [](auto& e) { e.pais.reset(), e.relacion = false; },
         QString::fromUtf8("Debe Selecionar un País")},
        {"no OECD type", [](auto& e) { e.tipoRenta = false; }, QStringLiteral("Debe Selecionar tipo Renta OECD")},
        {"gross 0", [](auto& e) { e.bruto = 0; }, QStringLiteral("El monto bruto no puede ser 0 (Cero)")},
        {"totalized: no name, certificate 0",
         [](auto& e) { e.detallado = false, e.nombre.clear(), e.numCertificado = 0; },
         {}},
    };
    for (const Case& c : cases) {
        books::EntradaF50 e = ok;
        c.cambio(e);
        const auto r = books::validaEntradaF50(e);
        EXPECT_EQ(r.mensaje, c.mensaje) << c.name;
        EXPECT_EQ(r.aceptado, c.mensaje.isEmpty()) << c.name;
    }
    // Day and month but no year, type other than 84: accepted, the three lists cleared.
    books::EntradaF50 e = ok;
    e.certDia = e.certMes = true;
    EXPECT_TRUE(books::validaEntradaF50(e).limpiaCertificado);
    // The country check takes the code in capitals too, while the entry above carries it in lower
    // case.
    EXPECT_TRUE(ValidaH338(QStringLiteral("PE")));
    // ValidaH868 refuses a blank text for 300 but accepts an empty one for 96, so whether the text
    // is required depends on the number.
    EXPECT_TRUE(ValidaH868(300, QStringLiteral("1")));
    EXPECT_FALSE(ValidaH868(300, QStringLiteral(" ")));
    EXPECT_TRUE(ValidaH868(96, QString()));
}

TEST(Form50Lists, LookUpsAndCounts)
{
    // Must stay ahead of the loads: the lists outlive each call, so once a list is loaded code 0
    // would find its entry.
    EXPECT_EQ(BuscaImpuestoF50(0), QString()); // before the list is loaded
    CargaListaRentasOCDE();
    CargaListaImpuestosF50();
    CargaListaRelacionF50();
    CargaListaPaises();
    EXPECT_EQ(books::listaPaises().size(), 241);
    EXPECT_EQ(books::listaRelacionF50().size(), 28);
    EXPECT_EQ(books::listaImpuestosF50().size(), 45);
    EXPECT_EQ(books::listaRentasOCDE().size(), 16);
    struct Case {
        // The three look-ups share this signature, which lets one table drive them. Countries are
        // looked up by text and so are checked separately below.
        QString (*busca)(int16_t);
        int codigo;
        const char* entrada;
    } cases[] = {
        {&BuscaRentaOCDE, 0, "0 - Ninguno"},
        {&BuscaRentaOCDE, 21, "21 - Otras Rentas"},
        {&BuscaRentaOCDE, 9, ""},
        {&BuscaImpuestoF50, 0, "0   - Ninguno "},
        {&BuscaImpuestoF50, 102, "102 - Artículo 58 N° 2 Accionistas sin domicilio ni residencia"},
        {&BuscaImpuestoF50, 300, "300 - Art. 60 inc.1° Renta extranj. Con cargo a FUT"},
        {&BuscaImpuestoF50, 30, ""},
        {&BuscaImpuestoF50, 27, "27  - Art. 59 inc. 2° Remuner. exhibición material cine o TV"},
        {&BuscaRelacionF50, 99, "99 - No hay relación"},
        {&BuscaRelacionF50, 21, ""},
    };
    // Codes are matched whole: 30 finds nothing although an entry begins with 300. A missing code
    // gives an empty text, and the padding and trailing blank of an entry are part of what is
    // returned.
    for (const Case& c : cases)
        EXPECT_EQ(c.busca(static_cast<int16_t>(c.codigo)), QString::fromUtf8(c.entrada)) << c.codigo;
    EXPECT_EQ(books::listaImpuestosF50().indexOf(BuscaImpuestoF50(102)), 2); // the first of the two
    // Index 44 is the last of the 45 entries, so this also pins the end of the list.
    EXPECT_EQ(books::listaImpuestosF50().at(44).left(4), QStringLiteral("613 "));
    EXPECT_EQ(BuscaPais(QStringLiteral("cl")), QStringLiteral("Chile - cl"));
    EXPECT_EQ(BuscaPais(QStringLiteral("us")), QString::fromUtf8("Estados Unidos de América - us"));
    // Country codes are matched case-sensitively here, and an empty code finds nothing instead of
    // the first entry.
    EXPECT_EQ(BuscaPais(QStringLiteral("CL")), QString());
    EXPECT_EQ(BuscaPais(QString()), QString());
    EXPECT_EQ(books::codigoPaisEntrada(QStringLiteral("Argentina - ar")), QStringLiteral("ar"));
}

} // namespace
} // namespace vt::test
