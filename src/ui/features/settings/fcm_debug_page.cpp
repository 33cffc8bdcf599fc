/*
 * Runs push-notification checks and shows their progress as lines in an on-page log. The
 * constructor builds the cards, then starts the diagnostics and the loading of failed records; the
 * buttons start the other operations. Each operation is a coroutine launched through start, which
 * reports by appendLog. Those that wait on a service hold a QPointer and stop once the page is
 * gone. Most also switch the buttons off through setBusy while they run. Failed records live in
 * m_failed, and showFailedRecords rebuilds their card from it.
 */
#include "features/settings/fcm_debug_page.h"

#include "app/core_services.h"
#include "features/settings/settings_pages_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "kit/wrap_row_layout.h"
#include "models/ordered_json.h"
#include "platform/router/url_router.h"
#include "services/app/fcm_diagnostics.h"
#include "services/app/notification_payload_tester.h"
#include "services/app/notification_service.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QEasingCurve>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QListWidget>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("FCMDebugPage");
const QString kDashboard = QStringLiteral("/dashboard");
constexpr int kScrollDelayMs = 100;
constexpr int kScrollAnimationMs = 300;

QString errorText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// The JSON text of a value, as the log shows a server's answer.
QString jsonText(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // QJsonDocument holds only an object or an array at its top, so the string is wrapped in an
    // array and the brackets are cut off again: hi becomes ["hi"] and then "hi", with quotes and
    // escapes kept.
    if (value.isString())
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // Numbers and booleans are left at this point, and they go through QVariant's text form, so
    // true gives true.
    return value.toVariant().toString();
}

// A value as the log writes it: the text null for a missing key.
QString shown(const QJsonObject &map, const QString &key)
{
    const QJsonValue v = map.value(key);
    if (v.isUndefined() || v.isNull())
        return QStringLiteral("null");
    // A string is shown bare here, without the quotes jsonText would add; an object or array still
    // comes out as compact JSON.
    return v.isString() ? v.toString() : jsonText(v);
}

// A key holding JSON null counts as absent, just like a missing key. Test with this rather than
// with shown, whose answer for both cases is the ordinary text null.
bool present(const QJsonObject &map, const QString &key)
{
    const QJsonValue v = map.value(key);
    return !v.isUndefined() && !v.isNull();
}

QLabel *line(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, color, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

FCMDebugPage::FCMDebugPage(CoreServices &services, Clock clock, QWidget *parent)
    : AppScaffold(
          [this] {
              // This runs before the AppScaffold base and the page's own members exist. It may
              // store the pointer in onBack for later, but must not use the page here.
              Inputs in;
              in.title = QStringLiteral("FCM Debug");
              in.body = new QWidget;
              in.showBack = true;
              in.onBack = [this] { goBackOrHome(); };
              in.scrollable = true;
              return in;
          }(),
          parent),
      m_services(services),
      m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("fcmDebugPage"));
    // The actions are set after construction of the base, because makeActions takes a QPointer to
    // the page and that needs a finished QObject.
    setChrome(inputs().title, makeActions());
    QWidget *body = inputs().body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(AppTheme::space16);
    // All four cards must be built before the first start below: the operations write to m_logList
    // and m_failedHost, and setBusy reaches every button.
    column->addWidget(buildActions());
    column->addWidget(buildTester());
    column->addWidget(buildFailed());
    column->addWidget(buildLog());
    column->addStretch(1);

    // Both opening steps start together; neither waits for the other.
    start(runInitialDiagnostics());
    start(loadFailedNotifications());
}

