/*
 * Builds one onboarding screen whose body is either a waiting view or a sample morning report,
 * with a toggle above it. The widget and layout helpers return new objects without a parent, and
 * the addWidget, addLayout or setLayout call that takes them in puts them in the tree that owns
 * them. The constructor makes the frame and toggle once; the body below is replaced as a whole. A
 * click goes through setSurface(), a new persona or mode through rebuild(), and both reach
 * showSurface(), which builds the body from m_surface, m_mode and m_personaId, so those fields
 * must be set before it runs.
 */
#include "features/onboarding_lab/step9_dashboard_warming_up_content.h"

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_compose_parts.h"
#include "features/onboarding_lab/lab_compose_style.h"
#include "features/onboarding_lab/lab_report_fixtures.h"
#include "kit/box_painter.h"
#include "theme/glyphs.h"
#include "theme/provider_icons.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = LabComposeStyle;
using lab_compose::LabPill;
using namespace lab_dashboard;

// These four share the shape that labText() and the glyph tiles take for a colour, so they are
// handed over by name, as functions of the widget and not as finished colours.
QColor primaryText(const QWidget *w) { return AppTheme::txtPrimary(w); }
QColor secondaryText(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor tertiaryText(const QWidget *w) { return AppTheme::txtTertiary(w); }
QColor deepAccent(const QWidget *w) { return Style::deepInk(w); }

// A left-aligned pill over `fraction` of the width; a gradient fill or one tone.
class FractionBar : public QWidget {
public:
    // `track` picks one of two paintings: true lays a gradient bar over a pale full-width track,
    // false draws just the bar in a single tone. The height is fixed but the width expands, so the
    // bar's length can be worked out only when painting.
    FractionBar(qreal fraction, bool track, QWidget *parent = nullptr)
        : QWidget(parent), m_fraction(fraction), m_track(track)
    {
        setFixedHeight(Style::skeletonHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half the height as radius turns both ends into semicircles.
        const qreal r = height() / 2.0;
        // Clamping keeps the bar inside the widget: at 300 px wide a fraction of 0.4 gives 120 px,
        // while 1.2 gives 300 px and -0.5 gives an empty bar.
        const QRectF bar(0, 0, width() * std::clamp(m_fraction, 0.0, 1.0), height());
        if (!m_track) {
            // A skeleton bar of a ghost card.
            paintRoundedBox(p, bar, BoxStyle{.fill = Style::tertiaryAt(this, 0.14), .radius = r});
            return;
        }
        // The track goes down first and over the whole widget, so that the part the bar leaves
        // free stays visible as the remainder.
        paintRoundedBox(p, QRectF(rect()), BoxStyle{.fill = Style::accentAt(0.10), .radius = r});
        // A new QPainter draws outlines with a thin black pen; without this line the gradient bar
        // would get a dark edge.
        p.setPen(Qt::NoPen);
        // The gradient is made for the filled bar's rectangle, not for the whole track.
        p.setBrush(AppTheme::accentGradient(bar));
        p.drawRoundedRect(bar, r, r);
    }

private:
    qreal m_fraction;
    bool m_track;
};

// A small round dot at a fixed size.
class Dot : public QWidget {
public:
    // The colour is kept as a function and called with the dot itself on each paint, so a repaint
    // asks for it afresh and no resolved colour is stored.
    Dot(int size, lab_compose::ColorFn colour, QWidget *parent = nullptr) : QWidget(parent), m_colour(std::move(colour))
    {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour(this));
        p.drawEllipse(QRectF(rect()));
    }

private:
    lab_compose::ColorFn m_colour;
};

// The ghost cards' placeholder line.
QWidget *skeletonBar(qreal fraction) { return new FractionBar(fraction, false); }

// The warming-up surface's band: fixed at 40 %, it does not move.
QWidget *warmingProgressBand()
{
    auto *band = new FractionBar(Style::warmingFraction, true);
    band->setObjectName(QStringLiteral("warmingProgressBand"));
    return band;
}

// The margins are zeroed so that a row nested in another layout adds no inset of its own; callers
// that want padding set it afterwards. The layout has no parent yet, so each caller must install
// it with setLayout() or add it to another layout, or nothing will own it.
QHBoxLayout *row(int spacing)
{
    auto *r = new QHBoxLayout;
    r->setContentsMargins(0, 0, 0, 0);
    r->setSpacing(spacing);
    return r;
}

// The avatar beside a title and its subtitle, aligned at the top.
QLayout *surfaceHead(bool badge, const QString &title, const QString &subtitle)
{
    QHBoxLayout *head = row(AppTheme::space12);
    // `badge` is passed straight to the avatar: the warming-up surface sends false, the landed
    // report true.
    head->addWidget(new lab_compose::SparklesAvatar(lab_compose::SparklesAvatar::Tone::full, badge), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space6);
    auto *titleText = labText(title, Style::surfaceTitle(), primaryText);
    titleText->setObjectName(QStringLiteral("surfaceTitle"));
    texts->addWidget(titleText);
    auto *subtitleText = labText(subtitle, Style::surfaceText(), secondaryText);
    subtitleText->setObjectName(QStringLiteral("surfaceSubtitle"));
    texts->addWidget(subtitleText);
    // The stretch of 1 gives the text column all the width the avatar leaves over.
    head->addLayout(texts, 1);
    return head;
}

QWidget *whileYouWaitRow(const QString &text)
{
    auto *box = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = Style::paleSurface(w, 0.50),
                        .borderColor = Style::tertiaryAt(w, 0.12),
                        .borderWidth = Style::hairlineThin,
                        .radius = Style::waitRadius};
    });
    box->setObjectName(QStringLiteral("whileYouWaitRow"));
    QHBoxLayout *r = row(AppTheme::space12);
    box->setLayout(r);
    // These margins replace the zeros set in row(), and so must come after that call.
    r->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
    // The dot has stretch 0 and a fixed size, and the text has stretch 1, so extra width goes to
    // the sentence alone.
    r->addWidget(new Dot(Style::waitDot, [](const QWidget *) { return Style::accentAt(0.55); }), 0, Qt::AlignVCenter);
    r->addWidget(labText(text, Style::surfaceText(), secondaryText), 1);
    return box;
}

