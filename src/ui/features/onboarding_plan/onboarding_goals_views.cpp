/*
 * Builds the pieces of the goals page as new widgets without a parent, which the caller places in
 * a layout that then owns them. The builders keep no page state: texts, counts and flags come in
 * as arguments and clicks go back through callbacks, so a changed state shows once the piece is
 * built again. Most boxes are drawn by one painted widget whose colour functions run at paint
 * time. The crafting view is the exception with a life of its own, as its animation runs only
 * while it is shown.
 */
#include "features/onboarding_plan/onboarding_goals_views.h"

#include "features/onboarding_plan/onboarding_goals_style.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/glyph_button.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek::goals_views {

namespace {

using Style = OnboardingGoalsStyle;
using Proposal = OnboardingProposalStyle;
using proposal_parts::capped;
using proposal_parts::passTaps;
using proposal_parts::plain;

QColor accent(const QWidget *w) { return AppTheme::accentAdapted(Proposal::indigo(), w); }

// A box painted by a function over its own layout.
class PaintedBox : public QWidget {
public:
    using Painter = std::function<void(QPainter &, const QRectF &, const QWidget *)>;
    // The function must not be empty, since each paint calls it without a check. It receives the
    // widget too, so colours can be worked out for that widget at paint time.
    explicit PaintedBox(Painter paint) : m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the whole stroke inside
        // the widget: a 100 x 40 box is outlined from 0.5, 0.5 to 99.5, 39.5. On the bare rect the
        // outer half of the line would be clipped.
        m_paint(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), this);
    }

private:
    Painter m_paint;
};

// Takes functions instead of fixed colours, so each repaint asks for them again. Either may be
// null: no fill paints transparent, no border draws without a pen. The lambda copies both
// functions and the radius because it outlives this call.
PaintedBox *filledBox(std::function<QColor(const QWidget *)> fill, std::function<QColor(const QWidget *)> border,
                      qreal radius = Style::boxRadius)
{
    return new PaintedBox([fill, border, radius](QPainter &p, const QRectF &r, const QWidget *w) {
        p.setBrush(fill ? fill(w) : QColor(Qt::transparent));
        p.setPen(border ? QPen(border(w), 1) : Qt::NoPen);
        p.drawRoundedRect(r, radius, radius);
    });
}

// Installs the layout on the box and returns it for the caller to fill. Call it once for a box
// that has no layout yet, as a widget accepts only one.
QVBoxLayout *padded(QWidget *box, int h = AppTheme::space16, int v = AppTheme::space12)
{
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(h, v, h, v);
    column->setSpacing(AppTheme::space8);
    return column;
}

// The sweeping bar of the crafting view.
class ShimmerBar : public QWidget {
public:
    // The animation must exist here, because its value changes drive the repaints. It is not
    // owned: the QPointer turns null if it is destroyed first, and the bar then paints as at value
    // 0.
    explicit ShimmerBar(QVariantAnimation *anim) : m_anim(anim)
    {
        setFixedSize(Style::shimmerWidth, Style::shimmerHeight);
        connect(anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal v = m_anim ? m_anim->currentValue().toReal() : 0;
        QLinearGradient g(0, 0, width(), 0);
        // The peak sits at v with the base colour 0.3 before and after it. At v = 0.5 the stops
        // are 0.2, 0.5 and 0.8, or 40, 100 and 160 px of 200. At v = 0.9 the last would be 1.2 and
        // is held at 1, since a gradient takes only positions from 0 to 1.
        g.setColorAt(qBound(0.0, v - Style::shimmerSpread, 1.0), Style::shimmerBase());
        g.setColorAt(qBound(0.0, v, 1.0), Style::shimmerPeak());
        g.setColorAt(qBound(0.0, v + Style::shimmerSpread, 1.0), Style::shimmerBase());
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(path, g);
    }

private:
    QPointer<QVariantAnimation> m_anim;
};

QWidget *skeletonLine(int width, int height)
{
    QWidget *line = filledBox(AppTheme::bgSecondary, nullptr, Style::skeletonRadius);
    line->setFixedSize(width, height);
    return line;
}

// Fixes the height alone, so the card stretches to the width of its column, unlike skeletonLine,
// which fixes both.
QWidget *skeletonCard(int height)
{
    QWidget *card =
        filledBox([](const QWidget *w) { return withAlpha(AppTheme::bgSecondary(w), Style::skeletonCardFill); },
                  AppTheme::bdrLight, Style::skeletonCardRadius);
    card->setFixedHeight(height);
    return card;
}

// The wait reads as a busy indicator named by its heading, so a reader announces what runs.
class CraftingAccessible : public QAccessibleWidget {
public:
    // The role is given here and the busy flag is added in state() on top of what the base class
    // reports, so the ordinary flags such as focus or visibility stay intact.
    explicit CraftingAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Animation) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = true;
        return s;
    }
};

