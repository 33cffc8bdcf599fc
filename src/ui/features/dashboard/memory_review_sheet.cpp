/*
 * Builds the form that asks whether to keep a captured memory, and sends the answer. The buttons
 * start save() or discard(), which mark the form busy, await the request, then either emit
 * answered() or show an error. What the form shows is derived in refresh() from m_editing, m_busy
 * and m_error, so code that changes these calls it afterwards. showMemoryReviewSheet() hosts the
 * form in a modal sheet and turns the signal into the awaited result.
 */
#include "features/dashboard/memory_review_sheet.h"

#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_text_field.h"
#include "kit/text_color.h"
#include "services/dashboard/memory_review_api.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kEditorLines = 3;

} // namespace

QString MemoryReviewSheet::originLine(const std::optional<QString> &subjectName)
{
    const QString origin = QStringLiteral("From our chats");
    // A name of spaces counts as no subject; otherwise the name is shown untrimmed.
    if (!subjectName || subjectName->trimmed().isEmpty())
        return origin;
    return *subjectName + QStringLiteral(" · ") + origin;
}

std::optional<QString> MemoryReviewSheet::editedText(bool editing, const QString &typed, const QString &textToReview)
{
    if (!editing)
        return std::nullopt;
    const QString trimmed = typed.trimmed();
    // Typing only outer spaces is no edit: " Likes tea " against "Likes tea" gives none. A cleared
    // field gives an empty string, which is different from none.
    if (trimmed == textToReview.trimmed())
        return std::nullopt;
    return trimmed;
}

MemoryReviewSheet::MemoryReviewSheet(QString captureId, QString title, QString textToReview,
                                     std::optional<QString> subjectName, QWidget *parent)
    : QWidget(parent), m_captureId(std::move(captureId)), m_text(std::move(textToReview))
{
    setObjectName(QStringLiteral("memoryReviewSheet"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space8);
    auto *origin = dashboardLabel(originLine(subjectName), this);
    origin->setFont(AppTheme::labelSmall().font());
    setTextColor(origin, &AppTheme::txtSecondary);
    v->addWidget(origin);
    auto *heading = dashboardLabel(title, this);
    heading->setWordWrap(true);
    heading->setFont(DashboardStyle::forWidget(this).tileTitle.font());
    v->addWidget(heading);
    m_body = dashboardLabel(m_text, this);
    m_body->setObjectName(QStringLiteral("memoryText"));
    m_body->setWordWrap(true);
    m_body->setFont(AppTheme::bodySmall().font());
    v->addWidget(m_body);
    m_errorLabel = dashboardLabel(QString(), this);
    m_errorLabel->setObjectName(QStringLiteral("sheetError"));
    m_errorLabel->setFont(AppTheme::labelSmall().font());
    setTextColor(m_errorLabel, DashboardStyle::reviewErrorText());
    m_errorLabel->hide();
    v->addWidget(m_errorLabel);

    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space8);
    m_discard = new TextActionButton(
        QStringLiteral("Discard"), [this] { runDetached(discard(), this, QStringLiteral("V2Dashboard")); }, this);
    m_discard->setHoverFill(DashboardStyle::dangerSplash());
    m_discard->setPressedFill(DashboardStyle::dangerHighlight());
    row->addWidget(m_discard);
    row->addStretch(1);
    m_edit = new TextActionButton(
        QStringLiteral("Edit"), [this] { setEditing(!m_editing); }, this);
    row->addWidget(m_edit);
    m_save = new CleanButton(
        QStringLiteral("Save"), [this] { runDetached(save(), this, QStringLiteral("V2Dashboard")); },
        CleanButtonVariant::primary, this);
    m_save->setObjectName(QStringLiteral("memorySave"));
    row->addWidget(m_save);
    v->addLayout(row);
    // Sets the first labels, colours and visibility, so the children above need no initial state
    // of their own.
    refresh();
}

void MemoryReviewSheet::setEditing(bool editing)
{
    // Keeps the mode fixed while a request runs, so that a failure returns to the same view.
    if (m_busy)
        return;
    m_editing = editing;
    // Made once and then only hidden or shown, so text typed before "Cancel" is there at the next
    // "Edit". Out of edit mode save() ignores it.
    if (m_editing && !m_editor) {
        ElegantTextFieldOptions options;
        options.maxLines = kEditorLines * 2;
        options.minLines = kEditorLines;
        options.maxLength = maxLength;
        m_editor = new ElegantTextField(options, this);
        m_editor->setObjectName(QStringLiteral("memoryEditor"));
        m_editor->setText(m_text);
        m_editor->editor()->setAccessibleName(QStringLiteral("Memory"));
        // Relies on the constructor having installed a QVBoxLayout; the editor goes right after
        // the text it replaces.
        auto *v = static_cast<QVBoxLayout *>(layout());
        v->insertWidget(v->indexOf(m_body) + 1, m_editor);
    }
    refresh();
    if (m_editing)
        // Focused as soon as it shows.
        QTimer::singleShot(0, m_editor, [editor = QPointer<ElegantTextField>(m_editor)] {
            if (editor)
                editor->editor()->setFocus(Qt::OtherFocusReason);
        });
}

