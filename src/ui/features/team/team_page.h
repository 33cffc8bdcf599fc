#pragma once

#include "kit/wheel_pull.h"

#include "models/team_member.h"
#include "shell/app_scaffold.h"
#include "view_models/list_model.h"

#include <QList>
#include <QPointer>

class QGridLayout;
class QHBoxLayout;
class QScrollArea;
class QStackedLayout;

namespace solmek {

class CoreServices;
struct TeamPagesStyle;
class PrimaryButton;
class TeamMemberCard;
class TeamStatCard;

// "/team": the members of the team in pages of 20, asked for as the list nears its end, with
// counts by role above them; one column, two from 840 px. A refresh starts a new list, so a
// further page asked for before it is dropped.
class TeamPage : public AppScaffold {
    Q_OBJECT
public:
    enum class Shown { skeleton, content, empty, error };

    explicit TeamPage(CoreServices &services, QWidget *parent = nullptr);
    // Pages from `fetch` in place of the team service (pictures and tests).
    TeamPage(CoreServices &services, ListModel<TeamMember>::Fetch fetch, QWidget *parent = nullptr);
    ~TeamPage() override;

    Shown shown() const;
    ListModel<TeamMember> &members() { return *m_members; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QList<TeamStatCard *> statCards() const;
    QList<TeamMemberCard *> memberCards() const { return m_cards; }
    int columns() const { return m_columns; }
    PrimaryButton *retryButton() const { return m_retry; }
    QWidget *loadingMoreRow() const { return m_loadingMore; }

    // The first page afresh, the skeleton meanwhile (the pull and "Try Again").
    void reload();

Q_SIGNALS:
    // The shown view or the list changed.
    void contentChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The page's views, in stack order, and the model's wiring.
    void buildSkeleton(QWidget *body);
    void buildList(QWidget *body);
    void buildEmptyView(QWidget *body, const TeamPagesStyle &style);
    void buildErrorView(QWidget *body, const TeamPagesStyle &style);
    void connectModel();
    void sync();
    void rebuildStats();
    void resetCards();
    void rebuildCards();
    void replaceCards(int first, int count);
    void appendCards(int first);
    void placeCards();
    void loadMoreIfNearEnd();
    void scheduleFillCheck();

    ListModel<TeamMember> *m_members = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QHBoxLayout *m_statRow = nullptr;
    QGridLayout *m_grid = nullptr;
    QWidget *m_loadingMore = nullptr;
    PrimaryButton *m_retry = nullptr;
    QList<TeamMemberCard *> m_cards;
    int m_columns = 1;
    bool m_fillCheckQueued = false;
    WheelPull m_pull;
};

} // namespace solmek
