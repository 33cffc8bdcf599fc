/*
 * Shows a note as a card that acts as one button, and a shimmering placeholder with the same
 * padding and outline. NoteCard builds its texts, tags and marker once from the note; later only
 * the selection changes, through setSelectionState(), and painting reads it back. The m_hold timer
 * sorts presses: a release before it fires goes on to KitButton, while a longer hold emits
 * selectRequested() and its release is swallowed. The skeleton card recomputes the widths of two
 * of its bars whenever it is shown or resized.
 */
#include "features/notes/note_card.h"

#include "features/notes/notes_style.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/elided_text.h"
#include "kit/shimmer_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStyleHints>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kLockGlyph = 14;
constexpr int kMarker = 18;

// A glyph drawn at paint time in a colour of the notes style.
class NoteGlyph : public QWidget {
public:
    using Ink = QColor (*)(const QWidget *);
    // The glyph and its colour are functions asked at each paint, so a repaint is enough to show a
    // new selection state or theme.
    NoteGlyph(std::function<char32_t()> glyph, int size, Ink ink, QWidget *parent)
        : QWidget(parent), m_glyph(std::move(glyph)), m_size(size), m_ink(ink)
    {
        setFixedSize(size, size);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        LucideIcon::paint(p, QRectF(rect()), m_glyph(), m_size, m_ink(this));
    }

private:
    std::function<char32_t()> m_glyph;
    int m_size;
    Ink m_ink;
};

QString accessibleNameOf(const Note &note)
{
    // An untitled private note is announced as "Untitled note, private".
    const QString title = note.title.isEmpty() ? QStringLiteral("Untitled note") : note.title;
    return note.isPrivate ? title + QStringLiteral(", private") : title;
}

} // namespace

// Mouse events pass through the pill, so a press on it reaches the widget beneath.
QWidget *NoteCard::tagPill(const QString &tag, QWidget *parent)
{
    auto *pill = new ElegantTagChip(tag, parent);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    return pill;
}

NoteCard::NoteCard(Note note, QWidget *parent) : KitButton(parent), m_note(std::move(note))
{
    setObjectName(QStringLiteral("noteCard"));
    setAccessibleName(accessibleNameOf(m_note));
    setAccessibleDescription(m_note.contentPreview());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    const NotesStyle style = NotesStyle::forWidget(this);

    m_hold.setSingleShot(true);
    // Uses the platform's own press-and-hold time, read once when the card is built.
    m_hold.setInterval(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    // Fires while the button is still down. m_held is set before the signal goes out, so the
    // release that follows is recognised whatever the receiver does.
    connect(&m_hold, &QTimer::timeout, this, [this] {
        m_held = true;
        setDown(false);
        Q_EMIT selectRequested();
    });

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    outer->setSpacing(AppTheme::space12);
    // Capturing this is sound because the marker is a child of the card and is destroyed with it.
    m_marker = new NoteGlyph([this] { return m_selected ? Glyph::circleCheck : Glyph::circle; }, kMarker,
                             [](const QWidget *w) { return NotesStyle::forWidget(w).marker; }, this);
    m_marker->hide();
    outer->addWidget(m_marker, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space6);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space6);
    auto *title = new ElidedText(m_note.title, style.cardTitle, AppTheme::txtPrimary, 1, this);
    title->setObjectName(QStringLiteral("noteCardTitle"));
    titleRow->addWidget(title, 1);
    if (m_note.isPrivate) {
        auto *lock = new NoteGlyph([] { return Glyph::lock; }, kLockGlyph,
                                   [](const QWidget *w) { return NotesStyle::forWidget(w).lockInk; }, this);
        lock->setObjectName(QStringLiteral("noteCardLock"));
        titleRow->addWidget(lock);
    }
    column->addLayout(titleRow);
    auto *preview = new ElidedText(m_note.contentPreview(), style.cardPreview, AppTheme::txtSecondary, 2, this);
    preview->setObjectName(QStringLiteral("noteCardPreview"));
    column->addWidget(preview);

    auto *meta = new QHBoxLayout;
    meta->setSpacing(AppTheme::space6);
    // mid() copes with a list shorter than maxTags; without tags the row holds just the stretch
    // and the age at its right end.
    for (const QString &tag : m_note.tags.mid(0, maxTags)) {
        auto *pill = new ElegantTagChip(tag, this);
        m_tags.append(pill->text());
        meta->addWidget(pill);
    }
    meta->addStretch(1);
    auto *age = new ElidedText(m_note.formattedCreatedAt(), style.cardMeta, AppTheme::txtTertiary, 1, this);
    age->setObjectName(QStringLiteral("noteCardAge"));
    meta->addWidget(age);
    column->addLayout(meta);
    outer->addLayout(column, 1);
    // Has to come after the last child is made, since findChildren() sees only widgets that exist
    // now, at any depth. One added later could take presses itself, and m_hold would not start.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Asks the layout, because the preview can wrap to a second line in a narrow card and so the
// height depends on the width.
int NoteCard::heightForWidth(int width) const { return layout()->totalHeightForWidth(width); }

QSize NoteCard::sizeHint() const { return layout()->totalSizeHint(); }

void NoteCard::setSelectionState(bool selectionMode, bool selected)
{
    m_selectionMode = selectionMode;
    // Selected counts only in selection mode: (false, true) stores false, so leaving the mode also
    // drops the tint.
    m_selected = selectionMode && selected;
    // Must precede setChecked(), which does nothing on a button that isn't checkable.
    setCheckable(selectionMode);
    setChecked(m_selected);
    m_marker->setVisible(selectionMode);
    // Repaints the marker along with the card; its glyph depends on m_selected but it isn't told
    // of the change.
    update();
}

void NoteCard::paintEvent(QPaintEvent *)
{
    const NotesStyle style = NotesStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen 1 wide is centred on its path. In a card 200 wide the path runs from 0.5 to 199.5, so
    // the line covers 0 to 200 and isn't cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_selected ? style.selectedBorder : style.cardBorder, 1));
    p.setBrush(style.cardFill);
    p.drawRoundedRect(box, AppTheme::radiusCard, AppTheme::radiusCard);
    // The tint is laid over the normal fill, not put in its place, so a translucent selectedFill
    // still shows the card colour.
    if (m_selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(style.selectedFill);
        p.drawRoundedRect(box, AppTheme::radiusCard, AppTheme::radiusCard);
    }
    paintHoverOverlay(p, AppTheme::radiusCard);
}

void NoteCard::mousePressEvent(QMouseEvent *event)
{
    // Forgets a hold left from an earlier press. Only the left button starts the timer; a right
    // press is left to the context menu.
    m_held = false;
    if (event->button() == Qt::LeftButton)
        m_hold.start();
    KitButton::mousePressEvent(event);
}

void NoteCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped before anything else, so that a short tap can't turn into a selection after the
    // finger is up.
    m_hold.stop();
    if (m_held) {
        // The hold already selected it; the release is no tap.
        m_held = false;
        // KitButton never hears of this release, so the pressed state is cleared here.
        setDown(false);
        event->accept();
        return;
    }
    KitButton::mouseReleaseEvent(event);
}

