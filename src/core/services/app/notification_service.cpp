/*
 * Reads the inbox and marks entries read over HTTP, and turns a notification payload into a
 * location for the application's router. navigateBasedOnNotification extracts the ids, picks the
 * target by type and hands it to go; a ready digest also starts refreshDigestWidgetData, which
 * runs on unattended. That refresh waits in dashboardWithin, where the dashboard and a time limit
 * race to settle one DashboardRace. Router and host are held as weak pointers, so they are tested
 * before use. Progress lines pass through logNotification, where the wording of a line decides
 * whether it reaches the file.
 */
#include "services/app/notification_service.h"

#include "models/json_record_error.h"
#include "models/json_text.h"
#include "models/notification_type.h"
#include "platform/poll_clock.h"
#include "platform/preferences.h"
#include "services/app/notification_host.h"
#include "services/http/dio_client.h"
#include "services/logging/file_logger.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroSignal>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <QUrl>

#include <memory>
#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("NOTIFICATION");
const QString kFailedKey = QStringLiteral("failed_notifications");
const QString kInbox = QStringLiteral("/notifications");

// What the file log keeps of the service's lines; everything else is dropped.
const QStringList &fileMarkers()
{
    // Matched as case-sensitive substrings, so rewording a message can change whether it is kept:
    // "Navigating to ..." passes, while "Successfully navigated" and "Cleared failed
    // notifications" carry no marker and are dropped.
    static const QStringList markers = {QStringLiteral("❌"),          QStringLiteral("Error"),
                                        QStringLiteral("Failed"),     QStringLiteral("Cannot navigate"),
                                        QStringLiteral("Navigating"), QStringLiteral("🧭"),
                                        QStringLiteral("🏷️"),    QStringLiteral("🆔")};
    return markers;
}

QString line(const QString &text) { return QStringLiteral("[NOTIFICATION] ") + text; }

// Text for log lines and for structured payload values: containers become compact JSON on a single
// line, and an undefined value reads the same as a null one.
QString jsonText(const QJsonValue &value)
{
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("null");
    return jsonScalarText(value).value_or(QString());
}

// Wraps an id in quotes for the log. An absent id prints as "null" with the quotes, so the log
// does not tell it from an id whose text is null.
QString quoted(const std::optional<QString> &value)
{
    return QLatin1Char('"') + value.value_or(QStringLiteral("null")) + QLatin1Char('"');
}

// A payload value in its text form; none when absent or null.
std::optional<QString> valueOf(const QJsonObject &data, const QString &key)
{
    const QJsonValue value = data.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // jsonScalarText is kept for scalars; an object or array sent as a value is carried as its
    // compact JSON.
    if (value.isObject() || value.isArray())
        return jsonText(value);
    return jsonScalarText(value);
}

// An id as one path segment; none when it is absent, empty or a dot segment.
std::optional<QString> segment(const std::optional<QString> &id)
{
    return id ? entityIdPathSegment(*id) : std::nullopt;
}

