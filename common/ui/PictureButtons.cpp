// The owner-drawn picture buttons of every window: BtnTR (94 x 36 pixels as placed; kind 3 is wider) and
// the small square BtnTRchicos (36 x 36).

#include "common/ui/PictureButtons.h"

#include <QEvent>
#include <QHash>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <cmath>

namespace {

// 15 twips make one pixel at 96 dots per inch.
int px(double twips) { return static_cast<int>(std::lround(twips / 15.0)); }

// Shared by both buttons: white is also the base colour of the highlight in drawPicture.
const QColor kWhite(255, 255, 255);
const QColor kDarkGray(64, 64, 64);
// Light grey does two jobs: it fills the area outside a picture's rounded outline, and it is the
// caption colour of a disabled button.
const QColor kLightGray(192, 192, 192);

// Look 1..3 of a picture key: 1 normal, 2 focus, 3 down and disabled.
QPixmap drawPicture(QSize size, QColor base, int look, bool round)
{
    QPixmap pm(size);
    // The fill leaves no transparent corner outside the rounded path; ButtonPicture relies on
    // this, since it tells Qt that it paints its box completely.
    pm.fill(kLightGray);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it stays sharp and is
    // not cut at the edge of the pixmap.
    const QRectF r = QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor top = base.lighter(140), bottom = base.darker(115), border = base.darker(170);
    if (look == 2) {
        top = base.lighter(165);
        bottom = base.lighter(105);
        border = QColor(255, 200, 60);
    } else if (look == 3) {
        // The gradient is turned over here, dark above and light below, which makes the key look
        // sunken.
        top = base.darker(125);
        bottom = base.lighter(110);
    }
    QPainterPath path;
    if (round)
        path.addEllipse(r);
    else
        path.addRoundedRect(r, 4, 4);
    QLinearGradient fill(r.topLeft(), r.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(0.5, base);
    fill.setColorAt(1, bottom);
    p.fillPath(path, fill);
    // A soft highlight on the upper half, lower when pressed.
    QPainterPath shine;
    // For a picture 24 pixels high, r runs from 0.5 to 23.5. The highlight then covers 2 to 12 in
    // looks 1 and 2, and 12 to 21.5 in look 3.
    const QRectF sr = look == 3 ? r.adjusted(2, r.height() / 2, -2, -2) : r.adjusted(2, 1.5, -2, -r.height() / 2);
    shine.addRoundedRect(sr, 3, 3);
    QColor glow = kWhite;
    glow.setAlpha(look == 3 ? 25 : 55);
    // Intersecting with the outline keeps the highlight inside the round picture too, where its
    // rectangle would stick out at the corners.
    p.fillPath(shine.intersected(path), glow);
    p.setPen(QPen(border, look == 2 ? 1.6 : 1.0));
    p.drawPath(path);
    return pm;
}

} // namespace

namespace vt {

// A key is a set name, an underscore and a look: "NTipo_2" splits into "NTipo" and 2. Pictures are
// drawn once and kept for the life of the program; a key that is refused is not stored.
QPixmap buttonPicture(const QString& key)
{
    static QHash<QString, QPixmap> cache;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    // The last underscore separates the look. A tail that is not a number gives 0 and is refused
    // by the range test; the test for a missing underscore is still needed, because mid(0) would
    // read a key of just "2" as look 2.
    const int underscore = key.lastIndexOf(QLatin1Char('_'));
    const QString set = key.left(underscore);
    const int look = key.mid(underscore + 1).toInt();
    if (underscore < 0 || look < 1 || look > 3)
        return QPixmap();
    QPixmap pm;
    if (set == QLatin1String("NTipo"))
        pm = drawPicture(QSize(86, 24), QColor(32, 86, 160), look, false);
    else if (set == QLatin1String("PTipo"))
        pm = drawPicture(QSize(86, 24), QColor(214, 214, 210), look, false);
    else if (set == QLatin1String("GTipo"))
        pm = drawPicture(QSize(86, 24), QColor(36, 124, 72), look, false);
    else if (set == QLatin1String("G2Tipo"))
        pm = drawPicture(QSize(120, 24), QColor(32, 86, 160), look, false);
    else if (set == QLatin1String("Tipo"))
        pm = drawPicture(QSize(24, 24), QColor(32, 86, 160), look, false);
    else if (set == QLatin1String("CTipo"))
        pm = drawPicture(QSize(24, 24), QColor(120, 120, 128), look, true);
    else
        return QPixmap();
    cache.insert(key, pm);
    return pm;
}

namespace detail {

// The picture box: shows one picture of the button's list, scaled to its box.
class ButtonPicture : public QWidget {
public:
    explicit ButtonPicture(PictureButtonBase* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("Image1"));
        // Without tracking, Qt sends moves only while a mouse button is held, and passing the
        // pointer over the control would change nothing.
        setMouseTracking(true);
        // Qt does not clear the background for this widget, so paintEvent has to cover the whole
        // box in both of its branches.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QPixmap pixmap;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (pixmap.isNull())
            p.fillRect(rect(), kLightGray);
        else
            p.drawPixmap(rect(), pixmap);
    }
    void mouseMoveEvent(QMouseEvent*) override { owner_->pictureMoved(false); }
    // The press is accepted here and does not reach the parent. Qt then sends the release to this
    // same widget, even when the pointer has left it, so pressed_ can be settled there.
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A release inside the box is reported for whichever mouse button it was; a click also
        // needs the left button both pressed and released here. The release is reported first, so
        // a host gets MouseUP before Click.
        const bool inside = rect().contains(e->position().toPoint());
        const bool click = pressed_ && inside && e->button() == Qt::LeftButton;
        pressed_ = false;
        if (inside)
            owner_->pictureReleased();
        if (click)
            owner_->pictureClicked();
    }

private:
    PictureButtonBase* owner_;
    bool pressed_ = false;
};

// The caption label: its text centred from the top of its box on a transparent background;
// an ampersand is not drawn and underlines the letter after it.
class ButtonCaption : public QWidget {
public:
    // The caption lies over the picture and takes the pointer events of its own box, so the
    // picture hears only those around it. BtnTR handles just the caption's notifications;
    // BtnTRchicos handles both parts.
    explicit ButtonCaption(PictureButtonBase* owner) : QWidget(owner), owner_(owner)
    {
        setObjectName(QStringLiteral("Label1"));
        setMouseTracking(true);
    }
    QString text;
    QColor color = kWhite;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(color);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, text);
    }
    void mouseMoveEvent(QMouseEvent*) override { owner_->captionMoved(); }
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->button() == Qt::LeftButton; }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const bool click = pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
        // Cleared before the owner is told, because a Click handler may run for long or close the
        // window.
        pressed_ = false;
        if (click)
            owner_->captionClicked();
    }

