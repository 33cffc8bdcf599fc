#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The WhatsApp message templates; a placeholder until its own screen is built.
class WhatsAppTemplatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit WhatsAppTemplatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("WhatsApp templates"), Glyph::messageSquare, {}, parent)
    {
    }
};

} // namespace solmek
