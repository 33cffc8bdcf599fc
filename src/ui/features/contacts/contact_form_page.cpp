/*
 * Builds and drives one form that creates a contact or edits an existing one. In edit mode a
 * RecordModel loads the contact and its first record fills the fields; create mode has no model,
 * so the form shows at once. save() validates, gathers the fields, calls the service and leaves on
 * success. Back requests from the top bar, the keys and the mouse all meet in handleBack(), which
 * asks about unsaved changes before leave() moves on. m_saving, m_sheetOpen and m_filled keep a
 * second save, day sheet or fill from starting. The page may vanish during an await, so the
 * coroutines test a QPointer before using it again.
 */
#include "features/contacts/contact_form_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"

#include "features/contacts/contact_presentation.h"
#include "features/contacts/contacts_style.h"
#include "features/contacts/special_day_sheet.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/record_page_frame.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "services/records/contact_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ContactFormPage");

bool isCreate(ContactFormPage::Mode mode) { return mode == ContactFormPage::Mode::create; }

// The field has no parent yet and gets one when it is added to the form's layout. With lines at 3
// both the minimum and the maximum are 3, so the height is fixed; with 1 the minimum keeps the
// option's default.
ElegantTextField *field(const QString &label, const QString &hint, const QString &objectName, int lines = 1,
                        std::function<std::optional<QString>(const QString &)> validator = {})
{
    ElegantTextFieldOptions options;
    options.label = label;
    options.hint = hint;
    options.maxLines = lines;
    if (lines > 1)
        options.minLines = lines;
    options.validator = std::move(validator);
    auto *f = new ElegantTextField(options);
    f->setObjectName(objectName);
    return f;
}

// Starts at the widget itself and climbs its parents. A null widget skips the loop and gives null,
// which the caller takes as nothing to do.
ContactFormPage *enclosingForm(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<ContactFormPage *>(w))
            return page;
    }
    return nullptr;
}

// Escape, the platform's back key and Alt+Left: what a system back request is on the desktop.
bool isSystemBack(const QKeyEvent *event)
{
    // Alt must be the only modifier with the left arrow, so Ctrl+Alt+Left is not a back request,
    // while Escape counts with any modifier.
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

std::optional<QString> required(const QString &text, const QString &message)
{
    // No value means the text is valid. Spaces alone count as empty.
    return text.trimmed().isEmpty() ? std::optional<QString>(message) : std::nullopt;
}

} // namespace

