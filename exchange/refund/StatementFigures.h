#pragma once
// The figures of the exporters' VAT refund sworn statement: the derived figures and the two
// limits of the details dialog, the suggested sales, credit and remainder of the month, and the
// legal representatives the taxpayer register holds.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <map>
#include <optional>

namespace vt::exchange {

// The dialog's numbers. decl: 0 credit of the month, 1 accumulated remainder of internal
// sales, 2 refund of the period, 3 remainder up to the VAT rate on the FOB value.
struct Figuras {
    double libro = 0, fob = 0, total = 0, por = 0, ing = 0, totIng = 0, pesos = 0, utm = 0;
    std::array<double, 4> decl{};
};

struct Limites {
    double tasaIva = 0;      // percent
    double utmSiguiente = 0; // UTM of the month after the working month
    double ndc77 = 0;        // cap of the total requested
};

// What one calculation step changed that the month record keeps, and its warnings.
struct Resultado {
    QStringList avisos;
    bool mondev = false, remacu = false, devsolutm = false;
};

// The recalculation of the dialog, with the snapshot of the last seen inputs: the first run after
// the load only takes the snapshot (the stored figures show as stored).
class CalculoDeclaracion {
public:
    Resultado RecalculaValores(Figuras& f, const Limites& l);
    // "ReCalculo" answered Yes: every derived figure from the current inputs.
    Resultado recalculoSugerido(Figuras& f, const Limites& l);

    static void CalculaMontoDevolucion(Figuras& f);
    static void CalculaTotalDevolucion(Figuras& f);
    static void AjustaRemanente(Figuras& f, const Limites& l, QStringList& avisos);
    static void CalculaMontoSolicitado(Figuras& f, const Limites& l, QStringList& avisos);

private:
    bool primera_ = true;
    std::array<double, 4> foto_{}; // decl 0, decl 1, decl 2, ing
};

// What the suggestions are computed from, read from the month's sales data, the month record,
// the code store and the month's credit detail.
struct FuenteSugeridos {
    int periodo = 0; // YYYYMM
    // Concepts of VTADATA_<mm> present in the month: the four class amounts (MONTOT…; for VTARET
    // the partial-withholding MONPAR…).
    std::map<QString, std::array<double, 4>> ventas;
    // Month-record columns by name; none for Null.
    std::map<QString, std::optional<double>> registro;
    double codigo762 = 0;
    std::array<double, 5> ajusteDetalle{}; // IVAExport AJUSTE1..4 of the month (index 1..4)
    // What tells of a read that failed (the file held by another program...); empty when all were
    // read. The suggestions are then not to be used.
    QString fallo;
};

struct Sugeridos {
    double libro = 0, credito = 0, remanente = 0;
};
Sugeridos suggestedFigures(const FuenteSugeridos& s);
// The line amount handed to the monthly detail of line 0 or 1 (no adjustment, no 544A).
double creditLineAmount(int indice, const FuenteSugeridos& s);
// Reads the source of the working period (the month record is the open one); a month without its
// sales table reads as one without sales, any other failure is told in fallo.
FuenteSugeridos readSuggestionSource();

// The taxpayer's representatives: the first three rows (RUT without "-", full name) and how many
// the register holds.
struct Representante {
    QString rut, nombre;
};
int loadRepresentatives(int32_t idContribuyente, std::array<Representante, 3>& filas);

// Writes columns of the open month record (ZONA, FOLIO1, FOLIO2, MONDEV, REMACU, MCREFIS,
// DEVSOLUTM) in one edit; a failure leaves the record as stored.
bool storeStatementColumns(const std::map<QString, QVariant>& columnas, QString& error);

// The VAT rate as plain decimal text ("19", "19.5").
QString vatRateText(double tasa);

} // namespace vt::exchange
