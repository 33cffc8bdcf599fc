/*
 * Drives the page of one contact list: a header card, a searchable table of members in numbered
 * pages, and the adding, removing and deleting that go with it. The record model loads first; its
 * loaded state sets off the first members request, and state changes in either model refresh the
 * title bar and the floating button. User changes run as detached coroutines that write through
 * the list service and then fetch the count and the page again. Because the page may be destroyed
 * at any suspension, each coroutine tests a QPointer to it before touching members again.
 * Selection mode, the running-change flag and the search ticket are the shared state that keeps
 * these flows from overlapping.
 */
#include "features/contacts/contact_list_detail_page.h"

#include "app/core_services.h"
#include "services/records/contact_list_service.h"
#include "services/records/contact_service.h"

#include "features/contacts/add_members_sheet.h"
#include "features/contacts/contact_list_member_row.h"
#include "features/contacts/contact_page_actions.h"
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
#include "kit/progress_indicator.h"
#include "kit/record_page_frame.h"
#include "kit/virtual_row_viewport.h"
#include "kit/wrap_row_layout.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// Names this page to runDetached for the coroutines started here.
const QString kTag = QStringLiteral("ContactListDetailPage");
const QString kTitle = QStringLiteral("List");

// Shared by the key handler and the viewport's event filter, so both agree on what counts as back.
// Left counts only with Alt as the sole modifier: Alt+Shift+Left is not a back key.
bool isSystemBack(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back ||
           (event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier);
}

// A page's members with each contact once: the server may repeat one.
QList<ContactListMember> eachContactOnce(const QList<ContactListMember> &members)
{
    // The first copy wins and the order stays: contacts a, b, a become a, b. The contact id is the
    // row key and also what the selection stores, so two rows with one id could not be told apart.
    // A page may therefore hold fewer rows than were asked for.
    QList<ContactListMember> out;
    QSet<QString> seen;
    for (const ContactListMember &member : members) {
        const QString id = memberContactId(member);
        if (seen.contains(id))
            continue;
        seen.insert(id);
        out.append(member);
    }
    return out;
}

// Empties a layout for refilling. Widgets go by deleteLater, since a rebuild can be triggered from
// a signal while one of them is still on the call stack; the layout item itself is owned by the
// caller after takeAt and is deleted at once. Widgets inside a nested layout are not reached,
// which suffices for the header column, as it holds a single card.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

// Sets the accessible name once, from the starting value. Code that later changes the text has to
// set the name again too, as the members' state handler does for the empty text.
ElidedText *text(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int lines = 0)
{
    auto *label = new ElidedText(value, style, color, lines);
    label->setAccessibleName(value);
    return label;
}

// The round badge at the head of the list: a people glyph on the accent's tint.
class ListAvatar : public QWidget {
public:
    // Width and height are the same constant, which makes the ellipse drawn over the whole rect a
    // circle.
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

} // namespace

// Delegates with the system clock. The other constructor takes the clock as a parameter, and that
// clock times the search delay and is handed on to the add sheet.
ContactListDetailPage::ContactListDetailPage(CoreServices &services, const QString &id, QWidget *parent)
    : ContactListDetailPage(services, id, PollClock::system(), parent)
{
}

