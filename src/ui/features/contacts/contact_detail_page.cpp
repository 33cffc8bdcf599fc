/*
 * Shows one contact as a column of cards and runs the actions that change it. A RecordModel loads
 * the contact and follows the contacts feed; a changed record rebuilds the cards and a changed
 * state redraws the top bar. The header buttons go through start(), which turns a press away while
 * m_busy is set. The list and delete coroutines set m_busy before their first await, while
 * openEdit() keeps m_editOpen instead. The page may be destroyed during any await, so each
 * coroutine holds a QPointer to it and tests that before touching a member again.
 */
#include "features/contacts/contact_detail_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"

#include "features/contacts/add_to_lists_sheet.h"
#include "features/contacts/contact_detail_cards.h"
#include "features/contacts/contact_page_actions.h"
#include "features/contacts/contacts_style.h"
#include "features/contacts/edit_contact_page.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_loading_dialog.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/painted_glyph.h"
#include "kit/record_page_frame.h"
#include "kit/wheel_pull.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "services/records/contact_list_service.h"
#include "services/records/contact_service.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDateTime>
#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ContactDetailPage");

// A free function, because the scaffold's inputs must be ready before the base class is
// constructed. The body starts empty and the constructor fills it later. Scrolling is off in the
// scaffold since buildScroll() brings the page's own scroll area.
AppScaffold::Inputs inputsFor()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Contact");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("contactDetailBody"));
    inputs.showBack = true;
    inputs.scrollable = false;
    return inputs;
}

// An absent value and one of spaces only count alike: "  " trims to nothing, so serialize() leaves
// it out.
bool notBlank(const std::optional<QString> &value) { return value && !value->trimmed().isEmpty(); }

// What the write answers goes unused: the contact is read again once all are added.
QCoro::Task<void> addToList(ContactListService *service, QString listId, QString contactId)
{
    // The ids are parameters by value, so the coroutine's frame owns them for as long as the write
    // runs. An exception from the service passes through the await to whoever awaits this task.
    auto adding = service->addContactToList(std::move(listId), std::move(contactId));
    co_await std::move(adding);
}

} // namespace

ContactDetailPage::ContactDetailPage(CoreServices &services, const QString &id, QWidget *parent)
    : ContactDetailPage(services, id, PollClock::system(), parent)
{
}

// The clock and the services are held by reference, so both must outlive the page.
ContactDetailPage::ContactDetailPage(CoreServices &services, const QString &id, PollClock &clock, QWidget *parent)
    : AppScaffold(inputsFor(), parent), m_services(services), m_id(id), m_clock(clock)
{
    setObjectName(QStringLiteral("contactDetailPage"));
    // The getter captures the service, not the page, and hands the model's own owner on to the
    // request.
    m_record = RecordModel<Contact>::following(
        [contacts = &services.contacts()](QObject *owner, QString recordId) {
            return contacts->getContact(owner, std::move(recordId));
        },
        services.feeds().contacts, this);

    QWidget *body = inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading contact");
    texts.notFoundTitle = QStringLiteral("Contact not found");
    texts.error = QStringLiteral("Failed to load contact");
    RecordPageFrame::Options options;
    options.loadingView = [] { return ContactDetailCards::skeleton(); };
    // m_scroll stays null until the frame calls this builder, which is why rebuildContent() tests
    // it first.
    m_frame = new RecordPageFrame(
        m_record, [this] { return buildScroll(); }, texts, options, body);
    m_frame->setObjectName(QStringLiteral("contactDetailFrame"));
    column->addWidget(m_frame);

    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("contacts.detail"),
                                      [page = QPointer<ContactDetailPage>(this)]() -> std::optional<OrderedJson> {
                                          // Until a contact is there, and once the page is gone,
                                          // the context gets nothing rather than an empty object.
                                          if (!page || !page->contact())
                                              return std::nullopt;
                                          return serialize(*page->contact());
                                      });

    // The record may arrive before or after the scroll area is built. If before, rebuildContent()
    // returns early and buildScroll() calls it again; if after, this connection fills the cards.
    connect(m_record, &RecordModelBase::recordChanged, this, [this] { rebuildContent(); });
    connect(m_record, &RecordModelBase::stateChanged, this, [this](RecordModelBase::State state) {
        updateChrome();
        // Any state but loading ends a load, so a contact not found and a failed request emit
        // loadFinished() just as a loaded one does.
        if (state != RecordModelBase::State::loading)
            Q_EMIT loadFinished();
    });
    // The cards hold colours of the mode they were built in.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuildContent(); });

    updateChrome();
    // Comes last, with the frame and the connections in place, so no signal the load sends can be
    // missed.
    m_record->load(m_id);
}

