/*
 * Shows the documents bound to one conversation as a single row of cards, plus a chip that opens
 * the full list in an overlay sheet. Neither view stores the list: both ask the panel controller
 * for it and rebuild their widgets from scratch when the controller emits changed. Opening runs as
 * a coroutine that puts the panel into its loading state, finds a URL and hands it over, or
 * cancels the loading with a message. That coroutine can outlive the card or sheet that started
 * it, so it works on copies and a guarded panel pointer. Detaching is queued until after the
 * click, because the rebuild it leads to discards the clicked widget.
 */
#include "features/composer/bound_artifact_chip_strip.h"

#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "models/wire_enum.h"
#include "platform/overlay_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/records/document_repository.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/shadow_painter.h"
#include "utils/run_detached.h"
#include "widgets/document_sheet_frame.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

// Shared by the scroll area, the cards and the "+N more" chip. They have to agree: the scroll area
// is fixed at this height with its scroll bars off, so a taller card would be cut.
constexpr int kStripHeight = 34;
constexpr int kStripInset = 32;
constexpr int kNameWidth = 180;
constexpr int kGlyph = 14;
constexpr int kTooltipDelayMs = 400;

// These are handed to ElidedText as functions rather than as colours, so the colour is looked up
// for a given widget.
QColor primary(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor tertiary(const QWidget *w) { return AppTheme::txtTertiary(w); }

// Goes from kind to icon name to glyph; a name that glyphNamed() does not know ends up as the
// plain file glyph.
char32_t kindGlyph(const QString &kind)
{
    return glyphNamed(DocumentFormatDetector::iconForKind(kind)).value_or(Glyph::file);
}

// The exception's bytes are read as UTF-8; the result is what the panel receives as the reason
// when an open fails.
QString failureText(const std::exception &e) { return QString::fromUtf8(e.what()); }

// "Open" with its small glyph, in the accent colour.
class OpenAffordance : public KitButton {
public:
    explicit OpenAffordance(QWidget *parent) : KitButton(parent)
    {
        setText(QStringLiteral("Open"));
        setAccessibleName(QStringLiteral("Open"));
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppTheme::labelSmallStrong().font());
        // The width adds up in the order paintEvent() draws: space6, the 14-pixel glyph, space4,
        // the text, space6. Change the two together, or the label gets clipped. The height follows
        // the taller of font and glyph.
        return {kGlyph + AppTheme::space4 + fm.horizontalAdvance(text()) + 2 * AppTheme::space6,
                std::max(fm.height(), kGlyph) + AppTheme::space4};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isHovered())
            paintHoverOverlay(p);
        const QRectF glyph(AppTheme::space6, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
        // The icon is drawn at 12 inside the 14-pixel box, so the layout arithmetic keeps using
        // kGlyph.
        LucideIcon::paint(p, glyph, Glyph::externalLink, kGlyph - 2, AppTheme::accent());
        p.setFont(AppTheme::labelSmallStrong().font());
        p.setPen(AppTheme::accent());
        // The rectangle is as wide as the whole button although it starts after the glyph. Left
        // alignment makes that harmless: the text begins at space6 + 14 + space4, the offset
        // sizeHint() allows for.
        p.drawText(QRectF(glyph.right() + AppTheme::space4, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }
};

// A text button in the accent colour; the sheet's "Open".
class SheetActionButton : public KitButton {
public:
    SheetActionButton(const QString &label, QWidget *parent) : KitButton(parent) { setText(label); }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppTheme::labelMediumStrong().font());
        return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12, fm.height() + AppTheme::space8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (isHovered())
            paintHoverOverlay(p);
        p.setFont(AppTheme::labelMediumStrong().font());
        p.setPen(AppTheme::accent());
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }
};

// "+N more".
class MoreChip : public KitButton {
public:
    // The argument is the number of documents left out of the row, not the total: 3 gives "+3
    // more".
    MoreChip(int rest, QWidget *parent) : KitButton(parent)
    {
        setText(QStringLiteral("+") + QString::number(rest) + QStringLiteral(" more"));
        setObjectName(QStringLiteral("boundMoreChip"));
        setFixedHeight(kStripHeight);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(AppTheme::labelSmallStrong().font());
        return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12, kStripHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(isHovered() ? AppTheme::subtleOverlay(0.08, this) : AppTheme::bgSecondary(this));
        // The half-pixel inset puts the centre of the 1-pixel pen on pixel centres, so the border
        // is crisp and stays inside the widget. The card and the sheet inset their boxes the same
        // way.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusMenu, AppTheme::radiusMenu);
        p.setFont(AppTheme::labelSmallStrong().font());
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusMenu, this);
    }
};

