/*
 * Checks the help hub page: its grouped how-tos and prompts, the type and topic menus, the search,
 * copying a prompt and opening the invite PDF. Each test builds a Window around the page, acts on
 * it through simulated clicks and keys, and reads back the groups and titles still visible. The
 * copy test hands the page a fake clipboard, while the PDF tests use the fake backend for the
 * answer and the recording UI host for the addresses opened. Those two and the toast queue are
 * shared, so init() empties them before each row.
 */
#include "app/root_scope.h"
#include "fake_backend.h"
#include "fake_clipboard.h"
#include "features/profile/help_hub_page.h"
#include "features/profile/help_hub_parts.h"
#include "kit/elegant_accordion.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_dropdown_button.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/glyph_button.h"
#include "kit/page_search_field.h"
#include "kit/toast_queue.h"
#include "platform/overlay_host.h"
#include "platform/ui_host.h"
#include "recording_ui_host.h"
#include "services/records/supporter_invite_pdf.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::help_hub;
using namespace Qt::StringLiterals;
using solmek::test::FakeBackend;
using solmek::test::FakeResponse;

namespace {

// Holds the page directly, with no router. Adding it to the layout makes it a child of the host,
// which deletes it, so the raw pointer is valid as long as the Window.
struct Window {
    QWidget host;
    RootScope scope;
    HelpHubPage *page = nullptr;

    // Both filters are optional and go straight to the page; nullopt means that the page starts
    // unfiltered on that side.
    explicit Window(std::optional<HelpItemType> type = std::nullopt, std::optional<HelpTopic> topic = std::nullopt)
    {
        host.resize(1100, 900);
        test::holdRootScope(&host, &scope);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        page = new HelpHubPage(test::services(), type, topic);
        layout->addWidget(page);
        // The menu rows are looked up under the host, which is where choose() expects the opened
        // menu to appear.
        OverlayHost::install(&host);
        host.show();
    }

    // Opens the menu under `button` and picks the row labelled `label`.
    bool choose(ElegantDropdownButton *button, const QString &label)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        ElegantPopupMenuRow *row = nullptr;
        // The row exists only once the menu has opened, so it is polled. A false result lets the
        // caller's QVERIFY fail at the line that made the choice.
        if (!QTest::qWaitFor([&] { return (row = test::childWithText<ElegantPopupMenuRow>(&host, label)); }, 3000))
            return false;
        QTest::mouseClick(row, Qt::LeftButton);
        // Succeeds only after the row is gone, so the next click cannot land on a menu that is
        // still closing.
        return QTest::qWaitFor([&] { return !test::childWithText<ElegantPopupMenuRow>(&host, label); }, 3000);
    }

    // Replaces the current query: select all, delete, then type. An empty text therefore just
    // clears the field.
    void type(const QString &text)
    {
        QLineEdit *edit = page->searchField()->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
};

QStringList groupLabels(const HelpHubPage *page)
{
    QStringList out;
    for (GroupLabel *label : page->shownGroups())
        out << label->text();
    return out;
}

// The titles shown, in page order.
QStringList shownTitles(const HelpHubPage *page)
{
    QStringList out;
    // findChildren() walks the tree depth first in child order, so the result matches the page
    // only while the widgets are created in the order they are shown.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // isHidden() tells of the widget alone. isVisibleTo() also rules out an accordion whose
        // enclosing group is hidden.
        if (w->isHidden() || !w->isVisibleTo(page))
            continue;
        if (auto *howTo = qobject_cast<HowToAccordion *>(w))
            out << howTo->entry().title;
        else if (auto *prompt = qobject_cast<PromptAccordion *>(w))
            out << prompt->entry().title;
    }
    return out;
}

// Null while the queue is empty, so callers verify the pointer or the titles before relying on its
// fields.
std::shared_ptr<ToastItem> lastToast()
{
    const auto &items = ToastQueue::instance()->items();
    return items.isEmpty() ? nullptr : items.last();
}

// Titles of all queued toasts, oldest first if the queue appends, so the PDF test can check the
// progress toast and the outcome in a single comparison.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

} // namespace

// One backend and one UI host serve all the tests, and each test makes its own Window, so no
// filter or open accordion carries over.
class HelpHubPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    test::RecordingUiHost m_ui;

