/*
 * Shows the analytics figures as a stack of four views and switches between them as the view model
 * changes. figuresChanged only marks the figures stale; changed runs follow(), which picks the
 * view and rebuilds the data view if it is due and stale. New figures therefore appear at the next
 * changed, not at figuresChanged itself. buildData() puts together the totals, the chart card and
 * the account groups from the model's current values. The chart widget outlives each rebuild, so
 * follow() has to move it out before the old content is deleted.
 */
#include "features/social/social_section.h"

#include "features/social/analytics_metric_card.h"
#include "features/social/analytics_style.h"
#include "features/social/follower_chart.h"
#include "features/social/social_accessible.h"
#include "kit/asset_icon.h"
#include "kit/clean_container.h"
#include "kit/elided_text.h"
#include "kit/list_page_frame_state.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "utils/format_utils.h"
#include "view_models/analytics_view_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Builds the error and empty views. One part of stretch above and two below put the glyph and text
// a third of the way down the spare height. The glyph gets a fixed QColor, while the label gets a
// theme function.
QWidget *stateView(char32_t glyph, QColor color, const QString &text, const QString &name, QWidget *parent)
{
    auto *view = new ListPageFrameState(QAccessible::Grouping, false, parent);
    view->setObjectName(name);
    view->setAccessibleName(text);
    auto *column = new QVBoxLayout(view);
    const int pad = AnalyticsStyle::statePadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);
    column->addStretch(1);
    column->addWidget(new PaintedGlyph(glyph, AnalyticsStyle::stateGlyph, color), 0, Qt::AlignHCenter);
    auto *label = new ElidedText(text, AnalyticsStyle::get().stateText, &AppTheme::txtSecondary);
    label->setAlignment(Qt::AlignHCenter);
    label->setAccessibleName(text);
    column->addWidget(label);
    column->addStretch(2);
    return view;
}

// Mirrors the data view's order, with metric tiles above a chart-sized block, so the page keeps
// its shape when the figures arrive.
QWidget *loadingView(QWidget *parent)
{
    auto *view = new ListPageFrameState(QAccessible::Grouping, true, parent);
    view->setObjectName(QStringLiteral("analyticsLoading"));
    view->setAccessibleName(QStringLiteral("Loading social analytics"));
    auto *column = new QVBoxLayout(view);
    const int pad = AnalyticsStyle::sectionPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AnalyticsStyle::sectionPadding);
    column->addWidget(buildMetricSkeletonGrid());
    column->addWidget(new ShimmerLoader(std::nullopt, AnalyticsStyle::skeletonChartHeight));
    column->addStretch(1);
    return view;
}

// The platform's glyph: its vector icon tinted in its colour, else a generic outline.
QWidget *platformGlyph(const QString &platform)
{
    // The key serves only the icon lookup: "Meta" becomes "meta", then "facebook", and so finds
    // the Facebook icon.
    QString key = platform.toLower();
    if (key == u"meta")
        key = QStringLiteral("facebook");
    else if (key == u"linkedincommunity")
        key = QStringLiteral("linkedin");
    // Looked up with the platform text as given, not with the aliased key.
    const QColor color = AnalyticsStyle::platformColor(platform);
    if (const std::optional<QString> asset = providerIconAsset(key)) {
        auto *icon = new AssetIcon(*asset, AnalyticsStyle::groupIcon, nullptr);
        icon->setColor(color);
        return icon;
    }
    return new PaintedGlyph(Glyph::globe, AnalyticsStyle::groupIcon, color);
}

// A painted box of the platform's colour at a tenth, holding its glyph.
class GlyphBox : public QWidget {
public:
    // The tint is read once here, so a box keeps its colour until the data view is rebuilt.
    GlyphBox(const QString &platform, QWidget *parent = nullptr)
        : QWidget(parent), m_color(AnalyticsStyle::platformColor(platform))
    {
        setFixedSize(AnalyticsStyle::groupIconBox, AnalyticsStyle::groupIconBox);
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(platformGlyph(platform), 0, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Without this the default pen would draw an outline around the tinted box.
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, AnalyticsStyle::tintAlpha));
        p.drawRoundedRect(QRectF(rect()), AnalyticsStyle::groupIconRadius, AnalyticsStyle::groupIconRadius);
    }

