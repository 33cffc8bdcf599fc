/*
 * Shows the open document, or its loading or failure state, as a vertical column of widgets driven
 * by the controller. A change signal queues one pass that picks the view mode and then sets
 * banners, placeholder and body from the controller's state. Reading progress and view-mode
 * switches skip that queue and update their own part at once. rebuildBody() swaps the document
 * view and is reached from the queued pass, a mode switch and a theme change, so it returns early
 * when the current view still fits. The two strip widgets repaint themselves on a theme change.
 */
#include "features/artifact_panel/artifact_panel.h"

#include "features/artifact_panel/artifact_panel_header.h"
#include "features/artifact_panel/csv_grid.h"
#include "features/artifact_panel/document_views.h"
#include "features/artifact_panel/markdown_views.h"
#include "features/artifact_panel/media_views.h"
#include "features/artifact_panel/panel_chrome.h"
#include "features/artifact_panel/xlsx_viewer.h"
#include "kit/elegant_button_text_action.h"
#include "kit/text_color.h"
#include "kit/themed_pixmap.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifact_view_mode.h"
#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/docx_artifact.h"
#include "services/artifact_panel/image_artifact.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/open_artifact.h"
#include "services/artifact_panel/pdf_artifact.h"
#include "services/artifact_panel/pptx_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

// A full-width strip above the document: a glyph and a message.
class PanelNotice : public QWidget {
public:
    // Chooses the colours only: warning gets a tinted fill, tinted glyph and a hairline, neutral a
    // faint overlay and a secondary-coloured glyph.
    enum class Look { warning, neutral };

    PanelNotice(Look look, char32_t glyph, int glyphSize, int gap, bool wrap, QWidget *parent)
        : QWidget(parent), m_look(look)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
        row->setSpacing(gap);
        auto *icon = new QLabel(this);
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon, 0, Qt::AlignTop);
        m_text = new QLabel(this);
        m_text->setFont(AppTheme::labelSmall().font());
        m_text->setWordWrap(wrap);
        // Without wrapping, the label's width hint would set a minimum width for the whole column.
        // Ignoring it lets a long message be cut off instead of pushing the panel wider.
        if (!wrap)
            m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(m_text, 1);
        // The glyph and the text colour are cached: read them again in a new mode.
        auto apply = [this, icon, glyph, glyphSize] {
            // Colours are looked up through this widget at call time, so the same lambda serves
            // the first build and every later theme change. The icon is a child, so the captured
            // pointer lives as long as the connection, whose context is this widget.
            const QColor tint = m_look == Look::warning ? AppTheme::warningClr(this) : AppTheme::txtSecondary(this);
            icon->setPixmap(LucideIcon::pixmap(glyph, glyphSize, tint, devicePixelRatioF()));
            setPaletteColor(m_text, QPalette::WindowText, &AppTheme::txtSecondary);
            update();
        };
        apply();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, apply);
    }
    // The text is repeated as the accessible name of both label and strip, so a screen reader
    // landing on either one hears the message.
    void setMessage(const QString &message)
    {
        m_text->setText(message);
        m_text->setAccessibleName(message);
        setAccessibleName(message);
    }
    QString message() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_look == Look::warning) {
            p.fillRect(rect(), AppTheme::warningBg(this));
            QColor line = AppTheme::warningClr(this);
            line.setAlphaF(0.3);
            // Half a logical pixel along the bottom edge, drawn over the background fill, so it
            // has to come second.
            p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), line);
        } else {
            p.fillRect(rect(), AppTheme::subtleOverlay(0.04, this));
        }
    }

private:
    Look m_look;
    QLabel *m_text = nullptr;
};

