#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace solmek {

class CleanButton;
class PageTopBar;
class VerticalOnboardingProvider;

// "/landing/stub": where the prototype onboarding lands everyone it does not hand to the walker.
// Lists what was picked and offers to start over.
class StubLandingPage : public QWidget {
    Q_OBJECT
public:
    explicit StubLandingPage(QWidget *parent = nullptr);

    // A step id made readable: each "_"-separated part capitalised, joined by blanks.
    static QString humanize(const QString &stepId);

    PageTopBar *topBar() const { return m_topBar; }
    CleanButton *resetButton() const { return m_reset; }
    // The rows shown under "WHAT YOU PICKED" as "label: value", or the one line shown instead.
    QStringList shownRows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void bind();
    void rebuild();
    QCoro::Task<void> onReset();

    QPointer<VerticalOnboardingProvider> m_provider;
    bool m_busy = false;
    QStringList m_rows;
    PageTopBar *m_topBar = nullptr;
    QWidget *m_picks = nullptr;
    QVBoxLayout *m_picksColumn = nullptr;
    CleanButton *m_reset = nullptr;
};

} // namespace solmek
