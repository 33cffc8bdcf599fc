/*
 * Builds the immutable description of a messaging thread. Each factory fixes the kind and the
 * channel label and packs its identifiers into the params map, then hands all of it to the private
 * constructor. Nothing is sent from here: the callback is only stored for the code that does the
 * sending.
 */
#include "state/literal_send_binding.h"

#include <utility>

namespace solmek {

// The arguments are taken by value and moved into the members, so a caller that passes temporaries
// pays for no extra copies.
LiteralSendBinding::LiteralSendBinding(QString kind, QString channelLabel, QString recipientDisplayName,
                                       QMap<QString, QString> params, SentCallback onSent)
    : m_kind(std::move(kind)),
      m_channelLabel(std::move(channelLabel)),
      m_recipientDisplayName(std::move(recipientDisplayName)),
      m_params(std::move(params)),
      m_onSent(std::move(onSent))
{
}

LiteralSendBinding LiteralSendBinding::whatsappDm(const QString &contactPhone, SentCallback onSent,
                                                  const QString &recipientDisplayName)
{
    return LiteralSendBinding(QStringLiteral("whatsapp_dm"), QStringLiteral("WhatsApp"), recipientDisplayName,
                              {{QStringLiteral("contactPhone"), contactPhone}}, std::move(onSent));
}

// All three keys are put in the map even when a value is empty, so a reader should test the value,
// not the presence of the key.
LiteralSendBinding LiteralSendBinding::fbDm(const QString &conversationId, SentCallback onSent, const QString &pageId,
                                            const QString &recipientDisplayName, const QString &recipientId)
{
    return LiteralSendBinding(QStringLiteral("fb_dm"), QStringLiteral("Messenger"), recipientDisplayName,
                              {{QStringLiteral("conversationId"), conversationId},
                               {QStringLiteral("pageId"), pageId},
                               {QStringLiteral("recipientId"), recipientId}},
                              std::move(onSent));
}

// The identifiers are all plain strings, so the compiler does not notice two of them swapped. The
// account id comes before the callback and the page id after it, unlike `fbDm`, which takes no
// account id.
LiteralSendBinding LiteralSendBinding::igDm(const QString &conversationId, const QString &igAccountId,
                                            SentCallback onSent, const QString &pageId,
                                            const QString &recipientDisplayName, const QString &recipientId)
{
    return LiteralSendBinding(QStringLiteral("ig_dm"), QStringLiteral("Instagram DM"), recipientDisplayName,
                              {{QStringLiteral("conversationId"), conversationId},
                               {QStringLiteral("pageId"), pageId},
                               {QStringLiteral("igAccountId"), igAccountId},
                               {QStringLiteral("recipientId"), recipientId}},
                              std::move(onSent));
}

} // namespace solmek
