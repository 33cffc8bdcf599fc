#pragma once

#include "widgets/mixins/screen_context_registration.h"

#include <functional>
#include <optional>

namespace solmek {

// For a list or controls page: registers the page's own snapshot builder, which runs afresh
// from the page's state at every send.
class ScreenContextRegistrar : public ScreenContextRegistration {
    Q_OBJECT
public:
    using Builder = std::function<std::optional<ScreenSnapshot>()>;

    ScreenContextRegistrar(QWidget *page, Builder buildScreenSnapshot, RouteMode mode = RouteMode::pageRoute);

    std::optional<ScreenSnapshot> buildSnapshot() const override;

private:
    Builder m_build;
};

} // namespace solmek
