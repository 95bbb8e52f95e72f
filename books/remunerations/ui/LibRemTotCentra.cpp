// The two read-only centralization summaries of the month and the establishment in work (0: all
// establishments): the payroll's accounting entry, and the other discounts by catalogue discount. Its rules
// are in books/remunerations/RemTotales.h.

#include "books/remunerations/ui/LibRemTotCentra.h"

#include "books/remunerations/RemListas.h"
#include "books/remunerations/RemTotales.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Builds two dialogs whose constructors do all the work: they read the month and establishment
// from gSesionLibros, fetch the figures and fill the boxes once, so a dialog left open does not
// follow later changes of the session. Each figure sits in a disabled box made by mostrador, which
// also files it by object name in the dialog's own campos_ map; campo finds it there again, both
// for the constructors and for callers. A box therefore has to be created before a value can be
// set in it. cerrar adds the closing button at the foot of both dialogs.
TextNumero* mostrador(QWidget* padre, const QString& nombre, std::map<QString, TextNumero*>& campos)
{
    auto* t = new TextNumero(padre);
    t->setObjectName(nombre);
    t->setMinimo(0);
    t->setMaximo(999999999999999.0);
    t->setDecimales(0);
    t->setEnabled(false);
    t->setMinimumWidth(130);
    t->setValue(0);
    campos[nombre] = t;
    return t;
}

// Goes last in the constructors because it appends its row to the end of the root layout. The
// stretch comes before the button and so pushes it to the right edge. The button ends the dialog
// with accept, so exec() returns Accepted when it is used.
QPushButton* cerrar(QDialog* d, QVBoxLayout* raiz)
{
    auto* fila = new QHBoxLayout;
    fila->addStretch();
    auto* b = new QPushButton(QStringLiteral("&Cerrar"), d);
    b->setObjectName(QStringLiteral("CmdTotal"));
    fila->addWidget(b);
    raiz->addLayout(fila);
    QObject::connect(b, &QPushButton::clicked, d, &QDialog::accept);
    return b;
}

} // namespace

LibRemTotCentra::LibRemTotCentra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRemTotCentra"));
    setWindowTitle(QStringLiteral("Resumen Total de Centralización"));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Resumen Centralización "), this);
    marco->setObjectName(QStringLiteral("fraResumen"));
    auto* g = new QGridLayout(marco);
    g->addWidget(new QLabel(QStringLiteral("Debe"), marco), 0, 1, Qt::AlignCenter);
    g->addWidget(new QLabel(QStringLiteral("Haber"), marco), 0, 2, Qt::AlignCenter);
    TotalesCentraRem t;
    // The filter tells the totals whether to look at the establishment at all: establishment 0
    // gives filter 0 and covers all of them, while establishment 7 gives filter 1 and restricts
    // the sums to it.
    const int16_t filtro = gSesionLibros.nlNumItemSuc != 0 ? 1 : 0;
    TotalesCentralizacionRem(filtro, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, t);
    struct Fila {
        const char* etiqueta;
        const char* debe;
        const char* haber;
        double debeValor, haberValor;
    };
    // One entry per grid line, from top to bottom. A null name means that side has no box, and its
    // value, left at 0, is not used. The Total line takes SumaDebe and SumaHaber as they come in
    // t; it does not add up the figures shown above it.
    const Fila filas[] = {
        {"Remuneraciones ", "tnoTotalHaber", nullptr, t.TotalHaber, 0},
        {"2% Cotización Adicional ", "tnoCotizacAdicio", nullptr, t.CotizacAdicio, 0},
        {"Aport. de cargo del Empl. ", "tnoCotizacMutual", nullptr, t.AporteEmpleador, 0},
        {"Cotización Salud ", nullptr, "tnoCotizSalud", 0, t.CotizSalud},
        {"Cotización Previsional ", nullptr, "tnoCotizPension", 0, t.CotizPension},
        {"Depósitos APV", nullptr, "tnoDepositoAPV", 0, t.DepositoAPV},
        {"Cotización Voluntaria", nullptr, "tnoCotizaVol", 0, t.CotizacVol},
        {"Seg. Desempleo Empleado", nullptr, "tnoSeguroPer", 0, t.SeguroDesPer},
        {"Retención Impto. Unico ", nullptr, "tnoImptoUnico", 0, t.ImptoUnico},
        {"Mayor Ret. Impto. Solicit.", nullptr, "tnoMayRetSolicitada", 0, t.MayRetSolicitada},
        {"Otros Descuentos ", nullptr, "tnoOtrosDescuentos", 0, t.OtrosDescuentos},
        {"Sueldos a Pagar ", nullptr, "tnoLiquido", 0, t.Liquido},
        {"Total ", "tnoTotalRemun", "tnoTotalDescuentos", t.SumaDebe, t.SumaHaber},
    };
    // Row 0 already holds the Debe and Haber headings, so the lines start at 1. The labels are
    // decoded as UTF-8 because they carry accents, while the box names are plain ASCII.
    int r = 1;
    for (const Fila& f : filas) {
        g->addWidget(new QLabel(QString::fromUtf8(f.etiqueta), marco), r, 0);
        // The entry shows amounts; a negative total (a net pay below 0) without its sign.
        if (f.debe)
            g->addWidget(mostrador(marco, QLatin1String(f.debe), campos_), r, 1);
        if (f.haber)
            g->addWidget(mostrador(marco, QLatin1String(f.haber), campos_), r, 2);
        // The lookup by name cannot return null here, since mostrador has just filed the same
        // name. Dropping the sign also respects the box's minimum of 0: a Liquido of -1500 is
        // shown as 1500.
        if (f.debe)
            campo(QLatin1String(f.debe))->setValue(std::fabs(f.debeValor));
        if (f.haber)
            campo(QLatin1String(f.haber))->setValue(std::fabs(f.haberValor));
        ++r;
    }
    raiz->addWidget(marco);
    cerrar(this, raiz);
}

