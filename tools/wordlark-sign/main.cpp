// wordlark-sign: the maker's release tool. Makes the signing key pair, signs an installer and
// writes the update manifest that the program fetches from the update server.
#include "common/appinfo.h"
#include "update/installersignature.h"
#include "update/updaterules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

using namespace wl;

namespace
{

// Command-line release tool whose main dispatches one of three commands by name and argument
// count. keygen writes a new key pair as one-line hex files and prints the public key as C byte
// values. release reads the secret key back, signs an installer, and writes the signature file and
// a manifest naming the version, installer and signature. verify checks an installer against a
// signature file with a given public key or the built-in one. Results are exit codes: 0 on
// success, 1 from fail, 2 from usage.
QTextStream &out()
{
    // One stream serves the whole run, so text from separate calls keeps its order; keygen flushes
    // it by hand because its last write has no Qt::endl.
    static QTextStream s(stdout);
    return s;
}

int fail(const QString &text)
{
    QTextStream(stderr) << "wordlark-sign: " << text << Qt::endl;
    return 1;
}

int usage()
{
    QTextStream(stderr)
        << "usage:\n"
           "  wordlark-sign keygen SECRET_KEY_FILE PUBLIC_KEY_FILE\n"
           "  wordlark-sign release SECRET_KEY_FILE VERSION INSTALLER [OUTPUT_FOLDER]\n"
           "  wordlark-sign verify INSTALLER SIGNATURE_FILE [PUBLIC_KEY_FILE]\n";
    return 2;
}

// Key files hold the key as hexadecimal text on one line.
QByteArray readKey(const QString &path, int size)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // trimmed drops the newline that keygen writes after the hex; a result of the wrong length
    // becomes empty, which callers treat as "no key".
    const QByteArray key = QByteArray::fromHex(f.readAll().trimmed());
    return key.size() == size ? key : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes, bool ownerOnly = false)
{
    // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
    // write leaves any earlier file intact.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(bytes);
    return f.commit();
}

int keygen(const QString &secretPath, const QString &publicPath)
{
    // Only the secret key file is guarded; an existing public key file is overwritten.
    if (QFile::exists(secretPath))
        return fail(secretPath + QStringLiteral(" exists already; not overwritten"));
    QByteArray pub, sec;
    if (!makeKeyPair(pub, sec))
        return fail(QStringLiteral("no key pair"));
    if (!writeFile(secretPath, sec.toHex() + '\n', true) ||
        !writeFile(publicPath, pub.toHex() + '\n'))
        return fail(QStringLiteral("cannot write the key files"));
    out() << "Public key for src/update/releasekey.h:\n";
    // Prints each byte as "0xNN," with sixteen per line, e.g. i = 15 ends the first line with a
    // newline instead of a space.
    for (int i = 0; i < pub.size(); ++i)
        out() << QStringLiteral("0x%1,").arg(quint8(pub[i]), 2, 16, QLatin1Char('0'))
              << ((i % 16 == 15) ? "\n" : " ");
    out().flush();
    return 0;
}

int release(const QString &secretPath, const QString &version, const QString &installer,
            const QString &outputFolder)
{
    const QByteArray sec = readKey(secretPath, kSecretKeyBytes);
    if (sec.isEmpty())
        return fail(secretPath + QStringLiteral(" holds no secret key"));
    const QFileInfo info(installer);
    if (!info.isFile())
        return fail(installer + QStringLiteral(" is not a file"));
    const QString name = info.fileName();
    const QString sigName = name + QStringLiteral(".sig");
    // Both names go into the manifest as values after "=", so a name with its own "=" is refused.
    if (!isPlainFileName(name) || !isPlainFileName(sigName) || name.contains(QLatin1Char('=')))
        return fail(QStringLiteral("the installer's name cannot go into the manifest"));
    // A newline in the version would split the manifest's Version line into two lines.
    if (version.isEmpty() || version.contains(QLatin1Char('\n')))
        return fail(QStringLiteral("no version text"));
    const QByteArray sig = signFile(installer, sec);
    if (sig.isEmpty())
        return fail(QStringLiteral("cannot sign ") + installer);
    const QDir dir(outputFolder.isEmpty() ? info.absolutePath() : outputFolder);
    // Manifest layout with CRLF line endings: a [Version] section, then a [Files] section listing
    // the installer and its signature file.
    const QString manifest = QStringLiteral("[Version]\r\nVersion=%1\r\n[Files]\r\nFile1=%2\r\n"
                                            "File1Sig=%3\r\n")
                                 .arg(version, name, sigName);
    const QString manifestPath = dir.filePath(productIniFileName());
    if (!writeFile(dir.filePath(sigName), sig) || !writeFile(manifestPath, manifest.toUtf8()))
        return fail(QStringLiteral("cannot write into ") + dir.path());
    out() << "Upload to the update server's folder:\n  " << installer << "\n  "
          << dir.filePath(sigName) << "\n  " << manifestPath << Qt::endl;
    return 0;
}

int verify(const QString &installer, const QString &sigPath, const QString &publicPath)
{
    QByteArray pub = installerPublicKey();
    if (!publicPath.isEmpty())
        pub = readKey(publicPath, kPublicKeyBytes);
    QFile f(sigPath);
    // Reading one byte past the signature size means an oversized file reaches verifyInstaller at
    // full length instead of being cut to fit.
    const QByteArray sig = f.open(QIODevice::ReadOnly) ? f.read(kSignatureBytes + 1) : QByteArray();
    if (!verifyInstaller(installer, sig, pub))
        return fail(QStringLiteral("the signature does not match"));
    out() << "good signature" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const QString command = args.value(0);
    if (command == QLatin1String("keygen") && args.size() == 3)
        return keygen(args[1], args[2]);
    // value(4) is an empty string when no folder is given, which makes release write beside the
    // installer.
    if (command == QLatin1String("release") && (args.size() == 4 || args.size() == 5))
        return release(args[1], args[2], args[3], args.value(4));
    if (command == QLatin1String("verify") && (args.size() == 3 || args.size() == 4))
        return verify(args[1], args[2], args.value(3));
    return usage();
}
