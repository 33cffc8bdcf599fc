#include "source_tree.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace solmek::test {

namespace {

// The folders of src/ grouped into areas. A folder belongs to the area with the longest
// matching folder; an exact area holds its own folder only, so a new subfolder has to be
// given an area before anything may include it or be included by it.
struct AreaRow {
    const char *name;
    const char *folder;
    bool exact;
};

constexpr AreaRow kAreas[] = {
    {"app", "app", true},
    {"core", "core", true}, // the precompiled header
    {"core/config", "core/config", false},
    {"core/data", "core/data", false},
    {"core/models", "core/models", false},
    {"core/platform", "core/platform", false},
    {"core/providers", "core/providers", false},
    {"core/repositories", "core/repositories", false},
    {"core/services", "core/services", false},
    {"core/state", "core/state", false},
    {"core/utils", "core/utils", false},
    {"core/view_models", "core/view_models", false},
    {"ui", "ui", true}, // MyApp and WidgetUiHost put the UI together
    {"ui/config", "ui/config", false},
    {"ui/pages", "ui/pages", false},
    {"ui/platform", "ui/platform", false},
    {"ui/theme", "ui/theme", false},
    {"ui/kit", "ui/theme/ui", false}, // theme/ui and theme/ui/elegant
    {"ui/shell", "ui/theme/ui/shell", false},
    {"ui/artifact_panel", "ui/theme/ui/artifact_panel", false},
    {"ui/utils", "ui/utils", false},
    {"ui/widgets", "ui/widgets", false},
};

// What each area may include besides itself; "x/*" stands for x and every area below it.
// Core never reaches into ui. Inside ui the order runs: route table, pages, shell, panel
// views, widgets, kit, helpers, platform, tokens.
struct EdgeRow {
    const char *from;
    const char *to;
};

constexpr EdgeRow kEdges[] = {
    {"app", "ui/* core/*"},
    {"ui", "ui/* core/*"},
    {"ui/config", "ui/pages ui/shell ui/artifact_panel ui/widgets ui/kit ui/utils ui/platform ui/theme core/*"},
    {"ui/pages", "ui/shell ui/artifact_panel ui/widgets ui/kit ui/utils ui/platform ui/theme core/*"},
    {"ui/shell", "ui/artifact_panel ui/widgets ui/kit ui/utils ui/platform ui/theme core/*"},
    {"ui/artifact_panel", "ui/widgets ui/kit ui/utils ui/platform ui/theme core/*"},
    {"ui/widgets", "ui/kit ui/utils ui/platform ui/theme core/*"},
    {"ui/kit", "ui/utils ui/platform ui/theme core/*"},
    {"ui/utils", "ui/platform ui/theme core/*"},
    {"ui/platform", "ui/theme core/*"},
    {"ui/theme", "core/*"},
    // ServiceLocator and AppModules put core together; EnvConfig and BrandConfig sit low.
    {"core/config", "core/*"},
    {"core/state", "core/view_models core/providers core/repositories core/services core/config core/utils "
                   "core/platform core/data core/models"},
    {"core/view_models", "core/repositories core/services core/config core/utils core/platform core/data core/models"},
    {"core/providers", "core/repositories core/services core/config core/utils core/platform core/data core/models"},
    {"core/repositories", "core/services core/config core/utils core/platform core/data core/models"},
    // The widget orchestrator drives the providers' interface; the menu counts listen to the
    // entity-refresh bus of state and the chat engine raises it with the events it reads.
    {"core/services", "core/providers core/state core/config core/utils core/platform core/data core/models"},
    {"core/utils", "core/platform core/models"},
    {"core/platform", "core/config core/models"},
    {"core/data", "core/models"},
    {"core/models", ""},
};

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

QString areaOf(const QString &folder)
{
    const AreaRow *best = nullptr;
    for (const AreaRow &area : kAreas) {
        const QString own = QString::fromLatin1(area.folder);
        const bool holds = folder == own || (!area.exact && folder.startsWith(own + QLatin1Char('/')));
        if (holds && (!best || qstrlen(area.folder) > qstrlen(best->folder)))
            best = &area;
    }
    return best ? QString::fromLatin1(best->name) : QString();
}

QStringList allowedTargets(const QString &from)
{
    for (const EdgeRow &row : kEdges) {
        if (from == QLatin1String(row.from))
            return QString::fromLatin1(row.to).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

bool mayInclude(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    const QStringList allowed = allowedTargets(from);
    for (const QString &pattern : allowed) {
        if (pattern.endsWith(QLatin1String("/*"))) {
            const QString base = pattern.chopped(2);
            if (to == base || to.startsWith(base + QLatin1Char('/')))
                return true;
        } else if (pattern == to) {
            return true;
        }
    }
    return false;
}

// The file an include names, as the compiler finds it: beside the including file first, then
// below the include roots of its layer (ui sees src/ui before src/core). Core is also looked
// up in ui, so that reaching across the layers is reported instead of passing unseen.
// Empty for a file that is not in the tree (generated headers, moc output).
QString resolve(const QString &file, const QString &include, const QSet<QString> &paths)
{
    const QString layer = file.section(QLatin1Char('/'), 0, 0);
    const QString folder = folderOf(file);
    QStringList candidates = {QDir::cleanPath(folder.isEmpty() ? include : folder + QLatin1Char('/') + include)};
    const QStringList roots = layer == QLatin1String("core")
                                  ? QStringList{QStringLiteral("core"), QStringLiteral("ui")}
                                  : QStringList{QStringLiteral("ui"), QStringLiteral("core")};
    for (const QString &root : roots)
        candidates.append(root + QLatin1Char('/') + include);
    for (const QString &candidate : std::as_const(candidates)) {
        if (paths.contains(candidate))
            return candidate;
    }
    return {};
}

} // namespace

QStringList includeEdgeViolations(const QList<SourceFile> &files)
{
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QSet<QString> paths;
    for (const SourceFile &file : files)
        paths.insert(file.path);

    QStringList violations;
    for (const SourceFile &file : files) {
        const QString from = areaOf(folderOf(file.path));
        const QStringList lines = file.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QRegularExpressionMatch match = includeLine.match(lines.at(i));
            if (!match.hasMatch())
                continue;
            const QString include = match.captured(1);
            const QString target = resolve(file.path, include, paths);
            if (target.isEmpty())
                continue;
            const QString to = areaOf(folderOf(target));
            // A folder outside the table is a violation too: its place has to be decided.
            if (from.isEmpty() || to.isEmpty() || !mayInclude(from, to))
                violations.append(QStringLiteral("%1:%2: includes %3").arg(file.path).arg(i + 1).arg(include));
        }
    }
    return violations;
}

} // namespace solmek::test
