#include "features/dashboard/visual_chart.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

bool allFinite(const QList<double> &values)
{
    return std::all_of(values.cbegin(), values.cend(), [](double v) { return std::isfinite(v); });
}

} // namespace

namespace TrendChart {

QString platformLabel(const QString &label)
{
    const QString key = label.toLower();
    if (key == QStringLiteral("twitter"))
        return QStringLiteral("X");
    if (key == QStringLiteral("linkedin"))
        return QStringLiteral("LinkedIn");
    if (key == QStringLiteral("facebook"))
        return QStringLiteral("Facebook");
    if (key == QStringLiteral("instagram"))
        return QStringLiteral("Instagram");
    if (key == QStringLiteral("youtube"))
        return QStringLiteral("YouTube");
    return label;
}

QList<NormalizedSeries> normalize(const QList<HomeWidgetMultiSeries> &series)
{
    QList<NormalizedSeries> out;
    for (const HomeWidgetMultiSeries &s : series) {
        // A value that is no number would poison the range of every line.
        if (!allFinite(s.points))
            continue;
        const auto base = std::find_if(s.points.cbegin(), s.points.cend(), [](double v) { return v > 0; });
        if (base == s.points.cend())
            continue;
        NormalizedSeries n{platformLabel(s.label), DashboardStyle::platformColor(s.label), s.points, {}};
        n.values.reserve(s.points.size());
        for (double p : s.points)
            n.values.append(p == 0 ? 100.0 : p / *base * 100.0);
        out.append(std::move(n));
    }
    return out;
}

YRange yRange(const QList<NormalizedSeries> &series)
{
    bool first = true;
    double lo = 0;
    double hi = 0;
    for (const NormalizedSeries &s : series)
        for (double v : s.values) {
            lo = first ? v : std::min(lo, v);
            hi = first ? v : std::max(hi, v);
            first = false;
        }
    const double padding = std::max(0.5, 0.25 * (hi - lo));
    return {lo - padding, hi + padding, std::max(1.0, (hi - lo) / 3.0)};
}

int labelInterval(int labelCount) { return std::max(1, labelCount / 5); }

QString formatNumber(double x)
{
    if (x >= 1'000'000)
        return QString::number(x / 1'000'000, 'f', 1) + QStringLiteral("M");
    if (x >= 1'000)
        return QString::number(x / 1'000, 'f', 1) + QStringLiteral("K");
    return QString::number(x, 'f', 0);
}

QStringList tooltipLines(const QList<NormalizedSeries> &series, const QStringList &xLabels, int index)
{
    QStringList lines;
    const QString xLabel = index >= 0 && index < xLabels.size() ? xLabels.at(index) : QString();
    for (const NormalizedSeries &s : series) {
        const double raw = index >= 0 && index < s.raw.size() ? s.raw.at(index) : 0.0;
        const QString line = s.label + QStringLiteral(": ") + formatNumber(raw);
        lines.append(lines.isEmpty() ? xLabel + QLatin1Char('\n') + line : line);
    }
    return lines;
}

} // namespace TrendChart

namespace MiniChart {

std::optional<YRange> yRange(const QList<double> &values)
{
    if (values.size() < 2 || !allFinite(values))
        return std::nullopt;
    const auto [lo, hi] = std::minmax_element(values.cbegin(), values.cend());
    const double spread = *hi - *lo;
    const double padding = spread > 0 ? 0.1 * spread : std::max(1.0, *hi * 0.05);
    return YRange{*lo - padding, *hi + padding};
}

} // namespace MiniChart

bool VisualChart::canDraw(const HomeWidgetPreviewVisual &visual)
{
    if (visual.kind == WidgetVisualKind::sparkline)
        return MiniChart::yRange(visual.series).has_value();
    if (visual.kind == WidgetVisualKind::multiLine)
        return !visual.multiSeries.isEmpty() && visual.xAxisLabels && visual.xAxisLabels->size() >= 2;
    return false;
}

VisualChart::VisualChart(const HomeWidgetPreviewVisual &visual, QColor accent, QWidget *parent)
    : QWidget(parent), m_trend(visual.kind == WidgetVisualKind::multiLine), m_accent(accent)
{
    markDashboardAccessible(this, QAccessible::Chart);
    setObjectName(QStringLiteral("visualChart"));
    if (m_trend) {
        m_xLabels = visual.xAxisLabels.value_or(QStringList());
        // Fewer than two labels leave the area empty.
        if (m_xLabels.size() >= 2)
            m_series = TrendChart::normalize(visual.multiSeries);
        const TrendChart::YRange range = TrendChart::yRange(m_series);
        m_lo = range.lo;
        m_hi = range.hi;
        m_step = range.step;
        setMouseTracking(true);
    } else if (const std::optional<MiniChart::YRange> range = MiniChart::yRange(visual.series)) {
        m_series.append({QString(), accent, visual.series, visual.series});
        m_lo = range->lo;
        m_hi = range->hi;
    }
    setAccessibleName(visual.caption.value_or(QStringLiteral("Chart")));
    // The latest raw value of each line, as a reader would say it.
    QStringList latest;
    for (const TrendChart::NormalizedSeries &s : std::as_const(m_series))
        latest.append((s.label.isEmpty() ? QString() : s.label + QStringLiteral(" ")) + QString::number(s.raw.last()));
    setAccessibleDescription(latest.isEmpty() ? QString() : QStringLiteral("Latest: ") + latest.join(u", "));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor VisualChart::lineColor(int index) const
{
    return index >= 0 && index < m_series.size() ? m_series.at(index).color : m_accent;
}

int VisualChart::legendHeight() const
{
    if (!m_trend || m_series.isEmpty())
        return 0;
    // One line per row of entries; the width known at paint time wraps them.
    const QFontMetrics fm(AppTheme::labelSmall().font());
    int rows = 1;
    int x = 0;
    const int w = std::max(1, width());
    for (const TrendChart::NormalizedSeries &s : m_series) {
        const int entry = AppTheme::space8 + AppTheme::space4 + fm.horizontalAdvance(s.label);
        if (x > 0 && x + entry > w) {
            ++rows;
            x = 0;
        }
        x += entry + AppTheme::space12;
    }
    return rows * fm.height() + (rows - 1) * AppTheme::space4 + AppTheme::space8;
}

QSize VisualChart::sizeHint() const
{
    return {AppTheme::space24 * 8, m_trend ? TrendChart::height + legendHeight() : MiniChart::height};
}

QSize VisualChart::minimumSizeHint() const { return {AppTheme::space24 * 2, sizeHint().height()}; }

QRectF VisualChart::plotArea() const
{
    if (m_trend)
        // Half a line's width kept free on the right and at the top, so the last point's cap shows.
        return QRectF(TrendChart::leftAxis, legendHeight() + DashboardStyle::trendLineWidth,
                      std::max(0, width() - TrendChart::leftAxis - DashboardStyle::trendLineWidth),
                      TrendChart::height - TrendChart::bottomAxis - DashboardStyle::trendLineWidth);
    return QRectF(1, 1, std::max(0, width() - 2), MiniChart::height - 2);
}

double VisualChart::yFor(double value, const QRectF &area) const
{
    const double span = m_hi - m_lo;
    return area.bottom() - (span > 0 ? (value - m_lo) / span : 0.5) * area.height();
}

QList<QPointF> VisualChart::pointsOf(int index, const QRectF &area) const
{
    QList<QPointF> out;
    if (index < 0 || index >= m_series.size())
        return out;
    const QList<double> &values = m_series.at(index).values;
    // The x range is the labels' for the trend, the values' for the sparkline.
    const qsizetype count = m_trend ? m_xLabels.size() : values.size();
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double x = area.left() + (count > 1 ? area.width() * double(i) / double(count - 1) : 0.0);
        out.append(QPointF(x, yFor(values.at(i), area)));
    }
    return out;
}

QString VisualChart::tooltipAt(double x) const
{
    if (!m_trend || m_series.isEmpty() || m_xLabels.size() < 2)
        return QString();
    const QRectF area = plotArea();
    const double t = area.width() > 0 ? (x - area.left()) / area.width() : 0.0;
    const int index = int(std::lround(std::clamp(t, 0.0, 1.0) * double(m_xLabels.size() - 1)));
    return TrendChart::tooltipLines(m_series, m_xLabels, index).join(QLatin1Char('\n'));
}

void VisualChart::mouseMoveEvent(QMouseEvent *event)
{
    const QString text = tooltipAt(event->position().x());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    QWidget::mouseMoveEvent(event);
}

void VisualChart::paintEvent(QPaintEvent *)
{
    if (m_series.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const QFont font = AppTheme::labelSmall().font();
    const QFontMetrics fm(font);
    p.setFont(font);
    if (m_trend) {
        // Legend above, wrapping.
        int x = 0;
        int y = 0;
        for (const TrendChart::NormalizedSeries &s : std::as_const(m_series)) {
            const int entry = AppTheme::space8 + AppTheme::space4 + fm.horizontalAdvance(s.label);
            if (x > 0 && x + entry > width()) {
                x = 0;
                y += fm.height() + AppTheme::space4;
            }
            p.setPen(Qt::NoPen);
            p.setBrush(s.color);
            p.drawEllipse(QRectF(x, y + (fm.height() - AppTheme::space8) / 2.0, AppTheme::space8, AppTheme::space8));
            p.setPen(AppTheme::txtSecondary(this));
            p.drawText(QPointF(x + AppTheme::space8 + AppTheme::space4, y + fm.ascent()), s.label);
            x += entry + AppTheme::space12;
        }
        // Grid lines and left titles every step from the lowest multiple in range.
        p.setPen(QPen(AppTheme::subtleOverlay(DashboardStyle::chartGridAlpha, this), 1));
        const double first = std::ceil(m_lo / m_step) * m_step;
        for (double v = first; v <= m_hi + 1e-9; v += m_step) {
            const double gy = yFor(v, area);
            p.setPen(QPen(AppTheme::subtleOverlay(DashboardStyle::chartGridAlpha, this), 1));
            p.drawLine(QPointF(area.left(), gy), QPointF(area.right(), gy));
            p.setPen(AppTheme::txtTertiary(this));
            const QString text = QString::number(v, 'f', 0);
            p.drawText(QRectF(0, gy - fm.height() / 2.0, TrendChart::leftAxis - AppTheme::space4, fm.height()),
                       Qt::AlignRight | Qt::AlignVCenter, text);
        }
        const int n = int(m_xLabels.size());
        const int every = TrendChart::labelInterval(n);
        p.setPen(AppTheme::txtTertiary(this));
        for (int i = 0; i < n; i += every) {
            const double lx = area.left() + area.width() * double(i) / double(n - 1);
            const int w = fm.horizontalAdvance(m_xLabels.at(i));
            const double left = std::clamp(lx - w / 2.0, 0.0, double(std::max(0, width() - w)));
            p.drawText(QPointF(left, area.bottom() + AppTheme::space6 + fm.ascent()), m_xLabels.at(i));
        }
    }
    const qreal lineWidth = m_trend ? DashboardStyle::trendLineWidth : DashboardStyle::miniLineWidth;
    for (int i = 0; i < m_series.size(); ++i) {
        const QList<QPointF> points = pointsOf(i, area);
        if (points.isEmpty())
            continue;
        QPainterPath path(points.first());
        for (int k = 1; k < points.size(); ++k)
            path.lineTo(points.at(k));
        const QColor color = lineColor(i);
        if (!m_trend) {
            // The area under the sparkline fades from its colour to nothing.
            QPainterPath fill = path;
            fill.lineTo(points.last().x(), area.bottom());
            fill.lineTo(points.first().x(), area.bottom());
            fill.closeSubpath();
            QLinearGradient wash(0, area.top(), 0, area.bottom());
            wash.setColorAt(0, withAlpha(color, DashboardStyle::miniFillAlpha));
            wash.setColorAt(1, withAlpha(color, 0));
            p.fillPath(fill, wash);
        }
        p.setPen(QPen(color, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

} // namespace solmek
