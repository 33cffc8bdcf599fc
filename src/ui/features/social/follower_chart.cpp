/*
 * Turns account histories into coloured lines and paints them with a grid, date labels and a
 * legend. setAccounts() chooses and copies the data, leaving the target values in m_lines, the
 * dates in m_axis and the move in progress in m_from and m_t. paintEvent() reads line heights
 * through valueAt(), so the single fraction m_t drives the whole move and an animation tick needs
 * only a repaint. The static helpers hold the arithmetic for selection, steps and labels and touch
 * no widget state. legendHeight() and the legend loop in paintEvent() wrap by the same rule and
 * have to change together.
 */
#include "features/social/follower_chart.h"

#include "features/social/analytics_style.h"
#include "features/social/social_accessible.h"
#include "theme/app_theme.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace solmek {

// The filter guarantees later code a segment to draw and a last value to read. Sorting has to come
// before the cut, or a large account late in the input could lose its place to a smaller one. The
// stable sort keeps accounts with equal followers in input order.
QList<PlatformMetricData> FollowerChart::candidates(const QList<PlatformMetricData> &platforms)
{
    QList<PlatformMetricData> out;
    for (const PlatformMetricData &p : platforms)
        if (p.followerHistory.size() >= 2)
            out.append(p);
    std::stable_sort(out.begin(), out.end(), [](const PlatformMetricData &a, const PlatformMetricData &b) {
        return a.followers > b.followers;
    });
    if (out.size() > AnalyticsStyle::maxChartLines)
        out.resize(AnalyticsStyle::maxChartLines);
    return out;
}

// The strict comparison keeps the earlier candidate in a tie: history lengths 7, 30, 30 give index
// 1.
qsizetype FollowerChart::axisAccount(const QList<PlatformMetricData> &candidates)
{
    qsizetype best = -1;
    for (qsizetype i = 0; i < candidates.size(); ++i)
        if (best < 0 || candidates.at(i).followerHistory.size() > candidates.at(best).followerHistory.size())
            best = i;
    return best;
}

// Adding 3 before the integer division rounds up: 10 gives 13 / 4 = 3. The result is at least 1,
// which gridValues() relies on because it divides by it and steps its loop by it.
qint64 FollowerChart::gridInterval(qint64 largest)
{
    if (largest <= 0)
        return 1;
    return (largest + 3) / 4;
}

// Rounding up caps the labels at five from 6 points on: 31 points give 35 / 5 = 7, so labels stand
// at 0, 7, 14, 21 and 28.
int FollowerChart::bottomLabelInterval(int points) { return points < 6 ? 1 : (points + 4) / 5; }

QString FollowerChart::bottomLabelFormat(int points)
{
    return points <= 60 ? QStringLiteral("MMM d") : QStringLiteral("MMM");
}

