#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace solmek {

// A JSON value whose objects keep their keys in the order they were inserted. QJsonObject sorts
// its keys, so every record whose key order the server or the assistant reads is written
// through this.
//
//   OrderedJson json = OrderedJson::object();
//   json.insert(QStringLiteral("id"), id).insert(QStringLiteral("url"), QJsonValue());
//   json.toByteArray()  -> {"id":"a1","url":null}
//
// Plain QJsonObject values (a free metadata map) are written in their own, sorted, order.
class OrderedJson {
public:
    enum class Kind { value, object, array };

    OrderedJson() = default; // null
    OrderedJson(const QJsonValue &value);
    OrderedJson(const QJsonObject &object) : OrderedJson(QJsonValue(object)) {}
    OrderedJson(const QJsonArray &array) : OrderedJson(QJsonValue(array)) {}
    OrderedJson(const QString &text) : OrderedJson(QJsonValue(text)) {}
    OrderedJson(bool b) : OrderedJson(QJsonValue(b)) {}
    OrderedJson(int n) : OrderedJson(QJsonValue(n)) {}
    OrderedJson(qint64 n) : OrderedJson(QJsonValue(n)) {}
    OrderedJson(double d) : OrderedJson(QJsonValue(d)) {}
    OrderedJson(std::nullptr_t) {}
    // A character literal would otherwise become a boolean.
    OrderedJson(const char *) = delete;

    static OrderedJson object();
    static OrderedJson array();
    // The records' own JSON, in list order.
    template <typename List>
    static OrderedJson arrayOf(const List &records)
    {
        OrderedJson out = array();
        for (const auto &record : records)
            out.append(record.toJson());
        return out;
    }
    // The text, or null for none.
    static OrderedJson orNull(const std::optional<QString> &text) { return text ? OrderedJson(*text) : OrderedJson(); }

    Kind kind() const { return m_kind; }
    bool isObject() const { return m_kind == Kind::object; }
    bool isArray() const { return m_kind == Kind::array; }
    bool isNull() const { return m_kind == Kind::value && m_value.isNull(); }

    // Objects: a new key goes last, a known key keeps its place and takes the new value.
    // Ignored on anything but an object.
    OrderedJson &insert(const QString &key, const OrderedJson &value);
    // Arrays: ignored on anything but an array.
    OrderedJson &append(const OrderedJson &value);

    // Members of an object or elements of an array; 0 for a plain value.
    qsizetype size() const { return qsizetype(m_children.size()); }
    QStringList keys() const;
    bool contains(const QString &key) const;
    // The member of that key, or null.
    OrderedJson value(const QString &key) const;
    // The element at that index, or null.
    OrderedJson at(qsizetype index) const;

    // Compact JSON text in insertion order.
    QByteArray toByteArray() const;
    // The same value as Qt's JSON types (which sort object keys).
    QJsonValue toJsonValue() const;
    // The object as a QJsonObject; empty for anything else.
    QJsonObject toJsonObject() const;

private:
    void write(QByteArray &out) const;

    Kind m_kind = Kind::value;
    QJsonValue m_value;          // a plain value, a QJsonObject or a QJsonArray included
    std::vector<QString> m_keys; // object member names, parallel to m_children
    std::vector<OrderedJson> m_children;
};

} // namespace solmek
