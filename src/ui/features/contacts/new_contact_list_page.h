#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A new contact list; a placeholder until its own screen is built.
class NewContactListPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit NewContactListPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("New list"), Glyph::list, {}, parent)
    {
    }
};

} // namespace solmek
