/*
 * Shows the form for creating or editing a voice template and sends it to the service. The
 * constructor builds four sections and then the save button, and the sections fill in the fields
 * and row lists that the other methods share. Question and detail rows are kept in lists in the
 * order shown, and each add or remove is followed by a refresh that renumbers them and rebuilds
 * the Tab order. Saving runs as a coroutine that checks the form, sends trimmed copies and then
 * leaves the page, or stays on it with an error.
 */
#include "features/messaging/voice_template_form_page.h"

#include "features/messaging/template_form_page.h"
#include "features/messaging/template_form_parts.h"
#include "features/messaging/template_pages_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/form_card.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("VoiceTemplateFormPage");
const QString kListRoute = QStringLiteral("/configurations/voice-templates");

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

// The margins are zero because the surrounding card or page sets the outer space.
QVBoxLayout *column(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(TemplatePagesStyle::fieldGap);
    return layout;
}

// A card named by its heading, so assistive technology tells the sections apart.
QWidget *section(const QString &title, const QList<QWidget *> &children)
{
    // The children are stacked in list order and become children of this widget when the layout
    // takes them.
    auto *inside = new QWidget;
    QVBoxLayout *layout = column(inside);
    for (QWidget *child : children)
        layout->addWidget(child);
    auto *card = new FormCard(inside);
    card->setAccessibleName(title);
    return card;
}

ElegantTextField *oneLine(const QString &objectName, const QString &label, const QString &hint)
{
    ElegantTextFieldOptions options;
    options.label = label;
    options.hint = hint;
    auto *out = new ElegantTextField(options);
    out->setObjectName(objectName);
    return out;
}

TextActionButton *addButton(const QString &objectName, const QString &label, std::function<void()> onPressed,
                            const TemplatePagesStyle &style)
{
    auto *button = new TextActionButton(label, std::move(onPressed));
    button->setObjectName(objectName);
    button->setGlyph(Glyph::plus);
    button->setContentTone(style.blankAction);
    return button;
}

// The button at the start of its own line.
QWidget *leading(QWidget *child)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    layout->addStretch(1);
    return row;
}

GlyphButton *removeIcon(const QString &objectName, QWidget *parent)
{
    // The accessible name starts empty because it carries the row's number, which
    // refreshQuestions() or refreshDefaults() fills in.
    auto *remove = new GlyphButton(Glyph::x, QString(), parent);
    remove->setObjectName(objectName);
    return remove;
}

} // namespace

