// The dialog that splits the non-business sales of lines 4, 6 and 7 (invoices, debit notes, credit notes)
// into document counts and VAT amounts, over the printing's figures gVentasActividadF29, checked against
// the printed value of code 717.

#include "form29/pages/L4L6L7_NG.h"

#include "common/Conversions.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "form29/OldPageRules.h"
#include "form29/pages/PageWindow.h"
#include "platform/msg/Messages.h"
#include "session/PrintState.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

// A whole-number cell that takes no negative amount. The upper limit differs by column: 99999999
// for the document counts and 999999999999 for the VAT amounts.
TextNumero* cell(QWidget* parent, const QString& name, double maximo)
{
    auto* c = new TextNumero(parent);
    c->setObjectName(name);
    c->setDecimales(0);
    c->setMinimo(0);
    c->setMaximo(maximo);
    c->setNavegar(false);
    c->setAlignment(Qt::AlignRight);
    c->setMinimumWidth(130);
    return c;
}

BtnTR* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new BtnTR(parent);
    b->setObjectName(QLatin1String(name));
    b->loadStoredProperties(caption, true, 0);
    // The button draws at its picture's size; a layout must not shrink it away.
    b->setFixedSize(94, 36);
    return b;
}

} // namespace

// Builds one row of cells for each index of tnoDoc and tnoIva, connects the buttons and the
// refusal messages, and ends in Limpiar, so the dialog opens with the current figures. cmdCerrar
// writes nothing back; only Aceptar_Click does.
L4L6L7_NG::L4L6L7_NG(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("L4L6L7_NG"));
    setWindowTitle(QStringLiteral("Ingreso de Datos que no son del Giro"));

    auto* grid = new QGridLayout;
    grid->addWidget(
        label(this, "Label1", "Indique los montos de facturas, notas de crédito y notas de débito que no son del giro"),
        0, 0, 1, 3);
    grid->addWidget(label(this, "Label(12)", "N° Docs. emitidos"), 1, 1, Qt::AlignRight);
    grid->addWidget(label(this, "Label(5)", "IVA"), 1, 2, Qt::AlignRight);
    const struct {
        const char* name;
        const char* text;
    } filas[] = {{"Label(14)", "Linea 4 Facturas que no son del Giro"},
                 {"Label(0)", "Linea 6 Notas de Dédito que no son del Giro"},
                 {"Label(1)", "Linea 7 Notas de Crédito que no son del Giro"}};
    for (int i = 0; i < 3; ++i) {
        // The prompt and the column heads fill grid rows 0 and 1, so index i goes to row i + 2.
        grid->addWidget(label(this, filas[i].name, filas[i].text), i + 2, 0);
        tnoDoc[i] = cell(this, QStringLiteral("tnoDoc(%1)").arg(i), 99999999);
        tnoIva[i] = cell(this, QStringLiteral("tnoIva(%1)").arg(i), 999999999999);
        grid->addWidget(tnoDoc[i], i + 2, 1);
        grid->addWidget(tnoIva[i], i + 2, 2);
    }
    // Tab runs across each row and then down: tnoDoc(0), tnoIva(0), tnoDoc(1) and so on. Index 0
    // has no cell before it, so its first call names tnoDoc(0) itself.
    for (int i = 0; i < 3; ++i) {
        setTabOrder(i == 0 ? static_cast<QWidget*>(tnoDoc[0]) : tnoIva[i - 1], tnoDoc[i]);
        setTabOrder(tnoDoc[i], tnoIva[i]);
    }

    Aceptar = button(this, "Aceptar", QStringLiteral("&Aceptar"));
    cmdCerrar = button(this, "cmdCerrar", QStringLiteral("&Cerrar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(Aceptar);
    botones->addWidget(cmdCerrar);

    auto* todo = new QVBoxLayout(this);
    todo->addLayout(grid);
    todo->addLayout(botones);

    connect(Aceptar, &BtnTR::Click, this, &L4L6L7_NG::Aceptar_Click);
    connect(cmdCerrar, &BtnTR::Click, this, &QDialog::reject);
    // Refused typing: the amount cells' message, and the cell back to 0.
    for (auto* c : {tnoDoc[0], tnoDoc[1], tnoDoc[2], tnoIva[0], tnoIva[1], tnoIva[2]})
        connect(c, &TextNumero::Error, c, [c](int32_t numero) {
            // Error number 0 is passed over without a message or a reset.
            if (numero == 0)
                return;
            vt::msg::beep();
            vt::msg::MsgBox(vt::pages::errorText(numero), vt::msg::Buttons::Ok, vt::msg::Icon::Information,
                            vt::msg::programTitle());
            c->setText(QStringLiteral("0"));
        });

    // The size has to be settled before the centring below uses width() and height(). On an
    // available area 1920 wide starting at 0, a dialog 600 wide gets its left edge at (1920 - 600)
    // / 2 = 660. Adding r.left() and r.top() keeps it on its own screen when that area does not
    // start at 0.
    adjustSize();
    if (auto* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + (r.height() - height()) / 2);
    }
    Limpiar();
}

// The zeros are only a first step: the cells end up with the figures, column 0 as the count and
// column 2 as the VAT. Column 1 is not shown here.
void L4L6L7_NG::Limpiar()
{
    for (int i = 0; i < 3; ++i) {
        tnoDoc[i]->setText(QStringLiteral("0"));
        tnoIva[i]->setText(QStringLiteral("0"));
    }
    for (int i = 0; i < 3; ++i) {
        tnoDoc[i]->setValue(gVentasActividadF29[i][0]);
        tnoIva[i]->setValue(gVentasActividadF29[i][2]);
    }
}

// Checks the figures in gVentasActividadF29, not the cells, so Aceptar_Click has to copy the cells
// there first.
void L4L6L7_NG::Validar(bool& resultado)
{
    const auto r = vt::f29::checkNonBusinessSplit(gVentasActividadF29, gValoresImpresionF29);
    if (!r.valido)
        vt::msg::MsgBox(r.mensaje, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
    resultado = r.valido;
}

void L4L6L7_NG::Aceptar_Click()
{
    // An empty cell counts as 0; the figures are kept even when the check refuses them.
    for (int i = 0; i < 3; ++i) {
        // Column 1 of the row keeps its value.
        gVentasActividadF29[i][0] = TextoAReal(tnoDoc[i]->text());
        gVentasActividadF29[i][2] = TextoAReal(tnoIva[i]->text());
    }
    bool valido = false;
    Validar(valido);
    // After a refusal the dialog stays open with the typed amounts, ready to be corrected and
    // accepted again.
    if (valido)
        accept();
}
