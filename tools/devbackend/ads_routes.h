#pragma once

#include "fake_backend.h"

namespace solmek::test {

// The ads of the demo account on the API host: stats, daily series, ad sets, ads and the
// campaign changes of Meta, Google and LinkedIn, two ad accounts each.
//
// - Meta: "Old Town Kitchen" (USD, every Meta status) and "Old Town Kitchen India" (INR), which
//   Meta has locked.
// - Google: "Old Town Kitchen Zürich" (CHF) and "Old Town Events", which answers "error".
// - LinkedIn: "Old Town Kitchen NZ" (NZD, the LinkedIn statuses) and "Old Town Careers", which
//   answers "error".
//
// Figures follow the window asked for. Ad sets and ads carry budgets, rejections and media
// (pictures served under "/media/ads/"). Changes are kept for the run and answer success,
// except "Weekend brunch — Instagram" (Meta), whose access token has expired (400), "Lunch
// delivery — Search" (Google), whose changes drop the connection, and LinkedIn ad sets, which
// refuse time-of-day windows (400). A change whose ad account is not the campaign's is refused.
void installAdsRoutes(FakeBackend &backend);

} // namespace solmek::test
