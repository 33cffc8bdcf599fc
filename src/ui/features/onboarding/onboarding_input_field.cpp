/*
 * Builds a labelled multi-line editor with optional help text, an optional host widget below and a
 * "Continue" button. Typing, loading and the host's permission are kept as three flags, and sync()
 * alone turns them into the enabled and busy states. A click goes through handleSubmit(), which
 * passes the trimmed text to the host's callback; the host reports progress back through
 * setLoading().
 */
#include "features/onboarding/onboarding_input_field.h"

#include "features/onboarding/onboarding_busy_button.h"
#include "features/onboarding/onboarding_qa_style.h"
#include "features/onboarding/research_parts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using Style = OnboardingQAStyle;

// The rounded box behind the borderless editor.
class FieldBox : public QWidget {
public:
    explicit FieldBox(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(AppTheme::bdrLight(this));
        p.setBrush(AppTheme::bgSecondary(this));
        // The half-pixel inset centres the one-pixel border on whole pixels and keeps it inside
        // the widget: a width of 100 is drawn from 0.5 to 99.5.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Style::fieldRadius, Style::fieldRadius);
    }
};

} // namespace

OnboardingInputField::OnboardingInputField(Options options, QWidget *parent)
    : QWidget(parent),
      m_onSubmit(std::move(options.onSubmit)),
      m_loading(options.isLoading),
      m_canSubmit(options.canSubmit)
{
    setObjectName(QStringLiteral("onboardingInputField"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    QLabel *label = research_ui::plain(options.label, Style::label(), this);
    column->addWidget(label);

    auto *box = new FieldBox(this);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    // Zero or a negative count still gives a field one line high.
    const int lines = std::max(1, options.maxLines);
    m_editor = research_ui::editor(options.hint.value_or(QString()), lines, lines, box);
    // Named by its label: the hint may be empty.
    m_editor->setAccessibleName(options.label);
    if (options.hint)
        m_editor->setAccessibleDescription(*options.hint);
    m_editor->setPlainText(options.initialValue.value_or(QString()));
    boxLayout->addWidget(m_editor);
    column->addWidget(box);
    label->setBuddy(m_editor);

    if (options.supportingText && !options.supportingText->isEmpty()) {
        // The column already puts space8 between its widgets, so only the difference is added and
        // the whole gap comes to supportingGap.
        column->addSpacing(Style::supportingGap - AppTheme::space8);
        QLabel *supporting = research_ui::plain(*options.supportingText, Style::small(), this);
        research_ui::setMuted(supporting, &AppTheme::txtTertiary);
        column->addWidget(supporting);
    }
    if (options.footer) {
        column->addSpacing(Style::footerGap - AppTheme::space8);
        options.footer->setParent(this);
        column->addWidget(options.footer);
    }

    m_continue = new OnboardingBusyButton(
        QStringLiteral("Continue"), [this] { handleSubmit(); }, Style::fieldSpinner, Style::fieldSpinnerAlpha, this);
    m_continue->setObjectName(QStringLiteral("onboardingInputContinue"));
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, AppTheme::space8, 0, 0);
    row->addStretch(1);
    row->addWidget(m_continue);
    column->addLayout(row);
    // Return in a one-line field of the footer continues, as the button does while it is enabled.
    if (options.footer) {
        // The search runs once, so a line edit added to the footer later is not connected.
        for (QLineEdit *line : options.footer->findChildren<QLineEdit *>())
            connect(line, &QLineEdit::returnPressed, m_continue, &QAbstractButton::click);
    }

    // The initial text was set before the signal is connected, so its flag is worked out here by
    // hand.
    m_hasText = !m_editor->toPlainText().trimmed().isEmpty();
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { onTextChanged(); });
    sync();
}

void OnboardingInputField::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    sync();
}

void OnboardingInputField::setCanSubmit(bool canSubmit)
{
    if (m_canSubmit == canSubmit)
        return;
    m_canSubmit = canSubmit;
    sync();
}

void OnboardingInputField::onTextChanged()
{
    const bool hasText = !m_editor->toPlainText().trimmed().isEmpty();
    // Only a change between blank and not blank matters: going from "a" to "ab" leaves the button
    // as it is.
    if (hasText == m_hasText)
        return;
    m_hasText = hasText;
    sync();
}

void OnboardingInputField::handleSubmit()
{
    const QString text = m_editor->toPlainText().trimmed();
    // Spaces and line breaks alone count as empty, while "  yes " is sent as "yes". The text stays
    // in the editor, and the field does not start loading by itself.
    if (text.isEmpty() || m_loading)
        return;
    if (m_onSubmit)
        m_onSubmit(text);
}

void OnboardingInputField::sync()
{
    m_editor->setEnabled(!m_loading);
    m_continue->setBusy(m_loading);
    // All three must hold: text typed during a load, or without the host's permission, leaves the
    // button off.
    m_continue->setEnabled(m_hasText && !m_loading && m_canSubmit);
}

} // namespace solmek
