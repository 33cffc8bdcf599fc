/*
 * Sizes and paints a pill-shaped filter button with a chevron to its right, and keeps its checked
 * state in step with m_active. A click does not toggle the check, since nextCheckState is empty;
 * the owner calls setActive instead. sizeHint and paintEvent share one layout, text pill then gap
 * then chevron, so a change to one needs the same change in the other.
 */
#include "features/social/review_filter_chip.h"

#include "features/social/reviews_style.h"

#include "kit/elegant_tone.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

namespace {

TextStyle chipStyle() { return ReviewsStyle::chip(); }

} // namespace

ReviewFilterChip::ReviewFilterChip(const QString &label, QWidget *parent) : KitButton(parent)
{
    // Checked while its filter narrows the list; only setActive changes that.
    setCheckable(true);
    setText(label);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void ReviewFilterChip::setLabel(const QString &label)
{
    if (label == text())
        return;
    setText(label);
    setAccessibleName(label);
    // The size policy is fixed, so the layout takes the width from sizeHint and has to be told
    // that the text changed.
    updateGeometry();
    update();
}

void ReviewFilterChip::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    setChecked(active);
    update();
}

QSize ReviewFilterChip::sizeHint() const
{
    const QFontMetrics metrics(chipStyle().font());
    const int chip = metrics.horizontalAdvance(text()) + 2 * AppTheme::space8;
    // The chevron sets a floor of 14 before the last 2 pixels are added, so a small font cannot
    // clip it.
    const int height = std::max(metrics.height() + 2 * AppTheme::space4, chevronSize) + 2;
    return {chip + AppTheme::space4 + chevronSize, height};
}

void ReviewFilterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = elegantToneColor(ElegantTone::neutral);
    // The pill takes what the chevron and the gap leave, held in by half a pixel on each side. At
    // the hinted width this is sizeHint's chip width less one pixel.
    const QRectF chip(0.5, 0.5, width() - chevronSize - AppTheme::space4 - 1, height() - 1);
    QPainterPath path;
    path.addRoundedRect(chip, chip.height() / 2, chip.height() / 2);
    QColor fill = tone;
    if (!m_active)
        fill.setAlphaF(0.12f);
    p.fillPath(path, fill);
    if (isHovered() || isDown())
        paintHoverOverlay(p, chip.height() / 2);
    p.setFont(chipStyle().font());
    p.setPen(m_active ? ReviewsStyle::onFilledChip() : AppTheme::toneText(tone, this));
    p.drawText(chip, Qt::AlignCenter, text());
    const QRectF chevron(width() - chevronSize, (height() - chevronSize) / 2.0, chevronSize, chevronSize);
    LucideIcon::paint(p, chevron, Glyph::chevronDown, chevronSize, AppTheme::txtSecondary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), chip.height() / 2, this);
}

} // namespace solmek