ContactFormPage::ContactFormPage(CoreServices &services, Mode mode, QString id, QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = isCreate(mode) ? QStringLiteral("New Contact") : QStringLiteral("Edit Contact");
              inputs.body = new QWidget;
              inputs.showBack = true;
              inputs.scrollable = true;
              // The body dies with the page, so the top bar's copy of this never reaches a page gone.
              inputs.onBack = [body = QPointer<QWidget>(inputs.body)] {
                  if (auto *page = enclosingForm(body))
                      runDetached(page->handleBack(), page, kTag);
              };
              return inputs;
          }(),
          parent),
      m_services(services),
      m_mode(mode),
      m_id(std::move(id)),
      m_keyboard(QStringLiteral("contactFormHideKeyboard"))
{
    setObjectName(isCreate(mode) ? QStringLiteral("newContactPage") : QStringLiteral("editContactPage"));
    // Must come before buildForm(), which reaches updateChrome() through setSaving(), and that
    // reads the keyboard's actions.
    m_keyboard.attach(this, &ContactFormPage::fieldFocusChanged, &ContactFormPage::isFieldFocused,
                      &ContactFormPage::dismissKeyboard);

    QWidget *body = inputs().body;
    body->setObjectName(QStringLiteral("contactFormBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_form = buildForm();
    // Create mode puts the form straight into the column. Edit mode hands it to the frame, which
    // decides between the loading, error and form views.
    if (m_mode == Mode::create) {
        column->addWidget(m_form);
    } else {
        // The form exists before the contact does, so that the first record has fields to fill.
        // Until the frame asks for it, it belongs to the body and stays hidden; otherwise it would
        // show empty during the load.
        m_form->setParent(body);
        m_form->hide();
        m_record = RecordModel<Contact>::following(
            [contacts = &services.contacts()](QObject *owner, QString recordId) {
                return contacts->getContact(owner, std::move(recordId));
            },
            services.feeds().contacts, this);
        RecordPageFrame::Texts texts;
        texts.loading = QStringLiteral("Loading contact");
        texts.notFoundTitle = QStringLiteral("Contact not found");
        texts.error = QStringLiteral("Failed to load contact");
        // The builder hands out the one form already built and never makes another, so m_form and
        // the field pointers stay the ones on view.
        m_frame = new RecordPageFrame(
            m_record, [this] { return m_form; }, texts, {}, body);
        m_frame->setObjectName(QStringLiteral("contactFormFrame"));
        column->addWidget(m_frame);
        connect(m_record, &RecordModelBase::recordChanged, this, &ContactFormPage::onRecordChanged);
        connect(m_record, &RecordModelBase::stateChanged, this, [this](RecordModelBase::State state) {
            updateChrome();
            if (state != RecordModelBase::State::loading)
                Q_EMIT loadFinished();
        });
        m_record->load(m_id);
    }
    // buildForm() has set the top bar once already, but with m_record still null, which shown()
    // reads as a form on view. This call sets it again from the model's state, so edit mode offers
    // no save action before the contact is loaded.
    updateChrome();
}

ContactFormPage::~ContactFormPage() = default;

QWidget *ContactFormPage::buildForm()
{
    const ContactsStyle style = ContactsStyle::forWidget(this);
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("contactForm"));
    // Lets a press that reaches the form itself, beside the fields, drop the focus; see
    // eventFilter().
    form->installEventFilter(this);
    auto *column = new QVBoxLayout(form);
    column->setSpacing(ContactsStyle::cardGap);

    auto *switchRow = new QHBoxLayout;
    // Checked means private. The starting text and globe match the unchecked box, and need to:
    // toggled is only emitted on a change, so filling in a public contact sends no signal to
    // correct them.
    m_private = new QCheckBox(QStringLiteral("Public Contact"), form);
    m_private->setObjectName(QStringLiteral("contactPrivateSwitch"));
    m_private->setFont(style.rowValue.font());
    QPalette palette = m_private->palette();
    palette.setColor(QPalette::Highlight, ContactsStyle::switchAccent());
    m_private->setPalette(palette);
    auto *visibilityIcon = new PaintedGlyph(Glyph::globe, ContactsStyle::iconGlyph, &AppTheme::txtSecondary, form);
    connect(m_private, &QCheckBox::toggled, this, [this, visibilityIcon](bool on) {
        m_private->setText(on ? QStringLiteral("Private Contact") : QStringLiteral("Public Contact"));
        visibilityIcon->setGlyph(on ? Glyph::lock : Glyph::globe);
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, visibilityIcon,
            [this, visibilityIcon] { visibilityIcon->setColor(AppTheme::txtSecondary(this)); });
    switchRow->addWidget(m_private, 1);
    switchRow->addWidget(visibilityIcon);
    column->addLayout(switchRow);

    m_name = field(QStringLiteral("Name *"), QStringLiteral("Enter contact name"), QStringLiteral("contactNameField"),
                   1, [](const QString &t) { return required(t, QStringLiteral("Name is required")); });
    m_description = field(QStringLiteral("Description *"), QStringLiteral("Enter contact description"),
                          QStringLiteral("contactDescriptionField"), 3,
                          [](const QString &t) { return required(t, QStringLiteral("Description is required")); });
    m_email = field(QStringLiteral("Email"), QStringLiteral("Enter email address"), QStringLiteral("contactEmailField"),
                    1, [](const QString &t) -> std::optional<QString> {
                        static const QRegularExpression pattern(QStringLiteral(R"(^[^@]+@[^@]+\.[^@]+$)"));
                        if (!t.isEmpty() && !pattern.match(t.trimmed()).hasMatch())
                            return QStringLiteral("Invalid email format");
                        return std::nullopt;
                    });
    m_phone = field(QStringLiteral("Phone"), QStringLiteral("Enter phone number"), QStringLiteral("contactPhoneField"));
    m_organization = field(QStringLiteral("Organization"), QStringLiteral("Enter organization name"),
                           QStringLiteral("contactOrganizationField"));
    m_title = field(QStringLiteral("Title"), QStringLiteral("Enter job title"), QStringLiteral("contactTitleField"));
    m_tags = field(QStringLiteral("Tags (comma separated)"), QStringLiteral("work, client, important"),
                   QStringLiteral("contactTagsField"));
    // The same seven fields are listed again in hasUnsavedChanges() and twice in eventFilter(). A
    // new field has to join each list, and fill() and save() as well, or its text would be lost or
    // its back key missed.
    for (ElegantTextField *f : {m_name, m_description, m_email, m_phone, m_organization, m_title, m_tags}) {
        column->addWidget(f);
        f->editor()->installEventFilter(this);
    }
    // Hints steer the input method, such as an on-screen keyboard, and check nothing themselves.
    // The e-mail has a validator for that; the phone number is taken as typed.
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);

    auto *daysHeader = new QHBoxLayout;
    auto *daysTitle =
        new ElegantSurfaceLabel(QStringLiteral("Special Days"), style.rowValue, &AppTheme::txtPrimary, form);
    daysTitle->setAccessibleName(daysTitle->text());
    daysHeader->addWidget(daysTitle, 1);
    // m_sheetOpen is set inside addDay() before its first await, so a second press while the sheet
    // is up is ignored.
    m_addDay = new TextActionButton(QStringLiteral("Add"), [this] {
        if (!m_sheetOpen)
            runDetached(addDay(), this, kTag);
    });
    m_addDay->setObjectName(QStringLiteral("contactAddDay"));
    m_addDay->setGlyph(Glyph::plus);
    m_addDay->setAccessibleName(QStringLiteral("Add special day"));
    daysHeader->addWidget(m_addDay);
    column->addLayout(daysHeader);
    // The days have a holder of their own, so showDays() can clear and refill it without touching
    // the rest of the form. It needs m_daysColumn and is therefore called only after the layout
    // exists.
    m_daysHolder = new QWidget(form);
    m_daysHolder->setObjectName(QStringLiteral("contactFormDays"));
    m_daysColumn = new QVBoxLayout(m_daysHolder);
    m_daysColumn->setContentsMargins(0, 0, 0, 0);
    m_daysColumn->setSpacing(AppTheme::space8);
    column->addWidget(m_daysHolder);
    showDays();

    // Created without a text; setSaving(false) at the end of this method supplies the label for
    // the mode. That call uses m_saveButton, so it cannot move above this line.
    m_saveButton = new PrimaryButton(QString(), [this] {
        if (!m_saving)
            runDetached(save(), this, kTag);
    });
    m_saveButton->setObjectName(QStringLiteral("contactFormSave"));
    m_saveButton->setFillWidth(true);
    column->addWidget(m_saveButton);
    column->addStretch(1);
    setSaving(false);
    return form;
}

ContactFormPage::Shown ContactFormPage::shown() const
{
    // No model means create mode, where there is nothing to wait for.
    if (!m_record)
        return Shown::form;
    switch (m_record->state()) {
    case RecordModelBase::State::loading: return Shown::loading;
    case RecordModelBase::State::loaded: return Shown::form;
    case RecordModelBase::State::notFound:
    case RecordModelBase::State::error: break;
    }
    return Shown::error;
}

const std::optional<Contact> &ContactFormPage::loadedContact() const
{
    // The method returns a reference, so create mode needs an empty optional that outlives the
    // call.
    static const std::optional<Contact> none;
    return m_record ? m_record->record() : none;
}

// Only a failed load has a text. A contact that was not found gives no value here, although
// shown() answers error for both.
std::optional<QString> ContactFormPage::loadError() const
{
    if (m_record && m_record->state() == RecordModelBase::State::error)
        return m_record->failure();
    return std::nullopt;
}

void ContactFormPage::updateChrome()
{
    // A copy of the keyboard's list. Appending to the original would add one more save action to
    // it at each update.
    auto list = std::make_shared<QList<PageActionBuilder>>(*m_keyboard.actions());
    if (shown() == Shown::form) {
        const QPointer<ContactFormPage> self(this);
        // Fixed at the time the bar is set, so the builder always makes the view that fits that
        // moment. setSaving() calls updateChrome() to swap the button for the ring and back.
        const bool saving = m_saving;
        list->append([self, saving]() -> QWidget * {
            if (saving) {
                auto *ring = new CircularLoader;
                ring->setObjectName(QStringLiteral("contactFormSavingRing"));
                ring->setAccessibleName(QStringLiteral("Saving"));
                return ring;
            }
            auto *button = new GlyphButton(Glyph::save, QStringLiteral("Save contact"));
            button->setObjectName(QStringLiteral("contactFormSaveAction"));
            button->setToolTip(QStringLiteral("Save contact"));
            button->setGlyphSize(ContactsStyle::actionGlyph);
            QObject::connect(button, &QAbstractButton::clicked, button, [self] {
                if (self && !self->isSaving())
                    runDetached(self->save(), self.data(), kTag);
            });
            return button;
        });
    }
    setChrome(inputs().title, list);
}

void ContactFormPage::onRecordChanged()
{
    // Filled once: what the person typed since stays, whatever the feed brings later.
    if (m_filled || !m_record->record())
        return;
    m_filled = true;
    fill(*m_record->record());
}

// Absent values become empty texts and the tags are joined with ", ", so "work" and "client" show
// as "work, client". hasUnsavedChanges() compares against the same forms; changing one without the
// other would make an untouched form look edited.
void ContactFormPage::fill(const Contact &c)
{
    m_name->setText(c.name);
    m_description->setText(c.description);
    m_email->setText(c.email.value_or(QString()));
    m_phone->setText(c.phone.value_or(QString()));
    m_organization->setText(c.organization.value_or(QString()));
    m_title->setText(c.title.value_or(QString()));
    m_tags->setText(c.tags.join(QStringLiteral(", ")));
    m_private->setChecked(c.type == ContactType::PRIVATE);
    m_days = c.specialDays;
    showDays();
}

bool ContactFormPage::hasUnsavedChanges() const
{
    const QList<ElegantTextField *> fields{m_name, m_description, m_email, m_phone, m_organization, m_title, m_tags};
    // In a new contact any text, even a space, or any added day counts as a change. The private
    // switch alone does not.
    if (m_mode == Mode::create) {
        for (const ElegantTextField *f : fields) {
            if (!f->text().isEmpty())
                return true;
        }
        return !m_days.isEmpty();
    }
    const std::optional<Contact> &loaded = loadedContact();
    // Nothing loaded means nothing was there to edit.
    if (!loaded)
        return false;
    const Contact &c = *loaded;
    // Texts as typed; of the days only their number counts.
    return m_name->text() != c.name || m_description->text() != c.description ||
           m_email->text() != c.email.value_or(QString()) || m_phone->text() != c.phone.value_or(QString()) ||
           m_organization->text() != c.organization.value_or(QString()) ||
           m_title->text() != c.title.value_or(QString()) || m_tags->text() != c.tags.join(QStringLiteral(", ")) ||
           m_private->isChecked() != (c.type == ContactType::PRIVATE) || m_days.size() != c.specialDays.size();
}

// Trims each piece and drops the empty ones: "work, , client," gives "work" and "client". Order
// and duplicates are kept, and an empty text gives an empty list.
QStringList ContactFormPage::splitTags(const QString &text)
{
    QStringList tags;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString tag = piece.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

// Three answers: the text as typed; an empty string when an edit cleared a value that was there;
// no value when there was none to begin with. A loaded phone "555" that is wiped gives "", while a
// contact that never had one gives no value, so the two cases stay distinct in what save() sends.
std::optional<QString> ContactFormPage::valueOf(const ElegantTextField *f, const std::optional<QString> &loaded) const
{
    const QString text = f->text();
    if (!text.isEmpty())
        return text;
    if (m_mode == Mode::edit && loaded && !loaded->isEmpty())
        return QString();
    return std::nullopt;
}

// Keeps the flag, the button at the bottom and the action in the top bar in step. Set m_saving
// through here only, or one of them would show the wrong state.
void ContactFormPage::setSaving(bool saving)
{
    m_saving = saving;
    const QString label = isCreate(m_mode) ? QStringLiteral("Save Contact") : QStringLiteral("Save Changes");
    m_saveButton->setText(saving ? QStringLiteral("Saving...") : label);
    m_saveButton->setEnabled(!saving);
    updateChrome();
}

// Answers true only when the service accepted the contact. The guards are repeated here because
// handleBack() calls this directly, without the buttons' own checks.
QCoro::Task<bool> ContactFormPage::save()
{
    if (m_saving || shown() != Shown::form)
        co_return false;
    // Every field shows its message at once.
    bool valid = m_name->validate();
    // validate() stands left of the && on purpose: with valid first, one bad field would
    // short-circuit the rest and their messages would not appear.
    valid = m_description->validate() && valid;
    valid = m_email->validate() && valid;
    if (!valid)
        co_return false;
    QPointer<ContactFormPage> self(this);
    setSaving(true);
    // A copy, so the values compared below do not depend on the model. In create mode it is empty
    // and each field is compared with nothing.
    const std::optional<Contact> c = loadedContact();
    ContactFields fields;
    fields.type = m_private->isChecked() ? ContactType::PRIVATE : ContactType::PUBLIC;
    fields.name = m_name->text();
    fields.description = m_description->text();
    fields.email = valueOf(m_email, c ? c->email : std::nullopt);
    fields.phone = valueOf(m_phone, c ? c->phone : std::nullopt);
    fields.organization = valueOf(m_organization, c ? c->organization : std::nullopt);
    fields.title = valueOf(m_title, c ? c->title : std::nullopt);
    fields.tags = splitTags(m_tags->text());
    // An edit sends the days even when the list is empty, as that is how removing the last one
    // gets through. A new contact without days leaves the field unset.
    if (m_mode == Mode::edit || !m_days.isEmpty())
        fields.specialDays = m_days;
    ContactService &contacts = m_services.contacts();
    // Copied into the coroutine's frame, because the messages after the await need it when the
    // page may already be gone.
    const Mode mode = m_mode;
    std::optional<QString> failure;
    try {
        if (mode == Mode::create) {
            auto creating = contacts.createContact(fields);
            co_await std::move(creating);
        } else {
            auto updating = contacts.updateContact(m_id, fields);
            co_await std::move(updating);
        }
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    // A refused save still says so after the page has gone (on the main window then).
    if (failure)
        showError(self.data(),
                  isCreate(mode) ? QStringLiteral("Failed to create contact")
                                 : QStringLiteral("Failed to update contact"),
                  *failure);
    // The awaiting caller still learns how the save went, though there is no form left to update.
    if (!self)
        co_return !failure;
    if (failure) {
        // Makes the form usable again with everything typed still in it, so the person can correct
        // it and retry.
        setSaving(false);
        co_return false;
    }
    // Saving stays on while the page goes; what was saved reaches every view through the feed.
    showSuccess(this, isCreate(mode) ? QStringLiteral("Contact created") : QStringLiteral("Contact updated"));
    leave(true);
    co_return true;
}

// Leaves at once when no form is on view or nothing has changed; otherwise the person decides. A
// dialog closed without a choice counts as staying.
QCoro::Task<void> ContactFormPage::handleBack()
{
    QPointer<ContactFormPage> self(this);
    dismissKeyboard();
    if (shown() != Shown::form || !hasUnsavedChanges()) {
        leave(false);
        co_return;
    }
    auto asking = showElegantUnsavedChanges(
        this, isCreate(m_mode) ? QStringLiteral("Do you want to save your contact before leaving?")
                               : QStringLiteral("Do you want to save your changes before leaving?"));
    const std::optional<UnsavedChangesChoice> choice = co_await std::move(asking);
    if (!self || !choice)
        co_return;
    switch (*choice) {
    case UnsavedChangesChoice::save: {
        // No leave() is needed here: save() leaves by itself on success, and after a failed check
        // or write the form stays open with its messages.
        auto saving = save();
        co_await std::move(saving);
        break;
    }
    case UnsavedChangesChoice::discard: leave(false); break;
    case UnsavedChangesChoice::cancel: break;
    }
}

// Does nothing outside a router. Otherwise it pops this page or, with nothing beneath it, goes to
// the contacts.
void ContactFormPage::leave(bool saved)
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Opened by its path with nothing beneath: the contacts page.
    if (!router->canPop()) {
        router->go(QStringLiteral("/contacts"));
        return;
    }
    // An edit hands the page that opened it whether something was saved; a new contact pops
    // without a result.
    if (m_mode == Mode::edit)
        router->pop(QVariant(saved));
    else
        router->pop();
}

QCoro::Task<void> ContactFormPage::addDay()
{
    QPointer<ContactFormPage> self(this);
    m_sheetOpen = true;
    auto sheet = showAddSpecialDaySheet(this, QDateTime::currentDateTime());
    const std::optional<SpecialDay> day = co_await std::move(sheet);
    if (!self)
        co_return;
    // Cleared before the answer is looked at, so closing the sheet without a day also lets it open
    // again.
    m_sheetOpen = false;
    if (!day)
        co_return;
    // The day is only in the form so far and reaches the service with the next save().
    m_days.append(*day);
    showDays();
}

// Rebuilds all rows from m_days, so call it after every change to that list. The remove buttons
// hold positions, which are only right for the list they were built from.
void ContactFormPage::showDays()
{
    QLayoutItem *item = nullptr;
    while ((item = m_daysColumn->takeAt(0))) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    const ContactsStyle style = ContactsStyle::forWidget(this);
    if (m_days.isEmpty()) {
        auto *none =
            new ElegantSurfaceLabel(QStringLiteral("No special days added"), style.formNote, &AppTheme::txtSecondary);
        none->setObjectName(QStringLiteral("contactFormNoDays"));
        none->setAccessibleName(none->text());
        m_daysColumn->addWidget(none);
        return;
    }
    for (int i = 0; i < m_days.size(); ++i) {
        const SpecialDay &day = m_days.at(i);
        const QString name = ContactPresentation::displayName(day);
        // The pattern is fixed but the month's name follows the default locale: 5 March 2024 reads
        // "Mar 5, 2024" in English.
        const QString when = QLocale().toString(day.date.date(), QStringLiteral("MMM d, yyyy"));
        auto *inner = new QWidget;
        auto *row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(ContactsStyle::rowGap);
        row->addWidget(new PaintedGlyph(ContactPresentation::specialDayGlyph(day.type), ContactsStyle::iconGlyph,
                                        ContactsStyle::indigo()));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(AppTheme::space2);
        auto *title = new ElegantSurfaceLabel(name, style.rowValue, &AppTheme::txtPrimary);
        title->setAccessibleName(name);
        texts->addWidget(title);
        auto *date = new ElegantSurfaceLabel(when, style.rowLabel, &AppTheme::txtSecondary);
        date->setAccessibleName(when);
        texts->addWidget(date);
        row->addLayout(texts, 1);
        auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove ") + name);
        remove->setObjectName(QStringLiteral("contactFormRemoveDay"));
        remove->setToolTip(QStringLiteral("Remove"));
        QPointer<ContactFormPage> self(this);
        connect(remove, &QAbstractButton::clicked, this, [self, i] {
            // The position was copied when the row was built. Should the list have become shorter
            // since, as when the only day (position 0) is already removed and the size is 0, the
            // click is ignored.
            if (!self || i >= self->m_days.size())
                return;
            self->m_days.removeAt(i);
            self->showDays();
        });
        row->addWidget(remove);
        const int pad = ContactsStyle::rowGap;
        auto *card = new CleanContainer(inner, QMargins(pad, pad, pad, pad), AppTheme::radiusPicker);
        card->setObjectName(QStringLiteral("contactFormDay"));
        card->setAccessibleName(name + QStringLiteral(", ") + when);
        m_daysColumn->addWidget(card);
    }
}

// Clearing the focus normally sends a FocusOut through eventFilter(), which resets m_focused and
// emits the signal. The block below covers the case where that did not happen, so listeners hear
// of the loss once, not twice.
void ContactFormPage::dismissKeyboard()
{
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    if (m_focused) {
        m_focused = false;
        Q_EMIT fieldFocusChanged(false);
    }
}

void ContactFormPage::requestBack() { runDetached(handleBack(), this, kTag); }

void ContactFormPage::keyPressEvent(QKeyEvent *event)
{
    // The page is never popped directly: the system's back goes through the leave procedure.
    if (isSystemBack(event)) {
        requestBack();
        // Accepting keeps the key from travelling on to the parent widgets, which could act on the
        // same request again.
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

// Catches the back button where no field takes it; presses over a field are handled in
// eventFilter().
void ContactFormPage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::BackButton) {
        requestBack();
        event->accept();
        return;
    }
    AppScaffold::mousePressEvent(event);
}

// Does three jobs: takes back requests away from the fields, tracks whether one of them has the
// focus, and drops the focus on a press beside them. Only back requests are swallowed; everything
// else goes on to the base class.
bool ContactFormPage::eventFilter(QObject *watched, QEvent *event)
{
    // A field takes the mouse's back button (and may take Alt+Left) for itself.
    bool inField = false;
    // The pointers are tested because the form gets its filter before the fields are made, so
    // events can pass here while some are still missing.
    for (ElegantTextField *f : {m_name, m_description, m_email, m_phone, m_organization, m_title, m_tags})
        inField = inField || (f && watched == f->editor());
    // The event type is checked before the cast, which is only valid for that kind of event.
    if (inField && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
        requestBack();
        return true;
    }
    if (inField && event->type() == QEvent::KeyPress && isSystemBack(static_cast<QKeyEvent *>(event))) {
        requestBack();
        return true;
    }
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (ElegantTextField *f : {m_name, m_description, m_email, m_phone, m_organization, m_title, m_tags}) {
            if (f && watched == f->editor()) {
                const bool focused = event->type() == QEvent::FocusIn;
                // Emits only when the state flips. Moving from one field to another gives a
                // FocusOut and then a FocusIn, so listeners get false followed by true.
                if (focused != m_focused) {
                    m_focused = focused;
                    Q_EMIT fieldFocusChanged(focused);
                }
                break;
            }
        }
    } else if (watched == m_form && event->type() == QEvent::MouseButtonPress) {
        dismissKeyboard();
    }
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
