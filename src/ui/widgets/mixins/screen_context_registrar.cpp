/*
 * Passes page and route mode to the base class and answers snapshot requests from a stored
 * callback; without one, the answer is empty.
 */
#include "widgets/mixins/screen_context_registrar.h"

namespace solmek {

ScreenContextRegistrar::ScreenContextRegistrar(QWidget *page, Builder buildScreenSnapshot, RouteMode mode)
    : ScreenContextRegistration(page, mode), m_build(std::move(buildScreenSnapshot))
{
}

std::optional<ScreenSnapshot> ScreenContextRegistrar::buildSnapshot() const
{
    return m_build ? m_build() : std::nullopt;
}

} // namespace solmek
