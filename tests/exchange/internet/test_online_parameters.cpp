// The online parameter update against a parameters service on 127.0.0.1, on a fixed clock.
#include "exchange/internet/ConfigVersion.h"
#include "exchange/internet/OnlineParameters.h"
#include "session/Period.h"
#include "session/UserSession.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/admin/AdminFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A SOAP answer holding one parameter row, code UF for March 2022 at 31000.5. Its month is the one
// the fixture's clock gives, so it falls inside the period the update asks for.
QByteArray respuesta()
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<TraerLstTipoParamResponse xmlns=\"http://tempuri.org/\"><TraerLstTipoParamResult><Items>"
           "<Parametro><Tipo><Id>0</Id><Codigo>UF</Codigo></Tipo><Anio>2022</Anio><Mes>3</Mes>"
           "<Valor>31000.5</Valor></Parametro>"
           "</Items></TraerLstTipoParamResult></TraerLstTipoParamResponse></soap:Body></soap:Envelope>\n";
}

// Each test gets its own installation and local server. The order of the members matters: log is
// initialised from install.path(), so install has to be declared before it.
class OnlineParameters : public ::testing::Test {
protected:
    vt::test::AdminInstall install;
    vt::test::LocalHttpServer server;
    QString log = install.path(QStringLiteral("LOG/ActParam.txt"));

    void SetUp() override
    {
        // The configured host is the local server's own address, so what the update sends can be
        // read back from server.requests().
        install.setConfig(QStringLiteral("WSPARAMETROS"), QStringLiteral("HOST"), server.hostAndPort());
        // These two globals come out as the second and third fields of the log line: 20220307;2;3.
        gCodigoProducto = 2;
        gIdUsuario = 3;
        vt::exchange::setParametersClock([] { return QDate(2022, 3, 7); });
    }
    // The clock is set through a free function and would outlive the fixture; an empty function
    // takes the fixed date away again.
    void TearDown() override { vt::exchange::setParametersClock({}); }
    // Returns the raw bytes, so the CRLF line ends can be compared. A file that cannot be opened
    // gives the same empty array as an empty one, which is why the failure test asks QFile::exists
    // instead.
    QByteArray contenido()
    {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(OnlineParameters, ASuccessAsksUpToTheClocksMonthAndLogsALine)
{
    // A session working on 2019 asks all the same up to the clock's month.
    gAnoTrabajo = 2019;
    // Two updates, each with its own queued reply, show that the log is appended to rather than
    // rewritten.
    for (int i = 0; i < 2; ++i) {
        server.queueReply({200, respuesta(), "text/xml; charset=utf-8", 0});
        ActualizaParamOnline();
    }
    EXPECT_EQ(install.messages().boxTexts(), QStringList(2, QStringLiteral("Se han actualizado los parámetros.")));
    EXPECT_EQ(install.messages().lastBox()->icon, vt::msg::Icon::None);
    const QByteArray body = server.requests().at(0).body;
    EXPECT_TRUE(body.contains("<MesFin>3</MesFin>") && body.contains("<AnioFin>2022</AnioFin>")
                && body.contains("<MesIni>1</MesIni>") && body.contains("<AnioIni>2014</AnioIni>"));
    // The update adds the CRLF after each line; parametersLogLine, checked next, returns the text
    // without it.
    EXPECT_EQ(contenido(), QByteArray("20220307;2;3\r\n20220307;2;3\r\n"));
    EXPECT_EQ(vt::exchange::parametersLogLine(QDate(2021, 12, 31), 2, 14), QStringLiteral("20211231;2;14"));
}

TEST_F(OnlineParameters, AFailureIsToldAndNotLogged)
{
    server.queueReply({500, "fallo", "text/plain", 0});
    ActualizaParamOnline();
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("Ha ocurrido un error al intertar actualizar los parámetros en línea.")});
    EXPECT_FALSE(QFile::exists(log));
}

TEST_F(OnlineParameters, AnUnwritableLogLosesItsLineNotTheMessage)
{
    // A folder where the log should be cannot be appended to, whoever runs the test.
    ASSERT_TRUE(QDir().mkpath(log));
    server.queueReply({200, respuesta(), "text/xml; charset=utf-8", 0});
    ActualizaParamOnline();
    EXPECT_EQ(install.messages().boxTexts(), QStringList{QStringLiteral("Se han actualizado los parámetros.")});
    EXPECT_TRUE(QFileInfo(log).isDir());
}

TEST(ConfigVersion, AllFourKeysMustHaveText)
{
    // A nullptr value means the key is not written at all, while "" writes it empty. Both count as
    // incomplete, and so does a value of blanks only.
    struct Case {
        const char *url, *asp, *urlsp, *aspspack;
        bool incomplete;
    };
    const Case cases[] = {
        {"http://a", "/b.asp", "http://c", "/d.asp", false},
        {"http://a", "   ", "http://c", "/d.asp", true},
        {"http://a", "/b.asp", "http://c", nullptr, true},
        {"", "/b.asp", "http://c", "/d.asp", true},
    };
    for (const auto& c : cases) {
        // A new installation per case keeps the keys of one case from filling the gaps of the
        // next.
        vt::test::AdminInstall install;
        const char* valores[] = {c.url, c.asp, c.urlsp, c.aspspack};
        const char* claves[] = {"URL", "ASP", "URLSP", "ASPSPack"};
        for (int i = 0; i < 4; ++i)
            if (valores[i])
                install.setConfig(QStringLiteral("INTERNET_VERSION"), QString::fromLatin1(claves[i]),
                                  QString::fromLatin1(valores[i]));
        // The flag starts as the opposite of the expected result, so a call that left it untouched
        // would fail the check.
        bool incompleta = !c.incomplete;
        LeeConfigVersion(incompleta);
        EXPECT_EQ(incompleta, c.incomplete) << c.url << "|" << c.asp;
    }
    // A value of 300 characters is read as its first 254.
    vt::test::AdminInstall install;
    for (const char* clave : {"URL", "ASP", "URLSP", "ASPSPack"})
        install.setConfig(QStringLiteral("INTERNET_VERSION"), QString::fromLatin1(clave),
                          QString(300, QLatin1Char('x')));
    bool incompleta = true;
    LeeConfigVersion(incompleta);
    EXPECT_FALSE(incompleta);
    EXPECT_EQ(vt::exchange::configVersion().valores[0].size(), 254);
}

} // namespace
