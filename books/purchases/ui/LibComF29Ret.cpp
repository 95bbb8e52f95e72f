// The month's Form 29 items of the flour or meat withholding borne on purchases: the month's withholding,
// the remainder carried in UTM, the imputations, the refund asked and the remainder carried into the next
// month. Its rules are in books/purchases/RetencionesCompras.h.

#include "books/purchases/ui/LibComF29Ret.h"

#include "books/purchases/LibroCompras.h"
#include "books/purchases/RetencionesCompras.h"
#include "books/store/ValoresMensuales.h"
#include "common/Conversions.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "platform/msg/Messages.h"
#include "session/BooksState.h"
#include "session/Parameters.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

using vt::books::purchases::retencionTipo;

namespace {

// Shows one month's withholding figures, lets at most two of them be edited, and stores the result
// on Aceptar. The boxes are the working state: each calculation step reads what the step before
// wrote into them, so the steps must run in the order previous remainder, imputations, next
// remainder. Opening loads the figures from the purchases column and the monthly values and runs
// that chain. Leaving an editable box runs it again, with the refund held to the imputations.
// Aceptar then writes the two entered figures for this month, and the new remainder under the next
// month.
constexpr double kMax15 = 999999999999999.0;
constexpr int kAnchoCaja = 130;
constexpr int kAnchoCorchete = 70;

// The limits are set here because the field reports its errors against them, and errorCampo quotes
// the maximum in its general message.
TextNumero* caja(QWidget* padre, const char* nombre, int decimales, double minimo, double maximo)
{
    auto* n = new TextNumero(padre);
    n->setObjectName(QLatin1String(nombre));
    n->setDecimales(decimales);
    n->setMinimo(minimo);
    n->setMaximo(maximo);
    n->setFixedWidth(kAnchoCaja);
    return n;
}

QLabel* corchete(QWidget* padre, const QString& texto)
{
    auto* l = new QLabel(texto, padre);
    l->setFixedWidth(kAnchoCorchete);
    return l;
}

// A caption with its box and bracket at the right-hand column.
QHBoxLayout* fila(QWidget* padre, const QString& texto, TextNumero* n, const QString& marca, const QString& medio = {})
{
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(texto, padre));
    h->addStretch(1);
    if (!medio.isEmpty())
        h->addWidget(new QLabel(medio, padre));
    h->addWidget(n);
    h->addWidget(corchete(padre, marca));
    return h;
}

// A frame with the number of UTM times the UTM value equal to the pesos.
QGroupBox* marco(QWidget* padre, const QString& titulo, TextNumero* nro, TextNumero* valor, TextNumero* pesos,
                 const QString& marca)
{
    // The boxes arrive as children of the dialog; placing them in this group's layout makes the
    // group their parent. The dialog's pointers remain valid because the group itself belongs to
    // the dialog.
    auto* g = new QGroupBox(titulo, padre);
    auto* h = new QHBoxLayout(g);
    h->addWidget(new QLabel(QStringLiteral(" Nro. U.T.M."), g));
    h->addWidget(nro);
    h->addWidget(new QLabel(QStringLiteral("x"), g));
    h->addWidget(new QLabel(QStringLiteral("Valor U.T.M."), g));
    h->addWidget(valor);
    h->addStretch(1);
    h->addWidget(new QLabel(QStringLiteral("="), g));
    h->addWidget(pesos);
    h->addWidget(corchete(g, marca));
    return g;
}

} // namespace

