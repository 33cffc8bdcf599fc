#pragma once

#include "models/strategy_draft_payload.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace solmek {

class ElegantTextField;
class PrimaryButton;
class SourceCadenceRow;
class SourceCadenceState;
class TextActionButton;

// What the person gave a sheet: the name and the note as typed (seeded once from the
// proposal), whether the note is open, and each stream's cadence by stream id (made as its row
// is first built). It outlives the sheet, so a sheet built again for the same draft shows it
// unchanged.
struct StrategyDraftV2Edits {
    QString name;
    QString narrative;
    bool noteOpen = false;
    QHash<QString, std::shared_ptr<SourceCadenceState>> cadences;

    static std::shared_ptr<StrategyDraftV2Edits> seededFrom(const StrategyDraftPayloadV2 &payload);
};

// A second-version strategy draft: the plan's name, what it watches (each stream's cadence
// saved at once), what it does, the key dates and a note, then "Tweak something" and
// "Lock it in". The lock-in hands over the edited name and note.
class StrategyDraftV2Sheet : public QWidget {
    Q_OBJECT
public:
    using OnLockIn = std::function<void(const QString &name, const QString &narrative)>;

    StrategyDraftV2Sheet(StrategyDraftPayloadV2 payload, bool submitting, OnLockIn onLockIn,
                         std::function<void()> onTweak, QWidget *parent = nullptr);
    // Shows and changes `edits` (seeded from the payload when null).
    StrategyDraftV2Sheet(StrategyDraftPayloadV2 payload, bool submitting, OnLockIn onLockIn,
                         std::function<void()> onTweak, std::shared_ptr<StrategyDraftV2Edits> edits,
                         QWidget *parent = nullptr);
    ~StrategyDraftV2Sheet() override;

    void setSubmitting(bool submitting);
    ElegantTextField *nameField() const { return m_name; }
    ElegantTextField *narrativeField() const { return m_narrative; }
    TextActionButton *noteToggle() const { return m_noteToggle; }
    PrimaryButton *lockInButton() const { return m_lockIn; }
    TextActionButton *tweakButton() const { return m_tweak; }
    QList<SourceCadenceRow *> cadenceRows() const { return m_rows; }

private:
    void addPlanBlocks(QVBoxLayout *col);
    void handleLockIn();

    StrategyDraftPayloadV2 m_payload;
    std::shared_ptr<StrategyDraftV2Edits> m_edits;
    OnLockIn m_onLockIn;
    ElegantTextField *m_name = nullptr;
    ElegantTextField *m_narrative = nullptr;
    TextActionButton *m_noteToggle = nullptr;
    PrimaryButton *m_lockIn = nullptr;
    TextActionButton *m_tweak = nullptr;
    QList<SourceCadenceRow *> m_rows;
};

} // namespace solmek
