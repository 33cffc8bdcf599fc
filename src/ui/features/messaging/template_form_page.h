#pragma once

#include "models/message_template.h"
#include "services/records/message_template_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CircularLoader;
class ElegantTextField;
class LanguagePicker;
class PrimaryButton;
class TextActionButton;

// Writes a new e-mail or SMS template, or changes one: name and language (fixed once made),
// the channel's text with numbered blanks, for SMS the DLT ids. Saving sends the blanks of the
// body (SMS: the text) as the variables, shows a toast and closes the page.
class TemplateFormPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Channel { email, sms };

    static inline const QString genericError =
        QStringLiteral("Something went wrong. Please check your details and try again.");

    TemplateFormPage(Channel channel, const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr);
    ~TemplateFormPage() override;

    Channel channel() const { return m_channel; }
    const std::optional<MessageTemplate> &messageTemplate() const { return m_template; }
    bool isEdit() const { return m_template.has_value(); }
    bool isSaving() const { return m_saving; }
    QString selectedLanguage() const { return m_language; }
    // What the route built the page from, as the route table reads it.
    QVariantMap arguments() const;

    ElegantTextField *nameField() const { return m_name; }
    LanguagePicker *languagePicker() const { return m_picker; }
    // E-mail only.
    ElegantTextField *subjectField() const { return m_subject; }
    // The body (e-mail) or the message text (SMS): the field the blanks go into.
    ElegantTextField *textField() const { return m_text; }
    // SMS only.
    ElegantTextField *dltField() const { return m_dlt; }
    ElegantTextField *entityField() const { return m_entity; }
    TextActionButton *addBlankButton() const { return m_addBlank; }
    PrimaryButton *saveButton() const { return m_save; }

private:
    QWidget *detailsSection();
    QWidget *contentSection();
    QWidget *dltSection();
    ElegantTextField *field(const QString &objectName, const QString &label, const QString &hint, int minLines,
                            int maxLines, std::optional<QString> help, std::optional<QString> required);
    void setSaving(bool saving);
    QCoro::Task<void> submit();
    QCoro::Task<void> send(const QStringList &variables);
    void close();

    Channel m_channel;
    std::optional<MessageTemplate> m_template;
    MessageTemplateService m_service;
    QString m_language;
    bool m_saving = false;
    ElegantTextField *m_name = nullptr;
    LanguagePicker *m_picker = nullptr;
    ElegantTextField *m_subject = nullptr;
    ElegantTextField *m_text = nullptr;
    ElegantTextField *m_dlt = nullptr;
    ElegantTextField *m_entity = nullptr;
    TextActionButton *m_addBlank = nullptr;
    PrimaryButton *m_save = nullptr;
    CircularLoader *m_spinner = nullptr;
};

} // namespace solmek
