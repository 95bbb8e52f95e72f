#pragma once
// The wizard's page flow as plain rules: what the entry of a page does with the buttons and
// where it sends the user, the step number of the caption, and the page finally shown when a
// switch redirects. The window (frmWizard::CambiaPaso) runs each page's own work beside it.

#include <QString>

namespace vt::ia {

inline constexpr int kPaginas = 13;

// What the entry of a page depends on.
struct EstadoFlujo {
    bool periodoElegido = false;     // taxpayer, year and month chosen
    bool hayPendientes = false;      // mbHayPendientes
    bool continuarPendiente = false; // "Procesos Pendientes." selected
    bool libroYArchivo = false;      // a book chosen and the source path names a file
    bool hayPlantillas = false;      // the book has templates
    bool plantillaExistente = false; // mbPlantillaExistente
};

enum class Boton { SinCambio, Activo, Inactivo };

struct EntradaPagina {
    int redirige = -1;    // the page the entry switches to, -1 when it stays
    int pasoAntes = -1;   // mnPasoActual set before that switch
    int pasoDespues = -1; // mnPasoActual set after it; -1 leaves what the nested switch set
    Boton siguiente = Boton::SinCambio;
    Boton anterior = Boton::SinCambio;
    bool limpiaPlantillaExistente = false;
    // The buttons are set after the nested switch returns (else before it).
    bool botonesDespues = false;
};

// A switch from page actual to page n is forwards when actual is below n, and on page 10 also
// when it is the page shown.
bool esAdelante(int actual, int n);
EntradaPagina entradaDePagina(int n, bool adelante, const EstadoFlujo& estado);
// The step shown for a page: n + 1 up to page 7, n from page 8 on.
int pasoMostrado(int n);
// base + ". Paso " + step + " de 13."
QString tituloPaso(const QString& base, int n);

struct PaginaFinal {
    int pagina = 0;
    Boton siguiente = Boton::SinCambio;
    Boton anterior = Boton::SinCambio;
};
// The page shown and the last button settings after switching from actual to n.
PaginaFinal recorrido(int actual, int n, EstadoFlujo estado);

} // namespace vt::ia
