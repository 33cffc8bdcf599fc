#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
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
    // The next page, when there is one and nothing else loads.
    void loadMore();
    // Asks again for the page that failed: the same further page, or page 1.
    void retry();
    // Whether the last rowsReset only narrowed or widened the loaded rows by the row filter:
    // a row then shows what it showed before.
    bool lastResetWasRefilter() const { return m_resetByFilter; }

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
    // Once after each change of the state, the rows or the refresh (after the signals above).
    void changed();

protected:
    explicit ListModelBase(QObject *parent);

    // Starts the request for `query`; the typed model awaits its fetch and reports back
    // through pageArrived or pageFailed with the same generation.
    virtual QCoro::Task<void> fetch(ListQuery query, quint64 generation) = 0;
    // The typed model has stored the answer for `page`: page 1 replaced the rows, a further
    // page added `count` visible rows from `first`.
    void pageArrived(int page, bool hasMore, int first, int count);
    void pageFailed(int page, const QString &failure);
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

    State m_state = State::loadingFirstPage;
    bool m_resetByFilter = false;
    RefreshStyle m_refreshStyle = RefreshStyle::keepRows;
    int m_limit = 20;
    int m_page = 0;
    bool m_hasMore = false;
    bool m_refreshing = false;
    quint64 m_generation = 0;
    QString m_failure;
    int m_failedPage = 0;
    QString m_search;
    QVariantMap m_filters;
};

} // namespace solmek
