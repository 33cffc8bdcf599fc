// The audit page (as it opens, with the custom period, with nothing yet) and the audit detail page
// in its states and with its tabs, against the devbackend's audits.
#include "shot_backend.h"
#include "shot_registry.h"

#include "app/service_locator.h"
#include "audit_routes.h"
#include "features/reports/audit_detail_page.h"
#include "features/reports/audit_page.h"
#include "features/reports/audit_sections.h"
#include "features/reports/audit_widgets.h"
#include "services/auth/auth_service.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTabBar>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Serves the devbackend's audits. Like the two below it is made by the first shot that needs it
// and then kept for the rest.
FakeBackend *g_audits = nullptr;
// Answers with empty lists, for the page with nothing yet.
FakeBackend *g_none = nullptr;
// Answers a report read so late that the loading look stays.
FakeBackend *g_slow = nullptr;

// Puts a made-up user in the shared auth service, so the pages find someone signed in. It stays
// set for later shots.
void asUser()
{
    User user;
    user.id = u"demo-user-1"_s;
    user.email = u"amelia@example.com"_s;
    user.name = u"Amelia Hart"_s;
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
}

void pointAt(bool filled)
{
    if (filled) {
        // On first use `pointedBackend` creates the backend and stores it in the global, which
        // must happen before routes can be put on it. The call after this block then runs each
        // time, since another shot may have pointed the app elsewhere.
        if (!g_audits) {
            pointedBackend(g_audits);
            test::installAuditRoutes(*g_audits);
        }
        pointedBackend(g_audits);
    } else {
        if (!g_none) {
            pointedBackend(g_none);
            // Success with an empty list, not an error. The shapes differ: reports are a bare
            // array, while competitors sit in `items` inside an object.
            g_none->on(u"GET"_s, u"/sm-audit/reports"_s,
                       FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonArray()}}));
            g_none->on(u"GET"_s, u"/competitors"_s,
                       FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s},
                                                      {u"data"_s, QJsonObject{{u"items"_s, QJsonArray()}}}}));
        }
        pointedBackend(g_none);
    }
    asUser();
    // Back to the usual hosts once this shot is done, unless a later shot took over.
    static int pointed = 0;
    // Each call takes the next number, and its timer acts only if no later call came. If shot 1
    // takes 1 and shot 2 takes 2 before the first timer fires, that timer finds 1 against 2 and
    // leaves shot 2's hosts alone.
    const int mine = ++pointed;
    // Remembered because the counter sees only calls of this function. If other code points the
    // app at another host, the address no longer matches and the timer leaves it as it is.
    const QString origin = EnvConfig::apiBaseUrl();
    // Tied to the application rather than to a page, so the hosts are put back even when the page
    // is already gone.
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl() == origin)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

// Once loaded, presses the controls named in order (a tab by its label, a section by its title).
QWidget *detail(const QString &id, QStringList presses = {})
{
    pointAt(true);
    auto *page = new AuditDetailPage(id);
    // The wait gives the report time to load, since the tabs and sections are looked up only when
    // the timer fires. With `page` as context the call is dropped if the page dies first.
    QTimer::singleShot(700, page, [page, presses] {
        for (const QString &press : presses) {
            // Looked up again for each press, like the sections below, because an earlier press
            // may have changed what the page holds. A name that matches nothing is passed over
            // without a sign.
            if (QTabBar *tabs = page->tabBar()) {
                for (int i = 0; i < tabs->count(); ++i) {
                    // Qt reads a single "&" in a tab's text as a shortcut mark, so a real one is
                    // written "&&". Turning it back lets the tab text "Crumb && Co" match the
                    // press "Crumb & Co".
                    if (tabs->tabText(i).replace(u"&&"_s, u"&"_s) == press)
                        tabs->setCurrentIndex(i);
                }
            }
            for (AuditSection *s : page->findChildren<AuditSection *>()) {
                // Sections that are already open are skipped, so a press is only used to open one
                // and never to toggle it shut.
                if (s->title() == press && !s->isExpanded())
                    s->header()->click();
            }
        }
    });
    return page;
}

} // namespace

