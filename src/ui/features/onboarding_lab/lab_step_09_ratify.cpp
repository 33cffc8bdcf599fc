/*
 * Builds the last step as one long column from the RatifyConfig of the persona's id. The
 * constructor fetches the config once and works downwards through title, accounts, topics,
 * cadence, actions, reports and reasons, leaving out the optional parts that are unset or empty.
 * The free functions each return a widget without a parent, which the caller must place in a
 * layout. The static lookups of Step8RatifyContent choose the glyphs and report texts and tell
 * brand keys from others. Text colours are passed as functions of a widget, not as fixed values.
 */
#include "features/onboarding_lab/lab_step_09_ratify.h"

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_screen_frame.h"
#include "features/onboarding_lab/lab_step_screens.h"
#include "kit/text_capitals.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// This and the next two helpers wrap a theme text colour in a function, so the colour is looked up
// from the widget at each call and not frozen when the label is made.
LabColourFn primary()
{
    return [](const QWidget *w) { return AppTheme::txtPrimary(w); };
}
LabColourFn secondary()
{
    return [](const QWidget *w) { return AppTheme::txtSecondary(w); };
}
LabColourFn tertiary()
{
    return [](const QWidget *w) { return AppTheme::txtTertiary(w); };
}

// Lays the items out from the left in the order given. The new box becomes their owner, so a
// widget may be passed to one row only.
QWidget *row(std::initializer_list<QWidget *> items, int spacing, Qt::Alignment align = Qt::AlignVCenter)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *w : items)
        layout->addWidget(w, 0, align);
    // The trailing stretch takes the spare width; without it the items would be spread over the
    // row.
    layout->addStretch(1);
    return box;
}

QWidget *noWrap(QWidget *label)
{
    // The cast is not checked, so the argument must really be a QLabel, as the results of labText
    // are here. Returning the label lets the call be nested inside row() or addWidget().
    static_cast<QLabel *>(label)->setWordWrap(false);
    return label;
}

// The tag badge and "Drafted for you · Solmek · just now".
QWidget *topRibbon(const QString &tag)
{
    auto *badge = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.12),
                        .borderColor = withAlpha(LabStyle::accent(), 0.28),
                        .borderWidth = 0.6,
                        .radius = 6};
    });
    badge->setObjectName(QStringLiteral("ratifyTag"));
    auto *inner = new QHBoxLayout(badge);
    inner->setContentsMargins(AppTheme::space8, AppTheme::space2, AppTheme::space8, AppTheme::space2);
    inner->addWidget(noWrap(labText(tag, LabStyle::ratifyTag(), LabStyle::accentDeepText)));
    // Both texts are kept on one line, since a wrapping label in a row can be squeezed to a narrow
    // column.
    return row({badge, noWrap(labText(QStringLiteral("Drafted for you · Solmek · just now"), LabStyle::ratifyRibbon(),
                                      tertiary()))},
               AppTheme::space8);
}

QWidget *sectionLabel(char32_t glyph, const QString &text)
{
    auto *label = paintInCapitals(labText(text, LabStyle::sectionEyebrow(), LabStyle::accentDeepText));
    label->setObjectName(QStringLiteral("ratifySection"));
    // The empty braces pass no fill function for the tile, so only the glyph's colour is given.
    return row({new LabGlyphTile(16, 0, glyph, 16, {}, LabStyle::accentDeepText), noWrap(label)}, AppTheme::space8);
}

QWidget *subLabel(const QString &text)
{
    auto *label = labText(text, LabStyle::ratifySubLabel(), secondary());
    label->setObjectName(QStringLiteral("ratifySubLabel"));
    return label;
}

QWidget *divider()
{
    auto *line = new LabBox([](const QWidget *w) { return BoxStyle{.fill = LabStyle::tertiaryAt(0.10, w)}; });
    // The box has no content to give it a height, so the fixed height is what makes it a line one
    // pixel thick.
    line->setFixedHeight(1);
    return line;
}

