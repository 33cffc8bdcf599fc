#pragma once

#include "kit/elegant_tone.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <optional>

namespace solmek {

// The text functions of the typed views of the detail page: pure, so that every view and its
// tests read a payload the same way.
namespace PendingActionFormat {

struct ToneText {
    QString text;
    ElegantTone tone = ElegantTone::neutral;
    bool operator==(const ToneText &) const = default;
};

// The first of `keys` in `map` that is present and not null, in text form (an empty text
// included); `fallback` when none is.
QString firstText(const QJsonObject &map, std::initializer_list<const char *> keys, const QString &fallback = {});
// The member as a map; anything else an empty map.
QJsonObject mapOf(const QJsonValue &value);

// ---- replies ----
QString humanizeMessageMode(const QString &mode);
// "5d ago", "3h ago", "12m ago", "just now"; from 7 days on the local date (2026-03-05); an
// unparsable text unchanged.
QString humanizeReviewDate(const QString &text, const QDateTime &now = QDateTime::currentDateTime());
QString humanizeEmailClassification(const QString &code);
QString composeEmailSenderLine(const QString &name, const QString &organization);
// An integer, a real truncated, or a text that parses as an integer (sign, decimal or "0x").
std::optional<qint64> intFromPayload(const QJsonValue &value);
// A number or numeric text, clamped to 0..1 (not-a-number gives 1).
std::optional<double> confidenceFromPayload(const QJsonValue &value);
// "Confidence 88%".
QString confidenceText(double confidence);
// "★★★★☆"; "—" without a rating.
QString stars(std::optional<qint64> rating);
QString humanizeReviewProvider(const QString &provider);
// "iOS", "Android", else empty.
QString surfaceLabel(const QString &surface);
QString earlierMessagesLine(qint64 count);

// ---- recipients ----
// "12 SMS · 3 WHATSAPP": the positive counts in the map's order (the reader's key order).
QString formatChannelMix(const QJsonObject &mix);
// "I'm about to send to 21 recipients. Once approved, it goes out."
QString sendToAllText(qint64 count);

// ---- calendar ----
ToneText suggestedActionChip(const QString &value);
struct ConflictEvent {
    QString title;
    QString organizer;
    QString when;
    QString duration;
};
ConflictEvent conflictEvent(const QJsonValue &raw, const QString &fallbackTitle = QStringLiteral("Event"));
// The existing event of a conflict payload: "existingEvent", else the first of "conflictsWith".
ConflictEvent existingConflictEvent(const QJsonObject &payload);
QStringList conflictTitles(const QJsonValue &raw);
// "Conflicts with: A" or "Conflicts with 2 events"; empty without conflicts.
QString conflictsChipText(const QStringList &titles);

// ---- ads ----
double toDouble(const QJsonValue &value);
QString withThousandsSeparators(quint64 n);
// "$1,234.50/day", "$-20/day", "1,200/day".
QString formatBudget(const QString &currency, double amount);
QString truncate(const QString &text);
QString adPlatformLabel(const QString &platform);
// The change chip of a shift row: "+25%", "−25%", "+$50.00".
ToneText shiftChip(double current, double proposed);
// The change chip of an ad spend change: "+30%", "−10%", "New", "No change".
ToneText adSpendDeltaChip(double current, double proposed);
// The ad set label: its name, else "Ad set " and the id's last four, else "Ad set".
QString adSetLabel(const QString &name, const QString &id);

} // namespace PendingActionFormat

} // namespace solmek
