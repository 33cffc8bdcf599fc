#include "features/onboarding_plan/onboarding_plan_sheet_page.h"

#include "features/onboarding_plan/onboarding_plan_frame.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "features/onboarding_plan/row_edit_affordance.h"
#include "kit/elegant_advisory_card.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "services/records/goal_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QDateTime>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
const QString kTag = QStringLiteral("OnboardingPlanSheetPage");
const QString kFailed = QStringLiteral("Something went wrong. Please try again.");

ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style,
                           ElegantSurfaceLabel::ColorFn color = AppTheme::txtPrimary)
{
    auto *label = new ElegantSurfaceLabel(text, style, std::move(color));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QLabel *glyphLabel(char32_t glyph, const QColor &color, int size)
{
    auto *label = new QLabel;
    label->setPixmap(LucideIcon::pixmap(glyph, size, color, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

QString textOf(const std::optional<QJsonValue> &value)
{
    if (!value || value->isNull() || value->isUndefined())
        return {};
    if (value->isString())
        return value->toString();
    if (value->isDouble())
        return QString::number(value->toDouble(), 'f', 0);
    if (value->isBool())
        return value->toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

QString numberText(const std::optional<QJsonValue> &value)
{
    const QString text = textOf(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

// One block of the loading placeholder; the highlight sweeps with the frame's animation.
class ShimmerBar : public QWidget {
public:
    ShimmerBar(QVariantAnimation *anim, std::optional<int> width) : m_anim(anim)
    {
        if (width)
            setFixedSize(*width, Style::shimmerBarHeight);
        else
            setFixedHeight(Style::shimmerBarHeight);
        connect(anim, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal v = m_anim ? m_anim->currentValue().toReal() : 0;
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(qBound(0.0, v - Style::shimmerSpread, 1.0), Style::shimmerBase(this));
        g.setColorAt(qBound(0.0, v, 1.0), Style::shimmerHighlight(this));
        g.setColorAt(qBound(0.0, v + Style::shimmerSpread, 1.0), Style::shimmerBase(this));
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), AppTheme::radiusSmall, AppTheme::radiusSmall);
        p.fillPath(path, g);
    }

private:
    QPointer<QVariantAnimation> m_anim;
};

// A chip that shows whether it is the chosen option; without an action it does not respond.
class SelectableChip : public KitButton {
public:
    SelectableChip(const QString &label, bool selected, std::function<void()> onTap) : m_onTap(std::move(onTap))
    {
        setText(label);
        setCheckable(true);
        setChecked(selected);
        setAccessibleName(label);
        setObjectName(QStringLiteral("planChip"));
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (m_onTap)
                m_onTap();
        });
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(Style::chipTextSelected().font());
        return {fm.horizontalAdvance(text()) + 2 * Style::chipPadH, fm.height() + 2 * Style::chipPadV};
    }

protected:
    void nextCheckState() override {} // the page decides what is chosen
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = AppTheme::accentAdapted(Style::chipAccent(), this);
        QColor fill = AppTheme::bgSecondary(this);
        QColor ink = AppTheme::txtSecondary(this);
        if (isChecked()) {
            fill = accent;
            fill.setAlphaF(Style::chipTint);
            ink = accent;
        }
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), Style::chipRadius, Style::chipRadius);
        p.fillPath(path, fill);
        if (isHovered() && m_onTap)
            paintHoverOverlay(p, Style::chipRadius);
        p.setFont((isChecked() ? Style::chipTextSelected() : Style::chipText()).font());
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    std::function<void()> m_onTap;
};

// The wrapping line of chips.
QWidget *chipLine(const QList<QWidget *> &chips)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space8);
    for (QWidget *chip : chips)
        row->addWidget(chip);
    row->addStretch(1);
    return box;
}

QWidget *labelled(const QString &label, QWidget *value)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
    row->setSpacing(AppTheme::space16);
    auto *name = plain(label, AppTheme::labelMedium(), AppTheme::txtSecondary);
    name->setFixedWidth(Style::labelColumn);
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(value, 1);
    return box;
}

QWidget *stacked(const QString &label, QWidget *content)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space16);
    column->setSpacing(AppTheme::space8);
    column->addWidget(plain(label, AppTheme::labelMedium(), AppTheme::txtSecondary));
    column->addWidget(content);
    return box;
}

const QHash<QString, QStringList> &builtInChoices()
{
    static const QHash<QString, QStringList> choices{
        {QStringLiteral("channel"), {QStringLiteral("email"), QStringLiteral("WhatsApp"), QStringLiteral("LinkedIn")}},
        {QStringLiteral("primary_channel"),
         {QStringLiteral("organic social"), QStringLiteral("paid ads"), QStringLiteral("email")}}};
    return choices;
}

