#pragma once
// A shell for tests: records each request of lower code as one line of text, in order, and plays
// the login, the 14 bis notice and the declaration-state menu as told.

#include "session/Shell.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vt::test {

class RecordingShell : public session::Shell {
public:
    // Lines such as "setPageWindowEnabled frmF29_1_2016 1"; booleans as 1 and 0.
    QStringList calls;
    // Only the lines of one request, without its name ("frmF29_1_2016 1").
    QStringList callsOf(const QString& request) const
    {
        QStringList out;
        for (const QString& c : calls)
            if (c == request || c.startsWith(request + QLatin1Char(' ')))
                out << c.mid(request.size() + 1);
        return out;
    }

    std::function<void()> onShowLogin;
    std::function<void()> onShowTaxpayerData;
    // The notice window: shown (true) or absent (false, the default: the caller uses a message box).
    std::function<bool()> onShowAviso14Bis;
    // The captions of the declaration-state menu; empty: no menu.
    QStringList declarationStateCaptions;
    int checkedDeclarationState = -1;

    void setAmountToPay(const QString& text) override { record("setAmountToPay", text); }
    void setPageWindowEnabled(const QString& window, bool enabled) override
    {
        record("setPageWindowEnabled", window, enabled);
    }
    void unloadPageWindow(const QString& window) override { record("unloadPageWindow", window); }
    void setF29CommandsEnabled(bool enabled) override { record("setF29CommandsEnabled", enabled); }
    void setCommandEnabled(const QString& control, const QString& key, bool enabled) override
    {
        record("setCommandEnabled", control + QLatin1Char(':') + key, enabled);
    }
    void markEntryMode(int16_t mode) override { record("markEntryMode", QString::number(mode)); }
    void setFieldDetailed(const QString& window, int16_t field, bool detailed) override
    {
        record("setFieldDetailed", window + QLatin1Char(' ') + QString::number(field), detailed);
    }
    void setRateDecimals(const QString& window, int decimals) override
    {
        record("setRateDecimals", window + QLatin1Char(' ') + QString::number(decimals));
    }
    void showFirstPage() override { record("showFirstPage"); }
    void refreshSection() override { record("refreshSection"); }
    void showTaxpayerData() override
    {
        record("showTaxpayerData");
        if (onShowTaxpayerData)
            onShowTaxpayerData();
    }
    void showChosenSection() override { record("showChosenSection"); }
    void showLogin() override
    {
        record("showLogin");
        if (onShowLogin)
            onShowLogin();
    }
    void unloadMainWindow() override { record("unloadMainWindow"); }
    QString checkDeclarationState(int index) override
    {
        record("checkDeclarationState", QString::number(index));
        if (declarationStateCaptions.isEmpty())
            return {};
        checkedDeclarationState = index;
        return declarationStateCaptions.value(index);
    }
    bool showAviso14Bis() override
    {
        record("showAviso14Bis");
        return onShowAviso14Bis && onShowAviso14Bis();
    }
    void menestado_Click(int16_t index) override { record("menestado_Click", QString::number(index)); }

private:
    void record(const char* request, const QString& what = QString())
    {
        calls << (what.isNull() ? QString::fromLatin1(request)
                                : QString::fromLatin1(request) + QLatin1Char(' ') + what);
    }
    void record(const char* request, bool flag) { record(request, QString::number(flag ? 1 : 0)); }
    void record(const char* request, const QString& what, bool flag)
    {
        record(request, what + QLatin1Char(' ') + QString::number(flag ? 1 : 0));
    }
};

} // namespace vt::test
