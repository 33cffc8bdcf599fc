#pragma once

#include "models/contact.h"
#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAbstractButton;
class QStackedLayout;

namespace solmek {

class ContactService;
class ElidedText;
class PageSearchField;
class PollClock;
class PrimaryButton;
class VirtualRowViewport;

// The body of the add-members sheet: every contact of the user, 25 a page with more loaded as
// the list nears its end or while it does not fill the view, a search, and a tick per person.
// It closes with the ticked ids in the order ticked ("Add (n)"), an empty list ("Cancel"), or
// nothing when dismissed. Ticks outlive searches. A new page is appended to the rows in place,
// and an answer to an older query never lands.
class MultiSelectContactsSheet : public QWidget {
    Q_OBJECT
public:
    using FetchPage =
        std::function<QCoro::Task<PaginatedResponse<Contact>>(PaginationParams, std::optional<QString> search)>;

    static constexpr int pageSize = 25;
    static constexpr int searchDelayMs = 300;
    static constexpr qreal loadMoreAt = 0.8;

    // `height` is the height the sheet asks for; `fetch` reads a page of contacts.
    MultiSelectContactsSheet(PollClock &clock, int height, FetchPage fetch, QWidget *parent = nullptr);
    ~MultiSelectContactsSheet() override;

    const QList<Contact> &contacts() const { return m_contacts; }
    QStringList selectedIds() const { return m_selected; }
    int page() const { return m_page; }
    bool hasMore() const { return m_hasMore; }
    bool isLoading() const { return m_loading; }
    bool isLoadingMore() const { return m_loadingMore; }
    const QString &error() const { return m_error; }
    const QString &searchQuery() const { return m_query; }

    PageSearchField *searchField() const { return m_search; }
    PrimaryButton *addButton() const { return m_add; }
    QAbstractButton *cancelButton() const { return m_cancel; }
    VirtualRowViewport *listViewport() const { return m_list; }
    ElidedText *messageText() const { return m_message; }
    // The tick rows built now, top to bottom.
    QList<QAbstractButton *> rows() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // A page of contacts was shown (the first or a further one) or failed.
    void pageSettled();

private:
    void loadFirstPage();
    QCoro::Task<void> fetchFirst(quint64 generation);
    void loadMore();
    QCoro::Task<void> fetchMore(quint64 generation, int nextPage);
    void onScroll();
    void onSearchEdited();
    void onSearchClearedImmediate();
    void cancelSearch();
    void toggle(const QString &contactId);
    void refreshButton();
    void showState();
    QWidget *buildRow(int index);
    std::optional<QString> searchArgument() const;

    PollClock &m_clock;
    int m_height;
    FetchPage m_fetch;
    QList<Contact> m_contacts;
    QStringList m_selected;
    QSet<QString> m_selectedSet;
    int m_page = 1;
    bool m_hasMore = true;
    bool m_loading = true;
    bool m_loadingMore = false;
    // A further page failed: the rows not filling the view ask again only after a scroll.
    bool m_fillPaused = false;
    QString m_error;
    QString m_query;
    // Raised by every first page; a page fetched under an older one belongs to another query.
    quint64 m_generation = 0;
    std::unique_ptr<QObject> m_searchTimer;
    int m_searchTicket = 0;

    PageSearchField *m_search = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loader = nullptr;
    ElidedText *m_message = nullptr;
    VirtualRowViewport *m_list = nullptr;
    PrimaryButton *m_add = nullptr;
    QAbstractButton *m_cancel = nullptr;
};

// Opens the sheet over `context`'s window; the chosen ids, an empty list, or none when dismissed.
QCoro::Task<std::optional<QStringList>> showAddMembersSheet(QWidget *context, ContactService &contacts,
                                                            PollClock &clock);

} // namespace solmek
