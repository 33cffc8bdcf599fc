#pragma once

#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// The voice call templates; a placeholder until its own screen is built.
class VoiceTemplatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit VoiceTemplatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Voice templates"), Glyph::phone, {}, parent)
    {
    }
};

} // namespace solmek
