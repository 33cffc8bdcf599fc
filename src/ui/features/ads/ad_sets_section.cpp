/*
 * Lists a campaign's audiences, each of which opens to show its ads. AdSetsSection and AdsOfAdSet
 * work alike: on each change of the ads view model they read their own result, ask for a load if
 * there is none, and rebuild their column when the result differs from the one shown. An AdSetRow
 * creates its AdsOfAdSet the first time it is open, so the ads of an unopened audience are not
 * asked for. The section remembers which audiences are open, because a rebuild replaces the rows.
 * Accounts that failed appear in a banner above whatever did arrive.
 */
#include "features/ads/ad_sets_section.h"

#include "features/ads/ads_page_style.h"
#include "features/ads/ads_page_texts.h"
#include "features/ads/rejection_indicator.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/media_image.h"
#include "kit/media_tile.h"
#include "kit/painted_glyph.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"
#include "utils/format_money.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AdsDrillDown");

QMargins even(int pad) { return {pad, pad, pad, pad}; }

// Empties a column of its widgets and spacers. takeAt() hands the item over, so it is deleted
// here, while the widget is a separate object. Widgets go through deleteLater() because this runs
// inside signal handlers, where one of them may still be in use.
void clear(QVBoxLayout *column)
{
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
}

ElidedText *secondary(const QString &text, QWidget *parent)
{
    return new ElidedText(text, AdsPageStyle::forWidget().secondary, &AppTheme::txtSecondary, 1, parent);
}

ElidedText *italicGrey(const QString &text, QWidget *parent)
{
    auto *t = new ElidedText(text, AdsPageStyle::forWidget().secondary, &AppTheme::txtTertiary, 1, parent);
    t->setItalic(true);
    return t;
}

// A value over its label, right-aligned, 64 wide; the value in the tone's colour.
QWidget *metricCell(const QString &label, const QString &value, std::optional<ElegantTone> tone, QWidget *parent)
{
    const AdsPageStyle style = AdsPageStyle::forWidget();
    auto *cell = new QWidget(parent);
    cell->setMinimumWidth(AdsPageStyle::metricCellWidth);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *v = new ElidedText(value, style.cellValue, &AppTheme::txtPrimary, 1, cell);
    // Without a tone the value keeps the primary text colour, as the spend does.
    if (tone)
        v->setColor(elegantToneColor(*tone));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *l = new ElidedText(label, style.cellLabel, &AppTheme::txtTertiary, 1, cell);
    l->setColor(style.mutedGrey);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    column->addWidget(v);
    column->addWidget(l);
    cell->setAccessibleName(label + QStringLiteral(": ") + value);
    return cell;
}

// Adds the gap before each cell, including the first, so callers need no spacing of their own in
// front.
void addMetricCells(QHBoxLayout *row, const AdMetrics &m, int gap, QWidget *parent)
{
    row->addSpacing(gap);
    row->addWidget(metricCell(QStringLiteral("Spend"), formatMoney(m.spend, true, m.currency), std::nullopt, parent), 0,
                   Qt::AlignVCenter);
    row->addSpacing(gap);
    // ctr is a percent, as formatPct() prints it on the campaign page, but pct() is given a
    // fraction: 3.75 goes in as 0.0375. ctrTone() gets the percent undivided.
    row->addWidget(metricCell(QStringLiteral("CTR"), AdsTexts::pct(m.ctr / 100), AdsTexts::ctrTone(m.ctr), parent), 0,
                   Qt::AlignVCenter);
}

ElegantToneChip *statusChip(CampaignStatus status, QWidget *parent)
{
    auto *chip = new ElegantToneChip(label(status), AdsTexts::statusTone(status), false, parent);
    chip->setAccessibleName(chip->label());
    return chip;
}

