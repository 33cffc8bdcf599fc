/*
 * Exercises the media viewer, the tiles and the picture loader. The viewer and tiles are built
 * straight from MediaAsset values and checked by title, page key, accessible name and picture
 * address, and whether a picture arrives from the web plays no part there. The loader is run over
 * real HTTP against a fake backend, which also counts what was asked of it. The cases share no
 * fixture, so they can run in any order, and runMediaTests starts them in place of a main.
 */
#include "fake_backend.h"
#include "kit/media_image.h"
#include "kit/media_tile.h"
#include "kit/media_viewer.h"
#include "services/http/picture_loader.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;
using namespace Qt::StringLiterals;

namespace {

// Encodes a real picture in memory. The 4 by 3 size is what the loader test looks for afterwards,
// so a change here must be made there too.
QByteArray png()
{
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

MediaAsset image(const QString &url) { return {MediaAssetType::image, url, std::nullopt, std::nullopt}; }

} // namespace

class TestMedia : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void viewerTitleAndClampedStart_data();
    void viewerTitleAndClampedStart();
    void viewerPagesAndKeys();
    void emptyViewerClosesAtOnce();
    void pictureLoaderServesOnlyWebPictures();
    void tilesShowThePreviewAddress();
};

void TestMedia::viewerTitleAndClampedStart_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("initial");
    QTest::addColumn<QString>("title");
    QTest::newRow("inside") << 3 << 1 << u"2 / 3"_s;
    // The start index is clamped into the list and the title counts from one: 7 of 3 becomes index
    // 2 and reads "3 / 3", while -2 becomes index 0 and reads "1 / 3".
    QTest::newRow("beyond the end") << 3 << 7 << u"3 / 3"_s;
    QTest::newRow("negative") << 3 << -2 << u"1 / 3"_s;
    QTest::newRow("one") << 1 << 0 << u"1 / 1"_s;
}

void TestMedia::viewerTitleAndClampedStart()
{
    QFETCH(int, count);
    QFETCH(int, initial);
    QFETCH(QString, title);
    QList<MediaAsset> assets;
    for (int i = 0; i < count; ++i)
        assets << image(u"https://example.com/%1.png"_s.arg(i));
    MediaViewer viewer(assets, initial);
    QCOMPARE(viewer.title(), title);
}

void TestMedia::viewerPagesAndKeys()
{
    // The first two assets share one address on purpose. Only the index inside the key, "image:0:"
    // against "image:1:", keeps their pages apart.
    const QList<MediaAsset> assets{image(u"https://example.com/a.png"_s),
                                   image(u"https://example.com/a.png"_s),
                                   {MediaAssetType::video, u"https://example.com/v.mp4"_s, u""_s, std::nullopt}};
    MediaViewer viewer(assets, 0);
    viewer.resize(800, 600);
    viewer.show();
    QCOMPARE(viewer.pageKey(0), u"image:0:https://example.com/a.png"_s);
    QCOMPARE(viewer.pageKey(1), u"image:1:https://example.com/a.png"_s);
    QCOMPARE(viewer.pageKey(2), u"video:2:https://example.com/v.mp4"_s);
    QSignalSpy turned(&viewer, &MediaViewer::currentIndexChanged);
    QTest::keyClick(&viewer, Qt::Key_Right);
    QTest::keyClick(&viewer, Qt::Key_Right);
    QTest::keyClick(&viewer, Qt::Key_Right); // stops at the last page
    QCOMPARE(viewer.currentIndex(), 2);
    QCOMPARE(viewer.title(), u"3 / 3"_s);
    // Three presses give two signals, 0 to 1 and 1 to 2. The third leaves the index at 2 and must
    // not announce a change.
    QCOMPARE(turned.count(), 2);
    QCOMPARE(viewer.page(2)->accessibleName(), u"Video preview, tap to play"_s);
    QSignalSpy closed(&viewer, &MediaViewer::closeRequested);
    // Without a name this takes whichever button the search finds first, so the accessible name is
    // checked before it is clicked.
    auto *close = viewer.findChild<QAbstractButton *>();
    QVERIFY(close);
    QCOMPARE(close->accessibleName(), u"Close"_s);
    close->click();
    QCOMPARE(closed.count(), 1);
}

void TestMedia::emptyViewerClosesAtOnce()
{
    MediaViewer viewer({}, 0);
    QSignalSpy closed(&viewer, &MediaViewer::closeRequested);
    // The spy is attached after the constructor has returned, so the close request has to come
    // later, through the event loop. A signal emitted inside the constructor would be missed here.
    QVERIFY(closed.wait(1000));
    QCOMPARE(viewer.title(), QString());
    QWidget window;
    QCOMPARE(MediaViewer::push({}, 0, &window), nullptr);
}

