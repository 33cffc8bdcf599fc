/*
 * Draws the files attached to a message and opens one when it is tapped. MessageAttachments
 * chooses a shape for each file by how many there are and places the views itself, in rows that
 * wrap. An AttachmentView loads its picture when it is built, first from disk and then by URL, and
 * m_picture and m_load together decide whether it paints the picture, a progress ring or a
 * document mark. A tap goes first to the artifact panel, and to the UI host if the panel does not
 * take the file.
 */
#include "features/chat/message_attachments.h"

#include "app/root_scope.h"
#include "features/chat/conversation_row_style.h"
#include "kit/box_painter.h"
#include "kit/elegant_toast.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/http/picture_loader.h"
#include "services/logging/log_redactor.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QDebug>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kPictureMax = 200;
constexpr int kTile = 80;
constexpr int kRadius = AppTheme::radiusPicker;
constexpr int kChipGlyph = 24;
constexpr int kMarkGlyph = 28;
constexpr int kRing = 24;
constexpr int kChipNameMax = 220;

// Lower case, so that REPORT.PDF and report.pdf take the same colour and glyph; the document mark
// turns it back to upper case for display.
QString extensionOf(const Attachment &a) { return a.extension().toLower(); }

} // namespace

AttachmentView::AttachmentView(Attachment attachment, Shape shape, std::optional<QString> conversationId,
                               QWidget *parent)
    : KitButton(parent),
      m_attachment(std::move(attachment)),
      m_shape(shape),
      m_conversationId(std::move(conversationId))
{
    connect(this, &QAbstractButton::clicked, this, [this] { openAttachment(this, m_attachment, m_conversationId); });
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(m_attachment.fileName);
    setAccessibleDescription(m_attachment.formattedSize());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A chip draws a glyph in place of the picture, so it starts no load.
    if (m_attachment.fileType == AttachmentFileType::image && shape != Shape::chip)
        startPicture();
}

// Also true after a failed load, and for an image with neither a readable local file nor a URL:
// both leave m_picture null with no load under way.
bool AttachmentView::showsDocumentMark() const { return m_shape != Shape::chip && m_picture.isNull() && !isLoading(); }

QColor AttachmentView::documentColor(const Attachment &a, const QWidget *context)
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(context);
    // The declared type wins over the name: an image called scan.pdf gets the image colour.
    // Extensions are looked at for documents alone, and an unknown or empty one ends at the
    // general file colour.
    switch (a.fileType) {
    case AttachmentFileType::image: return s.attachmentImage;
    case AttachmentFileType::video: return s.attachmentVideo;
    case AttachmentFileType::audio: return s.attachmentAudio;
    case AttachmentFileType::document: break;
    }
    const QString ext = extensionOf(a);
    if (ext == u"pdf")
        return s.attachmentPdf;
    if (ext == u"doc" || ext == u"docx")
        return s.attachmentWord;
    if (ext == u"xls" || ext == u"xlsx")
        return s.attachmentSheet;
    if (ext == u"ppt" || ext == u"pptx")
        return s.attachmentSlides;
    return s.attachmentFile;
}

char32_t AttachmentView::documentGlyph(const Attachment &a)
{
    // Same order as documentColor, but pdf shares the text glyph with doc and docx. A new format
    // has to be added to both functions, or its colour and glyph will disagree.
    switch (a.fileType) {
    case AttachmentFileType::image: return Glyph::image;
    case AttachmentFileType::video: return Glyph::video;
    case AttachmentFileType::audio: return Glyph::music;
    case AttachmentFileType::document: break;
    }
    const QString ext = extensionOf(a);
    if (ext == u"pdf" || ext == u"doc" || ext == u"docx")
        return Glyph::fileText;
    if (ext == u"xls" || ext == u"xlsx")
        return Glyph::fileSpreadsheet;
    if (ext == u"ppt" || ext == u"pptx")
        return Glyph::presentation;
    return Glyph::file;
}

