/*
 * Builds the detail page widget for one post from its JSON: a header card, an optional content
 * preview, then either action buttons or a processed card. The build function at the end decides
 * which cards appear, and the card helpers above it read the JSON through the same small readers,
 * so counts, previews and download buttons agree. The readers treat absent or wrongly typed
 * members as empty, so a sparse payload drops sections instead of failing. Clicks leave through
 * the caller's handlers, several of them attached by way of the busy tracker. Nothing here watches
 * the JSON, so a changed post needs a new build.
 */
#include "features/pending_actions/pending_action_post_view.h"

#include "features/pending_actions/pending_action_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/media_image.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace solmek::PendingActionPostView {

namespace B = PendingActionBlocks;

namespace {

// toArray() gives an empty array for a missing member or one that is no list, so callers need no
// check of their own. Order and duplicates are kept: [{"a":1}, "x", null, {"a":1}] gives two equal
// objects.
QList<QJsonObject> objectsOf(const QJsonValue &list)
{
    QList<QJsonObject> out;
    for (const QJsonValue &v : list.toArray()) {
        if (v.isObject())
            out.append(v.toObject());
    }
    return out;
}

// An absent or non-object "content" becomes an empty object, so lookups on the result just find
// nothing.
QJsonObject contentObject(const QJsonObject &action) { return action.value(QStringLiteral("content")).toObject(); }

// Exact, case-sensitive match on "type". An entry marked "image", or one without a type, lands in
// neither the image nor the video list and so is neither previewed nor offered for download.
QList<QJsonObject> ofType(const QJsonObject &action, const QString &type)
{
    QList<QJsonObject> out;
    for (const QJsonObject &item : mediaItems(action)) {
        if (item.value(QStringLiteral("type")).toString() == type)
            out.append(item);
    }
    return out;
}

// Numbers, booleans and null count as missing here and are not converted to text, so a caller can
// test the result with isEmpty() alone.
QString configText(const QJsonObject &action, const QString &key)
{
    const QJsonValue v = action.value(QStringLiteral("platformConfig")).toObject().value(key);
    return v.isString() ? v.toString() : QString();
}

// A square on the secondary background with the glyph centred: a missing picture.
class MediaPlaceholderTile : public QWidget {
public:
    MediaPlaceholderTile(char32_t glyph, QWidget *parent) : QWidget(parent), m_glyph(glyph)
    {
        setFixedSize(PendingActionStyle::tileSize, PendingActionStyle::tileSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Colours are looked up in each paint and not stored, so a repaint picks up whatever the
        // style then returns.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(PendingActionStyle::forWidget(this).boxFill);
        p.drawRoundedRect(QRectF(rect()), PendingActionStyle::boxRadius, PendingActionStyle::boxRadius);
        QFont font(AppTheme::iconFamily());
        font.setPixelSize(PendingActionStyle::placeholderGlyph);
        p.setFont(font);
        // The pen was switched off for the borderless fill; text is drawn with the pen, so without
        // a new one the glyph would not appear.
        p.setPen(AppTheme::txtTertiary(this));
        // The glyph is a single UTF-32 code point with no terminator, hence the explicit length of
        // 1. The conversion also copes with code points that need two QChars.
        p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&m_glyph, 1));
    }

private:
    char32_t m_glyph;
};

// The white play glyph in a dark translucent circle over a video tile.
class PlayBadge : public QWidget {
public:
    explicit PlayBadge(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(PendingActionStyle::playBadge, PendingActionStyle::playBadge);
        // The badge lies on top of the tile, so mouse events have to pass through to what is
        // underneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const PendingActionStyle style = PendingActionStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.playBadgeFill);
        p.drawEllipse(QRectF(rect()));
        QFont font(AppTheme::iconFamily());
        font.setPixelSize(PendingActionStyle::playGlyph);
        p.setFont(font);
        p.setPen(style.playBadgeInk);
        // fromUcs4 takes a pointer, so the constant is first copied into a local that has an
        // address.
        const char32_t glyph = Glyph::play;
        p.drawText(rect(), Qt::AlignCenter, QString::fromUcs4(&glyph, 1));
    }
};

