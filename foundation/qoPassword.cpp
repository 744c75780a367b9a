/*
 * Turns a password into a hash string and checks a password against one, both over its UTF-8 bytes
 * and only once libsodium is initialised. The string carries its own salt and cost limits, so
 * verification needs nothing else stored.
 */
#include "foundation/qoPassword.h"

#include <sodium.h>

namespace {

bool sodiumReady()
{
    // sodium_init is safe to call again, but once is enough; a static answers every thread.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

QString PasswordHash(const QString& Password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray plain = Password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, plain.constData(), quint64(plain.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool PasswordMatches(const QString& Password, const QString& Hash)
{
    if (Hash.isEmpty() || !sodiumReady())
        return false;
    const QByteArray hash = Hash.toLatin1();
    // crypto_pwhash_STRBYTES counts the terminating NUL, so a hash string has at most one
    // character less; anything longer cannot be one.
    if (hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray plain = Password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), plain.constData(),
                                    quint64(plain.size())) == 0;
}
