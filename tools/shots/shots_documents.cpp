// The document library page (a list of every status, an empty library, a search with filters)
// and the document picker, over a library held in memory.
#include "shot_layout.h"
#include "shot_registry.h"

#include "features/documents/document_picker_sheet.h"
#include "features/documents/documents_page.h"
#include "kit/page_search_field.h"
#include "services/records/document_repository.h"
#include "widgets/document_sheet_frame.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek::shots {
namespace {

Document document(const char *id, const char *name, const char *mime, int hoursAgo, const char *status,
                  const char *description = nullptr, const char *summary = nullptr, QStringList tags = {},
                  const char *error = nullptr, int size = 0)
{
    // The document goes through Document::fromJson(), so the shots use the same parsing as JSON
    // from elsewhere. createdAt is counted back from now, which keeps the ages steady whenever the
    // shots are taken: 26 hours ago is 93600 seconds before the present, in UTC.
    QJsonObject json{
        {QStringLiteral("id"), QString::fromUtf8(id)},
        {QStringLiteral("fileName"), QString::fromUtf8(name)},
        {QStringLiteral("mimeType"), QString::fromUtf8(mime)},
        {QStringLiteral("status"), QString::fromUtf8(status)},
        {QStringLiteral("tags"), QJsonArray::fromStringList(tags)},
        {QStringLiteral("createdAt"), QDateTime::currentDateTimeUtc().addSecs(-3600 * hoursAgo).toString(Qt::ISODate)}};
    // The test is for a null pointer, not for empty text: nullptr leaves the key out, while ""
    // would insert an empty description. Summary and error work the same way.
    if (description)
        json.insert(QStringLiteral("description"), QString::fromUtf8(description));
    if (summary)
        json.insert(QStringLiteral("summary"), QString::fromUtf8(summary));
    if (error)
        json.insert(QStringLiteral("error"), QString::fromUtf8(error));
    // Zero stands for "no size given", so an empty file cannot be described with this helper.
    if (size > 0)
        json.insert(QStringLiteral("size"), size);
    return Document::fromJson(json);
}

QList<Document> library()
{
    // Together the entries cover four statuses, text from a description, a summary, an error or
    // none, and tag lists from empty to four long. The "filtered" and "csv" shots depend on these
    // names, types and statuses, so a change here can change what they show.
    return {
        document("d1", "spring_launch_plan.md", "text/markdown", 1, "READY",
                 "Four weeks from tasting to launch at both branches, with the budget.", nullptr,
                 {QStringLiteral("launch"), QStringLiteral("menu"), QStringLiteral("plan"), QStringLiteral("q2")},
                 nullptr, 1530),
        document("d2", "catering_quote_draft.md", "text/markdown", 0, "PROCESSING", nullptr, nullptr,
                 {QStringLiteral("catering")}),
        document("d3", "weekend_rota.csv", "text/csv", 3, "READY",
                 "Who works the Saturday and Sunday shifts at each branch.", nullptr,
                 {QStringLiteral("staff"), QStringLiteral("rota")}, nullptr, 212),
        document("d4", "terrace_photos.png", "image/png", 0, "QUEUED"),
        document("d5", "sales_week_10.csv", "text/csv", 26, "READY", nullptr,
                 "Orders and revenue per branch, Monday to Wednesday.", {QStringLiteral("sales")}, nullptr, 4180),
        document("d6", "inventory_february.csv", "text/csv", 96, "FAILED", nullptr, nullptr,
                 {QStringLiteral("inventory")}, "Row 14 has 7 columns where the header has 5."),
        document("d7", "supplier_contracts.zip", "application/zip", 144, "READY",
                 "Signed contracts with the three produce suppliers.", nullptr,
                 {QStringLiteral("suppliers"), QStringLiteral("legal")}, nullptr, 2480000),
        document("d8", "pos_export_march.xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", 27,
                 "READY", nullptr, "Items sold in March at the tills.", {}, nullptr, 18400),
    };
}

// The library in memory: format groups as the server keeps them.
class HeldLibrary : public DocumentService {
public:
    explicit HeldLibrary(QList<Document> documents) : m_documents(std::move(documents)) {}

