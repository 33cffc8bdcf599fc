/*
 * Pins down how a document's format is decided from its bytes, path, URL or kind, and how text and
 * media artifacts behave once open. The detection tests are tables: a slot ending in _data fills
 * the rows, and Qt Test calls the slot of the same name once for each row. The artifact tests
 * count changed signals with QSignalSpy. The media tests install a fake factory first, then create
 * an artifact, then emit the player's signals by hand, so nothing is really played.
 */
#include "platform/audio_player.h"
#include "platform/media_player_factory.h"
#include "platform/text_editing_controller.h"
#include "platform/video_player_controller.h"
#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/document_format_detector.h"
#include "services/artifact_panel/editable_artifact.h"
#include "services/artifact_panel/image_artifact.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/open_artifact.h"
#include "services/artifact_panel/video_artifact.h"

#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;

// Lets QVariant carry the optional, which the data tables need to store it in a column and fetch
// it back. The macro has to stand at global scope.
Q_DECLARE_METATYPE(std::optional<solmek::DocumentFormat>)

namespace {

using Format = std::optional<DocumentFormat>;

// Players that answer when the test says so.
class FakeAudioPlayer : public AudioPlayer {
public:
    // Records the address and does nothing more; the player counts as loaded only when a test
    // emits loaded() or loadFailed().
    void load(const QUrl &url) override { loadedUrl = url; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seek(qint64) override {}
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return 0; }
    qint64 durationMs() const override { return 0; }
    QUrl loadedUrl;
    bool playing = false;
};

class FakeVideoController : public VideoPlayerController {
public:
    // Counts calls, so a test can tell one initialisation from a repeated one.
    void initialize() override { ++initializations; }
    void play() override { playing = true; }
    void pause() override { playing = false; }
    void seek(qint64) override {}
    bool isPlaying() const override { return playing; }
    qint64 positionMs() const override { return 0; }
    qint64 durationMs() const override { return 0; }
    int initializations = 0;
    bool playing = false;
};

// Hands each player over to the artifact that asked for it and keeps only a watching pointer,
// through which the tests inspect the player and emit its signals.
class FakePlayers : public MediaPlayerFactory {
public:
    std::unique_ptr<AudioPlayer> createAudioPlayer() override
    {
        auto player = std::make_unique<FakeAudioPlayer>();
        // The raw pointer has to be taken before the return, because returning moves ownership out
        // of the local unique_ptr.
        lastAudio = player.get();
        return player;
    }
    std::unique_ptr<VideoPlayerController> createVideoController(const QUrl &url) override
    {
        videoUrl = url;
        auto controller = std::make_unique<FakeVideoController>();
        lastVideo = controller.get();
        return controller;
    }
    // QPointer turns null when its object is destroyed, so a test can see that an artifact has
    // really deleted its player.
    QPointer<FakeAudioPlayer> lastAudio;
    QPointer<FakeVideoController> lastVideo;
    QUrl videoUrl;
};

} // namespace

