/*
 * Shows one pending action, found by its id, and lets the user approve it, decline it, ask for new
 * text or fetch its media. The loading flag, the error and the loaded record decide what rebuild()
 * puts into the scroll area, while the submitting and downloading flags reach the controls through
 * refreshBusy(). A decision blocks further decisions, calls the service, publishes the decided
 * record to the feed, then reloads the page. The work runs in coroutines that may outlive the
 * page, so they hold a QPointer to it and test that before touching members after a wait. Controls
 * are replaced at each rebuild, so keyboard focus is parked on the scroll area and handed back
 * afterwards.
 */
#include "features/pending_actions/pending_action_detail_page.h"
#include "app/core_services.h"
#include "app/record_feeds.h"

#include "features/pending_actions/pending_action_post_view.h"
#include "features/pending_actions/pending_action_prompt_bar.h"
#include "features/pending_actions/pending_action_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/painted_glyph.h"
#include "kit/shimmer_loader.h"
#include "platform/ui_host.h"
#include "platform/url_scheme_handler.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/http/dio_exception.h"
#include "services/pending_actions/pending_actions_api.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"
#include "widgets/mixins/single_entity_screen_context.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace B = PendingActionBlocks;

namespace {

// A free function, because it runs while the base class is still being constructed and no member
// exists yet. The constructor later finds the scroll area by its object name and the prompt bar by
// its type, so renaming the former here breaks that lookup.
QWidget *makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("pendingActionBody"));
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *scroll = new QScrollArea(body);
    scroll->setObjectName(QStringLiteral("pendingActionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The stretch gives spare height to the scroll area, which keeps the prompt bar at the bottom,
    // outside the scrolled content.
    layout->addWidget(scroll, 1);
    auto *bar = new PendingActionPromptBar(body);
    layout->addWidget(bar);
    return body;
}

// A free name in `dir` for `name`: the name itself, else "stem (1).ext", "stem (2).ext" ...
QString freePath(const QDir &dir, const QString &name)
{
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Only the last dot splits the name, and a leading dot does not count: "a.tar.gz" becomes
    // "a.tar (1).gz", while ".env" has its dot at 0 and becomes ".env (1)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int i = 1;; ++i) {
        const QString candidate = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(i).arg(ext));
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Whether a press on `target` lands on a control: a button, a slider, or a widget that takes
// the focus by a click (a field's viewport stands for its field).
bool isControl(QWidget *target, const QWidget *pageScroll)
{
    QWidget *w = target;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget()); area && area->viewport() == w)
        w = area;
    // A scroll area takes focus by a click by default, so without this exception a press on the
    // empty page would count as a press on a control and would not end the editing.
    if (w == pageScroll)
        return false;
    // Tested by type first, so that a button or slider counts even when its focus policy refuses
    // clicks.
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSlider *>(w))
        return true;
    return (w->focusPolicy() & Qt::ClickFocus) != 0;
}

bool isHttpUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

// Delegates so that the keyboard action is a finished object before the base class is built: its
// actions are part of the inputs handed to that base.
PendingActionDetailPage::PendingActionDetailPage(CoreServices &services, const QString &id, QWidget *parent)
    : PendingActionDetailPage(services, id, HideKeyboardAction(QStringLiteral("pendingActionHideKeyboard")), parent)
{
}

