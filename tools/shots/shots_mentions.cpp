// The mentions pages in each of their states, and the report body with rich and simple rows.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/reports/mentions_current_page.h"
#include "features/reports/mentions_dossier_report_page.h"
#include "features/reports/mentions_report_body.h"
#include "report_routes.h"
#include "view_models/mentions_report_view_model.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace solmek::shots {
namespace {

// Registers shots of the mentions pages in their loading, empty, error and filled states, and of
// the report body on its own. A page shot first points the app at one of four fake backends and
// then makes the page, in that order, so that the page's requests meet the right answers. The
// backends are made on first use and kept in these globals, with their routes installed once. The
// body shots need no backend: they hand over a view model built here from JSON.
FakeBackend *g_dossiers = nullptr;
FakeBackend *g_quiet = nullptr;
FakeBackend *g_down = nullptr;
FakeBackend *g_slow = nullptr;

// Brings the dossier backend into use, making it the first time.
void pointAtDossiers()
{
    // The null test has to come before pointedBackend, which fills the pointer in; after that call
    // a first use could no longer be told from a later one.
    if (!g_dossiers) {
        pointedBackend(g_dossiers);
        test::installReportRoutes(*g_dossiers);
    }
    // On a later use this is the only call that runs, and it is needed because another shot may
    // have pointed the app elsewhere in between.
    pointedBackend(g_dossiers);
}

// A day with nothing said yet.
void pointAtQuiet()
{
    if (!g_quiet) {
        pointedBackend(g_quiet);
        // A successful answer with a count of 0 and an empty list, so the page reaches its empty
        // state and not its error state.
        g_quiet->on(u"GET"_s, u"/dossier/mentions/current"_s,
                    FakeResponse::json(
                        QJsonObject{{u"success"_s, true},
                                    {u"data"_s, QJsonObject{{u"totalMentions"_s, 0}, {u"mentions"_s, QJsonArray()}}}}));
    }
    pointedBackend(g_quiet);
}

// No route is installed on this backend, so every request reaches the fallback and gets a 503,
// whatever path the page asks for.
void pointAtDown()
{
    if (!g_down) {
        pointedBackend(g_down);
        g_down->setFallback([](const test::FakeRequest &) {
            return FakeResponse::json(503, QJsonObject{{u"message"_s, u"Down for maintenance"_s}});
        });
    }
    pointedBackend(g_down);
}

// Answers long after the picture is taken.
void pointAtSlow()
{
    if (!g_slow) {
        pointedBackend(g_slow);
        // The delay is 60 seconds, while the two shots that use this backend are registered with
        // 300, so no answer arrives before the picture. The body of the answer does not matter.
        g_slow->setFallback([](const test::FakeRequest &) {
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(60'000);
        });
    }
    pointedBackend(g_slow);
}

// Makes one row in the stored report's shape, where type, score and sentiment sit in a nested
// object and not beside the author and content.
QJsonObject storedRow(const QString &platform, const QString &author, const QString &content, const QString &type,
                      int score, const QString &sentiment, const QString &rationale)
{
    QJsonObject character{{u"type"_s, type}, {u"relevanceScore"_s, score}, {u"sentiment"_s, sentiment}};
    // An empty rationale leaves the key out instead of storing an empty string, so the body is
    // also drawn for rows that have none; two of the four rows below take this path.
    if (!rationale.isEmpty())
        character.insert(u"rationale"_s, rationale);
    return {{u"platform"_s, platform},
            {u"author"_s, author},
            {u"content"_s, content},
            {u"url"_s, u"https://news.example.org/"_s + author},
            {u"mentionCharacter"_s, character}};
}

// A finished report with an analysis and enriched rows, read through fromReport; simpleModel is
// its plain counterpart and goes through fromLive.
MentionsReportViewModel richModel()
{
    // The counters are written by hand and must be kept in step with the rows. There are 4 rows:
    // by platform 2 + 1 + 1, by type 2 + 1 + 1. The sentiments add up to only 3, because the
    // neutral row has no counter.
    const QJsonObject report{
        {u"totalMentions"_s, 4},
        {u"completedAt"_s, u"2026-03-08T18:30:00Z"_s},
        {u"byPlatform"_s, QJsonObject{{u"news"_s, 2}, {u"youtube"_s, 1}, {u"linkedin"_s, 1}}},
        {u"aiAnalysis"_s,
         QJsonObject{{u"executiveSummary"_s, u"Two trade columns and a talk recording; one angry comment about "
                                             "delivery times needs an answer."_s},
                     {u"counters"_s,
                      QJsonObject{{u"byType"_s, QJsonObject{{u"featured"_s, 2}, {u"quoted"_s, 1}, {u"casual"_s, 1}}},
                                  {u"bySentiment"_s, QJsonObject{{u"positive"_s, 2}, {u"negative"_s, 1}}},
                                  {u"urgent"_s, 1}}}}},
        {u"enrichedMentions"_s,
         QJsonArray{storedRow(u"news"_s, u"Retail Weekly"_s, u"Anita Rao on why small shops still win on service."_s,
                              u"featured"_s, 9, u"positive"_s, u"A full interview, quoted at length."_s),
                    storedRow(u"youtube"_s, u"Founders Hour"_s, u"The talk on local sourcing, 40 minutes in."_s,
                              u"featured"_s, 7, u"neutral"_s, QString()),
                    storedRow(u"linkedin"_s, u"Dev Menon"_s, u"Ordered twice, both late. Not again."_s, u"casual"_s, 6,
                              u"negative"_s, u"Has 8k followers in the same city."_s),
                    storedRow(u"news"_s, u"City Ledger"_s, u"Shop owners react to the new parking rules."_s,
                              u"quoted"_s, 4, u"positive"_s, QString())}}};
    return MentionsReportViewModel::fromReport(report);
}

// A live day's mentions without analysis, with rows that each lack something different.
MentionsReportViewModel simpleModel()
{
    // Taken once, so all rows count back from the same moment. Times are relative to the run, so
    // the ages stay the same whenever the shot is taken: 20 minutes becomes 1200 seconds before
    // now.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto row = [&now](const QString &id, const QString &platform, const QString &title, const QString &snippet,
                            const QString &sentiment, const QString &url, int minutes) {
        QJsonObject o{{u"platform"_s, platform},
                      {u"title"_s, title},
                      {u"sentiment"_s, sentiment},
                      {u"createdAt"_s, now.addSecs(-minutes * 60).toString(Qt::ISODate)}};
        // Empty id, snippet and address are left out of the row, while the title is stored as it
        // comes. The last row uses this to have no id and a title of three blanks.
        if (!id.isEmpty())
            o.insert(u"id"_s, id);
        if (!snippet.isEmpty())
            o.insert(u"snippet"_s, snippet);
        if (!url.isEmpty())
            o.insert(u"sourceUrl"_s, url);
        return o;
    };
    // The platform counts match the rows below: two from x, one news, one blog.
    const QJsonObject data{
        {u"totalMentions"_s, 4},
        {u"byPlatform"_s, QJsonObject{{u"x"_s, 2}, {u"news"_s, 1}, {u"blog"_s, 1}}},
        {u"mentions"_s, QJsonArray{row(u"m1"_s, u"news"_s, u"Anita Rao opens a second shop in Jayanagar"_s,
                                       u"The new store keeps the same hours and the same coffee."_s, u"positive"_s,
                                       u"https://news.example.org/jayanagar"_s, 20),
                                   row(u"m2"_s, u"x"_s, u"@quickbite"_s, u"Delivery took an hour, again."_s,
                                       u"negative"_s, u"https://x.example.org/status/1"_s, 95),
                                   row(u"conv-7"_s, u"x"_s, u"Asked about the festival stall"_s, QString(),
                                       u"neutral"_s, QString(), 180),
                                   row(QString(), u"blog"_s, u"   "_s,
                                       u"A long post about the neighbourhood's shops, one of "
                                       "them yours, with photos from the weekend market."_s,
                                       u"mixed"_s, QString(), 400)}}};
    return MentionsReportViewModel::fromLive(data, QDate::currentDate());
}

} // namespace

