#pragma once

#include "features/onboarding/identity_confirmation_card.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_section_card.h"
#include "kit/elegant_button_primary.h"
#include "models/onboarding/onboarding_research_records.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "models/onboarding/operates_candidates.h"
#include "services/records/onboarding_walker_api.h"
#include <QPlainTextEdit>

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace solmek {

class OnboardingChromeShell;
class OnboardingProgressStrip;
class PamperingHookQueue;
class PollClock;
class TextEditingController;
class VoiceDictationController;
class TranscriptionService;
class ElidedText;

// "/onboarding/research": what the research found about the user, one editable section per
// research substep. The user confirms who they are first, corrects each section, may add free
// text, and every section is committed in order before the page hands back to the walker.
class OnboardingResearchPage : public QWidget {
    Q_OBJECT
public:
    // Tests hand in their own dictation client; the app's runs otherwise.
    explicit OnboardingResearchPage(QWidget *parent = nullptr, TranscriptionService *dictation = nullptr);
    ~OnboardingResearchPage() override;

    // Tests hand in their own clock (the hook toasts) before the page is shown.
    void setClock(PollClock &clock);

    enum class View { loading, initError, identity, choice, sections };
    View view() const { return m_view; }
    bool isLoading() const { return m_loading; }
    bool isSaving() const { return m_saving; }
    std::optional<QString> bootstrapError() const { return m_bootstrapError; }
    const QList<ResearchSubstepEntry> &sections() const { return m_sections; }
    std::optional<ResearchSectionState::Status> sectionStatus(const QString &id) const;
    ResearchSectionCard *sectionCard(const QString &id) const { return m_cards.value(id); }
    // The last commit failure, shown above Continue until the next press.
    std::optional<QString> commitError() const { return m_commitError; }
    bool offersChoice() const { return m_offerChoice; }
    QWidget *freeTextRoom() const { return m_freeTextGap; }
    QWidget *sharedBox() const { return m_sharedBox; }
    VoiceDictationController *voice() const { return m_voice; }
    TextEditingController *freeText() const { return m_freeText; }
    bool fallbackShown() const { return m_fallbackShown && !m_fallbackDismissed; }
    bool operatesShown() const;
    QString continueLabel() const;
    PrimaryButton *continueButton() const { return m_continue; }
    QPlainTextEdit *freeTextField() const { return m_freeTextField; }
    MicAffordance *mic() const { return m_mic; }
    OnboardingProgressStrip *progressStrip() const { return m_progress; }
    PamperingHookQueue *hooks() const { return m_hooks; }
    OnboardingChromeShell *shell() const { return m_shell; }
    IdentityConfirmationCard *identityCard() const { return m_identityCard; }

    // The picked lines of an edited section: markers ("-", "•", "*") and blanks dropped.
    static QStringList parseBullets(const QString &text);
    // The text first generated for a section: "- " before each candidate's label, one a line.
    static QString generatedText(const SubstepGenerateResult &result);

private:
    QCoro::Task<void> bootstrap();
    QCoro::Task<void> loadSection(ResearchSubstepEntry entry);
    QCoro::Task<void> retrySection(ResearchSubstepEntry entry);
    QCoro::Task<void> submitContextAndProceed(QString text);
    QCoro::Task<void> onContinue();
    void proceedAfterIdentity();
    void chooseAutomatic();
    bool roleOffersChoice() const;
    void syncDictation();
    void loadPendingSections();
    void checkFallbackCondition();
    void goToInterview();
    void navigate(const QString &location, const QVariant &extra = {});
    void start(QCoro::Task<void> task);
    TextEditingController *controllerOf(const QString &id) const;
    std::optional<QString> professionType() const;

    View wantedView() const;
    void rebuild();
    void refresh();
    QWidget *buildLoading();
    QWidget *buildInitError();
    QWidget *buildSections();
    // The parts of the sections view below its title, top to bottom.
    void addSummarySlots(QWidget *box, QVBoxLayout *column);
    void addSectionCards(QWidget *box, QVBoxLayout *column);
    void addSharedNote(QWidget *box, QVBoxLayout *column);
    void addContinue();
    void refreshSections();

    OnboardingWalkerApi m_api;
    TextEditingController *m_freeText = nullptr;
    VoiceDictationController *m_voice = nullptr;
    PamperingHookQueue *m_hooks = nullptr;
    QList<ResearchSubstepEntry> m_sections;
    QHash<QString, ResearchSectionState> m_states;
    std::optional<OperatesCandidates> m_operates;
    bool m_operatesHandled = false;
    WalkerProgress m_progressValue;
    bool m_loading = true;
    std::optional<QString> m_bootstrapError;
    bool m_saving = false;
    std::optional<int> m_savedCount;
    std::optional<IdentityHint> m_hint;
    bool m_identityPending = false;
    bool m_offerChoice = false;
    std::optional<QString> m_commitError;
    bool m_fallbackShown = false;
    bool m_fallbackDismissed = false;
    QSet<QString> m_confirmed;

    View m_view = View::loading;
    bool m_built = false;
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingProgressStrip *m_progress = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_footer = nullptr;
    QVBoxLayout *m_footerColumn = nullptr;
    QVBoxLayout *m_column = nullptr;
    QHash<QString, QPointer<ResearchSectionCard>> m_cards;
    QPointer<IdentityConfirmationCard> m_identityCard;
    QPointer<QLabel> m_summary;
    QPointer<QWidget> m_operatesSlot;
    QPointer<QWidget> m_fallbackCard;
    QPointer<PrimaryButton> m_continue;
    QPointer<QPlainTextEdit> m_freeTextField;
    QPointer<MicAffordance> m_mic;
    QPointer<QWidget> m_freeTextGap;
    QPointer<QWidget> m_sharedBox;
    QPointer<QLabel> m_commitErrorLabel;
};

} // namespace solmek
