#pragma once
// Salted password hashes for USR_CLAVE (libsodium's crypto_pwhash_str, Argon2id with the
// interactive limits). Rows written by the administration console may still hold a clear
// password; the login accepts such a row once, on an exact match, and replaces it by its hash.

#include <QString>

namespace vt::admin {

// True when the stored value is a hash made by hashPassword (or another Argon2 string).
bool isPasswordHash(const QString& stored);

// A new salted hash of the password; empty when hashing failed (out of memory).
QString hashPassword(const QString& password);

// True when password matches the stored value: a hash is verified, a clear value compared
// exactly (letter case included). An empty stored value never matches.
bool passwordMatches(const QString& password, const QString& stored);

} // namespace vt::admin
