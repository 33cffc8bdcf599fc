/*
 * Loads the outcomes proposed for one onboarding substep, shows them as tickable rows and commits
 * the ticked ones, or commits a skip when there are none. bootstrap() fills m_proposals and
 * m_selected, the toggles edit the selection, and onContinue() or skipAchievement() sends the
 * result and goes to the walker route. rebuild() draws the whole page from the members, so a
 * change of state is made first and rebuild() called after it. The coroutines hold a QPointer to
 * the page and test it before touching members after a wait, since the page may be gone by then.
 */
#include "features/onboarding_plan/onboarding_achievement_page.h"

#include "features/onboarding/api.h"
#include "features/onboarding_plan/onboarding_proposal_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingProposalStyle;
using namespace proposal_parts;
const QString kTag = QStringLiteral("OnboardingAchievementPage");
// The substep bootstrap() asks for; the proposals are read from its config.
const QString kModule = QStringLiteral("achievement-proposal");

// A 6 px dot: green from 0.75, orange below, nothing at 0.
class ConfidenceDot : public QWidget {
public:
    // Callers keep 0 out: buildProposalRow() makes a dot for a confidence above 0, while this
    // class would paint 0 orange like other low values. The accessible name carries the value
    // because colour says nothing to a screen reader: 0.826 becomes 82.6, rounds to 83 and reads
    // "Confidence 83%".
    explicit ConfidenceDot(double confidence) : m_confidence(confidence)
    {
        setObjectName(QStringLiteral("confidenceDot"));
        setFixedSize(Style::dot, Style::dot);
        setAccessibleName(QStringLiteral("Confidence ") + QString::number(qRound(confidence * 100)) +
                          QStringLiteral("%"));
    }
    QColor color() const { return m_confidence >= Style::greenFrom ? Style::green() : Style::orange(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color());
        // The fixed size is square, so the ellipse comes out as a circle.
        p.drawEllipse(QRectF(rect()));
    }

private:
    double m_confidence;
};

// The rationale under a proposal's title, on a light warm tint.
class RationaleBox : public QWidget {
public:
    explicit RationaleBox(const QString &text)
    {
        setObjectName(QStringLiteral("rationale"));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
        QLabel *label = plain(capped(text), Style::body(), AppTheme::txtSecondary);
        passTaps(label);
        layout->addWidget(label);
        passTaps(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A local copy of the warm colour gets the lower alpha, so the card behind shows through.
        // The label is a child widget and paints after this, on top of the tint.
        QColor tint = Style::warm();
        tint.setAlphaF(Style::rationaleTint);
        p.setPen(Qt::NoPen);
        p.setBrush(tint);
        p.drawRoundedRect(QRectF(rect()), Style::cardRadius, Style::cardRadius);
    }
};

} // namespace

OnboardingAchievementPage::OnboardingAchievementPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingAchievementPage"));
    // rebuild() writes into m_frame, so the frame has to be mounted first. m_loading starts as
    // true, which makes the first rebuild() draw the skeleton.
    m_frame = ProposalPageFrame::mount(this, m_api, false);
    rebuild();
    // The widgets are made again in the new theme's colours; ticks, errors and the submitting
    // state live in members and survive it.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
    // Queued, so loading starts from the event loop once the constructor has returned. With the
    // page as context object, the call is dropped if the page is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

// One test serves both the button's enabled state in buildFooter() and the guard in onContinue(),
// so the two cannot disagree.
bool OnboardingAchievementPage::canContinue() const { return !m_loading && !m_submitting && !m_selected.isEmpty(); }

