// The exchange server protocol against a server on 127.0.0.1: the status check, new endpoint
// sets, the transferred-file notice, and the endpoint set kept in Config.ini.
#include "exchange/internet/AccountantIdentity.h"
#include "exchange/internet/KeshTrComp.h"
#include "exchange/internet/WebBuff.h"
#include "platform/ini/Ini.h"
#include "session/ExchangeState.h"
#include "session/UserSession.h"
#include "tests/exchange/ExchangeAlphabet.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/admin/AdminFixture.h"

#include <QFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using Reply = vt::test::LocalHttpServer::Reply;

// Builds a successful plain-text answer. A refused one needs no helper: a request that finds no
// queued reply gets 404, which the first test uses.
Reply texto(const QByteArray& body) { return {200, body, "text/plain", 0}; }

// Gives every test its own install, local server and connection. Tests queue the server's answers
// first, then call the protocol function with conexion, and afterwards look at the requests
// received, the session endpoints and the text of Config.ini. The endpoints live in the session
// and not in the fixture, so a test that receives a new set changes them for the calls that
// follow.
class ExchangeProtocol : public ::testing::Test {
protected:
    vt::test::AdminInstall install;
    vt::test::LocalHttpServer server;
    clsKeshTrComp conexion;

    void SetUp() override
    {
        // These entries are written again before each test because the map belongs to the session
        // and earlier tests replace or clear it.
        auto& e = vt::session::exchange.endpoints;
        e[QStringLiteral("REQUESTCLIENTESDATOS_URL")] = server.url();
        e[QStringLiteral("REQUESTCLIENTESDATOS_ASP")] = QStringLiteral("/bv/wbReqDatos.asp");
        e[QStringLiteral("REQUESTCONTADORARCTRANSF_ASP")] = QStringLiteral("/bv/wbTransf.asp");
        // The connection is opened only after the server's address is in the map.
        vt::exchange::openExchangeSite(conexion);
    }
    // Lists the request targets in order of arrival, query included, so a test can check both
    // where a call went and how many calls were made.
    std::vector<QByteArray> targets() const
    {
        std::vector<QByteArray> t;
        for (const auto& r : server.requests())
            t.push_back(r.target);
        return t;
    }
    // Reads the file as raw text instead of through the ini functions, so a password left in clear
    // would be seen exactly as it lies on disk.
    QString config() const
    {
        QFile f(install.path(QStringLiteral("CONFIG/Config.ini")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

// A 92 answer carrying every key: "<key>=<key>-valor;" with the page addresses in backslashes
// under /nuevo/.
QByteArray conjuntoNuevo()
{
    // The status code has no separator after it; the first key follows the two digits directly.
    QByteArray a = "92";
    for (const QString& clave : ClavesServicioWeb()) {
        QString valor = clave + QStringLiteral("-valor");
        // This page needs a real path because the status page is derived from its folder:
        // "/nuevo/wbReqDatos.asp" leads to "/nuevo/wbChkSt.asp".
        if (clave == QLatin1String("REQUESTCLIENTESDATOS_ASP"))
            valor = QStringLiteral("\\nuevo\\wbReqDatos.asp");
        else if (clave.endsWith(QLatin1String("_ASP")))
            valor = QStringLiteral("\\nuevo\\") + clave + QStringLiteral(".asp");
        // Keys go out in the order of ClavesServicioWeb(), the same order the stored section is
        // later compared with. A typical pair is
        // "ENVIOSCONTADOR_PASSW=ENVIOSCONTADOR_PASSW-valor;".
        a += clave.toLatin1() + '=' + valor.toLatin1() + ';';
    }
    return a;
}

TEST_F(ExchangeProtocol, StatusAnswersByTheirFirstTwoCharacters)
{
    struct Case {
        const char* answer;
        int16_t expected;
    };
    // One digit alone is accepted, so "1" gives 1, but "1;" fails because its second character is
    // no digit. Zero is no status either: "00" gives -1, the same as an empty answer.
    const Case cases[] = {{"01", 1}, {"91", 91}, {"1", 1}, {"1;", -1}, {"00", -1}, {"", -1}};
    for (const auto& c : cases) {
        server.queueReply(texto(c.answer));
        EXPECT_EQ(ConsultaEstadoServidor(&conexion), c.expected) << c.answer;
    }
    // No endpoint names the status page. It is formed from the folder of REQUESTCLIENTESDATOS_ASP,
    // so "/bv/wbReqDatos.asp" gives "/bv/wbChkSt.asp".
    for (const QByteArray& t : targets())
        EXPECT_EQ(t, QByteArray("/bv/wbChkSt.asp"));
    // A refused status (404) is a failed request, its text kept.
    gUltimoErrorTransferencia.clear();
    // All queued replies have been used by now, so the server refuses this request.
    EXPECT_EQ(ConsultaEstadoServidor(&conexion), -1);
    EXPECT_TRUE(gUltimoErrorTransferencia.contains(QStringLiteral("404")));
    // No address to form, and no instance.
    vt::session::exchange.endpoints[QStringLiteral("REQUESTCLIENTESDATOS_ASP")] = QStringLiteral("sinbarra.asp");
    EXPECT_EQ(ConsultaEstadoServidor(&conexion), -1);
    EXPECT_EQ(ConsultaEstadoServidor(nullptr), -1);
}

TEST_F(ExchangeProtocol, ANewEndpointSetIsStoredWithItsSecretsEncryptedAndFollowed)
{
    // Two answers are needed for one call: the new set makes the check ask again, and the second
    // answer is the status returned.
    server.queueReply(texto(conjuntoNuevo()));
    server.queueReply(texto("01"));
    EXPECT_EQ(ConsultaEstadoServidor(&conexion), 1);
    // Both requests reach the same server. The new set changes the folder of the page asked for at
    // once, within the same call.
    EXPECT_EQ(targets(), (std::vector<QByteArray>{"/bv/wbChkSt.asp", "/nuevo/wbChkSt.asp"}));

    const auto& e = vt::session::exchange.endpoints;
    EXPECT_EQ(e.value(QStringLiteral("REQUESTCONTADORARCTRANSF_ASP")),
              QStringLiteral("/nuevo/REQUESTCONTADORARCTRANSF_ASP.asp"));
    // In memory the password is readable; only the file holds it protected.
    EXPECT_EQ(e.value(QStringLiteral("ENVIOSCONTADOR_PASSW")), QStringLiteral("ENVIOSCONTADOR_PASSW-valor"));
    const QString ini = vt::exchange::exchangeConfigIni();
    EXPECT_EQ(vt::ini::keyNames(ini, QStringLiteral("INTERNET")), ClavesServicioWeb());
    // Page addresses stay as the server sent them; no password is in the file in clear.
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("INTERNET"), QStringLiteral("REQUESTCLIENTESDATOS_ASP")),
              QStringLiteral("\\nuevo\\wbReqDatos.asp"));
    // Each password in the set is its key followed by "-valor", so this one fragment covers all
    // keys ending in _PASSW.
    EXPECT_FALSE(config().contains(QStringLiteral("_PASSW-valor")));
    EXPECT_EQ(vt::ini::readString(ini, QStringLiteral("INTERNET"), QStringLiteral("ENVIOSCLIENTES_USER")),
              QStringLiteral("ENVIOSCLIENTES_USER-valor"));
    // The key file is the user's alone.
    EXPECT_EQ(QFile::permissions(install.windowsFolder() + QStringLiteral("/vantorel-secret.key"))
                  & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    // Read back at the next start, as it was in memory.
    const QMap<QString, QString> antes = e;
    // The map is emptied first, so whatever is there afterwards was read and decrypted from the
    // file.
    vt::session::exchange.endpoints.clear();
    vt::exchange::loadExchangeSettings();
    EXPECT_EQ(vt::session::exchange.endpoints, antes);

    // A password typed into the file by hand is read, and protected from then on.
    vt::ini::writeString(ini, QStringLiteral("INTERNET"), QStringLiteral("ENVIOSCLIENTES_PASSW"),
                         QStringLiteral("tecleada-a-mano"));
    // The reference e still points at the session's map, so it shows the reloaded values.
    vt::exchange::loadExchangeSettings();
    EXPECT_EQ(e.value(QStringLiteral("ENVIOSCLIENTES_PASSW")), QStringLiteral("tecleada-a-mano"));
    // Loading also writes: the hand-typed password is replaced in the file by its protected form
    // as soon as it has been read.
    EXPECT_FALSE(config().contains(QStringLiteral("tecleada-a-mano")));
}

TEST_F(ExchangeProtocol, EndlessNewSetsEndAfterThree)
{
    // Six answers are more than the check will use, so the call ends by its own limit and not
    // because the queue ran dry.
    for (int i = 0; i < 6; ++i)
        server.queueReply(texto(conjuntoNuevo()));
    EXPECT_EQ(ConsultaEstadoServidor(&conexion), -1);
    // One first request and three repeats, each after a new set. The fourth set is not followed.
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(ExchangeProtocol, EveryFailedStatusCheckSaysWhy)
{
    struct Case {
        const char* what;
        std::vector<QByteArray> answers;
        QString starts;
    };
    // Five sets are enough here, as the check gives up after four requests.
    std::vector<QByteArray> sinFin(5, conjuntoNuevo());
    // The binary answer is given with its length because its first byte is zero and would
    // otherwise end the string. Its unprintable characters are expected as "?" in the message.
    const Case cases[] = {
        {"endless new sets", sinFin,
         QStringLiteral("El servidor de intercambio cambió sus direcciones más de 3 veces seguidas")},
        {"binary data",
         {QByteArray("\x00\x01\xff\xfe", 4)},
         QStringLiteral("El servidor de intercambio respondió con un estado desconocido: '??")},
        {"not a digit", {"OK"}, QStringLiteral("El servidor de intercambio respondió con un estado desconocido: 'OK'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A followed set moves this address to /nuevo/, so each case puts it back before it
        // starts.
        vt::session::exchange.endpoints[QStringLiteral("REQUESTCLIENTESDATOS_ASP")] = QStringLiteral("/bv/x.asp");
        for (const QByteArray& a : c.answers)
            server.queueReply(texto(a));
        // Emptied before each call, so that the text checked belongs to this failure and not to
        // the one before.
        gUltimoErrorTransferencia.clear();
        EXPECT_EQ(ConsultaEstadoServidor(&conexion), -1);
        EXPECT_TRUE(gUltimoErrorTransferencia.startsWith(c.starts)) << gUltimoErrorTransferencia.toStdString();
    }
    gUltimoErrorTransferencia.clear();
    vt::session::exchange.endpoints[QStringLiteral("REQUESTCLIENTESDATOS_ASP")] = QStringLiteral("sinbarra.asp");
    EXPECT_EQ(ConsultaEstadoServidor(&conexion), -1);
    // For a missing folder or a null connection only the presence of a reason is required, not its
    // wording.
    EXPECT_FALSE(gUltimoErrorTransferencia.isEmpty());
    gUltimoErrorTransferencia.clear();
    EXPECT_EQ(ConsultaEstadoServidor(nullptr), -1);
    EXPECT_FALSE(gUltimoErrorTransferencia.isEmpty());
}

TEST_F(ExchangeProtocol, EndpointsKeepTheServersCodePage)
{
    // "\x80" is the euro sign of the Windows code page, "\x8d" one of its undefined bytes.
    QByteArray set = conjuntoNuevo();
    // The bytes are put into an otherwise complete set, so they take the whole route from the
    // answer to the endpoint map.
    set.replace("ENVIOSCLIENTES_USER-valor", "usuario\x80\x8d\xf1");
    server.queueReply(texto(set));
    server.queueReply(texto("01"));
    ASSERT_EQ(ConsultaEstadoServidor(&conexion), 1);
    // Byte 0x80 becomes U+20AC, 0xF1 becomes ñ, and the undefined 0x8D is kept as U+008D instead
    // of being lost.
    const QString esperado = QStringLiteral("usuario") + QChar(0x20AC) + QChar(0x8D) + QChar(0xF1);
    EXPECT_EQ(vt::session::exchange.endpoints.value(QStringLiteral("ENVIOSCLIENTES_USER")), esperado);
    // The second half of the round trip: the same three characters must also survive being written
    // to Config.ini and read back.
    vt::session::exchange.endpoints.clear();
    vt::exchange::loadExchangeSettings();
    EXPECT_EQ(vt::session::exchange.endpoints.value(QStringLiteral("ENVIOSCLIENTES_USER")), esperado);
}

TEST_F(ExchangeProtocol, TheTransferredFileNotice)
{
    gRutContador = QStringLiteral("ABCDEFGH");
    gRutEmpresaWeb = QStringLiteral("KZ0Q7X3M");
    struct Case {
        QByteArray status, notice;
        int16_t expected;
        size_t requests;
    };
    // The notice is sent only after a status of 1. With 91 the call returns that code after one
    // request, so no second answer is queued; in the other cases the notice's own code is the
    // result.
    const Case cases[] = {
        {"01", "00", 0, 2},
        {"01", "10", 10, 2},
        {"91", "", 91, 1},
        {"01", "<html>", -1, 2}, // an answer without a code is no registration
    };
    for (const auto& c : cases) {
        // A new server for each case makes its request count start at zero. The connection has to
        // be opened again, as the address changes with the server.
        vt::test::LocalHttpServer s;
        vt::session::exchange.endpoints[QStringLiteral("REQUESTCLIENTESDATOS_URL")] = s.url();
        clsKeshTrComp t;
        vt::exchange::openExchangeSite(t);
        s.queueReply(texto(c.status));
        if (!c.notice.isEmpty())
            s.queueReply(texto(c.notice));
        EXPECT_EQ(t.SolicitaTransferenciaArchivo(QStringLiteral("A.B.2021.03.000001.COM.001.ZIP")), c.expected)
            << c.notice.toStdString();
        EXPECT_EQ(s.requests().size(), c.requests);
    }
    EXPECT_EQ(MensajeTransferencia(10), QStringLiteral("No hay archivos de datos para la empresa ingresada."));
    // A code without a text gives an empty string.
    EXPECT_EQ(MensajeTransferencia(4), QString());
}

TEST_F(ExchangeProtocol, NoticeValuesArePercentEncoded)
{
    // Only the taxpayer's code is set; the accountant's is expected to be empty and still appears
    // in the query as "RUTC=".
    gRutEmpresaWeb = QStringLiteral("KZ0Q7X3M");
    server.queueReply(texto("01"));
    server.queueReply(texto("00"));
    EXPECT_EQ(SolicitaTransferenciaArchivo(QStringLiteral("a&RUTL=X y.ZIP"), &conexion), 0);
    // The first request is the status check, so the notice is the second.
    const QByteArray aviso = server.requests().at(1).target;
    // Unencoded, the "&RUTL=X" inside the file name would be read as a second RUTL parameter. The
    // blank goes as %20, not as a plus sign.
    EXPECT_EQ(aviso, QByteArray("/bv/wbTransf.asp?RUTC=&RUTL=KZ0Q7X3M&FILE=a%26RUTL%3DX%20y.ZIP"));
    const QUrlQuery q(QString::fromLatin1(aviso.mid(aviso.indexOf('?') + 1)));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("FILE"), QUrl::FullyDecoded), QStringLiteral("a&RUTL=X y.ZIP"));
}

TEST(ExchangeTexts, ExtraeValorClave)
{
    struct Case {
        const char *answer, *key, *value;
    };
    // The search is for the key followed by "=", anywhere in the text. In "92A=B=7;B=2" the first
    // "B=" lies inside the value of A, so the result is 7 and not 2.
    const Case cases[] = {
        {"92A=1;B=2", "B", "2"},     // the last pair without ";"
        {"92A=x=y;B=2", "A", "x=y"}, // "=" inside a value
        {"92A=B=7;B=2", "B", "7"},   // the first occurrence, inside another value
        {"92A=1;", "C", ""},         // missing
        {"92AB", "AB", ""},          // nothing after the key
        {"92a=1;A=2", "A", "2"},     // case counts
        {"92A=\\x\\y.asp", "A", "\\x\\y.asp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExtraeValorClave(QString::fromLatin1(c.answer), QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.value))
            << c.answer << " " << c.key;
    EXPECT_EQ(ConvierteBarras(QStringLiteral("\\a\\b")), QStringLiteral("/a/b"));
}

TEST(ExchangeTexts, UsaWebBuffOnlyForExactlySI)
{
    vt::test::TempInstall install;
    // Before anything is written to the section, the answer is already false.
    EXPECT_FALSE(UsaWebBuff());
    for (const auto& [valor, usa] : {std::pair{"SI", true}, {"si", false}, {"Si", false}, {"NO", false}}) {
        vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("WebBuffQV"), QStringLiteral("USA"),
                             QString::fromLatin1(valor));
        EXPECT_EQ(UsaWebBuff(), usa) << valor;
    }
}

TEST(ExchangeIdentity, CodesOfTheTaxpayerAndItsAccountant)
{
    vt::test::AdminInstall install;
    install.exec(
        QStringLiteral("INSERT INTO ADM_NCONTRIB (NC_RUT, NC_NOMCORTO, NC_ESTADO, NC_RUTCONT, ID_TIPOCONTRIB, "
                       "ID_COMUNA, ID_REGION, ID_ACTIV) VALUES ('12345678-5', 'A', 1, '17.654.321-6', 1, 1, 1, 1)"));
    // The id must be taken right after the insert, while it is still that of the new taxpayer's
    // row.
    gIdContribuyente = static_cast<int32_t>(install.lastId());
    gRutContribuyenteFmt = QStringLiteral("12.345.678-5");
    QString empresa, contador, oficina;
    vt::test::configureExchangeAlphabet();
    ASSERT_EQ(CodificaRut(QStringLiteral("12345678"), empresa), 0);
    ASSERT_EQ(CodificaRut(QStringLiteral("17654321"), contador), 0);
    ASSERT_EQ(CodificaRut(QStringLiteral("11111111"), oficina), 0);
    // Starts at a value other than 0, so the 0 checked below must have been set by the call.
    int16_t resultado = 5;
    PreparaIdentificacionEnvio(2, resultado, false);
    EXPECT_EQ(resultado, 0);
    EXPECT_EQ(gRutEmpresaWeb, empresa);
    // Mode 2 takes the accountant from the taxpayer's row, NC_RUTCONT, coded without its dots and
    // check digit.
    EXPECT_EQ(gRutContador, contador);
    // Mode 1 takes the office's own RUT from Config.ini; none there empties the code.
    install.setConfig(QStringLiteral("NOLCONTADOR"), QStringLiteral("RUT"), QStringLiteral("11111111-1"));
    PreparaIdentificacionEnvio(1, resultado, false);
    EXPECT_EQ(gRutContador, oficina);
    install.setConfig(QStringLiteral("NOLCONTADOR"), QStringLiteral("RUT"), QString());
    PreparaIdentificacionEnvio(1, resultado, false);
    EXPECT_EQ(gRutContador, QString());
    // Even the missing office RUT passes without a message box when the last argument is false.
    EXPECT_TRUE(install.messages().boxTexts().isEmpty()) << install.messages().boxTexts().join('|').toStdString();
}

} // namespace
