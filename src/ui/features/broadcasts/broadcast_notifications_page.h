#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The notifications of broadcasts; a placeholder until its own screen is built.
class BroadcastNotificationsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit BroadcastNotificationsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Broadcast notifications"), Glyph::bell, {}, parent)
    {
    }
};

} // namespace solmek
