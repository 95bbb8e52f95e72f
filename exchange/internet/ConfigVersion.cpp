// The check at start that the installation's Config.ini holds the four endpoint values of the maker's
// internet exchange (section "INTERNET_VERSION": "URL", "ASP", "URLSP", "ASPSPack").

#include "exchange/internet/ConfigVersion.h"

#include "exchange/internet/WebBuff.h"
#include "platform/ini/Ini.h"

vt::exchange::ConfigVersionValues& vt::exchange::configVersion()
{
    static ConfigVersionValues v;
    return v;
}

void LeeConfigVersion(bool& bIncompleta)
{
    bIncompleta = false;
    static const char* const kClaves[] = {"URL", "ASP", "URLSP", "ASPSPack"};
    auto& v = vt::exchange::configVersion().valores;
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = vt::ini::readString(vt::exchange::exchangeConfigIni(), QStringLiteral("INTERNET_VERSION"),
                                   QString::fromLatin1(kClaves[i]), QString(), 255);
    bIncompleta = ConfigVersionIncompleta();
}

bool ConfigVersionIncompleta()
{
    for (const QString& s : vt::exchange::configVersion().valores)
        if (s.trimmed().isEmpty())
            return true;
    return false;
}
