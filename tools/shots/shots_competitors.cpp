// Competitors shots: the page with the devbackend's persons (one column and two), with none,
// with a search that matches nothing, and the add dialog empty, filled, submitting and after
// every channel failed; the profile's section loading, with rows, empty and its dialog; a
// competitor's page with its activity, filtered, without any, and failing.
#include "shot_layout.h"
#include "shot_registry.h"
#include "test_env.h"

#include "competitor_routes.h"
#include "config/env_config.h"
#include "fake_backend.h"
#include "features/profile/add_competitor_dialog.h"
#include "features/profile/competitor_detail_page.h"
#include "features/profile/competitors_page.h"
#include "features/profile/competitors_section.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_text_field.h"
#include "kit/kit_button.h"
#include "kit/page_search_field.h"
#include <QScrollArea>
#include <QVBoxLayout>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Shows the competitors page, the profile section and the detail page against fake backends
// running in this process. A Kind chooses how the backend answers, pointAt() directs the
// application's base URLs to it, and only then is the widget built, so its first request lands
// there. What a user would do next, such as searching, filtering or filling in the dialog, is done
// by timers that start once the list has had time to arrive. Backends are shared between pictures
// of the same Kind, and the base URLs between all of them.
enum class Kind { persons, empty, holding, silent };

// Makes one backend per kind on first use and returns the same one afterwards. The hash hands out
// a null entry for a kind it has not met, and the reference b writes the new backend straight into
// it. The application object is the parent, so a backend outlives the pages that talk to it.
FakeBackend &backend(Kind kind)
{
    static QHash<int, FakeBackend *> backends;
    FakeBackend *&b = backends[int(kind)];
    if (!b) {
        b = new FakeBackend(qApp);
        if (!b->listen())
            qWarning("shots: the fake backend does not listen");
        // Answers the list request with success and no items, which is a different case from a
        // failed or unanswered request.
        if (kind == Kind::empty) {
            b->on(u"GET"_s, u"/competitors"_s,
                  FakeResponse::json(
                      QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, QJsonArray()}}}}));
        } else {
            // The routes are given the current time, not a fixed date.
            solmek::test::installCompetitorRoutes(*b, QDateTime::currentDateTimeUtc());
        }
        // Adds that never answer, for the submitting dialog; a list that never answers.
        if (kind == Kind::holding)
            b->holdBack(u"POST"_s, u"/competitors"_s);
        if (kind == Kind::silent)
            b->holdBack(u"GET"_s, u"/competitors"_s);
    }
    return *b;
}

// Points the process-wide base URLs at a backend and takes that back after 2.5 seconds, unless
// another picture has taken over. If one picture gets number 1 and the next number 2 within that
// time, the first timer finds 1 against 2 and leaves the second picture's address alone; the
// second timer then clears it. Call this before building a page.
void pointAt(Kind kind)
{
    static int pointed = 0;
    const int mine = ++pointed;
    const QString origin = backend(kind).origin();
    EnvConfig::setAllBaseUrlsForTesting(origin);
    QTimer::singleShot(2500, qApp, [mine, origin] {
        // The count only notices later calls of pointAt(). Comparing the origin also covers code
        // that has set the base URLs in another way since.
        if (mine == pointed && EnvConfig::apiBaseUrl().startsWith(origin))
            EnvConfig::setAllBaseUrlsForTesting(QString());
    });
}

QWidget *page(Kind kind, const QString &search = {})
{
    pointAt(kind);
    auto *p = new CompetitorsPage(solmek::test::services());
    if (!search.isEmpty()) {
        QPointer<CompetitorsPage> guard(p);
        // Waits 400 ms so that the search filters a list that is already loaded. The page is the
        // timer's context object, so the timer is dropped if the page goes first.
        QTimer::singleShot(400, p, [guard, search] {
            if (guard)
                guard->controls()->searchField()->setText(search);
        });
    }
    return new ShotPageFrame(p, true);
}

enum class Dialog { empty, filled, submitting, failed };

// Opens the add dialog as a user would and takes it to the wanted stage in two timed steps: the
// button is clicked at 400 ms and the fields are filled at 550 ms. Empty stops after the first
// step, filled stops before the submit, and the other two submit.
QWidget *dialog(Dialog stage)
{
    // Only the submitting stage needs adds that get no answer; with the ordinary backend the
    // dialog would move on before the picture.
    pointAt(stage == Dialog::submitting ? Kind::holding : Kind::persons);
    auto *p = new CompetitorsPage(solmek::test::services());
    QPointer<CompetitorsPage> guard(p);
    QTimer::singleShot(400, p, [guard, stage] {
        if (!guard)
            return;
        guard->addButton()->click();
        QTimer::singleShot(150, guard, [guard, stage] {
            // The dialog is looked up from the top-level window, since it need not be a child of
            // the page. A null result, when the page is gone or the dialog didn't open, ends the
            // step quietly.
            auto *d = guard ? guard->window()->findChild<AddCompetitorDialog *>() : nullptr;
            if (!d || stage == Dialog::empty)
                return;
            const auto fill = [d](const QString &platform, const QString &text) {
                d->channelField(platform)->field()->lineEdit()->setText(text);
            };
            // The failed stage enters a single channel, so one refusal is enough for every channel
            // to have failed.
            if (stage == Dialog::failed) {
                fill(u"TIKTOK"_s, u"https://www.tiktok.com/@orbitdances"_s);
            } else {
                d->labelField()->lineEdit()->setText(u"Main rival"_s);
                // The two channels are written in different ways, a full link with a query and a
                // bare path, so the dialog is given both forms.
                fill(u"TWITTER"_s, u"https://x.com/orbitco?s=20"_s);
                fill(u"LINKEDIN"_s, u"company/orbit"_s);
            }
            // Submitting and failed make the same click; which of the two is seen depends on the
            // backend chosen at the top.
            if (stage != Dialog::filled)
                d->addButton()->click();
        });
    });
    return new ShotPageFrame(p, true);
}

