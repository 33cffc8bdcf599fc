/*
 * Shows the composer's attachments as a scrolling band of tiles, with sizes and status marks that
 * differ between the desktop bar and the home bar. setAttachments replaces all tiles at once; a
 * tile holds a copy of its attachment and does not change afterwards, so new upload progress shows
 * when the list is set again. Pictures come from pictureFor, which keeps decoded images by path so
 * that these rebuilds do not read files again. A tile's remove button reports index and id through
 * the tray's callback, and the tray leaves its own list as it is until the owner sets a new one.
 */
#include "features/composer/attachment_tray.h"

#include "features/composer/composer_style.h"
#include "kit/box_painter.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace solmek {

namespace {

// The small round control that takes a tile out of the tray.
class TileRemoveButton : public KitButton {
public:
    TileRemoveButton(int side, const QString &fileName, QWidget *parent) : KitButton(parent)
    {
        setFixedSize(side, side);
        setAccessibleName(QStringLiteral("Remove ") + fileName);
        setToolTip(QStringLiteral("Remove"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ComposerStyle style = ComposerStyle::forWidget(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the 1.5 wide pen lies outside the ellipse, so an inset of 0.75 makes the ring touch
        // the widget's edge without being cut.
        const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(QPen(style.removeRing, 1.5));
        painter.setBrush(isHovered() || showsFocusRing() ? style.removeFill.darker(120) : style.removeFill);
        painter.drawEllipse(box);
        // The cross takes two thirds of the button but at least 8 pixels: a width of 18 gives 12,
        // a width of 9 gives 8.
        LucideIcon::paint(painter, rect(), Glyph::x, qMax(8, width() * 2 / 3), style.removeGlyph);
    }
};

int tileSide(ComposerBarKind kind, const ComposerStyle &style)
{
    return kind == ComposerBarKind::desktop ? style.desktopTile : style.homeTile;
}

int removeSide(ComposerBarKind kind, const ComposerStyle &style)
{
    return kind == ComposerBarKind::desktop ? style.desktopRemove : style.homeRemove;
}

// How far the remove control stands out of the tile's box.
int overhang(ComposerBarKind kind, const ComposerStyle &style)
{
    // On the desktop the overhang follows the button, so a side of 18 stands out by 6; on the home
    // bar it is 4 whatever the button's size.
    return kind == ComposerBarKind::desktop ? removeSide(kind, style) / 3 : 4;
}

QColor glyphColour(AttachmentFileType type, const ComposerStyle &style)
{
    switch (type) {
    case AttachmentFileType::image: return style.imageGlyph;
    case AttachmentFileType::video: return style.videoGlyph;
    case AttachmentFileType::audio: return style.audioGlyph;
    // Documents leave the switch and share the return below, which also covers a value outside the
    // enum. With no default label, compilers that check switches can point out a newly added type.
    case AttachmentFileType::document: break;
    }
    return style.documentGlyph;
}

char32_t fileGlyph(AttachmentFileType type)
{
    switch (type) {
    case AttachmentFileType::image: return Glyph::image;
    case AttachmentFileType::video: return Glyph::video;
    case AttachmentFileType::audio: return Glyph::music;
    case AttachmentFileType::document: break;
    }
    return Glyph::fileText;
}

void paintRing(QPainter &painter, const QRectF &box, qreal fraction, const QColor &track, const QColor &colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = 2.5;
    const QRectF ring = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    painter.setPen(QPen(track, stroke));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    painter.setPen(QPen(colour, stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. 90 * 16
    // therefore starts at the top and the minus sign runs clockwise: a fraction of 0.25 spans
    // -1440, a quarter turn. The bound keeps odd progress values within one circle.
    painter.drawArc(ring, 90 * 16, -int(360 * 16 * qBound<qreal>(0, fraction, 1)));
    painter.restore();
}

} // namespace

AttachmentTile::AttachmentTile(ComposerBarKind kind, const Attachment &attachment, const QImage &picture,
                               std::function<void()> onRemove, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_attachment(attachment), m_picture(picture)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    // The size must be fixed before the button is placed, because its position is taken from
    // width(). It relies on m_kind, which the initializer list has already set.
    setFixedSize(sizeHint());
    setAccessibleName(attachment.fileName);
    m_remove = new TileRemoveButton(removeSide(kind, style), attachment.fileName, this);
    // The button sits in the top right corner of the widget. The tile's box starts lower and ends
    // further left by the overhang, so the button covers its corner and stands out by that much.
    m_remove->move(width() - m_remove->width(), 0);
    connect(m_remove, &QAbstractButton::clicked, this, [onRemove = std::move(onRemove)] {
        if (onRemove)
            onRemove();
    });
    QString status;
    switch (attachment.uploadStatus) {
    case UploadStatus::pending: status = QStringLiteral("waiting to upload"); break;
    case UploadStatus::uploading:
        status = QStringLiteral("uploading, ") + QString::number(attachment.uploadProgress) + QLatin1Char('%');
        break;
    case UploadStatus::success: status = QStringLiteral("uploaded"); break;
    case UploadStatus::error:
        // The reason is the tile's only trace of the failure once any toast has gone.
        status = QStringLiteral("failed");
        if (attachment.errorMessage && !attachment.errorMessage->isEmpty()) {
            status += QStringLiteral(": ") + *attachment.errorMessage;
            setToolTip(*attachment.errorMessage);
        }
        break;
    }
    // The status is drawn as marks and colours, so this description is how assistive tools learn
    // of it, for example "uploading, 40%".
    setAccessibleDescription(status);
    // Runs after the status switch so that an error reason set there as the tooltip is not
    // replaced by the file name.
    if (toolTip().isEmpty())
        setToolTip(attachment.fileName);
}

QSize AttachmentTile::sizeHint() const
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    const int side = tileSide(m_kind, style);
    const int out = overhang(m_kind, style);
    // The overhang is added once per direction, as the button stands out only at the top and on
    // the right: a tile of 48 with an overhang of 6 gives 54 by 54.
    return {side + out, side + out};
}

QRect AttachmentTile::tileRect() const
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    const int side = tileSide(m_kind, style);
    // The tile's own box without the overhang: in that 54 by 54 widget it is 48 by 48 at (0, 6).
    return {0, overhang(m_kind, style), side, side};
}

// The extension alone reads the same for every file of a kind: the name goes under it.
void AttachmentTile::paintFileIcon(QPainter &painter, const QRectF &box) const
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    const QString extension = m_attachment.extension().toUpper();
    const QString name = shownName();
    const bool desktop = m_kind == ComposerBarKind::desktop;
    // On the home tile "Failed" lies along the bottom, where the name would go.
    const bool withName = !name.isEmpty() && (desktop || m_attachment.uploadStatus != UploadStatus::error);
    const QFont extensionFont = (desktop ? style.tileExtensionType : style.homeTileExtensionType).font();
    const QFont nameFont = style.tileNameType.font();
    const int extensionHeight = extension.isEmpty() ? 0 : QFontMetrics(extensionFont).height();
    const int nameHeight = withName ? QFontMetrics(nameFont).height() : 0;
    // Zero stands for no glyph: the desktop tile shows just extension and name, and the tests on
    // glyph below leave out its gap as well.
    const int glyph = desktop ? 0 : style.homeFileGlyph;
    const int gap = 2;
    // A gap counts only between two parts that are both there. Glyph 24, extension 12 and name 10
    // make 24 + 2 + 12 + 2 + 10 = 50; on the desktop the same file makes 12 + 2 + 10 = 24. The
    // steps of y below must match this sum or the block is no longer centred.
    const int height = glyph + (glyph && extensionHeight ? gap : 0) + extensionHeight +
                       ((glyph || extensionHeight) && nameHeight ? gap : 0) + nameHeight;
    // Leaves 3 pixels free on both sides, which is why the texts start at gap + 1: a box 47 wide
    // gives them 41.
    const qreal inner = box.width() - 2 * gap - 2;
    qreal y = box.center().y() - height / 2.0;
    if (glyph) {
        LucideIcon::paint(painter, QRectF(box.left(), y, box.width(), glyph), fileGlyph(m_attachment.fileType), glyph,
                          glyphColour(m_attachment.fileType, style));
        y += glyph + gap;
    }
    painter.setPen(style.tileText);
    if (extensionHeight) {
        painter.setFont(extensionFont);
        painter.drawText(QRectF(box.left() + gap + 1, y, inner, extensionHeight), Qt::AlignCenter,
                         QFontMetrics(extensionFont).elidedText(extension, Qt::ElideRight, int(inner)));
        y += extensionHeight + gap;
    }
    if (nameHeight) {
        painter.setFont(nameFont);
        painter.drawText(QRectF(box.left() + gap + 1, y, inner, nameHeight), Qt::AlignCenter,
                         QFontMetrics(nameFont).elidedText(name, Qt::ElideRight, int(inner)));
    }
}

QString AttachmentTile::shownName() const
{
    const QString extension = m_attachment.extension();
    if (extension.isEmpty())
        return m_attachment.fileName;
    // Cuts the extension and the one character before it: for "report.pdf" with the extension
    // "pdf" 10 - 3 - 1 = 6 characters stay, "report". A name made of nothing but dot and extension
    // comes out empty, and paintFileIcon then draws no name line.
    return m_attachment.fileName.left(m_attachment.fileName.size() - extension.size() - 1);
}

void AttachmentTile::paintEvent(QPaintEvent *)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset puts the 1 pixel border on pixel centres, so its straight edges come
    // out sharp.
    const QRectF box = QRectF(tileRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, style.tileRadius, style.tileRadius);
    painter.fillPath(shape, style.tileFill);

