#pragma once
// The remunerations store: one employee-month or one other-discount row between its record and
// the books database (alias "Nol"). It works inside whatever transaction its caller holds.
//
// Return senses are those the callers test: the reader is true on success (a missing row
// clears the record), the writers are FALSE on success and true on failure. A failure leaves
// "Error <number>:<text>" in gMensaje.

#include "books/remunerations/RegRem.h"

#include <QString>
#include <cstdint>

bool gBARegRem_Read(RegRem& reg);
// False on success.
bool gBARegRem_Update(RegRem& reg);
// False on success.
bool gBARegRem_UpdateDetalle(const RegRemDetalle& det);
// Whether the employee (RUT as given, untrimmed) has a row in the month and establishment. A
// database error is shown and answers false; `fallo`, when given, tells it apart from "none".
bool ExisteRutRemunMes(const QString& rut, int16_t mes, int32_t sucursal, bool* fallo = nullptr);
// For the data loading: true when the employee has no row in the record's month and
// establishment. Computes the earnings totals and the net pay into the record in any case.
// `estado`: 0 true, 1 the query failed, 2 the employee already has a row.
bool ValidaRemunImportada(RegRem& reg, int32_t& estado);

namespace vt::books {
// Period gates of the later columns: ImpUni_CRED/ImpUni_BASE from May 2010 (books session),
// ndvariable751 from 201410 and the loan from 202109 (working period).
bool remDonationCreditOpen();
bool remCode751Open();
bool remLoanOpen();
// The amount columns of Remuneraciones beside their record members, in the record's order (the
// 25 amounts, then the deposits and insurance parts).
struct RemAmountColumn {
    const char* column;
    double RegRem::*member;
};
extern const RemAmountColumn kRemAmountColumns[29];
} // namespace vt::books
