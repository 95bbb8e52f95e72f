#pragma once
// The sales part of the Form 29 as the sales book window's two summary pages show it: which boxes
// get which figure, which rows show, and their line numbers, by the period in work. The pages
// share four control arrays addressed by index (tnoMonto, lblCod, lbllinea, lbllineaF29); the
// tables here name those indexes.

#include <QString>
#include <functional>
#include <map>
#include <vector>

struct F29Ventas;

namespace vt::books::sales {

// One row of a page: its line label, description label, code labels and boxes (-1: none).
struct FilaPaginaF29 {
    int lbllinea;
    int lbllineaF29;
    int codigoClave; // the code whose line the row shows
    int codigoCantidad, cajaCantidad, lblCodCantidad;
    int codigoMonto, cajaMonto, lblCodMonto;
};
const std::vector<FilaPaginaF29>& filasAnversoF29();
const std::vector<FilaPaginaF29>& filasReversoF29();

// What a page shows for one row.
struct EstadoFilaF29 {
    QString linea;       // the line label's caption
    QString descripcion; // empty: the design caption stays
    bool visible = true;
    bool enBlanco = false; // captions emptied and boxes disabled (a line of a later form)
};

struct PaginaF29 {
    std::vector<EstadoFilaF29> filas; // in the order of the row table
    std::map<int, double> cajas;      // tnoMonto index -> figure; boxes absent keep what they showed
};

// The corrections the front page takes from the month's notes with withheld VAT; all 0 when the
// month has none.
struct NotasRetenidasF29 {
    double ajusteTotal = 0;       // net of debit notes withheld in full - that of credit notes
    double ajusteParcial = 0;     // the same for notes withheld in part
    double retParcialDebito = 0;  // partial withheld VAT of debit notes
    double retParcialCredito = 0; // and of credit notes
    // Counts of notes withheld in full (CuentaNotasRetTotal, CuentaDocRetTotal(1), (2)); used only
    // while the national book is entered in detail.
    double notasRetTotal = 0;
    double debitosRetTotal = 0;
    double creditosRetTotal = 0;
};

// Form 29 line of a code in the period's layout (0 when absent).
using LineaCodigo = std::function<int(int codigo)>;

// periodo "yyyymm"; tipoIngreso 0 detailed, 1 totalized (national book).
PaginaF29 resumenF29Anverso(const F29Ventas& f, const QString& periodo, int tipoIngreso, const NotasRetenidasF29& n,
                            const LineaCodigo& linea);
PaginaF29 resumenF29Reverso(const F29Ventas& f, const QString& periodo, const LineaCodigo& linea);

// The front page's navigable boxes: the code of box `caja` and the index of its row's description
// label; false for a box that does not navigate.
bool navegacionF29(int caja, int& codigo, int& lbllineaF29);
// The title of the sales-lines dialog for a navigated line.
QString tituloLineaF29(int linea, int codigo, const QString& descripcion);

} // namespace vt::books::sales
