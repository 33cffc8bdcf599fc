/*
 * Lays out a profile for confirmation as four titled sections, filled from the fixture found by
 * the persona's id and role line. Small builder functions make the headers, boxes and chips, and
 * the constructor passes finished fields to a local section helper that stacks them with the right
 * gaps. Data flows one way, from the fixture into the labels, and nothing is stored for later.
 * Colours are handed over as functions of the widget, not as fixed values, so they can be worked
 * out for the widget being drawn.
 */
#include "features/onboarding_lab/lab_step_05_profile.h"

#include "features/onboarding_lab/lab_continue_button.h"
#include "features/onboarding_lab/lab_profile_fixture.h"
#include "features/onboarding_lab/lab_research_style.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek {

namespace {

// These are passed by name, uncalled, wherever a label or glyph wants a colour function.
QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor tertiaryText(const QWidget *w) { return AppTheme::txtTertiary(w); }

// A section's glyph and label.
QWidget *sectionHeader(char32_t glyph, const QString &label)
{
    auto *box = new QWidget;
    box->setObjectName(u"labProfileSection"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    row->addWidget(new LabGlyphTile(18, 0, glyph, 18, {}, secondaryText), 0, Qt::AlignVCenter);
    auto *text = labText(label, LabResearchStyle::sectionTitle(), primaryText);
    text->setAccessibleName(label);
    row->addWidget(text, 1);
    return box;
}

// The box of the voice sample and the pillars.
LabBox *sampleBox()
{
    return new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = LabStyle::surfaceFill(w),
                        .borderColor = LabStyle::tertiaryAt(0.12, w),
                        .borderWidth = 0.5,
                        .radius = AppTheme::radiusPicker};
    });
}

// The edit pencil at a box's top right: an editor in the real flow, nothing here.
QWidget *editGlyph(const QString &what)
{
    // The surface gets neither a style nor an action.
    auto *edit = new LabTapSurface({}, {});
    edit->setObjectName(u"labProfileEdit"_s);
    edit->setAccessibleName(u"Edit "_s + what);
    edit->setFixedSize(16, 16);
    // There is no layout in this small surface: the glyph is given its parent directly and moved
    // to the corner, and it fills the 16 by 16 area exactly.
    auto *pencil = new LabGlyphTile(16, 0, Glyph::pencil, 16, {}, tertiaryText, edit);
    pencil->move(0, 0);
    edit->passPointerThroughChildren();
    return edit;
}

// The caption names the box and the sample becomes its description, so assistive technology gets
// the content from the box itself as well as from the labels inside.
QWidget *voiceSampleField(const QString &sample)
{
    LabBox *box = sampleBox();
    box->setObjectName(u"labVoiceSampleField"_s);
    const QString caption = u"Sample composition"_s;
    box->setAccessibleName(caption);
    box->setAccessibleDescription(sample);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    row->setSpacing(AppTheme::space12);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space6);
    column->addWidget(labText(caption, LabResearchStyle::sampleCaption(), LabStyle::accentDeepText));
    auto *text = labText(sample, LabResearchStyle::sampleText(), primaryText, true);
    text->setObjectName(u"labVoiceSample"_s);
    column->addWidget(text);
    column->addWidget(labText(u"a short draft in your voice — tweak any word and I'll learn from it"_s,
                              LabResearchStyle::sampleHint(), tertiaryText, true));
    // The text column takes the spare width, which keeps the pencil at the right edge; the top
    // alignment holds it there when the sample runs over several lines.
    row->addLayout(column, 1);
    row->addWidget(editGlyph(caption), 0, Qt::AlignTop);
    return box;
}

// A theme chip; its remove glyph would drop it in the real flow, and does nothing here.
QWidget *pillarChip(const QString &label)
{
    auto *chip = new LabTapSurface(
        [](const QWidget *w) {
            return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.07),
                            .borderColor = withAlpha(LabStyle::accent(), 0.18),
                            .borderWidth = 0.5,
                            .radius = qreal(w->height()) / 2};
        },
        [] {});
    chip->setObjectName(u"labPillarChip"_s);
    chip->setAccessibleName(label);
    // The chip is a single surface, so "Remove" is given as its description while the theme stays
    // its name.
    chip->setAccessibleDescription(u"Remove"_s);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
    row->setSpacing(AppTheme::space6);
    auto *text = labText(label, LabResearchStyle::pillarLabel(), LabStyle::accentDeepText);
    // A label that does not wrap keeps the chip on one line; the row layout then moves a whole
    // chip to the next row when the width runs out.
    text->setWordWrap(false);
    row->addWidget(text);
    row->addWidget(new LabGlyphTile(12, 0, Glyph::x, 12, {},
                                    [](const QWidget *w) { return withAlpha(LabStyle::accentDeepText(w), 0.6); }));
    // Follows the adding of the label and the glyph, so that both are there when it runs and a
    // press on either reaches the chip.
    chip->passPointerThroughChildren();
    return chip;
}

