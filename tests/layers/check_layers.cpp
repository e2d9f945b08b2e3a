// The layers check: holds the program's libraries to the graph drawn under
// "Targets" in docs/ARCHITECTURE.md by what the build really did, never by
// how a line is spelled. The links come from CMake's own model of the
// targets, the headers from the dependency files the compiler wrote for
// each source it compiled, every name followed to the file it really is.
// The symbols are the linker's: the build links a copy of each library on
// its own (src/CMakeLists.txt).
//
//     check_layers <cmake> <build folder> <docs/ARCHITECTURE.md>
//
// It runs CMake once more on the build folder to have the model written
// (the file API's code model and --graphviz's link graph), so the build
// must have been configured and built first, with a Makefile generator.

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The client name of this check's file API query: the query folder below .cmake/api/v1/query is
// named by it, and the reply index files this check's answers under the same key, so both uses
// must stay equal.
const QString Client = u"client-hoopledger-layers"_s;

// Collects every failure instead of stopping at the first one; each reader and check calls it like
// a function, and main prints them all and returns 1 when any was collected.
struct Report {
    QStringList failures;
    void operator()(const QString &text) { failures.append(text); }
};

// -------------------------------------------------------------- the graphs

// A node's links by name: folders ("entry") in the drawn graph, targets
// ("hoopledger_entry") in the build's, outside libraries ("Qt6::Widgets").
struct Links {
    // Sets keep names sorted and unique, so checkLinks can compare a drawn node with a built one
    // by == whatever the order or repeats of the names.
    std::set<QString> publicLinks;
    std::set<QString> privateLinks;
    // Only readBuildGraph fills this, from dashed edges; readDrawnGraph leaves it empty.
    std::set<QString> interfaceLinks; // for its users only; never drawn
};
using Graph = std::map<QString, Links>;

struct DrawnGraph {
    Graph graph;
    // Empty when no line is marked "(main)", which readDrawnGraph reports; with two marked lines
    // the later one wins.
    QString program; // the line marked "(main)"
};

QString joined(const std::set<QString> &names)
{
    // The set's sorted order gives a stable message; an empty set gives an empty string, shown as
    // '' in the reports.
    return QStringList(names.begin(), names.end()).join(u' ');
}

// The graph as drawn: "name ── public links | private links".
DrawnGraph readDrawnGraph(const QString &architecture, const QStringList &folders, Report &report)
{
    DrawnGraph drawn;
    QFile file(architecture);
    // Without the file the graph stays empty; main runs no later check because a failure is
    // already reported.
    if (!file.open(QIODevice::ReadOnly)) {
        report(u"%1: cannot be read"_s.arg(architecture));
        return drawn;
    }
    QString text = QString::fromUtf8(file.readAll());
    // Only a heading "### Targets" at the start of a line opens the section.
    const qsizetype start = text.indexOf("\n### Targets\n"_L1);
    if (start < 0) {
        report(u"%1: no section \"Targets\" with the graph"_s.arg(architecture));
        return drawn;
    }
    // The section ends at the next level-two heading ("\n## "); a "### " subheading does not end
    // it, since its third character is '#' and not a blank.
    text = text.mid(start, text.indexOf("\n## "_L1, start) - start);
    // One graph line: four blanks of indent, a name of lowercase letters and underscores, an
    // optional " (main)", blanks, "──", then public words up to an optional '|' and private words
    // after it. "    entry ── forms | Qt6::Core" gives node entry, public {forms}, private
    // {Qt6::Core}.
    static const QRegularExpression line(
        u"^    ([a-z_]+)( \\(main\\))? +── ([^|\\n]*)(\\|[^\\n]*)?$"_s,
        QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString node = match.captured(1);
        // The "(main)" line names the program, which need not be a folder of src/; every other
        // node must be one.
        if (!match.captured(2).isEmpty())
            drawn.program = node;
        else if (!folders.contains(node))
            report(u"%1: the graph's line '%2' names no folder of src/"_s.arg(architecture,
                                                                              match.captured(0)));
        // A repeated line is reported, and its links still merge into the first line's sets
        // through operator[].
        if (drawn.graph.contains(node))
            report(u"%1: the graph has two lines for %2"_s.arg(architecture, node));
        Links &links = drawn.graph[node];
        // The private part starts with '|', which is dropped before splitting; an unmatched group
        // is an empty string and yields no words. SkipEmptyParts drops the blank left before the
        // '|'.
        const auto words = [](const QString &part) {
            return part.mid(part.startsWith(u'|') ? 1 : 0).split(u' ', Qt::SkipEmptyParts);
        };
        for (const QString &link : words(match.captured(3)))
            links.publicLinks.insert(link);
        for (const QString &link : words(match.captured(4)))
            links.privateLinks.insert(link);
        // A link may name only a folder of src/ or a Qt6:: library; since the program's name is no
        // folder, a link to it is reported.
        for (const auto *kind : {&links.publicLinks, &links.privateLinks})
            for (const QString &link : *kind)
                if (!folders.contains(link) && !link.startsWith("Qt6::"_L1))
                    report(u"%1: %2 links %3, which is no folder of src/"_s.arg(architecture, node,
                                                                                link));
    }
    // Every folder of src/ needs a line of its own, so a new folder fails the check until it is
    // drawn.
    for (const QString &folder : folders)
        if (!drawn.graph.contains(folder))
            report(
                u"%1: the graph under \"Targets\" has no line for %2/"_s.arg(architecture, folder));
    if (drawn.program.isEmpty())
        report(u"%1: the graph under \"Targets\" has no \"(main)\" line for the program"_s.arg(
            architecture));
    return drawn;
}

