// The layout of one page printed through a report template: font, size, margins and the printed codes, each
// tied by parameter name to a field of the template.

#include "printing/page/PrintLayout.h"

#include <algorithm>

// Keeps the codes of a page in order, reachable by 1-based position or by optional key. Codes and
// keys sit in two parallel vectors, so each addition or removal must touch both at the same index.
std::shared_ptr<Codigo> ListCod::Add(const QString& Nombre, const QString& NomParam, double Izq, double Arriba,
                                     const QString& Valor, int16_t Tipo, bool Visible, const QString& sKey)
{
    // Keyless codes skip the duplicate test, so any number of them can be added.
    if (!sKey.isEmpty() && std::find(claves_.begin(), claves_.end(), sKey) != claves_.end())
        return nullptr;
    auto c = std::make_shared<Codigo>();
    c->Nombre = Nombre;
    c->NomParam = NomParam;
    c->Izq = Izq;
    c->Arriba = Arriba;
    c->Valor = Valor;
    c->Tipo = Tipo;
    c->Visible = Visible;
    codigos_.push_back(c);
    claves_.push_back(sKey);
    return c;
}

std::shared_ptr<Codigo> ListCod::Item(int posicion) const
{
    if (posicion < 1 || posicion > Count())
        return nullptr;
    return codigos_[size_t(posicion - 1)];
}

std::shared_ptr<Codigo> ListCod::Item(const QString& clave) const
{
    // An empty key counts as absent; searching for it would return the first keyless code.
    const auto it = clave.isEmpty() ? claves_.end() : std::find(claves_.begin(), claves_.end(), clave);
    return it == claves_.end() ? nullptr : codigos_[size_t(it - claves_.begin())];
}

bool ListCod::Remove(int posicion)
{
    if (posicion < 1 || posicion > Count())
        return false;
    codigos_.erase(codigos_.begin() + (posicion - 1));
    claves_.erase(claves_.begin() + (posicion - 1));
    return true;
}

bool ListCod::Remove(const QString& clave)
{
    const auto it = clave.isEmpty() ? claves_.end() : std::find(claves_.begin(), claves_.end(), clave);
    // Converts the 0-based index to the 1-based position the other overload expects, which then
    // erases from both vectors.
    return it != claves_.end() && Remove(int(it - claves_.begin()) + 1);
}
