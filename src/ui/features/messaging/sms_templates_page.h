#pragma once

#include "features/messaging/template_list_page.h"

namespace solmek {

// The SMS templates, with a status pill; a draft waits for its DLT approval id.
class SmsTemplatesPage : public TemplateListPage {
    Q_OBJECT
public:
    explicit SmsTemplatesPage(QWidget *parent = nullptr);

    static TemplateListChannel smsChannel();
    // The message text (cut), or the language's name.
    static QString subtitleOf(const MessageTemplate &messageTemplate);
};

} // namespace solmek
