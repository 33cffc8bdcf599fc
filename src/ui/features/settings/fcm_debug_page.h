#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Push notification debugging; a placeholder until its own screen is built.
class FCMDebugPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit FCMDebugPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Push debugging"), Glyph::bug, {}, parent)
    {
    }
};

} // namespace solmek
