#pragma once
// The page drawing layer of every direct print: lengths in centimetres converted to the printer's
// twips at the last moment, a pen kept inside the printable area, text in fields with word cuts,
// a page header drawn when a page is finished, and automatic page breaks. It draws on the printer
// service's surface (platform/print). One job at a time: the page state is process-wide.

#include "common/MonthArray.h"
#include "printing/page/PageUnits.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

// The page of the job in progress.
extern vt::printing::PageState gPaginaImpresion;

float AltoLinea();
float PosicionX();
float PosicionY();

// 0, or the printer code that stopped it (the name loses anything from its first ",").
int16_t ConfiguraPagina(QString& nombre, const CalibracionImpresora& calibracion);
void AreaPaginaPorDefecto();
// Narrows the printable area (0 keeps a value; a larger width or height never widens it); with a
// top moved down and height 0, the caller's height becomes the height left.
void DefineMargenes(float& izquierdo, float& superior, float& ancho, float& alto);
void FijaReservaInferior(float reserva);
void DesplazaMargenIzquierdo(float delta);

void PosicionaX(float x);
void PosicionaY(float y);
int16_t PosicionaXY(float x, float y);
void MueveX(float x);
void MueveY(float y);
void MueveXY(float x, float y);
float PosicionYRelativa();
float EspacioRestante();
bool CabeEnPagina(float alto);

void DefineFuente(vt::printing::FontRecord& fuente, const QString& nombre, int16_t tamano, int16_t negrita = 0,
                  int16_t subrayado = 0, int16_t cursiva = 0, int16_t tachado = 0);
// True when the printer refused the font (the rest stays applied).
bool AplicaFuente(const vt::printing::FontRecord& fuente);
// The plain font of name and size applied into `resultado`; Arial 9 when the printer refuses it.
void EstableceFuente(const FuenteFormulario& fuente, vt::printing::FontRecord& resultado);

// Prints in a field of `ancho` cm from the pen and returns what did not fit; the pen ends at the
// field's right end on the same line. `texto` becomes the trimmed text plus one blank when cut.
QString ImprimeTexto(QString& texto, float ancho, int16_t alineacion);
// An identifier or a figure printed whole in a field of `ancho` cm, never cut nor over its neighbours:
// when it is wider than the field, in the largest whole-point size of the current font that holds it,
// centred on the line. The font and the pen's line stay as they were.
void ImprimeTextoEntero(const QString& texto, float ancho, int16_t alineacion);
void ImprimeParrafo(QString texto, float sangria, float ancho, int16_t alineacion, float sangriaPrimera);
// The lines `texto` takes in a field of `ancho` cm in the current font, cut between words as ImprimeTexto
// cuts it (a word wider than the field where it must); none for an empty text. Nothing is drawn.
QStringList LineasTexto(const QString& texto, float ancho);
// Mode 1 a vertical rule downwards, mode 2 a horizontal one to the right.
void DibujaLinea(float largo, int16_t modo);
void NuevaLinea();
void SaltaLineas(int16_t lineas);

// Titles, fonts and alignments 1..3. Fonts above 12 points are set to 12 in the caller's records.
// Style 0 prints texto + page number; style 1 also segundo + gTotalPaginas.
void DefineEncabezadoPagina(vt::IndexedArray<QString, 1, 3>& titulos,
                            vt::IndexedArray<vt::printing::FontRecord, 1, 3>& fuentes,
                            const vt::IndexedArray<int16_t, 1, 3>& alineaciones, bool numerar, const QString& texto,
                            vt::printing::FontRecord& fuenteNumero, int16_t alineacionNumero, int16_t estilo,
                            const QString& segundo);
// Forgets the page header: the next pages print none and reserve no band.
void LimpiaEncabezadoPagina();
void ImprimeEncabezadoPagina();
void NuevaPagina();
// After each new page: kinds 1, 9 and 10 count the page and start below the header band.
void IniciaPaginaImpresion();
void TerminaDocumento(bool sinEncabezado);
// Width in twips of a text in the current font.
double AnchoTextoImpresora(const QString& texto);

namespace vt::printing {
// A print laid out once and drawn from that layout, for a page count ahead of the pages it numbers.
// run() lays `cuerpo` out from where the page layer stands, measured with the surface's fonts and
// drawn nowhere, keeps what it would draw and answers the pages it took; the layer then stands where
// the print left it. rewind() puts the layer's page, position, font, header and page number back where
// run() found them and forgets what it kept, for a run anew; draw() puts what the last run kept on the
// surface, whose pen and font then stand where the print left them.
class KeptPrint {
public:
    KeptPrint();
    ~KeptPrint();
    KeptPrint(const KeptPrint&) = delete;
    KeptPrint& operator=(const KeptPrint&) = delete;
    int run(const std::function<void()>& cuerpo);
    void rewind();
    void draw();

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
};
} // namespace vt::printing
