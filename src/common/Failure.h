#pragma once

#include <QString>
#include <stdexcept>

namespace varnholt {

// A run-time failure with the number, source and description that the system's
// messages show ("錯誤代碼：" number, "錯誤訊息：" description).
class Failure : public std::runtime_error {
 public:
  Failure(long number, QString source, QString description)
      : std::runtime_error(description.toStdString()),
        number_(number),
        source_(std::move(source)),
        description_(std::move(description)) {}

  long number() const { return number_; }
  const QString& source() const { return source_; }
  const QString& description() const { return description_; }

 private:
  long number_;
  QString source_;
  QString description_;
};

// The run-time failures that the program itself raises, with the numbers users have always
// seen and a Chinese description; `what` (a path, a name) follows after a colon.
namespace failures {
inline Failure outOfMemory(const QString& source) {
  return Failure(7, source, QStringLiteral("記憶體不足"));
}
inline Failure invalidArgument(const QString& source, const QString& what) {
  return Failure(5, source, QStringLiteral("程序呼叫或引數不正確：") + what);
}
inline Failure badFileName(const QString& source, const QString& what) {
  return Failure(52, source, QStringLiteral("檔案名稱不正確：") + what);
}
inline Failure fileNotFound(const QString& source, const QString& path) {
  return Failure(53, source, QStringLiteral("找不到檔案：") + path);
}
inline Failure fileAccess(const QString& source, const QString& path) {
  return Failure(75, source, QStringLiteral("路徑/檔案存取錯誤：") + path);
}
inline Failure pathNotFound(const QString& source, const QString& path) {
  return Failure(76, source, QStringLiteral("找不到路徑：") + path);
}
// Anything else that went wrong; `what` (when known) is the library's own text.
inline Failure internalError(const QString& source, const QString& what = {}) {
  return Failure(51, source,
                 what.isEmpty() ? QStringLiteral("內部錯誤")
                                : QStringLiteral("內部錯誤（") + what + QStringLiteral("）"));
}
}  // namespace failures

// "錯誤代碼：" number, CR LF, "錯誤訊息：" description: how the windows show a failure.
inline QString failureCodeLines(const Failure& failure) {
  return QStringLiteral("錯誤代碼：") + QString::number(failure.number()) +
         QStringLiteral("\r\n錯誤訊息：") + failure.description();
}

// The number, one space and the description: the short form of the report and print work.
inline QString failureShortText(const Failure& failure) {
  return QString::number(failure.number()) + QLatin1Char(' ') + failure.description();
}

}  // namespace varnholt
