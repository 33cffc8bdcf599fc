#pragma once

#include "features/messaging/template_list_page.h"

namespace solmek {

// The e-mail templates; the search also reads each subject.
class EmailTemplatesPage : public TemplateListPage {
    Q_OBJECT
public:
    explicit EmailTemplatesPage(QWidget *parent = nullptr);

    static TemplateListChannel emailChannel();
    // The subject (cut) and the language's name, or the language alone.
    static QString subtitleOf(const MessageTemplate &messageTemplate);
};

} // namespace solmek
