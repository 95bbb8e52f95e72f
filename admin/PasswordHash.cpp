// Salted password hashes for USR_CLAVE (libsodium's crypto_pwhash_str, Argon2id with the interactive
// limits).

#include "admin/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

namespace vt::admin {

namespace {

bool sodiumReady()
{
    // The function-local static runs sodium_init once, on the first call, and later calls reuse
    // the answer. sodium_init gives 1 when the library is already initialised, so 0 and 1 both
    // count as ready and only -1 is a failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"));
}

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // The output string carries the salt and the cost limits along with the hash, so one text
    // column is enough to verify it later. A fresh salt is drawn on each call: hashing the same
    // password twice gives two different strings, and comparing hashes for equality proves
    // nothing.
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    const QString result = QString::fromLatin1(out);
    sodium_memzero(out, sizeof out);
    return result;
}

bool passwordMatches(const QString& password, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    if (!isPasswordHash(stored))
        return password == stored;
    if (!sodiumReady())
        return false;
    const QByteArray utf8 = password.toUtf8();
    const QByteArray hash = stored.toLatin1();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
           == 0;
}

} // namespace vt::admin
