// The entry points that compute the books of a month and write the book-totals file: which
// sections each writes, what a one-establishment or another month's run leaves alone, the
// hourglass, and the definitions database reached by a path of any text.
#include "form29/feed/BookTotalsFile.h"
#include "form29/feed/PurchaseFigures.h"
#include "form29/feed/SalesFigures.h"
#include "platform/ini/Ini.h"
#include "session/FeedState.h"
#include "session/SalesState.h"
#include "tests/form29/feed/FeedFixture.h"

namespace {

class EntryPoints : public vt::test::FeedFixture {
protected:
    void SetUp() override
    {
        FeedFixture::SetUp();
        exec(QStringLiteral("INSERT INTO Remuneraciones (nMesWrk, nlNumItemSuc, sRut, ndImptoUnico, "
                            "ndMayRetSolicitada, ndCotizacAdicio) VALUES (3, 1, '1', 480, 0, 0)"));
        exec(QStringLiteral("INSERT INTO Retenciones (nMesWrk, nlNumItemSuc, sRut, nbTipo, ndBruto, ndImpto) "
                            "VALUES (3, 1, '1', 30, 1000, 0)"));
        compra({{"ndNetoOtros", 1000}, {"ndTotNeto", 1000}, {"ndIvaOtros", 190}, {"ndIVA", 190}, {"ndBase744", 1000}});
        ventaNac({{"ndTotNeto", 2000}, {"ndIVA", 380}});
        gPorcentajeCod544 = 0.63;
    }

    // The file without one section, to compare the rest byte for byte.
    static QByteArray without(const QByteArray& file, const QByteArray& section)
    {
        const qsizetype from = file.indexOf("[" + section + "]");
        if (from < 0)
            return file;
        qsizetype to = file.indexOf("\r\n[", from);
        to = to < 0 ? file.size() : to + 2;
        return file.left(from) + file.mid(to);
    }
    QString read(const char* section, const char* key, const QString& file = QString())
    {
        return vt::ini::readString(file.isEmpty() ? totalsFile() : file, QLatin1String(section), QLatin1String(key));
    }
};

TEST_F(EntryPoints, AllBooksWriteTheFourSectionsUnderTheHourglass)
{
    GrabaIniLibros(3, 2021);
    EXPECT_EQ(vt::ini::sectionNames(totalsFile()), (QStringList{"Remuneraciones", "Retenciones", "Compras", "Ventas"}));
    EXPECT_EQ(read("Remuneraciones", "ndMonc48"), "480");
    EXPECT_EQ(read("Retenciones", "ndMonc50"), "1000");
    EXPECT_EQ(read("Compras", "ndFac_Impto"), "190");
    EXPECT_EQ(read("Compras", "ndc544POR"), "630");
    EXPECT_EQ(read("Ventas", "ndImpFacCP"), "380");
    EXPECT_EQ(gRsF29.value("ndc544A").toDouble(), 630);
    EXPECT_EQ(install.messages().busyMaxDepth(), 1);
    EXPECT_EQ(install.messages().busyDepth(), 0);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();
}

TEST_F(EntryPoints, OneBookChangesOnlyItsSection)
{
    GrabaIniLibros(3, 2021);
    const QByteArray before = bytes(totalsFile());
    exec(QStringLiteral("UPDATE Retenciones SET ndBruto = 2500"));
    compra({{"ndNetoOtros", 5}, {"ndTotNeto", 5}, {"ndIvaOtros", 1}, {"ndIVA", 1}});
    TraspasaLibroF29(3, 2021, 2);
    const QByteArray after = bytes(totalsFile());
    EXPECT_EQ(read("Retenciones", "ndMonc50"), "2500");
    EXPECT_EQ(without(after, "Retenciones"), without(before, "Retenciones"));

    for (int16_t libro : {0, 5}) {
        TraspasaLibroF29(3, 2021, libro);
        EXPECT_EQ(bytes(totalsFile()), after) << libro;
    }
    EXPECT_EQ(install.messages().busyDepth(), 0);
}

TEST_F(EntryPoints, OnlyAWholeTaxpayerRunOfTheWorkingMonthWritesTheFuelTransfer)
{
    GrabaIniLibros(3, 2021);
    const QByteArray before = bytes(totalsFile());
    compra({{"nlNumItemSuc", 1}, {"ndBase744", 4000}});

    // One establishment: figures computed, month record and file left alone.
    TotalesComprasF29(1, 3, 1);
    EXPECT_EQ(gF29Compras.ndc544A, 3150);
    EXPECT_EQ(gRsF29.value("ndc544A").toDouble(), 630);
    EXPECT_EQ(bytes(totalsFile()), before);

    // Another month of the year: its own file, the working period's left alone.
    GrabaIniLibros(4, 2021);
    EXPECT_EQ(bytes(totalsFile()), before);
    EXPECT_EQ(read("Compras", "ndFac_Cant", totalsFile("QV042021.INI")), "0");

    // The whole taxpayer in the working month writes both.
    TotalesComprasF29(0, 3, 0);
    EXPECT_EQ(gRsF29.value("ndc544A").toDouble(), 3150);
    EXPECT_EQ(read("Compras", "ndc544POR"), "3150");

    // The period opening's own call writes as well.
    gF29Compras.ndc744 = 100;
    TraspasaIEPDF29();
    EXPECT_EQ(read("Compras", "ndc544POR"), "63");
}

TEST_F(EntryPoints, TheDefinitionsPathIsBoundNotSpliced)
{
    const QString odd = folder + QStringLiteral("/it's ] a [ path; DROP/DefL2021.mdb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(odd).absolutePath()));
    ASSERT_TRUE(QFile::copy(gSesionLibros.sRutaDefinicion, odd));
    gSesionLibros.sRutaDefinicion = odd;
    double cantidad = 0;
    CuentaDocumentosLinea(0, 3, 0, cantidad, "L17a", QString());
    EXPECT_EQ(cantidad, 1);
    EXPECT_TRUE(boxes().isEmpty()) << boxes().join('|').toStdString();

    // A missing definitions database is a failed count, and no empty file appears in its place.
    gSesionLibros.sRutaDefinicion = folder + QStringLiteral("/DefL1999.mdb");
    CuentaDocumentosLinea(0, 3, 0, cantidad, "L17a", QString());
    EXPECT_EQ(cantidad, 0);
    EXPECT_FALSE(QFile::exists(gSesionLibros.sRutaDefinicion));
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes().front().startsWith("Error : 3024 ")) << boxes().front().toStdString();
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::Information);
}

