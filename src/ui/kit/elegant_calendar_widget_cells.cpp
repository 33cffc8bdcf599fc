/*
 * Draws the calendar's buttons from state the calendar pushes in: configure for day and pick
 * cells, setLines for the title. The cells hold no dates or rules of their own beyond the last
 * call, so one cell can serve many months. Each configure call also updates the accessible state
 * and the enabled flag, and a disabled cell takes no clicks. Painting reads colours and fonts from
 * the theme each time, and the focus ring goes on last, above everything else.
 */
#include "kit/elegant_calendar_widget_cells.h"

#include "kit/box_painter.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/styles/calendar_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

namespace {

constexpr qreal kCellRadius = 6;
constexpr int kDot = 4;

void strokeRounded(QPainter &p, const QRectF &r, qreal radius, const QColor &color, qreal width)
{
    QPen pen(color, width);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so moving in by half its width keeps the whole line within the
    // rectangle; a 1 pixel line runs 0.5 inside the edge.
    const qreal half = width / 2;
    p.drawRoundedRect(r.adjusted(half, half, -half, -half), radius, radius);
}

} // namespace

CalendarDayCell::CalendarDayCell(QWidget *parent) : KitButton(parent)
{
    SelectableButtonAccessible::mark(this);
    setFocusPolicy(Qt::StrongFocus);
}

void CalendarDayCell::configure(const QDate &day, bool selected, bool today, bool outOfRange, const QList<QColor> &dots,
                                int eventCount)
{
    m_day = day;
    m_selected = selected;
    m_today = today;
    m_outOfRange = outOfRange;
    m_dots = dots;
    m_eventCount = eventCount;
    setText(QString::number(day.day()));
    // The spoken name carries what the dots and colours show, for example "Friday 7 March 2025,
    // today, 2 events". It is rebuilt from scratch on each call, so nothing remains from the
    // cell's previous date.
    QString name = day.toString(QStringLiteral("dddd d MMMM yyyy"));
    if (today)
        name += QStringLiteral(", today");
    if (eventCount > 0)
        name += eventCount == 1 ? QStringLiteral(", 1 event") : QStringLiteral(", %1 events").arg(eventCount);
    setAccessibleName(name);
    SelectableButtonAccessible::setSelected(this, selected);
    setEnabled(!outOfRange);
    setCursor(outOfRange ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

QString CalendarDayCell::overflowText() const
{
    // The text starts at the fourth event: 3 events give an empty string and 5 give "+2". The
    // threshold must match the number of dots the calendar passes in.
    return m_eventCount > 3 ? QStringLiteral("+%1").arg(m_eventCount - 3) : QString();
}

void CalendarDayCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const CalendarStyle style = CalendarStyle::forWidget(this);
    QPainterPath path;
    path.addRoundedRect(r, kCellRadius, kCellRadius);
    // Selection wins over today, and today over hover, so a selected today shows the gradient and
    // not the today fill.
    if (m_selected) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, style.selectedStart);
        g.setColorAt(1, style.selectedEnd);
        p.fillPath(path, g);
    } else if (m_today) {
        p.fillPath(path, AppTheme::bgSecondary(this));
    } else if (isHovered() && !m_outOfRange) {
        p.fillPath(path, AppTheme::subtleOverlay(0.04, this));
    }
    strokeRounded(p, r, kCellRadius, AppTheme::bdrLight(this), (m_today && !m_selected) ? 1.0 : 0.5);

    QColor numberColor;
    // Here the range comes first, unlike in the fill: a selected day outside the range keeps its
    // gradient but gets a faded number.
    if (m_outOfRange)
        numberColor = withAlpha(AppTheme::txtSecondary(this), 0.25);
    else if (m_selected)
        numberColor = style.selectedText;
    else if (m_today)
        numberColor = style.todayText;
    else
        numberColor = AppTheme::txtPrimary(this);

    const QFont numberFont = ((m_selected || m_today) ? style.dayNumberStrong : style.dayNumber).font();
    const QFontMetricsF fm(numberFont);
    const qreal numberH = fm.height();
    const bool marks = m_eventCount > 0;
    QFont plusFont = style.overflow.font();
    const QFontMetricsF pfm(plusFont);
    // The marks row is as high as a dot, or as the "+N" text when there is one and it is taller.
    const qreal marksH = marks ? std::max<qreal>(kDot, m_eventCount > 3 ? pfm.height() : 0) : 0;
    const qreal total = numberH + (marks ? 2 + marksH : 0);
    // Number and marks are centred as one block. In a cell 33 high with a number 17 high and dots
    // alone, the block is 17 + 2 + 4 = 23, so the number starts at 5 and the dots at 24. Without
    // events the number is centred by itself.
    qreal y = (r.height() - total) / 2;
    p.setFont(numberFont);
    p.setPen(numberColor);
    p.drawText(QRectF(0, y, r.width(), numberH), Qt::AlignCenter, text());
    if (marks) {
        y += numberH + 2;
        const QString plus = overflowText();
        // Each dot takes a slot of 6, with 1 free pixel on either side. Three dots and a "+N" 11
        // wide need 18 + 12, so in a cell 46 wide the row starts at 8.
        const qreal dotsW = qreal(m_dots.size()) * (kDot + 2);
        const qreal plusW = plus.isEmpty() ? 0 : pfm.horizontalAdvance(plus) + 1;
        qreal x = (r.width() - dotsW - plusW) / 2;
        // Without this the dots would be outlined in the number's colour and grow beyond their 4
        // pixels.
        p.setPen(Qt::NoPen);
        for (const QColor &c : m_dots) {
            p.setBrush(c);
            p.drawEllipse(QRectF(x + 1, y + (marksH - kDot) / 2, kDot, kDot));
            x += kDot + 2;
        }
        if (!plus.isEmpty()) {
            p.setFont(plusFont);
            p.setPen(m_selected ? style.selectedText : AppTheme::txtSecondary(this));
            p.drawText(QRectF(x + 1, y, plusW, marksH), Qt::AlignVCenter | Qt::AlignLeft, plus);
        }
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kCellRadius, this);
}