// A chip of an account or a topic: brand keys in their colour with the provider's mark,
// others neutral with their glyph.
QWidget *chipPill(const QString &key, const QString &label)
{
    const std::optional<QString> asset = providerIconAsset(key);
    // A brand chip needs both a brand colour and a provider mark. A key with a colour but no mark
    // is drawn as a neutral chip, and the mark can be dereferenced below wherever this flag is
    // true.
    const bool brand = Step8RatifyContent::isBrandKey(key) && asset;
    // The key is captured by value because the function outlives this call, while the caller's
    // string may belong to a list that is gone once the step is built.
    const LabColourFn brandFn = [key](const QWidget *w) { return LabStyle::brandColour(key, w); };
    auto *chip = new LabBox([brand, brandFn](const QWidget *w) {
        if (brand)
            return BoxStyle{.fill = withAlpha(brandFn(w), 0.09),
                            .borderColor = withAlpha(brandFn(w), 0.22),
                            .borderWidth = 0.5,
                            .radius = 999};
        return BoxStyle{.fill = LabStyle::tertiaryAt(0.05, w),
                        .borderColor = LabStyle::tertiaryAt(0.18, w),
                        .borderWidth = 0.5,
                        .radius = 999};
    });
    // The name carries the key, not the label, so the chips of one topic group share a name: three
    // topics of kind "news" are all "ratifyChip:news".
    chip->setObjectName(QStringLiteral("ratifyChip:") + key);
    chip->setAccessibleName(label);
    auto *layout = new QHBoxLayout(chip);
    layout->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    layout->setSpacing(AppTheme::space6);
    const LabColourFn ink = [brandFn](const QWidget *w) { return withAlpha(AppTheme::toneText(brandFn(w), w), 0.95); };
    // The brand tile starts with glyph 0 and gets its mark just below; the neutral tile gets its
    // glyph at once.
    auto *mark = brand ? new LabGlyphTile(14, 0, 0, 14, {}, ink)
                       : new LabGlyphTile(14, 0, Step8RatifyContent::neutralIcon(key), 14, {}, secondary());
    if (brand)
        mark->setAsset(*asset, 0);
    layout->addWidget(mark);
    layout->addWidget(noWrap(labText(label, LabStyle::ratifyChip(), brand ? ink : primary())));
    // Keeps the chip at the size its content asks for, so a layout does not stretch it.
    chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return chip;
}

// Takes pairs of key and label, so accounts and topics can share the same chips. The order of the
// list is kept, and an empty list gives an empty box.
QWidget *chipWrap(const QList<std::pair<QString, QString>> &chips)
{
    auto *box = new QWidget;
    auto *wrap = new WrapRowLayout(box, AppTheme::space8, AppTheme::space12, Qt::AlignLeft);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (const auto &[key, label] : chips)
        wrap->addWidget(chipPill(key, label));
    return box;
}

QWidget *accountGroupSection(const RatifyAccountGroup &group)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("ratifyAccountGroup"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(subLabel(group.label));
    column->addSpacing(AppTheme::space12);
    QList<std::pair<QString, QString>> chips;
    // The platform serves as the chip's key, which decides colour and mark; the account's name is
    // only the text shown.
    for (const RatifyAccount &a : group.accounts)
        chips.append({a.platform, a.name});
    column->addWidget(chipWrap(chips));
    // Without a note neither the gap nor the row is added, so the group ends right after its
    // chips.
    if (group.note) {
        column->addSpacing(AppTheme::space16);
        auto *note = labText(*group.note, LabStyle::note(), secondary(), true);
        note->setObjectName(QStringLiteral("ratifyNote"));
        auto *noteRow = new QHBoxLayout;
        noteRow->setSpacing(AppTheme::space8);
        auto *glyph = new LabGlyphTile(14, 0, Glyph::trendingUp, 14, {}, secondary());
        glyph->setContentsMargins(0, 3, 0, 0);
        // Glyph at the top, text with the stretch: a note of several lines grows downwards while
        // the glyph stays by its first line.
        noteRow->addWidget(glyph, 0, Qt::AlignTop);
        noteRow->addWidget(note, 1);
        column->addLayout(noteRow);
    }
    return box;
}

