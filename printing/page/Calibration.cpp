// The calibration assistant's rules apart from its window: the checks of the measured distances and counted
// lines, the offsets and area corrections they give (whole millimetres), the printer preparation for a test
// sheet, and the test sheets themselves drawn through the page layer.

#include "printing/page/Calibration.h"

#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/page/PrintJob.h"
#include "printing/page/PrintPreparation.h"
#include "printing/page/PrinterSettings.h"
#include "printing/page/PrtWin.h"
#include "printing/page/Prtwin32.h"
#include "session/PrintState.h"

#include <cmath>

namespace vt::printing {
namespace {

// Turns what the user measures or counts on a printed test sheet into printer corrections, and
// draws those sheets. prepareTestSheet brings the printer to the paper and orientation wanted by
// gOrientacionCalibracion. The cross sheet then feeds calibrationOffsets and storeOffsets, while
// the area sheet feeds areaCorrections and storeAreaCorrections. The positions drawn on a sheet
// and the constants in the matching calculation are two halves of one rule, so they must change
// together. Input that fails a check comes back as a Rechazo holding the message and the field to
// focus, and the numbers stay at zero.
const QString kSalto = QStringLiteral("\n");

// Shows the text as the user typed it, untrimmed. The closing piece is appended verbatim, so it
// must bring its own unit, full stop and spacing.
QString fueraDeRango(const char* borde, const char* linea, const QString& texto, const char* cierre)
{
    return QStringLiteral("La distancia desde el borde ") + QString::fromUtf8(borde)
           + QStringLiteral(" de la Hoja hasta la línea ") + QString::fromUtf8(linea)
           + QStringLiteral(" de la cruz es de ") + texto + QString::fromUtf8(cierre) + kSalto
           + QStringLiteral("Esa medida no permite la correcta impresión. Verifique los valores medidos e intente "
                            "nuevamente. ");
}

// Sets every switch afresh: bold is off unless passed, so a call without the third argument also
// ends an earlier bold.
void fuente(const QString& nombre, int16_t tamano, int16_t negrita = 0)
{
    FontRecord f;
    DefineFuente(f, nombre, tamano, negrita);
    AplicaFuente(f);
}

} // namespace

// Checks run left distance first, then top, and stop at the first failure, so one call reports one
// problem. The limits are inclusive: 10 to 70 mm from the left edge, 10 to 50 mm from the top.
Desplazamientos calibrationOffsets(const QString& izq, const QString& sup, float enUsoX, float enUsoY)
{
    Desplazamientos r;
    const QString i = izq.trimmed(), s = sup.trimmed();
    // Emptiness is tested before the range because toInt gives 0 for empty text, which would
    // otherwise draw the out-of-range message. Text such as "2,6" also converts to 0 and is
    // refused as below 10.
    if (i.isEmpty())
        r.rechazo = Rechazo{QStringLiteral("Debe ingresar la distancia desde el borde izquierdo de la hoja hasta la "
                                           "línea vertical de la cruz."),
                            CampoCalibracion::DistIzq};
    else if (i.toInt() < 10 || i.toInt() > 70)
        r.rechazo = Rechazo{fueraDeRango("Izquierdo", "Vertical", izq, " milímetros."), CampoCalibracion::DistIzq};
    else if (s.isEmpty())
        r.rechazo = Rechazo{QStringLiteral("Debe ingresar la distancia desde el borde superior de la hoja hasta la "
                                           "línea Horizontal de la cruz."),
                            CampoCalibracion::DistIzq};
    else if (s.toInt() < 10 || s.toInt() > 50)
        r.rechazo = Rechazo{fueraDeRango("superior", "Horizontal", sup, " milímetros. "), CampoCalibracion::DistIzq};
    if (r.rechazo)
        return r;
    // The cross is drawn at 40 mm from the left and 30 mm from the top, already shifted by the
    // offsets in use, so the new offset is the old one plus the remaining error. With 0.2 cm in
    // use and 43 mm measured, 2 + 40 - 43 gives -1 mm. Leaving out the old offset would lose the
    // earlier calibration. The factor 10 takes the centimetres in use to millimetres.
    r.deltaX = int(std::nearbyint(enUsoX * 10 + 40 - i.toInt()));
    r.deltaY = int(std::nearbyint(enUsoY * 10 + 30 - s.toInt()));
    return r;
}

// The horizontal lines, counted at the bottom left, correct the length; the vertical ones, counted
// at the top right, correct the width.
Correcciones areaCorrections(const QString& horizontal, const QString& vertical)
{
    Correcciones r;
    const QString h = horizontal.trimmed(), v = vertical.trimmed();
    if (h.isEmpty())
        r.rechazo = Rechazo{QStringLiteral("Debe ingresar la cantidad de líneas horizontales que aparecen impresas en "
                                           "la hoja"),
                            CampoCalibracion::Horizontal};
    else if (h.toInt() > 10)
        r.rechazo = Rechazo{QStringLiteral("La cantidad de líneas horizontales que aparecen impresas en la hoja no "
                                           "pueden ser más de 10"),
                            CampoCalibracion::Horizontal};
    else if (v.isEmpty())
        r.rechazo = Rechazo{QStringLiteral("Debe ingresar la cantidad de líneas Verticales que aparecen impresas en la "
                                           "hoja"),
                            CampoCalibracion::Vertical};
    else if (v.toInt() > 10)
        r.rechazo = Rechazo{QStringLiteral("La cantidad de líneas Verticales que aparecen impresas en la hoja no "
                                           "pueden ser más de 10"),
                            CampoCalibracion::Horizontal};
    if (!r.rechazo) {
        r.largo = h.toInt() - 10;
        r.ancho = v.toInt() - 10;
    }
    return r;
}

// Only the pair of keys for the given orientation is passed on, so portrait and landscape are
// calibrated separately. The values are whole millimetres, as calibrationOffsets returns them.
bool storeOffsets(const QString& impresora, int16_t orientacion, int deltaX, int deltaY)
{
    const bool vertical = orientacion == 1;
    return writePrinterSettings(
        kArchivoCalibracion, impresora,
        {{vertical ? QStringLiteral("DeltaX32") : QStringLiteral("DeltaXHor32"), QString::number(deltaX)},
         {vertical ? QStringLiteral("DeltaY32") : QStringLiteral("DeltaYHor32"), QString::number(deltaY)}});
}

bool storeAreaCorrections(const QString& impresora, int largo, int ancho)
{
    return writePrinterSettings(
        kArchivoCalibracion, impresora,
        {{QStringLiteral("Largo32"), QString::number(largo)}, {QStringLiteral("Ancho32"), QString::number(ancho)}});
}

// Orientation is judged before paper, so a printer wrong in both reports the orientation first and
// the paper on a later round. The codes are the ones CorrigeImpresora acts on: -9 portrait, -11
// landscape, -7 paper size 1, -8 paper size 5.
int16_t calibrationCheck(int16_t orientacion, int16_t orientacionImpresora, float largoPapel)
{
    if (orientacion == 1) {
        if (orientacionImpresora != 1)
            return -9;
        // The 28 cm limit lies just above the 27.94 cm of a letter sheet. Portrait calibration
        // accepts letter and refuses longer paper; landscape calibration does the reverse and
        // refuses letter.
        return largoPapel > 28.0f ? int16_t(-7) : int16_t(0);
    }
    if (orientacionImpresora != 2)
        return -11;
    return largoPapel < 28.0f ? int16_t(-8) : int16_t(0);
}

bool prepareTestSheet(const QString& impresora)
{
    // Four rounds at most: a printer that accepts a change but keeps its values would loop.
    for (int intento = 1; intento <= 4; ++intento) {
        // SeleccionaImpresora and ConfiguraPagina get a local copy made anew in each round, so the
        // caller's name stays as it was. Calibration and page set-up are also repeated each round,
        // because the check below must see the page as the last correction left it.
        QString nombre = impresora;
        SeleccionaImpresora(nombre);
        CalibracionImpresora calibracion;
        LeeCalibracion(impresora, calibracion);
        int16_t codigo = ConfiguraPagina(nombre, calibracion);
        if (codigo < 0) {
            MensajeEstadoImpresora(codigo);
            return false;
        }
        AreaPaginaPorDefecto();
        codigo = calibrationCheck(gOrientacionCalibracion, gPaginaImpresion.Orientacion, gPaginaImpresion.LargoPapel);
        if (codigo == 0)
            return true;
        // CorrigeImpresora sets the code to 0 when the printer accepts the change and leaves it
        // alone when refused, having already told the user. Acceptance is not trusted as proof:
        // the next round checks again. Landscape calibration on a portrait letter printer can need
        // all four rounds: -11 turns the page, -8 changes the paper but puts it back to portrait,
        // -11 turns it again, and the fourth round finds 0.
        CorrigeImpresora(codigo);
        if (codigo != 0)
            return false;
    }
    vt::msg::MsgBox(QStringLiteral("La impresora no puede ser configurada automáticamente."), vt::msg::Buttons::Ok,
                    vt::msg::Icon::Information);
    return false;
}

void printCrossSheet(bool matriz)
{
    vt::printing::printJob({QStringLiteral("Prueba de impresión"), pdfProposal()}, [matriz] {
        // The horizontal stroke starts at (3, 3) and the vertical one at (4, 2), each 2 cm long,
        // so they cross at 4 cm from the left and 3 cm from the top. calibrationOffsets relies on
        // these as its 40 and 30 mm, and the dot-matrix instructions quote them.
        PosicionaXY(3, 3);
        DibujaLinea(2, 2);
        PosicionaXY(4, 2);
        DibujaLinea(2, 1);
        fuente(QStringLiteral("Arial"), 12);
        SaltaLineas(5);
        const QString intro = QStringLiteral("Para que la prueba de impresión cumpla adecuadamente su función el "
                                             "usuario debe considerar lo siguiente:");
        ImprimeParrafo(intro, 3, 12, 1, 0.5f);
        SaltaLineas(2);
        const float ancho = matriz ? 15 : 12;
        // The dot-matrix sheet has the user move the paper until the cross falls in place, so
        // nothing is noted down. The other sheet asks for the two distances that
        // calibrationOffsets takes.
        if (matriz) {
            ImprimeParrafo(QStringLiteral("1. Debe medir la distancia entre el borde superior de la hoja y la línea "
                                          "Horizontal de la cruz la cual debe estar a 3 centímetros del borde de la "
                                          "hoja. Si no es ésa la medida antes de imprimir mueva la hoja más arriba o "
                                          "más abajo según corresponda hasta que calce la línea con la medida "
                                          "señalada."),
                           3, ancho, 1, 0.5f);
            NuevaLinea();
            ImprimeParrafo(QStringLiteral("2. Debe medir la distancia entre el borde izquierdo de la hoja y la línea "
                                          "vertical de la cruz la cual debe estar a 4 centímetros del borde de la "
                                          "hoja. Si no es ésa la medida antes de imprimir mueva la hoja más a la "
                                          "izquierda o más a la derecha según corresponda hasta que calce la línea "
                                          "con la medida señalada."),
                           3, ancho, 1, 0.5f);
            NuevaLinea();
            ImprimeParrafo(QStringLiteral("3. Una vez que la cruz aparezca en la posición señalada coloque marcas en "
                                          "su impresora para manejar correctamente la posición de la hoja en futuras "
                                          "impresiones."),
                           3, ancho, 1, 0.5f);
        } else {
            ImprimeParrafo(QStringLiteral("1. Debe medir la distancia entre el borde superior de la hoja y la línea "
                                          "Horizontal de la cruz y anotar el valor a continuación de estas lineas:"),
                           3, ancho, 1, 0.5f);
            NuevaLinea();
            ImprimeParrafo(QStringLiteral("2. Debe medir la distancia entre el borde izquierdo de la hoja y la línea "
                                          "vertical de la cruz y anotar el valor a continuación de estas lineas:"),
                           3, ancho, 1, 0.5f);
            NuevaLinea();
            // Whole millimetres matter because the distances are later read as integers; a value
            // in centimetres with a comma would be refused.
            ImprimeParrafo(QStringLiteral("3. Asegúrese que los valores medidos y anotados están expresados en "
                                          "milímetros. Es decir si Ud. mide 2,6 centímetros debe anotar 26 "
                                          "milímetros"),
                           3, ancho, 1, 0.5f);
        }
        TerminaDocumento(false);
    });
}

void printAreaSheet()
{
    vt::printing::printJob({QStringLiteral("Prueba de impresión"), pdfProposal()}, [] {
        // Read inside the job, so the lines follow the printable area in force when drawing
        // starts.
        const float w = gPaginaImpresion.W, h = gPaginaImpresion.H;
        fuente(QStringLiteral("Arial"), 6);
        for (int i = 1; i <= 10; ++i) {
            // Places the ten vertical lines from 1.0 cm down to 0.1 cm inside the right limit.
            // With a width of 20 they fall at 19.0, 19.1 and so on up to 19.9. The 0.1 step is
            // what makes one line equal 1 mm in areaCorrections.
            const float x = w - 1.1f + 0.1f * float(i);
            MueveX(x);
            PosicionaY(1);
            DibujaLinea(2, 1);
            MueveX(x - 0.1f);
            // Odd and even numbers go at two heights, just below the lines' end at 3 cm, since
            // numbers only 1 mm apart would print over each other.
            PosicionaY(i % 2 ? 3.1f : 3.3f);
            QString n = QString::number(i);
            ImprimeTexto(n, 0.5f, 1);
        }
        NuevaLinea();
        fuente(QStringLiteral("Arial"), 11);
        ImprimeParrafo(QStringLiteral("Ud. debe contar la cantidad de líneas que aparecen en este extremo y anotar esa "
                                      "cantidad en el recuadro que solicita las líneas del extremo superior derecho."),
                       12.5f, 6, 2, 0.4f);
        fuente(QStringLiteral("Arial"), 12, -1);
        MueveXY(0, 10);
        ImprimeParrafo(QStringLiteral("NOTA: Los números que acompañan a las líneas verticales y horizontales son sólo "
                                      "referenciales por lo cual si un número aparece cortado no afecta a la prueba "
                                      "lo importante son las líneas."),
                       5, 10, 3, 0.4f);
        fuente(QStringLiteral("Arial"), 11);
        MueveXY(0, h - 4);
        ImprimeParrafo(
            QStringLiteral("Ud. debe contar la cantidad de líneas que aparecen en este extremo y anotar esa "
                           "cantidad en el recuadro que solicita las líneas del extremo inferior izquierdo."),
            3.5f, 6, 1, 0.4f);
        fuente(QStringLiteral("Arial"), 6);
        // Mirrors the first loop for the bottom edge: horizontal lines from 1.0 to 0.1 cm above
        // the lower limit, with the numbers staggered sideways and raised 0.15 cm beside their
        // line.
        for (int i = 1; i <= 10; ++i) {
            const float y = h - 1.1f + 0.1f * float(i);
            MueveY(y);
            PosicionaX(1);
            DibujaLinea(2, 2);
            PosicionaXY(i % 2 ? 3.1f : 3.3f, y - 0.15f);
            QString n = QString::number(i);
            ImprimeTexto(n, 0.5f, 1);
        }
        TerminaDocumento(false);
    });
}

} // namespace vt::printing
