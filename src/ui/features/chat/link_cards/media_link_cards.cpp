/*
 * Implements the plain link and the file, picture and video cards, from their names and glyphs to
 * what a tap does. Each card passes its tile, name and second line to LinkCardRow, keeps the
 * address, and registers a tap handler. On a tap the cards ask LinkTapTargets for the artifact
 * panel if the window is expanded and the address qualifies; otherwise files and videos go to the
 * platform and pictures to the viewer. Panel opens run detached, so their continuation works on
 * copied values and not on the card.
 */
#include "features/chat/link_cards/media_link_cards.h"

#include "features/chat/link_cards/link_accessible.h"
#include "features/chat/link_cards/link_tap.h"
#include "kit/media_image.h"
#include "services/artifact_panel/document_format_detector.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>

namespace solmek {

namespace {

// The panel's open, then, when it fails, the log line and (for files and videos) the outside
// fallback. Started without holding up the tap; the card may be gone by the end.
QCoro::Task<void> openInPanelOr(QCoro::Task<void> opening, QString failurePrefix, std::function<void()> fallback)
{
    // The arguments are taken by value, so they live in the coroutine frame while the open is
    // pending. A failure is logged first; an empty fallback means the log line is all that
    // happens.
    try {
        co_await std::move(opening);
    } catch (const std::exception &error) {
        qDebug().noquote() << failurePrefix + QString::fromUtf8(error.what());
        if (fallback)
            fallback();
    }
}

// Hands the address outside; `who` names the card in the log lines.
void launchOutside(const QString &url, const QString &who)
{
    // Parsed here only to tell a malformed address, logged with the parser's reason, from one that
    // the host refuses.
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid()) {
        qDebug().noquote() << QStringLiteral("[%1] launch failed for ").arg(who) + url + QStringLiteral(": ") +
                                  parsed.errorString();
        return;
    }
    if (!launchExternalUrl(url))
        qDebug().noquote() << QStringLiteral("[%1] cannot launch ").arg(who) + url;
}

QString nameOr(const QString &label, const QString &url, const QString &fallback)
{
    if (!label.isEmpty())
        return label;
    // Example: with no label, "/media/cat%201.png" is named "cat 1.png"; an address without a path
    // segment takes the fallback.
    return lastPathSegment(url).value_or(fallback);
}

} // namespace

std::optional<QString> lastPathSegment(const QString &url)
{
    const QUrl parsed(url.trimmed());
    if (!parsed.isValid())
        return std::nullopt;
    const QStringList segments = parsed.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty())
        return std::nullopt;
    return segments.last();
}

// ---- PlainHyperlink ----

PlainHyperlink::PlainHyperlink(QString url, const QString &label, QWidget *parent)
    : LinkText(label, parent),
      m_url(std::move(url)),
      m_pushFailure(QStringLiteral("[LinkCardRouter] in-app push failed for "))
{
    // The base constructor already set the link role; this adds the address as its value.
    markAsLink(this, m_url);
    connect(this, &QAbstractButton::clicked, this, &PlainHyperlink::handleTap);
}

void PlainHyperlink::handleTap()
{
    // An in-app path ends here whether or not the push succeeds; a failed one is not handed to the
    // platform.
    if (m_url.startsWith(QLatin1Char('/'))) {
        if (m_failureName.isEmpty()) {
            pushInAppLink(this, m_url, m_pushFailure);
        } else if (const std::optional<QString> why = tryInAppPush(this, m_url)) {
            qDebug().noquote() << m_failureName + QStringLiteral(" push failed: ") + *why;
        }
        return;
    }
    const QUrl parsed(m_url.trimmed(), QUrl::StrictMode);
    if (!parsed.isValid()) {
        qDebug().noquote() << (m_failureName.isEmpty() ? QStringLiteral("[LinkCardRouter] launch failed for ") + m_url
                                                       : m_failureName + QStringLiteral(" launch failed")) +
                                  QStringLiteral(": ") + parsed.errorString();
        return;
    }
    launchExternalUrl(m_url);
}

