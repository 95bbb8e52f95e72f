// The picture buttons as real widgets: looks, captions, events and the hover timer.
#include "common/ui/PictureButtons.h"
#include "tests/support/Wait.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

// Drives the two button widgets with simulated mouse events in a shown host window and reads back
// picture key, caption, colour, point size and signals. The fixture builds a new host with both
// buttons for each of its tests, and pointer events go to the inner widgets Label1 and Image1. A
// hover look ends through a timer, so those tests let time pass before they look again. The last
// test asks the picture lookup directly, without a button. PrintTo makes failed comparisons show a
// QString as quoted text; it stands in the global namespace because googletest finds it by
// argument-dependent lookup.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QColor kWhite(255, 255, 255);
const QColor kDarkGray(64, 64, 64);
const QColor kLightGray(192, 192, 192);

// The buttons are children of host_, which deletes them, so the raw pointers stay valid for the
// whole test and must not be deleted here.
class PictureButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host_.resize(400, 200);
        button_ = new BtnTR(&host_);
        button_->setObjectName(QStringLiteral("cmdAceptar"));
        button_->move(10, 10);
        small_ = new BtnTRchicos(&host_);
        small_->setObjectName(QStringLiteral("cmdAyuda"));
        small_->move(200, 10);
        host_.show();
        // Mouse events and painting need a window that is really on screen. The assertion stops
        // the test here, since later checks would fail for the wrong reason.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host_));
    }

    // Finds an inner widget or timer by its object name. The result is null when the name or the
    // type does not match, so renaming a part inside a button breaks the tests that use it.
    template <typename T>
    T* part(QWidget* button, const char* name)
    {
        return button->findChild<T*>(QString::fromLatin1(name));
    }
    // The point is relative to Label1, not to the button. The corner used first, (395, 195), lies
    // inside the 400 by 200 host but clear of both buttons, so the second move is a real change of
    // position.
    void moveOverCaption(QWidget* button, QPoint at = QPoint(5, 5))
    {
        // From outside first: the pointer may already rest on that spot from an earlier case.
        QTest::mouseMove(&host_, QPoint(395, 195));
        QTest::mouseMove(part<QWidget>(button, "Label1"), at);
        QCoreApplication::processEvents();
    }

    QWidget host_;
    BtnTR* button_ = nullptr;
    BtnTRchicos* small_ = nullptr;
};

TEST_F(PictureButtonTest, NewButtonShowsAcceptarOnTheNormalPicture)
{
    auto* b = host_.findChild<BtnTR*>(QStringLiteral("cmdAceptar"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Caption(), "Aceptar");
    EXPECT_EQ(b->captionColor(), kWhite);
    EXPECT_EQ(b->pictureKey(), "NTipo_1");
    EXPECT_TRUE(b->Enabled());
    // At 15 twips per pixel 1416 gives 94.4, of which 94 remain.
    EXPECT_EQ(b->width(), 94); // 1416 twips
    EXPECT_EQ(b->TipoBtn(), 0);
    EXPECT_DOUBLE_EQ(b->captionPointSize(), 8.25);
    auto* timer = part<QTimer>(b, "Timer2");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);
    // The timer exists from the start but rests until a look needs to be taken back.
    EXPECT_FALSE(timer->isActive());
    EXPECT_NE(part<QWidget>(b, "Image1"), nullptr);
}

TEST_F(PictureButtonTest, KindsChooseSetColourAndWidth)
{
    struct Case {
        int kind;
        const char* normal;
        const char* disabled;
        QColor color;
        int width;
    };
    // Kind 1 is the one with dark captions and kind 3 the one with the wider button; the disabled
    // colour is the same for the four.
    const Case cases[] = {
        {0, "NTipo_1", "NTipo_3", kWhite, 94},
        {1, "PTipo_1", "PTipo_3", kDarkGray, 94},
        {2, "GTipo_1", "GTipo_3", kWhite, 94},
        {3, "G2Tipo_1", "G2Tipo_3", kWhite, 128},
    };
    for (const auto& c : cases) {
        // The previous round left the button disabled, and the normal look is expected first.
        button_->setEnabled(true);
        button_->setTipoBtn(c.kind);
        // This read has to come before the width check: writing the kind alone leaves the old
        // width in place.
        EXPECT_EQ(button_->TipoBtn(), c.kind); // reading applies the sizes of the kind
        EXPECT_EQ(button_->pictureKey(), c.normal) << c.kind;
        EXPECT_EQ(button_->captionColor(), c.color) << c.kind;
        EXPECT_EQ(button_->width(), c.width) << c.kind;
        button_->setEnabled(false);
        EXPECT_EQ(button_->pictureKey(), c.disabled) << c.kind;
        EXPECT_EQ(button_->captionColor(), kLightGray) << c.kind;
    }
}

