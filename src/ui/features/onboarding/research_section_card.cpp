/*
 * Shows one research section as a card that is folded, loading, failed or open for editing. The
 * owner passes in a state and a confirmed flag through setState, and a change that matters empties
 * the column and builds it again. Clicks go out through the Actions callbacks and change nothing
 * here: the card looks different only once the owner calls setState again. The text lives in the
 * state's controller, so it outlasts the editor widgets that each rebuild replaces.
 */
#include "features/onboarding/research_section_card.h"

#include "features/onboarding/onboarding_skeleton.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/kit_button.h"
#include "kit/painted_glyph.h"
#include "platform/text_editing_controller.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The collapsed section: one row that expands it again.
class CollapsedRow : public KitButton {
public:
    CollapsedRow(const QString &title, QWidget *parent) : KitButton(parent)
    {
        setObjectName(QStringLiteral("sectionCollapsed"));
        setText(title);
        // The row is a single button, so its name carries both labels: a title of "Work" is
        // announced as "Work, looks right".
        setAccessibleName(title + QStringLiteral(", looks right"));
        setAccessibleDescription(QStringLiteral("Collapsed. Press to expand."));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space12);
        row->addWidget(new PaintedGlyph(Glyph::check, research_style::collapsedGlyph, AppTheme::accent(), this));
        QLabel *name = research_ui::plain(title, research_style::title(), this);
        // plain turns wrapping on; here the title stays on one line, and its stretch of 1 pushes
        // the mark to the right edge.
        name->setWordWrap(false);
        row->addWidget(name, 1);
        QLabel *mark = research_ui::plain(QStringLiteral("Looks right"), research_style::small(), this);
        research_ui::setMuted(mark, &AppTheme::txtSecondary);
        row->addWidget(mark);
    }
    // The content is child widgets, not button text, so the row layout knows the size that is
    // needed.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // Paints only the hover overlay and the focus ring. The title set with setText is not drawn
    // here; the child labels show it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (isHovered() || isDown())
            paintHoverOverlay(p);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }
};

// The section card as a group that says whether it is open.
class SectionCardAccessible : public QAccessibleWidget {
public:
    explicit SectionCardAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Grouping) {}
    QString text(QAccessible::Text t) const override
    {
        // Read from the entry at each query. The cast holds because sectionCardFactory creates
        // this object only for a ResearchSectionCard.
        if (t == QAccessible::Name)
            return static_cast<ResearchSectionCard *>(widget())->entry().title;
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        // Starts from the base state so that flags such as focus and visibility are kept. Expanded
        // and collapsed are set as opposites from one value and cannot disagree.
        QAccessible::State s = QAccessibleWidget::state();
        const bool collapsed = static_cast<ResearchSectionCard *>(widget())->isCollapsed();
        s.expandable = true;
        s.expanded = !collapsed;
        s.collapsed = collapsed;
        return s;
    }
};

QAccessibleInterface *sectionCardFactory(const QString &, QObject *object)
{
    if (auto *card = qobject_cast<ResearchSectionCard *>(object))
        return new SectionCardAccessible(card);
    // Null tells Qt that this factory does not handle the object, so its other factories get their
    // turn.
    return nullptr;
}

// The section editor's box: card background, a light hairline, radius 8.
class EditorBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(AppTheme::bdrLight(this));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::boxRadius,
                          research_style::boxRadius);
    }
};

} // namespace

// Sets only the controller. The status keeps the struct's default, so that default has to stay
// loading.
ResearchSectionState ResearchSectionState::loading(TextEditingController *controller)
{
    ResearchSectionState s;
    s.controller = controller;
    return s;
}

// generated must match the text put into the controller character for character, since
// syncLooksRight compares the two to tell whether the user has edited.
ResearchSectionState ResearchSectionState::ready(TextEditingController *controller, QString generated,
                                                 SubstepGenerateResult result)
{
    ResearchSectionState s;
    s.status = Status::ready;
    s.controller = controller;
    s.generated = std::move(generated);
    s.result = std::move(result);
    return s;
}

ResearchSectionState ResearchSectionState::error(TextEditingController *controller)
{
    ResearchSectionState s;
    s.status = Status::error;
    s.controller = controller;
    return s;
}

