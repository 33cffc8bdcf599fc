#include "features/contacts/contacts_page.h"

#include "kit/elegant_empty_state.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_picker.h"
#include "kit/elegant_picker_dialogs.h"
#include "kit/elegant_table.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/page_search_field.h"
#include "kit/pagination_footer.h"
#include "platform/poll_clock.h"
#include "platform/router/url_router.h"
#include "services/records/contact_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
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
const QString kPublicOnly = QStringLiteral("Public Only");
const QString kPrivateOnly = QStringLiteral("Private Only");
const QString kClearFilter = QStringLiteral("Clear Filter");
const QString kNewContact = QStringLiteral("New Contact");
const QString kNewList = QStringLiteral("New Contact List");
const QString kImport = QStringLiteral("Import from Phone");
constexpr int kTrailingWidth = 56;
constexpr int kActionGlyph = 18;

// One path segment, whatever the id holds.
QString segment(const QString &id) { return QString::fromUtf8(QUrl::toPercentEncoding(id)); }

char32_t visibilityGlyph(bool isPublic) { return isPublic ? Glyph::globe : Glyph::lock; }

// Shows the cell's full text after the hover delay instead of the style's default delay.
class HoverTip : public QObject {
public:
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
        case QEvent::ToolTip: return true;
        case QEvent::Enter: m_timer.start(); break;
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
    if (text.trimmed().isEmpty() && muted) {
        auto *dash = new ElidedText(ContactsPage::emptyCell, AppTheme::bodySmall(), &AppTheme::txtTertiary, 1);
        dash->setObjectName(QStringLiteral("contactsEmptyCell"));
        dash->setAccessibleName(ContactsPage::emptyCell);
        return dash;
    }
    auto *cell = new ElidedText(text, muted ? AppTheme::bodySmall() : AppTheme::labelMediumStrong(),
                                muted ? &AppTheme::txtSecondary : &AppTheme::txtPrimary, 1);
    cell->setAccessibleName(text);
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
                    p.drawEllipse(QRect(x, y + 16, 24, 24));
                    start += 32;
                }
                p.setBrush(bar);
                p.setPen(Qt::NoPen);
                p.drawRoundedRect(QRect(start, y + 22, qMax(0, (x + w - start) * 2 / 3), 12), 6, 6);
                x += w;
            }
        }
    }
};

template <typename T>
ElegantTable<T> *makeTable(QList<T> rows, QList<ElegantTableColumn<T>> columns, std::function<void(const T &)> tap,
                           std::function<QString(const T &)> label)
{
    return new ElegantTable<T>(std::move(rows), std::move(columns), std::nullopt, {}, std::move(tap), std::move(label));
}

} // namespace

ContactsPage::ContactsPage(QWidget *parent) : ContactsPage(PollClock::system(), parent) {}

ContactsPage::ContactsPage(PollClock &clock, QWidget *parent)
    : ContactsPage(clock, HideKeyboardAction(QStringLiteral("contactsHideKeyboard")),
                   std::make_shared<QPointer<ContactsPage>>(), parent)
{
}

