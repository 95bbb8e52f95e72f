// Mail sending to an SMTP server on 127.0.0.1: the message as it arrives, a logon, TLS with a
// certificate made at set-up, and the boxes of a refused recipient and of a missing server.
#include "exchange/internet/MailSending.h"
#include "exchange/internet/WebBuff.h"
#include "platform/ini/Ini.h"
#include "platform/mail/Mail.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/TempInstall.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using Smtp = vt::test::LocalSmtpServer;

// The parts of a multipart message: their headers and decoded bodies.
struct Part {
    QByteArray headers;
    QByteArray body;
};
// Cuts a raw message at its boundary lines and decodes each body as base64, so it only suits
// messages whose parts are all encoded that way. The closing boundary ends in "--" instead of a
// line break and therefore never starts a part.
std::vector<Part> parts(const QByteArray& data)
{
    const QRegularExpression re(QStringLiteral("boundary=\"([^\"]+)\""));
    const QByteArray boundary = "--" + re.match(QString::fromLatin1(data)).captured(1).toLatin1();
    std::vector<Part> out;
    QByteArray all = data;
    qsizetype at = all.indexOf(boundary + "\r\n");
    while (at >= 0) {
        // Skips the boundary and the two characters of its line break, which puts start on the
        // part's first header.
        const qsizetype start = at + boundary.size() + 2;
        const qsizetype next = all.indexOf(boundary, start);
        // Without a following boundary the part is incomplete and is left out.
        if (next < 0)
            break;
        const QByteArray part = all.mid(start, next - start);
        const qsizetype split = part.indexOf("\r\n\r\n");
        // The first empty line separates headers from body, and its four characters are skipped.
        // Line breaks are removed before decoding, including the one that belongs to the next
        // boundary.
        out.push_back({part.left(split), QByteArray::fromBase64(part.mid(split + 4).replace("\r\n", ""))});
        // Searching resumes at the boundary just found, because the same line ends one part and
        // begins the next.
        at = all.indexOf(boundary + "\r\n", next);
    }
    return out;
}

// Prepares an install with two files to attach and a window to own the message boxes. A test
// starts a server, calls settings() with its port and then envia(), which sends one fixed message;
// the result is read from the return code, the boxes shown and the mails the server kept.
class MailSending : public ::testing::Test {
protected:
    vt::test::TempInstall install;
    QWidget ventana;
    // Both paths are built from install, so they have to be declared after it.
    QString a1 = install.path(QStringLiteral("ENVIOSII/12345678.txt"));
    QString a2 = install.path(QStringLiteral("RUTS/12345678/F29_HTML/12345678.F29.03.2021.htm"));

    void SetUp() override
    {
        // The ten bytes include a control character and 0xFF, which would not survive being sent
        // as plain text.
        install.writeFile(QStringLiteral("ENVIOSII/12345678.txt"), QByteArray("upload\r\n\x01\xff", 10));
        install.writeFile(QStringLiteral("RUTS/12345678/F29_HTML/12345678.F29.03.2021.htm"), "<html>F29</html>");
    }
    // Writes every key on each call, so nothing carries over from the previous one. In particular,
    // leaving out ca clears a certificate set earlier.
    void settings(int port, const char* tls = "NO", const QString& ca = QString())
    {
        const QString ini = vt::exchange::exchangeConfigIni();
        vt::ini::writeKeys(ini, QStringLiteral("CORREO"),
                           {{QStringLiteral("SERVIDOR"), QStringLiteral("127.0.0.1")},
                            {QStringLiteral("PUERTO"), QString::number(port)},
                            {QStringLiteral("TLS"), QString::fromLatin1(tls)},
                            {QStringLiteral("REMITENTE"), QStringLiteral("oficina@contable.cl")},
                            {QStringLiteral("TIMEOUT"), QStringLiteral("20")},
                            {QStringLiteral("CA"), ca}});
    }
    // The lists are untidy on purpose: blanks around the first recipient and an empty item between
    // the two attachments. Called without arguments it sends without a logon.
    int32_t envia(const QString& usuario = QString(), const QString& clave = QString())
    {
        return EnviaCorreoMapi(QStringLiteral(" cliente@empresa.cl ; otro@empresa.cl"),
                               QStringLiteral("RUT : 12.345.678-5 Archivo Upload/Form 29 en Formato HTML"),
                               QStringLiteral("Estimado Cliente : ñandú"), a1 + QStringLiteral(";;") + a2, usuario,
                               clave, &ventana);
    }
    QString configText()
    {
        QFile f(vt::exchange::exchangeConfigIni());
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }
};