// The order matters: the boxes must exist before the layouts take them, and the calculated boxes
// are locked before loading. Loading comes last, so ndImputa already holds a figure when the
// constructor returns.
LibComF29Ret::LibComF29Ret(int nMode, int nTipoRetencion, QWidget* parent)
    : QDialog(parent), nMode_(nMode), nTipoRetencion_(nTipoRetencion)
{
    setObjectName(QStringLiteral("LibComF29Ret"));
    setWindowTitle(QString::fromUtf8("Retención o Recargo del Tipo"));
    tnoRetencion = caja(this, "tnoRetencion", 2, -kMax15, kMax15);
    TnoRemAntNro = caja(this, "TnoRemAntNro", 5, 0, kMax15);
    tnoRemAntValor = caja(this, "tnoRemAntValor", 0, 0, kMax15);
    tnoRemAnt = caja(this, "tnoRemAnt", 2, 0, kMax15);
    // The withholding may be negative, so the imputations that add it to the previous remainder
    // need a negative minimum too; the refund and the UTM counts start at 0.
    tnoImputaciones = caja(this, "tnoImputaciones", 2, -kMax15, kMax15);
    tnoDevolucion = caja(this, "tnoDevolucion", 2, 0, kMax15);
    tnoRemSigNro = caja(this, "tnoRemSigNro", 5, 0, kMax15);
    tnoRemSigValor = caja(this, "tnoRemSigValor", 0, 0, kMax15);
    tnoRemSig = caja(this, "tnoRemSig", 0, -kMax15, kMax15);
    // Lengths in characters, the decimal mark included.
    tnoRetencion->setMaxCharacters(11);
    // With 5 decimals and the mark counted, 9 characters leave room for three whole digits, as in
    // 123.45678.
    TnoRemAntNro->setMaxCharacters(9);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(
        fila(this, QString::fromUtf8("Retención Soportada en el Mes"), tnoRetencion, QStringLiteral("[A]")));
    raiz->addWidget(marco(this, QStringLiteral("Remanente Mes Anterior"), TnoRemAntNro, tnoRemAntValor, tnoRemAnt,
                          QStringLiteral("[B]")));
    raiz->addLayout(fila(this, QStringLiteral("Menos : Imputaciones al Iva a Pagar"), tnoImputaciones,
                         QStringLiteral("[C]"), QStringLiteral("[A] + [B]")));
    raiz->addLayout(
        fila(this, QString::fromUtf8("Menos : Devolución Solicitada"), tnoDevolucion, QStringLiteral("[D]")));
    raiz->addWidget(marco(this, QStringLiteral("Remanente Mes Siguiente"), tnoRemSigNro, tnoRemSigValor, tnoRemSig,
                          QStringLiteral("[C] - [D]")));

    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdCerrar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cmdCerrar->setObjectName(QStringLiteral("cmdCerrar"));
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCerrar);
    botones->addWidget(cmdCancelar);
    botones->addStretch(1);
    raiz->addLayout(botones);
    // The values are stored before ndImputa is renewed and the dialog closes, so a caller that
    // sees it accepted finds both done.
    connect(cmdAceptar, &QPushButton::clicked, this, [this] {
        GrabarValoresRetencion();
        ndImputa = tnoImputaciones->value();
        accept();
    });
    // Cancelar and Cerrar end alike: nothing is stored, and ndImputa keeps the figure it got on
    // loading.
    connect(cmdCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCerrar, &QPushButton::clicked, this, &QDialog::reject);

    // Every box is watched, but only two have leaving rules of their own in eventFilter; for the
    // others the filter just turns a valid zero into a plain "0".
    for (TextNumero* n : {tnoRetencion, TnoRemAntNro, tnoRemAntValor, tnoRemAnt, tnoImputaciones, tnoDevolucion,
                          tnoRemSigNro, tnoRemSigValor, tnoRemSig})
        n->installEventFilter(this);
    for (TextNumero* n : {tnoDevolucion, TnoRemAntNro, tnoRemSigNro})
        connect(n, &TextNumero::Error, this, [this, n](int32_t codigo) { errorCampo(n, codigo); });

    PrepararVentana();
    CargarValoresRetencion();
}

// Appends the suffix of the withholding kind to the title already set, so it must run once only
// and after setWindowTitle.
void LibComF29Ret::PrepararVentana()
{
    setWindowTitle(windowTitle() + QLatin1String(retencionTipo(nTipoRetencion_).sufijo));
    // These seven are filled by code alone, whatever the mode; only TnoRemAntNro and tnoDevolucion
    // can remain open for entry.
    for (TextNumero* n :
         {tnoRetencion, tnoRemAntValor, tnoRemAnt, tnoImputaciones, tnoRemSigNro, tnoRemSigValor, tnoRemSig})
        n->setEnabled(false);
    if (nMode_ == 0) {
        TnoRemAntNro->setEnabled(false);
        tnoDevolucion->setEnabled(false);
        cmdAceptar->hide();
        cmdCancelar->hide();
        cmdCerrar->show();
    } else if (nMode_ == 1) {
        // A nonzero nLibroOtroOrigen locks the two entry boxes even in mode 1, while Aceptar and
        // Cancelar are still shown.
        if (gSesionLibros.nLibroOtroOrigen != 0) {
            TnoRemAntNro->setEnabled(false);
            tnoDevolucion->setEnabled(false);
        }
        cmdAceptar->show();
        cmdCancelar->show();
        cmdCerrar->hide();
    }
}

