// The frame every Form 29 page window shares: built from its layout table, bound cell by cell to the open
// month record gRsF29 and the code-value store, redisplayed through its hidden label ReCa.

#include "form29/pages/PageWindow.h"
#include "form29/pages/internal/CaptionWidth.h"
#include "form29/pages/internal/PageLabel.h"

#include "form29/ui/FieldErrors.h"

#include "admin/TaxpayerRules.h"
#include "books/store/BasesLibros.h"
#include "common/InputHelpers.h"
#include "common/ui/InputControls.h"
#include "form29/CodeStore.h"
#include "form29/EntryMode.h"
#include "form29/F29Base.h"
#include "form29/MonthRecord.h"
#include "form29/PageVersions.h"
#include "form29/feed/StoredFigures.h"
#include "form29/recalc/Recalculation.h"
#include "form29/ui/WindowHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/HeldFile.h"
#include "platform/db/Recordset.h"
#include "platform/locale/Locale.h"
#include "platform/msg/Messages.h"
#include "session/DialogProperties.h"
#include "session/F29State.h"
#include "session/Parameters.h"
#include "session/Period.h"
#include "session/Routines.h"
#include "session/Shell.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QtMath>
#include <algorithm>
#include <optional>
#include <utility>

using vt::msg::Buttons;
using vt::msg::Icon;

int16_t gMarcaCodigo756 = 0;

namespace vt::pages {

QString errorText(int32_t numero) { return vt::f29::fieldErrorText(numero); }

namespace {

// A first guess at the narrowest width at which a word-wrapped text takes two lines, from the text
// laid out on one line: its best split at one of its break opportunities, trailing spaces
// hanging, a part that cannot break running past any width. Each width the label's own breaking is
// asked about lays the text out, so the guess spares a search. Also gives the text's natural
// width. -1 when the line does not hold the whole text.
int twoLineGuess(const QTextLine& linea, const QString& text, int& natural)
{
    if (!linea.isValid() || linea.textLength() != text.size())
        return -1;
    natural = qRound(linea.cursorToX(int(text.size())));
    const auto width = [&](qsizetype from, qsizetype to) {
        while (to > from && text.at(to - 1).isSpace())
            --to;
        return linea.cursorToX(int(to)) - linea.cursorToX(int(from));
    };
    std::vector<qsizetype> cortes;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0 && p < text.size(); p = finder.toNextBoundary())
        cortes.push_back(p);
    if (cortes.empty())
        return 0;
    qreal mejor = width(0, text.size());
    for (size_t i = 0; i < cortes.size(); ++i) {
        const qreal primera = i == 0 ? 0 : width(0, cortes[i]);
        const qreal segunda = i + 1 == cortes.size() ? 0 : width(cortes[i], text.size());
        mejor = std::min(mejor, std::max(primera, segunda));
    }
    return qCeil(mejor);
}

} // namespace

QString labelLayoutText(const QString& text)
{
    QString lineas = text;
    lineas.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return lineas;
}

void labelLayout(QTextLayout& layout)
{
    QTextOption opcion;
    opcion.setWrapMode(QTextOption::WordWrap);
    opcion.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(opcion);
}

