// The lister of a report's parameter fields: a report template is chosen, the names of its parameters are
// added to the list, and the list can be appended to a text file. Its rules are in
// libraries/Pellion/internal/Plantillas.h.

#include "libraries/Pellion/ui/ExtCpoParam.h"

#include "libraries/Pellion/internal/Plantillas.h"
#include "platform/fs/SharedFolder.h"
#include "platform/msg/Messages.h"
#include "platform/text/Cp1252.h"
#include "printing/reports/ReportTemplates.h"

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace Pellion {

ExtCpoParam::ExtCpoParam(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ExtCpoParam"));
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(new QLabel(QStringLiteral("Extractor de Campos de Tipo Parámetro de un reporte"), this), 0, 0, 1,
                       3);
    rejilla->addWidget(new QLabel(QStringLiteral("Reporte:"), this), 1, 0);
    lblReport_ = new QLabel(this);
    lblReport_->setObjectName(QStringLiteral("LblReport"));
    rejilla->addWidget(lblReport_, 1, 1, 1, 2);
    lstCod_ = new QListWidget(this);
    lstCod_->setObjectName(QStringLiteral("LstCod"));
    rejilla->addWidget(lstCod_, 2, 0, 1, 3);
    auto* abrir = new QPushButton(QStringLiteral("Abrir"), this);
    abrir->setObjectName(QStringLiteral("Command1"));
    auto* grabar = new QPushButton(QStringLiteral("Grabar a Texto"), this);
    grabar->setObjectName(QStringLiteral("Command2"));
    rejilla->addWidget(abrir, 3, 1);
    rejilla->addWidget(grabar, 3, 2);
    connect(abrir, &QPushButton::clicked, this, &ExtCpoParam::abrir);
    connect(grabar, &QPushButton::clicked, this, &ExtCpoParam::grabar);
}

bool ExtCpoParam::CargaReporte()
{
    vt::pellion::registraPlantillas();
    vt::report::ReportError error;
    const std::optional<vt::report::ReportDocument> reporte = vt::report::ReportDocument::open(ReportPath, error);
    if (!reporte) {
        vt::msg::MsgBox(QStringLiteral("Error al cargar reporte: ") + error.description, vt::msg::Buttons::Ok,
                        vt::msg::Icon::Critical);
        return false;
    }
    QStringList nombres;
    const auto anota = [&nombres](const QString& p) {
        if (!p.isEmpty() && !nombres.contains(p))
            nombres << p;
    };
    const vt::report::ReportTemplate& t = reporte->plantilla();
    for (const vt::report::TemplateField& f : t.fields)
        anota(f.parameter);
    for (const vt::report::TemplatePage& p : t.closingPages)
        for (const vt::report::TemplateField& f : p.fields)
            anota(f.parameter);
    lstCod_->addItems(nombres);
    return true;
}

bool ExtCpoParam::GrabaTexto(const QString& archivo)
{
    QFile f(archivo);
    if (!vt::fs::writeAllowed() || !f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    for (int i = 0; i < lstCod_->count(); ++i)
        f.write(vt::text::toCp1252(lstCod_->item(i)->text()) + QByteArrayLiteral("\r\n"));
    return f.flush();
}

void ExtCpoParam::abrir()
{
    const std::optional<QString> ruta = vt::msg::chooseOpenFile({QString(), QString(), QStringLiteral("*.RPT|*.RPT")});
    if (!ruta)
        return;
    ReportPath = *ruta;
    if (!ReportPath.trimmed().isEmpty())
        CargaReporte();
}

void ExtCpoParam::grabar()
{
    vt::msg::OpenFile pedido{QString(), QString(), QStringLiteral("*.TXT|*.TXT")};
    pedido.toSave = true;
    const std::optional<QString> archivo = vt::msg::chooseOpenFile(pedido);
    if (archivo && !archivo->trimmed().isEmpty() && !GrabaTexto(*archivo))
        vt::msg::MsgBox(QStringLiteral("No se pudo grabar ") + *archivo, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

} // namespace Pellion
