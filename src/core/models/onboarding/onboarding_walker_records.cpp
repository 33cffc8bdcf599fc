#include "models/onboarding/onboarding_walker_records.h"

#include "models/json_record_error.h"
#include "models/json_text.h"

#include <QJsonArray>

namespace solmek {

namespace {

QString text(const QJsonObject &json, const char *key)
{
    return textOrNone(json.value(QLatin1String(key))).value_or(QString());
}

bool flag(const QJsonObject &json, const char *key) { return json.value(QLatin1String(key)).toBool(false); }

int whole(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isDouble() ? static_cast<int>(value.toDouble()) : 0;
}

// Strict reads of the gap record: absent or null gives the default, another type fails.
std::optional<QString> strictText(const QJsonObject &json, const char *key)
{
    return optionalJsonText(json, QLatin1String(key), "ConditionalConnectionGap");
}

} // namespace

bool PersonaConnectionEntry::isRequired() const
{
    return requirement.typeId() == QMetaType::QString && requirement.toString() == QLatin1String("required");
}

std::optional<QString> PersonaConnectionEntry::atLeastOneOfGroup() const
{
    if (requirement.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant group = requirement.toMap().value(QStringLiteral("atLeastOneOf"));
    if (group.typeId() != QMetaType::QString)
        return std::nullopt;
    return group.toString();
}

PersonaConnectionEntry PersonaConnectionEntry::fromJson(const QJsonObject &json)
{
    PersonaConnectionEntry e;
    e.provider = text(json, "provider");
    const QJsonValue requirement = json.value(QLatin1String("requirement"));
    if (requirement.isString())
        e.requirement = requirement.toString();
    else if (requirement.isObject())
        e.requirement = requirement.toObject().toVariantMap();
    e.recommended = flag(json, "recommended");
    e.rationale = textOrNone(json.value(QLatin1String("rationale")));
    return e;
}

LinkedInCompanyOption LinkedInCompanyOption::fromJson(const QJsonObject &json)
{
    LinkedInCompanyOption o;
    o.slug = text(json, "slug");
    o.displayName = text(json, "displayName");
    o.isCompany = flag(json, "isCompany");
    o.logoUrl = textOrNone(json.value(QLatin1String("logoUrl")));
    return o;
}

LinkedInCompanyAnchor LinkedInCompanyAnchor::fromJson(const QJsonObject &json)
{
    LinkedInCompanyAnchor a;
    for (const QJsonValue &option : json.value(QLatin1String("options")).toArray()) {
        if (option.isObject())
            a.options.append(LinkedInCompanyOption::fromJson(option.toObject()));
    }
    a.needsSelection = flag(json, "needsSelection");
    a.target = textOrNone(json.value(QLatin1String("target")));
    return a;
}

WalkerCurrentSubstep WalkerCurrentSubstep::fromJson(const QJsonObject &json)
{
    WalkerCurrentSubstep s;
    s.moduleId = text(json, "moduleId");
    s.substepId = text(json, "substepId");
    s.kind = textOrNone(json.value(QLatin1String("kind"))).value_or(QStringLiteral("meta"));
    s.config = json.value(QLatin1String("config")).toObject();
    return s;
}

WalkerProgress WalkerProgress::fromJson(const QJsonObject &json)
{
    return {whole(json, "completed"), whole(json, "total")};
}

WalkerState WalkerState::fromJson(const QJsonObject &json)
{
    WalkerState s;
    const QJsonValue current = json.value(QLatin1String("currentSubstep"));
    if (current.isObject())
        s.currentSubstep = WalkerCurrentSubstep::fromJson(current.toObject());
    s.progress = WalkerProgress::fromJson(json.value(QLatin1String("progress")).toObject());
    return s;
}

ConditionalConnectionGap ConditionalConnectionGap::fromJson(const QJsonObject &json)
{
    ConditionalConnectionGap g;
    g.provider = strictText(json, "provider").value_or(QString());
    const QJsonValue types = json.value(QLatin1String("achievementTypes"));
    if (!types.isUndefined() && !types.isNull()) {
        if (!types.isArray())
            throw JsonRecordError(QStringLiteral("ConditionalConnectionGap: \"achievementTypes\" is not a list"));
        for (const QJsonValue &type : types.toArray()) {
            if (type.isString())
                g.achievementTypes.append(type.toString());
        }
    }
    g.rationale = strictText(json, "rationale").value_or(QString());
    g.mode = strictText(json, "mode").value_or(QStringLiteral("native"));
    g.category = strictText(json, "category");
    g.satisfyGroup = strictText(json, "satisfyGroup");
    const QJsonValue requested = json.value(QLatin1String("requested"));
    if (!requested.isUndefined() && !requested.isNull() && !requested.isBool())
        throw JsonRecordError(QStringLiteral("ConditionalConnectionGap: \"requested\" is not a boolean"));
    g.requested = requested.toBool(false);
    g.displayName = strictText(json, "displayName");
    return g;
}

} // namespace solmek
