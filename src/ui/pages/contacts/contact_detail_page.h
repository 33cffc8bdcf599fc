#pragma once

#include "pages/common/placeholder_page.h"
#include "theme/glyphs.h"

namespace solmek {

// One contact; a placeholder until its own screen is built.
class ContactDetailPage : public PlaceholderPage {
    Q_OBJECT
public:
    ContactDetailPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Contact"), Glyph::contact, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
