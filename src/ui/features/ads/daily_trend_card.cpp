/*
 * Draws a platform's daily impressions as a curve and puts it in a card with a title and a
 * footnote. The card's sync runs once at construction and again on each change of the view model;
 * it groups the rows when they are new and then shows either the chart or a line of text. The
 * chart keeps the series and the scale derived from it, which must change together, so both are
 * set in setSeries. Painting and pointer handling get their positions from the same points(),
 * which keeps the tip on the day that was hit.
 */
#include "features/ads/daily_trend_card.h"

#include "features/ads/ads_page_style.h"
#include "features/ads/ads_page_texts.h"
#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"
#include "view_models/ads_view_model.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

// ---- Sparkline ----------------------------------------------------------------------------------

AdsSparkline::AdsSparkline(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("adsSparkline"));
    // Without tracking Qt sends move events only while a button is held, and resting the pointer
    // on a day would show nothing.
    setMouseTracking(true);
    setFixedHeight(AdsPageStyle::chartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The scale is taken from the member, as the parameter has been moved from. The hovered index is
// dropped because it counted days of the old series.
void AdsSparkline::setSeries(AdsDailySeries series)
{
    m_series = std::move(series);
    m_scale = SparklineScale::of(m_series);
    m_hover.reset();
    setAccessibleName(summary());
    update();
}

// Becomes the accessible name, since a painted curve offers no text of its own. Days of 100, 200
// and 300 impressions are told as a total of 600, put through compact. An empty series gives an
// empty name and keeps first() and last() off an empty list.
QString AdsSparkline::summary() const
{
    if (m_series.days.isEmpty())
        return QString();
    qint64 total = 0;
    for (qint64 v : m_series.impressions)
        total += v;
    return QStringLiteral("Daily impressions, ") + m_series.days.first() + QStringLiteral(" to ") +
           m_series.days.last() + QStringLiteral(": ") + AdsTexts::compact(total) + QStringLiteral(" in all");
}

// The area left for the curve beside the count labels and above the day labels. A widget smaller
// than those margins gives a size of zero and not a negative one.
QRectF AdsSparkline::plotRect() const
{
    return QRectF(AdsPageStyle::chartLeftRoom, 0, std::max(0, width() - AdsPageStyle::chartLeftRoom),
                  std::max(0, height() - AdsPageStyle::chartBottomRoom));
}

QList<QPointF> AdsSparkline::points() const
{
    const QRectF plot = plotRect();
    const qsizetype n = m_series.impressions.size();
    QList<QPointF> out;
    out.reserve(n);
    // Spreads the points from edge to edge: 5 days on a plot 200 wide are 50 apart. A single day
    // has no gap to divide by, so dx is 0 and the point sits on the left edge.
    const double dx = n > 1 ? plot.width() / double(n - 1) : 0;
    // Widget coordinates grow downwards, so the height is taken off the bottom: on a plot 100 high
    // with a top of 400, a count of 100 lies 25 above the bottom. m_scale.top is the divisor and
    // must not be zero when there are points.
    for (qsizetype i = 0; i < n; ++i)
        out.append(QPointF(plot.left() + dx * double(i),
                           plot.bottom() - plot.height() * double(m_series.impressions.at(i)) / m_scale.top));
    return out;
}

// Paints from back to front: grid and labels, the fill, the line, then the tip, so each later part
// covers the earlier ones.
void AdsSparkline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AdsPageStyle style = AdsPageStyle::forWidget(this);
    const QRectF plot = plotRect();
    p.setFont(style.chartLabel.font());
    // Grid and left labels at each step.
    for (int k = 0; k < m_scale.leftLabels.size(); ++k) {
        const double y = plot.bottom() - plot.height() * (k * m_scale.step) / m_scale.top;
        p.setPen(QPen(style.chartGrid, AdsPageStyle::chartGridWidth));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(style.mutedGrey);
        p.drawText(QRectF(0, y - 8, AdsPageStyle::chartLeftRoom - AdsPageStyle::chartLabelGap, 16),
                   Qt::AlignRight | Qt::AlignVCenter, m_scale.leftLabels.at(k));
    }
    const QList<QPointF> pts = points();
    for (qsizetype i = 0; i < pts.size(); ++i) {
        // value() gives an empty string past the end, so the label list may be shorter than the
        // points. Days with an empty label are skipped, which is how the axis shows just some of
        // them.
        const QString text = m_scale.bottomLabels.value(i);
        if (text.isEmpty())
            continue;
        p.setPen(style.mutedGrey);
        p.drawText(QRectF(pts.at(i).x() - 30, plot.bottom() + AdsPageStyle::chartLabelGap, 60,
                          AdsPageStyle::chartBottomRoom - AdsPageStyle::chartLabelGap),
                   Qt::AlignHCenter | Qt::AlignTop, text);
    }
    // The curve starts at first(), which must not be called on an empty list.
    if (pts.isEmpty())
        return;
    // A smooth curve: each control point follows its neighbours' slope.
    QPainterPath line(pts.first());
    for (qsizetype i = 0; i + 1 < pts.size(); ++i) {
        // At the ends the missing neighbour is replaced by the end point itself. With x at 0, 10
        // and 20 and a smoothness of 0.2, the first piece gets controls at 2 and 6 and the second
        // starts with one at 14. Those at 6 and 14 lie equally far on both sides of 10, so the
        // pieces meet without a corner.
        const QPointF prev = pts.at(std::max<qsizetype>(0, i - 1));
        const QPointF next = pts.at(std::min<qsizetype>(pts.size() - 1, i + 2));
        const QPointF c1 = pts.at(i) + (pts.at(i + 1) - prev) * AdsPageStyle::chartSmoothness;
        const QPointF c2 = pts.at(i + 1) - (next - pts.at(i)) * AdsPageStyle::chartSmoothness;
        line.cubicTo(c1, c2, pts.at(i + 1));
    }
    // A copy is closed along the bottom for the fill; the line itself stays open, so no stroke
    // runs down the sides or along the base.
    QPainterPath area = line;
    area.lineTo(pts.last().x(), plot.bottom());
    area.lineTo(pts.first().x(), plot.bottom());
    area.closeSubpath();
    // The gradient spans the whole plot and not the curve's own height, so low stretches of the
    // curve have a fainter fill than high ones.
    QLinearGradient fill(0, plot.top(), 0, plot.bottom());
    QColor top = AppTheme::accent();
    top.setAlphaF(0.18);
    QColor bottom = AppTheme::accent();
    bottom.setAlphaF(0);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    p.fillPath(area, fill);
    p.setPen(QPen(AppTheme::accent(), AdsPageStyle::chartLineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    // The index is checked against the points before it is used to read the day and its count.
    if (m_hover && *m_hover < pts.size()) {
        const QPointF at = pts.at(*m_hover);
        const QString tip =
            m_series.days.at(*m_hover) + QLatin1Char('\n') + AdsTexts::compact(m_series.impressions.at(*m_hover));
        // The font must be set before measuring, or the box would be sized for the axis labels'
        // font.
        p.setFont(style.chartTip.font());
        const QFontMetrics fm(p.font());
        const QRect bound =
            fm.boundingRect(QRect(0, 0, AdsPageStyle::chartTipMaxWidth, 200), Qt::AlignCenter | Qt::TextWordWrap, tip);
        // Centres the box over the point and lifts it by the gap. For a text of 60 by 30, paddings
        // of 8 and 4 and a gap of 10, the box is 76 by 38, starts 38 left of the point and ends 10
        // above it.
        const QRectF box(at.x() - (bound.width() + 2 * AdsPageStyle::chartTipPadX) / 2.0,
                         at.y() - AdsPageStyle::chartTipGap - bound.height() - 2 * AdsPageStyle::chartTipPadY,
                         bound.width() + 2 * AdsPageStyle::chartTipPadX,
                         bound.height() + 2 * AdsPageStyle::chartTipPadY);
        p.setPen(Qt::NoPen);
        p.setBrush(style.chartTipFill);
        p.drawRoundedRect(box, AdsPageStyle::skelRadius, AdsPageStyle::skelRadius);
        p.setPen(AppTheme::onAccent());
        p.drawText(box, Qt::AlignCenter | Qt::TextWordWrap, tip);
    }
}

// Compares the horizontal distance alone, so any height over a day counts. The first match wins:
// with points at 10 and 20 and a radius of 6, a pointer at 15 picks the one at 10.
void AdsSparkline::mouseMoveEvent(QMouseEvent *event)
{
    std::optional<int> found;
    const QList<QPointF> pts = points();
    for (qsizetype i = 0; i < pts.size(); ++i) {
        if (std::abs(pts.at(i).x() - event->position().x()) <= AdsPageStyle::chartHitRadius) {
            found = int(i);
            break;
        }
    }
    // Repaints when the day changes and not for each pixel the pointer moves.
    if (found != m_hover) {
        m_hover = found;
        update();
    }
}

// No more moves arrive once the pointer is outside, so the tip would otherwise stay on screen.
void AdsSparkline::leaveEvent(QEvent *)
{
    m_hover.reset();
    update();
}

// ---- Card ---------------------------------------------------------------------------------------

DailyTrendCard::DailyTrendCard(AdsViewModel &ads, AdsPlatform platform, QWidget *parent)
    : QWidget(parent), m_ads(&ads), m_platform(platform)
{
    setObjectName(QStringLiteral("adsDailyTrend"));
    const AdsPageStyle style = AdsPageStyle::forWidget();
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    const int pad = AdsPageStyle::smallCardPad;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AdsPageStyle::smallCardPad);
    column->addWidget(new ElegantSurfaceLabel(
        label(platform) + QStringLiteral("'s daily impressions in this window"), style.secondary,
        [](const QWidget *c) { return AppTheme::txtSecondary(c); }, inner));
    // The box has the chart's fixed height, so switching between the curve and the line of text
    // does not move the footnote.
    auto *chartBox = new QWidget(inner);
    chartBox->setFixedHeight(AdsPageStyle::chartHeight);
    m_stack = new QStackedLayout(chartBox);
    m_chart = new AdsSparkline(chartBox);
    m_stack->addWidget(m_chart);
    m_empty = new ElegantSurfaceLabel(
        QString(), style.secondary, [](const QWidget *) { return AdsPageStyle::forWidget().mutedGrey; }, chartBox);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("adsTrendEmpty"));
    m_stack->addWidget(m_empty);
    column->addWidget(chartBox);
    auto *foot = new QHBoxLayout;
    foot->setSpacing(AdsPageStyle::chipGap);
    foot->addWidget(new PaintedGlyph(Glyph::info, AdsPageStyle::footGlyph, style.mutedGrey, inner), 0, Qt::AlignTop);
    auto *note = new ElegantSurfaceLabel(
        QStringLiteral("This is ") + label(platform) +
            QStringLiteral("-wide. The backend doesn't break daily numbers out per "
                           "campaign yet."),
        style.footnote, [](const QWidget *) { return AdsPageStyle::forWidget().mutedGrey; }, inner);
    note->setWordWrap(true);
    foot->addWidget(note, 1);
    column->addLayout(foot);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new ElegantCard(inner, QMargins(pad, pad, pad, pad), ElegantElevation::standard, this));
    connect(m_ads, &AdsViewModel::changed, this, &DailyTrendCard::sync);
    // The view model may hold its rows already and have no change to announce, so the first state
    // is read here.
    sync();
}

