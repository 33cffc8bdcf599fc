#pragma once

#include "models/message_template.h"
#include "theme/glyphs.h"
#include "widgets/placeholder_page.h"

namespace solmek {

// An e-mail template to edit, or a new one; a placeholder until its own screen is built.
class EmailTemplateFormPage : public PlaceholderPage {
    Q_OBJECT
public:
    EmailTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr)
        : PlaceholderPage(QStringLiteral("E-mail template"), Glyph::mail,
                          {{QStringLiteral("template"), argument(messageTemplate)}}, parent)
    {
    }
};

} // namespace solmek
