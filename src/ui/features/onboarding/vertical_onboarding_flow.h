#pragma once

#include "data/vertical_config.h"
#include "models/onboarding/vertical_onboarding_state.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace solmek {

class ChoiceCard;
class OnboardingChromeShell;
class VerticalOnboardingProvider;

// "/onboarding/vertical": the local prototype onboarding. The user picks the kind of portfolio
// they belong to, then answers that vertical's one choice step; nothing goes to the server. With
// the step answered it moves on to the ready page. It follows the root model of the local
// selections and is rebuilt on every change of it.
class VerticalOnboardingFlow : public QWidget {
    Q_OBJECT
public:
    enum class View { loading, verticalChoice, step, finished };

    explicit VerticalOnboardingFlow(QWidget *parent = nullptr);

    // The step still to answer: none without a vertical, for a vertical the configuration does
    // not know, and once the step holds an answer (one that matches no option included).
    static std::optional<VerticalStep> resolveCurrentStep(const VerticalConfig &config,
                                                          const VerticalOnboardingState &state);

    View view() const { return m_view; }
    OnboardingChromeShell *shell() const { return m_shell; }
    // The cards shown, in order.
    const QList<ChoiceCard *> &cards() const { return m_cards; }
    // Whether the cards stand two by two (four options or more).
    bool showsGrid() const { return m_grid; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void bind();
    void rebuild();
    void clearContent();
    struct CardSpec;
    void layoutOptions(const QList<CardSpec> &cards);
    void onBack();
    // With nothing left to answer: on to the ready page after the frame, if still shown.
    void leaveAfterFrame();

    QPointer<VerticalOnboardingProvider> m_provider;
    View m_view = View::loading;
    bool m_leaving = false;
    bool m_grid = false;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_plain = nullptr;
    QWidget *m_spinner = nullptr;
    OnboardingChromeShell *m_shell = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    QList<ChoiceCard *> m_cards;
};

} // namespace solmek
