/*
 * Plays a social-media audit service from a list of audits held in memory and shared by the route
 * handlers. Starting an audit puts a new entry at the front; reading it by id moves it through its
 * statuses, while the report list and the PDF link look at the status without moving it. statusAt
 * decides which status is shown, toJson turns an entry into a report, and analysisOf adds the
 * findings once the audit is complete. The PDF itself is built from the id at download time,
 * without consulting the list.
 */
#include "audit_routes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Converts to UTC first so that the text ends in "Z" whatever zone the value came in; milliseconds
// are dropped.
QString iso(const QDateTime &at) { return at.toUTC().toString(Qt::ISODate); }

QJsonObject account(const char *id, const char *platform, const char *handle)
{
    return {{u"id"_s, QString::fromLatin1(id)},
            {u"platform"_s, QString::fromLatin1(platform)},
            {u"platformHandle"_s, QString::fromLatin1(handle)}};
}

// The prose goes through UTF-8 because such texts may hold characters like "é" or a dash, which
// Latin-1 decoding would garble. The trend is a plain ASCII word. An empty recommendation is sent
// as an empty string, not left out.
QJsonObject narrative(const char *title, const char *trend, const char *description, const char *recommendation)
{
    return {{u"narrative"_s, QString::fromUtf8(title)},
            {u"engagementTrend"_s, QString::fromLatin1(trend)},
            {u"description"_s, QString::fromUtf8(description)},
            {u"recommendation"_s, QString::fromUtf8(recommendation)}};
}

// The caller picks the field name for the text, as it differs by group: "details", "reason" or
// "suggestedAction".
QJsonObject topic(const char *topic, const char *key, const char *text)
{
    return {{u"topic"_s, QString::fromUtf8(topic)}, {QString::fromLatin1(key), QString::fromUtf8(text)}};
}

// `key` is "whyItWorked" or "whyItFailed", depending on the list the post goes into.
QJsonObject post(const char *content, const char *key, const char *why)
{
    return {{u"content"_s, QString::fromUtf8(content)}, {QString::fromLatin1(key), QString::fromUtf8(why)}};
}

QJsonObject recommendation(const char *priority, const char *action, const char *rationale)
{
    return {{u"priority"_s, QString::fromLatin1(priority)},
            {u"action"_s, QString::fromUtf8(action)},
            {u"rationale"_s, QString::fromUtf8(rationale)}};
}

// What the assistant found for one account.
struct AccountFindings {
    QJsonArray narratives;
    QJsonObject opportunities;
    // May stay empty, in which case analysisOf leaves the account out of this section.
    QJsonObject content;
    QJsonObject audience;
    QJsonArray recommendations;
};

// The full case: every section is filled, and some entries have an empty text so that a reader of
// the report meets those too.
AccountFindings ownFindings()
{
    AccountFindings f;
    f.narratives = {narrative("Weekend brunch videos", "rising",
                              "Short clips of the brunch counter carry most of your reach.",
                              "Post one every Saturday before 10 am."),
                    narrative("Chef's specials", "declining", "Fewer saves since the photos moved to a plain backdrop.",
                              "Go back to the kitchen-side shots."),
                    narrative("Behind the counter", "steady", "A loyal but small audience.", "")};
    f.opportunities = {
        {u"captured"_s, QJsonArray{topic("Local food festival", "details", "Your stall reel reached 14,000 people.")}},
        {u"missed"_s,
         QJsonArray{topic("Valentine's set menu", "reason", "Rivals posted a week ahead; you posted on the day."),
                    topic("Google reviews replies", "details", "")}},
        {u"upcoming"_s,
         QJsonArray{topic("Holi weekend", "suggestedAction", "Announce a colour-themed dessert by the 10th.")}}};
    f.content = {
        {u"bestPerformingPosts"_s,
         QJsonArray{post("Saturday brunch in 20 seconds: pancakes, the queue and the first coffee of the day.",
                         "whyItWorked", "Fast cuts and people in frame."),
                    post("Meet Asha, who has baked our bread since 2016.", "whyItWorked", "Faces earn saves."),
                    post("The new cardamom bun, fresh from the oven.", "whyItWorked", "Steam and close-ups."),
                    post("Our rooftop opens next week.", "whyItWorked", "Announcement with a date.")}},
        {u"underperformingPosts"_s,
         QJsonArray{post("Menu update: prices for the spring season are now on our website, along with the allergen "
                         "list and the opening hours for the holidays.",
                         "whyItFailed", "Text-heavy picture with no people.")}},
        {u"contentMix"_s, QJsonObject{{u"recommendation"_s, u"Two videos, two people posts and one offer a week."_s}}}};
    // The sentiment shares are percentages that add up to 100 (62 + 28 + 10); keep that when
    // changing one.
    f.audience = {{u"audienceProfile"_s, u"Mostly 25–40, within 5 km, most active on weekend mornings."_s},
                  {u"sentimentBreakdown"_s, QJsonObject{{u"positive"_s, 62}, {u"neutral"_s, 28}, {u"negative"_s, 10}}},
                  {u"riskSignals"_s, QJsonArray{u"Three complaints about waiting times this month."_s,
                                                u"One post flagged for a missing allergen note."_s}}};
    f.recommendations = {
        recommendation("critical", "Answer the waiting-time complaints", "They sit under your most-viewed reel."),
        recommendation("high", "Start a Saturday brunch series", "Your best format, on your best day."),
        recommendation("medium", "Try one carousel a week", "Carousels lift saves for cafés your size.")};
    return f;
}

