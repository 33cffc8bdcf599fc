/*
 * Splits route patterns and locations into segments and compares them one by one. Empty segments
 * are dropped on both sides, so leading, trailing and doubled slashes make no difference to a
 * match.
 */
#include "platform/router/route_pattern.h"

#include <QUrl>

namespace solmek {

RoutePattern::RoutePattern(const QString &pattern) : m_text(pattern)
{
    for (const QString &part : pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A lone ":" has no name and is taken as fixed text.
        if (part.startsWith(QLatin1Char(':')) && part.size() > 1)
            m_segments.append({true, part.mid(1)});
        else
            m_segments.append({false, part});
    }
}

std::optional<RoutePattern::PrefixMatch> RoutePattern::matchPrefix(const QStringList &segments, int offset) const
{
    // Guards the indexing below. An empty pattern such as "/" passes at the end too and consumes 0
    // segments, so it is a prefix of any location.
    if (offset + m_segments.size() > segments.size())
        return std::nullopt;
    PrefixMatch match;
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        const Segment &segment = m_segments.at(i);
        const QString &value = segments.at(offset + i);
        if (segment.parameter)
            match.parameters.insert(segment.text, value);
        else if (segment.text != value)
            return std::nullopt;
    }
    match.consumed = int(m_segments.size());
    return match;
}

QStringList RoutePattern::parameterNames() const
{
    QStringList names;
    for (const Segment &segment : m_segments) {
        if (segment.parameter)
            names.append(segment.text);
    }
    return names;
}

QStringList RoutePattern::locationSegments(const QString &encodedPath)
{
    QStringList segments;
    // Splitting comes before decoding, so an encoded slash stays inside its segment: "/a%2Fb/c"
    // gives "a/b" and "c".
    for (const QString &part : encodedPath.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        segments.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return segments;
}

QString RoutePattern::join(const QString &parent, const QString &child)
{
    // An absolute child replaces the parent instead of being added to it.
    if (child.startsWith(QLatin1Char('/')) || parent.isEmpty())
        return child;
    if (parent.endsWith(QLatin1Char('/')))
        return parent + child;
    return parent + QLatin1Char('/') + child;
}

} // namespace solmek
