// The history of briefs and a brief with and without its audio, while the audio is made and
// while it plays, against the devbackend's briefs.
#include "shot_backend.h"
#include "shot_registry.h"

#include "digest_routes.h"
#include "features/dashboard/api.h"
#include "features/reports/digest_detail_page.h"
#include "features/reports/digest_player_card.h"
#include "features/reports/digests_list_page.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"

#include <QDateTime>
#include <QJsonObject>
#include <QScrollBar>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// One backend for each set of answers, null until a shot first needs it. They are kept between
// shots, so routes are installed once and the shots that show briefs share g_briefs.
FakeBackend *g_briefs = nullptr;
FakeBackend *g_none = nullptr;
FakeBackend *g_down = nullptr;

void pointAtBriefs()
{
    // The null test has to come before pointedBackend(), which fills the pointer: afterwards a new
    // backend could not be told from one that has its routes. The call below the block runs on
    // each visit, since another shot may have pointed at g_none or g_down in between.
    if (!g_briefs) {
        pointedBackend(g_briefs);
        // Long enough that the shot catches the audio being made.
        test::installDigestRoutes(*g_briefs, 60000, false);
    }
    pointedBackend(g_briefs);
}

// A player that plays at once, 1:15 into a brief of 3:00.
class StillPlayer : public DigestAudioPlayer {
public:
    using DigestAudioPlayer::DigestAudioPlayer;
    void setSource(const QUrl &) override {}
    void play() override
    {
        // The flag changes before the signals go out, so a slot that asks isPlaying() gets the new
        // state. Duration goes ahead of position, so 75000 of 180000 ms can be drawn as a share of
        // a known length. No clock moves the position on, which keeps the picture the same from
        // run to run.
        m_playing = true;
        Q_EMIT playingChanged(true);
        Q_EMIT durationChanged(180000);
        Q_EMIT positionChanged(75000);
    }
    void pause() override
    {
        m_playing = false;
        Q_EMIT playingChanged(false);
    }
    void seek(qint64 positionMs) override { Q_EMIT positionChanged(positionMs); }
    bool isPlaying() const override { return m_playing; }

private:
    bool m_playing = false;
};

DigestDetailPage *brief(const std::optional<QString> &id, bool press)
{
    pointAtBriefs();
    auto *page = new DigestDetailPage(id, PollClock::system(),
                                      [](QObject *parent) -> DigestAudioPlayer * { return new StillPlayer(parent); });
    if (press) {
        // The wait gives the page time to load its brief. playerCard() may still be null then, and
        // the press is skipped. With the page as context, the timer dies with it.
        QTimer::singleShot(500, page, [page] {
            if (DigestPlayerCard *card = page->playerCard())
                card->button()->click();
        });
    }
    return page;
}

// The first older brief that has its audio already.
QString voicedBriefId()
{
    for (const QJsonObject &b : test::digestFixtures(QDateTime::currentDateTime(), QStringLiteral("http://x")))
        if (!b.value(u"audioUrl"_s).toString().isEmpty())
            return b.value(u"id"_s).toString();
    // Passed to brief(), an empty string becomes an optional that holds a value, so it does not
    // count as std::nullopt, which asks for the latest brief.
    return {};
}

} // namespace

SOLMEK_SHOT(
    "digests-history",
    [](QWidget *) -> QWidget * {
        pointAtBriefs();
        return new DigestsListPage;
    },
    QSize(1100, 1200), 1000);

// Paged to the oldest brief.
SOLMEK_SHOT(
    "digests-history-oldest",
    [](QWidget *) -> QWidget * {
        pointAtBriefs();
        auto *page = new DigestsListPage;
        auto *timer = new QTimer(page);
        // The maximum is read afresh on each tick, because it grows as older briefs load. A single
        // jump would stop at the end of the first page.
        QObject::connect(timer, &QTimer::timeout, page, [page] {
            QScrollBar *bar = page->frame()->viewport()->verticalScrollBar();
            bar->setValue(bar->maximum());
        });
        timer->start(150);
        return page;
    },
    QSize(1100, 1200), 2000);

// The first page failed: the empty history, which a pull or F5 asks again.
SOLMEK_SHOT(
    "digests-history-failed",
    [](QWidget *) -> QWidget * {
        if (!g_down) {
            pointedBackend(g_down);
            g_down->on(u"GET"_s, u"/digest/history"_s,
                       FakeResponse::json(500, QJsonObject{{u"message"_s, u"The briefs' archive did not answer"_s}}));
        }
        pointedBackend(g_down);
        return new DigestsListPage;
    },
    QSize(1000, 800), 800);

SOLMEK_SHOT(
    "digest-brief-no-audio", [](QWidget *) -> QWidget * { return brief(std::nullopt, false); }, QSize(1100, 900), 1000);

SOLMEK_SHOT(
    "digest-brief-audio", [](QWidget *) -> QWidget * { return brief(voicedBriefId(), false); }, QSize(1100, 900), 1000);

SOLMEK_SHOT(
    "digest-generating", [](QWidget *) -> QWidget * { return brief(std::nullopt, true); }, QSize(1100, 900), 1000);

SOLMEK_SHOT(
    "digest-playing", [](QWidget *) -> QWidget * { return brief(voicedBriefId(), true); }, QSize(1100, 900), 1000);

SOLMEK_SHOT(
    "digest-empty",
    [](QWidget *) -> QWidget * {
        if (!g_none) {
            pointedBackend(g_none);
            g_none->on(u"GET"_s, u"/digest/latest"_s,
                       FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, QJsonValue()}}));
        }
        pointedBackend(g_none);
        // Built directly, because brief() would point the application back at g_briefs.
        return new DigestDetailPage(std::nullopt);
    },
    QSize(1000, 700), 800);

} // namespace solmek::shots
