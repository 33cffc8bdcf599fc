#include "source_tree.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace solmek::test {

namespace {

// The folders of src/ grouped into areas. A folder belongs to the area with the longest
// matching folder; an exact area holds its own folder only, so a new subfolder has to be
// given an area before anything may include it or be included by it. Each folder below
// ui/features/ is a feature, an area of its own ("ui/features/<name>"), found without a row.
struct AreaRow {
    const char *name;
    const char *folder;
    bool exact;
};

constexpr AreaRow kAreas[] = {
    {"app", "app", true},
    {"core", "core", true}, // the precompiled header
    {"core/app", "core/app", false},
    {"core/config", "core/config", false},
    {"core/data", "core/data", false},
    {"core/models", "core/models", false},
    {"core/platform", "core/platform", false},
    {"core/providers", "core/providers", false},
    {"core/repositories", "core/repositories", false},
    {"core/services", "core/services", true},
    {"core/services/app", "core/services/app", false},
    {"core/services/artifact_panel", "core/services/artifact_panel", false},
    {"core/services/auth", "core/services/auth", false},
    {"core/services/chat", "core/services/chat", false},
    {"core/services/dashboard", "core/services/dashboard", false},
    {"core/services/floor_demo", "core/services/floor_demo", false},
    {"core/services/http", "core/services/http", false},
    {"core/services/logging", "core/services/logging", false},
    {"core/services/pending_actions", "core/services/pending_actions", false},
    {"core/services/records", "core/services/records", false},
    {"core/services/scope", "core/services/scope", false},
    {"core/services/speech", "core/services/speech", false},
    {"core/state", "core/state", false},
    {"core/utils", "core/utils", false},
    {"core/view_models", "core/view_models", false},
    {"ui", "ui", true}, // MyApp and WidgetUiHost put the UI together
    {"ui/config", "ui/config", false},
    {"ui/features", "ui/features", true},
    {"ui/kit", "ui/kit", false},
    {"ui/platform", "ui/platform", false},
    {"ui/shell", "ui/shell", false},
    {"ui/theme", "ui/theme", false},
    {"ui/utils", "ui/utils", false},
    {"ui/widgets", "ui/widgets", false},
};

// What each area may include besides itself; "x/*" stands for x and every area below it, and
// "features/api" for the api.h of any feature. Core never reaches into ui. Inside ui the
// order runs: route table, features, shared widgets, shell, kit, helpers, platform, tokens; a
// feature reaches another feature, and the shell a feature, only through that feature's api.h.
// In core: the composition root (app: AppModules, the service locator, the root scope), the
// view models and widget providers, the services by concern, then state, helpers, platform,
// config and records. Two knots are listed as they are: the transport's notices and the file
// log reach auth and each other (http, auth, logging), and a few services still ask the service
// locator (core/app) for a shared service.
struct EdgeRow {
    const char *from;
    const char *to;
};

#define SOLMEK_CORE_LOW "core/state core/utils core/platform core/config core/data core/models"
#define SOLMEK_UI_LOW "ui/utils ui/platform ui/theme core/*"

constexpr EdgeRow kEdges[] = {
    {"app", "ui/* core/*"},
    {"ui", "ui/* core/*"},
    {"ui/config", "ui/features/* ui/widgets ui/shell ui/kit " SOLMEK_UI_LOW},
    {"ui/features/*", "features/api ui/widgets ui/shell ui/kit " SOLMEK_UI_LOW},
    {"ui/widgets", "ui/shell ui/kit " SOLMEK_UI_LOW},
    {"ui/shell", "features/api ui/kit " SOLMEK_UI_LOW},
    {"ui/kit", SOLMEK_UI_LOW},
    {"ui/utils", "ui/platform ui/theme core/*"},
    {"ui/platform", "core/*"},
    {"ui/theme", "core/*"},
    {"core/app", "core/*"},
    {"core/view_models", "core/app core/services/* " SOLMEK_CORE_LOW},
    {"core/providers", "core/services/dashboard core/services/records core/services/logging " SOLMEK_CORE_LOW},
    {"core/services/artifact_panel", "core/services/chat core/services/http " SOLMEK_CORE_LOW},
    {"core/services/chat",
     "core/app core/services/records core/services/pending_actions core/services/auth core/services/http "
     "core/services/logging " SOLMEK_CORE_LOW},
    {"core/services/pending_actions", "core/services/http " SOLMEK_CORE_LOW},
    {"core/services/dashboard",
     "core/app core/services/http core/services/logging core/services/pending_actions " SOLMEK_CORE_LOW},
    {"core/services/speech", "core/services/auth core/services/http core/services/logging " SOLMEK_CORE_LOW},
    {"core/services/records", "core/app core/services/auth core/services/http " SOLMEK_CORE_LOW},
    {"core/services/scope", "core/services/http " SOLMEK_CORE_LOW},
    {"core/repositories", "core/services/http " SOLMEK_CORE_LOW},
    {"core/services/auth", "core/app core/services/app core/services/dashboard core/services/http "
                           "core/services/logging " SOLMEK_CORE_LOW},
    {"core/services/logging", "core/services/auth core/services/http " SOLMEK_CORE_LOW},
    {"core/services/http", "core/services/auth core/services/logging " SOLMEK_CORE_LOW},
    // The self-update fetches on a transport of its own and flushes the file log before it exits.
    {"core/services/app", "core/services/http core/services/logging " SOLMEK_CORE_LOW},
    {"core/services/floor_demo", SOLMEK_CORE_LOW},
    {"core/state", "core/utils core/platform core/config core/models"},
    {"core/utils", "core/platform core/config core/models"},
    {"core/platform", "core/config core/models"},
    {"core/data", "core/models"},
    {"core/config", "core/models"},
    {"core/models", ""},
};

#undef SOLMEK_CORE_LOW
#undef SOLMEK_UI_LOW

const QString kFeatures = QStringLiteral("ui/features/");

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

// "ui/features/chat" for anything below ui/features/chat/; empty for other folders.
QString featureOf(const QString &folder)
{
    if (!folder.startsWith(kFeatures))
        return {};
    return kFeatures + folder.mid(kFeatures.size()).section(QLatin1Char('/'), 0, 0);
}

QString areaOf(const QString &folder)
{
    const QString feature = featureOf(folder);
    if (!feature.isEmpty())
        return feature;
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
    const QString row = featureOf(from).isEmpty() ? from : QStringLiteral("ui/features/*");
    for (const EdgeRow &edge : kEdges) {
        if (row == QLatin1String(edge.from))
            return QString::fromLatin1(edge.to).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    return {};
}

// A feature's face: the api.h right in its own folder.
bool isFeatureApi(const QString &target)
{
    const QString feature = featureOf(folderOf(target));
    return !feature.isEmpty() && target == feature + QStringLiteral("/api.h");
}

bool mayInclude(const QString &from, const QString &to, const QString &target)
{
    if (from == to)
        return true;
    const QStringList allowed = allowedTargets(from);
    for (const QString &pattern : allowed) {
        if (pattern == QLatin1String("features/api")) {
            if (isFeatureApi(target))
                return true;
        } else if (pattern.endsWith(QLatin1String("/*"))) {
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
            if (from.isEmpty() || to.isEmpty() || !mayInclude(from, to, target))
                violations.append(QStringLiteral("%1:%2: includes %3").arg(file.path).arg(i + 1).arg(include));
        }
    }
    return violations;
}

} // namespace solmek::test