// Also runs behind both "Try again" buttons. The result is gathered in a local list and reaches
// m_proposals only after the try block, so a failed read leaves the old list whole. A successful
// reload ticks everything again and drops earlier choices.
QCoro::Task<void> OnboardingAchievementPage::bootstrap()
{
    QPointer<OnboardingAchievementPage> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    QList<AchievementProposalEntry> proposals;
    try {
        // Only its own substep is read: any other state (or none) is the walker's to handle, and
        // nothing is committed for it.
        auto start = proposal_parts::readOwnSubstep(m_api, this, kModule, true);
        const std::optional<proposal_parts::OwnSubstep> own = co_await std::move(start);
        // Without an own substep the coroutine ends with m_loading still true: the skeleton stays
        // up, and neither the empty view nor its skip comes into play.
        if (!self || !own)
            co_return;
        proposals = achievementProposals(own->config);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
        co_return;
    }
    m_proposals = proposals;
    // m_selected holds indices into m_proposals, so both are replaced together with no wait in
    // between; an index kept from a longer list would be out of range. Three proposals give 0, 1,
    // 2.
    m_selected.clear();
    for (int i = 0; i < m_proposals.size(); ++i)
        m_selected.append(i);
    // An empty list counts as not all ticked, although 0 of 0 would match by size.
    // toggleProposal() makes the same exception.
    m_allSelected = !m_proposals.isEmpty();
    m_loading = false;
    rebuild();
    // The empty view is drawn before the skip goes out, so the user has its text to read during
    // the request. Nothing here touches a member after the wait, so no check of self follows.
    if (m_proposals.isEmpty()) {
        auto skip = skipAchievement();
        co_await std::move(skip);
    }
}