// The base class is built before any member, so the lambda that makes its inputs must read the
// parameter and not m_template. A new template starts with the language "en".
VoiceTemplateFormPage::VoiceTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs in;
              in.title = messageTemplate ? QStringLiteral("Edit voice template") : QStringLiteral("New voice template");
              in.body = new QWidget;
              in.showBack = true;
              in.scrollable = true;
              in.maxContentWidth = TemplatePagesStyle::formMaxWidth;
              return in;
          }(),
          parent),
      m_template(messageTemplate),
      m_service(this),
      m_selectedLanguage(messageTemplate ? messageTemplate->language : QStringLiteral("en"))
{
    setObjectName(QStringLiteral("voiceTemplateFormPage"));
    // The same widget the lambda above created, now held in the scaffold's inputs.
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("voiceTemplateFormBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space24);
    layout->setSpacing(TemplatePagesStyle::formGap);
    layout->addWidget(detailsSection());
    layout->addWidget(callerSection());
    layout->addWidget(questionsSection());
    layout->addWidget(defaultsSection());

    m_save = new PrimaryButton(isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Create template"));
    m_save->setObjectName(QStringLiteral("voiceTemplateSave"));
    m_save->setFillWidth(true);
    m_save->setFixedHeight(TemplatePagesStyle::saveHeight);
    // A layout on the button itself keeps the spinner centred at whatever width the button gets.
    auto *spinnerRow = new QHBoxLayout(m_save);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new CircularLoader(m_save);
    m_spinner->setAccessibleName(QStringLiteral("Saving"));
    m_spinner->hide();
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    layout->addWidget(m_save);
    layout->addStretch(1);
    // Hands showFormBusy the idle label and the click handler. The constructor makes no click
    // connection of its own, so the button depends on this call.
    setSaving(false);
    // The refreshes made while the sections were built returned early because m_save did not exist
    // yet, so the Tab order is first set here.
    refreshTabOrder();
}

VoiceTemplateFormPage::~VoiceTemplateFormPage() = default;

QVariantMap VoiceTemplateFormPage::arguments() const
{
    // A new template has nothing to pass on, so the map is empty. When editing, the whole template
    // travels under one key.
    if (!m_template)
        return {};
    return {{QStringLiteral("template"), QVariant::fromValue(*m_template)}};
}

// ---- sections ----

QWidget *VoiceTemplateFormPage::detailsSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("Template name");
    options.hint = QStringLiteral("e.g. appointment-reminder");
    options.validator = [](const QString &text) -> std::optional<QString> {
        // A name made of spaces counts as empty, in line with submit(), which trims it before
        // sending.
        if (text.trimmed().isEmpty())
            return QStringLiteral("Please enter a name");
        return std::nullopt;
    };
    m_name = new ElegantTextField(options);
    m_name->setObjectName(QStringLiteral("voiceTemplateName"));
    if (m_template) {
        m_name->setText(m_template->templateName);
        // The name is fixed once the template exists: an update does not send it.
        m_name->setFieldEnabled(false);
        m_name->lineEdit()->setReadOnly(true);
    }
    QPointer<VoiceTemplateFormPage> guard(this);
    std::function<void(const QString &)> changed;
    // When editing, the callback stays empty and the picker is told so by its last argument, so
    // m_selectedLanguage keeps the template's own language.
    if (!isEdit()) {
        changed = [guard](const QString &code) {
            if (!guard)
                return;
            guard->m_selectedLanguage = code;
            // m_picker is read when the callback runs, by which time the assignment below has been
            // made.
            guard->m_picker->setLanguage(code);
        };
    }
    m_picker = new LanguagePicker(m_selectedLanguage, changed, isEdit());
    const QString title = QStringLiteral("Template details");
    return section(title, {heading(title, style), m_name, m_picker});
}

QWidget *VoiceTemplateFormPage::callerSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("Who the caller is");
    options.hint = QStringLiteral("Friendly clinic receptionist confirming tomorrow's appointments");
    options.helpText = QStringLiteral("This shapes how the AI introduces itself and speaks on the call.");
    options.minLines = 2;
    options.maxLines = 3;
    m_persona = new ElegantTextField(options);
    m_persona->setObjectName(QStringLiteral("voiceTemplatePersona"));
    // A template without a stored persona shows an empty field.
    if (m_template)
        m_persona->setText(m_template->voicePersona().value_or(QString()));
    const QString title = QStringLiteral("Who is calling");
    return section(title,
                   {heading(title, style),
                    line(QStringLiteral("Describes the caller so the AI sounds right for your business."), style),
                    m_persona});
}

QWidget *VoiceTemplateFormPage::questionsSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("voiceTemplateQuestions"));
    m_questionsLayout = column(rows);
    const QStringList stored = m_template ? m_template->voiceQuestionnaire() : QStringList();
    for (const QString &question : stored)
        addQuestion(question);
    // Covers both a new template and a stored one with no questions, so the form starts with one
    // empty row.
    if (m_questionControllers.isEmpty())
        addQuestion();
    m_addQuestion = addButton(
        QStringLiteral("voiceTemplateAddQuestion"), QStringLiteral("Add a question"),
        [this] {
            // The order matters: the row must be in the list before the refresh can number it and
            // put it in the Tab order, and last() then finds it.
            addQuestion();
            refreshQuestions();
            // The new row is where the user writes next.
            m_questionControllers.last().field->lineEdit()->setFocus();
        },
        style);
    // One refresh after the loop is enough for all stored rows, since addQuestion() does not
    // refresh by itself.
    refreshQuestions();
    const QString title = QStringLiteral("Questions to ask");
    return section(title, {heading(title, style),
                           line(QStringLiteral("The AI works through these questions during the call."), style), rows,
                           leading(m_addQuestion)});
}

