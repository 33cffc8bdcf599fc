/*
 * Loads the prospect list in a coroutine and shows one of four views in the page body: skeleton
 * rows, an error card, an empty card or the list. The data members m_loading, m_error and m_data
 * decide the view through shown(), and showState() rebuilds the body from them, so a change to
 * those members needs a showState() call after it. load() does this once before it waits and once
 * when its answer is accepted. Rows are built on demand by buildItem(), which reads the same
 * members. A counter lets only the newest load write its result.
 */
#include "features/contacts/pipeline_page.h"

#include "features/contacts/pipeline_style.h"
#include "features/tasks/api.h"
#include "kit/centered_list_view.h"
#include "kit/centered_on_desktop.h"
#include "kit/clean_container.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/page_intro_card.h"
#include "kit/painted_glyph.h"
#include "shell/setup_list_page.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("PipelinePage");
// The list and the state cards share this width, so the content keeps the same column when the
// view changes.
constexpr int kMaxWidth = 1280;

// Finishes at once. The pull callback must return a task even when the page is already gone, and
// this is the one it returns then.
QCoro::Task<void> nothing() { co_return; }

// A free function because its result feeds the base class constructor, before the page's own
// members exist. The layout installed on the body here is the one showState() later reaches
// through m_body->layout(), so the body must not lose it.
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Pipeline");
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("pipelineBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    inputs.body = body;
    inputs.introCard = new PageIntroCard(
        QStringLiteral("pipeline"), QStringLiteral("Pipeline"),
        QStringLiteral("The people you are working toward a deal with, and where each one stands. Ask me in chat to "
                       "log or update a prospect."),
        QStringLiteral("What is your"),
        QStringLiteral("A prospect at day 7, waiting on a proposal, follow up Friday."));
    inputs.showBack = true;
    inputs.scrollable = false;
    inputs.fullBleed = true;
    return inputs;
}

// Puts the gap below a row inside the row itself, as the bottom margin of a holder. The holder
// becomes the row's parent, so code that wants the card has to search inside the holder, as
// prospectCards() does.
QWidget *spaced(QWidget *row, int below)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, below);
    column->addWidget(row);
    return holder;
}

QMargins cardPadding()
{
    const int pad = PipelineStyle::cardPadding;
    return {pad, pad, pad, pad};
}

// A placeholder with two bars, 200 by 18 for the name and 260 by 14 for the line below it. It has
// the same padding and gap as a real card, so the frame changes little when the data arrives.
QWidget *skeletonCard()
{
    const PipelineStyle style = PipelineStyle::forWidget();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    for (const auto &[w, h] : {std::pair{PipelineStyle::skeletonNameWidth, PipelineStyle::skeletonNameHeight},
                               std::pair{PipelineStyle::skeletonLineWidth, PipelineStyle::skeletonLineHeight}}) {
        auto *bar = new CleanContainer(nullptr, {}, PipelineStyle::skeletonRadius, content);
        bar->setBackgroundColor(style.skeletonBar);
        bar->setBorderColor(Qt::transparent);
        bar->setFixedSize(w, h);
        DecorativeGlyph::mark(bar);
        column->addWidget(bar, 0, Qt::AlignLeft);
    }
    return spaced(new ElegantCard(content, cardPadding()), PipelineStyle::cardGap);
}

} // namespace

// ---- one prospect ----

std::optional<QString> PipelineProspectCard::detailFor(const PipelineProspect &prospect, const QDateTime &now)
{
    // Parts that are missing are left out before the join, so a prospect with only a company gets
    // the company alone, without a separator.
    QStringList parts;
    if (prospect.company)
        parts << *prospect.company;
    // Only the calendar day counts for being overdue, as just now.date() is passed; the wording
    // then changes from "Follow up" to "Follow up was".
    if (const std::optional<QString> due = formatTaskDueDate(prospect.nextFollowUp, now))
        parts << (prospect.isOverdue(now.date()) ? QStringLiteral("Follow up was ") : QStringLiteral("Follow up ")) +
                     *due;
    if (prospect.lastTouch)
        parts << QStringLiteral("Last touch ") + formatRelativeTime(prospect.lastTouch, now);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" · "));
}