// Wires the page in a fixed order: scaffold, models, frame, connections, and the first load last.
// The clock and the services are kept by reference and have to outlive the page.
ContactListDetailPage::ContactListDetailPage(CoreServices &services, const QString &id, PollClock &clock,
                                             QWidget *parent)
    : AppScaffold(
          [] {
              // Runs before the base class is constructed, so it captures nothing and cannot use
              // the page's members. The button is fetched back from the inputs in the constructor
              // body, where its handler can be attached.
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

    ContactListService *lists = &services.contactLists();
    // The fetch captures the service pointer rather than the page, and takes the owner and the id
    // as arguments.
    m_record = RecordModel<ContactList>::following(
        [lists](QObject *owner, QString listId) { return lists->getContactList(owner, std::move(listId)); },
        services.feeds().contactLists, this);

    m_members = new ListModel<ContactListMember>(
        ListModel<ContactListMember>::PaginatedFetch([lists, listId = m_id](ListQuery query, QObject *owner)
                                                         -> QCoro::Task<PaginatedResponse<ContactListMember>> {
            // An empty search is sent as no search at all instead of as an empty string.
            auto request = lists->getContactListMembers(owner, listId, PaginationParams{query.page, query.limit},
                                                        query.search.isEmpty() ? std::nullopt
                                                                               : std::optional<QString>(query.search));
            PaginatedResponse<ContactListMember> page = co_await std::move(request);
            page.items = eachContactOnce(page.items);
            co_return page;
        }),
        this);
    // The same key is used by the members frame, the selection and remove(), so a row stays
    // identifiable by its contact across reloads. Changing it here alone would break those
    // matches.
    m_members->setRowKey([](const ContactListMember &m) { return memberContactId(m); });
    m_members->setPaging(ListModelBase::Paging::numbered);
    m_members->setPageSize(pageSize);
    m_members->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);

    QWidget *body = inputs().body;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    RecordPageFrame::Texts texts;
    texts.loading = QStringLiteral("Loading");
    texts.notFoundTitle = QStringLiteral("Failed to load list");
    texts.error = QStringLiteral("Failed to load list");
    // The content comes from a callback, so the widgets that buildContent() creates may not exist
    // yet when a signal arrives. That is why other methods test m_headerColumn, m_membersFrame and
    // m_emptyText before using them.
    m_frame = new RecordPageFrame(
        m_record, [this] { return buildContent(); }, texts, RecordPageFrame::Options{}, body);
    m_frame->setObjectName(QStringLiteral("contactListFrame"));
    bodyColumn->addWidget(m_frame);

    // The callback holds a QPointer and answers nothing while there is no list or once the page is
    // gone, so it can be called at any time.
    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("contact_lists.detail"),
                                      [page = QPointer<ContactListDetailPage>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->list())
                                              return std::nullopt;
                                          return serialize(*page->list());
                                      });

    connect(m_record, &RecordModelBase::recordChanged, this, [this] { rebuildHeader(); });
    // Page 0 means that no members page has been asked for yet, so later loaded states, after a
    // refresh for instance, do not start a second members load from here. Error and not-found
    // announce loadSettled here because without a list the members model may never run and
    // announce it.
    connect(m_record, &RecordModelBase::stateChanged, this, [this](RecordModelBase::State state) {
        // The members load with the list's first answer; a failed list leaves them unasked.
        if (state == RecordModelBase::State::loaded && m_members->page() == 0)
            m_members->reload();
        updateChrome();
        if (state == RecordModelBase::State::error || state == RecordModelBase::State::notFound)
            Q_EMIT loadSettled();
    });
    connect(m_members, &ListModelBase::stateChanged, this, [this](ListModelBase::State state) {
        // Every load (a page, a search) drops the search still waiting.
        if (state == ListModelBase::State::loadingFirstPage)
            cancelSearch();
        // The empty view can outlive the query it was built for. Going from no search to a search
        // without matches has to change the wording of the existing label, along with its
        // accessible name.
        if (m_emptyText) {
            const QString empty =
                m_query.isEmpty() ? QStringLiteral("No members yet") : QStringLiteral("No matching members");
            m_emptyText->setText(empty);
            m_emptyText->setAccessibleName(empty);
        }
        updateChrome();
        // Any state other than loading the first page counts as settled, errors included.
        if (state != ListModelBase::State::loadingFirstPage)
            Q_EMIT loadSettled();
    });
    // Rows and chips hold colours of the mode they were built in.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        rebuildHeader();
        rebuildRows();
    });

    updateChrome();
    // Comes after the connections, so that no state change of the first load is missed.
    m_record->load(m_id);
}

ContactListDetailPage::~ContactListDetailPage() = default;

// Folds the frame's four views into three: not found and error both read as error. The switch has
// no default, which lets a compiler warn when a view is added.
ContactListDetailPage::Shown ContactListDetailPage::shown() const
{
    switch (m_frame->shownView()) {
    case RecordPageFrame::View::loading: return Shown::loading;
    case RecordPageFrame::View::content: return Shown::content;
    case RecordPageFrame::View::notFound:
    case RecordPageFrame::View::error: break;
    }
    return Shown::error;
}

