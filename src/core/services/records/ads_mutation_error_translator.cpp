/*
 * Turns a caught exception into one sentence of advice in two steps. The most specific text the
 * exception offers is pulled out first, then its lower-cased form is run through an ordered table
 * where the first row for the given platform that matches decides the answer. Connection words are
 * tried only after the table gave nothing, and they apply whatever the platform is. Nothing is
 * kept between calls; the tables are constant.
 */
#include "services/records/ads_mutation_error_translator.h"

#include "services/http/dio_exception.h"

#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace solmek {

namespace {

// The answer of a rule that repeats the platform's own message.
constexpr const char *theMessage = nullptr;

// A rule matches when the lower-cased message holds one of its alternatives; an alternative
// "a&b" needs both words.
struct AdviceRule {
    // Compared by exact, case-sensitive equality, so a caller passing "Meta" would reach none of
    // the "meta" rows.
    const char *platform;
    // Slots a row leaves out are filled with null by aggregate initialisation, which is what ends
    // the scan early. A row can hold five alternatives at most.
    const char *anyOf[5]; // up to the first null
    const char *answer;   // UTF-8; theMessage for the message as extracted
};

// Order decides when a message fits two rows: a meta error reading "OAuthException: user request
// limit reached" gets the reconnect advice, because that row stands before the rate-limit one.
// Alternatives must be written in lower case, since they are searched for in a lower-cased
// message.
const AdviceRule kRules[] = {
    {"meta",
     {"ad account can't be edited", "ad account status", "account_status"},
     "Meta isn't accepting edits on this ad account right now \u2014 it's been disabled, put in review, or the billing "
     "on it has lapsed. Older campaigns on a closed Meta account will stay in their last-known state until the account "
     "is restored. Open Business Manager \u2192 Account Settings to check what's going on."},
    {"meta",
     {"oauthexception", "token has expired", "invalid_oauth", "access token"},
     "Meta logged me out. Reconnect Meta in Settings \u2192 Connections, then try again."},
    {"meta",
     {"do not have permission", "insufficient&permission", "user cannot perform", "200,"},
     "I don't have edit permission on this Meta ad account. The account owner needs to grant you Advertiser access "
     "from Business Settings \u2192 People."},
    {"meta",
     {"rate limit", "user request limit", "throttle"},
     "Meta rate-limited the request. Give it a couple of minutes and try again."},
    {"google",
     {"customer_not_enabled", "account_inaccessible", "suspended"},
     "Google has this ad account in a non-editable state \u2014 usually suspended for policy, billing, or "
     "verification. Check Google Ads \u2192 Tools \u2192 Account Status, fix the flagged issue, and try again."},
    {"google",
     {"authentication_error", "invalid_credentials", "oauth_token_expired"},
     "Google logged me out. Reconnect Google Ads in Settings \u2192 Connections, then try again."},
    {"google",
     {"permission_denied", "not_ad_user_with_allowed_role"},
     "I don't have edit permission on this Google Ads account. Ask the account admin to grant your login Admin or "
     "Standard access from Tools \u2192 Access and Security."},
    {"google",
     {"rate_exceeded", "quota_error", "resource_exhausted"},
     "Google rate-limited the request. Give it a couple of minutes and try again."},
    {"linkedin",
     {"invalid_access_token", "token_expired", "revoked_access_token"},
     "LinkedIn logged me out. Reconnect LinkedIn in Settings \u2192 Connections, then try again."},
    {"linkedin",
     {"insufficient_permissions", "account_not_accessible"},
     "I don't have edit permission on this LinkedIn ad account. Ask the Campaign Manager admin to grant your login "
     "Account Manager or Creative Manager role."},
    {"linkedin", {"doesn't natively support", "not_supported_on_platform"}, theMessage},
};

// Lower case for the same reason as the rule table.
const char *const kNetworkWords[] = {"connection refused", "socketexception", "network is unreachable"};

// Plain substring search, so word order and distance don't matter: "insufficient&permission" fits
// "Permission denied: insufficient role" once that is lower-cased.
bool matches(const AdviceRule &rule, const QString &lower)
{
    for (const char *alternative : rule.anyOf) {
        if (!alternative)
            break;
        // Without an "&" the split yields the whole alternative as a single word. An empty
        // alternative would yield one empty word, which every message contains, so a row must
        // never hold "".
        const QStringList words = QString::fromUtf8(alternative).split(QLatin1Char('&'));
        if (std::all_of(words.begin(), words.end(), [&lower](const QString &word) { return lower.contains(word); }))
            return true;
    }
    return false;
}

// Numbers, objects, null and "" all give none, which lets the caller move on to its next source.
std::optional<QString> nonEmptyText(const QJsonValue &value)
{
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return std::nullopt;
}

// The server's "message", then its "error", then a text body, then the client's own message;
// for anything else, or when those are all empty, the error's text form.
std::optional<QString> extractMessage(const std::exception &error)
{
    // The cast finds the HTTP failure only while the exception is still passed by reference; a
    // sliced copy would fall through to what().
    if (const auto *dio = dynamic_cast<const DioException *>(&error)) {
        const QJsonValue body = dio->body();
        if (body.isObject()) {
            const QJsonObject object = body.toObject();
            if (auto message = nonEmptyText(object.value(QLatin1String("message"))))
                return message;
            if (auto message = nonEmptyText(object.value(QLatin1String("error"))))
                return message;
        } else if (auto text = nonEmptyText(body)) {
            return text;
        }
        // Also reached when the body is an object without a usable "message" or "error", not just
        // when there is no body.
        if (!dio->message().isEmpty())
            return dio->message();
    }
    const QString text = QString::fromUtf8(error.what());
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<QString> translateAdsMutationError(const std::exception &error, const QString &platform)
{
    const std::optional<QString> message = extractMessage(error);
    if (!message)
        return std::nullopt;
    // Used for matching only; the text as extracted stays in `message`, so a repeated platform
    // message keeps its capitals.
    const QString lower = message->toLower();
    for (const AdviceRule &rule : kRules) {
        if (platform != QLatin1String(rule.platform) || !matches(rule, lower))
            continue;
        // A null answer marks the rows that repeat the message, so this test must come before the
        // conversion from UTF-8.
        return rule.answer == theMessage ? *message : QString::fromUtf8(rule.answer);
    }
    for (const char *word : kNetworkWords) {
        if (lower.contains(QLatin1String(word)))
            return QStringLiteral("I couldn't reach ") + platform +
                   QStringLiteral(" right now. Check your connection and try again in a moment.");
    }
    return std::nullopt;
}

} // namespace solmek
