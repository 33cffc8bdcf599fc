#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace solmek {

// The members of the JSON object that `text` holds (keys decoded, each value as its raw text),
// in order; none when `text` is not one object of matched brackets and closed strings. A
// value is not checked: parse it to know it is valid. Lets a large answer be parsed a member
// at a time, on several threads.
std::optional<QList<std::pair<QString, QByteArray>>> jsonObjectMembers(const QByteArray &text);

} // namespace solmek