// Gives the row widgets that exist now, not the model's rows: indexes without a built widget are
// skipped, and the result is empty while the frame shows anything but its list.
QList<ContactListMemberRow *> ContactListDetailPage::rows() const
{
    QList<ContactListMemberRow *> out;
    if (!m_membersFrame || m_membersFrame->shownView() != ListPageFrame::View::list)
        return out;
    VirtualRowViewport *viewport = m_membersFrame->viewport();
    for (int index : viewport->builtRows()) {
        if (auto *row = qobject_cast<ContactListMemberRow *>(viewport->rowWidget(index)))
            out.append(row);
    }
    return out;
}

// The label may still exist while another view is showing, so the frame's current view decides,
// not the pointer.
ElidedText *ContactListDetailPage::emptyText() const
{
    if (!m_membersFrame || m_membersFrame->shownView() != ListPageFrame::View::empty)
        return nullptr;
    return m_emptyText;
}

// Builds the JSON for the screen context. Optional facts are left out instead of being sent empty.
QJsonObject ContactListDetailPage::serialize(const ContactList &list)
{
    QJsonObject out{{QStringLiteral("id"), list.id},
                    {QStringLiteral("name"), list.name},
                    {QStringLiteral("type"), toWire(list.type)},
                    {QStringLiteral("memberCount"), list.memberCount}};
    // Trimming serves only the test: a description of blanks is dropped, while one with text goes
    // out exactly as stored, outer spaces included.
    if (list.description && !list.description->trimmed().isEmpty())
        out.insert(QStringLiteral("description"), *list.description);
    if (!list.tags.isEmpty())
        out.insert(QStringLiteral("tags"), QJsonArray::fromStringList(list.tags));
    return out;
}

// Builds the loaded view, with search on top, then the header, then the members table, and sets
// the pointers that the rest of the page works with. Only the table has a stretch factor, so it
// takes the spare height.
QWidget *ContactListDetailPage::buildContent()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("contactListContent"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    m_search = new PageSearchField(QStringLiteral("Search members…"), [guard = QPointer(this)] {
        if (guard)
            guard->onSearchClearedImmediate();
    });
    m_search->setObjectName(QStringLiteral("contactListSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search members…"));
    // textEdited fires for the user's typing but not for setText, so changing the field from code
    // starts no search.
    connect(m_search->lineEdit(), &QLineEdit::textEdited, this, &ContactListDetailPage::onSearchChanged);
    column->addWidget(m_search);

    // A lasting slot in the column: rebuildHeader() replaces what is inside, which keeps the card
    // between the search field and the table.
    m_headerColumn = new QVBoxLayout;
    column->addLayout(m_headerColumn);

    auto *tableBody = new QWidget;
    auto *tableColumn = new QVBoxLayout(tableBody);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    tableColumn->addWidget(new ContactListMembersHeader(tableBody));
    ListPageFrame::Texts texts;
    texts.list = QStringLiteral("Members");
    texts.loading = QStringLiteral("Loading members");
    texts.empty = QStringLiteral("No members yet");
    texts.error = QStringLiteral("Failed to load members");
    ListPageFrame::Options options;
    options.skeleton = [] {
        auto *holder = new QWidget;
        holder->setObjectName(QStringLiteral("contactListMembersLoading"));
        holder->setAccessibleName(QStringLiteral("Loading members"));
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
        row->addWidget(new CircularLoader(holder), 0, Qt::AlignTop | Qt::AlignHCenter);
        return holder;
    };
    // Each call makes a new label and points m_emptyText at it, so the state handler updates the
    // latest one. The wording is chosen from the query in force at build time.
    options.emptyView = [this] {
        auto *holder = new QWidget;
        auto *box = new QVBoxLayout(holder);
        box->setContentsMargins(0, AppTheme::space24, 0, AppTheme::space24);
        m_emptyText = text(m_query.isEmpty() ? QStringLiteral("No members yet") : QStringLiteral("No matching members"),
                           AppTheme::bodyMedium(), &AppTheme::txtSecondary, 1);
        m_emptyText->setObjectName(QStringLiteral("contactListEmpty"));
        m_emptyText->setAlignment(Qt::AlignCenter);
        box->addWidget(m_emptyText);
        box->addStretch(1);
        return holder;
    };
    options.rowKey = [this](int index) { return memberContactId(m_members->rowAt(index)); };
    m_membersFrame = new ListPageFrame(
        m_members, [this](int index) { return buildRow(index); }, texts, options, tableBody);
    m_membersFrame->setObjectName(QStringLiteral("contactListMembers"));
    // A page holds at most 25 rows: all of them are built; the room at the foot keeps the last
    // one clear of the floating button.
    m_membersFrame->viewport()->setOverscanViews(4);
    m_membersFrame->viewport()->setPadding(QMargins(0, 0, 0, AppTheme::space24 * 3));
    // Lets eventFilter() see the viewport's keys before the viewport handles them.
    m_membersFrame->viewport()->installEventFilter(this);
    tableColumn->addWidget(m_membersFrame, 1);
    auto *table = new ElegantCard(tableBody, QMargins(), ElegantElevation::standard, content);
    table->setObjectName(QStringLiteral("contactListMembersTable"));
    column->addWidget(table, 1);
    new ContentFocusGuard(this, m_membersFrame->viewport());
    // The record may have arrived before this content existed, and rebuildHeader() returns early
    // without a header column. Calling it here fills the card in that case.
    rebuildHeader();
    return content;
}

