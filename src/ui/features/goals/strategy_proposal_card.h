#pragma once

#include "models/entity_records.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

namespace solmek {

class PrimaryButton;
class TextActionButton;

// A drafted strategy that was proposed and never started: its play, its scope and when it
// checks in, with "Skip for now" and "Accept and run this" for a member who may manage
// strategies and a view-only line for everyone else.
class StrategyProposalCard : public QWidget {
    Q_OBJECT
public:
    using OnAccept = std::function<QCoro::Task<void>()>;

    StrategyProposalCard(Strategy strategy, OnAccept onAccept, std::function<void()> onSkip, bool canManage,
                         QWidget *parent = nullptr);

    bool isAccepting() const { return m_accepting; }
    PrimaryButton *acceptButton() const { return m_accept; }
    TextActionButton *skipButton() const { return m_skip; }

    static bool hasCadence(const Strategy &strategy);
    static QString pluralise(int count, const QString &singular, const QString &plural);
    // 45 → "45m", 90 → "2h", 2160 → "2d" (halves away from zero).
    static QString humanise(int minutes);
    static QStringList cadenceLines(const Strategy &strategy);

private:
    QCoro::Task<void> accept();
    void sync();

    Strategy m_strategy;
    OnAccept m_onAccept;
    bool m_accepting = false;
    PrimaryButton *m_accept = nullptr;
    TextActionButton *m_skip = nullptr;
};

} // namespace solmek
