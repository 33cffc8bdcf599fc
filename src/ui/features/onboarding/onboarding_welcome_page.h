#pragma once

#include "platform/app_lifecycle.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;

namespace solmek {

class ElegantTextField;
class OnboardingChoiceTile;
class OnboardingChromeShell;
class OnboardingStepScaffold;
class PrimaryButton;

// "Hi. Let's get to know each other.": the first page of a new workspace's onboarding. Asks
// for an introduction and which accounts to read (connected on the spot in the sign-in window),
// records both on the introduction step and moves on to the persona pick.
class OnboardingWelcomePage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingWelcomePage(QWidget *parent = nullptr);

    // Tests lend their own lifecycle; by default the real one.
    void setLifecycle(AppLifecycle *lifecycle);

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    bool isReturning() const { return m_isReturning; }
    bool prefillFailed() const { return m_prefillFailed; }
    std::optional<QString> error() const { return m_error; }
    const QStringList &selected() const { return m_selected; }
    const QStringList &connected() const { return m_connected; }
    std::optional<QString> connectingProvider() const { return m_connecting; }
    QString providerError(const QString &id) const { return m_providerErrors.value(id); }
    QString introText() const;
    bool canContinue() const;
    OnboardingChromeShell *shell() const { return m_shell; }
    OnboardingChoiceTile *tile(const QString &id) const { return m_tiles.value(id); }
    PrimaryButton *continueButton() const { return m_continue; }
    ElegantTextField *introField() const { return m_intro; }
    OnboardingStepScaffold *scaffold() const { return m_scaffold; }

private:
    QCoro::Task<void> init();
    QCoro::Task<void> refreshConnections();
    QCoro::Task<void> prefillFromProfile();
    QCoro::Task<void> retryPrefill();
    QCoro::Task<void> onPlatformTap(QString id);
    QCoro::Task<void> onContinue();
    void onLifecycle(AppLifecycleState state);
    void build();
    void sync();
    void arrangeTiles(int columns);

    QStringList m_selected{QStringLiteral("twitter")};
    QStringList m_connected;
    bool m_loading = true;
    bool m_submitting = false;
    std::optional<QString> m_error;
    bool m_isReturning = false;
    bool m_prefillFailed = false;
    std::optional<QString> m_connecting;
    QHash<QString, QString> m_providerErrors;
    QString m_namePrefix;
    int m_refreshGeneration = 0;
    int m_columns = 0;

    AppLifecycleHold m_lifecycle{this, [this](AppLifecycleState state) { onLifecycle(state); }};
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingStepScaffold *m_scaffold = nullptr;
    QWidget *m_banner = nullptr;
    ElegantTextField *m_intro = nullptr;
    QGridLayout *m_grid = nullptr;
    QHash<QString, OnboardingChoiceTile *> m_tiles;
    QHash<QString, QLabel *> m_tileErrors;
    QLabel *m_errorLabel = nullptr;
    PrimaryButton *m_continue = nullptr;
};

} // namespace solmek
