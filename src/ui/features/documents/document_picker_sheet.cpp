/*
 * Shows the library's supported documents in a modal sheet and carries the picked one into a
 * conversation and the artifact panel. The sheet fetches one page of documents when it is
 * constructed and then narrows that list in memory: search text and kind chips both end in
 * rebuildList, which replaces whatever the list area holds. A row click finishes the enclosing
 * overlay entry with a BoundArtifact; show waits on that entry and hands the artifact to its
 * callback. libraryPickAction supplies a callback that runs bindAndOpenPicked, which binds first
 * and opens second. The sheet and the panel can go away during a wait, so QPointers are tested
 * afterwards.
 */
#include "features/documents/document_picker_sheet.h"

#include "features/documents/documents_style.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/progress_indicator.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_color.h"
#include "models/pagination_params.h"
#include "platform/overlay_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/records/document_repository.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "widgets/document_sheet_frame.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <exception>

namespace solmek {

namespace {

constexpr int kRowGlyph = 16;
constexpr int kSpinner = 18;
constexpr qreal kSpinnerStroke = 1.5;
constexpr int kChipGap = 6;
constexpr int kFadeMs = 80;
const QString kTag = QStringLiteral("DocumentPickerSheet");

// Goes from kind to icon name to glyph; when the name has no glyph, the plain file glyph stands
// in, so the row still has a picture.
char32_t kindGlyph(const QString &kind)
{
    return glyphNamed(DocumentFormatDetector::iconForKind(kind)).value_or(Glyph::file);
}

// A kind chip of the filter row; several may be selected at once.
class KindChip : public KitButton {
public:
    // A chip starts unselected and does not toggle itself on a click. The sheet's set of kinds
    // decides, and toggleKind pushes the result back through setSelected.
    KindChip(const QString &label, QWidget *parent) : KitButton(parent)
    {
        SelectableButtonAccessible::mark(this);
        setText(label);
        setAccessibleName(label);
        setAccessibleDescription(QStringLiteral("Filter by kind"));
        SelectableButtonAccessible::setSelected(this, false);
    }
    // Keeps the painted state and the state told to assistive technology together; setting
    // m_selected alone would leave the two apart.
    void setSelected(bool selected)
    {
        m_selected = selected;
        SelectableButtonAccessible::setSelected(this, selected);
        update();
    }
    bool isSelected() const { return m_selected; }
    // Measures with the selected font in both states, so a chip keeps its width when toggled and
    // its neighbours in the row do not shift.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(DocumentsStyle::forWidget(this).chipTextSelected.font());
        return {fm.horizontalAdvance(text()) + 2 * AppTheme::space12, fm.height() + AppTheme::space8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const DocumentsStyle style = DocumentsStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the outline inside the widget, where its outer part would
        // otherwise be clipped at the edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(m_selected ? style.chipSelectedBorder : style.chipBorder, 0.5));
        p.setBrush(m_selected ? style.chipSelectedFill : QColor(Qt::transparent));
        p.drawRoundedRect(box, AppTheme::radiusSmall, AppTheme::radiusSmall);
        // A selected chip already has its own fill, so the hover tint is laid over unselected
        // chips only.
        if (isHovered() && !m_selected)
            paintHoverOverlay(p, AppTheme::radiusSmall);
        p.setFont((m_selected ? style.chipTextSelected : style.chipText).font());
        p.setPen(m_selected ? style.chipSelectedInk : style.chipInk);
        p.drawText(rect(), Qt::AlignCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }

private:
    bool m_selected = false;
};

} // namespace

// ---- a row ----

DocumentPickerRow::DocumentPickerRow(Document document, QString kind, QWidget *parent)
    : KitButton(parent), m_document(std::move(document)), m_kind(std::move(kind))
{
    setObjectName(QStringLiteral("documentPickerRow"));
    setAccessibleName(m_document.fileName);
    setAccessibleDescription(m_kind + QStringLiteral(", ") + m_document.formattedCreatedAt());
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    auto *line = new QHBoxLayout(this);
    // The left margin reserves the place where paintEvent draws the glyph: it starts at space8, is
    // kRowGlyph wide and is followed by a gap of space12. The glyph is no child widget, so a
    // change to its position or size has to be made in both places.
    line->setContentsMargins(AppTheme::space8 + kRowGlyph + AppTheme::space12, AppTheme::space8, AppTheme::space8,
                             AppTheme::space8);
    line->setSpacing(AppTheme::space12);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    texts->addWidget(new ElidedText(m_document.fileName, style.pickerRowName, &AppTheme::txtPrimary, 1, this));
    // An absent or empty summary adds no second line, so the name stands alone and is centred
    // against the age.
    if (m_document.summary && !m_document.summary->isEmpty())
        texts->addWidget(new ElidedText(*m_document.summary, style.pickerRowMeta, &AppTheme::txtTertiary, 1, this));
    // The stretch gives spare width to the texts, while the age beside them has none and stays at
    // the right edge.
    line->addLayout(texts, 1);
    auto *age = new ElidedText(m_document.formattedCreatedAt(), style.pickerRowMeta, &AppTheme::txtTertiary, 1, this);
    age->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(age, 0, Qt::AlignVCenter);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    // m_hover is the strength of the hover fill from 0 to 1. Each animation step stores it and
    // asks for a repaint; paintEvent reads nothing else of the animation.
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hover = v.toReal();
        update();
    });
}

