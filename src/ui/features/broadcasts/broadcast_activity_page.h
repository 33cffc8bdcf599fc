#pragma once

#include "features/broadcasts/broadcast_list_page.h"

#include <QString>

namespace solmek {

class ElegantListControls;

// "My Broadcasts": the broadcasts the user started (or that were started for him), in the
// server's order, filtered by status. A card opens the broadcast's page.
class BroadcastActivityPage : public BroadcastListPage {
    Q_OBJECT
public:
    explicit BroadcastActivityPage(QWidget *parent = nullptr);

    QString statusFilter() const { return status(); }
    ElegantListControls *controls() const { return m_controls; }

    // "All statuses", "In progress", "Completed", "Failed"; anything else reads "All statuses".
    static QString statusLabel(const QString &status);
    static char32_t statusGlyph(const QString &status);
    static const QStringList &statuses();

private:
    void rebuildFilter();
    void choose(const QString &status);

    ElegantListControls *m_controls = nullptr;
};

} // namespace solmek
