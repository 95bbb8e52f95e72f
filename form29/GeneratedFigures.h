#pragma once
// A declaration marked printed or generated ("Impreso y/o Generado Upload") whose stored figures
// change no longer agrees with what was printed or filed: the figures it was marked with are kept for
// the open month, and the works that store its figures (the opening, a feed from the books, the
// recalculation, the month close) compare with them and tell the user once per change.

#include <QString>

#include <map>

namespace vt::db {
struct Error;
}

namespace vt::f29 {

// The month's declaration as stored: every code of its record and of the code store (Null read as
// 0), and whether it is marked printed or generated.
struct DeclarationFigures {
    std::map<QString, double> codigos;
    bool generada = false;
    bool leida = false; // false: no record, or a read that failed (err says which)
};
// The month mes (1..12) of the open year's Form 29 database; the working month when 0.
DeclarationFigures readDeclarationFigures(vt::db::Error& err, int mes = 0);

// The open month's figures as they stand are those its printed or generated declaration answers for
// (read now; nothing is kept for another state, or when they cannot be read): after an opening, and
// when the declaration's state is set.
void keepDeclarationFigures();
// Those figures as given (read by the caller before its work).
void keepDeclarationFigures(const DeclarationFigures& figuras);

// When the open month is marked printed or generated and its stored figures are not those kept,
// tells it ("Las cifras de la declaración [MM/AAAA] cambiaron<como>. Su estado es …") and keeps the
// new ones; como is said after "cambiaron" (" al abrir el período"). Told once: later changes are
// not told again until the figures are kept anew. Figures that cannot be read are told as figures
// that may have changed.
void tellChangedDeclarationFigures(const QString& como = {});

// The box's text for month mes of year anio.
QString changedDeclarationText(int mes, int anio, const QString& como);

} // namespace vt::f29
