#pragma once
// The page drawing layer of every direct print: lengths in centimetres converted to the printer's
// twips at the last moment, a pen kept inside the printable area, text in fields with word cuts,
// a page header drawn when a page is finished, and automatic page breaks. It draws on the printer
// service's surface (platform/print). One job at a time: the page state is process-wide.

#include "common/MonthArray.h"

#include <QString>
#include <cstdint>

namespace vt::printing {

// Every length in cm.
struct PageState {
    float LargoPapel = 0, AnchoPapel = 0; // long and short side of the paper
    int16_t Orientacion = 1;              // 1 portrait, 2 landscape
    QString NombreImpresora;              // the printer chosen in the print dialog
    float G = 0;                          // line gap added to every advance and fitting test
    float OX = 0, OY = 0;                 // calibration offsets of the orientation in use
    float T = 0, L = 0, H = 0, W = 0;     // printable area; W from the left margin
    float T0 = 0, L0 = 0, H0 = 0, W0 = 0; // base area, L0 also the least left margin
};

// A font as the print code passes it: switches are on when non-zero (True is -1).
struct FontRecord {
    QString Nombre;
    int16_t Tamano = 0; // whole points
    int16_t Negrita = 0, Subrayado = 0, Cursiva = 0, Tachado = 0;
};

} // namespace vt::printing

// The page of the job in progress.
extern vt::printing::PageState gPaginaImpresion;

// The Form 29 printers' font pair and the printer calibration (cm) read from the settings files.
struct FuenteFormulario {
    QString Nombre;
    int16_t Tamano = 0;
};
struct CalibracionImpresora {
    float DeltaX = 0, DeltaY = 0, Largo = 0, Ancho = 0, DeltaXHor = 0, DeltaYHor = 0;
};

float TwipsACm(double twips);
// cm x 567 rounded to whole twips.
int CmATwips(float cm);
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
void ImprimeParrafo(QString texto, float sangria, float ancho, int16_t alineacion, float sangriaPrimera);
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
void TerminaDocumento(bool sinEncabezado);
// Width in twips of a text in the current font.
double AnchoTextoImpresora(const QString& texto);
