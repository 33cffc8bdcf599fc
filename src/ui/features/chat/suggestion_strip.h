#pragma once

#include "kit/kit_button.h"
#include "models/interaction_preset.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;

namespace solmek {

class ChatService;

// One follow-up prompt: what the chip shows and what a tap hands on.
struct SuggestionChip {
    QString label;
    QString prompt;
    bool operator==(const SuggestionChip &other) const = default;
};

// The size of a prompt pill that shows `label`: the chip type, padded at both ends.
QSize promptPillSize(const QWidget *pill, const QString &label);

// A pill showing a chip's label on the warm surface; read as a button named by the label.
class SuggestionChipPill : public KitButton {
    Q_OBJECT
public:
    SuggestionChipPill(SuggestionChip chip, QWidget *parent = nullptr);

    const SuggestionChip &chip() const { return m_chip; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SuggestionChip m_chip;
};

// The brand's monogram, then "What shall we do about this?" (read as text).
class SuggestionLabelRow : public QWidget {
    Q_OBJECT
public:
    static inline const QString labelText = QStringLiteral("What shall we do about this?");

    explicit SuggestionLabelRow(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The assistant's follow-up prompts as a label over one horizontally scrolling row of chips.
// With no chips it shows nothing (and takes no room). A tap hands the chip's prompt to the
// strip's action; the strip itself never sends.
class SuggestionStrip : public QWidget {
    Q_OBJECT
public:
    using TapAction = std::function<void(const QString &prompt)>;
    static constexpr int defaultLimit = 3;

    SuggestionStrip(QList<SuggestionChip> chips, TapAction onTap, QWidget *parent = nullptr);

    // The last message's suggested prompts when it is the assistant's, else the presets (label
    // shown, prompt carried); at most `limit` of them (none: all suggested prompts, still at
    // most three presets).
    static QList<SuggestionChip> resolveChips(const ChatService *service, const QList<InteractionPreset> &presets = {},
                                              std::optional<int> limit = defaultLimit);

    // Rebuilds the chips only when they differ.
    void setChips(const QList<SuggestionChip> &chips);
    const QList<SuggestionChip> &chips() const { return m_chips; }
    QList<SuggestionChipPill *> chipButtons() const { return m_pills; }
    // A thin line over the label (the chat screen's own suggestion area).
    void setShowsDivider(bool shows);
    // Horizontal room left free at both ends of the chip row.
    void setRowEndPadding(int padding);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuild();

    QList<SuggestionChip> m_chips;
    TapAction m_onTap;
    bool m_divider = false;
    SuggestionLabelRow *m_label = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
    QList<SuggestionChipPill *> m_pills;
};

} // namespace solmek
