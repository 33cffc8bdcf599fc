#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The section of the widget catalogue an entry belongs to.
enum class CatalogGroup { operating, watching, general };

template <>
struct WireTable<CatalogGroup> {
    static constexpr WireEntry<CatalogGroup> entries[] = {
        {CatalogGroup::operating, "operating"},
        {CatalogGroup::watching, "watching"},
        {CatalogGroup::general, "general"},
    };
};

// One widget shape the user can add to the dashboard.
struct CatalogEntry {
    QString shapeId;
    std::optional<QString> moduleId;
    // The entry's "title", else its shape id.
    QString title;
    CatalogGroup group = CatalogGroup::general;
    QStringList matches;

    // "shapeId" is required text; "alreadyOnDashboard" is not kept (the layout model knows).
    static CatalogEntry fromJson(const QJsonObject &json);
};

} // namespace solmek
