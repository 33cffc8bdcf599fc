// The cards of an assistant answer: content extraction, the content card, artifact cards, the
// resolved bar and the copy button.
#include "recording_ui_host.h"
#include "test_events.h"
#include "test_widgets.h"

#include "features/chat/artifact_card_stack.h"
#include "features/chat/artifact_message_card.h"
#include "features/chat/content_message_card.h"
#include "features/chat/copy_message_button.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "features/chat/prompt_suggestions.h"
#include "features/chat/resolved_interrupt_bar.h"
#include "features/chat/shimmer_text.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "theme/app_fonts.h"
#include "utils/content_extraction.h"

#include "features/chat/chat_card_style.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
// Table columns travel through QVariant, which needs a meta type for the optional string. The
// macro has to stand outside every namespace and before the first addColumn or QFETCH that names
// the type.
Q_DECLARE_METATYPE(OptText)

namespace {

// Builds the artifact the card tests start from. With no url argument it carries a working web
// link, so a test that needs a card without one must pass an empty OptText explicitly; a bare {}
// in the summary place means no summary.
BoundArtifact artifact(const QString &id, const QString &kind, const QString &fileName, OptText summary = {},
                       OptText url = u"https://files.solmek.app/f/1"_s)
{
    BoundArtifact a;
    a.artifactId = id;
    a.kind = kind;
    a.fileName = fileName;
    a.summary = std::move(summary);
    a.downloadUrl = std::move(url);
    return a;
}

// Opens a small in-memory document in the panel, so nothing is downloaded. The card side is
// matched by backendId, the last argument; the id from newId() in the middle plays no part in
// which card lights up.
void showInPanel(ArtifactPanelController &panel, const QString &backendId)
{
    panel.open(OpenArtifact(MarkdownBuffer::fromBytes("# Plan"), DocumentFormat::markdown, OpenArtifact::newId(),
                            InlineSource{}, u"Plan"_s, std::nullopt, backendId));
}

// Wraps a metadata string as the message an interrupt bar reads. Text that is not valid JSON
// yields an empty object here, so a typo in a table row shows up as missing fields and not as a
// parse error.
Message interrupt(const QString &metadataJson, const QString &content = {})
{
    Message m;
    m.id = u"m1"_s;
    m.content = content;
    m.metadata = QJsonDocument::fromJson(metadataJson.toUtf8()).object();
    return m;
}

} // namespace

