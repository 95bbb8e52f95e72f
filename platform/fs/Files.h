#pragma once
// Paths and files with the habits of the Windows code they stand in for.
//
// Paths handed around by the program may still be written with "\" (folder, "\" and name
// joined as text); nativePath turns them into "/" paths. Files on disk keep the
// spelling they were created with, but names are looked up as Windows would: the exact name
// first, then without regard to letter case, component by component.

#include <QString>

class QByteArray;
class QSaveFile;

#include <functional>

namespace vt::fs {

// "\" becomes "/", then each "//" becomes "/" scanning from the left (so "////" gives "//",
// as the classic Replace does; the system calls it once more where it needs to). ".." parts are
// kept as they are: "/opt/bv/IVA\..\BIN\" gives "/opt/bv/IVA/../BIN/".
QString nativePath(const QString& path);

// The existing file or folder that path names: the exact path when it exists, otherwise the
// path whose components match without regard to letter case (the first match in a listing
// wins when several differ only by case). "." and ".." components are taken as they are.
// Empty when nothing matches. The path is put through nativePath first.
QString findFile(const QString& path);

// findFile for an existing target, otherwise the path with its existing folder part resolved
// as findFile does and the last component as given: where a new file of that name goes.
// Empty when the folder part does not exist.
QString resolveForWrite(const QString& path);

// Attribute mask of the classic directory listing (values as on Windows).
enum Attribute : int {
    Normal = 0,     // ordinary files (read-only and archive ones included)
    Hidden = 2,     // also hidden entries (names starting with "." here)
    System = 4,     // accepted for compatibility; Linux has no system files
    Directory = 16, // also folders
};

// True when a listing of path with the attribute mask finds at least one entry. The last
// component may hold the wildcards "*" and "?"; names compare without regard to case. Mask 0
// finds files only; add Directory to find folders as well. Any error gives false.
bool fileExists(const QString& path, int attributes = Normal);

// Plain existence tests after findFile (no wildcards).
bool isFile(const QString& path);
bool isFolder(const QString& path);

enum class CopyError {
    None,
    SourceNotFound,       // classic error 53 "File not found"
    TargetFolderNotFound, // classic error 76 "Path not found"
    TargetExists,         // only when overwrite is false (classic error 58 "File already exists")
    AccessDenied,         // classic error 70 "Permission denied"
    Other,                // classic error 75 "Path/File access error"
};

struct CopyResult {
    CopyError error = CopyError::None;
    QString message; // English description of the failure, empty on success
    explicit operator bool() const { return error == CopyError::None; }
    // The classic run-time error number of the failure (53, 76, 58, 70, 75), 0 on success.
    int errorNumber() const;
};

// Copies source onto target. The target is written beside its final name, under partName, and
// then renamed over it, so a failed or killed copy never leaves a half-written target or destroys
// the old one; what a killed copy left there is removed by the next copy to that target. A copy
// keeps the source's modification time and its execute bits (a program copied runs); a target
// replaced keeps its own permissions. AccessDenied as well while another copy to the same target
// is under way, and (with the refusal's message) once writes are refused.
CopyResult copyFile(const QString& source, const QString& target, bool overwrite = true);

// The temporary name a file is copied or built under beside its final name: ".part." + its name.
// Hidden, so listings of the folder's files never show it; the same for every writer, so the next
// one finds what a killed one left.
QString partName(const QString& target);

// Removes what a killed copy or build left under a temporary name: the file, the journal files
// SQLite keeps beside it ("-journal", "-wal", "-shm") and the temporary files a writer working on
// it keeps beside it ("<name>.XXXXXX").
void removePartLeftovers(const QString& part);

// Builds target with make under partName(target) and renames it into place only when make
// succeeded and the file reached the disk, so a kill halfway never leaves a file that looks finished.
// What a killed earlier build left is removed first, and what a failed one leaves is removed. make
// gets the temporary path and closes what it opened before it returns. False when make failed, the
// file's sync did or the rename did.
bool buildWhole(const QString& target, const std::function<bool(const QString& path)>& make);

// Puts what was written to f in place, as QSaveFile::commit, but only when every byte reached the
// disk: Qt drops the failure of the last buffered write (a full disk) and the answer of its own sync
// (a quota or a share that tells its write error there), and would rename a cut file over the old
// one. False, with the old file left as it was and f's error string saying why, otherwise. A write
// that stored only part of its bytes is the caller's to check (saveWhole does).
bool commitWhole(QSaveFile& f);
// Writes bytes to the open f and puts it in place whole; false, the old file kept, otherwise.
bool saveWhole(QSaveFile& f, const QByteArray& bytes);

// Creates the folder and its missing parents; true when it exists afterwards.
bool ensureFolder(const QString& path);

// Deletes a file (found as findFile does); true when no such file exists afterwards.
bool deleteFile(const QString& path);

// Removes the file that path names, found as findFile does; true only when a file was removed
// (deleteFile, for a caller to whom no file there is as good). Renames from over to (the system's
// rename: to is replaced whole). Both refuse, as every write under the installation does, once this
// copy lost its guarantee on a share (writeAllowed in SharedFolder.h).
bool removeFile(const QString& path);
bool renameFile(const QString& from, const QString& to);
// Removes the folder and everything in it; true when none is there afterwards. Refused the same way.
bool removeFolder(const QString& path);

} // namespace vt::fs
