#pragma once

#include "view_models/record_feed_base.h"

#include <QMetaType>
#include <QVariant>

#include <utility>

namespace solmek {

// The changes of one resource as its service confirmed them: after a write answered, the
// service publishes the record (or the id it deleted), and every model that follows the feed
// applies it by key, so open views agree without a re-read.
template <typename T>
class RecordFeed : public RecordFeedBase {
public:
    using RecordFeedBase::RecordFeedBase;

    void publishUpserted(const T &record) { Q_EMIT upserted(QVariant::fromValue(record)); }
    void publishRemoved(const QString &id) { Q_EMIT removed(id); }

    // Calls `listener(const T &)` for each record published until `context` is destroyed.
    template <typename F>
    QMetaObject::Connection onUpserted(const QObject *context, F listener)
    {
        return connect(this, &RecordFeedBase::upserted, context,
                       [listener = std::move(listener)](const QVariant &value) {
                           if (const T *record = recordIn(value))
                               listener(*record);
                       });
    }
    // Calls `listener(const QString &id)` for each removal until `context` is destroyed.
    template <typename F>
    QMetaObject::Connection onRemoved(const QObject *context, F listener)
    {
        return connect(this, &RecordFeedBase::removed, context, std::move(listener));
    }

    // The record an `upserted` signal carries; null for a value of another type.
    static const T *recordIn(const QVariant &value)
    {
        if (value.metaType() != QMetaType::fromType<T>())
            return nullptr;
        return static_cast<const T *>(value.constData());
    }
};

} // namespace solmek
