#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QScrollArea;

namespace solmek {

class ModulePickerCard;
class OnboardingChromeShell;
struct SubstepResult;

// "/onboarding/module-picker": the picker card in the onboarding chrome. Its answer is saved as
// module "module-picker", substep "picker", then the walker reads what comes next. While saving,
// the card takes no input; a failed save gives it back with every tick and note.
class ModulePickerPage : public QWidget {
    Q_OBJECT
public:
    explicit ModulePickerPage(QWidget *parent = nullptr);
    ~ModulePickerPage() override;

    ModulePickerCard *card() const { return m_card; }
    OnboardingChromeShell *shell() const { return m_shell; }
    bool isCommitting() const { return m_committing; }

    static QString failedText() { return QStringLiteral("Couldn't save your selections. Please try again."); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCoro::Task<void> onCommit(SubstepResult result);
    void setCommitting(bool committing);

    OnboardingWalkerApi m_api;
    bool m_committing = false;
    OnboardingChromeShell *m_shell = nullptr;
    ModulePickerCard *m_card = nullptr;
};

} // namespace solmek
