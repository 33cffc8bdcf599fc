#pragma once

#include <QString>

class QWidget;

namespace solmek {

// Turns a link that stands alone on its line into the card that shows it: a record of ours
// becomes an EntityLinkCard, a picture, video or file a media card, anything else a plain
// underlined link. Building has no side effects; the cards act when tapped.
class LinkCardRouter {
public:
    LinkCardRouter() = delete;

    // `url` is kept exactly as written; only the classification trims it.
    static QWidget *buildLinkCard(const QString &url, const QString &label, QWidget *parent = nullptr);
};

} // namespace solmek