// Used for both the cards and the sheet's rows. The buttons share the label "Detach", so the file
// name goes into the accessible description to tell them apart.
GlyphButton *makeDetachButton(const QString &fileName, QWidget *parent)
{
    auto *button = new GlyphButton(Glyph::x, QStringLiteral("Detach"), parent);
    button->setGlyphSize(kGlyph);
    button->setToolTip(QStringLiteral("Detach"));
    // With -1 Qt works out how long the tooltip stays from the length of its text.
    button->setToolTipDuration(-1);
    button->setAccessibleDescription(fileName);
    return button;
}

} // namespace

// ---- the actions ----

QCoro::Task<void> BoundArtifactActions::open(QPointer<ArtifactPanelController> panel, QString conversationId,
                                             BoundArtifact artifact)
{
    // The arguments are taken by value and live in the coroutine's frame, so the card or row that
    // started the open may be deleted meanwhile. The panel is a QPointer, which turns null when
    // the panel is destroyed.
    if (!panel)
        co_return;
    // Loading starts before the first await, so the panel reacts while the record is still being
    // fetched. From here on, the paths that find no URL or catch an exception have to call
    // cancelLoading().
    panel->beginLoading(artifact.fileName);
    try {
        // A binding that already carries a URL is opened directly, without fetching the record. An
        // empty URL counts as none and takes the longer route below.
        if (artifact.downloadUrl && !artifact.downloadUrl->isEmpty()) {
            // The kind decides the format; the URL is consulted only when the kind yields nothing.
            std::optional<DocumentFormat> format = DocumentFormatDetector::fromKind(artifact.kind);
            if (!format)
                format = DocumentFormatDetector::fromUrl(*artifact.downloadUrl);
            ArtifactOpenOptions options;
            options.backendArtifactId = artifact.artifactId;
            options.openedFromConversationId = conversationId;
            auto opening = panel->openFromUrl(*artifact.downloadUrl, format, artifact.fileName, options);
            co_await std::move(opening);
            co_return;
        }
        // A local of the coroutine, so the service stays alive while the fetch is suspended.
        DocumentService documents;
        // The panel waits for the record; without it nobody does.
        auto fetch = documents.getDocumentById(panel.data(), artifact.artifactId);
        const std::optional<Document> record = co_await std::move(fetch);
        // The panel may have been destroyed during the await, so it is tested again before use.
        if (!panel)
            co_return;
        // A missing record, a record without a URL and one with an empty URL are treated alike:
        // the loading ends with the stillProcessing message.
        if (!record || !record->url || record->url->isEmpty()) {
            panel->cancelLoading(stillProcessing);
            co_return;
        }
        ArtifactOpenOptions options;
        options.backendArtifactId = artifact.artifactId;
        options.openedFromConversationId = conversationId;
        // The record's name wins over the one stored with the binding, unless it is empty.
        const QString title = record->fileName.isEmpty() ? artifact.fileName : record->fileName;
        auto opening =
            panel->openFromUrl(*record->url, DocumentFormatDetector::fromKind(artifact.kind), title, options);
        co_await std::move(opening);
    } catch (const std::exception &e) {
        // Errors from the fetch and from both openFromUrl() calls land here and become the panel's
        // message instead of leaving the task. The panel can be gone by then, hence the test.
        if (panel)
            panel->cancelLoading(failureText(e));
    }
}

// Does nothing without a panel. No view is updated here; the strip and the sheet catch up through
// the controller's changed signal.
void BoundArtifactActions::detach(ArtifactPanelController *panel, const QString &conversationId,
                                  const QString &artifactId)
{
    if (panel)
        panel->unbindFromConversation(conversationId, artifactId);
}

// ---- a card ----