// The graph CMake links, from its --graphviz output: every target and
// outside library by name, and each link by its kind (PUBLIC solid, PRIVATE
// dotted, INTERFACE dashed), after every CMakeLists of the project ran.
Graph readBuildGraph(const QString &dot, Report &report)
{
    Graph graph;
    QFile file(dot);
    // An empty file counts as unwritten, as when the CMake run wrote no graph.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        report(u"%1: CMake wrote no link graph"_s.arg(dot));
        return graph;
    }
    // Node lines map a Graphviz id to its label, the target or library name; edge lines join two
    // ids, with an optional style.
    static const QRegularExpression node(uR"re(^\s*"([^"]+)"\s*\[\s*label\s*=\s*"([^"]*)")re"_s);
    static const QRegularExpression edge(
        uR"re(^\s*"([^"]+)"\s*->\s*"([^"]+)"\s*(?:\[\s*style\s*=\s*(\w+)\s*\])?)re"_s);
    QHash<QString, QString> names;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // All nodes are read before any edge, so an edge resolves its ids whatever the file's order;
    // graph[...] gives each node an entry even when it links nothing.
    for (const QString &line : lines) {
        if (const auto match = node.match(line); match.hasMatch()) {
            names.insert(match.captured(1), match.captured(2));
            graph[match.captured(2)];
        }
    }
    for (const QString &line : lines) {
        const auto match = edge.match(line);
        if (!match.hasMatch())
            continue;
        Links &links = graph[names.value(match.captured(1))];
        const QString to = names.value(match.captured(2));
        const QString style = match.captured(3);
        // No style or "solid" counts as PUBLIC, "dotted" as PRIVATE, any other style (dashed) as
        // INTERFACE.
        if (style.isEmpty() || style == "solid"_L1)
            links.publicLinks.insert(to);
        else if (style == "dotted"_L1)
            links.privateLinks.insert(to);
        else
            links.interfaceLinks.insert(to);
    }
    if (graph.empty())
        report(u"%1: the link graph names no target"_s.arg(dot));
    return graph;
}

// ---------------------------------------------------------- CMake's model

struct Target {
    QString name;
    QString buildDir; // where its compiles run, its objects below
    // Only sources with a compile group, the ones compiled, are kept, made absolute against the
    // source root; QDir::absoluteFilePath leaves a path that is already absolute unchanged.
    QStringList compiledSources;
    // As CMake lists them, not yet canonical; CompileCheck and Places resolve them before
    // comparing.
    QStringList includeDirs;
};

struct Model {
    QString generator;
    QString sourceRoot;
    std::map<QString, Target> targets;
    QStringList implicitIncludeDirs;
    // Keyed by target names ("hoopledger_forms"), unlike the drawn graph, which is keyed by
    // folders.
    Graph links;
};

std::optional<QJsonObject> readJson(const QString &path, Report &report)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(u"%1: cannot be read"_s.arg(path));
        return std::nullopt;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A parse error or a top-level array both fail here, with the parser's message.
    if (!document.isObject()) {
        report(u"%1: not a JSON object (%2)"_s.arg(path, error.errorString()));
        return std::nullopt;
    }
    return document.object();
}

Target readTarget(const QJsonObject &json, const QString &sourceRoot, const QString &buildRoot)
{
    Target target;
    target.name = json["name"_L1].toString();
    // The file API gives the build path relative to the build root; it is made absolute here
    // because readCompiles looks for dependency files below it.
    target.buildDir =
        QDir(buildRoot).absoluteFilePath(json["paths"_L1].toObject()["build"_L1].toString());
    for (const QJsonValue source : json["sources"_L1].toArray())
        if (source.toObject().contains("compileGroupIndex"_L1))
            target.compiledSources.append(
                QDir(sourceRoot).absoluteFilePath(source["path"_L1].toString()));
    for (const QJsonValue group : json["compileGroups"_L1].toArray())
        for (const QJsonValue include : group["includes"_L1].toArray())
            target.includeDirs.append(include["path"_L1].toString());
    return target;
}

