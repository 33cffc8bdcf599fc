/*
 * Turns a card's widget data into a painted line chart. The static helpers scale, range and format
 * plain numbers; each subclass's take() feeds their results to setLines(), which stores the lines
 * and decides between a jump and an animated move. From then on m_t, running from 0 to 1, blends
 * the old range and values with the new ones, and painting and hover both read positions through
 * pointsOf(), so they agree in mid-move. follow() updates a chart in place and returns false when
 * a new one must be created. The tooltip is a separate window, made on the first hover.
 */
#include "features/dashboard/visual_chart.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_style.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

namespace {

// isfinite() is false for NaN and for both infinities. An empty list passes, so callers test for
// missing values on their own.
bool allFinite(const QList<double> &values)
{
    return std::all_of(values.cbegin(), values.cend(), [](double v) { return std::isfinite(v); });
}

// A text's lines at `width`: wrapped at word boundaries, a word longer than the width broken.
QStringList wrap(const QString &text, const QFont &font, int width)
{
    QStringList out;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // setLineWidth() is what decides how much text the line takes, so it has to run before
            // textStart() and textLength() are read and before the next createLine(). Trimming
            // drops the space left at a break, which would otherwise push the centred tooltip text
            // sideways.
            line.setLineWidth(width);
            out.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            out.append(QString());
    }
    return out;
}

} // namespace

// ---- TrendChart rules

