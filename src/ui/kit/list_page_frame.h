#pragma once

#include "kit/list_page_frame_state.h"
#include "view_models/list_model_base.h"

#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;
class QTimer;

namespace solmek {

class CircularLoader;
class CleanButton;
class ElegantEmptyState;
class PageErrorView;
class PageSearchField;
class PrimaryButton;
class VirtualRowViewport;

// The frame of a list page over a ListModel: the skeleton while the first page loads, the
// empty view, the error text with "Retry", and the list itself, virtualised, with a loading
// row while a further page loads, the next page asked for near the end, and a refresh when
// the list is pulled down past its top. A further page that fails keeps the rows and ends the
// list with one "Retry" row; scrolling asks nothing until it is pressed. The page gives the
// rows and the texts.
//
// Optional parts, each off unless its Options say so:
// - a search field above the list (Options::searchField): typing sets the model's search
//   once the typing pauses for searchDelayMs; clearing it (or only spaces) sets it empty at once;
// - an empty view from an icon, a title, a line and an action button (Options::emptyTitle …),
//   built from ElegantEmptyState; Options::emptyView still takes precedence;
// - placeholder rows shaped like the page's rows while the first page loads
//   (Options::placeholderRow, placeholderRows of them) in place of the default bars;
// - for a page-numbered model (ListModelBase::Paging::numbered), a pager row under the list:
//   "Previous", "Page N of M", "Next", shown once the model knows of more than one page.
// The rows follow the model's row signals: a reset or a new page builds rows again, and an
// upsert or remove (ListModel's rowsInserted / rowsRemoved / rowsChanged, a sorted row's move
// as a remove and an insert) rebuilds only the rows it names.
// For a record's page (one record by id), see RecordPageFrame.
class ListPageFrame : public QWidget {
    Q_OBJECT
public:
    using RowBuilder = std::function<QWidget *(int index)>;
    using ViewBuilder = std::function<QWidget *()>;
    // A page's own error view for `failure`, whose button calls `retry`.
    using ErrorViewBuilder = std::function<QWidget *(const QString &failure, std::function<void()> retry)>;

    struct Texts {
        QString list;    // the list's accessible name
        QString loading; // the skeleton's accessible name
        QString empty;   // the empty view's text (or its name, when the page builds it)
        // The error view's heading above the failure; none: a failure shows what was loaded.
        std::optional<QString> error;
        QString retry = QStringLiteral("Retry");
        QString loadingMore = QStringLiteral("Loading more");
        QString retryMore = QStringLiteral("Retry"); // the last row's button after a further page failed
        QString refreshing = QStringLiteral("Refreshing");
        QString search = QStringLiteral("Search"); // the search field's accessible name
        QString searchHint;                        // its placeholder; none: the name
        QString previousPage = QStringLiteral("Previous");
        QString nextPage = QStringLiteral("Next");
        QString pageOf = QStringLiteral("Page %1 of %2"); // the current page, the page count
    };

    struct Options {
        QMargins padding;
        // Rows at most this wide, centred, on an expanded window; 0: the full width.
        int maxRowWidth = 0;
        int sidePadding = 0;
        ViewBuilder skeleton;   // the whole skeleton view; rows of bars when absent
        ViewBuilder emptyView;  // a label with the empty text when absent
        ViewBuilder loadingRow; // the last row while a further page loads
        bool pullToRefresh = true;
        // What a pull does (a page whose pull reloads more than this list); none: the model's refresh.
        std::function<void()> onPull;
        qreal loadMoreThreshold = 0.8;
        // Asks for the next page within this many pixels of the end, in place of the threshold.
        int loadMoreDistance = 0;
        // A further page that fails shows nothing: no "Retry" row, and the next scroll asks again.
        bool quietFurtherFailure = false;
        // Asks for further pages while the rows do not fill the view: after each page and when
        // the view grows, not only on a scroll.
        bool fillView = false;
        // A row's identity; when set, a new row filter keeps the widgets of the rows that stay.
        std::function<QString(int index)> rowKey;

        // A search field above the list bound to the model's search, after this pause.
        bool searchField = false;
        int searchDelayMs = 300;

        // The empty view from parts, when emptyView is not given and emptyTitle is: the glyph
        // (of the icon font; 0: the kit's default), the title, a line under it, and a button
        // with emptyActionLabel running emptyAction when both are given.
        char32_t emptyIcon = 0;
        QString emptyTitle;
        std::optional<QString> emptyLine;
        QString emptyActionLabel;
        std::function<void()> emptyAction;

        // One placeholder row shaped like the page's rows, shown placeholderRows times while
        // the first page loads; ignored when `skeleton` is given.
        ViewBuilder placeholderRow;
        int placeholderRows = 5;

