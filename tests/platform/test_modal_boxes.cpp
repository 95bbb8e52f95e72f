// The tests' modal boxes behave as the program's: a box asked for while a key is pressed in a field is
// a real modal window that takes the focus from the field and runs its own loop; the key's release
// reaches the box, not the field; the scripted answer is given there with a real key or click.

#include "platform/msg/Messages.h"
#include "platform/msg/ScriptedMessages.h"
#include "tests/support/ModalBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A field that asks on Enter, recording what reaches it meanwhile.
class AskingField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    vt::msg::Answer answer = vt::msg::Answer::Ok;
    bool lostFocusToBox = false;
    bool loopRan = false;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() != Qt::Key_Return)
            return QLineEdit::keyPressEvent(e);
        QTimer::singleShot(0, this, [this] { loopRan = true; });
        answer = vt::msg::MsgBox(QStringLiteral("¿Seguro?"), vt::msg::Buttons::YesNo);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        ++releases;
        QLineEdit::keyReleaseEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        lostFocusToBox = lostFocusToBox || e->reason() == Qt::ActiveWindowFocusReason;
        QLineEdit::focusOutEvent(e);
    }
};

TEST(ModalBoxes, ABoxTakesTheFocusRunsItsLoopAndGetsTheReleaseOfTheKeyThatRaisedIt)
{
    for (const auto& [answer, by] : {std::pair{vt::msg::Answer::Yes, vt::test::AnswerBy::Key},
                                     std::pair{vt::msg::Answer::No, vt::test::AnswerBy::Key},
                                     std::pair{vt::msg::Answer::Yes, vt::test::AnswerBy::Click}}) {
        SCOPED_TRACE(static_cast<int>(answer));
        vt::msg::ScopedScriptedMessages scripted;
        vt::test::ModalBoxes boxes(*scripted, by);
        QWidget window;
        auto* field = new AskingField(&window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(field);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->hasFocus());

        scripted->queueAnswer(answer);
        vt::test::realKey(Qt::Key_Return);

        EXPECT_EQ(field->answer, answer);
        EXPECT_EQ(scripted->boxTexts(), QStringList{QStringLiteral("¿Seguro?")});
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_TRUE(boxes.allTookFocus());
        EXPECT_EQ(boxes.shown().front().focusBefore, field);
        EXPECT_TRUE(field->lostFocusToBox);
        EXPECT_TRUE(field->loopRan) << "the box's own loop ran";
        // The release of the Enter that raised the box went to the box; the field, in front again once
        // the box is gone, gets only the release of the Enter that answered it.
        // (a key answers the default button, Sí; another answer is clicked).
        const bool porTecla = by == vt::test::AnswerBy::Key && answer == vt::msg::Answer::Yes;
        EXPECT_EQ(field->releases, porTecla ? 1 : 0);
        EXPECT_TRUE(field->hasFocus());
    }
}

// A button's press that raises a box: its release comes while the box is up, so the button never sees it.
TEST(ModalBoxes, TheReleaseOfAClickThatRaisedABoxComesWhileTheBoxIsUp)
{
    vt::msg::ScopedScriptedMessages scripted;
    vt::test::ModalBoxes boxes(*scripted);
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Aceptar"), &window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(button);
    int clicks = 0;
    QObject::connect(button, &QPushButton::pressed, [] { vt::msg::MsgBox(QStringLiteral("Aviso")); });
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    vt::test::realClick(button);

    EXPECT_EQ(scripted->boxTexts(), QStringList{QStringLiteral("Aviso")});
    EXPECT_EQ(clicks, 0);
}

} // namespace
