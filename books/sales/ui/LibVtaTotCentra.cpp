#include "books/sales/ui/LibVtaTotCentra.h"

#include "platform/locale/Locale.h"
#include "session/SalesState.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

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
    raiz->addWidget(fra);
    auto* pie = new QHBoxLayout;
    cmdCerrarTotal = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrarTotal->setObjectName(QStringLiteral("cmdCerrarTotal"));
    pie->addStretch();
    pie->addWidget(cmdCerrarTotal);
    raiz->addLayout(pie);
    connect(cmdCerrarTotal, &QPushButton::clicked, this, &QDialog::accept);
    LlenaResumenCentralizacion();
}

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
        sumaDebe += d;
        sumaHaber += h;
    }
    LblDebe[7]->setText(texto(sumaDebe));
    LblHaber[7]->setText(texto(std::fabs(sumaHaber)));
}