PendingActionDetailPage::PendingActionDetailPage(CoreServices &services, const QString &id, HideKeyboardAction keyboard,
                                                 QWidget *parent)
    : AppScaffold(
          [&] {
              Inputs inputs;
              inputs.title = QStringLiteral("Approval Required");
              inputs.body = makeBody();
              inputs.showBack = true;
              inputs.scrollable = false;
              inputs.actions = keyboard.actions();
              return inputs;
          }(),
          parent),
      m_id(id),
      m_feed(services.feeds().pendingActions)
{
    setObjectName(QStringLiteral("pendingActionDetailPage"));
    // Attached here rather than in the inputs, since the signal and methods it is given need a
    // constructed page.
    keyboard.attach(this, &PendingActionDetailPage::promptFocusChanged, &PendingActionDetailPage::promptHasFocus,
                    &PendingActionDetailPage::dismissKeyboard);
    // Both pointers must be set before the first load starts, because rebuild() and refreshBusy()
    // use them without a null test.
    m_scroll = inputs().body->findChild<QScrollArea *>(QStringLiteral("pendingActionScroll"));
    m_promptBar = inputs().body->findChild<PendingActionPromptBar *>();
    connect(m_promptBar, &PendingActionPromptBar::sendRequested, this, [this] { start(requestNewCopy()); });
    connect(m_promptBar, &PendingActionPromptBar::focusChanged, this, [this](bool focus) {
        // Passes on changes only, so a repeated report of the same state emits nothing.
        if (m_promptHasFocus == focus)
            return;
        m_promptHasFocus = focus;
        Q_EMIT promptFocusChanged(focus);
    });
    // Offers the loaded record as screen context. The callback holds the page weakly and gives
    // nothing until a record has arrived; after a failed reload it still gives the earlier one.
    m_screenContext =
        new SingleEntityScreenContext(this, QStringLiteral("pending_actions.detail"),
                                      [page = QPointer<PendingActionDetailPage>(this)]() -> std::optional<QJsonObject> {
                                          if (!page || !page->m_pendingAction)
                                              return std::nullopt;
                                          return page->serialize(*page->m_pendingAction);
                                      });
    m_screenContext->setContextTitle(QStringLiteral("This approval"));
    // Presses on the body land on whichever widget is under the pointer, rebuilt at every load;
    // the application's filter sees them all.
    qApp->installEventFilter(this);
    // Comes last because a QCoro task runs at once up to its first wait: the skeleton is built
    // inside this call and needs the members set above.
    start(loadPendingAction());
}

// Ends text editing when the user presses on the page's background. The event is passed on in
// either case, so the press still reaches its target.
bool PendingActionDetailPage::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of the whole application, so the cheap type test comes first.
    // Windows that are not widgets get mouse presses too, and the widget test is what makes the
    // cast below valid.
    if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
        return AppScaffold::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    QWidget *body = inputs().body;
    QWidget *focused = QApplication::focusWidget();
    // Acts only if the focus is inside this page and the press is inside its body, so presses
    // elsewhere in the window, or edits in another page, are left alone.
    if (body && focused && isAncestorOf(focused) && (target == body || body->isAncestorOf(target)) &&
        !isControl(target, m_scroll))
        dismissKeyboard();
    return AppScaffold::eventFilter(watched, event);
}

// The application's event filter needs no removal here, as Qt drops a destroyed object from its
// filters.
PendingActionDetailPage::~PendingActionDetailPage() = default;

// Loading outranks an error, in the same order as rebuild() tests them; the two must agree for
// this to report what is on screen.
PendingActionDetailPage::Shown PendingActionDetailPage::shown() const
{
    if (m_isLoading)
        return Shown::skeleton;
    return m_error ? Shown::error : Shown::content;
}

// Reduces the record to a few identifying fields and leaves out missing or null ones. With a
// status of "PENDING" and a null title, the result holds the id and the status but no title key.
// The id comes from the page, not from the record.
QJsonObject PendingActionDetailPage::serialize(const QJsonObject &action) const
{
    QJsonObject out{{QStringLiteral("id"), m_id}};
    for (const QString &key : {QStringLiteral("actionType"), QStringLiteral("platform"), QStringLiteral("status"),
                               QStringLiteral("title")}) {
        const QJsonValue v = action.value(key);
        if (!v.isUndefined() && !v.isNull())
            out.insert(key, v);
    }
    return out;
}

// The focused widget may belong to another part of the application, so it loses focus only when it
// lies within this page.
void PendingActionDetailPage::dismissKeyboard()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void PendingActionDetailPage::start(QCoro::Task<void> task)
{
    runDetached(std::move(task), this, QStringLiteral("PendingActionDetail"));
}

