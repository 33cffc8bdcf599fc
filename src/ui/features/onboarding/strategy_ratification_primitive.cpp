/*
 * Builds the card that presents a proposed strategy, and the renderer that shows either that card
 * or a question card. build() turns the display into a title, a subtitle, two to four accordion
 * sections and two buttons, and runs again whenever the display is replaced. m_open holds the
 * position of the one open section, or -1 for none, and openSection applies it to all accordions.
 * m_expandedLayout records whether the window is wide; resizeEvent changes it and layoutActions
 * arranges the buttons to match.
 */
#include "features/onboarding/strategy_ratification_primitive.h"

#include "features/onboarding/question_card_primitive.h"
#include "features/onboarding/strategist_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/text_capitals.h"
#include "kit/wrap_row_layout.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/responsive_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

// Has the signature that label and Glyph16 expect of a colour function, so that headers can hand
// over the accent ink by address.
QColor accentDark(const QWidget *w) { return StrategistStyle::accentInk(w); }

ElegantSurfaceLabel *label(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color,
                           QWidget *parent = nullptr)
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color), parent);
    l->setWordWrap(true);
    // Texts come from the proposal, so anything in them that looks like markup is shown literally.
    l->setTextFormat(Qt::PlainText);
    // Its own colour also inside a button, whose text role it would take otherwise.
    l->setForegroundRole(QPalette::WindowText);
    return l;
}

// Paints one glyph centred on a square of the given size. The colour is a plain function pointer,
// so only free functions and lambdas without captures fit; it is called at each paint, so a
// repaint picks up the colour that holds then.
class Glyph16 : public QWidget {
public:
    Glyph16(char32_t glyph, int size, QColor (*color)(const QWidget *), QWidget *parent = nullptr)
        : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color)
    {
        setFixedSize(size, size);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_color(this));
    }

private:
    char32_t m_glyph;
    int m_size;
    QColor (*m_color)(const QWidget *);
};

// A pill with a hash glyph and a keyword; read as its text.
class ChipPill : public QLabel {
public:
    // The text goes to the QLabel base, which exposes it to assistive technology, and also into
    // m_text, which is what sizeHint measures and paintEvent draws.
    ChipPill(const QString &text, QWidget *parent = nullptr) : QLabel(text, parent), m_text(text)
    {
        setTextFormat(Qt::PlainText);
        setFont(StrategistStyle::pillLabel().font());
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        // Adds up the same parts that paintEvent lays out: side space, icon, gap, text, side
        // space. A change to one has to be made in the other, or the text is cut off. Rounding up
        // and one spare pixel cover fractional text widths.
        const QFontMetricsF fm(font());
        return {AppTheme::space12 * 2 + StrategistStyle::chipIcon + AppTheme::space6 +
                    int(std::ceil(fm.horizontalAdvance(m_text))) + 1,
                int(std::ceil(fm.height())) + AppTheme::space12};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1-pixel border on whole pixels and keeps its outer half
        // inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(StrategistStyle::pillBorder(this), 1));
        p.setBrush(StrategistStyle::pillFill(this));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QRectF icon(AppTheme::space12, (height() - StrategistStyle::chipIcon) / 2.0, StrategistStyle::chipIcon,
                          StrategistStyle::chipIcon);
        LucideIcon::paint(p, icon, Glyph::hash, StrategistStyle::chipIcon, AppTheme::txtSecondary(this));
        p.setFont(font());
        p.setPen(AppTheme::txtPrimary(this));
        // The rectangle is as wide as the whole pill and so runs past its right edge; with left
        // alignment this does not move the text.
        p.drawText(QRectF(icon.right() + AppTheme::space6, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   m_text);
    }

private:
    QString m_text;
};

// Stacks a small title and a wrapping row of pills for each group. The widget is returned without
// a parent, and build() passes it on to an accordion.
QWidget *trackBody(const QList<RatificationAccountGroup> &groups)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space24 + AppTheme::space4);
    for (const RatificationAccountGroup &group : groups) {
        auto *section = new QWidget(w);
        auto *sc = new QVBoxLayout(section);
        sc->setContentsMargins(0, 0, 0, 0);
        sc->setSpacing(AppTheme::space8);
        sc->addWidget(label(group.title, StrategistStyle::subLabel(), &AppTheme::txtSecondary, section));
        auto *chips = new QWidget(section);
        auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space12);
        for (const RatificationAccount &account : group.accounts)
            wrap->addWidget(new ChipPill(account.label, chips));
        sc->addWidget(chips);
        col->addWidget(section);
    }
    return w;
}

