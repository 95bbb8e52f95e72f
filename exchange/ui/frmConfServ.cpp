// The Internet connection settings: proxy address, proxy port and connection time-out, shown from the
// session's values and, on acceptance, written to BVREEL.INI section "INTERNET" and put back into the
// session, where every exchange request takes them.

#include "exchange/ui/frmConfServ.h"

#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "common/ui/PictureButtons.h"
#include "platform/ini/Ini.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/ExchangeState.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Keys a field lets through: the proxy everything but Enter, the port digits and Backspace.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QObject* parent, bool soloDigitos) : QObject(parent), soloDigitos_(soloDigitos) {}
    // Returning true discards the key; returning false lets the field handle it.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return QObject::eventFilter(o, e);
        // The cast is valid only because other event types have already left above.
        const auto* k = static_cast<QKeyEvent*>(e);
        // Tested before the digits rule, so Enter is discarded in both fields and does not press a
        // dialog button.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            return true;
        // For the proxy the filter ends here and the key goes through. For the port, Tab and
        // Backtab must pass too, or the keyboard could not leave the field.
        if (!soloDigitos_ || k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
            return false;
        // Moving and deleting keys carry no text; they stay the field's own.
        if (k->text().isEmpty())
            return false;
        // Lets through exactly one ASCII digit: "5" passes, "a" is discarded. isDigit also accepts
        // the digits of other scripts, hence the limit of 128.
        return !(k->text().size() == 1 && k->text().at(0).isDigit() && k->text().at(0).unicode() < 128);
    }

private:
    bool soloDigitos_;
};

// The leading number of a text, as the classic Val read it; 0 when there is none.
double valorInicial(const QString& texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // A sign counts only in first position, so "3-4" stops at 3.
    while (n < t.size()
           && (t.at(n).isDigit() || (n == 0 && (t.at(n) == QLatin1Char('-') || t.at(n) == QLatin1Char('+')))))
        ++n;
    return t.left(n).toDouble();
}

} // namespace

// Builds the text from the code and the limits the caller passes, so the message follows the
// limits set on the field.
QString vt::exchange::connectionTimeoutMessage(int32_t codigo, double minimo, double maximo)
{
    // Groups thousands, shows no decimals and puts negatives in parentheses. A minimum of 1 ends
    // the message with "1.".
    const QString patron = QStringLiteral("#,##0;(#,##0)");
    switch (codigo) {
    case vt::kTextNumeroNotNumeric: return QStringLiteral("El ingreso debe ser numérico.");
    case vt::kTextNumeroHasDecimals: return QStringLiteral("El ingreso debe ser numérico, sin Decimales.");
    case vt::kTextNumeroAboveMaximum:
        return QStringLiteral("El valor máximo aceptado es ") + vt::locale::Format(maximo, patron) + QLatin1Char('.');
    case vt::kTextNumeroBelowMinimum:
        return QStringLiteral("El valor mínimo aceptado es ") + vt::locale::Format(minimo, patron) + QLatin1Char('.');
    default: return QString();
    }
}

// The fields are filled from the session's values, not from the INI file, so the window shows what
// is in use now.
frmConfServ::frmConfServ(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfServ"));
    setWindowTitle(QStringLiteral("Configuración del Servidor Proxy"));
    Frame1 = new QGroupBox(QStringLiteral("Servidor Proxy"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtProxy = new QLineEdit(Frame1);
    txtProxy->setObjectName(QStringLiteral("txtProxy"));
    txtProxy->setMinimumWidth(240);
    // Each filter belongs to its field and is deleted with it.
    txtProxy->installEventFilter(new FiltroTeclas(txtProxy, false));
    txtPuerto = new QLineEdit(Frame1);
    txtPuerto->setObjectName(QStringLiteral("txtPuerto"));
    txtPuerto->setMaximumWidth(90);
    txtPuerto->installEventFilter(new FiltroTeclas(txtPuerto, true));
    tnoTiempo = new TextNumero(Frame1);
    tnoTiempo->setObjectName(QStringLiteral("tnoTiempo"));
    tnoTiempo->setDecimales(0);
    tnoTiempo->setMinimo(1);
    tnoTiempo->setMaximo(999999999);
    // Nine characters are exactly enough for the maximum, 999999999; the two limits should change
    // together.
    tnoTiempo->setMaxLength(9);
    tnoTiempo->setNavegar(false);
    tnoTiempo->setMaximumWidth(120);
    connect(tnoTiempo, &TextNumero::Error, this, &frmConfServ::tnoTiempo_Error);

    auto* form = new QFormLayout(Frame1);
    form->addRow(QStringLiteral("Dirección del Proxy a Utilizar   "), txtProxy);
    form->addRow(QStringLiteral("Puerto"), txtPuerto);
    form->addRow(QStringLiteral("Tiempo de Conexión [seg.]"), tnoTiempo);

    cmdAceptar = new BtnTR(this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setCaption(QStringLiteral("Aceptar"));
    cmdAceptar->setFixedSize(cmdAceptar->size());
    cmdCancelar = new BtnTR(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setCaption(QStringLiteral("Cancelar"));
    cmdCancelar->setFixedSize(cmdCancelar->size());
    connect(cmdAceptar, &BtnTR::Click, this, &frmConfServ::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &frmConfServ::cmdCancelar_Click);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(Frame1);
    todo->addLayout(botones);
    QWidget::setTabOrder(txtProxy, txtPuerto);
    QWidget::setTabOrder(txtPuerto, tnoTiempo);

    txtProxy->setText(gProxyDireccion);
    txtPuerto->setText(gProxyPuerto);
    // The session keeps the time-out as text, so its leading number is taken for the numeric
    // field.
    tnoTiempo->setValue(valorInicial(gProxyTiempo));
    txtProxy->setFocus();
}

// Code 0 means no error and is ignored. Otherwise the user sees the reason and the field is reset.
void frmConfServ::tnoTiempo_Error(int32_t codigo)
{
    if (codigo == 0)
        return;
    vt::msg::beep();
    vt::msg::MsgBox(vt::exchange::connectionTimeoutMessage(codigo, tnoTiempo->minimo(), tnoTiempo->maximo()),
                    vt::msg::Buttons::Ok, vt::msg::Icon::Information);
    // 1 is the minimum set in the constructor, so the field is left with an accepted value.
    tnoTiempo->setText(QStringLiteral("1"));
}

// The same trimmed texts go to the file and to the session, so the new values apply at once and
// match what is stored.
void frmConfServ::cmdAceptar_Click()
{
    const QString proxy = txtProxy->text().trimmed();
    const QString puerto = txtPuerto->text().trimmed();
    // Passing through an integer gives plain digits. QString::number on the double itself keeps
    // six significant digits and would turn 999999999 into "1e+09".
    const QString tiempo = QString::number(static_cast<qlonglong>(tnoTiempo->value()));
    const QString ini = QStringLiteral("BVREEL.INI");
    const QString seccion = QStringLiteral("INTERNET");
    vt::ini::writeString(ini, seccion, QStringLiteral("PROXY"), proxy);
    vt::ini::writeString(ini, seccion, QStringLiteral("PUERTO"), puerto);
    vt::ini::writeString(ini, seccion, QStringLiteral("TIMEOUT"), tiempo);
    gProxyDireccion = proxy;
    gProxyPuerto = puerto;
    gProxyTiempo = tiempo;
    accept();
}

// Leaves the file and the session as they were.
void frmConfServ::cmdCancelar_Click() { reject(); }
