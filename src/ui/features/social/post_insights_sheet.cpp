/*
 * Builds the insights view of one post, where the header, text and engagement counts are made once
 * and the area below them is replaced as a whole. The source picked at construction decides
 * whether that area comes from metrics already at hand, from a fetch, or stays empty. Both ways of
 * getting figures meet in setInsights, which parses them and calls rebuildState. What is displayed
 * is not stored but worked out by shown() from the loading flag, the error, the raw answer and the
 * parsed metrics, so these must be set before rebuildState runs.
 */
#include "features/social/post_insights_sheet.h"

#include "features/social/post_insights_frame.h"
#include "features/social/post_insights_style.h"
#include "features/social/social_accessible.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "kit/wrap_row_layout.h"
#include "services/records/sm_account_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/run_detached.h"

#include <QAccessibleWidget>
#include <QDebug>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

using S = PostInsightsStyle;

// Compared with the metric's name as a whole; a name that differs in any character gets no seconds
// suffix.
const QString kAvgWatchTime = QStringLiteral("Avg Watch Time");

// What a tile paints is read as its name: the label and the value.
QString tileName(const QString &label, const QString &value) { return label + QStringLiteral(": ") + value; }

// One engagement count: the icon in the accent colour, the count and its label, centred on a
// card-coloured box; the row's tiles share its width.
class EngagementTile : public QWidget {
public:
    EngagementTile(char32_t glyph, QString label, qint64 count, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_label(std::move(label)), m_value(formatCount(count))
    {
        markSocialAccessible(this, QAccessible::StaticText);
        setObjectName(QStringLiteral("postInsightsCount"));
        // Uses the members, since the label parameter has been moved from by now.
        setAccessibleName(tileName(m_label, m_value));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

    // Adds up the same steps that paintEvent walks down with y, so a change to the spacing or
    // fonts in one has to be made in the other, or the label is cut off or sits off balance.
    QSize sizeHint() const override
    {
        const PostInsightsStyle style = S::forWidget(this);
        const int h = S::engagementPad + S::engagementGlyph + AppTheme::space6 +
                      QFontMetrics(style.count.font()).height() + AppTheme::space2 +
                      QFontMetrics(style.countLabel.font()).height() + S::engagementPad;
        return {S::insightTileWidth, h};
    }
    // The tile may shrink to the icon and its padding; the count and label are then elided rather
    // than forcing the row wider.
    QSize minimumSizeHint() const override { return {S::engagementGlyph + 2 * S::engagementPad, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PostInsightsStyle style = S::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()), S::tileRadius, S::tileRadius);
        int y = S::engagementPad;
        LucideIcon::paint(p, QRectF(0, y, width(), S::engagementGlyph), m_glyph, S::engagementGlyph,
                          AppTheme::accent());
        y += S::engagementGlyph + AppTheme::space6;
        const int inner = width() - 2 * S::engagementPad;
        const QFont countFont = style.count.font();
        const QFontMetrics cm(countFont);
        p.setFont(countFont);
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRect(S::engagementPad, y, inner, cm.height()), Qt::AlignCenter,
                   cm.elidedText(m_value, Qt::ElideRight, inner));
        y += cm.height() + AppTheme::space2;
        const QFont labelFont = style.countLabel.font();
        const QFontMetrics lm(labelFont);
        p.setFont(labelFont);
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRect(S::engagementPad, y, inner, lm.height()), Qt::AlignCenter,
                   lm.elidedText(m_label, Qt::ElideRight, inner));
    }

private:
    char32_t m_glyph;
    QString m_label;
    QString m_value;
};

// One metric of the insights: the value above its name, centred, at a fixed width.
class InsightTile : public QWidget {
public:
    InsightTile(const PostInsightMetric &metric, QWidget *parent)
        : QWidget(parent),
          m_label(metric.name),
          m_value(formatCount(metric.value) + (metric.name == kAvgWatchTime ? QStringLiteral("s") : QString()))
    {
        markSocialAccessible(this, QAccessible::StaticText);
        setObjectName(QStringLiteral("postInsightsMetric"));
        setAccessibleName(tileName(m_label, m_value));
        // Measured from the label, so m_label must be set before this. The height is the tile's
        // own need; rebuildState may raise it later to match the tallest tile.
        setFixedSize(S::insightTileWidth, heightFor());
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

    QString value() const { return m_value; }

protected:
    // The spare height is split evenly: a tile that needs 60 px in a row of 74 px starts its value
    // 7 px lower. The value is elided to one line, while the name wraps, as heightFor allows for.
    void paintEvent(QPaintEvent *) override
    {
        const PostInsightsStyle style = S::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()), S::tileRadius, S::tileRadius);
        const int inner = width() - 2 * S::insightTilePad;
        const QFont valueFont = style.tileValue.font();
        const QFontMetrics vm(valueFont);
        // Centred down the tile when a neighbour's longer name made the row taller.
        int y = S::insightTilePad + std::max(0, (height() - heightFor()) / 2);
        p.setFont(valueFont);
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRect(S::insightTilePad, y, inner, vm.height()), Qt::AlignCenter,
                   vm.elidedText(m_value, Qt::ElideRight, inner));
        y += vm.height() + AppTheme::space2;
        p.setFont(style.tileLabel.font());
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRect(S::insightTilePad, y, inner, height() - y - S::insightTilePad),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);
    }

