// The form fonts dialog: the font in which each family of pre-printed forms is printed on the printer
// chosen in the print dialog, written into that printer's sections of the settings files. Its rules are in
// printing/page/FormFonts.h.

#include "printing/ui/prtFnt16.h"

#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/page/FormFonts.h"
#include "printing/page/PrinterSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// Lets the user tick form families, choose a font and a size, and have that choice stored for one
// printer. The constructor builds the controls, fixes the printer in impresora_ and shows the
// fonts now set; the button handler checks the choices and hands the keys of the ticked families
// to storeFormFont. The check boxes, the labels and kFamiliasFormulario are tied together by
// position alone, so their orders must agree. Each message that refuses a choice leaves the dialog
// open, and only a successful write accepts it.
void aviso(const QString& texto) { vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation); }

} // namespace

prtFnt16::prtFnt16(QWidget* parent, const QStringList& familias) : QDialog(parent)
{
    setObjectName(QStringLiteral("prtFnt16"));
    setWindowTitle(QStringLiteral("Cambio de Font"));
    setFixedSize(560, 330);

    auto* Frame2 = new QGroupBox(QStringLiteral("Fuente"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(12, 8, 536, 64);
    auto* lblNombre = new QLabel(QStringLiteral("Nombre :"), Frame2);
    lblNombre->setObjectName(QStringLiteral("lblNombre"));
    lblNombre->setGeometry(12, 26, 64, 24);
    CmbFont = new QComboBox(Frame2);
    CmbFont->setObjectName(QStringLiteral("CmbFont"));
    CmbFont->setGeometry(80, 24, 260, 28);
    auto* LblSize = new QLabel(QStringLiteral("Tamaño :"), Frame2);
    LblSize->setObjectName(QStringLiteral("LblSize"));
    LblSize->setGeometry(360, 26, 70, 24);
    CmbSize = new QComboBox(Frame2);
    CmbSize->setObjectName(QStringLiteral("CmbSize"));
    CmbSize->setGeometry(434, 24, 88, 28);

    auto* Frame1 = new QGroupBox(QStringLiteral("Formularios"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(12, 80, 536, 156);
    // Slot i of both arrays belongs to row i of kFamiliasFormulario, and the loop stores each new
    // widget in its member through the address kept here. The loop runs to the size of the table
    // while the arrays hold four slots, so a row added, removed or moved there must be matched
    // here, in muestraFuentes and in CmdFont_Click.
    QCheckBox** checks[] = {&CHKF22, &CHKF29, &CHK2514, &CHKDECJUR};
    QLabel** etiquetas[] = {&lblF22, &lblF29, &lblF2514, &lblDecJur};
    int y = 24;
    // Rows start at 24 and lie 32 pixels apart, so the fourth runs from 120 to 146 and still fits
    // the frame's height of 156.
    for (size_t i = 0; i < vt::printing::kFamiliasFormulario.size(); ++i, y += 32) {
        const auto& f = vt::printing::kFamiliasFormulario[i];
        *checks[i] = new QCheckBox(QString::fromUtf8(f.caption), Frame1);
        (*checks[i])->setObjectName(QString::fromLatin1(f.check));
        (*checks[i])->setGeometry(12, y, 290, 26);
        *etiquetas[i] = new QLabel(Frame1);
        (*etiquetas[i])->setObjectName(QString::fromLatin1(f.label));
        (*etiquetas[i])->setGeometry(306, y, 218, 26);
    }

    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);
    lblMensaje->setGeometry(12, 242, 536, 40);
    CmdFont = new QPushButton(QStringLiteral("Cambiar &Font"), this);
    CmdFont->setObjectName(QStringLiteral("CmdFont"));
    CmdFont->setGeometry(312, 288, 116, 30);
    CmdSalir = new QPushButton(QStringLiteral("S&alir"), this);
    CmdSalir->setObjectName(QStringLiteral("CmdSalir"));
    CmdSalir->setGeometry(436, 288, 112, 30);

    // 1. The printer whose sections are written is the one chosen in the print dialog.
    impresora_ = gPaginaImpresion.NombreImpresora.isEmpty() ? vt::print::service().currentPrinter()
                                                            : gPaginaImpresion.NombreImpresora;
    // Written back before muestraFuentes runs, because LeeFuenteImpresora is given only the form
    // key and no printer name.
    gPaginaImpresion.NombreImpresora = impresora_;
    lblMensaje->setText(
        QStringLiteral("Usted debe seleccionar que formularios se verán afectados por el cambio de Fuente (Font)."));
    // 2. and 3.
    for (const char* t : {"8", "9", "10", "11", "12"})
        CmbSize->addItem(QString::fromLatin1(t));
    // Adding items to an empty combo box selects the first one. Clearing the selection makes a
    // size or font that was never chosen show up as index -1, which CmdFont_Click tests.
    CmbSize->setCurrentIndex(-1);
    CmbFont->addItems(vt::printing::formFontNames(familias.isEmpty() ? QFontDatabase::families() : familias));
    CmbFont->setCurrentIndex(-1);
    // 4.
    muestraFuentes();

    // Connected after the lists are filled, since this signal also fires on changes made by code.
    // Until a font is picked the size box therefore stays enabled.
    connect(CmbFont, &QComboBox::currentIndexChanged, this, [this] { CmbFont_Click(); });
    connect(CmdFont, &QPushButton::clicked, this, [this] { CmdFont_Click(); });
    connect(CmdSalir, &QPushButton::clicked, this, [this] { reject(); });
}

// Reads each family's font again from the settings instead of remembering it, so a call after a
// failed write shows what is really stored.
void prtFnt16::muestraFuentes()
{
    QLabel* etiquetas[] = {lblF22, lblF29, lblF2514, lblDecJur};
    for (size_t i = 0; i < vt::printing::kFamiliasFormulario.size(); ++i) {
        FuenteFormulario f;
        LeeFuenteImpresora(f, QString::fromLatin1(vt::printing::kFamiliasFormulario[i].clave));
        etiquetas[i]->setText(vt::printing::fontLabel(f));
    }
}

void prtFnt16::CmbFont_Click() { CmbSize->setEnabled(vt::printing::fontTakesSize(CmbFont->currentText())); }

void prtFnt16::CmdFont_Click()
{
    const QCheckBox* checks[] = {CHKF22, CHKF29, CHK2514, CHKDECJUR};
    QStringList claves;
    for (size_t i = 0; i < vt::printing::kFamiliasFormulario.size(); ++i) {
        if (checks[i]->isChecked())
            claves << QString::fromLatin1(vt::printing::kFamiliasFormulario[i].clave);
    }
    // The checks go from forms to font to size and stop at the first one missing, so the user sees
    // one message at a time and nothing has been written yet.
    if (claves.isEmpty())
        return aviso(QStringLiteral("Debe indicar que Formularios se verán afectados por el cambio de Fuente."));
    if (CmbFont->currentIndex() < 0)
        return aviso(QStringLiteral("Debe indicar la Fuente que desea setear para los Formularios seleccionados."));
    // A disabled size box belongs to a font that takes no size, so an empty choice passes there.
    // The same enabled state goes to fontEntry below, which thus learns whether the size text
    // counts.
    if (CmbSize->isEnabled() && CmbSize->currentIndex() < 0)
        return aviso(
            QStringLiteral("Debe indicar el tamaño de la Fuente que desea setear para los Formularios seleccionados."));
    const QString valor = vt::printing::fontEntry(CmbFont->currentText(), CmbSize->currentText(), CmbSize->isEnabled());
    // A refused write is said and the window stays, so that nothing passes for stored.
    const QString archivo = vt::printing::storeFormFont(impresora_, claves, valor);
    // storeFormFont gives back the name of the file that refused the write, and an empty text on
    // success.
    if (!archivo.isEmpty()) {
        vt::msg::MsgBox(QStringLiteral("No se pudo grabar la fuente de los formularios en ") + archivo
                            + QStringLiteral(". Verifique que el archivo pueda modificarse e intente nuevamente."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
        muestraFuentes();
        return;
    }
    accept();
}
