/*
 * Stores registry-style keys and values, and per-application text settings, in one SQLite file.
 * Every name is matched without regard to case through a case-folded column kept next to the name
 * as written. Each public call first runs ensureOpen, which opens the file on first use and falls
 * back to read-only or immutable access when it cannot write. It also moves a damaged file aside
 * and starts a fresh one. Statements are prepared once and cached; reads reset them through Use,
 * and writes run inside runWrite's transaction. statusFor maps SQLite results to registry status
 * codes, and tell keeps a problem message that takeProblem hands out once.
 */
#include "settings/hivedatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <sqlite3.h>
#include <sys/stat.h>

namespace wl::store
{

namespace
{

// Registry status codes the store hands back.
constexpr qint32 kAccessDenied = 5;
constexpr qint32 kNotFound = 2;
constexpr qint32 kDiskFull = 112;
constexpr qint32 kBusy = 170;
constexpr qint32 kCorrupt = 1015;
constexpr qint32 kIoFailed = 1016;
constexpr qint32 kInvalidParameter = 87;

// Every level of a key path is stored with the whole path above it, so the text a path costs
// grows with its depth times its length; both are capped. A registry tree is at most 512 levels
// deep, and real paths are a few levels of short names.
constexpr qsizetype kMaxKeyDepth = 512;
constexpr qsizetype kMaxKeyPathCost = 4 * 1024 * 1024; // characters over all levels

// Each level adds the length of the path up to it plus one separator: parts "Software" and "App"
// give prefixes 9 and 13, a cost of 22. The loop returns as soon as the cap is passed.
bool keyPathTooLarge(const QStringList &parts)
{
    if (parts.size() > kMaxKeyDepth)
        return true;
    qsizetype prefix = 0;
    qsizetype cost = 0;
    for (const QString &part : parts) {
        prefix += part.size() + 1;
        cost += prefix;
        if (cost > kMaxKeyPathCost)
            return true;
    }
    return false;
}

// Open results that mean "this file can be read, but not written here and now".
bool isWriteProblem(int sqliteCode)
{
    // Extended result codes keep the primary code in the low byte, so the mask makes each extended
    // variant match its primary case.
    switch (sqliteCode & 0xff) {
    case SQLITE_CANTOPEN: // no room for the log in a folder we may not write
    case SQLITE_READONLY: // read-only file, folder (SQLITE_READONLY_DIRECTORY) or recovery
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_FULL:
        return true;
    default:
        return false;
    }
}

// This is the lock wait set on each open; once the store has given up waiting, it becomes 0.
constexpr int kBusyTimeoutMs = 5000;

// Each table is keyed on folded columns and also keeps the names as first written, for display.
// reg_keys holds every level of every path, so finding and listing keys never needs the values
// table. user_version 1 is what prepareSchema checks to skip this script.
const char kSchema[] = R"(
CREATE TABLE IF NOT EXISTS reg_keys(
    hive TEXT NOT NULL, folded TEXT NOT NULL, path TEXT NOT NULL,
    PRIMARY KEY(hive, folded)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS reg_values(
    hive TEXT NOT NULL, key TEXT NOT NULL, folded TEXT NOT NULL, name TEXT NOT NULL,
    type INTEGER NOT NULL, data BLOB NOT NULL,
    PRIMARY KEY(hive, key, folded)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS app_settings(
    app TEXT NOT NULL, section TEXT NOT NULL, key TEXT NOT NULL,
    app_name TEXT NOT NULL, section_name TEXT NOT NULL, key_name TEXT NOT NULL,
    text TEXT NOT NULL,
    PRIMARY KEY(app, section, key)) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

const char kReadValue[] =
    "SELECT name, type, data FROM reg_values WHERE hive=?1 AND key=?2 AND folded=?3";
const char kKeyExists[] = "SELECT 1 FROM reg_keys WHERE hive=?1 AND folded=?2";
// OR IGNORE keeps the spelling from the first time a key was created; a later write in different
// case does not rename it.
const char kInsertKey[] = "INSERT OR IGNORE INTO reg_keys(hive, folded, path) VALUES(?1,?2,?3)";
// On conflict only type and data change, so the stored name keeps the spelling of the first write.
const char kUpsertValue[] =
    "INSERT INTO reg_values(hive, key, folded, name, type, data) VALUES(?1,?2,?3,?4,?5,?6) "
    "ON CONFLICT(hive, key, folded) DO UPDATE SET type=excluded.type, data=excluded.data";
const char kDeleteValue[] = "DELETE FROM reg_values WHERE hive=?1 AND key=?2 AND folded=?3";
// Removes the key itself and every key below it. The range between folded+'\' and folded+']' holds
// exactly the paths that continue past a separator.
const char kDeleteKeys[] =
    "DELETE FROM reg_keys WHERE hive=?1 AND (folded=?2 OR (folded>=?3 AND folded<?4))";
const char kDeleteKeyValues[] =
    "DELETE FROM reg_values WHERE hive=?1 AND (key=?2 OR (key>=?3 AND key<?4))";
const char kAllKeys[] = "SELECT path, folded FROM reg_keys WHERE hive=?1";
const char kSubKeys[] =
    "SELECT path, folded FROM reg_keys WHERE hive=?1 AND folded>=?2 AND folded<?3";
const char kListValues[] =
    "SELECT name, type, data FROM reg_values WHERE hive=?1 AND key=?2 ORDER BY folded";
const char kReadApp[] = "SELECT text FROM app_settings WHERE app=?1 AND section=?2 AND key=?3";
const char kUpsertApp[] =
    "INSERT INTO app_settings(app, section, key, app_name, section_name, key_name, text) "
    "VALUES(?1,?2,?3,?4,?5,?6,?7) ON CONFLICT(app, section, key) DO UPDATE SET text=excluded.text";
const char kListApp[] =
    "SELECT key_name, text FROM app_settings WHERE app=?1 AND section=?2 ORDER BY key";

QString fold(const QString &s)
{
    // Folding rather than lowercasing maps names such as "Settings" and "SETTINGS" to the same
    // stored key.
    return s.toCaseFolded();
}

// A key path's parts; empty parts (doubled, leading or trailing backslashes) are ignored.
QStringList keyParts(const QString &keyPath)
{
    return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
}

QString foldedPath(const QString &keyPath)
{
    // "\\A\\\\B\\" and "a\\b" both give "a\\b", so differently written paths find the same rows.
    QStringList parts = keyParts(keyPath);
    for (QString &p : parts)
        p = fold(p);
    return parts.join(QLatin1Char('\\'));
}

void bindText(sqlite3_stmt *st, int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is freed when
    // this returns.
    sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

QString columnText(sqlite3_stmt *st, int column)
{
    // The text pointer is fetched before the byte count, and the length comes from that count
    // rather than from a terminating zero.
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(st, column));
}

QByteArray columnBlob(sqlite3_stmt *st, int column)
{
    const auto *p = static_cast<const char *>(sqlite3_column_blob(st, column));
    const int n = sqlite3_column_bytes(st, column);
    // SQLite gives a null pointer for a zero-length blob, which becomes an empty array.
    return p ? QByteArray(p, n) : QByteArray();
}

quint64 inodeOf(const QString &path)
{
    struct stat st {
    };
    // 0 means the inode is unknown; setAside then skips its replaced-file check.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return quint64(st.st_ino);
}

// Resets a cached statement when the operation using it ends.
class Use
{
public:
    // Accepts a null statement, so a failed statement() can be wrapped and tested with operator
    // bool. The destructor resets and clears bindings so the cached statement is ready for its
    // next use.
    explicit Use(sqlite3_stmt *st) : m_st(st) {}
    ~Use()
    {
        if (m_st) {
            sqlite3_reset(m_st);
            sqlite3_clear_bindings(m_st);
        }
    }
    Use(const Use &) = delete;
    Use &operator=(const Use &) = delete;
    sqlite3_stmt *get() const { return m_st; }
    explicit operator bool() const { return m_st != nullptr; }

private:
    sqlite3_stmt *m_st;
};

} // namespace

// Nothing is opened here; the first call that needs the file opens it through ensureOpen.
HiveDatabase::HiveDatabase(QString path, Area area) : m_path(std::move(path)), m_area(area) {}

HiveDatabase::~HiveDatabase()
{
    close();
}

void HiveDatabase::close()
{
    // Statements must be finalized before sqlite3_close, or the connection stays open. m_db is set
    // to null afterwards so ensureOpen opens it again.
    for (sqlite3_stmt *st : std::as_const(m_statements))
        sqlite3_finalize(st);
    m_statements.clear();
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

sqlite3_stmt *HiveDatabase::statement(const char *sql)
{
    // Prepared once per SQL text and kept until close, with the persistent hint for reuse. On
    // failure m_lastError holds the code for the caller. Read calls treat SQLITE_ERROR here as
    // nothing stored, as when a read-only file never got its tables.
    if (sqlite3_stmt *st = m_statements.value(sql))
        return st;
    sqlite3_stmt *st = nullptr;
    const int rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        m_lastError = rc;
        return nullptr;
    }
    m_statements.insert(sql, st);
    return st;
}

QString HiveDatabase::damagedMessage(const QString &kept) const
{
    const QString what = m_area == Area::Machine
                             ? QStringLiteral("Wordlark's settings file for this computer")
                             : QStringLiteral("Your own Wordlark settings file");
    return QStringLiteral("%1 was damaged, so Wordlark has started with its usual settings. "
                          "A copy of the damaged file was kept as \"%2\".")
        .arg(what, QDir::toNativeSeparators(kept));
}

QString HiveDatabase::unreadableMessage() const
{
    return QStringLiteral("Wordlark could not open its settings file \"%1\", so it is using its "
                          "usual settings and cannot keep changes to them this time.")
        .arg(QDir::toNativeSeparators(m_path));
}

QString HiveDatabase::readOnlyMessage(int sqliteCode) const
{
    const QString why = (sqliteCode & 0xff) == SQLITE_FULL ? QStringLiteral("the disk is full")
                        : (sqliteCode & 0xff) == SQLITE_IOERR
                            ? QStringLiteral("the disk reported an error")
                            : QStringLiteral("it is read-only here");
    return QStringLiteral("Wordlark's settings file \"%1\" cannot be changed (%2), so settings "
                          "are read from it but changes to them are not kept this time.")
        .arg(QDir::toNativeSeparators(m_path), why);
}

QString HiveDatabase::lockedMessage() const
{
    return QStringLiteral("Another program is holding Wordlark's settings file \"%1\", so "
                          "Wordlark is using its usual settings for what it cannot read and "
                          "cannot keep changes to them this time.")
        .arg(QDir::toNativeSeparators(m_path));
}

void HiveDatabase::openedReadOnly(int sqliteCode)
{
    m_readOnly = true;
    // From here on, writes return m_writeStatus. An ordinary read-only file or a CANTOPEN result
    // brings no message; disk-full, I/O and permission causes do.
    m_writeStatus = (sqliteCode & 0xff) == SQLITE_FULL ? kDiskFull : kAccessDenied;
    if ((sqliteCode & 0xff) != SQLITE_READONLY && (sqliteCode & 0xff) != SQLITE_CANTOPEN)
        tell(readOnlyMessage(sqliteCode));
}

// Runs a quick integrity check; SQLITE_CORRUPT when the file is not a sound database.
int HiveDatabase::checkIntegrity()
{
    sqlite3_stmt *st = nullptr;
    // Only the first row of quick_check is compared with "ok". NOTADB is turned into CORRUPT, so a
    // file that is not a database is set aside like a damaged one.
    int rc = sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW)
            rc = columnText(st, 0) == QLatin1String("ok") ? SQLITE_OK : SQLITE_CORRUPT;
        else if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB ? SQLITE_CORRUPT : primary;
}

// Any folder the new file needs is created, then the file is opened for reading and writing. An
// existing file that fails this is opened read-only, with the reason kept in whyReadOnly. The
// integrity check then decides what happens next: a write problem reopens the file immutable,
// damage marks it for setting aside, and a lock means giving up. A writable file is switched to
// WAL with full syncs before its schema is prepared.
bool HiveDatabase::openConnection(bool immutable, int whyReadOnly)
{
    const bool existed = QFileInfo::exists(m_path);
    if (!existed)
        QDir().mkpath(QFileInfo(m_path).absolutePath());
    // The immutable form needs a file: URI, so the path is encoded as one with the immutable=1
    // parameter.
    const QByteArray name = immutable ? QUrl::fromLocalFile(m_path).toEncoded() + "?immutable=1"
                                      : QFile::encodeName(m_path);
    int flags = SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI | SQLITE_OPEN_READONLY
                                                 : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    int rc = sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    // Only an existing file gets the read-only retry; a new file that cannot be created just
    // fails.
    if (rc != SQLITE_OK && existed && !immutable) {
        sqlite3_close(m_db);
        m_db = nullptr;
        whyReadOnly = rc;
        rc = sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY,
                             nullptr);
    }
    if (rc != SQLITE_OK) {
        close();
        // No message when there was no file, since that is the normal first run.
        if (existed)
            tell(unreadableMessage());
        return false;
    }
    sqlite3_busy_timeout(m_db, m_gaveUpWaiting ? 0 : kBusyTimeoutMs);
    m_readOnly = sqlite3_db_readonly(m_db, "main") == 1;
    // The inode lets setAside tell whether another copy of the program has already replaced this
    // file.
    m_inode = inodeOf(m_path);