// A row gets its selection mode, its tick and its last-row flag when it is built. Changing the
// mode therefore needs rebuildRows(), while a changed tick alone can be set on the living row.
QWidget *ContactListDetailPage::buildRow(int index)
{
    const ContactListMember &member = m_members->rowAt(index);
    const QString id = memberContactId(member);
    auto *row = new ContactListMemberRow(member, index, index == m_members->count() - 1, m_selectionMode,
                                         m_selected.contains(id));
    connect(row, &ContactListMemberRow::tapped, this, &ContactListDetailPage::onRowTapped);
    connect(row, &ContactListMemberRow::selectRequested, this, &ContactListDetailPage::startSelection);
    // Started directly rather than through runChange(), so several members can be removed side by
    // side; removeMember() guards each contact by its id.
    connect(row, &ContactListMemberRow::removeRequested, this,
            [this](const QString &contactId) { runDetached(removeMember(contactId), this, kTag); });
    return row;
}

// The common last step of adding and removing. It returns only once the members model is idle,
// which lets callers announce success after the rows have been refreshed.
QCoro::Task<void> ContactListDetailPage::reloadListAndPage(int page)
{
    QPointer<ContactListDetailPage> self(this);
    // The member writes answer nothing to apply: the count and the page come anew, both asked
    // before either is awaited, the rows staying in view meanwhile.
    if (page == m_members->page())
        m_members->reloadKeepingRows();
    else
        m_members->goToPage(page);
    try {
        auto request = m_services.contactLists().getContactList(this, m_id);
        const ContactList list = co_await std::move(request);
        if (!self)
            co_return;
        // Puts the new count into the record model, whose recordChanged signal rebuilds the
        // header.
        m_record->apply(list);
    } catch (const std::exception &error) {
        // A failed count is only logged: the member change itself has already succeeded, and the
        // wait for the rows goes on.
        qDebug().noquote() << QStringLiteral("Error reloading list metadata: ") + QString::fromUtf8(error.what());
    }
    // The changed signal does not say what changed, so the condition is tested again after each
    // one. The check on self comes first because m_members belongs to the page and dies with it.
    while (self && (m_members->isRefreshing() || m_members->state() == ListModelBase::State::loadingFirstPage)) {
        auto next = qCoro(m_members, &ListModelBase::changed);
        co_await std::move(next);
    }
}

// Enters selection mode with this contact ticked, or adds it to a selection already open. Refused
// during a bulk removal, when the selection has to stay as it is.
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
    // removeOne() answers false when the id was absent, so one call both unticks and detects the
    // need to tick. With only a selected, tapping a empties the list and ends selection mode;
    // tapping b gives a, b.
    if (!m_selected.removeOne(contactId))
        m_selected.append(contactId);
    if (m_selected.isEmpty()) {
        exitSelection();
        return;
    }
    // The mode is unchanged here, so the built rows only take their new tick and no rebuild is
    // needed.
    for (ContactListMemberRow *row : rows())
        row->setSelected(m_selected.contains(row->contactId()));
    updateChrome();
}

