// The fee receipts dialog (code 152): the detail list of the receipts, the PPM at the working year's rate,
// and from 202109 the 3 % loan withholding of code 157 for taxpayers of type 7.

#include "form29/dialogs/Dbx09.h"

#include "admin/SessionStart.h"
#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/F29Base.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/HeldFile.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vt::dialogs {

Dbx09::Dbx09(const QVariantMap& properties, QWidget* parent)
    : DetailListDialog(*vt::f29::detailList(QStringLiteral("Dbx09")), properties, parent)
{}

void Dbx09::addExtraRows(QVBoxLayout* layout)
{
    const int ancho = tnoTot->width();
    auto fila = [&](QWidget* izquierda, TextNumero* campo) {
        auto* f = new QHBoxLayout;
        f->addWidget(izquierda, 1);
        f->addWidget(campo);
        auto* bloque = new QWidget(this);
        bloque->setLayout(f);
        f->setContentsMargins(0, 0, 0, 0);
        // Under the totalized amount, as wide as the grid above.
        f->addSpacing(Detalles->verticalScrollBar()->sizeHint().width() + Detalles->frameWidth());
        bloque->setMinimumWidth(Detalles->width());
        layout->addWidget(bloque);
    };
    auto* rotulo = new QLabel(QStringLiteral("PPM Neto Determinado :"), this);
    rotulo->setObjectName(QStringLiteral("lblNombreTotal(1)"));
    rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tnoPPM = amountField(this, QStringLiteral("tnoPPM"), -999999999999999.0, 999999999999.0);
    tnoPPM->setFixedWidth(ancho);
    fila(rotulo, tnoPPM);
    ChkPrestamo = new QCheckBox(QStringLiteral("Retención Adicional 3% Préstamo 2020"), this);
    ChkPrestamo->setObjectName(QStringLiteral("ChkPrestamo"));
    TnoPrestamo = amountField(this, QStringLiteral("TnoPrestamo"), -999999999999999.0, 999999999999.0, 2);
    TnoPrestamo->setFixedWidth(ancho);
    fila(ChkPrestamo, TnoPrestamo);
    connect(ChkPrestamo, &QCheckBox::clicked, this, [this](bool marcada) {
        TnoPrestamo->setEnabled(marcada);
        if (marcada)
            Calc3Porciento();
        else
            TnoPrestamo->setValue(0);
    });
    connect(tnoTot, &TextNumero::LostFocus, this, [this] {
        if (tnoTot->value() != mTotalAnterior) {
            CalculaPPM();
            mTotalAnterior = tnoTot->value();
        }
    });
}

bool Dbx09::load()
{
    if (!DetailListDialog::load())
        return false;
    const QString periodo = PeriodoActual();
    const bool visible = periodo >= QLatin1String("202109");
    ChkPrestamo->setVisible(visible);
    TnoPrestamo->setVisible(visible);
    if (visible) {
        CargaFichaContribuyente();
        const bool tipo7 = gFichaContribuyente.TipoContrib == 7;
        ChkPrestamo->setEnabled(tipo7);
        TnoPrestamo->setEnabled(tipo7);
        if (tipo7) {
            // A loan withholding that could not be read would be stored as 0 by Ok: not shown.
            double guardado = 0;
            vt::db::Error err;
            if (!LeeCodigoChild(QStringLiteral("157"), guardado, err)) {
                vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), err), vt::msg::Buttons::Ok,
                                vt::msg::Icon::Critical);
                return false;
            }
            if (guardado > 0) {
                ChkPrestamo->setChecked(true);
                TnoPrestamo->setValue(guardado);
            }
        }
    }
    mTotalAnterior = feeTotal();
    return true;
}

void Dbx09::showStoredAmounts(vt::f29::EntryModeAtLoad mode)
{
    const auto campo = [this](const char* n) {
        return recordValue(props_.value(QLatin1String(n)).toString()).toDouble();
    };
    tnoTot->setValue(mode == vt::f29::EntryModeAtLoad::Totalized ? campo("cField2") : 0);
    if (mode != vt::f29::EntryModeAtLoad::None)
        tnoPPM->setValue(campo("cField"));
}

double Dbx09::feeTotal() const { return detailed() ? columnTotal(vt::f29::amountColumn(list_)) : tnoTot->value(); }

void Dbx09::CalculaPPM()
{
    tnoPPM->setValue(vt::f29::feePpm(feeTotal(), gAnoTrabajo));
    Calc3Porciento();
}

void Dbx09::Calc3Porciento()
{
    // On the fee total of the chosen mode, not the detail total plus a leftover typed total.
    TnoPrestamo->setValue(ChkPrestamo->isChecked() ? vt::f29::loanWithholding(feeTotal()) : 0);
}

bool Dbx09::GrabarTotalF29()
{
    // The PPM is stored with the total it was worked from: a total the field set without its leave (a
    // refused text answered by its key, then the window closed) gets its PPM here, as its leave gives it.
    if (!detailed() && tnoTot->value() != mTotalAnterior) {
        CalculaPPM();
        mTotalAnterior = tnoTot->value();
    }
    vt::db::Error err;
    if (!vt::f29::writeFeeTotals(props_.value(QStringLiteral("cField")).toString(),
                                 props_.value(QStringLiteral("cField2")).toString(),
                                 props_.value(QStringLiteral("cDet_tot")).toString(), tnoPPM->value(), tnoTot->value(),
                                 detailed(), TnoPrestamo->isVisible() ? TnoPrestamo->value() : 0, err)) {
        vt::msg::MsgBox(err.text, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
        return false;
    }
    return true;
}

} // namespace vt::dialogs