// A dimmed preview of a card: the title is real text, but its content is only hinted at by a long
// and a short skeleton bar. The bars take their fractions of the text column's width, not of the
// whole card's.
QWidget *ghostCard(const QString &title, char32_t glyph)
{
    auto *box = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = Style::tertiaryAt(w, 0.05),
                        .borderColor = Style::tertiaryAt(w, 0.10),
                        .borderWidth = Style::hairlineThin,
                        .radius = Style::ghostRadius};
    });
    box->setObjectName(QStringLiteral("ghostCard"));
    QHBoxLayout *r = row(AppTheme::space12);
    box->setLayout(r);
    r->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    r->addWidget(new LabGlyphTile(
                     Style::ghostTile, Style::ghostTileRadius, glyph, Style::ghostGlyph,
                     [](const QWidget *w) { return Style::tertiaryAt(w, 0.10); }, tertiaryText),
                 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    // Spacing is zero because the two gaps differ: space6 under the title and space4 between the
    // bars, both added by hand. A non-zero spacing would be added on top of them.
    texts->setSpacing(0);
    texts->addWidget(labText(title, Style::ghostTitle(), tertiaryText));
    texts->addSpacing(AppTheme::space6);
    texts->addWidget(skeletonBar(Style::skeletonLong));
    texts->addSpacing(AppTheme::space4);
    texts->addWidget(skeletonBar(Style::skeletonShort));
    r->addLayout(texts, 1);
    return box;
}

