#pragma once

#include "features/messaging/template_form_page.h"

namespace solmek {

// A new SMS template, or the one given to change.
class SmsTemplateFormPage : public TemplateFormPage {
    Q_OBJECT
public:
    explicit SmsTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr)
        : TemplateFormPage(Channel::sms, messageTemplate, parent)
    {
    }
};

} // namespace solmek
