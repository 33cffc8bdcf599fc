#pragma once

#include "models/message_template.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A voice template to edit, or a new one; a placeholder until its own screen is built.
class VoiceTemplateFormPage : public PlaceholderPage {
    Q_OBJECT
public:
    VoiceTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("Voice template"), Glyph::phone,
                          {{QStringLiteral("template"), argument(messageTemplate)}}, parent)
    {
    }
};

} // namespace solmek
