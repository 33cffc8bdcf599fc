/*
 * Converts one widget's placement between JSON and a typed value, and makes changed copies of it.
 * Reading fails on a bad identifier, position or visibility flag, but a bad size quietly becomes
 * medium. The two writers emit the same four keys, one as a plain QJsonObject and the other in a
 * fixed order.
 */
#include "models/widget_customization.h"

#include "models/chat_record_json.h"

#include <QJsonValue>

#include <algorithm>
#include <cmath>
#include <limits>

namespace solmek {

namespace {

constexpr const char *kRecord = "widget customization";

} // namespace

WidgetCustomization WidgetCustomization::fromJson(const QJsonObject &json)
{
    WidgetCustomization out;
    const QJsonValue shapeId = json.value(QStringLiteral("shapeId"));
    if (!shapeId.isString())
        chat_json::typeError(kRecord, QStringLiteral("shapeId"), "text");
    out.shapeId = shapeId.toString();
    const QJsonValue size = json.value(QStringLiteral("size"));
    if (size.isString())
        out.size = fromWireOr(size.toString(), WidgetSizeOption::medium);
    const QJsonValue order = json.value(QStringLiteral("order"));
    if (!order.isDouble() || !std::isfinite(order.toDouble()))
        chat_json::typeError(kRecord, QStringLiteral("order"), "a number");
    const double truncated = std::trunc(order.toDouble());
    // Clamps while the value is still a double, because converting an out-of-range double to int
    // is undefined. So 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647. NaN would pass
    // through the clamp, hence the finiteness test above.
    out.order =
        int(std::clamp(truncated, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
    const QJsonValue hidden = json.value(QStringLiteral("hidden"));
    if (!chat_json::isAbsent(hidden)) {
        if (!hidden.isBool())
            chat_json::typeError(kRecord, QStringLiteral("hidden"), "a truth value");
        out.hidden = hidden.toBool();
    }
    return out;
}

QJsonObject WidgetCustomization::toJson() const
{
    QJsonObject out;
    out.insert(QStringLiteral("shapeId"), shapeId);
    out.insert(QStringLiteral("size"), toWire(size));
    out.insert(QStringLiteral("order"), order);
    out.insert(QStringLiteral("hidden"), hidden);
    return out;
}

// QJsonObject sorts its keys, so toJson cannot fix their order; here the sequence of the insert
// calls matters.
OrderedJson WidgetCustomization::toOrderedJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("shapeId"), shapeId)
        .insert(QStringLiteral("size"), toWire(size))
        .insert(QStringLiteral("order"), order)
        .insert(QStringLiteral("hidden"), hidden);
    return out;
}

// An argument of nullopt keeps the current value: copyWith(std::nullopt, 3) changes just the
// order. shapeId is carried over unchanged.
WidgetCustomization WidgetCustomization::copyWith(std::optional<WidgetSizeOption> newSize, std::optional<int> newOrder,
                                                  std::optional<bool> newHidden) const
{
    WidgetCustomization out = *this;
    if (newSize)
        out.size = *newSize;
    if (newOrder)
        out.order = *newOrder;
    if (newHidden)
        out.hidden = *newHidden;
    return out;
}

} // namespace solmek
