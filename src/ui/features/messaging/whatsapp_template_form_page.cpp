/*
 * Builds a scrolling form for a WhatsApp message template and sends it through the template
 * service, as a new template or as an edit of the one passed in. The constructor lays out the
 * sections, fills them from the stored components, then adds the submit button. Changes to the
 * body text drive a list of example fields, keyed by the number of each blank. Submitting runs the
 * field checks, turns the form into a JSON component list and awaits the request, while
 * m_submitting holds off a second send. Success shows a toast and leaves the page; failure shows
 * the error and keeps the form.
 */
#include "features/messaging/whatsapp_template_form_page.h"

#include "features/messaging/template_form_page.h"
#include "features/messaging/template_form_parts.h"
#include "features/messaging/template_pages_style.h"
#include "features/messaging/whatsapp_template_form_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/form_card.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "platform/router/url_router.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "utils/template_blanks.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("WhatsAppTemplateFormPage");
const QString kListRoute = QStringLiteral("/configurations/whatsapp-templates");
const QString kMarketing = QStringLiteral("MARKETING");
const QString kUtility = QStringLiteral("UTILITY");

// Each pair holds the code that is sent, then the label on screen. The list is built on the first
// call and lives until the program ends, so the returned reference stays valid.
const QList<QPair<QString, QString>> &categories()
{
    static const QList<QPair<QString, QString>> entries = {{kMarketing, QStringLiteral("Marketing")},
                                                           {kUtility, QStringLiteral("Utility")}};
    return entries;
}

// A code outside the two, say AUTHENTICATION, gives an empty note, and languageSection() hides the
// line when the note is empty.
QString categoryNote(const QString &code)
{
    if (code == kMarketing)
        return QStringLiteral("Promotions, offers, and updates");
    if (code == kUtility)
        return QStringLiteral("Order confirmations, account alerts, and reminders");
    return {};
}

// Counterpart of buttonTypeFromWire(). A type added here needs its match there, because text
// unknown to that method reads back as a quick reply.
QString wireType(WhatsAppTemplateFormPage::ButtonType type)
{
    switch (type) {
    case WhatsAppTemplateFormPage::ButtonType::url: return QStringLiteral("URL");
    case WhatsAppTemplateFormPage::ButtonType::phone: return QStringLiteral("PHONE_NUMBER");
    case WhatsAppTemplateFormPage::ButtonType::quickReply: break;
    }
    return QStringLiteral("QUICK_REPLY");
}

char32_t typeGlyph(WhatsAppTemplateFormPage::ButtonType type)
{
    switch (type) {
    case WhatsAppTemplateFormPage::ButtonType::url: return Glyph::link;
    case WhatsAppTemplateFormPage::ButtonType::phone: return Glyph::phone;
    case WhatsAppTemplateFormPage::ButtonType::quickReply: break;
    }
    return Glyph::reply;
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

// The layout belongs to host, and widgets added to it later become children of host, so deleting
// host frees them all.
QVBoxLayout *column(QWidget *host, int spacing = TemplatePagesStyle::fieldGap)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget *section(const QList<QWidget *> &children)
{
    auto *inside = new QWidget;
    QVBoxLayout *layout = column(inside);
    // The list order is the order from top to bottom. The children may arrive without a parent,
    // since adding them to the layout gives them one.
    for (QWidget *child : children)
        layout->addWidget(child);
    return new FormCard(inside);
}

// A heading with its action at the end.
QWidget *headingRow(QWidget *title, QWidget *action)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Stretch 1 hands the spare width to the title, which pushes the action to the far end of the
    // row. With a null action the title has the row to itself.
    layout->addWidget(title, 1);
    if (action)
        layout->addWidget(action);
    return row;
}

// The returned check outlives this call, so it holds its own copy of the message. Text made of
// spaces counts as empty, and nullopt means the text passes.
std::function<std::optional<QString>(const QString &)> required(const QString &message)
{
    return [message](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}

ElegantTextField *textField(const QString &objectName, const QString &label, const QString &hint,
                            std::optional<int> limit = std::nullopt,
                            std::function<std::optional<QString>(const QString &)> validator = {})
{
    ElegantTextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.maxLength = limit;
    // The help line is derived from the limit, so the two cannot drift apart: a limit of 20 reads
    // "Up to 20 characters". Without a limit neither is set.
    if (limit)
        options.helpText = QStringLiteral("Up to ") + QString::number(*limit) + QStringLiteral(" characters");
    options.validator = std::move(validator);
    auto *out = new ElegantTextField(options);
    out->setObjectName(objectName);
    return out;
}

// Null gives an empty string. submit() and buildContent() rely on this when they look up an
// example with m_examples.value(n), which yields a null pointer for a number that has no field.
QString trimmedText(const ElegantTextField *field) { return field ? field->text().trimmed() : QString(); }

} // namespace

