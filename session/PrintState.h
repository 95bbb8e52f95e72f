#pragma once
// The name/value store through which printed forms receive their variable texts, and the printed
// texts of the older-layout Form 29 codes.

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

struct VarImpresion {
    QString Nombre;
    QString Valor;
};

// Entries at positions 1..Cantidad (position 0 is never used); at most 1,499 are stored.
struct TablaImpresion {
    static constexpr int kPosiciones = 1500;
    int16_t Cantidad = 0;
    std::array<VarImpresion, kPosiciones + 1> Var;
};

namespace vt::session {
struct PrintState {
    // The program's one store; empty at start and never emptied by the program.
    TablaImpresion gImpresionF29;
    // Printed texts of the older-layout Form 29 codes, filled by the Form 29 print preparation.
    QVector<QString> gNombresImpresionF29;
    // Kind of job of the print dialog (5 the Form 50) and where a Form 50 print comes from (1 the
    // withholdings book, 0 the consolidation).
    int16_t gTipoImpresion = 0;
    int16_t gImprimeF50Retenciones = 0;
    // The print dialog's draft choice ("Borrador").
    bool gImpresionBorrador = false;
    // The book print engine's page: orientation (1 portrait, 2 landscape), the standard width of an
    // amount column in cm, and the pages one Form 29 summary of a book takes (1 portrait, 2
    // landscape).
    int16_t gOrientacionImpresora = 1;
    float gAnchoColMonto = 2.6f;
    int16_t gPaginasResumenF29 = 1;
    // The sales book's amount column width in cm (3.0; 2.7 in portrait with four amount columns),
    // and which of its four sections (national, export, receipts, returns) had rows for the
    // establishment printed last.
    float gAnchoColMontoVen = 3.0f;
    std::array<bool, 4> gSeccionesConDatosVen{};
    // Printed text of each Form 29 code (index = code, 0 to 1000; empty before the print data is
    // collected, a zero amount as an empty text).
    QVector<QString> gValoresImpresionF29;
    // The month's national taxed sales by document type (0 invoices, 1 debit notes, 2 credit
    // notes): count, net and VAT.
    std::array<std::array<double, 3>, 3> gVentasActividadF29{};
    // The three lines (1 to 3) of the unused advance-withholding warning; 0 unused.
    std::array<QString, 4> gTextoAnticipoRetencion;
    // The processed-declarations sheet: its year, the open taxpayer's twelve month marks ("X"
    // processed, " " not) and, for every taxpayer, a row of RUT (digits and check digit), short name
    // and marks; `gNumDeclaracionesProcesadas` rows are printed.
    struct DeclaracionProcesada {
        QString Rut;
        QString NombreCorto;
        std::array<QString, 12> Marcas;
    };
    int16_t gAnoDeclaracionesProcesadas = 0;
    std::array<QString, 12> gMesesProcesados;
    std::vector<DeclaracionProcesada> gDeclaracionesProcesadas;
    int32_t gNumDeclaracionesProcesadas = 0;

    // --- the print job in progress, set by the command that starts it
    // Form within the Form 29 group (1 front, 2 back, 3 sworn statement, 5/6 drafts, 9/10
    // processed declarations).
    int16_t gSubtipoImpresion = 0;
    // The print dialog offers the print/HTML choice; it keeps its value from one opening to the next.
    bool gHabilitaHTML = false;
    // Settings section of the job: "F29" or "NOL" (the books).
    QString gSeccionImpresora;
    // What a Form 29 job needs of the printer: letter (else legal) paper, portrait (else landscape).
    bool gPapelCarta = false;
    bool gExigeVertical = true;
    // The print dialog leaves the printer's orientation as it is (the sworn statement).
    bool gOmiteOrientacion = false;
    // Orientation the calibration works for (1 portrait, 2 landscape).
    int16_t gOrientacionCalibracion = 1;
    // Set by every dispatch; the Form 29 print menu clears it and reads it back.
    bool gImpresoOGenerado = false;
    // Page number being drawn and the page count printed after "de " in style 1 headers.
    int16_t gNumeroPagina = 0;
    int16_t gTotalPaginas = 0;
    // The book print dialog's choices the dispatcher reads: an official print, a book (not a
    // listing), and which book (0 remunerations, 1 withholdings...).
    bool gImpresionOficial = false;
    bool gImprimeLibrosAux = false;
    int16_t gLibroAImprimir = 0;
    // The Form 29 print font kept by the dispatcher for the Form 29 printers.
    QString gFuenteImpresionF29;
    int16_t gTamanoFuenteF29 = 0;
    // A shortened credit-note text waits to turn the next column-2 cell into "Fact. Comp" (1) or
    // "Fact. Comp E" (2).
    int16_t gNotaCreditoPendiente = 0;
    // The Form 29 print menu's output boxes (1 ticked), read by the Form 29 print preparation
    // without the window; the menu puts both back to ticked when it opens.
    struct SalidaMenuF29 {
        int16_t chkImprimir = 1;
        int16_t chkGeneraHTML = 1;
    } gSalidaPrtMenu;

