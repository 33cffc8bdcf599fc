#pragma once

#include "models/contact_list.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"
#include "view_models/record_model.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace solmek {

class ContactListMemberRow;
class CoreServices;
class ElidedText;
class ListPageFrame;
class PageSearchField;
class PollClock;
class PrimaryButton;
class RecordPageFrame;
class SingleEntityScreenContext;

// "/contact-lists/:id": one contact list and its members, 25 a page, searched, opened, removed
// one at a time or as a selection, and added from all contacts through the add-members sheet.
// The list is a RecordModel following the lists feed, the members a page-numbered ListModel
// keyed by contact id. The member writes answer nothing to apply, so a confirmed one drops the
// removed rows by key and asks for the list and the shown page again; a member whose removal
// is out ignores further presses.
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
    const std::optional<ContactList> &list() const { return m_record->record(); }
    // The page's members as the server sent them, a repeated contact once.
    const QList<ContactListMember> &members() const { return m_members->rows(); }
    int currentPage() const { return std::max(1, m_members->page()); }
    int totalPages() const { return std::max(1, m_members->pageCount()); }
    bool isLoading() const { return m_record->state() == RecordModelBase::State::loading; }
    // Members load once the list did; a list that failed leaves them unasked.
    bool isLoadingMembers() const
    {
        return m_record->state() == RecordModelBase::State::loaded &&
               m_members->state() == ListModelBase::State::loadingFirstPage;
    }
    bool isRemoving() const { return m_removing; }
    bool inSelectionMode() const { return m_selectionMode; }
    QStringList selectedIds() const { return m_selected; }
    const QString &searchQuery() const { return m_query; }
    Shown shown() const;

    RecordModel<ContactList> *recordModel() const { return m_record; }
    ListModel<ContactListMember> *membersModel() const { return m_members; }
    RecordPageFrame *frame() const { return m_frame; }
    // The members' list (its pager row under it); null until the list first loaded.
    ListPageFrame *membersFrame() const { return m_membersFrame; }
    PageSearchField *searchField() const { return m_search; }
    PrimaryButton *addButton() const { return m_addButton; }
    // The member rows built, top to bottom.
    QList<ContactListMemberRow *> rows() const;
    // "No matching members" or "No members yet" while no row shows, else null.
    ElidedText *emptyText() const;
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
    QWidget *buildContent();
    QWidget *buildRow(int index);
    // The list and the shown page again, after a confirmed member write; done when both settled.
    QCoro::Task<void> reloadListAndPage(int page);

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

    void updateChrome();
    void rebuildHeader();
    void rebuildRows();

    QString m_id;
    PollClock &m_clock;
    CoreServices &m_services;
    RecordModel<ContactList> *m_record = nullptr;
    ListModel<ContactListMember> *m_members = nullptr;
    QString m_query;
    std::unique_ptr<QObject> m_searchTimer;
    int m_searchTicket = 0;
    QStringList m_selected;
    bool m_selectionMode = false;
    bool m_removing = false;
    bool m_changeRunning = false;
    // Members whose removal request is out.
    QSet<QString> m_removingIds;

    SingleEntityScreenContext *m_screenContext = nullptr;
    RecordPageFrame *m_frame = nullptr;
    PageSearchField *m_search = nullptr;
    QVBoxLayout *m_headerColumn = nullptr;
    ListPageFrame *m_membersFrame = nullptr;
    ElidedText *m_emptyText = nullptr;
    PrimaryButton *m_addButton = nullptr;
};

} // namespace solmek