    const bool desktop = m_kind == ComposerBarKind::desktop;
    const bool failed = m_attachment.uploadStatus == UploadStatus::error;
    const bool uploading = m_attachment.uploadStatus == UploadStatus::uploading;
    // The test differs by bar, MIME type on the desktop and file type on the home bar.
    // AttachmentTray::pictureFor uses the same rule and has to change together with this one.
    const bool isImage = desktop ? m_attachment.mimeType.startsWith(QLatin1String("image/"))
                                 : m_attachment.fileType == AttachmentFileType::image;
    if (!m_picture.isNull()) {
        painter.save();
        painter.setClipPath(shape);
        // Scales the picture until it covers the box and lets the clip cut the rest: 400 by 200 in
        // a box of 47 becomes 94 by 47, with 23.5 lost on the left and on the right.
        const QSize cover = m_picture.size().scaled(box.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(box.center().x() - cover.width() / 2.0, box.center().y() - cover.height() / 2.0,
                            cover.width(), cover.height());
        painter.drawImage(target, m_picture);
        painter.restore();
    }

    // The desktop shows one mark at most: an alert for a failure, else the file text for a
    // non-image, else the ring. A document that is uploading thus has no ring, and a waiting or
    // finished image shows just its picture. The home tile instead stacks its layers: icon, then
    // veil and ring, then the failure label.
    if (desktop) {
        // The first matching row decides what lies over the picture.
        if (failed)
            LucideIcon::paint(painter, box, Glyph::circleAlert, style.tileAlertGlyph, style.tileAlert);
        else if (!isImage)
            paintFileIcon(painter, box);
        else if (uploading)
            paintRing(painter,
                      QRectF(box.center().x() - style.ring / 2.0, box.center().y() - style.ring / 2.0, style.ring,
                             style.ring),
                      m_attachment.uploadProgress / 100.0, style.ringTrack, style.ringColour);
    } else {
        // Tests the picture and not the type, so an image without a path or one that could not be
        // decoded still gets an icon.
        if (m_picture.isNull())
            paintFileIcon(painter, box);
        if (uploading) {
            painter.fillPath(shape, style.veil);
            const QRectF ring(box.center().x() - style.ring / 2.0, box.center().y() - style.ring / 2.0, style.ring,
                              style.ring);
            // Below 1 percent an arc of the true length would be next to nothing, so a fixed
            // quarter is shown until there is progress to measure.
            if (m_attachment.uploadProgress < 1)
                paintCircularProgress(painter, ring, 0.25, style.ringColour, 2.5);
            else
                paintRing(painter, ring, m_attachment.uploadProgress / 100.0, style.ringTrack, style.ringColour);
        }
        if (failed) {
            const QFont font = style.failedType.font();
            const int h = QFontMetrics(font).height() + 2;
            // A strip 4 pixels in from the left, right and bottom edges; paintFileIcon leaves the
            // name out on a failed home tile to keep this place free.
            const QRectF label(box.left() + 4, box.bottom() - 4 - h, box.width() - 8, h);
            paintRoundedBox(painter, label, {.fill = style.failedLabel, .radius = 3});
            painter.setFont(font);
            painter.setPen(style.ringColour);
            painter.drawText(label, Qt::AlignCenter, QStringLiteral("Failed"));
        }
    }

    // The outline comes last so that neither picture nor veil covers it. It turns to the failure
    // colour on the home bar alone, as the desktop tile already shows the alert glyph.
    painter.setPen(QPen(failed && !desktop ? style.tileFailedBorder : style.tileBorder, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);
}

AttachmentTray::AttachmentTray(ComposerBarKind kind, std::function<void(int, const QString &)> onRemove,
                               QWidget *parent)
    : QScrollArea(parent), m_kind(kind), m_onRemove(std::move(onRemove))
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    // The band is made higher by the overhang, otherwise the remove buttons would be cut at the
    // top. The value is kept without any bottom gap for setBottomGap.
    m_bandHeight = (kind == ComposerBarKind::desktop ? style.desktopBand : style.homeBand) + overhang(kind, style);
    setFixedHeight(m_bandHeight);
    m_row = new QWidget(this);
    m_row->setAutoFillBackground(false);
    m_layout = new QHBoxLayout(m_row);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(style.tileGap);
    // This stretch stays the last item: tiles are inserted before it and so gather on the left.
    m_layout->addStretch();
    setWidget(m_row);
    // The scroll area fills what it holds; the band lies on the bar's frame.
    m_row->setAutoFillBackground(false);
    setAccessibleName(QStringLiteral("Attachments"));
}

void AttachmentTray::setBottomGap(int gap)
{
    setViewportMargins(0, 0, 0, gap);
    // Counts from the stored band height, so repeated calls do not add up: with a band of 60 a gap
    // of 8 gives 68, and a later gap of 4 gives 64.
    setFixedHeight(m_bandHeight + gap);
}

QImage AttachmentTray::pictureFor(const Attachment &attachment)
{
    const bool image = m_kind == ComposerBarKind::desktop ? attachment.mimeType.startsWith(QLatin1String("image/"))
                                                          : attachment.fileType == AttachmentFileType::image;
    // A null image tells the tile to draw the file icon; these cases are not stored, as they cost
    // nothing to test again.
    if (!image || !attachment.path || attachment.path->isEmpty())
        return QImage();
    const auto found = m_pictures.constFind(*attachment.path);
    if (found != m_pictures.constEnd())
        return *found;
    const ComposerStyle style = ComposerStyle::forWidget(this);
    // Decodes at twice the tile's side, which leaves enough detail for a screen with two device
    // pixels per unit.
    const int side = tileSide(m_kind, style) * 2;
    QImageReader reader(*attachment.path);
    reader.setAutoTransform(true);
    const QSize full = reader.size();
    // Scaling while reading avoids holding the full picture in memory: with a side of 96 a 4000 by
    // 3000 photo is read as 128 by 96. The shorter side is what meets the target, so the result
    // still covers the tile after the automatic rotation swaps width and height. If the size is
    // not known beforehand, the picture is read whole and scaled on painting.
    if (full.isValid())
        reader.setScaledSize(full.scaled(side, side, Qt::KeepAspectRatioByExpanding));
    const QImage picture = reader.read();
    // A failed read is stored as a null image too, so a broken file is not opened again on every
    // rebuild.
    m_pictures.insert(*attachment.path, picture);
    return picture;
}

void AttachmentTray::setAttachments(const QList<Attachment> &attachments)
{
    for (AttachmentTile *tile : std::as_const(m_tiles)) {
        // Old tiles stay in the layout until the event loop deletes them; hiding them makes the
        // layout pass over them at once. The delayed deletion matters because this can run from a
        // tile's own remove click, while that button is still sending its signal.
        tile->hide();
        tile->deleteLater();
    }
    m_tiles.clear();
    for (int i = 0; i < attachments.size(); ++i) {
        const Attachment &a = attachments.at(i);
        // The captured index is the tile's place in this list and holds until the next call, which
        // replaces every tile. The id travels with it so that the owner can name the attachment
        // without relying on the position.
        auto *tile = new AttachmentTile(
            m_kind, a, pictureFor(a),
            [this, i, id = a.id] {
                if (m_onRemove)
                    m_onRemove(i, id);
            },
            m_row);
        // Inserting at i puts the new tiles in list order ahead of any old ones awaiting deletion
        // and of the stretch. Bottom alignment leaves spare height in the band above the tiles.
        m_layout->insertWidget(i, tile, 0, Qt::AlignBottom);
        m_tiles << tile;
    }
}

} // namespace solmek
