/*
 * Paints and sizes one choice chip and keeps its selected state in step with what assistive
 * technology reads. Nothing here selects the chip on a click: its owner calls setSelected() on
 * each chip of the group, and that keeps the choice single.
 */
#include "features/reports/look_back_chip.h"

#include "features/reports/reports_page_style.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_theme.h"

#include <QPainter>

namespace solmek {

LookBackChip::LookBackChip(const QString &label, const QString &code, QWidget *parent) : KitButton(parent), m_code(code)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setObjectName(QStringLiteral("lookBackChip"));
    setText(label);
    setAccessibleName(label);
    setFont(ReportsPageStyle::get().formText.font());
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    SelectableButtonAccessible::setSelected(this, false);
}

void LookBackChip::setSelected(bool selected)
{
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    update();
}

QSize LookBackChip::sizeHint() const
{
    // The size policy is fixed, so layouts use this hint as the actual size.
    return {2 * ReportsPageStyle::chipPadding + fontMetrics().horizontalAdvance(text()), ReportsPageStyle::chipHeight};
}

void LookBackChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Moved in by half a pixel on each side, so the 1 px outline lies wholly inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor ink = AppTheme::txtPrimary(this);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::accent());
        ink = AppTheme::onAccent();
    } else {
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgSecondary(this));
    }
    p.drawRoundedRect(box, ReportsPageStyle::chipRadius, ReportsPageStyle::chipRadius);
    // Painted over the fill but before the text, so hovering does not veil the label.
    paintHoverOverlay(p, ReportsPageStyle::chipRadius);
    p.setPen(ink);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace solmek
