// The voice widgets without a conversation: the input area, the waveform's geometry and
// animation, and the voice recorder button on a fake recorder.
#include "fake_audio.h"
#include "features/voice/donut_waveform_painter.h"
#include "features/voice/elegant_waveform.h"
#include "features/voice/interaction_input_area.h"
#include "features/voice/voice_recorder_button.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "platform/media_backend.h"
#include "platform/media_module.h"
#include "platform/qt_audio_capture.h"
#include "platform/qt_speech_clip_player.h"
#include "platform/qt_voice_note_recorder.h"
#include "test_events.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

// Qt Test runs these private slots in declaration order, and a slot ending in _data supplies the
// rows for the slot it is named after. Nothing that runs earlier in this process may load the
// media module, because the last test asserts that it is still unloaded.
class VoiceWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- the input area ----

    void inputArea()
    {
        QStringList sent;
        int voices = 0;
        // The first callback counts requests for voice, the second collects sent text. Sending
        // from the bare field must pass no attachment list at all, which is different from passing
        // an empty one.
        InteractionInputArea area(
            u"Or type your message..."_s, false, [&] { ++voices; },
            [&](const QString &text, const std::optional<QList<Attachment>> &attachments) {
                QVERIFY(!attachments.has_value());
                sent << text;
            });
        area.resize(600, 200);
        area.show();
        QCOMPARE(area.field()->placeholderText(), u"Or type your message..."_s);

        // Blank text counts as no text: the button stays in speak mode, Return sends nothing, and
        // a click goes to the voice callback instead of the send callback.
        area.setText(u"   "_s);
        QCOMPARE(area.button()->mode(), SpeakSendButton::Mode::speak);
        QTest::keyClick(area.field(), Qt::Key_Return);
        QVERIFY(sent.isEmpty());
        QTest::mouseClick(area.button(), Qt::LeftButton);
        QCOMPARE(voices, 1);

        // Loading wins over the text in the field. Return must be ignored as well as the button
        // being disabled, and the typed text has to survive so that it can still be sent
        // afterwards.
        area.setText(u"Call the bank"_s);
        area.setLoading(true);
        QCOMPARE(area.button()->mode(), SpeakSendButton::Mode::loading);
        QVERIFY(!area.button()->isEnabled());
        QTest::keyClick(area.field(), Qt::Key_Return);
        QVERIFY(sent.isEmpty());
        QCOMPARE(area.text(), u"Call the bank"_s);

        // The text kept through loading is now sent by the same key. Sending empties the field,
        // and the empty field is what brings the button back to speak mode.
        area.setLoading(false);
        QCOMPARE(area.button()->mode(), SpeakSendButton::Mode::send);
        QTest::keyClick(area.field(), Qt::Key_Return);
        QCOMPARE(sent, QStringList{u"Call the bank"_s});
        QCOMPARE(area.text(), QString());
        QCOMPARE(area.button()->mode(), SpeakSendButton::Mode::speak);

        // Many lines grow the field up to 120 px, then it scrolls.
        const int oneLine = area.field()->height();
        // One line must stay below the cap, or the growth checked next could not show. Three lines
        // then have to be taller than one, and twenty lines must stop at exactly 120.
        QVERIFY(oneLine >= 44 && oneLine < 120);
        area.setText(u"a\nb\nc"_s);
        QVERIFY(area.field()->height() > oneLine);
        area.setText(QStringList(20, u"line"_s).join(u'\n'));
        QCOMPARE(area.field()->height(), 120);
    }

    // ---- the waveform ----

    void waveformGeometry()
    {
        // For a 1000 by 500 area the outer radius is 200, which is 0.4 of the shorter side. Ring 0
        // then lies at 80, again 0.4 of that radius, and ring 11 lies on the outer radius itself.
        const double outer = DonutWaveformPainter::outerRadius(QSizeF(1000, 500));
        QCOMPARE(outer, 200.0);
        const auto inner = DonutWaveformPainter::ring(0, outer);
        const auto last = DonutWaveformPainter::ring(11, outer);
        // Opacity and star size are equal at both ends, so the rings fade in from the inside and
        // out again towards the edge, with the peak near the middle.
        QVERIFY(qFuzzyCompare(inner.opacity, 0.3) && qFuzzyCompare(last.opacity, 0.3));
        QVERIFY(qFuzzyCompare(inner.starSize, 2.2) && qFuzzyCompare(last.starSize, 2.2));
        QVERIFY(qFuzzyCompare(inner.radius, 80.0) && qFuzzyCompare(last.radius, 200.0));
        QCOMPARE(inner.direction, 1);
        QCOMPARE(DonutWaveformPainter::ring(1, outer).direction, -1);
        for (int i = 0; i < DonutWaveformPainter::kRings; ++i)
            QCOMPARE(DonutWaveformPainter::ring(i, outer).glows, i >= 2 && i <= 9);
        const auto middle = DonutWaveformPainter::ring(5, outer);
        // The expected values fit half a sine wave over rings 0 to 11: sin(5π/11) is about 0.99,
        // so 0.3 + 0.5 × 0.99 gives about 0.79 and 2.2 + 0.8 × 0.99 gives about 2.99.
        QVERIFY(qAbs(middle.opacity - 0.79) < 0.01);
        QVERIFY(qAbs(middle.starSize - 2.99) < 0.01);
        // At rest the first star of the innermost ring stands at angle 0.
        const QPointF start = DonutWaveformPainter::starCentre(QSizeF(1000, 500), 0, 0, 0.0);
        // The centre of the area is (500, 250), and angle 0 points along the positive x axis, so
        // the ring's radius of 80 is added to x alone.
        QCOMPARE(start, QPointF(500 + 80, 250));
        // Eight points make a four-pointed star, with tips and notches taking turns. For size 2,
        // point 0 is a tip at (2, 0), point 2 is the tip a quarter turn on at y = 2, and point 1
        // is a notch 0.8 from the centre, 0.4 of the size.
        const QList<QPointF> outline = DonutWaveformPainter::starOutline(2.0);
        QCOMPARE(outline.size(), 8);
        QCOMPARE(outline[0], QPointF(2.0, 0));
        QVERIFY(qAbs(outline[2].y() - 2.0) < 1e-9 && qAbs(std::hypot(outline[1].x(), outline[1].y()) - 0.8) < 1e-9);
    }

    void waveformAnimation()
    {
        // An inactive waveform rests at rotation 0 with the monogram slightly shrunk to 0.96. A
        // pulse value of 0.5 enlarges it to 1.02.
        ElegantWaveform still(false);
        QCOMPARE(still.rotationValue(), 0.0);
        QVERIFY(qFuzzyCompare(ElegantWaveform::monogramScale(still.pulseValue()), 0.96));
        QVERIFY(qFuzzyCompare(ElegantWaveform::monogramScale(0.5), 1.02));

        // The animation needs a running event loop, which qWaitFor provides while it polls.
        ElegantWaveform live(true);
        live.resize(400, 400);
        live.show();
        QVERIFY(QTest::qWaitFor([&] { return live.rotationValue() > 0.005; }));
        // Deactivating freezes the rotation where it is and does not reset it. Draining events
        // gives a leftover animation tick the chance to move it before the comparison, and
        // reactivating must carry on past the stored angle.
        live.setActive(false);
        const double stoppedAt = live.rotationValue();
        drainEvents();
        QCOMPARE(live.rotationValue(), stoppedAt);
        live.setActive(true);
        QVERIFY(QTest::qWaitFor([&] { return live.rotationValue() > stoppedAt; }));
        // A frame renders.
        QImage frame(400, 400, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has uninitialised pixels, so without this fill the alpha scan could succeed
        // on leftover memory.
        frame.fill(Qt::transparent);
        live.render(&frame);
        // Both loops test the flag, so the scan ends at the first pixel that is not fully
        // transparent.
        bool drawn = false;
        for (int y = 0; y < frame.height() && !drawn; ++y)
            for (int x = 0; x < frame.width() && !drawn; ++x)
                drawn = frame.pixelColor(x, y).alpha() > 0;
        QVERIFY(drawn);
    }

    // ---- the voice recorder button ----

    void formatDuration_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << u"00:00"_s;
        QTest::newRow("65 s") << qint64(65000) << u"01:05"_s;
        // Hours are dropped, not carried into the minutes: 61 × 60000 ms is 61 minutes, and 61 mod
        // 60 leaves 01:00.
        QTest::newRow("61 min, minutes of the hour") << qint64(61 * 60000) << u"01:00"_s;
        // Part seconds are cut, not rounded: 3599999 ms is 3599.999 s, which shows as 59:59 and
        // does not roll over.
        QTest::newRow("59:59") << qint64(3599999) << u"59:59"_s;
    }

    void formatDuration()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(VoiceRecorderButton::formatDuration(ms), text);
    }

    // Record, the ticker, Stop twice hands over one file; the file exists and is the owner's.
    void voiceNoteStop()
    {
        auto recorder = std::make_unique<FakeVoiceNoteRecorder>();
        // The button takes ownership of the recorder, so this raw pointer is kept to steer and
        // inspect it and is valid only while the button holds it.
        FakeVoiceNoteRecorder *fake = recorder.get();
        QList<QPair<QString, qint64>> recorded;
        int cancels = 0;
        VoiceRecorderButton button(
            std::move(recorder), [&](const QString &path, qint64 ms) { recorded << qMakePair(path, ms); },
            [&] { ++cancels; });
        button.show();
        QVERIFY(button.recordButton()->isVisible());
        QCOMPARE(button.recordButton()->text(), u"Record voice note"_s);
        QTest::mouseClick(button.recordButton(), Qt::LeftButton);
        // Starting is asynchronous. The path and configuration are read only after isRecording()
        // turns true, when the recorder has been given them.
        QVERIFY(QTest::qWaitFor([&] { return button.isRecording(); }));
        QVERIFY(!button.recordButton()->isVisible());
        QVERIFY(button.stopButton()->isVisible() && button.cancelButton()->isVisible());
        // The button chooses the file itself: directly in the temporary directory, named
        // voice_note_ plus digits, with the ending m4a.
        const QString path = fake->path.value();
        QVERIFY(QFileInfo(path).fileName().contains(QRegularExpression(u"^voice_note_\\d+\\.m4a$"_s)));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        const VoiceNoteConfig config = fake->config.value();
        QCOMPARE(config.bitRate, 128000);
        QCOMPARE(config.sampleRate, 44100);
        QCOMPARE(config.channelCount, 1);
        QVERIFY(!config.autoGain && !config.echoCancel && !config.noiseSuppress);
        QCOMPARE(button.elapsedText(), u"00:00"_s);
        // This waits on the real clock, for up to three seconds. The later check that the note
        // lasted at least 1000 ms relies on the ticker having reached one second here.
        QVERIFY(QTest::qWaitFor([&] { return button.elapsedText() == u"00:01"_s; }, 3000));

        // The second press finds the button busy with the first.
        fake->stopDelayMs = 100;
        QTest::mouseClick(button.stopButton(), Qt::LeftButton);
        QVERIFY(button.isBusy());
        QVERIFY(!button.stopButton()->isEnabled() && !button.cancelButton()->isEnabled());
        // The Stop button is disabled by now, so a click would not get through. Calling stop()
        // directly tests the guard inside the method, and the single stop counted below shows that
        // this call did not reach the recorder.
        auto second = button.stop();
        QCoro::waitFor(std::move(second));
        QVERIFY(QTest::qWaitFor([&] { return !button.isRecording(); }));
        fake->stopDelayMs = 0;
        // A second handover arriving late would be delivered here, before the count is compared.
        drainEvents();
        QCOMPARE(recorded.size(), 1);
        QCOMPARE(recorded[0].first, path);
        QVERIFY(recorded[0].second >= 1000);
        QVERIFY(QFile::exists(path));
        QCOMPARE(fake->stops, 1);
        QCOMPARE(cancels, 0);
        QVERIFY(button.recordButton()->isVisible());
        QCOMPARE(button.elapsedText(), u"00:00"_s);
        QFile::remove(path);

        // A file gone after the stop is not handed over.
        fake->discardOnStop = true;
        QTest::mouseClick(button.recordButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return button.isRecording(); }));
        QTest::mouseClick(button.stopButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return !button.isRecording(); }));
        QCOMPARE(recorded.size(), 1);
    }

    void voiceNoteCancel()
    {
        auto recorder = std::make_unique<FakeVoiceNoteRecorder>();
        FakeVoiceNoteRecorder *fake = recorder.get();
        int recorded = 0;
        int cancels = 0;
        VoiceRecorderButton button(
            std::move(recorder), [&](const QString &, qint64) { ++recorded; }, [&] { ++cancels; });
        button.show();
        QTest::mouseClick(button.recordButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return button.isRecording(); }));
        const QString path = fake->path.value();
        QVERIFY(QFile::exists(path));
        fake->failStop = true; // a recorder that fails to stop still loses the note
        QTest::mouseClick(button.cancelButton(), Qt::LeftButton);
        // The cancel callback comes at the end of an asynchronous stop, so the test waits for it.
        // It must come even though the stop fails, and the file must be gone by then.
        QVERIFY(QTest::qWaitFor([&] { return cancels == 1; }));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(recorded, 0);
        QVERIFY(!button.isRecording());

        // Leaving while recording deletes the unfinished file.
        fake->failStop = false;
        auto second = std::make_unique<FakeVoiceNoteRecorder>();
        FakeVoiceNoteRecorder *secondFake = second.get();
        // This button lives on the heap so that it can be destroyed in the middle of a recording.
        auto *leaving = new VoiceRecorderButton(
            std::move(second), [](const QString &, qint64) {}, [] {});
        leaving->show();
        QTest::mouseClick(leaving->recordButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return leaving->isRecording(); }));
        // Copied before the delete, because the recorder belongs to the button and must not be
        // touched through secondFake afterwards. The file may disappear a little later than the
        // button, hence the wait.
        const QString unfinished = secondFake->path.value();
        delete leaving;
        QVERIFY(QTest::qWaitFor([&] { return !QFile::exists(unfinished); }));
    }

    void voiceNoteStartFailures_data()
    {
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<QString>("error");
        QTest::newRow("microphone off") << false
                                        << u"Microphone is off. Turn it on in Settings to record a voice note."_s;
        QTest::newRow("no encoder") << true << u"Could not start recording. Please try again."_s;
    }

    void voiceNoteStartFailures()
    {
        QFETCH(bool, permitted);
        QFETCH(QString, error);
        auto recorder = std::make_unique<FakeVoiceNoteRecorder>();
        FakeVoiceNoteRecorder *fake = recorder.get();
        fake->permitted = permitted;
        // Each row hits one cause. Without permission the start is not set to fail, so the refusal
        // itself must give the message; with permission the start fails instead.
        fake->failStart = permitted;
        VoiceRecorderButton button(
            std::move(recorder), [](const QString &, qint64) {}, [] {});
        button.show();
        QTest::mouseClick(button.recordButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return button.errorText().has_value(); }));
        QCOMPARE(*button.errorText(), error);
        QVERIFY(!button.isRecording());
        QVERIFY(button.recordButton()->isEnabled());
        // The same button must recover: with the cause removed, a second press starts recording
        // and clears the old error text.
        fake->permitted = true;
        fake->failStart = false;
        QTest::mouseClick(button.recordButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return button.isRecording(); }));
        QVERIFY(!button.errorText().has_value());
        const QString path = fake->path.value();
        // Running the cancel task to its end makes it certain that the deletion has been attempted
        // before the file is looked for.
        auto cancelling = button.cancel();
        QCoro::waitFor(std::move(cancelling));
        QVERIFY(!QFile::exists(path));
    }

    // The platform's recorder, capture and clip player load the media module on first use; a
    // module that cannot load (or a machine without an input) is the "microphone off" path,
    // never a crash. Without the module first: once loaded it stays.
    void mediaAdaptersWithoutAnInput_data()
    {
        QTest::addColumn<bool>("moduleThere");
        QTest::newRow("no media module") << false;
        QTest::newRow("the media module") << true;
    }
    void mediaAdaptersWithoutAnInput()
    {
        QFETCH(bool, moduleThere);
        QTemporaryDir empty;
        // An empty temporary directory stands for an installation without the module.
        MediaModule::setModuleDirectory(moduleThere ? QStringLiteral(SOLMEK_MODULE_DIR) : empty.path());
        // The guard puts the real directory back on every way out, including the early returns
        // that QVERIFY and QSKIP make.
        const auto restore = qScopeGuard([] { MediaModule::setModuleDirectory(QStringLiteral(SOLMEK_MODULE_DIR)); });
        // Nothing is loaded by making the adapters.
        auto capture = std::make_unique<QtAudioCapture>();
        auto clips = std::make_unique<QtSpeechClipPlayer>();
        VoiceRecorderButton button(
            std::make_unique<QtVoiceNoteRecorder>(), [](const QString &, qint64) {}, [] {});
        button.show();
        QVERIFY(!MediaModule::isLoaded());
        QString error;
        // This call is what triggers the load. It must give a backend exactly when the row says
        // the module is there, and the error must otherwise name the module.
        MediaBackend *media = MediaModule::backend(&error);
        QCOMPARE(media != nullptr, moduleThere);
        if (!moduleThere)
            QVERIFY2(error.contains(u"solmek_media"_s), qPrintable(error));
        // With a real input the recorder could start, so the failure expected below would not
        // occur. The first row has no backend and goes on regardless.
        if (media && media->hasAudioInput())
            QSKIP("this machine has an audio input");

        // Both rows must end in the same message: a missing module and a missing input look alike
        // to the user.
        QTest::mouseClick(button.recordButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return button.errorText().has_value(); }));
        QCOMPARE(*button.errorText(), u"Microphone is off. Turn it on in Settings to record a voice note."_s);
        QVERIFY(!button.isRecording());

        // Dictation's start finds no input either.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, capture->start(AudioCaptureConfig{}));
        // Stopping after the failed start, and playing or stopping a player that was given no
        // clip, must return quietly; an exception here would fail the test.
        capture->stop();
        clips->play();
        clips->stop();
    }
};

// Called from main() in tst_voice_main.cpp, which must already have created the QApplication that
// these widgets need. The result is non-zero when a test fails.
int runVoiceWidgetsTest(int argc, char *argv[])
{
    VoiceWidgetsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_voice_widgets.moc"