// Run the diagnostics again, and the dashboard.
PageActions FCMDebugPage::makeActions()
{
    QPointer<FCMDebugPage> guard(this);
    auto actions = std::make_shared<QList<PageActionBuilder>>();
    // A builder makes a new button on each call, without a parent, so whoever calls it has to
    // place it. The button may outlive the page, hence the guard in its click handler.
    actions->append([guard]() -> QWidget * {
        auto *b = new GlyphButton(Glyph::refreshCw, QStringLiteral("Run diagnostics again"));
        b->setObjectName(QStringLiteral("fcmDebugRerun"));
        QObject::connect(b, &QAbstractButton::clicked, b, [guard] {
            if (guard)
                guard->start(guard->runInitialDiagnostics());
        });
        return b;
    });
    actions->append([guard]() -> QWidget * {
        auto *b = new GlyphButton(Glyph::house, QStringLiteral("Go to the dashboard"));
        b->setObjectName(QStringLiteral("fcmDebugHome"));
        QObject::connect(b, &QAbstractButton::clicked, b, [guard] {
            if (guard)
                if (UrlRouter *router = UrlRouter::of(guard))
                    router->go(kDashboard);
        });
        return b;
    });
    return actions;
}

// An injected clock takes precedence; without one the system time is used.
QDateTime FCMDebugPage::now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

// Every operation of the page is launched here, so they all run with the page as context and under
// the same tag.
void FCMDebugPage::start(QCoro::Task<void> task) { runDetached(std::move(task), this, kTag); }

// ---- cards ----

