// The pages that describe the source file (5 to 9), the template saved on page 10, the check of
// the imported file on page 11 and the resumption of a pending process: the window's part, over
// the plain procedures of SourceText.h and ImportedFile.h.

#include "import_assistant/ui/ImportWizard.h"

#include "import_assistant/BookDefinitions.h"
#include "import_assistant/TemplateImport.h"
#include "import_assistant/ui/frmEditReg.h"
#include "platform/db/Transaction.h"
#include "platform/fs/Files.h"
#include "platform/msg/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <array>
#include <cmath>
#include <functional>

using vt::msg::Buttons;
using vt::msg::Icon;
using vt::msg::MsgBox;

namespace vt::ia {

namespace {

const QString kTitulo = QStringLiteral("Asistente de Importación.");

// Builds the object name of one member of a control group: nombre("optTipoArchivo", 1) gives
// "optTipoArchivo(1)". ligaPaginasArchivo finds the widgets by exactly this form, so it must match
// the names the pages were built with.
QString nombre(const char* base, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(base)).arg(index); }

// Reports a failed step without stopping anything: the description goes on the first line and the
// procedure's name on the second. The caller has to return by itself when it cannot go on.
void falla(const QString& descripcion, const char* procedimiento)
{
    MsgBox(descripcion + QLatin1Char('\n') + QLatin1String(procedimiento), Buttons::Ok, Icon::None, kTitulo);
}

// The width in pixels of a column of n characters of the grids' font.
int anchoDe(const QWidget* w, int caracteres)
{
    // The 12 pixels are a margin on top of the text: with an 'A' 8 pixels wide, 5 characters give
    // 5 * 8 + 12 = 52.
    return caracteres * w->fontMetrics().horizontalAdvance(QLatin1Char('A')) + 12;
}

} // namespace

// The fixed-width ruler over the preview: column numbers, a press places a break after the
// column under the pointer, a double click on a break removes it; the breaks show as lines
// over the preview too. Every x is taken from where the preview lays its text out, so ruler,
// lines and characters stay together at any horizontal scroll, by whole characters or not.
class ReglaFija : public QWidget {
public:
    // The widget holds the Regla by reference, so every break placed here is at once in the
    // caller's object, which must outlive the widget. The height leaves room for a line of numbers
    // above the tick marks.
    ReglaFija(QPlainTextEdit* preview, vt::ia::Regla& regla, QWidget* parent)
        : QWidget(parent), preview_(preview), regla_(regla)
    {
        setObjectName(QStringLiteral("grpRegla"));
        setFont(preview->font());
        setFixedHeight(2 * fontMetrics().height() + 6);
        // Without tracking, moves would arrive only while a button is held, and the dashed mark
        // could not follow a free pointer.
        setMouseTracking(true);
        // Created before the scroll bar is connected, because the slot below repaints it.
        lineas_ = new Lineas(this, preview);
        QScrollBar* barra = preview->horizontalScrollBar();
        // With characters 8 pixels wide, a bar at 19 gives 19 / 8 = 2.4, so column 2 counts as the
        // first shown; at 21 it gives 2.6, so column 3. columna() subtracts this same offset,
        // which makes it part of every hit test.
        connect(barra, &QScrollBar::valueChanged, this, [this](int v) {
            // The bar counts pixels: the first column shown is the one nearest the left edge.
            regla_.desplaza(static_cast<int>(std::lround(v / ancho())));
            update();
            lineas_->update();
        });
        // An arrow of the bar moves the view by one character.
        connect(barra, &QScrollBar::rangeChanged, this,
                [this, barra] { barra->setSingleStep(std::max(1, static_cast<int>(std::lround(ancho())))); });
    }
    // A press, move and release at x of this widget; the preview's own come here too.
    void presionaEn(double x)
    {
        // A press repaints both the ruler and the lines over the text, but does not call cambio;
        // that waits for the release.
        regla_.presiona(columna(x));
        refresca(false);
    }
    void mueveEn(double x)
    {
        // Only the ruler is repainted during a move, since the dashed mark is drawn there alone.
        // The layer over the text is repainted by the refresca of the press and the release.
        regla_.mueve(columna(x));
        update();
    }
    void sueltaEn()
    {
        regla_.suelta();
        refresca(true);
    }
    // Optional callback, run after a release or a double click on the ruler. It may stay empty:
    // refresca tests it before calling.
    std::function<void()> cambio;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().base());
        p.setPen(palette().text().color());
        const int h = fontMetrics().height();
        // The edges of the preview's viewport in ruler coordinates. Nothing tied to a column is
        // drawn outside them, so no mark stands where no text can be seen.
        const double izquierda = enRegla(0), derecha = enRegla(preview_->viewport()->width());
        // The columns are evenly pitched: one look at the layout serves the whole ruler.
        const double x0 = xDe(0), w = ancho();
        // Starts near the first visible column instead of at 0: with the text's start at -40, the
        // left edge at 0 and a pitch of 8, it begins at column 5. The loop has no bound of its
        // own; it ends when x passes the right edge, which relies on a pitch above zero.
        const int primera = std::max(0, static_cast<int>(std::floor((izquierda - x0) / w)));
        for (int abs = primera;; ++abs) {
            const double x = x0 + abs * w;
            if (x > derecha)
                break;
            if (x < izquierda)
                continue;
            const int xi = static_cast<int>(std::lround(x));
            // Multiples of 10 get their number and a full-height tick, other multiples of 5 a tick
            // of 6 pixels and the rest one of 3.
            if (abs % 10 == 0) {
                p.drawText(xi + 1, h, QString::number(abs));
                p.drawLine(xi, h + 2, xi, height());
            } else {
                p.drawLine(xi, height() - (abs % 5 == 0 ? 6 : 3), xi, height());
            }
        }
        p.setPen(QPen(Qt::red, 2));
        // The breaks are absolute columns, so they go to xDe as they are, whatever the scroll.
        for (int s : regla_.saltos()) {
            const double x = xDe(s);
            if (x >= izquierda && x <= derecha)
                p.drawLine(QPointF(x, h + 2), QPointF(x, height()));
        }
        // Unlike the breaks, the dashed mark is a column of the view, and a negative value means
        // there is none. Mark 4 with the view shifted by 10 columns is drawn at absolute column
        // 14.
        if (regla_.fantasma() >= 0) {
            p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
            const double x = xDe(regla_.fantasma() + regla_.desplazamiento());
            p.drawLine(QPointF(x, 0), QPointF(x, height()));
        }
    }
    void mousePressEvent(QMouseEvent* e) override { presionaEn(e->position().x()); }
    void mouseMoveEvent(QMouseEvent* e) override { mueveEn(e->position().x()); }
    void mouseReleaseEvent(QMouseEvent*) override { sueltaEn(); }
    // Qt delivers a double click as press, release, double click, release. The first press has
    // therefore already acted on the rule when quita runs, and one more sueltaEn follows it.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        regla_.quita(columna(e->position().x()));
        refresca(true);
    }