// Pale bars in a card, rows apart by dividers.
class DrillSkeleton : public QWidget {
public:
    DrillSkeleton(bool adSets, QWidget *parent) : QWidget(parent), m_adSets(adSets)
    {
        setAccessibleName(adSets ? QStringLiteral("Loading audiences") : QStringLiteral("Loading ads"));
        // m_adSets is set in the initialiser list, so rows() and rowHeight() can already be used
        // here. The height is fixed, which keeps the card exactly as tall as its rows.
        setFixedHeight(rows() * rowHeight());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()), ElegantCard::kRadius, ElegantCard::kRadius);
        // The bars stand where the real row has its name, its chips and its figures on the right;
        // an ad also has a square for its media.
        const QColor bar = AdsPageStyle::forWidget(this).skeleton;
        const auto box = [&](qreal x, qreal y, qreal w, qreal h) {
            p.setBrush(bar);
            p.drawRoundedRect(QRectF(x, y, w, h), AdsPageStyle::skelRadius, AdsPageStyle::skelRadius);
        };
        for (int i = 0; i < rows(); ++i) {
            const qreal top = i * rowHeight();
            if (m_adSets) {
                box(AdsPageStyle::adSetPadX, top + AdsPageStyle::adSetPadY, 200, 14);
                box(AdsPageStyle::adSetPadX, top + AdsPageStyle::adSetPadY + 20, 44, 14);
                box(width() - AdsPageStyle::adSetPadX - 60, top + AdsPageStyle::adSetPadY, 60, 14);
            } else {
                box(AdsPageStyle::adPad, top + AdsPageStyle::adPad, 32, 32);
                box(AdsPageStyle::adPad + 44, top + AdsPageStyle::adPad, 160, 12);
                box(AdsPageStyle::adPad + 44, top + AdsPageStyle::adPad + 18, 44, 12);
                box(width() - AdsPageStyle::adPad - 50, top + AdsPageStyle::adPad, 50, 12);
            }
            // The line takes the last pixel of the row, and the last row has none, as in
            // rowsCard().
            if (i + 1 < rows()) {
                p.setBrush(AppTheme::dividerClr(this));
                p.drawRect(QRectF(0, top + rowHeight() - 1, width(), 1));
            }
        }
    }

private:
    int rows() const { return m_adSets ? 3 : 2; }
    // The number is the height of the content between the paddings: an audience's second bar
    // starts at 20 and is 14 high, which makes 34; an ad's square is 32.
    int rowHeight() const { return m_adSets ? 2 * AdsPageStyle::adSetPadY + 34 : 2 * AdsPageStyle::adPad + 32; }
    bool m_adSets;
};

// The header of an ad set row: the whole of it is one button.
class AdSetHeaderButton : public KitButton {
public:
    explicit AdSetHeaderButton(QWidget *parent) : KitButton(parent) { setFocusPolicy(Qt::StrongFocus); }

protected:
    // Draws just the hover tint and the focus ring. Name, chips and figures are child widgets laid
    // out on the button and paint themselves.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p, 0);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, rect(), AppTheme::radiusSmall, this);
    }
};

// A card with one secondary sentence.
QWidget *emptyCard(const QString &text, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, AdsPageStyle::forWidget().body,
                                          [](const QWidget *c) { return AppTheme::txtSecondary(c); });
    label->setWordWrap(true);
    return new ElegantCard(label, even(AdsPageStyle::smallCardPad), ElegantElevation::standard, parent);
}