// Asks CMake for its model of the build folder: the file API's code model
// and toolchains, and the link graph. CMake answers on a run of its own, the
// same one that `cmake --build` makes when a CMakeLists changes.
std::optional<Model> readModel(const QString &cmake, const QString &buildRoot, Report &report)
{
    const QDir build(buildRoot);
    // The re-run of CMake below needs a build folder that was already configured.
    if (!build.exists(u"CMakeCache.txt"_s)) {
        report(u"%1: no CMakeCache.txt: configure and build first"_s.arg(buildRoot));
        return std::nullopt;
    }
    // Empty files named codemodel-v2 and toolchains-v1 in the client's query folder ask CMake to
    // write those replies on its next run; opening WriteOnly creates them, and their content is
    // never read.
    const QString query = build.absoluteFilePath(u".cmake/api/v1/query/"_s + Client);
    QDir().mkpath(query);
    for (const QString &kind : {u"codemodel-v2"_s, u"toolchains-v1"_s}) {
        if (QFile asked(query + u'/' + kind); !asked.open(QIODevice::WriteOnly)) {
            report(u"%1: cannot be written"_s.arg(asked.fileName()));
            return std::nullopt;
        }
    }
    // The work folder is emptied first so a links.dot of an earlier run cannot pass for this
    // run's; readBuildGraph reports a missing or empty one.
    QDir work(build.absoluteFilePath(u"layers-check"_s));
    work.removeRecursively();
    QDir().mkpath(work.path());
    const QString dot = work.absoluteFilePath(u"links.dot"_s);

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // Re-runs CMake on the existing build folder, writing the link graph; the same run answers the
    // file API query. Output is merged so the last 2000 characters can go into the report.
    run.start(cmake, {u"--graphviz="_s + dot, buildRoot});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit
        || run.exitCode() != 0) {
        report(u"%1 --graphviz on %2 failed (%3):\n%4"_s.arg(
            cmake, buildRoot, run.errorString(),
            QString::fromLocal8Bit(run.readAll()).right(2000)));
        return std::nullopt;
    }

    const QDir replies(build.absoluteFilePath(u".cmake/api/v1/reply"_s));
    // The file API's current index is the one whose name sorts last, hence the sort by name and
    // last().
    const QStringList indexes = replies.entryList({u"index-*.json"_s}, QDir::Files, QDir::Name);
    if (indexes.isEmpty()) {
        report(u"%1: CMake wrote no file API reply"_s.arg(replies.path()));
        return std::nullopt;
    }
    const auto index = readJson(replies.absoluteFilePath(indexes.last()), report);
    if (!index)
        return std::nullopt;
    // Missing keys give empty objects, so a reply that CMake did not write shows up as an empty
    // jsonFile and is reported by kind.
    const QJsonObject answers = (*index)["reply"_L1].toObject()[Client].toObject();
    const auto reply = [&](const QString &kind) -> std::optional<QJsonObject> {
        const QString file = answers[kind].toObject()["jsonFile"_L1].toString();
        if (file.isEmpty()) {
            report(u"%1: CMake gave no %2 reply to %3"_s.arg(replies.path(), kind, query));
            return std::nullopt;
        }
        return readJson(replies.absoluteFilePath(file), report);
    };
    const auto codemodel = reply(u"codemodel-v2"_s);
    const auto toolchains = reply(u"toolchains-v1"_s);
    if (!codemodel || !toolchains)
        return std::nullopt;

    Model model;
    // Read here for main, which reports a generator whose name does not end in "Makefiles".
    model.generator = (*index)["cmake"_L1]["generator"_L1]["name"_L1].toString();
    model.sourceRoot = (*codemodel)["paths"_L1]["source"_L1].toString();
    const QJsonArray configurations = (*codemodel)["configurations"_L1].toArray();
    // A multi-config generator lists several configurations; the check reads the targets and
    // dependency files of exactly one.
    if (configurations.size() != 1) {
        report(u"%1: %2 configurations; the check reads a build folder of one"_s.arg(buildRoot).arg(
            configurations.size()));
        return std::nullopt;
    }
    // One unreadable target file makes the whole model fail.
    for (const QJsonValue entry : configurations.first()["targets"_L1].toArray()) {
        const auto json =
            readJson(replies.absoluteFilePath(entry["jsonFile"_L1].toString()), report);
        if (!json)
            return std::nullopt;
        Target target = readTarget(*json, model.sourceRoot, buildRoot);
        // emplace keeps the first target of a repeated name.
        model.targets.emplace(target.name, target);
    }
    // Only the C++ compiler's implicit include folders are kept; every compile may open files
    // there.
    for (const QJsonValue toolchain : (*toolchains)["toolchains"_L1].toArray()) {
        if (toolchain["language"_L1].toString() != "CXX"_L1)
            continue;
        for (const QJsonValue dir :
             toolchain["compiler"_L1]["implicit"_L1]["includeDirectories"_L1].toArray())
            model.implicitIncludeDirs.append(dir.toString());
    }
    // A missing or empty graph is reported, yet the model is still returned; main then stops on
    // the failure.
    model.links = readBuildGraph(dot, report);
    return model;
}

