// The other taxes of one sales document as the national, receipt and return entry dialogs hand them to the
// other-taxes dialog (gOtrosImptosVenta), and the rules of that dialog: which fields a call passes and
// enables, the caps of the two taxes with a base, and the affected-amount cap of the other taxes.

#include "books/sales/OtrosImptosVenta.h"

#include "common/Conversions.h"

OtrosImptosVenta& vt::books::sales::otrosImptosVenta()
{
    static OtrosImptosVenta record;
    return record;
}

namespace {

struct TasaTipo {
    int16_t tipo;
    double tasa; // percent
};
constexpr TasaTipo kTasas[] = {{0, 15}, {6, 15}, {7, 15}, {3, 50},  {10, 50}, {4, 27},
                               {5, 27}, {9, 27}, {8, 13}, {11, 12}, {12, 5},  {13, 65}};

// The amount codes that enable each of fields 4 to 9 (-1 ends a list).
constexpr int16_t kCodigosCampo[6][3] = {{41, -1, -1}, {42, 43, 47}, {44, -1, -1},
                                         {45, -1, -1}, {46, -1, -1}, {49, -1, -1}};

bool codigoHabilitado(const ColumnasVenta& columnas, int16_t codigo)
{
    const int16_t slot = IndiceColumnaVenta(codigo);
    return slot > 0 && columnas[slot].habilitado == 1;
}

QString textoPlano(double v) { return QString::number(v, 'f', 0); }

} // namespace

void TopeImptoAdicional(int16_t nTipo, double ndBase, double& ndTope)
{
    ndTope = 0;
    if (ndBase <= 0)
        return;
    for (const TasaTipo& t : kTasas)
        if (t.tipo == nTipo)
            ndTope = Redondear(t.tasa / 100.0 * ndBase, 0);
}

namespace vt::books::sales {

bool campoImptoDeLlamada(int campo, int16_t nLibro, bool desde201410)
{
    if (campo >= 0 && campo <= 3)
        return nLibro == 40;
    if (campo == 9)
        return desde201410;
    return campo >= 4 && campo <= 8;
}

bool campoImptoHabilitado(int campo, int16_t nLibro, bool desde201410, const ColumnasVenta& columnas)
{
    if (campo >= 0 && campo <= 3)
        return nLibro == 40 && codigoHabilitado(columnas, 48);
    if (campo == 9 && !desde201410)
        return false;
    if (campo < 4 || campo > 9)
        return false;
    for (int16_t codigo : kCodigosCampo[campo - 4])
        if (codigo > 0 && codigoHabilitado(columnas, codigo))
            return true;
    return false;
}

double sumarOtrosImptos(const CamposImpto& campos)
{
    double total = campos[1] + campos[3];
    for (int i = 4; i <= 9; ++i)
        total += campos[static_cast<size_t>(i)];
    return total;
}

SalidaImpto salirCampoImpto(int campo, CamposImpto& campos, const OtrosImptosVenta& pasados)
{
    SalidaImpto salida;
    auto& v = campos;
    const auto at = [&v](int i) -> double& { return v[static_cast<size_t>(i)]; };
    const double recordado = at(campo);
    v[kCampoTotalImpto] = sumarOtrosImptos(v);
    const double total = v[kCampoTotalImpto];
    if (campo == 0 || campo == 2) {
        if (at(campo) > pasados.ndMontoAfecto) {
            salida.aviso = QStringLiteral("La Base imponible, no puede superar el total del Monto Afecto. Se ajustará "
                                          "valor al máximo permitido.");
            at(campo) = pasados.ndMontoAfecto;
        }
        if (at(campo) != pasados.ndMonto[static_cast<size_t>(campo)])
            TopeImptoAdicional(campo == 0 ? 0 : 10, at(campo), at(campo + 1));
    } else if (campo == 1 || campo == 3) {
        double tope = 0;
        TopeImptoAdicional(campo == 1 ? 0 : 10, at(campo - 1), tope);
        if (at(campo) > tope) {
            salida.pregunta = (campo == 1 ? QStringLiteral("'Impuesto Adicional Código 522' supera el 0.15")
                                          : QStringLiteral("'Impuesto Adicional Código 526' supera el 0.5"))
                              + QStringLiteral(" del monto de Base Imponible.  El valor máximo es de ")
                              + textoPlano(tope) + QChar(10)
                              + QStringLiteral("¿Desea ajustar el valor ingresado a dicho monto?");
            salida.valorSiSi = tope;
        }
    } else if (total > 0 && pasados.nTipoDoc != 1 && pasados.nTipoDoc != 2) {
        const double s = total - at(1) - at(3);
        if (s > pasados.ndMontoAfecto) {
            salida.aviso = QStringLiteral(
                "El Total de Otros Imptos. no puede superar el monto afecto ingresado. Se ajustará valor.");
            const double resto = pasados.ndMontoAfecto - (s - recordado);
            at(campo) = resto < 0 ? 0 : resto;
        }
    }
    v[kCampoTotalImpto] = sumarOtrosImptos(v);
    return salida;
}

} // namespace vt::books::sales
