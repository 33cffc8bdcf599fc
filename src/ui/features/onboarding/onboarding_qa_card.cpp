/*
 * Runs a question-and-answer step as a loop: fetch the next question, show it, send the answer,
 * fetch again, until a reply says it is done and the callback is told. fetchNext() and submit()
 * are coroutines that change the state, and rebuild() then draws one view from it: loading, error,
 * question or done. Smaller changes, such as a tapped chip or a send under way, go through
 * syncControls(), which adjusts the standing widgets and so keeps what the user has entered. One
 * submit runs at a time, guarded by m_submitting.
 */
#include "features/onboarding/onboarding_qa_card.h"

#include "features/onboarding/onboarding_busy_button.h"
#include "features/onboarding/onboarding_input_field.h"
#include "features/onboarding/onboarding_oauth_connect_card.h"
#include "features/onboarding/onboarding_qa_chip.h"
#include "features/onboarding/onboarding_qa_style.h"
#include "features/onboarding/research_parts.h"
#include "kit/elegant_button_text_action.h"
#include "kit/wrap_row_layout.h"
#include "services/records/onboarding_repository.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace solmek {

namespace {

using Style = OnboardingQAStyle;
const QString kTag = QStringLiteral("OnboardingQACard");
// Counts the rows shown, not the keys received: facts with no showable value are dropped before
// this limit applies.
constexpr int kShownFacts = 4;

// The still placeholder while a question is on its way: two text lines and three chips.
class LoadingShimmer : public QWidget {
public:
    explicit LoadingShimmer(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("qaLoading"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space12);
        QLabel *line = research_ui::plain(QStringLiteral("Looking you up first. This takes about twenty seconds."),
                                          Style::body(), this);
        research_ui::setMuted(line, &AppTheme::txtSecondary);
        column->addWidget(line);
        auto *blocks = new Blocks(this);
        column->addWidget(blocks);
    }

private:
    class Blocks : public QWidget {
    public:
        explicit Blocks(QWidget *parent) : QWidget(parent)
        {
            // Two lines, one row of chips and the two gaps between them. paintEvent() places its
            // blocks by the same sums, so the two have to change together.
            setFixedHeight(2 * Style::shimmerLine + Style::shimmerChipHeight + 2 * AppTheme::space12);
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }

    protected:
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTheme::bgSecondary(this));
            const qreal r = Style::shimmerRadius;
            p.drawRoundedRect(QRectF(0, 0, width() * 0.9, Style::shimmerLine), r, r);
            p.drawRoundedRect(QRectF(0, Style::shimmerLine + AppTheme::space12, width() * 0.6, Style::shimmerLine), r,
                              r);
            // The chips start below both lines and the gap after each of them.
            const qreal top = 2 * (Style::shimmerLine + AppTheme::space12);
            for (int i = 0; i < 3; ++i)
                p.drawRoundedRect(QRectF(i * (Style::shimmerChipWidth + AppTheme::space8), top, Style::shimmerChipWidth,
                                         Style::shimmerChipHeight),
                                  Style::chipRadius, Style::chipRadius);
        }
    };
};

// One glyph of the icon font in a token colour.
class GlyphMark : public QWidget {
public:
    // The colour comes as a function and is called at each paint, so a repaint after a theme
    // change picks up the new colour.
    GlyphMark(char32_t glyph, QColor (*token)(const QWidget *), int size, QWidget *parent)
        : QWidget(parent), m_glyph(glyph), m_token(token), m_size(size)
    {
        // Four pixels more than the glyph leave two on each side when it is centred.
        setFixedSize(size + 4, size + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_size, m_token(this));
    }

private:
    char32_t m_glyph;
    QColor (*m_token)(const QWidget *);
    int m_size;
};

// A glyph followed by a text.
QWidget *iconRow(char32_t glyph, QColor (*token)(const QWidget *), const QString &text, const TextStyle &style,
                 QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    layout->addWidget(new GlyphMark(glyph, token, style.pixelSize + 2, row), 0, Qt::AlignVCenter);
    layout->addWidget(research_ui::plain(text, style, row), 1);
    return row;
}

