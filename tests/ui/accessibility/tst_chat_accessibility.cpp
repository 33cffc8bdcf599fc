/*
 * Drives chat, voice, artifact, document and approval widgets and asserts what the accessibility
 * tree says about them. Table-driven slots open one shot per row and look for one role and name,
 * while the longer slots mostly put several shots in one window and compare ordered lists of names
 * and states. Several slots then act, by feeding a streamed token, clicking, typing or pressing a
 * link, and read the tree again. The tests do not own the interface pointers they collect, so the
 * window under test must stay alive until its slot ends.
 */
#include "accessibility_fixture.h"

#include "features/pending_actions/pending_action_recipients_view.h"

using namespace solmek;
using namespace solmek::test::accessibility;
using namespace Qt::StringLiterals;

// The chat's conversation, cards, voice controls, panel and links, and the documents page, on the
// accessibility tree.
class ChatAccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // The conversation reads as text on the bus, speakers and the answer as it streams in.
    void conversationReadsAsText()
    {
        const std::unique_ptr<QWidget> window = showShot(QStringLiteral("conversation-streaming"));
        QVERIFY(window);
        // The page is found by type and remains owned by the window; the pointer is good for as
        // long as the window is.
        auto *page = window->findChild<ConversationDetailPage *>();
        QVERIFY(page);

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        // QStringList::contains compares whole entries, so the unfinished answer has to be one
        // complete entry ending in "answer". This also pins the state before the token is fed.
        for (const QString &expected :
             {QStringLiteral("You"), QStringLiteral("And how do I get more reviews?"), QStringLiteral("Assistant"),
              QStringLiteral("Ask every table before the bill comes, and answer"),
              QStringLiteral("Looking at last spring's reviews")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));

        // The fragment of answer text goes in "text", and the metadata marks it as a model token
        // that belongs to the final synthesis.
        const QJsonObject token{
            {QStringLiteral("text"), QStringLiteral("each review within a day.")},
            {QStringLiteral("metadata"), QJsonObject{{QStringLiteral("type"), QStringLiteral("llm_token")},
                                                     {QStringLiteral("isSynthesis"), true}}}};
        // The chunk has the form of a server-sent event, a "data: " prefix and a closing newline.
        // Compact JSON keeps the object on one line; an indented one would contain newlines that
        // break the event apart.
        page->chatService()->feedAnswerForTesting("data: " + QJsonDocument(token).toJson(QJsonDocument::Compact) +
                                                  "\n");
        // The token has no leading space, yet the expected text has one between "answer" and
        // "each", so the way the two pieces are joined is tested along with the arrival of the
        // token.
        const QString grown =
            QStringLiteral("Ask every table before the bill comes, and answer each review within a day.");
        // The lambda collects into a new list on each attempt, so texts from an earlier attempt
        // cannot satisfy the check. It is called on the spot because the macro needs an
        // expression.
        QTRY_VERIFY([&] {
            QStringList now;
            collectTexts(QAccessible::queryAccessibleInterface(window.get()), now);
            return now.contains(grown);
        }());
    }

    // The chat screen: the banner, the answer and the suggestion label read as text; preset
    // cards, suggestion chips and Retry are buttons by their labels.
    void chatScreenReadsAndNamesItsControls_data()
    {
        QTest::addColumn<QString>("shot");
        // The role travels as an int, a type that QVariant already knows, and is cast back to
        // QAccessible::Role by the test.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int text = int(QAccessible::StaticText);
        const int button = int(QAccessible::Button);
        const QString fresh = QStringLiteral("chat-screen-new");
        const QString settled = QStringLiteral("chat-screen-settled");
        // The expected text comes from the widget's own function, so rewording the banner does not
        // break this row; what is tested is that the text is exposed.
        QTest::newRow("banner") << fresh << text << ChatWarningBanner::bannerText();
        QTest::newRow("preset card") << fresh << button << QStringLiteral("Get Supporters List");
        QTest::newRow("suggestion label") << settled << text << QStringLiteral("What shall we do about this?");
        QTest::newRow("suggestion chip") << settled << button << QStringLiteral("Add a budget");
        QTest::newRow("settled answer") << settled << text << QStringLiteral("I wrote the plan into a document.");
        QTest::newRow("streamed step") << QStringLiteral("chat-screen-streaming") << text
                                       << QStringLiteral("Searching the web");
        // Static text is matched by containment, so a fragment from the middle of a longer answer
        // is enough here. Button and field names have to be equal.
        QTest::newRow("streamed answer") << QStringLiteral("chat-screen-streaming") << text
                                         << QStringLiteral("pick the two offers that sold best");
        QTest::newRow("retry") << QStringLiteral("chat-screen-error") << button << QStringLiteral("Retry");
        QTest::newRow("error text") << QStringLiteral("chat-screen-error") << text
                                    << QStringLiteral("Failed to load messages");
        // The approval cards: pills, the edit toggle, the fields by their captions, the chips.
        const int field = int(QAccessible::EditableText);
        // The same goal card is checked in two modes: in view its values read as static text, and
        // in edit they are expected as editable fields.
        const QString view = QStringLiteral("hitl-goal-view");
        const QString edit = QStringLiteral("hitl-goal-edit");
        const QString prerequisite = QStringLiteral("hitl-prerequisite");
        QTest::newRow("approval: approve pill") << view << button << QStringLiteral("Approve");
        QTest::newRow("approval: decline pill") << view << button << QStringLiteral("Decline");
        QTest::newRow("approval: edit toggle") << view << button << QStringLiteral("Edit");
        QTest::newRow("approval: header") << view << text << QStringLiteral("APPROVAL NEEDED");
        // In view mode the number and its unit are one text, whereas the edit rows below look for
        // separate unit and target fields.
        QTest::newRow("approval: field value") << view << text << QStringLiteral("1,200 hours");
        QTest::newRow("approval: done editing") << edit << button << QStringLiteral("Done editing");
        QTest::newRow("approval: name field") << edit << field << QStringLiteral("Goal name");
        QTest::newRow("approval: unit field") << edit << field << QStringLiteral("Unit");
        QTest::newRow("approval: target field") << edit << field << QStringLiteral("Target value");
        // A picker's chips are radio buttons: one of them is the chosen value.
        QTest::newRow("approval: chip") << edit << int(QAccessible::RadioButton) << QStringLiteral("lower is better");
        QTest::newRow("approval: waiting line")
            << QStringLiteral("hitl-waiting") << text << QStringLiteral("Waiting for your response above first.");
        QTest::newRow("prerequisite: connect now") << prerequisite << button << QStringLiteral("Connect now");
        QTest::newRow("prerequisite: save for later") << prerequisite << button << QStringLiteral("Save for later");
        QTest::newRow("prerequisite: skip") << prerequisite << button << QStringLiteral("Skip this");
        QTest::newRow("prerequisite: tile") << prerequisite << button << QStringLiteral("Connect Instagram");
    }
    void chatScreenReadsAndNamesItsControls()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // Holds the names met under the wanted role during the latest pass, for the failure
        // message. It is emptied before each retry, so the message shows the tree as it last was
        // and not a pile of repeats.
        QStringList seen;
        bool found = false;
        // The walk calls itself, which a lambda held in auto cannot do by name, so it is stored in
        // a std::function captured by reference.
        const std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *iface) {
            // Returning at an invisible node drops its whole subtree, so a control inside a hidden
            // container does not count as found.
            if (!iface || !iface->isValid() || iface->state().invisible)
                return;
            if (iface->role() == QAccessible::Role(role)) {
                const QString n = iface->text(QAccessible::Name);
                seen << n;
                // For a row wanting "Searching the web" as text, a longer text that includes those
                // words passes. For a button wanting "Retry", a name such as "Retry now" would
                // not.
                if (n == name || (role == int(QAccessible::StaticText) && n.contains(name)))
                    found = true;
            }
            // Children are visited whatever the role of their parent, so a wanted part nested
            // inside another control is reached as well.
            for (int i = 0; i < iface->childCount(); ++i)
                walk(iface->child(i));
        };
        // A failed load reaches the screen once its request has failed.
        QTRY_VERIFY2((seen.clear(), walk(QAccessible::queryAccessibleInterface(window.get())), found),
                     qPrintable(name + QStringLiteral(" not in: ") + seen.join(u'|')));
    }

    // The scroll-to-bottom button is a named button, reported invisible while hidden; the
    // narrow page's details open under its title and read as text.
    void scrollButtonAndDetailsReportState()
    {
        const std::unique_ptr<QWidget> window = showShot(QStringLiteral("chat-screen-settled"));
        QVERIFY(window);
        auto *scroll = window->findChild<ScrollToBottomButton *>();
        QVERIFY(scroll);
        // The interface is fetched once and read before and after the change; state() is computed
        // when called, so the same pointer shows both situations.
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(scroll);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), ScrollToBottomButton::label);
        QVERIFY(button->state().invisible);
        // Visibility is set directly on the button, so the test does not depend on scroll position
        // or on how much content the shot has.
        scroll->setShown(true);
        QVERIFY(!button->state().invisible && !button->state().disabled);

        // The second half builds its own window and not a shot, so it sets the theme itself before
        // any widget is created.
        AppTheme::applyDarkMode(false);
        // The window lives on the stack and becomes the parent of the page through its layout, so
        // both go away when the slot returns, including an early return from a failed check.
        QWidget narrow;
        auto *layout = new QVBoxLayout(&narrow);
        auto *page = new ConversationDetailPage(QStringLiteral("cv-1"), std::nullopt, std::nullopt, std::nullopt, {},
                                                std::nullopt);
        layout->addWidget(page);
        narrow.resize(640, 640);
        narrow.show();
        // The page's geometry is meaningful only once the window is shown and laid out, and the
        // height check further down relies on it.
        QVERIFY(QTest::qWaitForWindowExposed(&narrow));
        QAccessibleInterface *title = QAccessible::queryAccessibleInterface(page->titleButton());
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("Chat"));
        QVERIFY(!title->state().checked);
        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(&narrow), texts);
        // This establishes the closed state first; without it, finding the same text after the
        // click would not prove that the click revealed it.
        QVERIFY(!texts.contains(QStringLiteral("Source: Direct message")));
        page->titleButton()->click();
        QVERIFY(title->state().checked);
        // The details may need event processing to gain height, so the check is polled. The texts
        // are collected after it passes, when the panel is open.
        QTRY_VERIFY(page->details()->height() > 0);
        // Emptied before reuse so that entries from the closed state cannot mix with those of the
        // open one.
        texts.clear();
        collectTexts(QAccessible::queryAccessibleInterface(&narrow), texts);
        for (const QString &line : {QStringLiteral("Source: Direct message"), QStringLiteral("Created: Unknown")})
            QVERIFY2(texts.contains(line), qPrintable(texts.join(u'|')));
    }

    // The cards under an answer: the copy button renames itself while it shows the check; each
    // artifact card is a button named by its title, the shown one selected, its texts readable.
    void chatCardsReadAndReportState()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("chat-artifact-cards"), QStringLiteral("chat-copy-button"),
                       QStringLiteral("chat-resolved-bars")},
                      QSize(700, 1200), 50);
        QVERIFY(window);

        const auto buttons = window->findChildren<CopyMessageButton *>();
        // The size is checked before at(0) and at(1) are used, because indexing past the end of a
        // QList is an error. The first button is in its normal state and the second shows the
        // check.
        QCOMPARE(buttons.size(), 2);
        QAccessibleInterface *copy = QAccessible::queryAccessibleInterface(buttons.at(0));
        QCOMPARE(copy->role(), QAccessible::Button);
        QCOMPARE(copy->text(QAccessible::Name), QStringLiteral("Copy message"));
        QCOMPARE(QAccessible::queryAccessibleInterface(buttons.at(1))->text(QAccessible::Name),
                 QStringLiteral("Copied"));

        // The two lists are filled in step, so index i in one describes the same card as index i
        // in the other.
        QStringList names;
        QList<bool> selected;
        for (ArtifactMessageCard *card : window->findChildren<ArtifactMessageCard *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(card);
            QCOMPARE(iface->role(), QAccessible::Button);
            names << iface->text(QAccessible::Name);
            selected << bool(iface->state().selected);
        }
        // Order and number both count in this comparison. The first title keeps ".final" beside
        // the file text "q3_sales-report.final.csv" expected below, so just the last suffix is
        // missing from it.
        QCOMPARE(names, (QStringList{QStringLiteral("Q3 Sales Report.final"), QStringLiteral("Spring menu launch plan"),
                                     QStringLiteral("Supplier Prices 2025"), QStringLiteral("Health Inspection")}));
        // Exactly one card is selected, at index 1, which is "Spring menu launch plan" in the list
        // of names.
        QCOMPARE(selected, (QList<bool>{false, true, false, false}));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        // A button's name does not show that the texts drawn inside the card are reachable, so
        // file names, notes and outcomes are looked up in the tree separately.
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
            // The " open" suffix is added by the test and is not part of the accessible name; it
            // folds name and state into one string to compare.
            bars << header->text(QAccessible::Name) + (header->state().checked ? QStringLiteral(" open") : QString());
        }
        // Eight bars are expected, five closed and then three open. "Approved" appears in both
        // groups, so the outcome has to read the same whether or not the bar is open.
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
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("chat-reasoning-live"), QStringLiteral("chat-reasoning-settled"),
                       QStringLiteral("chat-content-news"), QStringLiteral("chat-content-social")},
                      QSize(700, 2600), 50);
        QVERIFY(window);

        QStringList capsules;
        for (ReasoningBox *box : window->findChildren<ReasoningBox *>()) {
            // Some boxes have no capsule, and querying an interface for a null widget would give
            // nothing to read, so they are skipped.
            if (!box->capsule())
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box->capsule());
            const QAccessible::State state = iface->state();
            // One that opens is a control; one with nothing to open reads as text.
            QCOMPARE(isControlRole(iface->role()), bool(state.checkable));
            // Together with the check before it, this ties the role to the state in both
            // directions: checkable means a control and not static text, and not checkable means
            // static text and not a control.
            QCOMPARE(iface->role() == QAccessible::StaticText, !state.checkable);
            // Three results are possible. A checkable capsule gets " open" or " closed" from its
            // checked flag, and one that cannot open keeps its bare name, as "Thinking" and
            // "Thought for 12s" do.
            capsules << iface->text(QAccessible::Name) +
                            (state.checkable ? (state.checked ? QStringLiteral(" open") : QStringLiteral(" closed"))
                                             : QString());
        }
        // "Thought for 1m 15s" is listed once closed and once open, so the label must stay the
        // same while the state alone changes.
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
        // Here the label itself follows the state: closed toggles say "Show" and open ones say
        // "Hide". The last entry is a reason toggle with no rules toggle before it, so it comes
        // from a card that has a reason but no rules.
        QCOMPARE(chevrons,
                 (QStringList{QStringLiteral("Show matched rules (2)"), QStringLiteral("Show why this matters"),
                              QStringLiteral("Hide matched rules open"), QStringLiteral("Hide why this matters open"),
                              QStringLiteral("Show why this matters")}));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        // These are whole entries again, so a long sentence must reach the tree in one piece,
        // without being cut or split where it wraps on screen.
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

    // The speech page's mute, close and send controls and the recorder's buttons are named
    // controls with their state; the transcript reads as text.
    void voiceControlsAndTranscript()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("speech-listening-muted"), QStringLiteral("voice-recorder-idle"),
                       QStringLiteral("voice-recorder-recording")},
                      QSize(900, 1100), 300);
        QVERIFY(window);

        // Keyed by accessible name for direct lookup. A second control with the same name would
        // replace the first, so the names checked below need to be distinct.
        QHash<QString, QAccessibleInterface *> buttons;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            // Hidden buttons and those exposed under a role that is not a control stay out of the
            // map, so being in it already proves both points for the names below.
            if (b->isVisible() && isControlRole(iface->role()))
                buttons.insert(iface->text(QAccessible::Name), iface);
        }
        for (const QString &name :
             {QStringLiteral("Unmute microphone"), QStringLiteral("Close"), QStringLiteral("Speak"),
              QStringLiteral("Record voice note"), QStringLiteral("Stop"), QStringLiteral("Cancel")})
            QVERIFY2(buttons.contains(name),
                     qPrintable(name + QStringLiteral(" not in: ") + buttons.keys().join(u'|')));
        // The mute control is a switch: a check box that reports whether it is on.
        QCOMPARE(buttons.value(QStringLiteral("Unmute microphone"))->role(), QAccessible::CheckBox);
        // The name tells what a press will do and the flag tells the present state, so a muted
        // microphone reads "Unmute microphone" and is checked.
        QVERIFY(buttons.value(QStringLiteral("Unmute microphone"))->state().checked);
        QCOMPARE(buttons.value(QStringLiteral("Stop"))->role(), QAccessible::Button);
        // value() returns a null pointer for a missing key; the loop above has already failed the
        // test if one of these names is absent.
        QVERIFY(!buttons.value(QStringLiteral("Speak"))->state().disabled);

        auto *field = window->findChild<QPlainTextEdit *>();
        QVERIFY(field);
        QAccessibleInterface *input = QAccessible::queryAccessibleInterface(field);
        QCOMPARE(input->role(), QAccessible::EditableText);
        // The field is still empty at this point, so the prompt is what gives it a name that a
        // listener can recognise.
        QCOMPARE(input->text(QAccessible::Name), QStringLiteral("Or type your message..."));
        // Text goes in before the search for Send, so that the button is looked for while there is
        // a message to send.
        field->setPlainText(QStringLiteral("Plan my afternoon"));
        QVERIFY(window->findChildren<QAbstractButton *>().size() > 0);
        bool sendNamed = false;
        // The buttons are enumerated afresh because the map above was filled before the text was
        // entered and may not describe the controls as they are now.
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
            sendNamed |= QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name) == QStringLiteral("Send");
        QVERIFY(sendNamed);

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        // The transcript is one entry holding both turns, with the blank line between them intact,
        // so the speakers' parts must not be exposed as separate texts.
        for (const QString &expected :
             {QStringLiteral("Listening..."), QStringLiteral("Ask me anything"),
              QStringLiteral("What is on my calendar this afternoon?\n\nAI: You have a supplier call at two and the "
                             "quarterly review at four.")})
            QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + texts.join(u'|')));
    }

    // The artifact panel: the grid's cells are editable cells that name their column and row,
    // the header's and toolbar's buttons report their state, the notice reads as text, the
    // workbook's tabs report the shown sheet, and the markdown preview reads as its text.
    void artifactPanelReadsAsControls()
    {
        const std::unique_ptr<QWidget> window =
            showShots({QStringLiteral("artifact-panel-csv"), QStringLiteral("artifact-panel-workbook"),
                       QStringLiteral("artifact-panel-markdown-preview")},
                      QSize(700, 1600), 120);
        QVERIFY(window);

        auto *grid = window->findChild<CsvGrid *>();
        QVERIFY(grid);
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid->table());
        QVERIFY(table && table->tableInterface());
        // cellAt takes row and then column, both counted from zero, so this is the second cell of
        // the second row.
        QAccessibleInterface *cell = table->tableInterface()->cellAt(1, 1);
        QVERIFY(cell && cell->tableCellInterface());
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("Tue"));
        // The cell must report the same position that was used to fetch it. Assistive technology
        // announces the place in the table from these indices.
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 1);
        const auto headers = cell->tableCellInterface()->columnHeaderCells();
        QVERIFY(!headers.isEmpty());
        // The header is reached from the cell and not looked up on the grid, which proves the link
        // that lets "Tue" be announced under "day".
        QCOMPARE(headers.first()->text(QAccessible::Name), QStringLiteral("day"));
        QCOMPARE(cell->text(QAccessible::Description), QStringLiteral("Editable cell"));

        QStringList buttons;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(b);
            // The disabled state is checked during the walk, since the list of names built here
            // does not keep the state.
            if (b->isVisible() && iface->text(QAccessible::Name) == QStringLiteral("Saved copy only"))
                QVERIFY(iface->state().disabled);
            if (b->isVisible())
                buttons << iface->text(QAccessible::Name);
        }
        // The buttons of all three panels go into one list, so a name here has to be present in at
        // least one of them.
        for (const QString &expected :
             {QStringLiteral("Insert row below"), QStringLiteral("Delete column"), QStringLiteral("Download"),
              QStringLiteral("More"), QStringLiteral("Close"), QStringLiteral("Edit"), QStringLiteral("Preview")})
            QVERIFY2(buttons.contains(expected),
                     qPrintable(expected + QStringLiteral(" not in: ") + buttons.join(u'|')));

        QStringList texts;
        collectTexts(QAccessible::queryAccessibleInterface(window.get()), texts);
        // The notice tells users where their edits are kept, so it has to be readable as text and
        // not merely drawn.
        QVERIFY2(texts.contains(QStringLiteral("Changes here stay in this panel until you download or save a copy.")),
                 qPrintable(texts.join(u'|')));

        auto *book = window->findChild<XlsxViewer *>();
        QVERIFY(book);
        // The count comes first so that both index accesses that follow are within range.
        QCOMPARE(book->tabs().size(), 2);
        QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(book->tabs().at(0));
        QCOMPARE(shown->text(QAccessible::Name), QStringLiteral("March"));
        QVERIFY(shown->state().checked);
        // Checking the second tab as well makes sure that the flag marks the shown sheet and is
        // not simply set on all tabs.
        QVERIFY(!QAccessible::queryAccessibleInterface(book->tabs().at(1))->state().checked);

        auto *preview = window->findChild<UnifiedMarkdownWidget *>();
        QVERIFY(preview);
        // The preview is read through its description and not its name; a check on the name would
        // not cover the body text.
        const QString read = QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Description);
        QVERIFY2(read.contains(QStringLiteral("Bring the four spring dishes")), qPrintable(read));
    }

    // The links of an answer read as links wherever they are drawn (inline in a section, inside
    // a tinted box, a URL box, a plain hyperlink): named by their text, the address as value,
    // and pressing one through the bus hands its address to the host once.
    void markdownLinksReadAsLinksAndPress()
    {
        // Records the addresses handed to the host. It is declared before the guard and the
        // window, so it is destroyed last, after both have stopped using it.
        test::RecordingUiHost ui;
        UiHost::setInstance(&ui);
        // The guard restores the null host on every way out, including the early return of a
        // failed check, so later tests do not inherit a pointer to a destroyed object.
        const auto dropHost = qScopeGuard([] { UiHost::setInstance(nullptr); });
        AppTheme::applyDarkMode(false);
        auto window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        // The text covers several ways to write a link: plain, with bold text inside, after a bold
        // label, and as a bare address on a line of its own.
        layout->addWidget(new UnifiedMarkdownWidget(
            QStringLiteral(
                "Read [the menu guide](https://docs.example.com/menu) and [**prices**](https://docs.example.com/"
                "prices) first.\n**Relevance**: 8/10, see [reviews](https://reviews.example.com/r)\n\n"
                "https://www.example.com/opening-hours\n"),
            MarkdownWidgetVariant::conversation, {}, window.get()));
        layout->addWidget(new PlainHyperlink(QStringLiteral("https://example.com/plain"), QStringLiteral("Plain link"),
                                             window.get()));
        window->resize(700, 600);
        window->show();
        // Rendering and layout are given time to finish before the tree is read, because the links
        // must have their final rectangles for the check below.
        shots::settle(50);

        QList<QAccessibleInterface *> links;
        collectLinks(QAccessible::queryAccessibleInterface(window.get()), links);
        QStringList found;
        for (QAccessibleInterface *link : std::as_const(links))
            found << link->text(QAccessible::Name) + QStringLiteral(" > ") + link->text(QAccessible::Value);
        // The list fixes the reading order too. The bold markers are gone from "prices", and the
        // bare address serves as both its name and its value.
        QCOMPARE(found, (QStringList{QStringLiteral("the menu guide > https://docs.example.com/menu"),
                                     QStringLiteral("prices > https://docs.example.com/prices"),
                                     QStringLiteral("reviews > https://reviews.example.com/r"),
                                     QStringLiteral("https://www.example.com/opening-hours > "
                                                    "https://www.example.com/opening-hours"),
                                     QStringLiteral("Plain link > https://example.com/plain")}));

        for (QAccessibleInterface *link : std::as_const(links)) {
            const QString address = link->text(QAccessible::Value);
            QVERIFY2(!link->state().disabled && link->state().focusable, qPrintable(address));
            // An empty rectangle would leave assistive technology with no place on screen to
            // highlight or point at.
            QVERIFY2(!link->rect().isEmpty(), qPrintable(address));
            QAccessibleActionInterface *actions = link->actionInterface();
            QVERIFY2(actions, qPrintable(address));
            QVERIFY2(actions->actionNames().contains(QAccessibleActionInterface::pressAction()), qPrintable(address));
            // Clearing before the press makes the comparison exact: the list must then hold one
            // address, so a press that does nothing and one that opens twice both fail.
            ui.openedUrls.clear();
            actions->doAction(QAccessibleActionInterface::pressAction());
            QCOMPARE(ui.openedUrls, QList<QUrl>{QUrl(address)});
        }
    }

    // The document library and the picker: the search fields, the filter pills by their current
    // choice, every card and picker row by its file name, the kind chips with their selection,
    // and the badge and empty texts as text.
    void documentsNameTheirControls_data()
    {
        QTest::addColumn<QString>("shot");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("selected");
        // Takes plain literals and converts them to the column types, which keeps the rows short.
        // As selected defaults to false, a row that leaves it out still asserts that the part is
        // not selected.
        const auto row = [](const char *tag, const char *shot, QAccessible::Role role, const char *name,
                            bool selected = false) {
            QTest::newRow(tag) << QString::fromUtf8(shot) << int(role) << QString::fromUtf8(name) << selected;
        };
        row("page search", "documents-list", QAccessible::EditableText, "Search documents");
        row("format filter", "documents-list", QAccessible::Button, "All formats");
        row("status filter", "documents-list", QAccessible::Button, "All statuses");
        row("card", "documents-list", QAccessible::Button, "weekend_rota.csv");
        row("badge", "documents-list", QAccessible::StaticText, "PROCESSING");
        row("card error", "documents-list", QAccessible::StaticText, "Row 14 has 7 columns where the header has 5.");
        // The pill's name depends on the filter: with more than one format chosen it gives a
        // count, "2 formats", and the status filter shows its choice by name, "Ready".
        row("formats chosen", "documents-filtered", QAccessible::Button, "2 formats");
        row("status chosen", "documents-filtered", QAccessible::Button, "Ready");
        row("search clear", "documents-filtered", QAccessible::Button, "Clear");
        row("empty title", "documents-empty", QAccessible::StaticText, "No documents yet");
        row("picker search", "document-picker", QAccessible::EditableText, "Search documents");
        row("picker close", "document-picker", QAccessible::Button, "Close");
        row("picker row", "document-picker", QAccessible::Button, "pos_export_march.xlsx");
        row("chip", "document-picker", QAccessible::Button, "CSV", false);
        // Checked with the row after it, this shows that choosing CSV selects that chip and leaves
        // Excel clear; the row before it has CSV unselected.
        row("chip selected", "document-picker-csv", QAccessible::Button, "CSV", true);
        row("chip not selected", "document-picker-csv", QAccessible::Button, "Excel", false);
    }

    void documentsNameTheirControls()
    {
        QFETCH(QString, shot);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(bool, selected);
        const std::unique_ptr<QWidget> window = showShot(shot);
        QVERIFY(window);
        // This lookup is made once without retries, so the part must already be in place when
        // showShot returns.
        QAccessibleInterface *found = firstShown(window.get(), QAccessible::Role(role), name);
        QVERIFY2(found, qPrintable(name));
        QCOMPARE(bool(found->state().selected), selected);
        QVERIFY(!found->state().disabled);
        // Static text is exempt from focus, as it is read and not operated.
        if (role != int(QAccessible::StaticText))
            QVERIFY2(found->state().focusable, qPrintable(name));
    }

    // Recipient rows are check boxes that say whether they are ticked (an approved one is
    // inert); the multi-item card's decision pills say which one is chosen.
    void pendingChoicesReportTheirState()
    {
        const std::unique_ptr<QWidget> recipients = showShot(QStringLiteral("pending-view-recipients"));
        QVERIFY(recipients);
        QList<RecipientCheckboxRow *> rows;
        // The assignment is part of the compared expression, so rows is refreshed on each retry
        // and holds four entries once the test moves on. That makes the fixed indices below valid.
        QTRY_COMPARE((rows = recipients->findChildren<RecipientCheckboxRow *>()).size(), 4);
        QStringList states;
        for (RecipientCheckboxRow *row : std::as_const(rows)) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(row);
            QCOMPARE(iface->role(), QAccessible::CheckBox);
            QVERIFY(iface->state().checkable);
            // The " (inert)" suffix comes from the test and stands for the disabled flag; the rest
            // is the accessible name.
            states << iface->text(QAccessible::Name) +
                          (iface->state().disabled ? QStringLiteral(" (inert)") : QString());
        }
        // The approval has to show up twice, in words within the name and as a disabled state, so
        // the reason is heard along with the fact.
        QCOMPARE(states.at(1), QStringLiteral("Ben Okoro, SMS, already approved (inert)"));
        // A real mouse click goes through the widget's own handling, which tests that user input
        // reaches the reported state.
        QTest::mouseClick(rows.at(0), Qt::LeftButton);
        QVERIFY(QAccessible::queryAccessibleInterface(rows.at(0))->state().checked);

        const std::unique_ptr<QWidget> card = showShot(QStringLiteral("multi-item-card"));
        QVERIFY(card);
        QAccessibleInterface *approve = firstShown(card.get(), QAccessible::Button,
                                                   QStringLiteral("Approve: 1. Publish the summer posts on Instagram"));
        QVERIFY(approve);
        // The selection is polled because it may be applied after the card first appears; the
        // opposite pill is read only once this one is selected.
        QTRY_VERIFY(approve->state().selected);
        QAccessibleInterface *decline = firstShown(card.get(), QAccessible::Button,
                                                   QStringLiteral("Decline: 1. Publish the summer posts on Instagram"));
        // The null test comes first in the condition and protects the state read. Both pills name
        // the item they act on, so the same decision on another item stays distinct.
        QVERIFY(decline && !decline->state().selected);
        QCOMPARE(approve->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
    }
};

int runChatAccessibilityTest(int argc, char *argv[])
{
    ChatAccessibilityTest test;
    // Runs the slots on a fresh object and returns 0 when none of them failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_chat_accessibility.moc"
