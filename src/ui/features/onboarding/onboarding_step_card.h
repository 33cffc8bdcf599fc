#pragma once

#include "features/onboarding/onboarding_input_field.h"
#include "features/onboarding/onboarding_step_status.h"
#include "models/onboarding/onboarding_config.h"
#include "models/onboarding/onboarding_status.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace solmek {

// One step of the older step flow as a card: the state-tinted icon tile, the title and, while
// the step waits and may be skipped, "Skip"; the description; then what the state calls for —
// the answer field, the notice that the server starts the step itself, or the status chip with
// the step's substeps. Everything it shows comes from its inputs; new inputs change only what
// differs, so the answer field and what was typed into it stay while it stands for the same step.
class OnboardingStepCard : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        OnboardingStep step;
        StepStatus status;
        bool isSubmitting = false;
        std::function<void(const QString &)> onSubmit;
        std::function<void()> onSkip;
        std::function<void()> onRetry;
        // Makes the view shown below a new answer field (the field owns it).
        std::function<QWidget *()> extraContent;
        bool canSubmit = true;
        std::optional<QString> initialValue;
    };

    explicit OnboardingStepCard(Inputs inputs, QWidget *parent = nullptr);

    void setInputs(Inputs inputs);
    const Inputs &inputs() const { return m_inputs; }

    // The substep's title, else its id split at "_" with each part's first letter raised.
    static QString displayTitle(const SubstepStatus &substep);
    // The service picture of the step's icon key, when the provider table knows it.
    static std::optional<QString> stepAsset(const std::optional<QString> &icon);
    // The icon font's glyph of the key (the fallback circle for any other).
    static char32_t stepGlyph(const std::optional<QString> &icon);

    QAbstractButton *skipButton() const { return m_skip; }
    OnboardingInputField *inputField() const { return m_field; }
    OnboardingStepStatus *statusChip() const { return m_chip; }
    QWidget *pendingNotice() const { return m_notice; }
    QWidget *substepList() const { return m_substeps; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    enum class ContentKind { none, notice, input, chip };

    void syncHeader();
    void syncContent();
    void clearContent();
    void buildInput();
    void buildChip();
    ContentKind kindFor(const Inputs &inputs) const;
    // What the chip and its substeps show; equal keys need no rebuild.
    QString chipKey(const Inputs &inputs) const;

    Inputs m_inputs;
    ContentKind m_kind = ContentKind::none;
    QString m_chipKey;
    QString m_fieldStep;
    std::optional<QString> m_fieldInitial;
    bool m_fieldTouched = false;
    bool m_settingField = false;

    QWidget *m_tile = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QAbstractButton *m_skip = nullptr;
    QVBoxLayout *m_content = nullptr;
    QPointer<OnboardingInputField> m_field;
    QPointer<OnboardingStepStatus> m_chip;
    QPointer<QWidget> m_notice;
    QPointer<QWidget> m_substeps;
};

} // namespace solmek
