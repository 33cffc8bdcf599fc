/*
 * Paints a selectable pill, an underlined text link and a round avatar directly with QPainter,
 * without child widgets. Sizes come from LabComposeStyle, and a control's size hint and its
 * painting must use the same fonts and paddings, or the text no longer fits. The pill keeps its
 * state twice: a flag that flips at once and sets the label's weight, and a 0 to 1 progress that
 * the animation moves and the painting blends colours by.
 */
#include "features/onboarding_lab/lab_compose_parts.h"

#include "features/onboarding_lab/lab_compose_style.h"
#include "kit/decorative_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QVariantAnimation>

namespace solmek::lab_compose {

namespace {

using Style = LabComposeStyle;

} // namespace

// Each channel, alpha too, moves in a straight line: from alpha 0 to 0.12, a `t` of 0.5 gives
// 0.06. `t` is not clamped here; the pill stays in range because its animation runs between values
// within 0 and 1.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    const auto lerp = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return QColor::fromRgbF(float(lerp(from.redF(), to.redF())), float(lerp(from.greenF(), to.greenF())),
                            float(lerp(from.blueF(), to.blueF())), float(lerp(from.alphaF(), to.alphaF())));
}

LabPill::LabPill(Kind kind, char32_t glyph, const QString &label, QWidget *parent)
    : KitButton(parent), m_kind(kind), m_glyph(glyph)
{
    SelectableButtonAccessible::mark(this, kind == Kind::stateSegment ? QAccessible::RadioButton : QAccessible::Button);
    setText(label);
    setCursor(Qt::PointingHandCursor);
    m_change = new QVariantAnimation(this);
    m_change->setDuration(Style::selectMs);
    // A tick only repaints. The size depends on m_selected and not on m_selection, so no new
    // layout is needed while the colours fade.
    connect(m_change, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_selection = v.toReal();
        update();
    });
}

void LabPill::setSelected(bool selected)
{
    // Comes before the early return, so the accessible state is set even when the flag does not
    // change, as on a first setSelected(false).
    SelectableButtonAccessible::setSelected(this, selected);
    if (selected == m_selected)
        return;
    m_selected = selected;
    const qreal target = selected ? 1.0 : 0.0;
    // m_selection keeps the value of the last tick, so a reversal starts from the look on screen:
    // deselecting at 0.4 runs from 0.4 to 0 without a jump.
    m_change->stop();
    // A pill that is not visible jumps to its end value, so one selected before it is first shown
    // appears selected from its first frame.
    if (!isVisible()) {
        m_selection = target;
        update();
        updateGeometry();
        return;
    }
    m_change->setStartValue(m_selection);
    m_change->setEndValue(target);
    m_change->start();
    // The label's weight changes at once; its width with it.
    updateGeometry();
}

TextStyle LabPill::labelStyle() const
{
    return m_kind == Kind::phaseChip ? Style::chipLabel(m_selected) : Style::segmentLabel(m_selected);
}

QSize LabPill::sizeHint() const
{
    const int glyph = m_kind == Kind::phaseChip ? Style::chipGlyph : Style::segmentGlyph;
    const QFontMetrics metrics(labelStyle().font());
    // For a chip this is 12 + 14 + 6 + text + 12, so 44 px plus the text; a segment, with its 12
    // px glyph, takes 42 plus the text.
    const int w = Style::pillPadH + glyph + Style::pillGlyphGap + metrics.horizontalAdvance(text()) + Style::pillPadH;
    const int h = Style::pillPadV + qMax(glyph, metrics.height()) + Style::pillPadV;
    return {w, h};
}

void LabPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    const qreal t = m_selection;
    const bool chip = m_kind == Kind::phaseChip;
    const QColor restFill = chip ? AppTheme::bgCard(this) : QColor(Qt::transparent);
    BoxStyle look{.fill = mix(restFill, Style::accentAt(0.12), t), .radius = box.height() / 2};
    if (chip) {
        look.borderColor = mix(Style::tertiaryAt(this, 0.18), Style::accentAt(0.40), t);
        look.borderWidth = Style::pillBorder;
    }
    paintRoundedBox(p, box, look);
    const QColor glyphRest = chip ? AppTheme::txtSecondary(this) : AppTheme::txtTertiary(this);
    const QColor ink = mix(AppTheme::txtSecondary(this), Style::deepInk(this), t);
    const int glyph = chip ? Style::chipGlyph : Style::segmentGlyph;
    const QRectF glyphRect(Style::pillPadH, (box.height() - glyph) / 2, glyph, glyph);
    LucideIcon::paint(p, glyphRect, m_glyph, glyph, mix(glyphRest, Style::deepInk(this), t));
    p.setFont(labelStyle().font());
    p.setPen(ink);
    // A chip's glyph spans x 12 to 26, so its label starts at 32. The rectangle runs on to the
    // pill's right edge, leaving the right padding as slack for the text.
    const QRectF label(glyphRect.right() + Style::pillGlyphGap, 0,
                       box.width() - glyphRect.right() - Style::pillGlyphGap, box.height());
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, box.height() / 2, this);
}

LabLink::LabLink(const QString &label, const TextStyle &style, ColorFn color, ColorFn underline,
                 std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_style(style), m_color(std::move(color)), m_underline(std::move(underline))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        // Calling an empty std::function throws, so this test is what lets a link be made without
        // an action.
        if (onTap)
            onTap();
    });
}

QSize LabLink::sizeHint() const
{
    const QFontMetrics metrics(m_style.font());
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

void LabLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(m_style.font());
    // Both colour functions are called without a test, so a link must be given non-empty ones.
    p.setPen(m_color(this));
    const QFontMetrics metrics(m_style.font());
    const QRectF box = QRectF(rect());
    p.drawText(box, Qt::AlignCenter, text());
    const qreal w = metrics.horizontalAdvance(text());
    const qreal x = (box.width() - w) / 2;
    // Finds the baseline of the centred text and goes 1.5 below it. With a box 20 high, a text
    // height of 18 and a descent of 4, that is 19 - 4 + 1.5 = 16.5.
    const qreal y = (box.height() + metrics.height()) / 2 - metrics.descent() + 1.5;
    p.setPen(QPen(m_underline(this), 1));
    p.drawLine(QPointF(x, y), QPointF(x + w, y));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, AppTheme::radiusSmall, this);
}

SparklesAvatar::SparklesAvatar(Tone tone, bool badge, QWidget *parent) : QWidget(parent), m_tone(tone), m_badge(badge)
{
    // The badge sits 2 beyond the circle's right and bottom edges.
    const int extra = badge ? Style::badgeOut : 0;
    // The widget is 32 px square, or 34 with the badge, since a widget cannot paint outside its
    // own rectangle.
    setFixedSize(Style::avatar + extra, Style::avatar + extra);
    DecorativeGlyph::mark(this);
}

void SparklesAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0, 0, Style::avatar, Style::avatar);
    QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
    const bool soft = m_tone == Tone::soft;
    gradient.setColorAt(0, soft ? Style::accentAt(0.16) : Style::accent());
    gradient.setColorAt(1, soft ? Style::deepAt(0.10) : Style::accentDeep());
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(circle);
    LucideIcon::paint(p, circle, Glyph::sparkles, Style::avatarGlyph, soft ? Style::accent() : AppTheme::onAccent());
    if (!m_badge)
        return;
    const qreal end = Style::avatar + Style::badgeOut;
    // Measured back from the widget's far corner: with an end of 34 and a size of 14, the badge
    // covers 20 to 34 on both axes.
    const QRectF badge(end - Style::badge, end - Style::badge, Style::badge, Style::badge);
    // A disc in the card's colour goes under the check glyph first, to separate it from the
    // gradient circle behind.
    p.setBrush(AppTheme::bgCard(this));
    p.drawEllipse(badge);
    LucideIcon::paint(p, badge, Glyph::circleCheck, Style::badgeGlyph, Style::badgeGreen());
}

} // namespace solmek::lab_compose