int twoLineWidth(const QFont& font, const QString& text, QSize* oneLine)
{
    QTextLayout layout(labelLayoutText(text), font);
    labelLayout(layout);
    const QFontMetrics fm(font);
    const QString lineas = layout.text();
    // Each layout shapes the text anew; within one, a line is laid out again at each width tried.
    // The second line starts where the first ended when it was made, so a width that ends the first
    // line elsewhere takes a new layout.
    bool abierta = false;
    QTextLine primera, segunda;
    const auto abre = [&] {
        if (abierta)
            layout.endLayout();
        layout.beginLayout();
        abierta = true;
        primera = layout.createLine();
        segunda = QTextLine();
    };
    const auto cierra = [&] {
        if (abierta)
            layout.endLayout();
        abierta = false;
    };
    const auto hasta = [](const QTextLine& l) { return l.textStart() + l.textLength(); };
    // As the label measures it: the lines' heights (a character from a fallback font makes its line
    // taller) and the leading between them, within two lines of the font. Each width in a layout
    // of its own, as a line laid out again keeps the height of the tallest text it held.
    const auto fitsAnew = [&](int ancho) {
        cierra();
        int n = 0;
        qreal altura = -fm.leading();
        layout.beginLayout();
        for (QTextLine linea = layout.createLine(); linea.isValid() && n <= 2; linea = layout.createLine()) {
            linea.setLineWidth(ancho);
            altura += fm.leading() + linea.height();
            ++n;
        }
        layout.endLayout();
        return n <= 2 && qCeil(altura) <= 2 * fm.lineSpacing();
    };
    // The same where no two lines of the text can be too tall: only where the lines end decides.
    const auto fitsKept = [&](int ancho) {
        if (!abierta)
            abre();
        primera.setLineWidth(ancho);
        if (hasta(primera) >= lineas.size())
            return true;
        if (segunda.isValid() && segunda.textStart() != hasta(primera)) {
            abre();
            primera.setLineWidth(ancho);
            if (hasta(primera) >= lineas.size())
                return true;
        }
        if (!segunda.isValid())
            segunda = layout.createLine();
        segunda.setLineWidth(ancho);
        return hasta(segunda) >= lineas.size();
    };
    int natural = 0;
    int guess = -1;
    bool alturasLibres = false;
    if (!lineas.contains(QChar::LineSeparator)) {
        abre();
        primera.setLineWidth(1e6);
        guess = twoLineGuess(primera, lineas, natural);
        if (oneLine && guess >= 0)
            *oneLine = QSize(qCeil(primera.naturalTextWidth()), qCeil(primera.ascent() + primera.descent()));
        // The text on one line is as tall as any line of it can be.
        alturasLibres = guess >= 0 && qCeil(2 * primera.height() + fm.leading()) <= 2 * fm.lineSpacing();
    }
    if (guess < 0)
        natural = fm.horizontalAdvance(text);
    const auto fits = [&](int ancho) { return alturasLibres ? fitsKept(ancho) : fitsAnew(ancho); };
    // The width sought: the narrowest below alto that fits, alto when none does.
    int bajo = natural / 2;
    int alto = natural + 1;
    // Near the guess a few tries settle it, walking down while the width below still fits, or up
    // to the first that fits; the widths fit from some width on.
    const auto near = [&](int c) {
        c = std::clamp(c, bajo, alto - 1);
        if (fits(c)) {
            for (int paso = 0; paso < 3; ++paso, --c)
                if (c == bajo || !fits(c - 1))
                    return c;
            return -1;
        }
        for (int paso = 0; paso < 3; ++paso)
            if (++c == alto || fits(c))
                return c;
        return -1;
    };
    if (const int cerca = guess < 0 ? -1 : near(guess); cerca >= 0)
        bajo = cerca;
    else
        while (bajo < alto) {
            const int medio = (bajo + alto) / 2;
            if (fits(medio))
                alto = medio;
            else
                bajo = medio + 1;
        }
    cierra();
    // The label lays its text out a little differently from the metrics.
    return bajo + fm.averageCharWidth();
}

namespace {

// A width measured once per font and text, kept in `known`: every page of every period repeats its
// captions, and sizes dozens of labels and cells by the same few texts.
template <class Measure>
int measuredOnce(QHash<QString, int>& known, const QFont& font, const QString& text, Measure measure)
{
    const QString key = font.key() + QLatin1Char('\n') + text;
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    const int width = measure(font, text);
    known.insert(key, width);
    return width;
}

int cachedTwoLineWidth(const PageLabel& label)
{
    static QHash<QString, int> known;
    return measuredOnce(known, label.font(), label.text(),
                        [&label](const QFont&, const QString&) { return label.twoLineWidth(); });
}

// The width of one of the fixed texts labels and cells are sized by.
int fixedTextWidth(const QFont& font, const QString& text)
{
    static QHash<QString, int> known;
    return measuredOnce(known, font, text,
                        [](const QFont& f, const QString& t) { return QFontMetrics(f).horizontalAdvance(t); });
}

// Room in a cell beside its digits: frame, margins and the detail arrow.
constexpr int kCellChrome = 30;

} // namespace

RedisplayLabel::RedisplayLabel(QWidget* parent) : QLabel(parent) {}

void RedisplayLabel::setCaption(const QString& caption)
{
    const bool cambia = caption != text();
    QLabel::setText(caption);
    if (cambia)
        emit Change();
}

PageWindow::PageWindow(vt::f29::PageLayout layout, QWidget* parent) : QWidget(parent), layout_(std::move(layout))
{
    setObjectName(layout_.window);
    setAttribute(Qt::WA_DeleteOnClose);
    // The layouts were drawn for a smaller system font: a point less keeps the amount columns and
    // the two-line texts within the window.
    QFont letra = font();
    letra.setPointSizeF(letra.pointSizeF() - 1);
    setFont(letra);
    build();
}

// The calculator's target (gCajaNumeroActiva) is a guarded pointer: it empties with its cell.
PageWindow::~PageWindow() = default;

// --- building ---------------------------------------------------------------------------------