private:
    // Uses the constant tile width instead of width(), so it already works in the constructor,
    // before the tile has its size. The 10000 px high box leaves the wrapped label room for all
    // its lines, and the wrapping must match paintEvent for the measured height to fit.
    int heightFor() const
    {
        const PostInsightsStyle style = S::forWidget(this);
        const int inner = S::insightTileWidth - 2 * S::insightTilePad;
        const QFontMetrics lm(style.tileLabel.font());
        const int labelHeight =
            lm.boundingRect(QRect(0, 0, inner, 10000), Qt::AlignHCenter | Qt::TextWordWrap, m_label).height();
        return S::insightTilePad + QFontMetrics(style.tileValue.font()).height() + AppTheme::space2 + labelHeight +
               S::insightTilePad;
    }

    QString m_label;
    QString m_value;
};

// The ring shown while the insights load reads as busy.
class RingAccessible : public QAccessibleWidget {
public:
    explicit RingAccessible(QWidget *ring) : QAccessibleWidget(ring, QAccessible::ProgressBar) {}
    // Keeps the state Qt reports for the widget and adds busy to it.
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = true;
        return s;
    }
};

constexpr const char *kRingProperty = "solmekPostInsightsRing";

// Qt offers this factory other objects too, so it answers just for widgets carrying the ring
// property. Returning null lets Qt go on to its other factories and defaults.
QAccessibleInterface *ringFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !widget->property(kRingProperty).toBool())
        return nullptr;
    return new RingAccessible(widget);
}

QWidget *busyRing(QWidget *parent)
{
    // A static local runs its initialiser once, so opening more sheets doesn't install the factory
    // again.
    static const bool installed = (QAccessible::installFactory(ringFactory), true);
    Q_UNUSED(installed);
    auto *ring = new CircularLoader(parent);
    ring->setObjectName(QStringLiteral("postInsightsLoading"));
    // Set before the accessible name, because naming a widget can make Qt ask for its accessible
    // interface and cache it; without the property it would get the plain one.
    ring->setProperty(kRingProperty, true);
    ring->setAccessibleName(QStringLiteral("Loading insights"));
    return ring;
}

} // namespace