// Makes one row per action. The rows are bare layouts, so the dot and the text get the body widget
// as their parent directly.
QWidget *actionsBody(const QList<RatificationAction> &actions)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(AppTheme::space12);
    for (const RatificationAction &action : actions) {
        auto *row = new QHBoxLayout;
        row->setSpacing(AppTheme::space12);
        // actionDotColor takes no widget, so a lambda without captures adapts it to the glyph's
        // function pointer.
        auto *dot = new Glyph16(
            Glyph::dot, StrategistStyle::sectionIcon, [](const QWidget *) { return StrategistStyle::actionDotColor(); },
            w);
        // Top alignment keeps the dot beside the first line when the text wraps.
        row->addWidget(dot, 0, Qt::AlignTop);
        row->addWidget(label(action.text, StrategistStyle::body(), &AppTheme::txtSecondary, w), 1);
        col->addLayout(row);
    }
    return w;
}

} // namespace

// Starts with the narrow padding; resizeEvent puts in the wide one when the window calls for it.
StrategyRatificationPrimitive::StrategyRatificationPrimitive(StrategyRatificationDisplay display, QWidget *parent)
    : ElegantSurface(QMargins(StrategistStyle::sidePadding, StrategistStyle::verticalPadding,
                              StrategistStyle::sidePadding, StrategistStyle::verticalPadding),
                     parent),
      m_display(std::move(display))
{
    setObjectName(QStringLiteral("strategyRatificationPrimitive"));
    attachShadow([this] { return AppTheme::shadowThemed(this); }, StrategistStyle::cardRadius);
    build();
}

// Rebuilds the whole content. m_open and m_expandedLayout are left alone, so the section at the
// same position stays open and the buttons keep their arrangement.
void StrategyRatificationPrimitive::setDisplay(StrategyRatificationDisplay display)
{
    m_display = std::move(display);
    build();
}

void StrategyRatificationPrimitive::build()
{
    // These lists describe the previous body. Emptied first, they keep openSection from reaching
    // its accordions and keep positions in step with the new sections.
    m_sections.clear();
    m_titles.clear();
    auto *body = new QWidget;
    auto *col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *title = label(m_display.name, StrategistStyle::heroTitle(), &AppTheme::txtPrimary, body);
    title->setObjectName(QStringLiteral("ratificationTitle"));
    col->addWidget(title);
    col->addSpacing(AppTheme::space8);
    col->addWidget(label(m_display.subtitle, StrategistStyle::subtitle(), &AppTheme::txtSecondary, body));
    col->addSpacing(AppTheme::space20);

    // One entry per section, collected first so that the loop below builds all headers alike.
    // Without a count, a header has no number at its end.
    struct SectionDef {
        char32_t icon;
        QString title;
        std::optional<int> count;
        QWidget *body;
    };
    QList<SectionDef> defs;
    if (!m_display.accountGroups.isEmpty()) {
        // The number covers all groups together: groups of 3 and 2 accounts show 5. Groups without
        // accounts still give a section, but no number.
        int accounts = 0;
        for (const RatificationAccountGroup &g : std::as_const(m_display.accountGroups))
            accounts += int(g.accounts.size());
        defs.append({Glyph::eye, QStringLiteral("What I will track for you"),
                     accounts > 0 ? std::optional<int>(accounts) : std::nullopt, trackBody(m_display.accountGroups)});
    }
    // The cadence and narrative sections are added unconditionally, while tracking and actions
    // depend on their lists. A section's position therefore varies: cadence is 0 without account
    // groups and 1 with them.
    defs.append({Glyph::clock, QStringLiteral("How often I will check"), std::nullopt,
                 label(m_display.cadenceProse, StrategistStyle::body(), &AppTheme::txtSecondary)});
    if (!m_display.actions.isEmpty())
        defs.append({Glyph::zap, QStringLiteral("What I will do"), int(m_display.actions.size()),
                     actionsBody(m_display.actions)});
    defs.append({Glyph::lightbulb, QStringLiteral("Why I think this will work"), std::nullopt,
                 label(m_display.narrative, StrategistStyle::narrative(), &AppTheme::txtSecondary)});

    for (int i = 0; i < defs.size(); ++i) {
        const SectionDef &def = defs.at(i);
        auto *header = new QWidget;
        auto *hl = new QHBoxLayout(header);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(AppTheme::space8 + AppTheme::space2);
        hl->addWidget(new Glyph16(def.icon, StrategistStyle::sectionIcon, &accentDark, header));
        hl->addWidget(paintInCapitals(label(def.title, StrategistStyle::sectionTitle(), &accentDark, header)), 1);
        header->setAccessibleName(def.count ? def.title + QStringLiteral(", ") + QString::number(*def.count)
                                            : def.title);
        ElegantAccordionOptions options;
        options.expanded = i == m_open;
        if (def.count)
            options.trailing =
                label(QString::number(*def.count), StrategistStyle::sectionCount(), &AppTheme::txtTertiary);
        // Turns null once the card is destroyed, so a callback that arrives later does nothing.
        QPointer<StrategyRatificationPrimitive> self(this);
        // The reported state is ignored, because openSection works out from m_open whether the
        // section opens or closes.
        options.onExpansionChanged = [self, i](bool) {
            if (self)
                self->openSection(i);
        };
        auto *accordion = new ElegantAccordion(header, def.body, options, body);
        if (i > 0)
            col->addSpacing(AppTheme::space8);
        col->addWidget(accordion);
        m_sections << accordion;
        m_titles << def.title;
    }
    col->addSpacing(AppTheme::space24 + AppTheme::space8);
    m_actions = new QWidget(body);
    m_tweak = new TextActionButton(m_display.secondaryLabel, m_display.onTweak, m_actions);
    m_lockIn = new PrimaryButton(m_display.primaryLabel, m_display.onLockIn, m_actions);
    m_lockIn->setFixedHeight(StrategistStyle::primaryHeight);
    col->addWidget(m_actions);
    // The new buttons have no layout yet, and resizeEvent acts only when the width class changes,
    // so they have to be arranged here as well.
    layoutActions(m_expandedLayout);
    // Handed over last, when the new body is complete.
    setChild(body);
}

