// Every control a keyboard can reach must be usable through the accessibility bridge: a
// control role, a name, and its disabled state. The pieces are the ones tools/shots renders
// (kit pieces, dialogs, sheets, toasts and pages), so a new shot is checked as well.
#include "shot_registry.h"

#include "platform/overlay_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;

namespace {

bool isControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::PageTab:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ColumnHeader:
    case QAccessible::Cell: return true;
    default: return false;
    }
}

// Focusable views that scroll their items; the items are the controls.
bool isContainerRole(QAccessible::Role role)
{
    return role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree;
}

QString describe(const QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void everyReachableControlIsNamed_data()
    {
        QTest::addColumn<int>("index");
        const auto &shots = shots::ShotRegistry::all();
        for (int i = 0; i < shots.size(); ++i)
            QTest::newRow(qPrintable(shots.at(i).name)) << i;
    }

    void everyReachableControlIsNamed()
    {
        QFETCH(int, index);
        const shots::Shot &shot = shots::ShotRegistry::all().at(index);
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        OverlayHost::install(window.get());
        if (QWidget *piece = shot.factory(window.get()))
            layout->addWidget(piece);
        window->resize(shot.windowSize.isValid() ? shot.windowSize : window->sizeHint().expandedTo(QSize(200, 120)));
        window->show();
        shots::settle(shot.settleMs);

        int controls = 0;
        QStringList problems;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            // A focus proxy's owner is no tab stop of its own: the proxy is checked instead.
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() ||
                qobject_cast<QAbstractScrollArea *>(w))
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            if (!iface || !iface->isValid()) {
                problems << describe(w) + QStringLiteral(": no accessible interface");
                continue;
            }
            const QAccessible::Role role = iface->role();
            if (isContainerRole(role))
                continue;
            if (!isControlRole(role)) {
                problems << describe(w) + QStringLiteral(": reachable by Tab but role %1").arg(int(role));
                continue;
            }
            ++controls;
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                problems << describe(w) + QStringLiteral(": no accessible name");
            if (iface->state().disabled != !w->isEnabled())
                problems << describe(w) + QStringLiteral(": disabled state not reported");
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        Q_UNUSED(controls);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
