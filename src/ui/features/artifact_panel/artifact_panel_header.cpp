/*
 * Builds two alternative bars in the constructor, one for an open artifact and one for a load that
 * is running or has failed, and from then on shows, hides and relabels their widgets. refresh()
 * carries controller state into the widgets: it reads the open artifact, the loading, error and
 * saving states and the edit session. It runs at the end of the constructor and on a view mode
 * change; a change in the controller appears at the next call. Clicks travel the other way, to the
 * controller, the view mode or the clipboard, through pointers that may have become null. The
 * "Link copied" state is a flag that either a timer or a change of artifact clears.
 */
#include "features/artifact_panel/artifact_panel_header.h"

#include "features/artifact_panel/artifact_menu_buttons.h"
#include "features/artifact_panel/grid_look.h"
#include "features/artifact_panel/panel_chrome.h"
#include "kit/elegant_toast.h"
#include "platform/text_editing_controller.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifact_view_mode.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/open_artifact.h"
#include "services/artifact_panel/stale_document_exception.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "services/http/error_translator.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ArtifactPanelHeader");

// The unsaved-changes mark beside the glyph.
class DirtyDot : public QWidget {
public:
    explicit DirtyDot(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(6, 6);
        setToolTip(QStringLiteral("Unsaved changes"));
        setAccessibleName(QStringLiteral("Unsaved changes"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::warningClr(this));
        p.drawEllipse(QRectF(rect()));
    }
};

// The Edit/Preview switch's frame.
class ToggleFrame : public QWidget {
public:
    explicit ToggleFrame(QWidget *parent) : QWidget(parent) { setFixedHeight(26); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The inset is half the 0.5 px pen, so the whole stroke stays inside the widget: on the 26
        // px height its outer edges fall at exactly 0 and 26.
        const QRectF box = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
        p.setPen(QPen(AppTheme::bdrHairline(this), 0.5));
        p.setBrush(AppTheme::subtleOverlay(0.04, this));
        p.drawRoundedRect(box, AppTheme::radiusControl, AppTheme::radiusControl);
    }
};

// A chip of the switch: the glyph, filled with the canvas colour while selected.
class ToggleChip : public PanelIconButton {
public:
    using PanelIconButton::PanelIconButton;

    // paintEvent() goes by m_selected, not by the checked state, so a selection made by calling
    // setChecked() alone would not show. Both are set together here.
    void setSelected(bool selected)
    {
        m_selected = selected;
        setCheckable(true);
        setChecked(selected);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(AppTheme::documentCanvas(this));
            p.drawRoundedRect(QRectF(rect()), AppTheme::radiusSmall, AppTheme::radiusSmall);
        }
        // Read at paint time so a theme change never leaves a dark glyph on the dark canvas.
        LucideIcon::paint(p, QRectF(rect()), glyph(), 17,
                          m_selected ? AppTheme::txtPrimary(this) : AppTheme::txtSecondary(this));
    }

private:
    bool m_selected = false;
};

// Goes by the buffer's type, not by the document format. An artifact without a buffer yields
// false, since qobject_cast passes null through.
bool isEditable(const OpenArtifact &artifact)
{
    return qobject_cast<CsvBuffer *>(artifact.buffer.get()) || qobject_cast<XlsxBuffer *>(artifact.buffer.get()) ||
           qobject_cast<MarkdownBuffer *>(artifact.buffer.get());
}

// Any buffer that is not an EditableArtifact, and a missing one, counts as having no unsaved
// changes.
bool isDirty(const OpenArtifact &artifact)
{
    auto *editable = qobject_cast<EditableArtifact *>(artifact.buffer.get());
    return editable && editable->isDirty();
}

} // namespace