// Replaces the earlier selection with the rows of the current page; members on other pages are not
// included.
void ContactListDetailPage::selectAllOnPage()
{
    m_selected.clear();
    for (const ContactListMember &member : m_members->rows()) {
        const QString id = memberContactId(member);
        if (!m_selected.contains(id))
            m_selected.append(id);
    }
    m_selectionMode = true;
    rebuildRows();
    updateChrome();
}

// Clears the mode and the ids together, then rebuilds, since rows and title bar both depend on
// them. Used by the clear button, the back keys, the mouse's back button and a finished bulk
// removal.
void ContactListDetailPage::exitSelection()
{
    m_selectionMode = false;
    m_selected.clear();
    rebuildRows();
    updateChrome();
}

// One tap has two meanings: it toggles the tick while selecting and opens the contact otherwise.
// Without a router above the page, the tap does nothing.
void ContactListDetailPage::onRowTapped(const QString &contactId)
{
    if (m_selectionMode) {
        toggleSelection(contactId);
        return;
    }
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(ContactPageActions::contactLocation(contactId));
}

// The gate for adding, bulk removal and deleting the list. It only tests the flag; the started
// method sets m_changeRunning itself before its first suspension, so a second press finds it set.
// A new method run through here has to set the flag and clear it on the paths where the page
// stays.
void ContactListDetailPage::runChange(QCoro::Task<void> (ContactListDetailPage::*change)())
{
    // One sheet, dialog or deletion at a time.
    if (m_changeRunning || isLoading())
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
    // Captures the service and copies of the ids but not the page, so the write does not depend on
    // the page still being there.
    std::function<QCoro::Task<void>()> write = [service = &m_services.contactLists(), listId = m_id, contactId] {
        return service->removeContactFromList(listId, contactId);
    };
    // A refused change still says so after the page has gone (on the main window then).
    auto removing = ContactPageActions::runWrite(this, QStringLiteral("Failed to remove"), write);
    const bool removed = co_await std::move(removing);
    if (!self)
        co_return;
    if (!removed) {
        // Releasing the id lets the user try the same row again after a failure.
        m_removingIds.remove(contactId);
        Q_EMIT changeSettled();
        co_return;
    }
    const int page = currentPage();
    // Removing the last row of a later page would leave that page empty, so the one before is
    // loaded: with one row on page 3 the target is 2. Page 1 stays 1. The count has to be read
    // before remove() takes the row out.
    const int target = m_members->count() <= 1 && page > 1 ? page - 1 : page;
    m_members->remove(contactId);
    auto reloading = reloadListAndPage(target);
    co_await std::move(reloading);
    if (!self)
        co_return;
    // The id stays blocked until the reload has ended, so a row still in view meanwhile cannot
    // send a second removal.
    m_removingIds.remove(contactId);
    showSuccess(this, QStringLiteral("Removed"));
    Q_EMIT changeSettled();
}

// Asks, removes the ticked members in one request, then reloads. A failure leaves selection mode
// and the ticks as they were, so the user can retry without choosing again.
QCoro::Task<void> ContactListDetailPage::removeSelectedMembers()
{
    if (m_selected.isEmpty() || m_removing)
        co_return;
    QPointer<ContactListDetailPage> self(this);
    m_changeRunning = true;
    // A copy, because exitSelection() empties m_selected before the ids are needed again to drop
    // the rows. It also ties the request to the number named in the question.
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
    // Closing the dialog without an answer counts as a refusal, just like Cancel.
    if (!confirmed || !*confirmed) {
        m_changeRunning = false;
        co_return;
    }
    // From here startSelection() and toggleSelection() return early, and updateChrome() shows the
    // busy ring in place of the selection buttons.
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
        const int page = currentPage();
        // The bulk form of the step back: with 4 rows on page 3 and 4 removed, page 2 is loaded;
        // with 2 removed, page 3 is loaded again. As with a single removal, the count is read
        // before the rows go.
        const int target = n >= m_members->count() && page > 1 ? page - 1 : page;
        for (const QString &id : ids)
            m_members->remove(id);
        auto reloading = reloadListAndPage(target);
        co_await std::move(reloading);
        if (!self)
            co_return;
        showSuccess(this, QStringLiteral("Removed ") + QString::number(n) + QStringLiteral(" member(s)"));
    }
    // Reached after success and failure alike, so that selecting and new changes are possible
    // again in both cases.
    m_removing = false;
    m_changeRunning = false;
    updateChrome();
    Q_EMIT changeSettled();
}

