/*
 * Shows contacts and contact lists as two tabs of paged tables under one search field, with filter
 * and create sheets opened from the bar. buildModels makes a list model per tab, whose fetch picks
 * a service call by visibility filter; buildTab puts header, frame and empty state on it, and
 * model changes come back through syncTab. Typing reaches applySearch after a delay and sets the
 * same search on both models, while a filter goes to the current tab. The models must exist before
 * the tabs are built, and loading starts last.
 */
#include "features/contacts/contacts_page.h"

#include "app/core_services.h"
#include "app/record_feeds.h"

#include "features/contacts/contacts_table.h"
#include "kit/elegant_empty_state.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_table.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/list_page_frame.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/virtual_row_viewport.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/contact_list_service.h"
#include "services/records/contact_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ContactsPage");
// These titles are also the values the sheets return: applyFilter and openCreate compare the
// choice with them, so the row and the comparison must use the same constant.
const QString kPublicOnly = QStringLiteral("Public Only");
const QString kPrivateOnly = QStringLiteral("Private Only");
const QString kClearFilter = QStringLiteral("Clear Filter");
const QString kNewContact = QStringLiteral("New Contact");
const QString kNewList = QStringLiteral("New Contact List");
const QString kImport = QStringLiteral("Import from Phone");
// The skeleton and both column sets take this width for the last column, which keeps the loading
// bars in line with the real cells.
constexpr int kTrailingWidth = 56;
constexpr int kActionGlyph = 18;

// One path segment, whatever the id holds.
QString segment(const QString &id) { return QString::fromUtf8(QUrl::toPercentEncoding(id)); }

char32_t visibilityGlyph(bool isPublic) { return isPublic ? Glyph::globe : Glyph::lock; }

