#pragma once

#include "kit/elegant_popup_menu_item.h"
#include "kit/table_column.h"
#include "models/ad_campaign_metrics.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QUrl>

#include <optional>

class QWidget;

namespace solmek {

class AdsViewModel;

// The campaign menu's actions, in menu order.
enum class CampaignAction { edit, pause, resume, adjustBudget, changeSchedule, setDayparting, remove };

// The campaigns table's columns, in order; the last only for those who may manage ads.
enum class CampaignColumn { campaign, account, platform, created, impressions, spend, ctr, actions };

namespace CampaignRows {

// The platform's own editor of the campaign; none for a platform without one.
std::optional<QUrl> externalEditUrl(const AdCampaignMetrics &campaign);
// The menu of a row: every action, enabled by its status bucket and the account's lock.
QList<ElegantPopupItem> menuItems(const AdCampaignMetrics &campaign);
// The lock chip's tooltip: the account's reason when set (even empty), else the platform's text.
QString lockTooltip(const AdCampaignMetrics &campaign);
// No impressions, clicks or spend, and neither running nor in review.
bool isDormant(const AdCampaignMetrics &campaign);
bool isLocked(const AdCampaignMetrics &campaign);
// "Spring sale, Old Town Kitchen, meta, 12300 impressions".
QString rowLabel(const AdCampaignMetrics &campaign);
// A copy ordered by the column's key (a row without a key last either way); none, or a column
// without a key, keeps the given order.
QList<AdCampaignMetrics> sorted(QList<AdCampaignMetrics> rows, std::optional<ElegantTableSort> sort);
// Whether the column sorts.
bool isSortable(CampaignColumn column);
// "/ads/meta/a%2Fb": the platform as stored, the id as one encoded segment.
QString detailLocation(const AdCampaignMetrics &campaign);

} // namespace CampaignRows

// Runs one menu action of a campaign: its checks, the confirmation or dialog, the change through
// the view model and its toast. What it tells is shown only while `page` is open.
QCoro::Task<void> runCampaignAction(QPointer<QWidget> page, QPointer<AdsViewModel> ads, AdCampaignMetrics campaign,
                                    CampaignAction action);

} // namespace solmek