QWidget* PageWindow::makeItem(const vt::f29::RowItem& item, QWidget* parent)
{
    if (!item.cell.isEmpty()) {
        const vt::f29::PageCell* c = layout_.cellNamed(item.cell);
        if (!c)
            return nullptr;
        auto* caja = new QWidget(parent);
        auto* fila = new QHBoxLayout(caja);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(3);
        // A caption of the cell's own, before its code (rows with several captioned cells).
        if (!item.label.isEmpty()) {
            auto* leyenda = new PageLabel(item.labelText, caja);
            leyenda->setObjectName(item.label);
            fila->addWidget(leyenda);
        }
        const QString codigo =
            c->codeLabel.isEmpty() && c->index >= 0 ? vt::f29::arrayName("lblCod", c->index) : c->codeLabel;
        if (!codigo.isEmpty()) {
            auto* lbl = new PageLabel(QString::number(c->code), caja);
            lbl->setObjectName(codigo);
            lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lbl->setMinimumWidth(fixedTextWidth(font(), QStringLiteral("0000")));
            fila->addWidget(lbl);
        }
        if (c->checkBox) {
            auto* casilla = new QCheckBox(caja);
            casilla->setObjectName(c->name);
            named_[c->name] = casilla;
            connect(casilla, &QCheckBox::clicked, this, [this, n = c->name] {
                if (!displaying_ && readBeforeInteraction())
                    watched(Watched::Interaction, [&] { boxClicked(n); });
            });
            fila->addWidget(casilla);
        } else {
            auto* campo = new TextNumero(caja);
            campo->setObjectName(c->name);
            wireCell(campo, *c);
            const bool izquierda = c->maximo <= vt::f29::kPageMaxLeft && c->minimo >= 0;
            // Twelve digits in view (nine in a count); longer amounts scroll inside the cell.
            campo->setFixedWidth(fixedTextWidth(campo->font(), izquierda ? QStringLiteral("999.999.999")
                                                                         : QStringLiteral("999.999.999.999"))
                                 + kCellChrome);
            if (c->index >= 0)
                array_[c->index] = campo;
            else
                named_[c->name] = campo;
            fila->addWidget(campo);
        }
        if (c->hidden)
            caja->hide();
        return caja;
    }
    auto* lbl = new PageLabel(item.labelText, parent);
    lbl->setObjectName(item.label);
    lbl->setWordWrap(true);
    return lbl;
}

void PageWindow::build()
{
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    auto* desplaza = new QScrollArea(this);
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    // The page follows the window's width and captions wrap; on a screen narrower than its cells
    // the page scrolls sideways rather than push the main window past the screen.
    desplaza->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    externo->addWidget(desplaza);
    auto* hoja = new QWidget(desplaza);
    desplaza->setWidget(hoja);
    auto* grilla = new QGridLayout(hoja);
    grilla->setHorizontalSpacing(6);
    grilla->setVerticalSpacing(2);
    const int columnaSigno = 2 + 2 * layout_.columns;
    grilla->setColumnStretch(1, 1);

    ReCa = new RedisplayLabel(hoja);
    ReCa->setObjectName(QStringLiteral("ReCa"));
    ReCa->hide();
    connect(ReCa, &RedisplayLabel::Change, this, [this] { ReCa_Change(); });

    int r = 0;
    for (const vt::f29::PageRow& fila : layout_.rows) {
        std::vector<QWidget*> enFila;
        const QString nombreLinea = !fila.lineLabelName.isEmpty() ? fila.lineLabelName
                                    : fila.line >= 0              ? vt::f29::arrayName("lbllinea", fila.line)
                                                                  : QString();
        if (!nombreLinea.isEmpty()) {
            auto* lbl = new PageLabel(fila.lineText, hoja);
            lbl->setObjectName(nombreLinea);
            lbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lbl->setMinimumWidth(fixedTextWidth(font(), QStringLiteral("000")));
            grilla->addWidget(lbl, r, 0);
            enFila.push_back(lbl);
        }
        if (!fila.captionLabel.isEmpty()) {
            auto* lbl = new PageLabel(fila.caption, hoja);
            lbl->setObjectName(fila.captionLabel);
            lbl->setWordWrap(true);
            if (fila.heading) {
                QFont f = lbl->font();
                f.setBold(true);
                lbl->setFont(f);
            }
            // A caption runs over the amount columns its row leaves empty, as on the printed form.
            int primera = -1;
            for (const vt::f29::RowItem& item : fila.items)
                if (item.column >= 0 && (primera < 0 || item.column < primera))
                    primera = item.column;
            grilla->addWidget(lbl, r, 1, 1, primera < 0 ? columnaSigno - 1 : 2 * primera + 1);
            if (!fila.heading || !fila.items.empty())
                captions_.push_back(lbl);
            enFila.push_back(lbl);
        }
        const QString nombreSigno = !fila.signLabelName.isEmpty() ? fila.signLabelName
                                    : fila.line >= 0              ? vt::f29::arrayName("lblSigno", fila.line)
                                                                  : QString();
        if (!fila.sign.isNull() && !nombreSigno.isEmpty()) {
            auto* lbl = new PageLabel(fila.sign, hoja);
            lbl->setObjectName(nombreSigno);
            lbl->setAlignment(Qt::AlignCenter);
            lbl->setMinimumWidth(fixedTextWidth(font(), QStringLiteral("==")));
            grilla->addWidget(lbl, r, columnaSigno);
            enFila.push_back(lbl);
        }
        QWidget* empacado = nullptr;
        QHBoxLayout* lineaEmpacada = nullptr;
        for (const vt::f29::RowItem& item : fila.items) {
            if (item.column >= 0) {
                QWidget* w = makeItem(item, hoja);
                if (!w)
                    continue;
                if (auto* lbl = qobject_cast<QLabel*>(w)) {
                    lbl->setAlignment(Qt::AlignCenter);
                    grilla->addWidget(w, r, 2 + 2 * item.column, 1, 2);
                } else {
                    grilla->addWidget(w, r, 2 + 2 * item.column, 1, 2, Qt::AlignRight);
                }
                enFila.push_back(w);
                continue;
            }
            if (!empacado) {
                empacado = new QWidget(hoja);
                lineaEmpacada = new QHBoxLayout(empacado);
                lineaEmpacada->setContentsMargins(0, 0, 0, 0);
                lineaEmpacada->setSpacing(8);
            }
            if (QWidget* w = makeItem(item, empacado)) {
                if (auto* lbl = qobject_cast<QLabel*>(w))
                    lbl->setWordWrap(false);
                lineaEmpacada->addWidget(w);
            }
        }
        // A row without a caption of its own carries its packed line beside its number.
        const bool lineaPropia = empacado && !fila.captionLabel.isEmpty();
        if (empacado) {
            lineaEmpacada->addStretch(1);
            grilla->addWidget(empacado, lineaPropia ? r + 1 : r, 1, 1, columnaSigno - 1);
            enFila.push_back(empacado);
        }
        if (fila.hidden)
            for (QWidget* w : enFila)
                w->hide();
        if (!fila.captionLabel.isEmpty())
            rowWidgets_[fila.captionLabel] = enFila;
        r += lineaPropia ? 2 : 1;
    }
    grilla->setRowStretch(r, 1);

    // Tab order: the cells of the array in screen order, as built.
}

