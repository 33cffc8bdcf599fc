/*
 * Turns a module's display-ready map into at most one dashboard card. hasWidgets and getWidgets
 * each look up the current map by the configured module id, so nothing is cached between them.
 * Both judge it through readShape, which keeps the yes-or-no answer and the card in step. Rows, a
 * stat grid or an analysis block is enough for a card, and the subtitle names the first of these
 * that is present.
 */
#include "providers/generic_list_widget_provider.h"

#include "models/widget_json.h"

#include <QJsonArray>

namespace solmek {

namespace {

constexpr const char *kRecord = "GenericListWidgetProvider";

struct Shape {
    QJsonArray rows;
    qsizetype stats = 0;
    bool hasAnalysis = false;
};

// Every test runs, so a wrong kind fails even when another test already decides.
Shape readShape(const QJsonObject &data)
{
    Shape shape;
    shape.rows = widget_json::optArray(data, QStringLiteral("previewItems"), kRecord).value_or(QJsonArray());
    // Only the arrays are strict about their kind: a previewVisual that is no object, or one not
    // marked statGrid, simply adds no stats.
    const QJsonValue visual = data.value(QStringLiteral("previewVisual"));
    if (visual.isObject()) {
        const QJsonObject object = visual.toObject();
        if (object.value(QStringLiteral("kind")) == QJsonValue(QStringLiteral("statGrid")))
            shape.stats = widget_json::optArray(object, QStringLiteral("stats"), kRecord).value_or(QJsonArray()).size();
    }
    shape.hasAnalysis = data.value(QStringLiteral("analysis")).isObject();
    return shape;
}

} // namespace

QCoro::Task<bool> GenericListWidgetProvider::hasWidgets()
{
    const std::optional<QJsonObject> data = currentModuleData(m_config.moduleId);
    if (!data)
        co_return false;
    const Shape shape = readShape(*data);
    co_return !shape.rows.isEmpty() || shape.stats > 0 || shape.hasAnalysis;
}

QCoro::Task<QList<HomeWidget>> GenericListWidgetProvider::getWidgets()
{
    QList<HomeWidget> out;
    const std::optional<QJsonObject> data = currentModuleData(m_config.moduleId);
    if (data) {
        if (std::optional<HomeWidget> card = cardFor(*data))
            out.append(std::move(*card));
    }
    co_return out;
}

std::optional<HomeWidget> GenericListWidgetProvider::cardFor(const QJsonObject &moduleData) const
{
    const Shape shape = readShape(moduleData);
    // The same test as in hasWidgets, negated; change both together, or a promised card would not
    // come.
    if (shape.rows.isEmpty() && shape.stats == 0 && !shape.hasAnalysis)
        return std::nullopt;
    // The remainder counts rows the preview left out: 5 rows with a remainder of 7 read "Showing 5
    // of 12", and 5 with none read "5", each followed by the noun.
    const int remainder =
        widget_json::optTruncated(moduleData, QStringLiteral("previewRemainder"), kRecord).value_or(0);
    const qsizetype rows = shape.rows.size();
    QString subtitle;
    if (rows > 0) {
        // The noun stays plural whatever the count: the backend names the rows, not us.
        subtitle = remainder > 0
                       ? QStringLiteral("Showing %1 of %2 %3").arg(rows).arg(rows + remainder).arg(m_config.itemNoun)
                       : QStringLiteral("%1 %2").arg(rows).arg(m_config.itemNoun);
    } else if (shape.stats > 0) {
        subtitle = QStringLiteral("%1 signals").arg(shape.stats);
    } else {
        subtitle = QStringLiteral("Synthesis");
    }

    HomeWidget card;
    card.id = m_config.moduleId;
    card.type = WidgetType::info;
    card.priority = widgetPriorityFor(m_config.priority);
    card.title = m_config.title;
    card.subtitle = subtitle;
    card.icon = m_config.iconName;
    card.color = kCardAccentColor;
    card.isDismissible = true;
    card.createdAt = QDateTime::currentDateTime();
    card.metadata = buildWidgetMetadata(moduleData);
    card.isFresh = true;
    return card;
}

} // namespace solmek
