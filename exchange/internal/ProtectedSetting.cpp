// Secrets among the settings: stored encrypted (libsodium secretbox) under a key of the user's own, a file
// of mode 0600 in the Windows folder created on first use.

#include "exchange/internal/ProtectedSetting.h"

#include "platform/folders/Folders.h"

#include <QByteArray>
#include <QFile>

#include <sodium.h>

namespace vt::exchange {
namespace {

const QByteArray kPrefijo = QByteArrayLiteral("SBX1:");

QString keyPath() { return vt::folders::windowsFolder() + QStringLiteral("/vantorel-secret.key"); }

// The user's key, made on first use; empty when it can be neither read nor made.
QByteArray userKey()
{
    if (sodium_init() < 0)
        return {};
    QFile f(keyPath());
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.readAll();
        if (key.size() == crypto_secretbox_KEYBYTES)
            return key;
        return {};
    }
    QByteArray key(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(key.data(), static_cast<size_t>(key.size()));
    // Created readable by its owner only, before any byte of the key is in it.
    QFile out(keyPath());
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return {};
    if (out.write(key) != key.size() || !out.flush()) {
        out.remove();
        return {};
    }
    return key;
}

} // namespace

QString protectSecret(const QString& clear)
{
    const QByteArray key = userKey();
    if (key.isEmpty())
        return {};
    const QByteArray plain = clear.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(box.data());
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(
        nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(plain.constData()),
        static_cast<unsigned long long>(plain.size()), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    return QString::fromLatin1(kPrefijo + box.toBase64());
}

bool isProtectedSecret(const QString& stored) { return stored.startsWith(QString::fromLatin1(kPrefijo)); }

std::optional<QString> unprotectSecret(const QString& stored)
{
    const QByteArray raw = stored.toLatin1();
    if (!raw.startsWith(kPrefijo))
        return stored;
    const QByteArray box = QByteArray::fromBase64(raw.mid(kPrefijo.size()));
    if (box.size() < static_cast<qsizetype>(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES))
        return std::nullopt;
    const QByteArray key = userKey();
    if (key.isEmpty())
        return std::nullopt;
    QByteArray plain(box.size() - crypto_secretbox_NONCEBYTES - crypto_secretbox_MACBYTES, '\0');
    const auto* nonce = reinterpret_cast<const unsigned char*>(box.constData());
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   static_cast<unsigned long long>(box.size() - crypto_secretbox_NONCEBYTES), nonce,
                                   reinterpret_cast<const unsigned char*>(key.constData()))
        != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}

} // namespace vt::exchange
