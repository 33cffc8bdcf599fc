/*
 * Turns operations on a connected social account into HTTP requests and reads the decoded answers
 * into records. Apart from getAccounts, the operations share one path: queryOf or bodyOf lists the
 * parameters, smGet or smPost wraps them into options for the social-media host, and call sends
 * them and hands the response to a reader such as recordsOf or insightsOf. The comment changes go
 * through change, which runs call with a reader that ignores the body. getAccounts talks to the
 * client directly with a relative path and has its own try block. A reader reports a bad shape by
 * throwing, so it ends in the same log line as a failed request.
 */
#include "services/records/sm_account_service.h"

#include "models/chat_record_json.h"
#include "models/ordered_json.h"
#include "services/auth/auth_service.h"
#include "services/http/dio_client.h"
#include "services/http/dio_exception.h"
#include "utils/link_classifier.h"

#include <QDebug>
#include <QJsonArray>
#include <QUrlQuery>

#include <functional>
#include <stdexcept>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("[SMAccountService] ");
// Goes out as a JSON number in the Instagram body and as the text "25" in the Facebook query.
constexpr int kPostLimit = 25;

// Every call to the social-media host: the path made absolute there, the query or the body in
// the order the server documents, the request tied to `owner` (none for the comment changes).
DioRequestOptions smRequest(const QObject *owner, const QString &method, const QString &path)
{
    DioRequestOptions options = DioRequestOptions::forOwner(owner);
    options.method = method;
    // The host becomes part of the path, so the plain fetch in call needs nothing else to reach
    // the right server. getAccounts does not come through here, and its relative path stays on the
    // API host.
    options.path = DioClient::url(path, MicroserviceHost::sm);
    return options;
}

// QUrlQuery keeps its pairs in the order they were added, so the client receives the parameters in
// the order the caller listed them.
DioRequestOptions smGet(const QObject *owner, const QString &path, const QUrlQuery &query)
{
    DioRequestOptions options = smRequest(owner, QStringLiteral("GET"), path);
    // Decoded here; the client encodes each key and value once.
    options.queryParameters = query.queryItems(QUrl::FullyDecoded);
    return options;
}

// The body is turned into text before it reaches the client: OrderedJson keeps the order of its
// keys, while a QJsonObject would sort them by name. As the client gets finished text, the content
// type has to be named here.
DioRequestOptions smPost(const QObject *owner, const QString &path, const OrderedJson &body)
{
    DioRequestOptions options = smRequest(owner, QStringLiteral("POST"), path);
    options.body = DioBody::text(QString::fromUtf8(body.toByteArray()), QStringLiteral("application/json"));
    return options;
}

// QUrlQuery reads a "%" followed by two hex digits as already encoded ("%41" would leave as
// "A"), so a literal "%" goes in as "%25": an id reaches the server exactly as it is.
void addQueryItem(QUrlQuery &query, const QString &key, const QString &value)
{
    // The copy is needed because replace works in place and `value` is const. Traced: "50%41" is
    // added as "50%2541", and the full decoding in smGet turns it back into "50%41".
    query.addQueryItem(key, QString(value).replace(QLatin1Char('%'), QStringLiteral("%25")));
}

// Only the values are escaped, in addQueryItem; the keys are plain literals and need none. An
// empty value keeps its key, so without a user "userId" is still among the parameters.
QUrlQuery queryOf(std::initializer_list<std::pair<const char *, QString>> items)
{
    QUrlQuery query;
    for (const auto &[key, value] : items)
        addQueryItem(query, QLatin1String(key), value);
    return query;
}

// Values become OrderedJson at the call site, so a bool or an int can be listed as it is, where
// queryOf needs it as text. The order of the list is the order of the inserts.
OrderedJson bodyOf(std::initializer_list<std::pair<const char *, OrderedJson>> items)
{
    OrderedJson body = OrderedJson::object();
    for (const auto &[key, value] : items)
        body.insert(QLatin1String(key), value);
    return body;
}

