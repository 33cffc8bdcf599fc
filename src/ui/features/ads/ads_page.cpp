/*
 * Shows what is being spent on ads: a range picker, a written synthesis, a platform filter and the
 * list of campaigns. The page starts as an empty holder inside the scaffold; bind() attaches an
 * AdsViewModel once, builds the widgets and subscribes to its changes. From then on the widgets
 * send requests to the model or edit the filter, and sync() copies the resulting state back into
 * them. sync() also remembers which figures and which filter it last worked from, so a notice that
 * altered neither skips the costly parts. The first load is asked for when the page is first shown
 * with a model, not when it is constructed.
 */
#include "features/ads/ads_page.h"

#include "app/root_scope.h"
#include "features/ads/ads_page_style.h"
#include "features/ads/campaign_actions.h"
#include "features/ads/campaigns_section.h"
#include "features/chat/api.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_card.h"
#include "kit/elegant_list_controls.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/selectable_button_accessible.h"
#include "kit/svg_asset.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

const QString kSource = QStringLiteral("ads.list");
// Label handed to runDetached with both load calls, the first one and the manual reload.
const QString kTag = QStringLiteral("AdsPage");

QWidget *makeColumnWidget(int spacing, QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return w;
}

// The cast is unchecked, so the widget must already have a QVBoxLayout installed, as those from
// makeColumnWidget and AdsSynthesisBlock do. Giving one of them another kind of layout would make
// this undefined behaviour.
QVBoxLayout *columnOf(QWidget *w) { return static_cast<QVBoxLayout *>(w->layout()); }

