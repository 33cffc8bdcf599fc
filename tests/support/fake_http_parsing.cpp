/*
 * Takes HTTP heads, multipart bodies and header values apart for the fake backend, and converts
 * JSON values to and from bytes. The functions keep no state and read no socket, so the caller
 * passes in the complete head or body. parseHead and parseMultipart both rely on parseHeaderLines,
 * and parseMultipart also sends Content-Disposition through headerParameters to get the part's
 * names. Bad input makes parseHead return false, while parseMultipart returns the parts it
 * completed and parseJsonValue returns Null.
 */
#include "fake_http_parsing.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

namespace solmek::test::fakehttp {

QByteArray encodeJson(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    if (value.isUndefined())
        return "null";
    // Scalars: QJsonDocument only holds containers, so wrap and unwrap.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // Drops the brackets of the one-element array: true is wrapped as [true], and cutting one byte
    // from each end leaves true.
    return wrapped.mid(1, wrapped.size() - 2);
}

QJsonValue parseJsonValue(const QByteArray &text)
{
    if (text.trimmed().isEmpty())
        return QJsonValue(QJsonValue::Null);
    QJsonParseError error{};
    // The brackets let a bare scalar parse, as 5 becomes [5]. They would also let "1,2" through as
    // two elements, which is why the size must be exactly 1.
    const QJsonDocument doc = QJsonDocument::fromJson("[" + text + "]", &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1)
        return QJsonValue(QJsonValue::Null);
    return doc.array().at(0);
}

namespace {

// Splits on ';' outside double quotes.
QList<QByteArray> splitParameters(const QByteArray &value)
{
    QList<QByteArray> out;
    QByteArray current;
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char ch = value.at(i);
        // Inside quotes a backslash and the byte after it are copied as a pair, so an escaped
        // quote does not end the quoted text and a ';' behind it does not split. The backslash
        // stays in; unquote removes it later.
        if (quoted && ch == '\\' && i + 1 < value.size()) {
            current += ch;
            current += value.at(++i);
            continue;
        }
        if (ch == '"')
            quoted = !quoted;
        if (ch == ';' && !quoted) {
            out << current.trimmed();
            current.clear();
            continue;
        }
        current += ch;
    }
    // The last piece has no ';' after it and is added here, so the result holds at least one piece
    // even for empty input.
    out << current.trimmed();
    return out;
}

QString unquote(const QByteArray &raw)
{
    QByteArray v = raw.trimmed();
    // The size check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) {
        v = v.mid(1, v.size() - 2);
        QByteArray plain;
        // Each backslash is dropped and the byte after it kept, so a\"b becomes a"b. A backslash
        // at the very end has nothing to escape and stays.
        for (qsizetype i = 0; i < v.size(); ++i) {
            if (v.at(i) == '\\' && i + 1 < v.size())
                ++i;
            plain += v.at(i);
        }
        v = plain;
    }
    return QString::fromUtf8(v);
}

FakeHeaders parseHeaderLines(const QList<QByteArray> &lines, bool *ok)
{
    FakeHeaders headers;
    *ok = true;
    for (const QByteArray &line : lines) {
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // Rejects a line without a colon and one with an empty name. Only the first colon splits,
        // so "Host: localhost:80" gives the value "localhost:80". On failure the headers read so
        // far are returned with *ok false.
        if (colon <= 0) {
            *ok = false;
            return headers;
        }
        headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return headers;
}

} // namespace

