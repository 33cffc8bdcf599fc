#pragma once

#include "models/strategy_draft_payload.h"

#include <QList>
#include <QWidget>

#include <functional>

namespace solmek {

class ElegantTextField;
class PrimaryButton;
class SourceCadenceRow;
class TextActionButton;

// A second-version strategy draft: the plan's name, what it watches (each stream's cadence
// saved at once), what it does, the key dates and a note, then "Tweak something" and
// "Lock it in". The lock-in hands over the edited name and note.
class StrategyDraftV2Sheet : public QWidget {
    Q_OBJECT
public:
    using OnLockIn = std::function<void(const QString &name, const QString &narrative)>;

    StrategyDraftV2Sheet(StrategyDraftPayloadV2 payload, bool submitting, OnLockIn onLockIn,
                         std::function<void()> onTweak, QWidget *parent = nullptr);

    void setSubmitting(bool submitting);
    ElegantTextField *nameField() const { return m_name; }
    ElegantTextField *narrativeField() const { return m_narrative; }
    TextActionButton *noteToggle() const { return m_noteToggle; }
    PrimaryButton *lockInButton() const { return m_lockIn; }
    TextActionButton *tweakButton() const { return m_tweak; }
    QList<SourceCadenceRow *> cadenceRows() const { return m_rows; }

private:
    void handleLockIn();

    StrategyDraftPayloadV2 m_payload;
    OnLockIn m_onLockIn;
    ElegantTextField *m_name = nullptr;
    ElegantTextField *m_narrative = nullptr;
    TextActionButton *m_noteToggle = nullptr;
    PrimaryButton *m_lockIn = nullptr;
    TextActionButton *m_tweak = nullptr;
    QList<SourceCadenceRow *> m_rows;
};

} // namespace solmek