WhatsAppTemplateFormPage::WhatsAppTemplateFormPage(const std::optional<MessageTemplate> &messageTemplate,
                                                   QWidget *parent)
    : AppScaffold(
          [&] {
              // The base class is built before the members, so this block has to read the
              // constructor's parameter; m_template does not exist yet.
              Inputs in;
              in.title = messageTemplate ? QStringLiteral("Edit template") : QStringLiteral("New template");
              in.body = new QWidget;
              in.showBack = true;
              in.scrollable = true;
              in.maxContentWidth = TemplatePagesStyle::formMaxWidth;
              return in;
          }(),
          parent),
      m_template(messageTemplate),
      m_service(this)
{
    setObjectName(QStringLiteral("whatsAppTemplateFormPage"));
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    // This is the empty widget handed to the base class above, fetched back so that the form can
    // be laid out inside it.
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("whatsAppTemplateFormBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space24);
    layout->setSpacing(TemplatePagesStyle::formGap);

    if (m_template && m_template->status == MessageTemplateStatus::approved) {
        auto *inside = new QWidget;
        auto *row = new QHBoxLayout(inside);
        row->setContentsMargins(0, 0, 0, 0);
        auto *icon = new QLabel(inside);
        icon->setPixmap(LucideIcon::pixmap(Glyph::triangleAlert, TemplatePagesStyle::typeIconSize, style.warning,
                                           devicePixelRatioF()));
        icon->setAccessibleName(QStringLiteral("Warning"));
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(
            line(QStringLiteral("Editing an approved template sends it back to WhatsApp for review."), style), 1);
        m_banner = new FormCard(inside);
        m_banner->setObjectName(QStringLiteral("whatsAppEditBanner"));
        layout->addWidget(m_banner);
    }
    // The order of these calls is the order on screen. They also create the fields that the
    // loading step, onBodyChanged() and refreshButtons() use, so they have to come before all
    // three.
    layout->addWidget(nameSection());
    layout->addWidget(languageSection());
    layout->addWidget(bodySection());
    layout->addWidget(toggleSection(QStringLiteral("Header (optional)"),
                                    QStringLiteral("A short title shown above the body"), QStringLiteral("Header text"),
                                    QStringLiteral("Order update"), m_headerSwitch, m_header));
    layout->addWidget(toggleSection(QStringLiteral("Footer (optional)"),
                                    QStringLiteral("A short note shown below the body"), QStringLiteral("Footer text"),
                                    QStringLiteral("Reply STOP to unsubscribe"), m_footerSwitch, m_footer));
    layout->addWidget(buttonsSection());

    // What the stored template holds.
    if (m_template) {
        // Gives a copy of the first component whose type matches exactly, or nullopt, in which
        // case that section keeps its starting state.
        const auto component = [this](const QString &type) -> std::optional<TemplateComponent> {
            for (const TemplateComponent &c : m_template->content.components) {
                if (c.type == type)
                    return c;
            }
            return std::nullopt;
        };
        if (const auto header = component(QStringLiteral("HEADER"))) {
            const QString text = header->text.value_or(QString());
            if (!text.isEmpty()) {
                m_header->setText(text);
                // The switch starts off with its field hidden. Checking it emits toggled, and the
                // handler made in toggleSection() then shows the field and hides the note.
                m_headerSwitch->setChecked(true);
            } else {
                // A header without text, such as an image header, cannot be edited in the text
                // field. It is kept whole so that buildContent() can put it back, and the switch
                // stays off.
                m_keptHeader = header;
            }
        }
        if (const auto footer = component(QStringLiteral("FOOTER"));
            footer && !footer->text.value_or(QString()).isEmpty()) {
            m_footer->setText(*footer->text);
            m_footerSwitch->setChecked(true);
        }
        if (const auto buttons = component(QStringLiteral("BUTTONS")); buttons && buttons->buttons) {
            // Every stored button, even past three: none is dropped unseen.
            for (const TemplateButton &b : *buttons->buttons) {
                // Passing true skips the limit, so an entry is sure to be appended and last()
                // below is the one just made. If the call could refuse, the next lines would
                // overwrite the previous button.
                addButton(buttonTypeFromWire(b.type), true);
                ButtonEntry &entry = m_buttons.last();
                entry.label->setText(b.text);
                // The type decides which fields exist: a link has a URL and an example, a phone
                // button has a number, a quick reply has neither. The other pointers are null and
                // must be tested.
                if (entry.url)
                    entry.url->setText(b.url.value_or(QString()));
                if (entry.phone)
                    entry.phone->setText(b.phoneNumber.value_or(QString()));
                // The stored example is a list, but the form has one field for it, so the first
                // value is shown.
                if (entry.example && b.example && !b.example->isEmpty())
                    entry.example->setText(b.example->first());
            }
        }
        if (const auto bodyPart = component(QStringLiteral("BODY")))
            m_body->setText(bodyPart->text.value_or(QString()));
    }
    // Called by hand because a new template has set no text and so raised no change signal. It
    // hides the examples line while there are no blanks; refreshButtons() likewise settles the
    // empty note and the add action.
    onBodyChanged();
    refreshButtons();

    m_submit = new PrimaryButton(isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Submit for review"));
    m_submit->setObjectName(QStringLiteral("whatsAppTemplateSubmit"));
    m_submit->setFixedHeight(TemplatePagesStyle::saveHeight);
    // A layout on the button itself keeps the spinner centred whatever width the button takes.
    auto *spinnerRow = new QHBoxLayout(m_submit);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new CircularLoader(m_submit);
    m_spinner->setAccessibleName(QStringLiteral("Submitting"));
    m_spinner->hide();
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    layout->addWidget(m_submit, 0, Qt::AlignRight);
    layout->addStretch(1);
    // Has to follow the creation of both the button and the spinner, as it passes them on together
    // with the label and the action that starts submit().
    setSubmitting(false);
}

WhatsAppTemplateFormPage::~WhatsAppTemplateFormPage() = default;

// An empty map stands for a new template; an edit returns a copy of the template under "template".
QVariantMap WhatsAppTemplateFormPage::arguments() const
{
    if (!m_template)
        return {};
    return {{QStringLiteral("template"), QVariant::fromValue(*m_template)}};
}

QString WhatsAppTemplateFormPage::buttonTypeLabel(ButtonType type)
{
    switch (type) {
    case ButtonType::url: return QStringLiteral("Link");
    case ButtonType::phone: return QStringLiteral("Phone number");
    case ButtonType::quickReply: break;
    }
    return QStringLiteral("Quick reply");
}

// Case is ignored, so "url" and "URL" both give ButtonType::url. Any other text, an empty one
// included, gives quickReply, so the conversion has no failure to report.
WhatsAppTemplateFormPage::ButtonType WhatsAppTemplateFormPage::buttonTypeFromWire(const QString &text)
{
    const QString wire = text.toUpper();
    if (wire == QStringLiteral("URL"))
        return ButtonType::url;
    if (wire == QStringLiteral("PHONE_NUMBER"))
        return ButtonType::phone;
    return ButtonType::quickReply;
}

// ---- sections ----

QWidget *WhatsAppTemplateFormPage::nameSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    ElegantTextFieldOptions options;
    options.label = QStringLiteral("Name");
    options.hint = QStringLiteral("order_confirmation");
    options.helpText = QStringLiteral("Lowercase letters, numbers and underscores only. That's WhatsApp's rule.");
    // The check is for new templates. On an edit the name is fixed and submit() does not validate
    // it, so a stored name outside this alphabet cannot block saving.
    if (!isEdit()) {
        options.validator = [](const QString &text) -> std::optional<QString> {
            static const QRegularExpression allowed(QStringLiteral("^[a-z0-9_]+$"));
            const QString name = text.trimmed();
            if (name.isEmpty())
                return QStringLiteral("Please enter a name");
            // "order_1" passes, while "Order 1" fails on both the capital and the space inside;
            // spaces around the name were trimmed off before.
            if (!allowed.match(name).hasMatch())
                return QStringLiteral("Use only lowercase letters, numbers and underscores");
            return std::nullopt;
        };
    }
    m_name = new ElegantTextField(options);
    m_name->setObjectName(QStringLiteral("whatsAppTemplateName"));
    if (m_template) {
        m_name->setText(m_template->templateName);
        m_name->setFieldEnabled(false);
        m_name->lineEdit()->setReadOnly(true);
    } else {
        // Only WhatsApp's alphabet reaches the field, typed or pasted.
        QLineEdit *edit = m_name->lineEdit();
        // textEdited reports the user's edits and not setText(), so the setText() call inside this
        // handler does not start it again.
        connect(edit, &QLineEdit::textEdited, this, [edit](const QString &text) {
            static const QRegularExpression other(QStringLiteral("[^a-z0-9_]"));
            QString kept = text;
            kept.remove(other);
            if (kept == text)
                return;
            const int cursor = edit->cursorPosition();
            // setText() moves the cursor to the end, so its place is worked out first by counting
            // the characters dropped to its left. Typing X between a and b gives "aXb" with the
            // cursor at 2; "aX" loses one character, so the cursor goes to 1 in "ab".
            const int dropped = int(text.left(cursor).size() - QString(text.left(cursor)).remove(other).size());
            edit->setText(kept);
            edit->setCursorPosition(cursor - dropped);
        });
    }
    return section({heading(QStringLiteral("Template name"), style), m_name});
}

QWidget *WhatsAppTemplateFormPage::languageSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    m_language = new TemplateChoicePicker(QStringLiteral("Language"), templateLanguages(),
                                          m_template ? m_template->language : QStringLiteral("en"), {});
    m_language->setObjectName(QStringLiteral("whatsAppTemplateLanguage"));
    // The lock matches submit(): the update request carries no language, so a change made here
    // would not be sent.
    if (isEdit())
        m_language->setLocked(
            true, QStringLiteral("WhatsApp doesn't allow changing a template's language after it's created."));
    // A new template and a stored one without a category both start at UTILITY.
    const QString category = m_template ? m_template->category.value_or(kUtility) : kUtility;
    // The pointer turns null when the page is destroyed, so a choice reported after that does
    // nothing. The callback also uses m_categoryNote, which is assigned further down, so it must
    // not run before this method has finished.
    QPointer<WhatsAppTemplateFormPage> guard(this);
    m_category =
        new TemplateChoicePicker(QStringLiteral("Category"), categories(), category, [guard](const QString &code) {
            if (!guard)
                return;
            const QString note = categoryNote(code);
            guard->m_categoryNote->setText(note);
            guard->m_categoryNote->setVisible(!note.isEmpty());
        });
    m_category->setObjectName(QStringLiteral("whatsAppTemplateCategory"));
    // submit() leaves the category out of the request for an approved template, so the picker is
    // locked under the same condition. Change the two together.
    if (m_template && m_template->status == MessageTemplateStatus::approved)
        m_category->setLocked(true, QStringLiteral("WhatsApp doesn't allow changing an approved template's category."));
    m_categoryNote = line(categoryNote(category), style);
    m_categoryNote->setObjectName(QStringLiteral("whatsAppCategoryNote"));
    m_categoryNote->setVisible(!categoryNote(category).isEmpty());
    return section({heading(QStringLiteral("Language and category"), style), m_language, m_category, m_categoryNote});
}

