/*
 * Builds the menu column: titled sections of clickable tiles inside a scroll area, with one tile
 * highlighted by location. A rebuild asks the section source for its list, drops what the team
 * member may not see, and makes fresh tiles from the rest together with the current counts. A
 * change of counts or team leads to a rebuild, while a change of location only updates the
 * highlight on the existing tiles. Path and query are stored in the column, so tiles made later
 * start with the right highlight. A click runs the item's own action or else navigates to its
 * route.
 */
#include "shell/menu_list_column.h"

#include "kit/asset_icon.h"
#include "kit/box_painter.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/selectable_button_accessible.h"
#include "services/dashboard/menu_counts_bus.h"
#include "shell/menu_count_chip.h"
#include "theme/styles/shell_style.h"
#include "utils/role_based_navigation.h"
#include "view_models/permission_utils.h"
#include "view_models/team_context_view_model.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kIcon = 16;
constexpr int kTileRadius = 6;
constexpr int kTilePadX = 12;
constexpr int kTilePadY = 8;
constexpr int kColumnPadX = 8;
constexpr int kListTop = 8;
constexpr int kListBottom = 16;
constexpr int kSectionGap = 12;
// Equal to the tile's side padding, so a title's text and a tile's icon both start 8 + 12 = 20 px
// from the column's edge.
constexpr int kTitlePadX = 12;
constexpr int kTitlePadY = 8;
} // namespace

// Puts icon, label and an optional right-hand widget in one row. The widget from the item's
// factory wins over a count, and a count of 0 shows no chip.
MenuItemTile::MenuItemTile(const MenuItem &item, bool selected, int count, QWidget *parent)
    : KitButton(parent), m_item(item), m_selected(selected), m_count(count)
{
    SelectableButtonAccessible::mark(this);
    setObjectName(QStringLiteral("menuItemTile"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kTilePadX, kTilePadY, kTilePadX, kTilePadY);
    row->setSpacing(0);
    m_icon = new AssetIcon(item.iconAsset, kIcon, nullptr, this);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addSpacing(AppTheme::space12);
    m_label = new ElidedText(item.label, AppTheme::labelMedium(), nullptr, 1, this);
    // Lets mouse events fall through to the button, so a press on the text counts as a press on
    // the tile. The right-hand widget is treated the same way.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label, 1, Qt::AlignVCenter);
    QWidget *trailing = item.trailing ? item.trailing() : nullptr;
    if (!trailing && count > 0)
        trailing = new MenuCountChip(count);
    // A chip made by the item's own factory carries its own number, which replaces the one passed
    // in. The badge on screen, badgeCount() and the accessible name then agree. The cast yields
    // null for other widgets and for no widget.
    if (auto *chip = qobject_cast<MenuCountChip *>(trailing))
        m_count = chip->count();
    if (trailing) {
        // The tile takes ownership here, so the factory must return a new widget on each call, not
        // a shared one.
        trailing->setParent(this);
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addSpacing(AppTheme::space8);
        row->addWidget(trailing, 0, Qt::AlignVCenter);
    }
    // An item labelled "Reports" with a count of 3 is announced as "Reports, 3", and with 0 as
    // "Reports".
    setAccessibleName(m_count > 0 ? item.label + QStringLiteral(", ") + QString::number(m_count) : item.label);
    SelectableButtonAccessible::setSelected(this, selected);
    connect(this, &QAbstractButton::clicked, this, &MenuItemTile::activate);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &MenuItemTile::refreshLook);
    refreshLook();
}

// The early return spares unaffected tiles a restyle and repaint when setLocation runs over the
// whole column.
void MenuItemTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    refreshLook();
    update();
}

// An item with an action of its own never navigates, even if it also has a route.
void MenuItemTile::activate()
{
    if (m_item.onTap) {
        m_item.onTap(this);
        return;
    }
    RoleBasedNavigation::go(this, m_item.route);
}

void MenuItemTile::stateChanged()
{
    refreshLook();
    update();
}

// Reads the shell style anew on each call, so it has to run after a theme change as well as after
// a change of selection or button state. It sets icon and label only; the background is chosen in
// paintEvent.
void MenuItemTile::refreshLook()
{
    const ShellStyle style = ShellStyle::forWidget(this);
    if (m_selected) {
        m_icon->setColor(style.menuHighlightIcon);
        m_label->setTextStyle(style.menuItemSelected);
        m_label->setColorToken(&AppTheme::txtPrimary);
    } else {
        m_icon->setColorToken(&AppTheme::txtSecondary);
        m_label->setTextStyle(style.menuItem);
        m_label->setColorToken(&AppTheme::txtSecondary);
    }
}

// The selected fill takes precedence over the hover fill, and the focus ring is drawn last so that
// neither covers it.
void MenuItemTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (m_selected)
        paintRoundedBox(p, r, {.fill = ShellStyle::forWidget(this).menuHighlight, .radius = kTileRadius});
    else if (isHovered())
        paintRoundedBox(p, r, {.fill = AppTheme::bgCard(this), .radius = kTileRadius});
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kTileRadius, this);
}

// Wraps the fixed list in a function that returns a copy, so rebuild() has a single way to get its
// sections.
MenuListColumn::MenuListColumn(QList<MenuSection> sections, QWidget *parent)
    : QWidget(parent), m_sections([sections] { return sections; })
{
    init();
}

MenuListColumn::MenuListColumn(SectionsSource sections, QWidget *parent)
    : QWidget(parent), m_sections(std::move(sections))
{
    init();
}