// Leaves the column empty; the first setState builds the content.
ResearchSectionCard::ResearchSectionCard(ResearchSubstepEntry entry, Actions actions, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry)), m_actions(std::move(actions))
{
    // The comma expression makes the static true after installing the factory, so it is installed
    // once per process, with the first card, and not again for each card.
    static const bool installed = (QAccessible::installFactory(sectionCardFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("research-section-") + m_entry.id);
    setAccessibleName(m_entry.title);
    m_column = new QVBoxLayout(this);
    // No automatic spacing: each gap is added by hand, so a missing description leaves no double
    // gap behind.
    m_column->setSpacing(0);
}

// isVisibleTo asks about the button relative to the card, so the answer does not depend on the
// card itself being on screen.
bool ResearchSectionCard::showsLooksRight() const { return m_looksRight && m_looksRight->isVisibleTo(this); }

void ResearchSectionCard::setState(const ResearchSectionState &state, bool confirmed)
{
    // The research result is not compared: a state that differs only there is stored without a
    // rebuild, and the editor keeps its caret and scroll position. m_built makes the first call
    // build even if the state equals the defaults.
    const bool same = m_built && state.status == m_state.status && state.controller == m_state.controller &&
                      confirmed == m_confirmed && state.generated == m_state.generated;
    // Stored before rebuild, which reads these members instead of taking arguments.
    m_state = state;
    m_confirmed = confirmed;
    if (!same)
        rebuild();
}

void ResearchSectionCard::rebuild()
{
    m_built = true;
    // Created before the old widgets are hidden and destroyed at either exit, so it spans the
    // whole swap.
    const FocusKeeper focus(this, this);
    // The old controller may live on, and its changes must not reach syncLooksRight for a section
    // that has been replaced. On the first build the handle is empty and disconnecting it does
    // nothing.
    disconnect(m_listening);
    m_listened = nullptr;
    research_ui::clearLayout(m_column);
    // The old widgets exist until the event loop deletes them, so the pointers are cleared by
    // hand; otherwise showsLooksRight could answer for a button on its way out.
    m_editor = nullptr;
    m_looksRight = nullptr;
    const int pad = research_style::cardPadding;
    // Confirmed comes before the status: a confirmed section is folded even if its state is
    // loading or error.
    if (m_confirmed) {
        addCollapsedRow(pad);
        updateGeometry();
        return;
    }
    // The column is reused and may still have the tighter margins of the collapsed row, so each
    // form sets its own.
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->addWidget(research_ui::plain(m_entry.title, research_style::title(), this));
    if (m_entry.description && !m_entry.description->isEmpty()) {
        m_column->addSpacing(AppTheme::space4);
        QLabel *description = research_ui::plain(*m_entry.description, research_style::description(), this);
        research_ui::setMuted(description, &AppTheme::txtSecondary);
        m_column->addWidget(description);
    }
    m_column->addSpacing(AppTheme::space16);
    switch (m_state.status) {
    case ResearchSectionState::Status::loading: {
        auto *box = new QWidget(this);
        auto *padded = new QVBoxLayout(box);
        // The same vertical margins as the error row, so going from loading to error keeps the
        // padding.
        padded->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
        padded->addWidget(new OnboardingSkeleton(box));
        m_column->addWidget(box);
        break;
    }
    case ResearchSectionState::Status::error: addErrorRow(); break;
    case ResearchSectionState::Status::ready: addEditor(); break;
    }
}

// A confirmed section folds to its title; a click unfolds it.
void ResearchSectionCard::addCollapsedRow(int pad)
{
    m_column->setContentsMargins(pad, AppTheme::space16, pad, AppTheme::space16);
    auto *row = new CollapsedRow(m_entry.title, this);
    // Only reports the click. The section unfolds when the owner calls setState with confirmed
    // false.
    connect(row, &QAbstractButton::clicked, this, [this] {
        if (m_actions.expand)
            m_actions.expand();
    });
    m_column->addWidget(row);
}

void ResearchSectionCard::addErrorRow()
{
    auto *box = new QWidget(this);
    box->setObjectName(QStringLiteral("sectionError"));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    QLabel *line =
        research_ui::plain(QStringLiteral("We couldn't load this section right now."), research_style::body(), box);
    row->addWidget(line, 1);
    auto *retry = new TextActionButton(
        QStringLiteral("Retry"),
        [this] {
            if (m_actions.retry)
                m_actions.retry();
        },
        box);
    retry->setObjectName(QStringLiteral("sectionRetry"));
    row->addWidget(retry);
    m_column->addWidget(box);
}

// The section's text to edit and its "Looks right" shortcut, which follows the text.
void ResearchSectionCard::addEditor()
{
    auto *box = new EditorBox(this);
    auto *inner = new QVBoxLayout(box);
    // One pixel keeps the editor off the hairline that EditorBox paints along its edge.
    inner->setContentsMargins(1, 1, 1, 1);
    m_editor = research_ui::editor(
        QStringLiteral("We couldn't find much about you online. Add what we should know, one per line."),
        research_style::editorMinLines, research_style::editorMaxLines, box);
    m_editor->setObjectName(QStringLiteral("sectionEditor"));
    // The editor helper used the hint as the name. The section title takes its place here, and the
    // hint becomes the description, so it is still announced once the placeholder has gone.
    m_editor->setAccessibleName(m_entry.title);
    m_editor->setAccessibleDescription(m_editor->placeholderText());
    // A ready state must carry a controller: bind reads it without a check. It also replaces the
    // new editor's empty text with the controller's.
    research_ui::bind(m_editor, m_state.controller);
    inner->addWidget(m_editor);
    m_column->addWidget(box);
    m_looksRight = new TextActionButton(
        QStringLiteral("Looks right"),
        [this] {
            if (m_actions.confirm)
                m_actions.confirm();
        },
        this);
    m_looksRight->setObjectName(QStringLiteral("looksRight"));
    QSizePolicy keep = m_looksRight->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_looksRight->setSizePolicy(keep);
    m_column->addSpacing(AppTheme::space12);
    m_column->addWidget(m_looksRight, 0, Qt::AlignRight);
    m_listened = m_state.controller;
    // bind sends typing into the controller, so this one signal covers typed and dictated changes
    // alike. The handle is kept for rebuild to cut.
    m_listening =
        connect(m_state.controller, &TextEditingController::changed, this, &ResearchSectionCard::syncLooksRight);
    syncLooksRight();
}

void ResearchSectionCard::syncLooksRight()
{
    if (!m_looksRight || !m_state.controller)
        return;
    // Once the user edits the text the shortcut goes; the commit is the same either way. The
    // button keeps its room, so a keystroke moves nothing below it.
    const bool seeded = m_state.controller->text() == m_state.generated;
    if (seeded == m_looksRight->isVisibleTo(this))
        return;
    m_looksRight->setVisible(seeded);
}

void ResearchSectionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The decoration is fetched from the theme at each paint, and the child widgets are drawn on
    // top of it.
    AppTheme::paintDecoration(p, QRectF(rect()), AppTheme::cleanCardDecorationThemed(this));
}

} // namespace solmek
