#pragma once

#include "models/wire_enum.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// How a question card asks (payload "kind").
enum class QuestionCardKind { multiSelect, radio, prose, confirmation };

template <>
struct WireTable<QuestionCardKind> {
    static constexpr WireEntry<QuestionCardKind> entries[] = {
        {QuestionCardKind::multiSelect, "multi_select"},
        {QuestionCardKind::radio, "radio"},
        {QuestionCardKind::prose, "prose"},
        {QuestionCardKind::confirmation, "confirmation"},
    };
};

struct QuestionCardOption {
    QString value;
    QString label;

    bool operator==(const QuestionCardOption &) const = default;
};

// The payload of a "question-card-v1" interrupt. The readers of this and the two records below
// never throw: a value of another type than the one read counts as absent.
struct QuestionCardPayloadV1 {
    QString question;
    QuestionCardKind kind = QuestionCardKind::prose;
    QList<QuestionCardOption> options;
    std::optional<int> minSelections;
    std::optional<int> maxSelections;
    bool allowFreeText = false;

    // None without a text "question" or a known "kind". Options need a text "value" and
    // "label" (and a text "description" when one is given); other entries are skipped.
    static std::optional<QuestionCardPayloadV1> fromJson(const QJsonObject &json);

    bool operator==(const QuestionCardPayloadV1 &) const = default;
};

// The answer recorded on a resolved question card (metadata "resolutionPayload").
struct QuestionCardResolutionPayload {
    QStringList selectedValues;
    std::optional<QString> freeText;
    std::optional<bool> confirmed;

    static QuestionCardResolutionPayload fromJson(const QJsonObject &json);

    bool operator==(const QuestionCardResolutionPayload &) const = default;
};

} // namespace solmek
