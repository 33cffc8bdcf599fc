#include "features/contacts/contact_list_detail_page.h"

#include "app/core_services.h"
#include "services/records/contact_list_service.h"
#include "services/records/contact_service.h"

#include "features/contacts/add_members_sheet.h"
#include "features/contacts/contact_list_member_row.h"
#include "features/contacts/contacts_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/page_search_field.h"
#include "kit/pagination_footer.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/wrap_row_layout.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/http/error_translator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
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

const QString kTag = QStringLiteral("ContactListDetailPage");
const QString kTitle = QStringLiteral("List");

bool isSystemBack(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

QString segment(const QString &id) { return QString::fromUtf8(QUrl::toPercentEncoding(id)); }

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

ElidedText *text(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int lines = 0)
{
    auto *label = new ElidedText(value, style, color, lines);
    label->setAccessibleName(value);
    return label;
}

// The round badge at the head of the list: a people glyph on the accent's tint.
class ListAvatar : public QWidget {
public:
    ListAvatar() { setFixedSize(ContactsStyle::listAvatar, ContactsStyle::listAvatar); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ContactsStyle::tint(ContactsStyle::indigo(this)));
        p.drawEllipse(QRectF(rect()));
        LucideIcon::paint(p, QRectF(rect()), Glyph::users, ContactsStyle::listAvatarGlyph, ContactsStyle::indigo(this));
    }
};

GlyphButton *actionButton(char32_t glyph, const QString &name, const QString &objectName, bool enabled)
{
    auto *button = new GlyphButton(glyph, name);
    button->setObjectName(objectName);
    button->setToolTip(name);
    button->setGlyphSize(ContactsStyle::actionGlyph);
    button->setColorToken(&AppTheme::txtPrimary);
    button->setEnabled(enabled);
    return button;
}

} // namespace

ContactListDetailPage::ContactListDetailPage(CoreServices &services, const QString &id, QWidget *parent)
    : ContactListDetailPage(services, id, PollClock::system(), parent)
{
}

