/*
 * Shows found places as toggle chips and saves the ticked ones one by one. The constructor builds
 * one chip per candidate and wires its toggle to the list of picked positions, and sync() derives
 * the button text and enabled states from that list and the saving flag. Pressing the track button
 * runs commit() as a detached coroutine, which awaits one add at a time and records each success,
 * so a press after a failure skips what is already saved. Positions in the candidate list, not
 * names, tie chips, picks and finished adds together.
 */
#include "features/onboarding/operates_candidates_card.h"

#include "app/root_scope.h"
#include "features/onboarding/operates_candidates_style.h"
#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/wrap_row_layout.h"
#include "services/records/subject_repository.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "view_models/scope_context_view_model.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

using Style = OperatesCandidatesStyle;

OperatesChip::OperatesChip(const QString &label, QWidget *parent) : KitButton(parent)
{
    setText(label);
    setAccessibleName(label);
    setCheckable(true);
    // Checked before the card connects to toggled, so the card hears nothing of it and fills its
    // own list of picks to match.
    setChecked(true);
}

QSize OperatesChip::sizeHint() const
{
    // Measured in the selected weight, 600 rather than 500, so toggling doesn't change the width.
    // A label 60 px wide gives 60 + 2 * 14 = 88 by 34.
    const QFontMetrics fm(Style::chip(true).font());
    return {fm.horizontalAdvance(text()) + 2 * Style::chipPadH, Style::chipHeight};
}

void OperatesChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px pen on the outermost pixels, so the border stays sharp
    // and isn't cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool on = isChecked();
    const QColor warm = AppTheme::accent();
    QColor fill = warm;
    fill.setAlphaF(Style::chipFill);
    p.setPen(QPen(on ? warm : AppTheme::bdrLight(this), 1));
    p.setBrush(on ? fill : AppTheme::bgCard(this));
    p.drawRoundedRect(box, Style::chipRadius, Style::chipRadius);
    if (isEnabled() && (isHovered() || isDown()))
        paintHoverOverlay(p, Style::chipRadius);
    p.setFont(Style::chip(on).font());
    QColor ink = on ? AppTheme::accentText(warm, 1.0, this) : AppTheme::txtPrimary(this);
    if (!isEnabled())
        ink.setAlphaF(0.6);
    p.setPen(ink);
    p.drawText(rect(), Qt::AlignCenter, text());
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, Style::chipRadius, this);
}

OperatesCandidatesCard::OperatesCandidatesCard(OperatesCandidates candidates, std::function<void()> onCommitted,
                                               std::function<void()> onDismissed, QWidget *parent)
    : QWidget(parent),
      m_candidates(std::move(candidates)),
      m_onCommitted(std::move(onCommitted)),
      m_onDismissed(std::move(onDismissed))
{
    setObjectName(QStringLiteral("operatesCandidatesCard"));
    // Every position starts picked, in step with the chips, which start checked.
    for (int i = 0; i < m_candidates.candidates.size(); ++i)
        m_selected.append(i);
    auto *column = new QVBoxLayout(this);
    const int pad = research_style::cardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);
    column->addWidget(research_ui::plain(heading(), Style::heading(), this));
    auto *chips = new QWidget(this);
    auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
    for (int i = 0; i < m_candidates.candidates.size(); ++i) {
        auto *chip = new OperatesChip(m_candidates.candidates.at(i).name, chips);
        // Removing first keeps a position in the list at most once and sends a chip ticked again
        // to the end: from 0, 1, 2, toggling chip 0 off and on leaves 1, 2, 0, and commit() saves
        // in that order.
        connect(chip, &QAbstractButton::toggled, this, [this, i](bool on) {
            m_selected.removeAll(i);
            if (on)
                m_selected.append(i);
            sync();
        });
        wrap->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
    m_error = research_ui::plain(QString(), Style::error(), this);
    research_ui::setMuted(m_error, [](const QWidget *) { return Style::errorInk(); });
    m_error->hide();
    column->addWidget(m_error);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    m_later = new TextActionButton(
        QStringLiteral("Decide later"),
        [this] {
            if (!m_saving && m_onDismissed)
                m_onDismissed();
        },
        this);
    row->addWidget(m_later);
    m_track = new PrimaryButton(
        QStringLiteral("Track these"),
        [this] { runDetached(commit(), this, QStringLiteral("OperatesCandidatesCard")); }, this);
    m_track->setFixedHeight(Style::buttonHeight);
    row->addWidget(m_track);
    column->addLayout(row);
    sync();
}

