#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// One item of the memory inventory: a capture waiting for review, a playbook rule or a brief.
struct MemoryNote {
    QString id;
    QString title = QStringLiteral("(Untitled)");
    QString content;
    QStringList tags;
    QStringList playbookTags;
    QDateTime updatedAt;
    std::optional<QString> source;
    std::optional<QString> subjectId;

    // "id", "title", "content", "updatedAt", "source" and "subjectId" must be text (or absent or
    // null), "tags" and "playbookTags" lists; any other type throws JsonRecordError. The title is
    // trimmed ("(Untitled)" when blank); an unreadable "updatedAt" is now.
    static MemoryNote fromJson(const QJsonObject &json, const QDateTime &now = QDateTime::currentDateTimeUtc());
};

struct MemorySection {
    QList<MemoryNote> items;
    std::optional<double> total;

    // "items" entries that are maps, in server order; other entries are skipped.
    static MemorySection fromJson(const QJsonValue &json);
    bool isEmpty() const { return items.isEmpty(); }
};

// What the assistant keeps about the user, in its four sections.
struct MemoryInventory {
    MemorySection pendingReview;
    MemorySection playbook;
    MemorySection topicBriefs;
    MemorySection dailyBriefs;

    // A missing section, or one that is not a map, is empty. Throws JsonRecordError on an item
    // of the wrong types.
    static MemoryInventory fromJson(const QJsonObject &data);
    bool isEmpty() const;
};

} // namespace solmek
