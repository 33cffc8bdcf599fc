#pragma once

// What the proposal page tests share: a signed-in fake backend with the walker's state, a
// window holding one page, and finding what the page shows.

#include "app/root_scope.h"
#include "fake_backend.h"
#include "platform/app_lifecycle.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

#include <memory>

namespace solmek::test::proposals {

using namespace Qt::StringLiterals;

inline void showPending() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

template <typename T = QWidget>
QList<T *> allShownNamed(const QWidget *root, const QString &name)
{
    showPending();
    QList<T *> out;
    if (!root)
        return out;
    for (T *child : root->findChildren<T *>(name)) {
        if (child->isVisible())
            out << child;
    }
    return out;
}

template <typename T = QWidget>
T *shownNamed(const QWidget *root, const QString &name)
{
    const QList<T *> all = allShownNamed<T>(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

// The shown widget of type T whose text is `text`.
template <typename T = QAbstractButton>
T *shown(const QWidget *root, const QString &text)
{
    showPending();
    if (!root)
        return nullptr;
    for (T *child : root->findChildren<T *>()) {
        if (child->isVisible() && child->text() == text)
            return child;
    }
    return nullptr;
}

inline void press(QAbstractButton *button)
{
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

inline QString compact(const QJsonObject &o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A window holding one page with the root models, an overlay host and a lifecycle.
template <typename Page>
struct PageWindow {
    QWidget window;
    RootScope scope;
    AppLifecycle lifecycle;
    Page *page = nullptr;

    PageWindow()
    {
        window.resize(1100, 1400);
        holdRootScope(&window, &scope);
        OverlayHost::install(&window);
        page = new Page(&window);
        if constexpr (requires { page->setLifecycle(&lifecycle); })
            page->setLifecycle(&lifecycle);
        page->setGeometry(0, 0, 1100, 1400);
        window.show();
    }
    void resume() { Q_EMIT lifecycle.stateChanged(AppLifecycleState::resumed); }
    OverlayEntry *top() const { return OverlayHost::of(&window)->topEntry(); }
};

// The walker state with the given module's current substep and config (none: nothing left).
inline QJsonObject stateWith(const QString &module, const QString &substep, const QJsonValue &config)
{
    QJsonObject out{{u"progress"_s, QJsonObject{{u"completed"_s, 5}, {u"total"_s, 12}}}};
    if (!module.isEmpty()) {
        QJsonObject current{{u"moduleId"_s, module}, {u"substepId"_s, substep}, {u"kind"_s, u"meta"_s}};
        if (!config.isUndefined())
            current.insert(u"config"_s, config);
        out.insert(u"currentSubstep"_s, current);
    }
    return out;
}

// The pages' snack bars, without the HTTP client's own error toasts.
inline QStringList snacks(const RecordingUiHost &ui)
{
    QStringList out;
    for (const ToastRequest &t : ui.toasts) {
        if (t.variant == ToastVariant::info)
            out << t.title;
    }
    return out;
}

} // namespace solmek::test::proposals