QWidget *FCMDebugPage::card(const QString &title, QWidget *content, QWidget *header)
{
    auto *inner = new QWidget;
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    // The title takes the stretch, which pushes an optional header widget, such as the clear
    // button, to the right end of the row.
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(line(title, AppTheme::headlineSmall(), &AppTheme::txtPrimary, inner), 1);
    if (header)
        top->addWidget(header, 0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addWidget(content);
    return new ElegantCard(inner, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
}

QWidget *FCMDebugPage::buildActions()
{
    auto *row = new QWidget;
    auto *wrap = new WrapRowLayout(row, AppTheme::space8, AppTheme::space8);
    // Takes a pointer to the member coroutine to run. The click handler outlives this function, so
    // it copies the guard and that pointer, while the outer lambda can use references because it
    // is only called below.
    const auto button = [&](const QString &label, QCoro::Task<void> (FCMDebugPage::*run)()) {
        QPointer<FCMDebugPage> guard(this);
        auto *b = new CleanButton(label, [guard, run] {
            if (guard)
                guard->start((guard.data()->*run)());
        });
        b->setAccessibleName(label);
        wrap->addWidget(b);
        return b;
    };
    // The four buttons are kept in members so that setBusy can switch them off during an
    // operation.
    m_register = button(QStringLiteral("Register Device"), &FCMDebugPage::registerDevice);
    m_verify = button(QStringLiteral("Verify Server Credentials"), &FCMDebugPage::verifyServerCredentials);
    m_permissions = button(QStringLiteral("Request Permissions"), &FCMDebugPage::requestPermissions);
    m_sendTest = button(QStringLiteral("Send Test Notification"), &FCMDebugPage::sendTestNotification);
    return card(QStringLiteral("FCM Actions"), row);
}

QWidget *FCMDebugPage::buildTester()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(line(QStringLiteral("Test different notification types locally:"), AppTheme::labelMedium(),
                           &AppTheme::txtSecondary, content));
    auto *row = new QWidget(content);
    auto *wrap = new WrapRowLayout(row, AppTheme::space8, AppTheme::space8);
    // One button is made for each type the tester supports, so a type added there appears here
    // without a change to the page. They are collected in m_testers for setBusy.
    for (NotificationType type : NotificationPayloadTester::testedTypes()) {
        const QString name = notificationTypeName(type);
        QPointer<FCMDebugPage> guard(this);
        auto *b = new CleanButton(
            name,
            [guard, type] {
                if (guard)
                    guard->start(guard->testNotificationType(type));
            },
            CleanButtonVariant::outline);
        b->setAccessibleName(name);
        wrap->addWidget(b);
        m_testers << b;
    }
    column->addWidget(row);
    return card(QStringLiteral("Notification Payload Tester"), content);
}

QWidget *FCMDebugPage::buildFailed()
{
    QPointer<FCMDebugPage> guard(this);
    m_clear = new CleanButton(
        QStringLiteral("Clear History"),
        [guard] {
            if (guard)
                guard->start(guard->clearFailedNotifications());
        },
        CleanButtonVariant::ghost);
    m_clear->setAccessibleName(QStringLiteral("Clear History"));
    m_failedHost = new QWidget;
    m_failedLayout = new QVBoxLayout(m_failedHost);
    m_failedLayout->setContentsMargins(0, 0, 0, 0);
    // The host and its layout have to exist by now. No records have been loaded yet, so this first
    // call shows the line for an empty history.
    showFailedRecords();
    return card(QStringLiteral("Failed Notifications"), m_failedHost, m_clear);
}

QWidget *FCMDebugPage::buildLog()
{
    m_logList = new QListWidget;
    m_logList->setObjectName(QStringLiteral("fcmDebugLog"));
    m_logList->setAccessibleName(QStringLiteral("Diagnostic Logs"));
    m_logList->setFixedHeight(logHeight);
    m_logList->setSelectionMode(QAbstractItemView::NoSelection);
    // The list can be reached with the Tab key for keyboard scrolling, but a click does not give
    // it focus.
    m_logList->setFocusPolicy(Qt::TabFocus);
    m_logList->setWordWrap(true);
    m_logList->setFrameShape(QFrame::NoFrame);
    m_logList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The palette is changed on a copy and set back, as palette() gives no writable access to the
    // widget's own.
    QPalette palette = m_logList->palette();
    palette.setColor(QPalette::Base, SettingsPagesStyle::logBackground());
    palette.setColor(QPalette::Text, SettingsPagesStyle::logText());
    m_logList->setPalette(palette);
    return card(QStringLiteral("Diagnostic Logs"), m_logList);
}

void FCMDebugPage::showFailedRecords()
{
    // Deleting the old box also takes it out of the layout. Both branches below must then set
    // m_failedBox again, or the next call would delete the same widget twice.
    delete m_failedBox;
    if (m_failed.isEmpty()) {
        m_failedBox = line(QStringLiteral("No failed notifications recorded"), AppTheme::labelMedium(),
                           &AppTheme::txtSecondary, m_failedHost);
        m_failedLayout->addWidget(m_failedBox);
        return;
    }
    auto *scroll = new QScrollArea(m_failedHost);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(failedListHeight);
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    for (const QJsonObject &record : std::as_const(m_failed)) {
        // A missing or malformed notification becomes an empty object, so the title falls back to
        // the text for an unknown one and the body line is blank.
        const QJsonObject notification = record.value(QStringLiteral("notification")).toObject();
        const QString title = notification.value(QStringLiteral("title")).toString();
        const QString stamp = record.value(QStringLiteral("timestamp")).toString();
        const QDateTime parsed = QDateTime::fromString(stamp, Qt::ISODateWithMs);
        // A missing or unreadable timestamp parses as invalid, and the record then shows the
        // current time from now().
        const QDateTime time = parsed.isValid() ? parsed.toLocalTime() : now();
        const QString id = record.value(QStringLiteral("messageId")).toString();
        auto *inner = new QWidget;
        auto *lines = new QVBoxLayout(inner);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space4);
        lines->addWidget(line(title.isEmpty() ? QStringLiteral("Unknown notification") : title,
                              AppTheme::labelMediumStrong(), &AppTheme::txtPrimary, inner));
        lines->addWidget(line(notification.value(QStringLiteral("body")).toString(), AppTheme::labelMedium(),
                              &AppTheme::txtSecondary, inner));
        lines->addWidget(line(
            QStringLiteral("Error: ") + shown(record, QStringLiteral("error")), AppTheme::labelMedium(),
            [](const QWidget *) { return AppTheme::schemeError(); }, inner));
        lines->addWidget(
            line(QStringLiteral("Time: ") + recordTime(time), AppTheme::labelSmall(), &AppTheme::txtSecondary, inner));
        lines->addWidget(line(QStringLiteral("ID: ") + (id.isEmpty() ? QStringLiteral("Unknown") : id),
                              AppTheme::labelSmall(), &AppTheme::txtSecondary, inner));
        auto *box = new CleanContainer(
            inner, QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12),
            AppTheme::radiusPicker);
        box->setObjectName(QStringLiteral("fcmFailedRecord"));
        box->setBackgroundColor(AppTheme::errorBg(this));
        column->addWidget(box);
    }
    column->addStretch(1);
    // The scroll area takes ownership of the list, so deleting m_failedBox on the next rebuild
    // frees all the record boxes with it.
    scroll->setWidget(list);
    m_failedBox = scroll;
    m_failedLayout->addWidget(m_failedBox);
}

