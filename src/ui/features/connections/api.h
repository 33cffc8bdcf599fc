#pragma once

namespace solmek {

// Lends the X link guard its hand-off sheet; the root calls it once at start-up.
void installXLinkHandoffSheet();

} // namespace solmek