// A strip above the document while a workbook reads: how far it got and a Cancel; the panel
// and the rest of the window stay usable meanwhile.
class PanelReadingStrip : public QWidget {
public:
    // onCancel is only invoked by the button; the strip does not hide itself afterwards. It stays
    // until followReading() finds no progress to show.
    PanelReadingStrip(std::function<void()> onCancel, QWidget *parent) : QWidget(parent)
    {
        setAccessibleName(QStringLiteral("Reading workbook"));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
        row->setSpacing(AppTheme::space8);
        m_text = new QLabel(this);
        m_text->setFont(AppTheme::labelSmall().font());
        // The title can be a long file name; ignoring its width hint keeps it from widening the
        // panel. Label and bar share the remaining width through their equal stretch.
        m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(m_text, 1);
        m_bar = new QProgressBar(this);
        // The bar counts in thousandths so it moves more finely than the whole percentages in the
        // label.
        m_bar->setRange(0, 1000);
        m_bar->setTextVisible(false);
        m_bar->setAccessibleName(QStringLiteral("Reading progress"));
        row->addWidget(m_bar, 1);
        m_cancel = new TextActionButton(QStringLiteral("Cancel"), std::move(onCancel), this);
        m_cancel->setTextStyle(AppTheme::labelMedium());
        row->addWidget(m_cancel);
        followTheme();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { followTheme(); });
    }
    // Takes progress as 0 to 1000. Integer division rounds the label down: 437 reads "43%" while
    // the bar stands at 43.7%, and 999 still reads "99%". This overload hides QWidget::show() for
    // callers of this class, so visibility is switched with setVisible() instead.
    void show(const QString &title, int permille)
    {
        const QString text = QStringLiteral("Reading ") + title + QStringLiteral("… ") +
                             QString::number(permille / 10) + QLatin1Char('%');
        m_text->setText(text);
        m_text->setAccessibleName(text);
        m_bar->setValue(permille);
    }
    QProgressBar *bar() const { return m_bar; }
    TextActionButton *cancelButton() const { return m_cancel; }
    QString text() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::subtleOverlay(0.04, this));
    }

private:
    void followTheme()
    {
        QPalette palette = m_text->palette();
        palette.setColor(QPalette::WindowText, AppTheme::txtSecondary(this));
        m_text->setPalette(palette);
        m_cancel->setContentColor(AppTheme::txtSecondary(this));
        update();
    }

    QLabel *m_text = nullptr;
    QProgressBar *m_bar = nullptr;
    TextActionButton *m_cancel = nullptr;
};

namespace {

// True for the three kinds that can carry edits, and false for a null buffer, since qobject_cast
// passes null through. follow() uses it to decide whether lock and read-only notices apply at all.
bool isEditableBuffer(Artifact *buffer)
{
    return qobject_cast<CsvBuffer *>(buffer) || qobject_cast<XlsxBuffer *>(buffer) ||
           qobject_cast<MarkdownBuffer *>(buffer);
}

} // namespace

