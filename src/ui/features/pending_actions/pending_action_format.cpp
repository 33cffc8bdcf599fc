#include "features/pending_actions/pending_action_format.h"

#include "features/pending_actions/pending_action_blocks.h"

#include <QJsonArray>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace solmek::PendingActionFormat {

namespace {

// The typographic minus, U+2212. Whoever puts it in front of a number has to format the magnitude
// without a sign, or two signs appear.
const QString minusSign = QString(QChar(0x2212));

bool present(const QJsonValue &v) { return !v.isUndefined() && !v.isNull(); }

} // namespace

// The first key whose value is neither missing nor null ends the search, even if its text is
// empty, so the order of keys is their priority. With {"title": null, "summary": "Sync"} the keys
// title, summary give "Sync".
QString firstText(const QJsonObject &map, std::initializer_list<const char *> keys, const QString &fallback)
{
    for (const char *key : keys) {
        const QJsonValue v = map.value(QLatin1String(key));
        if (present(v))
            return PendingActionBlocks::textOf(v);
    }
    return fallback;
}

// A value that is not an object becomes an empty map, so lookups in it find nothing and need no
// type check first.
QJsonObject mapOf(const QJsonValue &value) { return value.toObject(); }

// ---- replies ----

QString humanizeMessageMode(const QString &mode)
{
    if (mode == QLatin1String("freeform"))
        return QStringLiteral("Freeform reply (within 24h window)");
    if (mode == QLatin1String("template-required"))
        return QStringLiteral("Template required (outside 24h window)");
    if (mode == QLatin1String("window-closed"))
        return QStringLiteral("Window closed");
    return mode;
}

QString humanizeReviewDate(const QString &text, const QDateTime &now)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
    // Second attempt for texts that the format with milliseconds does not accept. If this fails
    // too, the text is shown as it came.
    if (!at.isValid())
        at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid())
        return text;
    // Does not change the distance to `now`, but decides which calendar day is printed for older
    // reviews.
    at = at.toLocalTime();
    const qint64 secs = at.secsTo(now);
    if (secs < 0)
        return QStringLiteral("just now");
    // Whole units, rounded down: 5400 seconds give "1h ago" and 90000 give "1d ago". From seven
    // full days on the date is shown instead. A time ahead of `now` has already been answered with
    // "just now".
    const qint64 days = secs / 86400;
    if (days < 7) {
        if (days >= 1)
            return QString::number(days) + QStringLiteral("d ago");
        if (secs >= 3600)
            return QString::number(secs / 3600) + QStringLiteral("h ago");
        if (secs >= 60)
            return QString::number(secs / 60) + QStringLiteral("m ago");
        return QStringLiteral("just now");
    }
    return at.date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString humanizeEmailClassification(const QString &code)
{
    // Lowered first so that codes in capitals come out as a sentence: "NEEDS_REPLY" becomes "Needs
    // reply".
    const QString lower = code.toLower();
    if (lower.isEmpty())
        return lower;
    QString rest = lower.mid(1);
    rest.replace(QLatin1Char('_'), QLatin1Char(' '));
    return lower.left(1).toUpper() + rest;
}

// The word "at" appears only when both parts are there; with both empty the result is empty.
QString composeEmailSenderLine(const QString &name, const QString &organization)
{
    if (name.isEmpty())
        return organization;
    if (organization.isEmpty())
        return name;
    return name + QStringLiteral(" at ") + organization;
}

std::optional<qint64> intFromPayload(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // Fractions are cut toward zero, so 12.9 gives 12 and -12.9 gives -12. A string such as
        // "12.5" is refused further down, because toLongLong takes whole numbers.
        return qint64(std::trunc(d));
    }
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString().trimmed();
    bool negative = false;
    // The sign is taken off before the prefix test, so that "-0x1F" is read as 1F in base 16 and
    // returned as -31.
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    // A second sign has to be refused here, since toLongLong would accept it: "+-5" yields
    // nullopt, not -5.
    if (text.isEmpty() || text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')))
        return std::nullopt;
    bool ok = false;
    const qint64 n = text.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -n : n;
}

