#pragma once

#include "features/dashboard/tile_rules.h"
#include "features/dashboard/widget_tile.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

class AudioProgressStrip;
class PlaybarStrip;
class PreviewItemRow;
class TileAccordionGroup;

// What the tile hands its body on every update.
struct TileBodyInputs {
    const HomeWidget *card = nullptr;
    WidgetTileSize size = WidgetTileSize::medium;
    // The card's rows, a repeated id dropped.
    QList<HomeWidgetPreviewItem> rows;
    TileRules::BodyChoice choice;
    bool fillHeight = false;
    bool sectioned = false;
    const WidgetTileAudioState *audio = nullptr;
};

// What both bodies share: the header with the corner controls, and blocks kept by key, so an
// update rebuilds only what shows something new.
class TileBody : public QWidget {
    Q_OBJECT
public:
    // `actions` belong to the tile, which outlives its body.
    TileBody(const WidgetTileActions &actions, QWidget *tile);

    // How many blocks the last update built.
    int lastRebuildCount() const { return m_rebuilt; }
    // The next update builds every block again (their colours are set when built).
    virtual void forgetBuilt();

protected:
    struct Block {
        QString key;
        QPointer<QWidget> widget;
    };

    // Takes every block out of the layout and hands back those of the last update.
    QHash<QString, Block> beginUpdate();
    // Deletes the blocks the update did not take again.
    void endUpdate(QHash<QString, Block> &old);
    QWidget *takeOrBuild(QHash<QString, Block> &old, const QString &slot, const QString &key,
                         const std::function<QWidget *()> &build);
    // The slot's block of the last update under a new key, when `follows` takes the new data in
    // place; none otherwise.
    QWidget *keptAs(QHash<QString, Block> &old, const QString &slot, const QString &key,
                    const std::function<bool(QWidget *)> &follows);
    QWidget *header(QHash<QString, Block> &old, const HomeWidget &card, WidgetTileSize size, bool rich);

    const WidgetTileActions &m_actions;
    QWidget *const m_tile;
    QVBoxLayout *m_layout = nullptr;
    int m_rebuilt = 0;

private:
    QWidget *buildHeader(const HomeWidget &card, WidgetTileSize size, bool rich);
    QWidget *buildCornerControls(const HomeWidget &card, WidgetTileSize size, QWidget *parent);

    QHash<QString, Block> m_blocks;
};

// The short form: the card's icon, title and subtitle with the corner controls.
class SmallBody : public TileBody {
    Q_OBJECT
public:
    using TileBody::TileBody;
    void update(const TileBodyInputs &in);
};

// The full form: the header, what the module sent (playbar, visual, audio progress, review
// sections, rows and the footer), then the analysis and the next step; flat or in sections.
class RichBody : public TileBody {
    Q_OBJECT
public:
    RichBody(const WidgetTileActions &actions, QWidget *tile);

    void update(const TileBodyInputs &in);
    void forgetBuilt() override;
    TileAccordionGroup *accordion() const { return m_accordion; }
    // Follows a move of the host's audio in place; false when the progress strip has to come
    // or go, which takes an update.
    bool followAudio(const WidgetTileAudioState *audio);

private:
    struct Pass;
    // The steps of an update, top to bottom: playbar, visual and the playing row's strip; the
    // review sections, rows and footer; the reading and the next step; the accordion's sections.
    void place(Pass &pass, int zone, QWidget *widget);
    void placeMedia(Pass &pass);
    void placeReviewsAndRows(Pass &pass);
    void placeReadingAndNext(Pass &pass);
    void fillSections(Pass &pass);
    QWidget *buildVisual(const HomeWidget &card, const HomeWidgetPreviewVisual &visual);
    QWidget *buildStatGrid(const QList<HomeWidgetStat> &stats, QColor accent);
    QWidget *buildPlaybar(const HomeWidgetPlaybar &playbar, QColor accent);
    QWidget *buildAnalysis(const HomeWidgetAnalysis &analysis, bool withLabel);
    QWidget *buildSuggestions(const HomeWidget &card, const QList<SuggestedAction> &actions);
    QWidget *buildQueue(const HomeWidget &card, const ActionQueue &queue);
    // The shown row whose audio is the active one, if any.
    std::optional<HomeWidgetPreviewItem> activeRow(const WidgetTileAudioState *audio) const;

    QHash<QString, QPointer<PreviewItemRow>> m_rows;
    QList<HomeWidgetPreviewItem> m_shown;
    QPointer<AudioProgressStrip> m_strip;
    QPointer<PlaybarStrip> m_playbar;
    TileAccordionGroup *m_accordion = nullptr;
};

} // namespace solmek