// "comp-orbit": five channels and 120 items; "comp-north": no activity; "comp-broken" fails.
QWidget *detail(const QString &id, bool filtered)
{
    pointAt(Kind::persons);
    auto *p = new CompetitorDetailPage(solmek::test::services(), id);
    if (filtered) {
        QPointer<CompetitorDetailPage> guard(p);
        QTimer::singleShot(400, p, [guard] {
            // The size check comes first because at(1) needs at least two chips. The second chip
            // is clicked, and with fewer than two the page stays unfiltered.
            if (guard && guard->filterChips().size() > 1)
                guard->filterChips().at(1)->click();
        });
    }
    return new ShotPageFrame(p, true);
}

// The profile's section on a page-coloured sheet.
QWidget *section(Kind kind, bool dialog)
{
    // The kind decides what the section shows: silent keeps it on its placeholders, empty gives it
    // a list without rows, and persons fills it.
    pointAt(kind);
    // Scrolled, as the profile shows it: twenty rows are taller than the window.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    auto *s = new CompetitorsSection(solmek::test::services(), holder);
    column->addWidget(s);
    column->addStretch(1);
    // The scroll area takes ownership of the holder here, and being resizable it fits the holder
    // to its own width. The stretch added above keeps a short section at the top.
    scroll->setWidget(holder);
    if (dialog) {
        QPointer<CompetitorsSection> guard(s);
        QTimer::singleShot(400, s, [guard] {
            if (guard)
                guard->addButton()->click();
        });
    }
    return new ShotPageFrame(scroll, true);
}

// The two widths bring out the page's two layouts: the same builder and backend give two columns
// of persons at one and a single column at the other.
const QSize wide(1100, 900);
const QSize narrow(700, 900);

} // namespace

SOLMEK_SHOT(
    "competitors-page", [](QWidget *) { return page(Kind::persons); }, wide, 900);
SOLMEK_SHOT(
    "competitors-page-narrow", [](QWidget *) { return page(Kind::persons); }, narrow, 900);
SOLMEK_SHOT(
    "competitors-empty", [](QWidget *) { return page(Kind::empty); }, wide, 700);
SOLMEK_SHOT(
    "competitors-no-match", [](QWidget *) { return page(Kind::persons, u"snowfall"_s); }, wide, 900);
SOLMEK_SHOT(
    "competitors-add-dialog", [](QWidget *) { return dialog(Dialog::empty); }, wide, 1000);
SOLMEK_SHOT(
    "competitors-add-filled", [](QWidget *) { return dialog(Dialog::filled); }, wide, 1000);
SOLMEK_SHOT(
    "competitors-add-submitting", [](QWidget *) { return dialog(Dialog::submitting); }, wide, 1000);
SOLMEK_SHOT(
    "competitors-add-failed", [](QWidget *) { return dialog(Dialog::failed); }, wide, 1400);

SOLMEK_SHOT(
    "competitor-detail", [](QWidget *) { return detail(u"comp-orbit"_s, false); }, wide, 900);
SOLMEK_SHOT(
    "competitor-detail-filtered", [](QWidget *) { return detail(u"comp-orbit"_s, true); }, wide, 900);
SOLMEK_SHOT(
    "competitor-detail-empty", [](QWidget *) { return detail(u"comp-north"_s, false); }, wide, 700);
SOLMEK_SHOT(
    "competitor-detail-error", [](QWidget *) { return detail(u"comp-broken"_s, false); }, wide, 700);

SOLMEK_SHOT(
    "competitors-section-placeholder", [](QWidget *) { return section(Kind::silent, false); }, QSize(640, 520), 400);
SOLMEK_SHOT(
    "competitors-section-rows", [](QWidget *) { return section(Kind::persons, false); }, QSize(640, 900), 700);
SOLMEK_SHOT(
    "competitors-section-empty", [](QWidget *) { return section(Kind::empty, false); }, QSize(640, 520), 700);
SOLMEK_SHOT(
    "competitors-section-dialog", [](QWidget *) { return section(Kind::persons, true); }, QSize(900, 700), 900);

} // namespace solmek::shots
