/*
 * Wraps a page body in a widget that carries shared data down the widget tree. Descendants reach
 * it by walking up their parents, and setData() signals them when the comparison of old and new
 * data asks for it.
 */
#include "features/dashboard/home_context_bridge.h"

#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

HomeContextBridge::HomeContextBridge(HomeContextBridgeData data, QWidget *child, QWidget *parent)
    : QWidget(parent), m_data(std::move(data)), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
}

void HomeContextBridge::setData(HomeContextBridgeData data)
{
    // Compared before the move below, which overwrites the old data.
    const bool notify = HomeContextBridgeData::shouldNotify(m_data, data);
    m_data = std::move(data);
    if (notify)
        Q_EMIT dependentsChanged();
}

HomeContextBridge *HomeContextBridge::maybeOf(const QWidget *context)
{
    // Starts at `context` itself, so a bridge finds itself; a null context gives null.
    for (QWidget *w = const_cast<QWidget *>(context); w; w = w->parentWidget()) {
        if (auto *bridge = qobject_cast<HomeContextBridge *>(w))
            return bridge;
    }
    return nullptr;
}

HomeContextBridge &HomeContextBridge::of(const QWidget *context)
{
    if (HomeContextBridge *bridge = maybeOf(context))
        return *bridge;
    throw std::logic_error(missingMessage.toStdString());
}

} // namespace solmek
