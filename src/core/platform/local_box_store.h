#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <coroutine>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QThread;

namespace solmek {

// Named key-value boxes of JSON texts in one SQLite file, one table per box. Reads answer from
// a memory mirror loaded once by open(); writes change the mirror at once and reach the file
// on one worker thread, in order, batched, so the UI thread never waits on the disk. The file
// is readable by its owner only.
class LocalBoxStore : public QObject {
    Q_OBJECT
public:
    // The file in the application's data folder.
    static QString defaultFilePath();

    LocalBoxStore(QString filePath, QStringList boxNames, QObject *parent = nullptr);
    ~LocalBoxStore() override;

    // Opens or creates the file and its tables and loads every box. Throws std::runtime_error
    // when the database cannot be opened or read; a later call tries again.
    QCoro::Task<void> open();
    bool isOpen() const { return m_open; }
    const QString &filePath() const { return m_filePath; }

    // In key order.
    QStringList keys(const QString &box) const;
    std::optional<QString> value(const QString &box, const QString &key) const;
    qsizetype count(const QString &box) const;

    // Each ends when its write is on disk and throws std::runtime_error when it failed; the
    // mirror has changed already when the call returns.
    QCoro::Task<void> put(const QString &box, const QString &key, const QString &value);
    QCoro::Task<void> remove(const QString &box, const QString &key);
    QCoro::Task<void> clear(const QString &box);
    // Ends when every write started before it is on disk.
    QCoro::Task<void> flush();

Q_SIGNALS:
    void progressed();

private:
    struct Write {
        enum class Kind { put, remove, clear } kind = Kind::put;
        quint64 sequence = 0;
        QString box;
        QString key;
        QString value;
    };
    using Mirror = QHash<QString, QMap<QString, QString>>;
    // Suspends until the worker has done every write up to `sequence`; each waiter is woken
    // once, by the completion that covers it.
    struct Completion {
        LocalBoxStore *store;
        quint64 sequence;
        bool await_ready() const noexcept { return store->m_completedUpTo >= sequence; }
        void await_suspend(std::coroutine_handle<> handle) { store->m_waiters.emplace(sequence, handle); }
        void await_resume() const noexcept {}
    };

    void requireBox(const QString &box) const;
    quint64 enqueue(Write write);
    QCoro::Task<void> waitFor(quint64 sequence);
    void completed(quint64 upTo, QHash<quint64, QString> failures);
    // On the worker thread.
    void drain();
    QString openDatabase(Mirror &loaded);

    QString m_filePath;
    QStringList m_boxNames;
    QString m_connectionName;
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr;
    bool m_open = false;
    Mirror m_mirror;

    quint64 m_nextSequence = 0;
    quint64 m_completedUpTo = 0;
    QHash<quint64, QString> m_failures;
    std::multimap<quint64, std::coroutine_handle<>> m_waiters;

    QMutex m_queueMutex; // guards m_queue and m_drainScheduled
    std::deque<Write> m_queue;
    bool m_drainScheduled = false;
};

} // namespace solmek
