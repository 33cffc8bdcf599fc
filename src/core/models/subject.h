#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// An operated or watched subject of the workspace (a branch, a constituency, a farm …).
struct Subject {
    QString id;
    QString name;
    QString category = QStringLiteral("OTHER");
    std::optional<QString> canonicalId;
    std::optional<QJsonObject> metadata;
    QStringList aliases;

    // "id" in its text form (a number becomes its decimal text); absent keys take the defaults,
    // values of the wrong type are ignored.
    static Subject fromJson(const QJsonObject &json);
    // As fromJson, but a "name" or "category" that is not text, a "canonicalId" that is neither
    // text nor null, or a "metadata" that is neither a map nor null throws JsonRecordError: the
    // watch list reads a mistyped answer as a failed one. Aliases that are numbers or booleans
    // are kept as their text.
    static Subject fromJsonChecked(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const Subject &) const = default;
};

} // namespace solmek
