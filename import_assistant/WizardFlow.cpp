// The wizard's page flow as plain rules: what the entry of a page does with the buttons and where it sends
// the user, the step number of the caption, and the page finally shown when a switch redirects.

#include "import_assistant/WizardFlow.h"

namespace vt::ia {

// Re-entering page 10 counts as forward, so it stays there with Siguiente inactive instead of
// taking the backward branch to page 1. Any other page re-entered counts as backward.
bool esAdelante(int actual, int n) { return actual < n || (n == 10 && actual == 10); }

// Pages 7 and 8 both give step 8: page 7 always redirects, so it takes no number of its own.
int pasoMostrado(int n) { return n <= 7 ? n + 1 : n; }

QString tituloPaso(const QString& base, int n)
{
    return base + QStringLiteral(". Paso ") + QString::number(pasoMostrado(n)) + QStringLiteral(" de ")
           + QString::number(kPaginas) + QLatin1Char('.');
}

// Decides only from its arguments and changes no state: the caller follows the redirect and clears
// the flag. A button left unset here keeps what it had.
EntradaPagina entradaDePagina(int n, bool adelante, const EstadoFlujo& e)
{
    EntradaPagina r;
    // antes is the page the nested switch starts from, so it settles whether destino is entered
    // forward or backward.
    const auto salta = [&](int antes, int destino, int despues, bool limpia) {
        r.pasoAntes = antes;
        r.redirige = destino;
        r.pasoDespues = despues;
        r.limpiaPlantillaExistente = limpia;
    };
    switch (n) {
    case 0:
        r.siguiente = e.periodoElegido ? Boton::Activo : Boton::Inactivo;
        r.anterior = Boton::Inactivo;
        break;
    case 1:
        r.siguiente = Boton::Activo;
        r.anterior = Boton::Activo;
        if (!e.hayPendientes)
            salta(1, adelante ? 2 : 0, -1, true);
        break;
    case 2:
        // Page 11 sets no buttons itself, so both are turned on from here, after the switch.
        if (e.continuarPendiente && e.hayPendientes) {
            salta(2, 11, -1, true);
            r.botonesDespues = true;
            r.siguiente = Boton::Activo;
            r.anterior = Boton::Activo;
        } else {
            r.siguiente = e.libroYArchivo ? Boton::Activo : Boton::Inactivo;
        }
        break;
    case 3:
        // The flag must be cleared before page 4 is entered: still set, it would send the user on
        // to page 10.
        if (adelante && !e.hayPlantillas)
            salta(3, 4, -1, true);
        else
            r.siguiente = Boton::Activo;
        break;
    case 4:
        if (!adelante)
            r.siguiente = Boton::Activo;
        else if (e.plantillaExistente)
            salta(4, 10, 10, false);
        break;
    case 5:
    case 6:
    case 8:
        if (!adelante)
            r.siguiente = Boton::Activo;
        break;
    case 7:
        // Never shown: forward goes to 8, and back goes to 6, which counts as backward because 7 >
        // 6.
        if (adelante) {
            salta(7, 8, 8, false);
        } else {
            r.siguiente = Boton::Activo;
            salta(7, 6, 6, false);
        }
        break;
    case 9:
        // Going back skips the pages between 3 and 9 that the forward jump from 4 to 10 also
        // passed over.
        if (!adelante && e.plantillaExistente)
            salta(9, 3, 3, false);
        else if (!adelante)
            r.siguiente = Boton::Activo;
        break;
    case 10:
        if (!adelante && e.continuarPendiente && e.hayPendientes) {
            salta(10, 1, -1, true);
            r.botonesDespues = true;
            r.siguiente = Boton::Activo;
            r.anterior = Boton::Activo;
        } else {
            r.siguiente = Boton::Inactivo; // the run turns it on
        }
        break;
    case 12: r.anterior = Boton::Inactivo; break;
    default: break;
    }
    return r;
}

// estado is a copy, so a cleared flag reaches the nested entries but not the caller. Example: from
// 3 to 4 with plantillaExistente set, page 4 redirects to 10, entered forward, and the result is
// page 10 with Siguiente inactive.
PaginaFinal recorrido(int actual, int n, EstadoFlujo estado)
{
    PaginaFinal final;
    const auto aplica = [&](Boton b, Boton& destino) {
        if (b != Boton::SinCambio)
            destino = b;
    };
    // Nested switches run before the outer entry sets its own buttons after them.
    const auto cambia = [&](auto&& self, int desde, int pagina) -> int {
        // The recursion ends because each redirect leads to a page that stays under the same
        // state: 1 goes to 2 only without pending work, which is what 2 needs to redirect.
        const EntradaPagina e = entradaDePagina(pagina, esAdelante(desde, pagina), estado);
        if (e.redirige < 0) {
            aplica(e.siguiente, final.siguiente);
            aplica(e.anterior, final.anterior);
            final.pagina = pagina;
            return pagina;
        }
        if (!e.botonesDespues) {
            aplica(e.siguiente, final.siguiente);
            aplica(e.anterior, final.anterior);
        }
        if (e.limpiaPlantillaExistente)
            estado.plantillaExistente = false;
        const int mostrada = self(self, e.pasoAntes, e.redirige);
        if (e.botonesDespues) {
            aplica(e.siguiente, final.siguiente);
            aplica(e.anterior, final.anterior);
        }
        return mostrada;
    };
    cambia(cambia, actual, n);
    return final;
}

} // namespace vt::ia
