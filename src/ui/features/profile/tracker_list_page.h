#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The tracked pages of one kind, titled "<Type> Tracker"; a placeholder until its own screen
// is built.
class TrackerListPage : public PlaceholderPage {
    Q_OBJECT
public:
    TrackerListPage(const QString &type, QWidget *parent = nullptr)
        : PlaceholderPage(titleFor(type), Glyph::eye, {{QStringLiteral("type"), type}}, parent)
    {
    }

    // The type with its first letter upper-cased, then " Tracker".
    static QString titleFor(const QString &type)
    {
        const QString name = type.isEmpty() ? type : type.left(1).toUpper() + type.mid(1);
        return name + QStringLiteral(" Tracker");
    }
};

} // namespace solmek
