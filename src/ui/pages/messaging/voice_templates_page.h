#pragma once

#include "pages/common/placeholder_page.h"

namespace solmek {

// The voice call templates; a placeholder until its own screen is built.
class VoiceTemplatesPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit VoiceTemplatesPage(QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Voice templates"), 0xE133, {}, parent)
    {
    }
};

} // namespace solmek