// Has the same margins and label style as a theme chip so the two line up in a row, but a border
// without a fill sets it apart.
QWidget *addPillarChip()
{
    auto *chip = new LabTapSurface(
        [](const QWidget *w) {
            return BoxStyle{
                .borderColor = LabStyle::tertiaryAt(0.30, w), .borderWidth = 0.6, .radius = qreal(w->height()) / 2};
        },
        [] {});
    chip->setObjectName(u"labAddPillarChip"_s);
    chip->setAccessibleName(u"add"_s);
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
    row->setSpacing(AppTheme::space4);
    row->addWidget(new LabGlyphTile(12, 0, Glyph::plus, 12, {}, secondaryText));
    auto *text = labText(u"add"_s, LabResearchStyle::pillarLabel(), secondaryText);
    text->setWordWrap(false);
    row->addWidget(text);
    chip->passPointerThroughChildren();
    return chip;
}

QWidget *pillarsBlock(const QStringList &pillars)
{
    LabBox *box = sampleBox();
    box->setObjectName(u"labPillarsBlock"_s);
    const QString caption = u"Themes you lean on"_s;
    box->setAccessibleName(caption);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    column->setSpacing(AppTheme::space12);
    auto *header = new QHBoxLayout;
    header->addWidget(labText(caption, LabResearchStyle::sampleCaption(), LabStyle::accentDeepText), 1);
    header->addWidget(editGlyph(caption), 0, Qt::AlignTop);
    column->addLayout(header);
    auto *chips = new QWidget;
    chips->setObjectName(u"labPillarChips"_s);
    auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const QString &pillar : pillars)
        wrap->addWidget(pillarChip(pillar));
    // Added outside the loop, so it comes last, and with an empty list it is the one chip shown.
    wrap->addWidget(addPillarChip());
    column->addWidget(chips);
    column->addWidget(labText(u"tap to remove · \"+ add\" to introduce a new one"_s, LabResearchStyle::sampleHint(),
                              tertiaryText, true));
    return box;
}

} // namespace

Step4ProfileFinalizeContent::Step4ProfileFinalizeContent(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"step4ProfileFinalizeContent"_s);
    const bool reonboarding = mode == OnboardingMode::reonboarding;
    // A local copy is enough, since the fields take their texts from it while the constructor
    // runs.
    const lab_profile::ProfileFixture profile = lab_profile::profileFor(persona.id, persona.roleLine);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new LabScreenFrame;
    outer->addWidget(frame);
    frame->addEyebrow(u"Step 5 of 9"_s);
    frame->addHeading(reonboarding ? u"Here's who you've been telling me you are."_s
                                   : u"Here's who I think you are."_s);
    frame->addSubtitle(
        reonboarding
            ? u"I've been listening. Want to update anything before we move on?"_s
            : u"I built this from what you told me plus what I read. Tweak anything that's off before we set up your goals."_s);

    QVBoxLayout *column = frame->column();
    // Sections 28 apart; within one, the header and fields 12 apart.
    auto section = [column](char32_t glyph, const QString &label, const QList<QWidget *> &fields, bool first) {
        // The gap belongs to the start of a section and not to its end, so nothing trails the last
        // one and the footer sets its own distance of space24 + space8.
        if (!first)
            column->addSpacing(AppTheme::space24 + AppTheme::space4);
        column->addWidget(sectionHeader(glyph, label));
        // The fields arrive without a parent and get one when they are added to the column. Each
        // brings its own gap, so a section with three fields adds a header and three pairs of gap
        // and field.
        for (QWidget *field : fields) {
            column->addSpacing(AppTheme::space12);
            column->addWidget(field);
        }
    };
    // Only this call passes true for the first section. A new section placed above it has to take
    // that over, or the gap between the two is lost.
    section(Glyph::mic, u"Voice"_s,
            {new LabPrefilledField(u"Tone"_s, profile.tone, u"how your sentences land"_s),
             voiceSampleField(profile.voiceSample)},
            true);
    section(Glyph::compass, u"How you show up"_s,
            {new LabPrefilledField(u"Position"_s, profile.position, u"the one-sentence \"what you are\""_s),
             new LabPrefilledField(u"One-line"_s, profile.oneLine, u"how you would introduce yourself in a room"_s),
             pillarsBlock(profile.pillars)},
            false);
    section(Glyph::userRound, u"Who you are"_s,
            {new LabPrefilledField(u"Shape"_s, profile.shape, u"category + stage + any sub-state I should remember"_s)},
            false);
    section(Glyph::clock, u"Cadence"_s,
            {new LabPrefilledField(u"Current plan"_s, profile.currentPlan, u"switch any time from your profile"_s)},
            false);

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(AppTheme::space12);
    // The stretch takes the free width and pushes both buttons to the right edge.
    footer->addStretch(1);
    // Both would move on in the real flow; here they do nothing.
    footer->addWidget(LabScreenFrame::quietButton(u"Update something"_s), 0, Qt::AlignVCenter);
    footer->addWidget(labActionSlot(new LabContinueButton(u"Looks right — continue"_s)));
    column->addLayout(footer);
}

// The widget is returned without a parent; placing it in a layout gives it an owner.
QWidget *makeStep4ProfileFinalizeContent(const Persona &persona, OnboardingMode mode)
{
    return new Step4ProfileFinalizeContent(persona, mode);
}

} // namespace solmek
