#include "test_async.h"
#include "test_events.h"
#include "view_models/list_model.h"
#include "view_models/record_feed.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <stdexcept>

using namespace solmek;
using namespace Qt::StringLiterals;

namespace {

struct Note {
    QString id;
    QString text;
    bool archived = false;
};

QString noteKey(const Note &note) { return note.id; }

using RecordState = RecordModelBase::State;
using ListState = ListModelBase::State;

// A read the test answers when it chooses: its fetch waits until the read is opened.
struct PendingRead : test::Gate {
    QString id; // empty for a list page
    bool answered = false;
    std::optional<Note> record;
    ListPage<Note> rows;
    QString failure;
};

// The row signals of a list as lines ("inserted 0+1"), in order.
struct RowEvents : QObject {
    QStringList lines;
    explicit RowEvents(ListModelBase &list)
    {
        const auto log = [this](const QString &what) {
            return [this, what](int first, int count) { lines << u"%1 %2+%3"_s.arg(what).arg(first).arg(count); };
        };
        connect(&list, &ListModelBase::rowsInserted, this, log(u"inserted"_s));
        connect(&list, &ListModelBase::rowsChanged, this, log(u"changed"_s));
        connect(&list, &ListModelBase::rowsRemoved, this, log(u"removed"_s));
        connect(&list, &ListModelBase::rowsAppended, this, log(u"appended"_s));
    }
};

// "id:text" of each row, archived ones marked with a trailing "*".
QStringList linesOf(const QList<Note> &rows)
{
    QStringList out;
    for (const Note &row : rows)
        out << row.id + u':' + row.text + (row.archived ? u"*"_s : QString());
    return out;
}

QList<Note> notes(const QStringList &lines)
{
    QList<Note> out;
    for (const QString &line : lines) {
        const QStringList parts = line.split(u':');
        out.append({parts.at(0), parts.value(1).remove(u'*'), line.endsWith(u'*')});
    }
    return out;
}

} // namespace

// RecordModel, the keyed ListModel and the RecordFeed that keeps both up to date, over reads
// the test answers one by one and in any order.
class RecordFeedTest : public QObject {
    Q_OBJECT

    QList<std::shared_ptr<PendingRead>> m_reads;

    QCoro::Task<std::optional<Note>> readNote(QString id, QObject *)
    {
        auto read = std::make_shared<PendingRead>();
        read->id = id;
        m_reads.append(read);
        co_await qCoro(read.get(), &test::Gate::opened);
        if (!read->failure.isEmpty())
            throw std::runtime_error(read->failure.toStdString());
        std::optional<Note> out = read->record;
        co_return out;
    }
    QCoro::Task<ListPage<Note>> readNotes(ListQuery, QObject *)
    {
        auto read = std::make_shared<PendingRead>();
        m_reads.append(read);
        co_await qCoro(read.get(), &test::Gate::opened);
        ListPage<Note> out = read->rows;
        co_return out;
    }

    std::unique_ptr<RecordModel<Note>> recordModel()
    {
        return std::make_unique<RecordModel<Note>>(
            [this](QString id, QObject *owner) { return readNote(std::move(id), owner); }, noteKey);
    }
    std::unique_ptr<ListModel<Note>> listModel()
    {
        auto list = std::make_unique<ListModel<Note>>(
            [this](ListQuery query, QObject *owner) { return readNotes(std::move(query), owner); });
        list->setRowKey(noteKey);
        return list;
    }