// Builds every fixed part once; later updates only show, hide or refill them, and the document
// view alone is created and destroyed. A null controller is accepted and leaves the panel blank.
ArtifactPanel::ArtifactPanel(ArtifactPanelController *controller, double width, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_width(width)
{
    setObjectName(QStringLiteral("artifactPanel"));
    setAccessibleName(QStringLiteral("Document panel"));
    m_viewMode = new ArtifactViewModeController(ArtifactViewMode::preview, this);
    QFont text = AppTheme::bodyMedium().font();
    setFont(text);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new ArtifactPanelHeader(controller, m_viewMode, this);
    m_column->addWidget(m_header);
    // The order of the addWidget() calls is the order on screen: header, lock notice, read-only
    // notice, error, reading strip, then placeholder or document.
    m_leaseBanner = new PanelNotice(PanelNotice::Look::warning, Glyph::info, 13, AppTheme::space8, true, this);
    m_readOnlyBanner = new PanelNotice(PanelNotice::Look::neutral, Glyph::info, 13, AppTheme::space8, true, this);
    m_readOnlyBanner->setMessage(QStringLiteral("Changes here stay in this panel until you download or save a copy."));
    m_errorBanner = new PanelNotice(PanelNotice::Look::warning, Glyph::circleAlert, 14, AppTheme::space6, false, this);
    m_column->addWidget(m_leaseBanner);
    m_column->addWidget(m_readOnlyBanner);
    m_column->addWidget(m_errorBanner);
    // The strip's callback holds a guarded pointer, because the button could be pressed after the
    // controller is gone.
    QPointer<ArtifactPanelController> guarded(controller);
    m_readingStrip = new PanelReadingStrip(
        [guarded] {
            if (guarded)
                guarded->cancelReading();
        },
        this);
    m_readingStrip->hide();
    m_column->addWidget(m_readingStrip);

    // Spinner, warning glyph and text share one centred block between two stretches; follow()
    // shows either the spinner or the glyph with the text. The block has the same stretch as the
    // document view, so whichever is visible fills the height below the header.
    m_placeholder = new QWidget(this);
    auto *centre = new QVBoxLayout(m_placeholder);
    centre->setContentsMargins(AppTheme::space24, 0, AppTheme::space24, 0);
    centre->setSpacing(AppTheme::space12);
    centre->addStretch(1);
    m_placeholderSpinner = new PanelBusySpinner(18, AppTheme::accent(), m_placeholder);
    centre->addWidget(m_placeholderSpinner, 0, Qt::AlignHCenter);
    auto *glyph = new QLabel(m_placeholder);
    setThemedPixmap(glyph, [glyph] {
        return LucideIcon::pixmap(Glyph::triangleAlert, 24, AppTheme::warningClr(glyph), glyph->devicePixelRatioF());
    });
    glyph->setAlignment(Qt::AlignCenter);
    m_placeholderGlyph = glyph;
    centre->addWidget(glyph);
    m_placeholderText = new QLabel(m_placeholder);
    m_placeholderText->setAlignment(Qt::AlignCenter);
    m_placeholderText->setWordWrap(true);
    setPaletteColor(m_placeholderText, QPalette::WindowText, &AppTheme::txtSecondary);
    centre->addWidget(m_placeholderText);
    centre->addStretch(1);
    m_column->addWidget(m_placeholder, 1);

    if (controller) {
        connect(controller, &ArtifactPanelController::changed, this, &ArtifactPanel::scheduleFollow);
        connect(controller, &ArtifactPanelController::readProgressChanged, this, &ArtifactPanel::followReading);
    }
    // Connected without a delay, so switching between edit and preview replaces the markdown view
    // straight away.
    connect(m_viewMode, &ArtifactViewModeController::changed, this, &ArtifactPanel::rebuildBody);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &ArtifactPanel::followTheme);
    // The first pass runs directly, so a panel made while a document is already open shows it at
    // once. The mode is settled first so that a blank markdown document is not built as a preview
    // and then replaced by the editor.
    syncViewMode();
    follow();
}

ArtifactPanel::~ArtifactPanel() = default;

// Only records the number; nothing is resized here.
void ArtifactPanel::setPanelWidth(double width) { m_width = width; }

// Tests isHidden() rather than isVisible(): the latter is false for every child while the panel
// itself is not on screen, which would make these texts come back empty.
QString ArtifactPanel::noticeText() const
{
    if (!m_leaseBanner->isHidden())
        return m_leaseBanner->message();
    if (!m_readOnlyBanner->isHidden())
        return m_readOnlyBanner->message();
    return {};
}

QString ArtifactPanel::errorBannerText() const
{
    return m_errorBanner->isHidden() ? QString() : m_errorBanner->message();
}

// An empty progress means no workbook is being read and hides the strip. A value of 0 is still
// progress and shows "0%". The title falls back to "Document" when the controller has none.
void ArtifactPanel::followReading()
{
    const std::optional<int> progress = m_controller ? m_controller->readProgress() : std::nullopt;
    m_readingStrip->setVisible(progress.has_value());
    if (progress)
        m_readingStrip->show(m_controller->loadingTitle().value_or(QStringLiteral("Document")), *progress);
}

QProgressBar *ArtifactPanel::readingProgress() const { return m_readingStrip->bar(); }

QAbstractButton *ArtifactPanel::readingCancelButton() const { return m_readingStrip->cancelButton(); }

