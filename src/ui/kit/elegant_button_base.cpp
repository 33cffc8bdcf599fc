/*
 * Gives the elegant buttons their press action, their enabled rule and the measuring and painting
 * of a centred glyph and label. A button is enabled while it has an action and canBeEnabled()
 * agrees, and a click runs that action. contentSize() and paintContent() share the same width
 * arithmetic and must change together, or labels would be elided too early or too late.
 */
#include "kit/elegant_button_base.h"

#include "theme/app_fonts.h"

#include <QPainter>

namespace solmek {
namespace {

constexpr int kGlyphGap = AppTheme::space8;

} // namespace

ElegantButtonBase::ElegantButtonBase(QWidget *parent) : KitButton(parent)
{
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_onPressed || !isEnabled())
            return;
        // The action may delete the button: run a copy.
        auto action = m_onPressed;
        action();
    });
    setEnabled(false);
    // Each elegant button picks its cursor in stateChanged().
    unsetCursor();
}

void ElegantButtonBase::setOnPressed(std::function<void()> onPressed)
{
    m_onPressed = std::move(onPressed);
    refreshEnabled();
}

// canBeEnabled() is asked just at this moment, so a subclass must call this again after changing
// what its answer depends on.
void ElegantButtonBase::refreshEnabled() { setEnabled(bool(m_onPressed) && canBeEnabled()); }

void ElegantButtonBase::setGlyph(char32_t codePoint, const QString &accessibleName)
{
    m_glyph = codePoint;
    // An empty name leaves the earlier one in place, so swapping the glyph alone does not make the
    // button nameless.
    if (!accessibleName.isEmpty())
        setAccessibleName(accessibleName);
    updateGeometry();
    update();
}

void ElegantButtonBase::setContentTone(std::optional<QColor> tone)
{
    m_contentTone = tone;
    update();
}

void ElegantButtonBase::setContentColor(std::optional<QColor> color)
{
    m_contentColor = color;
    update();
}

void ElegantButtonBase::setPadding(QMargins padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

QSize ElegantButtonBase::contentSize() const
{
    // The letter spacing is added for each character, plus 1 px to spare. An advance of 40.2 with
    // 4 characters spaced by 0.5 gives 43.2; a glyph of 18 and a gap of 8 make it 69.2, rounded up
    // to 70.
    const QFontMetricsF fm(labelStyle().font());
    qreal width =
        text().isEmpty() ? 0 : fm.horizontalAdvance(text()) + labelStyle().letterSpacing * qreal(text().size()) + 1;
    qreal height = text().isEmpty() ? 0 : fm.height();
    if (m_glyph) {
        width += glyphSize() + (text().isEmpty() ? 0 : kGlyphGap);
        height = std::max<qreal>(height, glyphSize());
    }
    return QSize(int(std::ceil(width)), int(std::ceil(height)));
}

void ElegantButtonBase::paintContent(QPainter &painter, const QRectF &area, const QColor &color) const
{
    // The tone wins over the content colour, which wins over the colour passed by the subclass.
    QColor ink = m_contentTone ? AppTheme::toneText(*m_contentTone, this) : m_contentColor.value_or(color);
    // A caller's own colour of a tone (the accent, a danger red) is drawn in the form that reads
    // at 4.5:1 on the page, card and input fills of the mode in effect; white and greys are kept.
    if (!m_contentTone && m_contentColor && m_contentColor->alpha() == 255 &&
        m_contentColor->hslSaturationF() >= 0.25f) {
        for (const QColor &under : {AppTheme::bg(this), AppTheme::bgCard(this), AppTheme::bgSecondary(this)})
            ink = AppTheme::readableOn(ink, under);
    }
    const QFont font = labelStyle().font();
    const QFontMetricsF fm(font);
    const QSize content = contentSize();
    // Content wider than the area is capped, so it starts at the left edge instead of before it.
    // Content of 70 in an area of 100 starts 15 in; in an area of 50 it starts at 0.
    const qreal width = std::min<qreal>(content.width(), area.width());
    qreal x = area.left() + (area.width() - width) / 2;
    if (m_glyph) {
        LucideIcon::paint(painter, QRectF(x, area.center().y() - glyphSize() / 2.0, glyphSize(), glyphSize()), m_glyph,
                          glyphSize(), ink);
        x += glyphSize() + (text().isEmpty() ? 0 : kGlyphGap);
    }
    if (!text().isEmpty()) {
        painter.setFont(font);
        painter.setPen(ink);
        const QRectF textRect(x, area.top(), area.right() - x, area.height());
        // Compares the room left with the label's share of the content width. The half pixel
        // absorbs rounding, so a label given exactly its size hint is not elided.
        const bool fits = textRect.width() + 0.5 >= content.width() - (m_glyph ? glyphSize() + kGlyphGap : 0);
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fits ? text() : fm.elidedText(text(), Qt::ElideRight, textRect.width()));
    }
}

} // namespace solmek
