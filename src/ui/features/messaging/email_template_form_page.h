#pragma once

#include "features/messaging/template_form_page.h"

namespace solmek {

// A new e-mail template, or the one given to change.
class EmailTemplateFormPage : public TemplateFormPage {
    Q_OBJECT
public:
    explicit EmailTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr)
        : TemplateFormPage(Channel::email, messageTemplate, parent)
    {
    }
};

} // namespace solmek
