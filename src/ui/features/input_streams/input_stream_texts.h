#pragma once

#include "kit/elegant_tone.h"
#include "models/input_stream_row.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace solmek::stream_texts {

// "Sources I'm watching", or the provider's label + " — what I'm watching".
QString pageTitle(const std::optional<QString> &provider);
// The source trimmed, with "@" (Twitter, Instagram) or "r/" (Reddit) put before it.
QString formatSource(const InputStreamRow &row);
// The card's title: the label + " — " + the display name or the source, else the name or label.
QString focalHeading(const InputStreamRow &row);
// How the stream is read, in words ("Checking every 6 hours", "Push, real-time").
QString cadenceLine(const InputStreamRow &row);

struct Chip {
    QString label;
    ElegantTone tone;
};
Chip statusChip(InputStreamRowStatus status);

enum class Action { pause, resume, changeCadence, stop };
// The entries of a stream's menu, in order; none for a stopped stream.
QList<Action> menuActions(const InputStreamRow &row);
QString actionLabel(Action action);

// The label and value rows of the card's details.
QList<QPair<QString, QString>> detailRows(const InputStreamRow &row);

struct CadenceChoice {
    int minutes;
    QString label;
};
const QList<CadenceChoice> &cadenceChoices();
// A choice's label, or "Every " + minutes + " min" for any other value.
QString cadenceChoiceLabel(int minutes);
// A cadence of 0 or less minutes is no cadence.
std::optional<int> usableCadence(const InputStreamRow &row);

// "2 active, 1 failing"; none when nothing is active, paused or failing.
std::optional<QString> summary(const QList<InputStreamRow> &rows);
// What the assistant is told of one row.
QJsonObject describe(const InputStreamRow &row);

} // namespace solmek::stream_texts