ContactsPage::ContactsPage(PollClock &clock, HideKeyboardAction keyboard,
                           std::shared_ptr<QPointer<ContactsPage>> holder, QWidget *parent)
    : AppScaffold(
          [&] {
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
              auto actions = std::make_shared<QList<PageActionBuilder>>(*keyboard.actions());
              const auto action = [holder](char32_t glyph, const QString &name, const QString &objectName,
                                           void (ContactsPage::*run)()) {
                  return [holder, glyph, name, objectName, run]() -> QWidget * {
                      auto *button = new GlyphButton(glyph, name);
                      button->setObjectName(objectName);
                      button->setToolTip(name);
                      button->setGlyphSize(kActionGlyph);
                      button->setColorToken(&AppTheme::txtPrimary);
                      QObject::connect(button, &QAbstractButton::clicked, button, [holder, run] {
                          if (*holder)
                              ((*holder)->*run)();
                      });
                      return button;
                  };
              };
              actions->append(action(Glyph::filter, QStringLiteral("Filter"), QStringLiteral("contactsFilter"),
                                     &ContactsPage::openFilterSheet));
              actions->append(action(Glyph::plus, QStringLiteral("Add new"), QStringLiteral("contactsAddNew"),
                                     &ContactsPage::openCreateSheet));
              inputs.actions = actions;
              return inputs;
          }(),
          parent),
      m_clock(clock),
      m_listService(this)
{
    *holder = this;
    setObjectName(QStringLiteral("contactsPage"));
    keyboard.attach(this, &ContactsPage::searchFocusChanged, &ContactsPage::isSearchFocused,
                    &ContactsPage::dismissKeyboard);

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
    connect(m_search->lineEdit(), &QLineEdit::cursorPositionChanged, this, [this] {
        if (m_search->lineEdit()->hasFocus())
            onSearchEdited();
    });

    m_views = new QStackedWidget(m_body);
    m_views->addWidget(buildTabView(m_people));
    m_views->addWidget(buildTabView(m_listsView));
    column->addWidget(m_views, 1);

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        m_tab = index == 1 ? Tab::lists : Tab::people;
        m_views->setCurrentIndex(index);
        const QString hint =
            m_tab == Tab::people ? QStringLiteral("Search contacts...") : QStringLiteral("Search lists...");
        m_search->lineEdit()->setPlaceholderText(hint);
        m_search->lineEdit()->setAccessibleName(hint);
    });

    loadContacts();
    loadContactLists();
}

ContactsPage::~ContactsPage() = default;

QWidget *ContactsPage::buildTabView(TabView &v)
{
    v.stack = new QStackedWidget;
    v.skeleton = new ContactsSkeleton;
    v.stack->addWidget(v.skeleton);
    v.content = new QWidget;
    v.contentColumn = new QVBoxLayout(v.content);
    v.contentColumn->setContentsMargins(0, 0, 0, 0);
    v.stack->addWidget(v.content);
    return v.stack;
}

bool ContactsPage::isLoading(Tab tab) const { return view(tab).loading; }
int ContactsPage::page(Tab tab) const { return view(tab).page; }
int ContactsPage::totalPages(Tab tab) const { return view(tab).totalPages; }
PaginationFooter *ContactsPage::footer(Tab tab) const
{
    return shown(tab) == Shown::table ? view(tab).footer : nullptr;
}
ElegantTableBase *ContactsPage::table(Tab tab) const { return shown(tab) == Shown::table ? view(tab).table : nullptr; }
ElegantEmptyState *ContactsPage::emptyState(Tab tab) const
{
    return shown(tab) == Shown::empty ? view(tab).empty : nullptr;
}