private:
    PictureButtonBase* owner_;
    bool pressed_ = false;
};

// Builds the two parts and the hover timer but gives the parts no size; that is the work of each
// button's Dimensionar. The positions are fixed here and later layouts change sizes only.
PictureButtonBase::PictureButtonBase(QWidget* parent, int hoverMs, QPoint captionAt, qreal pointSize) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    picture_ = new ButtonPicture(this);
    picture_->move(px(60), px(90));
    caption_ = new ButtonCaption(this);
    caption_->move(captionAt);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPointSizeF(pointSize);
    caption_->setFont(f);
    caption_->raise();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer2"));
    timer_->setSingleShot(true);
    timer_->setInterval(hoverMs);
    // hoverEnded is pure virtual in this class; the lambda calls it only when the timer fires, by
    // which time the derived button is complete.
    connect(timer_, &QTimer::timeout, this, [this] { hoverEnded(); });
}

QColor PictureButtonBase::captionColor() const { return caption_->color; }
qreal PictureButtonBase::captionPointSize() const { return caption_->font().pointSizeF(); }
QString PictureButtonBase::captionText() const { return caption_->text; }

// Only swaps the pixmap and schedules no painting, unlike the caption setters, so a caller must
// follow it with repaintPicture. An unknown key leaves a null pixmap, painted as a flat grey box.
void PictureButtonBase::showPicture(const QString& key)
{
    pictureKey_ = key;
    picture_->pixmap = buttonPicture(key);
}

void PictureButtonBase::setCaptionColor(const QColor& color)
{
    caption_->color = color;
    caption_->update();
}

void PictureButtonBase::setCaptionPointSize(qreal points)
{
    QFont f = caption_->font();
    f.setPointSizeF(points);
    caption_->setFont(f);
    caption_->update();
}

void PictureButtonBase::setCaptionText(const QString& text)
{
    caption_->text = text;
    caption_->update();
}

