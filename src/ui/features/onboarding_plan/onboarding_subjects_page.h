#pragma once

#include "models/oauth_connection.h"
#include "models/onboarding/onboarding_proposals.h"
#include "platform/app_lifecycle.h"
#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <limits>
#include <optional>

class QLineEdit;

namespace solmek {

class PrimaryButton;
class ProposalPageFrame;
class SubjectCard;
struct SubjectCardInputs;
class TextActionButton;

// "What do you want to keep an eye on?": the subjects the server proposes, a catalogue of more,
// the user's own; a subject's tools connect in place (sign-in window or set-up wizard) or are
// handed to the service's team. One commit sends picks, custom subjects, hand-overs and the
// connections made here; a skip sends only the skip.
class OnboardingSubjectsPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingSubjectsPage(QWidget *parent = nullptr);
    ~OnboardingSubjectsPage() override;

    // Tests hand in their own lifecycle; by default the application's.
    void setLifecycle(AppLifecycle *lifecycle);

    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    std::optional<QString> error() const { return m_error; }
    std::optional<QString> connecting() const { return m_connecting; }
    const QStringList &selected() const { return m_selected; }
    const QStringList &custom() const { return m_custom; }
    const QList<SubjectFdeNeed> &fdeNeeds() const { return m_fdeNeeds; }
    const QList<SubjectConnectedProvider> &connectedHere() const { return m_connectedHere; }
    bool catalogueOpen() const { return m_catalogueOpen; }
    bool canContinue() const;
    bool isConnected(const QString &slug) const;
    // The commit body as it stands.
    QJsonObject commitBody() const;
    ProposalPageFrame *frame() const { return m_frame; }

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> refreshConnections();
    QCoro::Task<void> handleConnect(QString slug, QString subjectId, QString label, QString category);
    QCoro::Task<void> handleFde(QString slug, QString label, QString category);
    QCoro::Task<void> launchWizard(QString slug, QString subjectId);
    QCoro::Task<void> onContinue();
    QCoro::Task<void> onSkip();
    void onLifecycle(AppLifecycleState state);
    void toggleProposal(const QString &id);
    void toggleExpanded(const QString &id);
    void addCustomItem();
    void removeCustomItem(int index);
    void recordConnected(const QString &subjectId, const QString &slug);
    bool helpRequested(const QString &label) const;
    void storeConnections(const QList<OAuthConnection> &connections, const QList<ProductConnection> &products);

    // The page's rows, top to bottom; only those in view are built.
    enum class RowKind { skeleton, error, hero, proposal, catalogueHeader, catalogue, custom, addField, footer };
    struct Row {
        RowKind kind;
        int index = 0; // in its list
        int gap = 0;   // space above it
        bool operator==(const Row &) const = default;
    };
    QList<Row> rowsNow() const;
    QWidget *buildRow(int row);
    // Every row anew, from the top (a load, a failure).
    void rebuild();
    // The rows after a change of their list: those from the first that moved (or from
    // `changedFrom`, a row whose look changed) are built anew.
    void updateRows(int changedFrom = std::numeric_limits<int>::max());
    int rowOf(RowKind kind) const;
    SubjectCard *cardAt(int row) const;
    void refreshCards(const std::optional<QString> &onlyId = std::nullopt);
    SubjectCardInputs cardInputs(const SubjectProposalEntry &subject, bool odd);
    QWidget *buildCatalogueHeader();
    QWidget *buildCustomRow(int index);
    QWidget *buildAddField();
    QWidget *buildFooter();
    void refreshFooter();

    OnboardingWalkerApi m_api;
    QString m_title = SubjectsConfig::defaultTitle;
    QList<SubjectProposalEntry> m_proposals;
    QList<SubjectProposalEntry> m_catalogue;
    bool m_allowCustom = true;
    bool m_catalogueOpen = false;
    QStringList m_selected; // in the order picked
    QStringList m_expanded;
    QStringList m_custom;
    QList<SubjectFdeNeed> m_fdeNeeds;
    QList<SubjectConnectedProvider> m_connectedHere;
    QMap<QString, bool> m_connectionMap;
    QList<ProductConnection> m_products;
    std::optional<QString> m_connecting;
    QString m_customText;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_busy = false;

    AppLifecycleHold m_lifecycle{this, [this](AppLifecycleState state) { onLifecycle(state); }};
    ProposalPageFrame *m_frame = nullptr;
    QList<Row> m_rows;
    QPointer<QLineEdit> m_customField;
    QPointer<PrimaryButton> m_continue;
    QPointer<TextActionButton> m_skip;
    QPointer<QWidget> m_hint;
};

} // namespace solmek