QCoro::Task<void> PendingActionDetailPage::loadPendingAction()
{
    // The members may be gone once the fetch below returns; this pointer is what tells.
    QPointer<PendingActionDetailPage> guard(this);
    // The flags are set before the first rebuild so that it draws the skeleton. The old record is
    // not cleared, and stays in place if the fetch fails, though the error view then covers it.
    m_isLoading = true;
    m_error.reset();
    // A reload starts the decision draft's choice afresh.
    m_decisionDraft.clear();
    rebuild();
    std::optional<QJsonObject> loaded;
    try {
        auto fetch = PendingActionsApi::fetch(this, m_id);
        loaded = co_await std::move(fetch);
    } catch (...) {
        // Whatever was thrown ends as an empty result, which leads to the one error text below.
        loaded.reset();
    }
    if (!guard)
        co_return;
    if (loaded) {
        m_pendingAction = *loaded;
        // The email draft is filled before the rebuild below, so that it is ready when the view is
        // built.
        if (B::viewFor(*loaded) == PendingActionView::emailReply)
            PendingActionTypedViews::seedEmailDraft(*loaded, m_emailDraft);
    } else
        m_error = QStringLiteral("Failed to load pending action");
    m_isLoading = false;
    rebuild();
}

void PendingActionDetailPage::rebuild()
{
    // These lists refer to controls of the column about to go. The builders called below fill them
    // again with the new ones.
    m_tracked.clear();
    m_busyWatchers.clear();
    // A rebuild takes the focused control away; keep the keyboard user in the content rather
    // than let focus fall to whatever comes next in the window, and hand it to the control's
    // successor afterwards.
    QWidget *focused = QApplication::focusWidget();
    // The scroll area itself counts as content, so focus parked there by an earlier call is
    // recognised and stays parked.
    const bool focusInContent = focused && (focused == m_scroll || m_scroll->isAncestorOf(focused));
    if (focusInContent)
        parkFocus(focused);
    // Must follow the parking above: once the old column is taken out, its focused control can no
    // longer be found inside the scroll area.
    QWidget *old = m_scroll->takeWidget();
    if (old) {
        old->hide();
        // Deleted later because this can run inside a click on a button of the old column: "Try
        // Again" starts a load, which comes here before its first wait while the button's handler
        // is still running.
        old->deleteLater();
    }
    auto *column = new QWidget;
    column->setObjectName(QStringLiteral("pendingActionColumn"));
    auto *layout = new QVBoxLayout(column);
    const int inset = PendingActionStyle::pageInset;
    layout->setContentsMargins(inset, inset, inset, inset);
    if (m_isLoading)
        m_content = buildSkeleton();
    else if (m_error)
        m_content = buildErrorState();
    else
        m_content = buildContent();
    // As wide as the page allows up to the cap, centred: an aligned widget would keep to its
    // size hint and wrapped texts would lose their height for the width.
    m_content->setMaximumWidth(PendingActionStyle::contentMaxWidth);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The lopsided stretch gives the content nearly the whole width: of 1002 pixels it gets about
    // 1000 and the sides 1 each. Once the content reaches its maximum width, the two sides share
    // the rest equally and centre it.
    row->addWidget(m_content, 1000);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    m_scroll->setWidget(column);
    // The scroll area fills what it is given; the page's background shows through.
    column->setAutoFillBackground(false);
    // New buttons get their press handlers here, not when they are built. It also carries a busy
    // state across the rebuild and gives parked focus back.
    refreshBusy();
}

// Remembers the focused control and moves focus to the scroll area. The object name is kept as
// well, because a rebuild destroys the control and its successor can then be found only by name.
void PendingActionDetailPage::parkFocus(QWidget *focused)
{
    // Parking again while focus still rests on the scroll area keeps the first memory. Pressing
    // Approve parks that button; the reload that follows calls this with the scroll area, and the
    // button must not be forgotten.
    if (!m_focusParked || focused != m_scroll) {
        m_parkedFocus = focused == m_scroll ? nullptr : focused;
        m_parkedFocusName = m_parkedFocus ? m_parkedFocus->objectName() : QString();
    }
    m_focusParked = true;
    m_scroll->setFocus(Qt::OtherFocusReason);
}

