#pragma once
// How a library class runs the program's own class: its fields copied across (a table of field
// pairs per class, given by specialising Programa), the program's member run on the older
// edition, and what it changed copied back. A list runs the program's fill the same way: the items
// it holds go across first, so a key already held ends the fill as it ends the program's, and the
// items the fill added come back.

#include "admin/Edition.h"
#include "libraries/deliverable/Coleccion.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace vt::deliverable {

// One field: Lib of the library class, Prog of the program's (their number types may differ).
template <auto Lib, auto Prog>
struct Campo {
    template <class L, class P>
    static void haciaPrograma(const L& l, P& p)
    {
        p.*Prog = static_cast<std::remove_cvref_t<decltype(p.*Prog)>>(l.*Lib);
    }
    template <class L, class P>
    static void haciaBiblioteca(const P& p, L& l)
    {
        l.*Lib = static_cast<std::remove_cvref_t<decltype(l.*Lib)>>(p.*Prog);
    }
};

template <class... Cs>
struct Campos {
    template <class L, class P>
    static void haciaPrograma(const L& l, P& p)
    {
        (Cs::haciaPrograma(l, p), ...);
    }
    template <class L, class P>
    static void haciaBiblioteca(const P& p, L& l)
    {
        (Cs::haciaBiblioteca(p, l), ...);
    }
};

// Specialised for each library class L: `using Clase = <program class>; using Tabla = Campos<...>;`
template <class L>
struct Programa;

template <class P>
void comoEdicionAnterior(P& p)
{
    if constexpr (requires { p.edicion; })
        p.edicion = vt::admin::Edition::Older;
}

template <class L>
typename Programa<L>::Clase aPrograma(const L& l)
{
    typename Programa<L>::Clase p;
    comoEdicionAnterior(p);
    Programa<L>::Tabla::haciaPrograma(l, p);
    return p;
}

template <class L>
void dePrograma(const typename Programa<L>::Clase& p, L& l)
{
    Programa<L>::Tabla::haciaBiblioteca(p, l);
}

// Runs f on the program's object made from l, and copies it back into l; f's result.
template <class L, class F>
auto conPrograma(L& l, F&& f)
{
    auto p = aPrograma(l);
    if constexpr (std::is_void_v<decltype(f(p))>) {
        f(p);
        dePrograma(p, l);
    } else {
        auto r = f(p);
        dePrograma(p, l);
        return r;
    }
}

struct AccesoColeccion {
    template <class T>
    static std::shared_ptr<T> keep(Vantorel::Coleccion<T>& c, std::shared_ptr<T> item, const QString& key)
    {
        return c.keep(std::move(item), key);
    }
};

// Keeps in lista, under key, a copy of the program's item p; null when p is null or the key is
// held. A library list's Add makes its item with the program list's Add and ends here.
template <class T, class P>
std::shared_ptr<T> guardaCopia(Vantorel::Coleccion<T>& lista, const std::shared_ptr<P>& p, const QString& key)
{
    if (!p)
        return nullptr;
    auto item = std::make_shared<T>();
    dePrograma(*p, *item);
    return AccesoColeccion::keep(lista, std::move(item), key);
}

// Runs the fill f on a program list PL holding the items of lista, then appends to lista the
// items the fill added, under their keys; f's result.
template <class PL, class T, class F>
auto conLista(Vantorel::Coleccion<T>& lista, F&& f)
{
    PL p;
    comoEdicionAnterior(p);
    for (int i = 1; i <= lista.Count(); ++i)
        p.mCol.add(std::make_shared<typename Programa<T>::Clase>(aPrograma(*lista.Item(i))), lista.Clave(i));
    const int antes = lista.Count();
    const auto traeNuevos = [&] {
        for (int i = antes + 1; i <= p.mCol.count(); ++i)
            guardaCopia(lista, p.mCol.item(i), p.mCol.keyAt(i));
    };
    if constexpr (std::is_void_v<decltype(f(p))>) {
        f(p);
        traeNuevos();
    } else {
        auto r = f(p);
        traeNuevos();
        return r;
    }
}

} // namespace vt::deliverable

// One field of the same name in the library class Lib and the program class Prog.
#define VT_CAMPO(Lib, Prog, campo) ::vt::deliverable::Campo<&Lib::campo, &Prog::campo>