private:
    // The x, in the preview's viewport, of the boundary before column abs of the top line shown;
    // where the line is shorter, on at the same pitch.
    double xVista(int abs) const
    {
        // A block's length includes its separator, hence the minus one. For a line of 30
        // characters, column 34 is placed at the x of position 30 plus 4 pitches; setting the
        // cursor beyond the line's end would put it in the following lines.
        const QTextBlock linea = preview_->cursorForPosition(QPoint(0, 0)).block();
        QTextCursor c(linea);
        const int largo = std::max(0, linea.length() - 1);
        c.setPosition(linea.position() + std::min(abs, largo));
        return preview_->cursorRect(c).x() + std::max(0, abs - largo) * ancho();
    }
    // Pixels per character as the preview lays its lines out.
    double ancho() const
    {
        const QTextBlock linea = preview_->cursorForPosition(QPoint(0, 0)).block();
        const int largo = linea.length() - 1;
        // Cursor rectangles come in whole pixels, so the pitch is averaged over the whole line: 50
        // characters spanning 420 pixels give 8.4. On a line shorter than 10 characters the
        // rounding would weigh too much, and the font's metrics serve instead. Their floor of 1.0
        // keeps the divisions by this value away from zero.
        if (largo >= 10) {
            QTextCursor a(linea), b(linea);
            b.setPosition(linea.position() + largo);
            return double(preview_->cursorRect(b).x() - preview_->cursorRect(a).x()) / largo;
        }
        return std::max(1.0, QFontMetricsF(preview_->font()).horizontalAdvance(QLatin1Char('0')));
    }
    // A viewport x in this widget's coordinates.
    double enRegla(double xVistaPreview) const
    {
        // The ruler and the viewport are not parent and child, so both positions are taken
        // relative to their common window and subtracted. Both must therefore stand in the same
        // window.
        return xVistaPreview + preview_->viewport()->mapTo(window(), QPoint(0, 0)).x()
               - mapTo(window(), QPoint(0, 0)).x();
    }

public:
    // The x in this widget of the boundary after column abs (a break after abs stands there).
    double xDe(int abs) const { return enRegla(xVista(abs)); }

private:
    // The view column of x: the whole part of its distance from the text's start over a
    // character's width, counted from the first column shown.
    int columna(double x) const
    {
        // With the text's start at -40, a pitch of 8 and x = 45, 85 / 8 gives absolute column 10;
        // with the view shifted by 5 the result is view column 5. A point left of the text counts
        // as column 0. Regla takes view columns in presiona, mueve and quita.
        const int abs = std::max(0, static_cast<int>(std::floor((x - xDe(0)) / ancho())));
        return std::max(0, abs - regla_.desplazamiento());
    }
    void refresca(bool cambiado)
    {
        // Ruler and overlay are separate widgets showing the same breaks, so they are repainted
        // together. The flag tells a finished change, which runs the callback, from one still
        // under way.
        update();
        lineas_->update();
        if (cambiado && cambio)
            cambio();
    }

    // The break lines over the text: a layer over the preview's viewport, not inside it, so that
    // the viewport's own scrolling does not carry it along.
    class Lineas : public QWidget {
    public:
        Lineas(ReglaFija* regla, QPlainTextEdit* preview) : QWidget(preview), regla_(regla)
        {
            // The layer covers the text, so it lets the mouse through to the viewport, where the
            // event filter picks it up.
            setAttribute(Qt::WA_TransparentForMouseEvents);
            preview->viewport()->installEventFilter(this);
            preview->viewport()->setMouseTracking(true);
            setGeometry(preview->viewport()->geometry());
            raise();
        }
        // The preview's press, move and release act as on the ruler, at the same column.
        bool eventFilter(QObject* vista, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::Resize:
            case QEvent::Move:
                // The layer is a child of the preview and a sibling of the viewport, so it has to
                // copy the viewport's geometry at each change. Returning false lets the viewport
                // handle its own event as well.
                setGeometry(static_cast<QWidget*>(vista)->geometry());
                raise();
                return false;
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease: {
                const auto* m = static_cast<QMouseEvent*>(e);
                // Goes through global coordinates because the event is relative to the viewport,
                // while presionaEn and mueveEn expect an x of the ruler.
                const double x = regla_->mapFromGlobal(m->globalPosition()).x();
                if (e->type() == QEvent::MouseButtonPress)
                    regla_->presionaEn(x);
                else if (e->type() == QEvent::MouseMove)
                    regla_->mueveEn(x);
                else
                    regla_->sueltaEn();
                // Consumes the event, so that the text edit neither moves its caret nor starts a
                // selection.
                return true;
            }
            // Swallowed so that no word gets selected. A double click over the text does not call
            // quita; only one on the ruler does.
            case QEvent::MouseButtonDblClick: return true;
            default: return false;
            }
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter p(this);
            p.setPen(QPen(Qt::red, 1));
            // The layer has the viewport's geometry, so the x of xVista is used directly, without
            // the shift of enRegla that the ruler needs.
            for (int s : regla_->regla_.saltos()) {
                const double x = regla_->xVista(s);
                if (x >= 0 && x <= width())
                    p.drawLine(QPointF(x, 0), QPointF(x, height()));
            }
        }

    private:
        ReglaFija* regla_;
    };

    QPlainTextEdit* preview_;
    vt::ia::Regla& regla_;
    Lineas* lineas_ = nullptr;
};

