#include "features/documents/document_card.h"

#include "features/documents/documents_style.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kBadgeGlyph = 14;
constexpr int kPanelGlyph = 16;
constexpr int kErrorGlyph = 14;
constexpr int kSkeletonHeight = 112;
constexpr int kSkeletonTitle = 220;
constexpr int kSkeletonBar = 12;

DocumentsStyle::Badge badgeColours(DocumentStatus status, const QWidget *w)
{
    const DocumentsStyle style = DocumentsStyle::forWidget(w);
    switch (status) {
    case DocumentStatus::ready: return style.ready;
    case DocumentStatus::processing: return style.processing;
    case DocumentStatus::failed: return style.failed;
    case DocumentStatus::queued: return style.queued;
    }
    // Reached only by a value outside the four named ones, which then gets the queued colours.
    // badgeText and glyph fall back to queued too, so the three switches have to change together.
    return style.queued;
}

// The bordered surface of a card and of its loading stand-in; the box it drew.
QRectF paintCardFrame(QPainter &p, const QWidget *card, const DocumentsStyle &style)
{
    p.setRenderHint(QPainter::Antialiasing);
    // A 1 px pen is centred on its path, so the box is pulled in by half a pixel to keep the
    // border inside the widget. At 300 px wide the path runs from 0.5 to 299.5 and the stroke
    // covers 0 to 300.
    const QRectF box = QRectF(card->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(style.cardBorder, 1));
    p.setBrush(style.cardFill);
    p.drawRoundedRect(box, AppTheme::radiusCard, AppTheme::radiusCard);
    return box;
}

// One glyph of the icon font, drawn at its size in a colour read at paint time.
class GlyphMark : public QWidget {
public:
    using Ink = std::function<QColor(const QWidget *)>;
    GlyphMark(char32_t glyph, int size, Ink ink, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_ink(std::move(ink))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The ink is called on each paint without a check, so a GlyphMark must be given a
        // callable; an empty std::function would throw here.
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_ink(this));
    }

private:
    char32_t m_glyph;
    int m_size;
    Ink m_ink;
};

// A failed document's error: an alert glyph and the text, on the error tint.
class ErrorBox : public QWidget {
public:
    ErrorBox(const QString &error, QWidget *parent) : QWidget(parent)
    {
        const DocumentsStyle style = DocumentsStyle::forWidget(this);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space8, AppTheme::space6, AppTheme::space8, AppTheme::space6);
        row->setSpacing(AppTheme::space6);
        // Top alignment keeps the glyph at the start of the error when the text is taller than the
        // glyph.
        row->addWidget(new GlyphMark(
                           Glyph::circleAlert, kErrorGlyph,
                           [](const QWidget *w) { return DocumentsStyle::forWidget(w).errorInk; }, this),
                       0, Qt::AlignTop);
        m_text = new ElidedText(error, style.cardMeta, nullptr, 2, this);
        m_text->setColor(style.errorInk);
        row->addWidget(m_text, 1);
    }
    ElidedText *text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(DocumentsStyle::forWidget(this).errorFill);
        p.drawRoundedRect(QRectF(rect()), AppTheme::radiusControl, AppTheme::radiusControl);
    }

private:
    ElidedText *m_text = nullptr;
};

// The library's document picture, tinted in the secondary text colour.
class EmptyPicture : public QWidget {
public:
    explicit EmptyPicture(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(DocumentsEmptyState::pictureSize, DocumentsEmptyState::pictureSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SvgAsset::paint(p, QRectF(rect()), QStringLiteral("assets/icons/document.svg"),
                        DocumentsStyle::forWidget(this).emptyIcon);
    }
};

} // namespace

// ---- the status badge ----