QString numberText(double d)
{
    // Whole numbers print as integers, so 3.0 becomes "3" and large ones get no exponent, while
    // 2.5 falls through to the shortest form. The bound stays just under 2^53, up to which a
    // double holds every integer exactly, so the cast loses nothing. NaN and infinity take the
    // last line.
    if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.0e15)
        return QString::number(static_cast<qint64>(d));
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// A fact's shown value, or none when its kind is not shown (maps, nulls, mixed lists).
std::optional<QString> factValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Double: return numberText(value.toDouble());
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // A list of "a" and 2 becomes "a, 2". One item of another kind, even a bool, rejects the whole
    // list, while an empty list yields an empty text that still counts as a value.
    case QJsonValue::Array: {
        QStringList items;
        for (const QJsonValue &item : value.toArray()) {
            if (item.isString())
                items << item.toString();
            else if (item.isDouble())
                items << numberText(item.toDouble());
            else
                return std::nullopt;
        }
        return items.join(QStringLiteral(", "));
    }
    default: return std::nullopt;
    }
}

} // namespace

OnboardingQACard::OnboardingQACard(QString stepId, QString substepId,
                                   std::function<void(const QANextResponse &)> onDone, QWidget *parent)
    : QWidget(parent), m_stepId(std::move(stepId)), m_substepId(std::move(substepId)), m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("onboardingQACard"));
    m_column = new QVBoxLayout(this);
    const int pad = Style::cardPadding;
    m_column->setContentsMargins(pad, pad, pad, pad);
    m_column->setSpacing(AppTheme::space12);
    // Draws from the initial state; fetchNext() then switches to the placeholder before its first
    // wait.
    rebuild();
    runDetached(fetchNext(), this, kTag);
}

PrimaryButton *OnboardingQACard::continueButton() const
{
    // Choice questions have their own Continue button, and typed ones use the field's. A choice
    // question without options builds both, and then the card's own button is returned. In the
    // loading, error, done and connect views the result is null.
    if (m_continue)
        return m_continue;
    if (m_field)
        return m_field->continueButton();
    return nullptr;
}

OnboardingInputField *OnboardingQACard::inputField() const { return m_field; }

OnboardingOAuthConnectCard *OnboardingQACard::connectCard() const { return m_connect; }

QPlainTextEdit *OnboardingQACard::answerField() const { return m_field ? m_field->editor() : nullptr; }

QList<OnboardingQAChip *> OnboardingQACard::chips() const
{
    QList<OnboardingQAChip *> out;
    for (const QPointer<OnboardingQAChip> &chip : m_chips) {
        if (chip)
            out << chip;
    }
    return out;
}

// Splits a camel-case key into words: "companyName" becomes "company name" and then "Company
// name". Each ASCII capital starts a new word, so "URL" comes out as "U r l"; other characters
// pass through unchanged.
QString OnboardingQACard::humanizeKey(const QString &key)
{
    if (key.isEmpty())
        return key;
    QString out;
    out.reserve(key.size() + 4);
    for (const QChar c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) {
            out += QLatin1Char(' ');
            out += c.toLower();
        } else {
            out += c;
        }
    }
    // A key that starts with a capital has gained a leading space, which must go before the first
    // letter is raised.
    out = out.trimmed();
    if (out.isEmpty())
        return out;
    out[0] = out.at(0).toUpper();
    return out;
}

QList<QPair<QString, QString>> OnboardingQACard::doneFacts(const QANextResponse &reply)
{
    QList<QPair<QString, QString>> out;
    if (!reply.extractedData)
        return out;
    const QJsonObject &data = *reply.extractedData;
    // A QJsonObject hands out its keys sorted, so the order that came with the reply is preferred
    // when there is one. Keys missing from that order are not shown, and a listed key that the
    // data lacks has an undefined value and is skipped.
    const QStringList keys = reply.extractedDataOrder.isEmpty() ? data.keys() : reply.extractedDataOrder;
    for (const QString &key : keys) {
        if (const std::optional<QString> value = factValue(data.value(key)))
            out.append({humanizeKey(key), *value});
    }
    return out;
}