QWidget *whyInline(const QString &label, const QString &text)
{
    // The label starts empty, as its text is written only by the callback below.
    auto *why = labText({}, LabStyle::note(), secondary());
    why->setObjectName(QStringLiteral("ratifyWhy"));
    // Set outright, so Qt does not have to guess from the text whether it holds markup.
    why->setTextFormat(Qt::RichText);
    // The bold part's colour is written into the text: write it again in a new mode.
    followTheme(why, [why, label, text] {
        // Both strings are escaped because the label reads its text as markup: "R&D" must go in as
        // "R&amp;D", and a "<" would otherwise start a tag. The callback holds copies of the
        // strings, as it can run long after this function has returned.
        why->setText(QStringLiteral("<b style=\"color:") + AppTheme::txtPrimary(why).name() + QStringLiteral("\">") +
                     label.toHtmlEscaped() + QStringLiteral(": </b>") + text.toHtmlEscaped());
    });
    // The accessible name is the plain text without tags or escapes. It does not depend on the
    // theme, so setting it once is enough.
    why->setAccessibleName(label + QStringLiteral(": ") + text);
    return why;
}

QWidget *actionRow(const RatifyAction &action)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("ratifyAction"));
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space12);
    // The radius of 2.5 is half the fixed side of 5, which makes the square a round dot.
    auto *dot = new LabBox(
        [](const QWidget *) { return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.65), .radius = 2.5}; });
    dot->setFixedSize(5, 5);
    // The extra box places the dot: with a top margin of 7 and a height of 5 it covers 7 to 12
    // from the top of the row, so its centre is at 9.5.
    auto *dotBox = new QWidget;
    auto *dotLayout = new QVBoxLayout(dotBox);
    dotLayout->setContentsMargins(0, 7, 0, 0);
    dotLayout->addWidget(dot);
    // Takes the height left below, so the dot stays near the top and is not centred.
    dotLayout->addStretch(1);
    layout->addWidget(dotBox, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space2);
    column->addWidget(labText(action.when, LabStyle::ratifyWhen(), LabStyle::accentDeepText));
    column->addWidget(labText(action.what, LabStyle::ratifyBody(), secondary()));
    // The texts take the remaining width and can wrap there, while the dot's box keeps to the top
    // of the row.
    layout->addLayout(column, 1);
    return box;
}

QWidget *reportRow(const RatifyReport &report)
{
    // The config gives only the kind and the cadence of a report; title, glyph and description
    // come from this lookup.
    const Step8RatifyContent::ReportMeta meta = Step8RatifyContent::reportMeta(report.kind);
    auto *box = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = LabStyle::surfaceFill(w),
                        .borderColor = withAlpha(LabStyle::accent(), 0.18),
                        .borderWidth = 0.6,
                        .radius = 14};
    });
    box->setObjectName(QStringLiteral("ratifyReport"));
    box->setAccessibleName(meta.title);
    // The cadence is joined in front of the description: a cadence of "Weekly" reads as "Weekly. "
    // followed by the text.
    box->setAccessibleDescription(report.cadence + QStringLiteral(". ") + meta.description);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    layout->setSpacing(AppTheme::space12);
    layout->addWidget(new LabGlyphTile(
                          36, 10, meta.glyph, 18, [](const QWidget *) { return withAlpha(LabStyle::accent(), 0.12); },
                          LabStyle::accentDeepText),
                      0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space4);
    auto *cadence = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.10),
                        .borderColor = withAlpha(LabStyle::accent(), 0.22),
                        .borderWidth = 0.5,
                        .radius = 999};
    });
    auto *cadenceLayout = new QHBoxLayout(cadence);
    cadenceLayout->setContentsMargins(AppTheme::space8, AppTheme::space2, AppTheme::space8, AppTheme::space2);
    cadenceLayout->addWidget(noWrap(labText(report.cadence, LabStyle::ratifyBadge(), LabStyle::accentDeepText)));
    // The badge keeps to the width of its text.
    cadence->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // row() ends with a stretch, so the badge sits right after the title and not at the far edge.
    column->addWidget(row({noWrap(labText(meta.title, LabStyle::stateTitle(), primary())), cadence}, AppTheme::space8));
    column->addWidget(labText(meta.description, LabStyle::note(), secondary()));
    layout->addLayout(column, 1);
    return box;
}

} // namespace

