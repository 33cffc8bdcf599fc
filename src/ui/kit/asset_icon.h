#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace solmek {

// An icon asset (a monochrome SVG below ":/") at a fixed size, tinted with a theme token or a
// fixed colour (or drawn as it is). Transparent to the pointer: it is part of whatever holds it.
class AssetIcon : public QWidget {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    AssetIcon(const QString &asset, int size, ColorToken token, QWidget *parent = nullptr);

    QString asset() const { return m_asset; }
    void setAsset(const QString &asset);
    void setColorToken(ColorToken token);
    void setColor(const QColor &color);
    // Drawn in the asset's own colours.
    void setUntinted();
    std::optional<QColor> tint() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    ColorToken m_token = nullptr;
    std::optional<QColor> m_fixed;
};

} // namespace solmek