void PictureButtonBase::setPictureSize(QSize size) { picture_->resize(size); }
void PictureButtonBase::setCaptionSize(QSize size) { caption_->resize(size); }
QSize PictureButtonBase::pictureSize() const { return picture_->size(); }
QSize PictureButtonBase::captionSize() const { return caption_->size(); }

// Measured with the caption's current font, so the result changes with the point size of the look
// being shown.
int PictureButtonBase::captionTextWidth() const
{
    return caption_->fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, caption_->text).width();
}

// Painting at once makes the pressed look visible before the Click handler runs, however long that
// takes. During a paint event, a nested repaint would be recursive, which Qt does not allow.
void PictureButtonBase::repaintPicture()
{
    // Inside a repaint that the host asked for, the parts are only marked for painting.
    if (inHostRepaint_ || !isVisible()) {
        picture_->update();
        caption_->update();
    } else {
        picture_->repaint();
        caption_->repaint();
    }
}

// Each whole repaint puts the button back in its normal or disabled look. Without the test on the
// rectangle, painting the parts for the focus look would come back here and undo that look
// immediately.
void PictureButtonBase::paintEvent(QPaintEvent* event)
{
    // Only a repaint of the whole control comes from the host (shown, uncovered, refreshed);
    // the parts' own repaints cover no more than their boxes.
    if (inHostRepaint_ || !event->rect().contains(rect()))
        return;
    inHostRepaint_ = true;
    hostRepaint();
    inHostRepaint_ = false;
}

} // namespace detail
} // namespace vt

// ---- BtnTR ----------------------------------------------------------------------------------

namespace {

// Indexed by kind, so the order matters.
const char* const kLargeSets[4] = {"NTipo", "PTipo", "GTipo", "G2Tipo"};

// Has no range check of its own: call it only for a kind that largeKind accepts, or the array is
// read out of bounds.
QString largeKey(int32_t kind, int look)
{
    return QString::fromLatin1(kLargeSets[kind]) + QLatin1Char('_') + QString::number(look);
}

bool largeKind(int32_t kind) { return kind >= 0 && kind <= 3; }

constexpr qreal kBtnTRPoints = 8.25;

} // namespace

// The caption is set before the first Dibuja because that call lays the control out and measures
// the text.
BtnTR::BtnTR(QWidget* parent) : PictureButtonBase(parent, 1000, QPoint(px(96), px(156)), kBtnTRPoints)
{
    resize(px(1410), px(540));
    setCaptionText(QStringLiteral("Aceptar"));
    setCaptionColor(kWhite);
    Dibuja(0);
}

// Draws a look and repaints the parts. A kind outside 0 to 3 keeps its picture and caption as they
// are. For a disabled button the look asked for is ignored and the down picture is shown with a
// grey caption.
void BtnTR::Dibuja(int16_t look)
{
    if (!laidOut_)
        Dimensionar();
    if (isEnabled()) {
        if (largeKind(kind_)) {
            // Kind 1 has a pale picture, on which white text would be hard to read.
            setCaptionColor(kind_ == 1 ? kDarkGray : kWhite);
            switch (look) {
            case 0:
                timer_->stop();
                hover_ = false;
                showPicture(largeKey(kind_, 1));
                // The smaller caption of the pressed and disabled looks ends with them.
                setCaptionPointSize(kBtnTRPoints);
                break;
            case 1:
                showPicture(largeKey(kind_, 2));
                setCaptionPointSize(kBtnTRPoints);
                // Starting a running timer begins its second again.
                timer_->start();
                break;
            case 2:
                showPicture(largeKey(kind_, 3));
                setCaptionPointSize(7);
                // Kind 3 is laid out afresh by the next Dibuja, or by a resize that comes sooner.
                if (kind_ == 3)
                    laidOut_ = false;
                break;
            default: break;
            }
        }
    } else if (largeKind(kind_)) {
        // Stopping the timer matters here: hoverEnded would otherwise put the normal picture on a
        // disabled button.
        timer_->stop();
        hover_ = false;
        showPicture(largeKey(kind_, 3));
        setCaptionColor(kLightGray);
        if (kind_ == 2 || kind_ == 3)
            setCaptionPointSize(8);
        if (kind_ == 3)
            laidOut_ = false;
    }
    repaintPicture();
}

