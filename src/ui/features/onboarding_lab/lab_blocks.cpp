/*
 * Supplies the building blocks of the lab screens: themed texts, painted boxes, glyph tiles, a
 * tappable surface and two mock form fields. Colours and boxes are passed as functions that take
 * the widget, and the paint methods here call them each time, so a repaint picks up the current
 * theme without stored colours. Setters swap the function or value and request that repaint. The
 * fields are boxes with their own layout of texts, and content placed on a tap surface must be
 * made transparent to the pointer after it is built.
 */
#include "features/onboarding_lab/lab_blocks.h"

#include "kit/decorative_glyph.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "kit/svg_asset.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ElegantSurfaceLabel *labText(const QString &text, const TextStyle &style, LabColourFn colour, bool italic,
                             QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(colour), parent);
    label->setWordWrap(true);
    // Inside a button a child would take the button's text role; the lab's texts keep their own.
    label->setForegroundRole(QPalette::WindowText);
    // font() gives a read-only reference, so a copy is slanted and set back; the rest of the style
    // is kept.
    if (italic) {
        QFont f = label->font();
        f.setItalic(true);
        label->setFont(f);
    }
    return label;
}

namespace {

// A lab box groups what it shows (a field, a card, a state) under its name.
QAccessibleInterface *labBoxAccessible(const QString &, QObject *object)
{
    // The cast also accepts classes derived from LabBox, so both field types are exposed as
    // groupings. For any other object the null result leaves the choice to Qt's remaining
    // factories.
    if (auto *box = qobject_cast<LabBox *>(object))
        return new QAccessibleWidget(box, QAccessible::Grouping);
    return nullptr;
}

} // namespace

LabBox::LabBox(LabBoxFn box, QWidget *parent) : QWidget(parent), m_box(std::move(box))
{
    // The initialiser of a function-level static runs once, so the factory is installed with the
    // first box built and later boxes skip it.
    static const bool installed = [] {
        QAccessible::installFactory(&labBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void LabBox::setBox(LabBoxFn box)
{
    m_box = std::move(box);
    update();
}

void LabBox::paintEvent(QPaintEvent *)
{
    // A box without a function paints nothing itself; its children still show.
    if (!m_box)
        return;
    QPainter p(this);
    paintRoundedBox(p, QRectF(rect()), m_box(this));
}

LabGlyphTile::LabGlyphTile(int size, qreal radius, char32_t glyph, int glyphSize, LabColourFn fill, LabColourFn ink,
                           QWidget *parent)
    : QWidget(parent),
      m_radius(radius),
      m_glyph(glyph),
      m_glyphSize(glyphSize),
      m_fill(std::move(fill)),
      m_ink(std::move(ink))
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
}

void LabGlyphTile::setGlyph(char32_t glyph)
{
    m_glyph = glyph;
    update();
}

void LabGlyphTile::setColours(LabColourFn fill, LabColourFn ink)
{
    m_fill = std::move(fill);
    m_ink = std::move(ink);
    update();
}

void LabGlyphTile::setAsset(const QString &asset, int inset)
{
    m_asset = asset;
    m_assetInset = inset;
    update();
}

// Paints the fill first, then either the drawing or the glyph. An asset wins over a glyph, and
// with neither only the fill is seen.
void LabGlyphTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (m_fill)
        paintRoundedBox(p, QRectF(rect()), BoxStyle{.fill = m_fill(this), .radius = m_radius});
    const QColor ink = inkColour();
    if (!m_asset.isEmpty()) {
        // The inset is taken off all four sides: a 44 px tile with an inset of 8 leaves a 28 px
        // square for the drawing.
        SvgAsset::paint(p, QRectF(rect()).adjusted(m_assetInset, m_assetInset, -m_assetInset, -m_assetInset), m_asset,
                        ink);
        return;
    }
    if (m_glyph)
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_glyphSize, ink);
}

LabTapSurface::LabTapSurface(LabBoxFn box, std::function<void()> onTap, QAccessible::Role role, QWidget *parent)
    : KitButton(parent), m_box(std::move(box))
{
    SelectableButtonAccessible::mark(this, role);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // An empty handler is left unconnected, because calling an empty std::function throws. The
    // handler is moved into the connection, which lives as long as this surface.
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

// Records the state, passes it to assistive technology and repaints, but does not alter the box. A
// caller that wants a different look when selected must also call setBox().
void LabTapSurface::setSelectedState(bool selected)
{
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    update();
}

void LabTapSurface::setBox(LabBoxFn box)
{
    m_box = std::move(box);
    update();
}

// Walks the whole subtree, but only as it stands now: a child added later would take presses and
// hover itself, and the surface below it would miss them.
void LabTapSurface::passPointerThroughChildren()
{
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LabTapSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Read once per paint so that the fill, the hover overlay and the focus ring share one radius.
    // The ring comes last and lies over the other two; child widgets are drawn on top of all of
    // them.
    const BoxStyle box = m_box ? m_box(this) : BoxStyle{};
    paintRoundedBox(p, QRectF(rect()), box);
    if (isHovered() && isEnabled())
        paintHoverOverlay(p, box.radius);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), box.radius, this);
}