// Holds no fields, so the tests share no state except the globally installed media factory, which
// the media tests reset themselves.
class FormatDetectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Format>("expected");
        // Format() is the empty optional, meaning no answer. Only the empty input gets it here;
        // bytes that match nothing else come out as markdown.
        QTest::newRow("empty") << QByteArray() << Format();
        // Three bytes are too short for the PDF signature, so the input counts as plain text.
        QTest::newRow("three PDF bytes") << QByteArray("%PD") << Format(DocumentFormat::markdown);
        QTest::newRow("PDF") << QByteArray("%PDF-1.7\n...") << Format(DocumentFormat::pdf);
        // A Word file is a ZIP container too.
        QTest::newRow("ZIP container") << QByteArray("PK\x03\x04word/document.xml", 22) << Format(DocumentFormat::xlsx);
        // The CSV guess weighs commas against line feeds: 2 commas with 1 line feed stay markdown,
        // while 6 commas with 2 line feeds in the next row make CSV.
        QTest::newRow("one line, 2 commas per line feed") << QByteArray("a,b,c\n") << Format(DocumentFormat::markdown);
        QTest::newRow("two lines, 6 commas over 3") << QByteArray("a,b,c,d\n1,2,3,4\n") << Format(DocumentFormat::csv);
        // Commas alone are not enough; without a line feed even 50 of them leave the text as
        // markdown.
        QTest::newRow("50 commas, no line feed") << QByteArray(50, ',') << Format(DocumentFormat::markdown);
        // The 1023 letters and the line feed fill the first 1024 bytes exactly, so all 100 commas
        // lie beyond them and must not sway the result.
        QTest::newRow("commas after byte 1024")
            << QByteArray(1023, 'x') + "\n" + QByteArray(100, ',') << Format(DocumentFormat::markdown);
        QTest::newRow("plain text") << QByteArray("# Notes\nhello") << Format(DocumentFormat::markdown);
    }
    void fromBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(Format, expected);
        QCOMPARE(DocumentFormatDetector::fromBytes(bytes), expected);
    }

    void fromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<Format>("expected");
        QTest::newRow("upper-case PDF") << u"Report.PDF"_s << Format(DocumentFormat::pdf);
        // A dot with nothing after it gives no extension, the same result as no dot at all.
        QTest::newRow("bare dot") << u"report."_s << Format();
        QTest::newRow("no dot") << u"README"_s << Format();
        // Behind the last dot stands "csv?v=2#top"; the query and fragment are cut off, which
        // leaves csv.
        QTest::newRow("query and fragment") << u"data.csv?v=2#top"_s << Format(DocumentFormat::csv);
        QTest::newRow("upper-case MOV") << u"clip.MOV"_s << Format(DocumentFormat::video);
        // The old Excel extension stays unknown, although the old Word extension in the next row
        // is mapped to its newer format.
        QTest::newRow("xls is not known") << u"old.xls"_s << Format();
        QTest::newRow("doc reads as docx") << u"letter.doc"_s << Format(DocumentFormat::docx);
        QTest::newRow("txt reads as markdown") << u"notes.txt"_s << Format(DocumentFormat::markdown);
        QTest::newRow("heic") << u"/tmp/a.b/photo.heic"_s << Format(DocumentFormat::image);
        QTest::newRow("m4a") << u"voice.m4a"_s << Format(DocumentFormat::audio);
        // The last dot of the whole text decides, even in a host or a query.
        QTest::newRow("dot in the query") << u"https://x.io/file?name=a.pdf"_s << Format(DocumentFormat::pdf);
    }
    void fromPath()
    {
        QFETCH(QString, path);
        QFETCH(Format, expected);
        QCOMPARE(DocumentFormatDetector::fromPath(path), expected);
    }

    void fromUrl_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<Format>("expected");
        // The extension in the path settles it, and the sig parameter has no effect.
        QTest::newRow("path extension") << u"https://files.solmek.app/d/plan.md?sig=1"_s
                                        << Format(DocumentFormat::markdown);
        QTest::newRow("format=PDF") << u"https://files.solmek.app/d/42?format=PDF"_s << Format(DocumentFormat::pdf);
        QTest::newRow("ext=csv") << u"https://files.solmek.app/d/42?ext=csv"_s << Format(DocumentFormat::csv);
        // A value that names no known format does not end the search: zip is passed over and
        // ext=xlsx decides.
        QTest::newRow("format unknown, ext known")
            << u"https://files.solmek.app/d/42?format=zip&ext=xlsx"_s << Format(DocumentFormat::xlsx);
        // A last segment without a dot counts as a format name only when the query carries a
        // signing parameter. The row "unsigned, last segment pdf" has the same path without a
        // query and gets no format.
        QTest::newRow("signed, last segment pdf")
            << u"https://files.solmek.app/d/42/pdf?sig=abc"_s << Format(DocumentFormat::pdf);
        QTest::newRow("exp and uid sign too")
            << u"https://files.solmek.app/d/42/PDF?exp=1&uid=7"_s << Format(DocumentFormat::pdf);
        QTest::newRow("unsigned, last segment pdf") << u"https://files.solmek.app/d/42/pdf"_s << Format();
        // Only the path is looked at, so the host's dot does not count.
        QTest::newRow("dot in the host only") << u"https://files.solmek.app/download"_s << Format();
        // The IPv6 bracket is never closed, so the address is invalid. The result is an empty
        // optional, not an exception.
        QTest::newRow("does not parse") << u"http://[::1"_s << Format();
    }
    void fromUrl()
    {
        QFETCH(QString, url);
        QFETCH(Format, expected);
        QCOMPARE(DocumentFormatDetector::fromUrl(url), expected);
    }

    void detectFallsBackToBytes()
    {
        // The name is asked first and the bytes only when it gives nothing: "export" falls through
        // to the PDF signature, while "export.csv" stays CSV despite the same kind of bytes.
        QCOMPARE(DocumentFormatDetector::detect(u"export"_s, QByteArray("%PDF-1.4")), Format(DocumentFormat::pdf));
        QCOMPARE(DocumentFormatDetector::detect(u"export.csv"_s, QByteArray("%PDF-1.4")), Format(DocumentFormat::csv));
        // With neither an extension nor bytes there is no format to report.
        QCOMPARE(DocumentFormatDetector::detect(u"export"_s), Format());
    }

    void fromKindAndIcons_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QString>("icon");
        QTest::newRow("csv") << u"csv"_s << Format(DocumentFormat::csv) << u"file-spreadsheet"_s;
        // The two lookups differ in strictness: fromKind matches the case exactly, while
        // iconForKind accepts upper case as well.
        QTest::newRow("CSV: no format, same glyph") << u"CSV"_s << Format() << u"file-spreadsheet"_s;
        QTest::newRow("xlsx") << u"xlsx"_s << Format(DocumentFormat::xlsx) << u"sheet"_s;
        QTest::newRow("image") << u"image"_s << Format(DocumentFormat::image) << u"image"_s;
        QTest::newRow("video") << u"video"_s << Format(DocumentFormat::video) << u"video"_s;
        QTest::newRow("audio") << u"audio"_s << Format(DocumentFormat::audio) << u"music"_s;
        // Having a format does not imply a glyph of its own; pptx shares the general text glyph.
        QTest::newRow("pptx") << u"pptx"_s << Format(DocumentFormat::pptx) << u"file-text"_s;
        QTest::newRow("md: glyph only") << u"md"_s << Format() << u"file-text"_s;
        QTest::newRow("unknown") << u"archive"_s << Format() << u"file"_s;
    }
    void fromKindAndIcons()
    {
        QFETCH(QString, kind);
        QFETCH(Format, format);
        QFETCH(QString, icon);
        QCOMPARE(DocumentFormatDetector::fromKind(kind), format);
        QCOMPARE(DocumentFormatDetector::iconForKind(kind), icon);
    }

    void formatFacts()
    {
        QCOMPARE(formatPrintedName(DocumentFormat::csv), u"DocumentFormat.csv"_s);
        QCOMPARE(formatDefaultExtension(DocumentFormat::markdown), u"md"_s);
        QCOMPARE(formatDefaultExtension(DocumentFormat::audio), u"mp3"_s);
        QCOMPARE(formatContentType(DocumentFormat::image), u"image/*"_s);
        QCOMPARE(formatContentType(DocumentFormat::xlsx),
                 u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s);
        int media = 0;
        // Walks the enum by number, so it covers every format only while the values run on from 0
        // and pptx has the highest one. A format added or reclassified may need a new total here.
        for (int f = 0; f <= int(DocumentFormat::pptx); ++f)
            media += formatIsMedia(DocumentFormat(f)) ? 1 : 0;
        QCOMPARE(media, 6);
        QVERIFY(!formatIsMedia(DocumentFormat::xlsx));
    }

    // The dirty flag follows whether the live text differs from the saved text; every change of
    // text notifies once, a change of selection alone nobody.
    void markdownDirtyFollowsTheText()
    {
        auto buffer = MarkdownBuffer::fromBytes("hello");
        TextEditingController *text = buffer->textController();
        // The spy is attached after loading, so the counts below cover edits only.
        QSignalSpy spy(buffer.get(), &Artifact::changed);
        text->setText(u"hellos"_s);
        QVERIFY(buffer->isDirty());
        QCOMPARE(spy.count(), 1);
        text->setSelection(0, 2);
        QCOMPARE(spy.count(), 1);
        // Going back to the saved text clears the flag. Text and flag change together, yet only
        // one notification is sent.
        text->setText(u"hello"_s);
        QVERIFY(!buffer->isDirty());
        QCOMPARE(spy.count(), 2);
        // The second edit leaves the flag as it was but still notifies, so the count goes from 2
        // to 4.
        text->setText(u"hello!"_s);
        text->setText(u"hello!?"_s);
        QCOMPARE(spy.count(), 4);
        QCOMPARE(buffer->serialize(), QByteArray("hello!?"));

        // After a save in place the saved text is the new baseline.
        buffer->setOriginalText(buffer->rawMarkdown());
        // A save takes two steps: setOriginalText moves the text that edits are compared with, and
        // markClean clears the flag and stores the bytes that originalBytes returns.
        buffer->markClean(buffer->serialize());
        QCOMPARE(buffer->originalBytes(), QByteArray("hello!?"));
        // "hello" was the saved text when the buffer was opened. That it now counts as a change
        // shows that the baseline has moved.
        text->setText(u"hello"_s);
        QVERIFY(buffer->isDirty());
    }

    void markdownDecodesLeniently()
    {
        // 0xC3 0xA9 is a valid UTF-8 pair, but 0xFF can never occur in UTF-8, so it becomes one
        // replacement character. The loss does not count as an edit, and the buffer starts clean.
        auto buffer = MarkdownBuffer::fromBytes(QByteArray("caf\xC3\xA9 \xFF!"));
        QCOMPARE(buffer->rawMarkdown(), u"café \uFFFD!"_s);
        QVERIFY(!buffer->isDirty());
        QCOMPARE(MarkdownBuffer::fromBytes(QByteArray())->rawMarkdown(), QString());
    }

    void markCleanAndDirtyNotifyOnlyOnChange()
    {
        auto buffer = MarkdownBuffer::fromBytes("x");
        QSignalSpy spy(buffer.get(), &Artifact::changed);
        // The buffer is already clean, so this changes nothing and must stay silent.
        buffer->markClean();
        QCOMPARE(spy.count(), 0);
        buffer->markDirty();
        buffer->markDirty();
        QCOMPARE(spy.count(), 1);
        // Clearing the flag and replacing the original bytes in one call sends one notification,
        // not two.
        buffer->markClean(QByteArray("y"));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(buffer->originalBytes(), QByteArray("y"));
    }

    void disposeIsOnceAndSilencesListeners()
    {
        auto buffer = MarkdownBuffer::fromBytes("x");
        QSignalSpy spy(buffer.get(), &Artifact::changed);
        buffer->dispose();
        // The repeated call must have no effect. Neither call may emit changed, since the count is
        // still 0 at the end.
        buffer->dispose();
        QVERIFY(buffer->isDisposed());
        // The controller is gone after disposal, so code that may run later has to expect null
        // here.
        QCOMPARE(buffer->textController(), nullptr);
        buffer->markDirty();
        QCOMPARE(spy.count(), 0);
    }

    void canSaveToSourceNeedsAnEditableBufferAndASaveUrl_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("inlineSource");
        QTest::addColumn<bool>("saveUrl");
        QTest::addColumn<bool>("expected");
        // Saving needs both conditions: the first row meets them, and each later row lacks an
        // editable buffer or a save URL.
        QTest::newRow("markdown from a saveable address") << true << false << true << true;
        QTest::newRow("markdown without a save URL") << true << false << false << false;
        QTest::newRow("markdown made on the client") << true << true << false << false;
        QTest::newRow("image from a saveable address") << false << false << true << false;
    }
    void canSaveToSourceNeedsAnEditableBufferAndASaveUrl()
    {
        QFETCH(bool, editable);
        QFETCH(bool, inlineSource);
        QFETCH(bool, saveUrl);
        QFETCH(bool, expected);
        std::shared_ptr<Artifact> buffer;
        if (editable)
            buffer = MarkdownBuffer::fromBytes("# Plan");
        else
            buffer = std::make_shared<ImageArtifact>(u"https://files.solmek.app/a.png"_s);
        ArtifactSource source = InlineSource{};
        // Only an address can carry a save URL, so the saveUrl column has no effect for an inline
        // source.
        if (!inlineSource)
            source = UrlSource{u"https://files.solmek.app/a"_s,
                               saveUrl ? std::optional(u"/documents/7/content"_s) : std::nullopt};
        // Markdown is passed as the format even with the image buffer, so the refusal in that row
        // has to come from the buffer itself.
        const OpenArtifact open(buffer, DocumentFormat::markdown, OpenArtifact::newId(), source, u"a"_s);
        QCOMPARE(open.canSaveToSource(), expected);
    }

    // Opening a media file starts it without any action; hiding the panel pauses a video only.
    void mediaArtifactsLoadAndPlayAtOnce()
    {
        FakePlayers players;
        // The factory must be in place before an artifact is constructed, because the constructor
        // already asks it for a player.
        MediaPlayerFactory::setInstance(&players);
        // Runs on a failed check too, since QVERIFY and QCOMPARE return from the slot. Locals die
        // in reverse order: first the artifacts, then this guard unregisters the factory, and only
        // then does the factory itself go.
        const auto restore = qScopeGuard([] { MediaPlayerFactory::setInstance(nullptr); });

        AudioArtifact audio(u"https://files.solmek.app/brief.mp3"_s);
        QCOMPARE(players.lastAudio->loadedUrl, QUrl(u"https://files.solmek.app/brief.mp3"_s));
        QVERIFY(!players.lastAudio->playing);
        // Stands in for the backend's report. The artifact reacts before the emit returns, so the
        // next line can check the result.
        Q_EMIT players.lastAudio->loaded();
        QVERIFY(players.lastAudio->playing);
        audio.onVisibilityChanged(false);
        QVERIFY(players.lastAudio->playing);

        VideoArtifact video(u"https://files.solmek.app/clip.mp4"_s);
        QSignalSpy videoSpy(&video, &Artifact::changed);
        QCOMPARE(players.videoUrl, QUrl(u"https://files.solmek.app/clip.mp4"_s));
        // The controller was created and initialised by the constructor alone, exactly once.
        QCOMPARE(players.lastVideo->initializations, 1);
        video.onVisibilityChanged(false); // not initialised yet: nothing to pause
        Q_EMIT players.lastVideo->initialized();
        QVERIFY(video.isInitialized());
        QVERIFY(players.lastVideo->playing);
        QCOMPARE(videoSpy.count(), 1);
        video.onVisibilityChanged(false);
        QVERIFY(!players.lastVideo->playing);
        // Showing the panel again does not resume a video that was paused by hiding it.
        video.onVisibilityChanged(true);
        QVERIFY(!players.lastVideo->playing);

        // Disposing releases the player, which ends its callbacks.
        video.dispose();
        // No event loop runs between the two lines, so dispose has to delete the controller at
        // once and not later.
        QVERIFY(players.lastVideo.isNull());
        QCOMPARE(video.controller(), nullptr);
    }

    void mediaLoadFailuresAreStatesNotThrows()
    {
        FakePlayers players;
        MediaPlayerFactory::setInstance(&players);
        const auto restore = qScopeGuard([] { MediaPlayerFactory::setInstance(nullptr); });
        AudioArtifact audio(u"https://files.solmek.app/missing.mp3"_s);
        QSignalSpy audioSpy(&audio, &Artifact::changed);
        // A failed load sets the error state and notifies once, so that a view can show it; no
        // exception leaves the artifact.
        Q_EMIT players.lastAudio->loadFailed(u"404"_s);
        QVERIFY(audio.hasError());
        QCOMPARE(audioSpy.count(), 1);
        VideoArtifact video(u"https://files.solmek.app/missing.mp4"_s);
        Q_EMIT players.lastVideo->initializationFailed(u"404"_s);
        QVERIFY(video.hasError());
        QVERIFY(!video.isInitialized());

        // Without an installed factory there is nothing to play with.
        MediaPlayerFactory::setInstance(nullptr);
        // The constructor finds no factory and goes straight to the error state, leaving player()
        // null. Callers have to allow for that.
        AudioArtifact orphan(u"https://files.solmek.app/a.mp3"_s);
        QVERIFY(orphan.hasError());
        QCOMPARE(orphan.player(), nullptr);
    }

    void everyOpeningHasAFreshId()
    {
        const QString a = OpenArtifact::newId();
        const QString b = OpenArtifact::newId();
        QVERIFY(a != b);
        // This also proves that the id can be parsed: fromString gives a null UUID for anything
        // else, and its version is not Random.
        QCOMPARE(QUuid::fromString(a).version(), QUuid::Random);
    }
};

int runFormatDetectionTest(int argc, char *argv[])
{
    // The result of qExec is passed on: 0 when all tests passed, non-zero otherwise.
    FormatDetectionTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_format_detection.moc"