// Sets the kind's own sizes first, so for kinds 0 to 3 repeated calls do not add the widening for
// a long caption again and again.
void BtnTR::Dimensionar()
{
    if (kind_ >= 0 && kind_ <= 2) {
        setPictureSize(QSize(px(1290), px(360)));
        setCaptionSize(QSize(px(1125), px(225)));
    } else if (kind_ == 3) {
        setPictureSize(QSize(px(1800), px(360)));
        setCaptionSize(QSize(px(1665), px(225)));
    }
    // A caption longer than its kind's box widens the button rather than lose its ends.
    const int falta = captionTextWidth() + px(60) - captionSize().width();
    if (falta > 0 && largeKind(kind_)) {
        setCaptionSize(captionSize() + QSize(falta, 0));
        setPictureSize(pictureSize() + QSize(falta, 0));
    }
    // Marked first, so the resize below does not lay the control out again.
    laidOut_ = true;
    // The control is the picture plus 126 twips, or 8.4 pixels: 86 gives 94 after rounding, and
    // kind 3's 120 gives 128. The height is left as the host set it.
    resize(px(pictureSize().width() * 15.0 + 126), height());
}

int32_t BtnTR::TipoBtn()
{
    Dimensionar();
    return kind_;
}

void BtnTR::setTipoBtn(int32_t kind)
{
    kind_ = kind;
    Dibuja(0);
}

QString BtnTR::Caption() const { return captionText(); }

void BtnTR::setCaption(const QString& caption) { setCaptionText(caption); }

// A real change of state has already drawn through changeEvent; the call here serves the case
// where the state was the same and Qt sends no event.
void BtnTR::Enabled(bool enabled)
{
    setEnabled(enabled);
    Dibuja(0);
}

// The caption and the kind must both be in place before Dimensionar, which measures one and
// chooses sizes by the other. The picture of the new kind comes with the next Dibuja, for example
// when the button is first painted.
void BtnTR::loadStoredProperties(const QString& caption, bool enabled, int32_t kind)
{
    setCaption(caption);
    setEnabled(enabled);
    kind_ = kind;
    Dimensionar();
}

// Acts on the first move only. hover_ then holds off further moves, so MouseMove is raised once
// until the timer or a normal draw clears the mark; a move after that starts the cycle again.
void BtnTR::captionMoved()
{
    if (hover_)
        return;
    Dibuja(1);
    Q_EMIT MouseMove();
    hover_ = true;
}

void BtnTR::captionClicked()
{
    Dibuja(2);
    // The pressed look ends like the focus look, also when the pointer is gone; started before
    // the click, whose handler may close the button's window.
    timer_->start();
    Q_EMIT Click();
}

void BtnTR::hostRepaint() { Dibuja(0); }

// Ends the focus or pressed look without going through Dibuja, so no layout is done here.
void BtnTR::hoverEnded()
{
    if (largeKind(kind_)) {
        showPicture(largeKey(kind_, 1));
        if (isEnabled())
            setCaptionPointSize(kBtnTRPoints);
        if (kind_ == 0)
            setCaptionColor(kWhite);
    }
    hover_ = false;
    repaintPicture();
    timer_->stop();
}

// Catches changes that bypass Enabled, such as a plain setEnabled or a parent being disabled.
void BtnTR::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        Dibuja(0);
}

// Once the control is laid out, a size given by the host is kept and the parts do not follow it.
void BtnTR::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!laidOut_)
        Dimensionar();
}

// ---- BtnTRchicos ----------------------------------------------------------------------------

namespace {

// Kinds 0 to 3 share the square picture and differ only in their letter; kind 4 has the round one.
QString smallKey(int32_t kind, int look)
{
    return (kind == 4 ? QStringLiteral("CTipo_") : QStringLiteral("Tipo_")) + QString::number(look);
}

} // namespace

// Draws nothing: the picture key stays empty and the parts unsized until the first Dibuja.
BtnTRchicos::BtnTRchicos(QWidget* parent) : PictureButtonBase(parent, 1500, QPoint(px(150), px(150)), 9.75)
{
    resize(px(540), px(540));
    setCaptionColor(kWhite);
}

void BtnTRchicos::Dimensionar()
{
    resize(px(540), px(540));
    setPictureSize(QSize(px(360), px(360)));
    setCaptionSize(QSize(px(165), px(225)));
    laidOut_ = true;
}

