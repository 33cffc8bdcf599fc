#pragma once

#include "view_models/list_model_base.h"

#include <QAccessible>
#include <QMargins>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace solmek {

class CircularLoader;
class PrimaryButton;
class VirtualRowViewport;

// One state's view inside the frame (the skeleton, the empty view, the error view), named and
// given a role for assistive technology.
class ListPageFrameState : public QWidget {
    Q_OBJECT
public:
    ListPageFrameState(QAccessible::Role role, bool busy, QWidget *parent = nullptr);

    QAccessible::Role role() const { return m_role; }
    bool isBusy() const { return m_busy; }

private:
    QAccessible::Role m_role;
    bool m_busy;
};

// The frame of a list or record page over a ListModel: the skeleton while the first page
// loads, the empty view, the error text with "Retry", and the list itself, virtualised, with
// a loading row while a further page loads, the next page asked for near the end, and a
// refresh when the list is pulled down past its top. The page gives the rows and the texts.
// A row the model inserts, replaces or removes by key is built (or dropped) alone; the other
// built rows keep their widgets.
class ListPageFrame : public QWidget {
    Q_OBJECT
public:
    using RowBuilder = std::function<QWidget *(int index)>;
    using ViewBuilder = std::function<QWidget *()>;
    // The error view for `failure`; `retry` asks the model again for the page that failed.
    using ErrorViewBuilder = std::function<QWidget *(const QString &failure, std::function<void()> retry)>;

    struct Texts {
        QString list;    // the list's accessible name
        QString loading; // the skeleton's accessible name
        QString empty;   // the empty view's text (or its name, when the page builds it)
        // The error view's heading above the failure; none: a failure shows what was loaded.
        std::optional<QString> error;
        QString retry = QStringLiteral("Retry");
        QString loadingMore = QStringLiteral("Loading more");
        QString refreshing = QStringLiteral("Refreshing");
    };

    struct Options {
        QMargins padding;
        // Rows at most this wide, centred, on an expanded window; 0: the full width.
        int maxRowWidth = 0;
        int sidePadding = 0;
        ViewBuilder skeleton;   // the whole skeleton view; rows of bars when absent
        ViewBuilder emptyView;  // a label with the empty text when absent
        ViewBuilder loadingRow; // the last row while a further page loads
        // The whole error view, built anew for each failure it shows; the heading, the failure
        // and the retry button when absent (failureLabel() and retryButton() are then null).
        ErrorViewBuilder errorView;
        bool pullToRefresh = true;
        qreal loadMoreThreshold = 0.8;
        // A row's identity; when set, a new row filter keeps the widgets of the rows that stay.
        std::function<QString(int index)> rowKey;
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
    QWidget *errorView() const { return m_error; }
    QLabel *emptyLabel() const { return m_emptyLabel; }
    QLabel *failureLabel() const { return m_failureLabel; }
    PrimaryButton *retryButton() const { return m_retry; }
    CircularLoader *refreshIndicator() const { return m_indicator; }

    // Changes the default empty view's text (and the empty view's name).
    void setEmptyText(const QString &text);
    // What a pull does: the model's refresh.
    void refresh();
    bool isRefreshing() const;
    // Rows of the list shown, the loading row aside.
    int rowsShown() const { return m_rowsShown; }

Q_SIGNALS:
    // The shown view changed.
    void viewChanged(solmek::ListPageFrame::View view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildRow(int index);
    void syncRows(bool reset, int firstChanged);
    void syncView();
    void showFailure(const QString &failure);
    void onScroll();
    int wantedRows() const;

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
    ListPageFrameState *m_error = nullptr;
    QLabel *m_errorTitle = nullptr;
    QLabel *m_failureLabel = nullptr;
    PrimaryButton *m_retry = nullptr;
    QWidget *m_errorContent = nullptr; // built by Options::errorView
    std::optional<QString> m_errorBuiltFor;
    CircularLoader *m_indicator = nullptr;
    int m_rowsShown = 0;
    int m_pulled = 0;
    std::optional<View> m_lastView;
};

} // namespace solmek
