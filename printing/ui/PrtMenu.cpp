// The Form 29 print menu: the pre-printed front or back (through the print layout window) or the drafts
// (through the Form 29 print preparation), printing and/or the HTML copy, and the mark that the taxpayer's
// identification data changed.

#include "printing/ui/PrtMenu.h"

#include "common/ui/PictureButtons.h"
#include "form29/Checks.h"
#include "form29/output/PrintFigures.h"
#include "platform/db/Recordset.h"
#include "platform/msg/Messages.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/ui/CfgPrtRoute.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/PrintState.h"
#include "session/Shell.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {
// An inch is 1440 twips or 96 pixels at 96 dpi, so a pixel is 15 twips. The window's coordinates
// are written in twips and divided by this.
constexpr int kTwip = 15;
// Integer division drops the remainder: a width of 5250 gives 350 pixels, a height of 280 gives 18
// and not 18.67.
QRect twips(int left, int top, int width, int height)
{
    return {left / kTwip, top / kTwip, width / kTwip, height / kTwip};
}
} // namespace

PrtMenu::PrtMenu(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrtMenu"));
    setWindowTitle(QStringLiteral("Impresión de Formularios"));
    lblTitulo = new QLabel(QStringLiteral("Seleccione el tipo de formulario y presione Aceptar"), this);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(twips(120, 120, 5250, 300));
    FraTipoForm = new QGroupBox(QStringLiteral("Tipo de Formulario"), this);
    FraTipoForm->setObjectName(QStringLiteral("FraTipoForm"));
    FraTipoForm->setGeometry(twips(120, 500, 5750, 2775));
    chkModRev = new QCheckBox(
        QStringLiteral("Especifique si han cambiado los datos de identificación\no antecedentes del Contribuyente."),
        FraTipoForm);
    chkModRev->setObjectName(QStringLiteral("chkModRev"));
    chkModRev->setGeometry(twips(150, 300, 5500, 520));
    // Index 0 is a filler, so that the position in both arrays is the form number 1 to 4 that the
    // rest of the class works with.
    const char* textos[] = {nullptr, "Form 29 Anverso Pre Impreso", "Form 29 Reverso Pre Impreso",
                            "Form 29 Anverso Borrador ", "Form 29 Reverso Borrador"};
    const int tops[] = {0, 900, 1250, 1750, 2100};
    for (int i = 1; i <= 4; ++i) {
        Formulario[i] = new QRadioButton(QString::fromLatin1(textos[i]), FraTipoForm);
        Formulario[i]->setObjectName(QStringLiteral("Formulario_%1").arg(i));
        Formulario[i]->setGeometry(twips(400, tops[i], 4500, 300));
        // clicked comes from the user's action and not from setChecked, so elegida_ has to be set
        // by hand wherever code ticks an option. cmdAceptar_Click does not rely on it and reads
        // the buttons themselves.
        connect(Formulario[i], &QRadioButton::clicked, this, [this, i] { elegida_ = int16_t(i); });
    }
    auto* Line1 = new QFrame(FraTipoForm);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setGeometry(twips(300, 1600, 4700, 60));
    lblInfoPrt = new QLabel(FraTipoForm);
    lblInfoPrt->setObjectName(QStringLiteral("lblInfoPrt"));
    lblInfoPrt->setGeometry(twips(400, 2450, 4500, 280));
    chkImprimir = new QCheckBox(QStringLiteral("Imprimir"), this);
    chkImprimir->setObjectName(QStringLiteral("chkImprimir"));
    chkImprimir->setGeometry(twips(300, 3400, 3000, 300));
    chkGeneraHTML = new QCheckBox(QStringLiteral("Generar en formato HTML"), this);
    chkGeneraHTML->setObjectName(QStringLiteral("chkGeneraHTML"));
    chkGeneraHTML->setGeometry(twips(300, 3750, 3000, 300));
    cmdAceptar = new QPushButton(QStringLiteral("&Imprimir y/o Generar Upload..."), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(twips(600, 4200, 3200, 420));
    CmdSalir = new BtnTR(this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setCaption(QStringLiteral("Salir"));
    CmdSalir->move(4400 / kTwip, 4200 / kTwip);
    // The state question lies inside the window, so the user sees its answer and can change it.
    fraEstado = new QGroupBox(QStringLiteral("Estado de la Declaración"), this);
    fraEstado->setObjectName(QStringLiteral("fraEstado"));
    fraEstado->setGeometry(twips(120, 4750, 5750, 1150));
    lblIndicarEstado = new QLabel(QStringLiteral("¿Desea marcar el estado de la declaración como Impreso y/o "
                                                 "Generado Upload? (por defecto, el sistema asume que SI)"),
                                  fraEstado);
    lblIndicarEstado->setObjectName(QStringLiteral("lblIndicarEstado"));
    lblIndicarEstado->setWordWrap(true);
    lblIndicarEstado->setGeometry(twips(150, 280, 4300, 800));
    // Radio buttons exclude each other within one parent. These two belong to fraEstado, so
    // answering the question leaves the form chosen in FraTipoForm as it is.
    optSiNo[0] = new QRadioButton(QStringLiteral("Si"), fraEstado);
    optSiNo[1] = new QRadioButton(QStringLiteral("No"), fraEstado);
    for (int i = 0; i < 2; ++i) {
        optSiNo[i]->setObjectName(QStringLiteral("optSiNo_%1").arg(i));
        optSiNo[i]->setGeometry(twips(4700, 330 + i * 330, 900, 300));
    }
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
    connect(CmdSalir, &BtnTR::Click, this, [this] { CmdSalir_Click(); });
    // The two output choices are mirrored into the session's gSalidaPrtMenu as 1 or 0, where code
    // outside the window can read them.
    connect(chkImprimir, &QCheckBox::toggled, this, [](bool v) { gSalidaPrtMenu.chkImprimir = v ? 1 : 0; });
    connect(chkGeneraHTML, &QCheckBox::toggled, this, [](bool v) { gSalidaPrtMenu.chkGeneraHTML = v ? 1 : 0; });

    // Load.
    gPapelCarta = false;
    gExigeVertical = true;
    elegida_ = 1;
    // The reset has to come before the two setChecked calls below. They fire toggled, which writes
    // 1 into both flags; clearing afterwards would leave the boxes ticked and the flags at zero.
    gSalidaPrtMenu = {};
    chkImprimir->setChecked(true);
    chkGeneraHTML->setChecked(true);
    Formulario[1]->setChecked(true);
    Formulario[1]->setFocus();
    // The question stays disabled until something has been printed or generated in this window.
    habilitaEstado(false);
    // A closed recordset or one past its end counts as state 0, and the order of the tests keeps
    // value() from being called on either.
    const int estado = gRsF29.isOpen() && !gRsF29.eof() ? gRsF29.value(QStringLiteral("ESTADO")).toInt() : 0;
    fraEstado->setVisible(estado == 0 || estado == 1);
    // isHidden is used because the dialog is not on screen yet, when isVisible would be false for
    // its children in any case. The height is 6000 / 15 = 400 pixels with the question and 4750 /
    // 15 = 316 without it.
    setFixedSize(6000 / kTwip, (fraEstado->isHidden() ? 4750 : 6000) / kTwip);
}

void PrtMenu::habilitaEstado(bool habilitado)
{
    fraEstado->setEnabled(habilitado);
    optSiNo[0]->setEnabled(habilitado);
    optSiNo[1]->setEnabled(habilitado);
    lblIndicarEstado->setEnabled(habilitado);
}

void PrtMenu::cmdAceptar_Click()
{
    // Cleared here and tested after the printing: in between, the routines called below have to
    // raise it for the state question to open.
    gImpresoOGenerado = false;
    gModificaAntecedentes = chkModRev->isChecked();
    int16_t elegida = 0;
    for (int i = 1; i <= 4 && !elegida; ++i)
        if (Formulario[i]->isChecked())
            elegida = int16_t(i);
    if (!elegida) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Antes de Aceptar, debe seleccionar el Formulario que desea imprimir."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        return;
    }
    // The checks that can refuse come before the controls are disabled, so these returns have
    // nothing to restore.
    if (!ValidaDatosContribuyente())
        return;
    if (!chkGeneraHTML->isChecked() && !chkImprimir->isChecked()) {
        vt::msg::MsgBox(QStringLiteral("Debe seleccionar alguna acción (Imprimir o Generar formato Html)"),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation);
        cmdAceptar->setEnabled(true);
        return;
    }
    // The button and the form options are disabled while the output runs, so a second print cannot
    // be started from them. A path that leaves after this point must enable them again, as the
    // failure return and the end of the method do.
    cmdAceptar->setEnabled(false);
    for (int i = 1; i <= 4; ++i)
        Formulario[i]->setEnabled(false);
    gSubtipoImpresion = elegida;
    // Numbers 1 and 2 are the pre-printed sheets, which go through the layout window; 3 and 4 are
    // the drafts.
    if (elegida <= 2) {
        // Figures that could not all be read have been reported; a sheet without them is not offered.
        if (!CargaDatosImpresion(elegida, -1)) {
            cmdAceptar->setEnabled(true);
            for (int i = 1; i <= 4; ++i)
                Formulario[i]->setEnabled(true);
            return;
        }
        lblInfoPrt->clear();
        // The layout is loaded even when "Imprimir" is not ticked; the flag decides just whether
        // its window is shown. That window is modal, so the HTML copy is made after the user has
        // closed it.
        vt::printing::showFormLayout(elegida, chkImprimir->isChecked());
        if (chkGeneraHTML->isChecked())
            GeneraHtmlF29();
    } else {
        // The hourglass lasts until the end of this branch, when reloj is destroyed.
        vt::msg::BusyCursor reloj;
        lblInfoPrt->setText(QStringLiteral("Imprimiendo...Espere por favor"));
        // The print preparation numbers the drafts 5 and 6: option 3, the front, is passed as 5
        // and option 4, the back, as 6.
        CargaDatosImpresion(elegida == 3 ? 5 : 6, 0);
        lblInfoPrt->clear();
    }
    if (gImpresoOGenerado) {
        // After an output the question opens with "Si" ticked, the default its label announces.
        habilitaEstado(true);
        optSiNo[0]->setChecked(true);
    }
    cmdAceptar->setEnabled(true);
    for (int i = 1; i <= 4; ++i)
        Formulario[i]->setEnabled(true);
    Formulario[elegida]->setChecked(true);
}

void PrtMenu::CmdSalir_Click()
{
    // The state command runs when the last press of Aceptar left an output and the answer is still
    // "Si". With "No" the window closes and the state is left alone.
    if (gImpresoOGenerado && optSiNo[0]->isChecked())
        vt::session::shell().menestado_Click(2);
    accept();
}
