/*
 * Loads the files bound to a conversation and shows their number on a button, with a popup listing
 * them. reload() starts a numbered coroutine, load() stores the answer if that number is still the
 * latest, and publish() updates the button and emits stateChanged. An open popup listens to that
 * signal and rebuilds its content from the button's loading, error and files, so the button holds
 * the only copy of the state. Clicking a row hands the file to the panel controller.
 */
#include "shell/conversation_files_icon.h"

#include "kit/elegant_popup_menu.h"
#include "kit/text_color.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/chat/conversation_artifact_service.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/shell_style.h"
#include "utils/format_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

constexpr int kIconSize = 18;
constexpr int kBadgeSize = 18;
const QString kTag = QStringLiteral("ConversationFilesIcon");

// Measuring in sizeHint() and drawing in paintEvent() both take the font from here, so the count
// fits its badge.
TextStyle badgeStyle() { return ShellStyle::forWidget().filesBadge; }

// One file of the list: its kind's icon, its name and how long ago it was bound.
class FileRow : public KitButton {
public:
    FileRow(const BoundArtifact &file, std::function<void()> onTap, QWidget *parent) : KitButton(parent), m_file(file)
    {
        setAccessibleName(file.fileName);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space8, AppTheme::space6, AppTheme::space8, AppTheme::space6);
        row->setSpacing(AppTheme::space8);
        auto *icon = new QLabel(this);
        // A kind whose icon name has no glyph falls back to the plain file glyph.
        const char32_t glyph = glyphNamed(DocumentFormatDetector::iconForKind(file.kind)).value_or(Glyph::file);
        icon->setPixmap(LucideIcon::pixmap(glyph, kIconSize - 2, AppTheme::txtSecondary(this), devicePixelRatioF()));
        row->addWidget(icon);
        auto *name = new QLabel(this);
        name->setFont(AppTheme::labelMedium().font());
        // The name is shortened once, against a fixed share of the popup's width, which leaves
        // room for the icon, the time and the margins. The row does not elide again if it is
        // resized.
        name->setText(name->fontMetrics().elidedText(file.fileName, Qt::ElideRight,
                                                     ConversationFilesIcon::popupWidth - 4 * AppTheme::space24));
        // The stretch gives the name all spare width and so pushes the time to the right end.
        row->addWidget(name, 1);
        auto *when = new QLabel(formatRelativeTime(file.boundAt), this);
        when->setFont(AppTheme::labelSmall().font());
        row->addWidget(when);
        connect(this, &KitButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintHoverOverlay(p);
    }

private:
    BoundArtifact m_file;
};

// The popup's body: placeholders while loading, a card for a failure or no files, else the rows.
class FilesPopupBody : public QWidget {
public:
    FilesPopupBody(ConversationFilesIcon *icon, ArtifactPanelController *panel) : m_icon(icon), m_panel(panel)
    {
        setFixedWidth(ConversationFilesIcon::popupWidth - 2 * AppTheme::space12);
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space4);
        m_column->setSpacing(AppTheme::space8);
        connect(icon, &ConversationFilesIcon::stateChanged, this, &FilesPopupBody::fill);
        // The signal reports only later changes, so the present state is filled in at once.
        fill();
    }

private:
    // Rebuilds everything from the icon's state at each change. Loading is tested first, because
    // during a reload the files of the previous answer are still there.
    void fill()
    {
        // takeAt() hands over the layout item but not its widget, which stays a child of this
        // body, so both are deleted.
        while (QLayoutItem *item = m_column->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (!m_icon)
            return;
        if (m_icon->loading()) {
            for (int i = 0; i < 3; ++i) {
                auto *placeholder = new QLabel(this);
                placeholder->setFixedHeight(AppTheme::space24 + AppTheme::space4);
                placeholder->setAutoFillBackground(true);
                setPaletteColor(placeholder, QPalette::Window, &AppTheme::bgSecondary);
                m_column->addWidget(placeholder);
            }
            return;
        }
        // The button hides when it has no files, but a popup already open still gets here when a
        // reload fails or comes back empty.
        if (m_icon->error() || m_icon->files().isEmpty()) {
            auto *card = new QLabel(m_icon->error() ? tr("Couldn't load this conversation's files.")
                                                    : tr("No files in this conversation yet."),
                                    this);
            card->setWordWrap(true);
            card->setFont(AppTheme::labelMedium().font());
            m_column->addWidget(card);
            return;
        }
        // Copied into each row's callback, so that a click does not need the icon to exist still.
        const QString conversationId = m_icon->conversationId();
        for (const BoundArtifact &file : m_icon->files()) {
            // The guarded pointer is what the callback keeps: if the controller is destroyed while
            // the popup is open, a click does nothing.
            QPointer<ArtifactPanelController> panel(m_panel);
            m_column->addWidget(new FileRow(
                file,
                [panel, file, conversationId] {
                    if (panel)
                        runDetached(panel->openFromBoundArtifact(file, conversationId), panel, kTag);
                },
                this));
        }
    }

    QPointer<ConversationFilesIcon> m_icon;
    QPointer<ArtifactPanelController> m_panel;
    QVBoxLayout *m_column = nullptr;
};

} // namespace

