#pragma once

#include "kit/kit_button.h"

#include <QPixmap>

#include <functional>

namespace solmek {

// A 56 by 56 provider tile of the sign-in page: card colour, corner radius 12, a hairline
// border, the theme's shadow only while it has an action. Without an action it is disabled.
class AuthSocialTile : public KitButton {
    Q_OBJECT
public:
    using ColorToken = QColor (*)(const QWidget *);

    AuthSocialTile(const QString &accessibleName, const QString &asset, int logoHeight, ColorToken tint,
                   QWidget *parent = nullptr);

    void setOnPressed(std::function<void()> onPressed);
    bool hasAction() const { return bool(m_onPressed); }

    QSize sizeHint() const override { return {kSize + 2 * kMargin, kSize + 2 * kMargin}; }

    static constexpr int kSize = 56;
    static constexpr int kMargin = 0;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_asset;
    int m_logoHeight;
    ColorToken m_tint;
    std::function<void()> m_onPressed;
    class ElegantSurfaceShadow *m_shadow = nullptr;
};

} // namespace solmek