// Binds the members to widgets that already exist, so the pages must be built first. findChild
// gives null for a name it does not find, and the connections below use the pointers without a
// test.
void frmWizard::ligaPaginasArchivo()
{
    const auto hijo = [this]<class T>(T*& destino, const QString& n) { destino = findChild<T*>(n); };
    for (int i = 0; i < 2; ++i) {
        hijo(optTipoArchivo_[i], nombre("optTipoArchivo", i));
        hijo(optOrigenArchivo_[i], nombre("optOrigenArchivo", i));
        hijo(optSeparadorDecimal_[i], nombre("optSeparadorDecimal", i));
        hijo(tvRegistros_[i], nombre("tvRegistros", i));
    }
    for (int i = 0; i < 5; ++i)
        hijo(optDelimitador_[i], nombre("optDelimitador", i));
    for (int i = 0; i < 4; ++i)
        hijo(txtPreview_[i], nombre("txtPreview", i));
    hijo(chkHeadRegistro_, QStringLiteral("chkHeadRegistro"));
    hijo(chkRegistrosContinuos_, QStringLiteral("chkRegistrosContinuos"));
    hijo(chkFiltro_, QStringLiteral("chkFiltro"));
    hijo(chkDelimitadorTexto_, QStringLiteral("chkDelimitadorTexto"));
    hijo(txtVerLineas_, QStringLiteral("txtVerLineas"));
    hijo(txtNulos_, QStringLiteral("txtNulos"));
    hijo(txtDelimitadorTexto_, QStringLiteral("txtDelimitadorTexto"));
    hijo(txtDelimitador_, QStringLiteral("txtDelimitador"));
    hijo(FGPreview_, QStringLiteral("FGPreview"));
    hijo(FGCampoAsociado_, QStringLiteral("FGCampoAsociado"));
    hijo(FGCamposArch_, QStringLiteral("FGCamposArch"));
    hijo(grpDelimitador_, QStringLiteral("grpDelimitador"));
    // The header-line count: nothing shows or changes it.
    txtHeader_ = new QLineEdit(QStringLiteral("1"), txtNulos_->parentWidget());
    txtHeader_->setObjectName(QStringLiteral("txtHeader"));
    txtHeader_->setMaxLength(2);
    txtHeader_->hide();

    QWidget* pagina8 = txtPreview_[3]->parentWidget();
    grpRegla_ = new ReglaFija(txtPreview_[3], regla_, pagina8);
    // The cast is unchecked: page 8 must be laid out with a QVBoxLayout, or the insertions below
    // are undefined behaviour.
    auto* v = static_cast<QVBoxLayout*>(pagina8->layout());
    const std::array<std::pair<int, const char*>, 3> instrucciones{
        {{45, "Las lineas sobre el Texto de mas abajo representan los saltos para los separadores de campo."},
         {46, "Para Crear un nuevo salto de campo, haga click en la ubicacion deseada."},
         {38, "Para Eliminar un salto de campo, haga doble click sobre la linea."}}};
    // Each label goes in just before the preview, whose index is looked up again every time. They
    // therefore stand in the order listed, and the ruler, inserted last, ends directly above the
    // text.
    for (const auto& [indice, texto] : instrucciones) {
        auto* l = new QLabel(QString::fromUtf8(texto), pagina8);
        l->setObjectName(nombre("lbltextos", indice));
        instruccionesRegla_.push_back(l);
        v->insertWidget(v->indexOf(txtPreview_[3]), l);
    }
    v->insertWidget(v->indexOf(txtPreview_[3]), grpRegla_);
    // The ruler takes one line of the file as one line on screen; with wrapping, the columns past
    // the edge would continue below and no break could be matched to them.
    txtPreview_[3]->setLineWrapMode(QPlainTextEdit::NoWrap);
    for (QPlainTextEdit* t : txtPreview_)
        t->setLineWrapMode(QPlainTextEdit::NoWrap);

    // Page 5: the origin and the number of lines reload the first preview.
    for (QRadioButton* o : optOrigenArchivo_)
        connect(o, &QRadioButton::clicked, this, [this] { CargaTextoArchivo(0, false, false); });
    connect(txtVerLineas_, &QLineEdit::textEdited, this, [this] { CargaTextoArchivo(0, false, false); });
    // The range of 5 to 20 is applied only when the editing ends: 3 becomes 5 and 45 becomes 20.
    // Applied at each key, it would turn the "1" of a "12" being typed into 5.
    connect(txtVerLineas_, &QLineEdit::editingFinished, this, [this] {
        const double n = vt::ia::valorDe(txtVerLineas_->text());
        if (n > 20)
            txtVerLineas_->setText(QStringLiteral("20"));
        else if (n < 5)
            txtVerLineas_->setText(QStringLiteral("5"));
    });
    // Page 8: each delimiter splits again; a typed delimiter chooses "Otro".
    for (QRadioButton* o : optDelimitador_)
        connect(o, &QRadioButton::clicked, this, [this] { CargaColumnasCSV(); });
    connect(txtDelimitador_, &QLineEdit::textEdited, this, [this] {
        // setChecked does not emit clicked, so choosing the option here does not split the text by
        // itself; the call that follows does it.
        if (!optDelimitador_[4]->isChecked())
            optDelimitador_[4]->setChecked(true);
        CargaColumnasCSV();
    });

    // Page 9: assign, unassign, remove all, and a double click on a column.
    FGCampoAsociado_->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGCampoAsociado_->setSelectionMode(QAbstractItemView::SingleSelection);
    FGCampoAsociado_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGCampoAsociado_->horizontalHeader()->hide();
    FGCampoAsociado_->verticalHeader()->hide();
    FGCampoAsociado_->horizontalHeader()->setStretchLastSection(true);
    FGCamposArch_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    FGCamposArch_->setSelectionMode(QAbstractItemView::SingleSelection);
    FGCamposArch_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGCamposArch_->horizontalHeader()->hide();
    // By pixels, a wide column can be scrolled through instead of jumped over; the last step of
    // asignaCampo computes the bar's value according to this mode.
    FGCamposArch_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FGPreview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGPreview_->horizontalHeader()->hide();
    FGPreview_->verticalHeader()->hide();
    const auto columnaActual = [this] { return FGCamposArch_->currentColumn(); };
    connect(findChild<QPushButton*>(nombre("cmdAsociar", 0)), &QPushButton::clicked, this,
            [this, columnaActual] { asignaCampo(FGCampoAsociado_->currentRow(), columnaActual(), true); });
    connect(findChild<QPushButton*>(nombre("cmdAsociar", 1)), &QPushButton::clicked, this, [this, columnaActual] {
        asociacion_.desasigna(columnaActual());
        muestraAsociacion();
    });
    connect(findChild<QPushButton*>(nombre("cmdAsociar", 2)), &QPushButton::clicked, this, [this] {
        if (MsgBox(QStringLiteral("¿ Quitar todas las Asignaciones de Campo ?"), Buttons::YesNo, Icon::Question,
                   QStringLiteral("Confirmación."))
            == vt::msg::Answer::Yes) {
            asociacion_.quitaTodo();
            muestraAsociacion();
            if (FGCampoAsociado_->rowCount() > 0)
                FGCampoAsociado_->setCurrentCell(0, 0);
            // Goes back to the first column but keeps the row the user was on, or takes row 0 if
            // there was none.
            if (FGCamposArch_->columnCount() > 0)
                FGCamposArch_->setCurrentCell(FGCamposArch_->currentRow() < 0 ? 0 : FGCamposArch_->currentRow(), 0);
        }
        ControlDeOBL();
    });
    // A double click toggles the column: an occupied one is freed, a free one receives the field
    // selected in the other grid. The row clicked does not matter, since a column stands for one
    // field of the file.
    connect(FGCamposArch_, &QTableWidget::cellDoubleClicked, this, [this](int, int columna) {
        if (asociacion_.ocupada(columna)) {
            asociacion_.desasigna(columna);
            muestraAsociacion();
        } else {
            asignaCampo(FGCampoAsociado_->currentRow(), columna, true);
        }
    });
}

