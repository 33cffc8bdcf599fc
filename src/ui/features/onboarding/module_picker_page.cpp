/*
 * Shows the module picker card on a scrollable page inside the onboarding chrome, and turns its
 * answer into a backend commit followed by navigation. The card's callback starts onCommit, which
 * blocks the card's input through an event filter while the request runs, then goes to the walker
 * route. A failed commit lifts the block and shows a toast, so the same card can be used again.
 * m_committing is both the guard against a second commit and the condition the filter tests.
 */
#include "features/onboarding/module_picker_page.h"

#include "features/onboarding/module_picker_card.h"
#include "features/onboarding/onboarding_progress_strip.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kPadH = 32;
constexpr int kPadV = 40;
constexpr int kMaxWidth = 720;

// Lists user input only, so paint, layout and timer events still reach the card while it is
// blocked.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: return true;
    default: return false;
    }
}

} // namespace

ModulePickerPage::ModulePickerPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("modulePickerPage"));
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("modulePickerBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(kPadH, kPadV, kPadH, kPadV);
    const SubstepDescriptor descriptor{QStringLiteral("module-picker"), QStringLiteral("picker"),
                                       SubstepAnswerType::multiSelect, QJsonObject()};
    m_card = new ModulePickerCard(
        descriptor,
        [this](const SubstepResult &result) {
            runDetached(onCommit(result), this, QStringLiteral("ModulePickerPage"));
        },
        holder);
    m_card->setMaximumWidth(kMaxWidth);
    // Centred, as wide as the page allows up to its maximum.
    centre->addStretch(1);
    // With 1020 px to share, the 1:100:1 stretch offers the card 1000; its maximum cuts that to
    // 720 and the side stretches take about 150 each.
    centre->addWidget(m_card, 100, Qt::AlignTop);
    centre->addStretch(1);
    scroll->setWidget(holder);

    OnboardingChromeShell::Inputs inputs;
    inputs.child = scroll;
    inputs.progressStrip = new OnboardingProgressStrip(std::optional<OnboardingWalkerApi>());
    inputs.showBack = false;
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

ModulePickerPage::~ModulePickerPage() = default;

bool ModulePickerPage::eventFilter(QObject *watched, QEvent *event)
{
    if (m_committing && isInput(event->type()))
        return true;
    return QWidget::eventFilter(watched, event);
}

void ModulePickerPage::setCommitting(bool committing)
{
    m_committing = committing;
    // Every part of the card, the rows it made since too: nothing in it takes input meanwhile.
    const QList<QWidget *> parts = m_card->findChildren<QWidget *>();
    // Removing a filter that was never installed does nothing, so widgets created during the
    // commit are harmless here.
    for (QWidget *w : parts) {
        if (committing)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
    }
    // findChildren leaves out the card itself, so it needs its own call.
    if (committing)
        m_card->installEventFilter(this);
    else
        m_card->removeEventFilter(this);
}

// The result is taken by value so the coroutine keeps its own copy across the suspension.
QCoro::Task<void> ModulePickerPage::onCommit(SubstepResult result)
{
    if (m_committing)
        co_return;
    // The page can be destroyed while the commit is awaited, so members are touched after it only
    // once this pointer is checked.
    QPointer<ModulePickerPage> self(this);
    setCommitting(true);
    try {
        auto commit =
            m_api.commitSubstep(result.wireOutputs(), QStringLiteral("module-picker"), QStringLiteral("picker"));
        co_await std::move(commit);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[ModulePickerPage] commit failed: ") + QString::fromUtf8(e.what());
        if (!self)
            co_return;
        setCommitting(false);
        if (UiHost *host = UiHost::instance())
            host->showToast(ToastRequest{failedText(), std::nullopt, ToastVariant::error, 4000, {}, std::nullopt});
        co_return;
    }
    // On success the block stays on, so the card cannot commit again while the route changes.
    if (!self)
        co_return;
    const QString walker = QStringLiteral("/onboarding/walker");
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(walker);
    else if (UiHost *host = UiHost::instance())
        host->go(walker);
}

} // namespace solmek
