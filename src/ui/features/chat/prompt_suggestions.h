#pragma once

#include "kit/kit_button.h"
#include "models/interaction_preset.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QGraphicsOpacityEffect;
class QScrollArea;
class QVariantAnimation;

namespace solmek {

// One starter prompt as a pill on the card colour; read as a button named by its label.
class PromptPill : public KitButton {
    Q_OBJECT
public:
    explicit PromptPill(InteractionPreset preset, QWidget *parent = nullptr);

    const InteractionPreset &preset() const { return m_preset; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InteractionPreset m_preset;
};

// Starter prompts as one horizontally scrolling row of pills, one per preset, faded in by the
// caller's animation (its value, 0 to 1, is the row's opacity). A tap hands the whole preset to
// the action; nothing is sent.
class PromptSuggestions : public QWidget {
    Q_OBJECT
public:
    using TapAction = std::function<void(const InteractionPreset &preset)>;

    PromptSuggestions(QList<InteractionPreset> presets, TapAction onTap, QVariantAnimation *fadeIn,
                      QWidget *parent = nullptr);

    QList<PromptPill *> pills() const { return m_pills; }
    qreal opacity() const;
    QScrollArea *scrollArea() const { return m_scroll; }

    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followFade();

    QList<PromptPill *> m_pills;
    QScrollArea *m_scroll = nullptr;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPointer<QVariantAnimation> m_fadeIn;
};

} // namespace solmek
