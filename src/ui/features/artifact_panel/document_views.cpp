/*
 * Shows a document artifact in the panel: a PDF is fetched and rendered, a picture is fetched and
 * painted, and Word and PowerPoint files get a card with a download button. The fetches run as
 * coroutines started with runDetached, so a view can be destroyed while one is suspended; each
 * coroutine holds a QPointer to its view and tests it after waiting. The PDF view switches the
 * panes of one stacked layout through setState, and a ticket number makes an outdated load give
 * up. The PDF and download-only views save through downloadDocumentFile and restore their buttons
 * once it returns.
 */
#include "features/artifact_panel/document_views.h"

#include "features/artifact_panel/artifact_panel_style.h"
#include "features/artifact_panel/panel_chrome.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_toast.h"
#include "kit/text_color.h"
#include "kit/themed_pixmap.h"
#include "platform/pdf_backend.h"
#include "platform/pdf_module.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_io.h"
#include "services/artifact_panel/document_bytes_service.h"
#include "services/artifact_panel/docx_artifact.h"
#include "services/artifact_panel/image_artifact.h"
#include "services/artifact_panel/pdf_artifact.h"
#include "services/artifact_panel/pptx_artifact.h"
#include "services/http/dio_exception.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("DocumentViews");

QLabel *glyphLabel(char32_t glyph, int size, TextColorToken color, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The lambda calls the colour token and reads the pixel ratio when it runs, so the pixmap
    // matches the label's theme and screen at that moment rather than at construction.
    setThemedPixmap(label, [label, glyph, size, color] {
        return LucideIcon::pixmap(glyph, size, color(label), label->devicePixelRatioF());
    });
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel *textLabel(const QString &text, const TextStyle &style, TextColorToken color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setTextColor(label, color);
    return label;
}

void fillCanvas(QWidget *widget)
{
    // Without the auto fill a plain child widget would not paint its Window colour, and the
    // palette entry below would have no effect.
    widget->setAutoFillBackground(true);
    setPaletteColor(widget, QPalette::Window, &AppTheme::documentCanvas);
}

// Recognises an expired link by the exception's text, since the download path catches a plain
// std::exception with no status code. It depends on the message containing "HTTP" and the number;
// the same three codes mean expired in PdfArtifactView::load, so keep both in step.
bool isExpiredText(const QString &text)
{
    return text.contains(QLatin1String("HTTP 410")) || text.contains(QLatin1String("HTTP 403")) ||
           text.contains(QLatin1String("HTTP 401"));
}

} // namespace

// A compact text button of the PDF strip: a 13 px glyph and a 12 px label.
class StripButton : public QAbstractButton {
public:
    StripButton(char32_t glyph, const QString &label, QWidget *parent) : QAbstractButton(parent), m_glyph(glyph)
    {
        setCursor(Qt::PointingHandCursor);
        // The font has to be set before setLabel, which measures the text with font() to fix the
        // button's width.
        setFont(ArtifactPanelStyle::stripButton().font());
        setLabel(label);
    }
    void setLabel(const QString &label)
    {
        setText(label);
        setAccessibleName(label);
        // The width is left padding, 13 px glyph, gap, text and right padding. paintEvent places
        // the glyph and the text at the same offsets, so a change here needs the same change
        // there.
        setFixedSize(QFontMetrics(font()).horizontalAdvance(label) + 13 + AppTheme::space6 + 2 * AppTheme::space8, 28);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor color = isEnabled() ? AppTheme::txtSecondary(this) : AppTheme::txtTertiary(this);
        if (underMouse() && isEnabled()) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTheme::subtleOverlay(0.06, this));
            p.drawRoundedRect(QRectF(rect()), AppTheme::radiusControl, AppTheme::radiusControl);
        }
        LucideIcon::paint(p, QRectF(AppTheme::space8, 0, 13, height()), m_glyph, 13, color);
        p.setPen(color);
        p.drawText(QRect(AppTheme::space8 + 13 + AppTheme::space6, 0, width(), height()), Qt::AlignVCenter, text());
    }
    // The hover fill in paintEvent depends on underMouse(), so entering and leaving each ask for a
    // repaint.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    char32_t m_glyph;
};