void AttachmentView::startPicture()
{
    // A file picked on this machine first; one that no longer decodes falls back to the URL.
    if (m_attachment.path && QFileInfo::exists(*m_attachment.path)) {
        const QImage local(*m_attachment.path);
        if (!local.isNull()) {
            m_picture = local;
            return;
        }
    }
    if (!m_attachment.url || m_attachment.url->isEmpty())
        return;
    PictureLoad *load = PictureLoader::shared()->load(QUrl(*m_attachment.url), this);
    m_load = load;
    // With `this` as the context object, Qt drops these connections when the view is destroyed, so
    // a late answer cannot reach a dead widget.
    connect(load, &PictureLoad::progress, this, [this](qint64 received, qint64 total) {
        m_received = received;
        m_total = total;
        update();
    });
    connect(load, &PictureLoad::loaded, this, [this, load](const QImage &image) {
        m_picture = image;
        load->deleteLater();
        // deleteLater leaves the object alive until the event loop gets to it, so the pointer is
        // cleared by hand; isLoading would otherwise stay true for a while after the answer.
        m_load = nullptr;
        updateGeometry();
        update();
    });
    connect(load, &PictureLoad::failed, this, [this, load](const QString &) {
        m_pictureFailed = true;
        load->deleteLater();
        m_load = nullptr;
        update();
    });
}

QSize AttachmentView::sizeHint() const
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    switch (m_shape) {
    case Shape::picture: {
        // Until the picture arrives the full 200 px square is reserved. Then the longer side
        // becomes 200: a 400 x 100 picture gives 200 x 50, and a 50 x 50 one grows to 200 x 200.
        if (m_picture.isNull())
            return {kPictureMax, kPictureMax};
        const QSize fitted = m_picture.size().scaled(kPictureMax, kPictureMax, Qt::KeepAspectRatio);
        return fitted.boundedTo(QSize(kPictureMax, kPictureMax));
    }
    case Shape::tile: return {kTile, kTile};
    case Shape::chip: {
        const QFontMetrics name(s.attachmentName.font());
        const QFontMetrics size(s.attachmentSize.font());
        // The wider of the name and the size line sets the text width, capped at 220 px;
        // paintEvent cuts a longer name with an ellipsis.
        const int text = std::min(kChipNameMax, std::max(name.horizontalAdvance(m_attachment.fileName),
                                                         size.horizontalAdvance(m_attachment.formattedSize())));
        return {AppTheme::space12 * 2 + kChipGlyph + AppTheme::space8 + text,
                AppTheme::space8 * 2 + std::max(kChipGlyph, name.height() + size.height())};
    }
    }
    return {};
}

void AttachmentView::paintDocumentMark(QPainter &p, const QRectF &box, int glyphSize)
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    const QFontMetricsF ext(s.attachmentExtension.font());
    const qreal h = glyphSize + AppTheme::space4 + ext.height();
    const QRectF glyph(box.center().x() - glyphSize / 2.0, box.center().y() - h / 2, glyphSize, glyphSize);
    LucideIcon::paint(p, glyph, documentGlyph(m_attachment), glyphSize, documentColor(m_attachment, this));
    p.setFont(s.attachmentExtension.font());
    p.setPen(AppTheme::txtSecondary(this));
    p.drawText(QRectF(box.left(), glyph.bottom() + AppTheme::space4, box.width(), ext.height()), Qt::AlignCenter,
               extensionOf(m_attachment).toUpper());
}

