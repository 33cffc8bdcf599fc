/*
 * Arranges the tray, text field, waveform and buttons inherited from the base bar in a column with
 * a disclaimer below, and paints the rounded frame behind them. A press on the attach button runs
 * handleAttachment(), which waits for the option sheet and then for one of three pickers. Picked
 * files go one at a time through addFileAsAttachment() into m_attachments, shared with the base
 * class. The bar may be destroyed during any of these waits, so the coroutines hold a QPointer to
 * it and test that before using members again.
 */
#include "features/composer/home_style_input_bar.h"

#include "config/brand_config.h"
#include "features/composer/attach_option_sheet.h"
#include "features/composer/attachment_tray.h"
#include "features/composer/composer_attachments.h"
#include "features/composer/composer_style.h"
#include "features/composer/composer_text_field.h"
#include "features/composer/voice_dictation_waveform.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "platform/text_editing_controller.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

void debugLine(const QString &text) { qDebug().noquote() << QStringLiteral("[HomeStyleInputBar] ") + text; }

// Room above the frame for its upward shadows.
constexpr int kShadowRoom = 12;

QColor disclaimerColour(const QWidget *widget) { return ComposerStyle::forWidget(widget).disclaimer; }

} // namespace

// This bar writes no console lines about its attachments and shows no toast for an upload that
// throws: the tile shows the failure.
HomeStyleInputBar::HomeStyleInputBar(Params params, QWidget *parent)
    : ComposerBarBase(params, {ComposerBarKind::homeStyle, QString(), /*toastWhenUploadThrows=*/false}, parent)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    // The top margin counts from the widget's edge, while the painted frame starts kShadowRoom
    // lower, so the content begins space8 inside the frame.
    outer->setContentsMargins(AppTheme::space20, kShadowRoom + AppTheme::space8, AppTheme::space20, AppTheme::space24);
    outer->setSpacing(0);
    outer->addWidget(m_tray);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    // Bottom alignment keeps the buttons level with the lower edge when the field is the tallest
    // item. Field and waveform have the same stretch; a hidden widget takes no room in the layout,
    // so the visible one gets the full width.
    row->addWidget(m_attach, 0, Qt::AlignBottom);
    row->addWidget(m_field, 1, Qt::AlignBottom);
    row->addWidget(m_waveform, 1, Qt::AlignBottom);
    row->addWidget(m_button, 0, Qt::AlignBottom);
    outer->addLayout(row);
    m_disclaimer = new ElidedText(params.disclaimerText, style.disclaimerType, disclaimerColour, 2, this);
    m_disclaimer->setAlignment(Qt::AlignHCenter);
    m_disclaimer->setVisible(params.showDisclaimer);
    outer->addSpacing(params.showDisclaimer ? AppTheme::space6 : 0);
    outer->addWidget(m_disclaimer);
    // The tray keeps 12 pixels below its band.
    m_tray->setBottomGap(AppTheme::space12);

    connect(m_attach, &QAbstractButton::clicked, this, [this] {
        if (m_enabled)
            runDetached(handleAttachment(), this, QStringLiteral("HomeStyleInputBar"));
    });
    // Called from this constructor's body, the virtual call reaches this class's override, which a
    // call made in the base constructor cannot do. It has to follow the creation of m_disclaimer
    // and the layout.
    refresh();
}

void HomeStyleInputBar::refresh()
{
    // The base runs first so that the colour, name and tooltip set below have the last word on the
    // attach button.
    ComposerBarBase::refresh();
    m_attach->setColorToken(m_enabled ? &AppTheme::txtTertiary : &AppTheme::bdrMedium);
    m_attach->setAccessibleName(QStringLiteral("Add attachment"));
    m_attach->setToolTip(QString());
}

QString HomeStyleInputBar::mimeTypeFromExtension(const QString &fileName)
{
    return ComposerAttachments::mimeFromExtension(fileName, /*withWebp=*/false);
}

QStringList HomeStyleInputBar::documentExtensions()
{
    return {QStringLiteral("pdf"), QStringLiteral("doc"),  QStringLiteral("docx"),
            QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("txt"),
            QStringLiteral("csv"), QStringLiteral("ppt"),  QStringLiteral("pptx")};
}

