#pragma once

#include <QMap>
#include <QString>

#include <functional>

namespace solmek {

// The messaging thread that a literal reply goes to. Made only through the three factories.
class LiteralSendBinding {
public:
    using SentCallback = std::function<void(const QString &text)>;

    static LiteralSendBinding whatsappDm(const QString &contactPhone, SentCallback onSent,
                                         const QString &recipientDisplayName);
    static LiteralSendBinding fbDm(const QString &conversationId, SentCallback onSent, const QString &pageId,
                                   const QString &recipientDisplayName, const QString &recipientId);
    static LiteralSendBinding igDm(const QString &conversationId, const QString &igAccountId, SentCallback onSent,
                                   const QString &pageId, const QString &recipientDisplayName,
                                   const QString &recipientId);

    // The sender key: "whatsapp_dm", "fb_dm" or "ig_dm".
    const QString &kind() const { return m_kind; }
    const QString &channelLabel() const { return m_channelLabel; }
    const QString &recipientDisplayName() const { return m_recipientDisplayName; }
    // The identifiers the sender and the draft calls need, keyed by kind.
    const QMap<QString, QString> &params() const { return m_params; }
    // Runs after a literal send succeeded; may be empty.
    const SentCallback &onSent() const { return m_onSent; }

private:
    LiteralSendBinding(QString kind, QString channelLabel, QString recipientDisplayName, QMap<QString, QString> params,
                       SentCallback onSent);

    QString m_kind;
    QString m_channelLabel;
    QString m_recipientDisplayName;
    QMap<QString, QString> m_params;
    SentCallback m_onSent;
};

} // namespace solmek
