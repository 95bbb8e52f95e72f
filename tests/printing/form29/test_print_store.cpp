// The name/value store of the printed forms.
#include "platform/msg/ScriptedMessages.h"
#include "printing/form29/PrintStore.h"
#include "tests/support/TempInstall.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A fresh fixture object is built for each test, so each one starts with an empty store. The
// scripted messages record the boxes the store raises, which lets a test read the refusal text and
// count the boxes.
class NameValueStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<TablaImpresion> store_ = std::make_unique<TablaImpresion>();
    vt::msg::ScopedScriptedMessages messages_;
};

TEST_F(NameValueStoreTest, StoresTrimmedAndReplacesInPlace)
{
    GuardaVar(*store_, QStringLiteral(" Rut "), QStringLiteral(" 12.345.678-5 "));
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("Rut")), "12.345.678-5");
    // Entries count from 1, and the name is trimmed as well as the value.
    EXPECT_EQ(store_->Var[1].Nombre, "Rut");

    GuardaVar(*store_, QStringLiteral("Mes"), QStringLiteral("Enero"));
    GuardaVar(*store_, QStringLiteral("Mes"), QStringLiteral("Febrero"));
    // The second Mes overwrites the first, so the count covers Rut and Mes only.
    EXPECT_EQ(store_->Cantidad, 2);
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("Mes")), "Febrero");
    // Lookup is case sensitive, and a miss reads as an empty string, not as an error.
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("rut")), "");
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("Nunca")), "");
}

TEST_F(NameValueStoreTest, ListsGoToTheNextFreePositions)
{
    GuardaVar(*store_, QStringLiteral("Rut"), QStringLiteral("1"));
    // The list is read from index 1, so the first element is only a filler: TIDU1 takes "10" and
    // TIDU3 takes "30".
    const QString values[] = {QString(), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")};
    GuardaVarLista(*store_, QStringLiteral("TIDU"), values, 3);
    ASSERT_EQ(store_->Cantidad, 4);
    EXPECT_EQ(store_->Var[2].Nombre, "TIDU1");
    EXPECT_EQ(store_->Var[3].Nombre, "TIDU2");
    EXPECT_EQ(store_->Var[4].Nombre, "TIDU3");
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("TIDU3")), "30");
}

TEST_F(NameValueStoreTest, FullAt1499Entries)
{
    // Fills the store exactly to its limit; the last entry that fits must not raise a box.
    for (int i = 1; i <= 1499; ++i)
        GuardaVar(*store_, QStringLiteral("N%1").arg(i), QString::number(i));
    EXPECT_EQ(store_->Cantidad, 1499);
    EXPECT_TRUE(messages_->boxTexts().isEmpty());

    GuardaVar(*store_, QStringLiteral("Nuevo"), QStringLiteral("x"));
    EXPECT_EQ(store_->Cantidad, 1499);
    // A 1500th distinct name is dropped with a single box, and the count stays put.
    EXPECT_EQ(messages_->boxTexts(), QStringList{QStringLiteral("E_VAL_FULL")});
    EXPECT_EQ(messages_->lastBox()->icon, vt::msg::Icon::None);
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("Nuevo")), "");

    // Replacing needs no free position, so a full store still accepts a known name. The one box
    // counted below is the earlier refusal.
    GuardaVar(*store_, QStringLiteral("N1499"), QStringLiteral("cambiado"));
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("N1499")), "cambiado");
    EXPECT_EQ(messages_->boxTexts().size(), 1);
}

TEST_F(NameValueStoreTest, ReservedNamesReadThePrintedCodeTexts)
{
    vt::test::TempInstall install;
    GuardaVar(*store_, QStringLiteral("x_abc"), QStringLiteral("no"));
    // A value stored under this reserved name cannot be read back.
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("x_abc")), "");

    // The number after x_Tidu_ is a zero-based index into this list, so 1 gives " uno ", trimmed
    // on reading.
    gNombresImpresionF29 = {QStringLiteral("cero"), QStringLiteral(" uno "), QStringLiteral("dos")};
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("x_Tidu_1")), "uno");
    EXPECT_EQ(LeeVar(*store_, QStringLiteral(" x_Tidu_2 ")), "dos");
    // Index 7 lies past the three texts and gives an empty string; the prefix is case sensitive
    // too.
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("x_Tidu_7")), "");
    EXPECT_EQ(LeeVar(*store_, QStringLiteral("x_tidu_1")), "");
}

} // namespace
