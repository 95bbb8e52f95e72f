// The printer calibration assistant: test sheets on the printer chosen in the print dialog, the user's
// measures of the cross or counts of the edge lines, and the offsets or printable-area corrections they
// give stored in that printer's section of BVPRTIMP.ini. Its rules are in printing/page/Calibration.h.

#include "printing/ui/prtConfig.h"

#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/page/Calibration.h"
#include "printing/page/PrtWin.h"
#include "session/PrintState.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <array>

namespace {

// The explanation of each step, paragraphs in order.
const std::array<QStringList, 5> kTextos = {
    QStringList{QStringLiteral("    Si usted tiene problemas durante la impresión debe utilizar este Wizard el cual le "
                               "ayudará a configurar adecuadamente su impresora."),
                QStringLiteral("    Ud. debe seleccionar el tipo de impresora para continuar con la configuración de "
                               "ésta."),
                QStringLiteral("    SI EN LA IMPRESIÓN APARECEN CARACTERES EXTRAÑOS SE DEBE A PROBLEMAS CON EL DRIVER "
                               "DE LA IMPRESORA. INSTALE EL DRIVER CORRECTO O MAS ADECUADO A SU IMPRESORA ANTES DE "
                               "REALIZAR ESTA CONFIGURACIÓN.")},
    QStringList{
        QStringLiteral("    En las impresoras matriz de punto es importante tener en cuenta que una parte de la "
                       "configuración es de tipo manual."),
        QStringLiteral("1. Ud. debe asegurarse que el papel está en la posición correcta, para lo cual puede "
                       "hacer una prueba de impresión que le ayudará en esta tarea."),
        QStringLiteral("2. Si está seguro que el papel está en el lugar correcto, pero la impresión corta parte "
                       "del texto, es posible configurar el tamaño del área de impresión por medio de la "
                       "prueba correspondiente.")},
    QStringList{
        QStringLiteral("    En las impresoras que no son del tipo matriz de punto, sólo permitirá la "
                       "configuración por medio de Software."),
        QStringLiteral("1. Si Usted detecta que la impresión no aparece en la posición correcta debe ejecutar "
                       "la prueba correspondiente a la precisión de impresión."),
        QStringLiteral("2. Si la impresión aparece cortada al lado derecho de la hoja o en la parte inferior de "
                       "la misma debe ejecutar la prueba para definir el tamaño del área de impresión.")},
    QStringList{
        QStringLiteral("    El objetivo de esta prueba es determinar en forma exacta el posicionamiento real de "
                       "la impresión sobre la página. Para ello Ud. debe considerar lo siguiente:"),
        QStringLiteral("1. La distancia entre el borde superior de la hoja y la línea horizontal de la cruz."),
        QStringLiteral("2. La distancia entre el borde izquierdo de la hoja y la línea vertical de la cruz."),
        QStringLiteral("NOTA: LAS MEDIDAS ANOTADAS DEBEN ESTAR EN MILÍMETROS.")},
    QStringList{
        QStringLiteral("    El objetivo de esta prueba es determinar en forma exacta el área de impresión en la "
                       "cual se maneja su impresora sobre la página. "),
        QStringLiteral("NOTA: LA CORRECTA IMPRESIÓN DENTRO DE MARGENES DEPENDE DIRECTAMENTE DE LA FIDELIDAD DE "
                       "LOS DATOS INGRESADOS POR USTED.")},
};

// The caption of cmdSiguiente tells the user whether the press leads to another step or stores the
// result; muestra switches between the two.
const QString kSiguiente = QStringLiteral("&Siguiente >");
const QString kTerminar = QStringLiteral("&Terminar");

} // namespace

