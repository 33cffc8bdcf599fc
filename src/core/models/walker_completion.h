#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The server's reply to the completion of the onboarding walk, shown by the completion page.
struct WalkerCompletion {
    QStringList modulesActivated;
    int mandatesCount = 0;
    int subjectsCount = 0;
    int streamsCount = 0;
    int connectionsCount = 0;
    std::optional<QString> firstBriefingAt;

    // Counts are truncated numbers (0 when absent); a "modulesActivated" element that is not a
    // string fails the read with JsonRecordError.
    static WalkerCompletion fromJson(const QJsonObject &json);

    bool operator==(const WalkerCompletion &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::WalkerCompletion)
