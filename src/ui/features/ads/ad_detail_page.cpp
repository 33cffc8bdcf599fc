/*
 * Shows one campaign as a stack of three pages: a loading skeleton, a not-found message and the
 * built content. bind() attaches the ads view model. A handed-over campaign is then drawn once, as
 * given; otherwise sync() runs on each change of the model, looks the campaign up and picks the
 * page to show. showCampaign() rebuilds the figures in a fresh body but carries the trend card and
 * the audiences over while the campaign id stays the same. showEvent() finds the model when the
 * constructor got none, and asks for the load.
 */
#include "features/ads/ad_detail_page.h"

#include "app/root_scope.h"
#include "features/ads/ad_detail_texts.h"
#include "features/ads/ad_sets_section.h"
#include "features/ads/ads_page_style.h"
#include "features/ads/ads_page_texts.h"
#include "features/ads/daily_trend_card.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_stat_tile.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/wrap_row_layout.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QPainter>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AdDetailPage");

// A bare widget with a QVBoxLayout, no margins and no spacing. Callers cast layout() straight to
// QVBoxLayout, so the layout type here must not change without them.
QWidget *columnWidget(QWidget *parent = nullptr)
{
    auto *w = new QWidget(parent);
    auto *column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return w;
}

// The body's shape in pale bars while the figures first load.
class DetailSkeleton : public QWidget {
public:
    explicit DetailSkeleton(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("adsDetailSkeleton"));
        setAccessibleName(QStringLiteral("Loading the campaign"));
        setMinimumHeight(kHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The colours are looked up at each paint, so the skeleton keeps no colour of its own.
        const QColor bar = AdsPageStyle::forWidget(this).skeleton;
        const auto box = [&](qreal x, qreal y, qreal w, qreal h) {
            p.setBrush(bar);
            p.drawRoundedRect(QRectF(x, y, w, h), AdsPageStyle::skelRadius, AdsPageStyle::skelRadius);
        };
        const qreal left = AdsPageStyle::detailPad;
        qreal y = AdsPageStyle::detailPad;
        box(left, y, 60, 18);
        box(left + 68, y + 3, 180, 12);
        y += 18 + AdsPageStyle::blockGap;
        box(left, y, 100, 12);
        y += 12 + AdsPageStyle::statGap;
        const qreal room = width() - 2 * left;
        // n tiles need n widths and n - 1 gaps, so one gap is added to the room before dividing.
        // With a width of 100, a gap of 10 and a room of 320 this is 330 / 110 = 3. The floor of 1
        // keeps the % and / below from dividing by zero on a very narrow page.
        const int perLine =
            std::max(1, int((room + AdsPageStyle::statGap) / (AdsPageStyle::statWidth + AdsPageStyle::statGap)));
        // Six tiles, as many as the cards that statCards() writes for every campaign.
        for (int i = 0; i < 6; ++i) {
            const qreal x = left + (i % perLine) * (AdsPageStyle::statWidth + AdsPageStyle::statGap);
            const qreal top = y + (i / perLine) * (64 + AdsPageStyle::statGap);
            p.setBrush(AppTheme::bgCard(this));
            p.drawRoundedRect(QRectF(x, top, AdsPageStyle::statWidth, 64), ElegantCard::kRadius, ElegantCard::kRadius);
            box(x + 12, top + 12, 70, 20);
            box(x + 12, top + 40, 50, 10);
        }
        // Index 5 is the last tile, so 5 / perLine + 1 is the number of lines: with four per line,
        // 5 / 4 + 1 = 2. The gap after the last line is taken off again before the section gap is
        // added.
        y +=
            ((5 / perLine) + 1) * (64 + AdsPageStyle::statGap) - AdsPageStyle::statGap + AdsPageStyle::detailSectionGap;
        box(left, y, 140, 12);
        y += 12 + AdsPageStyle::detailCaptionGap;
        p.setBrush(AppTheme::bgCard(this));
        // The height is three bars of 12, two gaps of 8 and a padding of 12 above and below, 76 in
        // all. The bars therefore start at 12, 32 and 52.
        p.drawRoundedRect(QRectF(left, y, room, 3 * 12 + 2 * 8 + 24), ElegantCard::kRadius, ElegantCard::kRadius);
        box(left + 12, y + 12, room - 24, 12);
        box(left + 12, y + 32, std::min<qreal>(320, room - 24), 12);
        box(left + 12, y + 52, std::min<qreal>(240, room - 24), 12);
    }

private:
    static constexpr int kHeight = 420;
};