TEST_F(MailSending, TheMessageArrivesWhole)
{
    Smtp server;
    settings(server.port());
    ASSERT_EQ(envia(), 0) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString()
                          << server.commands().join('|').toStdString();
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
    ASSERT_EQ(server.mails().size(), 1u);
    const Smtp::Mail m = server.mails().at(0);
    EXPECT_EQ(m.from, QByteArray("oficina@contable.cl"));
    // The blanks around the first address are gone, and each recipient is given to the server
    // separately.
    EXPECT_EQ(m.recipients, (QList<QByteArray>{"cliente@empresa.cl", "otro@empresa.cl"}));
    EXPECT_TRUE(m.data.contains("Subject: RUT : 12.345.678-5 Archivo Upload/Form 29 en Formato HTML\r\n"));
    const auto p = parts(m.data);
    // The text comes first, followed by one part for each attachment in the order given.
    ASSERT_EQ(p.size(), 3u);
    // The empty item in the attachment list is not counted, so the text says 2. Four blanks come
    // before the first line break here, while a message without attachments has none.
    EXPECT_EQ(QString::fromUtf8(p[0].body),
              QStringLiteral("    \r\nEstimado Cliente : ñandú\r\nEste mensaje tiene 2 adjuntos"));
    EXPECT_TRUE(p[1].headers.contains("filename=\"12345678.txt\""));
    // Compared with its explicit length, so the line break and both special bytes must arrive
    // unchanged.
    EXPECT_EQ(p[1].body, QByteArray("upload\r\n\x01\xff", 10));
    EXPECT_TRUE(p[2].headers.contains("filename=\"12345678.F29.03.2021.htm\""));
    EXPECT_EQ(p[2].body, QByteArray("<html>F29</html>"));
}

TEST_F(MailSending, ALogonOverTlsWithTheCertificateAsCa)
{
    QTemporaryDir certs;
    QString cert, key;
    // The same certificate serves as the server's own and as the CA given to the client, so no
    // outside authority is needed.
    ASSERT_TRUE(vt::test::makeTestCertificate(certs.path(), cert, key));
    struct Case {
        Smtp::Tls tls;
        const char* setting;
    };
    // Covers both ways to encrypt: from the first byte of the connection, and by an upgrade after
    // a plain greeting. Each must go with its own word in the TLS setting.
    for (const auto& c : {Case{Smtp::Tls::Implicit, "SSL"}, Case{Smtp::Tls::StartTls, "STARTTLS"}}) {
        // The password as typed, its blanks included; the user name is trimmed.
        Smtp server({c.tls, cert, key, QStringLiteral("contador"), QStringLiteral(" s3creto "), {}});
        // Naming the certificate as CA is what lets the client accept the server; the last part of
        // this test leaves it out.
        settings(server.port(), c.setting, cert);
        install.messages().clear();
        EXPECT_EQ(envia(QStringLiteral(" contador "), QStringLiteral(" s3creto ")), 0)
            << c.setting << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(server.mails().size(), 1u) << c.setting;
        EXPECT_TRUE(server.mails().at(0).overTls);
        EXPECT_EQ(server.mails().at(0).user, QByteArray("contador"));
    }
    // A wrong password is refused at the logon.
    {
        Smtp server({Smtp::Tls::StartTls, cert, key, QStringLiteral("contador"), QStringLiteral("bien"), {}});
        settings(server.port(), "STARTTLS", cert);
        install.messages().clear();
        // The SMTP server's reply code for refused credentials, 535, is passed through as the
        // return value and repeated in the box.
        EXPECT_EQ(envia(QStringLiteral("contador"), QStringLiteral("mal")), 535);
        ASSERT_EQ(install.messages().boxTexts().size(), 1);
        EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(QStringLiteral("SignOn: Error 535, ")));
        EXPECT_TRUE(server.mails().empty());
    }
    // The password went to the server and nowhere else.
    EXPECT_FALSE(configText().contains(QStringLiteral("s3creto")));

    // Without the certificate as CA the server is not trusted: nothing is said after the greeting.
    Smtp server({Smtp::Tls::Implicit, cert, key, {}, {}, {}});
    // With ca left at its default the CA entry is overwritten with an empty value, so the
    // certificate from above no longer counts.
    settings(server.port(), "SSL");
    install.messages().clear();
    // Only a failure at the SignOn stage is required here; the exact code is left open.
    EXPECT_NE(envia(), 0);
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(QStringLiteral("SignOn: Error ")));
    EXPECT_TRUE(server.mails().empty());
}

