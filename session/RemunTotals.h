#pragma once
// The remunerations book's Form 29 figures of a month, the record that the book module fills and
// the Form 29 feed and consolidation read through the routines table.

struct TotalesRemF29 {
    double ImptoUnico = 0;
    double MayRetSolicitada = 0;
    double TotalRetenido = 0;   // code 48: single tax plus larger withholding
    double CotizacAdicio = 0;   // code 160
    double ImpUnicoCredito = 0; // code 735, from May 2010
    double Impto751 = 0;        // code 751, from period 201410
    double Prestamo = 0;        // code 49, from period 202109
};
