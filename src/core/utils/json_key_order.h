#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace solmek {

// The keys of the object at `path` (keys from the root, each one object deeper) in the order the
// document holds them; QJsonObject sorts its keys, so where the order means something it is read
// from the text. Empty when the text is no JSON or nothing object-like stands at the path.
QStringList jsonObjectKeyOrder(const QByteArray &json, const QStringList &path);
// For each element of the array at `listPath` (a list answer's items), in order: the keys of the
// object at `path` inside that element, empty where it holds none. Empty when the text is no JSON
// or no array stands at `listPath`.
QList<QStringList> jsonObjectKeyOrdersInList(const QByteArray &json, const QStringList &listPath,
                                             const QStringList &path);

} // namespace solmek
