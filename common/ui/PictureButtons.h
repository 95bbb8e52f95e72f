#pragma once
// The owner-drawn picture buttons of every window: BtnTR (94 x 36 pixels as placed; kind 3 is
// wider) and the small square BtnTRchicos (36 x 36). Each shows a picture of its kind and look
// with its caption drawn over it, changes look when the pointer passes over the caption, when
// clicked and when disabled, and tells its host of a completed click through Click().
//
// Child controls carry the object names Image1 (picture box), Label1 (caption), Timer2 (the
// one-shot hover timer).

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <cstdint>

class QTimer;

namespace vt::detail {

class ButtonPicture;
class ButtonCaption;

// Parts and plumbing shared by both buttons; the looks themselves belong to each button.
class PictureButtonBase : public QWidget {
    Q_OBJECT
public:
    // Key of the picture shown ("NTipo_1"...); empty before the first picture.
    QString pictureKey() const { return pictureKey_; }
    QColor captionColor() const;
    qreal captionPointSize() const;
    QString captionText() const;
    bool hoverMark() const { return hover_; }
    bool laidOutMark() const { return laidOut_; }
    QTimer* hoverTimer() const { return timer_; }

Q_SIGNALS:
    void Click();
    void MouseDown(); // declared for the hosts; never raised
    void MouseUP();
    void MouseMove();

protected:
    PictureButtonBase(QWidget* parent, int hoverMs, QPoint captionAt, qreal pointSize);

    void showPicture(const QString& key);
    void setCaptionColor(const QColor& color);
    void setCaptionPointSize(qreal points);
    void setCaptionText(const QString& text);
    // Picture box and caption box sizes in pixels.
    void setPictureSize(QSize size);
    void setCaptionSize(QSize size);
    QSize pictureSize() const;
    QSize captionSize() const;
    // The caption's width as its font draws it (mnemonic marks left out).
    int captionTextWidth() const;
    // Repaints the picture box (and the caption over it) at once.
    void repaintPicture();

    // Pointer notifications of the two parts.
    virtual void captionMoved() = 0;
    virtual void captionClicked() = 0;
    virtual void pictureMoved(bool overCaption) { Q_UNUSED(overCaption); }
    virtual void pictureReleased() {}
    virtual void pictureClicked() {}
    virtual void hostRepaint() = 0;
    virtual void hoverEnded() = 0;

    void paintEvent(QPaintEvent* event) override;

    int32_t kind_ = 0;
    bool hover_ = false;
    bool laidOut_ = false;
    QTimer* timer_ = nullptr;

private:
    friend class ButtonPicture;
    friend class ButtonCaption;
    ButtonPicture* picture_ = nullptr;
    ButtonCaption* caption_ = nullptr;
    QString pictureKey_;
    bool inHostRepaint_ = false;
};

} // namespace vt::detail

class BtnTR : public vt::detail::PictureButtonBase {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int TipoBtn READ TipoBtn WRITE setTipoBtn)
public:
    explicit BtnTR(QWidget* parent = nullptr);

    // Looks: 0 normal, 1 focus, 2 down.
    void Dibuja(int16_t look);
    void Dimensionar();
    // Reading the kind applies its sizes first.
    int32_t TipoBtn();
    void setTipoBtn(int32_t kind);
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Enabled() const { return isEnabled(); }
    // Sets the enabled state and draws the normal look (the disabled look when disabled), also
    // when the state stays as it was.
    void Enabled(bool enabled);

    // What a host does when it builds the button from its stored properties: caption, enabled
    // state and kind, then the sizes of the kind.
    void loadStoredProperties(const QString& caption, bool enabled, int32_t kind);

protected:
    void captionMoved() override;
    void captionClicked() override;
    void hostRepaint() override;
    void hoverEnded() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

class BtnTRchicos : public vt::detail::PictureButtonBase {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(int TipoBtn READ TipoBtn WRITE setTipoBtn)
public:
    explicit BtnTRchicos(QWidget* parent = nullptr);

    void Dibuja(int16_t look);
    void Dimensionar();
    int32_t TipoBtn() const { return kind_; }
    void setTipoBtn(int32_t kind);
    QString Caption() const;
    void setCaption(const QString& caption);
    bool Enabled() const { return isEnabled(); }
    void Enabled(bool enabled);
    // The caption of the kind: 0 "L", 1 "X", 2 "V"; kind 3 its own caption ("L", "X" and "V"
    // become "?"); other kinds empty.
    QString TraeCaption() const;

    void loadStoredProperties(const QString& caption, bool enabled, int32_t kind);

protected:
    void captionMoved() override;
    void captionClicked() override;
    void pictureMoved(bool overCaption) override;
    void pictureReleased() override;
    void pictureClicked() override;
    void hostRepaint() override;
    void hoverEnded() override;
    void changeEvent(QEvent* event) override;

private:
    bool loading_ = false;
};

namespace vt {
// The artwork of a picture key, drawn on first use ("NTipo_1"... "G2Tipo_3", "Tipo_1"...
// "CTipo_3"); a null pixmap for an unknown key.
QPixmap buttonPicture(const QString& key);
} // namespace vt
