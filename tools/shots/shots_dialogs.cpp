// Dialog shots: confirm (text body, view body, no body), info, unsaved changes, the sheet,
// and the dialog core code asks for (the wrong-app notice).
#include "shot_registry.h"

#include "kit/elegant_dialogs.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elided_text.h"
#include "theme/app_theme.h"
#include "widget_ui_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

// A page-like backdrop so the barrier and blur have something to cover.
QWidget *backdrop()
{
    // The page is made without a parent; opening() gives it one and so takes it over.
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    for (int i = 0; i < 6; ++i)
        layout->addWidget(
            new ElidedText(QStringLiteral("Row %1 of the page beneath the dialog, with some words to blur.").arg(i + 1),
                           AppTheme::bodyLarge(), &AppTheme::txtPrimary, 1));
    layout->addStretch();
    return page;
}

// Puts the backdrop in the window, gets it on screen and then runs `open` on that window. The
// window must already have a layout, because the page is added to window->layout() directly.
template <typename TaskFn>
QWidget *opening(QWidget *window, TaskFn open)
{
    QWidget *page = backdrop();
    page->setParent(window);
    window->layout()->addWidget(page);
    // The same size the shots below pass to their registration. It is set before the layout pass,
    // because a later resize would move the page after the sheet has taken its picture.
    window->resize(760, 560);
    // Lay the page out first: the sheet blurs a picture of it.
    window->show();
    // show() leaves some layout and paint work to posted events. Running them here finishes the
    // page before `open` starts; otherwise they would wait until after the dialog was made.
    QCoreApplication::processEvents();
    open(window);
    // The page already sits in the window's layout, so there is no widget left to hand back.
    return nullptr;
}

} // namespace

SOLMEK_SHOT(
    "dialog-confirm",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            ElegantConfirmOptions options;
            options.body = QStringLiteral(
                "The task and its history will be removed for everyone in the team. This cannot be undone.");
            options.cancelLabel = QStringLiteral("Keep it");
            // The result is neither awaited nor read: no one answers the dialog in a shot, so
            // waiting for a choice would hold the shot up. The other dialog shots do the same.
            auto t = showElegantConfirm(window, QStringLiteral("Delete this task?"), QStringLiteral("Delete"), options);
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 300);

SOLMEK_SHOT(
    "dialog-confirm-bare",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            // No options are passed, so the dialog falls back on its defaults for the body and the
            // cancel label.
            auto t = showElegantConfirm(window, QStringLiteral("Send to all?"), QStringLiteral("Send to all"));
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 300);

SOLMEK_SHOT(
    "dialog-confirm-widget",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            auto *field = new QLineEdit();
            field->setAccessibleName(QStringLiteral("Reason"));
            field->setPlaceholderText(QStringLiteral("Reason (optional)"));
            ElegantConfirmOptions options;
            options.bodyWidget = field;
            // Both kinds of body are set here. If the text were drawn beside or instead of the
            // field, the words "not shown" would give it away in the picture.
            options.body = QStringLiteral("not shown");
            auto t =
                showElegantConfirm(window, QStringLiteral("Decline the request?"), QStringLiteral("Decline"), options);
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 300);

SOLMEK_SHOT(
    "dialog-info",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            auto t =
                showElegantInfoDialog(window, QStringLiteral("Export started"),
                                      QStringLiteral("We will send the file to your e-mail address when it is ready."));
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 300);

SOLMEK_SHOT(
    "dialog-unsaved",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            auto t =
                showElegantUnsavedChanges(window, QStringLiteral("Do you want to save your changes before leaving?"));
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 300);

SOLMEK_SHOT(
    "dialog-wrong-app",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            // Static, so that the host outlives this lambda: the dialog is still open when the
            // lambda returns, and a local host would be destroyed under it. Since the one host is
            // kept between runs, setWindow() has to aim it at the current window before
            // showDialog().
            static WidgetUiHost host;
            host.setWindow(window);
            DialogRequest request;
            request.title = QStringLiteral("Wrong App");
            request.iconAsset = QStringLiteral("assets/icons/triangle-alert.svg");
            request.iconTone = DialogTone::warning;
            request.content = QStringLiteral(
                "Your account is registered on Velsaron. Please download and use the Velsaron app to sign in.");
            request.barrierDismissible = false;
            request.actions = {DialogAction{QStringLiteral("OK"), {}, false},
                               DialogAction{QStringLiteral("Get Velsaron"), {}, true}};
            auto t = host.showDialog(request);
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 300);

SOLMEK_SHOT(
    "sheet",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            auto *body = new QWidget();
            auto *layout = new QVBoxLayout(body);
            layout->setContentsMargins(0, 0, 0, 0);
            for (const char *line : {"Weekly", "Every two weeks", "Monthly"})
                layout->addWidget(
                    new ElidedText(QString::fromLatin1(line), AppTheme::bodyMedium(), &AppTheme::txtPrimary, 1));
            ElegantSheetOptions options;
            options.title = QStringLiteral("Choose a cadence");
            auto t = showElegantSheetValue(window, body, options);
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 500);

SOLMEK_SHOT(
    "sheet-scrollable",
    [](QWidget *w) {
        return opening(w, [](QWidget *window) {
            auto *body = new QWidget();
            auto *layout = new QVBoxLayout(body);
            layout->setContentsMargins(0, 0, 0, 0);
            // The rows read Item 1 to Item 40. Sharing the window's height of 560 they would get
            // 14 pixels each, spacing included, so the list overruns the sheet and has to scroll.
            for (int i = 0; i < 40; ++i)
                layout->addWidget(new ElidedText(QStringLiteral("Item %1").arg(i + 1), AppTheme::bodyMedium(),
                                                 &AppTheme::txtPrimary, 1));
            ElegantSheetOptions options;
            options.title = QStringLiteral("A long list");
            options.scrollable = true;
            auto t = showElegantSheetValue(window, body, options);
            Q_UNUSED(t);
        });
    },
    QSize(760, 560), 500);

} // namespace solmek::shots