// ------------------------------------------------------- dependency files

// One compile: the source and every file the compiler opened for it, as it
// named them (relative names to the folder it ran in).
struct Compile {
    QString depfile;
    // The dependency file's modification time stands for the compile's; a file opened by the
    // compile and changed later marks the build as stale.
    QDateTime written;
    QStringList opened; // the source first
};

// The first rule of a dependency file as GCC and clang write it: "\ " is a
// blank within a name, "\#" a '#', "$$" a '$', and a backslash at the line's
// end continues it.
QStringList prerequisites(const QByteArray &text)
{
    QStringList words;
    QByteArray word;
    // Empty words are skipped, so runs of blanks yield nothing.
    const auto flush = [&] {
        if (!word.isEmpty())
            words.append(QFile::decodeName(word));
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A backslash before LF or CR LF continues the rule: the word ends and the line break is
        // stepped over.
        if (c == '\\' && (next == '\n' || (next == '\r' && text.mid(i + 2, 1) == "\n"))) {
            flush();
            i += next == '\r' ? 2 : 1;
        } else if (c == '\\' && (next == ' ' || next == '\t' || next == '#')) {
            word += next;
            ++i;
        } else if (c == '$' && next == '$') {
            word += '$';
            ++i;
        } else if (c == '\n') {
            break;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            flush();
        } else {
            word += c;
        }
    }
    flush();
    // The object before the colon, then what it depends on.
    const auto colon =
        std::find_if(words.begin(), words.end(), [](const QString &w) { return w.endsWith(u':'); });
    return colon == words.end() ? QStringList() : QStringList(colon + 1, words.end());
}

// The dependency files of a target, as the Makefile generators leave them
// beside its objects, each by the real path of the source it compiled.
QHash<QString, Compile> readCompiles(const Target &target, Report &report)
{
    QHash<QString, Compile> compiles;
    // The Makefile generators keep each target's objects and their .d files under <build
    // dir>/CMakeFiles/<target>.dir, in subfolders that follow the sources' paths, hence the
    // recursive walk.
    const QString objects = target.buildDir + u"/CMakeFiles/"_s + target.name + u".dir"_s;
    for (QDirIterator it(objects, {u"*.d"_s}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString depfile = it.next();
        QFile file(depfile);
        if (!file.open(QIODevice::ReadOnly)) {
            report(u"%1: cannot be read"_s.arg(depfile));
            continue;
        }
        // The first prerequisite is the source itself, as GCC and clang write it.
        Compile compile{depfile, it.fileInfo().lastModified(), prerequisites(file.readAll())};
        if (compile.opened.isEmpty()) {
            report(u"%1: names no source; build %2 again"_s.arg(depfile, target.name));
            continue;
        }
        // Relative names resolve against the target's build folder, where its compiles run;
        // canonicalFilePath is empty for a file that is gone, and the dependency file's own path
        // then serves as key, matching no source, so checkNode reports that source as lacking one.
        const QString source =
            QFileInfo(QDir(target.buildDir), compile.opened.first()).canonicalFilePath();
        // A second dependency file for the same real source replaces the first.
        compiles.insert(source.isEmpty() ? depfile : source, compile);
    }
    return compiles;
}

// -------------------------------------------------------- where files live

// Whose a file is: a folder of src/ or the program (its own generated files
// too), a Qt module, or somewhere else.
struct Owner {
    // Node is a folder of src/ or a target's generated files; Project is elsewhere below the
    // source or build root; QtModule is a header below a Qt include root; Outside is anything
    // else.
    enum Kind { Node, QtModule, Project, Outside } kind;
    QString name;
};

// The folder of a Qt module's headers, "QtWidgets".
const QRegularExpression QtModuleFolder(u"^Qt[A-Z]\\w*$"_s);

bool within(const QString &path, const QString &dir)
{
    // Strictly below: "/a/b" is within "/a", but "/ab" and "/a" itself are not.
    return path.startsWith(dir) && path.size() > dir.size() && path[dir.size()] == u'/';
}

QString canonical(const QString &path)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    // A path that does not exist is kept as given, so comparisons with it still work, just without
    // symlinks resolved.
    return real.isEmpty() ? path : real;
}

