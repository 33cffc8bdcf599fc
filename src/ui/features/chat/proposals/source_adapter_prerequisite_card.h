#pragma once

#include "features/chat/proposals/card_proposal_parts.h"
#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/elegant_card.h"
#include "kit/kit_button.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>

#include <memory>

namespace solmek {

class ElidedText;
class HitlCardState;

// One source the assistant found, as read from the payload.
struct SourceAdapterCandidate {
    QString id;
    QString label;
    std::optional<double> confidence;
};

// The kind's controller state: the payload, the chosen candidate and whether the connect tile
// connected, kept for as long as the approval card is pending.
struct SourceAdapterPrerequisiteControllerState {
    QJsonObject payload;
    std::optional<QString> selectedId;
    bool connected = false;

    explicit SourceAdapterPrerequisiteControllerState(const QJsonObject &payload);

    QString adapterKind() const;
    QString sourceIntent() const;
    QString channelLabel() const;
    bool isConnection() const;
    // Candidates with an id and a label, highest confidence first (none counts as 0), ties
    // in payload order.
    QList<SourceAdapterCandidate> rankedCandidates() const;
    // The channel label, else nothing for a connection, else the adapter kind's label.
    QString displayLabel() const;
    // "To <intent>, I need your <label> account connected." and its plainer forms.
    QString whySentence() const;
    // "adapterKind", "sourceIntent", "selectedCandidateId", each only when not empty.
    OrderedJson composeEditedPayload() const;

    // "CSV upload" for "operator_csv"; "Source" for none; else the words of the kind.
    static QString adapterKindLabel(const QString &kind);
};

// One candidate among several: a radio dot, the label and, on the first row, "Best match".
class SourceCandidateRow : public KitButton {
    Q_OBJECT
public:
    SourceCandidateRow(const SourceAdapterCandidate &candidate, bool selected, bool bestMatch,
                       QWidget *parent = nullptr);
    QString candidateId() const { return m_id; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_id;
    bool m_selected;
    ElidedText *m_label = nullptr;
    QWidget *m_dot = nullptr;
};

// The body of a "this plan needs a source" interrupt: what is needed and why, then the
// candidates to pick from, the one found, or a tile that connects an account in place.
class SourceAdapterPrerequisiteCard : public ElegantCard {
    Q_OBJECT
public:
    SourceAdapterPrerequisiteCard(std::shared_ptr<SourceAdapterPrerequisiteControllerState> state, HitlCardState *card,
                                  QWidget *parent = nullptr);

    QList<SourceCandidateRow *> candidateRows() const { return m_rows; }
    ElegantCard *connectTile() const { return m_tile; }
    ElidedText *tileText() const;
    ElidedText *note() const { return m_note; }

private:
    void choose(const QString &id);
    void sync();
    QCoro::Task<void> handleConnectTap();

    std::shared_ptr<SourceAdapterPrerequisiteControllerState> m_state;
    QPointer<HitlCardState> m_card;
    std::shared_ptr<HitlCardState> m_ownCard;
    QList<SourceCandidateRow *> m_rows;
    PrerequisiteConnectTile *m_tile = nullptr;
    ElidedText *m_note = nullptr;
};

void registerSourceAdapterPrerequisiteKind(PayloadKindRegistry &registry);

} // namespace solmek