QCoro::Task<void> OnboardingQACard::fetchNext()
{
    // The card may be deleted during the wait, so the code after it checks this pointer before
    // touching a member.
    QPointer<OnboardingQACard> self(this);
    m_loading = true;
    m_error.reset();
    // Takes the old question off the screen at once, so it cannot be answered again while the next
    // one loads.
    rebuild();
    std::optional<QANextResponse> next;
    try {
        auto read = OnboardingRepository::getQANext(this, m_stepId, m_substepId);
        next = co_await std::move(read);
    } catch (...) {
        // The repository has printed it.
    }
    if (!self)
        co_return;
    // Cleared before either rebuild() below, since rebuild() tests the loading flag first and
    // would draw the placeholder again.
    m_loading = false;
    if (!next) {
        m_error = QStringLiteral("Couldn't load the next question. Tap to retry.");
        rebuild();
        co_return;
    }
    // Picks and drafts belong to the previous question, so they are emptied before the new one is
    // drawn.
    m_current = next;
    m_picked.clear();
    m_tellMeOpen = false;
    m_tellMe.clear();
    m_textDraft.clear();
    // The exchange empties m_unsent whether or not it matches, so a kept answer is offered to one
    // reply only. It comes back only if the question text is the same as when it failed to send. A
    // failed fetch returns above this point, so the answer then waits for the next retry.
    if (const std::optional<Unsent> unsent = std::exchange(m_unsent, std::nullopt);
        unsent && !next->isDone && next->question.value_or(QString()) == unsent->question) {
        // The free-text box is built only for choice questions that allow it, so a "tell-me" text
        // is restored only under those conditions. A typed answer goes back into the plain field.
        if (unsent->mode == QLatin1String("tell-me") && next->isSelect() && next->allowFreeText) {
            m_tellMeOpen = true;
            m_tellMe = unsent->text;
        } else if (unsent->mode == QLatin1String("answer") && !next->isSelect()) {
            m_textDraft = unsent->text;
        }
    }
    rebuild();
    // Runs last, after the done view is drawn, and is handed the local copy of the reply. Nothing
    // after it touches the card, so the callback may remove it.
    if (next->isDone && m_onDone)
        m_onDone(*next);
}