ContactListDetailPage::ContactListDetailPage(CoreServices &services, const QString &id, PollClock &clock,
                                             QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = kTitle;
              inputs.body = new QWidget;
              inputs.body->setObjectName(QStringLiteral("contactListDetailBody"));
              inputs.showBack = true;
              inputs.scrollable = false;
              auto *add = new PrimaryButton(QStringLiteral("Add members"));
              add->setObjectName(QStringLiteral("contactListAddMembers"));
              add->setGlyph(Glyph::userPlus);
              inputs.floatingAction = add;
              return inputs;
          }(),
          parent),
      m_id(id),
      m_clock(clock),
      m_services(services)
{
    setObjectName(QStringLiteral("contactListDetailPage"));
    m_addButton = qobject_cast<PrimaryButton *>(inputs().floatingAction);
    // The button is the page's own child: it never outlives the page.
    m_addButton->setOnPressed([this] { runChange(&ContactListDetailPage::addMember); });

    QWidget *body = inputs().body;
    m_stack = new QStackedLayout(body);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_loadingView = new QWidget(body);
    m_loadingView->setObjectName(QStringLiteral("contactListLoading"));
    m_loadingView->setAccessibleName(QStringLiteral("Loading"));
    {
        auto *column = new QVBoxLayout(m_loadingView);
        column->addWidget(new CircularLoader(m_loadingView), 0, Qt::AlignCenter);
    }
    m_stack->addWidget(m_loadingView);

    m_errorView = new QWidget(body);
    m_errorView->setObjectName(QStringLiteral("contactListError"));
    {
        const ContactsStyle style = ContactsStyle::forWidget(this);
        auto *column = new QVBoxLayout(m_errorView);
        column->addStretch(1);
        column->addWidget(
            new PaintedGlyph(Glyph::circleAlert, ContactsStyle::errorGlyph, AppTheme::schemeError(), m_errorView), 0,
            Qt::AlignHCenter);
        auto *title = text(QStringLiteral("Failed to load list"), style.name, &AppTheme::txtPrimary, 1);
        title->setObjectName(QStringLiteral("contactListErrorTitle"));
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        m_errorText = text(QString(), style.body, &AppTheme::txtSecondary);
        m_errorText->setObjectName(QStringLiteral("contactListErrorText"));
        m_errorText->setAlignment(Qt::AlignCenter);
        column->addWidget(m_errorText);
        column->addStretch(1);
    }
    m_stack->addWidget(m_errorView);

    m_contentView = new QWidget(body);
    m_contentView->setObjectName(QStringLiteral("contactListContent"));
    {
        auto *column = new QVBoxLayout(m_contentView);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space12);
        m_search = new PageSearchField(QStringLiteral("Search members…"), [guard = QPointer(this)] {
            if (guard)
                guard->onSearchClearedImmediate();
        });
        m_search->setObjectName(QStringLiteral("contactListSearch"));
        m_search->lineEdit()->setAccessibleName(QStringLiteral("Search members…"));
        connect(m_search->lineEdit(), &QLineEdit::textEdited, this, &ContactListDetailPage::onSearchChanged);
        column->addWidget(m_search);

        m_scroll = new QScrollArea(m_contentView);
        m_scroll->setObjectName(QStringLiteral("contactListScroll"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidgetResizable(true);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        m_scroll->viewport()->installEventFilter(this);
        m_scroll->installEventFilter(this);
        auto *inner = new QWidget;
        inner->setObjectName(QStringLiteral("contactListInner"));
        auto *innerColumn = new QVBoxLayout(inner);
        innerColumn->setContentsMargins(0, 0, 0, AppTheme::space24 * 3);
        innerColumn->setSpacing(AppTheme::space16);
        m_headerColumn = new QVBoxLayout;
        innerColumn->addLayout(m_headerColumn);
        auto *tableBody = new QWidget;
        auto *tableColumn = new QVBoxLayout(tableBody);
        tableColumn->setContentsMargins(0, 0, 0, 0);
        tableColumn->setSpacing(0);
        tableColumn->addWidget(new ContactListMembersHeader(tableBody));
        m_rowsColumn = new QVBoxLayout;
        m_rowsColumn->setSpacing(0);
        tableColumn->addLayout(m_rowsColumn);
        auto *table = new ElegantCard(tableBody, QMargins(), ElegantElevation::standard, inner);
        table->setObjectName(QStringLiteral("contactListMembersTable"));
        innerColumn->addWidget(table);
        innerColumn->addStretch(1);
        m_scroll->setWidget(inner);
        column->addWidget(m_scroll, 1);
        new ContentFocusGuard(this, m_scroll);

        m_footerColumn = new QVBoxLayout;
        column->addLayout(m_footerColumn);
    }
    m_stack->addWidget(m_contentView);

    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("contact_lists.detail"),
                                      [page = QPointer<ContactListDetailPage>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->m_list)
                                              return std::nullopt;
                                          return serialize(*page->m_list);
                                      });

    // Rows and chips hold colours of the mode they were built in.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        rebuildHeader();
        rebuildRows();
    });

    reload();
}

ContactListDetailPage::~ContactListDetailPage() = default;

ContactListDetailPage::Shown ContactListDetailPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    return m_error ? Shown::error : Shown::content;
}

QJsonObject ContactListDetailPage::serialize(const ContactList &list)
{
    QJsonObject out{{QStringLiteral("id"), list.id},
                    {QStringLiteral("name"), list.name},
                    {QStringLiteral("type"), toWire(list.type)},
                    {QStringLiteral("memberCount"), list.memberCount}};
    if (list.description && !list.description->trimmed().isEmpty())
        out.insert(QStringLiteral("description"), *list.description);
    if (!list.tags.isEmpty())
        out.insert(QStringLiteral("tags"), QJsonArray::fromStringList(list.tags));
    return out;
}

void ContactListDetailPage::reload() { runDetached(load(), this, kTag); }