void PageWindow::showRow(const QString& captionLabel, bool shown)
{
    const auto it = rowWidgets_.find(captionLabel);
    if (it != rowWidgets_.end())
        for (QWidget* w : it->second)
            w->setVisible(shown);
}

void PageWindow::wireCell(TextNumero* campo, const vt::f29::PageCell& c)
{
    campo->setDecimales(c.decimals);
    campo->setMinimo(c.minimo);
    campo->setMaximo(c.maximo);
    campo->setNavegar(c.navegar);
    campo->installEventFilter(this);
    connect(campo, &QLineEdit::textChanged, this, [this, campo] {
        if (focoDevuelto_)
            return;
        if (!displaying_) {
            mCambio = true;
            return;
        }
        mostradoAlEntrar_[campo] = campo->text();
        if (campo == enFoco_)
            textoMostrado_ = campo->text();
    });
    connect(campo, &TextNumero::Error, this, [this, campo, silencio = c.silentErrors](int32_t n) {
        if (silencio)
            campo->setText(QStringLiteral("0"));
        else
            onError(campo, n);
    });
    const int index = c.index;
    const QString nombre = c.name;
    connect(campo, &TextNumero::GotFocus, this, [this, campo, index] { onGotFocus(campo, index); });
    connect(campo, &TextNumero::LostFocus, this, [this, index, nombre] {
        if (index >= 0)
            tnoMonto_LostFocus(index);
        else if (readBeforeInteraction())
            watched(Watched::Interaction, [&] { namedCellLeft(nombre); });
    });
    connect(campo, &TextNumero::Navegar, this, [this, index, nombre] {
        if (index >= 0)
            tnoMonto_Navegar(index);
        else if (readBeforeInteraction(true))
            watched(Watched::Interaction, [&] { namedCellNavegar(nombre); });
    });
}

// --- load and display ---------------------------------------------------------------------------

void PageWindow::initialGlobals()
{
    gCodigoF29 = -1;
    gLineaF29 = 1;
    gMontoLineaF29.clear();
}

template <class Step>
void PageWindow::watched(Watched kind, Step step)
{
    if (holds_) {
        step();
        return;
    }
    holds_.emplace();
    readFailed_ = heldRead_ = writeFailed_ = false;
    // A work that reads the page again as it goes on (the month close) tells its holds itself.
    const bool dichoPorQuienLlama = vt::books::heldFilesToldByCaller();
    {
        // A read (the load, the display) tells a hold once, here: the code rows it writes add no box.
        std::optional<vt::books::HeldFilesToldByCaller> dichoAlFinal;
        if (kind == Watched::Reading)
            dichoAlFinal.emplace();
        step();
    }
    const bool met = holds_->met();
    // A hold the work met before this step (a refresh after the recalculation it stopped) was told
    // where it was met.
    const QString texto = holds_->untoldText();
    unread_ = met || writeFailed_ || readFailed_;
    // An interaction's writes and its recalculation tell the holds that refused them; a read is
    // told here.
    const bool dice = !texto.isEmpty() && !stale_ && !dichoPorQuienLlama && (kind == Watched::Reading || heldRead_);
    holds_.reset();
    readFailed_ = heldRead_ = writeFailed_ = false;
    if (dice)
        vt::msg::MsgBox(kind == Watched::Reading ? texto + vt::feed::refusalTail() : texto, Buttons::Ok,
                        Icon::Exclamation, vt::msg::programTitle());
}

