// The second credits page of the 2020 layout (page 3): the special VAT postponements, every code a row of
// the code-value store, each stored when its cell is left or its box clicked.

#include "form29/pages/frmF29_2New_2020.h"

#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/CurrentPageLayouts.h"
#include "form29/PageRules2020.h"
#include "form29/recalc/CreditLines.h"
#include "form29/recalc/LineSteps.h"
#include "form29/recalc/TaxSteps.h"
#include "platform/db/DbError.h"
#include "session/Period.h"

#include <QCheckBox>

namespace {
// Shows and stores the postponement codes directly through the code store. Form_Load decides by
// period which controls are visible and enabled, and fills them. After that, leaving a cell or
// clicking a box stores its code, with further calculation for 772 and 779. validacodigo756
// recomputes the determined VAT, code 89 and code 775. Controls are found by code number through
// control().
QString lblfrm(int i) { return vt::f29::arrayName("lblfrm", i); }
} // namespace

frmF29_2New_2020::frmF29_2New_2020(QWidget* parent) : PageWindow(vt::f29::layoutF29_2New_2020(), parent) {}

// Tries the box name first and then the two cell prefixes: 778 finds Chec778, while an amount code
// falls through to a cell. Gives nullptr when no name matches, so callers that use the result
// directly need a code the page has.
QWidget* frmF29_2New_2020::control(int codigo) const
{
    const QString numero = QString::number(codigo);
    if (QCheckBox* c = box(QStringLiteral("Chec") + numero))
        return c;
    for (const char* linea : {"tnoLin49_c", "tnoLinXX_c"})
        if (TextNumero* t = cell(QString::fromLatin1(linea) + numero))
            return t;
    return nullptr;
}

void frmF29_2New_2020::Form_Load()
{
    setWindowTitle(QString());
    // Hidden in the design: the totals of rows 3 to 6 with their line labels and signs.
    for (const char* n : {"Label1", "Label2", "Label3", "Label4", "lblSigno1", "lblSigno2", "lblSigno3", "lblSigno4"})
        label(QString::fromLatin1(n))->hide();
    for (int i : {9, 14, 15, 19, 24})
        label(lblfrm(i))->hide();
    const QString p = PeriodoActual();
    auto habilita = [this](int codigo, bool si) {
        if (QWidget* w = control(codigo))
            w->setEnabled(si);
    };
    // Shows or hides a cell or box together with its code label.
    auto muestra = [this](int codigo, bool si) {
        if (QWidget* w = control(codigo))
            w->parentWidget()->setVisible(si);
    };
    if (p == QLatin1String("202001") || p == QLatin1String("202002")) {
        for (const char* n : {"lbllineaX"})
            label(QString::fromLatin1(n))->hide();
        for (int i : {4, 5, 7})
            label(lblfrm(i))->hide();
        for (int codigo : {777, 778, 779, 780})
            muestra(codigo, false);
    }
    habilita(777, p >= QLatin1String("202006"));
    habilita(780, p >= QLatin1String("202006"));
    habilita(778, vt::f29::codigo779Abierto(p));
    habilita(779, vt::f29::codigo779Abierto(p));
    // 773 and 774 are closed in every period, and the handlers agree: boxClicked ignores 773 and
    // namedCellLeft returns at once for 774.
    habilita(773, false);
    habilita(774, false);
    habilita(775, p >= QLatin1String("202003"));
    // Both ends are included: 202006 and 202112 show these rows, 202201 does not. Label 15 was
    // hidden above and is left out of the list below, so it stays hidden.
    if (p >= QLatin1String("202006") && p <= QLatin1String("202112")) {
        for (const char* n :
             {"Label1", "Label2", "Label3", "Label4", "lblSigno1", "lblSigno2", "lblSigno3", "lblSigno4"})
            label(QString::fromLatin1(n))->show();
        for (int i : {9, 14, 19, 24})
            label(lblfrm(i))->show();
        for (int codigo = 782; codigo <= 789; ++codigo) {
            muestra(codigo, true);
            setCellValue(qobject_cast<TextNumero*>(control(codigo)), readCode(QString::number(codigo)));
        }
    }
    const bool cuotas = p >= QLatin1String("202105");
    for (int codigo : {792, 794, 796, 798, 800, 801, 803, 804}) {
        habilita(codigo, cuotas);
        // Before 202105 the cells show 0 without a store read; from then on they show the stored
        // amounts.
        setCellValue(qobject_cast<TextNumero*>(control(codigo)), cuotas ? readCode(QString::number(codigo)) : 0.0);
    }
    for (int codigo : {793, 797, 799, 802, 805}) {
        habilita(codigo, cuotas);
        // Before 202105 the boxes are disabled but their state is left alone; the store is read
        // only when instalments are open.
        if (cuotas)
            setBoxValue(qobject_cast<QCheckBox*>(control(codigo)), readCode(QString::number(codigo)) == 1);
    }
    // Comes last because it fills the codes not covered by the period blocks above, such as 772
    // and 775.
    MuestraCodigosFila();
}