// The parameters are taken by value because the coroutine outlives the call that started it. Every
// std::exception from the fetch or the save ends in the catch block, so a caller that awaits this
// resumes normally after a failure and can restore its button there.
QCoro::Task<void> downloadDocumentFile(QPointer<QWidget> view, QString url, QString title, DocumentFormat format,
                                       DocumentDownloadTexts texts)
{
    try {
        auto fetch = ArtifactIO::fetchUrl(url, true, true);
        const QByteArray bytes = co_await std::move(fetch);
        // The view may have closed during the fetch; stopping here keeps a save dialog from
        // opening for a panel that is gone.
        if (!view)
            co_return;
        auto save = ArtifactIO::saveBytesAs(bytes, ArtifactIO::documentFilename(title, format), format);
        const std::optional<QString> path = co_await std::move(save);
        // A save that returns no path ends without a toast: it is neither reported as saved nor as
        // failed.
        if (view && path)
            showSuccess(view, texts.saved);
    } catch (const std::exception &e) {
        if (view)
            showError(view,
                      isExpiredText(QString::fromUtf8(e.what())) ? QStringLiteral("This link has expired")
                                                                 : texts.failed,
                      texts.messageLine);
    }
}

// The URL is copied out of the artifact, so later loads, downloads and link copies do not need the
// artifact to exist. A null artifact leaves the URL empty.
PdfArtifactView::PdfArtifactView(PdfArtifact *artifact, QString title, QWidget *parent)
    : QWidget(parent), m_artifact(artifact), m_url(artifact ? artifact->url() : QString()), m_title(std::move(title))
{
    setObjectName(QStringLiteral("pdfArtifactView"));
    fillCanvas(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("pdfActionStrip"));
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(AppTheme::space8, AppTheme::space4, AppTheme::space8, AppTheme::space4);
    row->setSpacing(AppTheme::space4);
    m_downloadButton = new StripButton(Glyph::download, QStringLiteral("Download"), strip);
    m_openButton = new StripButton(Glyph::externalLink, QStringLiteral("Open in browser"), strip);
    m_copyButton = new StripButton(Glyph::copy, QStringLiteral("Copy link"), strip);
    connect(m_downloadButton, &QAbstractButton::clicked, this, &PdfArtifactView::download);
    connect(m_openButton, &QAbstractButton::clicked, this, &PdfArtifactView::openExternally);
    connect(m_copyButton, &QAbstractButton::clicked, this, &PdfArtifactView::copyLink);
    row->addWidget(m_downloadButton);
    row->addWidget(m_openButton);
    row->addWidget(m_copyButton);
    row->addStretch(1);
    strip->setAutoFillBackground(true);
    setPaletteColor(strip, QPalette::Window, [](const QWidget *w) { return AppTheme::subtleOverlay(0.04, w); });
    column->addWidget(strip);
    auto *line = new QWidget(this);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    setPaletteColor(line, QPalette::Window, &AppTheme::bdrNeutral);
    column->addWidget(line);

    auto *body = new QWidget(this);
    m_stack = new QStackedLayout(body);
    m_loading = new QWidget(body);
    auto *loadingColumn = new QVBoxLayout(m_loading);
    loadingColumn->addStretch(1);
    loadingColumn->addWidget(new PanelBusySpinner(24, AppTheme::accent(), m_loading), 0, Qt::AlignHCenter);
    loadingColumn->addSpacing(AppTheme::space12);
    loadingColumn->addWidget(
        textLabel(QStringLiteral("Loading PDF…"), AppTheme::labelSmall(), &AppTheme::txtSecondary, m_loading));
    loadingColumn->addStretch(1);
    m_stack->addWidget(m_loading);

    m_messagePane = new QWidget(body);
    auto *messageColumn = new QVBoxLayout(m_messagePane);
    messageColumn->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, 0);
    messageColumn->addStretch(1);
    messageColumn->addWidget(glyphLabel(Glyph::fileText, 40, &AppTheme::txtTertiary, m_messagePane));
    m_message = textLabel(QString(), AppTheme::labelMedium(), &AppTheme::txtPrimary, m_messagePane);
    messageColumn->addWidget(m_message);
    m_retry = new TextActionButton(
        QStringLiteral("Try again"), [this] { retry(); }, m_messagePane);
    m_retry->setGlyph(Glyph::refreshCw);
    m_retry->setContentColor(AppTheme::accent());
    messageColumn->addWidget(m_retry, 0, Qt::AlignHCenter);
    messageColumn->addStretch(1);
    m_stack->addWidget(m_messagePane);
    column->addWidget(body, 1);
    // Comes last because load() begins by calling setState, which uses the stack, the loading pane
    // and the message label; all three must exist by then.
    runDetached(load(), this, kTag);
}

PdfArtifactView::~PdfArtifactView() = default;

QWidget *PdfArtifactView::retryButton() const { return m_retry; }
QWidget *PdfArtifactView::downloadButton() const { return m_downloadButton; }
QWidget *PdfArtifactView::openButton() const { return m_openButton; }
QWidget *PdfArtifactView::copyLinkButton() const { return m_copyButton; }

