#pragma once
// The fuel specific tax of the month as the fuel tax dialog (Dbx52) holds it: a grid of 22
// amounts (general tax, adjustments, code 127 total, carriers' tax and credit, with base and
// variable components and litres), what is derived from it, its month row (table IEPD), the
// carriers' credit by percentage bracket (table L36COD544) and the write-back into the month
// record. Values only: nothing here shows anything but what a caller passes on.
//
// Grid fields by row (Base, Variable, amount, litres): general tax 12, 13, 0, 6; positive
// adjustment 14, 15, 2, 8; negative adjustment 16, 17, 3, 9; code 127 total -, -, 4, 10 (thousands
// of litres); carriers' tax [A] 18, 19, 1, 7; carriers' credit (code 544) 20, 21, 5, 11 (thousands).

#include "platform/db/DbError.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace vt::f29 {

inline constexpr int kCamposIEPD = 22;

struct GrillaIEPD {
    std::array<double, kCamposIEPD> v{};
    std::array<bool, kCamposIEPD> abierto{};   // open to input
    std::array<bool, kCamposIEPD> navegable{}; // raises the navigation to another window
    QString detalle2;                          // caption of the code 127 total row
    QString detalle7;                          // caption of the credit row
};

// What the computations read besides the grid.
struct ContextoIEPD {
    int periodo = 0; // working year × 100 + month
    int anio = 0, mes = 0;
    int16_t ingreso = 99; // the specific-tax income answer: 1 above the threshold, 0 not, 99 none
    bool selPor = false;  // manual-credit mode: the month's purchases hold code 544 documents of another month
    int posicion = -1;    // position chosen in the percentage list; -1 none
};

// The working period's context, the income answer read from the taxpayer's settings.
ContextoIEPD contextoIEPD(bool selPor, int posicion);

// Items of the percentage list by period, and the position of a bracket percentage in it (-1 when
// the list has none for it, or in manual-credit mode from 201112 to 202212).
QStringList porcentajesIEPD(int periodo);
int posicionPorcentajeIEPD(double porcentaje, int periodo, bool selPor);
// The percentage of a position of the period's list (0.8 for "80" in 2020, 0.63 for "63" in 2011-11),
// 0 when the period's list has no such position.
double porcentajePosicionIEPD(int posicion, int periodo);
// The month's code 544 percentage and the position of the period's list it takes, one rule for
// every road that sets them (the fuel tax dialog's load, the month close, the opening's carry-in, the
// deletions and the injection, the books' feed): the month's own bracket (`porcentajeTramo`, its
// L36COD544 row, 0 none) first; else the position carried from the month before (`llevada`, 99 none),
// read in the period's list. In manual-credit mode the list takes no carried position, nor the own
// one from 201112 to 202212: the credit is the one typed. The percentage stays the month's there,
// as the feed takes the typed credit only while the month has one.
struct Porcentaje544 {
    double porcentaje = 0; // 0.8 for 80 %; 0 none
    int posicion = -1;     // -1 none
};
Porcentaje544 porcentaje544DelMes(double porcentajeTramo, int periodo, bool selPor, int llevada);

// Whole units with an exact half to the even neighbour, as the carriers' credit rounds.
double redondeaPar(double x);

// The fields the grid derives: code 127 total, from 201102 the amounts from their components, and
// the litres in thousands; closes the credit fields that the period computes.
void CalculaIEPD(GrillaIEPD& g, const ContextoIEPD& c);
// The carriers' credit (fields 20, 21, 5) from the carriers' components and the chosen bracket.
void Calcula_Tramos(GrillaIEPD& g, const ContextoIEPD& c);
// Fills the grid (from 201102) from the month's IEPD row, or without one from the month record
// and the book totals (the carriers' row from the book's tax, its credit at the chosen percentage);
// then the captions and CalculaIEPD. False with err when a read failed: the grid is then part-filled
// and not to be shown or stored.
bool CargaIEPD(GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err);
// Every field to 0.
void limpiarCajones(GrillaIEPD& g);

// The close's checks, in order, on the grid as it stands: the first refusal with its notice.
struct ChequeoIEPD {
    bool refusa = false;
    QString mensaje;
    bool beep = false;
    bool aviso = false; // a warning icon rather than the information icon
    bool sinIcono = false;
    int foco = -1; // field to give the focus to, -1 none
};
ChequeoIEPD revisaCierreIEPD(const GrillaIEPD& g, const ContextoIEPD& c);

// The month's IEPD row from the grid (one row per month) and the book-totals slots it patches.
bool GrabaIEPD(const GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err);
// The period's bracket row: the credit under the chosen bracket. False with err when the row
// could not be read or written (nothing is added then).
bool GrabaL36COD544(const GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err);
// The close's write-back: the month record's fuel columns and, from 201102, the IEPD row and the
// bracket row, in one transaction of the Form 29 database. alsoWrite, when given, runs last inside
// it (the book-totals file's copy of the credit): its failure undoes the rest. On failure nothing is
// written, the month record is read again and the book totals in memory are as they were.
bool GrabaF29IEPD(const GrillaIEPD& g, const ContextoIEPD& c, vt::db::Error& err,
                  const std::function<bool()>& alsoWrite = {});

// --- the code 544 brackets dialog (Dbx61): seven brackets, each an invoice period and an income
// band with its recovery factor.
struct Tramos544 {
    std::array<double, 7> monto{};
    std::array<double, 7> credito{}; // as shown; a bracket without amount keeps what it showed
    double suma = 0;
    double total = 0;
};
double factorTramo544(int tramo); // 1..7
void CalculaTramos544(Tramos544& t);
// Leaving bracket k (1..7): its group (2-4, 5-7) holds one amount at most; the first stays.
void reglaGrupoTramos544(Tramos544& t, int tramo);
bool CargaTramos544(Tramos544& t, int anio, int mes, vt::db::Error& err);
// The bracket row and the month record's ndc544A, in one transaction.
bool GrabaTramos544(const Tramos544& t, int anio, int mes, vt::db::Error& err);

// --- the single-row code 544 dialog (Dbx63): an amount under bracket 5, 6 or 7 (list positions
// 0, 1, 2: "63", "39", "29,65").
double creditoDbx63(double monto, int posicion);
// The position the period's bracket row names (the first of TRAMO5..7 above 0), -1 none.
int posicionDbx63(int anio, int mes, vt::db::Error& err);
// Row (the amount under the chosen bracket, none written without a position), SUMA, MUESTRA544A
// and the month record's ndc544A, in one transaction.
bool GrabaDbx63(double monto, int posicion, double credito, int anio, int mes, vt::db::Error& err);

} // namespace vt::f29
