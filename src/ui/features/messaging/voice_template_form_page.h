#pragma once

#include "models/message_template.h"
#include "services/records/message_template_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CircularLoader;
class ElegantTextField;
class GlyphButton;
class LanguagePicker;
class PrimaryButton;
class TextActionButton;

// Writes the frame of the phone calls the assistant places: name and language (fixed once
// made), who is calling, the questions it works through and the details it may mention on every
// call. A template needs a caller or at least one question; saving shows a toast and closes.
class VoiceTemplateFormPage : public AppScaffold {
    Q_OBJECT
public:
    // One question being written.
    struct QuestionRow {
        QWidget *row = nullptr;
        ElegantTextField *field = nullptr;
        GlyphButton *remove = nullptr;
    };
    // One detail being written: its label and its value.
    struct KeyValueEntry {
        QWidget *row = nullptr;
        ElegantTextField *label = nullptr;
        ElegantTextField *value = nullptr;
        GlyphButton *remove = nullptr;
    };

    static inline const QString nothingToSay =
        QStringLiteral("Please describe the caller or add at least one question.");

    explicit VoiceTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr);
    ~VoiceTemplateFormPage() override;

    const std::optional<MessageTemplate> &messageTemplate() const { return m_template; }
    bool isEdit() const { return m_template.has_value(); }
    bool isSaving() const { return m_saving; }
    QString selectedLanguage() const { return m_selectedLanguage; }
    // What the route built the page from, as the route table reads it.
    QVariantMap arguments() const;

    ElegantTextField *nameField() const { return m_name; }
    LanguagePicker *languagePicker() const { return m_picker; }
    ElegantTextField *personaField() const { return m_persona; }
    const QList<QuestionRow> &questionControllers() const { return m_questionControllers; }
    const QList<KeyValueEntry> &defaultsEntries() const { return m_defaultsEntries; }
    TextActionButton *addQuestionButton() const { return m_addQuestion; }
    TextActionButton *addDetailButton() const { return m_addDetail; }
    PrimaryButton *saveButton() const { return m_save; }

    // What would be sent now: the trimmed questions without the empty ones, and the details by
    // trimmed label in row order (no blank label; a repeated one keeps its first place and
    // takes the later value).
    QStringList questionnaire() const;
    MessageTemplateService::CallerInputs callerInputs() const;

private:
    QWidget *detailsSection();
    QWidget *callerSection();
    QWidget *questionsSection();
    QWidget *defaultsSection();
    void addQuestion(const QString &text = {});
    void removeQuestion(QWidget *row);
    void refreshQuestions();
    void addDefault(const QString &label = {}, const QString &value = {});
    void removeDefault(QWidget *row);
    void refreshDefaults();
    void refreshTabOrder();
    void setSaving(bool saving);
    QCoro::Task<void> submit();
    void close();

    std::optional<MessageTemplate> m_template;
    MessageTemplateService m_service;
    QString m_selectedLanguage;
    bool m_saving = false;
    ElegantTextField *m_name = nullptr;
    LanguagePicker *m_picker = nullptr;
    ElegantTextField *m_persona = nullptr;
    QVBoxLayout *m_questionsLayout = nullptr;
    QList<QuestionRow> m_questionControllers;
    TextActionButton *m_addQuestion = nullptr;
    QVBoxLayout *m_detailsLayout = nullptr;
    QList<KeyValueEntry> m_defaultsEntries;
    TextActionButton *m_addDetail = nullptr;
    PrimaryButton *m_save = nullptr;
    CircularLoader *m_spinner = nullptr;
};

} // namespace solmek
