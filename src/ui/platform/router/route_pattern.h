#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// A route's path pattern: fixed segments and ":name" parameters, each standing for one
// non-empty segment of the location.
class RoutePattern {
public:
    RoutePattern() = default;
    explicit RoutePattern(const QString &pattern);

    struct PrefixMatch {
        int consumed = 0;
        QHash<QString, QString> parameters;
    };
    // Matches the pattern against the decoded location segments from `offset` on.
    std::optional<PrefixMatch> matchPrefix(const QStringList &segments, int offset) const;

    const QString &text() const { return m_text; }
    QStringList parameterNames() const;

    // The decoded segments of a location path ("/a//b/" gives a, b).
    static QStringList locationSegments(const QString &encodedPath);
    // "/team" + "member/:userId" gives "/team/member/:userId".
    static QString join(const QString &parent, const QString &child);

private:
    struct Segment {
        bool parameter = false;
        QString text; // the fixed text, or the parameter's name
    };
    QString m_text;
    QList<Segment> m_segments;
};

} // namespace solmek