TEST_F(PictureButtonTest, KindWriteKeepsTheEarlierSizesUntilLaidOutAgain)
{
    button_->setTipoBtn(3);
    // The picture follows the kind at once while the width still belongs to kind 0. Reading
    // TipoBtn() before this line would lay the button out and spoil the check.
    EXPECT_EQ(button_->width(), 94);
    EXPECT_EQ(button_->pictureKey(), "G2Tipo_1");
    button_->Dimensionar();
    EXPECT_EQ(button_->width(), 128);

    BtnTR stored(&host_);
    // Loading stored properties includes the layout, so no call to Dimensionar is needed for the
    // 128 pixels.
    stored.loadStoredProperties(QStringLiteral("&Exportar a Excel"), true, 3);
    EXPECT_EQ(stored.width(), 128);
    EXPECT_EQ(stored.Caption(), "&Exportar a Excel");
}

// The first move over the caption draws the focus picture, sets the hover mark, raises MouseMove
// and leaves the timer running. While the mark is set further moves are silent; the timeout clears
// it and the next move counts as a first one again.
TEST_F(PictureButtonTest, HoverShowsFocusOnceThenTheTimerBringsNormalBack)
{
    QSignalSpy moves(button_, &BtnTR::MouseMove);
    moveOverCaption(button_);
    EXPECT_EQ(button_->pictureKey(), "NTipo_2");
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(button_->hoverMark());
    // The helper leaves the button and comes back, so these two calls also show that leaving does
    // not clear the mark: the count stays at 1.
    moveOverCaption(button_, QPoint(8, 6));
    moveOverCaption(button_, QPoint(10, 7));
    EXPECT_EQ(moves.count(), 1);
    EXPECT_TRUE(button_->hoverTimer()->isActive());

    // The pointer stays where it is: the normal picture still returns after the interval.
    EXPECT_TRUE(vt::test::waitUntil([&] { return button_->pictureKey() == QStringLiteral("NTipo_1"); }, 1500));
    // Repeats the waited condition so that a timeout reports the key actually found.
    EXPECT_EQ(button_->pictureKey(), QStringLiteral("NTipo_1"));
    EXPECT_FALSE(button_->hoverMark());
    moveOverCaption(button_, QPoint(6, 6));
    EXPECT_EQ(moves.count(), 2);
    EXPECT_EQ(button_->pictureKey(), "NTipo_2");
}

TEST_F(PictureButtonTest, ClickOnTheCaptionOnlyDrawsDownThenRaisesClick)
{
    QSignalSpy clicks(button_, &BtnTR::Click);
    QString pictureAtClick;
    qreal sizeAtClick = 0;
    // The look is read while Click is being raised. This proves that the pressed picture and the
    // small caption are drawn before a handler runs, which a check after the click could not tell.
    QObject::connect(button_, &BtnTR::Click, &host_, [&] {
        pictureAtClick = button_->pictureKey();
        sizeAtClick = button_->captionPointSize();
    });

    // The picture outside the caption box does nothing.
    auto* picture = part<QWidget>(button_, "Image1");
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseMove(picture, QPoint(2, 2));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button_->pictureKey(), "NTipo_1");

    QTest::mouseClick(part<QWidget>(button_, "Label1"), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(pictureAtClick, "NTipo_3");
    EXPECT_DOUBLE_EQ(sizeAtClick, 7.0);

    // The 7-point caption is the pressed look only: the later looks bring the design size back.
    moveOverCaption(button_);
    EXPECT_DOUBLE_EQ(button_->captionPointSize(), 8.25);
    EXPECT_TRUE(vt::test::waitUntil([&] { return button_->pictureKey() == QStringLiteral("NTipo_1"); }, 1500));
    EXPECT_EQ(button_->pictureKey(), QStringLiteral("NTipo_1"));
    EXPECT_DOUBLE_EQ(button_->captionPointSize(), 8.25);
    // Also when the pointer leaves at once, as after pressing Enter on a wizard's button.
    QTest::mouseClick(part<QWidget>(button_, "Label1"), Qt::LeftButton, {}, QPoint(5, 5));
    // No hover follows this click, so the return to the normal picture has to restore the 8.25
    // points by itself.
    QTest::mouseMove(&host_, QPoint(395, 195));
    EXPECT_TRUE(vt::test::waitUntil([&] { return button_->pictureKey() == QStringLiteral("NTipo_1"); }, 1500));
    EXPECT_DOUBLE_EQ(button_->captionPointSize(), 8.25);
}

