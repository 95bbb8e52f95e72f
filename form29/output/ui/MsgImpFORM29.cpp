// Asks, when the Form 29 print layout window closes after a print, how to store the adjusted layout: for
// the open taxpayer, or for all (optionally replacing the taxpayers' own). Its rules are in
// form29/output/PrintPreparationF29.h.

#include "form29/output/ui/MsgImpFORM29.h"

#include "books/store/BooksSession.h"
#include "books/store/ui/AyudasLibro.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/ActivitySales.h"
#include "form29/output/DraftPages.h"
#include "form29/output/F29Templates.h"
#include "form29/output/PreprintedForm.h"
#include "form29/output/PrintFigures.h"
#include "form29/output/PrintPreparationF29.h"
#include "form29/output/ReportPrinters.h"
#include "form29/output/SheetPrinters.h"
#include "platform/msg/Messages.h"
#include "printing/FormPrinters.h"
#include "printing/reports/ReportTemplates.h"
#include "printing/ui/CfgPrtRoute.h"
#include "printing/ui/RegisterPrinting.h"
#include "session/PrintState.h"
#include "session/Routines.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>

namespace {
constexpr int kTwip = 15;
QRect twips(int left, int top, int width, int height)
{
    return {left / kTwip, top / kTwip, width / kTwip, height / kTwip};
}
QFont negrita(qreal puntos)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(puntos);
    f.setBold(true);
    return f;
}
} // namespace

int16_t vt::output::layoutSaveKind(bool personal, bool general, bool reemplaza)
{
    if (personal)
        return 1;
    if (!general)
        return 0;
    return reemplaza ? 3 : 2;
}

MsgImpFORM29::MsgImpFORM29(std::function<void(int16_t)> graba, QWidget* parent)
    : QDialog(parent), graba_(std::move(graba))
{
    setObjectName(QStringLiteral("MsgImpFORM29"));
    setWindowTitle(QStringLiteral("Grabar Configuracion del Reporte como:"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QDialog#MsgImpFORM29 { background: white; }"));
    const char* textos[] = {"PERSONALIZADA (sólo para el contribuyente seleccionado actualmente)",
                            "GENERAL (para todos los contribuyentes)"};
    const QRect lugares[] = {twips(413, 120, 8085, 645), twips(443, 750, 8025, 525)};
    for (int i = 0; i < 2; ++i) {
        Option1[i] = new QRadioButton(QString::fromUtf8(textos[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setGeometry(lugares[i]);
        // The desktop's substitute for MS Sans Serif runs wider: shrink until the caption fits.
        QFont f = negrita(9.75);
        const int ancho = 8910 / kTwip - lugares[i].left() - 4;
        Option1[i]->setGeometry(lugares[i].left(), lugares[i].top(), ancho, lugares[i].height());
        while (f.pointSizeF() > 7 && QFontMetrics(f).horizontalAdvance(Option1[i]->text()) + 28 > ancho)
            f.setPointSizeF(f.pointSizeF() - 0.25);
        Option1[i]->setFont(f);
    }
    Check1 = new QCheckBox(QStringLiteral("Reemplazar configuraciones personalizadas existentes"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(twips(1560, 1410, 5745, 285));
    Check1->setFont(negrita(8.25));
    Check1->setEnabled(false);
    cmdAceptar = new BtnTR(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setCaption(QStringLiteral("&Aceptar"));
    cmdAceptar->setGeometry(twips(2430, 1830, 1455, 540));
    CmdSalir = new BtnTR(this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setTipoBtn(1);
    CmdSalir->setCaption(QStringLiteral("&Salir"));
    CmdSalir->setGeometry(twips(4380, 1830, 1455, 540));
    setFixedSize(8910 / kTwip, 2505 / kTwip);
    connect(Option1[1], &QRadioButton::clicked, this, [this] { Check1->setEnabled(true); });
    connect(Option1[0], &QRadioButton::clicked, this, [this] {
        Check1->setEnabled(false);
        Check1->setChecked(false);
    });
    connect(cmdAceptar, &BtnTR::Click, this, [this] { cmdAceptar_Click(); });
    connect(CmdSalir, &BtnTR::Click, this, [this] { reject(); });
    CentrarForm(*this);
}

void MsgImpFORM29::cmdAceptar_Click()
{
    const int16_t tipo =
        vt::output::layoutSaveKind(Option1[0]->isChecked(), Option1[1]->isChecked(), Check1->isChecked());
    if (tipo == 0) {
        vt::msg::MsgBox(QStringLiteral("Seleccione una opción"), vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation,
                        vt::msg::programTitle());
        return;
    }
    if (graba_)
        graba_(tipo);
    accept();
}

void vt::output::registerForm29Printing()
{
    vt::report::registerTemplateSource(&vt::f29out::registerForm29Templates);
    using vt::printing::FormPrint;
    auto& p = vt::printing::formPrinters();
    p.add(FormPrint::Form29Front, [](bool borrador) { ImprimeF29Reporte(gImpresionF29, borrador ? 1 : 0); });
    p.add(FormPrint::Form29FrontPeriod,
          [](bool borrador) { ImprimeF29ReportePeriodo(gImpresionF29, borrador ? 1 : 0); });
    p.add(FormPrint::Form29Back, [](bool borrador) { ImprimeF29Reverso(gImpresionF29, borrador ? 1 : 0); });
    p.add(FormPrint::Form29FrontPreprinted, [](bool) { ImprimeF29Preimpreso(gImpresionF29); });
    p.add(FormPrint::Form29BackPreprinted, [](bool) { ImprimeReversoPreimpreso(gImpresionF29); });
    p.add(FormPrint::Form29FrontDraft, [](bool) { ImprimeAnversoBorrador2(gImpresionF29); });
    p.add(FormPrint::Form29BackDraft, [](bool) { ImprimeReversoBorrador2(gImpresionF29); });
    p.add(FormPrint::WithholdingAdvance, [](bool) { ImprimeAnticipoRetencion(); });
    p.add(FormPrint::ProcessedDeclarations, [](bool) { ImprimeDeclaracionesProcesadas(); });
    p.add(FormPrint::ProcessedDeclarationsAll, [](bool) { ImprimeDeclaracionesProcesadasTodos(); });
    p.add(FormPrint::Form50Draft,
          [](bool) { ImprimeF50Borrador(gImprimeF50Retenciones, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc); });
    vt::session::routines().windows[QStringLiteral("MsgImpFORM29")] = [] {
        MsgImpFORM29 ventana([](int16_t tipo) { vt::printing::saveShownLayout(tipo); });
        vt::msg::runModal(ventana);
    };
    vt::printing::registerPrintMenu();
}
