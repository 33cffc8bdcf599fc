// Decisions shots: the list with the devbackend's rules (the first one open), a search that
// matches nothing, a rule's page, and the sheet that adds a response option.
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "config/env_config.h"
#include "decision_page_fixtures.h"
#include "fake_backend.h"
#include "features/decisions/decision_card.h"
#include "features/decisions/decision_detail_page.h"
#include "features/decisions/decisions_page.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_base.h"
#include "kit/elegant_list_controls.h"
#include "kit/page_search_field.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Runs the decisions pages against a local fake backend and brings them into the wanted state.
// list() and detail() first call pointAt(), which creates the backend on first use and aims the
// base URLs at it, and only then build the page, so that its requests go there. Where a shot needs
// a further step, a timer types a search, opens a card or clicks the add button. success() wraps
// the data of the good answers.
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
}

FakeBackend &decisionsBackend()
{
    // Built once, on the first call, and shared by later calls; qApp owns it. A failed listen()
    // only logs a warning and the setup goes on.
    static FakeBackend *backend = [] {
        auto *b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        const QList<QJsonObject> rules = solmek::test::decisionPageFixtures(QDateTime::currentDateTimeUtc());
        QJsonArray items;
        for (const QJsonObject &r : rules)
            items.append(r);
        // All rules go out as a single page: total follows the fixtures, while limit 25 and
        // totalPages 1 are constants that hold up to 25 rules.
        const int total = int(items.size());
        b->on(u"GET"_s, u"/decisions"_s,
              success(QJsonObject{{u"items"_s, items},
                                  {u"pagination"_s, QJsonObject{{u"page"_s, 1},
                                                                {u"limit"_s, 25},
                                                                {u"total"_s, total},
                                                                {u"totalPages"_s, 1},
                                                                {u"hasNext"_s, false},
                                                                {u"hasPrevious"_s, false}}}}));
        // rules is captured by value because the handler outlives this function's locals. An id
        // that matches none, such as dec-gone, gets the 404 that the not-found shot needs.
        b->on(u"GET"_s, u"/decisions/:id"_s, [rules](const FakeRequest &r) {
            for (const QJsonObject &d : rules) {
                if (d.value(u"id"_s).toString() == r.param(u"id"_s))
                    return success(d);
            }
            return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}});
        });
        return b;
    }();
    return *backend;
}

void pointAt()
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = decisionsBackend().origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    // Only the latest call may reset the URLs. If a second shot starts within 2500 ms, pointed is
    // 2 while the first timer holds 1, so that timer does nothing. The origin test leaves alone a
    // URL that something else has set since.
    QTimer::singleShot(2500, qApp, [mine, origin] {
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *list(const QString &search)
{
    pointAt();
    auto *page = new DecisionsPage(solmek::test::services());
    QPointer<DecisionsPage> guard(page);
    // The wait gives the page time to fetch its rules, and the card is tested for null in case it
    // is not there. With page as the context, the timer is dropped if the page is destroyed first.
    QTimer::singleShot(400, page, [guard, search] {
        if (!guard)
            return;
        if (!search.isEmpty()) {
            guard->controls()->searchField()->setText(search);
            return;
        }
        if (DecisionCard *card = guard->cardFor(u"dec-competitor-price"_s))
            card->accordion()->headerButton()->click();
    });
    return new ShotPageFrame(page, true);
}

QWidget *detail(bool sheet, const QString &id = u"dec-competitor-price"_s)
{
    pointAt();
    auto *page = new DecisionDetailPage(solmek::test::services(), id);
    if (sheet) {
        QPointer<DecisionDetailPage> guard(page);
        QTimer::singleShot(400, page, [guard] {
            if (guard && guard->addButton())
                guard->addButton()->click();
        });
    }
    return new ShotPageFrame(page, true);
}

// Stays above the registrations, since objects at namespace scope in one file are initialised in
// order and these read it.
const QSize pageSize(1100, 900);

} // namespace

SOLMEK_SHOT(
    "decisions-list", [](QWidget *) { return list(QString()); }, pageSize, 1000);
SOLMEK_SHOT(
    "decisions-no-match", [](QWidget *) { return list(u"snowfall"_s); }, pageSize, 800);
SOLMEK_SHOT(
    "decision-detail", [](QWidget *) { return detail(false); }, pageSize, 700);
SOLMEK_SHOT(
    "decision-not-found", [](QWidget *) { return detail(false, u"dec-gone"_s); }, pageSize, 700);
SOLMEK_SHOT(
    "decision-option-sheet", [](QWidget *) { return detail(true); }, pageSize, 1100);

} // namespace solmek::shots