// Stacks up to three children in a fixed square without a layout: the placeholder, the picture
// over it and, for a video, the play badge. With an empty URL no picture is created and the
// placeholder simply stays visible. The parent may be null when the tile is about to go into a
// layout.
QWidget *mediaTile(const QString &pictureUrl, char32_t placeholderGlyph, bool video, QWidget *parent)
{
    auto *tile = new QWidget(parent);
    tile->setFixedSize(PendingActionStyle::tileSize, PendingActionStyle::tileSize);
    tile->setObjectName(video ? QStringLiteral("pendingActionVideoTile") : QStringLiteral("pendingActionImageTile"));
    auto *placeholder = new MediaPlaceholderTile(placeholderGlyph, tile);
    if (!pictureUrl.isEmpty()) {
        auto *image = new MediaImage(pictureUrl, MediaImage::Fit::cover, PendingActionStyle::boxRadius, tile);
        image->setFixedSize(tile->size());
        image->setAccessibleName(video ? QStringLiteral("Video preview") : QStringLiteral("Image"));
        // An explicit hide keeps the placeholder hidden when the tile is shown later; otherwise Qt
        // would show it along with its parent.
        placeholder->hide();
        // Only the failed state swaps the picture for the placeholder, and any other state swaps
        // it back, so a later successful load recovers. The placeholder is the connection's
        // context object, so the lambda cannot run once it is destroyed, and the picture is alive
        // because it is the sender.
        QObject::connect(image, &MediaImage::stateChanged, placeholder, [image, placeholder](MediaImage::State s) {
            const bool failed = s == MediaImage::State::failed;
            placeholder->setVisible(failed);
            image->setVisible(!failed);
            if (failed)
                placeholder->raise();
        });
    }
    if (video) {
        auto *badge = new PlayBadge(tile);
        // Centres by hand, as the tile has no layout. Both sizes are fixed beforehand, so width()
        // and height() are already valid: a 100 pixel tile with a 40 pixel badge gives an offset
        // of 30.
        badge->move((tile->width() - badge->width()) / 2, (tile->height() - badge->height()) / 2);
        badge->raise();
    }
    return tile;
}

// Puts the tiles in one row that scrolls sideways. The tiles may come without a parent: the row's
// layout adopts them, and the scroll area then takes over the row.
QWidget *strip(const QList<QWidget *> &tiles, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row keeps its own width instead of being squeezed into the viewport, which is what lets
    // a long row scroll.
    scroll->setWidgetResizable(false);
    // The height beyond the tile leaves room for the horizontal scroll bar, since vertical
    // scrolling is off.
    scroll->setFixedHeight(PendingActionStyle::tileSize + AppTheme::space12);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    auto *row = new QWidget;
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    for (QWidget *t : tiles)
        layout->addWidget(t);
    // Needed because the scroll area does not resize its widget. It has to follow the adding of
    // the tiles, or the row would be sized without them.
    row->adjustSize();
    scroll->setWidget(row);
    // setWidget turns the fill on; the card's surface belongs behind the tiles.
    row->setAutoFillBackground(false);
    return scroll;
}