TEST_F(EntryPoints, TheSalesLinesDialogGetsTheFiguresByTheirKeysAndTheNotesWithWithheldVat)
{
    ventaNac({{"nbTipoDoc", 1}, {"ndTotNeto", 100}, {"ndIVA", 19}});
    TotalesVentasF29(0, 3, 0);
    gF29Ventas.ndDocExpCP = 4;
    FigurasF29Ventas f;
    f.parcialNeto = 123; // every figure is filled anew
    CargaFigurasF29Ventas(f);
    EXPECT_EQ(f.gF29Ventas.at(QStringLiteral("ndDocExpCP")), 4);
    EXPECT_EQ(f.gF29Ventas.at(QStringLiteral("ndMonFacCP")), gF29Ventas.ndMonFacCP);
    EXPECT_EQ(f.parcialNeto, 0);
    // Without notes with withheld VAT the notes stay 0.
    EXPECT_FALSE(f.existenVentasConRetencion);
    EXPECT_EQ(f.notasDebito.retenidoParcial, 0);
    exec(QStringLiteral("DELETE FROM VentasFacturaNac"));
    ventaNac({{"nbTipoDoc", 1}, {"ndTotNeto", 100}, {"ndIVA", 19}, {"ndIVARetPar", 9}});
    ventaNac({{"nbTipoDoc", 2}, {"ndTotNeto", 40}, {"ndIVA", 7.6}, {"ndIVARetPar", 3}});
    CargaFigurasF29Ventas(f);
    EXPECT_TRUE(f.existenVentasConRetencion);
    EXPECT_EQ(f.notasDebito.netoParcial, 100);
    EXPECT_EQ(f.notasDebito.retenidoParcial, 9);
    EXPECT_EQ(f.notasDebito.cantidadParcial, 1);
    EXPECT_EQ(f.notasCredito.retenidoParcial, 3);
}

} // namespace
