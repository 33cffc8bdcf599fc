/*
 * Shows the form for a new contact list and creates the list through the contact list service.
 * Both save buttons start save(), which validates, sends the trimmed input and goes to "/contacts"
 * on success. The back button starts handleBackPress(), which leaves at once when the text fields
 * are empty and otherwise asks whether to save, discard or stay. Both are coroutines that may
 * outlive the page, so they hold a QPointer to it and check that after waiting; m_saving keeps two
 * saves from overlapping.
 */
#include "features/contacts/new_contact_list_page.h"

#include "app/core_services.h"
#include "services/records/contact_list_service.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("NewContactListPage");
constexpr int kActionGlyph = 18;
constexpr int kFieldGap = 16;

} // namespace

// Walks up the parent chain, starting with the widget itself, to the nearest page. A null start
// skips the loop and gives null, which covers a body that has already been destroyed.
NewContactListPage *enclosingPage(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<NewContactListPage *>(w))
            return page;
    }
    return nullptr;
}

NewContactListPage::NewContactListPage(CoreServices &services, QWidget *parent)
    : AppScaffold(
          [] {
              // This runs before the base class is constructed, so the back handler cannot capture
              // the page. It captures the body instead and looks up the page at the time of the
              // press.
              Inputs inputs;
              inputs.title = QStringLiteral("New List");
              inputs.body = new QWidget;
              inputs.showBack = true;
              inputs.scrollable = true;
              // The body dies with the page, so the top bar's copy of this never reaches a page gone.
              inputs.onBack = [body = QPointer<QWidget>(inputs.body)] {
                  if (auto *page = enclosingPage(body))
                      runDetached(page->handleBackPress(), page, kTag);
              };
              return inputs;
          }(),
          parent),
      m_services(services)
{
    // The action builder and the button's click handler are held outside this object, so they
    // reach the page through a guarded pointer and not through `this`.
    const QPointer<NewContactListPage> self(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([self]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::save, QStringLiteral("Save list"));
        button->setObjectName(QStringLiteral("newContactListSaveAction"));
        button->setToolTip(QStringLiteral("Save list"));
        button->setGlyphSize(kActionGlyph);
        QObject::connect(button, &QAbstractButton::clicked, button, [self] {
            // setSaving() disables only the button in the form, so this one has to check for a
            // running save itself.
            if (self && !self->isSaving())
                runDetached(self->save(), self.data(), kTag);
        });
        return button;
    });
    setChrome(QStringLiteral("New List"), actions);
    setObjectName(QStringLiteral("newContactListPage"));
    QWidget *body = AppScaffold::inputs().body;
    body->setObjectName(QStringLiteral("newContactListBody"));
    auto *column = new QVBoxLayout(body);
    column->setSpacing(kFieldGap);

    auto *heading = new ElidedText(QStringLiteral("Visibility"), AppTheme::labelLarge(), &AppTheme::txtPrimary, 1);
    heading->setAccessibleName(QStringLiteral("Visibility"));
    column->addWidget(heading);
    m_visibilityControl =
        new ElegantSegmentedControl({{QVariant::fromValue(int(ContactListType::PRIVATE)), QStringLiteral("Private")},
                                     {QVariant::fromValue(int(ContactListType::PUBLIC)), QStringLiteral("Public")}},
                                    QVariant::fromValue(int(ContactListType::PRIVATE)), [this](const QVariant &value) {
                                        // The choice travels as an int inside the QVariant and is
                                        // cast back here. The same value is then set on the
                                        // control, keeping what it shows in step with what save()
                                        // sends.
                                        m_visibility = ContactListType(value.toInt());
                                        m_visibilityControl->setValue(value);
                                    });
    m_visibilityControl->setObjectName(QStringLiteral("newContactListVisibility"));
    column->addWidget(m_visibilityControl, 0, Qt::AlignLeft);

    ElegantTextFieldOptions name;
    name.label = QStringLiteral("List name *");
    name.hint = QStringLiteral("Enter list name");
    name.validator = [](const QString &text) -> std::optional<QString> {
        // A name of spaces alone is refused, in line with save(), which sends the name trimmed.
        if (text.trimmed().isEmpty())
            return QStringLiteral("Name is required");
        return std::nullopt;
    };
    m_name = new ElegantTextField(name);
    m_name->setObjectName(QStringLiteral("newContactListName"));
    column->addWidget(m_name);

    ElegantTextFieldOptions description;
    description.label = QStringLiteral("Description");
    description.hint = QStringLiteral("What is this list for?");
    description.maxLines = 3;
    description.minLines = 3;
    m_description = new ElegantTextField(description);
    m_description->setObjectName(QStringLiteral("newContactListDescription"));
    column->addWidget(m_description);

    ElegantTextFieldOptions tags;
    tags.label = QStringLiteral("Tags (comma separated)");
    tags.hint = QStringLiteral("supporter, region, segment");
    m_tags = new ElegantTextField(tags);
    m_tags->setObjectName(QStringLiteral("newContactListTags"));
    column->addWidget(m_tags);

    m_saveButton = new PrimaryButton(QStringLiteral("Save List"), [this] {
        if (!m_saving)
            runDetached(save(), this, kTag);
    });
    m_saveButton->setObjectName(QStringLiteral("newContactListSave"));
    m_saveButton->setFillWidth(true);
    column->addWidget(m_saveButton);
    column->addStretch(1);
}

