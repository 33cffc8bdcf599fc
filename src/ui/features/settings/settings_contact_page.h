#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// Support contact inside the settings; a placeholder until its own screen is built.
class SettingsContactPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SettingsContactPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Contact"), Glyph::lifeBuoy, {}, parent)
    {
    }
};

} // namespace solmek
