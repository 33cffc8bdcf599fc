#include "features/onboarding_lab/lab_step_04_research.h"

#include "features/onboarding_lab/lab_continue_button.h"
#include "features/onboarding_lab/lab_research_style.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "kit/progress_indicator.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek {

namespace {

using lab_research::Finding;
using lab_research::Step3View;
using lab_research::Substep;
using lab_research::SubstepStatus;

QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor tertiaryText(const QWidget *w) { return AppTheme::txtTertiary(w); }

// Removes and deletes every item of `layout` from `from` on, nested layouts included.
void clearFrom(QLayout *layout, int from)
{
    while (layout->count() > from) {
        QLayoutItem *item = layout->takeAt(layout->count() - 1);
        if (QLayout *nested = item->layout())
            clearFrom(nested, 0);
        delete item->widget();
        delete item;
    }
}

// One segment of the view toggle: a glyph and a label, filled with the accent when it is the
// current view.
class ToggleSegment : public LabTapSurface {
public:
    ToggleSegment(char32_t glyph, const QString &label, std::function<void()> onTap)
        : LabTapSurface({}, std::move(onTap))
    {
        setObjectName(u"labResearchViewSegment"_s);
        setAccessibleName(label);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space6, AppTheme::space12, AppTheme::space6);
        row->setSpacing(AppTheme::space6);
        m_glyph = new LabGlyphTile(12, 0, glyph, 12, {}, [this](const QWidget *w) {
            return selectedState() ? LabStyle::accentDeepText(w) : AppTheme::txtTertiary(w);
        });
        row->addWidget(m_glyph);
        m_label = labText(label, LabResearchStyle::toggleLabel(), secondaryText);
        m_label->setWordWrap(false);
        row->addWidget(m_label);
        setBox([this](const QWidget *) {
            return BoxStyle{.fill = selectedState() ? withAlpha(LabStyle::accent(), 0.12) : QColor(),
                            .radius = qreal(height()) / 2};
        });
        passPointerThroughChildren();
    }

    void setSelected(bool selected)
    {
        setSelectedState(selected);
        m_label->setTextStyle(selected ? LabResearchStyle::toggleLabelSelected() : LabResearchStyle::toggleLabel());
        m_label->setColorFn(selected ? LabColourFn(LabStyle::accentDeepText) : LabColourFn(secondaryText));
        m_glyph->update();
    }

private:
    LabGlyphTile *m_glyph = nullptr;
    ElegantSurfaceLabel *m_label = nullptr;
};

// The source of a row: the provider's drawing when the kit's table has one, else its glyph.
LabGlyphTile *sourceIcon(const Substep &substep, bool muted)
{
    auto fill = [muted](const QWidget *w) { return LabStyle::tertiaryAt(muted ? 0.06 : 0.10, w); };
    auto ink = [muted](const QWidget *w) { return muted ? AppTheme::txtTertiary(w) : AppTheme::txtSecondary(w); };
    auto *tile = new LabGlyphTile(32, 10, substep.icon.value_or(Glyph::circle), 16, fill, ink);
    tile->setObjectName(u"labSubstepSource"_s);
    if (const std::optional<QString> asset = providerIconAsset(substep.provider))
        tile->setAsset(*asset, 7);
    return tile;
}

QString statusLabel(SubstepStatus status)
{
    switch (status) {
    case SubstepStatus::done: return u"Done"_s;
    case SubstepStatus::running: return u"Reading"_s;
    case SubstepStatus::queued: return u"Queued"_s;
    case SubstepStatus::waitingFde: return u"Waiting"_s;
    }
    return {};
}

// The mark and label at the right of a row.
QWidget *statusIndicator(SubstepStatus status)
{
    auto *box = new QWidget;
    box->setObjectName(u"labSubstepStatus"_s);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space6);
    const bool accented = status == SubstepStatus::done || status == SubstepStatus::running;
    const LabColourFn colour = accented ? LabColourFn(LabStyle::accentDeepText) : LabColourFn(tertiaryText);
    switch (status) {
    case SubstepStatus::done: row->addWidget(new LabGlyphTile(16, 0, Glyph::circleCheck, 16, {}, colour)); break;
    case SubstepStatus::running: {
        auto *loader = new CircularLoader;
        loader->setFixedSize(12, 12);
        loader->setStrokeWidth(1.5);
        auto recolour = [loader] { loader->setColor(LabStyle::accentDeepText(loader)); };
        recolour();
        QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, loader, recolour);
        row->addWidget(loader);
        break;
    }
    case SubstepStatus::queued: row->addWidget(new LabGlyphTile(12, 0, Glyph::circle, 12, {}, colour)); break;
    case SubstepStatus::waitingFde: row->addWidget(new LabGlyphTile(14, 0, Glyph::handshake, 14, {}, colour)); break;
    }
    auto *label =
        labText(statusLabel(status),
                status == SubstepStatus::done || status == SubstepStatus::running ? LabResearchStyle::statusDone()
                                                                                  : LabResearchStyle::statusQuiet(),
                colour);
    label->setWordWrap(false);
    row->addWidget(label);
    return box;
}

