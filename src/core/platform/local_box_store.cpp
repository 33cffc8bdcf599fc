/*
 * Keeps named boxes of string keys and values in SQLite tables, with a mirror of them in memory.
 * Reads answer from m_mirror; put(), remove() and clear() change the mirror first, then queue a
 * numbered write for a worker thread, where drain() writes a batch in one transaction. completed()
 * runs back on the store's thread, notes failures by number and resumes the coroutines waiting in
 * waitFor(). The mirror and the counters belong to the store's thread; the queue and its flag are
 * shared under m_queueMutex. Await open() before writing, since its result replaces the whole
 * mirror.
 */
#include "platform/local_box_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <stdexcept>

namespace solmek {

namespace {

// Box names are fixed by the code, never by input; quoted all the same.
QString table(const QString &box) { return QLatin1Char('"') + box + QLatin1Char('"'); }

void ownerOnly(const QString &path)
{
    if (QFile::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

QString LocalBoxStore::defaultFilePath()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return QDir(dir).filePath(QStringLiteral("widget_boxes.sqlite"));
}

// The random part of the connection name keeps two stores in one process from sharing a
// connection.
LocalBoxStore::LocalBoxStore(QString filePath, QStringList boxNames, QObject *parent)
    : QObject(parent),
      m_filePath(std::move(filePath)),
      m_boxNames(std::move(boxNames)),
      m_connectionName(QStringLiteral("local_boxes_") + QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_thread(new QThread()),
      m_worker(new QObject())
{
    m_thread->setObjectName(QStringLiteral("LocalBoxStore"));
    // moveToThread() refuses an object with a parent, so the worker has none. The database work is
    // posted to it because a QSqlDatabase connection may be used only on the thread that made it.
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

LocalBoxStore::~LocalBoxStore()
{
    // What was queued is still written before the thread ends.
    QMetaObject::invokeMethod(
        m_worker,
        [name = m_connectionName] {
            if (QSqlDatabase::contains(name))
                QSqlDatabase::removeDatabase(name);
        },
        Qt::QueuedConnection);
    m_thread->quit();
    // The worker's closures reach members through `this`, so the thread must have ended before
    // those are destroyed.
    m_thread->wait();
    delete m_thread;
}

void LocalBoxStore::requireBox(const QString &box) const
{
    if (!m_boxNames.contains(box))
        throw std::runtime_error("Unknown box: " + box.toStdString());
}

// An unknown box reads as empty here and in count(); only the writing calls throw for it.
QStringList LocalBoxStore::keys(const QString &box) const { return m_mirror.value(box).keys(); }

std::optional<QString> LocalBoxStore::value(const QString &box, const QString &key) const
{
    const auto boxIt = m_mirror.constFind(box);
    if (boxIt == m_mirror.cend())
        return std::nullopt;
    const auto it = boxIt->constFind(key);
    if (it == boxIt->cend())
        return std::nullopt;
    return *it;
}

qsizetype LocalBoxStore::count(const QString &box) const { return m_mirror.value(box).size(); }

QCoro::Task<void> LocalBoxStore::open()
{
    if (m_open)
        co_return;
    const quint64 sequence = ++m_nextSequence;
    QMetaObject::invokeMethod(
        m_worker,
        [this, sequence] {
            // Filled on the worker and then handed over, so that m_mirror is touched only on the
            // store's thread. After an error it is dropped and m_open stays false, so open() can
            // be tried again.
            auto loaded = std::make_shared<Mirror>();
            const QString error = openDatabase(*loaded);
            QMetaObject::invokeMethod(
                this,
                [this, sequence, loaded, error] {
                    if (error.isEmpty()) {
                        m_mirror = std::move(*loaded);
                        m_open = true;
                    }
                    QHash<quint64, QString> failures;
                    if (!error.isEmpty())
                        failures.insert(sequence, error);
                    completed(sequence, failures);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    co_await waitFor(sequence);
}

QString LocalBoxStore::openDatabase(Mirror &loaded)
{
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    // A second try after a failed open finds the connection registered and reuses it.
    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_filePath);
    if (!db.isOpen() && !db.open())
        return QStringLiteral("Cannot open ") + m_filePath + QStringLiteral(": ") + db.lastError().text();
    ownerOnly(m_filePath);
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    for (const QString &box : std::as_const(m_boxNames)) {
        if (!query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + table(box) +
                        QStringLiteral(" (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)")))
            return QStringLiteral("Cannot create box ") + box + QStringLiteral(": ") + query.lastError().text();
        if (!query.exec(QStringLiteral("SELECT key, value FROM ") + table(box)))
            return QStringLiteral("Cannot read box ") + box + QStringLiteral(": ") + query.lastError().text();
        QMap<QString, QString> &entries = loaded[box];
        while (query.next())
            entries.insert(query.value(0).toString(), query.value(1).toString());
    }
    return {};
}

// A QCoro task runs at once up to its first suspension, so value() sees the new text as soon as
// put() returns. A failed write makes the await throw but leaves the mirror as changed.
QCoro::Task<void> LocalBoxStore::put(const QString &box, const QString &key, const QString &value)
{
    requireBox(box);
    m_mirror[box].insert(key, value);
    const quint64 sequence = enqueue({Write::Kind::put, 0, box, key, value});
    co_await waitFor(sequence);
}

QCoro::Task<void> LocalBoxStore::remove(const QString &box, const QString &key)
{
    requireBox(box);
    m_mirror[box].remove(key);
    const quint64 sequence = enqueue({Write::Kind::remove, 0, box, key, {}});
    co_await waitFor(sequence);
}

QCoro::Task<void> LocalBoxStore::clear(const QString &box)
{
    requireBox(box);
    m_mirror[box].clear();
    const quint64 sequence = enqueue({Write::Kind::clear, 0, box, {}, {}});
    co_await waitFor(sequence);
}

QCoro::Task<void> LocalBoxStore::flush()
{
    // Takes no number of its own but waits for the last one given out. With nothing ever queued
    // that is 0, and waitFor(0) returns at once.
    const quint64 sequence = m_nextSequence;
    co_await waitFor(sequence);
}

quint64 LocalBoxStore::enqueue(Write write)
{
    write.sequence = ++m_nextSequence;
    const quint64 sequence = write.sequence;
    bool schedule = false;
    {
        QMutexLocker lock(&m_queueMutex);
        m_queue.push_back(std::move(write));
        // True only for the first write since a drain last emptied the queue. Writes 4, 5 and 6
        // queued before the worker wakes post one drain() and share its transaction.
        schedule = !std::exchange(m_drainScheduled, true);
    }
    if (schedule)
        QMetaObject::invokeMethod(
            m_worker, [this] { drain(); }, Qt::QueuedConnection);
    return sequence;
}

void LocalBoxStore::drain()
{
    std::deque<Write> batch;
    {
        QMutexLocker lock(&m_queueMutex);
        batch.swap(m_queue);
        // Cleared under the same lock as the swap, so a write queued later posts a new drain()
        // instead of being left in the queue.
        m_drainScheduled = false;
    }
    if (batch.empty())
        return;
    QHash<quint64, QString> failures;
    // The false keeps this call from opening the connection; without a successful open() every
    // write of the batch fails.
    QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
    if (!db.isOpen()) {
        for (const Write &write : batch)
            failures.insert(write.sequence, QStringLiteral("The box file is not open"));
    } else {
        db.transaction();
        QSqlQuery query(db);
        for (const Write &write : batch) {
            bool ok = false;
            switch (write.kind) {
            case Write::Kind::put:
                ok = query.prepare(QStringLiteral("INSERT OR REPLACE INTO ") + table(write.box) +
                                   QStringLiteral(" (key, value) VALUES (?, ?)"));
                query.addBindValue(write.key);
                query.addBindValue(write.value);
                ok = ok && query.exec();
                break;
            case Write::Kind::remove:
                ok =
                    query.prepare(QStringLiteral("DELETE FROM ") + table(write.box) + QStringLiteral(" WHERE key = ?"));
                query.addBindValue(write.key);
                ok = ok && query.exec();
                break;
            case Write::Kind::clear: ok = query.exec(QStringLiteral("DELETE FROM ") + table(write.box)); break;
            }
            // One failed write does not stop the batch; the others still go into the commit.
            if (!ok)
                failures.insert(write.sequence, query.lastError().text());
        }
        // A failed commit loses the whole batch, so every number in it gets the error.
        if (!db.commit()) {
            for (const Write &write : batch)
                failures.insert(write.sequence, db.lastError().text());
        }
    }
    // Numbers rise along the queue, so the last one covers the batch: for writes 4 to 6, waiters
    // for all three are due at 6.
    const quint64 upTo = batch.back().sequence;
    QMetaObject::invokeMethod(
        this, [this, upTo, failures] { completed(upTo, failures); }, Qt::QueuedConnection);
}

void LocalBoxStore::completed(quint64 upTo, QHash<quint64, QString> failures)
{
    if (upTo > m_completedUpTo)
        m_completedUpTo = upTo;
    m_failures.insert(failures);
    const auto end = m_waiters.upper_bound(m_completedUpTo);
    // The due handles are copied out and erased before any is resumed, because a resumed coroutine
    // may write and wait again, which changes m_waiters.
    std::vector<std::coroutine_handle<>> due;
    for (auto it = m_waiters.begin(); it != end; ++it)
        due.push_back(it->second);
    m_waiters.erase(m_waiters.begin(), end);
    // A woken waiter may end the store's life: the rest then stay asleep.
    QPointer<LocalBoxStore> self(this);
    for (std::coroutine_handle<> handle : due) {
        handle.resume();
        if (!self)
            return;
    }
    Q_EMIT progressed();
}

QCoro::Task<void> LocalBoxStore::waitFor(quint64 sequence)
{
    if (m_completedUpTo < sequence)
        co_await Completion{this, sequence};
    if (m_failures.contains(sequence)) {
        // take() removes the entry, so a failure is thrown once, to the first that wakes for its
        // number.
        const QString error = m_failures.take(sequence);
        throw std::runtime_error(error.toStdString());
    }
}

} // namespace solmek
