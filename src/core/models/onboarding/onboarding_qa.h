#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace solmek {

// How a question of the interview wants its answer. Read by exact match; anything else is a
// text answer. Never written.
enum class QAAnswerType { singleSelect, multiSelect, oauth, fileUpload, text };

template <>
struct WireTable<QAAnswerType> {
    static constexpr WireEntry<QAAnswerType> entries[] = {{QAAnswerType::singleSelect, "single-select"},
                                                          {QAAnswerType::multiSelect, "multi-select"},
                                                          {QAAnswerType::oauth, "oauth"},
                                                          {QAAnswerType::fileUpload, "file-upload"},
                                                          {QAAnswerType::text, "text"}};
};

// The reply of the interview's next-question call: a question, or the done form with its
// summary. Question, options, rationale and summary are shown as plain text only.
struct QANextResponse {
    bool isDone = false;
    // The question form.
    std::optional<QString> question;
    std::optional<QAAnswerType> answerType = QAAnswerType::text; // none in the done form
    std::optional<QStringList> options;                          // none when the reply has none
    bool allowFreeText = true;
    std::optional<QString> rationale;
    std::optional<QString> requiredConnection;
    // The done form.
    std::optional<QString> summary;
    std::optional<QJsonObject> extractedData;
    // The keys of extractedData in the order the reply wrote them (QJsonObject sorts its own);
    // empty when the order was not read.
    QStringList extractedDataOrder;

    bool isSelect() const
    {
        return answerType == QAAnswerType::singleSelect || answerType == QAAnswerType::multiSelect;
    }
    QStringList optionList() const { return options.value_or(QStringList()); }

    // The keys of the object at a path below the reply, in their written order.
    using KeyOrder = std::function<QStringList(const QStringList &path)>;

    // A done reply reads only "summary" and "extractedData". Fails with JsonRecordError on a
    // value of the wrong JSON kind.
    static QANextResponse fromJson(const QJsonObject &json, const KeyOrder &keyOrder = {});
};

} // namespace solmek