// ---- FileLinkCard ----

namespace {

char32_t fileTileGlyph(LinkKind kind)
{
    if (kind == LinkKind::pdf || kind == LinkKind::doc)
        return Glyph::fileText;
    if (kind == LinkKind::spreadsheet)
        return Glyph::fileSpreadsheet;
    return Glyph::file;
}

// The tile starts as a child of the card's parent, where the style is read too; LinkCardRow then
// moves it into its own content.
LinkGlyphTile *tileFor(char32_t glyph, QWidget *parent)
{
    const LinkCardStyle style = LinkCardStyle::forWidget(parent);
    return new LinkGlyphTile(glyph, style.tileGlyphSize, style.tileSize, style.tileGlyph, style.tileFill, parent);
}

} // namespace

// The base row is built while url still holds the address. After that url is moved into m_url, so
// m_name must be made from m_url, which relies on m_url being declared before m_name.
FileLinkCard::FileLinkCard(LinkKind kind, QString url, const QString &label, std::optional<QString> extension,
                           QWidget *parent)
    : LinkCardRow(tileFor(fileTileGlyph(kind), parent), displayName(url, label), subtitleFor(kind, url, extension),
                  Glyph::externalLink, parent),
      m_kind(kind),
      m_url(std::move(url)),
      m_name(displayName(m_url, label))
{
    // A first answer, from the window as it is during construction; showEvent repeats it once the
    // card is in its final place. The chevron stands for the panel, the other glyph for leaving
    // the app.
    setTrailingGlyph(artifactPanelWouldOpen() ? Glyph::chevronRight : Glyph::externalLink);
    setOnTap([this] { handleTap(); });
}