// The source is worked out from m_input, not from the parameter, which has been moved from. This
// relies on m_input being declared before m_source in the class.
PostInsightsSheet::PostInsightsSheet(PostInsightsInput input, QWidget *parent)
    : QWidget(parent),
      m_input(std::move(input)),
      m_source(postInsightsSourceFor(m_input.platform, m_input.platformUserId.has_value(), m_input.metrics))
{
    setObjectName(QStringLiteral("postInsightsSheet"));
    const PostInsightsStyle style = S::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(S::pad, S::pad, S::pad, S::pad);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(S::smallGap);
    auto *title = new ElidedText(QStringLiteral("Post Insights"), style.title, &AppTheme::txtPrimary, 1, this);
    title->setObjectName(QStringLiteral("postInsightsTitle"));
    header->addWidget(title, 1, Qt::AlignVCenter);
    m_close = new GlyphButton(Glyph::x, QStringLiteral("Close insights"), this);
    m_close->setObjectName(QStringLiteral("postInsightsClose"));
    m_close->setGlyphSize(S::closeGlyph);
    connect(m_close, &GlyphButton::clicked, this, &PostInsightsSheet::closeRequested);
    header->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(header);

    // An absent or empty text takes its spacing along, so no gap is left under the header.
    if (m_input.postText && !m_input.postText->isEmpty()) {
        column->addSpacing(S::smallGap);
        auto *text = new ElidedText(*m_input.postText, style.postText, &AppTheme::txtSecondary, 3, this);
        text->setObjectName(QStringLiteral("postInsightsText"));
        column->addWidget(text);
    }

    column->addSpacing(S::gap);
    column->addWidget(sectionTitle(QStringLiteral("Engagement"), this));
    column->addSpacing(S::smallGap);
    auto *counts = new QHBoxLayout;
    counts->setSpacing(S::engagementGap);
    m_engagementTiles.append(new EngagementTile(Glyph::thumbsUp, QStringLiteral("Likes"), m_input.likeCount, this));
    m_engagementTiles.append(
        new EngagementTile(Glyph::messageCircle, QStringLiteral("Comments"), m_input.commentCount, this));
    // Likes and comments are listed even at zero, shares only when there are some. The tiles have
    // equal stretch, so two of them take half the row each and three a third.
    if (m_input.shareCount > 0)
        m_engagementTiles.append(new EngagementTile(Glyph::share2, QStringLiteral("Shares"), m_input.shareCount, this));
    for (QWidget *tile : m_engagementTiles)
        counts->addWidget(tile, 1);
    column->addLayout(counts);

    // The slot that rebuildState fills; it has to exist before the switch below. The stretch after
    // it takes up spare height and keeps the content at the top.
    m_stateBox = new QVBoxLayout;
    m_stateBox->setContentsMargins(0, 0, 0, 0);
    m_stateBox->setSpacing(0);
    column->addLayout(m_stateBox);
    column->addStretch(1);

    switch (m_source) {
    case PostInsightsSource::localMetrics:
        // Cleared first, because setInsights rebuilds at once and shown() would still answer
        // loading. The metrics are dereferenced unchecked, so this source requires them to be
        // present. The contentChanged sent from the constructor comes before an owner can connect,
        // so an owner reads shown() for the first state.
        m_loading = false;
        setInsights(*m_input.metrics);
        break;
    case PostInsightsSource::facebook:
    case PostInsightsSource::instagram:
    case PostInsightsSource::linkedIn:
        // m_loading is still true, so this puts up the ring before the request starts.
        rebuildState();
        runDetached(fetch(), this, QStringLiteral("PostInsights"));
        break;
    case PostInsightsSource::none:
        // With no insights and no error, shown() now gives countsOnly, and the area below the
        // counts stays hidden.
        m_loading = false;
        rebuildState();
        break;
    }
}

// The host is looked up before the sheet is made, so without one no request starts and no sheet is
// left without an owner. The sheet gets its parent when the frame puts it into its scroll area.
void PostInsightsSheet::show(QWidget *context, PostInsightsInput input)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        return;
    auto *sheet = new PostInsightsSheet(std::move(input));
    host->push(new PostInsightsFrame(sheet, PostInsightsFrame::modeFor(context)));
}

// The order matters: loading hides the rest, and an error wins over any figures. An empty answer,
// {}, gives countsOnly, with no section at all, while an answer that has fields but yields no
// parsed metric gives noData, with a title and a note.
PostInsightsSheet::Shown PostInsightsSheet::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    if (m_insights.isEmpty())
        return Shown::countsOnly;
    return m_metrics.isEmpty() ? Shown::noData : Shown::metrics;
}

QString PostInsightsSheet::metricsTitle() const
{
    const Shown now = shown();
    if (now != Shown::metrics && now != Shown::noData)
        return {};
    return m_source == PostInsightsSource::localMetrics ? QStringLiteral("Public Metrics")
                                                        : QStringLiteral("Performance");
}

// The tiles wrap into more rows as the width shrinks, so the height has to come from the layout
// for the given width.
int PostInsightsSheet::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : QWidget::heightForWidth(width);
}

// The sheet can be destroyed while a request is awaited. The QPointer lives in the coroutine and
// is checked after resuming, before any member is touched; the values the requests need are copied
// into locals up front.
QCoro::Task<void> PostInsightsSheet::fetch()
{
    QPointer<PostInsightsSheet> self(this);
    const QString accountId = m_input.platformUserId.value_or(QString());
    const QString postId = m_input.postId;
    const PostInsightsSource source = m_source;
    const std::optional<QString> contentType = m_input.contentType;
    try {
        QJsonObject insights;
        if (source == PostInsightsSource::facebook) {
            auto call = SMAccountService::getFacebookPostInsights(this, accountId, postId, contentType);
            insights = co_await std::move(call);
        } else if (source == PostInsightsSource::instagram) {
            auto call = SMAccountService::getInstagramPostInsights(this, accountId, postId);
            insights = co_await std::move(call);
        } else {
            // This branch is LinkedIn: the constructor starts a fetch for three sources, and the
            // other two are handled above.
            auto call = SMAccountService::getLinkedInPostInsights(this, accountId, postId);
            insights = co_await std::move(call);
        }
        if (!self)
            co_return;
        // Has to precede setInsights, or the rebuild would put up the ring again. That call is
        // inside the try block, so a std::exception thrown while parsing also ends in the error
        // state.
        m_loading = false;
        setInsights(std::move(insights));
    } catch (const std::exception &e) {
        // Closed meanwhile: the request died with the sheet, and nothing is left to tell.
        if (!self)
            co_return;
        // The details go to the log; the sheet displays a fixed message. Error and loading flag
        // are both set before the rebuild, which reads them.
        qDebug().noquote() << QStringLiteral("[PostInsights] Fetch error: ") + QString::fromUtf8(e.what());
        m_error = QStringLiteral("Could not load insights");
        m_loading = false;
        rebuildState();
    }
}

