/*
 * Paints a provider logo centred on a rounded tile and runs one replaceable action when clicked.
 * The presence of that action drives the rest: setOnPressed stores it, then enables or disables
 * the button and refreshes the shadow to match. Colours are looked up at each paint, so a theme
 * change needs no more than an update.
 */
#include "features/auth/auth_social_tile.h"

#include "features/auth/auth_layout_svg.h"
#include "kit/elegant_surface_shadow.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

namespace {
constexpr qreal kRadius = 12;
constexpr qreal kBorder = 0.5;
} // namespace

AuthSocialTile::AuthSocialTile(const QString &accessibleName, const QString &asset, int logoHeight, ColorToken tint,
                               QWidget *parent)
    : KitButton(parent), m_asset(asset), m_logoHeight(logoHeight), m_tint(tint)
{
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFixedSize(sizeHint());
    setEnabled(false);
    // Connected once; the action is looked up at click time, so replacing it needs no new
    // connection.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_onPressed)
            m_onPressed();
    });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
    m_shadow = new ElegantSurfaceShadow(
        this, [this] { return hasAction() ? AppTheme::shadowThemed(this) : ShadowList(); }, kRadius);
}

void AuthSocialTile::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    setEnabled(bool(m_onPressed));
    // The shadow's callback asks hasAction(), so this must come after m_onPressed is assigned.
    m_shadow->refresh();
    update();
}

void AuthSocialTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile(kMargin, kMargin, kSize, kSize);
    BoxDecoration decoration;
    decoration.fill = AppTheme::bgCard(this);
    if (isHovered() && isEnabled())
        decoration.fill = AppTheme::bgSecondary(this);
    decoration.borderColor = withAlpha(AppTheme::bdrNeutral(this), 0.3);
    decoration.borderWidth = kBorder;
    decoration.setRadius(kRadius);
    AppTheme::paintDecoration(p, tile, decoration);

    const QSize logo = AuthLayoutSvg::sizeForHeight(m_asset, m_logoHeight);
    // The tint function is called without a test, so it must not be null.
    const QPixmap pixmap = AuthLayoutSvg::render(m_asset, logo, m_tint(this), devicePixelRatioF());
    // The tile's centre is (28, 28), so a logo of 24 by 24 is drawn from (16, 16).
    p.drawPixmap(QPointF(tile.center().x() - logo.width() / 2.0, tile.center().y() - logo.height() / 2.0), pixmap);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, tile, kRadius, this);
}

} // namespace solmek
