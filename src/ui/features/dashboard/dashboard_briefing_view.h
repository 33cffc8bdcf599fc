#pragma once

#include "features/dashboard/briefing_rules.h"
#include "models/home_widget.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

enum class BriefingTimeWindow { today, yesterday, lastWeek, lastMonth };

// The briefing: "Right now" for the hero card, the bands "What needs you" and "What I'm
// watching" with one row per card, and "Where you stand" for the goals. A row opens in place
// into tabs whose "Today" is the card's full tile.
class DashboardBriefingView : public QWidget {
    Q_OBJECT
public:
    using TileBuilder = std::function<QWidget *(const HomeWidget &, QWidget *parent)>;

    DashboardBriefingView(QList<HomeWidget> cards, std::function<void(const QString &)> openRoute,
                          TileBuilder tileBuilder, QWidget *parent = nullptr);

    void setCards(QList<HomeWidget> cards);
    // New cards where only those of `changed` differ: when the hero, the bands and the colours
    // stay, only the parts showing those cards are built again; otherwise all of it.
    void updateCards(QList<HomeWidget> cards, const QSet<QString> &changed);
    // How many parts (hero, rows, open row, goals) the last update built.
    int lastRebuildCount() const { return m_rebuilt; }
    const std::optional<QString> &expandedId() const { return m_expanded; }
    void toggleExpanded(const QString &cardId);
    // The active window of the open row.
    BriefingTimeWindow activeWindow() const { return m_window; }
    void selectWindow(BriefingTimeWindow window);
    // The time the goal rows count their days to the horizon from (tests set it).
    static std::function<QDateTime()> &briefingClock();

private:
    // What the cards show where: the hero, the rows of the two bands, the goals and the colours.
    struct Plan {
        int hero = -1;
        int goals = -1;
        QList<BriefingRules::RailEntry> waiting;
        QList<BriefingRules::RailEntry> watching;
        QHash<QString, QColor> colors;
    };

    Plan planFor(const QList<HomeWidget> &cards) const;
    bool sameShape(const Plan &a, const QList<HomeWidget> &aCards, const Plan &b) const;
    void rebuild();
    void replacePart(QPointer<QWidget> &slot, QWidget *made);
    QWidget *buildHero(const HomeWidget &hero);
    QWidget *buildBand(const QString &title, const QList<BriefingRules::RailEntry> &entries);
    QWidget *buildRow(const BriefingRules::RailEntry &entry, QWidget *band);
    QWidget *buildExpanded(const HomeWidget &card);
    QWidget *buildGoals(const HomeWidget &goals);
    // The subject's latest report when the goal anchors one, else the goal's own route.
    QCoro::Task<void> openGoal(HomeWidgetPreviewItem row);

    QList<HomeWidget> m_cards;
    std::function<void(const QString &)> m_openRoute;
    TileBuilder m_tileBuilder;
    std::optional<QString> m_expanded;
    BriefingTimeWindow m_window = BriefingTimeWindow::today;
    Plan m_plan;
    int m_rebuilt = 0;
    QPointer<QWidget> m_hero;
    QPointer<QWidget> m_goals;
    QPointer<QWidget> m_open;
    QHash<QString, QPointer<QWidget>> m_rows;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace solmek
