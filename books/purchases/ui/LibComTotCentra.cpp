// The purchases posting summary of the month (the record the book window's totals left) and the breakdown
// of a purchase kind by account. Its rules are in books/purchases/LibroCompras.h.

#include "books/purchases/ui/LibComTotCentra.h"

#include "books/purchases/LibroCompras.h"
#include "books/store/BasesLibros.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/db/DbError.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// "#,##0;(#,##0)" and a trailing blank.
QString amountLabel(double v) { return vt::locale::formatAmount(v) + QStringLiteral(" "); }

// The object name is how frmDisplay finds the label later; an empty one leaves it unnamed and out
// of reach of findChild. The initial text carries the same trailing blank as amountLabel, so
// figures line up before and after filling.
QLabel* valueLabel(QWidget* padre, const QString& nombre)
{
    auto* l = new QLabel(QStringLiteral("0 "), padre);
    if (!nombre.isEmpty())
        l->setObjectName(nombre);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// The account grid: the accounts of the list, with their net and exempt sums asked when shown.
class AccountModel : public vt::ui::QueryGridModel {
public:
    // The last two columns have "-" in place of a query field because data() works out their
    // values. Column 0 has to be in the query, as data() reads the account from it.
    AccountModel(int16_t modo, int16_t tipo, QObject* parent)
        : vt::ui::QueryGridModel(
            {{QStringLiteral("numitem cuenta"), QStringLiteral("nlNumItemCta"), vt::ui::CellFormat::Text, 0, 0},
             {QStringLiteral("Cuenta de Cargo"), QStringLiteral("cNumCta"), vt::ui::CellFormat::Text, 0, 110},
             {QString::fromUtf8("Descripción"), QStringLiteral("cDescripcion"), vt::ui::CellFormat::Text, 0, 240},
             {QStringLiteral("Neto"), QStringLiteral("-"), vt::ui::CellFormat::Amount, 0, 110},
             {QStringLiteral("Exento y/o no grav."), QStringLiteral("-"), vt::ui::CellFormat::Amount, 0, 130}},
            parent),
          modo_(modo), tipo_(tipo)
    {}
    // Amounts are not kept: each time the view asks for the text of a net or exempt cell, the sum
    // is requested again. Repainting or scrolling a long list therefore repeats those requests.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The first three columns, and every role other than text and alignment, are left to the
        // base model.
        if (index.column() < 3 || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
            return vt::ui::QueryGridModel::data(index, role);
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        // The field is read as a double, so it is rounded to the nearest integer; a plain cast
        // would cut 41.9999 down to 41.
        const auto cuenta =
            static_cast<int32_t>(std::lround(value(index.row(), QStringLiteral("nlNumItemCta")).toDouble()));
        double total = 0;
        // Column 3 passes 0 for net and column 4 passes 1 for exempt. If the sum cannot be
        // obtained the cell stays blank, which keeps a failure distinct from a true zero.
        if (!SumarMontoCtaCompras(modo_, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, cuenta,
                                  static_cast<int16_t>(index.column() - 3), tipo_, total))
            return {};
        return amountLabel(total).trimmed();
    }

private:
    // Fixed for the life of the model, while month and branch are read from gSesionLibros at each
    // request.
    int16_t modo_, tipo_;
};

} // namespace