// The page's shape in grey boxes while the first load runs.
class AdsLoadingSkeleton : public QWidget {
public:
    explicit AdsLoadingSkeleton(QWidget *parent = nullptr) : QWidget(parent)
    {
        setObjectName(QStringLiteral("adsSkeleton"));
        setAccessibleName(QStringLiteral("Loading ads"));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The painting has no child widgets that could give the layout a size, so the height is
        // worked out up front from the same constants that paintEvent steps through.
        setFixedHeight(totalHeight());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const AdsPageStyle style = AdsPageStyle::forWidget(this);
        // Sets its own brush on each call because card() and the row dividers leave a different
        // one on the painter.
        const auto box = [&](qreal x, qreal y, qreal w, qreal h, qreal radius = AdsPageStyle::skelRadius) {
            p.setBrush(style.skeleton);
            p.drawRoundedRect(QRectF(x, y, w, h), radius, radius);
        };
        // The optional tint goes over the card colour as a second pass at 8% opacity, so the card
        // background still shows through it.
        const auto card = [&](qreal y, qreal h, std::optional<QColor> tint = std::nullopt) {
            QColor fill = AppTheme::bgCard(this);
            p.setBrush(fill);
            p.drawRoundedRect(QRectF(0, y, width(), h), ElegantCard::kRadius, ElegantCard::kRadius);
            if (tint) {
                QColor t = *tint;
                t.setAlphaF(0.08);
                p.setBrush(t);
                p.drawRoundedRect(QRectF(0, y, width(), h), ElegantCard::kRadius, ElegantCard::kRadius);
            }
        };
        const qreal w = width();
        // y is the top of the current block. Each block draws at y and then advances it by its own
        // height plus a gap, so a block added or removed here must also be added or removed in
        // totalHeight().
        qreal y = 0;
        // The window picker: a lead bar and three pills.
        box(0, y + 5, kLead, kBar);
        // Pill i starts at 64 + itemGap + i * (40 + pillGap), which leaves itemGap after the lead
        // bar and pillGap between neighbours.
        for (int i = 0; i < 3; ++i)
            box(kLead + AdsPageStyle::itemGap + i * (kPillW + AdsPageStyle::pillGap), y, kPillW, kPillH,
                AdsPageStyle::skelPillRadius);
        y += kPillH + AdsPageStyle::blockGap;
        // What I am seeing.
        box(0, y, kCaptionW, kBar);
        y += kBar + AdsPageStyle::captionGap;
        card(y, kTextCard);
        // The third bar is cut to 60% of the inner width so that the group reads as a paragraph
        // with a short last line.
        for (int i = 0; i < 3; ++i)
            box(kPad, y + kPad + i * kLine, (w - 2 * kPad) * (i == 2 ? 0.6 : 1.0), kBar);
        y += kTextCard + AdsPageStyle::blockGap;
        // What I would do next.
        box(0, y, kCaptionW, kBar);
        y += kBar + AdsPageStyle::captionGap;
        card(y, kAdviceCard, AppTheme::accent());
        box(kPad, y + kPad, kShortBar, kBar);
        box(kPad, y + kPad + kLine, (w - 2 * kPad) * 0.8, kBar);
        y += kAdviceCard + AdsPageStyle::blockGap;
        // The filter chip.
        box(0, y, kChipW, kChipH, AdsPageStyle::skelPillRadius);
        y += kChipH + AdsPageStyle::blockGap;
        // The campaigns.
        box(0, y, kCaptionW, kBar);
        y += kBar + AdsPageStyle::captionGap;
        card(y, kRows * kRowH);
        for (int i = 0; i < kRows; ++i) {
            const qreal top = y + i * kRowH;
            box(kPad, top + kPad, w * 0.3, kBar);
            box(kPad, top + kPad + kLine, kShortBar, kBar);
            box(w - kPad - kCell, top + kPad, kCell, kBar);
            // Right-aligned cells: the outer one starts at w - 96 and this one at w - 192, so this
            // one ends at w - 112 and 16 remains between the two.
            box(w - 2 * kPad - 2 * kCell, top + kPad, kCell, kBar);
            // The divider sits on the bottom pixel of the row and is left out after the last one,
            // where the card's own edge closes the list.
            if (i + 1 < kRows) {
                p.setBrush(AppTheme::dividerClr(this));
                p.drawRect(QRectF(0, top + kRowH - 1, w, 1));
            }
        }
    }

private:
    static constexpr qreal kLead = 64;
    static constexpr qreal kPillW = 40;
    static constexpr qreal kPillH = 22;
    static constexpr qreal kBar = 12;
    static constexpr qreal kLine = 22;
    static constexpr qreal kPad = 16;
    static constexpr qreal kCaptionW = 120;
    static constexpr qreal kShortBar = 70;
    // Three lines take 3 * 22, less the 10 of empty space under the last bar, plus 16 of padding
    // above and below: 32 + 66 - 10 = 88.
    static constexpr qreal kTextCard = 2 * kPad + 3 * kLine - (kLine - kBar);
    static constexpr qreal kAdviceCard = 2 * kPad + 2 * kLine - (kLine - kBar);
    static constexpr qreal kChipW = 140;
    static constexpr qreal kChipH = 36;
    static constexpr int kRows = 5;
    // Two bars per row: the second starts at 16 + 22 = 38 and ends at 50, and 16 of bottom padding
    // makes 66.
    static constexpr qreal kRowH = 2 * kPad + kLine + kBar;
    static constexpr qreal kCell = 80;

    // Adds up the same blocks in the same order as paintEvent. The fixed parts come to 22 + 3 * 12
    // + 88 + 66 + 36 + 5 * 66 = 578, to which four blockGaps and three captionGaps are added. The
    // ceil keeps a fractional gap from clipping the last row.
    static int totalHeight()
    {
        const qreal captioned = kBar + AdsPageStyle::captionGap;
        return int(std::ceil(kPillH + AdsPageStyle::blockGap + captioned + kTextCard + AdsPageStyle::blockGap +
                             captioned + kAdviceCard + AdsPageStyle::blockGap + kChipH + AdsPageStyle::blockGap +
                             captioned + kRows * kRowH));
    }
};

// Built once with a fixed message. sync() shows or hides it by whether the model holds an error,
// and the content of that error is not displayed here.
QWidget *makeBanner(QWidget *parent)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AdsPageStyle::itemGap);
    auto *glyph = new PaintedGlyph(Glyph::triangleAlert, AdsPageStyle::bannerGlyph, AppTheme::accent(), row);
    line->addWidget(glyph, 0, Qt::AlignTop);
    auto *text = new ElegantSurfaceLabel(
        AdsViewModel::loadErrorText, AdsPageStyle::forWidget().body,
        [](const QWidget *c) { return AppTheme::txtPrimary(c); }, row);
    text->setWordWrap(true);
    line->addWidget(text, 1);
    auto *card = new ElegantCard(row,
                                 QMargins(AdsPageStyle::cardPadding, AdsPageStyle::cardPadding,
                                          AdsPageStyle::cardPadding, AdsPageStyle::cardPadding),
                                 ElegantElevation::standard, parent);
    card->setAccentColor(AppTheme::accent());
    card->setObjectName(QStringLiteral("adsErrorBanner"));
    card->setAccessibleName(AdsViewModel::loadErrorText);
    return card;
}

