#include "features/onboarding/operates_candidates_card.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/wrap_row_layout.h"
#include "services/records/subject_repository.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

OperatesCandidatesCard::OperatesCandidatesCard(OperatesCandidates candidates, std::function<void()> onCommitted,
                                               std::function<void()> onDismissed, QWidget *parent)
    : QWidget(parent),
      m_candidates(std::move(candidates)),
      m_onCommitted(std::move(onCommitted)),
      m_onDismissed(std::move(onDismissed))
{
    setObjectName(QStringLiteral("operatesCandidatesCard"));
    for (int i = 0; i < m_candidates.candidates.size(); ++i)
        m_selected.append(i);
    auto *column = new QVBoxLayout(this);
    const int pad = research_style::cardPadding;
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(AppTheme::space12);
    column->addWidget(research_ui::plain(heading(), research_style::title(), this));
    auto *chips = new QWidget(this);
    auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
    for (int i = 0; i < m_candidates.candidates.size(); ++i) {
        auto *chip = new CandidateChip(m_candidates.candidates.at(i).name, true, chips);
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
    m_error = research_ui::plain(QString(), research_style::small(), this);
    research_ui::setMuted(m_error, [](const QWidget *) { return AppTheme::toneCritical(); });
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

void OperatesCandidatesCard::sync()
{
    m_track->setText(m_saving ? QStringLiteral("Saving…") : QStringLiteral("Track these"));
    m_track->setEnabled(!m_saving && !m_selected.isEmpty());
    m_later->setEnabled(!m_saving);
    for (CandidateChip *chip : std::as_const(m_chips))
        chip->setEnabled(!m_saving);
}

QCoro::Task<void> OperatesCandidatesCard::commit()
{
    if (m_saving)
        co_return;
    QPointer<OperatesCandidatesCard> self(this);
    m_saving = true;
    m_error->hide();
    sync();
    const QList<int> picked = m_selected;
    const OperatesCandidates block = m_candidates;
    for (const int i : picked) {
        const OperatesCandidate &candidate = block.candidates.at(i);
        auto add = SubjectRepository::addOperates(this, candidate.canonicalId, candidate.name, block.categoryHint);
        const bool added = co_await std::move(add);
        if (!self)
            co_return;
        if (!added) {
            m_saving = false;
            m_error->setText(QStringLiteral("Sorry — couldn't save those. Try again?"));
            m_error->setAccessibleName(m_error->text());
            m_error->show();
            sync();
            co_return;
        }
    }
    if (m_onCommitted)
        m_onCommitted();
}

void OperatesCandidatesCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::accent(), 1));
    p.setBrush(AppTheme::bgCard(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::cardRadius,
                      research_style::cardRadius);
}

} // namespace solmek
