// The set-up advice the print dialog shows before a print, until the taxpayer turns it off: it recommends
// running the printer set-up of the print section first.

#include "printing/ui/PrtMsgCng.h"

#include "admin/Constante_CP.h"
#include "admin/SessionStart.h"
#include "platform/msg/Messages.h"
#include "session/PrintState.h"
#include "session/UserSession.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>

namespace {

// Pairs a print section's code with the name of its set-up option as it is quoted in the advice,
// quotes and trailing blank included.
struct OpcionSeccion {
    const char* seccion;
    const char* opcion;
};
// The count is fixed: a longer list does not compile until the 7 is raised, and a count above the
// number of entries would leave null pointers in the rest.
constexpr std::array<OpcionSeccion, 7> kOpciones = {{
    {"F29", "'Configurar Impresión Formulario 29' "},
    {"NOL", "'Configurar Impresión Libros Auxiliares' "},
    {"CER", "'Configurar Impresión Certificados' "},
    {"CCAF", "'Configurar Impresión Recaudación Electrónica' "},
    {"DOCPAGOCCAF", "'Configurar Impresión Documento de Pago' "},
    {"FACT", "'Configurar Impresión Facturación' "},
    {"F50", "'Configurar Impresión Formulario 50' "},
}};

} // namespace

// Builds the text from fixed paragraphs around the option name found for the section. With "F50"
// it recommends 'Configurar Impresión Formulario 50'.
QString vt::printing::setupAdviceText(const QString& seccion)
{
    // This general name stays when the section is empty or not in the table. The comparison is
    // case-sensitive, so "f29" would also end up here.
    QString opcion = QStringLiteral("'Configurar'");
    for (const auto& o : kOpciones) {
        // The codes are plain ASCII, but the option names carry accents and have to be read as
        // UTF-8.
        if (seccion == QLatin1String(o.seccion))
            opcion = QString::fromUtf8(o.opcion);
    }
    // One newline and two carriage returns. The dialog removes the carriage returns, so a pair of
    // these becomes two newlines, which show as one blank line between paragraphs.
    const QString salto = QStringLiteral("\n\r\r");
    return QStringLiteral("RECOMENDACION : Antes de iniciar la impresión de cualquiera de los Formularios, "
                          " recomendamos seleccionar la opción  ")
           + opcion
           + QStringLiteral("  en la pantalla siguiente,  y seguir cuidadosamente las indicaciones entregadas en este "
                            "proceso. ")
           + salto + salto
           + QStringLiteral("Debe tener presente que existen dos instancias de configuración una vez que Usted haya "
                            "seleccionado su impresora de trabajo:")
           + salto + salto
           + QStringLiteral("1. Los caracteres no se imprimen en el lugar correcto o la posición de la hoja no es la "
                            "correcta.")
           + salto + salto + QStringLiteral("2. No se imprime completamente al lado derecho o inferior.") + salto
           + salto
           + QStringLiteral("Si Usted desea asegurar un buen resultado en el proceso de impresión, recomendamos "
                            "REALIZAR AMBAS PRUEBAS.");
}

PrtMsgCng::PrtMsgCng(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PrtMsgCng"));
    setWindowTitle(QStringLiteral("Impresión"));
    setFixedSize(520, 330);
    vt::msg::beep();
    // The section is read once, during construction, so gSeccionImpresora must be set before the
    // dialog is created.
    LblMsg = new QLabel(vt::printing::setupAdviceText(gSeccionImpresora).remove(QLatin1Char('\r')), this);
    LblMsg->setObjectName(QStringLiteral("LblMsg"));
    LblMsg->setWordWrap(true);
    LblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblMsg->setGeometry(16, 12, 488, 250);
    chkMsg = new QCheckBox(QStringLiteral("¿ Desea que este mensaje no aparezca nuevamente ?"), this);
    chkMsg->setObjectName(QStringLiteral("chkMsg"));
    chkMsg->setGeometry(16, 280, 360, 24);
    cmdAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    cmdAceptar->setGeometry(404, 276, 100, 30);
    cmdAceptar->setDefault(true);
    connect(cmdAceptar, &QPushButton::clicked, this, [this] { cmdAceptar_Click(); });
}

// Stores the answer whichever way the box stands: ticked writes "1", which silences the advice,
// and unticked writes "0", which keeps it due.
void PrtMsgCng::cmdAceptar_Click()
{
    Constante_CP c;
    // A failed write is reported but does not hold the user here: the dialog closes all the same
    // and the stored setting decides about the next time.
    if (!c.Actualizar(gIdContribuyente, gIdProducto, QStringLiteral("MsgEXP"),
                      chkMsg->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("INTEGER")))
        vt::msg::MsgBox(QStringLiteral("No se pudo guardar la preferencia del mensaje."), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Exclamation);
    accept();
}

// Entry point for the session's window table. It reads the setting before building the dialog, so
// nothing is created when the advice is turned off.
void PrtMsgCng::showIfDue()
{
    if (LeeConstanteContribProd(QStringLiteral("MsgEXP")) != 0)
        return;
    vt::msg::beep();
    PrtMsgCng ventana;
    vt::msg::runModal(ventana);
}