QCoro::Task<void> ContactListDetailPage::load()
{
    QPointer<ContactListDetailPage> self(this);
    cancelSearch();
    const quint64 ticket = ++m_loadTicket;
    m_loading = true;
    m_error.reset();
    showState();
    std::optional<ContactList> list;
    std::optional<PaginatedResponse<ContactListMember>> members;
    std::optional<QString> failure;
    try {
        auto listRequest = m_services.contactLists().getContactList(this, m_id);
        list = co_await std::move(listRequest);
        if (!self)
            co_return;
        auto membersRequest = m_services.contactLists().getContactListMembers(
            this, m_id, PaginationParams{1, pageSize},
            m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query));
        members = co_await std::move(membersRequest);
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!self)
        co_return;
    if (ticket == m_loadTicket) {
        if (failure) {
            m_error = failure;
        } else {
            m_list = list;
            m_members = members->items;
            m_page = 1;
            m_totalPages = std::max(1, members->pagination.totalPages);
        }
        m_loading = false;
        m_loadingMembers = false;
        rebuildHeader();
        rebuildRows();
        rebuildFooter();
        showState();
    }
    Q_EMIT loadSettled();
}

void ContactListDetailPage::loadMembers(int page) { runDetached(fetchMembers(page, ++m_loadTicket), this, kTag); }

QCoro::Task<void> ContactListDetailPage::fetchMembers(int page, quint64 ticket)
{
    QPointer<ContactListDetailPage> self(this);
    cancelSearch();
    m_loadingMembers = true;
    rebuildRows();
    std::optional<PaginatedResponse<ContactListMember>> answer;
    std::optional<QString> failure;
    try {
        auto request = m_services.contactLists().getContactListMembers(
            this, m_id, PaginationParams{page, pageSize},
            m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query));
        answer = co_await std::move(request);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (!self)
        co_return;
    // Only the newest load's answer lands: an older query's page would overwrite newer rows.
    if (ticket == m_loadTicket) {
        m_loadingMembers = false;
        if (answer) {
            m_members = answer->items;
            m_page = page;
            m_totalPages = std::max(1, answer->pagination.totalPages);
        } else {
            showError(this, QStringLiteral("Failed to load members"), *failure);
        }
        rebuildRows();
        rebuildFooter();
    }
    Q_EMIT loadSettled();
}

QCoro::Task<void> ContactListDetailPage::loadListMetadata()
{
    QPointer<ContactListDetailPage> self(this);
    try {
        auto request = m_services.contactLists().getContactList(this, m_id);
        const ContactList list = co_await std::move(request);
        if (!self)
            co_return;
        m_list = list;
        rebuildHeader();
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("Error reloading list metadata: ") + QString::fromUtf8(error.what());
    }
}

QCoro::Task<void> ContactListDetailPage::reloadMetadataAndPage(int page)
{
    QPointer<ContactListDetailPage> self(this);
    // Both requests go out before either is awaited.
    auto metadata = loadListMetadata();
    auto members = fetchMembers(page, ++m_loadTicket);
    co_await std::move(metadata);
    co_await std::move(members);
}

void ContactListDetailPage::startSelection(const QString &contactId)
{
    if (m_removing)
        return;
    m_selectionMode = true;
    if (!m_selected.contains(contactId))
        m_selected.append(contactId);
    rebuildRows();
    updateChrome();
}

void ContactListDetailPage::toggleSelection(const QString &contactId)
{
    if (m_removing)
        return;
    if (!m_selected.removeOne(contactId))
        m_selected.append(contactId);
    if (m_selected.isEmpty()) {
        exitSelection();
        return;
    }
    for (ContactListMemberRow *row : std::as_const(m_rows))
        row->setSelected(m_selected.contains(row->contactId()));
    updateChrome();
}

void ContactListDetailPage::selectAllOnPage()
{
    m_selected.clear();
    for (const ContactListMember &member : std::as_const(m_members)) {
        const QString id = memberContactId(member);
        if (!m_selected.contains(id))
            m_selected.append(id);
    }
    m_selectionMode = true;
    rebuildRows();
    updateChrome();
}

