#pragma once

#include "models/paginated_response.h"
#include "services/http/error_translator.h"
#include "view_models/list_model_base.h"
#include "view_models/record_feed.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace solmek {

// One page of a list as the service answers it.
template <typename T>
struct ListPage {
    QList<T> items;
    bool hasMore = false;
    int pageCount = 0; // pages of the whole list; 0 when the answer does not say

    // hasMore and the page count from the answer's pagination (hasNext, totalPages).
    static ListPage fromPaginated(PaginatedResponse<T> response)
    {
        return ListPage{std::move(response.items), response.pagination.hasNext, response.pagination.totalPages};
    }
};

// The failure a ListModel shows for a paginated fetch that answered nullopt.
inline QString listFetchFailedText() { return QStringLiteral("The list could not be loaded"); }

// A paged list that a page shows through ListPageFrame: its states, its pages, refresh and
// retry, fed by a fetch its service provides. The fetch gets the model as the owner of its
// requests (for DioRequestOptions::ownedBy), so they are cancelled when the model (and the
// page that holds it) is destroyed. A row filter narrows the loaded rows without a request.
// With a row key, rows are updated in place by key from what writes answered.
//
// The fetch may answer a ListPage<T>, or a service's PaginatedResponse<T> (hasMore and the page
// count then come from its pagination), or an optional of that (nullopt: the page failed):
//     ListModel<Goal>([](ListQuery q, QObject *owner) {
//         return GoalService::listGoalsPaginated(owner, PaginationParams{q.page, q.limit}); });
//
// Arranged rows: a comparator (setSort) orders the rows shown, and a grouping (setGrouping)
// puts each in a section, the sections in a given order; rows of one section are then
// contiguous in rows(), so a sectioned list reads rows() and a board column reads
// rowsInSection(key). Either one set, an upsert that moves a row emits rowsRemoved at its old
// index then rowsInserted at its new one (rowsChanged when it stays), a further page re-arranges
// all rows and emits rowsReset in place of rowsAppended, and a grouped upsert or remove emits
// sectionsChanged with the sections it touched.
template <typename T>
class ListModel : public ListModelBase {
public:
    using Fetch = std::function<QCoro::Task<ListPage<T>>(ListQuery query, QObject *owner)>;
    using PaginatedFetch = std::function<QCoro::Task<PaginatedResponse<T>>(ListQuery query, QObject *owner)>;
    using OptionalPaginatedFetch =
        std::function<QCoro::Task<std::optional<PaginatedResponse<T>>>(ListQuery query, QObject *owner)>;
    using RowFilter = std::function<bool(const T &row)>;
    using RowKey = std::function<QString(const T &row)>;
    // Whether row `a` shows before row `b`.
    using LessThan = std::function<bool(const T &a, const T &b)>;
    // The section key of a row.
    using Section = std::function<QString(const T &row)>;
    // Where a section's rows stand in rows(): [first, first + count).
    struct RowSpan {
        int first = 0;
        int count = 0;
    };

    explicit ListModel(Fetch fetch, QObject *parent = nullptr) : ListModelBase(parent), m_fetch(std::move(fetch)) {}
    explicit ListModel(PaginatedFetch fetch, QObject *parent = nullptr)
        : ListModel(fromPaginated(std::move(fetch)), parent)
    {
    }
    explicit ListModel(OptionalPaginatedFetch fetch, QObject *parent = nullptr)
        : ListModel(fromPaginated(std::move(fetch)), parent)
    {
    }