QString TrendChart::platformLabel(const QString &label)
{
    // Only the lookup ignores case; an unknown label is returned with the case it came in.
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

QList<TrendChart::NormalizedSeries> TrendChart::normalize(const QList<HomeWidgetMultiSeries> &series)
{
    QList<NormalizedSeries> out;
    for (const HomeWidgetMultiSeries &s : series) {
        // A value that is no number would poison the range of every line.
        if (!allFinite(s.points))
            continue;
        // The base is the first value above zero, so the division below can't be by zero and a
        // positive point keeps its sign. Points before the base are scaled by it too: -5, 20, 30
        // become -25, 100, 150.
        const auto base = std::find_if(s.points.cbegin(), s.points.cend(), [](double v) { return v > 0; });
        if (base == s.points.cend())
            continue;
        // The colour is looked up by the label as received, not by the display spelling. The
        // received points are kept as raw, since the tooltip and the accessible description report
        // those and not the index values.
        NormalizedSeries n{platformLabel(s.label), DashboardStyle::platformColor(s.label), s.points, {}};
        n.values.reserve(s.points.size());
        for (double p : s.points)
            n.values.append(p == 0 ? 100.0 : p / *base * 100.0);
        out.append(std::move(n));
    }
    return out;
}

// For values from 50 to 150 the padding is 25, giving 25 to 175 with a step of 33.3. A flat line
// at 100 gives 99.5 to 100.5 with a step of 1. With no series the result is -0.5 to 0.5. The span
// and the step are thus above zero for finite input, which yFor() and the grid loop in
// paintEvent() rely on.
TrendChart::YRange TrendChart::yRange(const QList<NormalizedSeries> &series)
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

// Integer division: 30 labels give 6, so positions 0, 6, 12, 18 and 24 are labelled. Below ten
// labels the result is 1 and each one shows; the minimum of 1 also keeps the painting loop moving
// forward.
int TrendChart::labelInterval(int labelCount) { return std::max(1, labelCount / 5); }

QString TrendChart::formatNumber(double x)
{
    if (x >= 1'000'000)
        return QString::number(x / 1'000'000, 'f', 1) + QStringLiteral("M");
    if (x >= 1'000)
        return QString::number(x / 1'000, 'f', 1) + QStringLiteral("K");
    return QString::number(x, 'f', 0);
}

// The x label is joined to the first series' line in one string with a newline, so the result has
// one entry per series and ChartTooltip draws the label and that first series in the strong font.
// An index outside the labels gives an empty label, one outside a series' values gives 0, and no
// series gives an empty list.
QStringList TrendChart::tooltipLines(const QList<NormalizedSeries> &series, const QStringList &xLabels, int index)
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

std::optional<MiniChart::YRange> MiniChart::yRange(const QList<double> &values)
{
    if (values.size() < 2 || !allFinite(values))
        return std::nullopt;
    const auto [lo, hi] = std::minmax_element(values.cbegin(), values.cend());
    const double spread = *hi - *lo;
    // Values from 10 to 20 are padded by 1 to 9 and 21. A flat line at 200 gets 10 on each side,
    // and one at 5 gets the minimum of 1, so the range never collapses and a flat line sits in the
    // middle.
    const double padding = spread > 0 ? 0.1 * spread : std::max(1.0, *hi * 0.05);
    return YRange{*lo - padding, *hi + padding};
}

// ---- VisualChart

bool VisualChart::canDraw(const HomeWidgetPreviewVisual &visual)
{
    // A sparkline is drawable exactly when yRange() finds a range, the same test MiniChart::take()
    // uses to decide whether it has a line.
    if (visual.kind == WidgetVisualKind::sparkline)
        return MiniChart::yRange(visual.series).has_value();
    if (visual.kind == WidgetVisualKind::multiLine)
        return !visual.multiSeries.isEmpty() && visual.xAxisLabels && visual.xAxisLabels->size() >= 2;
    return false;
}

// Every kind other than multiLine becomes a MiniChart, so canDraw() is the place that turns down
// kinds without a chart. The caption is set after construction because the base constructor has
// already put the default name in place; follow() later compares against it.
VisualChart *VisualChart::create(const HomeWidgetPreviewVisual &visual, QColor accent, QWidget *parent)
{
    VisualChart *chart = nullptr;
    if (visual.kind == WidgetVisualKind::multiLine)
        chart = new TrendChart(visual.multiSeries, visual.xAxisLabels.value_or(QStringList()), parent);
    else
        chart = new MiniChart(visual.series, accent, parent);
    chart->setCaption(visual.caption);
    return chart;
}

VisualChart::VisualChart(bool trend, QColor accent, QWidget *parent) : QWidget(parent), m_accent(accent), m_trend(trend)
{
    markDashboardAccessible(this, QAccessible::Chart);
    setObjectName(QStringLiteral("visualChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCaption(std::nullopt);
}

// The tooltip is created without a parent, so Qt's parent-child cleanup doesn't reach it and it is
// deleted here. The QPointer yields null if it was never made or is already gone, and deleting
// null does nothing.
VisualChart::~VisualChart() { delete m_tooltip.data(); }

void VisualChart::setCaption(const std::optional<QString> &caption)
{
    m_caption = caption;
    setAccessibleName(caption.value_or(QStringLiteral("Chart")));
}

bool VisualChart::isAnimating() const { return m_move && m_move->state() == QAbstractAnimation::Running; }

void VisualChart::setLines(QList<ChartSeries> series, double lo, double hi, double step, QStringList xLabels)
{
    // Lines that keep their point count move from where they are drawn; any other change jumps.
    bool same = !m_series.isEmpty() && series.size() == m_series.size() && xLabels.size() == m_xLabels.size();
    for (qsizetype i = 0; same && i < series.size(); ++i)
        same = series.at(i).values.size() == m_series.at(i).values.size();
    if (same) {
        // Freezes what is on screen now as the new starting point, even halfway through a move.
        // This must come before m_series, m_lo, m_hi and m_t are overwritten, because valueAt()
        // and the blend below read the old ones. If a value was moving from 10 to 20 and m_t is
        // 0.5, the next move starts at 15 and nothing jumps.
        m_from.clear();
        for (int i = 0; i < m_series.size(); ++i) {
            QList<double> now;
            for (int k = 0; k < m_series.at(i).values.size(); ++k)
                now.append(valueAt(i, k));
            m_from.append(now);
        }
        const double t = m_t;
        m_fromLo = m_fromLo + (m_lo - m_fromLo) * t;
        m_fromHi = m_fromHi + (m_hi - m_fromHi) * t;
    }
    m_series = std::move(series);
    m_xLabels = std::move(xLabels);
    m_lo = lo;
    m_hi = hi;
    m_step = step;
    // With m_t at 1, valueAt() and yFor() ignore the starting values and use the new lines
    // directly. A running move is stopped, or its next tick would set m_t back below 1.
    if (!same) {
        m_from.clear();
        m_fromLo = lo;
        m_fromHi = hi;
        m_t = 1;
        if (m_move)
            m_move->stop();
    } else {
        // The animation is made at the first move and reused; as a child of the chart it is
        // deleted with it. Each tick only stores the progress and asks for a repaint, and the
        // positions are worked out while painting.
        if (!m_move) {
            m_move = new QVariantAnimation(this);
            m_move->setDuration(animationMs);
            m_move->setEasingCurve(QEasingCurve::Linear);
            m_move->setStartValue(0.0);
            m_move->setEndValue(1.0);
            connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_t = v.toDouble();
                update();
            });
        }
        // At 0 the new data is drawn exactly where the old was. Stopping first makes start() begin
        // from the beginning when a move is already running.
        m_t = 0;
        m_move->stop();
        m_move->start();
    }
    // The latest raw value of each line, as a reader would say it.
    QStringList latest;
    // last() needs a non-empty list. Both take() methods ensure it: normalize() keeps only series
    // with a positive point, and MiniChart passes a line only with two or more values.
    for (const ChartSeries &s : std::as_const(m_series))
        latest.append((s.label.isEmpty() ? QString() : s.label + QStringLiteral(" ")) + QString::number(s.raw.last()));
    setAccessibleDescription(latest.isEmpty() ? QString() : QStringLiteral("Latest: ") + latest.join(u", "));
    updateGeometry();
    update();
}

// The value to draw at this moment: from 10 to 20 at m_t 0.25 it is 12.5. Without a stored
// starting value, or once the move is over, it is the new value itself.
double VisualChart::valueAt(int line, int index) const
{
    const double to = m_series.at(line).values.at(index);
    if (m_t >= 1 || line >= m_from.size() || index >= m_from.at(line).size())
        return to;
    const double from = m_from.at(line).at(index);
    return from + (to - from) * m_t;
}

QColor VisualChart::lineColor(int index) const
{
    return index >= 0 && index < m_series.size() ? m_series.at(index).color : m_accent;
}

// The wrapping has to match the legend loop in paintEvent(), because plotArea() starts below the
// height computed here. With a width of 200, entries 90 wide and a gap of 12, the second starts at
// 102 and fits, while the third would start at 204 and opens a new row. An entry wider than the
// widget stays on its row when it is the first there, so no empty row is counted.
int VisualChart::legendHeight() const
{
    if (!m_trend || m_series.isEmpty())
        return 0;
    // One line per row of entries; the width known at paint time wraps them.
    const QFontMetrics fm(DashboardStyle::chartLegend().font());
    int rows = 1;
    int x = 0;
    const int w = std::max(1, width());
    for (const ChartSeries &s : m_series) {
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

// The legend comes on top of the fixed chart height, so its rows move the plot down without
// squeezing it. The plot's bottom edge lies 96 px below the legend, 120 less the 24 kept for the x
// labels. Widths are held at 0 or more for a widget narrower than its margins.
QRectF VisualChart::plotArea() const
{
    if (m_trend)
        // Half a line's width kept free on the right and at the top, so the last point's cap shows.
        return QRectF(TrendChart::leftAxis, legendHeight() + DashboardStyle::trendLineWidth,
                      std::max(0, width() - TrendChart::leftAxis - DashboardStyle::trendLineWidth),
                      TrendChart::height - TrendChart::bottomAxis - DashboardStyle::trendLineWidth);
    return QRectF(1, 1, std::max(0, width() - 2), MiniChart::height - 2);
}

// Widget y grows downwards, so the value's share of the range is taken off the bottom edge: 75 in
// a range of 0 to 100 lies three quarters up. The range is blended with the same m_t as the
// values, so the grid and the lines move together. An empty range puts everything at mid-height
// instead of dividing by zero.
double VisualChart::yFor(double value, const QRectF &area) const
{
    const double lo = m_t >= 1 ? m_lo : m_fromLo + (m_lo - m_fromLo) * m_t;
    const double hi = m_t >= 1 ? m_hi : m_fromHi + (m_hi - m_fromHi) * m_t;
    const double span = hi - lo;
    return area.bottom() - (span > 0 ? (value - lo) / span : 0.5) * area.height();
}

QList<QPointF> VisualChart::pointsOf(int index, const QRectF &area) const
{
    QList<QPointF> out;
    if (index < 0 || index >= m_series.size())
        return out;
    const qsizetype n = m_series.at(index).values.size();
    // The x range is the labels' for the trend, the values' for the sparkline.
    const qsizetype count = m_trend ? m_xLabels.size() : n;
    for (qsizetype i = 0; i < n; ++i) {
        // A trend series shorter than the label list keeps its points under their own labels and
        // ends early: three values over four labels lie at 0, 1/3 and 2/3 of the width. A single
        // position is put at the left edge, which avoids dividing by zero.
        const double x = area.left() + (count > 1 ? area.width() * double(i) / double(count - 1) : 0.0);
        out.append(QPointF(x, yFor(valueAt(index, int(i)), area)));
    }
    return out;
}

QStringList VisualChart::tooltipLinesAt(double x) const
{
    if (!m_trend || m_series.isEmpty() || m_xLabels.size() < 2)
        return {};
    const QRectF area = plotArea();
    const double t = area.width() > 0 ? (x - area.left()) / area.width() : 0.0;
    // Rounds to the nearest label: with five labels and x at 30 % of the width, 0.3 * 4 = 1.2
    // gives index 1. The clamp maps positions over the left axis to the first label and those past
    // the right edge to the last.
    const int index = int(std::lround(std::clamp(t, 0.0, 1.0) * double(m_xLabels.size() - 1)));
    return TrendChart::tooltipLines(m_series, m_xLabels, index);
}

QString VisualChart::tooltipAt(double x) const { return tooltipLinesAt(x).join(QLatin1Char('\n')); }

void VisualChart::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_trend || m_series.isEmpty() || m_xLabels.size() < 2)
        return;
    const QRectF area = plotArea();
    const double t = area.width() > 0 ? (event->position().x() - area.left()) / area.width() : 0.0;
    const int index = int(std::lround(std::clamp(t, 0.0, 1.0) * double(m_xLabels.size() - 1)));
    // The touched points are the lines' points at that index; the tip stands over the highest.
    double top = area.bottom();
    // The smallest y is the highest point on screen. Series too short to have a point at this
    // index are passed over.
    for (int i = 0; i < m_series.size(); ++i) {
        const QList<QPointF> points = pointsOf(i, area);
        if (index < points.size())
            top = std::min(top, points.at(index).y());
    }
    const double px = area.left() + area.width() * double(index) / double(m_xLabels.size() - 1);
    if (!m_tooltip) {
        // Having no parent makes the tooltip a window of its own, so it can reach beyond the card,
        // and its position must be in global coordinates. It is kept for later hovers. Showing it
        // without activating leaves the keyboard focus where it was.
        m_tooltip = new ChartTooltip(nullptr);
        m_tooltip->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        m_tooltip->setAttribute(Qt::WA_TranslucentBackground);
        m_tooltip->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    // The text is set before showAbove(), which derives the size and so the position from it.
    m_tooltip->setLines(TrendChart::tooltipLines(m_series, m_xLabels, index));
    m_tooltip->showAbove(mapToGlobal(QPointF(px, top)).toPoint());
}

void VisualChart::hideTooltip()
{
    if (m_tooltip)
        m_tooltip->hide();
}

void VisualChart::leaveEvent(QEvent *event)
{
    hideTooltip();
    QWidget::leaveEvent(event);
}

// The tooltip is a separate window and would stay on screen when the chart is hidden, so it is
// hidden along with it.
void VisualChart::hideEvent(QHideEvent *event)
{
    hideTooltip();
    QWidget::hideEvent(event);
}

void VisualChart::paintEvent(QPaintEvent *)
{
    if (m_series.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    if (m_trend) {
        // Legend above, wrapping.
        const QFont legend = DashboardStyle::chartLegend().font();
        const QFontMetrics lm(legend);
        p.setFont(legend);
        int x = 0;
        int y = 0;
        for (const ChartSeries &s : std::as_const(m_series)) {
            const int entry = AppTheme::space8 + AppTheme::space4 + lm.horizontalAdvance(s.label);
            if (x > 0 && x + entry > width()) {
                x = 0;
                y += lm.height() + AppTheme::space4;
            }
            p.setPen(Qt::NoPen);
            p.setBrush(s.color);
            p.drawEllipse(QRectF(x, y + (lm.height() - AppTheme::space8) / 2.0, AppTheme::space8, AppTheme::space8));
            p.setPen(AppTheme::txtSecondary(this));
            p.drawText(QPointF(x + AppTheme::space8 + AppTheme::space4, y + lm.ascent()), s.label);
            x += entry + AppTheme::space12;
        }
        // Grid lines and left titles every step from the lowest multiple in range.
        const QFont axis = DashboardStyle::chartAxis().font();
        const QFontMetrics fm(axis);
        p.setFont(axis);
        // The titles are multiples of the step, not of the range's lower end: for 25 to 175 and a
        // step of 33.3 they read 33, 67, 100, 133 and 167. The small tolerance keeps a top line
        // that repeated adding has pushed a hair above m_hi. Multiples come from the final range,
        // while yFor() places them by the blended one, so they slide during a move.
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
            // n is at least 2 here: TrendChart::take() passes no lines for fewer labels, and
            // painting has already returned when there are none.
            const double lx = area.left() + area.width() * double(i) / double(n - 1);
            const int w = fm.horizontalAdvance(m_xLabels.at(i));
            // The label is centred on its position but kept inside the widget, so the first and
            // last aren't cut off. The inner max() keeps the upper limit from falling below 0,
            // which clamp() doesn't allow, when a label is wider than the widget.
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

// ---- TrendChart

TrendChart::TrendChart(const QList<HomeWidgetMultiSeries> &series, const QStringList &xAxisLabels, QWidget *parent)
    : VisualChart(true, QColor(), parent)
{
    // Without tracking, Qt sends move events only while a button is held, and the tooltip wouldn't
    // follow a plain hover. The first take() finds no earlier lines, so a new chart appears at
    // once without a move.
    setMouseTracking(true);
    take(series, xAxisLabels);
}

void TrendChart::take(const QList<HomeWidgetMultiSeries> &series, const QStringList &xAxisLabels)
{
    // Fewer than two labels leave the area empty.
    QList<NormalizedSeries> lines = xAxisLabels.size() >= 2 ? normalize(series) : QList<NormalizedSeries>();
    const YRange range = yRange(lines);
    setLines(std::move(lines), range.lo, range.hi, range.step, xAxisLabels);
}

// A changed caption counts as a mismatch because the data path below doesn't touch the caption or
// the accessible name. The accent is ignored, as each line has its platform's colour.
bool TrendChart::follow(const HomeWidgetPreviewVisual &visual, QColor)
{
    if (visual.kind != WidgetVisualKind::multiLine || !canDraw(visual) || visual.caption != m_caption)
        return false;
    take(visual.multiSeries, visual.xAxisLabels.value_or(QStringList()));
    return true;
}

// ---- MiniChart

MiniChart::MiniChart(const QList<double> &values, QColor color, QWidget *parent) : VisualChart(false, color, parent)
{
    take(values, color);
}

// Without a range no line is passed, which clears the chart. The values serve as both raw and
// drawn, since a sparkline isn't normalized, and the empty label leaves just the number in the
// accessible description. On an update the new colour shows at once while the points move.
void MiniChart::take(const QList<double> &values, QColor color)
{
    m_accent = color;
    QList<ChartSeries> lines;
    const std::optional<YRange> range = yRange(values);
    if (range)
        lines.append({QString(), color, values, values});
    setLines(std::move(lines), range ? range->lo : 0, range ? range->hi : 0, 1, {});
}

bool MiniChart::follow(const HomeWidgetPreviewVisual &visual, QColor accent)
{
    if (visual.kind != WidgetVisualKind::sparkline || !canDraw(visual) || visual.caption != m_caption)
        return false;
    take(visual.series, accent);
    return true;
}

// ---- ChartTooltip

ChartTooltip::ChartTooltip(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chartTooltip"));
    markDashboardAccessible(this, QAccessible::ToolTip);
    // Mouse events go to whatever lies beneath, so the tooltip doesn't take the hover from the
    // chart.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChartTooltip::setLines(const QStringList &lines)
{
    // Moves between two x positions mostly bring the same text again; returning early avoids a new
    // layout and repaint for each of them.
    if (lines == m_lines)
        return;
    m_lines = lines;
    setAccessibleName(lines.join(QLatin1Char('\n')));
    resize(sizeHint());
    update();
}

QList<QStringList> ChartTooltip::wrapped() const
{
    QList<QStringList> out;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QFont font = (i == 0 ? DashboardStyle::chartTooltipFirst() : DashboardStyle::chartTooltip()).font();
        out.append(wrap(m_lines.at(i), font, maxTextWidth));
    }
    return out;
}

// Uses the same wrapping, fonts and line heights as paintEvent(), so the window fits its text; a
// change to one has to be made in the other. The text part is capped at 120 px and the padding is
// added to that.
QSize ChartTooltip::sizeHint() const
{
    int w = 0;
    int h = 0;
    const QList<QStringList> parts = wrapped();
    for (int i = 0; i < parts.size(); ++i) {
        const QFontMetrics fm((i == 0 ? DashboardStyle::chartTooltipFirst() : DashboardStyle::chartTooltip()).font());
        for (const QString &line : parts.at(i)) {
            w = std::max(w, std::min(maxTextWidth, fm.horizontalAdvance(line)));
            h += fm.height();
        }
    }
    return {w + 2 * AppTheme::space12, h + 2 * AppTheme::space8};
}

void ChartTooltip::showAbove(const QPoint &point)
{
    const QSize size = sizeHint();
    resize(size);
    // Centred on the point, its bottom edge 16 px above it; not held inside the chart.
    move(point.x() - size.width() / 2, point.y() - margin - size.height());
    show();
    raise();
}

void ChartTooltip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of the 1 px border on pixel centres, so it is drawn
    // sharp and isn't cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::subtleOverlay(DashboardStyle::chartTooltipBorderAlpha, this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(r, DashboardStyle::chartTooltipRadius, DashboardStyle::chartTooltipRadius);
    p.setPen(AppTheme::txtPrimary(this));
    qreal y = AppTheme::space8;
    const QList<QStringList> parts = wrapped();
    for (int i = 0; i < parts.size(); ++i) {
        const QFont font = (i == 0 ? DashboardStyle::chartTooltipFirst() : DashboardStyle::chartTooltip()).font();
        const QFontMetrics fm(font);
        p.setFont(font);
        for (const QString &line : parts.at(i)) {
            p.drawText(QRectF(AppTheme::space12, y, width() - 2 * AppTheme::space12, fm.height()), Qt::AlignCenter,
                       line);
            y += fm.height();
        }
    }
}

} // namespace solmek
