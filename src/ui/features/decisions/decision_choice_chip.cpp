/*
 * Draws a pill-shaped button that acts as one radio choice. setChosen is the single place that
 * changes the state, and it updates the accessible state and the painting together. The chip
 * doesn't choose itself on a press, so its owner must call setChosen on the chips of a row.
 */
#include "features/decisions/decision_choice_chip.h"

#include "features/decisions/decision_edit_style.h"
#include "kit/selectable_button_accessible.h"

#include <QFontMetrics>
#include <QPainter>

namespace solmek {

DecisionChoiceChip::DecisionChoiceChip(const QString &label, ColorFn color, QWidget *parent)
    : KitButton(parent), m_color(std::move(color))
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setFont(DecisionEditStyle::get().chip.applyTo(font()));
    // Must follow the text and the font, since sizeHint measures both. A label 40 pixels wide with
    // a padding of 12 would give 40 + 2 * 12 = 64.
    setFixedSize(sizeHint());
}

void DecisionChoiceChip::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    SelectableButtonAccessible::setSelected(this, chosen);
    update();
}

QSize DecisionChoiceChip::sizeHint() const
{
    const DecisionEditStyle style = DecisionEditStyle::get();
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 2 * style.chipPadding, style.chipHeight};
}

void DecisionChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = color();
    // The inset leaves an outer pixel free for the focus ring, so the ring stays visible around a
    // filled chip. At height 32 the box is 30 high and the radius 15, which makes the ends round.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = box.height() / 2;
    if (m_chosen) {
        p.setPen(Qt::NoPen);
        p.setBrush(tone);
    } else {
        p.setPen(QPen(tone, 1));
        p.setBrush(isHovered() ? AppTheme::accentBgTint(tone, this) : QColor(Qt::transparent));
    }
    p.drawRoundedRect(box, radius, radius);
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accent(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    p.setPen(m_chosen ? AppTheme::onAccent() : tone);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace solmek