std::optional<double> confidenceFromPayload(const QJsonValue &value)
{
    double d = 0;
    if (value.isDouble()) {
        d = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        d = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (std::isnan(d))
        return 1.0;
    // Keeps the value a fraction for confidenceText: 1.4 becomes 1 and -0.2 becomes 0.
    return std::clamp(d, 0.0, 1.0);
}

QString confidenceText(double confidence)
{
    // Expects a fraction from 0 to 1 and rounds to whole percent: 0.856 gives "Confidence 86%".
    return QStringLiteral("Confidence ") + QString::number(std::lround(confidence * 100)) + QStringLiteral("%");
}

QString stars(std::optional<qint64> rating)
{
    if (!rating)
        return QString(QChar(0x2014));
    // A rating of 4 gives four filled stars and one hollow; one above 5 gets no hollow stars. The
    // cap of 1000 keeps the text short and the count within int for the QString constructor.
    const qint64 filled = std::max<qint64>(0, std::min<qint64>(*rating, 1000));
    const qint64 hollow = std::max<qint64>(0, std::min<qint64>(5 - *rating, 1000));
    return QString(int(filled), QChar(0x2605)) + QString(int(hollow), QChar(0x2606));
}

QString humanizeReviewProvider(const QString &provider)
{
    if (provider == QLatin1String("google_business_profile"))
        return QStringLiteral("Google");
    if (provider == QLatin1String("app_store_connect"))
        return QStringLiteral("App Store");
    if (provider == QLatin1String("google_play_console"))
        return QStringLiteral("Play Store");
    if (provider.isEmpty())
        return QStringLiteral("Review");
    return provider;
}

QString surfaceLabel(const QString &surface)
{
    const QString lower = surface.toLower();
    if (lower == QLatin1String("ios"))
        return QStringLiteral("iOS");
    if (lower == QLatin1String("android"))
        return QStringLiteral("Android");
    // Unlike the other labels, an unknown surface yields an empty string, not the raw code.
    return {};
}

QString earlierMessagesLine(qint64 count)
{
    if (count == 1)
        return QStringLiteral("1 earlier message in this thread");
    return QString::number(count) + QStringLiteral(" earlier messages in this thread");
}

// ---- recipients ----

QString formatChannelMix(const QJsonObject &mix)
{
    QStringList parts;
    for (auto it = mix.begin(); it != mix.end(); ++it) {
        if (!it.value().isDouble() || !(it.value().toDouble() > 0))
            continue;
        parts.append(QString::number(qint64(std::trunc(it.value().toDouble()))) + QLatin1Char(' ') +
                     it.key().toUpper());
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString sendToAllText(qint64 count)
{
    return QStringLiteral("I'm about to send to ") + QString::number(count) + QStringLiteral(" recipient") +
           (count == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(". Once approved, it goes out.");
}

// ---- calendar ----

ToneText suggestedActionChip(const QString &value)
{
    using T = ElegantTone;
    if (value == QLatin1String("accept"))
        return {QStringLiteral("Accept"), T::success};
    if (value == QLatin1String("decline"))
        return {QStringLiteral("Decline"), T::warning};
    // Several codes may stand for one suggestion and share a chip. An unknown code is shown raw in
    // the neutral tone at the end.
    if (value == QLatin1String("propose_alternative") || value == QLatin1String("propose_new_time"))
        return {QStringLiteral("Propose a different time"), T::info};
    if (value == QLatin1String("keep_new") || value == QLatin1String("keep_new_decline_existing"))
        return {QStringLiteral("Keep the new invite, decline the existing one"), T::info};
    if (value == QLatin1String("keep_existing") || value == QLatin1String("keep_existing_decline_new"))
        return {QStringLiteral("Keep the existing event, decline the new invite"), T::neutral};
    if (value == QLatin1String("tentative"))
        return {QStringLiteral("Tentatively accept"), T::neutral};
    if (value.isEmpty())
        return {QStringLiteral("Awaiting your call"), T::neutral};
    return {value, T::neutral};
}

ConflictEvent conflictEvent(const QJsonValue &raw, const QString &fallbackTitle)
{
    // A value that is not an object becomes an empty map, so the result is the fallback title with
    // the other fields blank.
    const QJsonObject m = raw.toObject();
    return {firstText(m, {"title", "summary"}, fallbackTitle), firstText(m, {"organizer", "organizerEmail"}),
            firstText(m, {"startTime", "proposedTime", "when"}), firstText(m, {"duration", "durationLabel"})};
}

ConflictEvent existingConflictEvent(const QJsonObject &payload)
{
    // A full existingEvent object takes precedence; otherwise the first entry of conflictsWith
    // stands for the conflict and later entries are not shown here. With neither, the event comes
    // back blank.
    const QJsonValue existing = payload.value(QStringLiteral("existingEvent"));
    if (existing.isObject())
        return conflictEvent(existing, QStringLiteral("Event"));
    const QJsonArray conflicts = payload.value(QStringLiteral("conflictsWith")).toArray();
    if (conflicts.isEmpty())
        return {};
    const QJsonValue first = conflicts.first();
    if (first.isObject()) {
        const QJsonObject m = first.toObject();
        return {firstText(m, {"title"}, QStringLiteral("Existing event")), firstText(m, {"organizer"}),
                firstText(m, {"startTime", "startDate", "when"}), firstText(m, {"duration", "durationLabel"})};
    }
    // An entry that is not an object can supply just a title.
    return {PendingActionBlocks::textOf(first), {}, {}, {}};
}

QStringList conflictTitles(const QJsonValue &raw)
{
    QStringList out;
    for (const QJsonValue &entry : raw.toArray()) {
        // An object without a title still counts as a conflict and gets a placeholder, which keeps
        // the number in conflictsChipText right. Empty strings and other types are skipped.
        if (entry.isObject()) {
            const QString title = firstText(entry.toObject(), {"title"});
            out.append(title.isEmpty() ? QStringLiteral("(untitled)") : title);
        } else if (entry.isString() && !entry.toString().isEmpty()) {
            out.append(entry.toString());
        }
    }
    return out;
}

QString conflictsChipText(const QStringList &titles)
{
    if (titles.isEmpty())
        return {};
    if (titles.size() == 1)
        return QStringLiteral("Conflicts with: ") + titles.first();
    return QStringLiteral("Conflicts with ") + QString::number(titles.size()) + QStringLiteral(" events");
}

// ---- ads ----

double toDouble(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    // Zero also stands for missing or unreadable input, so callers cannot tell it from a real 0.
    return 0.0;
}

QString withThousandsSeparators(quint64 n)
{
    const QString digits = QString::number(n);
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever a multiple of three digits is left: for 1234567 that is before
        // the 2 and the 5, giving 1,234,567. The test i > 0 prevents a leading comma for 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out.append(QLatin1Char(','));
        out.append(digits.at(i));
    }
    return out;
}

QString formatBudget(const QString &currency, double amount)
{
    const QString prefix = currency.toUpper() == QLatin1String("USD") ? QStringLiteral("$") : QString();
    const QString sign = amount < 0 ? QStringLiteral("-") : QString();
    const double magnitude = std::fabs(amount);
    QString digits;
    // A fraction of at most 0.001 counts as a whole amount, so 1234 in USD gives "$1,234/day" and
    // 1234.5 gives "$1,234.50/day".
    if (magnitude - std::floor(magnitude) > 0.001) {
        // Rounded to cents before splitting, so a carry reaches the whole part: 9.999 becomes 1000
        // cents and prints as 10.00.
        const quint64 cents = quint64(std::llround(magnitude * 100));
        digits = withThousandsSeparators(cents / 100) + QLatin1Char('.') +
                 QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
    } else {
        digits = withThousandsSeparators(quint64(std::floor(magnitude)));
    }
    return prefix + sign + digits + QStringLiteral("/day");
}

QString truncate(const QString &text)
{
    if (text.size() <= 80)
        return text;
    // 79 characters plus the ellipsis stay within the limit of 80. Spaces at the cut are dropped
    // so that the ellipsis follows a word directly.
    QString cut = text.left(79);
    while (!cut.isEmpty() && cut.back().isSpace())
        cut.chop(1);
    return cut + QChar(0x2026);
}

QString adPlatformLabel(const QString &platform)
{
    const QString upper = platform.toUpper();
    if (upper == QLatin1String("META"))
        return QStringLiteral("Meta Ads");
    if (upper == QLatin1String("GOOGLE"))
        return QStringLiteral("Google Ads");
    if (upper == QLatin1String("LINKEDIN"))
        return QStringLiteral("LinkedIn Ads");
    if (upper == QLatin1String("SNAPCHAT"))
        return QStringLiteral("Snapchat Ads");
    if (upper == QLatin1String("TIKTOK"))
        return QStringLiteral("TikTok Ads");
    return platform;
}

ToneText shiftChip(double current, double proposed)
{
    const double diff = proposed - current;
    const QString sign = diff >= 0 ? QStringLiteral("+") : minusSign;
    const ElegantTone tone = diff > 0 ? ElegantTone::success : (diff < 0 ? ElegantTone::warning : ElegantTone::neutral);
    // A percentage needs a positive base: 200 to 250 gives "+25%". From 0 to 40 there is none, so
    // the difference is shown as "+$40.00".
    if (current > 0)
        return {sign + QString::number(std::fabs(diff / current * 100), 'f', 0) + QStringLiteral("%"), tone};
    return {sign + QStringLiteral("$") + QString::number(std::fabs(diff), 'f', 2), tone};
}

ToneText adSpendDeltaChip(double current, double proposed)
{
    if (current > 0) {
        // Text and tone both follow the rounded percentage, unlike in shiftChip: 1000 to 1004 is
        // 0.4%, rounds to 0 and reads "No change".
        const long p = std::lround((proposed - current) / current * 100);
        if (p == 0)
            return {QStringLiteral("No change"), ElegantTone::neutral};
        if (p < 0)
            return {minusSign + QString::number(-p) + QStringLiteral("%"), ElegantTone::warning};
        return {QStringLiteral("+") + QString::number(p) + QStringLiteral("%"), ElegantTone::success};
    }
    if (proposed > 0)
        return {QStringLiteral("New"), ElegantTone::success};
    return {QStringLiteral("No change"), ElegantTone::neutral};
}

QString adSetLabel(const QString &name, const QString &id)
{
    if (!name.isEmpty())
        return name;
    // The last four characters tell unnamed ad sets apart: id 1234567890 gives "Ad set 7890". A
    // shorter id is not shown at all.
    if (id.size() >= 4)
        return QStringLiteral("Ad set ") + id.right(4);
    return QStringLiteral("Ad set");
}

} // namespace solmek::PendingActionFormat
