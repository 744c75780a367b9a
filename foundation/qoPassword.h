#pragma once
#include <QString>

// User passwords are kept as Argon2id hash strings (libsodium's crypto_pwhash_str format);
// they are verified, never deciphered.

// The hash string of Password; empty when hashing failed (out of memory).
QString PasswordHash(const QString& Password);
// Whether Password matches Hash; false for an empty or malformed hash.
bool PasswordMatches(const QString& Password, const QString& Hash);
