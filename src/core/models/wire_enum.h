#pragma once

// Wire enums: an enum class plus one constexpr table of {value, wire text}.
//
//   enum class Status { active, pending };
//   template <> struct WireTable<Status> {
//       static constexpr WireEntry<Status> entries[] = {{Status::active, "ACTIVE"}, {Status::pending, "PENDING"}};
//   };
//
//   toWire(Status::active)            -> "ACTIVE"
//   fromWire<Status>(text)            -> Status::active for "ACTIVE"; an unknown text -> nullopt
//   fromWire<Status>(json["status"])  -> the same for a JSON value; not text (absent, null, 3) -> nullopt
//   fromWireOr(text, Status::pending) -> Status::pending for an unknown text
//
// Matching is exact (case-sensitive).

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace solmek {

template <typename E>
struct WireEntry {
    E value;
    const char *wire; // Latin-1
};

// Specialise for each wire enum with `static constexpr WireEntry<E> entries[] = {...};`.
template <typename E>
struct WireTable;

template <typename E>
QString toWire(E value)
{
    for (const auto &entry : WireTable<E>::entries) {
        if (entry.value == value)
            return QString::fromLatin1(entry.wire);
    }
    return QString();
}

template <typename E>
std::optional<E> fromWire(QStringView text)
{
    for (const auto &entry : WireTable<E>::entries) {
        if (text == QLatin1String(entry.wire))
            return entry.value;
    }
    return std::nullopt;
}

template <typename E>
std::optional<E> fromWire(const QString &text)
{
    return fromWire<E>(QStringView(text));
}

// A JSON value that is not text (absent, null, a number …) is unknown.
template <typename E>
std::optional<E> fromWire(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return fromWire<E>(QStringView(value.toString()));
}

template <typename E>
E fromWireOr(QStringView text, E fallback)
{
    return fromWire<E>(text).value_or(fallback);
}

template <typename E>
E fromWireOr(const QString &text, E fallback)
{
    return fromWire<E>(text).value_or(fallback);
}

template <typename E>
E fromWireOr(const QJsonValue &value, E fallback)
{
    return fromWire<E>(value).value_or(fallback);
}

// Every value in table order.
template <typename E>
QList<E> wireValues()
{
    QList<E> out;
    for (const auto &entry : WireTable<E>::entries)
        out.append(entry.value);
    return out;
}

} // namespace solmek