// Tries the remembered control, then one of the same name, then, if allowed, the first tab stop.
// When none fits, the parking stays in force so that a later call can try again.
void PendingActionDetailPage::returnParkedFocus(bool allowFallback)
{
    // If the user has moved focus elsewhere meanwhile, it is not pulled back.
    if (!m_focusParked || !m_scroll->hasFocus())
        return;
    QWidget *column = m_scroll->widget();
    if (!column)
        return;
    const auto usable = [column](QWidget *w) {
        // Visibility is judged relative to the column, since the page itself may not be on screen.
        // The ancestor test rejects a control of the old column that awaits deletion.
        return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(column) &&
               column->isAncestorOf(w);
    };
    QWidget *target = usable(m_parkedFocus) ? m_parkedFocus.data() : nullptr;
    const QList<QWidget *> children = column->findChildren<QWidget *>();
    if (!target && !m_parkedFocusName.isEmpty()) {
        for (QWidget *child : children) {
            if (child->objectName() == m_parkedFocusName && usable(child)) {
                target = child;
                break;
            }
        }
    }
    if (!target && allowFallback)
        target = firstTabStop(column);
    if (!target)
        return;
    m_focusParked = false;
    m_parkedFocus.clear();
    m_parkedFocusName.clear();
    target->setFocus(Qt::TabFocusReason);
}

// Gives the view builders a way to register a button. Its text and glyph at that moment are stored
// as the idle look, so they must be set before registering; the action is only stored, and
// refreshBusy() installs it.
B::BusyTracker PendingActionDetailPage::tracker()
{
    return {[this](ElegantButtonBase *button, std::function<void()> action, QString busyLabel, bool downloads) {
        m_tracked.append({button, std::move(action), button->text(), std::move(busyLabel), button->glyph(), downloads});
    }};
}

void PendingActionDetailPage::refreshBusy()
{
    // A focused control that turns busy is disabled, and Qt would hand focus to whatever comes
    // next in the window (the shell's menu): keep it on the content meanwhile and give it back.
    QWidget *focused = QApplication::focusWidget();
    const bool busy = m_isSubmitting || m_isDownloading;
    if (busy && focused && focused != m_scroll && m_scroll->isAncestorOf(focused))
        parkFocus(focused);
    for (const Tracked &t : std::as_const(m_tracked)) {
        if (!t.button)
            continue;
        // Submitting and downloading are separate: during a download the decision buttons stay
        // usable, and the other way round.
        const bool busy = t.downloads ? m_isDownloading : m_isSubmitting;
        // An empty handler is what keeps a busy button from starting its action a second time.
        t.button->setOnPressed(busy ? std::function<void()>() : t.action);
        t.button->setText(busy && !t.busyLabel.isEmpty() ? t.busyLabel : t.idleLabel);
        if (t.downloads)
            t.button->setGlyph(busy ? Glyph::loaderCircle : t.idleGlyph);
    }
    // Watchers hear about submitting alone; a download does not change them.
    for (const auto &[widget, apply] : std::as_const(m_busyWatchers)) {
        if (widget)
            apply(m_isSubmitting);
    }
    m_promptBar->setBusy(m_isSubmitting);
    // While something is busy the fallback is withheld, so focus waits on the scroll area for its
    // own control instead of jumping to the first one that is free.
    returnParkedFocus(!busy);
    Q_EMIT busyChanged();
}

void PendingActionDetailPage::setSubmitting(bool submitting)
{
    m_isSubmitting = submitting;
    refreshBusy();
}

QWidget *PendingActionDetailPage::buildSkeleton()
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pendingActionSkeleton"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    layout->addWidget(new ShimmerLoader(160, 20, AppTheme::radiusSmall));
    layout->addWidget(new ShimmerLoader(std::nullopt, 14, AppTheme::radiusSmall));
    layout->addWidget(new ShimmerLoader(std::nullopt, 14, AppTheme::radiusSmall));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    buttons->addWidget(new ShimmerLoader(std::nullopt, 44, AppTheme::radiusMenu));
    buttons->addWidget(new ShimmerLoader(std::nullopt, 44, AppTheme::radiusMenu));
    layout->addLayout(buttons);
    content->setMinimumWidth(PendingActionStyle::contentMaxWidth / 2);
    QWidget *c = B::card(content);
    c->setObjectName(QStringLiteral("pendingActionSkeleton"));
    return c;
}

