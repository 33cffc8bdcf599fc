#pragma once

#include "models/screen_snapshot.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace solmek {

// The one-module snapshot of what a list page shows: the page's records, described by the
// page's own `itemToJson`, under `envelopeKey`.
template <typename T>
struct ContextualListInputs {
    QList<T> items;
    // The snapshot's source, naming the screen ("notes.list").
    QString source;
    QString moduleId;
    QString title;
    std::function<QJsonObject(const T &)> itemToJson;
    QString envelopeKey;
    // The summary of a non-empty list; not asked for an empty one.
    std::function<std::optional<QString>(const QList<T> &)> summaryBuilder;
    std::optional<QString> emptySummary;

    // `capturedAt` is `now` in UTC.
    ScreenSnapshot buildSnapshot(const QDateTime &now = QDateTime::currentDateTimeUtc()) const;
};

// Without records: itemCount 0, the empty summary and an empty envelope.
ScreenSnapshot contextualListSnapshot(const QString &source, const QString &moduleId, const QString &title,
                                      const QString &envelopeKey, const QJsonArray &items,
                                      const std::optional<QString> &summary, const QDateTime &now);

template <typename T>
ScreenSnapshot ContextualListInputs<T>::buildSnapshot(const QDateTime &now) const
{
    QJsonArray described;
    std::optional<QString> summary = emptySummary;
    if (!items.isEmpty()) {
        summary = summaryBuilder ? summaryBuilder(items) : std::nullopt;
        for (const T &item : items)
            described.append(itemToJson ? itemToJson(item) : QJsonObject());
    }
    return contextualListSnapshot(source, moduleId, title, envelopeKey, described, summary, now);
}

} // namespace solmek