QCoro::Task<void> HomeStyleInputBar::handleAttachment()
{
    // The sheet stays open as long as the user likes, and the bar can go away meanwhile. An empty
    // result means no option was chosen, and the coroutine ends without opening a picker.
    QPointer<HomeStyleInputBar> self(this);
    ElegantSheetOptions options;
    options.title = BrandConfig::appName();
    auto showing = showElegantSheet<int>(this, new AttachOptionSheet, options);
    const std::optional<int> chosen = co_await std::move(showing);
    if (!self || !chosen)
        co_return;
    switch (*chosen) {
    case AttachOptionSheet::library: {
        auto picking = pickFromGallery();
        co_await std::move(picking);
        break;
    }
    case AttachOptionSheet::camera: {
        auto taking = takePhoto();
        co_await std::move(taking);
        break;
    }
    case AttachOptionSheet::document: {
        auto picking = pickDocument();
        co_await std::move(picking);
        break;
    }
    default: break;
    }
}

bool HomeStyleInputBar::refuseWhenFull()
{
    if (m_attachments->size() < maxAttachments)
        return false;
    // The number is written out in the text, so it must change together with maxAttachments.
    showWarning(this, QStringLiteral("Maximum 10 files allowed"));
    return true;
}

QCoro::Task<void> HomeStyleInputBar::pickFromGallery()
{
    if (refuseWhenFull())
        co_return;
    QPointer<HomeStyleInputBar> self(this);
    QList<PickedFile> files;
    try {
        // The picker is told how many places are left: with 7 attachments and a maximum of 10 it
        // gets 3. The check above guarantees that this is at least 1.
        auto picking = FilePicker::instance().pickImages(this, maxAttachments - m_attachments->size());
        files = co_await std::move(picking);
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Error picking from gallery: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    // Files are added one after another, each finished before the next starts, which keeps the
    // picker's order. The bar is tested before each file because the previous upload was waited
    // for.
    for (const PickedFile &file : files) {
        if (!self)
            co_return;
        auto adding = self->addFileAsAttachment(file);
        co_await std::move(adding);
    }
}

QCoro::Task<void> HomeStyleInputBar::takePhoto()
{
    if (refuseWhenFull())
        co_return;
    QPointer<HomeStyleInputBar> self(this);
    std::optional<PickedFile> photo;
    try {
        auto taking = FilePicker::instance().takePhoto(this);
        photo = co_await std::move(taking);
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Error taking photo: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    if (!self || !photo)
        co_return;
    auto adding = addFileAsAttachment(*photo);
    co_await std::move(adding);
}

QCoro::Task<void> HomeStyleInputBar::pickDocument()
{
    // As on the desktop bar the count is checked only before the picker opens.
    if (refuseWhenFull())
        co_return;
    QPointer<HomeStyleInputBar> self(this);
    QList<PickedFile> files;
    try {
        auto picking = FilePicker::instance().pickFiles(this, documentExtensions());
        files = co_await std::move(picking);
    } catch (const std::exception &e) {
        debugLine(QStringLiteral("Error picking document: ") + QString::fromUtf8(e.what()));
        co_return;
    }
    for (const PickedFile &file : files) {
        if (!self)
            co_return;
        // Only the path is carried over; the other details are built anew from it, unlike for
        // gallery images, which are passed on as the picker gave them.
        auto adding = self->addFileAsAttachment(PickedFile::fromPath(file.path));
        co_await std::move(adding);
    }
}

QCoro::Task<void> HomeStyleInputBar::addFileAsAttachment(PickedFile file)
{
    // The length is read from the file itself, whatever the picker said.
    const QFileInfo info(file.path);
    // A path that doesn't exist keeps the size the picker reported.
    if (info.exists())
        file.size = info.size();
    // The extension decides only when the picker gave no type. This must come before the move
    // below, which may leave the file's name empty.
    const QString mime = file.mimeType.value_or(mimeTypeFromExtension(file.name));
    auto adding = m_attachments->addFile(std::move(file), mime);
    co_await std::move(adding);
}

// Leaves the top 12 pixels outside the frame for the shadows: a bar 100 pixels high gets a frame
// from y = 12 with a height of 88.
QRect HomeStyleInputBar::frameRect() const { return rect().adjusted(0, kShadowRoom, 0, 0); }

void HomeStyleInputBar::paintEvent(QPaintEvent *)
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    QPainter painter(this);
    BoxDecoration frame;
    frame.fill = style.frameFill;
    // Only the upper corners are rounded; the lower ones stay square at the widget's bottom edge.
    frame.radiusTopLeft = frame.radiusTopRight = style.homeRadius;
    frame.shadows = style.homeFrameShadows;
    AppTheme::paintDecoration(painter, QRectF(frameRect()), frame);
}

} // namespace solmek
