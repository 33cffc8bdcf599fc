/*
 * Builds the analytics page and its range pills. A click on a pill only sets the range on the view
 * model; the model's changed signal then runs followRange, which selects the pill that matches, so
 * the model alone holds the current range. The constructor fills a body that was made before the
 * scaffold base existed, first with the pill row and then with the section that shows the figures.
 * Loading starts as its last step, once the signal is connected. The page can also describe what
 * the model holds as a screen snapshot.
 */
#include "features/social/analytics_page.h"

#include "app/core_services.h"
#include "features/social/analytics_style.h"
#include "features/social/social_section.h"
#include "kit/page_intro_card.h"
#include "kit/selectable_button_accessible.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The body has no parent here; it is handed to the scaffold through its inputs. The constructor
// later casts its layout to QVBoxLayout without a check, so the layout type set here must stay the
// same or that cast must change with it.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("analyticsBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return body;
}

} // namespace

// A pill starts out unselected, and its fixed size policy keeps it at sizeHint, so a wide row
// leaves the spare room to the stretch behind the pills.
AnalyticsRangePill::AnalyticsRangePill(TimeRange range, QWidget *parent) : KitButton(parent), m_range(range)
{
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    const QString label = TimeRangeLabel::label(range);
    setObjectName(QStringLiteral("analyticsRangePill"));
    setText(label);
    setAccessibleName(label);
    setFont(AnalyticsStyle::get().pill.font());
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The helper is called directly because the pill's own setSelected(false) would return early:
    // m_selected is already false, and the accessible state would never be set.
    SelectableButtonAccessible::setSelected(this, false);
}

void AnalyticsRangePill::setSelected(bool selected)
{
    // followRange calls this on every pill at each model change, so an unchanged pill leaves here
    // without a new font or a repaint.
    if (selected == m_selected)
        return;
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    const AnalyticsStyle style = AnalyticsStyle::get();
    setFont((selected ? style.pillChosen : style.pill).font());
    updateGeometry();
    update();
}

// Measured with the chosen font in both states, so the pill keeps its width when selected and its
// neighbours do not shift. A label 20 wide and 15 high gives 2 * 14 + 20 = 48 by 2 * 6 + 15 = 27.
QSize AnalyticsRangePill::sizeHint() const
{
    const QFontMetrics fm(AnalyticsStyle::get().pillChosen.font());
    return {2 * AnalyticsStyle::pillPaddingX + fm.horizontalAdvance(text()),
            2 * AnalyticsStyle::pillPaddingY + fm.height()};
}

void AnalyticsRangePill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the box is drawn in by half the border, 0.5 / 2 = 0.25 on
    // each side; otherwise the outer half of the line would be clipped at the widget's edge.
    const qreal half = AnalyticsStyle::pillBorder / 2;
    const QRectF box = QRectF(rect()).adjusted(half, half, -half, -half);
    QColor ink = AppTheme::txtSecondary(this);
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(AnalyticsStyle::pillSelected());
        ink = AppTheme::onAccent();
    } else {
        p.setPen(QPen(AppTheme::bdrLight(this), AnalyticsStyle::pillBorder));
        p.setBrush(AppTheme::bgSecondary(this));
    }
    p.drawRoundedRect(box, AnalyticsStyle::pillRadius, AnalyticsStyle::pillRadius);
    // The order matters: the overlay goes over the fill but under the focus ring and the label,
    // which stay at full strength.
    paintHoverOverlay(p, AnalyticsStyle::pillRadius);
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accent(), 1));
        // Without this the ring's rectangle would be filled with the brush set above and cover the
        // hover overlay.
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, AnalyticsStyle::pillRadius, AnalyticsStyle::pillRadius);
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

