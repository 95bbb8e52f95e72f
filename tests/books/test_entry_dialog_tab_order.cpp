// Tab in every entry dialog of the books goes the way the eye reads the dialog: down the screen,
// a row left to right, a framed group taken whole, every shown field on the way.
#include "books/remunerations/ui/LibRemDet.h"
#include "books/sales/ui/LibVtaDetBol.h"
#include "books/sales/ui/LibVtaDetExp.h"
#include "books/sales/ui/LibVtaDetGUIADESP.h"
#include "books/sales/ui/LibVtaDetNac.h"
#include "books/store/BasesLibros.h"
#include "books/withholdings/ui/RetencionesUi.h"
#include "tests/books/withholdings/WithholdingsFixture.h"
#include "tests/support/Snapshot.h"
#include "tests/support/TabChain.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace vt::test {
namespace {

// Adds the books path to the withholdings fixture, so one test can open the sales, withholdings
// and remunerations dialogs over the same folder.
class EntryDialogTabs : public WithholdingsFixture {
protected:
    // Handed to the national sales, exports and receipts dialogs. As a member it outlives each
    // dialog the test opens, even if a constructor binds it by reference.
    int16_t actividad = -1;

    void SetUp() override
    {
        WithholdingsFixture::SetUp();
        // Built from the base fixture's folder, so it has to follow the base SetUp.
        gSesionLibros.sRutaLibros = folder + QStringLiteral("/Nol2021.mdb");
    }
};

// Text for failure messages only: each stop as name@x,y in window coordinates, for example
// "cmdOK@300,420", in tab order.
QString chainText(const QList<QWidget*>& stops, QWidget& window)
{
    QStringList out;
    for (QWidget* w : stops) {
        const QPoint p = w->mapTo(&window, QPoint(0, 0));
        out << QStringLiteral("%1@%2,%3").arg(w->objectName()).arg(p.x()).arg(p.y());
    }
    return out.join(QLatin1Char(' '));
}

// Innermost group box around a widget, or nullptr when it stands in none. The search starts at the
// parent, so a group box is not its own frame.
QGroupBox* frameOf(QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* g = qobject_cast<QGroupBox*>(p))
            return g;
    return nullptr;
}

