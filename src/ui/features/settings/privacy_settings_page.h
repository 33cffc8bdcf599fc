#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The privacy settings; a placeholder until its own screen is built.
class PrivacySettingsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit PrivacySettingsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Privacy"), Glyph::shield, {}, parent)
    {
    }
};

} // namespace solmek