// The inputs come from a lambda that is called at once, because the base class needs them before
// any member of this page exists. It must therefore not use this page's members; the body is
// fetched back from the scaffold afterwards.
AnalyticsPage::AnalyticsPage(CoreServices &services, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("SM Account Analytics");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("analytics"), QStringLiteral("SM analytics"),
                  QStringLiteral("Followers, engagement, reach — how your accounts are doing over time."),
                  QStringLiteral("What are your"),
                  QStringLiteral("your Twitter following grew 12% this month; your top-performing tweet got 8K "
                                 "impressions."));
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.fullBleed = true;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("analyticsPage"));
    m_model = new AnalyticsViewModel(services.http(), this);
    QWidget *body = AppScaffold::inputs().body;
    // Holds only because makeBody gives the body a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(body->layout());

    auto *selector = new QWidget(body);
    selector->setObjectName(QStringLiteral("analyticsRangeSelector"));
    selector->setAccessibleName(QStringLiteral("Time range"));
    auto *row = new QHBoxLayout(selector);
    row->setContentsMargins(AnalyticsStyle::rangeRowPaddingX, AnalyticsStyle::rangeRowPaddingY,
                            AnalyticsStyle::rangeRowPaddingX, AnalyticsStyle::rangeRowPaddingY);
    row->setSpacing(AnalyticsStyle::pillGap);
    for (TimeRange range : TimeRangeLabel::all()) {
        auto *pill = new AnalyticsRangePill(range, selector);
        // The range is captured by value, since the loop variable is gone by the time of a click.
        // The pill is not selected here; that follows from the model's changed signal.
        connect(pill, &QAbstractButton::clicked, this, [this, range] { m_model->setTimeRange(range); });
        row->addWidget(pill);
        m_pills.append(pill);
    }
    row->addStretch(1);
    column->addWidget(selector);

    m_section = new SocialSection(*m_model, body);
    // The stretch of 1 gives the section all the height that the pill row leaves.
    column->addWidget(m_section, 1);

    // The figures are the one view with something to pull: F5 reloads them there only.
    auto *refresh = new QShortcut(QKeySequence::Refresh, this);
    // F5 works while the focus is on this page or on a widget inside it, and not from elsewhere in
    // the window.
    refresh->setContext(Qt::WidgetWithChildrenShortcut);
    connect(refresh, &QShortcut::activated, this, [this] {
        if (m_section->view() == SocialSection::View::data)
            runDetached(m_model->refresh(), m_model, QStringLiteral("AnalyticsPage"));
    });

    connect(m_model, &AnalyticsViewModel::changed, this, [this] { followRange(); });
    // All pills start unselected and no signal has come yet, so the first selection is made by
    // hand.
    followRange();
    m_context = new ScreenContextRegistrar(this, [this] { return buildScreenSnapshot(); });
    // Kept last, so that a change the load reports finds the signal connected and the section in
    // place.
    m_model->loadTabIfNeeded();
}

// The model is a child of this page and is deleted only by the QObject base destructor, after this
// body has run, so the pointer is still valid here.
AnalyticsPage::~AnalyticsPage()
{
    // Nothing still on the way may reach a page that is going.
    m_model->dispose();
}

// Matches every pill against the model's range, so the old choice is cleared and the new one set
// in the same pass.
void AnalyticsPage::followRange()
{
    for (AnalyticsRangePill *pill : std::as_const(m_pills))
        pill->setSelected(pill->range() == m_model->timeRange());
}

// Returns a snapshot in every case, also before anything has loaded: the range and the platforms
// list are then still there, while the summary text and the totals are left out.
std::optional<ScreenSnapshot> AnalyticsPage::buildScreenSnapshot() const
{
    const QString id = QStringLiteral("analytics.social");
    const std::optional<SocialMediaSummary> &summary = m_model->summary();
    const QList<PlatformMetricData> &platforms = m_model->platforms();
    ScreenSnapshotModule module;
    module.moduleId = id;
    module.title = QStringLiteral("SM analytics");
    module.itemCount = int(platforms.size());
    module.envelope.insert(QStringLiteral("timeRange"), TimeRangeLabel::label(m_model->timeRange()));
    // Totals that have not arrived are omitted rather than written as 0, so a reader can tell "not
    // known" from a real zero. With 1200 followers and 30 posts the text is "1200 followers, 30
    // posts".
    if (summary) {
        module.summary = QStringLiteral("%1 followers, %2 posts").arg(summary->totalFollowers).arg(summary->totalPosts);
        module.envelope.insert(QStringLiteral("totalFollowers"), summary->totalFollowers);
        module.envelope.insert(QStringLiteral("avgEngagementRate"), summary->avgEngagementRate);
        module.envelope.insert(QStringLiteral("totalPosts"), summary->totalPosts);
        module.envelope.insert(QStringLiteral("totalImpressions"), summary->totalImpressions);
    }
    QJsonArray entries;
    for (const PlatformMetricData &p : platforms)
        entries.append(QJsonObject{{QStringLiteral("platform"), p.platform},
                                   {QStringLiteral("account"), p.displayName()},
                                   {QStringLiteral("followers"), p.followers},
                                   {QStringLiteral("posts"), p.posts},
                                   {QStringLiteral("impressions"), p.impressions},
                                   {QStringLiteral("engagementRate"), p.engagementRate}});
    // Inserted outside the loop, so with no accounts the key holds an empty array instead of being
    // absent.
    module.envelope.insert(QStringLiteral("platforms"), entries);
    ScreenSnapshot snapshot;
    snapshot.source = id;
    snapshot.capturedAt = ScreenSnapshot::nowText();
    snapshot.modules = {module};
    return snapshot;
}

} // namespace solmek