ContactDetailPage::~ContactDetailPage() = default;

ContactDetailPage::Shown ContactDetailPage::shown() const
{
    // Not found and failed both leave the switch by break and answer Shown::error; callers that
    // need to tell them apart must ask the frame.
    switch (m_frame->shownView()) {
    case RecordPageFrame::View::loading: return Shown::skeleton;
    case RecordPageFrame::View::content: return Shown::content;
    case RecordPageFrame::View::notFound:
    case RecordPageFrame::View::error: break;
    }
    return Shown::error;
}

PrimaryButton *ContactDetailPage::retryButton() const { return m_frame->retryButton(); }

QWidget *ContactDetailPage::buildScroll()
{
    // m_scroll must be set before rebuildContent() below, which does nothing without it.
    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("contactDetailScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Wheel events over the cards end up at the viewport, not at the scroll area, so the filter
    // for the pull sits there.
    m_scroll->viewport()->installEventFilter(this);
    new ContentFocusGuard(this, m_scroll);
    rebuildContent();
    return m_scroll;
}

// Blankness is tested on trimmed text, but the value goes out as stored, outer spaces included.
// Absent values get no key at all, not a null.
OrderedJson ContactDetailPage::serialize(const Contact &contact)
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("id"), contact.id)
        .insert(QStringLiteral("name"), contact.name)
        .insert(QStringLiteral("type"), toWire(contact.type));
    if (notBlank(contact.email))
        out.insert(QStringLiteral("email"), *contact.email);
    if (notBlank(contact.phone))
        out.insert(QStringLiteral("phone"), *contact.phone);
    if (notBlank(contact.organization))
        out.insert(QStringLiteral("organization"), *contact.organization);
    if (!contact.tags.isEmpty())
        out.insert(QStringLiteral("tags"), QJsonArray::fromStringList(contact.tags));
    return out;
}

void ContactDetailPage::reload() { m_record->reload(); }

// Takes a member function rather than a task, because a QCoro::Task begins to run as soon as it is
// called; the guards have to pass before that. The action runs up to its first suspension inside
// this call, so its m_busy is already set when the next press arrives.
void ContactDetailPage::start(QCoro::Task<void> (ContactDetailPage::*action)())
{
    // One change at a time: a second Delete would delete again and pop the page beneath.
    if (m_busy || !contact())
        return;
    runDetached((this->*action)(), this, kTag);
}

void ContactDetailPage::updateChrome()
{
    PageActions actions;
    QPointer<ContactDetailPage> self(this);
    // Loading wins over a contact that is still held, so the buttons give way to the ring. With
    // neither a load nor a contact, the actions stay as default-constructed and the bar has no
    // buttons.
    if (isLoading()) {
        auto list = std::make_shared<QList<PageActionBuilder>>();
        list->append(ContactPageActions::busyRing(QStringLiteral("contactLoadingRing"), QStringLiteral("Loading")));
        actions = list;
    } else if (contact()) {
        auto list = std::make_shared<QList<PageActionBuilder>>();
        struct Action {
            char32_t glyph;
            QString name;
            QString objectName;
            QCoro::Task<void> (ContactDetailPage::*run)();
        };
        for (const Action &a : {Action{Glyph::pencil, QStringLiteral("Edit"), QStringLiteral("contactEdit"),
                                       &ContactDetailPage::openEdit},
                                Action{Glyph::listPlus, QStringLiteral("Add to list"),
                                       QStringLiteral("contactAddToList"), &ContactDetailPage::addToLists},
                                Action{Glyph::trash2, QStringLiteral("Delete"), QStringLiteral("contactDelete"),
                                       &ContactDetailPage::deleteContact}}) {
            // The builder may run after the loop has ended, so it copies the Action; the list it
            // came from is a temporary.
            list->append([self, a]() -> QWidget * {
                GlyphButton *button = ContactPageActions::headerButton(a.glyph, a.name, a.objectName);
                // The button is the connection's context, so the connection ends with it; self
                // covers the page.
                QObject::connect(button, &QAbstractButton::clicked, button, [self, run = a.run] {
                    if (self)
                        self->start(run);
                });
                return button;
            });
        }
        actions = list;
    }
    setChrome(QStringLiteral("Contact"), actions);
}

