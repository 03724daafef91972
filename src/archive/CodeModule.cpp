#include "archive/CodeModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace varnholt::codemodule {

namespace {

// One text for the whole program: the archive classes are used on the user-interface thread
// only, and GetLastMessage of either class must see what the other one reported last.
QString& sharedMessage() {
  static QString text;
  return text;
}

// How often the pump lets pending events run while an archive is being written or read.
constexpr qint64 kPumpIntervalMs = 40;

}  // namespace

void clearMessage() {
  sharedMessage().clear();
}

void appendMessage(const QString& line) {
  QString& text = sharedMessage();
  text += line;
  text += QLatin1Char('\n');
}

QString lastMessage() {
  return sharedMessage();
}

void processPendingEvents() {
  if (QCoreApplication::instance() == nullptr) return;
  static QElapsedTimer sinceLastPump;
  if (sinceLastPump.isValid() && sinceLastPump.elapsed() < kPumpIntervalMs) return;
  QCoreApplication::processEvents();
  sinceLastPump.start();
}

}  // namespace varnholt::codemodule