QWidget *WhatsAppTemplateFormPage::bodySection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    // m_body is created further down. The action captures this and reads the member when pressed,
    // so the order of creation does no harm here.
    m_addBlank = new TextActionButton(QStringLiteral("Add a blank"), [this] {
        insertBlankIntoController(m_body->textEdit());
        m_body->update();
    });
    m_addBlank->setObjectName(QStringLiteral("whatsAppAddBlank"));
    m_addBlank->setGlyph(Glyph::plus);
    m_addBlank->setContentTone(style.blankAction);

    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Hello {{1}}, your order {{2}} is confirmed.");
    options.minLines = 3;
    options.maxLines = 5;
    options.validator = required(QStringLiteral("Please add body text"));
    m_body = new ElegantTextField(options);
    m_body->setObjectName(QStringLiteral("whatsAppTemplateBody"));
    // The card's heading names the field; assistive technology needs it on the editor.
    m_body->textEdit()->setAccessibleName(QStringLiteral("Message body"));
    trackBlankCursor(m_body->textEdit());
    // Connected before the constructor loads the stored body, so that text goes through the same
    // handler as typing does.
    connect(m_body->textEdit(), &QPlainTextEdit::textChanged, this, [this] { onBodyChanged(); });

    m_examplesLine =
        line(QStringLiteral("Example values for each blank (WhatsApp needs these to review your template)"), style);
    m_examplesLine->setObjectName(QStringLiteral("whatsAppExamplesLine"));
    auto *examples = new QWidget;
    examples->setObjectName(QStringLiteral("whatsAppExamples"));
    m_examplesLayout = column(examples);
    return section(
        {headingRow(heading(QStringLiteral("Message body"), style), m_addBlank), m_body, m_examplesLine, examples});
}

