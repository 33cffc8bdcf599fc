// The artifact panel with each kind of document open, and its loading and failure looks. Shots
// have no backend: documents are built from bytes, and views that fetch show their failure.
#include "shot_registry.h"

#include "features/artifact_panel/artifact_panel.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/artifact_view_mode.h"
#include "services/artifact_panel/audio_artifact.h"
#include "services/artifact_panel/csv_buffer.h"
#include "services/artifact_panel/docx_artifact.h"
#include "services/artifact_panel/markdown_buffer.h"
#include "services/artifact_panel/pdf_artifact.h"
#include "services/artifact_panel/video_artifact.h"
#include "services/artifact_panel/xlsx_buffer.h"
#include "test_workbook.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Raw Markdown that both Markdown shots load, so preview and edit show the same text in two looks.
// It holds two heading levels, a bold run and a numbered list, which gives the preview something
// to format.
const QByteArray kPlan = "# Spring menu launch\n\n## Goal\n\nBring the four spring dishes to both branches by **1 "
                         "April** and sell 600 plates in the first week.\n\n## Weeks\n\n1. Tasting with the kitchen "
                         "team; fix prices.\n2. Photos and menu cards.\n3. Soft launch at Market Road.\n4. Launch at "
                         "both branches.\n";

// A header line and six data rows with CRLF line ends, and no line end after the last row. The CSV
// shot changes one cell after loading, so moving rows or columns here also moves what that edit
// lands on.
const QByteArray kSales = "branch,day,orders,revenue\r\nMarket Road,Mon,142,48210\r\nMarket Road,Tue,131,45020\r\n"
                          "Market Road,Wed,158,53990\r\nNorth Avenue,Mon,97,31870\r\nNorth Avenue,Tue,104,34410\r\n"
                          "North Avenue,Wed,121,40160";

// A panel whose controller lives with the window; `open` puts the document in.
QWidget *panelWith(QWidget *window, const std::function<void(ArtifactPanelController &)> &open)
{
    auto *controller = new ArtifactPanelController(window);
    // `open` runs before the panel exists, so the panel is built on a controller that already
    // holds its document or its loading state. The callback is done when this call returns, which
    // is why callers can pass lambdas that capture nothing.
    open(*controller);
    return new ArtifactPanel(controller, 560);
}

// Gives each document a fresh id and an empty inline source, even those that are fetched: their
// URL sits in the artifact object, not in the source.
OpenArtifact artifact(std::shared_ptr<Artifact> buffer, DocumentFormat format, const QString &title)
{
    // The pointer came in by value, so it is moved on. A caller that needs the buffer afterwards
    // keeps its own copy, as the CSV shot does.
    return OpenArtifact(std::move(buffer), format, OpenArtifact::newId(), InlineSource{}, title);
}

QWidget *markdown(QWidget *window, bool edit)
{
    // The cast is unchecked and holds because `panelWith` makes an `ArtifactPanel` in every case.
    // If it ever returned a wrapper widget, this would still compile but be undefined behaviour.
    auto *panel = static_cast<ArtifactPanel *>(panelWith(window, [](ArtifactPanelController &c) {
        c.open(artifact(std::shared_ptr<Artifact>(MarkdownBuffer::fromBytes(kPlan)), DocumentFormat::markdown,
                        u"spring_launch_plan.md"_s));
    }));
    // The view mode belongs to the panel, so it can be set only after `panelWith` has returned.
    // With `edit` false the panel keeps the mode it opened with.
    if (edit)
        panel->viewMode()->setValue(ArtifactViewMode::edit);
    return panel;
}

QWidget *workbook(QWidget *window)
{
    // The workbook is built in memory as two sheets and read back through `XlsxBuffer`, so no file
    // on disk is needed.
    return panelWith(window, [](ArtifactPanelController &c) {
        // Sheet rows are raw SpreadsheetML. Text cells are `inlineStr`, so they need no shared
        // string table, while B2 and B3 have no type and are numbers (412 and 988). The second
        // sheet has a single header cell, enough to give the workbook another sheet to list.
        const QByteArray bytes = test::workbook(
            {{u"March"_s,
              R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Item</t></is></c><c r="B1" t="inlineStr"><is><t>Sold</t></is></c></row>)"
              R"(<row r="2"><c r="A2" t="inlineStr"><is><t>Masala dosa</t></is></c><c r="B2"><v>412</v></c></row>)"
              R"(<row r="3"><c r="A3" t="inlineStr"><is><t>Filter coffee</t></is></c><c r="B3"><v>988</v></c></row>)"_ba},
             {u"April"_s, R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Item</t></is></c></row>)"_ba}});
        c.open(artifact(std::shared_ptr<Artifact>(XlsxBuffer::fromBytes(bytes)), DocumentFormat::xlsx,
                        u"pos_export_march.xlsx"_s));
    });
}

} // namespace

