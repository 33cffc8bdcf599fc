/*
 * Converts loosely typed JSON values into the texts, numbers, flags and object lists that proposal
 * records are built from. Text reading rests on printed; optionalText screens out absent and null
 * before calling it, and text turns the resulting none into an empty string. Of the two integer
 * readers, optionalInt also takes numeric texts and gives none for large numbers, while
 * wholeOrNone takes only JSON numbers and clamps them.
 */
#include "models/proposal_spec_json.h"

#include "models/json_text.h"

#include <climits>
#include <cmath>

namespace solmek::proposaljson {

QString printed(const QJsonValue &value)
{
    if (value.isArray() || value.isObject())
        return QString::fromUtf8(OrderedJson(value).toByteArray());
    // Reached for list elements, since textList does not screen out nulls: ["a", null] gives "a"
    // and "null". optionalText returns before this for a null.
    if (value.isNull())
        return QStringLiteral("null");
    return jsonScalarText(value).value_or(QString());
}

std::optional<QString> optionalText(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return printed(value);
}

QString text(const QJsonValue &value) { return optionalText(value).value_or(QString()); }

std::optional<int> optionalInt(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The bound lies below INT_MAX (2147483647), so the cast cannot overflow. A number of
        // 2.1e9 gives none here, although wholeOrNone returns it.
        if (std::isfinite(d) && std::abs(d) < 2.0e9)
            return int(std::trunc(d));
        return std::nullopt;
    }
    if (value.isString()) {
        bool ok = false;
        // The text must be a whole number once trimmed: " 12 " gives 12 and "12.5" gives none,
        // while the JSON number 12.5 gives 12 above.
        const int n = value.toString().trimmed().toInt(&ok);
        if (ok)
            return n;
    }
    return std::nullopt;
}

bool flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    // The number 1 and the text "yes" are both false.
    return value.isString() && value.toString().trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
}

std::optional<int> wholeOrNone(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double cut = std::trunc(value.toDouble());
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined: 3e9 gives 2147483647 and -3e9 gives -2147483648.
    if (cut >= double(INT_MAX))
        return INT_MAX;
    if (cut <= double(INT_MIN))
        return INT_MIN;
    return int(cut);
}

QStringList textList(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray())
        out.append(printed(item));
    return out;
}

OrderedJson textArray(const QStringList &texts)
{
    OrderedJson out = OrderedJson::array();
    for (const QString &item : texts)
        out.append(item);
    return out;
}

QList<QJsonObject> payloadObjects(const QJsonValue &payload)
{
    QList<QJsonObject> out;
    if (payload.isArray()) {
        for (const QJsonValue &item : payload.toArray()) {
            if (item.isObject())
                out.append(item.toObject());
        }
    } else if (payload.isObject()) {
        out.append(payload.toObject());
    }
    return out;
}

} // namespace solmek::proposaljson

namespace solmek {

QList<ProposalAmbiguity> readProposalAmbiguities(const QJsonValue &value)
{
    QList<ProposalAmbiguity> out;
    for (const QJsonValue &entry : value.toArray()) {
        // An entry that is not an object becomes an empty object here, so both texts are none and
        // the entry is dropped below.
        const QJsonObject item = entry.toObject();
        const std::optional<QString> field = proposaljson::optionalText(item.value(QStringLiteral("field")));
        const std::optional<QString> question = proposaljson::optionalText(item.value(QStringLiteral("question")));
        // The field only decides whether the entry counts; the question alone is stored.
        if (field && question)
            out.append({*question});
    }
    return out;
}

} // namespace solmek