// Picks the icon in steps: the subject's own glyph, or the hash glyph when it has none, and over
// that a provider image if there is one.
QWidget *subjectIcon(const ReportSubject &subject)
{
    const auto ink = [](const QWidget *w) { return withAlpha(Style::deepInk(w), 0.85); };
    auto *tile = new LabGlyphTile(
        Style::subjectTile, Style::subjectRadius, subject.icon.value_or(Glyph::hash), Style::subjectGlyph,
        [](const QWidget *) { return Style::accentAt(0.10); }, ink);
    tile->setObjectName(QStringLiteral("subjectIcon"));
    // The image needs both a platform and an asset for it. A subject whose platform has no asset
    // keeps the glyph the tile was made with, so the tile is not left without an icon.
    if (subject.platform) {
        if (const std::optional<QString> asset = providerIconAsset(subject.platform))
            tile->setAsset(*asset, Style::subjectAssetInset);
    }
    return tile;
}

// One subject of the report: a head line with icon and name, then one dotted line per observation.
// With no observations only the head and the gap below it remain.
QWidget *subjectBlock(const ReportSubject &subject)
{
    auto *block = new QWidget;
    block->setObjectName(QStringLiteral("subjectBlock"));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QHBoxLayout *head = row(AppTheme::space8);
    head->addWidget(subjectIcon(subject), 0, Qt::AlignVCenter);
    auto *name = labText(subject.name, Style::subjectName(), primaryText);
    name->setObjectName(QStringLiteral("subjectName"));
    // One line, cut with an ellipsis when it runs out of room.
    name->setWordWrap(false);
    name->setMinimumWidth(0);
    // With Ignored the layout disregards the label's own width hint, both as a wish and as a
    // minimum, so a long name cannot push the card wider. The stretch of 1 below still gives the
    // name the rest of the row.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    head->addWidget(name, 1);
    column->addLayout(head);
    column->addSpacing(AppTheme::space8);
    for (int i = 0; i < subject.observations.size(); ++i) {
        // The gap is put before every line but the first, so three observations get two gaps and
        // none trails after the last.
        if (i > 0)
            column->addSpacing(AppTheme::space6);
        QHBoxLayout *line = row(AppTheme::space8);
        // The line is indented on the left by the width of one dot.
        line->setContentsMargins(Style::observationDot, 0, 0, 0);
        auto *dot = new Dot(Style::observationDot, [](const QWidget *w) { return Style::tertiaryAt(w, 0.55); });
        auto *dotBox = new QVBoxLayout;
        // The top margin and the stretch under the dot hold it near the first line of the text.
        // Centred instead, it would drift down beside an observation that runs over several lines.
        dotBox->setContentsMargins(0, Style::observationDotTop, 0, 0);
        dotBox->addWidget(dot);
        dotBox->addStretch(1);
        line->addLayout(dotBox);
        auto *text = labText(subject.observations.at(i), Style::observation(), secondaryText);
        text->setObjectName(QStringLiteral("observation"));
        line->addWidget(text, 1);
        column->addLayout(line);
    }
    return block;
}