SOLMEK_SHOT(
    "artifact-panel-csv",
    [](QWidget *window) {
        return panelWith(window, [](ArtifactPanelController &c) {
            // Held as a shared pointer in this scope because the buffer is needed again after the
            // controller has been given it.
            auto buffer = std::shared_ptr<Artifact>(CsvBuffer::fromBytes(kSales));
            // `buffer` is passed as a copy, not moved; a move would leave it null for the edit
            // below.
            c.open(artifact(buffer, DocumentFormat::csv, u"sales_week_10.csv"_s));
            // The edit follows `open`, so it is made on a document the controller already has, as
            // a user's edit would be. The cast relies on `fromBytes` of the same class a few steps
            // up.
            static_cast<CsvBuffer *>(buffer.get())->setCellById(0, 2, u"150"_s);
        });
    },
    QSize(640, 520), 120);
SOLMEK_SHOT(
    "artifact-panel-markdown-preview", [](QWidget *window) { return markdown(window, false); }, QSize(640, 620), 120);
SOLMEK_SHOT(
    "artifact-panel-markdown-edit", [](QWidget *window) { return markdown(window, true); }, QSize(640, 620), 120);
SOLMEK_SHOT(
    "artifact-panel-workbook", [](QWidget *window) { return workbook(window); }, QSize(640, 420), 120);
SOLMEK_SHOT(
    "artifact-panel-pdf-failed",
    [](QWidget *window) {
        return panelWith(window, [](ArtifactPanelController &c) {
            // The URL names the loopback host on port 9, where normally nothing listens, so the
            // fetch fails on this machine without reaching the network.
            c.open(artifact(std::make_shared<PdfArtifact>(u"http://127.0.0.1:9/brief.pdf"_s), DocumentFormat::pdf,
                            u"launch_brief.pdf"_s));
        });
    },
    QSize(640, 420), 600);
SOLMEK_SHOT(
    "artifact-panel-docx",
    [](QWidget *window) {
        return panelWith(window, [](ArtifactPanelController &c) {
            c.open(artifact(std::make_shared<DocxArtifact>(u"http://127.0.0.1:9/menu.docx"_s), DocumentFormat::docx,
                            u"spring_menu.docx"_s));
        });
    },
    QSize(640, 420), 120);
SOLMEK_SHOT(
    "artifact-panel-audio-failed",
    [](QWidget *window) {
        return panelWith(window, [](ArtifactPanelController &c) {
            // Again a loopback URL with no server expected behind it, so the player has a source
            // but gets no sound data.
            c.open(artifact(std::make_shared<AudioArtifact>(u"http://127.0.0.1:9/jingle.wav"_s), DocumentFormat::audio,
                            u"launch_jingle.wav"_s));
        });
    },
    QSize(640, 360), 120);
SOLMEK_SHOT(
    "artifact-panel-video-failed",
    [](QWidget *window) {
        return panelWith(window, [](ArtifactPanelController &c) {
            c.open(artifact(std::make_shared<VideoArtifact>(u"http://127.0.0.1:9/teaser.mp4"_s), DocumentFormat::video,
                            u"launch_teaser.mp4"_s));
        });
    },
    QSize(640, 420), 120);
SOLMEK_SHOT(
    "artifact-panel-loading",
    [](QWidget *window) {
        // Nothing ends this load, so the panel stays in its loading look for as long as the shot
        // needs.
        return panelWith(window, [](ArtifactPanelController &c) { c.beginLoading(u"q3_sales-report.csv"_s); });
    },
    QSize(640, 300), 120);
SOLMEK_SHOT(
    "artifact-panel-error",
    [](QWidget *window) {
        return panelWith(window, [](ArtifactPanelController &c) {
            // The load is begun first so that the cancel below has one to end; the panel then
            // shows the message given there.
            c.beginLoading(u"q3_sales-report.csv"_s);
            c.cancelLoading(u"This link has expired. Ask for the file again in chat."_s);
        });
    },
    QSize(640, 300), 120);

} // namespace solmek::shots