// The decoded answer where an object is read; anything else fails the operation.
QJsonObject bodyObject(const DioResponse &response)
{
    // A list or a bare value at the top level fails here too. The readers run inside call's try
    // block, so this message is logged with the operation's name.
    if (!response.data.isObject())
        throw std::runtime_error("the answer is not a JSON object");
    return response.data.toObject();
}

// A missing, null or non-list value gives no records and no error. Elements are not skipped: when
// objectElement or fromJson throws for one, the exception leaves the loop and the records already
// read are dropped. `record` is the type name handed to objectElement.
template <typename T>
QList<T> recordsOf(const QJsonValue &list, const char *record)
{
    QList<T> out;
    if (!list.isArray())
        return out;
    for (const QJsonValue &value : list.toArray())
        out.append(T::fromJson(chat_json::objectElement(value, QStringLiteral("data"), record)));
    return out;
}

// "data"."data" when "data" is an object, "data" itself when it is a list.
QJsonValue nestedDataList(const QJsonObject &body)
{
    // Traced: {"data":{"data":[1,2]}} and {"data":[1,2]} both give [1,2]. If either "data" is
    // missing the result is undefined, which recordsOf reads as an empty list.
    const QJsonValue data = body.value(QStringLiteral("data"));
    return data.isObject() ? data.toObject().value(QStringLiteral("data")) : data;
}

// Strict outside, lenient inside: a body that is not an object throws, while a "data" that is
// missing, null or a list means there are no insights.
QJsonObject insightsOf(const DioResponse &response)
{
    const QJsonValue data = bodyObject(response).value(QStringLiteral("data"));
    return data.isObject() ? data.toObject() : QJsonObject();
}

// The type of "data" alone decides where the posts are looked for, and there is no second try:
// when "data" is an object without "posts", a "posts" list beside it is not read and the result is
// empty.
QList<QJsonObject> publicPostsOf(const DioResponse &response)
{
    const QJsonObject body = bodyObject(response);
    const QJsonValue data = body.value(QStringLiteral("data"));
    const QJsonValue posts = data.isArray()    ? data
                             : data.isObject() ? data.toObject().value(QStringLiteral("posts"))
                                               : body.value(QStringLiteral("posts"));
    QList<QJsonObject> out;
    // toArray gives an empty array for a value that is not a list, so a missing list simply yields
    // no posts. An element that is not an object is passed over, whereas recordsOf hands each
    // element to objectElement.
    for (const QJsonValue &post : posts.toArray()) {
        if (post.isObject())
            out.append(post.toObject());
    }
    return out;
}

// Sends `options`, reads the answer with `parse`; any failure, the read's included, is logged
// with the operation's line and passed on as it was.
template <typename T>
QCoro::Task<T> call(QString failureLine, DioRequestOptions options, std::function<T(const DioResponse &)> parse)
{
    // The parameters are taken by value so that they live in the coroutine frame. Callers such as
    // getInstagramPosts return the task at once, and their temporaries are gone by the time the
    // answer arrives.
    try {
        auto request = DioClient::instance().fetch(std::move(options));
        const DioResponse response = co_await std::move(request);
        T value = parse(response);
        co_return value;
    } catch (const std::exception &e) {
        qDebug().noquote() << failureLine + failureMessage(e);
        // A bare throw keeps the exception's real type, so a caller can still tell a client
        // failure from a reader's runtime_error; "throw e" would cut it down to std::exception.
        throw;
    }
}

// For "getAccounts" this gives "[SMAccountService] getAccounts error: ", ready for the reason to
// be appended.
QString failureLineOf(const char *operation) { return kTag + QLatin1String(operation) + QStringLiteral(" error: "); }

// call has to return a value, so the reader answers true whatever the body holds, and awaiting it
// here drops that value. A failure leaves the await as an exception, already logged by call.
QCoro::Task<void> change(const char *operation, DioRequestOptions options)
{
    auto sent = call<bool>(failureLineOf(operation), std::move(options), [](const DioResponse &) { return true; });
    co_await std::move(sent);
}

} // namespace