// A second way to the same signal as the hold.
void NoteCard::contextMenuEvent(QContextMenuEvent *event)
{
    ElegantPopupItem select;
    select.value = QStringLiteral("select");
    select.label = QStringLiteral("Select");
    select.icon = Glyph::circleCheck;
    // The answer comes through a callback, and the card may be destroyed before it runs; the
    // choice is then ignored, as is an invalid value.
    QPointer<NoteCard> guard(this);
    showElegantPopup(this, {select}, std::function<void(const QVariant &)>([guard](const QVariant &value) {
                         if (guard && value.isValid())
                             Q_EMIT guard->selectRequested();
                     }));
    event->accept();
}

NoteSkeletonCard::NoteSkeletonCard(QWidget *parent) : QWidget(parent)
{
    using S = NotesStyle;
    setObjectName(QStringLiteral("noteSkeletonCard"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    column->setSpacing(AppTheme::space8);
    // Width 0 is only a start: followWindowWidth() sets the real one for this bar and m_second.
    m_title = new ShimmerLoader(0.0, S::skeletonTitleHeight);
    column->addWidget(m_title, 0, Qt::AlignLeft);
    column->addWidget(new ShimmerLoader(std::nullopt, S::skeletonLineHeight));
    m_second = new ShimmerLoader(0.0, S::skeletonLineHeight);
    column->addWidget(m_second, 0, Qt::AlignLeft);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppTheme::space6);
    for (int i = 0; i < 2; ++i)
        chips->addWidget(
            new ShimmerLoader(qreal(S::skeletonChipWidth), S::skeletonChipHeight, S::skeletonChipHeight / 2.0));
    chips->addStretch(1);
    column->addLayout(chips);
}

// The returned widget has no parent, so the caller must take ownership. The stretch at the end
// keeps the cards at the top.
QWidget *NoteSkeletonCard::column()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("noteSkeleton"));
    auto *rows = new QVBoxLayout(view);
    rows->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, 0);
    rows->setSpacing(AppTheme::space12);
    for (int i = 0; i < NotesStyle::skeletonCards; ++i)
        rows->addWidget(new NoteSkeletonCard(view));
    rows->addStretch(1);
    return view;
}

void NoteSkeletonCard::paintEvent(QPaintEvent *)
{
    const NotesStyle style = NotesStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(style.cardBorder, 1));
    p.setBrush(style.cardFill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusCard, AppTheme::radiusCard);
}

void NoteSkeletonCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWindowWidth();
}

void NoteSkeletonCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Needed besides the resize, because the card may have been put in another window since, and
    // window() then gives a different width.
    followWindowWidth();
}

void NoteSkeletonCard::followWindowWidth()
{
    // The second line follows the window, but never runs past the card.
    const QMargins margins = layout()->contentsMargins();
    // A card narrower than its margins, as it can be before it is laid out, gives 0 and not a
    // negative width.
    const int room = std::max(0, width() - margins.left() - margins.right());
    const int windowWidth = window() ? window()->width() : width();
    m_title->setShimmerWidth(qreal(int(room * NotesStyle::skeletonTitleFraction)));
    // With a room of 300 and a window share of 500 the line gets 300; with a share of 200 it gets
    // 200.
    m_second->setShimmerWidth(qreal(std::min(room, int(windowWidth * NotesStyle::skeletonSecondLineFraction))));
}

} // namespace solmek
