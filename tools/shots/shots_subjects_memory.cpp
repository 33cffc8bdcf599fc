// The subjects page (list, details, empty, error, the stop dialog) and the memory page
// (content, empty, error, the rule, brief and review sheets), fed by an in-process fake
// backend through the real clients.
#include "shot_layout.h"
#include "shot_registry.h"

#if __has_include("fake_backend.h") && __has_include("memory_routes.h")

#include "fake_backend.h"
#include "features/notes/memory_page.h"
#include "features/notes/memory_row.h"
#include "features/subjects/subject_row.h"
#include "features/subjects/subjects_page.h"
#include "kit/glyph_button.h"
#include "memory_routes.h"
#include "shot_backend.h"
#include "utils/run_detached.h"
#include "widgets/removal_confirm.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

FakeBackend *backend()
{
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

QJsonArray subjects()
{
    return QJsonDocument::fromJson(R"([
      {"id":"subj-riverside","name":"Riverside Kitchen","category":"SELF","aliases":["Riverside","the restaurant"],
       "canonicalId":"org:riverside-kitchen","metadata":{"city":"Old Town","seats":64,"note":"  "}},
      {"id":"subj-nadia","name":"Nadia Okafor","category":"PERSON","aliases":["Nadia"]},
      {"id":"subj-green-acre","name":"Green Acre Farms","category":"ORGANIZATION","aliases":["Green Acre"]},
      {"id":"subj-food-prices","name":"Rising food prices","category":"PHENOMENON",
       "aliases":["food inflation","grocery prices","the cost of ingredients","supplier price rises","menu costs"]},
      {"id":"subj-river-festival","name":"River festival","category":"EVENT","aliases":["the festival"]},
      {"id":"subj-old-town","name":"Old Town","category":"region","aliases":["the old town","town centre"]},
      {"id":"subj-city-gazette","name":"City Gazette","category":"MEDIA_OUTLET","aliases":[]},
      {"id":"subj-regulars","name":"regular guests","category":"COHORT"}
    ])")
        .array();
}

enum class Served { content, empty, error };

void serveSubjects(Served served)
{
    FakeBackend *b = backend();
    b->clearRoutes();
    if (served == Served::error) {
        const FakeResponse down =
            FakeResponse::json(503, QJsonObject{{u"message"_s, u"The subjects service is resting."_s}});
        b->on(u"GET"_s, u"/subjects"_s, down);
        b->on(u"GET"_s, u"/user/operates-subjects"_s, down);
        return;
    }
    b->on(u"GET"_s, u"/subjects"_s,
          FakeResponse::json(QJsonObject{
              {u"status"_s, u"success"_s},
              {u"data"_s, QJsonObject{{u"items"_s, served == Served::empty ? QJsonArray() : subjects()}}}}));
}

void serveMemory(Served served)
{
    FakeBackend *b = backend();
    b->clearRoutes();
    if (served == Served::error)
        b->on(u"GET"_s, u"/notes/memory"_s,
              FakeResponse::json(503, QJsonObject{{u"message"_s, u"Memory is resting."_s}}));
    else if (served == Served::empty)
        b->on(u"GET"_s, u"/notes/memory"_s, FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{}}}));
    else
        test::installMemoryRoutes(*b);
}

enum class Extra { none, details, stop };

QWidget *subjectsPage(Served served, Extra extra = Extra::none)
{
    serveSubjects(served);
    auto *page = new SubjectsPage;
    auto *frame = new ShotPageFrame(page, true);
    if (extra != Extra::none) {
        QPointer<SubjectsPage> guard(page);
        QTimer::singleShot(500, page, [guard, extra] {
            if (!guard || guard->rows().isEmpty())
                return;
            if (extra == Extra::details) {
                for (SubjectRow *row : guard->rows()) {
                    if (row->hasDetails())
                        row->activate();
                }
            } else {
                runDetached(confirmRemoval(guard, u"Stop watching \"Riverside Kitchen\"?"_s,
                                           u"I'll stop bringing this up in your briefs. You can always start "
                                           u"watching again later."_s,
                                           u"Stop watching"_s, u"stopWatchingDialog"_s),
                            guard.data(), u"shots"_s);
            }
        });
    }
    return frame;
}

// Opens the sheet of the row titled `title` once the page shows it.
QWidget *memoryPage(Served served, const QString &title = {})
{
    serveMemory(served);
    auto *page = new MemoryPage;
    auto *frame = new ShotPageFrame(page, true);
    if (!title.isEmpty()) {
        QPointer<MemoryPage> guard(page);
        QTimer::singleShot(500, page, [guard, title] {
            if (!guard)
                return;
            for (MemoryRow *row : guard->rows()) {
                if (row->accessibleName() == title) {
                    row->activate();
                    return;
                }
            }
        });
    }
    return frame;
}

const QSize pageSize(1100, 900);
constexpr int settleMs = 1200;

} // namespace

SOLMEK_SHOT(
    "subjects-list", [](QWidget *) { return subjectsPage(Served::content); }, pageSize, settleMs);
SOLMEK_SHOT(
    "subjects-details", [](QWidget *) { return subjectsPage(Served::content, Extra::details); }, pageSize, settleMs);
SOLMEK_SHOT(
    "subjects-empty", [](QWidget *) { return subjectsPage(Served::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "subjects-error", [](QWidget *) { return subjectsPage(Served::error); }, pageSize, settleMs);
SOLMEK_SHOT(
    "subjects-stop-dialog", [](QWidget *) { return subjectsPage(Served::content, Extra::stop); }, pageSize, settleMs);
SOLMEK_SHOT(
    "memory-content", [](QWidget *) { return memoryPage(Served::content); }, pageSize, settleMs);
SOLMEK_SHOT(
    "memory-empty", [](QWidget *) { return memoryPage(Served::empty); }, pageSize, settleMs);
SOLMEK_SHOT(
    "memory-error", [](QWidget *) { return memoryPage(Served::error); }, pageSize, settleMs);
SOLMEK_SHOT(
    "memory-rule-sheet", [](QWidget *) { return memoryPage(Served::content, u"Keep replies warm and short"_s); },
    pageSize, settleMs);
SOLMEK_SHOT(
    "memory-brief-sheet", [](QWidget *) { return memoryPage(Served::content, u"Supplier prices"_s); }, pageSize,
    settleMs);
SOLMEK_SHOT(
    "memory-review-sheet", [](QWidget *) { return memoryPage(Served::content, u"Oat milk for the flat whites"_s); },
    pageSize, settleMs);

} // namespace solmek::shots

#endif
