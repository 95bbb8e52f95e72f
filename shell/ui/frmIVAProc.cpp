// The processed declarations of a year for the open taxpayer: a check mark for each month whose Form 29 was
// printed or turned into the upload file. Its rules are in shell/ProcessedDeclarations.h.

#include "shell/ui/frmIVAProc.h"

#include "common/ui/TitleWidth.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"
#include "printing/FormPrinters.h"
#include "printing/reports/ReportTemplates.h"
#include "session/Period.h"
#include "session/PrintState.h"
#include "session/Routines.h"
#include "session/UserSession.h"
#include "shell/ProcessedDeclarations.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Shows twelve month marks for the year picked in the combo box and offers two printed outputs.
// Choosing a year runs cmbAnios_Click, which reads that taxpayer's months for the year and shows
// one of two stacked labels per month. The single-taxpayer print takes its months from those
// labels and hands them over in session globals before it opens the print window. The print for
// all taxpayers uses just the chosen year and reports its outcome through a message. The first
// year here is also the base for turning a year into a combo index.
constexpr int kPrimerAnio = 2010;

// Indexed by month minus 1 and read as Latin-1, which suits these names because they are plain
// ASCII.
constexpr const char* kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                                  "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};
} // namespace

// Print buttons are enabled according to what is registered when the window is built; later
// registrations do not change them.
frmIVAProc::frmIVAProc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIVAProc"));
    setWindowTitle(QStringLiteral("Declaraciones Procesadas (Impresos y/o Generado Upload)"));
    auto* raiz = new QVBoxLayout(this);
    auto* arriba = new QHBoxLayout;
    auto* lblAnio = new QLabel(QStringLiteral("Año :"), this);
    cmbAnios_ = new QComboBox(this);
    cmbAnios_->setObjectName(QStringLiteral("cmbAnios"));
    lblAnio->setBuddy(cmbAnios_);
    arriba->addWidget(lblAnio);
    arriba->addWidget(cmbAnios_);
    arriba->addStretch();
    raiz->addLayout(arriba);
    raiz->addWidget(new QLabel(QStringLiteral("Períodos Comerciales Form 29 "), this));
    auto* g = new QGridLayout;
    const QPixmap marca = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    for (int m = 1; m <= 12; ++m) {
        // Two blocks of six months, three columns apart. Month 8 gives row 1 and column 3, with
        // its name in column 4; column 2 is the gap between the blocks.
        const int fila = (m - 1) % 6;
        const int col = (m - 1) / 6 * 3;
        // Index 0 of both arrays stays null, so that the month number is the index; loops must
        // start at 1.
        picTick_[m] = new QLabel(this);
        picTick_[m]->setObjectName(QStringLiteral("picTick(%1)").arg(m));
        picTick_[m]->setPixmap(marca);
        picNoTick_[m] = new QLabel(this);
        picNoTick_[m]->setObjectName(QStringLiteral("picNoTick(%1)").arg(m));
        picNoTick_[m]->setFixedSize(16, 16);
        picNoTick_[m]->setFrameShape(QFrame::Box);
        g->addWidget(picTick_[m], fila, col);
        // Tick and empty box share one cell, and cmbAnios_Click keeps exactly one of them visible.
        g->addWidget(picNoTick_[m], fila, col);
        g->addWidget(new QLabel(QString::fromLatin1(kMeses[m - 1]), this), fila, col + 1);
    }
    g->setColumnMinimumWidth(2, 40);
    raiz->addLayout(g);
    auto* rut = new QPushButton(QStringLiteral("Imprimir Detalle de este Contribuyente..."), this);
    rut->setObjectName(QStringLiteral("cmdImprimirRUT"));
    auto* todos = new QPushButton(QStringLiteral("Imprimir Detalle de TODOS los Contribuyentes..."), this);
    todos->setObjectName(QStringLiteral("cmdImprimirTODOS"));
    // This taxpayer's sheet goes through the print dialog, which the printing installs.
    const auto& rutinas = vt::session::routines();
    // Needs both the print window and a printer routine for this form; with either one absent the
    // button stays grey.
    rut->setEnabled(rutinas.windows.count(QStringLiteral("prtImpre")) > 0
                    && vt::printing::formPrinters().has(vt::printing::FormPrint::ProcessedDeclarations));
    connect(rut, &QPushButton::clicked, this, &frmIVAProc::cmdImprimirRUT_Click);
    // The report runs into the preview, an output of the printer service.
    todos->setEnabled(vt::report::findTemplate(vt::shell::kDeclaracionesTodos)
                      && vt::print::service().printers().contains(vt::print::kPreviewPrinter));
    connect(todos, &QPushButton::clicked, this, &frmIVAProc::cmdImprimirTODOS_Click);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("Aceptar"));
    raiz->addWidget(rut);
    raiz->addWidget(todos);
    raiz->addWidget(aceptar, 0, Qt::AlignRight);
    connect(aceptar, &QPushButton::clicked, this, &frmIVAProc::Aceptar_Click);
    // The window's title is longer than its contents: wide enough for the title bar to show it
    // beside its buttons.
    setMinimumWidth(vt::ui::titleBarWidth(*this));

    // Form_Load
    for (int a = kPrimerAnio; a <= vt::session::kReleaseYear; ++a)
        cmbAnios_->addItem(QString::number(a));
    // The index is the distance from the first year: 2015 gives 5. Working years up to 2009 fall
    // back to the first entry.
    cmbAnios_->setCurrentIndex(gAnoTrabajo > 2009 ? gAnoTrabajo - kPrimerAnio : 0);
    // Called by hand because the signal is connected afterwards. Relying on the signal would miss
    // the case where the index does not change, as when the first year is the one wanted.
    cmbAnios_Click();
    connect(cmbAnios_, &QComboBox::currentIndexChanged, this, [this](int) { cmbAnios_Click(); });
}