    // The reads of record `id` (empty: of a list page) not answered yet, oldest first.
    QList<std::shared_ptr<PendingRead>> pending(const QString &id) const
    {
        QList<std::shared_ptr<PendingRead>> out;
        for (const auto &read : m_reads) {
            if (!read->answered && read->id == id)
                out.append(read);
        }
        return out;
    }
    std::shared_ptr<PendingRead> readOf(const QString &id) const
    {
        const auto reads = pending(id);
        return reads.isEmpty() ? nullptr : reads.first();
    }
    void answer(const std::shared_ptr<PendingRead> &read)
    {
        read->answered = true;
        read->open();
        test::drainEvents();
    }
    void answerRecord(const QString &id, std::optional<Note> record)
    {
        const auto read = readOf(id);
        QVERIFY(read);
        read->record = std::move(record);
        answer(read);
    }
    void answerPage(const QStringList &rows, bool hasMore = false)
    {
        const auto read = readOf(QString());
        QVERIFY(read);
        read->rows = {notes(rows), hasMore};
        answer(read);
    }
    std::unique_ptr<ListModel<Note>> loadedList(const QStringList &rows)
    {
        auto list = listModel();
        list->reload();
        answerPage(rows);
        return list;
    }
    std::unique_ptr<RecordModel<Note>> loadedRecord(const QString &line)
    {
        auto model = recordModel();
        const Note note = notes({line}).first();
        model->load(note.id);
        answerRecord(note.id, note);
        return model;
    }

private Q_SLOTS:
    void cleanup()
    {
        // Reads nobody answered end now, so no coroutine stays suspended.
        for (const auto &read : m_reads) {
            if (!read->answered)
                answer(read);
        }
        m_reads.clear();
    }

    // The answer to an older load is dropped, whether it comes before or after the newer one;
    // another id forgets the record shown, the same id keeps it in view until its answer.
    void aLateAnswerOfAnOlderLoadIsDropped()
    {
        auto model = recordModel();
        model->load(u"a"_s);
        model->load(u"b"_s);
        answerRecord(u"a"_s, Note{u"a"_s, u"ay"_s});
        QCOMPARE(model->state(), RecordState::loading);
        QVERIFY(!model->hasRecord());
        answerRecord(u"b"_s, Note{u"b"_s, u"bee"_s});
        QCOMPARE(model->state(), RecordState::loaded);
        QCOMPARE(model->record()->text, u"bee"_s);

        model->reload();
        QCOMPARE(model->state(), RecordState::loaded);
        model->reload();
        const auto reloads = pending(u"b"_s);
        QCOMPARE(reloads.size(), 2);
        reloads.at(1)->record = Note{u"b"_s, u"newer"_s};
        answer(reloads.at(1));
        reloads.at(0)->record = Note{u"b"_s, u"older"_s};
        answer(reloads.at(0));
        QCOMPARE(model->record()->text, u"newer"_s);

        QSignalSpy recordChanged(model.get(), &RecordModelBase::recordChanged);
        model->load(u"c"_s);
        QCOMPARE(model->state(), RecordState::loading);
        QVERIFY(!model->hasRecord());
        QCOMPARE(recordChanged.size(), 1);
    }

    void aLoadSettlesAsItsAnswerSays_data()
    {
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<RecordState>("state");
        QTest::newRow("found") << true << QString() << RecordState::loaded;
        QTest::newRow("not found") << false << QString() << RecordState::notFound;
        QTest::newRow("failed") << false << u"server down"_s << RecordState::error;
    }
    // Found, not found or failed with the failure's text; a reload after it asks again and a
    // record found clears the failure.
    void aLoadSettlesAsItsAnswerSays()
    {
        QFETCH(bool, found);
        QFETCH(QString, failure);
        QFETCH(RecordState, state);
        auto model = recordModel();
        QSignalSpy states(model.get(), &RecordModelBase::stateChanged);
        model->load(u"a"_s);
        const auto read = readOf(u"a"_s);
        read->failure = failure;
        if (found)
            read->record = Note{u"a"_s, u"ay"_s};
        answer(read);
        QCOMPARE(model->state(), state);
        QCOMPARE(states.size(), 1);
        QCOMPARE(model->failure(), failure);
        QCOMPARE(model->hasRecord(), found);

        model->reload();
        answerRecord(u"a"_s, Note{u"a"_s, u"again"_s});
        QCOMPARE(model->state(), RecordState::loaded);
        QCOMPARE(model->record()->text, u"again"_s);
        QVERIFY(model->failure().isEmpty());
    }

    // What a write answered replaces the record of the same id without a read, and wins over a
    // load asked before it; a record of another id changes nothing.
    void applyTakesOnlyItsOwnRecord()
    {
        auto model = loadedRecord(u"a:one"_s);
        QSignalSpy recordChanged(model.get(), &RecordModelBase::recordChanged);
        QVERIFY(!model->apply(Note{u"b"_s, u"foreign"_s}));
        QCOMPARE(model->record()->text, u"one"_s);
        QCOMPARE(recordChanged.size(), 0);

        model->reload();
        QVERIFY(model->apply(Note{u"a"_s, u"written"_s}));
        QCOMPARE(recordChanged.size(), 1);
        answerRecord(u"a"_s, Note{u"a"_s, u"read before the write"_s});
        QCOMPARE(model->record()->text, u"written"_s);
        QCOMPARE(model->state(), RecordState::loaded);
    }

