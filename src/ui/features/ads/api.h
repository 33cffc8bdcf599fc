#pragma once

// What other features may use of the ads feature: the rejection mark of campaigns, ad sets and
// ads, and the budget dialog of a campaign.
#include "features/ads/budget_dialog.h"
#include "features/ads/rejection_indicator.h"
