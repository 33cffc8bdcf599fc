// The reports page in its four kinds (content, empty, error), the look-back menu, and the
// mentions pages, against the devbackend's reports and dossiers.
#include "shot_backend.h"
#include "shot_registry.h"

#include "app/service_locator.h"
#include "features/reports/mentions_current_page.h"
#include "features/reports/mentions_dossier_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/reports/reports_page.h"
#include "features/reports/reports_page_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_text_field.h"
#include "report_routes.h"
#include "services/auth/auth_service.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// One backend for each fill, null until a shot first asks for it. pointedBackend takes the pointer
// by reference and has to set it, since the routes are added through the same pointer right after
// the call.
FakeBackend *g_filled = nullptr;
FakeBackend *g_empty = nullptr;
FakeBackend *g_failing = nullptr;

enum class Fill { content, empty, error };

// A null pointer means first use, so the routes are added once; the second pointedBackend call in
// each case runs on every visit and selects this backend again after another shot has pointed
// elsewhere. Call it before building a page that loads data.
void pointAt(Fill fill)
{
    switch (fill) {
    case Fill::content:
        if (!g_filled) {
            pointedBackend(g_filled);
            test::installReportRoutes(*g_filled);
        }
        pointedBackend(g_filled);
        break;
    case Fill::empty:
        if (!g_empty) {
            pointedBackend(g_empty);
            // Both lists succeed with nothing in them, but under different keys: groups for
            // /reports and rows for /reports/special.
            g_empty->on(u"GET"_s, u"/reports"_s, FakeResponse::json(QJsonObject{{u"groups"_s, QJsonArray()}}));
            g_empty->on(u"GET"_s, u"/reports/special"_s, FakeResponse::json(QJsonObject{{u"rows"_s, QJsonArray()}}));
        }
        pointedBackend(g_empty);
        break;
    case Fill::error:
        if (!g_failing) {
            pointedBackend(g_failing);
            // No route is registered on this backend, so the fallback answers whatever the page
            // asks with 503 and this message.
            g_failing->setFallback([](const test::FakeRequest &) {
                return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Down for maintenance"_s}});
            });
        }
        pointedBackend(g_failing);
        break;
    }
    // Back to the usual hosts once this shot is done, unless a later shot took over.
    static int pointed = 0;
    // Each call takes the next number. If shot A gets 1 and shot B gets 2 within 2500 ms, A's
    // timer finds 1 against 2 and leaves the hosts alone; B's timer finds 2 and restores them. The
    // origin is compared too, for changes made without this counter.
    const int mine = ++pointed;
    const QString origin = EnvConfig::apiBaseUrl();
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl() == origin)
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

// The user goes into the process-wide auth service and stays there for later shots until replaced,
// so a page that depends on the role needs this call before it is built.
void signInAs(const std::optional<QString> &role)
{
    User user;
    user.id = u"demo-user-1"_s;
    user.email = u"amelia@example.com"_s;
    user.name = u"Amelia Hart"_s;
    user.role = role;
    ServiceLocator::instance().authService().setCurrentUserForTesting(user);
}

QString fillName(Fill fill)
{
    switch (fill) {
    case Fill::content: return u"content"_s;
    case Fill::empty: return u"empty"_s;
    case Fill::error: return u"error"_s;
    }
    return {};
}

// Once loaded, opens the region of that state (none: all stay closed), so its cards show too.
QWidget *reportsPage(ReportsKind kind, Fill fill, const QString &openState = u"Karnataka"_s)
{
    pointAt(fill);
    auto *page = new ReportsPage(kind);
    // The 600 ms leave time for the answer to arrive and the sections to be made. A section is
    // found by its header's exact text, so a name that matches none opens nothing.
    if (kind == ReportsKind::subjects && fill == Fill::content && !openState.isEmpty()) {
        QTimer::singleShot(600, page, [page, openState] {
            for (auto *section : page->findChildren<RegionSection *>()) {
                if (section->header()->text() == openState)
                    section->header()->click();
            }
        });
    }
    return page;
}