// Strips the extension, turns runs of dashes and underscores into one space, and capitalises the
// first letter only if the text has no capital yet: "q3_sales-report.xlsx" becomes "q3 sales
// report" and then "Q3 sales report". A name that is nothing but an extension, such as ".env",
// would end up empty and is returned unchanged.
QString ArtifactPanelHeader::prettifyFileName(const QString &name)
{
    // A dot, a letter and at most seven more letters or digits at the very end. So "plan v1.2"
    // keeps its ".2", which starts with a digit, and "archive.tar.gz" loses only ".gz".
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z][A-Za-z0-9]{0,7}$"));
    static const QRegularExpression dashes(QStringLiteral("[-_]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    QString text = name;
    text.replace(extension, QString());
    text.replace(dashes, QStringLiteral(" "));
    text = text.replace(blanks, QStringLiteral(" ")).trimmed();
    if (text.isEmpty())
        return name;
    // One capital anywhere is taken as deliberate casing, so "budget Q3" keeps its small first
    // letter.
    if (text.contains(upper))
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

// Saving takes a writable source, a session holding a lease token and nobody else's lock. When one
// of these is lacking, the order of the tests picks the reason shown: first the source, then the
// lock, then the unsettled lease. A locked session whose lease is also unsettled therefore reads
// "Locked by another editor".
SaveLabel ArtifactPanelHeader::saveLabel(const OpenArtifact &artifact, const DocumentEditSession *session, bool dirty)
{
    const bool canSave = artifact.canSaveToSource() && session && session->leaseToken && !session->lockedBy;
    // With the right to save secured, only the dirty flag decides whether the button is enabled.
    if (canSave)
        return dirty ? SaveLabel{QStringLiteral("Save"), true} : SaveLabel{QStringLiteral("Nothing to save"), false};
    if (!artifact.canSaveToSource())
        return {QStringLiteral("Saved copy only"), false};
    if (session && session->lockedBy)
        return {QStringLiteral("Locked by another editor"), false};
    if (session && !session->leaseSettled)
        return {QStringLiteral("Preparing to edit"), false};
    // Reached with a writable source but either no session at all, or a settled lease that brought
    // neither a token nor the name of a lock holder.
    return {QStringLiteral("Saved copy only"), false};
}

// Formats without a glyph of their own break out to the shared text glyph below. There is no
// default label, so a compiler that warns about unhandled enum values will point here when a
// format is added.
char32_t ArtifactPanelHeader::glyphFor(DocumentFormat format)
{
    switch (format) {
    case DocumentFormat::csv: return Glyph::fileSpreadsheet;
    case DocumentFormat::xlsx: return Glyph::sheet;
    case DocumentFormat::image: return Glyph::image;
    case DocumentFormat::video: return Glyph::video;
    case DocumentFormat::audio: return Glyph::music;
    case DocumentFormat::markdown:
    case DocumentFormat::pdf:
    case DocumentFormat::docx:
    case DocumentFormat::pptx: break;
    }
    return Glyph::fileText;
}

// Both bars sit in the same layout and refresh() decides which one is visible. Either pointer may
// be null; the methods here test them before use.
ArtifactPanelHeader::ArtifactPanelHeader(ArtifactPanelController *controller, ArtifactViewModeController *viewMode,
                                         QWidget *parent)
    : QWidget(parent), m_controller(controller), m_viewMode(viewMode)
{
    setObjectName(QStringLiteral("artifactPanelHeader"));
    setFixedHeight(kHeight);
    auto *stack = new QHBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    m_full = new QWidget(this);
    auto *row = new QHBoxLayout(m_full);
    row->setContentsMargins(10, 0, AppTheme::space4, 0);
    row->setSpacing(0);
    // The label is left empty because updateGlyphTooltip() sets the tooltip and the accessible
    // name, which depend on the open artifact.
    m_glyph = new PanelIconButton(
        QString(), Glyph::fileText, [this] { copyLink(); }, std::nullopt, m_full);
    m_glyph->setObjectName(QStringLiteral("artifactGlyph"));
    row->addWidget(m_glyph);
    row->addSpacing(AppTheme::space6);
    m_dot = new DirtyDot(m_full);
    row->addWidget(m_dot);
    row->addStretch(1);

    auto *frame = new ToggleFrame(m_full);
    m_toggle = frame;
    m_toggle->setAccessibleName(QStringLiteral("View mode"));
    auto *chips = new QHBoxLayout(frame);
    chips->setContentsMargins(2, 2, 2, 2);
    chips->setSpacing(0);
    // A chip only sets the mode and does not mark itself selected. The view mode's changed signal
    // leads to refresh(), which sets both chips, so they also follow a mode changed elsewhere.
    auto chip = [this, frame, chips](const QString &label, char32_t glyph, ArtifactViewMode mode) {
        auto *c = new ToggleChip(
            label, glyph,
            [this, mode] {
                if (m_viewMode)
                    m_viewMode->setValue(mode);
            },
            std::nullopt, frame);
        c->setFixedSize(17 + 2 * AppTheme::space8, 22);
        chips->addWidget(c);
        return c;
    };
    m_editChip = chip(QStringLiteral("Edit"), Glyph::pencil, ArtifactViewMode::edit);
    m_previewChip = chip(QStringLiteral("Preview"), Glyph::eye, ArtifactViewMode::preview);
    row->addWidget(m_toggle);
    m_toggleDivider = new PanelChromeDivider(m_full);
    row->addWidget(m_toggleDivider);
    m_copy = new PanelIconButton(
        QStringLiteral("Copy"), Glyph::copy, [this] { copyText(); }, std::nullopt, m_full);
    row->addWidget(m_copy);
    // Starts without an action; refresh() supplies one only while saving is allowed.
    m_save = new PanelIconButton(QStringLiteral("Nothing to save"), Glyph::save, nullptr, std::nullopt, m_full);
    m_save->setObjectName(QStringLiteral("artifactSave"));
    row->addWidget(m_save);
    m_saveBusy = new PanelBusyIndicator(QStringLiteral("Saving"), m_full);
    row->addWidget(m_saveBusy);
    m_menus = new ArtifactMenuButtons(controller, m_full);
    row->addWidget(m_menus);
    m_closeDivider = new PanelChromeDivider(m_full);
    row->addWidget(m_closeDivider);
    m_close = new PanelIconButton(
        QStringLiteral("Close"), Glyph::x, [this] { requestClose(); }, std::nullopt, m_full);
    row->addWidget(m_close);
    stack->addWidget(m_full);

    m_placeholder = new QWidget(this);
    auto *bar = new QHBoxLayout(m_placeholder);
    bar->setContentsMargins(AppTheme::space16, 0, AppTheme::space4, 0);
    bar->setSpacing(0);
    auto *docGlyph = new QLabel(m_placeholder);
    docGlyph->setPixmap(LucideIcon::pixmap(Glyph::fileText, 20, AppTheme::txtSecondary(this), devicePixelRatioF()));
    docGlyph->setAccessibleName(QStringLiteral("Document"));
    bar->addWidget(docGlyph);
    bar->addSpacing(AppTheme::space8);
    m_placeholderTitle = new QLabel(m_placeholder);
    m_placeholderTitle->setFont(AppTheme::labelMediumStrong().font());
    // Ignored lets the layout squeeze the label below the width of its text, so a long title can't
    // force the panel wider.
    m_placeholderTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(m_placeholderTitle, 1);
    m_placeholderClose = new PanelIconButton(
        QStringLiteral("Close"), Glyph::x, [this] { requestClose(); }, std::nullopt, m_placeholder);
    bar->addWidget(m_placeholderClose);
    stack->addWidget(m_placeholder);

    m_copiedReset = new QTimer(this);
    m_copiedReset->setSingleShot(true);
    m_copiedReset->setInterval(kLinkCopiedMs);
    // Clears the flag before rebuilding the tooltip, because updateGlyphTooltip() picks its text
    // from that flag. The tooltip on screen still holds the old text and is hidden explicitly.
    connect(m_copiedReset, &QTimer::timeout, this, [this] {
        m_copied = false;
        updateGlyphTooltip();
        QToolTip::hideText();
    });
    if (m_viewMode)
        connect(m_viewMode, &ArtifactViewModeController::changed, this, &ArtifactPanelHeader::refresh);
    // Has to come last: it touches widgets of both bars, the menus and the timer, all of which are
    // created above.
    refresh();
}

void ArtifactPanelHeader::requestClose()
{
    // Unsaved edits are asked about first; kept edits keep the panel open.
    if (m_controller)
        runDetached(m_controller->requestClose(), m_controller, kTag);
}

// isHidden() looks at the widget's own flag. isVisible() would also be false whenever a parent is
// not shown, for instance before the window opens.
bool ArtifactPanelHeader::showsFullBar() const { return !m_full->isHidden(); }
bool ArtifactPanelHeader::showsPlaceholder() const { return !m_placeholder->isHidden(); }
QWidget *ArtifactPanelHeader::glyphIdentity() const { return m_glyph; }
QString ArtifactPanelHeader::glyphTooltip() const { return m_glyph->toolTip(); }

// Three outcomes: an open artifact shows the full bar, none but a load or an error shows the
// placeholder, and neither hides the header altogether.
void ArtifactPanelHeader::refresh()
{
    const std::optional<OpenArtifact> current = m_controller ? m_controller->current() : std::optional<OpenArtifact>();
    // An open artifact takes precedence: a load or an error that occurs while one is open leaves
    // the full bar in place.
    const bool placeholder = !current && m_controller && (m_controller->isLoading() || m_controller->error());
    m_full->setVisible(current.has_value());
    m_placeholder->setVisible(placeholder);
    setVisible(current || placeholder);
    if (placeholder) {
        const QString title = prettifyFileName(m_controller->loadingTitle().value_or(QStringLiteral("Document")));
        m_placeholderTitle->setText(title);
        m_placeholderTitle->setAccessibleName(title);
    }
    if (!current) {
        // Forgetting the id makes the next artifact count as new even if it is the same one
        // reopened, so an old "Link copied" state does not carry over.
        m_shownId.reset();
        m_menus->refresh();
        return;
    }
    const OpenArtifact &artifact = *current;
    // Only a different artifact ends the "Link copied" state. Repeated calls for the same one,
    // such as after an edit, leave the confirmation to run its time.
    if (m_shownId != artifact.id) {
        m_shownId = artifact.id;
        m_copiedReset->stop();
        m_copied = false;
    }
    m_title = artifact.title;
    const auto *source = std::get_if<UrlSource>(&artifact.source);
    // Only a URL source has a link to share. For other sources the glyph stops being interactive
    // and its tooltip is just the title.
    m_shareUrl = source ? std::optional<QString>(source->url) : std::nullopt;
    m_glyph->setGlyph(glyphFor(artifact.format));
    m_glyph->setInteractive(m_shareUrl.has_value());
    updateGlyphTooltip();

    const bool dirty = isDirty(artifact);
    const bool editable = isEditable(artifact);
    const bool markdown = artifact.format == DocumentFormat::markdown;
    const bool copyable = markdown || artifact.format == DocumentFormat::csv;
    m_dot->setVisible(dirty);
    m_toggle->setVisible(markdown);
    m_toggleDivider->setVisible(markdown);
    if (markdown && m_viewMode) {
        // The cast holds because the constructor creates both chips as ToggleChip; the members are
        // typed by the base class, which has no access to this file's local type.
        static_cast<ToggleChip *>(m_editChip)->setSelected(m_viewMode->value() == ArtifactViewMode::edit);
        static_cast<ToggleChip *>(m_previewChip)->setSelected(m_viewMode->value() == ArtifactViewMode::preview);
    }
    m_copy->setVisible(copyable);
    const bool saving = m_controller->isSaving();
    const SaveLabel label = saveLabel(artifact, m_controller->editSession(), dirty);
    // The button and the busy indicator take turns in the same place, so Save can't be pressed
    // again while a save is running.
    m_save->setVisible(editable && !saving);
    m_saveBusy->setVisible(editable && saving);
    m_save->setLabel(label.text);
    // An empty function removes the action given by an earlier call, so a disabled label never
    // keeps a working tap.
    m_save->setOnTap(label.enabled ? std::function<void()>([this] { save(); }) : std::function<void()>());
    m_save->setGlyphColor(label.enabled ? std::optional<QColor>(AppTheme::accent()) : std::nullopt);
    m_menus->setVisible(editable);
    m_menus->refresh();
    m_closeDivider->setVisible(copyable || editable);
}

void ArtifactPanelHeader::updateGlyphTooltip()
{
    QString tip;
    if (m_copied)
        tip = QStringLiteral("Link copied");
    else if (!m_shareUrl)
        tip = m_title;
    else
        tip = QStringLiteral("Click to copy link to\n") + m_title;
    m_glyph->setToolTip(tip);
    // Spoken text avoids the tooltip's line break and mouse wording: a title "Report" with a link
    // is announced as "Copy link to Report". Without a link, or just after copying, it equals the
    // tooltip.
    m_glyph->setAccessibleName(m_shareUrl && !m_copied ? QStringLiteral("Copy link to ") + m_title : tip);
}

// Sets the flag and rebuilds the tooltip first, because the popup below shows whatever toolTip()
// returns at that moment.
void ArtifactPanelHeader::copyLink()
{
    if (!m_shareUrl)
        return;
    QGuiApplication::clipboard()->setText(*m_shareUrl);
    m_copied = true;
    updateGlyphTooltip();
    if (m_glyph->isVisible())
        QToolTip::showText(m_glyph->mapToGlobal(m_glyph->rect().bottomLeft()), m_glyph->toolTip(), m_glyph);
    // Starting a running timer restarts it, so after a second click the confirmation lasts the
    // full 1600 ms from that click.
    m_copiedReset->start();
}

// Takes the text from the open buffer, not from the source, so Markdown is copied as it stands in
// the editor. Other buffer types return before the clipboard or the toast is touched.
void ArtifactPanelHeader::copyText()
{
    if (!m_controller || !m_controller->current())
        return;
    const OpenArtifact &artifact = *m_controller->current();
    QString text;
    if (auto *md = qobject_cast<MarkdownBuffer *>(artifact.buffer.get()))
        text = md->textController()->text();
    else if (auto *csv = qobject_cast<CsvBuffer *>(artifact.buffer.get()))
        text = QString::fromUtf8(csv->serialize());
    else
        return;
    QGuiApplication::clipboard()->setText(text);
    showSuccess(this, QStringLiteral("Copied"));
}

void ArtifactPanelHeader::save()
{
    QPointer<ArtifactPanelHeader> self(this);
    QPointer<ArtifactPanelController> controller(m_controller);
    // The pointers are parameters rather than captures: parameters are copied into the coroutine's
    // frame, whereas captures live in the lambda object, which is gone once save() returns and the
    // coroutine is still suspended.
    auto run = [](QPointer<ArtifactPanelHeader> self,
                  QPointer<ArtifactPanelController> controller) -> QCoro::Task<void> {
        if (!controller)
            co_return;
        // The header may be destroyed while the save is awaited, so each handler tests self before
        // showing anything. Handlers are tried in order, which is why the stale document, shown as
        // a warning with its own message, stands before the general failure.
        try {
            auto saving = controller->saveToSource();
            co_await std::move(saving);
        } catch (const StaleDocumentException &e) {
            if (self)
                showToast(self, e.message(), std::nullopt, ToastVariant::warning);
        } catch (const std::exception &e) {
            // The server's words where the save carried them up, never the client's raw text.
            if (self)
                showError(self, QStringLiteral("Could not save"), failureTextForView(e));
        }
    };
    runDetached(run(self, controller), this, kTag);
}

void ArtifactPanelHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::panelSurface(this));
    // A half-pixel line along the bottom edge, from 47.5 to 48 at the fixed height.
    p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), AppTheme::bdrMedium(this));
}

} // namespace solmek