QString FileLinkCard::displayName(const QString &url, const QString &label)
{
    if (!label.isEmpty())
        return label;
    const std::optional<QString> last = lastPathSegment(url);
    if (!last)
        return QStringLiteral("File");
    if (last->compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("PDF document");
    return *last;
}

QString FileLinkCard::subtitleFor(LinkKind kind, const QString &url, const std::optional<QString> &extension)
{
    // The notice about a temporary link comes before the extension, or a signed PDF with a known
    // extension would show just "PDF".
    if (kind == LinkKind::pdf && isSignedExpiringUrl(url))
        return QStringLiteral("PDF · Temporary link. Open to view or download.");
    // A known extension is more exact than the kind: a spreadsheet with "xlsx" reads "XLSX", one
    // without reads "Spreadsheet".
    if (extension && !extension->isEmpty())
        return extension->toUpper();
    switch (kind) {
    case LinkKind::pdf: return QStringLiteral("PDF");
    case LinkKind::doc: return QStringLiteral("Document");
    case LinkKind::spreadsheet: return QStringLiteral("Spreadsheet");
    default: return QStringLiteral("File");
    }
}

bool FileLinkCard::artifactPanelWouldOpen() const
{
    // All three must hold: an expanded window, a web address with a host, and a format that the
    // detector recognises from the address. A tap also requires a panel to exist.
    return isExpandedFor(this) && isPanelOpenable(m_url) && DocumentFormatDetector::fromUrl(m_url).has_value();
}

void FileLinkCard::showEvent(QShowEvent *event)
{
    LinkCardRow::showEvent(event);
    setTrailingGlyph(artifactPanelWouldOpen() ? Glyph::chevronRight : Glyph::externalLink);
}

void FileLinkCard::handleTap()
{
    LinkTapTargets &targets = LinkTapTargets::current();
    // Decided again at the tap, since the window may have changed size after the glyph was set.
    if (!artifactPanelWouldOpen() || !targets.hasPanel(this)) {
        launchOutside(m_url, QStringLiteral("FileLinkCard"));
        return;
    }
    // The fallback captures a copy of the address rather than the card, which may be deleted
    // before the open fails.
    runDetached(openInPanelOr(targets.openInPanel(this, m_url, DocumentFormatDetector::fromUrl(m_url), m_name),
                              QStringLiteral("[FileLinkCard] openFromUrl failed: "),
                              [url = m_url] { launchOutside(url, QStringLiteral("FileLinkCard")); }),
                nullptr, QStringLiteral("[FileLinkCard] open"));
}

// ---- ImageLinkCard ----

namespace {

QWidget *thumbnailFor(const QString &url, QWidget *parent)
{
    const LinkCardStyle style = LinkCardStyle::forWidget(parent);
    auto *image = new MediaImage(url, MediaImage::Fit::cover, style.thumbnailRadius, parent);
    image->setFixedSize(style.thumbnailSize, style.thumbnailSize);
    image->setAccessibleName(QStringLiteral("Image preview"));
    return image;
}

} // namespace

// As in FileLinkCard, the row reads url before the move and m_name reads m_url after it.
ImageLinkCard::ImageLinkCard(QString url, const QString &label, QWidget *parent)
    : LinkCardRow(thumbnailFor(url, parent), nameOr(label, url, QStringLiteral("Image")), QStringLiteral("Image"),
                  Glyph::chevronRight, parent),
      m_url(std::move(url)),
      m_name(nameOr(label, m_url, QStringLiteral("Image")))
{
    setOnTap([this] { openViewer(); });
}

void ImageLinkCard::openViewer()
{
    LinkTapTargets &targets = LinkTapTargets::current();
    // Unlike a file, a picture needs no recognised format; the detector's answer is passed on even
    // when it is empty.
    if (isExpandedFor(this) && isPanelOpenable(m_url) && targets.hasPanel(this)) {
        // With no fallback, a failed open is logged and the viewer stays closed.
        runDetached(openInPanelOr(targets.openInPanel(this, m_url, DocumentFormatDetector::fromUrl(m_url), m_name),
                                  QStringLiteral("[ImageLinkCard] openFromUrl failed: "), nullptr),
                    nullptr, QStringLiteral("[ImageLinkCard] open"));
        return;
    }
    // The viewer takes a list, so the picture becomes a list of one, shown from index 0.
    MediaAsset asset;
    asset.type = MediaAssetType::image;
    asset.url = m_url;
    targets.showViewer(this, {asset}, 0);
}

// ---- VideoLinkCard ----

VideoLinkCard::VideoLinkCard(QString url, const QString &label, QWidget *parent)
    : LinkCardRow(tileFor(Glyph::video, parent), nameOr(label, url, QStringLiteral("Video")), QStringLiteral("Video"),
                  Glyph::externalLink, parent),
      m_url(std::move(url)),
      m_label(nameOr(label, m_url, QStringLiteral("Video")))
{
    // The same conditions as the tap, apart from the panel's existence; showEvent repeats them
    // after the card has been placed in a window.
    setTrailingGlyph(isExpandedFor(this) && isPanelOpenable(m_url) ? Glyph::chevronRight : Glyph::externalLink);
    setOnTap([this] { handleTap(); });
}

void VideoLinkCard::showEvent(QShowEvent *event)
{
    LinkCardRow::showEvent(event);
    setTrailingGlyph(isExpandedFor(this) && isPanelOpenable(m_url) ? Glyph::chevronRight : Glyph::externalLink);
}

void VideoLinkCard::handleTap()
{
    LinkTapTargets &targets = LinkTapTargets::current();
    // A video format need not be recognised either. Failing any one of these conditions sends the
    // address outside, and so does a panel open that fails later.
    if (!isExpandedFor(this) || !isPanelOpenable(m_url) || !targets.hasPanel(this)) {
        launchOutside(m_url, QStringLiteral("VideoLinkCard"));
        return;
    }
    runDetached(openInPanelOr(targets.openInPanel(this, m_url, DocumentFormatDetector::fromUrl(m_url), m_label),
                              QStringLiteral("[VideoLinkCard] openFromUrl failed: "),
                              [url = m_url] { launchOutside(url, QStringLiteral("VideoLinkCard")); }),
                nullptr, QStringLiteral("[VideoLinkCard] open"));
}

} // namespace solmek