// A caption longer than its kind's box widens the box, the picture and the button with it.
TEST_F(PictureButtonTest, LongCaptionsWidenTheButtonInsteadOfBeingCut)
{
    for (const char* caption : {"Aceptar", "Tasa mes anterior", "&Siguiente >", "Actualizar"})
        for (const int kind : {0, 1, 2, 3}) {
            SCOPED_TRACE(std::string(caption) + " kind " + std::to_string(kind));
            BtnTR b(&host_);
            // The button is never shown: loading the properties must be enough to fit the box to
            // the text.
            b.loadStoredProperties(QString::fromUtf8(caption), true, kind);
            auto* texto = part<QWidget>(&b, "Label1");
            auto* picture = part<QWidget>(&b, "Image1");
            // Measured with the label's own font, and with the mnemonic flag so that the ampersand
            // adds no width, as when it is drawn.
            const int ancho =
                texto->fontMetrics().boundingRect(QRect(), Qt::TextShowMnemonic, QString::fromUtf8(caption)).width();
            // The checks form a chain: the text fits its box, the box ends within the picture, and
            // the picture ends with the button. Widening just one of them would break the next
            // link.
            EXPECT_GE(texto->width(), ancho);
            EXPECT_LE(texto->geometry().right(), picture->geometry().right());
            EXPECT_LE(picture->geometry().right(), b.width());
        }
}

TEST_F(PictureButtonTest, DisabledButtonKeepsItsLookAndRaisesNothing)
{
    QSignalSpy clicks(button_, &BtnTR::Click);
    QSignalSpy moves(button_, &BtnTR::MouseMove);
    button_->setTipoBtn(2);
    moveOverCaption(button_);
    // The button has to be in the focus look with its timer running, otherwise the checks after
    // disabling would prove nothing.
    ASSERT_EQ(button_->pictureKey(), "GTipo_2");
    button_->setEnabled(false);
    EXPECT_EQ(button_->pictureKey(), "GTipo_3");
    // Kind 2 has its own disabled size, neither the 8.25 of a new button nor the 7.0 of the
    // pressed look.
    EXPECT_DOUBLE_EQ(button_->captionPointSize(), 8.0);
    EXPECT_FALSE(button_->hoverTimer()->isActive());
    // Just longer than the interval of 1000: a timer left running would fire in this time and put
    // the normal picture on a disabled button.
    QTest::qWait(1100);
    EXPECT_EQ(button_->pictureKey(), "GTipo_3");

    moveOverCaption(button_);
    QTest::mouseClick(part<QWidget>(button_, "Label1"), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 0);
    // The one move counted is the hover made before disabling.
    EXPECT_EQ(moves.count(), 1);

    button_->setEnabled(true);
    // Enabling starts from the normal look, not from the focus look shown before the button was
    // disabled.
    EXPECT_EQ(button_->pictureKey(), "GTipo_1");
    EXPECT_EQ(button_->captionColor(), kWhite);
}

TEST_F(PictureButtonTest, EnabledWriteDrawsTheLookOfTheState)
{
    // Writing Enabled draws even when the state does not change: the focus look goes.
    moveOverCaption(button_);
    ASSERT_EQ(button_->pictureKey(), "NTipo_2");
    button_->Enabled(true);
    EXPECT_EQ(button_->pictureKey(), "NTipo_1");
    // Mark and timer go together with the look. A mark left behind would keep the next hover
    // silent.
    EXPECT_FALSE(button_->hoverMark());
    EXPECT_FALSE(button_->hoverTimer()->isActive());
    button_->Enabled(false);
    EXPECT_FALSE(button_->Enabled());
    EXPECT_EQ(button_->pictureKey(), "NTipo_3");

    small_->Enabled(false);
    EXPECT_EQ(small_->pictureKey(), "Tipo_3");
    small_->Enabled(true);
    EXPECT_EQ(small_->pictureKey(), "Tipo_1");
}

