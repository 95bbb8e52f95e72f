// The sub-dialogs' checks: APV cap, insurance proposal and caps, other discounts' cells and caps.

#include "books/remunerations/RemSubdialogos.h"
#include "platform/locale/Locale.h"

#include <gtest/gtest.h>

namespace {

TEST(RemSubdialogs, ApvCap)
{
    struct Case {
        double tope, depo, cotiza;
        bool ok;
        const char* inicio;
    } cases[] = {
        {1000, 600, 400, true, ""},
        {1000, 600, 401, false, "Recuerde que el Total"},
        {0, 0, 0, false, "No se puede registrar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depo + c.cotiza);
        double depo = c.depo, cotiza = c.cotiza;
        QString mensaje;
        EXPECT_EQ(ValidaTopeAPV(c.tope, depo, cotiza, mensaje), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8(c.inicio)));
        }
        EXPECT_EQ(depo + cotiza, c.ok ? c.depo + c.cotiza : 0);
    }
}

TEST(RemSubdialogs, InsuranceProposalsAndCaps)
{
    struct Propuesta {
        double base, empleado, empleador;
    } propuestas[] = {{100000, 600, 2400}, {100083, 600, 2402}, {0, 0, 0}};
    for (const Propuesta& p : propuestas) {
        double per = -1, emp = -1;
        ProponerSeguro(p.base, per, emp);
        EXPECT_EQ(per, p.empleado) << p.base;
        EXPECT_EQ(emp, p.empleador) << p.base;
    }
    struct Case {
        int16_t parte;
        double base, tope, per, emp;
        bool ok;
        double perDespues;
    } cases[] = {
        {0, 1000, 5000, 1000, 1000, true, 1000}, // equal to the base passes
        {1, 1000, 5000, 1001, 0, false, 1001},   // above the base stays for correction
        {1, 1000, 500, 600, 0, false, 600},      // above the remaining earnings
        {2, 1000, 500, 600, 1001, false, 600},   // the employer's part only against the base
        {2, 1000, 500, 600, 900, true, 600},     {1, 1000, 0, 600, 0, false, 0}, // nothing left: the part is cleared
        {0, 0, 5000, 300, 200, true, 0},                                         // no base: both cleared silently
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.per);
        double per = c.per, emp = c.emp;
        QString mensaje;
        EXPECT_EQ(ValidaSeguro(c.parte, c.base, c.tope, per, emp, mensaje), c.ok) << mensaje.toStdString();
        EXPECT_EQ(per, c.perDespues);
    }
}

// A cell holds the number its editor read, or a text typed the Chilean way.
TEST(RemSubdialogs, OtherDiscountAmountCells)
{
    const vt::locale::ScopedRegionalSettings chile(vt::locale::RegionalSettings::chile());
    struct Case {
        QVariant celda;
        bool ok;
        double monto;
        const char* mensaje;
    } cases[] = {
        {0.4, false, 0, "El Monto debe ser distinto de cero."},
        {0.5, true, 1, ""},
        {-3, false, 0, "El Monto debe ser Positivo."},
        {QStringLiteral("1.500"), true, 1500, ""},
        {QStringLiteral("0,5"), true, 1, ""},
        {QStringLiteral("1.5"), false, 0, "El Monto debe ser Numérico."},
        {QString(), false, 0, "El Monto debe ser Numérico."},
        {QStringLiteral("abc"), false, 0, "El Monto debe ser Numérico."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.celda.toString().toStdString());
        double monto = -1;
        QString mensaje;
        EXPECT_EQ(revisaMontoDescuento(c.celda, monto, mensaje), c.ok);
        EXPECT_EQ(monto, c.monto);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
    }
}

TEST(RemSubdialogs, OtherDiscountCaps)
{
    // Total earnings 1000, deductions 300, unassigned amount stored 200, no other row.
    double monto = 500;
    EXPECT_TRUE(topeFilaDescuento(0, 0, 200, 300, 1000, monto));
    EXPECT_EQ(monto, 500);
    monto = 501;
    EXPECT_FALSE(topeFilaDescuento(0, 0, 200, 300, 1000, monto));
    EXPECT_EQ(monto, 500);
    // Changing a row from 100 to 150 counts it once.
    monto = 150;
    EXPECT_TRUE(topeFilaDescuento(100, 100, 200, 300, 1000, monto));

    // The unassigned amount against catalogue rows of 400 (and of 800).
    double sin = 300;
    EXPECT_TRUE(ValidaTopeSinDescuento(400, 300, 1000, sin));
    sin = 301;
    EXPECT_FALSE(ValidaTopeSinDescuento(400, 300, 1000, sin));
    EXPECT_EQ(sin, 300);
    sin = 1;
    EXPECT_FALSE(ValidaTopeSinDescuento(800, 300, 1000, sin));
    EXPECT_EQ(sin, 0);
}

} // namespace