    rc = checkIntegrity();
    if (existed && !immutable && isWriteProblem(rc)) {
        // The file is there but cannot be written here (read-only folder or file, full or
        // failing disk): read it as it stands.
        close();
        // This recursion happens at most once, because the immutable call never takes this branch.
        return openConnection(true, rc);
    }
    if (rc == SQLITE_CORRUPT) {
        if (immutable) { // read past the log of a store we cannot write: never set it aside
            close();
            tell(unreadableMessage());
            return false;
        }
        // The connection stays open with m_damaged set; ensureOpen's setAside closes it and moves
        // the file.
        m_damaged = true;
        return false;
    }
    if (rc != SQLITE_OK) {
        close();
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            // Locked by another program for the whole wait: go on without it, and do not make
            // every later read wait as long again.
            m_gaveUpWaiting = true;
            tell(lockedMessage());
        } else {
            tell(unreadableMessage());
        }
        return false;
    }
    if (m_readOnly || immutable) {
        // The reason found earlier is passed on when there is one; otherwise plain SQLITE_READONLY
        // is passed, which brings no message.
        openedReadOnly(whyReadOnly != SQLITE_OK ? whyReadOnly : SQLITE_READONLY);
        return true;
    }
    if (const int wal = sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        wal != SQLITE_OK) {
        // The folder is not writable (no room for the log): the file can still be read.
        openedReadOnly(wal);
        return true;
    }
    // FULL makes each commit sync to the disk.
    sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    return prepareSchema();
}