QString ArtifactPanel::readingText() const { return m_readingStrip->isHidden() ? QString() : m_readingStrip->text(); }

QString ArtifactPanel::placeholderText() const
{
    return m_placeholder->isHidden() ? QString() : m_placeholderText->text();
}

// Merges bursts: three change signals before the event loop runs again lead to one pass.
void ArtifactPanel::scheduleFollow()
{
    if (m_followPending)
        return;
    m_followPending = true;
    QPointer<ArtifactPanel> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self) {
            // Cleared before the work, so a change signalled during this pass queues another one
            // instead of being lost.
            self->m_followPending = false;
            self->syncViewMode();
            self->follow();
        }
    });
}

// Picks the starting mode when a different document becomes current. Comparing ids means later
// changes to the same document leave the user's choice of edit or preview alone.
void ArtifactPanel::syncViewMode()
{
    const std::optional<OpenArtifact> &current = m_controller ? m_controller->current() : std::optional<OpenArtifact>();
    const std::optional<QString> id = current ? std::optional<QString>(current->id) : std::nullopt;
    if (id == m_syncedId)
        return;
    m_syncedId = id;
    // Markdown with only whitespace, such as " \n", has nothing to preview and opens in the
    // editor; "# Plan" opens as a preview. Other kinds leave the mode untouched.
    if (auto *md = current ? qobject_cast<MarkdownBuffer *>(current->buffer.get()) : nullptr)
        m_viewMode->setValue(md->rawMarkdown().trimmed().isEmpty() ? ArtifactViewMode::edit
                                                                   : ArtifactViewMode::preview);
}

// An open document takes precedence over everything: it stays up while another loads, and an error
// then appears as a banner above it. With none open, loading wins over an error, and an error
// alone gives the failure placeholder. None of the three makes the panel blank.
void ArtifactPanel::follow()
{
    ArtifactPanelController *c = m_controller;
    const std::optional<OpenArtifact> current = c ? c->current() : std::nullopt;
    const bool loading = c && c->isLoading();
    const std::optional<QString> error = c ? c->error() : std::nullopt;
    m_blank = !current && !loading && !error;
    m_header->refresh();

    const bool editable = current && isEditableBuffer(current->buffer.get());
    const DocumentEditSession *session = c ? c->editSession() : nullptr;
    // lockedBy is optional, so its presence marks the lock, even when the string is empty. An
    // empty string gets the general sentence below; any other value is used as the whole banner
    // text.
    const bool locked = editable && session && session->lockedBy;
    auto *editableBuffer = current ? qobject_cast<EditableArtifact *>(current->buffer.get()) : nullptr;
    // Appears only once there are edits at stake: the document is dirty and cannot be saved to its
    // source. Requiring no lock keeps the two notices from showing together.
    const bool readOnlyNotice =
        !locked && editable && !current->canSaveToSource() && editableBuffer && editableBuffer->isDirty();
    if (locked)
        m_leaseBanner->setMessage(session->lockedBy->isEmpty()
                                      ? QStringLiteral("Someone else is editing this document right now. Your changes "
                                                       "stay here until you save a copy.")
                                      : *session->lockedBy);
    m_leaseBanner->setVisible(locked);
    m_readOnlyBanner->setVisible(readOnlyNotice);
    m_errorBanner->setVisible(current && error);
    if (current && error)
        m_errorBanner->setMessage(*error);

    // Hidden both when a document is open and when the panel is blank.
    m_placeholder->setVisible(!current && !m_blank);
    m_placeholderSpinner->setVisible(!current && loading);
    m_placeholderGlyph->setVisible(!current && !loading && error);
    if (!current && loading) {
        m_placeholderText->setFont(AppTheme::labelSmall().font());
        m_placeholderText->setText(QStringLiteral("Loading ") + c->loadingTitle().value_or(QStringLiteral("Document")) +
                                   QStringLiteral("…"));
    } else if (!current && !m_blank) {
        m_placeholderText->setFont(AppTheme::bodySmall().font());
        // An error that is present but empty still counts as a failure, so it gets a fallback
        // text.
        m_placeholderText->setText(error && !error->isEmpty() ? *error : QStringLiteral("Unknown error"));
    }
    m_placeholderText->setAccessibleName(m_placeholderText->text());
    rebuildBody();
    update();
}

