#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// One contact list; a placeholder until its own screen is built.
class ContactListDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ContactListDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Contact list"), Glyph::list, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
