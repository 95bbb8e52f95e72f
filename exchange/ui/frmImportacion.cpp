// The injection dialog of the import assistant's processes: it asks to confirm, runs the injection and
// shows the file in progress, its progress bar and percentage. Its rules are in
// exchange/loading/ImportDriver.h.

#include "exchange/ui/frmImportacion.h"

#include "admin/TaxValues.h"
#include "common/ui/PictureButtons.h"
#include "exchange/loading/ImportDriver.h"
#include "form29/dialogs/DialogParts.h"
#include "session/BooksState.h"
#include "session/InjectionState.h"
#include "session/Period.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Builds the controls with filler texts such as "tiempo" and "100%". Form_Load has to run before
// the dialog is shown, since it is what empties them.
frmImportacion::frmImportacion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportacion"));
    setWindowTitle(QStringLiteral("BV-Importador"));
    lblMensaje = new QLabel(
        QStringLiteral("Existen archivos \"Listos para importar\". Estos serán cargados en las Bases de Datos de los "
                       "Procesos respectivos. Si Ud. tiene datos en dichos Procesos, estos serán borrados, y sólo se "
                       "mantendrán los que cargue ahora."),
        this);
    lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje->setWordWrap(true);
    lblArchivo = new QLabel(QStringLiteral("Certificado a importar"), this);
    lblArchivo->setObjectName(QStringLiteral("lblArchivo"));
    prgAvance = new QProgressBar(this);
    prgAvance->setObjectName(QStringLiteral("prgAvance"));
    // This maximum is what maximum() reports through ImportProgress, so code that scales its
    // progress by it depends on the range set here.
    prgAvance->setRange(0, 100);
    prgAvance->setValue(0);
    prgAvance->setTextVisible(false);
    lblPorciento = new QLabel(QStringLiteral("100%"), this);
    lblPorciento->setObjectName(QStringLiteral("lblPorciento"));
    // Reserves room for the widest caption plus 8 pixels, so the bar beside it keeps its width as
    // the text grows from "5%" to "100%".
    lblPorciento->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 8);
    lblPorciento->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTiempo = new QLabel(QStringLiteral("tiempo"), this);
    lblTiempo->setObjectName(QStringLiteral("lblTiempo"));
    cmdAceptar = vt::dialogs::pictureButton(this, QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"));
    cmdCancelar = vt::dialogs::pictureButton(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"));
    connect(cmdAceptar, &BtnTR::Click, this, &frmImportacion::cmdAceptar_Click);
    connect(cmdCancelar, &BtnTR::Click, this, &frmImportacion::cmdCancelar_Click);

    auto* avance = new QHBoxLayout;
    avance->addWidget(prgAvance, 1);
    avance->addWidget(lblPorciento);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar);
    botones->addWidget(cmdCancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lblMensaje);
    todo->addSpacing(8);
    todo->addWidget(lblArchivo);
    todo->addLayout(avance);
    todo->addWidget(lblTiempo);
    todo->addLayout(botones);
    setFixedWidth(460);
    setTabOrder(cmdAceptar, cmdCancelar);
}

// The dialog is created on the first call, which therefore needs a running QApplication. It is
// held by pointer and not deleted, so no widget destructor runs during static destruction, when
// the application object may already be gone.
frmImportacion& frmImportacion::instancia()
{
    static frmImportacion* dialogo = new frmImportacion;
    return *dialogo;
}

// Needed before each opening because the same instance is reused: an earlier run leaves cmdAceptar
// disabled, and an earlier cancel leaves bCancel set, which would carry over into the new run.
void frmImportacion::Form_Load()
{
    lblArchivo->clear();
    lblPorciento->clear();
    lblTiempo->clear();
    prgAvance->setValue(0);
    cmdAceptar->setEnabled(true);
    vt::session::injection.bCancel = false;
}

void frmImportacion::cmdAceptar_Click()
{
    // Disabled before the run starts, so a second click handled while the injection is working
    // cannot start another one.
    cmdAceptar->setEnabled(false);
    lblTiempo->setText(QStringLiteral("Importación en progreso..."));
    // The folder name is the first eight characters of the cleaned RUT; a shorter one is used
    // whole.
    const QString carpeta = LimpiaRut(gSesionLibros.sRut).trimmed().left(8);
    InyectaArchivosImportador(carpeta, 3, gAnoTrabajo);
    accept();
}

// Raises the shared cancel flag and closes the dialog; it does not itself interrupt an injection,
// which has to look at the flag. The base class's reject is named explicitly because the override
// below calls this method, and a plain reject() would recurse without end.
void frmImportacion::cmdCancelar_Click()
{
    vt::session::injection.bCancel = true;
    QDialog::reject();
}

// Escape and the window's close button reach a QDialog through reject(), so this override makes
// them raise the cancel flag just as the Cancelar button does.
void frmImportacion::reject() { cmdCancelar_Click(); }

void frmImportacion::setFileCaption(const QString& caption) { lblArchivo->setText(caption); }

int frmImportacion::value() const { return prgAvance->value(); }

int frmImportacion::maximum() const { return prgAvance->maximum(); }

// QProgressBar ignores a value outside its range: with 0 to 100, a 101 leaves the bar where it
// was.
void frmImportacion::setValue(int value) { prgAvance->setValue(value); }

QString frmImportacion::percentCaption() const { return lblPorciento->text(); }

// The caption is independent of the bar: setValue does not touch it, so whoever reports progress
// has to set both.
void frmImportacion::setPercentCaption(const QString& caption) { lblPorciento->setText(caption); }
