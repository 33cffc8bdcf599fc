#pragma once

#include "features/chat/proposals/payload_kind_registry.h"
#include "kit/elegant_card.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace solmek {

class ElegantDropdownButton;
class ElegantToneChip;

// The kind's controller state: the payload, the typed name and the chosen kind, kept for as
// long as the approval card is pending.
struct SubjectCreatePrerequisiteControllerState {
    QJsonObject payload;
    QString name;
    QString category; // one of categoryWires()

    explicit SubjectCreatePrerequisiteControllerState(const QJsonObject &payload);

    QString reason() const;
    // A copy of "hintFields" when it is an object.
    std::optional<QJsonObject> hintFields() const;
    // "category", "proposedName" (trimmed, may be empty), then "hintFields" when the payload
    // holds an object there.
    OrderedJson composeEditedPayload() const;

    // The eleven kinds in the picker's order, as wire values.
    static const QStringList &categoryWires();
    // "Organisation" for "ORGANIZATION" (any case).
    static QString categoryLabel(const QString &wire);
    // A hint's value as the card shows it: [a, b], {k: v}, "—" for null.
    static QString hintText(const QJsonValue &value);
};

// The body of a "this needs a subject first" interrupt: the proposed name and kind to
// correct, why, and what the assistant already picked up.
class SubjectCreatePrerequisiteCard : public ElegantCard {
    Q_OBJECT
public:
    SubjectCreatePrerequisiteCard(std::shared_ptr<SubjectCreatePrerequisiteControllerState> state,
                                  QWidget *parent = nullptr);

    ElegantDropdownButton *kindPicker() const { return m_picker; }
    ElegantToneChip *kindChip() const { return m_chip; }

private:
    void openKindMenu();
    void choose(const QString &wire);

    std::shared_ptr<SubjectCreatePrerequisiteControllerState> m_state;
    ElegantToneChip *m_chip = nullptr;
    ElegantDropdownButton *m_picker = nullptr;
};

void registerSubjectCreatePrerequisiteKind(PayloadKindRegistry &registry);

} // namespace solmek
