#pragma once

#include "models/home_widget.h"
#include "models/widget_preview.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace solmek {

class RefreshingOverlay;
class RichBody;
class SmallBody;
class TileAccordionGroup;

// The page's digest audio as every tile sees it: one object the page owns and hands to its
// tiles. `moved` is a tick of the player (position or length): only the strips of the active
// item listen, so a tick costs nothing on the other tiles and lays nothing out. `changed` says
// the active item, its loading or its playing moved: the tiles follow in place.
class WidgetTileAudioState : public QObject {
    Q_OBJECT
public:
    explicit WidgetTileAudioState(QObject *parent = nullptr) : QObject(parent) {}

    const std::optional<QString> &activeId() const { return m_activeId; }
    qint64 positionMs() const { return m_positionMs; }
    qint64 durationMs() const { return m_durationMs; }
    bool isLoading() const { return m_loading; }
    bool isPlaying() const { return m_playing; }
    bool isActive(const HomeWidgetPreviewItem &item) const { return isActive(item.id); }
    bool isActive(const QString &id) const { return m_activeId && *m_activeId == id; }

    // The host's actions: play, pause or load that row's audio; move the playback position.
    std::function<void(const HomeWidgetPreviewItem &)> onToggle;
    std::function<void(qint64)> onSeek;

    // The host's updates.
    // `id` becomes the active item, loading from its start.
    void load(const QString &id);
    // Nothing is active any more.
    void clear();
    void setLoading(bool loading);
    void setPlaying(bool playing);
    void setPosition(qint64 positionMs);
    // A length that becomes known (or unknown) changes what the playbar shows; otherwise a tick.
    void setDuration(qint64 durationMs);

Q_SIGNALS:
    void moved();
    void changed();

private:
    std::optional<QString> m_activeId;
    qint64 m_positionMs = 0;
    qint64 m_durationMs = 0;
    bool m_loading = false;
    bool m_playing = false;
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
    // The host's audio; none: rows show no play control and the card no playbar.
    QPointer<WidgetTileAudioState> audio;
};

// The form a tile is first built in (see setAccordionForm and setRowCap): a tile made in the
// carousel's form is built once, not once per setter.
struct WidgetTileForm {
    bool accordion = false;
    std::optional<int> rowCap;
};

// One home card at a size. setCard updates it in place: the header, each row (by item id),
// the analysis and the suggestions (by their keys) are rebuilt only when what they show
// changed, so an open row or suggestion list survives a new card of the same content.
class WidgetTile : public QWidget {
    Q_OBJECT
public:
    WidgetTile(HomeWidget card, WidgetTileSize size, WidgetTileActions actions, QWidget *parent = nullptr,
               WidgetTileForm form = {});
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