// Installs a vertical layout without margins on the widget, which must not have a layout yet, as
// Qt refuses a second one.
QVBoxLayout *column(QWidget *w, int spacing = AppTheme::space8)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Shows who asks for approval, for which platform, and until when. The fields are optional: the
// title has a fallback wording, while empty details, reason and expiry leave no blank row behind.
QWidget *headerCard(const QJsonObject &action, QWidget *parent)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(parent);
    const QString platform = B::textOf(action.value(QStringLiteral("platform")));
    QString leader = B::textOf(action.value(QStringLiteral("leaderName")));
    // Without a leader name the title falls back to the invoking user's id, and without that to
    // "Approval requested".
    if (leader.isEmpty())
        leader = B::textOf(action.value(QStringLiteral("invokingUserId")));
    const QString reason = B::textOf(action.value(QStringLiteral("reason")));
    const QString expiresAt = B::textOf(action.value(QStringLiteral("expiresAt")));
    QStringList meta;
    for (const QString &part :
         {B::textOf(action.value(QStringLiteral("action"))).toUpper(),
          B::textOf(action.value(QStringLiteral("campaignName"))), B::textOf(action.value(QStringLiteral("status")))}) {
        // Empty parts are dropped before joining, so no stray bullet appears: action "post", no
        // campaign and status "pending" give "POST • pending".
        if (!part.isEmpty())
            meta.append(part);
    }

    auto *content = new QWidget;
    QVBoxLayout *layout = column(content);
    const QColor colour = PendingActionStyle::platformColor(platform);
    auto *badge = new QWidget(content);
    badge->setObjectName(QStringLiteral("pendingActionPlatformBadge"));
    // A plain QWidget paints its Window colour only with this flag on; without it the tint set
    // below would not show.
    badge->setAutoFillBackground(true);
    QPalette palette = badge->palette();
    palette.setColor(QPalette::Window, AppTheme::accentBgTint(colour, parent));
    badge->setPalette(palette);
    auto *badgeLayout = new QHBoxLayout(badge);
    badgeLayout->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
    badgeLayout->setSpacing(AppTheme::space6);
    badgeLayout->addWidget(B::platformGlyph(platform, colour, PendingActionStyle::platformGlyph, badge));
    // The lambda holds the colour by value, because the label may call it after this function has
    // returned and its locals are gone.
    badgeLayout->addWidget(new ElegantSurfaceLabel(
        B::platformName(action), style.badge,
        [colour](const QWidget *w) { return AppTheme::accentText(colour, 1.0, w); }, badge));
    layout->addWidget(badge, 0, Qt::AlignLeft);
    auto *title = new ElegantSurfaceLabel(leader.isEmpty() ? QStringLiteral("Approval requested")
                                                           : leader + QStringLiteral(" is requesting your approval"),
                                          style.title, AppTheme::txtPrimary, content);
    title->setObjectName(QStringLiteral("pendingActionHeaderTitle"));
    title->setWordWrap(true);
    layout->addWidget(title);
    if (!meta.isEmpty())
        layout->addWidget(B::textLabel(meta.join(QStringLiteral(" • ")), false, true, content));
    // These two reason values are codes and not sentences, so they are left out of the card; any
    // other non-empty reason is shown word for word.
    if (!reason.isEmpty() && reason != QLatin1String("sensitive_supporter") &&
        reason != QLatin1String("platform_limitation")) {
        QWidget *r = B::textLabel(reason, false, true, content);
        r->setObjectName(QStringLiteral("pendingActionReason"));
        layout->addWidget(r);
    }
    if (!expiresAt.isEmpty()) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space6);
        auto *clock = new PaintedGlyph(Glyph::clock, 14, &AppTheme::txtSecondary, content);
        DecorativeGlyph::mark(clock);
        row->addWidget(clock);
        // The expiry is shown as the text in the payload, without parsing or conversion to local
        // time.
        row->addWidget(B::textLabel(QStringLiteral("Expires: ") + expiresAt, false, true, content), 1);
        layout->addLayout(row);
    }
    return B::card(content, parent);
}

// Lays out text, images, videos and documents in that order, each only when present. Called alone
// with an empty post it would yield a card with just the heading; build avoids that by checking
// the same readers first.
QWidget *previewCard(const QJsonObject &action, QWidget *parent)
{
    const QString text = B::contentText(action);
    const QList<QJsonObject> images = imageItems(action);
    const QList<QJsonObject> videos = videoItems(action);
    const QList<QJsonObject> documents = documentItems(action);
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, AppTheme::space12);
    layout->addWidget(new ElegantSectionLabel(QStringLiteral("Content Preview"), content));
    if (!text.isEmpty()) {
        QWidget *box = B::textBox(text, content);
        box->setObjectName(QStringLiteral("pendingActionPostText"));
        layout->addWidget(box);
    }
    if (!images.isEmpty()) {
        layout->addWidget(B::textLabel(QStringLiteral("Images (%1)").arg(images.size()), true, false, content));
        QList<QWidget *> tiles;
        for (const QJsonObject &image : images) {
            // The smaller thumbnail is preferred and the full picture is the fallback. If both are
            // empty, the tile shows its placeholder glyph.
            QString url = B::textOf(image.value(QStringLiteral("thumbnailUrl")));
            if (url.isEmpty())
                url = B::textOf(image.value(QStringLiteral("url")));
            tiles.append(mediaTile(url, Glyph::image, false, nullptr));
        }
        layout->addWidget(strip(tiles, content));
    }
    if (!videos.isEmpty()) {
        layout->addWidget(B::textLabel(QStringLiteral("Videos (%1)").arg(videos.size()), true, false, content));
        QList<QWidget *> tiles;
        // Unlike images, videos have no fallback to "url", as that would hand a video to the
        // picture widget. A video without a thumbnail gets the placeholder glyph under the play
        // badge.
        for (const QJsonObject &video : videos)
            tiles.append(
                mediaTile(B::textOf(video.value(QStringLiteral("thumbnailUrl"))), Glyph::video, true, nullptr));
        layout->addWidget(strip(tiles, content));
    }
    if (!documents.isEmpty()) {
        layout->addWidget(B::textLabel(QStringLiteral("Documents (%1)").arg(documents.size()), true, false, content));
        for (qsizetype i = 0; i < documents.size(); ++i) {
            QString name = B::textOf(documents[i].value(QStringLiteral("filename")));
            // The number is the position in the whole list, not a count of the nameless ones: if
            // only the second document lacks a filename, it reads "Document 2".
            if (name.isEmpty())
                name = QStringLiteral("Document %1").arg(i + 1);
            auto *row = new QHBoxLayout;
            row->setSpacing(AppTheme::space8);
            auto *glyph = new PaintedGlyph(Glyph::fileText, 16, &AppTheme::txtSecondary, content);
            DecorativeGlyph::mark(glyph);
            row->addWidget(glyph);
            auto *label = new ElidedText(name, AppTheme::labelMedium(), AppTheme::txtPrimary, 1, content);
            label->setObjectName(QStringLiteral("pendingActionDocumentRow"));
            row->addWidget(label, 1);
            layout->addLayout(row);
        }
    }
    QWidget *c = B::card(content, parent);
    c->setObjectName(QStringLiteral("pendingActionPreviewCard"));
    return c;
}