// The arguments are taken by value because they have to outlive the wait: the answer is read again
// if the send fails.
QCoro::Task<void> OnboardingQACard::submit(OrderedJson answer, QString mode, std::optional<QString> rawContent)
{
    if (m_submitting)
        co_return;
    QPointer<OnboardingQACard> self(this);
    m_submitting = true;
    // The view stays in place during the send; only its controls are locked and the pressed button
    // turns busy.
    syncControls();
    bool failed = false;
    try {
        auto post = OnboardingRepository::submitQAAnswer(answer, mode, rawContent, m_stepId, m_substepId);
        co_await std::move(post);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    // Reset before the next fetch, because the new question's controls are built and enabled
    // according to this flag.
    m_submitting = false;
    m_pressed = nullptr;
    if (failed) {
        // Retry asks for the pending question afresh: the picks go with the error view, a
        // typed answer is kept for that question.
        m_error = QStringLiteral("Couldn't submit your answer. Try again.");
        const QJsonValue sent = answer.toJsonValue();
        // Several picks go out as an array and a connection as an object, so neither is kept. A
        // single pick is also a string and is stored, but fetchNext() puts an "answer" text back
        // only for questions that are not choices.
        if (sent.isString() && m_current)
            m_unsent = Unsent{m_current->question.value_or(QString()), mode, sent.toString()};
        rebuild();
        co_return;
    }
    auto next = fetchNext();
    co_await std::move(next);
}

bool OnboardingQACard::canContinueWithChips() const { return !m_picked.isEmpty(); }

void OnboardingQACard::tapChip(const QString &option)
{
    if (m_submitting || !m_current)
        return;
    if (m_current->answerType == QAAnswerType::multiSelect) {
        // removeOne() reports whether the option was there, which makes this a toggle. Picks keep
        // the order of tapping: A, B, A leaves B, and a further A gives B, A, which is also the
        // order sent.
        if (!m_picked.removeOne(option))
            m_picked.append(option);
    } else {
        // Tapping the chosen chip keeps it chosen.
        m_picked = QStringList{option};
    }
    // The chips are set from m_picked and not from their own state, so choosing one option in a
    // single choice also clears the chip chosen before.
    for (const QPointer<OnboardingQAChip> &chip : m_chips) {
        if (chip)
            chip->setSelected(m_picked.contains(chip->text()));
    }
    syncControls();
}

void OnboardingQACard::rebuild()
{
    const FocusKeeper focus(this, this);
    // takeAt() hands over the layout item, which is deleted here, while its widget is only
    // scheduled for deletion: a click on that very widget, such as Retry, can lead to this call.
    // Hiding it keeps it off the screen until then.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // These would otherwise still lead to widgets waiting to be deleted, and syncControls() and
    // the accessors take null to mean that the control is not in the view.
    m_chips.clear();
    m_continue = nullptr;
    m_field = nullptr;
    m_connect = nullptr;
    m_tellMeOpener = nullptr;
    m_tellMeBox = nullptr;
    m_send = nullptr;
    // The order of these tests matters. m_current keeps the previous question during a load and
    // after a failure, so loading and error have to be ruled out before it is drawn.
    if (m_loading) {
        m_column->addWidget(new LoadingShimmer(this));
        return;
    }
    if (m_error) {
        QLabel *line = research_ui::plain(*m_error, Style::body(), this);
        line->setObjectName(QStringLiteral("qaError"));
        m_column->addWidget(line);
        auto *retry = new PrimaryButton(
            QStringLiteral("Retry"), [this] { runDetached(fetchNext(), this, kTag); }, this);
        retry->setObjectName(QStringLiteral("qaRetry"));
        m_column->addWidget(retry, 0, Qt::AlignRight);
        return;
    }
    if (!m_current)
        return;
    if (m_current->isDone)
        buildDone();
    else
        buildQuestion();
}

void OnboardingQACard::buildDone()
{
    m_column->addWidget(
        iconRow(Glyph::circleCheck, &AppTheme::successClr, QStringLiteral("All set"), Style::question(), this));
    if (m_current->summary && !m_current->summary->isEmpty()) {
        QLabel *summary = research_ui::plain(*m_current->summary, Style::body(), this);
        research_ui::setMuted(summary, &AppTheme::txtSecondary);
        m_column->addWidget(summary);
    }
    const QList<QPair<QString, QString>> facts = doneFacts(*m_current);
    // Stops before the heading, which would otherwise stand over an empty list.
    if (facts.isEmpty())
        return;
    m_column->addWidget(research_ui::plain(QStringLiteral("Here's what I'll work from:"), Style::label(), this));
    for (int i = 0; i < facts.size() && i < kShownFacts; ++i) {
        auto *row = new QWidget(this);
        row->setObjectName(QStringLiteral("qaFact"));
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(Style::factGap);
        QLabel *key = research_ui::plain(facts.at(i).first, Style::smallStrong(), row);
        // One width for all keys lines the values up in a column, although each row has its own
        // layout.
        key->setFixedWidth(Style::factKeyWidth);
        research_ui::setMuted(key, &AppTheme::txtSecondary);
        layout->addWidget(key, 0, Qt::AlignTop);
        layout->addWidget(research_ui::plain(facts.at(i).second, Style::body(), row), 1);
        m_column->addWidget(row);
    }
}

void OnboardingQACard::buildQuestion()
{
    // This reference serves the building only. The handlers below run later, when m_current may
    // hold another reply, so they copy what they need or read m_current afresh.
    const QANextResponse &q = *m_current;
    QLabel *question = research_ui::plain(q.question.value_or(QString()), Style::question(), this);
    question->setObjectName(QStringLiteral("qaQuestion"));
    m_column->addWidget(question);
    if (q.rationale && !q.rationale->isEmpty()) {
        QLabel *why = research_ui::plain(*q.rationale, Style::small(), this);
        research_ui::setMuted(why, &AppTheme::txtTertiary);
        m_column->addWidget(why);
    }
    const bool select = q.isSelect();
    // A connect question that names no connection falls through to the typed field, as does a
    // choice question without options.
    if (q.answerType == QAAnswerType::oauth && q.requiredConnection) {
        const QString provider = *q.requiredConnection;
        m_connect = new OnboardingOAuthConnectCard(
            provider,
            [this, provider] {
                OrderedJson answer = OrderedJson::object();
                answer.insert(QStringLiteral("provider"), provider).insert(QStringLiteral("connected"), true);
                // Noted before submit(), whose first syncControls() compares m_pressed with the
                // buttons to decide which one shows as busy.
                m_pressed = m_connect ? static_cast<QWidget *>(m_connect->confirmButton()) : nullptr;
                if (!m_submitting)
                    runDetached(submit(answer, QStringLiteral("answer"), QStringLiteral("Connected ") + provider), this,
                                kTag);
            },
            m_submitting, this);
        m_column->addWidget(m_connect);
    } else if (select && !q.optionList().isEmpty()) {
        auto *chips = new QWidget(this);
        chips->setObjectName(QStringLiteral("qaChips"));
        auto *wrap = new WrapRowLayout(chips, AppTheme::space8, AppTheme::space8);
        for (const QString &option : q.optionList()) {
            // Chips take their state from m_picked, so a rebuild shows the current picks.
            auto *chip = new OnboardingQAChip(option, m_picked.contains(option), chips);
            connect(chip, &OnboardingQAChip::tapped, this, [this, option] { tapChip(option); });
            m_chips.append(chip);
            wrap->addWidget(chip);
        }
        m_column->addWidget(chips);
    } else {
        OnboardingInputField::Options options;
        options.label = QStringLiteral("Your answer");
        options.maxLines = 3;
        options.isLoading = m_submitting;
        options.canSubmit = true;
        // Filled only when fetchNext() has brought back an answer that could not be sent to this
        // same question.
        if (!m_textDraft.isEmpty())
            options.initialValue = m_textDraft;
        options.onSubmit = [this](const QString &text) {
            m_pressed = m_field ? static_cast<QWidget *>(m_field->continueButton()) : nullptr;
            if (!m_submitting)
                runDetached(submit(text, QStringLiteral("answer"), std::nullopt), this, kTag);
        };
        m_field = new OnboardingInputField(std::move(options), this);
        m_field->setObjectName(QStringLiteral("qa-text-") + m_stepId + QLatin1Char('-') + m_substepId);
        m_column->addWidget(m_field);
    }
    if (select && q.allowFreeText)
        buildTellMe();
    if (select) {
        m_continue = new OnboardingBusyButton(
            QStringLiteral("Continue"),
            [this] {
                // Without this check first() below could run on an empty list, which is not
                // allowed.
                if (!canContinueWithChips() || !m_current)
                    return;
                // The shape follows the question: picks A and B of a multiple choice go out as an
                // array of both, the pick A of a single choice as the bare string.
                const QJsonValue answer = m_current->answerType == QAAnswerType::multiSelect
                                              ? QJsonValue(QJsonArray::fromStringList(m_picked))
                                              : QJsonValue(m_picked.first());
                m_pressed = m_continue;
                if (!m_submitting)
                    runDetached(submit(answer, QStringLiteral("answer"), std::nullopt), this, kTag);
            },
            Style::miniSpinner, Style::miniSpinnerAlpha, this);
        m_continue->setObjectName(QStringLiteral("qaContinue"));
        m_column->addWidget(m_continue, 0, Qt::AlignRight);
    }
    // Has to come last: it sets what is shown and enabled for the widgets just built, for instance
    // hiding the free-text box until it is opened.
    syncControls();
}

// Builds the opener, the box and the Send button together and leaves it to syncControls() to show
// either the opener or the other two, as m_tellMeOpen says. Opening therefore needs no rebuild and
// leaves the picked chips alone.
void OnboardingQACard::buildTellMe()
{
    auto *opener = new TextActionButton(
        QStringLiteral("Tell me more — type it yourself"),
        [this] {
            if (m_submitting)
                return;
            m_tellMeOpen = true;
            // Shows the box first, so that it is visible when it is given the focus.
            syncControls();
            if (m_tellMeBox)
                m_tellMeBox->setFocus(Qt::OtherFocusReason);
        },
        this);
    opener->setObjectName(QStringLiteral("qaTellMeOpen"));
    opener->setGlyph(Glyph::pencil);
    // The button is given a finished colour, so it has to be set again at each theme change. With
    // the opener as the connection's context, the link ends when the opener is deleted.
    const auto ink = [opener] { opener->setContentColor(AppTheme::txtSecondary(opener)); };
    ink();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, opener, ink);
    opener->setTextStyle(Style::small());
    m_tellMeOpener = opener;
    m_column->addWidget(opener, 0, Qt::AlignLeft);

    auto *box = new ResearchSurface(false, this);
    box->setObjectName(QStringLiteral("qaTellMeBox"));
    box->setFill(&AppTheme::bgCard);
    box->setRadius(Style::fieldRadius);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    m_tellMeBox = research_ui::editor(QStringLiteral("Share more in your own words…"), 1, 3, box);
    m_tellMeBox->setObjectName(QStringLiteral("qaTellMe"));
    // Set before textChanged is connected below, so restoring a kept text does not run the handler
    // in the middle of building.
    m_tellMeBox->setPlainText(m_tellMe);
    boxLayout->addWidget(m_tellMeBox);
    m_column->addWidget(box);
    m_send = new OnboardingBusyButton(
        QStringLiteral("Send"),
        [this] {
            const QString text = m_tellMe.trimmed();
            m_pressed = m_send;
            // The trimmed text goes out both as the answer and as the raw content, under its own
            // mode, which also decides where it is restored after a failure.
            if (!text.isEmpty() && !m_submitting)
                runDetached(submit(text, QStringLiteral("tell-me"), text), this, kTag);
        },
        Style::miniSpinner, Style::miniSpinnerAlpha, this);
    m_send->setObjectName(QStringLiteral("qaTellMeSend"));
    m_column->addWidget(m_send, 0, Qt::AlignRight);
    connect(m_tellMeBox, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_tellMeBox)
            return;
        // Kept as typed, spaces included; trimming happens when it is sent and when Send is
        // enabled.
        m_tellMe = m_tellMeBox->toPlainText();
        syncControls();
    });
}