void AttachmentView::paintEvent(QPaintEvent *)
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    // A loaded lone picture has its own proportions and gets no frame; until then, or after a
    // failure, the frame outlines the reserved square.
    if (m_shape != Shape::picture || m_picture.isNull())
        paintRoundedBox(
            p, QRectF(rect()),
            {.fill = s.attachmentFill, .borderColor = s.attachmentBorder, .borderWidth = 0.5, .radius = kRadius});
    if (m_shape == Shape::chip) {
        const QRectF glyph(AppTheme::space12, (height() - kChipGlyph) / 2.0, kChipGlyph, kChipGlyph);
        LucideIcon::paint(p, glyph, documentGlyph(m_attachment), kChipGlyph, documentColor(m_attachment, this));
        const qreal x = glyph.right() + AppTheme::space8;
        const qreal w = width() - x - AppTheme::space12;
        const QFontMetricsF name(s.attachmentName.font());
        const QFontMetricsF size(s.attachmentSize.font());
        const qreal top = (height() - name.height() - size.height()) / 2;
        p.setFont(s.attachmentName.font());
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRectF(x, top, w, name.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   name.elidedText(m_attachment.fileName, Qt::ElideRight, w));
        p.setFont(s.attachmentSize.font());
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(QRectF(x, top + name.height(), w, size.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   m_attachment.formattedSize());
        return;
    }
    QPainterPath inner;
    inner.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 1, kRadius - 1);
    p.setClipPath(inner);
    if (!m_picture.isNull()) {
        // Cover the box.
        const QSize scaled = m_picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        // The overflow is split evenly: in an 80 x 80 tile a 400 x 200 picture scales to 160 x 80
        // and is drawn from x = -40, so 40 px are hidden on either side.
        const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                           scaled.height());
        p.drawImage(target, m_picture);
    } else if (isLoading()) {
        const QRectF ring(width() / 2.0 - kRing / 2.0, height() / 2.0 - kRing / 2.0, kRing, kRing);
        p.setPen(QPen(AppTheme::txtSecondary(this), 2));
        // Qt counts arcs in sixteenths of a degree: 5760 is the full circle, and 1440 as the start
        // angle is twelve o'clock. The negative span runs clockwise, so 50 of 200 bytes gives
        // 1440, a quarter turn. An unknown total draws a fixed quarter, which also avoids dividing
        // by zero.
        const int span = m_total > 0 ? int(5760.0 * double(m_received) / double(m_total)) : 1440;
        p.drawArc(ring.adjusted(1, 1, -1, -1), 1440, -span);
    } else {
        paintDocumentMark(p, box, kMarkGlyph);
    }
}

void AttachmentView::openAttachment(QWidget *context, const Attachment &attachment,
                                    const std::optional<QString> &conversationId)
{
    // Opening goes by URL alone: a file that has just a local path can show its picture, but a tap
    // does nothing.
    if (!attachment.url || attachment.url->isEmpty())
        return;
    if (tryOpenDocAttachmentInPanel(context, attachment, *attachment.url, conversationId))
        return;
    // The host refuses addresses it cannot open (its allow-list).
    if (UiHost *host = UiHost::instance())
        host->openExternalUrl(QUrl(attachment.url->trimmed(), QUrl::StrictMode));
}