// Everything is built before FrmInit_TotalCtasCargo runs at the end, since that method writes into
// the six boxes and loads the grid's model.
LibComTotCentraCtas::LibComTotCentraCtas(int16_t modo, int16_t tipoCargo, QWidget* parent)
    : QDialog(parent), nMode(modo), nbTipoCargo(tipoCargo)
{
    setObjectName(QStringLiteral("LibComTotCentraCtas"));
    setWindowTitle(QString::fromUtf8("Cuentas en Centralización"));
    auto* raiz = new QVBoxLayout(this);
    auto* FrmTotales = new QGroupBox(this);
    FrmTotales->setObjectName(QStringLiteral("FrmTotales"));
    auto* g = new QGridLayout(FrmTotales);
    g->addWidget(new QLabel(QStringLiteral("Monto Neto"), FrmTotales), 0, 1, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Monto Exento"), FrmTotales), 0, 2, Qt::AlignRight);
    const char* filas[] = {
        "Total de Montos C/Ctas. Asociadas : ", "Total de Montos S/Ctas. Asociadas : ", "Totales : "};
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(QLatin1String(filas[i]), FrmTotales), i + 1, 0);
        // Both member arrays decay to pointers here, so arr[i] fills the member itself and
        // comparing arr with TnoNetos tells which column is being built. With i = 2 the second
        // pass creates TnoExentos2 in grid row 3, column 2; row 0 holds the headings.
        for (auto* arr : {TnoNetos, TnoExentos}) {
            auto* n = new TextNumero(FrmTotales);
            n->setObjectName((arr == TnoNetos ? QStringLiteral("TnoNetos") : QStringLiteral("TnoExentos"))
                             + QString::number(i));
            n->setReadOnly(true);
            n->setValue(0);
            arr[i] = n;
            g->addWidget(n, i + 1, arr == TnoNetos ? 1 : 2);
        }
    }
    raiz->addWidget(FrmTotales);
    grdTotalCtaCargo = new QTableView(this);
    grdTotalCtaCargo->setObjectName(QStringLiteral("grdTotalCtaCargo"));
    grdTotalCtaCargo->verticalHeader()->hide();
    datCtaCargo = new AccountModel(modo, tipoCargo, this);
    grdTotalCtaCargo->setModel(datCtaCargo);
    vt::ui::applyColumns(grdTotalCtaCargo, datCtaCargo->columns());
    // Hidden but still loaded, because AccountModel::data needs the account number to ask for the
    // sums.
    grdTotalCtaCargo->setColumnHidden(0, true);
    grdTotalCtaCargo->installEventFilter(this);
    raiz->addWidget(grdTotalCtaCargo);
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    // QDialog lets Enter press an autoDefault button, which would close the window while the user
    // moves through the grid with that key.
    cmdCerrar->setAutoDefault(false);
    raiz->addWidget(cmdCerrar, 0, Qt::AlignRight);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::accept);
    resize(660, 420);
    if (FrmInit_TotalCtasCargo())
        vt::msg::MsgBox(QStringLiteral("No se pudo leer el detalle de cuentas asociada."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
}

// Fills row 0 with the amounts that have accounts, row 1 with those that have none and row 2 with
// their sum: a net of 800000 and 50000 gives 850000. When a sum cannot be read, its boxes keep the
// 0 set by the constructor.
bool LibComTotCentraCtas::FrmInit_TotalCtasCargo()
{
    // These strings pass through QLatin1String, so they must stay plain ASCII; a title with
    // accents would need fromUtf8, as in the constructor. A kind outside 1 to 4 keeps the general
    // title.
    static const char* const kTitulos[] = {
        " Detalle Cuentas para Compras tipo Realizables", " Detalle Cuentas para Compras tipo Activo Fijo",
        " Detalle Cuentas para Compras tipo Gastos", " Detalle Cuentas para Compras tipo Otros"};
    if (nbTipoCargo >= 1 && nbTipoCargo <= 4)
        setWindowTitle(QLatin1String(kTitulos[nbTipoCargo - 1]));
    double netoCon = 0, exentoCon = 0, netoSin = 0, exentoSin = 0;
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    if (SumarMontoConCtaCompras(nMode, mes, suc, nbTipoCargo, netoCon, exentoCon)) {
        TnoNetos[0]->setValue(netoCon);
        TnoExentos[0]->setValue(exentoCon);
    }
    // Emptied before the check, so a kind with no amounts on accounts shows no rows and the list
    // is not even requested.
    datCtaCargo->clear();
    if (netoCon != 0 || exentoCon != 0) {
        vt::books::purchases::BookQuery q;
        // This call only prepares the SQL and its parameters in q; load() runs them.
        if (vt::books::purchases::accountsWithMovement(nMode, mes, suc, nbTipoCargo, q)) {
            vt::db::Error err;
            if (!datCtaCargo->load(vt::books::booksDatabase(), q.sql, q.params, err))
                vt::books::showDbError(err.number, err.text);
        }
    }
    if (SumarMontoSinCtaCompras(nMode, mes, suc, nbTipoCargo, netoSin, exentoSin)) {
        TnoNetos[1]->setValue(netoSin);
        TnoExentos[1]->setValue(exentoSin);
    }
    TnoNetos[2]->setValue(netoCon + netoSin);
    TnoExentos[2]->setValue(exentoCon + exentoSin);
    return false;
}

// Enter on the last column, Exento, moves on to the Cerrar button instead of staying in the grid.
// Enter elsewhere and all other keys keep their usual behaviour.
bool LibComTotCentraCtas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdTotalCtaCargo && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            && grdTotalCtaCargo->currentIndex().column() == 4) {
            cmdCerrar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Builds the window and shows the figures at once, so gTotalesCompras must already hold the
// month's totals when it is created.
LibComTotCentra::LibComTotCentra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibComTotCentra"));
    setWindowTitle(QString::fromUtf8("Resumen Total de Centralización"));
    auto* raiz = new QVBoxLayout(this);
    auto* fraResumen = new QGroupBox(this);
    fraResumen->setObjectName(QStringLiteral("fraResumen"));
    auto* g = new QGridLayout(fraResumen);
    g->addWidget(new QLabel(QStringLiteral("Debe"), fraResumen), 0, 1, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("Haber"), fraResumen), 0, 2, Qt::AlignRight);
    struct Fila {
        const char* texto;
        const char* debe;
        const char* haber;
    };
    // The names tie this table to frmDisplay, which looks labels up by the same strings. The order
    // differs from gTotalesCompras.lineas: IVA Retenido sits at position 8 here and has no entry
    // there, which puts Proveedores at 9 here but at 8 in lineas.
    const Fila filas[] = {{" Realizable", "lblRealNeto", "lblRealHaber"},
                          {" Activo Fijo", "lblActFijoNeto", "lblActFijoHaber"},
                          {" Gastos", "lblGastosNeto", "lblGastosHaber"},
                          {" Otros", "lblOtrosNeto", "lblOtrosHaber"},
                          {" IVA Crédito Fiscal", "lblCredFiscalNeto", "lblCredFiscalHaber"},
                          {" IVA Irrecuperable", "lblIVAIrrecuperableDebe", "lblIVAIrrecuperableHaber"},
                          {" Otros Imptos.", "lblOtrosImptosNeto", "lblOtrosImptosHaber"},
                          {" Anticipos", "lblAnticiposNeto", "lblAnticiposHaber"},
                          {" IVA Retenido", "", "lblIvaRetenido"},
                          {" Proveedores", "lblProveedoresDebe", "lblProveedores"},
                          {"Totales", "lblTotalesNeto", "lblTotalesExen"}};
    const char* botones[] = {"cmdRealizable", "cmdActFijo", "cmdGastos", "cmdOtros"};
    for (int i = 0; i < 11; ++i) {
        g->addWidget(new QLabel(QString::fromUtf8(filas[i].texto), fraResumen), i + 1, 0);
        auto* debe = valueLabel(fraResumen, QLatin1String(filas[i].debe));
        // A row without a debit name has no debit figure, so the initial "0 " is blanked.
        if (!*filas[i].debe)
            debe->setText(QString());
        g->addWidget(debe, i + 1, 1);
        g->addWidget(valueLabel(fraResumen, QLatin1String(filas[i].haber)), i + 1, 2);
        // Only the first four rows are purchase kinds with a breakdown by account. Their buttons
        // start hidden, and HabilitarBotonesCtas decides which ones appear.
        if (i < 4) {
            auto* b = new QPushButton(QStringLiteral("..."), fraResumen);
            b->setObjectName(QLatin1String(botones[i]));
            b->setFixedWidth(32);
            b->setAutoDefault(false);
            b->hide();
            g->addWidget(b, i + 1, 3);
            botones_[i] = b;
            // Captured by value because i changes with the loop: the button of row i = 2 opens
            // kind 3, Gastos. gModoCentraCompras, in contrast, is read at the click.
            const auto tipo = static_cast<int16_t>(i + 1);
            connect(b, &QPushButton::clicked, this, [this, tipo] {
                LibComTotCentraCtas detalle(gModoCentraCompras, tipo, this);
                vt::msg::runModal(detalle);
            });
        }
    }
    raiz->addWidget(fraResumen);
    auto* cmdClose = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    raiz->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // The order matters: this call shows the buttons of kinds that have accounts, and frmDisplay
    // then hides those without amounts. Reversed, buttons with nothing to break down would
    // reappear.
    HabilitarBotonesCtas();
    frmDisplay();
}