bool DailyTrendCard::showsChart() const { return m_stack->currentWidget() == m_chart; }

// The label keeps its last text behind the chart, so what is visible decides and not what the
// label holds.
QString DailyTrendCard::emptyText() const { return showsChart() ? QString() : m_empty->text(); }

void DailyTrendCard::sync()
{
    // The pointer is guarded and turns null if the view model is destroyed before the card.
    if (!m_ads)
        return;
    const QList<AdDailyMetric> &rows = m_ads->daily();
    // Sharing is a test of storage that costs the same for any number of rows, and m_rows keeps
    // that storage alive for the next comparison. m_grouped makes the first run count, as two
    // default empty lists are shared as well. Skipping unchanged rows also keeps the hovered day,
    // which setSeries would clear.
    if (!m_grouped || !rows.isSharedWith(m_rows)) {
        m_grouped = true;
        m_rows = rows;
        ++m_groupings;
        m_chart->setSeries(AdsDailySeries::of(rows, toWire(m_platform)));
    }
    // Runs even when the rows are unchanged, because the end of loading alone changes the text to
    // show. The series decides and not the rows: there may be rows and yet none for this platform.
    if (!m_chart->series().days.isEmpty()) {
        m_stack->setCurrentWidget(m_chart);
        return;
    }
    m_empty->setText(m_ads->isLoading() ? QStringLiteral("Fetching the trend...")
                                        : QStringLiteral("No daily data for this window yet."));
    m_stack->setCurrentWidget(m_empty);
}

} // namespace solmek
