#pragma once

#include <QString>

namespace solmek {

// What the floating composer does with the user's text. `you` and `aiRegen` exist only while a
// messaging thread is bound; everywhere else the mode is `youPlusAiRefine`.
enum class ComposerMode {
    you,             // sent into the bound thread literally
    youPlusAiRefine, // guidance for a drafted reply, or an ordinary chat message
    aiRegen,         // the assistant drafts a reply on its own
};

// The mode switch's label: "You", "You + AI", "AI".
QString composerModeLabel(ComposerMode mode);

} // namespace solmek