void frmF29_2New_2020::MuestraCodigosFila()
{
    // 778 is missing from this list because it is a box: it is set separately below, checked only
    // when the stored value is exactly 1.
    for (int codigo : {772, 774, 775, 777, 779, 780})
        setCellValue(qobject_cast<TextNumero*>(control(codigo)), readCode(QString::number(codigo)));
    setBoxValue(box(QStringLiteral("Chec778")), readCode(QStringLiteral("778")) == 1);
    if (PeriodoActual() < QLatin1String("202003"))
        control(775)->setEnabled(false);
}

void frmF29_2New_2020::store(int codigo, double valor) { writeCode(QString::number(codigo), valor); }

void frmF29_2New_2020::namedCellLeft(const QString& name)
{
    const vt::f29::PageCell* c = layout().cellNamed(name);
    TextNumero* campo = cell(name);
    if (!c || !campo)
        return;
    // This switches the source of 775: before 202003 it is derived from 772, and from 202003 it is
    // typed by the user.
    const bool antes202003 = PeriodoActual() < QLatin1String("202003");
    switch (c->code) {
    case 774: return;
    case 772:
        store(772, campo->value());
        if (antes202003) {
            TextNumero* c775 = qobject_cast<TextNumero*>(control(775));
            // The result goes through the cell first and is stored from there, so the screen and
            // the store hold the same 775.
            setCellValue(c775, CuotaMensualRestante(campo->value()));
            store(775, c775->value());
        }
        return;
    case 775:
        if (!antes202003)
            store(775, campo->value());
        return;
    case 779: {
        // Code 89 is recalculated only once 779 is stored; after a failed write the old result
        // stands.
        if (!writeCode(QStringLiteral("779"), campo->value()))
            return;
        vt::db::Error err;
        CalculaCodigo89(err);
        return;
    }
    // The remaining codes are stored as typed, with no calculation following.
    default: store(c->code, campo->value()); return;
    }
}

void frmF29_2New_2020::boxClicked(const QString& name)
{
    const vt::f29::PageCell* c = layout().cellNamed(name);
    if (!c || c->code == 773)
        return;
    // Boxes are kept as 1 or 0, which matches the comparison with 1 used when they are loaded.
    store(c->code, box(name)->isChecked() ? 1 : 0);
}

void frmF29_2New_2020::validacodigo756()
{
    // On a page that could not be read, nothing is calculated or stored.
    if (!pageRead())
        return;
    vt::db::Error err;
    CalculaIVADeterminado(err);
    err.clear();
    CalculaCodigo89(err);
    TextNumero* c775 = qobject_cast<TextNumero*>(control(775));
    // Up to and including 202003, 775 is calculated and then read back into the cell. From 202004
    // the amount already in the cell is what gets stored.
    if (PeriodoActual() <= QLatin1String("202003")) {
        err.clear();
        CalculaCodigo775(err);
        setCellValue(c775, readCode(QStringLiteral("775")));
    } else {
        store(775, c775->value());
    }
}
