// Checks of a purchase document while it is entered.

#include "books/purchases/ComprasChecks.h"
#include "tests/books/purchases/PurchasesFixture.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

// Stores documents built from the fixture's invoice(), calls one check and compares its answer,
// mostly a return value or a variable passed by reference. The checks depend on session state as
// well as on arguments: the entry mode decides which fields are mandatory, and the period decides
// whether marks separate documents. Tests that need no stored rows, the column slots and the
// withheld VAT, use plain TEST and touch no fixture.
class PurchasesChecks : public PurchasesFixture {
protected:
    int32_t storeTyped(int16_t tipo, const QString& numero)
    {
        RegCom doc = invoice(numero);
        doc.nbTipoDoc = tipo;
        return store(doc);
    }
};

TEST(PurchasesSlots, CodesAndTheirSlots)
{
    // The slots run on without following the codes: 14 gives 4 and 21 gives 6, 62 gives 21 and 64
    // gives 22. Codes just outside a group, such as 15 or 63, give -1.
    const std::pair<int16_t, int16_t> cases[] = {{11, 1},  {14, 4},  {21, 6},  {24, 9},  {41, 10}, {47, 16},
                                                 {48, 17}, {52, 19}, {61, 20}, {62, 21}, {64, 22}, {0, -1},
                                                 {15, -1}, {25, -1}, {49, -1}, {53, -1}, {63, -1}, {65, -1}};
    for (const auto& [codigo, slot] : cases)
        EXPECT_EQ(SlotColumnaCompra(codigo), slot) << codigo;
    // Slot 5, between the groups starting at 11 and 21, belongs to no code in this range.
    for (int16_t codigo = -5; codigo < 200; ++codigo)
        EXPECT_NE(SlotColumnaCompra(codigo), 5) << codigo;
}

TEST_F(PurchasesChecks, HighestNumberOfATypeOverTheYear)
{
    storeTyped(3, QStringLiteral("7"));
    // The leading space and the two digits matter: compared as text, 9 would come after 12, so the
    // highest number has to be found numerically.
    storeTyped(3, QStringLiteral(" 12"));
    storeTyped(3, QStringLiteral("9"));
    storeTyped(0, QStringLiteral("500"));
    double max = -1;
    MaxNumDocCompra(3, max);
    EXPECT_EQ(max, 12);
    // For a type without documents the result is 0, written over the 12 left from the call before.
    MaxNumDocCompra(6, max);
    EXPECT_EQ(max, 0);

    // Upgrades keep numbers that are not numbers; they must not hide the numeric ones.
    storeTyped(3, QStringLiteral("A-15"));
    MaxNumDocCompra(3, max);
    EXPECT_EQ(max, 12);
}