// One row of what is being read: source, label (and, while waiting, its note), status.
QWidget *substepRow(const Substep &substep)
{
    const bool muted = substep.status == SubstepStatus::queued || substep.status == SubstepStatus::waitingFde;
    const bool done = substep.status == SubstepStatus::done;
    auto *box = new LabBox([done](const QWidget *w) {
        return BoxStyle{.fill = LabStyle::surfaceFill(w),
                        .borderColor = done ? withAlpha(LabStyle::accent(), 0.22) : LabStyle::tertiaryAt(0.14, w),
                        .borderWidth = 0.6,
                        .radius = 14};
    });
    box->setObjectName(u"labSubstepRow"_s);
    const bool showsNote = substep.status == SubstepStatus::waitingFde && substep.note && !substep.note->isEmpty();
    box->setAccessibleName(substep.label);
    box->setAccessibleDescription(showsNote ? statusLabel(substep.status) + u". "_s + *substep.note
                                            : statusLabel(substep.status));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    row->setSpacing(AppTheme::space12);
    row->addWidget(sourceIcon(substep, muted), 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    auto *label = labText(substep.label, LabResearchStyle::rowLabel(), muted ? secondaryText : primaryText);
    label->setObjectName(u"labSubstepLabel"_s);
    texts->addWidget(label);
    if (showsNote) {
        auto *note = labText(*substep.note, LabResearchStyle::rowNote(), tertiaryText, true);
        note->setObjectName(u"labSubstepNote"_s);
        texts->addWidget(note);
    }
    row->addLayout(texts, 1);
    row->addWidget(statusIndicator(substep.status), 0, Qt::AlignVCenter);
    return box;
}

// What the wait is and what comes of it; it does nothing.
QWidget *expectationRow()
{
    auto *box = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.06), .radius = AppTheme::radiusPicker};
    });
    box->setObjectName(u"labExpectationRow"_s);
    const QString lead = u"This usually takes 30-90 seconds. "_s;
    const QString tail = u"While I work, here's what I'll do with it"_s;
    box->setAccessibleName(lead + tail);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    row->setSpacing(AppTheme::space12);
    row->addWidget(new LabGlyphTile(14, 0, Glyph::sparkles, 14, {}, LabStyle::accentDeepText), 0, Qt::AlignVCenter);
    // Two runs of one paragraph; their colours are read again when the mode changes.
    auto *text = labText({}, LabResearchStyle::expectationTail(), secondaryText);
    text->setTextFormat(Qt::RichText);
    auto fill = [text, lead, tail] {
        text->setText(u"<span style=\"font-weight:%1; color:%2\">"_s.arg(LabResearchStyle::expectationLead().weight)
                          .arg(AppTheme::txtPrimary(text).name()) +
                      lead.toHtmlEscaped() + u"</span>"_s + tail.toHtmlEscaped());
    };
    fill();
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, text, fill);
    row->addWidget(text, 1);
    row->addWidget(new LabGlyphTile(14, 0, Glyph::chevronRight, 14, {}, LabStyle::accentDeepText), 0, Qt::AlignVCenter);
    return box;
}

// The edit pencil of a note: it would open an editor in the real flow; here it does nothing.
QWidget *editGlyph(const QString &what)
{
    auto *edit = new LabTapSurface({}, {});
    edit->setObjectName(u"labFindingEdit"_s);
    edit->setAccessibleName(u"Edit "_s + what);
    edit->setFixedSize(16, 16);
    auto *pencil = new LabGlyphTile(16, 0, Glyph::pencil, 16, {}, tertiaryText, edit);
    pencil->move(0, 0);
    edit->passPointerThroughChildren();
    return edit;
}

QWidget *findingCard(const Finding &finding)
{
    auto *box = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = LabStyle::surfaceFill(w),
                        .borderColor = withAlpha(LabStyle::accent(), 0.18),
                        .borderWidth = 0.6,
                        .radius = 14};
    });
    box->setObjectName(u"labFindingCard"_s);
    box->setAccessibleName(finding.eyebrow);
    box->setAccessibleDescription(finding.headline + u". "_s + finding.body);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    row->setSpacing(AppTheme::space12);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space6);
    column->addWidget(labText(finding.eyebrow, LabResearchStyle::findingEyebrow(), LabStyle::accentDeepText));
    auto *headline = labText(finding.headline, LabResearchStyle::findingHeadline(), primaryText);
    headline->setObjectName(u"labFindingHeadline"_s);
    column->addWidget(headline);
    column->addWidget(labText(finding.body, LabResearchStyle::findingBody(), secondaryText));
    row->addLayout(column, 1);
    row->addWidget(editGlyph(finding.eyebrow), 0, Qt::AlignTop);
    return box;
}

} // namespace