QString OperatesCandidatesCard::heading() const
{
    const bool region = m_candidates.categoryHint == QLatin1String("REGION");
    const QString noun = region ? QStringLiteral("constituencies") : QStringLiteral("places");
    const QString singular = region ? QStringLiteral("constituency") : QStringLiteral("place");
    if (m_candidates.isCanonical()) {
        if (m_candidates.state && !m_candidates.state->isEmpty())
            return QStringLiteral("Got it — ") + *m_candidates.state + QStringLiteral(". Which ") + noun +
                   QStringLiteral("?");
        return QStringLiteral("Which ") + noun + QStringLiteral("?");
    }
    const qsizetype n = m_candidates.candidates.size();
    if (n != 1)
        return QStringLiteral("I noticed you run %1 %2. Should I track each one for you?").arg(n).arg(noun);
    return QStringLiteral("I see ") + m_candidates.candidates.first().name + QStringLiteral(". Is that your only ") +
           singular + QStringLiteral("?");
}

// Has to run after each change of m_saving or m_selected, as nothing else updates the buttons.
// With no chip ticked the track button is off, so commit() isn't started with nothing to add.
void OperatesCandidatesCard::sync()
{
    m_track->setText(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Track these"));
    m_track->setEnabled(!m_saving && !m_selected.isEmpty());
    m_later->setEnabled(!m_saving);
    for (OperatesChip *chip : std::as_const(m_chips))
        chip->setEnabled(!m_saving);
}

QCoro::Task<void> OperatesCandidatesCard::commit()
{
    if (m_saving)
        co_return;
    // The card may be destroyed while an add is awaited, so this pointer is checked after each
    // await before a member is touched.
    QPointer<OperatesCandidatesCard> self(this);
    m_saving = true;
    m_error->hide();
    sync();
    const QList<int> picked = m_selected;
    // A copy held in the coroutine's frame, so the candidate reference below stays valid across
    // the await even if the card goes away.
    const OperatesCandidates block = m_candidates;
    for (const int i : picked) {
        // If picks 0, 1, 2 fail at 1, only 0 is recorded here, and the next press starts again
        // with 1.
        if (m_added.contains(i))
            continue;
        const OperatesCandidate &candidate = block.candidates.at(i);
        // A non-empty canonical id is enough for the scope model; otherwise the category and the
        // name go instead, never both forms.
        const bool byId = candidate.canonicalId && !candidate.canonicalId->isEmpty();
        // Stays false when the scope model's add throws, so that route and a false from the
        // repository meet in the same check below.
        bool added = false;
        // Through the workspace's scope model, which reloads its operated subjects after each add.
        RootScope *root = RoleBasedNavigation::rootScopeOf(this);
        if (root) {
            try {
                auto add =
                    root->scopeContext().addOperates(byId ? candidate.canonicalId : std::nullopt,
                                                     byId ? std::nullopt : std::optional<QString>(block.categoryHint),
                                                     byId ? std::nullopt : std::optional<QString>(candidate.name));
                co_await std::move(add);
                added = true;
            } catch (const std::exception &e) {
                qDebug().noquote() << QStringLiteral("[OperatesCandidatesCard] add failed: ") +
                                          QString::fromUtf8(e.what());
            }
        } else {
            auto add = SubjectRepository::addOperates(candidate.canonicalId, candidate.name, block.categoryHint);
            added = co_await std::move(add);
        }
        if (!self)
            co_return;
        // The first failure ends the run. Earlier adds stay recorded and the ticks are left alone,
        // so the track button can be pressed again for the rest.
        if (!added) {
            m_saving = false;
            m_error->setText(QStringLiteral("Sorry — couldn't save those. Try again?"));
            m_error->setAccessibleName(m_error->text());
            m_error->show();
            sync();
            co_return;
        }
        m_added.append(i);
    }
    // m_saving is left true after success, so the buttons and chips stay disabled and a further
    // press returns at once.
    if (m_onCommitted)
        m_onCommitted();
}

void OperatesCandidatesCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = AppTheme::accent();
    border.setAlphaF(Style::cardBorder);
    p.setPen(QPen(border, 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::cardRadius,
                      research_style::cardRadius);
}

} // namespace solmek
