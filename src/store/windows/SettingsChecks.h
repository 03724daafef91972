#pragma once

#include <QString>
#include <optional>

namespace varnholt {

// The checks of the settings window, without the window: what the user is told when a box is
// left with a bad value, and what "確定" refuses, in its order.
class SettingsChecks {
 public:
  enum class Box { Code, Name, Password, PasswordAgain, ContactName, ContactTel };

  struct Texts {
    QString code;
    QString name;
    QString password;
    QString passwordAgain;
    QString contactName;
    QString contactTel;
  };

  struct Refusal {
    QString message;
    Box focus;  // the box that takes the focus
  };

  // The message when `box` is left holding `text`; nothing when it may be left.
  static std::optional<QString> leaving(Box box, const QString& text);

  // The first refusal of "確定": name, password confirmation, contact person, telephone; then,
  // as a guard, every leave check again (a bad code or a text that the settings backup file
  // cannot hold is never stored, however the button was reached).
  static std::optional<Refusal> confirming(const Texts& texts);
};

}  // namespace varnholt
