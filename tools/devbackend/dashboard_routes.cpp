// The devbackend's dashboard: module data for a small restaurant business (and, behind a
// switch, the vertical floors), the user's layout and the widget catalogue.
#include "dashboard_routes.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QUrl>

#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

// A preview row as the tiles read it. The two optional parts are left out of the object rather
// than sent empty, so a row with neither has just id, title and subtitle. Callers add further
// keys, such as "meta" or "expansion", to the returned object.
QJsonObject row(const QString &id, const QString &title, const QString &subtitle, const QJsonObject &trailing = {},
                const QString &route = {})
{
    QJsonObject out{{u"id"_s, id}, {u"title"_s, title}, {u"subtitle"_s, subtitle}};
    if (!trailing.isEmpty())
        out.insert(u"trailing"_s, trailing);
    // A route makes the row lead somewhere when given, as "/tasks/t1" does for the first task. The
    // first row of each floor pulse gets its route later, in floorModules().
    if (!route.isEmpty())
        out.insert(u"route"_s, route);
    return out;
}

// The trailing part of a row. The value is a QJsonValue so that a kind can carry text or a number:
// the "count" chip on the tip jar row sends the number 12, while "time" chips send a clock text or
// an ISO time.
QJsonObject chip(const QString &kind, const QJsonValue &value, const QString &tone)
{
    return QJsonObject{{u"kind"_s, kind}, {u"value"_s, value}, {u"tone"_s, tone}};
}

// One cell of a statGrid. The tone is always sent, "neutral" when the caller names none. There is
// no parameter for a delta, so a cell that needs one gets it inserted afterwards, as
// addTileMedia() does for "Answered today".
QJsonObject stat(const QString &label, const QJsonValue &value, const QString &tone = u"neutral"_s)
{
    return QJsonObject{{u"label"_s, label}, {u"value"_s, value}, {u"tone"_s, tone}};
}

QJsonObject statGrid(const QJsonArray &stats) { return QJsonObject{{u"kind"_s, u"statGrid"_s}, {u"stats"_s, stats}}; }

// A map of preview rows with the number of rows not sent.
QJsonObject rows(const QString &shapeId, const QJsonArray &items, int remainder = 0)
{
    // The shape id goes inside the data as well as the list entry's module id, because updateOf(),
    // seedLayout() and catalog() read the shape from here and not from the module id.
    QJsonObject out{{u"shapeId"_s, shapeId}, {u"previewItems"_s, items}};
    // A remainder of zero leaves the key out, so a missing "previewRemainder" means the rows shown
    // are all there are. With 3 rows and a remainder of 11, as in the constituency map, the list
    // stands for 14.
    if (remainder > 0)
        out.insert(u"previewRemainder"_s, remainder);
    return out;
}

QJsonObject analysisOf(const QString &headline, const QJsonArray &bullets)
{
    return QJsonObject{{u"headline"_s, headline}, {u"bullets"_s, bullets}};
}

// A short fingerprint of a module's data: SHA-256 over the compact JSON, cut to its first 16 hex
// digits (64 bits). QJsonObject keeps its keys sorted, so the order in which keys were inserted
// does not change the result; equal data gives an equal hash.
QString hashOf(const QJsonObject &data)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(data).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