class Places {
public:
    Places(const Model &model, const QString &buildRoot, const QStringList &folders,
           const std::map<QString, QString> &nodeOfTarget)
    {
        const QDir src(model.sourceRoot + u"/src"_s);
        // A target's <name>_autogen folder, where Qt's automatic code generation writes, belongs
        // to its node, so generated headers count as the node's own files.
        for (const auto &[name, node] : nodeOfTarget)
            if (const auto it = model.targets.find(name); it != model.targets.end())
                m_nodeDirs.push_back(
                    {canonical(it->second.buildDir + u'/' + name + u"_autogen"_s), node});
        // Node folders are listed before the project roots because they lie within them; ownerOf
        // takes the first match.
        for (const QString &folder : folders)
            m_nodeDirs.push_back({canonical(src.absoluteFilePath(folder)), folder});
        m_projectDirs = {canonical(model.sourceRoot), canonical(buildRoot)};
        // A Qt module's headers are the folder Qt<Module> of the include root
        // that holds them all, the root itself an include folder too.
        for (const auto &[name, target] : model.targets) {
            QStringList dirs;
            for (const QString &dir : target.includeDirs)
                dirs.append(canonical(dir));
            // An include folder named Qt<Something> whose parent is also an include folder makes
            // that parent a Qt root: /usr/include/qt6/QtWidgets beside /usr/include/qt6 adds
            // /usr/include/qt6.
            for (const QString &dir : dirs) {
                const QFileInfo info(dir);
                if (QtModuleFolder.match(info.fileName()).hasMatch() && dirs.contains(info.path()))
                    m_qtRoots.insert(info.path());
            }
        }
    }

    // Checked in order node, project, Qt, outside; the first match decides.
    Owner ownerOf(const QString &real) const
    {
        for (const auto &[dir, node] : m_nodeDirs)
            if (within(real, dir))
                return {Owner::Node, node};
        for (const QString &dir : m_projectDirs)
            if (within(real, dir))
                return {Owner::Project, {}};
        for (const QString &root : m_qtRoots) {
            if (within(real, root)) {
                const QString module = real.mid(root.size() + 1).section(u'/', 0, 0);
                if (QtModuleFolder.match(module).hasMatch())
                    return {Owner::QtModule, u"Qt6::"_s + module.mid(2)};
            }
        }
        return {Owner::Outside, {}};
    }

    // A Qt module whose headers are here ("Qt6::Widgets"), not a target of
    // Qt's that only carries flags.
    bool hasHeaders(const QString &module) const
    {
        // "Qt6::Widgets" looks for a folder QtWidgets under any Qt root; a Qt6:: name without such
        // a folder counts as carrying no headers.
        const QString dir = u"Qt"_s + module.mid(module.indexOf("::"_L1) + 2);
        return module.startsWith("Qt6::"_L1)
            && std::any_of(m_qtRoots.begin(), m_qtRoots.end(), [&](const QString &root) {
                   return QFileInfo(root + u'/' + dir).isDir();
               });
    }

    bool isProject(const QString &dir) const
    {
        // True for a project root itself as well as anything below it.
        return std::any_of(m_projectDirs.begin(), m_projectDirs.end(),
                           [&](const QString &p) { return dir == p || within(dir, p); });
    }

private:
    std::vector<std::pair<QString, QString>> m_nodeDirs;
    QStringList m_projectDirs;
    std::set<QString> m_qtRoots;
};

// ----------------------------------------------------------------- checks

struct Layers {
    DrawnGraph drawn;
    Model model;
    // Folder to target name and back; the program's target has the program's own name (see main).
    std::map<QString, QString> targetOfNode;
    std::map<QString, QString> nodeOfTarget;

    // What a node's headers bring along: its public links and theirs (an
    // outside library's by CMake's model of it).
    std::set<QString> publicReach(const QString &start) const
    {
        // A depth-first walk with a stack; reach.insert admits each name once, so cycles end. The
        // start itself is left out unless a cycle leads back to it.
        std::set<QString> reach;
        std::vector<QString> todo{start};
        while (!todo.empty()) {
            const QString at = todo.back();
            todo.pop_back();
            std::set<QString> next;
            // Drawn nodes follow their drawn public links; outside libraries, absent from the
            // drawing, follow CMake's PUBLIC and INTERFACE links, both of which reach a library's
            // users.
            if (const auto drawnLinks = drawn.graph.find(at); drawnLinks != drawn.graph.end()) {
                next = drawnLinks->second.publicLinks;
            } else if (const auto built = model.links.find(at); built != model.links.end()) {
                for (const auto *kind : {&built->second.publicLinks, &built->second.interfaceLinks})
                    next.insert(kind->begin(), kind->end());
            }
            for (const QString &link : next)
                if (reach.insert(link).second)
                    todo.push_back(link);
        }
        return reach;
    }

