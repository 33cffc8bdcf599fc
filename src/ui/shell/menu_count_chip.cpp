/*
 * Draws a count as text in a small rounded box; the size hint is computed from the same font and
 * text that the painting uses.
 */
#include "shell/menu_count_chip.h"

#include "kit/box_painter.h"
#include "theme/styles/shell_style.h"

#include <QPainter>

namespace solmek {

namespace {
constexpr int kPadX = 6;
constexpr int kPadY = 1;
constexpr qreal kRadius = 8;
} // namespace

MenuCountChip::MenuCountChip(int count, QWidget *parent) : QLabel(QString::number(count), parent), m_count(count)
{
    setObjectName(QStringLiteral("menuCountChip"));
    setFont(ShellStyle::forWidget(this).countChip.font());
    setAlignment(Qt::AlignCenter);
    // Lets clicks through to the widget beneath the chip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize MenuCountChip::sizeHint() const
{
    const QFontMetrics fm(font());
    // Padding counts on both sides: text 20 px wide in a font 14 px high gives 32 by 16.
    return {fm.horizontalAdvance(text()) + 2 * kPadX, fm.height() + 2 * kPadY};
}

void MenuCountChip::paintEvent(QPaintEvent *)
{
    const ShellStyle style = ShellStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(
        p, QRectF(rect()),
        {.fill = AppTheme::bgCard(this), .borderColor = style.countChipBorder, .borderWidth = 1, .radius = kRadius});
    p.setPen(AppTheme::txtSecondary(this));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace solmek
