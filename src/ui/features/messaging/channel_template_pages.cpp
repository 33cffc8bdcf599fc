/*
 * Sets up one shared list page, TemplateListPage, for three message channels. Each constructor
 * hands the base a TemplateListChannel record that holds the texts, the vendor, the route of the
 * edit form and a few callables taking a template or its status. The pages therefore differ in
 * data, with no list logic of their own here. What varies most is the field that feeds the search
 * and the second line of a row, and how a draft is presented.
 */
#include "features/messaging/email_templates_page.h"
#include "features/messaging/sms_templates_page.h"
#include "features/messaging/voice_templates_page.h"

namespace solmek {

namespace {
// Gives a label to approved templates and nullopt to every other status. E-mail and voice use it
// directly; SMS falls back to it after handling drafts itself.
std::optional<QString> readyWhenApproved(MessageTemplateStatus status)
{
    if (status == MessageTemplateStatus::approved)
        return QStringLiteral("Ready to use");
    return std::nullopt;
}
} // namespace

// ---- e-mail ----

EmailTemplatesPage::EmailTemplatesPage(QWidget *parent) : TemplateListPage(emailChannel(), {}, parent) {}

// Called in the constructor's initialiser list, before the base class exists, so it must not read
// any page state. The same holds for smsChannel() and voiceChannel().
TemplateListChannel EmailTemplatesPage::emailChannel()
{
    TemplateListChannel c;
    c.channel = TemplateChannel::email;
    c.vendor = TemplateChannel::emailVendor;
    c.title = QStringLiteral("Email Templates");
    c.introId = QStringLiteral("email-templates");
    c.introTitle = QStringLiteral("Email Templates");
    c.introText =
        QStringLiteral("Ready-made email formats you write once and send any time, with blanks for names or details.");
    c.loadError = QStringLiteral("I had trouble loading your email templates. Please try again.");
    c.emptyTitle = QStringLiteral("No email templates yet");
    c.emptyText = QStringLiteral("Create a template once and use it across all your email campaigns - with blanks "
                                 "for personalised details.");
    c.formRoute = QStringLiteral("/configurations/email-templates/edit");
    c.removeTitle = QStringLiteral("Remove this email template?");
    // Hands over the full subject, not the shortened() one that the subtitle shows.
    c.searchText = [](const MessageTemplate &t) { return t.emailSubject(); };
    c.subtitle = &EmailTemplatesPage::subtitleOf;
    c.statusLabel = &readyWhenApproved;
    return c;
}

// A subject "Hello" that shortened() leaves as it is, with the language name "English", gives
// "Hello · English". A missing or empty subject gives "English" alone, so no separator is left
// hanging.
QString EmailTemplatesPage::subtitleOf(const MessageTemplate &messageTemplate)
{
    const QString subject = shortened(messageTemplate.emailSubject().value_or(QString()));
    const QString language = MessageTemplate::languageDisplayName(messageTemplate.language);
    return subject.isEmpty() ? language : subject + QStringLiteral(" · ") + language;
}

// ---- SMS ----

SmsTemplatesPage::SmsTemplatesPage(QWidget *parent) : TemplateListPage(smsChannel(), {}, parent) {}

TemplateListChannel SmsTemplatesPage::smsChannel()
{
    TemplateListChannel c;
    c.channel = TemplateChannel::sms;
    c.vendor = TemplateChannel::smsVendor;
    c.title = QStringLiteral("SMS Templates");
    c.introId = QStringLiteral("sms-templates");
    c.introTitle = QStringLiteral("SMS Templates");
    c.introText = QStringLiteral("Pre-written SMS formats registered with TRAI. Add a DLT ID to unlock sending.");
    c.loadError = QStringLiteral("I had trouble loading your SMS templates. Please try again.");
    c.emptyTitle = QStringLiteral("No SMS templates yet");
    c.emptyText = QStringLiteral("Create a template and add your DLT registration ID to start sending SMS messages.");
    c.formRoute = QStringLiteral("/configurations/sms-templates/edit");
    c.removeTitle = QStringLiteral("Remove this SMS template?");
    c.searchText = [](const MessageTemplate &t) { return t.smsText(); };
    c.subtitle = &SmsTemplatesPage::subtitleOf;
    // Drafts are tested first because readyWhenApproved() has nothing for them. A draft gives
    // "Waiting for approval ID", an approved template "Ready to use", any other status no label.
    c.statusLabel = [](MessageTemplateStatus status) -> std::optional<QString> {
        if (status == MessageTemplateStatus::draft)
            return QStringLiteral("Waiting for approval ID");
        return readyWhenApproved(status);
    };
    c.statusTooltip = [](MessageTemplateStatus status) -> std::optional<QString> {
        if (status == MessageTemplateStatus::draft)
            return QStringLiteral("SMS in India needs a DLT-approved template ID before it can be sent.");
        return std::nullopt;
    };
    // The second text of each pair repeats the label that statusLabel gives for that status. They
    // are separate literals, so a change of wording has to be made in both places.
    c.statusFilters = {{QStringLiteral("APPROVED"), QStringLiteral("Ready to use")},
                       {QStringLiteral("DRAFT"), QStringLiteral("Waiting for approval ID")}};
    return c;
}

// Here the language only stands in for an empty text; the other two channels append it to whatever
// they show.
QString SmsTemplatesPage::subtitleOf(const MessageTemplate &messageTemplate)
{
    const QString text = shortened(messageTemplate.smsText().value_or(QString()));
    return text.isEmpty() ? MessageTemplate::languageDisplayName(messageTemplate.language) : text;
}

// ---- voice ----

VoiceTemplatesPage::VoiceTemplatesPage(QWidget *parent) : TemplateListPage(voiceChannel(), {}, parent)
{
    setObjectName(QStringLiteral("voiceTemplatesPage"));
}

TemplateListChannel VoiceTemplatesPage::voiceChannel()
{
    TemplateListChannel c;
    c.channel = TemplateChannel::voice;
    c.vendor = TemplateChannel::voiceVendor;
    c.title = QStringLiteral("Voice Templates");
    c.introId = QStringLiteral("voice-templates");
    c.introTitle = QStringLiteral("Voice Templates");
    c.introText =
        QStringLiteral("What the AI says and asks when it makes calls for you, so every call follows your plan.");
    c.loadError = QStringLiteral("I had trouble loading your voice templates. Please try again.");
    c.emptyTitle = QStringLiteral("No voice templates yet");
    c.emptyText =
        QStringLiteral("Create a template to shape how the AI introduces itself and what it asks on every call.");
    c.formRoute = QStringLiteral("/configurations/voice-templates/edit");
    c.removeTitle = QStringLiteral("Remove this voice template?");
    // The search reads the persona alone, while the subtitle may fall back to a question.
    c.searchText = [](const MessageTemplate &t) { return t.voicePersona(); };
    c.subtitle = &VoiceTemplatesPage::subtitleOf;
    c.statusLabel = &readyWhenApproved;
    return c;
}

// The lead is the persona, else the first question, else nothing. With no persona, the questions
// "Your name?" and "Your city?" and the language name "Hindi", the result is "Your name? · Hindi";
// with no questions either it is "Hindi".
QString VoiceTemplatesPage::subtitleOf(const MessageTemplate &messageTemplate)
{
    QString lead = messageTemplate.voicePersona().value_or(QString());
    if (lead.isEmpty()) {
        const QStringList questions = messageTemplate.voiceQuestionnaire();
        // first() may only be called on a list that has an element.
        if (!questions.isEmpty())
            lead = questions.first();
    }
    // Shortening after the choice covers persona and question alike, and doing it before the
    // language is joined keeps the language whole.
    lead = shortened(lead);
    const QString language = MessageTemplate::languageDisplayName(messageTemplate.language);
    return lead.isEmpty() ? language : lead + QStringLiteral(" · ") + language;
}

} // namespace solmek