TEST_F(MailSending, FailuresShowOneBoxWithTheirStageAndCode)
{
    struct Case {
        const char* name;
        Smtp::Options options;
        QString user, password, attachment;
        int32_t code;
        QString head;
    };
    // The server refuses just the second of the two recipients that envia() uses.
    Smtp::Options rechazo;
    rechazo.refused = QStringList{QStringLiteral("otro@empresa.cl")};
    // The head of each box names the stage that failed. A missing attachment stops the sending at
    // Compose, while a refused recipient shows up only at Send.
    const Case cases[] = {
        {"refused recipient", rechazo, {}, {}, {}, 550, QStringLiteral("Send: Error 550, ")},
        {"unreadable attachment",
         {},
         {},
         {},
         QStringLiteral("/no/existe.txt"),
         26,
         QStringLiteral("Compose: Error 26, ")},
    };
    for (const auto& c : cases) {
        Smtp server(c.options);
        settings(server.port());
        install.messages().clear();
        // Cases without an attachment of their own use the fixed message, because the refusal
        // depends on its second recipient.
        const int32_t r = c.attachment.isEmpty() ? envia(c.user, c.password)
                                                 : EnviaCorreoMapi(QStringLiteral("a@b.cl"), QStringLiteral("s"),
                                                                   QStringLiteral("b"), c.attachment, {}, {}, &ventana);
        EXPECT_EQ(r, c.code) << c.name;
        ASSERT_EQ(install.messages().boxTexts().size(), 1) << c.name;
        EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(c.head))
            << c.name << ": " << install.messages().boxTexts().at(0).toStdString();
        // One refused recipient stops the whole message: the address that was accepted gets
        // nothing either.
        EXPECT_TRUE(server.mails().empty()) << c.name;
    }
    // No server listening.
    int libre = 0;
    {
        // The server lives only for this block. It supplies a port that was free a moment ago, and
        // once it is gone nothing listens there.
        Smtp server;
        libre = server.port();
    }
    settings(libre);
    install.messages().clear();
    EXPECT_EQ(envia(), 7);
    ASSERT_EQ(install.messages().boxTexts().size(), 1);
    EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(QStringLiteral("SignOn: Error 7, ")));
    // No server set up at all.
    vt::ini::writeString(vt::exchange::exchangeConfigIni(), QStringLiteral("CORREO"), QStringLiteral("SERVIDOR"),
                         QString());
    install.messages().clear();
    // An empty server name is found before any connection is tried, and the box names the section
    // to fill in.
    EXPECT_EQ(envia(), 3);
    EXPECT_EQ(install.messages().boxTexts(),
              QStringList{QStringLiteral("SignOn: Error 3, No se ha configurado el servidor de correo o el remitente "
                                         "(sección CORREO de Config.ini).")});
    // No window: nothing shown, nothing sent.
    install.messages().clear();
    // A missing window has its own negative code, which keeps it apart from the positive codes of
    // the sending stages.
    EXPECT_EQ(EnviaCorreoMapi(QStringLiteral("a@b.cl"), {}, {}, {}, {}, {}, nullptr), -2);
    EXPECT_TRUE(install.messages().boxTexts().isEmpty());
}