QWidget *adRow(const Ad &ad, QWidget *parent)
{
    const AdsPageStyle style = AdsPageStyle::forWidget();
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("adsAdRow"));
    const QString name = ad.name.isEmpty() ? QStringLiteral("(untitled ad)") : ad.name;
    row->setAccessibleName(name);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(even(AdsPageStyle::adPad));
    line->setSpacing(0);
    // The media: the assets, else the preview picture, else a placeholder.
    QList<MediaAsset> media = ad.assets.value_or(QList<MediaAsset>{});
    // The preview is wrapped as a single image asset, so the carousel below handles both sources
    // in the same way. It is ignored as soon as there is at least one asset.
    if (media.isEmpty() && ad.creativePreviewUrl && !ad.creativePreviewUrl->isEmpty()) {
        MediaAsset preview;
        preview.type = MediaAssetType::image;
        preview.url = *ad.creativePreviewUrl;
        media.append(preview);
    }
    // A few tiles at most, so the name, chips and cells keep their room.
    if (media.size() > AdsPageStyle::mediaMaxTiles)
        media = media.mid(0, AdsPageStyle::mediaMaxTiles);
    if (!media.isEmpty()) {
        auto *carousel = new MediaCarousel(media, QSize(AdsPageStyle::mediaTile, AdsPageStyle::mediaTile),
                                           AdsPageStyle::itemGap, row);
        carousel->setObjectName(QStringLiteral("adsAdMedia"));
        const int n = int(media.size());
        // n tiles have n - 1 gaps between them: three tiles take three widths and two gaps. n is
        // at least 1 here, so the width cannot turn negative.
        carousel->setFixedWidth(n * AdsPageStyle::mediaTile + (n - 1) * AdsPageStyle::itemGap);
        line->addWidget(carousel, 0, Qt::AlignTop);
    } else {
        auto *placeholder = new MediaPlaceholder(AdsPageStyle::skelRadius, row);
        placeholder->setObjectName(QStringLiteral("adsAdPlaceholder"));
        placeholder->setFixedSize(AdsPageStyle::mediaTile, AdsPageStyle::mediaTile);
        // Aligned to the top like the carousel, so the media stays level with the name when chips
        // wrap and the row grows.
        line->addWidget(placeholder, 0, Qt::AlignTop);
    }
    line->addSpacing(AdsPageStyle::adPad);
    auto *middle = new QWidget(row);
    auto *column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AdsPageStyle::chipGap);
    column->addWidget(new ElidedText(name, style.rowName, &AppTheme::txtPrimary, 2, middle));
    auto *chips = new QWidget(middle);
    auto *wrap = new WrapRowLayout(chips, AdsPageStyle::itemGap, AdsPageStyle::chipGap);
    if (ad.status)
        wrap->addWidget(statusChip(*ad.status, chips));
    if (ad.rejection)
        wrap->addWidget(new RejectionIndicator(*ad.rejection, chips));
    // Impressions are written even when they are 0, clicks just when there are some.
    if (ad.metrics) {
        wrap->addWidget(secondary(AdsTexts::compact(ad.metrics->impressions) + QStringLiteral(" impressions"), chips));
        if (ad.metrics->clicks > 0)
            wrap->addWidget(secondary(AdsTexts::compact(ad.metrics->clicks) + QStringLiteral(" clicks"), chips));
    }
    if (ad.creativeType && !ad.creativeType->isEmpty())
        wrap->addWidget(italicGrey(ad.creativeType->toLower(), chips));
    column->addWidget(chips);
    // The middle alone stretches, so it takes the spare width and pushes the figures to the right
    // edge.
    line->addWidget(middle, 1);
    if (ad.metrics)
        addMetricCells(line, *ad.metrics, AdsPageStyle::itemGap, row);
    return row;
}

// The rows in one card without padding, a divider between neighbours.
QWidget *rowsCard(const QList<QWidget *> &rows, QWidget *parent)
{
    // Built without a parent and handed to the card as its content.
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addWidget(new ElegantDivider);
        column->addWidget(rows.at(i));
    }
    return new ElegantCard(inner, QMargins(), ElegantElevation::standard, parent);
}

} // namespace

// One line stands for one account. Three lines give "3 accounts didn't respond". Both callers of
// the banner here check that there are errors first, so a count of 0 does not come up.
QString adsErrorTitle(const QStringList &lines)
{
    if (lines.size() == 1)
        return QStringLiteral("One account didn't respond");
    return QString::number(lines.size()) + QStringLiteral(" accounts didn't respond");
}

