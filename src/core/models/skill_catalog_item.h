#pragma once

#include <QJsonObject>
#include <QString>

namespace solmek {

// One kind of output the assistant can make, switched on or off for the user.
struct SkillCatalogItem {
    QString key;
    QString label;
    QString description;
    QString category;
    QString status = QStringLiteral("tbd");
    bool isEnabled = false;

    // Absent or null keys take their defaults; a present value of another type throws
    // JsonRecordError.
    static SkillCatalogItem fromJson(const QJsonObject &json);
    SkillCatalogItem withEnabled(bool value) const
    {
        SkillCatalogItem copy = *this;
        copy.isEnabled = value;
        return copy;
    }
};

} // namespace solmek