private Q_SLOTS:
    void initTestCase() { QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui)); }
    // Drops the global pointer before this object, and the recording host in it, is destroyed.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The PDF tests compare the whole list of opened addresses, so one left from an earlier
        // row would break them.
        m_ui.clear();
        ToastQueue::instance()->clear();
    }

    // With nothing chosen every topic has its group, in the menu's order; a group lists its
    // how-tos before its prompts.
    void everyTopicInOrder()
    {
        Window w;
        QStringList labels;
        for (HelpTopic topic : allHelpTopics())
            labels << helpTopicLabel(topic);
        QCOMPARE(groupLabels(w.page), labels);
        // Only the leading group may be marked as first; the second is checked as the
        // counterexample.
        QVERIFY(w.page->shownGroups().constFirst()->isFirst());
        QVERIFY(!w.page->shownGroups().at(1)->isFirst());
        const QStringList titles = shownTitles(w.page);
        // 5 how-tos and 35 prompts, the same totals as the "all" row of typeMenu. Adding or
        // removing an entry means changing both places.
        QCOMPARE(titles.size(), 40);
        // Takes the four titles from this one on: the team group's two how-tos, then its two
        // prompts.
        const qsizetype team = titles.indexOf(u"Onboarding your supporters"_s);
        QCOMPARE(titles.mid(team, 4),
                 (QStringList{u"Onboarding your supporters"_s, u"Managing your team"_s,
                              u"How do I invite a supporter?"_s, u"How do I add someone to my team?"_s}));
        QVERIFY(w.page->emptyState()->isHidden());
    }

    // The type menu: how-tos alone fill four groups; prompts alone leave no action button.
    void typeMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("groups");
        QTest::addColumn<int>("howTos");
        QTest::addColumn<int>("prompts");
        // Five how-tos in four groups, because the team group holds two of them.
        QTest::newRow("how-tos") << u"How-tos"_s << 4 << 5 << 0;
        QTest::newRow("prompts") << u"Prompts"_s << 14 << 0 << 35; // "Accounts" has a how-to only
        QTest::newRow("all") << u"All types"_s << 15 << 5 << 35;
    }
    void typeMenu()
    {
        QFETCH(QString, row);
        // Starts from the how-tos filter, so the other rows also check that a choice replaces the
        // filter given at construction.
        Window w(HelpItemType::howTo);
        QCOMPARE(w.page->typeButton()->text(), u"How-tos"_s);
        QVERIFY(w.choose(w.page->typeButton(), row));
        QCOMPARE(w.page->typeButton()->text(), row);
        QTEST(int(w.page->shownGroups().size()), "groups");
        QTEST(int(w.page->shownHowTos().size()), "howTos");
        QTEST(int(w.page->shownPrompts().size()), "prompts");
        // Just one how-to carries an action button. The expected count is therefore 1 whenever
        // how-tos are shown and 0 when the filter leaves prompts alone.
        int actions = 0;
        for (HowToAccordion *howTo : w.page->shownHowTos())
            actions += howTo->actionButton() ? 1 : 0;
        QCOMPARE(actions, w.page->shownHowTos().isEmpty() ? 0 : 1);
    }

    // The topic menu keeps an item under its primary topic, also when the chosen topic is another
    // of its topics.
    void topicMenu_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("titles");
        // The Brand Kit how-to matches this topic but stays in its own group. Its place shows it:
        // how-tos come first within a group, so under "Personalizing Ivra" it would lead the list
        // instead of ending it.
        QTest::newRow("personalizing") << u"Personalizing Ivra"_s
                                       << QStringList{u"Personalizing Ivra"_s, u"Things Ivra makes for you"_s}
                                       << QStringList{u"How do I teach you a rule to always follow?"_s,
                                                      u"How do I tell you about myself?"_s,
                                                      u"Setting up your Brand Kit"_s};
        QTest::newRow("ads") << u"Ads"_s << QStringList{u"Ads"_s}
                             << QStringList{u"How do I keep on top of my paid ads?"_s,
                                            u"How do I adjust an ad campaign?"_s};
        QTest::newRow("accounts") << u"Accounts"_s << QStringList{u"Accounts"_s}
                                  << QStringList{u"Connecting your accounts"_s};
        QTest::newRow("team") << u"Team & supporters"_s << QStringList{u"Team & supporters"_s}
                              << QStringList{u"Onboarding your supporters"_s, u"Managing your team"_s,
                                             u"How do I invite a supporter?"_s, u"How do I add someone to my team?"_s};
    }
    void topicMenu()
    {
        QFETCH(QString, row);
        Window w;
        QVERIFY(w.choose(w.page->topicButton(), row));
        QCOMPARE(w.page->topicButton()->text(), row);
        QTEST(groupLabels(w.page), "groups");
        QTEST(shownTitles(w.page), "titles");
        // Choosing "All topics" must lift the filter completely, which brings back all 40 titles.
        QVERIFY(w.choose(w.page->topicButton(), u"All topics"_s));
        QCOMPARE(shownTitles(w.page).size(), 40);
    }

    // Every topic the menu offers shows its own group (and others only for items that list it).
    void eachTopicShowsItsGroup()
    {
        for (HelpTopic topic : allHelpTopics()) {
            // A fresh window for each topic, so that each choice is made from the unfiltered page.
            Window w;
            QVERIFY(w.choose(w.page->topicButton(), helpTopicLabel(topic)));
            // The message names the topic, since the loop would otherwise not say which one
            // failed.
            QVERIFY2(groupLabels(w.page).contains(helpTopicLabel(topic)), qPrintable(helpTopicLabel(topic)));
            QVERIFY(!shownTitles(w.page).isEmpty());
        }
    }

    // The search reads titles, prompts, summaries and steps, in any case; blanks are no query.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("only in a step") << u"letterhead template"_s << QStringList{u"Setting up your Brand Kit"_s};
        // The query is in capitals on purpose, to cover case together with the summary text.
        QTest::newRow("only in a summary") << u"FRONT AND CENTER"_s << QStringList{u"Setting up your dashboard"_s};
        // One query with two hits of different kinds, a how-to and a prompt, listed in page order.
        QTest::newRow("in a prompt and a step")
            << u"pdf"_s << QStringList{u"Onboarding your supporters"_s, u"How do I get you to read a file?"_s};
        // The angle brackets are searched as plain characters, so a placeholder can be found the
        // way it is written in the prompt.
        QTest::newRow("a placeholder") << u"<email>"_s << QStringList{u"How do I add someone to my team?"_s};
        QTest::newRow("nothing") << u"zebra crossing"_s << QStringList();
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        Window w;
        w.type(query);
        QCOMPARE(shownTitles(w.page), titles);
        // The empty state shows exactly when no title is left.
        QCOMPARE(w.page->emptyState()->isHidden(), !titles.isEmpty());
        // The field must stay when nothing matches, or the query could not be changed.
        QVERIFY(w.page->searchField()->isVisible());
        if (titles.isEmpty())
            QCOMPARE(w.page->emptyState()->findChild<QLabel *>(u"helpEmptyText"_s)->text(), HelpHubPage::emptyText);
        // Three blanks replace the query and count as none, so the full list returns.
        w.type(u"   "_s);
        QCOMPARE(shownTitles(w.page).size(), 40);
    }

    // A search that hides an open accordion finds it still open when it comes back.
    void filteringKeepsAnOpenAccordion()
    {
        // The same pointer is used before, during and after the search. Filtering therefore has to
        // hide the accordion and not delete it, and that is also how its open state survives.
        Window w;
        PromptAccordion *prompt = w.page->promptTitled(u"How do I make a meme?"_s);
        QTest::mouseClick(prompt->accordion()->headerButton(), Qt::LeftButton);
        QVERIFY(prompt->accordion()->isExpanded());
        w.type(u"calendar"_s);
        QVERIFY(!prompt->isVisible());
        w.type(QString());
        QVERIFY(prompt->isVisible());
        QVERIFY(prompt->accordion()->isExpanded());
    }

    // The topic a route names opens filtered by it.
    void initialTopic()
    {
        Window w(std::nullopt, HelpTopic::ads);
        QCOMPARE(groupLabels(w.page), QStringList{u"Ads"_s});
        QCOMPARE(w.page->topicButton()->text(), u"Ads"_s);
        // The page reports the topic by its short name, "ads", not by the menu label "Ads".
        QCOMPARE(w.page->arguments().value(u"initialTopic"_s).toString(), u"ads"_s);
    }

    // Copy puts the prompt on the clipboard as written, placeholders included, and says so.
    void copyPutsThePromptOnTheClipboard()
    {
        Window w;
        test::FakeClipboard clipboard;
        // Set before the copy, so that the text goes to the fake and not to the desktop's
        // clipboard.
        w.page->setClipboard(&clipboard);
        PromptAccordion *prompt = w.page->promptTitled(u"How do I send a WhatsApp or a text?"_s);
        QTest::mouseClick(prompt->accordion()->headerButton(), Qt::LeftButton);
        // Waits for the opening animation to finish, so the click meets the copy button in its
        // final place.
        QTRY_COMPARE(prompt->accordion()->revealValue(), 1.0);
        // The block at index 1 is announced as "2 of 2", so the accessible names tell several copy
        // buttons of one prompt apart.
        QCOMPARE(prompt->blocks().at(1)->copyButton()->accessibleName(),
                 u"Copy: How do I send a WhatsApp or a text? (2 of 2)"_s);
        QTest::mouseClick(prompt->blocks().at(1)->copyButton(), Qt::LeftButton);
        // The placeholders <name> and <message> stay as they are; filling them in is left to the
        // user.
        QCOMPARE(clipboard.copied, QStringList{u"Text <name>: <message>."_s});
        QVERIFY(lastToast());
        QCOMPARE(lastToast()->title, u"Copied. Paste it into chat with me."_s);
        QCOMPARE(lastToast()->variant, ToastVariant::success);
    }

    // The invite PDF opens only a web address with a host; anything else, or a failure, says the
    // PDF could not be built, and the button can be pressed again.
    void invitePdf_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << 200 << u"https://files.example.com/invite.pdf?sig=a1"_s << true;
        QTest::newRow("http") << 200 << u"http://files.example.com/invite.pdf"_s << true;
        QTest::newRow("file") << 200 << u"file:/x"_s << false;
        QTest::newRow("javascript") << 200 << u"javascript:alert(1)"_s << false;
        // Three slashes leave the host empty, so the scheme alone does not make the address
        // acceptable.
        QTest::newRow("no host") << 200 << u"https:///invite.pdf"_s << false;
        // The empty address makes the test leave signedUrl out of the answer altogether.
        QTest::newRow("missing") << 200 << QString() << false;
        // The address is a good one, so this row shows that a failed status is enough to keep it
        // from being opened.
        QTest::newRow("server error") << 500 << u"https://files.example.com/invite.pdf"_s << false;
    }
    void invitePdf()
    {
        QFETCH(int, status);
        QFETCH(QString, address);
        QFETCH(bool, opens);
        QJsonObject data;
        if (!address.isEmpty())
            data.insert(u"signedUrl"_s, address);
        m_backend.on(u"POST"_s, SupporterInvitePdf::path,
                     FakeResponse::json(status, QJsonObject{{u"success"_s, status == 200}, {u"data"_s, data}}));
        Window w;
        HowToAccordion *howTo = w.page->howToTitled(u"Onboarding your supporters"_s);
        QTest::mouseClick(howTo->accordion()->headerButton(), Qt::LeftButton);
        QTRY_COMPARE(howTo->accordion()->revealValue(), 1.0);
        QTest::mouseClick(howTo->actionButton(), Qt::LeftButton);
        // Busy ends on success and on failure alike, so this one wait serves all the rows.
        QTRY_VERIFY(!w.page->isBusy());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, SupporterInvitePdf::path).size(), 1);
        QCOMPARE(m_ui.openedUrls, opens ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
        // The progress toast is still queued when the outcome arrives, so both are expected, in
        // that order.
        QCOMPARE(toastTitles(),
                 (QStringList{u"Preparing your invite PDF…"_s,
                              opens ? u"Your invite PDF is ready to save or share."_s : HelpHubPage::pdfFailed}));
        QCOMPARE(lastToast()->variant, opens ? ToastVariant::success : ToastVariant::error);
        // Checked for both outcomes: the button must not stay locked after a failure.
        QVERIFY(howTo->actionButton()->isEnabled());
    }

    // While the PDF is being prepared the button is off and a second press sends nothing.
    void invitePdfRunsOnce()
    {
        // The delay of 300 ms keeps the request open while the busy state is checked and the
        // button is pressed again. Without it the answer might already be there. This answer has
        // no "success" field, yet the address is expected to open.
        m_backend.on(
            u"POST"_s, SupporterInvitePdf::path,
            FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"signedUrl"_s, u"https://a.example/p"_s}}}})
                .withDelay(300));
        Window w;
        HowToAccordion *howTo = w.page->howToTitled(u"Onboarding your supporters"_s);
        QTest::mouseClick(howTo->accordion()->headerButton(), Qt::LeftButton);
        QTRY_COMPARE(howTo->accordion()->revealValue(), 1.0);
        QTest::mouseClick(howTo->actionButton(), Qt::LeftButton);
        QVERIFY(w.page->isBusy());
        QVERIFY(!howTo->actionButton()->isEnabled());
        // The second press comes while the first request is still running; the request count below
        // shows that it sent nothing.
        QTest::mouseClick(howTo->actionButton(), Qt::LeftButton);
        QTRY_VERIFY(!w.page->isBusy());
        QCOMPARE(m_backend.requestsTo(u"POST"_s, SupporterInvitePdf::path).size(), 1);
        QCOMPARE(m_ui.openedUrls.size(), 1);
    }
};

// The moc output is included after the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(HelpHubPageTest)
#include "tst_help_hub_page.moc"