// Shows the cell's full text after the hover delay instead of the style's default delay.
class HoverTip : public QObject {
public:
    // Parented to the cell, so it is destroyed with it and m_cell can't dangle while the timer
    // runs.
    HoverTip(QWidget *cell, QString text) : QObject(cell), m_cell(cell), m_text(std::move(text))
    {
        cell->setToolTip(m_text);
        cell->installEventFilter(this);
        m_timer.setSingleShot(true);
        m_timer.setInterval(ContactsPage::tooltipDelayMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { QToolTip::showText(QCursor::pos(), m_text, m_cell); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        // Swallowing the event stops Qt's own tooltip, which would come after the style's delay;
        // the text appears through m_timer instead.
        case QEvent::ToolTip: return true;
        case QEvent::Enter: m_timer.start(); break;
        // Leaving before the delay ends cancels the tip, and leaving after it hides the one shown.
        case QEvent::Leave:
            m_timer.stop();
            QToolTip::hideText();
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget *m_cell;
    QString m_text;
    QTimer m_timer;
};

// A one-line text cell; an empty value shows the faint dash.
QWidget *textCell(const std::optional<QString> &value, bool muted)
{
    const QString text = value.value_or(QString());
    // Whitespace counts as empty here, so a value of two spaces shows the dash too. A name cell
    // passes muted as false and keeps its blank text.
    if (text.trimmed().isEmpty() && muted) {
        auto *dash = new ElidedText(ContactsPage::emptyCell, AppTheme::bodySmall(), &AppTheme::txtTertiary, 1);
        dash->setObjectName(QStringLiteral("contactsEmptyCell"));
        dash->setAccessibleName(ContactsPage::emptyCell);
        return dash;
    }
    auto *cell = new ElidedText(text, muted ? AppTheme::bodySmall() : AppTheme::labelMediumStrong(),
                                muted ? &AppTheme::txtSecondary : &AppTheme::txtPrimary, 1);
    cell->setAccessibleName(text);
    // The cell owns the tip object through its QObject parent, so the pointer needn't be kept.
    new HoverTip(cell, text);
    return cell;
}

// A round badge (a letter or a glyph) and the name beside it.
QWidget *nameCell(const QString &name, const QString &badge)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *avatar = new ElidedText(badge, AppTheme::labelMediumStrong(), nullptr, 1);
    avatar->setColor(AppTheme::accent());
    avatar->setAlignment(Qt::AlignCenter);
    avatar->setObjectName(QStringLiteral("contactsAvatar"));
    avatar->setAccessibleName(badge);
    row->addWidget(avatar);
    row->addWidget(textCell(name, false), 1);
    return holder;
}

// The icons are GlyphButtons used as pictures: mouse events pass through them, so a click on the
// lock or the chevron reaches the widgets beneath, and without focus they add no tab stops.
QWidget *trailingCell(bool isPublic)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *visibility =
        new GlyphButton(visibilityGlyph(isPublic), isPublic ? QStringLiteral("Public") : QStringLiteral("Private"));
    visibility->setAttribute(Qt::WA_TransparentForMouseEvents);
    visibility->setFocusPolicy(Qt::NoFocus);
    auto *chevron = new GlyphButton(Glyph::chevronRight, QStringLiteral("Open"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    chevron->setFocusPolicy(Qt::NoFocus);
    row->addWidget(visibility);
    row->addWidget(chevron);
    return holder;
}

// Rows of bars shaped like the people table while a tab loads.
class ContactsSkeleton : public QWidget {
public:
    ContactsSkeleton()
    {
        setObjectName(QStringLiteral("contactsSkeleton"));
        setAccessibleName(QStringLiteral("Loading"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int rowHeight = 56;
        const int pad = ElegantTableBase::kHPadding;
        // What is left after the padding and the fixed last column is shared by weight. The
        // weights add up to 11 and repeat those of peopleColumns: 550 pixels give columns of 150,
        // 150, 150 and 100.
        const int inner = width() - 2 * pad - kTrailingWidth;
        const QColor bar = AppTheme::dividerClr(this);
        const int weights[] = {3, 3, 3, 2};
        for (int r = 0; r < ContactsPage::skeletonRows; ++r) {
            const int y = r * rowHeight;
            if (r % 2 == 1)
                p.fillRect(QRect(0, y, width(), rowHeight), AppTheme::accentBgTint(bar, this));
            int x = pad;
            for (int c = 0; c < 4; ++c) {
                const int w = inner * weights[c] / 11;
                int start = x;
                if (c == 0) {
                    p.setBrush(bar);
                    p.setPen(Qt::NoPen);
                    // The 24 pixel circle starts 16 down and the 12 pixel bar 22 down, so both are
                    // centred at 28, half the row height. The first bar starts 32 further right to
                    // clear the circle.
                    p.drawEllipse(QRect(x, y + 16, 24, 24));
                    start += 32;
                }
                p.setBrush(bar);
                p.setPen(Qt::NoPen);
                // A bar fills two thirds of its column: 100 of 150 pixels, or 78 of the 118 that
                // the circle leaves in the first. qMax keeps the width from going negative on a
                // very narrow page.
                p.drawRoundedRect(QRect(start, y + 22, qMax(0, (x + w - start) * 2 / 3), 12), 6, 6);
                x += w;
            }
        }
    }
};

// The key the filter is stored under in both models. applyFilter writes it; the fetches, through
// visibilityOf, and the filter getters read it.
const QString kVisibility = QStringLiteral("visibility");

// buildPersonRow must supply its cells in this order and number: five, the last being the icon
// cell under the untitled fixed column.
QList<ElegantTableColumnInfo> peopleColumns()
{
    return {{QStringLiteral("Name"), false, ElegantColumnSizeFlex{3}},
            {QStringLiteral("Title / Organization"), false, ElegantColumnSizeFlex{3}},
            {QStringLiteral("Email"), false, ElegantColumnSizeFlex{3}},
            {QStringLiteral("Phone"), false, ElegantColumnSizeFlex{2}},
            {QString(), false, ElegantColumnSizeFixed{kTrailingWidth}}};
}

QList<ElegantTableColumnInfo> listColumns()
{
    return {{QStringLiteral("Name"), false, ElegantColumnSizeFlex{3}},
            {QStringLiteral("Description"), false, ElegantColumnSizeFlex{5}},
            {QStringLiteral("Members"), false, ElegantColumnSizeFlex{2}},
            {QString(), false, ElegantColumnSizeFixed{kTrailingWidth}}};
}

// The visibility filter a model holds, as the wire names it; none for no filter.
std::optional<QString> visibilityOf(const ListQuery &query)
{
    // An unset filter is an invalid QVariant, whose text is empty, so it becomes no value and the
    // fetch picks the combined read.
    const QString value = query.filter(kVisibility).toString();
    return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
}

// An empty search becomes no value, so the services are asked without a search term rather than
// with an empty one.
std::optional<QString> searchOf(const ListQuery &query)
{
    return query.search.isEmpty() ? std::nullopt : std::optional<QString>(query.search);
}

} // namespace

ContactsPage::ContactsPage(CoreServices &services, QWidget *parent)
    : ContactsPage(services, PollClock::system(), parent)
{
}

ContactsPage::ContactsPage(CoreServices &services, PollClock &clock, QWidget *parent)
    : AppScaffold(
          [] {
              // The base class takes its inputs before this class's members exist, so a lambda
              // that captures nothing builds them; the body widget made here is picked up again
              // below as m_body.
              Inputs inputs;
              inputs.title = QStringLiteral("Contacts");
              inputs.body = new QWidget;
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("contacts"), QStringLiteral("Contacts"),
                  QStringLiteral("Phone numbers, emails, addresses — anyone you've ever wanted to reach out to."),
                  QStringLiteral("Who are your"),
                  QStringLiteral("the 320 ward presidents in your constituency, organized by area."));
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent),
      m_services(services),
      m_clock(clock),
      m_keyboard(QStringLiteral("contactsHideKeyboard"))
{
    setObjectName(QStringLiteral("contactsPage"));
    m_keyboard.attach(this, &ContactsPage::searchFocusChanged, &ContactsPage::isSearchFocused,
                      &ContactsPage::dismissKeyboard);
    // buildTab reads the models through view(tab), so they are made before it runs.
    buildModels();

    m_body = AppScaffold::inputs().body;
    m_body->setObjectName(QStringLiteral("contactsBody"));
    m_body->installEventFilter(this);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);

    m_tabs = new QTabBar(m_body);
    m_tabs->setObjectName(QStringLiteral("contactsTabs"));
    m_tabs->setAccessibleName(QStringLiteral("Contacts tabs"));
    m_tabs->addTab(QStringLiteral("People"));
    m_tabs->addTab(QStringLiteral("Lists"));
    m_tabs->setExpanding(false);
    column->addWidget(m_tabs);

    // The field's clear callback is a plain function without a receiver object, so the guard makes
    // the check that a signal connection would make by itself.
    QPointer<ContactsPage> guard(this);
    m_search = new PageSearchField(QStringLiteral("Search contacts..."), [guard] {
        if (guard)
            guard->onSearchCleared();
    });
    m_search->setObjectName(QStringLiteral("contactsSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search contacts..."));
    m_search->lineEdit()->installEventFilter(this);
    column->addWidget(m_search);
    connect(m_search->lineEdit(), &QLineEdit::textEdited, this, &ContactsPage::onSearchEdited);
    // Moving the caret in the focused field also restarts the delay. This costs no extra load,
    // since applySearch ignores an unchanged query.
    connect(m_search->lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (m_search->lineEdit()->hasFocus())
            onSearchEdited();
    });

    m_views = new QStackedWidget(m_body);
    // Added in the same order as the tabs, because the tab index is used directly as the stack
    // index.
    m_views->addWidget(buildTab(Tab::people));
    m_views->addWidget(buildTab(Tab::lists));
    column->addWidget(m_views, 1);

    // The search text stays when the tab changes, because both models share it; the hint and the
    // accessible name follow the tab.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_tab = index == 1 ? Tab::lists : Tab::people;
        m_views->setCurrentIndex(index);
        const QString hint =
            m_tab == Tab::people ? QStringLiteral("Search contacts...") : QStringLiteral("Search lists...");
        m_search->lineEdit()->setPlaceholderText(hint);
        m_search->lineEdit()->setAccessibleName(hint);
    });