void BtnTRchicos::Dibuja(int16_t look)
{
    // The layout is redone at each draw, so a size given by the host lasts only until the next
    // one.
    Dimensionar();
    if (isEnabled()) {
        // The caption is taken from the kind each time an enabled button draws, so for kinds 0 to
        // 2 a text given through setCaption is replaced by the kind's letter.
        setCaptionText(TraeCaption());
        if (kind_ >= 0 && kind_ <= 3)
            setCaptionColor(kWhite);
        if (kind_ >= 0 && kind_ <= 4) {
            switch (look) {
            // Unlike in BtnTR, this look leaves the timer and hover_ alone.
            case 0:
                showPicture(smallKey(kind_, 1));
                setCaptionPointSize(8);
                break;
            case 1:
                showPicture(smallKey(kind_, 2));
                setCaptionPointSize(9);
                timer_->start();
                break;
            case 2:
                showPicture(smallKey(kind_, 3));
                setCaptionPointSize(7);
                break;
            default: break;
            }
        }
    } else if (kind_ >= 0 && kind_ <= 4) {
        timer_->stop();
        hover_ = false;
        showPicture(smallKey(kind_, 3));
        setCaptionColor(kLightGray);
        setCaptionPointSize(8);
    }
    repaintPicture();
}

void BtnTRchicos::setTipoBtn(int32_t kind)
{
    kind_ = kind;
    setCaptionText(TraeCaption());
    Dibuja(0);
}

QString BtnTRchicos::Caption() const { return captionText(); }

void BtnTRchicos::setCaption(const QString& caption) { setCaptionText(kind_ == 4 ? QString() : caption); }

QString BtnTRchicos::TraeCaption() const
{
    switch (kind_) {
    case 0: return QStringLiteral("L");
    case 1: return QStringLiteral("X");
    case 2: return QStringLiteral("V");
    case 3: {
        // The three letters are taken as left over from another kind: a button showing "X" that
        // becomes kind 3 shows "?", while one showing "A" keeps it. An "X" set on kind 3 itself
        // also turns into "?" at the next enabled draw.
        const QString current = captionText();
        if (current == QLatin1String("L") || current == QLatin1String("X") || current == QLatin1String("V"))
            return QStringLiteral("?");
        return current;
    }
    default: return QString();
    }
}

void BtnTRchicos::Enabled(bool enabled)
{
    setEnabled(enabled);
    Dibuja(0);
}

void BtnTRchicos::loadStoredProperties(const QString& caption, bool enabled, int32_t kind)
{
    // Stored order: enabled state, kind, caption; nothing is drawn.
    loading_ = true;
    setEnabled(enabled);
    loading_ = false;
    kind_ = kind;
    // Needs the new kind_, since kind 4 takes no caption.
    setCaptionText(kind_ == 4 ? QString() : caption);
}

void BtnTRchicos::captionMoved()
{
    if (hover_)
        return;
    Dibuja(1);
    Q_EMIT MouseMove();
    hover_ = true;
}

void BtnTRchicos::captionClicked()
{
    Dibuja(2);
    Q_EMIT Click();
}

// Has no hover_ test, so each move over the picture raises MouseMove and starts the timer again;
// the focus look ends 1.5 seconds after the last move.
void BtnTRchicos::pictureMoved(bool)
{
    Dibuja(1);
    Q_EMIT MouseMove();
}

void BtnTRchicos::pictureReleased()
{
    Dibuja(1);
    Q_EMIT MouseUP();
}

// Follows pictureReleased within the same mouse release, so the timer started there is running and
// will end this pressed look.
void BtnTRchicos::pictureClicked()
{
    Dibuja(2);
    Q_EMIT Click();
}

void BtnTRchicos::hostRepaint() { Dibuja(0); }

// The keys written out here are the ones smallKey gives for look 1.
void BtnTRchicos::hoverEnded()
{
    if (kind_ >= 0 && kind_ <= 3) {
        setCaptionColor(kWhite);
        showPicture(QStringLiteral("Tipo_1"));
    } else if (kind_ == 4) {
        showPicture(QStringLiteral("CTipo_1"));
    }
    hover_ = false;
    repaintPicture();
    timer_->stop();
}

void BtnTRchicos::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Reading the stored properties draws nothing; any later change of the state draws.
    if (event->type() == QEvent::EnabledChange && !loading_)
        Dibuja(0);
}
