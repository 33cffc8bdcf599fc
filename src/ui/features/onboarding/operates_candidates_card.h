#pragma once

#include "kit/kit_button.h"
#include "models/onboarding/operates_candidates.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;

namespace solmek {

class OperatesChip;
class PrimaryButton;
class TextActionButton;

// The places or constituencies the research thinks the user runs: the chosen ones (all at
// first) are added as operated subjects of the workspace, one after another, then
// `onCommitted` runs; "Decide later" runs `onDismissed`. Names are shown as plain text.
//
// A candidate's chip: the name, tinted with the warm accent while selected.
class OperatesChip : public KitButton {
    Q_OBJECT
public:
    OperatesChip(const QString &label, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class OperatesCandidatesCard : public QWidget {
    Q_OBJECT
public:
    OperatesCandidatesCard(OperatesCandidates candidates, std::function<void()> onCommitted,
                           std::function<void()> onDismissed, QWidget *parent = nullptr);

    QString heading() const;
    QList<OperatesChip *> chips() const { return m_chips; }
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
    QList<int> m_added;    // positions already added: a retry sends only the rest
    bool m_saving = false;
    QList<OperatesChip *> m_chips;
    QLabel *m_error = nullptr;
    PrimaryButton *m_track = nullptr;
    TextActionButton *m_later = nullptr;
};

} // namespace solmek