// Opens the sheet, writes the chosen contacts in one request and reloads the page in view. Closing
// the sheet and confirming an empty choice both end without a write.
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
    std::function<QCoro::Task<void>()> write = [service = &m_services.contactLists(), listId = m_id,
                                                contactIds = *chosen] {
        return service->addContactsToListBulk(listId, contactIds);
    };
    auto adding = ContactPageActions::runWrite(this, QStringLiteral("Failed to add"), write);
    const bool added = co_await std::move(adding);
    if (!self)
        co_return;
    if (added) {
        // Stays on the current page, so the new members appear at once only if the server places
        // them there; the count in the header is refreshed either way.
        auto reloading = reloadListAndPage(currentPage());
        co_await std::move(reloading);
        if (!self)
            co_return;
        // Counts the contacts chosen, not what the server reports: 1 gives "Added 1 member", 3
        // gives "Added 3 members".
        const qsizetype n = chosen->size();
        showSuccess(this, QStringLiteral("Added ") + QString::number(n) + QStringLiteral(" member") +
                              (n == 1 ? QString() : QStringLiteral("s")));
    }
    m_changeRunning = false;
    Q_EMIT changeSettled();
}

// Confirmation and write are one awaited step with three outcomes. Declined and failed clear the
// running flag because the page stays; success leaves the page through the router.
QCoro::Task<void> ContactListDetailPage::deleteList()
{
    QPointer<ContactListDetailPage> self(this);
    m_changeRunning = true;
    ElegantConfirmOptions options;
    options.body = QStringLiteral("This action cannot be undone.");
    options.cancelLabel = QStringLiteral("Cancel");
    std::function<QCoro::Task<void>()> write = [service = &m_services.contactLists(), id = m_id] {
        return service->deleteContactList(id);
    };
    auto deleting = ContactPageActions::confirmThenWrite(this, QStringLiteral("Delete List?"), QStringLiteral("Delete"),
                                                         options, QStringLiteral("Failed to delete"), write);
    const ContactPageActions::Outcome outcome = co_await std::move(deleting);
    if (!self)
        co_return;
    if (outcome == ContactPageActions::Outcome::declined) {
        m_changeRunning = false;
        co_return;
    }
    if (outcome == ContactPageActions::Outcome::failed) {
        m_changeRunning = false;
        Q_EMIT changeSettled();
        co_return;
    }
    // The page goes; the flag stays set so that nothing else starts meanwhile.
    if (UrlRouter *router = UrlRouter::of(this))
        router->pop();
}

// Raising the ticket makes a tick from an earlier timer recognisable as stale, even if it still
// arrives before the deferred deletion. Calling this with no timer running is harmless.
void ContactListDetailPage::cancelSearch()
{
    ++m_searchTicket;
    // Released rather than destroyed: this may run inside the timer's own tick.
    if (QObject *timer = m_searchTimer.release())
        timer->deleteLater();
}

// Delays the search until typing pauses: each edit drops the waiting timer and starts a new one. A
// timer started with ticket 4 finds 5 after the next key and does nothing.
void ContactListDetailPage::onSearchChanged()
{
    cancelSearch();
    m_searchTimer = m_clock.every(searchDelayMs, this, [this, ticket = m_searchTicket] {
        if (ticket != m_searchTicket)
            return;
        // The clock's timer repeats, so the first valid tick stops it, which makes it a single
        // delay.
        cancelSearch();
        const QString query = m_search->text().trimmed();
        // Compared after trimming, so typing a space after "ann" causes no new request.
        if (query == m_query)
            return;
        m_query = query;
        m_members->setSearch(m_query);
    });
}

// Clearing the field skips the delay. If the typed text had not yet become the query, dropping the
// timer is enough and the rows are not reloaded.
void ContactListDetailPage::onSearchClearedImmediate()
{
    cancelSearch();
    if (m_query.isEmpty())
        return;
    m_query.clear();
    m_members->setSearch(m_query);
}

