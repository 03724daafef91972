#pragma once

#include <QString>
#include <optional>

namespace varnholt {

// The caption of nearly every message box of the system.
inline const QString kMessageTitle = QStringLiteral("訊息");

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

struct Message {
  QString text;
  QString title;  // empty: the program's name
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  Answer defaultAnswer = Answer::Ok;
};

// The only way to show a message box, ask a question or sound the alert. The product shows
// real dialogs; tests install a recorder that answers from a script.
class Prompter {
 public:
  explicit Prompter(QString programName) : programName_(std::move(programName)) {}
  virtual ~Prompter() = default;
  Prompter(const Prompter&) = delete;
  Prompter& operator=(const Prompter&) = delete;

  const QString& programName() const { return programName_; }

  // Shows a box; a box without a title shows the program's name.
  Answer show(Message message);

  // The system's warning: AlertBeep, then a box with the warning icon.
  void alertWarning(const QString& text, const QString& title = kMessageTitle);
  // A warning box without the alert.
  void warning(const QString& text, const QString& title = kMessageTitle);
  // A box with an OK button and no icon.
  void inform(const QString& text, const QString& title = {});
  // A Yes/No question.
  Answer ask(const QString& text, const QString& title, Icon icon, Answer defaultAnswer);

  // An input box; nothing when cancelled.
  std::optional<QString> input(const QString& prompt, const QString& title = {});

  // AlertBeep: the system beep ten times in a row.
  void alertBeep();

  // The hourglass pointer on or off; calls nest (see BusyPointer). Nothing without a screen.
  virtual void setBusyPointer(bool busy) { (void)busy; }

 protected:
  virtual Answer present(const Message& message) = 0;
  virtual std::optional<QString> presentInput(const QString& prompt, const QString& title) = 0;
  virtual void beep() = 0;

 private:
  QString programName_;
};

// The hourglass pointer while long work runs in a class without widgets, restored when the
// object ends.
class BusyPointer {
 public:
  explicit BusyPointer(Prompter& prompter) : prompter_(prompter) { prompter_.setBusyPointer(true); }
  ~BusyPointer() { prompter_.setBusyPointer(false); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

 private:
  Prompter& prompter_;
};

}  // namespace varnholt
