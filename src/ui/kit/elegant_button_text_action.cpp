/*
 * Draws a label button whose background appears when it is hovered or pressed. The fill is worked
 * out from the button's state at paint time, so a state change just asks for a repaint. Two
 * optional colours override the theme's tints, and the text style reaches the base class through
 * labelStyle and glyphSize.
 */
#include "kit/elegant_button_text_action.h"

#include <QPainter>
#include <QPainterPath>

namespace solmek {

TextActionButton::TextActionButton(const QString &label, std::function<void()> onPressed, QWidget *parent)
    : ElegantButtonBase(parent)
{
    setText(label);
    setPadding(QMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnPressed(std::move(onPressed));
    // Built without an action the button was disabled all along: no change event came.
    stateChanged();
}

void TextActionButton::setPressedFill(std::optional<QColor> fill)
{
    // An empty optional brings the theme's tint back, because pressedFill falls back on each call.
    m_pressedFill = fill;
    update();
}

void TextActionButton::setHoverFill(std::optional<QColor> fill)
{
    m_hoverFill = fill;
    update();
}

QColor TextActionButton::pressedFill() const
{
    // The scheme's violet at alpha 38 of 255.
    return m_pressedFill.value_or(withAlpha(AppTheme::schemeSecondary(), 38 / 255.0));
}

QColor TextActionButton::hoverFill() const
{
    // The scheme's indigo at alpha 26 of 255.
    return m_hoverFill.value_or(withAlpha(AppTheme::schemePrimary(), 26 / 255.0));
}

QColor TextActionButton::currentFill() const
{
    // The order decides: a held button is usually hovered too, so testing hover first would hide
    // the press tint.
    if (!isEnabled())
        return Qt::transparent;
    if (isDown())
        return pressedFill();
    if (isHovered())
        return hoverFill();
    return Qt::transparent;
}

void TextActionButton::setTextStyle(const TextStyle &style)
{
    m_style = style;
    // A new font can change the content's size, so layouts have to ask for the size hint again; a
    // repaint alone would keep the old box.
    updateGeometry();
    update();
}

QSize TextActionButton::sizeHint() const
{
    const QSize content = contentSize();
    return {content.width() + padding().left() + padding().right(),
            content.height() + padding().top() + padding().bottom()};
}

QSize TextActionButton::minimumSizeHint() const { return sizeHint(); }

void TextActionButton::stateChanged()
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void TextActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const QColor fill = currentFill();
    // Qt::transparent has alpha 0, so a resting or disabled button skips the fill.
    if (fill.alpha() > 0) {
        QPainterPath path;
        path.addRoundedRect(box, kRadius, kRadius);
        painter.fillPath(path, fill);
    }
    paintContent(painter, box.marginsRemoved(QMarginsF(padding())), AppTheme::bodyColor(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(painter, box, kRadius, this);
}

} // namespace solmek
