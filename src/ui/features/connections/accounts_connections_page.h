#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The connected accounts of the workspace; a placeholder until its own screen is built.
class AccountsConnectionsPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit AccountsConnectionsPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Accounts"), Glyph::link, {}, parent)
    {
    }
};

} // namespace solmek
