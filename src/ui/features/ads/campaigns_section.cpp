/*
 * Shows a caption over a stack holding either a card with an explanation or the table of
 * campaigns. Data enters through setCampaigns, which sets the fade, compares the input with the
 * last one and calls rebuild when something differs. rebuild picks card or table and has
 * buildTable make a new table when there is none yet or the right to manage ads has changed. The
 * list is kept in the order it was given and the chosen sort is kept beside it, so both survive a
 * change of table. The cell functions each turn one campaign into a new widget, and a row's menu
 * starts its action on behalf of the page.
 */
#include "features/ads/campaigns_section.h"

#include "features/ads/ads_page_style.h"
#include "features/ads/ads_page_texts.h"
#include "features/ads/campaign_actions.h"
#include "features/ads/rejection_indicator.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "theme/glyphs.h"
#include "utils/format_money.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/ads_view_model.h"
#include "view_models/permission_utils.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kManage = QStringLiteral("ads_management");
const QString kDash = QStringLiteral("—");

// Without a parent the result belongs to nobody yet: the caller must hand it on, as the table's
// cell functions do by returning it.
ElidedText *text(const QString &shown, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent = nullptr)
{
    return new ElidedText(shown, style, color, 1, parent);
}

// The grey is a colour value of the page style and not a theme token, so it is set after
// construction, over the token the constructor asks for.
ElidedText *muted(const QString &shown, const TextStyle &style)
{
    auto *t = text(shown, style, &AppTheme::txtSecondary);
    t->setColor(AdsPageStyle::forWidget().mutedGrey);
    return t;
}

// The name stands above one row of chips. A campaign that is neither locked nor has a status gets
// the name alone, with no empty row below it.
QWidget *campaignCell(const AdCampaignMetrics &c)
{
    const AdsPageStyle style = AdsPageStyle::forWidget();
    auto *cell = new QWidget;
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AdsPageStyle::chipGap);
    auto *name =
        text(c.name.isEmpty() ? QStringLiteral("(untitled)") : c.name, style.campaignName, &AppTheme::txtPrimary, cell);
    name->setObjectName(QStringLiteral("adsCampaignName"));
    column->addWidget(name);
    const bool locked = CampaignRows::isLocked(c);
    if (locked || c.status) {
        auto *chips = new QHBoxLayout;
        chips->setContentsMargins(0, 0, 0, 0);
        chips->setSpacing(AdsPageStyle::markGap);
        ElegantToneChip *chip = nullptr;
        // The lock wins over the status: a campaign that is both locked and paused shows "Locked"
        // and no status chip.
        if (locked) {
            chip = new ElegantToneChip(QStringLiteral("Locked"), ElegantTone::critical, false, cell);
            chip->setObjectName(QStringLiteral("adsLockChip"));
            chip->setToolTip(CampaignRows::lockTooltip(c));
            // With -1 Qt works out the showing time from the length of the text, so a long lock
            // reason stays up longer.
            chip->setToolTipDuration(-1);
        } else {
            // Reading the status is sound here: the outer condition held and the campaign is not
            // locked, so the status must be set.
            chip = new ElegantToneChip(label(*c.status), AdsTexts::statusTone(*c.status), false, cell);
            chip->setObjectName(QStringLiteral("adsStatusChip"));
        }
        chip->setAccessibleName(chip->label());
        chips->addWidget(chip);
        if (c.rejection)
            chips->addWidget(new RejectionIndicator(*c.rejection, cell));
        // The stretch takes the spare width, which keeps the chips at their own size on the left.
        chips->addStretch(1);
        column->addLayout(chips);
    }
    return cell;
}