// Switches the visible pane to match the state. State::shown needs m_viewer to be in the stack
// already, so it is set from the viewer's onSettled callback and not when the viewer is created.
// An expired link hides the retry button because fetching the same URL again would not help, and a
// later plain failure has to show it again.
void PdfArtifactView::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::loading: m_stack->setCurrentWidget(m_loading); break;
    case State::shown: m_stack->setCurrentWidget(m_viewer); break;
    case State::expired:
        m_message->setText(QStringLiteral("This link has expired. Ask for the PDF again in chat."));
        m_retry->hide();
        m_stack->setCurrentWidget(m_messagePane);
        break;
    case State::failed:
        m_message->setText(QStringLiteral("Couldn't load this PDF. Ask for it again in chat."));
        m_retry->show();
        m_stack->setCurrentWidget(m_messagePane);
        break;
    }
    m_message->setAccessibleName(m_message->text());
}

// Fetches the bytes, then creates the viewer, and leaves the loading pane up until the viewer
// reports its page count. Failures are recorded in locals and acted on after the try block, so the
// check for a closed view or a newer load comes before any member is touched.
QCoro::Task<void> PdfArtifactView::load()
{
    QPointer<PdfArtifactView> self(this);
    // Each load takes a new number. If the first load holds 1 and a retry raises m_loadTicket to
    // 2, the first finds 1 != 2 when it resumes and leaves the state to the second.
    const int ticket = ++m_loadTicket;
    setState(State::loading);
    std::optional<int> status;
    QByteArray bytes;
    bool failed = false;
    try {
        auto request = DocumentBytesService::fetch(this, m_url);
        QByteArray fetched = co_await std::move(request);
        bytes = std::move(fetched);
    } catch (const DioException &e) {
        failed = true;
        status = e.statusCode();
    } catch (const std::exception &) {
        failed = true;
    }
    // self is tested first because reading m_loadTicket needs a living view.
    if (!self || ticket != m_loadTicket)
        co_return;
    if (failed) {
        // A failure without a status, such as a broken connection, becomes code 0 and so counts as
        // failed, which offers a retry, not as expired.
        const int code = status.value_or(0);
        setState(code == 401 || code == 403 || code == 410 ? State::expired : State::failed);
        co_return;
    }
    // A fresh viewer for every load, so a retry starts from nothing.
    if (m_viewer) {
        // The loading pane is current at this point, so the old viewer can leave the stack without
        // a visible gap. The page count returns to 0 with it.
        m_stack->removeWidget(m_viewer);
        m_viewer->deleteLater();
        m_viewer = nullptr;
        m_pageCount = 0;
    }
    // The renderer's module loads with the first PDF, the loading state still showing.
    QString reason;
    PdfBackend *renderer = PdfModule::backend(&reason);
    if (!renderer) {
        qDebug().noquote() << QStringLiteral("[PdfArtifactView] No PDF renderer: ") + reason;
        setState(State::failed);
        co_return;
    }
    PdfViewOptions options;
    options.accessibleName = m_title;
    // Runs when the viewer has finished opening the document. The ticket is checked again because
    // a retry may have started since the viewer was made. m_viewer is assigned from createView's
    // return value, so a report made before that call returns finds it null and is ignored.
    options.onSettled = [self, ticket](int pageCount) {
        if (!self || ticket != self->m_loadTicket || !self->m_viewer)
            return;
        // No pages means the bytes could not be shown as a PDF. The viewer is removed with
        // deleteLater rather than delete, as this callback may be running inside the viewer's own
        // code.
        if (pageCount <= 0) {
            self->m_stack->removeWidget(self->m_viewer);
            self->m_viewer->deleteLater();
            self->m_viewer = nullptr;
            self->setState(State::failed);
            return;
        }
        self->m_pageCount = pageCount;
        self->setState(State::shown);
    };
    m_viewer = renderer->createView(bytes, options, m_stack->parentWidget());
    // Adding a widget to a stack that already has a current one does not switch to it, so the
    // loading pane stays visible until onSettled.
    m_stack->addWidget(m_viewer);
}

void PdfArtifactView::retry()
{
    // Counts retries alone, while m_loadTicket also counts the first load: after one retry they
    // are 1 and 2.
    ++m_reloads;
    runDetached(load(), this, kTag);
}

