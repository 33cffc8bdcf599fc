// The update prompts: the rail's pill (optional, forced, hovered with its tooltip), the update
// toast, the download card in each phase and the forced-update blocker.
#include "shot_registry.h"

#include "app/root_scope.h"
#include "kit/toast_queue.h"
#include "services/app/update_service.h"
#include "shell/force_update_gate.h"
#include "shell/left_rail.h"
#include "shell/right_tooltip.h"
#include "shell/update_pill.h"
#include "shell/update_progress_card.h"
#include "shell/update_toast_observer.h"
#include "shell/windows_caption_overlay.h"
#include "theme/app_theme.h"
#include "utils/role_based_navigation.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace solmek::shots {
namespace {

// Each factory puts the shared UpdateService into a chosen state and then builds the real widget
// that shows it. scripted() resets the service at the start and again when the window is
// destroyed, because the single instance would otherwise carry one shot's state into the next. The
// update is published first, then any progress, and the widgets come last so that they start from
// the finished state. Nothing is downloaded here: phases and percentages are published by hand.
const QString kNotes =
    QStringLiteral("Faster start-up, a steadier connection to your inbox, and fixes for the calendar's week view.");

PlatformDownloadDescriptor descriptor()
{
    return {QStringLiteral("https://downloads.solmek.test/solmek/downloads/SolmekSetup.exe"), QStringLiteral("ab")};
}

// The service as the shot needs it; back to its first values when the shot's window goes.
UpdateService &scripted(QWidget *window)
{
    UpdateService &service = UpdateService::instance();
    // The reset comes before anything is published, so a state left by an earlier user of the
    // service cannot show through.
    service.resetForTesting();
    QObject::connect(window, &QObject::destroyed, [] { UpdateService::instance().resetForTesting(); });
    return service;
}

// A plain page background where the shell's frame would be.
class Backdrop : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::bg(this));
    }
};

// The forced flag goes into the published update, not to the rail, so the pill has to take its
// look from the service.
QWidget *railWithPill(QWidget *window, bool forced, bool hovered)
{
    UpdateService &service = scripted(window);
    service.publishAvailableForTesting(UpdateInfo{QStringLiteral("2.5.0"), forced, kNotes, descriptor()});
    auto *scope = new RootScope(window);
    // The scope is attached to the window before the rail is built, so it is already there for
    // code that looks it up during construction. Its parent is the window, which keeps it alive as
    // long as the rail needs it.
    window->setProperty(RoleBasedNavigation::rootScopeProperty, QVariant::fromValue<QObject *>(scope));
    auto *holder = new Backdrop;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *rail = new LeftRail(&scope->scopeContext(), holder);
    row->addWidget(rail);
    // The stretch takes the remaining width, so the rail keeps its own width at the left edge.
    row->addStretch(1);
    if (hovered) {
        // The hover waits until the window has been laid out, since the pill's size and global
        // position are read inside. With the rail as context, the call is dropped if the rail is
        // destroyed first.
        QTimer::singleShot(100, rail, [rail] {
            PillBody *body = rail->updatePill()->body();
            // Dividing by 2.0 keeps the half pixel: a width of 41 gives 20.5.
            const QPointF at(body->width() / 2.0, body->height() / 2.0);
            QEnterEvent enter(at, at, body->mapToGlobal(at));
            // sendEvent() delivers at once and does not take ownership, so the event may live on
            // the stack. By the next line the pill has handled the enter, and the tooltip is shown
            // directly without waiting for its own timing.
            QCoreApplication::sendEvent(body, &enter);
            if (RightTooltip *tip = RightTooltip::of(body))
                tip->showNow();
        });
    }
    return holder;
}

