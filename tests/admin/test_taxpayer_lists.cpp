// The taxpayer collection: the fills' statements (conditions, order, the reserved taxpayer),
// the row conversion with its Null rules, the yearly look-ups of Add and the search list.
#include "admin/ListContribuyente.h"
#include "tests/admin/TaxpayerTestRows.h"

namespace {

// Adds to the register fixture what these tests share: a short way to insert a person and a way to
// compare a filled list.
class Lists : public vt::test::TaxpayerRegister {
protected:
    // Keeps the order of the list, so one comparison checks both which taxpayers came and in what
    // order.
    static QStringList shortNames(const ListContribuyente& l)
    {
        QStringList out;
        for (const auto& c : l)
            out << c->NC_NOMCORTO;
        return out;
    }
    // A person: given names, surnames and short name.
    int person(const QString& rut, const QString& nomCorto, const QVariant& nombre, const QString& paterno,
               int estado = 1, int id = 0)
    {
        // The mother's surname is fixed, so in rows made here a Null in the name key can only come
        // from the nombre that a test passes.
        return addTaxpayer(rut, nomCorto,
                           {{QStringLiteral("NC_NOMBRE"), nombre},
                            {QStringLiteral("NC_PATERNO"), paterno},
                            {QStringLiteral("NC_MATERNO"), QStringLiteral("M")},
                            {QStringLiteral("NC_ESTADO"), estado},
                            {QStringLiteral("NC_NOMFANTA"), nomCorto}},
                           id);
    }
};

TEST_F(Lists, ContribuyentesInNameOrderWithoutDeletedNorReserved)
{
    person(QStringLiteral("7000000-1"), QStringLiteral("CARLOS"), QStringLiteral("Carlos"), QStringLiteral("Soto"));
    person(QStringLiteral("12000000-2"), QStringLiteral("ANA"), QStringLiteral("Ana"), QStringLiteral("Perez"));
    person(QStringLiteral("9000000-3"), QStringLiteral("SINNOMBRE"), QVariant(), QStringLiteral("Empresa"));
    // State 2 marks a deleted taxpayer: the row stays in the table and only
    // ContribuyentesEliminados below lists it.
    person(QStringLiteral("8000000-4"), QStringLiteral("BORRADO"), QStringLiteral("Beto"), QStringLiteral("Diaz"), 2);
    // Active and with a name that would sort before Ana, so only its key can keep it out of the
    // list.
    person(QStringLiteral("6000000-5"), QStringLiteral("RESERVADO"), QStringLiteral("Aaron"), QStringLiteral("A"), 1,
           vt::admin::ReservedTaxpayerId);

    ListContribuyente byName;
    byName.Contribuyentes();
    // A Null part of the name key sorts first.
    EXPECT_EQ(shortNames(byName),
              (QStringList{QStringLiteral("SINNOMBRE"), QStringLiteral("ANA"), QStringLiteral("CARLOS")}));
    // The text is the taxpayer's key, not a position: ANA was the second row inserted.
    EXPECT_EQ(byName.Item(QStringLiteral("2"))->NC_NOMCORTO, QStringLiteral("ANA"));

    // The RUT order is the text order: 12 million before 7 million.
    ListContribuyente byRut;
    // The fourth argument chooses the order, and blanks around it are ignored.
    byRut.Contribuyentes(QStringLiteral("NC_RUT"), QString(), QString(), QStringLiteral("  NC_RUT "));
    EXPECT_EQ(shortNames(byRut),
              (QStringList{QStringLiteral("ANA"), QStringLiteral("CARLOS"), QStringLiteral("SINNOMBRE")}));
    // Every field is filled whatever Campos_a_Mostrar says.
    EXPECT_EQ(byRut.Item(1)->NC_RUT, QStringLiteral("12000000-2"));
    EXPECT_EQ(byRut.Item(1)->NC_MATERNO, QStringLiteral("M"));

    ListContribuyente lowerCase;
    // The order name is compared with its case: nc_rut is not recognised, and the list falls back
    // to name order without a message.
    lowerCase.Contribuyentes(QString(), QString(), QString(), QStringLiteral("nc_rut"));
    EXPECT_EQ(shortNames(lowerCase), shortNames(byName));

    ListContribuyente deleted;
    deleted.ContribuyentesEliminados();
    EXPECT_EQ(shortNames(deleted), QStringList{QStringLiteral("BORRADO")});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lists, ContribuyentesConditions)
{
    // The apostrophe has to reach the statement as data; pasted into the SQL text it would end the
    // string early and break the fill.
    person(QStringLiteral("11111111-1"), QStringLiteral("OHIGGINS"), QStringLiteral("Bernardo"),
           QStringLiteral("O'Higgins"));
    person(QStringLiteral("22222222-2"), QStringLiteral("PRAT"), QStringLiteral("Arturo"), QStringLiteral("Prat"));
    // Holds a real % and a real _ in its names, so the searches below can tell a literal match
    // from a wildcard.
    person(QStringLiteral("33333333-3"), QStringLiteral("COMODIN"), QStringLiteral("100% real"),
           QStringLiteral("Uno_dos"));

    // The RUT condition is recognised only in upper case. As a wildcard "A%" would have found
    // Arturo, and " Prat" finds nothing because the names are not searched as one text joined by
    // blanks.
    struct Case {
        const char* txt;
        const char* tipo;
        QStringList expected;
    } cases[] = {
        {"11111111-1", "RUT", {QStringLiteral("OHIGGINS")}},
        // Any other condition kind searches the names, "rut" in lower case included.
        {"11111111-1", "rut", {}},
        {"rat", "", {QStringLiteral("PRAT")}},
        {"o'hig", "NOMBRE", {QStringLiteral("OHIGGINS")}},
        // Blanks only: no condition. A leading blank is searched with it.
        {"   ", "", {QStringLiteral("COMODIN"), QStringLiteral("PRAT"), QStringLiteral("OHIGGINS")}},
        {" Prat", "", {}},
        // The typed text is searched as typed, wildcard characters included.
        {"0%", "", {QStringLiteral("COMODIN")}},
        {"o_d", "", {QStringLiteral("COMODIN")}},
        {"A%", "", {}},
        {"*", "", {}},
    };
    for (const Case& k : cases) {
        ListContribuyente l;
        // Without an order the names decide, given name first. This is why the search of blanks
        // lists COMODIN (100% real), PRAT (Arturo) and OHIGGINS (Bernardo) in that order.
        l.Contribuyentes(QString(), QString::fromUtf8(k.txt), QString::fromUtf8(k.tipo));
        EXPECT_EQ(shortNames(l), k.expected) << k.txt << " / " << k.tipo;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lists, ContribuyenteIDGivesAnyStateButNeverTheReserved)
{
    const int borrado =
        person(QStringLiteral("1-9"), QStringLiteral("BORRADO"), QStringLiteral("B"), QStringLiteral("B"), 2);
    person(QStringLiteral("2-7"), QStringLiteral("RESERVADO"), QStringLiteral("R"), QStringLiteral("R"), 1,
           vt::admin::ReservedTaxpayerId);
    ListContribuyente l;
    l.ContribuyenteID(vt::admin::ReservedTaxpayerId);
    // Asking for the reserved taxpayer by its own key gives an empty list and not an error, so the
    // same list can be filled again just below.
    EXPECT_EQ(l.Count(), 0);
    l.ContribuyenteID(borrado);
    // Unlike Contribuyentes, the fill by key does not look at the state, so a deleted taxpayer can
    // still be opened.
    EXPECT_EQ(shortNames(l), QStringList{QStringLiteral("BORRADO")});
}

TEST_F(Lists, ContribuyenteProdByYearAndState)
{
    // The RUTs run against the names (A has 5-1, B 4-3, C 3-5), so the expected lists show that
    // the fills by product follow the RUT.
    const int a = person(QStringLiteral("5-1"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"));
    const int b = person(QStringLiteral("4-3"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"), 2);
    const int c = person(QStringLiteral("3-5"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"));
    person(QStringLiteral("2-7"), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R"), 1,
           vt::admin::ReservedTaxpayerId);
    link(a, 2, 2021);
    link(b, 2, 2021);
    link(c, 2, 2020);
    // C has product 2 in another year and another product in 2021. Product and year must match in
    // the same link, so neither row brings it into the 2021 list of product 2.
    link(c, 4, 2021);
    link(vt::admin::ReservedTaxpayerId, 2, 2021);

    ListContribuyente active;
    active.ContribuyenteProd(2, 2021, 1);
    EXPECT_EQ(shortNames(active), QStringList{QStringLiteral("A")});

    ListContribuyente everyState;
    // State -1 drops the state condition, which brings in B although it is deleted. The reserved
    // taxpayer stays out.
    everyState.ContribuyenteProd(2, 2021, -1);
    EXPECT_EQ(shortNames(everyState), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));

    ListContribuyente everyYear;
    // Year 0 drops the year condition, and C comes in through its 2020 link.
    everyYear.ContribuyenteProd(2, 0, 1);
    EXPECT_EQ(shortNames(everyYear), (QStringList{QStringLiteral("C"), QStringLiteral("A")}));

    ListContribuyente none;
    // Product 0 is not "every product": the fill leaves the list empty.
    none.ContribuyenteProd(0, 2021, 1);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(messages().isEmpty());

    // A taxpayer linked in two years comes twice without a year: the second row is refused.
    link(a, 2, 2020);
    ListContribuyente twice;
    twice.ContribuyenteProd(2, 0, 1);
    // In RUT order the rows are C, A, A. The first two are held and the third repeats the key of
    // A, which gives the single message.
    EXPECT_EQ(twice.Count(), 2);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), vt::admin::duplicateKeyText());
}

TEST_F(Lists, ANullPostalRegionNoLongerStopsTheFill)
{
    person(QStringLiteral("1-9"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"));
    addTaxpayer(QStringLiteral("2-7"), QStringLiteral("B"),
                {{QStringLiteral("NC_NOMBRE"), QStringLiteral("B")},
                 {QStringLiteral("NC_MATERNO"), QStringLiteral("M")},
                 {QStringLiteral("ID_REGION_POSTAL"), QVariant()},
                 {QStringLiteral("ID_COMUNA_POSTAL"), QVariant()},
                 {QStringLiteral("NC_CALLE"), QVariant()},
                 {QStringLiteral("NC_NOMFANTA"), QVariant()}});
    person(QStringLiteral("3-5"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"));
    ListContribuyente l;
    l.Contribuyentes();
    // C comes after B in the order, so its presence shows that the fill went on past the row with
    // the Nulls.
    EXPECT_EQ(shortNames(l), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const auto b = l.Item(QStringLiteral("2"));
    ASSERT_TRUE(b);
    // A Null number is read as 0 and a Null text as an empty one. In Qt a null QString equals an
    // empty one, so the two text checks accept either.
    EXPECT_EQ(b->ID_REGION_POSTAL, 0);
    EXPECT_EQ(b->NC_CALLE, QString());
    EXPECT_EQ(b->NC_NOMFANTA, QString());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lists, ANullCommuneEndsTheFillKeepingTheEarlierItems)
{
    person(QStringLiteral("1-9"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"));
    // Differs from the previous test in the column: ID_COMUNA may not be Null, while
    // ID_COMUNA_POSTAL may.
    addTaxpayer(QStringLiteral("2-7"), QStringLiteral("B"),
                {{QStringLiteral("NC_NOMBRE"), QStringLiteral("B")},
                 {QStringLiteral("NC_MATERNO"), QStringLiteral("M")},
                 {QStringLiteral("ID_COMUNA"), QVariant()}});
    person(QStringLiteral("3-5"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"));
    ListContribuyente l;
    l.Contribuyentes();
    // A was added before the bad row and stays; C comes after it and is not reached. A caller that
    // ignores the message sees a short list that looks complete.
    EXPECT_EQ(shortNames(l), QStringList{QStringLiteral("A")});
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
}

TEST_F(Lists, ItemsCarryTheRegimeAndTypeOfTheProgramYear)
{
    const int a = person(QStringLiteral("1-9"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"));
    // A value in the taxpayer's own row that must not come through: no case below expects 4,
    // because the type is looked up by year.
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET ID_TIPOCONTRIB = 4"));
    regime(a, 3, 2019);
    regime(a, 6, 2021);
    type(a, QVariant(), 2021);
    type(a, 8, 2019);

    // The regime is that of the exact year, with no fallback: 2017 has no row and gives 0. The
    // type is 0 in 2021 because its row is Null, and the 8 stored for 2019 is not given for that
    // year.
    struct Case {
        int anio, regimen, tipo;
    } cases[] = {{2021, 6, 0}, {2019, 3, 0}, {2017, 0, 0}};
    for (const Case& k : cases) {
        // The year look-ups use gAnoPrograma, so it has to be set before the fill; changing it
        // later needs a new list.
        gAnoPrograma = static_cast<int16_t>(k.anio);
        ListContribuyente l;
        l.Contribuyentes();
        ASSERT_EQ(l.Count(), 1) << k.anio;
        EXPECT_EQ(l.Item(1)->ID_TIPOREGIM, k.regimen) << k.anio;
        EXPECT_EQ(l.Item(1)->ID_TIPOCONTRIB, k.tipo) << k.anio;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lists, ListsByUserAndCount)
{
    // A belongs to three users, B is deleted, C and D belong to nobody, and D has state 0. Each
    // list below is told apart by one of these differences.
    const int a = person(QStringLiteral("5-1"), QStringLiteral("A"), QStringLiteral("Ana"), QStringLiteral("A"));
    const int b = person(QStringLiteral("4-3"), QStringLiteral("B"), QStringLiteral("Beto"), QStringLiteral("B"), 2);
    const int c = person(QStringLiteral("3-5"), QStringLiteral("C"), QStringLiteral("Carla"), QStringLiteral("C"));
    const int d = person(QStringLiteral("6-K"), QStringLiteral("D"), QStringLiteral("Diego"), QStringLiteral("D"), 0);
    person(QStringLiteral("2-7"), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R"), 1,
           vt::admin::ReservedTaxpayerId);
    assign(7, a);
    assign(7, b);
    assign(8, a);
    assign(9, a);
    assign(7, vt::admin::ReservedTaxpayerId);
    link(a, 2, 2021);
    link(c, 2, 2021);
    link(b, 2, 2021);
    link(d, 2, 2021);

    ListContribuyente usr;
    usr.ContribuyenteUsr(7, -1);
    // Name order here: by RUT, B (4-3) would come before A (5-1).
    EXPECT_EQ(shortNames(usr), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    ListContribuyente usrActive;
    usrActive.ContribuyenteUsr(7, 1);
    EXPECT_EQ(shortNames(usrActive), QStringList{QStringLiteral("A")});

    ListContribuyente free;
    free.ContribuyenteUsr_SinAsig(7);
    // D has no user either, but its state 0 leaves it out; only active taxpayers are offered for
    // assignment.
    EXPECT_EQ(shortNames(free), QStringList{QStringLiteral("C")});

    ListContribuyente prodUsr;
    prodUsr.ContribuyenteProdUsr(2, 2021, 8);
    EXPECT_EQ(shortNames(prodUsr), QStringList{QStringLiteral("A")});

    // Assigned to three users, listed once; assigned to nobody, not listed.
    ListContribuyente prod2;
    // Neither 99 nor 98 matches a user or product set up here, and the list is still filled, so
    // they do not narrow it in this case. The order is by RUT again.
    prod2.ContribuyenteProd2(2, 99, 98, 2021, -1);
    EXPECT_EQ(shortNames(prod2), (QStringList{QStringLiteral("B"), QStringLiteral("A")}));

    // Each lambda has a type of its own; the unary plus turns it into a plain function pointer, so
    // the braced list has one element type and the loop compiles. Every call passes a zero or
    // negative key, which has to give an empty list.
    for (auto fill : {+[](ListContribuyente& l) { l.ContribuyenteUsr(0, 1); },
                      +[](ListContribuyente& l) { l.ContribuyenteUsr_SinAsig(-1); },
                      +[](ListContribuyente& l) { l.ContribuyenteProdUsr(0, 2021, 7); },
                      +[](ListContribuyente& l) { l.ContribuyenteProdUsr(2, 2021, 0); },
                      +[](ListContribuyente& l) { l.ContribuyenteProd2(0, 2, 2, 2021, 1); }}) {
        ListContribuyente l;
        fill(l);
        EXPECT_EQ(l.Count(), 0);
    }

    // The three are A, C and D: state 0 counts, and having no user does not matter.
    ListContribuyente total;
    // Every state but 2, the reserved one left out.
    EXPECT_EQ(total.Total_Contribuyentes(), 3);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Lists, ASecondFillStopsAtItsFirstTaxpayerAlreadyHeld)
{
    person(QStringLiteral("1-9"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A"));
    person(QStringLiteral("2-7"), QStringLiteral("B"), QStringLiteral("B"), QStringLiteral("B"));
    ListContribuyente l;
    l.Contribuyentes();
    l.Contribuyentes();
    EXPECT_EQ(l.Count(), 2);
    // The second fill stops at A, the first key it meets again. Going on to B would have given two
    // messages.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), vt::admin::duplicateKeyText());
}

TEST_F(Lists, SearchListByRutPrefixOrShortName)
{
    // This RUT and the next both begin with 123 but differ in length, which tests the prefix
    // search and the padding of the shorter one.
    const int a =
        person(QStringLiteral("12345678-5"), QStringLiteral("ACME LIMITADA"), QStringLiteral("A"), QStringLiteral("A"));
    const int b = person(QStringLiteral("1234567-4"), QStringLiteral("BETA"), QStringLiteral("B"), QStringLiteral("B"));
    // Longer than the 30 columns the entry keeps for the name, so it is cut.
    const int c = person(QStringLiteral("98765432-1"), QStringLiteral("UN NOMBRE CORTO DE TREINTA Y CINCO X"),
                         QStringLiteral("C"), QStringLiteral("C"));
    const int d =
        person(QStringLiteral("12999999-9"), QStringLiteral("SIN USUARIO"), QStringLiteral("D"), QStringLiteral("D"));
    const int e = addTaxpayer(QString(), QStringLiteral("SINRUT"), {{QStringLiteral("NC_RUT"), QVariant()}});
    person(QStringLiteral("12000000-0"), QStringLiteral("RESERVADO"), QStringLiteral("R"), QStringLiteral("R"), 1,
           vt::admin::ReservedTaxpayerId);
    for (int id : {a, b, c, d, e, vt::admin::ReservedTaxpayerId})
        link(id, 2, 2021);
    // The taxpayer SIN USUARIO is linked above but not assigned here, which is what keeps it out
    // of the whole list.
    for (int id : {a, b, c, e, vt::admin::ReservedTaxpayerId})
        assign(7, id);
    assign(8, a);
    assign(9, a);

    // The entries go one by one to the callback and the collection stays empty, hence the count of
    // 0. They are sorted here, so these checks say nothing about the order in which they arrive.
    auto search = [&](const QString& bsq, int anio = 2021, int estado = 1) {
        ListContribuyente l;
        QStringList entries;
        l.ContribuyenteProd_Bsq(2, static_cast<int16_t>(anio), static_cast<int16_t>(estado), bsq,
                                [&](const QString& entry) { entries << entry; });
        EXPECT_EQ(l.Count(), 0);
        entries.sort();
        return entries;
    };
    // An entry is the short name filled up to 30 columns and then the RUT with dots. A number of
    // seven digits gets a leading zero: 1234567-4 becomes 01.234.567-4.
    const QString acme = QStringLiteral("ACME LIMITADA                 12.345.678-5");
    const QString beta = QStringLiteral("BETA                          01.234.567-4");
    // The prefix is compared with the RUT as stored, without dots: the entries themselves read
    // 12.3 and 01.2.
    EXPECT_EQ(search(QStringLiteral("123")), (QStringList{acme, beta}));
    // Letters search the start of the short name, whatever their case.
    EXPECT_EQ(search(QStringLiteral("be")), QStringList{beta});
    // The prefix is taken as typed: no wildcard, no match inside the text.
    EXPECT_EQ(search(QStringLiteral("%")), QStringList{});
    EXPECT_EQ(search(QStringLiteral("345")), QStringList{});
    // The whole list: once per taxpayer however many users, never one assigned to nobody.
    const QStringList all = search(QString());
    // ACME LIMITADA, BETA, the long name and SINRUT: the first has three users and still counts
    // once, and the reserved taxpayer is missing despite its link and its user.
    ASSERT_EQ(all.size(), 4);
    EXPECT_TRUE(all.contains(QStringLiteral("UN NOMBRE CORTO DE TREINTA Y C98.765.432-1")));
    // A Null RUT does not drop the taxpayer; it is shown as zeros.
    EXPECT_TRUE(all.contains(QStringLiteral("SINRUT                        00.000.000-0")));
    // State and year are always compared.
    EXPECT_EQ(search(QString(), 0), QStringList{});
    // Here -1 is compared as a state and matches nothing, while ContribuyenteProd takes it as
    // every state. Year 0 differs in the same way.
    EXPECT_EQ(search(QString(), 2021, -1), QStringList{});
    EXPECT_EQ(search(QString(), 2021, 2), QStringList{});
    EXPECT_TRUE(messages().isEmpty());
}

} // namespace