BoundArtifactCard::BoundArtifactCard(const QString &conversationId, const BoundArtifact &artifact,
                                     ArtifactPanelController *panel, QWidget *parent)
    : KitButton(parent), m_conversationId(conversationId), m_artifact(artifact), m_panel(panel)
{
    setObjectName(QStringLiteral("boundArtifactCard"));
    setAccessibleName(artifact.fileName);
    setAccessibleDescription(QStringLiteral("Bound document"));
    setFixedHeight(kStripHeight);
    auto *row = new QHBoxLayout(this);
    // The left margin leaves room for the kind glyph, which is not a child widget: paintEvent()
    // draws it at space8, 14 pixels wide, and space6 separates it from the name.
    row->setContentsMargins(AppTheme::space8 + kGlyph + AppTheme::space6, 0, AppTheme::space4, 0);
    row->setSpacing(AppTheme::space4);
    auto *name = new ElidedText(artifact.fileName, AppTheme::labelSmallStrong(), primary, 1, this);
    // A cap rather than a fixed width, so one long file name cannot push the other cards far along
    // the row.
    name->setMaximumWidth(kNameWidth);
    name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    row->addWidget(name, 0, Qt::AlignVCenter);
    m_open = new OpenAffordance(this);
    m_open->setAccessibleDescription(artifact.fileName);
    row->addWidget(m_open);
    m_detach = makeDetachButton(artifact.fileName, this);
    row->addWidget(m_detach);

    // Shared by the card itself and its "Open" button, so both clicks do the same. The members are
    // copied into the coroutine's parameters at the call, which lets the card go away while the
    // document is still opening.
    const auto openIt = [this] {
        runDetached(BoundArtifactActions::open(m_panel, m_conversationId, m_artifact), m_panel.data(),
                    QStringLiteral("BoundArtifactChipStrip"));
    };
    connect(this, &QAbstractButton::clicked, this, openIt);
    connect(m_open, &QAbstractButton::clicked, this, openIt);
    // The queued lambda captures copies and not the card, which may be deleted before it runs. The
    // panel is the receiver, so Qt drops the call if the panel is destroyed first.
    connect(m_detach, &QAbstractButton::clicked, this, [this] {
        // Detaching rebuilds the strip, which deletes this card: the action runs after the click.
        QMetaObject::invokeMethod(
            m_panel.data(),
            [panel = m_panel, id = m_conversationId, artifactId = m_artifact.artifactId] {
                BoundArtifactActions::detach(panel, id, artifactId);
            },
            Qt::QueuedConnection);
    });
}

// Draws just the box, the kind glyph and the focus ring; the name and the two buttons are child
// widgets that paint themselves on top.
void BoundArtifactCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(isHovered() ? AppTheme::subtleOverlay(0.08, this) : AppTheme::bgSecondary(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusMenu, AppTheme::radiusMenu);
    // Centred vertically: at the fixed height of 34 the 14-pixel glyph starts at y = (34 - 14) / 2
    // = 10.
    LucideIcon::paint(p, QRectF(AppTheme::space8, (height() - kGlyph) / 2.0, kGlyph, kGlyph),
                      kindGlyph(m_artifact.kind), kGlyph, AppTheme::txtSecondary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusMenu, this);
}

// ---- the strip ----

