#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The contacts and their lists; a placeholder until its own screen is built.
class ContactsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit ContactsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Contacts"), Glyph::contact, {}, parent)
    {
    }
};

} // namespace solmek
