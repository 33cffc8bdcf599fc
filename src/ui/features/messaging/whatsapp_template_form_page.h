#pragma once

#include "models/message_template.h"
#include "models/ordered_json.h"
#include "services/records/message_template_service.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QVariantMap>

#include <optional>

class QVBoxLayout;

namespace solmek {

class CircularLoader;
class ElegantTextField;
class ElidedText;
class GlyphButton;
class PrimaryButton;
class TemplateChoicePicker;
class TemplateSwitch;
class TextActionButton;

// Writes a new WhatsApp template for review, or changes one and sends it back: the name in
// WhatsApp's alphabet, language (fixed once made) and category (fixed once approved), the body
// with an example per blank, an optional text header and footer, and up to three buttons.
class WhatsAppTemplateFormPage : public AppScaffold {
    Q_OBJECT
public:
    enum class ButtonType { quickReply, url, phone };

    // One button being written.
    struct ButtonEntry {
        ButtonType type = ButtonType::quickReply;
        QWidget *card = nullptr;
        ElegantTextField *label = nullptr;
        ElegantTextField *url = nullptr;     // links only
        ElegantTextField *example = nullptr; // links only
        ElegantTextField *phone = nullptr;   // phone numbers only
        GlyphButton *remove = nullptr;
    };

    static constexpr int textLimit = 60;
    static constexpr int labelLimit = 20;
    static constexpr int maxButtons = 3;

    explicit WhatsAppTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent = nullptr);
    ~WhatsAppTemplateFormPage() override;

    const std::optional<MessageTemplate> &messageTemplate() const { return m_template; }
    bool isEdit() const { return m_template.has_value(); }
    bool isSubmitting() const { return m_submitting; }
    QVariantMap arguments() const;

    static QString buttonTypeLabel(ButtonType type);
    static ButtonType buttonTypeFromWire(const QString &text);

    ElegantTextField *nameField() const { return m_name; }
    TemplateChoicePicker *languagePicker() const { return m_language; }
    TemplateChoicePicker *categoryPicker() const { return m_category; }
    QWidget *editBanner() const { return m_banner; }
    ElegantTextField *bodyField() const { return m_body; }
    TextActionButton *addBlankButton() const { return m_addBlank; }
    // The example field of each blank of the body, by number.
    QMap<qint64, ElegantTextField *> exampleFields() const { return m_examples; }
    TemplateSwitch *headerSwitch() const { return m_headerSwitch; }
    ElegantTextField *headerField() const { return m_header; }
    TemplateSwitch *footerSwitch() const { return m_footerSwitch; }
    ElegantTextField *footerField() const { return m_footer; }
    TextActionButton *addButtonControl() const { return m_addButton; }
    const QList<ButtonEntry> &buttons() const { return m_buttons; }
    PrimaryButton *submitButton() const { return m_submit; }

    // The content as it would be sent now.
    OrderedJson buildContent() const;

private:
    QWidget *nameSection();
    QWidget *languageSection();
    QWidget *bodySection();
    QWidget *toggleSection(const QString &title, const QString &subtitle, const QString &fieldLabel,
                           const QString &hint, TemplateSwitch *&toggle, ElegantTextField *&field);
    QWidget *buttonsSection();
    void onBodyChanged();
    void openAddButtonMenu();
    void addButton(ButtonType type, bool stored = false);
    void removeButton(QWidget *card);
    void refreshButtons();
    void setSubmitting(bool submitting);
    QCoro::Task<void> submit();
    void close();

    std::optional<MessageTemplate> m_template;
    MessageTemplateService m_service;
    // A stored header without text (a media header): sent back as it was unless a text one
    // takes its place.
    std::optional<TemplateComponent> m_keptHeader;
    bool m_submitting = false;
    ElegantTextField *m_name = nullptr;
    TemplateChoicePicker *m_language = nullptr;
    TemplateChoicePicker *m_category = nullptr;
    ElidedText *m_categoryNote = nullptr;
    QWidget *m_banner = nullptr;
    ElegantTextField *m_body = nullptr;
    TextActionButton *m_addBlank = nullptr;
    ElidedText *m_examplesLine = nullptr;
    QVBoxLayout *m_examplesLayout = nullptr;
    QMap<qint64, ElegantTextField *> m_examples;
    TemplateSwitch *m_headerSwitch = nullptr;
    ElegantTextField *m_header = nullptr;
    TemplateSwitch *m_footerSwitch = nullptr;
    ElegantTextField *m_footer = nullptr;
    TextActionButton *m_addButton = nullptr;
    ElidedText *m_noButtons = nullptr;
    QVBoxLayout *m_buttonsLayout = nullptr;
    QList<ButtonEntry> m_buttons;
    PrimaryButton *m_submit = nullptr;
    CircularLoader *m_spinner = nullptr;
};

} // namespace solmek
