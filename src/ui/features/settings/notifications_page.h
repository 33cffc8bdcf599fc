#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The notifications; a placeholder until its own screen is built.
class NotificationsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NotificationsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Notifications"), Glyph::bell, {}, parent)
    {
    }
};

} // namespace solmek