// The rest of the workspace: one map for each of the business's own providers.
QList<QPair<QString, QJsonObject>> workspaceModules()
{
    // In this list each module id equals its shape id, unlike in modules(), where "tasks" has the
    // shape "tasks_list". The order matters too: seedLayout() numbers the tiles in the order they
    // are appended.
    QList<QPair<QString, QJsonObject>> out;
    out.append(
        {u"calendar_queue"_s,
         QJsonObject{{u"shapeId"_s, u"calendar_queue"_s},
                     {u"previewItems"_s,
                      QJsonArray{row(u"cq1"_s, u"Move the supplier tasting to 11:00?"_s, u"Clashes with delivery"_s,
                                     chip(u"badge"_s, u"Decide"_s, u"warning"_s), u"/pending-action/cq1"_s)}},
                     {u"analysis"_s, analysisOf(u"One clash on Saturday morning"_s, QJsonArray())}}});
    out.append({u"inbox_queue"_s,
                rows(u"inbox_queue"_s, QJsonArray{row(u"e1"_s, u"Private dining for 14 on the 28th"_s,
                                                      u"Draft reply ready"_s, {}, u"/pending-action/e1"_s),
                                                  row(u"e2"_s, u"Invoice query from the wine merchant"_s,
                                                      u"Draft reply ready"_s, {}, u"/pending-action/e2"_s)})});
    out.append(
        {u"today_briefing"_s,
         QJsonObject{{u"shapeId"_s, u"today_briefing"_s},
                     {u"title"_s, u"Saturday, busy evening"_s},
                     {u"supportedSizes"_s, QJsonArray{u"small"_s, u"medium"_s, u"large"_s}},
                     // The morning digest as a playable row: its audio comes from
                     // POST /digest/<row id>/audio.
                     {u"previewItems"_s, QJsonArray{QJsonObject{{u"id"_s, u"d-2026-12-19"_s},
                                                                {u"title"_s, u"Your morning briefing"_s},
                                                                {u"subtitle"_s, u"Audio · 1 min 34 s"_s},
                                                                {u"meta"_s, QJsonObject{{u"audioPlayable"_s, true}}}},
                                                    row(u"b1"_s, u"Fish delivery"_s, u"08:30"_s),
                                                    row(u"b2"_s, u"Lunch service"_s, u"12:00"_s),
                                                    row(u"b3"_s, u"Two large bookings"_s, u"19:30"_s)}},
                     {u"analysis"_s, analysisOf(u"A full house tonight: 86 covers booked"_s, QJsonArray())}}});
    out.append({u"messaging_queue"_s, rows(u"messaging_queue"_s, QJsonArray{row(u"m1"_s, u"“Can we bring a cake?”"_s,
                                                                                u"Instagram DM · 20 min ago"_s)})});
    // The decisions of this tile sit under "actionQueue" and not in "previewItems". The single
    // item has a draft and the status "sufficient"; the queue carries neither bulk operators nor a
    // text for when it is empty, both of which engagement_queue shows.
    out.append(
        {u"reviews_queue"_s,
         QJsonObject{
             {u"shapeId"_s, u"reviews_queue"_s},
             {u"actionQueue"_s,
              QJsonObject{{u"items"_s, QJsonArray{QJsonObject{{u"id"_s, u"rq1"_s},
                                                              {u"source"_s, u"Google review"_s},
                                                              {u"context"_s, u"Lovely food, slow service"_s},
                                                              {u"draft"_s, u"Thank you, and sorry about the wait."_s},
                                                              {u"contextStatus"_s, u"sufficient"_s}}}}}}}});
    out.append(
        {u"conversations"_s,
         QJsonObject{{u"shapeId"_s, u"conversations"_s},
                     {u"mandateCount"_s, 1},
                     {u"newsCount"_s, 2},
                     {u"recent"_s, QJsonArray{QJsonObject{{u"title"_s, u"Council plans a food market nearby"_s},
                                                          {u"source"_s, u"NEWS"_s}},
                                              QJsonObject{{u"title"_s, u"Reorder when stock falls below two days"_s},
                                                          {u"source"_s, u"MANDATE"_s}}}}}});
    // The tile's chart is not built here: addTileMedia() finds this entry by its module id and
    // adds the "previewVisual". Renaming the id would drop the chart without any error.
    out.append({u"sm_activity"_s,
                QJsonObject{{u"shapeId"_s, u"sm_activity"_s},
                            {u"previewItems"_s, QJsonArray{row(u"p1"_s, u"Winter menu reel"_s, u"Instagram"_s),
                                                           row(u"p2"_s, u"Saturday special"_s, u"Facebook"_s)}},
                            {u"totalImpressionsThisWeek"_s, 18400},
                            {u"weeklyDeltaPct"_s, 12},
                            {u"platforms"_s,
                             QJsonArray{QJsonObject{{u"platform"_s, u"instagram"_s}, {u"postsThisWeek"_s, 3}},
                                        QJsonObject{{u"platform"_s, u"facebook"_s}, {u"postsThisWeek"_s, 1}}}}}});
    // Goals of each status and horizon for the briefing's "Where you stand"; the first opens
    // its subject's latest report.
    const auto goal = [](const QString &id, const QString &title, const QJsonValue &status, qint64 hours,
                         const QString &subject) {
        // The horizon is counted in hours from the moment of the call, negative for the past: 30
        // is tomorrow's end of the weekend goal, -50 a little over two days ago, 24 * 60 is sixty
        // days ahead. Because the time is taken anew at each call, the hash of the goals module
        // changes between calls too.
        QJsonObject meta{
            {u"horizonEnd"_s, QDateTime::currentDateTimeUtc().addSecs(hours * 3600).toString(Qt::ISODate)}};
        // A null status leaves the key out of "meta" altogether. The winter menu goal uses this,
        // so one row has a horizon but no status.
        if (!status.isNull())
            meta.insert(u"status"_s, status);
        // Only the first goal names a subject. Its id must stay the same as the "subjectId" in the
        // reply of the GET "/reports" route, or the lookup of its latest report finds no group.
        if (!subject.isEmpty())
            meta.insert(u"anchorSubjectId"_s, subject);
        return QJsonObject{{u"id"_s, id}, {u"title"_s, title}, {u"route"_s, u"/goals/"_s + id}, {u"meta"_s, meta}};
    };
    out.append({u"goals"_s,
                QJsonObject{{u"shapeId"_s, u"goals"_s},
                            {u"activeCount"_s, 3},
                            {u"previewItems"_s,
                             QJsonArray{goal(u"g1"_s, u"Weekend covers up 15%"_s, u"on_pace"_s, 30, u"subj-bistro"_s),
                                        goal(u"g2"_s, u"Food cost under 32%"_s, u"off_pace"_s, -50, {}),
                                        goal(u"g3"_s, u"Launch the winter menu"_s, QJsonValue(), 20, {}),
                                        goal(u"g4"_s, u"Five-star average on reviews"_s, u"achieved"_s, -400, {}),
                                        goal(u"g5"_s, u"Second location lease"_s, u"pending"_s, 24 * 60, {}),
                                        goal(u"g6"_s, u"Catering van"_s, u"abandoned"_s, -24 * 20, {})}}}});
    out.append({u"strategies"_s,
                QJsonObject{{u"shapeId"_s, u"strategies"_s}, {u"activeCount"_s, 2}, {u"pendingActionCount"_s, 1}}});
    out.append({u"competitors"_s, QJsonObject{{u"shapeId"_s, u"competitors"_s}, {u"competitorsCount"_s, 4}}});
    out.append(
        {u"mandate_executions"_s, QJsonObject{{u"shapeId"_s, u"mandate_executions"_s}, {u"executionsCount"_s, 7}}});
    // The figures agree with each other: the platforms add up to the total, 12 + 8 + 3 = 23. The
    // sentiments do not cover it, 15 positive and 3 negative leave 5 that are counted in neither.
    // Keep the platform sum right when the total changes.
    out.append(
        {u"mentions_dossier"_s,
         QJsonObject{
             {u"shapeId"_s, u"mentions_dossier"_s},
             {u"hasReport"_s, true},
             {u"latestReport"_s,
              QJsonObject{{u"id"_s, u"dossier-41"_s},
                          {u"subjectName"_s, u"Brasswick Kitchen"_s},
                          {u"completedAt"_s, u"2026-12-18T21:40:00Z"_s},
                          {u"totalMentions"_s, 23},
                          {u"counters"_s,
                           QJsonObject{{u"urgent"_s, 1},
                                       {u"bySentiment"_s, QJsonObject{{u"positive"_s, 15}, {u"negative"_s, 3}}}}},
                          {u"byPlatform"_s, QJsonObject{{u"instagram"_s, 12}, {u"google"_s, 8}, {u"x"_s, 3}}}}}}});
    out.append({u"customers"_s, QJsonObject{{u"shapeId"_s, u"customers"_s},
                                            {u"renewalCount"_s, 0},
                                            {u"atRiskCount"_s, 2},
                                            {u"activeCount"_s, 41}}});
    out.append({u"leads_funnel"_s, QJsonObject{{u"shapeId"_s, u"leads_funnel"_s},
                                               {u"needsAttentionCount"_s, 1},
                                               {u"closeToClosingCount"_s, 2},
                                               {u"totalInFunnel"_s, 9}}});
    // These two rows are only a starting point: modules() passes the list to addTileVisuals(),
    // which replaces them with the sampler, so the second row here does not reach the feed.
    out.append({u"cash_position"_s,
                rows(u"cash_position"_s, QJsonArray{row(u"cp1"_s, u"₹6.8L across two accounts"_s, u"Updated 9:00"_s),
                                                    row(u"cp2"_s, u"₹1.2L due in from events"_s, u"This week"_s)})});
    // The two rows add up to the stat beside them: ₹18,400 + ₹6,200 = ₹24,600 due this week. The
    // action queue is present but empty, which is the case "synthesisOnEmpty" has its text for,
    // while the suggested action gives the tile something to press.
    out.append(
        {u"invoices"_s,
         QJsonObject{{u"shapeId"_s, u"invoices"_s},
                     {u"previewItems"_s, QJsonArray{row(u"i1"_s, u"Fresh fish supplier"_s, u"Due Monday"_s,
                                                        chip(u"badge"_s, u"₹18,400"_s, u"neutral"_s)),
                                                    row(u"i2"_s, u"Linen service"_s, u"Due Wednesday"_s,
                                                        chip(u"badge"_s, u"₹6,200"_s, u"neutral"_s))}},
                     {u"previewVisual"_s, statGrid(QJsonArray{stat(u"Overdue · 2"_s, u"₹12,500"_s, u"critical"_s),
                                                              stat(u"Due this week"_s, u"₹24,600"_s)})},
                     {u"actionQueue"_s, QJsonObject{{u"items"_s, QJsonArray()},
                                                    {u"synthesisOnEmpty"_s, u"No invoice needs a decision."_s}}},
                     {u"suggestedActions"_s,
                      QJsonArray{QJsonObject{{u"title"_s, u"Two invoices are overdue"_s},
                                             {u"description"_s, u"Send a polite reminder to both today"_s},
                                             {u"tone"_s, u"critical"_s},
                                             {u"actionLabel"_s, u"Review invoices"_s},
                                             {u"route"_s, u"/invoices"_s}}}}}});
    // The counts are sent as text, even the zero, so the grid has all three cells. This is also
    // the module that seedLayout() marks as hidden when setVendorsHidden(true) was called.
    out.append({u"vendor_health"_s,
                QJsonObject{{u"shapeId"_s, u"vendor_health"_s},
                            {u"previewVisual"_s, statGrid(QJsonArray{stat(u"healthy"_s, u"4"_s, u"success"_s),
                                                                     stat(u"attention"_s, u"1"_s, u"warning"_s),
                                                                     stat(u"broken"_s, u"0"_s, u"critical"_s)})}}});
    return out;
}

// The backend that serves the tiles' media, set when the routes are installed. Its address is
// read when a reply is built: the devbackend installs routes before it listens.
QPointer<const FakeBackend> g_mediaBackend;

// The address comes from the backend that installed its routes last, since the pointer is shared
// by the whole process. A QPointer turns null when its object is destroyed, so before installation
// or after the backend is gone this gives an empty string instead of reading a dead object.
QString mediaOrigin() { return g_mediaBackend ? g_mediaBackend->origin() : QString(); }

