#include "features/dashboard/widget_settings_sheet.h"

#include "features/dashboard/widget_tile_parts.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elegant_modal_sheet.h"
#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "utils/run_detached.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace solmek {

namespace {

std::optional<QString> textAt(const QJsonObject &json, const QString &key)
{
    const QJsonValue value = json.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

// The sheet's fields, read only for now; a card's texts are plain text.
QWidget *fieldsOf(const WidgetSettingsSheet &sheet)
{
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space8);
    const auto add = [body, v](const QString &label, const std::optional<QString> &value, const QString &hint) {
        auto *title = dashboardLabel(label, body);
        title->setFont(AppTheme::labelSmallStrong().font());
        v->addWidget(title);
        const bool has = value && !value->trimmed().isEmpty();
        auto *text = dashboardLabel(has ? value->trimmed() : hint, body);
        text->setWordWrap(true);
        text->setFont(AppTheme::bodySmall().font());
        setTextColor(text, has ? AppTheme::txtPrimary(text) : AppTheme::txtTertiary(text));
        text->setAccessibleName(label + QStringLiteral(": ") + text->text());
        v->addWidget(text);
    };
    add(QStringLiteral("What is this watching?"),
        sheet.subject ? std::optional<QString>(sheet.subject->name) : std::nullopt,
        QStringLiteral("Nothing in particular yet"));
    add(QStringLiteral("What I'm watching for"), sheet.synthesisFocus, QStringLiteral("Nothing set yet"));
    add(QStringLiteral("How I should help"), sheet.actionPolicy, QStringLiteral("Nothing set yet"));
    return body;
}

QCoro::Task<void> runDesktop(QPointer<QWidget> anchor, WidgetSettingsSheet sheet)
{
    OverlayHost *host = anchor ? OverlayHost::of(anchor) : nullptr;
    if (!host)
        co_return;
    auto *frame = new ElegantDialogFrame(QStringLiteral("Tune this widget"));
    QPointer<ElegantDialogFrame> guard(frame);
    frame->setBody(fieldsOf(sheet), AppTheme::space8);
    frame->addPrimaryButton(QStringLiteral("Done"), [guard] {
        if (guard)
            guard->finish(std::nullopt);
    });
    auto result = frame->result();
    host->push(frame);
    co_await std::move(result);
}

QCoro::Task<void> runMobile(QPointer<QWidget> anchor, WidgetSettingsSheet sheet)
{
    if (!anchor)
        co_return;
    auto *body = new QWidget;
    auto *v = new QVBoxLayout(body);
    v->setContentsMargins(AppTheme::space20, AppTheme::space8, AppTheme::space20, AppTheme::space16);
    v->addWidget(fieldsOf(sheet));
    auto *done = new PrimaryButton(QStringLiteral("Done"), {}, body);
    QObject::connect(done, &PrimaryButton::clicked, body, [body] { ElegantModalSheet::pop(body, true); });
    v->addWidget(done);
    ElegantSheetOptions options;
    options.title = QStringLiteral("Tune this widget");
    options.scrollable = true;
    auto shown = showElegantSheetValue(anchor, body, options);
    const std::optional<QVariant> answer = co_await std::move(shown);
    Q_UNUSED(answer);
}

} // namespace

std::optional<WidgetSettingsSheet> WidgetSettingsSheet::fromCardMetadata(const std::optional<QJsonObject> &metadata)
{
    if (!metadata)
        return std::nullopt;
    const std::optional<QString> id = textAt(*metadata, QStringLiteral("widgetInstanceId"));
    if (!id || id->isEmpty())
        return std::nullopt;
    WidgetSettingsSheet sheet;
    sheet.widgetInstanceId = *id;
    sheet.synthesisFocus = textAt(*metadata, QStringLiteral("synthesisFocus"));
    sheet.actionPolicy = textAt(*metadata, QStringLiteral("actionPolicy"));
    const QJsonValue subject = metadata->value(QStringLiteral("subject"));
    if (subject.isObject()) {
        const QJsonObject s = subject.toObject();
        const std::optional<QString> subjectId = textAt(s, QStringLiteral("id"));
        const std::optional<QString> name = textAt(s, QStringLiteral("name"));
        if (subjectId && !subjectId->isEmpty() && name)
            sheet.subject = Subject{*subjectId, *name};
    }
    return sheet;
}

void WidgetSettingsSheet::showFor(QWidget *anchor, const WidgetSettingsSheet &sheet)
{
    if (!anchor)
        return;
    if (anchor->window()->width() >= AppTheme::narrowBreakpoint)
        showOnDesktop(anchor, sheet);
    else
        showOnMobile(anchor, sheet);
}

void WidgetSettingsSheet::showOnDesktop(QWidget *anchor, const WidgetSettingsSheet &sheet)
{
    runDetached(runDesktop(QPointer<QWidget>(anchor), sheet), anchor, QStringLiteral("WidgetSettingsSheet"));
}

void WidgetSettingsSheet::showOnMobile(QWidget *anchor, const WidgetSettingsSheet &sheet)
{
    runDetached(runMobile(QPointer<QWidget>(anchor), sheet), anchor, QStringLiteral("WidgetSettingsSheet"));
}

} // namespace solmek
