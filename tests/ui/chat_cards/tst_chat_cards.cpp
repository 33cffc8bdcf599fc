// The cards of an assistant answer: content extraction, artifact cards and the copy button.
#include "recording_ui_host.h"
#include "test_events.h"
#include "test_widgets.h"

#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "theme/app_fonts.h"
#include "utils/content_extraction.h"
#include "widgets/chat/artifact_card_stack.h"
#include "widgets/chat/artifact_message_card.h"
#include "widgets/chat/copy_message_button.h"
#include "widgets/chat/resolved_interrupt_bar.h"

#include "theme/ui/elided_text.h"
#include "theme/ui/kit_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
Q_DECLARE_METATYPE(OptText)

namespace {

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

void showInPanel(ArtifactPanelController &panel, const QString &backendId)
{
    panel.open(OpenArtifact(MarkdownBuffer::fromBytes("# Plan"), DocumentFormat::markdown, OpenArtifact::newId(),
                            InlineSource{}, u"Plan"_s, std::nullopt, backendId));
}

Message interrupt(const QString &metadataJson, const QString &content = {})
{
    Message m;
    m.id = u"m1"_s;
    m.content = content;
    m.metadata = QJsonDocument::fromJson(metadataJson.toUtf8()).object();
    return m;
}

QStringList shownTexts(QWidget *root)
{
    QStringList out;
    for (ElidedText *t : root->findChildren<ElidedText *>())
        out << t->text();
    return out;
}

} // namespace

class ChatCardsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    // ---- content extraction ----
    void extractsLabelledLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("content");
        QTest::addColumn<OptText>("sourceName");
        QTest::addColumn<OptText>("sourceUrl");
        QTest::addColumn<OptText>("reason");
        const OptText none;
        QTest::newRow("banner at the start")
            << u"**News Article Added**  \n\nBody line"_s << u"Body line"_s << none << none << none;
        QTest::newRow("banner in the middle stays") << u"Intro\n**News Article Added**\nBody"_s
                                                    << u"Intro\n**News Article Added**\nBody"_s << none << none << none;
        QTest::newRow("source then tweet author keeps source")
            << u"**Source**: Reuters\n**Tweet from @chef_ana**\nBody"_s << u"Body"_s << OptText(u"Reuters"_s) << none
            << none;
        QTest::newRow("tweet author then source ends with source")
            << u"**Tweet from @chef_ana**\n**source** Reuters \nBody"_s << u"Body"_s << OptText(u"Reuters"_s) << none
            << none;
        QTest::newRow("tweet author alone")
            << u"**Tweet from @chef.ana** (reply)\nBody"_s << u"Body"_s << OptText(u"@chef.ana"_s) << none << none;
        QTest::newRow("why this matters with continuation, blank ends it")
            << u"Body\n**Why This Matters**: First.\n  Second.\nThird.\n\nAfter"_s << u"Body\nAfter"_s << none << none
            << OptText(u"First. Second. Third."_s);
        QTest::newRow("context line") << u"**Context** Rivals cut prices.\n\nBody"_s << u"Body"_s << none << none
                                      << OptText(u"Rivals cut prices."_s);
        QTest::newRow("relevance reason when no reason yet")
            << u"Body\n**Relevance**: 8/10 — Near your shop"_s << u"Body"_s << none << none
            << OptText(u"Near your shop"_s);
        QTest::newRow("relevance after why keeps why")
            << u"**Why This Matters**: Prices.\n**Relevance**: 7 / 10 - Near"_s << QString() << none << none
            << OptText(u"Prices."_s);
        QTest::newRow("relevance without reason is removed")
            << u"Body\n**Relevance** 5/10"_s << u"Body"_s << none << none << none;
        QTest::newRow("bare url on last line")
            << u"Body\nhttps://news.example/a"_s << u"Body"_s << none << OptText(u"https://news.example/a"_s) << none;
        QTest::newRow("bare url on second to last line") << u"Body\nhttps://news.example/a\nEnd"_s << u"Body\nEnd"_s
                                                         << none << OptText(u"https://news.example/a"_s) << none;
        QTest::newRow("bare url higher up stays")
            << u"https://news.example/a\nOne\nTwo"_s << u"https://news.example/a\nOne\nTwo"_s << none << none << none;
        QTest::newRow("labelled url wins over later bare url")
            << u"Body\n**URL**: https://a.example/x\nhttps://b.example/y"_s << u"Body"_s << none
            << OptText(u"https://a.example/x"_s) << none;
        QTest::newRow("labelled url wins over earlier bare url")
            << u"Body\nhttps://b.example/y\n**URL** https://a.example/x"_s << u"Body"_s << none
            << OptText(u"https://a.example/x"_s) << none;
        QTest::newRow("url ends a reason") << u"**Why This Matters**: Big.\nhttps://a.example/x"_s << QString() << none
                                           << OptText(u"https://a.example/x"_s) << OptText(u"Big."_s);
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
    }

    void titleAndTweetHelpers_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<OptText>("input");
        QTest::addColumn<OptText>("expected");
        QTest::newRow("heading with label")
            << u"first"_s << OptText(u"\n  \n## Article: Title\nMore"_s) << OptText(u"Title"_s);
        QTest::newRow("bold with label, any case")
            << u"first"_s << OptText(u"**news: Big day**"_s) << OptText(u"Big day"_s);
        QTest::newRow("marks only, next line")
            << u"first"_s << OptText(u"##\n**Video:**\nReal"_s) << OptText(u"Real"_s);
        QTest::newRow("no text") << u"first"_s << OptText() << OptText();
        QTest::newRow("blank text") << u"first"_s << OptText(u"  \n "_s) << OptText();
        QTest::newRow("legacy tweet") << u"tweet"_s << OptText(u"**Tweet from @ana** (2h ago)\n\n Fresh bread \n"_s)
                                      << OptText(u"Fresh bread"_s);
        QTest::newRow("legacy tweet multi-line")
            << u"tweet"_s << OptText(u"**tweet from @ana**\nOne\nTwo"_s) << OptText(u"One\nTwo"_s);
        QTest::newRow("not a tweet") << u"tweet"_s << OptText(u"Hello\n**Tweet from @ana**\nx"_s) << OptText();
        QTest::newRow("tweet without body") << u"tweet"_s << OptText(u"**Tweet from @ana**\n  "_s) << OptText();
    }
    void titleAndTweetHelpers()
    {
        QFETCH(QString, function);
        QFETCH(OptText, input);
        QFETCH(OptText, expected);
        if (function == u"first")
            QCOMPARE(firstMeaningfulLine(input), expected);
        else
            QCOMPARE(legacyTweetText(input.value_or(QString())), expected);
    }

    // ---- artifact cards ----
    void artifactTitleAndChip_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<OptText>("summary");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("chip");
        QTest::newRow("pretty name") << u"q3_sales-report.final.csv"_s << OptText() << u"csv"_s
                                     << u"Q3 Sales Report.final"_s << u"CSV"_s;
        QTest::newRow("blank summary") << u"plan.md"_s << OptText(u"  "_s) << u"Markdown"_s << u"Plan"_s << u"MD"_s;
        QTest::newRow("summary wins") << u"plan.md"_s << OptText(u" Launch plan "_s) << u"TXT"_s << u"Launch plan"_s
                                      << u"MD"_s;
        QTest::newRow("only separators") << u"__.csv"_s << OptText() << u"xlsx"_s << u"__.csv"_s << u"XLSX"_s;
        QTest::newRow("no extension") << u"report"_s << OptText() << u"PDF"_s << u"Report"_s << u"PDF"_s;
        QTest::newRow("only an extension") << u".env"_s << OptText() << u"weird"_s << u".env"_s << u"FILE"_s;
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
        ArtifactPanelController panel;
        QWidget window;
        auto *first = new ArtifactCardStack({artifact(u"art-1"_s, u"csv"_s, u"a.csv"_s)}, &panel, &window);
        auto *second =
            new ArtifactCardStack({artifact(u"art-2"_s, u"csv"_s, u"b.csv"_s),
                                   artifact(u"art-1"_s, u"csv"_s, u"a.csv"_s), artifact(u""_s, u"csv"_s, u"c.csv"_s)},
                                  &panel, &window);
        QVERIFY(!first->showsLine());
        QVERIFY(second->showsLine());
        QCOMPARE(second->cards().size(), 3);
        const auto actives = [&] {
            return QList<bool>{first->cards().at(0)->isActive(), second->cards().at(0)->isActive(),
                               second->cards().at(1)->isActive(), second->cards().at(2)->isActive()};
        };
        QCOMPARE(actives(), (QList<bool>{false, false, false, false}));
        showInPanel(panel, u"art-1"_s);
        QCOMPARE(actives(), (QList<bool>{true, false, true, false}));
        QVERIFY(test::accessible(first->cards().at(0))->state().selected);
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
        QTest::addColumn<OptText>("url");
        QTest::newRow("absent") << OptText();
        QTest::newRow("empty") << OptText(u""_s);
    }
    void emptyLinkShowsTheToastAndLeavesThePanel()
    {
        QFETCH(OptText, url);
        test::RecordingUiHost host;
        UiHost::setInstance(&host);
        const auto restore = qScopeGuard([] { UiHost::setInstance(nullptr); });
        ArtifactPanelController panel;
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
        QTest::newRow("none") << QString() << u"Resolved"_s << u"\u2705"_s << int(T::secondary);
        QTest::newRow("unknown") << u"maybe"_s << u"Resolved"_s << u"\u2705"_s << int(T::secondary);
        QTest::newRow("answered") << u"answered"_s << u"Answered"_s << u"\u2705"_s << int(T::positive);
        QTest::newRow("skipped") << u"skipped"_s << u"Skipped"_s << u"\u23ED"_s << int(T::secondary);
        QTest::newRow("approved") << u"approved"_s << u"Approved"_s << u"\u2705"_s << int(T::positive);
        QTest::newRow("declined") << u"declined"_s << u"Declined"_s << u"\u274C"_s << int(T::negative);
        QTest::newRow("refined") << u"refined"_s << u"Refined"_s << u"\u270F\uFE0F"_s << int(T::secondary);
        QTest::newRow("finalized") << u"finalized"_s << u"Finalized"_s << u"\u2705"_s << int(T::positive);
        QTest::newRow("refining") << u"refining"_s << u"Refining"_s << u"\u270F\uFE0F"_s << int(T::pending);
        QTest::newRow("expired") << u"expired"_s << u"Expired"_s << u"\u23F0"_s << int(T::secondary);
        QTest::newRow("superseded") << u"superseded"_s << u"Overridden"_s << u"\u23F0"_s << int(T::secondary);
        QTest::newRow("blocked") << u"blocked"_s << u"Blocked"_s << QString::fromUcs4(U"\U0001F6AB")
                                 << int(T::secondary);
    }
    void resolvedOutcomes()
    {
        QFETCH(QString, wire);
        QFETCH(QString, title);
        QFETCH(QString, mark);
        QFETCH(int, tone);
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
        const QString options =
            uR"("payload":{"question":"Which days?","kind":"multi_select","options":[{"value":"mon","label":"Monday"}]})"_s;
        QTest::newRow("question answered")
            << (uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":)"
                uR"({"selectedValues":["mon","tue"],"freeText":"  brunch ","confirmed":false},)"_s +
                options + u"}"_s)
            << OptText(u"Monday \u2022 tue \u2014 \"brunch\" \u2014 Declined"_s);
        QTest::newRow("question confirmed only")
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":{"confirmed":true}})"_s
            << OptText(u"Confirmed"_s);
        QTest::newRow("payload not a map: raw values")
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","payload":3,"resolutionPayload":{"selectedValues":["mon"]}})"_s
            << OptText(u"mon"_s);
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
        QCOMPARE(ResolvedInterruptBar::resolutionTimeText(local.toUTC().toString(Qt::ISODateWithMs)), text);
        QCOMPARE(ResolvedInterruptBar::resolutionTimeText(u"yesterday"_s), QString());
    }

    // What the opened bar lists, in order; the details stay hidden until the header is pressed.
    void resolvedBarDetails_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("approved goal with records")
            << u"RESOLVED"_s
            << uR"({"payloadKind":"goal-proposal-v1","resolutionKind":"approved","resolvedBy":"Mara Okafor",)"
               uR"("resolvedEntityIds":["g1"],"resolvedEntityNames":[3,"Fill 40 covers on Tuesdays"]})"_s
            << u"Here is the goal."_s
            << QStringList{u"Approved by Mara Okafor"_s, u"Fill 40 covers on Tuesdays"_s, u"Here is the goal."_s}
            << QStringList{u"Open in Goals"_s};
        QTest::newRow("expired keeps summary, rows and quote")
            << u"EXPIRED"_s
            << uR"({"payloadKind":"widget-proposal-v1","resolutionKind":"expired","resolvedBy":"Ana","resolvedAt":"2025-03-05T15:07:00Z",)"
               uR"("resolvedEntityNames":["Covers this week"]})"_s
            << u"Pin it?"_s
            << QStringList{u"Action expired (no response)"_s, u"Covers this week"_s, u"Pinned"_s, u"Pin it?"_s}
            << QStringList{};
        QTest::newRow("question never lists records, clock text not quoted")
            << u"RESOLVED"_s
            << uR"({"payloadKind":"question-card-v1","resolutionKind":"answered","resolutionPayload":{"confirmed":true},)"
               uR"("resolvedEntityNames":["x"]})"_s
            << u"\u23F0 Timed out"_s << QStringList{u"Confirmed"_s} << QStringList{};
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
        bar.show();
        QVERIFY(!bar.details()->isVisible());
        QVERIFY(!test::accessible(bar.header())->state().checked);
        bar.header()->click();
        QVERIFY(bar.isExpanded());
        QVERIFY(bar.details()->isVisible());
        QVERIFY(test::accessible(bar.header())->state().checked);
        QCOMPARE(shownTexts(bar.details()), texts);
        QStringList linkNames;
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
        bar.setExpanded(true);
        bar.details()->findChild<KitButton *>()->click();
        QCOMPARE(host.locations, QStringList{u"/profile/playbooks"_s});
    }

    // ---- copy button ----
    void copyPutsRawTextAndShowsTheCheck()
    {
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
        QTRY_VERIFY_WITH_TIMEOUT(!button.isCopied(), 4000);
        QCOMPARE(button.resetRemainingMs(), -1);
        QCOMPARE(test::accessible(&button)->text(QAccessible::Name), u"Copy message"_s);
    }

    void destroyedWhileCopiedIsQuiet()
    {
        auto button = std::make_unique<CopyMessageButton>(u"x"_s);
        button->click();
        button.reset(); // takes its pending reset with it
        test::drainEvents();
    }
};

QTEST_MAIN(ChatCardsTest)
#include "tst_chat_cards.moc"
