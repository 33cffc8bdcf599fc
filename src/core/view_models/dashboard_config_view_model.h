#pragma once

#include <QJsonArray>
#include <QObject>

namespace solmek {

// Root model of the dashboard layout configuration. (Start-up stand-in: the dashboard loads
// and edits it.)
class DashboardConfigViewModel : public QObject {
    Q_OBJECT
public:
    explicit DashboardConfigViewModel(QObject *parent = nullptr);

    bool isLoaded() const { return m_loaded; }
    const QJsonArray &customizations() const { return m_customizations; }

    // Not loaded and no customizations, so the next dashboard load fetches the configuration
    // of the new workspace; notifies.
    void reset();

Q_SIGNALS:
    void changed();

private:
    bool m_loaded = false;
    QJsonArray m_customizations;
};

} // namespace solmek
