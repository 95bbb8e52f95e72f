#pragma once
// The layout of one page printed through a report template, as the Pellion library hands it out:
// the page (Formulario) with its font, size and margins, and its list of codes (ListCod of
// Codigo), each tied by parameter name to a field of the template. Positions and margins in
// twips; a negative position keeps the template's own. Lists and codes are shared: Codigos and
// Item give the object itself, so a change through them changes the layout, and the preview
// control writes positions back through them.

#include "libraries/Pellion/PellionGlobal.h"
#include "libraries/deliverable/Coleccion.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace Pellion {

class PELLION_EXPORT Codigo {
public:
    int16_t Tipo = 0; // 0 text, 1 number, 2 mark
    bool Visible = false;
    QString Valor;
    double Arriba = 0;
    double Izq = 0;
    QString NomParam; // matched with the template exactly, letter case counting
    QString Nombre;
};

class PELLION_EXPORT ListCod : public Vantorel::Coleccion<Codigo> {
public:
    // Appends a code with every member set; null (nothing added) when sKey is already held.
    Ptr Add(const QString& Nombre, const QString& NomParam, double Izq, double Arriba, const QString& Valor,
            int16_t Tipo, bool Visible = true, const QString& sKey = QString());
};

class PELLION_EXPORT Formulario {
public:
    std::shared_ptr<ListCod> Codigos = std::make_shared<ListCod>(); // a null list counts as empty
    int16_t FontSize = 9;
    QString Fuente;
    double MargenDer = 0; // the top margin, despite its name
    double MargenIzq = 0;
    QString Nombre;
};

} // namespace Pellion