// The tiles' media: the briefing's digest playbar (not ready until a later update), a trend of
// five platforms (one all zero), a grid of six stats (four shown), and two live streams, one with
// a poster from this backend and one without.
void addTileMedia(QList<QPair<QString, QJsonObject>> &modules)
{
    // A named line of the trend chart. Each series must have as many points as there are axis
    // labels, here seven, one for each day from Sunday to Saturday.
    const auto series = [](const QString &label, const QJsonArray &points) {
        return QJsonObject{{u"label"_s, label}, {u"points"_s, points}};
    };
    // Builds a live stream visual with three overlay metrics. The first metric has no tone and the
    // other two do, so both forms are covered in one tile.
    const auto stream = [](const QString &caption, const QString &poster) {
        QJsonObject visual{
            {u"kind"_s, u"stream"_s},
            {u"embedUrl"_s, u"https://video.example/live/kitchen"_s},
            {u"caption"_s, caption},
            {u"overlayMetrics"_s,
             QJsonArray{QJsonObject{{u"label"_s, u"Viewers"_s}, {u"value"_s, u"128"_s}},
                        QJsonObject{{u"label"_s, u"Drop-off"_s}, {u"value"_s, u"12%"_s}, {u"tone"_s, u"warning"_s}},
                        QJsonObject{{u"label"_s, u"Orders"_s}, {u"value"_s, u"9"_s}, {u"tone"_s, u"success"_s}}}}};
        // An empty poster address means no "posterUrl" key. The bar camera passes one on purpose,
        // and the kitchen stream does as long as no backend has been set.
        if (!poster.isEmpty())
            visual.insert(u"posterUrl"_s, poster);
        return visual;
    };
    // Entries are changed in place through the reference and are picked by module id, not by
    // shape. The ids "reviews" and "calendar" are appended by modules() itself and the others by
    // workspaceModules(), so this has to run after both; an entry not yet in the list would get no
    // media.
    for (auto &[moduleId, data] : modules) {
        if (moduleId == u"today_briefing"_s) {
            // The playbar starts with "audioReady" false here and only here. feed() relies on
            // that: it sends this module once as built and a second time with the flag set to
            // true.
            data.insert(
                u"playbar"_s,
                QJsonObject{{u"digestId"_s, u"d-2026-12-19"_s}, {u"title"_s, u"Saturday"_s}, {u"audioReady"_s, false}});
        } else if (moduleId == u"sm_activity"_s) {
            data.insert(u"previewVisual"_s,
                        QJsonObject{{u"kind"_s, u"multiLine"_s},
                                    {u"multiSeries"_s,
                                     QJsonArray{series(u"instagram"_s, {1200, 1350, 1280, 1600, 1900, 2100, 2500}),
                                                series(u"facebook"_s, {800, 760, 820, 900, 880, 950, 990}),
                                                series(u"twitter"_s, {0, 0, 40, 55, 61, 70, 90}),
                                                series(u"linkedin"_s, {30, 32, 31, 29, 35, 38, 41}),
                                                series(u"youtube"_s, {0, 0, 0, 0, 0, 0, 0})}},
                                    {u"xAxisLabels"_s, QJsonArray{u"Sun"_s, u"Mon"_s, u"Tue"_s, u"Wed"_s, u"Thu"_s,
                                                                  u"Fri"_s, u"Sat"_s}}});
        } else if (moduleId == u"messaging_queue"_s) {
            data.insert(u"previewVisual"_s,
                        statGrid(QJsonArray{stat(u"Unanswered"_s, u"3"_s, u"warning"_s),
                                            [] {
                                                // The cell is built in a lambda that is called on
                                                // the spot, because stat() cannot set "delta" and
                                                // the array is written as one expression.
                                                QJsonObject s = stat(u"Answered today"_s, u"41"_s);
                                                s.insert(u"delta"_s, u"+8"_s);
                                                return s;
                                            }(),
                                            stat(u"Median reply"_s, u"6 min"_s, u"success"_s),
                                            stat(u"Missed"_s, u"1"_s, u"critical"_s), stat(u"Spam"_s, u"4"_s),
                                            stat(u"Archived"_s, u"12"_s)}));
        } else if (moduleId == u"reviews"_s) {
            // The poster's path must match the GET "/stream-poster.png" route in installRoutes().
            // The backend is tested first, since without it the origin is empty and the path alone
            // would be taken for a poster address.
            data.insert(u"previewVisual"_s,
                        stream(u"Kitchen live: tonight's tasting menu"_s,
                               g_mediaBackend ? mediaOrigin() + u"/stream-poster.png"_s : QString()));
        } else if (moduleId == u"calendar"_s) {
            data.insert(u"previewVisual"_s, stream(u"Bar camera"_s, QString()));
        }
    }
}

// The cash card as a sampler of every row visual, trailing kind and detail block, on a widget
// instance with a focus, a policy and a subject (its settings button opens the sheet).
void addTileVisuals(QList<QPair<QString, QJsonObject>> &modules)
{
    // Both times are relative to the call, two days ahead and two hours back, so the "time" chips
    // show one coming and one past moment whenever the backend is run. It also means the hash of
    // the cash module differs from one second to the next.
    const QString soon = QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::ISODate);
    const QString earlier = QDateTime::currentDateTimeUtc().addSecs(-2 * 3600).toString(Qt::ISODate);
    // Takes the row by value, so it returns a changed copy and calls can be nested: the chargeback
    // row gets its "marker" from the inner call and its "icon" from the outer one.
    const auto with = [](QJsonObject row, const QString &key, const QJsonValue &value) {
        row.insert(key, value);
        return row;
    };
    // The detail that opens under the first row, one block of each kind: text, a meter whose value
    // is a fraction (0.64 stands for 64%), and rows. Its three rows carry a marker, an icon and
    // neither, in that order.
    const QJsonObject expansion{
        {u"blocks"_s,
         QJsonArray{
             QJsonObject{{u"kind"_s, u"text"_s},
                         {u"label"_s, u"Why"_s},
                         {u"value"_s, u"Two event deposits land on Thursday; the fish bill goes out Monday."_s}},
             QJsonObject{{u"kind"_s, u"meter"_s},
                         {u"label"_s, u"Of the month's target"_s},
                         {u"value"_s, 0.64},
                         {u"tone"_s, u"success"_s}},
             QJsonObject{{u"kind"_s, u"rows"_s},
                         {u"items"_s, QJsonArray{QJsonObject{{u"title"_s, u"Wedding deposit"_s},
                                                             {u"subtitle"_s, u"₹80,000"_s},
                                                             {u"marker"_s, QJsonObject{{u"tone"_s, u"success"_s}}}},
                                                 QJsonObject{{u"title"_s, u"Paid by WhatsApp link"_s},
                                                             {u"icon"_s, u"svg:assets/icons/whatsapp.svg"_s}},
                                                 QJsonObject{{u"title"_s, u"Corporate lunch"_s}}}}}}}};
    // Nine rows, each with another mix of trailing chip and extra key. The last two have no chip
    // at all, and the chargeback and overdraft rows have both a marker and an icon, one given as
    // an "svg:" path and the other as a plain icon name.
    const QJsonArray items{
        with(row(u"cp1"_s, u"₹6.8L across two accounts"_s, u"Updated 9:00"_s, chip(u"time"_s, earlier, u"neutral"_s)),
             u"expansion"_s, expansion),
        with(row(u"cp3"_s, u"Accountant review"_s, u"Quarter close"_s, chip(u"time"_s, soon, u"info"_s)), u"meta"_s,
             QJsonObject{{u"eventType"_s, u"MEETING"_s}}),
        with(row(u"cp4"_s, u"Supplier's anniversary"_s, u"Send a note"_s, chip(u"time"_s, soon, u"neutral"_s)),
             u"meta"_s, QJsonObject{{u"eventType"_s, u"BIRTHDAY"_s}}),
        with(row(u"cp5"_s, u"Card fees went up 0.3%"_s, u"Bank notice"_s, chip(u"delta"_s, u"+0.3%"_s, u"warning"_s)),
             u"meta"_s, QJsonObject{{u"source"_s, u"NEW_NEWS"_s}}),
        with(row(u"cp6"_s, u"Tip jar post did well"_s, u"Instagram"_s, chip(u"count"_s, 12, u"success"_s)), u"meta"_s,
             QJsonObject{{u"platform"_s, u"instagram"_s}}),
        with(row(u"cp7"_s, u"march-statement.pdf"_s, u"Read and filed"_s, chip(u"status"_s, u"Filed"_s, u"neutral"_s)),
             u"meta"_s, QJsonObject{{u"processed"_s, true}}),
        with(with(row(u"cp8"_s, u"Chargeback on table 12"_s, u"Reply within 7 days"_s,
                      chip(u"badge"_s, u"Urgent"_s, u"critical"_s)),
                  u"marker"_s, QJsonObject{{u"tone"_s, u"critical"_s}}),
             u"icon"_s, u"svg:assets/icons/whatsapp.svg"_s),
        with(with(row(u"cp9"_s, u"Ask the bank about the overdraft"_s, u"Thread with the manager"_s), u"marker"_s,
                  QJsonObject{{u"tone"_s, u"info"_s}}),
             u"icon"_s, u"forum"_s),
        with(row(u"cp10"_s, u"Petty cash count"_s, u"Weekly"_s), u"meta"_s, QJsonObject{{u"priority"_s, u"MEDIUM"_s}}),
    };
    for (auto &[moduleId, data] : modules) {
        if (moduleId != u"cash_position"_s)
            continue;
        // Replaces the rows that workspaceModules() gave the tile. With nine rows here and a
        // remainder of 2, the tile stands for eleven.
        data.insert(u"previewItems"_s, items);
        data.insert(u"previewRemainder"_s, 2);
        data.insert(u"supportedSizes"_s, QJsonArray{u"small"_s, u"medium"_s, u"large"_s});
        // This gives the cash card an instance of its own, apart from the one the tasks card has
        // in ReviewState. It is rebuilt with the same texts at each call, so nothing the user
        // saves is kept in it.
        data.insert(u"widgetInstance"_s,
                    QJsonObject{{u"id"_s, u"wi-cash"_s},
                                {u"synthesisFocus"_s, u"Anything that leaves less than a week of cash"_s},
                                {u"actionPolicy"_s, u"Tell me in the morning briefing"_s}});
        data.insert(u"subject"_s, QJsonObject{{u"id"_s, u"s-main"_s}, {u"name"_s, u"Main account"_s}});
    }
}