// Derives the title, the header buttons and the add button from the current state. Enabled flags
// are copied into the builders, so this has to run again after each change of loading, selection
// or removal state; otherwise the buttons keep stale values.
void ContactListDetailPage::updateChrome()
{
    auto list = std::make_shared<QList<PageActionBuilder>>();
    const auto add = [this, &list](char32_t glyph, const QString &name, const QString &objectName, bool enabled,
                                   std::function<void(ContactListDetailPage *)> run) {
        // The builder and its click handler hold the page by QPointer, because either may be
        // called after the page is gone. The action receives the page as an argument for the same
        // reason.
        list->append(
            [self = QPointer<ContactListDetailPage>(this), glyph, name, objectName, enabled, run]() -> QWidget * {
                GlyphButton *button = ContactPageActions::headerButton(glyph, name, objectName);
                button->setEnabled(enabled);
                QObject::connect(button, &QAbstractButton::clicked, button, [self, run] {
                    if (self)
                        run(self.data());
                });
                return button;
            });
    };
    if (m_selectionMode && m_removing) {
        list->append(ContactPageActions::busyRing(QStringLiteral("contactListRemoving"), QStringLiteral("Removing")));
    } else if (m_selectionMode) {
        add(Glyph::listChecks, QStringLiteral("Select all"), QStringLiteral("contactListSelectAll"), true,
            [](ContactListDetailPage *p) { p->selectAllOnPage(); });
        add(Glyph::x, QStringLiteral("Clear selection"), QStringLiteral("contactListClearSelection"), true,
            [](ContactListDetailPage *p) { p->exitSelection(); });
        add(Glyph::trash2, QStringLiteral("Remove selected"), QStringLiteral("contactListRemoveSelected"), true,
            [](ContactListDetailPage *p) { p->runChange(&ContactListDetailPage::removeSelectedMembers); });
    } else {
        add(Glyph::refreshCw, QStringLiteral("Refresh"), QStringLiteral("contactListRefresh"), !isLoading(),
            [](ContactListDetailPage *p) {
                if (p->isLoading())
                    return;
                p->m_record->reload();
                // Members that were never asked for are left to the record's loaded state, which
                // starts their first load; reloading them here too would ask twice.
                if (p->m_members->page() > 0)
                    p->m_members->reload();
            });
        add(Glyph::trash2, QStringLiteral("Delete list"), QStringLiteral("contactListDelete"), !isLoading(),
            [](ContactListDetailPage *p) { p->runChange(&ContactListDetailPage::deleteList); });
    }
    // With three contacts ticked the title reads "3 selected"; outside selection mode it is the
    // fixed page title.
    const QString title = m_selectionMode ? QString::number(m_selected.size()) + QStringLiteral(" selected") : kTitle;
    setChrome(title, list);
    if (m_addButton) {
        // Nothing to add to while the list failed to load.
        m_addButton->setVisible(!m_selectionMode && shown() != Shown::error);
        m_addButton->setEnabled(!isLoading());
    }
}

void ContactListDetailPage::rebuildHeader()
{
    if (!m_headerColumn)
        return;
    // Clearing comes before the test for a list, so an old card does not stay when there is no
    // record to show.
    clearLayout(m_headerColumn);
    if (!list())
        return;
    const ContactList &list = *this->list();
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
    // The button serves as a plain icon here: it takes neither keyboard focus nor clicks.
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
    // Rows read the selection when built; the rows in view take it now.
    if (m_membersFrame)
        m_membersFrame->viewport()->rebuildVisibleRows();
}

// Handles the back keys for the case where the focus is in the members list; keyPressEvent()
// covers keys that reach the page itself. Returning true keeps the key from going further, so one
// press does not both end the selection and leave the page.
bool ContactListDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // The list takes Left for itself before the page would see Alt+Left.
    if (m_selectionMode && m_membersFrame && watched == m_membersFrame->viewport() &&
        event->type() == QEvent::KeyPress && isSystemBack(static_cast<QKeyEvent *>(event))) {
        exitSelection();
        return true;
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

// The mouse's counterpart to the back keys: while selecting, its back button ends the selection,
// and otherwise the press goes to the scaffold.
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