// Replaces the zero margins of columnWidget() with its own padding; the page's constructor puts it
// into the stack once and it is reused from then on.
QWidget *notFoundView(QWidget *parent)
{
    auto *holder = columnWidget(parent);
    holder->setObjectName(QStringLiteral("adsNotFound"));
    auto *column = static_cast<QVBoxLayout *>(holder->layout());
    column->setContentsMargins(AdsPageStyle::notFoundPad, AdsPageStyle::notFoundPad, AdsPageStyle::notFoundPad,
                               AdsPageStyle::notFoundPad);
    auto *text = new ElegantSurfaceLabel(
        QStringLiteral("I couldn't find that campaign. It may have been paused or "
                       "removed since you last opened the list."),
        AppTheme::bodyMedium(), [](const QWidget *c) { return AppTheme::txtSecondary(c); }, holder);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return holder;
}

QString titleOf(const AdCampaignMetrics &c) { return c.name.isEmpty() ? QStringLiteral("Campaign") : c.name; }

} // namespace

// The scaffold's inputs are built before any member exists, so the body is made without a parent
// here and fetched back through inputs() below. No model is bound yet: the page stays on the
// skeleton until bind() runs.
AdDetailPage::AdDetailPage(const QString &platform, const QString &campaignId,
                           const std::optional<AdCampaignMetrics> &campaign, QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Loading…");
              inputs.body = columnWidget();
              inputs.showBack = true;
              inputs.scrollable = true;
              return inputs;
          }(),
          parent),
      m_platform(platform),
      m_campaignId(campaignId),
      m_handedOver(campaign),
      m_resolved(AdDetailTexts::resolvePlatform(platform))
{
    setObjectName(QStringLiteral("adDetailPage"));
    QWidget *body = AppScaffold::inputs().body;
    auto *stackHolder = new QWidget(body);
    m_stack = new QStackedLayout(stackHolder);
    m_skeleton = new DetailSkeleton(stackHolder);
    m_stack->addWidget(m_skeleton);
    m_notFound = notFoundView(stackHolder);
    m_stack->addWidget(m_notFound);
    static_cast<QVBoxLayout *>(body->layout())->addWidget(stackHolder);
    // The stretch takes up spare height below the stack, so short content stays at the top.
    static_cast<QVBoxLayout *>(body->layout())->addStretch(1);
    // The scaffold already carries this title from its inputs. Recording it here lets setTitle()
    // skip the first, equal title.
    m_title = QStringLiteral("Loading…");
}

// Binds at once, so a handed-over campaign is already built when the constructor returns, and
// showEvent() has no model left to look for.
AdDetailPage::AdDetailPage(AdsViewModel &ads, const QString &platform, const QString &campaignId,
                           const std::optional<AdCampaignMetrics> &campaign, QWidget *parent)
    : AdDetailPage(platform, campaignId, campaign, parent)
{
    bind(ads);
}

AdDetailPage::~AdDetailPage() = default;

// The platform goes out as the text that came in, not as the resolved value. A campaign found
// through the model is left out; the key is there just when one was handed over.
QVariantMap AdDetailPage::arguments() const
{
    QVariantMap out{{QStringLiteral("platform"), m_platform}, {QStringLiteral("campaignId"), m_campaignId}};
    if (m_handedOver)
        out.insert(QStringLiteral("campaign"), QVariant::fromValue(*m_handedOver));
    return out;
}

