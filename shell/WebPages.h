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
