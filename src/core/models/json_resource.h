#pragma once

// Built-in catalogues kept as JSON resources, read strictly into their records:
//
//   TrackingSurface readSurface(JsonResourceFields &f)
//   {
//       return {f.text("key"), f.text("label"), f.text("description"), f.flag("onByDefault")};
//   }
//   JsonResource<QList<TrackingSurface>> read = readJsonResource(path, [](JsonResourceFields &f) {
//       return f.list("surfaces", readSurface);
//   });
//   read.problems   -> {"surfaces[1]: \"label\" is missing"} for a faulty file; value is then empty
//   valueOrWarning(std::move(read)) -> the value, or a logged warning and the empty value
//
// A required key that is missing, a value of the wrong type and a key the reader never asks for
// are each a problem noted with its place, so a typo in the data fails the resource's test
// instead of reading as a default.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <type_traits>
#include <utility>

namespace solmek {

class JsonResourceFields {
public:
    JsonResourceFields(const JsonResourceFields &) = delete;
    JsonResourceFields &operator=(const JsonResourceFields &) = delete;

    // Reads `value`, which must be an object, with `read(fields)`; the keys `read` did not ask
    // for are noted as unknown.
    template <typename Read>
    static auto readObject(const QJsonValue &value, const QString &place, QStringList &problems, Read read)
    {
        JsonResourceFields fields(value, place, problems);
        if (!value.isObject())
            return std::invoke_result_t<Read, JsonResourceFields &>{};
        auto out = read(fields);
        fields.noteUnreadKeys();
        return out;
    }

    QString text(const char *key);
    // Absent reads as none.
    std::optional<QString> optionalText(const char *key);
    // Absent reads as false.
    bool flag(const char *key);
    QStringList texts(const char *key);
    // A required array of objects, each read by `readOne(fields)`.
    template <typename Read>
    auto list(const char *key, Read readOne)
    {
        QList<std::invoke_result_t<Read, JsonResourceFields &>> out;
        const QJsonArray items = take(key, QJsonValue::Array).toArray();
        for (qsizetype i = 0; i < items.size(); ++i)
            out.append(readObject(items.at(i), placeOf(key, i), m_problems, readOne));
        return out;
    }

    // A required object, read by `read(fields)`.
    template <typename Read>
    auto object(const char *key, Read read)
    {
        const QJsonValue value = take(key, QJsonValue::Object);
        return value.isObject() ? readObject(value, placeOf(key), m_problems, read)
                                : std::invoke_result_t<Read, JsonResourceFields &>{};
    }

    // A fault of the catalogue's own (a key listed twice, a name that matches nothing).
    void problem(const QString &what);

private:
    JsonResourceFields(const QJsonValue &value, QString place, QStringList &problems);
    // The value of `key`; undefined when it is absent (a problem if `required`) or of another type.
    QJsonValue take(const char *key, QJsonValue::Type type, bool required = true);
    QString placeOf(const char *key, qsizetype index = -1) const;
    void noteUnreadKeys();

    QJsonObject m_object;
    QString m_place;
    QStringList &m_problems;
    QSet<QString> m_asked;
};

// What reading a resource gave: the value when it is sound, else the empty value and what is
// wrong with it.
template <typename T>
struct JsonResource {
    QString path;
    T value{};
    QStringList problems;
};

// The root value of the resource at `path`; none, with a problem noted, when it cannot be read
// or is not JSON.
std::optional<QJsonValue> loadJsonResourceRoot(const QString &path, QStringList &problems);
void warnFaultyJsonResource(const QString &path, const QStringList &problems);

// Reads the object at the root of the resource at `path` with `read(fields)`.
template <typename Read>
auto readJsonResource(const QString &path, Read read)
{
    using T = std::invoke_result_t<Read, JsonResourceFields &>;
    JsonResource<T> out{path, T{}, {}};
    const std::optional<QJsonValue> root = loadJsonResourceRoot(path, out.problems);
    if (!root)
        return out;
    T value = JsonResourceFields::readObject(*root, QString(), out.problems, read);
    if (out.problems.isEmpty())
        out.value = std::move(value);
    return out;
}

// A faulty built-in resource is a programming error its test catches; at run time its catalogue
// reads as empty, with a warning, rather than stop the app.
template <typename T>
T valueOrWarning(JsonResource<T> resource)
{
    if (!resource.problems.isEmpty())
        warnFaultyJsonResource(resource.path, resource.problems);
    return std::move(resource.value);
}

} // namespace solmek