    // --- the book print dialog's choices, kept until it writes them again
    // The parts ticked ("Libro", "Resumen F.29", "Centralización"), all establishments or one,
    // the month (1 to 12) and the order (0 entry, 1 RUT, 2 name, 3 day).
    bool gImprimeParteLibro = false;
    bool gImprimeResumenF29 = false;
    bool gImprimeParteCentraliza = false;
    bool gTodasSucursales = true;
    // The establishment chosen in the dialog's list (its nlNumItem), taken without "Todas".
    int32_t gSucursalImpresion = 0;
    int16_t gMesImpresion = 0;
    int16_t gOrdenImpresion = 0;
    // The open taxpayer's texts in the book prints' headings.
    struct EncabezadoImpresion {
        QString Rut, Nombre, Paterno, Materno, Calle, Numero, Depto, Comuna;
    } gEncabezadoImpresion;
    // The establishment line of the book reports' heading, the landscape switch of the purchases
    // and sales reports, and which sales sections have rows for the establishment(s) printed.
    QString gTextoSucursal;
    uint8_t gReporteHorizontal = 0;
    bool gHayVtaNacional = false, gHayVtaExportacion = false, gHayVtaBoleta = false, gHayVtaDevolucion = false;
};
extern PrintState print;
} // namespace vt::session

inline auto& gImpresionF29 = vt::session::print.gImpresionF29;
inline auto& gNombresImpresionF29 = vt::session::print.gNombresImpresionF29;
inline int16_t& gTipoImpresion = vt::session::print.gTipoImpresion;
inline int16_t& gImprimeF50Retenciones = vt::session::print.gImprimeF50Retenciones;
inline bool& gImpresionBorrador = vt::session::print.gImpresionBorrador;
inline int16_t& gOrientacionImpresora = vt::session::print.gOrientacionImpresora;
inline float& gAnchoColMonto = vt::session::print.gAnchoColMonto;
inline int16_t& gPaginasResumenF29 = vt::session::print.gPaginasResumenF29;
inline float& gAnchoColMontoVen = vt::session::print.gAnchoColMontoVen;
inline auto& gSeccionesConDatosVen = vt::session::print.gSeccionesConDatosVen;
inline auto& gValoresImpresionF29 = vt::session::print.gValoresImpresionF29;
inline auto& gVentasActividadF29 = vt::session::print.gVentasActividadF29;
inline auto& gTextoAnticipoRetencion = vt::session::print.gTextoAnticipoRetencion;
inline int16_t& gAnoDeclaracionesProcesadas = vt::session::print.gAnoDeclaracionesProcesadas;
inline auto& gMesesProcesados = vt::session::print.gMesesProcesados;
inline auto& gDeclaracionesProcesadas = vt::session::print.gDeclaracionesProcesadas;
inline int32_t& gNumDeclaracionesProcesadas = vt::session::print.gNumDeclaracionesProcesadas;
inline int16_t& gSubtipoImpresion = vt::session::print.gSubtipoImpresion;
inline bool& gHabilitaHTML = vt::session::print.gHabilitaHTML;
inline QString& gSeccionImpresora = vt::session::print.gSeccionImpresora;
inline bool& gPapelCarta = vt::session::print.gPapelCarta;
inline bool& gExigeVertical = vt::session::print.gExigeVertical;
inline bool& gOmiteOrientacion = vt::session::print.gOmiteOrientacion;
inline int16_t& gOrientacionCalibracion = vt::session::print.gOrientacionCalibracion;
inline bool& gImpresoOGenerado = vt::session::print.gImpresoOGenerado;
inline int16_t& gNumeroPagina = vt::session::print.gNumeroPagina;
inline int16_t& gTotalPaginas = vt::session::print.gTotalPaginas;
inline bool& gImpresionOficial = vt::session::print.gImpresionOficial;
inline bool& gImprimeLibrosAux = vt::session::print.gImprimeLibrosAux;
inline int16_t& gLibroAImprimir = vt::session::print.gLibroAImprimir;
inline QString& gFuenteImpresionF29 = vt::session::print.gFuenteImpresionF29;
inline int16_t& gTamanoFuenteF29 = vt::session::print.gTamanoFuenteF29;
inline int16_t& gNotaCreditoPendiente = vt::session::print.gNotaCreditoPendiente;
inline auto& gSalidaPrtMenu = vt::session::print.gSalidaPrtMenu;
inline bool& gImprimeParteLibro = vt::session::print.gImprimeParteLibro;
inline bool& gImprimeResumenF29 = vt::session::print.gImprimeResumenF29;
inline bool& gImprimeParteCentraliza = vt::session::print.gImprimeParteCentraliza;
inline bool& gTodasSucursales = vt::session::print.gTodasSucursales;
inline int16_t& gMesImpresion = vt::session::print.gMesImpresion;
inline int32_t& gSucursalImpresion = vt::session::print.gSucursalImpresion;
inline int16_t& gOrdenImpresion = vt::session::print.gOrdenImpresion;
inline auto& gEncabezadoImpresion = vt::session::print.gEncabezadoImpresion;
inline QString& gTextoSucursal = vt::session::print.gTextoSucursal;
inline uint8_t& gReporteHorizontal = vt::session::print.gReporteHorizontal;
inline bool& gHayVtaNacional = vt::session::print.gHayVtaNacional;
inline bool& gHayVtaExportacion = vt::session::print.gHayVtaExportacion;
inline bool& gHayVtaBoleta = vt::session::print.gHayVtaBoleta;
inline bool& gHayVtaDevolucion = vt::session::print.gHayVtaDevolucion;