// The sparse case: no content section, no missed or upcoming opportunities and no risk signals. A
// reader of the report must cope with those keys being absent.
AccountFindings rivalFindings()
{
    AccountFindings f;
    f.narratives = {narrative("Loyalty card launch", "rising", "A stamp card promoted in every story.",
                              "Answer with a regulars' perk of your own.")};
    f.opportunities = {
        {u"captured"_s, QJsonArray{topic("Student discount", "details", "Strong pick-up near the college.")}}};
    f.audience = {{u"audienceProfile"_s, u"Students and young professionals."_s},
                  {u"sentimentBreakdown"_s, QJsonObject{{u"positive"_s, 48}, {u"neutral"_s, 40}, {u"negative"_s, 12}}}};
    f.recommendations = {recommendation("high", "Watch their Friday offers", "They post them at 6 pm.")};
    return f;
}

// Builds each section as an object keyed by account id. The briefing and teaser texts are the same
// for every audit; the sections and the comparison depend on `ids`.
QJsonObject analysisOf(const QStringList &ids)
{
    QJsonObject narratives, opportunities, content, audience, recommendations;
    for (int i = 0; i < ids.size(); ++i) {
        // Position decides, not the id: the first account gets the full findings and each later
        // one the rival's. Callers must therefore put the audited user first. A second user id
        // would be given the rival findings as well.
        const AccountFindings f = i == 0 ? ownFindings() : rivalFindings();
        narratives.insert(ids.at(i), f.narratives);
        opportunities.insert(ids.at(i), f.opportunities);
        // For three accounts this leaves one key in the content section, against three in each of
        // the others.
        if (!f.content.isEmpty())
            content.insert(ids.at(i), f.content);
        audience.insert(ids.at(i), f.audience);
        recommendations.insert(ids.at(i), f.recommendations);
    }
    QJsonObject analysis{
        {u"dashboardTeaser"_s,
         u"Weekend brunch videos drove most of your reach; a nearby rival is gaining on reviews."_s},
        {u"executiveBriefing"_s,
         u"Your reach grew 18% over the period, almost all of it from short weekend videos. Crumb & Co posts four "
         "times as often and answers every review within a day; Mill Street Bakes is quiet but its loyalty card is "
         "spreading. You have no YouTube presence yet."_s},
        {u"narratives"_s, narratives},
        {u"opportunities"_s, opportunities},
        {u"contentEffectiveness"_s, content},
        {u"audienceIntelligence"_s, audience},
        {u"recommendations"_s, recommendations}};
    // A comparison needs at least two accounts, so a solo audit has no such key at all. The second
    // overlap entry comes without an "insight".
    if (ids.size() > 1) {
        analysis.insert(
            u"competitiveAnalysis"_s,
            QJsonObject{{u"headToHeadVerdict"_s, u"You win on video, Crumb & Co wins on frequency and replies."_s},
                        {u"narrativeOverlap"_s,
                         QJsonArray{QJsonObject{{u"topic"_s, u"Weekend brunch"_s},
                                                {u"insight"_s, u"Both of you post it; yours gets twice the views."_s}},
                                    QJsonObject{{u"topic"_s, u"Seasonal menus"_s}}}}});
    }
    return analysis;
}

