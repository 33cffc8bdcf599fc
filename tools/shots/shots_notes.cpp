// The notes list (results, no match, empty, selecting) and the note page (read, edit, the details
// dialog), fed by an in-process fake backend through the real client.
#include "shot_layout.h"
#include "shot_registry.h"

#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/notes/note_card.h"
#include "features/notes/note_detail_page.h"
#include "features/notes/notes_page.h"
#include "kit/page_search_field.h"
#include "platform/overlay_host.h"
#include "shot_backend.h"
#include "test_env.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeRequest;
using test::FakeResponse;

// Registers shots of the notes list and of the note page in their various states, with both pages
// talking to one fake backend through the real services. Every shot first calls serve(), which
// replaces the backend's routes with ones for its own notes, and then makes the page. The states
// come partly from the answers, such as a delay, an empty list or an unknown id, and partly from
// acting on the page: typing a search, selecting cards or saving. Timers delay the actions that
// need the page to be up.
FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

// Makes one note as the backend would send it. Its age is counted back from now, so 2 hours means
// 7200 seconds before the run, and the created and updated times are the same.
QJsonObject note(const char *id, const char *title, const char *content, QStringList tags, bool isPrivate, int hoursAgo)
{
    const QString at = QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo).toString(Qt::ISODateWithMs);
    return {{u"id"_s, QLatin1String(id)},
            {u"title"_s, QString::fromUtf8(title)},
            {u"content"_s, QString::fromUtf8(content)},
            {u"ownerId"_s, u"u-1"_s},
            {u"userId"_s, u"u-1"_s},
            {u"tags"_s, QJsonArray::fromStringList(tags)},
            {u"isPrivate"_s, isPrivate},
            {u"createdAt"_s, at},
            {u"updatedAt"_s, at}};
}

// The notes vary in what a card has to fit: one is private, one has five tags, one has none, and
// the ages run from 2 to 200 hours. None of them may contain the word that the no-match shot
// searches for.
QList<QJsonObject> notes()
{
    return {
        note("n1", "Met Dana at the county fair",
             "She runs the school board campaign and wants a joint flyer before the June vote. Follow up by email "
             "next week with the draft.",
             {u"people"_s, u"campaign"_s}, true, 2),
        note("n2", "North field drainage",
             "Water stands for two days after rain. Watch it for a week before calling "
             "the contractor.",
             {u"farm"_s, u"water"_s, u"soil"_s, u"week"_s, u"contractor"_s}, false, 30),
        note("n3", "Winter menu ideas", "Parsnip soup, a lentil stew and the apple cake from last year.", {u"menu"_s},
             false, 80),
        note("n4", "Printer quote", "Hoardings at 2x3 m, delivery Friday.", {}, false, 200),
    };
}

// Answers as a single page with nothing after it, so the list has no reason to ask for more.
FakeResponse listing(const QList<QJsonObject> &list)
{
    QJsonArray items;
    for (const QJsonObject &n : list)
        items.append(n);
    return FakeResponse::json(QJsonObject{
        {u"status"_s, u"success"_s},
        {u"data"_s,
         QJsonObject{{u"items"_s, items},
                     {u"pagination"_s, QJsonObject{{u"page"_s, 1}, {u"limit"_s, 25}, {u"hasNext"_s, false}}}}}});
}

// `delayMs` holds the list's answer back, so the page shows its skeleton.
void serve(QList<QJsonObject> list, int delayMs = 0)
{
    FakeBackend *b = backend();
    // The backend is shared by all the shots here, so the routes of the shot before must go, or
    // they could still answer with its notes.
    b->clearRoutes();
    // The handler keeps its own copy of the list, since it runs long after serve() has returned.
    b->on(u"GET"_s, u"/notes"_s, [list, delayMs](const FakeRequest &r) {
        const QString search = r.queryValue(u"search"_s).toLower();
        QList<QJsonObject> out;
        for (const QJsonObject &n : list) {
            // An empty search keeps everything; otherwise title and content are searched without
            // regard to case. Tags are not: "friday" finds the printer quote by its content, while
            // "soil" finds nothing, though it is a tag.
            if (search.isEmpty() || n.value(u"title"_s).toString().toLower().contains(search) ||
                n.value(u"content"_s).toString().toLower().contains(search))
                out.append(n);
        }
        return listing(out).withDelay(delayMs);
    });
    b->on(u"GET"_s, u"/notes/:id"_s, [list](const FakeRequest &r) {
        for (const QJsonObject &n : list) {
            if (n.value(u"id"_s).toString() == r.param(u"id"_s))
                return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, n}});
        }
        // Reached for an id that is not in the list, which is how the not-found shot gets its
        // state.
        return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}});
    });
}

