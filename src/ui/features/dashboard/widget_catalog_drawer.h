#pragma once

#include "models/catalog_entry.h"
#include "platform/overlay_host.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QScrollArea;
class QVariantAnimation;
class QVBoxLayout;

namespace solmek {

class DashboardConfigViewModel;
class ReorderList;

// "Edit widgets": a drawer from the right edge listing the catalogue's widgets this client can
// draw: what is on the dashboard (in layout order, reorderable, each with an on switch) and
// what can be added, by group. Every edit goes through the layout model; after one that held
// the drawer calls back, and a failed one toasts on the page.
class WidgetCatalogDrawer : public OverlayEntry {
    Q_OBJECT
public:
    static constexpr int wideWidth = 380;
    static constexpr int wideFrom = 720;
    static constexpr int enterMs = 240;

    WidgetCatalogDrawer(QWidget *page, DashboardConfigViewModel *model, std::function<void()> onChanged,
                        QWidget *parent = nullptr);

    // Fetches the catalogue with the drawer's own service and keeps the entries whose module has
    // a registered provider.
    QCoro::Task<void> load();
    // The entries as a fetch gave them, kept by module as load() keeps them (the shots).
    void showCatalog(const QList<CatalogEntry> &entries, const QStringList &registeredModules);

    // 380 on a window at least 720 wide, else 92 % of it.
    static int widthFor(int windowWidth);
    // "loading", "error", "empty" or "entries".
    QString shownState() const;
    const QList<CatalogEntry> &entries() const { return m_entries; }
    ReorderList *onDashboardList() const { return m_onList; }

protected:
    void layoutContent() override;
    void paintBarrier(QPainter &painter) override;

private:
    void rebuild();
    void fillEntries();
    void addOnDashboardList();
    QWidget *heading(const QString &text, bool first, QWidget *parent);
    QWidget *addRow(const CatalogEntry &entry, QWidget *parent);
    QCoro::Task<void> toggle(QString shapeId, bool on);
    QCoro::Task<void> reorder(int from, int slot);

    QPointer<QWidget> m_page;
    QPointer<DashboardConfigViewModel> m_model;
    std::function<void()> m_onChanged;
    QWidget *m_panel = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_bodyLayout = nullptr;
    ReorderList *m_onList = nullptr;
    QVariantAnimation *m_enter = nullptr;
    qreal m_progress = 0;
    QList<CatalogEntry> m_entries;
    bool m_loading = true;
    std::optional<QString> m_error;
    // The "on your dashboard" entries as last shown, in their order.
    QList<CatalogEntry> m_shownOn;
};

// Opens the drawer over the page's window; completes when it closes.
QCoro::Task<void> showWidgetCatalogDrawer(QWidget *page, DashboardConfigViewModel *model,
                                          std::function<void()> onChanged);

} // namespace solmek