    // One publish updates the list row in place and the record model of that id; a new record
    // goes to the top of the list and leaves a record model of another id alone.
    void aFeedUpsertReachesListAndRecord()
    {
        RecordFeed<Note> feed;
        auto list = loadedList({u"a:one"_s, u"b:two"_s, u"c:three"_s});
        auto record = loadedRecord(u"b:two"_s);
        list->follow(feed);
        record->follow(feed);
        RowEvents rows(*list);
        QSignalSpy recordChanged(record.get(), &RecordModelBase::recordChanged);

        feed.publishUpserted(Note{u"b"_s, u"edited"_s});
        QCOMPARE(linesOf(list->rows()), (QStringList{u"a:one"_s, u"b:edited"_s, u"c:three"_s}));
        QCOMPARE(record->record()->text, u"edited"_s);

        feed.publishUpserted(Note{u"d"_s, u"new"_s});
        QCOMPARE(list->indexOfKey(u"d"_s), 0);
        QCOMPARE(list->indexOfKey(u"b"_s), 2);
        QCOMPARE(rows.lines, (QStringList{u"changed 1+1"_s, u"inserted 0+1"_s}));
        QCOMPARE(recordChanged.size(), 1);
        QCOMPARE(record->record()->text, u"edited"_s);
    }

    // A removal leaves the record model notFound (and drops its load in flight) and takes the
    // row out of the list; the last row gone, the list is empty.
    void aFeedRemovalLeavesNotFoundAndTakesTheRow()
    {
        RecordFeed<Note> feed;
        auto list = loadedList({u"a:one"_s, u"b:two"_s});
        auto record = loadedRecord(u"b:two"_s);
        list->follow(feed);
        record->follow(feed);
        RowEvents rows(*list);

        feed.publishRemoved(u"x"_s);
        QCOMPARE(record->state(), RecordState::loaded);
        record->reload();
        feed.publishRemoved(u"b"_s);
        QCOMPARE(record->state(), RecordState::notFound);
        QVERIFY(!record->hasRecord());
        answerRecord(u"b"_s, Note{u"b"_s, u"read before the delete"_s});
        QCOMPARE(record->state(), RecordState::notFound);
        QCOMPARE(list->indexOfKey(u"b"_s), -1);
        QCOMPARE(linesOf(list->loadedRows()), (QStringList{u"a:one"_s}));

        feed.publishRemoved(u"a"_s);
        QCOMPARE(rows.lines, (QStringList{u"removed 1+1"_s, u"removed 0+1"_s}));
        QCOMPARE(list->state(), ListState::empty);
        feed.publishUpserted(Note{u"e"_s, u"back"_s});
        QCOMPARE(list->state(), ListState::loaded);
    }

    // Models destroyed before a publish, or by an earlier listener while it runs, are not
    // reached; the listeners after them still are.
    void aListenerDestroyedBeforeThePublishIsSkipped()
    {
        RecordFeed<Note> feed;
        auto gone = loadedList({u"a:one"_s});
        gone->follow(feed);
        gone.reset();
        QObject first;
        auto doomedList = loadedList({u"a:one"_s});
        auto doomedRecord = loadedRecord(u"a:one"_s);
        feed.onUpserted(&first, [&](const Note &) {
            doomedList.reset();
            doomedRecord.reset();
        });
        doomedList->follow(feed);
        doomedRecord->follow(feed);
        doomedRecord->reload(); // answered after the model has gone
        auto survivor = loadedRecord(u"a:one"_s);
        survivor->follow(feed);

        feed.publishUpserted(Note{u"a"_s, u"two"_s});
        QVERIFY(!doomedList && !doomedRecord);
        QCOMPARE(survivor->record()->text, u"two"_s);
        feed.publishRemoved(u"a"_s);
        QCOMPARE(survivor->state(), RecordState::notFound);
    }

