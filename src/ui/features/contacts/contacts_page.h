#pragma once

#include "models/contact.h"
#include "models/contact_list.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"
#include "widgets/hide_keyboard_action.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QStackedWidget;
class QTabBar;

namespace solmek {

class ContactsTableHeader;
class CoreServices;
class ElegantEmptyState;
class ElegantTableHeaderCell;
class ListPageFrame;
class PageSearchField;
class PollClock;

// People and contact lists as two page-numbered tables, one search for both, a visibility
// filter per tab and a menu to start a new contact or list. Each tab is a ListModel shown by
// a ListPageFrame; the models follow the contacts and lists feeds, so a contact saved or a
// list made anywhere shows here without a re-read. A pull on either table, or F5, reads both
// tabs again at the pages they show.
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

    explicit ContactsPage(CoreServices &services, QWidget *parent = nullptr);
    // `clock` times the search debounce.
    ContactsPage(CoreServices &services, PollClock &clock, QWidget *parent = nullptr);
    ~ContactsPage() override;

    Tab currentTab() const { return m_tab; }
    QString searchQuery() const { return m_query; }
    std::optional<ContactType> contactFilter() const;
    std::optional<ContactListType> listFilter() const;
    bool isLoading(Tab tab) const;
    Shown shown(Tab tab) const;
    const QList<Contact> &contacts() const { return m_people->rows(); }
    const QList<ContactList> &lists() const { return m_lists->rows(); }
    int page(Tab tab) const;
    int totalPages(Tab tab) const;
    bool isSheetOpen() const { return m_sheetOpen; }
    bool isSearchPending() const { return bool(m_searchTimer); }
    bool isSearchFocused() const { return m_searchFocused; }

    QTabBar *tabBar() const { return m_tabs; }
    PageSearchField *searchField() const { return m_search; }
    ListModelBase *model(Tab tab) const;
    ListPageFrame *frame(Tab tab) const;
    // The tab's pager row while it shows, else null.
    QWidget *pager(Tab tab) const;
    // The tab's table header while its rows show, else empty.
    QList<ElegantTableHeaderCell *> headerCells(Tab tab) const;
    // Row `index` of the tab's table while it is built, else null.
    QWidget *rowWidget(Tab tab, int index) const;
    // The tab's empty state while it shows, else null.
    ElegantEmptyState *emptyState(Tab tab) const;

    // What "Filter" and "Add new" run; nothing while a sheet of the page is open.
    void openFilterSheet();
    void openCreateSheet();
    void dismissKeyboard();
    // What a pull on either table and F5 run: both tabs again at the pages they show.
    void refreshData();

    // Empty-state texts by tab and whether a search applies.
    static QString emptyTitle(Tab tab, bool searching);
    static QString emptyMessage(Tab tab, bool searching);

Q_SIGNALS:
    void searchFocusChanged(bool focused);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TabView {
        ListModelBase *model = nullptr;
        ListPageFrame *frame = nullptr;
        ContactsTableHeader *header = nullptr;
        ElegantEmptyState *empty = nullptr;
    };

    TabView &view(Tab tab) { return tab == Tab::people ? m_peopleView : m_listsView; }
    const TabView &view(Tab tab) const { return tab == Tab::people ? m_peopleView : m_listsView; }
    void buildModels();
    QWidget *buildTab(Tab tab);
    QWidget *buildPersonRow(int index);
    QWidget *buildListRow(int index);
    void syncTab(Tab tab);
    void updateChrome();
    void onSearchEdited();
    void cancelSearch();
    void onSearchCleared();
    void applySearch(const QString &query);
    void applyFilter(const QString &choice);
    void openCreate(const QString &choice);
    QCoro::Task<void> runSheet(bool filter);
    void openContact(const Contact &contact);
    void openList(const ContactList &list);

    CoreServices &m_services;
    PollClock &m_clock;
    HideKeyboardAction m_keyboard;
    Tab m_tab = Tab::people;
    QString m_query;
    ListModel<Contact> *m_people = nullptr;
    ListModel<ContactList> *m_lists = nullptr;
    std::unique_ptr<QObject> m_searchTimer;
    int m_searchGeneration = 0;
    bool m_searchFocused = false;
    bool m_sheetOpen = false;

    QWidget *m_body = nullptr;
    QTabBar *m_tabs = nullptr;
    PageSearchField *m_search = nullptr;
    QStackedWidget *m_views = nullptr;
    TabView m_peopleView;
    TabView m_listsView;
};

} // namespace solmek