    // A click anywhere on the page takes the focus, so F5 reaches its refresh.
    setFocusPolicy(Qt::ClickFocus);
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // The shortcut works while the focus is on the page or one of its children, so it doesn't take
    // the refresh key from other parts of the window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, &ContactsPage::refreshData);

    updateChrome();
    // Loading starts once the tabs, their frames and the bar exist, so the first state changes
    // have views to update.
    m_people->reload();
    m_lists->reload();
}

ContactsPage::~ContactsPage() = default;

void ContactsPage::buildModels()
{
    ContactService *contacts = &m_services.contacts();
    m_people = new ListModel<Contact>(
        ListModel<Contact>::PaginatedFetch(
            [contacts](ListQuery query, QObject *owner) -> QCoro::Task<PaginatedResponse<Contact>> {
                const std::optional<QString> visibility = visibilityOf(query);
                // No filter reads the combined contacts, PUBLIC the public ones, and any other
                // value goes to getMyContacts.
                const auto read = !visibility                                  ? &ContactService::getCombinedContacts
                                  : *visibility == toWire(ContactType::PUBLIC) ? &ContactService::getPublicContacts
                                                                               : &ContactService::getMyContacts;
                // The captured service pointer is read before the first wait. Captures live in the
                // closure rather than in the coroutine frame, so code after the co_await should
                // keep to parameters and locals.
                auto request = (contacts->*read)(owner, PaginationParams{query.page, query.limit}, searchOf(query));
                const PaginatedResponse<Contact> page = co_await std::move(request);
                co_return page;
            }),
        this);
    ContactListService *lists = &m_services.contactLists();
    m_lists = new ListModel<ContactList>(
        ListModel<ContactList>::PaginatedFetch(
            [lists](ListQuery query, QObject *owner) -> QCoro::Task<PaginatedResponse<ContactList>> {
                const std::optional<QString> visibility = visibilityOf(query);
                // The same choice as for contacts: combined without a filter, public for PUBLIC,
                // else getMyContactLists.
                const auto read = !visibility ? &ContactListService::getCombinedContactLists
                                  : *visibility == toWire(ContactListType::PUBLIC)
                                      ? &ContactListService::getPublicContactLists
                                      : &ContactListService::getMyContactLists;
                auto request = (lists->*read)(owner, PaginationParams{query.page, query.limit}, searchOf(query));
                const PaginatedResponse<ContactList> page = co_await std::move(request);
                co_return page;
            }),
        this);
    // Rows are known by record id rather than by position, as a record's position can shift when
    // the data is loaded again.
    m_people->setRowKey([](const Contact &c) { return c.id; });
    m_lists->setRowKey([](const ContactList &l) { return l.id; });
    m_people->follow(m_services.feeds().contacts);
    m_lists->follow(m_services.feeds().contactLists);
    m_peopleView.model = m_people;
    m_listsView.model = m_lists;
    // Both models get the same settings through their common base. The tab is captured by value,
    // so the handlers still know which view they serve after the loop has ended.
    for (ListModelBase *model : {static_cast<ListModelBase *>(m_people), static_cast<ListModelBase *>(m_lists)}) {
        model->setPaging(ListModelBase::Paging::numbered);
        model->setPageSize(pageSize);
        model->setRefreshStyle(ListModelBase::RefreshStyle::showLoading);
        const Tab tab = model == m_people ? Tab::people : Tab::lists;
        connect(model, &ListModelBase::stateChanged, this, [this, tab](ListModelBase::State state) {
            // Every load (a page, a filter, a search) drops the search still waiting.
            if (state == ListModelBase::State::loadingFirstPage)
                cancelSearch();
            if (state == ListModelBase::State::error)
                qWarning().noquote() << (tab == Tab::people ? QStringLiteral("Error loading contacts: ")
                                                            : QStringLiteral("Error loading contact lists: ")) +
                                            view(tab).model->failure();
        });
        connect(model, &ListModelBase::changed, this, [this, tab] { syncTab(tab); });
    }
}