Step3ResearchContent::Step3ResearchContent(const Persona &persona, OnboardingMode mode, QWidget *parent)
    : LabStepScreen(parent), m_persona(persona), m_mode(mode)
{
    setObjectName(u"step3ResearchContent"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new LabScreenFrame;
    outer->addWidget(m_frame);

    // The toggle: a hairline pill holding the two segments, centred over the view.
    auto *toggle = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = AppTheme::bgCard(w),
                        .borderColor = LabStyle::tertiaryAt(0.18, w),
                        .borderWidth = 0.6,
                        .radius = qreal(w->height()) / 2};
    });
    toggle->setObjectName(u"labResearchViewToggle"_s);
    auto *segments = new QHBoxLayout(toggle);
    segments->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space4);
    segments->setSpacing(AppTheme::space4);
    const struct {
        char32_t glyph;
        QString label;
        Step3View view;
    } entries[] = {{Glyph::loader, u"Running"_s, Step3View::running},
                   {Glyph::notebookPen, u"Findings ready"_s, Step3View::findings}};
    for (const auto &entry : entries) {
        const Step3View view = entry.view;
        auto *segment = new ToggleSegment(entry.glyph, entry.label, [this, view] { setView(view); });
        segments->addWidget(segment);
        m_segments.append(segment);
    }
    m_frame->column()->addWidget(toggle, 0, Qt::AlignHCenter);
    m_frame->addGap(AppTheme::space24);
    m_viewStart = m_frame->column()->count();
    buildView();
}

bool Step3ResearchContent::rebuild(const Persona &persona, OnboardingMode mode)
{
    // The view stays; the persona's rows or notes and the mode's texts take its place.
    m_persona = persona;
    m_mode = mode;
    buildView();
    return true;
}

void Step3ResearchContent::setView(Step3View view)
{
    if (view == m_view)
        return;
    m_view = view;
    buildView();
}

void Step3ResearchContent::buildView()
{
    for (int i = 0; i < m_segments.size(); ++i)
        static_cast<ToggleSegment *>(m_segments.at(i))->setSelected(i == int(m_view));
    clearFrom(m_frame->column(), m_viewStart);
    const bool reonboarding = m_mode == OnboardingMode::reonboarding;
    if (m_view == Step3View::running)
        buildRunningView(reonboarding);
    else
        buildFindingsView(reonboarding);
}

void Step3ResearchContent::buildRunningView(bool reonboarding)
{
    m_frame->addEyebrow(u"Step 4 of 9"_s);
    m_frame->addHeading(reonboarding ? u"Refreshing what I know about you."_s : u"I'm getting to know you."_s);
    m_frame->addSubtitle(
        reonboarding
            ? u"I'm catching up on what's changed since we last spoke. Here's what I'm looking at right now."_s
            : u"I am reading the places you already show up so I can understand your voice, your themes, and how others see you. Here's what I'm looking at right now."_s);
    QVBoxLayout *column = m_frame->column();
    column->addWidget(new LabSectionEyebrow(u"What I'm reading"_s));
    column->addSpacing(AppTheme::space12);
    const QList<Substep> substeps = lab_research::substepsFor(m_persona.id, reonboarding);
    for (int i = 0; i < substeps.size(); ++i) {
        if (i > 0)
            column->addSpacing(AppTheme::space8);
        column->addWidget(substepRow(substeps.at(i)));
    }
    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    column->addWidget(expectationRow());
}

void Step3ResearchContent::buildFindingsView(bool reonboarding)
{
    m_frame->addEyebrow(u"Step 4 of 9 · Findings"_s);
    m_frame->addHeading(reonboarding ? u"Here's what I refreshed about you."_s : u"Here's what I learned about you."_s);
    m_frame->addSubtitle(
        reonboarding
            ? u"I'll carry these notes forward. Edit anything that's off — they shape how I act for you."_s
            : u"I'll carry these notes everywhere I go for you. Edit anything that's off — they shape how I act on your behalf."_s);
    QVBoxLayout *column = m_frame->column();
    column->addWidget(new LabSectionEyebrow(u"What I'm carrying forward"_s));
    column->addSpacing(AppTheme::space12);
    const QList<Finding> &findings = lab_research::findingsFor(m_persona.id);
    for (int i = 0; i < findings.size(); ++i) {
        if (i > 0)
            column->addSpacing(AppTheme::space12);
        column->addWidget(findingCard(findings.at(i)));
    }
    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    auto *footer = new QHBoxLayout;
    footer->setSpacing(AppTheme::space12);
    footer->addStretch(1);
    // Both would move on in the real flow; here they do nothing.
    footer->addWidget(LabScreenFrame::quietButton(u"Tweak something"_s), 0, Qt::AlignVCenter);
    auto *next = new LabContinueButton(u"Looks right — continue"_s);
    next->setFixedHeight(LabStyle::actionHeight);
    footer->addWidget(next);
    column->addLayout(footer);
}

QWidget *makeStep3ResearchContent(const Persona &persona, OnboardingMode mode)
{
    return new Step3ResearchContent(persona, mode);
}

} // namespace solmek
