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
#include <QSet>
#include <QWidget>

#include <optional>

namespace solmek {

class OnboardingChromeShell;

// The walker's "conditional-connect" step: the accounts the outcomes the user picked still
// need (the gaps of the current substep), each connected in place or, without a one-click
// connection, handed to a specialist; then the step is committed and the walker takes over.
// With no gaps it commits an empty list and leaves at once.
class OnboardingConditionalConnectPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingConditionalConnectPage(QWidget *parent = nullptr);
    ~OnboardingConditionalConnectPage() override;

    void setLifecycle(AppLifecycle *lifecycle);

    // ---- state, as shown ----
    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QString> error() const { return m_error; }
    const QList<ConditionalConnectionGap> &gaps() const { return m_gaps; }
    const QSet<QString> &requestedCategories() const { return m_requested; }
    bool allGapsSatisfied() const;
    OnboardingChromeShell *shell() const { return m_shell; }
    // The tile of the gap at `index`, while shown.
    QWidget *tile(int index) const { return m_tiles.value(index); }

    static QString humanize(const QString &type);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> commitEmpty();
    QCoro::Task<void> refreshConnections();
    QCoro::Task<void> handleConnect(QString provider);
    QCoro::Task<void> handleAssistedRequest(QString category);
    QCoro::Task<void> commit(bool skipped);
    void onLifecycle(AppLifecycleState state);
    static QMap<QString, bool> mapConnections(const QList<OAuthConnection> &connections);
    QSet<QString> satisfiedSatisfyGroups() const;
    bool isSatisfied(const ConditionalConnectionGap &gap) const;
    bool categoryRequested(const ConditionalConnectionGap &gap) const;
    void rebuild();
    QWidget *buildTile(int index, const ConditionalConnectionGap &gap);
    QWidget *buildFooter();

    OnboardingWalkerApi m_api;
    QList<ConditionalConnectionGap> m_gaps;
    QMap<QString, bool> m_connected;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_submitting = false;
    std::optional<QString> m_connecting;
    std::optional<QString> m_requesting;
    QSet<QString> m_requested;

    AppLifecycleHold m_lifecycle{this, [this](AppLifecycleState state) { onLifecycle(state); }};
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingPageBody *m_body = nullptr;
    QHash<int, QWidget *> m_tiles;
};

} // namespace solmek
