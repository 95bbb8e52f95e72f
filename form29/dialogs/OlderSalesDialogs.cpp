// The older layout's sales dialogs that no page opens: the sales summary Dbx18, which shows the month's
// sales summed over the activity classes and writes nothing.

#include "form29/dialogs/OlderSalesDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/recalc/OlderSalesSummary.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/F29State.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

namespace vt::dialogs {

namespace {

// A row of a block: its label and the tnoVta indexes of its columns (-1 none, -2 a total).
struct SummaryRow {
    // UTF-8 text, because bloque() decodes it with fromUtf8: "Inferiores al monto mínimo" holds an
    // accented letter.
    const char* label;
    // In the order of the column headings: documents issued, amount, tax. The exempt block is
    // built with two columns, so the third entry of its rows is not read.
    int columns[3];
};
// The indexes do not run in row order. The "c/Boletas" row takes its document count from
// tnoVta(13) and its amount from tnoVta(12).
constexpr SummaryRow kExentas[] = {
    {" Exportaciones", {10, 0, -1}},
    {" Ventas Internas c/Facturas", {11, 1, -1}},
    {" Ventas Internas c/Boletas", {13, 12, -1}},
    {" Total Exentas y/o no gravadas", {-1, -2, -1}},
};
constexpr SummaryRow kAfectas[] = {
    {" Con Facturas", {2, 4, 7}},
    {" Con Boletas", {3, 5, 8}},
    {" Inferiores al monto mínimo", {-1, 6, 9}},
    {"Total Ventas Afectas :", {-1, -2, -1}},
};
// These are the first-column indexes of kExentas and kAfectas. A count added to or moved in those
// tables must change here too, or its field gets the range of an amount.
constexpr int kDocumentCounts[] = {2, 3, 10, 11, 13};

// Makes a field that only displays. A document count runs from 0 to 999,999,999, while an amount
// may be negative and has fifteen digits on either side of zero.
TextNumero* figure(QWidget* parent, const QString& name, bool documents)
{
    TextNumero* t =
        amountField(parent, name, documents ? 0 : -999999999999999.0, documents ? 999999999.0 : 999999999999999.0);
    t->setEnabled(false);
    t->setNavegar(false);
    t->setAlignment(Qt::AlignRight);
    return t;
}

} // namespace

Dbx18::Dbx18(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Dbx18"));
    setWindowTitle(QStringLiteral("Resumen Detalle de Ventas"));
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    // The fourteen fields must exist before bloque() runs, since it places them by index. The two
    // tables name each index from 0 to 13 once, so no field is left outside the grids.
    for (int i = 0; i < 14; ++i) {
        const bool documentos =
            std::find(std::begin(kDocumentCounts), std::end(kDocumentCounts), i) != std::end(kDocumentCounts);
        tnoVta[static_cast<size_t>(i)] = figure(this, QStringLiteral("tnoVta(%1)").arg(i), documentos);
    }
    tnoTotExe = figure(this, QStringLiteral("tnoTotExe"), false);
    tnoTotAfe = figure(this, QStringLiteral("tnoTotAfe"), false);

    // Builds one titled grid from a table of rows, with the headings in grid row 0 and the row
    // labels in grid column 0. `total` is the block's own total field, placed where the table has
    // -2.
    auto bloque = [this, raiz](const QString& titulo, std::span<const SummaryRow> filas, int columnas,
                               TextNumero* total) {
        auto* caja = new QGroupBox(titulo, this);
        auto* rejilla = new QGridLayout(caja);
        const char* encabezados[] = {"No. Doctos. emitidos", "Monto", "Impuesto"};
        for (int c = 0; c < columnas; ++c)
            rejilla->addWidget(new QLabel(QString::fromLatin1(encabezados[c]), caja), 0, c + 1, Qt::AlignCenter);
        int r = 1;
        for (const SummaryRow& f : filas) {
            rejilla->addWidget(new QLabel(QString::fromUtf8(f.label), caja), r, 0);
            for (int c = 0; c < columnas; ++c) {
                // For " Con Facturas" {2, 4, 7}, tnoVta(2), tnoVta(4) and tnoVta(7) go to grid
                // columns 1, 2 and 3. An entry of -1 leaves its cell empty.
                const int i = f.columns[c];
                if (i >= 0)
                    rejilla->addWidget(tnoVta[static_cast<size_t>(i)], r, c + 1);
                else if (i == -2)
                    rejilla->addWidget(total, r, c + 1);
            }
            ++r;
        }
        raiz->addWidget(caja);
    };
    bloque(QStringLiteral("Exentas y/o No Gravadas"), kExentas, 2, tnoTotExe);
    bloque(QStringLiteral("Afectas"), kAfectas, 3, tnoTotAfe);

    Aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    connect(Aceptar, &BtnTR::Click, this, [this] { accept(); });
    QHBoxLayout* cierre = closingRow(this, Aceptar, false);
    addOlderHelpButtons(this, cierre, gContextoAyudaF29, 112);
    raiz->addLayout(cierre);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

bool Dbx18::load()
{
    showCodeHeading(heading_);
    heading_.TotLin->setText(gMontoLineaF29);
    vt::f29::OlderSalesSummary s;
    vt::db::Error err;
    if (!vt::f29::readOlderSalesSummary(s, err)) {
        showStoreFailure(err);
        return false;
    }
    // The loop runs over the summary's own array, which must not be longer than the window's
    // fourteen fields.
    for (size_t i = 0; i < s.tnoVta.size(); ++i)
        tnoVta[i]->setValue(s.tnoVta[i]);
    tnoTotExe->setText(QLatin1Char(' ') + totalText(s.totalExentas()));
    tnoTotAfe->setText(QLatin1Char(' ') + totalText(s.totalAfectas()));
    return true;
}

void registerOlderSalesDialogs()
{
    vt::session::routines().windows[QStringLiteral("Dbx18")] = [] {
        // The watch is created before the dialog so that it covers both the constructor and
        // load(). When load() returns false its message has been shown and the window does not
        // open.
        LoadWatch carga;
        Dbx18 d;
        if (d.load() && carga.loaded())
            vt::msg::runModal(d);
    };
}

} // namespace vt::dialogs