DocumentStatusBadge::DocumentStatusBadge(DocumentStatus status, QWidget *parent) : QWidget(parent), m_status(status)
{
    setObjectName(QStringLiteral("documentStatusBadge"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space8, AppTheme::space2, AppTheme::space8, AppTheme::space2);
    row->setSpacing(AppTheme::space4);
    // The lambda outlives this constructor inside the GlyphMark, so it captures the status by
    // value; a reference to the parameter would dangle by the first paint.
    row->addWidget(new GlyphMark(
        glyph(status), kBadgeGlyph, [status](const QWidget *w) { return badgeColours(status, w).ink; }, this));
    m_text = new ElidedText(badgeText(status), DocumentsStyle::forWidget(this).badgeText, nullptr, 1, this);
    m_text->setColor(badgeColours(status, this).ink);
    row->addWidget(m_text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString DocumentStatusBadge::badgeText(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return QStringLiteral("READY");
    case DocumentStatus::processing: return QStringLiteral("PROCESSING");
    case DocumentStatus::failed: return QStringLiteral("FAILED");
    case DocumentStatus::queued: return QStringLiteral("QUEUED");
    }
    return QStringLiteral("QUEUED");
}

char32_t DocumentStatusBadge::glyph(DocumentStatus status)
{
    switch (status) {
    case DocumentStatus::ready: return Glyph::circleCheckBig;
    case DocumentStatus::processing: return Glyph::refreshCw;
    case DocumentStatus::failed: return Glyph::circleAlert;
    case DocumentStatus::queued: return Glyph::clock;
    }
    return Glyph::clock;
}

QSize DocumentStatusBadge::sizeHint() const { return layout()->sizeHint(); }

void DocumentStatusBadge::paintEvent(QPaintEvent *)
{
    const DocumentsStyle::Badge colours = badgeColours(m_status, this);
    // Qt paints a child after its parent, so the label receives its ink here before it draws, and
    // it matches the fill and border of the same pass.
    m_text->setColor(colours.ink);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colours.border, 1));
    p.setBrush(colours.fill);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius gives fully round ends: a badge 20 px high has a 19 px box and a
    // 9.5 px radius.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// ---- the card ----

DocumentCard::DocumentCard(Document document, bool panelSupported, std::function<void()> onTap, QWidget *parent)
    : KitButton(parent), m_document(std::move(document))
{
    // The parameter was moved into m_document by the initialiser list, so everything below must
    // read the member.
    setObjectName(QStringLiteral("documentCard"));
    setAccessibleName(m_document.fileName);
    setAccessibleDescription(m_document.formattedCreatedAt());
    const DocumentsStyle style = DocumentsStyle::forWidget(this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    column->setSpacing(AppTheme::space8);

    auto *head = new QHBoxLayout;
    head->setSpacing(AppTheme::space8);
    auto *name = new ElidedText(m_document.fileName, style.cardTitle, &AppTheme::txtPrimary, 1, this);
    // The name takes all the spare width, which pushes the hint and the badge to the right edge.
    head->addWidget(name, 1);
    if (panelSupported) {
        // GlyphMark handles no mouse events, so a press on the hint passes on to the card and
        // counts as a click on it.
        m_panelHint = new GlyphMark(Glyph::panelRightOpen, kPanelGlyph, &AppTheme::txtTertiary, this);
        m_panelHint->setToolTip(QStringLiteral("Open in panel"));
        head->addWidget(m_panelHint, 0, Qt::AlignVCenter);
    }
    m_badge = new DocumentStatusBadge(m_document.status, this);
    head->addWidget(m_badge, 0, Qt::AlignVCenter);
    column->addLayout(head);

    // An empty string counts as no text, so a blank description alone adds no row. A blank
    // description with a summary of "Lease terms" does add one, filled from descriptionPreview.
    const bool described = (m_document.description && !m_document.description->isEmpty()) ||
                           (m_document.summary && !m_document.summary->isEmpty());
    if (described) {
        m_description =
            new ElidedText(m_document.descriptionPreview(), style.cardDescription, &AppTheme::txtSecondary, 2, this);
        column->addWidget(m_description);
    }

    auto *foot = new QHBoxLayout;
    foot->setSpacing(AppTheme::space6);
    // mid clamps to the list's length, so a document with fewer than maxTags tags, or none, is
    // handled without a check.
    for (const QString &tag : m_document.tags.mid(0, maxTags)) {
        auto *pill = new ElegantTagChip(tag, this);
        m_tags.append(pill->text());
        foot->addWidget(pill, 0, Qt::AlignBottom);
    }
    // The stretch keeps the facts at the right edge even when there are no tags.
    foot->addStretch(1);
    auto *facts = new QVBoxLayout;
    facts->setSpacing(0);
    if (m_document.size) {
        m_size = new ElidedText(m_document.formattedSize(), style.cardMeta, &AppTheme::txtTertiary, 1, this);
        m_size->setAlignment(Qt::AlignRight);
        facts->addWidget(m_size);
    }
    m_age = new ElidedText(m_document.formattedCreatedAt(), style.cardMeta, &AppTheme::txtTertiary, 1, this);
    m_age->setAlignment(Qt::AlignRight);
    facts->addWidget(m_age);
    foot->addLayout(facts);
    column->addLayout(foot);

    // All three conditions are needed: an error text left on a document with another status is not
    // shown, and a failed document without a text gets no empty box.
    if (m_document.status == DocumentStatus::failed && m_document.error && !m_document.error->isEmpty()) {
        auto *box = new ErrorBox(*m_document.error, this);
        m_error = box->text();
        column->addWidget(box);
    }

    // The test must come before the move into the lambda. Without a handler nothing is connected,
    // so the lambda never calls an empty function. With the card as context, the connection ends
    // when the card is destroyed.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

// The height comes from the rows the constructor added, so a card without a description or an
// error is shorter.
int DocumentCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSize DocumentCard::sizeHint() const { return layout()->totalSizeHint(); }

void DocumentCard::paintEvent(QPaintEvent *)
{
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    QPainter p(this);
    const QRectF box = paintCardFrame(p, this, style);
    // isDown keeps the tint while the card is held from the keyboard, when the pointer may be
    // elsewhere. The tint goes over the finished frame but under the child widgets, which paint
    // later.
    if (isHovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(style.cardHover);
        p.drawRoundedRect(box, AppTheme::radiusCard, AppTheme::radiusCard);
    }
    // Drawn last so that the tint cannot cover it, and around the full widget instead of the inset
    // box.
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusCard, this);
}

// ---- loading and empty ----

DocumentCardSkeleton::DocumentCardSkeleton(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Loading"));
}

QSize DocumentCardSkeleton::sizeHint() const { return {kSkeletonTitle, kSkeletonHeight}; }

void DocumentCardSkeleton::paintEvent(QPaintEvent *)
{
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    QPainter p(this);
    paintCardFrame(p, this, style);
    // paintCardFrame leaves its border pen set on the painter; without this reset each bar would
    // be outlined.
    p.setPen(Qt::NoPen);
    const qreal inset = AppTheme::space16;
    // Clamped because a very narrow widget would give a negative width: 20 px with a 16 px inset
    // on both sides comes to -12.
    const qreal inner = std::max<qreal>(0, width() - 2 * inset);
    const qreal radius = AppTheme::radiusSmall;
    p.setBrush(style.skeletonTitleBar);
    // The title bar is 220 px wide at most and shrinks with the card: an inner width of 400 gives
    // 220, one of 150 gives 150.
    p.drawRoundedRect(QRectF(inset, inset, std::min<qreal>(kSkeletonTitle, inner), kSkeletonBar + 4), radius, radius);
    p.setBrush(style.skeletonLineBar);
    p.drawRoundedRect(QRectF(inset, inset + 28, inner, kSkeletonBar), radius, radius);
    p.drawRoundedRect(QRectF(inset, inset + 48, inner * 0.7, kSkeletonBar), radius, radius);
    // Placed from the bottom edge, while the bars above are placed from the top. With a 16 px
    // inset and the hinted height of 112, the last line ends at 76 and this bar starts at 84.
    // Below a height of 104 the two would overlap.
    p.drawRoundedRect(QRectF(inset, height() - inset - kSkeletonBar, inner * 0.25, kSkeletonBar), radius, radius);
}

DocumentsEmptyState::DocumentsEmptyState(const QString &title, const QString &line, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("documentsEmptyState"));
    const DocumentsStyle style = DocumentsStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(AppTheme::space8);
    // The stretches share spare height one to two, so the block sits above the middle: 300 px
    // spare leaves 100 above and 200 below.
    column->addStretch(1);
    auto *drawn = new EmptyPicture(this);
    column->addWidget(drawn, 0, Qt::AlignHCenter);
    // Comes on top of the column's own spacing, setting the picture further from the title than
    // the title is from the line.
    column->addSpacing(AppTheme::space8);
    m_title = new ElidedText(title, style.emptyTitle, &AppTheme::txtPrimary, 0, this);
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    m_line = new ElidedText(line, style.emptyLine, &AppTheme::txtSecondary, 0, this);
    m_line->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_line);
    column->addStretch(2);
}

} // namespace solmek