// The vertical floors: the campaign, marketing and news modules, the farm, the restaurant floor
// and the shopping arcade.
QList<QPair<QString, QJsonObject>> floorModules()
{
    // Builds a row tile from pairs of UTF-8 literals. The row ids come from the tile's id and a
    // running number that starts at 1, for example "retail_floor_pulse-1" and
    // "retail_floor_pulse-2", so they stay the same between calls as long as the order of the
    // pairs does.
    const auto list = [](const QString &id, std::initializer_list<std::pair<const char *, const char *>> items,
                         int remainder = 0) {
        QJsonArray out;
        int n = 0;
        for (const auto &[title, subtitle] : items)
            out.append(row(id + u'-' + QString::number(++n), QString::fromUtf8(title), QString::fromUtf8(subtitle)));
        return rows(id, out, remainder);
    };
    // The counterpart of the row builder for tiles made of figures. It sends no "previewItems",
    // and all its cells have the default tone.
    const auto grid = [](const QString &id, std::initializer_list<std::pair<const char *, const char *>> stats) {
        QJsonArray out;
        for (const auto &[label, value] : stats)
            out.append(stat(QString::fromUtf8(label), QString::fromUtf8(value)));
        return QJsonObject{{u"shapeId"_s, id}, {u"previewVisual"_s, statGrid(out)}};
    };
    QList<QPair<QString, QJsonObject>> out;
    out.append({u"party_constituency_heat_map"_s, list(u"party_constituency_heat_map"_s,
                                                       {{"North Ridge", "Water supply · rising"},
                                                        {"Old Harbour", "Jobs · steady"},
                                                        {"Millbrook", "Roads · rising"}},
                                                       11)});
    out.append(
        {u"party_voter_concerns_inbox"_s,
         list(u"party_voter_concerns_inbox"_s, {{"Water supply", "38 messages"}, {"Bus routes", "21 messages"}}, 5)});
    out.append(
        {u"party_issue_pulse"_s, list(u"party_issue_pulse"_s, {{"North Ridge", "Water"}, {"Millbrook", "Roads"}})});
    out.append({u"party_press_coverage"_s,
                QJsonObject{{u"shapeId"_s, u"party_press_coverage"_s},
                            {u"analysis"_s, analysisOf(u"Coverage turned positive after the town hall"_s,
                                                       QJsonArray{u"Three regional papers ran the speech"_s})}}});
    out.append({u"party_leader_spotlight"_s, list(u"party_leader_spotlight"_s, {{"A. Mehra", "Town hall, 18:00"}})});
    out.append({u"marketing_signal"_s,
                grid(u"marketing_signal"_s, {{"Reach", "42K"}, {"Clicks", "1.9K"}, {"Cost per lead", "₹84"}})});
    out.append(
        {u"news_watch"_s,
         list(u"news_watch"_s, {{"Food market plans approved", "Local news"}, {"Fuel prices rise", "Business"}}, 6)});
    out.append({u"poultry_shed_pulse"_s,
                list(u"poultry_shed_pulse"_s,
                     {{"Shed 1", "Calm · 24°C"}, {"Shed 2", "Feeding"}, {"Shed 3", "Calm · 25°C"}}, 2)});
    out.append(
        {u"poultry_production"_s, grid(u"poultry_production"_s, {{"Eggs today", "11,240"}, {"Grade A", "92%"}})});
    out.append({u"poultry_mortality"_s, list(u"poultry_mortality"_s, {{"Shed 2", "3 losses since yesterday"}})});
    out.append(
        {u"poultry_pending_actions"_s, list(u"poultry_pending_actions"_s, {{"Order vaccine batch", "Due Monday"}})});
    out.append({u"poultry_inventory"_s, grid(u"poultry_inventory"_s, {{"Maize", "6 days"}, {"Soy meal", "3 days"}})});
    out.append({u"restaurant_floor_pulse"_s,
                list(u"restaurant_floor_pulse"_s,
                     {{"Dining room", "18 of 24 tables seated"}, {"Kitchen pass", "Tickets on time"}})});
    out.append(
        {u"restaurant_reservations"_s,
         list(u"restaurant_reservations"_s, {{"Table for 14", "19:30 · private room"}, {"Table for 2", "20:00"}}, 9)});
    out.append({u"restaurant_staff"_s, list(u"restaurant_staff"_s, {{"Evening shift", "11 of 12 in"}})});
    out.append({u"restaurant_inventory"_s,
                grid(u"restaurant_inventory"_s, {{"Low stock", "3 items"}, {"Wastage today", "₹1,450"}})});
    out.append(
        {u"restaurant_revenue"_s, grid(u"restaurant_revenue"_s, {{"Today", "₹86,300"}, {"Avg cover", "₹1,120"}})});
    out.append(
        {u"retail_floor_pulse"_s, list(u"retail_floor_pulse"_s, {{"Atrium", "Busy"}, {"Food court", "Steady"}})});
    out.append({u"retail_footfall"_s, grid(u"retail_footfall"_s, {{"Now", "1,284"}, {"vs last Saturday", "+9%"}})});
    out.append({u"retail_bills"_s, grid(u"retail_bills"_s, {{"Bills", "2,310"}, {"Avg ticket", "₹1,860"}})});
    out.append({u"retail_inventory"_s, list(u"retail_inventory"_s, {{"Winter jackets", "Low in 3 stores"}})});
    out.append({u"retail_attendance"_s, grid(u"retail_attendance"_s, {{"Present", "46"}, {"On leave", "4"}})});
    // The first row of each floor's pulse opens that floor's demonstration page.
    const QHash<QString, QString> floorPages{{u"poultry_shed_pulse"_s, u"/farm/shed/site-1-shed-a"_s},
                                             {u"restaurant_floor_pulse"_s, u"/restaurant/zone/main-dining"_s},
                                             {u"retail_floor_pulse"_s, u"/retail/zone/shop-floor"_s}};
    for (auto &[id, data] : out) {
        // Tiles without a page are passed over. The three that have one are all built from rows,
        // so there is a first row to change; adding a tile made with the grid builder to this
        // table would give it a row holding nothing but a route.
        if (!floorPages.contains(id))
            continue;
        // The JSON containers are values: what is read out is a copy. The route therefore goes
        // into the row, the row back into the array and the array back into the module's data, and
        // leaving out either of the last two steps would lose the change.
        QJsonArray items = data.value(u"previewItems"_s).toArray();
        QJsonObject first = items.at(0).toObject();
        first.insert(u"route"_s, floorPages.value(id));
        items.replace(0, first);
        data.insert(u"previewItems"_s, items);
    }
    // Each floor tile takes every size, so a resize from its menu shows.
    for (auto &[id, data] : out)
        data.insert(u"supportedSizes"_s, QJsonArray{u"small"_s, u"medium"_s, u"large"_s});
    return out;
}

} // namespace

