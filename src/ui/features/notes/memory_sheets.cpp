/*
 * Edits or forgets one rule and shows one brief, each as the content of a modal sheet. The two
 * show functions build the widget, hand it over and suspend until the sheet closes. The rule sheet
 * pops itself with true once its MemoryApi call has succeeded, and closing without an answer reads
 * as false. Saving and forgetting share m_busy, so only one request runs at a time. Both are
 * coroutines that the widget may not outlast, so they check a QPointer after a wait before
 * touching it.
 */
#include "features/notes/memory_sheets.h"

#include "features/notes/memory_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_text_field.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "services/http/dio_exception.h"
#include "services/records/memory_api.h"
#include "utils/run_detached.h"
#include "widgets/removal_confirm.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("MemoryPage");

// WindowText is the role a QLabel draws its text with. The colour is a fixed value taken at
// creation, so the label doesn't follow a later theme change by itself.
QLabel *styledLabel(const QString &text, const TextStyle &style, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font());
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// The cause goes to the debug log only; the user reads the plainer sentence the caller picks.
void logFailure(const QString &what, const std::exception &e)
{
    qDebug().noquote() << QStringLiteral("[MemoryPage] ") + what + QStringLiteral(" failed: ") + failureMessage(e);
}

} // namespace

// The fields are filled from m_item, because the parameter has been moved from by then. Typing
// never changes m_item: it keeps the id that save() and forget() send.
PlaybookEditSheet::PlaybookEditSheet(MemoryNote item, QWidget *parent) : QWidget(parent), m_item(std::move(item))
{
    setObjectName(QStringLiteral("playbookEditSheet"));
    const MemoryStyle style = MemoryStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(MemoryStyle::lineGap);

    const QString titleLabel = QStringLiteral("Title");
    column->addWidget(new ElidedText(titleLabel, style.fieldLabel, AppTheme::txtSecondary, 1, this));
    m_title = new ElegantTextField({}, this);
    m_title->setObjectName(QStringLiteral("ruleTitle"));
    m_title->setText(m_item.title);
    m_title->editor()->setAccessibleName(titleLabel);
    column->addWidget(m_title);
    column->addSpacing(MemoryStyle::sheetGap);

    const QString contentLabel = QStringLiteral("What I should keep in mind");
    column->addWidget(new ElidedText(contentLabel, style.fieldLabel, AppTheme::txtSecondary, 1, this));
    ElegantTextFieldOptions multi;
    multi.minLines = MemoryStyle::contentMinLines;
    multi.maxLines = MemoryStyle::contentMaxLines;
    m_content = new ElegantTextField(multi, this);
    m_content->setObjectName(QStringLiteral("ruleContent"));
    m_content->setText(m_item.content);
    m_content->editor()->setAccessibleName(contentLabel);
    column->addWidget(m_content);

    m_error = styledLabel(QString(), style.error, style.warning, this);
    m_error->setObjectName(QStringLiteral("ruleError"));
    m_error->setWordWrap(true);
    // A hidden label takes no room in the column; setBusy() shows it when there is an error to
    // tell.
    m_error->hide();
    column->addSpacing(MemoryStyle::lineGap);
    column->addWidget(m_error);
    column->addSpacing(MemoryStyle::sheetGap);

    auto *buttons = new QHBoxLayout;
    // A button handler can't await, so the coroutine is started detached. The same goes for Save.
    m_forget = new TextActionButton(
        QStringLiteral("Forget"), [this] { runDetached(forget(), this, kTag); }, this);
    m_forget->setObjectName(QStringLiteral("ruleForget"));
    buttons->addWidget(m_forget);
    buttons->addStretch(1);
    m_save = new CleanButton(
        QStringLiteral("Save"), [this] { runDetached(save(), this, kTag); }, CleanButtonVariant::primary, this);
    m_save->setObjectName(QStringLiteral("ruleSave"));
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    // Must come after m_error, m_forget and m_save exist, since setBusy() uses all three.
    setBusy(false);
}

// The one place that changes m_busy, so that the flag, the buttons and the error line stay in
// step. A call without an error also clears the last one: a second try starts with the line
// hidden.
void PlaybookEditSheet::setBusy(bool busy, const std::optional<QString> &error)
{
    m_busy = busy;
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_save->setLoading(busy);
    m_forget->setEnabled(!busy);
    m_forget->setContentColor(busy ? std::optional<QColor>(AppTheme::txtSecondary(this)) : std::nullopt);
}

