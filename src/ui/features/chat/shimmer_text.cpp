/*
 * Paints a text through a horizontal gradient whose lighter middle moves with the shared ticker's
 * clock. The constructor turns animation on, and from then the TickedWidget base asks for repaints
 * while the widget is shown. Each paint works out the band's place afresh from nowMs, so no phase
 * is stored and labels painted at the same moment are in step.
 */
#include "features/chat/shimmer_text.h"

#include "features/chat/reads_as_text.h"

#include <QPainter>

#include <cmath>

namespace solmek {

ShimmerText::ShimmerText(const QString &text, const TextStyle &style, std::optional<QColor> color, int maxLines,
                         Qt::TextElideMode overflow, QWidget *parent)
    : TickedWidget(parent),
      m_text(text),
      m_style(style),
      m_color(std::move(color)),
      m_maxLines(maxLines),
      m_overflow(overflow)
{
    readsAsText(this, text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAnimating(true);
}

void ShimmerText::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

qreal ShimmerText::bandValue(qint64 elapsedMs)
{
    // The second modulo keeps the phase in 0..1599 for negative times too: -400 gives 1200 and so
    // 1.0, while 800 gives 0.5.
    const qint64 phase = ((elapsedMs % sweepMs) + sweepMs) % sweepMs;
    return -0.5 + 2.0 * qreal(phase) / sweepMs;
}

QLinearGradient ShimmerText::gradient(const QRectF &box, qreal value, const QColor &base)
{
    // Alignment unit a sits at left + (a + 1) / 2 * width.
    const auto x = [&box](qreal a) { return box.left() + (a + 1) / 2 * box.width(); };
    // For a box from 0 to 200 and value 0.5 the gradient runs from 50 to 250 with its highlight at
    // 150; the pad spread keeps the base colour outside that range.
    QLinearGradient g(QPointF(x(value - 1), box.center().y()), QPointF(x(value + 1), box.center().y()));
    g.setColorAt(0, base);
    g.setColorAt(0.5, withAlpha(base, base.alphaF() * 0.4));
    g.setColorAt(1, base);
    g.setSpread(QGradient::PadSpread);
    return g;
}

QColor ShimmerText::baseColor() const { return m_color.value_or(AppTheme::warmTextMutedClr(this)); }

QSize ShimmerText::sizeHint() const
{
    const QFontMetricsF fm(m_style.font());
    const int lines = m_maxLines > 0 ? m_maxLines : 1;
    return {int(std::ceil(fm.horizontalAdvance(m_text))) + 1, int(std::ceil(lines * m_style.lineHeightPx()))};
}

// A zero minimum width lets a layout squeeze the label below its text, which a single line answers
// by eliding.
QSize ShimmerText::minimumSizeHint() const { return {0, sizeHint().height()}; }

void ShimmerText::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(m_style.font());
    const QRectF box(rect());
    p.setPen(QPen(QBrush(gradient(box, bandValue(ShimmerTicker::instance().nowMs()), baseColor())), 0));
    if (m_maxLines == 1) {
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(m_text, m_overflow, width()));
    } else {
        p.setClipRect(box);
        p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
    }
}

} // namespace solmek
