#pragma once

#include <QByteArray>
#include <QString>

// Detached Ed25519 signatures of release installers (libsodium's multi-part form, which hashes
// the file with SHA-512 as it streams, so a large installer is never held in memory).
namespace wl
{

inline constexpr int kSignatureBytes = 64;
inline constexpr int kPublicKeyBytes = 32;
inline constexpr int kSecretKeyBytes = 64;

// The maker's public key that installers are checked against (built into the program).
QByteArray installerPublicKey();
// Tests sign with a key pair of their own and put its public key here (empty: the built-in one
// again). The program itself never calls this.
void setInstallerPublicKeyForTesting(const QByteArray &publicKey);

// True only when `signature` (64 bytes) is a valid signature of the file's bytes under
// `publicKey`. A missing or unreadable file, a signature of the wrong length or a wrong key
// all give false.
bool verifyInstaller(const QString &filePath, const QByteArray &signature,
                     const QByteArray &publicKey = installerPublicKey());

// The signing side, for the release tool and the tests. Empty on failure.
QByteArray signFile(const QString &filePath, const QByteArray &secretKey);
// A fresh key pair: the public key (32 bytes) and the secret key (64 bytes).
bool makeKeyPair(QByteArray &publicKey, QByteArray &secretKey);

} // namespace wl
