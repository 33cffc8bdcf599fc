/*
 * Turns the record a detail page shows into a snapshot with a single module. Each build runs the
 * page's serializer again, so the snapshot follows what the page holds at that moment. Without a
 * serializer or a record there is no snapshot.
 */
#include "widgets/mixins/single_entity_screen_context.h"

#include "models/json_text.h"

namespace solmek {

SingleEntityScreenContext::SingleEntityScreenContext(QWidget *page, QString moduleId, Serializer serializeContextEntity)
    : ScreenContextRegistration(page), m_moduleId(std::move(moduleId)), m_serialize(std::move(serializeContextEntity))
{
}

QString SingleEntityScreenContext::defaultContextTitle(const QString &moduleId)
{
    // An id without a dot is taken whole: "teams" gives "This team".
    QString kind = moduleId.section(QLatin1Char('.'), 0, 0);
    if (kind.endsWith(QLatin1Char('s')))
        kind.chop(1);
    return QStringLiteral("This ") + kind;
}

QString SingleEntityScreenContext::contextTitle() const
{
    return m_contextTitle.value_or(defaultContextTitle(m_moduleId));
}

std::optional<ScreenSnapshot> SingleEntityScreenContext::buildSnapshot() const
{
    const std::optional<OrderedJson> envelope = m_serialize ? m_serialize() : std::nullopt;
    if (!envelope)
        return std::nullopt;
    ScreenSnapshotModule module;
    module.moduleId = m_moduleId;
    module.title = contextTitle();
    module.itemCount = 1;
    const QJsonObject plain = envelope->toJsonObject();
    module.envelope = plain;
    // The plain object sorts its keys, so the written order is taken from the envelope itself
    // unless the page set one.
    module.envelopeOrder = m_envelopeOrder.isEmpty() ? envelope->keys() : m_envelopeOrder;

    ScreenSnapshot snapshot;
    snapshot.source = m_moduleId;
    snapshot.capturedAt = ScreenSnapshot::nowText();
    snapshot.modules = {module};
    snapshot.targetEntityId = jsonScalarText(plain.value(QStringLiteral("id")));
    return snapshot;
}

} // namespace solmek
