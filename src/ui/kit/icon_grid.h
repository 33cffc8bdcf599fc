#pragma once

#include "kit/kit_button.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

struct IconGridItem {
    std::optional<QString> icon;      // name of an asset "assets/icons/<icon>.svg"
    std::optional<char32_t> iconData; // glyph of the icon font, used without `icon`
    QString label;
    std::function<void()> onTap;
    bool hasBadge = false;
};

// One tile: the icon (with the optional dot) over its label.
class IconGridTile : public KitButton {
    Q_OBJECT
public:
    IconGridTile(const IconGridItem &item, QWidget *parent = nullptr);
    const IconGridItem &item() const { return m_item; }
    // ":/assets/icons/<icon>.svg" when an asset is shown, else empty.
    QString assetPath() const;
    bool showsGlyph() const { return assetPath().isEmpty() && m_item.iconData.has_value(); }
    static int tileHeight();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IconGridItem m_item;
};

// Four tiles a row with 16 px gaps and 20 px between rows.
class IconGrid : public QWidget {
    Q_OBJECT
public:
    explicit IconGrid(QList<IconGridItem> items, QWidget *parent = nullptr);

    QList<IconGridTile *> tiles() const { return m_tiles; }
    static qreal tileWidthFor(qreal width) { return (width - 48) / 4; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<IconGridTile *> m_tiles;
};

} // namespace solmek