void PostInsightsSheet::setInsights(QJsonObject insights)
{
    // The raw answer is kept so that shown() can tell an empty one from one without usable
    // metrics.
    m_insights = std::move(insights);
    // Parsed here, once for each answer; the tiles are built from it.
    m_metrics = parsePostInsights(m_input.platform, m_insights);
    rebuildState();
}

QWidget *PostInsightsSheet::sectionTitle(const QString &text, QWidget *parent) const
{
    auto *label = new ElidedText(text, S::forWidget(this).section, &AppTheme::txtSecondary, 1, parent);
    label->setObjectName(QStringLiteral("postInsightsSection"));
    return label;
}

// Throws away the widget under the counts and builds a new one for the current state. The old one
// is deleted at once, not later, so the two are never laid out together; m_state is cleared to
// avoid a dangling pointer.
void PostInsightsSheet::rebuildState()
{
    if (m_state) {
        m_stateBox->removeWidget(m_state);
        delete m_state;
        m_state = nullptr;
    }
    // These tiles were children of the widget just deleted, so the pointers must go before anyone
    // reads insightTiles().
    m_insightTiles.clear();
    const PostInsightsStyle style = S::forWidget(this);
    auto *state = new QWidget(this);
    auto *column = new QVBoxLayout(state);
    column->setContentsMargins(0, S::gap, 0, 0);
    column->setSpacing(S::smallGap);
    switch (shown()) {
    case Shown::loading: {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, S::ringPad, 0, S::ringPad);
        row->addWidget(busyRing(state), 0, Qt::AlignCenter);
        column->addLayout(row);
        break;
    }
    case Shown::error: {
        // The dereference holds because shown() answers error only when m_error is set.
        auto *text = new ElidedText(*m_error, style.note, &AppTheme::txtTertiary, 0, state);
        text->setObjectName(QStringLiteral("postInsightsError"));
        column->addWidget(text);
        break;
    }
    case Shown::metrics:
    case Shown::noData: {
        column->addWidget(sectionTitle(metricsTitle(), state));
        if (m_metrics.isEmpty()) {
            auto *text = new ElidedText(QStringLiteral("No insights data available"), style.note,
                                        &AppTheme::txtTertiary, 0, state);
            text->setObjectName(QStringLiteral("postInsightsNoData"));
            column->addWidget(text);
            break;
        }
        auto *grid = new QWidget(state);
        grid->setObjectName(QStringLiteral("postInsightsGrid"));
        auto *flow = new WrapRowLayout(grid, S::insightGap, S::insightGap);
        flow->setContentsMargins(0, 0, 0, 0);
        // Each tile sets its fixed size in its constructor, so height() is right before any layout
        // runs: tiles of 60, 60 and 74 px all end up 74 px high.
        int tallest = 0;
        for (const PostInsightMetric &metric : m_metrics) {
            auto *tile = new InsightTile(metric, grid);
            flow->addWidget(tile);
            m_insightTiles.append(tile);
            tallest = std::max(tallest, tile->height());
        }
        // The tiles of the flow are alike: a name on two lines makes them all that tall.
        for (QWidget *tile : m_insightTiles)
            tile->setFixedHeight(tallest);
        column->addWidget(grid);
        break;
    }
    // An explicitly hidden widget is skipped by the layout, so its top margin leaves no gap, and
    // adding it below doesn't bring it up.
    case Shown::countsOnly: state->hide(); break;
    }
    m_state = state;
    m_stateBox->addWidget(state);
    // Sent last, when m_state and the tile list already match the new state.
    Q_EMIT contentChanged();
}

} // namespace solmek