QCoro::Task<void> OnboardingAchievementPage::skipAchievement()
{
    // Both bootstrap() and the empty view's Continue button come here; the flag keeps a second
    // skip from starting while one is under way.
    if (m_submitting)
        co_return;
    QPointer<OnboardingAchievementPage> self(this);
    m_submitting = true;
    m_commitError.reset();
    rebuild();
    try {
        auto send = m_api.commitAchievementSkip();
        co_await std::move(send);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Only a failure clears the flag, which enables the button for another attempt. After a
        // success it stays set while the page navigates away, so nothing can be sent twice.
        m_submitting = false;
        m_commitError = QString::fromUtf8(e.what());
        rebuild();
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(self, proposal_parts::walkerRoute);
}

QCoro::Task<void> OnboardingAchievementPage::onContinue()
{
    if (!canContinue())
        co_return;
    // The picks are worked out before the wait, so ticks changed during the request do not alter
    // what is sent. An empty result returns before m_submitting is set; set any earlier, the flag
    // would leave Continue disabled with no request running.
    const QStringList picks = achievementPicks(m_proposals, m_selected);
    if (picks.isEmpty())
        co_return;
    QPointer<OnboardingAchievementPage> self(this);
    m_submitting = true;
    m_commitError.reset();
    rebuild();
    try {
        auto send = m_api.commitAchievementPicks(picks);
        co_await std::move(send);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_submitting = false;
        // The exception's text is kept for commitError(), while rebuild() shows a fixed sentence
        // whenever it is set. The ticks are left alone, so the user can press Continue again
        // straight away.
        m_commitError = QString::fromUtf8(e.what());
        rebuild();
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(self, proposal_parts::walkerRoute);
}

// Keeps the single ticks and the "all" tick in step. With three proposals, unticking 1 turns 0, 1,
// 2 into 0, 2 and clears m_allSelected; ticking it again gives 0, 2, 1, whose size of 3 sets
// m_allSelected again.
void OnboardingAchievementPage::toggleProposal(int index, bool ticked)
{
    if (ticked) {
        // The size comparison below relies on there being no duplicates: 0, 0 would pass for both
        // of two proposals.
        if (!m_selected.contains(index))
            m_selected.append(index);
    } else {
        m_selected.removeAll(index);
        m_allSelected = false;
    }
    if (!m_proposals.isEmpty() && m_selected.size() == m_proposals.size())
        m_allSelected = true;
    rebuild();
}

// Replaces the selection outright: on gives every index in list order, off gives none, whatever
// was ticked one by one before.
void OnboardingAchievementPage::toggleBmea(bool value)
{
    m_allSelected = value;
    m_selected.clear();
    if (value) {
        for (int i = 0; i < m_proposals.size(); ++i)
            m_selected.append(i);
    }
    rebuild();
}

void OnboardingAchievementPage::rebuild()
{
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    if (m_loading) {
        column->addSpacing(AppTheme::space24);
        column->addWidget(new OnboardingSkeleton);
        column->addStretch(1);
        return;
    }
    // Tested before the plain empty case, so a failed load is not presented as having nothing to
    // pick, with a Continue button that would commit a skip.
    if (m_error && m_proposals.isEmpty()) {
        column->addWidget(errorView(QStringLiteral("We couldn't load the outcomes we'd pitch to you."), *m_error,
                                    [this] { runDetached(bootstrap(), this, kTag); }));
        column->addStretch(1);
        return;
    }
    if (m_proposals.isEmpty()) {
        column->addWidget(buildEmpty());
        column->addStretch(1);
        return;
    }
    column->addWidget(heroHeader(QStringLiteral("Pick what you want me to work on for you"),
                                 QStringLiteral("Tick what you want off your plate. If it's all of it, tap \"Be my "
                                                "Chief of Staff\" up top.")));
    const qsizetype count = m_proposals.size();
    // One proposal gets the singular sentence, two or three the plural, four or more none.
    // buildBmeaRow() changes its line at the same count of four.
    if (count < 4) {
        QLabel *intro = plain(count == 1 ? QStringLiteral("I found the one outcome that matches your business "
                                                          "exactly. This is the one worth starting with.")
                                         : QStringLiteral("I found the outcomes that match your business exactly. "
                                                          "These are the ones worth starting with."),
                              Style::body(), AppTheme::txtSecondary);
        intro->setObjectName(QStringLiteral("introLine"));
        column->addWidget(intro);
        column->addSpacing(AppTheme::space16);
    }
    column->addWidget(buildBmeaRow());
    column->addSpacing(AppTheme::space12);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            column->addSpacing(Style::cardGap);
        column->addWidget(buildProposalRow(i));
    }
    if (m_commitError) {
        column->addSpacing(AppTheme::space12);
        auto *line = plain(QStringLiteral("Couldn't save your picks. Try again in a moment."), Style::body(),
                           [](const QWidget *) { return Style::errorRed(); });
        line->setObjectName(QStringLiteral("commitError"));
        column->addWidget(line);
    }
    column->addSpacing(AppTheme::space24);
    column->addWidget(buildFooter());
    column->addStretch(1);
}

QWidget *OnboardingAchievementPage::buildBmeaRow()
{
    auto *card = new TapSurface(Style::cleanRadius, nullptr, nullptr);
    card->setCleanCard(true);
    card->setObjectName(QStringLiteral("bmeaRow"));
    const qsizetype count = m_proposals.size();
    const QString sub = count >= 4   ? QStringLiteral("Take everything below off my plate.")
                        : count == 1 ? QStringLiteral("Do this for me.")
                                     : QStringLiteral("Do these for me.");
    card->setAccessibleName(QStringLiteral("Be my Chief of Staff"));
    // The card stays out of the tab order, so the keyboard meets one stop per row, the checkbox,
    // which also carries the description.
    card->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    row->setSpacing(AppTheme::space12);
    auto *check = new ProposalCheckBox(QStringLiteral("Be my Chief of Staff"), m_allSelected);
    check->setObjectName(QStringLiteral("bmeaCheck"));
    check->setAccessibleDescription(sub);
    connect(check, &QAbstractButton::clicked, this, [this](bool on) { toggleBmea(on); });
    row->addWidget(check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space2);
    QLabel *title = plain(QStringLiteral("Be my Chief of Staff"), Style::labelBold(), AppTheme::txtPrimary);
    passTaps(title);
    texts->addWidget(title);
    QLabel *line = plain(sub, Style::body(), AppTheme::txtSecondary);
    line->setObjectName(QStringLiteral("bmeaLine"));
    passTaps(line);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    // The checkbox accepts its own mouse presses, so a click on it does not also reach the card
    // and undo the change. The card has no tick state of its own and therefore inverts
    // m_allSelected.
    connect(card, &QAbstractButton::clicked, this, [this] { toggleBmea(!m_allSelected); });
    return card;
}

QWidget *OnboardingAchievementPage::buildProposalRow(int index)
{
    const AchievementProposalEntry &proposal = m_proposals.at(index);
    const bool ticked = m_selected.contains(index);
    auto *card = new TapSurface(Style::cleanRadius, nullptr, nullptr);
    card->setCleanCard(true);
    card->setObjectName(QStringLiteral("proposalRow"));
    card->setAccessibleName(capped(proposal.title));
    card->setFocusPolicy(Qt::NoFocus);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    row->setSpacing(AppTheme::space12);
    auto *check = new ProposalCheckBox(capped(proposal.title), ticked);
    check->setObjectName(QStringLiteral("proposalCheck"));
    // The handlers capture the index by value; the proposal reference above is used only while the
    // row is being built.
    connect(check, &QAbstractButton::clicked, this, [this, index](bool on) { toggleProposal(index, on); });
    row->addWidget(check, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space8);
    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(AppTheme::space8);
    QLabel *title = plain(capped(proposal.title), Style::labelStrong(), AppTheme::txtPrimary);
    passTaps(title);
    titleRow->addWidget(title, 1);
    if (proposal.confidence > 0) {
        auto *dot = new ConfidenceDot(proposal.confidence);
        passTaps(dot);
        titleRow->addWidget(dot, 0, Qt::AlignVCenter);
    }
    texts->addLayout(titleRow);
    if (!proposal.rationale.isEmpty())
        texts->addWidget(new RationaleBox(proposal.rationale));
    row->addLayout(texts, 1);
    // The opposite state is looked up in m_selected at the time of the click, not taken from
    // ticked, which describes the moment the row was built.
    connect(card, &QAbstractButton::clicked, this,
            [this, index] { toggleProposal(index, !m_selected.contains(index)); });
    return card;
}

QWidget *OnboardingAchievementPage::buildFooter()
{
    auto *footer = new QWidget;
    footer->setObjectName(QStringLiteral("continueFooter"));
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    // rebuild() gets here only once loading is over, so with submitting excluded too the hint
    // appears exactly when nothing is ticked.
    if (!canContinue() && !m_submitting) {
        QLabel *hint = plain(QStringLiteral("Pick at least one to continue."), Style::body(), AppTheme::txtTertiary);
        hint->setObjectName(QStringLiteral("continueHint"));
        hint->setAlignment(Qt::AlignRight);
        column->addWidget(hint);
    }
    auto *next = new PrimaryButton(m_submitting ? QStringLiteral("Saving…") : QStringLiteral("Continue"),
                                   [this] { runDetached(onContinue(), this, kTag); });
    next->setObjectName(QStringLiteral("continueButton"));
    next->setEnabled(canContinue());
    column->addWidget(next, 0, Qt::AlignRight);
    return footer;
}

QWidget *OnboardingAchievementPage::buildEmpty()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("emptyView"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, Style::errorPad, 0, Style::errorPad);
    column->setSpacing(AppTheme::space8);
    QLabel *heading = plain(QStringLiteral("I'll line up your outcomes as I get to know you."), Style::heading(),
                            AppTheme::txtPrimary);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel *text = plain(QStringLiteral("Nothing to pick just yet. I'll keep learning from your accounts and the "
                                        "research, and surface outcomes on your dashboard as they take shape."),
                         Style::body(), AppTheme::txtTertiary);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addSpacing(AppTheme::space12);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(AppTheme::space12);
    buttons->addStretch(1);
    auto *next = new PrimaryButton(m_submitting ? QStringLiteral("Saving…") : QStringLiteral("Continue"),
                                   [this] { runDetached(skipAchievement(), this, kTag); });
    next->setObjectName(QStringLiteral("emptyContinueButton"));
    next->setEnabled(!m_submitting);
    buttons->addWidget(next);
    // Reads the proposals again, in case some have turned up since. It is disabled during a skip,
    // so a reload cannot run alongside the commit.
    auto *again = new TextActionButton(QStringLiteral("Try again"), [this] { runDetached(bootstrap(), this, kTag); });
    again->setObjectName(QStringLiteral("tryAgainButton"));
    again->setEnabled(!m_submitting);
    buttons->addWidget(again);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return box;
}

} // namespace solmek
