/*
 * Loads the active events and shows one of three views in a stack: a spinner, an error with Retry,
 * or the scrolled calendar. loadEvents() sets the state, showState() turns it into the visible
 * view, and the load generation decides which of several overlapping loads may write its result.
 * The first load starts in the constructor; Retry and a wheel pull at the top start later ones.
 * The loaded events also feed the screen snapshot, and a "Generate" action in the calendar opens
 * the voice page through the router.
 */
#include "features/calendar/calendar_page.h"

#include "features/calendar/calendar_labels.h"
#include "features/calendar/calendar_page_style.h"
#include "features/calendar/calendar_section.h"
#include "features/voice/api.h"
#include "kit/asset_icon.h"
#include "kit/elegant_button_text_action.h"
#include "kit/loading_indicators.h"
#include "kit/page_intro_card.h"
#include "models/ordered_json.h"
#include "platform/router/url_router.h"
#include "services/records/event_service.h"
#include "utils/run_detached.h"
#include "widgets/mixins/screen_context_registrar.h"

#include <QDebug>
#include <QJsonArray>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace solmek {

namespace {

using S = CalendarPageStyle;

// Equal stretches above and below hold the child in the middle at any height. The box has no
// parent yet; adding it to the stack gives it one.
QWidget *centred(QWidget *child, int padding)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(padding, padding, padding, padding);
    column->addStretch(1);
    column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

} // namespace

// Called while the base class is still being constructed, so it may not touch the page's members.
// It makes just an empty widget, which the constructor body fills afterwards.
QWidget *CalendarPage::makeBody()
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("calendarBody"));
    return body;
}

CalendarPage::CalendarPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Calendar");
              inputs.body = makeBody();
              inputs.introCard = new PageIntroCard(
                  QStringLiteral("calendar"), QStringLiteral("Calendar"),
                  QStringLiteral("What's coming up across your work and personal life \u2014 events, meetings, "
                                 "deadlines I'm tracking."),
                  QStringLiteral("What is on your"),
                  QStringLiteral("the constituency rally on Saturday, the supplier call Tuesday morning."));
              inputs.showBack = true;
              inputs.fullBleed = true;
              inputs.maxContentWidth = unlimitedWidth;
              return inputs;
          }(),
          parent),
      m_clock([] { return QDateTime::currentDateTime(); }),
      m_speechFactory([]() -> QWidget * { return new SpeechPage; })
{
    setObjectName(QStringLiteral("calendarPage"));
    // Fetches back the widget made for the base class, as the lambda that created it had no way to
    // store it in a member.
    m_body = AppScaffold::inputs().body;
    m_stack = new QStackedLayout(m_body);

    auto *spinner = new LoadingIndicator;
    spinner->setAccessibleName(QStringLiteral("Loading events"));
    m_loadingView = centred(spinner, S::loadingPadding);
    m_stack->addWidget(m_loadingView);

    auto *errorBox = new QWidget;
    auto *errorColumn = new QVBoxLayout(errorBox);
    errorColumn->setSpacing(S::sectionGap);
    errorColumn->addWidget(
        new AssetIcon(QStringLiteral("assets/icons/alerts.svg"), S::errorIcon, AppTheme::txtSecondary, errorBox), 0,
        Qt::AlignHCenter);
    // Starts empty; showState() puts in the text whenever the failed view is shown.
    m_errorLabel = new CalendarLabel(QString(), S::error(), AppTheme::txtPrimary, errorBox);
    m_errorLabel->setObjectName(QStringLiteral("calendarError"));
    m_errorLabel->setAlignment(Qt::AlignHCenter);
    errorColumn->addWidget(m_errorLabel, 0, Qt::AlignHCenter);
    // Retry runs the same path as the first load, so the spinner replaces the error at once.
    m_retry = new TextActionButton(QStringLiteral("Retry"),
                                   [this] { runDetached(loadEvents(), this, QStringLiteral("[CalendarPage]")); });
    m_retry->setObjectName(QStringLiteral("calendarRetry"));
    TextStyle retryStyle = S::retry();
    m_retry->setTextStyle(retryStyle);
    m_retry->setContentTone(S::retryColor());
    errorColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    m_errorView = centred(errorBox, S::pagePadding);
    m_stack->addWidget(m_errorView);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("calendarScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->viewport()->setAutoFillBackground(false);
    // Wheel events of a scroll area arrive at its viewport, so the filter for the pull has to sit
    // there and not on m_scroll.
    m_scroll->viewport()->installEventFilter(this);
    m_stack->addWidget(m_scroll);

    // The callback reads m_events each time it is asked, so it reports the events held at that
    // moment.
    m_registration = new ScreenContextRegistrar(this, [this] { return buildScreenSnapshot(); });
    showState();
    runDetached(loadEvents(), this, QStringLiteral("[CalendarPage]"));
}

CalendarPage::~CalendarPage()
{
    // Clears the registry while the snapshot can still be built.
    delete m_registration;
}

void CalendarPage::setClock(CalendarEventCard::Clock clock)
{
    // An empty clock falls back to the system time, so the section is always handed one that can
    // be called. showState() then rebuilds a visible calendar with it; while loading or after a
    // failure only the current view is set again.
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); };
    showState();
}