// Creates the switch and the field and stores them in the caller's members through the two
// reference parameters. The constructor reads those members later, when it loads the stored header
// and footer.
QWidget *WhatsAppTemplateFormPage::toggleSection(const QString &title, const QString &subtitle,
                                                 const QString &fieldLabel, const QString &hint,
                                                 TemplateSwitch *&toggle, ElegantTextField *&field)
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    auto *texts = new QWidget;
    QVBoxLayout *textColumn = column(texts, AppTheme::space2);
    textColumn->addWidget(heading(title, style));
    ElidedText *note = line(subtitle, style);
    textColumn->addWidget(note);
    toggle = new TemplateSwitch(title);
    field = textField(QString(), fieldLabel, hint, textLimit);
    // The object name depends on the wording of the title: a title that does not begin with
    // "Header" gets the footer's name. Rewording the header title therefore changes how the field
    // is found.
    field->setObjectName(title.startsWith(QStringLiteral("Header")) ? QStringLiteral("whatsAppHeaderText")
                                                                    : QStringLiteral("whatsAppFooterText"));
    field->hide();
    ElegantTextField *shownField = field;
    // The note and the field take turns. Switching off hides the field but keeps its text, so
    // switching on again brings it back; buildContent() looks at the switch as well as the text
    // for this reason.
    connect(toggle, &QAbstractButton::toggled, this, [note, shownField](bool on) {
        note->setVisible(!on);
        shownField->setVisible(on);
    });
    return section({headingRow(texts, toggle), field});
}