CalendarPickCell::CalendarPickCell(QWidget *parent) : KitButton(parent)
{
    SelectableButtonAccessible::mark(this);
    setFocusPolicy(Qt::StrongFocus);
}

void CalendarPickCell::configure(const QString &label, bool selected, bool disabled)
{
    setText(label);
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    // The calendar passes disabled for months and years outside its range; the cell can still be
    // marked as selected then.
    setEnabled(!disabled);
    setCursor(disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

void CalendarPickCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    const QColor accent = AppTheme::accent();
    QPainterPath path;
    path.addRoundedRect(r, kCellRadius, kCellRadius);
    if (m_selected) {
        p.fillPath(path, withAlpha(accent, 0.15));
        strokeRounded(p, r, kCellRadius, accent, 1);
    } else {
        if (isEnabled() && isHovered())
            p.fillPath(path, AppTheme::bgSecondary(this));
        strokeRounded(p, r, kCellRadius, withAlpha(AppTheme::bdrNeutral(this), 0.25), 0.5);
    }
    QColor color;
    // Being disabled outranks being selected for the text, while the accent fill and border above
    // still mark the selection.
    if (!isEnabled())
        color = withAlpha(AppTheme::txtPrimary(this), 0.25);
    else if (m_selected)
        color = AppTheme::toneText(accent, this);
    else
        color = AppTheme::txtPrimary(this);
    const CalendarStyle style = CalendarStyle::forWidget(this);
    p.setFont((m_selected ? style.pickCellSelected : style.pickCell).font());
    p.setPen(color);
    p.drawText(r, Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kCellRadius, this);
}

CalendarHeaderButton::CalendarHeaderButton(Kind kind, QWidget *parent) : KitButton(parent), m_kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    if (kind == Kind::pill)
        setText(QStringLiteral("Today"));
}