void frmIVAProc::cmbAnios_Click()
{
    const int anio = static_cast<int>(vt::locale::Val(cmbAnios_->currentText().trimmed()));
    // The list must hold at least twelve entries, January first, as the loop reads positions 0 to
    // 11 without checking its size.
    const QStringList marcas = vt::shell::processedMonths(vt::shell::taxpayerF29Path(gCarpetaRut, anio));
    for (int m = 1; m <= 12; ++m) {
        const bool procesado = marcas[m - 1] == QLatin1String("X");
        picTick_[m]->setVisible(procesado);
        picNoTick_[m]->setVisible(!procesado);
    }
}

// The print window gets no arguments: it finds its job in these globals, so all of them must be
// set before it is opened.
void frmIVAProc::cmdImprimirRUT_Click()
{
    gTipoImpresion = 9;
    gSubtipoImpresion = 9;
    gPapelCarta = true;
    gOmiteOrientacion = true;
    gAnoDeclaracionesProcesadas = int16_t(vt::locale::Val(cmbAnios_->currentText().trimmed()));
    // isVisibleTo(this) asks whether the label itself was hidden, whatever the state of the
    // window; isVisible would be false for every month if the dialog were not on screen. Unmarked
    // months are stored as one space, not as an empty text.
    for (int m = 1; m <= 12; ++m)
        gMesesProcesados[size_t(m - 1)] = picTick_[m]->isVisibleTo(this) ? QStringLiteral("X") : QStringLiteral(" ");
    const auto& ventanas = vt::session::routines().windows;
    // The constructor checked just that the entry exists; here an entry without a callable is
    // skipped as well.
    if (const auto it = ventanas.find(QStringLiteral("prtImpre")); it != ventanas.end() && it->second)
        it->second();
}

void frmIVAProc::cmdImprimirTODOS_Click()
{
    const int anio = static_cast<int>(vt::locale::Val(cmbAnios_->currentText().trimmed()));
    QString error;
    vt::shell::DeclarationsOutcome hecho;
    {
        // The inner block ends the busy cursor before a message box appears, so the user does not
        // answer it with a waiting pointer.
        vt::msg::BusyCursor reloj;
        hecho = vt::shell::printAllProcessedDeclarations(Cryst, anio, error);
    }
    // Any other outcome ends without a message. The error text is used for Failed alone.
    if (hecho == vt::shell::DeclarationsOutcome::NoData)
        vt::msg::MsgBox(QStringLiteral("No existen datos para el año seleccionado"), vt::msg::Buttons::Ok,
                        vt::msg::Icon::Information);
    else if (hecho == vt::shell::DeclarationsOutcome::Failed)
        vt::msg::MsgBox(error, vt::msg::Buttons::Ok, vt::msg::Icon::Critical);
}

void frmIVAProc::Aceptar_Click() { accept(); }
