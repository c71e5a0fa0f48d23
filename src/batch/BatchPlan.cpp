/*
 * Builds a TBatchPlan from the options without reading any picture. PlanBatch first expands the
 * inputs (folders through ListFolder) and stops with only the problems if any input is missing. It
 * then gathers the inputs' absolute paths and device/inode identities. Finally it names each
 * output with OutputName and decides whether that output is skipped or collides with an earlier
 * one. An output's format is --format or, without it, one chosen from the input's extension.
 */
#include "batch/BatchPlan.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <set>
#include <utility>

#include <sys/stat.h>

namespace {

// One found picture: Path as it was named or listed, and SubFolder, the folder relative to the
// input folder it came from, so the output tree mirrors the input tree.
struct TFoundInput {
    QString Path;
    QString SubFolder; // the folder under the output folder, "" for its top
};

QString LowerSuffix(const QString &name)
{
    // Text after the last dot only, lowercased: "a.tar.JPG" gives "jpg", and a name without a dot
    // gives "", which matches no suffix.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// Files of folder in name order; with recursive, those of its subfolders
// too, each under its path relative to root.
void ListFolder(const QString &root, const QString &relative, bool recursive, std::vector<TFoundInput> &found)
{
    QDir folder(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    // Sorted by name, so inputs, and with them the {n} positions, come in the same order on every
    // run; "." and ".." are left out so recursion cannot loop on them.
    const QFileInfoList entries = folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = relative.isEmpty() ? entry.fileName() : relative + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // Linked folders are not entered, so a link pointing back up the tree cannot make the
            // listing endless.
            if (recursive && !entry.isSymLink())
                ListFolder(root, name, recursive, found);
        } else if (IsBatchPictureName(entry.fileName())) {
            found.push_back({entry.filePath(), relative});
        }
    }
}

// Two paths to one file, through a symbolic or hard link, give the same (device, inode) pair.
std::pair<dev_t, ino_t> FileIdentity(const struct stat &info) { return {info.st_dev, info.st_ino}; }

// jpg and jpeg give Jpeg, bmp gives Bmp, and png, gif or anything else gives Png.
TPhotoFormat DefaultFormat(const QString &input)
{
    const QString suffix = LowerSuffix(QFileInfo(input).fileName());
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return TPhotoFormat::Jpeg;
    if (suffix == QLatin1String("bmp"))
        return TPhotoFormat::Bmp;
    return TPhotoFormat::Png;
}

} // namespace

bool IsBatchPictureName(const QString &name)
{
    // gif is read as an input but has no output format of its own; DefaultFormat writes it as PNG.
    static const QStringList suffixes{"jpg", "jpeg", "png", "bmp", "gif"};
    return suffixes.contains(LowerSuffix(name));
}

QString FormatExtension(TPhotoFormat format)
{
    switch (format) {
    case TPhotoFormat::Jpeg:
        return QStringLiteral("jpg");
    case TPhotoFormat::Bmp:
        return QStringLiteral("bmp");
    case TPhotoFormat::Png:
        // Png breaks out to the return after the switch, so every path through the function
        // returns a value.
        break;
    }
    return QStringLiteral("png");
}

QString OutputName(const QString &pattern, const QString &input, TPhotoFormat format, int position, int count)
{
    // One pass over the pattern: a file named "a{n}.jpg" keeps its braces.
    static const QRegularExpression field(QStringLiteral("\\{(name|ext|n)\\}"));
    // {n} is padded to the number of digits in count: with 150 inputs the width is 3, so position
    // 7 becomes "007".
    const int width = int(QString::number(count).size());
    QString name;
    qsizetype done = 0;
    for (QRegularExpressionMatchIterator i = field.globalMatch(pattern); i.hasNext();) {
        const QRegularExpressionMatch m = i.next();
        // Copies the literal text before each match; a field other than the three, such as "{x}",
        // is never matched and stays in the name as written. Example: "{name}_{n}.{ext}" for
        // "dir/a.b.jpg" as Jpeg, position 2 of 12, gives "a.b_02.jpg".
        name += pattern.mid(done, m.capturedStart() - done);
        const QString key = m.captured(1);
        if (key == QLatin1String("name"))
            name += QFileInfo(input).completeBaseName();
        else if (key == QLatin1String("ext"))
            name += FormatExtension(format);
        else
            name += QStringLiteral("%1").arg(position, width, 10, QLatin1Char('0'));
        done = m.capturedEnd();
    }
    return name + pattern.mid(done);
}

