/*
 * Runs the artifact panel as a person would use it: documents are opened through a real
 * controller, and the panel's widgets, the document buffers and the recorded requests are then
 * compared with what should have happened. Before each test, init() resets the fake backend's
 * routes and files and builds a new controller and window; cleanup() takes both down. File
 * contents and the answer to a lease request sit in members that the routes read when a request
 * arrives, so a test sets them before it opens or retries something. The open helpers end in
 * settle(), because the panel catches up with the controller on a later turn of the event loop.
 * Tests run in the order they are declared, which matters for those that depend on a renderer or
 * media module not being loaded yet.
 */
#include "fake_backend.h"
#include "features/artifact_panel/artifact_menu_buttons.h"
#include "features/artifact_panel/artifact_panel.h"
#include "features/artifact_panel/artifact_panel_drag_handle.h"
#include "features/artifact_panel/artifact_panel_header.h"
#include "features/artifact_panel/csv_grid.h"
#include "features/artifact_panel/csv_grid_model.h"
#include "features/artifact_panel/document_views.h"
#include "features/artifact_panel/markdown_views.h"
#include "features/artifact_panel/media_views.h"
#include "features/artifact_panel/panel_chrome.h"
#include "features/artifact_panel/xlsx_viewer.h"
#include "features/chat/markdown/unified_markdown_widget.h"
#include "kit/toast_queue.h"
#include "platform/media_module.h"
#include "platform/overlay_host.h"
#include "platform/pdf_module.h"
#include "platform/preferences.h"
#include "platform/qt_media_players.h"
#include "platform/text_editing_controller.h"
#include "recording_ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifact_view_mode.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "shell/artifact_panel_slot.h"
#include "test_async.h"
#include "test_env.h"
#include "test_events.h"
#include "test_widgets.h"
#include "test_workbook.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace solmek;
using namespace Qt::StringLiterals;
using solmek::test::failureOf;
using solmek::test::FakeBackend;
using solmek::test::FakeRequest;
using solmek::test::FakeResponse;

namespace {

// Builds a small real PDF in memory, so the PDF view has something its renderer can open and count
// as one page.
QByteArray onePagePdf()
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the painter first and the writer second, before the bytes are
        // returned. The document is completed when painting ends, so returning from inside the
        // scope would risk a cut-off file.
        QPdfWriter writer(&out);
        QPainter painter(&writer);
        painter.drawText(100, 100, u"Quarterly report"_s);
    }
    return bytes;
}

// The lease route's success body: the token sits under "data", and later writes are expected to
// carry it in their X-Lease-Token header.
FakeResponse leaseAnswer(const QString &token)
{
    return FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"leaseToken"_s, token}}}});
}

// Shorthand for reading one column in the buffer's own row order, whatever sorting or filtering
// the grid shows.
QStringList column(const CsvBuffer &buffer, int c) { return buffer.columnCells(c); }

// Two sheets of a few thousand rows: shared and inline strings, numbers, booleans, a gap.
QByteArray largerWorkbook()
{
    // Shared strings are stored once and cells refer to them by index, so the 300 names serve all
    // 4000 rows: row 1 points to "Branch 1", row 299 to "Branch 299" and row 300 wraps round to
    // "Branch 0".
    QStringList shared;
    for (int i = 0; i < 300; ++i)
        shared.append(u"Branch %1"_s.arg(i));
    QByteArray ledger;
    // Each row fills A, B, D and E and leaves out C, which is the gap the reader has to keep. Row
    // 2, for instance, gets shared string 2, the number 14.50, the boolean 0 and the inline text
    // "note 2".
    for (int r = 1; r <= 4000; ++r) {
        const QByteArray n = QByteArray::number(r);
        ledger += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + QByteArray::number(r % 300) +
                  "</v></c><c r=\"B" + n + "\"><v>" + QByteArray::number(r * 7.25, 'f', 2) + "</v></c><c r=\"D" + n +
                  "\" t=\"b\"><v>" + QByteArray::number(r % 2) + "</v></c><c r=\"E" + n +
                  "\" t=\"inlineStr\"><is><t>note " + n + "</t></is></c></row>";
    }
    // The second sheet is sparse on purpose: row 2 is absent and row 3 has just B3, which points
    // at shared string 5, "Branch 5". A reader that packs rows or cells together would put it in
    // the wrong place.
    const QByteArray notes = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Note</t></is></c></row>)"
                             R"(<row r="3"><c r="B3" t="s"><v>5</v></c></row>)"_ba;
    return test::workbook({{u"Ledger"_s, ledger}, {u"Notes"_s, notes}}, shared);
}

} // namespace

