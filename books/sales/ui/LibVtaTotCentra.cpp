// LibVtaTotCentra: the month's sales posting entry (gTotalesVentas, as the sales book's totals tab last
// computed it) as seven debit/credit lines and their totals, and LibVtaTotCentraCtas, the income line by
// credit account. Its rules are in books/sales/TotalesCuentas.h.

#include "books/sales/ui/LibVtaTotCentra.h"

#include "books/sales/TotalesCuentas.h"
#include "books/store/BooksSession.h"
#include "books/store/CuentasDescuentos.h"
#include "common/ui/GridModels.h"
#include "common/ui/InputControls.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/SalesState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The credit accounts of the month; the two income columns are asked of the totals each time a
// cell is shown, so they always match the books.
class CuentasAbonoModel : public vt::ui::EditableGridModel {
public:
    // Keeps a reference to modo rather than a copy, so the argument must be a variable that
    // outlives the model's use. LibVtaTotCentraCtas passes its member nMode; its constructor
    // parameter would dangle as soon as the constructor returned.
    CuentasAbonoModel(const int16_t& modo, QObject* parent)
        : vt::ui::EditableGridModel(
            {{QStringLiteral("numitem cuenta"), QStringLiteral("nlNumCta"), vt::ui::CellFormat::Text, 0, 0},
             {QStringLiteral("Cuenta de Abono"), QStringLiteral("cNumCta"), vt::ui::CellFormat::Text, 0, 100},
             {QString::fromUtf8("Descripción"), QStringLiteral("cDescripcion"), vt::ui::CellFormat::Text, 0, 220},
             {QStringLiteral("Vtas. Nac."), QStringLiteral("bNac"), vt::ui::CellFormat::Check, 0, 60},
             {QStringLiteral("Vtas. Exp."), QStringLiteral("bExp"), vt::ui::CellFormat::Check, 0, 60},
             {QStringLiteral("Vtas. Bol."), QStringLiteral("bBol"), vt::ui::CellFormat::Check, 0, 60},
             {QStringLiteral("Ingresos Netos Afectos"), QString(), vt::ui::CellFormat::Amount, 0, 110},
             {QStringLiteral("Ingresos Exentos"), QString(), vt::ui::CellFormat::Amount, 0, 110}},
            parent),
          modo_(modo)
    {}