// Each figure comes back through v, which is set to 0 before every call so that one that leaves it
// untouched shows 0 and not the previous figure. The mode number is passed on as the scope of the
// sums.
void LibComF29Ret::CargarValoresRetencion()
{
    const auto& tipo = retencionTipo(nTipoRetencion_);
    const int16_t alcance = static_cast<int16_t>(nMode_);
    const int16_t mes = gSesionLibros.nMes;
    const int32_t sucursal = gSesionLibros.nlNumItemSuc;
    double v = 0;
    SumarColumnaCompras(alcance, mes, sucursal, QLatin1String(tipo.columna), v);
    tnoRetencion->setValue(v);
    v = 0;
    SumaValorMensual(alcance, 3, mes, sucursal, QLatin1String(tipo.claveNumUtm), v, 0);
    TnoRemAntNro->setValue(v);
    v = 0;
    SumaValorMensual(alcance, 3, mes, sucursal, QLatin1String(tipo.claveDevolucion), v, 0);
    tnoDevolucion->setValue(v);
    // The UTM of the month after the month in work; element 13 is January of the next year.
    const int siguiente = vt::books::purchases::mesSiguienteRetencion(mes);
    // The range check keeps the index inside elements 0 to 13. Outside it the UTM counts as 0, and
    // the previous remainder in pesos then becomes 0 as well.
    const double utm = siguiente >= 0 && siguiente <= 13 ? gUtmImptoUnico[siguiente] : 0;
    // Both frames use the same UTM value, so the remainder brought in and the one carried out are
    // converted at one rate.
    tnoRemAntValor->setValue(utm);
    tnoRemSigValor->setValue(utm);
    Recalcular();
    // Set here too, so that a caller can read the imputations even if the dialog is never
    // accepted.
    ndImputa = tnoImputaciones->value();
}

// Each step depends on the box filled by the one before; another order would calculate with old
// figures.
void LibComF29Ret::Recalcular()
{
    CalcularRemanenteAnterior();
    CalcularImputaciones();
    CalcularRemanenteSiguiente();
}

// The calculation steps stop silently on an error and leave the boxes as they are.
void LibComF29Ret::CalcularRemanenteAnterior()
{
    try {
        // A negative count leaves the pesos box as it was. Otherwise the product is rounded to
        // whole pesos: 2.12345 UTM at 60000 gives 127407.
        if (TnoRemAntNro->value() >= 0)
            tnoRemAnt->setValue(Redondear(TnoRemAntNro->value() * tnoRemAntValor->value(), 0));
    } catch (const std::exception&) {
    }
}

void LibComF29Ret::CalcularImputaciones()
{
    try {
        // [A] + [B], rounded to whole pesos, so the decimals of the withholding end here: 10000.40
        // + 127407 = 137407.40 is shown as 137407.
        tnoImputaciones->setValue(Redondear(TextoAReal(tnoRetencion->text()) + TextoAReal(tnoRemAnt->text()), 0));
    } catch (const std::exception&) {
    }
}

void LibComF29Ret::CalcularRemanenteSiguiente()
{
    try {
        // Pesos and UTM come from a single result, so the two boxes of the next remainder always
        // change together. The UTM figure is the one that gets stored for the next month.
        const auto r = vt::books::purchases::remanenteSiguiente(
            TextoAReal(tnoImputaciones->text()), TextoAReal(tnoDevolucion->text()), TextoAReal(tnoRemSigValor->text()));
        tnoRemSig->setValue(r.pesos);
        tnoRemSigNro->setValue(r.numUtm);
    } catch (const std::exception&) {
    }
}