private:
    QColor m_color;
};

// The label takes the spare width through its stretch of 1, which pushes the figure to the right
// edge. The row has no parent until the caller adds it to a layout.
QWidget *figureRow(const QString &label, const QString &value)
{
    const AnalyticsStyle style = AnalyticsStyle::get();
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ElidedText(label, style.cardRow, &AppTheme::txtSecondary, 1), 1);
    auto *figure = new ElidedText(value, style.cardValue, &AppTheme::txtPrimary, 1);
    figure->setAlignment(Qt::AlignRight);
    layout->addWidget(figure);
    return row;
}

// One fixed decimal, so 3.14159 gives "3.1%" and 5 gives "5.0%". The totals tile uses
// engagementText() instead, which does not round to one decimal.
QString rateText(double rate) { return QString::number(rate, 'f', 1) + u'%'; }

} // namespace

AnalyticsAccountCard::AnalyticsAccountCard(const PlatformMetricData &account, QWidget *parent) : QWidget(parent)
{
    markSocialAccessible(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("analyticsAccountCard"));
    setAccessibleName(account.displayName());
    // The same formatters as the visible rows below, so the spoken and shown figures agree. The
    // three values go into one arg() call, which fills the places in a single pass and never
    // rereads inserted text for markers.
    setAccessibleDescription(
        QStringLiteral("Followers %1, Posts %2, Engagement %3")
            .arg(formatCount(account.followers), formatCount(account.posts), rateText(account.engagementRate)));
    // The account strip in buildAccounts() takes its height from the same cardHeight, so the two
    // must change together.
    setFixedSize(AnalyticsStyle::cardWidth, AnalyticsStyle::cardHeight);
    const AnalyticsStyle style = AnalyticsStyle::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AnalyticsStyle::cardRowGap);
    // No theme function is passed, because the name takes the platform's colour on the next line.
    auto *name = new ElidedText(account.displayName(), style.cardName, nullptr, 1);
    name->setColor(AnalyticsStyle::platformColor(account.platform));
    column->addWidget(name);
    column->addStretch(1);
    column->addWidget(figureRow(QStringLiteral("Followers"), formatCount(account.followers)));
    column->addWidget(figureRow(QStringLiteral("Posts"), formatCount(account.posts)));
    column->addWidget(figureRow(QStringLiteral("Engagement"), rateText(account.engagementRate)));
    const int pad = AnalyticsStyle::cardPadding;
    auto *card = new CleanContainer(content, QMargins(pad, pad, pad, pad));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
}

QString SocialSection::engagementText(double rate)
{
    // Gives the fewest digits that still read back as the same double, so 2.35 stays "2.35".
    QString text = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    // A result with no point, exponent or letters is a whole number: 3 gives "3" and then "3.0%".
    // The tests for "n" and "i" keep "nan" and "inf" from gaining a ".0", and "e" does so for
    // exponent forms.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text + u'%';
}

QString SocialSection::platformTitle(const QString &platform)
{
    if (platform.isEmpty())
        return platform;
    // The other letters stay as they are, so "linkedin" becomes "Linkedin".
    return platform.left(1).toUpper() + platform.mid(1);
}

