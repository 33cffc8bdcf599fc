#include "features/contacts/contact_detail_page.h"

#include "features/contacts/add_to_lists_sheet.h"
#include "features/contacts/contact_detail_cards.h"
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
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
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
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ContactDetailPage");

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

QString segment(const QString &id) { return QString::fromUtf8(QUrl::toPercentEncoding(id)); }

bool notBlank(const std::optional<QString> &value) { return value && !value->trimmed().isEmpty(); }

} // namespace

ContactDetailPage::ContactDetailPage(const QString &id, QWidget *parent)
    : ContactDetailPage(id, PollClock::system(), parent)
{
}

ContactDetailPage::ContactDetailPage(const QString &id, PollClock &clock, QWidget *parent)
    : AppScaffold(inputsFor(), parent), m_id(id), m_clock(clock), m_listService(this)
{
    setObjectName(QStringLiteral("contactDetailPage"));
    QWidget *body = inputs().body;
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_skeleton = ContactDetailCards::skeleton();
    m_stack->addWidget(m_skeleton);

    m_scroll = new QScrollArea(body);
    m_scroll->setObjectName(QStringLiteral("contactDetailScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    m_stack->addWidget(m_scroll);
    new ContentFocusGuard(this, m_scroll);

    m_errorView = new QWidget(body);
    m_errorView->setObjectName(QStringLiteral("contactDetailError"));
    {
        const ContactsStyle style = ContactsStyle::forWidget(this);
        auto *column = new QVBoxLayout(m_errorView);
        column->addStretch();
        column->addWidget(
            new PaintedGlyph(Glyph::circleAlert, ContactsStyle::avatarSize / 2, AppTheme::schemeError(), m_errorView),
            0, Qt::AlignHCenter);
        auto *title = new ElegantSurfaceLabel(QStringLiteral("Failed to load contact"), style.name,
                                              &AppTheme::txtPrimary, m_errorView);
        title->setAccessibleName(title->text());
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        m_errorText = new ElegantSurfaceLabel(QString(), style.body, &AppTheme::txtSecondary, m_errorView);
        m_errorText->setObjectName(QStringLiteral("contactDetailErrorText"));
        m_errorText->setAlignment(Qt::AlignCenter);
        m_errorText->setWordWrap(true);
        column->addWidget(m_errorText);
        m_retry = new PrimaryButton(
            QStringLiteral("Retry"), [this] { reload(); }, m_errorView);
        m_retry->setObjectName(QStringLiteral("contactDetailRetry"));
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
        column->addStretch();
    }
    m_stack->addWidget(m_errorView);

    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("contacts.detail"),
                                      [page = QPointer<ContactDetailPage>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->m_contact)
                                              return std::nullopt;
                                          return serialize(*page->m_contact);
                                      });

    // The cards hold colours of the mode they were built in.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuildContent(); });

    reload();
}

ContactDetailPage::~ContactDetailPage() = default;

ContactDetailPage::Shown ContactDetailPage::shown() const
{
    if (m_loading)
        return Shown::skeleton;
    return m_error ? Shown::error : Shown::content;
}

QJsonObject ContactDetailPage::serialize(const Contact &contact)
{
    QJsonObject out{{QStringLiteral("id"), contact.id},
                    {QStringLiteral("name"), contact.name},
                    {QStringLiteral("type"), toWire(contact.type)}};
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

void ContactDetailPage::reload() { runDetached(load(), this, kTag); }

QCoro::Task<void> ContactDetailPage::load()
{
    QPointer<ContactDetailPage> self(this);
    const quint64 ticket = ++m_loadTicket;
    m_loading = true;
    m_error.reset();
    showState();
    std::optional<Contact> answer;
    std::optional<QString> failure;
    try {
        auto request = ContactService::getContact(this, m_id);
        answer = co_await std::move(request);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self || ticket != m_loadTicket)
        co_return;
    if (answer)
        m_contact = std::move(answer);
    m_error = failure;
    m_loading = false;
    rebuildContent();
    showState();
    Q_EMIT loadFinished();
}

void ContactDetailPage::showState()
{
    QWidget *view = m_scroll;
    switch (shown()) {
    case Shown::skeleton: view = m_skeleton; break;
    case Shown::error: view = m_errorView; break;
    case Shown::content: break;
    }
    if (m_error) {
        m_errorText->setText(*m_error);
        m_errorText->setAccessibleName(*m_error);
        m_errorView->setAccessibleName(QStringLiteral("Failed to load contact"));
    }
    m_stack->setCurrentWidget(view);
    updateChrome();
}

void ContactDetailPage::start(QCoro::Task<void> (ContactDetailPage::*action)())
{
    // One change at a time: a second Delete would delete again and pop the page beneath.
    if (m_busy || !m_contact)
        return;
    runDetached((this->*action)(), this, kTag);
}

void ContactDetailPage::updateChrome()
{
    PageActions actions;
    QPointer<ContactDetailPage> self(this);
    if (m_loading) {
        auto list = std::make_shared<QList<PageActionBuilder>>();
        list->append([]() -> QWidget * {
            auto *ring = new CircularLoader;
            ring->setObjectName(QStringLiteral("contactLoadingRing"));
            ring->setAccessibleName(QStringLiteral("Loading"));
            return ring;
        });
        actions = list;
    } else if (m_contact) {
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
            list->append([self, a]() -> QWidget * {
                auto *button = new GlyphButton(a.glyph, a.name);
                button->setObjectName(a.objectName);
                button->setToolTip(a.name);
                button->setGlyphSize(ContactsStyle::actionGlyph);
                button->setColorToken(&AppTheme::txtPrimary);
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
    if (!m_contact || m_error) {
        return;
    }
    FocusKeeper keep(this, m_scroll);
    const Contact &c = *m_contact;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("contactDetailContent"));
    auto *column = new QVBoxLayout(content);
    const int pad = ContactsStyle::cardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(ContactsStyle::cardGap);
    const QDate today = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs()).date();
    QPointer<ContactDetailPage> self(this);
    ContactDetailCards::ListActions listActions;
    listActions.add = [self] {
        if (self)
            self->start(&ContactDetailPage::addToLists);
    };
    listActions.remove = [self](const ContactListInfo &list) {
        if (!self || self->m_busy || !self->m_contact)
            return;
        runDetached(self->removeFromList(list), self.data(), kTag);
    };
    for (QWidget *card : {ContactDetailCards::profileHeader(c), ContactDetailCards::aboutCard(c),
                          ContactDetailCards::contactInfoCard(c), ContactDetailCards::addressesCard(c),
                          ContactDetailCards::webAndSocialCard(c), ContactDetailCards::specialDaysCard(c, today),
                          ContactDetailCards::tagsSection(c), ContactDetailCards::listsSection(c, listActions)}) {
        if (card)
            column->addWidget(card);
    }
    column->addStretch(1);
    delete m_scroll->takeWidget();
    m_scroll->setWidget(content);
    m_content = content;
}

QCoro::Task<void> ContactDetailPage::openEdit()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router || m_editOpen)
        co_return;
    QPointer<ContactDetailPage> self(this);
    m_editOpen = true;
    const QString id = m_id;
    auto pushing = router->pushPage(QStringLiteral("/contacts/") + segment(id) + QStringLiteral("/edit"),
                                    [id] { return new EditContactPage(id); });
    const std::optional<QVariant> result = co_await std::move(pushing);
    if (!self)
        co_return;
    m_editOpen = false;
    if (result && result->toBool())
        reload();
}

