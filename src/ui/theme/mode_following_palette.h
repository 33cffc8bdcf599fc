#pragma once

namespace solmek {

// Set (true) on a widget whose own window colour is read from the tokens of the mode in force:
// that colour follows the mode, so it never decides the mode of the widgets under it (a stale
// one would keep them in the old mode until it is set again).
inline constexpr char kWindowFollowsModeProperty[] = "solmekWindowFollowsMode";

} // namespace solmek
