#pragma once
// The rules of the national sales document entry, apart from its window: the document total, the
// recalculation after an amount field is left (its questions and notices go through the message
// service), which amount fields each document type and amount column opens, the number suggestion
// and the duplicate checks. The entry dialog applies what these return to its controls.

#include "books/sales/ColumnasVenta.h"
#include "books/sales/VentasNac.h"

#include <QString>
#include <array>
#include <cstdint>

namespace vt::books::sales {

// The nine amount fields by index: 0 net, 1 exempt, 2 VAT, 3 other taxes, 4 withholding or
// surcharge, 5 non-recoverable VAT, 6 rebate (shown negative; positive for type 3), 7 the total,
// 8 withheld VAT.
using CamposMonto = std::array<double, 9>;

// Fields 0 to 6 (6 left out for type 3) less field 8; positive for types 1, 2 and 6.
double totalDocumentoVtaNac(const CamposMonto& f, int16_t tipo);

// Whether the period "YYYYMM" is April 2008 or later (the line-of-business mark counts from then).
bool desdeAbril2008(int16_t anio, int16_t mes);

// One recalculation: the fields as typed in, and as they end.
struct RecalculoVtaNac {
    CamposMonto campos{};
    bool avisoSinAfecto = false; // the missing-affected-amount question was asked in this opening
    int foco = -1;               // the field that should take the focus, -1 none
};

// The recalculation after field `indice` was left; `tipo` is the selected type, `tasaIva` the VAT
// rate in percent, `periodo` "YYYYMM". regDoc follows the fields (VAT, non-recoverable and withheld
// VAT, rebate, net). Writing a new document afterwards is the caller's.
void RecalcularMontos(int indice, RecalculoVtaNac& r, RegVtaNac& regDoc, int16_t tipo, double tasaIva,
                      const QString& periodo);

// Clears the other taxes of a document whose other taxes exceed its net amount: every column but
// those of codes 522 and 526, and the total becomes the sum of the two kept taxes.
void limpiarOtrosImpuestos(RegVtaNac& regDoc);

// The amount detail of field `indice` (0, 1 accounts; 3 other taxes; 4 withholding; 8 withheld
// VAT) hands the document to its sub-dialog through gDocVtaNac and gOtrosImptosVenta. False, after
// its notice, when the sub-dialog must stay closed; `foco` then names a field to go to (-1 none).
bool prepararDetalleMonto(int indice, const CamposMonto& f, RegVtaNac& regDoc, int16_t tipoDoc, const QString& periodo,
                          int& foco);
// Takes back what the sub-dialog of `indice` left; true when the net amount changed and must be
// recalculated. The total is the caller's.
bool leerDetalleMonto(int indice, CamposMonto& f, RegVtaNac& regDoc, const QString& periodo);

// What the window shows of each amount field.
struct EstadoCampoMonto {
    bool habilitado = true;
    bool composicion = false; // takes its value from a sub-dialog (Navegar)
    double maximo = 999999999999999.0;
};

// The field state of the national entry by type, amount column and voiding.
struct EstadoVtaNac {
    std::array<EstadoCampoMonto, 9> campo{};
    bool etiquetaIrrecuperable = true; // caption of field 5
    bool etiquetaIvaRetenido = true;   // caption of field 8
    int16_t nColAfecto = -1, nColExento = -1, nColOtrosImp = -1, nColRecargo = -1, nColRebaja65 = -1, nColIvaRet = -1;
    bool bCompAfectoExento = false, bCompOtrosImp = false;
    bool noGiroVisible = false, inmuebleVisible = false;
    bool nulaHabilitada = true;
};

// Column positions and composition modes from the establishment's amount columns; a column the
// document already holds an amount in is switched on in `columnas` for the rest of the opening.
void AjustarCamposPorColumnas(EstadoVtaNac& e, ColumnasVenta& columnas, const RegVtaNac& regDoc, int16_t tipo,
                              const QString& periodo);
// Voiding (false) and un-voiding (true) of the amount fields.
void HabilitarEntrada(EstadoVtaNac& e, bool habilitado, int16_t tipo);
void AjustarIvaPorTipo(EstadoVtaNac& e, CamposMonto& f, int16_t tipo);
// After a type or flag click: clears what the type cannot carry (an exempt invoice drops its
// net amount lines from the store once written), then the VAT fields, the columns and the total.
// `desdeAbril` tells whether the line-of-business mark applies. The check boxes "No es del Giro"
// and "Inmuebles" end unchecked.
void AjustarPorTipo(EstadoVtaNac& e, CamposMonto& f, RegVtaNac& regDoc, ColumnasVenta& columnas, int16_t tipo,
                    bool desdeAbril, const QString& periodo);

// The highest number booked of the type and electronic flag for the establishment (with
// `anterior`, last year's when this year has none).
double ultimoNumeroVtaNac(int32_t sucursal, int16_t tipo, bool bDocE, bool anterior);

// The key a duplicate check needs of the dialog.
struct ClaveVtaNac {
    int32_t sucursal = 0;
    int16_t mes = 0;
    int16_t actividad = 0;
    int16_t tipo = 0;
    QString numero;
    bool bDocE = false;
    QString rut;
    uint8_t delGiro = 0;
    bool totalizado = false;
    bool desdeAbril = true;
    bool inmueble = false;
    bool escrito = false; // the document was written in this opening
    // VAT and withheld VAT as the fields show them (the purchase-invoice withholding kind).
    double iva = 0;
    double ivaRetenido = 0;
};

// The totalized look-up from April 2008: 1 no conflicting row, 0 a conflicting row, -1 the
// look-up failed (gMensaje holds why).
int Busca_Dctos_AT_2008(const ClaveVtaNac& c);

// Whether the save may go on. A duplicate number is refused with its message and `renumerado`
// takes the number to show (the next free one); a failed look-up is refused with its error.
bool ValidarNumeroDocumento(const ClaveVtaNac& c, const RegVtaNac& regDoc, double& renumerado);

// The month-value key under which the last number of a type is kept; empty for 7 and 8.
QString claveNumeroSugerido(int16_t tipo);

} // namespace vt::books::sales