// Qt asks installed factories by class name, so the text must match the name in the meta-object,
// namespace included. Renaming the class or the namespace still compiles, but the busy state would
// be lost. A null result lets Qt go on to its other factories.
QAccessibleInterface *craftingFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("solmek::goals_views::CraftingState") && object && object->isWidgetType())
        return new CraftingAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

// Sets the animation up without starting it; showEvent does that.
CraftingState::CraftingState(QWidget *parent) : QWidget(parent)
{
    // The static initialiser runs once per process, however many of these views are made. It
    // stands first so that the factory is in place before setAccessibleName below, or anything
    // later, can lead Qt to ask for this widget's interface.
    static const bool installed = (QAccessible::installFactory(craftingFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("craftingState"));
    m_anim = new QVariantAnimation(this);
    m_anim->setStartValue(0.0);
    m_anim->setEndValue(1.0);
    m_anim->setDuration(Style::shimmerMs);
    m_anim->setEasingCurve(QEasingCurve::InOutCubic);
    // A count of -1 repeats the sweep until stop() is called.
    m_anim->setLoopCount(-1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, Style::craftingPad, 0, Style::craftingPad);
    column->setSpacing(AppTheme::space20);
    QLabel *heading = plain(QStringLiteral("Reading everything I have learned about you to draft goals worth "
                                           "chasing. Give me a moment."),
                            Style::heading(), AppTheme::txtPrimary);
    heading->setObjectName(QStringLiteral("craftingHeading"));
    // Taken from the label, so the announced name and the visible words cannot drift apart.
    setAccessibleName(heading->text());
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addWidget(new ShimmerBar(m_anim), 0, Qt::AlignHCenter);
}

void CraftingState::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Starts the sweep from the beginning after a hide; if it is already running, start() changes
    // nothing.
    m_anim->start();
}

void CraftingState::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Without this the endless loop would keep ticking and asking for repaints behind a hidden
    // view.
    m_anim->stop();
}

// Shares its name with the general builder it calls, so the qualifier is needed: a bare call would
// find this one-argument function instead.
QWidget *heroHeader(const QString &title)
{
    return proposal_parts::heroHeader(title, QStringLiteral("These are based on what you told me. Pick the ones that "
                                                            "matter to you, and add any of your own at the bottom."));
}

QWidget *personalizingBanner()
{
    QWidget *box = filledBox(AppTheme::bgSecondary, nullptr);
    box->setObjectName(QStringLiteral("personalizingBanner"));
    QLabel *text =
        plain(QStringLiteral("Starting points while I keep working on yours."), Style::body(), AppTheme::txtTertiary);
    padded(box)->addWidget(text);
    return box;
}