namespace {
// Both switches belong to the process, not to one backend. modules() reads this one at each call,
// so the feed, refresh and catalogue follow a change at once, while the layout was filled when the
// routes were installed. Set it before installRoutes() for the two to agree.
bool g_oneCard = false;
// Read only by seedLayout(). A change after the routes are installed shows in the served layout
// once DELETE "/dashboard/config/customizations" has seeded it again.
bool g_hideVendors = false;

// What the user answered from the tiles: kept or discarded captures and paused or reported
// trackers leave the feed; a widget instance keeps its saved settings.
struct ReviewState {
    // The ids of captures and of trackers share this one set, so the two kinds must not use the
    // same id. Ids are only added; resetReviews() is what empties it.
    QSet<QString> handled;
    QJsonObject tasksInstance{{u"id"_s, u"wi-tasks"_s},
                              {u"synthesisFocus"_s, u"Anything that blocks Saturday's prep"_s},
                              {u"actionPolicy"_s, u"Remind me in the morning briefing"_s}};
    // Without a value once the user has cleared the subject, and then addReviews() leaves the
    // "subject" key out of the tasks card.
    std::optional<QJsonObject> tasksSubject = QJsonObject{{u"id"_s, u"s-kitchen"_s}, {u"name"_s, u"Kitchen"_s}};
    // Counts the requests to pause a tracker. Only the step from 0 to 1 matters, as the first
    // request is the one that fails.
    int pauseCalls = 0;
};

// The one state that the routes write and addReviews() reads. It is created on first use and
// shared by every backend in the process, so answers given to one show in another until
// resetReviews() is called.
ReviewState &reviews()
{
    static ReviewState state;
    return state;
}

// The approve and reject routes are registered from this list, while the captures themselves are
// written out in addReviews(). The ids must be the same in both places: a capture added only there
// would be shown but have no route to answer it.
const QStringList kCaptureIds{u"mem-1"_s, u"mem-2"_s};

// The content goes out twice, as the row's subtitle and under "meta".
QJsonObject capture(const QString &id, const QString &title, const QString &content, const QString &subject)
{
    return QJsonObject{{u"id"_s, id},
                       {u"title"_s, title},
                       {u"subtitle"_s, content},
                       {u"meta"_s, QJsonObject{{u"content"_s, content}, {u"subjectName"_s, subject}}}};
}

// A source that is being watched, with its severity in "meta". "lastError" is there only when an
// error is given, so the quiet reviews tracker has none and the broken till feed has one.
QJsonObject tracker(const QString &id, const QString &title, const QString &subtitle, const QString &severity,
                    const QString &lastError = {})
{
    QJsonObject meta{{u"severity"_s, severity}};
    if (!lastError.isEmpty())
        meta.insert(u"lastError"_s, lastError);
    return QJsonObject{{u"id"_s, id}, {u"title"_s, title}, {u"subtitle"_s, subtitle}, {u"meta"_s, meta}};
}

// The tasks card's review rows and widget instance, as the user left them.
void addReviews(QJsonObject &tasks)
{
    // Runs each time modules() builds the full set, so an answer shows in the next stream or
    // refresh. A stream built before the answer keeps the rows it had.
    const ReviewState &state = reviews();
    QJsonArray captures;
    for (const QJsonObject &c :
         {capture(u"mem-1"_s, u"Prefers fish deliveries before 9"_s,
                  u"Fish deliveries should arrive before 9:00 so prep can start on time."_s, u"Kitchen"_s),
          capture(u"mem-2"_s, u"Private dining minimum"_s, u"Private dining needs a minimum of 10 guests."_s, u""_s)})
        if (!state.handled.contains(c.value(u"id"_s).toString()))
            captures.append(c);
    QJsonArray trackers;
    for (const QJsonObject &t :
         {tracker(u"ts-reviews"_s, u"Google reviews"_s, u"No new reviews for 9 days"_s, u"quiet"_s),
          tracker(u"ts-pos"_s, u"Till sales feed"_s, u"Failing since Thursday"_s, u"broken"_s,
                  u"401 Unauthorized: token expired"_s)})
        if (!state.handled.contains(t.value(u"id"_s).toString()))
            trackers.append(t);
    // With nothing left to review, the keys are missing rather than empty arrays. After mem-1 and
    // mem-2 are both answered, the card has no "pendingMemoryCaptures" at all.
    if (!captures.isEmpty())
        tasks.insert(u"pendingMemoryCaptures"_s, captures);
    if (!trackers.isEmpty())
        tasks.insert(u"trackingHealth"_s, trackers);
    tasks.insert(u"widgetInstance"_s, state.tasksInstance);
    if (state.tasksSubject)
        tasks.insert(u"subject"_s, *state.tasksSubject);
}

} // namespace

void DashboardFixture::setOneCard(bool oneCard) { g_oneCard = oneCard; }

void DashboardFixture::setVendorsHidden(bool hidden) { g_hideVendors = hidden; }

