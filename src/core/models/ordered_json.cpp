/*
 * Builds, searches and writes JSON trees whose objects keep insertion order. A node is a plain
 * value, an object with parallel key and child lists, or an array that uses the child list alone.
 * Writing walks the tree recursively and leaves only plain values and keys to Qt; converting to
 * Qt's types makes a similar walk but gives up the key order.
 */
#include "models/ordered_json.h"

#include <QJsonDocument>

namespace solmek {

namespace {

// Qt writes only whole documents, so a value is written as the one element of an array and
// the brackets are taken off again.
void writePlain(QByteArray &out, const QJsonValue &value)
{
    if (value.isObject()) {
        out += QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
        return;
    }
    if (value.isArray()) {
        out += QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
        return;
    }
    // The text hi becomes ["hi"], 6 bytes, and mid(1, 4) leaves "hi" with its quotes and Qt's
    // escaping.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out += wrapped.mid(1, wrapped.size() - 2);
}

} // namespace

OrderedJson::OrderedJson(const QJsonValue &value) : m_value(value)
{
    // An absent value is written as null, as QJsonDocument does.
    if (m_value.isUndefined())
        m_value = QJsonValue();
}

OrderedJson OrderedJson::object()
{
    OrderedJson json;
    json.m_kind = Kind::object;
    return json;
}

OrderedJson OrderedJson::array()
{
    OrderedJson json;
    json.m_kind = Kind::array;
    return json;
}

OrderedJson &OrderedJson::insert(const QString &key, const OrderedJson &value)
{
    if (m_kind != Kind::object)
        return *this;
    // Linear search, which keeps keys unique; filling an object gets slow with very many keys.
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) {
            m_children[i] = value;
            return *this;
        }
    }
    // Both lists must grow together, since lookups and writing use a key's index to find its
    // child.
    m_keys.push_back(key);
    m_children.push_back(value);
    return *this;
}

OrderedJson &OrderedJson::append(const OrderedJson &value)
{
    if (m_kind == Kind::array)
        m_children.push_back(value);
    return *this;
}

QStringList OrderedJson::keys() const
{
    QStringList out;
    for (const QString &key : m_keys)
        out.append(key);
    return out;
}

bool OrderedJson::contains(const QString &key) const
{
    for (const QString &own : m_keys) {
        if (own == key)
            return true;
    }
    return false;
}

OrderedJson OrderedJson::value(const QString &key) const
{
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key)
            return m_children[i];
    }
    return {};
}

OrderedJson OrderedJson::at(qsizetype index) const
{
    // The kind check matters because objects use the same child list. An array wrapped from a
    // QJsonArray is a plain value, so it gives null here as well.
    if (m_kind != Kind::array || index < 0 || index >= size())
        return {};
    return m_children[size_t(index)];
}

QByteArray OrderedJson::toByteArray() const
{
    QByteArray out;
    write(out);
    return out;
}

void OrderedJson::write(QByteArray &out) const
{
    switch (m_kind) {
    case Kind::value: writePlain(out, m_value); return;
    case Kind::object:
        out += '{';
        for (size_t i = 0; i < m_keys.size(); ++i) {
            if (i > 0)
                out += ',';
            // Keys go through the same writer as strings, so quotes and backslashes in them are
            // escaped.
            writePlain(out, QJsonValue(m_keys[i]));
            out += ':';
            m_children[i].write(out);
        }
        out += '}';
        return;
    case Kind::array:
        out += '[';
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (i > 0)
                out += ',';
            m_children[i].write(out);
        }
        out += ']';
        return;
    }
}

QJsonValue OrderedJson::toJsonValue() const
{
    switch (m_kind) {
    case Kind::value: return m_value;
    case Kind::object: return toJsonObject();
    case Kind::array: {
        QJsonArray out;
        for (const OrderedJson &child : m_children)
            out.append(child.toJsonValue());
        return out;
    }
    }
    return {};
}

QJsonObject OrderedJson::toJsonObject() const
{
    // A plain value may itself hold a QJsonObject, which is returned as it is; Qt gives an empty
    // object for other kinds.
    if (m_kind == Kind::value)
        return m_value.toObject();
    QJsonObject out;
    if (m_kind != Kind::object)
        return out;
    for (size_t i = 0; i < m_keys.size(); ++i)
        out.insert(m_keys[i], m_children[i].toJsonValue());
    return out;
}

} // namespace solmek