// A name that is set wins over the id, even when it is empty. The dash stands for a campaign with
// neither of the two.
QWidget *accountCell(const AdCampaignMetrics &c)
{
    const AdsPageStyle style = AdsPageStyle::forWidget();
    const QString account = c.adAccountName ? *c.adAccountName : c.adAccountId.value_or(QString());
    if (!c.adAccountName && !c.adAccountId)
        return muted(kDash, style.secondary);
    auto *cell = text(account, style.secondary, &AppTheme::txtSecondary);
    // The cell may cut a long account short, so the tooltip carries the whole text.
    cell->setToolTip(account);
    return cell;
}

QWidget *createdCell(const AdCampaignMetrics &c)
{
    const AdsPageStyle style = AdsPageStyle::forWidget();
    const std::optional<QString> created = AdsTexts::formatCreated(c.createdAt);
    if (!created)
        return muted(kDash, style.secondary);
    return text(*created, style.secondary, &AppTheme::txtSecondary);
}

// Serves the impressions, spend and CTR columns; any column but the first two takes the CTR
// branch. A dormant campaign shows a dash in all three, so that zeros are not read as results.
QWidget *metricCell(const AdCampaignMetrics &c, CampaignColumn column)
{
    const AdsPageStyle style = AdsPageStyle::forWidget();
    ElidedText *cell = nullptr;
    if (CampaignRows::isDormant(c)) {
        cell = muted(kDash, style.metric);
    } else if (column == CampaignColumn::impressions) {
        cell = text(AdsTexts::compact(c.metrics.impressions), style.metric, &AppTheme::txtPrimary);
    } else if (column == CampaignColumn::spend) {
        cell = text(formatMoney(c.metrics.spend, true, c.metrics.currency), style.metric, &AppTheme::txtPrimary);
    } else {
        // The stored rate is divided by 100 for pct but goes to ctrTone as it is: a ctr of 2.5
        // reaches pct as 0.025 and ctrTone as 2.5. Keep the two scales apart when changing either
        // call.
        cell = text(AdsTexts::pct(c.metrics.ctr / 100), style.metric, &AppTheme::txtPrimary);
        cell->setColor(elegantToneColor(AdsTexts::ctrTone(c.metrics.ctr)));
    }
    // Set once for every branch, so that dashes and figures line up at the right edge under their
    // right-aligned headers.
    cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

QWidget *platformCell(const AdCampaignMetrics &c)
{
    // The campaign stores its platform in raw form; adsPlatformOf turns it into the enum value
    // that label can name.
    auto *chip = new ElegantToneChip(label(adsPlatformOf(c.platform)), ElegantTone::neutral);
    chip->setAccessibleName(chip->label());
    return chip;
}

QVariant sortKeyFor(const AdCampaignMetrics &, CampaignColumn) { return true; }

} // namespace

// ---- Kebab --------------------------------------------------------------------------------------

CampaignActionsKebab::CampaignActionsKebab(AdCampaignMetrics campaign, QPointer<AdsViewModel> ads,
                                           QPointer<QWidget> page, QWidget *parent)
    : GlyphButton(Glyph::ellipsisVertical, QString(), parent),
      m_campaign(std::move(campaign)),
      m_ads(std::move(ads)),
      m_page(std::move(page))
{
    setObjectName(QStringLiteral("adsCampaignKebab"));
    // Reads the member and not the parameter, which has been moved from by now. The name goes into
    // the accessible name so that the marks of different rows can be told apart without seeing the
    // row.
    const QString name = m_campaign.name.isEmpty() ? QStringLiteral("Untitled campaign") : m_campaign.name;
    setAccessibleName(QStringLiteral("Actions for ") + name);
    setToolTip(QStringLiteral("Actions"));
    setGlyphSize(AdsPageStyle::kebabGlyph);
    setTapRadius(AdsPageStyle::kebabTapRadius);
    setColorToken(&AppTheme::txtTertiary);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &CampaignActionsKebab::openMenu);
}

