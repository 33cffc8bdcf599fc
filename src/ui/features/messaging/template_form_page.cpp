#include "features/messaging/template_form_page.h"

#include "features/messaging/template_form_parts.h"
#include "features/messaging/template_pages_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/form_card.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "utils/run_detached.h"
#include "utils/template_blanks.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("TemplateFormPage");
const QString kBlanksLine = QStringLiteral("Use {{1}}, {{2}} etc. for personalised blanks.");

QString pageTitle(TemplateFormPage::Channel channel, bool edit)
{
    if (channel == TemplateFormPage::Channel::email)
        return edit ? QStringLiteral("Edit email template") : QStringLiteral("New email template");
    return edit ? QStringLiteral("Edit SMS template") : QStringLiteral("New SMS template");
}

QString listRoute(TemplateFormPage::Channel channel)
{
    return channel == TemplateFormPage::Channel::email ? QStringLiteral("/configurations/email-templates")
                                                       : QStringLiteral("/configurations/sms-templates");
}

ElidedText *heading(const QString &text, const TemplatePagesStyle &style)
{
    auto *label = new ElidedText(text, style.sectionHeading, &AppTheme::txtPrimary);
    label->setObjectName(QStringLiteral("templateFormHeading"));
    return label;
}

ElidedText *line(const QString &text, const TemplatePagesStyle &style)
{
    return new ElidedText(text, style.sectionLine, &AppTheme::txtSecondary);
}

QWidget *section(const QList<QWidget *> &children)
{
    auto *inside = new QWidget;
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(TemplatePagesStyle::fieldGap);
    for (QWidget *child : children)
        column->addWidget(child);
    return new FormCard(inside);
}

} // namespace

TemplateFormPage::TemplateFormPage(Channel channel, const std::optional<MessageTemplate> &messageTemplate,
                                   QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs in;
              in.title = pageTitle(channel, messageTemplate.has_value());
              in.body = new QWidget;
              in.showBack = true;
              in.scrollable = true;
              in.maxContentWidth = TemplatePagesStyle::formMaxWidth;
              return in;
          }(),
          parent),
      m_channel(channel),
      m_template(messageTemplate),
      m_service(this),
      m_language(messageTemplate ? messageTemplate->language : QStringLiteral("en"))
{
    setObjectName(QStringLiteral("templateFormPage"));
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("templateFormBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space24);
    column->setSpacing(TemplatePagesStyle::formGap);
    column->addWidget(detailsSection());
    column->addWidget(contentSection());
    if (m_channel == Channel::sms)
        column->addWidget(dltSection());

    m_save = new PrimaryButton(isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Create template"));
    m_save->setObjectName(QStringLiteral("templateFormSave"));
    m_save->setFillWidth(true);
    m_save->setFixedHeight(TemplatePagesStyle::saveHeight);
    auto *spinnerRow = new QHBoxLayout(m_save);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new CircularLoader(m_save);
    m_spinner->setAccessibleName(QStringLiteral("Saving"));
    m_spinner->hide();
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    column->addWidget(m_save);
    column->addStretch(1);
    setSaving(false);
}

TemplateFormPage::~TemplateFormPage() = default;

QVariantMap TemplateFormPage::arguments() const
{
    if (!m_template)
        return {};
    return {{QStringLiteral("template"), QVariant::fromValue(*m_template)}};
}

ElegantTextField *TemplateFormPage::field(const QString &objectName, const QString &label, const QString &hint,
                                          int minLines, int maxLines, std::optional<QString> help,
                                          std::optional<QString> required)
{
    ElegantTextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.helpText = std::move(help);
    options.minLines = minLines;
    options.maxLines = maxLines;
    if (required) {
        options.validator = [message = *required](const QString &text) -> std::optional<QString> {
            if (text.trimmed().isEmpty())
                return message;
            return std::nullopt;
        };
    }
    auto *out = new ElegantTextField(options);
    out->setObjectName(objectName);
    return out;
}

QWidget *TemplateFormPage::detailsSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    m_name = field(QStringLiteral("templateFormName"), QStringLiteral("Template name"),
                   m_channel == Channel::email ? QStringLiteral("e.g. welcome-new-customer")
                                               : QStringLiteral("e.g. order-confirmation"),
                   1, 1, std::nullopt, QStringLiteral("Please enter a name"));
    if (m_template) {
        m_name->setText(m_template->templateName);
        m_name->setFieldEnabled(false);
    }
    QPointer<TemplateFormPage> guard(this);
    std::function<void(const QString &)> changed;
    if (!isEdit()) {
        changed = [guard](const QString &code) {
            if (!guard)
                return;
            guard->m_language = code;
            guard->m_picker->setLanguage(code);
        };
    }
    m_picker = new LanguagePicker(m_language, changed, isEdit());
    return section({heading(QStringLiteral("Template details"), style), m_name, m_picker});
}

QWidget *TemplateFormPage::contentSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    QList<QWidget *> children;
    if (m_channel == Channel::email) {
        children.append(heading(QStringLiteral("Email content"), style));
        children.append(line(kBlanksLine, style));
        m_subject = field(QStringLiteral("templateFormSubject"), QStringLiteral("Subject"),
                          QStringLiteral("e.g. Your order {{1}} is on its way"), 1, 1, std::nullopt,
                          QStringLiteral("Please enter a subject"));
        m_text = field(QStringLiteral("templateFormBody"), QStringLiteral("Body"),
                       QStringLiteral("Hi {{1}}, your order is ready."), 4, 8, std::nullopt,
                       QStringLiteral("Please enter some body text"));
        if (m_template) {
            m_subject->setText(m_template->emailSubject().value_or(QString()));
            m_text->setText(m_template->emailBody().value_or(QString()));
        }
        children.append(m_subject);
    } else {
        children.append(heading(QStringLiteral("Message"), style));
        children.append(line(kBlanksLine, style));
        m_text = field(QStringLiteral("templateFormText"), QStringLiteral("Message text"),
                       QStringLiteral("Hi {{1}}, your order {{2}} is confirmed."), 3, 5,
                       QStringLiteral("Each SMS is about 160 characters. Longer messages split across multiple parts."),
                       QStringLiteral("Please enter the message text"));
        if (m_template)
            m_text->setText(m_template->smsText().value_or(QString()));
    }
    children.append(m_text);
    trackBlankCursor(m_text->textEdit());

    m_addBlank = new TextActionButton(QStringLiteral("Add a blank"), [this] {
        insertBlankIntoController(m_text->textEdit());
        m_text->update();
    });
    m_addBlank->setObjectName(QStringLiteral("templateFormAddBlank"));
    m_addBlank->setContentTone(style.blankAction);
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(m_addBlank);
    rowLayout->addStretch(1);
    children.append(row);
    return section(children);
}