// An empty id in the session context does not count: the lookup falls through to the signed-in
// user. With neither the result is an empty string, and the requests built by queryOf and bodyOf
// carry it as it is.
QString SMAccountService::currentUserId()
{
    const AuthService &auth = AuthService::instance();
    if (auth.sessionContext() && !auth.sessionContext()->userId.isEmpty())
        return auth.sessionContext()->userId;
    if (auth.currentUser())
        return auth.currentUser()->id;
    return {};
}

QCoro::Task<QList<SMAccount>> SMAccountService::getAccounts(const QObject *owner, QString category)
{
    try {
        // The id goes into the path: encoded, so a "/" or "?" in it cannot reach another route.
        // Without a user the path ends at the slash, as the server expects.
        const QString userId = currentUserId();
        // An empty id and a refused id take different ways. With "" the path is "/sm-accounts/",
        // while a non-empty id that yields no segment throws before a request is made; being
        // inside the try, that is logged like the other failures.
        const std::optional<QString> segment = entityIdPathSegment(userId);
        if (!userId.isEmpty() && !segment)
            throw std::invalid_argument("no user id that can stand in a path");
        DioRequestOptions options = DioRequestOptions::forOwner(owner);
        // The full decoding undoes the "%25" that addQueryItem put in, as smGet does for the other
        // queries.
        options.queryParameters = queryOf({{"category", category}}).queryItems(QUrl::FullyDecoded);
        auto request =
            DioClient::instance().get(QStringLiteral("/sm-accounts/") + segment.value_or(QString()), options);
        const DioResponse response = co_await std::move(request);
        // This chain does not use bodyObject and is more lenient: toObject gives an empty object
        // for a value of another type, so a body that is a list or text ends as undefined here and
        // as no accounts below.
        const QJsonValue accounts =
            response.data.toObject().value(QStringLiteral("data")).toObject().value(QStringLiteral("accounts"));
        QList<SMAccount> out;
        if (accounts.isArray()) {
            // Strict per element: if one account cannot be read, the caller gets the failure and
            // not a shortened list.
            for (const QJsonValue &value : accounts.toArray())
                out.append(
                    SMAccount::fromJson(chat_json::objectElement(value, QStringLiteral("accounts"), "SMAccount")));
        }
        co_return out;
    } catch (const std::exception &e) {
        qDebug().noquote() << failureLineOf("getAccounts") + failureMessage(e);
        throw;
    }
}

// Not a coroutine itself, like most operations below: the request is built during the call, with
// the user id of that moment, and the task made by call is handed on. The result type is spelled
// out because it cannot be deduced from a lambda through std::function.
QCoro::Task<QList<InstagramPost>> SMAccountService::getInstagramPosts(const QObject *owner, QString accountId)
{
    return call<QList<InstagramPost>>(
        failureLineOf("getInstagramPosts"),
        smPost(owner, QStringLiteral("/instagram/media"),
               bodyOf({{"userId", currentUserId()}, {"accountId", accountId}, {"limit", kPostLimit}})),
        [](const DioResponse &r) { return recordsOf<InstagramPost>(nestedDataList(bodyObject(r)), "InstagramPost"); });
}

QCoro::Task<QList<FacebookPost>> SMAccountService::getFacebookPosts(const QObject *owner, QString pageId)
{
    return call<QList<FacebookPost>>(
        failureLineOf("getFacebookPosts"),
        smGet(owner, QStringLiteral("/facebook/get-user-posts"),
              queryOf({{"userId", currentUserId()}, {"pageId", pageId}, {"limit", QString::number(kPostLimit)}})),
        [](const DioResponse &r) {
            const QJsonObject body = bodyObject(r);
            // "data" is not unwrapped here as in nestedDataList: an object under it reaches
            // recordsOf as it is and gives no posts. "posts" is looked at only when isAbsent holds
            // for "data".
            QJsonValue list = body.value(QStringLiteral("data"));
            if (chat_json::isAbsent(list))
                list = body.value(QStringLiteral("posts"));
            return recordsOf<FacebookPost>(list, "FacebookPost");
        });
}