// Sends both fields with white space cut from their ends. After a failure the typed text is still
// in the fields, so pressing Save again sends it once more.
QCoro::Task<void> PlaybookEditSheet::save()
{
    if (m_busy)
        co_return;
    // Becomes null when the sheet is destroyed, which can happen while the call below is waiting.
    QPointer<PlaybookEditSheet> self(this);
    setBusy(true);
    // Empty fields go out as they are: the server decides what a rule may hold.
    try {
        // The id and the fields are read before the coroutine suspends, while the widget still
        // exists.
        auto call = MemoryApi::updatePlaybook(m_item.id, m_title->text().trimmed(), m_content->text().trimmed());
        co_await std::move(call);
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("save"), e);
        const QString failure = QStringLiteral("I couldn't save your edits — try again?");
        // With the sheet gone there is no error line left to write in, so the message is shown
        // without a widget.
        if (self)
            setBusy(false, failure);
        else
            showError(nullptr, failure);
        co_return;
    }
    if (self)
        popElegantSheet(this, true);
}

// Asks first and turns busy only after a yes, so a cancelled question leaves the sheet as it was.
QCoro::Task<void> PlaybookEditSheet::forget()
{
    if (m_busy)
        co_return;
    QPointer<PlaybookEditSheet> self(this);
    auto asking =
        confirmRemoval(this, QStringLiteral("Forget this rule?"),
                       QStringLiteral("I'll stop following it. You can add it again later if you change your mind."),
                       QStringLiteral("Forget it"), QStringLiteral("forgetRuleDialog"));
    const bool confirmed = co_await std::move(asking);
    // While the question was open the sheet may have gone or another call may have started. self
    // has to be tested first, because m_busy is read from the widget.
    if (!self || !confirmed || m_busy)
        co_return;
    setBusy(true);
    try {
        auto call = MemoryApi::deleteNote(m_item.id);
        co_await std::move(call);
    } catch (const std::exception &e) {
        logFailure(QStringLiteral("forget"), e);
        const QString failure = QStringLiteral("I couldn't forget it just now — try again?");
        if (self)
            setBusy(false, failure);
        else
            showError(nullptr, failure);
        co_return;
    }
    if (self)
        popElegantSheet(this, true);
}

BriefReadOnlySheet::BriefReadOnlySheet(const MemoryNote &item, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("briefSheet"));
    const MemoryStyle style = MemoryStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *body = new ElidedText(item.content, style.briefBody, AppTheme::txtPrimary, 0, this);
    body->setObjectName(QStringLiteral("briefContent"));
    column->addWidget(body);
    column->addSpacing(MemoryStyle::footnoteGap);
    auto *footnote = styledLabel(QStringLiteral("Briefs refresh nightly. To correct something here, tell me as a rule "
                                                "and I'll honor it next time."),
                                 style.footnote, AppTheme::txtSecondary(this), this);
    footnote->setObjectName(QStringLiteral("briefFootnote"));
    QFont italic = footnote->font();
    italic.setItalic(true);
    footnote->setFont(italic);
    footnote->setWordWrap(true);
    column->addWidget(footnote);
}

QCoro::Task<bool> showPlaybookEditSheet(QWidget *context, MemoryNote item)
{
    ElegantSheetOptions options;
    options.title = QStringLiteral("Rule details");
    options.scrollable = true;
    auto shown = showElegantSheet<bool>(context, new PlaybookEditSheet(std::move(item)), options);
    // No value means the sheet was closed without saving or forgetting, so the caller has nothing
    // to load again.
    const std::optional<bool> answer = co_await std::move(shown);
    co_return answer.value_or(false);
}

// The item is taken by value: a coroutine keeps its own copy, whereas a reference could dangle
// once it suspends.
QCoro::Task<void> showBriefSheet(QWidget *context, MemoryNote item)
{
    ElegantSheetOptions options;
    options.title = item.title;
    options.scrollable = true;
    // BriefReadOnlySheet never pops an answer; the bool only fills in the template type and the
    // result is dropped.
    auto shown = showElegantSheet<bool>(context, new BriefReadOnlySheet(item), options);
    co_await std::move(shown);
}

} // namespace solmek