BoundArtifactChipStrip::BoundArtifactChipStrip(QString conversationId, ArtifactPanelController *panel, QWidget *parent)
    : QWidget(parent), m_conversationId(std::move(conversationId)), m_panel(panel)
{
    setObjectName(QStringLiteral("boundArtifactChipStrip"));
    setAccessibleName(QStringLiteral("Bound documents"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(kStripInset, AppTheme::space4, kStripInset, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(kStripHeight);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setAutoFillBackground(false);
    m_row = new QWidget(scroll);
    m_row->setAutoFillBackground(false);
    m_rowLayout = new QHBoxLayout(m_row);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(AppTheme::space8);
    scroll->setWidget(m_row);
    m_row->setAutoFillBackground(false); // setWidget turned it on
    outer->addWidget(scroll);
    // Later changes arrive by signal; the direct rebuild() below supplies the first content. It
    // must come after the row and its layout are created, since rebuild() uses both. Without a
    // panel the strip stays empty and hidden.
    if (panel)
        connect(panel, &ArtifactPanelController::changed, this, &BoundArtifactChipStrip::rebuild);
    rebuild();
}

// Reads the widget tree instead of a separate list, so the result is right only because rebuild()
// takes discarded cards out of m_row at once.
QList<BoundArtifactCard *> BoundArtifactChipStrip::cards() const
{
    return m_row->findChildren<BoundArtifactCard *>(Qt::FindDirectChildrenOnly);
}

void BoundArtifactChipStrip::rebuild()
{
    const QList<BoundArtifact> bound = m_panel ? m_panel->boundFor(m_conversationId) : QList<BoundArtifact>{};
    // takeAt() passes ownership of the layout item to the caller, so the item is deleted here. Its
    // widget is deleted later, since one of its own handlers may still be running. The trailing
    // stretch has no widget.
    while (QLayoutItem *item = m_rowLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    // deleteLater() leaves the old cards as children of m_row until the event loop runs.
    // Unparenting them hides them now and keeps cards() from returning them next to the new ones.
    for (BoundArtifactCard *card : cards())
        card->setParent(nullptr);
    // The previous chip is already due for deletion, so the pointer is cleared before a new one is
    // perhaps made.
    m_more = nullptr;
    setVisible(!bound.isEmpty());
    // With two documents more than maxCards, the first maxCards get a card and the chip reads "+2
    // more". With exactly maxCards there is no chip.
    const qsizetype shown = std::min<qsizetype>(bound.size(), maxCards);
    for (qsizetype i = 0; i < shown; ++i)
        m_rowLayout->addWidget(new BoundArtifactCard(m_conversationId, bound.at(i), m_panel, m_row));
    if (bound.size() > maxCards) {
        m_more = new MoreChip(int(bound.size() - maxCards), m_row);
        connect(m_more, &QAbstractButton::clicked, this, [this] {
            runDetached(BoundArtifactsSheet::show(this, m_panel, m_conversationId), this,
                        QStringLiteral("BoundArtifactChipStrip"));
        });
        m_rowLayout->addWidget(m_more);
    }
    // Takes up the spare width so the cards stay packed at the start of the row. The loop above
    // removes it again on the next rebuild.
    m_rowLayout->addStretch(1);
}

// ---- the sheet ----

BoundArtifactsSheet::BoundArtifactsSheet(QString conversationId, ArtifactPanelController *panel, QWidget *parent)
    : QWidget(parent), m_conversationId(std::move(conversationId)), m_panel(panel)
{
    setObjectName(QStringLiteral("boundArtifactsSheet"));
    setAccessibleName(QStringLiteral("Documents in this conversation"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space16, AppTheme::space20);
    column->setSpacing(AppTheme::space8);
    m_close = DocumentSheetEntry::addHeader(column, this, QStringLiteral("Documents in this conversation"),
                                            AppTheme::headlineSmall());
    m_count = new ElidedText(QString(), AppTheme::labelMedium(), tertiary, 0, this);
    column->addWidget(m_count);

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget(scroll);
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, AppTheme::space8, 0, 0);
    m_listLayout->setSpacing(AppTheme::space4);
    scroll->setWidget(m_list);
    m_list->setAutoFillBackground(false); // setWidget turned it on
    column->addWidget(scroll, 1);
    m_empty = new ElidedText(QStringLiteral("No documents bound yet."), AppTheme::labelMedium(), tertiary, 0, this);
    m_empty->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_empty);
    column->addStretch(0);

    // As in the strip, the signal covers later changes and the call below fills the sheet the
    // first time, once the list, count and empty label exist.
    if (panel)
        connect(panel, &ArtifactPanelController::changed, this, &BoundArtifactsSheet::rebuild);
    rebuild();
}

// Finds the buttons by the object names that rebuild() assigns, so the strings must match there.
// Rows are created in bound order, so an index here and in detachButtons() refers to the same
// document.
QList<KitButton *> BoundArtifactsSheet::openButtons() const
{
    QList<KitButton *> out;
    for (QWidget *row : m_list->findChildren<QWidget *>(QStringLiteral("boundSheetRow"), Qt::FindDirectChildrenOnly))
        out.append(row->findChild<KitButton *>(QStringLiteral("boundSheetOpen")));
    return out;
}

QList<GlyphButton *> BoundArtifactsSheet::detachButtons() const
{
    QList<GlyphButton *> out;
    for (QWidget *row : m_list->findChildren<QWidget *>(QStringLiteral("boundSheetRow"), Qt::FindDirectChildrenOnly))
        out.append(row->findChild<GlyphButton *>(QStringLiteral("boundSheetDetach")));
    return out;
}

void BoundArtifactsSheet::rebuild()
{
    const QList<BoundArtifact> bound = m_panel ? m_panel->boundFor(m_conversationId) : QList<BoundArtifact>{};
    // Old rows survive until the event loop deletes them, because a click handler in one may be
    // running. Hiding removes them from view, and clearing the name keeps openButtons(),
    // detachButtons() and the next rebuild from finding them.
    for (QWidget *row : m_list->findChildren<QWidget *>(QStringLiteral("boundSheetRow"), Qt::FindDirectChildrenOnly)) {
        row->hide();
        row->setObjectName(QString());
        row->deleteLater();
    }
    // Only the layout items are freed here; the row widgets were scheduled for deletion above.
    while (QLayoutItem *item = m_listLayout->takeAt(0))
        delete item;
    // The count is shown for an empty list too: it then starts with "0 bound" and the empty label
    // appears as well.
    m_count->setText(QString::number(bound.size()) +
                     QStringLiteral(" bound — the agent has these in scope when it responds."));
    m_empty->setVisible(bound.isEmpty());
    for (const BoundArtifact &artifact : bound) {
        auto *row = new QWidget(m_list);
        row->setObjectName(QStringLiteral("boundSheetRow"));
        row->setAccessibleName(artifact.fileName);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(AppTheme::space8, AppTheme::space6, AppTheme::space4, AppTheme::space6);
        line->setSpacing(AppTheme::space8);
        // A button used purely as an icon: it is disabled so that it cannot be clicked, and drawn
        // at 14 + 2 = 16.
        auto *glyph = new GlyphButton(kindGlyph(artifact.kind), artifact.kind, row);
        glyph->setGlyphSize(kGlyph + 2);
        glyph->setEnabled(false);
        line->addWidget(glyph);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        texts->addWidget(new ElidedText(artifact.fileName, AppTheme::labelMediumStrong(), primary, 1, row));
        texts->addWidget(new ElidedText(artifact.kind + QStringLiteral(" · ") + toWire(artifact.role).toLower(),
                                        AppTheme::labelSmall(), tertiary, 1, row));
        line->addLayout(texts, 1);
        auto *open = new SheetActionButton(QStringLiteral("Open"), row);
        open->setObjectName(QStringLiteral("boundSheetOpen"));
        open->setAccessibleDescription(artifact.fileName);
        line->addWidget(open);
        GlyphButton *detach = makeDetachButton(artifact.fileName, row);
        detach->setObjectName(QStringLiteral("boundSheetDetach"));
        line->addWidget(detach);
        // The artifact is captured by value, since the list it came from is local to rebuild().
        connect(open, &QAbstractButton::clicked, this, [this, artifact] {
            // Panel and id are copied before finish(), which may take the sheet down with its
            // overlay. What follows uses those locals and the captured artifact, not the sheet's
            // members. A sheet outside an overlay has no entry to finish and simply opens the
            // document.
            QPointer<ArtifactPanelController> panel = m_panel;
            const QString id = m_conversationId;
            if (OverlayEntry *entry = OverlayEntry::enclosing(this))
                entry->finish();
            runDetached(BoundArtifactActions::open(panel, id, artifact), panel.data(),
                        QStringLiteral("BoundArtifactsSheet"));
        });
        // Queued for the same reason as on the card: the rebuild discards the row holding this
        // button. Here the sheet is the receiver, so the call is dropped if the sheet is destroyed
        // first, and using its members inside is sound.
        connect(detach, &QAbstractButton::clicked, this, [this, artifactId = artifact.artifactId] {
            QMetaObject::invokeMethod(
                this, [this, artifactId] { BoundArtifactActions::detach(m_panel, m_conversationId, artifactId); },
                Qt::QueuedConnection);
        });
        m_listLayout->addWidget(row);
    }
    // Keeps a short list of rows at the top of the scroll area.
    m_listLayout->addStretch(1);
    // The number of rows has changed, so the surrounding layout is told to ask for the size again.
    updateGeometry();
}

void BoundArtifactsSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.fill = AppTheme::bgCard(this);
    box.setRadius(AppTheme::radiusCard);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(box.fill);
    p.drawRoundedRect(r, AppTheme::radiusCard, AppTheme::radiusCard);
}

QCoro::Task<void> BoundArtifactsSheet::show(QWidget *context, ArtifactPanelController *panel, QString conversationId)
{
    // Lives in the coroutine's frame, so it spans the await below and ends when the sheet has
    // given its result, or at once when there is no host.
    ModalPresenceScope modal;
    // The context widget is used only here, before the first suspension, so the strip that passed
    // it may be gone while the sheet is open. With no host nothing has been allocated yet, and the
    // return leaves nothing behind.
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    auto *entry = new DocumentSheetEntry(true);
    // The entry is the sheet's parent, so deleting the entry deletes the sheet.
    auto *sheet = new BoundArtifactsSheet(std::move(conversationId), panel, entry);
    entry->setContent(sheet);
    // The result task is obtained before the entry is pushed, then awaited. Its value is dropped:
    // the wait just keeps this coroutine going until the entry finishes.
    auto result = entry->result();
    host->push(entry);
    co_await std::move(result);
}

} // namespace solmek
