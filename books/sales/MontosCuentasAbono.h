#pragma once
// A sales entry's two amounts by credit account (LibVtaDetNacMonCtas, LibVtaDetBolDevMonCtas): the
// store keeps one line per account and amount kind (nbTipoMonto 0 net or gross, 1 exempt) in
// DetFisNac for a national document, VtaBolDetalle for receipts and VtaDevDetalle for returns;
// the dialogs show one row per account with both amounts. The accounts are CuentasAbono's.

#include <QString>
#include <cstdint>
#include <vector>

enum class LibroCuentasAbono { Nacional, Boletas, Devoluciones };

struct MontosCuentaAbono {
    int32_t cuenta = 0; // nlNumItem of CuentasAbono
    double neto = 0, exento = 0;
};

// The document's lines with an account, one per account in account order; false on a failure
// (shown).
bool LeerMontosCuentasAbono(LibroCuentasAbono libro, int32_t nlNumItemDoc, std::vector<MontosCuentaAbono>& filas);

// The amount rules of a row before it is written: empty when it may be; otherwise the message,
// the amount column to go back to (0 net, 1 exempt) and whether the exclamation icon goes with it
// (else the information icon).
struct RevisionNetoExento {
    QString mensaje;
    int columna = 0;
    bool exclamacion = false;
};
RevisionNetoExento RevisarNetoExento(double neto, double exento);

// Writes a row: the lines of `anterior` (an account the row held before, 0 none) go when it is
// another account, then the net and exempt lines of the account (a 0 amount removes its line),
// all in one transaction. False on a failure (shown): nothing is written then.
bool GrabarMontosCuentaAbono(LibroCuentasAbono libro, int32_t nlNumItemDoc, int32_t anterior,
                             const MontosCuentaAbono& fila);
// Removes both lines of an account of the document; false on a failure (shown).
bool BorrarMontosCuentaAbono(LibroCuentasAbono libro, int32_t nlNumItemDoc, int32_t cuenta);
