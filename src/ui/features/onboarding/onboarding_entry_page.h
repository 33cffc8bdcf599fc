#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace solmek {

// Where set-up starts: reads the walk once and sends the user on: home when nothing is left,
// the walker once a substep is done, else (and when the read fails) the welcome page.
class OnboardingEntryPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingEntryPage(QWidget *parent = nullptr);

    // The location for a read state (none: the read failed).
    static QString destinationFor(const std::optional<WalkerState> &state, const QString &home);

private:
    QCoro::Task<void> probe();

    OnboardingWalkerApi m_api;
};

} // namespace solmek