TEST_F(PurchasesChecks, MandatoryFields)
{
    struct Case {
        const char* name;
        int16_t tipoCompra, tipoDoc, tipoIngreso;
        const char *rut, *razon, *numero, *mensaje;
    };
    // The message joins the names of the missing fields. A blank RUT counts as missing, and so
    // does number 0, except in a totalized month, where neither type nor number is asked for.
    // Imports need no supplier.
    const Case cases[] = {
        {"complete", 30, 0, 0, "111111111", "Uno", "15", ""},
        {"no supplier", 30, 0, 0, " ", "", "15", "Debe ingresar : - Rut- Razón Social"},
        {"stamp tax credit needs no supplier", 30, 8, 0, "", "", "0", "Debe ingresar : - Número de Documento"},
        {"import", 31, 0, 0, "", "", "15", ""},
        {"no type", 31, -1, 0, "", "", "15", "Debe ingresar : - Tipo de Documento"},
        {"number not a number", 31, 0, 0, "", "", "x", "Debe ingresar : - Número de Documento"},
        {"totalized", 30, -1, 1, "", "", "0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSesionLibros.nTipoIngreso = c.tipoIngreso;
        RegCom doc;
        doc.nbTipoCompra = c.tipoCompra;
        doc.nbTipoDoc = c.tipoDoc;
        doc.sRut = QString::fromUtf8(c.rut);
        doc.sRazonSocial = QString::fromUtf8(c.razon);
        doc.nlNumDocTXT = QString::fromUtf8(c.numero);
        // The old text must be replaced even when nothing is missing, since callers can read an
        // empty message as a complete document.
        QString mensaje = QStringLiteral("old");
        ValidarDatosDocCompra(doc, mensaje);
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
    }
}

TEST_F(PurchasesChecks, DuplicatesAcrossMonthsButNotAcrossMarksOrTabs)
{
    RegCom doc = invoice(QStringLiteral("77"));
    // Stored in month 2 of establishment 3, while the lookup takes neither, so a duplicate is
    // found wherever it was entered.
    doc.nMesWrk = 2;
    doc.nlNumItemSuc = 3;
    store(doc);
    EXPECT_TRUE(ExisteDocCompra(30, 0, QStringLiteral(" 77 "), QStringLiteral("111111111"), false));
    // Numbers are compared as trimmed text: spaces around 77 are ignored, but 077 is another
    // number.
    EXPECT_FALSE(ExisteDocCompra(30, 0, QStringLiteral("077"), QStringLiteral("111111111"), false));
    EXPECT_FALSE(ExisteDocCompra(30, 0, QStringLiteral("77"), QStringLiteral("111111111"), true));
    EXPECT_FALSE(ExisteDocCompra(31, 0, QStringLiteral("77"), QStringLiteral("111111111"), false));
    EXPECT_FALSE(ExisteDocCompra(30, 0, QStringLiteral("77"), QStringLiteral("222222222"), false));
}

TEST_F(PurchasesChecks, RowsOfATypeInTheMonthCountTheMarksByPeriod)
{
    struct Case {
        int year, month;
        int16_t super, inmueble, count;
    };
    // In December 2014 the marks are ignored and both rows count. In January 2016 they must match
    // exactly: none is without marks, one has both, one has the first alone.
    const Case cases[] = {{2014, 12, 0, 0, 2}, {2016, 1, 0, 0, 0}, {2016, 1, -1, -1, 1}, {2016, 1, -1, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year * 100 + c.month);
        exec(nol(), QStringLiteral("DELETE FROM FacturaCompras"));
        // Both rows are stored under the same period in every round; the case's own period is set
        // afterwards and affects just the counting.
        setPeriod(2016, 1);
        RegCom a = invoice();
        a.bDocSuper = true;
        a.bINMUEBLE = true;
        store(a);
        RegCom b = invoice();
        b.bDocSuper = true;
        store(b);
        setPeriod(c.year, c.month);
        EXPECT_TRUE(ExisteCompraTipoMes(1, 10, 30, 0, 0));
        EXPECT_FALSE(ExisteCompraTipoMes(1, 10, 30, -1, 0));
        EXPECT_EQ(ContarCompraTipoMes(1, 10, 30, 0, 0, c.super, c.inmueble), c.count);
    }
    // With the table gone the count falls back to 0, and the failure can be told from a real 0
    // only through gMensaje.
    exec(nol(), QStringLiteral("DROP TABLE FacturaCompras"));
    EXPECT_EQ(ContarCompraTipoMes(1, 10, 30, 0, 0, 0, 0), 0);
    EXPECT_TRUE(gMensaje.startsWith(QStringLiteral("Error "))) << gMensaje.toStdString();
}

TEST(PurchasesWithheldVat, AdjustmentAgainstTheBase)
{
    struct Case {
        double base;
        int16_t modo;
        double t, p, wantT, wantP;
        const char* starts; // the message's beginning, "" for none
    };
    // Mode 0 sets the total to the base and the partial to 0, with a message if the total
    // differed. Mode 1 clears the total and keeps a partial below the base: 300 of 1000 stays,
    // 1000 becomes 0. Mode 2 changes nothing. With base 0 both end at 0, with a message if
    // something was entered.
    const Case cases[] = {
        {1000, 0, 1200, 50, 1000, 0, "El monto del IVA Total Retenido a terceros no puede ser superior"},
        {1000, 0, 0, 0, 1000, 0, "Si modifica el monto del IVA Total Retenido por un monto menor"},
        {1000, 0, 1000, 40, 1000, 0, ""},
        {1000, 1, 1000, 300, 0, 300, ""},
        {1000, 1, 0, 1000, 0, 0, "Si modifica el monto del IVA Parcial Retenido por un monto mayor"},
        {1000, 2, 5, 6, 5, 6, ""},
        {0, 1, 10, 0, 0, 0, "El Total del IVA Retenido, no puede ser superior"},
        {0, 0, 10, 5, 0, 0, "El Total del IVA Retenido, no puede ser superior"},
        {0, 0, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(c.base).arg(c.modo).arg(c.t).arg(c.p).toStdString());
        double t = c.t, p = c.p;
        QString mensaje;
        AjustarIvaRetenido(c.base, c.modo, t, p, mensaje);
        EXPECT_EQ(t, c.wantT);
        EXPECT_EQ(p, c.wantP);
        if (*c.starts)
            EXPECT_TRUE(mensaje.startsWith(QString::fromUtf8(c.starts))) << mensaje.toStdString();
        else
            EXPECT_TRUE(mensaje.isEmpty()) << mensaje.toStdString();
    }
    double t = 10, p = 5;
    QString mensaje;
    // With both amounts entered against a base of 0, the message has to name the two of them at
    // its end.
    AjustarIvaRetenido(0, 0, t, p, mensaje);
    EXPECT_TRUE(mensaje.endsWith(QStringLiteral("IVA Retenido Total e IVA Retenido Parcial.")));
}

} // namespace
} // namespace vt::test