QWidget *PendingActionDetailPage::buildErrorState()
{
    const PendingActionStyle style = PendingActionStyle::forWidget(this);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("pendingActionError"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, AppTheme::space24 * 3, 0, 0);
    layout->setSpacing(AppTheme::space12);
    auto *glyph = new PaintedGlyph(Glyph::circleAlert, 40, style.errorInk, content);
    layout->addWidget(glyph, 0, Qt::AlignHCenter);
    auto *text = B::textLabel(m_error.value_or(QStringLiteral("Something went wrong")), true, false, content);
    text->setObjectName(QStringLiteral("pendingActionErrorText"));
    // Full width, centred within: an aligned label that wraps keeps the height of one line.
    if (auto *label = qobject_cast<QLabel *>(text))
        label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(text);
    // Not registered with the tracker: a press starts a load, which at once replaces this whole
    // view with the skeleton.
    auto *retry = new CleanButton(
        QStringLiteral("Try Again"), [this] { start(loadPendingAction()); }, CleanButtonVariant::primary, content);
    retry->setObjectName(QStringLiteral("pendingActionRetry"));
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return content;
}

QWidget *PendingActionDetailPage::buildContent()
{
    // A missing record is treated as an empty object, so the builders need no null case.
    const QJsonObject action = m_pendingAction.value_or(QJsonObject());
    m_view = B::viewFor(action);
    switch (m_view) {
    case PendingActionView::post: {
        PendingActionPostView::Handlers h;
        h.approve = [this] { start(approve()); };
        // Declining goes through the dialog first. The method passed along decides which service
        // call follows a yes.
        h.showRejectDialog = [this] { start(confirmThenDecline(&PendingActionDetailPage::reject)); };
        h.approveManualPost = [this] { start(approveManualPost()); };
        h.openPlatform = [this] { openPlatform(); };
        h.downloadAll = [this](QList<QJsonObject> items, QString noun) {
            start(downloadAllMedia(std::move(items), std::move(noun)));
        };
        h.copyText = [this] { copyTextToClipboard(); };
        return PendingActionPostView::build(action, h, tracker(), nullptr);
    }
    case PendingActionView::generic: return buildGenericContent(action);
    // Views other than post and generic are told apart in buildTypedContent().
    default: return buildTypedContent(action);
    }
}

// Prints the payload as text instead of laying out its fields, so it can show an action of unknown
// shape.
QWidget *PendingActionDetailPage::buildGenericContent(const QJsonObject &action)
{
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    const QString reason = B::textOf(action.value(QStringLiteral("reason")));
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("pendingActionGenericView"));
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PendingActionStyle::gap);
    layout->addWidget(B::actionTypeHeader(QStringLiteral("Action"), Glyph::circleCheck, {}, status, view));
    auto *proposal = new QWidget;
    auto *proposalLayout = new QVBoxLayout(proposal);
    proposalLayout->setContentsMargins(0, 0, 0, 0);
    proposalLayout->setSpacing(AppTheme::space8);
    proposalLayout->addWidget(B::textLabel(QStringLiteral("What I am proposing"), true, false, proposal));
    if (!reason.isEmpty())
        proposalLayout->addWidget(B::textLabel(reason, false, true, proposal));
    QWidget *payload = B::textBox(B::stringifyPayload(action.value(QStringLiteral("payload"))), proposal);
    payload->setObjectName(QStringLiteral("pendingActionPayload"));
    proposalLayout->addWidget(payload);
    layout->addWidget(B::card(proposal, view));
    // An action already decided shows a card with its outcome and offers no buttons, so it cannot
    // be decided again from here.
    if (B::isFinal(status))
        layout->addWidget(B::processedCard(status, false, view));
    else
        layout->addWidget(B::approveRejectRow(
            QStringLiteral("Approve"), QStringLiteral("Sending..."), [this] { start(approveGeneralized()); },
            [this] { start(confirmThenDecline(&PendingActionDetailPage::rejectGeneralized)); }, tracker(), view));
    return view;
}

// ---- decisions ----

