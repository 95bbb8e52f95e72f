#pragma once
// The amount rules and entry checks of the two withholding entry dialogs, as plain functions of
// the typed values: the Form 29 part (suggested tax, cap at the gross, net, the 3 % loan of 2020)
// and the Form 50 part (first-category increment and credit, caps by rate, donation credits), and
// the Form 50 check with its payee identification rules.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace vt::books {

// The amounts of one row as the dialog's fields hold them.
struct MontosRet {
    double bruto = 0, incremento = 0, impto = 0, credito = 0, neto = 0;
    double prestamo = 0; // Form 29 part: the 3 % loan of 2020
    // Form 50 part: donation amount, its entitled credit, the article 63 credit replaced and the
    // donation credit.
    double monto = 0, credDer = 0, credLIR = 0, credPD = 0;
};

// --- Form 29 part ---
// Net = gross - tax + credit - loan (the loan only when above 0), in whole units.
double netoF29(const MontosRet& m);
// The suggested increment (0), tax and credit (0) for the gross at the type's rate; in 2021 the
// fees rate is 11.5 % whatever the table says. Writes the net too.
MontosRet sugiereMontosF29(MontosRet m, double tasaTipo, int16_t grupo, int anioTrabajo);
// The amounts after the check: false with every amount 0 when the gross is 0; a tax above the
// gross becomes the gross, with `mensaje` telling so.
struct ChequeoMontos {
    MontosRet montos;
    bool aceptado = false;
    std::vector<QString> mensajes; // shown in order with the information icon
};
ChequeoMontos validaMontosF29(MontosRet m);
// 3 % of the gross, halves to the even neighbour; 0 for a gross not above 0.
double prestamo2020(double bruto);
// The loan within 3 % of the gross (a loan of 0 always is).
bool prestamoDentroDelLimite(double prestamo, double bruto);

// The Form 29 entry check of the dialog; the field at fault and the message of the first refusal.
enum class CampoRet { Ninguno, Rut, Nombre, Dia, NumDoc, Prestamo, Bruto, Pais, Grupo };
struct EntradaF29 {
    bool detallado = true;
    QString rut, nombre, dia;
    int16_t mes = 0, anio = 0;
    int16_t grupo = 0;
    double numDoc = 0;
    MontosRet montos;
};
struct Rechazo {
    bool aceptado = true;
    QString mensaje;
    CampoRet campo = CampoRet::Ninguno;
    bool vaciaDia = false;
};
Rechazo validaEntradaF29(const EntradaF29& e);

// --- Form 50 part ---
struct FactoresF50 {
    double tasaPrimera = 17;
    double factor = 0.204819;
};
FactoresF50 factoresPrimeraCategoria(int anioTrabajo);
// Increment, tax and credit from the gross (group 37: first-category increment and credit; type 53
// no increment), then the net.
MontosRet sugiereMontosF50(MontosRet m, int16_t grupo, int16_t tipo, double mdTasa, const FactoresF50& f);
// Donation credits and net. Without FUT the donation credit runs at the chosen rate `mdTasa`, which
// takes the type's table rate `tasaTipo` except for type 85, whose rate the user chose in the list.
MontosRet calculaNetoF50(MontosRet m, bool fut, bool obra, int16_t tipo, double tasaTipo, double& mdTasa);
ChequeoMontos validaMontosF50(MontosRet m, int16_t grupo, int16_t tipo, double mdTasa, double tasaTipo, bool fut,
                              bool obra, const FactoresF50& f);

// The country code of a country entry ("Argentina - ar" gives "ar").
QString codigoPaisEntrada(const QString& entrada);
// The Argentine tax-number refusal of a Tax Id for a country code; empty when it passes.
QString taxidRefusal(const QString& texto, const QString& codigoPais);
struct EntradaF50 {
    bool detallado = true;
    QString rut; // plain form; empty or "000000000" is no RUT
    QString taxId;
    QString nombre, dia;
    int16_t mes = 0, anio = 0;
    std::optional<QString> pais; // the chosen entry's text
    bool relacion = false;
    std::optional<int> convenio;
    bool tipoRenta = false;
    std::optional<int> tipo;
    double numCertificado = 0;
    bool certDia = false, certMes = false, certAno = false;
    double bruto = 0;
};
struct RechazoF50 : Rechazo {
    bool limpiaCertificado = false; // the three date lists end without a choice
    bool advertencia = false;       // the Argentine form's refusal: a warning of its own, not gMensaje
};
// Every step before the amounts; the caller then runs validaMontosF50.
RechazoF50 validaEntradaF50(const EntradaF50& e);

} // namespace vt::books

// The Argentine form of a Tax Id while the chosen country is Argentina; shows its warning.
bool taxid(const QString& texto, const QString& codigoPais);
// False for the reserved generic RUTs, whatever blanks surround them.
bool ValidaTAXID(const QString& texto);
// The country code is a treaty country of code 96.
bool ValidaH338(const QString& codigoPais);
// False when the treaty code requires a RUT and the RUT is empty.
bool ValidaH868(int codigo, const QString& rut);