void AdDetailPage::showEvent(QShowEvent *event)
{
    AppScaffold::showEvent(event);
    // The root scope is looked up from the widget, so this waits until the page is shown rather
    // than running in the constructor. When none is found the page stays unbound and the next show
    // tries again.
    if (!m_model) {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            bind(root->ads());
    }
    // One load per page: hiding and showing it again does not ask twice. A page with a handed-over
    // campaign does not ask for the list at all.
    if (m_model && !m_handedOver && !m_loadAsked) {
        m_loadAsked = true;
        // The load starts from the event loop, after the show event is done. With this as context
        // the call is dropped if the page is destroyed first, and m_model is tested again because
        // the model may be gone by then.
        QTimer::singleShot(0, this, [this] {
            if (m_model)
                runDetached(m_model->load(), m_model, kTag);
        });
    }
}

// The first model wins; later calls do nothing, so the changed signal is never connected twice.
// m_model must be set before showCampaign(), which dereferences it to build the trend and the
// audiences.
void AdDetailPage::bind(AdsViewModel &ads)
{
    if (m_model)
        return;
    m_model = &ads;
    if (m_handedOver) {
        // The handed-over campaign is shown as given; only the sections inside follow the model.
        showCampaign(*m_handedOver);
        return;
    }
    connect(m_model, &AdsViewModel::changed, this, &AdDetailPage::sync);
    sync();
}

void AdDetailPage::setTitle(const QString &title)
{
    // An equal title leaves the scaffold's chrome untouched, which matters because sync() sets a
    // title on many model changes.
    if (title == m_title)
        return;
    m_title = title;
    setChrome(title, nullptr);
}

// Chooses the face from the model's state: not loaded yet, campaign found, or loaded without it.
void AdDetailPage::sync()
{
    if (!m_model)
        return;
    if (!m_model->hasLoaded()) {
        m_face = Face::skeleton;
        m_stack->setCurrentWidget(m_skeleton);
        setTitle(QStringLiteral("Loading…"));
        return;
    }
    for (const AdCampaignMetrics &c : m_model->campaigns()) {
        // Both the id and the raw platform text must match. m_resolved is not used here, because
        // it falls back to meta for unknown text and could match another platform's campaign.
        if (c.id == m_campaignId && c.platform == m_platform) {
            // The same signal also drives the sections inside the page, so it often arrives with
            // this campaign unchanged. Comparing first avoids rebuilding the whole body each time.
            if (!m_shown || !(*m_shown == c))
                showCampaign(c);
            return;
        }
    }
    m_face = Face::notFound;
    // Forgetting the campaign matters if it comes back with equal figures: it would otherwise
    // count as already shown and the not-found page would stay. The rebuild then makes a new trend
    // and new audiences too.
    m_shown.reset();
    m_stack->setCurrentWidget(m_notFound);
    setTitle(QStringLiteral("Campaign"));
}

QList<QPair<QString, QString>> AdDetailPage::statCards() const
{
    return m_shown ? AdDetailTexts::statCards(m_shown->metrics) : QList<QPair<QString, QString>>{};
}

