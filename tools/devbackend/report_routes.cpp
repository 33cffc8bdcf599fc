/*
 * Registers canned answers on a fake backend for the report list, the special reports, the
 * mentions dossiers and single report details. Small builders turn seed structs and arguments into
 * JSON; listBody and reportSeeds assemble the results, and installReportRoutes hands them to route
 * handlers as captured copies or shared pointers. Times are offsets from the one `now` given at
 * install, so they don't move during a run. What changes afterwards is the shared dossier array,
 * which the POST for the user's own dossier prepends to and the special list reads, and the
 * counter behind the new ids. Report ids tie the list to the details.
 */
#include "report_routes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// Converts to UTC before formatting, because Qt writes a local time without any offset; the UTC
// form ends in "Z", so the reader gets the same instant in whatever zone it runs.
QString iso(const QDateTime &time) { return time.toUTC().toString(Qt::ISODateWithMs); }

// The short form of a report inside a list row: its id and one line of summary. The id has to be
// one that reportSeeds knows, or opening it answers 404.
QJsonObject slot(const QString &id, const QString &summary) { return {{u"id"_s, id}, {u"summary"_s, summary}}; }

// One subject of the list, as plain C strings. A null pointer means "leave the key out", so the
// nullable fields must be tested before they are converted.
struct SubjectSeed {
    const char *id;
    const char *name;
    // Sent exactly as written. The seeds mix lower and upper case ("organization" and
    // "ORGANIZATION"), so an exact comparison on the receiving side would tell them apart.
    const char *category;
    // State and district are independent: either may be null alone, and only when both are null
    // does the row lose its region.
    const char *state;
    const char *district;
    // The next three hold report ids. The field an id sits in decides its key in the row and its
    // period in groupOf, whatever the report itself says: rep-festival-season sits in weekly and
    // is listed as weekly, while its detail carries "quarterly".
    const char *daily;
    const char *weekly;
    const char *monthly;
    // A bare number sent as olderCount, zero included; no ids go with it.
    int older;
};

// The order here is the order of both "subjects" and "subjectGroups" in the answer, since listBody
// walks this list once for the two.
QList<SubjectSeed> subjectSeeds()
{
    // Each row reads id, name, category, state, district, daily, weekly, monthly, older. The three
    // report fields are positional and share a type, so an id put one place too far still compiles
    // and simply shows under another period.
    return {
        {"subj-bistro", "Riverside bistro", "organization", "Karnataka", "Bengaluru Urban", "rep-bistro-d",
         "rep-bistro-w", "rep-bistro-m", 11},
        {"subj-riverside", "Riverside branch", "business", "Karnataka", "Bengaluru Urban", "rep-riverside-d",
         "rep-weekly-riverside", nullptr, 6},
        {"subj-indiranagar", "Indiranagar branch", "business", "Karnataka", "Bengaluru Urban", nullptr,
         "rep-indiranagar-w", nullptr, 2},
        {"subj-mysuru-kitchen", "Mysuru central kitchen", "operations", "Karnataka", "Mysuru", nullptr, nullptr,
         "rep-quiet", 0},
        {"subj-koregaon", "Koregaon Park outlet", "business", "Maharashtra", "Pune", "rep-koregaon-d", nullptr, nullptr,
         1},
        {"subj-spice-route", "Spice Route", "competitor", "Maharashtra", "Mumbai", nullptr, "rep-spice-w",
         "rep-unreadable", 4},
        {"subj-greenleaf", "Greenleaf Dairy", "supplier", "Goa", "North Goa", nullptr, nullptr,
         "rep-lifetime-greenleaf", 0},
        {"subj-food-festival", "Panjim food festival", "event", "Goa", "North Goa", nullptr, "rep-festival-season",
         nullptr, 0},
        // A place without a district, and one without a state: both under "Other".
        {"subj-monsoon", "Monsoon footfall", "PHENOMENON", "Goa", nullptr, "rep-monsoon-d", nullptr, nullptr, 0},
        {"subj-coop", "Coastal Growers Co-op", "ORGANIZATION", nullptr, "Udupi", nullptr, nullptr, "rep-coop-m", 3},
        // Nothing written yet: four dead rows.
        {"subj-anita", "Anita Rao", "PERSON", "Karnataka", nullptr, nullptr, nullptr, nullptr, 0},
        // The user's own, with no place: a card after the regions.
        {"subj-self", "Amelia Hart", "SELF", nullptr, nullptr, nullptr, "rep-self-w", nullptr, 5},
    };
}

// Builds a list row in which missing data is an absent key, not a null or an empty string. The
// PERSON seed, with no report ids, yields no yesterday, lastWeek or lastMonth at all.
QJsonObject subjectRow(const SubjectSeed &s)
{
    QJsonObject row{{u"subjectId"_s, QString::fromLatin1(s.id)},
                    {u"subjectName"_s, QString::fromUtf8(s.name)},
                    {u"subjectCategory"_s, QString::fromLatin1(s.category)},
                    {u"olderCount"_s, s.older}};
    // Collected apart so that it can be dropped whole: a subject with only a district gets a
    // region with one key, and a subject with neither gets no region key rather than an empty
    // object.
    QJsonObject region;
    if (s.state)
        region.insert(u"state"_s, QString::fromUtf8(s.state));
    if (s.district)
        region.insert(u"district"_s, QString::fromUtf8(s.district));
    if (!region.isEmpty())
        row.insert(u"region"_s, region);
    // The field names change on the way out: daily becomes yesterday, weekly becomes lastWeek and
    // monthly becomes lastMonth. The summaries are the same for every subject.
    if (s.daily)
        row.insert(u"yesterday"_s, slot(QString::fromLatin1(s.daily), u"What moved yesterday"_s));
    if (s.weekly)
        row.insert(u"lastWeek"_s, slot(QString::fromLatin1(s.weekly), u"The week in one page"_s));
    if (s.monthly)
        row.insert(u"lastMonth"_s, slot(QString::fromLatin1(s.monthly), u"The month, and what it means"_s));
    return row;
}

