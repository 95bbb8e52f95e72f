#pragma once
// The maker's pages and support address opened through the desktop: the browser check with a
// temporary page file, a page opened in the associated browser and a mail to support.

#include <QString>

namespace vt::shell {

// The maker's details shown in the about box and the addresses the actions open.
struct MakerDetails {
    QString web = QStringLiteral("https://www.vantorel.cl");
    QString updatesPage =
        QStringLiteral("https://www.vantorel.cl/PortalKV/Nw_Updates/ActualizacionPtoFecha.asp?Prod=BV");
    QString supportMail = QStringLiteral("soporte@vantorel.cl");
    QString address = QStringLiteral("Av. Providencia 1208, Of. 1603, Providencia, Santiago");
    QString phone = QStringLiteral("+56 2 2940 1100");
};
const MakerDetails& makerDetails();

// Opens the page in the browser the desktop associates with page files; false (warned) when
// there is none or it could not be started. The temporary page file never remains.
bool openWebPage(const QString& url);
// A mail to the support address through the desktop's mail handler; the same browser check first.
bool writeToSupport();

} // namespace vt::shell

namespace vt::shell {

// The HTML copy of the working month's declaration: RUTS/<key>/F29_HTML/<key>.F29.<mm>.<yyyy>.htm.
QString monthHtmlPath();
// Whether the taxpayer's HTML folder holds a copy of the working month (names compared in upper
// case by the positions of the name's layout).
bool monthHtmlExists();
// The program the desktop opens HTML pages with, empty when none (BuscaNavegador).
QString BuscaNavegador();
// The HTML view command: the month's copy in the browser, or the message that it was not made.
void showMonthHtml();

} // namespace vt::shell
