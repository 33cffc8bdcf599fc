#include "models/pending_action_snapshot.h"

#include "models/chat_record_json.h"
#include "models/json_text.h"

namespace solmek {

namespace {

std::optional<QString> textOf(const QJsonObject &json, const QString &key) { return textOrNone(json.value(key)); }

std::optional<QString> notBlank(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

} // namespace

PendingActionSnapshot PendingActionSnapshot::fromJson(const QJsonObject &json)
{
    PendingActionSnapshot s;
    s.id = jsonScalarText(json.value(QStringLiteral("id"))).value_or(QString());
    s.status = jsonScalarText(json.value(QStringLiteral("status"))).value_or(QStringLiteral("PENDING"));
    const std::optional<QString> created = textOf(json, QStringLiteral("createdAt"));
    const std::optional<QDateTime> parsed = created ? chat_json::parseIsoDateTime(*created) : std::nullopt;
    s.createdAt = parsed ? parsed->toLocalTime() : QDateTime::currentDateTime();
    s.rejectionReason = textOf(json, QStringLiteral("rejectionReason"));
    s.payload = json.value(QStringLiteral("payload")).toObject();
    return s;
}

PendingActionSnapshot PendingActionSnapshot::copyWith(const QString &status) const
{
    PendingActionSnapshot copy = *this;
    copy.status = status;
    copy.isSending = true;
    return copy;
}

std::optional<QString> PendingActionSnapshot::draftText() const { return textOf(payload, QStringLiteral("draftText")); }

QString PendingActionSnapshot::recipientDisplay() const
{
    if (const auto display = notBlank(textOf(payload, QStringLiteral("contactDisplay"))))
        return *display;
    if (const auto phone = notBlank(textOf(payload, QStringLiteral("contactPhone"))))
        return *phone;
    return QStringLiteral("this contact");
}

std::optional<QString> PendingActionSnapshot::channel() const
{
    const std::optional<QString> channel = textOf(payload, QStringLiteral("channel"));
    if (channel && !channel->isEmpty())
        return channel;
    const std::optional<QString> platform = textOf(payload, QStringLiteral("platform"));
    if (platform && !platform->isEmpty())
        return platform->toLower();
    return std::nullopt;
}

QString PendingActionSnapshot::channelDisplay() const
{
    const QString c = channel().value_or(QString());
    if (c == QLatin1String("whatsapp"))
        return QStringLiteral("WhatsApp");
    if (c == QLatin1String("instagram"))
        return QStringLiteral("Instagram DM");
    if (c == QLatin1String("facebook") || c == QLatin1String("messenger"))
        return QStringLiteral("Messenger");
    return QStringLiteral("this channel");
}

} // namespace solmek
