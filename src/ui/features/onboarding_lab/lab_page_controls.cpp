/*
 * Builds the lab page's top controls: a persona pill, a two-way mode toggle and a wrapping row of
 * step chips with a hint. Taps are passed on through the callbacks given at construction, while
 * the setters restyle the controls and don't call those callbacks. The owner of the page state
 * therefore has to feed a new value back through setPersona, setMode or setCurrent. The
 * constructors of the pill, the segments, the chips and the picker finish by calling their own
 * setter, so first display and later updates share one path.
 */
#include "features/onboarding_lab/lab_page_controls.h"

#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// These sizes are shared by StepChip's layout and its painting, which have to agree: the circle
// spans x from 4 to 22, and after the gap of 8 the label starts at 4 + 18 + 8 = 30.
constexpr int kChipCircle = 18;
constexpr int kChipPadLeft = 4;
constexpr int kChipPadRight = 12;
constexpr int kChipGap = 8;
constexpr int kChipHeight = 28;

char32_t personaGlyph(const Persona &p) { return p.isIndividual ? Glyph::user : Glyph::building2; }

// Returns a function and not a colour, so the colour is looked up for the widget at the time of
// the call and isn't frozen when the control is built.
LabColourFn tertiary()
{
    return [](const QWidget *w) { return AppTheme::txtTertiary(w); };
}

} // namespace

// ---- PersonaPill

