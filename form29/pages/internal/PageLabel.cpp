// The labels of a Form 29 page, sized from their text laid out once.

#include "form29/pages/internal/PageLabel.h"
#include "form29/pages/internal/CaptionWidth.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace vt::pages {

PageLabel::PageLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

PageLabel::~PageLabel() = default;

bool PageLabel::answersItself() const
{
    const Qt::TextFormat formato = textFormat();
    const bool plano = formato == Qt::PlainText || (formato == Qt::AutoText && !Qt::mightBeRichText(text()));
    // An empty label may or may not count as text for the plain label, by its history; tabs and
    // carriage returns it lays out in ways of its own.
    const QString& t = text();
    return plano && !t.isEmpty() && !t.contains(QLatin1Char('\t')) && !t.contains(QLatin1Char('\r')) && margin() == 0
           && indent() <= 0 && frameWidth() == 0 && contentsMargins().isNull() && !buddy()
           && !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard))
           && pixmap().isNull();
}

void PageLabel::keepSizesForText() const
{
    if (measuredText_ != text() || measuredFont_ != font()) {
        measuredText_ = text();
        measuredFont_ = font();
        sizes_.clear();
    }
}

QSize PageLabel::keepSize(int lineWidth, QSize size) const
{
    // A window dragged wider or narrower asks at every width it passes: the last few are kept,
    // with the one-line size the two-line search found.
    constexpr size_t kKept = 16;
    if (sizes_.size() >= kKept)
        if (const auto it =
                std::find_if(sizes_.begin(), sizes_.end(), [](const auto& e) { return e.first != QWIDGETSIZE_MAX; });
            it != sizes_.end())
            sizes_.erase(it);
    sizes_.emplace_back(lineWidth, size);
    return size;
}

QSize PageLabel::textSize(int lineWidth) const
{
    keepSizesForText();
    const int ancho = wordWrap() ? std::max(0, lineWidth) : 0x01000000;
    for (const auto& [w, size] : sizes_)
        if (w == ancho)
            return size;
    // A width that holds each line the text takes at any width, with room for a glyph running past
    // its advance, breaks it as that width does: a caption given room beyond its text.
    if (wordWrap())
        for (const auto& [w, size] : sizes_)
            if (w == QWIDGETSIZE_MAX && ancho >= size.width() + fontMetrics().maxWidth())
                return keepSize(ancho, QSize(size));
    // An unwrapped text is the same size on every label of its font: the signs repeat on every
    // row.
    static QHash<QString, QSize> unwrapped;
    const QString clave = wordWrap() ? QString() : measuredFont_.key() + QLatin1Char('\n') + measuredText_;
    if (!clave.isEmpty())
        if (const auto it = unwrapped.constFind(clave); it != unwrapped.cend())
            return keepSize(ancho, *it);
    const QSize medido = keepSize(ancho, measureText(ancho));
    if (!clave.isEmpty())
        unwrapped.insert(clave, medido);
    return medido;
}

// As the font metrics lay a text out for its bounding rectangle: lines on whole pixels, each as
// tall as its own text, the rectangle rounded out.
QSize PageLabel::measureText(int lineWidth) const
{
    const QFontMetricsF fm(font());
    if (text().isEmpty())
        return {0, qCeil(fm.height())};
    QTextLayout layout(labelLayoutText(text()), font());
    labelLayout(layout);
    const qreal leading = fm.leading();
    qreal alto = -leading;
    qreal largo = 0;
    layout.beginLayout();
    for (QTextLine linea = layout.createLine(); linea.isValid(); linea = layout.createLine()) {
        linea.setLineWidth(lineWidth);
        alto = qCeil(alto + leading);
        linea.setPosition(QPointF(0, alto));
        alto += linea.ascent() + linea.descent();
        largo = std::max(largo, linea.naturalTextWidth());
    }
    layout.endLayout();
    return {qCeil(largo), qCeil(alto)};
}

// A wrapped text with no width asked is tried at eighty average characters, then at half and a
// quarter of that while it stays short, as a plain label does.
QSize PageLabel::sizeForWidth(int w) const
{
    if (minimumWidth() > 0)
        w = std::max(w, minimumWidth());
    const QFontMetrics fm = fontMetrics();
    const bool prueba = w < 0 && wordWrap();
    if (prueba)
        w = std::min(fm.averageCharWidth() * 80, maximumSize().width());
    else if (w < 0)
        w = 2000;
    QSize br = textSize(w);
    if (prueba && br.height() < 4 * fm.lineSpacing() && br.width() > w / 2)
        br = textSize(w / 2);
    if (prueba && br.height() < 2 * fm.lineSpacing() && br.width() > w / 4)
        br = textSize(w / 4);
    return br.expandedTo(minimumSize());
}

QSize PageLabel::minimumSizeHint() const
{
    if (!answersItself())
        return QLabel::minimumSizeHint();
    ensurePolished();
    const int alineacion = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
    if (hints_ && hints_->text == text() && hints_->font == font() && hints_->alignment == alineacion
        && hints_->minimum == minimumSize() && hints_->maximum == maximumSize())
        return hints_->msh;
    auto h = std::make_unique<Hints>();
    h->text = text();
    h->font = font();
    h->alignment = alineacion;
    h->minimum = minimumSize();
    h->maximum = maximumSize();
    h->sh = sizeForWidth(-1);
    h->msh = {sizeForWidth(0).width(), std::min(sizeForWidth(QWIDGETSIZE_MAX).height(), h->sh.height())};
    hints_ = std::move(h);
    return hints_->msh;
}

QSize PageLabel::sizeHint() const
{
    if (!answersItself())
        return QLabel::sizeHint();
    (void)minimumSizeHint();
    return hints_->sh;
}

int PageLabel::heightForWidth(int width) const
{
    if (!answersItself())
        return QLabel::heightForWidth(width);
    return sizeForWidth(width).height();
}

int PageLabel::twoLineWidth() const
{
    // The search lays the text out on one line first: that is the label's one-line size too.
    QSize unaLinea;
    const int ancho = vt::pages::twoLineWidth(font(), text(), &unaLinea);
    if (unaLinea.isValid() && wordWrap()) {
        keepSizesForText();
        keepSize(QWIDGETSIZE_MAX, unaLinea);
    }
    return ancho;
}

} // namespace vt::pages
