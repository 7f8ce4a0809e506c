#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

namespace wl::store
{

// One SQLite database file holding registry-like hives (keys with typed values) and the
// application settings area. Key paths and names are looked up by their case-folded form; the
// spelling they were first written with is kept for listing.
//
// The connection stays open between calls (opening costs more than a read). Every write is one
// immediate transaction in write-ahead-log mode with a busy timeout, so a crash never leaves a
// half-written value and two programs writing at once wait for each other instead of failing.
//
// When the file can be read but not written (a read-only folder or file, a full disk, a failing
// disk) it is opened read-only: what is stored is read, and writes fail with a status saying why.
// A file locked by another program is waited for once; after that the store works on without
// waiting and says so once.
//
// A damaged file is moved aside as "<name>.damaged-<date>-<time>" and a fresh one is started;
// a file that cannot be opened at all is left alone and the database gives nothing. Either
// way takeProblem() returns one plain sentence for the user, once.
class HiveDatabase
{
public:
    struct Value {
        QString name;
        quint32 type = 0;
        QByteArray data;
    };
    enum class Area { Machine, User };

    HiveDatabase(QString path, Area area);
    ~HiveDatabase();
    HiveDatabase(const HiveDatabase &) = delete;
    HiveDatabase &operator=(const HiveDatabase &) = delete;

    const QString &path() const { return m_path; }

    // Status codes are those of the registry: 0, 2 (no such key or value), 5 (cannot write),
    // 87 (key path too long), 112 (disk full), 1015 (damaged and could not be replaced)...
    qint32 readValue(const QString &hive, const QString &keyPath, const QString &name, Value &out);
    qint32 keyExists(const QString &hive, const QString &keyPath);
    // Creates the key path when missing; with a null type only the keys are created.
    qint32 writeValue(const QString &hive, const QString &keyPath, const QString &name,
                      quint32 type, const QByteArray &data, bool createKeyOnly = false);
    qint32 deleteValue(const QString &hive, const QString &keyPath, const QString &name);
    qint32 deleteKey(const QString &hive, const QString &keyPath);
    qint32 list(const QString &hive, const QString &keyPath, QStringList &subkeys,
                QList<Value> &values);

    qint32 readAppText(const QString &app, const QString &section, const QString &key,
                       QString &out);
    qint32 writeAppText(const QString &app, const QString &section, const QString &key,
                        const QString &text);
    qint32 listApp(const QString &app, const QString &section,
                   QList<QPair<QString, QString>> &entries);

    // Opens the file if it is not open yet, so that damage is noticed.
    void check();
    // The sentence describing a damaged or unreadable file, once; empty otherwise.
    QString takeProblem();

private:
    enum class Open { Ok, NoFile, Failed };
    Open ensureOpen();
    // whyReadOnly: the result that made an earlier attempt fall back to reading only.
    bool openConnection(bool immutable, int whyReadOnly = 0);
    int checkIntegrity();
    bool prepareSchema();
    void close();
    void setAside();
    void tell(const QString &problem);
    QString damagedMessage(const QString &kept) const;
    QString unreadableMessage() const;
    QString readOnlyMessage(int sqliteCode) const;
    QString lockedMessage() const;
    void openedReadOnly(int sqliteCode);
    qint32 statusFor(int sqliteCode);
    qint32 readUnavailable(Open state) const;
    qint32 findKey(const QString &hive, const QString &folded);
    sqlite3_stmt *statement(const char *sql);
    static int stepOnce(sqlite3_stmt *st);
    // Runs body in one immediate transaction. body returns an SQLite code, or a registry
    // status negated to undo the transaction and report that status.
    qint32 runWrite(const std::function<int()> &body);

    QString m_path;
    Area m_area;
    sqlite3 *m_db = nullptr;
    bool m_readOnly = false;
    qint32 m_writeStatus = 0;     // why writes fail in a store opened read-only
    bool m_gaveUpWaiting = false; // locked once by another program: never wait for it again
    QHash<const char *, sqlite3_stmt *> m_statements;
    int m_lastError = 0;
    quint64 m_inode = 0;
    bool m_damaged = false;  // damage seen: set the file aside before the next use
    bool m_unusable = false; // damaged and could not be moved aside: give nothing, keep the file
    QString m_problem;
    bool m_problemTold = false;
};

} // namespace wl::store
