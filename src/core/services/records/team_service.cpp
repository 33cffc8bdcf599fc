/*
 * Reads and changes team members over "/teams/members" and turns failures into empty pages,
 * nothing or false. A reply counts only when its body says "status": "success". Members are read
 * as a page straight from the server or as users through one cache entry, and successful changes
 * clear that entry so the next read sees them. A saved profile and a removal are also published on
 * the feed, after the clearing.
 */
#include "services/records/team_service.h"

#include "app/record_feeds.h"
#include "models/ordered_json.h"
#include "services/http/data_cache.h"
#include "services/http/dio_client.h"
#include "utils/json_key_order.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <stdexcept>

namespace solmek {

namespace {

// Thrown by the helpers and the cached fetch and handled as std::exception. The type is local to
// this code, so callers of the service cannot catch it by name.
class TeamServiceError : public std::runtime_error {
public:
    explicit TeamServiceError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Throws on a refused id, so it must be called inside the operation's try block. The quoted id is
// cut at 200 characters to keep the log line short.
QString memberPath(const QString &userId)
{
    const std::optional<QString> segment = entityIdPathSegment(userId);
    if (!segment)
        throw TeamServiceError(QStringLiteral("refused user id \"") + userId.left(200) + QLatin1Char('"'));
    return QStringLiteral("/teams/members/") + *segment;
}

// The body decides, not the HTTP status. A missing or non-text "status" reads as an empty string
// and is no success; neither is an empty 204 reply, which TaskService::deleteTask would accept.
bool isSuccess(const DioResponse &response)
{
    return response.data.isObject() &&
           response.data.toObject().value(QLatin1String("status")).toString() == QLatin1String("success");
}

// Needs no check of its own: toObject() on anything else gives an empty object, and the value is
// then Undefined.
QJsonValue dataOf(const DioResponse &response) { return response.data.toObject().value(QLatin1String("data")); }

// The error text follows directly, so `line` must bring its own ": ". The logFailure of m_requests
// is given its line without one.
void logFailure(const QString &line, const std::exception &error)
{
    qDebug().noquote() << QStringLiteral("[TeamService] ") + line + QString::fromUtf8(error.what());
}

// Builds a page when the server sent no pagination. The total is the number of items in hand,
// whatever page was asked for.
PaginatedResponse<TeamMember> localPage(QList<TeamMember> items, const PaginationParams &params, int totalPages)
{
    PaginatedResponse<TeamMember> page;
    page.pagination.page = params.page;
    page.pagination.limit = params.limit;
    // The size must be read before the items are moved into the page below.
    page.pagination.total = int(items.size());
    page.pagination.totalPages = totalPages;
    page.items = std::move(items);
    return page;
}

// Strict: one element that is not an object fails the whole page, while getTeamMembersAsUsers
// skips it.
TeamMember memberOf(const QJsonValue &value)
{
    if (!value.isObject())
        throw TeamServiceError(QStringLiteral("a member is not an object"));
    return TeamMember::fromJson(value.toObject());
}

// Text of another type counts as absent. An empty string stays a value, so callers can tell ""
// from a missing key.
std::optional<QString> optionalText(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

TeamService::TeamService(DioClient &http, RecordFeed<TeamMember> &feed)
    : m_requests(http, QStringLiteral("TeamService")), m_feed(feed)
{
}

void TeamService::publishAnswered(const QJsonValue &data, const QString &userId)
{
    // Only a member the server answered is published; a bare "success" carries none.
    if (!data.isObject() || data.toObject().value(QLatin1String("userId")).toString() != userId)
        return;
    // Has its own try block because the save has already succeeded. An exception leaving here
    // would reach the catch in updateMemberProfile and turn its true into false.
    try {
        m_feed.publishUpserted(TeamMember::fromJson(data.toObject()));
    } catch (const std::exception &error) {
        m_requests.logFailure(QStringLiteral("Failed to read the saved member"), error);
    }
}

QCoro::Task<PaginatedResponse<TeamMember>> TeamService::getTeamMembers(const QObject *owner, PaginationParams params)
{
    try {
        DioRequestOptions options = RecordRequests::read(owner, QStringLiteral("/teams/members"));
        options.queryParameters.append({QStringLiteral("page"), QString::number(params.page)});
        options.queryParameters.append({QStringLiteral("limit"), QString::number(params.limit)});
        auto request = m_requests.http().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        if (!isSuccess(response))
            co_return localPage({}, params, 0);
        const QJsonValue data = dataOf(response);
        // Two reply shapes are accepted. An object with "items" brings its own pagination, which
        // is kept as sent.
        if (data.isObject() && data.toObject().contains(QLatin1String("items"))) {
            const PaginatedResponse<TeamMember> page =
                PaginatedResponse<TeamMember>::fromJson(data.toObject(), memberOf);
            co_return page;
        }
        // A bare list becomes one local page: three members asked for with page 1 and limit 20
        // give a total of 3 and one page in all. A successful reply of any other shape gives an
        // empty page with totalPages 1, where a failure gives 0.
        QList<TeamMember> items;
        if (data.isArray()) {
            for (const QJsonValue &element : data.toArray())
                items.append(memberOf(element));
        }
        co_return localPage(std::move(items), params, 1);
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch team members: "), error);
    }
    co_return localPage({}, params, 0);
}

QCoro::Task<std::optional<QList<User>>> TeamService::getTeamMembersAsUsers(const QObject *owner)
{
    // The fetch may outlive this call (a background refresh); it holds the owner weakly.
    const bool owned = owner != nullptr;
    // `owned` separates an owner that has been destroyed from one that was never given; the weak
    // pointer is null in both cases.
    const QPointer<const QObject> weakOwner(owner);
    // Uses the shared client and captures nothing of the service, so a refresh that runs late does
    // not depend on this object.
    DataCache::Fetch fetch = [owned, weakOwner]() -> QCoro::Task<QJsonValue> {
        if (owned && !weakOwner)
            throw TeamServiceError(QStringLiteral("the owner is gone"));
        auto request =
            DioClient::instance().get(QStringLiteral("/teams/members"), DioRequestOptions::forOwner(weakOwner));
        const DioResponse response = co_await std::move(request);
        if (!isSuccess(response))
            co_return QJsonValue(QJsonArray());
        const QJsonValue data = dataOf(response);
        if (data.isArray())
            co_return data;
        // The cache stores the plain list for either reply shape, so the reading below has a
        // single form to deal with.
        const QJsonValue items = data.isObject() ? data.toObject().value(QLatin1String("items")) : QJsonValue();
        co_return items.isArray() ? items : QJsonValue(QJsonArray());
    };
    try {
        auto cached = DataCache::getOrFetch(membersCacheKey, std::move(fetch), membersLifetimeSeconds);
        const QJsonValue raw = co_await std::move(cached);
        if (raw.isNull() || raw.isUndefined())
            co_return std::nullopt;
        QList<User> users;
        for (const QJsonValue &element : raw.toArray()) {
            if (!element.isObject())
                continue;
            const QJsonObject member = element.toObject();
            User user;
            // The id and the email fall back to "", while the other fields stay absent when they
            // are not text. A member without an id is still listed.
            user.id = optionalText(member, "userId").value_or(QString());
            user.email = optionalText(member, "email").value_or(QString());
            user.name = optionalText(member, "name");
            user.phone = optionalText(member, "phone");
            user.avatar = optionalText(member, "avatar");
            users.append(user);
        }
        co_return users;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch team members as users: "), error);
    }
    co_return std::nullopt;
}

// The same request as the ordered variant, with the permission order dropped for callers that need
// only the object.
QCoro::Task<std::optional<QJsonObject>> TeamService::getTeamMemberDetails(const QObject *owner, QString userId)
{
    auto request = getTeamMemberDetailsInOrder(owner, std::move(userId));
    const std::optional<TeamMemberDetails> details = co_await std::move(request);
    std::optional<QJsonObject> out;
    if (details)
        out = details->data;
    co_return out;
}

QCoro::Task<std::optional<TeamMemberDetails>> TeamService::getTeamMemberDetailsInOrder(const QObject *owner,
                                                                                       QString userId)
{
    try {
        auto request = m_requests.http().fetch(RecordRequests::read(owner, memberPath(userId)));
        const DioResponse response = co_await std::move(request);
        if (!isSuccess(response))
            co_return std::nullopt;
        const QJsonValue data = dataOf(response);
        // Thrown so that it gets logged. A reply that is not a success gives nothing without a log
        // line.
        if (!data.isObject())
            throw TeamServiceError(QStringLiteral("\"data\" is not an object"));
        TeamMemberDetails details;
        details.data = data.toObject();
        // QJsonObject sorts its keys, so the server's order is gone from `data`. It is read again
        // from the raw bytes, along the path "data" then "permissions".
        details.permissionOrder =
            jsonObjectKeyOrder(response.bytes, {QStringLiteral("data"), QStringLiteral("permissions")});
        co_return details;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to fetch team member details: "), error);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> TeamService::updateMemberProfile(QString userId, QString role, std::optional<QString> introduction)
{
    try {
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("role"), role);
        // An introduction of "" is sent as such; only an absent one leaves the key out.
        if (introduction)
            body.insert(QStringLiteral("introduction"), *introduction);
        auto request = m_requests.http().fetch(RecordRequests::write(
            QStringLiteral("PATCH"), memberPath(userId),
            DioBody::text(QString::fromUtf8(body.toByteArray()), QStringLiteral("application/json"))));
        const DioResponse response = co_await std::move(request);
        const bool saved = isSuccess(response);
        // The assignee lists read names and roles from this entry.
        if (saved)
            DataCache::clear(membersCacheKey);
        // Follows the clearing, so a listener that reloads the users does not get the old entry.
        // The reply may lack the member, and the save still counts.
        if (saved)
            publishAnswered(dataOf(response), userId);
        co_return saved;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to update member profile: "), error);
    }
    co_return false;
}

// The flags are written in the order given and nested under "permissions". Unlike the profile
// change, this one publishes nothing; it only clears the cached members.
QCoro::Task<bool> TeamService::updateMemberPermissions(QString userId, PermissionFlags permissions)
{
    try {
        OrderedJson flags = OrderedJson::object();
        for (const auto &[key, on] : permissions)
            flags.insert(key, on);
        OrderedJson body = OrderedJson::object();
        body.insert(QStringLiteral("permissions"), flags);
        auto request = m_requests.http().fetch(
            RecordRequests::write(QStringLiteral("PATCH"), memberPath(userId) + QStringLiteral("/permissions"),
                                  DioBody::bytes(body.toByteArray(), QStringLiteral("application/json"))));
        const DioResponse response = co_await std::move(request);
        const bool saved = isSuccess(response);
        if (saved)
            DataCache::clear(membersCacheKey);
        co_return saved;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to update member permissions: "), error);
    }
    co_return false;
}

// Runs the two writes one after the other, never side by side. The profile is sent even when the
// permissions failed, so false may still mean that one half was stored. The profile goes last, so
// the member it publishes was answered after the permission write ended.
QCoro::Task<bool> TeamService::saveMember(QString userId, TeamMemberProfile profile, PermissionFlags permissions)
{
    // `userId` is copied here, not moved, because the second write needs it too.
    auto first = updateMemberPermissions(userId, std::move(permissions));
    const bool permissionsSaved = co_await std::move(first);
    auto second = updateMemberProfile(userId, std::move(profile.role), std::move(profile.introduction));
    const bool profileSaved = co_await std::move(second);
    co_return permissionsSaved &&profileSaved;
}

QCoro::Task<bool> TeamService::removeTeamMember(QString userId)
{
    try {
        auto request = m_requests.http().fetch(RecordRequests::write(QStringLiteral("DELETE"), memberPath(userId)));
        const DioResponse response = co_await std::move(request);
        const bool removed = isSuccess(response);
        // A removed member must leave the assignee lists too.
        if (removed)
            DataCache::clear(membersCacheKey);
        // The feed gets the id as the caller gave it. It is told only after a confirmed removal,
        // so a refused one leaves the member on display.
        if (removed)
            m_feed.publishRemoved(userId);
        co_return removed;
    } catch (const std::exception &error) {
        logFailure(QStringLiteral("Failed to remove team member: "), error);
    }
    co_return false;
}

} // namespace solmek