// Holds the refund to the limit given by the imputations. It changes only the refund box, so the
// caller must recalculate the next remainder afterwards, as both branches of eventFilter do.
void LibComF29Ret::AjustarDevolucion()
{
    const auto a = vt::books::purchases::ajustarDevolucion(tnoImputaciones->value(), tnoDevolucion->value());
    // Zero means that the refund fits: no sound, no message, and the box is left alone. The other
    // values differ only in the wording of the second sentence.
    if (a.aviso == 0)
        return;
    vt::msg::beep();
    const QString texto =
        QString::fromUtf8("La devolución solicitada no puede ser superior al valor de las imputaciones al IVA a pagar.")
        + QLatin1Char('\n')
        + (a.aviso == 1 ? QString::fromUtf8("Se ajustará su valor al tope máximo.")
                        : QString::fromUtf8("Se ajustará su valor al tope."));
    vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Exclamation, QStringLiteral("Retención o Recargo"));
    tnoDevolucion->setValue(a.devolucion);
}

// The count of UTM uses the same key for this month and for the next; only the month number tells
// the remainder brought in from the one carried out. Nothing is recalculated here, the boxes are
// stored as they stand.
void LibComF29Ret::GrabarValoresRetencion()
{
    const auto& tipo = retencionTipo(nTipoRetencion_);
    const int16_t mes = gSesionLibros.nMes;
    const int32_t sucursal = gSesionLibros.nlNumItemSuc;
    GrabaValorMensual(3, mes, sucursal, QLatin1String(tipo.claveNumUtm), TnoRemAntNro->value());
    GrabaValorMensual(3, mes, sucursal, QLatin1String(tipo.claveDevolucion), tnoDevolucion->value());
    // What the next month's dialog shows as its previous remainder.
    GrabaValorMensual(3, vt::books::purchases::mesSiguienteRetencion(mes), sucursal, QLatin1String(tipo.claveNumUtm),
                      tnoRemSigNro->value());
}

void LibComF29Ret::errorCampo(TextNumero* campo, int32_t codigo)
{
    // Remains empty for a code without a text of its own; such an error still sounds and resets
    // the field, but opens no message.
    QString texto;
    if (codigo == vt::kTextNumeroNotNumeric)
        texto = QString::fromUtf8("El ingreso debe ser numérico");
    else if (codigo == vt::kTextNumeroBelowMinimum)
        texto = QStringLiteral("El Monto debe ser Positivo");
    else if (codigo == vt::kTextNumeroAboveMaximum) {
        // The two entry boxes name themselves in the message; any other field gets the general
        // text with its own maximum.
        if (campo == tnoDevolucion)
            texto = QString::fromUtf8("Ud. a ingresado un monto correspondiente a Devolución Solicitada Superior al "
                                      "permitido.");
        else if (campo == TnoRemAntNro)
            texto = QString::fromUtf8("Ud. a ingresado una cantidad por Nº de UTM correspondiente a Remanente del mes "
                                      "anterior superior al permitido.");
        else
            texto = QString::fromUtf8("El Monto máximo aceptado es ") + RealATexto(campo->maximo());
    }
    if (codigo == 0)
        return;
    vt::msg::beep();
    if (!texto.isEmpty())
        vt::msg::MsgBox(texto, vt::msg::Buttons::Ok, vt::msg::Icon::Information);
    // Done after the message closes, so the field never keeps the refused entry.
    campo->setText(QStringLiteral("0"));
}

bool LibComF29Ret::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        auto* n = qobject_cast<TextNumero*>(watched);
        if (n) {
            // The field checks itself only after this filter; the leaving rules need its verdict first.
            if (n->Validate() && n->value() == 0)
                n->setText(QStringLiteral("0"));
            // A new count changes [B] and then [C], and with it the limit of the refund. With no
            // withholding and a UTM of 60000, going from 2 to 1 lowers [C] from 120000 to 60000,
            // so a refund of 100000 that fitted before must be checked again before [D] is
            // subtracted.
            if (n == TnoRemAntNro) {
                CalcularRemanenteAnterior();
                CalcularImputaciones();
                AjustarDevolucion();
                CalcularRemanenteSiguiente();
            } else if (n == tnoDevolucion) {
                // The refund does not enter into [C], so it can be adjusted first; the
                // recalculation then uses the corrected amount.
                AjustarDevolucion();
                Recalcular();
            }
        }
    }
    // The event is passed on so that the field still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}