// Looks at the colour alone; chipPill also asks for a provider mark before it draws a brand chip.
bool Step8RatifyContent::isBrandKey(const QString &key) { return LabStyle::hasBrandColour(key); }

char32_t Step8RatifyContent::neutralIcon(const QString &key)
{
    // Built on the first call and shared afterwards. chipPill comes here for each key that fails
    // its brand test, so a listed platform such as "shopify" uses its entry only in that case.
    static const QHash<QString, char32_t> icons = {
        {QStringLiteral("news"), Glyph::newspaper},
        {QStringLiteral("keyword"), Glyph::hash},
        {QStringLiteral("keyword-intent"), Glyph::messageSquare},
        {QStringLiteral("keyword-competitor"), Glyph::shieldCheck},
        {QStringLiteral("trend"), Glyph::trendingUp},
        {QStringLiteral("business-app"), Glyph::briefcase},
        {QStringLiteral("shopify"), Glyph::shoppingBag},
        {QStringLiteral("unsupported"), Glyph::unplug},
    };
    // A key that is not in the table, the empty one included, gets the link glyph, so a new kind
    // still shows a chip. The match is exact, including case.
    return icons.value(key, Glyph::link);
}

Step8RatifyContent::ReportMeta Step8RatifyContent::reportMeta(RatifyReportKind kind)
{
    // Only mentionsDossier is tested, and every other kind falls through to the audit. A new
    // report kind therefore needs its own branch above the last return, or it would carry the
    // audit's title and text.
    if (kind == RatifyReportKind::mentionsDossier)
        return {QStringLiteral("Mentions Dossier"), Glyph::atSign,
                QStringLiteral("Every place I find you mentioned across news and social, gathered into one dossier. "
                               "Who talked about you, on which platform, and how the sentiment ran.")};
    return {QStringLiteral("Social Media Audit"), Glyph::chartPie,
            QStringLiteral("Full audit of your social-media accounts — what's working, what's slipping, and how you "
                           "stack against the competitors I'm watching alongside you.")};
}

