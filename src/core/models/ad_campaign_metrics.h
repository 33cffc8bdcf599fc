#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

namespace solmek {

// One ad campaign row as the ads pages list it. Only what identifies a campaign so far; the
// ads pages complete it.
struct AdCampaignMetrics {
    QString id;
    QString name;
    QString platform; // not on the wire: given by the caller that asked for the platform

    // "id" and "name" ("" when absent or null).
    static AdCampaignMetrics fromJson(const QJsonObject &json, const QString &platform);

    bool operator==(const AdCampaignMetrics &) const = default;
};

} // namespace solmek

Q_DECLARE_METATYPE(solmek::AdCampaignMetrics)
