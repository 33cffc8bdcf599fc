#include "features/connections/connection_settings_page.h"

namespace solmek {

// Least form: the page itself and its opening through the router come with the stream settings.
ConnectionSettingsPage::ConnectionSettingsPage(Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
}

QCoro::Task<std::optional<bool>> ConnectionSettingsPage::open(QWidget *from, Inputs inputs)
{
    Q_UNUSED(from);
    Q_UNUSED(inputs);
    co_return std::nullopt;
}

} // namespace solmek
