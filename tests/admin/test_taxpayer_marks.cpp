// Product links and the in-use marks by which one user at a time works on a taxpayer: the
// operations, the test-and-take between two connections, the taxpayer window's taking step and
// the monthly archiving.
#include "admin/Contribuyente.h"
#include "admin/TaxpayerTake.h"
#include "tests/admin/TaxpayerTestRows.h"

#include <atomic>
#include <latch>
#include <thread>

namespace {

using vt::admin::ChoiceResult;
using vt::admin::TakeResult;
using vt::admin::TaxpayerHold;

class Marks : public vt::test::TaxpayerRegister {
protected:
    qlonglong openMarks(const QString& where = QStringLiteral("1=1"), const QVariantList& params = {})
    {
        return count(QStringLiteral("ADM_NCONTRIB_SESION"), QStringLiteral("UCP_ESTADO = 1 AND ") + where, params);
    }
    double mark(int prod, int user, int contrib, int estado = 1, const QVariant& fin = QVariant())
    {
        install.exec(QStringLiteral("INSERT INTO ADM_NCONTRIB_SESION (ID_PROD, ID_USUARIO, ID_CONTRIB, UCP_ESTADO, "
                                    "UCP_INICIO, UCP_TERMINO) VALUES (?, ?, ?, ?, '2021-03-01 10:00:00', ?)"),
                     {prod, user, contrib, estado, fin});
        return static_cast<double>(install.lastId());
    }
};

TEST_F(Marks, ProductLinksAreAddedOnceAndNeverRemovedFromTheReservedTaxpayer)
{
    Contribuyente c;
    EXPECT_TRUE(c.ADDProd(12, 2, 2021));
    EXPECT_FALSE(c.ADDProd(12, 2, 2021));
    EXPECT_EQ(count(QStringLiteral("ADM_PROD_POR_NCONTRIB")), 1);
    EXPECT_TRUE(c.DELProd(12, 2, 2021));
    EXPECT_TRUE(c.ADDProd(12, 2, 2021));

    link(vt::admin::ReservedTaxpayerId, 2, 2021);
    EXPECT_TRUE(c.DELProd(vt::admin::ReservedTaxpayerId, 2, 2021));
    EXPECT_EQ(count(QStringLiteral("ADM_PROD_POR_NCONTRIB"), QStringLiteral("ID_CONTRIB = ?"),
                    {vt::admin::ReservedTaxpayerId}),
              1);
    for (auto [a, b, y] : {std::tuple{0, 2, 2021}, {12, 0, 2021}, {12, 2, 0}}) {
        EXPECT_FALSE(c.ADDProd(a, b, static_cast<int16_t>(y)));
        EXPECT_FALSE(c.DELProd(a, b, static_cast<int16_t>(y)));
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Marks, OnlyOtherUsersOpenMarksInTheSameProductCount)
{
    Contribuyente c;
    double key = 0;
    ASSERT_TRUE(c.AbrirTomaXUsrProd(2, 7, 12, key));
    EXPECT_GT(key, 0);
    mark(4, 9, 12); // another product

    int32_t holder = -1;
    EXPECT_FALSE(c.TomadoXUsrProd(2, 7, 12, holder));
    EXPECT_EQ(holder, 0);
    EXPECT_TRUE(c.TomadoXUsrProd(2, 8, 12, holder));
    EXPECT_EQ(holder, 7);
    // The certificates check asks as the reserved user: every real user's mark counts.
    EXPECT_TRUE(c.TomadoXUsrProd(4, vt::admin::ReservedUserId, 12, holder));
    EXPECT_EQ(holder, 9);

    ASSERT_TRUE(c.CerrarTomaXUsrProd(key));
    EXPECT_FALSE(c.TomadoXUsrProd(2, 8, 12, holder));
    EXPECT_EQ(holder, 0);
    // Closing again stamps a new end and still succeeds; an unknown key changes nothing.
    EXPECT_TRUE(c.CerrarTomaXUsrProd(key));
    EXPECT_TRUE(c.CerrarTomaXUsrProd(123456));
    EXPECT_FALSE(c.CerrarTomaXUsrProd(0));

    double none = 5;
    EXPECT_FALSE(c.AbrirTomaXUsrProd(2, 0, 12, none));
    EXPECT_EQ(none, 0);
    holder = 5;
    EXPECT_FALSE(c.TomadoXUsrProd(0, 8, 12, holder));
    EXPECT_EQ(holder, 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Marks, Cerrar2ClosesEveryMarkOfTheUserInTheProductOnly)
{
    Contribuyente c;
    double k1 = 0;
    double k2 = 0;
    ASSERT_TRUE(c.AbrirTomaXUsrProd(2, 7, 12, k1));
    ASSERT_TRUE(c.AbrirTomaXUsrProd(2, 7, 12, k2));
    EXPECT_GT(k2, k1);
    mark(4, 7, 12);
    mark(2, 8, 13);
    c.Cerrar2TomaXUsrProd(2, 7);
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 7 AND ID_PROD = 2")), 0);
    EXPECT_EQ(openMarks(), 2);
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION"), QStringLiteral("UCP_ESTADO = 0 AND UCP_TERMINO IS NULL")),
              0);
}

TEST_F(Marks, TakeIfFreeRefusesAnotherUsersTaxpayerAndLetsTheHolderTakeItAgain)
{
    Contribuyente c;
    int32_t holder = 0;
    double key = 0;
    EXPECT_EQ(c.takeIfFree(2, 7, 12, holder, key), TakeResult::Taken);
    const double first = key;
    EXPECT_GT(first, 0);
    EXPECT_EQ(c.takeIfFree(2, 8, 12, holder, key), TakeResult::HeldByOther);
    EXPECT_EQ(holder, 7);
    EXPECT_EQ(key, 0);
    // His own mark never refuses the holder; another product is free.
    EXPECT_EQ(c.takeIfFree(2, 7, 12, holder, key), TakeResult::Taken);
    EXPECT_EQ(c.takeIfFree(4, 8, 12, holder, key), TakeResult::Taken);
    EXPECT_EQ(openMarks(QStringLiteral("ID_PROD = 2 AND ID_USUARIO = 8")), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Marks, TwoWorkstationsTakingTheSameTaxpayerAtOnceGetOneMark)
{
    constexpr int Rounds = 15;
    for (int round = 0; round < Rounds; ++round) {
        const int contrib = 100 + round;
        std::latch start(2);
        std::atomic<int> taken{0};
        std::atomic<int> refused{0};
        auto workstation = [&](int user) {
            Contribuyente c;
            int32_t holder = 0;
            double key = 0;
            start.arrive_and_wait();
            switch (c.takeIfFree(2, user, contrib, holder, key)) {
            case TakeResult::Taken: ++taken; break;
            case TakeResult::HeldByOther:
                if (holder == (user == 7 ? 8 : 7))
                    ++refused;
                break;
            case TakeResult::Failed: break;
            }
        };
        std::thread a(workstation, 7);
        std::thread b(workstation, 8);
        a.join();
        b.join();
        EXPECT_EQ(taken.load(), 1) << "round " << round;
        EXPECT_EQ(refused.load(), 1) << "round " << round;
        EXPECT_EQ(openMarks(QStringLiteral("ID_CONTRIB = ?"), {contrib}), 1) << "round " << round;
    }
}

class TakingStep : public Marks {
protected:
    int holderUser = 0;
    void SetUp() override
    {
        holderUser = install.addUser(QStringLiteral("ana"), QString(), 1, 1, 0, QStringLiteral("Ana María"));
    }
};

TEST_F(TakingStep, ARefusalNamesTheHolderKeepsTheTaxpayerHeldAndTheNextConfirmationTestsAgain)
{
    Contribuyente other;
    double holderKey = 0;
    ASSERT_TRUE(other.AbrirTomaXUsrProd(2, holderUser, 12, holderKey));

    TaxpayerHold hold{11, 0};
    Contribuyente mine;
    ASSERT_TRUE(mine.AbrirTomaXUsrProd(2, 5, 11, hold.heldMarkId));

    EXPECT_EQ(vt::admin::takeChosenTaxpayer(2, 5, 12, hold), ChoiceResult::Refused);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().first(), vt::admin::takenByOtherText(QStringLiteral("Ana María Paterno Materno")));
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
    // The taxpayer still open is still held by this run, under the same mark.
    const TaxpayerHold before = hold;
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 5")), 1);
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 5 AND ID_CONTRIB = 11")), 1);
    EXPECT_EQ(hold.taxpayerId, 11);
    EXPECT_EQ(hold.heldMarkId, before.heldMarkId);
    // Confirming it again is another period of it: nothing released or taken.
    EXPECT_EQ(vt::admin::takeChosenTaxpayer(2, 5, 11, hold), ChoiceResult::SameTaxpayer);

    // Confirming the refused taxpayer again is tested again: still refused while held...
    EXPECT_EQ(vt::admin::takeChosenTaxpayer(2, 5, 12, hold), ChoiceResult::Refused);
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 5 AND ID_CONTRIB = 11")), 1);
    // ...and taken once the holder lets it go, the one before let go then.
    ASSERT_TRUE(other.CerrarTomaXUsrProd(holderKey));
    EXPECT_EQ(vt::admin::takeChosenTaxpayer(2, 5, 12, hold), ChoiceResult::Opened);
    EXPECT_GT(hold.heldMarkId, 0);
    EXPECT_EQ(hold.taxpayerId, 12);
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 5")), 1);
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 5 AND ID_CONTRIB = 12")), 1);

    // Another period of the taxpayer held: nothing released or taken.
    const double held = hold.heldMarkId;
    EXPECT_EQ(vt::admin::takeChosenTaxpayer(2, 5, 12, hold), ChoiceResult::SameTaxpayer);
    EXPECT_EQ(hold.heldMarkId, held);
    EXPECT_EQ(openMarks(QStringLiteral("ID_USUARIO = 5")), 1);
}

TEST_F(TakingStep, ADatabaseFailureRefusesTheOpeningWithTheDatabasesMessage)
{
    install.exec(QStringLiteral("DROP TABLE ADM_NCONTRIB_SESION"));
    TaxpayerHold hold{11, 7};
    EXPECT_EQ(vt::admin::takeChosenTaxpayer(2, 5, 12, hold), ChoiceResult::Failed);
    EXPECT_EQ(hold.taxpayerId, 11) << "the run is still on the taxpayer it had open";
    EXPECT_EQ(hold.heldMarkId, 7);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Critical);
    EXPECT_FALSE(messages().first().isEmpty());
}

TEST_F(TakingStep, WithoutTheProgramsProductTheTaxpayerOpensHoldingNoMark)
{
    // The product of the year is not registered (id 0): no mark can be kept, and the taxpayer
    // still opens rather than being refused without a word.
    TaxpayerHold hold{11, 0};
    Contribuyente mine;
    ASSERT_TRUE(mine.AbrirTomaXUsrProd(2, 5, 11, hold.heldMarkId));
    EXPECT_EQ(vt::admin::takeChosenTaxpayer(0, 5, 12, hold), ChoiceResult::Opened);
    EXPECT_EQ(hold.taxpayerId, 12);
    EXPECT_EQ(hold.heldMarkId, 0);
    EXPECT_EQ(openMarks(), 0); // the previous taxpayer was released all the same
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Marks, MonthlyArchivingMovesOnlyClosedMarks)
{
    const double closed1 = mark(2, 7, 12, 0, QStringLiteral("2021-03-01 12:00:00"));
    const double open = mark(2, 8, 13, 1);
    const double closed2 = mark(4, 9, 14, 0, QStringLiteral("2021-03-02 12:00:00"));
    Contribuyente c;
    ASSERT_TRUE(c.PasarHistSesContr(5));

    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION")), 1);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT ID_SESION_UCP FROM ADM_NCONTRIB_SESION")).toDouble(), open);
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO")), 2);
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO"),
                    QStringLiteral("ID_SESION_UCP = ? AND ID_PROD = 2 AND ID_USUARIO = 7 AND ID_CONTRIB = 12 AND "
                                   "UCP_ESTADO = 0 AND UCP_INICIO = '2021-03-01 10:00:00' AND "
                                   "UCP_TERMINO = '2021-03-01 12:00:00'"),
                    {closed1}),
              1);
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO"), QStringLiteral("ID_SESION_UCP = ?"), {closed2}),
              1);
    EXPECT_EQ(install.scalar(QStringLiteral("SELECT CONST_VALOR FROM ADM_CONSTANTE WHERE ID_CONST = 3")).toString(),
              QStringLiteral("5"));

    // The working user's taxpayer stays taken for the others.
    int32_t holder = 0;
    EXPECT_TRUE(c.TomadoXUsrProd(2, 7, 13, holder));
    EXPECT_EQ(holder, 8);

    // A second archiving moves nothing twice.
    ASSERT_TRUE(c.PasarHistSesContr(6));
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO")), 2);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(Marks, AFailedArchivingMovesNothing)
{
    mark(2, 7, 12, 0, QStringLiteral("2021-03-01 12:00:00"));
    install.exec(QStringLiteral("DROP TABLE ADM_CONSTANTE"));
    Contribuyente c;
    EXPECT_FALSE(c.PasarHistSesContr(5));
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION")), 1);
    EXPECT_EQ(count(QStringLiteral("ADM_NCONTRIB_SESION_HISTORICO")), 0);
    EXPECT_EQ(messages().size(), 1);
}

} // namespace
