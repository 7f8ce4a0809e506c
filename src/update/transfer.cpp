/*
 * Runs libcurl transfers with the update server on a worker thread. run sets up the reused easy
 * handle from a Job, starts the worker, and waits while passing on progress read from the Job's
 * atomics. The Job's static callbacks write into a QSaveFile under a byte limit and poll the
 * cancel flag. connectToServer and download each build a Job and hand it to run, and download then
 * commits or discards the file. transferError sorts the finished outcome into a TransferResult
 * error.
 */
#include "update/transfer.h"

#include "common/waits.h"
#include "update/curlapi.h"
#include "update/updaterules.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <mutex>
#include <thread>

namespace wl
{

namespace
{

// A stalled transfer (no byte for this long) is given up even before its overall time-out.
constexpr long kStallSeconds = 20;
// Longest wait for the answer to one FTP command.
constexpr long kResponseSeconds = 10;

} // namespace

// One operation's settings and results, living on the caller's stack; libcurl points into it only
// while run is active.
struct Transfer::Job {
    QUrl url;
    bool nobody = false;
    // Null for connectToServer; write then takes bytes without storing or counting them.
    QSaveFile *file = nullptr;
    qint64 maxBytes = 0;
    int totalTimeoutMs = 0;
    std::atomic<bool> *cancel = nullptr;