QWidget *ContactsPage::buildTab(Tab tab)
{
    TabView &v = view(tab);
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The heads sit above the frame rather than inside it, so syncTab has to hide them when the
    // frame shows something other than rows.
    v.header = new ContactsTableHeader(tab == Tab::people ? peopleColumns() : listColumns(), holder);
    column->addWidget(v.header);

    // The page keeps this pointer besides handing the widget to the frame, because syncTab
    // rewrites its texts when a search starts or ends. It begins with the texts for no search.
    v.empty = new ElegantEmptyState(Glyph::contact, emptyTitle(tab, false), emptyMessage(tab, false));
    v.empty->setObjectName(QStringLiteral("contactsEmpty"));
    ListPageFrame::Texts texts;
    texts.list = tab == Tab::people ? QStringLiteral("Contacts") : QStringLiteral("Contact lists");
    texts.loading = QStringLiteral("Loading");
    texts.empty = emptyTitle(tab, false);
    ListPageFrame::Options options;
    options.skeleton = [] { return new ContactsSkeleton; };
    // The stretches above and below centre the empty state vertically, and addWidget makes the new
    // holder its parent.
    options.emptyView = [empty = v.empty] {
        auto *centred = new QWidget;
        auto *box = new QVBoxLayout(centred);
        box->addStretch(1);
        box->addWidget(empty, 0, Qt::AlignHCenter);
        box->addStretch(1);
        return centred;
    };
    // A pull on either tab reloads both at the pages they show.
    options.onPull = [this] { refreshData(); };
    // The index counts within this tab's own model, and the key is the same id that setRowKey was
    // given.
    options.rowKey = [this, tab](int index) {
        return tab == Tab::people ? m_people->rowAt(index).id : m_lists->rowAt(index).id;
    };
    v.frame = new ListPageFrame(
        v.model, [this, tab](int index) { return tab == Tab::people ? buildPersonRow(index) : buildListRow(index); },
        texts, options, holder);
    v.frame->setObjectName(tab == Tab::people ? QStringLiteral("contactsTable") : QStringLiteral("contactListsTable"));
    column->addWidget(v.frame, 1);
    // The frame is set by now, so this call gets past the check in syncTab and brings the heads
    // and texts in step with what is shown.
    syncTab(tab);
    return holder;
}

