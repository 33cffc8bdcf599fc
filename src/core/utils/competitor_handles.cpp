/*
 * Cleans up typed or pasted channel handles, shortens names and handles for display, and searches
 * people by text. Each channel's rule carries the patterns that normalizeCompetitorHandle strips,
 * so supporting another address form means extending the rule table, not the function. The search
 * index caches one text per person by id; it is rebuilt from a list and then read for each query.
 */
#include "utils/competitor_handles.h"
#include "utils/string_extension.h"

#include <QStringList>

namespace solmek {

namespace {

// Between the searched fields: a query typed in a one-line field never holds it.
constexpr QChar kSeparator = QChar(u'\n');

// The "^" binds to the first alternative only, so an expression with "|" must put its alternatives
// in a group, as the rules below do.
QRegularExpression pattern(const QString &expression)
{
    return QRegularExpression(QStringLiteral("^") + expression, QRegularExpression::CaseInsensitiveOption);
}

QList<CompetitorPlatformRule> makeRules()
{
    const QString scheme = QStringLiteral(R"(https?://(www\.)?)");
    // LinkedIn has a second pattern for links pasted without the scheme; for the other channels
    // such a link is left as typed.
    return {
        {QStringLiteral("TWITTER"),
         QStringLiteral("https://x.com/"),
         QStringLiteral("orbitco"),
         {pattern(scheme + QStringLiteral(R"((twitter\.com|x\.com)/)"))}},
        {QStringLiteral("LINKEDIN"),
         QStringLiteral("https://linkedin.com/"),
         QStringLiteral("in/jane-doe  \u00b7  company/orbit-co"),
         {pattern(scheme + QStringLiteral(R"(linkedin\.com/)")), pattern(QStringLiteral(R"((www\.)?linkedin\.com/)"))}},
        {QStringLiteral("INSTAGRAM"),
         QStringLiteral("https://instagram.com/"),
         QStringLiteral("orbit.studio"),
         {pattern(scheme + QStringLiteral(R"(instagram\.com/)"))}},
        {QStringLiteral("YOUTUBE"),
         QStringLiteral("https://youtube.com/@"),
         QStringLiteral("orbitcreates"),
         {pattern(scheme + QStringLiteral(R"(youtube\.com/(@|c/|channel/)?)"))}},
        {QStringLiteral("TIKTOK"),
         QStringLiteral("https://tiktok.com/@"),
         QStringLiteral("orbitdances"),
         {pattern(scheme + QStringLiteral(R"(tiktok\.com/@?)"))}},
    };
}

} // namespace

const QList<CompetitorPlatformRule> &competitorPlatformRules()
{
    // Built on the first call and kept for the life of the program, so the patterns are shared and
    // the returned reference stays valid.
    static const QList<CompetitorPlatformRule> rules = makeRules();
    return rules;
}

// The order of steps matters: a pasted profile link ending in "@orbitco/?s=20" loses its address,
// then the "@", then the query, which leaves "orbitco/"; at submit the slash goes too.
QString normalizeCompetitorHandle(const CompetitorPlatformRule &rule, const QString &raw, HandleStep step)
{
    QString out = raw.trimmed();
    for (const QRegularExpression &re : rule.urlPatterns) {
        const QRegularExpressionMatch m = re.match(out);
        // The patterns are anchored, so a match starts at 0 and its length is exactly what to cut.
        // The next pattern sees the shortened text.
        if (m.hasMatch())
            out.remove(0, m.capturedLength());
    }
    if (out.startsWith(QLatin1Char('@')))
        out.remove(0, 1);
    if (const qsizetype q = out.indexOf(QLatin1Char('?')); q >= 0)
        out.truncate(q);
    if (const qsizetype h = out.indexOf(QLatin1Char('#')); h >= 0)
        out.truncate(h);
    // Comes after the cuts above, since a query or fragment would hide the slash from endsWith.
    if (step == HandleStep::submit) {
        while (out.endsWith(QLatin1Char('/')))
            out.chop(1);
    }
    return out;
}

QString competitorInitials(const QString &name)
{
    const QStringList parts = name.trimmed().split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().isEmpty())
        return QStringLiteral("?");
    // Middle words are skipped: "Jane van Doe" gives "JD", and a single word gives one letter.
    QString out = StringExtension::firstGrapheme(parts.first());
    if (parts.size() >= 2)
        out += StringExtension::firstGrapheme(parts.last());
    return out.toUpper();
}

QString competitorDisplayHandle(const QString &handle)
{
    if (handle.startsWith(QLatin1String("in/")))
        return handle.mid(3);
    if (handle.startsWith(QLatin1String("company/")))
        return handle.mid(8);
    return handle;
}

QString competitorChannelCount(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" channel") : QStringLiteral(" channels"));
}

QString CompetitorSearchIndex::searchTextOf(const CompetitorPerson &person)
{
    // The separators keep a query from matching across two fields: without them the name "Ann" and
    // the handle "abc" would join to "annabc" and match "nab".
    QString text = person.name.toLower();
    for (const CompetitorAccount &a : person.accounts) {
        text += kSeparator + a.platformHandle.toLower();
        text += kSeparator + a.displayName.value_or(QString()).toLower();
        text += kSeparator + a.label.value_or(QString()).toLower();
    }
    return text;
}

// Call again whenever the people change: matches() prefers the cached text, so an edited person
// with the same id would still be found by the old one. If an id occurs twice, the later person's
// text is kept.
void CompetitorSearchIndex::rebuild(const QList<CompetitorPerson> &persons)
{
    m_texts.clear();
    m_texts.reserve(persons.size());
    for (const CompetitorPerson &p : persons)
        m_texts.insert(p.competitorUserId, searchTextOf(p));
}

bool CompetitorSearchIndex::matches(const CompetitorPerson &person, const QString &query) const
{
    if (query.isEmpty())
        return true;
    const auto it = m_texts.constFind(person.competitorUserId);
    if (it != m_texts.constEnd())
        return it->contains(query);
    // A person not in the index is still searched, at the cost of building the text on each call.
    return searchTextOf(person).contains(query);
}

} // namespace solmek