LabEyebrow::LabEyebrow(const QString &text, QWidget *parent)
    : ElegantSurfaceLabel(text, LabStyle::eyebrow(), LabStyle::accentDeepText, parent)
{
    setObjectName(QStringLiteral("labEyebrow"));
}

LabSectionEyebrow::LabSectionEyebrow(const QString &text, QWidget *parent)
    : ElegantSurfaceLabel(text, LabStyle::sectionEyebrow(), LabStyle::accentDeepText, parent)
{
    setObjectName(QStringLiteral("labSectionEyebrow"));
    setWordWrap(true);
}

namespace {

// Shared by both mock fields, which differ only in their border: 0.12 alpha at 0.5 width when
// prefilled, 0.18 at 0.6 when empty.
BoxStyle fieldBox(const QWidget *w, qreal borderAlpha, qreal borderWidth)
{
    return BoxStyle{.fill = LabStyle::surfaceFill(w),
                    .borderColor = LabStyle::tertiaryAt(borderAlpha, w),
                    .borderWidth = borderWidth,
                    .radius = AppTheme::radiusPicker};
}

} // namespace

LabPrefilledField::LabPrefilledField(const QString &label, const QString &value, const QString &note, QWidget *parent)
    : LabBox([](const QWidget *w) { return fieldBox(w, 0.12, 0.5); }, parent),
      m_label(label),
      m_value(value),
      m_note(note)
{
    setObjectName(QStringLiteral("labPrefilledField"));
    setAccessibleName(label);
    // Joins both texts for a screen reader: a value "Ann" and a note "From your profile" are read
    // as "Ann. From your profile".
    setAccessibleDescription(value + QStringLiteral(". ") + note);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    row->setSpacing(AppTheme::space12);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->addWidget(labText(label, LabStyle::fieldLabel(), LabStyle::accentDeepText));
    column->addSpacing(AppTheme::space4);
    auto *valueText = labText(value, LabStyle::fieldValue(), [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    valueText->setObjectName(QStringLiteral("labFieldValue"));
    column->addWidget(valueText);
    column->addSpacing(AppTheme::space2);
    column->addWidget(labText(
        note, LabStyle::fieldNote(), [](const QWidget *w) { return AppTheme::txtTertiary(w); }, true));
    // The column takes all spare width, which pushes the pencil to the right edge.
    row->addLayout(column, 1);
    // The pencil would open an editor in the real flow; here it does nothing.
    auto *edit = new LabTapSurface({}, {});
    edit->setObjectName(QStringLiteral("labFieldEdit"));
    edit->setAccessibleName(QStringLiteral("Edit ") + label);
    edit->setFixedSize(16, 16);
    auto *pencil = new LabGlyphTile(
        16, 0, Glyph::pencil, 16, {}, [](const QWidget *w) { return AppTheme::txtTertiary(w); }, edit);
    pencil->move(0, 0);
    // Must follow the creation of the pencil, or the tile would cover the whole 16 px button and
    // take its pointer events.
    edit->passPointerThroughChildren();
    row->addWidget(edit, 0, Qt::AlignTop);
}

LabEmptyFormField::LabEmptyFormField(const QString &label, const QString &placeholder, bool multiline, QWidget *parent)
    : LabBox([](const QWidget *w) { return fieldBox(w, 0.18, 0.6); }, parent),
      m_label(label),
      m_placeholder(placeholder),
      m_multiline(multiline)
{
    setObjectName(QStringLiteral("labEmptyFormField"));
    setAccessibleName(label);
    setAccessibleDescription(placeholder);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    column->setSpacing(0);
    column->addWidget(labText(label, LabStyle::fieldLabel(), LabStyle::accentDeepText));
    // A multiline field gets space4 more above its placeholder and, at the end, the same below it,
    // so the text stays evenly padded.
    column->addSpacing(AppTheme::space6 + (multiline ? AppTheme::space4 : 0));
    // maxPlaceholderLines() reads m_multiline, which the initialiser list has already set by now.
    auto *text = new ElidedText(placeholder, LabStyle::placeholder(), &AppTheme::txtTertiary, maxPlaceholderLines());
    text->setObjectName(QStringLiteral("labPlaceholder"));
    text->setItalic(true);
    column->addWidget(text);
    if (multiline)
        column->addSpacing(AppTheme::space4);
}

} // namespace solmek
