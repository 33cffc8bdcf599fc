#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace solmek {

// What a page builder or a redirect learns about the location being shown.
struct RouterState {
    QUrl uri;                               // path and query of the location
    QHash<QString, QString> pathParameters; // decoded values of the ":name" segments
    QString fullPath;                       // full pattern of the match ("/tasks/:taskId"); empty when unmatched
    QString matchedLocation;                // the path that matched, without the query
    QVariant extra;                         // whatever the navigation passed along
    QString pageKey;                        // the key the built page takes as its own
    QString error;                          // set when no page matched the location
    QString name;                           // the name a page was pushed under; empty for a location

    // "/path?query", as the location was given (encoded).
    QString location() const;
    QString path() const { return uri.path(); }

    QString pathParameter(const QString &name, const QString &fallback = {}) const
    {
        return pathParameters.value(name, fallback);
    }
    // Query values decoded like a browser form: "+" is a space, "%2B" a plus.
    std::optional<QString> queryParameter(const QString &name) const;
    QString queryParameter(const QString &name, const QString &fallback) const
    {
        return queryParameter(name).value_or(fallback);
    }
    QList<QPair<QString, QString>> queryParameters() const;

    // The extra, only when it holds exactly the expected type.
    template <typename T>
    std::optional<T> extraAs() const
    {
        if (extra.metaType() == QMetaType::fromType<T>())
            return extra.value<T>();
        return std::nullopt;
    }
};

// Turns a location text ("/tasks/12?filter=mine") into the URI the router works with.
QUrl parseRouterLocation(const QString &location);
// The comparable text of a location: its path (without trailing "/") and query.
QString normalizedRouterLocation(const QUrl &uri);

} // namespace solmek
