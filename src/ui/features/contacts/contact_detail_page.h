#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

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
