#include "models/competitor.h"

#include <QJsonArray>

namespace solmek {

namespace {

QString textOf(const QJsonObject &json, const char *key)
{
    const QJsonValue v = json.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

} // namespace

QList<Competitor> Competitor::rowsOfPerson(const QJsonObject &person)
{
    QList<Competitor> rows;
    const QString personId = textOf(person, "competitorUserId");
    const QString name = textOf(person, "name");
    for (const QJsonValue &account : person.value(QLatin1String("accounts")).toArray()) {
        if (!account.isObject())
            continue;
        const QJsonObject a = account.toObject();
        rows.append({textOf(a, "id"), personId, textOf(a, "platform"), textOf(a, "platformHandle"), name});
    }
    return rows;
}

} // namespace solmek
