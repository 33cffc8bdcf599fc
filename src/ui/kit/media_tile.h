#pragma once

#include "kit/kit_button.h"
#include "models/media_asset.h"

#include <functional>

namespace solmek {

class MediaImage;

// One asset as a clickable thumbnail of an exact size; a video shows a play mark over its
// still image.
class MediaTile : public KitButton {
    Q_OBJECT
public:
    MediaTile(const MediaAsset &asset, QSize size, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    const MediaAsset &asset() const { return m_asset; }
    MediaImage *image() const { return m_image; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MediaAsset m_asset;
    QSize m_size;
    MediaImage *m_image;
};

// Tiles in a strip that scrolls sideways; nothing at all when there are no assets. A tap on a
// video opens it outside the app, on an image the viewer over the whole list.
class MediaCarousel : public QWidget {
    Q_OBJECT
public:
    MediaCarousel(const QList<MediaAsset> &assets, QSize tileSize, int spacing, QWidget *parent = nullptr);

    QList<MediaTile *> tiles() const { return m_tiles; }

private:
    void handleTap(int index);

    QList<MediaAsset> m_assets;
    QList<MediaTile *> m_tiles;
};

} // namespace solmek
