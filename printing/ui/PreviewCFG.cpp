// The layout preview: one page of a form through its report template, drawn scaled, where the user moves
// the ticked codes or the whole sheet in steps, changes font and size, and returns to the configuration as
// loaded. Its rules are in printing/reports/LayoutPreview.h.

#include "printing/ui/PreviewCFG.h"

#include "platform/msg/Messages.h"
#include "platform/print/Printers.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

namespace {

// Fifteen twips make one pixel at 96 dots per inch, since an inch has 1440 twips.
constexpr int kTwip = 15;

// Turns twips into pixels, dropping fractions: the report area of 10005 by 10065 becomes 667 by
// 671.
QRect twips(int left, int top, int width, int height)
{
    return {left / kTwip, top / kTwip, width / kTwip, height / kTwip};
}

// The side panel keeps its designed arrangement, widened by half for today's fonts.
QRect lado(int left, int top, int width, int height)
{
    // Only the horizontal measures grow. Multiplying before dividing loses less to rounding: a
    // left of 90 gives 135 / 15 = 9, and a width of 2145 gives 3217 / 15 = 214.
    return {left * 3 / 2 / kTwip, top / kTwip, width * 3 / 2 / kTwip, height / kTwip};
}

// The value is read as red, green and blue from the high byte down; any alpha is ignored and the
// colour is opaque.
QColor color(uint32_t rgb) { return QColor::fromRgb(QRgb(rgb)); }

// The report viewer: the template's page scaled to the width, margins shifting the content.
class ReportView : public QWidget {
public:
    // The view borrows the window's core and keeps no copy of the page, so a change in the report
    // shows after a plain update().
    ReportView(vt::printing::LayoutPreview& core, QWidget* parent) : QWidget(parent), core_(core) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        auto* doc = core_.report();
        if (!doc)
            return;
        const auto& t = doc->plantilla();
        // Ten pixels stay free at each side: a view 667 wide facing a page of 12000 units gives
        // 647 / 12000, about 0.054. The height uses the same factor, which keeps the page's
        // proportions.
        const double escala = double(width() - 20) / t.pageWidth;
        p.translate(10, 10);
        p.scale(escala, escala);
        p.fillRect(QRectF(0, 0, t.pageWidth, t.pageHeight), Qt::white);
        // Applied after the white sheet is filled, so the margins move the content over the paper
        // and not the paper itself.
        p.translate(doc->leftMargin, doc->topMargin);
        p.setPen(QPen(Qt::black, 10));
        for (const auto& l : t.lines)
            p.drawLine(l.x1, l.y1, l.x2, l.y2);
        QFont base(QStringLiteral("Arial"));
        // Font sizes are in page units because the painter is already scaled. Drawing at a point
        // places the baseline there, so the same 160 is added to the top of each text below to
        // bring it down from its upper edge.
        base.setPixelSize(160);
        p.setFont(base);
        for (const auto& x : t.texts)
            p.drawText(QPointF(x.left, x.top + 160), x.text);
        for (const auto& o : doc->section(core_.SectionIndex)) {
            QFont f(o.fontName);
            // A point is 20 page units: size 10 gives letters of 200 and a box 240 high, a fifth
            // more than the letters.
            f.setPixelSize(o.fontSize * 20);
            p.setFont(f);
            const QRectF caja(o.left, o.top, o.width, o.fontSize * 24);
            p.fillRect(caja, color(o.backColor));
            p.setPen(QPen(color(o.borderColor), 8));
            // Black stands for no frame. marca sets red on a ticked code and black on an unticked
            // one, so this test is what makes the frame come and go.
            if (o.borderColor != vt::report::kNegro)
                p.drawRect(caja);
            // Alignment 2 is right and 3 is centred; any other value falls to the left.
            const int alinea = o.alignment == 2 ? Qt::AlignRight : o.alignment == 3 ? Qt::AlignHCenter : Qt::AlignLeft;
            p.setPen(Qt::black);
            p.drawText(caja, alinea | Qt::AlignVCenter, doc->parameter(o.parameter));
        }
    }

private:
    vt::printing::LayoutPreview& core_;
};

} // namespace