ContactsPage::Shown ContactsPage::shown(Tab tab) const
{
    if (view(tab).loading)
        return Shown::skeleton;
    const bool none = tab == Tab::people ? m_contacts.isEmpty() : m_lists.isEmpty();
    return none ? Shown::empty : Shown::table;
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

void ContactsPage::showTab(Tab tab)
{
    TabView &v = view(tab);
    if (v.loading) {
        v.stack->setCurrentWidget(v.skeleton);
        return;
    }
    // Rebuilt whole: the rows, the footer and the empty texts all follow the answer.
    QLayoutItem *item = nullptr;
    while ((item = v.contentColumn->takeAt(0))) {
        if (item->widget())
            item->widget()->deleteLater();
        delete item;
    }
    v.table = nullptr;
    v.footer = nullptr;
    v.empty = nullptr;
    if (shown(tab) == Shown::empty) {
        const bool searching = !m_query.isEmpty();
        v.empty = new ElegantEmptyState(Glyph::contact, emptyTitle(tab, searching), emptyMessage(tab, searching));
        v.empty->setObjectName(QStringLiteral("contactsEmpty"));
        v.contentColumn->addStretch(1);
        v.contentColumn->addWidget(v.empty, 0, Qt::AlignHCenter);
        v.contentColumn->addStretch(1);
        v.stack->setCurrentWidget(v.content);
        return;
    }
    QPointer<ContactsPage> guard(this);
    if (tab == Tab::people) {
        QList<ElegantTableColumn<Contact>> columns{
            {QStringLiteral("Name"),
             [](const Contact &c) {
                 return nameCell(c.name, c.name.isEmpty() ? QStringLiteral("?") : c.name.left(1).toUpper());
             },
             {},
             ElegantColumnSizeFlex{3}},
            {QStringLiteral("Title / Organization"),
             [](const Contact &c) { return textCell(c.displayTitle(), true); },
             {},
             ElegantColumnSizeFlex{3}},
            {QStringLiteral("Email"),
             [](const Contact &c) { return textCell(c.email, true); },
             {},
             ElegantColumnSizeFlex{3}},
            {QStringLiteral("Phone"),
             [](const Contact &c) { return textCell(c.phone, true); },
             {},
             ElegantColumnSizeFlex{2}},
            {QString(),
             [](const Contact &c) { return trailingCell(c.type == ContactType::PUBLIC); },
             {},
             ElegantColumnSizeFixed{kTrailingWidth}},
        };
        v.table = makeTable<Contact>(
            m_contacts, columns,
            [guard](const Contact &c) {
                if (guard)
                    guard->openContact(c);
            },
            [](const Contact &c) { return c.name.isEmpty() ? QStringLiteral("?") : c.name; });
    } else {
        QList<ElegantTableColumn<ContactList>> columns{
            {QStringLiteral("Name"),
             [](const ContactList &l) { return nameCell(l.name, QStringLiteral("☰")); },
             {},
             ElegantColumnSizeFlex{3}},
            {QStringLiteral("Description"),
             [](const ContactList &l) { return textCell(l.description, true); },
             {},
             ElegantColumnSizeFlex{5}},
            {QStringLiteral("Members"),
             [](const ContactList &l) { return textCell(l.memberCountText(), true); },
             {},
             ElegantColumnSizeFlex{2}},
            {QString(),
             [](const ContactList &l) { return trailingCell(l.type == ContactListType::PUBLIC); },
             {},
             ElegantColumnSizeFixed{kTrailingWidth}},
        };
        v.table = makeTable<ContactList>(
            m_lists, columns,
            [guard](const ContactList &l) {
                if (guard)
                    guard->openList(l);
            },
            [](const ContactList &l) { return l.name; });
    }
    v.table->setObjectName(tab == Tab::people ? QStringLiteral("contactsTable") : QStringLiteral("contactListsTable"));
    v.contentColumn->addWidget(v.table, 1);
    if (v.totalPages > 1) {
        v.footer = new PaginationFooter(v.page, v.totalPages, [guard, tab](int page) {
            if (!guard)
                return;
            if (tab == Tab::people)
                guard->loadContacts(page);
            else
                guard->loadContactLists(page);
        });
        v.footer->setObjectName(QStringLiteral("contactsFooter"));
        v.contentColumn->addWidget(v.footer);
    }
    v.stack->setCurrentWidget(v.content);
}

void ContactsPage::loadContacts(int page)
{
    cancelSearch();
    m_people.loading = true;
    showTab(Tab::people);
    runDetached(fetchContacts(page, ++m_people.ticket), this, kTag);
}

void ContactsPage::loadContactLists(int page)
{
    cancelSearch();
    m_listsView.loading = true;
    showTab(Tab::lists);
    runDetached(fetchContactLists(page, ++m_listsView.ticket), this, kTag);
}

QCoro::Task<void> ContactsPage::fetchContacts(int page, int ticket)
{
    QPointer<ContactsPage> self(this);
    const PaginationParams params{page, pageSize};
    const std::optional<QString> search = m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query);
    try {
        PaginatedResponse<Contact> answer;
        if (!m_contactFilter)
            answer = co_await ContactService::getCombinedContacts(this, params, search);
        else if (*m_contactFilter == ContactType::PUBLIC)
            answer = co_await ContactService::getPublicContacts(this, params, search);
        else
            answer = co_await ContactService::getMyContacts(this, params, search);
        if (!self || ticket != m_people.ticket)
            co_return;
        m_contacts = answer.items;
        m_people.page = page;
        m_people.totalPages = answer.pagination.totalPages;
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("Error loading contacts: ") + QString::fromUtf8(error.what());
        if (!self || ticket != m_people.ticket)
            co_return;
    }
    m_people.loading = false;
    showTab(Tab::people);
}

