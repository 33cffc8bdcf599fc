#pragma once

#include "features/messaging/template_list_page.h"

namespace solmek {

// The voice call templates; the search also reads each persona, never the questions.
class VoiceTemplatesPage : public TemplateListPage {
    Q_OBJECT
public:
    explicit VoiceTemplatesPage(QWidget *parent = nullptr);

    static TemplateListChannel voiceChannel();
    // The persona, else the first question (cut), and the language's name; or the language alone.
    static QString subtitleOf(const MessageTemplate &messageTemplate);
};

} // namespace solmek
