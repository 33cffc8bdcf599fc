#pragma once

#include "kit/elegant_button_primary.h"
#include "models/onboarding/onboarding_qa.h"
#include <QPlainTextEdit>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

// The server-driven interview of one onboarding step and substep: asks for the next question,
// posts each answer and asks again until the server says the step is done, then calls
// `onDone` with that reply. Select questions show chips and, when allowed, a box for words of
// the user's own; every other kind a text answer.
// The server keeps all state; questions and options are shown as plain text.
class OnboardingQACard : public QWidget {
    Q_OBJECT
public:
    OnboardingQACard(QString stepId, QString substepId, std::function<void(const QANextResponse &)> onDone = {},
                     QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    bool isSubmitting() const { return m_submitting; }
    std::optional<QString> error() const { return m_error; }
    const std::optional<QANextResponse> &current() const { return m_current; }
    PrimaryButton *continueButton() const { return m_continue; }
    QPlainTextEdit *answerField() const { return m_field; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> fetchNext();
    QCoro::Task<void> submit(QJsonValue answer, QString mode, std::optional<QString> rawContent);
    void rebuild();
    void submitCurrent();
    void addTellMe();

    QString m_stepId;
    QString m_substepId;
    std::function<void(const QANextResponse &)> m_onDone;
    std::optional<QANextResponse> m_current;
    bool m_loading = true;
    bool m_submitting = false;
    std::optional<QString> m_error;
    QStringList m_picked; // in the order chosen
    bool m_tellMeOpen = false;
    QString m_tellMe;
    QVBoxLayout *m_column = nullptr;
    QPointer<PrimaryButton> m_continue;
    QPointer<QPlainTextEdit> m_field;
};

} // namespace solmek