// Takes the choices straight from the widgets at each call, so every load follows what the pages
// show at that moment. txtHeader_ is read too, although it is hidden.
vt::ia::OpcionesCarga frmWizard::opcionesCarga() const
{
    vt::ia::OpcionesCarga o;
    o.chkHeadRegistro = chkHeadRegistro_->isChecked();
    o.txtHeader = txtHeader_->text();
    o.txtNulos = txtNulos_->text();
    o.chkRegistrosContinuos = chkRegistrosContinuos_->isChecked();
    o.txtVerLineas = txtVerLineas_->text();
    o.msDos = optOrigenArchivo_[1]->isChecked();
    return o;
}

// Loads the source file again into one of the preview boxes. Box 0 belongs to page 5, box 1 to
// page 6 and box 2 to page 7; box 2 is also the text that page 8 splits. If the file cannot be
// opened, the box and the header lines keep what they had from the previous load.
void frmWizard::CargaTextoArchivo(int caja, bool honraHeaders, bool saltaNulos)
{
    const vt::ia::TextoCargado t = vt::ia::CargaTextoArchivo(vt::fs::nativePath(txtNombreArchivo_->text()),
                                                             opcionesCarga(), honraHeaders, saltaNulos);
    if (!t.abierto) {
        falla(t.error, "CargaTextoArchivo");
        return;
    }
    ponPreview(caja, t.texto);
    colLineasHeader_ = t.colLineasHeader;
}

// Keeps two forms of the text: the untouched one in textoPreview_, which the splitting and
// detection procedures receive, and a tidied one for the screen. "A\r\nB\r\n" is kept whole but
// shown as "A\nB", because the last line end would otherwise appear as an empty line.
void frmWizard::ponPreview(int caja, const QString& texto)
{
    textoPreview_[caja] = texto;
    QString mostrado = texto;
    mostrado.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (mostrado.endsWith(QLatin1Char('\n')))
        mostrado.chop(1);
    txtPreview_[caja]->setPlainText(mostrado);
}

// Prepares a page as it is entered. Each page builds on what the earlier ones left: the text of
// page 7 feeds page 8, and the columns of page 8 feed page 9. Going back prepares nothing, so the
// pages keep their contents.
void frmWizard::procedimientosDePagina(int n, bool adelante)
{
    if (!adelante)
        return;
    switch (n) {
    case 5:
        CargaTextoArchivo(0, false, false);
        optTipoArchivo_[vt::ia::DetectaTipoArchivo(textoPreview_[0]) ? 0 : 1]->setChecked(true);
        // Comes after the detection, so that the type recorded in the template prevails over the
        // detected one. A template already held is not loaded again, which would overwrite what
        // the user has changed since.
        if (chkPlantilla_->isChecked() && oPlantilla_.lId != DCPlantillas_[1]->currentData().toInt())
            CargaPlantillaClone();
        break;
    case 6: CargaTextoArchivo(1, true, false); break;
    case 7:
        CargaTextoArchivo(2, true, true);
        MasRegistros();
        break;
    case 8: {
        const bool fijo = optTipoArchivo_[0]->isChecked();
        grpRegla_->setVisible(fijo);
        for (QLabel* l : instruccionesRegla_)
            l->setVisible(fijo);
        txtPreview_[3]->setVisible(fijo);
        FGPreview_->setVisible(!fijo);
        grpDelimitador_->setVisible(!fijo);
        lblSeparador_->setVisible(!fijo);
        if (fijo) {
            // The fixed-width text is derived from box 2 and stored in box 3, from which
            // CargaColumnasPreview later cuts the fields. Its greatest length is kept for that
            // same cut.
            const vt::ia::TextoFormateado f = vt::ia::FormateaTexto(textoPreview_[2]);
            ponPreview(3, f.texto);
            lLargoMaximo_ = f.lLargoMaximo;
            txtPreview_[3]->horizontalScrollBar()->setValue(0);
            // Only the first record type of the template supplies breaks. The list is computed
            // once, before the loop starts adding to the rule, so the breaks passed to
            // CrearLineasClone are those present beforehand.
            if (mbCopiarPlantilla_ && !oPlantilla_.registros.empty())
                for (int b : vt::ia::CrearLineasClone(oPlantilla_.registros.front(), regla_.saltos()))
                    regla_.agregaDeCopia(b + 1, 0);
            grpRegla_->update();
        } else {
            // "x" marks a separator not chosen yet, and only then is one predicted.
            // CargaColumnasCSV replaces the mark with the separator of the chosen option, so a
            // later pass through the page keeps the user's choice.
            if (mcSeparador_ == QLatin1String("x"))
                optDelimitador_[vt::ia::PrediceSeparador(textoPreview_[2])]->setChecked(true);
            CargaColumnasCSV();
        }
        break;
    }
    case 9: {
        if (chkHeadRegistro_->isChecked())
            colHeaders_ = vt::ia::CargaHeaders(colLineasHeader_,
                                               optTipoArchivo_[0]->isChecked() ? QStringLiteral("#") : mcSeparador_);
        // The order matters: this call writes the column names into the grid, and
        // CargaCamposAsociados reads them back from there. The template's associations come last
        // because they need the size of both grids.
        CargaColumnasPreview();
        CargaCamposAsociados();
        if (mbCopiarPlantilla_) {
            const vt::ia::Reasociacion r =
                vt::ia::AsociarCamposClone(oPlantilla_, FGCampoAsociado_->rowCount(), FGCamposArch_->columnCount());
            for (const auto& [fila, columna] : r.asignaciones)
                asignaCampo(fila, columna, true);
            // The associations that were found have already been made at this point; the message
            // only tells that the list was cut short.
            if (!r.completo)
                falla(QStringLiteral("Subíndice fuera del intervalo"), "AsociarCamposClone");
            if (FGCamposArch_->columnCount() > 0)
                FGCamposArch_->selectColumn(0);
        }
        ControlDeOBL();
        break;
    }
    default: break;
    }
}