bool PageWindow::pageRead() const
{
    if (stale_)
        return false;
    if (holds_)
        return !holds_->met() && !writeFailed_ && !readFailed_;
    return !unread_;
}

bool PageWindow::monthBehind() { return vt::feed::openMonthBehindBooks() || vt::f29::recalculationPending(); }

bool PageWindow::readBeforeInteraction(bool detalle)
{
    if (holds_)
        return pageRead();
    TextNumero* tecleada = !detalle && mCambio ? enFoco_.data() : nullptr;
    // Read now: a box below gives the focus back, maybe to another cell.
    const QString mostrado = textoMostrado_;
    // A figure of a month behind its books (or half recalculated) is neither typed over nor detailed:
    // the month is fed from them first and the page reads it again; still behind (the feed told why,
    // and that a figure typed was not stored), nothing is stored and the cell shows the stored figure.
    // The feed's box, or that of the page read again after it, says so when a figure typed is not stored.
    std::optional<vt::feed::RefusalTail> cola;
    if (tecleada)
        cola.emplace(QStringLiteral("\n\nLa cifra ingresada no se grabó."));
    bool alimentado = false;
    if (monthBehind()) {
        unread_ = true;
        // A leave inside an act that met another program's hold (an opening showing its page takes the
        // focus from a cell) is the act's: its feed would meet the same hold and tell it again.
        if (vt::db::holdMetInThisAct() || !vt::f29::monthFiguresCurrent()) {
            if (tecleada) {
                const bool antes = std::exchange(displaying_, true);
                tecleada->setText(mostrado);
                displaying_ = antes;
            }
            mCambio = false;
            return false;
        }
        alimentado = true;
    }
    if (!unread_)
        return true;
    // The figure the user typed in the cell being left stays over the page read again, and is stored
    // with it; read again, the page has every figure the typed one goes with.
    const QString texto = tecleada ? tecleada->text() : QString();
    runLoad();
    cola.reset();
    if (tecleada && pageRead()) {
        tecleada->setText(texto);
        mCambio = true;
        return true;
    }
    // A detail asked of a month just fed opens on the figures the page now shows.
    return detalle && alimentado && pageRead();
}

void PageWindow::noteReadFailure(const QString& texto, const vt::db::Error& err)
{
    // Another program's hold is told once, naming the file, as the load or display ends; any other
    // failure as the store tells it, code by code.
    const bool retenido = vt::db::heldByAnotherProgram(err);
    if (!retenido)
        vt::msg::MsgBox(texto, Buttons::Ok, Icon::None, vt::msg::programTitle());
    // A month whose store table was never made has no code yet: what the page shows is so.
    if (err.number == vt::db::jet::TableNotFound)
        return;
    if (holds_) {
        readFailed_ = true;
        heldRead_ = heldRead_ || retenido;
        return;
    }
    unread_ = true;
    if (retenido)
        vt::msg::MsgBox(vt::db::readFailureText(vt::f29::f29Database().path(), err), Buttons::Ok, Icon::Exclamation,
                        vt::msg::programTitle());
}

double PageWindow::readCode(const QString& codigo)
{
    double valor = 0;
    vt::db::Error err;
    if (LeeCodigoChild(codigo, valor, err))
        return valor;
    noteReadFailure(QStringLiteral("No se puede recuperar el codigo ") + codigo, err);
    return 0;
}

bool PageWindow::writeCode(const QString& codigo, double valor)
{
    if (!pageRead())
        return false;
    double numErr = 0;
    GrabarCodigoF29(codigo, valor, numErr, 0, false);
    if (numErr == 0)
        return true;
    // Told by the store; what the page computes from it next is not stored either.
    if (holds_)
        writeFailed_ = true;
    else
        unread_ = true;
    return false;
}

void PageWindow::runLoad()
{
    // Showing a page reads the month's figures: a month behind its books is fed from them first, unless
    // the work showing it met a hold already, which it has told. Still behind, the load neither writes
    // from what it shows nor tells the same hold again.
    // A month whose recalculation stopped half way is fed and recalculated the same way first.
    if (!holds_ && !vt::feed::storingFigures() && monthBehind() && !vt::db::holdMetInThisWork())
        vt::f29::monthFiguresCurrent();
    const bool antes = stale_;
    stale_ = monthBehind();
    watched(Watched::Reading, [this] { Form_Load(); });
    stale_ = antes;
    // What it shows of a month behind its books is not the books': nothing is written from its cells
    // until the next leave or click has fed the month.
    if (monthBehind())
        unread_ = true;
}

void PageWindow::load()
{
    runLoad();
    // Measured once, after the load has shown and hidden cells and set captions by period.
    fitSize();
}

