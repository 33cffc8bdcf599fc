#pragma once

#include "models/paginated_response.h"
#include "models/pagination_params.h"

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QStackedLayout;

namespace solmek {

class VirtualRowViewport;

enum class PaginationState { initial, loading, loaded, error };

// What a page gives the list besides its fetch and row builder.
struct PaginatedListOptions {
    int pageSize = 20;
    qreal loadMoreThreshold = 0.8;
    int skeletonCount = 5;
    QMargins padding;
    std::function<QWidget *()> skeletonBuilder;
    // Shown instead of the list when page 1 had no items; the list takes ownership.
    QWidget *emptyView = nullptr;
    // Builds the error view from the failure and the retry; FriendlyErrorView when absent.
    std::function<QWidget *(std::exception_ptr, std::function<void()> retry)> errorBuilder;
};

// The kit's infinite list: loads page 1 when built (skeleton rows meanwhile), the next page
// as the user scrolls past the threshold, reloads on refresh, and shows the page's empty
// view or an error view with a retry. Only the rows in view exist as widgets.
class PaginatedListViewBase : public QWidget {
    Q_OBJECT
public:
    ~PaginatedListViewBase() override;

    PaginationState state() const { return m_state; }
    std::optional<PaginationMeta> meta() const { return m_meta; }
    std::exception_ptr error() const { return m_error; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    bool hasReachedEnd() const { return m_hasReachedEnd; }
    virtual int itemCount() const = 0;

    // Pull-to-refresh: the skeleton, then a fresh page 1 (earlier pages are dropped).
    QCoro::Task<void> refresh();
    // Reloads page 1 (what the error view's retry does).
    void retry();

    VirtualRowViewport *listViewport() const { return m_viewport; }
    // What is shown now: the skeleton, error, empty or list view.
    QWidget *currentView() const;
    QWidget *skeletonView() const { return m_skeleton; }
    QWidget *errorView() const { return m_errorView; }
    QWidget *emptyView() const { return m_emptyView; }
    // Width of a row for an available width; none means the full width.
    std::optional<int> rowContentWidth(int available) const;

Q_SIGNALS:
    void stateChanged(PaginationState state);
    void itemsChanged(int count);

protected:
    struct ErasedPage {
        PaginationMeta meta;
        int count = 0;
        std::shared_ptr<void> items;
    };

    explicit PaginatedListViewBase(PaginatedListOptions options, QWidget *parent);
    // Starts the first load; called by the typed view once it is complete.
    void start();

    virtual QCoro::Task<ErasedPage> fetchErased(PaginationParams params) = 0;
    virtual void storePage(const ErasedPage &page, bool append) = 0;
    virtual QWidget *buildItemRow(int index) = 0;
    virtual void reportItemsChanged() = 0;

    void keyPressEvent(QKeyEvent *event) override;

private:
    QCoro::Task<void> loadInitialPage();
    QCoro::Task<void> loadNextPage();
    void onScroll();
    void showCurrentState();
    QWidget *buildRow(int index);
    void buildSkeleton();

    PaginatedListOptions m_options;
    PaginationState m_state = PaginationState::initial;
    std::optional<PaginationMeta> m_meta;
    std::exception_ptr m_error;
    bool m_isLoadingMore = false;
    bool m_hasReachedEnd = false;
    // Raised by every first-page load; a next page that started under an older generation
    // belongs to a list that is gone and is dropped.
    quint64 m_generation = 0;
    int m_pullDelta = 0;

    QStackedLayout *m_stack = nullptr;
    VirtualRowViewport *m_viewport = nullptr;
    QWidget *m_skeleton = nullptr;
    QPointer<QWidget> m_errorView;
    QWidget *m_emptyView = nullptr;
    QWidget *m_emptyHolder = nullptr;
};

template <typename T>
class PaginatedListView : public PaginatedListViewBase {
public:
    using FetchPage = std::function<QCoro::Task<PaginatedResponse<T>>(PaginationParams)>;
    using ItemBuilder = std::function<QWidget *(const T &item, int index)>;
    using ItemsChanged = std::function<void(const QList<T> &items)>;

    PaginatedListView(FetchPage fetchPage, ItemBuilder itemBuilder, PaginatedListOptions options = {},
                      ItemsChanged onItemsChanged = {}, QWidget *parent = nullptr)
        : PaginatedListViewBase(std::move(options), parent),
          m_fetchPage(std::move(fetchPage)),
          m_itemBuilder(std::move(itemBuilder)),
          m_onItemsChanged(std::move(onItemsChanged))
    {
        start();
    }

    const QList<T> &items() const { return m_items; }
    int itemCount() const override { return int(m_items.size()); }

protected:
    QCoro::Task<ErasedPage> fetchErased(PaginationParams params) override
    {
        // Copied so that nothing of the view is touched after the await.
        FetchPage fetch = m_fetchPage;
        PaginatedResponse<T> response = co_await fetch(params);
        ErasedPage page;
        page.meta = response.pagination;
        page.count = int(response.items.size());
        page.items = std::make_shared<QList<T>>(std::move(response.items));
        co_return page;
    }
    void storePage(const ErasedPage &page, bool append) override
    {
        const auto &items = *std::static_pointer_cast<QList<T>>(page.items);
        if (append)
            m_items.append(items);
        else
            m_items = items;
    }
    QWidget *buildItemRow(int index) override { return m_itemBuilder(m_items.at(index), index); }
    void reportItemsChanged() override
    {
        if (m_onItemsChanged)
            m_onItemsChanged(m_items);
    }

private:
    FetchPage m_fetchPage;
    ItemBuilder m_itemBuilder;
    ItemsChanged m_onItemsChanged;
    QList<T> m_items;
};

} // namespace solmek