    // Rows hold no values for columns 6 and 7. Both are worked out here from the account number in
    // the row, so a change of month, establishment or mode shows at the next repaint, at the cost
    // of running the totals again for every cell drawn.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the displayed text of the two income columns is computed. Their other roles, and
        // all roles of columns 0 to 5, stay with the base model.
        if (index.column() < 6 || role != Qt::DisplayRole)
            return vt::ui::EditableGridModel::data(index, role);
        // values[0] is the hidden account number, so column 0 has to stay first in the rows that
        // FrmInit_TotalCtasAbono builds. It comes back as a double and is rounded to the integer
        // key; zero or a negative number gives an empty cell.
        const auto& fila = rows()[static_cast<size_t>(index.row())];
        const auto cuenta = static_cast<int32_t>(std::lround(fila.values[0].toDouble()));
        if (cuenta <= 0)
            return QString();
        // A failed total adds nothing: its outputs start at 0.
        double nacAfecto = 0, nacExento = 0, exp = 0, bolAfecto = 0, bolExento = 0;
        // Month and establishment are read from the session at each call, as
        // FrmInit_TotalCtasAbono does, so the cells and the totals below the grid cover the same
        // range.
        const int16_t mes = gSesionLibros.nMes;
        const int32_t suc = gSesionLibros.nlNumItemSuc;
        // Selector 0 goes with a specific account here, while the totals box passes selector 1 or
        // -1 with account 0.
        TotalCuentaNac(modo_, mes, suc, 0, cuenta, nacAfecto, nacExento);
        TotalCuentaBolDev(modo_, mes, suc, 0, cuenta, bolAfecto, bolExento);
        // Exports count only as exempt income, so column 6 skips that total.
        if (index.column() == 7)
            TotalCuentaExp(modo_, mes, suc, 0, cuenta, exp);
        // With 1000 and 200 from TotalCuentaNac, 500 and 0 from TotalCuentaBolDev and 300 of
        // exports, column 6 shows 1500 and column 7 shows 200 + 300 + 0 = 500.
        const double valor = index.column() == 6 ? nacAfecto + bolAfecto : nacExento + exp + bolExento;
        return vt::ui::cellText(valor, columns()[static_cast<size_t>(index.column())]);
    }

    // Headings of more than one word break at the blank nearest their middle: the grid has two
    // heading lines, so the narrow columns keep their whole captions.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // The base caption is left as it is, and the break is put only into the copy handed to the
        // view.
        QVariant v = vt::ui::EditableGridModel::headerData(section, orientation, role);
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return v;
        QString t = v.toString();
        int corte = -1;
        // The strict comparison keeps the earlier blank on a tie. "Ingresos Netos Afectos" has 22
        // characters and its middle at 11; the blanks at 8 and 14 are both 3 away, so it breaks at
        // 8 into "Ingresos" and "Netos Afectos".
        for (int i = 0; i < t.size(); ++i)
            if (t[i] == QLatin1Char(' ') && (corte < 0 || std::abs(i - t.size() / 2) < std::abs(corte - t.size() / 2)))
                corte = i;
        // A caption without blanks leaves corte at -1 and stays on one line. A blank at position 0
        // is not replaced either, as that would leave an empty first line.
        if (corte > 0)
            t[corte] = QLatin1Char('\n');
        return t;
    }

private:
    const int16_t& modo_; // the window's nMode, which its caller may change
};

} // namespace

