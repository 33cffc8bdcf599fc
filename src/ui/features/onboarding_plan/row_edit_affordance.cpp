#include "features/onboarding_plan/row_edit_affordance.h"

#include "features/onboarding_plan/onboarding_plan_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_text_field.h"
#include "kit/glyph_button.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingPlanStyle;
const QString kTag = QStringLiteral("RowEditAffordance");

ElegantSurfaceLabel *plain(const QString &text, const TextStyle &style, ElegantSurfaceLabel::ColorFn color)
{
    auto *label = new ElegantSurfaceLabel(text, style, color);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QString valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (value.isObject() || value.isArray()) {
        const QJsonDocument doc = value.isObject() ? QJsonDocument(value.toObject()) : QJsonDocument(value.toArray());
        return QString::fromUtf8(doc.toJson(QJsonDocument::Compact));
    }
    return {};
}

} // namespace

RowEditAffordance::RowEditAffordance(QWidget *content, Inputs inputs, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("rowEditAffordance"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space8);
    m_top = new QHBoxLayout;
    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->setSpacing(AppTheme::space8);
    column->addLayout(m_top);
    if (!m_inputs.locked) {
        m_editButton = new GlyphButton(Glyph::squarePen, QStringLiteral("Edit this row"));
        m_editButton->setObjectName(QStringLiteral("editRowButton"));
        m_editButton->setToolTip(QStringLiteral("Edit this row"));
        m_editButton->setGlyphSize(Style::glyphSize);
        connect(m_editButton, &QAbstractButton::clicked, this, [this] { togglePanel(); });
        m_longPress = new QTimer(this);
        m_longPress->setSingleShot(true);
        m_longPress->setInterval(Style::longPressMs);
        connect(m_longPress, &QTimer::timeout, this, [this] {
            if (!m_panelOpen)
                openPanel();
        });
    }
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("rowEditPanel"));
    m_panelLayout = new QVBoxLayout(m_panel);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelLayout->setSpacing(AppTheme::space8);
    m_panel->hide();
    column->addWidget(m_panel);
    setContent(content);
}

void RowEditAffordance::setContent(QWidget *content)
{
    if (m_content) {
        m_content->removeEventFilter(this);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (m_editButton)
        m_top->removeWidget(m_editButton);
    if (m_content) {
        m_top->addWidget(m_content, 1);
        if (!m_inputs.locked)
            m_content->installEventFilter(this);
    }
    if (m_editButton)
        m_top->addWidget(m_editButton, 0, Qt::AlignTop);
}

bool RowEditAffordance::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_content && m_longPress) {
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_longPress->start();
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Leave)
            m_longPress->stop();
    }
    return QWidget::eventFilter(watched, event);
}

bool RowEditAffordance::storesOnServer() const
{
    return m_inputs.surface == QLatin1String("plan-sheet") || m_inputs.surface == QLatin1String("decision-rule");
}

void RowEditAffordance::togglePanel()
{
    if (!m_panelOpen) {
        openPanel();
        return;
    }
    // A result already stored on the server goes on to the page however the panel closes.
    if (m_result && storesOnServer())
        handOn();
    closePanel();
}

void RowEditAffordance::openPanel()
{
    if (m_inputs.locked)
        return;
    m_panelOpen = true;
    m_result.reset();
    m_error.reset();
    rebuildPanel();
    m_panel->show();
    if (m_field && m_field->lineEdit())
        m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
}

void RowEditAffordance::closePanel()
{
    m_panelOpen = false;
    m_result.reset();
    m_error.reset();
    m_draft.clear();
    m_field = nullptr;
    rebuildPanel();
    m_panel->hide();
}

void RowEditAffordance::handOn()
{
    if (m_result && m_inputs.onApply)
        m_inputs.onApply(*m_result);
}

void RowEditAffordance::submit()
{
    if (m_sending || !m_field)
        return;
    const QString instruction = m_field->text().trimmed();
    if (instruction.isEmpty())
        return;
    m_draft = m_field->text();
    runDetached(send(instruction), this, kTag);
}

