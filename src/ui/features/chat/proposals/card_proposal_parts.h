#pragma once

#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/elegant_tone.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <memory>

namespace solmek {

// Small pieces the rule, playbook, tile and prerequisite cards share.

// The fallback line of a card kind whose payload could not be read.
QWidget *proposalFallbackLine(const QString &text, QWidget *parent);

// The body of a batch of one card kind: the fallback line without envelopes, else one card per
// envelope (a lone card as it is, several in a column). The card models live in the message's
// controller state, made on the first build, so edits outlive a rebuilt row.
template <typename State, typename Model, typename Card, typename Envelope>
QWidget *proposalCardsBody(const PayloadKindContext &context, HitlPayloadController &controller,
                           const QList<Envelope> &envelopes, const QString &fallbackText)
{
    if (envelopes.isEmpty())
        return proposalFallbackLine(fallbackText, context.parent);
    std::shared_ptr<State> state = controller.stateAs<State>();
    if (!state) {
        state = std::make_shared<State>();
        for (const Envelope &envelope : envelopes) {
            state->cards.append(std::make_shared<Model>(envelope));
            state->envelopes.append(envelope);
        }
        controller.state = state;
    }
    if (state->cards.size() == 1)
        return new Card(state->cards.first(), context.parent);
    auto *column = new QWidget(context.parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    for (const std::shared_ptr<Model> &card : std::as_const(state->cards))
        layout->addWidget(new Card(card, column));
    return column;
}

// The child at the left of a row of its own.
QWidget *leftAlignedChip(QWidget *child, QWidget *parent);
// One toned chip per label, in a wrapping row 6 px apart.
QWidget *toneChipStrip(const QStringList &labels, ElegantTone tone, QWidget *parent);
// A muted line (or one in another quiet colour): plain, or italic.
QWidget *mutedLine(const QString &text, bool italic, QWidget *parent,
                   ElidedText::ColorToken color = &AppTheme::txtMuted);

// A full-width panel lightly tinted in a tone's colour with a text; "—" when the text is empty.
class DiffPanel : public QWidget {
    Q_OBJECT
public:
    DiffPanel(const QString &text, ElegantTone tone, QWidget *parent = nullptr);
    ElegantTone tone() const { return m_tone; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElegantTone m_tone;
};

// One choice of several: a radio mark and its label, the whole row pressable. Assistive
// technology sees a radio button that reports whether it is the chosen one.
class ProposalRadioRow : public KitButton {
    Q_OBJECT
public:
    ProposalRadioRow(const QString &label, bool chosen, std::function<void()> onChoose, QWidget *parent = nullptr);
    bool isChosen() const { return m_chosen; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_chosen;
};

} // namespace solmek