// Builds the five steps as group boxes on the same spot, of which muestra shows one at a time. The
// path is printer type, then the tests for that type, then the measures or the line counts the
// test sheet asks for.
prtConfig::prtConfig(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("prtConfig"));
    setWindowTitle(QStringLiteral("Configuración de impresoras"));
    setFixedSize(640, 420);
    // Shared by the five groups, so that changing step does not move anything else in the window.
    const QRect marco(16, 12, 608, 150);
    auto grupo = [&](const char* nombre, const QString& titulo) {
        auto* g = new QGroupBox(titulo, this);
        g->setObjectName(QString::fromLatin1(nombre));
        g->setGeometry(marco);
        // Hidden explicitly, because Qt shows a dialog's children along with it unless they were
        // hidden by a call. Without this the groups would appear on top of each other, and
        // actual() could not tell the current step.
        g->hide();
        return g;
    };
    auto opcion = [](QGroupBox* g, const char* nombre, const QString& texto, int y) {
        auto* o = new QRadioButton(texto, g);
        o->setObjectName(QString::fromLatin1(nombre));
        o->setGeometry(24, y, 560, 26);
        return o;
    };
    grpImpresora = grupo("grpImpresora", QStringLiteral("Tipo de impresora"));
    optMatriz = opcion(grpImpresora, "optMatriz", QStringLiteral("Mi impresora es matriz de punto"), 40);
    optNoMatriz = opcion(grpImpresora, "optNoMatriz", QStringLiteral("Mi impresora no es matriz de punto"), 80);
    grpPruebaMP = grupo("grpPruebaMP", QStringLiteral("Pruebas de impresión"));
    optHoja = opcion(grpPruebaMP, "optHoja", QStringLiteral("La posición de la hoja no es la correcta"), 40);
    optSizeMP =
        opcion(grpPruebaMP, "optSizeMP", QStringLiteral("No se imprime completamente el lado derecho o inferior"), 80);
    grpPrueba = grupo("grpPrueba", QStringLiteral("Pruebas de impresión"));
    optNMPosicion =
        opcion(grpPrueba, "optNMPosicion", QStringLiteral("Los caracteres no se imprimen en el lugar correcto"), 40);
    optNMSize =
        opcion(grpPrueba, "optNMSize", QStringLiteral("No se imprime completamente al lado derecho o inferior"), 80);

    // Creates a labelled entry and returns the edit; the label and the validator are owned by
    // their Qt parents, so no pointer to them has to be kept.
    auto campo = [](QGroupBox* g, const char* etiqueta, const char* nombre, const QString& texto, int y,
                    const QString& unidad) {
        auto* l = new QLabel(texto, g);
        l->setObjectName(QString::fromLatin1(etiqueta));
        l->setWordWrap(true);
        l->setGeometry(16, y, 400, 44);
        auto* e = new QLineEdit(g);
        e->setObjectName(QString::fromLatin1(nombre));
        e->setGeometry(424, y + 8, 60, 26);
        // Digits are accepted, but no sign, comma or point, so the measures are whole millimetres.
        // The pattern also matches an empty text, so an unfilled field does reach the calibration
        // rules when the user finishes.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        // The measures carry a unit; the line counts of the area step pass an empty one and get no
        // label.
        if (!unidad.isEmpty())
            (new QLabel(unidad, g))->setGeometry(492, y + 8, 90, 26);
        return e;
    };
    grpPosicion = grupo("grpPosicion", QStringLiteral("Posición de impresión"));
    txtDistIzq =
        campo(grpPosicion, "LblBIzq", "txtDistIzq",
              QStringLiteral("Distancia desde el borde izquierdo de la hoja hasta la linea vertical de la cruz:"), 30,
              QStringLiteral("milímetros"));
    TxtDistSup =
        campo(grpPosicion, "LblBSup", "TxtDistSup",
              QStringLiteral("Distancia desde el borde superior de la hoja hasta la linea horizontal de la cruz:"), 86,
              QStringLiteral("milímetros"));
    grpArea = grupo("grpArea", QStringLiteral("Límetes del área de impresión"));
    TxtHorizontal =
        campo(grpArea, "Label6", "TxtHorizontal",
              QStringLiteral("Cantidad de líneas horizontales que se imprimen en el borde inferior izquierdo "
                             "de la página:"),
              30, QString());
    TxtVertical =
        campo(grpArea, "Label7", "TxtVertical",
              QStringLiteral("Cantidad de líneas verticales que se imprimen en el borde superior derecho de la "
                             "página:"),
              86, QString());

    lblMensaje = new QLabel(this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);
    lblMensaje->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMensaje->setGeometry(16, 172, 608, 190);
    auto boton = [this](const char* nombre, const QString& texto, int x) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(x, 376, 110, 30);
        return b;
    };
    cmdPrevio = boton("cmdPrevio", QStringLiteral("< &Previo"), 278);
    cmdSiguiente = boton("cmdSiguiente", kSiguiente, 394);
    CmdSalir = boton("CmdSalir", QStringLiteral("S&alir"), 514);
    cmdPrevio->setEnabled(false);
    // Stays disabled until a printer type is chosen, since the first step has no default. Later
    // steps do not disable it again: pressing it there with no test ticked simply does nothing.
    cmdSiguiente->setEnabled(false);
    for (auto* o : {optMatriz, optNoMatriz})
        connect(o, &QRadioButton::toggled, this, [this] { cmdSiguiente->setEnabled(true); });
    connect(cmdSiguiente, &QPushButton::clicked, this, [this] { cmdSiguiente_Click(); });
    connect(cmdPrevio, &QPushButton::clicked, this, [this] { cmdPrevio_Click(); });
    // Leaving this way stores nothing: the values are written by terminaPosicion and terminaArea
    // alone.
    connect(CmdSalir, &QPushButton::clicked, this, [this] { reject(); });
    // Has to come last, because muestra works on the five groups, the message label and both
    // navigation buttons.
    muestra(grpImpresora, 0);
}

