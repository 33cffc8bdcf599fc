// Media tiles (an image without an address, a video, a missing picture) and the viewer.
#include "shot_registry.h"

#include "kit/media_image.h"
#include "kit/media_tile.h"
#include "kit/media_viewer.h"

#include <QHBoxLayout>

namespace solmek::shots {
namespace {

QWidget *tiles()
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->addWidget(
        new MediaTile({MediaAssetType::image, QString(), std::nullopt, std::nullopt}, QSize(96, 86), {}, box));
    row->addWidget(
        new MediaTile({MediaAssetType::video, QString(), std::nullopt, std::nullopt}, QSize(96, 86), {}, box));
    row->addWidget(new MediaPlaceholder(4, box));
    row->itemAt(2)->widget()->setFixedSize(48, 48);
    row->addWidget(new MediaCarousel({{MediaAssetType::image, QString(), std::nullopt, std::nullopt},
                                      {MediaAssetType::video, QString(), std::nullopt, std::nullopt}},
                                     QSize(48, 48), 8, box));
    row->addStretch();
    return box;
}

QWidget *viewer()
{
    // A video page: its still image cannot load here, so the dimmed glyph stands in.
    return new MediaViewer(
        {{MediaAssetType::image, QStringLiteral("https://127.0.0.1:9/a.png"), std::nullopt, std::nullopt},
         {MediaAssetType::video, QString(), std::nullopt, std::nullopt}},
        1);
}

} // namespace

SOLMEK_SHOT(
    "media-tiles", [](QWidget *) { return tiles(); }, QSize(480, 140), 50);
SOLMEK_SHOT(
    "media-viewer", [](QWidget *) { return viewer(); }, QSize(800, 560), 50);

} // namespace solmek::shots
