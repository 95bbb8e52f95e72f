// The national sales by document type for the printed front: documents of the establishments
// entered one by one plus the typed counts, the scope switch, what is left out, the prefix of the
// typed counts' names and a definitions database that cannot be read.
#include "form29/feed/ActivitySales.h"
#include "session/PrintState.h"
#include "tests/form29/feed/FeedFixture.h"

#include <QFile>

namespace {

using vt::test::FeedFixture;

class ActivitySales : public FeedFixture {
protected:
    // Establishment 1 entered document by document, 2 as totals, in March.
    void twoEstablishments()
    {
        execDef("DELETE FROM SucDetalles WHERE nMesWrk = 3");
        establecimiento(1, 3, 0, 0);
        establecimiento(2, 3, 0, 1);
    }
    const std::array<double, 3>& figures(int16_t interruptor, int32_t suc, int16_t tipo)
    {
        gVentasActividadF29[size_t(tipo)] = {-1, -1, -1};
        VentasAfectasPorActividad(interruptor, 3, suc, tipo);
        return gVentasActividadF29[size_t(tipo)];
    }
};

TEST_F(ActivitySales, DocumentsAndTypedCountsByScope)
{
    twoEstablishments();
    for (int i = 0; i < 3; ++i)
        ventaNac({{"nbActiv", 0}, {"ndTotNeto", 1000}, {"ndIVA", 190}});
    ventaNac({{"nbActiv", 0}, {"nlNumItemSuc", 2}, {"ndTotNeto", 500}, {"ndIVA", 95}});
    valor(4, "ndNumDocFacCP", 5, 2);

    struct Case {
        const char* name;
        int16_t interruptor;
        int32_t suc;
        std::array<double, 3> expected;
    };
    const Case cases[] = {
        // the totals establishment's document is not counted by the join, only its typed count
        {"whole taxpayer", 0, 1, {3 + 5, 3500, 665}},
        {"establishment in work only: its typed counts", 1, 2, {5, 500, 95}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(figures(c.interruptor, c.suc, 0), c.expected);
    }
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(ActivitySales, WhatIsLeftOut)
{
    ventaNac({{"nbActiv", 1}, {"bNula", -1}, {"ndTotNeto", 9000}, {"ndIVA", 1710}});      // void
    ventaNac({{"nbActiv", 1}, {"nEstadoFact", 1}, {"ndTotNeto", 9000}, {"ndIVA", 1710}}); // not accepted
    ventaNac({{"nbActiv", 7}, {"ndTotNeto", 9000}, {"ndIVA", 1710}});                     // unknown class
    ventaNac({{"nbActiv", 1}, {"ndTotNeto", 1000}, {"ndIVA", 190}});
    // a class whose VAT sums to 0: counted, adds no amounts
    ventaNac({{"nbActiv", 2}, {"ndTotNeto", 400}, {"ndIVA", 0}});
    EXPECT_EQ(figures(0, 1, 0), (std::array<double, 3>{2, 1000, 190}));

    // notes without VAT are not counted (invoices are), though their class's amounts take them
    ventaNac({{"nbTipoDoc", 2}, {"nbActiv", 0}, {"ndTotNeto", 300}, {"ndIVA", 0}});
    ventaNac({{"nbTipoDoc", 2}, {"nbActiv", 0}, {"ndTotNeto", 100}, {"ndIVA", 19}});
    EXPECT_EQ(figures(0, 1, 2), (std::array<double, 3>{1, 400, 19}));
    EXPECT_EQ(figures(0, 1, 1), (std::array<double, 3>{0, 0, 0}));
}

TEST_F(ActivitySales, TypedCountsMatchTheirNamesPrefix)
{
    struct Case {
        const char* campo;
        double expected;
    };
    const Case cases[] = {
        {"ndNumDocFacCP", 7},    // itself and the longer name of the same 13 characters
        {"ndNumDocFacCP_NG", 7}, // only its first 13 characters count
        {"ndNumDocFacSP", 0},    // another class
        {"ndNumDocFacC_", 0},    // "_" is a character here, not a wildcard
    };
    valor(4, "ndNumDocFacCP", 5);
    valor(4, "ndNumDocFacCP_NG", 2);
    valor(4, "ndNumDocFacCX", 11);
    valor(3, "ndNumDocFacCP", 13);       // the purchases book
    valor(4, "ndNumDocFacCP", 17, 1, 4); // another month
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campo);
        double suma = -1;
        SumaValoresMensualesPrefijo(0, 4, 3, 1, QString::fromLatin1(c.campo), suma);
        EXPECT_EQ(suma, c.expected);
    }
}

TEST_F(ActivitySales, AnUnreadableDefinitionsDatabaseCountsNothingAndSaysSo)
{
    valor(4, "ndNumDocFacCP", 5);
    ventaNac({{"nbActiv", 0}, {"ndTotNeto", 1000}, {"ndIVA", 190}});
    ASSERT_TRUE(QFile::remove(gSesionLibros.sRutaDefinicion));
    double cantidad = -1;
    ContarDocumentosVentaNac(0, 3, 1, 0, 0, cantidad);
    EXPECT_EQ(cantidad, 0); // the typed counts are not read either
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith("Error : ")) << boxes().front().toStdString();
}

TEST_F(ActivitySales, ADefinitionsPathWithAnApostropheIsRead)
{
    const QString quoted = folder + QStringLiteral("/Def'L2021.mdb");
    ASSERT_TRUE(QFile::rename(gSesionLibros.sRutaDefinicion, quoted));
    gSesionLibros.sRutaDefinicion = quoted;
    ventaNac({{"nbActiv", 3}, {"ndTotNeto", 1000}, {"ndIVA", 190}});
    EXPECT_EQ(figures(0, 1, 0), (std::array<double, 3>{1, 1000, 190}));
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

} // namespace