// The strip that closes the report card: a pencil tile, the text about the waiting draft, and a
// link with an arrow. The text has the only stretch, which keeps the link at the right edge.
QWidget *draftReviewRow(const QString &text)
{
    auto *box = new LabBox([](const QWidget *) {
        return BoxStyle{.fill = Style::accentAt(0.06),
                        .borderColor = Style::accentAt(0.20),
                        .borderWidth = Style::hairline,
                        .radius = Style::waitRadius};
    });
    box->setObjectName(QStringLiteral("draftReviewRow"));
    QHBoxLayout *r = row(AppTheme::space12);
    box->setLayout(r);
    r->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    r->addWidget(new LabGlyphTile(
                     Style::ghostTile, Style::ghostTileRadius, Glyph::pencil, Style::ghostGlyph,
                     [](const QWidget *) { return Style::accentAt(0.14); }, deepAccent),
                 0, Qt::AlignVCenter);
    auto *review = labText(text, Style::reviewText(), primaryText);
    review->setObjectName(QStringLiteral("reviewText"));
    r->addWidget(review, 1);
    auto *link = new lab_compose::LabLink(
        QStringLiteral("Review"), Style::reviewLink(), deepAccent,
        [](const QWidget *) { return QColor(Qt::transparent); }, [] {});
    link->setObjectName(QStringLiteral("reviewLink"));
    QHBoxLayout *linkRow = row(AppTheme::space4);
    linkRow->addWidget(link);
    // Tile and glyph have the same size, the radius is 0 and no fill function is passed, so the
    // arrow takes up no more room than the glyph itself. The header's sunrise and the footer's
    // calendar are made in the same way.
    linkRow->addWidget(
        new LabGlyphTile(Style::segmentGlyph, 0, Glyph::arrowRight, Style::segmentGlyph, nullptr, deepAccent));
    r->addLayout(linkRow);
    return box;
}

// `firstReport` decides only whether the badge is added; the glyph and the date line are the same
// in both cases. The tint behind this strip is not painted here but by ReportCard, which reads the
// strip's geometry.
QWidget *reportHeader(bool firstReport)
{
    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("reportHeader"));
    QHBoxLayout *r = row(AppTheme::space8);
    strip->setLayout(r);
    r->setContentsMargins(AppTheme::space20, AppTheme::space12, AppTheme::space20, AppTheme::space12);
    r->addWidget(new LabGlyphTile(Style::headerGlyph, 0, Glyph::sunrise, Style::headerGlyph, nullptr, deepAccent));
    auto *date = labText(QStringLiteral("YESTERDAY · Fri · Jun 27"), Style::reportDate(), deepAccent);
    date->setObjectName(QStringLiteral("reportDate"));
    date->setWordWrap(false);
    r->addWidget(date);
    // The stretch stands between date and badge, pushing the badge to the right edge. Without a
    // badge it simply keeps the date at the left.
    r->addStretch(1);
    if (firstReport) {
        auto *badge = new LabBox(
            [](const QWidget *) { return BoxStyle{.fill = Style::accentAt(0.18), .radius = AppTheme::radiusSmall}; });
        badge->setObjectName(QStringLiteral("firstReportBadge"));
        auto *inner = new QHBoxLayout(badge);
        inner->setContentsMargins(AppTheme::space6, AppTheme::space2, AppTheme::space6, AppTheme::space2);
        auto *first = labText(QStringLiteral("FIRST REPORT"), Style::firstReport(), deepAccent);
        first->setWordWrap(false);
        inner->addWidget(first);
        r->addWidget(badge);
    }
    return strip;
}

// The card's top strip is tinted with the card's top corners.
class ReportCard : public QWidget {
public:
    explicit ReportCard(QWidget *parent = nullptr) : QWidget(parent) {}
    // Points to the strip widget that the card's layout holds; paintEvent() needs it for the size
    // of the tint. While it is null the card is painted without a tinted strip.
    QWidget *header = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRectF box = QRectF(rect());
        // The card's box is painted before the strip, since the translucent tint has to lie on top
        // of the card's fill. Child widgets are drawn after this and appear over both.
        paintRoundedBox(p, box,
                        BoxStyle{.fill = Style::paleSurface(this, 0.60),
                                 .borderColor = Style::accentAt(0.18),
                                 .borderWidth = Style::borderStrong,
                                 .radius = Style::reportRadius,
                                 .shadows = Style::reportShadow()});
        if (!header)
            return;
        BoxDecoration strip;
        strip.fill = Style::accentAt(0.08);
        // Only the two top corners are rounded, to follow the card's outline; the lower edge stays
        // straight where the strip meets the body.
        strip.radiusTopLeft = strip.radiusTopRight = Style::reportRadius;
        // The header is a direct child of the card, so its geometry is already in the card's
        // coordinates and needs no mapping.
        AppTheme::paintDecoration(p, QRectF(header->geometry()), strip);
    }
};