    // What a node's own files may open: its own folder, what it links and
    // what those bring along.
    std::set<QString> mayUse(const QString &node) const
    {
        std::set<QString> may;
        // The program's own name is left out of its list, which only the reports show; refusal
        // still admits a node's own files by comparing with rules.node.
        if (node != drawn.program)
            may.insert(node);
        const Links &links = drawn.graph.at(node);
        // Private links count too: a node's own files include a private dependency's headers, and
        // with them what that dependency links publicly.
        for (const auto *kind : {&links.publicLinks, &links.privateLinks}) {
            for (const QString &link : *kind) {
                may.insert(link);
                const auto reach = publicReach(link);
                may.insert(reach.begin(), reach.end());
            }
        }
        return may;
    }

    QString who(const QString &node) const
    {
        return node == drawn.program ? u"the program (%1)"_s.arg(node) : node + u'/';
    }

    // The build's links against the drawn ones, node by node.
    void checkLinks(Report &report) const
    {
        for (const auto &[node, drawnLinks] : drawn.graph) {
            Links built;
            // A node whose target is missing from the build graph is compared with empty sets, so
            // every drawn link of it is reported.
            if (const auto it = model.links.find(targetOfNode.at(node)); it != model.links.end()) {
                // Build names go back to folder names where they are the project's targets, so the
                // sets compare with the drawn ones; outside libraries keep their names.
                const auto rename = [&](const std::set<QString> &names) {
                    std::set<QString> out;
                    for (const QString &name : names)
                        out.insert(nodeOfTarget.contains(name) ? nodeOfTarget.at(name) : name);
                    return out;
                };
                built = {rename(it->second.publicLinks), rename(it->second.privateLinks),
                         rename(it->second.interfaceLinks)};
            }
            const auto compare = [&](const QString &kind, const std::set<QString> &drawnSet,
                                     const std::set<QString> &builtSet) {
                if (drawnSet == builtSet)
                    return;
                report(u"the build links %1 %2to '%3', the graph under \"Targets\" to '%4'"_s.arg(
                    targetOfNode.at(node), kind, joined(builtSet), joined(drawnSet)));
            };
            if (node == drawn.program) {
                // A program has no users: how it links is all one.
                std::set<QString> drawnAll = drawnLinks.publicLinks, builtAll = built.publicLinks;
                drawnAll.insert(drawnLinks.privateLinks.begin(), drawnLinks.privateLinks.end());
                builtAll.insert(built.privateLinks.begin(), built.privateLinks.end());
                builtAll.insert(built.interfaceLinks.begin(), built.interfaceLinks.end());
                compare({}, drawnAll, builtAll);
            } else {
                compare(u"publicly "_s, drawnLinks.publicLinks, built.publicLinks);
                compare(u"privately "_s, drawnLinks.privateLinks, built.privateLinks);
                // The drawing has no INTERFACE links, so any INTERFACE link in the build is
                // reported.
                compare(u"for its users only (INTERFACE) "_s, {}, built.interfaceLinks);
            }
        }
    }

    // A cycle among the build's own libraries, told by its path.
    void checkCycles(Report &report) const
    {
        std::set<QString> told;
        // From each of the project's own targets, a breadth-first walk over every link kind,
        // following only the project's own targets; a link back to the start closes a cycle.
        for (const auto &[start, unused] : nodeOfTarget) {
            std::vector<QStringList> paths{{start}};
            std::set<QString> seen;
            while (!paths.empty()) {
                const QStringList path = paths.front();
                paths.erase(paths.begin());
                const auto it = model.links.find(path.last());
                if (it == model.links.end())
                    continue;
                std::set<QString> next = it->second.publicLinks;
                next.insert(it->second.privateLinks.begin(), it->second.privateLinks.end());
                next.insert(it->second.interfaceLinks.begin(), it->second.interfaceLinks.end());
                for (const QString &link : next) {
                    if (link == start) {
                        QStringList members = path;
                        // Members are sorted before joining so a cycle found from each of its
                        // members is reported once: a→b→a gives path [a, b] from a and [b, a] from
                        // b, both "a b".
                        members.sort();
                        if (told.insert(members.join(u' ')).second)
                            report(u"the build's links have a cycle: %1 -> %2"_s.arg(
                                path.join(" -> "_L1), start));
                    } else if (nodeOfTarget.contains(link) && seen.insert(link).second) {
                        paths.push_back(path + QStringList{link});
                    }
                }
            }
        }
    }
};

// Holds every file that each compile of a library or the program opened to
// what its node may use.
class CompileCheck {
public:
    CompileCheck(const Layers &layers, const QString &buildRoot, const QStringList &folders,
                 Report &report)
        : m_layers(layers),
          m_places(layers.model, buildRoot, folders, layers.nodeOfTarget),
          m_folders(folders),
          m_root(canonical(layers.model.sourceRoot)),
          m_report(report)
    {
        for (const QString &dir : layers.model.implicitIncludeDirs)
            m_implicitDirs.append(canonical(dir));
    }

