#include "common/widgets/QtDesktop.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace varnholt {

namespace {

// Whether the desktop names an application for a MIME type or link scheme. Opening with none
// "succeeds" as far as the caller can see while nothing appears, so ask first; when the
// desktop cannot be asked, try anyway.
bool hasDefaultApplication(const QString& mimeType) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
  if (program.isEmpty()) return true;
  QProcess query;
  query.start(program, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
  if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit) return true;
  return !query.readAllStandardOutput().trimmed().isEmpty();
}

const QString kMailtoHandler = QStringLiteral("x-scheme-handler/mailto");

}  // namespace

bool QtDesktop::openFile(const QString& path) {
  if (!hasDefaultApplication(QMimeDatabase().mimeTypeForFile(path).name())) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openUrl(const QString& url) {
  const QUrl link(url, QUrl::StrictMode);
  if (link.scheme() == QLatin1String("mailto") && !hasDefaultApplication(kMailtoHandler)) {
    return false;
  }
  return QDesktopServices::openUrl(link);
}

bool QtDesktop::composeMail(const MailDraft& draft) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty() || !hasDefaultApplication(kMailtoHandler)) return false;
  QStringList arguments{QStringLiteral("--utf8")};
  if (!draft.subject.isEmpty()) arguments << QStringLiteral("--subject") << draft.subject;
  if (!draft.body.isEmpty()) arguments << QStringLiteral("--body") << draft.body;
  if (!draft.attachment.isEmpty()) arguments << QStringLiteral("--attach") << draft.attachment;
  arguments << draft.to;
  // The mail program may keep running in the foreground of xdg-email: do not wait for it.
  return QProcess::startDetached(program, arguments);
}

}  // namespace varnholt
