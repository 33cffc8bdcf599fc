/*
 * Maps file names, addresses, kind words and leading bytes to a document format. Names and URL
 * hints end in one extension table that is matched exactly, so the callers lower-case their text
 * first. A name is tried before the content, because bytes tell less: xlsx, docx and pptx files
 * all start with the same ZIP header. Each step that finds nothing passes on to the next, and an
 * address is judged by its text without being downloaded.
 */
#include "services/artifact_panel/document_format_detector.h"

#include "utils/link_classifier.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>

namespace solmek {

namespace {

std::optional<DocumentFormat> fromExtension(const QString &extension)
{
    static const struct {
        const char *extension;
        DocumentFormat format;
    } kTable[] = {
        {"md", DocumentFormat::markdown},   {"markdown", DocumentFormat::markdown}, {"txt", DocumentFormat::markdown},
        {"text", DocumentFormat::markdown}, {"csv", DocumentFormat::csv},           {"xlsx", DocumentFormat::xlsx},
        {"pdf", DocumentFormat::pdf},       {"docx", DocumentFormat::docx},         {"doc", DocumentFormat::docx},
        {"pptx", DocumentFormat::pptx},     {"ppt", DocumentFormat::pptx},          {"jpg", DocumentFormat::image},
        {"jpeg", DocumentFormat::image},    {"png", DocumentFormat::image},         {"webp", DocumentFormat::image},
        {"gif", DocumentFormat::image},     {"heic", DocumentFormat::image},        {"mp4", DocumentFormat::video},
        {"mov", DocumentFormat::video},     {"webm", DocumentFormat::video},        {"mkv", DocumentFormat::video},
        {"mp3", DocumentFormat::audio},     {"wav", DocumentFormat::audio},         {"m4a", DocumentFormat::audio},
        {"aac", DocumentFormat::audio},     {"ogg", DocumentFormat::audio},
    };
    for (const auto &row : kTable) {
        if (extension == QLatin1String(row.extension))
            return row.format;
    }
    return std::nullopt;
}

// The array size of 5 is four signature characters plus the terminating zero, which is left out of
// the comparison.
bool startsWith(const QByteArray &bytes, const char (&magic)[5])
{
    return bytes.size() >= 4 && bytes.startsWith(QByteArrayView(magic, 4));
}

} // namespace

std::optional<DocumentFormat> DocumentFormatDetector::fromBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    if (startsWith(bytes, "%PDF"))
        return DocumentFormat::pdf;
    if (startsWith(bytes, "PK\x03\x04"))
        return DocumentFormat::xlsx;
    const auto head = bytes.cbegin();
    // Only the first 1024 bytes are counted, so the cost stays the same for large files.
    const auto end = head + std::min<qsizetype>(bytes.size(), 1024);
    const auto lineFeeds = std::count(head, end, '\n');
    const auto commas = std::count(head, end, ',');
    // The +1 counts the last line, which may have no line break. "a,b,c\n1,2,3" has 4 commas over
    // 2 lines, 2.0 each, and reads as csv; "a,b\n1,2" gives 1.0 and reads as markdown. At least
    // one line break is needed, so a single line with many commas stays markdown.
    if (lineFeeds >= 1 && double(commas) / double(lineFeeds + 1) >= 2.0)
        return DocumentFormat::csv;
    return DocumentFormat::markdown;
}

std::optional<DocumentFormat> DocumentFormatDetector::fromPath(const QString &path)
{
    const QString lower = path.toLower();
    const qsizetype dot = lower.lastIndexOf(QLatin1Char('.'));
    // A name without a dot, or one ending in a dot, has no extension.
    if (dot < 0 || dot == lower.size() - 1)
        return std::nullopt;
    QString extension = lower.mid(dot + 1);
    // For "report.csv?v=2" the text after the dot is "csv?v=2", which is cut to "csv".
    for (qsizetype i = 0; i < extension.size(); ++i) {
        if (extension.at(i) == QLatin1Char('?') || extension.at(i) == QLatin1Char('#')) {
            extension.truncate(i);
            break;
        }
    }
    return fromExtension(extension);
}

std::optional<DocumentFormat> DocumentFormatDetector::fromUrl(const QString &url)
{
    const QUrl parsed(url);
    if (!parsed.isValid())
        return std::nullopt;
    // Only the path goes in, so a dot in the host or the query is not taken for the start of an
    // extension.
    if (auto format = fromPath(parsed.path(QUrl::FullyEncoded)))
        return format;
    const QUrlQuery query(parsed);
    // "format" is tried before "ext", and an unknown value in the first still lets the second
    // decide. Both are looked up as extensions, so "format=JPEG" gives image.
    for (const QString &hint : {QStringLiteral("format"), QStringLiteral("ext")}) {
        if (!query.hasQueryItem(hint))
            continue;
        if (auto format = fromExtension(query.queryItemValue(hint, QUrl::FullyDecoded).toLower()))
            return format;
    }
    if (isSignedExpiringUrl(url)) {
        const QStringList segments = parsed.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
        // Covers a path such as "/files/42/pdf", whose last segment names the type without a dot
        // and so escapes the extension check.
        if (!segments.isEmpty() && segments.last().toLower() == QLatin1String("pdf"))
            return DocumentFormat::pdf;
    }
    return std::nullopt;
}

std::optional<DocumentFormat> DocumentFormatDetector::detect(const QString &path,
                                                             const std::optional<QByteArray> &bytes)
{
    if (auto format = fromPath(path))
        return format;
    if (bytes)
        return fromBytes(*bytes);
    return std::nullopt;
}

std::optional<DocumentFormat> DocumentFormatDetector::fromKind(const QString &kind)
{
    return fromWire<DocumentFormat>(kind);
}

QString DocumentFormatDetector::iconForKind(const QString &kind)
{
    const QString lower = kind.toLower();
    if (lower == QLatin1String("csv"))
        return QStringLiteral("file-spreadsheet");
    if (lower == QLatin1String("xlsx"))
        return QStringLiteral("sheet");
    if (lower == QLatin1String("image"))
        return QStringLiteral("image");
    if (lower == QLatin1String("video"))
        return QStringLiteral("video");
    if (lower == QLatin1String("audio"))
        return QStringLiteral("music");
    static const char *const kDocuments[] = {"docx", "pptx", "pdf", "markdown", "md", "txt"};
    for (const char *word : kDocuments) {
        if (lower == QLatin1String(word))
            return QStringLiteral("file-text");
    }
    return QStringLiteral("file");
}

} // namespace solmek
