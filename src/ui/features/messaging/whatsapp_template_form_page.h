#pragma once

#include "models/message_template.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// A WhatsApp template to edit, or a new one; a placeholder until its own screen is built.
class WhatsAppTemplateFormPage : public PlaceholderPage {
    Q_OBJECT
public:
    WhatsAppTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("WhatsApp template"), Glyph::messageSquare,
                          {{QStringLiteral("template"), argument(messageTemplate)}}, parent)
    {
    }
};

} // namespace solmek
