/*
 * Converts message templates, their components and buttons, and the outcome of a template sync
 * between JSON and C++ types. A template's content is kept in two forms: typed components, and the
 * raw object from which the email, SMS and voice accessors read their own keys. Strictness varies
 * by field: some values of any JSON type are turned into text, unreadable dates become none or the
 * current time, and a wrong type for a list or a sync count throws JsonRecordError. The remaining
 * methods derive display text, such as category and language names.
 */
#include "models/message_template.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace solmek {

namespace {

const char *const kTemplate = "MessageTemplate";

// Any JSON value in its text form: scalars as jsonScalarText, lists and objects as compact
// JSON; none for null and absent.
std::optional<QString> anyText(const QJsonValue &value)
{
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return jsonScalarText(value);
}

QString key(const char *name) { return QString::fromLatin1(name); }

// Builds messages such as: TemplateComponent: "buttons" is not a list. Being noreturn, it lets
// callers carry on after the check as if the type were right, with no return of their own.
[[noreturn]] void wrongType(const char *record, const QString &name, const char *what)
{
    throw JsonRecordError(QLatin1String(record) + QStringLiteral(": \"") + name + QStringLiteral("\" is not ") +
                          QLatin1String(what));
}

// A list whose elements are each turned into text (null elements into empty text); none when
// absent or null; any other type fails.
std::optional<QStringList> textList(const QJsonObject &json, const QString &name, const char *record)
{
    const QJsonValue value = json.value(name);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isArray())
        wrongType(record, name, "a list");
    QStringList out;
    // A null element becomes empty text instead of being dropped, so the others keep their
    // positions: ["a", null, "b"] gives three entries.
    for (const QJsonValue &element : value.toArray())
        out.append(anyText(element).value_or(QString()));
    return out;
}

std::optional<QDateTime> parseDate(const QJsonValue &value)
{
    // Dates are lenient: a wrong type, empty text or text that does not parse gives none, and the
    // caller chooses the fallback.
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    const QString text = value.toString();
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

std::optional<int> wholeNumber(const QJsonObject &json, const char *name)
{
    const QJsonValue value = json.value(key(name));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isDouble())
        wrongType("TemplateSyncResult", key(name), "a number");
    // Fractions are cut, so 3.9 gives 3. The range check must come before the cast, since
    // converting a double that does not fit an int is undefined; 2.0e9 lies just under the largest
    // 32-bit int.
    const double d = std::trunc(value.toDouble());
    if (!std::isfinite(d) || std::abs(d) > 2.0e9)
        wrongType("TemplateSyncResult", key(name), "a whole number in range");
    return int(d);
}

} // namespace

MessageTemplateStatus messageTemplateStatusFromWire(const std::optional<QString> &text)
{
    if (!text)
        return MessageTemplateStatus::draft;
    // Upper-casing first makes the letter case of the input irrelevant. An unknown status ends up
    // as draft, the same as an absent one.
    return fromWireOr(text->toUpper(), MessageTemplateStatus::draft);
}

// ---- WhatsApp content ----

TemplateButton TemplateButton::fromJson(const QJsonObject &json)
{
    TemplateButton b;
    // The default stands in only for an absent or null type. The result is upper-cased, so code
    // comparing types has one spelling to deal with.
    b.type = anyText(json.value(key("type"))).value_or(QStringLiteral("QUICK_REPLY")).toUpper();
    b.text = anyText(json.value(key("text"))).value_or(QString());
    b.url = optionalJsonText(json, key("url"), "TemplateButton");
    b.phoneNumber = optionalJsonText(json, key("phone_number"), "TemplateButton");
    b.example = textList(json, key("example"), "TemplateButton");
    return b;
}

OrderedJson TemplateButton::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(key("type"), type).insert(key("text"), text);
    if (url)
        json.insert(key("url"), *url);
    if (phoneNumber)
        json.insert(key("phone_number"), *phoneNumber);
    // An empty list is omitted like an unset one, so reading the output back turns an empty
    // example list into none.
    if (example && !example->isEmpty())
        json.insert(key("example"), QJsonArray::fromStringList(*example));
    return json;
}

TemplateComponent TemplateComponent::fromJson(const QJsonObject &json)
{
    TemplateComponent c;
    c.type = anyText(json.value(key("type"))).value_or(QString()).toUpper();
    if (const std::optional<QString> format = anyText(json.value(key("format"))))
        c.format = format->toUpper();
    c.text = anyText(json.value(key("text")));
    const QJsonValue buttons = json.value(key("buttons"));
    // An empty array gives a list that is set but empty, which toJson writes back as an empty
    // array, while null or absent leaves it unset and unwritten. Elements that are not objects are
    // dropped.
    if (buttons.isArray()) {
        QList<TemplateButton> out;
        for (const QJsonValue &element : buttons.toArray()) {
            if (element.isObject())
                out.append(TemplateButton::fromJson(element.toObject()));
        }
        c.buttons = out;
    } else if (!buttons.isUndefined() && !buttons.isNull()) {
        wrongType("TemplateComponent", key("buttons"), "a list");
    }
    const QJsonValue example = json.value(key("example"));
    if (example.isObject())
        c.example = example.toObject();
    else if (!example.isUndefined() && !example.isNull())
        wrongType("TemplateComponent", key("example"), "an object");
    return c;
}

