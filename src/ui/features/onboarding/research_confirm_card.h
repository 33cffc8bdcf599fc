#pragma once

#include "features/composer/api.h"
#include "features/onboarding/pampering_hook_strip.h"
#include "features/onboarding/research_parts.h"
#include "kit/elegant_button_primary.h"
#include "models/onboarding/onboarding_walker_records.h"
#include "services/records/onboarding_walker_api.h"
#include <QPlainTextEdit>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class TextEditingController;
class VoiceDictationController;
class TranscriptionService;

// The research substep inline in the walker: what the research found, as chips to keep or drop,
// free text (typed or dictated), and the commit. The walker hands research substeps to the
// research page after its first frame, so the card asks for its research only once it has been
// shown for a frame and is still where it was shown; routed away by then it sends nothing.
class ResearchConfirmCard : public QWidget {
    Q_OBJECT
public:
    // Tests hand in their own dictation client; the app's runs otherwise.
    ResearchConfirmCard(QString moduleId, QString substepId, QString title, std::optional<QString> description,
                        std::function<void()> onDone, QWidget *parent = nullptr,
                        TranscriptionService *dictation = nullptr);
    ~ResearchConfirmCard() override;

    const QString &title() const { return m_title; }
    bool isLoading() const { return m_loading; }
    bool isCommitting() const { return m_committing; }
    std::optional<QString> error() const { return m_error; }
    const QSet<QString> &picked() const { return m_picked; }
    QList<CandidateChip *> chips() const;
    PrimaryButton *continueButton() const { return m_continue; }
    QPlainTextEdit *freeTextField() const { return m_field; }
    MicAffordance *mic() const { return m_mic; }
    VoiceDictationWaveform *waveform() const { return m_wave; }
    PamperingHookStrip *hookStrip() const { return m_hooks; }
    VoiceDictationController *voice() const { return m_voice; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> fetch();
    QCoro::Task<void> commit();
    void onVoiceChanged();
    void rebuild();
    QWidget *buildBody(QWidget *parent);

    QString m_moduleId;
    QString m_substepId;
    QString m_title;
    std::optional<QString> m_description;
    std::function<void()> m_onDone;
    OnboardingWalkerApi m_api;
    TextEditingController *m_freeText = nullptr;
    VoiceDictationController *m_voice = nullptr;
    std::optional<QString> m_lastVoiceError;
    QSet<QString> m_picked;
    std::optional<SubstepGenerateResult> m_result;
    std::optional<QString> m_error;
    bool m_loading = true;
    bool m_committing = false;
    bool m_fetchScheduled = false;
    bool m_waveShown = false;
    std::optional<QString> m_shownAt;
    QVBoxLayout *m_column = nullptr;
    QPointer<PrimaryButton> m_continue;
    QPointer<QPlainTextEdit> m_field;
    QPointer<MicAffordance> m_mic;
    QPointer<VoiceDictationWaveform> m_wave;
    QPointer<PamperingHookStrip> m_hooks;
    TranscriptionService *m_dictation = nullptr;
};

} // namespace solmek
