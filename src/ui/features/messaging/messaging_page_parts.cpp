#include "features/messaging/messaging_page_parts.h"

#include "features/messaging/messaging_page.h"
#include "kit/svg_asset.h"
#include "theme/glyphs.h"

namespace solmek::messaging_page_parts {

const QStringList &platformOrder()
{
    static const QStringList order{kFacebook, kInstagram, kTwitter, kWhatsApp, kTelegram};
    return order;
}

bool isSupported(const QString &code) { return code == kFacebook || code == kInstagram || code == kWhatsApp; }

char32_t platformGlyph(const QString &code)
{
    if (code == kFacebook)
        return Glyph::facebook;
    if (code == kInstagram)
        return Glyph::instagram;
    if (code == kTwitter)
        return Glyph::twitter;
    if (code == kWhatsApp)
        return Glyph::phone;
    if (code == kTelegram)
        return Glyph::send;
    return Glyph::messageCircle;
}

QString platformAsset(const QString &code)
{
    const std::optional<QString> icon = MessagingPage::platformIcon(code);
    if (!icon)
        return {};
    const QString asset = QStringLiteral("assets/icons/") + *icon + QStringLiteral(".svg");
    return SvgAsset::resolve(asset).isEmpty() ? QString() : asset;
}

} // namespace solmek::messaging_page_parts
