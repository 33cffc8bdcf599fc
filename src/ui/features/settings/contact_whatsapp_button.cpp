/*
 * Builds on the kit's outline button, which paints its frame and label first; the WhatsApp mark is
 * then drawn into room kept free by a wider left padding. The constructor's padding and
 * paintEvent's x share kIconRoom, so a change to one without the other shifts the mark against the
 * label.
 */
#include "features/settings/contact_whatsapp_button.h"

#include "features/settings/contact_form_style.h"
#include "kit/svg_asset.h"

#include <QPainter>

namespace solmek {

using St = ContactFormStyle;

namespace {
constexpr int kIconRoom = St::whatsAppIcon + St::whatsAppIconGap;
} // namespace

ContactWhatsAppButton::ContactWhatsAppButton(std::function<void()> onPressed, QWidget *parent)
    : CleanButton(QStringLiteral("WhatsApp"), std::move(onPressed), CleanButtonVariant::outline, parent)
{
    setObjectName(QStringLiteral("contactWhatsAppButton"));
    // The label moves right by half the mark's room, so mark and label centre together.
    setPadding(QMargins(St::whatsAppPadX + kIconRoom, 0, St::whatsAppPadX, 0));
}

QSize ContactWhatsAppButton::sizeHint() const
{
    QSize size = CleanButton::sizeHint();
    size.setHeight(St::buttonHeight);
    return size;
}

TextStyle ContactWhatsAppButton::labelStyle() const { return St::button(); }

void ContactWhatsAppButton::paintEvent(QPaintEvent *event)
{
    CleanButton::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(paintedOpacity());
    const qreal contentWidth = contentSize().width();
    // Mark, gap and label are centred as one strip: in a button 200 wide, with a room of 28 and a
    // label of 72, the mark starts at 50.
    const qreal x = (width() - kIconRoom - contentWidth) / 2.0;
    const QRectF icon(x, (height() - St::whatsAppIcon) / 2.0, St::whatsAppIcon, St::whatsAppIcon);
    SvgAsset::paint(p, icon, iconAsset, contentColor());
}

} // namespace solmek