// Only an answer of exactly 1 shows the button; with any other result it stays hidden as built.
void LibComTotCentra::HabilitarBotonesCtas()
{
    for (int16_t tipo = 1; tipo <= 4; ++tipo)
        if (HayCuentasTipo(1, tipo, 0) == 1)
            botones_[tipo - 1]->show();
}

void LibComTotCentra::frmDisplay()
{
    // A name that matches no label is skipped silently, so a misspelt one shows up only as a label
    // left at "0 ".
    auto put = [this](const char* nombre, double v) {
        if (auto* l = findChild<QLabel*>(QLatin1String(nombre)))
            l->setText(amountLabel(v));
    };
    const auto& t = gTotalesCompras;
    // Position i in both lists must match t.lineas[i]; inserting a name in one place alone would
    // shift every later figure.
    const char* debe[] = {"lblRealNeto",        "lblActFijoNeto",    "lblGastosNeto",
                          "lblOtrosNeto",       "lblCredFiscalNeto", "lblIVAIrrecuperableDebe",
                          "lblOtrosImptosNeto", "lblAnticiposNeto",  "lblProveedoresDebe"};
    const char* haber[] = {"lblRealHaber",        "lblActFijoHaber",    "lblGastosHaber",
                           "lblOtrosHaber",       "lblCredFiscalHaber", "lblIVAIrrecuperableHaber",
                           "lblOtrosImptosHaber", "lblAnticiposHaber",  "lblProveedores"};
    // The retained VAT is a field of its own outside lineas, so the credit total starts from it.
    double totalDebe = 0, totalHaber = t.ndIvaRetenido;
    for (int i = 0; i < 9; ++i) {
        // Anticipos, at index 7, is displayed without its sign, but the totals below add the
        // signed value: a debit of -2000 shows as 2000 and lowers the debit total by 2000.
        const bool absoluto = i == 7;
        put(debe[i], absoluto ? std::fabs(t.lineas[i].ndDebe) : t.lineas[i].ndDebe);
        put(haber[i], absoluto ? std::fabs(t.lineas[i].ndHaber) : t.lineas[i].ndHaber);
        // Both sides must be zero for the button to go; a kind with a credit alone keeps its
        // breakdown.
        if (i < 4 && t.lineas[i].ndDebe == 0 && t.lineas[i].ndHaber == 0)
            botones_[i]->hide();
        totalDebe += t.lineas[i].ndDebe;
        totalHaber += t.lineas[i].ndHaber;
    }
    // Shown without sign as well, although totalHaber took the signed amount.
    put("lblIvaRetenido", std::fabs(t.ndIvaRetenido));
    put("lblTotalesNeto", totalDebe);
    put("lblTotalesExen", totalHaber);
}