void frmWizard::CargaPlantillaClone()
{
    // Loaded into a local object, so a failed Load leaves oPlantilla_ as it was.
    Plantilla p;
    p.lId = DCPlantillas_[1]->currentData().toInt();
    vt::db::Error err;
    if (!p.Load(*oAplicacion_, err)) {
        falla(err.text, "CargaPlantillaClone");
        return;
    }
    oPlantilla_ = p;
    const vt::ia::PaginasCopiadas c = vt::ia::CargaPlantillaClone(p, txtHeader_->text());
    optTipoArchivo_[c.fijo ? 0 : 1]->setChecked(true);
    // Setting the option from code does not emit clicked, so the preview is reloaded explicitly,
    // and only if the origin really changes, since that alters how the file is read.
    if (optOrigenArchivo_[c.msDos ? 1 : 0]->isChecked() == false) {
        optOrigenArchivo_[c.msDos ? 1 : 0]->setChecked(true);
        CargaTextoArchivo(0, false, false);
    }
    chkHeadRegistro_->setChecked(c.chkHeadRegistro);
    chkDelimitadorTexto_->setChecked(c.chkDelimitadorTexto);
    txtDelimitadorTexto_->setText(c.txtDelimitadorTexto);
    txtNulos_->setText(c.txtNulos);
    chkRegistrosContinuos_->setChecked(c.chkRegistrosContinuos);
    chkFiltro_->setChecked(c.chkFiltro);
    if (c.chkFiltro) {
        // The filter grid must have its rows before the next loop, which writes to column 2 of
        // each without testing the item.
        CargaFiltroChar();
        for (int r = 0; r < 256 && r < c.celdasFiltro.size(); ++r)
            grdFiltro_->item(r, 2)->setText(c.celdasFiltro.at(r));
    }
    // Takes the record types in the template's order. The search for each stops right after mueve,
    // so an index is not used again on a list that has changed.
    for (int32_t id : c.registros)
        for (int i = static_cast<int>(arbol_.disponibles.size()) - 1; i >= 0; --i)
            if (arbol_.disponibles[static_cast<size_t>(i)].lId == id) {
                arbol_.mueve(i);
                break;
            }
    CargaRegistrosDocumento();
}

// Shows the two record-type lists as the trees hold them.
void frmWizard::CargaRegistrosDocumento()
{
    for (int t = 0; t < 2; ++t) {
        tvRegistros_[t]->clear();
        const auto& lista = t == 0 ? arbol_.disponibles : arbol_.archivo;
        for (const RegistroDocumento& r : lista) {
            // Built with the list as parent, the item adds itself at the end and belongs to the
            // list, whose clear() deletes it.
            auto* raiz = new QListWidgetItem(r.cNombre, tvRegistros_[t]);
            raiz->setForeground(t == 0 ? QColor(0, 0, 128) : QColor(0, 128, 128));
            // Only the record type's line carries an id. moverRegistro relies on its absence to
            // tell a field's line apart.
            raiz->setData(Qt::UserRole, r.lId);
            // Fields follow their record type as indented lines; an asterisk marks those whose
            // cObliga is "O".
            for (const CampoDocumento& c : r.oCampos)
                new QListWidgetItem(QStringLiteral("    ")
                                        + (c.cObliga == QLatin1String("O") ? QStringLiteral("*") : QStringLiteral(" "))
                                        + c.cNomUser,
                                    tvRegistros_[t]);
        }
    }
}

bool frmWizard::MasRegistros()
{
    const bool mas = arbol_.MasRegistros();
    CargaRegistrosDocumento();
    CargaNombresRegistros(mas);
    return mas;
}

void frmWizard::CargaNombresRegistros(bool habilitadas)
{
    for (QComboBox* lista : {DCTipoRegistro_, DCRegistros_}) {
        // Emptying and refilling a list changes its current index; with the signals blocked,
        // nothing connected to it reacts to the steps in between. Each entry carries its position
        // counted from 1, the same number shown in brackets.
        const QSignalBlocker b(lista);
        lista->clear();
        for (size_t i = 0; i < arbol_.archivo.size(); ++i)
            lista->addItem(QStringLiteral("[%1] ").arg(i + 1) + arbol_.archivo[i].cNombre, static_cast<int>(i + 1));
        lista->setCurrentIndex(lista->count() > 0 ? 0 : -1);
        lista->setEnabled(habilitadas);
    }
}

