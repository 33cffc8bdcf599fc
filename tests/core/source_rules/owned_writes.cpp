#include "source_tree.h"

#include <QRegularExpression>
#include <QSet>

namespace solmek::test {

namespace {

// A write (create, update, status, delete, upload, a decision) belongs to the service and the
// session, never to a page or card: leaving a page must not cut it. So no write method of a
// record service, of the pending actions or of a thread's decisions takes an owner.
bool inScope(const QString &path)
{
    if (!path.endsWith(QLatin1String(".h")))
        return false;
    return path.startsWith(QLatin1String("core/services/records/")) ||
           path.startsWith(QLatin1String("core/services/pending_actions/")) ||
           path == QLatin1String("core/services/chat/pending_actions_for_thread_service.h");
}

int lineAt(const QString &code, qsizetype offset)
{
    return int(QStringView(code).left(offset).count(QLatin1Char('\n')));
}

} // namespace

const QStringList &writeVerbs()
{
    static const QStringList verbs =
        QStringLiteral("create update delete remove add upload toggle patch approve reject respond "
                       "send save pause resume archive unarchive trigger decide decline submit "
                       "cancel complete assign reorder move restore duplicate import publish set "
                       "mark dismiss accept invite revoke activate abandon post put reset")
            .split(QLatin1Char(' '));
    return verbs;
}

QStringList ownedWriteViolations(const QList<SourceFile> &files, const QSet<QString> &exempt)
{
    // The verb alone or followed by a capital: "updateNote(", not "addressOf(".
    static const QRegularExpression method(
        QStringLiteral(R"(\b(%1)(?:[A-Z_][A-Za-z0-9_]*)?\s*\()").arg(writeVerbs().join(QLatin1Char('|'))));
    static const QRegularExpression owner(QStringLiteral(R"(\bconst\s+QObject\s*\*)"));
    QStringList violations;
    for (const SourceFile &file : files) {
        if (!inScope(file.path) || exempt.contains(file.path))
            continue;
        const QString code = stripSource(file.text).code;
        for (auto it = method.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // The parameter list up to its closing parenthesis.
            int depth = 1;
            qsizetype end = m.capturedEnd();
            while (end < code.size() && depth > 0) {
                if (code.at(end) == QLatin1Char('('))
                    ++depth;
                else if (code.at(end) == QLatin1Char(')'))
                    --depth;
                ++end;
            }
            const QString parameters = code.mid(m.capturedEnd(), end - m.capturedEnd());
            if (owner.match(parameters).hasMatch())
                violations << QStringLiteral("%1:%2: %3 takes an owner: a write belongs to the session")
                                  .arg(file.path)
                                  .arg(lineAt(code, m.capturedStart()) + 1)
                                  .arg(m.captured(0).chopped(1).trimmed());
        }
    }
    return violations;
}

QStringList ownedWriteViolations(const QList<SourceFile> &files) { return ownedWriteViolations(files, {}); }

} // namespace solmek::test
