#pragma once

#include "models/wire_enum.h"

namespace solmek {

// The kind of help item a route asks the help hub to show first.
enum class HelpItemType { prompt, howTo };

template <>
struct WireTable<HelpItemType> {
    static constexpr WireEntry<HelpItemType> entries[] = {
        {HelpItemType::prompt, "prompt"},
        {HelpItemType::howTo, "howTo"},
    };
};

} // namespace solmek