void CampaignActionsKebab::openMenu()
{
    // Copies for the callback, which must not capture this: the mark can be destroyed while its
    // menu or the action's dialog is still open. The two QPointers turn null by themselves when
    // their objects go.
    const AdCampaignMetrics campaign = m_campaign;
    const QPointer<AdsViewModel> ads = m_ads;
    const QPointer<QWidget> page = m_page;
    // The action belongs to the page, not to this row: a reload may drop the row meanwhile.
    showElegantPopup(this, CampaignRows::menuItems(campaign),
                     std::function<void(const QVariant &)>([campaign, ads, page](const QVariant &value) {
                         // The validity check must come before the cast: an invalid QVariant gives
                         // 0 from toInt, which is CampaignAction::edit. A valid value is the
                         // enumerator's number, so 3 runs adjustBudget, and reordering the enum
                         // changes what a number means.
                         if (!value.isValid() || !page)
                             return;
                         runDetached(runCampaignAction(page, ads, campaign, CampaignAction(value.toInt())), page,
                                     QStringLiteral("AdsPage"));
                     }));
}

// ---- Section ------------------------------------------------------------------------------------

CampaignsSection::CampaignsSection(AdsViewModel &ads, QWidget *page, QWidget *parent)
    : QWidget(parent), m_ads(&ads), m_page(page)
{
    setObjectName(QStringLiteral("adsCampaignsSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AdsPageStyle::captionGap);
    m_caption = new ElegantSectionLabel(captionText({}), this);
    column->addWidget(m_caption);

    m_content = new QWidget(this);
    // The stack starts with the card alone. The table is built by the first rebuild that has
    // campaigns to show, when the permission is looked up as well.
    m_stack = new QStackedLayout(m_content);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_emptyText = new ElegantSurfaceLabel(emptyTextFor({}), AdsPageStyle::forWidget().body,
                                          [](const QWidget *c) { return AppTheme::txtSecondary(c); });
    m_emptyText->setWordWrap(true);
    m_emptyCard = new ElegantCard(m_emptyText, QMargins(AdsPageStyle::cardPadding, AdsPageStyle::cardPadding,
                                                        AdsPageStyle::cardPadding, AdsPageStyle::cardPadding));
    m_emptyCard->setObjectName(QStringLiteral("adsCampaignsEmpty"));
    m_stack->addWidget(m_emptyCard);
    column->addWidget(m_content);

    // The effect is switched off at rest, because an enabled one makes Qt render the whole content
    // off screen before painting it. setGraphicsEffect hands its ownership to the content widget.
    m_fade = new QGraphicsOpacityEffect(m_content);
    m_fade->setOpacity(1);
    m_fade->setEnabled(false);
    m_content->setGraphicsEffect(m_fade);
    m_fadeAnimation = new QPropertyAnimation(m_fade, "opacity", this);
    m_fadeAnimation->setDuration(AdsPageStyle::inertFadeMs);
    // Only the fade back to full opacity may end with the effect off. Switching it off while inert
    // would bring the content back to full strength in the middle of a refresh.
    connect(m_fadeAnimation, &QPropertyAnimation::finished, this, [this] {
        if (!m_inert)
            m_fade->setEnabled(false);
    });
}

CampaignsSection::~CampaignsSection() = default;

// A filter of exactly one platform puts that platform's label in the caption; no filter and
// several platforms share the general text.
QString CampaignsSection::captionText(const QList<AdsPlatform> &filter)
{
    if (filter.size() == 1)
        return label(filter.first()) + QStringLiteral(" campaigns");
    return QStringLiteral("Your campaigns");
}

// Tells three cases apart: no filter, one platform, which is named, and several, which are not
// listed.
QString CampaignsSection::emptyTextFor(const QList<AdsPlatform> &filter)
{
    if (filter.isEmpty())
        return QStringLiteral("No ads are running across your connected platforms right now. Launch a campaign on "
                              "Meta, Google or LinkedIn and I'll keep an eye on it for you.");
    if (filter.size() == 1)
        return QStringLiteral("Nothing is running on ") + label(filter.first()) + QStringLiteral(" in this window.");
    return QStringLiteral("Nothing is running on the selected platforms in this window.");
}

// Asked anew at each call and not stored, so a changed permission is noticed at the next
// setCampaigns.
bool CampaignsSection::mayManage() const
{
    return PermissionUtils::hasPermission(RoleBasedNavigation::teamContextOf(this), kManage);
}

// Both tests count: there may be no table yet, and a table built earlier stays in the stack while
// the card is in front.
bool CampaignsSection::showsTable() const { return m_table && m_stack->currentWidget() == m_table; }

void CampaignsSection::setCampaigns(const QList<AdCampaignMetrics> &campaigns, const QList<AdsPlatform> &filter,
                                    bool refreshing)
{
    const bool manage = mayManage();
    // isSharedWith compares the storage and not the contents, so it costs the same for any length.
    // m_campaigns holds on to that storage, so a writer elsewhere detaches first and the lists
    // stop being shared. An equal list with storage of its own does rebuild. m_filled is needed
    // for the first call, since two default empty lists count as shared. Until a table exists the
    // permission makes no difference.
    const bool same = m_filled && campaigns.isSharedWith(m_campaigns) && filter == m_filter &&
                      (!m_tableManages || *m_tableManages == manage);
    // Must come before the early return: a refresh often begins or ends with the very same list,
    // and the fade has to follow it.
    setInert(refreshing);
    if (same)
        return;
    m_filled = true;
    m_campaigns = campaigns;
    m_filter = filter;
    rebuild();
}

// Brings the caption and the stack in line with the stored list and filter. With no campaigns it
// returns early and leaves an existing table hidden with its old rows, which the next non-empty
// list replaces.
void CampaignsSection::rebuild()
{
    m_caption->setText(captionText(m_filter));
    if (m_campaigns.isEmpty()) {
        m_emptyText->setText(emptyTextFor(m_filter));
        m_stack->setCurrentWidget(m_emptyCard);
        return;
    }
    const bool manage = mayManage();
    // An unset m_tableManages differs from both true and false, so the comparison also holds
    // before the first table.
    if (!m_table || m_tableManages != manage)
        buildTable(manage);
    ++m_rowBuilds;
    // sorted works on its own copy. m_campaigns must stay untouched, both to give back the
    // original order when the sort is cleared and to remain shared with the caller's list.
    m_table->setRows(CampaignRows::sorted(m_campaigns, m_sort), m_sort);
    // The cap limits the room asked for, not the rows: were visibleRows 6, then 20 campaigns would
    // ask for the height of 6 rows and 3 campaigns for that of 3.
    const int shown = std::min<int>(int(m_campaigns.size()), AdsPageStyle::visibleRows);
    // The table scrolls its own rows: it asks for room for a few of them in the page's column.
    const int header =
        m_table->headerCells().isEmpty() ? 0 : m_table->headerCells().first()->parentWidget()->minimumHeight();
    m_table->setMinimumHeight(header + shown * AdsPageStyle::rowEstimate);
    m_stack->setCurrentWidget(m_table);
}

// The order here is the order on screen and has to follow CampaignColumn. Seven columns are there
// for everybody; the eighth is added when manage is true.
QList<ElegantTableColumn<AdCampaignMetrics>> CampaignsSection::columns(bool manage)
{
    using Column = ElegantTableColumn<AdCampaignMetrics>;
    const auto key = [](CampaignColumn c) { return [c](const AdCampaignMetrics &row) { return sortKeyFor(row, c); }; };
    QList<Column> out{
        Column{QStringLiteral("Campaign"), &campaignCell, key(CampaignColumn::campaign), ElegantColumnSizeFlex{4},
               Qt::AlignLeft},
        Column{QStringLiteral("Account"), &accountCell, key(CampaignColumn::account), ElegantColumnSizeFlex{2},
               Qt::AlignLeft},
        Column{QStringLiteral("Platform"), &platformCell, key(CampaignColumn::platform), ElegantColumnSizeContent{},
               Qt::AlignLeft},
        Column{QStringLiteral("Created"), &createdCell, key(CampaignColumn::created),
               ElegantColumnSizeFixed{AdsPageStyle::createdWidth}, Qt::AlignLeft},
        Column{QStringLiteral("Impressions"),
               [](const AdCampaignMetrics &row) { return metricCell(row, CampaignColumn::impressions); },
               key(CampaignColumn::impressions), ElegantColumnSizeFixed{AdsPageStyle::impressionsWidth},
               Qt::AlignRight},
        Column{QStringLiteral("Spend"),
               [](const AdCampaignMetrics &row) { return metricCell(row, CampaignColumn::spend); },
               key(CampaignColumn::spend), ElegantColumnSizeFixed{AdsPageStyle::spendWidth}, Qt::AlignRight},
        Column{QStringLiteral("CTR"), [](const AdCampaignMetrics &row) { return metricCell(row, CampaignColumn::ctr); },
               key(CampaignColumn::ctr), ElegantColumnSizeFixed{AdsPageStyle::ctrWidth}, Qt::AlignRight},
    };
    if (manage) {
        // The cell factory gets guarded pointers of its own and no this, so the table can make
        // marks without reaching back into the section.
        const QPointer<AdsViewModel> ads = m_ads;
        const QPointer<QWidget> page = m_page;
        out.append(Column{
            QString(),
            [ads, page](const AdCampaignMetrics &row) -> QWidget * { return new CampaignActionsKebab(row, ads, page); },
            {},
            ElegantColumnSizeFixed{AdsPageStyle::kebabWidth},
            Qt::AlignHCenter});
    }
    return out;
}

// Puts a new, empty table in the stack; the caller fills it and brings it to the front. The
// columns are fixed at construction, so a changed permission needs another table.
void CampaignsSection::buildTable(bool manage)
{
    if (m_table) {
        // removeWidget takes the table out of the layout but does not delete it. deleteLater waits
        // for the event loop, so a table that is still handling an event is not destroyed under
        // it.
        m_stack->removeWidget(m_table);
        m_table->deleteLater();
    }
    m_tableManages = manage;
    m_table = new CampaignsTable(
        {}, columns(manage), m_sort,
        [this](std::optional<ElegantTableSort> sort) {
            // Storing the choice first lets later rebuilds and a replaced table keep it. The rows
            // are sorted from m_campaigns again and not from what is shown, so one sort leaves no
            // trace in the next.
            m_sort = sort;
            ++m_rowBuilds;
            m_table->setRows(CampaignRows::sorted(m_campaigns, m_sort), m_sort);
        },
        [this](const AdCampaignMetrics &row) { Q_EMIT campaignOpened(row); }, &CampaignRows::rowLabel);
    m_table->setObjectName(QStringLiteral("adsCampaignsTable"));
    m_stack->addWidget(m_table);
}

void CampaignsSection::setInert(bool inert)
{
    // Without this check each call with an unchanged flag would start the fade again.
    if (inert == m_inert)
        return;
    m_inert = inert;
    // Qt applies this attribute to the children too, so clicks reach neither the rows nor the
    // marks in them.
    m_content->setAttribute(Qt::WA_TransparentForMouseEvents, inert);
    m_fadeAnimation->stop();
    // The effect has to be on before the animation runs, or the changing opacity would not be
    // seen.
    m_fade->setEnabled(true);
    // Starts from the present opacity, so a refresh that ends halfway turns round without a jump:
    // stopped at 0.8, the fade runs from 0.8 back to 1.
    m_fadeAnimation->setStartValue(m_fade->opacity());
    m_fadeAnimation->setEndValue(inert ? AdsPageStyle::inertOpacity : 1.0);
    m_fadeAnimation->start();
}

} // namespace solmek