// nMode is set before the body runs because the model built below refers to it and
// FrmInit_TotalCtasAbono reads it. The widgets come first and the reading last, since the reading
// fills both the model and the amount fields.
LibVtaTotCentraCtas::LibVtaTotCentraCtas(int16_t modo, QWidget* parent) : QDialog(parent), nMode(modo)
{
    setObjectName(QStringLiteral("LibVtaTotCentraCtas"));
    setWindowTitle(QString::fromUtf8("Cuentas en Centralización"));
    auto* raiz = new QVBoxLayout(this);

    grdTotalCtaAbono = new QTableView(this);
    grdTotalCtaAbono->setObjectName(QStringLiteral("grdTotalCtaAbono"));
    grdTotalCtaAbono->verticalHeader()->hide();
    grdTotalCtaAbono->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model gets the member nMode, not the parameter modo, because it holds on to the
    // reference.
    datCtaAbono = new CuentasAbonoModel(nMode, this);
    datCtaAbono->setObjectName(QStringLiteral("datCtaAbono"));
    grdTotalCtaAbono->setModel(datCtaAbono);
    vt::ui::applyColumns(grdTotalCtaAbono, datCtaAbono->columns());
    // Column 0 carries the account number that CuentasAbonoModel::data needs. It is hidden, not
    // removed, so the column indexes stay as the model expects.
    grdTotalCtaAbono->setColumnHidden(0, true);
    auto* cabecera = grdTotalCtaAbono->horizontalHeader();
    cabecera->setDefaultAlignment(Qt::AlignCenter);
    // Room for the two heading lines that headerData produces, plus 10 pixels of margin.
    cabecera->setFixedHeight(2 * cabecera->fontMetrics().height() + 10);
    cabecera->setStretchLastSection(true);
    // The minimum width lets all columns show without sideways scrolling: the column widths add up
    // to 720 (the hidden one counts 0), and the frame and a vertical scroll bar are added to that.
    int ancho = 2 * grdTotalCtaAbono->frameWidth() + grdTotalCtaAbono->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (const auto& c : datCtaAbono->columns())
        ancho += c.width;
    grdTotalCtaAbono->setMinimumWidth(ancho);
    raiz->addWidget(grdTotalCtaAbono, 1);

    auto* FrmTotales = new QGroupBox(this);
    FrmTotales->setObjectName(QStringLiteral("FrmTotales"));
    auto* g = new QGridLayout(FrmTotales);
    g->setColumnStretch(0, 1);
    const char* textos[] = {"Monto Neto", "Monto Exento", "Total de Montos C/Ctas. Asociadas : ",
                            "Total de Montos S/Ctas. Asociadas : ", "Totales : "};
    // The first two texts head the amount columns in grid row 0; the other three name rows 1 to 3.
    // Text 2, for example, goes to row 1, beside TnoNetos(0) and TnoExentos(0). Object names start
    // at LblDescripc(3).
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(QLatin1String(textos[i]), FrmTotales);
        l->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i + 3));
        if (i < 2)
            g->addWidget(l, 0, i + 1, Qt::AlignCenter);
        else
            g->addWidget(l, i - 1, 0, Qt::AlignRight);
    }
    // Index 0 holds the amounts with associated accounts, 1 those without, and 2 their sum. Field
    // i sits in grid row i + 1, below the headings.
    for (int i = 0; i < 3; ++i)
        for (auto* arr : {&TnoNetos, &TnoExentos}) {
            auto* n = new TextNumero(FrmTotales);
            n->setObjectName(
                (arr == &TnoNetos ? QStringLiteral("TnoNetos(%1)") : QStringLiteral("TnoExentos(%1)")).arg(i));
            n->setDecimales(0);
            n->setAlignment(Qt::AlignRight);
            n->setFixedWidth(130);
            n->setValue(0);
            // Disabled because these amounts are results; FrmInit_TotalCtasAbono is what fills
            // them.
            n->setEnabled(false);
            (*arr)[i] = n;
            g->addWidget(n, i + 1, arr == &TnoNetos ? 1 : 2);
        }
    raiz->addWidget(FrmTotales);

    cmdCancel = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Without this, QDialog could let Enter press the button and close the window.
    cmdCancel->setAutoDefault(false);
    raiz->addWidget(cmdCancel, 0, Qt::AlignRight);
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        FrmEnd_TotalCtasAbono();
        accept();
    });
    resize(sizeHint().width(), 420);
    if (FrmInit_TotalCtasAbono())
        vt::msg::MsgBox(QStringLiteral("No se pudo leer el detalle de cuentas asociada."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
}

// Fills the amount rows with and without associated accounts, the list between them, and then the
// sum. The order matters: row 0 decides whether the list is read, and row 2 adds rows 0 and 1 from
// their fields.
bool LibVtaTotCentraCtas::FrmInit_TotalCtasAbono()
{
    const int16_t mes = gSesionLibros.nMes;
    const int32_t suc = gSesionLibros.nlNumItemSuc;
    // Exports are exempt income; receipts less returns add to both sides.
    auto fila = [&](int16_t selector, int i) {
        // Each total is added only if its call succeeds, so a failed one counts as 0 and the
        // others still show.
        double neto = 0, exento = 0, afecto = 0, exentoOtro = 0, exp = 0;
        if (TotalCuentaNac(nMode, mes, suc, selector, 0, afecto, exentoOtro)) {
            neto = afecto;
            exento = exentoOtro;
        }
        if (TotalCuentaExp(nMode, mes, suc, selector, 0, exp))
            exento += exp;
        // The two output variables serve a second call, so the amounts of the first are cleared
        // before it.
        afecto = exentoOtro = 0;
        if (TotalCuentaBolDev(nMode, mes, suc, selector, 0, afecto, exentoOtro)) {
            neto += afecto;
            exento += exentoOtro;
        }
        TnoNetos[i]->setValue(neto);
        TnoExentos[i]->setValue(exento);
    };
    // Selector 1 takes the amounts with an associated account and fills row 0.
    fila(1, 0);
    datCtaAbono->setRows({});
    // The list is emptied first and read only when row 0 has an amount. A month without income on
    // accounts therefore shows an empty grid and no rows left from an earlier call.
    if (TnoNetos[0]->value() != 0 || TnoExentos[0]->value() != 0) {
        std::vector<CuentaVentaMes> cuentas;
        if (TotalesPorCuentaVta(nMode, mes, suc, cuentas)) {
            // The check columns store true as -1 and false as 0.
            auto marca = [](bool b) { return QVariant(b ? -1 : 0); };
            std::vector<vt::ui::EditableGridModel::Row> filas;
            // The account number is given twice, as the row's own key and as values[0], which
            // data() reads. The two empty values keep the places of the computed income columns.
            for (const CuentaVentaMes& c : cuentas)
                filas.push_back({c.nlNumCta,
                                 {c.nlNumCta, c.cNumCta, c.cDescripcion, marca(c.bNac), marca(c.bExp), marca(c.bBol),
                                  QVariant(), QVariant()}});
            datCtaAbono->setRows(std::move(filas));
        }
    }
    // Selector -1 takes the amounts without an associated account, which have no line in the grid.
    fila(-1, 1);
    TnoNetos[2]->setValue(TnoNetos[1]->value() + TnoNetos[0]->value());
    TnoExentos[2]->setValue(TnoExentos[1]->value() + TnoExentos[0]->value());
    return false;
}

bool LibVtaTotCentraCtas::FrmEnd_TotalCtasAbono()
{
    datCtaAbono->setRows({});
    return false;
}

// The labels and the button are created first; the last two calls then decide whether the button
// shows and write the amounts. The entry is read once, so a later change to gTotalesVentas does
// not reach an open window.
LibVtaTotCentra::LibVtaTotCentra(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LibVtaTotCentra"));
    setWindowTitle(QString::fromUtf8("Resumen Total de Centralización"));
    auto* raiz = new QVBoxLayout(this);
    auto* fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fraResumenVtaCentral"));
    auto* g = new QGridLayout(fra);
    auto* debe = new QLabel(QStringLiteral("Debe"), fra);
    debe->setObjectName(QStringLiteral("Label3"));
    auto* haber = new QLabel(QStringLiteral("Haber"), fra);
    haber->setObjectName(QStringLiteral("Label4"));
    g->addWidget(debe, 0, 1, Qt::AlignRight);
    g->addWidget(haber, 0, 2, Qt::AlignRight);
    const char* textos[] = {" Clientes",
                            " Crédito Especial Construc.",
                            " IVA Irrecuperable ",
                            " Ingresos o Ventas ",
                            " IVA Débito Fiscal",
                            " Otros Impuestos",
                            " Retención o Recargo",
                            "Totales : "};
    // Rows 0 to 6 are the lines of the entry and row 7 the totals, in the same order as lineas in
    // LlenaResumenCentralizacion. Adding or moving a line means changing both, together with the
    // fixed indexes 3 and 7.
    for (int i = 0; i < 8; ++i) {
        LblDescripc[i] = new QLabel(QString::fromUtf8(textos[i]), fra);
        LblDescripc[i]->setObjectName(QStringLiteral("LblDescripc(%1)").arg(i));
        LblDebe[i] = new QLabel(fra);
        LblDebe[i]->setObjectName(QStringLiteral("LblDebe(%1)").arg(i));
        LblHaber[i] = new QLabel(fra);
        LblHaber[i]->setObjectName(QStringLiteral("LblHaber(%1)").arg(i));
        for (QLabel* l : {LblDebe[i], LblHaber[i]}) {
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(130);
        }
        g->addWidget(LblDescripc[i], i + 1, 0);
        g->addWidget(LblDebe[i], i + 1, 1);
        g->addWidget(LblHaber[i], i + 1, 2);
    }
    cmdCtaAbono = new QPushButton(QStringLiteral("..."), fra);
    cmdCtaAbono->setObjectName(QStringLiteral("cmdCtaAbono"));
    // Sized after label 3, the income line, so it must come after the loop that creates the
    // labels. Grid row 4 is that same line, since line i is in row i + 1.
    cmdCtaAbono->setFixedSize(32, LblDescripc[3]->sizeHint().height() + 4);
    cmdCtaAbono->setAutoDefault(false);
    // Hidden until HabilitaCuentasAbono finds accounts to detail.
    cmdCtaAbono->hide();
    g->addWidget(cmdCtaAbono, 4, 3);
    // A new detail window is built at each click, so it reads the books again. It receives the
    // establishment filter stored with the totals, so that both windows cover the same
    // establishments.
    connect(cmdCtaAbono, &QPushButton::clicked, this, [this] {
        LibVtaTotCentraCtas detalle(gTotalesVentas.nFiltroSuc, this);
        vt::msg::runModal(detalle);
    });
    raiz->addWidget(fra);
    auto* pie = new QHBoxLayout;
    cmdCerrarTotal = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrarTotal->setObjectName(QStringLiteral("cmdCerrarTotal"));
    pie->addStretch();
    pie->addWidget(cmdCerrarTotal);
    raiz->addLayout(pie);
    connect(cmdCerrarTotal, &QPushButton::clicked, this, &QDialog::accept);
    HabilitaCuentasAbono();
    LlenaResumenCentralizacion();
}

void LibVtaTotCentra::HabilitaCuentasAbono()
{
    // Only active credit accounts can carry the income line's detail.
    if (HayCuentasTipo(2, 0, 0) == 1)
        cmdCtaAbono->show();
}

// Writes the seven lines and adds up each side in the same pass. Clearing both labels of a line
// first means a repeated call leaves no old amount behind.
void LibVtaTotCentra::LlenaResumenCentralizacion()
{
    const CentralizacionVentas& t = gTotalesVentas;
    auto texto = [](double v) { return vt::locale::formatAmount(v) + QStringLiteral(" "); };
    // Lines 0 to 2 sit on the debit side, 3 to 6 on the credit side; a line shows the first
    // non-zero side, as an absolute amount.
    const std::array<std::pair<double, double>, 7> lineas{{{t.ndClientesDebe, t.ndClientesHaber},
                                                           {t.ndCredEspDebe, t.ndCredEspHaber},
                                                           {t.ndIvaIrrecDebe, t.ndIvaIrrecHaber},
                                                           {t.ndIngresosDebe, t.ndIngresosHaber},
                                                           {t.ndIvaDebFiscalDebe, t.ndIvaDebFiscalHaber},
                                                           {t.ndOtrosImptosDebe, t.ndOtrosImptosHaber},
                                                           {t.ndRetRecargoDebe, t.ndRetRecargoHaber}}};
    double sumaDebe = 0, sumaHaber = 0;
    for (int i = 0; i < 7; ++i) {
        const auto [d, h] = lineas[i];
        LblDebe[i]->clear();
        LblHaber[i]->clear();
        const bool debeAntes = i < 3;
        const double primero = debeAntes ? d : h, segundo = debeAntes ? h : d;
        QLabel* ladoPrimero = debeAntes ? LblDebe[i] : LblHaber[i];
        QLabel* ladoSegundo = debeAntes ? LblHaber[i] : LblDebe[i];
        if (primero != 0)
            ladoPrimero->setText(texto(std::fabs(primero)));
        else if (segundo != 0)
            ladoSegundo->setText(texto(std::fabs(segundo)));
        // The sums take both stored amounts of the line with their signs, not the absolute amount
        // shown in the label.
        sumaDebe += d;
        sumaHaber += h;
    }
    LblDebe[7]->setText(texto(sumaDebe));
    LblHaber[7]->setText(texto(std::fabs(sumaHaber)));
}