// Builds the whole set of modules from nothing at each call, in the order the tiles get in the
// feed and the layout. The other functions match entries by module id, so an id must occur once.
// Nothing is cached, which is how the switches, the clock and the user's answers reach the next
// reply.
QList<QPair<QString, QJsonObject>> DashboardFixture::modules(const QString &subjectId, bool floors)
{
    // The one card set returns early and so leaves out the reviews, the media and the floors, even
    // when floors are asked for. Its rows are under "overdueTasks", where the full tasks card uses
    // "previewItems".
    if (g_oneCard) {
        const QJsonArray overdue{
            QJsonObject{{u"title"_s, u"Confirm Saturday's fish order"_s}, {u"priority"_s, u"HIGH"_s}}};
        return {{u"tasks"_s, QJsonObject{{u"shapeId"_s, u"tasks_list"_s},
                                         {u"overdueCount"_s, 1},
                                         {u"overdueTasks"_s, overdue},
                                         {u"supportedSizes"_s, QJsonArray{u"small"_s, u"medium"_s}}}}};
    }
    // The subject changes nothing but the caption of the analytics chart, which then ends in "this
    // branch" instead of "all branches". The figures are the same for each subject.
    const QString place = subjectId.isEmpty() ? u"all branches"_s : u"this branch"_s;
    QList<QPair<QString, QJsonObject>> out;
    out.append(
        {u"tasks"_s, QJsonObject{{u"shapeId"_s, u"tasks_list"_s},
                                 {u"overdueCount"_s, 2},
                                 {u"previewItems"_s,
                                  QJsonArray{row(u"t1"_s, u"Confirm Saturday's fish order"_s, u"Due today"_s,
                                                 chip(u"time"_s, u"11:00"_s, u"warning"_s), u"/tasks/t1"_s),
                                             row(u"t2"_s, u"Reply to the wedding enquiry"_s, u"Overdue by 1 day"_s,
                                                 chip(u"status"_s, u"Overdue"_s, u"critical"_s), u"/tasks/t2"_s),
                                             row(u"t3"_s, u"Update the winter menu photos"_s, u"Due Friday"_s)}},
                                 {u"previewRemainder"_s, 4},
                                 {u"supportedSizes"_s, QJsonArray{u"small"_s, u"medium"_s}},
                                 {u"supportsResync"_s, true}}});
    // Must directly follow the append of the tasks entry, because it changes whatever is last in
    // the list. A module appended in between would receive the captures, the trackers and the
    // widget instance instead.
    addReviews(out.last().second);
    out.append({u"calendar"_s,
                QJsonObject{{u"shapeId"_s, u"calendar_today"_s},
                            {u"previewItems"_s, QJsonArray{row(u"c1"_s, u"Supplier tasting"_s, u"10:30 · Kitchen"_s,
                                                               chip(u"time"_s, u"10:30"_s, u"info"_s)),
                                                           row(u"c2"_s, u"Staff briefing"_s, u"16:45 · Dining room"_s,
                                                               chip(u"time"_s, u"16:45"_s, u"neutral"_s))}}}});
    out.append(
        {u"analytics"_s,
         QJsonObject{
             {u"shapeId"_s, u"analytics_engagement"_s},
             {u"previewVisual"_s, QJsonObject{{u"kind"_s, u"sparkline"_s},
                                              {u"series"_s, QJsonArray{212, 240, 236, 281, 305, 298, 344}},
                                              {u"tone"_s, u"success"_s},
                                              {u"caption"_s, u"Profile visits, last 7 days, "_s + place}}},
             {u"analysis"_s, QJsonObject{{u"headline"_s, u"Visits are up 18% on last week"_s},
                                         {u"bullets"_s, QJsonArray{u"The Thursday reel brought most new visitors"_s,
                                                                   u"Weekend evenings stay the busiest"_s}}}}}});
    // The items run through the cases of a decision: q1 has context and a draft, q2 too little
    // context, q3 needs a template and has no draft, q4 is a VIP with a primary action, q5 is a
    // cold start, and q6 has a closed message window and no context text. The bulk operators cover
    // counts of 1, 3 and 0.
    out.append(
        {u"engagement_queue"_s,
         QJsonObject{
             {u"shapeId"_s, u"engagement_queue"_s},
             {u"actionQueue"_s,
              QJsonObject{
                  {u"items"_s,
                   QJsonArray{
                       QJsonObject{{u"id"_s, u"q1"_s},
                                   {u"source"_s, u"Instagram comment"_s},
                                   {u"sourceTimestamp"_s, u"2026-12-19T09:12:00Z"_s},
                                   {u"context"_s, u"Do you have a vegan option on the set menu?"_s},
                                   {u"draft"_s, u"Yes! The set menu has a vegan main and dessert."_s},
                                   {u"contextStatus"_s, u"sufficient"_s},
                                   {u"primaryAction"_s, QJsonObject{{u"label"_s, u"Reply"_s}, {u"kind"_s, u"send"_s}}}},
                       QJsonObject{{u"id"_s, u"q2"_s},
                                   {u"source"_s, u"Facebook comment"_s},
                                   {u"sourceTimestamp"_s, u"2026-12-18T18:40:00Z"_s},
                                   {u"context"_s, u"Are you open on Boxing Day?"_s},
                                   {u"draft"_s, u"We are! Lunch only, 12 to 4."_s},
                                   {u"contextStatus"_s, u"insufficient"_s}},
                       QJsonObject{{u"id"_s, u"q3"_s},
                                   {u"source"_s, u"WhatsApp message"_s},
                                   {u"sourceTimestamp"_s, u"2026-12-17T11:05:00Z"_s},
                                   {u"context"_s, u"Can I move my booking to 8?"_s},
                                   {u"contextStatus"_s, u"sufficient"_s},
                                   {u"payload"_s, QJsonObject{{u"messageMode"_s, u"template-required"_s}}}},
                       QJsonObject{{u"id"_s, u"q4"_s},
                                   {u"source"_s, u"Priya Nair"_s},
                                   {u"sourceTimestamp"_s, u"2026-12-19T08:20:00Z"_s},
                                   {u"context"_s, u"Table for our anniversary on the 31st?"_s},
                                   {u"draft"_s, u"Of course, Priya: a window table at 8 is yours."_s},
                                   {u"contextStatus"_s, u"sufficient"_s},
                                   {u"primaryAction"_s, QJsonObject{{u"label"_s, u"Reply"_s}, {u"kind"_s, u"send"_s}}},
                                   {u"payload"_s, QJsonObject{{u"vip"_s, true}, {u"messageMode"_s, u"freeform"_s}}}},
                       QJsonObject{{u"id"_s, u"q5"_s},
                                   {u"source"_s, u"New follower"_s},
                                   {u"sourceTimestamp"_s, u"2026-12-19T07:55:00Z"_s},
                                   {u"context"_s, u"Hi! Do you do private dining?"_s},
                                   {u"contextStatus"_s, u"coldStart"_s}},
                       QJsonObject{{u"id"_s, u"q6"_s},
                                   {u"source"_s, u"Old WhatsApp thread"_s},
                                   {u"sourceTimestamp"_s, u"2026-12-10T10:00:00Z"_s},
                                   {u"draft"_s, u"Thanks for visiting!"_s},
                                   {u"contextStatus"_s, u"sufficient"_s},
                                   {u"payload"_s, QJsonObject{{u"messageMode"_s, u"window-closed"_s}}}}}},
                  {u"bulkOperators"_s, QJsonArray{QJsonObject{{u"id"_s, u"approve_all"_s},
                                                              {u"label"_s, u"Approve all"_s},
                                                              {u"count"_s, 1},
                                                              {u"appliesTo"_s, u"sufficient-context"_s}},
                                                  QJsonObject{{u"id"_s, u"send_all"_s},
                                                              {u"label"_s, u"Send every draft"_s},
                                                              {u"count"_s, 3},
                                                              {u"appliesTo"_s, u"all"_s}},
                                                  QJsonObject{{u"id"_s, u"templates"_s},
                                                              {u"label"_s, u"Send templates"_s},
                                                              {u"count"_s, 0},
                                                              {u"appliesTo"_s, u"all"_s}}}},
                  {u"synthesisOnEmpty"_s, u"No comments need an answer right now."_s}}}}});
    // The stars and the curly quotes are written as escapes: the first title has five stars, the
    // second three. Two rows and a remainder of 1 stand for three reviews. The live stream on this
    // tile is added later, by addTileMedia().
    out.append(
        {u"reviews"_s,
         QJsonObject{{u"shapeId"_s, u"reviews_recent"_s},
                     {u"previewItems"_s,
                      QJsonArray{row(u"r1"_s, u"\u2605\u2605\u2605\u2605\u2605 \u201cBest risotto in town\u201d"_s,
                                     u"Google · 2 hours ago"_s, chip(u"badge"_s, u"New"_s, u"success"_s)),
                                 row(u"r2"_s, u"\u2605\u2605\u2605 \u201cLovely food, slow service\u201d"_s,
                                     u"Google · yesterday"_s, chip(u"badge"_s, u"Draft ready"_s, u"warning"_s))}},
                     {u"previewRemainder"_s, 1}}});
    // The same digest as in the briefing module, but with its audio ready from the start. The
    // duration agrees with the text of the briefing's row: 94000 ms is 1 min 34 s. seedLayout()
    // gives this module no tile.
    out.append({u"digest"_s,
                QJsonObject{{u"shapeId"_s, u"digest_daily"_s},
                            {u"playbar"_s, QJsonObject{{u"digestId"_s, u"d-2026-12-19"_s},
                                                       {u"title"_s, u"Your morning briefing"_s},
                                                       {u"audioReady"_s, true},
                                                       {u"durationMs"_s, 94000}}},
                            {u"suggestedActions"_s,
                             QJsonArray{QJsonObject{{u"title"_s, u"Post the weekend special"_s},
                                                    {u"description"_s, u"Saturdays with a post sell 20% more covers"_s},
                                                    {u"tone"_s, u"info"_s},
                                                    {u"actionLabel"_s, u"Draft post"_s},
                                                    {u"route"_s, u"/social"_s}}}}}});
    // The order of these steps matters. The two functions that follow look for entries by id and
    // need the workspace modules in the list; the floors come last, so neither of them touches a
    // floor tile and the numbering of the other tiles is the same with and without floors.
    out.append(workspaceModules());
    addTileVisuals(out);
    addTileMedia(out);
    if (floors)
        out.append(floorModules());
    return out;
}