void ArtifactPanel::rebuildBody()
{
    const std::optional<OpenArtifact> current = m_controller ? m_controller->current() : std::nullopt;
    Artifact *buffer = current ? current->buffer.get() : nullptr;
    auto *markdown = qobject_cast<MarkdownBuffer *>(buffer);
    // Only markdown has two views. The fixed -1 for other kinds means a mode switch never rebuilds
    // them, which would throw away, for example, a playing video view.
    const int mode = markdown ? int(m_viewMode->value()) : -1;
    // Every view is kept for as long as its buffer is the open one; the markdown pair follows
    // the view mode as well.
    if (buffer == m_bodyBuffer && mode == m_bodyMode && (m_body || !buffer))
        return;
    if (m_body) {
        // deleteLater() leaves the old view alive until control returns to the event loop, so it
        // is hidden first and takes no room beside its replacement.
        m_body->hide();
        m_body->deleteLater();
        m_body = nullptr;
    }
    m_bodyBuffer = buffer;
    m_bodyMode = mode;
    if (!buffer)
        return;
    QWidget *view = nullptr;
    // The first matching cast decides the view, and the panel becomes its parent. A kind that
    // matches none leaves the body empty with just the header and banners. In the markdown branch
    // one side is cast to QWidget because the conditional needs a common type.
    if (auto *csv = qobject_cast<CsvBuffer *>(buffer))
        view = new CsvGrid(csv, this);
    else if (auto *xlsx = qobject_cast<XlsxBuffer *>(buffer))
        view = new XlsxViewer(xlsx, this);
    else if (markdown)
        view = m_viewMode->value() == ArtifactViewMode::edit
                   ? static_cast<QWidget *>(new MarkdownEditorView(markdown, this))
                   : new MarkdownView(markdown, this);
    else if (auto *pdf = dynamic_cast<PdfArtifact *>(buffer))
        view = new PdfArtifactView(pdf, current->title, this);
    else if (auto *docx = dynamic_cast<DocxArtifact *>(buffer))
        view = new DocxArtifactView(docx, current->title, this);
    else if (auto *pptx = dynamic_cast<PptxArtifact *>(buffer))
        view = new PptxArtifactView(pptx, current->title, this);
    else if (auto *image = dynamic_cast<ImageArtifact *>(buffer))
        view = new ImageArtifactView(image, this);
    else if (auto *audio = qobject_cast<AudioArtifact *>(buffer))
        view = new AudioArtifactView(audio, this);
    else if (auto *video = qobject_cast<VideoArtifact *>(buffer))
        view = new VideoArtifactView(video, this);
    if (!view)
        return;
    m_body = view;
    // Adding the view to the layout of a visible panel also shows it, so no show() call is needed.
    m_column->addWidget(view, 1);
}

// Handles only what does not recolour itself.
void ArtifactPanel::followTheme()
{
    setPaletteColor(m_placeholderText, QPalette::WindowText, &AppTheme::txtSecondary);
    // The grids and the markdown views take their palette when built: build the open one again
    // (its buffer holds every edit). Document and media views keep playing and loading as they are.
    Artifact *buffer = m_bodyBuffer;
    if (qobject_cast<CsvBuffer *>(buffer) || qobject_cast<XlsxBuffer *>(buffer) ||
        qobject_cast<MarkdownBuffer *>(buffer)) {
        // Forgetting the buffer makes rebuildBody() see a mismatch; otherwise its early return
        // would keep the view with the old colours.
        m_bodyBuffer = nullptr;
        rebuildBody();
    }
    update();
}

void ArtifactPanel::paintEvent(QPaintEvent *)
{
    // Leaves the parent's background showing through while there is nothing to present.
    if (m_blank)
        return;
    QPainter p(this);
    p.fillRect(rect(), AppTheme::panelSurface(this));
}

} // namespace solmek