// When user_version is already 1 or more, nothing is run. The script runs in one BEGIN IMMEDIATE
// transaction, so two copies creating tables at once are serialized. A failure still returns true,
// with the store read-only.
bool HiveDatabase::prepareSchema()
{
    sqlite3_stmt *st = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(m_db, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        version = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (version >= 1)
        return true;
    const QByteArray sql = QByteArray("BEGIN IMMEDIATE;") + kSchema + "COMMIT;";
    const int rc = sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        openedReadOnly(rc); // keep reading what is there; writes report the failure
    }
    return true;
}

void HiveDatabase::tell(const QString &problem)
{
    // A repeated message is not announced again; a new one resets m_problemTold so takeProblem
    // hands it out.
    if (m_problem == problem)
        return;
    m_problem = problem;
    m_problemTold = false;
}

// Moves a damaged file aside under a dated name and starts afresh. When another copy of the
// program has already done so, the file now at the path is that fresh one and is kept.
void HiveDatabase::setAside()
{
    // The inode is taken before close() because the check below compares it with whatever file is
    // at the path now.
    const quint64 damagedInode = m_inode;
    close();
    m_damaged = false;
    if (damagedInode != 0 && inodeOf(m_path) != damagedInode)
        return;
    // A second failure in the same second gets a numbered name such as "…-2".
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString kept = m_path + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = m_path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(m_path, kept)) {
        // Once m_unusable is set, ensureOpen returns Failed without trying to open again.
        m_unusable = true;
        tell(unreadableMessage());
        return;
    }
    const QString wal = m_path + QStringLiteral("-wal");
    // The log and shared-memory files belong to the damaged file, so the log moves with it and the
    // shared-memory file is removed before a fresh start.
    if (QFileInfo::exists(wal))
        QFile::rename(wal, kept + QStringLiteral("-wal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    tell(damagedMessage(kept));
}

HiveDatabase::Open HiveDatabase::ensureOpen()
{
    // Damage found by statusFor during an earlier call is dealt with here, at the start of the
    // next call, when no statement is in use.
    if (m_damaged)
        setAside();
    if (m_db)
        return Open::Ok;
    if (m_unusable)
        return Open::Failed;
    if (openConnection(false))
        return Open::Ok;
    if (m_damaged) {
        setAside();
        if (!m_unusable && openConnection(false))
            return Open::Ok;
    }
    // NoFile lets read calls report a missing file as kNotFound rather than as an error.
    return QFileInfo::exists(m_path) ? Open::Failed : Open::NoFile;
}

void HiveDatabase::check()
{
    ensureOpen();
}

QString HiveDatabase::takeProblem()
{
    // Each message is handed out once; later calls return an empty string until tell stores a
    // different one.
    if (m_problemTold)
        return QString();
    m_problemTold = true;
    return m_problem;
}

qint32 HiveDatabase::statusFor(int sqliteCode)
{
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return 0;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // Only the first lock failure waits the full timeout; after it the timeout is 0 for every
        // later call on this connection.
        if (!m_gaveUpWaiting && m_db) {
            m_gaveUpWaiting = true;
            sqlite3_busy_timeout(m_db, 0);
            tell(lockedMessage());
        }
        return kBusy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return kAccessDenied;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        m_damaged = true; // set aside on the next call, once no statement is in use
        return kCorrupt;
    case SQLITE_FULL:
        return kDiskFull;
    default:
        return kIoFailed;
    }
}