QCoro::Task<InstagramProfile> SMAccountService::getInstagramProfile(const QObject *owner, QString accountId)
{
    return call<InstagramProfile>(
        failureLineOf("getInstagramProfile"),
        smPost(owner, QStringLiteral("/instagram/profiles"),
               bodyOf({{"handles", QJsonArray{accountId}}, {"userId", currentUserId()}, {"accountId", accountId}})),
        [](const DioResponse &r) {
            // A list with entries stands for its first one and an object for itself. Other values,
            // an empty list included, become an empty object, and it is left to fromJson what to
            // make of that.
            QJsonValue found = bodyObject(r).value(QStringLiteral("data"));
            if (found.isArray() && !found.toArray().isEmpty())
                found = found.toArray().first();
            return InstagramProfile::fromJson(found.toObject());
        });
}

QCoro::Task<FacebookProfile> SMAccountService::getFacebookProfile(const QObject *owner, QString pageId)
{
    // Read once, so that the log line and the query name the same user. With user 7 and page 9 a
    // failure starts "[SMAccountService] getFacebookProfile error (userId=7, pageId=9): ".
    const QString userId = currentUserId();
    return call<FacebookProfile>(
        kTag + QStringLiteral("getFacebookProfile error (userId=") + userId + QStringLiteral(", pageId=") + pageId +
            QStringLiteral("): "),
        smGet(owner, QStringLiteral("/facebook/get-user-profile"), queryOf({{"userId", userId}, {"pageId", pageId}})),
        [](const DioResponse &r) {
            const QJsonObject body = bodyObject(r);
            const QJsonValue data = body.value(QStringLiteral("data"));
            // The whole body stands in only for an absent "data". If "data" is there but is, say,
            // a list, fromJson gets an empty object and not the body.
            const QJsonValue found = chat_json::isAbsent(data) ? QJsonValue(body) : data;
            return FacebookProfile::fromJson(found.toObject());
        });
}

QCoro::Task<QList<InstagramComment>> SMAccountService::getInstagramComments(const QObject *owner, QString igUserId,
                                                                            QString mediaId)
{
    return call<QList<InstagramComment>>(
        failureLineOf("getInstagramComments"),
        smPost(owner, QStringLiteral("/instagram/get-comments"),
               bodyOf({{"userId", currentUserId()}, {"igUserId", igUserId}, {"mediaId", mediaId}})),
        [](const DioResponse &r) {
            return recordsOf<InstagramComment>(nestedDataList(bodyObject(r)), "InstagramComment");
        });
}

QCoro::Task<QList<FacebookComment>> SMAccountService::getFacebookComments(const QObject *owner, QString pageId,
                                                                          QString postId)
{
    return call<QList<FacebookComment>>(
        failureLineOf("getFacebookComments"),
        smGet(owner, QStringLiteral("/facebook/get-comments"),
              queryOf({{"userId", currentUserId()}, {"pageId", pageId}, {"postId", postId}})),
        [](const DioResponse &r) {
            return recordsOf<FacebookComment>(nestedDataList(bodyObject(r)), "FacebookComment");
        });
}

// Hiding and showing again use the same route and differ only in the flag. The null owner keeps
// the change from ending with the view that asked for it; the other comment changes pass it for
// the same reason.
QCoro::Task<void> SMAccountService::hideInstagramComment(QString igUserId, QString commentId, bool hidden)
{
    return change("hideInstagramComment", smPost(nullptr, QStringLiteral("/instagram/hide-comment"),
                                                 bodyOf({{"userId", currentUserId()},
                                                         {"igUserId", igUserId},
                                                         {"commentId", commentId},
                                                         {"hidden", hidden}})));
}

QCoro::Task<void> SMAccountService::hideFacebookComment(QString pageId, QString commentId, bool hidden)
{
    return change(
        "hideFacebookComment",
        smPost(
            nullptr, QStringLiteral("/facebook/hide-comment"),
            bodyOf({{"userId", currentUserId()}, {"pageId", pageId}, {"commentId", commentId}, {"hidden", hidden}})));
}

QCoro::Task<void> SMAccountService::deleteInstagramComment(QString igUserId, QString commentId)
{
    return change("deleteInstagramComment",
                  smPost(nullptr, QStringLiteral("/instagram/delete-comment"),
                         bodyOf({{"userId", currentUserId()}, {"igUserId", igUserId}, {"commentId", commentId}})));
}