// Tab from `a` to `b` reads on: to the right on the same row, or further down; or up to the top
// of the next framed column, to the right of the frame just left.
bool readsOn(QWidget* a, QWidget* b, QWidget& window)
{
    // Both rectangles are mapped to the window because widgets with different parents have
    // positions that can't be compared directly.
    const QRect ra(a->mapTo(&window, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(&window, QPoint(0, 0)), b->size());
    // Centres are compared, so fields of unequal height can share a row. With `a` 20 high and
    // centred at y 110, a `b` centred from 100 to 120 is on its row and must start further right;
    // at 121 it counts as lower down.
    if (std::abs(rb.center().y() - ra.center().y()) <= ra.height() / 2)
        return rb.left() > ra.left();
    if (rb.center().y() > ra.center().y())
        return true;
    // Going up is accepted only between two different frames. If the frame left starts at x 10 and
    // is 200 wide, the next must start at 210 or beyond.
    QGroupBox* fa = frameOf(a);
    QGroupBox* fb = frameOf(b);
    return fa && fb && fa != fb
           && fb->mapTo(&window, QPoint(0, 0)).x() >= fa->mapTo(&window, QPoint(fa->width(), 0)).x();
}

TEST_F(EntryDialogTabs, TabFollowsTheScreen)
{
    struct Case {
        const char* name;
        // A factory rather than a dialog, so each window is built only when its turn comes in the
        // loop.
        std::function<std::unique_ptr<QDialog>()> open;
        QStringList landmarks; // stops that must come in this order
    };
    gSesionLibros.nTipoIngreso = 0;
    gSesionLibros.nModoIngreso = 0;
    gIdRegistro = 0;
    // Generic because Cargar is called on the concrete type, before the pointer becomes a QDialog.
    // A failed load is recorded and the dialog is still returned, since a fatal assertion can't be
    // used in a function that returns a value.
    const auto cargado = [](auto d) -> std::unique_ptr<QDialog> {
        EXPECT_TRUE(d->Cargar());
        return d;
    };
    const Case cases[] = {
        {"national sales",
         [&] { return cargado(std::make_unique<LibVtaDetNac>(actividad)); },
         {"cmbTipDoc", "TnoNumDoc", "trtClie", "tglRazSoc", "TglDatUsr", "TnoMonTotal(0)", "TnoMonTotal(2)", "cmdOK"}},
        {"exports",
         [&] { return cargado(std::make_unique<LibVtaDetExp>(actividad)); },
         {"cmbAct", "TnoNumDoc", "tglRazSoc", "txtDatExp(0)", "tglNomMon", "TnoTotales(1)", "TglDatUsr", "cmdOK"}},
        {"dispatch guides",
         [&] { return cargado(std::make_unique<LibVtaDetGUIADESP>()); },
         {"cmbDia", "cmbTipDoc", "TnoNumDoc", "trtClie", "tglRazSoc", "TglDatUsr", "TnoMonTotal(0)", "cmdOK"}},
        {"receipts",
         [&] { return cargado(std::make_unique<LibVtaDetBol>(actividad)); },
         {"cmbAct", "cmbDia", "tnoDesde", "tnoHasta", "tnoCantidad", "TnoMonTotal(0)", "TnoMonTotal(1)", "TglDatUsr",
          "cmdOK"}},
        {"withholdings, Form 29",
         [] { return std::make_unique<LibRetDet>(); },
         {"trtRutEmp", "tglNombre", "cmbGrpImpto", "txtDia", "TnoNumDoc", "tnoBruto", "tnoImpto", "tglDato",
          "cmdAceptar"}},
        {"withholdings, Form 50",
         [] { return std::make_unique<LibRetDetF50>(); },
         {"trtRutEmp", "TglRefExp", "tglRazSoc", "CmbPais", "cmbGrpImpto", "TnoNumDoc", "txtDia", "CmbTRenta",
          "tnoBruto", "tnoMonto", "tglDato", "cmdAceptar"}},
        {"remunerations",
         [] {
             EXPECT_TRUE(AbrirBasesLibros());
             return std::make_unique<LibRemDet>();
         },
         {"trtRutEmp", "tglNombre", "CmbServicio", "TnoTotHaber", "TnoImponiblePrev", "TnoCotizSalud", "TnoOtrosDctos",
          "TnoCotizAdicio", "tglDato", "cmdAceptar"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> d = c.open();
        // Positions and visibility are read from the shown window, so pending layout events have
        // to run first; the second pass gives a turn to work queued during the first.
        d->show();
        QApplication::processEvents();
        QApplication::processEvents();
        snapshot(*d, d->objectName());
        const QList<QWidget*> stops = tabChain(*d);
        const std::string chain = chainText(stops, *d).toStdString();
        for (qsizetype i = 1; i < stops.size(); ++i)
            EXPECT_TRUE(readsOn(stops[i - 1], stops[i], *d))
                << stops[i - 1]->objectName().toStdString() << " -> " << stops[i]->objectName().toStdString() << "\n"
                << chain;
        // A landmark missing from the chain has index -1, which fails even for the first one
        // because -1 is not greater than -1. Other stops may lie between landmarks.
        qsizetype previous = -1;
        for (const QString& name : c.landmarks) {
            const qsizetype at = stops.indexOf(d->findChild<QWidget*>(name));
            EXPECT_GT(at, previous) << name.toStdString() << "\n" << chain;
            // Keeps the furthest index after a failure: with landmarks at 0, 3, 2 and 4, only the
            // one at 2 is reported.
            previous = std::max(previous, at);
        }
        d->hide();
    }
}

} // namespace
} // namespace vt::test
