#pragma once

#include "kit/centered_list_view.h"
#include "kit/list_page_frame.h"
#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class CircularLoader;
class ElegantCard;
class ElegantListControls;

// Runs a refresh when the list it holds is pulled down: wheel turns upwards past the top of the
// list add up, and enough of them start `onRefresh` (one at a time, with a ring at the top).
class PullToRefreshArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int pullDistance = 360;
    static constexpr qreal indicatorStroke = 2.5;

    PullToRefreshArea(QAbstractScrollArea *content, std::function<QCoro::Task<void>()> onRefresh,
                      QWidget *parent = nullptr);

    QAbstractScrollArea *content() const { return m_content; }
    bool isRefreshing() const { return m_refreshing; }
    CircularLoader *indicator() const { return m_indicator; }
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> run();

    QAbstractScrollArea *m_content = nullptr;
    std::function<QCoro::Task<void>()> m_onRefresh;
    CircularLoader *m_indicator = nullptr;
    int m_pulled = 0;
    bool m_refreshing = false;
};

// A list page of the setup pages: an introduction card, optional list controls, a list that
// reloads when pulled down, a loading skeleton and an error card.
class SetupListPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int skeletonGap = 12;

    struct Inputs {
        QString title;
        QString introId;
        QString introKicker;
        QString introTitle;
        QString introDescription;
        std::optional<QString> introExample;
        std::function<QCoro::Task<void>()> onRefresh;
        bool isLoading = false;
        std::optional<QString> error;
        int itemCount = 0;
        CenteredListView::ItemBuilder itemBuilder;
        int skeletonCount = 3;
        ElegantListControls *controls = nullptr; // the page takes ownership
        bool showControls = true;
    };

    enum class Shown { skeleton, list, error };

    explicit SetupListPage(Inputs inputs, QWidget *parent = nullptr);

    // A new state of the page's data; the controls stay the same widget.
    void setLoading(bool loading);
    void setError(const std::optional<QString> &error);
    void setItemCount(int count);
    void setShowControls(bool show);

    const Inputs &listInputs() const { return m_list; }
    Shown shown() const;
    bool controlsShown() const;
    PullToRefreshArea *refreshArea() const { return m_refreshArea; }
    // The list, the skeleton's list or the error's list, whichever is shown.
    CenteredListView *shownList() const { return m_shownList; }
    ElegantCard *errorCard() const { return m_errorCard; }

    static QMargins listPadding() { return {16, 16, 16, 32}; }
    // A card list's frame options: the list padding, cards at most `maxRowWidth` wide with
    // `sideRoom` beside them.
    static ListPageFrame::Options cardListOptions(int maxRowWidth, int sideRoom);
    // "Nothing matches your search." under a list's search, hidden until a search finds nothing.
    static QLabel *noMatchLine(const QString &objectName, QWidget *parent);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildBody();
    // The controls' margins follow the window: a page built wide keeps none once narrowed.
    void placeControls();
    CenteredListView *buildSkeleton();
    CenteredListView *buildError();

    Inputs m_list;
    QWidget *m_bodyHost = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    QWidget *m_controlsSlot = nullptr;
    PullToRefreshArea *m_refreshArea = nullptr;
    CenteredListView *m_shownList = nullptr;
    ElegantCard *m_errorCard = nullptr;
};

} // namespace solmek
