// Every control a keyboard can reach must be usable through the accessibility bridge: a
// control role, a name, and its disabled state. The pieces are the ones tools/shots renders
// (kit pieces, dialogs, sheets, toasts and pages), so a new shot is checked as well.
#include "shot_registry.h"

#include "pages/chat/conversation_detail_page.h"
#include "platform/overlay_host.h"
#include "services/chat_service.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/ui/kit_button.h"
#include "widgets/chat/artifact_message_card.h"
#include "widgets/chat/content_message_card.h"
#include "widgets/chat/copy_message_button.h"
#include "widgets/chat/reasoning_box.h"
#include "widgets/chat/resolved_interrupt_bar.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>
#include <QtTest>

#include <algorithm>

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

// The names of every static text under `iface`, in tree order.
void collectTexts(QAccessibleInterface *iface, QStringList &out)
{
    if (!iface || !iface->isValid())
        return;
    if (iface->role() == QAccessible::StaticText && !iface->state().invisible)
        out.append(iface->text(QAccessible::Name));
    for (int i = 0; i < iface->childCount(); ++i)
        collectTexts(iface->child(i), out);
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

    // The shell's chrome: the rail reports the current mode as selected, a menu row names its
    // count and reports the current page, and the drawer's entries and the avatar are buttons a
    // keyboard reaches. A row names one tab stop by its accessible name in the shot named.
    void shellChromeReportsSelectionAndCounts_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        const QString frame = QStringLiteral("shell-frame"); // at "/tasks"
        QTest::newRow("rail: current mode") << frame << QStringLiteral("Command Center") << true;
        QTest::newRow("rail: other mode") << frame << QStringLiteral("Setup") << false;
        QTest::newRow("rail: dashboard") << frame << QStringLiteral("Dashboard") << false;
        QTest::newRow("menu row: current, with count") << frame << QStringLiteral("Tasks, 12") << true;
        QTest::newRow("menu row: with count") << frame << QStringLiteral("Notifications, 3") << false;
        QTest::newRow("menu row: no count") << frame << QStringLiteral("Messaging") << false;
        QTest::newRow("rail: settings page") << QStringLiteral("shell-settings") << QStringLiteral("Settings") << true;
        QTest::newRow("top bar: column toggle") << frame << QStringLiteral("Hide conversation list") << false;
        QTest::newRow("top bar: help") << frame << QStringLiteral("Help") << false;
        QTest::newRow("top bar: panel toggle")
            << QStringLiteral("shell-panel") << QStringLiteral("Hide document panel") << false;
        QTest::newRow("panel: close") << QStringLiteral("shell-panel") << QStringLiteral("Close") << false;
        QTest::newRow("avatar") << frame << QStringLiteral("Amelia Hart") << false;
        QTest::newRow("drawer: route") << QStringLiteral("shell-drawer") << QStringLiteral("Home") << false;
        QTest::newRow("drawer: web link")
            << QStringLiteral("shell-drawer") << QStringLiteral("Privacy Policy") << false;
        QTest::newRow("drawer: logout") << QStringLiteral("shell-drawer") << QStringLiteral("Logout") << false;
    }

    void shellChromeReportsSelectionAndCounts()
    {
        QFETCH(QString, shot);
        QFETCH(QString, name);
        QFETCH(bool, selected);
        const auto &shots = shots::ShotRegistry::all();
        const auto found =
            std::find_if(shots.begin(), shots.end(), [&](const shots::Shot &s) { return s.name == shot; });
        QVERIFY(found != shots.end());
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        OverlayHost::install(window.get());
        if (QWidget *piece = found->factory(window.get()))
            layout->addWidget(piece);
        window->resize(found->windowSize);
        window->show();
        shots::settle(found->settleMs);

        QStringList named;
        for (QWidget *w : window->findChildren<QWidget *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            // The texts inside a row name themselves too; the control is the tab stop.
            if (!w->isVisible() || !(w->focusPolicy() & Qt::TabFocus) || !iface ||
                iface->text(QAccessible::Name) != name)
                continue;
            named << describe(w);
            QCOMPARE(iface->role(), QAccessible::Button);
            QCOMPARE(bool(iface->state().selected), selected);
            QVERIFY(!iface->state().disabled);
        }
        QCOMPARE(named.size(), 1);
    }

    // The conversation reads as text on the bus, speakers and the answer as it streams in.
    void conversationReadsAsText()
    {
        const auto &shots = shots::ShotRegistry::all();
        const auto shot = std::find_if(shots.cbegin(), shots.cend(), [](const shots::Shot &s) {
            return s.name == QLatin1String("conversation-streaming");
        });
        QVERIFY(shot != shots.cend());
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        layout->addWidget(shot->factory(window.get()));
        window->resize(shot->windowSize);
        window->show();
        shots::settle(shot->settleMs);
        auto *page = window->findChild<ConversationDetailPage *>();
        QVERIFY(page);

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("You"), QStringLiteral("And how do I get more reviews?"), QStringLiteral("Assistant"),
              QStringLiteral("Ask every table before the bill comes, and answer"),
              QStringLiteral("Looking at last spring's reviews")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));

        const QJsonObject token{
            {QStringLiteral("text"), QStringLiteral("each review within a day.")},
            {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                     {QStringLiteral("isSynthesis"), true}}}};
        page->chatService()->feedAnswerForTesting("data: " + QJsonDocument(token).toJson(QJsonDocument::Compact) +
                                                  "\n");
        const QString grown =
            QStringLiteral("Ask every table before the bill comes, and answer each review within a day.");
        QTRY_VERIFY([&] {
            QStringList now;
            collectTexts(QAccessible::queryAccessibleInterface(window.get()), now);
            return now.contains(grown);
        }());
    }

    // The cards under an answer: the copy button renames itself while it shows the check; each
    // artifact card is a button named by its title, the shown one selected, its texts readable.
    void chatCardsReadAndReportState()
    {
        const auto &shots = shots::ShotRegistry::all();
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        for (const char *name : {"chat-artifact-cards", "chat-copy-button", "chat-resolved-bars"}) {
            const auto shot = std::find_if(shots.cbegin(), shots.cend(),
                                           [&](const shots::Shot &s) { return s.name == QLatin1String(name); });
            QVERIFY(shot != shots.cend());
            layout->addWidget(shot->factory(window.get()));
        }
        window->resize(700, 1200);
        window->show();
        shots::settle(50);

        const auto buttons = window->findChildren<CopyMessageButton *>();
        QCOMPARE(buttons.size(), 2);
        QAccessibleInterface *copy = QAccessible::queryAccessibleInterface(buttons.at(0));
        QCOMPARE(copy->role(), QAccessible::Button);
        QCOMPARE(copy->text(QAccessible::Name), QStringLiteral("Copy message"));
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.at(1))->text(QAccessible::Name),
                 QStringLiteral("Copied"));

        QStringList names;
        QList<bool> selected;
        for (ArtifactMessageCard *card : window->findChildren<ArtifactMessageCard *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
            QCOMPARE(iface->role(), QAccessible::Button);
            names << iface->text(QAccessible::Name);
            selected << bool(iface->state().selected);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Q3 Sales Report.final"), QStringLiteral("Spring menu launch plan"),
                                     QStringLiteral("Supplier Prices 2025"), QStringLiteral("Health Inspection")}));
        QCOMPARE(selected, (QList<bool>{false, true, false, false}));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("q3_sales-report.final.csv"), QStringLiteral("health-inspection.pdf"),
              QStringLiteral("Temporary link. Open to view or download."), QStringLiteral("Approved by Mara Okafor"),
              QStringLiteral("Tuesday \u2022 Wednesday \u2014 \"lunch too\" \u2014 Confirmed"),
              QStringLiteral("Action expired (no response)")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));

        // Each bar's header is a button named by its outcome that reports whether it is open.
        QStringList bars;
        for (ResolvedInterruptBar *bar : window->findChildren<ResolvedInterruptBar *>()) {
            QAccessibleInterface *header = QAccessible::queryAccessibleInterface(bar->header());
            QVERIFY(isControlRole(header->role()));
            bars << header->text(QAccessible::Name) + (header->state().checked ? QStringLiteral(" open") : QString());
        }
        QCOMPARE(bars,
                 (QStringList{QStringLiteral("Approved"), QStringLiteral("Declined"), QStringLiteral("Refining"),
                              QStringLiteral("Overridden"), QStringLiteral("Blocked"), QStringLiteral("Approved open"),
                              QStringLiteral("Answered open"), QStringLiteral("Expired open")}));
    }

    // A reasoning capsule that opens is a control named by its label that reports whether it is
    // open (one with nothing to open reads as text); the content card's chevrons say what a tap
    // does and whether they are open; both cards read as text.
    void reasoningAndContentCardsReadAndReportState()
    {
        const auto &shots = shots::ShotRegistry::all();
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        for (const char *name :
             {"chat-reasoning-live", "chat-reasoning-settled", "chat-content-news", "chat-content-social"}) {
            const auto shot = std::find_if(shots.cbegin(), shots.cend(),
                                           [&](const shots::Shot &s) { return s.name == QLatin1String(name); });
            QVERIFY(shot != shots.cend());
            layout->addWidget(shot->factory(window.get()));
        }
        window->resize(700, 2600);
        window->show();
        shots::settle(50);

        QStringList capsules;
        for (ReasoningBox *box : window->findChildren<ReasoningBox *>()) {
            if (!box->capsule())
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box->capsule());
            const QAccessible::State state = iface->state();
            // One that opens is a control; one with nothing to open reads as text.
            QCOMPARE(isControlRole(iface->role()), bool(state.checkable));
            QCOMPARE(iface->role() == QAccessible::StaticText, !state.checkable);
            capsules << iface->text(QAccessible::Name) +
                            (state.checkable ? (state.checked ? QStringLiteral(" open") : QStringLiteral(" closed"))
                                             : QString());
        }
        QCOMPARE(capsules,
                 (QStringList{QStringLiteral("Thinking"), QStringLiteral("Drafting the Tuesday promotion closed"),
                              QStringLiteral("Thought for 12s"), QStringLiteral("Thought for 1m 15s closed"),
                              QStringLiteral("Thought for 1m 15s open"), QStringLiteral("Thought for a moment open")}));

        QStringList chevrons;
        for (ContentMessageCard *card : window->findChildren<ContentMessageCard *>())
            for (KitButton *toggle : {card->rulesToggle(), card->reasonToggle()})
                if (toggle) {
                    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(toggle);
                    QVERIFY(isControlRole(iface->role()));
                    chevrons << iface->text(QAccessible::Name) +
                                    (iface->state().checked ? QStringLiteral(" open") : QString());
                }
        QCOMPARE(chevrons,
                 (QStringList{QStringLiteral("Show matched rules (2)"), QStringLiteral("Show why this matters"),
                              QStringLiteral("Hide matched rules open"), QStringLiteral("Hide why this matters open"),
                              QStringLiteral("Show why this matters")}));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        for (const QString &expected :
             {QStringLiteral("Searching recent reviews"), QStringLiteral("Bookings"),
              QStringLiteral("Looking at your Tuesday bookings"), QStringLiteral("Understanding the question"),
              QStringLiteral("Working on 4 sources (2/4)"), QStringLiteral("Bookings Week 11"),
              QStringLiteral("Two reviews mention slow service on quiet nights."), QStringLiteral("8 / 10"),
              QStringLiteral("Olive oil prices fall for the first time in three years"),
              QStringLiteral("Supplier prices change by more than 10%"),
              QStringLiteral("You buy about 40 litres a week; at April prices that saves roughly 90 a month."),
              QStringLiteral("Replying to @mara_okafor"), QStringLiteral("7.5 / 10")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
