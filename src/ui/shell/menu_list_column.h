#pragma once

#include "kit/kit_button.h"
#include "shell/menu_data.h"

#include <QPointer>
#include <QUrlQuery>
#include <QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class AssetIcon;
class ElidedText;
class TeamContextViewModel;

// One menu entry: its icon, its label and its badge (or trailing view), highlighted while the
// location is the entry's. Reported to assistive technology as a button that can be the
// selected one, named by its label and its count.
class MenuItemTile : public KitButton {
    Q_OBJECT
public:
    MenuItemTile(const MenuItem &item, bool selected, int count, QWidget *parent = nullptr);

    const MenuItem &item() const { return m_item; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    // The badge's count, 0 when none shows.
    int badgeCount() const { return m_count; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void stateChanged() override;

private:
    void activate();
    void refreshLook();

    MenuItem m_item;
    bool m_selected;
    int m_count;
    AssetIcon *m_icon = nullptr;
    ElidedText *m_label = nullptr;
};

// The 280 px middle column of a menu mode: titled sections of tiles, filtered by the team
// member's permissions and rebuilt whenever the counts, the team or the location change.
class MenuListColumn : public QWidget {
    Q_OBJECT
public:
    static constexpr int columnWidth = 280;
    using SectionsSource = std::function<QList<MenuSection>()>;

    explicit MenuListColumn(QList<MenuSection> sections, QWidget *parent = nullptr);
    // The sections are asked again on every rebuild.
    explicit MenuListColumn(SectionsSource sections, QWidget *parent = nullptr);

    // Keeps the items without a permission or with one the member holds (every item in the
    // user's own workspace), and the sections left with at least one item; order kept.
    static QList<MenuSection> filterByPermission(const TeamContextViewModel *team, const QList<MenuSection> &sections);

    void setLocation(const QString &path, const QUrlQuery &query = {});
    QString path() const { return m_path; }

    QList<MenuItemTile *> tiles() const;
    // What the column shows, top to bottom: "section:<title>", "item:<label>" with "*" when
    // highlighted and "=<count>" when a badge shows.
    QStringList rowsForTesting() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void init();
    void rebuild();

    SectionsSource m_sections;
    QPointer<TeamContextViewModel> m_team;
    QString m_path;
    QUrlQuery m_query;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
};

// The setup menu, its tracking section extended by one item per input-stream provider with a
// count once the counts have loaded.
class SetupMenuColumn : public MenuListColumn {
    Q_OBJECT
public:
    explicit SetupMenuColumn(QWidget *parent = nullptr);
};

} // namespace solmek
