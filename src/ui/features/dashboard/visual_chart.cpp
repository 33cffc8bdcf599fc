#include "features/dashboard/visual_chart.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

constexpr int kPlotHeight = 64;
constexpr qreal kLineWidth = 2.0;
// Room for the end dot inside the widget.
constexpr qreal kInset = 4.0;

QList<double> finite(const QList<double> &values)
{
    QList<double> out;
    for (double v : values)
        if (std::isfinite(v))
            out.append(v);
    return out;
}

} // namespace

bool VisualChart::canDraw(const HomeWidgetPreviewVisual &visual)
{
    if (visual.kind == WidgetVisualKind::sparkline)
        return finite(visual.series).size() >= 2;
    if (visual.kind == WidgetVisualKind::multiLine)
        return std::any_of(visual.multiSeries.cbegin(), visual.multiSeries.cend(),
                           [](const HomeWidgetMultiSeries &s) { return finite(s.points).size() >= 2; });
    return false;
}

VisualChart::VisualChart(const HomeWidgetPreviewVisual &visual, QColor accent, QWidget *parent)
    : QWidget(parent), m_tone(visual.tone), m_accent(accent)
{
    markDashboardAccessible(this, QAccessible::Chart);
    setObjectName(QStringLiteral("visualChart"));
    if (visual.kind == WidgetVisualKind::multiLine) {
        for (const HomeWidgetMultiSeries &s : visual.multiSeries)
            if (finite(s.points).size() >= 2)
                m_lines.append({s.label, finite(s.points)});
        m_xLabels = visual.xAxisLabels.value_or(QStringList());
    } else {
        m_lines.append({QString(), finite(visual.series)});
    }
    bool first = true;
    for (const Line &line : std::as_const(m_lines))
        for (double v : line.points) {
            m_min = first ? v : std::min(m_min, v);
            m_max = first ? v : std::max(m_max, v);
            first = false;
        }
    QStringList names;
    for (const Line &line : std::as_const(m_lines))
        if (!line.label.isEmpty())
            names.append(line.label);
    setAccessibleName(visual.caption.value_or(QStringLiteral("Chart")));
    // The latest value of each line, as a reader would say it.
    QStringList latest;
    for (const Line &line : std::as_const(m_lines))
        latest.append((line.label.isEmpty() ? QString() : line.label + QStringLiteral(" ")) +
                      QString::number(line.points.last()));
    setAccessibleDescription(QStringLiteral("Latest: ") + latest.join(QStringLiteral(", ")));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor VisualChart::lineColor(int index) const
{
    if (m_lines.size() == 1 || index == 0)
        return m_tone == PreviewTone::neutral ? m_accent : DashboardStyle::toneColor(m_tone, this);
    const PreviewTone others[] = {PreviewTone::info, PreviewTone::success, PreviewTone::warning, PreviewTone::critical};
    return DashboardStyle::toneColor(others[(index - 1) % 4], this);
}

QSize VisualChart::sizeHint() const
{
    const QFontMetrics fm(AppTheme::labelSmall().font());
    int h = kPlotHeight;
    if (!m_xLabels.isEmpty())
        h += AppTheme::space4 + fm.height();
    if (m_lines.size() > 1 || (m_lines.size() == 1 && !m_lines.first().label.isEmpty()))
        h += AppTheme::space4 + fm.height();
    return {AppTheme::space24 * 8, h};
}

QSize VisualChart::minimumSizeHint() const { return {AppTheme::space24 * 2, sizeHint().height()}; }

QRectF VisualChart::plotArea() const
{
    return QRectF(kInset, kInset, std::max(0.0, width() - 2 * kInset), kPlotHeight - 2 * kInset);
}

QList<QPointF> VisualChart::pointsOf(int index, const QRectF &area) const
{
    QList<QPointF> out;
    if (index < 0 || index >= m_lines.size())
        return out;
    const QList<double> &points = m_lines.at(index).points;
    // Lines of different lengths share the x scale of the longest.
    qsizetype longest = 0;
    for (const Line &line : std::as_const(m_lines))
        longest = std::max(longest, line.points.size());
    const double span = m_max - m_min;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const double x = area.left() + (longest > 1 ? area.width() * double(i) / double(longest - 1) : 0.0);
        // A flat line sits in the middle.
        const double t = span > 0 ? (points.at(i) - m_min) / span : 0.5;
        out.append(QPointF(x, area.bottom() - t * area.height()));
    }
    return out;
}

void VisualChart::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
    for (int i = 0; i < m_lines.size(); ++i) {
        const QList<QPointF> points = pointsOf(i, area);
        QPainterPath path(points.first());
        for (int k = 1; k < points.size(); ++k)
            path.lineTo(points.at(k));
        const QColor color = lineColor(i);
        if (m_lines.size() == 1) {
            // The single line's area in a faint wash of its colour.
            QPainterPath fill = path;
            fill.lineTo(points.last().x(), area.bottom());
            fill.lineTo(points.first().x(), area.bottom());
            fill.closeSubpath();
            p.fillPath(fill, withAlpha(color, 0.12));
        }
        p.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.setBrush(color);
        p.setPen(Qt::NoPen);
        p.drawEllipse(points.last(), kLineWidth * 1.5, kLineWidth * 1.5);
    }
    const QFont font = AppTheme::labelSmall().font();
    p.setFont(font);
    const QFontMetrics fm(font);
    int y = kPlotHeight + AppTheme::space4;
    if (!m_xLabels.isEmpty()) {
        p.setPen(AppTheme::txtTertiary(this));
        const int n = int(m_xLabels.size());
        for (int i = 0; i < n; ++i) {
            const double x = n > 1 ? area.left() + area.width() * double(i) / double(n - 1) : area.left();
            const int w = fm.horizontalAdvance(m_xLabels.at(i));
            const double left = std::clamp(x - w / 2.0, 0.0, double(width() - w));
            p.drawText(QPointF(left, y + fm.ascent()), m_xLabels.at(i));
        }
        y += fm.height() + AppTheme::space4;
    }
    if (m_lines.size() > 1 || (m_lines.size() == 1 && !m_lines.first().label.isEmpty())) {
        int x = 0;
        for (int i = 0; i < m_lines.size(); ++i) {
            const QString label = m_lines.at(i).label;
            if (label.isEmpty())
                continue;
            p.setPen(Qt::NoPen);
            p.setBrush(lineColor(i));
            p.drawEllipse(QPointF(x + AppTheme::space4, y + fm.height() / 2.0), 3, 3);
            p.setPen(AppTheme::txtSecondary(this));
            p.drawText(QPointF(x + AppTheme::space12, y + fm.ascent()), label);
            x += AppTheme::space12 + fm.horizontalAdvance(label) + AppTheme::space12;
        }
    }
}

} // namespace solmek