void OnboardingQACard::syncControls()
{
    for (const QPointer<OnboardingQAChip> &chip : m_chips) {
        if (chip)
            chip->setEnabled(!m_submitting);
    }
    if (m_continue) {
        // Only the button that started the send turns busy; the other is merely disabled.
        m_continue->setBusy(m_submitting && m_pressed == m_continue);
        m_continue->setEnabled(canContinueWithChips() && !m_submitting);
    }
    if (m_field)
        m_field->setLoading(m_submitting);
    if (m_connect)
        m_connect->setBusy(m_submitting);
    if (m_tellMeOpener) {
        m_tellMeOpener->setVisible(!m_tellMeOpen);
        m_tellMeOpener->setEnabled(!m_submitting);
    }
    if (m_tellMeBox) {
        // The editor's parent is the surface framing it, so hiding the parent removes the frame as
        // well.
        m_tellMeBox->parentWidget()->setVisible(m_tellMeOpen);
        m_tellMeBox->setEnabled(!m_submitting);
    }
    if (m_send) {
        m_send->setVisible(m_tellMeOpen);
        m_send->setBusy(m_submitting && m_pressed == m_send);
        // Text made of spaces alone leaves Send disabled, matching the check in its handler.
        m_send->setEnabled(!m_submitting && !m_tellMe.trimmed().isEmpty());
    }
}

void OnboardingQACard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The decoration is looked up at each paint, so it follows the theme in force at that moment.
    AppTheme::paintDecoration(p, QRectF(rect()), AppTheme::cleanCardDecorationThemed(this));
}

} // namespace solmek