// Encodes the UTF-8 bytes, so separators cannot end the value early: "a&b=c" becomes "a%26b%3Dc".
// The result is pure ASCII, which makes the Latin-1 conversion lossless.
QString queryValue(const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// The conversation a payload names: an empty id still counts (it opens "/conversation/"), a
// dot segment does not.
std::optional<QString> conversationTarget(const std::optional<QString> &id)
{
    // Three results are possible: no id gives none, an empty id gives
    // "/conversation/?from=notifications", and an id whose segment is 42 gives
    // "/conversation/42?from=notifications".
    if (!id)
        return std::nullopt;
    QString path;
    // entityIdPathSegment yields nothing for an empty id, so the empty case has to go round it to
    // keep its target.
    if (!id->isEmpty()) {
        const std::optional<QString> one = entityIdPathSegment(*id);
        if (!one)
            return std::nullopt;
        path = *one;
    }
    return QStringLiteral("/conversation/") + path + QStringLiteral("?from=notifications");
}

// The social kinds that open their conversation, else the updates feed.
struct FeedKind {
    // The marker holds emoji and is read back as UTF-8, the name as Latin-1; both serve the log
    // text, and the type alone selects the row.
    NotificationType type;
    const char *marker;
    const char *name;
};

// Looked up before the switch in navigateBasedOnNotification, so a type listed here never reaches
// a case there. The lookup does not stop at the first match: a type entered twice would navigate
// twice.
const FeedKind kFeedKinds[] = {
    {NotificationType::NEW_TWEET, "🐦", "twitter"},         {NotificationType::NEW_NEWS, "📰", "news"},
    {NotificationType::NEW_REEL, "📷", "instagram"},        {NotificationType::NEW_INSTAGRAM_POST, "📷", "instagram"},
    {NotificationType::NEW_YOUTUBE_VIDEO, "📺", "youtube"}, {NotificationType::NEW_FACEBOOK_POST, "📘", "facebook"},
    {NotificationType::NEW_REDDIT_POST, "🤖", "reddit"}, {NotificationType::NEW_LINKEDIN_POST, "💼", "linkedin"},
};

// Waits for the dashboard, or for the clock to pass the limit, whichever comes first.
class DashboardRace : public QObject {
    Q_OBJECT
public:
    enum Outcome { ready, failed, timedOut };
    // Meaningful once settled is true; until then this is merely the starting value.
    Outcome outcome = timedOut;
    QString failure;
    // Also lets dashboardWithin see that the race ended before it began to listen for done().
    bool settled = false;

    // The first caller decides the outcome and later calls change nothing. If the limit settles
    // the race and the dashboard arrives afterwards, the outcome stays timedOut and done() is not
    // emitted again.
    void settle(Outcome o, const QString &why = {})
    {
        if (settled)
            return;
        settled = true;
        outcome = o;
        failure = why;
        // Emitted last, because the waiting coroutine may resume inside this call and reads
        // outcome and failure at once.
        Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

// Runs detached and can outlive the race, for instance when the limit wins and dashboardWithin
// returns. The race is therefore held weakly and tested after the wait, and a late result is
// dropped. Failures are carried into the race as text, since nobody awaits this task.
QCoro::Task<void> awaitDashboard(QPointer<NotificationHost> host, QPointer<DashboardRace> race)
{
    try {
        if (!host)
            throw std::runtime_error("the services are gone");
        auto wait = host->waitForDashboard();
        co_await std::move(wait);
        if (race)
            race->settle(DashboardRace::ready);
    } catch (const std::exception &e) {
        if (race)
            race->settle(DashboardRace::failed, QString::fromUtf8(e.what()));
    }
}

} // namespace

// Created on the first call and never deleted, so its destructor does not run at program exit. As
// a QObject it belongs to the thread that makes that first call.
NotificationService &NotificationService::instance()
{
    static NotificationService *service = new NotificationService();
    return *service;
}

QCoro::Task<void> NotificationService::initCritical()
{
    qDebug().noquote() << QStringLiteral("[NOTIFICATION] ⏭️ initCritical skipped (desktop platform)");
    // Nothing is awaited, but the co_return is what makes this function a coroutine and gives the
    // caller a finished task.
    co_return;
}

QCoro::Task<void> NotificationService::init()
{
    qDebug().noquote() << QStringLiteral("[NOTIFICATION] ⏭️ init skipped (desktop platform)");
    co_return;
}

// The host is not owned: the QPointer turns null by itself when the host is destroyed, which the
// methods then treat as nobody being signed in.
void NotificationService::setHost(NotificationHost *host) { m_host = host; }
NotificationHost *NotificationService::host() const { return m_host.data(); }

QCoro::Task<void> NotificationService::registerDevice() { co_return; }
QCoro::Task<void> NotificationService::unregisterDevice() { co_return; }

void NotificationService::logNotification(const QString &message)
{
    for (const QString &marker : fileMarkers()) {
        // One match is enough; returning here keeps a line that holds several markers from being
        // written several times.
        if (message.contains(marker)) {
            FileLogger::logDetached(message);
            return;
        }
    }
}

// A clock set for testing is borrowed through a raw pointer, so it has to live for as long as a
// digest wait may use it.
PollClock &NotificationService::clock() const { return m_clock ? *m_clock : PollClock::system(); }

// ---- the inbox ----

QCoro::Task<QList<NotificationModel>> NotificationService::fetchNotifications(const QObject *owner, QDateTime now)
{
    // The default for now is evaluated at the call, before the request is sent, so entries without
    // a time share the moment of asking and not that of the answer.
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.method = QStringLiteral("GET");
    options.path = QStringLiteral("/push-notification");
    options.setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    auto request = DioClient::instance().fetch(std::move(options));
    const DioResponse response = co_await std::move(request);
    // The type is checked first because toArray() on anything else gives an empty array, and a
    // wrong answer would look like an empty inbox.
    if (!response.data.isArray())
        throw JsonRecordError(QStringLiteral("The notifications are not a list"));
    const QJsonArray items = response.data.toArray();
    QList<NotificationModel> out;
    out.reserve(items.size());
    for (const QJsonValue &item : items) {
        // One bad element abandons the whole list, including entries already converted; the caller
        // gets every notification or an exception.
        if (!item.isObject())
            throw JsonRecordError(QStringLiteral("A notification is not an object"));
        out.append(NotificationModel::fromJson(item.toObject(), now));
    }
    co_return out;
}

// Shared by both mark-read calls. The strings are taken by value because the coroutine suspends
// and references to the caller's temporaries would dangle. success and failure are prefixes: the
// status code is appended to the one ("..., Status: 200"), the error text to the other.
QCoro::Task<void> NotificationService::markRead(QString path, QString attempt, QString success, QString failure)
{
    logNotification(attempt);
    try {
        // No owner is named here, unlike in fetchNotifications, so the request is not bound to the
        // page that asked for it.
        DioRequestOptions options = DioRequestOptions::forOwner(nullptr);
        options.method = QStringLiteral("PUT");
        options.path = path;
        auto request = DioClient::instance().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        logNotification(success + QString::number(response.statusCode));
        // The body is part of the filtered text: this line has no marker of its own and is kept
        // when the body happens to contain one, such as "Error".
        logNotification(line(QStringLiteral("📋 Response data: ")) + jsonText(response.data));
    } catch (const std::exception &e) {
        // The exception ends here as a log line, so callers can await the task without handling a
        // failed request.
        logNotification(failure + failureMessage(e));
    }
}

QCoro::Task<void> NotificationService::markNotificationAsRead(QString id)
{
    // Tested before the id, so without a signed-in user even an unusable id leaves no log line.
    if (!m_host || !m_host->hasSignedInUser())
        co_return;
    // Built ahead because two paths use it: an id that gives no path segment, and a request that
    // fails inside markRead.
    const QString failure =
        line(QStringLiteral("❌ Mark notification as read failed: ")) + id + QStringLiteral(", Error: ");
    const std::optional<QString> one = entityIdPathSegment(id);
    if (!one) {
        logNotification(failure + QStringLiteral("the id names no notification"));
        co_return;
    }
    // The path takes the converted segment, while the log lines show the id as it was passed in.
    auto mark = markRead(QStringLiteral("/push-notification/") + *one + QStringLiteral("/read"),
                         line(QStringLiteral("📧 Attempting to mark notification as read: ")) + id,
                         line(QStringLiteral("✅ Successfully marked notification as read: ")) + id +
                             QStringLiteral(", Status: "),
                         failure);
    co_await std::move(mark);
}

QCoro::Task<void> NotificationService::markAllAsRead()
{
    if (!m_host || !m_host->hasSignedInUser())
        co_return;
    auto mark = markRead(QStringLiteral("/push-notification/read-all"),
                         line(QStringLiteral("📧 Attempting to mark all notifications as read")),
                         line(QStringLiteral("✅ Successfully marked all notifications as read, Status: ")),
                         line(QStringLiteral("❌ Mark all notifications as read failed: ")));
    co_await std::move(mark);
}

// ---- navigation ----

bool NotificationService::go(const QString &location)
{
    // False means that nothing was called. The router is known here just as a QObject, so it needs
    // an invokable go that takes a QString; the name and argument type are matched at run time.
    if (!m_router)
        return false;
    // With a direct connection the router's go has run by the time this returns, which requires
    // the call to come from a thread where the router may be used.
    return QMetaObject::invokeMethod(m_router.data(), "go", Qt::DirectConnection, Q_ARG(QString, location));
}

void NotificationService::navigateToNotificationsPage()
{
    logNotification(line(QStringLiteral("🔄 Navigating to notifications page...")));
    // Checked here as well as in go, so that a missing router leaves a line in the log file.
    if (!m_router) {
        logNotification(line(QStringLiteral("❌ Cannot navigate to notifications page: no router set")));
        return;
    }
    go(kInbox);
    logNotification(line(QStringLiteral("✅ Successfully navigated to notifications page")));
}

void NotificationService::navigateBasedOnNotification(const QJsonObject &data)
{
    logNotification(line(QStringLiteral("🧭 Starting navigation based on notification data...")));
    logNotification(line(QStringLiteral("📋 Navigation data: ")) + jsonText(data));
    // Leaving here skips everything that follows, including the digest refresh of a CONTENT_READY
    // payload.
    if (!m_router) {
        logNotification(line(QStringLiteral("❌ Cannot navigate: no router set")));
        return;
    }
    // "notificationType" takes precedence. A null value counts as absent, so {"notificationType":
    // null, "type": "x"} is read as "x".
    std::optional<QString> typeString = valueOf(data, QStringLiteral("notificationType"));
    if (!typeString)
        typeString = valueOf(data, QStringLiteral("type"));
    logNotification(line(QStringLiteral("🔍 Notification type string: ")) + quoted(typeString));
    const NotificationType type = notificationTypeFromString(typeString);
    logNotification(line(QStringLiteral("🏷️ Parsed notification type: ")) + notificationTypeText(type));

    const std::optional<QString> conversationId = valueOf(data, QStringLiteral("conversationId"));
    const std::optional<QString> pendingActionId = valueOf(data, QStringLiteral("pendingActionId"));
    const std::optional<QString> digestId = valueOf(data, QStringLiteral("digestId"));
    const std::optional<QString> sagaId = valueOf(data, QStringLiteral("sagaId"));
    logNotification(line(QStringLiteral("🆔 Extracted conversation ID: ")) + quoted(conversationId));
    logNotification(line(QStringLiteral("🆔 Extracted pending action ID: ")) + quoted(pendingActionId));
    logNotification(line(QStringLiteral("🆔 Extracted digest ID: ")) + quoted(digestId));
    logNotification(line(QStringLiteral("🆔 Extracted saga ID: ")) + quoted(sagaId));

    // None covers both a missing id and a dot segment, so the branches below use their fallback in
    // either case. The raw conversationId is still needed for the broadcast query.
    const std::optional<QString> conversation = conversationTarget(conversationId);
    // Logs before going, so the intended target is on record whatever the router does with it.
    const auto navigate = [this](const QString &logText, const QString &location) {
        logNotification(line(logText));
        go(location);
    };
    // Adds the reason for the fallback; navigateToNotificationsPage then writes its own lines.
    const auto toInbox = [this](const QString &logText) {
        logNotification(line(logText));
        navigateToNotificationsPage();
    };

    bool handled = false;
    for (const FeedKind &kind : kFeedKinds) {
        if (kind.type != type)
            continue;
        handled = true;
        const QString marker = QString::fromUtf8(kind.marker);
        const QString name = QString::fromLatin1(kind.name);
        // A tweet with conversation 42 opens "/conversation/42?from=notifications"; without a
        // usable conversation it opens "/updates".
        if (conversation)
            navigate(marker + QStringLiteral(" Navigating to ") + name + QStringLiteral(" conversation: ") +
                         *conversation,
                     *conversation);
        else // no feed page of its own: the updates feed shows every platform
            navigate(marker + QStringLiteral(" Navigating to ") + name + QStringLiteral(" feed"),
                     QStringLiteral("/updates"));
    }
    if (!handled) {
        switch (type) {
        case NotificationType::CONTENT_READY: {
            // Detached so that navigation need not wait for the dashboard, which can take the full
            // ten seconds of dashboardWait. QCoro tasks start eagerly, so the refresh runs up to
            // its first suspension before the page is opened.
            runDetached(refreshDigestWidgetData(), this, kTag);
            // A missing, empty or dot-segment id opens the latest digest instead.
            if (const std::optional<QString> digest = segment(digestId))
                navigate(QStringLiteral("📰 Navigating to digest: /digest/") + *digest,
                         QStringLiteral("/digest/") + *digest);
            else
                navigate(QStringLiteral("📰 Navigating to latest digest: /digest/latest"),
                         QStringLiteral("/digest/latest"));
            break;
        }
        case NotificationType::RESPONSE_SUGGESTION:
            navigate(QStringLiteral("💡 Navigating to chat"), QStringLiteral("/chat"));
            break;
        case NotificationType::ONBOARDING:
            navigate(QStringLiteral("🚀 Navigating to onboarding"), QStringLiteral("/onboarding"));
            break;
        case NotificationType::NEW_CONVERSATION:
            // An id that is present but empty still opens the conversation route; chat is the
            // fallback for none.
            if (conversation)
                navigate(QStringLiteral("💬 Navigating to conversation: ") + *conversation, *conversation);
            else
                navigate(QStringLiteral("💬 Navigating to chat"), QStringLiteral("/chat"));
            break;
        case NotificationType::PENDING_APPROVAL:
            // An approval has no general page to fall back on here, so without a usable id the
            // user lands in the inbox.
            if (const std::optional<QString> action = segment(pendingActionId))
                navigate(QStringLiteral("✅ Navigating to pending approval: /pending-action/") + *action,
                         QStringLiteral("/pending-action/") + *action);
            else
                toInbox(QStringLiteral(
                    "⚠️ Pending approval tapped but no pendingActionId - falling back to notifications"));
            break;
        case NotificationType::CONTENT_PROPOSAL_READY:
            if (conversation)
                navigate(QStringLiteral("📝 Navigating to content proposal conversation: ") + *conversation,
                         *conversation);
            else
                toInbox(QStringLiteral(
                    "⚠️ Content proposal tapped but no conversationId - falling back to notifications"));
            break;
        case NotificationType::CONTACT_SPECIAL_DAY:
            if (conversation)
                navigate(QStringLiteral("🎂 Navigating to special day conversation: ") + *conversation, *conversation);
            else
                navigate(QStringLiteral("🎂 No conversationId - navigating to contacts"), QStringLiteral("/contacts"));
            break;
        case NotificationType::BROADCAST_COMPLETE:
            if (const std::optional<QString> saga = segment(sagaId)) {
                QString target = QStringLiteral("/broadcast/saga/") + *saga;
                // Tests the raw id and not the conversation target, because a query value need not
                // be a valid path segment. Saga 7 with conversation 42 gives
                // "/broadcast/saga/7?conversationId=42"; an empty id still adds the parameter.
                if (conversationId)
                    target += QStringLiteral("?conversationId=") + queryValue(*conversationId);
                navigate(QStringLiteral("📢 Navigating to broadcast saga: ") + target, target);
            } else {
                navigate(QStringLiteral("📢 No sagaId - navigating to broadcast activity"),
                         QStringLiteral("/broadcast/activity"));
            }
            break;
        case NotificationType::ENGAGEMENT_ALERT: {
            const std::optional<QString> platform = valueOf(data, QStringLiteral("platform"));
            const std::optional<QString> user = valueOf(data, QStringLiteral("platformUserId"));
            const std::optional<QString> post = valueOf(data, QStringLiteral("postId"));
            // Present is enough for these two; an empty one stays an empty segment.
            const auto part = [](const QString &id) -> std::optional<QString> {
                // entityIdPathSegment would turn an empty id into none and force the fallback, so
                // empty is let through first. A dot segment still gives none.
                return id.isEmpty() ? std::optional<QString>(QString()) : entityIdPathSegment(id);
            };
            const std::optional<QString> platformPart = platform ? part(*platform) : std::nullopt;
            const std::optional<QString> userPart = user ? part(*user) : std::nullopt;
            // Both parts are required. Platform "reddit", user "u1" and post "9" give
            // "/your-activity/reddit/u1?post=9"; an empty platform gives "/your-activity//u1".
            if (platformPart && userPart) {
                QString target = QStringLiteral("/your-activity/") + *platformPart + QLatin1Char('/') + *userPart;
                // Unlike the broadcast's conversationId, an empty post adds no parameter.
                if (post && !post->isEmpty())
                    target += QStringLiteral("?post=") + queryValue(*post);
                navigate(QStringLiteral("💬 Navigating to engagement: ") + target, target);
            } else {
                navigate(QStringLiteral("💬 Engagement alert - falling back to activity"),
                         QStringLiteral("/your-activity"));
            }
            break;
        }
        case NotificationType::INCOMING_DM:
            navigate(QStringLiteral("💬 Navigating to messaging (incoming DM)"), QStringLiteral("/messaging"));
            break;
        case NotificationType::ACCOUNT:
        // Types with neither a feed row nor a case end in the inbox. Because of this default, a
        // newly added type gets here without a compiler warning.
        default: toInbox(QStringLiteral("👤 Account notification, navigating to notifications page")); break;
        }
    }
    logNotification(line(QStringLiteral("✅ Navigation handling completed")));
}

// ---- the digest ----

QCoro::Task<bool> NotificationService::dashboardWithin(QPointer<NotificationHost> host)
{
    // The race lives in this coroutine's frame; the limit and the detached wait get weak pointers,
    // as either may fire after it is gone.
    auto race = std::make_unique<DashboardRace>();
    QPointer<DashboardRace> weak(race.get());
    // The limit runs on the clock the service was given; its first tick ends the wait.
    std::unique_ptr<QObject> limit = clock().every(int(dashboardWait.count()), race.get(), [weak] {
        if (weak)
            weak->settle(DashboardRace::timedOut);
    });
    // Started after the limit is armed, so the time allowed covers the whole wait, including what
    // awaitDashboard does before it first suspends.
    runDetached(awaitDashboard(host, weak), nullptr, kTag);
    // The dashboard may already be there, in which case done() was emitted during the call above.
    // Waiting for it now would never end, as it comes once.
    if (!race->settled)
        co_await qCoro(race.get(), &DashboardRace::done);
    // Whichever side settled the race, the limit has served its purpose and is released before the
    // outcome is judged.
    limit.reset();
    // The original exception type is lost in the race; its text survives as UTF-8 and is thrown
    // again for the caller's log.
    if (race->outcome == DashboardRace::failed)
        throw std::runtime_error(race->failure.toStdString());
    // What remains is ready or timedOut, so false means that the limit passed.
    const bool ready = race->outcome == DashboardRace::ready;
    co_return ready;
}

// Runs detached, so standard exceptions are turned into a log line here; no caller is left to
// receive them.
QCoro::Task<void> NotificationService::refreshDigestWidgetData()
{
    // A weak copy of its own: the refresh stays with the host it began with even if setHost names
    // another during the wait, and notices when that host is destroyed.
    QPointer<NotificationHost> host(m_host);
    if (!host || !host->hasSignedInUser())
        co_return;
    logNotification(line(QStringLiteral("🔄 Refreshing digest widget data")));
    try {
        auto wait = dashboardWithin(host);
        const bool ready = co_await std::move(wait);
        // Thrown so that a timeout takes the same path to the log as any other failure.
        if (!ready)
            throw std::runtime_error("timeout");
        // Tested again because the host can be destroyed while the coroutine is suspended above.
        if (!host)
            throw std::runtime_error("the services are gone");
        auto refresh = host->refreshDashboardModule(QStringLiteral("digest"));
        co_await std::move(refresh);
        logNotification(line(QStringLiteral("✅ Digest widget data refreshed")));
    } catch (const std::exception &e) {
        logNotification(line(QStringLiteral("❌ Failed to refresh digest widget data: ")) + QString::fromUtf8(e.what()));
    }
}

// ---- the failed-notification log ----

QCoro::Task<QList<QJsonObject>> NotificationService::getFailedNotifications()
{
    // Each stored entry is a string holding one JSON object. Nothing here suspends, so the task is
    // finished when it is returned.
    QList<QJsonObject> out;
    try {
        const QVariant stored = Preferences::value(kFailedKey);
        if (stored.isValid()) {
            const QStringList entries = stored.toStringList();
            // toStringList() gives an empty list for a value it cannot convert, which would pass
            // for an empty log. A stored number 5 has the text "5" but no list and is refused; a
            // truly empty list has no text and passes.
            if (entries.isEmpty() && !stored.toString().isEmpty())
                throw std::runtime_error("the stored log is not a list");
            for (const QString &entry : entries) {
                QJsonParseError error;
                const QJsonDocument document = QJsonDocument::fromJson(entry.toUtf8(), &error);
                if (error.error != QJsonParseError::NoError)
                    throw std::runtime_error(error.errorString().toStdString());
                // Valid JSON is not enough: an entry "[1]" parses without error but is an array.
                if (!document.isObject())
                    throw std::runtime_error("an entry is not an object");
                out.append(document.object());
            }
        }
    } catch (const std::exception &e) {
        logNotification(line(QStringLiteral("⚠️ Failed to retrieve notification failures: ")) +
                        QString::fromUtf8(e.what()));
        // Entries before the faulty one are already in the list: if the third of three cannot be
        // parsed, the first two are dropped here, so no partial log is returned.
        out.clear();
    }
    co_return out;
}

QCoro::Task<void> NotificationService::clearFailedNotifications()
{
    // Removes the key itself and not just its entries.
    Preferences::remove(kFailedKey);
    logNotification(line(QStringLiteral("🧹 Cleared failed notifications history")));
    co_return;
}

} // namespace solmek

#include "notification_service.moc"