void ContactListDetailPage::exitSelection()
{
    m_selectionMode = false;
    m_selected.clear();
    rebuildRows();
    updateChrome();
}

void ContactListDetailPage::onRowTapped(const QString &contactId)
{
    if (m_selectionMode) {
        toggleSelection(contactId);
        return;
    }
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/contacts/") + segment(contactId));
}

void ContactListDetailPage::runChange(QCoro::Task<void> (ContactListDetailPage::*change)())
{
    // One sheet, dialog or deletion at a time.
    if (m_changeRunning || m_loading)
        return;
    runDetached((this->*change)(), this, kTag);
}

QCoro::Task<void> ContactListDetailPage::removeMember(QString contactId)
{
    // A second press while the DELETE is out would fail after "Removed".
    if (m_removingIds.contains(contactId))
        co_return;
    QPointer<ContactListDetailPage> self(this);
    m_removingIds.insert(contactId);
    std::optional<QString> failure;
    try {
        auto request = m_services.contactLists().removeContactFromList(m_id, contactId);
        co_await std::move(request);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    // A refused change still says so after the page has gone (on the main window then).
    if (failure)
        showError(self.data(), QStringLiteral("Failed to remove"), *failure);
    if (!self)
        co_return;
    if (failure) {
        m_removingIds.remove(contactId);
        Q_EMIT changeSettled();
        co_return;
    }
    const int target = m_members.size() <= 1 && m_page > 1 ? m_page - 1 : m_page;
    auto reloading = reloadMetadataAndPage(target);
    co_await std::move(reloading);
    if (!self)
        co_return;
    m_removingIds.remove(contactId);
    showSuccess(this, QStringLiteral("Removed"));
    Q_EMIT changeSettled();
}

QCoro::Task<void> ContactListDetailPage::removeSelectedMembers()
{
    if (m_selected.isEmpty() || m_removing)
        co_return;
    QPointer<ContactListDetailPage> self(this);
    m_changeRunning = true;
    const QStringList ids = m_selected;
    const qsizetype n = ids.size();
    ElegantConfirmOptions options;
    options.body =
        QStringLiteral("Remove ") + QString::number(n) + QStringLiteral(" selected member(s) from this list?");
    options.cancelLabel = QStringLiteral("Cancel");
    auto asking = showElegantConfirm(this, QStringLiteral("Remove Members"), QStringLiteral("Remove"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    if (!confirmed || !*confirmed) {
        m_changeRunning = false;
        co_return;
    }
    m_removing = true;
    updateChrome();
    bool failed = false;
    try {
        auto request = m_services.contactLists().removeContactsFromListBulk(m_id, ids);
        co_await std::move(request);
    } catch (const std::exception &) {
        failed = true;
    }
    if (failed)
        showError(self.data(), QStringLiteral("Failed to remove selected members"));
    if (!self)
        co_return;
    if (!failed) {
        m_removing = false;
        exitSelection();
        const int target = n >= m_members.size() && m_page > 1 ? m_page - 1 : m_page;
        auto reloading = reloadMetadataAndPage(target);
        co_await std::move(reloading);
        if (!self)
            co_return;
        showSuccess(this, QStringLiteral("Removed ") + QString::number(n) + QStringLiteral(" member(s)"));
    }
    m_removing = false;
    m_changeRunning = false;
    updateChrome();
    Q_EMIT changeSettled();
}

QCoro::Task<void> ContactListDetailPage::addMember()
{
    QPointer<ContactListDetailPage> self(this);
    m_changeRunning = true;
    auto choosing = showAddMembersSheet(this, m_services.contacts(), m_clock);
    const std::optional<QStringList> chosen = co_await std::move(choosing);
    if (!self)
        co_return;
    if (!chosen || chosen->isEmpty()) {
        m_changeRunning = false;
        Q_EMIT changeSettled();
        co_return;
    }
    std::optional<QString> failure;
    try {
        auto request = m_services.contactLists().addContactsToListBulk(m_id, *chosen);
        co_await std::move(request);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (failure)
        showError(self.data(), QStringLiteral("Failed to add"), *failure);
    if (!self)
        co_return;
    if (!failure) {
        auto metadata = loadListMetadata();
        co_await std::move(metadata);
        if (!self)
            co_return;
        auto members = fetchMembers(m_page, ++m_loadTicket);
        co_await std::move(members);
        if (!self)
            co_return;
        const qsizetype n = chosen->size();
        showSuccess(this, QStringLiteral("Added ") + QString::number(n) + QStringLiteral(" member") +
                              (n == 1 ? QString() : QStringLiteral("s")));
    }
    m_changeRunning = false;
    Q_EMIT changeSettled();
}

QCoro::Task<void> ContactListDetailPage::deleteList()
{
    QPointer<ContactListDetailPage> self(this);
    m_changeRunning = true;
    ElegantConfirmOptions options;
    options.body = QStringLiteral("This action cannot be undone.");
    options.cancelLabel = QStringLiteral("Cancel");
    auto asking = showElegantConfirm(this, QStringLiteral("Delete List?"), QStringLiteral("Delete"), options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    if (!self)
        co_return;
    if (!confirmed || !*confirmed) {
        m_changeRunning = false;
        co_return;
    }
    std::optional<QString> failure;
    try {
        auto request = m_services.contactLists().deleteContactList(m_id);
        co_await std::move(request);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    if (failure)
        showError(self.data(), QStringLiteral("Failed to delete"), *failure);
    if (!self)
        co_return;
    if (failure) {
        m_changeRunning = false;
        Q_EMIT changeSettled();
        co_return;
    }
    // The page goes; the flag stays set so that nothing else starts meanwhile.
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop();
}

void ContactListDetailPage::cancelSearch()
{
    ++m_searchTicket;
    // Released rather than destroyed: this may run inside the timer's own tick.
    if (QObject *timer = m_searchTimer.release())
        timer->deleteLater();
}

void ContactListDetailPage::onSearchChanged()
{
    cancelSearch();
    m_searchTimer = m_clock.every(searchDelayMs, this, [this, ticket = m_searchTicket] {
        if (ticket != m_searchTicket)
            return;
        cancelSearch();
        const QString query = m_search->text().trimmed();
        if (query == m_query)
            return;
        m_query = query;
        loadMembers(1);
    });
}

void ContactListDetailPage::onSearchClearedImmediate()
{
    cancelSearch();
    if (m_query.isEmpty())
        return;
    m_query.clear();
    loadMembers(1);
}

void ContactListDetailPage::showState()
{
    switch (shown()) {
    case Shown::loading: m_stack->setCurrentWidget(m_loadingView); break;
    case Shown::error:
        m_errorText->setText(*m_error);
        m_errorText->setAccessibleName(*m_error);
        m_stack->setCurrentWidget(m_errorView);
        break;
    case Shown::content: m_stack->setCurrentWidget(m_contentView); break;
    }
    updateChrome();
}

void ContactListDetailPage::updateChrome()
{
    auto list = std::make_shared<QList<PageActionBuilder>>();
    const auto add = [this, &list](char32_t glyph, const QString &name, const QString &objectName, bool enabled,
                                   std::function<void(ContactListDetailPage *)> run) {
        list->append(
            [self = QPointer<ContactListDetailPage>(this), glyph, name, objectName, enabled, run]() -> QWidget * {
                GlyphButton *button = actionButton(glyph, name, objectName, enabled);
                QObject::connect(button, &QAbstractButton::clicked, button, [self, run] {
                    if (self)
                        run(self.data());
                });
                return button;
            });
    };
    if (m_selectionMode && m_removing) {
        list->append([]() -> QWidget * {
            auto *ring = new CircularLoader;
            ring->setObjectName(QStringLiteral("contactListRemoving"));
            ring->setAccessibleName(QStringLiteral("Removing"));
            return ring;
        });
    } else if (m_selectionMode) {
        add(Glyph::listChecks, QStringLiteral("Select all"), QStringLiteral("contactListSelectAll"), true,
            [](ContactListDetailPage *p) { p->selectAllOnPage(); });
        add(Glyph::x, QStringLiteral("Clear selection"), QStringLiteral("contactListClearSelection"), true,
            [](ContactListDetailPage *p) { p->exitSelection(); });
        add(Glyph::trash2, QStringLiteral("Remove selected"), QStringLiteral("contactListRemoveSelected"), true,
            [](ContactListDetailPage *p) { p->runChange(&ContactListDetailPage::removeSelectedMembers); });
    } else {
        add(Glyph::refreshCw, QStringLiteral("Refresh"), QStringLiteral("contactListRefresh"), !m_loading,
            [](ContactListDetailPage *p) {
                if (!p->m_loading)
                    p->reload();
            });
        add(Glyph::trash2, QStringLiteral("Delete list"), QStringLiteral("contactListDelete"), !m_loading,
            [](ContactListDetailPage *p) { p->runChange(&ContactListDetailPage::deleteList); });
    }
    const QString title = m_selectionMode ? QString::number(m_selected.size()) + QStringLiteral(" selected") : kTitle;
    setChrome(title, list);
    if (m_addButton) {
        // Nothing to add to while the list failed to load.
        m_addButton->setVisible(!m_selectionMode && shown() != Shown::error);
        m_addButton->setEnabled(!m_loading);
    }
}

void ContactListDetailPage::rebuildHeader()
{
    clearLayout(m_headerColumn);
    if (!m_list)
        return;
    const ContactList &list = *m_list;
    const ContactsStyle style = ContactsStyle::forWidget(this);
    auto *cardBody = new QWidget;
    auto *column = new QVBoxLayout(cardBody);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(ContactsStyle::rowGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(ContactsStyle::rowGap);
    top->addWidget(new ListAvatar);
    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space4);
    auto *name = text(list.name, style.name, &AppTheme::txtPrimary, 2);
    name->setObjectName(QStringLiteral("contactListName"));
    names->addWidget(name);
    auto *count = text(list.memberCountText(), AppTheme::bodySmall(), &AppTheme::txtSecondary, 1);
    count->setObjectName(QStringLiteral("contactListCount"));
    names->addWidget(count);
    top->addLayout(names, 1);
    const bool isPublic = list.type == ContactListType::PUBLIC;
    auto *visibility = new GlyphButton(isPublic ? Glyph::globe : Glyph::lock,
                                       isPublic ? QStringLiteral("Public") : QStringLiteral("Private"));
    visibility->setObjectName(QStringLiteral("contactListVisibility"));
    visibility->setToolTip(visibility->accessibleName());
    visibility->setGlyphSize(ContactsStyle::visibilityGlyph);
    visibility->setColorToken(isPublic ? &ContactsStyle::blue : &AppTheme::txtSecondary);
    visibility->setFocusPolicy(Qt::NoFocus);
    visibility->setAttribute(Qt::WA_TransparentForMouseEvents);
    top->addWidget(visibility, 0, Qt::AlignTop);
    column->addLayout(top);
    if (list.description && !list.description->isEmpty()) {
        auto *description = text(*list.description, style.body, &AppTheme::txtSecondary);
        description->setObjectName(QStringLiteral("contactListDescription"));
        column->addWidget(description);
    }
    if (!list.tags.isEmpty()) {
        auto *chips = new QWidget;
        auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
        for (const QString &tag : list.tags) {
            auto *chip = new ElegantToneChip(tag, ElegantTone::info, false, chips);
            chip->setAccessibleName(tag);
            wrap->addWidget(chip);
        }
        column->addWidget(chips);
    }
    const int pad = ContactsStyle::cardPadding;
    auto *card = new ElegantCard(cardBody, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("contactListHeader"));
    m_headerColumn->addWidget(card);
}

void ContactListDetailPage::rebuildRows()
{
    FocusKeeper keep(this, m_scroll);
    clearLayout(m_rowsColumn);
    m_rows.clear();
    m_emptyText = nullptr;
    if (m_loadingMembers) {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("contactListMembersLoading"));
        holder->setAccessibleName(QStringLiteral("Loading members"));
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
        row->addWidget(new CircularLoader(holder), 0, Qt::AlignCenter);
        m_rowsColumn->addWidget(holder);
        return;
    }
    // A contact the page repeats shows once.
    QList<const ContactListMember *> shownMembers;
    QSet<QString> seen;
    for (const ContactListMember &member : std::as_const(m_members)) {
        const QString id = memberContactId(member);
        if (seen.contains(id))
            continue;
        seen.insert(id);
        shownMembers.append(&member);
    }
    if (shownMembers.isEmpty()) {
        const QString message =
            m_query.isEmpty() ? QStringLiteral("No members yet") : QStringLiteral("No matching members");
        m_emptyText = text(message, AppTheme::bodyMedium(), &AppTheme::txtSecondary, 1);
        m_emptyText->setObjectName(QStringLiteral("contactListEmpty"));
        m_emptyText->setAlignment(Qt::AlignCenter);
        auto *holder = new QWidget;
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
        column->addWidget(m_emptyText);
        m_rowsColumn->addWidget(holder);
        return;
    }
    for (int i = 0; i < shownMembers.size(); ++i) {
        const ContactListMember &member = *shownMembers.at(i);
        const QString id = memberContactId(member);
        auto *row =
            new ContactListMemberRow(member, i, i == shownMembers.size() - 1, m_selectionMode, m_selected.contains(id));
        connect(row, &ContactListMemberRow::tapped, this, &ContactListDetailPage::onRowTapped);
        connect(row, &ContactListMemberRow::selectRequested, this, &ContactListDetailPage::startSelection);
        connect(row, &ContactListMemberRow::removeRequested, this,
                [this](const QString &contactId) { runDetached(removeMember(contactId), this, kTag); });
        m_rowsColumn->addWidget(row);
        m_rows.append(row);
    }
}

void ContactListDetailPage::rebuildFooter()
{
    clearLayout(m_footerColumn);
    m_footer = nullptr;
    if (m_totalPages <= 1)
        return;
    m_footer = new PaginationFooter(m_page, m_totalPages, [guard = QPointer(this)](int page) {
        if (guard)
            guard->loadMembers(page);
    });
    m_footer->setObjectName(QStringLiteral("contactListFooter"));
    m_footerColumn->addWidget(m_footer);
}

bool ContactListDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area takes Left for itself before the page would see Alt+Left.
    if (m_selectionMode && watched == m_scroll && event->type() == QEvent::KeyPress &&
        isSystemBack(static_cast<QKeyEvent *>(event))) {
        exitSelection();
        return true;
    }
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // Wheel travel up past the top is the pull that reloads the page of members.
        if (delta > 0 && m_scroll->verticalScrollBar()->value() == 0) {
            m_pulled += delta;
            if (m_pulled >= ListPageFrame::pullDistance) {
                m_pulled = 0;
                loadMembers(m_page);
            }
        } else {
            m_pulled = 0;
        }
    }
    return AppScaffold::eventFilter(watched, event);
}

void ContactListDetailPage::keyPressEvent(QKeyEvent *event)
{
    // While selecting, the system's back leaves the selection instead of the page.
    if (m_selectionMode && isSystemBack(event)) {
        exitSelection();
        event->accept();
        return;
    }
    AppScaffold::keyPressEvent(event);
}

void ContactListDetailPage::mousePressEvent(QMouseEvent *event)
{
    if (m_selectionMode && event->button() == Qt::BackButton) {
        exitSelection();
        event->accept();
        return;
    }
    AppScaffold::mousePressEvent(event);
}

} // namespace solmek
