#pragma once

#include "view_models/list_model_base.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>

#include <exception>
#include <functional>
#include <optional>
#include <utility>

namespace solmek {

// One page of a list as the service answers it.
template <typename T>
struct ListPage {
    QList<T> items;
    bool hasMore = false;
};

// A paged list that a page shows through ListPageFrame: its states, its pages, refresh and
// retry, fed by a fetch its service provides. The fetch gets the model as the owner of its
// requests (for DioRequestOptions::ownedBy), so they are cancelled when the model (and the
// page that holds it) is destroyed. A row filter narrows the loaded rows without a request.
template <typename T>
class ListModel : public ListModelBase {
public:
    using Fetch = std::function<QCoro::Task<ListPage<T>>(ListQuery query, QObject *owner)>;
    using RowFilter = std::function<bool(const T &row)>;

    explicit ListModel(Fetch fetch, QObject *parent = nullptr) : ListModelBase(parent), m_fetch(std::move(fetch)) {}

    int count() const override { return int(m_rows.size()); }
    // The rows shown, in order (the loaded rows the row filter keeps).
    const QList<T> &rows() const { return m_rows; }
    const T &rowAt(int index) const { return m_rows.at(index); }
    // Every loaded row, the row filter aside.
    const QList<T> &loadedRows() const { return m_loaded; }

    // Keeps only the loaded rows `filter` accepts; none keeps all. No request.
    void setRowFilter(RowFilter filter)
    {
        m_filter = std::move(filter);
        refilter();
    }
    // Applies the row filter again (after what it reads changed).
    void refilter()
    {
        m_rows = filtered(m_loaded);
        rowsRefiltered();
    }
    // Shows `rows` as if a first page had brought them (for pictures without a backend).
    void showRowsForTesting(const QList<T> &rows, bool hasMore = false)
    {
        m_loaded = rows;
        m_rows = filtered(m_loaded);
        settleAsFirstPage(hasMore);
    }

protected:
    QCoro::Task<void> fetch(ListQuery query, quint64 generation) override
    {
        QPointer<ListModelBase> guard(this);
        // Copied so that nothing of the model is touched across the await.
        Fetch call = m_fetch;
        const int page = query.page;
        std::optional<ListPage<T>> answer;
        QString failure;
        try {
            auto request = call(std::move(query), this);
            ListPage<T> got = co_await std::move(request);
            answer = std::move(got);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        // Gone, or superseded by a newer query or refresh: the answer belongs to nobody.
        if (!guard || !isCurrent(generation))
            co_return;
        if (!answer) {
            pageFailed(page, failure);
            co_return;
        }
        const int first = int(m_rows.size());
        QList<T> kept = filtered(answer->items);
        if (page == 1) {
            m_loaded = std::move(answer->items);
            m_rows = std::move(kept);
        } else {
            m_loaded.append(answer->items);
            m_rows.append(kept);
        }
        pageArrived(page, answer->hasMore, page == 1 ? 0 : first, int(m_rows.size()) - (page == 1 ? 0 : first));
    }

private:
    QList<T> filtered(const QList<T> &rows) const
    {
        if (!m_filter)
            return rows;
        QList<T> out;
        for (const T &row : rows) {
            if (m_filter(row))
                out.append(row);
        }
        return out;
    }

    Fetch m_fetch;
    RowFilter m_filter;
    QList<T> m_loaded;
    QList<T> m_rows;
};

} // namespace solmek
