#pragma once

#include "update/serveraccount.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>

namespace wl
{

struct TransferResult {
    enum Error {
        None,
        BadAddress,    // the address setting is empty or not a usable address
        CannotConnect, // name not resolved, connection refused, no answer in time
        LoginDenied,
        NotFound,  // the server has no such file
        TooLarge,  // the file is over its size limit
        TimedOut,  // the transfer took longer than allowed
        LocalFile, // the file cannot be written here
        Cancelled, // stopped by cancel()
        Failed     // anything else
    };
    Error error = None;
    QString message; // for logs and tests; never holds the password
    qint64 bytes = 0;
    bool ok() const { return error == None; }
};

// How a finished libcurl transfer is reported: its result code, the bytes received, the server's
// response code and what the write callback saw.
struct TransferOutcome {
    int curlCode = 0;
    qint64 received = 0;
    long responseCode = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    bool cancelled = false;
};
TransferResult::Error transferError(const TransferOutcome &outcome);

// File transfers with the update server over libcurl (FTP, FTPS, SFTP, HTTPS). Each operation
// runs on a worker thread while the calling thread waits in a local event loop that keeps
// windows painting and characters moving but (unless allowed) holds back the user's clicks
// and keys. Every
// operation is bounded: a connect time-out, an overall time-out and a size limit.
class Transfer : public QObject
{
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 5000;

    explicit Transfer(const ServerAccount &account, QObject *parent = nullptr);
    ~Transfer() override;

    void setConnectTimeoutMs(int ms) { m_connectTimeoutMs = ms; }
    // Lets the user's input (a close box above all) through while an operation waits, for a
    // window whose close cancels the transfer. Off by default: other windows must not be
    // driven in the middle of an operation.
    void setUserInputAllowed(bool allowed) { m_userInput = allowed; }

    // Reaches the server and logs on (a test of the account: every operation opens and closes
    // its own connection).
    TransferResult connectToServer();
    // Fetches `remoteName` from the server's folder into `localPath`. The file is written beside
    // its destination first and takes its place only when complete; a failed transfer leaves
    // whatever lay at `localPath` before.
    TransferResult download(const QString &remoteName, const QString &localPath, qint64 maxBytes,
                            int totalTimeoutMs);
    // Lets go of the transfer handle.
    void disconnect();
    // Stops the operation under way (from any thread); it ends with Cancelled.
    void cancel() { m_cancel = true; }

    // The server's address as it may be shown: never with an account in it.
    QString displayAddress() const;

signals:
    // During a download: bytes received and the size announced (0 while unknown).
    void progress(qint64 received, qint64 total);

private:
    struct Job;
    TransferResult run(Job &job);

    ServerAccount m_account;
    QUrl m_folder;
    void *m_curl = nullptr;
    int m_connectTimeoutMs = kConnectTimeoutMs;
    bool m_userInput = false;
    std::atomic<bool> m_cancel{false};
};

} // namespace wl