ConversationFilesIcon::ConversationFilesIcon(QString conversationId, ArtifactPanelController *panel, QWidget *parent)
    : KitButton(parent), m_conversationId(std::move(conversationId)), m_panel(panel)
{
    setObjectName(QStringLiteral("conversationFilesIcon"));
    setToolTip(tr("Files in this conversation"));
    setAccessibleName(tr("Files in this conversation"));
    // Stays hidden until publish() sees at least one file.
    setVisible(false);
    setAttribute(Qt::WA_Hover);
    m_tooltipTimer.setSingleShot(true);
    m_tooltipTimer.setInterval(tooltipDelayMs);
    connect(&m_tooltipTimer, &QTimer::timeout, this, [this] {
        // The pointer is checked again, as the interval has passed since it entered.
        if (underMouse())
            QToolTip::showText(mapToGlobal(rect().bottomLeft()), toolTip(), this);
    });
    connect(this, &KitButton::clicked, this, &ConversationFilesIcon::showPopup);
    // Without a panel the list loads once here and again only when reload() is called.
    if (panel) {
        connect(panel, &ArtifactPanelController::conversationArtifactsRefreshChanged, this, [this] {
            // A bump for another conversation leaves this list alone.
            if (m_panel && m_panel->lastRefreshedConversationId() == m_conversationId)
                reload();
        });
    }
    reload();
}

// May be called while a load is running. If load 1 is pending, this starts load 2, and the answer
// of load 1 is dropped whenever it comes, since 1 no longer equals m_generation.
void ConversationFilesIcon::reload()
{
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    // Announces the loading state before the request starts. The files are kept, so a visible
    // button does not vanish during a reload.
    publish();
    runDetached(load(generation), this, kTag);
}

QCoro::Task<void> ConversationFilesIcon::load(int generation)
{
    // The widget can be destroyed while the coroutine waits. Until self has been checked after the
    // wait, only locals may be touched, which is why the result and the failure are collected in
    // locals.
    QPointer<ConversationFilesIcon> self(this);
    const QString conversationId = m_conversationId;
    ConversationArtifactService service;
    QList<BoundArtifact> files;
    std::optional<QString> failure;
    try {
        QList<BoundArtifact> listed = co_await service.list(this, conversationId);
        files = std::move(listed);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    }
    // Gone, or overtaken by a later load: the answer is dropped.
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    m_error = failure;
    // A failure also empties the list, so publish() hides the button instead of leaving an
    // outdated count.
    m_files = failure ? QList<BoundArtifact>{} : files;
    publish();
}

// Has to follow each change of the loading state or the files, as visibility, accessible name,
// size and popup all depend on it.
void ConversationFilesIcon::publish()
{
    setVisible(!m_files.isEmpty());
    setAccessibleName(m_files.isEmpty() ? tr("Files in this conversation")
                                        : tr("Files in this conversation, %1").arg(m_files.size()));
    // The badge grows with the digits of the count, so the layout must ask for the size again.
    updateGeometry();
    update();
    // Sent last, so that listeners read a settled state.
    Q_EMIT stateChanged();
}

bool ConversationFilesIcon::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter: m_tooltipTimer.start(); break;
    // A hidden button must not bring up a tooltip when the timer ends.
    case QEvent::Hide: m_tooltipTimer.stop(); break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
        m_tooltipTimer.stop();
        QToolTip::hideText();
        break;
    // Returning true keeps Qt from showing the same tooltip a second time.
    case QEvent::ToolTip: return true; // the timer above shows it, sooner
    default: break;
    }
    return KitButton::event(event);
}

void ConversationFilesIcon::showPopup()
{
    ElegantPopupOptions options;
    options.align = PopupAlign::end;
    options.menuWidth = popupWidth;
    // All content sits in the header widget. It can be opened during a load, since the body
    // refills itself when the answer arrives.
    options.header = new FilesPopupBody(this, m_panel);
    showElegantPopup(this, {}, {}, options);
}

QSize ConversationFilesIcon::sizeHint() const
{
    const QFontMetrics fm(badgeStyle().font());
    // The same sum as in paintEvent(); the two must be changed together, or the badge no longer
    // fits the button.
    const int badge = std::max(kBadgeSize, fm.horizontalAdvance(countText()) + AppTheme::space8);
    return {AppTheme::space6 + kIconSize + AppTheme::space6 + badge + AppTheme::space6,
            kIconSize + 2 * AppTheme::space8};
}

void ConversationFilesIcon::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p);
    const QRectF icon(AppTheme::space6, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
    LucideIcon::paint(p, icon, Glyph::file, kIconSize, AppTheme::txtSecondary(this));
    const QFontMetrics fm(badgeStyle().font());
    const int badgeWidth = std::max(kBadgeSize, fm.horizontalAdvance(countText()) + AppTheme::space8);
    const QRectF badge(icon.right() + AppTheme::space6, (height() - kBadgeSize) / 2.0, badgeWidth, kBadgeSize);
    // The badge keeps its own two colours whatever the theme.
    p.setPen(Qt::NoPen);
    const ShellStyle style = ShellStyle::forWidget(this);
    p.setBrush(style.filesBadgeFill);
    // The radius is half the height, 9 of 18. A badge of the least width is therefore a circle,
    // and a wider one a pill.
    p.drawRoundedRect(badge, kBadgeSize / 2.0, kBadgeSize / 2.0);
    p.setPen(style.filesBadgeText);
    p.setFont(badgeStyle().font());
    p.drawText(badge, Qt::AlignCenter, countText());
}

} // namespace solmek
