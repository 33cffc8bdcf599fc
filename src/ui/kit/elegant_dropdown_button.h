#pragma once

#include "kit/kit_button.h"

#include <QColor>

#include <functional>
#include <optional>

namespace solmek {

// A framed pill with the current choice and a chevron; a tap calls onTap, which opens the
// caller's menu anchored on this button.
class ElegantDropdownButton : public KitButton {
    Q_OBJECT
public:
    ElegantDropdownButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    void setGlyph(std::optional<char32_t> glyph);
    void setPillHeight(qreal height);
    void setFillColor(std::optional<QColor> fill);
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_onTap;
    std::optional<char32_t> m_glyph;
    qreal m_height = 46;
    std::optional<QColor> m_fill;
};

} // namespace solmek