// Fades from the strength reached so far instead of from a fixed end. If the pointer leaves when
// m_hover is 0.4, the new run goes from 0.4 to 0 over kFadeMs, without a jump to full strength
// first.
void DocumentPickerRow::stateChanged()
{
    const qreal target = isHovered() ? 1.0 : 0.0;
    m_fade->stop();
    m_fade->setStartValue(m_hover);
    m_fade->setEndValue(target);
    m_fade->start();
}

void DocumentPickerRow::paintEvent(QPaintEvent *)
{
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_hover > 0) {
        QColor fill = style.pickerRowHover;
        // Scales the theme colour's own alpha, so a translucent fill stays translucent at full
        // hover. With an alpha of 0.2 and m_hover at 0.5 the fill is painted at 0.1.
        fill.setAlphaF(float(fill.alphaF() * m_hover));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusSmall, AppTheme::radiusSmall);
    }
    // Centres the glyph on the row's height, whether or not there is a summary line: in a row 40
    // high it starts at (40 - 16) / 2 = 12.
    LucideIcon::paint(p, QRectF(AppTheme::space8, (height() - kRowGlyph) / 2.0, kRowGlyph, kRowGlyph),
                      kindGlyph(m_kind), kRowGlyph, AppTheme::txtSecondary(this));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
}

// ---- the sheet ----

const QList<DocumentPickerSheet::KindFilter> &DocumentPickerSheet::kindFilters()
{
    // The kinds must be spelled as kindOf returns them, because rebuildList compares the two
    // strings. The order is also that of the chips, which toggleKind pairs with this list by
    // index.
    static const QList<KindFilter> filters{{QStringLiteral("markdown"), QStringLiteral("Markdown")},
                                           {QStringLiteral("csv"), QStringLiteral("CSV")},
                                           {QStringLiteral("xlsx"), QStringLiteral("Excel")}};
    return filters;
}

// The extension is asked first and wins over the MIME type: "Notes.TXT" sent as text/csv is
// markdown. An extension not listed here falls through to the MIME type, so "notes.bin" sent as
// text/plain is markdown too. With neither known the result is empty, and rebuildList leaves the
// document out.
std::optional<QString> DocumentPickerSheet::kindOf(const Document &document)
{
    const QString name = document.fileName.toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A name without a dot is taken whole as the extension, so a file called just "csv" counts as
    // CSV. A name ending in a dot gives an empty extension and is left to the MIME type.
    const QString extension = dot < 0 ? name : name.mid(dot + 1);
    if (extension == QLatin1String("md") || extension == QLatin1String("markdown") ||
        extension == QLatin1String("txt") || extension == QLatin1String("text"))
        return QStringLiteral("markdown");
    if (extension == QLatin1String("csv"))
        return QStringLiteral("csv");
    if (extension == QLatin1String("xlsx"))
        return QStringLiteral("xlsx");
    if (!document.mimeType)
        return std::nullopt;
    const QString mime = document.mimeType->toLower();
    if (mime == QLatin1String("text/csv") || mime == QLatin1String("application/csv"))
        return QStringLiteral("csv");
    if (mime == QLatin1String("text/markdown") || mime == QLatin1String("text/x-markdown") ||
        mime == QLatin1String("text/plain"))
        return QStringLiteral("markdown");
    if (mime == QLatin1String("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet") ||
        mime == QLatin1String("application/vnd.ms-excel"))
        return QStringLiteral("xlsx");
    return std::nullopt;
}