OrderedJson TemplateComponent::toJson() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(key("type"), type);
    if (format)
        json.insert(key("format"), *format);
    if (text)
        json.insert(key("text"), *text);
    if (buttons)
        json.insert(key("buttons"), OrderedJson::arrayOf(*buttons));
    if (example)
        json.insert(key("example"), *example);
    return json;
}

TemplateContent TemplateContent::fromJson(const QJsonValue &value)
{
    TemplateContent content;
    QJsonArray components;
    // Content arrives either as an object with a "components" list or as the bare list itself. Any
    // other value, null included, gives empty content without an error, but an object whose
    // "components" has the wrong type throws.
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const QJsonValue list = object.value(key("components"));
        if (list.isArray())
            components = list.toArray();
        else if (!list.isUndefined() && !list.isNull())
            wrongType("TemplateContent", key("components"), "a list");
        content.metaStatus = optionalJsonText(object, key("metaStatus"), "TemplateContent");
    } else if (value.isArray()) {
        components = value.toArray();
    }
    // as_const keeps the range loop on the const iterators, so the shared array is not detached
    // and copied.
    for (const QJsonValue &element : std::as_const(components)) {
        if (element.isObject())
            content.components.append(TemplateComponent::fromJson(element.toObject()));
    }
    return content;
}

OrderedJson TemplateContent::toJson() const
{
    // Always writes the object form, even for content read from a bare list. Just these two keys
    // are written; others of the source object remain only in MessageTemplate's rawContent.
    OrderedJson json = OrderedJson::object();
    json.insert(key("components"), OrderedJson::arrayOf(components));
    if (metaStatus)
        json.insert(key("metaStatus"), *metaStatus);
    return json;
}

TemplateSyncResult TemplateSyncResult::fromJson(const QJsonObject &json)
{
    TemplateSyncResult r;
    r.updated = wholeNumber(json, "updated").value_or(0);
    r.imported = wholeNumber(json, "imported").value_or(0);
    r.removed = wholeNumber(json, "removed").value_or(0);
    // These two stay unset when absent, so "not reported" can be told from 0; the three counts
    // above make no such distinction.
    r.examined = wholeNumber(json, "examined");
    r.skipped = wholeNumber(json, "skipped");
    return r;
}

// Only counts above zero are named: 2 imported, 0 updated and 1 removed give "2 new, 1 removed
// from WhatsApp". Examined and skipped do not appear.
QString TemplateSyncResult::summaryMessage() const
{
    QStringList parts;
    if (imported > 0)
        parts.append(QString::number(imported) + QStringLiteral(" new"));
    if (updated > 0)
        parts.append(QString::number(updated) + QStringLiteral(" updated"));
    if (removed > 0)
        parts.append(QString::number(removed) + QStringLiteral(" removed"));
    // Negative counts from a confused server say nothing moved.
    if (parts.isEmpty())
        return QStringLiteral("Up to date");
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" from WhatsApp");
}

// ---- the template ----

MessageTemplate MessageTemplate::fromJson(const QJsonObject &json)
{
    MessageTemplate t;
    t.id = anyText(json.value(key("id"))).value_or(QString());
    t.channel = anyText(json.value(key("channel")));
    t.vendor = anyText(json.value(key("vendor")));
    t.templateName = anyText(json.value(key("templateName"))).value_or(QString());
    t.templateId = optionalJsonText(json, key("templateId"), kTemplate);
    t.category = optionalJsonText(json, key("category"), kTemplate);
    // A template without a language is treated as "en".
    t.language = anyText(json.value(key("language"))).value_or(QStringLiteral("en"));
    t.status = messageTemplateStatusFromWire(optionalJsonText(json, key("status"), kTemplate));
    const QJsonValue content = json.value(key("content"));
    t.content = TemplateContent::fromJson(content);
    // Kept only for the object form. For content sent as a bare list it stays unset, and the
    // email, SMS and voice accessors then find nothing.
    if (content.isObject())
        t.rawContent = content.toObject();
    t.variables = textList(json, key("variables"), kTemplate);
    t.rejectionReason = optionalJsonText(json, key("rejectionReason"), kTemplate);
    t.approvedAt = parseDate(json.value(key("approvedAt")));
    t.rejectedAt = parseDate(json.value(key("rejectedAt")));
    // Taken once, so a template missing both times gets identical createdAt and updatedAt values.
    // The approval and rejection times have no such fallback and stay unset.
    const QDateTime now = QDateTime::currentDateTime();
    t.createdAt = parseDate(json.value(key("createdAt"))).value_or(now);
    t.updatedAt = parseDate(json.value(key("updatedAt"))).value_or(now);
    return t;
}