void PdfArtifactView::download()
{
    // One download at a time. The flag is set before the coroutine starts and cleared after it
    // ends, so a second call in between does nothing.
    if (m_downloading)
        return;
    m_downloading = true;
    m_downloadButton->setLabel(QStringLiteral("Saving…"));
    m_downloadButton->setEnabled(false);
    QPointer<PdfArtifactView> self(this);
    // The lambda captures nothing and receives what it needs as parameters. Parameters are kept in
    // the coroutine's frame, but captures live in the lambda object, which is destroyed when
    // download() returns, possibly while the coroutine is still suspended.
    auto run = [](QPointer<PdfArtifactView> self, QString url, QString title) -> QCoro::Task<void> {
        auto task = downloadDocumentFile(QPointer<QWidget>(self.data()), url, title, DocumentFormat::pdf,
                                         {QStringLiteral("PDF saved"), QStringLiteral("Couldn't download this PDF"),
                                          QStringLiteral("Ask for the PDF again in chat.")});
        co_await std::move(task);
        // Reached after success, failure and a save without a path alike, so the button comes back
        // in each case unless the view has closed.
        if (self) {
            self->m_downloading = false;
            self->m_downloadButton->setLabel(QStringLiteral("Download"));
            self->m_downloadButton->setEnabled(true);
        }
    };
    runDetached(run(self, m_url, m_title), this, kTag);
}

void PdfArtifactView::openExternally()
{
    const QUrl url(m_url, QUrl::TolerantMode);
    // An empty URL, as left by a null artifact, stops here and never reaches the host.
    if (!url.isValid() || url.isEmpty())
        return;
    // The host's allow-list decides which schemes leave the application.
    if (UiHost *host = UiHost::instance())
        host->openExternalUrl(url);
}

void PdfArtifactView::copyLink()
{
    QGuiApplication::clipboard()->setText(m_url);
    showSuccess(this, QStringLiteral("Link copied"));
}

