#pragma once

#include <QJsonObject>
#include <QString>

namespace solmek {

// One leader the user supports.
struct SupporterOf {
    QString operatorId;

    static SupporterOf fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    bool operator==(const SupporterOf &) const = default;
};

} // namespace solmek