        // The whole error view, built again for each new failure; failureLabel() and
        // retryButton() are then null. None: the heading, the failure and "Retry".
        ErrorViewBuilder errorView;
    };

    enum class View { skeleton, empty, error, list };

    // Wheel travel up past the top that counts as a pull (three notches).
    static constexpr int pullDistance = 360;

    ListPageFrame(ListModelBase *model, RowBuilder rows, Texts texts, Options options, QWidget *parent = nullptr);
    ~ListPageFrame() override;

    ListModelBase *model() const { return m_model; }
    VirtualRowViewport *viewport() const { return m_viewport; }
    View shownView() const;
    QWidget *skeletonView() const { return m_skeleton; }
    QWidget *emptyView() const { return m_emptyContent; }
    QWidget *errorView() const;
    QLabel *emptyLabel() const { return m_emptyLabel; }
    // The empty view built from Options::emptyTitle …, and its action button; null otherwise.
    ElegantEmptyState *emptyState() const { return m_emptyState; }
    PrimaryButton *emptyActionButton() const;
    QLabel *failureLabel() const;
    PrimaryButton *retryButton() const;
    CircularLoader *refreshIndicator() const { return m_indicator; }
    // The "Retry" of the last row after a further page failed; null while none shows.
    CleanButton *retryMoreButton() const;
    // The search field (Options::searchField); null without one.
    PageSearchField *searchField() const { return m_search; }
    // The pager row of a page-numbered model and its parts.
    QWidget *pager() const { return m_pager; }
    CleanButton *previousPageButton() const { return m_previousPage; }
    CleanButton *nextPageButton() const { return m_nextPage; }
    QLabel *pageLabel() const { return m_pageLabel; }

    // Changes the default empty view's text (and the empty view's name).
    void setEmptyText(const QString &text);
    // What a pull does: Options::onPull, else the model's refresh.
    void refresh();
    bool isRefreshing() const;
    // Asks for the next page when the list shows its end (or is not full): after a page came,
    // or the list grew taller.
    void loadMoreIfNearEnd();
    // Rows of the list shown, the loading row aside.
    int rowsShown() const { return m_rowsShown; }
    // The rows built while the list shows, in order; none in another view.
    QList<QWidget *> builtRowWidgets() const;
    // The first widget of type W inside each of those rows (a row's card, say).
    template <typename W>
    QList<W *> builtRowsOf() const
    {
        QList<W *> out;
        for (QWidget *row : builtRowWidgets()) {
            if (auto *found = row->findChild<W *>())
                out.append(found);
        }
        return out;
    }

Q_SIGNALS:
    // The shown view changed.
    void viewChanged(solmek::ListPageFrame::View view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildRow(int index);
    void syncRows(bool reset, int firstChanged);
    void syncView();
    void syncPager();
    void showFailure(const QString &failure);
    void onScroll();
    bool nearEnd() const;
    // Whether the model sits on a further page that failed and that a scroll may ask again.
    bool quietlyFailed() const;
    void fillIfShort();
    int wantedRows() const;
    // What ends the list after its rows: a loading row, a retry row, or nothing.
    enum class Tail { none, loading, retry };
    Tail tail() const;
    QWidget *buildRetryRow();
    QWidget *buildSkeleton() const;
    QWidget *buildEmptyContent();
    QWidget *buildPager();
    void buildSearch(QLayout *column);
    // The stack's views after the skeleton, in stack order.
    void buildListView();
    void buildEmptyView();
    void buildErrorViews();
    void connectScrolling();
    void connectModel();

    ListModelBase *m_model;
    RowBuilder m_rows;
    Texts m_texts;
    Options m_options;
    QStackedLayout *m_stack = nullptr;
    VirtualRowViewport *m_viewport = nullptr;
    ListPageFrameState *m_skeleton = nullptr;
    ListPageFrameState *m_empty = nullptr;
    QWidget *m_emptyContent = nullptr;
    QLabel *m_emptyLabel = nullptr;
    ElegantEmptyState *m_emptyState = nullptr;
    PageErrorView *m_error = nullptr;
    ListPageFrameState *m_customError = nullptr; // holds what Options::errorView built
    QWidget *m_errorContent = nullptr;
    std::optional<QString> m_errorBuiltFor;
    CircularLoader *m_indicator = nullptr;
    QWidget *m_stackHost = nullptr;
    PageSearchField *m_search = nullptr;
    QTimer *m_searchTimer = nullptr;
    QWidget *m_pager = nullptr;
    CleanButton *m_previousPage = nullptr;
    CleanButton *m_nextPage = nullptr;
    QLabel *m_pageLabel = nullptr;
    int m_rowsShown = 0;
    Tail m_tailShown = Tail::none;
    QPointer<CleanButton> m_retryMore;
    int m_pulled = 0;
    std::optional<View> m_lastView;
};

} // namespace solmek