// Filled by position in the route setup below, so a new field in the middle shifts the values in
// each of those initialisers.
struct Audit {
    QString id;
    QString status; // the status it settles at
    QDateTime start;
    QDateTime end;
    QDateTime created;
    // The user's own account first, then competitors; analysisOf relies on this order.
    QStringList accounts;
    QStringList platforms;
    bool competitors = false;
    // Sent only when the shown status is FAILED.
    QString error;
    bool running = false; // PENDING, PROCESSING, then `status` over three reads
    // Successful reads by id; listing the reports or asking for the PDF does not count.
    int reads = 0;
    // Limits the deliberate 500 to one per audit.
    bool failedOnce = false;
};

// The status is passed in because a.status is where the audit ends up, not what a running one
// should show now. Callers pass statusAt(a).
QJsonObject toJson(const Audit &a, const QString &status)
{
    QJsonObject json{{u"id"_s, a.id},
                     {u"status"_s, status},
                     {u"startDate"_s, iso(a.start)},
                     {u"endDate"_s, iso(a.end)},
                     {u"platforms"_s, QJsonArray::fromStringList(a.platforms)},
                     {u"includeCompetitors"_s, a.competitors},
                     {u"auditedUserIds"_s, QJsonArray::fromStringList(a.accounts)},
                     {u"userCount"_s, int(a.accounts.size())},
                     {u"createdAt"_s, iso(a.created)},
                     {u"pdfFileName"_s, a.id + u".pdf"_s}};
    // Just one competitor gets a display name here. Other accounts appear in "auditedUserIds"
    // without an entry in this object.
    QJsonObject names;
    for (const QString &id : a.accounts) {
        if (id == u"comp-crumb")
            names.insert(id, u"Crumb & Co"_s);
    }
    json.insert(u"auditedUsers"_s, names);
    // The findings wait for completion. Teaser and briefing are copied from the analysis to the
    // top level, so the two places hold the same text.
    if (status == u"COMPLETED") {
        const QJsonObject analysis = analysisOf(a.accounts);
        json.insert(u"aiAnalysis"_s, analysis);
        json.insert(u"dashboardTeaser"_s, analysis.value(u"dashboardTeaser"_s));
        json.insert(u"executiveBriefing"_s, analysis.value(u"executiveBriefing"_s));
    }
    if (status == u"FAILED")
        json.insert(u"errorMessage"_s, a.error);
    return json;
}

QString statusAt(const Audit &a)
{
    if (!a.running)
        return a.status;
    // The by-id route counts a read before asking, so the first read sees 1 and gets PENDING, the
    // second PROCESSING, the third the final status. An audit that was only listed has 0 and shows
    // PENDING too.
    if (a.reads <= 1)
        return u"PENDING"_s;
    if (a.reads == 2)
        return u"PROCESSING"_s;
    return a.status;
}

// A one-page PDF that says what it is.
QByteArray smallPdf(const QString &id)
{
    const QByteArray text = "Solmek social-media audit " + id.toLatin1();
    const QByteArray stream = "BT /F1 18 Tf 72 720 Td (" + text + ") Tj ET";
    // An object's number is its place in this list plus one, and the references inside ("2 0 R",
    // "5 0 R") are written out by hand. Moving an entry means renumbering them. The length entry
    // counts the bytes of the stream alone, without the line breaks around it.
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        // Must be taken before the object is appended, as the table needs the byte where it
        // begins. The header is 9 bytes long, so the first object is at 9.
        offsets.append(int(out.size()));
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    // Also taken before appending: "startxref" has to point at the word "xref".
    const int xref = int(out.size());
    // The table has one entry more than there are objects, because number 0 is the head of the
    // free list; five objects give a size of 6.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // PDF wants entries of exactly 20 bytes, hence the zero padding and the space before the line
    // break: offset 9 becomes "0000000009 00000 n ".
    for (int o : offsets)
        out += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

} // namespace

