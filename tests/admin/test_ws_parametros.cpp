// The parameters web service client against recorded answers served on 127.0.0.1.
#include "admin/ServiciosWeb.h"
#include "admin/WSLstParametro.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/admin/AdminFixture.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

QByteArray registro(const char* codigo, const char* anio, const char* mes, const char* valor)
{
    return QByteArray("<Parametro><Tipo><Id>0</Id><Codigo>") + codigo + "</Codigo></Tipo><Anio>" + anio + "</Anio><Mes>"
           + mes + "</Mes><Valor>" + valor + "</Valor></Parametro>\n";
}

QByteArray respuesta(const QByteArray& registros)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
           " <soap:Body>\n"
           "  <TraerLstTipoParamResponse xmlns=\"http://tempuri.org/\">\n"
           "   <TraerLstTipoParamResult>\n"
           "    <Items>\n"
           + registros
           + "    </Items>\n"
             "   </TraerLstTipoParamResult>\n"
             "  </TraerLstTipoParamResponse>\n"
             " </soap:Body>\n"
             "</soap:Envelope>\n";
}

class WsParametros : public ::testing::Test {
protected:
    vt::test::AdminInstall install;
    vt::test::LocalHttpServer server;

    void SetUp() override
    {
        install.setConfig(QStringLiteral("WSPARAMETROS"), QStringLiteral("HOST"), server.hostAndPort());
    }

