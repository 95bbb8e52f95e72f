// Message boxes, input boxes, beeps, the busy cursor and the end of the program.

#include "platform/msg/Messages.h"

#include "platform/msg/QuestionCount.h"
#include "platform/msg/TellOnce.h"

#include <QCoreApplication>
#include <QDebug>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace vt::msg {
namespace {

QString g_title = QStringLiteral("Vantorel");
quint64 g_asked = 0;

// Without a desktop (no GUI service installed): the text goes to the log and the box answers with
// its default button, so nothing waits for a user who cannot answer.
class UnattendedMessages : public Service {
public:
    Answer box(const Box& request) override
    {
        qWarning().noquote() << (request.title.isEmpty() ? programTitle() : request.title) << ":" << request.text;
        static constexpr Answer kFirst[] = {Answer::Ok,  Answer::Ok,  Answer::Abort,
                                            Answer::Yes, Answer::Yes, Answer::Retry};
        static constexpr Answer kSecond[] = {Answer::Ok, Answer::Cancel, Answer::Retry,
                                             Answer::No, Answer::No,     Answer::Cancel};
        static constexpr Answer kThird[] = {Answer::Ok,     Answer::Cancel, Answer::Ignore,
                                            Answer::Cancel, Answer::No,     Answer::Cancel};
        const auto i = static_cast<size_t>(request.buttons);
        return request.defaultButton == 2 ? kSecond[i] : request.defaultButton == 3 ? kThird[i] : kFirst[i];
    }
    std::optional<QString> input(const Input&) override { return std::nullopt; }
    void beep(Beep) override {}
    void pushBusy() override {}
    void popBusy() override {}
    void runModal(QDialog&) override {}
    void endProgram(int exitCode) override { std::exit(exitCode); }
};

std::unique_ptr<Service>& current()
{
    static std::unique_ptr<Service> s = std::make_unique<UnattendedMessages>();
    return s;
}

} // namespace

Service& service() { return *current(); }

std::unique_ptr<Service> install(std::unique_ptr<Service> replacement)
{
    if (!replacement)
        replacement = std::make_unique<UnattendedMessages>();
    std::unique_ptr<Service> previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

QString programTitle() { return g_title; }
void setProgramTitle(const QString& title) { g_title = title; }

namespace {

std::mutex toldLock;
QString toldText;
bool told = false;

// What a box not shown answers: the choice that goes on with nothing, never a retry.
Answer unseenAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::AbortRetryIgnore: return Answer::Abort;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

} // namespace

void tellOnce(const QString& text)
{
    const std::lock_guard guard(toldLock);
    toldText = text;
    told = false;
}

namespace {

// The notices kept by the NoticesAfterThisEvent scopes open now; only the program's own thread shows boxes.
int g_keepingNotices = 0;
std::vector<std::function<void()>>& keptNotices()
{
    static std::vector<std::function<void()>> kept;
    return kept;
}

bool keepsIt(std::function<void()> tell)
{
    if (g_keepingNotices == 0)
        return false;
    keptNotices().push_back(std::move(tell));
    return true;
}

} // namespace

NoticesAfterThisEvent::NoticesAfterThisEvent() { ++g_keepingNotices; }

NoticesAfterThisEvent::~NoticesAfterThisEvent()
{
    if (--g_keepingNotices > 0 || keptNotices().empty())
        return;
    auto kept = std::exchange(keptNotices(), {});
    auto tell = [kept = std::move(kept)] {
        for (const auto& t : kept)
            t();
    };
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(tell), Qt::QueuedConnection);
    else
        tell();
}

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    if (buttons == Buttons::Ok
        && keepsIt([text, icon, title, defaultButton] { MsgBox(text, Buttons::Ok, icon, title, defaultButton); }))
        return Answer::Ok;
    {
        std::unique_lock guard(toldLock);
        // Every notice from then on is what the lost right to write leaves behind (a save, a table, a
        // file that could not be written): the first says it, in its own words; questions are still asked.
        const qsizetype at = toldText.isEmpty() ? -1 : text.indexOf(toldText);
        if (at >= 0 || (!toldText.isEmpty() && buttons == Buttons::Ok)) {
            if (told)
                return unseenAnswer(buttons);
            told = true;
            // Its own words and what follows them, without the routine or the number before.
            const QString own = at >= 0 ? text.mid(at) : toldText;
            guard.unlock();
            ++g_asked;
            service().box(Box{own, Buttons::Ok, Icon::Critical, title, 1});
            return unseenAnswer(buttons);
        }
    }
    ++g_asked;
    return service().box(Box{text, buttons, icon, title, defaultButton});
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    ++g_asked;
    return service().input(Input{prompt, title, defaultText});
}

void beep(Beep kind)
{
    if (!keepsIt([kind] { beep(kind); }))
        service().beep(kind);
}
void endProgram(int exitCode) { service().endProgram(exitCode); }
void runModal(QDialog& dialog)
{
    ++g_asked;
    service().runModal(dialog);
}
std::optional<QString> chooseOpenFile(const OpenFile& request)
{
    ++g_asked;
    return service().openFile(request);
}
quint64 questionsAsked() { return g_asked; }

namespace {
std::atomic<int> g_boxesUp{0};
} // namespace

BoxUp::BoxUp() { ++g_boxesUp; }
BoxUp::~BoxUp() { --g_boxesUp; }
bool boxUp() { return g_boxesUp > 0; }

} // namespace vt::msg
