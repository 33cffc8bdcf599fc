/*
 * Converts reviews and pages of reviews from JSON, and single reviews back to it.
 * ReviewsListResult::fromJson hands each object item to Review::fromJson, which reads its texts
 * through plain and maybe and passes a nested draft to ReviewDraft. Reading accepts two spellings
 * for many keys, but toJson writes camelCase only. The state is not stored: it is worked out from
 * the vendor's response and the draft.
 */
#include "models/review.h"

#include "models/review_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

using review_json::text;

QString plain(const QJsonObject &json, const char *camel, const char *snake = nullptr)
{
    // A null `snake` becomes an empty key, which review_json takes to mean that there is no second
    // spelling to try.
    return text(json, QLatin1String(camel), snake ? QString::fromLatin1(snake) : QString()).value_or(QString());
}

std::optional<QString> maybe(const QJsonObject &json, const char *camel, const char *snake = nullptr)
{
    // Unlike plain, this keeps none apart from an empty text, so toJson can leave the key out
    // again.
    return text(json, QLatin1String(camel), snake ? QString::fromLatin1(snake) : QString());
}

void putText(QJsonObject &json, const char *key, const std::optional<QString> &value)
{
    // No value means no key rather than a null, and fromJson reads the missing key back as none.
    if (value)
        json.insert(QLatin1String(key), *value);
}

void putDate(QJsonObject &json, const char *key, const std::optional<QDateTime> &value)
{
    if (value)
        json.insert(QLatin1String(key), review_json::isoText(*value));
}

} // namespace

Review Review::fromJson(const QJsonObject &json)
{
    Review r;
    r.reviewId = plain(json, "reviewId", "review_id");
    r.provider = plain(json, "provider");
    r.vendorAccountId = plain(json, "vendorAccountId", "vendor_account_id");
    r.subjectId = plain(json, "subjectId", "subject_id");
    r.subjectName = plain(json, "subjectName", "subject_name");
    // A rating that is not a whole number, such as 4.5, comes back as 0, which stands for no
    // rating.
    r.rating = review_json::integer(json.value(QLatin1String("rating")));
    r.title = maybe(json, "title");
    r.body = plain(json, "body");
    r.authorName = maybe(json, "authorName", "author_name");
    r.vendorCreatedAt = review_json::date(json, QStringLiteral("vendorCreatedAt"), QStringLiteral("vendor_created_at"));
    r.vendorUpdatedAt = review_json::date(json, QStringLiteral("vendorUpdatedAt"), QStringLiteral("vendor_updated_at"));
    r.vendorUrl = maybe(json, "vendorUrl", "vendor_url");
    r.surface = maybe(json, "surface");
    r.territory = maybe(json, "territory");
    r.language = maybe(json, "language").value_or(QStringLiteral("en"));
    r.appVersion = maybe(json, "appVersion", "app_version");
    r.responseText = maybe(json, "responseText", "response_text");
    const QJsonValue draft = json.value(QLatin1String("draft"));
    // Any "draft" that is not a map leaves the review without one, and state() then cannot say
    // "drafted".
    if (draft.isObject())
        r.draft = ReviewDraft::fromJson(draft.toObject());
    return r;
}

QJsonObject Review::toJson() const
{
    // These fields are not optional, so they are written even when empty or 0; the optional ones
    // follow only when set.
    QJsonObject json{{QStringLiteral("reviewId"), reviewId},
                     {QStringLiteral("provider"), provider},
                     {QStringLiteral("vendorAccountId"), vendorAccountId},
                     {QStringLiteral("subjectId"), subjectId},
                     {QStringLiteral("subjectName"), subjectName},
                     {QStringLiteral("rating"), rating},
                     {QStringLiteral("body"), body},
                     {QStringLiteral("language"), language}};
    putText(json, "title", title);
    putText(json, "authorName", authorName);
    putDate(json, "vendorCreatedAt", vendorCreatedAt);
    putDate(json, "vendorUpdatedAt", vendorUpdatedAt);
    putText(json, "vendorUrl", vendorUrl);
    putText(json, "surface", surface);
    putText(json, "territory", territory);
    putText(json, "appVersion", appVersion);
    putText(json, "responseText", responseText);
    if (draft)
        json.insert(QStringLiteral("draft"), draft->toJson());
    return json;
}

bool Review::hasVendorResponse() const { return responseText && !responseText->trimmed().isEmpty(); }

QString Review::state() const
{
    // The reply is tested first, so a review with both a published reply and a leftover draft
    // counts as "replied".
    if (hasVendorResponse())
        return QStringLiteral("replied");
    if (!draft)
        return QStringLiteral("new");
    return QStringLiteral("drafted");
}

ReviewsListResult ReviewsListResult::fromJson(const QJsonValue &body)
{
    ReviewsListResult page;
    if (!body.isObject())
        return page;
    const QJsonObject json = body.toObject();
    const QJsonValue items = json.value(QLatin1String("items"));
    if (items.isArray()) {
        for (const QJsonValue &item : items.toArray()) {
            if (item.isObject())
                page.items.append(Review::fromJson(item.toObject()));
        }
    }
    const std::optional<QString> cursor = review_json::text(json, QStringLiteral("nextCursor"));
    // An empty cursor counts as none, because a set nextCursor tells the caller that there is
    // another page.
    if (cursor && !cursor->isEmpty())
        page.nextCursor = cursor;
    const QJsonValue total = json.value(QLatin1String("totalApprox"));
    bool counted = false;
    if (total.isDouble()) {
        const double d = total.toDouble();
        counted = d == double(qint64(d));
        page.totalApprox = int(d);
    } else if (const std::optional<QString> raw = review_json::text(json, QStringLiteral("totalApprox"))) {
        // A total sent as text is accepted too: " 120 " gives 120, while "many" leaves `counted`
        // false.
        page.totalApprox = raw->trimmed().toInt(&counted, 10);
    }
    // Without a whole total (missing, 12.5 or unreadable text) the number of items kept on this
    // page stands in, so skipped elements are not counted.
    if (!counted)
        page.totalApprox = int(page.items.size());
    return page;
}

} // namespace solmek