TBatchPlan PlanBatch(const TBatchOptions &options)
{
    TBatchPlan plan;
    std::vector<TFoundInput> found;
    for (const QString &input : options.Inputs) {
        const QFileInfo info(input);
        // A folder is listed, a named file is taken whatever its extension, and a missing path
        // becomes a problem.
        if (info.isDir())
            ListFolder(input, QString(), options.Recursive, found);
        else if (info.exists())
            found.push_back({input, QString()});
        else
            plan.Problems << QStringLiteral("\"%1\": no such file or folder").arg(input);
    }
    // Any missing input ends planning with no items at all.
    if (!plan.Problems.isEmpty())
        return plan;

    std::set<std::pair<dev_t, ino_t>> inputFiles;
    QSet<QString> inputPaths;
    for (const TFoundInput &input : found) {
        struct stat info;
        // stat follows links, so the identity is that of the file a link points to; when stat
        // fails, the input is still known by its absolute path.
        if (stat(QFile::encodeName(input.Path).constData(), &info) == 0)
            inputFiles.insert(FileIdentity(info));
        inputPaths.insert(QFileInfo(input.Path).absoluteFilePath());
    }

    const int count = int(found.size());
    const QDir outDir(options.OutDir);
    // Maps each output's absolute path to the index of the first item that will write it.
    QHash<QString, int> writers;
    for (int i = 0; i < count; ++i) {
        const TFoundInput &input = found[std::size_t(i)];
        TBatchItem item;
        item.Input = input.Path;
        item.Format = options.Format.value_or(DefaultFormat(input.Path));
        const QString name = OutputName(options.NamePattern, input.Path, item.Format, i + 1, count);
        // cleanPath collapses doubled slashes and "." parts, so an OutDir of "out/" and the name
        // "a.png" give "out/a.png".
        item.Output = QDir::cleanPath(outDir.filePath(input.SubFolder.isEmpty() ? name : input.SubFolder + '/' + name));

        const QString absolute = QFileInfo(item.Output).absoluteFilePath();
        struct stat existing;
        // lstat looks at the output path itself, so even a dangling link counts as existing; stat
        // below then follows it to compare with the inputs.
        const bool exists = lstat(QFile::encodeName(item.Output).constData(), &existing) == 0;
        struct stat target;
        const bool isInput = inputPaths.contains(absolute) ||
                             (exists && stat(QFile::encodeName(item.Output).constData(), &target) == 0 &&
                              inputFiles.count(FileIdentity(target)) > 0);
        // The input check comes first, so --overwrite never permits writing over an input.
        if (isInput)
            item.Skip = QStringLiteral("the output \"%1\" is an input, which is never overwritten").arg(item.Output);
        else if (exists && !options.Overwrite)
            item.Skip = QStringLiteral("the output \"%1\" exists (--overwrite replaces it)").arg(item.Output);
        // Only items that will write are compared, so two skipped items with one output path are
        // not a collision.
        if (item.Skip.isEmpty()) {
            const auto earlier = writers.constFind(absolute);
            if (earlier != writers.constEnd())
                plan.Problems << QStringLiteral("\"%1\" and \"%2\" would both be written to \"%3\"")
                                     .arg(found[std::size_t(*earlier)].Path, input.Path, item.Output);
            else
                writers.insert(absolute, i);
        }
        plan.Items.push_back(std::move(item));
    }
    return plan;
}