namespace {
// Accepts text only: a number under the key gives none and is not converted as anyText would do.
// Empty text is still returned as set.
std::optional<QString> contentText(const std::optional<QJsonObject> &raw, const char *name)
{
    if (!raw)
        return std::nullopt;
    const QJsonValue value = raw->value(key(name));
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}
} // namespace

std::optional<QString> MessageTemplate::emailSubject() const { return contentText(rawContent, "subject"); }
std::optional<QString> MessageTemplate::emailBody() const { return contentText(rawContent, "body"); }
std::optional<QString> MessageTemplate::smsText() const { return contentText(rawContent, "text"); }
std::optional<QString> MessageTemplate::dltTemplateId() const { return contentText(rawContent, "dltTemplateId"); }
std::optional<QString> MessageTemplate::principleEntityId() const
{
    return contentText(rawContent, "principleEntityId");
}
std::optional<QString> MessageTemplate::voicePersona() const { return contentText(rawContent, "persona"); }

QStringList MessageTemplate::voiceQuestionnaire() const
{
    QStringList out;
    if (!rawContent)
        return out;
    const QJsonValue value = rawContent->value(key("questionnaire"));
    if (!value.isArray())
        return out;
    // Each element keeps its place: numbers and nested values become text, and null becomes an
    // empty question.
    for (const QJsonValue &element : value.toArray())
        out.append(anyText(element).value_or(QString()));
    return out;
}

// A QMap is sorted by key, so the order in which the inputs should be shown is not held here;
// voiceCallerInputsInOrder restores it.
QMap<QString, QString> MessageTemplate::voiceCallerInputsDefaults() const
{
    QMap<QString, QString> out;
    if (!rawContent)
        return out;
    const QJsonValue value = rawContent->value(key("callerInputsDefaults"));
    if (!value.isObject())
        return out;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        out.insert(it.key(), anyText(it.value()).value_or(QString()));
    return out;
}

QList<QPair<QString, QString>> MessageTemplate::voiceCallerInputsInOrder() const
{
    const QMap<QString, QString> defaults = voiceCallerInputsDefaults();
    QList<QPair<QString, QString>> out;
    // Labels in callerInputsOrder come first, and those with no default are passed over. With the
    // order c, x, a and defaults for a, b and c, the result is c, a, b.
    for (const QString &label : callerInputsOrder) {
        if (defaults.contains(label))
            out.append({label, defaults.value(label)});
    }
    // Inputs the order does not mention follow in key order, so none is lost; with an empty order
    // the whole result is in key order.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        if (!callerInputsOrder.contains(it.key()))
            out.append({it.key(), it.value()});
    }
    return out;
}

QString MessageTemplate::categoryDisplayName() const
{
    if (!category)
        return QString();
    const QString upper = category->toUpper();
    if (upper == QLatin1String("MARKETING"))
        return QStringLiteral("Marketing");
    if (upper == QLatin1String("UTILITY"))
        return QStringLiteral("Utility");
    if (upper == QLatin1String("AUTHENTICATION"))
        return QStringLiteral("Authentication");
    // An unknown category is shown as it was received, in its own letter case; an absent one gave
    // empty text above.
    return *category;
}

QString MessageTemplate::languageDisplayName(const QString &code)
{
    // Built once, on the first call, and only read afterwards. The codes must be written in lower
    // case, because the input is lowered before it is compared with them.
    static const QList<QPair<QLatin1String, QLatin1String>> names = {
        {QLatin1String("en"), QLatin1String("English")},
        {QLatin1String("en_us"), QLatin1String("English (US)")},
        {QLatin1String("en_gb"), QLatin1String("English (UK)")},
        {QLatin1String("hi"), QLatin1String("Hindi")},
        {QLatin1String("bn"), QLatin1String("Bengali")},
        {QLatin1String("ta"), QLatin1String("Tamil")},
        {QLatin1String("te"), QLatin1String("Telugu")},
        {QLatin1String("mr"), QLatin1String("Marathi")},
        {QLatin1String("gu"), QLatin1String("Gujarati")},
        {QLatin1String("kn"), QLatin1String("Kannada")},
        {QLatin1String("ml"), QLatin1String("Malayalam")},
        {QLatin1String("pa"), QLatin1String("Punjabi")},
        {QLatin1String("es"), QLatin1String("Spanish")},
        {QLatin1String("ar"), QLatin1String("Arabic")},
    };
    const QString lower = code.toLower();
    // Codes must match in full: "en_US" gives "English (US)", while "en-US" with a hyphen matches
    // nothing and is returned unchanged.
    for (const auto &[wire, name] : names) {
        if (lower == wire)
            return QString(name);
    }
    return code;
}

} // namespace solmek