QWidget *TemplateFormPage::dltSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    m_dlt = field(QStringLiteral("templateFormDlt"), QStringLiteral("DLT template ID"),
                  QStringLiteral("e.g. 1234567890123456789"), 1, 1,
                  QStringLiteral("From your DLT registration. SMS in India cannot go out without it."), std::nullopt);
    m_entity = field(QStringLiteral("templateFormEntity"), QStringLiteral("Principal entity ID (optional)"),
                     QStringLiteral("e.g. 1234567890"), 1, 1,
                     QStringLiteral("Your TRAI-registered entity ID, if required by your telco."), std::nullopt);
    for (ElegantTextField *f : {m_dlt, m_entity})
        f->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    if (m_template) {
        m_dlt->setText(m_template->dltTemplateId().value_or(QString()));
        m_entity->setText(m_template->principleEntityId().value_or(QString()));
    }
    return section({heading(QStringLiteral("DLT registration"), style),
                    line(QStringLiteral("Required by TRAI to send SMS in India. You can save without these and add "
                                        "them later."),
                         style),
                    m_dlt, m_entity});
}

void TemplateFormPage::setSaving(bool saving)
{
    m_saving = saving;
    const QString label = isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Create template");
    showFormBusy(m_save, m_spinner, saving, QStringLiteral("Saving"), label, [this] {
        if (!m_saving)
            runDetached(submit(), this, kTag);
    });
}

QCoro::Task<void> TemplateFormPage::submit()
{
    if (m_saving)
        co_return;
    // Every field runs its check, so each one that fails shows why.
    bool valid = m_name->validate();
    if (m_subject)
        valid = m_subject->validate() && valid;
    valid = m_text->validate() && valid;
    if (!valid)
        co_return;
    // Blanks only in the subject are not sent as variables.
    const QStringList variables = TemplateBlanks::variables(m_text->text().trimmed());
    QPointer<TemplateFormPage> guard(this);
    setSaving(true);
    bool saved = false;
    std::optional<QString> failure;
    try {
        auto request = send(variables);
        co_await std::move(request);
        saved = true;
    } catch (const std::exception &error) {
        failure = serverMessage(templateErrorText(error)).value_or(genericError);
    }
    if (!guard)
        co_return;
    setSaving(false);
    if (!saved) {
        showError(this, *failure);
        co_return;
    }
    showSuccess(this, m_channel == Channel::email ? QStringLiteral("Template saved and ready to use.")
                                                  : QStringLiteral("Template saved."));
    close();
}

QCoro::Task<void> TemplateFormPage::send(const QStringList &variables)
{
    const QString text = m_text->text().trimmed();
    if (m_channel == Channel::email) {
        const QString subject = m_subject->text().trimmed();
        if (m_template) {
            auto request = m_service.updateEmailTemplate(m_template->id, text, subject, variables);
            co_await std::move(request);
        } else {
            auto request =
                m_service.createEmailTemplate(text, m_language, subject, m_name->text().trimmed(), variables);
            co_await std::move(request);
        }
        co_return;
    }
    const QString dlt = m_dlt->text().trimmed();
    const QString entity = m_entity->text().trimmed();
    if (m_template) {
        auto request = m_service.updateSmsTemplate(m_template->id, dlt, entity, text, variables);
        co_await std::move(request);
    } else {
        auto request =
            m_service.createSmsTemplate(dlt.isEmpty() ? std::nullopt : std::optional<QString>(dlt), m_language,
                                        entity.isEmpty() ? std::nullopt : std::optional<QString>(entity),
                                        m_name->text().trimmed(), text, variables);
        co_await std::move(request);
    }
}

void TemplateFormPage::close()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(listRoute(m_channel));
}

} // namespace solmek