PersonaPill::PersonaPill(const Persona &persona, std::function<void()> onTap, QWidget *parent)
    : LabTapSurface(
          [](const QWidget *w) {
              return BoxStyle{.fill = AppTheme::bgCard(w),
                              .borderColor = LabStyle::tertiaryAt(0.18, w),
                              .borderWidth = 0.6,
                              .radius = 999};
          },
          std::move(onTap), QAccessible::Button, parent)
{
    setObjectName(QStringLiteral("labPersonaPill"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space6, AppTheme::space6, AppTheme::space12, AppTheme::space6);
    row->setSpacing(AppTheme::space8);
    m_glyph = new LabGlyphTile(
        22, 11, personaGlyph(persona), 12, [](const QWidget *) { return withAlpha(LabStyle::accent(), 0.14); },
        LabStyle::accentDeepText);
    row->addWidget(m_glyph);
    auto *caption = labText(QStringLiteral("Rendering as:"), LabStyle::pillCaption(), tertiary());
    caption->setWordWrap(false);
    row->addWidget(caption);
    m_label = labText(persona.label, LabStyle::pillLabel(), [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    m_label->setWordWrap(false);
    row->addWidget(m_label);
    row->addWidget(new LabGlyphTile(14, 0, Glyph::chevronDown, 14, {}, tertiary()));
    passPointerThroughChildren();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Repeats the glyph and label set above but also fills in the button text and accessible name,
    // which are set nowhere else.
    setPersona(persona);
}

void PersonaPill::setPersona(const Persona &persona)
{
    m_glyph->setGlyph(personaGlyph(persona));
    m_label->setText(persona.label);
    // The visible words sit in two child labels, so the surface itself is given the joined
    // sentence, which also becomes its accessible name.
    setText(QStringLiteral("Rendering as: ") + persona.label);
    setAccessibleName(text());
    // The size policy is fixed, so a longer or shorter persona label needs the parent layout to
    // ask for the size hint again.
    updateGeometry();
}

QString PersonaPill::labelText() const { return m_label->text(); }

// ---- ModeSegment, ModeToggle

ModeSegment::ModeSegment(const QString &label, char32_t icon, bool selected, std::function<void()> onTap,
                         QWidget *parent)
    : LabTapSurface({}, std::move(onTap), QAccessible::RadioButton, parent)
{
    setText(label);
    setAccessibleName(label);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
    row->setSpacing(AppTheme::space6);
    m_icon = new LabGlyphTile(14, 0, icon, 14, {}, tertiary());
    row->addWidget(m_icon);
    m_label = labText(label, LabStyle::segmentLabel(), tertiary());
    m_label->setWordWrap(false);
    row->addWidget(m_label);
    passPointerThroughChildren();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSelected(selected);
}

void ModeSegment::setSelected(bool selected)
{
    setSelectedState(selected);
    // The lambda holds its own copy of selected, so a change of state needs a new box function.
    // Unselected, only the radius is set, and the toggle's own pill shows behind the segment.
    setBox([selected](const QWidget *) {
        if (!selected)
            return BoxStyle{.radius = 999};
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.12),
                        .borderColor = withAlpha(LabStyle::accent(), 0.40),
                        .borderWidth = 0.8,
                        .radius = 999};
    });
    // Unselected, the icon takes the tertiary colour and the label the secondary one; selected,
    // both take the same accent ink.
    const LabColourFn ink = selected ? LabColourFn(LabStyle::accentDeepText) : tertiary();
    m_icon->setColours({}, ink);
    m_label->setColorFn(selected ? LabColourFn(LabStyle::accentDeepText)
                                 : LabColourFn([](const QWidget *w) { return AppTheme::txtSecondary(w); }));
}

ModeToggle::ModeToggle(OnboardingMode mode, std::function<void(OnboardingMode)> onChanged, QWidget *parent)
    : LabBox(
          [](const QWidget *w) {
              return BoxStyle{.fill = AppTheme::bgCard(w),
                              .borderColor = LabStyle::tertiaryAt(0.18, w),
                              .borderWidth = 0.6,
                              .radius = 999};
          },
          parent)
{
    setObjectName(QStringLiteral("labModeToggle"));
    setAccessibleName(QStringLiteral("Mode"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space4);
    row->setSpacing(AppTheme::space2);
    // The segment has no parent yet; adding it to the row below hands it to the toggle. The
    // callback is called without a check, so onChanged must not be empty.
    m_fresh = new ModeSegment(QStringLiteral("Fresh onboarding"), Glyph::sparkles, mode == OnboardingMode::fresh,
                              [onChanged] { onChanged(OnboardingMode::fresh); });
    m_fresh->setObjectName(QStringLiteral("labMode:fresh"));
    m_reonboarding =
        new ModeSegment(QStringLiteral("Reonboarding"), Glyph::refreshCw, mode == OnboardingMode::reonboarding,
                        [onChanged] { onChanged(OnboardingMode::reonboarding); });
    m_reonboarding->setObjectName(QStringLiteral("labMode:reonboarding"));
    row->addWidget(m_fresh);
    row->addWidget(m_reonboarding);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ModeToggle::setMode(OnboardingMode mode)
{
    // Both segments are set from the one mode, so exactly one is selected for either of the two
    // modes.
    m_fresh->setSelected(mode == OnboardingMode::fresh);
    m_reonboarding->setSelected(mode == OnboardingMode::reonboarding);
}

ModeSegment *ModeToggle::segment(OnboardingMode mode) const
{
    return mode == OnboardingMode::fresh ? m_fresh : m_reonboarding;
}

// ---- StepChip, StepPicker

StepChip::StepChip(int number, const QString &label, bool selected, std::function<void()> onTap, QWidget *parent)
    : LabTapSurface({}, std::move(onTap), QAccessible::Button, parent), m_number(number)
{
    setObjectName(QStringLiteral("labStepChip:%1").arg(number));
    setText(label);
    // The label is appended after arg() has run, so a "%1" inside a label stays as written.
    setAccessibleName(QStringLiteral("Step %1: ").arg(number) + label);
    auto *row = new QHBoxLayout(this);
    // The left margin of 30 keeps the label clear of the circle, which is painted and so takes no
    // space in the layout.
    row->setContentsMargins(kChipPadLeft + kChipCircle + kChipGap, 0, kChipPadRight, 0);
    m_label = labText(label, LabStyle::chipLabel(), [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    m_label->setWordWrap(false);
    row->addWidget(m_label);
    passPointerThroughChildren();
    setFixedHeight(kChipHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSelected(selected);
}

void StepChip::setSelected(bool selected)
{
    setSelectedState(selected);
    setBox([selected](const QWidget *w) {
        if (selected)
            return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.12),
                            .borderColor = withAlpha(LabStyle::accent(), 0.40),
                            .borderWidth = 0.8,
                            .radius = 999};
        return BoxStyle{.fill = AppTheme::bgCard(w),
                        .borderColor = LabStyle::tertiaryAt(0.18, w),
                        .borderWidth = 0.6,
                        .radius = 999};
    });
    m_label->setTextStyle(selected ? LabStyle::chipLabelSelected() : LabStyle::chipLabel());
    m_label->setColorFn(selected ? LabColourFn(LabStyle::accentDeepText)
                                 : LabColourFn([](const QWidget *w) { return AppTheme::txtPrimary(w); }));
    // The selected text style can have another width than the plain one, so the layout has to
    // measure the chip again.
    updateGeometry();
}

void StepChip::paintEvent(QPaintEvent *event)
{
    // The base paints first so that its box doesn't cover the circle and number drawn next.
    LabTapSurface::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: with a height of 28 the top is (28 - 18) / 2 = 5.
    const QRectF circle(kChipPadLeft, (height() - kChipCircle) / 2.0, kChipCircle, kChipCircle);
    p.setPen(Qt::NoPen);
    p.setBrush(isSelected() ? LabStyle::accentDeep() : LabStyle::tertiaryAt(0.8, this));
    p.drawEllipse(circle);
    p.setFont(LabStyle::chipNumber().font());
    p.setPen(AppTheme::onAccent());
    p.drawText(circle, Qt::AlignCenter, QString::number(m_number));
}

StepPicker::StepPicker(const QList<LabStep> &steps, int current, std::function<void(int)> onChanged, QWidget *parent)
    : QWidget(parent), m_steps(steps)
{
    setObjectName(QStringLiteral("labStepPicker"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *chips = new QWidget;
    auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8, Qt::AlignLeft);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < steps.size(); ++i) {
        // Chips show numbers from 1 while the callback reports indexes from 0, so chip 3 reports
        // 2. Capturing i by value gives each chip its own index.
        auto *chip = new StepChip(i + 1, steps.at(i).label, i == current, [onChanged, i] { onChanged(i); });
        wrap->addWidget(chip);
        m_chips << chip;
    }
    column->addWidget(chips);
    column->addSpacing(AppTheme::space12);
    m_hint = labText({}, LabStyle::hint(), tertiary(), true);
    m_hint->setObjectName(QStringLiteral("labStepHint"));
    column->addWidget(m_hint);
    // Has to come last, since it writes to m_hint and walks m_chips.
    setCurrent(current);
}

void StepPicker::setCurrent(int index)
{
    // Walks all the chips, so the earlier selection is cleared without being remembered.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setSelected(i == index);
    // An index out of range, such as -1, leaves no chip selected and the hint empty.
    m_hint->setText(index >= 0 && index < m_steps.size() ? m_steps.at(index).hint : QString());
}

QString StepPicker::hintText() const { return m_hint->text(); }

} // namespace solmek