// The address is copied as it stands and may be absent; bindAndOpenPicked tests it before opening.
// The kind travels along because it can supply the format when the address does not.
BoundArtifact DocumentPickerSheet::toBoundArtifact(const Document &document, const QString &kind)
{
    BoundArtifact artifact;
    artifact.artifactId = document.id;
    artifact.kind = kind;
    artifact.fileName = document.fileName;
    artifact.role = BoundArtifactRole::referenced;
    artifact.downloadUrl = document.url;
    return artifact;
}

// The header, search field, chips and list area have to exist before the first rebuildList, which
// reads the search text and fills m_areaLayout. m_loading is still true at that point, so the
// first build shows the spinner.
DocumentPickerSheet::DocumentPickerSheet(QWidget *parent) : QWidget(parent), m_service(DocumentService::create())
{
    setObjectName(QStringLiteral("documentPickerSheet"));
    setAccessibleName(QStringLiteral("Bring a document into this conversation"));
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    column->setSpacing(AppTheme::space12);

    m_close = DocumentSheetEntry::addHeader(column, this, QStringLiteral("Bring a document into this conversation"),
                                            style.pickerTitle);

    m_search = new PageSearchField(QStringLiteral("Search documents"), {}, style.pickerSearchFill, this);
    // The constructor was given a fixed colour; this callback reads the fill afresh from the style
    // for the theme then in force.
    followTheme(m_search,
                [search = m_search] { search->setFillColor(DocumentsStyle::forWidget(search).pickerSearchFill); });
    m_search->setObjectName(QStringLiteral("documentPickerSearch"));
    m_search->lineEdit()->setAccessibleName(QStringLiteral("Search documents"));
    connect(m_search, &PageSearchField::textChanged, this, &DocumentPickerSheet::rebuildList);
    column->addWidget(m_search);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(kChipGap);
    for (const KindFilter &filter : kindFilters()) {
        auto *chip = new KindChip(filter.label, this);
        connect(chip, &QAbstractButton::clicked, this, [this, kind = filter.kind] { toggleKind(kind); });
        chips->addWidget(chip);
        // Appended in the order of kindFilters, which toggleKind relies on to find the kind of a
        // chip.
        m_chips.append(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    m_area = new QWidget(this);
    m_areaLayout = new QVBoxLayout(m_area);
    m_areaLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_area, 1);

    rebuildList();
    // A QCoro task starts running at once, so load may reach rebuildList before this constructor
    // returns. That is why it comes last, after the widgets are in place.
    runDetached(load(), this, kTag);
}

// Defined here because the header only forward-declares DocumentService, and the unique_ptr needs
// the complete type to delete it.
DocumentPickerSheet::~DocumentPickerSheet() = default;

// m_rowsBox is null while the spinner or a message is shown, which gives an empty list. The rows
// are its direct children, created in display order.
QList<DocumentPickerRow *> DocumentPickerSheet::rows() const
{
    return m_rowsBox ? m_rowsBox->findChildren<DocumentPickerRow *>(Qt::FindDirectChildrenOnly)
                     : QList<DocumentPickerRow *>{};
}

// An empty set means no narrowing by kind, so switching off the last chip brings the other kinds
// back. The cast holds because the constructor puts nothing but KindChip objects into m_chips.
void DocumentPickerSheet::toggleKind(const QString &kind)
{
    if (m_selectedKinds.contains(kind))
        m_selectedKinds.remove(kind);
    else
        m_selectedKinds.insert(kind);
    for (int i = 0; i < m_chips.size(); ++i)
        static_cast<KindChip *>(m_chips.at(i))->setSelected(m_selectedKinds.contains(kindFilters().at(i).kind));
    rebuildList();
}

// Runs once per sheet and ends in one of two ways: m_documents is filled or m_error is set. The
// sheet may be closed during the wait, so the guard is tested before any member is touched, on the
// failure path as well.
QCoro::Task<void> DocumentPickerSheet::load()
{
    QPointer<DocumentPickerSheet> guard(this);
    try {
        auto fetch = m_service->getAvailableDocuments(this, {QStringLiteral("documents"), QStringLiteral("data")},
                                                      PaginationParams{1, pageLimit});
        const QList<Document> documents = co_await std::move(fetch);
        if (!guard)
            co_return;
        m_documents = documents;
    } catch (const std::exception &e) {
        if (!guard)
            co_return;
        m_error = QString::fromUtf8(e.what());
    }
    // Both outcomes meet here. The flag has to fall before the rebuild, which would otherwise put
    // the spinner back.
    m_loading = false;
    rebuildList();
}

// Chooses one view for the list area, in this order: spinner, error, message for an empty result,
// rows. Typing or toggling a chip while the fetch runs therefore shows the spinner again, and the
// narrowing takes effect once the documents arrive.
void DocumentPickerSheet::rebuildList()
{
    // takeAt hands over the layout item but not its widget, so each is disposed of separately;
    // stretches have no widget. deleteLater acts only when control is back in the event loop, and
    // hiding the widget keeps it from showing beside its replacement until then.
    while (QLayoutItem *item = m_areaLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The old widgets are already due for deletion, so these pointers are cleared before any early
    // return; rows and messageText would otherwise hand them out.
    m_rowsBox = nullptr;
    m_message = nullptr;
    m_spinner = nullptr;
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    // Equal stretches above and below keep the text in the vertical middle of the area.
    const auto message = [&](const QString &text, ElidedText::ColorToken colour) {
        m_message = new ElidedText(text, AppTheme::labelMedium(), colour, 0, m_area);
        m_message->setAlignment(Qt::AlignHCenter);
        m_areaLayout->addStretch(1);
        m_areaLayout->addWidget(m_message);
        m_areaLayout->addStretch(1);
    };
    if (m_loading) {
        m_spinner = new CircularLoader(m_area);
        m_spinner->setFixedSize(kSpinner, kSpinner);
        m_spinner->setStrokeWidth(kSpinnerStroke);
        m_spinner->setAccessibleName(QStringLiteral("Loading documents"));
        m_areaLayout->addWidget(m_spinner, 1, Qt::AlignCenter);
        return;
    }
    if (m_error) {
        message(QStringLiteral("Could not load documents.\n") + *m_error, &AppTheme::warningClr);
        return;
    }
    // Trimmed and lowered once, then compared with lowered text: " Plan " becomes "plan" and finds
    // "Q3 Plan.md".
    const QString query = m_search->text().trimmed().toLower();
    QList<QPair<Document, QString>> visible;
    // Selected kinds widen each other, while text and kind narrow together: with CSV and Excel
    // chosen and "sales" typed, a document must be one of the two and have "sales" in its name or
    // summary.
    for (const Document &d : std::as_const(m_documents)) {
        const std::optional<QString> kind = kindOf(d);
        if (!kind)
            continue;
        if (!m_selectedKinds.isEmpty() && !m_selectedKinds.contains(*kind))
            continue;
        if (!query.isEmpty() && !d.fileName.toLower().contains(query) &&
            !(d.summary && d.summary->toLower().contains(query)))
            continue;
        visible.append({d, *kind});
    }
    if (visible.isEmpty()) {
        // A library holding nothing but unsupported documents also ends here, and without text or
        // a kind set it gets the emptyLibrary text.
        const bool narrowed = !m_search->text().isEmpty() || !m_selectedKinds.isEmpty();
        message(narrowed ? noMatches : emptyLibrary, &AppTheme::txtSecondary);
        return;
    }
    auto *scroll = new QScrollArea(m_area);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_rowsBox = new QWidget(scroll);
    auto *rowsLayout = new QVBoxLayout(m_rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(AppTheme::space4);
    for (const auto &[document, kind] : visible) {
        auto *row = new DocumentPickerRow(document, kind, m_rowsBox);
        // The artifact is built now and captured by value, so the click does not depend on
        // m_documents. Outside an overlay there is no entry to finish, and the click has no
        // effect.
        connect(row, &QAbstractButton::clicked, this, [this, artifact = toBoundArtifact(document, kind)] {
            if (OverlayEntry *entry = OverlayEntry::enclosing(this))
                entry->finish(QVariant::fromValue(artifact));
        });
        rowsLayout->addWidget(row);
    }
    // Takes up the height left over, so a few rows stay at the top at their own height.
    rowsLayout->addStretch(1);
    scroll->setWidget(m_rowsBox);
    m_rowsBox->setAutoFillBackground(false); // setWidget turned it on
    m_areaLayout->addWidget(scroll, 1);
    Q_UNUSED(style);
}

void DocumentPickerSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// Without an overlay host for the context the task completes at once and onPicked is not called.
QCoro::Task<void> DocumentPickerSheet::show(QWidget *context, std::function<void(BoundArtifact)> onPicked)
{
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    std::optional<QVariant> chosen;
    {
        // The scope ends with this block, so the sheet no longer counts as a modal when onPicked
        // runs and starts its own work. The result is taken before the push, so the wait is in
        // place before the entry can finish.
        ModalPresenceScope modal;
        auto *entry = new DocumentSheetEntry(false);
        auto *sheet = new DocumentPickerSheet(entry);
        entry->setContent(sheet);
        auto result = entry->result();
        host->push(entry);
        chosen = co_await std::move(result);
    }
    // Closing without a choice yields no BoundArtifact, and the test for one keeps such a result
    // from the callback.
    if (chosen && chosen->canConvert<BoundArtifact>() && onPicked)
        onPicked(chosen->value<BoundArtifact>());
}

// ---- the chat's action ----

QCoro::Task<void> bindAndOpenPicked(QPointer<ArtifactPanelController> panel, QString conversationId,
                                    BoundArtifact artifact)
{
    // The arguments are held by value because this coroutine goes on after its caller has
    // returned. Binding comes before the address is looked at, so a document that cannot be opened
    // yet is bound all the same. An empty id means there is no conversation yet, and the artifact
    // is bound to a new one.
    if (!panel)
        co_return;
    if (!conversationId.isEmpty())
        panel->bindToConversation(conversationId, artifact);
    else
        panel->bindToNewConversation(artifact);
    if (!artifact.downloadUrl || artifact.downloadUrl->isEmpty()) {
        qDebug().noquote() << QStringLiteral("[ChatWidget] picker selection ") + artifact.artifactId +
                                  QStringLiteral(" has no downloadUrl; user will need to tap the chip to open.");
        co_return;
    }
    // Puts the panel into its loading state under the file's name; a failure below has to take it
    // out again with cancelLoading.
    panel->beginLoading(artifact.fileName);
    try {
        std::optional<DocumentFormat> format = DocumentFormatDetector::fromUrl(*artifact.downloadUrl);
        // A signed link often says nothing of the format; the kind the picker read does.
        if (!format)
            format = DocumentFormatDetector::fromKind(artifact.kind);
        ArtifactOpenOptions options;
        options.backendArtifactId = artifact.artifactId;
        if (!conversationId.isEmpty())
            options.openedFromConversationId = conversationId;
        auto opening = panel->openFromUrl(*artifact.downloadUrl, format, artifact.fileName, options);
        co_await std::move(opening);
    } catch (const std::exception &e) {
        // The panel may have been destroyed during the wait, so the QPointer is tested again
        // before the error is reported.
        if (panel)
            panel->cancelLoading(QString::fromUtf8(e.what()));
    }
}

// The returned action may be kept longer than the widget or the panel lives, so it holds both
// through QPointers and does nothing once either is gone.
FloatingComposerSession::PickFromLibraryAction libraryPickAction(QWidget *anchor, ArtifactPanelController &panel,
                                                                 std::function<QString()> conversationId)
{
    QPointer<QWidget> context(anchor);
    QPointer<ArtifactPanelController> target(&panel);
    return std::make_shared<const std::function<void()>>([context, target, conversationId] {
        if (!context || !target)
            return;
        auto onPicked = [target, conversationId](BoundArtifact artifact) {
            // Asked when a document is picked, not when the picker opens, so the artifact goes to
            // the conversation current at that moment. Without a function the id is empty, which
            // leads to a new conversation.
            const QString id = conversationId ? conversationId() : QString();
            runDetached(bindAndOpenPicked(target, id, std::move(artifact)), target.data(), kTag);
        };
        runDetached(DocumentPickerSheet::show(context, std::move(onPicked)), context.data(), kTag);
    });
}

} // namespace solmek
