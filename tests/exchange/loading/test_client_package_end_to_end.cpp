// From the main window: a month of one taxpayer typed through the four books' entry windows,
// written out as a client installation sends it, packed with our own packing and loaded into a
// second taxpayer's same month through the received data file window: the four books, the
// book-totals file and the Form 29 codes of the second equal the first's.

#include "apps/modules/Modules.h"
#include "books/purchases/ui/LibComDet.h"
#include "books/remunerations/ui/LibRemDet.h"
#include "books/store/BooksSession.h"
#include "books/store/MesesLibros.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "exchange/internet/AccountantIdentity.h"
#include "exchange/loading/ReceivedPackages.h"
#include "exchange/loading/internal/ZipArchives.h"
#include "exchange/ui/frmDirectorio.h"
#include "form29/F29Base.h"
#include "form29/feed/BookTotalsFile.h"
#include "platform/db/AliasManager.h"
#include "platform/fs/Files.h"
#include "platform/ini/Ini.h"
#include "session/BooksState.h"
#include "session/ExchangeState.h"
#include "shell/SampleTaxpayer.h"
#include "shell/ShellState.h"
#include "shell/TaxpayerChoice.h"
#include "shell/ui/MdiMain.h"
#include "tests/exchange/ClientPackageWriter.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/exchange/ReceivedPackageLoad.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/BookTyping.h"
#include "tests/support/KillAtWrite.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

const QString kSegundo = QStringLiteral("77111222");

// Each book's rows of the month as text, one a line, without the columns that hold a row's own
// number or another row's (they differ from one database to the other by nature).
QStringList filas(const QString& librosPath, const char* tabla, const char* enlace = nullptr)
{
    vt::db::Database db;
    vt::db::Error err;
    EXPECT_TRUE(db.open(librosPath, err));
    QStringList out;
    const QString sql = enlace ? QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla)
                                     + QStringLiteral(" ORDER BY ") + QString::fromLatin1(enlace)
                                     + QStringLiteral(", rowid")
                               : QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla)
                                     + QStringLiteral(" WHERE nMesWrk = 12 ORDER BY sRut, nlNumItem");
    auto rs = db.openRecordset(sql, err);
    EXPECT_TRUE(err.ok()) << err.text.toStdString();
    for (; !rs.eof(); rs.moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString nombre = rs.fieldName(i);
            // The remunerations lines carry no service type (it feeds no Form 29 figure).
            if (nombre == QLatin1String("nlNumItem") || (enlace && nombre == QLatin1String(enlace))
                || nombre == QLatin1String("TipoServ"))
                continue;
            campos << nombre + QLatin1Char('=') + rs.value(i).toString();
        }
        out << campos.join(QLatin1Char(' '));
    }
    return out;
}