void installAuditRoutes(FakeBackend &backend, const QDateTime &now, AuditRouteOptions options)
{
    // Midnight of the calendar date that `now` shows in its own zone, labelled as UTC. The windows
    // below are whole days counted from it.
    const QDateTime today(now.date(), QTime(0, 0), QTimeZone::utc());
    // Shared ownership lets the handlers keep using one list after this function returns, so a
    // change made by one is seen by the others.
    auto audits = std::make_shared<QList<Audit>>();
    const QStringList three{u"demo-user-1"_s, u"comp-crumb"_s, u"comp-mill"_s};
    // Takes three reads to complete. The entries are written in the order in which the list route
    // sends them; nothing sorts them.
    audits->append({u"audit-running"_s,
                    u"COMPLETED"_s,
                    today.addDays(-14),
                    today,
                    now.addSecs(-120),
                    three,
                    {u"INSTAGRAM"_s, u"FACEBOOK"_s},
                    true,
                    {},
                    true,
                    0,
                    false});
    // Complete from the start. Its platform names are in mixed case, unlike the capitals of the
    // other entries, and are passed on as they are.
    audits->append({u"audit-1"_s,
                    u"COMPLETED"_s,
                    today.addDays(-30),
                    today,
                    today.addSecs(6 * 3600),
                    three,
                    {u"YouTube"_s, u"Instagram"_s, u"Twitter"_s},
                    true,
                    {},
                    false,
                    0,
                    false});
    // The entry with an error message, covering the week that ended 30 days ago.
    audits->append({u"audit-failed"_s,
                    u"FAILED"_s,
                    today.addDays(-37),
                    today.addDays(-30),
                    today.addDays(-30),
                    {u"demo-user-1"_s},
                    {u"INSTAGRAM"_s},
                    false,
                    u"Instagram refused the request: the account's access has expired. Reconnect it and try again."_s,
                    false,
                    0,
                    false});
    // One account, so its analysis has no comparison section.
    audits->append({u"audit-solo"_s,
                    u"COMPLETED"_s,
                    today.addDays(-75),
                    today.addDays(-45),
                    today.addDays(-45),
                    {u"demo-user-1"_s},
                    {u"INSTAGRAM"_s, u"FACEBOOK"_s},
                    false,
                    {},
                    false,
                    0,
                    false});
    auto started = std::make_shared<int>(0);

    backend.on(u"GET"_s, u"/sm-audit/reports"_s, [audits](const FakeRequest &) {
        QJsonArray data;
        for (const Audit &a : std::as_const(*audits)) {
            // Sends the first ten. With four entries to begin with, the seventh new audit pushes
            // the last one off the list, though it can still be read by id.
            if (data.size() == 10)
                break;
            data.append(toJson(a, statusAt(a)));
        }
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, data}});
    });
    // The backend is captured by reference and asked for its origin at request time, so it has to
    // outlive the handler.
    backend.on(u"GET"_s, u"/sm-audit/reports/:id/pdf"_s, [&backend, audits](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        for (const Audit &a : std::as_const(*audits)) {
            // An unknown id and an audit that is not complete end in the same 404.
            if (a.id == id && statusAt(a) == u"COMPLETED")
                return FakeResponse::json(
                    QJsonObject{{u"status"_s, u"success"_s},
                                {u"data"_s, QJsonObject{{u"signedUrl"_s, backend.origin() + u"/audit-pdf/"_s + id +
                                                                             u".pdf?sig=devbackend"_s}}}});
        }
        return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"No PDF yet"_s}});
    });
    backend.on(u"GET"_s, u"/sm-audit/reports/:id"_s, [audits, options](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        // Iterates by mutable reference because reading an audit changes it.
        for (Audit &a : *audits) {
            if (a.id != id)
                continue;
            // With this option, a running audit answers PENDING, then 500, then PROCESSING, then
            // its final status. The failure returns before the counter goes up, so it delays the
            // sequence by one request and skips no status.
            if (options.secondReadFails && a.running && a.reads == 1 && !a.failedOnce) {
                a.failedOnce = true;
                return FakeResponse::json(
                    500, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"The audit store did not answer"_s}});
            }
            // Counted before statusAt looks at it. Settled audits are counted as well, without
            // effect.
            ++a.reads;
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, toJson(a, statusAt(a))}});
        }
        return FakeResponse::json(404, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Audit not found"_s}});
    });
    backend.on(u"GET"_s, u"/audit-pdf/:file"_s, [](const FakeRequest &request) {
        QString id = request.param(u"file"_s);
        // Drops the four characters of ".pdf": "audit-1.pdf" becomes "audit-1".
        id.chop(4);
        return FakeResponse::text(200, smallPdf(id), "application/pdf");
    });
    backend.on(u"POST"_s, u"/sm-audit"_s, [audits, started](const FakeRequest &request) {
        const QJsonObject body = request.jsonObject();
        const QDate start = QDate::fromString(body.value(u"startDate"_s).toString(), u"yyyy-MM-dd"_s);
        const QDate end = QDate::fromString(body.value(u"endDate"_s).toString(), u"yyyy-MM-dd"_s);
        // A missing date does not parse and is refused here too. Equal dates are accepted as a
        // one-day audit.
        if (!start.isValid() || !end.isValid() || start > end)
            return FakeResponse::json(400, QJsonObject{{u"status"_s, u"error"_s},
                                                       {u"message"_s, u"Pick a start date before the end date"_s}});
        QStringList accounts;
        // The user's ids go in before any competitor, which makes the first of them the account
        // with the full findings.
        for (const QJsonValue &id : body.value(u"userIds"_s).toArray())
            accounts.append(id.toString());
        const bool competitors = body.value(u"includeCompetitors"_s).toBool();
        if (competitors) {
            const QJsonValue chosen = body.value(u"competitorUserIds"_s);
            // An array is taken as given, so an empty one means no competitors although the flag
            // is set. Without an array, both known competitors are added. When the flag is off,
            // the chosen ids are not looked at.
            if (chosen.isArray()) {
                for (const QJsonValue &id : chosen.toArray())
                    accounts.append(id.toString());
            } else {
                accounts << u"comp-crumb"_s << u"comp-mill"_s;
            }
        }
        // Numbering starts at "audit-new-1". The creation time is the real clock, not the `now`
        // given at setup, and the platforms are fixed whatever the request says.
        Audit a{u"audit-new-"_s + QString::number(++*started),
                u"COMPLETED"_s,
                QDateTime(start, QTime(0, 0), QTimeZone::utc()),
                QDateTime(end, QTime(0, 0), QTimeZone::utc()),
                QDateTime::currentDateTimeUtc(),
                accounts,
                {u"INSTAGRAM"_s, u"FACEBOOK"_s},
                competitors,
                {},
                true,
                0,
                false};
        // The front place makes a new audit first in the list and keeps it within the ten sent.
        audits->prepend(a);
        // Answers with the id alone; the caller learns the status by reading the report.
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"id"_s, a.id}}}});
    });
    backend.on(u"GET"_s, u"/competitors"_s, [](const FakeRequest &) {
        // These ids must match the default competitors of a new audit and the one toJson names.
        const QJsonArray items{
            QJsonObject{{u"competitorUserId"_s, u"comp-crumb"_s},
                        {u"name"_s, u"Crumb & Co"_s},
                        {u"accounts"_s, QJsonArray{account("acc-crumb-ig", "INSTAGRAM", "crumbandco"),
                                                   account("acc-crumb-fb", "FACEBOOK", "crumbandco.cafe")}}},
            QJsonObject{{u"competitorUserId"_s, u"comp-mill"_s},
                        {u"name"_s, u"Mill Street Bakes"_s},
                        {u"accounts"_s, QJsonArray{account("acc-mill-ig", "INSTAGRAM", "millstreetbakes")}}}};
        return FakeResponse::json(
            QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, QJsonObject{{u"items"_s, items}}}});
    });
}

} // namespace solmek::test
