#include "common/widgets/QtDesktop.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace varnholt {

bool QtDesktop::openFile(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openUrl(const QString& url) {
  return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
}

bool QtDesktop::composeMail(const MailDraft& draft) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty()) return false;
  QStringList arguments{QStringLiteral("--utf8")};
  if (!draft.subject.isEmpty()) arguments << QStringLiteral("--subject") << draft.subject;
  if (!draft.body.isEmpty()) arguments << QStringLiteral("--body") << draft.body;
  if (!draft.attachment.isEmpty()) arguments << QStringLiteral("--attach") << draft.attachment;
  arguments << draft.to;
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(30000)) return false;
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace varnholt