    // Paging is ignored: each call returns the whole matching list, in the order the library holds
    // it.
    QCoro::Task<QList<Document>> getAvailableDocuments(const QObject *, QStringList formats,
                                                       std::optional<PaginationParams>) override
    {
        QList<Document> out;
        for (const Document &d : m_documents) {
            // A document without a MIME type gets an empty string, which is neither data nor media
            // and so falls in the "documents" group.
            const QString mime = d.mimeType.value_or(QString());
            const bool data = mime == QLatin1String("text/csv") || mime.contains(QLatin1String("spreadsheetml"));
            const bool media = mime.startsWith(QLatin1String("image/")) || mime.startsWith(QLatin1String("video/"));
            // The groups add up, and an empty list lets everything through. With "data" and
            // "documents" chosen, d3, d5, d6 and d8 match as data and d1, d2 and d7 as documents,
            // while d4 is left out as an image. A video would match no group and appear just in
            // the unfiltered list.
            if (formats.isEmpty() || (formats.contains(QStringLiteral("data")) && data) ||
                (formats.contains(QStringLiteral("documents")) && !data && !media) ||
                (formats.contains(QStringLiteral("images")) && mime.startsWith(QLatin1String("image/"))))
                out.append(d);
        }
        co_return out;
    }
    // Reports no document for any id, so this service suits lists and not a page that opens one
    // document.
    QCoro::Task<std::optional<Document>> getDocumentById(const QObject *, QString) override { co_return std::nullopt; }

private:
    QList<Document> m_documents;
};

// Builds `make` over the library given.
template <typename Make>
auto overLibrary(QList<Document> documents, Make make)
{
    // The factory is in place just while make() runs, so the widget has to obtain its service
    // during construction; one asked for later would not come from here. The list is captured by
    // value, and each service made gets its own copy of it.
    DocumentService::setFactoryForTesting(
        [documents]() -> std::unique_ptr<DocumentService> { return std::make_unique<HeldLibrary>(documents); });
    auto made = make();
    DocumentService::setFactoryForTesting({});
    return made;
}

enum class PageState { list, empty, filtered, statusMenu };

QWidget *page(PageState state)
{
    auto *shown =
        overLibrary(state == PageState::empty ? QList<Document>{} : library(), [] { return new DocumentsPage(false); });
    // Of the library, the formats drop d4 and the status drops d2, d4 and d6. "week" then occurs
    // in the names of d3 and d5 and in the description of d1, but nowhere in d7 or d8.
    if (state == PageState::filtered) {
        shown->toggleFormat(QStringLiteral("data"));
        shown->toggleFormat(QStringLiteral("documents"));
        shown->setStatusFilter(DocumentStatus::ready);
        shown->searchField()->setText(QStringLiteral("week"));
    }
    // The menu needs its anchor on screen.
    if (state == PageState::statusMenu)
        QTimer::singleShot(0, shown, [shown] { shown->openStatusMenu(); });
    return new ShotPageFrame(shown);
}

QWidget *picker(bool narrowed)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    auto *sheet = overLibrary(library(), [holder] { return new DocumentPickerSheet(holder); });
    // The sheet is fixed at its largest size and centred, so the holder's layout neither stretches
    // nor squeezes it.
    sheet->setFixedSize(DocumentSheetEntry::maxWidth, DocumentSheetEntry::maxHeight);
    if (narrowed)
        sheet->toggleKind(QStringLiteral("csv"));
    layout->addWidget(sheet, 0, Qt::AlignCenter);
    return holder;
}

const QSize pageSize(1200, 860);
const QSize pickerSize(600, 620);

} // namespace

SOLMEK_SHOT(
    "documents-list", [](QWidget *) { return page(PageState::list); }, pageSize, 200);
SOLMEK_SHOT(
    "documents-empty", [](QWidget *) { return page(PageState::empty); }, pageSize, 200);
SOLMEK_SHOT(
    "documents-filtered", [](QWidget *) { return page(PageState::filtered); }, pageSize, 200);
SOLMEK_SHOT(
    "documents-status-menu", [](QWidget *) { return page(PageState::statusMenu); }, pageSize, 300);
SOLMEK_SHOT(
    "document-picker", [](QWidget *) { return picker(false); }, pickerSize, 200);
SOLMEK_SHOT(
    "document-picker-csv", [](QWidget *) { return picker(true); }, pickerSize, 200);

} // namespace solmek::shots