// Commits the number edit when the field loses the focus.
class FocusOutCommit : public QObject {
public:
    FocusOutCommit(QObject *parent, std::function<void()> commit) : QObject(parent), m_commit(std::move(commit)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut && m_commit)
            QMetaObject::invokeMethod(this, m_commit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_commit;
};

} // namespace

OnboardingPlanSheetPage::OnboardingPlanSheetPage(QString routePath, QWidget *parent)
    : QWidget(parent), m_routePath(std::move(routePath)), m_api(this)
{
    setObjectName(QStringLiteral("onboardingPlanSheetPage"));
    m_frame = new OnboardingPlanFrame(m_routePath, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    rebuild();
    // Started from the event loop, so that a test's clock is in place before the first read.
    QMetaObject::invokeMethod(
        this, [this] { runDetached(bootstrap(), this, kTag); }, Qt::QueuedConnection);
}

OnboardingPlanSheetPage::~OnboardingPlanSheetPage() { m_poll.reset(); }

void OnboardingPlanSheetPage::setClock(PollClock &clock)
{
    m_clock = &clock;
    m_frame->setClock(clock);
}

RowEditAffordance *OnboardingPlanSheetPage::rowEditor(const QString &sheetId, const QString &rowKey) const
{
    return m_rowEditors.value(sheetId).value(rowKey);
}

OnboardingPlanSheetPage::SheetState *OnboardingPlanSheetPage::stateOf(const QString &sheetId)
{
    for (SheetState &s : m_sheets) {
        if (s.sheet.sheetId == sheetId)
            return &s;
    }
    return nullptr;
}

OnboardingPlanSheetPage::SheetState OnboardingPlanSheetPage::stateFor(const PlanSheet &sheet)
{
    SheetState state;
    state.sheet = sheet;
    for (const PlanSheetQuestion &q : sheet.questions) {
        if (q.kind != QLatin1String("budget"))
            continue;
        QString amount;
        if (q.answer && q.answer->startsWith(QLatin1String("yes"))) {
            state.budgetChoice.insert(q.key, true);
            const QStringList parts = q.answer->split(u':');
            if (parts.size() >= 2) {
                // Whole units only: "2500.50" seeds "2500", not the digits of both parts.
                const QString whole = parts.at(1).trimmed().section(u'.', 0, 0);
                for (const QChar c : whole) {
                    if (c.isDigit())
                        amount.append(c);
                }
            }
        } else if (q.answer && *q.answer == QLatin1String("no")) {
            state.budgetChoice.insert(q.key, false);
        }
        state.amounts.insert(q.key, amount);
    }
    return state;
}

QString OnboardingPlanSheetPage::lockedInLine(const std::optional<QString> &approvedAt)
{
    if (!approvedAt)
        return QStringLiteral("Locked in.");
    QDateTime at = QDateTime::fromString(*approvedAt, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(*approvedAt, Qt::ISODate);
    if (!at.isValid())
        return QStringLiteral("Locked in.");
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = at.toLocalTime().date();
    return QStringLiteral("Locked in on ") + QString::number(day.day()) + u' ' +
           QLatin1String(months[day.month() - 1]) + u'.';
}

std::optional<QString> OnboardingPlanSheetPage::ladderStepLine(const QString &text)
{
    const QStringList parts = text.split(u'|');
    const QString day = parts.at(0).trimmed();
    if (day.isEmpty())
        return std::nullopt;
    const QString channel = parts.size() >= 2 ? parts.at(1).trimmed() : QString();
    const QString tone = parts.size() >= 3 ? parts.at(2).trimmed().toLower() : QString();
    QString phrase;
    if (tone == QLatin1String("polite"))
        phrase = QStringLiteral("a friendly reminder");
    else if (tone == QLatin1String("firm"))
        phrase = QStringLiteral("a firmer nudge");
    else if (tone == QLatin1String("urgent"))
        phrase = QStringLiteral("an urgent follow-up");
    else if (!tone.isEmpty())
        phrase = QStringLiteral("a ") + tone + QStringLiteral(" reminder");
    else
        phrase = QStringLiteral("a reminder");
    QString line = QStringLiteral("Day ") + day + QStringLiteral(": ") + phrase;
    if (!channel.isEmpty())
        line += QStringLiteral(" by ") + channel;
    return line;
}

// ---- loading and polling ----

QCoro::Task<void> OnboardingPlanSheetPage::bootstrap()
{
    QPointer<OnboardingPlanSheetPage> self(this);
    m_loading = true;
    m_loadError.reset();
    m_noGoals = false;
    rebuild();
    runDetached(fetchGoalNames(), this, kTag);
    auto sheets = fetchSheets(false);
    co_await std::move(sheets);
}

QCoro::Task<void> OnboardingPlanSheetPage::fetchGoalNames()
{
    QPointer<OnboardingPlanSheetPage> self(this);
    ++m_goalReadsOut;
    std::optional<QHash<QString, QString>> names;
    try {
        auto list = GoalService::listGoals(this, 50);
        const QList<Goal> goals = co_await std::move(list);
        names.emplace();
        for (const Goal &goal : goals)
            names->insert(goal.id, goal.name);
    } catch (const std::exception &) {
        // the chips stay out
    }
    if (!self)
        co_return;
    if (names)
        m_goalNames = *names;
    --m_goalReadsOut;
    if (m_goalReadsOut == 0 && m_sheetsHeld)
        showHeldSheets();
}

void OnboardingPlanSheetPage::showHeldSheets()
{
    m_sheetsHeld = false;
    m_loading = false;
    m_generating = false;
    rebuild();
}

QCoro::Task<void> OnboardingPlanSheetPage::fetchSheets(bool isPoll)
{
    // A poll waits its turn behind a read still out; a newer read makes an older reply stale.
    if (isPoll && m_readInFlight)
        co_return;
    QPointer<OnboardingPlanSheetPage> self(this);
    const int seq = ++m_readSeq;
    m_readInFlight = true;
    std::optional<PlanSheetsResponse> reply;
    std::exception_ptr failure;
    try {
        auto read = m_api.getPlanSheets();
        reply = co_await std::move(read);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || seq != m_readSeq)
        co_return;
    m_readInFlight = false;
    m_sheetsHeld = false;
    if (reply && reply->generating) {
        m_loading = false;
        m_generating = true;
        m_loadError.reset();
        startPolling();
        rebuild();
        co_return;
    }
    if (reply) {
        stopPolling();
        m_loadError.reset();
        m_degraded = reply->degraded;
        m_sheets.clear();
        for (const PlanSheet &sheet : reply->sheets)
            m_sheets.append(stateFor(sheet));
        // The goal names go beside the titles: with their read still out, the cards wait for
        // it rather than being built twice.
        m_sheetsHeld = true;
        if (m_goalReadsOut == 0)
            showHeldSheets();
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const PlanSheetsNoGoalsException &) {
        stopPolling();
        m_loading = false;
        m_generating = false;
        m_noGoals = true;
    } catch (const std::exception &e) {
        if (isPoll) {
            qDebug().noquote() << QStringLiteral("[PlanSheetPage] poll error (non-fatal): ") +
                                      QString::fromUtf8(e.what());
            co_return;
        }
        stopPolling();
        m_loading = false;
        m_generating = false;
        m_loadError = QString::fromUtf8(e.what());
    }
    rebuild();
}

void OnboardingPlanSheetPage::startPolling()
{
    PollClock &clock = m_clock ? *m_clock : PollClock::system();
    m_poll = clock.every(Style::pollMs, this, [this] { runDetached(fetchSheets(true), this, kTag); });
}

void OnboardingPlanSheetPage::stopPolling() { m_poll.reset(); }

// ---- approval ----

QCoro::Task<void> OnboardingPlanSheetPage::approve(QString sheetId)
{
    SheetState *state = stateOf(sheetId);
    if (!state || state->approving)
        co_return;
    // An open number edit counts: what the card shows is what is approved.
    if (state->editingRowKey) {
        const QString key = *state->editingRowKey;
        commitEdit(sheetId, key);
        state = stateOf(sheetId);
        if (!state)
            co_return;
    }
    for (PlanSheetQuestion &q : state->sheet.questions) {
        if (q.kind != QLatin1String("budget") || !state->budgetChoice.contains(q.key))
            continue;
        if (!state->budgetChoice.value(q.key)) {
            q.answer = QStringLiteral("no");
            continue;
        }
        QString digits;
        for (const QChar c : state->amounts.value(q.key)) {
            if (c.isDigit() && c.unicode() < 128)
                digits.append(c);
        }
        q.answer = digits.isEmpty() ? QStringLiteral("yes") : QStringLiteral("yes:") + digits;
    }
    state->approving = true;
    state->error.reset();
    state->editingRowKey.reset();
    rebuildCard(sheetId);
    QPointer<OnboardingPlanSheetPage> self(this);
    std::optional<PlanSheetApproveResult> result;
    bool already = false;
    std::optional<QString> error;
    try {
        auto send = m_api.approvePlanSheet(sheetId, state->sheet.rows, state->sheet.questions);
        result = co_await std::move(send);
    } catch (const PlanSheetAlreadyApprovedException &) {
        already = true;
    } catch (const PlanSheetValidationException &e) {
        error = e.message();
    } catch (const std::exception &) {
        error = kFailed;
    }
    if (!self)
        co_return;
    state = stateOf(sheetId);
    if (!state)
        co_return;
    state->approving = false;
    if (result) {
        state->sheet.approved = true;
        state->sheet.approvedAt = result->approvedAt;
    } else if (already) {
        state->sheet.approved = true;
        state->alreadyApproved = true;
    } else {
        state->error = error;
        rebuildCard(sheetId);
        co_return;
    }
    rebuild();
    maybeReturnIfAllApproved();
}

void OnboardingPlanSheetPage::maybeReturnIfAllApproved()
{
    if (m_sheets.isEmpty())
        return;
    if (std::all_of(m_sheets.cbegin(), m_sheets.cend(), [](const SheetState &s) { return s.sheet.approved; }))
        m_frame->returnToWalkerSoon();
}

// ---- edits ----

void OnboardingPlanSheetPage::startEdit(const QString &sheetId, const QString &rowKey)
{
    SheetState *state = stateOf(sheetId);
    if (!state)
        return;
    const std::optional<QString> previous = state->editingRowKey;
    for (const PlanSheetRow &row : std::as_const(state->sheet.rows)) {
        if (row.key == rowKey) {
            state->editingRowKey = rowKey;
            state->editText = textOf(row.value);
        }
    }
    if (previous && *previous != rowKey)
        refreshRow(sheetId, *previous);
    refreshRow(sheetId, rowKey);
}

void OnboardingPlanSheetPage::commitEdit(const QString &sheetId, const QString &rowKey)
{
    SheetState *state = stateOf(sheetId);
    if (!state || state->editingRowKey != rowKey)
        return;
    bool ok = false;
    const qlonglong number = state->editText.trimmed().toLongLong(&ok);
    if (ok && number >= 0) {
        for (PlanSheetRow &row : state->sheet.rows) {
            if (row.key == rowKey)
                row.value = QJsonValue(double(number));
        }
    }
    state->editingRowKey.reset();
    // The focused field goes with the row's old content: the keyboard stays on the row.
    const FocusKeeper focus(this, rowEditor(sheetId, rowKey));
    refreshRow(sheetId, rowKey);
}

void OnboardingPlanSheetPage::applyPatch(const QString &sheetId, const QString &rowKey, const QJsonObject &patched)
{
    SheetState *state = stateOf(sheetId);
    if (!state)
        return;
    // Only the row this editor stands for, in its own sheet.
    const QJsonValue named = patched.value(QStringLiteral("key"));
    if (named.isString() && named.toString() != rowKey)
        return;
    QJsonObject json = patched;
    json.insert(QStringLiteral("key"), rowKey);
    PlanSheetRow row;
    try {
        row = PlanSheetRow::fromJson(json);
    } catch (const std::exception &) {
        return;
    }
    for (PlanSheetRow &existing : state->sheet.rows) {
        if (existing.key == rowKey) {
            existing = row;
            refreshRow(sheetId, rowKey);
            return;
        }
    }
}

// ---- views ----

void OnboardingPlanSheetPage::rebuild()
{
    const FocusKeeper focus(this, m_frame->content());
    m_cards.clear();
    m_rowEditors.clear();
    m_frame->clear();
    QVBoxLayout *column = m_frame->column();
    m_frame->setShimmerWanted(m_loading || m_generating);
    if (m_loading || m_generating) {
        column->addWidget(buildSkeleton());
    } else if (m_noGoals) {
        column->addWidget(buildNotice(QStringLiteral("Pick your goals first"),
                                      QStringLiteral("Once you have chosen your goals, I can show you how I plan to "
                                                     "work each one.")));
    } else if (m_loadError) {
        auto *retry = new PrimaryButton(QStringLiteral("Try again"), [this] { runDetached(bootstrap(), this, kTag); });
        retry->setObjectName(QStringLiteral("retryButton"));
        column->addWidget(buildNotice(QStringLiteral("I had trouble loading your plans."),
                                      QStringLiteral("Check your connection and try again."), retry));
    } else {
        auto *heading = plain(QStringLiteral("My plans"), AppTheme::headlineLarge());
        heading->setAccessibleName(QStringLiteral("My plans"));
        column->addWidget(heading);
        column->addSpacing(AppTheme::space8);
        column->addWidget(plain(QStringLiteral("Some of your goals need me to act, not just watch. Here's how I plan "
                                               "to work each one. Change any number, then approve."),
                                AppTheme::bodyMedium(), AppTheme::txtSecondary));
        column->addSpacing(AppTheme::space24);
        if (m_degraded) {
            column->addWidget(new ElegantAdvisoryCard(QStringLiteral("Note"),
                                                      QStringLiteral("I could not fully personalize these plans just "
                                                                     "now; the numbers are sensible defaults you can "
                                                                     "edit."),
                                                      ElegantTone::warning));
            column->addSpacing(AppTheme::space16);
        }
        if (m_sheets.isEmpty()) {
            column->addWidget(buildNotice(QStringLiteral("Nothing needs a plan from me right now."),
                                          QStringLiteral("Your goals are covered by the watching you have already set "
                                                         "up. You can keep going.")));
        } else {
            bool allApproved = true;
            for (int i = 0; i < m_sheets.size(); ++i) {
                const SheetState &state = m_sheets.at(i);
                allApproved = allApproved && state.sheet.approved;
                auto *holder = new QWidget;
                holder->setObjectName(QStringLiteral("sheetCard"));
                auto *inner = new QVBoxLayout(holder);
                inner->setContentsMargins(0, 0, 0, 0);
                m_cards.insert(state.sheet.sheetId, holder);
                rebuildCard(state.sheet.sheetId);
                if (i > 0)
                    column->addSpacing(AppTheme::space16);
                column->addWidget(holder);
            }
            if (allApproved) {
                column->addSpacing((AppTheme::space16 * 2));
                auto *box = new QWidget;
                auto *row = new QHBoxLayout(box);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(AppTheme::space12);
                row->addWidget(glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::checkSize));
                row->addWidget(plain(QStringLiteral("All plans approved. Everything starts working when you finish "
                                                    "setup."),
                                     AppTheme::labelMedium()),
                               1);
                auto *card = new ElegantCard(box, QMargins(Style::approvedPadding, Style::approvedPadding,
                                                           Style::approvedPadding, Style::approvedPadding));
                card->setAccentColor(Style::approvedGreen());
                card->setObjectName(QStringLiteral("allApprovedCard"));
                column->addWidget(card);
            }
        }
    }
    column->addStretch(1);
}

void OnboardingPlanSheetPage::rebuildCard(const QString &sheetId)
{
    QWidget *holder = m_cards.value(sheetId);
    const SheetState *state = stateOf(sheetId);
    if (!holder || !state)
        return;
    const FocusKeeper focus(this, holder);
    m_rowEditors.remove(sheetId);
    auto *layout = static_cast<QVBoxLayout *>(holder->layout());
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    layout->addWidget(state->sheet.approved ? buildApproved(*state) : buildCardContent(*state));
}

void OnboardingPlanSheetPage::refreshRow(const QString &sheetId, const QString &rowKey)
{
    RowEditAffordance *editor = rowEditor(sheetId, rowKey);
    const SheetState *state = stateOf(sheetId);
    if (!editor || !state)
        return;
    for (const PlanSheetRow &row : state->sheet.rows) {
        if (row.key == rowKey) {
            editor->setContent(buildRowView(*state, row));
            return;
        }
    }
}

QWidget *OnboardingPlanSheetPage::buildSkeleton()
{
    QVariantAnimation *anim = m_frame->shimmer();
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("planSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new ShimmerBar(anim, std::nullopt));
    column->addSpacing(AppTheme::space8);
    column->addWidget(new ShimmerBar(anim, Style::shimmerShortWidth));
    if (m_generating) {
        column->addSpacing(AppTheme::space12);
        auto *note = plain(QStringLiteral("Working out your plans. This takes a minute."), AppTheme::bodySmall(),
                           AppTheme::txtSecondary);
        note->setObjectName(QStringLiteral("generatingNote"));
        column->addWidget(note);
    }
    column->addSpacing((AppTheme::space16 * 2));
    for (int i = 0; i < 2; ++i) {
        auto *inner = new QWidget;
        auto *bars = new QVBoxLayout(inner);
        bars->setContentsMargins(0, 0, 0, 0);
        bars->setSpacing(AppTheme::space8);
        bars->addWidget(new ShimmerBar(anim, std::nullopt));
        bars->addWidget(new ShimmerBar(anim, Style::shimmerShortWidth));
        bars->addWidget(new ShimmerBar(anim, Style::shimmerShortWidth));
        if (i > 0)
            column->addSpacing(AppTheme::space16);
        column->addWidget(new ElegantCard(
            inner, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding)));
    }
    return box;
}

QWidget *OnboardingPlanSheetPage::buildNotice(const QString &title, const QString &text, QWidget *action)
{
    auto *box = new QWidget;
    auto *inner = new QVBoxLayout(box);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(AppTheme::space8);
    inner->addWidget(plain(title, AppTheme::labelLarge()));
    inner->addWidget(plain(text, AppTheme::bodySmall(), AppTheme::txtSecondary));
    if (action) {
        inner->addSpacing(AppTheme::space8);
        inner->addWidget(action, 0, Qt::AlignLeft);
    }
    auto *card = new ElegantCard(
        box, QMargins(Style::approvedPadding, Style::approvedPadding, Style::approvedPadding, Style::approvedPadding));
    card->setAccentColor(AppTheme::accent());
    card->setObjectName(QStringLiteral("noticeCard"));
    return card;
}

QWidget *OnboardingPlanSheetPage::buildApproved(const SheetState &state)
{
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(glyphLabel(Glyph::circleCheck, Style::approvedGreen(), Style::checkSize), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(AppTheme::space6);
    if (state.sheet.isContentPlan())
        titleLine->addWidget(glyphLabel(Glyph::clipboardList, AppTheme::txtSecondary(box), Style::glyphSize));
    titleLine->addWidget(plain(state.sheet.title, Style::titleText()), 1);
    texts->addLayout(titleLine);
    auto *line = plain(state.alreadyApproved ? QStringLiteral("Already approved earlier. Nothing more to do here.")
                                             : lockedInLine(state.sheet.approvedAt),
                       AppTheme::bodySmall(), AppTheme::txtSecondary);
    line->setObjectName(QStringLiteral("lockedInLine"));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto *card = new ElegantCard(
        box, QMargins(Style::approvedPadding, Style::approvedPadding, Style::approvedPadding, Style::approvedPadding));
    card->setAccentColor(Style::approvedGreen());
    card->setObjectName(QStringLiteral("approvedCard"));
    return card;
}

QWidget *OnboardingPlanSheetPage::buildCardContent(const SheetState &state)
{
    const PlanSheet &sheet = state.sheet;
    const QString sheetId = sheet.sheetId;
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleLine = new QHBoxLayout;
    titleLine->setSpacing(AppTheme::space8);
    if (sheet.isContentPlan())
        titleLine->addWidget(glyphLabel(Glyph::clipboardList, AppTheme::txtSecondary(box), Style::glyphSize));
    auto *title = plain(sheet.title, Style::titleText());
    title->setObjectName(QStringLiteral("sheetTitle"));
    titleLine->addWidget(title, 1);
    column->addLayout(titleLine);
    QList<QWidget *> goalChips;
    const QString titleKey = sheet.title.trimmed().toLower();
    for (const QString &id : sheet.goalIds) {
        const QString name = m_goalNames.value(id);
        if (name.isEmpty() || name.trimmed().toLower() == titleKey)
            continue;
        goalChips.append(new ElegantToneChip(name, ElegantTone::neutral));
    }
    if (!goalChips.isEmpty()) {
        column->addSpacing(AppTheme::space8);
        QWidget *chips = chipLine(goalChips);
        chips->setObjectName(QStringLiteral("titleGoalChips"));
        column->addWidget(chips);
    }
    column->addSpacing(AppTheme::space16);

    QPointer<OnboardingPlanSheetPage> self(this);
    for (int i = 0; i < sheet.rows.size(); ++i) {
        const PlanSheetRow &row = sheet.rows.at(i);
        if (i > 0)
            column->addWidget(new ElegantDivider);
        RowEditAffordance::Inputs inputs;
        inputs.surface = QStringLiteral("plan-sheet");
        inputs.sheetId = sheetId;
        inputs.rowKey = QJsonValue(row.key);
        inputs.disabled = sheet.approved;
        const QString key = row.key;
        inputs.onApplied = [self, sheetId, key](const RowPatchResult &result) {
            if (self)
                self->applyPatch(sheetId, key, result.patched);
        };
        inputs.onConflict = [self] {
            if (self)
                runDetached(self->fetchSheets(false), self, kTag);
        };
        auto *editor = new RowEditAffordance(buildRowView(state, row), std::move(inputs));
        m_rowEditors[sheetId].insert(row.key, editor);
        column->addWidget(editor);
        if (sheet.isContentPlan() && row.key == QLatin1String("voice")) {
            auto *hint = new QHBoxLayout;
            hint->setSpacing(AppTheme::space6);
            hint->addWidget(glyphLabel(Glyph::palette, AppTheme::txtSecondary(box), Style::glyphSize));
            auto *text = plain(QStringLiteral("Add your brand kit later in setup for tighter drafts."),
                               AppTheme::labelSmall(), AppTheme::txtSecondary);
            QFont italic = text->font();
            italic.setItalic(true);
            text->setFont(italic);
            hint->addWidget(text, 1);
            column->addLayout(hint);
            column->addSpacing(AppTheme::space12);
        }
    }

    if (!sheet.questions.isEmpty()) {
        column->addSpacing(AppTheme::space16);
        column->addWidget(new ElegantSectionLabel(QStringLiteral("A couple of questions")));
        column->addSpacing(AppTheme::space12);
        for (const PlanSheetQuestion &q : sheet.questions) {
            column->addWidget(buildQuestion(state, q));
            column->addSpacing(AppTheme::space12);
        }
    }
    if (state.error) {
        column->addSpacing(AppTheme::space12);
        auto *error = new ElegantAdvisoryCard(QStringLiteral("Error"), *state.error, ElegantTone::critical);
        error->setObjectName(QStringLiteral("sheetError"));
        column->addWidget(error);
    }
    column->addSpacing(AppTheme::space16);
    auto *approve = new PrimaryButton(state.approving ? QString() : QStringLiteral("Approve plan"));
    approve->setObjectName(QStringLiteral("approveButton"));
    approve->setAccessibleName(QStringLiteral("Approve plan"));
    if (state.approving) {
        auto *ring = new CircularLoader(approve);
        ring->move((approve->sizeHint().width() - CircularLoader::kSize) / 2,
                   (PrimaryButton::kHeight - CircularLoader::kSize) / 2);
    } else {
        approve->setOnPressed([self, sheetId] {
            if (self)
                runDetached(self->approve(sheetId), self, kTag);
        });
    }
    column->addWidget(approve, 0, Qt::AlignRight);
    auto *card =
        new ElegantCard(box, QMargins(Style::cardPadding, Style::cardPadding, Style::cardPadding, Style::cardPadding));
    return card;
}

QWidget *OnboardingPlanSheetPage::buildRowView(const SheetState &state, const PlanSheetRow &row)
{
    const QString sheetId = state.sheet.sheetId;
    const QString key = row.key;
    QPointer<OnboardingPlanSheetPage> self(this);
    QWidget *view = nullptr;
    if (row.type == QLatin1String("threshold")) {
        if (state.editingRowKey == key) {
            ElegantTextFieldOptions options;
            options.label = row.label;
            options.inputValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")));
            options.onChanged = [self, sheetId](const QString &text) {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId))
                    s->editText = text;
            };
            options.onFieldSubmitted = [self, sheetId, key](const QString &) {
                if (self)
                    self->commitEdit(sheetId, key);
            };
            auto *field = new ElegantTextField(options);
            field->setObjectName(QStringLiteral("numberField"));
            field->setText(state.editText);
            field->setFixedWidth(Style::numberFieldWidth);
            if (QLineEdit *line = field->lineEdit()) {
                line->installEventFilter(new FocusOutCommit(field, [self, sheetId, key] {
                    if (self)
                        self->commitEdit(sheetId, key);
                }));
                QMetaObject::invokeMethod(
                    line, [line] { line->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            }
            auto *box = new QWidget;
            auto *row2 = new QHBoxLayout(box);
            row2->setContentsMargins(0, 0, 0, 0);
            row2->addWidget(field);
            row2->addStretch(1);
            view = labelled(row.label, box);
        } else {
            auto *box = new QWidget;
            auto *line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(AppTheme::space6);
            auto *text = plain(numberText(row.value), Style::valueText());
            text->setObjectName(QStringLiteral("thresholdText"));
            line->addWidget(text);
            if (row.valueEditable()) {
                auto *pencil = new GlyphButton(Glyph::pencil, QStringLiteral("Change ") + row.label);
                pencil->setGlyphSize(Style::glyphSize);
                pencil->setObjectName(QStringLiteral("editNumberButton"));
                connect(pencil, &QAbstractButton::clicked, this, [self, sheetId, key] {
                    if (self)
                        self->startEdit(sheetId, key);
                });
                line->addWidget(pencil);
            }
            line->addStretch(1);
            view = labelled(row.label, box);
        }
    } else if (row.type == QLatin1String("ladder")) {
        auto *box = new QWidget;
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(AppTheme::space4);
        const QJsonObject params = row.params.value_or(QJsonObject());
        QStringList keys = params.keys();
        std::sort(keys.begin(), keys.end());
        for (const QString &k : std::as_const(keys)) {
            const QJsonValue v = params.value(k);
            if (const std::optional<QString> line = ladderStepLine(v.isString() ? v.toString() : QString())) {
                auto *label = plain(*line, Style::ladderLine());
                label->setObjectName(QStringLiteral("ladderLine"));
                lines->addWidget(label);
            }
        }
        lines->addSpacing(AppTheme::space4);
        lines->addWidget(plain(QStringLiteral("Nothing goes out without your approval."), AppTheme::labelSmall(),
                               AppTheme::txtSecondary));
        view = stacked(row.label, box);
    } else if (row.type == QLatin1String("choice")) {
        const QString current = textOf(row.value);
        QStringList options;
        if (!current.isEmpty())
            options << current;
        for (const QString &alt : builtInChoices().value(key)) {
            if (alt.toLower() != current.toLower())
                options << alt;
        }
        QList<QWidget *> chips;
        const bool editable = row.valueEditable();
        for (const QString &option : std::as_const(options)) {
            const bool selected = option == current;
            std::function<void()> tap;
            if (editable && !selected) {
                tap = [self, sheetId, key, option] {
                    if (!self)
                        return;
                    if (SheetState *s = self->stateOf(sheetId)) {
                        for (PlanSheetRow &r : s->sheet.rows) {
                            if (r.key == key)
                                r.value = QJsonValue(option);
                        }
                        self->refreshRow(sheetId, key);
                    }
                };
            }
            chips << new SelectableChip(option, selected, tap);
        }
        view = stacked(row.label, chipLine(chips));
    } else if (row.type == QLatin1String("binding")) {
        const QString text = textOf(row.value);
        const bool decided = !text.trimmed().isEmpty() && !text.contains(QLatin1String(" or "));
        auto *box = new QWidget;
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(AppTheme::space6);
        if (decided) {
            auto *check = glyphLabel(Glyph::check, Style::approvedGreen(), Style::glyphSize);
            check->setObjectName(QStringLiteral("bindingCheck"));
            line->addWidget(check, 0, Qt::AlignTop);
        }
        line->addWidget(plain(text, AppTheme::labelMedium(), decided ? AppTheme::txtPrimary : AppTheme::txtSecondary),
                        1);
        view = labelled(row.label, box);
    } else if (row.type == QLatin1String("routine")) {
        const QString text = textOf(row.value);
        QString shown = text;
        if (state.sheet.isContentPlan() && text.contains(u'|')) {
            const QStringList parts = text.split(u'|');
            if (parts.size() >= 3)
                shown = QStringLiteral("On ") + parts.at(1).trimmed() + QStringLiteral(": ") + parts.at(2).trimmed();
        } else if (!text.isEmpty()) {
            shown = text.at(0).toUpper() + text.mid(1);
        }
        auto *label = plain(shown, AppTheme::labelMedium());
        label->setObjectName(QStringLiteral("rowValue"));
        view = labelled(row.label, label);
    } else {
        const QString text = textOf(row.value);
        auto *box = new QWidget;
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space4);
        if (state.sheet.isContentPlan() && key.startsWith(QLatin1String("pillar")) && text.contains(u'|')) {
            const QStringList parts = text.split(u'|');
            auto *label = plain(parts.at(0).trimmed(), AppTheme::labelMedium());
            label->setObjectName(QStringLiteral("rowValue"));
            column->addWidget(label);
            QList<QWidget *> chips;
            if (parts.size() >= 2) {
                for (const QString &piece : parts.at(1).split(u',')) {
                    const QString id = piece.trimmed();
                    if (id.isEmpty() || state.sheet.goalIds.contains(id))
                        continue;
                    const QString name = m_goalNames.value(id);
                    if (!name.isEmpty())
                        chips << new ElegantToneChip(name, ElegantTone::neutral);
                }
            }
            if (!chips.isEmpty()) {
                QWidget *line = chipLine(chips);
                line->setObjectName(QStringLiteral("pillarGoalChips"));
                column->addWidget(line);
            }
        } else {
            auto *label = plain(text, AppTheme::labelMedium());
            label->setObjectName(QStringLiteral("rowValue"));
            column->addWidget(label);
        }
        view = labelled(row.label, box);
    }
    view->setObjectName(QStringLiteral("row:") + key);
    return view;
}

QWidget *OnboardingPlanSheetPage::buildQuestion(const SheetState &state, const PlanSheetQuestion &question)
{
    const QString sheetId = state.sheet.sheetId;
    const QString key = question.key;
    QPointer<OnboardingPlanSheetPage> self(this);
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("question:") + key);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    column->addWidget(plain(question.label, AppTheme::labelMedium()));
    QList<QWidget *> chips;
    if (question.kind == QLatin1String("budget")) {
        const bool chosen = state.budgetChoice.contains(key);
        const bool yes = chosen && state.budgetChoice.value(key);
        const bool no = chosen && !state.budgetChoice.value(key);
        const auto choose = [self, sheetId, key](bool yes) {
            return [self, sheetId, key, yes] {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId)) {
                    s->budgetChoice.insert(key, yes);
                    self->rebuildCard(sheetId);
                }
            };
        };
        chips << new SelectableChip(QStringLiteral("Yes"), yes, choose(true));
        chips << new SelectableChip(QStringLiteral("Not for now"), no, choose(false));
        if (yes) {
            chips << plain(QStringLiteral("₹"), AppTheme::labelMedium());
            ElegantTextFieldOptions options;
            options.hint = QStringLiteral("amount");
            options.label = QStringLiteral("amount");
            options.inputValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")));
            options.onChanged = [self, sheetId, key](const QString &text) {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId))
                    s->amounts.insert(key, text);
            };
            auto *field = new ElegantTextField(options);
            field->setObjectName(QStringLiteral("amountField"));
            field->setText(state.amounts.value(key));
            field->setFixedWidth(Style::numberFieldWidth);
            chips << field;
            chips << plain(QStringLiteral("per month"), AppTheme::labelMedium());
        }
    } else {
        for (const QString &option : question.options) {
            chips << new SelectableChip(option, question.answer == option, [self, sheetId, key, option] {
                if (!self)
                    return;
                if (SheetState *s = self->stateOf(sheetId)) {
                    for (PlanSheetQuestion &q : s->sheet.questions) {
                        if (q.key == key)
                            q.answer = option;
                    }
                    self->rebuildCard(sheetId);
                }
            });
        }
    }
    column->addWidget(chipLine(chips));
    return box;
}

} // namespace solmek
