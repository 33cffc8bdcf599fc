#pragma once

#include "models/home_widget.h"
#include "models/widget_preview.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QVBoxLayout;

namespace solmek {

class RefreshingOverlay;
class RichBody;
class SmallBody;
class TileAccordionGroup;

// Says the player's position moved; only the strips of the active item listen, so a tick costs
// nothing on the other tiles and lays nothing out.
class AudioTicks : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void moved();
};

// The tile's view of the page's digest audio. Copies share the ticks.
struct WidgetTileAudioState {
    std::optional<QString> currentId;
    qint64 positionMs = 0;
    qint64 durationMs = 0;
    bool loading = false;
    bool playing = false;
    std::function<void(const HomeWidgetPreviewItem &)> toggle;
    std::function<void(qint64)> seek;
    std::shared_ptr<AudioTicks> ticks = std::make_shared<AudioTicks>();

    bool isActive(const HomeWidgetPreviewItem &item) const { return isActive(item.id); }
    bool isActive(const QString &id) const { return currentId && *currentId == id; }
};

// What the tile's host lets it do; an empty action is not offered.
struct WidgetTileActions {
    std::function<void()> onTap;
    std::function<void(bool persistent)> onDismiss;
    std::function<void(WidgetTileSize)> onSetSize;
    std::function<void()> onRefresh;
    std::function<void()> onReorder;
    std::function<void(const HomeWidgetPreviewItem &)> onItemTap;
    std::function<void(const QString &)> openRoute;
    // Builds the drag handle of the corner controls; none in the briefing.
    std::function<QWidget *(QWidget *tile)> dragHandle;
    // Read at every update; none: rows show no play control.
    std::function<const WidgetTileAudioState *()> audioState;
};

// One home card at a size. setCard updates it in place: the header, each row (by item id),
// the analysis and the suggestions (by their keys) are rebuilt only when what they show
// changed, so an open row or suggestion list survives a new card of the same content.
class WidgetTile : public QWidget {
    Q_OBJECT
public:
    WidgetTile(HomeWidget card, WidgetTileSize size, WidgetTileActions actions, QWidget *parent = nullptr);
    ~WidgetTile() override;

    void setCard(HomeWidget card, WidgetTileSize size);
    void setRefreshing(bool refreshing);
    // The rich body's sections in an accordion, one open at a time (the carousel's form); the
    // dashboard's tiles show them one under another.
    void setAccordionForm(bool on);
    bool isAccordionForm() const { return m_accordionForm; }
    TileAccordionGroup *accordion() const;
    // The flat rich body stretched to the tile's height, its reading and next step at the
    // bottom (the carousel's); otherwise it takes the height it needs.
    void setFillHeight(bool on);
    bool fillsHeight() const { return m_fillHeight; }
    // A cap on the preview rows in place of the size's limit (the carousel's, by page height).
    void setRowCap(std::optional<int> cap);
    std::optional<int> rowCap() const { return m_rowCap; }
    // After the page's audio state moved.
    void audioChanged();

    const HomeWidget &card() const { return m_card; }
    WidgetTileSize size() const { return m_size; }
    bool isRefreshing() const { return m_overlay != nullptr; }
    bool isRich() const { return m_rich; }
    // The body shown: rich or compact.
    QWidget *body() const;
    // How many inner blocks the last setCard rebuilt (for tests and the bench).
    int lastRebuildCount() const { return m_rebuilt; }
    // How many times the tile laid its blocks out, its construction included.
    int rebuildPasses() const { return m_passes; }

    static constexpr const char *mimeType = "application/x-solmek-dashboard-tile";

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void applyTheme();

    HomeWidget m_card;
    WidgetTileSize m_size;
    WidgetTileActions m_actions;
    bool m_rich = false;
    int m_rebuilt = 0;
    int m_passes = 0;
    QVBoxLayout *m_layout = nullptr;
    RichBody *m_richBody = nullptr;
    SmallBody *m_smallBody = nullptr;
    RefreshingOverlay *m_overlay = nullptr;
    bool m_accordionForm = false;
    bool m_fillHeight = false;
    std::optional<int> m_rowCap;
};

} // namespace solmek