QCoro::Task<void> ContactsPage::fetchContactLists(int page, int ticket)
{
    QPointer<ContactsPage> self(this);
    const PaginationParams params{page, pageSize};
    const std::optional<QString> search = m_query.isEmpty() ? std::nullopt : std::optional<QString>(m_query);
    try {
        PaginatedResponse<ContactList> answer;
        if (!m_listFilter)
            answer = co_await m_listService.getCombinedContactLists(params, search);
        else if (*m_listFilter == ContactListType::PUBLIC)
            answer = co_await m_listService.getPublicContactLists(params, search);
        else
            answer = co_await m_listService.getMyContactLists(params, search);
        if (!self || ticket != m_listsView.ticket)
            co_return;
        m_lists = answer.items;
        m_listsView.page = page;
        m_listsView.totalPages = answer.pagination.totalPages;
    } catch (const std::exception &error) {
        qWarning().noquote() << QStringLiteral("Error loading contact lists: ") + QString::fromUtf8(error.what());
        if (!self || ticket != m_listsView.ticket)
            co_return;
    }
    m_listsView.loading = false;
    showTab(Tab::lists);
}

void ContactsPage::cancelSearch()
{
    ++m_searchGeneration;
    // Released rather than destroyed: this may run inside the timer's own tick.
    if (QObject *timer = m_searchTimer.release())
        timer->deleteLater();
}

void ContactsPage::onSearchEdited()
{
    cancelSearch();
    m_searchTimer = m_clock.every(searchDelayMs, this, [this, generation = m_searchGeneration] {
        if (generation != m_searchGeneration)
            return;
        cancelSearch();
        const QString text = m_search->text().trimmed();
        if (text == m_query)
            return;
        m_query = text;
        loadContacts();
        loadContactLists();
    });
}

void ContactsPage::onSearchCleared()
{
    cancelSearch();
    if (m_query.isEmpty())
        return;
    m_query.clear();
    loadContacts();
    loadContactLists();
}

void ContactsPage::openFilterSheet()
{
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
        auto *row = new ElegantPickerRow(ElegantPickerItem{entry.title, entry.title}, false, body);
        row->setObjectName(QStringLiteral("contactsSheetEntry"));
        QObject::connect(row, &QAbstractButton::clicked, row,
                         [row, title = entry.title] { popElegantSheet(row, title); });
        column->addWidget(row);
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
    if (m_tab == Tab::people) {
        m_contactFilter =
            clear ? std::nullopt : std::optional<ContactType>(isPublic ? ContactType::PUBLIC : ContactType::PRIVATE);
        loadContacts();
    } else {
        m_listFilter =
            clear ? std::nullopt
                  : std::optional<ContactListType>(isPublic ? ContactListType::PUBLIC : ContactListType::PRIVATE);
        loadContactLists();
    }
}

void ContactsPage::openCreate(const QString &choice)
{
    if (choice == kImport) {
        showInfo(this, QStringLiteral("Not available on desktop"),
                 QStringLiteral("Phone contacts import is mobile-only."));
        return;
    }
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(choice == kNewContact ? QStringLiteral("/contacts/new") : QStringLiteral("/contact-lists/new"));
}

void ContactsPage::openContact(const Contact &contact)
{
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
    if (m_search->lineEdit()->hasFocus())
        m_search->lineEdit()->clearFocus();
}

bool ContactsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_search && watched == m_search->lineEdit() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const bool focused = event->type() == QEvent::FocusIn;
        if (focused != m_searchFocused) {
            m_searchFocused = focused;
            Q_EMIT searchFocusChanged(focused);
        }
    } else if (watched == m_body && event->type() == QEvent::MouseButtonPress) {
        dismissKeyboard();
    }
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