QWidget *ContactsPage::buildPersonRow(int index)
{
    // A copy, captured below by the tap handler: the row opens the contact it was drawn for even
    // if the model's rows change before the click.
    const Contact c = m_people->rowAt(index);
    QPointer<ContactsPage> guard(this);
    return new ContactsTableRow(peopleColumns(),
                                {nameCell(c.name, StringExtension::initialOf(c.name)), textCell(c.displayTitle(), true),
                                 textCell(c.email, true), textCell(c.phone, true),
                                 trailingCell(c.type == ContactType::PUBLIC)},
                                index, c.name.isEmpty() ? QStringLiteral("?") : c.name, [guard, c] {
                                    if (guard)
                                        guard->openContact(c);
                                });
}

QWidget *ContactsPage::buildListRow(int index)
{
    // Copied for the same reason as the contact in buildPersonRow. The four cells follow
    // listColumns, and the badge is a fixed sign instead of a letter.
    const ContactList l = m_lists->rowAt(index);
    QPointer<ContactsPage> guard(this);
    return new ContactsTableRow(listColumns(),
                                {nameCell(l.name, QStringLiteral("☰")), textCell(l.description, true),
                                 textCell(l.memberCountText(), true), trailingCell(l.type == ContactListType::PUBLIC)},
                                index, l.name, [guard, l] {
                                    if (guard)
                                        guard->openList(l);
                                });
}