TEST_F(PictureButtonTest, HostRepaintBringsTheNormalLookBack)
{
    moveOverCaption(button_);
    ASSERT_EQ(button_->pictureKey(), "NTipo_2");
    // repaint() paints before it returns, unlike update(), so the key can be checked on the next
    // line without running the event loop.
    host_.repaint();
    EXPECT_EQ(button_->pictureKey(), "NTipo_1");
    EXPECT_FALSE(button_->hoverMark());
    // Hovering works again at once because the repaint cleared the mark too.
    moveOverCaption(button_);
    EXPECT_EQ(button_->pictureKey(), "NTipo_2");
}

TEST_F(PictureButtonTest, CaptionReadsBackWithItsAmpersand)
{
    button_->setCaption(QStringLiteral("&Terminar"));
    EXPECT_EQ(button_->Caption(), "&Terminar");
    // The same text has to come through Qt's property system, where an unknown name would read as
    // an empty string.
    EXPECT_EQ(button_->property("Caption").toString(), "&Terminar");
    button_->setCaption(QStringLiteral("<<&Detalle"));
    EXPECT_EQ(button_->Caption(), "<<&Detalle");
}

TEST_F(PictureButtonTest, AmpersandIsNotDrawnButUnderlinesTheNextLetter)
{
    auto* label = part<QWidget>(button_, "Label1");
    // The caption as drawn, and the first and last columns that carry ink.
    auto draw = [&](const QString& caption, int& first, int& last) {
        // Both captions go through the same label, so font, size and background are equal and
        // differences come from the text alone.
        button_->setCaption(caption);
        const QImage image = label->grab().toImage();
        // The top left pixel serves as background; this relies on the caption never reaching that
        // corner.
        const QRgb background = image.pixel(0, 0);
        // Start values that any ink replaces. A blank image keeps last at -1, below first, and the
        // assertion on the plain caption catches that before two blank pictures could pass as
        // equal positions.
        first = image.width();
        last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != background) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return image;
    };
    int plainFirst = 0, plainLast = 0, mnemonicFirst = 0, mnemonicLast = 0;
    const QImage plain = draw(QStringLiteral("Terminar"), plainFirst, plainLast);
    const QImage mnemonic = draw(QStringLiteral("&Terminar"), mnemonicFirst, mnemonicLast);
    ASSERT_GE(plainLast, plainFirst);
    // No "&" drawn: the centred text keeps its place (an "&" would widen it by some pixels on
    // each side; the underline may reach one pixel further).
    EXPECT_NEAR(mnemonicFirst, plainFirst, 1);
    EXPECT_NEAR(mnemonicLast, plainLast, 1);
    EXPECT_NE(mnemonic, plain); // the underline under the T
    EXPECT_EQ(button_->Caption(), "&Terminar");
}

TEST_F(PictureButtonTest, UnknownLookOnlySetsTheCaptionColour)
{
    button_->setTipoBtn(1);
    // Look 3 has no picture of its own, so the key stays as the kind write left it instead of
    // becoming empty.
    button_->Dibuja(3);
    EXPECT_EQ(button_->captionColor(), kDarkGray);
    EXPECT_EQ(button_->pictureKey(), "PTipo_1");
}

TEST_F(PictureButtonTest, SmallButtonCaptionsFollowTheKind)
{
    // Created empty; the host's first repaint draws the caption of kind 0.
    EXPECT_EQ(BtnTRchicos().Caption(), "");
    EXPECT_EQ(small_->Caption(), "L");
    EXPECT_EQ(small_->width(), 36);
    EXPECT_EQ(small_->hoverTimer()->interval(), 1500);

    small_->setTipoBtn(0);
    // A written caption shows at once, but for kind 0 it lasts only until the next draw, which
    // puts "L" back.
    small_->setCaption(QStringLiteral("Z"));
    EXPECT_EQ(small_->Caption(), "Z");
    small_->Dibuja(0);
    EXPECT_EQ(small_->Caption(), "L");
    EXPECT_EQ(small_->pictureKey(), "Tipo_1");

    small_->setTipoBtn(3);
    EXPECT_EQ(small_->Caption(), "?"); // "L" of kind 0 becomes "?"
    // Kind 3 replaces just the "L"; another caption such as "R" survives the redraw.
    small_->setCaption(QStringLiteral("R"));
    small_->Dibuja(0);
    EXPECT_EQ(small_->Caption(), "R");

    small_->setTipoBtn(4);
    // Kind 4 drops the caption on drawing, whatever was written, and uses a picture set of its
    // own.
    small_->setCaption(QStringLiteral("Q"));
    small_->Dibuja(0);
    EXPECT_EQ(small_->Caption(), "");
    EXPECT_EQ(small_->pictureKey(), "CTipo_1");
}