QCoro::Task<void> ContactDetailPage::removeFromList(ContactListInfo list)
{
    QPointer<ContactDetailPage> self(this);
    m_busy = true;
    const QString who = m_contact && !m_contact->name.isEmpty() ? m_contact->name : QStringLiteral("this contact");
    ElegantConfirmOptions options;
    options.body = QStringLiteral("Remove ") + who + QStringLiteral(" from \"") + list.name + QStringLiteral("\"?");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove from List"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    if (!confirmed || !*confirmed) {
        m_busy = false;
        co_return;
    }
    std::optional<QString> failure;
    try {
        std::function<QCoro::Task<void>()> action = [service = &m_listService, listId = list.id, contactId = m_id] {
            return service->removeContactFromList(listId, contactId);
        };
        auto removing = withElegantLoading<void>(this, QStringLiteral("Removing from list..."), action);
        co_await std::move(removing);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (failure) {
        showError(this, QStringLiteral("Failed to remove from list"), *failure);
        co_return;
    }
    showSuccess(this, QStringLiteral("Removed from \"") + list.name + u'"');
    reload();
}

QCoro::Task<void> ContactDetailPage::addToLists()
{
    QPointer<ContactDetailPage> self(this);
    m_busy = true;
    QList<ContactList> lists;
    std::optional<QString> failure;
    try {
        std::function<QCoro::Task<PaginatedResponse<ContactList>>()> fetch = [service = &m_listService] {
            return service->getCombinedContactLists(PaginationParams{1, ContactsStyle::sheetListLimit});
        };
        auto loading =
            withElegantLoading<PaginatedResponse<ContactList>>(this, QStringLiteral("Loading lists..."), fetch);
        const PaginatedResponse<ContactList> page = co_await std::move(loading);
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
    if (m_contact) {
        for (const ContactListInfo &info : m_contact->lists)
            already.insert(info.id);
    }
    auto choosing = showAddToListsSheet(this, lists, already);
    const std::optional<QStringList> chosen = co_await std::move(choosing);
    if (!self)
        co_return;
    if (!chosen || chosen->isEmpty()) {
        m_busy = false;
        co_return;
    }
    // One after the other; the first failure stops the rest and keeps those already added.
    for (const QString &listId : *chosen) {
        try {
            auto adding = m_listService.addContactToList(listId, m_id);
            co_await std::move(adding);
        } catch (const std::exception &error) {
            failure = friendlyErrorMessage(error);
        }
        if (!self)
            co_return;
        if (failure)
            break;
    }
    m_busy = false;
    if (failure) {
        showError(this, QStringLiteral("Failed to add to lists"), *failure);
        co_return;
    }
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
    auto asking = showElegantConfirm(this, QStringLiteral("Delete Contact?"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    if (!confirmed || !*confirmed) {
        m_busy = false;
        co_return;
    }
    std::optional<QString> failure;
    try {
        auto deleting = ContactService::deleteContact(this, m_id);
        co_await std::move(deleting);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (!self)
        co_return;
    if (failure) {
        m_busy = false;
        showError(this, QStringLiteral("Failed to delete"), *failure);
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
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Wheel travel up past the top is the pull that loads the contact again.
        if (delta > 0 && m_scroll->verticalScrollBar()->value() == 0) {
            m_pulled += delta;
            if (m_pulled >= ListPageFrame::pullDistance) {
                m_pulled = 0;
                reload();
            }
        } else {
            m_pulled = 0;
        }
    }
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