// Status for a read when the database cannot be used: nothing stored reads as missing.
qint32 HiveDatabase::readUnavailable(Open state) const
{
    // With no file, everything reads as missing; otherwise a store set aside without success reads
    // as corrupt, and any other failure as access denied.
    if (state == Open::NoFile)
        return kNotFound;
    return m_unusable ? kCorrupt : kAccessDenied;
}

qint32 HiveDatabase::readValue(const QString &hive, const QString &keyPath, const QString &name,
                               Value &out)
{
    const Open state = ensureOpen();
    if (state != Open::Ok)
        return readUnavailable(state);
    Use st(statement(kReadValue));
    if (!st)
        return m_lastError == SQLITE_ERROR ? kNotFound : statusFor(m_lastError);
    bindText(st.get(), 1, hive);
    bindText(st.get(), 2, foldedPath(keyPath));
    bindText(st.get(), 3, fold(name));
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_DONE)
        return kNotFound;
    if (rc != SQLITE_ROW)
        return statusFor(rc);
    // The name returned is the spelling stored on the first write, not the one asked for.
    out.name = columnText(st.get(), 0);
    out.type = quint32(sqlite3_column_int64(st.get(), 1));
    out.data = columnBlob(st.get(), 2);
    return 0;
}

qint32 HiveDatabase::keyExists(const QString &hive, const QString &keyPath)
{
    const Open state = ensureOpen();
    // The hive's root key counts as existing even when there is no file yet.
    if (state != Open::Ok)
        return readUnavailable(state) == kNotFound && keyParts(keyPath).isEmpty()
                   ? 0
                   : readUnavailable(state);
    return findKey(hive, foldedPath(keyPath));
}