QWidget *VoiceTemplateFormPage::defaultsSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    auto *rows = new QWidget;
    rows->setObjectName(QStringLiteral("voiceTemplateDetails"));
    m_detailsLayout = column(rows);
    // Details are optional, so unlike the questions no empty row is added, and a new template
    // starts with none.
    if (m_template) {
        // The rows follow the order this call returns, and callerInputs() reads them back in the
        // same order.
        for (const auto &[label, value] : m_template->voiceCallerInputsInOrder())
            addDefault(label, value);
    }
    m_addDetail = addButton(
        QStringLiteral("voiceTemplateAddDetail"), QStringLiteral("Add a detail"),
        [this] {
            addDefault();
            refreshDefaults();
            m_defaultsEntries.last().label->lineEdit()->setFocus();
        },
        style);
    refreshDefaults();
    const QString title = QStringLiteral("Details to include on every call (optional)");
    return section(
        title, {heading(title, style),
                line(QStringLiteral("Standard details the AI can mention, like your business name or hours."), style),
                rows, leading(m_addDetail)});
}

// ---- question rows ----

void VoiceTemplateFormPage::addQuestion(const QString &text)
{
    QuestionRow entry;
    entry.row = new QWidget;
    entry.row->setObjectName(QStringLiteral("voiceTemplateQuestionRow"));
    auto *layout = new QHBoxLayout(entry.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    // The row is not in the list yet, so the size plus one is its number: with two rows present it
    // reads "Question 3".
    entry.field = oneLine(QStringLiteral("voiceTemplateQuestion"),
                          QStringLiteral("Question ") + QString::number(m_questionControllers.size() + 1),
                          QStringLiteral("e.g. Can you confirm your appointment is still on?"));
    entry.field->setText(text);
    layout->addWidget(entry.field, 1);
    entry.remove = removeIcon(QStringLiteral("voiceTemplateRemoveQuestion"), entry.row);
    layout->addWidget(entry.remove, 0, Qt::AlignVCenter);
    // The click handler keeps the row's pointer and not its index, because indexes shift when an
    // earlier row is removed.
    QWidget *row = entry.row;
    connect(entry.remove, &QAbstractButton::clicked, this, [this, row] { removeQuestion(row); });
    m_questionsLayout->addWidget(entry.row);
    m_questionControllers.append(entry);
}

void VoiceTemplateFormPage::removeQuestion(QWidget *row)
{
    // The last question stays: a template always shows one row to write in.
    if (m_questionControllers.size() <= 1)
        return;
    // A click for a row that has already left the list finds no match and changes nothing.
    const auto it = std::find_if(m_questionControllers.begin(), m_questionControllers.end(),
                                 [row](const QuestionRow &entry) { return entry.row == row; });
    if (it == m_questionControllers.end())
        return;
    // The focus was on the row's ✕: it stays in the form.
    FocusKeeper keep(this, AppScaffold::inputs().body);
    // Taking a widget out of its layout does not hide it, so the row is also hidden, or it would
    // stay visible until it is deleted.
    m_questionsLayout->removeWidget(row);
    row->hide();
    // The click is still being delivered by a button inside this row, so deleting it at once would
    // destroy the sender during its own signal.
    row->deleteLater();
    // The iterator is still valid, because nothing has changed the list since the search.
    m_questionControllers.erase(it);
    refreshQuestions();
}

// Renumbers from the list's current order. If the second of three questions is removed, the old
// "Question 3" becomes "Question 2", both in its label and in its button's accessible name.
void VoiceTemplateFormPage::refreshQuestions()
{
    // The same limit as in removeQuestion(): the button is hidden when pressing it would do
    // nothing.
    const bool removable = m_questionControllers.size() > 1;
    for (qsizetype i = 0; i < m_questionControllers.size(); ++i) {
        const QuestionRow &entry = m_questionControllers.at(i);
        const QString number = QString::number(i + 1);
        entry.field->setLabel(QStringLiteral("Question ") + number);
        entry.remove->setAccessibleName(QStringLiteral("Remove question ") + number);
        entry.remove->setVisible(removable);
    }
    refreshTabOrder();
}

// ---- detail rows ----

void VoiceTemplateFormPage::addDefault(const QString &label, const QString &value)
{
    KeyValueEntry entry;
    entry.row = new QWidget;
    entry.row->setObjectName(QStringLiteral("voiceTemplateDetailRow"));
    auto *layout = new QHBoxLayout(entry.row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    entry.label = oneLine(QStringLiteral("voiceTemplateDetailLabel"), QStringLiteral("Label"),
                          QStringLiteral("e.g. business name"));
    entry.label->setText(label);
    entry.value = oneLine(QStringLiteral("voiceTemplateDetailValue"), QStringLiteral("Value"),
                          QStringLiteral("e.g. City Dental Clinic"));
    entry.value->setText(value);
    layout->addWidget(entry.label, 1);
    layout->addWidget(entry.value, 1);
    entry.remove = removeIcon(QStringLiteral("voiceTemplateRemoveDetail"), entry.row);
    layout->addWidget(entry.remove, 0, Qt::AlignVCenter);
    QWidget *row = entry.row;
    connect(entry.remove, &QAbstractButton::clicked, this, [this, row] { removeDefault(row); });
    m_detailsLayout->addWidget(entry.row);
    m_defaultsEntries.append(entry);
}

// Works like removeQuestion(), but the last row may go too, since an empty list of details is
// valid.
void VoiceTemplateFormPage::removeDefault(QWidget *row)
{
    const auto it = std::find_if(m_defaultsEntries.begin(), m_defaultsEntries.end(),
                                 [row](const KeyValueEntry &entry) { return entry.row == row; });
    if (it == m_defaultsEntries.end())
        return;
    // Created before the row is hidden and destroyed at the end of the method, so it spans the
    // removal and the refresh.
    FocusKeeper keep(this, AppScaffold::inputs().body);
    m_detailsLayout->removeWidget(row);
    row->hide();
    // Deferred for the same reason as in removeQuestion(): the signal's sender sits inside the
    // row.
    row->deleteLater();
    m_defaultsEntries.erase(it);
    refreshDefaults();
}

void VoiceTemplateFormPage::refreshDefaults()
{
    // Every row reads "Label" and "Value": the row's number tells them apart.
    for (qsizetype i = 0; i < m_defaultsEntries.size(); ++i) {
        const KeyValueEntry &entry = m_defaultsEntries.at(i);
        const QString detail = QStringLiteral("Detail ") + QString::number(i + 1);
        entry.label->editor()->setAccessibleDescription(detail);
        entry.value->editor()->setAccessibleDescription(detail);
        entry.remove->setAccessibleName(QStringLiteral("Remove detail ") + QString::number(i + 1));
    }
    // The rows' container is hidden when empty, so the card's layout leaves no gap for it.
    m_detailsLayout->parentWidget()->setVisible(!m_defaultsEntries.isEmpty());
    refreshTabOrder();
}

void VoiceTemplateFormPage::refreshTabOrder()
{
    // A row made later would sit at the end of the window's chain: Tab follows the form instead.
    if (!m_save)
        return;
    // m_save is made after all the sections, so once it is set the other widgets listed here exist
    // as well.
    QList<QWidget *> order{m_name->editor(), m_picker, m_persona->editor()};
    for (const QuestionRow &entry : std::as_const(m_questionControllers))
        order << entry.field->editor() << entry.remove;
    order << m_addQuestion;
    for (const KeyValueEntry &entry : std::as_const(m_defaultsEntries))
        order << entry.label->editor() << entry.value->editor() << entry.remove;
    order << m_addDetail << m_save;
    // Links neighbours from first to last: for A, B, C it sets A to B, then B to C. The pairs must
    // be set in this order for the chain to come out right.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

// ---- what is sent ----

QStringList VoiceTemplateFormPage::questionnaire() const
{
    QStringList out;
    for (const QuestionRow &entry : m_questionControllers) {
        const QString text = entry.field->text().trimmed();
        if (!text.isEmpty())
            out.append(text);
    }
    return out;
}

MessageTemplateService::CallerInputs VoiceTemplateFormPage::callerInputs() const
{
    MessageTemplateService::CallerInputs out;
    for (const KeyValueEntry &entry : m_defaultsEntries) {
        const QString label = entry.label->text().trimmed();
        // A row without a label is dropped even if it has a value. The reverse is kept: a label
        // with an empty value is sent.
        if (label.isEmpty())
            continue;
        const QString value = entry.value->text().trimmed();
        // Labels are unique in the result and compared exactly, including case. A repeated label
        // keeps its first place and takes the last value: hours=9-5, name=City, hours=10-4 gives
        // hours=10-4, name=City.
        const auto known = std::find_if(out.begin(), out.end(), [&](const auto &pair) { return pair.first == label; });
        if (known != out.end())
            known->second = value;
        else
            out.append({label, value});
    }
    return out;
}

// ---- saving ----

void VoiceTemplateFormPage::setSaving(bool saving)
{
    m_saving = saving;
    const QString label = isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Create template");
    showFormBusy(m_save, m_spinner, saving, QStringLiteral("Saving"), label, [this] {
        // The flag is read at the time of the click, so a press during a running save starts no
        // second one.
        if (!m_saving)
            runDetached(submit(), this, kTag);
    });
}

// Checks the form, sends it and handles the result. Each early return before setSaving(true)
// leaves the form as it was, ready for another try.
QCoro::Task<void> VoiceTemplateFormPage::submit()
{
    // Repeats the click handler's check, so the method also holds when it is called from
    // elsewhere.
    if (m_saving)
        co_return;
    // The stored name is not sent again, so only a new one is checked.
    if (!isEdit() && !m_name->validate())
        co_return;
    const QString persona = m_persona->text().trimmed();
    const QStringList questions = questionnaire();
    // Either a persona or one question is enough. Details alone are not, because they give the
    // call nothing to say.
    if (persona.isEmpty() && questions.isEmpty()) {
        showError(this, nothingToSay);
        co_return;
    }
    // The texts are collected before the wait, so typing while the request runs does not change
    // what is sent.
    const MessageTemplateService::CallerInputs defaults = callerInputs();
    // The page can be closed while the coroutine is suspended, and this pointer is how the code
    // after the wait finds out.
    QPointer<VoiceTemplateFormPage> guard(this);
    setSaving(true);
    std::optional<QString> failure;
    try {
        // An existing template is updated by its id. A new one is created with the trimmed name.
        if (m_template) {
            auto request =
                m_service.updateVoiceTemplate(m_template->id, defaults, m_selectedLanguage, persona, questions);
            co_await std::move(request);
        } else {
            auto request = m_service.createVoiceTemplate(defaults, m_selectedLanguage, persona, questions,
                                                         m_name->text().trimmed());
            co_await std::move(request);
        }
    } catch (const std::exception &error) {
        // The error is only stored here, so the check that the page still exists is made once for
        // success and failure alike. If no server message can be drawn from it, the general text
        // is used.
        failure = serverMessage(templateErrorText(error)).value_or(TemplateFormPage::genericError);
    }
    // Must stay ahead of any use of a member after the wait. If the page is gone, the result is
    // dropped without a message.
    if (!guard)
        co_return;
    // Done for both outcomes, so after a failure the button works again and the fields still hold
    // what the user typed.
    setSaving(false);
    if (failure) {
        showError(this, *failure);
        co_return;
    }
    // Shown before close(), which may take the page away. Nothing follows that call for the same
    // reason.
    showSuccess(this, QStringLiteral("Template saved and ready to use."));
    close();
}

// Goes back if there is a page to return to. Otherwise, for example when the form was the first
// page opened, it goes to the list of voice templates. Without a router the page stays where it
// is.
void VoiceTemplateFormPage::close()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    if (router->canPop())
        router->pop();
    else
        router->go(kListRoute);
}

} // namespace solmek