void CalendarPage::setSpeechPageFactory(SpeechPageFactory factory)
{
    // An empty factory is ignored and the earlier one stays, because openSpeechPage() calls it
    // without a check.
    if (factory)
        m_speechFactory = std::move(factory);
}

CalendarPage::Shown CalendarPage::shown() const
{
    // Loading wins over an error. Failed is returned only while m_error holds a text, which is
    // what lets showState() dereference it.
    if (m_loading)
        return Shown::loading;
    return m_error ? Shown::failed : Shown::calendar;
}

QCoro::Task<void> CalendarPage::loadEvents()
{
    // The page can be destroyed while the fetch is pending. The guard is tested first after the
    // wait, before any member is read.
    QPointer<CalendarPage> guard(this);
    // Each load takes the next number. If load 1 is still waiting when load 2 starts, the member
    // is 2, so load 1 finds 1 != 2 and leaves without touching the page.
    const quint64 generation = ++m_loadGeneration;
    m_loading = true;
    m_error.reset();
    showState();
    qDebug().noquote() << QStringLiteral("📅 [CalendarPage] Loading events...");
    // Stays empty when the fetch throws, which keeps a failure apart from a successful answer with
    // no events.
    std::optional<QList<TrackedEvent>> answer;
    try {
        auto fetching = EventService::getActiveEvents(this);
        answer = co_await std::move(fetching);
    } catch (const std::exception &error) {
        qDebug().noquote() << QStringLiteral("❌ [CalendarPage] Error loading events: ") +
                                  QString::fromUtf8(error.what());
    }
    // A later load (Retry pressed twice) owns the page.
    if (!guard || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    if (answer) {
        m_events = *answer;
        qDebug().noquote() << QStringLiteral("📅 [CalendarPage] Loaded %1 events").arg(m_events.size());
    } else {
        // A failed fetch is a failure, not an empty calendar.
        m_events.clear();
        m_error = failedText;
    }
    // Runs only after m_loading and the events or error are settled, since shown() reads them. The
    // snapshot is registered again after that, as it is built from m_events.
    showState();
    m_registration->registerAgain();
    Q_EMIT eventsLoaded();
}

void CalendarPage::showState()
{
    switch (shown()) {
    case Shown::loading: m_stack->setCurrentWidget(m_loadingView); return;
    case Shown::failed:
        m_errorLabel->setText(*m_error);
        m_errorLabel->setAccessibleName(*m_error);
        m_stack->setCurrentWidget(m_errorView);
        return;
    case Shown::calendar: break;
    }
    // A new section for every load (and clock), so it opens on today.
    QWidget *old = m_scroll->takeWidget();
    m_section = new CalendarSection(
        m_events, m_clock, [this](const TrackedEvent &event, const QString &action) { openSpeechPage(event, action); });
    m_scroll->setWidget(m_section);
    delete old;
    m_stack->setCurrentWidget(m_scroll);
}

void CalendarPage::openSpeechPage(const TrackedEvent &event, const QString &action)
{
    // The voice page starts with no text of its own; the prompt is kept for the log.
    qDebug().noquote() << QStringLiteral("📅 [CalendarPage] Generate ") + action + QStringLiteral(": ") +
                              CalendarEventCard::promptFor(event, action);
    // Without a router there is nowhere to push the page, so the action ends with the log line.
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    QPointer<UrlRouter> weakRouter(router);
    // The lambda holds its own copy of the factory and a weak pointer to the router, not this
    // page, so it does not depend on the calendar still existing when it runs.
    SpeechPageFactory factory = m_speechFactory;
    auto pushing = router->pushPage(QStringLiteral("speech"), [factory, weakRouter]() -> QWidget * {
        QWidget *page = factory();
        // Only a real SpeechPage has the closed signal. Another widget from a replaced factory is
        // pushed as it is and gets no closing by signal.
        if (auto *speech = qobject_cast<SpeechPage *>(page)) {
            QObject::connect(speech, &SpeechPage::closed, speech, [weakRouter, speech] {
                // Pops only while the voice page is on top; otherwise a late closed signal would
                // remove whichever page lies above it.
                if (weakRouter && weakRouter->currentPage() == speech)
                    weakRouter->pop();
            });
        }
        return page;
    });
    // No context object is given here, unlike for the loads, which are tied to this page.
    runDetached(std::move(pushing), nullptr, QStringLiteral("[CalendarPage]"));
}

std::optional<ScreenSnapshot> CalendarPage::buildScreenSnapshot() const
{
    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("calendar");
    snapshot.capturedAt = ScreenSnapshot::nowText();
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("calendar.events");
    module.title = QStringLiteral("Calendar");
    module.itemCount = int(m_events.size());
    const qsizetype n = m_events.size();
    // The wording follows the count: 0 gives "Nothing on the calendar.", 1 gives "1 event" and 3
    // gives "3 events".
    module.summary = n == 0   ? QStringLiteral("Nothing on the calendar.")
                     : n == 1 ? QStringLiteral("1 event")
                              : QStringLiteral("%1 events").arg(n);
    QJsonArray events;
    for (const TrackedEvent &e : m_events) {
        events.append(QJsonObject{{QStringLiteral("id"), e.id},
                                  {QStringLiteral("title"), e.title},
                                  {QStringLiteral("date"), trackedEventIsoText(e.date)},
                                  {QStringLiteral("type"), eventTypeName(e.type)},
                                  {QStringLiteral("status"), e.status}});
    }
    // Wrapped in an object under "events", in the same order as m_events and with one entry for
    // each event counted in itemCount.
    module.envelope = QJsonObject{{QStringLiteral("events"), events}};
    snapshot.modules.append(module);
    return snapshot;
}

bool CalendarPage::eventFilter(QObject *watched, QEvent *event)
{
    // A wheel pulled up past the top refreshes, as a list's pull does.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const int dy = wheel->angleDelta().y();
        // Only upward turns with the bar at its very top count. The distance adds up over several
        // events: three turns of 120 bring m_pulled to 360.
        if (dy > 0 && m_scroll->verticalScrollBar()->value() == 0) {
            m_pulled += dy;
            // A load already running blocks another. The sum is reset before loading, so the next
            // refresh needs a full new pull.
            if (m_pulled >= S::pullDistance && !m_loading) {
                m_pulled = 0;
                runDetached(loadEvents(), this, QStringLiteral("[CalendarPage]"));
            }
            // Swallowed, as there is nothing left to scroll upwards.
            return true;
        }
        // A turn downwards, or one away from the top, breaks the pull, so separate small turns do
        // not add up to a refresh.
        m_pulled = 0;
    }
    return AppScaffold::eventFilter(watched, event);
}

} // namespace solmek