    // Counted over every node, for the summary main prints.
    int compiles = 0;
    // Distinct real files opened by all compiles checked, for the summary.
    qsizetype files() const { return qsizetype(m_files.size()); }

    void checkNode(const QString &node)
    {
        const QString targetName = m_layers.targetOfNode.at(node);
        const auto found = m_layers.model.targets.find(targetName);
        if (found == m_layers.model.targets.end()) {
            m_report(u"no target %1 for %2 in the build"_s.arg(targetName, m_layers.who(node)));
            return;
        }
        const Target &target = found->second;
        // Reported, yet the node's check goes on.
        if (target.compiledSources.isEmpty())
            m_report(u"%1 compiles no source"_s.arg(targetName));
        // Fields in order: node, target, compile folder, may, shownMay (filled below for the
        // messages: only src/ folders and Qt modules with headers), outsideDirs (starting as the
        // compiler's implicit folders).
        Rules rules{node, targetName, target.buildDir, m_layers.mayUse(node), {}, m_implicitDirs};
        for (const QString &name : rules.may)
            if (m_folders.contains(name) || m_places.hasHeaders(name))
                rules.shownMay.insert(name);
        // A target's include folders outside the project roots join the compiler's own as places
        // outside files may come from.
        for (const QString &dir : target.includeDirs)
            if (!m_places.isProject(canonical(dir)))
                rules.outsideDirs.append(canonical(dir));

        const QHash<QString, Compile> byRealSource = readCompiles(target, m_report);
        // Shared across the node's compiles so a stale build is reported once per target.
        bool toldStale = false;
        for (const QString &sourcePath : target.compiledSources) {
            // Canonical so a source named through a symlink or "../" matches the key readCompiles
            // gave it.
            const QString source = canonical(sourcePath);
            const auto compile = byRealSource.find(source);
            if (compile == byRealSource.end()) {
                m_report(u"%1: no dependency file for it under %2/CMakeFiles/%3.dir; build %3 "
                         "first"_s.arg(shown(source), shown(target.buildDir), targetName));
                continue;
            }
            ++compiles;
            checkCompile(rules, source, *compile, toldStale);
        }
    }

private:
    struct Rules {
        QString node;
        QString target;
        QString compileDir;
        std::set<QString> may;
        std::set<QString> shownMay;
        QStringList outsideDirs;
    };

    QString shown(const QString &path) const
    {
        // Paths below the source root are shown relative to it, others as they are.
        return within(path, m_root.path()) ? m_root.relativeFilePath(path) : path;
    }

    // The real path of a file the compiler named, or nothing when it is gone.
    QString realPath(const QString &path)
    {
        // Cached by the name as resolved; the modification time is recorded under the real path
        // for the staleness check in checkCompile.
        if (!m_real.contains(path)) {
            const QFileInfo info(path);
            m_real.insert(path, info.canonicalFilePath());
            m_changed.insert(info.canonicalFilePath(), info.lastModified());
        }
        return m_real.value(path);
    }

    // Why a compile may not open a file, or nothing when it may.
    QString refusal(const Rules &rules, const QString &file, const Owner &owner) const
    {
        switch (owner.kind) {
        case Owner::Node:
        case Owner::QtModule:
            // A node's own files and those of every node or Qt module it may use are admitted: a
            // file of forms opened by entry passes only if forms is in mayUse(entry).
            if (owner.name == rules.node || rules.may.contains(owner.name))
                return {};
            return u"%1 may use only %2, as the graph under \"Targets\" links it"_s.arg(
                m_layers.who(rules.node), joined(rules.shownMay));
        case Owner::Project:
            // Files below the source or build root but in no folder of src/ are never admitted.
            return u"it lies in no folder of src/"_s;
        case Owner::Outside:
            // An outside file is admitted only below an outside include folder of the target or
            // the compiler.
            if (std::any_of(rules.outsideDirs.begin(), rules.outsideDirs.end(),
                            [&](const QString &dir) { return within(file, dir); }))
                return {};
            return u"it lies in none of the include folders of %1 nor the compiler's"_s.arg(
                rules.target);
        }
        return {};
    }

