#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The notification settings; a placeholder until its own screen is built.
class NotificationsSettingsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NotificationsSettingsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Notifications"), Glyph::bell, {}, parent)
    {
    }
};

} // namespace solmek