PreviewCFG::PreviewCFG(QWidget* parent)
    : QWidget(parent), ReportPath(core_.ReportPath), Formu(core_.Formu), SectionIndex(core_.SectionIndex)
{
    setObjectName(QStringLiteral("CFG1"));
    // The report area takes 670 pixels and the widened panel 240, so the window is at least 910 by
    // 671.
    setMinimumSize(10050 / kTwip + 2400 * 3 / 2 / kTwip, 10065 / kTwip);
    cr1 = new ReportView(core_, this);
    cr1->setObjectName(QStringLiteral("cr1"));
    cr1->setGeometry(twips(0, 0, 10005, 10065));
    auto boton = [this](QWidget* padre, const char* nombre, const QString& texto, QRect r) {
        auto* b = new QPushButton(texto, padre);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(r);
        return b;
    };
    Command5 = boton(this, "Command5", QStringLiteral("Impresora"), QRect(10080 / kTwip, 6, 76, 27));
    Command5->setToolTip(QStringLiteral("Seleccionar Impresora"));
    Command6 = boton(this, "Command6", QStringLiteral("Inicial"), QRect(10080 / kTwip + 80, 6, 76, 27));
    Command6->setToolTip(QStringLiteral("Configuración Inicial"));
    cmdImprimir = boton(this, "cmdImprimir", QStringLiteral("Imprimir"), QRect(10080 / kTwip + 160, 6, 76, 27));
    cmdImprimir->setToolTip(QStringLiteral("Imprimir la página"));
    // Printing, the font frame and the adjustment frame start disabled; carga enables them once
    // there is a page.
    cmdImprimir->setEnabled(false);

    frmCFG = new QGroupBox(QStringLiteral("Configuración General"), this);
    frmCFG->setObjectName(QStringLiteral("frmCFG"));
    frmCFG->setGeometry(QRect(10050 / kTwip, 690 / kTwip, 2355 * 3 / 2 / kTwip, 1485 / kTwip));
    frmCFG->setEnabled(false);
    auto etiqueta = [](QWidget* padre, const QString& texto, QRect r) {
        auto* l = new QLabel(texto, padre);
        l->setGeometry(r);
        return l;
    };
    etiqueta(frmCFG, QStringLiteral("Fuente"), lado(90, 200, 2145, 250));
    CmbFte = new QComboBox(frmCFG);
    CmbFte->setObjectName(QStringLiteral("CmbFte"));
    CmbFte->setEditable(true);
    CmbFte->addItems({QStringLiteral("Arial"), QStringLiteral("Courier"), QStringLiteral("Courier New"),
                      QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Tahoma"), QStringLiteral("Verdana")});
    // Adding items to an empty list selects the first, so the selection is cleared; until one is
    // made fuenteElegida returns an empty text and cambiaFuente does nothing.
    CmbFte->setCurrentIndex(-1);
    CmbFte->setGeometry(lado(90, 450, 2145, 330));
    etiqueta(frmCFG, QStringLiteral("Tamaño Fuente"), lado(90, 780, 2145, 250));
    CmbFontsize = new QComboBox(frmCFG);
    CmbFontsize->setObjectName(QStringLiteral("CmbFontsize"));
    CmbFontsize->setEditable(true);
    CmbFontsize->addItems({QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")});
    CmbFontsize->setCurrentIndex(-1);
    CmbFontsize->setGeometry(lado(90, 1020, 2145, 330));

    FrmAjuste = new QGroupBox(QStringLiteral("Ajuste de códigos"), this);
    FrmAjuste->setObjectName(QStringLiteral("FrmAjuste"));
    FrmAjuste->setGeometry(QRect(10050 / kTwip, 2220 / kTwip, 2355 * 3 / 2 / kTwip, 7845 / kTwip));
    FrmAjuste->setEnabled(false);
    Command1 = boton(FrmAjuste, "Command1", QStringLiteral("▲"), lado(900, 360, 400, 400));
    Command2 = boton(FrmAjuste, "Command2", QStringLiteral("◀"), lado(480, 750, 400, 400));
    Command3 = boton(FrmAjuste, "Command3", QStringLiteral("▶"), lado(1320, 750, 400, 400));
    Command4 = boton(FrmAjuste, "Command4", QStringLiteral("▼"), lado(900, 1170, 400, 400));
    etiqueta(FrmAjuste, QStringLiteral("Escala de Movimiento"), lado(60, 1650, 2200, 250));
    ClMov = new QSlider(Qt::Horizontal, FrmAjuste);
    ClMov->setObjectName(QStringLiteral("ClMov"));
    ClMov->setRange(1, 10);
    ClMov->setValue(1);
    ClMov->setGeometry(lado(60, 1950, 2025, 300));
    etiqueta(FrmAjuste, QStringLiteral("Seleccione tipo de Ajuste:"), lado(60, 2520, 2250, 250));
    optHoja = new QRadioButton(QStringLiteral("Hoja completa"), FrmAjuste);
    optHoja->setObjectName(QStringLiteral("Option1_0"));
    optHoja->setGeometry(lado(300, 2820, 2000, 300));
    optHoja->setChecked(true);
    optCodigos = new QRadioButton(QStringLiteral("Códigos"), FrmAjuste);
    optCodigos->setObjectName(QStringLiteral("Option1_1"));
    optCodigos->setGeometry(lado(300, 3150, 1000, 300));
    Check1 = new QCheckBox(QStringLiteral("Todos"), FrmAjuste);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(lado(1260, 3150, 1000, 300));
    Check1->setEnabled(false);
    etiqueta(FrmAjuste, QStringLiteral("Seleccione el código a ajustar:"), lado(60, 3480, 2250, 250));
    LstCod = new QListWidget(FrmAjuste);
    LstCod->setObjectName(QStringLiteral("LstCod"));
    LstCod->setGeometry(lado(60, 3750, 2175, 3885));
    LstCod->setEnabled(false);
    // Hidden partner of LstCod: row by row it holds the report parameter of the code shown there,
    // so both lists must always be filled and cleared together.
    LstField = new QListWidget(this);
    LstField->setObjectName(QStringLiteral("LstField"));
    LstField->hide();

    connect(Command1, &QPushButton::clicked, this, [this] { mueve(vt::printing::Direccion::Arriba); });
    connect(Command2, &QPushButton::clicked, this, [this] { mueve(vt::printing::Direccion::Izquierda); });
    connect(Command3, &QPushButton::clicked, this, [this] { mueve(vt::printing::Direccion::Derecha); });
    connect(Command4, &QPushButton::clicked, this, [this] { mueve(vt::printing::Direccion::Abajo); });
    connect(Command5, &QPushButton::clicked, this, [this] { eligeImpresora(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(cmdImprimir, &QPushButton::clicked, this, &PreviewCFG::printRequested);
    // The two options exclude each other within the frame, so listening to one covers both
    // directions.
    connect(optCodigos, &QRadioButton::toggled, this, [this](bool codigos) {
        LstCod->setEnabled(codigos);
        Check1->setEnabled(codigos);
    });
    connect(LstCod, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { marca(LstCod->row(item)); });
    connect(Check1, &QCheckBox::clicked, this, [this](bool todos) {
        // Each tick that changes calls marca, which still colours its field but leaves the repaint
        // to the single update at the end.
        ocupado_ = true;
        for (int i = 0; i < LstCod->count(); ++i)
            LstCod->item(i)->setCheckState(todos ? Qt::Checked : Qt::Unchecked);
        ocupado_ = false;
        cr1->update();
    });
    connect(CmbFte, &QComboBox::activated, this, [this] { cambiaFuente(); });
    connect(CmbFontsize, &QComboBox::activated, this, [this] { cambiaFuente(); });
    // Typing in a list applies its text as well; a selection made by the load does not count.
    connect(CmbFte->lineEdit(), &QLineEdit::textEdited, this, [this] { cambiaFuente(); });
    connect(CmbFontsize->lineEdit(), &QLineEdit::textEdited, this, [this] { cambiaFuente(); });
}

void PreviewCFG::eligeImpresora()
{
    // The printer the page goes to: a CUPS queue, "PDF" or "Vista previa"; a queue then offers its
    // own settings.
    auto& servicio = vt::print::service();
    QDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("Printdialog"));
    dialogo.setWindowTitle(QStringLiteral("Seleccionar Impresora"));
    auto* lista = new QComboBox(&dialogo);
    lista->setObjectName(QStringLiteral("cmbImpresoras"));
    lista->addItems(servicio.printers());
    // When the current printer is not in the list the search gives -1, which is raised to the
    // first entry.
    lista->setCurrentIndex(std::max(0, int(lista->findText(servicio.currentPrinter()))));
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogo);
    botones->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Aceptar"));
    botones->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    auto* forma = new QFormLayout(&dialogo);
    forma->addRow(QStringLiteral("Impresora:"), lista);
    forma->addRow(botones);
    connect(botones, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    vt::msg::runModal(dialogo);
    // Cancelling leaves the current printer alone, because select is tried only after acceptance.
    // The printer's own settings open only if the selection succeeded.
    if (dialogo.result() != QDialog::Accepted || !servicio.select(lista->currentText()))
        return;
    servicio.setupDialog();
}

// The list is editable, so the text returned may be one typed by the user and not an entry. With
// no entry selected the result is empty, whatever has been typed.
QString PreviewCFG::fuenteElegida() const { return CmbFte->currentIndex() >= 0 ? CmbFte->currentText() : QString(); }
QString PreviewCFG::tamanoElegido() const
{
    return CmbFontsize->currentIndex() >= 0 ? CmbFontsize->currentText() : QString();
}

// Selecting entries from code sends neither activated nor textEdited, so cambiaFuente does not run
// during the load. A failed load returns before any control is enabled or the code list rebuilt.
bool PreviewCFG::carga(vt::report::ReportError& error)
{
    // The lists keep their selection when the layout's font or size is not among them.
    if (const int i = CmbFte->findText(Formu.Fuente, Qt::MatchExactly); i >= 0)
        CmbFte->setCurrentIndex(i);
    if (const int i = CmbFontsize->findText(QString::number(Formu.FontSize), Qt::MatchExactly); i >= 0)
        CmbFontsize->setCurrentIndex(i);
    const bool antes = core_.loaded();
    if (!core_.carga(fuenteElegida(), tamanoElegido(), error))
        return false;
    // A load that succeeds without giving a page, with none there before, is not an error, but the
    // controls stay as they were.
    if (!core_.loaded() && !antes)
        return true;
    FrmAjuste->setEnabled(Formu.Codigos->Count() > 0);
    cmdImprimir->setEnabled(true);
    LlenaListaCodigos();
    frmCFG->setEnabled(true);
    cr1->update();
    return true;
}

void PreviewCFG::LlenaListaCodigos()
{
    // Setting the flags and the tick would report itemChanged and call marca before LstField has
    // the matching row. Codes that are not visible are left out of both lists, which keeps their
    // rows equal.
    QSignalBlocker bloqueo(LstCod);
    LstCod->clear();
    LstField->clear();
    for (const auto& c : *Formu.Codigos) {
        if (!c->Visible)
            continue;
        auto* item = new QListWidgetItem(c->Nombre, LstCod);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        LstField->addItem(c->NomParam);
    }
}

void PreviewCFG::marca(int fila)
{
    auto* doc = core_.report();
    if (!doc || fila < 0 || fila >= LstField->count())
        return;
    // The row leads to the parameter name, and the name to the first field that shows it; a code
    // without a field is passed over. Unticking writes white and black, and black draws no frame.
    if (auto* o = doc->firstField(LstField->item(fila)->text())) {
        const bool marcado = LstCod->item(fila)->checkState() == Qt::Checked;
        o->backColor = marcado ? vt::report::kRojo : vt::report::kBlanco;
        o->borderColor = marcado ? vt::report::kRojo : vt::report::kNegro;
    }
    if (!ocupado_)
        cr1->update();
}

// The slider runs from 1 to 10, so a step goes from 50 to 500.
int PreviewCFG::paso() const { return 50 * ClMov->value(); }

// Moves the whole sheet or the ticked codes by one step, then shows the messages the move
// returned. formuChanged is sent only after a sheet move without messages; moving codes does not
// send it.
void PreviewCFG::mueve(vt::printing::Direccion direccion)
{
    QStringList mensajes;
    if (optHoja->isChecked()) {
        if (const QString m = core_.moveSheet(direccion, paso()); !m.isEmpty())
            mensajes << m;
    } else {
        QStringList marcados;
        for (int i = 0; i < LstCod->count(); ++i) {
            if (LstCod->item(i)->checkState() == Qt::Checked)
                marcados << LstField->item(i)->text();
        }
        mensajes = core_.moveCodes(marcados, direccion, paso());
    }
    for (const QString& m : mensajes)
        vt::msg::MsgBox(m, vt::msg::Buttons::Ok, vt::msg::Icon::Information, QString());
    cr1->update();
    if (optHoja->isChecked() && mensajes.isEmpty())
        emit formuChanged();
}

void PreviewCFG::cambiaFuente()
{
    // Waits for both a font and a size, and for carga to have enabled the frame. Typing calls this
    // at each key, so entering 12 applies 1 first and then 12, while an emptied field is ignored.
    if (fuenteElegida().isEmpty() || tamanoElegido().isEmpty() || !frmCFG->isEnabled())
        return;
    core_.AplicaFuenteReporte(fuenteElegida(), tamanoElegido());
    cr1->update();
    emit formuChanged();
}

void PreviewCFG::Command6_Click()
{
    if (vt::msg::MsgBox(QStringLiteral("¿Esta seguro de cargar la configuración inicial?. Perderá todos los cambios "
                                       "efectuados"),
                        vt::msg::Buttons::OkCancel, vt::msg::Icon::None, QString())
        != vt::msg::Answer::Ok)
        return;
    // Restored before the lists are read back, since they show the font and size of Formu.
    // Selecting them here does not run cambiaFuente, so the restored fields are not overwritten,
    // and a value missing from a list leaves its selection unchanged.
    core_.RestauraConfiguracionInicial();
    if (const int i = CmbFte->findText(Formu.Fuente, Qt::MatchExactly); i >= 0)
        CmbFte->setCurrentIndex(i);
    if (const int i = CmbFontsize->findText(QString::number(Formu.FontSize), Qt::MatchExactly); i >= 0)
        CmbFontsize->setCurrentIndex(i);
    cr1->update();
    emit formuChanged();
}
