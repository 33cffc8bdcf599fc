#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The deletion of the account; a placeholder until its own screen is built.
class AccountDeletionPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AccountDeletionPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Delete account"), Glyph::trash2, {}, parent)
    {
    }
};

} // namespace solmek