    qlonglong rows() { return install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO")).toLongLong(); }
    QVariant valor(int tipo, int anio, int mes)
    {
        return install.scalar(
            QStringLiteral("SELECT PAR_VALOR FROM ADM_PARAMETRO WHERE ID_TPA = ? AND PAR_ANIO = ? AND PAR_MES = ?"),
            {tipo, anio, mes});
    }
};

TEST_F(WsParametros, AsksForTheSpanAndStoresKnownTypesInTheServicesOwnNumberFormat)
{
    // A value typed earlier in the parameter control is replaced by the service's.
    install.exec(QStringLiteral(
        "INSERT INTO ADM_PARAMETRO (ID_TPA, PAR_ANIO, PAR_MES, PAR_VALOR, PAR_REAL) VALUES (1, 2021, 3, 28000, 0)"));
    for (const char* mode : {"", "ENG"}) {
        install.setConfig(QStringLiteral("CFGREG"), QStringLiteral("CFG"), QString::fromLatin1(mode));
        server.queueReply({200,
                           respuesta(registro("UF", "2021", "3", "29000.12") + registro("UTM", "2021", "3", "51639")
                                     + registro("IPC", "2021", "2", "110.5") + registro("DOLAR", "2021", "3", "720.5")
                                     + registro("UF", "2021", "0", "1")),
                           "text/xml; charset=utf-8", 0});
        WSLstParametro ws;
        ASSERT_TRUE(ws.TraerHasta(3, 2021)) << ws.lastError().toStdString();
        EXPECT_EQ(ws.storedCount(), 3);
        EXPECT_EQ(rows(), 3) << mode;
        EXPECT_DOUBLE_EQ(valor(1, 2021, 3).toDouble(), 29000.12) << mode;
        // UTM is a known type and lands as UTM; DOLAR is unknown and skipped.
        EXPECT_DOUBLE_EQ(valor(2, 2021, 3).toDouble(), 51639) << mode;
        EXPECT_DOUBLE_EQ(valor(3, 2021, 2).toDouble(), 110.5) << mode;
        EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE PAR_REAL <> 1")).toInt(), 0);
        EXPECT_EQ(install.scalar(QStringLiteral("SELECT COUNT(*) FROM ADM_PARAMETRO WHERE ID_TPA = 0")).toInt(), 0);
    }

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, QByteArray("POST"));
    EXPECT_EQ(requests[0].target, QByteArray("/webservice/wsparametros/service.asmx"));
    EXPECT_EQ(requests[0].header("SOAPAction"), QByteArray("\"http://tempuri.org/TraerLstTipoParam\""));
    const QByteArray body = requests[0].body;
    const qsizetype a = body.indexOf("<MesIni>1</MesIni>");
    const qsizetype b = body.indexOf("<AnioIni>2014</AnioIni>");
    const qsizetype c = body.indexOf("<MesFin>3</MesFin>");
    const qsizetype d = body.indexOf("<AnioFin>2021</AnioFin>");
    const qsizetype e = body.indexOf("<Tipo>ALL</Tipo>");
    EXPECT_TRUE(a > 0 && a < b && b < c && c < d && d < e) << body.toStdString();
    EXPECT_EQ(gUrlWSParametros, server.url(QStringLiteral("/webservice/wsparametros/service.asmx?wsdl")));
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST_F(WsParametros, AnswersThatCannotBeReadStoreNothing)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
    };
    const Case cases[] = {
        {"malformed", 200,
         "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"x\"><soap:Body><Items><Parametro><Tipo>"},
        {"value in the local form", 200, respuesta(registro("UF", "2021", "1", "29.000,5"))},
        {"type without its code", 200,
         respuesta("<Parametro><Tipo>UF</Tipo><Anio>2021</Anio><Mes>1</Mes><Valor>1</Valor></Parametro>")},
        {"server error", 500, "<soap:Fault/>"},
        {"fault", 200,
         "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault>"
         "<faultcode>soap:Server</faultcode><faultstring>Sin "
         "datos</faultstring></soap:Fault></soap:Body></soap:Envelope>"},
        {"empty", 200, ""},
    };
    for (const Case& c : cases) {
        server.queueReply({c.status, c.body, "text/xml", 0});
        WSLstParametro ws;
        EXPECT_FALSE(ws.TraerPorPeriodo()) << c.name;
        EXPECT_FALSE(ws.lastError().isEmpty()) << c.name;
        EXPECT_EQ(rows(), 0) << c.name;
    }
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST_F(WsParametros, UnreadableRecordEndsTheFetchKeepingTheRecordsBeforeIt)
{
    server.queueReply({200,
                       respuesta(registro("UF", "2021", "1", "29000.5") + registro("UF", "20x1", "2", "29001")
                                 + registro("UF", "2021", "3", "29002")),
                       "text/xml", 0});
    WSLstParametro ws;
    EXPECT_FALSE(ws.TraerHasta(3, 2021));
    EXPECT_FALSE(ws.lastError().isEmpty());
    EXPECT_EQ(rows(), 1);
    EXPECT_DOUBLE_EQ(valor(1, 2021, 1).toDouble(), 29000.5);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST_F(WsParametros, AnswerWithoutItemsIsASuccessThatStoresNothing)
{
    server.queueReply({200, respuesta(""), "text/xml", 0});
    server.queueReply(
        {200, "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"x\"><soap:Body/></soap:Envelope>", "text/xml", 0});
    WSLstParametro ws;
    EXPECT_TRUE(ws.TraerHasta(1, 2021));
    EXPECT_TRUE(ws.TraerHasta(1, 2021));
    EXPECT_EQ(rows(), 0);
}

TEST_F(WsParametros, SlowServiceTimesOutAndReportsIt)
{
    server.queueReply({200, respuesta(registro("UF", "2021", "1", "29000.5")), "text/xml", 5000});
    WSLstParametro ws;
    ws.setTimeoutMs(300);
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(ws.TraerHasta(1, 2021));
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(ws.lastError().contains(QStringLiteral("a tiempo"))) << ws.lastError().toStdString();
    EXPECT_EQ(rows(), 0);
}

} // namespace

namespace {

QByteArray nested(int depth, const QByteArray& inside)
{
    QByteArray open, close;
    open.reserve(depth * 3);
    close.reserve(depth * 4);
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return open + inside + close;
}

} // namespace