TEST_F(MailSending, APasswordNeverCrossesInClear)
{
    QTemporaryDir certs;
    QString cert, key;
    ASSERT_TRUE(vt::test::makeTestCertificate(certs.path(), cert, key));
    const QString texto = QStringLiteral("SignOn: Error 64, El servidor de correo no ofrece una conexión cifrada y "
                                         "la clave no se envía sin cifrar: indique TLS = STARTTLS o SSL en la sección "
                                         "[CORREO] de Config.ini.");
    struct Case {
        const char* what;
        Smtp::Tls server;
        const char* setting;
        bool logon;
        bool sent, overTls;
    };
    // Two rules are covered. A logon needs an encrypted connection, so it fails when the setting
    // is NO or the server offers no STARTTLS. Without a logon, encryption is used when offered,
    // but a plain server is still accepted. An unknown setting such as "SI" behaves like an empty
    // one in that STARTTLS is taken up when offered.
    const Case cases[] = {
        {"a logon with TLS = NO", Smtp::Tls::None, "NO", true, false, false},
        {"a logon, no setting, no STARTTLS offered", Smtp::Tls::None, "", true, false, false},
        {"a logon, an unknown setting, STARTTLS offered", Smtp::Tls::StartTls, "SI", true, true, true},
        {"no logon, no setting, STARTTLS offered", Smtp::Tls::StartTls, "", false, true, true},
        {"no logon, no setting, plain server", Smtp::Tls::None, "", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The certificate is passed in all cases, although a plain server has no use for it.
        Smtp::Options o{c.server, cert, key, {}, {}, {}};
        // The server is given credentials only in the cases where the client logs on too.
        if (c.logon) {
            o.user = QStringLiteral("contador");
            o.password = QStringLiteral("s3creto");
        }
        Smtp server(o);
        settings(server.port(), c.setting, cert);
        install.messages().clear();
        const int32_t r = c.logon ? envia(QStringLiteral("contador"), QStringLiteral("s3creto")) : envia();
        EXPECT_EQ(r == 0, c.sent) << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        // The count must be right before the first mail is read below.
        ASSERT_EQ(server.mails().size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(server.mails().at(0).overTls, c.overTls);
        } else {
            // The whole text is compared, as it tells the user which setting to change.
            EXPECT_EQ(install.messages().boxTexts(), QStringList{texto})
                << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
        }
        // In the refused cases no AUTH command may have been sent at all, since that is the step
        // that would carry the password. Where the mail went out, a logon is allowed, and the
        // overTls check covers its encryption.
        for (const QByteArray& line : server.commands())
            EXPECT_FALSE(line.toUpper().startsWith("AUTH") && !c.sent) << line.toStdString();
    }
}

TEST_F(MailSending, AddressesThatCouldAddARecipientAreRefused)
{
    // The first group tries to close the address early, start a new header line or slip in a
    // second address by means of brackets, a zero character or a line break.
    const QString casos[] = {
        QStringLiteral("a@b.cl>,<intruso@x.cl"),
        QStringLiteral("a@b.cl") + QChar(0) + QStringLiteral("intruso@x.cl"),
        QStringLiteral("a@b.cl\r\nBcc: intruso@x.cl"),
        QStringLiteral("a b@c.cl"),
        QStringLiteral("<a@b.cl>"),
        // Not one address of the form SMTP carries without SMTPUTF8.
        QStringLiteral("oficina"),
        QStringLiteral("a@b@c.cl"),
        QStringLiteral("a") + QChar(0x2028) + QStringLiteral("@b.cl"),
        QStringLiteral("ñandú@b.cl"),
        // Past RFC 5321's 254 characters: its To line would pass 998 octets.
        QString(988, QLatin1Char('x')) + QStringLiteral("@b.cl"),
        QString(250, QLatin1Char('x')) + QStringLiteral("@b.cl"),
    };
    for (const QString& direccion : casos) {
        Smtp server;
        settings(server.port());
        install.messages().clear();
        EXPECT_NE(EnviaCorreoMapi(direccion, QStringLiteral("s"), QStringLiteral("b"), {}, {}, {}, &ventana), 0);
        ASSERT_EQ(install.messages().boxTexts().size(), 1);
        // The box quotes the refused address in the middle, so only the words before and after it
        // are compared.
        EXPECT_TRUE(install.messages().boxTexts().at(0).startsWith(QStringLiteral("Compose: Error 43, La dirección de "
                                                                                  "correo '")))
            << install.messages().boxTexts().at(0).toStdString();
        EXPECT_TRUE(install.messages().boxTexts().at(0).endsWith(QStringLiteral("' no es válida.")));
        // The address is refused while the message is being composed, before a single command
        // reaches the server.
        EXPECT_TRUE(server.commands().isEmpty());
    }
    // The longest address still goes.
    Smtp server;
    settings(server.port());
    install.messages().clear();
    // With the five characters of "@b.cl" this makes exactly 254. The 250 in the list above gives
    // 255, one too many, so the two cases mark both sides of the limit.
    const QString larga = QString(249, QLatin1Char('x')) + QStringLiteral("@b.cl");
    EXPECT_EQ(EnviaCorreoMapi(larga, QStringLiteral("s"), QStringLiteral("b"), {}, {}, {}, &ventana), 0)
        << install.messages().boxTexts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(server.mails().at(0).recipients, QList<QByteArray>{larga.toLatin1()});
}

TEST(MailCompose, ControlCharactersOfTheSubjectGoEncoded)
{
    vt::mail::Settings s;
    s.sender = QStringLiteral("oficina@contable.cl");
    vt::mail::Message m;
    m.to << QStringLiteral("a@b.cl");
    // Each subject is plain ASCII apart from its control character, so it is the control character
    // alone that must cause the encoding.
    for (const QString& subject : {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QStringLiteral("esc \x1b[2J"),
                                   QStringLiteral("bel \x07"), QStringLiteral("del \x7f")}) {
        m.subject = subject;
        QString error;
        const QByteArray data = vt::mail::compose(s, m, "=_b", error);
        ASSERT_TRUE(error.isEmpty());
        const QByteArray headers = data.left(data.indexOf("\r\n\r\n"));
        // Printable ASCII and line breaks are all that the headers may hold; any raw control
        // character fails here with its number.
        for (const char c : headers)
            EXPECT_TRUE((static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7F) || c == '\r'
                        || c == '\n')
                << int(c);
        const qsizetype at = headers.indexOf("Subject: =?UTF-8?B?");
        ASSERT_GE(at, 0) << headers.toStdString();
        const qsizetype fin = headers.indexOf("?=", at);
        // The prefix "Subject: =?UTF-8?B?" is 19 characters long, 9 for the name and 10 for the
        // start of the encoded word. What lies between it and "?=" is the base64 text, which must
        // give back the subject, control character included.
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(headers.mid(at + 19, fin - at - 19))), subject);
    }
}

