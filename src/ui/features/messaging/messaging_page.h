#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The social inbox; a placeholder until its own screen is built.
class MessagingPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit MessagingPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Messages"), Glyph::inbox, {}, parent)
    {
    }
};

} // namespace solmek
