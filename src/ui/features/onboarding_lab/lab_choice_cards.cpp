/*
 * Builds the two selectable cards of the lab and the tag that marks an earlier choice. Both cards
 * are tap surfaces exposed as radio buttons and follow one pattern: the constructor lays out tile,
 * texts and check, lets the pointer through the children, then calls setSelected() to apply the
 * state. setSelected() can be called again later and replaces the box, the tile colours and the
 * check's visibility together. A tap only runs the given handler; nothing here changes the
 * selection in response. The earlier-choice mark is fixed at construction.
 */
#include "features/onboarding_lab/lab_choice_cards.h"

#include "theme/glyphs.h"
#include "theme/styles/lab_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The selected look uses the accent alone and ignores the widget, while the unselected one reads
// its colours through it. The border grows from 0.6 to 1.4 but is only painted, not part of the
// margins, so selecting a card does not shift its content.
BoxStyle choiceBox(const QWidget *w, bool selected, qreal radius)
{
    if (selected)
        return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.06),
                        .borderColor = withAlpha(LabStyle::accent(), 0.5),
                        .borderWidth = 1.4,
                        .radius = radius};
    return BoxStyle{.fill = LabStyle::surfaceFill(w),
                    .borderColor = LabStyle::tertiaryAt(0.14, w),
                    .borderWidth = 0.6,
                    .radius = radius};
}

// Returns a function instead of a colour, so the tile asks for its fill at paint time. The
// selection is settled when the function is made, so a change of state needs a new function
// through setColours().
LabColourFn tileFill(bool selected)
{
    if (selected)
        return [](const QWidget *) { return withAlpha(LabStyle::accent(), 0.14); };
    return [](const QWidget *w) { return LabStyle::tertiaryAt(0.08, w); };
}

LabColourFn tileInk(bool selected)
{
    if (selected)
        return LabStyle::accentDeepText;
    return [](const QWidget *w) { return AppTheme::txtSecondary(w); };
}

// The tag's text sits in a child widget, so the earlier choice is also added to the card's own
// description for screen readers.
QString spokenDescription(const QString &body, bool previouslyChosen)
{
    return previouslyChosen ? body + QStringLiteral(" You chose this before.") : body;
}

} // namespace

LabPreviouslyChosenTag::LabPreviouslyChosenTag(QWidget *parent)
    : LabBox([](const QWidget *) { return BoxStyle{.fill = withAlpha(LabStyle::accent(), 0.10), .radius = 4}; }, parent)
{
    setObjectName(QStringLiteral("labPreviouslyChosenTag"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space6, AppTheme::space2, AppTheme::space6, AppTheme::space2);
    auto *label = labText(text(), LabStyle::tag(), LabStyle::accentDeepText);
    // labText() turns wrapping on; the tag has to stay on one line.
    label->setWordWrap(false);
    row->addWidget(label);
    // Keeps the tag from growing past its size hint, so the tinted box hugs the text instead of
    // stretching along the row.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

LabChoiceCard::LabChoiceCard(char32_t icon, const QString &title, const QString &body, bool selected,
                             bool previouslyChosen, std::function<void()> onTap, QWidget *parent)
    : LabTapSurface({}, std::move(onTap), QAccessible::RadioButton, parent),
      m_title(title),
      m_previouslyChosen(previouslyChosen)
{
    setObjectName(QStringLiteral("labChoiceCard"));
    setAccessibleName(title);
    setAccessibleDescription(spokenDescription(body, previouslyChosen));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20);
    row->setSpacing(0);
    m_tile = new LabGlyphTile(44, 12, icon, 22, tileFill(selected), tileInk(selected));
    row->addWidget(m_tile, 0, Qt::AlignTop);
    row->addSpacing(AppTheme::space16);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space8);
    auto *titleText = labText(title, LabStyle::choiceTitle(), [](const QWidget *w) { return AppTheme::txtPrimary(w); });
    titleText->setWordWrap(false);
    titleRow->addWidget(titleText);
    if (previouslyChosen)
        titleRow->addWidget(new LabPreviouslyChosenTag, 0, Qt::AlignVCenter);
    // Takes the spare width, so the title and the tag stay together on the left.
    titleRow->addStretch(1);
    column->addLayout(titleRow);
    column->addSpacing(AppTheme::space6);
    column->addWidget(
        labText(body, LabStyle::choiceBody(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }));
    row->addLayout(column, 1);
    // The check sits in a holder that carries its left margin. Hiding the holder removes both from
    // the row, so the text column is wider while the card is not selected.
    auto *checkBox = new QWidget;
    auto *checkRow = new QHBoxLayout(checkBox);
    checkRow->setContentsMargins(AppTheme::space12, 0, 0, 0);
    checkRow->addWidget(new LabGlyphTile(22, 0, Glyph::circleCheck, 22, {}, LabStyle::accentText));
    m_check = checkBox;
    m_check->setObjectName(QStringLiteral("labChoiceCheck"));
    row->addWidget(m_check, 0, Qt::AlignVCenter);
    // Has to come after the column has joined the row: texts created without a parent become
    // children of the card only then, and the search for children would miss them before.
    passPointerThroughChildren();
    // Runs last because it uses the tile and the check. The check must already have a parent, as
    // showing a parentless widget would open it as a window of its own.
    setSelected(selected);
}

