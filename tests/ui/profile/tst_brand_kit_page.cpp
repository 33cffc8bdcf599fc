// The brand kit page and its editor against the fake backend: a kit made from nothing, the
// files' types, the font right, a stopped font batch, Save held back while a file goes up, and
// one removal per kit at once.
#include "fake_backend.h"
#include "features/profile/brand_kit_editor.h"
#include "features/profile/brand_kit_page.h"
#include "features/profile/brand_kit_rows.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_popup_menu_row.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "platform/file_picker.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "theme/app_fonts.h"

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// The open dialog as the page sees it: the files set for the next pick.
class ListPicker : public FilePicker {
public:
    // Finishes without a wait and notes the extensions the page asked for, so a test can check the
    // filter after the click. A zone goes through pickFile() and the font button through this one,
    // which is why the two lists are kept apart.
    QCoro::Task<QList<PickedFile>> pickFiles(QWidget *, QStringList extensions) override
    {
        askedMany = extensions;
        co_return answer;
    }
    // Gives only the first file of the answer. An empty answer stands for a dialog closed without
    // a choice, and the test must then expect no upload.
    QCoro::Task<std::optional<PickedFile>> pickFile(QWidget *, QStringList extensions) override
    {
        askedOne = extensions;
        co_return answer.isEmpty() ? std::nullopt : std::optional<PickedFile>(answer.first());
    }
    QCoro::Task<QList<PickedFile>> pickImages(QWidget *, int) override { co_return QList<PickedFile>{}; }
    QCoro::Task<std::optional<PickedFile>> takePhoto(QWidget *) override { co_return std::nullopt; }

    // A pick does not use the answer up: the same files come back until a test sets others, so one
    // answer can serve a zone and then the font button. init() empties it between tests, but the
    // two lists below keep their last values.
    QList<PickedFile> answer;
    QStringList askedOne;
    QStringList askedMany;
};

// The dates are ISO text in UTC. The page's order rests on isDefault and updatedAt together, so
// both are arguments here.
QJsonObject kitJson(const QString &id, const QString &name, bool isDefault, const QString &updatedAt)
{
    return {{u"id"_s, id}, {u"name"_s, name}, {u"isDefault"_s, isDefault}, {u"updatedAt"_s, updatedAt}};
}

FakeResponse listOf(const QJsonArray &kits) { return FakeResponse::json(QJsonObject{{u"data"_s, kits}}); }

// The page reads the new file's id from data.successful[0].id. Each reply names one file, which
// fits uploads that carry one file per request.
FakeResponse uploaded(const QString &id)
{
    return FakeResponse::json(
        QJsonObject{{u"data"_s, QJsonObject{{u"successful"_s, QJsonArray{QJsonObject{{u"id"_s, id}}}}}}});
}

// The toasts of that title on their way or shown.
int toasts(const QString &title)
{
    int count = 0;
    for (const auto &item : ToastQueue::instance()->items())
        count += item->title == title ? 1 : 0;
    return count;
}

// The host owns the page, the layout and the overlay host through Qt's parent links, so the page
// pointer is valid just as long as the Window lives.
struct Window {
    QWidget host;
    BrandKitPage *page = nullptr;

    Window()
    {
        host.resize(1100, 1600);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        // menuRows() and dialogButton() use the result of OverlayHost::of() without a null check,
        // so the overlay host has to be installed here before a test can call them.
        OverlayHost::install(&host);
        page = new BrandKitPage(services(), &host);
        layout->addWidget(page);
        host.show();
    }

