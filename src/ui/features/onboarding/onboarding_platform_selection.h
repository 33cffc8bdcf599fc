#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace solmek {

class OnboardingProvider;

// Below the introduction's field of the older step flow: which platforms to analyze
// ("Twitter / X", "LinkedIn") as chips the provider keeps, and while LinkedIn is chosen the
// user name to read there. It follows the provider's notifications itself.
class OnboardingPlatformSelection : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPlatformSelection(OnboardingProvider *provider, QWidget *parent = nullptr);

    // "twitter" or "linkedin"; null for any other.
    QAbstractButton *chip(const QString &platform) const;
    QLineEdit *usernameField() const { return m_username; }
    QWidget *usernameBox() const { return m_usernameBox; }

private:
    void sync();

    QPointer<OnboardingProvider> m_provider;
    QAbstractButton *m_twitter = nullptr;
    QAbstractButton *m_linkedin = nullptr;
    QWidget *m_usernameBox = nullptr;
    QLineEdit *m_username = nullptr;
};

} // namespace solmek
