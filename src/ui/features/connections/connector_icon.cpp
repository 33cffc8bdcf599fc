#include "features/connections/connector_icon.h"

#include "kit/svg_asset.h"
#include "services/auth/connector_catalogue.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHash>
#include <QPainter>

namespace solmek {

ConnectorIcon::ConnectorIcon(const QString &key, QWidget *parent) : QWidget(parent), m_key(key)
{
    setFixedSize(tileSize, tileSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

char32_t ConnectorIcon::glyphFor(const QString &key)
{
    static const QHash<QString, char32_t> glyphs{
        {QStringLiteral("wallet"), Glyph::wallet},
        {QStringLiteral("briefcase"), Glyph::briefcase},
        {QStringLiteral("users"), Glyph::users},
        {QStringLiteral("userCog"), Glyph::userCog},
        {QStringLiteral("headphones"), Glyph::headphones},
        {QStringLiteral("kanban"), Glyph::kanban},
        {QStringLiteral("package"), Glyph::package},
        {QStringLiteral("mail"), Glyph::mail},
        {QStringLiteral("cloud"), Glyph::cloud},
        {QStringLiteral("contactRound"), Glyph::contactRound},
        {QStringLiteral("calendar"), Glyph::calendar},
        {QStringLiteral("mapPin"), Glyph::mapPin},
        {QStringLiteral("smartphone"), Glyph::smartphone},
        {QStringLiteral("play"), Glyph::play},
        {QStringLiteral("phone"), Glyph::phone},
        {QStringLiteral("mic"), Glyph::mic},
        {QStringLiteral("cpu"), Glyph::cpu},
        {QStringLiteral("bot"), Glyph::bot},
        {QStringLiteral("video"), Glyph::video},
        {QStringLiteral("ticket"), Glyph::ticket},
        {QStringLiteral("handshake"), Glyph::handshake},
        {QStringLiteral("magnet"), Glyph::magnet},
        {QStringLiteral("messageSquare"), Glyph::messageSquare},
        {QStringLiteral("hash"), Glyph::hash},
        {QStringLiteral("send"), Glyph::send},
        {QStringLiteral("megaphone"), Glyph::megaphone},
        {QStringLiteral("atSign"), Glyph::atSign},
    };
    return ConnectorCatalogue::isGlyphIcon(key) ? glyphs.value(key, 0) : 0;
}

bool ConnectorIcon::drawsGlyph() const { return glyphFor(m_key) != 0; }

QString ConnectorIcon::asset() const
{
    // The provider table knows most logos; the rest are named by their key.
    return providerIconAsset(m_key).value_or(QStringLiteral("assets/icons/") + m_key + QStringLiteral(".svg"));
}

void ConnectorIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const BoxDecoration box = AppTheme::cleanCardDecorationThemed(
        this, AppTheme::bgCard(this), AppTheme::bdrNeutral(this), AppTheme::radiusSmall * 2);
    AppTheme::paintDecoration(painter, QRectF(rect()).adjusted(2, 2, -2, -2), box);
    const QRectF inner((width() - iconSize) / 2.0, (height() - iconSize) / 2.0, iconSize, iconSize);
    if (const char32_t glyph = glyphFor(m_key)) {
        LucideIcon::paint(painter, inner, glyph, iconSize, AppTheme::txtPrimary(this));
        return;
    }
    SvgAsset::paint(painter, inner, asset(), AppTheme::txtPrimary(this));
}

} // namespace solmek
