#pragma once

#include "models/contact.h"
#include "models/contact_list.h"
#include "services/records/contact_list_service.h"
#include "shell/app_scaffold.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace solmek {

class ElegantEmptyState;
class ElegantTableBase;
class PageSearchField;
class PaginationFooter;
class PollClock;

// People and contact lists as two paged tables, one search for both, a visibility filter per
// tab and a menu to start a new contact or list. Each tab counts its loads so that only the
// answer to the newest one is shown.
class ContactsPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Tab { people = 0, lists = 1 };
    enum class Shown { skeleton, empty, table };

    static constexpr int pageSize = 25;
    static constexpr int searchDelayMs = 300;
    static constexpr int skeletonRows = 8;
    static constexpr int tooltipDelayMs = 500;
    static inline const QString emptyCell = QStringLiteral("—");

    explicit ContactsPage(QWidget *parent = nullptr);
    // `clock` times the search debounce.
    explicit ContactsPage(PollClock &clock, QWidget *parent = nullptr);
    ~ContactsPage() override;

    Tab currentTab() const { return m_tab; }
    QString searchQuery() const { return m_query; }
    std::optional<ContactType> contactFilter() const { return m_contactFilter; }
    std::optional<ContactListType> listFilter() const { return m_listFilter; }
    bool isLoading(Tab tab) const;
    Shown shown(Tab tab) const;
    const QList<Contact> &contacts() const { return m_contacts; }
    const QList<ContactList> &lists() const { return m_lists; }
    int page(Tab tab) const;
    int totalPages(Tab tab) const;
    bool isSheetOpen() const { return m_sheetOpen; }
    bool isSearchPending() const { return bool(m_searchTimer); }
    bool isSearchFocused() const { return m_searchFocused; }

    QTabBar *tabBar() const { return m_tabs; }
    PageSearchField *searchField() const { return m_search; }
    // The tab's footer while it shows, else null.
    PaginationFooter *footer(Tab tab) const;
    // The tab's table while it shows, else null.
    ElegantTableBase *table(Tab tab) const;
    // The tab's empty state while it shows, else null.
    ElegantEmptyState *emptyState(Tab tab) const;

    // What "Filter" and "Add new" run; nothing while a sheet of the page is open.
    void openFilterSheet();
    void openCreateSheet();
    void dismissKeyboard();

    // Empty-state texts by tab and whether a search applies.
    static QString emptyTitle(Tab tab, bool searching);
    static QString emptyMessage(Tab tab, bool searching);

Q_SIGNALS:
    void searchFocusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ContactsPage(PollClock &clock, HideKeyboardAction keyboard, std::shared_ptr<QPointer<ContactsPage>> holder,
                 QWidget *parent);

    struct TabView {
        QStackedWidget *stack = nullptr;
        QWidget *skeleton = nullptr;
        ElegantEmptyState *empty = nullptr;
        QWidget *content = nullptr;
        QVBoxLayout *contentColumn = nullptr;
        ElegantTableBase *table = nullptr;
        PaginationFooter *footer = nullptr;
        bool loading = true;
        int page = 1;
        int totalPages = 1;
        // Bumped by every load; an answer carrying an older number is dropped.
        int ticket = 0;
    };

    TabView &view(Tab tab) { return tab == Tab::people ? m_people : m_listsView; }
    const TabView &view(Tab tab) const { return tab == Tab::people ? m_people : m_listsView; }
    QWidget *buildTabView(TabView &view);
    void loadContacts(int page = 1);
    void loadContactLists(int page = 1);
    QCoro::Task<void> fetchContacts(int page, int ticket);
    QCoro::Task<void> fetchContactLists(int page, int ticket);
    void showTab(Tab tab);
    void onSearchEdited();
    void cancelSearch();
    void onSearchCleared();
    void applyFilter(const QString &choice);
    void openCreate(const QString &choice);
    QCoro::Task<void> runSheet(bool filter);
    void openContact(const Contact &contact);
    void openList(const ContactList &list);

    PollClock &m_clock;
    ContactListService m_listService;
    Tab m_tab = Tab::people;
    QString m_query;
    std::optional<ContactType> m_contactFilter;
    std::optional<ContactListType> m_listFilter;
    QList<Contact> m_contacts;
    QList<ContactList> m_lists;
    std::unique_ptr<QObject> m_searchTimer;
    int m_searchGeneration = 0;
    bool m_searchFocused = false;
    bool m_sheetOpen = false;

    QWidget *m_body = nullptr;
    QTabBar *m_tabs = nullptr;
    PageSearchField *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    TabView m_people;
    TabView m_listsView;
};

} // namespace solmek