void frmWizard::moverRegistro()
{
    const QListWidgetItem* elegido = tvRegistros_[0]->currentItem();
    if (!elegido || !elegido->data(Qt::UserRole).isValid())
        return; // only a record type moves, not one of its fields
    const int32_t id = elegido->data(Qt::UserRole).toInt();
    // Searched by id because the row in the list is no index into the tree: the rows of the fields
    // count too. With a first type of 3 fields, the second type stands at row 4 but at index 1.
    for (size_t i = 0; i < arbol_.disponibles.size(); ++i)
        if (arbol_.disponibles[i].lId == id) {
            arbol_.mueve(static_cast<int>(i));
            break;
        }
    CargaRegistrosDocumento();
    HabilitaControl(cbBoton_[3], !arbol_.archivo.empty());
}

void frmWizard::CargaColumnasCSV()
{
    int opcion = 0;
    for (int i = 0; i < 5; ++i)
        if (optDelimitador_[i]->isChecked())
            opcion = i;
    mcSeparador_ = vt::ia::separadorDeOpcion(opcion, txtDelimitador_->text());
    // Always splits the text of box 2, not the result of an earlier split, so options can be tried
    // one after another. The result stays in columnasPreview_ for page 9.
    const vt::ia::ColumnasCSV c =
        vt::ia::CargaColumnasCSV(textoPreview_[2], mcSeparador_, txtDelimitadorTexto_->text());
    columnasPreview_ = c.preview;
    FGPreview_->clear();
    FGPreview_->setRowCount(static_cast<int>(c.preview.filas.size()));
    FGPreview_->setColumnCount(c.preview.columnas());
    for (int r = 0; r < FGPreview_->rowCount(); ++r)
        for (int k = 0; k < FGPreview_->columnCount(); ++k)
            FGPreview_->setItem(r, k, new QTableWidgetItem(c.preview.filas[static_cast<size_t>(r)].value(k)));
    // One character more than the longest value keeps neighbouring columns apart.
    for (int k = 0; k < FGPreview_->columnCount(); ++k)
        FGPreview_->setColumnWidth(k, anchoDe(FGPreview_, c.preview.largos[static_cast<size_t>(k)] + 1));
    HabilitaControl(cbBoton_[3], c.siguiente);
}

void frmWizard::CargaColumnasPreview()
{
    // Fixed-width columns are cut only here, once the breaks are settled. For a delimited file
    // columnasPreview_ already holds the last split of CargaColumnasCSV.
    if (optTipoArchivo_[0]->isChecked()) {
        txtPreview_[3]->horizontalScrollBar()->setValue(0);
        const vt::ia::ColumnasFijas f =
            vt::ia::CargaColumnasFijo(textoPreview_[3], regla_.saltos(), lLargoMaximo_,
                                      chkDelimitadorTexto_->isChecked(), txtDelimitadorTexto_->text());
        columnasPreview_ = f.preview;
        colCamposFijos_ = f.colCamposFijos;
    }
    const vt::ia::CamposArchivo c = vt::ia::CargaColumnasPreview(columnasPreview_, colHeaders_);
    FGCamposArch_->clear();
    FGCamposArch_->setColumnCount(columnasPreview_.columnas());
    // Row 0 holds the column names and row 1 the associated fields, so line r of the file stands
    // at row r + 2.
    FGCamposArch_->setRowCount(static_cast<int>(columnasPreview_.filas.size()) + 2);
    QStringList etiquetas{QStringLiteral("Nombre del Campo =>"), QStringLiteral("Campo Asociado =>")};
    for (size_t r = 0; r < columnasPreview_.filas.size(); ++r)
        etiquetas << QString();
    FGCamposArch_->setVerticalHeaderLabels(etiquetas);
    FGCamposArch_->verticalHeader()->setDefaultSectionSize(FGCamposArch_->fontMetrics().height() + 6);
    for (int k = 0; k < FGCamposArch_->columnCount(); ++k) {
        FGCamposArch_->setItem(0, k, new QTableWidgetItem(c.nombres.value(k)));
        // Left empty but present: muestraAsociacion writes only into items that exist.
        FGCamposArch_->setItem(1, k, new QTableWidgetItem());
        FGCamposArch_->setColumnWidth(k, anchoDe(FGCamposArch_, c.largos[static_cast<size_t>(k)]));
    }
    for (size_t r = 0; r < c.filas.size(); ++r)
        for (int k = 0; k < FGCamposArch_->columnCount(); ++k)
            FGCamposArch_->setItem(static_cast<int>(r) + 2, k, new QTableWidgetItem(c.filas[r].value(k)));
    if (!c.completo)
        falla(QStringLiteral("Subíndice fuera del intervalo"), "CargaColumnasPreview");
    if (FGCamposArch_->rowCount() > 2 && FGCamposArch_->columnCount() > 0)
        FGCamposArch_->setCurrentCell(2, 0);
}

void frmWizard::CargaCamposAsociados()
{
    QStringList columnas;
    for (int k = 0; k < FGCamposArch_->columnCount(); ++k)
        columnas << FGCamposArch_->item(0, k)->text();
    asociacion_ = vt::ia::Asociacion{};
    // Only the first record type chosen for the file is associated. With none chosen the
    // association stays freshly empty, and both the field list and the marks of an earlier one
    // disappear.
    if (!arbol_.archivo.empty())
        asociacion_.carga(arbol_.archivo.front(), columnas);
    muestraAsociacion();
    if (FGCampoAsociado_->rowCount() > 0)
        FGCampoAsociado_->setCurrentCell(0, 0);
}

