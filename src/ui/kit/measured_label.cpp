/*
 * Answers a label's height for a width from a cache of four entries before falling back to
 * QLabel's own measurement. A changed text or layout setting is noticed on the next ask, while
 * font, style and contents-rect changes empty the cache as they happen.
 */
#include "kit/measured_label.h"

#include <QEvent>

namespace solmek {

int MeasuredLabel::heightForWidth(int width) const
{
    // Labels with a pixmap bypass the cache, whose key knows nothing of the picture.
    if (!pixmap().isNull())
        return QLabel::heightForWidth(width);
    // What else decides the height besides the text and the font (whose changes clear it).
    const int shape =
        (int(wordWrap()) | int(textFormat()) << 1 | int(alignment()) << 4) ^ (indent() << 12) ^ (margin() << 20);
    if (shape != m_measuredShape || text() != m_measuredText) {
        m_measuredText = text();
        m_measuredShape = shape;
        m_measured.fill({});
    }
    for (const MeasuredHeight &m : m_measured) {
        if (m.width == width)
            return m.height;
    }
    const int height = QLabel::heightForWidth(width);
    m_measured[size_t(m_nextMeasured)] = {width, height};
    // Slots are filled in turn, 0, 1, 2, 3, then 0 again, so a fifth width replaces the oldest.
    m_nextMeasured = (m_nextMeasured + 1) % int(m_measured.size());
    return height;
}

void MeasuredLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
        event->type() == QEvent::ContentsRectChange)
        m_measured.fill({});
}

} // namespace solmek
