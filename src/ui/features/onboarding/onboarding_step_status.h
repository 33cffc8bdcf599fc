#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractButton;

namespace solmek {

enum class OnboardingStepStatusType { processing, completed, failed, skipped };

// The chip under a step card: the state's mark and its line in a tinted box; a failed step
// also carries "Retry" and "Skip" of equal width when it is given their actions.
class OnboardingStepStatus : public QWidget {
    Q_OBJECT
public:
    static OnboardingStepStatus *processing(const QString &message, QWidget *parent = nullptr);
    static OnboardingStepStatus *completed(const QString &message, QWidget *parent = nullptr);
    static OnboardingStepStatus *failed(const QString &message, std::function<void()> onRetry,
                                        std::function<void()> onSkip, QWidget *parent = nullptr);
    static OnboardingStepStatus *skipped(const QString &message, QWidget *parent = nullptr);

    OnboardingStepStatusType type() const { return m_type; }
    QString message() const { return m_message; }
    QAbstractButton *retryButton() const { return m_retry; }
    QAbstractButton *skipButton() const { return m_skip; }

    // The box's fill, border and text colours for a type.
    static QColor fillFor(OnboardingStepStatusType type, const QWidget *context);
    static QColor borderFor(OnboardingStepStatusType type, const QWidget *context);
    static QColor textFor(OnboardingStepStatusType type, const QWidget *context);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OnboardingStepStatus(OnboardingStepStatusType type, QString message, std::function<void()> onRetry,
                         std::function<void()> onSkip, QWidget *parent);

    OnboardingStepStatusType m_type;
    QString m_message;
    QAbstractButton *m_retry = nullptr;
    QAbstractButton *m_skip = nullptr;
};

} // namespace solmek
