#pragma once
// Sales totals by credit account: the month's detail lines of the national, export, receipt
// and return books summed for one account, every account or the lines without one, and the
// list of the credit accounts with movement. Nothing is written to any database.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

// One credit account with movement in the month. A sum is Null when the book has no line of
// the account.
struct CuentaVentaMes {
    int32_t nlNumCta = 0;
    QString cNumCta;
    QString cDescripcion;
    QVariant ndMonNac;
    QVariant ndMonExp;
    QVariant ndMonBol;
    QVariant ndMonDev;
    bool bNac = false; // ndMonNac > 0
    bool bExp = false;
    bool bBol = false; // ndMonBol > 0 or ndMonDev > 0
};

// Scope 1 limits to the establishment; selector 1 every line with an account, -1 what is on none
// (each document's own amount less its lines with an account, whether or not a line without
// account was stored: an amount typed without opening its breakdown stores none), any other value
// the lines of `cuenta`. False, with the error shown, on a failure (the outputs keep what was
// computed).
bool TotalCuentaNac(int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector, int32_t cuenta, double& afecto,
                    double& exento);
bool TotalCuentaExp(int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector, int32_t cuenta, double& monto);
// Receipts less returns; taxed amounts net of the VAT their rows carry (a return's non-recoverable
// VAT too), each row's VAT shared over its account lines, so that the accounts and the lines without
// one add up to the book's own net. On a failure both outputs are 0.
bool TotalCuentaBolDev(int16_t alcance, int16_t mes, int32_t sucursal, int16_t selector, int32_t cuenta, double& afecto,
                       double& exento);
// The credit accounts (definitions database) with a non-zero sum in the month, in account
// order. False, with the error shown and the list empty, on a failure.
bool TotalesPorCuentaVta(int16_t alcance, int16_t mes, int32_t sucursal, std::vector<CuentaVentaMes>& cuentas);
