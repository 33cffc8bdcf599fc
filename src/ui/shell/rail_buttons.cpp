/*
 * Implements the controls of the shell's rail: mode icons that navigate, general buttons that run
 * a callback, and two labels that only display what was settled when they were made. The console
 * and theme toggles build on the general button. A click on them changes shared state, not the
 * button; the change signal of that state then leads to refresh, which sets the label together
 * with the icon or the active flag. Labels serve both as accessible name and as the tooltip shown
 * to the right.
 */
#include "shell/rail_buttons.h"

#include "config/brand_config.h"
#include "kit/asset_icon.h"
#include "kit/box_painter.h"
#include "kit/selectable_button_accessible.h"
#include "kit/svg_asset.h"
#include "providers/theme_provider.h"
#include "shell/right_tooltip.h"
#include "shell/theme_toggle_action.h"
#include "state/shell_chrome_state.h"
#include "theme/app_fonts.h"
#include "theme/styles/shell_style.h"
#include "utils/role_based_navigation.h"

#include <QHBoxLayout>
#include <QPainter>

namespace solmek {

namespace {
constexpr int kBox = 32;
constexpr qreal kRadius = 6;
constexpr int kModeIcon = 20;
constexpr int kDashboardIcon = 28;
constexpr int kButtonIcon = 16;
constexpr int kFlag = 16;
constexpr int kBadgePadX = 6;
constexpr int kBadgePadY = 3;

void paintBox(QPainter &p, const QRectF &r, const QColor &fill)
{
    paintRoundedBox(p, r, {.fill = fill, .radius = kRadius});
}
} // namespace

RailIcon::RailIcon(ShellMode mode, const QString &label, QWidget *parent) : KitButton(parent), m_mode(mode)
{
    SelectableButtonAccessible::mark(this);
    setObjectName(QStringLiteral("railIcon"));
    setFixedSize(sizeHint());
    setLabel(label);
    // Reports the initial state explicitly, because setHighlighted(false) on a new icon returns
    // early and would report nothing.
    SelectableButtonAccessible::setSelected(this, false);
    connect(this, &QAbstractButton::clicked, this,
            [this] { RoleBasedNavigation::go(this, ShellModes::route(m_mode)); });
}

QSize RailIcon::sizeHint() const { return {kBox, kBox}; }

void RailIcon::setHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    // The accessible state changes along with the painted one, so assistive tools and the screen
    // agree on the current mode.
    SelectableButtonAccessible::setSelected(this, highlighted);
    update();
}

void RailIcon::setLabel(const QString &label)
{
    setAccessibleName(label);
    // Runs again for each new label; attach then updates the tooltip already on the button instead
    // of adding a second one.
    RightTooltip::attach(this, label);
}

void RailIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // The highlight wins over hover, so the current mode's box does not change under the pointer.
    if (m_highlighted)
        paintBox(p, r, ShellStyle::forWidget(this).railHighlight);
    else if (isHovered())
        paintBox(p, r, AppTheme::bgCard(this));
    const bool dashboard = m_mode == ShellMode::dashboard;
    const int side = dashboard ? kDashboardIcon : kModeIcon;
    // The dashboard icon keeps the primary text colour even when highlighted; the other modes
    // switch to the accent.
    const QColor tint = m_highlighted && !dashboard ? AppTheme::accent() : AppTheme::txtPrimary(this);
    // Centred in the box: in 32 px a 20 px icon starts at 6 and the 28 px dashboard icon at 2.
    const QRectF icon(r.center().x() - side / 2.0, r.center().y() - side / 2.0, side, side);
    SvgAsset::paint(p, icon, ShellModes::iconAsset(m_mode), tint);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kRadius, this);
}

RailIconButton::RailIconButton(const QString &label, std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_onTap(std::move(onTap))
{
    setObjectName(QStringLiteral("railButton"));
    setFixedSize(sizeHint());
    setLabel(label);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a button without a callback ignores the click.
        if (m_onTap)
            m_onTap();
    });
}

QSize RailIconButton::sizeHint() const { return {kBox, kBox}; }

void RailIconButton::setLabel(const QString &label)
{
    setAccessibleName(label);
    RightTooltip::attach(this, label);
}

void RailIconButton::setActive(bool active)
{
    m_active = active;
    update();
}

void RailIconButton::setAsset(const QString &asset)
{
    m_asset = asset;
    // The glyph has to go, because paintEvent prefers it whenever one is set and the new asset
    // would not appear.
    m_glyph.reset();
    update();
}

void RailIconButton::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    // Asset and glyph replace each other, so the button holds at most one of them.
    m_asset.clear();
    update();
}

void RailIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // An active button is told apart by its tint alone and gets no fill under the pointer.
    if (!m_active && isHovered())
        paintBox(p, r, AppTheme::bgCard(this));
    const QColor tint = m_active ? ShellStyle::forWidget(this).railActiveIcon : AppTheme::txtPrimary(this);
    const QRectF icon(r.center().x() - kButtonIcon / 2.0, r.center().y() - kButtonIcon / 2.0, kButtonIcon, kButtonIcon);
    if (m_glyph)
        LucideIcon::paint(p, icon, *m_glyph, kButtonIcon, tint);
    else
        SvgAsset::paint(p, icon, m_asset, tint);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kRadius, this);
}

RailConsoleToggle::RailConsoleToggle(QWidget *parent)
    : RailIconButton(
          QString(), [] { ShellChromeState::toggleConsole(); }, parent)
{
    setObjectName(QStringLiteral("railConsoleToggle"));
    setAsset(QStringLiteral("assets/icons/terminal.svg"));
    connect(ShellChromeState::instance(), &ShellChromeState::consoleVisibleChanged, this, &RailConsoleToggle::refresh);
    // The base was given an empty label, and the signal covers only later changes, so the present
    // state is read once here.
    refresh();
}

void RailConsoleToggle::refresh()
{
    const bool visible = ShellChromeState::consoleVisible();
    setLabel(visible ? QStringLiteral("Hide console") : QStringLiteral("Show console"));
    setActive(visible);
}

// The callback goes to the base before m_provider is constructed. That works because it reads the
// member only when the button is clicked, by which time construction is over.
RailThemeToggle::RailThemeToggle(ThemeProvider *provider, QWidget *parent)
    : RailIconButton(
          QString(),
          [this] {
              if (ThemeProvider *theme = ThemeToggleAction::providerFor(this, m_provider))
                  theme->cycle();
          },
          parent)
{
    setObjectName(QStringLiteral("railThemeToggle"));
    follow(provider);
}

void RailThemeToggle::follow(ThemeProvider *provider)
{
    // Cuts every connection from the former provider to this button, so its later changes no
    // longer cause a refresh.
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    if (provider)
        connect(provider, &ThemeProvider::changed, this, &RailThemeToggle::refresh);
    // Needed with a null provider too: it gives the button its first label and glyph.
    refresh();
}

void RailThemeToggle::refresh()
{
    // Without a provider the button presents itself as being in system mode.
    const ThemeMode mode = m_provider ? m_provider->themeMode() : ThemeMode::system;
    setLabel(ThemeToggleAction::labelFor(mode));
    setGlyph(ThemeToggleAction::glyphFor(mode));
}

void RailThemeToggle::showEvent(QShowEvent *event)
{
    RailIconButton::showEvent(event);
    // The provider is searched for on showing, when the button has its place in the widget tree.
    // One that was found is kept; if it is destroyed, the guarded pointer becomes null and the
    // next show searches again.
    if (!m_provider)
        follow(ThemeToggleAction::providerFor(this, nullptr));
}

RailEnvBadge::RailEnvBadge(const QString &environmentName, QWidget *parent) : QLabel(environmentName, parent)
{
    setObjectName(QStringLiteral("railEnvBadge"));
    setFont(ShellStyle::forWidget(this).envBadge.font());
    setAlignment(Qt::AlignCenter);
    RightTooltip::attach(this, environmentName + QStringLiteral(" build"));
}

QSize RailEnvBadge::sizeHint() const
{
    const QFontMetrics fm(font());
    // Text plus padding on both sides: a text 30 px wide and 12 px high gives 42 by 18.
    return {fm.horizontalAdvance(text()) + 2 * kBadgePadX, fm.height() + 2 * kBadgePadY};
}

// Draws fill and text itself and does not call QLabel's painting, which would draw the text a
// second time.
void RailEnvBadge::paintEvent(QPaintEvent *)
{
    const ShellStyle style = ShellStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBox(p, QRectF(rect()), style.envBadgeFill);
    p.setPen(style.envBadgeText);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

BrandFlag::BrandFlag(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("brandFlag"));
    setFixedSize(kBox, kBox);
    // Read once, so the flag and its caption stay as they are for the life of the widget.
    const QString brand = BrandConfig::effectiveBrand();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *flag = new AssetIcon(flagAsset(brand), kFlag, nullptr, this);
    flag->setUntinted();
    layout->addWidget(flag, 0, Qt::AlignCenter);
    setAccessibleName(caption(brand));
    RightTooltip::attach(this, caption(brand));
}

QString BrandFlag::flagAsset(const QString &brand)
{
    // The match is exact and case-sensitive; an unknown id falls to the second flag.
    return brand == QLatin1String("velsaron") ? QStringLiteral("assets/icons/flag-india.svg")
                                              : QStringLiteral("assets/icons/flag-usa.svg");
}

QString BrandFlag::caption(const QString &brand)
{
    // Has to test the same id as flagAsset, or the picture and its caption would disagree.
    return brand == QLatin1String("velsaron") ? QStringLiteral("Designed and Built in India")
                                              : QStringLiteral("Designed and Built in the USA");
}

} // namespace solmek