void PageWindow::fitSize()
{
    for (PageLabel* lbl : captions_)
        lbl->setMinimumWidth(cachedTwoLineWidth(*lbl));
    auto* desplaza = findChild<QScrollArea*>();
    // Rows changed after their layouts last measured them (a box given its text, a cell shown)
    // keep a stale size in the page grid until they are asked again. Asked, the grid measures its
    // rows anew; laying them out waits for the page to be shown at its size.
    for (QWidget* w : desplaza->widget()->findChildren<QWidget*>())
        w->updateGeometry();
    // The scroll area is the page's only content, without margins or frame.
    const QSize hoja = desplaza->widget()->minimumSizeHint();
    fullSize_ = {hoja.width() + desplaza->verticalScrollBar()->sizeHint().width(), hoja.height()};
    updateGeometry();
}

QSize PageWindow::sizeHint() const { return QWidget::sizeHint().expandedTo(fullSize_); }

// Captions broken into two lines make the sheet taller than its minimum, the more so the narrower
// the page. Counted beside a vertical scroll bar: one shown while the window was shorter narrows
// the sheet and stays unless the lines fit beside it. Asked by the main window only: the page's
// own layouts do not trade height for width.
int PageWindow::heightForWidth(int width) const
{
    const auto* desplaza = findChild<QScrollArea*>();
    const QWidget* hoja = desplaza->widget();
    const int ancho = width - desplaza->verticalScrollBar()->sizeHint().width();
    return hoja->hasHeightForWidth() ? std::max(fullSize_.height(), hoja->heightForWidth(ancho)) : fullSize_.height();
}

void PageWindow::Form_Load()
{
    HabilitaSegunUTM();
    // The main window does not know this window yet: it follows the same rule itself.
    setEnabled(gUtmMesSiguiente != 0);
    setWindowTitle(QString());
    gCampoF29.Pagina = static_cast<int16_t>(layout_.page);
    gCampoF29.Indice = 0;
    mCampos_ = layout_.campos();
    AsignarContextoAyuda(this);
    mCambio = false;
    initialGlobals();
    vt::session::shell().setCommandEnabled(QStringLiteral("tlbMenuIva"), QStringLiteral("Guia"), true);
    applyEnabling();
    frmDisplay();
    // Totals a refused recalculation left behind are brought up to date before the page is used.
    if (vt::f29::recalculationPending() && gRecalculoAutomatico && pageRead()) {
        recalculate(false);
        frmDisplay();
    }
    afterLoad();
}

bool PageWindow::passesDisplayTest(double value) const { return layout_.showZeroOrMore ? value >= 0 : value > 0; }

void PageWindow::setCellValue(TextNumero* campo, double valor)
{
    if (!campo)
        return;
    const bool antes = displaying_;
    displaying_ = true;
    campo->setValue(valor);
    displaying_ = antes;
}

void PageWindow::setBoxValue(QCheckBox* casilla, bool marcada)
{
    if (!casilla)
        return;
    const QSignalBlocker bloqueo(casilla);
    casilla->setChecked(marcada);
}

void PageWindow::showValue(TextNumero* campo, const QVariant& valor, bool conSigno)
{
    if (!campo)
        return;
    const double v = valor.isNull() ? 0 : valor.toDouble();
    setCellValue(campo, passesDisplayTest(v) || conSigno ? v : 0);
}

bool PageWindow::showStoreCode(const QString& nombre)
{
    const vt::f29::PageCell* c = layout_.cellNamed(nombre);
    if (!c)
        return true;
    double numErr = 0;
    const QString codigo = QString::number(c->code);
    auto rs = TraerCodigosF29(QStringLiteral("'") + codigo + QStringLiteral("'"), numErr);
    if (numErr != 0) {
        vt::db::Error err;
        err.number = static_cast<int>(numErr);
        noteReadFailure(QStringLiteral("No se puede recuperar el codigo ") + codigo, err);
        return false;
    }
    if (!rs.isOpen() || rs.eof())
        return true;
    const double valor = rs.value(QStringLiteral("f29Valor")).toDouble();
    if (c->checkBox)
        setBoxValue(box(nombre), valor == 1);
    else
        setCellValue(c->index >= 0 ? tnoMonto(c->index) : cell(nombre), valor);
    return true;
}

void PageWindow::showStoreRows()
{
    for (const QString& nombre : layout_.storeRowOrder)
        showStoreCode(nombre);
}

void PageWindow::frmDisplay()
{
    watched(Watched::Reading, [this] {
        const bool antes = displaying_;
        displaying_ = true;
        if (gRsF29.isOpen() && gRsF29.moveFirst()) {
            for (int i = 0; i < static_cast<int>(mCampos_.size()); ++i) {
                const QString& columna = mCampos_[static_cast<size_t>(i)];
                if (columna.isEmpty() || !gRsF29.hasField(columna))
                    continue;
                const vt::f29::PageCell* c = layout_.cell(i);
                showValue(tnoMonto(i), gRsF29.value(columna), c && c->showSigned);
            }
        }
        for (int i = 0; i < layout_.numberedLines; ++i)
            if (QLabel* l = label(vt::f29::arrayName("lbllinea", i)))
                l->setText(QString::number(i + layout_.firstLineNumber));
        displayExtras();
        showStoreRows();
        displayLast();
        displaying_ = antes;
    });
}

