/*
 * Turns the answers of the App Store Connect and Play Console key checks into typed results, or
 * throws StoreKeyCheckRefused with a text for the user. Both read methods first pass the body
 * through accepted, which lets only an "ok" of true through, then take the connection id, and last
 * their own part: a list of apps or a single app name.
 */
#include "models/store_key_check.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

namespace {

// A JSON value as the text a person reads: strings as they are, numbers in decimal, the rest
// as compact JSON.
QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        const qint64 whole = qint64(number);
        // A whole number prints without fraction or exponent, so an id of 1234567890 stays
        // "1234567890"; other numbers get 17 significant digits, enough to restore the same
        // double.
        return double(whole) == number ? QString::number(whole) : QString::number(number, 'g', 17);
    }
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    default: return QStringLiteral("null");
    }
}

bool isAbsent(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

// The accepted answer's object; refuses anything else with its "error" or `fallback`.
QJsonObject accepted(const QJsonValue &body, const QString &fallback)
{
    // toObject gives an empty object for a body of another type, so the "error" lookup below finds
    // nothing and the fallback is used.
    const QJsonObject object = body.toObject();
    // A 1 or the text "true" under "ok" is no acceptance: the comparison needs the JSON boolean.
    if (body.isObject() && object.value(QStringLiteral("ok")) == QJsonValue(true))
        return object;
    const QJsonValue error = object.value(QStringLiteral("error"));
    throw StoreKeyCheckRefused(isAbsent(error) ? fallback : textForm(error));
}

std::optional<QString> connectionIdOf(const QJsonObject &answer)
{
    const QJsonValue id = answer.value(QStringLiteral("connectionId"));
    if (isAbsent(id))
        return std::nullopt;
    if (!id.isString())
        throw StoreKeyCheckRefused(QStringLiteral("The key check answered a connectionId that is not a text"));
    return id.toString();
}

} // namespace

AscApp AscApp::fromMap(const QJsonObject &map)
{
    AscApp app;
    const QJsonValue id = map.value(QStringLiteral("id"));
    app.id = isAbsent(id) ? QString() : textForm(id);
    const QJsonValue name = map.value(QStringLiteral("name"));
    app.name = isAbsent(name) ? QStringLiteral("Unnamed app") : textForm(name);
    // Unlike id and name, a bundle id of another type is left unset and not turned into text.
    const QJsonValue bundleId = map.value(QStringLiteral("bundleId"));
    if (bundleId.isString())
        app.bundleId = bundleId.toString();
    return app;
}

AscKeyCheck AscKeyCheck::read(const QJsonValue &body)
{
    const QJsonObject answer = accepted(body, QStringLiteral("ASC key validation failed"));
    AscKeyCheck check;
    check.connectionId = connectionIdOf(answer);
    const QJsonValue apps = answer.value(QStringLiteral("apps"));
    if (apps.isArray()) {
        // Elements that are not objects are skipped without refusing the answer.
        for (const QJsonValue &app : apps.toArray()) {
            if (app.isObject())
                check.apps.append(AscApp::fromMap(app.toObject()));
        }
    }
    return check;
}

PlayKeyCheck PlayKeyCheck::read(const QJsonValue &body)
{
    const QJsonObject answer = accepted(body, QStringLiteral("Validation failed"));
    PlayKeyCheck check;
    check.connectionId = connectionIdOf(answer);
    const QJsonValue app = answer.value(QStringLiteral("app"));
    if (app.isObject()) {
        const QJsonValue name = app.toObject().value(QStringLiteral("name"));
        // A name of blanks only gives an empty appName, not an unset one; a null or missing name
        // leaves it unset.
        if (name.isString())
            check.appName = name.toString().trimmed();
        else if (!isAbsent(name))
            throw StoreKeyCheckRefused(QStringLiteral("The key check answered an app name that is not a text"));
    }
    return check;
}

} // namespace solmek
