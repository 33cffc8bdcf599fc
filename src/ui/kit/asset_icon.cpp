/*
 * Paints one asset in a fixed square and works out its tint at each paint, so a theme token is
 * asked afresh every time. The setters leave at most one of token and fixed colour in force.
 */
#include "kit/asset_icon.h"

#include "kit/svg_asset.h"

#include <QPainter>

namespace solmek {

AssetIcon::AssetIcon(const QString &asset, int size, ColorToken token, QWidget *parent)
    : QWidget(parent), m_asset(asset), m_token(token)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AssetIcon::setAsset(const QString &asset)
{
    m_asset = asset;
    update();
}

void AssetIcon::setColorToken(ColorToken token)
{
    m_token = token;
    // tint() looks at the fixed colour first, so one left here would hide the new token.
    m_fixed.reset();
    update();
}

void AssetIcon::setColor(const QColor &color)
{
    m_token = nullptr;
    m_fixed = color;
    update();
}

void AssetIcon::setUntinted()
{
    m_token = nullptr;
    m_fixed.reset();
    update();
}

std::optional<QColor> AssetIcon::tint() const
{
    if (m_fixed)
        return m_fixed;
    if (m_token)
        return m_token(this);
    return std::nullopt;
}

void AssetIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    SvgAsset::paint(p, QRectF(rect()), m_asset, tint());
}

} // namespace solmek
