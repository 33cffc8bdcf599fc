#pragma once

#include <QString>
#include <QStringList>

namespace solmek::messaging_page_parts {

// The tag of the inbox's log lines and detached tasks.
inline const QString kTag = QStringLiteral("MessagingPage");

// The networks' codes as the server writes them, upper-cased.
inline const QString kFacebook = QStringLiteral("FACEBOOK");
inline const QString kInstagram = QStringLiteral("INSTAGRAM");
inline const QString kTwitter = QStringLiteral("TWITTER");
inline const QString kWhatsApp = QStringLiteral("WHATSAPP");
inline const QString kTelegram = QStringLiteral("TELEGRAM");

// Every network in the order of the platform menu.
const QStringList &platformOrder();
// Whether the inbox reads the network's threads (the others are "coming soon").
bool isSupported(const QString &code);
// The icon font's code point where the build carries no asset of the network.
char32_t platformGlyph(const QString &code);
// The network's icon among the assets; empty when the build carries none.
QString platformAsset(const QString &code);

} // namespace solmek::messaging_page_parts