QWidget *WhatsAppTemplateFormPage::buttonsSection()
{
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    m_addButton = new TextActionButton(QStringLiteral("Add button"), [this] { openAddButtonMenu(); });
    m_addButton->setObjectName(QStringLiteral("whatsAppAddButton"));
    m_addButton->setGlyph(Glyph::plus);
    // The 3 is plain text, while the limit that is enforced is maxButtons, so a change to one
    // calls for a change to the other.
    m_noButtons = line(QStringLiteral("No buttons added yet. Up to 3 buttons total."), style);
    m_noButtons->setObjectName(QStringLiteral("whatsAppNoButtons"));
    auto *cards = new QWidget;
    cards->setObjectName(QStringLiteral("whatsAppButtons"));
    m_buttonsLayout = column(cards);
    return section({headingRow(heading(QStringLiteral("Buttons (optional)"), style), m_addButton), m_noButtons, cards});
}

// ---- blanks ----

void WhatsAppTemplateFormPage::onBodyChanged()
{
    // bodySection() connects the editor before it creates this layout, so a change signal in
    // between would find nowhere to put the fields.
    if (!m_examplesLayout)
        return;
    const QList<qint64> indices = TemplateBlanks::extractPlaceholderIndices(m_body->text());
    // A blank gone from the body takes its example with it; one typed again starts empty.
    for (auto it = m_examples.begin(); it != m_examples.end();) {
        if (indices.contains(it.key())) {
            ++it;
            continue;
        }
        // The field is destroyed once control is back in the event loop. Until then it is hidden
        // and taken out of the layout, so that it leaves no gap.
        it.value()->deleteLater();
        it.value()->hide();
        m_examplesLayout->removeWidget(it.value());
        // erase() returns the entry after the removed one, which is why the loop steps forward
        // itself only when an entry is kept.
        it = m_examples.erase(it);
    }
    // A blank still in the body keeps its field and what was typed in it. Changing "{{1}} {{2}}"
    // to "{{1}} {{3}}" keeps field 1, drops field 2 and adds an empty field 3.
    for (const qint64 n : indices) {
        if (m_examples.contains(n))
            continue;
        const QString number = QString::number(n);
        ElegantTextField *example =
            textField(QStringLiteral("whatsAppBlankExample") + number,
                      QStringLiteral("Blank {{") + number + QStringLiteral("}} example"), QStringLiteral("e.g. John"));
        m_examples.insert(n, example);
    }
    // In number order under the body.
    int at = 0;
    for (ElegantTextField *example : std::as_const(m_examples)) {
        // Fields already in place are not moved. With 1 and 3 shown and 2 just added, 1 is at
        // position 0, 2 is not in the layout yet (indexOf gives -1) and goes in at 1, and 3 is
        // then already at 2.
        if (m_examplesLayout->indexOf(example) != at) {
            m_examplesLayout->removeWidget(example);
            m_examplesLayout->insertWidget(at, example);
        }
        example->show();
        ++at;
    }
    m_examplesLine->setVisible(!m_examples.isEmpty());
}

// ---- buttons ----

