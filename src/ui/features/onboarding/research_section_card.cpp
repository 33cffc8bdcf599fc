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

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kRowGlyph = 18;

// The collapsed section: one row that expands it again.
class CollapsedRow : public KitButton {
public:
    CollapsedRow(const QString &title, QWidget *parent) : KitButton(parent)
    {
        setObjectName(QStringLiteral("sectionCollapsed"));
        setText(title);
        setAccessibleName(title + QStringLiteral(", looks right"));
        setAccessibleDescription(QStringLiteral("Collapsed. Press to expand."));
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(AppTheme::space8);
        row->addWidget(new PaintedGlyph(Glyph::circleCheck, kRowGlyph, AppTheme::accent(), this));
        QLabel *name = research_ui::plain(title, research_style::title(), this);
        name->setWordWrap(false);
        row->addWidget(name, 1);
        QLabel *mark = research_ui::plain(QStringLiteral("Looks right"), research_style::small(), this);
        research_ui::setMuted(mark, &AppTheme::txtSecondary);
        row->addWidget(mark);
    }
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (isHovered() || isDown())
            paintHoverOverlay(p);
    }
};
} // namespace

ResearchSectionState ResearchSectionState::loading(TextEditingController *controller)
{
    ResearchSectionState s;
    s.controller = controller;
    return s;
}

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

ResearchSectionCard::ResearchSectionCard(ResearchSubstepEntry entry, Actions actions, QWidget *parent)
    : QWidget(parent), m_entry(std::move(entry)), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("research-section-") + m_entry.id);
    m_column = new QVBoxLayout(this);
    const int pad = research_style::cardPadding;
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(AppTheme::space8);
}

bool ResearchSectionCard::showsLooksRight() const { return m_looksRight && m_looksRight->isVisibleTo(this); }

void ResearchSectionCard::setState(const ResearchSectionState &state, bool confirmed)
{
    const bool same = m_built && state.status == m_state.status && state.controller == m_state.controller &&
                      confirmed == m_confirmed && state.generated == m_state.generated;
    m_state = state;
    m_confirmed = confirmed;
    if (!same)
        rebuild();
}

void ResearchSectionCard::rebuild()
{
    m_built = true;
    const FocusKeeper focus(this, this);
    disconnect(m_listening);
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    m_editor = nullptr;
    m_looksRight = nullptr;
    if (m_confirmed) {
        m_column->addWidget(new CollapsedRow(m_entry.title, this));
        connect(qobject_cast<KitButton *>(m_column->itemAt(0)->widget()), &QAbstractButton::clicked, this, [this] {
            if (m_actions.expand)
                m_actions.expand();
        });
        return;
    }
    m_column->addWidget(research_ui::plain(m_entry.title, research_style::title(), this));
    if (m_entry.description && !m_entry.description->isEmpty()) {
        QLabel *description = research_ui::plain(*m_entry.description, research_style::small(), this);
        research_ui::setMuted(description, &AppTheme::txtSecondary);
        m_column->addWidget(description);
    }
    switch (m_state.status) {
    case ResearchSectionState::Status::loading: m_column->addWidget(new OnboardingSkeleton(this)); break;
    case ResearchSectionState::Status::error: {
        auto *row = new QHBoxLayout;
        QLabel *line = research_ui::plain(QStringLiteral("We couldn't load this section right now."),
                                          research_style::body(), this);
        row->addWidget(line, 1);
        auto *retry = new TextActionButton(
            QStringLiteral("Retry"),
            [this] {
                if (m_actions.retry)
                    m_actions.retry();
            },
            this);
        retry->setObjectName(QStringLiteral("sectionRetry"));
        row->addWidget(retry);
        m_column->addLayout(row);
        break;
    }
    case ResearchSectionState::Status::ready: {
        m_editor = research_ui::editor(
            QStringLiteral("We couldn't find much about you online. Add what we should know, one per line."),
            research_style::editorMinLines, research_style::editorMaxLines, this);
        m_editor->setObjectName(QStringLiteral("sectionEditor"));
        m_editor->setAccessibleName(m_entry.title);
        m_editor->setAccessibleDescription(m_editor->placeholderText());
        research_ui::bind(m_editor, m_state.controller);
        m_column->addWidget(m_editor);
        m_looksRight = new TextActionButton(
            QStringLiteral("Looks right"),
            [this] {
                if (m_actions.confirm)
                    m_actions.confirm();
            },
            this);
        m_looksRight->setObjectName(QStringLiteral("looksRight"));
        m_column->addWidget(m_looksRight, 0, Qt::AlignRight);
        m_listening =
            connect(m_state.controller, &TextEditingController::changed, this, &ResearchSectionCard::syncLooksRight);
        syncLooksRight();
        break;
    }
    }
}

void ResearchSectionCard::syncLooksRight()
{
    if (!m_looksRight || !m_state.controller)
        return;
    // Once the user edits the text the shortcut goes; the commit is the same either way.
    m_looksRight->setVisible(m_state.controller->text() == m_state.generated);
}

void ResearchSectionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(AppTheme::bdrHairline(this));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::cardRadius,
                      research_style::cardRadius);
}

} // namespace solmek
