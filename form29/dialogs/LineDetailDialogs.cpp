// The older layout's two-amount line details that no page opens: the general pair Dbx30, whose opener names
// its captions, TOLMAR columns, month-record total and book windows, and the partial VAT withheld from
// third parties Dbx31 (bases and taxes for purchases and sales).

#include "form29/dialogs/LineDetailDialogs.h"
#include "form29/dialogs/DialogParts.h"

#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/feed/FeedSteps.h"
#include "form29/recalc/ActivityFigures.h"
#include "platform/db/DbError.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/FeedState.h"
#include "session/Routines.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using vt::f29::FigurePlace;
using vt::f29::FigureStore;
using vt::msg::Buttons;
using vt::msg::Icon;

namespace vt::dialogs {

namespace {

// Fifteen nines stay below 2^53, so a double holds each whole amount up to this limit exactly.
constexpr double kMax = 999999999999999.0;
// Dbx31's amounts by element: purchases base, sales base, purchases tax, sales tax.
constexpr const char* kPartialColumns[4] = {"L25COM", "L25VTA", "L25C42COM", "L25C42VTA"};

void showFailure(const vt::db::Error& err)
{
    vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                    Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
}

} // namespace

// Builds the window only: the amounts stay unread until load() runs. The partial flag picks
// between a two by two grid with two totals and a single column of two amounts with one total.
// gBloqueoDetalleF29 is read here for the fields and the delete button, so a later change of it
// does not alter a window already built.
LineDetailDialog::LineDetailDialog(bool partial, const QVariantMap& properties, QWidget* parent)
    : QDialog(parent), partial_(partial), p_(properties)
{
    setObjectName(partial ? QStringLiteral("Dbx31") : QStringLiteral("Dbx30"));
    setWindowTitle(partial ? QStringLiteral("Iva Parcial Retenido a Terceros, Art 3, Inciso 3o.")
                           : p_.value(QStringLiteral("cFrmTitulo"), QStringLiteral("Detalle")).toString());
    auto* raiz = new QVBoxLayout(this);
    heading_ = addCodeHeading(this, raiz);
    auto* g = new QGridLayout;
    int etiquetas = 0;
    // The counter numbers the labels in the order they are created, so moving one of these calls
    // renames the labels after it.
    auto texto = [&](const QString& t) { return namedLabel(this, QStringLiteral("Label(%1)").arg(etiquetas++), t); };
    for (int i = 0; i < amounts(); ++i) {
        tnoMonto_[size_t(i)] = amountField(this, QStringLiteral("tnoMonto(%1)").arg(i), 0, kMax);
        connect(tnoMonto_[size_t(i)], &TextNumero::LostFocus, this, &LineDetailDialog::Totaliza);
        connect(tnoMonto_[size_t(i)], &TextNumero::Navegar, this, [this, i] { navegar(i); });
    }
    // Totals are closed to typing; Totaliza is what fills them.
    auto total = [this](const char* nombre) {
        TextNumero* t = amountField(this, QLatin1String(nombre), 0, kMax);
        t->setEnabled(false);
        return t;
    };
    if (partial) {
        g->addWidget(texto(QStringLiteral("Base Imponible")), 0, 1, Qt::AlignCenter);
        g->addWidget(texto(QStringLiteral("Impuesto")), 0, 2, Qt::AlignCenter);
        g->addWidget(texto(QStringLiteral(" Por Compras")), 1, 0);
        g->addWidget(texto(QStringLiteral(" Por Ventas")), 2, 0);
        g->addWidget(texto(QStringLiteral(" Total ")), 3, 0);
        // The amounts run down the columns: element 1 goes to row 2, column 1 (sales base), and
        // element 2 to row 1, column 2 (purchases tax).
        for (int i = 0; i < 4; ++i)
            g->addWidget(tnoMonto_[size_t(i)], 1 + i % 2, 1 + i / 2);
        g->addWidget(tnoTotBase = total("tnoTotBase"), 3, 1);
        g->addWidget(tnoTotImp = total("tnoTotImp"), 3, 2);
        for (int r = 1; r <= 3; ++r)
            g->addWidget(texto(r < 3 ? QStringLiteral("+") : QStringLiteral("=")), r, 3);
        // Tab runs along each row: the purchases base, then its tax.
        setTabOrder(tnoMonto_[0], tnoMonto_[2]);
        // Continues on the sales row. Left in creation order, Tab would go down both bases before
        // reaching a tax.
        setTabOrder(tnoMonto_[2], tnoMonto_[1]);
        setTabOrder(tnoMonto_[1], tnoMonto_[3]);
        for (TextNumero* t : tnoMonto_)
            t->setNavegar(true);
    } else {
        for (int i = 0; i < 2; ++i) {
            // The opener's property names count from 1: element 0 reads cTituloDetalle1 and falls
            // back to " Detalle1" when that is not given.
            LblDetalle[size_t(i)] = namedLabel(
                this, QStringLiteral("LblDetalle(%1)").arg(i),
                p_.value(QStringLiteral("cTituloDetalle%1").arg(i + 1), QStringLiteral(" Detalle%1").arg(i + 1))
                    .toString());
            g->addWidget(LblDetalle[size_t(i)], i, 0);
            g->addWidget(tnoMonto_[size_t(i)], i, 1);
            tnoMonto_[size_t(i)]->setNavegar(gBloqueoDetalleF29 == 0);
        }
        g->addWidget(texto(QStringLiteral(" Total ")), 2, 0);
        g->addWidget(tnoTotFinal = total("tnoTotFinal"), 2, 1);
    }
    g->setColumnStretch(0, 1);
    raiz->addLayout(g);

    Aceptar = pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Cerrar"));
    QHBoxLayout* cierre = closingRow(this, Aceptar, false);
    if (partial) {
        auto* b = new QPushButton(QStringLiteral("Eliminar"), this);
        b->setObjectName(QStringLiteral("BtElim"));
        // Enter in the amounts never clears them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, &LineDetailDialog::BtElim_Click);
        BtElim = b;
    } else {
        BtnTR* b = pictureButton(this, QStringLiteral("BtElim"), QStringLiteral("Eliminar"));
        connect(b, &BtnTR::Click, this, &LineDetailDialog::BtElim_Click);
        BtElim = b;
    }
    cierre->insertWidget(0, BtElim);
    addOlderHelpButtons(this, cierre, gContextoAyudaF29, 112);
    raiz->addLayout(cierre);
    raiz->setSizeConstraint(QLayout::SetFixedSize);
    // Deleting is offered only under the value that makes navegar() open no book.
    BtElim->setVisible(gBloqueoDetalleF29 == -1);
    connect(Aceptar, &BtnTR::Click, this, &LineDetailDialog::Aceptar_Click);
}

// Names the column an amount is both read from and written to; load() and Aceptar_Click() share
// it, so the two cannot drift apart. In the general pair a property the opener left out gives an
// empty name.
QString LineDetailDialog::column(int i) const
{
    if (partial_)
        return QLatin1String(kPartialColumns[i]);
    return p_.value(QStringLiteral("cTiduDetalle%1").arg(i + 1)).toString();
}

// Runs at the opening and again after a book has been visited, when it replaces whatever was typed
// but not yet stored. On a failed read it tells the error, leaves the amounts as they were and
// returns false.
bool LineDetailDialog::load()
{
    showCodeHeading(heading_);
    std::vector<FigurePlace> lugares;
    for (int i = 0; i < amounts(); ++i)
        lugares.push_back({FigureStore::Tolmar, column(i), -1});
    std::vector<double> valores;
    vt::db::Error err;
    if (!vt::f29::readActivityFigures(lugares, valores, err)) {
        showFailure(err);
        return false;
    }
    // Values are matched to fields by position, in the order the places were listed above.
    for (int i = 0; i < amounts(); ++i)
        tnoMonto_[size_t(i)]->setValue(valores[size_t(i)]);
    Totaliza();
    return true;
}

void LineDetailDialog::Totaliza()
{
    if (partial_) {
        tnoTotBase->setValue(tnoMonto_[0]->value() + tnoMonto_[1]->value());
        tnoTotImp->setValue(tnoMonto_[2]->value() + tnoMonto_[3]->value());
        return;
    }
    const double s = tnoMonto_[1]->value() + tnoMonto_[0]->value();
    // The general total never goes below zero: -300 and 100 add up to -200 and give 0. The partial
    // totals above have no such floor.
    tnoTotFinal->setValue(s > 0 ? s : 0);
}

// Amounts and totals go to the store in a single call. The totals are taken from their fields as
// Totaliza last left them, not added up again here. If the write fails, the window stays open with
// the figures still in it.
void LineDetailDialog::Aceptar_Click()
{
    std::vector<std::pair<FigurePlace, double>> cifras;
    for (int i = 0; i < amounts(); ++i)
        cifras.push_back({{FigureStore::Tolmar, column(i), -1}, tnoMonto_[size_t(i)]->value()});
    if (partial_) {
        // The amounts go to the Tolmar store, but their totals go to the Record store.
        cifras.push_back({{FigureStore::Record, QStringLiteral("TIDU47"), -1}, tnoTotBase->value()});
        cifras.push_back({{FigureStore::Record, QStringLiteral("TIDU48"), -1}, tnoTotImp->value()});
    } else {
        cifras.push_back(
            {{FigureStore::Record, p_.value(QStringLiteral("cTiduTotal")).toString(), -1}, tnoTotFinal->value()});
    }
    vt::db::Error err;
    if (!vt::f29::writeActivityFigures(cifras, err, false)) {
        showFailure(err);
        return;
    }
    accept();
}

// Clears the fields only; the stored figures change when Aceptar_Click() writes the zeros. With
// every amount already at zero it beeps and asks nothing.
void LineDetailDialog::BtElim_Click()
{
    bool todoCero = true;
    for (int i = 0; i < amounts(); ++i)
        todoCero = todoCero && tnoMonto_[size_t(i)]->value() == 0;
    if (todoCero) {
        vt::msg::beep();
        return;
    }
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea eliminar los valores ingresados?"), Buttons::YesNo,
                        Icon::Exclamation, vt::msg::programTitle(), 2)
        == vt::msg::Answer::Yes)
        for (int i = 0; i < amounts(); ++i)
            tnoMonto_[size_t(i)]->setText(QStringLiteral("0"));
    Totaliza();
}

