#pragma once

#include "kit/kit_button.h"
#include "models/interaction_preset.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace solmek {

// One starter prompt as a full-width card with its label centred; read as a button.
class ChatPresetCard : public KitButton {
    Q_OBJECT
public:
    explicit ChatPresetCard(InteractionPreset preset, QWidget *parent = nullptr);

    const InteractionPreset &preset() const { return m_preset; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    InteractionPreset m_preset;
};

// The starter prompts of an empty chat: the first three presets stacked as cards. A tap hands
// the preset's prompt (not its label) to the action; nothing is sent.
class ChatPresetGrid : public QWidget {
    Q_OBJECT
public:
    using TapAction = std::function<void(const QString &prompt)>;
    static constexpr int maxCards = 3;

    ChatPresetGrid(QList<InteractionPreset> presets, TapAction onTap, QWidget *parent = nullptr);

    QList<ChatPresetCard *> cards() const { return m_cards; }

private:
    QList<ChatPresetCard *> m_cards;
};

} // namespace solmek
