#include "common/widgets/QtDesktop.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "common/widgets/BusyCursor.h"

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

// Runs a desktop helper that hands a message to the mail program and tells whether it did: the
// helper's exit status when it ends within `waitMs`, which it does as soon as the mail program
// has the message. A helper still running then keeps the mail program in its foreground, which
// holds the message; it is left running, not killed.
bool handedOver(const QString& program, const QStringList& arguments, int waitMs) {
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments(arguments);
  // Nobody reads what a helper left running writes: it must never wait for a full pipe.
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  const BusyCursor busy;
  process->start();
  if (!process->waitForStarted()) {
    delete process;
    return false;
  }
  if (process->waitForFinished(waitMs)) {
    const bool succeeded =
        process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    delete process;
    return succeeded;
  }
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  return true;
}

}  // namespace

bool QtDesktop::openFile(const QString& path) {
  if (!hasDefaultApplication(QMimeDatabase().mimeTypeForFile(path).name())) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openUrl(const QString& url) {
  const QUrl link(url, QUrl::StrictMode);
  if (link.scheme() != QLatin1String("mailto")) return QDesktopServices::openUrl(link);
  // A mail link counts as handed over only when the mail program took it.
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (program.isEmpty() || !hasDefaultApplication(kMailtoHandler)) return false;
  return handedOver(program, {link.toString(QUrl::FullyEncoded)}, handOverWaitMs_);
}

bool QtDesktop::composeMail(const MailDraft& draft) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
  if (program.isEmpty() || !hasDefaultApplication(kMailtoHandler)) return false;
  QStringList arguments{QStringLiteral("--utf8")};
  if (!draft.subject.isEmpty()) arguments << QStringLiteral("--subject") << draft.subject;
  if (!draft.body.isEmpty()) arguments << QStringLiteral("--body") << draft.body;
  if (!draft.attachment.isEmpty()) arguments << QStringLiteral("--attach") << draft.attachment;
  arguments << draft.to;
  return handedOver(program, arguments, handOverWaitMs_);
}

}  // namespace varnholt