enum class ListState { loading, results, noMatch, empty, selecting };

QWidget *list(ListState state)
{
    // The loading state serves the same notes, but 60 seconds late, far beyond the 1200 ms the
    // shot waits.
    serve(state == ListState::empty ? QList<QJsonObject>{} : notes(), state == ListState::loading ? 60'000 : 0);
    auto *page = new NotesPage(test::services());
    // The empty result comes from the search handler above, which finds no match, and not from an
    // empty set of notes as in the empty state.
    if (state == ListState::noMatch)
        page->searchField()->setText(u"zebra"_s);
    if (state == ListState::selecting) {
        QPointer<NotesPage> guard(page);
        // The cards exist only after the list has been answered, hence the wait. It must stay well
        // below settleMs so that the selection is drawn in time.
        QTimer::singleShot(400, page, [guard] {
            if (!guard)
                return;
            const QList<NoteCard *> cards = guard->cards();
            // The bound covers a list with fewer than two cards. The card's own signal is emitted
            // directly, so no mouse event is needed.
            for (int i = 0; i < qMin(2, int(cards.size())); ++i)
                Q_EMIT cards.at(i)->selectRequested();
        });
    }
    return new ShotPageFrame(page, true);
}

enum class DetailState { read, edit, dialog, missing };

// Opens a stored note, an id that is not served, or a new note. The edit and dialog states both
// start from the new note with text in its body.
QWidget *detail(DetailState state)
{
    serve(notes());
    // "n9" is deliberately not among the notes, so its request ends in the 404.
    const QString id = state == DetailState::read ? u"n1"_s : state == DetailState::missing ? u"n9"_s : u"new"_s;
    auto *page = new NoteDetailPage(test::services(), id);
    if (state == DetailState::edit || state == DetailState::dialog)
        page->bodyField()->setPlainText(u"Ask the printer for a proof of the Friday hoardings before noon."_s);
    if (state == DetailState::dialog) {
        QPointer<NoteDetailPage> guard(page);
        QTimer::singleShot(100, page, [guard] {
            // Saving the new note is what brings up the details dialog. The save is started
            // without waiting for it, so the timer's callback returns while the dialog is still
            // open.
            if (guard)
                runDetached(guard->saveNote(), guard.data(), u"shots"_s);
        });
    }
    return new ShotPageFrame(page, true);
}

const QSize pageSize(1100, 820);
// Shared by all shots here, so it has to outlast the slowest action, the selection at 400 ms, and
// end before the delayed answer.
constexpr int settleMs = 1200;

} // namespace

SOLMEK_SHOT(
    "notes-loading", [](QWidget *) { return list(ListState::loading); }, pageSize, settleMs);
SOLMEK_SHOT(
    "notes-list", [](QWidget *) { return list(ListState::results); }, pageSize, settleMs);
SOLMEK_SHOT(
    "notes-no-match", [](QWidget *) { return list(ListState::noMatch); }, pageSize, settleMs);
SOLMEK_SHOT(
    "notes-empty", [](QWidget *) { return list(ListState::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "notes-selecting", [](QWidget *) { return list(ListState::selecting); }, pageSize, settleMs);
SOLMEK_SHOT(
    "note-read", [](QWidget *) { return detail(DetailState::read); }, pageSize, settleMs);
SOLMEK_SHOT(
    "note-edit", [](QWidget *) { return detail(DetailState::edit); }, pageSize, settleMs);
SOLMEK_SHOT(
    "note-not-found", [](QWidget *) { return detail(DetailState::missing); }, pageSize, settleMs);
SOLMEK_SHOT(
    "note-details-dialog", [](QWidget *) { return detail(DetailState::dialog); }, pageSize, settleMs);

} // namespace solmek::shots

#endif