void ContactsPage::syncTab(Tab tab)
{
    TabView &v = view(tab);
    // Until buildTab has made the frame there is nothing to bring up to date; buildTab calls this
    // again once it has.
    if (!v.frame)
        return;
    // The heads go with the rows: over a skeleton, an empty view or an error they would label
    // nothing.
    v.header->setVisible(v.frame->shownView() == ListPageFrame::View::list);
    // The empty texts say whether the search the answer was for applied.
    const bool searching = !v.model->search().isEmpty();
    v.empty->titleLabel()->setText(emptyTitle(tab, searching));
    v.empty->messageLabel()->setText(emptyMessage(tab, searching));
    v.empty->setAccessibleName(emptyTitle(tab, searching));
}

void ContactsPage::updateChrome()
{
    // A copy of the keyboard helper's actions, so appending the two buttons leaves its own list as
    // it was.
    auto actions = std::make_shared<QList<PageActionBuilder>>(*m_keyboard.actions());
    const QPointer<ContactsPage> self(this);
    const auto action = [self](char32_t glyph, const QString &name, const QString &objectName,
                               void (ContactsPage::*run)()) {
        // A call makes a new button, so nothing here may rely on an earlier one. The click handler
        // lives as long as its button, and the guard covers a button that outlasts the page.
        return [self, glyph, name, objectName, run]() -> QWidget * {
            auto *button = new GlyphButton(glyph, name);
            button->setObjectName(objectName);
            button->setToolTip(name);
            button->setGlyphSize(kActionGlyph);
            button->setColorToken(&AppTheme::txtPrimary);
            QObject::connect(button, &QAbstractButton::clicked, button, [self, run] {
                if (self)
                    (self.data()->*run)();
            });
            return button;
        };
    };
    actions->append(action(Glyph::filter, QStringLiteral("Filter"), QStringLiteral("contactsFilter"),
                           &ContactsPage::openFilterSheet));
    actions->append(action(Glyph::plus, QStringLiteral("Add new"), QStringLiteral("contactsAddNew"),
                           &ContactsPage::openCreateSheet));
    setChrome(QStringLiteral("Contacts"), actions);
}

// The filter is read back from the model rather than tracked in a member of the page, so there is
// no second copy to keep in step.
std::optional<ContactType> ContactsPage::contactFilter() const
{
    return fromWire<ContactType>(m_people->filter(kVisibility).toString());
}

std::optional<ContactListType> ContactsPage::listFilter() const
{
    return fromWire<ContactListType>(m_lists->filter(kVisibility).toString());
}

bool ContactsPage::isLoading(Tab tab) const
{
    return view(tab).model->state() == ListModelBase::State::loadingFirstPage;
}
// At least 1, so a model that reports page 0 or no pages still reads as page 1 of 1.
int ContactsPage::page(Tab tab) const { return std::max(1, view(tab).model->page()); }
int ContactsPage::totalPages(Tab tab) const { return std::max(1, view(tab).model->pageCount()); }
ListModelBase *ContactsPage::model(Tab tab) const { return view(tab).model; }
ListPageFrame *ContactsPage::frame(Tab tab) const { return view(tab).frame; }

QWidget *ContactsPage::pager(Tab tab) const
{
    QWidget *pager = view(tab).frame->pager();
    // isVisibleTo asks whether the pager would show if its frame did, so the answer also holds for
    // the tab that is hidden now.
    return pager->isVisibleTo(view(tab).frame) ? pager : nullptr;
}

QList<ElegantTableHeaderCell *> ContactsPage::headerCells(Tab tab) const
{
    // The cells exist behind a skeleton or an empty view too, so they are given out only while the
    // table is shown.
    return shown(tab) == Shown::table ? view(tab).header->cells() : QList<ElegantTableHeaderCell *>();
}

QWidget *ContactsPage::rowWidget(Tab tab, int index) const
{
    return shown(tab) == Shown::table ? view(tab).frame->viewport()->rowWidget(index) : nullptr;
}

ElegantEmptyState *ContactsPage::emptyState(Tab tab) const
{
    return shown(tab) == Shown::empty ? view(tab).empty : nullptr;
}

ContactsPage::Shown ContactsPage::shown(Tab tab) const
{
    switch (view(tab).frame->shownView()) {
    case ListPageFrame::View::skeleton: return Shown::skeleton;
    case ListPageFrame::View::list: return Shown::table;
    // A failed load counts as empty here; a caller that must tell the two apart has to look at the
    // model's state.
    case ListPageFrame::View::empty:
    case ListPageFrame::View::error: break;
    }
    return Shown::empty;
}

