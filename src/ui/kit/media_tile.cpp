/*
 * Builds clickable thumbnails and a strip of them that scrolls sideways. Each tile is a button
 * with a MediaImage child that loads the asset's preview. The strip gives every tile a callback
 * carrying its index, and handleTap() uses it to send a video's address to the host or to open the
 * viewer at that position.
 */
#include "kit/media_tile.h"

#include "kit/media_image.h"
#include "kit/media_viewer.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/media_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

namespace solmek {

MediaTile::MediaTile(const MediaAsset &asset, QSize size, std::function<void()> onTap, QWidget *parent)
    : KitButton(parent),
      m_asset(asset),
      m_size(size),
      m_image(
          new MediaImage(asset.previewUrl(), MediaImage::Fit::cover, MediaStyle::forWidget(parent).tileRadius, this))
{
    setFixedSize(size);
    // The child covers the whole tile; with this flag mouse events pass it by and go straight to
    // the button.
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->lower();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(asset.type == MediaAssetType::video ? QStringLiteral("Video preview, tap to play")
                                                          : QStringLiteral("Media preview"));
    // Calling an empty std::function throws, so a tile without a callback gets no connection and a
    // click on it runs nothing.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

void MediaTile::resizeEvent(QResizeEvent *event)
{
    KitButton::resizeEvent(event);
    // The image is in no layout, so its geometry has to follow the tile by hand.
    m_image->setGeometry(rect());
}

void MediaTile::paintEvent(QPaintEvent *)
{
    const MediaStyle style = MediaStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_asset.type == MediaAssetType::video) {
        const qreal d = style.playCircleSmall;
        const QRectF circle(QPointF(width() / 2.0 - d / 2, height() / 2.0 - d / 2), QSizeF(d, d));
        p.setPen(Qt::NoPen);
        p.setBrush(style.playCircle);
        p.drawEllipse(circle);
        LucideIcon::paint(p, circle, Glyph::play, style.playGlyphSmall, style.onMedia);
    }
    if (isHovered() || isDown())
        paintHoverOverlay(p, style.tileRadius);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), style.tileRadius, this);
}

MediaCarousel::MediaCarousel(const QList<MediaAsset> &assets, QSize tileSize, int spacing, QWidget *parent)
    : QWidget(parent), m_assets(assets)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // No assets means a fixed size of 0 × 0 and no scroll area, and tiles() stays empty.
    if (assets.isEmpty()) {
        setFixedSize(0, 0);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the scroll area size the strip: at least as wide as its tiles need, and as wide as the
    // viewport when they need less.
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(tileSize.height());
    auto *strip = new QWidget(scroll);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    for (int i = 0; i < assets.size(); ++i) {
        // The index is captured and not the asset, because the viewer needs the position within
        // the whole list. The tile is a descendant of this carousel, so the captured pointer
        // outlives it.
        auto *tile = new MediaTile(
            assets.at(i), tileSize, [this, i] { handleTap(i); }, strip);
        row->addWidget(tile);
        m_tiles.append(tile);
    }
    // Takes up the spare width when there are few tiles. They have a fixed size, so without it the
    // layout would spread them apart.
    row->addStretch();
    scroll->setWidget(strip);
    outer->addWidget(scroll);
    setFixedHeight(tileSize.height());
}

void MediaCarousel::handleTap(int index)
{
    // The index comes from the constructor's loop and m_assets is not changed after it, so at()
    // stays in range.
    const MediaAsset &asset = m_assets.at(index);
    if (asset.type == MediaAssetType::video) {
        // Without a host a tap on a video does nothing.
        if (UiHost *host = UiHost::instance())
            host->openExternalUrl(QUrl(asset.url));
        return;
    }
    // The list is passed unfiltered, so the index still fits and the viewer's pages include the
    // videos.
    MediaViewer::push(m_assets, index, this);
}

} // namespace solmek
