#pragma once
// Secrets among the settings: stored encrypted (libsodium secretbox) under a key of the user's
// own, a file of mode 0600 in the Windows folder created on first use.

#include <QString>
#include <optional>

namespace vt::exchange {
// The stored form of a secret: "SBX1:" followed by the nonce and the cipher text in base64.
// Empty when the key cannot be had.
QString protectSecret(const QString& clear);
// The clear text of a stored secret; a value without the prefix is taken as it stands (written
// by hand or before secrets were protected). Empty optional when it cannot be decrypted.
std::optional<QString> unprotectSecret(const QString& stored);
// True when a stored value is in the protected form.
bool isProtectedSecret(const QString& stored);
} // namespace vt::exchange
