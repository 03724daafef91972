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