// Builds the card once from a copy of the prospect and the given time. Nothing here updates it
// later, so an overdue mark stays as it was at construction until the row is built again.
PipelineProspectCard::PipelineProspectCard(const PipelineProspect &prospect, const QDateTime &now, QWidget *parent)
    : ElegantCard(parent), m_prospect(prospect), m_overdue(prospect.isOverdue(now.date()))
{
    const PipelineStyle style = PipelineStyle::forWidget(parent);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(PipelineStyle::lineGap);
    auto *top = new QWidget(content);
    auto *line = new QHBoxLayout(top);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(AppTheme::space8);
    line->addWidget(new ElidedText(prospect.name, style.name, &AppTheme::txtPrimary, 1, top), 1);
    // Collects the texts in the order they are shown and becomes the accessible name at the end.
    // An overdue prospect with a stage reads as name, "Overdue", stage, detail line, next step,
    // joined by commas. A new visible text should be added here too.
    QStringList name{prospect.name};
    if (m_overdue) {
        m_overdueChip = new ElegantToneChip(QStringLiteral("Overdue"), ElegantTone::warning, false, top);
        line->addWidget(m_overdueChip, 0, Qt::AlignVCenter);
        name << QStringLiteral("Overdue");
    }
    if (prospect.stage) {
        m_stageChip = new ElegantToneChip(*prospect.stage, ElegantTone::neutral, false, top);
        line->addWidget(m_stageChip, 0, Qt::AlignVCenter);
        name << *prospect.stage;
    }
    column->addWidget(top);
    m_detail = detailFor(prospect, now);
    if (m_detail) {
        column->addWidget(new ElidedText(*m_detail, style.detail, &AppTheme::txtSecondary, 0, content));
        name << *m_detail;
    }
    // A next step of only spaces counts as none; otherwise the card would show a bare "Next: ".
    if (prospect.nextAction && !prospect.nextAction->trimmed().isEmpty()) {
        m_next = QStringLiteral("Next: ") + prospect.nextAction->trimmed();
        column->addWidget(new ElidedText(*m_next, style.next, &AppTheme::txtTertiary, 0, content));
        name << *m_next;
    }
    setPadding(cardPadding());
    setChild(content);
    if (m_overdue)
        setAccentColor(style.overdueBorder);
    setAccessibleName(name.join(QStringLiteral(", ")));
}

// ---- the page ----

PipelinePage::PipelinePage(QWidget *parent) : PipelinePage(Loader(), parent) {}

// m_loading starts as true, so the first showState() already gives the skeleton view. m_body has
// to be set before that call, because showState() puts the view into its layout.
PipelinePage::PipelinePage(Loader loader, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent), m_loader(std::move(loader))
{
    setObjectName(QStringLiteral("pipelinePage"));
    m_body = AppScaffold::inputs().body;
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    // F5 works only while the focus is on this page or a widget inside it, so it does not reload
    // the pipeline from elsewhere in the window.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { refresh(); });
    showState();
    runDetached(load(), this, kTag);
}

PipelinePage::~PipelinePage() = default;

// The order of the checks is the rule: loading hides an earlier error or list, and an error hides
// data. If a reload fails after three prospects were loaded, the error card shows although m_data
// still holds the three.
PipelinePage::Shown PipelinePage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    return m_data.prospects.isEmpty() ? Shown::empty : Shown::list;
}

void PipelinePage::refresh() { runDetached(load(), this, kTag); }

// Marks the page as loading, waits for the data, then stores either the data or an error. Calls
// may overlap; an older one is not cancelled, its answer is just dropped.
QCoro::Task<void> PipelinePage::load()
{
    QPointer<PipelinePage> self(this);
    // The first load gets 1. If F5 starts another before it ends, that one gets 2, and the answer
    // of load 1 is ignored because 1 no longer equals m_loadCount.
    const quint64 mine = ++m_loadCount;
    m_loading = true;
    m_error.reset();
    showState();
    std::optional<PipelineData> loaded;
    QString failure;
    // The outcome goes into locals first. Members may be touched only after the check below, and
    // that holds for a failure as much as for a success.
    try {
        // The copy lives in the coroutine, so the function object and what it captured stay alive
        // during the wait even if the page and m_loader are destroyed.
        Loader loader = m_loader;
        auto call = loader ? loader(this) : m_service.loadPipeline(this);
        PipelineData data = co_await std::move(call);
        loaded = std::move(data);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        // An exception without a message leaves an empty text. m_error is still set from it, so
        // the page counts as failed and showState() supplies a general sentence.
        failure.clear();
    }
    // Gone, or overtaken by a later load: the answer belongs to nobody.
    if (!self || mine != m_loadCount)
        co_return;
    m_loading = false;
    if (loaded)
        m_data = std::move(*loaded);
    else
        m_error = failure;
    showState();
}

QString PipelinePage::stateTitle() const { return m_stateTitle ? m_stateTitle->text() : QString(); }

QString PipelinePage::stateText() const { return m_stateText ? m_stateText->text() : QString(); }