// Qt Test runs every private slot as a test and pairs a slot with the one of the same name ending
// in _data: the data slot fills a table, and the test slot then runs once per row, taking the
// cells by column name through QFETCH. A column renamed in one of the two must be renamed in the
// other.
class ChatCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the fonts are in place before any widget
    // measures its text.
    void initTestCase() { AppFonts::ensureLoaded(); }

    // ---- content extraction ----
    void extractsLabelledLines_data()
    {
        // The first column is the input and the other four are what must come out of it. A none
        // cell means the field must be absent, which is not the same as present and empty.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("content");
        QTest::addColumn<OptText>("sourceName");
        QTest::addColumn<OptText>("sourceUrl");
        QTest::addColumn<OptText>("reason");
        const OptText none;
        // The banner line, with its two trailing spaces, and the blank line below it both go, so
        // the content begins directly with the body.
        QTest::newRow("banner at the start")
            << u"**News Article Added**  \n\nBody line"_s << u"Body line"_s << none << none << none;
        QTest::newRow("banner in the middle stays") << u"Intro\n**News Article Added**\nBody"_s
                                                    << u"Intro\n**News Article Added**\nBody"_s << none << none << none;
        // An explicit source beats a tweet author whichever comes first: this row and the next
        // both end with Reuters. The next row also has the label in lower case, without a colon
        // and with a trailing space after the name.
        QTest::newRow("source then tweet author keeps source")
            << u"**Source**: Reuters\n**Tweet from @chef_ana**\nBody"_s << u"Body"_s << OptText(u"Reuters"_s) << none
            << none;
        QTest::newRow("tweet author then source ends with source")
            << u"**Tweet from @chef_ana**\n**source** Reuters \nBody"_s << u"Body"_s << OptText(u"Reuters"_s) << none
            << none;
        // The handle keeps its dot, and the "(reply)" after the bold part is dropped together with
        // the line.
        QTest::newRow("tweet author alone")
            << u"**Tweet from @chef.ana** (reply)\nBody"_s << u"Body"_s << OptText(u"@chef.ana"_s) << none << none;
        // A reason runs on over the following lines until a blank one. Here First., the indented
        // Second. and Third. are joined with single spaces, the blank line is used up as the end
        // mark, and After follows Body with one line break between them.
        QTest::newRow("why this matters with continuation, blank ends it")
            << u"Body\n**Why This Matters**: First.\n  Second.\nThird.\n\nAfter"_s << u"Body\nAfter"_s << none << none
            << OptText(u"First. Second. Third."_s);
        QTest::newRow("context line") << u"**Context** Rivals cut prices.\n\nBody"_s << u"Body"_s << none << none
                                      << OptText(u"Rivals cut prices."_s);
        // The score is thrown away and the words after the dash become the reason. The row below
        // uses "7 / 10 -", with spaces and a plain hyphen, and there the reason already found
        // stays as it was while the line still leaves the content.
        QTest::newRow("relevance reason when no reason yet")
            << u"Body\n**Relevance**: 8/10 — Near your shop"_s << u"Body"_s << none << none
            << OptText(u"Near your shop"_s);
        QTest::newRow("relevance after why keeps why")
            << u"**Why This Matters**: Prices.\n**Relevance**: 7 / 10 - Near"_s << QString() << none << none
            << OptText(u"Prices."_s);
        // A relevance line that holds just a score gives no reason, yet it must not remain in the
        // visible content.
        QTest::newRow("relevance without reason is removed")
            << u"Body\n**Relevance** 5/10"_s << u"Body"_s << none << none << none;
        // A bare address is taken as the source link when it stands on one of the last two lines.
        // Of the three rows here, the address is last, then second to last, then third from the
        // end, where it stays in the content.
        QTest::newRow("bare url on last line")
            << u"Body\nhttps://news.example/a"_s << u"Body"_s << none << OptText(u"https://news.example/a"_s) << none;
        QTest::newRow("bare url on second to last line") << u"Body\nhttps://news.example/a\nEnd"_s << u"Body\nEnd"_s
                                                         << none << OptText(u"https://news.example/a"_s) << none;
        QTest::newRow("bare url higher up stays")
            << u"https://news.example/a\nOne\nTwo"_s << u"https://news.example/a\nOne\nTwo"_s << none << none << none;
        // The labelled address decides the link, but the bare one is still removed from the
        // content. Both orders are tested, because the result must not depend on which line is met
        // first.
        QTest::newRow("labelled url wins over later bare url")
            << u"Body\n**URL**: https://a.example/x\nhttps://b.example/y"_s << u"Body"_s << none
            << OptText(u"https://a.example/x"_s) << none;
        QTest::newRow("labelled url wins over earlier bare url")
            << u"Body\nhttps://b.example/y\n**URL** https://a.example/x"_s << u"Body"_s << none
            << OptText(u"https://a.example/x"_s) << none;
        QTest::newRow("url ends a reason") << u"**Why This Matters**: Big.\nhttps://a.example/x"_s << QString() << none
                                           << OptText(u"https://a.example/x"_s) << OptText(u"Big."_s);
        // Trimming works on the text as a whole: the spaces before Hello and after world go, while
        // the two that indent the second line stay.
        QTest::newRow("plain text trimmed, trailing blanks dropped")
            << u"  Hello\n  world  \n\n  \n"_s << u"Hello\n  world"_s << none << none << none;
    }
    void extractsLabelledLines()
    {
        QFETCH(QString, text);
        QFETCH(QString, content);
        QFETCH(OptText, sourceName);
        QFETCH(OptText, sourceUrl);
        QFETCH(OptText, reason);
        const ExtractedContentData data = extractContentFromText(text);
        QCOMPARE(data.content, content);
        QCOMPARE(data.sourceName, sourceName);
        QCOMPARE(data.sourceUrl, sourceUrl);
        QCOMPARE(data.relevanceReason, reason);
        // Fed the text as it streams in, the card scan agrees with the extraction at every
        // length; a text that does not extend the last one is read afresh.
        CardLabelScan scan;
        // The scan object lives across the loop, so it meets the text one character longer at a
        // time and its carried-over state is what gets tested. The upper bound is inclusive in
        // order to cover both the empty and the complete text. A source link alone does not count
        // as a card label: the expected value looks at the source name and the reason.
        for (qsizetype n = 0; n <= text.size(); ++n) {
            const ExtractedContentData part = extractContentFromText(text.left(n));
            QCOMPARE(scan.contains(text.left(n)), part.sourceName.has_value() || part.relevanceReason.has_value());
        }
        // In rows that ended with a source or a reason, the scan last answered yes, so this passes
        // only if that answer is dropped. In the other rows the answer was no already.
        QVERIFY(!scan.contains(u"Plain"_s));
    }

    void titleAndTweetHelpers_data()
    {
        // Two helpers share one table. The word in the first column picks which one runs: "first"
        // calls firstMeaningfulLine, anything else calls legacyTweetText.
        QTest::addColumn<QString>("function");
        QTest::addColumn<OptText>("input");
        QTest::addColumn<OptText>("expected");
        // Blank lines are skipped, then the heading marks and the leading label come off, and the
        // search ends at that line, so More is never part of the title.
        QTest::newRow("heading with label")
            << u"first"_s << OptText(u"\n  \n## Article: Title\nMore"_s) << OptText(u"Title"_s);
        QTest::newRow("bold with label, any case")
            << u"first"_s << OptText(u"**news: Big day**"_s) << OptText(u"Big day"_s);
        // A line counts only by what is left after marks and label are removed. "##" and
        // "**Video:**" both come down to nothing, so the third line supplies the title.
        QTest::newRow("marks only, next line")
            << u"first"_s << OptText(u"##\n**Video:**\nReal"_s) << OptText(u"Real"_s);
        QTest::newRow("no text") << u"first"_s << OptText() << OptText();
        QTest::newRow("blank text") << u"first"_s << OptText(u"  \n "_s) << OptText();
        QTest::newRow("legacy tweet") << u"tweet"_s << OptText(u"**Tweet from @ana** (2h ago)\n\n Fresh bread \n"_s)
                                      << OptText(u"Fresh bread"_s);
        QTest::newRow("legacy tweet multi-line")
            << u"tweet"_s << OptText(u"**tweet from @ana**\nOne\nTwo"_s) << OptText(u"One\nTwo"_s);
        // The tweet line must be the first one. Here Hello stands before it, so the text is not
        // treated as a tweet at all.
        QTest::newRow("not a tweet") << u"tweet"_s << OptText(u"Hello\n**Tweet from @ana**\nx"_s) << OptText();
        // A tweet line followed by blank text gives no value, so a caller can tell it from a tweet
        // with words by testing the optional.
        QTest::newRow("tweet without body") << u"tweet"_s << OptText(u"**Tweet from @ana**\n  "_s) << OptText();
    }
    void titleAndTweetHelpers()
    {
        QFETCH(QString, function);
        QFETCH(OptText, input);
        QFETCH(OptText, expected);
        // The fallback in value_or just turns the optional into the plain string the tweet helper
        // takes; all tweet rows do carry a text.
        if (function == u"first")
            QCOMPARE(firstMeaningfulLine(input), expected);
        else
            QCOMPARE(legacyTweetText(input.value_or(QString())), expected);
    }

    // ---- artifact cards ----
    void artifactTitleAndChip_data()
    {
        // The title comes from the summary or the file name, the chip from the kind alone. The
        // rows deliberately let the two disagree, such as a .csv name with the kind xlsx, to show
        // that neither reads the other.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<OptText>("summary");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("chip");
        // Only the last extension is cut, leaving "q3_sales-report.final". Underscores and hyphens
        // become spaces and each word gets a capital, but a dot does not split words, so final
        // keeps its small letter.
        QTest::newRow("pretty name") << u"q3_sales-report.final.csv"_s << OptText() << u"csv"_s
                                     << u"Q3 Sales Report.final"_s << u"CSV"_s;
        // A summary of spaces counts as none, so the file name is used. The kind is matched
        // without regard to case, and Markdown and TXT share the chip MD, as the next row shows.
        QTest::newRow("blank summary") << u"plan.md"_s << OptText(u"  "_s) << u"Markdown"_s << u"Plan"_s << u"MD"_s;
        QTest::newRow("summary wins") << u"plan.md"_s << OptText(u" Launch plan "_s) << u"TXT"_s << u"Launch plan"_s
                                      << u"MD"_s;
        // With the extension and the separators gone nothing would be left, so the whole file name
        // is shown unchanged.
        QTest::newRow("only separators") << u"__.csv"_s << OptText() << u"xlsx"_s << u"__.csv"_s << u"XLSX"_s;
        QTest::newRow("no extension") << u"report"_s << OptText() << u"PDF"_s << u"Report"_s << u"PDF"_s;
        // Nothing stands before the dot, so the name is kept whole and without a capital. A kind
        // the card does not know gets the neutral chip FILE.
        QTest::newRow("only an extension") << u".env"_s << OptText() << u"weird"_s << u".env"_s << u"FILE"_s;
        // Only the first letter of a word is raised and the rest is left alone: iPhone turns into
        // IPhone, not Iphone, and Q4 keeps its form.
        QTest::newRow("keeps the rest of words")
            << u"iPhone-sales_Q4.pptx"_s << OptText() << u"pptx"_s << u"IPhone Sales Q4"_s << u"PPTX"_s;
        QTest::newRow("media kinds") << u"a.png"_s << OptText() << u"image"_s << u"A"_s << u"IMG"_s;
    }
    void artifactTitleAndChip()
    {
        QFETCH(QString, fileName);
        QFETCH(OptText, summary);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, chip);
        QCOMPARE(ArtifactMessageCard::primaryTitle(artifact(u"a"_s, kind, fileName, summary)), title);
        QCOMPARE(ArtifactMessageCard::kindLabel(kind), chip);
    }

    void temporaryLinkNoteIsCaseSensitive()
    {
        // One link that gets the note, followed by three near misses: the kind in capitals, an
        // address without the signed form, and another kind with the very same link.
        const QString signedUrl = u"https://files.solmek.app/f/9/pdf?sig=ab&exp=1"_s;
        QVERIFY(ArtifactMessageCard::showsTemporaryLinkNote(artifact(u"a"_s, u"pdf"_s, u"x.pdf"_s, {}, signedUrl)));
        QVERIFY(!ArtifactMessageCard::showsTemporaryLinkNote(artifact(u"a"_s, u"PDF"_s, u"x.pdf"_s, {}, signedUrl)));
        QVERIFY(!ArtifactMessageCard::showsTemporaryLinkNote(
            artifact(u"a"_s, u"pdf"_s, u"x.pdf"_s, {}, u"https://files.solmek.app/x.pdf"_s)));
        QVERIFY(!ArtifactMessageCard::showsTemporaryLinkNote(artifact(u"a"_s, u"csv"_s, u"x.csv"_s, {}, signedUrl)));
    }

    // Both cards of the artifact the panel shows are bordered, and say so to assistive technology.
    void cardsFollowThePanel()
    {
        // The panel is declared before the window so that it is destroyed after it. The stacks
        // belong to the window and hold a pointer to the panel, which therefore stays valid until
        // the last card is gone.
        ArtifactPanelController panel;
        QWidget window;
        auto *first = new ArtifactCardStack({artifact(u"art-1"_s, u"csv"_s, u"a.csv"_s)}, &panel, &window);
        // The second stack repeats art-1, to show that an artifact can be lit in two answers at
        // once, and ends with an artifact without an id, which must not light up in any state of
        // the panel.
        auto *second =
            new ArtifactCardStack({artifact(u"art-2"_s, u"csv"_s, u"b.csv"_s),
                                   artifact(u"art-1"_s, u"csv"_s, u"a.csv"_s), artifact(u""_s, u"csv"_s, u"c.csv"_s)},
                                  &panel, &window);
        // The connecting line depends on the number of cards: a stack of one has none, a stack of
        // three has one.
        QVERIFY(!first->showsLine());
        QVERIFY(second->showsLine());
        QCOMPARE(second->cards().size(), 3);
        // Reads the state anew at each call. The order is the single card of the first stack, then
        // the three of the second, so art-1 sits at places 0 and 2, art-2 at place 1 and the card
        // without an id at place 3.
        const auto actives = [&] {
            return QList<bool>{first->cards().at(0)->isActive(), second->cards().at(0)->isActive(),
                               second->cards().at(1)->isActive(), second->cards().at(2)->isActive()};
        };
        // With nothing open in the panel, the empty id of the last card must not be taken as a
        // match.
        QCOMPARE(actives(), (QList<bool>{false, false, false, false}));
        showInPanel(panel, u"art-1"_s);
        QCOMPARE(actives(), (QList<bool>{true, false, true, false}));
        QVERIFY(test::accessible(first->cards().at(0))->state().selected);
        // Hiding the panel is enough to clear the borders; the document does not have to be closed
        // for that. The panel is made visible again before art-2 is opened, and close() is then
        // tested as a separate way to the same result.
        panel.setVisibility(false);
        QCOMPARE(actives(), (QList<bool>{false, false, false, false}));
        panel.setVisibility(true);
        showInPanel(panel, u"art-2"_s);
        QCOMPARE(actives(), (QList<bool>{false, true, false, false}));
        panel.close();
        QCOMPARE(actives(), (QList<bool>{false, false, false, false}));
    }

    void emptyLinkShowsTheToastAndLeavesThePanel_data()
    {
        // A missing link and an empty one arrive as different values but must lead to the same
        // message, so both go through the same test.
        QTest::addColumn<OptText>("url");
        QTest::newRow("absent") << OptText();
        QTest::newRow("empty") << OptText(u""_s);
    }
    void emptyLinkShowsTheToastAndLeavesThePanel()
    {
        QFETCH(OptText, url);
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        // The installed host is a local object behind a global pointer. A failing check returns
        // early from the test, so the pointer is cleared by a guard. Being declared after the host
        // and before the panel and the card, the guard runs once those two are gone and while the
        // host still exists.
        const auto restore = qScopeGuard([] { UiHost::setInstance(nullptr); });
        ArtifactPanelController panel;
        // The number is compared again after the click. If it is unchanged, the click did not
        // start a load, which isShown() alone could not tell.
        const int generation = panel.generation();
        ArtifactMessageCard card(artifact(u"art-1"_s, u"csv"_s, u"a.csv"_s, {}, url), &panel);
        card.click();
        test::drainEvents();
        QCOMPARE(host.toasts.size(), 1);
        QCOMPARE(host.toasts.at(0).title, u"This file's link isn't available anymore."_s);
        QCOMPARE(host.toasts.at(0).message, OptText(u"Ask for it again in chat."_s));
        QCOMPARE(host.toasts.at(0).variant, ToastVariant::info);
        QCOMPARE(panel.generation(), generation);
        QVERIFY(!panel.isShown());
    }

    // A card whose link is not a web address opens nothing; the panel's log says why.
    void clickWithALocalOrForeignLinkOpensNothing_data()
    {
        // The second column is how the address appears in the log: its scheme and an ellipsis. The
        // rest, such as the folder and file name in the first row, must not be written out.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("local file") << u"file:///C:/Users/u/leads.csv"_s << u"file:… (scheme file:)"_s;
        QTest::newRow("network share") << u"smb://fileserver/finance/q3.csv"_s << u"smb:… (scheme smb:)"_s;
        QTest::newRow("custom scheme") << u"acme-app://open/q3.csv"_s << u"acme-app:… (scheme acme-app:)"_s;
    }
    void clickWithALocalOrForeignLinkOpensNothing()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        const auto restore = qScopeGuard([] { UiHost::setInstance(nullptr); });
        ArtifactPanelController panel;
        ArtifactMessageCard card(artifact(u"art-1"_s, u"csv"_s, u"q3.csv"_s, {}, url), &panel);
        // This has to be set before the click. It does more than silence the line: Qt Test fails
        // the test when an announced message never comes, and the text must match exactly, so it
        // also checks that the refusal was logged in the shortened form.
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(u"[ArtifactPanel] refused to open "_s + logged +
                                        u": only http and https addresses with a host open in the panel"_s));
        card.click();
        test::drainEvents();
        QVERIFY(!panel.isShown());
        QVERIFY(!panel.isOpen());
    }

    void clickWithLinkStartsLoadingInThePanel()
    {
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        const auto restore = qScopeGuard([] { UiHost::setInstance(nullptr); });
        ArtifactPanelController panel;
        const int generation = panel.generation();
        ArtifactMessageCard card(
            artifact(u"art-1"_s, u"image"_s, u"menu.png"_s, {}, u"https://files.solmek.app/menu.png"_s), &panel);
        card.click();
        // The test waits for the generation to rise, which marks the start of a load, and does not
        // look at how the load ends. It therefore does not depend on the address answering.
        QTRY_VERIFY(panel.generation() > generation);
        QVERIFY(host.toasts.isEmpty());
    }

    // ---- resolved interrupt bar ----
    void resolvedOutcomes_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("tone");
        using T = ResolvedInterruptBar::Tone;
        // An empty wire text and an unknown one both fall back to the plain Resolved look, so a
        // value added later by the server still gets a readable bar.
        QTest::newRow("none") << QString() << u"Resolved"_s << u"\u2705"_s << int(T::secondary);
        QTest::newRow("unknown") << u"maybe"_s << u"Resolved"_s << u"\u2705"_s << int(T::secondary);
        QTest::newRow("answered") << u"answered"_s << u"Answered"_s << u"\u2705"_s << int(T::positive);
        QTest::newRow("skipped") << u"skipped"_s << u"Skipped"_s << u"\u23ED"_s << int(T::secondary);
        QTest::newRow("approved") << u"approved"_s << u"Approved"_s << u"\u2705"_s << int(T::positive);
        QTest::newRow("declined") << u"declined"_s << u"Declined"_s << u"\u274C"_s << int(T::negative);
        QTest::newRow("refined") << u"refined"_s << u"Refined"_s << u"\u270F\uFE0F"_s << int(T::secondary);
        QTest::newRow("finalized") << u"finalized"_s << u"Finalized"_s << u"\u2705"_s << int(T::positive);
        // Refining shares its mark with refined but not its tone: it is still under way, and it is
        // the one row in the table with the pending tone.
        QTest::newRow("refining") << u"refining"_s << u"Refining"_s << u"\u270F\uFE0F"_s << int(T::pending);
        QTest::newRow("expired") << u"expired"_s << u"Expired"_s << u"\u23F0"_s << int(T::secondary);
        QTest::newRow("superseded") << u"superseded"_s << u"Overridden"_s << u"\u23F0"_s << int(T::secondary);
        // This mark lies above U+FFFF, so it takes two UTF-16 units inside a QString; fromUcs4
        // makes that pair from the single code point.
        QTest::newRow("blocked") << u"blocked"_s << u"Blocked"_s << QString::fromUcs4(U"\U0001F6AB")
                                 << int(T::secondary);
    }
    void resolvedOutcomes()
    {
        QFETCH(QString, wire);
        QFETCH(QString, title);
        QFETCH(QString, mark);
        QFETCH(int, tone);
        // The text is wrapped as a JSON value and decoded by fromWire, so the table tests the wire
        // spelling together with the look that follows from it.
        const auto outcome = ResolvedInterruptBar::outcomeFor(fromWire<ChatInterruptResolutionKind>(QJsonValue(wire)));
        QCOMPARE(outcome.title, title);
        QCOMPARE(outcome.mark, mark);
        QCOMPARE(int(outcome.tone), tone);
        // Green, red and orange differ from the quiet secondary colour and from each other.
        const QColor c = ResolvedInterruptBar::toneColor(outcome.tone);
        if (outcome.tone == ResolvedInterruptBar::Tone::secondary)
            QCOMPARE(c, AppTheme::txtSecondary());
        else
            QVERIFY(c != AppTheme::txtSecondary());
    }

    void resolvedSummaries_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<OptText>("summary");
        // A piece of an object without its braces, to be spliced into the metadata below. It names
        // a label for mon and none for tue.
        const QString options =
            uR"("payload":{"question":"Which days?","kind":"multi_select","options":[{"value":"mon","label":"Monday"}]})"_s;
        // The parts come in a fixed order. mon is replaced by its label, tue has none and stays
        // raw, and a bullet joins the two. The free text is trimmed and put in quotes, and
        // confirmed false reads Declined. Long dashes join the three parts.
        QTest::newRow("question answered")
            << (uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":)"
                uR"({"selectedValues":["mon","tue"],"freeText":"  brunch ","confirmed":false},)"_s +
                options + u"}"_s)
            << OptText(u"Monday \u2022 tue \u2014 \"brunch\" \u2014 Declined"_s);
        QTest::newRow("question confirmed only")
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":{"confirmed":true}})"_s
            << OptText(u"Confirmed"_s);
        // The payload is the number 3, so there are no options to look labels up in. The chosen
        // value is then shown as it came instead of the line being dropped.
        QTest::newRow("payload not a map: raw values")
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","payload":3,"resolutionPayload":{"selectedValues":["mon"]}})"_s
            << OptText(u"mon"_s);
        // Free text of spaces counts as no answer. The result is no line at all, not a pair of
        // empty quotes; the empty refinement note further down follows the same rule.
        QTest::newRow("question with nothing")
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":{"freeText":" "}})"_s
            << OptText();
        QTest::newRow("refining with note")
            << uR"({"payloadKind":"strategy-draft-v2","resolutionKind":"refining","resolutionPayload":{"refinementNote":" More lunch "}})"_s
            << OptText(u"\"More lunch\""_s);
        QTest::newRow("refining with empty note")
            << uR"({"payloadKind":"strategy-draft-v1","resolutionKind":"refining","resolutionPayload":{"refinementNote":""}})"_s
            << OptText();
        QTest::newRow("approved proposal")
            << uR"({"payloadKind":"goal-proposal-v1","resolutionKind":"approved","resolutionPayload":{}})"_s
            << OptText();
    }
    void resolvedSummaries()
    {
        QFETCH(QString, metadata);
        QFETCH(OptText, summary);
        QCOMPARE(ResolvedInterruptBar::summaryLine(interrupt(metadata)), summary);
    }

    void resolvedTimes_data()
    {
        // The rows are local times, with the two cases where a twelve-hour clock is easy to get
        // wrong: 00:05 must read 12:05 AM and 12:30 must read 12:30 PM.
        QTest::addColumn<QDateTime>("local");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QDateTime(QDate(2025, 3, 5), QTime(15, 7)) << u"5 Mar 2025 at 3:07 PM"_s;
        QTest::newRow("just after midnight")
            << QDateTime(QDate(2025, 12, 31), QTime(0, 5)) << u"31 Dec 2025 at 12:05 AM"_s;
        QTest::newRow("half past noon") << QDateTime(QDate(2026, 1, 9), QTime(12, 30)) << u"9 Jan 2026 at 12:30 PM"_s;
    }
    void resolvedTimes()
    {
        QFETCH(QDateTime, local);
        QFETCH(QString, text);
        // The local time is turned into UTC text, as the wire has it, and the bar must turn it
        // back. The expected text is therefore the same in whatever time zone the test runs. A
        // time that cannot be parsed gives an empty string.
        QCOMPARE(ResolvedInterruptBar::resolutionTimeText(local.toUTC().toString(Qt::ISODateWithMs)), text);
        QCOMPARE(ResolvedInterruptBar::resolutionTimeText(u"yesterday"_s), QString());
    }

    // What the opened bar lists, in order; the details stay hidden until the header is pressed.
    void resolvedBarDetails_data()
    {
        // The texts are compared as ordered lists, so a row fixes the sequence as well as the
        // words: the summary line first, then the records, then the quoted message.
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("links");
        // The first of the two names is the number 3, which is skipped, so one record remains and
        // with it one link. The person who approved appears in the summary line.
        QTest::newRow("approved goal with records")
            << u"RESOLVED"_s
            << uR"({"payloadKind":"goal-proposal-v1","resolutionKind":"approved","resolvedBy":"Mara Okafor",)"
               uR"("resolvedEntityIds":["g1"],"resolvedEntityNames":[3,"Fill 40 covers on Tuesdays"]})"_s
            << u"Here is the goal."_s
            << QStringList{u"Approved by Mara Okafor"_s, u"Fill 40 covers on Tuesdays"_s, u"Here is the goal."_s}
            << QStringList{u"Open in Goals"_s};
        // For an expired request the first line says that nobody answered and does not name Ana,
        // although resolvedBy is set. A widget record is followed by the word Pinned and offers no
        // link.
        QTest::newRow("expired keeps summary, rows and quote")
            << u"EXPIRED"_s
            << uR"({"payloadKind":"widget-proposal-v1","resolutionKind":"expired","resolvedBy":"Ana","resolvedAt":"2025-03-05T15:07:00Z",)"
               uR"("resolvedEntityNames":["Covers this week"]})"_s
            << u"Pin it?"_s
            << QStringList{u"Action expired (no response)"_s, u"Covers this week"_s, u"Pinned"_s, u"Pin it?"_s}
            << QStringList{};
        // The record name x is ignored because the payload is a question, and a message that
        // starts with the clock mark is not repeated as a quote. Just the answer is left.
        QTest::newRow("question never lists records, clock text not quoted")
            << u"RESOLVED"_s
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":{"confirmed":true},)"
               uR"("resolvedEntityNames":["x"]})"_s
            << u"\u23F0 Timed out"_s << QStringList{u"Confirmed"_s} << QStringList{};
        // Ids alone cannot be shown to a reader: without names there are neither rows nor links.
        // The missing resolutionKind adds no summary line either.
        QTest::newRow("ids without names: no rows")
            << u"RESOLVED"_s << uR"({"payloadKind":"routine-proposal-v1","resolvedEntityIds":["a","b"]})"_s << QString()
            << QStringList{} << QStringList{};
    }
    void resolvedBarDetails()
    {
        QFETCH(QString, status);
        QFETCH(QString, metadata);
        QFETCH(QString, content);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, links);
        ResolvedInterruptBar bar(interrupt(metadata, content), status);
        // The bar must be shown first. A child of a hidden widget is never visible, so otherwise
        // the check that the details start closed would prove nothing and the one after the click
        // would fail.
        bar.show();
        QVERIFY(!bar.details()->isVisible());
        QVERIFY(!test::accessible(bar.header())->state().checked);
        bar.header()->click();
        QVERIFY(bar.isExpanded());
        QVERIFY(bar.details()->isVisible());
        QVERIFY(test::accessible(bar.header())->state().checked);
        QCOMPARE(shownTexts(bar.details()), texts);
        QStringList linkNames;
        // The links are recognised by being buttons inside the details, and their accessible names
        // are compared, which is also what a screen reader would announce.
        for (KitButton *b : bar.details()->findChildren<KitButton *>())
            linkNames << b->accessibleName();
        QCOMPARE(linkNames, links);
    }

    void resolvedBarLinkGoesToThePage()
    {
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        const auto restore = qScopeGuard([] { UiHost::setInstance(nullptr); });
        ResolvedInterruptBar bar(
            interrupt(
                uR"({"payloadKind":"playbook-proposal-v1","resolutionKind":"approved","resolvedEntityNames":["Rainy day"]})"_s),
            u"RESOLVED"_s);
        // Opens the details directly, without the header press that the test above covers. The
        // record has a name and no id, and its link still works, because it leads to the playbooks
        // page as a whole.
        bar.setExpanded(true);
        bar.details()->findChild<KitButton *>()->click();
        QCOMPARE(host.locations, QStringList{u"/profile/playbooks"_s});
    }

    // ---- content card ----
    void scoreChips_data()
    {
        QTest::addColumn<QJsonValue>("score");
        QTest::addColumn<OptText>("text");
        QTest::addColumn<int>("band");
        using B = ContentMessageCard::ScoreBand;
        // The rows mark out the bands: 8 and up is high, from 5 to just below 8 is medium, and 4.9
        // is already low. A number sent as text, such as "9", is accepted like a real one.
        QTest::newRow("7.5") << QJsonValue(7.5) << OptText(u"7.5 / 10"_s) << int(B::medium);
        QTest::newRow("8") << QJsonValue(8) << OptText(u"8 / 10"_s) << int(B::high);
        QTest::newRow("text 9") << QJsonValue(u"9"_s) << OptText(u"9 / 10"_s) << int(B::high);
        QTest::newRow("5") << QJsonValue(5) << OptText(u"5 / 10"_s) << int(B::medium);
        QTest::newRow("4.9") << QJsonValue(4.9) << OptText(u"4.9 / 10"_s) << int(B::low);
        // The band is chosen from the exact value and the text from the rounded one. 7.96 is shown
        // as 8.0 and still counts as medium, since it is below 8. The written .0 also sets it
        // apart from a true 8, which is shown without decimals.
        QTest::newRow("7.96 stays medium") << QJsonValue(7.96) << OptText(u"8.0 / 10"_s) << int(B::medium);
        // The 0 fills the band column for rows without a score. It is not an expectation: the test
        // returns before it compares the band.
        QTest::newRow("text not a number") << QJsonValue(u"high"_s) << OptText() << 0;
        QTest::newRow("a list") << QJsonValue(QJsonArray{8}) << OptText() << 0;
    }
    void scoreChips()
    {
        QFETCH(QJsonValue, score);
        QFETCH(OptText, text);
        QFETCH(int, band);
        const QJsonObject m{{u"relevanceScore"_s, score}, {u"sourceName"_s, u"Eater"_s}};
        const auto parsed = ContentMessageCard::score(m);
        QCOMPARE(parsed.has_value(), text.has_value());
        if (!text)
            return;
        QCOMPARE(ContentMessageCard::scoreText(*parsed), *text);
        QCOMPARE(int(ContentMessageCard::scoreBand(*parsed)), band);
        ContentMessageCard card(u"x"_s, m, QDateTime());
        QVERIFY(readTexts(&card).contains(*text));
    }

    // Each band has its own pair of colours in each theme.
    void scoreBandColoursDiffer()
    {
        for (bool dark : {false, true}) {
            AppTheme::applyDarkMode(dark);
            const ChatCardStyle s = ChatCardStyle::forWidget();
            // A set drops duplicates, so a size of three proves that all three colours are
            // different. The style is read after the theme is switched, because the colours belong
            // to the theme in force at that moment.
            const QSet<QRgb> texts{s.scoreHighText.rgba(), s.scoreMediumText.rgba(), s.scoreLowText.rgba()};
            const QSet<QRgb> fills{s.scoreHighFill.rgba(), s.scoreMediumFill.rgba(), s.scoreLowFill.rgba()};
            QCOMPARE(texts.size(), 3);
            QCOMPARE(fills.size(), 3);
        }
        // The theme is shared by the whole process, so the tests that follow get the light one
        // back.
        AppTheme::applyDarkMode(false);
    }

    void contentDates_data()
    {
        QTest::addColumn<QJsonValue>("publishedAt");
        QTest::addColumn<QString>("text");
        QTest::newRow("afternoon") << QJsonValue(u"2025-03-05T15:07:00Z"_s) << u"Mar 5, 2025, 3:07 PM"_s;
        // The time is shown as written, without conversion to UTC or to the local zone. In UTC
        // this moment would be 10:05 PM on Dec 30, a different day.
        QTest::newRow("kept in its own offset")
            << QJsonValue(u"2025-12-31T00:05:00+02:00"_s) << u"Dec 31, 2025, 12:05 AM"_s;
        QTest::newRow("noon") << QJsonValue(u"2026-01-09T12:30:00.250Z"_s) << u"Jan 9, 2026, 12:30 PM"_s;
        // Undefined stands for a key that is left out of the metadata altogether; the test inserts
        // the key only for the other values.
        QTest::newRow("absent: the creation time") << QJsonValue(QJsonValue::Undefined) << u"Feb 1, 2025, 9:04 AM"_s;
        // A date that is present but unreadable does not fall back to the creation time. Showing
        // that time would pass it off as the publishing date, so no date appears.
        QTest::newRow("unparseable") << QJsonValue(u"last week"_s) << QString();
    }
    void contentDates()
    {
        QFETCH(QJsonValue, publishedAt);
        QFETCH(QString, text);
        QJsonObject m;
        if (!publishedAt.isUndefined())
            m.insert(u"publishedAt"_s, publishedAt);
        const QDateTime created(QDate(2025, 2, 1), QTime(9, 4), Qt::UTC);
        QCOMPARE(ContentMessageCard::dateText(m, created), text);
        ContentMessageCard card(u"x"_s, m, created);
        // The middle dot separates the date from what stands before it, so it must appear exactly
        // when there is a date; otherwise it would be left hanging.
        QCOMPARE(readTexts(&card).contains(u"\u00B7"_s), !text.isEmpty());
    }

    void contentPlatforms_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<OptText>("effective");
        QTest::addColumn<QString>("icon");
        // Two readings are compared here. The effective platform may be worked out from the kind
        // of fields present, while the icon follows the stated platform.
        QTest::newRow("news") << uR"({"platform":"news"})"_s << OptText(u"news"_s) << u"assets/icons/news.svg"_s;
        QTest::newRow("consolidated tweet")
            << uR"({"consolidatedFrom":"tweet"})"_s << OptText(u"tweet"_s) << u"assets/icons/x.svg"_s;
        // The tweet text is enough to treat the item as a tweet, but the metadata names no
        // platform, so there is no icon. In the row above consolidatedFrom does name one, and both
        // readings agree.
        QTest::newRow("tweet text without platform: no icon")
            << uR"({"tweetText":"Hi"})"_s << OptText(u"tweet"_s) << QString();
        // A key with the value null counts as missing. If the mere presence of the key decided,
        // this video would be read as a tweet.
        QTest::newRow("a null tweet does not count")
            << uR"({"tweet":null,"videoTitle":"Tour"})"_s << OptText(u"youtube"_s) << QString();
        QTest::newRow("linkedin") << uR"({"platform":"linkedin"})"_s << OptText(u"linkedin"_s)
                                  << u"assets/icons/linkedin.svg"_s;
        QTest::newRow("youtube") << uR"({"platform":"youtube"})"_s << OptText(u"youtube"_s)
                                 << u"assets/icons/youtube.svg"_s;
        // An unknown name is passed on as it is, not replaced by a guess from the other fields; it
        // simply has no icon.
        QTest::newRow("unknown platform") << uR"({"platform":"blog"})"_s << OptText(u"blog"_s) << QString();
        QTest::newRow("nothing") << u"{}"_s << OptText() << QString();
    }
    void contentPlatforms()
    {
        QFETCH(QString, metadata);
        QFETCH(OptText, effective);
        QFETCH(QString, icon);
        const QJsonObject m = QJsonDocument::fromJson(metadata.toUtf8()).object();
        QCOMPARE(ContentMessageCard::effectivePlatform(m), effective);
        QCOMPARE(ContentMessageCard::platformIcon(ContentMessageCard::platform(m)), icon);
    }

    void contentReadings_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("content");
        QTest::addColumn<OptText>("tweet");
        QTest::addColumn<OptText>("handle");
        QTest::addColumn<QStringList>("images");
        // The handle is trimmed and gets its @. Of the four media items just the first is usable:
        // the second is a video, the third has an empty address and the last is a number, not an
        // object.
        QTest::newRow("tweet text and handle")
            << uR"({"tweetText":"  Big news  ","tweetAuthorHandle":" chefmara ","mediaItems":[{"type":"image","url":"https://i/1.jpg"},{"type":"VIDEO","url":"https://v"},{"type":"IMAGE","url":""},3]})"_s
            << QString() << OptText(u"Big news"_s) << OptText(u"@chefmara"_s) << QStringList{u"https://i/1.jpg"_s};
        // The blank text inside the tweet map is passed over in favour of story. The username
        // already begins with @ and must not get a second one.
        QTest::newRow("tweet map falls back to story, username with @")
            << uR"({"tweet":{"text":" ","story":"A story"},"tweet_author_username":"@eater"})"_s << QString()
            << OptText(u"A story"_s) << OptText(u"@eater"_s) << QStringList{};
        // The handle field decides by being there, not by having content. It is blank, so the
        // result is no handle at all, and the username beside it is not consulted.
        QTest::newRow("a present handle, even blank, wins over the username")
            << uR"({"tweetAuthorHandle":"  ","tweet_author_username":"eater"})"_s << QString() << OptText() << OptText()
            << QStringList{};
        // With no metadata the tweet is taken from the message text itself, through the older
        // "Tweet from" line. The handle in that line is not picked up, so the author stays empty.
        QTest::newRow("older message text") << u"{}"_s << u"**Tweet from @chefmara** (2h)\nSpring menu is here"_s
                                            << OptText(u"Spring menu is here"_s) << OptText() << QStringList{};
    }
    void contentReadings()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, content);
        QFETCH(OptText, tweet);
        QFETCH(OptText, handle);
        QFETCH(QStringList, images);
        const QJsonObject m = QJsonDocument::fromJson(metadata.toUtf8()).object();
        QCOMPARE(ContentMessageCard::tweetText(m, content), tweet);
        QCOMPARE(ContentMessageCard::authorHandle(m), handle);
        QCOMPARE(ContentMessageCard::imageUrls(m), images);
    }

    void mandateRows_data()
    {
        using Rows = QList<ContentMessageCard::MandateRow>;
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<OptText>>("reasonings");
        // The 4 is no string and is skipped. m1 gets its condition as label, while m2 has none and
        // shows its id. Reasonings are matched by id, not by place, since they are listed the
        // other way round; the blank one of m1 counts as none.
        QTest::newRow("ids with conditions and reasonings")
            << uR"({"matchedMandateIds":["m1",4,"m2"],"matchedMandateConditions":[{"id":"m1","condition":"Competitor opens nearby"}],)"
               uR"("mandateReasonings":[{"id":"m2","reasoning":"  Mentions our street  "},{"id":"m1","reasoning":" "}]})"_s
            << QStringList{u"Competitor opens nearby"_s, u"m2"_s}
            << QList<OptText>{std::nullopt, u"Mentions our street"_s};
        QTest::newRow("older single rule")
            << uR"({"mandateId":"m9","mandateDescription":"Food trends","mandateReasoning":" Seasonal "})"_s
            << QStringList{u"Food trends"_s} << QList<OptText>{u"Seasonal"_s};
        QTest::newRow("older rule without description") << uR"({"mandateId":"m9","mandateDescription":""})"_s
                                                        << QStringList{u"m9"_s} << QList<OptText>{std::nullopt};
        // The list exists but holds no usable id, so it is treated as absent and the older single
        // field is read instead. The row above shows the same kind of step for an empty
        // description, where the id becomes the label.
        QTest::newRow("ids without strings fall back") << uR"({"matchedMandateIds":[1],"mandateId":"m3"})"_s
                                                       << QStringList{u"m3"_s} << QList<OptText>{std::nullopt};
        QTest::newRow("none") << uR"({"mandateId":""})"_s << QStringList{} << QList<OptText>{};
        Q_UNUSED(Rows{});
    }
    void mandateRows()
    {
        QFETCH(QString, metadata);
        QFETCH(QStringList, labels);
        QFETCH(QList<OptText>, reasonings);
        const auto rows = ContentMessageCard::mandateRows(QJsonDocument::fromJson(metadata.toUtf8()).object());
        // The rows are split into two parallel lists, which lets them be compared with the table
        // columns. Equal list lengths also prove that there is no extra or missing row.
        QStringList gotLabels;
        QList<OptText> gotReasonings;
        for (const auto &r : rows) {
            gotLabels << r.label;
            gotReasonings << r.reasoning;
        }
        QCOMPARE(gotLabels, labels);
        QCOMPARE(gotReasonings, reasonings);
    }

    // What the card shows of each kind of item, and which toggles it offers.
    void contentSections_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("content");
        // Texts under reads must be on the card and texts under absent must not be. The two flags
        // say whether a toggle exists at all, not whether it is open.
        QTest::addColumn<QStringList>("reads");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<bool>("rulesToggle");
        QTest::addColumn<bool>("reasonToggle");
        // The summary takes the place of the message body, and its first line appears without the
        // bold marks.
        QTest::newRow("linkedin summary shows its first line, then whole")
            << uR"({"platform":"linkedin","sourceName":"LinkedIn","smartBrevitySummary":"**Hiring chefs**\nThree bistros are hiring."})"_s
            << u"body"_s << QStringList{u"Hiring chefs"_s, u"LinkedIn"_s} << QStringList{u"body"_s} << false << false;
        QTest::newRow("news without headline uses the summary's first line")
            << uR"({"platform":"news","smartBrevitySummary":"Olive oil prices fall\nDown 12%."})"_s << QString()
            << QStringList{u"Olive oil prices fall"_s} << QStringList{} << false << false;
        QTest::newRow("reason without summary: shown open, no toggle")
            << uR"({"platform":"news","articleHeadline":"Oil","relevanceReason":"You buy oil weekly."})"_s << QString()
            << QStringList{u"Oil"_s} << QStringList{u"Why this matters"_s} << false << false;
        // With a summary to show first, the reason folds away behind its heading: the heading is
        // readable, the reason is not until the toggle is pressed. The row above has no summary,
        // so there is nothing to fold and neither heading nor toggle appears.
        QTest::newRow("summary and reason: the toggle, closed")
            << uR"({"platform":"news","articleHeadline":"Oil","smartBrevitySummary":"Down.","personalSynthesis":"You buy oil."})"_s
            << QString() << QStringList{u"Why this matters"_s} << QStringList{u"You buy oil."_s} << false << true;
        // The reply text is blank, so the whole "Replying to" line is left out although the author
        // is known.
        QTest::newRow("tweet quote with handle and a blank reply")
            << uR"({"tweetText":"Spring menu is live","tweetAuthorHandle":"chefmara","replyContext":{"author":"eater","text":"  "}})"_s
            << QString() << QStringList{u"@chefmara"_s, u"Spring menu is live"_s}
            << QStringList{u"Replying to @eater"_s} << false << false;
        // The same reply data under the other key names, author_handle and body. The text is
        // trimmed, and the author gets an @.
        QTest::newRow("tweet reply context")
            << uR"({"tweetText":"Yes!","replyContext":{"author_handle":"eater","body":" Who has the best brunch? "}})"_s
            << QString() << QStringList{u"Replying to @eater"_s, u"Who has the best brunch?"_s, u"Yes!"_s}
            << QStringList{} << false << false;
        // The date "soon" cannot be read, so there is no date and no separator dot. The header is
        // there just to carry the toggle of the rules.
        QTest::newRow("only rules: a header without a row")
            << uR"({"matchedMandateIds":["m1"],"publishedAt":"soon"})"_s << u"Plain *markdown*"_s << QStringList{}
            << QStringList{u"\u00B7"_s} << true << false;
        QTest::newRow("video title from the content")
            << uR"({"videoThumbnailUrl":"","sourceUrl":"https://video.example/v/1"})"_s << u"## Kitchen tour\nmore"_s
            << QStringList{u"Kitchen tour"_s} << QStringList{} << false << false;
    }
    void contentSections()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, content);
        QFETCH(QStringList, reads);
        QFETCH(QStringList, absent);
        QFETCH(bool, rulesToggle);
        QFETCH(bool, reasonToggle);
        ContentMessageCard card(content, QJsonDocument::fromJson(metadata.toUtf8()).object(),
                                QDateTime(QDate(2025, 2, 1), QTime(9, 4), Qt::UTC));
        card.resize(520, 600);
        card.show();
        const QStringList texts = readTexts(&card);
        // On failure the message lists everything the card did show, which usually tells at once
        // whether a text is missing or merely worded differently.
        for (const QString &t : reads)
            QVERIFY2(texts.contains(t), qPrintable(t + u" not in "_s + texts.join(u'|')));
        for (const QString &t : absent)
            QVERIFY2(!texts.contains(t), qPrintable(t + u" in "_s + texts.join(u'|')));
        // A toggle that is not offered is a null pointer, so callers must test the pointer before
        // they use it.
        QCOMPARE(card.rulesToggle() != nullptr, rulesToggle);
        QCOMPARE(card.reasonToggle() != nullptr, reasonToggle);
    }

    // The chevrons say what a tap does and report their state; the rules list every row.
    void contentTogglesOpenAndSurviveNewInputs()
    {
        // The metadata calls for both toggles: a summary with a reason, and two matched rules. The
        // second rule has no condition, so its row will show the id m2.
        const QJsonObject m =
            QJsonDocument::fromJson(
                uR"({"platform":"news","articleHeadline":"Oil","smartBrevitySummary":"Down.",)"
                uR"("personalSynthesis":"You buy oil weekly.","matchedMandateIds":["m1","m2"],)"
                uR"("matchedMandateConditions":[{"id":"m1","condition":"Supplier prices"}]})"_s.toUtf8())
                .object();
        ContentMessageCard card(QString(), m, QDateTime());
        card.show();
        // The count is part of the closed name only; once the rules are open, the name says what
        // the next tap does, without a number.
        QCOMPARE(card.rulesToggle()->accessibleName(), u"Show matched rules (2)"_s);
        QCOMPARE(card.reasonToggle()->accessibleName(), u"Show why this matters"_s);
        card.rulesToggle()->click();
        // The chevron turns into place on the shared ticker, which then stops.
        QVERIFY(ShimmerTicker::instance().isSubscribed(card.rulesToggle()));
        QTRY_VERIFY(!ShimmerTicker::instance().isRunning());
        QCOMPARE(card.rulesToggle()->accessibleName(), u"Hide matched rules"_s);
        QVERIFY(test::accessible(card.rulesToggle())->state().checked);
        QVERIFY(readTexts(&card).contains(u"Supplier prices"_s));
        QVERIFY(readTexts(&card).contains(u"m2"_s));
        card.reasonToggle()->click();
        test::drainEvents();
        QCOMPARE(card.reasonToggle()->accessibleName(), u"Hide why this matters"_s);
        QVERIFY(readTexts(&card).contains(u"You buy oil weekly."_s));
        // New inputs must not fold what the reader has opened. The open state belongs to the card,
        // not to the inputs, so it is kept when they are set again.
        card.setInputs(QString(), m, QDateTime());
        QVERIFY(card.rulesExpanded() && card.reasonExpanded());
        QVERIFY(readTexts(&card).contains(u"You buy oil weekly."_s));
        card.reasonToggle()->click();
        QVERIFY(!readTexts(&card).contains(u"You buy oil weekly."_s));

        // With rules, a tap anywhere on the header section toggles them too.
        ContentMessageCard rulesOnly(QString(), QJsonObject{{u"matchedMandateIds"_s, QJsonArray{u"m1"_s}}},
                                     QDateTime());
        rulesOnly.show();
        // The header is reached as the parent of the toggle. The click goes close to its corner
        // and is sent to the header itself, so the button's own click handling is not what opens
        // the rules.
        QWidget *header = rulesOnly.rulesToggle()->parentWidget();
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(rulesOnly.rulesExpanded());
        QVERIFY(readTexts(&rulesOnly).contains(u"m1"_s));
    }

    // The source, the headline and the markdown's links leave through the UI host.
    void contentLinksGoThroughTheHost()
    {
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        const auto restore = qScopeGuard([] { UiHost::setInstance(nullptr); });
        const QJsonObject m{{u"platform"_s, u"news"_s},
                            {u"sourceName"_s, u"Eater"_s},
                            {u"sourceUrl"_s, u"https://eater.example/oil"_s},
                            {u"articleHeadline"_s, u"Olive oil prices fall"_s}};
        ContentMessageCard card(QString(), m, QDateTime());
        card.show();
        // The links are collected first and pressed afterwards, so the search does not run over a
        // card that is reacting to a click. Source and headline share one address, which is why
        // the host must see it twice.
        QList<KitButton *> links;
        for (KitButton *b : card.findChildren<KitButton *>())
            if (b->accessibleName() == u"Eater" || b->accessibleName() == u"Olive oil prices fall")
                links << b;
        QCOMPARE(links.size(), 2);
        for (KitButton *b : links)
            b->click();
        QCOMPARE(host.openedUrls,
                 (QList<QUrl>{QUrl(u"https://eater.example/oil"_s), QUrl(u"https://eater.example/oil"_s)}));

        ContentMessageCard plainCard(u"See [menu](https://bistro.example/menu)"_s, QJsonObject{}, QDateTime());
        auto *markdown = plainCard.findChild<UnifiedMarkdownWidget *>();
        QVERIFY(markdown);
        // The markdown routes its own taps: an outside address opens once, through the host.
        markdown->handleLinkTap(u"https://bistro.example/menu"_s);
        QCOMPARE(host.openedUrls.size(), 3);
        QCOMPARE(host.openedUrls.last(), QUrl(u"https://bistro.example/menu"_s));
        // Text that is no address opens nothing; a headline without an address is no link.
        ContentMessageCard::launch(u"   "_s);
        ContentMessageCard::launch(u"Eater"_s);
        QCOMPARE(host.openedUrls.size(), 3);
        // Works on a copy, which leaves the metadata of the first card as it was.
        QJsonObject noLink = m;
        noLink.remove(u"sourceUrl"_s);
        ContentMessageCard unlinked(QString(), noLink, QDateTime());
        // Any of three forms is accepted for a headline that is no link: no button of that name, a
        // disabled one, or one that lets mouse events pass through.
        for (KitButton *b : unlinked.findChildren<KitButton *>())
            QVERIFY(b->accessibleName() != u"Olive oil prices fall" || !b->isEnabled() ||
                    b->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(host.openedUrls.size(), 3);
    }

    // ---- copy button ----
    void copyPutsRawTextAndShowsTheCheck()
    {
        // The text has outer spaces, markup and a final line break, all of which would be lost if
        // the button copied a trimmed or rendered form.
        const QString text = u"  **Plan**\n- one `two`  \n"_s;
        CopyMessageButton button(text);
        QCOMPARE(test::accessible(&button)->text(QAccessible::Name), u"Copy message"_s);
        button.click();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
        QVERIFY(button.isCopied());
        QCOMPARE(test::accessible(&button)->text(QAccessible::Name), u"Copied"_s);
        QCOMPARE(button.toolTip(), u"Copied"_s);
        // A coarse timer may end up to 5 % late, so only the lower bound says the full interval runs.
        QVERIFY(button.resetRemainingMs() > 1000);

        // A second tap restarts the full interval.
        QTest::qWait(600);
        const int beforeSecondTap = button.resetRemainingMs();
        button.click();
        QVERIFY(button.isCopied());
        QVERIFY(button.resetRemainingMs() > beforeSecondTap);
        // The check mark must disappear by itself within four seconds of the second tap. From then
        // on the remaining time reads -1, which means that no reset is pending, and the accessible
        // name is back to its first form.
        QTRY_VERIFY_WITH_TIMEOUT(!button.isCopied(), 4000);
        QCOMPARE(button.resetRemainingMs(), -1);
        QCOMPARE(test::accessible(&button)->text(QAccessible::Name), u"Copy message"_s);
    }

    void destroyedWhileCopiedIsQuiet()
    {
        // Held by a pointer so that it can be destroyed in the middle of the test. There is no
        // check at the end: the test passes when draining the events after the deletion touches
        // nothing that is gone.
        auto button = std::make_unique<CopyMessageButton>(u"x"_s);
        button->click();
        button.reset(); // takes its pending reset with it
        test::drainEvents();
    }

    // Starter prompts as pills: one per preset in order, faded in by the caller's animation; a
    // click or the accessible press hands the whole preset on; none, and the row takes no room.
    void promptSuggestionsHandOnThePreset()
    {
        const QList<InteractionPreset> presets{
            {u"social_media"_s, u"What is happening on Social Media?"_s, u"What is happening on Social Media?"_s,
             QString(), u"What is happening on Social Media?"_s},
            {u"team_review"_s, u"What's my team doing?"_s, u"What's my team doing?"_s, QString(),
             u"What's my team doing?"_s},
            {u"analytics_overview"_s, u"Get me analytics from last week"_s, u"Get me analytics from last week"_s,
             QString(), u"Get me analytics from last week"_s},
            {u"supporters_overview"_s, u"How is our supporter base doing?"_s, u"How is our supporter base doing?"_s,
             QString(), u"How is our supporter base doing?"_s}};
        QWidget window;
        window.resize(360, 120);
        // The fade is never started. Setting its current time moves it by hand: 0.0 at the
        // beginning and 1.0 at 300 ms, so the opacity can be compared exactly without waiting.
        QVariantAnimation fade;
        fade.setStartValue(0.0);
        fade.setEndValue(1.0);
        fade.setDuration(300);
        QList<InteractionPreset> tapped;
        auto *row = new PromptSuggestions(
            presets, [&](const InteractionPreset &p) { tapped << p; }, &fade, &window);
        // The window has no layout, so the row is placed by hand, with the full width of the
        // window and the height it asks for.
        row->setGeometry(0, 0, 360, row->sizeHint().height());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(row->pills().size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(row->pills().at(i)->text(), presets.at(i).label);
        QCOMPARE(row->opacity(), 0.0);
        fade.setCurrentTime(300);
        QCOMPARE(row->opacity(), 1.0);

        QTest::mouseClick(row->pills().at(1), Qt::LeftButton);
        // The whole preset is compared and not just its label, because the caller needs all of its
        // fields.
        QCOMPARE(tapped, (QList<InteractionPreset>{presets.at(1)}));
        QAccessibleInterface *pill = test::accessible(row->pills().at(3));
        QCOMPARE(pill->role(), QAccessible::Button);
        QCOMPARE(pill->text(QAccessible::Name), presets.at(3).label);
        QCOMPARE(pill->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
        pill->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The accessible press may be delivered later than the call, so the count is awaited here,
        // unlike after the mouse click above.
        QTRY_COMPARE(tapped.size(), 2);
        QCOMPARE(tapped.last().id, u"supporters_overview"_s);

        // Four pills do not fit 360 px: the wheel moves the row sideways.
        QScrollBar *bar = row->scrollArea()->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // One notch of an ordinary vertical wheel, turned down: the angle is -120 and there is no
        // pixel distance. It is sent to the viewport, where a scroll area receives its wheel
        // events, and the sideways bar must move although the wheel has no sideways part.
        QWheelEvent wheel(QPointF(20, 10), row->mapToGlobal(QPointF(20, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(row->scrollArea()->viewport(), &wheel);
        QVERIFY(bar->value() > 0);

        // With no presets, an empty callback and a missing animation are accepted as well.
        const PromptSuggestions none({}, {}, nullptr);
        QVERIFY(none.isHidden());
    }
};

// A QApplication must exist before this is called, since the tests create widgets and use the
// clipboard. The arguments go to Qt Test, so its usual options work, such as naming a single test
// to run. The result is 0 when everything passed.
int runChatCardsTest(int argc, char *argv[])
{
    ChatCardsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_chat_cards.moc"