qint32 HiveDatabase::findKey(const QString &hive, const QString &folded)
{
    if (folded.isEmpty())
        return 0; // the hive's own key always exists
    Use st(statement(kKeyExists));
    if (!st)
        return m_lastError == SQLITE_ERROR ? kNotFound : statusFor(m_lastError);
    bindText(st.get(), 1, hive);
    bindText(st.get(), 2, folded);
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
        return 0;
    return rc == SQLITE_DONE ? kNotFound : statusFor(rc);
}

// body returns an SQLite code, or a negated registry status that is passed on as it is: -kNotFound
// becomes kNotFound without going through statusFor. BEGIN IMMEDIATE takes the write lock before
// body runs, so a lock shows up here and not halfway through.
qint32 HiveDatabase::runWrite(const std::function<int()> &body)
{
    const Open state = ensureOpen();
    if (state != Open::Ok)
        return m_unusable ? kCorrupt : kAccessDenied;
    if (m_readOnly)
        return m_writeStatus ? m_writeStatus : kAccessDenied;
    int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return statusFor(rc);
    rc = body();
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        return 0;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc < 0 ? -rc : statusFor(rc);
}

int HiveDatabase::stepOnce(sqlite3_stmt *st)
{
    const int rc = sqlite3_step(st);
    // The reset happens straight away so the same statement can be stepped again in a loop, as
    // writeValue does for each level.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

qint32 HiveDatabase::writeValue(const QString &hive, const QString &keyPath, const QString &name,
                                quint32 type, const QByteArray &data, bool createKeyOnly)
{
    // The depth and size check runs before any transaction is opened.
    const QStringList parts = keyParts(keyPath);
    if (keyPathTooLarge(parts))
        return kInvalidParameter;
    return runWrite([&]() -> int {
        sqlite3_stmt *insertKey = statement(kInsertKey);
        if (!insertKey)
            return m_lastError;
        QStringList path, folded;
        // Every level is inserted: "A\B\C" adds "a", "a\b" and "a\b\c", each with the path as
        // written. With an empty path no key row is added and the value goes under the hive root.
        for (const QString &part : parts) {
            path.append(part);
            folded.append(fold(part));
            bindText(insertKey, 1, hive);
            bindText(insertKey, 2, folded.join(QLatin1Char('\\')));
            bindText(insertKey, 3, path.join(QLatin1Char('\\')));
            if (const int rc = stepOnce(insertKey))
                return rc;
        }
        if (createKeyOnly)
            return SQLITE_OK;
        sqlite3_stmt *upsert = statement(kUpsertValue);
        if (!upsert)
            return m_lastError;
        bindText(upsert, 1, hive);
        bindText(upsert, 2, folded.join(QLatin1Char('\\')));
        bindText(upsert, 3, fold(name));
        bindText(upsert, 4, name);
        sqlite3_bind_int64(upsert, 5, type);
        sqlite3_bind_blob(upsert, 6, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        return stepOnce(upsert);
    });
}

qint32 HiveDatabase::deleteValue(const QString &hive, const QString &keyPath, const QString &name)
{
    const QString folded = foldedPath(keyPath);
    return runWrite([&]() -> int {
        if (const qint32 status = findKey(hive, folded))
            return -status;
        sqlite3_stmt *st = statement(kDeleteValue);
        if (!st)
            return m_lastError;
        bindText(st, 1, hive);
        bindText(st, 2, folded);
        bindText(st, 3, fold(name));
        if (const int rc = stepOnce(st))
            return rc;
        // An existing key without that value gives kNotFound; the key itself is left in place.
        return sqlite3_changes(m_db) == 0 ? -kNotFound : SQLITE_OK;
    });
}

qint32 HiveDatabase::deleteKey(const QString &hive, const QString &keyPath)
{
    const QString folded = foldedPath(keyPath);
    if (folded.isEmpty())
        return kAccessDenied; // a hive itself cannot be deleted
    return runWrite([&]() -> int {
        if (const qint32 status = findKey(hive, folded))
            return -status;
        for (const char *sql : {kDeleteKeys, kDeleteKeyValues}) {
            sqlite3_stmt *st = statement(sql);
            if (!st)
                return m_lastError;
            bindText(st, 1, hive);
            bindText(st, 2, folded);
            // For "a\b", "a\b\c" falls in the range but "a\bc" does not, since 'c' sorts after
            // ']'.
            bindText(st, 3, folded + QLatin1Char('\\'));
            bindText(st, 4, folded + QLatin1Char(']')); // the character after '\'
            if (const int rc = stepOnce(st))
                return rc;
        }
        return SQLITE_OK;
    });
}

qint32 HiveDatabase::list(const QString &hive, const QString &keyPath, QStringList &subkeys,
                          QList<Value> &values)
{
    subkeys.clear();
    values.clear();
    const Open state = ensureOpen();
    const QString folded = foldedPath(keyPath);
    if (state != Open::Ok)
        return readUnavailable(state) == kNotFound && folded.isEmpty() ? 0 : readUnavailable(state);
    if (const qint32 status = findKey(hive, folded))
        return status;
    {
        // The braces end this Use before the values query, so its statement is reset first. At the
        // root every key is read and filtered by depth below.
        Use st(statement(folded.isEmpty() ? kAllKeys : kSubKeys));
        if (!st)
            return m_lastError == SQLITE_ERROR ? 0 : statusFor(m_lastError);
        bindText(st.get(), 1, hive);
        if (!folded.isEmpty()) {
            bindText(st.get(), 2, folded + QLatin1Char('\\'));
            bindText(st.get(), 3, folded + QLatin1Char(']'));
        }
        // skip is where a child's name starts in the folded path: under "a" it is 2, so "a\b" is
        // kept and "a\b\c" is passed over.
        const qsizetype skip = folded.isEmpty() ? 0 : folded.size() + 1;
        int rc;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            if (columnText(st.get(), 1).indexOf(QLatin1Char('\\'), skip) >= 0)
                continue; // a deeper key
            const QString path = columnText(st.get(), 0);
            subkeys.append(path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1));
        }
        if (rc != SQLITE_DONE)
            return statusFor(rc);
    }
    // Subkeys are sorted case-insensitively, and values come back ordered by folded name.
    subkeys.sort(Qt::CaseInsensitive);
    Use st(statement(kListValues));
    if (!st)
        return statusFor(m_lastError);
    bindText(st.get(), 1, hive);
    bindText(st.get(), 2, folded);
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        values.append(Value{columnText(st.get(), 0), quint32(sqlite3_column_int64(st.get(), 1)),
                            columnBlob(st.get(), 2)});
    return rc == SQLITE_DONE ? 0 : statusFor(rc);
}

