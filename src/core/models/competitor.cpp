/*
 * Builds competitor records from JSON leniently: a missing or mistyped field becomes an empty
 * text, nullopt or a fixed default, and list entries that are not objects are dropped.
 * CompetitorDetail::fromJson hands its whole object to CompetitorPerson::fromJson, which in turn
 * reads the accounts. The flat rows come from a parsed person, so rowsOfPerson and the nested form
 * follow the same reading rules.
 */
#include "models/competitor.h"

#include <QJsonArray>

#include <cmath>

namespace solmek {

namespace {

// Nothing is converted: the number 5 reads as an empty text, not as "5".
QString textOf(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// Unlike textOf, this keeps a present empty text apart from a missing one: "" gives an optional
// that holds "".
std::optional<QString> optionalTextOf(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
}

QList<QJsonObject> objectsIn(const QJsonObject &json, const char *key)
{
    QList<QJsonObject> out;
    // toArray gives an empty array for a missing key or another type, so the loop then does not
    // run.
    for (const QJsonValue &v : json.value(QLatin1String(key)).toArray()) {
        if (v.isObject())
            out.append(v.toObject());
    }
    return out;
}

} // namespace

CompetitorAccount CompetitorAccount::fromJson(const QJsonObject &json)
{
    CompetitorAccount a;
    a.id = textOf(json, "id");
    a.platform = textOf(json, "platform");
    a.platformHandle = textOf(json, "platformHandle");
    a.label = optionalTextOf(json, "label");
    a.notes = optionalTextOf(json, "notes");
    a.displayName = optionalTextOf(json, "displayName");
    a.platformUsername = optionalTextOf(json, "platformUsername");
    return a;
}

QList<Competitor> Competitor::rowsOfPerson(const QJsonObject &person)
{
    return CompetitorPerson::fromJson(person).toFlatRows();
}

CompetitorPerson CompetitorPerson::fromJson(const QJsonObject &json)
{
    CompetitorPerson p;
    p.competitorUserId = textOf(json, "competitorUserId");
    p.name = textOf(json, "name");
    for (const QJsonObject &account : objectsIn(json, "accounts"))
        p.accounts.append(CompetitorAccount::fromJson(account));
    return p;
}

QStringList CompetitorPerson::platforms() const
{
    QStringList out;
    for (const CompetitorAccount &a : accounts) {
        // Upper-cased before the comparison, so accounts with "linkedin", "TWITTER" and "LinkedIn"
        // give LINKEDIN, TWITTER.
        const QString platform = a.platform.toUpper();
        if (!out.contains(platform))
            out.append(platform);
    }
    return out;
}

QList<Competitor> CompetitorPerson::toFlatRows() const
{
    QList<Competitor> rows;
    rows.reserve(accounts.size());
    // The values fill the fields of Competitor by position. All five are texts, so a changed order
    // would still compile and mix them up.
    for (const CompetitorAccount &a : accounts)
        rows.append({a.id, competitorUserId, a.platform, a.platformHandle, name});
    return rows;
}

CompetitorActivityItem CompetitorActivityItem::fromJson(const QJsonObject &json)
{
    CompetitorActivityItem item;
    item.id = optionalTextOf(json, "id");
    item.title = textOf(json, "title");
    item.source = textOf(json, "source");
    item.platform = textOf(json, "platform");
    item.sourceUrl = optionalTextOf(json, "sourceUrl");
    // A missing text arrives here as an empty one, which does not parse, so missing and unreadable
    // times share the fallback below.
    item.createdAt = QDateTime::fromString(textOf(json, "createdAt"), Qt::ISODateWithMs);
    if (!item.createdAt.isValid())
        item.createdAt = QDateTime(QDate(1970, 1, 1), QTime(0, 0));
    return item;
}

CompetitorDetail CompetitorDetail::fromJson(const QJsonObject &json)
{
    CompetitorDetail d;
    d.person = CompetitorPerson::fromJson(json);
    for (const QJsonObject &item : objectsIn(json, "activity"))
        d.activity.append(CompetitorActivityItem::fromJson(item));
    const QJsonValue hours = json.value(QLatin1String("activityWindowHours"));
    // Beyond the int range (or not a number) the default stays.
    const double h = hours.toDouble(double(defaultWindowHours));
    // The bound lies below the largest int (2147483647), which keeps the cast defined.
    if (hours.isDouble() && std::isfinite(h) && std::abs(h) < 2.0e9)
        d.activityWindowHours = int(std::trunc(h));
    return d;
}

} // namespace solmek
