/*
 * Reads one reply of the interview into QANextResponse. The "done" flag is read first and splits
 * the work: a done reply fills the summary and extracted data and returns early, any other fills
 * the question fields. Options of any JSON kind are flattened to text on the way.
 */
#include "models/onboarding/onboarding_qa.h"

#include "models/json_text.h"
#include "models/onboarding/step_flow_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace solmek {

using namespace step_flow_json;

namespace {

constexpr const char *kRecord = "QANextResponse";

// Each option in its text form: a number as its decimal text, a list or map as its JSON.
QString optionText(const QJsonValue &value)
{
    if (const std::optional<QString> scalar = jsonScalarText(value))
        return *scalar;
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // What is left still yields a text, so the options keep the count and positions they had in
    // the reply.
    return QStringLiteral("null");
}

} // namespace

QANextResponse QANextResponse::fromJson(const QJsonObject &json, const KeyOrder &keyOrder)
{
    QANextResponse r;
    if (optBool(json, QStringLiteral("done"), kRecord).value_or(false)) {
        r.isDone = true;
        // The field starts as text, so it must be cleared for a done reply to carry no answer
        // type.
        r.answerType.reset();
        r.summary = optText(json, QStringLiteral("summary"), kRecord);
        r.extractedData = optObject(json, QStringLiteral("extractedData"), kRecord);
        if (r.extractedData && keyOrder) {
            // Only keys the object holds, each once; any it lacks follow in its own order.
            for (const QString &key : keyOrder({QStringLiteral("extractedData")})) {
                if (r.extractedData->contains(key) && !r.extractedDataOrder.contains(key))
                    r.extractedDataOrder.append(key);
            }
            // If no written key matched, the order stays empty, meaning not read. With keys a, b,
            // c and a written order of c, x, c, a, the loop above gives c, a and this one adds b.
            if (!r.extractedDataOrder.isEmpty()) {
                for (const QString &key : r.extractedData->keys()) {
                    if (!r.extractedDataOrder.contains(key))
                        r.extractedDataOrder.append(key);
                }
            }
        }
        return r;
    }
    r.question = optText(json, QStringLiteral("question"), kRecord);
    // An absent type keeps the field's initial text, the same value an unknown one falls back to.
    if (const std::optional<QString> type = optText(json, QStringLiteral("answerType"), kRecord))
        r.answerType = fromWireOr(*type, QAAnswerType::text);
    const QJsonValue options = json.value(QLatin1String("options"));
    if (!chat_json::isAbsent(options)) {
        if (!options.isArray())
            chat_json::typeError(kRecord, QStringLiteral("options"), "a list");
        QStringList texts;
        for (const QJsonValue &option : options.toArray())
            texts.append(optionText(option));
        // Set even when the list is empty, so "options": [] differs from a reply without the key,
        // which leaves none.
        r.options = texts;
    }
    r.allowFreeText = optBool(json, QStringLiteral("allowFreeText"), kRecord).value_or(true);
    r.rationale = optText(json, QStringLiteral("rationale"), kRecord);
    r.requiredConnection = optText(json, QStringLiteral("requiredConnection"), kRecord);
    return r;
}

} // namespace solmek