// Pairs a primary button with Decline at equal widths, both having stretch 1. Both ways of
// finishing a post use it, so the object name "pendingActionApprove" also belongs to the "Mark as
// posted" button.
QWidget *twoButtonRow(const QString &label, const QString &busyLabel, std::function<void()> primary,
                      std::function<void()> decline, const B::BusyTracker &tracker, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    auto *primaryButton = new PrimaryButton(label, {}, row);
    primaryButton->setFillWidth(true);
    primaryButton->setObjectName(QStringLiteral("pendingActionApprove"));
    auto *declineButton = new CleanButton(QStringLiteral("Decline"), {}, CleanButtonVariant::outline, row);
    declineButton->setFillWidth(true);
    // One height for the pair: the outline button's own is taller than the primary's.
    declineButton->setFixedHeight(PrimaryButton::kHeight);
    declineButton->setObjectName(QStringLiteral("pendingActionDecline"));
    layout->addWidget(primaryButton, 1);
    layout->addWidget(declineButton, 1);
    // The callbacks reach the buttons here, through the tracker, and not through the constructors.
    // They are by-value parameters, so moving them leaves the caller's handlers intact. Only the
    // primary button has a busy text; Decline passes an empty one.
    tracker.track(primaryButton, std::move(primary), busyLabel, false);
    tracker.track(declineButton, std::move(decline), {}, false);
    return row;
}

