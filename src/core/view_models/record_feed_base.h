#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace solmek {

// The signals of a RecordFeed<T>. The record travels in a QVariant because a template cannot
// declare signals; RecordFeed<T>::onUpserted hands listeners the typed record. Listeners are
// plain connections with a context object, so one destroyed while a publish runs is skipped.
class RecordFeedBase : public QObject {
    Q_OBJECT
public:
    explicit RecordFeedBase(QObject *parent = nullptr);
    ~RecordFeedBase() override;

Q_SIGNALS:
    // A confirmed write created or changed a record; `record` holds the feed's T.
    void upserted(const QVariant &record);
    // A confirmed delete removed the record with this id.
    void removed(const QString &id);
};

} // namespace solmek
