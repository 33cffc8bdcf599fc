#pragma once

#include "view_models/home_context_bridge_data.h"

#include <QWidget>

namespace solmek {

// Placed once above a home page's body; any descendant finds it with of()/maybeOf() and listens
// to dependentsChanged() to follow replacements that matter to it.
class HomeContextBridge : public QWidget {
    Q_OBJECT
public:
    static inline const QString missingMessage =
        QStringLiteral("HomeContextBridge.of() called with a context that does not contain a HomeContextBridge.\n"
                       "Make sure to wrap your widget tree with HomeContextBridge.");

    // Takes the child (the home page's body) into its layout.
    explicit HomeContextBridge(HomeContextBridgeData data, QWidget *child = nullptr, QWidget *parent = nullptr);

    const HomeContextBridgeData &data() const { return m_data; }
    QWidget *child() const { return m_child; }
    bool hasPermission(const QString &key) const { return m_data.hasPermission(key); }

    // Replaces the facts; dependents are told only when something they read changed.
    void setData(HomeContextBridgeData data);

    // The nearest bridge at or above `context`; std::logic_error with missingMessage when none.
    static HomeContextBridge &of(const QWidget *context);
    static HomeContextBridge *maybeOf(const QWidget *context);

Q_SIGNALS:
    void dependentsChanged();

private:
    HomeContextBridgeData m_data;
    QWidget *m_child = nullptr;
};

} // namespace solmek