qint32 HiveDatabase::readAppText(const QString &app, const QString &section, const QString &key,
                                 QString &out)
{
    const Open state = ensureOpen();
    if (state != Open::Ok)
        return readUnavailable(state);
    Use st(statement(kReadApp));
    if (!st)
        return m_lastError == SQLITE_ERROR ? kNotFound : statusFor(m_lastError);
    // App, section and key are all folded, so lookups ignore case in each of them.
    bindText(st.get(), 1, fold(app));
    bindText(st.get(), 2, fold(section));
    bindText(st.get(), 3, fold(key));
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_DONE)
        return kNotFound;
    if (rc != SQLITE_ROW)
        return statusFor(rc);
    out = columnText(st.get(), 0);
    return 0;
}

qint32 HiveDatabase::writeAppText(const QString &app, const QString &section, const QString &key,
                                  const QString &text)
{
    return runWrite([&]() -> int {
        sqlite3_stmt *st = statement(kUpsertApp);
        if (!st)
            return m_lastError;
        bindText(st, 1, fold(app));
        bindText(st, 2, fold(section));
        bindText(st, 3, fold(key));
        // The names as written are stored only on the first insert; later writes change just the
        // text.
        bindText(st, 4, app);
        bindText(st, 5, section);
        bindText(st, 6, key);
        bindText(st, 7, text);
        return stepOnce(st);
    });
}

qint32 HiveDatabase::listApp(const QString &app, const QString &section,
                             QList<QPair<QString, QString>> &entries)
{
    entries.clear();
    const Open state = ensureOpen();
    if (state != Open::Ok)
        return readUnavailable(state);
    Use st(statement(kListApp));
    if (!st)
        return m_lastError == SQLITE_ERROR ? kNotFound : statusFor(m_lastError);
    bindText(st.get(), 1, fold(app));
    bindText(st.get(), 2, fold(section));
    int rc;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        entries.append({columnText(st.get(), 0), columnText(st.get(), 1)});
    if (rc != SQLITE_DONE)
        return statusFor(rc);
    // A section with no entries reads as kNotFound, unlike an empty key in list, which returns 0.
    return entries.isEmpty() ? kNotFound : 0;
}

} // namespace wl::store