TEST_F(WsParametros, AnswersDeeperOrLargerThanAnyRealOneAreRefused)
{
    // Answers that once exhausted the stack or memory: refused as unreadable, nothing stored,
    // also when good records come before the excess.
    const QByteArray good = registro("UF", "2021", "1", "29000.5");
    struct Case {
        const char* name;
        QByteArray body;
    };
    const Case cases[] = {
        {"200,000 levels", respuesta(good).replace("</soap:Body>", nested(200000, "x") + "</soap:Body>")},
        {"past the depth limit", respuesta(good + nested(WSLstParametro::MaxAnswerDepth, ""))},
        {"larger than the limit", respuesta(good + QByteArray(WSLstParametro::MaxAnswerBytes, ' '))},
        {"endless", good},
    };
    for (const Case& c : cases) {
        vt::test::LocalHttpServer::Reply reply{200, c.body, "text/xml", 0};
        reply.endless = QByteArray(c.name) == "endless";
        server.queueReply(reply);
        WSLstParametro ws;
        EXPECT_FALSE(ws.TraerHasta(1, 2021)) << c.name;
        EXPECT_FALSE(ws.lastError().isEmpty()) << c.name;
        EXPECT_EQ(rows(), 0) << c.name;
    }
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());

    // Real answers are far inside the limits: a nesting a little deeper than the usual one
    // still reads.
    server.queueReply({200, respuesta(nested(20, "") + good), "text/xml", 0});
    WSLstParametro ws;
    EXPECT_TRUE(ws.TraerHasta(1, 2021)) << ws.lastError().toStdString();
    EXPECT_EQ(rows(), 1);
}

TEST(WsParametrosAnswer, ReadsTheSameRecordsWhateverTheLayout)
{
    // Type code as the second child node, whether element or text; fields with nested text;
    // records in several "Items", also deep inside the answer; "Items" inside a record is no list.
    struct Case {
        const char* name;
        QByteArray xml;
        int records;
        bool ok;
    };
    const Case cases[] = {
        {"code as text node",
         "<r><Items><P><Tipo><Id>1</Id>UTM</Tipo><Anio>2021</Anio><Mes>2</Mes><Valor>5</Valor></P>"
         "</Items></r>",
         1, true},
        {"two lists, one deep",
         "<r><Items><P><Tipo><Id/><C>UF</C></Tipo><Anio>2021</Anio><Mes>1</Mes><Valor>1</Valor></P></Items>"
         "<x><y><Items><P><Tipo><Id/><C>IPC</C></Tipo><Anio>2021</Anio><Mes>1</Mes><Valor>2</Valor></P></Items></y></x>"
         "</r>",
         2, true},
        {"fault after records",
         "<r><Items><P><Tipo><Id/><C>UF</C></Tipo><Anio>2021</Anio><Mes>1</Mes><Valor>1</Valor>"
         "</P></Items><Fault><faultstring>no</faultstring></Fault></r>",
         0, false},
        {"bad record after a good one",
         "<r><Items><P><Tipo><Id/><C>UF</C></Tipo><Anio>2021</Anio><Mes>1</Mes><Valor>1</Valor></P>"
         "<P><Tipo><Id/><C>UF</C></Tipo><Anio>x</Anio></P>"
         "<P><Tipo><Id/><C>UF</C></Tipo><Anio>2021</Anio><Mes>3</Mes><Valor>1</Valor></P></Items></r>",
         1, false},
        {"not well formed after records",
         "<r><Items><P><Tipo><Id/><C>UF</C></Tipo><Anio>2021</Anio><Mes>1</Mes><Valor>1</Valor></P></Items>", 0, false},
    };
    for (const Case& c : cases) {
        std::vector<WSLstParametro::Registro> registros;
        QString error;
        EXPECT_EQ(WSLstParametro::leeRespuesta(c.xml, registros, error), c.ok) << c.name << error.toStdString();
        EXPECT_EQ(static_cast<int>(registros.size()), c.records) << c.name;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.name;
    }
    std::vector<WSLstParametro::Registro> registros;
    QString error;
    ASSERT_TRUE(WSLstParametro::leeRespuesta("<r><Items><P><Tipo><Id>1</Id>UTM</Tipo><Anio> 2021 "
                                             "</Anio><Mes>2</Mes><Valor>5<!-- -->1.5</Valor></P></Items></r>",
                                             registros, error));
    ASSERT_EQ(registros.size(), 1u);
    EXPECT_EQ(registros[0].idTpa, 2);
    EXPECT_EQ(registros[0].anio, 2021);
    EXPECT_EQ(registros[0].mes, 2);
    EXPECT_DOUBLE_EQ(registros[0].valor, 51.5);
}
