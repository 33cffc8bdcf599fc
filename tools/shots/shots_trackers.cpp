// Trackers shots: the list of news feeds (the devbackend's 45, paged), of social accounts
// (Twitter, Facebook), empty (Reddit) and while its first page loads; the add form of each
// type wide, narrow, saving, and with its checks failed on both widths.
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "config/env_config.h"
#include "fake_backend.h"
#include "features/profile/tracker_form_page.h"
#include "features/profile/tracker_list_page.h"
#include "kit/elegant_text_field.h"
#include "tracking_routes.h"
#include "utils/run_detached.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;

namespace solmek::shots {
namespace {

// Tracker lists and forms are shown as real pages that talk to a fake backend chosen by Kind.
// list() and form() first call pointAt(), which switches the app's global base addresses, and only
// then construct the page, so that its requests go to the right place. Forms that need input are
// filled and submitted by a timer once the page exists. Backends are created on first use and
// kept, while the addresses are put back by a later timer.
enum class Kind { fixtures, silent, holding };

FakeBackend &backend(Kind kind)
{
    static QHash<int, FakeBackend *> backends;
    // A new key starts as a null pointer, which marks a backend still to be made. The reference
    // stays valid only while the hash is not changed, so nothing may be inserted before the
    // assignment below.
    FakeBackend *&b = backends[int(kind)];
    if (!b) {
        // The application object owns the backend, so it outlives every page that uses it.
        b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        // All kinds get the same routes; silent and holding differ only by the single request held
        // back below.
        solmek::test::installTrackingRoutes(*b);
        // A first page that never answers, for the skeleton.
        if (kind == Kind::silent)
            b->holdBack(u"GET"_s, u"/tracking/news/feeds"_s);
        // An add that never answers, for the saving button.
        if (kind == Kind::holding)
            b->holdBack(u"POST"_s, u"/tracking/youtube"_s);
    }
    return *b;
}

// The addresses are global, so a reset must not hit a later shot. If one shot starts at 0 s and
// the next at 1 s, the first timer fires at 2.5 s, finds 1 instead of 2 and does nothing; the
// second clears the addresses at 3.5 s.
void pointAt(Kind kind)
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = backend(kind).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [mine, origin] {
        // The origin is compared as well, so addresses that other code has set in the meantime are
        // left alone.
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *list(const QString &type, Kind kind = Kind::fixtures)
{
    pointAt(kind);
    return new ShotPageFrame(new TrackerListPage(solmek::test::services(), type), true);
}

enum class Filled { no, checked, saving };

QWidget *form(const QString &type, Filled filled)
{
    // A saving form needs the backend that holds back the add request, as an answer would end the
    // saving state. Only the YouTube route is held, so saving shots have to use that type.
    pointAt(filled == Filled::saving ? Kind::holding : Kind::fixtures);
    auto *p = new TrackerFormPage(solmek::test::services(), type);
    if (filled == Filled::saving) {
        QPointer<TrackerFormPage> guard(p);
        // The page is the timer's context, so the call is dropped if the page goes first. The
        // delay lets the page be framed and shown before it is filled.
        QTimer::singleShot(300, p, [guard] {
            if (!guard)
                return;
            guard->nameField()->setText(u"Channel A"_s);
            guard->urlField()->setText(u"https://www.youtube.com/@chan"_s);
            runDetached(guard->submitForm(), guard.data(), u"shots"_s);
        });
    }
    if (filled == Filled::checked) {
        QPointer<TrackerFormPage> guard(p);
        // An address without a path, and no name: both checks fail.
        QTimer::singleShot(300, p, [guard] {
            if (!guard)
                return;
            // The name field is left untouched, so submitting runs into both checks.
            guard->urlField()->setText(u"https://www.youtube.com"_s);
            runDetached(guard->submitForm(), guard.data(), u"shots"_s);
        });
    }
    return new ShotPageFrame(p, true);
}

const QSize wide(1100, 900);
const QSize narrow(420, 860);

} // namespace

SOLMEK_SHOT(
    "trackers-news", [](QWidget *) { return list(u"news"_s); }, wide, 900);
SOLMEK_SHOT(
    "trackers-news-narrow", [](QWidget *) { return list(u"news"_s); }, narrow, 900);
SOLMEK_SHOT(
    "trackers-twitter", [](QWidget *) { return list(u"twitter"_s); }, wide, 900);
SOLMEK_SHOT(
    "trackers-facebook-narrow", [](QWidget *) { return list(u"facebook"_s); }, narrow, 900);
SOLMEK_SHOT(
    "trackers-empty", [](QWidget *) { return list(u"reddit"_s); }, wide, 700);
// The silent backend holds back the news feeds request alone, so this shot works only with the
// news type.
SOLMEK_SHOT(
    "trackers-skeleton", [](QWidget *) { return list(u"news"_s, Kind::silent); }, wide, 500);

SOLMEK_SHOT(
    "tracker-form-news", [](QWidget *) { return form(u"news"_s, Filled::no); }, wide, 500);
SOLMEK_SHOT(
    "tracker-form-twitter", [](QWidget *) { return form(u"twitter"_s, Filled::no); }, wide, 500);
SOLMEK_SHOT(
    "tracker-form-youtube-narrow", [](QWidget *) { return form(u"youtube"_s, Filled::no); }, narrow, 500);
SOLMEK_SHOT(
    "tracker-form-facebook", [](QWidget *) { return form(u"facebook"_s, Filled::no); }, wide, 500);
SOLMEK_SHOT(
    "tracker-form-instagram-narrow", [](QWidget *) { return form(u"instagram"_s, Filled::no); }, narrow, 500);
SOLMEK_SHOT(
    "tracker-form-reddit", [](QWidget *) { return form(u"reddit"_s, Filled::no); }, wide, 500);
SOLMEK_SHOT(
    "tracker-form-saving", [](QWidget *) { return form(u"youtube"_s, Filled::saving); }, wide, 700);
SOLMEK_SHOT(
    "tracker-form-saving-narrow", [](QWidget *) { return form(u"youtube"_s, Filled::saving); }, narrow, 700);
SOLMEK_SHOT(
    "tracker-form-errors", [](QWidget *) { return form(u"youtube"_s, Filled::checked); }, wide, 700);
// The same input goes into the news form, so the messages can be seen at the narrow width on a
// second type.
SOLMEK_SHOT(
    "tracker-form-errors-narrow", [](QWidget *) { return form(u"news"_s, Filled::checked); }, narrow, 700);

} // namespace solmek::shots