    // A Fetch over a service method answering PaginatedResponse<T> (or an optional of it).
    static Fetch fromPaginated(PaginatedFetch fetch)
    {
        return [fetch = std::move(fetch)](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<T>> {
            PaginatedFetch call = fetch;
            auto request = call(std::move(query), owner);
            PaginatedResponse<T> got = co_await std::move(request);
            ListPage<T> page = ListPage<T>::fromPaginated(std::move(got));
            co_return page;
        };
    }
    static Fetch fromPaginated(OptionalPaginatedFetch fetch)
    {
        return [fetch = std::move(fetch)](ListQuery query, QObject *owner) -> QCoro::Task<ListPage<T>> {
            OptionalPaginatedFetch call = fetch;
            auto request = call(std::move(query), owner);
            std::optional<PaginatedResponse<T>> got = co_await std::move(request);
            if (!got)
                throw std::runtime_error(listFetchFailedText().toStdString());
            ListPage<T> page = ListPage<T>::fromPaginated(std::move(*got));
            co_return page;
        };
    }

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
    // Applies the row filter (and the sort and grouping) again, after what they read changed.
    void refilter()
    {
        m_rows = arranged(m_loaded);
        rowsRefiltered();
    }
    // Orders the rows shown by `lessThan` (stable: equal rows keep their loaded order); none
    // shows them as loaded. No request; emits rowsReset.
    void setSort(LessThan lessThan)
    {
        m_less = std::move(lessThan);
        refilter();
    }
    // Puts each row in the section `section` names, the sections shown in `order` (a key not in
    // it goes after them, such keys by name); within a section the sort, or the loaded order,
    // holds. None ungroups. No request; emits rowsReset.
    void setGrouping(Section section, QStringList order)
    {
        m_section = std::move(section);
        m_order = std::move(order);
        refilter();
    }
    bool isGrouped() const { return bool(m_section); }
    // The sections of a grouped model: the whole order given (a board shows its empty columns
    // too), then the other keys the rows shown have, by name. Empty when not grouped.
    QStringList sections() const
    {
        if (!m_section)
            return {};
        QStringList out = m_order;
        QStringList extra;
        for (const T &row : m_rows) {
            const QString key = m_section(row);
            if (!m_order.contains(key) && !extra.contains(key))
                extra.append(key);
        }
        extra.sort();
        return out + extra;
    }
    // The section of the row shown at `index`; empty when not grouped.
    QString sectionOf(int index) const { return m_section ? m_section(m_rows.at(index)) : QString(); }
    // Where the rows of section `key` stand in rows(); count 0 when it has none.
    RowSpan rowsInSection(const QString &key) const
    {
        RowSpan span;
        if (!m_section)
            return span;
        for (int i = 0; i < m_rows.size(); ++i) {
            if (m_section(m_rows.at(i)) != key)
                continue;
            if (span.count == 0)
                span.first = i;
            ++span.count;
        }
        return span;
    }
    // Names each row (by its record's id) for upsert, remove, indexOfKey and follow. A further
    // page then leaves out the rows already loaded: an insert at the top moved the pages down.
    void setRowKey(RowKey key) { m_key = std::move(key); }
    // The index of the row shown with `key`; -1 when none shows or no row key is set.
    int indexOfKey(const QString &key) const { return indexIn(m_rows, key); }

    // Replaces the loaded row with the key of `row` in place, or inserts `row` at the top when
    // none has it and the row filter keeps it. A replaced row the filter now hides leaves the
    // rows shown; a hidden one it now keeps joins them where it was loaded. Needs a row key.
    void upsert(const T &row)
    {
        Q_ASSERT(m_key);
        if (!m_key)
            return;
        const QString key = m_key(row);
        noteEdit(key, row);
        if (isArranged()) {
            upsertArranged(key, row);
            return;
        }
        const bool keep = !m_filter || m_filter(row);
        const int loaded = indexIn(m_loaded, key);
        const int shown = indexIn(m_rows, key);
        if (loaded < 0) {
            if (!keep)
                return;
            m_loaded.prepend(row);
            m_rows.prepend(row);
            Q_EMIT rowsInserted(0, 1);
        } else {
            m_loaded[loaded] = row;
            if (shown >= 0 && keep) {
                m_rows[shown] = row;
                Q_EMIT rowsChanged(shown, 1);
            } else if (shown >= 0) {
                m_rows.removeAt(shown);
                Q_EMIT rowsRemoved(shown, 1);
            } else if (keep) {
                const int at = shownBefore(loaded);
                m_rows.insert(at, row);
                Q_EMIT rowsInserted(at, 1);
            }
        }
        rowsEdited();
    }
    // Takes the row with `key` out of the loaded rows (and the rows shown). Needs a row key.
    void remove(const QString &key)
    {
        Q_ASSERT(m_key);
        if (!m_key)
            return;
        noteEdit(key, std::nullopt);
        const int loaded = indexIn(m_loaded, key);
        if (loaded < 0)
            return;
        m_loaded.removeAt(loaded);
        const int shown = indexIn(m_rows, key);
        QStringList touched;
        if (shown >= 0) {
            if (m_section)
                touched << m_section(m_rows.at(shown));
            m_rows.removeAt(shown);
            Q_EMIT rowsRemoved(shown, 1);
        }
        if (!touched.isEmpty())
            Q_EMIT sectionsChanged(touched);
        rowsEdited();
    }
    // Upserts each record `feed` publishes and removes each id it removes, until the model or
    // the feed ends. Needs a row key.
    void follow(RecordFeed<T> &feed)
    {
        feed.onUpserted(this, [this](const T &row) { upsert(row); });
        feed.onRemoved(this, [this](const QString &key) { remove(key); });
    }

    // Shows `rows` as if a first page had brought them (for pictures without a backend).
    void showRowsForTesting(const QList<T> &rows, bool hasMore = false)
    {
        m_loaded = rows;
        m_rows = arranged(m_loaded);
        settleAsFirstPage(hasMore);
    }

protected:
    QCoro::Task<void> fetch(ListQuery query, quint64 generation) override
    {
        QPointer<ListModelBase> guard(this);
        // Copied so that nothing of the model is touched across the await.
        Fetch call = m_fetch;
        const int page = query.page;
        // What was written before a first page is asked for is in its answer and the pages after.
        const bool replaces = replacesRows(page);
        if (replaces)
            m_edits.clear();
        ++m_reading;
        std::optional<ListPage<T>> answer;
        QString failure;
        try {
            auto request = call(std::move(query), this);
            ListPage<T> got = co_await std::move(request);
            answer = std::move(got);
        } catch (const std::exception &e) {
            failure = failureTextForView(e);
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        if (!guard)
            co_return;
        const QList<Edit> edits = m_edits;
        if (--m_reading == 0)
            m_edits.clear();
        // Superseded by a newer query or refresh: the answer belongs to nobody.
        if (!isCurrent(generation))
            co_return;
        if (!answer) {
            pageFailed(page, failure);
            co_return;
        }
        const int first = int(m_rows.size());
        reapplyEdits(answer->items, edits);
        if (!replaces && m_key)
            dropLoaded(answer->items);
        if (replaces) {
            m_loaded = std::move(answer->items);
            m_rows = arranged(m_loaded);
        } else if (isArranged()) {
            m_loaded.append(answer->items);
            m_rows = arranged(m_loaded);
        } else {
            m_rows.append(filtered(answer->items));
            m_loaded.append(answer->items);
        }
        const int from = replaces ? 0 : first;
        pageArrived(page, answer->hasMore, from, int(m_rows.size()) - from, answer->pageCount,
                    !replaces && isArranged());
    }

private:
    // A row upserted (or, without one, removed) while a page was asked for. The edits kept are
    // those since the oldest page in flight was asked for, or since the last first page.
    struct Edit {
        QString key;
        std::optional<T> row;
    };

    bool isArranged() const { return m_less || m_section; }

    // Where a section goes: its place in the order, after the order for any other.
    int rankOf(const QString &section) const
    {
        const int at = int(m_order.indexOf(section));
        return at < 0 ? int(m_order.size()) : at;
    }

    // The rows shown: `rows` the filter keeps, by section and then by the sort.
    QList<T> arranged(const QList<T> &rows) const
    {
        QList<T> out = filtered(rows);
        if (!isArranged())
            return out;
        std::stable_sort(out.begin(), out.end(), [this](const T &a, const T &b) {
            if (m_section) {
                const QString sa = m_section(a);
                const QString sb = m_section(b);
                if (sa != sb) {
                    const int ra = rankOf(sa);
                    const int rb = rankOf(sb);
                    return ra != rb ? ra < rb : sa < sb;
                }
            }
            return m_less && m_less(a, b);
        });
        return out;
    }

    // An upsert under a sort or grouping: the rows are arranged again, and the row's move (from
    // where it showed to where it shows now) is what is emitted; the other rows keep their order.
    void upsertArranged(const QString &key, const T &row)
    {
        const int loaded = indexIn(m_loaded, key);
        const int before = indexIn(m_rows, key);
        QStringList touched;
        if (m_section && before >= 0)
            touched << m_section(m_rows.at(before));
        if (loaded >= 0)
            m_loaded[loaded] = row;
        else if (!m_filter || m_filter(row))
            m_loaded.prepend(row);
        else
            return;
        m_rows = arranged(m_loaded);
        const int after = indexIn(m_rows, key);
        if (m_section && after >= 0 && !touched.contains(m_section(row)))
            touched << m_section(row);
        if (before >= 0 && after == before) {
            Q_EMIT rowsChanged(after, 1);
        } else {
            if (before >= 0)
                Q_EMIT rowsRemoved(before, 1);
            if (after >= 0)
                Q_EMIT rowsInserted(after, 1);
        }
        if (!touched.isEmpty())
            Q_EMIT sectionsChanged(touched);
        rowsEdited();
    }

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

    int indexIn(const QList<T> &rows, const QString &key) const
    {
        if (!m_key)
            return -1;
        for (int i = 0; i < rows.size(); ++i) {
            if (m_key(rows.at(i)) == key)
                return i;
        }
        return -1;
    }
    // How many rows shown come before the loaded row at `loadedIndex`: the rows shown are the
    // loaded ones in their order, less those the filter hides.
    int shownBefore(int loadedIndex) const
    {
        int at = 0;
        for (int i = 0; i < loadedIndex && at < m_rows.size(); ++i) {
            if (m_key(m_loaded.at(i)) == m_key(m_rows.at(at)))
                ++at;
        }
        return at;
    }
    void dropLoaded(QList<T> &items) const
    {
        QSet<QString> known;
        for (const T &row : m_loaded)
            known.insert(m_key(row));
        items.removeIf([&](const T &row) { return known.contains(m_key(row)); });
    }

    // Only an answer still to come may predate the write.
    void noteEdit(const QString &key, std::optional<T> row)
    {
        if (m_reading > 0)
            m_edits.append({key, std::move(row)});
    }
    // The writes confirmed while the page was asked for, again on its answer, which may predate
    // them. The rows they created go on top, as upsert put them (a further page then leaves them
    // out as rows already loaded).
    void reapplyEdits(QList<T> &items, const QList<Edit> &edits) const
    {
        for (const Edit &edit : edits) {
            const int at = indexIn(items, edit.key);
            if (!edit.row) {
                if (at >= 0)
                    items.removeAt(at);
            } else if (at >= 0) {
                items[at] = *edit.row;
            } else if (!m_filter || m_filter(*edit.row)) {
                items.prepend(*edit.row);
            }
        }
    }

    Fetch m_fetch;
    RowFilter m_filter;
    RowKey m_key;
    LessThan m_less;
    Section m_section;
    QStringList m_order;
    QList<Edit> m_edits;
    int m_reading = 0; // pages asked for and not answered yet
    QList<T> m_loaded;
    QList<T> m_rows;
};

} // namespace solmek