void WhatsAppTemplateFormPage::openAddButtonMenu()
{
    // refreshButtons() hides the action at this limit too; the test here covers a press that still
    // arrives.
    if (m_buttons.size() >= maxButtons)
        return;
    QList<ElegantPopupItem> items;
    for (const ButtonType type : {ButtonType::quickReply, ButtonType::url, ButtonType::phone}) {
        ElegantPopupItem item;
        // The type travels through the popup as its integer and is cast back when an item is
        // chosen, so values and cast must stay in step.
        item.value = int(type);
        item.label = buttonTypeLabel(type);
        item.icon = typeGlyph(type);
        items.append(item);
    }
    QPointer<WhatsAppTemplateFormPage> guard(this);
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    showElegantPopup(m_addButton, items, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         // The choice arrives later, when the page may be gone. An invalid value
                         // has to be stopped here as well, since toInt() would turn it into 0 and
                         // that would be taken for a type.
                         if (!guard || !value.isValid())
                             return;
                         // addButton() can return without adding. Comparing the sizes keeps the
                         // focus from jumping to an older button in that case.
                         const qsizetype before = guard->m_buttons.size();
                         guard->addButton(ButtonType(value.toInt()));
                         guard->refreshButtons();
                         // The new button's label is where the user goes next.
                         if (guard->m_buttons.size() > before)
                             guard->m_buttons.last().label->lineEdit()->setFocus();
                     }),
                     options);
}

// Builds one card and appends its entry, so m_buttons runs in the same order as the cards. Callers
// run refreshButtons() afterwards, because the numbered names, the empty note and the add action
// are not updated here.
void WhatsAppTemplateFormPage::addButton(ButtonType type, bool stored)
{
    // A stored template may hold more than three, all shown; the user adds up to three.
    if (m_buttons.size() >= maxButtons && !stored)
        return;
    const TemplatePagesStyle style = TemplatePagesStyle::forWidget(this);
    ButtonEntry entry;
    entry.type = type;
    auto *inside = new QWidget;
    QVBoxLayout *layout = column(inside);
    auto *head = new QWidget;
    auto *headRow = new QHBoxLayout(head);
    headRow->setContentsMargins(0, 0, 0, 0);
    auto *icon = new QLabel(head);
    icon->setPixmap(LucideIcon::pixmap(typeGlyph(type), TemplatePagesStyle::typeIconSize, AppTheme::txtSecondary(this),
                                       devicePixelRatioF()));
    icon->setAccessibleName(buttonTypeLabel(type));
    headRow->addWidget(icon, 0, Qt::AlignVCenter);
    headRow->addWidget(new ElidedText(buttonTypeLabel(type), style.buttonType, &AppTheme::txtPrimary), 1,
                       Qt::AlignVCenter);
    entry.remove = new GlyphButton(Glyph::x, QStringLiteral("Remove button"), head);
    headRow->addWidget(entry.remove);
    layout->addWidget(head);

    entry.label =
        textField(QStringLiteral("whatsAppButtonLabel"), QStringLiteral("Button label"),
                  type == ButtonType::quickReply ? QStringLiteral("e.g. Yes") : QStringLiteral("e.g. Track order"),
                  labelLimit, required(QStringLiteral("Please add a label for this button")));
    layout->addWidget(entry.label);
    if (type == ButtonType::url) {
        entry.url = textField(QStringLiteral("whatsAppButtonUrl"), QStringLiteral("URL"),
                              QStringLiteral("https://example.com/orders/{{1}}"), std::nullopt,
                              required(QStringLiteral("Please add the link this button opens")));
        entry.url->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        // entry is a local that is gone by the time the check runs, so the check captures the
        // field's pointer instead.
        ElegantTextField *url = entry.url;
        entry.example =
            textField(QStringLiteral("whatsAppButtonExample"), QStringLiteral("Example URL (for WhatsApp review)"),
                      QStringLiteral("https://example.com/orders/12345"), std::nullopt,
                      [url](const QString &text) -> std::optional<QString> {
                          if (url->text().contains(QStringLiteral("{{")) && text.trimmed().isEmpty())
                              return QStringLiteral("WhatsApp needs an example link when the URL has a blank");
                          return std::nullopt;
                      });
        entry.example->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
        layout->addWidget(entry.url);
        layout->addWidget(entry.example);
    } else if (type == ButtonType::phone) {
        entry.phone = textField(QStringLiteral("whatsAppButtonPhone"), QStringLiteral("Phone number"),
                                QStringLiteral("+91XXXXXXXXXX"), std::nullopt,
                                required(QStringLiteral("Please add the phone number this button calls")));
        entry.phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        layout->addWidget(entry.phone);
    }
    entry.card = new FormCard(inside);
    entry.card->setObjectName(QStringLiteral("whatsAppButtonCard"));
    // The card's pointer identifies the button for removal. A position would go stale as soon as
    // an earlier button was removed.
    QWidget *card = entry.card;
    connect(entry.remove, &QAbstractButton::clicked, this, [this, card] { removeButton(card); });
    m_buttonsLayout->addWidget(entry.card);
    m_buttons.append(entry);
}

