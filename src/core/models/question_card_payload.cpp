/*
 * Reads a question card and the answer recorded on one from JSON. A card without a usable question
 * or kind is none as a whole, whereas a malformed option costs only itself. The answer's reader
 * has no required field, so it always returns a record, if need be an empty one.
 */
#include "models/question_card_payload.h"

#include "models/chat_record_json.h"

#include <QJsonArray>

namespace solmek {

std::optional<QuestionCardPayloadV1> QuestionCardPayloadV1::fromJson(const QJsonObject &json)
{
    const QJsonValue question = json.value(QStringLiteral("question"));
    const std::optional<QuestionCardKind> kind = fromWire<QuestionCardKind>(json.value(QStringLiteral("kind")));
    if (!question.isString() || !kind)
        return std::nullopt;
    QuestionCardPayloadV1 p;
    p.question = question.toString();
    p.kind = *kind;
    for (const QJsonValue &entry : json.value(QStringLiteral("options")).toArray()) {
        // An entry that is not an object turns into an empty object and fails the text checks
        // below.
        const QJsonObject option = entry.toObject();
        const QJsonValue value = option.value(QStringLiteral("value"));
        const QJsonValue label = option.value(QStringLiteral("label"));
        const QJsonValue description = option.value(QStringLiteral("description"));
        // The description is checked but not stored: an option whose description is a number is
        // dropped, though its value and label are fine.
        if (!value.isString() || !label.isString() || !(chat_json::isAbsent(description) || description.isString()))
            continue;
        p.options.append({value.toString(), label.toString()});
    }
    p.minSelections = chat_json::truncatedInt(json.value(QStringLiteral("minSelections")));
    p.maxSelections = chat_json::truncatedInt(json.value(QStringLiteral("maxSelections")));
    // Only JSON true allows free text; the number 1 or the text "true" leaves it off.
    p.allowFreeText = json.value(QStringLiteral("allowFreeText")) == QJsonValue(true);
    return p;
}

QuestionCardResolutionPayload QuestionCardResolutionPayload::fromJson(const QJsonObject &json)
{
    QuestionCardResolutionPayload p;
    for (const QJsonValue &value : json.value(QStringLiteral("selectedValues")).toArray()) {
        if (value.isString())
            p.selectedValues.append(value.toString());
    }
    const QJsonValue freeText = json.value(QStringLiteral("freeText"));
    // An empty text is still kept, so freeText can be set and empty.
    if (freeText.isString())
        p.freeText = freeText.toString();
    const QJsonValue confirmed = json.value(QStringLiteral("confirmed"));
    // Leaving this unset keeps a missing answer distinct from an explicit false.
    if (confirmed.isBool())
        p.confirmed = confirmed.toBool();
    return p;
}

} // namespace solmek
