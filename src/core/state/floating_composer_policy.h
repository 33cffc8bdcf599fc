#pragma once

#include <QString>

namespace solmek {

// Whether the shell's floating composer shows over a page.
enum class FloatingComposerPolicy {
    always,
    never,
    // Reserved for a page that should follow its surrounding area; answered as never for now.
    inheritFromArea,
};

// Decides by the route's path alone (no query, no fragment): the most specific listed path at a
// segment boundary wins; a path the table does not cover hides the composer. Pure, never fails.
FloatingComposerPolicy policyForRoute(const QString &path);

} // namespace solmek