QCoro::Task<void> RowEditAffordance::send(QString instruction)
{
    QPointer<RowEditAffordance> self(this);
    if (!m_api)
        m_api.emplace(this);
    RowPatchRequest request;
    request.surface = m_inputs.surface;
    request.instruction = instruction;
    request.sheetId = m_inputs.sheetId;
    request.rowKey = m_inputs.rowKey;
    request.row = m_inputs.row;
    request.rulesRowType = m_inputs.rulesRowType;
    m_sending = true;
    m_error.reset();
    rebuildPanel();
    std::optional<RowPatchResult> result;
    std::optional<QString> error;
    bool conflict = false;
    try {
        auto patch = m_api->patchRow(request);
        result = co_await std::move(patch);
    } catch (const RowPatchConflictException &) {
        error = QStringLiteral("This has already been locked in.");
        conflict = true;
    } catch (const RowPatchUnprocessableException &e) {
        error = e.message();
    } catch (const std::exception &) {
        error = QStringLiteral("Something went wrong. Please try again.");
    }
    if (!self)
        co_return;
    m_sending = false;
    m_result = result;
    m_error = error;
    if (result)
        m_draft.clear();
    rebuildPanel();
    if (conflict && m_inputs.onConflict)
        m_inputs.onConflict();
}

QString RowEditAffordance::lineOf(const QJsonObject &row)
{
    QString label = row.value(QStringLiteral("label")).toString();
    if (label.isEmpty())
        label = row.value(QStringLiteral("condition")).toString();
    const QString value = valueText(row.value(QStringLiteral("value")));
    if (!label.isEmpty() && !value.isEmpty())
        return label + QStringLiteral(": ") + value;
    if (!label.isEmpty())
        return label;
    if (!value.isEmpty())
        return value;
    return valueText(row);
}

void RowEditAffordance::rebuildPanel()
{
    while (QLayoutItem *item = m_panelLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        if (QLayout *l = item->layout()) {
            while (QLayoutItem *inner = l->takeAt(0)) {
                if (QWidget *w = inner->widget()) {
                    w->hide();
                    w->deleteLater();
                }
                delete inner;
            }
        }
        delete item;
    }
    m_field = nullptr;
    if (!m_panelOpen)
        return;
    if (m_result) {
        auto *before = plain(lineOf(m_result->previous), AppTheme::bodySmall(), AppTheme::txtSecondary);
        QFont struck = before->font();
        struck.setStrikeOut(true);
        before->setFont(struck);
        before->setObjectName(QStringLiteral("patchBefore"));
        m_panelLayout->addWidget(before);
        auto *after = plain(lineOf(m_result->patched), AppTheme::labelMedium(), AppTheme::txtPrimary);
        after->setObjectName(QStringLiteral("patchAfter"));
        m_panelLayout->addWidget(after);
        if (!m_result->summary.isEmpty()) {
            auto *summary = plain(m_result->summary, AppTheme::bodySmall(), AppTheme::txtSecondary);
            summary->setObjectName(QStringLiteral("patchSummary"));
            m_panelLayout->addWidget(summary);
        }
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(AppTheme::space12);
        buttons->addStretch(1);
        if (storesOnServer()) {
            buttons->addWidget(new TextActionButton(QStringLiteral("Edit again"), [this] {
                handOn();
                m_result.reset();
                rebuildPanel();
                if (m_field && m_field->lineEdit())
                    m_field->lineEdit()->setFocus(Qt::OtherFocusReason);
            }));
            buttons->addWidget(new PrimaryButton(QStringLiteral("Done"), [this] {
                handOn();
                closePanel();
            }));
        } else {
            buttons->addWidget(new TextActionButton(QStringLiteral("Undo"), [this] { closePanel(); }));
            buttons->addWidget(new PrimaryButton(QStringLiteral("Keep"), [this] {
                handOn();
                closePanel();
            }));
        }
        m_panelLayout->addLayout(buttons);
        return;
    }
    ElegantTextFieldOptions options;
    options.hint = QStringLiteral("Say what to change");
    options.label = QStringLiteral("What to change");
    options.enabled = !m_sending;
    options.onFieldSubmitted = [this](const QString &) { submit(); };
    m_field = new ElegantTextField(options);
    m_field->setObjectName(QStringLiteral("instructionField"));
    m_field->setText(m_draft);
    auto *line = new QHBoxLayout;
    line->setSpacing(AppTheme::space8);
    line->addWidget(m_field, 1);
    auto *change = new PrimaryButton(m_sending ? QStringLiteral("Changing…") : QStringLiteral("Change"));
    change->setObjectName(QStringLiteral("changeRowButton"));
    if (!m_sending)
        change->setOnPressed([this] { submit(); });
    line->addWidget(change, 0, Qt::AlignVCenter);
    m_panelLayout->addLayout(line);
    if (m_error) {
        auto *error =
            plain(*m_error, AppTheme::bodySmall(), [](const QWidget *) { return OnboardingPlanStyle::errorLine(); });
        error->setObjectName(QStringLiteral("patchError"));
        m_panelLayout->addWidget(error);
    }
}

} // namespace solmek
