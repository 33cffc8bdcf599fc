#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The editor of one contact; a placeholder until its own screen is built.
class EditContactPage : public PlaceholderPage {
    Q_OBJECT
public:
    EditContactPage(const QString &id, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Edit contact"), Glyph::userPen, {{QStringLiteral("id"), id}}, parent)
    {
    }
};

} // namespace solmek