// Chooses between two flows. If the platform can post through its API, a single approval does it.
// Otherwise the user gets the material (copy, downloads), opens the platform, posts by hand and
// then confirms. The confirming buttons call different handlers, approve and approveManualPost,
// which must not be swapped; Decline opens the same dialog in both.
QWidget *actionCard(const QJsonObject &action, const Handlers &h, const B::BusyTracker &tracker, QWidget *parent)
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, AppTheme::space12);
    if (supportsApiPosting(action)) {
        layout->addWidget(twoButtonRow(QStringLiteral("Post Now"), QStringLiteral("Posting..."), h.approve,
                                       h.showRejectDialog, tracker, content));
    } else {
        const QString name = B::platformName(action);
        if (!B::contentText(action).isEmpty())
            layout->addWidget(B::actionButton(Glyph::copy, QStringLiteral("Copy Text"), h.copyText, false, content));
        // Captures by reference, which is fine only because the helper is called within this
        // function and never stored. An empty list adds no button; three images give "Download
        // Images (3)".
        const auto download = [&](const QList<QJsonObject> &items, const QString &label, const QString &noun,
                                  char32_t glyph) {
            if (items.isEmpty())
                return;
            CleanButton *button =
                B::actionButton(glyph, QStringLiteral("%1 (%2)").arg(label).arg(items.size()), {}, false, content);
            // The click comes after this function has returned, so the handler, the items and the
            // noun are copied into the inner lambda. Capturing them by reference would leave it
            // dangling. The handler must be set, as calling an empty std::function throws.
            auto run = h.downloadAll;
            tracker.track(
                button, [run, items, noun] { run(items, noun); }, {}, true);
            layout->addWidget(button);
        };
        download(imageItems(action), QStringLiteral("Download Images"), QStringLiteral("images"), Glyph::image);
        download(videoItems(action), QStringLiteral("Download Videos"), QStringLiteral("videos"), Glyph::video);
        download(documentItems(action), QStringLiteral("Download Documents"), QStringLiteral("documents"),
                 Glyph::fileText);
        layout->addWidget(new ElegantDivider(std::nullopt, content));
        auto *open =
            new CleanButton(QStringLiteral("Open ") + name, h.openPlatform, CleanButtonVariant::secondary, content);
        open->setObjectName(QStringLiteral("pendingActionOpenPlatform"));
        open->setFillWidth(true);
        open->setGlyph(Glyph::externalLink);
        layout->addWidget(open);
        // The sentence has its own wording for a nameless platform, so that it never reads "posted
        // this on , mark it done".
        layout->addWidget(B::textLabel(
            name.isEmpty()
                ? QStringLiteral("Once you have posted this on the platform, mark it done here so I can track it.")
                : QStringLiteral("Once you have posted this on ") + name +
                      QStringLiteral(", mark it done here so I can track it."),
            false, true, content));
        layout->addWidget(twoButtonRow(QStringLiteral("Mark as posted"), QStringLiteral("Saving..."),
                                       h.approveManualPost, h.showRejectDialog, tracker, content));
    }
    QWidget *c = B::card(content, parent);
    c->setObjectName(QStringLiteral("pendingActionActionCard"));
    return c;
}

} // namespace

QList<QJsonObject> mediaItems(const QJsonObject &action)
{
    return objectsOf(contentObject(action).value(QStringLiteral("media")));
}
QList<QJsonObject> imageItems(const QJsonObject &action) { return ofType(action, QStringLiteral("IMAGE")); }
QList<QJsonObject> videoItems(const QJsonObject &action) { return ofType(action, QStringLiteral("VIDEO")); }
// Documents come from their own "documents" list and not from "media", and no "type" is checked:
// each object in the list counts.
QList<QJsonObject> documentItems(const QJsonObject &action)
{
    return objectsOf(contentObject(action).value(QStringLiteral("documents")));
}
// Only a JSON true counts. A missing member, the text "true" or the number 1 gives false, and the
// post then takes the manual flow.
bool supportsApiPosting(const QJsonObject &action)
{
    const QJsonValue v =
        action.value(QStringLiteral("platformConfig")).toObject().value(QStringLiteral("supportsApiPosting"));
    return v.isBool() && v.toBool();
}
// Like the app scheme below, empty when the member is missing or not text; callers have to check
// for that before opening it.
QString platformWebUrl(const QJsonObject &action) { return configText(action, QStringLiteral("platformWebUrl")); }
QString platformAppScheme(const QJsonObject &action) { return configText(action, QStringLiteral("platformAppScheme")); }

QWidget *build(const QJsonObject &action, const Handlers &handlers, const B::BusyTracker &tracker, QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("pendingActionPostView"));
    QVBoxLayout *layout = column(view, PendingActionStyle::gap);
    layout->addWidget(headerCard(action, view));
    // Asks the same readers the preview uses, so the card appears only if it has something to
    // show. A post whose media are all of another type, with no text or documents, gets no
    // preview.
    const bool hasContent = !B::contentText(action).isEmpty() || !imageItems(action).isEmpty() ||
                            !videoItems(action).isEmpty() || !documentItems(action).isEmpty();
    if (hasContent)
        layout->addWidget(previewCard(action, view));
    const QString status = B::textOf(action.value(QStringLiteral("status")));
    // A post in a final status gets the processed card in place of the action card, so it has no
    // buttons left to approve or decline it again.
    if (B::isFinal(status))
        layout->addWidget(B::processedCard(status, true, view));
    else
        layout->addWidget(actionCard(action, handlers, tracker, view));
    return view;
}

} // namespace solmek::PendingActionPostView