// The branch is picked from the raw number before rounding, which is why 999,999 stays in
// thousands. A negative number takes the plain branch and is printed in full.
QString FollowerChart::formatCompact(qint64 n)
{
    if (n >= 1'000'000)
        return QString::number(std::llround(double(n) / 1'000'000.0)) + u'M';
    if (n < 1'000)
        return QString::number(n);
    return QString::number(std::llround(double(n) / 1'000.0)) + u'K';
}

FollowerChart::FollowerChart(QWidget *parent) : QWidget(parent)
{
    markSocialAccessible(this, QAccessible::Chart);
    setObjectName(QStringLiteral("followerChart"));
    setAccessibleName(QStringLiteral("Follower Growth"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

bool FollowerChart::isAnimating() const { return m_move && m_move->state() == QAbstractAnimation::Running; }

void FollowerChart::setAccounts(const QList<PlatformMetricData> &platforms)
{
    const QList<PlatformMetricData> chosen = candidates(platforms);
    QList<Line> lines;
    for (const PlatformMetricData &p : chosen) {
        Line line{p.displayName(), AnalyticsStyle::platformColor(p.platform), {}};
        for (const FollowerDataPoint &point : p.followerHistory)
            line.values.append(double(point.followers));
        lines.append(std::move(line));
    }
    // The longest chosen history has as many points as the longest line, so an index into m_axis
    // and an index into a line mean the same x position. With no candidate the dates are emptied
    // and bottomLabels() returns nothing.
    const qsizetype axis = axisAccount(chosen);
    m_axis = axis >= 0 ? chosen.at(axis).followerHistory : QList<FollowerDataPoint>();

    // Lines that keep their point counts move from where they are drawn; anything else jumps.
    bool same = !m_lines.isEmpty() && lines.size() == m_lines.size();
    // Lines are compared by position and point count alone; names and colours take no part. Counts
    // 7, 30 followed by 7, 30 match, while 30, 7 do not.
    for (qsizetype i = 0; same && i < lines.size(); ++i)
        same = lines.at(i).values.size() == m_lines.at(i).values.size();
    m_from.clear();
    if (same) {
        for (int i = 0; i < m_lines.size(); ++i) {
            QList<double> now;
            for (int k = 0; k < m_lines.at(i).values.size(); ++k)
                now.append(valueAt(i, k));
            m_from.append(now);
        }
    }
    m_lines = std::move(lines);
    if (same) {
        if (!m_move) {
            // Created on the first move and reused, with the chart as its parent. Running from 0
            // to 1 lets m_t serve directly as the blend fraction in valueAt().
            m_move = new QVariantAnimation(this);
            m_move->setDuration(AnalyticsStyle::chartAnimationMs);
            m_move->setEasingCurve(QEasingCurve::Linear);
            m_move->setStartValue(0.0);
            m_move->setEndValue(1.0);
            connect(m_move, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
                m_t = v.toDouble();
                update();
            });
        }
        m_t = 0;
        // start() does nothing on a running animation, so without the stop a second update in
        // mid-move would not begin again from 0.
        m_move->stop();
        m_move->start();
    } else {
        // With m_t at 1 valueAt() returns the targets at once. An earlier move has to be stopped
        // too, or its next tick would write a smaller fraction back.
        m_t = 1;
        if (m_move)
            m_move->stop();
    }

    // What a reader hears in place of the picture: each line's latest count.
    QStringList latest;
    // last() needs a non-empty list, which the two-point filter in candidates() ensures. These are
    // target values, so the summary gives the final figures even while the picture is moving.
    for (const Line &line : std::as_const(m_lines))
        latest.append(line.name + u' ' + formatCompact(qint64(line.values.last())));
    setAccessibleDescription(
        latest.isEmpty() ? QString() : QStringLiteral("Followers over the range, latest: ") + latest.join(u", "));
    // The account names decide how many rows the legend takes, so the layout has to ask for the
    // height again; a repaint alone would keep the old one.
    updateGeometry();
    update();
}

// Blends linearly: from 100 to 200 at m_t 0.25 gives 125. The size checks fall back to the target
// when there is no start value for that point.
double FollowerChart::valueAt(int line, int index) const
{
    const double to = m_lines.at(line).values.at(index);
    if (m_t >= 1 || line >= m_from.size() || index >= m_from.at(line).size())
        return to;
    const double from = m_from.at(line).at(index);
    return from + (to - from) * m_t;
}

// Works on the target values, so the numbers on the grid stay fixed during a move while
// paintEvent() shifts their height with the moving scale.
QList<double> FollowerChart::gridValues() const
{
    QList<double> out;
    double lo = 0;
    double hi = 0;
    bool first = true;
    for (const Line &line : m_lines)
        for (double v : line.values) {
            lo = first ? v : std::min(lo, v);
            hi = first ? v : std::max(hi, v);
            first = false;
        }
    if (first)
        return out;
    const double step = double(gridInterval(qint64(hi)));
    // Starts at the first multiple of the step not below the lowest value. Values from 120 to
    // 1,000 give a step of 250 and lines at 250, 500, 750 and 1,000. The small tolerance keeps a
    // top line that rounding would push just past the maximum.
    for (double v = std::ceil(lo / step) * step; v <= hi + 1e-9; v += step)
        out.append(v);
    return out;
}

QList<std::pair<int, QString>> FollowerChart::bottomLabels() const
{
    QList<std::pair<int, QString>> out;
    const int n = int(m_axis.size());
    if (n == 0)
        return out;
    const int every = bottomLabelInterval(n);
    const QString format = bottomLabelFormat(n);
    const QLocale locale;
    for (int v = 0; v < n; v += every)
        out.append({v, locale.toString(m_axis.at(v).date.toLocalTime(), format)});
    return out;
}

// Counts rows by walking the entries as the painter does, since the height is needed before
// anything is drawn.
int FollowerChart::legendHeight(int width) const
{
    if (m_lines.isEmpty())
        return 0;
    const QFontMetrics fm(AnalyticsStyle::get().legend.font());
    int rows = 1;
    int x = 0;
    const int w = std::max(1, width);
    for (const Line &line : m_lines) {
        const int entry = AnalyticsStyle::legendDot + AnalyticsStyle::legendDotGap + fm.horizontalAdvance(line.name);
        // Only an entry that is not first in its row may wrap, so a name wider than the whole
        // widget does not leave an empty row above it.
        if (x > 0 && x + entry > w) {
            ++rows;
            x = 0;
        }
        x += entry + AnalyticsStyle::legendGap;
    }
    return AnalyticsStyle::legendTop + rows * fm.height() + (rows - 1) * AnalyticsStyle::legendRunGap;
}

int FollowerChart::heightForWidth(int width) const { return AnalyticsStyle::chartHeight + legendHeight(width); }

QSize FollowerChart::sizeHint() const { return {AnalyticsStyle::cardWidth * 2, heightForWidth(width())}; }

QSize FollowerChart::minimumSizeHint() const
{
    return {AnalyticsStyle::chartLeftAxis * 2, AnalyticsStyle::chartHeight};
}

QRectF FollowerChart::plotArea() const
{
    // Room on the right for the last cap, and at the top for half the highest label.
    const qreal inset = AnalyticsStyle::chartLineWidth;
    const qreal top = inset + QFontMetrics(AnalyticsStyle::get().axisLeft.font()).height() / 2.0;
    // The top offset is subtracted from the height, so the bottom edge stays at chartHeight minus
    // chartBottomAxis whatever the font. The width is held at zero or more for a widget narrower
    // than its axis.
    return QRectF(AnalyticsStyle::chartLeftAxis, top,
                  std::max<qreal>(0, width() - AnalyticsStyle::chartLeftAxis - inset),
                  AnalyticsStyle::chartHeight - AnalyticsStyle::chartBottomAxis - top);
}

void FollowerChart::paintEvent(QPaintEvent *)
{
    if (m_lines.isEmpty())
        return;
    const AnalyticsStyle style = AnalyticsStyle::get();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();

    // All lines share one scale, taken from the moving values, so it is worked out afresh on each
    // paint.
    double lo = 0;
    double hi = 0;
    bool first = true;
    int longest = 0;
    for (int i = 0; i < m_lines.size(); ++i) {
        longest = std::max(longest, int(m_lines.at(i).values.size()));
        for (int k = 0; k < m_lines.at(i).values.size(); ++k) {
            const double v = valueAt(i, k);
            lo = first ? v : std::min(lo, v);
            hi = first ? v : std::max(hi, v);
            first = false;
        }
    }
    const double span = hi - lo;
    const double maxX = std::max(1, longest - 1);
    auto xFor = [&](double index) { return area.left() + area.width() * index / maxX; };
    // Higher values need a smaller y, hence the subtraction from the bottom. With a range of 100
    // to 300, 150 lies a quarter of the way up; when all values are equal the line runs at
    // mid-height instead of dividing by zero.
    auto yFor = [&](double value) { return area.bottom() - (span > 0 ? (value - lo) / span : 0.5) * area.height(); };

    // Grid lines and their labels.
    const QFont left = style.axisLeft.font();
    const QFontMetrics lm(left);
    p.setFont(left);
    for (double v : gridValues()) {
        const double gy = yFor(v);
        p.setPen(QPen(AppTheme::bdrLight(this), AnalyticsStyle::chartGridWidth));
        p.drawLine(QPointF(area.left(), gy), QPointF(area.right(), gy));
        p.setPen(AppTheme::txtTertiary(this));
        p.drawText(QRectF(0, gy - lm.height() / 2.0, AnalyticsStyle::chartLeftAxis - AppTheme::space4, lm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, formatCompact(qint64(v)));
    }

    // Dates of the longest history.
    const QFont bottom = style.axisBottom.font();
    const QFontMetrics bm(bottom);
    p.setFont(bottom);
    p.setPen(AppTheme::txtTertiary(this));
    for (const auto &[index, text] : bottomLabels()) {
        const double lx = xFor(index);
        const int w = bm.horizontalAdvance(text);
        // Centres the date on its point but keeps it inside the widget. std::clamp needs its upper
        // bound not below the lower one, so a label wider than the widget gets 0 for both.
        const double at = std::clamp(lx - w / 2.0, 0.0, double(std::max(0, width() - w)));
        p.drawText(QPointF(at, area.bottom() + AppTheme::space6 + bm.ascent()), text);
    }

    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.values.isEmpty())
            continue;
        QPainterPath path(QPointF(xFor(0), yFor(valueAt(i, 0))));
        for (int k = 1; k < line.values.size(); ++k)
            path.lineTo(xFor(k), yFor(valueAt(i, k)));
        // The wash is a copy of the line closed down to the plot's bottom edge. It is filled
        // before the line is stroked, so the stroke stays at full colour on top.
        QPainterPath fill = path;
        fill.lineTo(xFor(double(line.values.size() - 1)), area.bottom());
        fill.lineTo(xFor(0), area.bottom());
        fill.closeSubpath();
        p.fillPath(fill, withAlpha(line.color, AnalyticsStyle::chartFillAlpha));
        p.setPen(QPen(line.color, AnalyticsStyle::chartLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // The legend under the plot, wrapping.
    const QFont legend = style.legend.font();
    const QFontMetrics fm(legend);
    p.setFont(legend);
    int x = 0;
    int y = AnalyticsStyle::chartHeight + AnalyticsStyle::legendTop;
    for (const Line &line : m_lines) {
        const int entry = AnalyticsStyle::legendDot + AnalyticsStyle::legendDotGap + fm.horizontalAdvance(line.name);
        // Same wrapping test as legendHeight(); if the two differ, rows are drawn outside the
        // height the layout was given.
        if (x > 0 && x + entry > width()) {
            x = 0;
            y += fm.height() + AnalyticsStyle::legendRunGap;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(line.color);
        p.drawEllipse(QRectF(x, y + (fm.height() - AnalyticsStyle::legendDot) / 2.0, AnalyticsStyle::legendDot,
                             AnalyticsStyle::legendDot));
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QPointF(x + AnalyticsStyle::legendDot + AnalyticsStyle::legendDotGap, y + fm.ascent()), line.name);
        x += entry + AnalyticsStyle::legendGap;
    }
}

} // namespace solmek