void ContactDetailPage::rebuildContent()
{
    if (!m_scroll || !contact())
        return;
    // Lives from before the old cards are deleted until after the new ones are in place, so it
    // spans the whole swap. Declaring it further down would be too late for a focused widget in
    // the old cards.
    FocusKeeper keep(this, m_scroll);
    const Contact c = *contact();
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("contactDetailContent"));
    auto *column = new QVBoxLayout(content);
    const int pad = ContactsStyle::cardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(ContactsStyle::cardGap);
    // The instant is turned into a date in local time. For example, 84600000 ms is 23:30 UTC on 1
    // January 1970: a machine on UTC gets 1 January, one an hour ahead gets 2 January.
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()).date();
    QPointer<ContactDetailPage> self(this);
    ContactDetailCards::ListActions listActions;
    listActions.add = [self] {
        if (self)
            self->start(&ContactDetailPage::addToLists);
    };
    // Needs the list as an argument and so cannot go through start(); it repeats the same guards.
    // removeFromList() takes its list by value, so the copy outlives the card that was pressed.
    listActions.remove = [self](const ContactListInfo &list) {
        if (!self || self->m_busy || !self->contact())
            return;
        runDetached(self->removeFromList(list), self.data(), kTag);
    };
    // The order here is the order on the page. Cards without content come back null and are
    // skipped, leaving no gap.
    for (QWidget *card : {ContactDetailCards::profileHeader(c), ContactDetailCards::aboutCard(c),
                          ContactDetailCards::contactInfoCard(c), ContactDetailCards::addressesCard(c),
                          ContactDetailCards::webAndSocialCard(c), ContactDetailCards::specialDaysCard(c, today),
                          ContactDetailCards::tagsSection(c), ContactDetailCards::listsSection(c, listActions)}) {
        if (card)
            column->addWidget(card);
    }
    column->addStretch(1);
    // takeWidget() hands over ownership, so the old content has to be deleted here; on the first
    // build it returns null and the delete does nothing. m_content is then pointed at the new
    // widget, as contentView() would otherwise return a deleted one.
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    m_content = content;
}

// Does not set m_busy. m_editOpen spans the awaited push, so a second press meanwhile opens no
// second form.
QCoro::Task<void> ContactDetailPage::openEdit()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router || m_editOpen)
        co_return;
    QPointer<ContactDetailPage> self(this);
    m_editOpen = true;
    const QString id = m_id;
    auto pushing = router->pushPage(ContactPageActions::contactLocation(id) + QStringLiteral("/edit"),
                                    [services = &m_services, id] { return new EditContactPage(*services, id); });
    // What the form saved comes through the feed.
    co_await std::move(pushing);
    if (!self)
        co_return;
    m_editOpen = false;
}

// The list is a parameter by value because its name is needed again for the toast, after the
// await.
QCoro::Task<void> ContactDetailPage::removeFromList(ContactListInfo list)
{
    QPointer<ContactDetailPage> self(this);
    m_busy = true;
    const QString who = contact() && !contact()->name.isEmpty() ? contact()->name : QStringLiteral("this contact");
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Remove ") + who + QStringLiteral(" from \"") + list.name + QStringLiteral("\"?");
    // Passed on as a function, not as a started task: calling it here would begin the removal
    // before the question is answered. The inner action holds copies of the ids, and the outer one
    // adds the loading dialog.
    std::function<QCoro::Task<void>()> write = [page = this, service = &m_services.contactLists(), listId = list.id,
                                                contactId = m_id] {
        std::function<QCoro::Task<void>()> action = [service, listId, contactId] {
            return service->removeContactFromList(listId, contactId);
        };
        return withElegantLoading<void>(page, QStringLiteral("Removing from list..."), action);
    };
    auto removing =
        ContactPageActions::confirmThenWrite(this, QStringLiteral("Remove from List"), QStringLiteral("Remove"),
                                             options, QStringLiteral("Failed to remove from list"), write);
    const ContactPageActions::Outcome outcome = co_await std::move(removing);
    if (!self)
        co_return;
    // Cleared before the outcome is looked at, so cancelled, failed and finished removals all free
    // the page for the next action.
    m_busy = false;
    if (outcome != ContactPageActions::Outcome::done)
        co_return;
    showSuccess(this, QStringLiteral("Removed from \"") + list.name + u'"');
    reload();
}