// The delayed backend must be in place before the page is made, or the page could get a quick
// answer and leave its loading state.
SOLMEK_SHOT(
    "mentions-current-loading",
    [](QWidget *) -> QWidget * {
        pointAtSlow();
        return new MentionsCurrentPage;
    },
    QSize(1000, 700), 300);

SOLMEK_SHOT(
    "mentions-current-empty",
    [](QWidget *) -> QWidget * {
        pointAtQuiet();
        return new MentionsCurrentPage;
    },
    QSize(1000, 600), 800);

SOLMEK_SHOT(
    "mentions-current-error",
    [](QWidget *) -> QWidget * {
        pointAtDown();
        return new MentionsCurrentPage;
    },
    QSize(1000, 500), 800);

SOLMEK_SHOT(
    "mentions-report-loading",
    [](QWidget *) -> QWidget * {
        pointAtSlow();
        return new MentionsDossierReportPage(u"mr-week10"_s);
    },
    QSize(1000, 500), 300);

// The empty, error and narrow report shots share one backend; the report id alone selects the
// answer.
SOLMEK_SHOT(
    "mentions-report-empty",
    [](QWidget *) -> QWidget * {
        pointAtDossiers();
        return new MentionsDossierReportPage(u"mr-quiet"_s);
    },
    QSize(1000, 600), 800);

// This error belongs to a single report id on a backend that answers others, unlike the current
// page's error, where the whole backend is down.
SOLMEK_SHOT(
    "mentions-report-error",
    [](QWidget *) -> QWidget * {
        pointAtDossiers();
        return new MentionsDossierReportPage(u"mr-gone"_s);
    },
    QSize(1000, 500), 800);

// The body gets its model ready-made and no parent, so whoever receives the widget owns it.
SOLMEK_SHOT(
    "mentions-body-rich", [](QWidget *) -> QWidget * { return new MentionsReportBody(richModel(), nullptr); },
    QSize(640, 1000), 200);

SOLMEK_SHOT(
    "mentions-body-simple", [](QWidget *) -> QWidget * { return new MentionsReportBody(simpleModel(), nullptr); },
    QSize(640, 800), 200);

} // namespace solmek::shots

namespace solmek::shots {

// Narrow: the page draws its own bar, with "Download PDF" and "Refresh".
SOLMEK_SHOT(
    "mentions-report-narrow",
    [](QWidget *) -> QWidget * {
        pointAtDossiers();
        return new MentionsDossierReportPage(u"mr-week10"_s);
    },
    QSize(700, 900), 800);

} // namespace solmek::shots
