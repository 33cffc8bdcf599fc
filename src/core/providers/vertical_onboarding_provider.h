#pragma once

#include <QObject>

namespace solmek {

// Root model of the local prototype onboarding flow. (Start-up stand-in.)
class VerticalOnboardingProvider : public QObject {
    Q_OBJECT
public:
    explicit VerticalOnboardingProvider(QObject *parent = nullptr);

Q_SIGNALS:
    void changed();
};

} // namespace solmek