SOLMEK_SHOT(
    "audit-page",
    [](QWidget *) -> QWidget * {
        pointAt(true);
        return new AuditPage;
    },
    QSize(1200, 1500), 1000);

SOLMEK_SHOT(
    "audit-page-custom",
    [](QWidget *) -> QWidget * {
        pointAt(true);
        auto *page = new AuditPage;
        QTimer::singleShot(600, page, [page] {
            // Chips are found by object name and then by label, so renaming either in the page
            // would leave the chip unpressed and the shot in its default state.
            for (AuditChoiceChip *chip : page->findChildren<AuditChoiceChip *>(u"auditPeriodChip"_s)) {
                if (chip->label() == u"Custom")
                    chip->click();
            }
            for (AuditChoiceChip *chip : page->findChildren<AuditChoiceChip *>(u"auditCompetitorChip"_s)) {
                // Matches by the start of the label, so every competitor chip beginning with
                // "Mill" is pressed.
                if (chip->label().startsWith(u"Mill"))
                    chip->click();
            }
        });
        return page;
    },
    QSize(1200, 1000), 1000);

SOLMEK_SHOT(
    "audit-page-empty",
    [](QWidget *) -> QWidget * {
        pointAt(false);
        return new AuditPage;
    },
    QSize(1100, 900), 800);

SOLMEK_SHOT(
    "audit-detail-overview", [](QWidget *) { return detail(u"audit-1"_s, {u"Competitive Analysis"_s}); },
    QSize(1200, 1100), 1200);

SOLMEK_SHOT(
    "audit-detail-account",
    [](QWidget *) {
        // Order matters: the "You" tab is chosen first, then the four sections are opened on it.
        return detail(u"audit-1"_s, {u"You"_s, u"Opportunities"_s, u"Content Effectiveness"_s,
                                     u"Audience Intelligence"_s, u"Recommendations"_s});
    },
    QSize(1200, 2300), 1200);

SOLMEK_SHOT(
    "audit-detail-competitor",
    [](QWidget *) {
        return detail(u"audit-1"_s, {u"Crumb & Co"_s, u"Narratives"_s});
    },
    QSize(1200, 900), 1200);

SOLMEK_SHOT(
    "audit-detail-solo", [](QWidget *) { return detail(u"audit-solo"_s, {u"Narratives"_s}); }, QSize(1100, 1300), 1200);

SOLMEK_SHOT(
    "audit-detail-running", [](QWidget *) { return detail(u"audit-running"_s); }, QSize(1000, 600), 800);

SOLMEK_SHOT(
    "audit-detail-failed", [](QWidget *) { return detail(u"audit-failed"_s); }, QSize(1000, 600), 800);

SOLMEK_SHOT(
    "audit-detail-missing", [](QWidget *) { return detail(u"audit-gone"_s); }, QSize(1000, 600), 800);

// The first read still out: the skeleton.
SOLMEK_SHOT(
    "audit-detail-loading",
    [](QWidget *) -> QWidget * {
        if (!g_slow) {
            pointedBackend(g_slow);
            FakeResponse late =
                FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{}}});
            // 60'000 ms is a full minute, far beyond the time this shot waits, so the skeleton is
            // still up when it is taken.
            late.delayMs = 60'000;
            g_slow->on(u"GET"_s, u"/sm-audit/reports/:id"_s, late);
        }
        // Points the app directly instead of through `pointAt`, so the shot counter does not move.
        // A timer left from an earlier shot may still find its number current; its address check
        // is what keeps it from resetting the hosts here.
        pointedBackend(g_slow);
        asUser();
        return new AuditDetailPage(u"audit-1"_s);
    },
    QSize(1000, 600), 800);

// Narrow: the page draws its own bar, with "Download PDF" and "Refresh".
SOLMEK_SHOT(
    "audit-detail-narrow", [](QWidget *) { return detail(u"audit-1"_s); }, QSize(700, 1000), 1200);

} // namespace solmek::shots