// Wraps a module's data as the event that both the stream and a refresh send. The hash covers the
// data alone, not "computedAt", so two updates with the same content have the same hash although
// they were made at different times.
QJsonObject DashboardFixture::updateOf(const QString &moduleId, const QJsonObject &data)
{
    QJsonObject update{{u"module"_s, moduleId},
                       {u"data"_s, data},
                       {u"hash"_s, hashOf(data)},
                       {u"computedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    // The shape is copied from the data to the top of the update, and only if it is text. The
    // value() of a missing key is undefined, not a string, so such a module would go out without
    // the key.
    const QJsonValue shape = data.value(u"shapeId"_s);
    if (shape.isString())
        update.insert(u"shapeId"_s, shape);
    return update;
}

// One event for each module, then the briefing again, then "complete". Without floors that is 23
// modules, so 25 events; in the one card set there is no briefing, which leaves two. "complete"
// has to stay last, as it closes the sequence.
QList<FakeSseEvent> DashboardFixture::feed(const QString &subjectId, int pauseMs, bool floors)
{
    QList<FakeSseEvent> events;
    for (const auto &[moduleId, data] : modules(subjectId, floors))
        events.append(FakeSseEvent::json(updateOf(moduleId, data), pauseMs, u"module-update"_s));
    // The digest's audio is ready a moment later: the briefing's playbar changes in place.
    for (const auto &[moduleId, data] : modules(subjectId, floors))
        if (moduleId == u"today_briefing"_s) {
            // Works on a copy, since the loop's data is const. The playbar is read out, changed
            // and put back, which keeps its digest id and title. The update gets a new hash
            // through updateOf(), and its pause is four times the usual: 50 ms becomes 200 ms.
            QJsonObject ready = data;
            QJsonObject playbar = ready.value(u"playbar"_s).toObject();
            playbar.insert(u"audioReady"_s, true);
            ready.insert(u"playbar"_s, playbar);
            events.append(FakeSseEvent::json(updateOf(moduleId, ready), pauseMs * 4, u"module-update"_s));
        }
    events.append(FakeSseEvent(u"complete"_s, u"{}"_s, QString(), pauseMs));
    return events;
}

// Derives the default layout from modules() instead of keeping a list of its own, so a new module
// gets a tile without a change here. It is built for no particular subject, which makes no
// difference to the shapes.
QJsonArray DashboardFixture::seedLayout(bool floors)
{
    QJsonArray out;
    int order = 0;
    // With the floors the layout holds their shapes too, so their tiles can be resized.
    for (const auto &[moduleId, data] : modules({}, floors)) {
        // The digest plays in the briefing bar, not as a card of its own.
        if (moduleId == u"digest"_s)
            continue;
        // The vendors' health may start hidden: the catalogue drawer offers it back.
        out.append(QJsonObject{{u"shapeId"_s, data.value(u"shapeId"_s).toString(moduleId)},
                               {u"size"_s, order < 3 ? u"large"_s : u"medium"_s},
                               {u"order"_s, order},
                               {u"hidden"_s, g_hideVendors && moduleId == u"vendor_health"_s}});
        // Counted only for entries that were added, so leaving out the digest makes no gap. Tasks,
        // calendar and analytics get 0 to 2 and are large; reviews gets 4, and calendar_queue,
        // which follows the digest, gets 5.
        ++order;
    }
    return out;
}

// Lists each module with a readable title and a group, then appends a few entries by hand that do
// not come from modules() and test how the client reads the list.
QJsonArray DashboardFixture::catalog(bool floors)
{
    const QJsonArray seed = seedLayout(floors);
    // Compares with the default layout, not with the one the user saved, so removing a tile does
    // not change the answer. A hidden tile counts as present. Among the modules only the digest
    // comes out false, because seedLayout() skips it.
    const auto onDashboard = [&seed](const QString &shapeId) {
        for (const QJsonValue &entry : seed) {
            if (entry.toObject().value(u"shapeId"_s) == shapeId)
                return true;
        }
        return false;
    };
    QJsonArray out;
    for (const auto &[moduleId, data] : modules({}, floors)) {
        const QString shapeId = data.value(u"shapeId"_s).toString(moduleId);
        // The group is chosen from the module id, and "operating" wins when both tests hold. For
        // example inbox_queue is operating by its ending, mentions_dossier is watching by its
        // name, and vendor_health meets neither test and is general.
        const bool operating = moduleId.endsWith(u"_queue"_s) || moduleId == u"tasks"_s || moduleId == u"invoices"_s ||
                               moduleId == u"calendar"_s;
        const bool watching = moduleId.contains(u"mentions"_s) || moduleId == u"competitors"_s ||
                              moduleId == u"news_watch"_s || moduleId == u"analytics"_s;
        // The title is made from the id: "cash_position" becomes "Cash position". Writing to the
        // first character needs an id that is not empty, which holds for each id in modules().
        QString title = moduleId;
        title.replace(u'_', u' ');
        title[0] = title[0].toUpper();
        out.append(QJsonObject{{u"shapeId"_s, shapeId},
                               {u"moduleId"_s, moduleId},
                               {u"title"_s, title},
                               {u"group"_s, operating  ? u"operating"_s
                                            : watching ? u"watching"_s
                                                       : u"general"_s},
                               {u"matches"_s, QJsonArray{moduleId}},
                               {u"alreadyOnDashboard"_s, onDashboard(shapeId)}});
    }
    // Entries this client must leave out or read leniently: no module, a group in other case
    // (general), numbers among the matches, a module no provider draws.
    out.append(QJsonObject{{u"shapeId"_s, u"cash_position_weekly"_s},
                           {u"moduleId"_s, u"cash_position"_s},
                           {u"title"_s, u"Cash by week"_s},
                           {u"group"_s, u"Operating"_s},
                           {u"matches"_s, QJsonArray{2, u"accounts"_s}}});
    out.append(QJsonObject{{u"shapeId"_s, u"rota_planner"_s}, {u"title"_s, u"Rota planner"_s}});
    // This module id is not in modules(), so asking the refresh route for it gives the
    // "module-error" event.
    out.append(QJsonObject{{u"shapeId"_s, u"drone_survey"_s},
                           {u"moduleId"_s, u"drone_survey"_s},
                           {u"title"_s, u"Drone survey"_s},
                           {u"group"_s, u"operating"_s}});
    // A shape the server offers that no module of this client draws: never listed.
    out.append(QJsonObject{{u"shapeId"_s, u"weather_outlook"_s},
                           {u"title"_s, u"Weather outlook"_s},
                           {u"group"_s, u"general"_s},
                           {u"alreadyOnDashboard"_s, false}});
    return out;
}

namespace {

// A saved layout must be a list of entries with a text "shapeId" and a number "order".
bool validLayout(const QJsonValue &value)
{
    // A request without "customizations" ends here as well, because the value of a missing key is
    // undefined and not an array. An empty array passes, so a user can save a layout with no
    // tiles.
    if (!value.isArray())
        return false;
    for (const QJsonValue &entry : value.toArray()) {
        // toObject() gives an empty object for anything else, so reading it is harmless before the
        // type is tested. Size, hidden flag, repeated shapes and unknown shapes are not looked at
        // and are stored as sent.
        const QJsonObject object = entry.toObject();
        if (!entry.isObject() || !object.value(u"shapeId"_s).isString() || !object.value(u"order"_s).isDouble())
            return false;
    }
    return true;
}

} // namespace

namespace {

// Two seconds of a soft 440 Hz tone, 8 kHz mono 16-bit PCM.
QByteArray digestWav()
{
    constexpr int rate = 8000;
    // Two seconds at 8000 samples a second make 16000 samples, and at two bytes each 32000 bytes
    // of sound. With the 44 bytes of header the file has 32044.
    constexpr int samples = rate * 2;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        // The peak of 3000 is under a tenth of what 16 bits can hold (32767), which keeps the tone
        // quiet and the conversion to qint16 within range.
        const auto v = qint16(3000 * std::sin(2 * 3.14159265358979 * 440 * i / rate));
        // WAV samples are little-endian, so the low byte goes first. Writing the bytes one by one
        // gives the same file whatever the byte order of the machine.
        pcm.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    }
    QByteArray out;
    const auto u32 = [&out](quint32 v) {
        for (int b = 0; b < 4; ++b)
            out.append(char((v >> (8 * b)) & 0xFF));
    };
    const auto u16 = [&out](quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); };
    out.append("RIFF");
    // The RIFF size counts what follows this field, which is the file without its first 8 bytes:
    // 36 bytes of remaining header plus the sound, 32036 here.
    u32(36 + quint32(pcm.size()));
    out.append("WAVEfmt ");
    // The length of the format block, which the next six fields must fill exactly: format 1 for
    // PCM, one channel, the sample rate, 16000 bytes a second, 2 bytes for each sample frame and
    // 16 bits a sample. Changing the rate, the channels or the sample width means changing the
    // derived fields too.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.append("data");
    u32(quint32(pcm.size()));
    out.append(pcm);
    return out;
}

} // namespace

// Registers one route for each pair of capture and answer, four in all. The paths are fixed texts
// made from kCaptureIds, so an id outside that list has no route here.
void DashboardFixture::installReviewRoutes(FakeBackend &backend)
{
    // Keeping or discarding a memory capture answers it as a pending action.
    for (const QString &id : kCaptureIds) {
        for (const QString &verb : {u"approve"_s, u"reject"_s}) {
            // The id and the verb are captured by value, because the handler runs long after the
            // loop variables are gone.
            backend.on(u"POST"_s, u"/pending-actions/"_s + id + u'/' + verb, [id, verb](const FakeRequest &) {
                // Both answers remove the capture from the card in the same way; only the status
                // in the reply tells them apart. Repeating an answer succeeds again, since
                // inserting an id that is already in the set changes nothing.
                reviews().handled.insert(id);
                return FakeResponse::json(QJsonObject{
                    {u"status"_s, u"success"_s},
                    {u"data"_s,
                     QJsonObject{{u"id"_s, id}, {u"status"_s, verb == u"approve"_s ? u"APPROVED"_s : u"REJECTED"_s}}}});
            });
        }
    }
}

// Assigns a new state to the same object: answered rows return, the widget settings and the
// subject have their first values, and the next pause fails again. The saved layout and the two
// switches are not part of this state and stay as they are.
void DashboardFixture::resetReviews() { reviews() = ReviewState(); }