QString archivoTexto(const QString& ruta)
{
    QFile f(vt::fs::findFile(ruta));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The book-totals file by section: each book writes its own section when it is written, so the
// sections' order is the order the books were last written in.
std::string totalesPorLibro(const QString& ruta)
{
    QStringList secciones = archivoTexto(ruta).split(QLatin1Char('['), Qt::SkipEmptyParts);
    for (QString& s : secciones)
        s = s.trimmed();
    secciones.sort();
    return secciones.join(QStringLiteral("\n[")).toStdString();
}

// The month's Form 29 record, every column.
QStringList registroF29()
{
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openRecordset(QStringLiteral("SELECT * FROM F29_12"), err);
    EXPECT_TRUE(err.ok() && !rs.eof()) << err.text.toStdString();
    QStringList out;
    for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
        out << rs.fieldName(i) + QLatin1Char('=') + rs.value(i).toString();
    return out;
}

// The codes of the month's code store.
QStringList codigosF29()
{
    vt::db::Error err;
    auto rs = vt::f29::f29Database().openRecordset(
        QStringLiteral("SELECT f29Codigo, f29Valor FROM F29_child_1 WHERE f29Mes = '12' ORDER BY f29Codigo"), err);
    QStringList out;
    for (; !rs.eof(); rs.moveNext())
        out << rs.value(0).toString() + QLatin1Char('=') + rs.value(1).toString();
    return out;
}

TEST(ClientPackageEndToEnd, AMonthTypedInOneTaxpayerLoadsIntoAnotherAsItWas)
{
    vt::test::ShellInstall install;
    // The second taxpayer: registered like the sample, with its own folder and definitions.
    ASSERT_GT(vt::shell::createSampleTaxpayer(kSegundo, install.programProductId()), 0);
    QString error;
    ASSERT_TRUE(vt::shell::completeSampleTaxpayer(kSegundo, error)) << error.toStdString();
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_NOMCORTO = 'SEGUNDA EMPRESA' WHERE NC_RUT LIKE ?"),
                 {kSegundo + QLatin1Char('%')});
    install.exec(QStringLiteral("UPDATE ADM_NCONTRIB SET NC_RUTCONT = '17.654.321-6'"));
    QDir().mkpath(install.path(QStringLiteral("RUTS/") + kSegundo));
    for (const char* archivo : {"MSATB03.DBF", "DefL2021.mdb"})
        ASSERT_TRUE(QFile::copy(
            install.taxpayerFile(QString::fromLatin1(archivo)),
            install.path(QStringLiteral("RUTS/") + kSegundo + QLatin1Char('/') + QString::fromLatin1(archivo))))
            << archivo;
    vt::test::configureExchangeAlphabet();
    // The office receives its clients' packages.
    vt::ini::writeString(install.path(QStringLiteral("CONFIG/Config.ini")), QStringLiteral("WebBuffQV"),
                         QStringLiteral("USA"), QStringLiteral("SI"));
    vt::app::registerModules();

    QString elegido = vt::test::kSampleRut;
    install.onTaxpayers = [&elegido](frmContrib& w) {
        auto* lista = w.findChild<QListWidget*>(QStringLiteral("List1"));
        for (int i = 0; i < lista->count(); ++i)
            if (vt::shell::folderNameOfRow(lista->item(i)->text()) == elegido)
                lista->setCurrentRow(i);
        vt::test::ShellInstall::choose(w, 12, 2021);
    };

    // The month of the first taxpayer, typed: two purchase invoices, two sales invoices, a fee
    // and an employee.
    vt::test::PurchaseTyping compras{
        {{"1001", "111111111", "Proveedor Uno", 100000}, {"1002", "222222222", "Proveedor Dos", 50000}}};
    vt::test::SaleTyping ventas{{{"333333333", "Cliente Ñandú", 200000}, {"444444444", "Cliente Ñandú", 300000}}};
    vt::test::PayrollTyping nomina({{"123456785", "Juan Pérez", 10, 1000000}},
                                   {{"99999999-9", "Ana Núñez", 800000, 40000}});
    install.messages().onModal([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        if (!compras.play(d) && !ventas.play(d) && !nomina.play(d))
            install.play(d);
    });

    MdiMain main;
    main.splashSeconds = 0;
    ASSERT_TRUE(main.start()) << install.messages().boxTexts().join('|').toStdString();
    main.show();
    for (const char* libro : {"menCom", "menVta", "menRet", "menRem"})
        main.command(QString::fromLatin1(libro))->trigger();
    ASSERT_EQ(compras.typed(), 2u);
    ASSERT_EQ(ventas.typed(), 2u);
    ASSERT_EQ(nomina.feesTyped(), 1u);
    ASSERT_EQ(nomina.employeesTyped(), 1u);
    // The period opened again takes the month's book totals into the Form 29.
    main.command(QStringLiteral("menAbrir"))->trigger();
    const QString librosA = gSesionLibros.sRutaLibros;
    const std::string totalesA = totalesPorLibro(ArchivoTotalesLibros(CarpetaTotalesLibros(), 12, 2021));
    const QStringList f29A = registroF29(), codigosA = codigosF29();
    // The month's debit and credit, as the books give them.
    EXPECT_TRUE(f29A.contains(QStringLiteral("ndc502=95000"))) << f29A.join(' ').toStdString();
    EXPECT_TRUE(f29A.contains(QStringLiteral("ndc520=28500"))) << f29A.join(' ').toStdString();
    ASSERT_FALSE(totalesA.empty()) << ArchivoTotalesLibros(CarpetaTotalesLibros(), 12, 2021).toStdString();

    // The second taxpayer's same month, its four books kept by the client.
    elegido = kSegundo;
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gCarpetaRut, kSegundo);
    vt::db::Error err;
    auto& defl = vt::books::aliasDatabase(QStringLiteral("DefL"));
    ASSERT_TRUE(defl.execute(QStringLiteral("UPDATE SucDetalles SET nOriRem = 1, nOriRet = 1, nOriCom = 1, "
                                            "nOriVenNac = 1 WHERE nlNumItemSuc = 1 AND nMesWrk = 12"),
                             err))
        << err.text.toStdString();
    int16_t version = 0;
    VersionDefinicion(defl, version);
    const QString librosB = gSesionLibros.sRutaLibros;
    ASSERT_NE(librosA, librosB);

    // The package: the first taxpayer's month in the client files, packed with the second's password.
    ASSERT_TRUE(vt::exchange::storePackageKeyText(QString(53, QLatin1Char('q'))));
    const QString nombre = gRutContador + QLatin1Char('.') + gRutEmpresaWeb
                           + QStringLiteral(".2021.12.000001.COM.%1.zbv").arg(version, 3, 10, QLatin1Char('0'));
    const QStringList archivos = vt::test::escribeArchivosCliente(
        librosA, 2021, 12, nombre.left(18), QStringLiteral("%1").arg(version, 3, 10, QLatin1Char('0')),
        install.path(QStringLiteral("origen")));
    ASSERT_EQ(archivos.size(), 4);
    const QString ruta = install.path(QStringLiteral("Recepcion/") + nombre);
    // The load writes the books alone of the taxpayer's databases, a file's month in one commit: a
    // load stopped part way is the package loaded again, each month replaced again.
    const QByteArray definiciones = (QStringLiteral("RUTS/") + kSegundo + QStringLiteral("/DefL")).toLocal8Bit();
    ASSERT_TRUE(vt::books::aliasDatabase(QStringLiteral("DefL")).path().contains(QString::fromLocal8Bit(definiciones)))
        << vt::books::aliasDatabase(QStringLiteral("DefL")).path().toStdString();
    vt::test::killat::arm(definiciones.constData(), 0);
    vt::test::cargaPaqueteRecibido(install, main, install.path(QStringLiteral("origen")), ruta);
    EXPECT_EQ(vt::test::killat::gWrites, 0);
    vt::test::killat::arm("", 0);
    ASSERT_FALSE(install.messages().boxTexts().isEmpty());
    EXPECT_EQ(install.messages().boxTexts().first(),
              QStringLiteral("El proceso de carga de datos ha terminado exitosamente."))
        << install.messages().boxTexts().join('|').toStdString();
    const QString registro = install.path(QStringLiteral("RUTS/") + kSegundo + QStringLiteral("/CargaDatos.shl"));
    EXPECT_FALSE(QFile::exists(registro)) << archivoTexto(registro).toStdString();

    // The load ends with the month's Form 29 taken again from the books it changed.
    const QStringList cargado = registroF29();
    for (const char* figura : {"ndc502=95000", "ndc520=28500"})
        EXPECT_TRUE(cargado.contains(QString::fromLatin1(figura))) << figura;
    main.command(QStringLiteral("menAbrir"))->trigger();
    ASSERT_EQ(gCarpetaRut, kSegundo);
    for (const auto& [tabla, enlace] :
         std::initializer_list<std::pair<const char*, const char*>>{{"FacturaCompras", nullptr},
                                                                    {"VentasFacturaNac", nullptr},
                                                                    {"Retenciones", nullptr},
                                                                    {"Remuneraciones", nullptr},
                                                                    {"FacCompraDetalle", "nlNumItemFacCom"},
                                                                    {"DetFisNac", "nlNumItemDoc"},
                                                                    {"Rem_Desc", "nlNumItemRemun"}}) {
        SCOPED_TRACE(tabla);
        EXPECT_EQ(filas(librosB, tabla, enlace).join('\n').toStdString(),
                  filas(librosA, tabla, enlace).join('\n').toStdString());
    }
    EXPECT_EQ(filas(librosB, "FacturaCompras").size(), 2);
    EXPECT_TRUE(CarpetaTotalesLibros().endsWith(kSegundo)) << CarpetaTotalesLibros().toStdString();
    EXPECT_EQ(totalesPorLibro(ArchivoTotalesLibros(CarpetaTotalesLibros(), 12, 2021)), totalesA);
    EXPECT_EQ(registroF29().join('\n').toStdString(), f29A.join('\n').toStdString());
    EXPECT_EQ(codigosF29().join('\n').toStdString(), codigosA.join('\n').toStdString());
    main.Unload();
}

} // namespace