void WhatsAppTemplateFormPage::removeButton(QWidget *card)
{
    const auto it = std::find_if(m_buttons.begin(), m_buttons.end(),
                                 [card](const ButtonEntry &entry) { return entry.card == card; });
    // A card that has already left the list is ignored, so a repeated click before its deletion
    // changes nothing.
    if (it == m_buttons.end())
        return;
    // The focus was on the card's ✕: it stays in the form.
    FocusKeeper keep(this, AppScaffold::inputs().body);
    m_buttonsLayout->removeWidget(card);
    card->hide();
    // The click being handled comes from a button inside this card. Deleting the card at once
    // would destroy the sender in the middle of its own signal.
    card->deleteLater();
    m_buttons.erase(it);
    refreshButtons();
}

void WhatsAppTemplateFormPage::refreshButtons()
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        const ButtonEntry &entry = m_buttons.at(i);
        // Numbers follow the position and start at 1, so when the first of three buttons is
        // removed, the other two become 1 and 2 and their names have to be set again.
        const QString name = buttonTypeLabel(entry.type) + QStringLiteral(" button ") + QString::number(i + 1);
        entry.card->setAccessibleName(name);
        entry.remove->setAccessibleName(QStringLiteral("Remove ") + name);
    }
    m_noButtons->setVisible(m_buttons.isEmpty());
    // A stored template may be over the limit. With a limit of three and four buttons loaded, the
    // action comes back after two have been removed.
    m_addButton->setVisible(m_buttons.size() < maxButtons);
}

// ---- content ----

OrderedJson WhatsAppTemplateFormPage::buildContent() const
{
    // Parts are appended as header, body, footer and buttons. The body is put in every time; the
    // others are left out when they have nothing to send.
    OrderedJson components = OrderedJson::array();
    const QString header = trimmedText(m_header);
    if (m_headerSwitch->isChecked() && !header.isEmpty()) {
        OrderedJson part = OrderedJson::object();
        part.insert(QStringLiteral("type"), QStringLiteral("HEADER"))
            .insert(QStringLiteral("format"), QStringLiteral("TEXT"))
            .insert(QStringLiteral("text"), header);
        components.append(part);
    } else if (m_keptHeader) {
        // Reached when the switch is off or the header text is blank. Header text typed with the
        // switch on takes the place of the kept header.
        components.append(m_keptHeader->toJson());
    }

    const QString body = trimmedText(m_body);
    OrderedJson bodyPart = OrderedJson::object();
    bodyPart.insert(QStringLiteral("type"), QStringLiteral("BODY")).insert(QStringLiteral("text"), body);
    // The numbers come from the trimmed body through the same function submit() uses, so the
    // values follow the order in which submit() checked them.
    const QList<qint64> blanks = TemplateBlanks::extractPlaceholderIndices(body);
    if (!blanks.isEmpty()) {
        QJsonArray values;
        for (const qint64 n : blanks)
            values.append(trimmedText(m_examples.value(n)));
        OrderedJson example = OrderedJson::object();
        // One list of values per body, as WhatsApp reads it.
        QJsonArray perBody;
        // The values go in as a list inside a list. "Hello {{1}}, your order {{2}} is confirmed."
        // with John and 1234 gives [["John","1234"]].
        perBody.append(values);
        example.insert(QStringLiteral("body_text"), perBody);
        bodyPart.insert(QStringLiteral("example"), example);
    }
    components.append(bodyPart);

    const QString footer = trimmedText(m_footer);
    if (m_footerSwitch->isChecked() && !footer.isEmpty()) {
        OrderedJson part = OrderedJson::object();
        part.insert(QStringLiteral("type"), QStringLiteral("FOOTER")).insert(QStringLiteral("text"), footer);
        components.append(part);
    }

    if (!m_buttons.isEmpty()) {
        OrderedJson buttons = OrderedJson::array();
        // WhatsApp wants the quick replies together, before the others.
        for (const bool quick : {true, false}) {
            for (const ButtonEntry &entry : m_buttons) {
                // The first pass takes the quick replies and the second the rest, each in card
                // order. Cards for a link, a quick reply and a phone number go out as quick reply,
                // link, phone number; the cards on screen stay where they are.
                if ((entry.type == ButtonType::quickReply) != quick)
                    continue;
                OrderedJson b = OrderedJson::object();
                b.insert(QStringLiteral("type"), wireType(entry.type))
                    .insert(QStringLiteral("text"), trimmedText(entry.label));
                if (entry.type == ButtonType::url) {
                    b.insert(QStringLiteral("url"), trimmedText(entry.url));
                    // Sent as a list with one value, the shape the constructor reads back with
                    // first(). An empty example leaves the key out altogether.
                    if (const QString example = trimmedText(entry.example); !example.isEmpty())
                        b.insert(QStringLiteral("example"), QJsonArray{example});
                } else if (entry.type == ButtonType::phone) {
                    b.insert(QStringLiteral("phone_number"), trimmedText(entry.phone));
                }
                buttons.append(b);
            }
        }
        OrderedJson part = OrderedJson::object();
        part.insert(QStringLiteral("type"), QStringLiteral("BUTTONS")).insert(QStringLiteral("buttons"), buttons);
        components.append(part);
    }
    OrderedJson content = OrderedJson::object();
    content.insert(QStringLiteral("components"), components);
    return content;
}

