#pragma once
// The book-totals file QV<MM><YYYY>.INI of a period in the taxpayer's folder under <root>/Ruts:
// one section per book ("Remuneraciones", "Retenciones", "Compras", "Ventas"), one key per Form 29
// figure, each value the whole-number text of the rounded figure. A section is written in one
// file write; the keys it does not write, other sections and other lines keep their bytes.
//
// The section writers return False, after showing "Error n: text", when the file cannot be
// written; the entry points show the hourglass while they work.

#include "form29/FuelTax.h"
#include "session/FeedState.h"
#include "session/SalesState.h"

#include <QString>
#include <cstdint>

// Installation root (gRutaRaiz, or the program folder + "/.." before the period opening sets it)
// + "/Ruts/" + the RUT number of the books session: the folder the entry points hand over.
QString CarpetaTotalesLibros();
// The file of a month and year in a folder (a trailing separator or none).
QString ArchivoTotalesLibros(const QString& carpeta, int16_t mes, int16_t anio);
// The text of a value: the figure rounded to whole units, as digits with a leading "-".
QString TextoValorTotales(double valor);

bool GrabaIniRemuneraciones(const QString& carpeta, int16_t mes, int16_t anio, const TotalesRemF29& totales);
bool GrabaIniRetenciones(const QString& carpeta, int16_t mes, int16_t anio, const TotRetF29& totales);
// From gF29Compras; also stores codes 761/762 (from 201507) and 765/766 (from 201601).
bool GrabaIniCompras(const QString& carpeta, int16_t mes, int16_t anio);
// The carriers' rows of the fuel tax dialog's grid into section "Compras" under the keys and rules
// of the purchases close ([A] under "ndc544"; a credit component is written 0 when its base is 0),
// so that every later feed of the period reads the credit the user chose rather than the one of the
// last close.
bool GrabaIniComprasIEPD(const QString& carpeta, int16_t mes, int16_t anio, const vt::f29::GrillaIEPD& grilla);
// The fuel tax dialog's save puts those keys in the file only after its commit: noted first beside
// the file (QV<MM><YYYY>.INI.pen), written from the note once the commit is done, the note dropped
// when the commit fails. Each shows the writer's message and answers false when a file cannot be
// written (the note stays for the next opening).
bool AnotaIniComprasIEPD(const QString& carpeta, int16_t mes, int16_t anio, const vt::f29::GrillaIEPD& grilla);
bool GrabaIniComprasIEPDAnotado(const QString& carpeta, int16_t mes, int16_t anio);
void DescartaIniComprasIEPD(const QString& carpeta, int16_t mes, int16_t anio);
// At a period's opening, for the open Form 29 year: a note a stopped save left is written into the
// file when the month's fuel row holds what it notes (the commit was done) and dropped otherwise,
// so that the file and the records agree. A row that cannot be read is told and the note kept.
void CompletaIniComprasIEPD(const QString& carpeta, int16_t anio);
// From gF29Ventas.
bool GrabaIniVentas(const QString& carpeta, int16_t mes, int16_t anio);

// Computes and writes all four sections of a month (the year only names the file). As one work that
// stores figures (StoredFigures.h): false, nothing stored and the file told, when a read behind them
// failed or another program held a file.
bool GrabaIniLibros(int16_t mes, int16_t anio);
// Computes and writes one book's section: 1 remunerations, 2 withholdings, 3 purchases, 4 sales;
// any other code writes nothing. False as GrabaIniLibros.
bool TraspasaLibroF29(int16_t mes, int16_t anio, int16_t libro);
// The month's sales figures as the sales-lines dialog reads them: every key of section "Ventas"
// by its name, the notes with withheld VAT and the partial withholding of purchase invoices.
void CargaFigurasF29Ventas(FigurasF29Ventas& figuras);
