#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The reply of the interview's next-question call: a question, or the done form with its
// summary. Question, options, rationale and summary are shown as plain text only.
struct QANextResponse {
    bool isDone = false;
    std::optional<QString> question;
    QString answerType = QStringLiteral("text"); // "single-select", "multi-select", else a text answer
    QStringList options;
    bool allowFreeText = true;
    std::optional<QString> rationale;
    std::optional<QString> summary;
    QJsonObject extractedData;
    QJsonObject raw;

    bool isSelect() const
    {
        return answerType == QLatin1String("single-select") || answerType == QLatin1String("multi-select");
    }

    // A missing or mistyped key takes its default.
    static QANextResponse fromJson(const QJsonObject &json);
};

} // namespace solmek
