/*
 * File helpers built on Qt and POSIX calls. writeWorkFile first tries an unnamed O_TMPFILE file
 * that is linked into place, and falls back to QSaveFile. copyFileReplacing streams through a
 * QSaveFile, so the target changes only on commit. removeLeftovers deletes the entries whose whole
 * name matches a case-insensitive pattern. stagedCopyTemplate and removeStagedCopies share the
 * ".name.staged-XXXXXX" naming, so the tidying finds the names the template produces.
 */
#include "common/FileOps.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>

#include "common/Failure.h"

namespace varnholt {

bool writeWorkFile(const QString& path, const QByteArray& bytes) {
#ifdef O_TMPFILE
  // An unnamed file in the target's folder gets its name only once it is complete. Unlike a
  // QSaveFile it is not forced to the disk: a work file deleted again soon never reaches it.
  const QByteArray target = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  // O_TMPFILE opens the folder, not a file; the file has no name until linkat gives it one.
  const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
  if (fd >= 0) {
    bool written = true;
    // Short writes go on from where they stopped and EINTR is retried; any other error ends the
    // attempt.
    for (qsizetype at = 0; written && at < bytes.size();) {
      const ssize_t n = ::write(fd, bytes.constData() + at, static_cast<size_t>(bytes.size() - at));
      if (n > 0) {
        at += n;
      } else if (n < 0 && errno != EINTR) {
        written = false;
      }
    }
    const QByteArray unnamed = "/proc/self/fd/" + QByteArray::number(fd);
    // The /proc entry of the descriptor lets linkat name the unnamed file; AT_SYMLINK_FOLLOW links
    // the file itself rather than the /proc entry.
    const bool named = written && ::linkat(AT_FDCWD, unnamed.constData(), AT_FDCWD,
                                           target.constData(), AT_SYMLINK_FOLLOW) == 0;
    ::close(fd);
    if (named) return true;
    // A failed write gives false at once; only a failed link falls through to the QSaveFile path
    // below.
    if (!written) return false;
    // A file of that name is there (it is replaced below), or the system cannot link.
  }
#endif
  // Also reached when O_TMPFILE is not defined or the folder cannot open such a file.
  QSaveFile out(path);
  return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

void copyFileReplacing(const QString& from, const QString& to) {
  QFile source(from);
  // Checked before opening, so a missing source (or a folder) gives 53 rather than 75.
  if (!QFileInfo(from).isFile()) {
    throw failures::fileNotFound(QStringLiteral("FileCopy"), from);
  }
  auto accessError = [&to] { return failures::fileAccess(QStringLiteral("FileCopy"), to); };
  if (!source.open(QIODevice::ReadOnly)) throw accessError();
  // An exception before commit discards QSaveFile's temporary, leaving the target untouched.
  QSaveFile target(to);
  if (!target.open(QIODevice::WriteOnly)) throw accessError();
  char buffer[1 << 16];
  for (;;) {
    const qint64 n = source.read(buffer, sizeof buffer);
    if (n < 0) throw accessError();
    if (n == 0) break;
    if (target.write(buffer, n) != n) throw accessError();
  }
  if (!target.commit()) throw accessError();
}

void makeWritable(const QString& path) {
  if (!QFileInfo::exists(path)) return;
  // Adds owner read and write and keeps every other permission bit.
  QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadOwner | QFile::WriteOwner);
}

void removeLeftovers(const QString& folder, const QString& pattern, LeftoverKind kind,
                     const std::function<bool(const QFileInfo&)>& accept) {
  // The anchored pattern must match the whole name: "exit-[0-9a-z]{6}" matches "EXIT-A1B2C3" but
  // not "exit-a1b2c3d".
  const QRegularExpression name(QRegularExpression::anchoredPattern(pattern),
                                QRegularExpression::CaseInsensitiveOption);
  const QDir::Filters filters = kind == LeftoverKind::Files ? QDir::Files : QDir::Dirs;
  for (const QFileInfo& entry :
       QDir(folder).entryInfoList(filters | QDir::Hidden | QDir::NoDotAndDotDot)) {
    // Links are skipped, so removeRecursively never deletes through one.
    if (entry.isSymLink() || !name.match(entry.fileName()).hasMatch()) continue;
    if (accept && !accept(entry)) continue;
    if (kind == LeftoverKind::Files) {
      QFile::remove(entry.filePath());
    } else {
      QDir(entry.filePath()).removeRecursively();
    }
  }
}

QByteArray stagedCopyTemplate(const QString& target) {
  const QFileInfo file(target);
  // For example "/data/TAVO.MDB" gives "/data/.TAVO.MDB.staged-XXXXXX".
  return QFile::encodeName(file.absolutePath() + QStringLiteral("/.") + file.fileName()) +
         ".staged-XXXXXX";
}

void removeStagedCopies(const QString& target) {
  const QFileInfo file(target);
  // The name is escaped so that its dots match only dots.
  removeLeftovers(file.absolutePath(),
                  QStringLiteral("\\.") + QRegularExpression::escape(file.fileName()) +
                      QStringLiteral("\\.staged-[0-9a-z]{6}"),
                  LeftoverKind::Files);
}

}  // namespace varnholt
