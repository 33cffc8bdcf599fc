/*
 * Fills a scrolling page with titled cards of menu rows and builds them all anew whenever the menu
 * counts or the team context report a change. rebuild() asks visibleSections() for the entries,
 * which joins the count-dependent ones to the fixed menu and filters them by permission, and
 * section() turns the result into widgets. The team view model is looked up again on every show,
 * so its signal is connected there and not in the constructor.
 */
#include "features/settings/mobile_setup_page.h"

#include "features/settings/settings_pages_style.h"
#include "features/settings/setup_menu_row.h"
#include "kit/clean_container.h"
#include "kit/elegant_surface_label.h"
#include "services/dashboard/menu_counts_bus.h"
#include "shell/menu_list_column.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"
#include "view_models/team_context_view_model.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kTitleIndent = 4;
constexpr int kTitleGap = 12;
constexpr int kDividerInset = 16;
// Multiplies the theme colour's own alpha: a divider colour of alpha 0.2 is painted at 0.1.
constexpr qreal kDividerOpacity = 0.5;

// The hairline between two rows of a section card, indented at both ends.
class SetupRowDivider : public QWidget {
public:
    explicit SetupRowDivider(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(1);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The colour is read at paint time, so a repaint is all a theme change needs.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor color = AppTheme::dividerClr(this);
        color.setAlphaF(color.alphaF() * kDividerOpacity);
        p.setPen(QPen(color, 0.5));
        // At y 0.5 the half-unit pen lies in the middle of the one-pixel height; a divider 300
        // wide runs from x 16 to 284.
        p.drawLine(QPointF(kDividerInset, 0.5), QPointF(width() - kDividerInset, 0.5));
    }
};

} // namespace

MobileSetupPage::MobileSetupPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs in;
              in.title = QStringLiteral("Setup");
              in.body = new QWidget;
              in.showBack = true;
              in.scrollable = true;
              return in;
          }(),
          parent)
{
    setObjectName(QStringLiteral("mobileSetupPage"));
    m_body = inputs().body;
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, 2 * AppTheme::space16);
    m_column->setSpacing(0);
    // The stretch must stay last: rebuild() inserts the content above it at index 0, which keeps a
    // short menu at the top.
    m_column->addStretch(1);

    MenuCountsBus &counts = MenuCountsBus::instance();
    connect(&counts, &MenuCountsBus::changed, this, &MobileSetupPage::onCountsChanged);
    // Connected first, so a change signalled during this call is not missed; the rebuild below
    // shows the page even while the counts are still out.
    counts.ensureLoaded();
    rebuild();
}

QList<MenuItem> MobileSetupPage::dynamicItems() const
{
    const MenuCountsBus &bus = MenuCountsBus::instance();
    return bus.isLoaded() ? inputStreamMenuItems(bus.counts()) : QList<MenuItem>();
}

QList<MenuSection> MobileSetupPage::visibleSections() const
{
    // m_team is empty until showEvent() finds a model, and again once that model is destroyed; the
    // lookup covers both cases.
    const TeamContextViewModel *team = m_team ? m_team.data() : RoleBasedNavigation::teamContextOf(this);
    return MenuListColumn::filterByPermission(team, setupMenuSections(dynamicItems()));
}

void MobileSetupPage::showEvent(QShowEvent *event)
{
    AppScaffold::showEvent(event);
    TeamContextViewModel *team = RoleBasedNavigation::teamContextOf(this);
    // Also returns when there is no team before or now, leaving the content from the constructor
    // in place.
    if (team == m_team)
        return;
    // Without this, changes in the previous team would go on rebuilding the page.
    if (m_team)
        disconnect(m_team, nullptr, this, nullptr);
    m_team = team;
    if (team)
        connect(team, &TeamContextViewModel::changed, this, &MobileSetupPage::rebuild);
    rebuild();
}

void MobileSetupPage::onCountsChanged() { rebuild(); }

QWidget *MobileSetupPage::section(const MenuSection &section, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new ElegantSurfaceLabel(section.title, SettingsPagesStyle::forWidget(box).setupSectionTitle,
                                          &AppTheme::txtTertiary, box);
    title->setObjectName(QStringLiteral("setupSectionTitle"));
    title->setContentsMargins(kTitleIndent, 0, 0, 0);
    column->addWidget(title);
    column->addSpacing(kTitleGap);

    auto *rows = new QWidget;
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    const MenuCounts &counts = MenuCountsBus::instance().counts();
    for (qsizetype i = 0; i < section.items.size(); ++i) {
        const MenuItem &item = section.items.at(i);
        // Dividers go between rows: three rows get two.
        if (i > 0)
            rowColumn->addWidget(new SetupRowDivider);
        // An item with a trailing of its own, or without a count key, passes 0.
        const int count = !item.trailing && item.countKey ? counts.byKey(*item.countKey) : 0;
        rowColumn->addWidget(new SetupMenuRow(item, count));
    }
    auto *card = new CleanContainer(rows, QMargins(), AppTheme::radiusCard, box);
    card->setObjectName(QStringLiteral("setupSectionCard"));
    column->addWidget(card);
    return box;
}

void MobileSetupPage::rebuild()
{
    // Deletes the whole old subtree at once, so row pointers taken from rows() do not outlive a
    // rebuild.
    delete m_content;
    m_content = new QWidget(m_body);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(sectionGap);
    for (const MenuSection &s : visibleSections())
        column->addWidget(section(s, m_content));
    m_column->insertWidget(0, m_content);
}

QList<SetupMenuRow *> MobileSetupPage::rows() const
{
    return m_content ? m_content->findChildren<SetupMenuRow *>() : QList<SetupMenuRow *>();
}

QStringList MobileSetupPage::rowsForTesting() const
{
    QStringList out;
    if (!m_content)
        return out;
    // findChildren() visits a parent before its children and siblings in creation order, so a
    // section's title comes before its rows.
    for (QWidget *w : m_content->findChildren<QWidget *>()) {
        if (auto *row = qobject_cast<SetupMenuRow *>(w)) {
            out << QStringLiteral("item:") + row->item().label +
                       (row->badgeCount() > 0 ? QStringLiteral("=") + QString::number(row->badgeCount()) : QString());
        } else if (w->objectName() == QLatin1String("setupSectionTitle")) {
            out << QStringLiteral("section:") + static_cast<ElegantSurfaceLabel *>(w)->text();
        }
    }
    return out;
}

} // namespace solmek
