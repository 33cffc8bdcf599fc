#pragma once

#include "models/ordered_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// How the proposal records read the assistant's JSON: leniently. A text that is absent or null
// reads as none; any other value is taken in its printed form (a number as its digits, a list or
// object as its compact JSON).
namespace proposaljson {

QString printed(const QJsonValue &value);
// None for absent or null, else the printed form.
std::optional<QString> optionalText(const QJsonValue &value);
// The empty text for absent or null.
QString text(const QJsonValue &value);
// A whole number from a number or a numeric text; none for anything else.
std::optional<int> optionalInt(const QJsonValue &value);
// True for JSON true and the text "true" (any case).
bool flag(const QJsonValue &value);
// A JSON number cut toward zero (held inside int); none for anything else, numeric texts too.
std::optional<int> wholeOrNone(const QJsonValue &value);
// Each element of a JSON list in its printed form (null reads "null"); empty for anything else.
QStringList textList(const QJsonValue &value);
OrderedJson textArray(const QStringList &texts);

// The object items of a payload: every object of a list, or the one object.
QList<QJsonObject> payloadObjects(const QJsonValue &payload);

} // namespace proposaljson

// An open question the assistant attached to a proposal.
struct ProposalAmbiguity {
    QString question;
};

// The entries that name both a field and a question; the suggestion is not kept.
QList<ProposalAmbiguity> readProposalAmbiguities(const QJsonValue &value);

} // namespace solmek
