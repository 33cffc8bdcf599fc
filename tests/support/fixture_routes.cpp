/*
 * Turns a JSON list of routes into handlers on a FakeBackend. install reads the file and passes
 * its bytes to installJson, which checks every entry with parseRoute before registering any. Each
 * handler owns a copy of its FixtureRoute and calls respond for each request, which fills
 * placeholders through render and builds the response. Error text gains context on its way up: the
 * event index, then the route index, then the file name.
 */
#include "fixture_routes.h"

#include "fake_http_parsing.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace solmek::test {

namespace {

struct FixtureRoute {
    QString method;
    QString path;
    int status = 200;
    bool hasBody = false;
    QJsonValue body;
    int delayMs = 0;
    FakeHeaders headers;
    bool isSse = false;
    QList<QJsonObject> events;
    int closeAbruptlyAfter = -1;
};

// A missing key is not an error: *out keeps the default the caller put there. On false, *why is
// set and *out is unchanged.
bool readInt(const QJsonObject &o, const QString &key, int min, int max, int *out, QString *why)
{
    if (!o.contains(key))
        return true;
    const QJsonValue v = o.value(key);
    const double d = v.toDouble(-1);
    if (!v.isDouble() || d != static_cast<int>(d) || d < min || d > max) {
        *why = QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(key).arg(min).arg(max);
        return false;
    }
    *out = static_cast<int>(d);
    return true;
}

std::optional<FixtureRoute> parseRoute(const QJsonValue &value, QString *why)
{
    if (!value.isObject()) {
        *why = QStringLiteral("must be an object");
        return std::nullopt;
    }
    const QJsonObject o = value.toObject();
    FixtureRoute r;
    r.method = o.value(QLatin1String("method")).toString().toUpper();
    // A missing or non-string method reads as an empty string, so this one check covers those
    // cases too. The same holds for the path below.
    if (r.method.isEmpty() || r.method.contains(QLatin1Char(' '))) {
        *why = QStringLiteral("\"method\" must be a method name such as \"GET\"");
        return std::nullopt;
    }
    r.path = o.value(QLatin1String("path")).toString();
    if (!r.path.startsWith(QLatin1Char('/'))) {
        *why = QStringLiteral("\"path\" must start with \"/\"");
        return std::nullopt;
    }
    // The chain stops at the first failure, so *why describes the first bad field.
    if (!readInt(o, QStringLiteral("status"), 100, 599, &r.status, why) ||
        !readInt(o, QStringLiteral("delayMs"), 0, 600000, &r.delayMs, why) ||
        !readInt(o, QStringLiteral("closeAbruptlyAfter"), -1, 1000000, &r.closeAbruptlyAfter, why))
        return std::nullopt;
    // Presence is stored apart from the value, so "body": null answers with a JSON null while a
    // missing body gives an empty response.
    r.hasBody = o.contains(QLatin1String("body"));
    r.body = o.value(QLatin1String("body"));
    if (o.contains(QLatin1String("headers"))) {
        if (!o.value(QLatin1String("headers")).isObject()) {
            *why = QStringLiteral("\"headers\" must be an object of strings");
            return std::nullopt;
        }
        const QJsonObject headers = o.value(QLatin1String("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it) {
            const QString text = it.value().toString();
            // A header ends at its line break, so a value containing one would spill into a
            // further header line.
            if (!it.value().isString() || text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
                *why = QStringLiteral("header \"%1\" must be a one-line string").arg(it.key());
                return std::nullopt;
            }
            r.headers.append({it.key().toLatin1(), text.toUtf8()});
        }
    }
    if (o.contains(QLatin1String("events"))) {
        if (!o.value(QLatin1String("events")).isArray()) {
            *why = QStringLiteral("\"events\" must be a list");
            return std::nullopt;
        }
        r.isSse = true;
        const QJsonArray events = o.value(QLatin1String("events")).toArray();
        for (qsizetype i = 0; i < events.size(); ++i) {
            // Read only to check its range; the event is stored as its JSON object, and respond
            // takes the delay from there.
            int delay = 0;
            // A non-object fails before readInt runs, so *why is still empty and the message falls
            // back to "must be an object". This relies on the caller passing in an empty *why, as
            // installJson does for each route.
            if (!events.at(i).isObject() ||
                !readInt(events.at(i).toObject(), QStringLiteral("delayMs"), 0, 600000, &delay, why)) {
                *why = QStringLiteral("event %1: %2")
                           .arg(i)
                           .arg(why->isEmpty() ? QStringLiteral("must be an object") : *why);
                return std::nullopt;
            }
            r.events << events.at(i).toObject();
        }
    }
    return r;
}

FakeResponse respond(const FixtureRoute &route, const FakeRequest &request)
{
    FakeResponse response;
    // Events take precedence: a route that has both "events" and "body" answers with the stream.
    if (route.isSse) {
        QList<FakeSseEvent> events;
        for (const QJsonObject &e : route.events) {
            const QJsonValue data = e.value(QLatin1String("data"));
            // String data is sent as it is, so "hi" goes out as hi without quotes, while other
            // values are sent as JSON text, such as {"a":1}. Placeholders are filled in the data
            // but not in the event name or id.
            FakeSseEvent event(e.value(QLatin1String("event")).toString(),
                               data.isString()
                                   ? FixtureRoutes::render(data.toString(), request)
                                   : QString::fromUtf8(fakehttp::encodeJson(FixtureRoutes::render(data, request))),
                               e.value(QLatin1String("id")).toString(), e.value(QLatin1String("delayMs")).toInt());
            events << event;
        }
        response = FakeResponse::sse(events, route.closeAbruptlyAfter);
        response.status = route.status;
    } else if (route.hasBody) {
        response = FakeResponse::json(route.status, FixtureRoutes::render(route.body, request));
    } else {
        response = FakeResponse::empty(route.status);
    }
    // Headers and delay are applied last, because each branch above replaces the whole response
    // and would discard them.
    for (const auto &h : route.headers)
        response.withHeader(h.first, h.second);
    response.delayMs = route.delayMs;
    return response;
}

} // namespace

QString FixtureRoutes::render(const QString &text, const FakeRequest &request)
{
    // Spaces inside the braces are allowed, so {{ id }} works like {{id}}. Text that does not fit
    // the pattern, such as {{a-b}}, is left as written.
    static const QRegularExpression placeholder(QStringLiteral("\\{\\{\\s*([A-Za-z0-9_]+)\\s*\\}\\}"));
    if (!text.contains(QLatin1String("{{")))
        return text;
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(text);
    // Copies the text between matches and puts a value in place of each match. With id = 7,
    // "a{{id}}b" yields "a", then "7", then the tail "b" from index 7. Inserted values are not
    // scanned again, so a value that itself contains {{x}} stays as it is.
    while (it.hasNext()) {
        const auto match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        out += request.params.contains(name) ? request.params.value(name) : request.queryValue(name);
        last = match.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

// Walks arrays and objects recursively and rebuilds them. A string stays a string, so "{{id}}"
// with id 7 becomes "7" and not the number 7. Object keys are copied without filling placeholders.
QJsonValue FixtureRoutes::render(const QJsonValue &value, const FakeRequest &request)
{
    if (value.isString())
        return render(value.toString(), request);
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &v : value.toArray())
            out.append(render(v, request));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject o = value.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            out.insert(it.key(), render(it.value(), request));
        return out;
    }
    return value;
}

std::optional<int> FixtureRoutes::installJson(FakeBackend &backend, const QByteArray &json, QString *error)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not valid JSON at offset %1: %2").arg(parseError.offset).arg(parseError.errorString());
        return std::nullopt;
    }
    if (!doc.isArray()) {
        *error = QStringLiteral("must hold a list of routes");
        return std::nullopt;
    }
    // Routes are collected here first and registered in a second loop, so an error in the last
    // entry still leaves the backend untouched.
    QList<FixtureRoute> routes;
    const QJsonArray list = doc.array();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QString why;
        const auto route = parseRoute(list.at(i), &why);
        if (!route) {
            *error = QStringLiteral("route %1: %2").arg(i).arg(why);
            return std::nullopt;
        }
        routes << *route;
    }
    for (const FixtureRoute &route : std::as_const(routes)) {
        // The route is captured by value because the list is gone once this function returns,
        // while the handler runs later.
        backend.on(route.method, route.path, [route](const FakeRequest &request) { return respond(route, request); });
    }
    // An empty list is valid and returns 0, so callers must test the optional itself and not the
    // number in it.
    return static_cast<int>(routes.size());
}

std::optional<int> FixtureRoutes::install(FakeBackend &backend, const QString &filePath, QString *error)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(filePath, file.errorString());
        return std::nullopt;
    }
    QString why;
    const auto count = installJson(backend, file.readAll(), &why);
    // *error is written only on failure; after a success it keeps whatever the caller had in it.
    if (!count)
        *error = QStringLiteral("%1: %2").arg(QFileInfo(filePath).fileName(), why);
    return count;
}

} // namespace solmek::test
