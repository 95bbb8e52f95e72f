#pragma once
// The other taxes of one sales document as the national, receipt and return entry dialogs hand
// them to the other-taxes dialog (gOtrosImptosVenta), and the rules of that dialog: which fields a
// call passes and enables, the caps of the two taxes with a base, and the affected-amount cap of
// the other taxes. Nothing here shows anything.

#include "books/sales/ColumnasVenta.h"

#include <QString>
#include <array>
#include <cstdint>

// Fields 0 to 9 of the dialog: 0/1 base and tax of code 522, 2/3 base and tax of code 526, 4 code
// 113, 5 code 577, 6 code 32, 7 code 150, 8 code 146, 9 code 752. Field 10 is the total.
struct OtrosImptosVenta {
    int16_t nLibro = 0;   // 40 national, 42 receipts, 43 returns
    int16_t nTipoDoc = 0; // national document type; receipts and returns set 0
    double ndMontoAfecto = 0;
    std::array<double, 10> ndMonto{};
    double ndTotal = 0;
};

namespace vt::books::sales {
OtrosImptosVenta& otrosImptosVenta();
} // namespace vt::books::sales

inline OtrosImptosVenta& gOtrosImptosVenta = vt::books::sales::otrosImptosVenta();

// The largest tax of a base for a tax kind (13: 65 %, 0: 15 %, 10: 50 %...), in whole units
// rounded away from zero; 0 when the base is not above 0 or the kind has no rate.
void TopeImptoAdicional(int16_t nTipo, double ndBase, double& ndTope);

namespace vt::books::sales {

constexpr int kCamposImpto = 11; // 0 to 9 amounts, 10 the total
constexpr int kCampoTotalImpto = 10;
constexpr double kMaxMontoImpto = 999999999999.0;
using CamposImpto = std::array<double, kCamposImpto>;

// Whether the caller passes the field: 0 to 3 for the national book only, 9 from 201410.
bool campoImptoDeLlamada(int campo, int16_t nLibro, bool desde201410);
// Whether the field can be typed, by the establishment's enabled amount codes.
bool campoImptoHabilitado(int campo, int16_t nLibro, bool desde201410, const ColumnasVenta& columnas);
// Field 1 + field 3 + fields 4 to 9 (the bases do not count).
double sumarOtrosImptos(const CamposImpto& campos);

// What leaving a field asks of the dialog: an information message shown first, then a Yes/No
// question; on Yes the field takes `valorSiSi`.
struct SalidaImpto {
    QString aviso;
    QString pregunta;
    double valorSiSi = 0;
};
// Leaving field `campo` (0 to 9): corrects `campos` in place (total included) and says what to
// ask. `pasados` are the amounts the caller passed (the reference of a changed base).
SalidaImpto salirCampoImpto(int campo, CamposImpto& campos, const OtrosImptosVenta& pasados);

} // namespace vt::books::sales
