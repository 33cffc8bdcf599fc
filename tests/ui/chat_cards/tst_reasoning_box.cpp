// The reasoning box of an assistant answer: its shapes, the live trail, sources, the status
// line and its animations.
#include "test_events.h"
#include "test_widgets.h"

#include "features/chat/chat_card_style.h"
#include "features/chat/reasoning_box.h"
#include "features/chat/shimmer_text.h"
#include "kit/kit_button.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPaintEngine>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

using OptText = std::optional<QString>;
using Steps = QList<int>;
Q_DECLARE_METATYPE(ReasoningBox::Inputs)

namespace {

QJsonObject step(int n, const QString &icon = u"search"_s)
{
    return {{u"message"_s, u"Step %1"_s.arg(n)}, {u"icon"_s, icon}};
}

QJsonObject source(int n, OptText state = u"done"_s)
{
    QJsonObject s{{u"label"_s, u"Source %1"_s.arg(n)}, {u"title"_s, u"Title %1"_s.arg(n)}};
    if (state)
        s.insert(u"state"_s, *state);
    return s;
}

ReasoningBox::Inputs reasoning(int steps, int sources, bool live, OptText status = {}, OptText duration = {},
                               const QString &text = {})
{
    ReasoningBox::Inputs in;
    for (int i = 1; i <= steps; ++i)
        in.reasoningSteps << step(i);
    for (int i = 1; i <= sources; ++i)
        in.toolProgressSources << source(i);
    in.isStreaming = live;
    in.hasContent = !live;
    in.statusMessage = std::move(status);
    in.thinkingDurationLabel = std::move(duration);
    in.reasoning = text;
    return in;
}

// The step rows of the box that are shown, by their text.
QStringList stepRows(QWidget *box)
{
    QStringList out;
    for (TickedWidget *w : box->findChildren<TickedWidget *>())
        if (w->isVisibleTo(box) && !qobject_cast<ShimmerText *>(w) && w->accessibleName().startsWith(u"Step"_s))
            out << w->accessibleName();
    return out;
}

QStringList animatingParts(QWidget *box)
{
    QStringList out;
    for (TickedWidget *w : box->findChildren<TickedWidget *>())
        if (w->isAnimating() && ShimmerTicker::instance().isSubscribed(w))
            out << (w->accessibleName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                  : w->accessibleName());
    return out;
}

// Counts the paint events a widget and its children receive.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *root)
    {
        root->installEventFilter(this);
        for (QWidget *w : root->findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Paints nothing; keeps the pen of every text drawn, with the text.
class TextInkEngine : public QPaintEngine {
public:
    QList<QPair<QString, QColor>> texts;
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen().color();
    }
    // Everything but text is dropped (the defaults would call each other round).
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawEllipse(const QRect &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawPoints(const QPoint *, int) override {}
    void drawTextItem(const QPointF &, const QTextItem &item) override { texts.append({item.text(), m_pen}); }
    Type type() const override { return QPaintEngine::User; }

private:
    QColor m_pen;
};

class TextInkDevice : public QPaintDevice {
public:
    explicit TextInkDevice(QSize size) : m_size(size) {}
    mutable TextInkEngine engine;
    QPaintEngine *paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 960;
        case PdmHeightMM: return m_size.height() * 254 / 960;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        default: return 32;
        }
    }

private:
    QSize m_size;
};

} // namespace

class ReasoningBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { AppFonts::ensureLoaded(); }

    void reasoningShapes_data()
    {
        QTest::addColumn<ReasoningBox::Inputs>("inputs");
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("expandable");
        QTest::addColumn<Steps>("trail");
        QTest::addColumn<Steps>("trailOpened");
        using S = ReasoningBox::Shape;
        QTest::newRow("nothing to show") << reasoning(0, 0, false) << int(S::none) << u"Thought for a moment"_s << false
                                         << Steps{} << Steps{};
        QTest::newRow("finished with only a duration")
            << reasoning(0, 0, false, {}, u"Thought for 12s"_s) << int(S::full) << u"Thought for 12s"_s << false
            << Steps{} << Steps{};
        QTest::newRow("finished with steps, no duration")
            << reasoning(2, 0, false) << int(S::full) << u"Thought for a moment"_s << true << Steps{} << Steps{};
        QTest::newRow("finished with only sources") << reasoning(0, 1, false, {}, u"Thought for 2m"_s) << int(S::full)
                                                    << u"Thought for 2m"_s << true << Steps{} << Steps{};
        QTest::newRow("live, nothing yet")
            << reasoning(0, 0, true) << int(S::full) << u"Thinking"_s << false << Steps{} << Steps{};
        QTest::newRow("live, one step") << reasoning(1, 0, true) << int(S::full) << u"Step 1"_s << false << Steps{}
                                        << Steps{};
        QTest::newRow("live, four steps: every completed one")
            << reasoning(4, 0, true) << int(S::full) << u"Step 4"_s << false << Steps{0, 1, 2} << Steps{0, 1, 2};
        QTest::newRow("live, five steps: the last three")
            << reasoning(5, 0, true) << int(S::full) << u"Step 5"_s << true << Steps{1, 2, 3} << Steps{0, 1, 2, 3};
        QTest::newRow("live, six steps") << reasoning(6, 0, true) << int(S::full) << u"Step 6"_s << true
                                         << Steps{2, 3, 4} << Steps{0, 1, 2, 3, 4};
        QTest::newRow("the status line names the capsule")
            << reasoning(3, 2, true, u"Reading your bookings"_s) << int(S::full) << u"Reading your bookings"_s << false
            << Steps{0, 1} << Steps{0, 1};
        QTest::newRow("an empty status line does not")
            << reasoning(3, 0, true, u""_s) << int(S::full) << u"Step 3"_s << false << Steps{0, 1} << Steps{0, 1};
        QTest::newRow("live status alone: the minimal line")
            << reasoning(0, 0, true, u"Reading your bookings"_s) << int(S::statusLine) << u"Reading your bookings"_s
            << false << Steps{} << Steps{};
        QTest::newRow("settled status alone: the minimal line")
            << reasoning(0, 0, false, u"Reading your bookings"_s) << int(S::statusLine) << u"Reading your bookings"_s
            << false << Steps{} << Steps{};
        ReasoningBox::Inputs blankLast = reasoning(2, 0, true);
        blankLast.reasoningSteps.last().insert(u"message"_s, u"   "_s);
        QTest::newRow("a blank last step reads Thinking")
            << blankLast << int(S::full) << u"Thinking"_s << false << Steps{0} << Steps{0};
        ReasoningBox::Inputs answering = reasoning(6, 0, true);
        answering.hasContent = true;
        QTest::newRow("streaming with answer text is settled")
            << answering << int(S::full) << u"Thought for a moment"_s << true << Steps{} << Steps{};
    }
    void reasoningShapes()
    {
        QFETCH(ReasoningBox::Inputs, inputs);
        QFETCH(int, shape);
        QFETCH(QString, label);
        QFETCH(bool, expandable);
        QFETCH(Steps, trail);
        QFETCH(Steps, trailOpened);
        QCOMPARE(int(ReasoningBox::shapeFor(inputs)), shape);
        QCOMPARE(ReasoningBox::capsuleLabelFor(inputs), label);
        QCOMPARE(ReasoningBox::expandableFor(inputs), expandable);
        if (inputs.isLive()) {
            QCOMPARE(ReasoningBox::trailStepsFor(inputs, false), trail);
            QCOMPARE(ReasoningBox::trailStepsFor(inputs, true), trailOpened);
        }
    }

    void reasoningReadsTheMessage_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("live");
        QTest::newRow("a minute and a quarter") << uR"({"thinkingDuration":75000})"_s << u"Done."_s
                                                << int(Status::active) << u"Thought for 1m 15s"_s << false;
        QTest::newRow("no duration") << u"{}"_s << u"Done."_s << int(Status::active) << u"Thought for a moment"_s
                                     << false;
        QTest::newRow("pending without text")
            << uR"({"reasoningSteps":[{"message":"Checking the rota","icon":"team"}]})"_s << QString()
            << int(Status::pending) << u"Checking the rota"_s << true;
        QTest::newRow("a step that is no object reads as none")
            << uR"({"reasoningSteps":[3]})"_s << QString() << int(Status::pending) << u"Thinking"_s << true;
    }
    void reasoningReadsTheMessage()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, content);
        QFETCH(int, status);
        QFETCH(QString, label);
        QFETCH(bool, live);
        Message m;
        m.content = content;
        m.status = Status(status);
        m.metadata = QJsonDocument::fromJson(metadata.toUtf8()).object();
        const auto inputs = ReasoningBox::Inputs::fromMessage(m);
        QCOMPARE(inputs.isLive(), live);
        QCOMPARE(ReasoningBox::capsuleLabelFor(inputs), label);
        // A finished answer without any reasoning data shows nothing at all.
        ReasoningBox box(inputs);
        QCOMPARE(box.capsule() != nullptr, ReasoningBox::shapeFor(inputs) != ReasoningBox::Shape::none);
        if (box.capsule())
            QCOMPARE(test::accessible(box.capsule())->text(QAccessible::Name), label);
    }

    // Six live steps: steps 3 to 5 under the capsule naming step 6; a tap shows 1 to 5. The
    // opening survives the answer's arrival, and then lists all six.
    void liveTrailOpensAndSettles()
    {
        ReasoningBox box(reasoning(6, 0, true));
        box.show();
        QCOMPARE(stepRows(&box), (QStringList{u"Step 3"_s, u"Step 4"_s, u"Step 5"_s}));
        QVERIFY(box.capsule()->isCheckable());
        QVERIFY(!test::accessible(box.capsule())->state().checked);
        box.capsule()->click();
        QVERIFY(box.isExpanded());
        QCOMPARE(stepRows(&box), (QStringList{u"Step 1"_s, u"Step 2"_s, u"Step 3"_s, u"Step 4"_s, u"Step 5"_s}));
        QVERIFY(test::accessible(box.capsule())->state().checked);

        box.setInputs(reasoning(6, 0, false, {}, u"Thought for 1m 15s"_s));
        QVERIFY(box.isExpanded());
        QCOMPARE(test::accessible(box.capsule())->text(QAccessible::Name), u"Thought for 1m 15s"_s);
        QCOMPARE(stepRows(&box),
                 (QStringList{u"Step 1"_s, u"Step 2"_s, u"Step 3"_s, u"Step 4"_s, u"Step 5"_s, u"Step 6"_s}));
        QVERIFY(animatingParts(&box).isEmpty());
        box.capsule()->click();
        QVERIFY(stepRows(&box).isEmpty());
    }

    // The opened steps are drawn in ink that reads on the page: 4.5:1 at least.
    void stepsReadOnThePage()
    {
        AppTheme::applyDarkMode(false);
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *box = new ReasoningBox(reasoning(3, 0, false, {}, u"Thought for 12s"_s), &page);
        layout->addWidget(box);
        page.resize(480, 400);
        page.show();
        box->capsule()->click();
        QCOMPARE(stepRows(box), (QStringList{u"Step 1"_s, u"Step 2"_s, u"Step 3"_s}));
        QTRY_VERIFY(animatingParts(box).isEmpty());
        TextInkDevice device(page.size());
        page.render(&device);
        const QColor surface = AppTheme::bg(&page);
        int steps = 0;
        for (const auto &[text, ink] : std::as_const(device.engine.texts)) {
            if (!text.startsWith(u"Step"_s))
                continue;
            ++steps;
            const qreal ratio = contrastRatio(blendOver(ink, surface), surface);
            QVERIFY2(ratio >= 4.5, qPrintable(u"%1 in %2: %3:1"_s.arg(text, ink.name(QColor::HexArgb)).arg(ratio)));
        }
        QCOMPARE(steps, 3);
    }

    // Thinking with nothing yet: the shimmering "Thinking", the breathing monogram and the
    // spinner are what moves; once answer text arrives nothing does.
    void liveBoxMovesAndSettledBoxIsStill()
    {
        ReasoningBox box(reasoning(0, 0, true));
        box.show();
        const QStringList moving = animatingParts(&box);
        QVERIFY2(moving.contains(u"Thinking"_s), qPrintable(moving.join(u',')));
        // The shimmer, the monogram and the spinner.
        QCOMPARE(moving.size(), 3);
        ReasoningBox::Inputs answered = reasoning(0, 0, true);
        answered.hasContent = true;
        box.setInputs(answered);
        QVERIFY(animatingParts(&box).isEmpty());
        QVERIFY(box.findChildren<ShimmerText *>().isEmpty());
    }

    // A new step animates in; the rows already shown stay put.
    void onlyNewStepsEnter()
    {
        ReasoningBox box(reasoning(4, 0, true));
        box.show();
        QCOMPARE(stepRows(&box), (QStringList{u"Step 1"_s, u"Step 2"_s, u"Step 3"_s}));
        QTRY_VERIFY(!animatingParts(&box).contains(u"Step 3"_s));
        box.toggleExpanded();
        box.setInputs(reasoning(5, 0, true));
        QCOMPARE(stepRows(&box), (QStringList{u"Step 1"_s, u"Step 2"_s, u"Step 3"_s, u"Step 4"_s}));
        const QStringList animating = animatingParts(&box);
        QVERIFY2(animating.contains(u"Step 4"_s), qPrintable(animating.join(u',')));
        for (const QString &old : {u"Step 1"_s, u"Step 2"_s, u"Step 3"_s})
            QVERIFY2(!animating.contains(old), qPrintable(animating.join(u',')));
    }

    // Nine live sources: six chips and "+3", which opens the box and leaves the chips at six.
    void sourceChipsOverflow()
    {
        ReasoningBox box(reasoning(0, 9, true));
        box.show();
        const auto chips = [&] {
            QStringList out;
            for (const QString &t : readTexts(&box))
                if (t.startsWith(u"Source"_s))
                    out << t;
            return out;
        };
        const QStringList six{u"Source 1"_s, u"Source 2"_s, u"Source 3"_s, u"Source 4"_s, u"Source 5"_s, u"Source 6"_s};
        QCOMPARE(chips(), six);
        auto *overflow = test::childWithText<KitButton>(&box, QString());
        for (KitButton *b : box.findChildren<KitButton *>())
            if (b->accessibleName() == u"+3")
                overflow = b;
        QVERIFY(overflow && overflow->accessibleName() == u"+3");
        overflow->click();
        QVERIFY(box.isExpanded());
        QCOMPARE(chips(), six);
    }

    void sourcesHeader_data()
    {
        QTest::addColumn<QList<OptText>>("states");
        QTest::addColumn<QString>("header");
        QTest::newRow("in flight, unlisted, none")
            << QList<OptText>{u"fetching"_s, u"cached"_s, std::nullopt} << u"Working on 3 sources (2/3)"_s;
        QTest::newRow("one read") << QList<OptText>{u"done"_s} << u"Read 1 source"_s;
        QTest::newRow("four, one failed")
            << QList<OptText>{u"done"_s, u"failed"_s, u"done"_s, std::nullopt} << u"Read 4 sources"_s;
        QTest::newRow("every in-flight word")
            << QList<OptText>{u"querying"_s, u"planning"_s, u"sending"_s, u"analyzing"_s}
            << u"Working on 4 sources (0/4)"_s;
        QTest::newRow("one in flight") << QList<OptText>{u"fetching"_s} << u"Working on 1 source (0/1)"_s;
    }
    void sourcesHeader()
    {
        QFETCH(QList<OptText>, states);
        QFETCH(QString, header);
        ReasoningBox::Inputs in = reasoning(0, 0, false);
        for (qsizetype i = 0; i < states.size(); ++i)
            in.toolProgressSources << source(int(i) + 1, states.at(i));
        QCOMPARE(ReasoningBox::sourcesHeader(in.toolProgressSources), header);
        // Opened, the header and a row per source read as text; a row without a state is drawn in flight.
        ReasoningBox box(in);
        box.show();
        box.toggleExpanded();
        const QStringList texts = readTexts(&box);
        QVERIFY2(texts.contains(header), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"Source 1 Title 1"_s));
        QCOMPARE(ReasoningBox::sourceState(source(1, std::nullopt)), ReasoningBox::SourceState::inFlight);
    }

    void sourceStates_data()
    {
        QTest::addColumn<OptText>("state");
        QTest::addColumn<int>("drawn");
        using S = ReasoningBox::SourceState;
        QTest::newRow("fetching") << OptText(u"fetching"_s) << int(S::inFlight);
        QTest::newRow("analyzing") << OptText(u"analyzing"_s) << int(S::inFlight);
        QTest::newRow("none") << OptText() << int(S::inFlight);
        QTest::newRow("failed") << OptText(u"failed"_s) << int(S::failed);
        QTest::newRow("done") << OptText(u"done"_s) << int(S::done);
        QTest::newRow("unlisted") << OptText(u"Fetching"_s) << int(S::done);
    }
    void sourceStates()
    {
        QFETCH(OptText, state);
        QFETCH(int, drawn);
        QCOMPARE(int(ReasoningBox::sourceState(source(1, state))), drawn);
    }

    void stepGlyphs_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<uint>("glyph");
        QTest::newRow("thinking") << u"thinking"_s << 58386u;
        QTest::newRow("calendar") << u"calendar"_s << 57443u;
        QTest::newRow("search") << u"search"_s << 57681u;
        QTest::newRow("analytics") << u"analytics"_s << 58019u;
        QTest::newRow("social") << u"social"_s << 57583u;
        QTest::newRow("task") << u"task"_s << 58563u;
        QTest::newRow("profile") << u"profile"_s << 58465u;
        QTest::newRow("contact") << u"contact"_s << 57622u;
        QTest::newRow("team") << u"team"_s << 57764u;
        QTest::newRow("news") << u"news"_s << 58184u;
        QTest::newRow("post") << u"post"_s << 57682u;
        QTest::newRow("settings") << u"settings"_s << 57684u;
        QTest::newRow("unlisted") << u"rocket"_s << 57684u;
        QTest::newRow("missing") << QString() << 57684u;
    }
    void stepGlyphs()
    {
        QFETCH(QString, key);
        QFETCH(uint, glyph);
        QCOMPARE(uint(ReasoningBox::stepGlyph(key)), glyph);
    }

    // Opened without steps, each non-blank line is a bullet and the text follows again whole.
    void reasoningTextShowsTwice()
    {
        const QString text = u"Tuesdays are quiet.\n\n   \nReviews mention slow service."_s;
        ReasoningBox box(reasoning(0, 0, false, {}, {}, text));
        box.show();
        QVERIFY(box.isExpandable());
        QVERIFY(shownTexts(&box).size() == 1); // the capsule's label alone
        box.toggleExpanded();
        const QStringList texts = shownTexts(&box);
        QCOMPARE(texts, (QStringList{u"Thought for a moment"_s, u"Tuesdays are quiet."_s,
                                     u"Reviews mention slow service."_s, text}));
        QCOMPARE(box.findChildren<ElidedText *>().last()->maxLines(), 8);
    }

    // The minimal line shows the status while live, then the duration.
    void statusLineSettlesOnTheDuration()
    {
        ReasoningBox box(reasoning(0, 0, true, u"Reading your bookings"_s));
        box.show();
        QVERIFY(!box.capsule());
        QCOMPARE(box.findChildren<ShimmerText *>().size(), 1);
        QCOMPARE(box.findChildren<ShimmerText *>().at(0)->text(), u"Reading your bookings"_s);
        box.setInputs(reasoning(0, 0, false, u"Reading your bookings"_s, u"Thought for 12s"_s));
        QVERIFY(box.findChildren<ShimmerText *>().isEmpty());
        QCOMPARE(shownTexts(&box), QStringList{u"Thought for 12s"_s});
        box.setInputs(reasoning(0, 0, false, u"Reading your bookings"_s));
        QCOMPARE(shownTexts(&box), QStringList{u"Thought for a moment"_s});
    }

    // The shared ticker runs only while a live box is shown, and its frames repaint only that box.
    void tickerRunsOnlyForAShownLiveBox()
    {
        auto &ticker = ShimmerTicker::instance();
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *settled = new ReasoningBox(reasoning(3, 2, false, {}, u"Thought for 12s"_s), &window);
        column->addWidget(settled);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!ticker.isRunning());

        auto *live = new ReasoningBox(reasoning(6, 9, true), &window);
        column->addWidget(live);
        live->show();
        QVERIFY(ticker.isRunning());
        test::drainEvents();
        PaintCounter settledPaints(settled);
        auto *shimmer = live->findChild<ShimmerText *>();
        QVERIFY(shimmer);
        PaintCounter livePaints(shimmer);
        QTRY_VERIFY(livePaints.count >= 3);
        QCOMPARE(settledPaints.count, 0);

        live->hide();
        QVERIFY(!ticker.isRunning());
        live->show();
        QVERIFY(ticker.isRunning());
        live->setInputs(reasoning(6, 9, false));
        QVERIFY(!ticker.isRunning());
        live->setInputs(reasoning(6, 9, true));
        QVERIFY(ticker.isRunning());
        delete live;
        QVERIFY(!ticker.isRunning());
    }

    void animationCurves_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<double>("band");
        QTest::addColumn<double>("breath");
        QTest::addColumn<double>("pulse");
        // Ease-in-out: 4x^3 below the middle, 1 - (2 - 2x)^3 / 2 above it.
        QTest::newRow("start") << qint64(0) << -0.5 << 0.3 << 0.4;
        QTest::newRow("400 ms") << qint64(400) << 0.0 << 0.3 + 0.7 * 0.256 << 0.7;
        QTest::newRow("800 ms") << qint64(800) << 0.5 << 0.3 + 0.7 * 0.968 << 1.0;
        QTest::newRow("1 s: breathed in") << qint64(1000) << 0.75 << 1.0 << 0.4 + 0.6 * 0.9375;
        QTest::newRow("1.6 s: the next sweep") << qint64(1600) << -0.5 << 0.3 + 0.7 * 0.256 << 0.4;
        QTest::newRow("2 s: breathed out") << qint64(2000) << 0.0 << 0.3 << 0.7;
    }
    void animationCurves()
    {
        QFETCH(qint64, ms);
        QFETCH(double, band);
        QFETCH(double, breath);
        QFETCH(double, pulse);
        QVERIFY(qAbs(ShimmerText::bandValue(ms) - band) < 1e-9);
        QVERIFY2(qAbs(ReasoningBox::breathingOpacity(ms) - breath) < 1e-6,
                 qPrintable(QString::number(ReasoningBox::breathingOpacity(ms))));
        QVERIFY2(qAbs(ReasoningBox::pulseOpacity(ms) - pulse) < 1e-6,
                 qPrintable(QString::number(ReasoningBox::pulseOpacity(ms))));
    }

    // The lighter band sits at the box's alignment value v, drawn from v - 1 to v + 1.
    void shimmerBandSweepsLeftToRight()
    {
        const QRectF box(10, 0, 200, 20);
        const QColor base(60, 60, 60);
        const QLinearGradient start = ShimmerText::gradient(box, -0.5, base);
        const QLinearGradient end = ShimmerText::gradient(box, 1.5, base);
        QCOMPARE(start.start().x(), 10 - 50.0);
        QCOMPARE(start.finalStop().x(), 10 + 150.0);
        QCOMPARE(end.start().x(), 10 + 150.0);
        QVERIFY(qAbs(start.stops().at(1).second.alphaF() - 0.4) < 1e-6);
        QCOMPARE(start.stops().at(0).second, base);
    }
};

int runReasoningBoxTest(int argc, char *argv[])
{
    ReasoningBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reasoning_box.moc"