// Stacks the header strip, one block per subject and the draft row into a painted card.
// `firstReport` is passed on to the header and has no other effect here.
QWidget *yesterdayReportCard(const ReportContent &content, bool firstReport)
{
    auto *card = new ReportCard;
    card->setObjectName(QStringLiteral("yesterdayReportCard"));
    auto *column = new QVBoxLayout(card);
    // The outer layout has no margins so that the header, and with it the tint, reaches the card's
    // edges. The padding of the content belongs to the body layout instead.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The pointer must be stored as well as the widget added: the layout places the strip, but
    // paintEvent() finds it only through this field.
    card->header = reportHeader(firstReport);
    column->addWidget(card->header);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(AppTheme::space20, AppTheme::space16, AppTheme::space20, AppTheme::space20);
    body->setSpacing(0);
    for (int i = 0; i < content.subjects.size(); ++i) {
        if (i > 0)
            body->addSpacing(AppTheme::space16);
        body->addWidget(subjectBlock(content.subjects.at(i)));
    }
    body->addSpacing(AppTheme::space20);
    body->addWidget(draftReviewRow(content.reviewText));
    column->addLayout(body);
    return card;
}

// The closing line of the landed report. It is rich text because one part of the sentence is
// underlined and coloured, while the rest keeps the label's own style.
QWidget *morningFooter(bool fresh)
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("morningFooter"));
    QHBoxLayout *r = row(AppTheme::space8);
    footer->setLayout(r);
    r->addWidget(
        new LabGlyphTile(Style::footerGlyph, 0, Glyph::calendarClock, Style::footerGlyph, nullptr, tertiaryText), 0,
        Qt::AlignTop);
    const QString first = fresh ? QStringLiteral("I'll surface a new report every morning.")
                                : QStringLiteral("A new report lands every morning.");
    // The label starts out empty because the markup needs a colour that is looked up for this very
    // label, which must exist first.
    auto *line = labText(QString(), Style::footer(), secondaryText);
    line->setObjectName(QStringLiteral("footerLine"));
    line->setTextFormat(Qt::RichText);
    // Both values are captured by copy, since the lambda is stored in the connection below and
    // runs long after this function has returned.
    const auto html = [first, line] {
        // The sentence is plain text placed in markup, hence the escaping. The arg() call binds to
        // the second string only, so a percent sign in the first sentence would not be taken for a
        // placeholder.
        return first.toHtmlEscaped() +
               QStringLiteral(" <span style=\"font-weight:600; text-decoration:underline; color:%1\">Manage what "
                              "I&#39;m watching</span>.")
                   .arg(Style::deepInk(line).name());
    };
    line->setText(html());
    // The colour is written into the markup as a fixed name, so the text has to be built again
    // when the theme changes. Having the label as context ends the connection with the label's
    // life, which matters because showSurface() discards the whole surface on a switch.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, line,
                     [line, html] { line->setText(html()); });
    // Repeats the visible wording without the markup, so both have to be changed together.
    line->setAccessibleName(first + QStringLiteral(" Manage what I'm watching."));
    r->addWidget(line, 1);
    return footer;
}

} // namespace