void MemoryReviewSheet::refresh()
{
    m_body->setVisible(!m_editing);
    // Null until edit mode is first opened.
    if (m_editor)
        m_editor->setVisible(m_editing);
    m_errorLabel->setText(m_error.value_or(QString()));
    m_errorLabel->setVisible(m_error.has_value());
    m_edit->setText(m_editing ? QStringLiteral("Cancel") : QStringLiteral("Edit"));
    m_save->setText(m_editing ? QStringLiteral("Save edits") : QStringLiteral("Save"));
    m_save->setLoading(m_busy);
    const QColor quiet = AppTheme::txtSecondary(this);
    m_discard->setContentColor(m_busy ? quiet : DashboardStyle::dangerText());
    m_edit->setContentColor(m_busy ? std::optional<QColor>(quiet) : std::nullopt);
    m_discard->setEnabled(!m_busy);
    m_edit->setEnabled(!m_busy);
}

QCoro::Task<void> MemoryReviewSheet::save()
{
    // A QCoro task runs at once up to its first suspension, so m_busy is set before the press
    // handler returns and a second press ends here.
    if (m_busy)
        co_return;
    // The form can be destroyed while the request runs. After the await, `self` must be checked
    // before any member is touched.
    QPointer<MemoryReviewSheet> self(this);
    m_busy = true;
    m_error.reset();
    refresh();
    // Taken before the await, from the mode and text at the moment of the press.
    const std::optional<QString> edited = editedText(m_editing, m_editor ? m_editor->text() : QString(), m_text);
    try {
        auto approve = MemoryReviewApi::approve(m_captureId, edited);
        co_await std::move(approve);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[V2Dashboard] memory capture approve failed: ") +
                                  QString::fromUtf8(e.what());
        if (!self)
            co_return;
        // m_editing and the editor are left alone, so the user can try again with the same text.
        m_busy = false;
        m_error = QStringLiteral("Could not save — try again?");
        refresh();
        co_return;
    }
    if (!self)
        co_return;
    // Cleared before the signal, so receivers see isBusy() false. Without a refresh() the buttons
    // keep their busy look until the form closes.
    m_busy = false;
    Q_EMIT answered(MemoryReviewResult::approved);
}

// Follows the same steps as save(), but sends only the capture id: text in an open editor plays no
// part.
QCoro::Task<void> MemoryReviewSheet::discard()
{
    if (m_busy)
        co_return;
    QPointer<MemoryReviewSheet> self(this);
    m_busy = true;
    m_error.reset();
    refresh();
    try {
        auto reject = MemoryReviewApi::reject(m_captureId);
        co_await std::move(reject);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[V2Dashboard] memory capture reject failed: ") +
                                  QString::fromUtf8(e.what());
        // The same lifetime check as in save(): the form may be gone when the failure arrives.
        if (!self)
            co_return;
        m_busy = false;
        m_error = QStringLiteral("Could not discard — try again?");
        refresh();
        co_return;
    }
    if (!self)
        co_return;
    m_busy = false;
    Q_EMIT answered(MemoryReviewResult::rejected);
}

QCoro::Task<std::optional<MemoryReviewResult>> showMemoryReviewSheet(QWidget *context, QString textToReview,
                                                                     QString captureId, QString title,
                                                                     std::optional<QString> subjectName)
{
    if (!context)
        co_return std::nullopt;
    auto *sheet =
        new MemoryReviewSheet(std::move(captureId), std::move(title), std::move(textToReview), std::move(subjectName));
    // The form is both sender and context, so the connection ends with it. The enum travels as an
    // int because the sheet's result type is int.
    QObject::connect(sheet, &MemoryReviewSheet::answered, sheet,
                     [sheet](MemoryReviewResult result) { popElegantSheet(sheet, int(result)); });
    ElegantSheetOptions options;
    options.title = QStringLiteral("Keep this?");
    options.scrollable = true;
    auto shown = showElegantSheet<int>(context, sheet, options);
    const std::optional<int> answer = co_await std::move(shown);
    // Closed without an answer, so neither approval nor rejection is reported.
    if (!answer)
        co_return std::nullopt;
    // Undoes the int conversion made in the connection above.
    co_return static_cast<MemoryReviewResult>(*answer);
}

} // namespace solmek
