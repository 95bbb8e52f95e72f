// The print dialog every direct print passes through: the printer and its orientation, the calibration and
// fonts of the forms, the print/HTML choice where the caller allows it; it prepares the printer for the job
// and hands it to the dispatcher. Its rules are in printing/page/PrintPreparation.h.

#include "printing/ui/prtImpre.h"

#include "platform/msg/Messages.h"
#include "printing/Despacha.h"
#include "printing/form29/HtmlCopy.h"
#include "printing/page/PrintJob.h"
#include "printing/page/PrintPreparation.h"
#include "printing/page/PrtWin.h"
#include "printing/page/Prtwin32.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shows the printers and the paper orientation, then turns the user's choices into one print job.
// Picking a printer makes it the current one at once, so the handlers work on the platform's
// current printer and on shared print-job globals instead of passing values along. The constructor
// reads those globals, so the caller must set them first. cmdImprimir_Click checks the output
// choice, prepares the printer unless only HTML is wanted, dispatches the job and accepts; on
// closing, the destructor makes the printer held in guardada_ current again.
constexpr int kTwip = 15; // twips per pixel at the designed size

// Integer division drops the remainder: twips(120, 60, 4000, 1900) gives left 8, top 4, width 266
// and height 126.
QRect twips(int left, int top, int width, int height)
{
    return {left / kTwip, top / kTwip, width / kTwip, height / kTwip};
}

// Looks the window up by name among the openers registered in the session, so this dialog needs no
// include of the windows it opens. A name that is not registered, or one with an empty opener,
// does nothing.
void abreVentana(const char* nombre)
{
    const auto& ventanas = vt::session::routines().windows;
    if (const auto it = ventanas.find(QString::fromLatin1(nombre)); it != ventanas.end() && it->second)
        it->second();
}

} // namespace

// The spaces after the line break centre the second line by eye under the first. The length of the
// text matters too, as setCalibrationCaption sizes the button by it.
QString vt::printing::calibrationCaption(const QString& seccion)
{
    if (seccion == QLatin1String("F29"))
        return QStringLiteral("&Configurar Impresión\n    Formulario 29");
    if (seccion == QLatin1String("NOL"))
        return QStringLiteral("&Configurar Impresión\n   Libros Auxiliares");
    return QStringLiteral("&Configurar");
}

QString vt::printing::htmlDestinationText(int16_t tipo)
{
    // Kind 0 shows the real Form 29 file name and folder; the other kinds show just the extension
    // and the CER_HTML folder. That folder name is joined to taxpayerFolder() with no separator
    // added, and cleanPath leaves no slash at the end, so one is appended.
    const QString nombre = tipo == 0 ? f29HtmlFileName() : QStringLiteral(".htm");
    const QString carpeta =
        tipo == 0 ? f29HtmlFolder() + QLatin1Char('/')
                  : QDir::cleanPath(vt::session::taxpayerFolder() + QStringLiteral("CER_HTML")) + QLatin1Char('/');
    return QStringLiteral("Esta opción adicional del producto, permite junto con la impresión, generar archivos en "
                          "formato HTML y con las siguientes características:\n\nNombre del archivo : ")
           + nombre + QStringLiteral("\nDirectorio de ubicación del archivo : ") + carpeta
           + QStringLiteral("\n\nCon este formato de archivo, Usted podrá visualizar e imprimir la declaración "
                            "generada, usando Internet Explorer y sin necesidad de volver a entrar al producto de la "
                            "Familia Brelvant que lo generó.");
}