// Needs a bound model. The new body is filled completely, then made current, and the old one is
// dropped last.
void AdDetailPage::showCampaign(const AdCampaignMetrics &c)
{
    const AdsPageStyle style = AdsPageStyle::forWidget(this);
    // Must be read before m_shown is overwritten on the next line, or it would be true for every
    // campaign.
    const bool sameCampaign = m_shown && m_shown->id == c.id;
    m_shown = c;
    m_face = Face::content;
    setTitle(titleOf(c));
    m_narrative = AdDetailTexts::describe(c, m_resolved);

    // The figures are built again; the trend and the audiences keep their state when only the
    // numbers of the same campaign moved.
    QWidget *old = m_body;
    m_body = columnWidget(m_stack->parentWidget());
    m_body->setObjectName(QStringLiteral("adsDetailBody"));
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    column->setContentsMargins(AdsPageStyle::detailPad, AdsPageStyle::detailPad, AdsPageStyle::detailPad,
                               AdsPageStyle::detailBottom);

    auto *header = new QWidget(m_body);
    auto *wrap = new WrapRowLayout(header, AdsPageStyle::itemGap, AdsPageStyle::chipGap);
    auto *platformChip = new ElegantToneChip(label(m_resolved), ElegantTone::neutral, false, header);
    platformChip->setAccessibleName(platformChip->label());
    wrap->addWidget(platformChip);
    if (c.status) {
        auto *chip = new ElegantToneChip(label(*c.status), AdsTexts::statusTone(*c.status), false, header);
        chip->setAccessibleName(chip->label());
        wrap->addWidget(chip);
    }
    // Wire text is made readable: "LEAD_GENERATION" becomes "lead generation". The copy is needed
    // because replace() changes the string in place.
    if (c.objective && !c.objective->isEmpty()) {
        auto *objective = new ElidedText(QString(*c.objective).replace(QLatin1Char('_'), QLatin1Char(' ')).toLower(),
                                         style.secondary, &AppTheme::txtTertiary, 1, header);
        objective->setItalic(true);
        wrap->addWidget(objective);
    }
    wrap->addWidget(
        new ElidedText(QStringLiteral("Campaign · ") + c.id, style.secondary, &AppTheme::txtTertiary, 1, header));
    column->addWidget(header);

    const auto caption = [&](const QString &text, int above, int below) {
        column->addSpacing(above);
        column->addWidget(new ElegantSectionLabel(text, m_body));
        column->addSpacing(below);
    };
    caption(QStringLiteral("The numbers"), AdsPageStyle::blockGap, AdsPageStyle::statGap);
    auto *grid = new QWidget(m_body);
    grid->setObjectName(QStringLiteral("adsMetricsGrid"));
    auto *tiles = new WrapRowLayout(grid, AdsPageStyle::statGap, AdsPageStyle::statGap);
    for (const auto &[name, value] : AdDetailTexts::statCards(c.metrics)) {
        auto *tile = new ElegantStatTile(value, name, ElegantTone::neutral, grid);
        // The same width as the skeleton's tiles, so the grid takes a similar shape once the
        // figures arrive.
        tile->setMinimumWidth(AdsPageStyle::statWidth);
        tile->setAccessibleName(name + QStringLiteral(": ") + value);
        tiles->addWidget(tile);
    }
    column->addWidget(grid);

    caption(QStringLiteral("What I am seeing"), AdsPageStyle::detailSectionGap, AdsPageStyle::detailCaptionGap);
    auto *sentence =
        new ElegantSurfaceLabel(m_narrative, style.body, [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    sentence->setObjectName(QStringLiteral("adsNarrative"));
    sentence->setWordWrap(true);
    const int pad = AdsPageStyle::smallCardPad;
    column->addWidget(new ElegantCard(sentence, QMargins(pad, pad, pad, pad), ElegantElevation::standard, m_body));

    caption(QStringLiteral("Daily trend"), AdsPageStyle::detailSectionGap, AdsPageStyle::detailCaptionGap);
    // The kept widgets move to the new body now, because the old body deletes its children when it
    // goes. For another campaign the old pair is left behind and dies with that body.
    if (sameCampaign && m_trend && m_adSets) {
        m_trend->setParent(m_body);
        m_adSets->setParent(m_body);
    } else {
        m_trend = new DailyTrendCard(*m_model, m_resolved, m_body);
        m_adSets = new AdSetsSection(*m_model, c, m_resolved, m_body);
    }
    column->addWidget(m_trend);
    caption(QStringLiteral("Audiences in this campaign"), AdsPageStyle::detailSectionGap,
            AdsPageStyle::detailCaptionGap);
    column->addWidget(m_adSets);
    // Changing a widget's parent hides it, so the reused ones have to be shown again.
    m_trend->show();
    m_adSets->show();

    // The new body becomes current before the old one is removed; otherwise the stack would switch
    // to one of its other pages in between. The old body is deleted later, from the event loop, as
    // this can run inside a signal from the model.
    m_stack->addWidget(m_body);
    m_stack->setCurrentWidget(m_body);
    if (old) {
        m_stack->removeWidget(old);
        old->deleteLater();
    }
}

} // namespace solmek
