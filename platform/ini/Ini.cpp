// Private-profile (INI) files with the semantics of the Windows profile functions, which the peer programs
// reading the same files rely on.

#include "platform/ini/Ini.h"

#include "platform/folders/Folders.h"
#include "platform/fs/FileStamp.h"
#include "platform/fs/Files.h"
#include "platform/fs/SharedFolder.h"
#include "platform/text/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>
#include <unordered_map>

namespace vt::ini {
namespace {

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QString trimBlanks(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString unquote(const QString& s)
{
    if (s.size() >= 2 && (s.front() == QLatin1Char('"') || s.front() == QLatin1Char('\'')) && s.back() == s.front())
        return s.mid(1, s.size() - 2);
    return s;
}

bool sameName(const QString& a, const QString& b)
{
    return trimBlanks(a).compare(trimBlanks(b), Qt::CaseInsensitive) == 0;
}

// One line of the file as it was read; only what lookups need is parsed.
struct Line {
    enum Kind { Other, Section, Key, Comment } kind = Other;
    QString text;  // the line without its line end
    QString name;  // section or key name, trimmed
    QString value; // key value, trimmed of blanks (quotes kept)
};

Line parseLine(const QString& text)
{
    Line line;
    line.text = text;
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return line;
    if (t.front() == QLatin1Char('[')) {
        line.kind = Line::Section;
        const qsizetype close = t.indexOf(QLatin1Char(']'));
        line.name = trimBlanks(close < 0 ? t.mid(1) : t.mid(1, close - 1));
        return line;
    }
    if (t.front() == QLatin1Char(';')) {
        line.kind = Line::Comment;
        return line;
    }
    line.kind = Line::Key;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0) {
        line.name = t;
    } else {
        line.name = trimBlanks(t.left(eq));
        line.value = trimBlanks(t.mid(eq + 1));
    }
    return line;
}

struct Document {
    std::vector<Line> lines;

