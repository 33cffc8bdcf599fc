#include "view_models/list_model_base.h"

#include "services/http/dio_request_options.h"
#include "utils/run_detached.h"

#include <algorithm>

namespace solmek {

ListModelBase::ListModelBase(QObject *parent) : QObject(parent) {}

ListModelBase::~ListModelBase() = default;

void ListModelBase::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    reload();
}

void ListModelBase::setFilter(const QString &key, const QVariant &value)
{
    const bool none = !value.isValid() ||
                      (value.typeId() == QMetaType::QStringList && value.toStringList().isEmpty()) ||
                      (value.typeId() == QMetaType::QString && value.toString().isEmpty());
    if (none ? !m_filters.contains(key) : m_filters.value(key) == value)
        return;
    if (none)
        m_filters.remove(key);
    else
        m_filters.insert(key, value);
    reload();
}

void ListModelBase::reload()
{
    // A reload (a new query, or the first load) supersedes a refresh of the old one.
    setRefreshing(false);
    setState(State::loadingFirstPage);
    start(1);
    Q_EMIT changed();
}

void ListModelBase::refresh()
{
    if (m_refreshing || m_state == State::loadingFirstPage)
        return;
    setRefreshing(true);
    if (m_refreshStyle == RefreshStyle::showLoading)
        setState(State::loadingFirstPage);
    else if (m_state == State::loadingMore)
        setState(settledState()); // the page in flight belongs to the rows being replaced
    // A numbered list refreshes the page it shows.
    start(isPageNumbered() ? std::max(1, m_page) : 1);
    Q_EMIT changed();
}

void ListModelBase::reloadKeepingRows()
{
    // A first page that loads stays in its loading state; only its answer is superseded.
    if (m_state != State::loadingFirstPage) {
        setRefreshing(true);
        if (m_state == State::loadingMore)
            setState(settledState());
    }
    start(isPageNumbered() ? std::max(1, m_page) : 1);
    Q_EMIT changed();
}

void ListModelBase::loadMore()
{
    if (isPageNumbered() || !m_hasMore || m_refreshing || m_state == State::loadingFirstPage ||
        m_state == State::loadingMore)
        return;
    setState(State::loadingMore);
    start(m_page + 1);
    Q_EMIT changed();
}

void ListModelBase::goToPage(int page)
{
    if (!isPageNumbered() || page < 1 || (m_pageCount > 0 && page > m_pageCount))
        return;
    startPage(page);
}

void ListModelBase::retry()
{
    if (isPageNumbered() && m_failedPage > 1)
        startPage(m_failedPage);
    else if (m_failedPage > 1)
        loadMore();
    else
        reload();
}

void ListModelBase::startPage(int page)
{
    setRefreshing(false);
    setState(State::loadingFirstPage);
    start(page);
    Q_EMIT changed();
}

void ListModelBase::start(int page)
{
    // A page that replaces the rows begins a new generation; a further page belongs to the
    // current one.
    if (replacesRows(page))
        ++m_generation;
    ListQuery query;
    query.page = page;
    query.limit = m_limit;
    query.search = m_search;
    query.filters = m_filters;
    runDetached(fetch(std::move(query), m_generation), this, QStringLiteral("ListModel"));
}

void ListModelBase::pageArrived(int page, bool hasMore, int first, int count, int pageCount, bool reset)
{
    m_page = page;
    m_hasMore = hasMore;
    m_pageCount = pageCount > 0 ? std::max(pageCount, page) : (hasMore ? page + 1 : page);
    m_failure.clear();
    m_failedPage = 0;
    const bool replaced = replacesRows(page);
    if (replaced || reset) {
        m_resetByFilter = false;
        Q_EMIT rowsReset();
    } else if (count > 0)
        Q_EMIT rowsAppended(first, count);
    setState(settledState());
    if (replaced)
        setRefreshing(false);
    Q_EMIT changed();
}

void ListModelBase::pageFailed(int page, const QString &failure)
{
    // The rows in view stay and the page number is kept, so a retry asks the same page. A
    // first page of a new query leaves nothing further to page through.
    if (page == 1 && !m_refreshing)
        m_hasMore = false;
    m_failure = failure;
    m_failedPage = page;
    setState(State::error);
    if (replacesRows(page))
        setRefreshing(false);
    Q_EMIT changed();
}

void ListModelBase::rowsRefiltered()
{
    m_resetByFilter = true;
    Q_EMIT rowsReset();
    m_resetByFilter = false;
    if (m_state == State::loaded || m_state == State::empty)
        setState(settledState());
    Q_EMIT changed();
}

void ListModelBase::rowsEdited()
{
    if (m_state == State::loaded || m_state == State::empty)
        setState(settledState());
    Q_EMIT changed();
}

void ListModelBase::settleAsFirstPage(bool hasMore)
{
    ++m_generation;
    setRefreshing(false);
    pageArrived(1, hasMore, 0, count());
}

ListModelBase::State ListModelBase::settledState() const { return count() == 0 ? State::empty : State::loaded; }

void ListModelBase::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void ListModelBase::setRefreshing(bool refreshing)
{
    if (refreshing == m_refreshing)
        return;
    m_refreshing = refreshing;
    Q_EMIT refreshingChanged(refreshing);
}

void ListModelBase::leaveFailuresToView() { DioRequestOptions::leaveFailuresToView(this); }

} // namespace solmek