// Returns null for a name that was not filed, and the match is case-sensitive, as with
// "tnoLiquido". The box belongs to its Qt parent, so the caller must not delete it or keep it
// after the dialog is gone.
TextNumero* LibRemTotCentra::campo(const QString& nombre) const
{
    const auto it = campos_.find(nombre);
    return it == campos_.end() ? nullptr : it->second;
}

LibRemTotCentraOD::LibRemTotCentraOD(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibRemTotCentraOD"));
    setWindowTitle(QStringLiteral("Detalle Otros Descuentos"));
    auto* raiz = new QVBoxLayout(this);
    using vt::ui::CellFormat;
    // The second text of each column is the field name looked for in the query's result, so it
    // must match what remDiscountSummaryQuery selects. The model gets the dialog as parent because
    // a view does not take ownership of the model set on it.
    auto* modelo = new vt::ui::QueryGridModel(
        {
            {QStringLiteral("NumItemCodigo"), QStringLiteral("nlNumItemDescto"), CellFormat::Text, 0, 100},
            {QStringLiteral("Código"), QStringLiteral("CodigoDescto"), CellFormat::Text, 0, 70},
            {QStringLiteral("Descripción"), QStringLiteral("cDescripDescto"), CellFormat::Text, 0, 240},
            {QStringLiteral("Monto"), QStringLiteral("ndMonTotal"), CellFormat::Amount, 0, 120},
        },
        this);
    auto* grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grdDescuentos"));
    grid->setModel(modelo);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // Comes after setModel, since a table view has no columns to size until it has a model. The
    // settings are read back from the model, which keeps the column list in one place.
    vt::ui::applyColumns(grid, modelo->columns());
    grid->setMinimumWidth(560);
    raiz->addWidget(grid);
    auto* pie = new QGridLayout;
    pie->addWidget(new QLabel(QStringLiteral(" Total con Otros Descuentos Asociados"), this), 0, 0);
    pie->addWidget(mostrador(this, QStringLiteral("TnoConDcto"), campos_), 0, 1);
    pie->addWidget(new QLabel(QStringLiteral(" Monto Sin Otros Descuentos Asociados"), this), 1, 0);
    pie->addWidget(mostrador(this, QStringLiteral("TnoSinDcto"), campos_), 1, 1);
    pie->addWidget(new QLabel(QStringLiteral("Total Monto  "), this), 2, 0);
    pie->addWidget(mostrador(this, QStringLiteral("TnoTotalMonto"), campos_), 2, 1);
    raiz->addLayout(pie);
    cerrar(this, raiz);

    vt::books::RemQuery q;
    // When no query can be built the grid simply stays empty. A failed load is reported, and the
    // constructor carries on, so the totals below are still worked out and the dialog still opens.
    if (vt::books::remDiscountSummaryQuery(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, q)) {
        vt::db::Error err;
        if (!modelo->load(vt::books::booksDatabase(), q.sql, q.params, err))
            vt::books::showDbError(err.number, err.text);
    }
    double con = 0;
    double sin = 0;
    // The totals are asked for separately and not added up from the grid rows. Selector 1 takes
    // the amounts tied to a catalogue discount and -1 those without one. With 30000 and 5000, the
    // third box shows 35000.
    SumaDescuentosMesRem(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, 1, con);
    SumaDescuentosMesRem(gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, -1, sin);
    campo(QStringLiteral("TnoConDcto"))->setValue(con);
    campo(QStringLiteral("TnoSinDcto"))->setValue(sin);
    campo(QStringLiteral("TnoTotalMonto"))->setValue(con + sin);
}

// Same lookup as in the other dialog, over this dialog's own map. The names here begin with a
// capital T, as in "TnoConDcto"; a different case gives null.
TextNumero* LibRemTotCentraOD::campo(const QString& nombre) const
{
    const auto it = campos_.find(nombre);
    return it == campos_.end() ? nullptr : it->second;
}