// Registers shots as a side effect of initialising the constant: four kinds times three fills give
// 12.
const bool g_kinds = [] {
    for (ReportsKind kind :
         {ReportsKind::subjects, ReportsKind::goals, ReportsKind::mentions, ReportsKind::socialMedia}) {
        for (Fill fill : {Fill::content, Fill::empty, Fill::error}) {
            // Subjects with content get 1200 by 2100, the other kinds with content 1200 by 1000,
            // and the empty and error fills 1000 by 700 whatever the kind.
            const QSize size = fill == Fill::content && kind == ReportsKind::subjects ? QSize(1200, 2100)
                               : fill == Fill::content                                ? QSize(1200, 1000)
                                                                                      : QSize(1000, 700);
            // The builder captures kind and fill by value, because it runs after the loop
            // variables are gone.
            ShotRegistry::add(Shot(
                u"reports-"_s + toWire(kind) + u"-"_s + fillName(fill),
                [kind, fill](QWidget *) { return reportsPage(kind, fill); }, size, 1200));
        }
    }
    return true;
}();

} // namespace

// Every region closed, with the user's own card after them.
SOLMEK_SHOT(
    "reports-subjects-closed", [](QWidget *) { return reportsPage(ReportsKind::subjects, Fill::content, QString()); },
    QSize(1200, 1100), 1200);

SOLMEK_SHOT(
    "reports-compile-popup",
    [](QWidget *) -> QWidget * {
        auto *page = reportsPage(ReportsKind::mentions, Fill::content);
        // The compile button is looked up by object name once the page has had 700 ms to load; if
        // it is not there, no click happens.
        QTimer::singleShot(700, page, [page] {
            if (auto *button = page->findChild<PrimaryButton *>(u"reportsCompileButton"_s))
                button->click();
        });
        return page;
    },
    QSize(1200, 800), 1400);

SOLMEK_SHOT(
    "reports-compile-bar-compiling", [](QWidget *) -> QWidget * { return ReportsStates::compileBar(true, {}); },
    QSize(820, 140), 300);

SOLMEK_SHOT(
    "mentions-dossier-form",
    [](QWidget *) -> QWidget * {
        // This shot and the notice shot build the same page; the role signed in beforehand, ADMIN
        // here and USER there, is the input that differs.
        signInAs(u"ADMIN"_s);
        return new MentionsDossierPage;
    },
    QSize(1100, 1300), 400);

SOLMEK_SHOT(
    "mentions-dossier-form-errors",
    [](QWidget *) -> QWidget * {
        signInAs(u"debug"_s);
        auto *page = new MentionsDossierPage;
        // A one-letter subject and an address with no dot after the @ are the values sent in by
        // the click 100 ms later.
        page->subjectField()->setText(u"P"_s);
        page->emailField()->setText(u"amelia@example"_s);
        QTimer::singleShot(100, page, [page] { page->submitButton()->click(); });
        return page;
    },
    QSize(1100, 1300), 500);

SOLMEK_SHOT(
    "mentions-dossier-notice",
    [](QWidget *) -> QWidget * {
        signInAs(u"USER"_s);
        return new MentionsDossierPage;
    },
    QSize(1000, 600), 300);

SOLMEK_SHOT(
    "mentions-current",
    [](QWidget *) -> QWidget * {
        pointAt(Fill::content);
        return new MentionsCurrentPage;
    },
    QSize(1100, 1100), 1000);

SOLMEK_SHOT(
    "mentions-report",
    [](QWidget *) -> QWidget * {
        pointAt(Fill::content);
        return new MentionsDossierReportPage(u"mr-week10"_s);
    },
    QSize(1100, 1100), 1000);

SOLMEK_SHOT(
    "mentions-report-pending",
    [](QWidget *) -> QWidget * {
        pointAt(Fill::content);
        return new MentionsDossierReportPage(u"mr-running"_s);
    },
    QSize(1000, 600), 1000);

} // namespace solmek::shots