// The model is held by reference and must outlive the section, since a theme change also reads it
// through follow().
SocialSection::SocialSection(AnalyticsViewModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    setObjectName(QStringLiteral("socialSection"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_loading = loadingView(this);
    m_error = stateView(Glyph::circleAlert, AnalyticsStyle::errorColor(), AnalyticsViewModel::errorText,
                        QStringLiteral("analyticsError"), this);
    m_empty =
        stateView(Glyph::chartLine, AppTheme::txtTertiary(this),
                  QStringLiteral("Connect social accounts to start tracking"), QStringLiteral("analyticsEmpty"), this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("analyticsDataScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_loading);
    m_stack->addWidget(m_error);
    m_stack->addWidget(m_empty);
    m_stack->addWidget(m_scroll);
    // Only sets the flag, so figures that arrive while another view is up cost no rebuild until
    // the data view is due.
    connect(&m_model, &AnalyticsViewModel::figuresChanged, this, [this] { m_figuresStale = true; });
    connect(&m_model, &AnalyticsViewModel::changed, this, [this] { follow(); });
    // The empty glyph and the group headers hold colours of the mode they were made in.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        QWidget *old = m_empty;
        m_empty = stateView(Glyph::chartLine, AppTheme::txtTertiary(this),
                            QStringLiteral("Connect social accounts to start tracking"),
                            QStringLiteral("analyticsEmpty"), this);
        // The new view goes in at the old one's index before the old one leaves, so the stack
        // keeps its order. If the empty view was showing, removing it makes the stack pick another
        // page; follow() below sets the right one.
        m_stack->insertWidget(m_stack->indexOf(old), m_empty);
        m_stack->removeWidget(old);
        old->deleteLater();
        // Without the flag follow() would keep the old content, with group titles in the former
        // mode's colour.
        m_figuresStale = true;
        follow();
    });
    // The model may already hold a result, so the first view is chosen now and not at the next
    // signal.
    follow();
}

void SocialSection::follow()
{
    const std::optional<SocialMediaSummary> &summary = m_model.summary();
    View next = View::data;
    // The order decides: loading wins over an error, and an error over missing data. Figures from
    // an earlier load are therefore hidden while a new one runs.
    if (m_model.isLoading())
        next = View::loading;
    else if (m_model.error())
        next = View::error;
    else if (!summary || summary->hasNoData())
        next = View::empty;
    m_view = next;
    // If another view is due the flag stays set, and the rebuild happens the next time the data
    // view is chosen.
    if (next == View::data && m_figuresStale) {
        m_figuresStale = false;
        // Read before the old content is taken out and set again once the new content is in; the
        // bar clamps it to its range.
        const int at = m_scroll->verticalScrollBar()->value();
        // The chart is a child of the old content and would be deleted with it, leaving m_chart
        // dangling. It is parked under the section, hidden because no layout places it there.
        if (m_chart) {
            m_chart->hide();
            m_chart->setParent(this);
        }
        // takeWidget() hands ownership back, so the old content must be deleted here. setWidget()
        // would otherwise delete it itself.
        QWidget *old = m_scroll->takeWidget();
        m_scroll->setWidget(buildData());
        delete old;
        m_scroll->verticalScrollBar()->setValue(at);
    }
    QWidget *shown = next == View::loading ? m_loading
                     : next == View::error ? m_error
                     : next == View::empty ? m_empty
                                           : static_cast<QWidget *>(m_scroll);
    m_stack->setCurrentWidget(shown);
}

QWidget *SocialSection::buildData()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("analyticsData"));
    auto *column = new QVBoxLayout(content);
    const int pad = AnalyticsStyle::sectionPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AnalyticsStyle::blockGap);
    column->addWidget(buildGrid());
    // A null block adds nothing, so it leaves no empty gap in the column.
    if (QWidget *chart = buildChartCard())
        column->addWidget(chart);
    if (QWidget *accounts = buildAccounts())
        column->addWidget(accounts);
    column->addStretch(1);
    return content;
}

QWidget *SocialSection::buildGrid()
{
    // follow() gets here only with a summary, as a missing one selects the empty view. The
    // fallback keeps the read defined all the same.
    const SocialMediaSummary summary = m_model.summary().value_or(SocialMediaSummary{});
    const QList<QWidget *> tiles{
        new AnalyticsMetricCard(Glyph::users, AnalyticsStyle::followersColor(), QStringLiteral("Total Followers"),
                                formatCount(summary.totalFollowers)),
        new AnalyticsMetricCard(Glyph::heart, AnalyticsStyle::engagementColor(), QStringLiteral("Avg Engagement"),
                                engagementText(summary.avgEngagementRate)),
        new AnalyticsMetricCard(Glyph::fileText, AnalyticsStyle::postsColor(), QStringLiteral("Total Posts"),
                                formatCount(summary.totalPosts)),
        new AnalyticsMetricCard(Glyph::eye, AnalyticsStyle::impressionsColor(), QStringLiteral("Total Impressions"),
                                formatCount(summary.totalImpressions))};
    auto *grid = new AnalyticsMetricGrid(tiles);
    grid->setObjectName(QStringLiteral("analyticsMetricGrid"));
    return grid;
}

