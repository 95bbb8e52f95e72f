// The submission folders of the period and the move of the upload file into them under the taxpayer's
// key in lower case.

#include "form29/output/SubmissionFolders.h"

#include "form29/F29Base.h"
#include "form29/output/UploadFile.h"
#include "platform/folders/Folders.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QDir>
#include <QFile>

namespace vt::output {

namespace {

QString rootPath() { return vt::folders::programFolder() + QStringLiteral("/.."); }

} // namespace

QString uploadFileOfTaxpayerKey()
{
    return vt::fs::nativePath(vt::folders::taxpayerFolder(vt::output::taxpayerKey()) + QStringLiteral("/FILESEND.TXT"));
}

void makeSubmissionFolders()
{
    QString carpeta = rootPath() + QStringLiteral("/ENVIOSII");
    for (const QString& parte :
         {QStringLiteral("BVFORM29"), QString::number(gAnoTrabajo), vt::f29::twoDigitMonth(gMesTrabajo), QString()}) {
        vt::fs::ensureFolder(vt::fs::nativePath(carpeta));
        if (parte.isEmpty())
            break;
        carpeta += QLatin1Char('/') + parte;
    }
}

bool fileUploadForSubmission()
{
    // The earlier copy is replaced in one step by the copy itself, so that a missing upload file
    // does not cost the copy already filed.
    makeSubmissionFolders();
    const QString destino = submissionCopyPath();
    const QString origen = vt::fs::findFile(uploadFileOfTaxpayerKey());
    bool ok = !origen.isEmpty() && vt::fs::copyFile(origen, destino, true);
    if (ok)
        ok = vt::fs::deleteFile(origen);
    if (!ok) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Error en el proceso de Generación de Archivos."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
    }
    return ok;
}

} // namespace vt::output
