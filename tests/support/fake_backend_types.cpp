// Value helpers of the fake backend: request lookups, body parsing, response builders.
#include "fake_backend.h"

#include "fake_http_parsing.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek::test {

// Scans in arrival order, so the first of several equal names wins. A missing header and one sent
// with an empty value both come back empty; hasHeader() tells them apart.
QString FakeRequest::header(const QString &name) const
{
    const QByteArray key = name.toLatin1();
    for (const auto &h : headers) {
        if (h.first.compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(h.second);
    }
    return {};
}

bool FakeRequest::hasHeader(const QString &name) const
{
    const QByteArray key = name.toLatin1();
    for (const auto &h : headers) {
        if (h.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Repeated headers stay separate entries in arrival order. A single header holding a
// comma-separated list stays one entry, since nothing is split here.
QStringList FakeRequest::headerValues(const QString &name) const
{
    const QByteArray key = name.toLatin1();
    QStringList values;
    for (const auto &h : headers) {
        if (h.first.compare(key, Qt::CaseInsensitive) == 0)
            values << QString::fromUtf8(h.second);
    }
    return values;
}

// FullyDecoded turns "a%20b" into "a b", but a "+" is not converted to a space. If the key occurs
// more than once, the first value is returned.
QString FakeRequest::queryValue(const QString &key) const { return query.queryItemValue(key, QUrl::FullyDecoded); }

QJsonValue FakeRequest::json() const { return fakehttp::parseJsonValue(body); }

// The prefix test accepts any multipart subtype, not just form-data. Without a boundary the parts
// can't be told apart, so the list is empty then too.
QList<FakeMultipartPart> FakeRequest::multipart() const
{
    const QString contentType = header(QStringLiteral("Content-Type"));
    if (!contentType.trimmed().startsWith(QLatin1String("multipart/"), Qt::CaseInsensitive))
        return {};
    const QString boundary = fakehttp::headerParameters(contentType.toUtf8()).value("boundary");
    if (boundary.isEmpty())
        return {};
    return fakehttp::parseMultipart(body, boundary.toUtf8());
}

// Parses the whole body again on each call and returns a copy of the first part with that name;
// call multipart() once when several parts are needed.
std::optional<FakeMultipartPart> FakeRequest::part(const QString &name) const
{
    const auto parts = multipart();
    for (const auto &p : parts) {
        if (p.name == name)
            return p;
    }
    return std::nullopt;
}

FakeSseEvent FakeSseEvent::json(const QJsonValue &value, int delayMs, const QString &event)
{
    FakeSseEvent e;
    e.event = event;
    e.data = QString::fromUtf8(fakehttp::encodeJson(value));
    e.delayMs = delayMs;
    return e;
}

FakeSseEvent FakeSseEvent::verbatim(const QByteArray &bytes, int delayMs)
{
    FakeSseEvent e;
    e.raw = bytes;
    e.delayMs = delayMs;
    return e;
}

QByteArray FakeSseEvent::encoded() const
{
    // Raw bytes go out alone: id, event and data are ignored and no closing blank line is added.
    // Empty raw falls through to the normal encoding.
    if (!raw.isEmpty())
        return raw;
    QByteArray out;
    if (!id.isEmpty())
        out += "id: " + id.toUtf8() + '\n';
    if (!event.isEmpty())
        out += "event: " + event.toUtf8() + '\n';
    // "a\nb" becomes "data: a" and "data: b". Empty data still splits into one empty string, so a
    // "data: " line is written. The blank line added afterwards is what ends the event for the
    // client.
    const QStringList lines = data.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        out += "data: " + line.toUtf8() + '\n';
    out += '\n';
    return out;
}

FakeResponse FakeResponse::json(int status, const QJsonValue &value)
{
    FakeResponse r;
    r.status = status;
    r.body = fakehttp::encodeJson(value);
    r.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
    return r;
}

FakeResponse FakeResponse::text(int status, const QByteArray &body, const QByteArray &contentType)
{
    FakeResponse r;
    r.status = status;
    r.body = body;
    if (!contentType.isEmpty())
        r.headers.append({QByteArray("Content-Type"), contentType});
    return r;
}

FakeResponse FakeResponse::empty(int status)
{
    FakeResponse r;
    r.status = status;
    return r;
}

FakeResponse FakeResponse::sse(const QList<FakeSseEvent> &events, int closeAbruptlyAfter)
{
    FakeResponse r;
    r.isSse = true;
    r.events = events;
    r.closeAbruptlyAfter = closeAbruptlyAfter;
    return r;
}

FakeResponse FakeResponse::dropped()
{
    FakeResponse r;
    r.status = 0;
    r.dropConnection = true;
    return r;
}

// Replaces the first header of that name in place, keeping its spelling, so
// json(v).withHeader("content-type", "text/html") still has one Content-Type. To send duplicates,
// append to `headers` directly. The returned reference is to this object, so copy the result when
// chaining on a temporary.
FakeResponse &FakeResponse::withHeader(const QByteArray &name, const QByteArray &value)
{
    for (auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return *this;
        }
    }
    headers.append(qMakePair(name, value));
    return *this;
}

FakeResponse &FakeResponse::withDelay(int ms)
{
    delayMs = ms;
    return *this;
}

FakeResponse &FakeResponse::keepingOpen()
{
    keepOpen = true;
    return *this;
}

} // namespace solmek::test