    void checkCompile(const Rules &rules, const QString &source, const Compile &compile,
                      bool &toldStale)
    {
        std::set<QString> toldOwners;
        for (qsizetype i = 0; i < compile.opened.size(); ++i) {
            const QString &name = compile.opened[i];
            // The compiler's names are relative to the folder the compile ran in, the target's
            // build folder.
            const QString file = realPath(QDir(rules.compileDir).absoluteFilePath(name));
            if (file.isEmpty()) {
                m_report(u"%1: its compile opened %2, which is gone; build %3 again"_s.arg(
                    shown(source), name, rules.target));
                continue;
            }
            m_files.insert(file);
            // A file modified after the dependency file was written means it may no longer list
            // what a new compile would open.
            if (!toldStale && m_changed.value(file) > compile.written) {
                toldStale = true;
                m_report(u"%1: %2 changed after it was compiled; build %3 again"_s.arg(
                    shown(source), shown(file), rules.target));
            }
            const Owner owner = m_places.ownerOf(file);
            const QString rule = refusal(rules, file, owner);
            // The first file of an owner is where the compile entered it.
            if (rule.isEmpty()
                || !toldOwners.insert(QString::number(owner.kind) + owner.name).second)
                continue;
            const QString what = owner.kind == Owner::Node
                ? u"%1, a file of %2"_s.arg(shown(file), m_layers.who(owner.name))
                : owner.kind == Owner::QtModule ? u"%1, a header of %2"_s.arg(file, owner.name)
                                                : shown(file);
            // The first name is the source itself, so a refusal here means the target compiles a
            // file it may not own.
            if (i == 0) {
                m_report(u"%1: compiled into %2: %3"_s.arg(what, rules.target, rule));
                continue;
            }
            // The compiler's own spelling is added when it differs from the path shown, as through
            // "../" or a symlink.
            const QString spelled = name == m_root.relativeFilePath(file) || name == file
                ? QString()
                : u" (named %1 from %2)"_s.arg(name, shown(rules.compileDir));
            m_report(u"%1 (%2): the compile opened %3%4: %5"_s.arg(shown(source), rules.target,
                                                                   what, spelled, rule));
        }
    }

    const Layers &m_layers;
    const Places m_places;
    const QStringList m_folders;
    const QDir m_root;
    Report &m_report;
    QStringList m_implicitDirs;
    QHash<QString, QString> m_real;
    QHash<QString, QDateTime> m_changed;
    std::set<QString> m_files;
};

QStringList foldersOf(const QString &src)
{
    // The direct subfolders of src/, sorted by name; a missing src/ gives an empty list.
    return QDir(src).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    // Exactly three arguments after the program's name; exit code 2 for misuse, 1 for a failed
    // check.
    if (args.size() != 4) {
        out << "usage: check_layers <cmake> <build folder> <docs/ARCHITECTURE.md>\n";
        return 2;
    }
    const QString cmake = args[1];
    // Relative arguments are made absolute against the current folder.
    const QString buildRoot = QDir(args[2]).absolutePath();
    const QString architecture = QFileInfo(args[3]).absoluteFilePath();

    Report report;
    Layers layers;
    const auto model = readModel(cmake, buildRoot, report);
    if (model) {
        layers.model = *model;
        // Reported, but the model is kept; the failure stops every later stage.
        if (!model->generator.endsWith("Makefiles"_L1))
            report(u"%1 is built with the %2 generator: the check reads the dependency files "
                   "the compiler leaves beside each object, which only the Makefile generators "
                   "keep (Ninja takes them into its log with the names rewritten); configure "
                   "it with -G \"Unix Makefiles\""_s.arg(buildRoot, model->generator));
    }
    QStringList folders;
    QString summary;
    // Each stage runs only when nothing has failed yet, so a broken model or drawing is never
    // checked against the other.
    if (report.failures.isEmpty()) {
        folders = foldersOf(layers.model.sourceRoot + u"/src"_s);
        layers.drawn = readDrawnGraph(architecture, folders, report);
    }
    if (report.failures.isEmpty()) {
        for (const auto &[node, links] : layers.drawn.graph) {
            // The target naming rule: the program's node is its own target name; folder forms is
            // target hoopledger_forms.
            const QString target = node == layers.drawn.program ? node : u"hoopledger_"_s + node;
            layers.targetOfNode.emplace(node, target);
            layers.nodeOfTarget.emplace(target, node);
        }
        layers.checkLinks(report);
        layers.checkCycles(report);
        CompileCheck compiles(layers, buildRoot, folders, report);
        for (const auto &[node, target] : layers.targetOfNode)
            compiles.checkNode(node);
        // The summary is built only when every check passed.
        if (report.failures.isEmpty())
            summary = u"%1 targets, %2 compiles opening %3 files"_s.arg(layers.targetOfNode.size())
                          .arg(compiles.compiles)
                          .arg(compiles.files());
    }

    for (const QString &failure : report.failures)
        out << failure << '\n';
    // Any failure makes the run fail after all failures were printed.
    if (!report.failures.isEmpty()) {
        out << "the build breaks the layers drawn in " << architecture
            << " (the rules: tests/layers/check_layers.cpp)\n";
        return 1;
    }
    out << summary << ", every link and file within the graph of " << architecture
        << ", no cycle\n";
    return 0;
}