// The switch has no default, so compilers that warn about unhandled enumerators can point out a
// platform added without an icon. A value outside the cases falls through to an empty path.
QString platformIcon(AdsPlatform platform)
{
    switch (platform) {
    case AdsPlatform::meta: return QStringLiteral("assets/icons/facebook.svg");
    case AdsPlatform::google: return QStringLiteral("assets/icons/google.svg");
    case AdsPlatform::linkedin: return QStringLiteral("assets/icons/linkedin.svg");
    case AdsPlatform::snapchat: return QStringLiteral("assets/icons/snapchat.svg");
    case AdsPlatform::youtube: return QStringLiteral("assets/icons/youtube.svg");
    case AdsPlatform::reddit: return QStringLiteral("assets/icons/reddit.svg");
    }
    return {};
}

// Sets the order of the entries in the filter popup. The list is kept by hand, so a new platform
// does not appear in the filter until it is added here.
QList<AdsPlatform> allPlatforms()
{
    return {AdsPlatform::meta,     AdsPlatform::google,  AdsPlatform::linkedin,
            AdsPlatform::snapchat, AdsPlatform::youtube, AdsPlatform::reddit};
}

} // namespace

// ---- Range pill ---------------------------------------------------------------------------------

AdsRangePill::AdsRangePill(AdsTimeRange range, QWidget *parent) : KitButton(parent), m_range(range)
{
    // Announced to assistive technology as a radio button, since one range is chosen out of
    // several. No button group enforces that: sync() compares each pill with the model's range and
    // selects the match.
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setObjectName(QStringLiteral("adsRangePill"));
    setText(labelOf(range));
    setAccessibleName(labelOf(range));
    setToolTip(tooltipOf(range));
    setFont(AdsPageStyle::forWidget().pill.font());
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // setSelected() publishes the state only when it changes, so the starting state has to be
    // written directly.
    SelectableButtonAccessible::setSelected(this, false);
}

// A range of 7 days reads "7d" on the pill, and the tooltip spells the same number out as "Last 7
// days".
QString AdsRangePill::labelOf(AdsTimeRange range) { return QString::number(days(range)) + QLatin1Char('d'); }

QString AdsRangePill::tooltipOf(AdsTimeRange range)
{
    return QStringLiteral("Last ") + QString::number(days(range)) + QStringLiteral(" days");
}

// Called for each pill on each sync, so an unchanged state returns early and causes neither a
// repaint nor an accessibility update.
void AdsRangePill::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    update();
}

// The size policy is fixed in both directions, so this is the size the pill gets: the text in the
// pill's font plus padding on both sides.
QSize AdsRangePill::sizeHint() const
{
    const QFontMetrics fm(font());
    return {2 * AdsPageStyle::pillPadX + fm.horizontalAdvance(text()), 2 * AdsPageStyle::pillPadY + fm.height()};
}

void AdsRangePill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AdsPageStyle style = AdsPageStyle::forWidget(this);
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected ? style.pillChosenFill : style.pillIdleFill);
    p.drawRoundedRect(QRectF(rect()), AdsPageStyle::pillRadius, AdsPageStyle::pillRadius);
    // Pills are disabled while the model refreshes, and a disabled pill should not react to the
    // pointer.
    if (isEnabled())
        paintHoverOverlay(p, AdsPageStyle::pillRadius);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, rect(), AdsPageStyle::pillRadius, this);
    // The text goes on last so that neither the hover overlay nor the focus ring covers it, and
    // the pen is set again because the fill needed none.
    p.setPen(m_selected ? style.pillChosenInk : style.pillIdleInk);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- Synthesis ----------------------------------------------------------------------------------

