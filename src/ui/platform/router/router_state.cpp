/*
 * Converts between location text and the QUrl that a RouterState carries, and reads decoded query
 * values from it. Parsing and normalizing both stay in the encoded form, and the query is split
 * into names and values before either is decoded, so an encoded "&" or "=" inside a value never
 * acts as a separator.
 */
#include "platform/router/router_state.h"

namespace solmek {

namespace {
QString decodeFormComponent(QString text)
{
    // Plus signs must be replaced before percent-decoding: "a+b%2Bc" gives "a b+c", while the
    // other order would turn the encoded plus into a space as well.
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}
} // namespace

QString RouterState::location() const { return normalizedRouterLocation(uri); }

QList<QPair<QString, QString>> RouterState::queryParameters() const
{
    QList<QPair<QString, QString>> items;
    const QString query = uri.query(QUrl::FullyEncoded);
    if (query.isEmpty())
        return items;
    for (const QString &part : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates: "a=b=c" gives the name "a" and the value "b=c". A part
        // without one, like "flag", gets a null value.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0)
            items.append({decodeFormComponent(part), QString()});
        else
            items.append({decodeFormComponent(part.left(eq)), decodeFormComponent(part.mid(eq + 1))});
    }
    return items;
}

std::optional<QString> RouterState::queryParameter(const QString &name) const
{
    // The last value wins when a name repeats, as with a browser's query map.
    std::optional<QString> found;
    for (const auto &item : queryParameters()) {
        if (item.first == name)
            found = item.second;
    }
    return found;
}

QUrl parseRouterLocation(const QString &location)
{
    QString text = location.trimmed();
    if (text.isEmpty())
        text = QStringLiteral("/");
    // Only path, query and fragment: a scheme or host in a location is not ours to follow.
    QUrl url(text, QUrl::TolerantMode);
    QUrl result;
    QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    result.setPath(path, QUrl::TolerantMode);
    if (url.hasQuery())
        result.setQuery(url.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    if (url.hasFragment())
        result.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::TolerantMode);
    return result;
}

QString normalizedRouterLocation(const QUrl &uri)
{
    QString path = uri.path(QUrl::FullyEncoded);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path.isEmpty())
        path = QStringLiteral("/");
    QString text = path;
    // An empty query is dropped, so "/a?" compares equal to "/a"; a fragment stays in the text and
    // tells two locations apart.
    if (uri.hasQuery() && !uri.query(QUrl::FullyEncoded).isEmpty())
        text += QLatin1Char('?') + uri.query(QUrl::FullyEncoded);
    if (uri.hasFragment())
        text += QLatin1Char('#') + uri.fragment(QUrl::FullyEncoded);
    return text;
}

} // namespace solmek