void LabChoiceCard::setSelected(bool selected)
{
    setSelectedState(selected);
    // The function holds its own copy of the flag, so each change of selection needs a new one.
    setBox([selected](const QWidget *w) { return choiceBox(w, selected, AppTheme::radiusCard); });
    m_tile->setColours(tileFill(selected), tileInk(selected));
    m_check->setVisible(selected);
}

LabVerticalCard::LabVerticalCard(const LabVerticalOption &option, bool selected, bool previouslyChosen,
                                 std::function<void()> onTap, QWidget *parent)
    : LabTapSurface({}, std::move(onTap), QAccessible::RadioButton, parent),
      m_option(option),
      m_previouslyChosen(previouslyChosen)
{
    setObjectName(QStringLiteral("labVerticalCard:") + option.id);
    setAccessibleName(option.title);
    setAccessibleDescription(spokenDescription(option.description, previouslyChosen));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    row->setSpacing(0);
    m_tile = new LabGlyphTile(36, 10, option.icon, 18, tileFill(selected), tileInk(selected));
    row->addWidget(m_tile, 0, Qt::AlignTop);
    row->addSpacing(AppTheme::space12);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space6);
    // Stretch 1 lets the title wrap within the free width and keeps the check at the right edge.
    titleRow->addWidget(
        labText(option.title, LabStyle::verticalTitle(), [](const QWidget *w) { return AppTheme::txtPrimary(w); }), 1);
    m_check = new LabGlyphTile(16, 0, Glyph::circleCheck, 16, {}, LabStyle::accentText);
    m_check->setObjectName(QStringLiteral("labChoiceCheck"));
    titleRow->addWidget(m_check, 0, Qt::AlignTop);
    column->addLayout(titleRow);
    // Here the tag gets its own line below the title, whereas LabChoiceCard puts it beside the
    // title.
    if (previouslyChosen) {
        column->addSpacing(AppTheme::space4);
        column->addWidget(new LabPreviouslyChosenTag, 0, Qt::AlignLeft);
    }
    column->addSpacing(AppTheme::space4);
    column->addWidget(labText(option.description, LabStyle::verticalDescription(),
                              [](const QWidget *w) { return AppTheme::txtSecondary(w); }));
    // Takes up extra height, so the texts stay at the top when the card is made taller than its
    // content.
    column->addStretch(1);
    row->addLayout(column, 1);
    passPointerThroughChildren();
    setSelected(selected);
}

void LabVerticalCard::setSelected(bool selected)
{
    setSelectedState(selected);
    // Uses a fixed radius of 14 where LabChoiceCard takes the theme's card radius.
    setBox([selected](const QWidget *w) { return choiceBox(w, selected, 14); });
    m_tile->setColours(tileFill(selected), tileInk(selected));
    // Kept in the row so the title does not jump when the check comes and goes.
    auto policy = m_check->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_check->setSizePolicy(policy);
    m_check->setVisible(selected);
}

} // namespace solmek
