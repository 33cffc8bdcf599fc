#pragma once

#include <QString>

#include <optional>

namespace solmek {

// The money text of the ads pages and dialogs. Exactly 0 is "—" when compact, else "0", with no
// sign. The body is compact (950, 1.5K, 2.5M) or has two decimals (1234.50). No currency
// writes "$"; a known symbol of up to three characters goes right before the body (₹1.2K,
// CHF12), a longer one or an unknown code with a blank (NZD 1.2K).
QString formatMoney(double amount, bool compact = true, const std::optional<QString> &currency = std::nullopt);

} // namespace solmek
