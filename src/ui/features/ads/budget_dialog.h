#pragma once

#include "models/ad_campaign_metrics.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace solmek {

class AdsViewModel;

// The budget dialog of one campaign: an amount and a cadence (daily or a lifetime cap), sent
// through `ads`. A checked amount closes the dialog once the change is answered, and the
// outcome is told in a toast; a tap outside closes it and sends nothing. Completes when closed.
QCoro::Task<void> showBudgetDialog(QWidget *context, AdsViewModel &ads, AdCampaignMetrics campaign);

// The amount field's prefix for a campaign's currency: "$" without one, else its symbol (or the
// code itself), a blank after it when it is longer than three characters.
QString budgetCurrencyHint(const std::optional<QString> &currency);

} // namespace solmek
