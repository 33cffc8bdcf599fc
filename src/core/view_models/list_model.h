#pragma once

#include "view_models/list_model_base.h"
#include "view_models/record_feed.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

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
// With a row key, rows are updated in place by key from what writes answered.
template <typename T>
class ListModel : public ListModelBase {
public:
    using Fetch = std::function<QCoro::Task<ListPage<T>>(ListQuery query, QObject *owner)>;
    using RowFilter = std::function<bool(const T &row)>;
    using RowKey = std::function<QString(const T &row)>;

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
        if (shown >= 0) {
            m_rows.removeAt(shown);
            Q_EMIT rowsRemoved(shown, 1);
        }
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
        // What was written before a first page is asked for is in its answer and the pages after.
        if (page == 1)
            m_edits.clear();
        ++m_reading;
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
        if (page != 1 && m_key)
            dropLoaded(answer->items);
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
    // A row upserted (or, without one, removed) while a page was asked for. The edits kept are
    // those since the oldest page in flight was asked for, or since the last first page.
    struct Edit {
        QString key;
        std::optional<T> row;
    };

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
    QList<Edit> m_edits;
    int m_reading = 0; // pages asked for and not answered yet
    QList<T> m_loaded;
    QList<T> m_rows;
};

} // namespace solmek
