#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek::home {

// The leader landing page; a placeholder until its own screen is built.
class ProfilePage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ProfilePage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Profile"), Glyph::user, {}, parent)
    {
    }
};

} // namespace solmek::home