// Associates a field row with a file column and moves the selection on to the next pair. A
// negative index, which the grids give when nothing is selected, does nothing. With pregunta set,
// a column already taken needs the user's consent; a refusal leaves the association untouched.
void frmWizard::asignaCampo(int fila, int columna, bool pregunta)
{
    if (fila < 0 || columna < 0)
        return;
    if (pregunta && asociacion_.ocupada(columna)
        && MsgBox(QStringLiteral("Ya existe un Campo Asociado a esta Columna\n¿ Desea Reemplazar esta Asociación ? "),
                  Buttons::YesNo, Icon::Exclamation, QStringLiteral("Atención."))
               != vt::msg::Answer::Yes) {
        ControlDeOBL();
        return;
    }
    // The grids stay where the user has them; they scroll only to bring the next column into view.
    QScrollBar* columnas = FGCamposArch_->horizontalScrollBar();
    QScrollBar* campos = FGCampoAsociado_->horizontalScrollBar();
    const int columnasAntes = columnas->value();
    const int camposAntes = campos->value();
    // A negative row or column in the result means there is no next one, and the selection in that
    // grid stays put.
    const auto [siguienteFila, siguienteColumna] = asociacion_.asigna(fila, columna);
    muestraAsociacion();
    if (siguienteFila >= 0)
        FGCampoAsociado_->setCurrentCell(siguienteFila, 0);
    if (siguienteColumna >= 0)
        FGCamposArch_->selectColumn(siguienteColumna);
    // Selecting a cell may scroll its grid, so the positions saved before are put back before
    // deciding whether the next column needs scrolling.
    columnas->setValue(columnasAntes);
    campos->setValue(camposAntes);
    if (siguienteColumna >= 0 && FGCamposArch_->rowCount() > 0) {
        // A next column not fully shown becomes the leftmost one shown.
        const QModelIndex siguiente = FGCamposArch_->model()->index(0, siguienteColumna);
        const QRect celda = FGCamposArch_->visualRect(siguiente);
        const QRect vista = FGCamposArch_->viewport()->rect();
        if (celda.left() < vista.left() || celda.right() > vista.right()) {
            const QHeaderView* cabecera = FGCamposArch_->horizontalHeader();
            // The bar's unit depends on the scroll mode: the column's position in the header by
            // item, its pixel offset by pixel.
            columnas->setValue(FGCamposArch_->horizontalScrollMode() == QAbstractItemView::ScrollPerItem
                                   ? cabecera->visualIndex(siguienteColumna)
                                   : cabecera->sectionPosition(siguienteColumna));
        }
    }
}

void frmWizard::muestraAsociacion()
{
    const auto& filas = asociacion_.filas();
    FGCampoAsociado_->setColumnCount(1);
    FGCampoAsociado_->setRowCount(static_cast<int>(filas.size()));
    for (int r = 0; r < FGCampoAsociado_->rowCount(); ++r) {
        const auto& f = filas[static_cast<size_t>(r)];
        auto* item = new QTableWidgetItem(f.texto);
        if (f.obligatorio)
            item->setForeground(QColor(255, 0, 0));
        FGCampoAsociado_->setItem(r, 0, item);
        // An assigned field is hidden, not removed, so the grid's row numbers stay equal to the
        // indices that asociacion_.asigna expects.
        FGCampoAsociado_->setRowHidden(r, f.asignada);
    }
    for (int k = 0; k < FGCamposArch_->columnCount() && k < asociacion_.asociados().size(); ++k)
        if (QTableWidgetItem* item = FGCamposArch_->item(1, k)) {
            item->setText(asociacion_.asociados().at(k));
            // The associated field's name shows whole.
            const int ancho = FGCamposArch_->fontMetrics().horizontalAdvance(item->text()) + 12;
            // Columns only grow here; after an association is removed the width remains.
            if (FGCamposArch_->columnWidth(k) < ancho)
                FGCamposArch_->setColumnWidth(k, ancho);
        }
    ControlDeOBL();
}

void frmWizard::ControlDeOBL()
{
    // cbBoton_[3] serves other pages too, so the mandatory fields govern it only on page 9. Either
    // the step number or the page shown is enough, which covers a moment when the two differ.
    if (mnPasoActual_ == 9 || paginas_->currentIndex() == 9)
        HabilitaControl(cbBoton_[3], asociacion_.ControlDeOBL());
}

vt::ia::PaginasPlantilla frmWizard::paginasPlantilla() const
{
    vt::ia::PaginasPlantilla pg;
    pg.lIdDoc = libroElegido();
    pg.txtNombrePlantilla = txtNombrePlantilla_->text();
    pg.txtDescripcionPlantilla = txtDescripcionPlantilla_->toPlainText();
    pg.fijo = optTipoArchivo_[0]->isChecked();
    pg.cSeparador = mcSeparador_;
    pg.msDos = optOrigenArchivo_[1]->isChecked();
    pg.chkHeadRegistro = chkHeadRegistro_->isChecked();
    pg.chkDelimitadorTexto = chkDelimitadorTexto_->isChecked();
    pg.txtDelimitadorTexto = txtDelimitadorTexto_->text();
    pg.decimalComa = optSeparadorDecimal_[0]->isChecked();
    pg.txtNulos = txtNulos_->text();
    pg.chkRegistrosContinuos = chkRegistrosContinuos_->isChecked();
    pg.txtHeader = txtHeader_->text();
    pg.chkFiltro = chkFiltro_->isChecked();
    // The 256 cells are read only when the filter is ticked; otherwise pg.filtro keeps its
    // default. A missing cell counts as empty text, so the list always has one entry per row.
    if (pg.chkFiltro) {
        QStringList celdas;
        for (int r = 0; r < 256; ++r)
            celdas << (grdFiltro_->item(r, 2) ? grdFiltro_->item(r, 2)->text() : QString());
        pg.filtro = vt::ia::filtroDeGrilla(celdas);
    }
    pg.registrosArchivo = arbol_.archivo;
    pg.colCamposFijos = colCamposFijos_;
    pg.cRutContrib = cRutContrib_;
    pg.cCarpetaLibro = mcCarpetaLibro_;
    pg.hoy = QDate::currentDate();
    return pg;
}

void frmWizard::GrabaPlantilla()
{
    vt::db::Error err;
    // Works on a copy, so a failed save leaves the template in memory unchanged. After a success
    // the new id is kept in lIdGrabado_ and handed to the next save.
    Plantilla p = oPlantilla_;
    if (!vt::ia::GrabaPlantilla(*oAplicacion_, paginasPlantilla(), asociacion_, lIdGrabado_, p, err)) {
        falla(err.text, "GrabaPlantilla");
        return;
    }
    oPlantilla_ = p;
    lIdGrabado_ = p.lId;
}

