#pragma once

#include "models/onboarding/onboarding_research_records.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QVBoxLayout;

namespace solmek {

class PrimaryButton;
class TextActionButton;
class TextEditingController;

// Before the research runs: is this the right person? Confirm the hint as it is, or add a few
// words of context first. Hint values are shown as plain text.
class IdentityConfirmationCard : public QWidget {
    Q_OBJECT
public:
    using SubmitContext = std::function<QCoro::Task<void>(QString)>;

    IdentityConfirmationCard(IdentityHint hint, std::function<void()> onConfirm, SubmitContext onSubmitContext,
                             QWidget *parent = nullptr);

    bool isAddingContext() const { return m_addingContext; }
    bool isSubmitting() const { return m_submitting; }
    // The rows shown: label and value.
    QList<QPair<QString, QString>> hintRows() const;
    QPlainTextEdit *contextField() const { return m_field; }

    static QString handleText(const QString &handle);
    static QString websiteText(const QString &website);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void rebuildActions();
    QCoro::Task<void> onSubmitContext();

    IdentityHint m_hint;
    std::function<void()> m_onConfirm;
    SubmitContext m_onSubmitContext;
    bool m_addingContext = false;
    bool m_submitting = false;
    TextEditingController *m_context = nullptr;
    QVBoxLayout *m_actions = nullptr;
    QWidget *m_actionBox = nullptr;
    QPlainTextEdit *m_field = nullptr;
};

} // namespace solmek
