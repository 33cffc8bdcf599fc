#pragma once

#include "models/interaction_preset.h"

#include "kit/kit_button.h"
#include "theme/app_theme.h"

#include <QList>
#include <QWidget>

class QVariantAnimation;

namespace solmek {

// One starter prompt of the desktop home; a press fills the floating composer's draft.
class DesktopPromptTile : public KitButton {
    Q_OBJECT
public:
    explicit DesktopPromptTile(InteractionPreset preset, QWidget *parent = nullptr);

    const InteractionPreset &preset() const { return m_preset; }
    // 0 at rest, 1 hovered; animated between.
    qreal hoverProgress() const { return m_hover; }
    // Empty in the dark theme.
    ShadowList shadows() const;
    // The label as painted: at most two lines, the last one elided.
    QStringList paintedLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void stateChanged() override;

private:
    InteractionPreset m_preset;
    qreal m_hover = 0;
    QVariantAnimation *m_anim = nullptr;
};

// The quiet start page of a wide window: the brand monogram over four prompt tiles. A tile
// sends nothing; it only drafts its prompt into the shell's composer.
class DesktopHomePage : public QWidget {
    Q_OBJECT
public:
    explicit DesktopHomePage(QWidget *parent = nullptr);

    static const QList<InteractionPreset> &presets();
    QList<DesktopPromptTile *> tiles() const { return m_tiles; }
    QWidget *grid() const { return m_grid; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onPromptTap(const InteractionPreset &preset);

    QList<DesktopPromptTile *> m_tiles;
    QWidget *m_grid = nullptr;
};

} // namespace solmek
