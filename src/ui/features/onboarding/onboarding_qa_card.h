#pragma once

#include "kit/elegant_button_primary.h"
#include "models/onboarding/onboarding_qa.h"
#include "models/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPair>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace solmek {

class OnboardingBusyButton;
class OnboardingInputField;
class OnboardingOAuthConnectCard;
class OnboardingQAChip;

// The server-driven interview of one onboarding step and substep: asks for the next question,
// posts each answer and asks again until the server says the step is done, then calls
// `onDone` with that reply. Select questions show chips and, when allowed, a box for words of
// the user's own; a question that needs an outside account a connect tile; every other kind
// a text answer. One answer is in flight at a time and every control waits for it.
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
    // The button that sends the shown answer: the footer's for chips, the text field's
    // otherwise; null while none is shown.
    PrimaryButton *continueButton() const;
    QPlainTextEdit *answerField() const;
    OnboardingInputField *inputField() const;
    OnboardingOAuthConnectCard *connectCard() const;
    QList<OnboardingQAChip *> chips() const;
    // The chosen options in the order they were chosen.
    QStringList selectedOptions() const { return m_picked; }

    // "topGoalsForQ3" → "Top goals for q3"; underscores stay.
    static QString humanizeKey(const QString &key);
    // The facts of a done reply that can be shown, in the reply's order: scalars and lists of
    // texts and numbers, as label and value.
    static QList<QPair<QString, QString>> doneFacts(const QANextResponse &reply);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> fetchNext();
    QCoro::Task<void> submit(OrderedJson answer, QString mode, std::optional<QString> rawContent);
    void rebuild();
    void buildQuestion();
    void buildDone();
    void buildTellMe();
    void tapChip(const QString &option);
    bool canContinueWithChips() const;
    // Enables and disables the controls in place for `m_submitting` and the picks.
    void syncControls();

    QString m_stepId;
    QString m_substepId;
    std::function<void(const QANextResponse &)> m_onDone;
    std::optional<QANextResponse> m_current;
    bool m_loading = true;
    bool m_submitting = false;
    std::optional<QString> m_error;
    QStringList m_picked; // in the order chosen; one entry at most for a single choice
    bool m_tellMeOpen = false;
    QString m_tellMe;
    // A typed answer whose post failed, with the question it answered: the retry's question
    // gets it back when it is that same question.
    struct Unsent {
        QString question;
        QString mode;
        QString text;
    };
    std::optional<Unsent> m_unsent;
    QString m_textDraft; // given to the next text field built
    QVBoxLayout *m_column = nullptr;
    QList<QPointer<OnboardingQAChip>> m_chips;
    QPointer<OnboardingBusyButton> m_continue;
    QPointer<OnboardingInputField> m_field;
    QPointer<OnboardingOAuthConnectCard> m_connect;
    QPointer<QWidget> m_tellMeOpener;
    QPointer<QPlainTextEdit> m_tellMeBox;
    QPointer<OnboardingBusyButton> m_send;
    QPointer<QWidget> m_pressed; // the button whose send is in flight: it spins
};

} // namespace solmek
