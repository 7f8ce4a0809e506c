/*
 * Signs and verifies installer files with libsodium's multi-part Ed25519 interface. hashFile
 * streams a file into a crypto_sign_state in 64 KiB pieces; verifyInstaller checks a signature
 * against that state and signFile creates one from it. sodium_init runs once, on first use, and
 * every entry point returns failure if it did not succeed.
 */
#include "update/installersignature.h"

#include "update/releasekey.h"

#include <QFile>
#include <sodium.h>

namespace wl
{

namespace
{
QByteArray g_testKey;

bool sodiumReady()
{
    // sodium_init returns 0 on the first call and 1 when already done; only a negative result
    // means failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Feeds the file through the multi-part state; false when it cannot be read to its end.
bool hashFile(const QString &filePath, crypto_sign_state &state)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    crypto_sign_init(&state);
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 n = file.read(chunk.data(), chunk.size());
        // A read error mid-file gives false, so a partly read file never verifies.
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        crypto_sign_update(&state, reinterpret_cast<const unsigned char *>(chunk.constData()),
                           quint64(n));
    }
}
} // namespace

QByteArray installerPublicKey()
{
    // A key set by a test wins while it is non-empty.
    if (!g_testKey.isEmpty())
        return g_testKey;
    return QByteArray(reinterpret_cast<const char *>(kReleasePublicKey), kPublicKeyBytes);
}

void setInstallerPublicKeyForTesting(const QByteArray &publicKey)
{
    g_testKey = publicKey;
}

bool verifyInstaller(const QString &filePath, const QByteArray &signature,
                     const QByteArray &publicKey)
{
    // Sizes are checked before either buffer reaches libsodium, which reads fixed lengths from
    // them.
    if (!sodiumReady() || signature.size() != kSignatureBytes ||
        publicKey.size() != kPublicKeyBytes)
        return false;
    crypto_sign_state state;
    if (!hashFile(filePath, state))
        return false;
    QByteArray sig = signature; // the call takes a writable buffer
    return crypto_sign_final_verify(
               &state, reinterpret_cast<unsigned char *>(sig.data()),
               reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
}

QByteArray signFile(const QString &filePath, const QByteArray &secretKey)
{
    if (!sodiumReady() || secretKey.size() != kSecretKeyBytes)
        return {};
    crypto_sign_state state;
    if (!hashFile(filePath, state))
        return {};
    // The signature's length is fixed at 64, so no length pointer is asked for.
    QByteArray sig(kSignatureBytes, '\0');
    if (crypto_sign_final_create(&state, reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                                 reinterpret_cast<const unsigned char *>(secretKey.constData())) !=
        0)
        return {};
    return sig;
}

bool makeKeyPair(QByteArray &publicKey, QByteArray &secretKey)
{
    if (!sodiumReady())
        return false;
    publicKey.resize(kPublicKeyBytes);
    secretKey.resize(kSecretKeyBytes);
    return crypto_sign_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                               reinterpret_cast<unsigned char *>(secretKey.data())) == 0;
}

} // namespace wl