// Moves the assistant to a step. The visible group is itself the record of the current step, read
// back by actual(), so steps should be changed through here to keep text, caption and buttons in
// agreement.
void prtConfig::muestra(QGroupBox* paso, int texto)
{
    for (QGroupBox* g : {grpImpresora, grpPruebaMP, grpPrueba, grpPosicion, grpArea})
        g->setVisible(g == paso);
    // texto is the index in kTextos and is not checked: 0 printer type, 1 dot matrix, 2 other
    // printers, 3 position, 4 printable area. A new step needs its text there and its group in the
    // lists here and in actual().
    lblMensaje->setText(kTextos[size_t(texto)].join(QStringLiteral("\n\n")));
    // These two steps take the user's figures, so the next press stores them and ends the
    // assistant.
    const bool ultimo = paso == grpPosicion || paso == grpArea;
    cmdSiguiente->setText(ultimo ? kTerminar : kSiguiente);
    cmdPrevio->setEnabled(paso != grpImpresora);
}

// Uses isHidden, which tells whether the group itself was hidden, and not isVisible, which is also
// false while the dialog is off screen. The first step is the answer if no group is showing.
QGroupBox* prtConfig::actual() const
{
    for (QGroupBox* g : {grpImpresora, grpPruebaMP, grpPrueba, grpPosicion, grpArea}) {
        if (!g->isHidden())
            return g;
    }
    return grpImpresora;
}

// The printer chosen for the page wins; when that name is empty, the print service's current one
// is used. The test sheets and the stored corrections both take their printer from here, so the
// figures go to the section of the printer they were measured on as long as the choice does not
// change in between.
QString prtConfig::impresora() const
{
    return gPaginaImpresion.NombreImpresora.isEmpty() ? vt::print::service().currentPrinter()
                                                      : gPaginaImpresion.NombreImpresora;
}

// Acts on the visible step: it chooses the branch, prints the test sheet and moves on, or hands
// over to the method that stores the result. The sheet is prepared for the ticked test alone,
// because && stops at an unticked option. If the preparation fails, the step stays as it is and
// the press can be repeated.
void prtConfig::cmdSiguiente_Click()
{
    QGroupBox* paso = actual();
    if (paso == grpImpresora) {
        if (optMatriz->isChecked())
            muestra(grpPruebaMP, 1);
        else if (optNoMatriz->isChecked())
            muestra(grpPrueba, 2);
    } else if (paso == grpPruebaMP) {
        if (optHoja->isChecked() && vt::printing::prepareTestSheet(impresora())) {
            // On a dot matrix printer the paper is moved by hand, so no measures are asked for and
            // nothing is stored. The step stays open, and the user can adjust the sheet and print
            // again until it fits.
            vt::printing::printCrossSheet(true);
            vt::msg::MsgBox(QStringLiteral("  Verifique que la impresión realizada está en la posición que "
                                           "corresponde.\nSi la impresión no se ajusta a las medidas indicadas en la "
                                           "hoja impresa modifique la posición de la hoja y repita la prueba hasta que "
                                           "la impresión esté en el lugar correcto."),
                            vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral("Prueba de impresión"));
        } else if (optSizeMP->isChecked() && vt::printing::prepareTestSheet(impresora())) {
            vt::printing::printAreaSheet();
            // The area step is reached from both printer branches, and its group does not tell
            // which. The flag keeps the origin for cmdPrevio_Click.
            desdeMatriz_ = true;
            muestra(grpArea, 4);
        }
    } else if (paso == grpPrueba) {
        if (optNMPosicion->isChecked() && vt::printing::prepareTestSheet(impresora())) {
            // The sheet is printed before the step changes, since the next one asks for distances
            // measured on it.
            vt::printing::printCrossSheet(false);
            muestra(grpPosicion, 3);
        } else if (optNMSize->isChecked() && vt::printing::prepareTestSheet(impresora())) {
            vt::printing::printAreaSheet();
            desdeMatriz_ = false;
            muestra(grpArea, 4);
        }
    } else if (paso == grpPosicion) {
        terminaPosicion();
    } else {
        terminaArea();
    }
}