DownloadOnlyArtifactView::DownloadOnlyArtifactView(QString url, DocumentFormat format, QString subtitle, QString title,
                                                   QWidget *parent)
    : QWidget(parent), m_url(std::move(url)), m_format(format), m_title(std::move(title))
{
    setObjectName(QStringLiteral("downloadOnlyArtifactView"));
    fillCanvas(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, 0);
    column->setSpacing(AppTheme::space8);
    column->addStretch(1);
    column->addWidget(glyphLabel(Glyph::fileText, 40, &AppTheme::txtTertiary, this));
    m_titleLabel = textLabel(m_title, ArtifactPanelStyle::fallbackTitle(), &AppTheme::txtPrimary, this);
    // At most two lines: the label is as tall as two lines and the text is cut to fit them.
    m_titleLabel->setMaximumHeight(2 * m_titleLabel->fontMetrics().lineSpacing());
    m_titleLabel->setAccessibleName(m_title);
    column->addWidget(m_titleLabel);
    auto *sub = textLabel(subtitle, AppTheme::labelMedium(), &AppTheme::txtSecondary, this);
    sub->setAccessibleName(subtitle);
    column->addWidget(sub);
    column->addSpacing(AppTheme::space8);
    m_button = new PrimaryButton(
        QStringLiteral("Download"), [this] { download(); }, this);
    column->addWidget(m_button, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// Follows the same pattern as PdfArtifactView::download, but blocks the button by taking away its
// press handler instead of disabling it. The m_saving flag also covers direct calls to this public
// method.
void DownloadOnlyArtifactView::download()
{
    if (m_saving)
        return;
    m_saving = true;
    m_button->setText(QStringLiteral("Saving"));
    m_button->setOnPressed({});
    QPointer<DownloadOnlyArtifactView> self(this);
    auto run = [](QPointer<DownloadOnlyArtifactView> self, QString url, QString title,
                  DocumentFormat format) -> QCoro::Task<void> {
        auto task = downloadDocumentFile(QPointer<QWidget>(self.data()), url, title, format,
                                         {QStringLiteral("Saved"), QStringLiteral("Couldn't download the file"),
                                          QStringLiteral("Ask for the document again in chat.")});
        co_await std::move(task);
        if (self) {
            self->m_saving = false;
            self->m_button->setText(QStringLiteral("Download"));
            // Puts back the handler cleared at the start. The plain pointer is enough because the
            // button is a child of the view and is destroyed with it.
            self->m_button->setOnPressed([raw = self.data()] { raw->download(); });
        }
    };
    runDetached(run(self, m_url, m_title, m_format), this, kTag);
}

// The Word and PowerPoint views differ from their base in format and subtitle. Each reads the URL
// once here and keeps no pointer to the artifact.
DocxArtifactView::DocxArtifactView(DocxArtifact *artifact, const QString &title, QWidget *parent)
    : DownloadOnlyArtifactView(artifact ? artifact->url() : QString(), DocumentFormat::docx,
                               QStringLiteral("Ready to download. Word documents open in Word or Pages."), title,
                               parent)
{
}

PptxArtifactView::PptxArtifactView(PptxArtifact *artifact, const QString &title, QWidget *parent)
    : DownloadOnlyArtifactView(artifact ? artifact->url() : QString(), DocumentFormat::pptx,
                               QStringLiteral("Ready to download. Presentations open in PowerPoint or Keynote."), title,
                               parent)
{
}

ImageArtifactView::ImageArtifactView(ImageArtifact *artifact, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imageArtifactView"));
    setAccessibleName(QStringLiteral("Image"));
    fillCanvas(this);
    auto *column = new QVBoxLayout(this);
    m_status = textLabel(QStringLiteral("Loading image…"), AppTheme::labelSmall(), &AppTheme::txtSecondary, this);
    column->addWidget(m_status, 0, Qt::AlignCenter);
    if (artifact)
        runDetached(load(artifact->url()), this, kTag);
}

// Fetches and decodes the picture. A failed fetch and bytes that QImage cannot decode both leave
// the image null, so one test after the try block covers both.
QCoro::Task<void> ImageArtifactView::load(QString url)
{
    QPointer<ImageArtifactView> self(this);
    auto onProgress = [self](qint64 done, qint64 total) {
        if (!self)
            return;
        // The share is known when the server gives a size: 600 of 1200 bytes is 0.5. Without a
        // total the value is empty, which also avoids dividing by zero, and paintEvent draws its
        // fixed arc.
        self->m_progress = total > 0 ? std::optional<qreal>(qreal(done) / qreal(total)) : std::nullopt;
        self->update();
    };
    QImage image;
    try {
        auto request = DocumentBytesService::fetch(this, url, onProgress);
        const QByteArray bytes = co_await std::move(request);
        image = QImage::fromData(bytes);
    } catch (const std::exception &) {
    }
    if (!self)
        co_return;
    m_image = image;
    m_failed = image.isNull();
    m_status->setText(m_failed ? QStringLiteral("Couldn't load image") : QString());
    m_status->setAccessibleName(m_status->text());
    // On success the label is hidden so that it does not lie over the picture; on failure it is
    // the whole content of the view.
    m_status->setVisible(m_failed);
    setAccessibleDescription(m_failed ? m_status->text() : QStringLiteral("Picture"));
    update();
}

void ImageArtifactView::setZoom(qreal zoom)
{
    // Both the wheel and outside callers pass through this clamp. The pan is left as it is, so the
    // picture grows and shrinks around its own centre.
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    update();
}

void ImageArtifactView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_image.isNull()) {
        if (m_failed)
            return;
        // The skeleton: the share received when the size is known, else a quarter ring.
        p.setRenderHint(QPainter::Antialiasing);
        // A 24 px ring centred across the view, ending 12 px above the status text, whose position
        // the layout decides.
        const QRectF ring(width() / 2.0 - 12, m_status->geometry().top() - 36, 24, 24);
        QPen pen(AppTheme::accent(), 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        // Angles are in sixteenths of a degree, starting at twelve o'clock, and a negative span
        // runs clockwise. A share of 0.5 gives -2880, half a circle; the clamp keeps a received
        // count above the total from passing a full turn.
        const int span = m_progress ? int(-360 * 16 * std::clamp(*m_progress, 0.0, 1.0)) : -90 * 16;
        p.drawArc(ring, 90 * 16, span);
        return;
    }
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Zoom 1 is the largest size that fits, so small pictures are enlarged too. A 2000 by 1000
    // image in a 500 by 500 view fits as 500 by 250; at zoom 2 it is 1000 by 500 and, without a
    // pan, starts at (-250, 0).
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    const QPointF topLeft((width() - fitted.width()) / 2 + m_pan.x(), (height() - fitted.height()) / 2 + m_pan.y());
    p.drawImage(QRectF(topLeft, fitted), m_image);
}

void ImageArtifactView::wheelEvent(QWheelEvent *event)
{
    setZoom(m_zoom * (event->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
}

// Stores the pointer position less the current pan, so a new drag continues from the old offset.
// With a pan of (10, 0), a press at (100, 50) stores (90, 50), and moving to (120, 50) makes the
// pan (30, 0).
void ImageArtifactView::mousePressEvent(QMouseEvent *event) { m_dragFrom = event->position() - m_pan; }

void ImageArtifactView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        m_pan = event->position() - m_dragFrom;
        update();
    }
}

} // namespace solmek
