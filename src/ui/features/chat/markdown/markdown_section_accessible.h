#pragma once

namespace solmek {

// Installs (once) the accessible interface of a markdown section: read-only text with its text
// interface, and one child per link with role Link, the link text as its name, its address as
// value and description, and a press action that taps it as a click would.
void installMarkdownSectionAccessible();

} // namespace solmek
