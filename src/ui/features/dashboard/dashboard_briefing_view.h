#pragma once

#include "features/dashboard/briefing_rules.h"
#include "models/home_widget.h"

#include <QColor>
#include <QHash>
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
    const std::optional<QString> &expandedId() const { return m_expanded; }
    void toggleExpanded(const QString &cardId);
    // The active window of the open row.
    BriefingTimeWindow activeWindow() const { return m_window; }
    void selectWindow(BriefingTimeWindow window);

private:
    void rebuild();
    QWidget *buildHero(const HomeWidget &hero);
    QWidget *buildBand(const QString &title, const QList<BriefingRules::RailEntry> &entries);
    QWidget *buildExpanded(const HomeWidget &card);
    QWidget *buildGoals(const HomeWidget &goals);

    QList<HomeWidget> m_cards;
    std::function<void(const QString &)> m_openRoute;
    TileBuilder m_tileBuilder;
    std::optional<QString> m_expanded;
    BriefingTimeWindow m_window = BriefingTimeWindow::today;
    QHash<QString, QColor> m_colors;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace solmek