void PageWindow::ReCa_Change() { frmDisplay(); }

void PageWindow::applyEnabling()
{
    const QString periodo = PeriodoActual();
    for (const vt::f29::PageCell& c : layout_.cells) {
        QWidget* w = c.index >= 0 ? static_cast<QWidget*>(tnoMonto(c.index)) : named_[c.name];
        if (!w)
            continue;
        w->setEnabled(c.enabling.enabledIn(periodo));
        if (auto* campo = qobject_cast<TextNumero*>(w); campo && c.readOnly)
            campo->setReadOnly(true);
    }
}

// --- typing ------------------------------------------------------------------------------------

void PageWindow::onGotFocus(TextNumero* campo, int index)
{
    enFoco_ = campo;
    textoMostrado_ = campo->text();
    mostradoAlEntrar_[campo] = textoMostrado_;
    if (!layout_.tracksFocus)
        return;
    if (index >= 0)
        gCampoF29.Indice = static_cast<int16_t>(index);
    gCajaNumeroActiva = nullptr;
    gCajaNumeroActiva = campo;
    mCambio = false;
}

bool PageWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* campo = qobject_cast<TextNumero*>(watched);
    if (event->type() != QEvent::FocusIn || !campo || focoDevuelto_)
        return QWidget::eventFilter(watched, event);
    const Qt::FocusReason razon = static_cast<QFocusEvent*>(event)->reason();
    if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason)
        return QWidget::eventFilter(watched, event);
    // The focus given back with its window (after a box, or a click that brought the window in front)
    // is no cell entered: the cell does not say so, and the figure it shows again is not typed. A cell
    // other than the one last entered is the one the user types in now, and what it shows is the figure
    // to show again when the typing is not stored.
    {
        const QScopedValueRollback devuelto(focoDevuelto_, true);
        static_cast<QObject*>(campo)->event(event);
    }
    if (campo != enFoco_) {
        int index = -1;
        for (const auto& [i, c] : array_)
            if (c == campo)
                index = i;
        onGotFocus(campo, index);
    }
    return true;
}

void PageWindow::onError(TextNumero* campo, int32_t numero)
{
    vt::f29::answerFieldError(campo, numero);
    // A refused text is stored as no figure: the cell shows again the month's figure it showed when entered
    // (its 0 would be stored over that figure as the cell is left).
    if (numero == 0 || !campo)
        return;
    if (const auto it = mostradoAlEntrar_.find(campo); it != mostradoAlEntrar_.end())
        campo->setText(it->second);
}

bool PageWindow::writeColumn(const QString& column, double valor)
{
    if (!pageRead())
        return false;
    writeHeld_ = false;
    const auto fallo = [this, &column] {
        // Another program's hold names the file, as every hold is told; any other failure the column.
        const vt::db::Error err = gRsF29.lastError();
        writeHeld_ = vt::db::heldByAnotherProgram(err);
        vt::msg::MsgBox(writeHeld_ ? vt::db::writeFailureText(vt::f29::f29Database().path(), err)
                                         + QStringLiteral("\n\nLa cifra ingresada no se grabó.")
                                   : QStringLiteral("No se pudo grabar el valor de ") + column
                                         + QStringLiteral(" en el Formulario 29; se mantiene el valor guardado."),
                        Buttons::Ok, Icon::Exclamation, vt::msg::programTitle());
        return false;
    };
    if (!gRsF29.isOpen() || !gRsF29.moveFirst() || !gRsF29.edit())
        return fallo();
    if (!gRsF29.setValue(column, valor) || !gRsF29.update()) {
        gRsF29.cancelUpdate();
        return fallo();
    }
    return true;
}

bool PageWindow::storedAs(const QString& column, double valor)
{
    if (!gRsF29.isOpen() || gRsF29.editPending() || !gRsF29.moveFirst())
        return false;
    const QVariant guardado = gRsF29.value(column);
    return !guardado.isNull() && guardado.toDouble() == valor;
}

bool PageWindow::recalculate(bool forzar) { return ::RecalculaF29(0, forzar ? -1 : 0, -1); }

void PageWindow::tnoMonto_LostFocus(int index)
{
    if (!readBeforeInteraction()) {
        mCambio = false;
        return;
    }
    watched(Watched::Interaction, [&] { commitCell(index); });
}

