#pragma once

#include "services/records/onboarding_walker_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

#include <memory>

class QVariantAnimation;
class QVBoxLayout;

namespace solmek {

class OnboardingChromeShell;
class PollClock;

// The frame the onboarding plan pages share: the onboarding chrome with the progress strip and
// the skip menu, a centred scrolling column, the skeleton's shimmer and the way back to the
// walker. Served under "/onboarding/" a page is a walker step (back button, hand-back after its
// commit); under "/_dev/" it is a bench copy that stays put.
class OnboardingPlanFrame : public QWidget {
    Q_OBJECT
public:
    // `showSkip`: whether the top bar offers the onboarding options menu.
    explicit OnboardingPlanFrame(QString routePath, QWidget *parent = nullptr, bool showSkip = true);
    ~OnboardingPlanFrame() override;

    void setClock(PollClock &clock) { m_clock = &clock; }
    PollClock &clock() const;

    bool actsAsWalkerStep() const { return m_routePath.startsWith(QLatin1String("/onboarding/")); }
    QVBoxLayout *column() const { return m_column; }
    QWidget *content() const { return m_content; }
    OnboardingChromeShell *shell() const { return m_shell; }
    // Empties the column for the page to fill again.
    void clear();

    // The skeleton's sweep; it runs only while a skeleton is wanted and the page is shown.
    QVariantAnimation *shimmer() const { return m_shimmer; }
    void setShimmerWanted(bool wanted);

    // After 600 ms, when still shown and a walker step, goes to the walker; a new call replaces
    // a waiting one.
    void returnToWalkerSoon();
    bool isReturning() const { return bool(m_pause); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QCoro::Task<void> goBack();
    void syncShimmer();

    QString m_routePath;
    OnboardingWalkerApi m_walkerApi;
    PollClock *m_clock = nullptr;
    std::unique_ptr<QObject> m_pause;
    QVariantAnimation *m_shimmer = nullptr;
    bool m_shimmerWanted = false;
    OnboardingChromeShell *m_shell = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
};

} // namespace solmek