// The callback is handed on to the button, so only Refresh triggers it and not the rest of the
// bar.
QWidget *freshSuggestionsBar(std::function<void()> onRefresh)
{
    QWidget *box = filledBox([](const QWidget *) { return Style::freshTint(); }, nullptr);
    box->setObjectName(QStringLiteral("freshSuggestionsBar"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space8, AppTheme::space8);
    row->setSpacing(AppTheme::space12);
    row->addWidget(plain(QStringLiteral("Fresher suggestions are ready"), Style::body(), AppTheme::txtPrimary), 1);
    auto *refresh = new TextActionButton(QStringLiteral("Refresh"), std::move(onRefresh));
    refresh->setObjectName(QStringLiteral("refreshButton"));
    refresh->setTextStyle(Style::label());
    refresh->setContentTone(Proposal::indigo());
    row->addWidget(refresh);
    return box;
}

QWidget *emptyProposalsNote()
{
    QLabel *note = plain(QStringLiteral("No suggestions yet. Add your own goals below and we will get started."),
                         Style::body(), AppTheme::txtSecondary);
    note->setObjectName(QStringLiteral("emptyProposalsNote"));
    return note;
}

// The checked state carries whether the section is open, and the name joins label and count, so
// "Maths" with 3 goals is announced as "Maths (3)". The chevron is picked once from the given
// state and a click does not swap it here; the handler has to lead to a new header. It must hold a
// function, as it is called without a check.
QWidget *sectionHeader(const QString &label, int count, bool open, std::function<void()> onToggle)
{
    auto *header = new TapSurface(Style::boxRadius, nullptr, nullptr);
    header->setObjectName(QStringLiteral("sectionHeader"));
    const QString name = capped(label) + QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    header->setText(name);
    header->setAccessibleName(name);
    header->setCheckable(true);
    header->setChecked(open);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(AppTheme::space4, AppTheme::space8, AppTheme::space4, AppTheme::space8);
    row->setSpacing(AppTheme::space8);
    QLabel *text = plain(capped(label), Style::sectionLabel(), AppTheme::txtSecondary);
    // The header is the button that carries the handler, so each child laid over it goes through
    // passTaps. A child added later needs the same call.
    passTaps(text);
    row->addWidget(text, 1);
    auto *pill = new ProposalPill(QString::number(count), AppTheme::txtSecondary(), false, true);
    pill->setObjectName(QStringLiteral("sectionCount"));
    passTaps(pill);
    row->addWidget(pill);
    // Pointing down while open, a quarter turn back while folded.
    QLabel *chevron = plan_parts::glyphLabel(open ? Glyph::chevronDown : Glyph::chevronRight, AppTheme::txtSecondary(),
                                             Style::chevron);
    passTaps(chevron);
    row->addWidget(chevron);
    QObject::connect(header, &QAbstractButton::clicked, header, [onToggle = std::move(onToggle)] { onToggle(); });
    return header;
}

// Keeps a metric on one line beside the title: the label does not wrap, and the Maximum policy
// stops the chip from growing past that line's width, which leaves spare room to the title.
QWidget *metricChip(const QString &text)
{
    auto *chip = filledBox(AppTheme::bgSecondary, AppTheme::bdrLight, AppTheme::space12);
    chip->setObjectName(QStringLiteral("metricChip"));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(AppTheme::space8, AppTheme::space2, AppTheme::space8, AppTheme::space2);
    QLabel *label = plain(capped(text), Style::caption(), AppTheme::txtSecondary);
    label->setWordWrap(false);
    row->addWidget(label);
    passTaps(chip);
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// Offers two ways to toggle, the check box and the card around it, both ending in the same
// callback. The card takes no keyboard focus, so it adds no second tab stop beside its check box.
QWidget *proposalCard(const onboarding_goals::GoalProposalItem &item, bool selected, std::function<void()> onToggle,
                      bool odd)
{
    // Selection wins over striping: a selected odd row gets the accent, an unselected odd row the
    // stripe, an unselected even row nothing. The flags are captured by value because painting
    // happens after this function has returned.
    const auto fill = [selected, odd](const QWidget *w) {
        if (selected)
            return withAlpha(accent(w), Proposal::selectedFill);
        return odd ? withAlpha(AppTheme::bgSecondary(w), Proposal::stripeFill) : QColor(Qt::transparent);
    };
    const auto border = [selected](const QWidget *w) {
        return selected ? withAlpha(accent(w), Proposal::selectedBorder) : AppTheme::bdrLight(w);
    };
    auto *card = new TapSurface(Proposal::cardRadius, fill, border);
    card->setObjectName(QStringLiteral("goalProposalCard"));
    const QString title = capped(item.title);
    card->setAccessibleName(title);
    card->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(Proposal::rowPadH - AppTheme::space4, Proposal::rowPadV, Proposal::rowPadH,
                            Proposal::rowPadV);
    row->setSpacing(AppTheme::space12);
    auto *check = new ProposalCheckBox(title, selected);
    check->setObjectName(QStringLiteral("goalCheck"));
    // Copies the callback; the card's own connection at the end moves it. In the other order the
    // check box could be left with an empty function, which throws when called.
    QObject::connect(check, &QAbstractButton::clicked, check, [onToggle] { onToggle(); });
    row->addWidget(check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space8);
    QLabel *heading = plain(title, Style::label(), AppTheme::txtPrimary);
    heading->setObjectName(QStringLiteral("goalTitle"));
    passTaps(heading);
    titleRow->addWidget(heading, 1);
    // A missing metric and an empty one are treated alike, so no blank chip appears. The rationale
    // below follows the same rule.
    if (item.metric && !item.metric->isEmpty())
        titleRow->addWidget(metricChip(*item.metric), 0, Qt::AlignTop);
    texts->addLayout(titleRow);
    if (item.rationale && !item.rationale->isEmpty()) {
        QWidget *box =
            filledBox([](const QWidget *) { return withAlpha(Proposal::warm(), Proposal::rationaleTint); }, nullptr);
        box->setObjectName(QStringLiteral("goalRationale"));
        padded(box, AppTheme::space12, AppTheme::space8)
            ->addWidget(plain(capped(*item.rationale), Style::body(), AppTheme::txtSecondary));
        passTaps(box);
        // Has to follow the filling of the box: the label becomes its child only when added to its
        // layout, and findChildren sees just what is there at that moment.
        for (QWidget *child : box->findChildren<QWidget *>())
            passTaps(child);
        texts->addWidget(box);
    }
    row->addLayout(texts, 1);
    QObject::connect(card, &QAbstractButton::clicked, card, [onToggle = std::move(onToggle)] { onToggle(); });
    return card;
}

// A goal the user typed counts as chosen for as long as it exists: the page adds the custom goals
// to the ticked ones, so 3 ticked and 2 custom make 5. The box is therefore ticked and disabled,
// and removal is the one action offered.
QWidget *customItemRow(const QString &text, std::function<void()> onRemove)
{
    QWidget *box = filledBox([](const QWidget *w) { return withAlpha(accent(w), Proposal::selectedFill); },
                             [](const QWidget *w) { return withAlpha(accent(w), Proposal::selectedBorder); });
    box->setObjectName(QStringLiteral("customGoalRow"));
    auto *row = new QHBoxLayout(box);
    // Same margins and spacing as in proposalCard; change both together to keep the check boxes of
    // the two lists in line.
    row->setContentsMargins(Proposal::rowPadH - AppTheme::space4, Proposal::rowPadV, Proposal::rowPadH,
                            Proposal::rowPadV);
    row->setSpacing(AppTheme::space12);
    const QString shown = capped(text);
    auto *check = new ProposalCheckBox(shown, true);
    check->setEnabled(false);
    row->addWidget(check);
    row->addWidget(plain(shown, Style::label(), AppTheme::txtPrimary), 1);
    // The goal's text is part of the label, so the remove buttons of several rows can be told
    // apart.
    auto *remove = new GlyphButton(Glyph::x, QStringLiteral("Remove ") + shown);
    remove->setObjectName(QStringLiteral("removeCustomGoal"));
    QObject::connect(remove, &QAbstractButton::clicked, remove, [onRemove = std::move(onRemove)] { onRemove(); });
    row->addWidget(remove);
    return box;
}

// Enter and the Add button run the same callback. The text passed in fills the new field, which
// lets a half-typed goal survive a rebuild, and the caller's pointer is set to that field. Being a
// QPointer, it turns null when the field is destroyed, so check it before use.
QWidget *addGoalField(const QString &text, std::function<void()> onAdd, QPointer<QLineEdit> &field)
{
    QWidget *box = filledBox(nullptr, AppTheme::bdrLight);
    box->setObjectName(QStringLiteral("addGoalField"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(Proposal::fieldPadH, Proposal::fieldPadV, Proposal::fieldPadH, Proposal::fieldPadV);
    row->setSpacing(AppTheme::space12);
    row->addWidget(plan_parts::glyphLabel(Glyph::plus, AppTheme::txtTertiary(), Proposal::glyph));
    auto *edit = new QLineEdit(text);
    edit->setObjectName(QStringLiteral("customGoalField"));
    edit->setFrame(false);
    edit->setPlaceholderText(QStringLiteral("Add your own goal in plain words"));
    edit->setAccessibleName(QStringLiteral("Add your own goal in plain words"));
    // Longer texts are refused as they are typed or pasted.
    edit->setMaxLength(Proposal::fieldLimit);
    edit->setFont(Style::field().applyTo(edit->font()));
    // The clear base lets the painted box show through. These colours are fixed when the field is
    // built, whereas the box around it asks for its own at each paint.
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, AppTheme::txtTertiary(edit));
    edit->setPalette(pal);
    // Copied here because the Add button below takes the original by move.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [onAdd] { onAdd(); });
    field = edit;
    row->addWidget(edit, 1);
    auto *add = new TextActionButton(QStringLiteral("Add"), std::move(onAdd));
    add->setObjectName(QStringLiteral("addGoalButton"));
    row->addWidget(add);
    return box;
}

// Only advises: it takes no count and blocks nothing, so when to show it is up to the caller.
QWidget *softCapNote()
{
    QWidget *box = filledBox([](const QWidget *) { return Style::softCapFill(); },
                             [](const QWidget *) { return Style::softCapBorder(); });
    box->setObjectName(QStringLiteral("softCapNote"));
    padded(box)->addWidget(plain(QStringLiteral("Starting with a few focused goals works better. You can add more "
                                                "once we get going."),
                                 Style::body(), AppTheme::txtSecondary));
    return box;
}

// Turns three flags into one hint and the button's state. The waiting flag matters only together
// with submitting, where it changes the words of the hint.
QWidget *continueFooter(bool canContinue, bool submitting, bool waitingForCommit, std::function<void()> onContinue)
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("continueFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    QString note;
    // Testing submitting here as well keeps the prompt to pick a goal away during a save, even if
    // canContinue is false by then. With a goal picked and nothing being sent, no branch applies
    // and the hint is left out.
    if (!canContinue && !submitting)
        note = QStringLiteral("Pick at least one goal to continue.");
    else if (submitting && !waitingForCommit)
        note = QStringLiteral("Setting up your goals.");
    else if (submitting)
        note = QStringLiteral("Still working on it. Give me a moment.");
    if (!note.isEmpty()) {
        QLabel *hint = plain(note, Style::body(), AppTheme::txtTertiary);
        hint->setObjectName(QStringLiteral("continueNote"));
        hint->setAlignment(Qt::AlignRight);
        column->addWidget(hint);
    }
    auto *next =
        new PrimaryButton(submitting ? QStringLiteral("Saving...") : QStringLiteral("Continue"), std::move(onContinue));
    next->setObjectName(QStringLiteral("continueButton"));
    // Disabled while submitting, so a second click cannot start another commit.
    next->setEnabled(canContinue && !submitting);
    column->addWidget(next, 0, Qt::AlignRight);
    return footer;
}

// Mimics the loaded page with a title, two lines of text, three tall cards, a section label and
// two shorter cards. The pieces add up to 28 + 14 + 14 + 3 x 72 + 14 + 2 x 64 = 414 px, before the
// top margin and the gaps. The widest line is fixed at 400 px, which also sets the least width of
// the whole box.
QWidget *goalsSkeleton()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("goalsSkeleton"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space24, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(skeletonLine(Style::skeletonTitle.width(), Style::skeletonTitle.height()));
    column->addWidget(skeletonLine(Style::skeletonLineWide, Style::skeletonLineHeight));
    column->addWidget(skeletonLine(Style::skeletonLineShort, Style::skeletonLineHeight));
    for (int i = 0; i < 3; ++i)
        column->addWidget(skeletonCard(Style::skeletonCardTall));
    column->addWidget(skeletonLine(Style::skeletonLineSection, Style::skeletonLineHeight));
    for (int i = 0; i < 2; ++i)
        column->addWidget(skeletonCard(Style::skeletonCardShort));
    return box;
}

// Gives the shared error view this page's headline and passes the error text and the retry
// callback through.
QWidget *errorView(const QString &error, std::function<void()> onRetry)
{
    return proposal_parts::errorView(QStringLiteral("We couldn't load your goal suggestions."), error,
                                     std::move(onRetry));
}

} // namespace solmek::goals_views
