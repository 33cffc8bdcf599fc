/*
 * Classifies an address once and picks the widget for it, trying the entity card first, then the
 * media kinds, then the plain link.
 */
#include "features/chat/link_cards/link_card_router.h"

#include "features/chat/link_cards/entity_link_card.h"
#include "features/chat/link_cards/media_link_cards.h"
#include "utils/link_classifier.h"

namespace solmek {

QWidget *LinkCardRouter::buildLinkCard(const QString &url, const QString &label, QWidget *parent)
{
    const LinkClassification link = classifyLink(url);
    // A media card without a label is named by the file name as the link writes it.
    const QString mediaLabel = label.isEmpty() ? link.fileName.value_or(QString()) : label;
    // An entity kind without a usable id falls through to the switch, since the card needs an id
    // to point at.
    if (isEntityLinkKind(link.kind) && link.entityId && !link.entityId->isEmpty())
        return new EntityLinkCard(link.kind, *link.entityId, url, label, parent);
    switch (link.kind) {
    case LinkKind::image: return new ImageLinkCard(url, mediaLabel, parent);
    case LinkKind::video: return new VideoLinkCard(url, mediaLabel, parent);
    case LinkKind::pdf:
    case LinkKind::doc:
    case LinkKind::spreadsheet: return new FileLinkCard(link.kind, url, mediaLabel, link.extension, parent);
    default: break;
    }
    // The plain link gets the label as given, even when empty; the file name stands in only for
    // media cards.
    return new PlainHyperlink(url, label, parent);
}

} // namespace solmek