bool frmWizard::PreparaAmbienteImport()
{
    const int fila = FGPendientes_->currentRow();
    if (fila < 0 || !FGPendientes_->item(fila, 7))
        return false;
    // Column 7 holds the index into mrsPendientes_, so the right process is found even if the
    // grid's rows stand in another order.
    const ProcesoRegistrado& p = mrsPendientes_[static_cast<size_t>(FGPendientes_->item(fila, 7)->text().toInt())];
    vt::ia::Ambiente a;
    // Done before the attempt, so results from a previous process do not remain on screen if this
    // one cannot be prepared. The other members change only after success.
    Adodc1_->limpia();
    if (!vt::ia::PreparaAmbienteImport(*oAplicacion_, p, mcRutaParam_, oCallBack_, a))
        return false;
    oPlantilla_ = a.plantilla;
    oDocumento_ = a.documento;
    mcCarpetaLibro_ = a.documento.cCarpeta;
    mcRutaCanonica_ = a.cBDCanonica;
    txtNombreArchivo_->setText(a.archivo);
    // Must come before the move on the next line, after which a.imp no longer holds the importer.
    tabla_ = a.imp->tablas().value(0);
    oImpArchivo_ = std::move(a.imp);
    mbBDDinamicaAbierta_ = true;
    return true;
}

// Runs on arrival at the page or from the validate button, told apart by desdeBoton. Both validate
// and update the label; the button also shows the message text on failure, while arrival may
// enable the button to continue.
void frmWizard::validaArchivo(bool desdeBoton)
{
    QString texto;
    if (!oImpArchivo_) {
        falla(QStringLiteral("No hay un archivo importado."), "ValidaArchivoImportado");
        return;
    }
    // The progress panel stands while the validation runs.
    BavanceVal_->show();
    const vt::ia::Validacion v =
        vt::ia::ValidaArchivoImportado(*oAplicacion_, *oImpArchivo_, mcRutaCanonica_, oDocumento_.lId, aviso_, texto);
    BavanceVal_->hide();
    // SinCambio leaves both the label and archivoSinErrores_ as the previous validation set them.
    if (v.etiqueta != vt::ia::EtiquetaArchivo::SinCambio) {
        const bool bien = v.etiqueta == vt::ia::EtiquetaArchivo::SinErrores;
        archivoSinErrores_ = bien;
        lblEstadoArchivo_->setText(bien ? QStringLiteral("Archivo sin Errores.")
                                        : QStringLiteral("Archivo con Problemas."));
        lblEstadoArchivo_->setStyleSheet(bien ? QStringLiteral("font-weight: bold; color: #000080;")
                                              : QStringLiteral("font-weight: bold; color: #FF0000;"));
    }
    if (desdeBoton && !v.valido)
        MsgBox(texto, Buttons::Ok, Icon::None, QStringLiteral("Validación Archivo."));
    const IdentidadProceso id = identidadDeArchivo(identidadActual(), txtNombreArchivo_->text());
    const int fila = FGPendientes_->currentRow();
    // True when the page is reached by continuing a pending process whose column 11 already reads
    // "4". If the file is also valid, the process is not registered again and keeps its recorded
    // state. A failed validation is always registered.
    const bool continuaListo = !desdeBoton && optProceso_[0]->isChecked() && mbHayPendientes_ && fila >= 0
                               && FGPendientes_->item(fila, 11)
                               && FGPendientes_->item(fila, 11)->text().trimmed() == QLatin1String("4");
    if (!(v.valido && continuaListo))
        RegistraProceso(*oAplicacion_, id, v.valido ? vt::ia::estado::SinProblemas : vt::ia::estado::ConProblemas,
                        mcRutaCanonica_, importDb(), QDateTime::currentDateTime());
    // The button clears the mark of edited records whatever the result, since the file has now
    // been checked with those edits. On arrival, a failure leaves cbBoton_[3] as it was.
    if (desdeBoton)
        mbRegistrosEditados_ = false;
    else if (v.valido)
        HabilitaControl(cbBoton_[3], true);
}

void frmWizard::editaRegistro()
{
    const int fila = DGImportador_->currentIndex().row();
    if (fila < 0) {
        MsgBox(QStringLiteral("No hay Registros Activos para Editar."), Buttons::Ok, Icon::Exclamation,
               QStringLiteral("Edición"));
        return;
    }
    RegistroMotor* registro = oImpArchivo_ ? oImpArchivo_->oRegistro() : nullptr;
    if (!registro)
        return;
    // Set before the editor opens, so even an edit closed without changes counts until the file is
    // validated with the button.
    mbRegistrosEditados_ = true;
    vt::db::Database& icn = oAplicacion_->db(QStringLiteral("ICN"));
    vt::db::Error err;
    {
        // The editor reads and writes the record and its error rows inside this transaction.
        vt::db::Transaction tx(icn, err);
        HabilitaControl(cmdValidar_, false);
        const QString libro = vt::ia::bookTitle(oDocumento_.lId);
        vt::ia::Edicion e;
        // The test of err comes first: if the transaction did not start, nothing is read and that
        // same error is shown here.
        if (!err.ok()
            || !vt::ia::cargaEdicion(icn, oAplicacion_->db(QStringLiteral("IPLP")), tabla_,
                                     oImpArchivo_->nombreCanonico(), Adodc1_->valor(fila, 0).toLongLong(),
                                     vt::ia::CargaTitulosGrilla(Adodc1_->columnas(), oDocumento_), libro, mnMesProceso_,
                                     mnAnoProceso_, e, err)) {
            MsgBox(QStringLiteral("Numero     : %1\nDescripcion : %2").arg(err.number).arg(err.text), Buttons::Ok,
                   Icon::None, QStringLiteral("Form_Load"));
        } else {
            frmEditReg ventana(std::move(e), *registro, icn, oAplicacion_->db(QStringLiteral("IPLP")), tabla_,
                               oImpArchivo_->nombreCanonico(), libro, this);
            vt::msg::runModal(ventana);
        }
        // The commit follows both the editor and a failed load. If the transaction is no longer
        // active there is nothing left to close.
        if (tx.active() && !tx.commit(err))
            MsgBox(err.text, Buttons::Ok, Icon::Critical, kTitulo);
    }
    // The column is taken before the refresh, which may lose the current index. The row is limited
    // to those that remain: if row 9 was the last of 10 and one disappears, row 8 is selected.
    const int columna = std::max(0, DGImportador_->currentIndex().column());
    refrescaResultados();
    if (Adodc1_->rowCount() > 0)
        DGImportador_->setCurrentIndex(Adodc1_->index(std::min(fila, Adodc1_->rowCount() - 1), columna));
    HabilitaControl(cmdValidar_, true);
}

} // namespace vt::ia