// Builds the card for the error and empty states and also sets m_stateTitle, m_stateText and, with
// retry, m_tryAgain. showState() must therefore clear those pointers before the call, not after
// it. The returned view is a child of m_body but is not yet in its layout; the caller adds it.
QWidget *PipelinePage::buildStateCard(char32_t glyph, const QColor &color, const QString &title, const QString &text,
                                      bool retry)
{
    const PipelineStyle style = PipelineStyle::forWidget(this);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *icon = new PaintedGlyph(glyph, PipelineStyle::stateIcon, color, content);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    m_stateTitle = new ElidedText(title, style.stateTitle, &AppTheme::txtPrimary, 0, content);
    m_stateTitle->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_stateTitle);
    m_stateText = new ElidedText(text, style.stateText, &AppTheme::txtSecondary, 0, content);
    m_stateText->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_stateText);
    if (retry) {
        m_tryAgain = new PrimaryButton(
            QStringLiteral("Try again"), [this] { refresh(); }, content);
        m_tryAgain->setObjectName(QStringLiteral("pipelineTryAgain"));
        column->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    }
    const int pad = AppTheme::space24;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(retry ? QStringLiteral("pipelineError") : QStringLiteral("pipelineEmpty"));
    card->setAccessibleName(title);
    auto *view = new QWidget(m_body);
    auto *outer = new QVBoxLayout(view);
    outer->setContentsMargins(SetupListPage::listPadding());
    outer->addWidget(new CenteredOnDesktop(card, kMaxWidth, V2CenteredBody::sideSpace));
    // Takes up the remaining height, which keeps the card at the top of the page.
    outer->addStretch(1);
    return view;
}

// Replaces the whole view instead of changing it in place, so the list's row count and the data
// behind it are set together.
void PipelinePage::showState()
{
    // Retired later, not at once: the pull area or "Try again" that started this load is still
    // inside its own event handler.
    if (m_shownView) {
        // Until the event loop deletes it, the old view is still a child of m_body. Hiding it
        // keeps it from being drawn along with the new one.
        m_shownView->hide();
        m_body->layout()->removeWidget(m_shownView);
        m_shownView->deleteLater();
    }
    // These point into the view being retired and would dangle once it is deleted. The accessors
    // also rely on null to say that the current state has no such widget.
    m_shownView = nullptr;
    m_list = nullptr;
    m_refreshArea = nullptr;
    m_tryAgain = nullptr;
    m_stateTitle = nullptr;
    m_stateText = nullptr;
    QPointer<PipelinePage> guard(this);
    // Used for both the skeleton and the prospect list; buildItem() tells them apart by shown().
    // The row callback holds a guarded pointer, so a call after the page is gone returns null
    // instead of reaching into it.
    const auto list = [&](int count) {
        m_list = new CenteredListView(
            count, [guard](QWidget *, int index) -> QWidget * { return guard ? guard->buildItem(index) : nullptr; },
            SetupListPage::listPadding(), kMaxWidth, V2CenteredBody::sideSpace);
        m_list->setObjectName(QStringLiteral("pipelineList"));
    };
    switch (shown()) {
    case Shown::loading:
        list(PipelineStyle::skeletonCards);
        m_list->setAccessibleName(QStringLiteral("Loading your pipeline"));
        m_shownView = m_list;
        break;
    case Shown::error:
        // m_error can be dereferenced here because shown() returns error only while it holds a
        // value.
        m_shownView = buildStateCard(Glyph::triangleAlert, PipelineStyle::forWidget(this).errorIcon,
                                     QStringLiteral("I couldn't load your pipeline"),
                                     m_error->isEmpty() ? QStringLiteral("Something went wrong.") : *m_error, true);
        break;
    case Shown::empty:
        m_shownView = buildStateCard(
            Glyph::target, PipelineStyle::forWidget(this).emptyIcon, QStringLiteral("No pipeline yet"),
            QStringLiteral("Tell me about a prospect in chat and I will start tracking it here."), false);
        break;
    case Shown::list:
        // Row 0 is the hint, so three prospects make four rows, and row 3 shows the prospect at
        // index 2.
        list(1 + int(m_data.prospects.size()));
        m_list->setAccessibleName(QStringLiteral("Pipeline"));
        // The callback returns the load task itself rather than calling refresh(), so the pull
        // area can wait for that load to end.
        m_refreshArea = new PullToRefreshArea(
            m_list, [guard]() -> QCoro::Task<void> { return guard ? guard->load() : nothing(); }, m_body);
        m_shownView = m_refreshArea;
        break;
    }
    m_body->layout()->addWidget(m_shownView);
}

// Makes one row for the list's callback. The loading check comes first because m_data may be empty
// or hold the previous answer while the skeleton rows are built.
QWidget *PipelinePage::buildItem(int index)
{
    if (shown() == Shown::loading)
        return skeletonCard();
    if (index == 0) {
        auto *hint = new ElidedText(hintText, PipelineStyle::forWidget(this).hint, &AppTheme::txtSecondary, 0);
        hint->setObjectName(QStringLiteral("pipelineHint"));
        return spaced(hint, PipelineStyle::cardGap);
    }
    return spaced(new PipelineProspectCard(m_data.prospects.at(index - 1), QDateTime::currentDateTime()),
                  PipelineStyle::cardGap);
}

QList<PipelineProspectCard *> PipelinePage::prospectCards() const
{
    QList<PipelineProspectCard *> out;
    if (!m_list || shown() != Shown::list)
        return out;
    // The hint row holds no prospect card, so the search finds nothing there and the row is
    // skipped.
    for (QWidget *row : m_list->builtRows()) {
        if (auto *card = row->findChild<PipelineProspectCard *>())
            out.append(card);
    }
    return out;
}

} // namespace solmek
