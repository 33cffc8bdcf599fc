#pragma once

#include "models/wire_enum.h"

namespace solmek {

// The kinds of the reports page, in their order; the member name also names the page's
// screen snapshot.
enum class ReportsKind { subjects, goals, mentions, socialMedia };

template <>
struct WireTable<ReportsKind> {
    static constexpr WireEntry<ReportsKind> entries[] = {
        {ReportsKind::subjects, "subjects"},
        {ReportsKind::goals, "goals"},
        {ReportsKind::mentions, "mentions"},
        {ReportsKind::socialMedia, "socialMedia"},
    };
};

} // namespace solmek