void StrategyRatificationPrimitive::layoutActions(bool expanded)
{
    // A widget holds only one layout, so the old one has to go before another is installed.
    // Deleting a layout leaves its widgets alive, so both buttons are reused; on the first call
    // there is none, and deleting null does nothing.
    delete m_actions->layout();
    if (expanded) {
        auto *row = new QHBoxLayout(m_actions);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space12);
        // The stretch takes up the spare width and pushes both buttons to the right.
        row->addStretch(1);
        row->addWidget(m_tweak, 0, Qt::AlignVCenter);
        row->addWidget(m_lockIn);
        m_lockIn->setFillWidth(false);
    } else {
        auto *stack = new QVBoxLayout(m_actions);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(AppTheme::space8);
        // In a narrow window the primary button comes first and fills the row, with the secondary
        // one centred below it.
        m_lockIn->setFillWidth(true);
        stack->addWidget(m_lockIn);
        stack->addWidget(m_tweak, 0, Qt::AlignHCenter);
    }
}

// Keeps at most one section open. With section 0 open, index 2 closes 0 and opens 2; index 2 again
// sets m_open to -1, which matches no section and closes them all.
void StrategyRatificationPrimitive::openSection(int index)
{
    m_open = index == m_open ? -1 : index;
    for (int i = 0; i < m_sections.size(); ++i)
        m_sections.at(i)->setExpanded(i == m_open);
}

void StrategyRatificationPrimitive::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxDecoration box;
    box.fill = AppTheme::bgCard(this);
    // Has to equal the radius given to attachShadow in the constructor, or the shadow would not
    // follow the corners.
    box.setRadius(StrategistStyle::cardRadius);
    paintSurface(p, box);
}

void StrategyRatificationPrimitive::resizeEvent(QResizeEvent *event)
{
    ElegantSurface::resizeEvent(event);
    // The width of the whole window decides, not that of the card, which may be narrower.
    const bool expanded = window() && ResponsiveUtils::isExpandedWidth(window()->width());
    // Most resizes end here. It also stops a resize that the new padding itself brings about,
    // since the flag below is stored before setPadding runs.
    if (expanded == m_expandedLayout)
        return;
    m_expandedLayout = expanded;
    if (expanded)
        setPadding(QMargins(StrategistStyle::sidePaddingExpanded, StrategistStyle::verticalPaddingExpanded,
                            StrategistStyle::sidePaddingExpanded, StrategistStyle::verticalPaddingExpanded));
    else
        setPadding(QMargins(StrategistStyle::sidePadding, StrategistStyle::verticalPadding,
                            StrategistStyle::sidePadding, StrategistStyle::verticalPadding));
    layoutActions(expanded);
}

StrategistRenderer::StrategistRenderer(StrategistDisplay display, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("strategistRenderer"));
    // Has to exist before setDisplay runs, which ends by adding the card to it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setDisplay(std::move(display));
}

void StrategistRenderer::setDisplay(StrategistDisplay display)
{
    // The same kind keeps its card and so its state (the chosen chip, the open section).
    if (auto *question = std::get_if<QuestionCardDisplay>(&display)) {
        // The cast gives null for a card of the other kind and also before the first card exists;
        // both cases go on to build a new one.
        if (auto *card = qobject_cast<QuestionCardPrimitive *>(m_primitive)) {
            card->setDisplay(std::move(*question));
            return;
        }
        // Destroying the old card also takes it out of the layout, so the new one does not end up
        // beside it.
        delete m_primitive;
        m_primitive = new QuestionCardPrimitive(std::move(*question), this);
    } else {
        // The variant has just two kinds, so what is not a question is a plan.
        auto &plan = std::get<StrategyRatificationDisplay>(display);
        if (auto *card = qobject_cast<StrategyRatificationPrimitive *>(m_primitive)) {
            card->setDisplay(std::move(plan));
            return;
        }
        delete m_primitive;
        m_primitive = new StrategyRatificationPrimitive(std::move(plan), this);
    }
    // Reached only with a newly made card; an updated one is already in the layout.
    layout()->addWidget(m_primitive);
}

} // namespace solmek