TEST(MailCompose, LongHeadersAreFoldedAndNamesQuoted)
{
    vt::test::TempInstall install;
    // The quote and the backslash are the two characters that need escaping inside a quoted file
    // name.
    install.writeFile(QStringLiteral("a\"b\\c.txt"), "x");
    vt::mail::Settings s;
    s.sender = QStringLiteral("oficina@contable.cl");
    vt::mail::Message m;
    // Sixty addresses are far too long for one line, so the To header has to be folded.
    for (int i = 0; i < 60; ++i)
        m.to << QStringLiteral("destinatario%1@empresa-de-prueba.cl").arg(i);
    // Mixes a long run of one-byte characters with a long run of ñ, which takes two bytes in
    // UTF-8, so the encoder has to split both kinds.
    m.subject = QString(1500, QLatin1Char('s')) + QStringLiteral(" ñandú ") + QString(1500, QChar(0x00F1));
    m.attachments << install.path(QStringLiteral("a\"b\\c.txt"));
    QString error;
    const QByteArray data = vt::mail::compose(s, m, "=_b", error);
    ASSERT_TRUE(error.isEmpty());
    // Splitting at "\n" leaves the "\r" on each line, so 999 here stands for the 998 characters a
    // mail line may have.
    for (const QByteArray& line : data.split('\n'))
        EXPECT_LE(line.size(), 999) << line.left(60).toStdString();
    EXPECT_TRUE(data.contains("filename=\"a\\\"b\\\\c.txt\""));
    // Unfolded, the headers give back every recipient and the whole subject.
    QByteArray headers = data.left(data.indexOf("\r\n\r\n"));
    // A folded line continues with a blank, so replacing the line break and the blank by one blank
    // restores the header.
    headers.replace("\r\n ", " ");
    for (int i = 0; i < 60; ++i)
        EXPECT_TRUE(headers.contains(QStringLiteral("<destinatario%1@empresa-de-prueba.cl>").arg(i).toLatin1()));
    QByteArray subject;
    for (const QByteArray& line : headers.split('\n'))
        if (line.startsWith("Subject: "))
            subject = line.mid(9).trimmed();
    QByteArray decoded;
    // Blanks between neighbouring encoded words only separate them and are not part of the text,
    // so the pieces are joined without any.
    for (const QByteArray& word : subject.split(' ')) {
        ASSERT_TRUE(word.startsWith("=?UTF-8?B?") && word.endsWith("?=")) << word.toStdString();
        // An encoded word may have at most 75 characters, its markers included.
        EXPECT_LE(word.size(), 75);
        // Removes the 10 characters of "=?UTF-8?B?" and the 2 of "?=", 12 in all. The bytes are
        // collected first and decoded as UTF-8 only once they are complete.
        decoded += QByteArray::fromBase64(word.mid(10, word.size() - 12));
    }
    EXPECT_EQ(QString::fromUtf8(decoded), m.subject);
}

TEST(MailLists, ItemsAreTrimmedAndEmptyOnesSkipped)
{
    EXPECT_EQ(vt::exchange::splitMailList(QStringLiteral(" a@b.cl ;  c@d.cl ")),
              (QStringList{QStringLiteral("a@b.cl"), QStringLiteral("c@d.cl")}));
    EXPECT_EQ(vt::exchange::splitMailList(QStringLiteral("x;;y;")),
              (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // The line with the count is added even when nothing is attached.
    EXPECT_EQ(vt::exchange::mailBody(QStringLiteral("b"), 0), QStringLiteral("\r\nb\r\nEste mensaje tiene 0 adjuntos"));
}

} // namespace
