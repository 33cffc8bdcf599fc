/*
 * Routes a typed message to the messaging service that matches the binding's kind. send() looks
 * the kind up in a table, awaits the sender found there and then runs the binding's callback. The
 * senders pull their ids from the binding's parameters by key, and a missing required one throws
 * before the service is called.
 */
#include "services/chat/literal_dispatcher.h"

#include "services/records/social_messaging_service.h"
#include "services/records/whatsapp_messaging_service.h"

#include <QDebug>
#include <QHash>

#include <functional>

namespace solmek {

namespace {

using Sender =
    std::function<QCoro::Task<void>(const LiteralSendBinding &, QString, const std::optional<QList<Attachment>> &)>;

// Only logs: the text is still sent without the attachments. None and an empty list stay silent.
void noteDropped(const QString &channel, const std::optional<QList<Attachment>> &attachments)
{
    if (attachments && !attachments->isEmpty())
        qDebug().noquote() << QStringLiteral("[LiteralDispatcher] ") + channel + QStringLiteral(" ignoring ") +
                                  QString::number(attachments->size()) +
                                  QStringLiteral(" attachment(s) — Phase 2 work.");
}

// Only absence is an error; a key that is present with an empty value is returned as it is. The
// message names kind and key, as in "Literal send binding of kind=fb_dm has no pageId".
QString required(const LiteralSendBinding &binding, const QString &key)
{
    const auto it = binding.params().constFind(key);
    if (it == binding.params().constEnd())
        throw std::invalid_argument(
            (QStringLiteral("Literal send binding of kind=") + binding.kind() + QStringLiteral(" has no ") + key)
                .toStdString());
    return it.value();
}

std::optional<QString> optional(const LiteralSendBinding &binding, const QString &key)
{
    const auto it = binding.params().constFind(key);
    if (it == binding.params().constEnd())
        return std::nullopt;
    return it.value();
}

// The service is a local of the coroutine, so it must be awaited here: returning its task
// unawaited would destroy the service while the send may still be running.
QCoro::Task<void> sendWhatsAppDm(const LiteralSendBinding &binding, QString text,
                                 const std::optional<QList<Attachment>> &attachments)
{
    noteDropped(QStringLiteral("WhatsApp DM"), attachments);
    const QString phone = required(binding, QStringLiteral("contactPhone"));
    WhatsAppMessagingService service;
    auto send = service.sendReply(phone, std::move(text), optional(binding, QStringLiteral("platformAccountId")));
    co_await std::move(send);
}

// Shared by the Facebook and Instagram senders, which differ in the platform name and in the
// optional account id that only Instagram passes.
QCoro::Task<void> sendSocialDm(const LiteralSendBinding &binding, QString text, QString platform,
                               std::optional<QString> igAccountId)
{
    const QString conversationId = required(binding, QStringLiteral("conversationId"));
    const QString pageId = required(binding, QStringLiteral("pageId"));
    const QString recipientId = required(binding, QStringLiteral("recipientId"));
    SocialMessagingService service;
    auto send = service.sendReply(conversationId, std::move(text), pageId, std::move(platform), recipientId,
                                  std::move(igAccountId));
    co_await std::move(send);
}

QCoro::Task<void> sendFbDm(const LiteralSendBinding &binding, QString text,
                           const std::optional<QList<Attachment>> &attachments)
{
    noteDropped(QStringLiteral("FB DM"), attachments);
    auto send = sendSocialDm(binding, std::move(text), QStringLiteral("facebook"), std::nullopt);
    co_await std::move(send);
}

QCoro::Task<void> sendIgDm(const LiteralSendBinding &binding, QString text,
                           const std::optional<QList<Attachment>> &attachments)
{
    noteDropped(QStringLiteral("IG DM"), attachments);
    auto send = sendSocialDm(binding, std::move(text), QStringLiteral("instagram"),
                             optional(binding, QStringLiteral("igAccountId")));
    co_await std::move(send);
}

// Returns one static table by reference. send() compares iterators from two separate calls, which
// is valid only because both refer to the same hash. A new channel needs an entry here, keyed by
// its exact kind.
const QHash<QString, Sender> &table()
{
    static const QHash<QString, Sender> senders{
        {QStringLiteral("whatsapp_dm"), sendWhatsAppDm},
        {QStringLiteral("fb_dm"), sendFbDm},
        {QStringLiteral("ig_dm"), sendIgDm},
    };
    return senders;
}

} // namespace

QCoro::Task<void> LiteralDispatcher::send(LiteralSendBinding binding, QString text,
                                          std::optional<QList<Attachment>> attachments)
{
    const auto it = table().constFind(binding.kind());
    if (it == table().constEnd())
        throw UnsupportedLiteralSendError(
            (QStringLiteral("No literal-send route for kind=") + binding.kind() +
             QStringLiteral(". Phase 2/3 channel — register a sender in LiteralDispatcher._table."))
                .toStdString());
    // The senders take binding and attachments by reference; both live in this coroutine, which
    // waits for the sender to finish. The text is copied, not moved, because onSent needs it
    // afterwards.
    auto sending = it.value()(binding, text, attachments);
    co_await std::move(sending);
    // Reached only when the await did not throw; a binding may come without a callback.
    if (binding.onSent())
        binding.onSent()(text);
}

} // namespace solmek