// The lookup form of a subject: its report ids with their periods, without names or summaries. A
// subject without reports still gets a group, with an empty array.
QJsonObject groupOf(const SubjectSeed &s)
{
    QJsonArray reports;
    // Skips null ids, so the array holds just the reports that exist. For subj-spice-route it ends
    // up with two entries, weekly then monthly.
    const auto add = [&reports](const char *id, const char *period) {
        if (id)
            reports.append(QJsonObject{{u"id"_s, QString::fromLatin1(id)}, {u"period"_s, QString::fromLatin1(period)}});
    };
    // Daily first, so the weekly pick of the lookup shows.
    add(s.daily, "daily");
    add(s.weekly, "weekly");
    add(s.monthly, "monthly");
    return {{u"subjectId"_s, QString::fromLatin1(s.id)}, {u"reports"_s, reports}};
}

// Counterpart of subjectRow for goals. A goal has one slot at most, lastWeek, and an empty weekly
// id leaves it out.
QJsonObject goalRow(const QString &id, const QString &name, const QString &anchor, const QString &weekly, int older)
{
    QJsonObject row{
        {u"goalId"_s, id}, {u"goalName"_s, name}, {u"anchorSubjectName"_s, anchor}, {u"olderCount"_s, older}};
    if (!weekly.isEmpty())
        row.insert(u"lastWeek"_s, slot(weekly, u"Where the goal stands"_s));
    return row;
}

// The data of GET /reports: rows to show (subjects, goals) and groups to look report ids up in
// (subjectGroups, goalGroups). It takes no time argument, as nothing in it is dated.
QJsonObject listBody()
{
    QJsonArray subjects;
    QJsonArray groups;
    // Rows and groups come from the same seed in the same pass, so a subject cannot appear in one
    // array and be missing from the other.
    for (const SubjectSeed &s : subjectSeeds()) {
        subjects.append(subjectRow(s));
        groups.append(groupOf(s));
    }
    // The first two goals point at the same weekly report, rep-goal-covers-w, so two rows may open
    // one page. The last two have no report, one with older ones counted and one with none.
    const QJsonArray goals{
        goalRow(u"g1"_s, u"Weekend covers up 15%"_s, u"Riverside bistro"_s, u"rep-goal-covers-w"_s, 3),
        goalRow(u"goal-spring-plates"_s, u"Sell 600 spring plates in the launch week"_s, u"Riverside branch"_s,
                u"rep-goal-covers-w"_s, 0),
        goalRow(u"goal-reviews"_s, u"Average 4.6 stars on reviews"_s, u"Indiranagar branch"_s, QString(), 2),
        goalRow(u"goal-newsletter"_s, u"2,000 newsletter readers"_s, u"Riverside bistro"_s, QString(), 0),
    };
    // The goal's id travels under the key subjectId, the same key the subject groups use. Just g1
    // has a group; goal-spring-plates names its report in its row alone.
    const QJsonArray goalGroups{QJsonObject{
        {u"subjectId"_s, u"g1"_s},
        {u"reports"_s, QJsonArray{QJsonObject{{u"id"_s, u"rep-goal-covers-w"_s}, {u"period"_s, u"weekly"_s}}}}}};
    return {
        {u"subjects"_s, subjects}, {u"goals"_s, goals}, {u"subjectGroups"_s, groups}, {u"goalGroups"_s, goalGroups}};
}

// One row of GET /reports/special, used for dossiers, audits and clippings alike. The status is
// sent as given, and the callers pass mixed spellings such as "COMPLETED", "running" and
// "processing".
QJsonObject specialRow(const QString &id, const QString &label, const QString &title, const QString &subtitle,
                       const QString &status, const QDateTime &at, const QString &route)
{
    // detailRoute is sent even when it is empty, as for the failed January audit, while an empty
    // subtitle is dropped below. A reader therefore has to test the route's text, not whether the
    // key is there.
    QJsonObject row{{u"id"_s, id},         {u"capabilityLabel"_s, label}, {u"title"_s, title},
                    {u"status"_s, status}, {u"generatedAt"_s, iso(at)},   {u"detailRoute"_s, route}};
    if (!subtitle.isEmpty())
        row.insert(u"subtitle"_s, subtitle);
    return row;
}

// ---- report bodies ----

QJsonObject seeing(const QString &source, const QString &headline, const QStringList &bullets)
{
    // Shape of the whatImSeeing section. The source tells where the brief came from; rep-quiet
    // passes "absent" with an empty headline and no bullets, so the section exists but says
    // nothing.
    return {{u"source"_s, source}, {u"headline"_s, headline}, {u"bullets"_s, QJsonArray::fromStringList(bullets)}};
}

// One entry of whereYouStand. The QJsonValue parameters let a caller pass a number, a text or JSON
// null for the same key. Unit, target, description and days are sent as null when not given;
// horizonEnd alone is left out.
QJsonObject goal(const QString &id, const QString &name, const QString &metric, const QJsonValue &unit,
                 const QJsonValue &target, const QJsonValue &description, const QString &status, const QString &label,
                 const QJsonValue &days, const QJsonValue &horizonEnd = QJsonValue())
{
    QJsonObject g{{u"goalId"_s, id},       {u"name"_s, name},          {u"metricName"_s, metric},
                  {u"metricUnit"_s, unit}, {u"targetValue"_s, target}, {u"targetDescription"_s, description},
                  {u"status"_s, status},   {u"statusLabel"_s, label},  {u"daysToHorizon"_s, days}};
    // The default argument is a null QJsonValue, so the key appears only for the goal that passes
    // an end time.
    if (!horizonEnd.isNull())
        g.insert(u"horizonEnd"_s, horizonEnd);
    return g;
}