bool AttachmentView::tryOpenDocAttachmentInPanel(QWidget *context, const Attachment &attachment, const QString &url,
                                                 const std::optional<QString> &conversationId)
{
    // A false from one of these checks sends openAttachment on to the host: a narrow window, a
    // file name whose format is not detected, or no root scope for the context widget.
    if (!WidgetContext::isWindowExpanded(context))
        return false;
    const std::optional<DocumentFormat> format = DocumentFormatDetector::detect(attachment.fileName);
    if (!format)
        return false;
    RootScope *scope = RoleBasedNavigation::rootScopeOf(context);
    if (!scope)
        return false;
    ArtifactOpenOptions options;
    options.backendArtifactId = attachment.id;
    options.openedFromConversationId = conversationId;
    // The lambda captures nothing on purpose: a coroutine keeps copies of its parameters in its
    // frame, while captures would vanish with the lambda when this function returns. The QPointer
    // allows for the row being destroyed during the load.
    auto opening = [](ArtifactPanelController *panel, QPointer<QWidget> row, QString address,
                      std::optional<DocumentFormat> fmt, QString title, ArtifactOpenOptions opts) -> QCoro::Task<void> {
        try {
            auto task = panel->openFromUrl(address, fmt, title, opts);
            co_await std::move(task);
        } catch (const std::exception &e) {
            // Signed addresses reach the log with their signatures masked.
            qDebug().noquote() << QStringLiteral("[DocPanel] attachment openFromUrl failed for ") +
                                      LogRedactor::redactUrl(QUrl(address)) + QStringLiteral(": ") +
                                      QString::fromUtf8(typeid(e).name()) + QStringLiteral(": ") +
                                      QString::fromUtf8(e.what());
            if (row && row->isVisible())
                showError(row, QStringLiteral("Could not open attachment"), QString::fromUtf8(e.what()));
        }
    };
    runDetached(opening(&scope->artifactPanel(), QPointer<QWidget>(context), url, format, attachment.fileName, options),
                &scope->artifactPanel(), QStringLiteral("MessageAttachments"));
    // True means handed over, not opened: a later failure is shown as a toast and does not fall
    // back to the host.
    return true;
}

MessageAttachments::MessageAttachments(const QList<Attachment> &attachments, std::optional<QString> conversationId,
                                       QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A lone video or audio file gets the chip too; just an image gets the picture shape. An empty
    // list makes no views and a height of 0.
    if (attachments.size() == 1) {
        const Attachment &a = attachments.first();
        const auto shape =
            a.fileType == AttachmentFileType::image ? AttachmentView::Shape::picture : AttachmentView::Shape::chip;
        m_views.append(new AttachmentView(a, shape, conversationId, this));
    } else {
        for (const Attachment &a : attachments)
            m_views.append(new AttachmentView(a, AttachmentView::Shape::tile, conversationId, this));
    }
}

// Measuring and placing share this code, so heightForWidth and the real geometry cannot drift
// apart; with `apply` false nothing moves. Three 80 px tiles in 200 px: two take 80 + 88 = 168 and
// start at x = 32, the third would bring the row to 256, so it wraps to y = 88 and x = 120, and
// the height is 168.
int MessageAttachments::place(int width, bool apply) const
{
    // Tiles wrap from the trailing edge, 8 px apart.
    int y = 0;
    int lineH = 0;
    QList<AttachmentView *> line;
    int lineW = 0;
    const auto flush = [&] {
        int x = width - lineW;
        for (AttachmentView *v : line) {
            const QSize s = v->sizeHint();
            if (apply)
                v->setGeometry(std::max(0, x), y, std::min(s.width(), width), s.height());
            x += s.width() + AppTheme::space8;
        }
        if (!line.isEmpty())
            y += lineH;
        line.clear();
        lineW = 0;
        lineH = 0;
    };
    for (AttachmentView *v : m_views) {
        const QSize s = v->sizeHint();
        const int add = line.isEmpty() ? s.width() : s.width() + AppTheme::space8;
        if (!line.isEmpty() && lineW + add > width) {
            flush();
            y += AppTheme::space8;
        }
        // flush may have emptied the line since `add` was worked out, so the gap is decided again:
        // the first view of a row has none.
        lineW += line.isEmpty() ? s.width() : s.width() + AppTheme::space8;
        lineH = std::max(lineH, s.height());
        line.append(v);
    }
    flush();
    return y;
}

int MessageAttachments::heightForWidth(int width) const { return place(width, false); }

QSize MessageAttachments::sizeHint() const
{
    int w = 0;
    for (AttachmentView *v : m_views)
        w += v->sizeHint().width() + (w > 0 ? AppTheme::space8 : 0);
    // Asks for one unwrapped row, 256 px for three tiles; the 1 keeps the width given to place
    // above zero when there are no views.
    return {w, place(std::max(w, 1), false)};
}

void MessageAttachments::resizeEvent(QResizeEvent *) { place(width(), true); }

} // namespace solmek