NewContactListPage::~NewContactListPage() = default;

// Tests the raw text of the fields, so even a single space counts as a change and brings up the
// question on leaving.
bool NewContactListPage::hasUnsavedChanges() const
{
    return !m_name->text().isEmpty() || !m_description->text().isEmpty() || !m_tags->text().isEmpty();
}

// Blank text gives nullopt, meaning no tags were entered. Otherwise the parts are trimmed and
// empty ones dropped: "donor, ,north " gives "donor" and "north". Text of commas alone gives an
// empty list, not nullopt. Duplicates are kept.
std::optional<QStringList> NewContactListPage::parseTags(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QStringList tags;
    for (const QString &part : trimmed.split(QLatin1Char(','))) {
        const QString tag = part.trimmed();
        if (!tag.isEmpty())
            tags.append(tag);
    }
    return tags;
}

// Keeps the flag, the button's label and its enabled state together; save() calls it before and
// after the request.
void NewContactListPage::setSaving(bool saving)
{
    m_saving = saving;
    m_saveButton->setText(saving ? QStringLiteral("Saving...") : QStringLiteral("Save List"));
    m_saveButton->setEnabled(!saving);
}

// Gives true only when the service call finished without an exception. False covers a save already
// running, a name that fails validation and a refused request.
QCoro::Task<bool> NewContactListPage::save()
{
    if (m_saving || !m_name->validate())
        co_return false;
    QPointer<NewContactListPage> self(this);
    // Set before the first co_await. A QCoro task runs at once up to that point, so a second click
    // already finds m_saving true.
    setSaving(true);
    const QString description = m_description->text().trimmed();
    bool created = false;
    try {
        // The fields are read while the arguments are built, before the wait, so later edits or
        // the loss of the page do not affect the request.
        auto creating = m_services.contactLists().createContactList(
            m_name->text().trimmed(), m_visibility,
            description.isEmpty() ? std::nullopt : std::optional<QString>(description), parseTags(m_tags->text()));
        co_await std::move(creating);
        created = true;
    } catch (const std::exception &error) {
        // A refused save still says so after the page has gone (on the main window then).
        showError(self.data(), QStringLiteral("Failed to create list"), friendlyErrorMessage(error));
    }
    // The page may have been destroyed during the wait. From here on members are used, so this
    // check has to come first; the caller still learns the outcome.
    if (!self)
        co_return created;
    // Runs after a failure as well, which makes the button usable for another try with the input
    // still in place.
    setSaving(false);
    if (created) {
        if (UrlRouter *router = UrlRouter::of(this))
            router->go(QStringLiteral("/contacts"));
    }
    co_return created;
}

QCoro::Task<void> NewContactListPage::handleBackPress()
{
    // Taken before the dialog is awaited, since the page can be destroyed while the question is
    // open.
    QPointer<NewContactListPage> self(this);
    if (QWidget *focused = focusWidget())
        focused->clearFocus();
    // With nothing typed there is nothing to lose, so the page closes without a question.
    if (!hasUnsavedChanges()) {
        navigateBack();
        co_return;
    }
    const std::optional<UnsavedChangesChoice> choice =
        co_await showElegantUnsavedChanges(this, QStringLiteral("Do you want to save your list before leaving?"));
    // No choice, when the dialog ends without an answer, is treated like cancel: the page stays.
    if (!self || !choice)
        co_return;
    switch (*choice) {
    // No navigateBack() follows, because save() itself goes to "/contacts" on success. After a
    // failure the page stays open with its input.
    case UnsavedChangesChoice::save: co_await save(); break;
    case UnsavedChangesChoice::discard: navigateBack(); break;
    case UnsavedChangesChoice::cancel: break;
    }
}

void NewContactListPage::navigateBack()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // Without an earlier page to return to, as when the route was opened directly, popping is not
    // possible and the contacts page is opened instead.
    if (router->canPop())
        router->pop();
    else
        router->go(QStringLiteral("/contacts"));
}

} // namespace solmek
