#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace solmek {

// Where set-up starts: reads the walk once behind a spinner and sends the user on: home when
// nothing is left (the held session dropped first), the walker once a substep is done, else
// (and when the read fails) the welcome page.
class OnboardingEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingEntryPage(QWidget *parent = nullptr);

    // The location for a read state (none: the read failed).
    static QString destinationFor(const std::optional<WalkerState> &state, const QString &home);

private:
    QCoro::Task<void> probe();

    OnboardingWalkerApi m_api;
    bool m_probed = false;
};

} // namespace solmek