QString ContactsPage::emptyTitle(Tab tab, bool searching)
{
    if (tab == Tab::people)
        return searching ? QStringLiteral("No contacts found") : QStringLiteral("No contacts yet");
    return searching ? QStringLiteral("No lists found") : QStringLiteral("No contact lists yet");
}

QString ContactsPage::emptyMessage(Tab tab, bool searching)
{
    if (searching)
        return QStringLiteral("Try adjusting your search terms");
    return tab == Tab::people ? QStringLiteral("Create your first contact to get started")
                              : QStringLiteral("Create your first contact list to get started");
}

// The refresh shortcut and the pull share this path. It includes the hidden tab, so switching to
// it afterwards doesn't show older rows than the visible one.
void ContactsPage::refreshData()
{
    m_people->refresh();
    m_lists->refresh();
}

void ContactsPage::cancelSearch()
{
    // The counter marks earlier ticks as out of date, even if one still arrives after the timer is
    // let go. If it goes from 4 to 5, a tick that captured 4 returns at once.
    ++m_searchGeneration;
    // Released rather than destroyed: this may run inside the timer's own tick.
    if (QObject *timer = m_searchTimer.release())
        timer->deleteLater();
}

void ContactsPage::onSearchEdited()
{
    // Cancelling first starts the delay anew and moves the counter on, so the tick below captures
    // the new number. Typing "ann" quickly leaves one live tick, the one from the last letter.
    cancelSearch();
    m_searchTimer = m_clock.every(searchDelayMs, this, [this, generation = m_searchGeneration] {
        if (generation != m_searchGeneration)
            return;
        // The clock repeats, so the tick ends its own timer before it searches. It can't leave
        // this to the load that follows, because applySearch starts none when the query is
        // unchanged.
        cancelSearch();
        applySearch(m_search->text().trimmed());
    });
}

void ContactsPage::applySearch(const QString &query)
{
    // The typed query arrives trimmed, so adding a space after "ann" changes nothing and loads
    // nothing.
    if (query == m_query)
        return;
    m_query = query;
    // Both models take the search, so it still applies after a tab switch.
    m_people->setSearch(query);
    m_lists->setSearch(query);
}

void ContactsPage::onSearchCleared()
{
    // Clearing skips the delay; the waiting tick has nothing left to do and is dropped.
    cancelSearch();
    applySearch(QString());
}

void ContactsPage::openFilterSheet()
{
    // runSheet sets the flag before it first waits, so a second click, on this button or on the
    // add button, is ignored while a sheet is up.
    if (m_sheetOpen)
        return;
    runDetached(runSheet(true), this, kTag);
}

void ContactsPage::openCreateSheet()
{
    if (m_sheetOpen)
        return;
    runDetached(runSheet(false), this, kTag);
}