// An entry of whatMoved's notes. The snippet is sent even when empty, as the weekend discount rule
// shows.
QJsonObject note(const QString &id, const QString &title, const QString &snippet)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"snippet"_s, snippet}};
}

// A mention tied to a conversation, for report bodies. There is a second function of this name for
// dossier rows; it needs at least five arguments, so a call with four strings always lands here.
// Adding a fifth argument to such a call would silently switch it to the other shape.
QJsonObject mention(const QString &conversation, const QString &title, const QString &snippet, const QString &sentiment)
{
    return {
        {u"conversationId"_s, conversation}, {u"title"_s, title}, {u"snippet"_s, snippet}, {u"sentiment"_s, sentiment}};
}

// An entry of whoElseMoved. The relationship is free text in mixed case ("rival", "VENDOR",
// "UNKNOWN"), and the bullets may be an empty array, which is still sent.
QJsonObject touched(const QString &name, const QString &relationship, const QString &headline,
                    const QStringList &bullets, bool untracked)
{
    return {{u"subjectName"_s, name},
            {u"relationship"_s, relationship},
            {u"briefHeadline"_s, headline},
            {u"briefBullets"_s, QJsonArray::fromStringList(bullets)},
            {u"untracked"_s, untracked}};
}

// An entry of whatIdDoNextWeek. The rationale may be empty and is sent all the same; the tone is
// sent as written, "Neutral" with its capital included.
QJsonObject action(const QString &title, const QString &rationale, const QString &tone)
{
    return {{u"title"_s, title}, {u"rationale"_s, rationale}, {u"tone"_s, tone}};
}

// The richest report body, with all five sections filled. The other reports mostly borrow sections
// from it by key, so renaming a top-level key here also means renaming it in the lists given to
// `only` in reportSeeds, and a change of text shows in every report that borrows the section.
QJsonObject fullBody(const QDateTime &now)
{
    // The four goals cover different kinds of deadline: 30 days left, 2 days past (-2), no day
    // count but a horizonEnd 10 days and 3 hours after now, and 0 for the achieved one. Their
    // targets differ too: 480, 4.6, a description in place of a number, and none.
    return {
        {u"whatImSeeing"_s,
         seeing(u"subject-brief-weekly"_s, u"Weekend covers are climbing; weekday lunches are not."_s,
                {u"Saturday covers rose to 212, the best since the Diwali week."_s,
                 u"Weekday lunch stayed flat at about 60 covers a day."_s,
                 u"Two new 5-star reviews mention the spring thali by name."_s})},
        {u"whereYouStand"_s,
         QJsonObject{
             {u"goals"_s,
              QJsonArray{goal(u"g1"_s, u"Weekend covers up 15%"_s, u"Weekend covers"_s, u"covers"_s, 480, QJsonValue(),
                              u"on_pace"_s, u"On pace"_s, 30),
                         goal(u"goal-reviews"_s, u"Average 4.6 stars on reviews"_s, u"Average rating"_s, QJsonValue(),
                              4.6, QJsonValue(), u"off_pace"_s, u"Off pace"_s, -2),
                         goal(u"goal-newsletter"_s, u"2,000 newsletter readers"_s, u"Readers"_s, QJsonValue(),
                              QJsonValue(), u"Double last spring's list"_s, u"active"_s, u"Active"_s, QJsonValue(),
                              iso(now.addDays(10).addSecs(3 * 3600))),
                         goal(u"goal-spring-plates"_s, u"Sell 600 spring plates in the launch week"_s, QString(),
                              QJsonValue(), QJsonValue(), QJsonValue(), u"achieved"_s, u"Achieved"_s, 0)}}}},
        {u"whatMoved"_s,
         QJsonObject{
             {u"notes"_s, QJsonArray{note(u"note-supplier-call"_s, u"Call with the dairy supplier"_s,
                                          u"Paneer goes up 6% from April; the old price holds for a 3-month order."_s),
                                     note(u"rule-weekend-discount"_s, u"No discounts on Friday and Saturday evenings"_s,
                                          QString())}},
             {u"mentions"_s,
              QJsonArray{mention(u"conv-weekly-sales"_s, u"Weekly sales summary"_s,
                                 u"Sales rose 6% on last week; Riverside carried it."_s, u"positive"_s),
                         mention(u"conv-review-reply"_s, u"Reply to a 2-star review at Old Town"_s,
                                 u"A guest waited 40 minutes for a table they had booked."_s, u"Hostile"_s),
                         mention(u"conv-market-road"_s, u"Market Road closure next week"_s,
                                 u"Deliveries may run late while the road is shut."_s, u"concerned"_s)}},
             {u"pendingActionsResolved"_s, 1},
             {u"tasksCompleted"_s, 3}}},
        {u"whoElseMoved"_s,
         QJsonObject{
             {u"framing"_s, u"who-else-moved"_s},
             {u"touchedSubjects"_s,
              QJsonArray{
                  touched(u"Spice Route"_s, u"rival"_s, u"Opened a second outlet in Indiranagar."_s,
                          {u"Launch offer: 20% off weekday lunches."_s}, false),
                  touched(u"Greenleaf Dairy"_s, u"VENDOR"_s, u"Announced a 6% price rise from April."_s, {}, false),
                  touched(u"Panjim food festival"_s, u"UNKNOWN"_s, u"Stall applications close Friday."_s, {}, true)}}}},
        {u"whatIdDoNextWeek"_s,
         QJsonObject{{u"actions"_s,
                      QJsonArray{action(u"Answer the 2-star review at Old Town today"_s,
                                        u"It is the first thing searchers see this week."_s, u"critical"_s),
                                 action(u"Lock the dairy price for three months"_s,
                                        u"The old price holds only for orders placed before April."_s, u"warning"_s),
                                 action(u"Plan a weekday lunch offer"_s, u"Spice Route is pulling weekday diners."_s,
                                        u"info"_s),
                                 action(u"Keep the Saturday thali on the board"_s,
                                        u"It carried the best weekend since October."_s, u"success"_s),
                                 action(u"Check the festival stall costs"_s, QString(), u"Neutral"_s)}}}},
    };
}