// Shared by both constructors. m_sections must be set before this runs, because the first rebuild
// happens here.
void MenuListColumn::init()
{
    setObjectName(QStringLiteral("menuListColumn"));
    setFixedWidth(columnWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 1, 0); // room for the right border
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    MenuCountsBus &counts = MenuCountsBus::instance();
    // Connected before loading is requested, so a change reported during ensureLoaded() is not
    // missed. The rebuild at the end fills the column with whatever counts exist by then.
    connect(&counts, &MenuCountsBus::changed, this, &MenuListColumn::rebuild);
    counts.ensureLoaded();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    rebuild();
}

QList<MenuSection> MenuListColumn::filterByPermission(const TeamContextViewModel *team,
                                                      const QList<MenuSection> &sections)
{
    QList<MenuSection> kept;
    for (const MenuSection &section : sections) {
        MenuSection filtered{section.title, {}};
        for (const MenuItem &item : section.items) {
            if (!item.permission || PermissionUtils::hasPermission(team, *item.permission))
                filtered.items.append(item);
        }
        // A section with no item left is dropped whole, so no title stands above an empty space.
        if (!filtered.items.isEmpty())
            kept.append(filtered);
    }
    return kept;
}

void MenuListColumn::setLocation(const QString &path, const QUrlQuery &query)
{
    if (path == m_path && query == m_query)
        return;
    // Stored before the tiles are updated and kept for rebuild(), which computes the highlight of
    // new tiles from the same two values.
    m_path = path;
    m_query = query;
    // Only the highlight follows the location; the items stay as they are.
    for (MenuItemTile *tile : tiles())
        tile->setSelected(isMenuItemSelected(tile->item(), m_path, m_query));
}

// Looks the team up on each show, as the widget may have been placed elsewhere since it was built.
// The same team again means no rebuild; a different one moves the subscription first, so the old
// team no longer triggers rebuilds here.
void MenuListColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    if (team == m_team)
        return;
    if (m_team)
        disconnect(m_team, nullptr, this, nullptr);
    m_team = team;
    if (team)
        connect(team, &TeamContextViewModel::changed, this, &MenuListColumn::rebuild);
    rebuild();
}

// Replaces the whole content widget. Pointers obtained from tiles() are invalid afterwards, so
// callers must fetch them again.
void MenuListColumn::rebuild()
{
    // Read while the old content is still in place; the position is put back at the end so that a
    // count update doesn't throw the user to the top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    const ShellStyle style = ShellStyle::forWidget(this);
    const MenuCounts &counts = MenuCountsBus::instance().counts();
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(kColumnPadX, kListTop, kColumnPadX, kListBottom);
    column->setSpacing(0);
    // Until the first show m_team is null, so the team is looked up directly.
    const TeamContextViewModel *team = m_team ? m_team.data() : RoleBasedNavigation::teamContextOf(this);
    for (const MenuSection &section : filterByPermission(team, m_sections())) {
        auto *title = new ElegantSurfaceLabel(section.title, style.menuSectionTitle, &AppTheme::txtTertiary);
        title->setObjectName(QStringLiteral("menuSectionTitle"));
        title->setContentsMargins(kTitlePadX, kTitlePadY, kTitlePadX, kTitlePadY);
        column->addWidget(title);
        for (const MenuItem &item : section.items) {
            const bool selected = isMenuItemSelected(item, m_path, m_query);
            // An item with its own trailing widget gets 0, which keeps its count key from adding a
            // second number.
            const int count = !item.trailing && item.countKey ? counts.byKey(*item.countKey) : 0;
            column->addWidget(new MenuItemTile(item, selected, count));
        }
        column->addSpacing(kSectionGap);
    }
    column->addStretch(1);
    // Deleting the old content also deletes its titles and tiles, which are its children.
    // m_content is moved to the new widget right after, before anything can read it.
    delete m_scroll->takeWidget();
    m_content = content;
    m_scroll->setWidget(content);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Empty until the first rebuild has set the content.
QList<MenuItemTile *> MenuListColumn::tiles() const
{
    return m_content ? m_content->findChildren<MenuItemTile *>() : QList<MenuItemTile *>();
}

// Walks the layout rather than the children, so rows come in display order. Spacings and the final
// stretch have no widget, and both casts skip them. A highlighted "Reports" with a badge of 3
// gives "item:Reports*=3".
QStringList MenuListColumn::rowsForTesting() const
{
    QStringList rows;
    QLayout *layout = m_content ? m_content->layout() : nullptr;
    for (int i = 0; layout && i < layout->count(); ++i) {
        QWidget *w = layout->itemAt(i)->widget();
        if (auto *tile = qobject_cast<MenuItemTile *>(w)) {
            rows << QStringLiteral("item:") + tile->item().label +
                        (tile->isSelected() ? QStringLiteral("*") : QString()) +
                        (tile->badgeCount() > 0 ? QStringLiteral("=") + QString::number(tile->badgeCount())
                                                : QString());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            rows << QStringLiteral("section:") + label->text();
        }
    }
    return rows;
}

void MenuListColumn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::sidebarBackground(this));
    // The one-pixel right border, at x = 279 for the 280 px width, in the margin that init()
    // leaves free of the scroll area.
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTheme::sidebarBorderColor(this));
}

// The source captures nothing because the base constructor already calls it, before this object is
// fully built. It reads the bus on each rebuild, so the provider items appear with the first
// rebuild after the counts have loaded.
SetupMenuColumn::SetupMenuColumn(QWidget *parent)
    : MenuListColumn(
          [] {
              const MenuCountsBus &bus = MenuCountsBus::instance();
              return setupMenuSections(bus.isLoaded() ? inputStreamMenuItems(bus.counts()) : QList<MenuItem>());
          },
          parent)
{
    // Replaces the name that init() has set in the base constructor.
    setObjectName(QStringLiteral("setupMenuColumn"));
}

} // namespace solmek