// The handlers keep the pause and the floors flag by value, so both are fixed for this backend
// from here on. The module data is not: the handlers build it when a request comes.
void DashboardFixture::installRoutes(FakeBackend &backend, int pauseMs, bool floors)
{
    installReviewRoutes(backend);
    // A tracker paused: the first try of the backend's life fails, to show the sheet's error.
    backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, [](const FakeRequest &request) {
        // The counter goes up on each request but the failing one returns before the id is
        // recorded, so the tracker stays on the card and a second try can succeed. As the counter
        // is part of the shared state, resetReviews() brings the failure back.
        if (reviews().pauseCalls++ == 0)
            return FakeResponse::json(500, QJsonObject{{u"message"_s, u"Input stream service unavailable"_s}});
        const QString id = request.param(u"id"_s);
        reviews().handled.insert(id);
        return FakeResponse::json(QJsonObject{{u"id"_s, id}, {u"status"_s, u"PAUSED"_s}});
    });
    // Unlike pausing, this succeeds at the first try. The id is not compared with the known
    // trackers; an unknown one is recorded and confirmed, and has no effect on the card.
    backend.on(u"POST"_s, u"/bios/input-streams/:id/report-broken"_s, [](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        reviews().handled.insert(id);
        return FakeResponse::json(QJsonObject{{u"id"_s, id}, {u"reported"_s, true}});
    });
    // The settings of a widget instance: only what changed is sent; null clears.
    backend.on(u"PATCH"_s, u"/dashboard/widget-instance/:id"_s, [](const FakeRequest &request) {
        ReviewState &state = reviews();
        const QString id = request.param(u"id"_s);
        // The only instance whose settings are kept is the one on the tasks card. Another id, the
        // cash card's "wi-cash" included, gets a 404 and changes nothing.
        if (id != state.tasksInstance.value(u"id"_s).toString())
            return FakeResponse::json(404, QJsonObject{{u"message"_s, u"No such widget instance"_s}});
        const QJsonObject body = request.jsonObject();
        // Three cases for each setting: a key that is missing from the body leaves the stored
        // value alone, null removes it, and anything else replaces it. A body with just
        // "actionPolicy" null therefore keeps the focus. Other keys in the body are ignored.
        for (const QString &key : {u"synthesisFocus"_s, u"actionPolicy"_s}) {
            if (!body.contains(key))
                continue;
            if (body.value(key).isNull())
                state.tasksInstance.remove(key);
            else
                state.tasksInstance.insert(key, body.value(key));
        }
        // The test for the key comes first so that a body which does not mention the subject
        // cannot clear it. Only null has an effect; a subject id that is sent leaves the stored
        // subject as it is.
        if (body.contains(u"subjectId"_s) && body.value(u"subjectId"_s).isNull())
            state.tasksSubject.reset();
        // The reply is the instance after the change. The subject is not part of it and shows in
        // the next update of the tasks module.
        return FakeResponse::json(state.tasksInstance);
    });
    // The events are built for each request, so a client that connects again gets the current
    // answers, switches and times.
    backend.on(u"GET"_s, u"/dashboard/stream"_s, [pauseMs, floors](const FakeRequest &request) {
        return FakeResponse::sse(feed(request.queryValue(u"subject_id"_s), pauseMs, floors));
    });
    // The user's layout lives as long as the backend.
    auto layout = std::make_shared<QJsonArray>(seedLayout(floors));
    // The three configuration routes share one layout through the shared pointer, which lives as
    // long as a handler holds it. Each call of installRoutes() makes its own, so two backends do
    // not share a saved layout.
    backend.on(u"GET"_s, u"/dashboard/config"_s, [layout](const FakeRequest &) {
        return FakeResponse::json(
            QJsonObject{{u"seedLayoutId"_s, u"seed-restaurant-owner"_s}, {u"customizations"_s, *layout}});
    });
    backend.on(u"PATCH"_s, u"/dashboard/config"_s, [layout](const FakeRequest &request) {
        const QJsonValue sent = request.jsonObject().value(u"customizations"_s);
        // The check runs before the assignment, so a refused request leaves the saved layout
        // untouched. An accepted one replaces the whole list: tiles that were not sent are gone,
        // so the client has to send all of them.
        if (!validLayout(sent))
            return FakeResponse::json(400, QJsonObject{{u"message"_s, u"Each widget needs a shape and an order."_s}});
        *layout = sent.toArray();
        return FakeResponse::json(QJsonObject{{u"customizations"_s, *layout}});
    });
    backend.on(u"DELETE"_s, u"/dashboard/config/customizations"_s, [layout, floors](const FakeRequest &) {
        *layout = seedLayout(floors);
        // The reply does not hold the restored layout; it is there for the next GET
        // "/dashboard/config".
        return FakeResponse::json(QJsonObject{{u"ok"_s, true}});
    });
    backend.on(u"GET"_s, u"/dashboard/widget-catalog"_s, [floors](const FakeRequest &) {
        return FakeResponse::json(QJsonObject{{u"entries"_s, catalog(floors)}});
    });
    // The path takes the module id and not the shape: "tasks" is found, "tasks_list" is not.
    backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s, [pauseMs, floors](const FakeRequest &request) {
        const QString moduleId = request.param(u"module"_s);
        for (const auto &[id, data] : modules(request.queryValue(u"subject_id"_s), floors)) {
            // Builds the full set and sends the one match in the same form as the stream, but
            // without a "complete" event after it. An id that is not found falls through to the
            // "module-error" event, whose content is plain text instead of an update.
            if (id == moduleId)
                return FakeResponse::sse({FakeSseEvent::json(updateOf(id, data), pauseMs, u"module-update"_s)});
        }
        return FakeResponse::sse(
            {FakeSseEvent(u"module-error"_s, u"Unknown module: "_s + moduleId, QString(), pauseMs)});
    });
    // A tile's "Refresh widget": the server recomputes the shape, the client then reads the module.
    backend.on(u"POST"_s, u"/dashboard/widgets/:shape/resync"_s, [pauseMs](const FakeRequest &request) {
        // Nothing is computed here and the shape is not checked; whatever name was in the path is
        // confirmed. The new data comes from the refresh request, which builds the module afresh.
        FakeResponse answer =
            FakeResponse::json(QJsonObject{{u"ok"_s, true}, {u"shapeId"_s, request.param(u"shape"_s)}});
        // Four times the pause of the stream, so 50 ms becomes 200 ms and the tile's waiting state
        // has time to be seen.
        answer.delayMs = pauseMs * 4;
        return answer;
    });
    // A digest row's audio: the address of a short WAV on this backend, fetched without a token.
    g_mediaBackend = &backend;
    backend.on(u"POST"_s, u"/digest/:id/audio"_s, [](const FakeRequest &request) {
        // The id becomes part of a path, so characters with a meaning there must be encoded: "a/b"
        // becomes "a%2Fb" and stays a single segment, which the "/digest-audio/:file" route needs
        // in order to match.
        const QString id = QString::fromUtf8(QUrl::toPercentEncoding(request.param(u"id"_s)));
        return FakeResponse::json(QJsonObject{
            {u"success"_s, true},
            {u"data"_s, QJsonObject{{u"audioUrl"_s, mediaOrigin() + u"/digest-audio/"_s + id + u".wav"_s}}}});
    });
    // The live stream's poster: a dusk gradient, drawn here.
    backend.on(u"GET"_s, u"/stream-poster.png"_s, [](const FakeRequest &) {
        // A new QImage of this kind starts with undefined pixels. The gradient fill below covers
        // the whole rectangle, so none of them are left in the poster.
        QImage image(640, 360, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 640, 360);
        g.setColorAt(0, QColor(0x2b, 0x1d, 0x4e));
        g.setColorAt(1, QColor(0xe0, 0x7a, 0x3f));
        p.fillRect(image.rect(), g);
        // Painting is ended before the image is saved, so that the encoder reads a finished
        // picture that no painter still holds.
        p.end();
        QByteArray png;
        // The buffer writes into the byte array declared before it, which therefore outlives it
        // and holds the complete PNG once the image is saved.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return FakeResponse::text(200, png, "image/png");
    });
    // The file name is not looked at: each digest gets the same tone, made anew for each request.
    backend.on(u"GET"_s, u"/digest-audio/:file"_s,
               [](const FakeRequest &) { return FakeResponse::text(200, digestWav(), "audio/wav"); });
    // The reports list a goal row looks its subject's latest report up in.
    backend.on(u"GET"_s, u"/reports"_s, [](const FakeRequest &) {
        // Two reports of different periods for one subject, so the lookup has to choose between
        // them. The group exists only for the subject that the first goal names.
        const QJsonArray reports{QJsonObject{{u"id"_s, u"rep-bistro-d"_s}, {u"period"_s, u"daily"_s}},
                                 QJsonObject{{u"id"_s, u"rep-bistro-w"_s}, {u"period"_s, u"weekly"_s}}};
        return FakeResponse::json(QJsonObject{
            {u"groups"_s, QJsonArray{QJsonObject{{u"subjectId"_s, u"subj-bistro"_s}, {u"reports"_s, reports}}}}});
    });
}

} // namespace solmek::test