// ---- log ----

void FCMDebugPage::appendLog(const QString &text)
{
    // The text goes to both m_log and the visible list, which keeps the two in the same order with
    // the same lines.
    m_log << text;
    m_logList->addItem(text);
}

void FCMDebugPage::setBusy(bool busy)
{
    // An operation that passes true must pass false on every path that ends with the page still
    // alive, or the buttons stay disabled. loadFailedNotifications and testNotificationType do not
    // call this, so they leave the buttons as they are.
    m_busy = busy;
    for (CleanButton *b : {m_register, m_verify, m_permissions, m_sendTest, m_clear})
        b->setEnabled(!busy);
    for (CleanButton *b : std::as_const(m_testers))
        b->setEnabled(!busy);
}

void FCMDebugPage::scrollLogToEnd()
{
    QPointer<QListWidget> list(m_logList);
    // QListWidget lays out new items with a delay, so a scroll range read at once could miss the
    // last line. The maximum is therefore read when the timer fires, which also covers lines added
    // in the meantime. With the list as context, the timer is dropped if the list is destroyed
    // first.
    QTimer::singleShot(kScrollDelayMs, m_logList, [list] {
        if (!list || !list->isVisible())
            return;
        QScrollBar *bar = list->verticalScrollBar();
        // No start value is set, so the animation begins from the bar's current position. The bar
        // owns it, and it deletes itself once stopped.
        auto *animation = new QPropertyAnimation(bar, "value", bar);
        animation->setDuration(kScrollAnimationMs);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setEndValue(bar->maximum());
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

void FCMDebugPage::goBackOrHome()
{
    UrlRouter *router = UrlRouter::of(this);
    if (!router)
        return;
    // A page opened directly has nothing beneath it to pop to, so back leads to the dashboard
    // instead.
    if (router->canPop())
        router->pop();
    else
        router->go(kDashboard);
}

// ---- pure helpers ----

QString FCMDebugPage::truncateToken(const QString &token)
{
    // Up to 15 characters are shown whole; from 16 on, the first 15 are followed by three dots. A
    // token of 40 characters thus becomes 18 characters of text.
    return token.size() < 16 ? token : token.left(15) + QStringLiteral("...");
}

QString FCMDebugPage::recordTime(const QDateTime &time)
{
    // The day comes before the month and the year is left out: 25 November at 14:30 gives 25/11
    // 14:30.
    return QStringLiteral("%1/%2 %3:%4")
        .arg(time.date().day())
        .arg(time.date().month())
        .arg(time.time().hour())
        .arg(time.time().minute());
}

// Turns the diagnostics into log lines without touching the page. Four lines come out for any
// platform. On iOS a missing APNS token adds one line; with a token there are two more, then
// either two lines of warning or one of confirmation, so 8 or 7 in total.
QStringList FCMDebugPage::diagnosticsLines(const QJsonObject &d)
{
    QStringList out;
    out << QStringLiteral("✅ Initial diagnostics complete");
    out << QStringLiteral("📱 Build mode: ") + shown(d, QStringLiteral("buildMode"));
    const QString platform = shown(d, QStringLiteral("platform"));
    out << QStringLiteral("🔧 Platform: ") + platform;
    if (!present(d, QStringLiteral("fcmToken")))
        out << QStringLiteral("⚠️ FCM token not available");
    else
        out << QStringLiteral("🔑 FCM token available: ") + truncateToken(shown(d, QStringLiteral("fcmToken")));
    // The match is case-sensitive and looks for iOS anywhere in the platform text; other platforms
    // have no APNS part to report.
    if (!platform.contains(QLatin1String("iOS")))
        return out;
    if (!present(d, QStringLiteral("apnsToken"))) {
        out << QStringLiteral("⚠️ APNS token not available");
        return out;
    }
    const QString buildMode = shown(d, QStringLiteral("buildMode"));
    const QString environment = shown(d, QStringLiteral("apnsEnvironment"));
    out << QStringLiteral("🍎 APNS token: ") + truncateToken(shown(d, QStringLiteral("apnsToken")));
    out << QStringLiteral("🔍 APNS environment: ") + environment;
    // A missing or non-boolean flag reads as false and is reported as no mismatch.
    if (d.value(QStringLiteral("environmentMismatch")).toBool()) {
        out << QStringLiteral("⚠️ WARNING: Environment mismatch detected!");
        out << QStringLiteral("⚠️ Build mode is ") + buildMode + QStringLiteral(" but APNS environment is ") +
                   environment;
    } else {
        out << QStringLiteral("✅ Environment configuration looks correct");
    }
    return out;
}

// ---- operations ----

QCoro::Task<void> FCMDebugPage::runInitialDiagnostics()
{
    appendLog(QStringLiteral("📊 Running initial FCM diagnostics..."));
    setBusy(true);
    try {
        // Nothing in this coroutine is awaited, so it runs to its end within the call that starts
        // it. That is why it needs no guard on the page, and why at opening it has finished before
        // the failed records begin to load.
        const QJsonObject diagnostics = FCMDiagnostics::getTokenDiagnostics(m_clock).toJsonObject();
        for (const QString &l : diagnosticsLines(diagnostics))
            appendLog(l);
    } catch (const std::exception &e) {
        appendLog(QStringLiteral("❌ Error running diagnostics: ") + errorText(e));
    }
    setBusy(false);
    scrollLogToEnd();
    co_return;
}

QCoro::Task<void> FCMDebugPage::loadFailedNotifications()
{
    QPointer<FCMDebugPage> self(this);
    appendLog(QStringLiteral("📋 Loading failed notifications history..."));
    // Stays null on success. A caught error sets it to a non-null string even when its message is
    // empty, which is why the test below is isNull and not isEmpty.
    QString failure;
    try {
        auto reading = m_services.notifications().getFailedNotifications();
        const QList<QJsonObject> records = co_await std::move(reading);
        // The page may have been closed during the wait, so its members must not be touched before
        // this check.
        if (!self)
            co_return;
        // Replaced only after a successful read, so a failed reload leaves the earlier records on
        // screen.
        m_failed = records;
        showFailedRecords();
        appendLog(QStringLiteral("✅ Loaded ") + QString::number(records.size()) +
                  QStringLiteral(" failed notification records"));
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    if (!failure.isNull())
        appendLog(QStringLiteral("❌ Error loading failed notifications: ") + failure);
    scrollLogToEnd();
}

QCoro::Task<void> FCMDebugPage::registerDevice()
{
    QPointer<FCMDebugPage> self(this);
    appendLog(QStringLiteral("📲 Registering device..."));
    setBusy(true);
    QString failure;
    try {
        auto registering = m_services.notifications().registerDevice();
        co_await std::move(registering);
    } catch (const std::exception &e) {
        // The error is only stored here and logged after the check on self, because it can arrive
        // when the page no longer exists.
        failure = errorText(e);
    }
    if (!self)
        co_return;
    appendLog(failure.isNull() ? QStringLiteral("✅ Device registration request sent")
                               : QStringLiteral("❌ Error registering device: ") + failure);
    setBusy(false);
    scrollLogToEnd();
}

QCoro::Task<void> FCMDebugPage::verifyServerCredentials()
{
    QPointer<FCMDebugPage> self(this);
    appendLog(QStringLiteral("🔍 Verifying server FCM credentials..."));
    setBusy(true);
    auto verifying = FCMDiagnostics::verifyServerCredentials(m_services.http(), this, m_clock);
    const QJsonObject result = co_await std::move(verifying);
    if (!self)
        co_return;
    // A refused check is reported through the result, not by an exception: only a boolean true
    // under success counts, and anything else takes the error branch, where a missing error is
    // logged as null.
    if (result.value(QStringLiteral("success")).toBool()) {
        appendLog(QStringLiteral("✅ Server credentials verification successful"));
        appendLog(QStringLiteral("📊 Server response: ") + jsonText(result.value(QStringLiteral("serverResponse"))));
    } else {
        appendLog(QStringLiteral("❌ Server credentials verification failed"));
        appendLog(QStringLiteral("❌ Error: ") + shown(result, QStringLiteral("error")));
    }
    setBusy(false);
    scrollLogToEnd();
}

QCoro::Task<void> FCMDebugPage::requestPermissions()
{
    appendLog(QStringLiteral("🔔 Requesting notification permissions..."));
    // Nothing is awaited here, so the buttons are enabled again before control returns to the
    // event loop.
    setBusy(true);
    try {
        // No push-messaging platform on this build to ask.
        throw std::runtime_error("push messaging is not available on this build");
    } catch (const std::exception &e) {
        appendLog(QStringLiteral("❌ Error requesting permissions: ") + errorText(e));
    }
    setBusy(false);
    co_return;
}

QCoro::Task<void> FCMDebugPage::sendTestNotification()
{
    QPointer<FCMDebugPage> self(this);
    appendLog(QStringLiteral("🔔 Sending test notification..."));
    setBusy(true);
    auto sending = FCMDiagnostics::sendTestNotification(m_services.http(), this, m_clock);
    const QJsonObject result = co_await std::move(sending);
    if (!self)
        co_return;
    // The result is read as in verifyServerCredentials: a success flag, then either the server's
    // response or the error.
    if (result.value(QStringLiteral("success")).toBool()) {
        appendLog(QStringLiteral("✅ Test notification sent successfully"));
        appendLog(QStringLiteral("📊 Server response: ") + jsonText(result.value(QStringLiteral("serverResponse"))));
    } else {
        appendLog(QStringLiteral("❌ Test notification failed"));
        appendLog(QStringLiteral("❌ Error: ") + shown(result, QStringLiteral("error")));
    }
    setBusy(false);
    scrollLogToEnd();
}

QCoro::Task<void> FCMDebugPage::clearFailedNotifications()
{
    QPointer<FCMDebugPage> self(this);
    appendLog(QStringLiteral("🧹 Clearing failed notifications history..."));
    setBusy(true);
    QString failure;
    try {
        auto clearing = m_services.notifications().clearFailedNotifications();
        co_await std::move(clearing);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    if (!self)
        co_return;
    if (failure.isNull()) {
        // The records on the page are dropped only once the service has cleared its own, so a
        // failure keeps them visible. They must be emptied before showFailedRecords, which draws
        // from m_failed.
        m_failed.clear();
        showFailedRecords();
        appendLog(QStringLiteral("✅ Failed notifications history cleared"));
    } else {
        appendLog(QStringLiteral("❌ Error clearing failed notifications: ") + failure);
    }
    setBusy(false);
    scrollLogToEnd();
}

QCoro::Task<void> FCMDebugPage::testNotificationType(NotificationType type)
{
    QPointer<FCMDebugPage> self(this);
    const QString name = notificationTypeName(type);
    appendLog(QStringLiteral("🔔 Testing ") + name + QStringLiteral(" notification locally..."));
    // A type named chat would get the title CHAT Test and the body This is a test notification for
    // chat.
    const QString title = name.toUpper() + QStringLiteral(" Test");
    const QString body = QStringLiteral("This is a test notification for ") + name;
    QString failure;
    try {
        // The body is passed before the title. Both are strings, so swapping them would compile
        // without complaint.
        auto simulating = NotificationPayloadTester::simulateNotification(body, title, type, m_clock);
        co_await std::move(simulating);
    } catch (const std::exception &e) {
        failure = errorText(e);
    }
    // Reported only while the page is still there.
    if (!self)
        co_return;
    if (failure.isNull()) {
        appendLog(QStringLiteral("✅ Local ") + name + QStringLiteral(" notification created"));
        appendLog(QStringLiteral("📱 Tap the notification to test navigation"));
    } else {
        appendLog(QStringLiteral("❌ Error creating test notification: ") + failure);
    }
    scrollLogToEnd();
}

} // namespace solmek