QWidget *makeAdsErrorBanner(const QStringList &lines, QWidget *parent)
{
    const AdsPageStyle style = AdsPageStyle::forWidget(parent);
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AdsPageStyle::bulletGap);
    auto *head = new QHBoxLayout;
    head->setSpacing(AdsPageStyle::itemGap);
    head->addWidget(new PaintedGlyph(Glyph::triangleAlert, AdsPageStyle::footGlyph + 2, AppTheme::accent(), inner));
    auto *title = new ElegantSurfaceLabel(
        adsErrorTitle(lines), style.bannerTitle, [](const QWidget *c) { return AppTheme::txtPrimary(c); }, inner);
    head->addWidget(title, 1);
    column->addLayout(head);
    // The column already puts bulletGap between its items, so this adds the difference and the
    // first bullet sits chipGap below the title.
    column->addSpacing(AdsPageStyle::chipGap - AdsPageStyle::bulletGap);
    for (const QString &line : lines) {
        auto *bullet = new ElegantSurfaceLabel(
            QStringLiteral("• ") + line, style.secondary,
            [](const QWidget *c) { return AdsPageStyle::forWidget(c).bannerLine; }, inner);
        // Error texts can be long, so they wrap instead of widening the card.
        bullet->setWordWrap(true);
        column->addWidget(bullet);
    }
    auto *card = new ElegantCard(inner, even(AdsPageStyle::smallCardPad), ElegantElevation::standard, parent);
    card->setAccentColor(AppTheme::accent());
    card->setObjectName(QStringLiteral("adsDrillBanner"));
    // The same title is given to the card itself, so assistive tools can name the banner as a
    // whole.
    card->setAccessibleName(adsErrorTitle(lines));
    return card;
}

// ---- Ads of an ad set ---------------------------------------------------------------------------

AdsOfAdSet::AdsOfAdSet(AdsViewModel &ads, AdsPlatform platform, QString adSetId, QString campaignId, QWidget *parent)
    : QWidget(parent),
      m_ads(&ads),
      m_platform(platform),
      m_adSetId(std::move(adSetId)),
      m_campaignId(std::move(campaignId))
{
    // The column must exist before sync(), which fills it. The first sync() runs here, so the list
    // shows its state without waiting for a change of the model.
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_ads, &AdsViewModel::changed, this, &AdsOfAdSet::sync);
    sync();
}

// Runs on every change of the model, including those about other audiences, so each path below
// does nothing when its state is already on screen.
void AdsOfAdSet::sync()
{
    if (!m_ads)
        return;
    const std::optional<AdsResult> holder = m_ads->adsFor(m_platform, m_adSetId);
    if (!holder) {
        // m_asked covers the time between planning the load and starting it, when isLoadingAds()
        // cannot know about it yet. Several changes in that time still lead to one load.
        if (!m_ads->isLoadingAds(m_platform, m_adSetId) && !m_asked) {
            m_asked = true;
            // Deferred so that the load does not start inside the constructor or inside the signal
            // that brought us here. The call is dropped if this widget is destroyed first.
            QTimer::singleShot(0, this, [this] {
                // Cleared before the load starts: from here on isLoadingAds() is the guard, and a
                // later sync() without a result can ask again.
                m_asked = false;
                if (m_ads)
                    runDetached(m_ads->loadAdsFor(m_platform, m_adSetId, m_campaignId), m_ads, kTag);
            });
        }
        // Built once on entering the state; further changes while loading leave it alone.
        if (m_face != Face::skeleton) {
            clear(m_column);
            m_rows.clear();
            // The last result has to be forgotten here. If the same ads came back, the comparison
            // below would take them as already shown and leave the skeleton up.
            m_shown.reset();
            m_face = Face::skeleton;
            m_column->addWidget(new DrillSkeleton(false, this));
        }
        return;
    }
    // Compares ads and errors by value. An unchanged result keeps its widgets, so the rows are not
    // torn down by news about something else.
    if (m_shown && m_shown->ads == holder->ads && m_shown->errors == holder->errors)
        return;
    m_shown = holder;
    clear(m_column);
    // The list holds plain pointers to rows that clear() has just marked for deletion, so it is
    // emptied together with the column.
    m_rows.clear();
    // Empty means no ads and no errors. With errors alone the banner is shown without the empty
    // sentence, as the missing accounts may have had ads.
    if (holder->ads.isEmpty() && holder->errors.isEmpty()) {
        m_face = Face::empty;
        m_column->addWidget(emptyCard(QStringLiteral("No ads under this audience yet."), this));
        return;
    }
    m_face = Face::list;
    if (!holder->errors.isEmpty()) {
        m_column->addWidget(makeAdsErrorBanner(holder->errors, this));
        // The gap separates the banner from the rows, so it is left out when no rows follow.
        if (!holder->ads.isEmpty())
            m_column->addSpacing(AdsPageStyle::itemGap);
    }
    // The rows start without a parent and get one in rowsCard() a moment later, before anything is
    // shown.
    for (const Ad &ad : holder->ads)
        m_rows.append(adRow(ad, nullptr));
    if (!m_rows.isEmpty())
        m_column->addWidget(rowsCard(m_rows, this));
}

