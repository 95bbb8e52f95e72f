// The proportional non-recoverable VAT of one kind of received document: the amount is stored as a monthly
// value of the purchases book and the credit that remains goes back to the opener. Its rules are in
// shell/NonRecoverableVat.h.

#include "shell/ui/frmIvaProIrre.h"

#include "books/store/Establecimientos.h"
#include "books/store/ValoresMensuales.h"
#include "common/ui/InputControls.h"
#include "form29/ui/FieldErrors.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/DialogProperties.h"
#include "shell/NonRecoverableVat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Edits three linked amounts: the total credit, the non-recoverable part and the credit that
// remains. Whenever one of the fields loses focus, the second amount is capped against the first
// and the third is computed again. Accepting repeats that step, stores the second amount for the
// month and branch in the session, and leaves the result in valores_. showNonRecoverableVat
// carries the values in from the dialog's property map and the result back to it. This book number
// must be the same for reading, saving and the entry type check.
constexpr int16_t kLibroCompras = 3;
}

// valores is copied, so the opener sees no change until it reads the result back after the window
// closes.
frmIvaProIrre::frmIvaProIrre(const Valores& valores, QWidget* parent) : QDialog(parent), valores_(valores)
{
    setObjectName(QStringLiteral("frmIvaProIrre"));
    setWindowTitle(QStringLiteral("IVA Crédito Fiscal"));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto etiqueta = [this](const QString& nombre, const QString& texto) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(nombre);
        return l;
    };
    g->addWidget(etiqueta(QStringLiteral("LblDetalle(1)"), QStringLiteral("Concepto")), 0, 0);
    g->addWidget(etiqueta(QStringLiteral("LblDetalle(2)"), QStringLiteral("Impuesto")), 0, 1, Qt::AlignRight);
    const QString textos[] = {QStringLiteral(" Total IVA C.F. del giro"),
                              QStringLiteral(" MENOS : IVA Proporcional Irrecuperable "), valores_.cConcepto + ' '};
    // Row i of the grid body is tnoMonto_[i]: 0 total, 1 non-recoverable, 2 remainder. The
    // remainder's label carries the concept handed in by the opener.
    for (int i = 0; i < 3; ++i) {
        QLabel* l = i == 2 ? etiqueta(QStringLiteral("LblDetalle(0)"), textos[i])
                           : etiqueta(QStringLiteral("Label%1").arg(i + 1), textos[i]);
        auto* n = new TextNumero(this);
        n->setObjectName(QStringLiteral("tnoMonto(%1)").arg(i));
        n->setDecimales(0);
        n->setMinimo(0);
        n->setMaximo(999999999999999.0);
        n->setMinimumWidth(130);
        l->setBuddy(n);
        g->addWidget(l, i + 1, 0);
        g->addWidget(n, i + 1, 1);
        tnoMonto_[i] = n;
        // All three fields share the handler. A change to the total can bring the cap into play,
        // and anything typed in the remainder is replaced by the computed value.
        connect(n, &TextNumero::LostFocus, this, &frmIvaProIrre::tnoMonto_LostFocus);
        connect(n, &TextNumero::Error, this, [n](int32_t codigo) { vt::f29::answerFieldError(n, codigo); });
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    raiz->addLayout(botones);
    connect(aceptar, &QPushButton::clicked, this, &frmIvaProIrre::cmdAceptar_Click);
    connect(cancelar, &QPushButton::clicked, this, &frmIvaProIrre::cmdCancelar_Click);

    // Form_Load
    double guardado = 0;
    // guardado starts at 0, so the field shows 0 if the call leaves it untouched.
    LeeValorMensual(kLibroCompras, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, valores_.cCampoBueno, guardado);
    tnoMonto_[0]->setValue(valores_.dValueIni);
    tnoMonto_[1]->setValue(guardado);
    // Must follow both setValue calls, because it reads the fields and not valores_.
    CalculaResultado();
    // Entry type 1 locks the non-recoverable amount; the stored figure is still shown and still
    // counts in the remainder.
    if (TipoIngresoLibro(gSesionLibros.nlNumItemSuc, gSesionLibros.nMes, kLibroCompras) == 1)
        tnoMonto_[1]->setEnabled(false);
}

void frmIvaProIrre::CalculaResultado()
{
    tnoMonto_[2]->setValue(vt::shell::remainingCredit(tnoMonto_[0]->value(), tnoMonto_[1]->value()));
}

void frmIvaProIrre::tnoMonto_LostFocus()
{
    // The cap depends on the total as it stands in the field now, not on the one the window opened
    // with.
    const auto tope = vt::shell::capNonRecoverable(tnoMonto_[0]->value(), tnoMonto_[1]->value());
    if (tope.capped) {
        vt::msg::beep();
        vt::msg::MsgBox(QStringLiteral("El monto IVA Proporcional Irrecuperable no puede ser superior al Monto del IVA "
                                       "por concepto de Factura recibidas del giro\nSe ajustará su valor al TOPE "
                                       "MAXIMO permitido."),
                        vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, vt::msg::programTitle());
        tnoMonto_[1]->setValue(tope.monto);
    }
    // Runs whether or not the amount was capped, and after the correction, so the remainder
    // matches the figure on screen.
    CalculaResultado();
}

void frmIvaProIrre::cmdAceptar_Click()
{
    // A typed amount counts even when the focus never left its field.
    tnoMonto_LostFocus();
    // Saved after the check above, so the amount that reaches the book is the capped one.
    GrabaValorMensual(kLibroCompras, gSesionLibros.nMes, gSesionLibros.nlNumItemSuc, valores_.cCampoBueno,
                      tnoMonto_[1]->value());
    // A negative difference returns 0: a total of 1000 less 300 is 700, so the remainder field is
    // returned, while 300 less 1000 would return 0.
    valores_.dValueFin = tnoMonto_[0]->value() - tnoMonto_[1]->value() >= 0 ? tnoMonto_[2]->value() : 0;
    accept();
}

void frmIvaProIrre::cmdCancelar_Click() { reject(); }

namespace vt::shell {

// The opener fills the properties first and reads dValueFin afterwards. An absent key becomes an
// empty text or 0.
void showNonRecoverableVat()
{
    QVariantMap& p = vt::session::dialogProperties(QStringLiteral("frmIvaProIrre"));
    // The values are given by position, so their order must match the members of Valores.
    frmIvaProIrre ventana(
        {p.value(QStringLiteral("cConcepto")).toString(), p.value(QStringLiteral("cCampoBueno")).toString(),
         p.value(QStringLiteral("dValueIni")).toDouble(), p.value(QStringLiteral("dValueFin")).toDouble()});
    vt::msg::runModal(ventana);
    // Written after a cancel too. Just cmdAceptar_Click changes the final value, so a cancelled
    // window puts back the number that came in.
    p[QStringLiteral("dValueFin")] = ventana.valores().dValueFin;
}

} // namespace vt::shell
