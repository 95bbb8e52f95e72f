// The error record with its warning.
#include "common/ErrorRecord.h"
#include "platform/msg/ScriptedMessages.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ErrorRecord, PreparedMessageShownAsWarning)
{
    vt::msg::ScopedScriptedMessages messages;
    gRegistroError = RegistroError{};
    gRegistroError.Sistema = QStringLiteral("Linux");
    gRegistroError.NumeroError = 76;
    gRegistroError.Detalle = QStringLiteral("/x");
    PreparaMensaje(QStringLiteral("Hola"));
    // PreparaMensaje resets the number and detail and sets origin and time, but leaves Sistema as
    // it was.
    EXPECT_EQ(gRegistroError.NumeroError, 0);
    EXPECT_EQ(gRegistroError.Origen, "Vantorel");
    EXPECT_EQ(gRegistroError.Detalle, "");
    EXPECT_EQ(gRegistroError.Sistema, "Linux");
    EXPECT_FALSE(gRegistroError.FechaHora.isEmpty());

    MuestraMensaje(48);
    const auto* box = messages->lastBox();
    // The test stops here when no box was shown, since the lines below read through the pointer.
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text, "Advertencia: Hola");
    EXPECT_EQ(box->icon, vt::msg::Icon::Exclamation);
    EXPECT_EQ(box->title, "Vantorel");
}

TEST(ErrorRecord, ErrorNumberReplacesTheDescription)
{
    vt::msg::ScopedScriptedMessages messages;
    gRegistroError = RegistroError{};
    // With a number other than 0 the text of that error is shown and Descripcion is passed over.
    gRegistroError.NumeroError = 53;
    gRegistroError.Descripcion = QStringLiteral("lo que sea");
    MuestraMensaje(48);
    EXPECT_EQ(messages->lastBox()->text, QStringLiteral("Advertencia: ") + vt::runtimeErrorText(53));
    EXPECT_EQ(vt::runtimeErrorText(53), "No se encontró el archivo");
    // The record is global, so error 53 left in it would reach whatever runs next in this process.
    gRegistroError = RegistroError{};
}

} // namespace
