// The pending requests list (varied rows, the empty state, the error state, a narrow window
// with its chips scrolled sideways), fed by an in-process fake backend through the real client.
#include "shot_layout.h"
#include "shot_registry.h"

// Only where the tests' support library (and its fake backend) is built.
#if __has_include("fake_backend.h")

#include "fake_backend.h"
#include "features/pending_actions/pending_actions_list_page.h"
#include "shot_backend.h"
#include "test_env.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace solmek::shots {
namespace {

using test::FakeBackend;
using test::FakeResponse;

// One backend for every shot of this file, listening from the first use on.
FakeBackend *backend()
{
    // Kept between calls, so each shot hands pointedBackend the same slot and they share one
    // backend and its routes.
    static FakeBackend *held = nullptr;
    return pointedBackend(held);
}

// Times are counted back from now, in UTC, so a row looks equally old on whatever day the shots
// are taken: ago(240) is four minutes before the call.
QString ago(qint64 seconds) { return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate); }

// json must hold one object. Text that does not parse gives an empty object, and the row would
// then carry nothing but its time and status.
QJsonObject row(const char *json, qint64 secondsAgo)
{
    QJsonObject object = QJsonDocument::fromJson(QByteArray(json)).object();
    object.insert(QStringLiteral("createdAt"), ago(secondsAgo));
    object.insert(QStringLiteral("status"), QStringLiteral("PENDING"));
    return object;
}

// The ages run from 45 seconds to 12 days to show different time labels. The list is not sorted by
// age: pa-6 is the newest and comes last.
QJsonArray actions()
{
    return QJsonArray{
        row(R"({"id":"pa-1","actionType":"DM_REPLY","platform":"instagram","payload":{"draftText":"Hi Marta! Yes, the terrace is open this weekend and we still have a table for four at eight."}})",
            240),
        row(R"({"id":"pa-2","actionType":"AD_SPEND_CHANGE","strategyId":"st-4","payload":{"platform":"META","adAccountName":"Harbour Cafe","currentDailyBudget":50,"proposedDailyBudget":62.5}})",
            3 * 3600),
        row(R"({"id":"pa-3","actionType":"COMMENT_REPLY","platform":"facebook","payload":{"draftText":"Thank you so much for the kind words about the brunch menu. We change the seasonal plates every month, so the roasted pear tart you loved will be back in autumn, together with two new pastries from our baker, and we would love to see you again before then."}})",
            26 * 3600),
        row(R"({"id":"pa-4","actionType":"BUDGET_SHIFT","strategyId":"st-9","payload":{"platform":"GOOGLE","adAccountName":"Harbour Cafe","kind":"within-campaign","withinCampaign":{"shifts":[{},{}]}}})",
            2 * 86400),
        row(R"({"id":"pa-5","actionType":"SUBJECT_SETUP","payload":{"proposedName":"Fresh Fields Produce","category":"Supplier"}})",
            12 * 86400),
        row(R"({"id":"pa-6","actionType":"VENDOR_RECONNECT","payload":{"providerSlug":"square"}})", 45),
    };
}

// Wraps the rows as one successful answer; totalPages of 1 tells the client that no further page
// follows.
FakeResponse listing(const QJsonArray &items)
{
    return FakeResponse::json(
        QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                    {QStringLiteral("data"),
                     QJsonObject{{QStringLiteral("items"), items},
                                 {QStringLiteral("pagination"), QJsonObject{{QStringLiteral("totalPages"), 1}}}}}});
}

QWidget *pageAnswering(const FakeResponse &answer, const QString &filter = QStringLiteral("all"))
{
    FakeBackend *b = backend();
    // The backend is shared, so the answer of the previous shot is removed first. The new route
    // must be in place before the page is built and starts to load.
    b->clearRoutes();
    b->on(QStringLiteral("GET"), QStringLiteral("/pending-actions"), answer);
    return new ShotPageFrame(new PendingActionsListPage(test::services(), filter));
}

const QSize pageSize(1100, 940);
const QSize narrowSize(420, 760);
// Has to stay above the 200 ms after which the narrow shot scrolls its chips.
constexpr int settleMs = 700;

} // namespace

SOLMEK_SHOT(
    "pending-list", [](QWidget *) { return pageAnswering(listing(actions())); }, pageSize, settleMs);

// An empty array is still a success, so this is the empty state and not the error state.
SOLMEK_SHOT(
    "pending-list-empty", [](QWidget *) { return pageAnswering(listing({})); }, QSize(900, 560), settleMs);

SOLMEK_SHOT(
    "pending-list-error",
    [](QWidget *) {
        return pageAnswering(FakeResponse::json(500, QJsonObject{{QStringLiteral("message"), QStringLiteral("boom")}}));
    },
    QSize(900, 560), settleMs);

SOLMEK_SHOT(
    "pending-list-narrow",
    [](QWidget *) {
        // The filter selects a chip for the page, but the fake answer does not depend on it and
        // still holds all six rows.
        QWidget *frame = pageAnswering(listing(actions()), QStringLiteral("budget_shift"));
        // pageAnswering returns the frame, so the page is looked up inside it.
        auto *page = frame->findChild<PendingActionsListPage *>();
        // Scrolled to the end of the chips once the row is laid out.
        QTimer::singleShot(200, page, [page] {
            // The maximum is read inside the timer, because a bar that is not laid out yet may
            // have no range and would stay at the start.
            QScrollBar *bar = page->filterRow()->horizontalScrollBar();
            bar->setValue(bar->maximum());
        });
        return frame;
    },
    narrowSize, settleMs);

} // namespace solmek::shots

#endif