prtImpre::prtImpre(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prtImpre"));
    setWindowTitle(QStringLiteral("Impresión"));
    setFixedSize(7440 / kTwip, 3045 / kTwip);

    auto* grpImpresora = new QGroupBox(QStringLiteral("Impresora"), this);
    grpImpresora->setObjectName(QStringLiteral("grpImpresora"));
    grpImpresora->setGeometry(twips(120, 60, 4000, 1900));
    auto etiqueta = [&](const char* nombre, const QString& texto, QRect r) {
        auto* l = new QLabel(texto, grpImpresora);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setGeometry(r);
        return l;
    };
    etiqueta("lblNombre", QStringLiteral("Nombre :"), twips(120, 330, 900, 300));
    CmbImpresora = new QComboBox(grpImpresora);
    CmbImpresora->setObjectName(QStringLiteral("CmbImpresora"));
    CmbImpresora->setGeometry(twips(1050, 300, 2800, 330));
    etiqueta("lblDriver", QStringLiteral("Driver :"), twips(120, 720, 900, 300));
    LblNomDriver = etiqueta("LblNomDriver", QString(), twips(1050, 720, 2800, 300));
    etiqueta("LblPuerto", QStringLiteral("Puerto :"), twips(120, 1050, 900, 300));
    LblNomPuerto = etiqueta("LblNomPuerto", QString(), twips(1050, 1050, 2800, 300));
    etiqueta("Label1", QStringLiteral("Orientación Papel :"), twips(120, 1420, 1900, 300));
    cmbOrientaPapel = new QComboBox(grpImpresora);
    cmbOrientaPapel->setObjectName(QStringLiteral("cmbOrientaPapel"));
    cmbOrientaPapel->setGeometry(twips(2050, 1390, 1800, 330));

    CmdConfig = new QPushButton(this);
    CmdConfig->setObjectName(QStringLiteral("CmdConfig"));
    CmdFont = new QPushButton(QStringLiteral("Cambiar &Font"), this);
    CmdFont->setObjectName(QStringLiteral("CmdFont"));
    chkImprimir = new QCheckBox(QStringLiteral("Imprimir"), this);
    chkImprimir->setObjectName(QStringLiteral("chkImprimir"));
    chkGeneraHTML = new QCheckBox(QStringLiteral("Generar en formato HTML"), this);
    chkGeneraHTML->setObjectName(QStringLiteral("chkGeneraHTML"));
    cmdVer = new QPushButton(QStringLiteral("&Destino..."), this);
    cmdVer->setObjectName(QStringLiteral("cmdVer"));
    cmdImprimir = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
    cmdImprimir->setGeometry(twips(4260, 2100, 1400, 400));
    cmdImprimir->setDefault(true);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setGeometry(twips(5755, 2100, 1400, 400));
    // Designed state: both boxes ticked and disabled, below the visible part of the window.
    chkImprimir->setChecked(true);
    chkGeneraHTML->setChecked(true);
    chkImprimir->setEnabled(false);
    chkGeneraHTML->setEnabled(false);
    chkImprimir->setGeometry(twips(120, 2100, 2000, 300));
    chkGeneraHTML->setGeometry(twips(120, 2400, 3000, 300));
    cmdVer->setGeometry(twips(3000, 2350, 1100, 380));

    // The groups of other print kinds: never shown here, they only supply fixed values.
    for (const auto& [nombre, titulo] :
         {std::pair{"grpIntervalo", "Intervalo"}, std::pair{"grpDatos", "Datos adicionales"},
          std::pair{"grpRetoma", "Retomar"}, std::pair{"grpEstado", "Estado de impresión"}}) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nombre));
        g->hide();
    }

    // 1. Orientation list; 2. the printers, the current one selected.
    cmbOrientaPapel->addItem(QStringLiteral("VERTICAL"), 1);
    // The item data, 1 or 2, is the orientation code compared with the one the printer reports;
    // the handlers read this data and not the index or the text.
    cmbOrientaPapel->addItem(QStringLiteral("HORIZONTAL"), 2);
    QVector<QString> nombres;
    int16_t cantidad = 0;
    ListaImpresoras(nombres, cantidad);
    // The names are read from index 1, slot 0 is skipped, and at most 100 printers are listed.
    for (int i = 1; i <= cantidad && i <= 100; ++i)
        CmbImpresora->addItem(nombres[i]);
    // Removes the selection that adding the first item made, so that no printer looks chosen when
    // there is no current one.
    CmbImpresora->setCurrentIndex(-1);
    // 3. The current printer, kept to be made current again on closing.
    if (LeeDatosImpresora(guardada_) == 0) {
        vt::msg::MsgBox(QStringLiteral("No existe impresora por defecto. Revise la configuración de impresoras de su "
                                       "sistema operativo e inténtelo nuevamente."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    } else {
        LblNomDriver->setText(guardada_.driverName);
        LblNomPuerto->setText(guardada_.port);
        // findText gives -1 when the current printer is not in the list, and the box then stays
        // empty. Setting the index from code does not emit activated, so the handler is called
        // directly to select the printer and record its name in gPaginaImpresion.
        CmbImpresora->setCurrentIndex(CmbImpresora->findText(guardada_.deviceName, Qt::MatchExactly));
        if (CmbImpresora->currentIndex() >= 0)
            CmbImpresora_Click();
    }
    // 4.
    cmbOrientaPapel->setCurrentIndex(guardada_.orientation == 1 ? 0 : 1);
    // 5. and 6.
    OrientacionImpresion(gOrientacionCalibracion);
    setCalibrationCaption(vt::printing::calibrationCaption(gSeccionImpresora));
    // 7. Layout by print kind.
    if (gTipoImpresion == 0) {
        chkImprimir->setEnabled(true);
        chkGeneraHTML->setEnabled(true);
        chkImprimir->setGeometry(twips(180, 2020, 2600, 300));
        chkGeneraHTML->setGeometry(twips(180, 2320, 2700, 300));
        cmdVer->setGeometry(twips(2880, 2100, 1250, 400));
    } else {
        chkImprimir->hide();
        chkGeneraHTML->hide();
        cmdVer->hide();
    }
    CmdFont->setVisible(gTipoImpresion >= 0 && gTipoImpresion <= 4);
    // Must come after the layout by kind, because it overrides it: with HTML not allowed, even
    // kind 0 loses both boxes and the destination button. The ticks are cleared as well, since
    // cmdImprimir_Click still reads them from hidden boxes.
    if (!gHabilitaHTML) {
        for (QCheckBox* c : {chkImprimir, chkGeneraHTML}) {
            c->setChecked(false);
            c->hide();
            c->setEnabled(false);
        }
        cmdVer->hide();
        cmdVer->setEnabled(false);
    }
    // 8. The set-up advice, while the taxpayer has not turned it off.
    if (vt::session::routines().windows.count(QStringLiteral("PrtMsgCng")))
        abreVentana("PrtMsgCng");

    // activated and clicked fire on user actions only, so the indexes and ticks set by code do not
    // run these handlers.
    connect(CmbImpresora, &QComboBox::activated, this, [this] { CmbImpresora_Click(); });
    connect(cmbOrientaPapel, &QComboBox::activated, this, [this] { cmbOrientaPapel_Click(); });
    // Ticking print ticks HTML as well, but unticking it leaves HTML alone. To get paper without
    // HTML, the user ticks print first and then unticks HTML.
    connect(chkImprimir, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            chkGeneraHTML->setChecked(true);
    });
    connect(CmdConfig, &QPushButton::clicked, this, [this] { CmdConfig_Click(); });
    connect(CmdFont, &QPushButton::clicked, this, [this] { CmdFont_Click(); });
    connect(cmdVer, &QPushButton::clicked, this, [this] { cmdVer_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimir_Click(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cmdCancelar_Click(); });
}

// An empty name means that no printer was ever read, so there is nothing to select. After a cancel
// with no print attempt this is the printer found on opening; cmdImprimir_Click refreshes
// guardada_, so after a job it is the printer used for that job.
prtImpre::~prtImpre()
{
    if (!guardada_.deviceName.isEmpty())
        SeleccionaImpresora(guardada_.deviceName);
}

void prtImpre::setCalibrationCaption(const QString& caption)
{
    CmdConfig->setText(caption);
    // The length stands in for a count of lines: "&Configurar" has 11 characters and gives a
    // button 22 pixels high with the fonts button at 56, while the two-line captions pass 12 and
    // give 40 and 66. A one-line caption of 12 characters or more also gets the tall button.
    const bool alto = caption.size() >= 12;
    CmdConfig->setGeometry(twips(4730, 200, 2500, alto ? 600 : 340));
    CmdFont->setGeometry(twips(4730, alto ? 1000 : 840, 2500, 340));
}

// Uses isHidden and not isVisible, because it reports only an explicit hide and so does not depend
// on whether the dialog itself is on screen.
bool prtImpre::boxesShown() const { return !chkImprimir->isHidden() && !chkGeneraHTML->isHidden(); }

void prtImpre::CmbImpresora_Click()
{
    QString nombre = CmbImpresora->currentText();
    // The printer must be selected before its data is read, since LeeDatosImpresora takes no name.
    // If that read fails, the driver and port labels keep their former text.
    SeleccionaImpresora(nombre);
    gPaginaImpresion.NombreImpresora = nombre;
    vt::print::PrinterInfo datos;
    if (LeeDatosImpresora(datos)) {
        LblNomDriver->setText(datos.driverName);
        LblNomPuerto->setText(datos.port);
    }
}

void prtImpre::cmbOrientaPapel_Click()
{
    const int16_t elegida = int16_t(cmbOrientaPapel->currentData().toInt());
    // Choosing the orientation the printer already has changes nothing, so the correction is
    // skipped.
    if (vt::print::service().info().orientation == elegida)
        return;
    int16_t codigo = elegida == 1 ? -9 : -11;
    CorrigeImpresora(codigo);
}

void prtImpre::CmdConfig_Click()
{
    // Set before the calibration window opens, so that its orientation matches the list. Unlike
    // cmbOrientaPapel_Click, the correction is sent here even if the printer already has that
    // orientation.
    gOrientacionCalibracion = cmbOrientaPapel->currentData().toInt() == 2 ? 2 : 1;
    int16_t codigo = gOrientacionCalibracion == 2 ? -11 : -9;
    CorrigeImpresora(codigo);
    abreVentana("prtConfig");
}

void prtImpre::CmdFont_Click()
{
    // The fonts dialog's opener keeps the hourglass while it loads only.
    abreVentana("prtFnt16");
}

void prtImpre::cmdVer_Click()
{
    vt::msg::beep();
    vt::msg::MsgBox(vt::printing::htmlDestinationText(gTipoImpresion), vt::msg::Buttons::Ok,
                    vt::msg::Icon::Information);
}

void prtImpre::cmdImprimir_Click()
{
    // Reads the printer again, as it may have changed since the dialog opened, and replaces the
    // one saved for closing.
    const bool hayImpresora = LeeDatosImpresora(guardada_) != 0;
    if (!hayImpresora)
        vt::msg::MsgBox(QStringLiteral("No existe impresora por defecto. Revise la configuración de impresoras de su "
                                       "sistema operativo e inténtelo nuevamente."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    // Stops only when the user can act on the advice, that is, when both boxes are shown and print
    // is ticked. With the boxes hidden, the job goes on to preparePrinter, whose result decides.
    if (chkImprimir->isChecked() && !hayImpresora && boxesShown()) {
        vt::msg::beep();
        vt::msg::MsgBox(
            QStringLiteral("Si desea sólo generar archivo en formato HTML, deshabilite la opción Imprimir."),
            vt::msg::Buttons::Ok, vt::msg::Icon::Information);
        return;
    }
    const auto modo =
        vt::printing::outputMode(!chkImprimir->isHidden(), chkImprimir->isChecked(), chkGeneraHTML->isChecked());
    // outputMode gives no value when the boxes leave nothing to produce, so it must be tested
    // before it is dereferenced.
    if (!modo) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Debe definir una opción de Salida."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Information);
        return;
    }
    int32_t salida = *modo;
    // Both buttons are locked while the printer is prepared, so a second press cannot start the
    // job twice. Each way out that keeps the dialog open must unlock at least cancel.
    cmdImprimir->setEnabled(false);
    cmdCancelar->setEnabled(false);
    // An HTML-only job skips the preparation, which lets it run with no printer installed.
    const bool soloHtml = boxesShown() && !chkImprimir->isChecked() && chkGeneraHTML->isChecked();
    if (!soloHtml) {
        // Ready goes on with both buttons still locked. RetryBoth lets the user correct something
        // and accept again, while CancelOnly leaves cancelling as the only button to press.
        switch (vt::printing::preparePrinter(CmbImpresora->currentText())) {
        case vt::printing::Preparation::Ready: break;
        case vt::printing::Preparation::RetryBoth:
            cmdImprimir->setEnabled(true);
            cmdCancelar->setEnabled(true);
            return;
        case vt::printing::Preparation::CancelOnly: cmdCancelar->setEnabled(true); return;
        }
        // Read after the preparation, so the global and guardada_ hold the orientation and printer
        // the job will really use.
        gOrientacionImpresora = vt::print::service().info().orientation;
        guardada_ = vt::print::service().info();
    }
    // Where the caller does not allow HTML, the output mode is forced to 0, whatever outputMode
    // returned for the hidden boxes.
    if (!gHabilitaHTML)
        salida = 0;
    {
        // The inner block limits the busy cursor to the dispatch, so it is gone before the dialog
        // closes.
        vt::msg::BusyCursor reloj;
        DespachaImpresion(-1, 0, 0, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QString(), 0, 0, 0,
                          QString(), salida);
    }
    accept();
}

void prtImpre::cmdCancelar_Click()
{
    // The document is ended before the dialog is rejected, and so before the destructor selects
    // the saved printer again.
    TerminaDocumento(true);
    reject();
}
