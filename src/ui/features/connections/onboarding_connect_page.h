#pragma once

#include "platform/app_lifecycle.h"

#include "features/connections/onboarding_connect_parts.h"
#include "models/oauth_connection.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;

namespace solmek {

class PrimaryButton;
class OnboardingChromeShell;
class PollClock;

// "Where do you post?": the onboarding walk's "connect" step. Lists the accounts the persona
// should connect, connects each in the sign-in window, asks which LinkedIn page to read, starts
// the reading of connected accounts, and commits the connected providers (or a skip) before
// handing back to the walker.
class OnboardingConnectPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingConnectPage(QWidget *parent = nullptr);
    ~OnboardingConnectPage() override;

    // Tests hand in their own clock (the highlight) and lifecycle; by default the real ones.
    void setClock(PollClock &clock);
    void setLifecycle(AppLifecycle *lifecycle);

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QString> error() const { return m_error; }
    std::optional<QString> connectingProvider() const { return m_connecting; }
    std::optional<QString> highlightedProvider() const { return m_highlighted; }
    const QList<PersonaConnectionEntry> &entries() const { return m_entries; }
    bool isConnected(const QString &provider) const;
    bool canContinue() const;
    QString continueHint() const;
    bool linkedInNeedsSelection() const { return m_linkedIn.needsSelection; }
    std::optional<QString> chosenLinkedInSlug() const { return m_linkedIn.chosen; }
    OnboardingChromeShell *shell() const { return m_shell; }
    // The tile of an entry by its persona provider, while shown.
    QWidget *tile(const QString &provider) const { return m_tiles.value(provider); }

    // The provider and product a persona provider is connected through.
    struct OAuthTarget {
        QString provider;
        std::optional<QString> product;
        std::optional<QString> countingProduct; // the product connection that counts it
    };
    static OAuthTarget oauthTargetFor(const QString &provider);
    // The profession type the persona connections are asked for: the picked role's, else "OTHER".
    QString resolveProfessionType() const;

private:
    struct LinkedInChoice {
        bool loading = false;
        bool needsSelection = false;
        QList<LinkedInCompanyOption> options;
        std::optional<QString> chosen;
        bool confirmed = false;
        std::optional<QString> error;
        bool saving = false;
    };

    QCoro::Task<void> bootstrap();
    QCoro::Task<void> refreshConnections();
    QCoro::Task<void> handleConnect(QString provider);
    QCoro::Task<void> fetchLinkedInCompanies();
    QCoro::Task<void> confirmLinkedInCompany();
    QCoro::Task<void> onContinue();
    QCoro::Task<void> onSkip();
    void onLifecycle(AppLifecycleState state);
    void storeConnections(const QList<OAuthConnection> &connections, const QList<ProductConnection> &products);
    void triggerScrape();
    void highlight(const QString &provider);
    bool anyConnected() const;
    bool linkedInHoldsContinue() const;
    void rebuild();
    QWidget *buildList();
    QWidget *buildTile(const PersonaConnectionEntry &entry);
    QWidget *buildLinkedInPicker();
    QWidget *buildFooter();
    QWidget *buildEmpty();

    OnboardingWalkerApi m_api;
    QList<PersonaConnectionEntry> m_entries;
    QMap<QString, bool> m_connected;
    QList<ProductConnection> m_products;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_submitting = false;
    std::optional<QString> m_connecting;
    bool m_scrapeStarted = false;
    std::optional<QString> m_highlighted;
    OnboardingOneShot m_highlightTimer{this};
    LinkedInChoice m_linkedIn;

    AppLifecycleHold m_lifecycle{this, [this](AppLifecycleState state) { onLifecycle(state); }};
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingPageBody *m_body = nullptr;
    QHash<QString, QWidget *> m_tiles;
    QHash<QString, QLabel *> m_highlightLines;
    QPointer<PrimaryButton> m_confirmButton;
    QPointer<QLabel> m_choiceError;
};

} // namespace solmek