void PageWindow::commitCell(int index)
{
    const bool cambio = mCambio;
    commitStart(index);
    TextNumero* campo = tnoMonto(index);
    const QString mostrado = campo == enFoco_ ? textoMostrado_ : campo ? campo->text() : QString();
    const vt::f29::PageCell* c = layout_.cell(index);
    const QString columna =
        index >= 0 && index < static_cast<int>(mCampos_.size()) ? mCampos_[static_cast<size_t>(index)] : QString();
    bool grabado = true;
    // A cell only passed through holds the stored figure: nothing to write, nor to wait for.
    if (campo && !columna.isEmpty() && !(c && c->readOnly) && (cambio || !storedAs(columna, campo->value())))
        grabado = writeColumn(columna, campo->value());
    commitStored(index);
    if (!grabado && writeHeld_ && campo) {
        // The page read again would meet the same hold and tell it twice: the cell shows the figure it
        // showed before the typing, the stored one.
        const bool antes = std::exchange(displaying_, true);
        campo->setText(mostrado);
        displaying_ = antes;
    } else if (!grabado) {
        frmDisplay();
    } else if ((cambio || vt::f29::recalculationPending()) && gRecalculoAutomatico) {
        const vt::db::HeldFileWatch recalculo;
        recalculate(false);
        frmDisplay();
        // The recalculation told the hold it met; the page read after it met the same one.
        if (recalculo.met())
            heldRead_ = false;
    }
    mCambio = false;
    commitFollowUps(index, cambio);
}

// --- detail ------------------------------------------------------------------------------------

void PageWindow::tnoMonto_Navegar(int index)
{
    if (!readBeforeInteraction(true))
        return;
    watched(Watched::Interaction, [&] { navigateCell(index); });
}

void PageWindow::navigateCell(int index)
{
    // A detail whose dialog is not built yet is no detail at all: no notice, no globals, and no
    // recalculation that would look like the dialog had run.
    if (const QString dialogo = detailDialog(index); !dialogo.isEmpty() && !windowInstalled(dialogo))
        return;
    if (index >= 0 && index < static_cast<int>(mCampos_.size()) && !mCampos_[static_cast<size_t>(index)].isEmpty())
        TomaMontoActual(mCampos_[static_cast<size_t>(index)]);
    if (!AvisoRegimen14Bis(2) || !pageRead())
        return;
    openDetail(index);
    // A detail that could not load (told) changed nothing to recompute from.
    if (pageRead())
        afterDetail(index);
}

void PageWindow::openDetail(int index)
{
    const vt::f29::DetailEntry* d = prepareDetail(index);
    if (!d)
        return;
    openWindow(d->dialog);
}

QString PageWindow::detailDialog(int index) const
{
    const vt::f29::DetailEntry* d = layout_.detail(index);
    return d && layout_.cell(index) ? d->dialog : QString();
}

bool PageWindow::windowInstalled(const QString& name)
{
    const auto& ventanas = vt::session::routines().windows;
    const auto it = ventanas.find(name);
    return it != ventanas.end() && it->second;
}

bool PageWindow::openWindow(const QString& name)
{
    if (!windowInstalled(name))
        return false;
    // A copy: the window may change the table while it runs.
    const auto abre = vt::session::routines().windows.at(name);
    abre();
    return true;
}

const vt::f29::DetailEntry* PageWindow::prepareDetail(int index)
{
    const vt::f29::DetailEntry* d = layout_.detail(index);
    const vt::f29::PageCell* c = layout_.cell(index);
    if (!d || !c)
        return nullptr;
    gLineaF29 = static_cast<int16_t>(d->line);
    gCodigoF29 = static_cast<int16_t>(d->code != 0 ? d->code : c->code);
    if (d->codeAmount)
        TomaMontoActualCodigo(QString::number(c->code));
    if (d->cellAmount && tnoMonto(index)) {
        const double monto = tnoMonto(index)->value();
        gMontoLineaF29 = (monto >= 0 ? vt::locale::formatAmount(monto) : QStringLiteral("0")) + QLatin1Char(' ');
    }
    QVariantMap& props = vt::session::dialogProperties(d->dialog);
    for (const vt::f29::DetailProperty& p : d->properties) {
        if (p.fromCell >= 0 && p.number)
            props[p.name] = tnoMonto(p.fromCell) ? tnoMonto(p.fromCell)->value() : 0.0;
        else if (p.fromCell >= 0)
            props[p.name] = tnoMonto(p.fromCell) ? tnoMonto(p.fromCell)->text() : QString();
        else
            props[p.name] = p.value;
    }
    return d;
}

void PageWindow::afterDetail(int index)
{
    (void)index;
    recalculate(false);
    frmDisplay();
}

// --- access ------------------------------------------------------------------------------------

TextNumero* PageWindow::tnoMonto(int index) const
{
    const auto it = array_.find(index);
    return it == array_.end() ? nullptr : it->second;
}

TextNumero* PageWindow::cell(const QString& name) const
{
    const auto it = named_.find(name);
    if (it != named_.end())
        return qobject_cast<TextNumero*>(it->second);
    return findChild<TextNumero*>(name);
}

QCheckBox* PageWindow::box(const QString& name) const
{
    const auto it = named_.find(name);
    return it == named_.end() ? nullptr : qobject_cast<QCheckBox*>(it->second);
}

QLabel* PageWindow::label(const QString& name) const { return findChild<QLabel*>(name); }

bool PageWindow::focusCell(int index)
{
    TextNumero* campo = tnoMonto(index);
    if (!campo || !campo->isEnabled() || !campo->isVisible())
        return false;
    campo->setFocus();
    return true;
}

} // namespace vt::pages
