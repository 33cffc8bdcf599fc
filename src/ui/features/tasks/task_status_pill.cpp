/*
 * Draws a task status as a rounded, tinted label with an optional icon at its right end. QLabel
 * holds the text and font, while sizeHint and paintEvent replace its measuring and drawing and
 * must agree on padding and icon size. The colour is worked out from the stored status at each
 * paint, so a theme change needs only a repaint.
 */
#include "features/tasks/task_status_pill.h"

#include "features/tasks/task_visuals.h"
#include "features/tasks/tasks_style.h"
#include "theme/app_fonts.h"

#include <QPainter>

namespace solmek {

namespace {
constexpr int kIconPx = 12;
constexpr int kIconGap = 4;
} // namespace

TaskStatusPill::TaskStatusPill(const QString &status, char32_t trailingIcon, QWidget *parent)
    : QLabel(parent), m_icon(trailingIcon)
{
    setFont(TasksStyle::pillLabel().font());
    setStatus(status);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

void TaskStatusPill::setStatus(const QString &status)
{
    m_status = status;
    setText(formatTaskStatus(status));
    updateGeometry();
    update();
}

QColor TaskStatusPill::tone() const { return taskStatusTone(this, m_status); }

QSize TaskStatusPill::sizeHint() const
{
    const int text = m_textWidth.of(this, QLabel::text());
    // With an icon this adds 4 + 12 = 16 pixels; a zero icon adds nothing.
    const int icon = m_icon ? kIconGap + kIconPx : 0;
    return {TasksStyle::pillPadding * 2 + text + icon, TasksStyle::pillHeight};
}

void TaskStatusPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = tone();
    // The half-pixel inset keeps the outline, which is centred on the path, from being clipped at
    // the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(TasksStyle::tintBorder(colour), 0.5));
    p.setBrush(TasksStyle::tint(colour));
    p.drawRoundedRect(box, TasksStyle::pillRadius, TasksStyle::pillRadius);
    // The tone as text: shifted just enough to read on its own tint in either mode.
    const QColor ink = AppTheme::toneText(colour, this);
    p.setPen(ink);
    p.setFont(font());
    const QRect textRect = rect().adjusted(TasksStyle::pillPadding, 0, -TasksStyle::pillPadding, 0);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_icon) {
        // QRect::right() is left + width - 1, so the + 1 makes the icon end where the padding
        // begins: for a text rect from 8 with width 44, right() is 51 and the icon spans 40 to 52.
        const QRectF iconRect(textRect.right() - kIconPx + 1, (height() - kIconPx) / 2.0, kIconPx, kIconPx);
        LucideIcon::paint(p, iconRect, m_icon, kIconPx, ink);
    }
}

} // namespace solmek
