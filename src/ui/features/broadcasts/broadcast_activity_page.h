#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The broadcasts sent and running; a placeholder until its own screen is built.
class BroadcastActivityPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit BroadcastActivityPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Broadcast activity"), Glyph::megaphone, {}, parent)
    {
    }
};

} // namespace solmek
