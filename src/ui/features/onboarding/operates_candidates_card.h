#pragma once

#include "models/onboarding/operates_candidates.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace solmek {

class CandidateChip;
class PrimaryButton;
class TextActionButton;

// The places or constituencies the research thinks the user runs: the chosen ones (all at
// first) are added as operated subjects, one after another, then `onCommitted` runs;
// "Decide later" runs `onDismissed`. Names are shown as plain text.
class OperatesCandidatesCard : public QWidget {
    Q_OBJECT
public:
    OperatesCandidatesCard(OperatesCandidates candidates, std::function<void()> onCommitted,
                           std::function<void()> onDismissed, QWidget *parent = nullptr);

    QString heading() const;
    QList<CandidateChip *> chips() const { return m_chips; }
    PrimaryButton *trackButton() const { return m_track; }
    bool isSaving() const { return m_saving; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> commit();
    void sync();

    OperatesCandidates m_candidates;
    std::function<void()> m_onCommitted;
    std::function<void()> m_onDismissed;
    QList<int> m_selected; // positions, in the order chosen
    bool m_saving = false;
    QList<CandidateChip *> m_chips;
    QLabel *m_error = nullptr;
    PrimaryButton *m_track = nullptr;
    TextActionButton *m_later = nullptr;
};

} // namespace solmek