    // Written by the worker, read after it ended (or the atomics while it runs).
    std::atomic<qint64> received{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> done{false};
    bool tooLarge = false;
    bool writeFailed = false;
    CURLcode code = CURLE_OK;
    long responseCode = 0;
    char errorText[CURL_ERROR_SIZE] = {};

    // libcurl's write callback. Returning 0 makes libcurl end with CURLE_WRITE_ERROR, which
    // transferError reads through tooLarge and writeFailed. Example: maxBytes 1000, received 900,
    // a chunk of 200: 1100 > 1000, so tooLarge is set and nothing is written.
    static size_t write(char *data, size_t size, size_t count, void *self)
    {
        auto *job = static_cast<Job *>(self);
        const qint64 n = qint64(size * count);
        if (!job->file)
            return size * count;
        if (job->received + n > job->maxBytes) {
            job->tooLarge = true;
            return 0;
        }
        if (job->file->write(data, n) != n) {
            job->writeFailed = true;
            return 0;
        }
        // Counted only after a full write, so received equals the bytes in the file.
        job->received += n;
        return size * count;
    }

    // Called by libcurl throughout the operation; a non-zero return ends it with
    // CURLE_ABORTED_BY_CALLBACK, which is how cancel() and the hang guard stop the worker.
    static int progress(void *self, curl_off_t dltotal, curl_off_t, curl_off_t, curl_off_t)
    {
        auto *job = static_cast<Job *>(self);
        job->total = qint64(dltotal);
        return job->cancel->load() ? 1 : 0;
    }
};

TransferResult::Error transferError(const TransferOutcome &o)
{
    switch (CURLcode(o.curlCode)) {
    case CURLE_OK:
        return TransferResult::None;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return TransferResult::BadAddress;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSH:
        return TransferResult::CannotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        // Nothing received: the server never answered within the connect time-out.
        return o.received > 0 ? TransferResult::TimedOut : TransferResult::CannotConnect;
    case CURLE_LOGIN_DENIED:
    case CURLE_REMOTE_ACCESS_DENIED:
        return TransferResult::LoginDenied;
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return TransferResult::NotFound;
    case CURLE_HTTP_RETURNED_ERROR:
        // Downloads set FAILONERROR, so HTTP statuses of 400 and above arrive here: 403 becomes
        // LoginDenied, 500 becomes Failed.
        return (o.responseCode == 404 || o.responseCode == 410)   ? TransferResult::NotFound
               : (o.responseCode == 401 || o.responseCode == 403) ? TransferResult::LoginDenied
                                                                  : TransferResult::Failed;
    case CURLE_FILESIZE_EXCEEDED:
        return TransferResult::TooLarge;
    case CURLE_WRITE_ERROR:
        return o.tooLarge      ? TransferResult::TooLarge
               : o.writeFailed ? TransferResult::LocalFile
                               : TransferResult::Failed;
    case CURLE_ABORTED_BY_CALLBACK:
        // Only a set cancel flag counts as Cancelled; run also sets that flag when libcurl hangs,
        // then overrides the result.
        return o.cancelled ? TransferResult::Cancelled : TransferResult::Failed;
    default:
        return TransferResult::Failed;
    }
}

// The folder is worked out once; if it is invalid, every operation returns BadAddress without
// touching libcurl.
Transfer::Transfer(const ServerAccount &account, QObject *parent)
    : QObject(parent), m_account(account), m_folder(serverFolderUrl(account.address))
{
}

Transfer::~Transfer()
{
    disconnect();
}

QString Transfer::displayAddress() const
{
    return m_folder.isValid() ? m_folder.toString(QUrl::RemoveUserInfo) : QString();
}

void Transfer::disconnect()
{
    if (m_curl)
        curl::api()->easy_cleanup(static_cast<CURL *>(m_curl));
    m_curl = nullptr;
}

TransferResult Transfer::connectToServer()
{
    Job job;
    job.url = m_folder;
    job.nobody = true;
    // Connect time-out plus 5 seconds to log on: 5000 + 5000 = 10000 ms by default.
    job.totalTimeoutMs = m_connectTimeoutMs + 5000;
    return run(job);
}

TransferResult Transfer::download(const QString &remoteName, const QString &localPath,
                                  qint64 maxBytes, int totalTimeoutMs)
{
    if (!m_folder.isValid())
        return {TransferResult::BadAddress, QStringLiteral("no usable server address"), 0};
    // Checked before the name is joined to the folder, so it cannot point outside it.
    if (!isPlainFileName(remoteName))
        return {TransferResult::Failed, QStringLiteral("not a plain file name"), 0};
    // A link in the file's place is replaced, never followed: the download stays in its folder.
    if (QFileInfo(localPath).isSymLink() && !QFile::remove(localPath))
        return {TransferResult::LocalFile, QStringLiteral("a link is in the file's place"), 0};
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return {TransferResult::LocalFile, file.errorString(), 0};
    Job job;
    // Percent-encoding the whole name makes '?', '#', '/' or a space into escapes, so resolved()
    // adds one path segment: "new ver.txt" becomes ".../new%20ver.txt".
    job.url = m_folder.resolved(QUrl(QString::fromLatin1(QUrl::toPercentEncoding(remoteName))));
    job.file = &file;
    job.maxBytes = maxBytes;
    job.totalTimeoutMs = totalTimeoutMs;
    TransferResult r = run(job);
    // A transfer that succeeded can still fail when the finished file takes its place; that
    // becomes LocalFile.
    if (r.ok() && !file.commit())
        r = {TransferResult::LocalFile, file.errorString(), 0};
    if (!r.ok())
        file.cancelWriting();
    return r;
}

TransferResult Transfer::run(Job &job)
{
    if (!m_folder.isValid())
        return {TransferResult::BadAddress, QStringLiteral("no usable server address"), 0};
    const curl::Api *lc = curl::api();
    if (!lc)
        return {TransferResult::Failed, QStringLiteral("the transfer library could not be loaded"),
                0};
    // The handle is created on first use and kept; each option used is set again below, so nothing
    // from the previous job carries over.
    if (!m_curl)
        m_curl = lc->easy_init();
    CURL *h = static_cast<CURL *>(m_curl);
    if (!h)
        return {TransferResult::Failed, QStringLiteral("no transfer handle"), 0};

    // Cleared per operation, so a cancel() for an earlier operation does not stop this one.
    m_cancel = false;
    job.cancel = &m_cancel;
    const QByteArray url = job.url.toEncoded();
    const QByteArray user = m_account.user.toUtf8();
    const QByteArray password = m_account.password.toUtf8();
    const QByteArray knownHosts =
        QDir::home().filePath(QStringLiteral(".ssh/known_hosts")).toUtf8();

    lc->easy_setopt(h, CURLOPT_URL, url.constData());
    lc->easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp,ftps,sftp,https");
    lc->easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    lc->easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    lc->easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Keeps libcurl from using signals for its time-outs, which matters on a worker thread.
    lc->easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // The anonymous account with no password is left to libcurl, which logs on to FTP as
    // anonymous with its usual e-mail-like password and sends HTTPS servers no account at all.
    const bool anonymous = user.isEmpty() || (user.compare("anonymous", Qt::CaseInsensitive) == 0 &&
                                              password.isEmpty());
    lc->easy_setopt(h, CURLOPT_USERNAME, anonymous ? nullptr : user.constData());
    lc->easy_setopt(h, CURLOPT_PASSWORD, anonymous ? nullptr : password.constData());
    // "-" selects active FTP on the default address; null leaves libcurl in passive mode.
    lc->easy_setopt(h, CURLOPT_FTPPORT, m_account.passive ? nullptr : "-");
    lc->easy_setopt(h, CURLOPT_SSH_KNOWNHOSTS, knownHosts.constData());
    lc->easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_connectTimeoutMs));
    lc->easy_setopt(h, CURLOPT_TIMEOUT_MS, long(job.totalTimeoutMs));
    // Each operation closes its connection before it ends, on the worker: the goodbye to the
    // server (and any wait for its answer) never falls to the calling thread.
    lc->easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
    lc->easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseSeconds);
    lc->easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // Less than 1 byte per second for 20 seconds ends the transfer with CURLE_OPERATION_TIMEDOUT.
    lc->easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    lc->easy_setopt(h, CURLOPT_NOBODY, job.nobody ? 1L : 0L);
    // The account test does not fail on an HTTP error status, so a server that answers at all
    // counts as reached.
    lc->easy_setopt(h, CURLOPT_FAILONERROR, job.nobody ? 0L : 1L);
    // Zero means no limit to libcurl, which the account test uses.
    lc->easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.file ? job.maxBytes : 0));
    lc->easy_setopt(h, CURLOPT_WRITEFUNCTION, &Job::write);
    lc->easy_setopt(h, CURLOPT_WRITEDATA, &job);
    // Progress must be on, or the cancel check in Job::progress never runs.
    lc->easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    lc->easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &Job::progress);
    lc->easy_setopt(h, CURLOPT_XFERINFODATA, &job);
    lc->easy_setopt(h, CURLOPT_ERRORBUFFER, job.errorText);

    // job is captured by reference; the join below keeps it alive until the worker ends.
    std::thread worker([lc, h, &job] {
        job.code = lc->easy_perform(h);
        lc->easy_getinfo(h, CURLINFO_RESPONSE_CODE, &job.responseCode);
        job.done = true;
    });
    qint64 shownReceived = -1;
    qint64 shownTotal = -1;
    // Emits only for downloads and only when a number changed, so repeated polling does not repeat
    // signals.
    const auto report = [&] {
        const qint64 received = job.received;
        const qint64 total = job.total;
        if (job.file && (received != shownReceived || total != shownTotal)) {
            shownReceived = received;
            shownTotal = total;
            emit progress(received, total);
        }
    };
    // libcurl keeps its own time-outs; this bound only guards against libcurl itself hanging.
    waitUntil(
        [&] {
            report();
            return job.done.load();
        },
        job.totalTimeoutMs + 2000, m_userInput);
    const bool hung = !job.done;
    // The flag makes libcurl's next progress call abort; join then waits for that.
    if (hung)
        m_cancel = true;
    worker.join();
    report();
    // The reused handle would otherwise keep pointers into this Job after it is gone.
    lc->easy_setopt(h, CURLOPT_ERRORBUFFER, nullptr);
    lc->easy_setopt(h, CURLOPT_WRITEDATA, nullptr);
    lc->easy_setopt(h, CURLOPT_XFERINFODATA, nullptr);

    TransferResult r;
    // Reported even on failure, as the bytes that arrived.
    r.bytes = job.received;
    if (job.code == CURLE_OK)
        return r;

    // libcurl's specific message is used when there is one, else the generic text for the code.
    const QString detail = QString::fromUtf8(job.errorText).trimmed();
    r.message = job.url.toString(QUrl::RemoveUserInfo) + QStringLiteral(": ") +
                (detail.isEmpty() ? QString::fromUtf8(lc->easy_strerror(job.code)) : detail);
    r.error = transferError({int(job.code), job.received, job.responseCode, job.tooLarge,
                             job.writeFailed, m_cancel.load()});
    // A hang stopped by the guard counts as TimedOut, not Cancelled.
    if (hung)
        r.error = TransferResult::TimedOut;
    return r;
}

} // namespace wl
