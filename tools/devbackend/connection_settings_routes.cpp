/*
 * Serves input streams and their settings from an in-memory table keyed by stream id. The two
 * lookup routes translate a connection or a product into a stream id and read that table, so a
 * patch made through the id shows up in both. Streams for ids starting with "conn_" are added on
 * first lookup, and must be looked up before they can be patched or attached. Streams of a draft
 * and the manual sync are answered from the request alone and leave the table untouched.
 */
#include "connection_settings_routes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include <memory>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

struct Streams {
    QHash<QString, QJsonObject> byId;
    // Ids of streams attached at least once; it decides between "created" and "exists" and is not
    // part of the stream JSON.
    QSet<QString> attached;
};

QJsonObject booksStream()
{
    return {{u"id"_s, u"stream-zoho-books"_s},    {u"kind"_s, u"WEBHOOK"_s},
            {u"provider"_s, u"zoho"_s},           {u"source"_s, u"books"_s},
            {u"schemaTag"_s, u"zoho.books.v1"_s}, {u"webhookMode"_s, u"AGGREGATED"_s},
            {u"aggregationWindowMinutes"_s, 15},  {u"cadenceMinutes"_s, 60},
            {u"status"_s, u"ACTIVE"_s},           {u"watchedSurfaces"_s, QJsonArray{u"invoices"_s, u"bills"_s}}};
}

QJsonObject deskStream()
{
    return {{u"id"_s, u"stream-zoho-desk"_s},    {u"kind"_s, u"POLL"_s},
            {u"provider"_s, u"zoho"_s},          {u"source"_s, u"desk"_s},
            {u"schemaTag"_s, u"zoho.desk.v1"_s}, {u"webhookMode"_s, u"AGGREGATED"_s},
            {u"aggregationWindowMinutes"_s, 10}, {u"cadenceMinutes"_s, 240},
            {u"status"_s, u"FAILED"_s},          {u"watchedSurfaces"_s, QJsonArray{u"tickets"_s}}};
}

// The stream a connected account of the accounts page reads from, made the first time it is
// asked for: its provider and source from the account's id ("conn_yt_01", "conn_new_2").
QJsonObject accountStream(const QString &connectionId)
{
    static const QHash<QString, QPair<QString, QString>> kinds{
        {u"yt"_s, {u"google"_s, u"youtube"_s}},
        {u"fb"_s, {u"facebook"_s, u"pages"_s}},
        {u"ig"_s, {u"facebook"_s, u"instagram"_s}},
        {u"gm"_s, {u"google"_s, u"gmail"_s}},
    };
    // Takes the part between the first and second underscore: "conn_yt_01" gives "yt", hence
    // google and youtube with the tag "google.youtube.v1". "conn_new_2" gives "new", which is not
    // in the table, and falls back to "connection.account.v1".
    const QPair<QString, QString> kind = kinds.value(connectionId.section(u'_', 1, 1), {u"connection"_s, u"account"_s});
    return {{u"id"_s, u"stream-"_s + connectionId},
            {u"kind"_s, u"POLL"_s},
            {u"provider"_s, kind.first},
            {u"source"_s, kind.second},
            {u"schemaTag"_s, kind.first + u'.' + kind.second + u".v1"_s},
            {u"webhookMode"_s, u"AGGREGATED"_s},
            {u"aggregationWindowMinutes"_s, 15},
            {u"cadenceMinutes"_s, 60},
            {u"status"_s, u"ACTIVE"_s},
            {u"watchedSurfaces"_s, QJsonArray{kind.second}}};
}

FakeResponse notFound() { return FakeResponse::json(404, QJsonObject{{u"error"_s, u"No input stream"_s}}); }

// Also takes the result of a failed map lookup: that is an empty id, under which no stream is
// stored, so unknown connections and products end in the 404.
FakeResponse streamOr404(const Streams &streams, const QString &id)
{
    return streams.byId.contains(id) ? FakeResponse::json(streams.byId.value(id)) : notFound();
}

} // namespace