// One report as GET /reports/:id will send it, before its age is turned into a time.
struct ReportSeed {
    // Key of the detail store. A repeated id would replace the earlier report without any notice.
    QString id;
    // May be empty, as for rep-weekly-riverside; the empty title is still sent.
    QString title;
    // Either "subject" or "goal". It also decides the shape of the answer: a goal report is
    // wrapped in status and data, a subject report is sent bare.
    QString kind;
    // Not limited to the three periods of the list: "lifetime" and "quarterly" occur as well.
    QString period;
    // Empty means that the key is left out of the answer.
    QString periodLabel;
    QString anchor;
    // Age in hours, counted back from the install time. Longer ages are written as 24 times days,
    // so 24 * 9 is nine days.
    int hoursAgo;
    // A QJsonValue and not an object, because rep-unreadable carries a string here.
    QJsonValue body;
};

// Every report that can be opened. Each one is the full body, a choice of its sections, or a small
// body of its own for an edge case.
QList<ReportSeed> reportSeeds(const QDateTime &now)
{
    const QJsonObject full = fullBody(now);
    // Copies the named sections out of the full body. The order of the keys doesn't matter, as
    // QJsonObject keeps them sorted. A misspelled key gives an undefined value, which
    // QJsonObject::insert does not store, so the section just goes missing without an error.
    const auto only = [&full](QStringList keys) {
        QJsonObject out;
        for (const QString &key : keys)
            out.insert(key, full.value(key));
        return out;
    };
    // A section that is there but has no actions, which is a different case from a body without
    // the section. rep-riverside-d consists of nothing else.
    const QJsonObject calmNext{{u"actions"_s, QJsonArray()}};
    // These ids cover every id named in subjectSeeds and listBody. Keep it so when adding a seed
    // there, since an id absent from this list answers 404 when the row is opened.
    return {
        {u"rep-bistro-w"_s, u"Riverside bistro — week 10"_s, u"subject"_s, u"weekly"_s, u"Week 10"_s,
         u"Riverside bistro"_s, 20, full},
        {u"rep-bistro-d"_s, u"Riverside bistro — yesterday"_s, u"subject"_s, u"daily"_s, u"Monday"_s,
         u"Riverside bistro"_s, 5, only({u"whatImSeeing"_s, u"whatMoved"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-bistro-m"_s, u"Riverside bistro — February"_s, u"subject"_s, u"monthly"_s, u"February"_s,
         u"Riverside bistro"_s, 24 * 9,
         only({u"whatImSeeing"_s, u"whereYouStand"_s, u"whoElseMoved"_s, u"whatIdDoNextWeek"_s})},
        // The chat's link card names it by its subject.
        {u"rep-weekly-riverside"_s, QString(), u"subject"_s, u"weekly"_s, QString(), u"Riverside branch"_s, 30,
         only({u"whatImSeeing"_s, u"whereYouStand"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-riverside-d"_s, u"Riverside branch — yesterday"_s, u"subject"_s, u"daily"_s, QString(),
         u"Riverside branch"_s, 6, QJsonObject{{u"whatIdDoNextWeek"_s, calmNext}}},
        {u"rep-indiranagar-w"_s, u"Indiranagar branch — week 10"_s, u"subject"_s, u"weekly"_s, u"Week 10"_s,
         u"Indiranagar branch"_s, 26, only({u"whoElseMoved"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-koregaon-d"_s, u"Koregaon Park outlet — yesterday"_s, u"subject"_s, u"daily"_s, QString(),
         u"Koregaon Park outlet"_s, 7, only({u"whatMoved"_s})},
        {u"rep-spice-w"_s, u"Spice Route — week 10"_s, u"subject"_s, u"weekly"_s, u"Week 10"_s, u"Spice Route"_s, 28,
         only({u"whatImSeeing"_s, u"whoElseMoved"_s})},
        {u"rep-lifetime-greenleaf"_s, u"Greenleaf Dairy — since we started"_s, u"subject"_s, u"lifetime"_s,
         u"All time"_s, u"Greenleaf Dairy"_s, 24 * 45,
         QJsonObject{
             {u"whatImSeeing"_s, seeing(u"subject-brief-lifetime"_s, u"A steady supplier with one price rise a year."_s,
                                        {u"Deliveries on time 96% of weeks."_s, u"Two price rises since 2024."_s})},
             {u"whatIdDoNextWeek"_s, calmNext}}},
        {u"rep-festival-season"_s, u"Panjim food festival — the season"_s, u"subject"_s, u"quarterly"_s,
         u"Spring season"_s, u"Panjim food festival"_s, 24 * 400, only({u"whoElseMoved"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-monsoon-d"_s, u"Monsoon footfall — yesterday"_s, u"subject"_s, u"daily"_s, QString(),
         u"Monsoon footfall"_s, 4, only({u"whatImSeeing"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-coop-m"_s, u"Coastal Growers Co-op — February"_s, u"subject"_s, u"monthly"_s, u"February"_s,
         u"Coastal Growers Co-op"_s, 24 * 11, only({u"whoElseMoved"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-self-w"_s, u"You — week 10"_s, u"subject"_s, u"weekly"_s, u"Week 10"_s, u"Amelia Hart"_s, 21,
         only({u"whatImSeeing"_s, u"whereYouStand"_s, u"whatMoved"_s, u"whatIdDoNextWeek"_s})},
        {u"rep-goal-covers-w"_s, u"Weekend covers up 15% — week 10"_s, u"goal"_s, u"weekly"_s, u"Week 10"_s,
         u"Riverside bistro"_s, 22, only({u"whereYouStand"_s, u"whatIdDoNextWeek"_s})},
        // Its stored body did not parse on the server.
        {u"rep-unreadable"_s, u"Spice Route — February"_s, u"subject"_s, u"monthly"_s, u"February"_s, u"Spice Route"_s,
         24 * 12, QJsonValue(u"{\"whatImSeeing\": {\"headl"_s)},
        {u"rep-quiet"_s, u"Mysuru central kitchen — February"_s, u"subject"_s, u"monthly"_s, u"February"_s,
         u"Mysuru central kitchen"_s, 24 * 10,
         QJsonObject{{u"whatImSeeing"_s, seeing(u"absent"_s, QString(), {})},
                     {u"whereYouStand"_s, QJsonObject{{u"goals"_s, QJsonArray()}}},
                     {u"whatMoved"_s, QJsonObject{{u"pendingActionsResolved"_s, 0}}},
                     {u"whoElseMoved"_s, QJsonObject{{u"touchedSubjects"_s, QJsonArray()}}}}},
    };
}

// ---- mentions dossiers ----

QJsonObject mention(const QString &platform, const QString &author, const QString &content, const QString &sentiment,
                    const QString &url, const QString &type = u"quoted"_s, int relevance = -1,
                    const QString &rationale = QString())
{
    // Builds the row of a stored dossier, the longer of the two mention functions. Type,
    // sentiment, score and rationale go into a nested object, which must be complete before the
    // row is built, because the row takes a copy of it.
    QJsonObject character{{u"type"_s, type}, {u"sentiment"_s, sentiment}};
    // The default of -1 stands for "no score"; a score of 0 would be sent.
    if (relevance >= 0)
        character.insert(u"relevanceScore"_s, relevance);
    if (!rationale.isEmpty())
        character.insert(u"rationale"_s, rationale);
    QJsonObject row{
        {u"platform"_s, platform}, {u"author"_s, author}, {u"content"_s, content}, {u"mentionCharacter"_s, character}};
    if (!url.isEmpty())
        row.insert(u"url"_s, url);
    return row;
}

// A row of today's live mentions. Its keys differ from those of a stored dossier row: title and
// snippet instead of author and content, sourceUrl instead of url, and the sentiment at the top
// level. An empty id or url drops its key.
QJsonObject liveMention(const QString &id, const QString &platform, const QString &title, const QString &snippet,
                        const QString &sentiment, const QString &url, const QDateTime &at)
{
    QJsonObject row{{u"platform"_s, platform},
                    {u"title"_s, title},
                    {u"snippet"_s, snippet},
                    {u"sentiment"_s, sentiment},
                    {u"createdAt"_s, iso(at)}};
    if (!id.isEmpty())
        row.insert(u"id"_s, id);
    if (!url.isEmpty())
        row.insert(u"sourceUrl"_s, url);
    return row;
}

// Today's forty mentions on four platforms: news 14, x 12, reddit 8, instagram 6. Most link to
// their source; a few were raised in a conversation instead, one has neither.
QJsonArray liveMentions(const QDateTime &now)
{
    // Text for one live mention. The seeds are fewer than the mentions, so each is used more than
    // once with another id, time and link.
    struct Seed {
        // A headline for news and threads, an account handle for the social seeds.
        const char *title;
        const char *snippet;
        // Spelled as sent; one is in capitals and one is "mixed", which is neither positive,
        // negative nor neutral.
        const char *sentiment;
    };
    static const Seed news[] = {
        {"Bengaluru's best brunch spots this season", "The Riverside bistro's masala omelette keeps its crown.",
         "POSITIVE"},
        {"Food park on Market Road gets a night licence", "Riverside is one of six kitchens named in the plan.",
         "neutral"},
        {"Where the city eats on a Sunday", "Queues at Riverside ran past forty minutes by eleven.", "negative"},
        {"Ten filter coffees worth the detour", "Riverside's decoction is 'worth the wait, every time'.", "positive"},
        {"Small kitchens, big menus", "A profile of three family-run places, Riverside among them.", "positive"},
        {"Monsoon menus arrive early", "Riverside adds a jackfruit biryani for the rains.", "neutral"},
        {"The ward's new parking rules, explained", "Traders near Riverside worry about weekend footfall.", "neutral"}};
    // Shared by two platforms: x and instagram both draw from these six.
    static const Seed social[] = {{"@foodwalker", "45 minutes for a table on Sunday, not again.", "negative"},
                                  {"@plates.of.blr", "That filter coffee though. Back next week.", "positive"},
                                  {"@meera_eats", "Took my parents to Riverside, they loved the thali.", "positive"},
                                  {"@blr_bites", "Is Riverside open on the public holiday? Anyone?", "neutral"},
                                  {"@chef_arjun", "Respect to the Riverside team for the zero-waste push.", "positive"},
                                  {"@quickbite", "Service was slow but the dosa made up for it.", "mixed"}};
    static const Seed threads[] = {
        {"Weekend brunch thread", "Riverside or Indiranagar? Both good, Riverside has better coffee.", "neutral"},
        {"Best thali under 400?", "Riverside's lunch thali still wins for me.", "positive"},
        {"Long waits at popular places", "Riverside was the worst this Sunday, 50 minutes.", "negative"},
        {"Vegan options in the east", "Riverside marks vegan dishes clearly now.", "positive"}};
    QJsonArray rows;
    // Runs on across all four platforms, so ids, ages and the every-seventh rule depend on the
    // order of the loops below. News takes 1 to 14, x 15 to 26, reddit 27 to 34 and instagram 35
    // to 40.
    int n = 0;
    const auto add = [&](const QString &platform, const Seed &seed, const QString &url) {
        ++n;
        const QString id = u"m"_s + QString::number(n);
        // Every seventh mention came up in a conversation with the assistant; the last has no link.
        const bool inChat = n % 7 == 0;
        // Tied to the total of forty: if the loops add more or fewer rows, this number must move
        // with them, or the case without id and link lands elsewhere or vanishes.
        const bool bare = n == 40;
        // Three cases for the id: none for row 40, conv-mention-N for rows 7, 14, 21, 28 and 35,
        // and mN for the rest. The first two also lose the link they were given, so 34 rows keep
        // one. Rows are 17 minutes apart: the first is 17 minutes old, the last 680 minutes.
        rows.append(liveMention(bare ? QString() : (inChat ? u"conv-mention-"_s + QString::number(n) : id), platform,
                                QString::fromUtf8(seed.title), QString::fromUtf8(seed.snippet),
                                QString::fromUtf8(seed.sentiment), inChat || bare ? QString() : url,
                                now.addSecs(-qint64(n) * 17 * 60)));
    };
    // The modulus has to match the length of the seed array: 7 for news, 6 for social, 4 for
    // threads. A larger one would read past the end.
    for (int i = 0; i < 14; ++i)
        add(u"news"_s, news[i % 7], u"https://news.example.org/story/"_s + QString::number(i + 1));
    for (int i = 0; i < 12; ++i)
        add(u"x"_s, social[i % 6], u"https://x.example.org/status/"_s + QString::number(9100 + i));
    for (int i = 0; i < 8; ++i)
        add(u"reddit"_s, threads[i % 4], u"https://reddit.example.org/r/bangalore/"_s + QString::number(i + 1));
    // Starts one seed further on than x did, so the two platforms don't open with the same post.
    // The last row wraps round to the first seed.
    for (int i = 0; i < 6; ++i)
        add(u"instagram"_s, social[(i + 1) % 6], u"https://instagram.example.org/p/blr"_s + QString::number(i + 1));
    return rows;
}

// Totals for a dossier, taken from the arguments and not counted from its rows. Both callers keep
// the four type counts equal to totalMentions: 18 + 11 + 7 + 4 = 40 and 16 + 12 + 6 + 4 = 38.
// Positive and negative add up to less, as other sentiments have no counter.
QJsonObject counters(int casual, int quoted, int featured, int developmental, int positive, int negative, int urgent)
{
    return {{u"byType"_s, QJsonObject{{u"casual"_s, casual},
                                      {u"quoted"_s, quoted},
                                      {u"featured"_s, featured},
                                      {u"developmental"_s, developmental}}},
            {u"bySentiment"_s, QJsonObject{{u"positive"_s, positive}, {u"negative"_s, negative}}},
            {u"urgent"_s, urgent}};
}

// The dossier endpoints: the user's own on demand (a new row joins the mentions list), an
// administrator's e-mailed one, today's live mentions and the stored dossiers with their PDFs.
void installDossierRoutes(FakeBackend &backend, const QDateTime &now, const std::shared_ptr<QJsonArray> &dossiers)
{
    // Lives on the heap because the handler outlasts this function and has to remember the count
    // between requests.
    auto made = std::make_shared<int>(0);
    // Captures the shared pointer by value, so the array stays alive and is the same one the
    // special list reads.
    backend.on(u"POST"_s, u"/dossier/mentions/self"_s, [dossiers, made, now](const FakeRequest &r) {
        // A body without the field, or with a period that is not a string, gives an empty text
        // here and ends in the 400 below. Any other text is accepted and copied into the title.
        const QString period = r.jsonObject().value(u"period"_s).toString();
        if (period.isEmpty())
            return FakeResponse::json(
                400, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Pick a look-back window first."_s}});
        // Incremented before use, so the first new dossier is mr-new-1.
        const QString id = u"mr-new-"_s + QString::number(++*made);
        // Put in front so that the newest row comes first. The row's own id has no stored dossier;
        // its route leads to mr-running instead, which stays in PROCESSING for the whole run. The
        // time is the install time, not that of the request.
        dossiers->prepend(specialRow(id, u"Mentions dossier"_s, u"Mentions of you — compiling ("_s + period + u")"_s,
                                     QString(), u"processing"_s, now, u"/mentions/reports/mr-running"_s));
        return FakeResponse::json(
            QJsonObject{{u"status"_s, u"success"_s},
                        {u"message"_s, u"I'm on it — your dossier will land here in a few minutes."_s},
                        {u"data"_s, QJsonObject{{u"dispatched"_s, true}, {u"reportId"_s, id}}}});
    });
    // The administrator's request adds nothing to the list.
    backend.on(u"POST"_s, u"/dossier/mentions"_s, [](const FakeRequest &r) {
        // Trimmed before it is measured, so " A " counts as one character and is refused while
        // "Co" passes. The refusal shows in the body's status field; no error code is passed,
        // unlike the 400 for the user's own dossier.
        if (r.jsonObject().value(u"subjectName"_s).toString().trimmed().size() < 2)
            return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Subject is missing"_s}});
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}});
    });
    // Built once at install and then served unchanged. The total and the platform counts agree
    // with the rows from liveMentions (14 + 12 + 8 + 6 = 40) and must be changed together with its
    // loops; youtube is listed with a zero.
    const QJsonObject current{
        {u"totalMentions"_s, 40},
        // Today from local midnight, so the page reads "Today".
        {u"windowStart"_s, iso(QDateTime(now.toLocalTime().date(), QTime(0, 0)))},
        {u"byPlatform"_s,
         QJsonObject{{u"news"_s, 14}, {u"x"_s, 12}, {u"reddit"_s, 8}, {u"instagram"_s, 6}, {u"youtube"_s, 0}}},
        {u"synthesis"_s,
         QJsonObject{{u"executiveSummary"_s,
                      u"A busy, mostly friendly day: two food columns name the bistro, the filter coffee keeps "
                      "coming up on X and Instagram, and the only sour note is the Sunday queue. Two posts "
                      "about waiting times are gaining replies and are worth an answer today."_s},
                     {u"composedAt"_s, iso(now.addSecs(-25 * 60))},
                     {u"aiAnalysis"_s, QJsonObject{{u"counters"_s, counters(18, 11, 7, 4, 21, 6, 2)}}}}},
        {u"mentions"_s, liveMentions(now)}};
    // This endpoint reports success as a boolean, where the other dossier routes send a status
    // text.
    backend.on(u"GET"_s, u"/dossier/mentions/current"_s, [current](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, current}});
    });
    // Dossiers that can be opened, by id. The handler captures a copy, so entries have to be
    // inserted before the route is registered below.
    QHash<QString, QJsonObject> stored;
    // The complete case. Platform counts add up to the total (14 + 12 + 9 + 3 = 38), while the
    // mentions array holds a sample of six, the last without a link.
    stored.insert(
        u"mr-week10"_s,
        QJsonObject{
            {u"id"_s, u"mr-week10"_s},
            {u"status"_s, u"COMPLETED"_s},
            {u"subjectName"_s, u"Riverside bistro"_s},
            {u"completedAt"_s, iso(now.addDays(-2))},
            {u"pdfFileName"_s, u"mr-week10.pdf"_s},
            {u"totalMentions"_s, 38},
            {u"byPlatform"_s, QJsonObject{{u"news"_s, 14}, {u"x"_s, 12}, {u"instagram"_s, 9}, {u"reddit"_s, 3}}},
            {u"aiAnalysis"_s,
             QJsonObject{{u"executiveSummary"_s,
                          u"The week ran warm: the brunch menu drew praise in two columns and on Instagram; the "
                          "only sour note was waiting times on Sunday."_s},
                         {u"counters"_s, counters(16, 12, 6, 4, 24, 5, 1)}}},
            {u"enrichedMentions"_s,
             QJsonArray{mention(u"news"_s, u"City Food Weekly"_s, u"Riverside's new brunch is worth the queue."_s,
                                u"positive"_s, u"https://news.example.org/city-food/riverside"_s, u"featured"_s, 9,
                                u"A whole column on the brunch menu, with a photo."_s),
                        mention(u"instagram"_s, u"@plates.of.blr"_s, u"That filter coffee though."_s, u"positive"_s,
                                u"https://instagram.example.org/p/blr1"_s, u"casual"_s, 4),
                        mention(u"x"_s, u"@foodwalker"_s, u"45 minutes for a table on Sunday."_s, u"negative"_s,
                                u"https://x.example.org/foodwalker/1"_s, u"casual"_s, 7,
                                u"A regular with 12k followers; the post drew 40 replies."_s),
                        mention(u"reddit"_s, u"u/blrfoodie"_s,
                                u"Riverside marks vegan dishes clearly now, big improvement."_s, u"neutral"_s,
                                u"https://reddit.example.org/r/bangalore/vegan"_s, u"quoted"_s, 5),
                        mention(u"news"_s, u"The Metro Diary"_s,
                                u"The owners talk about the zero-waste kitchen they started in January."_s,
                                u"positive"_s, u"https://news.example.org/metro/zero-waste"_s, u"developmental"_s, 8,
                                u"A story on how the kitchen runs, not just the food."_s),
                        mention(u"x"_s, u"@ward_watch"_s, u"Parking near Riverside is a mess on weekends."_s,
                                u"negative"_s, QString(), u"quoted"_s, 6)}}});
    // The unfinished case: no completion time, counts, analysis or mentions, so a reader must cope
    // with those keys being absent.
    stored.insert(u"mr-running"_s, QJsonObject{{u"id"_s, u"mr-running"_s},
                                               {u"status"_s, u"PROCESSING"_s},
                                               {u"subjectName"_s, u"Riverside bistro"_s}});
    // Finished but empty: the analysis is an object without keys and the mentions an empty array,
    // both present, in contrast to the running dossier.
    stored.insert(u"mr-quiet"_s, QJsonObject{{u"id"_s, u"mr-quiet"_s},
                                             {u"status"_s, u"COMPLETED"_s},
                                             {u"subjectName"_s, u"Old Town kitchen"_s},
                                             {u"completedAt"_s, iso(now.addDays(-16))},
                                             {u"totalMentions"_s, 0},
                                             {u"aiAnalysis"_s, QJsonObject()},
                                             {u"enrichedMentions"_s, QJsonArray()}});
    backend.on(u"GET"_s, u"/dossier/mentions/reports/:id"_s, [stored](const FakeRequest &r) {
        const auto found = stored.constFind(r.params.value(u"id"_s));
        // An id without a stored dossier gets a 404 with an error body. This includes the mr-new
        // ids and mr-press, whose rows carry routes that lead elsewhere.
        if (found == stored.constEnd())
            return FakeResponse::json(404,
                                      QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Dossier not found"_s}});
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, *found}});
    });
    // Does not look into the stored dossiers. One id has a PDF; any other, known or not, gets "Not
    // ready" in the body without an error code.
    backend.on(u"GET"_s, u"/dossier/mentions/reports/:id/pdf"_s, [](const FakeRequest &r) {
        const QString id = r.params.value(u"id"_s);
        if (id != u"mr-week10")
            return FakeResponse::json(QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Not ready"_s}});
        return FakeResponse::json(QJsonObject{
            {u"status"_s, u"success"_s},
            {u"data"_s, QJsonObject{{u"signedUrl"_s, u"https://files.example.org/dossiers/mr-week10.pdf"_s}}}});
    });
}

} // namespace

// Registers every route of this area. The given time is the base for all ages, so a caller that
// passes a set time gets the same data on each run.
void installReportRoutes(FakeBackend &backend, const QDateTime &now)
{
    // Built once and captured by copy; new dossiers do not touch this list, they show under
    // /reports/special.
    const QJsonObject list = listBody();
    backend.on(u"GET"_s, u"/reports"_s, [list](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, list}});
    });
    // A row whose route leaves the app: the page must not follow it.
    auto dossiers = std::make_shared<QJsonArray>(
        QJsonArray{specialRow(u"mr-week10"_s, u"Mentions dossier"_s, u"Mentions of you — last 7 days"_s,
                              u"38 mentions on four platforms"_s, u"COMPLETED"_s, now.addDays(-2),
                              u"/mentions/reports/mr-week10"_s),
                   specialRow(u"mr-running"_s, u"Mentions dossier"_s, u"Mentions of you — last 30 days"_s, QString(),
                              u"running"_s, now.addSecs(-600), u"/mentions/reports/mr-running"_s),
                   specialRow(u"mr-press"_s, u"Press clippings"_s, u"Clippings from the partner desk"_s,
                              u"Opens on the partner's site"_s, u"COMPLETED"_s, now.addDays(-9),
                              u"https://press.example.org/clippings/41"_s),
                   specialRow(u"mr-quiet"_s, u"Mentions dossier"_s, u"Mentions of Old Town kitchen — last 7 days"_s,
                              u"A quiet week"_s, u"COMPLETED"_s, now.addDays(-16), u"/mentions/reports/mr-quiet"_s)});
    // Captured by copy, since no route changes the audits. The failed one has an empty route and
    // no subtitle.
    const QJsonArray audits{specialRow(u"audit-feb"_s, u"Social-media audit"_s,
                                       u"February audit with three competitors"_s, u"Instagram, Facebook, LinkedIn"_s,
                                       u"COMPLETED"_s, now.addDays(-20), u"/audit/audit-feb"_s),
                            specialRow(u"audit-jan"_s, u"Social-media audit"_s, u"January audit"_s, QString(),
                                       u"FAILED"_s, now.addDays(-50), QString())};
    // Registered ahead of /reports/:id, whose pattern would fit the word "special" too. Keep this
    // order unless the backend is known to prefer literal paths.
    backend.on(u"GET"_s, u"/reports/special"_s, [dossiers, audits](const FakeRequest &r) {
        // Two values filter: sm_audit gives the audits alone, mentions_dossier the dossier array
        // alone, press clippings included. An empty or unknown value gives both, dossiers first.
        const QString capability = r.queryValue(u"capability"_s);
        QJsonArray rows;
        // Reads the array on each request, so rows added since install are there. The copy
        // detaches when the audits are appended, which leaves the shared array as it was.
        if (capability != u"sm_audit")
            rows = *dossiers;
        if (capability != u"mentions_dossier")
            for (const QJsonValue &row : audits)
                rows.append(row);
        // The audits answer inside "data", as the older server did.
        if (capability == u"sm_audit")
            return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"rows"_s, rows}}}});
        return FakeResponse::json(QJsonObject{{u"rows"_s, rows}});
    });
    // Needs the same pointer the handler above captured, so the array must exist by now.
    installDossierRoutes(backend, now, dossiers);
    // Held by a shared pointer so that the handler keeps the store alive after this function
    // returns. It is filled here and not changed later.
    auto reports = std::make_shared<QHash<QString, QJsonObject>>();
    for (const ReportSeed &seed : reportSeeds(now)) {
        // The age becomes a time here: 20 hours for rep-bistro-w is 72,000 seconds before now. The
        // multiplication is done in 64 bits so that a long age cannot overflow an int.
        QJsonObject detail{{u"id"_s, seed.id},
                           {u"title"_s, seed.title},
                           {u"kind"_s, seed.kind},
                           {u"period"_s, seed.period},
                           {u"anchorSubjectName"_s, seed.anchor},
                           {u"generatedAt"_s, iso(now.addSecs(-qint64(seed.hoursAgo) * 3600))},
                           {u"report"_s, seed.body}};
        if (!seed.periodLabel.isEmpty())
            detail.insert(u"periodLabel"_s, seed.periodLabel);
        reports->insert(seed.id, detail);
    }
    // Answers in three shapes: a 404 with an error body, a goal report inside status and data, and
    // a subject report as the bare object.
    backend.on(u"GET"_s, u"/reports/:id"_s, [reports](const FakeRequest &r) {
        const QString id = r.params.value(u"id"_s);
        const auto found = reports->constFind(id);
        if (found == reports->constEnd())
            return FakeResponse::json(404,
                                      QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, u"Report not found"_s}});
        // Goal reports come wrapped, as the newer server sends them.
        if (found->value(u"kind"_s).toString() == u"goal")
            return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"data"_s, *found}});
        return FakeResponse::json(*found);
    });
}

} // namespace solmek::test