AdsSynthesisBlock::AdsSynthesisBlock(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("adsSynthesis"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void AdsSynthesisBlock::show(const QStringList &observations, const QList<AdsAdvisory> &advice)
{
    // m_built lets the first call through even when both lists are empty; without it they would
    // equal the initial members and the "Nothing is running yet" card would never be made.
    if (m_built && observations == m_observations && advice == m_advice)
        return;
    m_built = true;
    m_observations = observations;
    m_advice = advice;
    rebuild();
}

void AdsSynthesisBlock::rebuild()
{
    QVBoxLayout *column = columnOf(this);
    // takeAt() hands over the layout item but not its widget, so the two are released separately.
    // Spacers have no widget and need just the delete, while widgets go through deleteLater() so
    // that one still handling an event is not destroyed under it.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    const AdsPageStyle style = AdsPageStyle::forWidget(this);
    const auto caption = [&](const QString &text) {
        auto *label = new ElegantSectionLabel(text, this);
        column->addWidget(label);
        column->addSpacing(AdsPageStyle::captionGap);
    };
    const QMargins padding(AdsPageStyle::cardPadding, AdsPageStyle::cardPadding, AdsPageStyle::cardPadding,
                           AdsPageStyle::cardPadding);
    // The empty card replaces both sections, hence the early return.
    if (isEmptyCard()) {
        caption(QStringLiteral("What I am seeing"));
        auto *text = new ElegantSurfaceLabel(
            QStringLiteral("Nothing is running yet — once an ad goes live I'll start summarising spend, CTR and "
                           "what's worth doing next here."),
            style.body, [](const QWidget *c) { return AppTheme::txtSecondary(c); });
        text->setWordWrap(true);
        auto *card = new ElegantCard(text, padding, ElegantElevation::standard, this);
        card->setObjectName(QStringLiteral("adsEmptySynthesis"));
        column->addWidget(card);
        return;
    }
    if (!m_observations.isEmpty()) {
        caption(QStringLiteral("What I am seeing"));
        QWidget *rows = makeColumnWidget(AdsPageStyle::itemGap);
        for (const QString &line : std::as_const(m_observations)) {
            auto *row = new ElegantBulletRow(line, rows);
            row->setObjectName(QStringLiteral("adsObservation"));
            columnOf(rows)->addWidget(row);
        }
        column->addWidget(new ElegantCard(rows, padding, ElegantElevation::standard, this));
    }
    if (!m_advice.isEmpty()) {
        // The gap belongs between the two sections, so advice without observations starts at the
        // top of the block.
        if (!m_observations.isEmpty())
            column->addSpacing(AdsPageStyle::blockGap);
        caption(QStringLiteral("What I would do next"));
        for (qsizetype i = 0; i < m_advice.size(); ++i) {
            if (i > 0)
                column->addSpacing(AdsPageStyle::itemGap);
            const AdsAdvisory &a = m_advice.at(i);
            auto *card = new ElegantAdvisoryCard(a.title, a.text, a.tone, this);
            card->setObjectName(QStringLiteral("adsAdvice"));
            column->addWidget(card);
        }
    }
}

// ---- Page ---------------------------------------------------------------------------------------

AdsPage::AdsPage(QWidget *parent)
    : AppScaffold(
          [] {
              // Runs as an argument to the base constructor, before the page's own members exist,
              // so the lambda captures nothing. The body it creates is fetched back from the
              // scaffold's inputs once the base is ready.
              Inputs inputs;
              inputs.title = QStringLiteral("Ads");
              inputs.body = makeColumnWidget(0);
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("ads"), QStringLiteral("Ad spend"),
                  QStringLiteral("What you're spending on Meta, Google, LinkedIn ads — and what each rupee is "
                                 "buying you."),
                  QStringLiteral("What is your"),
                  QStringLiteral("your Meta Ads on the \"vote for change\" creative are getting ₹4 per click in "
                                 "Coimbatore South."));
              inputs.showBack = true;
              inputs.scrollable = true;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("adsPage"));
    setChrome(QStringLiteral("Ads"), makeActions());
    QWidget *body = AppScaffold::inputs().body;
    // Stays empty until bind() fills it. Until then the page has its title, intro card and actions
    // but no ads content.
    m_holder = makeColumnWidget(0);
    ContextualListInputs<AdCampaignMetrics> inputs;
    inputs.source = kSource;
    inputs.moduleId = kSource;
    inputs.title = QStringLiteral("Ad campaigns");
    inputs.itemToJson = &AdsPage::describe;
    inputs.envelopeKey = QStringLiteral("campaigns");
    inputs.summaryBuilder = [](const QList<AdCampaignMetrics> &items) -> std::optional<QString> {
        return summaryOf(items);
    };
    inputs.emptySummary = QStringLiteral("No campaigns in this window.");
    m_context = new ContextualListView<AdCampaignMetrics>(std::move(inputs), m_holder, body);
    m_context->setObjectName(QStringLiteral("adsContext"));
    columnOf(body)->addWidget(m_context);
    columnOf(body)->addStretch(1);
}

AdsPage::AdsPage(AdsViewModel &ads, QWidget *parent) : AdsPage(parent) { bind(ads); }

AdsPage::~AdsPage() = default;

// Called from the constructor, while the builder it returns may run later. The builder therefore
// holds the page through a QPointer and returns a plain button if the page is gone.
PageActions AdsPage::makeActions()
{
    const QPointer<AdsPage> page(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    actions->append([page]() -> QWidget * {
        auto *reload = new GlyphButton(Glyph::refreshCw, QStringLiteral("Reload"));
        reload->setObjectName(QStringLiteral("adsReload"));
        reload->setToolTip(QStringLiteral("Reload"));
        if (!page)
            return reload;
        const auto follow = [reload, page] {
            reload->setEnabled(page && page->m_model && !page->m_model->isLoading());
        };
        // synced fires only on later updates, so the button takes its starting state here:
        // disabled if no model is bound yet or a load is running.
        follow();
        // The button is the context object, so the connection ends with it and follow never
        // touches a deleted button.
        connect(page, &AdsPage::synced, reload, follow);
        connect(reload, &QAbstractButton::clicked, page, [page] {
            // Checks the loading state again because the button's enabled flag is only as fresh as
            // the last sync.
            if (page && page->m_model && !page->m_model->isLoading())
                runDetached(page->m_model->load(true), page->m_model, kTag);
        });
        return reload;
    });
    return actions;
}

void AdsPage::showEvent(QShowEvent *event)
{
    AppScaffold::showEvent(event);
    // A page constructed with a model skips this lookup. If no root scope is found, m_model stays
    // null and m_loadAsked stays false, so the next show tries again.
    if (!m_model) {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            bind(root->ads());
    }
    if (m_model && !m_loadAsked) {
        // Set before the timer fires, so hiding and showing the page again does not queue a second
        // first load.
        m_loadAsked = true;
        // After the first frame, and only while the page still stands.
        QTimer::singleShot(0, this, [this] {
            if (m_model)
                runDetached(m_model->load(), m_model, kTag);
        });
    }
}

// The first model stays: a later call returns without effect, which also prevents a second set of
// widgets and a duplicate connection.
void AdsPage::bind(AdsViewModel &ads)
{
    if (m_model)
        return;
    m_model = &ads;
    // Must come after m_model is set, because the campaigns section takes the model by reference,
    // and before sync(), which uses the widgets created here.
    buildContent();
    connect(m_model, &AdsViewModel::changed, this, &AdsPage::sync);
    // Draws the model's present state at once, since a model that has already loaded may have no
    // further change to announce.
    sync();
}

void AdsPage::buildContent()
{
    QVBoxLayout *column = columnOf(m_holder);
    m_skeleton = new AdsLoadingSkeleton(m_holder);
    column->addWidget(m_skeleton);

    m_content = makeColumnWidget(0, m_holder);
    m_content->setObjectName(QStringLiteral("adsBody"));
    QVBoxLayout *body = columnOf(m_content);
    m_banner = makeBanner(m_content);
    body->addWidget(m_banner);
    body->addSpacing(AdsPageStyle::bannerGap);

    auto *picker = new QWidget(m_content);
    picker->setObjectName(QStringLiteral("adsRangePicker"));
    picker->setAccessibleName(QStringLiteral("Looking at"));
    auto *row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AdsPageStyle::pillGap);
    auto *lead = new ElegantSurfaceLabel(
        QStringLiteral("Looking at"), AdsPageStyle::forWidget().lookingAt,
        [](const QWidget *c) { return AppTheme::txtSecondary(c); }, picker);
    row->addWidget(lead);
    // The row layout already puts pillGap between the lead text and the first pill, so only the
    // difference is added to bring the total to itemGap. The space before the ring is made up the
    // same way.
    row->addSpacing(AdsPageStyle::itemGap - AdsPageStyle::pillGap);
    for (AdsTimeRange range : {AdsTimeRange::last7Days, AdsTimeRange::last30Days, AdsTimeRange::last90Days}) {
        auto *pill = new AdsRangePill(range, picker);
        connect(pill, &QAbstractButton::clicked, this, [this, range] {
            // The click does not select the pill. It changes the model's range, and the selection
            // follows when sync() reads that range back.
            if (m_model && !m_model->isRefreshing())
                m_model->setRange(range);
        });
        row->addWidget(pill);
        m_pills.append(pill);
    }
    row->addSpacing(AdsPageStyle::ringGap - AdsPageStyle::pillGap);
    m_ring = new CircularLoader(picker);
    m_ring->setFixedSize(AdsPageStyle::ringSide, AdsPageStyle::ringSide);
    m_ring->setStrokeWidth(AdsPageStyle::ringStroke);
    m_ring->setAccessibleName(QStringLiteral("Refreshing"));
    row->addWidget(m_ring);
    row->addStretch(1);
    body->addWidget(picker);
    body->addSpacing(AdsPageStyle::blockGap);

    m_synthesis = new AdsSynthesisBlock(m_content);
    body->addWidget(m_synthesis);
    body->addSpacing(AdsPageStyle::blockGap);

    ElegantListControlsConfig config;
    m_controls = new ElegantListControls(config, m_content);
    m_controls->setObjectName(QStringLiteral("adsFilter"));
    body->addWidget(m_controls);
    body->addSpacing(AdsPageStyle::blockGap);
    // sync() does not touch the filter chip, so its first label and entries are set here; after
    // that toggle() refreshes them.
    refreshFilter();

    m_section = new CampaignsSection(*m_model, this, m_content);
    connect(m_section, &CampaignsSection::campaignOpened, this, &AdsPage::openCampaign);
    body->addWidget(m_section);
    column->addWidget(m_content);
}

bool AdsPage::showsSkeleton() const { return m_skeleton && !m_skeleton->isHidden(); }

// An empty filter means no restriction, so it reads "All platforms"; one entry shows that
// platform's label, and two show "2 platforms".
QString AdsPage::filterLabel() const
{
    if (m_filter.isEmpty())
        return QStringLiteral("All platforms");
    if (m_filter.size() == 1)
        return label(m_filter.first());
    return QString::number(m_filter.size()) + QStringLiteral(" platforms");
}

void AdsPage::refreshFilter()
{
    QList<ElegantPopupItem> items;
    for (AdsPlatform platform : allPlatforms()) {
        ElegantPopupItem item;
        // The enum travels through the popup as an int, and the callback casts it back to
        // AdsPlatform.
        item.value = int(platform);
        item.label = label(platform) + (isLive(platform) ? QString() : QStringLiteral(" (coming soon)"));
        item.svgAsset = SvgAsset::resolve(platformIcon(platform));
        item.enabled = isLive(platform);
        item.selected = m_filter.contains(platform);
        items.append(item);
    }
    const QPointer<AdsPage> page(this);
    m_controls->setFilters({ListControlsDropdown::of<int>(
        filterLabel(), items,
        [page](std::optional<int> value) {
            if (page && value)
                page->toggle(AdsPlatform(*value));
        },
        std::nullopt, true)});
}

// Adds the platform if it is absent and removes it if present, so removing the last one returns to
// all platforms. Platforms that are not live are refused here as well as being disabled in the
// popup.
void AdsPage::toggle(AdsPlatform platform)
{
    if (!isLive(platform))
        return;
    if (m_filter.contains(platform))
        m_filter.removeAll(platform);
    else
        m_filter.append(platform);
    refreshFilter();
    sync();
}

// Safe to repeat: it reads everything from the model and keeps no step that depends on which
// change caused the call.
void AdsPage::sync()
{
    if (!m_model)
        return;
    AdsViewModel &model = *m_model;
    m_skeleton->setVisible(model.isLoading() && !model.hasLoaded());
    m_content->setVisible(!m_skeleton->isVisible());
    m_banner->setVisible(model.error().has_value());
    for (AdsRangePill *pill : std::as_const(m_pills)) {
        pill->setSelected(pill->range() == model.range());
        pill->setEnabled(!model.isRefreshing());
    }
    m_ring->setVisible(model.isRefreshing());

    // A notice that changed none of the figures (a drill-down, a change in flight) composes
    // nothing again: the lists are compared by their shared data, not row by row.
    const QList<AdCampaignMetrics> &campaigns = model.campaigns();
    // Pointer comparison is reliable because m_composed holds its own copy of the list: the shared
    // data stays alive, and a change made elsewhere to a list sharing it detaches to a new block.
    // The totals are compared too, since they can move while the list stays the same.
    const bool sameFigures = campaigns.isSharedWith(m_composed.campaigns) &&
                             m_composed.impressions == model.totalImpressions() &&
                             m_composed.clicks == model.totalClicks() && m_composed.spend == model.totalSpend();
    if (!sameFigures) {
        const AdsSynthesisInputs in = AdsSynthesisInputs::of(model);
        m_composed = {in.totalImpressions, in.totalClicks, in.totalSpend, campaigns, in.rollups};
        m_synthesis->show(AdsSynthesis::observations(in), AdsSynthesis::recommendations(in));
        // Receives the full list, not the filtered one, so the platform filter does not narrow
        // what the context view describes.
        m_context->setItems(campaigns);
    }
    // Tracked apart from the figures because the filter can change while the campaigns do not.
    // When neither changed, m_filtered is left alone and the section below is given the same
    // shared list again.
    if (!campaigns.isSharedWith(m_source) || m_filter != m_filteredBy) {
        m_source = campaigns;
        m_filteredBy = m_filter;
        if (m_filter.isEmpty()) {
            m_filtered = campaigns;
        } else {
            // Campaigns carry their platform as a string, so the chosen platforms are turned into
            // wire names once before the loop. A campaign whose string matches none of them is
            // dropped whenever a filter is set.
            QStringList wires;
            for (AdsPlatform p : std::as_const(m_filter))
                wires << toWire(p);
            QList<AdCampaignMetrics> kept;
            for (const AdCampaignMetrics &c : campaigns) {
                if (wires.contains(c.platform))
                    kept.append(c);
            }
            m_filtered = kept;
        }
    }
    // Runs on every sync, outside both checks, because the refreshing flag can change while the
    // campaigns and the filter stay the same.
    m_section->setCampaigns(m_filtered, m_filter, model.isRefreshing());
    // Comes last so that listeners such as the reload button react once the page is up to date.
    Q_EMIT synced();
}

// Without a router above the page the click does nothing. The campaign itself is sent along with
// the location as a QVariant.
void AdsPage::openCampaign(const AdCampaignMetrics &campaign)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->push(CampaignRows::detailLocation(campaign), QVariant::fromValue(campaign));
}

