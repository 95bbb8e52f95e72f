// The new-version notice: a newer version of the product can be downloaded from the maker's site, whose
// address it shows as a link that opens in the browser.

#include "exchange/ui/frmDownFile.h"

#include "common/ui/PictureButtons.h"
#include "platform/msg/Messages.h"
#include "platform/process/Process.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The maker's public site, where the new version is downloaded and installed by the user.
const QString kSitioFabricante = QStringLiteral("https://www.vantorel.cl/?a=g");
} // namespace

// Hands out a reference to one static string, so a caller sets the text by assigning to the
// result. The frmDownFile constructor copies it into its first label, so the value must be in
// place before the dialog is built; a later change does not reach a window that already exists.
QString& vt::exchange::availableVersionText()
{
    static QString texto;
    return texto;
}

frmDownFile::frmDownFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDownFile"));
    setWindowTitle(vt::msg::programTitle().trimmed());
    const QChar cr = QLatin1Char('\n');
    lblTitulo[0] = new QLabel(
        QStringLiteral("Se ha detectado que existe una nueva versión para este producto, la cual ya está disponible "
                       "para ser bajada. La versión disponible es la v")
            + vt::exchange::availableVersionText() + cr + cr
            + QStringLiteral("Desde el sitio Web que se indica a continuación, Usted deberá bajar e instalar la última "
                             "versión del producto.")
            + cr + cr
            + QStringLiteral("Recuerde que, las actualizaciones no sólo están disponibles para corregir incidentes "
                             "detectados, sino que además para incluir funcionalidades nuevas y optimizaciones."),
        this);
    lblTitulo[1] = new QLabel(QStringLiteral("Recuerde además, cerrar su aplicación ") + vt::msg::programTitle()
                                  + QStringLiteral(" en el instante que realice la actualización."),
                              this);
    for (int i = 0; i < 2; ++i) {
        lblTitulo[i]->setObjectName(QStringLiteral("lblTitulo(%1)").arg(i));
        lblTitulo[i]->setWordWrap(true);
        lblTitulo[i]->setMinimumWidth(420);
    }
    lblWebCorvanta = new QLabel(kSitioFabricante, this);
    lblWebCorvanta->setObjectName(QStringLiteral("lblWebCorvanta"));
    // The label has to read its text as rich text for the anchor to become a link. Since
    // setOpenExternalLinks is left off, a click opens nothing by itself but emits linkActivated,
    // which the connection below passes to lblWebCorvanta_Click.
    lblWebCorvanta->setTextFormat(Qt::RichText);
    // One argument fills both places of %1, the link's target and its visible text. Escaping keeps
    // a quote or an ampersand in the address from breaking the markup.
    lblWebCorvanta->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(kSitioFabricante.toHtmlEscaped()));
    lblWebCorvanta->setCursor(Qt::PointingHandCursor);
    connect(lblWebCorvanta, &QLabel::linkActivated, this, [this] { lblWebCorvanta_Click(); });
    cmdAceptar = new BtnTR(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setCaption(QStringLiteral("Aceptar"));
    // Freezes the button at the size it has once its caption is set, so the layout cannot stretch
    // it.
    cmdAceptar->setFixedSize(cmdAceptar->size());
    connect(cmdAceptar, &BtnTR::Click, this, &QDialog::accept);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    auto* todo = new QVBoxLayout(this);
    // The link sits between the two texts because the first one announces the site as the one
    // shown next.
    todo->addWidget(lblTitulo[0]);
    todo->addWidget(lblWebCorvanta);
    todo->addWidget(lblTitulo[1]);
    todo->addLayout(botones);
}

// Opens the constant address, not the one linkActivated carries, which the lambda drops. The
// dialog stays open whether or not the browser could be started.
void frmDownFile::lblWebCorvanta_Click()
{
    // The page opens in the browser; downloading and installing stay the user's.
    if (!vt::proc::openDocument(kSitioFabricante))
        vt::msg::MsgBox(QStringLiteral("Web Page not Opened"), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                        QStringLiteral("URL Failed"));
}
