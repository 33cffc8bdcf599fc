#pragma once

#include "models/contact_list.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace solmek {

class ContactListMemberRow;
class CoreServices;
class ElidedText;
class PageSearchField;
class PaginationFooter;
class PollClock;
class PrimaryButton;
class SingleEntityScreenContext;

// "/contact-lists/:id": one contact list and its members, 25 a page, searched, opened, removed
// one at a time or as a selection, and added from all contacts through the add-members sheet.
// Every change reloads the list and the page from the server. Each members load carries a
// number, and only the answer to the newest one is shown; a member whose removal is out
// ignores further presses.
class ContactListDetailPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { loading, error, content };

    static constexpr int pageSize = 25;
    static constexpr int searchDelayMs = 300;

    ContactListDetailPage(CoreServices &services, const QString &id, QWidget *parent = nullptr);
    // `clock` times the search debounce and the sheet's.
    ContactListDetailPage(CoreServices &services, const QString &id, PollClock &clock, QWidget *parent = nullptr);
    ~ContactListDetailPage() override;

    const QString &id() const { return m_id; }
    const std::optional<ContactList> &list() const { return m_list; }
    // The page's members as the server sent them.
    const QList<ContactListMember> &members() const { return m_members; }
    int currentPage() const { return m_page; }
    int totalPages() const { return m_totalPages; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMembers() const { return m_loadingMembers; }
    bool isRemoving() const { return m_removing; }
    bool inSelectionMode() const { return m_selectionMode; }
    QStringList selectedIds() const { return m_selected; }
    const std::optional<QString> &error() const { return m_error; }
    const QString &searchQuery() const { return m_query; }
    Shown shown() const;

    PageSearchField *searchField() const { return m_search; }
    // The footer while it shows, else null.
    PaginationFooter *footer() const { return m_footer; }
    PrimaryButton *addButton() const { return m_addButton; }
    // The member rows shown, top to bottom.
    QList<ContactListMemberRow *> rows() const { return m_rows; }
    // "No matching members" or "No members yet" while no row shows, else null.
    ElidedText *emptyText() const { return m_emptyText; }
    SingleEntityScreenContext *screenContext() const { return m_screenContext; }

    // What the assistant is told of the list: id, name, type, memberCount, then the
    // description when not blank and the tags when there are some.
    static QJsonObject serialize(const ContactList &list);

Q_SIGNALS:
    // A load of the list or of a page of members ended (shown or dropped for a newer one).
    void loadSettled();
    // A change (removal, addition, deletion) ran to its end, toast included.
    void changeSettled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void reload();
    QCoro::Task<void> load();
    void loadMembers(int page);
    QCoro::Task<void> fetchMembers(int page, quint64 ticket);
    QCoro::Task<void> loadListMetadata();
    // The metadata and `page` together; done when both are.
    QCoro::Task<void> reloadMetadataAndPage(int page);

    void startSelection(const QString &contactId);
    void toggleSelection(const QString &contactId);
    void selectAllOnPage();
    void exitSelection();
    void onRowTapped(const QString &contactId);

    QCoro::Task<void> removeMember(QString contactId);
    QCoro::Task<void> removeSelectedMembers();
    QCoro::Task<void> addMember();
    QCoro::Task<void> deleteList();
    void runChange(QCoro::Task<void> (ContactListDetailPage::*change)());

    void onSearchChanged();
    void onSearchClearedImmediate();
    void cancelSearch();

    void showState();
    void updateChrome();
    void rebuildHeader();
    void rebuildRows();
    void rebuildFooter();

    QString m_id;
    PollClock &m_clock;
    CoreServices &m_services;
    std::optional<ContactList> m_list;
    QList<ContactListMember> m_members;
    int m_page = 1;
    int m_totalPages = 1;
    bool m_loading = true;
    bool m_loadingMembers = false;
    std::optional<QString> m_error;
    QString m_query;
    std::unique_ptr<QObject> m_searchTimer;
    int m_searchTicket = 0;
    QStringList m_selected;
    bool m_selectionMode = false;
    bool m_removing = false;
    bool m_changeRunning = false;
    // Members whose removal request is out.
    QSet<QString> m_removingIds;
    // Raised by every load of the list or of members; older answers are dropped.
    quint64 m_loadTicket = 0;
    int m_pulled = 0;

    SingleEntityScreenContext *m_screenContext = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loadingView = nullptr;
    QWidget *m_errorView = nullptr;
    ElidedText *m_errorText = nullptr;
    QWidget *m_contentView = nullptr;
    PageSearchField *m_search = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_headerColumn = nullptr;
    QVBoxLayout *m_rowsColumn = nullptr;
    QVBoxLayout *m_footerColumn = nullptr;
    QList<ContactListMemberRow *> m_rows;
    ElidedText *m_emptyText = nullptr;
    PaginationFooter *m_footer = nullptr;
    PrimaryButton *m_addButton = nullptr;
};

} // namespace solmek