// ---- Ad set row ---------------------------------------------------------------------------------

AdSetRow::AdSetRow(AdsViewModel &ads, AdSet adSet, AdsPlatform platform, QString campaignId, bool expanded,
                   QWidget *parent)
    : QWidget(parent),
      m_ads(&ads),
      m_adSet(std::move(adSet)),
      m_platform(platform),
      m_campaignId(std::move(campaignId)),
      m_expanded(expanded)
{
    setObjectName(QStringLiteral("adsAdSetRow"));
    const AdsPageStyle style = AdsPageStyle::forWidget();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new AdSetHeaderButton(this);
    m_header->setObjectName(QStringLiteral("adsAdSetHeader"));
    const QString name = m_adSet.name.isEmpty() ? QStringLiteral("(untitled audience)") : m_adSet.name;
    auto *line = new QHBoxLayout(m_header);
    line->setContentsMargins(AdsPageStyle::adSetPadX, AdsPageStyle::adSetPadY, AdsPageStyle::adSetPadX,
                             AdsPageStyle::adSetPadY);
    line->setSpacing(0);
    auto *left = new QWidget(m_header);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(AdsPageStyle::chipGap);
    leftColumn->addWidget(new ElidedText(name, style.rowName, &AppTheme::txtPrimary, 2, left));
    auto *chips = new QWidget(left);
    auto *wrap = new WrapRowLayout(chips, AdsPageStyle::itemGap, AdsPageStyle::chipGap);
    if (m_adSet.status)
        wrap->addWidget(statusChip(*m_adSet.status, chips));
    if (m_adSet.rejection) {
        wrap->addWidget(new RejectionIndicator(*m_adSet.rejection, chips));
    }
    // Collects the parts that are read out as the button's name, since the header is a single
    // control. A name, a reach, a budget and a goal are joined with commas, in the order they are
    // laid out.
    QStringList spoken{name};
    if (m_adSet.metrics) {
        const QString reach = AdsTexts::compact(m_adSet.metrics->impressions) + QStringLiteral(" impressions");
        wrap->addWidget(secondary(reach, chips));
        spoken << reach;
    }
    // The ad set's budget is written in the currency of its metrics. Without metrics there is no
    // currency to pass on.
    const std::optional<QString> currency = m_adSet.metrics ? m_adSet.metrics->currency : std::nullopt;
    QString budget;
    // A daily budget wins over a lifetime one, and a missing or zero amount counts as none. A
    // daily 0 with a lifetime 500 is written as 500 with " total"; with neither there is no budget
    // chip.
    if (m_adSet.dailyBudget.value_or(0) > 0)
        budget = formatMoney(*m_adSet.dailyBudget, true, currency) + QStringLiteral("/day");
    else if (m_adSet.lifetimeBudget.value_or(0) > 0)
        budget = formatMoney(*m_adSet.lifetimeBudget, true, currency) + QStringLiteral(" total");
    if (!budget.isEmpty()) {
        wrap->addWidget(secondary(budget, chips));
        spoken << budget;
    }
    if (m_adSet.optimizationGoal && !m_adSet.optimizationGoal->isEmpty()) {
        // "LINK_CLICKS" becomes "link clicks". It works on a copy because replace() changes the
        // string in place.
        const QString goal = QString(*m_adSet.optimizationGoal).replace(QLatin1Char('_'), QLatin1Char(' ')).toLower();
        wrap->addWidget(italicGrey(goal, chips));
        spoken << goal;
    }
    leftColumn->addWidget(chips);
    line->addWidget(left, 1);
    if (m_adSet.metrics)
        addMetricCells(line, *m_adSet.metrics, AdsPageStyle::adPad, m_header);
    line->addSpacing(AdsPageStyle::itemGap);
    // The glyph given here is provisional; apply() sets the one that fits the state at the end of
    // the constructor.
    m_chevron =
        new PaintedGlyph(Glyph::chevronDown, AdsPageStyle::chevronGlyph, AdsPageStyle::forWidget().mutedGrey, m_header);
    line->addWidget(m_chevron, 0, Qt::AlignVCenter);
    m_header->setAccessibleName(spoken.join(QStringLiteral(", ")));
    connect(m_header, &QAbstractButton::clicked, this, &AdSetRow::toggle);
    column->addWidget(m_header);

    // The holder always exists but stays empty until the row is first opened. It shares the
    // header's side padding and has none on top, so the list sits right under the header.
    m_listHolder = new QWidget(this);
    auto *holder = new QVBoxLayout(m_listHolder);
    holder->setContentsMargins(AdsPageStyle::adSetPadX, 0, AdsPageStyle::adSetPadX, AdsPageStyle::expandedPadBottom);
    column->addWidget(m_listHolder);
    // Comes last because it uses the header, the chevron and the holder. An already expanded row
    // creates its ad list here.
    apply();
}

