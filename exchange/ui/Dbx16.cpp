// The monthly detail of one credit line of the sworn statement: the line amount, one amount added and one
// subtracted with their glosses, and the total handed back. Its rules are in
// exchange/refund/ExportCredit.h.

#include "exchange/ui/Dbx16.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/dialogs/DialogParts.h"
#include "platform/msg/Messages.h"
#include "session/Period.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Creates a label, names it after its index and keeps it in the array. The array must have room
// for the highest index used, which is 8 for the total.
QLabel* etiqueta(QWidget* parent, QLabel** arreglo, int i, const QString& texto)
{
    auto* l = new QLabel(texto, parent);
    l->setObjectName(QStringLiteral("Label(%1)").arg(i));
    arreglo[i] = l;
    return l;
}

// Builds the narrow column of signs; the text is decoded as Latin-1, which is enough for +, - and
// =.
QLabel* operador(QWidget* parent, const char* texto)
{
    auto* l = new QLabel(QString::fromLatin1(texto), parent);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(16);
    return l;
}

} // namespace

// The caller passes the credit line's number and its amount, already worked out. The number
// selects the titles here and, with the working month, the stored row to load and save.
Dbx16::Dbx16(int linea, double montoLinea, QWidget* parent) : QDialog(parent), linea_(linea)
{
    setObjectName(QStringLiteral("Dbx16"));
    const auto datos = vt::exchange::creditLine(linea);
    setWindowTitle(datos.titulo.trimmed());
    auto* grilla = new QGridLayout;
    grilla->addWidget(etiqueta(this, Label, 0, datos.glosa.trimmed() + QLatin1Char(' ')), 0, 0);
    // The line amount may be negative, so its range goes below zero, unlike the other amounts
    // here. The field is disabled: the user corrects the line through the two adjustments.
    tnoTotLinea = vt::dialogs::amountField(this, QStringLiteral("tnoTotLinea"), -999999999999999.0, 999999999999999.0);
    tnoTotLinea->setEnabled(false);
    tnoTotLinea->setValue(montoLinea);
    grilla->addWidget(tnoTotLinea, 0, 1);
    grilla->addWidget(operador(this, "+"), 0, 2);
    grilla->addWidget(etiqueta(this, Label, 1, QStringLiteral("Detalles")), 1, 0);
    grilla->addWidget(etiqueta(this, Label, 2, QStringLiteral("Monto")), 1, 1);
    // The sign belongs to the row, not to the amount: both adjustments start at 0, row 0 is the
    // one added and row 1 the one subtracted. detalle() and the loading below rely on the same
    // order.
    const char* const signos[] = {"+", "-"};
    for (int i = 0; i < 2; ++i) {
        tglGlosa[i] = new TextGeneral(this);
        tglGlosa[i]->setObjectName(QStringLiteral("tglGlosa(%1)").arg(i));
        tglGlosa[i]->setMaxLength(16);
        tnoAjuste[i] = vt::dialogs::amountField(this, QStringLiteral("tnoAjuste(%1)").arg(i), 0, 99999999999.0);
        tnoAjuste[i]->setMaxLength(18);
        // The total is refreshed when an adjustment loses focus, not at each key.
        connect(tnoAjuste[i], &TextNumero::LostFocus, this, &Dbx16::CalcularTotalFinalExp);
        grilla->addWidget(tglGlosa[i], 2 + i, 0);
        grilla->addWidget(tnoAjuste[i], 2 + i, 1);
        grilla->addWidget(operador(this, signos[i]), 2 + i, 2);
    }
    grilla->addWidget(etiqueta(this, Label, 8, QStringLiteral(" Total :")), 4, 0, Qt::AlignRight);
    tnoTotFinal = vt::dialogs::amountField(this, QStringLiteral("tnoTotFinal"), 0, 999999999999999.0);
    tnoTotFinal->setEnabled(false);
    grilla->addWidget(tnoTotFinal, 4, 1);
    grilla->addWidget(operador(this, "="), 4, 2);
    grilla->setColumnMinimumWidth(0, 220);
    grilla->setColumnMinimumWidth(1, 150);

    Aceptar = vt::dialogs::pictureButton(this, QStringLiteral("Aceptar"), QStringLiteral("Aceptar"));
    Cancelar = vt::dialogs::pictureButton(this, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"));
    BtElim = vt::dialogs::pictureButton(this, QStringLiteral("BtElim"), QStringLiteral("Eliminar"));
    connect(Aceptar, &BtnTR::Click, this, &Dbx16::Aceptar_Click);
    connect(Cancelar, &BtnTR::Click, this, &Dbx16::Cancelar_Click);
    connect(BtElim, &BtnTR::Click, this, &Dbx16::BtElim_Click);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    botones->addWidget(BtElim);
    vt::dialogs::addHelpButtons(this, botones);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(grilla);
    raiz->addLayout(botones);
    // Tab goes from each gloss to its own amount and then to the next row.
    setTabOrder(tglGlosa[0], tnoAjuste[0]);
    setTabOrder(tnoAjuste[0], tglGlosa[1]);
    setTabOrder(tglGlosa[1], tnoAjuste[1]);

    // existe tells a month without a stored detail from one that has it; in the first case the
    // glosses stay empty.
    vt::exchange::DetalleCredito d;
    bool existe = false;
    vt::db::Error err;
    // A row that cannot be read opens the window empty.
    if (vt::exchange::loadCreditDetail(gMesTrabajo, linea, d, existe, err) && existe) {
        tglGlosa[0]->setText(d.glosaMas);
        tglGlosa[1]->setText(d.glosaMenos);
        tnoAjuste[0]->setValue(d.ajusteMas);
        tnoAjuste[1]->setValue(d.ajusteMenos);
    }
    // Needed even when no row was loaded: setting the fields from code is not a loss of focus, and
    // the total has to start from the line amount.
    CalcularTotalFinalExp();
}

// The values follow the order of the structure's members: both glosses, then both amounts, the
// added one first each time. Swapping two of the same type would still compile and would exchange
// the added and the subtracted side.
vt::exchange::DetalleCredito Dbx16::detalle() const
{
    return {tglGlosa[0]->text(), tglGlosa[1]->text(), TextoAReal(tnoAjuste[0]->text()),
            TextoAReal(tnoAjuste[1]->text())};
}

// The only place that writes the total. It works from the displayed texts, so running it again
// without changes gives the same figure.
void Dbx16::CalcularTotalFinalExp()
{
    tnoTotFinal->setValue(vt::exchange::creditTotal(TextoAReal(tnoTotLinea->text()), detalle()));
}

// Empties the adjustments on screen only. The stored row is not touched until Aceptar_Click saves,
// so cancelling afterwards keeps the stored detail.
void Dbx16::BtElim_Click()
{
    const auto d = detalle();
    // With both amounts at 0 and both glosses empty there is nothing to remove, so it beeps
    // instead of asking.
    if (d.ajusteMas == 0 && d.ajusteMenos == 0 && d.glosaMas.isEmpty() && d.glosaMenos.isEmpty()) {
        vt::msg::beep();
        return;
    }
    if (vt::msg::MsgBox(QStringLiteral("¿Está seguro que desea eliminar los detalles?"), vt::msg::Buttons::YesNo,
                        vt::msg::Icon::Exclamation, vt::msg::programTitle(), 2)
        == vt::msg::Answer::Yes) {
        for (int i = 0; i < 2; ++i) {
            tglGlosa[i]->clear();
            tnoAjuste[i]->setValue(0);
        }
    }
    CalcularTotalFinalExp();
}

// Recalculates first, because the amount being typed may not have lost focus yet and the total
// handed back must include it.
void Dbx16::Aceptar_Click()
{
    CalcularTotalFinalExp();
    vt::db::Error err;
    if (!vt::exchange::saveCreditDetail(gMesTrabajo, linea_, detalle(), err)) {
        vt::msg::MsgBox(QStringLiteral("Error ") + QString::number(err.number) + QStringLiteral(": ") + err.text,
                        vt::msg::Buttons::Ok, vt::msg::Icon::Critical, vt::msg::programTitle());
        // The window stays open with the typed data, and neither the answer nor the final amount
        // is set.
        return;
    }
    // Set only after the detail is stored, so an answer of 1 tells the caller both that the row
    // was saved and that montoFinal() holds its total.
    montoFinal_ = TextoAReal(tnoTotFinal->text());
    respuesta_ = 1;
    accept();
}

// Any answer other than 1 makes the caller keep the figure it had; the typed adjustments are
// dropped without being stored.
void Dbx16::Cancelar_Click()
{
    respuesta_ = 2;
    reject();
}
