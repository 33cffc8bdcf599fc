#pragma once

#include "models/menu_counts.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace solmek {

// Holds the badge counts of the shell's menus: one GET "/dashboard/menu-counts" at a time, when
// the first menu asks (ensureLoaded) and again whenever the entity-refresh bus reports another
// change. Nothing else refetches: no timer, no focus hook, no team switch.
class MenuCountsBus : public QObject {
    Q_OBJECT
public:
    static inline const QString path = QStringLiteral("/dashboard/menu-counts");

    static MenuCountsBus &instance();

    // The last counts read successfully (zeros before the first).
    const MenuCounts &counts() const { return m_counts; }
    // A first fetch has ended, well or not; never goes back to false.
    bool isLoaded() const { return m_loaded; }
    bool isFetching() const { return m_fetching; }

    // Starts a refresh (not awaited) unless loaded or one is running.
    void ensureLoaded();
    // Returns at once while a fetch runs (dropped, not queued). A failure is logged and keeps the
    // old counts; a first failure still marks the counts as loaded.
    QCoro::Task<void> refresh();

    // Test-only: as in a new process (a fetch still in flight is then ignored).
    void resetForTesting();
    // Test-only (and for the picture tool): counts as if fetched, loaded, told.
    void setCountsForTesting(const MenuCounts &counts);

Q_SIGNALS:
    void changed();

private:
    MenuCountsBus();
    void onEntitiesChanged();

    MenuCounts m_counts;
    bool m_fetching = false;
    bool m_loaded = false;
    int m_lastEntitySignature = -1;
    int m_generation = 0;
};

} // namespace solmek