// Opens the book behind amount i and, if that call reports true, reloads all the amounts.
void LineDetailDialog::navegar(int i)
{
    if (gBloqueoDetalleF29 == -1)
        return;
    int libro = 0;
    if (partial_) {
        // No book-totals entry belongs to these amounts: the bases and taxes open their book.
        libro = i % 2 == 0 ? 3 : 4;
    } else {
        // Set before the book is opened below, and also before the checks, so the value remains in
        // LibCom's properties even when they end the method.
        vt::session::dialogProperties(QStringLiteral("LibCom"))[QStringLiteral("nIdTabIni")] = 30;
        // A property that was not given converts to 0, which the range check turns away before
        // gValoresIni is indexed.
        const int indice = p_.value(QStringLiteral("nIndexDetalle%1").arg(i + 1)).toInt();
        if (indice < 1 || indice > 301 || gValoresIni[indice] == QLatin1String("NONE"))
            return;
        libro = p_.value(QStringLiteral("nLibroDetalle%1").arg(i + 1)).toInt();
    }
    if (AbreVentanaLibro(static_cast<int16_t>(libro)))
        load();
}

// Both window names share one opener, which builds a new dialog each time. The properties are
// fetched at that moment, so whoever opens Dbx30 must have set its captions and columns
// beforehand.
void registerLineDetailDialogs()
{
    auto& ventanas = vt::session::routines().windows;
    for (const bool parcial : {false, true})
        ventanas[parcial ? QStringLiteral("Dbx31") : QStringLiteral("Dbx30")] = [parcial] {
            // Declared before the dialog so that it is already in place while the dialog is built
            // and loaded.
            LoadWatch carga;
            LineDetailDialog d(
                parcial, vt::session::dialogProperties(parcial ? QStringLiteral("Dbx31") : QStringLiteral("Dbx30")));
            // load() has to come first: the watch is asked only once the reads are done.
            if (d.load() && carga.loaded())
                vt::msg::runModal(d);
        };
}

} // namespace vt::dialogs
