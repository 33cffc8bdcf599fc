#pragma once

#include "features/onboarding_plan/onboarding_page_parts.h"
#include "services/records/onboarding_walker_api.h"
#include "theme/app_theme.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>

class QVariantAnimation;
class QVBoxLayout;

namespace solmek {

class OnboardingChromeShell;
class PollClock;

// What a page standing on the frame gives it: how the page draws its state into the column and
// how it reads that state (its first read, and every "Try again").
struct OnboardingPlanPageHooks {
    // The page's tag for the log line of a read that failed unawaited.
    QString tag;
    std::function<void()> rebuild;
    std::function<QCoro::Task<void>()> bootstrap;
};

struct OnboardingPlanFrameOptions {
    // Whether the top bar offers the onboarding options menu.
    bool showSkip = true;
    OnboardingLook look = OnboardingLook::plan;
    // The page draws its glyphs in the theme's colours when built, so a theme change draws it again.
    bool redrawOnThemeChange = true;
    // The first read starts from the event loop, so that a test's clock is in place before it.
    bool firstReadQueued = true;
    // The hand-back to the walker goes even when the page is no longer shown by then.
    bool returnWhileHidden = false;
};

// A card in the column: a title over a line, in the accent colour unless told otherwise.
struct OnboardingNotice {
    QString title;
    QString text;
    QString name;
    TextStyle titleStyle = AppTheme::labelLarge();
    bool accent = true;
};

// The frame the onboarding plan pages share: the onboarding chrome with the progress strip and
// the skip menu, a centred scrolling column, the skeleton's shimmer, the page's first read with
// its load-error card and "Try again", and the way back to the walker. Served under
// "/onboarding/" a page is a walker step (back button, hand-back after its commit); under
// "/_dev/" it is a bench copy that stays put.
class OnboardingPlanFrame : public QWidget {
    Q_OBJECT
public:
    // Fills `page`, which it serves through `hooks`.
    OnboardingPlanFrame(QWidget *page, QString routePath, OnboardingPlanPageHooks hooks,
                        OnboardingPlanFrameOptions options = {});
    ~OnboardingPlanFrame() override;

    // Draws the page and starts its first read.
    void start();
    // Reads the page again (its "Try again", a conflict's reload).
    void reload();

    // The page's read, as its bootstrap reports it. `beginLoad` marks the page loading, draws it
    // and numbers the read, so that an answer can tell whether a newer read owns the page now;
    // `finishLoad` ends the loading, failed or not, and draws the page.
    int beginLoad();
    bool isNewestLoad(int read) const { return read == m_loadSeq; }
    void finishLoad(std::exception_ptr failure);
    bool isLoading() const { return m_loading; }
    bool hasLoadError() const { return bool(m_loadError); }

    // The step's own write (its commit, activation or acknowledgement). `beginWrite` marks it
    // out (the page draws itself); `finishWrite` ends it and draws the page: when `done`, the
    // step is done and the walker follows after the pause. A read may find the step done too.
    void beginWrite() { m_writing = true; }
    void finishWrite(bool done);
    void setDone() { m_done = true; }
    bool isWriting() const { return m_writing; }
    bool isDone() const { return m_done; }

    void setClock(PollClock &clock) { m_pause.setClock(&clock); }
    PollClock &clock() const { return m_pause.clock(); }

    bool actsAsWalkerStep() const { return m_routePath.startsWith(QLatin1String("/onboarding/")); }
    QVBoxLayout *column() const { return m_body->column(); }
    QWidget *content() const { return m_body->content(); }
    OnboardingChromeShell *shell() const { return m_shell; }
    // Empties the column for the page to fill again.
    void clear() { m_body->clear(); }

    // The skeleton's sweep; it runs only while a skeleton is wanted and the page is shown.
    QVariantAnimation *shimmer() const { return m_shimmer; }
    void setShimmerWanted(bool wanted);

    // A notice card, with `action` under its lines.
    QWidget *notice(const OnboardingNotice &notice, QWidget *action = nullptr) const;
    // The card of a read that failed: `title`, "Check your connection and try again." and
    // "Try again", which reads the page again.
    struct LoadError {
        TextStyle titleStyle = AppTheme::labelLarge();
        bool accent = true;
        QString name = QStringLiteral("loadErrorCard");
    };
    QWidget *loadErrorCard(const QString &title, const LoadError &look);
    QWidget *loadErrorCard(const QString &title) { return loadErrorCard(title, LoadError{}); }

    // After 600 ms, when still shown (or told to go regardless) and a walker step, goes to the
    // walker; a new call replaces a waiting one.
    void returnToWalkerSoon();
    bool isReturning() const { return m_pause.isActive(); }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QCoro::Task<void> goBack();
    void syncShimmer();

    QWidget *m_page;
    QString m_routePath;
    OnboardingPlanPageHooks m_hooks;
    OnboardingPlanFrameOptions m_options;
    bool m_loading = true;
    std::exception_ptr m_loadError;
    int m_loadSeq = 0;
    bool m_writing = false;
    bool m_done = false;
    OnboardingWalkerApi m_walkerApi;
    OnboardingOneShot m_pause{this};
    QVariantAnimation *m_shimmer = nullptr;
    bool m_shimmerWanted = false;
    OnboardingChromeShell *m_shell = nullptr;
    OnboardingPageBody *m_body = nullptr;
};

} // namespace solmek