// Loads the lists, lets the person choose, then writes one list at a time. Each exit with the page
// still alive has to clear m_busy by hand; a new early return that forgets it would leave the
// header buttons dead.
QCoro::Task<void> ContactDetailPage::addToLists()
{
    QPointer<ContactDetailPage> self(this);
    m_busy = true;
    QList<ContactList> lists;
    // Kept aside instead of shown in the catch block, since the message needs the page and self is
    // only tested after the try.
    std::optional<QString> failure;
    try {
        std::function<QCoro::Task<PaginatedResponse<ContactList>>()> fetch = [service = &m_services.contactLists(),
                                                                              owner = this] {
            return service->getCombinedContactLists(owner, PaginationParams{1, ContactsStyle::sheetListLimit});
        };
        auto loading =
            withElegantLoading<PaginatedResponse<ContactList>>(this, QStringLiteral("Loading lists..."), fetch);
        const PaginatedResponse<ContactList> page = co_await std::move(loading);
        // Caps what the sheet shows should the combined answer hold more than the limit asked for;
        // a shorter answer comes through whole.
        lists = page.items.mid(0, ContactsStyle::sheetListLimit);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_busy = false;
        showError(this, QStringLiteral("Failed to load contact lists"), *failure);
        co_return;
    }
    if (lists.isEmpty()) {
        m_busy = false;
        showInfo(this, QStringLiteral("No contact lists available"), QStringLiteral("Create a list first."));
        co_return;
    }
    QSet<QString> already;
    // Read after the fetch, so a record that changed while the lists were loading counts as it is
    // now.
    if (contact()) {
        for (const ContactListInfo &info : contact()->lists)
            already.insert(info.id);
    }
    auto choosing = showAddToListsSheet(this, lists, already);
    const std::optional<QStringList> chosen = co_await std::move(choosing);
    if (!self)
        co_return;
    // A sheet closed without an answer and an empty choice end the same way, with no message.
    if (!chosen || chosen->isEmpty()) {
        m_busy = false;
        co_return;
    }
    // One after the other; the first failure stops the rest and keeps those already added.
    bool added = true;
    // chosen is const and lives in the coroutine's frame, so the loop's reference stays valid
    // across the awaits.
    for (const QString &listId : *chosen) {
        std::function<QCoro::Task<void>()> write = [service = &m_services.contactLists(), listId, contactId = m_id] {
            return addToList(service, listId, contactId);
        };
        auto adding = ContactPageActions::runWrite(this, QStringLiteral("Failed to add to lists"), write);
        added = co_await std::move(adding);
        if (!self)
            co_return;
        if (!added)
            break;
    }
    m_busy = false;
    if (!added)
        co_return;
    // Reached only when every write went through, so the number chosen is the number added: 1
    // gives "Added to 1 list", 3 gives "Added to 3 lists".
    const qsizetype count = chosen->size();
    showSuccess(this, QStringLiteral("Added to ") + QString::number(count) + QStringLiteral(" list") +
                          (count == 1 ? QString() : QStringLiteral("s")));
    reload();
}

QCoro::Task<void> ContactDetailPage::deleteContact()
{
    QPointer<ContactDetailPage> self(this);
    m_busy = true;
    ElegantConfirmOptions options;
    options.body = QStringLiteral("This action cannot be undone.");
    std::function<QCoro::Task<void>()> write = [service = &m_services.contacts(), id = m_id] {
        return service->deleteContact(id);
    };
    auto deleting =
        ContactPageActions::confirmThenWrite(this, QStringLiteral("Delete Contact?"), QStringLiteral("Delete"), options,
                                             QStringLiteral("Failed to delete"), write);
    const ContactPageActions::Outcome outcome = co_await std::move(deleting);
    if (!self)
        co_return;
    // Cancelled or failed: the contact is still there, so the page becomes usable again.
    if (outcome != ContactPageActions::Outcome::done) {
        m_busy = false;
        co_return;
    }
    // The toast shows over whatever page comes up; m_busy stays set while this one goes.
    QPointer<QWidget> window = this->window();
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop();
    if (window)
        showSuccess(window, QStringLiteral("Contact deleted"));
}

bool ContactDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel travel up past the top is the pull that loads the contact again.
    if (m_pull.pulled(m_scroll, watched, event))
        reload();
    // The event goes on to the base class whether or not it completed a pull, so ordinary
    // scrolling is not held up.
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
