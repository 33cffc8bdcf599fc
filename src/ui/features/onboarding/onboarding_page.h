#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QStackedWidget;
class QVBoxLayout;

namespace solmek {

class GlyphButton;
class OnboardingProgress;
class OnboardingProvider;
class OnboardingStepCard;
class PollClock;

// What the step-card onboarding page shows: the bar with its options menu, then the loading
// view, the error view, or the progress header over the one step card (or the all-complete
// card). It follows the provider's notifications and leaves for the summary once the server
// reports the onboarding complete.
class OnboardingPageContent : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPageContent(QWidget *parent = nullptr);

    void setProvider(OnboardingProvider *provider);

    GlyphButton *optionsButton() const { return m_options; }
    OnboardingProgress *progressHeader() const { return m_progress; }
    OnboardingStepCard *stepCard() const;
    QWidget *allCompleteCard() const { return m_allComplete; }
    QWidget *loadingView() const { return m_loading; }
    QWidget *errorView() const { return m_error; }

private:
    enum class View { loading, error, content };

    void rebuild();
    void showView(View view);
    void syncError(const QString &text);
    void syncContent();
    void syncStepArea();
    void clearStepArea();
    void scheduleSummary();
    void navigate(const QString &location);
    void showOverflowMenu();
    QCoro::Task<void> handleSubmitInput(QString stepId, QString input);
    QCoro::Task<void> handleSkip(QString stepId);
    QCoro::Task<void> handleRetry(QString stepId);
    QCoro::Task<void> dontShowAgain();
    void toast(const QString &fallback);

    QPointer<OnboardingProvider> m_provider;
    GlyphButton *m_options = nullptr;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_contentView = nullptr;
    QVBoxLayout *m_column = nullptr;
    QString m_errorText;
    OnboardingProgress *m_progress = nullptr;
    QString m_progressKey;
    QPointer<OnboardingStepCard> m_card;
    QPointer<QWidget> m_allComplete;
    // The move to the summary is scheduled once; any move away ends what is still scheduled.
    bool m_summaryScheduled = false;
    bool m_left = false;
};

// The page of "/onboarding": the older onboarding in which the server runs a sequence of steps
// and the user answers, skips or retries the one shown. One provider per visit, made at the
// first show and disposed with the page.
class OnboardingPage : public QWidget {
    Q_OBJECT
public:
    explicit OnboardingPage(QWidget *parent = nullptr);
    ~OnboardingPage() override;

    // Tests move time themselves; the system clock otherwise. Set before the page is shown.
    void setClock(PollClock &clock);

    OnboardingProvider *provider() const;
    OnboardingPageContent *content() const { return m_content; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    PollClock *m_clock = nullptr;
    OnboardingPageContent *m_content = nullptr;
    QPointer<OnboardingProvider> m_provider;
};

} // namespace solmek
