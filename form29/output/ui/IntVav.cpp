// The upload dialog IntVav ("Generación de Archivos"): checks the declaration, writes the upload file and
// the HTML copy of the working month, explains both, and answers the main window through gEstadoGeneraF29
// (2: copy nothing for submission). Its rules are in form29/output/UploadFile.h.

#include "form29/output/ui/IntVav.h"

#include "form29/recalc/Recalculation.h"

#include "common/ui/PictureButtons.h"
#include "form29/Checks.h"
#include "form29/F29Base.h"
#include "form29/feed/FeedSteps.h"
#include "form29/output/PrintFigures.h"
#include "form29/output/SubmissionFolders.h"
#include "form29/output/UploadFile.h"
#include "form29/recalc/PpmSteps.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/msg/Messages.h"
#include "printing/form29/HtmlCopy.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/Shell.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString kSitioSii = QStringLiteral("www.sii.cl");

// Positions are kept in twips as the layout gives them; 15 twips make a pixel.
QRect twips(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

template <typename W>
W* place(W* w, const char* name, QRect where)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(where);
    return w;
}

QLabel* label(QWidget* parent, const char* name, QRect where, const QString& text)
{
    auto* l = place(new QLabel(text, parent), name, where);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

BtnTR* button(QWidget* parent, const char* name, int left, int width, const QString& caption, int kind)
{
    auto* b = new BtnTR(parent);
    b->setObjectName(QLatin1String(name));
    b->loadStoredProperties(caption, true, kind);
    b->move(left / 15, 0);
    (void)width;
    return b;
}

void warn(const QString& text)
{
    vt::msg::MsgBox(text, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
}

void inform(const QString& text)
{
    vt::msg::beep();
    vt::msg::MsgBox(text, vt::msg::Buttons::Ok, vt::msg::Icon::Information, vt::msg::programTitle());
}

} // namespace

QString vt::output::uploadCopyName() { return QFileInfo(vt::output::submissionCopyPath()).fileName(); }

QString vt::output::htmlFileName() { return vt::printing::f29HtmlFileName(); }

QString vt::output::htmlFolderText()
{
    return QDir::cleanPath(vt::session::taxpayerFolder() + QStringLiteral("F29_HTML")) + QLatin1Char('/');
}

IntVav::IntVav(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("IntVav"));
    setWindowTitle(QStringLiteral("Generación de Archivos"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // 8.25 and 9.75 points at 96 dots per inch, so that the captions fit the twips layout.
    // A wider stand-in for Arial gets a pixel less.
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(11);
    const QString familia = QFontInfo(arial).family();
    const bool anchoArial = familia == QLatin1String("Arial") || familia == QLatin1String("Liberation Sans")
                            || familia == QLatin1String("Arimo");
    if (!anchoArial)
        arial.setPixelSize(10);
    setFont(arial);

    auto* titulo = label(
        this, "Panel3D1", twips(135, 45, 4755, 720),
        QStringLiteral("Generación de archivo para enviar vía Internet al S.I.I. (Upload) y F29 en formato HTML"));
    QFont negrita = arial;
    negrita.setPixelSize(anchoArial ? 13 : 12);
    negrita.setBold(true);
    titulo->setFont(negrita);
    titulo->setAlignment(Qt::AlignCenter);

    auto* frame =
        place(new QGroupBox(QStringLiteral("Tipo de Declaración"), this), "Frame3D1", twips(135, 750, 4755, 1005));
    auto* original =
        place(new QRadioButton(QStringLiteral("Original"), frame), "optTipo(0)", twips(240, 690, 930, 255));
    original->setChecked(true);
    auto* rectificatoria =
        place(new QRadioButton(QStringLiteral("Rectificatoria"), frame), "optTipo(1)", twips(3180, 660, 1290, 285));
    rectificatoria->setVisible(false);
    rectificatoria->setEnabled(false);
    auto* nota = label(
        frame, "Label1", twips(645, 210, 3645, 525),
        QStringLiteral("IMPORTANTE, recuerde que la Rectificatoria solo se puede generar desde la página del S.I.I."));

    auto* envio = place(new QGroupBox(this), "panEnvio", twips(135, 1665, 4740, 1725));
    label(envio, "lblEnvios(0)", twips(135, 180, 3840, 255),
          QStringLiteral("Para completar el envío por Internet al S.I.I. debe :"));
    label(envio, "lblEnvios(4)", twips(135, 495, 4155, 195),
          QStringLiteral("(1) Conectarse al Sitio WEB del S.I.I. (") + kSitioSii + QLatin1Char(')'));
    label(envio, "lblEnvios(6)", twips(135, 720, 4155, 420),
          QStringLiteral("(2) Buscar y transmitir el archivo que se encuentra en el siguiente directorio :"));
    auto* ruta =
        label(envio, "panPathFile", twips(450, 1260, 4200, 420),
              QLatin1Char(' ') + vt::output::submissionFolderText() + QLatin1Char('/') + vt::output::uploadCopyName());
    ruta->setTextInteractionFlags(Qt::TextSelectableByMouse);

    chkModRev = place(new QCheckBox(this), "chkModRev", twips(180, 3510, 3150, 645));
    auto* chkTexto = label(this, "chkModRevTexto", twips(420, 3510, 2910, 645),
                           QStringLiteral("Especifique si han cambiado los datos de identificación o antecedentes "
                                          "del contribuyente."));
    chkTexto->setBuddy(chkModRev);
    chkModRev->setFixedWidth(20);
    auto* cambia =
        place(new QPushButton(QStringLiteral("Ver..."), this), "cmdCambiaDatos", twips(3420, 3645, 870, 390));
    label(this, "lblEnvios(5)", twips(180, 4275, 3120, 240),
          QStringLiteral("Ayuda sobre el archivo de UPLOAD (SII) :"));
    auto* ayuda = place(new QPushButton(QStringLiteral("Ver..."), this), "cmdAyuda", twips(3420, 4185, 870, 390));
    label(this, "lblEnvios(1)", twips(180, 4770, 3120, 240),
          QStringLiteral("Ayuda sobre el Form 29 en formato HTML :"));
    auto* ver = place(new QPushButton(QStringLiteral("Ver..."), this), "cmdVer", twips(3420, 4690, 870, 375));
    auto* sello = label(this, "Picture1", twips(4365, 4140, 555, 510), QStringLiteral("SII"));
    sello->setAlignment(Qt::AlignCenter);
    sello->setFrameShape(QFrame::Box);
    sello->setToolTip(QStringLiteral("Certificado por S.I.I - versión c2"));

    fraEstado = place(new QGroupBox(QStringLiteral("Estado de la Declaración"), this), "fraEstado",
                      twips(135, 5130, 4740, 1185));
    lblIndicarEstado = label(fraEstado, "lblIndicarEstado", twips(180, 315, 3480, 615),
                             QStringLiteral("¿Desea marcar el estado de la declaración como Impreso y/o Generado "
                                            "Upload? (por defecto, el sistema asume que SI)"));
    optSi = place(new QRadioButton(QStringLiteral("Si"), fraEstado), "optSiNo(0)", twips(3825, 360, 600, 285));
    optNo = place(new QRadioButton(QStringLiteral("No"), fraEstado), "optSiNo(1)", twips(3825, 660, 600, 285));

    cmdCancelar = button(this, "cmdCancelar", 1680, 1410, QStringLiteral("Cancelar"), 1);
    cmdInitProcess = button(this, "cmdInitProcess", 2970, 1920, QStringLiteral("&Iniciar Proceso >>"), 3);
    cmdCerrar = button(this, "cmdCerrar", 3480, 1410, QStringLiteral("&Cerrar"), 1);

    connect(cambia, &QPushButton::clicked, this, &IntVav::cmdCambiaDatos_Click);
    connect(ayuda, &QPushButton::clicked, this, &IntVav::cmdAyuda_Click);
    connect(ver, &QPushButton::clicked, this, &IntVav::cmdVer_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &IntVav::cmdCancelar_Click);
    connect(cmdInitProcess, &BtnTR::Click, this, &IntVav::cmdInitProcess_Click);
    connect(cmdCerrar, &BtnTR::Click, this, &IntVav::cmdCerrar_Click);

    // Here a frame's title stands above its border and takes more room than the layout gave it:
    // the note goes below the title, and the frame and everything under it move down as much.
    const int baja = std::max(0, frame->contentsRect().top() + 2 - nota->y());
    if (baja > 0) {
        const int debajo = frame->geometry().bottom();
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->y() > debajo)
                w->move(w->x(), w->y() + baja);
        frame->resize(frame->width(), frame->height() + baja);
        for (QWidget* w : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            w->move(w->x(), w->y() + baja);
    }

    // Load.
    gEstadoGeneraF29 = 1;
    cmdCerrar->setVisible(false);
    setStateControlsEnabled(false);
    const QVariant estado = gRsF29.isOpen() ? gRsF29.value(QStringLiteral("ESTADO")) : QVariant();
    const bool conEstado = !estado.isNull() && estado.toString().trimmed() != QString()
                           && (estado.toDouble() == 0 || estado.toDouble() == 1);
    fraEstado->setVisible(conEstado);
    const int arriba = (conEstado ? 6435 : 5265) / 15 + baja;
    for (BtnTR* b : {cmdCancelar, cmdInitProcess, cmdCerrar})
        b->move(b->x(), arriba);
    // The stored height counts the caption bar; the client area is what is left of it.
    setFixedSize(5010 / 15, (conEstado ? 7275 : 6135) / 15 - 4 + baja);
    setTabOrder(chkModRev, cambia);
    setTabOrder(cambia, ayuda);
    setTabOrder(ayuda, ver);
}

void IntVav::setStateControlsEnabled(bool enabled)
{
    fraEstado->setEnabled(enabled);
    optSi->setEnabled(enabled);
    optNo->setEnabled(enabled);
    lblIndicarEstado->setEnabled(enabled);
}

bool IntVav::ValidaGeneracionArchivoF29()
{
    const QString periodo = PeriodoActual();
    auto final = [] {
        warn(QStringLiteral("Corrija antes de generar el archivo de envío por Internet."));
        return false;
    };
    if (periodo < QLatin1String("202001") && gRegimen14Bis == -1 && gRsF29.isOpen()
        && gRsF29.value(QStringLiteral("TotRetiros")).toDouble() == -1) {
        vt::msg::beep();
        if (periodo >= QLatin1String("201503")) {
            vt::msg::beep();
            return final();
        }
        warn(
            (gAnoTrabajo < 2006
                 ? QStringLiteral("Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 42 Código 62.")
                 : QStringLiteral(
                     "Por favor ingrese el Total de Retiros asociado al cálculo de la Línea 52 Código 62."))
            + QLatin1Char('\n')
            + QStringLiteral("Si el valor es cero, confírmelo pinchando el botón Aceptar en dicha "
                             "pantalla."));
        vt::msg::beep();
        return final();
    }
    int16_t mostrar = 1;
    vt::db::Error err;
    if (!ValidaPPMF29(mostrar, err)) {
        if (!err.ok())
            warn(QStringLiteral("Error: ") + QString::number(err.number) + QLatin1Char(' ') + err.text);
        vt::msg::beep();
        return final();
    }
    if (!RecalculaF29(0, -1, -1))
        return final();
    return true;
}

void IntVav::cmdInitProcess_Click()
{
    gF29Emitido = false;
    if (!ValidaDatosContribuyente())
        return;
    {
        vt::msg::BusyCursor reloj;
        // A read another program's hold refused, even one answered as 0, leaves the file unsent.
        const vt::db::HeldFileWatch retenidos;
        if (!ValidaGeneracionArchivoF29())
            return;
        // Without every figure the upload and its HTML copy would go out incomplete.
        if (!CargaDatosImpresion(7, -1))
            return;
        bool generado = CargaCodigosArchivoF29() && GeneraArchivoF29();
        if (retenidos.met()) {
            if (generado)
                QFile::remove(vt::output::uploadFilePath());
            generado = false;
            gEstadoGeneraF29 = 2;
            vt::msg::MsgBox(retenidos.text() + QStringLiteral("\nNo se genera el archivo."), vt::msg::Buttons::Ok,
                            vt::msg::Icon::Critical, vt::msg::programTitle());
        }
        cmdInitProcess->setVisible(false);
        cmdCancelar->setVisible(false);
        cmdCerrar->setVisible(true);
        gF29Emitido = generado;
        setStateControlsEnabled(true);
        optSi->setChecked(true);
        gModificaAntecedentes = chkModRev->isChecked();
        GeneraHtmlF29();
        if (!generado || gEstadoGeneraF29 == 2)
            return;
        // Filed before it is named: the user may take it while the dialog is still open. A filing
        // refused files nothing, and "Cerrar" then leaves the declaration's state as it was.
        if (!vt::output::fileUploadForSubmission()) {
            gF29Emitido = false;
            return;
        }
    }
    inform(QStringLiteral("Se generó el archivo para el S.I.I. en:\n")
           + QDir::cleanPath(vt::output::submissionCopyPath()));
}

void IntVav::cmdCerrar_Click()
{
    // A refused or unwritten file leaves the declaration's state as it was.
    if (gF29Emitido && optSi->isChecked() && gEstadoGeneraF29 != 2)
        vt::session::shell().menestado_Click(2);
    accept();
}

void IntVav::cmdCancelar_Click()
{
    gEstadoGeneraF29 = 2;
    reject();
}

void IntVav::cmdAyuda_Click()
{
    inform(
        QStringLiteral("El archivo que se genera con la información requerida por el S.I.I. tiene las siguientes "
                       "características:\n\nNombre del archivo : ")
        + vt::output::uploadCopyName() + QStringLiteral("\nDirectorio de ubicación del archivo : ")
        + vt::output::submissionFolderText()
        + QStringLiteral("\n\nSi Usted no posee Internet, tendrá que copiar el archivo antes mencionado a algún medio "
                         "magnético como por ejemplo un diskette (puede usar el Administrador de Archivos para este "
                         "proceso), y posteriormente llevarlo a algún computador que si tenga conectividad "
                         "Internet."));
}

void IntVav::cmdVer_Click()
{
    inform(QStringLiteral("La declaración del Formulario 29 como archivo con formato HTML, tiene las siguientes "
                          "características:\n\nNombre del archivo : ")
           + vt::output::htmlFileName() + QStringLiteral("\nDirectorio de ubicación del archivo : ")
           + vt::output::htmlFolderText()
           + QStringLiteral("\n\nCon este formato de archivo, Usted podrá visualizar e imprimir la declaración "
                            "generada, usando Internet Explorer y sin necesidad de volver a entrar al producto de la "
                            "Familia Brelvant que lo generó."));
}

void IntVav::cmdCambiaDatos_Click()
{
    inform(
        QStringLiteral("Recuerde que, indicar modificación de antecedentes (código 583 - Anverso del Formulario 29), "
                       "sólo es válido para la Impresión y Generación del HTML del Formulario 29.\n\nEl archivo de "
                       "upload que se genera, NO informa los códigos de antecedentes del contribuyente (Reverso del "
                       "Formulario 29) y tampoco informa el código 583 (Anverso del Formulario 29).\n\nSi desea "
                       "modificar los antecedentes que registra el SII sobre el contribuyente seleccionado, debe "
                       "hacerlo directamente desde la página web del servicio ")
        + kSitioSii + QStringLiteral(" y haciendo uso de los procedimientos establecidos para este efecto."));
}

void vt::output::registerUploadWindows()
{
    vt::session::routines().windows[QStringLiteral("IntVav")] = [] {
        IntVav ventana;
        vt::msg::runModal(ventana);
    };
}
