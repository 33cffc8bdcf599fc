#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace solmek {

// What one page request asks for: the page (from 1), its size, the search term and the
// filters, as the page's service turns them into a query.
struct ListQuery {
    int page = 1;
    int limit = 20;
    QString search;
    QVariantMap filters;

    QVariant filter(const QString &key) const { return filters.value(key); }
};

// The signals and the paging state of a ListModel<T>; the rows live in the typed model.
// A reload, a refresh, a new search or filter each start a new generation: an answer to an
// older one is dropped, so the list always belongs to the latest query.
class ListModelBase : public QObject {
    Q_OBJECT
public:
    enum class State { loadingFirstPage, loaded, empty, error, loadingMore };
    Q_ENUM(State)
    // What a refresh shows meanwhile: the rows in place, or the first page's loading state.
    enum class RefreshStyle { keepRows, showLoading };
    // How the rows are paged: each further page added below (loadMore), or one page shown at a
    // time (goToPage), each page's answer replacing the rows. Set before the first load.
    enum class Paging { loadMore, numbered };
    Q_ENUM(Paging)

    ~ListModelBase() override;

    State state() const { return m_state; }
    // Rows the view shows (after the row filter of the typed model).
    virtual int count() const = 0;
    // The last page loaded, 0 before the first.
    int page() const { return m_page; }
    int pageSize() const { return m_limit; }
    bool hasMore() const { return m_hasMore; }
    bool isRefreshing() const { return m_refreshing; }
    // The failure text of the last failed page while the state is `error`.
    const QString &failure() const { return m_failure; }
    // The page that failed (1 for the first), 0 when none did.
    int failedPage() const { return m_failedPage; }

    const QString &search() const { return m_search; }
    const QVariantMap &filters() const { return m_filters; }
    QVariant filter(const QString &key) const { return m_filters.value(key); }

    void setPageSize(int limit) { m_limit = limit; }
    void setRefreshStyle(RefreshStyle style) { m_refreshStyle = style; }
    void setPaging(Paging paging) { m_paging = paging; }
    Paging paging() const { return m_paging; }
    bool isPageNumbered() const { return m_paging == Paging::numbered; }
    // Pages of the whole list as the last answer gave them (its pagination's totalPages); an
    // answer without a count gives the pages seen so far, one more while it has more. 0 before
    // the first answer.
    int pageCount() const { return m_pageCount; }

    // A new term or filter value reloads from page 1; the same one again does nothing. An
    // invalid or empty value removes the filter.
    void setSearch(const QString &search);
    void setFilter(const QString &key, const QVariant &value);

    // Page 1 afresh, the first page's loading state meanwhile; whatever ran is superseded.
    void reload();
    // Page 1 again for the same query; one at a time: while one runs (or a first page
    // loads), another does nothing. isRefreshing() holds until its answer is applied.
    void refresh();
    // Page 1 again for the same query, the rows staying in view until it arrives. Unlike
    // refresh() it supersedes a load that runs: a newer cause (a tick, a change elsewhere)
    // wants newer data than what was asked for before it.
    void reloadKeepingRows();
    // The next page, when there is one and nothing else loads (load-more paging only).
    void loadMore();
    // Page-numbered paging: asks for page `page` (from 1), the first page's loading state
    // meanwhile; its answer replaces the rows and an answer to a page asked before is dropped.
    // Out of [1, pageCount()] (once known) it does nothing; load-more paging ignores it.
    void goToPage(int page);
    // Asks again for the page that failed: the same further page (or numbered page), or page 1.
    void retry();
    // Whether the last rowsReset only narrowed or widened the loaded rows by the row filter:
    // a row then shows what it showed before.
    bool lastResetWasRefilter() const { return m_resetByFilter; }
    // The page shows a failed page in its own words: the client adds no generic toast to the
    // model's requests.
    void leaveFailuresToView();

Q_SIGNALS:
    void stateChanged(solmek::ListModelBase::State state);
    void refreshingChanged(bool refreshing);
    // Rows [first, first + count) were added at the end.
    void rowsAppended(int first, int count);
    // Every row may have changed (a new first page, a new row filter).
    void rowsReset();
    // Rows [first, first + count) were inserted, the row that was at `first` now after them.
    void rowsInserted(int first, int count);
    // Rows [first, first + count) were replaced in place by newer versions of themselves.
    void rowsChanged(int first, int count);
    // Rows [first, first + count) (as counted before) were taken out of the list.
    void rowsRemoved(int first, int count);
    // A grouped ListModel<T>: the rows of the sections `keys` changed by an upsert or a remove
    // (a row that moved names the section it left and the one it joined). A rowsReset changes
    // every section and sends no sectionsChanged.
    void sectionsChanged(const QStringList &keys);
    // Once after each change of the state, the rows or the refresh (after the signals above).
    void changed();

protected:
    explicit ListModelBase(QObject *parent);

    // Starts the request for `query`; the typed model awaits its fetch and reports back
    // through pageArrived or pageFailed with the same generation.
    virtual QCoro::Task<void> fetch(ListQuery query, quint64 generation) = 0;
    // The typed model has stored the answer for `page`: page 1 (or any numbered page) replaced
    // the rows, a further page added `count` visible rows from `first`, or, with `reset`,
    // re-arranged them all. `pageCount` 0: the answer did not say.
    void pageArrived(int page, bool hasMore, int first, int count, int pageCount = 0, bool reset = false);
    void pageFailed(int page, const QString &failure);
    // Whether the answer to `page` replaces the rows (page 1, or any page when numbered).
    bool replacesRows(int page) const { return page == 1 || m_paging == Paging::numbered; }
    bool isCurrent(quint64 generation) const { return generation == m_generation; }
    // The visible rows changed without a request (a new row filter).
    void rowsRefiltered();
    // The typed model edited rows in place (and said which): the state follows the count.
    void rowsEdited();
    // Shows the stored rows as if a first page had brought them; whatever ran is dropped.
    void settleAsFirstPage(bool hasMore);

private:
    void setState(State state);
    void setRefreshing(bool refreshing);
    void start(int page);
    State settledState() const;
    void startPage(int page);

    State m_state = State::loadingFirstPage;
    bool m_resetByFilter = false;
    RefreshStyle m_refreshStyle = RefreshStyle::keepRows;
    Paging m_paging = Paging::loadMore;
    int m_limit = 20;
    int m_page = 0;
    int m_pageCount = 0;
    bool m_hasMore = false;
    bool m_refreshing = false;
    quint64 m_generation = 0;
    QString m_failure;
    int m_failedPage = 0;
    QString m_search;
    QVariantMap m_filters;
};

} // namespace solmek
