/*
 * Lays out the desktop bar around the children that ComposerBarBase owns, paints its frame and
 * adds the ways to attach a file. A press on the attach button goes straight to the file picker,
 * or first to a menu when the owner supplied a library callback. Picked files then pass through
 * handleAttachment() and addPlatformFile() into the shared attachment model. These steps are
 * coroutines that may resume after the bar is gone, so a QPointer is checked before the bar is
 * used again.
 */
#include "features/composer/desktop_input_bar.h"

#include "features/composer/attachment_tray.h"
#include "features/composer/composer_attachments.h"
#include "features/composer/composer_style.h"
#include "features/composer/composer_text_field.h"
#include "features/composer/voice_dictation_waveform.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "platform/text_editing_controller.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// The layout margins and frameRect() both use these insets; changing only one of the two places
// would move the content against the frame.
constexpr int kTopInset = 12;
constexpr int kBottomInset = 4;

} // namespace

DesktopInputBar::DesktopInputBar(Params params, QWidget *parent)
    : ComposerBarBase(params,
                      {ComposerBarKind::desktop, QStringLiteral("[DesktopInputBar]"), /*toastWhenUploadThrows=*/true},
                      parent),
      m_horizontalPadding(params.horizontalPadding),
      m_onPickFromLibrary(std::move(params.onPickFromLibrary)),
      m_mode(params.mode)
{
    const int inner = AppTheme::space12;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(m_horizontalPadding + inner, kTopInset + inner, m_horizontalPadding + inner,
                              kBottomInset + AppTheme::space8);
    outer->setSpacing(AppTheme::space8);
    outer->addWidget(m_tray);
    outer->addWidget(m_field);
    outer->addWidget(m_waveform);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    row->addStretch();
    row->addWidget(m_button, 0, Qt::AlignBottom);
    outer->addLayout(row);

    connect(m_attach, &QAbstractButton::clicked, this, &DesktopInputBar::handleAttachIconPressed);
    // Called here because a virtual call made while the base is being constructed doesn't reach
    // this class's override, which sets the attach texts.
    refresh();
}

// The mode only affects the border drawn in paintEvent(), so a repaint is enough.
void DesktopInputBar::setMode(ComposerMode mode)
{
    m_mode = mode;
    update();
}

void DesktopInputBar::refresh()
{
    ComposerBarBase::refresh();
    const QString attachText =
        m_onPickFromLibrary ? QStringLiteral("Attach a document") : QStringLiteral("Upload a new file");
    m_attach->setToolTip(attachText);
    m_attach->setAccessibleName(attachText);
}

QString DesktopInputBar::mimeFromExt(const QString &fileName)
{
    return ComposerAttachments::mimeFromExtension(fileName, /*withWebp=*/true);
}

void DesktopInputBar::handleAttachIconPressed()
{
    if (!m_enabled)
        return;
    // Without a library there is only one choice, so the menu is skipped.
    if (!m_onPickFromLibrary) {
        runDetached(handleAttachment(), this, QStringLiteral("DesktopInputBar"));
        return;
    }
    const auto item = [](AttachAction action, const QString &label, char32_t glyph) {
        ElegantPopupItem out;
        // The action travels through the menu as an int and is compared as an int in the callback
        // below.
        out.value = QVariant::fromValue(int(action));
        out.label = label;
        out.icon = glyph;
        return out;
    };
    const QList<ElegantPopupItem> items{
        item(AttachAction::upload, QStringLiteral("Upload a new file"), Glyph::upload),
        item(AttachAction::pickFromLibrary, QStringLiteral("Pick from your library"), Glyph::library),
    };
    ElegantPopupOptions options;
    options.menuWidth = 220;
    // The menu's callback may run after this function has returned, when the bar may already be
    // destroyed; the weak pointer lets it notice.
    QPointer<DesktopInputBar> self(this);
    showElegantPopup(
        m_attach, items,
        [self](const QVariant &value) {
            if (!self)
                return;
            if (value.toInt() == int(AttachAction::upload))
                runDetached(self->handleAttachment(), self, QStringLiteral("DesktopInputBar"));
            else if (self->m_onPickFromLibrary)
                self->m_onPickFromLibrary();
        },
        options);
}

QCoro::Task<void> DesktopInputBar::handleAttachment()
{
    // The count is checked only here: one pick of several files may take the tray past 10.
    if (m_attachments->size() >= maxAttachments)
        co_return;
    // Each co_await below can give control back to the event loop, and the bar may be deleted in
    // the meantime.
    QPointer<DesktopInputBar> self(this);
    QList<PickedFile> files;
    try {
        auto picking = FilePicker::instance().pickFiles(this, {});
        files = co_await std::move(picking);
    } catch (const std::exception &e) {
        // A failed pick ends here with no file added; the line is logged only if the bar still
        // exists.
        if (self)
            self->log(QStringLiteral("Error picking file: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // Files go in one at a time: the next starts only after the previous addPlatformFile() has
    // finished. An empty list adds nothing.
    for (const PickedFile &file : files) {
        if (!self)
            co_return;
        auto adding = self->addPlatformFile(file);
        co_await std::move(adding);
    }
}

// The file is taken by value, so the coroutine keeps its own copy while suspended. No member is
// touched after the await, so this needs no check of its own.
QCoro::Task<void> DesktopInputBar::addPlatformFile(PickedFile file)
{
    // Worked out before the move below, which may leave file.name empty.
    const QString mime = mimeFromExt(file.name);
    auto adding = m_attachments->addFile(std::move(file), mime);
    co_await std::move(adding);
}

// The painted card inside the widget. With a padding of 16, a bar of 600 by 120 gives a card at
// 16, 12 that is 568 wide and 104 high.
QRect DesktopInputBar::frameRect() const
{
    return rect().adjusted(m_horizontalPadding, kTopInset, -m_horizontalPadding, -kBottomInset);
}

void DesktopInputBar::paintEvent(QPaintEvent *)
{
    // The style is resolved at each paint, so after a theme or mode change a repaint picks up the
    // new colours.
    const ComposerStyle style = ComposerStyle::forWidget(this);
    QPainter painter(this);
    BoxDecoration frame;
    frame.fill = style.frameFill;
    frame.setRadius(style.desktopRadius);
    const bool you = m_mode == ComposerMode::you;
    frame.borderColor = you ? style.youBorder : style.otherBorder;
    frame.borderWidth = you ? style.youBorderWidth : style.otherBorderWidth;
    // Shadows reach beyond the frame into the insets that frameRect() leaves around it.
    frame.shadows = style.frameShadows;
    AppTheme::paintDecoration(painter, QRectF(frameRect()), frame);
}

} // namespace solmek
