// The received data file window: the user picks a received package in a folder and loads it for the open
// taxpayer (a data package when cNombreProducto is "IVA", else a definition package). Its rules are in
// exchange/loading/ReceivedPackages.h.

#include "exchange/ui/frmDirectorio.h"

#include "common/ui/PictureButtons.h"
#include "exchange/internet/WebBuff.h"
#include "exchange/loading/ReceivedPackages.h"
#include "platform/folders/Folders.h"
#include "platform/ini/Ini.h"
#include "platform/msg/Messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lets the user pick a received file and loads it by one of two routines, chosen by the product
// name the caller sets. The path label doubles as the state: while it shows the placeholder text
// nothing is selected, and after each load it goes back to it. fileName_ keeps the last choice
// beyond that, so closing with the button can remember its folder as the next starting point.
// During a load the still folder picture gives way to an animated one driven by a timer.
const QString kSeccion = QStringLiteral("WBSDirectory");
const QString kClave = QStringLiteral("Directory");

// The one source of the placeholder text, used to set the label and to test it, so both agree.
QString ningunArchivo() { return QString::fromUtf8(vt::exchange::kNingunArchivo); }

// A folder drawn by code; with a frame number, a sheet rises out of it.
QPixmap carpeta(int cuadro)
{
    QPixmap p(48, 40);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(150, 110, 20));
    g.setBrush(QColor(240, 200, 80));
    g.drawRoundedRect(QRectF(2, 6, 18, 8), 2, 2);
    // A negative frame draws the plain folder, without the sheet.
    if (cuadro >= 0) {
        g.setBrush(Qt::white);
        g.setPen(Qt::gray);
        // The sheet rises 2 per frame and starts over after six: frames 0 to 5 put its top at 14,
        // 12, 10, 8, 6 and 4, and frame 6 is back at 14.
        g.drawRect(QRectF(12, 14 - (cuadro % 6) * 2, 22, 18));
        g.setPen(QColor(150, 110, 20));
    }
    // Drawn last so that the front, whose top is at 12, covers the lower part of the sheet. In
    // frame 0 the sheet is fully hidden; in frame 5 it shows 8 above the front.
    g.setBrush(QColor(250, 215, 100));
    g.drawRoundedRect(QRectF(2, 12, 44, 26), 3, 3);
    return p;
}

} // namespace