Step8RatifyContent::Step8RatifyContent(const Persona &persona, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("labStep8Ratify"));
    // A local copy that ends with the constructor: the helpers must take what they need from it by
    // value, as whyInline does in its callback.
    const RatifyConfig config = ratifyConfigFor(persona.id);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *frame = new LabScreenFrame;
    outer->addWidget(frame);
    // Widgets go in through this column and gaps through the frame, so the order of the calls
    // below is the order on the screen.
    QVBoxLayout *col = frame->column();
    // Sets a divider between two equal gaps. It is called at the start of a section and not at the
    // end, so a section that is left out leaves no stray line behind.
    const auto sectionBreak = [frame, col] {
        frame->addGap(AppTheme::space24 + AppTheme::space8);
        col->addWidget(divider());
        frame->addGap(AppTheme::space24 + AppTheme::space8);
    };

    col->addWidget(new LabEyebrow(QStringLiteral("Step 9 of 9")));
    frame->addGap(AppTheme::space16);
    col->addWidget(topRibbon(config.tag));
    frame->addGap(AppTheme::space20);
    auto *title = labText(config.title, LabStyle::ratifyTitle(), primary());
    title->setObjectName(QStringLiteral("labHeading"));
    col->addWidget(title);
    // The gap belongs to the subtitle and is skipped with it; the intro's own gap follows in
    // either case.
    if (config.subtitle) {
        frame->addGap(AppTheme::space6);
        auto *subtitle = labText(*config.subtitle, LabStyle::ratifyBody(), tertiary(), true);
        subtitle->setObjectName(QStringLiteral("ratifySubtitle"));
        col->addWidget(subtitle);
    }
    frame->addGap(AppTheme::space12);
    auto *intro = labText(config.intro, LabStyle::subtitle(), secondary());
    intro->setObjectName(QStringLiteral("ratifyIntro"));
    col->addWidget(intro);

    sectionBreak();
    col->addWidget(sectionLabel(Glyph::eye, QStringLiteral("What I will track for you")));
    for (int i = 0; i < config.accountGroups.size(); ++i) {
        // The first group stands space24 below the section heading; later groups get space4 more
        // to set them apart from the chips above.
        frame->addGap(i == 0 ? AppTheme::space24 : AppTheme::space24 + AppTheme::space4);
        col->addWidget(accountGroupSection(config.accountGroups.at(i)));
    }
    if (config.whyAccounts) {
        frame->addGap(AppTheme::space20);
        col->addWidget(whyInline(QStringLiteral("Why these accounts"), *config.whyAccounts));
    }
    // The reason for the topics is inside this branch, so it is not shown without topic groups
    // even when the config has one.
    if (!config.topicGroups.isEmpty()) {
        for (const RatifyTopicGroup &g : config.topicGroups) {
            // Added before the first topic group too, as that one follows the accounts and not a
            // heading.
            frame->addGap(AppTheme::space24 + AppTheme::space4);
            col->addWidget(subLabel(g.label));
            frame->addGap(AppTheme::space12);
            QList<std::pair<QString, QString>> chips;
            // The topics of a group all take the group's kind as their key, so their chips share
            // one look and differ only in the text.
            for (const QString &t : g.topics)
                chips.append({g.kind, t});
            col->addWidget(chipWrap(chips));
        }
        if (config.whyTopics) {
            frame->addGap(AppTheme::space20);
            col->addWidget(whyInline(QStringLiteral("Why these topics"), *config.whyTopics));
        }
    }

    sectionBreak();
    col->addWidget(sectionLabel(Glyph::clock, QStringLiteral("How often I will check")));
    frame->addGap(AppTheme::space16);
    col->addWidget(labText(config.cadence, LabStyle::ratifyBody(), secondary()));

    sectionBreak();
    col->addWidget(sectionLabel(Glyph::zap, QStringLiteral("What I will do")));
    // The heading above does not depend on the list: with no actions the section would still show
    // its title.
    for (int i = 0; i < config.actions.size(); ++i) {
        frame->addGap(i == 0 ? AppTheme::space16 : AppTheme::space12);
        col->addWidget(actionRow(config.actions.at(i)));
    }

    // The section break is inside the test as well, so with no reports the actions and the closing
    // reasons are parted by a single divider.
    if (!config.reports.isEmpty()) {
        sectionBreak();
        col->addWidget(sectionLabel(Glyph::fileText, QStringLiteral("Reports I will write for you")));
        for (int i = 0; i < config.reports.size(); ++i) {
            frame->addGap(AppTheme::space16);
            col->addWidget(reportRow(config.reports.at(i)));
        }
    }

    sectionBreak();
    col->addWidget(sectionLabel(Glyph::lightbulb, QStringLiteral("Why I think this will work")));
    frame->addGap(AppTheme::space16);
    col->addWidget(labText(config.why, LabStyle::ratifyBody(), secondary()));
    frame->addGap(AppTheme::space24 + AppTheme::space8);
    // The buttons are only laid out here; no signal is connected in this constructor.
    frame->addActionRow(QStringLiteral("Lock it in"), {LabScreenFrame::quietButton(QStringLiteral("Tweak something"))});
}

// Takes no mode, unlike the makers of the two steps before it, since nothing in this step's
// content depends on one. The widget is returned without a parent.
QWidget *makeStep8RatifyContent(const Persona &persona) { return new Step8RatifyContent(persona); }

} // namespace solmek