QJsonObject AdsPage::describe(const AdCampaignMetrics &c)
{
    QJsonObject o{{QStringLiteral("id"), c.id},
                  {QStringLiteral("name"), c.name},
                  {QStringLiteral("platform"), c.platform},
                  {QStringLiteral("spend"), c.metrics.spend},
                  {QStringLiteral("impressions"), c.metrics.impressions},
                  {QStringLiteral("clicks"), c.metrics.clicks}};
    // Status and account are optional, and a missing one leaves its key out instead of writing a
    // null.
    if (c.status)
        o.insert(QStringLiteral("status"), valueName(*c.status));
    if (c.adAccountName)
        o.insert(QStringLiteral("account"), *c.adAccountName);
    return o;
}

// Rounds the total, not the parts: two campaigns spending 10.4 each add up to 20.8 and give "2
// campaigns · spend 21", where rounding each first would give 20.
QString AdsPage::summaryOf(const QList<AdCampaignMetrics> &campaigns)
{
    double spend = 0;
    for (const AdCampaignMetrics &c : campaigns)
        spend += c.metrics.spend;
    return QString::number(campaigns.size()) + QStringLiteral(" campaigns · spend ") +
           QString::number(qint64(std::llround(spend)));
}

ScreenSnapshot AdsPage::buildScreenSnapshot() const { return m_context->buildSnapshot(); }

} // namespace solmek