    // Index of the first header of the section, or -1.
    qsizetype findSection(const QString& section) const
    {
        for (qsizetype i = 0; i < qsizetype(lines.size()); ++i)
            if (lines[size_t(i)].kind == Line::Section && sameName(lines[size_t(i)].name, section))
                return i;
        return -1;
    }
    // One past the last line of the section that starts at header.
    qsizetype sectionEnd(qsizetype header) const
    {
        qsizetype i = header + 1;
        while (i < qsizetype(lines.size()) && lines[size_t(i)].kind != Line::Section)
            ++i;
        return i;
    }
    qsizetype findKey(qsizetype header, const QString& key) const
    {
        const qsizetype end = sectionEnd(header);
        for (qsizetype i = header + 1; i < end; ++i)
            if (lines[size_t(i)].kind == Line::Key && sameName(lines[size_t(i)].name, key))
                return i;
        return -1;
    }
    void insert(qsizetype at, const QString& text) { lines.insert(lines.begin() + at, parseLine(text)); }
    void erase(qsizetype from, qsizetype to) { lines.erase(lines.begin() + from, lines.begin() + to); }
};

// A file as it was read: its lines and its bytes, to tell whether a write would change it.
struct Loaded {
    Document doc;
    QByteArray bytes;
};

Document parse(const QByteArray& bytes)
{
    const QString content = text::fromCp1252(bytes);
    Document doc;
    if (content.isEmpty())
        return doc;
    QStringList raw = content.split(QLatin1Char('\n'));
    if (raw.size() > 1 && raw.back().isEmpty())
        raw.removeLast();
    doc.lines.reserve(size_t(raw.size()));
    for (QString& text : raw) {
        if (text.endsWith(QLatin1Char('\r')))
            text.chop(1);
        doc.lines.push_back(parseLine(text));
    }
    return doc;
}

// A start reads the same few files dozens of times: each is parsed once and kept while it stays
// as it was read.
struct Kept {
    fs::FileStamp stamp;
    std::shared_ptr<const Loaded> file;
};

std::mutex gKeptLock;
std::unordered_map<QString, Kept>& kept()
{
    static std::unordered_map<QString, Kept> files;
    return files;
}

void forget(const QString& path)
{
    const std::lock_guard lock(gKeptLock);
    kept().erase(path);
}

std::shared_ptr<const Loaded> load(const QString& path)
{
    fs::FileStamp stamp;
    if (!fs::stampOf(path, stamp)) {
        forget(path);
        return nullptr;
    }
    {
        const std::lock_guard lock(gKeptLock);
        const auto it = kept().find(path);
        if (it != kept().end() && fs::stillAsRead(it->second.stamp, stamp))
            return it->second.file;
    }
    QFile f(path);
    // The stamp of the very file read: one renamed over it meanwhile is another inode.
    if (!f.open(QIODevice::ReadOnly) || !fs::stampOf(f.handle(), stamp))
        return nullptr;
    auto file = std::make_shared<Loaded>();
    file->bytes = f.readAll();
    file->doc = parse(file->bytes);
    const std::lock_guard lock(gKeptLock);
    kept()[path] = {stamp, file};
    return file;
}

// A write holds a lock on its temporary file until it is renamed; one that nobody holds was
// left by a writer that died, and would otherwise stay beside the file for ever.
void removeStaleTemporaries(const QFileInfo& info)
{
    const QString prefix = QStringLiteral(".") + info.fileName() + QStringLiteral(".");
    static const QRegularExpression suffix(QStringLiteral("^[A-Za-z0-9]{6}$"));
    const QDir folder(info.absolutePath());
    const QStringList names = folder.entryList({prefix + QStringLiteral("*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (!suffix.match(name.mid(prefix.size())).hasMatch())
            continue;
        const QString full = folder.filePath(name);
        const int fd = ::open(QFile::encodeName(full).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(QFile::encodeName(full).constData());
        ::close(fd);
    }
}

// A file about to change: what it held (nothing when it is new) and its lines as they become.
struct Edit {
    Document doc;
    std::shared_ptr<const Loaded> before;
};

// Writes the whole document beside the file and renames it over the old one; a file that would
// come out byte for byte as it is stays untouched.
bool save(const QString& path, const Edit& edit)
{
    if (!fs::writeAllowed())
        return false;
    const QFileInfo info(path);
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        return false;
    QByteArray bytes;
    for (const Line& line : edit.doc.lines) {
        bytes += text::toCp1252(line.text);
        bytes += "\r\n";
    }
    if (edit.before && edit.before->bytes == bytes)
        return true;
    removeStaleTemporaries(info);
    forget(path);
    QTemporaryFile temp(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open() || ::flock(temp.handle(), LOCK_EX) != 0)
        return false;
    // Asking the name links the file under it now, whether or not the file system could keep it
    // nameless until the rename: one behaviour everywhere, and a leftover is always found.
    const QString tempName = temp.fileName();
    // A full disk, a quota or a share may tell its write error only at the sync.
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        return false;
    if (info.exists())
        temp.setPermissions(info.permissions());
    else
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther);
    temp.close();
    if (std::rename(QFile::encodeName(tempName).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    temp.setAutoRemove(false);
    return true;
}

QString cut(const QString& s, int bufferSize)
{
    if (bufferSize <= 0)
        return s;
    return s.left(bufferSize - 1);
}

// A value is one line of the file: line breaks inside it would start new keys or sections.
QString oneLine(const QString& value)
{
    QString v = value;
    v.replace(QLatin1String("\r\n"), QLatin1String(" "));
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

// Loads the file to change: the existing one, or an empty document when the file is new and
// its folder exists. Empty optional when the file cannot be written.
std::optional<Edit> loadForWrite(const QString& path)
{
    if (QFileInfo::exists(path)) {
        std::shared_ptr<const Loaded> file = load(path);
        if (!file)
            return std::nullopt;
        return Edit{file->doc, file};
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return std::nullopt;
    return Edit{};
}

void appendSection(Document& doc, const QString& section)
{
    if (!doc.lines.empty() && !trimBlanks(doc.lines.back().text).isEmpty())
        doc.lines.push_back(parseLine(QString()));
    doc.lines.push_back(parseLine(QLatin1Char('[') + trimBlanks(section) + QLatin1Char(']')));
}

// Where a new key goes: after the last non-blank line of the section.
qsizetype insertPoint(const Document& doc, qsizetype header)
{
    qsizetype at = doc.sectionEnd(header);
    while (at > header + 1 && trimBlanks(doc.lines[size_t(at - 1)].text).isEmpty())
        --at;
    return at;
}

// What one key write changes: the value in place, or the key at the end of its section, or the
// section at the end of the file.
void setKey(Document& doc, const QString& section, const QString& key, const QString& value)
{
    const qsizetype header = doc.findSection(section);
    if (header < 0) {
        appendSection(doc, section);
        doc.lines.push_back(parseLine(trimBlanks(key) + QLatin1Char('=') + oneLine(value)));
        return;
    }
    const qsizetype at = doc.findKey(header, key);
    if (at >= 0)
        doc.lines[size_t(at)] = parseLine(doc.lines[size_t(at)].name + QLatin1Char('=') + oneLine(value));
    else
        doc.insert(insertPoint(doc, header), trimBlanks(key) + QLatin1Char('=') + oneLine(value));
}

// A name the file cannot spell would be written as "?" and never found again.
bool writableName(const QString& name) { return !trimBlanks(name).isEmpty() && text::fitsCp1252(name); }

} // namespace

QString resolvePath(const QString& file)
{
    QString p = file;
    if (!p.contains(QLatin1Char('/')) && !p.contains(QLatin1Char('\\')))
        p = folders::windowsFolder() + QLatin1Char('/') + p;
    p = fs::nativePath(p);
    const QString existing = fs::findFile(p);
    if (!existing.isEmpty())
        return existing;
    const QString forWrite = fs::resolveForWrite(p);
    return forWrite.isEmpty() ? p : forWrite;
}

QString readString(const QString& file, const QString& section, const QString& key, const QString& defaultValue,
                   int bufferSize)
{
    QString fallback = defaultValue;
    while (!fallback.isEmpty() && isBlank(fallback.back()))
        fallback.chop(1);
    fallback = cut(fallback, bufferSize);
    const std::shared_ptr<const Loaded> loaded = load(resolvePath(file));
    const Document* doc = loaded ? &loaded->doc : nullptr;
    if (!doc)
        return fallback;
    const qsizetype header = doc->findSection(section);
    if (header < 0)
        return fallback;
    const qsizetype at = doc->findKey(header, key);
    if (at < 0)
        return fallback;
    return cut(unquote(doc->lines[size_t(at)].value), bufferSize);
}

int readInt(const QString& file, const QString& section, const QString& key, int defaultValue)
{
    const QString value = readString(file, section, key);
    if (value.isEmpty())
        return defaultValue;
    qsizetype i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == QLatin1Char('-') || value[i] == QLatin1Char('+')))
        negative = value[i++] == QLatin1Char('-');
    qint64 n = 0;
    for (; i < value.size() && value[i].isDigit() && value[i].unicode() < 128; ++i) {
        n = n * 10 + (value[i].unicode() - '0');
        if (n > qint64(1) << 32)
            break;
    }
    return int(negative ? -n : n);
}

bool hasKey(const QString& file, const QString& section, const QString& key)
{
    const std::shared_ptr<const Loaded> loaded = load(resolvePath(file));
    const Document* doc = loaded ? &loaded->doc : nullptr;
    if (!doc)
        return false;
    const qsizetype header = doc->findSection(section);
    return header >= 0 && doc->findKey(header, key) >= 0;
}

int writeString(const QString& file, const QString& section, const QString& key, const std::optional<QString>& value)
{
    if (!writableName(section) || !writableName(key))
        return 0;
    const QString path = resolvePath(file);
    std::optional<Edit> edit = loadForWrite(path);
    Document* doc = edit ? &edit->doc : nullptr;
    if (!doc)
        return value ? 0 : 1;
    const qsizetype header = doc->findSection(section);
    if (!value) {
        if (header < 0)
            return 1;
        const qsizetype at = doc->findKey(header, key);
        if (at < 0)
            return 1;
        doc->erase(at, at + 1);
        return save(path, *edit) ? 1 : 0;
    }
    setKey(*doc, section, key, *value);
    return save(path, *edit) ? 1 : 0;
}

int writeKeys(const QString& file, const QString& section, const std::vector<std::pair<QString, QString>>& entries)
{
    if (!writableName(section))
        return 0;
    for (const auto& entry : entries)
        if (!writableName(entry.first))
            return 0;
    const QString path = resolvePath(file);
    std::optional<Edit> edit = loadForWrite(path);
    Document* doc = edit ? &edit->doc : nullptr;
    if (!doc)
        return 0;
    for (const auto& [key, value] : entries)
        setKey(*doc, section, key, value);
    return save(path, *edit) ? 1 : 0;
}

int writeValue(const QString& file, const QString& section, const QString& key, const QVariant& value)
{
    if (value.isNull())
        return writeString(file, section, key, std::nullopt);
    return writeString(file, section, key, value.toString());
}

int deleteKey(const QString& file, const QString& section, const QString& key)
{
    return writeString(file, section, key, std::nullopt);
}

int deleteSection(const QString& file, const QString& section)
{
    const QString path = resolvePath(file);
    if (!QFileInfo::exists(path))
        return 1;
    std::optional<Edit> edit = loadForWrite(path);
    Document* doc = edit ? &edit->doc : nullptr;
    if (!doc)
        return 0;
    const qsizetype header = doc->findSection(section);
    if (header < 0)
        return 1;
    doc->erase(header, doc->sectionEnd(header));
    return save(path, *edit) ? 1 : 0;
}

QStringList sectionNames(const QString& file)
{
    QStringList names;
    const std::shared_ptr<const Loaded> loaded = load(resolvePath(file));
    const Document* doc = loaded ? &loaded->doc : nullptr;
    if (!doc)
        return names;
    for (const Line& line : doc->lines)
        if (line.kind == Line::Section)
            names << line.name;
    return names;
}

QStringList keyNames(const QString& file, const QString& section)
{
    QStringList names;
    for (const auto& entry : readSection(file, section))
        names << entry.first;
    return names;
}

std::vector<std::pair<QString, QString>> readSection(const QString& file, const QString& section)
{
    std::vector<std::pair<QString, QString>> entries;
    const std::shared_ptr<const Loaded> loaded = load(resolvePath(file));
    const Document* doc = loaded ? &loaded->doc : nullptr;
    if (!doc)
        return entries;
    const qsizetype header = doc->findSection(section);
    if (header < 0)
        return entries;
    const qsizetype end = doc->sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line& line = doc->lines[size_t(i)];
        if (line.kind == Line::Key)
            entries.emplace_back(line.name, unquote(line.value));
    }
    return entries;
}

int writeSection(const QString& file, const QString& section, const std::vector<std::pair<QString, QString>>& entries)
{
    if (!writableName(section))
        return 0;
    const QString path = resolvePath(file);
    std::optional<Edit> edit = loadForWrite(path);
    Document* doc = edit ? &edit->doc : nullptr;
    if (!doc)
        return 0;
    qsizetype header = doc->findSection(section);
    if (header < 0) {
        appendSection(*doc, section);
        header = qsizetype(doc->lines.size()) - 1;
    } else {
        // Keep the blank lines that separate this section from the next one.
        doc->erase(header + 1, insertPoint(*doc, header));
    }
    qsizetype at = header + 1;
    for (const auto& [key, value] : entries) {
        if (trimBlanks(key).isEmpty())
            continue;
        doc->insert(at++, trimBlanks(key) + QLatin1Char('=') + oneLine(value));
    }
    return save(path, *edit) ? 1 : 0;
}

} // namespace vt::ini