// ---- saving ----

void WhatsAppTemplateFormPage::setSubmitting(bool submitting)
{
    m_submitting = submitting;
    const QString label = isEdit() ? QStringLiteral("Save changes") : QStringLiteral("Submit for review");
    showFormBusy(m_submit, m_spinner, submitting, QStringLiteral("Submitting"), label, [this] {
        // The flag is read when the action runs, not when it is set up. submit() is a coroutine
        // that a plain callback cannot await, so its task is handed to runDetached().
        if (!m_submitting)
            runDetached(submit(), this, kTag);
    });
}

QCoro::Task<void> WhatsAppTemplateFormPage::submit()
{
    // The flag goes up after the checks below with no co_await before it, so on the one UI thread
    // two runs cannot both get past this point.
    if (m_submitting)
        co_return;
    // Every field runs its check, so each one that fails shows why.
    bool valid = isEdit() || m_name->validate();
    // validate() stands to the left of && on purpose of order: swapped, a field after the first
    // failure would be skipped and show no message.
    valid = m_body->validate() && valid;
    for (const ButtonEntry &entry : std::as_const(m_buttons)) {
        // Pointers for fields that the button's type does not have are null and are passed over.
        for (ElegantTextField *f : {entry.label, entry.url, entry.example, entry.phone}) {
            if (f)
                valid = f->validate() && valid;
        }
    }
    if (!valid)
        co_return;
    const QString body = trimmedText(m_body);
    // The example fields are made without a check of their own, so they are tested here. The loop
    // stops at the first empty one and names its number.
    for (const qint64 n : TemplateBlanks::extractPlaceholderIndices(body)) {
        if (trimmedText(m_examples.value(n)).isEmpty()) {
            showError(this, QStringLiteral("WhatsApp needs an example for each blank. Please fill in blank ") +
                                QString::number(n) + QStringLiteral("."));
            co_return;
        }
    }
    // Taken before the request goes out, because the page can be closed and destroyed while the
    // coroutine waits.
    QPointer<WhatsAppTemplateFormPage> guard(this);
    setSubmitting(true);
    // The content and the variables are collected before the first co_await, so edits made while
    // the request is running do not reach it.
    const OrderedJson content = buildContent();
    const QStringList variables = TemplateBlanks::variables(body);
    std::optional<QString> failure;
    try {
        if (m_template) {
            // An approved template sends no category, in line with the locked picker; otherwise
            // the picker's current value goes out.
            const std::optional<QString> category = m_template->status == MessageTemplateStatus::approved
                                                        ? std::nullopt
                                                        : std::optional<QString>(m_category->value());
            auto request = m_service.updateTemplate(m_template->id, category, content, variables);
            co_await std::move(request);
        } else {
            auto request = m_service.createTemplate(m_category->value(), content, m_language->value(),
                                                    trimmedText(m_name), variables);
            co_await std::move(request);
        }
    } catch (const std::exception &error) {
        // The text is only stored here. Showing it needs the page, and the guard has to be tested
        // first. When no server message is found, the general one is used.
        failure = serverMessage(templateErrorText(error)).value_or(TemplateFormPage::genericError);
    }
    // After the wait no member may be touched before this test, since this may point to a
    // destroyed page.
    if (!guard)
        co_return;
    // Comes before both outcomes, so after a failure the form can be sent again with everything
    // the user typed still in it.
    setSubmitting(false);
    if (failure) {
        showError(this, *failure);
        co_return;
    }
    showSuccess(this, isEdit() ? QStringLiteral("Template updated and sent back to WhatsApp for review.")
                               : QStringLiteral("Template submitted to WhatsApp for review."));
    close();
}

void WhatsAppTemplateFormPage::close()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Goes back when there is a page to return to. A page opened directly has none, so the
    // template list is opened instead. Without a router the form simply stays open.
    if (router->canPop())
        router->pop();
    else
        router->go(kListRoute);
}

} // namespace solmek
