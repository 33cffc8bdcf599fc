#pragma once

#include "models/message_template.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// An SMS template to edit, or a new one; a placeholder until its own screen is built.
class SmsTemplateFormPage : public PlaceholderPage {
    Q_OBJECT
public:
    SmsTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("SMS template"), Glyph::smartphone,
                          {{QStringLiteral("template"), argument(messageTemplate)}}, parent)
    {
    }
};

} // namespace solmek