QCoro::Task<void> PendingActionDetailPage::approveGeneralized()
{
    // Follows the steps of decide(), but is written out because it needs the HTTP status: a 501
    // gets a message of its own.
    if (m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    bool ok = false;
    std::optional<int> status;
    QJsonValue body;
    // Prepared before the wait because it copies what it needs from the page, and so can be called
    // after the page is gone.
    const std::function<void()> publish = publishDecided(QStringLiteral("APPROVED"));
    try {
        auto call = PendingActionsApi::approve(m_id);
        co_await std::move(call);
        // Set before publishing, so an exception thrown while publishing is not reported as a
        // failed approval.
        ok = true;
        publish();
    } catch (const DioException &e) {
        // Exceptions of other types leave the status empty, and an empty optional does not equal
        // 501, so they end in the general message.
        status = e.statusCode();
        body = e.body();
    } catch (...) {
    }
    // A refusal is told even when the page has gone meanwhile (a null context: the main window).
    if (!ok && status == 501) {
        qDebug().noquote() << QStringLiteral("pending-action approve 501: ") + B::textOf(body);
        showWarning(guard.data(), QStringLiteral("Not ready to send yet"),
                    QStringLiteral("We are still wiring this up. Your draft is saved."));
    } else if (!ok) {
        showError(guard.data(), QStringLiteral("Failed to approve"), QStringLiteral("Please try again."));
    }
    if (!guard)
        co_return;
    if (ok) {
        showSuccess(this, QStringLiteral("Approved"));
        // The reload runs with the submitting flag still set, so the buttons it builds stay busy
        // until it ends.
        auto load = loadPendingAction();
        co_await std::move(load);
    }
    // Tested again, as the reload was another wait during which the page could close.
    if (guard)
        setSubmitting(false);
}

// Returns a function that announces the record with its new status, without waiting for the
// reload. It holds its own copy of the record and a weak pointer to the feed, so it depends on
// neither the page nor the feed staying alive.
std::function<void()> PendingActionDetailPage::publishDecided(const QString &status) const
{
    QJsonObject action = m_pendingAction.value_or(QJsonObject());
    // An id that is missing or not a string reads as empty here and is replaced by the page's own
    // id.
    if (action.value(QStringLiteral("id")).toString().isEmpty())
        action.insert(QStringLiteral("id"), m_id);
    action.insert(QStringLiteral("status"), status);
    QPointer<RecordFeedBase> feed(&m_feed);
    return [feed, action] {
        if (feed)
            static_cast<RecordFeed<QJsonObject> *>(feed.data())->publishUpserted(action);
    };
}

QCoro::Task<bool> PendingActionDetailPage::confirmDecline()
{
    QPointer<PendingActionDetailPage> guard(this);
    auto *body = new QWidget;
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    layout->addWidget(B::textLabel(QStringLiteral("Optional: provide a reason"), false, true, body));
    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Reason (optional)");
    options.label = QStringLiteral("Reason (optional)");
    options.maxLines = 3;
    // Typed text is copied to the page at each change, so the decline call needs nothing from the
    // dialog. Cancelling keeps it, and the field is filled with it the next time.
    options.onChanged = [guard](const QString &text) {
        if (guard)
            guard->m_reasonText = text;
    };
    auto *field = new ElegantTextField(options, body);
    field->setObjectName(QStringLiteral("pendingActionReasonField"));
    field->setText(m_reasonText);
    layout->addWidget(field);
    body->setMinimumWidth(360);
    ElegantConfirmOptions confirm;
    confirm.bodyWidget = body;
    auto dialog = showElegantConfirm(this, QStringLiteral("Decline this draft"), QStringLiteral("Decline"), confirm);
    const std::optional<bool> answer = co_await std::move(dialog);
    // A dialog closed without an answer counts as no, and so does a page that has gone.
    const bool confirmed = guard && answer.value_or(false);
    co_return confirmed;
}

// Asks first and marks nothing as busy while the dialog is open. The decline method tests the
// submitting flag again, so it does nothing if another decision started in the meantime.
QCoro::Task<void> PendingActionDetailPage::confirmThenDecline(QCoro::Task<void> (PendingActionDetailPage::*decline)())
{
    if (m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    auto ask = confirmDecline();
    const bool confirmed = co_await std::move(ask);
    // The page must be tested before the call below, which goes through its this pointer.
    if (!guard || !confirmed)
        co_return;
    auto run = (this->*decline)();
    co_await std::move(run);
}

// The course shared by the simpler decisions: send, publish, tell the user, reload. The parameters
// are taken by value because the coroutine must own them across its waits; the callers pass
// temporaries and return straight away.
QCoro::Task<void> PendingActionDetailPage::decide(std::function<QCoro::Task<void>()> call, QString status, Toast done,
                                                  Toast failed)
{
    if (m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    bool ok = false;
    const std::function<void()> publish = publishDecided(status);
    try {
        // The callback runs before the first wait, while the page certainly exists, so the callers
        // may capture this in it.
        auto sent = call();
        co_await std::move(sent);
        ok = true;
        publish();
    } catch (...) {
    }
    // The failure is shown even without a page, whereas the success message and the reload need
    // one.
    if (!ok)
        failed.show(guard.data(), failed.title, failed.message);
    if (!guard)
        co_return;
    if (ok) {
        done.show(this, done.title, done.message);
        auto load = loadPendingAction();
        co_await std::move(load);
    }
    if (guard)
        setSubmitting(false);
}

// Used by the generic view and sends the plain reject call; reject(), used by the post view, sends
// the broadcast one. A blank or filled reason is read from the page when the call is made.
QCoro::Task<void> PendingActionDetailPage::rejectGeneralized()
{
    return decide([this] { return PendingActionsApi::reject(m_id, PendingActionsApi::reasonBody(m_reasonText)); },
                  QStringLiteral("REJECTED"), {&showWarning, QStringLiteral("Declined"), std::nullopt},
                  {&showError, QStringLiteral("Failed to decline"), QStringLiteral("Please try again.")});
}

QCoro::Task<void> PendingActionDetailPage::approve()
{
    return decide([this] { return PendingActionsApi::approveBroadcast(m_id); }, QStringLiteral("APPROVED"),
                  {&showSuccess, QStringLiteral("Approved"), std::nullopt},
                  {&showError, QStringLiteral("Failed to approve"), QStringLiteral("Please try again.")});
}

QCoro::Task<void> PendingActionDetailPage::reject()
{
    return decide(
        [this] { return PendingActionsApi::rejectBroadcast(m_id, PendingActionsApi::reasonBody(m_reasonText)); },
        QStringLiteral("REJECTED"), {&showWarning, QStringLiteral("Declined"), std::nullopt},
        {&showError, QStringLiteral("Failed to decline"), QStringLiteral("Please try again.")});
}

QCoro::Task<void> PendingActionDetailPage::approveManualPost()
{
    return decide(
        [this] {
            // The time of posting is the local time at the moment the request is built, not when
            // the page was opened.
            const QJsonObject body = PendingActionsApi::manuallyPostedBody(QDateTime::currentDateTime());
            return PendingActionsApi::approveBroadcast(m_id, body);
        },
        QStringLiteral("APPROVED"), {&showSuccess, QStringLiteral("Marked as posted"), std::nullopt},
        {&showError, QStringLiteral("Failed to mark as posted"), std::nullopt});
}

// Replaces the text in the page's own copy of the record and publishes nothing. A later load
// overwrites it with whatever the service returns.
QCoro::Task<void> PendingActionDetailPage::requestNewCopy()
{
    const QString prompt = m_promptBar->text().trimmed();
    if (prompt.isEmpty() || m_isSubmitting)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    setSubmitting(true);
    // Keeps an exception apart from an answer without text: the first gives a warning, while a
    // missing or blank copy gives just a notice and leaves the old text.
    bool failed = false;
    std::optional<QString> copy;
    try {
        auto call = PendingActionsApi::regenerateCopy(this, m_id, prompt);
        copy = co_await std::move(call);
    } catch (...) {
        failed = true;
    }
    if (!guard)
        co_return;
    if (failed) {
        showWarning(this, QStringLiteral("AI regen failed"), QStringLiteral("Expected until backend is ready."));
    } else if (copy && !copy->trimmed().isEmpty()) {
        // The record is read after the wait, so a load that finished meanwhile is respected. JSON
        // objects are values: the changed content has to be put back into the action, and the
        // action into the member.
        QJsonObject action = m_pendingAction.value_or(QJsonObject());
        QJsonObject content = action.value(QStringLiteral("content")).toObject();
        content.insert(QStringLiteral("text"), *copy);
        action.insert(QStringLiteral("content"), content);
        m_pendingAction = action;
        // While loading or showing an error, the view on screen does not display the text, so
        // there is nothing to redraw.
        if (!m_isLoading && !m_error)
            rebuild();
        showSuccess(this, QStringLiteral("Updated content"));
    } else {
        showInfo(this, QStringLiteral("No content returned"));
    }
    setSubmitting(false);
}

// ---- manual posting ----

void PendingActionDetailPage::openPlatform()
{
    UiHost *host = UiHost::instance();
    if (!host || !m_pendingAction)
        return;
    // Only a known platform's app scheme, and only an https web page: the addresses come from
    // the action's record.
    const QUrl app(PendingActionPostView::platformAppScheme(*m_pendingAction), QUrl::StrictMode);
    // The app is preferred, and the return keeps the web page from opening as well. Strict parsing
    // makes a malformed address invalid instead of repairing it.
    if (app.isValid() && UrlSchemeHandler::isKnownAppScheme(app.scheme()) && host->canOpenExternalUrl(app)) {
        host->openExternalUrl(app);
        return;
    }
    // Reached when the app address is empty, unknown or cannot be opened. If the web address fails
    // its tests too, nothing opens.
    const QUrl web(PendingActionPostView::platformWebUrl(*m_pendingAction), QUrl::StrictMode);
    if (web.isValid() && web.scheme().toLower() == QLatin1String("https") && !web.host().isEmpty() &&
        host->canOpenExternalUrl(web))
        host->openExternalUrl(web);
}

void PendingActionDetailPage::copyTextToClipboard()
{
    if (!m_pendingAction)
        return;
    const QString text = B::contentText(*m_pendingAction);
    // With no text the clipboard keeps what it had, and no message claims a copy.
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    showSuccess(this, QStringLiteral("Text copied"));
}

QCoro::Task<void> PendingActionDetailPage::downloadAllMedia(QList<QJsonObject> items, QString noun)
{
    // A second request during a download is dropped. Decisions do not count here, because they
    // have their own flag.
    if (items.isEmpty() || m_isDownloading)
        co_return;
    QPointer<PendingActionDetailPage> guard(this);
    m_isDownloading = true;
    refreshBusy();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath() also succeeds when the folder exists. On failure the flag is reset by hand, or the
    // download button would stay busy.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        m_isDownloading = false;
        refreshBusy();
        co_return;
    }
    const QDir dir(folder);
    int succeeded = 0;
    int failed = 0;
    // One at a time, in order.
    for (const QJsonObject &item : std::as_const(items)) {
        const QString address = B::textOf(item.value(QStringLiteral("url")));
        const QUrl url(address, QUrl::StrictMode);
        if (address.isEmpty() || !isHttpUrl(url)) {
            // An unusable address counts as a failure and the loop goes on, so one bad item does
            // not stop the others.
            ++failed;
            continue;
        }
        const QString name = ArtifactIO::safeDownloadName(B::textOf(item.value(QStringLiteral("filename"))));
        bool ok = false;
        try {
            auto fetch = ArtifactIO::fetchUrl(address, false, true, maxDownloadBytes);
            const QByteArray bytes = co_await std::move(fetch);
            if (!guard)
                co_return;
            // The free name is chosen just before saving, when earlier items are already on disk:
            // two items named "photo.jpg" end up as "photo.jpg" and "photo (1).jpg".
            QSaveFile file(freePath(dir, name));
            // QSaveFile writes to a temporary file and puts it in place on commit, so a short
            // write or a failed commit leaves no partial file under the final name.
            ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        } catch (...) {
            ok = false;
        }
        if (!guard)
            co_return;
        ok ? ++succeeded : ++failed;
    }
    // With three items, one failure and the noun "images", the message reads "Downloaded 2 images
    // (1 failed)" and appears as a warning.
    const QString text = QStringLiteral("Downloaded %1 %2").arg(succeeded).arg(noun);
    if (failed == 0)
        showToast(this, text, std::nullopt, ToastVariant::success);
    else
        showToast(this, text + QStringLiteral(" (%1 failed)").arg(failed), std::nullopt, ToastVariant::warning);
    m_isDownloading = false;
    refreshBusy();
}

} // namespace solmek
