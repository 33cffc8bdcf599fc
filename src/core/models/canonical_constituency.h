#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace solmek {

// One entry of the backend's constituency catalogue.
struct CanonicalConstituency {
    QString id;
    QString name;
    QString state;
    QString level;
    std::optional<QString> district;

    // Each value in its text form (a number becomes its decimal text); other keys are dropped.
    static CanonicalConstituency fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    bool operator==(const CanonicalConstituency &) const = default;
};

} // namespace solmek