QWidget *toast(QWidget *window)
{
    // Both the toast queue and the service are shared, so this shot clears the queue at the start
    // and again when its window goes.
    ToastQueue::instance()->clear();
    UpdateService &service = scripted(window);
    // Found before the shell appeared: the observer announces it after its first frame.
    service.publishAvailableForTesting(UpdateInfo{QStringLiteral("2.5.0"), false, kNotes, descriptor()});
    auto *holder = new Backdrop;
    // The observer is a child of the holder and needs no pointer here; it is destroyed together
    // with it.
    new UpdateToastObserver(holder);
    QObject::connect(window, &QObject::destroyed, [] { ToastQueue::instance()->clear(); });
    return holder;
}

// The progress is published after the update it belongs to, and the card is created last, directly
// in the requested phase.
QWidget *card(QWidget *window, const UpdateProgress &progress)
{
    UpdateService &service = scripted(window);
    service.publishAvailableForTesting(UpdateInfo{QStringLiteral("2.5.0"), false, kNotes, descriptor()});
    service.publishProgressForTesting(progress);
    auto *holder = new Backdrop;
    new UpdateProgressCard(holder);
    return holder;
}

// Without an info the block is published with no update details at all, so the gate must manage
// without a version or notes. Progress follows in both cases.
QWidget *blocker(QWidget *window, const std::optional<UpdateInfo> &info, const UpdateProgress &progress)
{
    UpdateService &service = scripted(window);
    if (info)
        service.publishAvailableForTesting(*info);
    else
        service.publishForceUpdateForTesting();
    service.publishProgressForTesting(progress);
    // The label takes the place of the page that the gate covers. Each wrapper receives the next
    // one in its constructor, with the caption overlay outermost.
    return new WindowsCaptionOverlay(new ForceUpdateGate(new QLabel(QStringLiteral("page"))));
}

// A call without arguments uses the usual notes, while passing nullopt gives a forced update that
// has a version but no notes.
UpdateInfo forced(std::optional<QString> notes = kNotes)
{
    return UpdateInfo{QStringLiteral("2.5.0"), true, std::move(notes), descriptor()};
}

} // namespace

SOLMEK_SHOT(
    "update-pill-optional", [](QWidget *w) { return railWithPill(w, false, false); }, QSize(360, 640), 300);
SOLMEK_SHOT(
    "update-pill-forced", [](QWidget *w) { return railWithPill(w, true, false); }, QSize(360, 640), 300);
SOLMEK_SHOT(
    "update-pill-hovered", [](QWidget *w) { return railWithPill(w, false, true); }, QSize(360, 640), 400);
SOLMEK_SHOT("update-toast", &toast, QSize(900, 360), 600);
SOLMEK_SHOT(
    "update-card-downloading", [](QWidget *w) { return card(w, UpdateProgress::downloading(0.42)); }, QSize(520, 320),
    300);
SOLMEK_SHOT(
    "update-card-ready", [](QWidget *w) { return card(w, UpdateProgress::readyToInstall()); }, QSize(520, 360), 300);
SOLMEK_SHOT(
    "update-card-failed",
    [](QWidget *w) {
        return card(w, UpdateProgress::error(QStringLiteral("File verification failed. Please try again.")));
    },
    QSize(520, 360), 300);
SOLMEK_SHOT(
    "update-blocker", [](QWidget *w) { return blocker(w, forced(), UpdateProgress::idle()); }, QSize(900, 640), 300);
// With nullopt the blocker takes the branch that publishes no update info, unlike the shot before
// it.
SOLMEK_SHOT(
    "update-blocker-no-version", [](QWidget *w) { return blocker(w, std::nullopt, UpdateProgress::idle()); },
    QSize(900, 640), 300);
// The fraction 0.125 is 12.5 per cent, which lies between two whole figures and so shows how the
// progress text deals with it. The notes are left out here too.
SOLMEK_SHOT(
    "update-blocker-downloading",
    [](QWidget *w) { return blocker(w, forced(std::nullopt), UpdateProgress::downloading(0.125)); }, QSize(900, 640),
    300);
SOLMEK_SHOT(
    "update-blocker-ready", [](QWidget *w) { return blocker(w, forced(), UpdateProgress::readyToInstall()); },
    QSize(900, 700), 300);

} // namespace solmek::shots