QWidget *SocialSection::buildChartCard()
{
    // A chart made earlier then stays hidden under the section and is used again once there are
    // candidates.
    if (FollowerChart::candidates(m_model.platforms()).isEmpty())
        return nullptr;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AnalyticsStyle::chartTitleGap);
    auto *title =
        new ElidedText(QStringLiteral("Follower Growth"), AnalyticsStyle::get().sectionTitle, &AppTheme::txtPrimary, 1);
    title->setAccessibleName(QStringLiteral("Follower Growth"));
    column->addWidget(title);
    if (!m_chart)
        m_chart = new FollowerChart(this);
    m_chart->setAccounts(m_model.platforms());
    // The layout makes the chart a child of the new content, which ends its parking under the
    // section.
    column->addWidget(m_chart);
    // follow() hid the chart explicitly, and showing a parent does not undo that, so it has to be
    // shown again.
    m_chart->show();
    const int pad = AnalyticsStyle::chartPadding;
    auto *card = new CleanContainer(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("followerChartCard"));
    return card;
}

QWidget *SocialSection::buildAccounts()
{
    const QList<PlatformMetricData> &platforms = m_model.platforms();
    if (platforms.isEmpty())
        return nullptr;
    const AnalyticsStyle style = AnalyticsStyle::get();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("analyticsAccounts"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new ElidedText(QStringLiteral("Account Analytics"), style.sectionTitle, &AppTheme::txtPrimary, 1);
    title->setAccessibleName(QStringLiteral("Account Analytics"));
    column->addWidget(title);
    column->addSpacing(AppTheme::space12);

    // Groups by the exact platform text, in the order of their first account.
    QStringList order;
    // The match is case-sensitive: "x", "facebook", "X", "x" give the three groups "x", "facebook"
    // and "X".
    for (const PlatformMetricData &p : platforms)
        if (!order.contains(p.platform))
            order.append(p.platform);
    for (const QString &platform : std::as_const(order)) {
        auto *header = new QWidget;
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AnalyticsStyle::groupIconGap);
        row->addWidget(new GlyphBox(platform));
        auto *name = new ElidedText(platformTitle(platform), style.groupTitle, nullptr, 1);
        name->setColor(AnalyticsStyle::groupTitleColor(this));
        name->setAccessibleName(platformTitle(platform));
        row->addWidget(name, 1);
        column->addWidget(header);
        column->addSpacing(AnalyticsStyle::groupListGap);

        auto *strip = new QWidget;
        auto *cards = new QHBoxLayout(strip);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(AnalyticsStyle::cardGap);
        // Scans the whole list again for each group, so the accounts of a group keep the model's
        // order.
        for (const PlatformMetricData &p : platforms)
            if (p.platform == platform)
                cards->addWidget(new AnalyticsAccountCard(p));
        // Keeps a few cards at the left instead of spreading them over the strip.
        cards->addStretch(1);
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("analyticsAccountStrip"));
        scroll->setFrameShape(QFrame::NoFrame);
        // The strip grows to the viewport's width but not below what its fixed-width cards need,
        // so a long group scrolls sideways.
        scroll->setWidgetResizable(true);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setFixedHeight(AnalyticsStyle::cardHeight);
        scroll->setWidget(strip);
        column->addWidget(scroll);
        column->addSpacing(AnalyticsStyle::groupBottom);
    }
    return box;
}

// The scroll area keeps its last content while another view is up, so without the check on m_view
// hidden tiles would be returned.
QList<AnalyticsMetricCard *> SocialSection::tiles() const
{
    return m_view == View::data ? m_scroll->findChildren<AnalyticsMetricCard *>() : QList<AnalyticsMetricCard *>();
}

FollowerChart *SocialSection::chart() const
{
    // Searches the scroll area instead of returning m_chart, which may be a parked chart that is
    // not part of the content.
    return m_view == View::data ? m_scroll->findChild<FollowerChart *>() : nullptr;
}

QList<AnalyticsAccountCard *> SocialSection::accountCards() const
{
    return m_view == View::data ? m_scroll->findChildren<AnalyticsAccountCard *>() : QList<AnalyticsAccountCard *>();
}

} // namespace solmek