void CalendarHeaderButton::setLines(const QString &primary, const QString &secondary)
{
    m_primary = primary;
    m_secondary = secondary;
    // The joined text, such as "March 2025", serves as the button's text; paintEvent draws the two
    // parts on separate lines.
    setText(primary + QLatin1Char(' ') + secondary);
    updateGeometry();
    update();
}

QSize CalendarHeaderButton::sizeHint() const
{
    switch (m_kind) {
    // An 18 pixel icon with 8 of padding and a 1 pixel border on each side, 36 in all. The icon
    // size must match the one given to LucideIcon::paint.
    case Kind::glyph: return {8 + 18 + 8 + 2, 8 + 18 + 8 + 2};
    case Kind::pill: {
        const QFontMetrics fm(CalendarStyle::forWidget(this).pill.font());
        return {16 + fm.horizontalAdvance(text()) + 16 + 2, 8 + int(AppTheme::labelSmall().lineHeightPx()) + 8 + 2};
    }
    case Kind::title:
        // The height adds up the two text lines, the 2 between them and the 4 around them, just as
        // paintEvent places them. The width is a nominal value, since the calendar stretches the
        // title over the room it has.
        return {120, 4 + int(AppTheme::headlineMedium().lineHeightPx()) + 2 +
                         int(AppTheme::bodyMedium().lineHeightPx()) + 4};
    }
    return {};
}

void CalendarHeaderButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    qreal radius = 8;
    switch (m_kind) {
    case Kind::glyph:
    case Kind::pill: {
        radius = m_kind == Kind::pill ? 16 : 8;
        // A radius above half the height would not fit, so a pill 30 high is rounded by 15 instead
        // of 16. The reduced value is passed on to the focus ring so that both outlines agree.
        const qreal rr = std::min(radius, r.height() / 2);
        paintRoundedBox(p, r,
                        {.fill = isHovered() ? AppTheme::bgSecondary(this) : AppTheme::bg(this),
                         .borderColor = AppTheme::bdrLight(this),
                         .borderWidth = 1,
                         .radius = rr});
        if (m_kind == Kind::glyph) {
            LucideIcon::paint(p, r, m_glyph, 18, AppTheme::txtPrimary(this));
        } else {
            p.setFont(CalendarStyle::forWidget(this).pill.font());
            p.setPen(AppTheme::txtPrimary(this));
            p.drawText(r, Qt::AlignCenter, text());
        }
        radius = rr;
        break;
    }
    case Kind::title: {
        radius = 4;
        if (isHovered())
            paintRoundedBox(p, r, {.fill = AppTheme::subtleOverlay(0.04, this), .radius = radius});
        const TextStyle h = AppTheme::headlineMedium();
        const TextStyle b = AppTheme::bodyMedium();
        const QRectF inner = r.adjusted(4, 4, -4, -4);
        p.setFont(h.font());
        p.setPen(AppTheme::txtPrimary(this));
        const QFontMetricsF hfm(h.font());
        // Each line is elided by its own font's metrics, so a title squeezed by a narrow calendar
        // ends in an ellipsis instead of being cut through a letter.
        p.drawText(QRectF(inner.left(), inner.top(), inner.width(), h.lineHeightPx()), Qt::AlignLeft | Qt::AlignVCenter,
                   hfm.elidedText(m_primary, Qt::ElideRight, inner.width()));
        p.setFont(b.font());
        p.setPen(AppTheme::txtSecondary(this));
        const QFontMetricsF bfm(b.font());
        p.drawText(QRectF(inner.left(), inner.top() + h.lineHeightPx() + 2, inner.width(), b.lineHeightPx()),
                   Qt::AlignLeft | Qt::AlignVCenter, bfm.elidedText(m_secondary, Qt::ElideRight, inner.width()));
        break;
    }
    }
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, radius, this);
}

} // namespace solmek