frmDirectorio::frmDirectorio(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDirectorio"));
    setWindowTitle(QStringLiteral("Proceso de Carga de Datos"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    picCarpeta = new QLabel(Frame1);
    picCarpeta->setObjectName(QStringLiteral("picCarpeta"));
    picCarpeta->setPixmap(carpeta(-1));
    gifCarpeta = new QLabel(Frame1);
    gifCarpeta->setObjectName(QStringLiteral("gifCarpeta"));
    gifCarpeta->setPixmap(carpeta(0));
    animacion_ = new QTimer(this);
    animacion_->setInterval(120);
    // One frame every 120 ms, so a full rise takes 720 ms. The counter can keep growing because
    // carpeta reduces it to six positions.
    connect(animacion_, &QTimer::timeout, this, [this] { gifCarpeta->setPixmap(carpeta(++cuadro_)); });

    lblFilePathName = new QLabel(ningunArchivo(), Frame1);
    lblFilePathName->setObjectName(QStringLiteral("lblFilePathName"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    lblFilePathName->setFont(arial);
    lblFilePathName->setWordWrap(true);
    lblFilePathName->setMinimumWidth(380);
    lblFileTitle = new QLabel(Frame1);
    lblFileTitle->setObjectName(QStringLiteral("lblFileTitle"));
    lblFileTitle->setMinimumWidth(380);

    auto* dibujo = new QHBoxLayout;
    dibujo->addWidget(picCarpeta);
    dibujo->addWidget(gifCarpeta);
    auto* textos = new QVBoxLayout;
    textos->addWidget(lblFilePathName);
    textos->addWidget(lblFileTitle);
    auto* marco = new QHBoxLayout(Frame1);
    marco->addLayout(dibujo);
    marco->addLayout(textos, 1);

    bt_Directory = new BtnTR(this);
    bt_Directory->setObjectName(QStringLiteral("bt_Directory"));
    // The wider picture: the caption does not fit the usual one.
    bt_Directory->loadStoredProperties(QStringLiteral("&Seleccionar..."), true, 3);
    bt_Directory->setFixedSize(bt_Directory->size());
    cmdCargarDatos = new BtnTR(this);
    cmdCargarDatos->setObjectName(QStringLiteral("cmdCargarDatos"));
    // The wider picture: the caption does not fit the usual one.
    cmdCargarDatos->loadStoredProperties(QStringLiteral("Cargar Datos >>"), true, 3);
    cmdCargarDatos->setFixedSize(cmdCargarDatos->size());
    Aceptar = new BtnTR(this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Aceptar->setCaption(QStringLiteral("Cerrar"));
    Aceptar->setFixedSize(Aceptar->size());
    connect(bt_Directory, &BtnTR::Click, this, &frmDirectorio::bt_Directory_Click);
    connect(cmdCargarDatos, &BtnTR::Click, this, &frmDirectorio::cmdCargarDatos_Click);
    connect(Aceptar, &BtnTR::Click, this, &frmDirectorio::Aceptar_Click);

    auto* botones = new QHBoxLayout;
    botones->addWidget(bt_Directory);
    botones->addStretch(1);
    botones->addWidget(cmdCargarDatos);
    botones->addWidget(Aceptar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(botones);
    setTabOrder(bt_Directory, cmdCargarDatos);
    setTabOrder(cmdCargarDatos, Aceptar);
    // Both pictures sit side by side in the layout, so one must be hidden from the start.
    muestraAnimacion(false);
}

void frmDirectorio::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    bt_Directory->setFocus();
}

// The folder saved at the last closing, or the reception folder beside the program's own when none
// is saved.
QString frmDirectorio::startFolder() const
{
    const QString guardada =
        vt::ini::readString(vt::exchange::exchangeConfigIni(), kSeccion, kClave, QString(), 300).trimmed();
    if (!guardada.isEmpty())
        return guardada;
    return vt::folders::programFolder() + QStringLiteral("/../Recepcion");
}

// Shows exactly one of the two pictures and runs the timer only while the animated one is visible.
void frmDirectorio::muestraAnimacion(bool activa)
{
    picCarpeta->setVisible(!activa);
    gifCarpeta->setVisible(activa);
    if (activa)
        animacion_->start();
    else
        animacion_->stop();
}

// Only records the choice; nothing is loaded yet.
void frmDirectorio::bt_Directory_Click()
{
    const std::optional<QString> elegido = vt::msg::chooseOpenFile({cDialogTitle, startFolder(), cFilter});
    // A cancelled dialog, an empty name, or a path that is missing or is a folder leaves the
    // earlier selection as it was.
    if (!elegido || elegido->isEmpty() || !QFileInfo(*elegido).isFile())
        return;
    fileName_ = *elegido;
    lblFilePathName->setText(fileName_);
    lblFileTitle->setText(QFileInfo(fileName_).fileName());
}

void frmDirectorio::cmdCargarDatos_Click()
{
    // The label is trimmed before the comparison, so the placeholder itself must have no outer
    // blanks.
    if (lblFilePathName->text().trimmed() == ningunArchivo()) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("Debe seleccionar el archivo de datos que desea cargar."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
        return;
    }
    muestraAnimacion(true);
    // The loading routines return true on failure, so the starting value counts as failed until
    // one of them says otherwise.
    bool fallo = true;
    {
        const vt::msg::BusyCursor reloj;
        // Lets the change to the animated picture be painted before the load occupies the thread.
        QApplication::processEvents();
        const QString ruta = lblFilePathName->text().trimmed();
        const QString nombre = lblFileTitle->text().trimmed();
        // The match is exact, capitals included; every other product name takes the definition
        // route.
        fallo = cNombreProducto == QLatin1String("IVA") ? CargaPaqueteDatos(ruta, nombre, false)
                                                        : CargaPaqueteDefinicion(ruta, nombre);
    }
    if (!fallo) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El proceso de carga de datos ha terminado exitosamente."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Information);
    }
    // Done after a failure too, so loading again requires choosing the file again. fileName_ is
    // left alone for Aceptar_Click.
    lblFilePathName->setText(ningunArchivo());
    muestraAnimacion(false);
}

// Saves the folder only if a file was chosen while the window was open, loaded or not. For
// C:/Datos/enero.zbv it stores C:/Datos. Otherwise the saved folder stays.
void frmDirectorio::Aceptar_Click()
{
    // The chosen file's own folder, whatever the width of its name.
    if (!fileName_.trimmed().isEmpty())
        vt::ini::writeString(vt::exchange::exchangeConfigIni(), kSeccion, kClave,
                             QFileInfo(fileName_.trimmed()).path());
    accept();
}