// The artifact panel against the real controller, whose I/O goes through the client to the
// fake backend.
class ArtifactPanelTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    // Stands in for the application's UI host and keeps the toasts sent to it, so tests can check
    // both what was told and that nothing was.
    test::RecordingUiHost m_ui;
    // File name to answer for the /files route. The route looks here on every request, so a test
    // can add a file after init() or swap a failing answer for a good one before a retry.
    QHash<QString, FakeResponse> m_files;
    // What the write-lease route replies. A test that wants a refusal replaces it before opening
    // the document, because the lease is requested as part of that opening.
    FakeResponse m_leaseAnswer = leaseAnswer(u"L1"_s);
    // Must outlive the window, since the panel inside it holds a plain pointer to this controller.
    std::unique_ptr<ArtifactPanelController> m_controller;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window through Qt's parent link, so it is valid from openPanel() until cleanup()
    // resets the window.
    ArtifactPanel *m_panel = nullptr;

    // Full address of a file on the fake backend; the last path segment is the key looked up in
    // m_files.
    QString fileUrl(const QString &name) const { return m_backend.origin() + u"/files/"_s + name; }

    // Needs m_controller to exist. The window is really shown, because several checks use
    // isVisible(), which is false for children of a hidden window.
    void openPanel()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 800);
        auto *box = new QVBoxLayout(m_window.get());
        box->setContentsMargins(0, 0, 0, 0);
        m_panel = new ArtifactPanel(m_controller.get(), 900, m_window.get());
        box->addWidget(m_panel);
        m_window->show();
    }
    // The panel follows one turn of the event loop after the controller.
    void settle()
    {
        // Queued work is run first, then the panel is told to follow directly, so a check right
        // after settle() does not depend on how many turns the update would have taken.
        test::drainEvents();
        m_panel->follow();
    }
    // Opens a file from the backend and expects success. A failing QVERIFY returns from this
    // helper alone, so the calling test still runs on with its next line.
    void openFile(const QString &name, ArtifactOpenOptions options = {})
    {
        QVERIFY(!failureOf(m_controller->openFromUrl(fileUrl(name), std::nullopt, name, options)));
        settle();
    }
    // Opens a file as an editable library document. The id, save address and content hash are what
    // set it apart from a plain link, which gets no edit session and offers no saving in place.
    void openLibraryFile(const QString &name)
    {
        ArtifactOpenOptions options;
        options.backendArtifactId = u"d1"_s;
        options.saveUrl = u"/documents/d1/content"_s;
        options.contentHash = u"h0"_s;
        openFile(name, options);
        // leaseSettled turns true for a refused lease as well as a granted one, so the same helper
        // serves the tests that answer with 409.
        QTRY_VERIFY(m_controller->editSession() && m_controller->editSession()->leaseSettled);
        settle();
    }
    // Opens a sheet from bytes instead of a link, so it has no address to save to. Gives null if
    // the panel shows something other than a grid.
    CsvGrid *openCsv(const QByteArray &bytes)
    {
        QCoro::waitFor(m_controller->openFromBytes(bytes, u"sales.csv"_s));
        settle();
        return qobject_cast<CsvGrid *>(m_panel->body());
    }
    // Null when the open document is of another kind. Some document must be open, as current() is
    // dereferenced without a check; the same holds for markdown().
    CsvBuffer *csv() const { return qobject_cast<CsvBuffer *>(m_controller->current()->buffer.get()); }
    MarkdownBuffer *markdown() const { return qobject_cast<MarkdownBuffer *>(m_controller->current()->buffer.get()); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(test::startSignedInWithFakeBackend(m_backend, m_ui));
        // The PDF renderer and the media framework are loaded from this directory at run time.
        // Tests that point it elsewhere have to set it back.
        PdfModule::setModuleDirectory(QStringLiteral(SOLMEK_MODULE_DIR));
        MediaModule::setModuleDirectory(QStringLiteral(SOLMEK_MODULE_DIR));
    }
    // The UI host is global while m_ui is a member of this object, so the global is cleared before
    // the member goes away.
    void cleanupTestCase() { UiHost::setInstance(nullptr); }
    void init()
    {
        // Routes added by a single test, such as the PUT for saving, must not answer in the next
        // one, and the recorded requests must start empty for counts like "exactly one PUT" to
        // hold.
        m_backend.clearRoutes();
        m_backend.clearRequests();
        // The shared set of documents. In "Sales" the first row has no B1 and ends at C, while the
        // second reaches D, so the sheet has two columns without a title. The two bad PDFs differ
        // in status alone: 410 stands for an expired link, 500 for a failure worth retrying.
        m_files = {
            {u"plan.md"_s, FakeResponse::text(200, "# Plan\n\nShip **Friday**.\n", "text/markdown")},
            {u"empty.md"_s, FakeResponse::text(200, "  \n", "text/markdown")},
            {u"report.pdf"_s, FakeResponse::text(200, onePagePdf(), "application/pdf")},
            {u"gone.pdf"_s, FakeResponse::text(410, "expired")},
            {u"broken.pdf"_s, FakeResponse::text(500, "down")},
            {u"book.xlsx"_s,
             FakeResponse::text(
                 200,
                 test::workbook(
                     {{u"Sales"_s, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Region</t></is></c>)"
                                   R"(<c r="C1" t="inlineStr"><is><t>Total</t></is></c></row>)"
                                   R"(<row r="2"><c r="A2" t="inlineStr"><is><t>North</t></is></c>)"
                                   R"(<c r="B2"><v>4</v></c><c r="C2"><v>9</v></c><c r="D2"><v>1</v></c></row>)"_ba},
                      {u"Costs"_s, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Item</t></is></c></row>)"_ba}}),
                 "application/octet-stream")}};
        // The lambda captures this and not a copy of the map, which is what lets tests change
        // files later. A name that isn't listed gets a 404, and missing.md relies on that.
        m_backend.on(u"GET"_s, u"/files/:name"_s, [this](const FakeRequest &r) {
            return m_files.value(r.param(u"name"_s), FakeResponse::text(404, "NoSuchKey"));
        });
        // Undoes a refusal set by an earlier test, since the member lives as long as the test
        // object.
        m_leaseAnswer = leaseAnswer(u"L1"_s);
        m_backend.on(u"POST"_s, u"/documents/:id/write-lease"_s, [this](const FakeRequest &) { return m_leaseAnswer; });
        m_backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, FakeResponse::empty(204));
        // Dragging the panel stores its width in the preferences. Removing it before the new
        // controller is made keeps one test's width out of the next.
        Preferences::remove(ArtifactPanelController::widthKey);
        m_controller = std::make_unique<ArtifactPanelController>();
        openPanel();
    }
    void cleanup()
    {
        // The window goes first because its panel still points at the controller.
        m_window.reset();
        m_controller.reset();
    }

    // Without its renderer's module a PDF fails as an unreadable one would, and Try again
    // finds the module once it is there. Runs first: no case has loaded the module yet.
    void pdfWithoutItsRenderer()
    {
        // States the precondition: a module once loaded stays in the process, so a test that opens
        // a PDF and is placed above this one would make it fail here.
        QVERIFY(!PdfModule::isLoaded());
        QTemporaryDir empty;
        PdfModule::setModuleDirectory(empty.path());
        // Runs on early returns too, so a failing check cannot leave the later tests looking in an
        // empty directory.
        const auto restore = qScopeGuard([] { PdfModule::setModuleDirectory(QStringLiteral(SOLMEK_MODULE_DIR)); });
        openFile(u"report.pdf"_s);
        auto *pdf = qobject_cast<PdfArtifactView *>(m_panel->body());
        QVERIFY(pdf);
        QTRY_COMPARE(pdf->state(), PdfArtifactView::State::failed);
        QCOMPARE(pdf->message()->text(), u"Couldn't load this PDF. Ask for it again in chat."_s);
        QVERIFY(pdf->retryButton()->isVisibleTo(pdf));
        PdfModule::setModuleDirectory(QStringLiteral(SOLMEK_MODULE_DIR));
        // The view is the same one that failed; the click alone has to make it look for the module
        // again and load the file.
        QTest::mouseClick(static_cast<QAbstractButton *>(pdf->retryButton()), Qt::LeftButton);
        QTRY_COMPARE(pdf->state(), PdfArtifactView::State::shown);
        QCOMPARE(pdf->pageCount(), 1);
        QVERIFY(PdfModule::isLoaded());
    }

    // ---- the grid ----

    void columnLetters_data()
    {
        // There are 26 one-letter names (0 to 25) and 26 × 26 = 676 two-letter ones (26 to 701),
        // so 702 is the first with three. The rows sit on both sides of each change of length,
        // where an off-by-one would show.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("letters");
        QTest::newRow("first") << 0 << u"A"_s;
        QTest::newRow("last single") << 25 << u"Z"_s;
        QTest::newRow("first double") << 26 << u"AA"_s;
        QTest::newRow("last double") << 701 << u"ZZ"_s;
        QTest::newRow("first triple") << 702 << u"AAA"_s;
    }
    void columnLetters()
    {
        QFETCH(int, index);
        QFETCH(QString, letters);
        QCOMPARE(csvColumnLetter(index), letters);
    }

    // Typing reaches the buffer before the edit is committed; Enter commits and moves down;
    // the name box follows the current cell.
    void cellEditsMirrorKeystrokes()
    {
        // The first line becomes the headers and is not counted as a row, so cell (0, 1) is 142,
        // and its reference is B1: column index 1, first data row.
        CsvGrid *grid = openCsv("branch,orders\r\nMarket Road,142\r\nHarbour,97"_ba);
        QVERIFY(grid);
        // With no current cell the name box shows a dash.
        QCOMPARE(grid->nameBox()->text(), u"—"_s);
        grid->setCurrentCell(0, 1);
        QCOMPARE(grid->cellReference(), u"B1"_s);
        // Making a cell current opens its editor, possibly after some events have run, so the line
        // edit is waited for and then fetched again for typing.
        QTRY_VERIFY(grid->table()->findChild<QLineEdit *>());
        auto *field = grid->table()->findChild<QLineEdit *>();
        field->selectAll();
        QTest::keyClicks(field, u"120"_s);
        // Checked before Return is pressed: the keystrokes alone must have changed the buffer and
        // marked it dirty. If this waited for the commit, a save in the middle of typing would
        // miss the text.
        QCOMPARE(csv()->cell(0, 1), u"120"_s);
        QVERIFY(csv()->isDirty());
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(grid->table()->currentIndex().row(), 1);
        QCOMPARE(grid->cellReference(), u"B2"_s);
        QCOMPARE(csv()->cell(0, 1), u"120"_s);
        settle();
        QVERIFY(m_panel->header()->dirtyDot()->isVisible());
        // Made on the client: edits stay in the panel, and the panel says so.
        QCOMPARE(m_panel->noticeText(), u"Changes here stay in this panel until you download or save a copy."_s);
    }

    // A theme change while a sheet is open: the grid wears the new mode's canvas and keeps the
    // buffer's edits.
    void gridFollowsThemeChange()
    {
        CsvGrid *grid = openCsv("branch,orders\r\nMarket Road,142"_ba);
        QVERIFY(grid);
        // Edits the buffer directly by row id, bypassing the grid, so the value has to reach the
        // view by way of the model.
        csv()->setCellById(csv()->rowIdAt(0), 1, u"150"_s);
        AppTheme::applyDarkMode(true);
        test::drainEvents();
        // The body is fetched again after each switch instead of reusing grid, so the test holds
        // whether the panel restyles its widget or replaces it.
        auto *dark = qobject_cast<CsvGrid *>(m_panel->body());
        QVERIFY(dark);
        QCOMPARE(dark->table()->palette().color(QPalette::Base), AppTheme::documentCanvas(dark->table()));
        QVERIFY(AppTheme::isDark(dark->table()));
        QCOMPARE(dark->table()->model()->index(0, 1).data().toString(), u"150"_s);
        // The way back is checked too, and it leaves light mode for the tests that follow, as the
        // mode belongs to the application and not to this window.
        AppTheme::applyDarkMode(false);
        test::drainEvents();
        auto *light = qobject_cast<CsvGrid *>(m_panel->body());
        QVERIFY(light);
        QCOMPARE(light->table()->palette().color(QPalette::Base), AppTheme::documentCanvas(light->table()));
        QVERIFY(!AppTheme::isDark(light->table()));
    }

    // Row actions change rows in place; "Delete row(s)" takes the selected range when the row
    // is in it, else the row alone.
    void rowActions()
    {
        CsvGrid *grid = openCsv("n\r\n1\r\n2\r\n3\r\n4"_ba);
        // Row ids stay with their row while positions shift. This id is taken while "2" is at
        // position 1 and still names it after the insert has moved it to position 2.
        const int second = csv()->rowIdAt(1);
        // The buffer goes from 1, 2, 3, 4 to 1, blank, 2, 3, 4.
        grid->runRowAction(CsvGrid::RowAction::insertAbove, second);
        QCOMPARE(column(*csv(), 0), (QStringList{u"1"_s, u""_s, u"2"_s, u"3"_s, u"4"_s}));
        grid->runRowAction(CsvGrid::RowAction::duplicate, second);
        QCOMPARE(column(*csv(), 0), (QStringList{u"1"_s, u""_s, u"2"_s, u"2"_s, u"3"_s, u"4"_s}));
        // Entry 4 of the row menu is disabled until a row has been copied; the copy below is what
        // enables it.
        QVERIFY(!grid->rowMenuItems(second).at(4).enabled);
        grid->runRowAction(CsvGrid::RowAction::copy, csv()->rowIdAt(5));
        QVERIFY(grid->rowMenuItems(second).at(4).enabled);
        // The copied "4" goes in after the first row, giving seven rows. The source row stays
        // where it was, which is why "4" appears twice.
        grid->runRowAction(CsvGrid::RowAction::pasteBelow, csv()->rowIdAt(0));
        QCOMPARE(column(*csv(), 0), (QStringList{u"1"_s, u"4"_s, u""_s, u"2"_s, u"2"_s, u"3"_s, u"4"_s}));
        QCOMPARE(grid->table()->model()->rowCount(), 7);

        // Rows 2..4 selected from the current cell: a row inside goes with the range.
        grid->setCurrentCell(1, 0);
        // Adds positions 1 to 3 to the selection, which hold "4", blank and the first "2".
        grid->table()->selectionModel()->select(
            QItemSelection(grid->table()->model()->index(1, 0), grid->table()->model()->index(3, 0)),
            QItemSelectionModel::Select);
        // Position 6, the last "4", lies outside that range, so it goes alone and the selected
        // rows stay.
        grid->runRowAction(CsvGrid::RowAction::delete_, csv()->rowIdAt(6));
        QCOMPARE(column(*csv(), 0), (QStringList{u"1"_s, u"4"_s, u""_s, u"2"_s, u"2"_s, u"3"_s}));
        // Position 2, the blank row, is inside the range, so all three selected rows go: 1, 4,
        // blank, 2, 2, 3 becomes 1, 2, 3. This relies on the selection having survived the delete
        // before it.
        grid->runRowAction(CsvGrid::RowAction::delete_, csv()->rowIdAt(2));
        QCOMPARE(column(*csv(), 0), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QCOMPARE(grid->table()->model()->rowCount(), 3);

        // Without a current cell the toolbar appends.
        grid->table()->setCurrentIndex({});
        grid->insertRow();
        QCOMPARE(csv()->rowCount(), 4);
        QCOMPARE(csv()->cell(3, 0), u""_s);
    }

    // Column actions rebuild the grid; the clipboard survives, refusals still rebuild.
    void columnActions()
    {
        CsvGrid *grid = openCsv("Name,Price,Stock\r\nTea,3,10\r\nRice,5,20"_ba);
        // The new column gets a name made from the resulting number of columns: three columns plus
        // one gives column_4.
        grid->runColumnAction(CsvGrid::ColAction::insertLeft, 1);
        QCOMPARE(csv()->headers(), (QStringList{u"Name"_s, u"column_4"_s, u"Price"_s, u"Stock"_s}));
        // The rebuild drops the current cell, so the reference is empty until a cell is chosen
        // again.
        QCOMPARE(grid->cellReference(), QString());
        // Entries 6 and 7 of the column menu are the two pastes, and both wait for a copied
        // column.
        QVERIFY(!grid->columnMenuItems(2).at(6).enabled);
        grid->runColumnAction(CsvGrid::ColAction::copy, 2);
        QVERIFY(grid->columnMenuItems(2).at(6).enabled && grid->columnMenuItems(2).at(7).enabled);
        // Pasting after index 3 puts the copy at index 4; pasting before index 0 then shifts it to
        // 5. Both copies are called "Price (copy)", so a repeated header is accepted and not
        // renumbered.
        grid->runColumnAction(CsvGrid::ColAction::pasteAfter, 3);
        grid->runColumnAction(CsvGrid::ColAction::pasteBefore, 0);
        QCOMPARE(csv()->headers(),
                 (QStringList{u"Price (copy)"_s, u"Name"_s, u"column_4"_s, u"Price"_s, u"Stock"_s, u"Price (copy)"_s}));
        // Index 5 holds the first paste. Its cells come along with the header, although the grid
        // has been rebuilt since the copy.
        QCOMPARE(column(*csv(), 5), (QStringList{u"3"_s, u"5"_s}));

        const QStringList before = csv()->headers();
        // Moving the first column left or the last one right has nowhere to go and leaves the
        // order as it was.
        grid->runColumnAction(CsvGrid::ColAction::moveLeft, 0);
        grid->runColumnAction(CsvGrid::ColAction::moveRight, 5);
        QCOMPARE(csv()->headers(), before);
        grid->runColumnAction(CsvGrid::ColAction::moveRight, 0);
        QCOMPARE(csv()->headers().mid(0, 2), (QStringList{u"Name"_s, u"Price (copy)"_s}));

        // Answers for two renames, used up in order. The blank one is refused and the name stays
        // "Price"; the second is trimmed to "Cost". A third call would find the list empty.
        QStringList answers{u"   "_s, u" Cost "_s};
        grid->setRenamePrompt(
            [&answers](QWidget *, const QString &) { return std::optional<QString>(answers.takeFirst()); });
        grid->runColumnAction(CsvGrid::ColAction::rename, 3);
        QCOMPARE(csv()->headers().at(3), u"Price"_s);
        // The generation number goes up when the grid is rebuilt, so comparing it before and after
        // tells a rebuild from a change in place.
        const int generation = grid->generation();
        grid->runColumnAction(CsvGrid::ColAction::rename, 3);
        QCOMPARE(csv()->headers().at(3), u"Cost"_s);
        QVERIFY(grid->generation() > generation);
        // No value means the prompt was cancelled, which keeps the name. It also replaces the
        // earlier lambda, which refers to the local list of answers.
        grid->setRenamePrompt([](QWidget *, const QString &) { return std::optional<QString>(); });
        grid->runColumnAction(CsvGrid::ColAction::rename, 3);
        QCOMPARE(csv()->headers().at(3), u"Cost"_s);
    }

    // The toolbar's column buttons need a data cell; without one "Insert column" appends.
    void toolbarColumnsNeedACurrentCell()
    {
        CsvGrid *grid = openCsv("a\r\n1"_ba);
        // Nothing is current yet, so neither the delete nor the move has a target, and both leave
        // the header alone.
        grid->deleteColumnFromToolbar();
        grid->moveColumnFromToolbar(1);
        QCOMPARE(csv()->headers(), QStringList{u"a"_s});
        grid->insertColumnFromToolbar();
        QCOMPARE(csv()->headers(), (QStringList{u"a"_s, u"column_2"_s}));
        // With a cell current in column 0 the same delete now takes "a", leaving column_2 as the
        // sole column.
        grid->setCurrentCell(0, 0);
        grid->deleteColumnFromToolbar();
        QCOMPARE(csv()->headers(), QStringList{u"column_2"_s});
        const int generation = grid->generation();
        // Deleting the last remaining column is refused, yet the generation still goes up by
        // exactly one: a refusal rebuilds the grid as well.
        grid->runColumnAction(CsvGrid::ColAction::delete_, 0);
        QCOMPARE(csv()->headers(), QStringList{u"column_2"_s});
        QCOMPARE(grid->generation(), generation + 1);
    }

    // Sorting and filtering change what is shown, never the buffer's order; with rows
    // filtered out, deleting takes only shown rows and a row drag changes nothing.
    void sortAndFilterLeaveTheBufferAlone()
    {
        CsvGrid *grid = openCsv("fruit\r\npear\r\napple\r\nplum\r\nfig"_ba);
        QTableView *table = grid->table();
        // A sheet opens in document order, unsorted.
        QCOMPARE(table->model()->index(0, 0).data().toString(), u"pear"_s);
        QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), -1);
        // Ascending order shows apple, fig, pear, plum, while the buffer keeps pear, apple, plum,
        // fig.
        table->sortByColumn(0, Qt::AscendingOrder);
        QCOMPARE(table->model()->index(0, 0).data().toString(), u"apple"_s);
        // Row numbers count what is shown: apple is number 1 here though it is the second row of
        // the buffer.
        QCOMPARE(table->model()->headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(column(*csv(), 0), (QStringList{u"pear"_s, u"apple"_s, u"plum"_s, u"fig"_s}));
        grid->setCurrentCell(0, 0);
        QCOMPARE(grid->cellReference(), u"A1"_s);
        // The reference follows the shown position, but the row id leads back to the buffer's row.
        // Actions use the id, so they hit the right row while the sheet is sorted.
        QCOMPARE(grid->currentRowId(), std::optional<int>(csv()->rowIdAt(1)));

        // Dragging a row number: the shown order becomes the buffer's.
        QHeaderView *numbers = table->verticalHeader();
        // Takes plum from the last shown place to the first, giving plum, apple, fig, pear. From
        // here on the buffer itself has that order.
        numbers->moveSection(3, 0);
        QCOMPARE(column(*csv(), 0), (QStringList{u"plum"_s, u"apple"_s, u"fig"_s, u"pear"_s}));
        // The header is back to its plain order after the move. If it kept the dragged section,
        // the move would count twice, once in the buffer and once in the view.
        QCOMPARE(numbers->logicalIndex(0), 0);

        // Plum, apple and pear contain "p"; fig is hidden. The row count is waited for because the
        // filter may take effect a little later.
        grid->setColumnFilter(0, u"p"_s);
        QTRY_COMPARE(table->model()->rowCount(), 3);
        // Passes the ids of three of the four rows, as a drag on the filtered view would. A
        // partial order says nothing about where fig belongs, so it is ignored.
        grid->handleRowsMoved({csv()->rowIdAt(2), csv()->rowIdAt(0), csv()->rowIdAt(1)});
        QCOMPARE(column(*csv(), 0), (QStringList{u"plum"_s, u"apple"_s, u"fig"_s, u"pear"_s}));
        grid->setCurrentCell(0, 0);
        // Select all covers the three shown rows. Fig is hidden, so it isn't selected and survives
        // the delete.
        grid->table()->selectAll();
        grid->deleteSelectedRows();
        QCOMPARE(column(*csv(), 0), QStringList{u"fig"_s});

        // The title's menu: the filter goes, a hidden column comes back.
        QVERIFY(grid->titleMenuItems(0).at(1).enabled);
        grid->runTitleAction(CsvGrid::TitleAction::resetFilter, 0);
        QTRY_COMPARE(table->model()->rowCount(), 1);
        QVERIFY(!grid->titleMenuItems(0).at(1).enabled);
        grid->runTitleAction(CsvGrid::TitleAction::hideColumn, 0);
        QVERIFY(table->isColumnHidden(0));
        grid->runTitleAction(CsvGrid::TitleAction::setColumns, 0);
        QVERIFY(!table->isColumnHidden(0));
    }

    // ---- saving and the notices ----

    void saveLabels_data()
    {
        // Each row changes one condition from the first, the one case where saving is possible: a
        // save address, a granted lease and unsaved edits. Take one away and the button is
        // disabled, with a label that gives the reason.
        QTest::addColumn<bool>("saveUrl");
        QTest::addColumn<int>("session"); // 0 none, 1 pending, 2 leased, 3 locked, 4 failed
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("leased, edited") << true << 2 << true << u"Save"_s << true;
        QTest::newRow("leased, unedited") << true << 2 << false << u"Nothing to save"_s << false;
        QTest::newRow("no save address") << false << 2 << true << u"Saved copy only"_s << false;
        QTest::newRow("locked") << true << 3 << true << u"Locked by another editor"_s << false;
        QTest::newRow("lease pending") << true << 1 << true << u"Preparing to edit"_s << false;
        QTest::newRow("lease failed") << true << 4 << true << u"Saved copy only"_s << false;
        QTest::newRow("no session") << true << 0 << true << u"Saved copy only"_s << false;
    }
    void saveLabels()
    {
        QFETCH(bool, saveUrl);
        QFETCH(int, session);
        QFETCH(bool, dirty);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        // The label is worked out from its arguments alone, so the document and the session are
        // built by hand, with no controller or backend behind them.
        OpenArtifact artifact(std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes("x")), DocumentFormat::markdown,
                              u"1"_s, UrlSource{u"https://x/a.md"_s, saveUrl ? std::optional(u"/d"_s) : std::nullopt},
                              u"a.md"_s);
        DocumentEditSession s;
        // Just the pending case is unsettled. "Failed" is a settled session with neither a token
        // nor a lock text, so it needs no branch of its own here.
        s.leaseSettled = session != 1;
        if (session == 2)
            s.leaseToken = u"L"_s;
        if (session == 3)
            s.lockedBy = u"Ama is editing"_s;
        // A null session is the document that was opened without editing.
        const SaveLabel got = ArtifactPanelHeader::saveLabel(artifact, session ? &s : nullptr, dirty);
        QCOMPARE(got.text, label);
        QCOMPARE(got.enabled, enabled);
    }

    // A library document under a lease: edit, save through the core (the write carries the
    // lease and the expected hash), and the label returns to "Nothing to save".
    void saveInPlaceThroughTheCore()
    {
        // The reply carries the hash of the stored content, h1, where the document was opened with
        // h0.
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s,
                     FakeResponse::json(QJsonObject{{u"data"_s, QJsonObject{{u"contentHash"_s, u"h1"_s}}}}));
        openLibraryFile(u"plan.md"_s);
        ArtifactPanelHeader *header = m_panel->header();
        QCOMPARE(header->saveButton()->toolTip(), u"Nothing to save"_s);
        QVERIFY(!header->saveButton()->isEnabled());
        QVERIFY(m_panel->noticeText().isEmpty());
        // Goes through the text controller the editor uses, so the buffer becomes dirty the way
        // typing would make it.
        markdown()->textController()->setText(u"# Plan\n\nShip Monday.\n"_s);
        settle();
        QCOMPARE(header->saveButton()->toolTip(), u"Save"_s);
        QVERIFY(header->saveButton()->isEnabled());
        QVERIFY(header->dirtyDot()->isVisible());
        QTest::mouseClick(header->saveButton(), Qt::LeftButton);
        // Waits for both conditions: the write must be over and the buffer clean, as the header's
        // label depends on the second.
        QTRY_VERIFY(!m_controller->isSaving() && !markdown()->isDirty());
        settle();
        const auto puts = m_backend.requestsTo(u"PUT"_s, u"/documents/:id/content"_s);
        // One click gives one write. The count starts at zero because init() clears the recorded
        // requests.
        QCOMPARE(puts.size(), 1);
        // L1 is the token the lease route handed out when the document was opened.
        QCOMPARE(puts[0].header(u"X-Lease-Token"_s), u"L1"_s);
        QCOMPARE(header->saveButton()->toolTip(), u"Nothing to save"_s);
        QVERIFY(!header->dirtyDot()->isVisible());
    }

    // A refused save is told once, by the panel, in the server's words: the client adds no
    // generic status toast, and the edit stays unsaved.
    void aRefusedSaveIsToldOnceInTheServersWords()
    {
        // The status would fit a generic error toast; the message in the body is what the person
        // should read instead.
        m_backend.on(u"PUT"_s, u"/documents/:id/content"_s,
                     FakeResponse::json(500, QJsonObject{{u"message"_s, u"The library is read-only today."_s}}));
        openLibraryFile(u"plan.md"_s);
        // A window that shows toasts, as the application's does.
        OverlayHost::install(m_window.get());
        // Whatever was told while opening the document is dropped, leaving just what the save
        // causes.
        m_ui.clear();
        ToastQueue::instance()->clear();
        markdown()->textController()->setText(u"# Plan\n\nShip Friday.\n"_s);
        settle();
        ArtifactPanelHeader *header = m_panel->header();
        QVERIFY(header->saveButton()->isEnabled());
        QTest::mouseClick(header->saveButton(), Qt::LeftButton);
        // The panel's own toasts and the client's, as a person sees them.
        const auto told = [this] {
            QStringList out;
            for (const auto &item : ToastQueue::instance()->items())
                out << item->title + u": "_s + item->message.value_or(QString());
            for (const ToastRequest &t : m_ui.toasts)
                out << t.title + u": "_s + t.message.value_or(QString());
            return out;
        };
        // The order of waits matters: first for some toast, then for the save to end, then for the
        // queued events. A second toast that comes a little late is then in the list when it is
        // compared.
        QTRY_VERIFY(!told().isEmpty());
        QTRY_VERIFY(!m_controller->isSaving());
        test::drainEvents();
        QCOMPARE(told(), QStringList{u"Could not save: The library is read-only today."_s});
        QVERIFY(markdown()->isDirty());
    }

    // Built light, switched to dark and back while shown: the lock bar, the header and the
    // document read in each mode (text at 4.5:1, as in the kit's contrast table).
    void readableAfterLiveThemeSwitch()
    {
        // The lock text shown in the bar is taken from this body's message.
        m_leaseAnswer = FakeResponse::text(409, R"({"message":"Ama is editing this document."})", "application/json");
        openLibraryFile(u"plan.md"_s);
        QCOMPARE(m_panel->noticeText(), u"Ama is editing this document."_s);
        // Light comes twice because a widget may keep a colour from the dark pass; that shows up
        // only after switching back.
        for (const bool dark : {false, true, false}) {
            test::setDarkMode(dark);
            const QStringList failures = test::unreadableTexts(m_window.get(), 4.5);
            // Names the mode and lists each text that fell short, so a failure can be traced
            // without running the test again.
            QVERIFY2(failures.isEmpty(), qPrintable((dark ? u"dark: "_s : u"light: "_s) + failures.join(u"; "_s)));
        }
    }

    // A refused lease: the conflict bar with the server's text, edited or not, never the
    // read-only notice; a failed save leaves the document with the error banner above it.
    void conflictBarStates()
    {
        m_leaseAnswer = FakeResponse::text(409, R"({"message":"Ama is editing this document."})", "application/json");
        // Empties the host's record before opening, so the empty list expected further down speaks
        // for the refused lease alone.
        m_ui.clear();
        openLibraryFile(u"plan.md"_s);
        QCOMPARE(m_panel->noticeText(), u"Ama is editing this document."_s);
        QCOMPARE(m_panel->header()->saveButton()->toolTip(), u"Locked by another editor"_s);
        // Only the lock bar tells it: no generic failure toast beside it.
        test::drainEvents();
        QCOMPARE(m_ui.toastLines(), QStringList());
        // missing.md isn't among the files, so the route answers 404 and the open fails. The
        // document already open must stay as the body, with the error told in the banner above it.
        QVERIFY(failureOf(m_controller->openFromUrl(fileUrl(u"missing.md"_s))));
        settle();
        QVERIFY(markdown());
        QVERIFY(!m_panel->errorBannerText().isEmpty());
        // Editing a locked document must not swap the lock notice for another one.
        markdown()->textController()->setText(u"changed"_s);
        settle();
        QCOMPARE(m_panel->noticeText(), u"Ama is editing this document."_s);
    }

    // ---- the frame's looks ----

    void placeholders()
    {
        // Before anything is opened or loading the panel is blank, and the header is hidden with
        // it.
        QVERIFY(m_panel->isBlank());
        QVERIFY(!m_panel->header()->isVisibleTo(m_window.get()));
        m_controller->beginLoading(std::nullopt);
        settle();
        QCOMPARE(m_panel->placeholderText(), u"Loading Document…"_s);
        QCOMPARE(m_panel->header()->placeholderTitle()->text(), u"Document"_s);
        // Cancelling without a value means no error, and the panel goes back to blank. The next
        // case passes a message with no text, which does count as an error and is shown as
        // "Unknown error".
        m_controller->cancelLoading(std::nullopt);
        settle();
        QVERIFY(m_panel->isBlank());
        m_controller->beginLoading(std::nullopt);
        m_controller->cancelLoading(QString());
        settle();
        QCOMPARE(m_panel->placeholderText(), u"Unknown error"_s);
        QVERIFY(m_panel->header()->showsPlaceholder());
        // A name given at the start of loading is kept after the failure and titles the
        // placeholder in its prettified form.
        m_controller->beginLoading(u"q3_sales-report.csv"_s);
        m_controller->cancelLoading(u"Could not open it"_s);
        settle();
        QCOMPARE(m_panel->placeholderText(), u"Could not open it"_s);
        QCOMPARE(m_panel->header()->placeholderTitle()->text(), u"Q3 sales report"_s);
    }

    void prettifiedNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        // The extension goes, underscores and dashes become spaces and the first letter is raised:
        // q3_sales-report.csv gives "Q3 sales report". The other rows fix the edges: other
        // capitals stay, one extension is removed, a run of underscores makes one space, and a
        // name that would end up empty is left whole.
        QTest::newRow("extension, dashes") << u"q3_sales-report.csv"_s << u"Q3 sales report"_s;
        QTest::newRow("capitals kept") << u"README.md"_s << u"README"_s;
        QTest::newRow("last extension only") << u"archive.tar.gz"_s << u"Archive.tar"_s;
        QTest::newRow("runs of underscores") << u"my__file.MD"_s << u"My file"_s;
        QTest::newRow("nothing left") << u".env"_s << u".env"_s;
        // A long ending after the dot counts as part of the name and is kept.
        QTest::newRow("extension too long") << u"notes.longextension"_s << u"Notes.longextension"_s;
    }
    void prettifiedNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QCOMPARE(ArtifactPanelHeader::prettifyFileName(name), title);
    }

    // Which header buttons each kind gets.
    void headerButtonsPerKind()
    {
        // The header is fetched once and used across all the openings below: the panel changes its
        // buttons, not the widget.
        ArtifactPanelHeader *header = m_panel->header();
        openFile(u"report.pdf"_s);
        // A PDF can't be edited here, so of these buttons just Close is left. isVisibleTo(header)
        // asks about the button's own state, whether or not the window is on screen.
        QVERIFY(!header->copyButton()->isVisibleTo(header) && !header->saveButton()->isVisibleTo(header) &&
                !header->menus()->isVisibleTo(header) && !header->viewModeToggle()->isVisibleTo(header));
        QVERIFY(header->closeButton()->isVisibleTo(header));

        openFile(u"book.xlsx"_s);
        QVERIFY(!header->copyButton()->isVisibleTo(header) && !header->viewModeToggle()->isVisibleTo(header));
        QVERIFY(header->saveButton()->isVisibleTo(header) && header->menus()->isVisibleTo(header));
        // The workbook was opened from a plain link, without a save address, so saving in place is
        // off.
        QCOMPARE(header->saveButton()->toolTip(), u"Saved copy only"_s);
        // The last entry carries the name of the active sheet, and the exported document's title
        // is built from it too.
        const QList<ElegantPopupItem> more = ArtifactMenuButtons::moreItems(*m_controller, *m_controller->current());
        QCOMPARE(more.last().label, u"Export “Sales” as CSV"_s);
        // The export opens the sheet as a new CSV document in the same panel, which is why the
        // current title changes and the copy button appears.
        m_panel->header()->menus()->runMore(ArtifactMenuButtons::MoreAction::exportSheetAsCsv);
        QTRY_COMPARE(m_controller->current()->title, u"book - Sales.csv"_s);
        settle();
        QVERIFY(header->copyButton()->isVisibleTo(header));
        QCOMPARE(header->saveButton()->toolTip(), u"Saved copy only"_s);
        QCOMPARE(ArtifactMenuButtons::downloadItems(DocumentFormat::csv).size(), 2);
        // Made from bytes: the glyph names the document and copies nothing.
        QCOMPARE(header->glyphTooltip(), u"book - Sales.csv"_s);
    }

    // Copying the link shows "Link copied" for 1600 ms after the last copy.
    void linkCopiedFlag()
    {
        openFile(u"report.pdf"_s);
        ArtifactPanelHeader *header = m_panel->header();
        // The tooltip offers copying because this document came from a link.
        QVERIFY(header->glyphTooltip().startsWith(u"Click to copy link to\n"_s));
        header->copyLink();
        QCOMPARE(QGuiApplication::clipboard()->text(), fileUrl(u"report.pdf"_s));
        QCOMPARE(header->glyphTooltip(), u"Link copied"_s);
        // The limit is well above the 1600 ms, so a slow machine doesn't fail the test.
        QTRY_VERIFY_WITH_TIMEOUT(!header->linkCopied(), 4000);
        QVERIFY(header->glyphTooltip().startsWith(u"Click to copy link to\n"_s));
    }

    // ---- markdown ----

    // An empty document opens in the editor, one with text in the preview; the mode the user
    // picks stands until another document opens.
    void markdownModes()
    {
        // This file holds two spaces and a line break. Text made of whitespace counts as empty and
        // opens in the editor.
        openFile(u"empty.md"_s);
        QVERIFY(qobject_cast<MarkdownEditorView *>(m_panel->body()));
        auto *editor = qobject_cast<MarkdownEditorView *>(m_panel->body());
        QCOMPARE(editor->editor()->placeholderText(), u"Start typing Markdown…"_s);

        openFile(u"plan.md"_s);
        auto *preview = qobject_cast<MarkdownView *>(m_panel->body());
        QVERIFY(preview);
        // The source has **Friday** in bold marks. Finding "Ship Friday." shows that the text was
        // rendered and not just displayed.
        QVERIFY(preview->markdown()->renderedText().contains(u"Ship Friday."_s));
        // Screen readers get the same text that is drawn.
        QCOMPARE(test::accessible(preview->markdown())->text(QAccessible::Description),
                 preview->markdown()->renderedText());

        QTest::mouseClick(m_panel->header()->editChip(), Qt::LeftButton);
        settle();
        editor = qobject_cast<MarkdownEditorView *>(m_panel->body());
        QVERIFY(editor);
        QTest::keyClicks(editor->editor(), u"More"_s);
        QVERIFY(markdown()->isDirty());
        QVERIFY(markdown()->rawMarkdown().contains(u"More"_s));
        // The buffer now has edits and the panel follows again; the editor the user chose must
        // still be there, not a fresh preview.
        settle();
        QVERIFY(qobject_cast<MarkdownEditorView *>(m_panel->body()));
        // The preview is made from the edited buffer, so the unsaved "More" is already in it.
        QTest::mouseClick(m_panel->header()->previewChip(), Qt::LeftButton);
        settle();
        QVERIFY(qobject_cast<MarkdownView *>(m_panel->body())->markdown()->renderedText().contains(u"More"_s));
    }

    // At 1200 px the sheet has more room than a page may take, so the page stops at its maximum
    // width and is centred in the scroll area. One line of text still gets a page of full height,
    // less the outer margin above and below.
    void documentSheetIsAPage()
    {
        QWidget holder;
        holder.resize(1200, 900);
        auto *label = new QLabel(u"one line"_s);
        auto *sheet = new DocumentSheet(label, &holder);
        sheet->resize(1200, 900);
        holder.show();
        test::drainEvents();
        QCOMPARE(sheet->page()->width(), DocumentSheet::kMaxWidth);
        QCOMPARE(sheet->page()->x(), (sheet->scrollArea()->viewport()->width() - DocumentSheet::kMaxWidth) / 2);
        QCOMPARE(sheet->page()->height(), 900 - 2 * DocumentSheet::kOuter);
    }

    // ---- workbook ----

    void workbookTabs()
    {
        openFile(u"book.xlsx"_s);
        auto *viewer = qobject_cast<XlsxViewer *>(m_panel->body());
        QVERIFY(viewer);
        auto *book = qobject_cast<XlsxBuffer *>(m_controller->current()->buffer.get());
        QCOMPARE(viewer->shownSheet(), u"Sales"_s);
        QCOMPARE(book->activeSheetName(), std::optional(u"Sales"_s));
        QAbstractItemModel *model = viewer->grid()->model();
        // The sheet's grid is as wide as its widest row; untitled columns are numbered.
        QCOMPARE(model->columnCount(), 4);
        // B1 and D1 have no title, so these columns are named by position, counted from one.
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), u"Column 2"_s);
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), u"Column 4"_s);
        // The first sheet row supplies the titles, so model row 0 is sheet row 2, and column 2 of
        // it is C2.
        QCOMPARE(model->index(0, 2).data().toString(), u"9"_s);
        QCOMPARE(viewer->tabs().size(), 2);
        QTest::mouseClick(viewer->tabs().at(1), Qt::LeftButton);
        QCOMPARE(viewer->shownSheet(), u"Costs"_s);
        // The click has to reach the buffer as well as the view: the export takes the buffer's
        // active sheet.
        QCOMPARE(book->activeSheetName(), std::optional(u"Costs"_s));
        // The grid is asked for again after the tab change, so the check doesn't depend on the
        // earlier model pointer still being the one shown.
        QCOMPARE(viewer->grid()->model()->headerData(0, Qt::Horizontal).toString(), u"Item"_s);
        QVERIFY(viewer->tabs().at(1)->isChecked() && !viewer->tabs().at(0)->isChecked());
    }

    // A workbook read on a worker shows its progress in the strip, then opens with exactly what
    // the reading on the spot gives.
    void workbookReadMatchesSynchronousRead()
    {
        const QByteArray bytes = largerWorkbook();
        m_files.insert(u"ledger.xlsx"_s, FakeResponse::text(200, bytes, "application/octet-stream"));
        // Set up before the open, as the progress is reported during it and the strip is already
        // empty when openFile() returns.
        QSignalSpy progress(m_panel->readingProgress(), &QProgressBar::valueChanged);
        openFile(u"ledger.xlsx"_s);
        auto *viewer = qobject_cast<XlsxViewer *>(m_panel->body());
        QVERIFY(viewer);
        QVERIFY(m_panel->readingText().isEmpty());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().first().toInt(), 1000);
        auto *book = qobject_cast<XlsxBuffer *>(m_controller->current()->buffer.get());
        // Reads the same bytes on this thread as the reference. Names, titles and every body are
        // compared for both sheets, so the gap in column C and the missing row in "Notes" are
        // covered too.
        const std::unique_ptr<XlsxBuffer> direct = XlsxBuffer::fromBytes(bytes);
        QCOMPARE(book->sheetNames(), direct->sheetNames());
        QCOMPARE(book->activeSheetName(), direct->activeSheetName());
        for (const QString &sheet : direct->sheetNames()) {
            QCOMPARE(book->headersFor(sheet), direct->headersFor(sheet));
            QCOMPARE(book->bodyFor(sheet), direct->bodyFor(sheet));
        }
        // 4000 sheet rows less the one used for titles.
        QCOMPARE(viewer->grid()->model()->rowCount(), 3999);
    }

    // Cancel in the strip stops the read: the open sheet stays, nothing else opens, and the
    // worker's late end changes nothing. The reader's pool is held so the read cannot end first.
    void workbookReadCancels()
    {
        QThreadPool pool;
        // With a single thread, held by the job below, the workbook's read has to wait in the
        // queue until the semaphore is released.
        pool.setMaxThreadCount(1);
        QSemaphore hold;
        pool.start([&hold] { hold.acquire(); });
        m_controller->setReaderPool(&pool);
        // Declared after the pool and the semaphore, so it runs before they are destroyed. Without
        // the release an early return would hang, because the pool's destructor waits for its job.
        // In a normal run it releases a second time, which just adds an unused permit.
        const auto release = qScopeGuard([&] {
            hold.release();
            pool.waitForDone();
        });
        CsvGrid *grid = openCsv("branch,orders\r\nHarbour,97"_ba);
        QVERIFY(grid);
        m_files.insert(u"ledger.xlsx"_s, FakeResponse::text(200, largerWorkbook(), "application/octet-stream"));
        // The open is started but not waited for, as it can't finish while the pool is held. This
        // is test::settle, which takes the running task, not the member function of the same name.
        auto opening =
            test::settle(m_controller->openFromUrl(fileUrl(u"ledger.xlsx"_s), std::nullopt, u"ledger.xlsx"_s));
        QTRY_VERIFY(m_panel->readingCancelButton()->isVisible());
        QCOMPARE(m_panel->readingText(), u"Reading ledger.xlsx… 0%"_s);
        QCOMPARE(m_panel->readingProgress()->value(), 0);
        // The sheet that is open stays usable while the workbook reads.
        QCOMPARE(qobject_cast<CsvGrid *>(m_panel->body()), grid);
        QTest::mouseClick(m_panel->readingCancelButton(), Qt::LeftButton);
        // The strip must be gone and loading over right after the click, while the worker hasn't
        // even begun.
        QVERIFY(m_panel->readingText().isEmpty());
        QVERIFY(!m_controller->isLoading());
        // Released only now, so that the worker's job runs after the cancel and its late end is
        // really put to the test.
        hold.release();
        pool.waitForDone();
        // A cancelled read ends without a failure; otherwise the panel would show an error for
        // something the user asked for.
        QVERIFY(!QCoro::waitFor(std::move(opening)).failure);
        settle();
        QCOMPARE(m_controller->current()->title, u"sales.csv"_s);
        QCOMPARE(qobject_cast<CsvGrid *>(m_panel->body()), grid);
        QVERIFY(m_panel->readingText().isEmpty() && !m_controller->error());
    }

    // ---- PDF ----

    void pdfStates()
    {
        openFile(u"report.pdf"_s);
        auto *pdf = qobject_cast<PdfArtifactView *>(m_panel->body());
        QVERIFY(pdf);
        QTRY_COMPARE(pdf->state(), PdfArtifactView::State::shown);
        QCOMPARE(pdf->pageCount(), 1);

        // 410 is told apart from other failures: asking again can't revive an expired link, so
        // there is no retry button.
        openFile(u"gone.pdf"_s);
        pdf = qobject_cast<PdfArtifactView *>(m_panel->body());
        QTRY_COMPARE(pdf->state(), PdfArtifactView::State::expired);
        QCOMPARE(pdf->message()->text(), u"This link has expired. Ask for the PDF again in chat."_s);
        QVERIFY(!pdf->retryButton()->isVisibleTo(pdf));

        openFile(u"broken.pdf"_s);
        pdf = qobject_cast<PdfArtifactView *>(m_panel->body());
        QTRY_COMPARE(pdf->state(), PdfArtifactView::State::failed);
        QCOMPARE(pdf->message()->text(), u"Couldn't load this PDF. Ask for it again in chat."_s);
        QVERIFY(pdf->retryButton()->isVisibleTo(pdf));
        // The file is mended before the click, so the retry gets a good PDF from the same address.
        m_files.insert(u"broken.pdf"_s, FakeResponse::text(200, onePagePdf(), "application/pdf"));
        QTest::mouseClick(static_cast<QAbstractButton *>(pdf->retryButton()), Qt::LeftButton);
        // The state changes within the click itself, before any answer has come back.
        QCOMPARE(pdf->state(), PdfArtifactView::State::loading);
        QCOMPARE(pdf->reloadCount(), 1);
        QTRY_COMPARE(pdf->state(), PdfArtifactView::State::shown);
        // The page fetch never carries the bearer token: the link is signed.
        QVERIFY(m_backend.lastRequest()->header(u"Authorization"_s).isEmpty());
    }

    // Audio and video through the real players: a media framework that cannot load, or a
    // source it cannot play, ends in the view's failure and never in a dead play button.
    void mediaFailures_data()
    {
        QTest::addColumn<bool>("moduleThere");
        QTest::addColumn<QString>("name");
        // The rows without the module come first. Once the others have loaded it, it stays loaded
        // for the process and the first case can't be set up any more; the test is then skipped.
        QTest::newRow("audio, no media module") << false << u"brief.mp3"_s;
        QTest::newRow("video, no media module") << false << u"clip.mp4"_s;
        QTest::newRow("audio, unplayable source") << true << u"brief.mp3"_s;
        QTest::newRow("video, unplayable source") << true << u"clip.mp4"_s;
    }
    void mediaFailures()
    {
        QFETCH(bool, moduleThere);
        QFETCH(QString, name);
        QTemporaryDir empty;
        if (!moduleThere && !MediaModule::isLoaded())
            MediaModule::setModuleDirectory(empty.path());
        else if (!moduleThere)
            QSKIP("the media module is loaded already");
        // Puts the real players in place, and the guard below takes them out again together with
        // the changed module directory.
        QtMediaPlayerFactory::install();
        const auto restore = qScopeGuard([] {
            MediaPlayerFactory::setInstance(nullptr);
            MediaModule::setModuleDirectory(QStringLiteral(SOLMEK_MODULE_DIR));
        });
        // Both kinds are served with the same bytes and the same general content type, so it is
        // the file name that decides between the audio and the video view.
        m_files.insert(name, FakeResponse::text(200, "not a media file", "application/octet-stream"));
        openFile(name);
        QWidget *body = m_panel->body();
        if (auto *audio = qobject_cast<AudioArtifactView *>(body)) {
            // The long limit leaves time for loading the framework and for the player to give up
            // on the source.
            QTRY_VERIFY_WITH_TIMEOUT(audio->errorLabel() && audio->errorLabel()->isVisibleTo(audio), 15000);
            QCOMPARE(audio->errorLabel()->text(), u"Couldn't play audio"_s);
            QVERIFY(!audio->playButton()->isVisibleTo(audio));
        } else {
            auto *video = qobject_cast<VideoArtifactView *>(body);
            QVERIFY(video);
            QTRY_COMPARE_WITH_TIMEOUT(video->stateLabel()->text(), u"Couldn't play video"_s, 15000);
            QVERIFY(!video->controls()->isVisibleTo(video));
        }
        // Confirms that the failure came about the intended way: the module was absent in the
        // first two rows, and present but given an unplayable source in the others.
        QCOMPARE(MediaModule::isLoaded(), moduleThere);
    }

    // The devbackend's clip through the real player, from a server that serves no byte ranges:
    // its picture shows (not black) under the controls and moves, and Play after the end
    // starts it again (it stayed on its last picture at 00:00).
    void videoPlaysAndPlaysAgain()
    {
        QFile clip(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/launch_teaser.mp4"));
        QVERIFY(clip.open(QIODevice::ReadOnly));
        QtMediaPlayerFactory::install();
        const auto restore = qScopeGuard([] { MediaPlayerFactory::setInstance(nullptr); });
        // Replaces what a streaming server would do with one plain 200 answer holding the whole
        // file.
        m_files.insert(u"teaser.mp4"_s, FakeResponse::text(200, clip.readAll(), "video/mp4"));
        openFile(u"teaser.mp4"_s);
        auto *video = qobject_cast<VideoArtifactView *>(m_panel->body());
        QVERIFY(video);
        QTRY_VERIFY_WITH_TIMEOUT(video->controls()->isVisibleTo(video), 15000);
        QWidget *picture = nullptr;
        // The picture widget has no accessor here, so it is found by its accessible name.
        for (QWidget *child : video->findChildren<QWidget *>())
            if (child->accessibleName() == u"Video picture"_s)
                picture = child;
        QVERIFY(picture);
        // The picture must be an ordinary widget, painted along with the rest of the window, so
        // that the grab below can see it.
        QVERIFY(!picture->testAttribute(Qt::WA_NativeWindow));
        // Counts the distinct colours on a grid of every eighth pixel. A black picture gives one
        // colour, so more than four means a real frame is showing.
        const auto colours = [picture] {
            const QImage shot = picture->grab().toImage();
            QSet<QRgb> seen;
            for (int y = 0; y < shot.height(); y += 8)
                for (int x = 0; x < shot.width(); x += 8)
                    seen.insert(shot.pixel(x, y));
            return seen.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(colours() > 4, 10000);
        // The position moves on first; the button then turns back to "Play" when the clip reaches
        // its end.
        QTRY_COMPARE_WITH_TIMEOUT(video->positionLabel()->text(), u"00:01"_s, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(video->playButton()->accessibleName(), u"Play"_s, 10000);
        // Starts again from the ended state. The button must say "Pause" and the position must
        // reach one second once more.
        QTest::mouseClick(video->playButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(video->playButton()->accessibleName(), u"Pause"_s, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(video->positionLabel()->text(), u"00:01"_s, 10000);
    }

    void mediaTimes_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Minutes and seconds have two digits each; hours appear from one hour on and without a
        // leading zero. 3,725,000 ms is 3725 s, which is 1 h, 2 min and 5 s, so "1:02:05".
        QTest::newRow("zero") << qint64(0) << u"00:00"_s;
        QTest::newRow("a minute and five") << qint64(65'000) << u"01:05"_s;
        QTest::newRow("59 minutes") << qint64(59 * 60'000) << u"59:00"_s;
        QTest::newRow("an hour and five minutes") << qint64(65 * 60'000) << u"1:05:00"_s;
        QTest::newRow("hours minutes seconds") << qint64(3'725'000) << u"1:02:05"_s;
    }
    void mediaTimes()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatMediaTime(ms), text);
    }

    // ---- the column in the shell ----

    // In a 1,496 px window the panel opens at 540 px; a 50 px drag left makes 590 and stores
    // it; dragging right never goes below 430.
    void resizesWithinBoundsAndKeepsWidth()
    {
        QWidget window;
        window.resize(1496, 900);
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretch takes the free space and pushes the slot to the right edge, so its handle is
        // on the left and dragging left makes it wider.
        row->addStretch(1);
        auto *slot = new ArtifactPanelSlot(&window);
        row->addWidget(slot);
        window.show();
        slot->setController(m_controller.get());
        QCoro::waitFor(m_controller->openFromBytes("a\r\n1"_ba, u"t.csv"_s));
        // The target is set at once, while the actual width may get there later, hence the plain
        // check here and the waiting one after it.
        QCOMPARE(slot->targetWidth(), 540);
        QTRY_COMPARE(slot->width(), 540);
        ArtifactPanelDragHandle *handle = slot->handle();
        const QPoint mid(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, mid);
        // 50 px to the left of where the press landed: 540 + 50 = 590.
        QTest::mouseMove(handle, mid - QPoint(50, 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, mid - QPoint(50, 0));
        QCOMPARE(slot->width(), 590);
        QCOMPARE(Preferences::value(ArtifactPanelController::widthKey).toDouble(), 590.0);
        // A positive distance goes to the right and narrows the panel. 590 − 1000 would be
        // negative, so the result is held at the lower bound of 430.
        slot->dragBy(1000);
        QCOMPARE(m_controller->width(), std::optional<double>(430));
        QTRY_COMPARE(slot->width(), 430);
    }

    // Chrome: a button without a callback keeps its tooltip and draws in the tertiary colour;
    // the busy stand-in takes the button's size.
    void chrome()
    {
        // Passing null as the callback is what disables the button. The red it was given is not
        // used until it has something to do.
        PanelIconButton off(u"Nothing to save"_s, Glyph::save, nullptr, QColor(Qt::red));
        QVERIFY(!off.isEnabled());
        QCOMPARE(off.toolTip(), u"Nothing to save"_s);
        QCOMPARE(off.glyphColor(), AppTheme::txtTertiary(&off));
        PanelIconButton on(
            u"Save"_s, Glyph::save, [] {}, QColor(Qt::red));
        QCOMPARE(on.glyphColor(), QColor(Qt::red));
        PanelBusyIndicator busy;
        // Equal sizes keep the header from shifting when the busy indicator takes the button's
        // place.
        QCOMPARE(busy.size(), on.size());
    }
};

// Supplies main() with an application object and runs the private slots as tests. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(ArtifactPanelTest)
#include "tst_artifact_panel.moc"