QCoro::Task<void> SMAccountService::deleteFacebookComment(QString pageId, QString commentId)
{
    return change("deleteFacebookComment",
                  smPost(nullptr, QStringLiteral("/facebook/delete-comment"),
                         bodyOf({{"userId", currentUserId()}, {"pageId", pageId}, {"commentId", commentId}})));
}

QCoro::Task<void> SMAccountService::replyToInstagramComment(QString igUserId, QString commentId, QString message)
{
    // The text goes out as given: it is neither trimmed nor tested for being empty.
    return change("replyToInstagramComment", smPost(nullptr, QStringLiteral("/instagram/reply-to-comment"),
                                                    bodyOf({{"userId", currentUserId()},
                                                            {"igUserId", igUserId},
                                                            {"commentId", commentId},
                                                            {"message", message}})));
}

QCoro::Task<void> SMAccountService::replyToFacebookComment(QString pageId, QString commentId, QString message)
{
    return change(
        "replyToFacebookComment",
        smPost(
            nullptr, QStringLiteral("/facebook/reply-to-comment"),
            bodyOf({{"userId", currentUserId()}, {"pageId", pageId}, {"commentId", commentId}, {"message", message}})));
}

QCoro::Task<QJsonObject> SMAccountService::getInstagramPostInsights(const QObject *owner, QString igUserId,
                                                                    QString mediaId)
{
    return call<QJsonObject>(
        failureLineOf("getInstagramPostInsights"),
        smPost(owner, QStringLiteral("/instagram/get-post-insights"),
               bodyOf({{"userId", currentUserId()}, {"igUserId", igUserId}, {"mediaId", mediaId}})),
        &insightsOf);
}

QCoro::Task<QJsonObject> SMAccountService::getFacebookPostInsights(const QObject *owner, QString pageId, QString postId,
                                                                   std::optional<QString> contentType)
{
    // "contentType" comes after the three fixed parameters. The test is whether the optional holds
    // a value, so an empty string inside it still adds the key.
    QUrlQuery query = queryOf({{"userId", currentUserId()}, {"pageId", pageId}, {"postId", postId}});
    if (contentType)
        addQueryItem(query, QStringLiteral("contentType"), *contentType);
    return call<QJsonObject>(failureLineOf("getFacebookPostInsights"),
                             smGet(owner, QStringLiteral("/facebook/get-post-insights"), query), &insightsOf);
}

QCoro::Task<QJsonObject> SMAccountService::getLinkedInPostInsights(const QObject *owner, QString providerId,
                                                                   QString postUrn)
{
    // The body puts postUrn before providerId, the reverse of the parameter list. Both are
    // QString, so swapped arguments would still compile.
    return call<QJsonObject>(
        failureLineOf("getLinkedInPostInsights"),
        smPost(owner, QStringLiteral("/linkedin/post-analytics"),
               bodyOf({{"userId", currentUserId()}, {"postUrn", postUrn}, {"providerId", providerId}})),
        &insightsOf);
}

QCoro::Task<QList<QJsonObject>> SMAccountService::getPublicInstagramPosts(const QObject *owner, QString handle)
{
    return call<QList<QJsonObject>>(
        failureLineOf("getPublicInstagramPosts"),
        smPost(owner, QStringLiteral("/instagram/public-posts"), bodyOf({{"handle", handle}})), &publicPostsOf);
}

QCoro::Task<QList<QJsonObject>> SMAccountService::getPublicFacebookPosts(const QObject *owner, QString url)
{
    // Shares its route with getFacebookPosts, but sends "url" alone. An address that already
    // contains "%20" keeps it: addQueryItem stores "%2520", and smGet decodes that once, back to
    // "%20".
    return call<QList<QJsonObject>>(failureLineOf("getPublicFacebookPosts"),
                                    smGet(owner, QStringLiteral("/facebook/get-user-posts"), queryOf({{"url", url}})),
                                    &publicPostsOf);
}

} // namespace solmek