    void anUpsertFollowsTheRowFilter_data()
    {
        QTest::addColumn<QString>("upserted");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("loaded");
        const QStringList none;
        QTest::newRow("shown row now hidden")
            << u"a:one*"_s << QStringList{u"c:three"_s} << QStringList{u"removed 0+1"_s}
            << QStringList{u"a:one*"_s, u"b:two*"_s, u"c:three"_s};
        QTest::newRow("hidden row now shown")
            << u"b:two"_s << QStringList{u"a:one"_s, u"b:two"_s, u"c:three"_s} << QStringList{u"inserted 1+1"_s}
            << QStringList{u"a:one"_s, u"b:two"_s, u"c:three"_s};
        QTest::newRow("hidden row stays hidden") << u"b:edited*"_s << QStringList{u"a:one"_s, u"c:three"_s} << none
                                                 << QStringList{u"a:one"_s, u"b:edited*"_s, u"c:three"_s};
        QTest::newRow("new row hidden") << u"d:four*"_s << QStringList{u"a:one"_s, u"c:three"_s} << none
                                        << QStringList{u"a:one"_s, u"b:two*"_s, u"c:three"_s};
    }
    // The loaded rows take every upsert of a row they hold; the rows shown follow the filter,
    // in their loaded order.
    void anUpsertFollowsTheRowFilter()
    {
        QFETCH(QString, upserted);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, events);
        QFETCH(QStringList, loaded);
        auto list = loadedList({u"a:one"_s, u"b:two*"_s, u"c:three"_s});
        list->setRowFilter([](const Note &note) { return !note.archived; });
        RowEvents rows(*list);
        list->upsert(notes({upserted}).first());
        QCOMPARE(linesOf(list->rows()), shown);
        QCOMPARE(rows.lines, events);
        QCOMPARE(linesOf(list->loadedRows()), loaded);
        list->setRowFilter(nullptr);
        QCOMPARE(linesOf(list->rows()), loaded);
    }

    // A write confirmed while a page was asked for outlives that page's answer, which may have
    // been read before it; a write before the request leaves its answer as it is.
    void aWriteDuringAReadOutlivesItsAnswer()
    {
        auto list = loadedList({u"a:one"_s, u"b:two"_s});
        list->upsert(Note{u"a"_s, u"before"_s});
        list->refresh();
        list->upsert(Note{u"b"_s, u"edited"_s});
        list->remove(u"c"_s);
        list->upsert(Note{u"x"_s, u"new"_s});
        answerPage({u"a:server"_s, u"b:two"_s, u"c:three"_s}, true);
        QCOMPARE(linesOf(list->rows()), (QStringList{u"x:new"_s, u"a:server"_s, u"b:edited"_s}));

        list->loadMore();
        list->remove(u"d"_s);
        list->upsert(Note{u"e"_s, u"edited"_s});
        answerPage({u"d:four"_s, u"e:five"_s, u"f:six"_s});
        QCOMPARE(linesOf(list->rows()),
                 (QStringList{u"e:edited"_s, u"x:new"_s, u"a:server"_s, u"b:edited"_s, u"f:six"_s}));

        list->refresh();
        list->upsert(Note{u"a"_s, u"mine"_s});
        list->reloadKeepingRows(); // asked after the write: its answer has it, or something newer
        const auto reads = pending(QString());
        QCOMPARE(reads.size(), 2);
        reads.at(1)->rows = {notes({u"a:theirs"_s}), false};
        answer(reads.at(1));
        QCOMPARE(linesOf(list->rows()), (QStringList{u"a:theirs"_s}));
    }

    // A row inserted at the top moves the server's pages down: the further page's first row is
    // one already shown and is left out.
    void aFurtherPageLeavesOutRowsAlreadyLoaded()
    {
        auto list = listModel();
        list->reload();
        answerPage({u"a:one"_s, u"b:two"_s}, true);
        list->upsert(Note{u"x"_s, u"new"_s});
        RowEvents rows(*list);
        list->loadMore();
        answerPage({u"b:two"_s, u"c:three"_s});
        QCOMPARE(linesOf(list->rows()), (QStringList{u"x:new"_s, u"a:one"_s, u"b:two"_s, u"c:three"_s}));
        QCOMPARE(rows.lines, (QStringList{u"appended 3+1"_s}));
    }
};

int runRecordFeedTests(int argc, char **argv)
{
    RecordFeedTest tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "tst_record_feed.moc"
