#include "models/setup_session_context.h"

namespace solmek {

namespace {

std::optional<QString> nonEmptyText(const QJsonValue &value)
{
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

} // namespace

SetupSessionContext SetupSessionContext::fromMetadata(const QJsonObject &metadata)
{
    SetupSessionContext c;
    const QJsonValue kind = metadata.value(QStringLiteral("kind"));
    if (kind.isString())
        c.kind = kind.toString();
    c.originHint = nonEmptyText(metadata.value(QStringLiteral("originHint")));
    const QJsonObject inner = metadata.value(QStringLiteral("context")).toObject();
    c.goalName = nonEmptyText(inner.value(QStringLiteral("goalName")));
    c.existingStrategyName = nonEmptyText(inner.value(QStringLiteral("existingStrategyName")));
    return c;
}

QString SetupSessionContext::kindLabel() const
{
    if (kind.isEmpty())
        return QStringLiteral("Setup");
    return kind.left(1).toUpper() + kind.mid(1);
}

} // namespace solmek