QCoro::Task<void> ContactsPage::runSheet(bool filter)
{
    // The page can be destroyed while the sheet is up, so the guard is taken before the wait and
    // tested before any member is used again.
    QPointer<ContactsPage> self(this);
    m_sheetOpen = true;
    auto *body = new QWidget;
    body->setObjectName(filter ? QStringLiteral("contactsFilterSheet") : QStringLiteral("contactsCreateSheet"));
    auto *column = new QVBoxLayout(body);
    struct Entry {
        QString title;
        QString subtitle;
    };
    const QList<Entry> entries = filter ? QList<Entry>{{kPublicOnly, {}}, {kPrivateOnly, {}}, {kClearFilter, {}}}
                                        : QList<Entry>{{kNewContact, QStringLiteral("Add a person to your contacts")},
                                                       {kNewList, QStringLiteral("Create a group of contacts")},
                                                       {kImport, QStringLiteral("Sync contacts from your device")}};
    for (const Entry &entry : entries) {
        // The title is both the row's label and its value: the clicked row closes the sheet with
        // it, and it becomes the result of the co_await below.
        auto *row = new ElegantPickerRow(ElegantPickerItem{entry.title, entry.title}, false, body);
        row->setObjectName(QStringLiteral("contactsSheetEntry"));
        QObject::connect(row, &QAbstractButton::clicked, row,
                         [row, title = entry.title] { popElegantSheet(row, title); });
        column->addWidget(row);
        // Filter entries have no subtitle. For the create entries it is drawn under the row and
        // also set as the row's description, since the label is a separate widget.
        if (!entry.subtitle.isEmpty()) {
            row->setAccessibleDescription(entry.subtitle);
            auto *sub = new ElidedText(entry.subtitle, AppTheme::bodySmall(), &AppTheme::txtSecondary, 1, body);
            sub->setAccessibleName(entry.subtitle);
            sub->setContentsMargins(ElegantTableBase::kHPadding, 0, 0, 0);
            column->addWidget(sub);
        }
    }
    ElegantSheetOptions options;
    if (filter)
        options.title = QStringLiteral("Filter Options");
    const std::optional<QString> choice = co_await showElegantSheet<QString>(this, body, options);
    if (!self)
        co_return;
    // Reset before the test for a choice, or dismissing a sheet would leave the filter and add
    // buttons dead.
    m_sheetOpen = false;
    if (!choice)
        co_return;
    if (filter)
        applyFilter(*choice);
    else
        openCreate(*choice);
}

void ContactsPage::applyFilter(const QString &choice)
{
    const bool clear = choice == kClearFilter;
    const bool isPublic = choice == kPublicOnly;
    // The filter goes on the current tab only; choosing it again loads again, as before.
    ListModelBase *model = view(m_tab).model;
    // Clearing is an invalid QVariant, which visibilityOf reads as no filter. The two texts must
    // match the wire names: a public value that differs from what toWire gives would send the
    // fetch to getMyContacts.
    const QVariant value =
        clear ? QVariant() : QVariant(isPublic ? QStringLiteral("PUBLIC") : QStringLiteral("PRIVATE"));
    // With PUBLIC set, "Public Only" reloads here, while "Private Only" goes on to setFilter.
    if (model->filter(kVisibility) == value)
        model->reload();
    else
        model->setFilter(kVisibility, value);
}

void ContactsPage::openCreate(const QString &choice)
{
    // The import entry ends here with a notice and leaves the route alone; the other two entries
    // open a form.
    if (choice == kImport) {
        showInfo(this, QStringLiteral("Not available on desktop"),
                 QStringLiteral("Phone contacts import is mobile-only."));
        return;
    }
    // Without a router around the page the choice has no effect.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(choice == kNewContact ? QStringLiteral("/contacts/new") : QStringLiteral("/contact-lists/new"));
}

void ContactsPage::openContact(const Contact &contact)
{
    // The id is encoded by segment, as a slash or a question mark in it would otherwise change the
    // route.
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/contacts/") + segment(contact.id));
}

void ContactsPage::openList(const ContactList &list)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(QStringLiteral("/contact-lists/") + segment(list.id));
}

void ContactsPage::dismissKeyboard()
{
    // Clearing the focus sends a FocusOut through eventFilter, which is how
    // searchFocusChanged(false) comes to be emitted.
    if (m_search->lineEdit()->hasFocus())
        m_search->lineEdit()->clearFocus();
}

bool ContactsPage::eventFilter(QObject *watched, QEvent *event)
{
    // The body is watched from before the search field is made, so the pointer is tested before it
    // is used.
    if (m_search && watched == m_search->lineEdit() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        // m_searchFocused holds the last state sent, so two focus events of the same kind in a row
        // give one signal.
        if (focused != m_searchFocused) {
            m_searchFocused = focused;
            Q_EMIT searchFocusChanged(focused);
        }
    } else if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        // A press gets to the body itself when no child accepts it, so clicking bare space gives
        // up the field's focus.
        dismissKeyboard();
    }
    // The events are observed and not consumed here; the base class decides whether they go on to
    // the field and the body.
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
