/*
 * Builds a set of sample documents in memory and answers HTTP requests for them through a
 * FakeBackend. The constructor makes the file bytes and fills the State; installRoutes then
 * registers handlers that all hold that same State, so an upload, lease or save is seen by the
 * requests that follow. A ready document's record carries a signed link, which leads to the route
 * that serves the bytes. An edit runs in order: take the lease, PUT the content with the lease
 * token and the last known hash, then give the lease back. Changes live only in memory, so a new
 * library starts from the seed again.
 */
#include "document_routes.h"
#include "onboarding_plan_routes.h"

#include "test_workbook.h"

// Tests that serve these routes name the fixture folder themselves; the devbackend has it here.
#ifndef SOLMEK_DEVBACKEND_FIXTURES
#include "devbackend_paths.h"
#endif

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace solmek::test {

namespace {

const QByteArray kLaunchPlan = R"(# Spring menu launch

## Goal
Bring the four spring dishes to both branches by **1 April** and sell 600 plates in the first week.

## Weeks
1. Tasting with the kitchen team; fix prices.
2. Photos and menu cards; train the floor staff.
3. Soft launch at Market Road; collect feedback.
4. Launch at both branches with the newsletter and a post a day.

## Budget
| Item | Amount |
|---|---|
| Ingredients for tasting | 18,000 |
| Photography | 25,000 |
| Printed menus | 9,500 |
)"_ba;

// The content hash is taken over these exact bytes, so a change of line ending, or a newline after
// the last row, gives the document another hash.
const QByteArray kWeekendRota = "branch,day,shift,name\r\n"
                                "Market Road,Sat,morning,Anita\r\n"
                                "Market Road,Sat,evening,Joel\r\n"
                                "North Avenue,Sun,morning,Ravi\r\n"
                                "North Avenue,Sun,evening,Meera"_ba;

// Seven posts for two accounts, five on instagram and two on facebook. The text column is not
// quoted, so a comma inside a post would add a column to its row.
const QByteArray kPostsReview = "platform,account,scheduled,text\r\n"
                                "instagram,@riversidekitchen,Fri 09:00,Summer tasting evening: six small plates\r\n"
                                "instagram,@riversidekitchen,Fri 12:00,Meet the growers behind our tomatoes\r\n"
                                "instagram,@riversidekitchen,Sat 09:00,New on the menu: chilled pea soup\r\n"
                                "instagram,@riversidekitchen,Sat 17:00,The terrace is open until 11 pm\r\n"
                                "instagram,@riversidekitchen,Sun 10:00,Thank you for 5000 followers\r\n"
                                "facebook,RiversideKitchenCafe,Fri 10:00,A few tables left for Friday\r\n"
                                "facebook,RiversideKitchenCafe,Mon 09:00,We are hiring a weekend barista"_ba;

const QByteArray kStaffHandbook = "Staff handbook\n\nArrive fifteen minutes before your shift.\n"
                                  "Wash your hands before you touch food.\n"_ba;

// The summary seeded for this document says "per branch, Monday to Wednesday", so rows for other
// days need that text changed too.
const QByteArray kSalesWeek10 = "branch,day,orders,revenue\r\n"
                                "Market Road,Mon,142,48210\r\n"
                                "Market Road,Tue,131,45020\r\n"
                                "Market Road,Wed,158,53990\r\n"
                                "North Avenue,Mon,97,31870\r\n"
                                "North Avenue,Tue,104,34410\r\n"
                                "North Avenue,Wed,121,40160"_ba;

// One sheet named March with two items. The texts are inline strings in the cells, so the sheet
// refers to no shared string table; the numbers are plain values. Two seeded workbooks use these
// same bytes and therefore have the same content hash.
QByteArray posExport()
{
    return workbook(
        {{u"March"_s,
          R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Item</t></is></c><c r="B1" t="inlineStr"><is><t>Sold</t></is></c></row><row r="2"><c r="A2" t="inlineStr"><is><t>Masala dosa</t></is></c><c r="B2"><v>412</v></c></row><row r="3"><c r="A3" t="inlineStr"><is><t>Filter coffee</t></is></c><c r="B3"><v>988</v></c></row>)"_ba}});
}

// The least PDF that shows one line of text.
QByteArray tinyPdf(const QString &title)
{
    // Parentheses delimit a PDF string and the backslash escapes within it, so all three are
    // dropped from the title; left in, an unbalanced one would break the content stream. The text
    // is then written as Latin-1, which cannot carry characters outside that set.
    QString safe = title;
    safe.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('\\'));
    const QByteArray text = "BT /F1 18 Tf 72 720 Td (" + safe.toLatin1() + ") Tj ET";
    QByteArray out = "%PDF-1.4\n";
    QList<int> offsets;
    // An object's number is its place in this list plus one, and the references inside ("2 0 R",
    // "5 0 R") rely on that. Inserting or reordering objects means renumbering the references, and
    // /Root in the trailer expects the catalog to stay first.
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    for (int i = 0; i < objects.size(); ++i) {
        // The offset must be noted before the object is appended, because the cross-reference
        // table points at its first byte. The header line is 9 bytes long, so object 1 starts at
        // offset 9.
        offsets.append(int(out.size()));
        out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const int xref = int(out.size());
    // The table has one entry more than there are objects: entry 0 is the head of the free list,
    // so five objects give "0 6" here and /Size 6 in the trailer.
    out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Every entry has to be exactly 20 bytes, as readers find an entry by multiplication. Ten
    // padded digits and the ten characters after them, including the space before the newline,
    // make that up: offset 9 becomes "0000000009 00000 n ".
    for (int offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// The least Word document holding the markdown's lines as paragraphs.
QByteArray tinyDocx(const QString &markdown)
{
    QByteArray body;
    // Each line becomes one paragraph and the markdown marks stay as text. "# Spring menu", an
    // empty line and "Four dishes for the launch." give three paragraphs, the first still with its
    // hash sign and the second empty.
    for (const QString &line : markdown.split(QLatin1Char('\n'))) {
        // Escaping keeps characters such as & and < in the markdown from breaking the XML. The
        // space attribute below keeps leading and trailing blanks, which a reader may otherwise
        // drop.
        QString escaped = line.toHtmlEscaped();
        body += "<w:p><w:r><w:t xml:space=\"preserve\">" + escaped.toUtf8() + "</w:t></w:r></w:p>";
    }
    return zipParts({
        {u"[Content_Types].xml"_s,
         R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>)"_ba},
        {u"_rels/.rels"_s,
         R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)"_ba},
        {u"word/document.xml"_s,
         R"(<?xml version="1.0" encoding="UTF-8"?><w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"_ba +
             body + "</w:body></w:document>"},
    });
}

// A three-second clip (MPEG-4 video in MP4, 240 x 136) kept beside the fixtures, so the panel's video
// player has something it can really play; a placeholder stands in if the file is missing.
QByteArray teaserMp4()
{
    // The fixture folder is a string literal from a macro, joined to the file name at compile
    // time; a test that defines the macro must therefore give a literal, not an expression.
    QFile file(QStringLiteral(SOLMEK_DEVBACKEND_FIXTURES "/launch_teaser.mp4"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("not yet rendered");
}

// A 640 x 400 picture of the launch poster's colours, as PNG.
QByteArray posterPng()
{
    QImage image(640, 400, QImage::Format_RGB32);
    // The divisors keep each channel within a byte over the whole picture: red falls from 217 to
    // 168, green rises from 117 to 156 and blue from 72 to 123. A larger picture or smaller
    // divisors need this checked again.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(217 - y / 8, 117 + x / 16, 72 + (x + y) / 20));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

// Four seconds of a soft two-tone chime, 16-bit mono PCM at 16 kHz, as WAV.
QByteArray chimeWav()
{
    // 16,000 samples a second for four seconds are 64,000 samples, or 128,000 bytes at two bytes
    // each.
    constexpr int rate = 16000;
    constexpr int samples = rate * 4;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        // The integer division counts half seconds: samples 0 to 7999 sound at 440 Hz, 8000 to
        // 15999 at 660 Hz, and so on in turn.
        const double tone = (i / (rate / 2)) % 2 ? 660.0 : 440.0;
        // The decay starts anew every half second, in step with the change of tone, so each note
        // is struck at full level and fades to about a fifth. The peak of 6000 stays well inside
        // the 16-bit range.
        const auto v = qint16(6000 * std::sin(2 * std::numbers::pi * tone * t) * std::exp(-3.0 * std::fmod(t, 0.5)));
        // WAV samples are little-endian, so the low byte goes first whatever the byte order of the
        // machine.
        pcm.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
    }
    auto le32 = [](quint32 v) {
        QByteArray b;
        for (int shift = 0; shift < 32; shift += 8)
            b.append(char((v >> shift) & 0xff));
        return b;
    };
    auto le16 = [](quint16 v) {
        QByteArray b;
        b.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
        return b;
    };
    // The 44-byte header: the RIFF size counts everything after its own field, so 36 + 128,000 =
    // 128,036. The fields after "fmt " are PCM, one channel, the sample rate, 32,000 bytes a
    // second, 2 bytes a frame and 16 bits a sample; a change of rate, width or channels must be
    // carried through all of them.
    QByteArray wav = "RIFF" + le32(quint32(36 + pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
                     le32(rate * 2) + le16(2) + le16(16) + "data" + le32(quint32(pcm.size()));
    return wav + pcm;
}

// Wraps the payload in the envelope that the JSON routes here share; the payload itself sits under
// "data".
FakeResponse success(const QJsonValue &data)
{
    return FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}, {u"success"_s, true}, {u"data"_s, data}});
}

FakeResponse failure(int status, const QString &message)
{
    return FakeResponse::json(status, QJsonObject{{u"status"_s, u"error"_s}, {u"message"_s, message}});
}

// The whole header value, scheme included, serves as the identity of a lease holder. That is why
// the seeded holder is written with "Bearer " in front.
QString bearerOf(const FakeRequest &request) { return request.header(u"Authorization"_s); }

} // namespace

// Gives 64 lowercase hex digits. Hashes are compared as plain strings on a save, so the case and
// length must stay the same wherever one is made.
QString DocumentLibrary::sha256Hex(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// The link runs for an hour from the moment of the call, and its signature is the first 32 hex
// digits of the hash over the id followed by the expiry. Each record is built with a new link, so
// two reads in different seconds give different addresses for the same document.
QString DocumentLibrary::signedLink(const QString &id, int port)
{
    const QString expires = QString::number(QDateTime::currentSecsSinceEpoch() + 3600);
    const QString signature = sha256Hex((id + expires).toUtf8()).left(32);
    return u"http://127.0.0.1:"_s + QString::number(port) + u"/files/"_s + id + u"?expires="_s + expires +
           u"&signature="_s + signature;
}

DocumentLibrary::DocumentLibrary()
{
    // Taken once, so that all ages are measured from the same moment and documents with the same
    // age get exactly the same time.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Appends in the order of the calls, which is not the order of age: the launch plan is 42
    // minutes old and the posts review, added later, 30. The listing sorts by time itself. The
    // status stays READY unless it is changed afterwards.
    const auto add = [&](const QString &id, const QString &name, const QString &mime, const QByteArray &bytes,
                         bool canSave, int minutesAgo) {
        Entry e;
        e.id = id;
        e.fileName = name;
        e.mimeType = mime;
        e.bytes = bytes;
        e.contentHash = sha256Hex(bytes);
        e.createdAt = now.addSecs(-60 * minutesAgo);
        e.canSave = canSave;
        m_state->documents.append(e);
    };
    add(u"doc-launch-plan"_s, u"spring_launch_plan.md"_s, u"text/markdown"_s, kLaunchPlan, true, 42);
    add(u"doc-sales-week10"_s, u"sales_week_10.csv"_s, u"text/csv"_s, kSalesWeek10, true, 60 * 26);
    add(u"doc-pos-export"_s, u"pos_export_march.xlsx"_s,
        u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s, posExport(), false, 60 * 27);
    // The launch files: one document of every format the panel opens.
    add(u"doc-launch-brief"_s, u"launch_brief.pdf"_s, u"application/pdf"_s, tinyPdf(u"Spring launch brief"_s), false,
        60 * 30);
    add(u"doc-launch-menu"_s, u"spring_menu.docx"_s,
        u"application/vnd.openxmlformats-officedocument.wordprocessingml.document"_s,
        tinyDocx(u"# Spring menu\n\nFour dishes for the launch."_s), false, 60 * 30);
    add(u"doc-launch-poster"_s, u"launch_poster.png"_s, u"image/png"_s, posterPng(), false, 60 * 30);
    add(u"doc-launch-jingle"_s, u"launch_jingle.wav"_s, u"audio/wav"_s, chimeWav(), false, 60 * 30);
    add(u"doc-launch-teaser"_s, u"launch_teaser.mp4"_s, u"video/mp4"_s, teaserMp4(), false, 60 * 30);

    // The rest of the library: every status, older documents, one the client cannot open, and
    // one that another editor holds the lease on.
    const auto describe = [&](const QString &id, std::optional<QString> description, std::optional<QString> summary,
                              QStringList tags) {
        // The arguments are moved into the entry that matches, which works because each seeded id
        // occurs once. An id that matches nothing is passed over silently, so a renamed document
        // has to be renamed in its describe call as well.
        for (Entry &e : m_state->documents) {
            if (e.id == id) {
                e.description = std::move(description);
                e.summary = std::move(summary);
                e.tags = std::move(tags);
            }
        }
    };
    // Refers to the entry added most recently, so a line that uses it must directly follow its own
    // add; another add in between would send the change to the wrong document.
    const auto last = [&]() -> Entry & { return m_state->documents.last(); };
    // The review file of the chat's post batches.
    add(u"doc-posts-review"_s, u"summer_posts_review.csv"_s, u"text/csv"_s, kPostsReview, false, 30);
    add(u"doc-weekend-rota"_s, u"weekend_rota.csv"_s, u"text/csv"_s, kWeekendRota, true, 60 * 3);
    // Held elsewhere for a long while: opening it for editing meets a locked lease.
    last().leaseToken = u"lease-held-by-another-editor"_s;
    // No ordinary client sends this bearer, so a request for the lease is taken as coming from
    // someone else and gets the 409.
    last().leaseHolder = u"Bearer another-editor"_s;
    last().leaseExpiresAt = now.addYears(5);
    // Has no bytes, as processing has not finished; the record leaves out link, size and hash for
    // as long as the status is not READY.
    add(u"doc-catering-quote"_s, u"catering_quote_draft.md"_s, u"text/markdown"_s, QByteArray(), false, 8);
    last().status = u"PROCESSING"_s;
    add(u"doc-terrace-photos"_s, u"terrace_photos.png"_s, u"image/png"_s, QByteArray(), false, 5);
    last().status = u"QUEUED"_s;
    add(u"doc-inventory-feb"_s, u"inventory_february.csv"_s, u"text/csv"_s, QByteArray(), false, 60 * 24 * 4);
    last().status = u"FAILED"_s;
    last().error = u"Row 14 has 7 columns where the header has 5."_s;
    add(u"doc-staff-handbook"_s, u"staff_handbook"_s, u"text/plain"_s, kStaffHandbook, false, 60 * 24 * 5);
    add(u"doc-supplier-contracts"_s, u"supplier_contracts.zip"_s, u"application/zip"_s, QByteArray("PK\x05\x06"), false,
        60 * 24 * 6);
    add(u"doc-inspection-2025"_s, u"health_inspection_2025.pdf"_s, u"application/pdf"_s,
        tinyPdf(u"Health inspection 2025"_s), false, 60 * 24 * 45);
    add(u"doc-winter-menu"_s, u"winter_menu_costing.xlsx"_s,
        u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s, posExport(), false, 60 * 24 * 9);

    // A missing description or summary is left out of the JSON altogether, whereas tags are sent
    // even when the list is empty. The calls below cover both texts, either one alone and neither.
    describe(u"doc-launch-plan"_s, u"Four weeks from tasting to launch at both branches, with the budget."_s,
             u"Spring menu launch plan"_s, {u"launch"_s, u"menu"_s, u"plan"_s});
    describe(u"doc-sales-week10"_s, std::nullopt, u"Orders and revenue per branch, Monday to Wednesday."_s,
             {u"sales"_s, u"weekly"_s});
    describe(u"doc-weekend-rota"_s, u"Who works the Saturday and Sunday shifts at each branch."_s, std::nullopt,
             {u"staff"_s, u"rota"_s});
    describe(u"doc-inventory-feb"_s, std::nullopt, std::nullopt, {u"inventory"_s});
    describe(u"doc-staff-handbook"_s, u"House rules, hygiene and the opening and closing checklists."_s, std::nullopt,
             {u"staff"_s, u"training"_s, u"hygiene"_s, u"policy"_s});
    describe(u"doc-supplier-contracts"_s, u"Signed contracts with the three produce suppliers."_s, std::nullopt,
             {u"suppliers"_s, u"legal"_s});
    describe(u"doc-inspection-2025"_s, std::nullopt, u"Last year's inspection report: passed, two notes."_s,
             {u"compliance"_s});
}

// Some types belong to no group: audio/wav, for one, is listed only when no format filter is
// given. An unknown key matches nothing, so a filter made up of unknown keys gives an empty list,
// not the full one.
bool DocumentLibrary::inFormatGroup(const QString &key, const QString &mimeType)
{
    if (key == u"images"_s)
        return mimeType.startsWith(u"image/"_s);
    if (key == u"videos"_s)
        return mimeType.startsWith(u"video/"_s);
    // The Office types are told apart by the middle of their long names, so a .xlsx counts as data
    // while a .docx falls under documents.
    if (key == u"data"_s)
        return mimeType == u"text/csv"_s || mimeType.contains(u"spreadsheetml"_s) ||
               mimeType == u"application/vnd.ms-excel"_s;
    if (key == u"documents"_s)
        return mimeType == u"application/pdf"_s || mimeType.contains(u"wordprocessingml"_s) ||
               mimeType.contains(u"presentationml"_s) || mimeType == u"text/markdown"_s ||
               mimeType == u"text/plain"_s || mimeType == u"application/zip"_s;
    return false;
}

// Can be const because the handlers change the shared State, not the library object. They hold
// their own reference to it and keep working after the DocumentLibrary is gone; the backend is
// held by plain pointer and must outlive its handlers.
void DocumentLibrary::installRoutes(FakeBackend &backend) const
{
    const std::shared_ptr<State> state = m_state;
    // Read when a request comes: the server listens only after its routes are in.
    FakeBackend *server = &backend;
    // The pointer leads into the list itself, so handlers can change the entry in place. It holds
    // only until the list changes, as an upload does by prepending, so it must not be kept beyond
    // the request.
    const auto find = [state](const QString &id) -> Entry * {
        for (Entry &e : state->documents) {
            if (e.id == id)
                return &e;
        }
        return nullptr;
    };
    const auto record = [server](const Entry &e) {
        QJsonObject json{{u"id"_s, e.id},
                         {u"fileName"_s, e.fileName},
                         {u"mimeType"_s, e.mimeType},
                         {u"status"_s, e.status},
                         {u"tags"_s, QJsonArray::fromStringList(e.tags)},
                         {u"createdAt"_s, e.createdAt.toString(Qt::ISODateWithMs)},
                         {u"canSave"_s, e.canSave}};
        // Only a processed document has its file, its size and its content hash.
        if (e.status == u"READY"_s) {
            json.insert(u"documentUrl"_s, signedLink(e.id, server->port()));
            json.insert(u"size"_s, e.bytes.size());
            json.insert(u"contentHash"_s, e.contentHash);
        }
        if (e.description)
            json.insert(u"description"_s, *e.description);
        if (e.summary)
            json.insert(u"summary"_s, *e.summary);
        if (e.error)
            json.insert(u"error"_s, *e.error);
        return json;
    };

    backend.on(u"GET"_s, u"/documents/available"_s, [state, record](const FakeRequest &r) {
        // Keys are separated by commas and a document needs to match just one of them:
        // "images,data" lists pictures and tables together.
        const QStringList formats = r.queryValue(u"formats"_s).split(u',', Qt::SkipEmptyParts);
        // Text that is not a number converts to 0, which the bounds then lift to 1. A missing page
        // means 1 and a missing limit 20, while a limit of 500 is cut to 100.
        const int page = std::max(1, r.queryValue(u"page"_s).isEmpty() ? 1 : r.queryValue(u"page"_s).toInt());
        const int limit =
            std::clamp(r.queryValue(u"limit"_s).isEmpty() ? 20 : r.queryValue(u"limit"_s).toInt(), 1, 100);
        QList<const Entry *> matching;
        for (const Entry &e : state->documents) {
            if (formats.isEmpty() || std::any_of(formats.begin(), formats.end(),
                                                 [&](const QString &key) { return inFormatGroup(key, e.mimeType); }))
                matching.append(&e);
        }
        // Newest first. The sort is stable, so the five launch files that share one time keep
        // their stored order and do not move between pages from one request to the next.
        std::stable_sort(matching.begin(), matching.end(),
                         [](const Entry *a, const Entry *b) { return a->createdAt > b->createdAt; });
        QJsonArray items;
        // Page 3 with a limit of 20 starts at index 40. The product is made in qsizetype, since a
        // very large page number could overflow an int; a page past the end gives an empty list,
        // not an error.
        for (qsizetype i = qsizetype(page - 1) * limit; i < matching.size() && items.size() < limit; ++i)
            items.append(record(*matching.at(i)));
        const int total = int(matching.size());
        // Rounds up: 17 documents at 5 a page make (17 + 4) / 5 = 4 pages. An empty result still
        // counts as one page, so page 1 then reports no next page.
        const int pages = std::max(1, (total + limit - 1) / limit);
        const QJsonObject pagination{
            {u"page"_s, page},        {u"limit"_s, limit},          {u"total"_s, total},
            {u"totalPages"_s, pages}, {u"hasNext"_s, page < pages}, {u"hasPrevious"_s, page > 1}};
        return success(QJsonObject{{u"items"_s, items}, {u"pagination"_s, pagination}});
    });
    backend.on(u"GET"_s, u"/documents/:id"_s, [find, record](const FakeRequest &r) {
        const Entry *e = find(r.param(u"id"_s));
        return e ? success(record(*e)) : failure(404, u"Document not found."_s);
    });

    backend.on(u"POST"_s, u"/documents/:id/write-lease"_s, [find](const FakeRequest &r) {
        Entry *e = find(r.param(u"id"_s));
        if (!e)
            return failure(404, u"Document not found."_s);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // A lease whose time has run out counts as free even though its token is still stored, so
        // nothing has to clear expired leases.
        const bool held = !e->leaseToken.isEmpty() && e->leaseExpiresAt > now;
        if (held && e->leaseHolder != bearerOf(r))
            return failure(409, u"This document is being edited by someone else on your team."_s);
        // The holder renews: the same token, a new expiry.
        if (!held) {
            // A new token is also made when the previous lease ran out, even for the same holder,
            // so the old token no longer passes the check on a save.
            e->leaseToken = QUuid::createUuid().toString(QUuid::WithoutBraces);
            e->leaseHolder = bearerOf(r);
        }
        e->leaseExpiresAt = now.addSecs(leaseSeconds);
        return success(QJsonObject{{u"leaseToken"_s, e->leaseToken},
                                   {u"expiresAt"_s, e->leaseExpiresAt.toString(Qt::ISODateWithMs)}});
    });
    backend.on(u"DELETE"_s, u"/documents/:id/write-lease"_s, [find](const FakeRequest &r) {
        Entry *e = find(r.param(u"id"_s));
        // Only the matching token ends the lease. An unknown document, a wrong token or a lease
        // already released gets the same 204 and changes nothing, so a client may release twice.
        if (e && !e->leaseToken.isEmpty() && r.header(u"X-Lease-Token"_s) == e->leaseToken) {
            e->leaseToken.clear();
            e->leaseHolder.clear();
        }
        return FakeResponse::empty(204);
    });
    backend.on(u"PUT"_s, u"/documents/:id/content"_s, [find](const FakeRequest &r) {
        Entry *e = find(r.param(u"id"_s));
        if (!e)
            return failure(404, u"Document not found."_s);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The empty token is tested first, so that a released lease cannot be matched by an empty
        // header. The lease ends at the very moment of expiry, in agreement with the test that
        // grants a new one.
        if (e->leaseToken.isEmpty() || e->leaseExpiresAt <= now || r.header(u"X-Lease-Token"_s) != e->leaseToken)
            return failure(403, u"Your edit lease has ended. Reopen the document to keep editing."_s);
        const QString expected = r.header(u"X-Expected-Hash"_s);
        // Guards against overwriting a newer version: the client sends the hash it last saw, and
        // any save in between has changed it. Without the header this comparison is skipped.
        if (!expected.isEmpty() && expected != e->contentHash)
            return failure(409, u"Someone saved this document after you opened it. Reopen it to see their changes."_s);
        // Bytes and hash must change together, because the next save is compared with the hash.
        // The new one is returned so the client can save again without rereading; the lease is not
        // prolonged and createdAt keeps its value.
        e->bytes = r.body;
        e->contentHash = sha256Hex(r.body);
        return success(QJsonObject{{u"contentHash"_s, e->contentHash}});
    });

    backend.on(u"POST"_s, u"/documents/convert"_s, [](const FakeRequest &r) {
        const QJsonObject body = r.jsonObject();
        const QString target = body.value(u"target"_s).toString();
        const QString markdown = body.value(u"markdown"_s).toString();
        const QString fileName = body.value(u"fileName"_s).toString();
        // The PDF shows only the file name as its one line, while the Word document carries the
        // markdown. Nothing is stored by a conversion.
        if (target == u"pdf"_s)
            return FakeResponse::text(200, tinyPdf(fileName.isEmpty() ? u"Document"_s : fileName), "application/pdf");
        if (target == u"docx"_s)
            return FakeResponse::text(200, tinyDocx(markdown),
                                      "application/vnd.openxmlformats-officedocument.wordprocessingml.document");
        return failure(400, u"Unknown conversion target."_s);
    });

    backend.on(u"POST"_s, u"/upload/multiple"_s, [state, server](const FakeRequest &r) {
        const std::optional<FakeMultipartPart> file = r.part(u"files"_s);
        if (!file)
            return failure(400, u"No file in the upload."_s);
        Entry e;
        // The counter moves on even when the upload is refused further down, so ids may have gaps
        // but are not used twice.
        e.id = u"doc-upload-"_s + QString::number(state->nextId++);
        e.fileName = file->fileName;
        e.mimeType = file->contentType.isEmpty() ? u"application/octet-stream"_s : file->contentType;
        e.bytes = file->content;
        e.contentHash = sha256Hex(file->content);
        e.createdAt = QDateTime::currentDateTimeUtc();
        // Tested by prefix, so a type with parameters, such as "text/csv; charset=utf-8", can be
        // saved in place too.
        e.canSave = e.mimeType.startsWith(u"text/csv"_s) || e.mimeType.startsWith(u"text/markdown"_s);
        const QJsonObject entry{{u"id"_s, e.id},
                                {u"fileName"_s, e.fileName},
                                {u"url"_s, signedLink(e.id, server->port())},
                                {u"size"_s, e.bytes.size()}};
        // Brand kit files answer in the brand kit fixture's shapes; a refused one is not kept.
        if (const std::optional<FakeResponse> kit = brandKitUploadAnswer(r, entry)) {
            if (kit->status < 400)
                state->documents.prepend(e);
            return *kit;
        }
        state->documents.prepend(e);
        return success(QJsonObject{{u"successful"_s, QJsonArray{entry}}, {u"failed"_s, QJsonArray()}});
    });

    // Signed links: no bearer token needed, only a signature that has not expired.
    backend.on(u"GET"_s, u"/files/:id"_s, [find](const FakeRequest &r) {
        // Errors on this route are plain text and not the JSON envelope, as the links stand for
        // file storage and not for the API.
        const Entry *e = find(r.param(u"id"_s));
        if (!e)
            return FakeResponse::text(404, "NoSuchKey");
        const QString expires = r.queryValue(u"expires"_s);
        if (!expires.isEmpty() && expires.toLongLong() < QDateTime::currentSecsSinceEpoch())
            return FakeResponse::text(403, "Request has expired");
        // Byte ranges as storage serves them: players seek (and start again after the end)
        // by asking for the part they need.
        const QString range = r.header(u"Range"_s);
        static const QRegularExpression byteRange(u"^bytes=(\\d*)-(\\d*)$"_s);
        const QRegularExpressionMatch m = byteRange.match(range.trimmed());
        const qint64 size = e->bytes.size();
        // "bytes=-" fits the pattern but names no part, so it falls through to the whole file, as
        // does a header with several ranges, which the pattern does not match.
        if (m.hasMatch() && (!m.capturedView(1).isEmpty() || !m.capturedView(2).isEmpty())) {
            // With a size of 2000, "bytes=0-499" is the first 500 bytes, "bytes=1500-" runs from
            // 1500 to 1999, and "bytes=-500" means the last 500 and gives the same 1500 to 1999.
            qint64 first =
                m.capturedView(1).isEmpty() ? size - m.capturedView(2).toLongLong() : m.capturedView(1).toLongLong();
            qint64 last =
                m.capturedView(1).isEmpty() || m.capturedView(2).isEmpty() ? size - 1 : m.capturedView(2).toLongLong();
            // A suffix longer than the file would start below zero and is cut to the whole file;
            // an end past the last byte is pulled back to it.
            first = std::max<qint64>(first, 0);
            last = std::min(last, size - 1);
            // Reached when the start lies at or past the end, when the range is reversed, and for
            // any range on an empty file. The reply states the real size so the player can ask
            // again.
            if (first > last)
                return FakeResponse::text(416, "InvalidRange")
                    .withHeader("Content-Range", "bytes */" + QByteArray::number(size));
            // Both ends are inclusive, hence the + 1: 0 to 499 is 500 bytes.
            return FakeResponse::text(206, e->bytes.mid(first, last - first + 1), e->mimeType.toUtf8())
                .withHeader("Accept-Ranges", "bytes")
                .withHeader("Content-Range", "bytes " + QByteArray::number(first) + '-' + QByteArray::number(last) +
                                                 '/' + QByteArray::number(size));
        }
        // The header tells a player that got the whole file that it may ask for parts later on.
        return FakeResponse::text(200, e->bytes, e->mimeType.toUtf8()).withHeader("Accept-Ranges", "bytes");
    });
}

} // namespace solmek::test