// Unlike the larger button, this one reacts on its picture and has no silent phase: three moves
// raise three signals. On release MouseUP comes before Click, and handlers may depend on that
// order.
TEST_F(PictureButtonTest, SmallButtonPictureRaisesMoveUpThenClick)
{
    small_->setTipoBtn(3);
    small_->setCaption(QStringLiteral("?"));
    QStringList events;
    QObject::connect(small_, &BtnTRchicos::MouseMove, &host_, [&] { events << "MouseMove"; });
    QObject::connect(small_, &BtnTRchicos::MouseUP, &host_, [&] { events << "MouseUP"; });
    QObject::connect(small_, &BtnTRchicos::Click, &host_, [&] { events << "Click"; });

    auto* picture = part<QWidget>(small_, "Image1");
    QTest::mouseMove(picture, QPoint(1, 1));
    QTest::mouseMove(picture, QPoint(2, 1));
    QTest::mouseMove(picture, QPoint(3, 2));
    EXPECT_EQ(events, QStringList({"MouseMove", "MouseMove", "MouseMove"}));
    EXPECT_EQ(small_->pictureKey(), "Tipo_2");
    EXPECT_DOUBLE_EQ(small_->captionPointSize(), 9.0);
    // Emptied so that the next comparison holds the click's signals alone.
    events.clear();

    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(events, QStringList({"MouseUP", "Click"}));
    EXPECT_EQ(small_->pictureKey(), "Tipo_3");
    EXPECT_DOUBLE_EQ(small_->captionPointSize(), 7.0);

    // 20 instead of 1500 keeps the wait short. The focus look is drawn by code here, and the timer
    // has to end it just as after a real hover.
    small_->hoverTimer()->setInterval(20);
    small_->Dibuja(1);
    EXPECT_TRUE(vt::test::waitUntil([&] { return small_->pictureKey() == QStringLiteral("Tipo_1"); }, 1000));
    EXPECT_EQ(small_->pictureKey(), QStringLiteral("Tipo_1"));

    small_->setEnabled(false);
    // Pressed and disabled share this picture; the light gray caption tells them apart.
    EXPECT_EQ(small_->pictureKey(), "Tipo_3");
    EXPECT_EQ(small_->captionColor(), kLightGray);
    events.clear();
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(events.isEmpty());
}

TEST(ButtonArtwork, EveryPictureKeyHasItsSize)
{
    // These sets are 86 pixels wide and the G2Tipo set 120. Both are 8 less than the button widths
    // 94 and 128 checked above, so a change of artwork size touches the layout too.
    for (const char* set : {"NTipo", "PTipo", "GTipo"})
        for (int look = 1; look <= 3; ++look)
            EXPECT_EQ(vt::buttonPicture(QStringLiteral("%1_%2").arg(QLatin1String(set)).arg(look)).size(),
                      QSize(86, 24));
    for (int look = 1; look <= 3; ++look) {
        EXPECT_EQ(vt::buttonPicture(QStringLiteral("G2Tipo_%1").arg(look)).size(), QSize(120, 24));
        EXPECT_EQ(vt::buttonPicture(QStringLiteral("Tipo_%1").arg(look)).size(), QSize(24, 24));
        EXPECT_EQ(vt::buttonPicture(QStringLiteral("CTipo_%1").arg(look)).size(), QSize(24, 24));
    }
    // An unknown set gives a null pixmap, not a substitute picture.
    EXPECT_TRUE(vt::buttonPicture(QStringLiteral("XTipo_1")).isNull());
    // The looks differ from each other.
    EXPECT_NE(vt::buttonPicture(QStringLiteral("NTipo_1")).toImage(),
              vt::buttonPicture(QStringLiteral("NTipo_2")).toImage());
    EXPECT_NE(vt::buttonPicture(QStringLiteral("NTipo_1")).toImage(),
              vt::buttonPicture(QStringLiteral("NTipo_3")).toImage());
}

} // namespace