QHash<QByteArray, QString> headerParameters(const QByteArray &value)
{
    QHash<QByteArray, QString> params;
    const auto pieces = splitParameters(value);
    // Piece 0 is the main value, such as form-data, so parameters start at index 1.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray &piece = pieces.at(i);
        const qsizetype eq = piece.indexOf('=');
        if (eq <= 0)
            continue;
        QByteArray key = piece.left(eq).trimmed().toLower();
        QByteArray raw = piece.mid(eq + 1);
        if (key.endsWith('*')) {
            // RFC 5987: charset'language'percent-encoded
            key.chop(1);
            // Finds the second apostrophe and decodes what follows: in UTF-8''a%20b.txt the
            // apostrophes are at 5 and 6, and the rest gives "a b.txt". Without apostrophes second
            // is -1, so mid(0) takes the whole value.
            const qsizetype second = raw.indexOf('\'', raw.indexOf('\'') + 1);
            // insert overwrites, while the plain form below is added only if its key is absent. So
            // filename* wins over filename whichever comes first, and among plain duplicates the
            // first wins.
            params.insert(key, QUrl::fromPercentEncoding(raw.mid(second + 1).trimmed()));
            continue;
        }
        if (!params.contains(key))
            params.insert(key, unquote(raw));
    }
    return params;
}

QList<FakeMultipartPart> parseMultipart(const QByteArray &body, const QByteArray &boundary)
{
    QList<FakeMultipartPart> parts;
    const QByteArray delimiter = "--" + boundary;
    qsizetype pos = body.indexOf(delimiter);
    if (pos < 0)
        return parts;
    pos += delimiter.size();
    while (pos < body.size()) {
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and stays out of the content. The content itself may hold line breaks.
        // A part with no delimiter after it is dropped.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        bool ok = true;
        FakeMultipartPart part;
        // Splitting on '\n' leaves a '\r' at the end of each line, which parseHeaderLines trims
        // off the value.
        part.headers = parseHeaderLines(body.mid(pos, headerEnd - pos).split('\n'), &ok);
        for (auto &h : part.headers)
            h.second = h.second.trimmed();
        part.content = body.mid(headerEnd + 4, next - headerEnd - 4);
        for (const auto &h : std::as_const(part.headers)) {
            if (h.first.compare("Content-Disposition", Qt::CaseInsensitive) == 0) {
                const auto params = headerParameters(h.second);
                part.name = params.value("name");
                part.fileName = params.value("filename");
            } else if (h.first.compare("Content-Type", Qt::CaseInsensitive) == 0) {
                part.contentType = QString::fromUtf8(h.second);
            }
        }
        parts << part;
        // Skips the line break (2 bytes) and the delimiter, so the next round starts right behind
        // it and can tell a closing "--" from another part.
        pos = next + 2 + delimiter.size();
    }
    return parts;
}

// The request is filled in as parsing goes on, so after a false result it may be partly set and
// should not be used.
bool parseHead(const QByteArray &head, FakeRequest &request)
{
    QList<QByteArray> lines = head.split('\n');
    for (auto &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    if (lines.isEmpty())
        return false;
    const QList<QByteArray> parts = lines.takeFirst().split(' ');
    if (parts.size() != 3 || parts.at(0).isEmpty() || parts.at(1).isEmpty() || !parts.at(2).startsWith("HTTP/"))
        return false;
    request.method = QString::fromLatin1(parts.at(0));
    request.target = parts.at(1);
    request.httpVersion = parts.at(2);

    QByteArray target = request.target;
    if (!target.startsWith('/')) {
        // Absolute form (proxies); keep only path and query.
        const QUrl url = QUrl::fromEncoded(target);
        if (!url.isValid())
            return false;
        target = url.path(QUrl::FullyEncoded).toUtf8();
        if (target.isEmpty())
            target = "/";
        if (url.hasQuery())
            target += "?" + url.query(QUrl::FullyEncoded).toUtf8();
    }
    const qsizetype q = target.indexOf('?');
    // The split at '?' comes before decoding, so an encoded %3F stays in the path instead of
    // starting the query.
    request.path = QUrl::fromPercentEncoding(q < 0 ? target : target.left(q));
    request.query = QUrlQuery(q < 0 ? QString() : QString::fromUtf8(target.mid(q + 1)));

    bool ok = true;
    request.headers = parseHeaderLines(lines, &ok);
    return ok;
}

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 202: return "Accepted";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 410: return "Gone";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 423: return "Locked";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    // Keeps the phrase non-empty for codes not listed, so 418 gives "Status".
    default: return "Status";
    }
}

} // namespace solmek::test::fakehttp