// The signal goes out after the row has changed. The section uses it to remember the state; the
// constructor does not emit it, as the section passed that state in itself.
void AdSetRow::toggle()
{
    m_expanded = !m_expanded;
    apply();
    Q_EMIT expandedChanged(m_adSet.id, m_expanded);
}

// Brings the chevron, the header's property and the list in line with m_expanded. It can be called
// again without harm, since the list is created once.
void AdSetRow::apply()
{
    static_cast<PaintedGlyph *>(m_chevron)->setGlyph(m_expanded ? Glyph::chevronUp : Glyph::chevronDown);
    m_header->setProperty("expanded", m_expanded);
    if (m_expanded && !m_list && m_ads) {
        // The ads are fetched once; closing the row only hides them.
        m_list = new AdsOfAdSet(*m_ads, m_platform, m_adSet.id, m_campaignId, m_listHolder);
        m_listHolder->layout()->addWidget(m_list);
    }
    // Hiding keeps the list alive, so it goes on following the model and opens at once the next
    // time.
    m_listHolder->setVisible(m_expanded);
}

// ---- Section ------------------------------------------------------------------------------------

AdSetsSection::AdSetsSection(AdsViewModel &ads, AdCampaignMetrics campaign, AdsPlatform platform, QWidget *parent)
    : QWidget(parent), m_ads(&ads), m_campaign(std::move(campaign)), m_platform(platform)
{
    setObjectName(QStringLiteral("adsAdSets"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    connect(m_ads, &AdsViewModel::changed, this, &AdSetsSection::sync);
    sync();
}

// LinkedIn gets an explanation instead of the plain sentence, because an empty list is normal
// there rather than something left to set up.
QString AdSetsSection::emptyTextFor(AdsPlatform platform)
{
    if (platform == AdsPlatform::linkedin)
        return QStringLiteral("LinkedIn doesn't break audiences out as a separate layer — their \"Campaign\" already "
                              "sits at the audience tier, so the targeting numbers live on the campaign row above.");
    return QStringLiteral("No audiences set up under this campaign yet.");
}

QString AdSetsSection::emptyText() const { return m_face == Face::empty ? emptyTextFor(m_platform) : QString(); }

// Follows the same path as AdsOfAdSet::sync(), with the banner and the open rows to look after as
// well.
void AdSetsSection::sync()
{
    if (!m_ads)
        return;
    const std::optional<AdSetsResult> holder = m_ads->adSetsFor(m_platform, m_campaign.id);
    if (!holder) {
        // While a load is planned or running no second one is asked for, however often the model
        // changes.
        if (!m_ads->isLoadingAdSets(m_platform, m_campaign.id) && !m_asked) {
            m_asked = true;
            QTimer::singleShot(0, this, [this] {
                m_asked = false;
                if (m_ads)
                    runDetached(m_ads->loadAdSetsFor(m_platform, m_campaign.id), m_ads, kTag);
            });
        }
        if (m_face != Face::skeleton) {
            clear(m_column);
            m_rows.clear();
            // The banner is one of the widgets being deleted, so the pointer must not outlive it.
            m_banner = nullptr;
            m_shown.reset();
            m_face = Face::skeleton;
            m_column->addWidget(new DrillSkeleton(true, this));
        }
        return;
    }
    // This matters more than for the ads: replacing the rows would also throw away the open ad
    // lists inside them.
    if (m_shown && m_shown->adSets == holder->adSets && m_shown->errors == holder->errors)
        return;
    m_shown = holder;
    clear(m_column);
    m_rows.clear();
    m_banner = nullptr;
    if (holder->adSets.isEmpty() && holder->errors.isEmpty()) {
        m_face = Face::empty;
        m_column->addWidget(emptyCard(emptyTextFor(m_platform), this));
        return;
    }
    m_face = Face::list;
    if (!holder->errors.isEmpty()) {
        m_banner = makeAdsErrorBanner(holder->errors, this);
        m_column->addWidget(m_banner);
        if (!holder->adSets.isEmpty())
            m_column->addSpacing(AdsPageStyle::itemGap);
    }
    // With errors alone the section ends at the banner, without an empty card or the LinkedIn
    // note.
    if (holder->adSets.isEmpty())
        return;
    QList<QWidget *> rows;
    for (const AdSet &adSet : holder->adSets) {
        // A row whose id is in m_expanded starts open, so audiences the user opened stay open
        // across a rebuild. An id that is missing from one result stays remembered and opens again
        // if it returns.
        auto *row = new AdSetRow(*m_ads, adSet, m_platform, m_campaign.id, m_expanded.contains(adSet.id));
        connect(row, &AdSetRow::expandedChanged, this, [this](const QString &id, bool open) {
            if (open)
                m_expanded.insert(id);
            else
                m_expanded.remove(id);
        });
        m_rows.append(row);
        // rowsCard() takes plain widget pointers, so the rows are gathered a second time beside
        // m_rows.
        rows.append(row);
    }
    m_column->addWidget(rowsCard(rows, this));
    // The note goes with a filled list; when the list is empty, emptyTextFor() already explains
    // the same thing in its card.
    if (m_platform == AdsPlatform::linkedin) {
        m_column->addSpacing(AdsPageStyle::itemGap);
        auto *foot = new QWidget(this);
        auto *line = new QHBoxLayout(foot);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(AdsPageStyle::chipGap);
        line->addWidget(
            new PaintedGlyph(Glyph::info, AdsPageStyle::footGlyph, AdsPageStyle::forWidget().mutedGrey, foot), 0,
            Qt::AlignTop);
        auto *text = new ElegantSurfaceLabel(
            QStringLiteral("LinkedIn doesn't break audiences out as a separate layer the way Meta and Google do — "
                           "their \"Campaign\" already sits at the audience tier."),
            AdsPageStyle::forWidget().footnote, [](const QWidget *) { return AdsPageStyle::forWidget().mutedGrey; },
            foot);
        text->setWordWrap(true);
        line->addWidget(text, 1);
        m_column->addWidget(foot);
    }
}

} // namespace solmek