    // Runs the waiting events first, so that widgets just made or hidden have settled. Several
    // widgets may share a name, and hidden ones are passed over; the null result is what a test
    // checks when something must not be on view.
    template <typename T = QWidget>
    T *shown(const QString &name) const
    {
        drainEvents();
        for (T *w : host.findChildren<T *>(name)) {
            if (w->isVisible())
                return w;
        }
        return nullptr;
    }
    // The tests ask for the editor again after each change rather than hold a pointer, because the
    // view may have been built anew in between.
    BrandKitEditor *editor(const QString &key) const { return page->editorView(key); }
    // The zone's object name is the slot with "Zone" after it, so "logo" finds "logoZone". The
    // result is null while that kit's editor is closed.
    UploadZone *zone(const QString &key, const QString &slot) const
    {
        BrandKitEditor *e = editor(key);
        return e ? e->findChild<UploadZone *>(slot + u"Zone"_s) : nullptr;
    }
    // Gives the inner QLineEdit and not the field around it, since typed keys must go to the
    // widget that takes the input.
    QLineEdit *line(const QString &key, const QString &field) const
    {
        BrandKitEditor *e = editor(key);
        auto *f = e ? e->findChild<ElegantTextField *>(field) : nullptr;
        return f ? f->lineEdit() : nullptr;
    }
    // Looks in the topmost overlay only, so a menu has to be open and on top. Without an overlay
    // the list is empty, which lets QTRY_VERIFY poll menuRow() until the menu appears.
    QList<ElegantPopupMenuRow *> menuRows() const
    {
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        return entry ? entry->findChildren<ElegantPopupMenuRow *>() : QList<ElegantPopupMenuRow *>{};
    }
    ElegantPopupMenuRow *menuRow(const QString &label) const
    {
        for (auto *row : menuRows()) {
            if (row->item().label == label)
                return row;
        }
        return nullptr;
    }
    // Searches the top overlay alone, so a button of the same text on the page behind never
    // counts. Null also means that no dialog opened, which oneRemovalPerKitAtOnce() relies on.
    QAbstractButton *dialogButton(const QString &text) const
    {
        OverlayEntry *entry = OverlayHost::of(&host)->topEntry();
        return entry ? childWithText<QAbstractButton>(entry, text) : nullptr;
    }
};

} // namespace

// One backend, UI host, picker and folder serve all the tests, and init() resets what they
// gathered. A test sets its routes first and then opens the window, because the page asks for its
// kits as soon as it exists.
class BrandKitPageTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_ui;
    ListPicker m_picker;
    QTemporaryDir m_dir;

    // Every file holds the same ten bytes whatever its name, so the content types the tests expect
    // can come from the name alone.
    PickedFile file(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write("file bytes");
        return PickedFile::fromPath(path);
    }
    // Returns null when the page is still loading after the wait, so callers verify the pointer
    // before they use it. The route for the kit list must be set by then.
    std::unique_ptr<Window> open()
    {
        auto w = std::make_unique<Window>();
        if (!QTest::qWaitFor([&] { return !w->page->isLoading(); }))
            return nullptr;
        drainEvents();
        return w;
    }
    // The new-kit form, open.
    std::unique_ptr<Window> openNewForm()
    {
        // Sets the empty list itself, so a caller adds only the routes for what it does in the
        // form. Routes set before this call stay in force.
        m_backend.on(u"GET"_s, u"/brand-kits"_s, listOf({}));
        auto w = open();
        if (!w || !w->shown<QAbstractButton>(u"addBrandKitButton"_s))
            return nullptr;
        QTest::mouseClick(w->shown<QAbstractButton>(u"addBrandKitButton"_s), Qt::LeftButton);
        // The move is needed because a unique_ptr cannot be copied out of the conditional
        // expression. Null tells the caller that the form never opened.
        return QTest::qWaitFor([&] { return w->editor(BrandKitPage::newKey) != nullptr; }) ? std::move(w) : nullptr;
    }
    // The requests come in the order they arrived, so at(0) is the first upload of the test and
    // at(1) the second.
    QList<FakeRequest> uploads() const { return m_backend.requestsTo(u"POST"_s, u"/upload/multiple"_s); }
    static void tap(QWidget *w)
    {
        // On a null widget QVERIFY marks the test as failed and leaves tap() only; the calling
        // test runs on to its next line.
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }

private Q_SLOTS:
    void initTestCase()
    {
        AppFonts::ensureLoaded();
        QVERIFY(m_dir.isValid());
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_ui));
        // The picker has to be in place before a zone or the font button is clicked, as both ask
        // for files through this one instance.
        FilePicker::setInstance(&m_picker);
    }
    // The picker and the UI host are members of this object, so the global pointers to them are
    // reset before the object is destroyed.
    void cleanupTestCase()
    {
        FilePicker::setInstance(nullptr);
        UiHost::setInstance(nullptr);
    }
    // Qt Test runs this before each test and before each data row too. That is why a row of
    // filesGoUpWithTheirTypes() can count its uploads from zero, and why a toast count of 1 means
    // one toast from this test.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_ui.clear();
        ToastQueue::instance()->clear();
        m_picker.answer.clear();
    }

    // From no kits to a default kit, through the buttons and fields a person uses.
    void aKitIsMadeFromNothingAndBecomesTheDefault()
    {
        // Plays the server's store: POST puts the kit in, PATCH changes it and GET hands it out.
        // The routes hold it by reference, so it is declared before the window, which is destroyed
        // first.
        QJsonArray stored;
        m_backend.on(u"GET"_s, u"/brand-kits"_s, [&stored](const FakeRequest &) { return listOf(stored); });
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, uploaded(u"f1"_s));
        m_backend.on(u"POST"_s, u"/brand-kits"_s, [&stored](const FakeRequest &r) {
            // Sends back what the client sent with an id added, so the kit in the list later on is
            // the one from the form.
            QJsonObject kit = r.jsonObject();
            kit.insert(u"id"_s, u"k1"_s);
            stored = QJsonArray{kit};
            return FakeResponse::json(201, QJsonObject{{u"success"_s, true}, {u"data"_s, kit}});
        });
        m_backend.on(u"PATCH"_s, u"/brand-kits/:id"_s, [&stored](const FakeRequest &) {
            // The reply makes the kit the default whatever the request says; the request's own
            // body is checked further down.
            QJsonObject kit = stored.first().toObject();
            kit.insert(u"isDefault"_s, true);
            stored = QJsonArray{kit};
            return FakeResponse::json(QJsonObject{{u"success"_s, true}, {u"data"_s, kit}});
        });
        auto w = open();
        QVERIFY(w);
        QVERIFY(w->shown(u"brandKitsEmpty"_s));
        QTest::mouseClick(w->shown<QAbstractButton>(u"addBrandKitButton"_s), Qt::LeftButton);
        QTRY_VERIFY(w->editor(BrandKitPage::newKey));

        QTest::mouseClick(w->editor(BrandKitPage::newKey)->saveButton(), Qt::LeftButton);
        // The toast shows that the click was handled. Only after that does the empty list of POST
        // requests prove that a kit without a name is held back.
        QTRY_COMPARE(toasts(u"Give this kit a name before saving."_s), 1);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/brand-kits"_s).isEmpty());

        QTest::keyClicks(w->line(BrandKitPage::newKey, u"kitNameField"_s), u"Main brand"_s);
        m_picker.answer = {file(u"logo.png"_s)};
        tap(w->zone(BrandKitPage::newKey, u"logo"_s));
        // The wait for "Uploaded" matters for the save below: the file's id has to be in the form
        // by then, or the body would lack logoFileId.
        QTRY_COMPARE(w->zone(BrandKitPage::newKey, u"logo"_s)->stateText(), u"Uploaded"_s);
        QCOMPARE(m_picker.askedOne, (QStringList{u"png"_s, u"svg"_s, u"jpg"_s, u"jpeg"_s, u"webp"_s}));
        const FakeRequest upload = uploads().first();
        QCOMPARE(upload.part(u"files"_s)->contentType, u"image/png"_s);
        QCOMPARE(upload.part(u"files"_s)->fileName, u"logo.png"_s);
        QCOMPARE(upload.part(u"fileType"_s)->content, QByteArray("DOCUMENT"));
        // The parts are compared as raw bytes, so a space in the JSON would already fail. A PNG
        // goes up as "DOCUMENT" as well; the tag is what marks it as a brand kit file.
        QCOMPARE(upload.part(u"metadata"_s)->content, QByteArray(R"({"tags":["brand-kit"]})"));

        // The colour is typed with a space in front, yet the body below holds "#D97548": the form
        // trims it before it is sent.
        QTest::keyClicks(w->line(BrandKitPage::newKey, u"primaryColorField"_s), u" #D97548"_s);
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(toasts(u"\"Main brand\" created."_s), 1);
        // Byte for byte, so the order of the keys counts and fields left blank must be absent, not
        // null. A QJsonObject would sort brandColors to the front; the client has to keep this
        // order by other means.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/brand-kits"_s).first().body,
                 QByteArray(R"({"name":"Main brand","isDefault":false,"logoFileId":"f1",)"
                            R"("brandColors":{"primary":"#D97548"}})"));
        // One read when the page opened and one after the kit was created. The second brings the
        // stored kit with its id "k1", which the PATCH path below needs.
        QTRY_COMPARE(m_backend.requestsTo(u"GET"_s, u"/brand-kits"_s).size(), 2);
        QTRY_COMPARE(w->page->kits().size(), 1);
        QVERIFY(!w->page->isExpanded(BrandKitPage::newKey));

        QTest::mouseClick(w->shown<QAbstractButton>(u"kitMoreButton"_s), Qt::LeftButton);
        QTRY_VERIFY(w->menuRow(u"Set as default"_s));
        QCOMPARE(w->menuRows().size(), 3);
        QTest::mouseClick(w->menuRow(u"Set as default"_s), Qt::LeftButton);
        QTRY_COMPARE(toasts(u"\"Main brand\" is now your default brand kit."_s), 1);
        // Only the changed field is sent, so making a kit the default cannot overwrite its name or
        // files.
        QCOMPARE(m_backend.requestsTo(u"PATCH"_s, u"/brand-kits/k1"_s).first().body,
                 QByteArray(R"({"isDefault":true})"));
        QTRY_VERIFY(w->shown(u"defaultChip"_s));
    }

    // The type each file goes up with: by its extension in a zone, as a font by the four kinds.
    void filesGoUpWithTheirTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zoneMime");
        QTest::addColumn<QString>("fontMime");
        // Capital letters in the extension make no difference. As a font, a .png is none of the
        // four kinds and falls back to font/ttf.
        QTest::newRow(".PNG") << u"LOGO.PNG"_s << u"image/png"_s << u"font/ttf"_s;
        // The two lookups are separate: a zone does not know fonts and sends the general
        // octet-stream, while the font button sends font/otf.
        QTest::newRow(".OTF") << u"Serif.OTF"_s << u"application/octet-stream"_s << u"font/otf"_s;
        QTest::newRow(".docx") << u"letter.docx"_s
                               << u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s
                               << u"font/ttf"_s;
        QTest::newRow("unknown") << u"mark.bin"_s << u"application/octet-stream"_s << u"font/ttf"_s;
        // With no dot the whole name counts as the extension, so a file called "woff2" goes up
        // from the font button as font/woff2.
        QTest::newRow("no dot") << u"woff2"_s << u"application/octet-stream"_s << u"font/woff2"_s;
    }
    void filesGoUpWithTheirTypes()
    {
        QFETCH(QString, name);
        QFETCH(QString, zoneMime);
        QFETCH(QString, fontMime);
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, uploaded(u"f1"_s));
        auto w = openNewForm();
        QVERIFY(w);
        // This one answer is used twice, for the zone and then for the font button, so both
        // columns are checked on the same file.
        m_picker.answer = {file(name)};
        tap(w->zone(BrandKitPage::newKey, u"logo"_s));
        // The zone's upload must have arrived before the font goes out, or at(0) and at(1) could
        // change places.
        QTRY_COMPARE(uploads().size(), 1);
        QCOMPARE(uploads().at(0).part(u"files"_s)->contentType, zoneMime);

        // The add button stays disabled until the box is ticked, and a click on a disabled button
        // does nothing.
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->attestationRow()->box(), Qt::LeftButton);
        QTRY_VERIFY(w->editor(BrandKitPage::newKey)->attestationRow()->addButton()->isEnabled());
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->attestationRow()->addButton(), Qt::LeftButton);
        QTRY_COMPARE(uploads().size(), 2);
        QCOMPARE(uploads().at(1).part(u"files"_s)->contentType, fontMime);
    }

    // No font goes up before the right to use it is stated.
    void fontsWaitForTheAttestation()
    {
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, uploaded(u"font-1"_s));
        auto w = openNewForm();
        QVERIFY(w);
        FontAttestationRow *row = w->editor(BrandKitPage::newKey)->attestationRow();
        QVERIFY(!row->box()->isChecked());
        QVERIFY(!row->addButton()->isEnabled());
        QVERIFY(w->shown(u"attestFirstHint"_s));
        // A screen reader has to hear the whole statement the user agrees to, so the box's
        // accessible name is compared with the full text.
        QCOMPARE(accessible(row->box())->text(QAccessible::Name), FontAttestationRow::statement);

        QTest::mouseClick(row->box(), Qt::LeftButton);
        QTRY_VERIFY(w->editor(BrandKitPage::newKey)->attestationRow()->addButton()->isEnabled());
        // Fetched again after the tick, so the checks do not rest on a pointer to a row that may
        // have been replaced.
        row = w->editor(BrandKitPage::newKey)->attestationRow();
        QVERIFY(accessible(row->box())->state().checked);
        QVERIFY(!w->shown(u"attestFirstHint"_s));
        m_picker.answer = {file(u"Serif.woff"_s)};
        QTest::mouseClick(row->addButton(), Qt::LeftButton);
        QTRY_VERIFY(w->shown(u"fontFileRow"_s));
        QCOMPARE(m_picker.askedMany, (QStringList{u"ttf"_s, u"otf"_s, u"woff"_s, u"woff2"_s}));
        // The form keeps the id the backend gave, not the file's name, and the row is labelled by
        // its place in the list: "Font 1" for Serif.woff.
        QCOMPARE(w->page->editorState(BrandKitPage::newKey)->fontFileIds, QStringList{u"font-1"_s});
        QVERIFY(readTexts(w->editor(BrandKitPage::newKey)).contains(u"Font 1  (uploaded)"_s));
    }

    // The first refused font ends the batch: the one before it stays, the one after never goes.
    void aRefusedFontStopsTheBatch()
    {
        int sent = 0;
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, [&sent](const FakeRequest &) {
            // The counter rises before the comparison: the first file gets "font-1", the second
            // the 422. A third request would get "font-3", so it would show up in the ids as well
            // as in the count.
            if (++sent == 2)
                return FakeResponse::json(422, QJsonObject{{u"message"_s, u"That font file could not be read."_s}});
            return uploaded(u"font-"_s + QString::number(sent));
        });
        auto w = openNewForm();
        QVERIFY(w);
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->attestationRow()->box(), Qt::LeftButton);
        QTRY_VERIFY(w->editor(BrandKitPage::newKey)->attestationRow()->addButton()->isEnabled());
        m_picker.answer = {file(u"A.ttf"_s), file(u"B.otf"_s), file(u"C.woff2"_s)};
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->attestationRow()->addButton(), Qt::LeftButton);
        QTRY_COMPARE(toasts(u"That font file could not be read."_s), 1);
        // The count of two uploads means something only once the batch is over. While the slot is
        // busy, a third request could still be on its way.
        QTRY_VERIFY(!w->page->editorState(BrandKitPage::newKey)->isBusy(u"font"_s));
        QCOMPARE(uploads().size(), 2);
        QCOMPARE(w->page->editorState(BrandKitPage::newKey)->fontFileIds, QStringList{u"font-1"_s});
        QCOMPARE(w->editor(BrandKitPage::newKey)->findChildren<FontFileRow *>().size(), 1);
    }

    // Save waits for a file on its way, so no kit goes out without the file its zone shows.
    void saveWaitsForAnUpload()
    {
        m_backend.on(u"POST"_s, u"/upload/multiple"_s, uploaded(u"f7"_s));
        m_backend.on(u"POST"_s, u"/brand-kits"_s, [](const FakeRequest &r) {
            QJsonObject kit = r.jsonObject();
            kit.insert(u"id"_s, u"k7"_s);
            return FakeResponse::json(201, QJsonObject{{u"data"_s, kit}});
        });
        auto w = openNewForm();
        QVERIFY(w);
        QTest::keyClicks(w->line(BrandKitPage::newKey, u"kitNameField"_s), u"Main brand"_s);
        // The hold is set before the file is picked, so the upload cannot be answered before the
        // checks on the waiting state have run.
        const int hold = m_backend.holdBack(u"POST"_s, u"/upload/multiple"_s);
        m_picker.answer = {file(u"deck.PPTX"_s)};
        tap(w->zone(BrandKitPage::newKey, u"deck"_s));
        // From here the request has reached the backend and has no answer, so the checks below see
        // an upload that is truly under way.
        QVERIFY(m_backend.waitForHeld(1));
        drainEvents();
        UploadZone *deck = w->zone(BrandKitPage::newKey, u"deck"_s);
        // The visible state text is empty during an upload, so the accessible name is the one that
        // says "Uploading".
        QVERIFY(deck->stateText().isEmpty());
        QVERIFY(!deck->isTappable());
        QCOMPARE(accessible(deck)->text(QAccessible::Name), u"Deck template, Uploading"_s);
        QVERIFY(!w->editor(BrandKitPage::newKey)->saveButton()->isEnabled());
        // This click on the disabled button must be lost, not kept for later: once the file is up,
        // the check below still finds no POST.
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->saveButton(), Qt::LeftButton);
        m_backend.release(hold);
        QTRY_COMPARE(w->zone(BrandKitPage::newKey, u"deck"_s)->stateText(), u"Uploaded"_s);
        QVERIFY(m_backend.requestsTo(u"POST"_s, u"/brand-kits"_s).isEmpty());
        QVERIFY(w->editor(BrandKitPage::newKey)->saveButton()->isEnabled());
        QTest::mouseClick(w->editor(BrandKitPage::newKey)->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_backend.requestsTo(u"POST"_s, u"/brand-kits"_s).size(), 1);
        // The id from the held upload is in the body, under the deck's own key, and no key appears
        // for the slots left empty.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/brand-kits"_s).first().body,
                 QByteArray(R"({"name":"Main brand","isDefault":false,"deckTemplateFileId":"f7"})"));
    }

    // The default first, then the latest update; a second "Remove" while the first is out sends
    // nothing more.
    void oneRemovalPerKitAtOnce()
    {
        // The list arrives as B, C, A. A has the oldest date but is the default and moves to the
        // front; B of 3 March stays ahead of C of 2 March.
        m_backend.on(u"GET"_s, u"/brand-kits"_s,
                     listOf({kitJson(u"b"_s, u"B"_s, false, u"2025-03-03T00:00:00Z"_s),
                             kitJson(u"c"_s, u"C"_s, false, u"2025-03-02T00:00:00Z"_s),
                             kitJson(u"a"_s, u"A"_s, true, u"2025-03-01T00:00:00Z"_s)}));
        m_backend.on(u"DELETE"_s, u"/brand-kits/:id"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        auto w = open();
        QVERIFY(w);
        QStringList order;
        for (const BrandKit &k : w->page->kits())
            order << k.name;
        QCOMPARE(order, (QStringList{u"A"_s, u"B"_s, u"C"_s}));

        const auto removeB = [&] {
            QAbstractButton *more = nullptr;
            // All kits' menu buttons share one object name, so B's is told apart by its accessible
            // name "More: B".
            for (auto *b : w->host.findChildren<QAbstractButton *>(u"kitMoreButton"_s)) {
                if (b->isVisible() && accessible(b)->text(QAccessible::Name) == u"More: B"_s)
                    more = b;
            }
            QVERIFY(more);
            QTest::mouseClick(more, Qt::LeftButton);
            QTRY_VERIFY(w->menuRow(u"Remove"_s));
            QVERIFY(w->menuRow(u"Remove"_s)->item().destructive);
            QTest::mouseClick(w->menuRow(u"Remove"_s), Qt::LeftButton);
        };
        removeB();
        QTRY_VERIFY(w->dialogButton(u"Remove"_s));
        // Set after the dialog opens and before it is confirmed, so the DELETE stays unanswered
        // through the second attempt.
        const int hold = m_backend.holdBack(u"DELETE"_s, u"/brand-kits/:id"_s);
        QTest::mouseClick(w->dialogButton(u"Remove"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForHeld(1));
        // The row must still be there while the first DELETE is out, or the lambda's check for the
        // menu button fails. The menu opens again, but choosing "Remove" brings up no second
        // dialog.
        removeB();
        drainEvents();
        QVERIFY(!w->dialogButton(u"Remove"_s));
        m_backend.release(hold);
        QTRY_COMPARE(toasts(u"\"B\" removed."_s), 1);
        QCOMPARE(m_backend.requestsTo(u"DELETE"_s, u"/brand-kits/b"_s).size(), 1);
    }
};

// Needs an application object made by the caller, since qExec() only runs the tests. The result is
// 0 when all of them pass, so it can serve as part of an exit code.
int runBrandKitPageTest(int argc, char *argv[])
{
    BrandKitPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_brand_kit_page.moc"
