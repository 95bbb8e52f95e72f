// Message boxes, input boxes, beeps, the busy cursor and the end of the program.

#include "platform/msg/Messages.h"
#include "platform/msg/QuestionCount.h"

#include <QDebug>
#include <cstdlib>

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

Answer MsgBox(const QString& text, Buttons buttons, Icon icon, const QString& title, int defaultButton)
{
    ++g_asked;
    return service().box(Box{text, buttons, icon, title, defaultButton});
}

std::optional<QString> InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    ++g_asked;
    return service().input(Input{prompt, title, defaultText});
}

void beep(Beep kind) { service().beep(kind); }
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

} // namespace vt::msg