// Goes back one step and ticks the option that had led forward, so that pressing Siguiente again
// repeats the same path. Figures already typed stay in their fields.
void prtConfig::cmdPrevio_Click()
{
    QGroupBox* paso = actual();
    if (paso == grpPruebaMP || paso == grpPrueba) {
        (paso == grpPruebaMP ? optMatriz : optNoMatriz)->setChecked(true);
        muestra(grpImpresora, 0);
    } else if (paso == grpPosicion) {
        optNMPosicion->setChecked(true);
        muestra(grpPrueba, 2);
    } else if (paso == grpArea) {
        (desdeMatriz_ ? optSizeMP : optNMSize)->setChecked(true);
        // Example: coming from the dot matrix tests, desdeMatriz_ is true and the user returns to
        // grpPruebaMP with text 1; otherwise to grpPrueba with text 2.
        muestra(desdeMatriz_ ? grpPruebaMP : grpPrueba, desdeMatriz_ ? 1 : 2);
    }
}

namespace {

// Shows the reason the calibration rules gave and puts the cursor in the field to correct. The
// dialog stays open with the figures as typed.
void rechaza(const vt::printing::Rechazo& r, QLineEdit* campo)
{
    vt::msg::MsgBox(r.mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
    campo->setFocus();
}

void escrituraRechazada()
{
    vt::msg::MsgBox(QStringLiteral("No se pudo grabar la configuración de la impresora en BVPRTIMP.ini. Verifique que "
                                   "el archivo pueda modificarse e intente nuevamente."),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

} // namespace

// Turns the two measured distances into offsets and stores them. The offsets in force when the
// cross was printed go into the calculation, because the measured position already includes them.
void prtConfig::terminaPosicion()
{
    // The page layer holds the offsets of the orientation the sheet was printed in.
    const auto r = vt::printing::calibrationOffsets(txtDistIzq->text(), TxtDistSup->text(), gPaginaImpresion.OX,
                                                    gPaginaImpresion.OY);
    if (r.rechazo)
        return rechaza(*r.rechazo, txtDistIzq);
    // Offsets are kept by orientation, so the one used for the calibration goes along with them.
    // If the write fails, the message appears and the dialog stays open for another try.
    if (!vt::printing::storeOffsets(impresora(), gOrientacionCalibracion, r.deltaX, r.deltaY))
        return escrituraRechazada();
    accept();
}

// Turns the counts of edge lines into corrections of the printable area. As in terminaPosicion, a
// rejected figure or a failed write returns before accept(), so the dialog closes as accepted
// after a successful store and not otherwise.
void prtConfig::terminaArea()
{
    const auto r = vt::printing::areaCorrections(TxtHorizontal->text(), TxtVertical->text());
    // The rejection names the field at fault; anything other than Vertical puts the cursor in the
    // horizontal count.
    if (r.rechazo)
        return rechaza(*r.rechazo,
                       r.rechazo->foco == vt::printing::CampoCalibracion::Vertical ? TxtVertical : TxtHorizontal);
    // Unlike the offsets, these corrections are stored for the printer without an orientation.
    if (!vt::printing::storeAreaCorrections(impresora(), r.largo, r.ancho))
        return escrituraRechazada();
    accept();
}
