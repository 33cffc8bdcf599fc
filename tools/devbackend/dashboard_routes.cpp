// The devbackend's dashboard: module data for a small restaurant business.
#include "dashboard_routes.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

QJsonObject row(const QString &id, const QString &title, const QString &subtitle, const QJsonObject &trailing = {},
                const QString &route = {})
{
    QJsonObject out{{u"id"_s, id}, {u"title"_s, title}, {u"subtitle"_s, subtitle}};
    if (!trailing.isEmpty())
        out.insert(u"trailing"_s, trailing);
    if (!route.isEmpty())
        out.insert(u"route"_s, route);
    return out;
}

QJsonObject chip(const QString &kind, const QJsonValue &value, const QString &tone)
{
    return QJsonObject{{u"kind"_s, kind}, {u"value"_s, value}, {u"tone"_s, tone}};
}

QString hashOf(const QJsonObject &data)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(data).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
            .toHex()
            .left(16));
}

} // namespace

QList<QPair<QString, QJsonObject>> DashboardFixture::modules(const QString &subjectId)
{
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
    out.append(
        {u"engagement_queue"_s,
         QJsonObject{
             {u"shapeId"_s, u"engagement_queue"_s},
             {u"actionQueue"_s,
              QJsonObject{{u"items"_s,
                           QJsonArray{QJsonObject{
                               {u"id"_s, u"q1"_s},
                               {u"source"_s, u"Instagram comment"_s},
                               {u"sourceTimestamp"_s, u"2026-12-19T09:12:00Z"_s},
                               {u"context"_s, u"Do you have a vegan option on the set menu?"_s},
                               {u"draft"_s, u"Yes! The set menu has a vegan main and dessert."_s},
                               {u"contextStatus"_s, u"sufficient"_s},
                               {u"primaryAction"_s, QJsonObject{{u"label"_s, u"Reply"_s}, {u"kind"_s, u"send"_s}}}}}},
                          {u"bulkOperators"_s, QJsonArray{QJsonObject{{u"id"_s, u"approve_all"_s},
                                                                      {u"label"_s, u"Approve all"_s},
                                                                      {u"count"_s, 1},
                                                                      {u"appliesTo"_s, u"sufficient-context"_s}}}},
                          {u"synthesisOnEmpty"_s, u"No comments need an answer right now."_s}}}}});
    out.append(
        {u"reviews"_s,
         QJsonObject{{u"shapeId"_s, u"reviews_recent"_s},
                     {u"previewItems"_s,
                      QJsonArray{row(u"r1"_s, u"\u2605\u2605\u2605\u2605\u2605 \u201cBest risotto in town\u201d"_s,
                                     u"Google · 2 hours ago"_s, chip(u"badge"_s, u"New"_s, u"success"_s)),
                                 row(u"r2"_s, u"\u2605\u2605\u2605 \u201cLovely food, slow service\u201d"_s,
                                     u"Google · yesterday"_s, chip(u"badge"_s, u"Draft ready"_s, u"warning"_s))}},
                     {u"previewRemainder"_s, 1}}});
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
    return out;
}

QJsonObject DashboardFixture::updateOf(const QString &moduleId, const QJsonObject &data)
{
    QJsonObject update{{u"module"_s, moduleId},
                       {u"data"_s, data},
                       {u"hash"_s, hashOf(data)},
                       {u"computedAt"_s, QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    const QJsonValue shape = data.value(u"shapeId"_s);
    if (shape.isString())
        update.insert(u"shapeId"_s, shape);
    return update;
}

QList<FakeSseEvent> DashboardFixture::feed(const QString &subjectId, int pauseMs)
{
    QList<FakeSseEvent> events;
    for (const auto &[moduleId, data] : modules(subjectId))
        events.append(FakeSseEvent::json(updateOf(moduleId, data), pauseMs, u"module-update"_s));
    events.append(FakeSseEvent(u"complete"_s, u"{}"_s, QString(), pauseMs));
    return events;
}

void DashboardFixture::installRoutes(FakeBackend &backend, int pauseMs)
{
    backend.on(u"GET"_s, u"/dashboard/stream"_s, [pauseMs](const FakeRequest &request) {
        return FakeResponse::sse(feed(request.queryValue(u"subject_id"_s), pauseMs));
    });
    backend.on(u"GET"_s, u"/dashboard/refresh/:module"_s, [pauseMs](const FakeRequest &request) {
        const QString moduleId = request.param(u"module"_s);
        for (const auto &[id, data] : modules(request.queryValue(u"subject_id"_s))) {
            if (id == moduleId)
                return FakeResponse::sse({FakeSseEvent::json(updateOf(id, data), pauseMs, u"module-update"_s)});
        }
        return FakeResponse::sse(
            {FakeSseEvent(u"module-error"_s, u"Unknown module: "_s + moduleId, QString(), pauseMs)});
    });
}

} // namespace solmek::test