void installConnectionSettingsRoutes(FakeBackend &backend)
{
    auto streams = std::make_shared<Streams>();
    for (const QJsonObject &stream : {booksStream(), deskStream()})
        streams->byId.insert(stream.value(u"id"_s).toString(), stream);
    // Both maps lead to the same two stream ids, so a connection and its product share one stream
    // and its changes.
    const QHash<QString, QString> byConnection{{u"conn-zoho-books"_s, u"stream-zoho-books"_s},
                                               {u"conn-zoho-desk"_s, u"stream-zoho-desk"_s}};
    const QHash<QString, QString> byProduct{{u"zoho_books"_s, u"stream-zoho-books"_s},
                                            {u"zoho_desk"_s, u"stream-zoho-desk"_s}};

    backend.on(u"GET"_s, u"/bios/input-streams/by-connection"_s, [streams, byConnection](const FakeRequest &request) {
        const QString connectionId = request.queryValue(u"connectionId"_s);
        // The accounts page's connections ("conn_…") each feed one stream.
        if (!byConnection.contains(connectionId) && connectionId.startsWith(u"conn_"_s)) {
            const QJsonObject stream = accountStream(connectionId);
            const QString id = stream.value(u"id"_s).toString();
            // Insert only when absent: overwriting here would undo earlier patches each time the
            // stream is read again.
            if (!streams->byId.contains(id))
                streams->byId.insert(id, stream);
            return streamOr404(*streams, id);
        }
        return streamOr404(*streams, byConnection.value(connectionId));
    });
    backend.on(u"GET"_s, u"/bios/input-streams/by-product"_s, [streams, byProduct](const FakeRequest &request) {
        return streamOr404(*streams, byProduct.value(request.queryValue(u"product"_s)));
    });
    backend.on(u"POST"_s, u"/bios/input-streams/:id/attach-widget"_s, [streams](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        if (!streams->byId.contains(id))
            return notFound();
        QString outcome = u"created"_s;
        // Tested before the attached set, so the desk stream answers "cloned" every time, also on
        // repeated calls.
        if (id == u"stream-zoho-desk"_s)
            outcome = u"cloned"_s;
        else if (streams->attached.contains(id))
            outcome = u"exists"_s;
        // Has to come after the outcome is chosen; otherwise the first attach would already answer
        // "exists".
        streams->attached.insert(id);
        const QString subject = request.jsonObject().value(u"subjectName"_s).toString();
        // Subject and widget ids are derived from the stream id, so repeated attaches return the
        // same ones. The subject name is echoed from the request and not stored, and
        // subjectCreated is true for "cloned" as well as "created".
        return FakeResponse::json(QJsonObject{{u"subjectId"_s, u"subject-"_s + id},
                                              {u"subjectName"_s, subject},
                                              {u"subjectCreated"_s, outcome != u"exists"_s},
                                              {u"widgetInstanceId"_s, u"widget-"_s + id},
                                              {u"shapeId"_s, u"stream-feed"_s},
                                              {u"outcome"_s, outcome}});
    });
    backend.on(u"PATCH"_s, u"/bios/input-streams/:id"_s, [streams](const FakeRequest &request) {
        const QString id = request.param(u"id"_s);
        // The streams of a strategy draft: news refuses a check more often than hourly.
        if (id.startsWith(u"draft-stream-"_s)) {
            // A missing or non-numeric cadence reads as 0, which the news stream refuses. For news
            // 59 gives 422 and 60 passes; other draft streams accept any number.
            const int minutes = request.jsonObject().value(u"cadenceMinutes"_s).toInt();
            if (id == u"draft-stream-news"_s && minutes < 60)
                return FakeResponse::json(
                    422, QJsonObject{{u"message"_s, u"News sources are read at most once an hour."_s}});
            return FakeResponse::json(QJsonObject{{u"id"_s, id}, {u"cadenceMinutes"_s, minutes}});
        }
        if (!streams->byId.contains(id))
            return notFound();
        QJsonObject stream = streams->byId.value(id);
        const QJsonObject changes = request.jsonObject();
        // Only these five keys can change; id, kind, provider, source and schemaTag stay as they
        // were, and other keys in the request are ignored without an error. Values are taken over
        // unchecked.
        for (const QString &key : {u"webhookMode"_s, u"aggregationWindowMinutes"_s, u"cadenceMinutes"_s, u"status"_s,
                                   u"watchedSurfaces"_s}) {
            if (changes.contains(key))
                stream.insert(key, changes.value(key));
        }
        // The object above is a copy, so without this insert the change would show in this reply
        // but not in later reads.
        streams->byId.insert(id, stream);
        return FakeResponse::json(stream);
    });
    // Keeps no state and doesn't check that the connection exists: every id but the broken one is
    // reported as queued, and no stream's status changes.
    backend.on(u"POST"_s, u"/connections/:id/sync-now"_s, [](const FakeRequest &request) {
        if (request.param(u"id"_s) == u"conn-broken"_s)
            return FakeResponse::json(500, QJsonObject{{u"error"_s, u"Sync could not start"_s}});
        return FakeResponse::json(QJsonObject{{u"status"_s, u"queued"_s}});
    });
}

} // namespace solmek::test