void TestMedia::pictureLoaderServesOnlyWebPictures()
{
    FakeBackend backend;
    QVERIFY(backend.listen());
    backend.on(u"GET"_s, u"/a.png"_s, FakeResponse::text(200, png(), "image/png"));
    FakeResponse sameOrigin = FakeResponse::empty(302);
    sameOrigin.headers << qMakePair(QByteArray("Location"), (backend.origin() + u"/a.png"_s).toUtf8());
    backend.on(u"GET"_s, u"/moved.png"_s, sameOrigin);
    FakeResponse elsewhere = FakeResponse::empty(302);
    // Same port and path, but under the host name localhost, which counts as another origin. The
    // backend could still answer it, so a followed redirect would show up in the request count
    // below.
    elsewhere.headers << qMakePair(QByteArray("Location"), u"http://localhost:%1/a.png"_s.arg(backend.port()).toUtf8());
    backend.on(u"GET"_s, u"/away.png"_s, elsewhere);
    // The content type claims a PNG while the body cannot be decoded, so the header alone must not
    // make a load succeed.
    backend.on(u"GET"_s, u"/broken.png"_s, FakeResponse::text(200, "not a picture", "image/png"));

    const struct {
        QString url;
        bool loads;
    } cases[] = {
        {backend.origin() + u"/a.png"_s, true},     {backend.origin() + u"/moved.png"_s, true},
        {backend.origin() + u"/away.png"_s, false}, {backend.origin() + u"/broken.png"_s, false},
        {u"file:///etc/passwd"_s, false},           {u"smb://server/share/a.png"_s, false},
    };
    QObject owner;
    for (const auto &c : cases) {
        // The spies are connected only once load() has returned, so even a refused scheme has to
        // report its failure later and not during the call.
        PictureLoad *load = PictureLoader::shared()->load(QUrl(c.url), &owner);
        QSignalSpy loaded(load, &PictureLoad::loaded);
        QSignalSpy failed(load, &PictureLoad::failed);
        // The sum must be exactly one: a load ends in either signal, not both.
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() + failed.count() == 1, 5000);
        QCOMPARE(loaded.count() == 1, c.loads);
        if (c.loads)
            QCOMPARE(loaded.at(0).at(0).value<QImage>().size(), QSize(4, 3));
    }
    // Nothing of ours rides on a picture request, and the other origin was never asked.
    for (const FakeRequest &r : backend.requests()) {
        QVERIFY(!r.hasHeader(u"Authorization"_s));
        QVERIFY(!r.hasHeader(u"X-Velsaron-Effected-Id"_s));
        QVERIFY(!r.hasHeader(u"Cookie"_s));
    }
    QCOMPARE(backend.requests().size(), 5); // a, moved, a again, away, broken

    // A real picture with more bytes behind it than the cap allows is cut off, not decoded.
    backend.on(u"GET"_s, u"/huge.png"_s,
               FakeResponse::text(200, png() + QByteArray(PictureLoader::kMaxBytes, '\0'), "image/png"));
    // Padding alone is harmless: 1024 zero bytes after the picture still load. The huge body is
    // the picture plus kMaxBytes, so it passes the cap by the length of the picture itself.
    backend.on(u"GET"_s, u"/padded.png"_s, FakeResponse::text(200, png() + QByteArray(1024, '\0'), "image/png"));
    for (const auto &[path, loads] : {std::pair{u"/padded.png"_s, true}, std::pair{u"/huge.png"_s, false}}) {
        PictureLoad *load = PictureLoader::shared()->load(QUrl(backend.origin() + path), &owner);
        QSignalSpy loaded(load, &PictureLoad::loaded);
        QSignalSpy failed(load, &PictureLoad::failed);
        QTRY_VERIFY_WITH_TIMEOUT(loaded.count() + failed.count() == 1, 10000);
        QCOMPARE(loaded.count() == 1, loads);
        if (!loads)
            QCOMPARE(failed.at(0).at(0).toString(), u"too large"_s);
    }
}

void TestMedia::tilesShowThePreviewAddress()
{
    // An empty preview address counts as none, so the tile falls back to the address of the video.
    const MediaTile video({MediaAssetType::video, u"https://example.com/v.mp4"_s, u""_s, std::nullopt}, {96, 86});
    QCOMPARE(video.image()->url(), u"https://example.com/v.mp4"_s);
    QCOMPARE(video.accessibleName(), u"Video preview, tap to play"_s);
    QCOMPARE(video.size(), QSize(96, 86));
    const MediaTile still(
        {MediaAssetType::video, u"https://example.com/v.mp4"_s, u"https://example.com/v.jpg"_s, std::nullopt},
        {48, 48});
    QCOMPARE(still.image()->url(), u"https://example.com/v.jpg"_s);
    const MediaTile empty(image(QString()), {48, 48});
    QCOMPARE(empty.image()->state(), MediaImage::State::empty);
    QCOMPARE(empty.accessibleName(), u"Media preview"_s);
}

// Returns what qExec returns, which is zero when all the cases pass.
int runMediaTests(int argc, char **argv)
{
    TestMedia media;
    return QTest::qExec(&media, argc, argv);
}

#include "tst_media.moc"
