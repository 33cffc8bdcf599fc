#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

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
