#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The tracked pages of one kind; a placeholder until its own screen is built.
class TrackerListPage : public PlaceholderPage {
    Q_OBJECT
public:
    TrackerListPage(const QString &type, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Tracked pages"), Glyph::eye, {{QStringLiteral("type"), type}}, parent)
    {
    }
};

} // namespace solmek
