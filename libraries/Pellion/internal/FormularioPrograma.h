#pragma once
// How the library's layout crosses to the program's and back: the codes copied member for member
// through one table, whole lists copied into new lists, and the page settings that the preview
// keeps current.

#include "libraries/Pellion/Formulario.h"
#include "libraries/deliverable/internal/Programa.h"
#include "printing/page/PrintLayout.h"

namespace vt::deliverable {

template <>
struct Programa<Pellion::Codigo> {
    using Clase = ::Codigo;
    using Tabla = Campos<VT_CAMPO(Pellion::Codigo, ::Codigo, Tipo), VT_CAMPO(Pellion::Codigo, ::Codigo, Visible),
                         VT_CAMPO(Pellion::Codigo, ::Codigo, Valor), VT_CAMPO(Pellion::Codigo, ::Codigo, Arriba),
                         VT_CAMPO(Pellion::Codigo, ::Codigo, Izq), VT_CAMPO(Pellion::Codigo, ::Codigo, NomParam),
                         VT_CAMPO(Pellion::Codigo, ::Codigo, Nombre)>;
};

} // namespace vt::deliverable

namespace vt::pellion {

// The settings the preview writes into its layout; the name is the host's alone.
using AjustesFormulario = vt::deliverable::Campos<
    VT_CAMPO(Pellion::Formulario, ::Formulario, FontSize), VT_CAMPO(Pellion::Formulario, ::Formulario, Fuente),
    VT_CAMPO(Pellion::Formulario, ::Formulario, MargenDer), VT_CAMPO(Pellion::Formulario, ::Formulario, MargenIzq)>;

// New lists holding a copy of each code, in order and without keys (a null list gives an empty one).
std::shared_ptr<::ListCod> listaPrograma(const Pellion::ListCod* lista);
std::shared_ptr<Pellion::ListCod> listaBiblioteca(const ::ListCod& lista);

} // namespace vt::pellion