// Builds what stays for the screen's whole life, the frame and the toggle, and then the first
// body. The persona is not kept, only its id.
Step9DashboardWarmingUpContent::Step9DashboardWarmingUpContent(const Persona &persona, OnboardingMode mode,
                                                               QWidget *parent)
    : LabStepScreen(parent), m_personaId(persona.id), m_mode(mode)
{
    setObjectName(QStringLiteral("step9DashboardWarmingUpContent"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frameCard = new LabScreenFrame(this);
    outer->addWidget(m_frameCard);
    // Given more height than it needs, the card keeps its own and the room stays below it.
    outer->addStretch(1);

    QHBoxLayout *top = row(AppTheme::space12);
    top->addWidget(new LabEyebrow(QStringLiteral("JUST AFTER YOU LOCKED IT IN")), 1, Qt::AlignVCenter);
    auto *toggle = new LabBox([](const QWidget *w) {
        return BoxStyle{.fill = AppTheme::bgCard(w),
                        .borderColor = Style::tertiaryAt(w, 0.18),
                        .borderWidth = Style::hairline,
                        .radius = Style::fullyRound};
    });
    toggle->setObjectName(QStringLiteral("stateToggle"));
    QHBoxLayout *segments = row(0);
    toggle->setLayout(segments);
    segments->setContentsMargins(Style::togglePad, Style::togglePad, Style::togglePad, Style::togglePad);
    // Both pills must exist before showSurface() runs, because it sets the selected state on each
    // of them.
    m_warming = new LabPill(LabPill::Kind::stateSegment, Glyph::loader, QStringLiteral("Warming up"), toggle);
    m_warming->setObjectName(QStringLiteral("stateSegment:warmingUp"));
    m_landed = new LabPill(LabPill::Kind::stateSegment, Glyph::sparkles, QStringLiteral("Report landed"), toggle);
    m_landed->setObjectName(QStringLiteral("stateSegment:reportLanded"));
    connect(m_warming, &QAbstractButton::clicked, this, [this] { setSurface(DashboardState::warmingUp); });
    connect(m_landed, &QAbstractButton::clicked, this, [this] { setSurface(DashboardState::reportLanded); });
    segments->addWidget(m_warming);
    segments->addWidget(m_landed);
    top->addWidget(toggle, 0, Qt::AlignVCenter);
    // The toggle row and the gap enter the frame's column before any body does, so a body appended
    // later always lands beneath them.
    m_frameCard->column()->addLayout(top);
    m_frameCard->column()->addSpacing(AppTheme::space20);
    // Called directly because setSurface(warmingUp) would return at once: m_surface already has
    // that value from its initialiser, and no body would be built.
    showSurface();
}

// Any state other than warmingUp gives the landed pill. Both pills are created in the constructor,
// so the result is set for the object's whole life.
lab_compose::LabPill *Step9DashboardWarmingUpContent::segment(DashboardState state) const
{
    return state == DashboardState::warmingUp ? m_warming : m_landed;
}

bool Step9DashboardWarmingUpContent::rebuild(const Persona &persona, OnboardingMode mode)
{
    // The comparison must come before the two assignments; after them it would always be false.
    const bool changed = persona.id != m_personaId || mode != m_mode;
    m_personaId = persona.id;
    m_mode = mode;
    // The warming-up surface is the same for every persona and mode.
    if (changed && m_surface == DashboardState::reportLanded)
        showSurface();
    return true;
}

void Step9DashboardWarmingUpContent::setSurface(DashboardState state)
{
    // A click on the segment already chosen ends here, so the body is not thrown away and built
    // again for nothing.
    if (state == m_surface)
        return;
    m_surface = state;
    showSurface();
}

// Brings the pills and the body in line with m_surface. It does not check whether anything
// changed, so callers decide when a rebuild is worth it.
void Step9DashboardWarmingUpContent::showSurface()
{
    m_warming->setSelected(m_surface == DashboardState::warmingUp);
    m_landed->setSelected(m_surface == DashboardState::reportLanded);
    // deleteLater() frees the old body only once control is back in the event loop. Hiding it
    // first takes it off the screen and makes the layout give it no space, so old and new body are
    // not seen together. On the first call there is no body yet.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    // m_body is overwritten right after the old widget is scheduled for deletion, so it does not
    // go on pointing to it.
    m_body = m_surface == DashboardState::warmingUp ? warmingUpSurface() : reportLandedSurface();
    m_frameCard->column()->addWidget(m_body);
    // Shown now, not once the layout gets to it: what the screen shows is there at once.
    m_body->show();
}

// Reads neither m_personaId nor m_mode, which is what lets rebuild() leave this surface alone.
QWidget *Step9DashboardWarmingUpContent::warmingUpSurface()
{
    auto *surface = new QWidget;
    surface->setObjectName(QStringLiteral("warmingUpSurface"));
    auto *column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    // With zero spacing every gap in the column is an explicit addSpacing(), so a new element
    // needs its own gap too.
    column->setSpacing(0);
    column->addLayout(surfaceHead(false, QStringLiteral("Ivra is warming up — first report incoming."),
                                  QStringLiteral("I'm reading what you connected. The first 24-hour report typically "
                                                 "lands in 30-90 seconds.")));
    column->addSpacing(AppTheme::space20);
    column->addWidget(warmingProgressBand());

    // The two later sections are set off by this larger sum, against space12 between a section's
    // heading and its content.
    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    column->addWidget(new LabSectionEyebrow(QStringLiteral("WHILE YOU WAIT")));
    column->addSpacing(AppTheme::space12);
    column->addWidget(
        labText(QStringLiteral("Here's how I'll show up for you each morning:"), Style::surfaceText(), secondaryText));
    column->addSpacing(AppTheme::space16);
    const QStringList rows{
        QStringLiteral("I read the rooms you can't be in, and flag what matters before you ask."),
        QStringLiteral("I draft responses in your voice — you review before they go out."),
        QStringLiteral("I keep a daily report stack so you always know what you missed."),
    };
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            column->addSpacing(AppTheme::space8);
        column->addWidget(whileYouWaitRow(rows.at(i)));
    }

    column->addSpacing(AppTheme::space24 + AppTheme::space8);
    column->addWidget(new LabSectionEyebrow(QStringLiteral("WHAT'S COMING NEXT")));
    column->addSpacing(AppTheme::space12);
    // The ghost cards have one gap throughout, so they sit in a widget of their own whose layout
    // supplies the spacing, unlike the hand-spaced column around it.
    auto *stack = new QWidget;
    stack->setObjectName(QStringLiteral("ghostCardStack"));
    auto *ghosts = new QVBoxLayout(stack);
    ghosts->setContentsMargins(0, 0, 0, 0);
    ghosts->setSpacing(AppTheme::space8);
    ghosts->addWidget(ghostCard(QStringLiteral("Yesterday Report"), Glyph::fileText));
    ghosts->addWidget(ghostCard(QStringLiteral("Draft for your review"), Glyph::pencil));
    ghosts->addWidget(ghostCard(QStringLiteral("Things I'm watching"), Glyph::eye));
    column->addWidget(stack);
    return surface;
}

QWidget *Step9DashboardWarmingUpContent::reportLandedSurface()
{
    // This flag runs through the whole surface: it chooses the title, the subtitle, the header's
    // badge and the footer's first sentence. Every mode other than fresh gets the wording for
    // later reports.
    const bool fresh = m_mode == OnboardingMode::fresh;
    auto *surface = new QWidget;
    surface->setObjectName(QStringLiteral("reportLandedSurface"));
    auto *column = new QVBoxLayout(surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(surfaceHead(
        true,
        fresh ? QStringLiteral("Here's what I noticed in the last 24 hours.")
              : QStringLiteral("Here's what I noticed since yesterday."),
        fresh ? QStringLiteral("Your first Yesterday Report. From now on, you'll get one of these every morning.")
              : QStringLiteral("You'll see your fresh report every morning.")));
    column->addSpacing(AppTheme::space24);
    // The content is looked up by persona id at the moment of building, so a changed id shows up
    // only after the surface is built again.
    column->addWidget(yesterdayReportCard(reportContentFor(m_personaId), fresh));
    column->addSpacing(AppTheme::space16);
    column->addWidget(morningFooter(fresh));
    return surface;
}

} // namespace solmek
